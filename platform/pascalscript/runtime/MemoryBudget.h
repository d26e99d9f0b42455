#pragma once

#include "pascalscript/runtime/RunLimit.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace pascalscript {

// Bounds the memory one run of a script takes. Texts, arrays, objects and the class
// library's lists and streams charge the budget of the run on their thread before they grow
// and give back what they free. A run that would pass the limit stops like one past its time
// (RunStopped, MemoryLimit), and every later charge of that run fails too, so that its finally
// parts cannot grow it further. Only the growth during the run counts: it starts from zero.
class MemoryBudget {
public:
    // Zero: no limit (the default).
    void setLimit(size_t bytes) { limit_ = bytes; }
    // The most the last run held at once of what it charged.
    int64_t peak() const { return peak_; }
    // What the last run still held of what it charged when it ended.
    int64_t held() const { return used_; }

    // While it lives, the run on this thread charges `budget` (nothing when it has no limit).
    class Run {
    public:
        explicit Run(MemoryBudget& budget);
        ~Run() { active_ = previous_; }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        MemoryBudget* previous_;
    };

    static void charge(size_t bytes)
    {
        if (active_)
            active_->take(bytes);
    }
    // What the run on this thread may still take, at least a byte; zero when it has no budget.
    static size_t roomLeft()
    {
        if (!active_)
            return 0;
        return std::max<int64_t>(1, static_cast<int64_t>(active_->limit_) - active_->used_);
    }
    // A growth past the largest a value may have: under a budget the run stops as at any growth
    // past the budget; without one this returns and the caller raises its own error.
    static void chargeOversize() { charge(std::numeric_limits<size_t>::max()); }
    static void refund(size_t bytes)
    {
        if (active_)
            active_->used_ -= static_cast<int64_t>(bytes);
    }
    // The bytes of `count` elements of `size` each, or more than any budget when that overflows.
    static size_t bytesOf(size_t count, size_t size)
    {
        return count > std::numeric_limits<size_t>::max() / size ? std::numeric_limits<size_t>::max() : count * size;
    }

private:
    void take(size_t bytes);

    static inline thread_local MemoryBudget* active_ = nullptr;
    size_t limit_ = 0;
    int64_t used_ = 0;
    int64_t peak_ = 0;
    bool exceeded_ = false;
};

// What a container holds on the budget: charged before it grows, given back as it goes. Its
// growth counts towards the run's time as the copy it takes.
class ChargedBytes {
public:
    ChargedBytes() = default;
    ~ChargedBytes() { MemoryBudget::refund(bytes_); }
    // A copy charges on its own.
    ChargedBytes(const ChargedBytes&) {}
    ChargedBytes& operator=(const ChargedBytes&) { return *this; }

    // The container is about to hold `bytes`; a growth may stop the run.
    void hold(size_t bytes)
    {
        if (bytes > bytes_) {
            RunLimit::spend(RunLimit::stepsFor(bytes - bytes_));
            MemoryBudget::charge(bytes - bytes_);
        } else {
            MemoryBudget::refund(bytes_ - bytes);
        }
        bytes_ = bytes;
    }

    // Room for at least `count` elements in a vector or string, taken geometrically so that
    // growing one element at a time stays linear, and charged before it is taken.
    template <typename Container> void reserve(Container& container, size_t count)
    {
        if (count <= container.capacity())
            return;
        const size_t room = std::max(count, container.capacity() * 2);
        hold(MemoryBudget::bytesOf(room, sizeof(typename Container::value_type)));
        container.reserve(room);
    }

private:
    size_t bytes_ = 0;
};

} // namespace pascalscript
