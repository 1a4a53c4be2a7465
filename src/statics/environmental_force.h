// The static environmental force on the vessel at rest: mean wave drift, wind, current and the fixed
// force, each by itself and summed, without mooring and thrusters.
#pragma once

#include <span>

namespace pelhor {

// total, drift, wind, current, fixed: force vectors of n = 3 (surge, sway, yaw moment) or 6 components
// (n is the length of total), vessel axes, N and Nm about the vessel origin; all are zeroed first.
// position: n components, the heading last (rad).
// unit: where the wave-drift force reports its errors.
// status: 0, or -1 when the spectrum fetch, the wave-drift force or the fixed force failed; total is
// then 0 and the parts hold what was computed.
// The drift term needs the vessel's drift coefficients and a defined sea state (a spectrum of more than
// one row); otherwise it is 0.
void FMENV(std::span<float> total, std::span<float> drift, std::span<float> wind, std::span<float> current,
           std::span<float> fixed, std::span<const float> position, int unit, int& status);

}  // namespace pelhor
