// Results of the line model's frequency-domain solution: the short dot product that recovers an
// element's tension from its displacements, and the spectral moments of a tabulated spectrum.
#pragma once

#include <span>

namespace pelhor {

// Sum of the products of the first 3, 6, 9 or 12 coefficients and values (n <= 3, <= 6, <= 9, else 12).
double TENDOT(std::span<const double> coefficients, std::span<const double> values, int n);

// Spectral moments m0, m1, m2 and m4 of the spectrum S at the frequencies w (n points) by the
// trapezoidal rule, in double precision; all 0 with at most one point.
void TRMOM(std::span<const double> S, std::span<const double> w, int n, double& m0, double& m1, double& m2,
           double& m4);

}  // namespace pelhor
