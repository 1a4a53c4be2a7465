// Element stiffness of the bar-element line model: strain, tension and tangent stiffness of a bar from
// its end coordinates, the tension and axial stiffness of a segment from its elasticity table, the
// element's direction cosines, the tension-recovery transformation and the vertical stiffness of a
// buoy from its vertical-force table.
//
// Axes of the line model: z points upwards, the still-water surface is z = 0. Geometry and matrices
// are double precision, tables single precision. 6 x 6 matrices are stored by columns (entry (i, j) at
// place 6(j - 1) + i, counted from 1), rows and columns ordered (x1, y1, z1, x2, y2, z2); 3 x 3 matrices
// likewise. The direction-cosine matrix T holds the local axes as rows, in global components:
// row 1 the element axis (node 1 to node 2), rows 2 and 3 the transverse axes.
//
// Elasticity table of a segment (from its own first place): IEA = 1, one value EA (N); IEA = n > 1,
// n strains (ascending or descending) followed by the n tensions (N).
//
// Statuses: 0 on success; each routine sets it at entry.
#pragma once

#include <span>

namespace pelhor {

// Tangent stiffness of a bar of unstretched length L0 between X1 and X2: strain (L - L0)/L0, tension T
// and tangent EA from the segment's table (IEA = word 4 of the segment's integer record `isegm`),
// K = [[k, -k], [-k, k]] with k = (EA/L^3) d d^T + (T/L) I, d = X2 - X1. The result record `elm16`
// receives T in word 1 and the strain in word 7. neatab is passed on, not used.
// Status -2 (with the routine's lines on LPU) when the deformed length exceeds 1e12 m or is zero, when
// L0 is not positive, or when the table look-up fails; K and the record are then not written.
void BARSTIFF(double L0, std::span<const int> isegm, std::span<const float> eatab, int neatab,
              std::span<const double, 3> X1, std::span<const double, 3> X2, std::span<double> elm16,
              std::span<double, 36> K, int LPU, int& IERR);

// Tension T and tangent axial stiffness EA at strain eps from an elasticity table with IEA points
// (the unused argument is kept for the callers' order). IEA < 1, or a table too short for IEA points:
// -2; a failed interpolation: -1.
void AXIALSTIFF(double eps, std::span<const float> table, int unused, int IEA, double& T, double& EA, int LPU,
                int& IERR);

// Linear interpolation y(x) with its slope in the table (XT, YT) of n points, extrapolating linearly
// on the end intervals. n = 1: y = YT(1) and, when XT(1) is not 0, slope = YT(1)/XT(1) (otherwise the
// slope is left as it was). n < 1, or n beyond the arrays: -1 with the dimension message.
void LINT1(std::span<const float> XT, std::span<const float> YT, int n, int unused, float x, float& y,
           float& slope, int LPU, int& IERR);

// Interval of x in a table of n points by bisection: 0 below the first point, n at or beyond the last;
// ascending when XT(1) < XT(n), otherwise descending.
int SEGSRC(std::span<const float> XT, int n, float x);

// Direction cosines of the element from X1 to X2 (rows: axis, local y, local z). Local z is the axis
// crossed with a horizontal auxiliary vector (perpendicular to the axis' horizontal projection, or
// +-global y for an element along x or within 0.1 rad of straight up), local y completes the triad.
void ELMDIR(std::span<double, 9> T, std::span<const double, 3> X1, std::span<const double, 3> X2);

// v(1..3) = T v(1..3) and v(4..6) = T v(4..6).
void ROWTRF(std::span<double, 6> v, std::span<const double, 9> T);

// Transposes the n x n matrix A (stored by columns) in place.
void TRANSQ(std::span<double> A, int n);

// Vertical stiffness of a buoy at position z from its table of n positions and n vertical forces
// (table: positions, then forces): minus the slope of the force at z; 0 for a one-point table.
// A failed interpolation (or a table shorter than 2n values): -1 and a message on LPU.
float BUOYSTF(float z, int n, std::span<const float> table, int LPU, int& IERR);

namespace linedyn {

// Linear interpolation of the table (XT, YT) of n increasing points at the m increasing queries XQ:
// values YQ and slopes SQ, extrapolating on the end intervals. Refused (-1, reported through the
// error reporter under "INTLIN" on LPU): n < 2, or arguments or queries not increasing by more than
// 1e-12; counts beyond the arrays are refused the same way as a too small n.
void INTLIN(int LPU, int n, std::span<const float> XT, std::span<const float> YT, int m, std::span<const float> XQ,
            std::span<float> YQ, std::span<float> SQ, int& IERR);

}  // namespace linedyn

}  // namespace pelhor
