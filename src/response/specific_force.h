// SPECIFIC FORCE: short-term statistics of the force per unit mass that an accelerometer fixed in the
// vessel measures at a point (acceleration minus gravity, N/kg), along the vessel axes, from the
// wave-frequency motion, the low-frequency motion (6 degrees of freedom) or both.
#pragma once

#include <array>
#include <complex>
#include <span>

#include "services/farray.h"

namespace pelhor {

// units: the unit table (entry 2 the screen unit, 4 the report file unit). position: 3 (X1, X2,
// heading) or 6 (X1, X2, X3, roll, pitch, heading) values; only 6 allow the low-frequency options.
// duration: the short-term duration (s). status: 0, or -1 (or a callee's negative status) on failure.
// The point answered is kept for the next call.
void SPEC_FORCE(std::span<const int> units, std::span<const float> position, float duration, int& status);

// The specific-force transfer functions (surge, sway, heave along the vessel axes, N/kg per metre of
// wave amplitude) at the point (X1, X2, X3) from the six motion transfer functions h at circular
// frequency w, with gravity 9.81 m/s^2 entering through roll and pitch.
std::array<std::complex<float>, 3> specific_force_transfer(std::span<const std::complex<float>, 6> h, float w,
                                                           std::span<const float, 3> point);

// Statistics of the low-frequency specific force from the position and velocity covariances cx, cv
// (6 x 6, vessel axes, SI): surge from pitch and sway from roll, g times the angle. Outputs for
// components 1 and 2: standard deviation, significant amplitude, extreme in the duration (kind and
// quantile of STATPAR) and zero-crossing period.
void lf_specific_force(const FArray<float>& cx, const FArray<float>& cv, float duration, std::span<float, 2> stdev,
                       std::span<float, 2> significant, std::span<float, 2> extreme, std::span<float, 2> tz);

// The specific-force point of the run (m, vessel axes), 0 at program start.
struct SpecificForcePoint {
    std::array<float, 3> point{};
    void reset() { point = {}; }
};
extern SpecificForcePoint SPEC_FORCE_POINT;

}  // namespace pelhor
