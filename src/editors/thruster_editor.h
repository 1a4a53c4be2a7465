// THRUSTERS of MODIFY SYSTEM: the number of thrusters (new ones asked in full, removed ones chosen by
// number and the rest renumbered in order) and, per thruster, its force, capacity, type and thrust
// direction, position in the vessel and whether the ATA system controls it. Forces are asked in kN,
// directions in degrees, positions in m; the tables hold N, rad and m.
#pragma once

#include "model/io_units.h"
#include "model/system_data.h"

namespace pelhor {

// thrusters: the tables (count 0..12, values beyond the count kept for a later raise); iata: the ATA
// state (-1 not defined, 0 off, 1 on; becomes 2 when a controlled thruster is given while it is 1).
// A question is asked again while the input gives no answer; in a batch run the end of the input ends
// the editor instead.
void MODTHR(ThrusterDat& thrusters, int& iata, const UnitList& units);

}  // namespace pelhor
