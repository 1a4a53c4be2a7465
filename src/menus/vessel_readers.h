// The reader that READ SYSTEM calls for the curve data. Until it is part of the program it says in
// one line that its data cannot be read in this version and returns a failure status, so READ SYSTEM
// treats the item as a file that could not be read. (The vessel data items and the HDX hydrodynamic
// results file are read in src/vesseldata, the WAMIT run parameters in src/hydroprecalc.)
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pelhor {

// Reads the CURVE DATA groups of the system data file open on `unit` (at most max_curves curves of
// at most max_points points); line_buffer: an 80-character work line. curves (out): the number read.
void REACUR(int unit, int msg_unit, std::string& line_buffer, int max_curves, int& curves, int max_points,
            int& status);

}  // namespace pelhor
