// The colour pairs of the built-in colour patterns: pattern k of the plot package's styles 128 and up
// draws bitmap k mod 24 in two of the eight basic colours, the pair numbered k div 24 + 1.
#pragma once

#include <utility>

namespace pelhor {

// Colours (a, b), a < b, of pair q = 1, 2, ... in the order (0,1), (0,2), (1,2), (0,3), (1,3), (2,3), ...,
// (6,7); (0, 1) for q outside 1-28.
std::pair<int, int> basic_colour_pair(int q);

}  // namespace pelhor
