/*
 * Sorts row positions by several keys per row, read through a callback into one flat array, with
 * width keys for each row. When every key is null or a whole number, the keys are copied into a
 * cheaper form before sorting. Rows that tie keep their original order.
 */
#include "db/RowOrder.h"

#include <algorithm>
#include <compare>
#include <numeric>

namespace db {

namespace {

// Whole numbers and nulls (dates, counters, codes), the usual keys: compared without the
// general key's cost.
struct WholeKey {
    // false sorts before true, so nulls come first, as in KeyValue's order; the defaulted <=>
    // compares present first, then value.
    bool present = false;
    qint64 value = 0;

    auto operator<=>(const WholeKey&) const = default;
};

int compareKeys(const WholeKey& left, const WholeKey& right)
{
    const auto order = left <=> right;
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int compareKeys(const KeyValue& left, const KeyValue& right)
{
    return left.compare(right);
}

template <typename Key> std::vector<int> sortedPositions(const std::vector<Key>& keys, int count, int width)
{
    std::vector<int> positions(count);
    std::iota(positions.begin(), positions.end(), 0);
    const auto before = [&keys, width](int left, int right) {
        // The keys of row r start at r times width; with width 2, row 3's keys are at indices 6
        // and 7.
        const Key* leftKeys = &keys[static_cast<std::size_t>(left) * width];
        const Key* rightKeys = &keys[static_cast<std::size_t>(right) * width];
        for (int key = 0; key < width; ++key) {
            if (const int compared = compareKeys(leftKeys[key], rightKeys[key]); compared != 0)
                return compared < 0;
        }
        // Falling back to the position makes the order total, so equal rows keep their input order
        // even though std::sort is not stable.
        return left < right;
    };
    // Rows often come in order already (guests are stored as they arrive).
    if (!std::is_sorted(positions.begin(), positions.end(), before))
        std::sort(positions.begin(), positions.end(), before);
    return positions;
}

} // namespace

std::vector<int> orderedPositions(int count, int width, const std::function<KeyValue(int position, int key)>& keyOf)
{
    std::vector<KeyValue> keys;
    keys.reserve(static_cast<std::size_t>(count) * width);
    bool whole = true;
    for (int position = 0; position < count; ++position) {
        for (int key = 0; key < width; ++key) {
            keys.push_back(keyOf(position, key));
            whole = whole && (keys.back().kind == KeyValue::Kind::Null || keys.back().kind == KeyValue::Kind::Integer);
        }
    }
    if (!whole)
        return sortedPositions(keys, count, width);
    std::vector<WholeKey> wholeKeys;
    wholeKeys.reserve(keys.size());
    for (const KeyValue& key : keys)
        wholeKeys.push_back({key.kind == KeyValue::Kind::Integer, key.integer});
    return sortedPositions(wholeKeys, count, width);
}

} // namespace db
