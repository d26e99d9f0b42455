#pragma once

#include <cstddef>
#include <cstdint>

namespace pascalscript {

// Watches the native stack of the current thread, so that deep recursion (of a script, or
// of the compiler on deeply nested text) ends with an error instead of a crash.
class StackGuard {
public:
    StackGuard();
    // True while more than the reserve is left below the caller.
    bool roomLeft() const
    {
        char probe = 0;
        return reinterpret_cast<uintptr_t>(&probe) > limit_;
    }

private:
    uintptr_t limit_ = 0;
};

} // namespace pascalscript
