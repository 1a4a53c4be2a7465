// The viscous correction of the motion transfer functions: per wave heading, the potential-flow motions
// first, then passes with the linearised drag of the slender members recomputed from the latest
// motions, until the standard deviations of the six motions in the sea state settle.
#pragma once

#include <array>
#include <complex>
#include <span>

#include "hydroprecalc/element_file.h"
#include "services/farray.h"

namespace pelhor {

// omega(1..nf) rad/s, k(1..nf) wave numbers, headings(1..nd) rad; zref and the members from the element
// file; rho water density. F: excitation (frequency, heading, motion 1..6), complex per unit wave
// amplitude, time factor e^(−iωt). M, B, C: mass with added mass, potential damping and restoring,
// 6 x 6 x nf. The sea state S(omega_s). Results, sized here: the potential motions and the corrected
// motions (frequency, heading, motion). A heading that has not settled after 50 passes is reported on
// `unit`; the trace of the passes (pass, motion, standard deviation) goes to "rao.tst".
void VISITR(std::span<const float> omega, std::span<const float> k, std::span<const float> headings,
            float zref, float rho, const FArray<std::complex<float>>& F, const FArray<float>& M,
            const FArray<float>& B, const FArray<float>& C, const SlenderModel& model,
            std::span<const float> omega_s, std::span<const float> S, FArray<std::complex<float>>& potential,
            FArray<std::complex<float>>& motion, int unit);

// The largest relative change of the six standard deviations from one pass to the next; motions with
// no response (below 1e-9, or below a millionth of the largest standard deviation, where single
// precision leaves only rounding noise) are left out.
float viscous_change(const std::array<float, 6>& sigma_old, const std::array<float, 6>& sigma_new);

}  // namespace pelhor
