// Static state of one mooring line at the present vessel position, from the way the line is given
// (INILIN): 1 pretension and direction, 2 horizontal distance and direction, 3 anchor coordinates.
#pragma once

#include <span>

namespace pelhor {

// Sets up the state of `line` from its characteristic tables. N, m, rad.
// alfa: direction of the line from the fairlead towards the anchor relative to the heading (read for
// modes 1 and 2, written for 3); tens: fairlead tension (read for 1, written for 2 and 3); th, tn, tv:
// horizontal in-plane, normal and vertical fairlead tension; xhor: horizontal fairlead-to-anchor
// distance (written for 1 and 3, read for 2); susp, tanch: suspended length and anchor tension.
// fairlead: (x, y, z) in vessel axes; anchor: (X1, X2, X3) in global axes, read for mode 3 and written
// for modes 1 and 2. xwinch: winch run, the characteristic is entered at xhor - xwinch.
// position: X1, X2, X3, roll, pitch, heading.
// Returns 0 (a state outside the table only warns), +1 for a wrong INILIN (reported, state left as it
// was), or the negative status of a failed look-up (state left as it was).
int LININI(int line, int inilin, float& alfa, float& tens, float& th, float& tn, float& tv, float& xhor,
           float& susp, float& tanch, std::span<const float> fairlead, std::span<float> anchor, float xwinch,
           std::span<const float> position, int unit);

}  // namespace pelhor
