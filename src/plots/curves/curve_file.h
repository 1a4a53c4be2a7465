// The CURVE DATA text format: the reader that fills the curve store from a file (REACUR) and the
// writer that stores the present geometry of mooring lines as CURVE DATA groups (STCUDA).
//
// A curve file holds CURVE DATA groups followed by END; lines between groups are ignored, blank lines
// and lines beginning with an apostrophe are comments anywhere. A group:
//     CURVE DATA
//     <identifying text>
//     <number of nodes> GLOBAL|LOCAL
//     <node number> <x> <y> <z>          one line per node, node numbers consecutive
#pragma once

#include <span>
#include <string>

#include "model/io_units.h"
#include "plots/curves/curve_data.h"

namespace pelhor {

// Reads the CURVE DATA groups of the file open on `unit` into `store`, replacing what it held.
// line_buffer: the caller's line field (80 characters are used). At most max_curves curves and
// max_points nodes over all curves (each no more than the store holds). Messages go to msg_unit.
// curves (out): the number of curves read. status: 0 when END was reached or the curve limit was
// reached (further groups are left with a warning); -1 after a read or decoding error or an end of
// file before END, with 0 curves and the store empty.
void REACUR(int unit, int msg_unit, std::string& line_buffer, int max_curves, int& curves, int max_points,
            CurveDat& store, int& status);

// STORE LINE GEOMETRY ON FILE: opens the external print file (file 9, the name asked with curve_file
// as the offered name, "CURVFI.DAT" when it is blank) and writes one CURVE DATA group per mooring line
// the user chooses, in global coordinates at the vessel position (X1, X2, X3, roll, pitch, heading),
// then END. n: points the work area holds (three reals each). title: the caller's 80-character prompt
// field. status: 0, or -1 when the file could not be opened or a selection failed (the file is
// closed without END).
void STCUDA(const UnitList& units, int n, std::span<float> work, std::span<const float, 6> position,
            std::string& system_file, std::string& curve_file, std::string& title, int& status);

}  // namespace pelhor
