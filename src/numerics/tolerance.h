// Equality within a tolerance for single-precision values, and an index sort that leaves the
// values in place. The vessel-data readers use them to recognise directions and to order
// direction lists; the wave spectrum computation uses the tolerance test to merge directions.
#pragma once

#include <optional>
#include <span>

namespace pelhor {

// True when |a - b|, rounded to single precision, is strictly below the shared tolerance
// (1.0E-5 at start, or what FEQSET set last). A comparison with a NaN is false.
bool FEQTOL(const float& a, const float& b);

// Sets the shared tolerance to |t|; it holds for every later caller.
void FEQSET(const float& t);

// Fills index(1..N) with the permutation that orders values (N = values.size()):
// values[index[0]-1], values[index[1]-1], ... ascending when order is absent or >= 1, descending
// when order <= 0. The indices are one-based; values are not changed. The sort is not stable.
// Only the first index.size() values take part when the index list is shorter than the values.
void SRTIDX(std::span<const float> values, std::span<int> index, std::optional<int> order = std::nullopt);

}  // namespace pelhor
