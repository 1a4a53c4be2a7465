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

// Ask "Name of KORPA file" (present value "korfil.kor", at most 72 characters: a longer name is
// refused with a message) and write VESSEL_DAT to it: WRKOR6 in six degrees of freedom, WRKOR3 in
// three (surge, sway, yaw). Return 0, or -1 when the question ended without an answer, the name was
// refused or the file could not be written.
int WRKOR6();
int WRKOR3();

// Writes `vessel` as a KORPA vessel file of ndof (6 or 3) degrees of freedom under the name `file`.
// The wave numbers are computed first: when they fail, or the file cannot be opened, a message goes
// to msg_unit and nothing is written. The file is written beside an existing one of its name, which
// it replaces only when complete: a write that fails (a full disk, a file-size limit) is reported with
// the file's name and the system's reason, and the old file stays as it was. Returns 0 or -1.
int write_korpa_file(const VesselDat& vessel, int ndof, std::string_view file, int msg_unit);

}  // namespace pelhor
