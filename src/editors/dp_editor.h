// AUTOMATIC THRUSTER ASSISTANCE DATA of MODIFY SYSTEM: the controller of dynamic positioning and
// automatic thruster assistance (ATA) — its stiffness and damping matrices, the global reference
// position and heading, the reference point in the vessel, a static force, the control mask and the
// heading priority. Values are asked in kN, kNm, m and degrees and kept in SI units. Leaving the
// editor switches ATA on.
#pragma once

#include <array>

#include "model/io_units.h"
#include "model/system_data.h"

namespace pelhor {

// ata: the controller data and its state (1 on return); mask: surge, sway, yaw (1 controlled);
// heading_priority: 1 yes, 0 no.
void MODDPS(AtaDat& ata, std::array<int, 3>& mask, int& heading_priority, const UnitList& units);

}  // namespace pelhor
