#pragma once

#include "pascalscript/runtime/CallContext.h"
#include "pascalscript/runtime/Node.h"
#include "pascalscript/runtime/Program.h"

namespace pascalscript {

struct Argument {
    ExprPtr expr;
    bool byReference = false;
};

// Runs host code: a failure it throws becomes a script exception with its message.
void callNative(const NativeCall& call, CallContext& context);

// Evaluates arguments from the last to the first, as the reference engine does, into
// `values` (a by-reference argument as the variable's address, kept alive by `holders`).
void evaluateArguments(Exec& x, std::vector<Argument>& args, Value* values, Value* holders);

class ScriptCallExpr : public Expr {
public:
    ScriptCallExpr(const Type* type, const Routine* routine, std::vector<Argument> args)
        : Expr(type)
        , routine(routine)
        , args(std::move(args))
    {
    }
    void eval(Exec& x, Value& out) override;
    int64_t evalInt(Exec& x) override
    {
        Value v;
        eval(x, v);
        return v.i;
    }

    const Routine* routine;
    std::vector<Argument> args;
};

class NativeCallExpr : public Expr {
public:
    NativeCallExpr(const Type* type, const Routine* routine, std::vector<Argument> args)
        : Expr(type)
        , routine(routine)
        , args(std::move(args))
    {
    }
    void eval(Exec& x, Value& out) override;

    const Routine* routine;
    std::vector<Argument> args;
};

// A call through a procedural value (a variable holding @SomeProcedure); nil is found
// once the arguments are worked out.
class IndirectCallExpr : public Expr {
public:
    IndirectCallExpr(const Type* type, ExprPtr target, std::vector<Argument> args)
        : Expr(type)
        , target(std::move(target))
        , args(std::move(args))
    {
    }
    void eval(Exec& x, Value& out) override;

    ExprPtr target;
    std::vector<Argument> args;
};

// The object of a member access; raises for nil and for a freed object.
// Properties of nil fail as "Could not call proc", methods as a null pointer, as in the
// reference engine.
void* instanceOf(const Value& object, ErrorKind ifNil = ErrorKind::NullPointerException);

class MethodCallExpr : public Expr {
public:
    MethodCallExpr(const Type* type, ExprPtr object, const MethodInfo* method, std::vector<Argument> args)
        : Expr(type)
        , object(std::move(object))
        , method(method)
        , args(std::move(args))
    {
    }
    void eval(Exec& x, Value& out) override;

    ExprPtr object;
    const MethodInfo* method;
    std::vector<Argument> args;
};

// ClassName.Create(...) and class methods.
class ClassCallExpr : public Expr {
public:
    ClassCallExpr(const Type* type, ClassInfo* classInfo, const MethodInfo* method, std::vector<Argument> args)
        : Expr(type)
        , classInfo(classInfo)
        , method(method)
        , args(std::move(args))
    {
    }
    void eval(Exec& x, Value& out) override;

    ClassInfo* classInfo;
    const MethodInfo* method;
    std::vector<Argument> args;
};

class PropertyReadExpr : public Expr {
public:
    PropertyReadExpr(const Type* type, ExprPtr object, const PropertyInfo* property, std::vector<Argument> indexes)
        : Expr(type)
        , object(std::move(object))
        , property(property)
        , indexes(std::move(indexes))
    {
    }
    void eval(Exec& x, Value& out) override;

    ExprPtr object;
    const PropertyInfo* property;
    std::vector<Argument> indexes;
};

class IsExpr : public Expr {
public:
    IsExpr(const Type* boolType, ExprPtr object, ClassInfo* classInfo)
        : Expr(boolType)
        , object(std::move(object))
        , classInfo(classInfo)
    {
    }
    void eval(Exec& x, Value& out) override { out = Value::boolean(evalInt(x)); }
    int64_t evalInt(Exec& x) override;

    ExprPtr object;
    ClassInfo* classInfo;
};

// TStringList(o): an object of another class stops the run, as in the reference engine;
// nil passes.
class ClassCastExpr : public Expr {
public:
    ClassCastExpr(const Type* type, ExprPtr object)
        : Expr(type)
        , object(std::move(object))
    {
    }
    void eval(Exec& x, Value& out) override;

    ExprPtr object;
};

class AsExpr : public Expr {
public:
    AsExpr(const Type* type, ExprPtr object, ClassInfo* classInfo)
        : Expr(type)
        , object(std::move(object))
        , classInfo(classInfo)
    {
    }
    void eval(Exec& x, Value& out) override;

    ExprPtr object;
    ClassInfo* classInfo;
};

} // namespace pascalscript
