// Wave kinematics of the line model: the integration points along the elements with their current,
// the analysis frequencies with their wave numbers and depth attenuation, and the phase and direction
// factors of the particle motion at every point (model axes, z upwards, still water at z = 0).
//
// Integration point p of element e is number (e - 1) NIPEL + p; the first and last points of an element
// lie on its end nodes. TELEM (9, NEL): each element's direction cosines by columns (T v gives v in the
// element's local axes, x along the element).
#pragma once

#include <span>
#include <vector>

#include "services/farray.h"

namespace pelhor {

// Simpson weights of NIPEL points: 1, 4, 1 (3); 1, 4, 2, 4, 1 (5); 1, 4, 2, 4, 2, 4, 1 (7); and
// 1, 4, 2, 4, 2, 4, 2, 4, 1 for any other count.
void SIMPWT(int NIPEL, std::span<double> W);

// Distance of the points a and b (three coordinates each).
double DIST3(std::span<const double> a, std::span<const double> b);

// Integration points, frequencies and attenuation of one line model.
//   ENV: water depth, lowest and highest analysis frequency (rad/s), g (single precision).
//   XNODE, VNODE (3, nodes): node coordinates and node currents (model axes); ICUR >= 1 takes the
//     current, turned into each element's axes and interpolated linearly between its end nodes.
//   Out: ELLEN (NEL) element lengths; X, Y, ZPT (NIP) point coordinates; W (NIPEL) Simpson weights;
//     FREQ, WAVNUM (NFREQ); ATT (2, NIP, NFREQ) horizontal and vertical attenuation ((0, 0) above the
//     water); VMEAN (3, NIP) the current in local axes; XI (NIPEL) local coordinates (i - 1)/(NIPEL - 1);
//     IELPT (NIP) the element of each point.
// Frequencies: equidistant from the lowest (0.001 when the lowest is 0) with the step
// (highest - lowest)/(NFREQ - 1), or the highest frequency itself as step when NFREQ = 1. IERR is 0.
void BERNT(int NFREQ, int NIPEL, int NEL, int ICUR, const FArray<int>& MENOD, const FArray<int>& MPENOD,
           const FArray<double>& XNODE, const FArray<double>& VNODE, const FArray<double>& TELEM,
           std::span<const float> ENV, std::span<double> ELLEN, std::span<double> X, std::span<double> Y,
           std::span<double> ZPT, std::span<double> W, std::span<double> FREQ, std::span<double> WAVNUM,
           FArray<double>& ATT, FArray<double>& VMEAN, std::span<double> XI, std::span<int> IELPT, int NIP, int LPU,
           int& IERR);

// Phase and direction factors of the particle motion at the NIP points for every frequency and wave
// direction DIRS (rad): phase phi = k (x cos b + y sin b), PHASE[f](1..2, i, d) = (sin phi, cos phi),
// and VECTORS[f](1..12, i, d) the four vectors (-cos b sin phi, -sin b sin phi, cos phi),
// (cos b cos phi, sin b cos phi, sin phi) twice and (cos b sin phi, sin b sin phi, -cos phi), each in the
// local axes of the point's element. VECTORS and PHASE are sized here (NFREQ arrays of (12 or 2, NIP,
// NDIR)). IERR is 0.
void WAVKIN(int NIP, int NFREQ, int NDIR, std::span<const double> DIRS, std::span<const double> X,
            std::span<const double> Y, std::span<const double> WAVNUM, std::span<const int> IELPT,
            const FArray<double>& TELEM, std::vector<FArray<double>>& VECTORS, std::vector<FArray<double>>& PHASE,
            int& IERR);

// Wave number of circular frequency W in water depth H (g the gravity; pi as the caller gives it):
// W^2/g in deep water (2 pi/(k0 H) < 0.3), else Newton's iteration on k tanh(k H) = W^2/g to a relative
// step below 1e-4. 0 for W = 0, and 0 with a warning on LPU when 10 iterations do not converge.
double DPWAVN(double pi, double W, double g, double H, int LPU);

// Attenuation of the horizontal and vertical particle motion at level z for wave number k in depth h:
// cosh(k (z + h))/sinh(k h) and sinh(k (z + h))/sinh(k h); both exp(k z) when k h >= 50 (0 when
// k z <= -50).
void DEPATT(double k, double h, double z, double pair[2]);

}  // namespace pelhor
