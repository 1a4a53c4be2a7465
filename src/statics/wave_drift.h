// Mean second-order wave-drift force on the vessel in a sea state given as a wave spectrum.
#pragma once

#include <array>
#include <span>

#include "environment/wave_spectrum_store.h"
#include "services/farray.h"

namespace pelhor {

// F (out, n = 3 or 6 components; another length is left zero): mean drift force and moment in vessel axes, N and Nm.
// V: vessel velocity in vessel axes (m/s, rad/s; the yaw rate last); 0 for statics.
// heading (rad); current_speed (m/s) and current_direction (rad, the direction it goes to).
// spectrum: the wave spectrum matrix (frequencies rad/s, directions rad, densities m^2 s/rad).
// beta, omega: the coefficient directions (rad, relative to the vessel, increasing) and frequencies
// (rad/s, increasing); D(frequency, direction, component): drift coefficients per amplitude squared
// (N/m^2, Nm/m^2); B[p](frequency, direction, component): wave-drift damping coefficients per unit
// relative velocity p (surge, sway, yaw), used when damping_state is above 0 and there are two or
// more coefficient directions. interaction (c1, c2, 1/(m/s)) scales the surge and sway drift by the
// relative current when interaction_flag is 1.
// For each spectrum direction the coefficients are interpolated at the wave direction relative to
// the heading and at the spectrum frequencies (end values outside the table), and twice the
// trapezoidal integral of coefficient times density is added.
// status: 0, or -1 after a report on unit (no coefficient direction, or coefficient tables that do
// not match their frequencies and directions); F then holds the directions added so far.
void WAFOR(std::span<float> F, std::span<const float> V, float heading, float current_speed, float current_direction,
           const WaveSpectrumView& spectrum, const FArray<float>& beta, const FArray<float>& omega,
           const FArray<float>& D, const std::array<FArray<float>, 3>& B, int damping_state,
           std::span<const float, 2> interaction, int interaction_flag, int unit, int& status);

}  // namespace pelhor
