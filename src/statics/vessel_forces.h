// Current, wind and fixed forces on the vessel, each a force vector in vessel axes of n = 3 components
// (surge, sway, yaw moment) or 6 (surge, sway, heave, roll, pitch, yaw moments); N and Nm about the
// vessel origin. The vessel coefficients come from VESSEL_DAT, the fixed force from FIXEDFORCE_DAT.
#pragma once

#include <span>

namespace pelhor {

// Current force from the quadratic and linear current coefficients at the direction the relative flow
// goes to (0 towards the bow, pi/2 towards starboard), less the linear and quadratic damping of the
// vessel's own velocity. u: current velocity in vessel axes (m/s); V: vessel velocity in vessel axes
// (m/s, rad/s). Without current coefficients the force is 0 (no damping either).
void CURFOR(std::span<float> F, std::span<const float, 2> u, std::span<const float> V);

// Wind force: the wind coefficients at the relative wind direction alpha (rad, reduced to [0, 2 pi))
// times the square of the wind speed (m/s). Without wind coefficients the force is 0.
void WINFOR(std::span<float> F, float wind_speed, float alpha);

// The fixed force, held in global axes, turned into vessel axes at the position X (X1, X2, heading, or
// X1, X2, X3, roll, pitch, yaw), with the moment of the force about the vessel origin from its point
// of attack plus the fixed moment. The program error flag is clear after a successful look-up.
void FIXFOR(std::span<float> F, std::span<const float> X);

}  // namespace pelhor
