// The VESSEL RESPONSE COMPUTATION menu (menu code 2 of the main loop): vessel motion statistics,
// specific force, static external forces, and the switches to the other top-level menus.
#pragma once

#include <span>

#include "model/io_units.h"

namespace pelhor {

// units: the unit list (2 the screen). position: 6 reals (x, y, z, roll, pitch, heading) with 6
// degrees of freedom, or 3 (x, y, heading) with 3. duration: short-term duration (s). code (out): the
// next menu code (1 SYSTEM, 3 SINGLE LINE, 4 MOORING SYSTEM, 5 end). status (in/out): -1 when a
// failed motion computation ends a batch run or the input ends in a batch run (code then unchanged).
void VESRES(const UnitList& units, std::span<float> position, float& duration, std::span<float, 3> reference_point,
            int& code, int& status);

}  // namespace pelhor
