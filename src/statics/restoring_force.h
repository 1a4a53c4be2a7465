// The command RESTORING FORCE/MOMENT of the MOORING SYSTEM menu.
#pragma once

#include <span>

namespace pelhor {

// Tabulates the restoring force of the mooring system (with the thrusters on request) at eleven
// points: the vessel moved step by step along a global direction (offset) or turned about the
// vertical axis (rotation) from its present position; each row holds the force and the yaw moment in
// global axes and the largest line tension with its line. Prints on the screen, copies to the report
// on request (with the plot-data files "restor.npl" and "ten_res.npl" when IFILE is 5 or more), offers
// the plots and, when IRESU is above 3, the 6 x 6 mooring stiffness matrix by central differences.
// dof6: non-zero six degrees of freedom, 0 three; position: X1, X2, X3 (m), roll, pitch, yaw (rad).
// The vessel position and the system data are left unchanged (the line state in MOORING_DAT is that of
// the last position evaluated). A failed mooring force is reported and ends the command.
void PDRES(int dof6, std::span<const float, 6> position);

}  // namespace pelhor
