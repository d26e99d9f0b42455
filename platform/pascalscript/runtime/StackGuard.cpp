#include "pascalscript/runtime/StackGuard.h"

#include <pthread.h>

namespace pascalscript {

namespace {

// Left free for the host routines and library code that run on top of the deepest call,
// and for the deepest expression the compiler lets through.
constexpr size_t reserve = 1024 * 1024;

// The lowest address of the thread's stack, 0 when unknown. Asking for it reads the process's
// memory map on the main thread, so each thread asks once.
uintptr_t stackBottom()
{
    thread_local const uintptr_t bottom = [] {
        pthread_attr_t attributes;
        void* low = nullptr;
        size_t size = 0;
        if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
            pthread_attr_getstack(&attributes, &low, &size);
            pthread_attr_destroy(&attributes);
        }
        return reinterpret_cast<uintptr_t>(low);
    }();
    return bottom;
}

} // namespace

StackGuard::StackGuard()
{
    const uintptr_t current = here();
    const uintptr_t bottom = stackBottom();
    if (bottom == 0 || bottom >= current || current - bottom < 2 * reserve) {
        // Unknown stack: assume a modest one below here.
        limit_ = current > 1024 * 1024 ? current - 1024 * 1024 : 0;
        return;
    }
    limit_ = bottom + reserve;
}

} // namespace pascalscript
