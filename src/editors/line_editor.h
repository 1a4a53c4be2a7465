// LINE DATA of MODIFY SYSTEM: the mooring lines created, copied, deleted, broken and restored, and
// their input data changed — characteristic number, winch permission, fairlead, initialisation mode
// and its tension, distance, angle or anchor, winch run length. Values are asked in kN, m and degrees
// and kept in SI units; every change of data the line is initialised from marks the line for
// initialisation (inireq), which happens when MODIFY SYSTEM is left.
#pragma once

#include <span>

#include "model/io_units.h"
#include "model/system_data.h"

namespace pelhor {

// mooring: the line tables and the list of lines in use (line_list(1..nlines)); nlines in/out;
// max_lines and max_chars: the limits of line and characteristic numbers; position: the vessel
// position (X1, X2 in m, ..., heading in rad as its sixth component). lines_defined is set to 1 when a
// line is in use on return, else 0.
void MODLIN(MooringDat& mooring, int& nlines, int max_lines, int max_chars, std::span<const float, 6> position,
            const UnitList& units, int& lines_defined);

}  // namespace pelhor
