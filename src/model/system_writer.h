// The system data file writer: the mooring system (kind 1) or the thruster data (kind 0) in the
// frame the readers accept, each data line behind a comment line naming its columns.
#pragma once

#include <string>

#include "model/io_units.h"

namespace pelhor {

// Writes the file on units(9), through FILADM file number 9 (name asked, default "new_moor.pel",
// returned in file_name); messages on units(2). x1, x2, x3 in m and the heading in rad are the
// vessel position written in the VESSEL POSITION group. Returns 0, or a negative FILADM status when
// the file could not be opened (end of input at its name) or not be written completely.
int write_system_file(float x1, float x2, float x3, float heading, std::string& file_name, const UnitList& units,
                      int kind);

}  // namespace pelhor
