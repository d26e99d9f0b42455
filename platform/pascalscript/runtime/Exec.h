#pragma once

#include "pascalscript/runtime/Object.h"
#include "pascalscript/runtime/RunError.h"
#include "pascalscript/runtime/RunLimit.h"
#include "pascalscript/runtime/StackGuard.h"
#include "pascalscript/runtime/Value.h"

#include <memory>
#include <vector>

namespace pascalscript {

struct Program;

// Slots for the frames of running routines, in chunks that never move, so that var
// parameters may point into the frames of their callers. The chunks count on the run's memory
// budget: a script recursing with large frames stops there.
class FrameStack {
public:
    struct Mark {
        size_t chunk = 0;
        size_t top = 0;
    };

    Mark mark() const { return {chunk_, top_}; }
    Value* allocate(size_t count);
    // Clears every slot allocated since the mark.
    void release(Mark mark);

private:
    struct Chunk {
        std::unique_ptr<Value[]> frameSlots;
        size_t size = 0;
    };
    // A chunk of `size` slots, charged before it is taken, in place of one of `replaced` slots.
    Chunk newChunk(size_t size, size_t replaced = 0);

    std::vector<Chunk> chunks_;
    size_t chunk_ = 0;
    size_t top_ = 0;
    size_t slots_ = 0; // in every chunk
    ChargedBytes charged_;
};

// The state of one run of a compiled program.
class Exec {
public:
    Exec(Program& program, ObjectRegistry& objects, RunLimit& limit);

    Program& program;
    ObjectRegistry& objects;
    RunLimit& limit; // checked at each loop round and script call
    Value* frame = nullptr; // frameSlots of the running routine
    FrameStack frames;

    // One entry per try statement being run, innermost last.
    struct TryState {
        ScriptError handled; // the exception its except part handles; no error elsewhere
        int procedureNumber = 0; // the routine holding the statement
        int position = -1; // what ExceptionPos reads in the part now running
    };
    std::vector<TryState> tryFrames;
    // The label a goto statement jumps to, while its Flow::Goto goes up to the block holding it.
    int gotoLabel = -1;
    // The last exception an except part took.
    ScriptError lastHandled;
    // What ExceptionType, ExceptionParam, ExceptionProc and ExceptionPos read: the innermost
    // try statement's exception, placed at the routine holding the statement; outside every
    // try statement no error, with the text and place of the last one handled.
    ScriptError currentException() const;

    void checkStack() const
    {
        if (!guard_.roomLeft())
            throw RunError(ErrorKind::OutOfStackRange);
    }

    // Calls a routine with arguments already converted to its parameter types (var
    // parameters as references); stores the result of a function in `result`.
    void call(const Routine& routine, Value* args, size_t count, Value* result);
    // Runs a script routine's body in a prepared frame.
    void runRoutine(const Routine& routine, Value* frameSlots);

private:
    StackGuard guard_;
};

// Fills a slot with the initial value of a variable of the type: zero, empty, nil.
void initialize(Value& slot, const Type* type);
Value initialValue(const Type* type);

} // namespace pascalscript
