// The SYSTEM menu: read, define, modify, print, draw and store the system data, and move on to the
// computation menus (after the pre-calculation) or terminate.
#pragma once

#include <span>
#include <string>

#include "model/io_units.h"

namespace pelhor {

// The system data file name offered by READ SYSTEM and PRINT/DRAW/STORE; "INFILE.DAT" at start and
// kept for the whole run.
std::string& system_file_name();

// units: the unit list (element 4 the report unit, 11 the message unit); position (6), duration and
// reference point (3) are handed to the sub-menus. code (out): 2, 3, 4 or 5. status (out): 0, or -1
// after a failure that ends the run (a failed item or the end of input in a batch run).
void SYSTM(const UnitList& units, std::span<float, 6> position, float& duration,
           std::span<float, 3> reference_point, int& code, int& status);

}  // namespace pelhor
