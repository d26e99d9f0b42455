#pragma once

// What a hostile page can send to a script that sorts a list. The generator the list sort
// draws its pivots from starts from a fixed seed with each script, so anyone can draw the
// same pivots ahead and place the largest item of every range where its pivot will fall:
// each partition then splits off a single item and the sort takes quadratic time.

#include "pascalscript/runtime/LibraryRandom.h"

#include <utility>
#include <vector>

// For a list of `count` items sorted first thing in a script: the rank in sorted order that
// the item at each place must have.
inline std::vector<int> quadraticSortRanks(int count)
{
    pascalscript::LibraryRandom random;
    std::vector<int> at(count);
    std::vector<int> rank(count, -1);
    for (int k = 0; k < count; ++k)
        at[k] = k;
    int largest = count - 1;
    // With its pivot the largest, a partition only swaps the pivot to the right end of the
    // range, and the rest of the range is sorted next.
    for (int right = count - 1; right > 1; --right) {
        const int pivot = static_cast<int>(random.below(right));
        rank[at[pivot]] = largest--;
        std::swap(at[pivot], at[right]);
    }
    for (int& r : rank)
        if (r < 0)
            r = largest--;
    return rank;
}
