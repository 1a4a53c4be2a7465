// Short-term statistics of the low-frequency (slow-drift) motion of the vessel, of a point on it or of
// a point along a direction: the force spectra of wave drift and wind gusts, the stochastically
// linearised model (kept for the run and rebuilt on request), its covariances moved to the point and
// direction, and the standard deviation, significant amplitude, zero-crossing period and extreme,
// with Rayleigh peaks or by the non-Rayleigh method of the low-frequency extremes.
#pragma once

#include <initializer_list>
#include <span>

#include "response/equivalent_linear.h"

namespace pelhor {

// units: the unit table (entry 2 screen, 4 report, 11 message unit of the reports under "LFSTAT").
// nresp: 6 (origin, 6 degrees of freedom), 3 (origin with 3, or the translations of a point with 6),
//   2 (a point with 3), 1 (a direction); 0 or less only builds the model.
// recompute (in/out): not 0 builds the model anew (so does a call before any stable model exists);
//   cleared after a stable linearisation. dialogue: not 0 lets the printout questions be asked.
// duration (s); position (n = 3: X1, X2, heading; 6: X1, X2, X3, roll, pitch, heading);
// point (X1, X2, X3 in vessel axes, m); angles (rad, about X3 and then the new X2).
// Out, set to 0 over their whole length first: standard deviation, significant amplitude, extreme,
// zero-crossing period, and (non-Rayleigh extremes only) bandwidth and peak frequency of the
// response (rad/s); rotations in rad. stable 1 for a stable model, else 0 (outputs left 0). A model
// is unstable when an eigenvalue's real part exceeds the round-off bound (1e-5 of the largest
// eigenvalue's modulus); a mode within it is undamped and named on the screen and report, and every
// response it moves gets infinite standard deviation, significant amplitude and extreme (period,
// bandwidth and peak frequency 0): unbounded without damping. Degrees of freedom without linearised
// damping are named there too. In 6 degrees of freedom a vertical out-of-balance at the position is
// reported first (vertical_balance_report).
// status: 0 (or the positive warning of the linearisation); -1 after a report, or the negative status
// of a routine that reported its own failure.
void LFSTAT(std::span<const int> units, int nresp, int& recompute, int dialogue, float duration,
            std::span<const float> position, std::span<const float> point, std::span<const float> angles,
            std::span<float> stdev, std::span<float> significant, std::span<float> extreme, std::span<float> tz,
            std::span<float> bandwidth, std::span<float> peak, int& stable, int& status);

// The force routine the linearisation evaluates: the total static force FMTOT unless another is
// installed here (an empty function restores FMTOT).
void set_LFSTAT_force(StaticForce force);

// In six degrees of freedom: the total force (LFSTAT_force) at the position at rest, and the lines of
// vertical_balance_report for the position written on each of `units`; `message` takes the forces'
// reports.
// False, with status the force's, when the force fails; true otherwise (nothing done in 3 degrees
// of freedom).
bool write_vertical_balance(std::span<const float> position, std::initializer_list<int> units, int message,
                            int& status);

// The force routine installed above, or FMTOT: the one the low-frequency linearisations of the
// response commands evaluate.
StaticForce LFSTAT_force();

}  // namespace pelhor
