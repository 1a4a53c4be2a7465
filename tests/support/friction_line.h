// An own reference for a line lying on a plane sea bed with friction in a uniform current running in
// its plane, written as the line of no links (line_walk.h) shot up from its anchor. The stretch on the
// bed is laid by hand as one drawn towards the hanging line, the friction fully mobilised against it:
// its tension falls by w (mu cos a + sin a) a metre (a clump's force times as much) going from where the
// line leaves it towards the anchor on a bed rising by a towards the fairlead, and where it is used up
// the rest lies straight with none. Where the line leaves that stretch heading back towards the anchor
// (the hanging stretch swept back over it), the stretch runs on past the touch-down away from the
// anchor while its tension lasts, falling by w (mu cos a - sin a) a metre, turns there with none and
// lies straight back to the anchor; where it meets the anchor first (on a bed rising more steeply than
// its friction holds it always does, its tension growing away from the touch-down), it lies behind the
// anchor and pulls it with what is left. Above, the line hangs in the current; it may come down to the bed
// again, tangent to it, and lie there (its tension growing by w (mu cos a + sin a) a metre towards the
// fairlead) before it rises to the fairlead. Unknowns: the tension where the line leaves the stretch at
// the anchor (the shot's parameter), the lengths on the bed (found so that the line comes down tangent
// to the bed and ends at the fairlead's height), the distance the result; bisection on that tension
// then meets a distance. No buoy lies on the bed. The current may run across the plane too (adding to the
// speed across the line; its drag across the plane is not part of the shape). Double precision; kN, m.
#pragma once

#include <vector>

#include "relaxed_line.h"

