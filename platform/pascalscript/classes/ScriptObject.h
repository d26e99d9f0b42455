#pragma once

#include "pascalscript/runtime/MemoryBudget.h"

namespace pascalscript {

// Root of the objects the engine's own classes make (TObject and its library descendants).
// Their boxes hold a ScriptObject*, so every class's members can cast it back. Each charges
// the run's memory budget for itself; its lists, streams and texts charge on their own.
class ScriptObject {
public:
    ScriptObject() { charged_.hold(objectBytes); }
    virtual ~ScriptObject() = default;

private:
    // About what an object takes with its box and registry entry.
    static constexpr size_t objectBytes = 256;
    ChargedBytes charged_;
};

} // namespace pascalscript
