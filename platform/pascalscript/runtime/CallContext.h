#pragma once

#include "pascalscript/runtime/Exec.h"

#include <QString>

namespace pascalscript {

// What a host routine, method or property accessor sees of its call: the arguments in the
// order declared (a var parameter's argument is the variable itself), the result slot
// (already holding the zero value of the result type) and, for members, the object.
class CallContext {
public:
    CallContext(Exec& exec, Value* args, size_t count, Value* result, void* self = nullptr,
                ObjectBox* selfBox = nullptr, ClassInfo* classInfo = nullptr)
        : exec_(exec)
        , args_(args)
        , count_(count)
        , result_(result)
        , self_(self)
        , selfBox_(selfBox)
        , class_(classInfo)
    {
    }

    Exec& exec() const { return exec_; }
    ObjectRegistry& objects() const { return exec_.objects; }
    size_t count() const { return count_; }
    Value& arg(size_t index) const { return args_[index].deref(); }

    int64_t intArg(size_t index) const { return arg(index).i; }
    bool boolArg(size_t index) const { return arg(index).i != 0; }
    Real floatArg(size_t index) const;
    const AnsiText& ansiArg(size_t index) const { return arg(index).a; }
    // A string argument read as UTF-8.
    QString stringArg(size_t index) const;
    // The same, for a host that keeps it after the call (a control's text, a printed line):
    // the copy counts as the script's on the run's memory budget, and may stop the run.
    QString keptStringArg(size_t index) const;
    // The object of a class argument; nil for nil.
    ObjectBox* objectArg(size_t index) const { return arg(index).object(); }

    // The object of a method or property call (never nil: the engine checks first).
    void* self() const { return self_; }
    template <typename T> T* selfAs() const { return static_cast<T*>(self_); }
    ObjectBox* selfBox() const { return selfBox_; }
    // For a constructor: the class named in the call (TStringList in TStringList.Create).
    ClassInfo* classInfo() const { return class_; }

    Value& result() const { return *result_; }
    // Keeps the result type: integers wrap to its width.
    void returnInt(int64_t value) const;
    void returnBool(bool value) const { result_->i = value ? 1 : 0; }
    void returnFloat(Real value) const;
    void returnAnsi(AnsiText text) const { *result_ = Value::ansiString(std::move(text)); }
    // UTF-8 bytes of the text.
    void returnString(const QString& text) const;
    void returnValue(Value value) const { *result_ = std::move(value); }

private:
    Exec& exec_;
    Value* args_;
    size_t count_;
    Value* result_;
    void* self_;
    ObjectBox* selfBox_;
    ClassInfo* class_;
};

AnsiText ansiFromQString(const QString& text);
QString qstringFromAnsi(const AnsiText& text);

} // namespace pascalscript
