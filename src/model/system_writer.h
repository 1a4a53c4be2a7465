// The system data file writer: the mooring system (kind 1) or the thruster data (kind 0) in the
// frame the readers accept, each data line behind a comment line naming its columns.
#pragma once

#include <string>

#include "model/io_units.h"

namespace pelhor {

// How the reader turns the degrees of a field into radians: line directions by the factor 57.295776,
// the heading and the bottom slope by the degree of the numerics (0.017453292 rad), thrust directions
// as degrees times pi over 180 (single precision, in that order).
enum class AngleRead { line_direction, degree_routine, thrust_direction };

// The single-precision value the reader stores from the text written for `held`, a real of the file
// held in units `factor` times those of the file (1000 for a tension in N written in kN).
float written_real(float held, double factor = 1.0);

// The angle in rad the reader stores from the text written for `radians` (reduced to -180..180 degrees).
float written_angle(float radians, AngleRead rule);

// Writes the file on units(9), through FILADM file number 9 (name asked, default "new_moor.pel",
// returned in file_name); messages on units(2). x1, x2, x3 in m and the heading in rad are the
// vessel position written in the VESSEL POSITION group. Returns 0, or a negative FILADM status when
// the file could not be opened (end of input at its name) or not be written completely. A mooring
// system without lines, which no reader would take back, is refused before the file is asked
// ("No line data !"): -2.
int write_system_file(float x1, float x2, float x3, float heading, std::string& file_name, const UnitList& units,
                      int kind);

}  // namespace pelhor
