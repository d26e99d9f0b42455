/*
 * KeyValue turns a cell value into a comparable key, and KeyIndex keeps, for each non-null key of
 * one column, the first row holding it and how many rows hold it. The entries are split into three
 * hashes, one per key kind. The caller changes the rows vector first, then reports the change
 * through inserted, removed or changed, so that every first position stays in step with the rows.
 */
#include "db/KeyIndex.h"

#include "db/CompactRow.h"
#include "db/ValueConversion.h"

#include <algorithm>
#include <cmath>

namespace db {

namespace {

// A finite whole double below 9e18 in magnitude becomes an Integer, so 3.0 matches an int 3; 2.5,
// infinities and NaN stay Number. The bound keeps the cast inside qint64's range.
KeyValue fromNumber(double number)
{
    KeyValue key;
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 9.0e18) {
        key.kind = KeyValue::Kind::Integer;
        key.integer = static_cast<qint64>(number);
    } else {
        key.kind = KeyValue::Kind::Number;
        key.number = number;
    }
    return key;
}

} // namespace

KeyValue KeyValue::of(const QVariant& value)
{
    KeyValue key;
    // An invalid QVariant gives a Null key.
    if (!value.isValid())
        return key;
    // Read the common types in place: conversions through QVariant are slow for a key
    // looked up for every row shown.
    const int type = value.typeId();
    switch (type) {
    case QMetaType::Int:
        key.kind = Kind::Integer;
        key.integer = *static_cast<const int*>(value.constData());
        return key;
    case QMetaType::LongLong:
        key.kind = Kind::Integer;
        key.integer = *static_cast<const qlonglong*>(value.constData());
        return key;
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    // These smaller integer types and bool are widened through toLongLong; true becomes 1.
    case QMetaType::Bool:
        key.kind = Kind::Integer;
        key.integer = value.toLongLong();
        return key;
    case QMetaType::Double:
    case QMetaType::Float:
        return fromNumber(value.toDouble());
    case QMetaType::QString:
        key.kind = Kind::Text;
        key.text = static_cast<const QString*>(value.constData())->toCaseFolded();
        return key;
    default:
        break;
    }
    // Only types outside the switch reach this test, so nulls of those types become Null keys.
    if (value.isNull())
        return key;
    if (type == qMetaTypeId<sysutils::DateTime>())
        return fromNumber(value.value<sysutils::DateTime>().days());
    key.kind = Kind::Text;
    key.text = value.toString().toCaseFolded();
    return key;
}

bool KeyValue::operator==(const KeyValue& other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Kind::Null:
        return true;
    case Kind::Integer:
        return integer == other.integer;
    case Kind::Number:
        return number == other.number;
    case Kind::Text:
        return text == other.text;
    }
    return false;
}

int KeyValue::compare(const KeyValue& other) const
{
    // Nulls rank 0, Integer and Number rank 1 together, Texts rank 2, so a number always sorts
    // before any text.
    const auto rank = [](Kind kind) { return kind == Kind::Null ? 0 : (kind == Kind::Text ? 2 : 1); };
    if (rank(kind) != rank(other.kind))
        return rank(kind) < rank(other.kind) ? -1 : 1;
    switch (kind) {
    case Kind::Null:
        return 0;
    case Kind::Text:
        return text.compare(other.text);
    case Kind::Integer:
        if (other.kind == Kind::Integer)
            return integer < other.integer ? -1 : (integer > other.integer ? 1 : 0);
        break;
    case Kind::Number:
        break;
    }
    // Mixed Integer and Number keys are compared as doubles; for example, Integer 2 against Number
    // 2.5 gives -1.
    const double left = kind == Kind::Integer ? static_cast<double>(integer) : number;
    const double right = other.kind == Kind::Integer ? static_cast<double>(other.integer) : other.number;
    return left < right ? -1 : (left > right ? 1 : 0);
}

KeyIndex::KeyIndex(const std::vector<CompactRow>& rows, int cell)
    : cell_(cell)
{
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        add(i, rows[i].key(cell));
}

template <typename Visit> void KeyIndex::visit(const KeyValue& key, Visit visit)
{
    // Null keys are never indexed, which is why find answers -1 for them.
    switch (key.kind) {
    case KeyValue::Kind::Null:
        break;
    case KeyValue::Kind::Integer:
        visit(integers_, key.integer);
        break;
    case KeyValue::Kind::Number:
        visit(numbers_, key.number);
        break;
    case KeyValue::Kind::Text:
        visit(texts_, key.text);
        break;
    }
}

void KeyIndex::add(int position, const KeyValue& key)
{
    visit(key, [position](auto& holders, const auto& value) {
        // operator[] makes a new entry with count 0, whose first then becomes this position; an
        // existing entry keeps the lower of the two positions.
        Holders& entry = holders[value];
        entry.first = entry.count == 0 ? position : std::min(entry.first, position);
        ++entry.count;
    });
}

void KeyIndex::drop(const std::vector<CompactRow>& rows, int position, const KeyValue& key)
{
    visit(key, [&](auto& holders, const auto& value) {
        const auto found = holders.find(value);
        if (found == holders.end())
            return;
        // When the last holder goes, the entry is erased so find no longer reports the key.
        if (--found->count == 0) {
            holders.erase(found);
            return;
        }
        // Only when the dropped row was the first holder must a new first be sought.
        if (found->first != position)
            return;
        // The first holder went: the next one comes after it (only for keys held twice).
        int next = position;
        // No row before the old first holds the key, so the scan starts at the position; in
        // changed, the row there already holds the new key and is passed over.
        while (next < static_cast<int>(rows.size()) && !(rows[next].key(cell_) == key))
            ++next;
        found->first = next;
    });
}

void KeyIndex::shift(int position, int step)
{
    // For example, shift(3, 1) moves firsts 3 and 5 to 4 and 6 and leaves 2 alone.
    const auto move = [position, step](auto& holders) {
        for (Holders& entry : holders) {
            if (entry.first >= position)
                entry.first += step;
        }
    };
    move(integers_);
    move(numbers_);
    move(texts_);
}

void KeyIndex::inserted(const std::vector<CompactRow>& rows, int position, const KeyValue& key)
{
    // Rows are mostly added at the end, which moves no other row.
    if (position + 1 < static_cast<int>(rows.size()))
        shift(position, 1);
    add(position, key);
}

void KeyIndex::removed(const std::vector<CompactRow>& rows, int position, const KeyValue& key)
{
    // The first holder is sought among the rows as they are now, so the others move first;
    // the removed row's own entry is not moved, as it is at the position.
    if (position < static_cast<int>(rows.size()))
        shift(position + 1, -1);
    drop(rows, position, key);
}

void KeyIndex::changed(const std::vector<CompactRow>& rows, int position, const KeyValue& before, const KeyValue& after)
{
    // Equal keys leave the index as it is, and no scan is made.
    if (before == after)
        return;
    drop(rows, position, before);
    add(position, after);
}

int KeyIndex::find(const KeyValue& key) const
{
    switch (key.kind) {
    case KeyValue::Kind::Null:
        return -1;
    case KeyValue::Kind::Integer:
        // A key with no entry takes the default pair, whose first is -1.
        return integers_.value(key.integer, {-1, 0}).first;
    case KeyValue::Kind::Number:
        return numbers_.value(key.number, {-1, 0}).first;
    case KeyValue::Kind::Text:
        return texts_.value(key.text, {-1, 0}).first;
    }
    return -1;
}

} // namespace db
