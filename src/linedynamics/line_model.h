// Set-up of the element model of one mooring line for the frequency-domain line dynamics: the vessel's
// motion transfer functions in the model's convention, the control vectors of the analysis, and the
// model tables (element groups, segment properties, axial stiffness tables, element geometry, buoy
// records, inertia and drag coefficients per element, node coordinates, environment vector) from the
// line's segments, buoys and static configuration.
//
// The line is a chain of NEL two-node bar elements from the anchor (node 1) to the vessel connection
// (node NNODE = NEL + 1), three translations per node. Model axes: x as the program's X1, y = -X2,
// z = -X3 (z upwards, still water at z = 0). SI units; tables single precision, geometry double.
// All arrays count from 1. Constants: g = 9.81 m/s^2, water density 1025 kg/m^3.
#pragma once

#include <array>
#include <complex>
#include <span>

#include "services/farray.h"

namespace pelhor {

// The line as the caller hands it over (single precision, the program's axes).
//   ISEG (>= 4, NSEG): (2) elements of the segment, (3) buoy at the segment's first node (0 none),
//     (4) points NP of its axial stiffness curve (1: one modulus).
//   RSEG (>= 9 + 2 NP, NSEG): (1) a segment value carried along (its length), (2) diameter D,
//     (3) modulus E, (4) area factor fA (area fA pi D^2/4), (5) submerged weight per length w,
//     (6) ratio r of submerged weight to weight in air, (7) normal drag coefficient CDn, (8) tangential
//     CDt; with NP > 1 rows 10 ... 9 + NP the moduli (stresses) E1 ... ENP and rows 10 + NP ... 9 + 2 NP
//     the matching strains.
//   IBUOY (>= 1, buoys): (1, b) number n of points of buoy b's vertical-force table.
//   RBUOY (>= 2n + 5, buoys): positions (1 ... n) and vertical forces (n + 1 ... 2n) of the table, and
//     from row 2n: net weight in water W (N, negative when the buoy floats), horizontal and vertical
//     drag coefficients, mass M (kg), horizontal and vertical added-mass ratios.
struct LineInput {
    FArray<int> ISEG;
    FArray<float> RSEG;
    FArray<int> IBUOY;
    FArray<float> RBUOY;
    FArray<float> coordinates;  // (3, NNODE) static node coordinates
    FArray<float> tensions;     // (NNODE) static node tensions, N
    FArray<float> node_vector;  // (3, NNODE) a second three-component node array (the node currents)
    std::array<float, 6> top{}; // top-end vector (vessel position)
    float depth = 0.0f;         // water depth, m
    float zref = 0.0f;          // bottom reference level (vertical anchor coordinate)
    float slope = 0.0f;         // sea bed slope (rad), rising from the anchor towards the vessel
};

// The model tables that INISYS fills (sized by size_element_model).
struct ElementModel {
    FArray<int> SEGGRP;    // (24, NSEG): (2) first and (3) last element, (4) NP, (11) buoy at the first
                           // node, (12) buoy at the last node (0), (1), (13) 1
    FArray<float> SEGPRP;  // (36, NSEG): (3) mass per length, (4) displaced volume per length, (7) to (9)
                           // drag factors rho/2 D CD, (11) to (13) added mass per length in local x, y, z,
                           // (22) weight in air per length, (23) buoyancy per length
    FArray<float> AXSTIF;  // axial stiffness tables, segment after segment (EA, or strains then tensions)
    FArray<int> AXPTR;     // (NSEG + 1): first place of each segment's table
    FArray<double> ELGEO;  // (10, NEL): (1) unstretched length, (2..10) direction cosines by columns
    FArray<int> ELSEG;     // (NEL): segment of each element
    FArray<int> BUOYDF;    // (3, NBUOY): (2) the added-mass axis code
    FArray<float> BUOYPR;  // (9, NBUOY): mass, volume, ch, ch, cv, M ah, M ah, M av, -W
    FArray<double> NODCOR; // (3, NNODE): node coordinates, model axes
    FArray<float> ENVPAR;  // (15): g, rho, 1, kb, depth, g, bottom level, 0.01 kb, kb, bed slope (rad)
    FArray<double> NODVEC; // (3, NNODE): the second node array, model axes
    FArray<float> ELINER;  // (3 NEL): inertia coefficients rho A, rho A + Ma, rho A + Ma per element
    FArray<float> ELDRAG;  // (3 NEL): drag factors (rho/2) sqrt(8/pi) D (CDt, CDn, CDn) per element
    std::array<double, 6> TOPVEC{};
};

// The counts of the model in its control vector ICTRL (100 words, cleared first): (1) NSEG, (2) 24,
// (3) 36, (4) length of the axial stiffness tables, (6) 10, (7) 3, (8) highest buoy number, (12) 16,
// (13) 1, (15) 1, (16) NNODE, (18) 5, (19) 2, (20) 3, (36) 1, (38) bottom contact switch, (40) 5,
// (46) 1 (consistent mass), (47) 1, (53) 1, (69) NEL, (75) 1, (76) 3 NNODE - 6, (77) 1.
void element_model_control(const FArray<int>& ISEG, int NSEG, int bottom_contact, FArray<int>& ICTRL);

// Sizes (and clears) the tables of `model` from ICTRL.
void size_element_model(const FArray<int>& ICTRL, ElementModel& model);

// The vessel's WF motion transfer functions wfm (frequency, direction, dof), with their frequencies
// fre and directions dir, in the model's convention: FREVES = fre; DIRVES(j) = 2 pi - dir(NDIR + 1 - j)
// (mirrored and reversed, 2 pi = 6.2831855); TRFVES(j, k, d) = s(d) wfm(k, NDIR + 1 - j, d) with s = -1
// for surge and roll: the model's axes (z up, y to port) with a common -1 that refers the phase to the
// upward elevation, time factor still e^(+i w t) (TRANOM converts it). TRFVES holds (real, imaginary)
// pairs; the outputs are sized here.
void FEMARR(FArray<std::complex<float>>& TRFVES, FArray<float>& FREVES, FArray<float>& DIRVES,
            const FArray<std::complex<float>>& wfm, const FArray<float>& fre, const FArray<float>& dir);

// Control vectors of the one-sea-state analysis (sized here): element flags (NEL, all 1), IPARA and
// IPARB (50 each), RPARA (50: tolerance 0.005, damping factors 0 and 0.05, depth, lowest and highest
// frequency, g), RPARB (35, zero) and node flags (NNODE, 1 at the vessel connection). PN is the
// number of analysis frequencies in `frequencies`.
void FEMPAR(const FArray<int>& ICTRL, FArray<int>& IPARA, FArray<int>& IPARB, FArray<int>& element_flags,
            FArray<float>& RPARB, FArray<float>& RPARA, FArray<int>& node_flags, float depth,
            std::span<const float> frequencies, int PN);

// The model tables from the line (model sized by size_element_model with the same ICTRL).
// The unstretched length of an element is the length at which the segment's axial stiffness gives the
// element's mean static tension Tm: L EA/(EA + Tm) for one modulus, L/(1 + eps_m) for a tabulated
// curve, eps_m the strain of Tm on the curve. A buoy whose estimated volume (M g - W)/(rho g) is not
// positive is reported as a warning (with the continue pause) and kept.
// Returns 0, or -1 (reported under "INISYS" on LPU) when the line's tables do not hold what ICTRL and
// the segment records count; the model is then not usable.
int INISYS(const FArray<int>& ICTRL, ElementModel& model, const LineInput& line, int LPU);

}  // namespace pelhor
