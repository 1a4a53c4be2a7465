// Spectra of the slowly varying second-order wave forces on the vessel (slow drift), from the present
// directional wave spectrum and the vessel's mean wave-drift coefficients: the difference-frequency
// force of a pair of wave frequencies is taken as the mean drift coefficient at the pair's mean
// frequency (Newman's approximation), and every wave direction is a long-crested sea of its own.
#pragma once

#include <span>

#include "services/farray.h"

namespace pelhor {

// S_F(k, a, b) (nLF x n x n, n = 3 surge, sway, yaw or 6 from the second extent; nLF = the length of
// mu) the one-sided cross-spectral densities per rad/s of the slow-drift forces and moments (N, Nm;
// vessel axes at the heading psi, rad) at the difference frequencies mu_k = (k - 1) dw, dw the step of
// the wave spectrum, which must be constant:
//   S_F(mu) = sum_j 8 integral sqrt(S_j(w) S_j(w + mu) S(w) S(w + mu)) T(w + mu / 2) T^T(w + mu / 2) dw,
// S_j the density of direction bin j, S the sea's density summed over the bins and T the drift
// coefficient vector at the relative direction of bin j (trapezoidal rule over the pairs; a lag needs
// three pairs; a bin below 1e-6 of the sea's variance is left out). For one sea spread over the bins
// (S_j = w_j S) the term is w_j S(w) S(w + mu); seas in separate bands each give their own slow drift. The coefficients are corrected for the current on the
// vessel by the wave-drift damping coefficients (when their state is positive) or by the surge and
// sway interaction rates (when that flag is 1).
// status 0; -1 after a report on unit: no drift coefficients, coefficient tables that do not fit,
// unequal frequency steps, an array that does not fit nLF or 2 nLF above the number of wave
// frequencies (warning); S_F is then 0.
void WAVFOR(const float& psi, std::span<float> mu, FArray<float>& S_F, const int& unit, int& status);

}  // namespace pelhor
