// Segments of the catenary solver that need element-by-element work: a catenary segment in a current
// or with a stress-strain table (CURSEG), and a stiff segment (RIGEL2). Frame and conventions: see
// catenary_model.h.
#pragma once

#include "linestatics/catenary_model.h"

namespace pelhor {

// Switches of a current-loaded segment.
struct CurrentSegmentControls {
    int noint = 1;               // load-direction iterations per element (at least 1)
    int chord = 0;               // 1: load direction from the previous shot's chord
    int element_model = 2;       // 2: rotated catenary element (CATROT); any other: CABEL1
    int weight_correction = 0;   // 1: half-weight correction of the load direction
    float angtol = 1.0e-8f;      // convergence of the load direction
    bool store_angles = true;    // write the node angles
};

// Strain and axial stiffness of segment s at tension T: the constant EA, or its stress-strain table
// (strain 0 below the table's first force, extrapolated linearly beyond its last).
void segment_strain(const CatenarySegment& s, float T, float& eps, float& ea);

// Integrates segment s element by element from its start node in direction idir at start_angle under
// weight, buoyancy below zsurf and the drag of the current. Returns 0; -2 impossible data; -10 an
// element without tension (failing_element its local first node; quiet unless message_flag is 1);
// -1 another failure.
int CURSEG(const CatenarySegment& s, float zsurf, const CatenaryCurrent& current, float start_angle, int idir,
           const CurrentSegmentControls& c, CatenaryLine& line, float& end_angle, float& stretched,
           int& failing_element, int message_flag, int unit);

// Equilibrium of a stiff segment: a straight bar hinged at its ends, loaded by the line force at its
// first node (direction at1), its submerged weight and the current. alfco: start value of the bar
// angle in, bar angle out. Returns 0; 1 when the iteration limit was reached (warning; nodes, end
// angle and alfco unchanged); -1 impossible data; -10 no equilibrium or too low tension.
int RIGEL2(const CatenarySegment& s, CatenaryLine& line, float at1, float alim, int maxint,
           const CatenaryCurrent& current, int idir, float& alfco, float& end_angle, int& iterations, float& error,
           int message_flag, int unit);

}  // namespace pelhor
