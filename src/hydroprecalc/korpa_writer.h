// Writing the vessel data to a KORPA vessel file (PRINT/DRAW/STORE: WRITE DATA TO KORPA FILE), in the
// layout the KORPA readers of the vessel-data input take back: mass and added mass, hydrostatic
// stiffness (6 degrees of freedom only), current coefficients with the low-frequency damping, wind
// coefficients, motion transfer functions and wave-drift coefficients with their damping, each block
// only when its item has been read.
//
// Units as held (SI), with three conversions: directions in degrees, and those of the wind, transfer
// functions and wave drift turned half a turn into KORPA's sense and written in ascending order,
// closed by the first one plus 360 degrees; transfer-function phases in degrees; rotational transfer
// functions per unit wave slope (divided by the wave number of the water depth).
#pragma once

#include <string_view>

#include "model/vessel_data.h"

namespace pelhor {

// Ask "Name of KORPA file" (present value "korfil.kor") and write VESSEL_DAT to it: WRKOR6 in six
// degrees of freedom, WRKOR3 in three (surge, sway, yaw).
void WRKOR6();
void WRKOR3();

// Writes `vessel` as a KORPA vessel file of ndof (6 or 3) degrees of freedom under the name `file`.
// The wave numbers are computed first: when they fail, or the file cannot be opened, a message goes
// to msg_unit and nothing is written. Returns 0 or -1.
int write_korpa_file(const VesselDat& vessel, int ndof, std::string_view file, int msg_unit);

}  // namespace pelhor
