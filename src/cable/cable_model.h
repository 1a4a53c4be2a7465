// The cable model: nodes joined by elastic catenary elements, with fixed, free and prescribed degrees of
// freedom, nonlinear springs on single degrees of freedom, point bodies, specified nodal forces, a
// current and an optional plane bottom. Axes x, y, z with z up; the water surface is z = 0 and the
// water lies below it. SI units. Node coordinates, element end forces and the equation system are
// double precision, the other reals single precision. Arrays count from 1.
//
// Degree of freedom 3 (n - 1) + k belongs to node n and direction k (1 x, 2 y, 3 z).
#pragma once

#include <array>
#include <vector>

#include "services/farray.h"

namespace pelhor {

struct CableModel {
    int nel = 0;   // elements
    int nnod = 0;  // nodes

    FArray<double> coor;       // (3, nnod) initial geometry on entry, equilibrium on return (m)
    FArray<int> inod;          // (2, nel) end-1 and end-2 node of every element
    std::vector<int> icrsmt;   // (nel) cross-section type of every element
    std::vector<float> eleng;  // (nel) unstretched length (m)
    std::vector<float> ea;     // (ncrsmt) axial stiffness per cross-section type (N)
    // (ld >= 4, ncrsmt): w weight in air (N/m), b buoyancy (N/m), cdn normal and cdt tangential drag
    // factors (N/m per (m/s)^2)
    FArray<float> crsrec;

    FArray<int> dofcode;  // (3, nnod) 0 free, 1 fixed, negative prescribed
    FArray<int> ieqn;     // (3, nnod) equation numbers from DOFNUM
    int ndof = 0, neq = 0, nband = 0;

    int nsprit = 0, nspri = 0;
    FArray<int> spring;           // (2, nspri): degree of freedom, spring type
    FArray<int> sprtyp;           // (2, nsprit): number of points np, index of the first value
    std::vector<double> sprtab;   // per type: np forces (N), then np coordinates (m)

    int nbody = 0, nbtyp = 0;
    FArray<int> body;       // (2, nbody): node, body type
    FArray<float> bodtyp;   // (3, nbtyp): weight (N), buoyancy (N), drag coefficient (N/(m/s)^2)

    int nforc = 0;
    std::vector<int> forcdof;   // (nforc) degree of freedom of each specified force
    std::vector<double> force;  // (nforc) N

    // Current: NCUR levels or nodes; LCUR 0 none, 1 (x, y) profile, 2 (x, y, z) profile,
    // -1 one velocity per node (NCUR = nnod).
    int ncur = 0, lcur = 0;
    std::vector<float> cuxvel, cuyvel, cuzvel, curlev;  // m/s, level z (m)

    // Bottom: ibot 0 none, 2 re-marked contact at every increment, 3 two load passes with contact
    // marked between them, other positive values a plane without re-marking.
    // botdat: xb, yb, zb a point of the plane; an, bn, cn its normal (out of the seabed); bostif
    // normal spring stiffness per node (N/m); redfac contact distance (m); a ninth value not used.
    int ibot = 0;
    std::array<float, 9> botdat{};
    std::vector<int> contact;     // (nel) 1 touches the bottom, 0 not; other values left alone
    float contact_factor = 1.0f;  // factor on the distributed load of touching elements
    int load_reduction = 0;       // 1: reduce the load of touching elements whatever ibot is
    // 1: the bed shelters the elements touching it, and a touch-down element lying on it, from the
    // current (no drag on them, as a line laid on the bed by catenaries takes it); 0: they keep their drag
    // (moved to their nodes with the rest of their load on reduction)
    int bed_shelters = 0;
    // 1: while the load of touching elements is reduced (contact_factor below 1), an element with one end
    // on the bed (on or below the plane) and the other above it lies on the bed from that end (from the
    // plane, where the end has sunk below it) and hangs from where it leaves it (CATBED) with its whole load, an element with both ends on the bed is a
    // touching one, and an element with neither end on the bed hangs free with its whole load.
    int laid_touchdown = 0;
    std::vector<int> bed_end;       // (nel) with laid_touchdown: 1 or 2 the end on the bed, 0 none or both
    std::vector<double> bed_laid;   // (nel) out: unstretched length of a touch-down element on the bed (m)

    FArray<double> elforc;  // (6, nel) out: F1 at inod1 and F2 at inod2, forces of the nodes on the element
    FArray<float> elload;   // (3, nel) out: distributed load per unit length (N/m)
};

// The bottom plane an x + bn y + cn z + d = 0 with its contact distance and spring stiffness.
struct BottomPlane {
    float an = 0.0f, bn = 0.0f, cn = 1.0f, d = 0.0f;
    float redfac = 0.0f;
    float bostif = 0.0f;
};

// The plane of the bottom data of the model (d = -(an xb + bn yb + cn zb)).
BottomPlane bottom_plane(const std::array<float, 9>& botdat);

}  // namespace pelhor
