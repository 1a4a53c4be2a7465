// Gauss-Hermite integration grids for expectations over independent standard normal variables.
#pragma once

#include <vector>

#include "services/farray.h"

namespace pelhor {

// The tensor-product Gauss-Hermite rule of n = 2..10 points per dimension in d dimensions, scaled to
// the standard normal distribution (points sqrt(2) x_k, weights h_k / sqrt(pi), summing to 1).
// points becomes d x n^d (column m the coordinates of grid point m, the first coordinate varying
// fastest), weights n^d (the product of the one-dimensional weights). status 0, or -1 after a
// report on `unit` (n outside 2..10, d < 1, or a grid too large to hold); the outputs are then
// untouched.
void GAUSHERM(int d, int n, FArray<float>& points, std::vector<float>& weights, int unit, int& status);

}  // namespace pelhor
