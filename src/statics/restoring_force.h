// The command RESTORING FORCE/MOMENT of the MOORING SYSTEM menu.
#pragma once

#include <span>

#include "plots/frame/plot_frame.h"

namespace pelhor {

// Tabulates the restoring force of the mooring system (with the thrusters on request) at eleven
// points: the vessel moved step by step along a global direction (offset) or turned about the
// vertical axis (rotation) from its present position; each row holds the force and the yaw moment in
// global axes and the largest line tension with its line. Prints on the screen, copies to the report
// on request (with the plot-data files "restor.npl" and "ten_res.npl" when IFILE is 5 or more), offers
// the plots and, when IRESU is above 3, the 6 x 6 mooring stiffness matrix by central differences.
// dof6: non-zero six degrees of freedom, 0 three; position: X1, X2, X3 (m), roll, pitch, yaw (rad).
// The vessel position and the system data, the stored line state included, are left unchanged. A
// tension beyond a line's table is reported once per line when the command ends. A failed mooring
// force is reported and ends the command.
void PDRES(int dof6, std::span<const float, 6> position);

// Draws a restoring-force table into the diagram area of the plot frame: the largest line tension
// (kN, dashed) and, for kind 0, the restoring force (kN, its sign turned so that a force opposing the
// offset is positive) or, for kind 1, the moment (kNm) as a solid line against the abscissa (offset in m
// or rotation in deg); n points; work n reals.
void PLREST(int rotation, int kind, int n, std::span<const float> abscissa, std::span<const float> force,
            std::span<const float> moment, std::span<const float> tension, std::span<float> work,
            const PlotRect& area);

}  // namespace pelhor
