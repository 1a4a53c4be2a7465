// The elastic catenary element of the cable solver: an extensible cable of unstretched length L and
// axial stiffness EA under a uniform distributed load q (N/m, any direction), hanging between two
// nodes. All values double precision, SI units.
//
// Local frame: ez = -q/|q| (against the load), ex = the unit part of the chord normal to ez,
// ey = ez x ex. The local span X >= 0 is along ex, the local rise Z along ez; an end force has the
// components TX along ex and TZ along ez; w = |q| acts along -ez. End forces are the forces that the
// nodes apply to the element, so F1 + F2 + q L = 0.
#pragma once

#include <array>
#include <span>

namespace pelhor {

// Elastic catenary relations: end-2 forces and the chord (Xc, Zc) that the end-1 forces
// (TX1, TZ1) give. For w < 0 the problem is mirrored (all signs reversed) and mirrored back.
void ELCAT(double TX1, double TZ1, double w, double L, double EA, double& TX2, double& TZ2, double& Xc,
           double& Zc);

// Flexibility F = d(Xc, Zc)/d(TX1, TZ1) at the end forces given; X is the target span.
void CATFLX(double w, double L, double EA, double X, double TX1, double TZ1, double TX2, double TZ2, double& F11,
            double& F12, double& F21, double& F22);

// Start tension of a taut element: the positive root T0 of
//   C = L (1 + T/EA) + q^2 L^3 / (8 EA T) - q^2 C^3 / (24 T^2)
// with q the load normal to the chord. Without normal load (or when the cubic in 1/T cannot be
// formed in double precision) the straight elastic bar tension EA (C/L - 1) is returned.
void TAUTEN(double qn, double L, double EA, double C, double& T0);

// The local problem: end forces of an element with span X and rise Z. Option 1 returns in KL the
// local stiffness d(TX1, TZ1)/d(X, Z), option 2 the flexibility. KL is (row, column), zero-based.
// Status 0, or -1 when the element iteration does not converge in 60 iterations (neither with the
// flexibility at the target span nor, repeated, with the exact flexibility).
void LOCAFX(double w, double L, double EA, double X, double Z, double accuracy, int option, double& TX1,
            double& TZ1, double& TX2, double& TZ2, double (&KL)[2][2], int print_unit, int& status);

// Local frame of an element (see above). ex, ey, ez are unit vectors; X >= 0 and Z the span and rise.
void ELFRAM(std::span<const double, 3> q, std::span<const double, 3> d, double (&ex)[3], double (&ey)[3],
            double (&ez)[3], double& X, double& Z);

// Solves one element: end forces F1, F2 and (stiffness switch 1) the 6x6 tangent stiffness KE, rows and
// columns (x1, y1, z1, x2, y2, z2), KE[row][col] = d(F1, F2)/d(end 1, end 2): positive semi-definite,
// since the forces on the element grow as its ends are pulled apart. Status 0 or -1.
void CAST3D(std::span<const double, 3> q, std::span<const double, 3> p1, std::span<const double, 3> p2,
            int stiffness, double L, double EA, double accuracy, double (&KE)[6][6], std::span<double, 3> F1,
            std::span<double, 3> F2, int print_unit, int& status);

// An element lying on a bed plane from its end A and hanging from where it leaves the bed up to its end
// B, under its load q (N/m) alone, in its frame of ELFRAM (ez against the load). The part on the bed runs
// straight along the bed in the plane of ex and ez through A, its tension falling towards A by
// w sin(beta) a metre where the bed rises towards B by beta in that plane (w = |q|, no friction); it
// leaves the bed running along it and hangs as the element's elastic catenary (ELCAT) up to B. n is the
// bed's unit normal out of it. FA and FB are the forces the nodes apply to the element: the bed carries
// the rest of its load. KE (stiffness 1): rows and columns (A xyz, B xyz), d(FA, FB)/d(A, B) but for the
// turn of the bed's slope along the element with its heading, made symmetric for the band solver; laid
// the unstretched length on the bed. Returns BED_LAID; or, with nothing written but laid 0, BED_HANGS
// where the element hangs from A free of the bed (B beyond where it would reach touching down in it),
// BED_LIES where it lies on the bed (B not above it, nearer A than the element hanging straight up from
// the bed would put it, or its part on the bed without tension).
inline constexpr int BED_LAID = 0, BED_HANGS = 1, BED_LIES = -1;
int CATBED(std::span<const double, 3> q, double L, double EA, std::span<const double, 3> pa,
           std::span<const double, 3> pb, std::span<const double, 3> n, int stiffness, double (&KE)[6][6],
           std::span<double, 3> FA, std::span<double, 3> FB, double& laid);

}  // namespace pelhor
