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
    bool roomLeft() const { return here() > limit_; }
    // The current frame's address: a local's address would do, but AddressSanitizer may keep
    // locals off the stack.
    static uintptr_t here() { return reinterpret_cast<uintptr_t>(__builtin_frame_address(0)); }

private:
    uintptr_t limit_ = 0;
};

} // namespace pascalscript
