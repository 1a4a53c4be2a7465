// The force of the thrusters that the dynamic positioning (DP) or automatic thruster assistance
// (ATA) system controls: the controller law (DPCFOR), the allocation of its force to the controlled
// thrusters (THRALL) and the two together as the static force sum calls them (DPFOTH).
// Single precision; N, Nm, m, rad, s; thruster positions and directions in vessel axes.
#pragma once

#include <array>
#include <span>

#include "model/system_data.h"

namespace pelhor {

// Controller force F (surge, sway, yaw moment; vessel axes) for the vessel at position (x, y,
// heading) with velocity (x', y', heading rate), both global: K times the position error of the
// reference point (heading error reduced to -pi..pi) minus D times the velocity in vessel axes, plus
// the static force. K and D are 3 x 3 by columns (K(i, j): component i from error component j).
void DPCFOR(std::span<const float, 3> position, std::span<const float, 3> velocity, const FArray<float>& K,
            const FArray<float>& D, std::span<const float, 3> reference_position,
            std::span<const float, 2> reference_point, std::span<const float, 3> static_force,
            std::span<float, 3> F);

// Allocates F (in: required surge, sway, yaw; out: what the controlled thrusters deliver) to the
// thrusters of `thrusters` with control flag 2, writing their force and (azimuth) direction. The
// set-up (weights 1 for the controlled thrusters, 0 for the others; the distribution matrix) is kept
// in thrusters.dp_setup and built again whenever the thruster layout or the mask differs from the one
// it was built from. A thruster asked for more than its capacity is clipped to it, or, with heading
// priority on and yaw controlled, the surge and sway shares are reduced before the yaw share.
// With the result switch IRESU at 4 or more, thrusters at capacity are named on unit.
// status: 0, or -1 after a report (too few controlled thrust components, or a failed set-up).
void THRALL(std::span<float, 3> F, std::span<const int, 3> mask, int heading_priority, ThrusterDat& thrusters,
            int unit, int& status);

// The DP/ATA force (fx, fy, mz; vessel axes) at position and velocity (x, y, heading; global):
// the controller force of `ata`; with ATA state 2 allocated to the controlled thrusters of
// `thrusters` (THRALL) and the delivered force returned; with state 1 the controller force times the
// control mask; with any other state the outputs are left as they are. status: 0, or -1 when the
// allocation fails (outputs then unchanged).
void DPFOTH(std::span<const float, 3> position, std::span<const float, 3> velocity, const AtaDat& ata, int ata_state,
            ThrusterDat& thrusters, float& fx, float& fy, float& mz, int unit, int& status);

}  // namespace pelhor
