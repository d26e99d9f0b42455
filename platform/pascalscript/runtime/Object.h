#pragma once

#include "pascalscript/runtime/Routine.h"
#include "pascalscript/runtime/Value.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace pascalscript {

class ObjectRegistry;

struct PropertyInfo {
    std::string name; // as declared
    std::string key;  // upper case
    const Type* type = nullptr;
    std::vector<const Type*> indexTypes; // empty for a plain property
    NativeCall read;                    // the context's arguments are the indexes
    NativeCall write;                   // the indexes, then the value
    bool isDefault = false;             // reached by indexing the object itself
    // Procedure numbers of the accessors, given at first use as for routines.
    mutable int readNumber = -1;
    mutable int writeNumber = -1;
};

struct MethodInfo {
    std::string key; // upper case
    std::unique_ptr<Routine> routine;
    bool isVirtual = false;
    bool isConstructor = false;
    bool isClassMethod = false; // callable on the class itself
};

// A class that scripts know: imported by the engine's libraries or by the host. Scripts
// cannot declare classes of their own.
struct ClassInfo {
    std::string name; // as registered
    std::string key;  // upper case
    ClassInfo* parent = nullptr;
    const Type* type = nullptr;
    std::vector<PropertyInfo> properties;
    std::vector<std::unique_ptr<MethodInfo>> methods;
    // Frees an instance that a script created (constructor) and now frees; the first class
    // up the parents that has one is used.
    std::function<void(void* instance)> destroy;
    // Makes an instance for the parameterless constructor inherited from TObject.
    std::function<void*()> create;
    // Creating one directly draws the compiler's warning; its constructors still work.
    bool isAbstract = false;
    // An interface: an object stored in it fails when it runs ("Interface not supported").
    bool isInterface = false;

    bool inheritsFrom(const ClassInfo* other) const;
    const PropertyInfo* findProperty(const std::string& key) const;
    const PropertyInfo* defaultProperty() const;
    const MethodInfo* findMethod(const std::string& key) const;
    const std::function<void(void*)>* findDestroy() const;
    const std::function<void*()>* findCreate() const;
};

// A script's handle on an object. The same native object always has the same box, so that
// freeing it through one variable is seen through every other one. An object that a script
// created is freed with its last reference if the script did not free it.
class ObjectBox : public Shared {
public:
    ClassInfo* classInfo() const { return class_; }
    // Nil once freed, or once a guarded QObject is gone.
    void* instance() const;
    // The host took the object over: the script no longer frees it with its last reference.
    void disown() { owned_ = false; }
    bool owned() const { return owned_; }
    // Frees the object now (TObject.Free); later uses see nil.
    void destroy();
    // The object as a number stored in an Integer: the number it was made from, or one of
    // its own, never 0. The reference engine stores the object's address there.
    int32_t number() const;
    // A number stored in an object variable: an object that is not there, of the class, whose
    // members fail as a freed object's do; it gives back the number.
    static Value fromNumber(ClassInfo* cls, int32_t number);

    ~ObjectBox() override;

private:
    friend class ObjectRegistry;
    ObjectBox() = default;
    void forget();

    ObjectRegistry* registry_ = nullptr;
    ClassInfo* class_ = nullptr;
    void* instance_ = nullptr;
    QPointer<QObject> guard_;
    bool guarded_ = false;
    bool owned_ = false;
    int32_t number_ = 0;
};

// The boxes of the objects that scripts can reach, by native address.
class ObjectRegistry {
public:
    ObjectRegistry() = default;
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;
    ~ObjectRegistry();

    // A value referring to the object (nil for a null instance). `owned`: the script created
    // it and frees it. A QObject given as `guard` turns the box to nil when it is deleted.
    Value wrap(ClassInfo* cls, void* instance, bool owned = false, QObject* guard = nullptr);
    // The host deleted the object: every script reference now sees nil.
    void invalidate(void* instance);

private:
    friend class ObjectBox;
    std::unordered_map<void*, ObjectBox*> boxes_;
};

} // namespace pascalscript
