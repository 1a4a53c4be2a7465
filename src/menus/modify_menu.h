// The MODIFY SYSTEM menu of the SYSTEM menu: the system data offered for change item by item (the
// editors of lines, characteristics, buoys, wave-drift damping, thrusters, ATA data and statistical
// parameters, the environment dialogue, and the menu's own questions for the ATA switch, the
// reference point, the vessel position and the fixed force). Leaving it checks the edited system,
// validates the ATA configuration, sets the breaking loads and initialises the mooring system.
#pragma once

#include <span>

#include "model/io_units.h"

namespace pelhor {

// units: the unit list (2 the screen, 4 the report). position: x, y, z (m), roll, pitch, heading
// (rad). reference_point: the point (m, vessel axes) of the static positions. duration: short-term
// duration (s), handed to the statistics editor. The analysis mode (3 or 6 degrees of freedom) is
// that of the vessel data.
void MODSYS(const UnitList& units, std::span<float, 6> position, std::span<float, 3> reference_point,
            float& duration);

}  // namespace pelhor
