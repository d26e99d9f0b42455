/*
 * Runtime bodies of built-in routines: SetLength of a dynamic array, Copy, the first character of
 * a text, Delete, Insert, and Include and Exclude. Each evaluates its arguments before taking the
 * target variable's place. The string routines turn Pascal's 1-based index and count into an
 * offset and length with clip, so out-of-range arguments give shorter or empty results rather than
 * errors.
 */
#include "pascalscript/runtime/BuiltinNodes.h"

namespace pascalscript {

namespace {

// The most cells a dynamic array may have, so that a runaway script ends in an error.
constexpr size_t maxCells = size_t(16) << 20;

// A Pascal (index, count) pair clipped to a string of `size` units: start offset and count.
std::pair<size_t, size_t> clip(int64_t index, int64_t count, size_t size)
{
    // Example: size 5, index 2, count 10 gives {1, 4}; index 0 acts as 1; index 6 or a negative
    // count gives nothing.
    if (index < 1)
        index = 1;
    if (count < 0 || index > static_cast<int64_t>(size))
        return {0, 0};
    const int64_t available = static_cast<int64_t>(size) - (index - 1);
    return {static_cast<size_t>(index - 1), static_cast<size_t>(std::min(count, available))};
}

} // namespace

void SetLengthStmt::resizeArray(Value& target, size_t size) const
{
    if (size > maxCells) {
        MemoryBudget::chargeOversize();
        throw RunError(ErrorKind::OutOfMemory);
    }
    Aggregate* old = target.aggregate();
    const size_t oldSize = old ? old->cells.size() : 0;
    // Length zero leaves the variable holding a nil array, which LengthExpr counts as 0.
    if (size == 0) {
        target = Value::shared(BaseType::DynArray, nullptr);
        return;
    }
    // A sole owner grows or shrinks its cells in place; a shared array is copied, so other
    // variables holding it keep their old length and contents.
    if (old && old->refs == 1) {
        old->reserve(size);
        while (old->cells.size() < size)
            old->cells.push_back(initialValue(element));
        // After growing this changes nothing; when shrinking it drops the cells past size.
        old->cells.resize(size);
        return;
    }
    Value grown = Value::shared(BaseType::DynArray, new Aggregate);
    Aggregate* cells = grown.aggregate();
    cells->reserve(size);
    for (size_t k = 0; k < size; ++k)
        cells->cells.push_back(k < oldSize ? old->cells[k] : initialValue(element));
    target = std::move(grown);
}

void CopyExpr::eval(Exec& x, Value& out)
{
    const int64_t c = count->evalInt(x);
    const int64_t i = index->evalInt(x);
    Value source;
    text->eval(x, source);
    if (source.type == BaseType::AnsiString) {
        const auto [start, n] = clip(i, c, source.a.size());
        out = Value::ansiString(source.a.mid(start, n));
    } else {
        const auto [start, n] = clip(i, c, source.w.size());
        // A wide result keeps the source's own string type.
        out = Value::wideString(source.w.mid(start, n), source.type);
    }
}

void CharacterTextExpr::eval(Exec& x, Value& out)
{
    text->eval(x, out);
    if (out.type == BaseType::AnsiString)
        out.a = out.a.empty() ? AnsiText::filled(1, '\0') : out.a.mid(0, 1);
    else
        out.w = out.w.empty() ? WideText::filled(1, u'\0') : out.w.mid(0, 1);
}

Flow DeleteStmt::exec(Exec& x)
{
    const int64_t c = count->evalInt(x);
    const int64_t i = index->evalInt(x);
    Value& target = *variable->place(x).value;
    if (target.type == BaseType::AnsiString) {
        // An index below 1 does nothing here, though clip alone would move it up to 1.
        if (i < 1)
            return Flow::Normal;
        const auto [start, n] = clip(i, c, target.a.size());
        if (n == 0)
            return Flow::Normal;
        // Example: "hello" with index 2 and count 2 keeps "h" and appends "lo", giving "hlo".
        AnsiText result = target.a.mid(0, start);
        result.append(target.a.data() + start + n, target.a.size() - start - n);
        target.a = std::move(result);
    } else {
        if (i < 1)
            return Flow::Normal;
        const auto [start, n] = clip(i, c, target.w.size());
        if (n == 0)
            return Flow::Normal;
        WideText result = target.w.mid(0, start);
        result.append(target.w.data() + start + n, target.w.size() - start - n);
        target.w = std::move(result);
    }
    return Flow::Normal;
}

Flow InsertStmt::exec(Exec& x)
{
    const int64_t i = index->evalInt(x);
    Value piece;
    source->eval(x, piece);
    Value& target = *variable->place(x).value;
    if (target.type == BaseType::AnsiString) {
        const size_t size = target.a.size();
        // The insertion point is clamped: an index below 1 inserts at the front and one past the
        // end appends, so inserting "X" into "abc" at index 10 gives "abcX".
        const size_t at = i < 1 ? 0 : std::min(static_cast<size_t>(i - 1), size);
        AnsiText result = target.a.mid(0, at);
        result.append(piece.a);
        result.append(target.a.data() + at, size - at);
        target.a = std::move(result);
    } else {
        const size_t size = target.w.size();
        const size_t at = i < 1 ? 0 : std::min(static_cast<size_t>(i - 1), size);
        WideText result = target.w.mid(0, at);
        result.append(piece.w);
        result.append(target.w.data() + at, size - at);
        target.w = std::move(result);
    }
    return Flow::Normal;
}

Flow SetElementStmt::exec(Exec& x)
{
    if (!valid)
        throw RunError(ErrorKind::CouldNotCallProc);
    const int64_t e = element->evalInt(x);
    Value& set = *variable->place(x).value;
    // A fresh copy of the bits replaces the set, so any other value sharing the old bits is left
    // unchanged; a set with no bits yet starts empty.
    auto* bits = new SetBits;
    if (set.h)
        bits->bits = set.setBits()->bits;
    // An element outside 0..255 changes no bit, though the set is still replaced.
    if (e >= 0 && e < 256)
        bits->bits.set(static_cast<size_t>(e), include);
    set = Value::shared(BaseType::Set, bits);
    return Flow::Normal;
}

} // namespace pascalscript
