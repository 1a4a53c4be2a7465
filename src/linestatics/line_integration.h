// One shot of the catenary solver: integrating the line segment by segment from its start node
// (LINCON_D), laying its lower part on the seabed (BOTTAN_D), shooting on the start angle until the
// line ends at the depth of its stop point (CABLIN_D), and filling the inner nodes of segments computed
// in one step (GRVPOS). Frame and conventions: see catenary_model.h; controls in line.ctl.
#pragma once

#include "linestatics/catenary_model.h"

namespace pelhor {

// Checks the data of segment iseg (1..nseg). Returns 0, or -1 with a report.
int CABDAT(const CatenaryLine& line, int iseg, int unit);

// Integrates the line once from its start node (node nnel + 1 for idir -1, node 1 for +1), whose
// tension and angle are set. The total stretched length goes to line.ctl.total_length.
// Returns 0; 1 when the last segment is stiff and did not converge; -1 failures (reported);
// -10 and below element failures (reported only with message_flag 1), with the failing element and
// segment.
int LINCON_D(CatenaryLine& line, int message_flag, int& failing_element, int& failing_segment, int unit);

// Lays the lower part of a shot on the seabed from the point where the hanging line runs parallel to
// it, with friction when ctl.ibtang is 2. Sets line.touchdown, line.grounded, the node shortfalls and
// corrects ctl.total_length. Returns 0, -1 (reported) or -2 (touch-down in a stiff segment).
int BOTTAN_D(CatenaryLine& line, int message_flag, int unit);

// One shot at trial tension tstar: adjusts the start angle astar (a given start value when iastar is
// 1) until the line ends within ctl.zerlim of zstop, and returns the X of its last node.
// Returns 0; -1 input or integration failure; -10, -11 element failure; -12 no convergence on the angle.
int CABLIN_D(CatenaryLine& line, float tstar, float& astar, int iastar, float xstart, float zstart, float zstop,
             float& xlast, int& failing_element, int& failing_segment, int message_flag, int unit);

// Fills the inner nodes of the gravity segments computed in one step.
int GRVPOS(CatenaryLine& line, int unit);

// Whether a computed line laid on the seabed (ctl.ibtang > 0; node 1 the anchor on the bed) is not the
// line as it lies: a node, or an element's lowest point between its nodes, lies below the bed through
// the anchor, or a buoy whose force lifts the line lies on the bed (nothing would hold it there). Such
// a line comes to the bed above a buoy and lies on it there, which the one touch-down point of the
// catenary solver cannot give.
bool passes_through_seabed(const CatenaryLine& line);

}  // namespace pelhor
