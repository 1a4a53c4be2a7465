// Element formulas and gravity segments of the catenary line solver, the buoy force at a node and the
// small angle and vector helpers of the solver. Frame, units and the line-force convention: see
// catenary_model.h.
#pragma once

#include <array>

#include "linestatics/catenary_model.h"

namespace pelhor {

// Angles and plane vectors of the solver.
std::array<float, 2> UNITVC(float a);                                  // (cos a, sin a)
float DOT2(const std::array<float, 2>& p, const std::array<float, 2>& q);
void ANGSID(float& a, float& b);       // when a b < 0, 2 pi is added to the negative one
float ANGDIF(float a, float b);        // ANGPI(a' - b') with (a', b') brought to the same side
std::array<float, 2> PNTDIR(float x0, float z0, float a, float L);     // (x0 + L sin a, z0 + L cos a)
int ANGQUA(float a);                   // quadrant 1..4 of ANG2PI(a)
float RADDEG(float a);                 // a * 57.29578

// Submerged fraction of an element of length dl leaving height zc at line angle a, the water surface
// at zsurf.
float submerged_fraction(float zc, float a, float dl, float zsurf);

// Elastic catenary element under its own weight: end-1 force (H, V1) on the element, weight per unit
// length w (positive downwards, negative for a buoyant element), unstretched length L, axial
// stiffness EA. Results: end tensions T1, T2, end-2 force (H2, V2), spans X and Z from end 1 to end 2
// and the stretched length S.
void CATELE(float& T1, float H, float V1, float w, float L, float EA, float& T2, float& H2, float& V2, float& X,
            float& Z, float& S);

// The element with end-1 angle a1 and tension T1 under a uniform load qt along `ref` and qn normal to
// it: chord length and angle, end angle, end tension T2 and stretched length S.
void CATROT(float a1, float T1, float L, float qt, float qn, float ref, float EA, float& chord, float& chord_angle,
            float& end_angle, float& T2, float& S);

// The elastic cable element whose loads follow it: qt along the element's local tangent and the
// normal loads qnw (weight) and qnd (drag) perpendicular to it, all per unit unstretched length: the
// components, as CATROT takes them, of the loads on the element's mean direction r (qt along
// (sin r, cos r), the normal ones along (cos r, -sin r)), kept along and across the line as it turns
// from its start angle a1. The tension falls by qt per unit length and
// the line turns by -(qnw + qnd)/T per unit length; the stretch is T/EA. model: the element model of
// the segment (any value but 2, which is the rotated catenary of CATROT). Results: chord length and
// angle, end angle, end tension T2 and stretched length S. Returns 0, or -10 when the tension runs
// out inside the element (T1 or T2 not positive) or the data are not finite.
int CABEL1(float a1, float T1, float L, float qt, float qnw, float qnd, float EA, int model, float& chord,
           float& chord_angle, float& end_angle, float& T2, float& S);

// A catenary segment of constant stiffness under weight and buoyancy, with the water surface at zsurf,
// from its start node (in the shooting direction idir) at start_angle. Fills the segment's nodes (in
// one step, marking the inner node next to the end node with tension -10, when the segment lies wholly
// on one side of the surface). Returns 0, or -1 (reported) for impossible data, -10 for a start
// tension that is not positive.
int GRVSEG(const CatenarySegment& s, float zsurf, float start_angle, int idir, CatenaryLine& line, float& end_angle,
           float& stretched, int unit);

// The inner nodes of a segment computed in one step, from its start node, with weight w per unit length.
int CONSEG(const CatenarySegment& s, float w, int idir, CatenaryLine& line, int unit);

// Adds the force of buoy b at a node of height Z to the line force (tension T, angle a), with the drag
// of the current below the surface. Returns 0, -1 (table or current failure) or -10 (T < 0).
int ADBUOY(const CatenaryBuoy& b, const CatenaryCurrent& current, float Z, float& T, float& a, int unit);

}  // namespace pelhor
