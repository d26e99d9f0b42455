#include "db/RowOrder.h"

#include <algorithm>
#include <numeric>

namespace db {

std::vector<int> orderedPositions(int count, int width, const std::function<KeyValue(int position, int key)>& keyOf)
{
    std::vector<KeyValue> keys;
    keys.reserve(static_cast<std::size_t>(count) * width);
    for (int position = 0; position < count; ++position) {
        for (int key = 0; key < width; ++key)
            keys.push_back(keyOf(position, key));
    }
    std::vector<int> positions(count);
    std::iota(positions.begin(), positions.end(), 0);
    std::stable_sort(positions.begin(), positions.end(), [&keys, width](int left, int right) {
        const KeyValue* leftKeys = &keys[static_cast<std::size_t>(left) * width];
        const KeyValue* rightKeys = &keys[static_cast<std::size_t>(right) * width];
        for (int key = 0; key < width; ++key) {
            if (const int compared = leftKeys[key].compare(rightKeys[key]); compared != 0)
                return compared < 0;
        }
        return false;
    });
    return positions;
}

} // namespace db
