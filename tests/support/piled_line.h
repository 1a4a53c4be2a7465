// An own reference for a line that piles part of its length slack on a level frictionless bed at its
// anchor in a uniform current running in its plane, written as the line of no links: where the line
// leaves the pile it carries no tension, so it leaves the bed along the load on it, and above there the
// cable's equations of equilibrium are integrated on the unstretched length by Runge-Kutta steps of
// the fourth order up to the fairlead. The load per unstretched metre is the weight and the drag as
// relaxed_line.h takes it (along the line on the current's component along it, across it on the
// component across it), the buoys and clumps pulled along the current by cdh |u| u. The pile's length
// is found by bisection so that the line ends at the fairlead's height; where the line then dips below
// the bed, so that it comes down to the bed tangent to it instead (its lowest point on the bed), the
// stretch there lying on the bed with its tension and no drag, and the line rising from it to the
// fairlead on the rest of its length (no buoy or clump on that stretch). The fairlead's distance does
// not enter: the pile's length on the bed is free, so the line holds from where the pile would begin
// at the anchor out to where the pile lies straight. Double precision; kN, m.
#pragma once

#include "relaxed_line.h"

namespace pelhor::test {

struct PiledLine {
    bool found = false;
    double top = 0.0, horizontal = 0.0, vertical = 0.0;  // the line's pull on the fairlead (kN)
    double pile = 0.0;         // unstretched length lying slack at the anchor (m)
    double bed_tension = 0.0;  // of the stretch where the line comes down to the bed again (kN; 0: none)
    double on_bed = 0.0;       // the pile and that stretch, stretched (m)
    double nearest = 0.0, farthest = 0.0;  // the fairlead distances the line holds over (m)
};

// setting: the line, its depths and a level bed (its distance and link are not used); in_plane: the
// current's speed in the line's plane (m/s, negative from the fairlead towards the anchor); step: the
// longest integration step (m).
PiledLine piled_in_current(const RelaxedSetting& setting, double in_plane, double step = 0.1);

}  // namespace pelhor::test
