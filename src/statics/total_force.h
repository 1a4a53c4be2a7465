// Total static force and moment on the vessel at a position and velocity: thrusters, mean wave drift,
// current, wind, hydrostatic restoring (6 degrees of freedom only), mooring lines and the fixed force.
#pragma once

#include <span>

namespace pelhor {

// total (out): force vector of n = 3 (surge, sway, yaw moment) or 6 components in vessel axes, N and
// Nm about the vessel origin; its length sets the length of every term.
// position: (X1, X2, heading) or (X1, X2, X3, roll, pitch, yaw), m and rad; the heading is element 6
// in the 6-degree-of-freedom mode (DOF6), else element 3. velocity: its time derivative, global axes.
// status (in/out): the thruster step sets 0; negative on failure, after the failing term's own
// report (the wave spectrum fetch, a failed line look-up or the fixed force leave the program error
// flag set: -1 without a report of its own). total is not written on failure.
// tensions (optional): the fairlead tension of every line in use, by line number (see FMMOOR).
void FMTOT(std::span<float> total, std::span<const float> position, std::span<const float> velocity, int unit,
           int& status, std::span<float> tensions = {});

}  // namespace pelhor
