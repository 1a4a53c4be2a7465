// Linear interpolation in coefficient tables over an increasing abscissa (a relative direction or
// a frequency). A table is X(1..n) and T(1..n, 1..m) stored by columns with leading dimension ld
// (n when ld is 0): the first index runs over the abscissa, the second over the components. The
// number of components handled is the length of the result vectors. Outside the table the end row
// is used, without extrapolation.
#pragma once

#include <span>

namespace pelhor {

// R receives the row interpolated at x and D its slope with respect to x (0 outside the table).
void INTVEC(std::span<float> R, std::span<float> D, const float& x, std::span<const float> X,
            std::span<const float> T, const int& n, int ld = 0);

// As INTVEC, searching forward from index i, which returns the lower end of the interval used.
// A value exactly at X(1) is interpolated on the first interval; a value below X(i) extrapolates
// on the interval starting at i. Reset i to 1 before walking through increasing x.
void FNDINT(std::span<float> R, std::span<float> D, const float& x, std::span<const float> X,
            std::span<const float> T, const int& n, int& i, int ld = 0);

// An index k and a weight w such that the value of any table over X at x is
// w T(k) + (1 - w) T(k + 1); n is X.size(). With one point: k = 1, w = 1 when x <= X(1), else
// k = 0, w = 0 (no usable interval).
void INTWGT(int& k, float& w, const float& x, std::span<const float> X);

}  // namespace pelhor
