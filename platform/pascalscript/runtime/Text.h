/*
 * Each non-empty text is one malloc block: a Rep header holding the reference count, size and
 * capacity, followed directly by the units. An empty text holds no block at all and reads from a
 * static empty buffer. allocate charges the run's memory budget for each block, and release
 * refunds the same byte count. Any writer (append, resize, mutableData) first checks whether the
 * block is shared or too small. If it is, the writer copies into a fresh block before dropping its
 * reference to the old one.
 */
#pragma once

#include "pascalscript/runtime/MemoryBudget.h"
#include "pascalscript/runtime/RunLimit.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace pascalscript {

// A reference-counted string of code units with copy on write. Appending to a string that
// nothing else shares grows its buffer geometrically, so building a text one character at a
// time stays linear. Copying, filling and comparing long texts counts towards the run's time.
// Not thread-safe: one script runs on one thread.
template <typename Unit> class BasicText {
public:
    BasicText() = default;
    BasicText(const Unit* data, size_t size) { assign(data, size); }
    BasicText(std::basic_string_view<Unit> view) { assign(view.data(), view.size()); }
    // Copying only shares the block and raises its count; nothing is allocated until one side
    // writes.
    BasicText(const BasicText& other)
        : rep_(other.rep_)
    {
        if (rep_)
            ++rep_->refs;
    }
    BasicText(BasicText&& other) noexcept
        : rep_(other.rep_)
    {
        other.rep_ = nullptr;
    }
    ~BasicText() { release(); }

    // The new reference is taken before the old one is dropped, so assigning a text to itself
    // never frees the block it keeps.
    BasicText& operator=(const BasicText& other)
    {
        if (other.rep_)
            ++other.rep_->refs;
        release();
        rep_ = other.rep_;
        return *this;
    }
    BasicText& operator=(BasicText&& other) noexcept
    {
        if (this != &other) {
            release();
            rep_ = other.rep_;
            other.rep_ = nullptr;
        }
        return *this;
    }

    static BasicText filled(size_t size, Unit unit)
    {
        BasicText text;
        text.resize(size, unit);
        return text;
    }

    size_t size() const { return rep_ ? rep_->size : 0; }
    bool empty() const { return size() == 0; }
    const Unit* data() const { return rep_ ? rep_->data() : emptyData(); }
    Unit operator[](size_t index) const { return rep_->data()[index]; }
    std::basic_string_view<Unit> view() const { return {data(), size()}; }

    // Writable units: the buffer is made private to this string first.
    Unit* mutableData()
    {
        // An empty text has no block to make private and yields null rather than the static empty
        // buffer.
        if (!rep_)
            return nullptr;
        // Unsharing copies into a block sized exactly to the current length, with no spare
        // capacity.
        unshare(rep_->size);
        return rep_->data();
    }

    void append(const Unit* data, size_t count)
    {
        if (count == 0)
            return;
        // Steps are spent for the appended bytes on every path, before any allocation can throw.
        RunLimit::spend(RunLimit::stepsFor(count * sizeof(Unit)));
        const size_t oldSize = size();
        // Growing in place needs sole ownership and enough capacity; a shared block is copied even
        // when it has room.
        if (rep_ && rep_->refs == 1 && rep_->capacity >= oldSize + count) {
            // The source may lie in this buffer (s := s + s): memmove copes with that.
            std::memmove(rep_->data() + oldSize, data, count * sizeof(Unit));
            rep_->size = oldSize + count;
            return;
        }
        // Example: appending 100 units to a text of 100 needs 200 and asks for 300, so the next
        // 100 one-unit appends take the in-place branch.
        Rep* fresh = allocate(grownCapacity(oldSize + count));
        if (oldSize)
            std::memcpy(fresh->data(), rep_->data(), oldSize * sizeof(Unit));
        // Units are copied before release, so a source lying inside the old block is still alive
        // while it is read.
        std::memcpy(fresh->data() + oldSize, data, count * sizeof(Unit));
        fresh->size = oldSize + count;
        release();
        rep_ = fresh;
    }
    void append(const BasicText& other)
    {
        // The extra reference makes the block shared, so the call copies into a fresh block and
        // reads from an untouched source.
        if (other.rep_ == rep_ && rep_) {
            const BasicText keep(other);
            append(keep.data(), keep.size());
            return;
        }
        append(other.data(), other.size());
    }
    void append(Unit unit) { append(&unit, 1); }

    void resize(size_t newSize, Unit fill = Unit())
    {
        const size_t oldSize = size();
        // Resizing to zero drops the block, restoring the null form of the empty text.
        if (newSize == 0) {
            release();
            rep_ = nullptr;
            return;
        }
        if (newSize > oldSize)
            RunLimit::spend(RunLimit::stepsFor((newSize - oldSize) * sizeof(Unit)));
        // A reallocation asks for exactly newSize units, not a geometric capacity. A private block
        // with room is reused, so a shrink keeps its capacity.
        if (!rep_ || rep_->refs != 1 || rep_->capacity < newSize) {
            Rep* fresh = allocate(newSize);
            const size_t kept = std::min(oldSize, newSize);
            if (kept)
                std::memcpy(fresh->data(), rep_->data(), kept * sizeof(Unit));
            release();
            rep_ = fresh;
        }
        // Only units past the old size are filled; kept units are untouched.
        for (size_t i = oldSize; i < newSize; ++i)
            rep_->data()[i] = fill;
        rep_->size = newSize;
    }

    BasicText mid(size_t start, size_t count) const
    {
        if (start >= size() || count == 0)
            return {};
        // Example: on "hello", mid(1, 10) clamps the count to 4 and gives "ello".
        count = std::min(count, size() - start);
        // The whole text comes back as a shared copy, without allocating.
        if (start == 0 && count == size())
            return *this;
        return BasicText(data() + start, count);
    }

    friend bool operator==(const BasicText& a, const BasicText& b)
    {
        // Sharing a block, or both being empty with no block, means equal without reading units.
        if (a.rep_ == b.rep_)
            return true;
        if (a.size() != b.size())
            return false;
        RunLimit::spend(RunLimit::stepsFor(a.size() * sizeof(Unit)));
        return a.view() == b.view();
    }
    int compare(const BasicText& other) const
    {
        RunLimit::spend(RunLimit::stepsFor(std::min(size(), other.size()) * sizeof(Unit)));
        const int c = view().compare(other.view());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }

private:
    // Header at the start of every block; the units begin right after it, at this + 1.
    struct Rep {
        int refs;
        size_t size;
        size_t capacity;
        Unit* data() { return reinterpret_cast<Unit*>(this + 1); }
    };

    static const Unit* emptyData()
    {
        static const Unit none[1] = {};
        return none;
    }
    // The longest text, counted in units rather than bytes, so a wide text may take twice the
    // bytes of an ansi one.
    static constexpr size_t maxUnits = size_t(256) << 20;

    static size_t grownCapacity(size_t needed)
    {
        // The result is half again the need and at least 16, capped at maxUnits while that still
        // covers the need. Past maxUnits it returns the need itself, which allocate then refuses.
        // Example: a need of 10 gives 16, and a need of 200 gives 300.
        return std::max<size_t>(std::min(needed + needed / 2, std::max(needed, maxUnits)), 16);
    }
    // Room for one unit beyond capacity, on top of the header.
    static size_t bytesFor(size_t capacity) { return sizeof(Rep) + (capacity + 1) * sizeof(Unit); }
    static Rep* allocate(size_t capacity)
    {
        // A script that doubles a text without end stops here instead of eating the memory:
        // at its run's budget, or without one past the longest text.
        if (capacity > maxUnits) {
            MemoryBudget::chargeOversize();
            throw std::bad_alloc();
        }
        // The charge comes before malloc and is refunded if malloc fails, so a failed allocation
        // leaves the budget as it was.
        RunLimit::spend(RunLimit::stepsFor(bytesFor(capacity)));
        MemoryBudget::charge(bytesFor(capacity));
        void* memory = std::malloc(bytesFor(capacity));
        if (!memory) {
            MemoryBudget::refund(bytesFor(capacity));
            throw std::bad_alloc();
        }
        Rep* rep = static_cast<Rep*>(memory);
        rep->refs = 1;
        rep->size = 0;
        rep->capacity = capacity;
        return rep;
    }
    void assign(const Unit* data, size_t size)
    {
        // Called only from the constructors, while rep_ is still null; an empty input keeps it
        // null.
        if (size == 0)
            return;
        rep_ = allocate(size);
        std::memcpy(rep_->data(), data, size * sizeof(Unit));
        rep_->size = size;
    }
    void unshare(size_t capacity)
    {
        if (rep_->refs == 1)
            return;
        Rep* fresh = allocate(capacity);
        std::memcpy(fresh->data(), rep_->data(), rep_->size * sizeof(Unit));
        fresh->size = rep_->size;
        release();
        rep_ = fresh;
    }
    void release()
    {
        // Only the last holder frees and refunds. rep_ is not reset here, so callers other than
        // the destructor assign it straight after.
        if (rep_ && --rep_->refs == 0) {
            MemoryBudget::refund(bytesFor(rep_->capacity));
            std::free(rep_);
        }
    }

    Rep* rep_ = nullptr;
};

// The script's "string": bytes, as the script text spells them.
using AnsiText = BasicText<char>;
// WideString and UnicodeString: UTF-16 code units.
using WideText = BasicText<char16_t>;

// Copies the view's bytes into a fresh block as a script string.
inline AnsiText ansi(std::string_view text)
{
    return AnsiText(text);
}

} // namespace pascalscript
