// The command MOVE VESSEL of the MOORING SYSTEM menu: the vessel is put at a position the user gives
// (absolute, or relative with the prefix "r"), the line states at that position are shown, the winches
// may pay out or haul in so that the line tensions stay as they were, and only when the user accepts
// the position are it and the new line states stored. The vessel is not brought into equilibrium.
#pragma once

#include <span>

#include "linestatics/line_tension.h"
#include "model/io_units.h"
#include "model/system_data.h"
#include "services/farray.h"

namespace pelhor {

// Kept between runs of the command: the mode word of the line-state refresh at the present position,
// 0 until the first computation at a new position in the run of the program (distances and
// directions only), 3 after it (also the tensions).
struct MoveDat {
    int mode = 0;
    void reset() { *this = MoveDat{}; }
};
extern MoveDat MOVE_DAT;

// The command. position: 3 components (X1, X2, heading; the three-degree-of-freedom move) or 6
// (X1, X2, X3, roll, pitch, yaw); m and rad, overwritten when the new position is accepted.
// reference_point: (x, y, z) in vessel axes, m; shown when |x| + |y| > 0.001 m. units: element 2 the
// screen, 4 the report file, 11 the message unit of the thruster update.
// Clears the program error flag first; after either variant the thruster force is brought up to date
// at the position then stored. status: 0, or negative: a position of another length, a failed line
// computation, the end of the input in a batch run, a refused long-term store or a failed thruster
// update.
void MOVE(std::span<float> position, std::span<const float, 3> reference_point, const UnitList& units,
          int& status);

// The three-degree-of-freedom move. istate: the program parameter vector (element 7 > 0: a mooring
// system is defined; element 10 cleared on acceptance). X1, X2 (m) and heading (rad) are overwritten
// on acceptance. count and lines: the lines in use (numbers in mooring's tables). work: six lists
// indexed by line number (entry line - 1) that receive the line state at the new position (distance,
// direction, tension, horizontal tension, anchor tension as `fourth`, suspended length as `third`).
// The line state of mooring (xhor, alfa, tens, the horizontal tension, suspended length and anchor
// tension) is refreshed at the present position first, and on acceptance takes the new one; with
// the winches run, a line whose winch may run keeps its tensions and accumulates in xwinch the change
// of its horizontal distance.
void MOVE_3DOF(FArray<int>& istate, const UnitList& units, float pi, float& X1, float& X2, float& heading,
               std::span<const float, 3> reference_point, int count, std::span<const int> lines, MooringDat& mooring,
               const LineTensionResults& work, int& status);

// The six-degree-of-freedom move: all six components asked with their valid ranges (-10000 to 10000 m,
// -180 to 360 deg), the line state computed by the mooring force at the new position and left in
// MOORING_DAT (xhor, alfa, tens; 0 for a broken line) whether or not the move is accepted; on
// acceptance the position takes the new values and istate element 10 is cleared. status: 0, or
// negative: a failed mooring force (reported), the end of the input in a batch run, a refused
// long-term store.
void MOVE_6DOF(FArray<int>& istate, const UnitList& units, std::span<float, 6> position,
               std::span<const float, 3> reference_point, int& status);

}  // namespace pelhor
