/*
 * Copies, moves and destroys a Value according to how its base type is stored. A value holds plain
 * bytes, an ansi or wide text built in the union, an aggregate it owns, or a reference-counted
 * shared part. storageOf is the one switch every member consults, so adding a kind to it changes
 * copy, move and clear together.
 */
#include "pascalscript/runtime/Value.h"

#include "pascalscript/runtime/Object.h"

#include <memory>

namespace pascalscript {

namespace {

enum class Storage { Plain, Ansi, Wide, Owned, Counted };

Storage storageOf(BaseType t)
{
    switch (t) {
    case BaseType::AnsiString:
        return Storage::Ansi;
    case BaseType::WideString:
    case BaseType::UnicodeString:
        return Storage::Wide;
    case BaseType::Record:
    case BaseType::StaticArray:
        return Storage::Owned;
    case BaseType::DynArray:
    case BaseType::Set:
    case BaseType::Class:
        return Storage::Counted;
    default:
        return Storage::Plain;
    }
}

// Deep copy for records and static arrays. The budget is charged for the cell count first, then
// each cell is copied by Value's copy constructor, so nested records clone again while dynamic
// arrays and objects only gain a reference. The unique_ptr frees the partial copy if a cell copy
// throws.
Aggregate* cloneAggregate(const Aggregate* source)
{
    if (!source)
        return nullptr;
    auto copy = std::make_unique<Aggregate>();
    copy->reserve(source->cells.size());
    copy->cells = source->cells;
    return copy.release();
}

} // namespace

Value::Value(const Value& other)
    : type(other.type)
{
    switch (storageOf(type)) {
    case Storage::Ansi:
        new (&a) AnsiText(other.a);
        break;
    case Storage::Wide:
        new (&w) WideText(other.w);
        break;
    case Storage::Owned:
        h = cloneAggregate(other.aggregate());
        break;
    case Storage::Counted:
        h = other.h;
        retain(h);
        break;
    case Storage::Plain:
        copyPlain(other);
        break;
    }
}

Value::Value(Value&& other) noexcept
    : type(other.type)
{
    switch (storageOf(type)) {
    case Storage::Ansi:
        new (&a) AnsiText(std::move(other.a));
        break;
    case Storage::Wide:
        new (&w) WideText(std::move(other.w));
        break;
    case Storage::Owned:
    case Storage::Counted:
        // The moved-from value keeps its type with a null handle, which its later clear releases
        // as a no-op.
        h = other.h;
        other.h = nullptr;
        break;
    case Storage::Plain:
        copyPlain(other);
        break;
    }
}

Value& Value::operator=(const Value& other)
{
    if (this == &other)
        return *this;
    // Two plain values need no cleanup or allocation and are overwritten directly.
    if (storageOf(type) == Storage::Plain && storageOf(other.type) == Storage::Plain) {
        type = other.type;
        copyPlain(other);
        return *this;
    }
    // Copying before clearing keeps this value intact if the copy throws. It also keeps a source
    // that lives inside this value's cells alive until it has been copied.
    Value copy(other);
    *this = std::move(copy);
    return *this;
}

Value& Value::operator=(Value&& other) noexcept
{
    if (this != &other) {
        // Placement construction into the cleared cell reuses the move constructor's per-storage
        // branches.
        clear();
        new (this) Value(std::move(other));
    }
    return *this;
}

void Value::clear()
{
    switch (storageOf(type)) {
    case Storage::Ansi:
        a.~AnsiText();
        break;
    case Storage::Wide:
        w.~WideText();
        break;
    case Storage::Owned:
    case Storage::Counted:
        release(h);
        break;
    case Storage::Plain:
        break;
    }
    // Clearing leaves an unassigned variant with zeroed bytes, so a second clear takes the plain
    // branch and does nothing.
    type = BaseType::Empty;
    i = 0;
}

void assignInPlace(Value& target, const Value& source)
{
    Aggregate* into = target.aggregate();
    const Aggregate* from = source.aggregate();
    // Plain assignment is used when either side has no cells, both already hold the same cells, or
    // the cell counts differ.
    if (!into || !from || into == from || into->cells.size() != from->cells.size()) {
        target = source;
        return;
    }
    for (size_t k = 0; k < into->cells.size(); ++k) {
        Value& cell = into->cells[k];
        const Value& value = from->cells[k];
        // Only nested records and static arrays of the same kind recurse, so their cells stay in
        // place too; any other cell is assigned whole.
        if (cell.type == value.type && (cell.type == BaseType::Record || cell.type == BaseType::StaticArray))
            assignInPlace(cell, value);
        else
            cell = value;
    }
}

} // namespace pascalscript
