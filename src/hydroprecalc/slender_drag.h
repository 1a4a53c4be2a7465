// Linearised Morison drag on the slender members of the vessel for one wave heading and every
// frequency: the quadratic drag of each segment becomes linear with a coefficient from the standard
// deviation of the relative normal velocity in the sea state. Each element gives an excitation per
// frequency (drag of the undisturbed wave flow) and a damping matrix (drag against the member's own
// motion), both about the motion reference point (0, 0, z_ref).
//
// Shared arguments: beta heading (rad); omega(1..nf) rad/s; k(1..nf) wave numbers 1/m; pi; rho water
// density kg/m³; d the heading's index in the motion table X(frequency, heading, motion 1..6), complex
// per unit wave amplitude, time factor e^(−iωt); the sea state S(omega_s), m²s/rad.
// Outputs: Fe (nf x 6) complex, Be (6 x 6 x nf), force and moment per unit velocity; both cleared first.
#pragma once

#include <complex>
#include <span>

#include "hydroprecalc/element_file.h"
#include "services/farray.h"

namespace pelhor {

// A horizontal pontoon from (x1, y1, z1) to (x2, y2, z2): drag factor q2·q3 for flow across it in the
// horizontal plane and q1·q4 for vertical flow. A pontoon whose axis is not below the still-water
// level, or of zero length, contributes nothing.
void SLPOND(float x1, float y1, float z1, float x2, float y2, float z2, float zref, float q1, float q2,
            float q3, float q4, float beta, std::span<const float> omega, float pi, float rho, int d,
            std::span<const float> k, int nseg, const FArray<std::complex<float>>& X,
            std::span<const float> S, std::span<const float> omega_s, FArray<std::complex<float>>& Fe,
            FArray<float>& Be);

// A vertical or inclined column between two points, drag factor c1·c2. Only its submerged part counts:
// a column with no end below the still-water level contributes nothing; one piercing it is cut there.
void SLCYLD(float x1, float y1, float z1, float x2, float y2, float z2, float zref, float c1, float c2,
            float beta, std::span<const float> omega, float pi, float rho, int d, std::span<const float> k,
            int nseg, const FArray<std::complex<float>>& X, std::span<const float> S,
            std::span<const float> omega_s, FArray<std::complex<float>>& Fe, FArray<float>& Be);

// The sum over every member of the model for heading d (zref: height of the motion reference point): viscous excitation Fv (nf x 6) and damping
// Bv (6 x 6 x nf), both written.
void SLVISF(int d, const SlenderModel& model, float zref, std::span<const float> omega, std::span<const float> k,
            float beta, float pi, float rho, const FArray<std::complex<float>>& X,
            FArray<std::complex<float>>& Fv, FArray<float>& Bv, std::span<const float> S,
            std::span<const float> omega_s);

}  // namespace pelhor