namespace pelhor::test {

struct FrictionLine {
    bool found = false;
    double top = 0.0, horizontal = 0.0, vertical = 0.0;  // the line's pull on the fairlead (kN)
    double distance = 0.0;  // of the fairlead from the anchor (m)
    // where the line leaves the stretch at the anchor: its tension along the bed towards the fairlead
    // (kN; negative: heading back towards the anchor, the stretch running on past the touch-down)
    double lift = 0.0;
    double anchor = 0.0;  // the tension at the anchor (kN)
    double on_bed = 0.0;  // unstretched length of the stretch at the anchor (m), with the length run on
    double turned = 0.0;  // of it, the unstretched length run on past the touch-down to the turn (m)
    double middle = 0.0;  // unstretched length on the bed between two touch-downs (m; 0: none)
    double middle_tension = 0.0;  // of the line coming down onto it (kN; negative: heading back)
    // of it, the unstretched length run on down the bed from where the line comes down onto it heading
    // back towards the anchor to a turn (m; folded_at_anchor)
    double middle_run = 0.0;
    // of the line rising off it towards the fairlead (kN; negative: the stretch pushes there, which no
    // line can)
    double rise_tension = 0.0;
    // where a fold turns at a clump (folded_at_anchor, folded_middle): the part of the clump's pull down
    // the bed and its friction, f (mu cos a + sin a), that the leg beyond the turn takes (kN; 0: none), at
    // the anchor and between the touch-downs
    double anchor_clump = 0.0, middle_clump = 0.0;
};

// The line leaving its stretch at the anchor with the tension `lift` (not 0), ending at the fairlead's
// height; with `middle`, coming down onto the bed again on its way. setting: the line, its depths and
// the bed's slope (its distance and link not used); mu: the bed's friction; in_plane: the current's
// speed in the line's plane (m/s, negative from the fairlead towards the anchor); step: the longest
// integration step (m); root_samples: the samples of the searches for the lengths on the bed (a line
// coming down to the bed again only over a few centimetres of them needs more than the 64 given). On a
// bed rising towards the fairlead more steeply than its friction holds, a stretch at the anchor whose
// tension runs out before the anchor is laid so too, slack beyond, where it would slide: not a line in
// balance (folded_at_anchor lays it folded).
FrictionLine friction_line(const RelaxedSetting& setting, double mu, double in_plane, double lift, bool middle,
                           double step = 0.1, int root_samples = 64);
// The same in a current running across the plane too (current.normal, m/s): it adds to the speed
// across the line, and the drag it puts across the plane is not part of the shape.
FrictionLine friction_line(const RelaxedSetting& setting, double mu, const RelaxedCurrent& current, double lift,
                           bool middle, double step = 0.1, int root_samples = 64);

// The lines at setting.distance: the tension where the line leaves its stretch at the anchor sampled
// from lift_lo to lift_hi in `samples` equal steps, and narrowed by bisection where the distance passes
// setting.distance; every line so found, by increasing lift.
std::vector<FrictionLine> friction_in_current(const RelaxedSetting& setting, double mu, double in_plane,
                                              double lift_lo, double lift_hi, bool middle, int samples = 40,
                                              double step = 0.1, int root_samples = 64);
std::vector<FrictionLine> friction_in_current(const RelaxedSetting& setting, double mu, const RelaxedCurrent& current,
                                              double lift_lo, double lift_hi, bool middle, int samples = 40,
                                              double step = 0.1, int root_samples = 64);

// The line lying on the bed once (friction_line's, without `middle`) at setting.distance, found by Newton's
// method on both of the shot's unknowns, the tension where the line leaves its stretch at the anchor and
// that stretch's length, from `lift` and `on_bed`. Where the lengths on the bed that bring the line to the
// fairlead's height fold back over one tension (a light line above a buoy, blown by the current, swings
// over as the weight hanging below the buoy changes), friction_line's search, its samples metres apart,
// takes any one of them and jumps from branch to branch; this follows the branch the start lies on. Not found where the steps do not settle
// within 60 or the line passes below the bed.
FrictionLine friction_line_at(const RelaxedSetting& setting, double mu, const RelaxedCurrent& current, double lift,
                              double on_bed, double step = 0.1);

// The line lying on the bed once (friction_line's, without `middle`) whose stretch at the anchor is on_bed
// unstretched metres long: of the tensions where the line leaves that stretch that bring it to the
// fairlead's height, the largest between lift_lo and lift_hi (`samples` samples down from lift_hi to
// the first change of sign, then bisection); its distance the result. Where the lengths on the bed fold
// back over one tension (friction_line_at), the length given picks the line; not found where none.
FrictionLine friction_line_on(const RelaxedSetting& setting, double mu, const RelaxedCurrent& current, double on_bed,
                              double lift_lo, double lift_hi, int samples, double step = 0.1);

// The same line on a frictionless bed rising towards the fairlead, leaving its stretch at the anchor
// heading towards the fairlead (lift > 0) with less than that stretch's weight down the bed: a stretch
// without tension cannot lie along the slope, so it lies folded, from where the line leaves it down the
// bed, its tension falling by w sin a a metre, to a turn with none, and from there up the bed to the
// anchor, hanging on it (the anchor holds w sin a times that leg; turned: the leg's unstretched length;
// the turn behind the anchor, down the bed, or in front of it). Where the tension does not run out
// before the anchor, friction_line's line. Not found where the tension runs out above the first
// segment.
FrictionLine folded_at_anchor(const RelaxedSetting& setting, const RelaxedCurrent& current, double lift, bool middle,
                              double step = 0.1, int root_samples = 64);
// The same on a bed with friction mu rising towards the fairlead more steeply than it holds (mu below
// tan a), every stretch on the bed drawn up it, the friction fully taken against that: where the tension
// of the stretch at the anchor runs out before the anchor it lies folded as above, both legs' tension
// falling by w (mu cos a + sin a) a metre down the bed (the anchor holds that times the leg up to it);
// and with `middle`, where the arc below comes down to the stretch between the touch-downs heading back
// towards the anchor (middle_tension negative), pulling it up the bed, that stretch runs on down the bed
// from the touch-down (middle_run), its tension falling so to none at a turn, and lies back up the bed
// from there, its tension growing so. A clump at the top of the fold's segment that the tension running
// down the bed reaches with less than f (mu cos a + sin a) left is the turn, the leg beyond taking the
// rest (anchor_clump, middle_clump). Where neither, friction_line's line. Not found on a bed its
// friction holds. (The frictionless line above is this one with mu 0: its stretch between the
// touch-downs is so folded too.)
FrictionLine folded_at_anchor(const RelaxedSetting& setting, double mu, const RelaxedCurrent& current, double lift,
                              bool middle, double step = 0.1, int root_samples = 64);
// Its lines at setting.distance, as friction_in_current's.
std::vector<FrictionLine> folded_at_anchor_in_current(const RelaxedSetting& setting, const RelaxedCurrent& current,
                                                      double lift_lo, double lift_hi, bool middle, int samples = 40,
                                                      double step = 0.1, int root_samples = 64);
std::vector<FrictionLine> folded_at_anchor_in_current(const RelaxedSetting& setting, double mu,
                                                      const RelaxedCurrent& current, double lift_lo, double lift_hi,
                                                      bool middle, int samples = 40, double step = 0.1,
                                                      int root_samples = 64);

// A second construction of folded_at_anchor's stretch between the touch-downs run on down the bed, from
// the other end: the arc below leaves the run heading away from the anchor with the tension `back` (kN)
// along the bed, tangent to it, where it comes down to the stretch at the anchor tangent to the bed
// (walked down the line turned end for end, the lift-off found between the first buoy and lift_off_hi,
// unstretched from the anchor; the stretch at the anchor laid as folded_at_anchor lays it from the pull
// the arc comes down with). From the lift-off the run lies down the bed to a turn with none, its tension
// falling by w (mu cos a + sin a) a metre, on the lift-off's segment (or to a clump at its top, as
// folded_at_anchor's); from the turn the stretch lies back
// up the bed, its tension growing so, as far as the line rising from it ends at the fairlead's height.
// Its figures as folded_at_anchor's (lift: the pull the arc comes down to the stretch at the anchor with;
// middle_tension -back). Not found on a bed its friction holds.
FrictionLine folded_middle(const RelaxedSetting& setting, double mu, const RelaxedCurrent& current, double back,
                           double lift_off_hi, double step = 0.1, int root_samples = 64);
// Its lines at setting.distance, `back` sampled from back_lo to back_hi in `samples` equal steps and
// narrowed by bisection where the distance passes setting.distance.
std::vector<FrictionLine> folded_middle_in_current(const RelaxedSetting& setting, double mu,
                                                   const RelaxedCurrent& current, double back_lo, double back_hi,
                                                   double lift_off_hi, int samples = 40, double step = 0.1,
                                                   int root_samples = 64);

// A line lying on the bed twice whose stretch between the touch-downs the line above comes down to
// heading back towards the anchor: that stretch runs on past its touch-down away from the anchor while
// its tension lasts, turns there with none and lies straight back, slack, to where the arc below lifts
// off it with no tension. The arc below is walked from there down the line to the stretch at the anchor
// (the line of no links leaving its end along the load on it, walked on the line turned end for end),
// where it reaches the bed tangent to it; it does not depend on the fairlead's distance. Above, the line
// from the arc's lift-off to the fairlead is friction_line's turned stretch with its anchor there.
struct TurnedMiddle {
    bool found = false;
    // distance and pull at the fairlead; anchor: the tension at the anchor; lift, turned, on_bed: of the
    // stretch between the touch-downs, from the lift-off
    FrictionLine line;
    double lift_off = 0.0;  // unstretched from the anchor, where the arc below leaves the slack stretch (m)
    double lift_off_x = 0.0;  // its horizontal distance from the anchor (m)
    double below = 0.0;  // the tension along the bed towards the fairlead where the arc below comes down
                         // to the stretch at the anchor (kN; negative: that stretch runs on and turns too)
    double anchor_stretch = 0.0;  // unstretched length of the stretch at the anchor, with its run (m)
};

// The lines of that shape at setting.distance, their stretch between the touch-downs pulled by the line
// above with tensions sampled from -lift_hi to -lift_lo (lift_lo < lift_hi, 0 < lift_hi) and narrowed
// by bisection; the lift-off found between the first buoy and `lift_off_hi` (unstretched from the
// anchor). A negative lift_lo takes in the lines whose line above rises from the stretch pulling it (up
// to -lift_lo), not turned, the stretch still left slack where the arc below leaves it.
std::vector<TurnedMiddle> turned_middle_in_current(const RelaxedSetting& setting, double mu, double in_plane,
                                                   double lift_lo, double lift_hi, double lift_off_hi,
                                                   int samples = 40, double step = 0.1);
// The same in a current running across the plane too (current.normal, m/s), as friction_line.
std::vector<TurnedMiddle> turned_middle_in_current(const RelaxedSetting& setting, double mu, const RelaxedCurrent& current,
                                                   double lift_lo, double lift_hi, double lift_off_hi,
                                                   int samples = 40, double step = 0.1);

// The same shape on a bed falling towards the fairlead more steeply than its friction holds (a
// frictionless one among them), where a stretch on the bed without tension can only be its low end: the
// stretch between the touch-downs lies doubled, turned at its low end. From the touch-down the line above
// comes down to, it runs on down the bed, its tension falling by w (mu cos a - sin a) a metre to none at
// the turn; from the turn it lies back up the bed to where the arc below lifts off it, hanging from that
// arc, its tension growing by w (-sin a - mu cos a) a metre (friction fully taken against its sliding
// down). The arc below leaves the back leg with the tension `back` (the shot's parameter), tangent to the
// bed, and is walked from there down the line to the stretch at the anchor as above; the run's length is
// found so that the line rising from it ends at the fairlead's height. Both legs lie on one segment,
// but on a frictionless bed the back leg may cross a joint where a clump lies, its pull down the bed
// (W sin a) taken off the back leg's tension; where the back leg reaches a clump with less than that
// left, it turns there, the clump's pull held by the back leg's tension at it and the run's (each >= 0),
// and the run lies on the segment above the clump.
struct HangingMiddle {
    bool found = false;
    // distance and pull at the fairlead; anchor: the tension at the anchor; lift: of the line above along
    // the bed where it comes down (negative: heading back towards the anchor); middle: both legs
    FrictionLine line;
    double lift_off = 0.0;    // unstretched from the anchor, where the arc below leaves the back leg (m)
    double lift_off_x = 0.0;  // its horizontal distance from the anchor (m)
    double back = 0.0;        // the back leg's tension there (kN)
    double back_leg = 0.0, run = 0.0;  // unstretched lengths of the back leg and of the run (m)
    double turn_x = 0.0;      // the turn's horizontal distance from the anchor (m)
    bool clump = false;       // turned at a clump (the run's segment is the one above it)
    double run_at_turn = 0.0; // the run's tension at the turn (kN; none but at a clump)
    double below = 0.0;       // as TurnedMiddle's
    double anchor_stretch = 0.0;  // unstretched length of the stretch at the anchor, with its run (m)
};

// The line of that shape whose arc below leaves the back leg with the tension `back` (kN), the lift-off
// found between the first buoy and `lift_off_hi` (unstretched from the anchor); not found where the bed
// holds a stretch without tension or such a line does not reach the fairlead's height.
HangingMiddle hanging_middle(const RelaxedSetting& setting, double mu, double in_plane, double back,
                             double lift_off_hi, double step = 0.1, int root_samples = 64);

// The lines of that shape at setting.distance, `back` sampled from back_lo to back_hi in `samples` equal
// steps and narrowed by bisection where the distance passes setting.distance; by increasing back.
std::vector<HangingMiddle> hanging_middle_in_current(const RelaxedSetting& setting, double mu, double in_plane,
                                                     double back_lo, double back_hi, double lift_off_hi,
                                                     int samples = 40, double step = 0.1, int root_samples = 64);
// The same two in a current running across the plane too (current.normal, m/s), as friction_line's: it
// adds to the speed across the line, and the drag it puts across the plane is not part of the shape (the
// pull at the fairlead is the line's in its plane).
HangingMiddle hanging_middle(const RelaxedSetting& setting, double mu, const RelaxedCurrent& current, double back,
                             double lift_off_hi, double step = 0.1, int root_samples = 64);
std::vector<HangingMiddle> hanging_middle_in_current(const RelaxedSetting& setting, double mu,
                                                     const RelaxedCurrent& current, double back_lo, double back_hi,
                                                     double lift_off_hi, int samples = 40, double step = 0.1,
                                                     int root_samples = 64);

// The same shape on a frictionless bed rising towards the fairlead, where a stretch on the bed without
// tension can only be its low end: the stretch between the touch-downs slides down the bed to where the
// arc below comes down to it and lies piled there, the arc below leaving the pile with no tension along
// the load on it. The arc below is walked from the pile down the line (turned end for end, as
// TurnedMiddle's) to where it comes down to the stretch at the anchor tangent to the bed; where it comes
// down heading back towards the anchor, that stretch lies behind the anchor, up the bed to it, hanging
// on it (its tension growing by w sin a a metre from the arc's pull to the anchor); else it lies towards
// the anchor from the touch-down, its tension falling by w sin a a metre, and where that runs out the
// rest lies slid down to the anchor. Above the pile the line lies `above` unstretched metres up the bed,
// its tension growing from none by w sin a a metre, and rises from there to the fairlead (above 0: it
// leaves the pile with no tension along the load on it); the pile's length is found so that the line
// ends at the fairlead's height. No buoy or clump lies on the bed.
struct PiledMiddle {
    bool found = false;
    // distance and pull at the fairlead; anchor: the tension at the anchor; on_bed: unstretched length of
    // the stretch at the anchor; middle: the pile and the stretch above it; rise_tension: where the line
    // rises off that stretch
    FrictionLine line;
    double pile_at = 0.0;  // unstretched from the anchor, where the arc below comes down to the pile (m)
    double pile_x = 0.0;   // the pile's horizontal distance from the anchor (m; negative: behind it)
    double pile = 0.0;     // the pile's unstretched length (m)
    double above = 0.0;    // unstretched length on the bed above the pile (m)
    double below = 0.0;    // as TurnedMiddle's (negative: the stretch at the anchor lies behind it)
    double anchor_x = 0.0; // where the arc below comes down to the stretch at the anchor (m from the anchor)
};

// The line of that shape with `above` metres on the bed above the pile; the arc below's end at the pile
// found between the first buoy and `lift_off_hi` (unstretched from the anchor). Not found where the bed
// falls or is level, or no such line reaches the fairlead's height clear of the bed.
PiledMiddle piled_middle(const RelaxedSetting& setting, double in_plane, double above, double lift_off_hi,
                         double step = 0.1);
// The same in a current running across the plane too (current.normal, m/s), as friction_line's.
PiledMiddle piled_middle(const RelaxedSetting& setting, const RelaxedCurrent& current, double above,
                         double lift_off_hi, double step = 0.1);

// The lines of that shape at setting.distance, `above` sampled from 0 to above_hi in `samples` equal
// steps and narrowed by bisection where the distance passes setting.distance.
std::vector<PiledMiddle> piled_middle_in_current(const RelaxedSetting& setting, double in_plane, double above_hi,
                                                 double lift_off_hi, int samples = 40, double step = 0.1);
std::vector<PiledMiddle> piled_middle_in_current(const RelaxedSetting& setting, const RelaxedCurrent& current,
                                                 double above_hi, double lift_off_hi, int samples = 40,
                                                 double step = 0.1);

// The other shape such a line could take where the arc over the buoy comes down to the bed heading back
// towards the anchor under tension (on a frictionless rising bed that pulls the stretch beyond its
// touch-down down the bed): that stretch runs on down the bed from the touch-down, its tension falling by
// w sin a a metre, and the line above leaves its low end still heading back with what is left (0 or
// more) and rises to the fairlead. The stretch at the anchor is folded_at_anchor's (lying behind the
// anchor where the line leaves it heading back). No buoy or clump lies on the run; the arc is the first
// stretch of the line to come down to the bed (its first lowest point against the bed).
struct RunDownMiddle {
    // distance and pull at the fairlead; lift, anchor, on_bed, turned: of the stretch at the anchor;
    // middle_tension: of the arc coming down onto the run (negative); middle: the run
    FrictionLine line;
    double leaves = 0.0;  // the tension the line above leaves the run with (kN)
};

// Every line of that shape whose stretch at the anchor the line leaves with the tension `lift`: each
// length on the bed (`samples` samples, then bisection) from which the arc comes down tangent to the bed
// heading back, and each run from there bringing the line to the fairlead's height; ordered by the
// length on the bed, then the run.
std::vector<RunDownMiddle> run_down_middle(const RelaxedSetting& setting, const RelaxedCurrent& current, double lift,
                                           double step = 0.1, int samples = 64);
// The same on a bed with friction mu rising towards the fairlead more steeply than it holds: the run drawn
// down the bed, the friction fully against that, its tension falling by w (sin a - mu cos a) a metre; the
// stretch at the anchor folded_at_anchor's with mu. None on a bed its friction holds.
std::vector<RunDownMiddle> run_down_middle(const RelaxedSetting& setting, double mu, const RelaxedCurrent& current,
                                           double lift, double step = 0.1, int samples = 64);

// A line whose first buoy stands over a slack stretch of the bed in a current running in its plane, the
// loop over it apart from the line rising to the fairlead, the bed (its friction holding a stretch
// without tension) between them, every stretch on the bed laid straight. The current leans the loop
// over: the leg downstream of the buoy leaves the bed with no tension, along the load on it, and the leg
// upstream comes down to the bed tangent to it, its pull held there by the bed, the tension falling by
// w (mu cos a -+ sin a) a metre away from the loop (the stretch drawn towards it) to none. The loop is
// walked from the foot without tension over the buoy to where it comes down (on the line turned end for
// end where the current runs towards the fairlead, that foot then on the fairlead's side); its shape does
// not depend on the fairlead's distance. On the anchor's side the stretch lies slack to the anchor, or,
// the held foot there, carries its pull as friction_line's stretch at the anchor does. On the fairlead's
// side the line from the loop's foot up is friction_line_at's with its anchor there: its stretch on the
// bed, pulled by the line rising from it, must run out of tension short of the foot (and of the part of
// it holding the loop).
struct StandingLoop {
    bool found = false;
    // distance and pull at the fairlead; anchor: the tension at the anchor; lift: of the line rising to
    // the fairlead where it leaves the bed (kN; negative: heading back towards the anchor)
    FrictionLine line;
    double slack_foot = 0.0, held_foot = 0.0;  // unstretched from the anchor: the loop's feet
    double held = 0.0;    // the held foot's pull along the bed (kN)
    double hold = 0.0;    // unstretched length of the bed holding it (m)
    double foot_x = 0.0;  // horizontal distance of the loop's foot on the fairlead's side from the anchor (m)
    double on_bed = 0.0;  // unstretched length on the bed, both sides of the loop (m)
};

// The line of that shape at setting.distance whose line rising to the fairlead is found by
// friction_line_at from the pull `lift` where it leaves the bed and `on_bed`, the unstretched length on the
// bed from the loop's foot (a big buoy above, whose light line to the fairlead loops below it, gives several
// such lengths at one pull: the start picks the branch). Not found in still water or in a current across
// the plane only, where the stretch's tension reaches the part holding the loop, or where the steps do
// not settle.
StandingLoop standing_loop_at(const RelaxedSetting& setting, double mu, const RelaxedCurrent& current, double lift,
                              double on_bed, double step = 0.1);

}  // namespace pelhor::test
