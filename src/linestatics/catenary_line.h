// Static configuration of one multi-segment mooring line by the catenary method (LICON1), and the
// line characteristic generated from it over a range of fairlead tensions (LICHAR).
#pragma once

#include <span>
#include <vector>

#include "linestatics/catenary_model.h"
#include "linestatics/laid_line.h"
#include "model/io_units.h"
#include "services/farray.h"

namespace pelhor {

// The status of a line that lies on the bed above a buoy: the catenary method's one touch-down point
// cannot give it (its shot would hang through the bed or lay the buoy on it).
inline constexpr int LINE_THROUGH_SEABED = -13;

// The axial stiffness of the segment in `slot` of the segment tables (seg_int 5 x slots, seg_real 29 x
// slots) as the catenary takes it: with nea 1 the constant EA = emod x emfact x pi/4 x dia^2 in
// s.force[0]; with nea points (at most the solver's table) the axial forces stress x emfact x area
// and the strains of the stress-strain table. Sets s.iea, s.force and s.strain only.
void segment_stiffness(const FArray<int>& seg_int, const FArray<float>& seg_real, int slot, CatenarySegment& s);

// The line's configuration. Inputs: ibcond 1 fairlead tension `tens` given, 2 horizontal distance
// `xhor` given; the depths (X3, m) of the anchor and the fairlead; nseg segments from slot
// first_segment of the segment tables seg_int (5 x slots) and seg_real (29 x slots) of the system data
// (single_element 1: every segment one element); ibotco, anbot (rad), fric of the seabed; the buoy
// tables (2 x buoys, 17 x buoys) of nbuoy buoys; the current profile: ncur levels of in-plane speed
// v1, normal speed v2 at depths zlev (X3); the water density rho.
// Outputs in the caller's frame (node 1 at the anchor, nnel + 1 at the fairlead): coords(3, nodes)
// horizontal distance from the fairlead, lateral (0) and depth; node tensions, angles from the
// vertical and tension shortfalls (resized to the node count); the horizontal distance, fairlead
// tension and its horizontal and vertical components, suspended and grounded (stretched) lengths,
// anchor tension, fairlead angle from the vertical (a start value in when idefa is 1), touch-down node.
// The buoy tables and the current profile are not changed.
// accuracy: how closely (m) the shots meet the horizontal distance (ibcond 2) and the anchor's depth;
// the characteristics take 1 cm, a caller that differences two configurations a short step apart asks
// for more (a value that is not positive keeps 1 cm).
// Returns 0; 1 accuracy warning; -1 failure (reported on unit); -10 .. -12 no solution at the given
// tension (ibcond 1); LINE_THROUGH_SEABED (not reported, outputs untouched) when the line found would
// pass through the bed or lay a buoy on it; LINE_CLIMBS_ABOVE_FAIRLEAD (not reported, outputs
// untouched) for a line too long to reach its fairlead up a rising bed; LINE_BUOY_ABOVE_SURFACE (not
// reported, outputs filled) for a line laid by catenaries whose buoy stands above the water surface.
// as_it_lies: a buoyed line on a bed in a current is laid as it lies (laid_line.h), however often it
// comes down to the bed, instead of by the one touch-down point; where its tension `tens` lies below
// the least tension it is laid with, `least` (where given) gets that least tension (N).
struct CatenaryAccuracy {
    float distance = 0.01f, depth = 0.01f;
};
int LICON1(int ibcond, float x3_anchor, float x3_fairlead, int nseg, int single_element, int ibotco, float anbot,
           float fric, const FArray<int>& seg_int, const FArray<float>& seg_real, int first_segment, int nbuoy,
           const FArray<int>& buoy_int, const FArray<float>& buoy_real, int ncur, std::span<const float> v1,
           std::span<const float> v2, std::span<const float> zlev, float rho, FArray<float>& coords,
           FArray<float>& tension, FArray<float>& angle, FArray<float>& shortfall, float& xhor, float& tens,
           float& th, float& tv, float& susp, float& grounded, float& tanch, int idefa, float& fangle,
           int& touchdown, int unit, const CatenaryAccuracy& accuracy = {}, bool as_it_lies = false,
           float* least = nullptr);

// LICON1's one touch-down point in a current on a mesh of its own, whatever the element counts in
// seg_int: the current's load is summed over the elements, so on the user's (drawing) elements the
// line would move with them. Each segment in elements of at most ONE_TOUCHDOWN_ELEMENT_LENGTH (m), at
// least ONE_TOUCHDOWN_MIN_ELEMENTS and at most ONE_TOUCHDOWN_MAX_ELEMENTS; the outputs on the nodes
// of seg_int's element counts, as LICON1 gives them, the touch-down node the highest of those lying
// on the bed. Without a current, with single_element 1 or a segment without elements, LICON1 itself.
// Where `own_mesh` is given it gets that mesh's line (its element counts, nodes and touch-down node; no
// element counts where the line was computed on seg_int's): what is summed over the elements after it,
// the current's share across the line's plane at the fairlead, is summed there too.
struct OwnMeshLine {
    std::vector<int> elements;  // of each segment, from the anchor
    FArray<float> coords;       // coords(3, nodes) as LICON1 gives them
    int touchdown = 0;
};
inline constexpr double ONE_TOUCHDOWN_ELEMENT_LENGTH = 1.0;
inline constexpr int ONE_TOUCHDOWN_MIN_ELEMENTS = 20;
inline constexpr int ONE_TOUCHDOWN_MAX_ELEMENTS = 4000;
int one_touchdown_on_own_mesh(int ibcond, float x3_anchor, float x3_fairlead, int nseg, int single_element,
                              int ibotco, float anbot, float fric, const FArray<int>& seg_int,
                              const FArray<float>& seg_real, int first_segment, int nbuoy, const FArray<int>& buoy_int,
                              const FArray<float>& buoy_real, int ncur, std::span<const float> v1,
                              std::span<const float> v2, std::span<const float> zlev, float rho, FArray<float>& coords,
                              FArray<float>& tension, FArray<float>& angle, FArray<float>& shortfall, float& xhor,
                              float& tens, float& th, float& tv, float& susp, float& grounded, float& tanch, int idefa,
                              float& fangle, int& touchdown, int unit, OwnMeshLine* own_mesh = nullptr);

// The element count of each of the nseg segments from slot first_segment of the segment table seg_real
// (29 x slots) on the mesh of one_touchdown_on_own_mesh: elements of at most ONE_TOUCHDOWN_ELEMENT_LENGTH
// m, ONE_TOUCHDOWN_MIN_ELEMENTS to ONE_TOUCHDOWN_MAX_ELEMENTS a segment (a slot outside the table the
// least). A line laid as it lies in a current sums its share across the plane on it too.
std::vector<int> own_mesh_elements(const FArray<float>& seg_real, int first_segment, int nseg);

// Whether characteristic c (input type 2) at these end depths and current is a line the catenary
// method lays on the bed as it lies however often it touches it (a buoyed line on a bed in still
// water, or in any current with in_current; laid_line.h).
bool laid_by_catenaries(int c, float x3_anchor, float x3_fairlead, int ncur, std::span<const float> v1,
                        std::span<const float> v2, std::span<const float> zlev, bool in_current = false);

// The height (m) above the water surface of the highest buoy lifting the configuration coords(3,
// nodes) of characteristic c (node 1 at the anchor, the nodes of each segment as its element count
// gives them, in `seg_int` where given, else in the system's segment table); -1e30 where no buoy lifts
// it.
float highest_buoy_height(int c, const FArray<float>& coords, const FArray<int>* seg_int = nullptr);

// Whether characteristic c, its anchor and fairlead x3_anchor and x3_fairlead deep, is a line
// LICON1 refuses with LINE_CLIMBS_ABOVE_FAIRLEAD (laid_line.h): too long to reach its fairlead up the
// rising bed; its unstretched length and the height (m) it would climb along the bed, and in `held`,
// where given, the most of it its buoys can hold off the bed (m, 0 where none lifts it); `arch`, where
// given, true where that is what the arch over its one buoy takes up at its least tension.
bool climbs_above_fairlead(int c, float x3_anchor, float x3_fairlead, float& length, float& climb,
                           float* held = nullptr, bool* arch = nullptr);

// The words for LINE_CLIMBS_ABOVE_FAIRLEAD of `line` (characteristic c at these depths), on `unit`.
void report_climbs_above_fairlead(int line, int c, float x3_anchor, float x3_fairlead, int unit);

// The nearest horizontal distance (m) from the anchor at which characteristic c in still water reaches
// a fairlead x3_fairlead deep over its anchor x3_anchor deep (laid_line.h: nearest_reach), with its
// unstretched length (m); 0 where nothing bounds it so, and where the line reaches the fairlead at no
// distance (climbs_above_fairlead says so).
double nearest_reach_of(int c, float x3_anchor, float x3_fairlead, float& length);

// The words for `line` (characteristic c at these depths) asked in still water at the horizontal
// distance xhor (m), nearer its anchor than nearest_reach_of: too long to reach the fairlead there.
void report_too_near(int line, int c, float x3_anchor, float x3_fairlead, float xhor, int unit);

// The status of a line asked at a horizontal distance from its anchor where its fairlead stands below
// the plane of the sea bed rising towards it: a fairlead in the ground has no line.
inline constexpr int LINE_FAIRLEAD_IN_BED = -16;

// The horizontal distance (m) from the anchor (x3_anchor deep) beyond which a fairlead x3_fairlead deep
// stands below the plane of characteristic c's sea bed, rising towards the fairlead; 0 where it stands
// there at every distance (no higher than the anchor on a rising bed, lower than it on a level one);
// infinite where the bed falls (or c has none), or the fairlead stands above a level bed.
double fairlead_meets_bed_at(int c, float x3_anchor, float x3_fairlead);

// The words for LINE_FAIRLEAD_IN_BED of `line` (characteristic c at these depths) at the horizontal
// distance xhor (m) from the anchor (where it stands in the ground at every distance, the words say so
// whatever xhor), on `unit`.
void report_fairlead_in_bed(int line, int c, float x3_anchor, float x3_fairlead, float xhor, int unit);

// Whether characteristic c is a buoyed line on a sea bed: one that may come down to the bed above its
// buoy, which the catenary method cannot give and the cable model of the line can.
bool buoyed_on_bed(int c);

// Whether the configuration coords(3, nodes) of characteristic c (node 1 at the anchor, x3_anchor deep;
// the nodes of each segment as its element count gives them) lies on the bed, within 0.2 m, at a node
// above the lowest buoy: a line touching the bed twice.
bool lies_on_bed_above_buoy(int c, const FArray<float>& coords, float x3_anchor);

// The words for LINE_THROUGH_SEABED: `line` at the fairlead tension tens (N, ibcond 1) or the
// horizontal distance xhor (m, ibcond 2) cannot be computed by the catenary method; the finite-element
// characteristic can. Written on `unit`.
void report_through_seabed(int line, int ibcond, float tens, float xhor, int unit);

// The words for LINE_BUOY_ABOVE_SURFACE: `line` at the fairlead tension tens (N, ibcond 1) or the
// horizontal distance xhor (m, ibcond 2) would carry a buoy `height` m above the sea surface. On `unit`.
void report_buoy_above_surface(int line, int ibcond, float tens, float xhor, float height, int unit);

// The seven columns of one level of a characteristic (npocha points each), the anchor-end tension
// shortfall of each point and its fairlead angle (rad, in [-pi, pi]).
struct CharacteristicColumns {
    std::vector<float> xl, t, tx, ty, tz, susp, tanch, aux, angle;
};

// The characteristic `ichar` (linpty 2) for one vertical level of the fairlead (level_offset m below
// its position; vessel_x3 the vessel's vertical position), over fairlead tensions spaced
// quadratically from an estimated minimum to tmax of the characteristic. range_mode 1 asks the user
// for the range, 0 estimates it, -1 reuses the range of the previous call. `line` names the line in
// the question header. A point that cannot be solved raises the minimum by 5 % and restarts.
// Returns 0 or the last positive status of the configuration; -1 for an empty range (reported) or a
// failure of the configuration.
int LICHAR(int ichar, int line, float level_offset, float vessel_x3, int nbuoy, int ncur, std::span<const float> v1,
           std::span<const float> v2, std::span<const float> zlev, float rho, CharacteristicColumns& out,
           int range_mode, const IoUnits& io);

// The range LICHAR keeps between calls (N), for tests.
void lichar_range(float& tmin, float& tmax);
void reset_lichar_range();

}  // namespace pelhor
