// The one entry for the static configuration of a single mooring line (LICONF), which hands the line
// to the catenary solver or to the finite-element cable model by its characteristic's input type, and
// the printout of a computed configuration node by node (PRLPRO).
#pragma once

#include <span>

#include "model/io_units.h"
#include "services/farray.h"

namespace pelhor {

// The configuration of `line`. ibcond 1: the fairlead tension `tens` is given on the catenary route
// (input type 2), the horizontal fairlead force `th` on the finite-element route (type 3); 2: the
// horizontal distance `xhor` is given. x3_anchor, x3_fairlead: end depths (X3, m). single_element 1:
// every segment one element (catenary route). Current: ncur levels at depths zlev with the speeds in
// the line plane (v_in) and normal to it (v_normal). rho: water density (kg/m3).
// Outputs as LICON1 and LICON2 give them (node 1 at the anchor): coords(3, nodes) from the fairlead,
// lateral, depth; node tensions, angles from the vertical, tension shortfalls; xhor, tens, th, the
// lateral force tn (finite-element route only), tv, suspended and grounded lengths, anchor tension;
// fangle: the fairlead angle from the vertical (catenary route, a start value when idefa is 1) or of
// the fairlead force above the horizontal (finite-element route, idefa 1 continues from the saved
// configuration); the touch-down node.
// status: 0, 1 accuracy warning or no equilibrium, negative failure. A line of another input type is
// refused with "***** Wrong value: LINPTY=" on `unit`, status -1 and nothing else written. A line whose
// fairlead stands below the plane of its bed rising towards it (catenary_line.h: fairlead_meets_bed_at)
// gets LINE_FAIRLEAD_IN_BED, nothing written: by distance at once (outputs untouched), by tension where
// the line found reaches there (outputs filled, no line); a fairlead in the ground at every distance
// (fairlead_meets_bed_at 0) at once however asked.
void LICONF(int line, int ibcond, float x3_anchor, float x3_fairlead, int single_element, int ncur,
            std::span<const float> zlev, std::span<const float> v_in, std::span<const float> v_normal, float rho,
            FArray<float>& coords, FArray<float>& tension, FArray<float>& angle, FArray<float>& shortfall,
            float& xhor, float& tens, float& th, float& tn, float& tv, float& susp, float& grounded, float& tanch,
            int idefa, float& fangle, int& touchdown, int unit, int& status);

// `line` lying slack, as a computed characteristic (input type 2 or 3) lies when its fairlead is nearer
// its anchor than a line hanging straight down to the bed and running straight on to the anchor: from
// the fairlead (x3_fairlead) straight down to the bed (x3_anchor), the rest on the bed towards the
// anchor `xhor` away; the length the distance leaves over lies on the bed folded back beyond the
// fairlead's foot (so the line still ends at its anchor). The hanging part is stretched by the weight
// below each point (the catenary's stiffness: the constant EA or the stress-strain table; the cable
// model's constant EA), its unstretched length the one that reaches the bed so (a line too short for
// that hangs whole); the part on the bed, without tension, is unstretched. Node tensions: the
// fairlead tension `tens` less the weight in water of the line above the node and the forces of the
// buoys there, not below 0, and 0 on the bed; angles from the vertical: 0 hanging, pi/2 on the bed
// towards the anchor, -pi/2 on the fold away from it. Outputs as LICONF gives them (node 1 at the
// anchor, one node at each element end); shortfalls 0.
// A negative xhor lays the line with nothing left over: its anchor where the part on the bed ends.
// Returns the slack limit, the tension of the line hanging straight down to the bed (N), with the
// length left over (m) in `excess` (negative: the line cannot lie slack at that distance; then the part
// on the bed is drawn stretched to the anchor); -1 for a line without a computed characteristic, with
// the arrays untouched; -2 when a buoy lifts the hanging part (such a line does not hang straight; the
// arrays are then sized but not laid, `excess` taken with the hanging part unstretched).
float slack_line(int line, float x3_anchor, float x3_fairlead, float xhor, float tens, FArray<float>& coords,
                 FArray<float>& tension, FArray<float>& angle, FArray<float>& shortfall, float& excess);

// Whether `line` at the fairlead tension `tens` (N) lies slack, its tension no more than its slack
// limit at these depths: a tension that low has no catenary. When it does, the arrays hold the line as
// slack_line lays it (the hanging part losing its weight in water per metre from the fairlead down, not
// below 0; on the bed, where friction has no tension left to take, 0); otherwise they are left for the
// catenary. Arguments as slack_line's.
bool lies_slack(int line, float x3_anchor, float x3_fairlead, float xhor, float tens, FArray<float>& coords,
                FArray<float>& tension, FArray<float>& angle, FArray<float>& shortfall);

// The table "Line profile for tension" from the fairlead down to the anchor: per node the distance
// from the fairlead, depth, lateral displacement (m), tension (kN) and angle from the vertical (deg),
// with the anchor, the segment connections and the touch-down node labelled. nodes: node count of the
// arrays (node 1 at the anchor); title_tension (N); the line's nseg segments from slot first_segment of
// the segment integers seg_int (element counts in field 2). Written on the screen unit (pausing every
// 19 lines) and, after "Results to file ?", on the report unit. pi converts the angles to degrees.
void PRLPRO(std::span<const float> distance, std::span<const float> lateral, std::span<const float> depth,
            std::span<const float> tension, std::span<const float> angle, int nodes, float title_tension, int nseg,
            const FArray<int>& seg_int, int first_segment, int touchdown, const UnitList& units, float pi);

}  // namespace pelhor
