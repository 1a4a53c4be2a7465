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
    double anchor = 0.0;       // the line's pull on the anchor (kN)
};

// setting: the line, its depths and a level bed (its distance and link are not used); in_plane: the
// current's speed in the line's plane (m/s, negative from the fairlead towards the anchor); step: the
// longest integration step (m).
PiledLine piled_in_current(const RelaxedSetting& setting, double in_plane, double step = 0.1);
// The same in a current running across the plane too (current.normal, m/s): it adds to the speed across
// the line, and the drag it puts across the plane is not part of the shape (line_walk.h).
PiledLine piled_in_current(const RelaxedSetting& setting, const RelaxedCurrent& current, double step = 0.1);

// The same line on a frictionless bed rising towards the fairlead (setting.slope > 0) at
// setting.distance, its slack length slid down the bed to the anchor (the bed's low end) and lying piled
// there. Either the line comes down to the bed in front of the anchor, tangent to it, pulling T along
// it, and lies straight on the bed down to the pile, its tension falling by w sin a a metre to none at
// the pile: T is w sin a times that stretch (and a clump's force times sin a); or, where the line hangs
// swept back so far that it would come down heading away from the anchor, it leaves the bed with no
// tension along the load on it, at the pile, which lies where the line's tension on the bed runs out:
// at the anchor, or behind it down the bed (the bed goes on there), the stretch from the anchor down to
// it hanging on the anchor by its weight down the bed. The stretch on the bed and the pile's length are
// found by bisection so that the line ends at the fairlead. Where no length is left to pile behind the
// anchor, the line comes down to the bed behind it pulling down the bed and lies up the bed to the
// anchor, its tension growing by w sin a a metre (bed_tension: minus that pull). Not found where the
// line is drawn along the bed to the anchor with tension there, where it would dip below the bed, or
// where the stretch on the bed would reach up to the first buoy. nearest and farthest:
// setting.distance.
PiledLine slid_to_anchor(const RelaxedSetting& setting, double in_plane, double step = 0.1);

// The same line on that bed, swept back so far that it leaves its pile heading away from the anchor with
// no tension along the load on it, the pile behind the anchor down the bed (the stretch from the anchor
// down to it hanging on the anchor by its weight down the bed), and coming down to the bed again in front
// of the pile, tangent to it there (its lowest point on the bed), pulling T up the bed: the stretch there
// lies straight up the bed, its tension growing from T by w sin a a metre (and a clump's force times sin
// a), and the line rises from it to the fairlead (no buoy or clump on that stretch). Where the arc leaves
// the pile is found so that it comes down to the bed; the stretch behind the anchor and the stretch on
// the bed by bisection so that the line ends at the fairlead (bed_tension: T; on_bed: the stretch behind
// the anchor, the pile and the stretch on the bed, stretched). Not found where no slack is left to pile,
// the line would push on the bed where it comes down, or it would dip below the bed.
PiledLine slid_behind_and_down_again(const RelaxedSetting& setting, double in_plane, double step = 0.1);

// The same line (two buoys or more, level frictionless bed) whose dip between its first two buoyed
// joints lies on the bed, in a current in its plane sweeping the arc over the first buoy so far back
// that the stretch there may carry no tension. With bed_tension 0 the stretch lies slack, a pile: the
// arc over the first buoy comes down into it with no tension, along the load on it, and the line
// leaves it so towards the fairlead (line_walk.h's from_pile, the walk down to the anchor's side taken
// up the line turned end for end); the arc comes down to the bed again on the anchor's side, tangent to
// it, where the line lies straight to the anchor pulling it (anchor). Where the arc leaves the pile is
// found so that it comes down to the bed, where the line leaves it so that it ends at the fairlead's
// height, each by bisection. The pile's length is free to lie heaped or straight, so the line holds at
// one tension from nearest to farthest. With bed_tension > 0 the stretch lies straight pulling that,
// the arcs coming down to it tangent to it, nearest = farthest. Not found where either arc runs off
// its stretch of the line, dips below the bed, or the anchor's side would be pushed.
PiledLine in_dip(const RelaxedSetting& setting, double in_plane, double bed_tension = 0.0, double step = 0.1);

}  // namespace pelhor::test
