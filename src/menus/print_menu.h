// The PRINT/DRAW/STORE SYSTEM DATA menu of the SYSTEM menu: printouts of the positioning system, the
// line characteristics and the environment, drawings of the mooring system, the system data file
// writer for the mooring system and the thrusters, curve data and distance calculations, the motion
// transfer function printout, the KORPA vessel file, and the model scale and water density of the two
// system printouts. Beside it, two small helpers that every menu of this group uses.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/printouts.h"

namespace pelhor {

// position: X1, X2, X3 (m), roll, pitch, heading (rad). system_file: the SYSTEM menu's 72-character
// file name field, handed to the file writer. Returns 0 when the user answers Return (or the input
// ends), -1 when in a batch run a system file could not be written. The scale and density are full
// scale (1.0, 1.025) at every entry.
int PRDRST(std::span<float, 6> position, std::string& system_file);

// A menu banner line of `width` characters: `text` from column 1 and "PELHOR" from `column`.
std::string menu_banner(std::string_view text, int column, int width);

// One real parameter through the parameter question, with its range; value in: the present value,
// out: the answer. status: 10 kept, 0 new value, -1 end of input in a batch run.
void ask_real(DialogueCopies& dialogue, std::string_view question, float& value, double minimum, double maximum,
              int& status);

}  // namespace pelhor
