#pragma once

#include "db/KeyIndex.h"

#include <functional>
#include <vector>

namespace db {

// The positions 0 to count - 1 in the order of their keys (keyOf(position, 0) first, then
// keyOf(position, 1) and so on up to width - 1), positions with equal keys in their own order.
// Each key is asked for once.
std::vector<int> orderedPositions(int count, int width, const std::function<KeyValue(int position, int key)>& keyOf);

} // namespace db
