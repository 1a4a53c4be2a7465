// Wind force coefficients from the KORPA vessel file (SYSTEM READ item WIND COEFFICIENTS).
//
// The file gives one coefficient per degree of freedom (ndof = 6 when dof6 is set, else 3: surge,
// sway, yaw) for wind directions in degrees from 0 to 180 or 360. The program's wind directions lie
// half a turn from the file's: the directions are turned by 180 degrees and sorted, so vessel.cwin
// holds directions from 0 to 2 pi (rad) with a directions x ndof table; a table up to 180 degrees is
// first mirrored to the full circle. cwin_id: the text of the last 20000 record before the table
// (blank when there is none).
#pragma once

#include "model/vessel_data.h"

namespace pelhor {

// unit: the vessel file's unit; 0 or less when the open vessel file is an HDX file, which holds no
// wind coefficients (refused with a warning). msg_unit: the unit of the formatted error lines.
// status -1 after an error or the refusal, else as the caller set it (0).
void RWINCO(int unit, int dof6, VesselDat& vessel, int msg_unit, int& status);

}  // namespace pelhor
