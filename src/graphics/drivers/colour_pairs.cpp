/*
 * Walks the pairs in numbering order, counting q down to zero, so 5 yields (1, 3).
 */
#include "graphics/drivers/colour_pairs.h"

namespace pelhor {

std::pair<int, int> basic_colour_pair(int q) {
    for (int hi = 1; hi <= 7; ++hi)
        for (int lo = 0; lo < hi; ++lo)
            if (--q == 0) return {lo, hi};
    return {0, 1};
}

}  // namespace pelhor
