#pragma once

#include <cstdint>
#include <random>

namespace pascalscript {

// The random numbers the runtime library draws for itself (a list sort picks its pivots with
// them). The reference runner starts the same generator afresh for each script, so a sort of
// equal items leaves them in the same order there and here.
class LibraryRandom {
public:
    // 0 <= result < n, for n > 0; two draws of the generator each.
    int64_t below(int64_t n)
    {
        const uint64_t low = generator_();
        const uint64_t high = generator_();
        return static_cast<int64_t>(((high << 32) | low) & INT64_MAX) % n;
    }

private:
    std::mt19937 generator_{0};
};

} // namespace pascalscript
