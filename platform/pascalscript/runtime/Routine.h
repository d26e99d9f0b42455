#pragma once

#include "pascalscript/runtime/Type.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pascalscript {

class CallContext;
class Block;

enum class ParamMode { Value, Const, Var, Out };

struct Param {
    std::string name;
    const Type* type = nullptr; // nil for an untyped var parameter
    ParamMode mode = ParamMode::Value;
    bool byReference() const { return mode == ParamMode::Var || mode == ParamMode::Out; }
};

struct Signature {
    std::vector<Param> params;
    const Type* result = nullptr; // nil for a procedure
};

// What a host routine or method does: reads its arguments from the context and sets the
// result there.
using NativeCall = std::function<void(CallContext&)>;

// A procedure or function: of the script (a body to run in a frame of frameSlots) or of the host.
struct Routine {
    std::string name; // as declared
    std::shared_ptr<Signature> signature;
    // The number that run errors print; given when the routine is first declared or used.
    int number = -1;

    // Script routines.
    std::unique_ptr<Block> body;
    std::vector<const Type*> slotTypes; // every slot of the frame; var parameters take two
    std::vector<int> paramSlots;        // first slot of each parameter
    int resultSlot = -1;
    int declarationOffset = 0;           // just after the name, for an unsatisfied forward
    int endOffset = -1;                  // the body's closing end, where an exception raised again is placed
    bool defined = false;                // false while only declared forward

    // Host routines.
    NativeCall native;
    // Declared for the compiler only: a script that calls it compiles, then cannot be loaded.
    bool importable = true;
    // A string function that, given a character first, yields a character, as the reference's
    // Trim and padding functions do.
    bool keepsCharacter = false;

    bool isScript() const { return !native; }
};

} // namespace pascalscript
