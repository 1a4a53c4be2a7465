// A buoyed line on a sea bed computed as it lies, by catenaries: from the fairlead down, each hanging
// stretch an elastic catenary between the points where the line leaves the bed and comes back to it,
// each grounded stretch straight along the (sloped) bed with the bed's friction fully mobilised
// (towards the anchor the tension falls by the weight along the bed and by friction times the weight
// normal to it, never below zero; a clump on the bed likewise). A buoy can never lie on the bed: the
// line leaves the bed on the fairlead side of it where the arc over the buoy (and over the clumps and
// buoys that follow) comes back to the bed touching it, or reaches the anchor. So a line may lie on
// the bed once, twice or more, or hang clear of it to the anchor. The catenaries are integrated in
// closed form (a stress-strain table's stretch by quadrature), independent of the element counts,
// which only place the output nodes. In a current each hanging stretch is loaded as the catenary
// method's elements load a line, in the line's plane (its weight, the drag of the current in the plane
// along and across it, the speed across it counting the current normal to the plane, and the drag on
// its buoys), on a mesh of the solver's own: steps of at most 25 m, each an elastic catenary under the
// load at its middle; the stretches on the bed are laid as in still water.
//
// Frame and node arrays: those of the catenary solver (catenary_model.h), node 1 at the anchor.
#pragma once

#include <span>

#include "linestatics/catenary_model.h"

namespace pelhor {

// Whether `line` (segments, buoys, current and controls set as LICON1 sets them) is one this solver
// computes: a line on a bed (ctl.ibtang > 0) with a buoy at a joint (a force table lifting the line
// somewhere), no current (or any, with in_current), no stiff segment, its fairlead under water and
// above the anchor.
bool lays_as_catenaries(const CatenaryLine& line, bool in_current = false);

// Status of a line on a bed rising towards its fairlead that is too long to reach the fairlead at any
// tension (climb_above_fairlead).
inline constexpr int LINE_CLIMBS_ABOVE_FAIRLEAD = -15;

// How far (m) `line` would climb above its fairlead, more than 0 where no configuration of it reaches
// the fairlead: a line on a bed rising towards the fairlead at the angle b that nothing lifts (no
// segment lighter than water, no joint force lifting it at any depth, no stiff segment) leaves the bed
// no less steep than the bed and, in still water, only gets steeper going up, so each metre of it
// climbs at least sin b and the whole, stretched or not, at least L sin b over the anchor. In a current
// in the line's plane the same holds where the drag cannot turn the line flatter than the bed: going
// up, the line's tension grows by minus the load on each metre, which stays within the directions
// rising at least at b (the tension, and so the line, with them) while the drag per metre at its
// largest (any direction of the line, the current's largest speed) is at most the weight in water
// times cos b, and a clump's drag at most its weight times tan b. Returns L sin b less the fairlead's
// height over the anchor where that holds, else 0 (also when it cannot tell: lifted lines, stronger
// currents, a current across the plane, no bed).
// A line its buoys lift, in still water, climbs so all but the most of it they can hold off the bed
// (`held`, where given, gets that, m): no more than the sum of their largest lifts over the lightest
// weight in water per metre (laid_line.cpp: held_off_bed; in a current it cannot tell), the line laid
// as the program lays it, each stretch on the bed straight along it towards the fairlead. Where one buoy
// lifts a line of one weight, the arch over it at the least tension the bed leaves the line before it
// holds less (laid_line.cpp: least_arch): `held` gets that and `arch`, where given, true.
double climb_above_fairlead(const CatenaryLine& line, double* held = nullptr, bool* arch = nullptr);

// Whether a current of ncur levels, its speeds in the line's plane and across it, is nil at every level
// (a level beyond a span's end counts as nil).
bool still_water(int ncur, std::span<const float> in_plane, std::span<const float> across);

// The nearest horizontal distance (m) from the anchor at which `line` in still water on a level bed or
// one rising towards the fairlead, nothing lifting it, can reach its fairlead: every metre of it lies
// up the bed or leaves it no less steeply than the bed rises and never leans back (the horizontal
// tension at or above zero), so covers at most (1 - sin b) / cos b of its way out and its climb
// together; at X it is no longer than X (1 - sin b) / cos b + the fairlead's height over the anchor
// (on the bed to below the fairlead, then straight up). 0 where nothing bounds it so (a current, a
// falling bed, a stiff segment, one lighter than water, a fairlead no higher than the anchor, a buoy
// lifting it: such a line nearer in than its least gathers its slack on the bed) or it reaches any
// distance.
double nearest_reach(const CatenaryLine& line);

// Status of a line with a buoy standing above the water surface and above its force table's shallowest
// depth, whose end value would go on lifting it there.
inline constexpr int LINE_BUOY_ABOVE_SURFACE = -14;

// Whether a buoy lifting `line` (its nodes laid) stands above the water surface and above its force
// table's shallowest depth; `buoy_height` gets the height above the surface of the highest buoy lifting
// it (m, negative below it; -1e30 where none lifts it).
bool holds_buoy_beyond_table(const CatenaryLine& line, float& buoy_height);

// The line's configuration: ibcond 1 at the fairlead tension `tens` (N; xhor out), 2 at the
// horizontal distance `xhor` (m) from the anchor (tens out), 0 the line of the least fairlead tension
// it exists with (both out). The anchor at (ctl.x1 = 0, ctl.z1), the
// fairlead at ctl.z2; closure ctl.xerlim. Fills the node arrays (x, z from the anchor, tensions,
// angles, shortfalls), line.touchdown (the highest node on the bed), line.grounded (every grounded
// stretch) and ctl.total_length, and gives the height above the surface of the highest buoy
// (`buoy_height`, negative below it).
// Returns 0; -10 no line at that tension (too slack to reach the bed as a catenary, or the least
// tension not reached: then `least`, where given, gets that least tension, N); -3 no line at that
// distance; LINE_BUOY_ABOVE_SURFACE (outputs filled). `met_pull_down`, where given, is set once the
// search meets a stretch between touch-downs that the line above would pull down a frictionless bed
// rising towards the fairlead (pulled_down_bed; left as it was where it meets none).
int lay_as_catenaries(CatenaryLine& line, int ibcond, float& xhor, float& tens, float& buoy_height,
                      float* least = nullptr, bool* met_pull_down = nullptr);

// Whether `line` in a current on a frictionless bed rising towards its fairlead, which lay_as_catenaries
// finds at no tension at the distance xhor (m), closes there only with a stretch between touch-downs
// that the line above, coming down on it heading away from the anchor under tension, would pull down
// the bed (nothing on such a bed holds it: no line). Searches the distance once more; false wherever
// the search that refused it met no such stretch (its met_pull_down not set), which searched again
// lays every line as before.
bool pulled_down_bed(const CatenaryLine& line, float xhor);

}  // namespace pelhor
