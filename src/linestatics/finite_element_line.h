// Static configuration of one mooring line by the finite-element cable model (LICON2): the line's
// segments, buoys and seabed from its characteristic become a chain of elastic catenary elements from
// the anchor (node 1) to the fairlead (node nel + 1), solved by the cable solver for a given
// horizontal fairlead force or a given horizontal distance.
//
// The model frame has x horizontal from the anchor towards the fairlead, y lateral and z upwards with
// the water surface at z = 0; results are handed back in the caller's frame: horizontal distance from
// the fairlead, lateral coordinate and depth X3. N, m, rad.
#pragma once

#include <span>
#include <vector>

#include "cable/cable_model.h"
#include "cable/cable_solver.h"
#include "services/farray.h"

namespace pelhor {

// Mode of LICON2: the horizontal fairlead force is given (any other mode: the horizontal distance).
inline constexpr int FE_FORCE_MODE = 1;

// The configuration of `line` (its characteristic must be of input type 3).
// mode: FE_FORCE_MODE, th given; otherwise xhor given. x3_anchor, x3_fairlead: depths of the ends.
// Current: ncur levels at depths zlev (X3) with the speed in the line plane along the line's horizontal
// direction from the fairlead towards the anchor (v_in) and the speed 90 degrees clockwise from it seen
// from above (v_normal); below the deepest level there is no current.
// Outputs (resized to the node count): coords(3, nodes), node tensions, angles from the upward
// vertical and tension shortfalls (friction in excess of the tension); the horizontal distance (out in
// force mode: the distance found without current), the fairlead tension and its horizontal in-plane,
// lateral and vertical components, the suspended and grounded lengths, the anchor tension, the angle of
// the fairlead force above the horizontal and the touch-down node (left as it is without seabed).
// start 1: start from the configuration saved by the last successful call for the same line, node count
// and end depths (the straight chord otherwise); any other value starts from the chord.
// Messages go through PELERR on `unit`.
// mesh: the element count of each of the line's segments (from the anchor) where it is to differ from
// the characteristic's own; empty, the characteristic's counts.
// Returns 0; 1 no equilibrium found (a warning has been reported); negative on failure.
int LICON2(int line, int mode, float x3_anchor, float x3_fairlead, int ncur, std::span<const float> zlev,
           std::span<const float> v_in, std::span<const float> v_normal, FArray<float>& coords, FArray<float>& tension,
           FArray<float>& angle, FArray<float>& shortfall, float& xhor, float& tens, float& th, float& tn, float& tv,
           float& susp, float& grounded, float& tanch, int start, float& fangle, int& touchdown, int unit,
           std::span<const int> mesh = {});

// The configuration of `line` by the cable model of LICON2 at the fairlead tension tens (N, current
// included): the horizontal fairlead force is adjusted until the tension is met within 1e-5 of it.
// The same arguments and outputs as LICON2 (tens in); the outputs are written only on success.
// Returns 0, or the failing status of LICON2 (1 when the tension was not met in 30 trials).
int finite_element_at_tension(int line, float x3_anchor, float x3_fairlead, int ncur, std::span<const float> zlev,
                              std::span<const float> v_in, std::span<const float> v_normal, FArray<float>& coords,
                              FArray<float>& tension, FArray<float>& angle, FArray<float>& shortfall, float& xhor,
                              float tens, float& th, float& tn, float& tv, float& susp, float& grounded, float& tanch,
                              float& fangle, int& touchdown, int unit, std::span<const int> mesh = {});

// The mesh a catenary-characteristic line (input type 2) gets from laid_line_mesh: no element longer
// than LAID_LINE_ELEMENT_LENGTH (m) and at least LAID_LINE_MIN_ELEMENTS a segment. A slack line turns
// onto the bed over a few metres: elements of 10 m put a buoyed chain's tension 1.1 kN off.
inline constexpr double LAID_LINE_ELEMENT_LENGTH = 3.0;
inline constexpr int LAID_LINE_MIN_ELEMENTS = 4;

// The element count of each segment of `line` (from the anchor) on a mesh of its own, whatever the
// counts the user gave for drawing (a segment the drawing gives no elements, or more than
// MAX_ELEMENTS_PER_SEGMENT, keeps its count, which LICON2 refuses). extra: a finer mesh for another
// try, each segment in half as many elements again a try. Empty where the line has no segments.
std::vector<int> laid_line_mesh(int line, int extra = 0);

// A catenary-characteristic line lying on the sea bed on both sides of a buoy (which the catenary
// method cannot lay in a current) by the cable model on the mesh of laid_line_mesh, so that its answer
// does not depend on the element counts the user gave for drawing. ibcond 1: the fairlead tension tens
// given (as finite_element_at_tension); otherwise the horizontal distance xhor (as LICON2).
// The outputs as LICON2's, on the characteristic's own nodes (each from the nodes of the own mesh on
// either side of it, linear in the unstretched length): touchdown is the highest of them lying on the
// bed, grounded the stretched length of every stretch lying on the bed, each stretch from where the
// hanging catenary next to it would touch the bed (not a whole element), susp the rest of the line.
// The outputs are written only on success. Returns 0, or the failing status.
int finite_element_laid_line(int line, int ibcond, float x3_anchor, float x3_fairlead, int ncur,
                             std::span<const float> zlev, std::span<const float> v_in, std::span<const float> v_normal,
                             FArray<float>& coords, FArray<float>& tension, FArray<float>& angle,
                             FArray<float>& shortfall, float& xhor, float& tens, float& th, float& tn, float& tv,
                             float& susp, float& grounded, float& tanch, float& fangle, int& touchdown, int unit);

// Horizontal distance of the straight start chord under a given force: halfway between the taut chord
// sqrt(L^2 - dz^2) and the distance L - dz of a line lying slack on the bottom.
float force_mode_start_distance(float length, float dz);

// What LICON2 keeps from one call to the next: the cable model and the solver's work arrays (sized
// anew only when a count changes) and the start configuration saved by the last successful first
// stage, with the line, node count and end depths it belongs to.
struct FiniteElementLineState {
    CableModel model;
    CableWork work;
    CableControl control;
    std::vector<double> saved;   // 3 per node
    bool ever_saved = false;     // a start configuration has been saved in this run
    bool saved_valid = false;    // `saved` holds the configuration of the call below
    int saved_line = 0, saved_nnod = 0;
    float saved_x3_anchor = 0, saved_x3_fairlead = 0;

    void reset() { *this = FiniteElementLineState{}; }
};
extern FiniteElementLineState FE_LINE_STATE;

// The cable model of the last LICON2 call (for tests and diagnostics).
const CableModel& finite_element_model();

}  // namespace pelhor
