/*
 * Implements the string list behind TStringList: items of text, each with an object value, kept in
 * insertion order or, while sorted, in compare's order. Every comparison and every shift of items
 * spends run steps, and makeRoom caps the item count and charges memory before each addition.
 * Sorted lists place new items through the binary search in find, which also applies the
 * duplicates rule. Line text, name=value pairs and delimited text are all parsed into, and written
 * out from, the same item vector, and parsing goes through add, so sorting and duplicate rules
 * apply there too.
 */
#include "pascalscript/classes/StringListObject.h"

#include "pascalscript/runtime/LibraryRandom.h"
#include "pascalscript/runtime/RunError.h"
#include "pascalscript/runtime/RunLimit.h"

#include <algorithm>

namespace pascalscript {

namespace {

// Only ASCII a to z are folded, to upper case, so case-insensitive order puts '_' (0x5F) after 'a'
// (folded to 0x41).
char folded(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

// The most items a list may hold, so that a runaway script ends in an error.
constexpr size_t maxItems = size_t(16) << 20;

[[noreturn]] void outOfBounds(int64_t index)
{
    raiseException("List index (" + std::to_string(index) + ") out of bounds");
}

bool needsQuotes(std::string_view item, char delimiter, char quote)
{
    for (char c : item)
        if (c == delimiter || c == quote || static_cast<unsigned char>(c) <= ' ')
            return true;
    return false;
}

} // namespace

int StringListObject::compare(const AnsiText& a, const AnsiText& b) const
{
    // Only the common prefix is compared byte by byte; if it matches, the shorter text sorts
    // first.
    const size_t n = std::min(a.size(), b.size());
    // Sorts and searches compare again and again: each comparison counts towards the run's time.
    RunLimit::spend(1 + RunLimit::stepsFor(n));
    if (caseSensitive_)
        return a.view().compare(b.view());
    for (size_t k = 0; k < n; ++k) {
        const unsigned char x = static_cast<unsigned char>(folded(a[k]));
        const unsigned char y = static_cast<unsigned char>(folded(b[k]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

const StringListObject::Item& StringListObject::at(int64_t index) const
{
    // Negative or too large indexes raise the "List index (N) out of bounds" error.
    if (index < 0 || index >= count())
        outOfBounds(index);
    return items_[static_cast<size_t>(index)];
}

StringListObject::Item& StringListObject::at(int64_t index)
{
    if (index < 0 || index >= count())
        outOfBounds(index);
    return items_[static_cast<size_t>(index)];
}

void StringListObject::set(int64_t index, const AnsiText& text)
{
    // Changing an item in place could break the order, so sorted lists refuse it.
    if (sorted_)
        raiseException("Operation not allowed on sorted list");
    at(index).text = text;
}

void StringListObject::makeRoom()
{
    // The count is capped before memory is reserved, so the refused item charges nothing.
    if (items_.size() >= maxItems) {
        MemoryBudget::chargeOversize();
        throw RunError(ErrorKind::OutOfMemory);
    }
    charged_.reserve(items_, items_.size() + 1);
    // capacity_ only mirrors the reported Capacity; it grows 0, 4, 16, 64, 256, then by a quarter
    // (256 to 320).
    if (static_cast<int64_t>(items_.size()) >= capacity_)
        capacity_ = capacity_ == 0 ? 4 : capacity_ < 256 ? capacity_ * 4 : capacity_ + capacity_ / 4;
}

void StringListObject::setCapacity(int64_t capacity)
{
    if (capacity < 0)
        raiseException("List capacity (" + std::to_string(capacity) + ") exceeded.");
    // A smaller capacity drops items from the end.
    if (capacity < static_cast<int64_t>(items_.size()))
        items_.resize(static_cast<size_t>(capacity));
    capacity_ = capacity;
}

void StringListObject::spendShift(int64_t index) const
{
    // Cost is the bytes of the items after index, which insert and erase move.
    RunLimit::spend(RunLimit::stepsFor((items_.size() - static_cast<size_t>(index)) * sizeof(Item)));
}

int StringListObject::add(const AnsiText& text, Value object)
{
    makeRoom();
    if (!sorted_) {
        items_.push_back({text, std::move(object)});
        return count() - 1;
    }
    int index = 0;
    // find leaves index at the insertion point; Accept falls through and inserts before the first
    // equal item.
    if (find(text, index)) {
        if (duplicates == Duplicates::Ignore)
            return index;
        if (duplicates == Duplicates::Error)
            raiseException("String list does not allow duplicates");
    }
    spendShift(index);
    items_.insert(items_.begin() + index, {text, std::move(object)});
    return index;
}

void StringListObject::insert(int64_t index, const AnsiText& text, Value object)
{
    if (sorted_)
        raiseException("Operation not allowed on sorted list");
    // index may equal count, which appends.
    if (index < 0 || index > count())
        outOfBounds(index);
    makeRoom();
    spendShift(index);
    items_.insert(items_.begin() + index, {text, std::move(object)});
}

void StringListObject::remove(int64_t index)
{
    // Called only for its bounds check, before any step is spent.
    at(index);
    spendShift(index);
    items_.erase(items_.begin() + index);
}

void StringListObject::move(int64_t from, int64_t to)
{
    // Everything is checked before the item leaves its place, so that a refused move loses
    // nothing; the messages come in the runtime library's order.
    Item item = at(from);
    if (sorted_)
        raiseException("Operation not allowed on sorted list");
    at(to);
    if (from == to)
        return;
    // The steps cover the items from the lower of the two indexes on.
    spendShift(std::min(from, to));
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(item));
}

void StringListObject::exchange(int64_t a, int64_t b)
{
    // The first index is checked first.
    auto& first = at(a);
    auto& second = at(b);
    std::swap(first, second);
}

int StringListObject::indexOf(const AnsiText& text) const
{
    // Sorted lists use the binary search; otherwise a linear scan with the same case rule.
    if (sorted_) {
        int index = 0;
        return find(text, index) ? index : -1;
    }
    for (int k = 0; k < count(); ++k)
        if (compare(items_[k].text, text) == 0)
            return k;
    return -1;
}

int StringListObject::indexOfName(const AnsiText& wanted) const
{
    for (int k = 0; k < count(); ++k) {
        const std::string_view item = items_[k].text.view();
        // The name is the part before the first separator; items without one never match.
        const size_t at = item.find(nameValueSeparator);
        if (at != std::string_view::npos && compare(AnsiText(item.substr(0, at)), wanted) == 0)
            return k;
    }
    return -1;
}

int StringListObject::indexOfObject(const Value& object) const
{
    // The whole list is charged up front, even when the object is found early.
    RunLimit::spend(RunLimit::stepsFor(items_.size() * sizeof(Item)));
    for (int k = 0; k < count(); ++k)
        if (items_[k].object.h == object.h)
            return k;
    return -1;
}

AnsiText StringListObject::name(int64_t index) const
{
    const std::string_view item = at(index).text.view();
    // For "a=b=c" the name is "a" and the value is "b=c"; with no separator both are empty.
    const size_t at = item.find(nameValueSeparator);
    return at == std::string_view::npos ? AnsiText() : AnsiText(item.substr(0, at));
}

AnsiText StringListObject::valueFromIndex(int64_t index) const
{
    const std::string_view item = at(index).text.view();
    const size_t at = item.find(nameValueSeparator);
    return at == std::string_view::npos ? AnsiText() : AnsiText(item.substr(at + 1));
}

AnsiText StringListObject::value(const AnsiText& wanted) const
{
    const int index = indexOfName(wanted);
    return index < 0 ? AnsiText() : valueFromIndex(index);
}

void StringListObject::setValue(const AnsiText& wanted, const AnsiText& value)
{
    AnsiText line = wanted;
    line.append(nameValueSeparator);
    line.append(value);
    const int index = indexOfName(wanted);
    // A new pair is added with add, so on a sorted list it goes to its sorted place.
    if (index < 0)
        add(line);
    else
        set(index, line);
}

AnsiText StringListObject::text() const
{
    AnsiText result;
    // Items are joined by single LF bytes, with none after the last.
    for (size_t k = 0; k < items_.size(); ++k) {
        if (k > 0)
            result.append('\n');
        result.append(items_[k].text);
    }
    return result;
}

// CR LF, CR and LF each end a line, and a final break adds no empty item: "a\r\n\r\nb\n" gives
// "a", "", "b". An empty text leaves the list empty.
void StringListObject::setText(const AnsiText& text)
{
    clear();
    const std::string_view all = text.view();
    size_t start = 0;
    size_t i = 0;
    while (i < all.size()) {
        const char c = all[i];
        if (c == '\r' || c == '\n') {
            add(AnsiText(all.substr(start, i - start)));
            if (c == '\r' && i + 1 < all.size() && all[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < all.size())
        add(AnsiText(all.substr(start)));
}

AnsiText StringListObject::delimitedText(char delim, char quote) const
{
    AnsiText result;
    // A single empty line is two quotes, which read back as that line.
    if (items_.size() == 1 && items_[0].text.size() == 0) {
        result.append(quote);
        result.append(quote);
        return result;
    }
    for (size_t k = 0; k < items_.size(); ++k) {
        if (k > 0)
            result.append(delim);
        const std::string_view item = items_[k].text.view();
        // Items holding the delimiter, the quote or any byte up to space are quoted with inner
        // quotes doubled: with ',' and '"', "x y" becomes "x y" in quotes while "ab" stays bare.
        // An empty item among others writes nothing, so ["a", ""] gives "a,".
        if (!needsQuotes(item, delim, quote)) {
            result.append(items_[k].text);
            continue;
        }
        result.append(quote);
        for (char c : item) {
            if (c == quote)
                result.append(quote);
            result.append(c);
        }
        result.append(quote);
    }
    return result;
}

void StringListObject::setDelimitedText(const AnsiText& text, char delim, char quote)
{
    clear();
    const std::string_view all = text.view();
    size_t i = 0;
    auto skipBlanks = [&] {
        // A blank delimiter is never skipped as a blank, so it still separates items.
        while (i < all.size() && static_cast<unsigned char>(all[i]) <= ' ' && all[i] != delim)
            ++i;
    };
    skipBlanks();
    while (i < all.size()) {
        std::string item;
        if (all[i] == quote) {
            ++i;
            // An unterminated quote takes the rest of the text as the item.
            while (i < all.size()) {
                if (all[i] == quote) {
                    if (i + 1 < all.size() && all[i + 1] == quote) {
                        item += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += all[i++];
            }
        } else {
            // An unquoted item ends at the delimiter or at a blank, so "a b" with ',' gives the
            // two items "a" and "b".
            while (i < all.size() && all[i] != delim && static_cast<unsigned char>(all[i]) > ' ')
                item += all[i++];
        }
        add(AnsiText(item));
        skipBlanks();
        if (i < all.size() && all[i] == delim) {
            ++i;
            skipBlanks();
            // A delimiter at the very end adds an empty last item, which is how "a," reads back as
            // "a" and "".
            if (i == all.size())
                add(AnsiText());
        }
    }
}

void StringListObject::setSorted(bool sorted, LibraryRandom& random)
{
    // Turning sorting off keeps the current order; turning it on sorts only when the list was not
    // already sorted.
    if (sorted && !sorted_)
        quickSort(random);
    sorted_ = sorted;
}

void StringListObject::setCaseSensitive(bool caseSensitive, LibraryRandom& random)
{
    if (caseSensitive == caseSensitive_)
        return;
    caseSensitive_ = caseSensitive;
    // A sorted list must be put in the new order at once, or find would search under the wrong
    // rule.
    if (!sorted_)
        return;
    try {
        quickSort(random);
    } catch (...) {
        // A run stopped in the middle of the sort: the list is in no order, and says so.
        sorted_ = false;
        throw;
    }
}

void StringListObject::sort(LibraryRandom& random)
{
    // A sorted list is already in order and is not sorted again.
    if (!sorted_)
        quickSort(random);
}

void StringListObject::quickSort(LibraryRandom& random)
{
    // The runtime library's quicksort with random pivots, so that items comparing equal end
    // in the same order as there. Ranges wait on a stack rather than in recursion: a list
    // that keeps drawing bad pivots must not overflow the native stack.
    struct Range {
        int left;
        int right;
    };
    std::vector<Range> pending;
    if (count() > 1)
        pending.push_back({0, count() - 1});
    auto before = [this](int a, int b) { return compare(items_[a].text, items_[b].text); };
    while (!pending.empty()) {
        const auto [left, right] = pending.back();
        pending.pop_back();
        // Two-item ranges are compared directly without drawing a pivot, so no random number is
        // used for them.
        if (right - left == 1) {
            if (before(left, right) > 0)
                std::swap(items_[left], items_[right]);
            continue;
        }
        // The pivot is an index drawn from the range through random.below, which advances the
        // library's random sequence.
        int pivot = left + static_cast<int>(random.below(right - left));
        int low = left;
        int high = right;
        // low stops at an item after the pivot in order, high at one not after it; the swap
        // exchanges them, and when one of them is the pivot, pivot moves with it so it keeps
        // naming the same item.
        while (low < high) {
            while (low < pivot && before(low, pivot) <= 0)
                ++low;
            while (high > pivot && before(high, pivot) > 0)
                --high;
            std::swap(items_[low], items_[high]);
            if (pivot == low)
                pivot = high;
            else if (pivot == high)
                pivot = low;
        }
        // The left part is sorted first: it draws its pivots first.
        if (right > pivot + 1)
            pending.push_back({pivot + 1, right});
        // Ranges of one item are not pushed, as they are already in place.
        if (pivot - 1 > left)
            pending.push_back({left, pivot - 1});
    }
}

bool StringListObject::find(const AnsiText& text, int& index) const
{
    int low = 0;
    // A binary search that leaves index at the first position whose item does not sort before
    // text, which is where add inserts.
    int high = count() - 1;
    bool found = false;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int c = compare(items_[middle].text, text);
        if (c < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
            if (c == 0) {
                found = true;
                // Under Ignore or Error the search stops at this match: low = middle ends the
                // loop, since high is now middle - 1. Under Accept it keeps going left to the
                // first equal item.
                if (duplicates != Duplicates::Accept)
                    low = middle;
            }
        }
    }
    index = low;
    return found;
}

} // namespace pascalscript
