// Spectra of the slowly varying environmental forces on the vessel at a heading: the slow-drift
// wave forces (from the vessel response computations, through the WAVFOR hook) plus the wind forces
// from the gust spectrum and the vessel's wind coefficients. A force spectrum S(i, k, l) holds for
// frequency i and force components k, l (vessel axes, 3 or 6) the one-sided cross-spectral density
// per rad/s. And the lowest reference height at which the ISO wind profile is usable.
#pragma once

#include "services/farray.h"

#include <functional>
#include <span>

namespace pelhor {

// The slow-drift wave force spectra of the present sea state at a heading (rad): fills the
// frequencies (rad/s) and S(nf, n, n) completely; status negative on failure. `unit` is the
// message unit the caller hands on.
using SlowDriftSpectra = std::function<void(const float& heading, std::span<float> frequencies,
                                            FArray<float>& S, const int& unit, int& status)>;

// Installs the slow-drift routine, WAVFOR of the response statistics, which lies above this folder
// (an empty function restores the stand-in, which writes " WAVFOR: this computation is not yet
// available" on the unit and returns -1).
void set_WAVFOR(SlowDriftSpectra routine);

// The low-frequency force spectra at heading psi (rad). The frequencies and Sdrift come from
// WAVFOR; Swind(i, k, l) = (2 U Cw(k)) (2 U Cw(l)) Su(f_i), Cw the wind coefficients at the relative
// wind direction and Su the gust spectrum of the environment's letter (zero without wind
// coefficients); Stot = Sdrift + Swind. The three arrays are nf x n x n with nf = frequencies.size().
// status: 0; the negative status of WAVFOR (nothing else formed); -2 for an unknown wind spectrum
// letter (after the message and the pause; Stot not formed).
void FOSPLF(const float& psi, std::span<float> frequencies, FArray<float>& Stot, FArray<float>& Sdrift,
            FArray<float>& Swind, const int& unit, int& status);

// Lowest usable reference height (m) of the ISO wind profile U(z) = U0 (1 + 0.0573
// sqrt(1 + 0.15 U0) ln(z/10)) for the mean speed U (m/s); 0 when the profile sets no limit.
float ISOZMIN(const float& U);

}  // namespace pelhor
