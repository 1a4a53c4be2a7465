// Assembly of the line model's linear system: equation numbering and skyline profile of the bar chain
// (both end nodes driven), and the element stiffness, tension-recovery and mass matrices added into the
// system stiffness and mass, with the coupling of the free equations to the six driven dofs and the
// seabed springs of elements on or near the bottom.
#pragma once

#include <span>
#include <vector>

#include "linedynamics/line_model.h"
#include "services/farray.h"

namespace pelhor {

// Numbering and profile arrays of the line model (see skyline_assembly.h for their meaning).
// SOLCTL is the assembly's control record (50 integers, MCTRL there).
struct SkylineTopology {
    FArray<int> SOLCTL;
    FArray<int> MENOD, MPENOD, MSC, MPNDOF, MCDOF, MPMCEQ, MEQNO, MSKY;
    FArray<double> CCOEF;
    std::vector<int> IWORK;
};

// Element matrices and the system of the line: per element (columns) the 6 x 6 stiffness EMATK,
// mass EMATM and tension-recovery matrix EMATT by columns, and the result record ELM16 (1 tension,
// 7 strain). SKYK and SKYM: stiffness and mass in skyline form (with the lumped mass option SKYM holds
// the NEQ diagonal masses); RCOUP: six columns of NEQ values, the coupling of the free equations to the
// driven dofs (anchor x, y, z, then vessel connection x, y, z).
struct LineSystem {
    FArray<double> EMATK, EMATM, EMATT, ELM16;
    std::vector<double> SKYK, SKYM, RCOUP;
};

// Topology of the chain of ICTRL(69) elements (element k joins nodes k and k + 1, three dofs per node,
// the dofs of the first and last node prescribed by equations u = -1.0 in dof order), then the
// profile by PRASS. The arrays are sized here. IERR 0, or -1 with a message when PRASS fails.
void BUILDFEM(const FArray<int>& ICTRL, SkylineTopology& topology, int LPU, int& IERR);

// For every element: ELEMENTMAT, the stiffness into SKYK (coupling to the driven dofs into RCOUP), the
// mass into SKYM (consistent option ICTRL(46) = 1) or the diagonal masses into SKYM as a vector, and
// the bottom springs when ICTRL(38) = 1 and ICTRL(72) = 0. Writes the direction cosines into the
// element geometry. The system arrays are sized and cleared here. IBUOY and RBUOY are the buoy tables
// of the line (vertical-force tables). IERR 0, or -1 at the first failure, with a message.
void BUILDSYS(const FArray<int>& ICTRL, SkylineTopology& topology, ElementModel& model, const FArray<int>& IBUOY,
              const FArray<float>& RBUOY, LineSystem& system, int LPU, int& IERR);

// The matrices of element iel (unstretched length L0) between X1 and X2: direction cosines T, tangent
// stiffness K (with the vertical stiffness of buoys at its ends), tension-recovery matrix KT (the
// stiffness turned into local axes and transposed: its first column times the element displacements
// gives the force along the element at node 1), mass M (consistent with mass_option 1, else the
// lumped diagonal in places 1 to 6) and the result record. g is not used (the mass is per length).
// IERR 0, or -1 with a message when the stiffness or a buoy table fails.
void ELEMENTMAT(int iel, double L0, float g, float mass_ratio, std::span<const int> seggrp,
                std::span<const float> segprp, std::span<const float> axstif, int naxstif, const FArray<int>& BUOYDF,
                const FArray<float>& BUOYPR, const FArray<int>& IBUOY, const FArray<float>& RBUOY,
                std::span<const double, 3> X1, std::span<const double, 3> X2, int mass_option, std::span<double, 9> T,
                std::span<double, 36> K, std::span<double, 36> KT, std::span<double, 36> M, std::span<double> elm16,
                int nedof, int LPU, int& IERR);

// The sea bed under the line (model axes, z up): the plane through (x0, y0, level) that rises by
// the angle `slope` along the horizontal unit direction (ex, ey), the line's direction from its anchor
// towards the vessel. level is the bottom level parameter (the bed at the anchor plus the first
// segment's radius); a flat bed has slope 0.
struct SeaBed {
    double level = 0.0, x0 = 0.0, y0 = 0.0, ex = 1.0, ey = 0.0, slope = 0.0;
};

// The sea bed of the model: the level ENVPAR(7) at the anchor (node 1), rising by ENVPAR(10) towards
// the last node (flat where that node stands straight above the anchor).
SeaBed sea_bed(const ElementModel& model);

// Seabed springs of element iel: each end node below the contact level 0.5 Deq above the bed under it
// carries half the element's springs normal to the bed (kv, per length of the element), along the
// element's projection on the bed (ka) and across it in the bed (kl) (per length of that projection);
// on a flat bed vertical, along the horizontal projection and across it. Nothing for an element
// normal to the bed. Added with the driven-dof coupling into RCOUP. IERR 0 or -1.
void BOTSTIFF(int iel, float kv, float ka, float kl, const SeaBed& bed, float Deq, SkylineTopology& topology,
              const FArray<double>& NODCOR, std::span<double> SKYK, std::span<double> RCOUP, int LPU, int& IERR);

}  // namespace pelhor
