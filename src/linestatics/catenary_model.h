// The catenary line solver's data for one line: its segments, buoys, current profile, controls and
// node arrays, in the solver frame: the line in its vertical plane, X horizontal from the anchor
// (end 1, node 1) towards the fairlead (end 2, node NNEL+1), Z upwards with the water surface at 0,
// line angles measured from the upward vertical towards +X (a piece of length L at angle a advances by
// (L sin a, L cos a)). Forces in N, lengths in m, weights per unit length in N/m.
//
// A line force at a node is its tension T and the line angle a: the part of the line already
// integrated pulls the next element at its first end with (H, V) = (-T sin a, -T cos a).
#pragma once

#include <array>
#include <vector>

#include "services/farray.h"

namespace pelhor {

inline constexpr int CATENARY_MAX_SEGMENTS = 20;   // segments of one line the solver holds
inline constexpr int CATENARY_MAX_TABLE = 10;      // points of a stress-strain table
inline constexpr int CATENARY_MAX_BUOY_POINTS = 6; // points of a buoy's vertical force table

// One segment of the line, numbered from the anchor.
struct CatenarySegment {
    int ieltyp = 0;           // 0 catenary, 1 stiff
    int iel1 = 0, iel2 = 0;   // first and last element; the segment's nodes are iel1 .. iel2 + 1
    int ibuoy = 0;            // buoy at end 1 (node iel1), 0 none
    float W = 0;              // weight in air per unit length
    float B = 0;              // buoyancy per unit length
    float cdnf = 0, cdlf = 0; // normal and longitudinal drag factors 0.5 rho d cd (N/m per (m/s)^2)
    float slgth = 0;          // unstretched length
    int iea = 1;              // points of the axial stiffness table (1: constant EA)
    std::array<float, CATENARY_MAX_TABLE> force{};   // axial forces (N); force[0] = EA when iea = 1
    std::array<float, CATENARY_MAX_TABLE> strain{};  // strains of the table
    int nsel() const { return iel2 - iel1 + 1; }
    float ea() const { return force[0]; }
};

// A buoy in the solver frame: heights (Z up) of its force table and the vertical forces (N, positive
// downwards like X3), and its horizontal drag coefficient (N/(m/s)^2).
struct CatenaryBuoy {
    int nfz = 0;
    std::array<float, CATENARY_MAX_BUOY_POINTS> z{}, f{};
    float cdh = 0;
};

// Current profile in the solver frame: level heights Z, in-plane speed along +X, normal speed.
struct CatenaryCurrent {
    int ncur = 0;
    std::vector<float> z, v1, v2;
};

struct CatenaryControls {
    // real controls
    float alim = 0.0001667f;    // error limit of the stiff segment angle (rad)
    float zsurf = 0.0f;         // Z of the water surface
    float angtol = 1.0e-8f;     // convergence of the load direction of a current-loaded element
    float total_length = 0;     // total stretched length of the last shot (out)
    float xerlim = 0.01f;       // error limit on the horizontal end position (m)
    float zerlim = 0.01f;       // error limit on the vertical end position (m)
    float t0 = 0;               // start tension of the tension search
    float a0 = 0;               // start angle at the start end
    float seabed = 0;           // seabed as a line angle, pi/2 - bottom slope
    float fric = 0;             // friction coefficient on the seabed
    float x1 = 0, z1 = 0, x2 = 0, z2 = 0;  // end points
    // integer controls
    int weight_correction = 0;
    int maxint = 25;            // iterations of a stiff segment
    int noint = 1;              // load-direction iterations per current-loaded element
    int chord = 0;              // 1: load direction from the previous shot's chord
    int element_model = 2;      // 2: rotated catenary element
    int idir = -1;              // -1 shoot from end 2 towards end 1, +1 the reverse
    int nshotz = 30;            // shots on the angle per trial tension
    int ibtang = 0;             // 0 no seabed, 2 touch-down search with friction
    int nsol = 1;               // final tension iterations (1: a single shot)
    int iastar = 0;             // 1: a0 is the first shot's start angle
};

// The whole solver state of one line.
struct CatenaryLine {
    std::vector<CatenarySegment> seg;   // seg[0] .. seg[nseg-1], anchor first
    std::vector<CatenaryBuoy> buoy;     // buoy[0] is buoy number 1
    CatenaryCurrent current;
    CatenaryControls ctl;
    float smslin = 0;                   // sum of the unstretched segment lengths
    int nnel = 0;                       // number of elements; nodes 1 .. nnel + 1
    // node arrays, 1 .. nnel + 1
    FArray<float> x, y, z, tension, angle, shortfall;
    // results of the last accepted shot
    int touchdown = 0;                  // highest node on the seabed, 0 none
    float grounded = 0;                 // grounded (stretched) length

    int nseg() const { return static_cast<int>(seg.size()); }
    void size_nodes() {
        for (FArray<float>* a : {&x, &y, &z, &tension, &angle, &shortfall}) a->resize(nnel + 1);
    }
};

}  // namespace pelhor
