// The MOORING SYSTEM COMPUTATIONS menu (menu code 4 of the main loop): restoring force, static
// mooring force, static external forces, moving the vessel, static equilibrium, maximum and minimum
// line tensions, optimum line tensions, optimum forces in the positioning system and transient
// motion at the present vessel position, and the switches to the other top-level menus.
#pragma once

#include <span>

#include "model/io_units.h"

namespace pelhor {

// position: x, y, z (m), roll, pitch, heading (rad). dof6: 0 for 3 degrees of freedom (the
// computations then get x, y, heading and the force components 1, 2, 6). code (out): the next menu
// code, left unchanged when the menu is left on a failure. duration: short-term duration (s).
// status (in/out): -1 when a failure ends a batch run or the input ends; the status of a failed force
// computation of OPTIMUM LINE TENSIONS.
void MOORCO(std::span<float, 6> position, int dof6, int& code, float& duration, std::span<float, 3> reference_point,
            const UnitList& units, int& status);

}  // namespace pelhor
