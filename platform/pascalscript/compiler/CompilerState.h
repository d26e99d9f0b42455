#pragma once

#include "pascalscript/compiler/Compiler.h"

namespace pascalscript {

// What the compiler knows of the routine whose body it compiles.
struct Compiler::RoutineContext {
    Routine* routine = nullptr;
    Scope locals;
    int loopDepth = 0;
    bool isMain = false;
    int resultOffset = -1; // where "Result" counts as declared, for its hint
    Symbol* result = nullptr;
};

// A record or object named in an enclosing with statement.
struct Compiler::WithEntry {
    const Type* type = nullptr;
    int slot = -1;
    bool byValue = false;
};

// What a name in an expression stands for before it is used: a value, a type, a routine
// not yet called, a property whose indexes are read, or a built-in routine.
struct Compiler::Operand {
    enum class Kind { Value, Type, Routine, Property, Method, Builtin };
    Kind kind = Kind::Value;
    ExprPtr expr;                      // the value, or the object of a member
    const Type* type = nullptr;        // Type
    Routine* routine = nullptr;        // Routine
    const PropertyInfo* property = nullptr;
    const MethodInfo* method = nullptr;
    std::vector<Argument> indexes;     // Property
    Builtin builtin = Builtin::None;
    int offset = 0;
    bool isCall = false; // the value is the result of a call (a statement of its own)
};

// The names a routine declared, and the rows it spans, for code completion.
struct Compiler::RowScope {
    int firstOffset = 0;
    int lastOffset = 0;
    std::vector<std::pair<std::string, const Type*>> names;
};

} // namespace pascalscript
