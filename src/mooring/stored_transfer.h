// Motion-to-tension transfer functions taken from the line-dynamics store read with the system
// instead of computed by the line model: trilinear interpolation over mean tension (kN), standard
// deviation of fairlead motion (m) and depth (m) per stored frequency, then linear interpolation over
// frequency onto the frequencies of the motion spectrum. Single precision.
#pragma once

#include <span>

#include "model/linedyn_file.h"

namespace pelhor {

// Linear interpolation of f(1..nx) over the increasing grid xt(1..nx) at x; outside the grid the end
// interval is extended, a one-point grid gives f(1). A count below 1 (or beyond the arrays) writes
// "*** ERROR IN POL1 *** NX1=" with the count on iuout, pauses on (iuin, iuout) and gives ierr -1.
void POL1(int iuin, int iuout, float x, std::span<const float> xt, int nx, std::span<const float> f, float& result,
          int& ierr);

// Bilinear interpolation of f(ldx, ny) (the first nx rows used) at (x, y) over xt(nx), yt(ny), the
// same way in each dimension. ny below 1: "*** ERROR IN POL2 *** NX2=", the pause and ierr -1.
void POL2(int iuin, int iuout, float x, float y, std::span<const float> xt, int nx, int ldx, std::span<const float> yt,
          int ny, std::span<const float> f, float& result, int& ierr);

// Trilinear interpolation of f(ldx, ldy, nz) at (x, y, z). nz below 1: "*** ERROR IN POL3 *** NX3=",
// the pause and ierr -1.
void POL3(int iuin, int iuout, float x, float y, float z, std::span<const float> xt, int nx, int ldx,
          std::span<const float> yt, int ny, int ldy, std::span<const float> zt, int nz, std::span<const float> f,
          float& result, int& ierr);

// The transfer function of line `iline` from the store at the mean fairlead tension tstat (N), the
// motion standard deviation sigx (m) and the depth (m, fairlead down to the anchor), on the nw
// frequencies w (rad/s): h(1..nw) in N of tension per m of motion, never negative. iprint 1 writes the
// interpolated stored values on iuprt. ierr 0, or -1 after a message (an empty or non-increasing grid).
void TRFFIL(int iline, int iuin, int iuout, int iprint, int iuprt, float tstat, float sigx, float depth,
            std::span<const float> w, int nw, std::span<float> h, int& ierr, const LineDynTransfer& store = LINEDYN_TF);

}  // namespace pelhor
