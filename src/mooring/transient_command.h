// TRANSIENT MOTION of the MOORING SYSTEM menu: the vessel's motion in time from its present position
// under the present mooring system, positioning system and environment (typically after a line has
// been set broken), the largest line tension and smallest safety factor that occur, the TRANSIENT
// sub-menu, and the choice of keeping the last position of the transient.
#pragma once

#include <array>
#include <span>
#include <string>

#include "model/io_units.h"

namespace pelhor {

// What the command keeps from one run to the next: the fixed point (global X1, X2, X3, m) against
// which distances are measured and the critical direction (rad from north towards east).
struct TransientSettings {
    std::array<float, 3> fixed_point{};
    float critical_direction = 0.0f;
    void reset() { *this = TransientSettings{}; }
};
extern TransientSettings TRANSIENT_DAT;

// The command. position: the vessel position (X1, X2, X3, roll, pitch, yaw), overwritten by the last
// position of the transient when the user keeps it. Failures are reported and the command returns.
void TRAADM(const UnitList& units, std::span<float, 6> position);

// DATA MODIFICATION of the TRANSIENT sub-menu: the fixed point and the critical direction (asked in
// degrees, kept in rad), changed in place.
void TRAMOD(float pi, std::string& items, std::string& heading, std::array<float, 3>& fixed_point,
            float& critical_direction);

}  // namespace pelhor
