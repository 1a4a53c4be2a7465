// Weighted distribution of a required surge force, sway force and yaw moment (vessel axes) over the
// force columns of a positioning system: thrusters (two column slots each) and mooring lines (one
// column each). The weighted minimum-norm solution
//     f = f0 + H At (A H At)^-1 (F - A f0)
// gives each column a share that grows with its spare capacity and weight factor; a control mask
// removes degrees of freedom from the equations. The matrix part G = H At (A H At)^-1 is built once
// in a set-up kept by the caller, so a repeated solution costs one product of G with a 3-vector.
// Single precision, N, Nm, m, rad in vessel axes.
#pragma once

#include <span>

#include "model/system_data.h"

namespace pelhor {

// Column-major matrix helpers with explicit leading dimensions.
// C (m x n) = A (m x k) B (k x n).
void MATMUL(int m, int k, int n, std::span<const float> a, int lda, std::span<const float> b, int ldb,
            std::span<float> c, int ldc);
// M (3 x 3, both halves) = A diag(h) At for A of 3 rows and ncol columns (leading dimension 3).
void weighted_gram(int ncol, std::span<const float> a, std::span<const float> h, std::span<float, 9> m);
// Inverse of a 3 x 3 matrix by cofactors, the determinant expanded along the first row.
// Returns 0, or -1 (inverse not written) when |det| <= tolerance.
int invert3(std::span<const float, 9> m, std::span<float, 9> inverse, float tolerance);
// At (n x m, leading dimension ldt) = transpose of A (m x n, leading dimension lda).
void transpose(int m, int n, std::span<const float> a, int lda, std::span<float> at, int ldt);
// G(i, j) = h(i) P(i, j) for i = 1..m, j = 1..n.
void scale_rows(int m, int n, std::span<const float> h, std::span<const float> p, int ldp, std::span<float> g,
                int ldg);

// Distributes F (surge, sway, yaw) over nt thrusters and nl lines.
// Lines (arrays of nl): direction of the pull theta, fairlead xf, yf, weight factor wl, present
// tension T, capacity cl, start flag (1: the present tension is the starting value, 0: zero).
// Thrusters (arrays of nt): capacity ct, type (1 azimuth, otherwise fixed), position xt, yt, weight
// factor wt (> 0: the thruster's result is written).
// mask: non-zero for each controlled degree of freedom (surge, sway, yaw).
// Results: Tout, the new tension of each line; force and dir of each thruster with a weight factor
// above 0 (magnitude and direction for an azimuth thruster, the signed force for a fixed one, whose
// direction is read).
// setup: built when its ready flag is not 1 (and then set to 1); otherwise only solved with.
// status: 0, or -1 after a report through PELERR on unit (the columns do not span the controlled
// degrees of freedom, or every weight is 0); nothing is written then.
void OPTFOR(float pi, int unit, int nl, std::span<const float> theta, std::span<const float> xf,
            std::span<const float> yf, std::span<const float> wl, std::span<const float> T,
            std::span<const float> cl, std::span<const int> flag, std::span<const float> ct, int nt,
            std::span<const int> type, std::span<const float> xt, std::span<const float> yt,
            std::span<const float> wt, std::span<const float, 3> F, std::span<const int, 3> mask,
            std::span<float> Tout, std::span<float> force, std::span<float> dir, AllocationSetup& setup,
            int& status);

}  // namespace pelhor
