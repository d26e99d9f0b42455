#pragma once

#include "pascalscript/classes/ScriptObject.h"
#include "pascalscript/runtime/CallContext.h"

namespace pascalscript {

// The object a library member is called on, as its C++ class.
template <typename T> T& selfOf(CallContext& c)
{
    auto* object = dynamic_cast<T*>(static_cast<ScriptObject*>(c.self()));
    if (!object)
        raiseException("Invalid class typecast");
    return *object;
}

// An object argument of a library class; nil when the argument is nil.
template <typename T> T* objectArg(CallContext& c, size_t index)
{
    ObjectBox* box = c.objectArg(index);
    if (!box)
        return nullptr;
    void* instance = box->instance();
    if (!instance)
        raiseException("Access violation");
    auto* object = dynamic_cast<T*>(static_cast<ScriptObject*>(instance));
    if (!object)
        raiseException("Invalid class typecast");
    return object;
}

} // namespace pascalscript
