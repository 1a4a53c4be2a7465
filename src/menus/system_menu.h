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

// DEFINE ENVIRONMENT: the environment editor on the saved number of current levels, then "Print
// environment data to file ?" (the environmental conditions go to the report unit units(4) when the
// answer is yes and IFILE is above 0). file, result, print_pair: the caller's dialogue switch copies.
void define_environment(const UnitList& units, int& file, int& result, std::span<int, 2> print_pair);

// units: the unit list (element 4 the report unit, 11 the message unit); position (6), duration and
// reference point (3) are handed to the sub-menus. code (out): 2, 3, 4 or 5. status (out): 0, or -1
// after a failure that ends the run (a failed item or the end of input in a batch run).
void SYSTM(const UnitList& units, std::span<float, 6> position, float& duration,
           std::span<float, 3> reference_point, int& code, int& status);

}  // namespace pelhor
