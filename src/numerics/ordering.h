// Index lists that visit real values in ascending order without moving them.
#pragma once

#include <span>

namespace pelhor {

// order(1..n) := the indices of v(1..n) by ascending value, by repeated selection of the smallest value
// not yet taken; equal values keep the order in which they stand. n < 1 leaves order unchanged.
void ORDIDX(int n, std::span<const float> v, std::span<int> order);

// order(1..n) := the indices of v(1..n) by ascending value, by heap sort (order n log n); equal values
// come out in the order the heap gives them. n < 1 leaves order unchanged.
void IDXHSR(int n, std::span<const float> v, std::span<int> order);

}  // namespace pelhor
