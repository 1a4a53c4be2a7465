// Element mass of the bar-element line model: the submerged share of an element, and its lumped or
// consistent mass matrix (structural mass, added mass of the submerged part, buoys at its ends) in
// global axes. Conventions as in element_stiffness.h: z upwards, matrices by columns, T with the local
// axes as rows.
//
// Wet state ISTATE: 2 wholly submerged, 0 dry, 1 crossing the water level with node 1 the lower node,
// -1 crossing with node 2 the lower node. F1, F2: submerged fractions of the half element at node 1
// and at node 2.
//
// Buoy records of the model (one column per buoy): IBUOYM(2, b) is the axis code of the buoy's added
// mass (2 local element axes, 1 global axes); RBUOYM(1, b) the buoy mass, RBUOYM(6..8, b) its added
// masses in x, y, z. Buoy number 0 means none.
#pragma once

#include <span>

#include "services/farray.h"

namespace pelhor {

// Submerged fractions and wet state of the element X1-X2 against the water level.
void WETFRC(std::span<const double, 3> X1, std::span<const double, 3> X2, double level, float& F1, float& F2,
            int& ISTATE);

// Lumped mass: M receives the six diagonal values (node 1 x, y, z, node 2 x, y, z) in global axes.
// L unstretched length, m mass per length, ca_x, ca_y, ca_z added mass per length in local axes,
// s a scale on the result. Each global direction j of a node takes sum_i T(i, j)^2 m_i of its local
// values m_i (the diagonal of T^T diag(m) T), so transverse added mass keeps its share on an oblique
// element.
void ELMLUM(int b1, int b2, double L, float m, float ca_x, float ca_y, float ca_z, const FArray<int>& IBUOYM,
            const FArray<float>& RBUOYM, float s, int ISTATE, float F1, float F2, std::span<const double, 9> T,
            std::span<double> M);

// Consistent mass, the full 6 x 6 matrix in global axes; arguments as ELMLUM.
void ELMCON(int b1, int b2, double L, float m, float ca_x, float ca_y, float ca_z, const FArray<int>& IBUOYM,
            const FArray<float>& RBUOYM, float s, int ISTATE, float F1, float F2, std::span<const double, 9> T,
            std::span<double, 36> M);

// A (symmetric, its upper triangle given) becomes the full B^T A B, B = blockdiag(T, T).
void MTRIPL(std::span<double, 36> A, std::span<const double, 9> T);

// Y(i) = a X(i), i = 1 ... n k (X and Y may be one array); nothing when n k < 1.
void DSCAL2(std::span<const double> X, std::span<double> Y, int n, int k, double a);

}  // namespace pelhor
