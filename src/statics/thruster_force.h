// Force and moment of the thrusters on the vessel: the thrust the user set, plus the force of the
// automatic thruster assistance (ATA) when it is on (DPFOTH, thruster_allocation.h).
#pragma once

#include <span>

namespace pelhor {

// Sums over the selected thrusters k = 1..n (selection 2: control flag 2; 3: all; any other value:
// control flag 1) of the surge force Fx = sum F cos d, the sway force Fy = sum F sin d and the yaw
// moment Mz = sum F (x sin d - y cos d). Thrust F (N), direction d (rad, in vessel axes from x towards
// y), position x, y (m, vessel axes). The arrays are indexed by thruster number (entry k - 1); n is
// held to their length. Fx, Fy and Mz are 0 when n is 0 or less.
void SUMTHR(int n, std::span<const float> force, std::span<const float> direction, std::span<const float> x,
            std::span<const float> y, std::span<const int> control, int selection, float& fx, float& fy,
            float& mz);

// Thruster force and moment in vessel axes (N, Nm about the vessel origin) at a position and velocity
// of 3 (X1, X2, heading) or 6 components, global axes. force is written over its own length (at most
// that of the position). With 6 components the thrusts at height z add the roll moment -F sin d z
// and the pitch moment F cos d z. status: 0, or -1 after a report on unit (a position of another
// length, or a failed ATA force).
void FMTHRU(std::span<const float> position, std::span<const float> velocity, std::span<float> force, int unit,
            int& status);

}  // namespace pelhor
