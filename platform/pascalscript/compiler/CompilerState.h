#pragma once

#include "pascalscript/compiler/Compiler.h"
#include "pascalscript/runtime/StmtNodes.h"

namespace pascalscript {

// A label a routine declared; `part` is the jump part it was set in, -1 before it is set.
struct Compiler::LabelInfo {
    std::string key;
    int part = -1;
    bool partClosed = false;
    LabelStmt* statement = nullptr;
    int statementOffset = 0; // of the statement after the label
};

// What the compiler knows of the routine whose body it compiles.
struct Compiler::RoutineContext {
    Routine* routine = nullptr;
    Scope locals;
    int loopDepth = 0;
    bool isMain = false;
    int resultOffset = -1; // where "Result" counts as declared, for its hint
    Symbol* result = nullptr;
    std::vector<LabelInfo> labels;
    struct Jump {
        int label;
        int part;
    };
    std::vector<Jump> jumps;
    std::vector<int> openParts{0}; // the routine's body is part 0
    int partCount = 1;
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
