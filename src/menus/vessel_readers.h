// The readers that READ SYSTEM calls for the HDX hydrodynamic results file and the curve data. Until
// these readers are part of the program each one says in one line that its data cannot be read in
// this version and returns a failure status, so READ SYSTEM treats the item as a file that could not
// be read. (The vessel data items are read in src/vesseldata, the WAMIT run parameters in
// src/hydroprecalc.)
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pelhor {

// Opens the HDX hydrodynamic results file `name` (without its extension) in the form the keyword
// ("HDX ", "HDN " or "HDU ") names, on the four HDX units. status negative when it cannot be opened.
void OPNHYD(int msg_unit, std::span<const int, 4> hdx_units, std::string_view directory, std::string_view name,
            std::string_view keyword, int& status);

// Reads the CURVE DATA groups of the system data file open on `unit` (at most max_curves curves of
// at most max_points points); line_buffer: an 80-character work line. curves (out): the number read.
void REACUR(int unit, int msg_unit, std::string& line_buffer, int max_curves, int& curves, int max_points,
            int& status);

}  // namespace pelhor
