#pragma once

#include <string>

namespace pascalscript {

// Root of the objects the engine's own classes make (TObject and its library descendants).
// Their boxes hold a ScriptObject*, so every class's members can cast it back.
class ScriptObject {
public:
    virtual ~ScriptObject() = default;
};

} // namespace pascalscript
