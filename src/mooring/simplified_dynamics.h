// The simplified dynamic model of a mooring line: the wave-frequency (WF) line tension from the
// fairlead motion along one direction, through a one-degree-of-freedom model of the line (elastic and
// geometric stiffness in series, mass and added mass of the line's deflection shape, quadratic drag
// linearised stochastically) or through the transfer functions stored with the system.
// Single precision; N, m, s, rad.
#pragma once

#include <span>

#include "model/io_units.h"
#include "services/farray.h"

namespace pelhor {

// Most frequencies the line model takes.
inline constexpr int MAXFRE = 500;
// Most evaluations of the drag linearisation.
inline constexpr int MAXITE = 300;

// Response of the reduced line model for the velocity standard deviation x (m/s) assumed in its
// linear damping c*x: the response ratio hre + i*him per frequency and the resulting velocity standard
// deviation upstv = sqrt(trapezoidal integral of w^2 |H|^2 sx). mt, mn: tangential and normal mass
// terms (kg); ke, kg: elastic and geometric stiffness (N/m). sv: work, the velocity spectrum.
// A frequency above the line's resonance (ke <= A w^2) contributes nothing.
void DRGLIN(float c, float mt, float mn, float ke, float kg, int nw, std::span<const float> w,
            std::span<const float> sx, float x, float& upstv, std::span<float> hre, std::span<float> him,
            std::span<float> sv);

// The consistent velocity standard deviation, x = upstv(x), by the Pegasus variant of regula falsi
// started from x in (-0.01 sigma_g, sigma_g). Stops when |x - upstv| <= 1e-10 or 1 % of upstv; hre and
// him hold the response ratio of the last evaluation. Returns the number of evaluations, or -1 when
// MAXITE evaluations did not stop it.
int drag_search(float c, float mt, float mn, float ke, float kg, int nw, std::span<const float> w,
                std::span<const float> sx, float sigma_g, float& upstv, std::span<float> hre, std::span<float> him,
                std::span<float> sv);

// Transfer function h(1..nw) (N of tension per m of fairlead motion) of line `iline` with the fairlead
// at horizontal distance xhor from the anchor and vertical coordinate zfair (anchor zanch, X3 down),
// moving along beta in the line's plane (cos beta away from the anchor, sin beta downwards) with the
// spectrum sx over w, standard deviation sigx and zero-crossing period tzx. iseg (5, nseg), rseg
// (29, nseg): the segment records of the line's characteristic, segment 1 at the anchor; nnel elements.
// tstat returns the static fairlead tension. gdampq: the quadratic drag coefficient (N s2/m2), upstv:
// the velocity standard deviation of the line (m/s). The node work arrays are sized here.
// ierr 0, or -1 after a message on iunit.
void DYNLIN(int iline, float rhow, float& tstat, float xhor, float beta, int nw, std::span<const float> w,
            std::span<const float> sx, float sigx, float tzx, int nseg, int nnel, int ibotco, float botang, float zfair,
            float zanch, const FArray<int>& iseg, const FArray<float>& rseg, int linpty, FArray<float>& xoff,
            FArray<float>& xsta, FArray<float>& toff, FArray<float>& tsta, FArray<float>& anod, std::span<float> h,
            float& gdampq, float& upstv, int iunit, int& ierr);

// Extreme of a tension with quadratic drag: standard deviation s (N), drag term a (N), zero-crossing
// period tz and duration durat (s), at the level 1 - 1/N with N = durat / tz cycles. Non-positive
// when durat / tz <= 1 (no extreme can be formed). The intermediate values for the trace.
struct NonRayleigh {
    float dconst = 0.0f, rnmax = 0.0f, fq = 0.0f, q0 = 0.0f, qq = 0.0f, extreme = 0.0f;
};
NonRayleigh non_rayleigh_extreme(float a, float s, float tz, float durat);

// WF tension statistics of line iline by the simplified model: itrsrc 0 computes the transfer
// function (DYNLIN), 1 takes it from the stored transfer functions at tstat, sigx and the depth
// zanch - zfair. iprint 1 writes the transfer-function table on iuprt. Out: the standard deviation
// sigt, significant value signt, extreme extt and zero-crossing period tzt of the tension.
// A motion below 0.02 m gives zero statistics and tzt = tzx. ierr 0 or negative after a message.
void SIMPLEDYN(int iline, const UnitList& iounit, int itrsrc, int iprint, int iuprt, float& tstat, float beta,
               float xhor, float sigx, float tzx, float durat, int nw, std::span<const float> w,
               std::span<const float> sx, const FArray<int>& iseg, const FArray<float>& rseg, int linpty, int nseg,
               int nnel, int ibotco, float botang, float zfair, float zanch, float& sigt, float& signt, float& extt,
               float& tzt, int& ierr);

}  // namespace pelhor
