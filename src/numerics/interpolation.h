// Table look-up and linear interpolation shared by the line, cable, environment and response computations.
#pragma once

#include <span>

namespace pelhor {

// Straight-line interpolation through (x1, y1) and (x2, y2) at x, in single precision:
// ((x - x1) y2 + (x2 - x) y1) / (x2 - x1). Coinciding abscissae (x1 = x2) give y1.
float LINIP2(const float& x1, const float& y1, const float& x2, const float& y2, const float& x);

// Sets the n*m double values of a to 0; nothing when n*m <= 0 (never beyond a.size()).
void DZERO2(std::span<double> a, int n, int m);

}  // namespace pelhor
