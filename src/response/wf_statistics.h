// Short-term statistics of the wave-frequency vessel motion: response spectra from the motion transfer
// functions and the directional wave spectrum, their spectral moments, and the standard deviation,
// significant amplitude, zero-crossing period, spectral width and extreme value in a duration.
// Values are single precision and SI (m, rad, s); frequencies are circular (rad/s), angles rad.
// Vessel axes: X1 towards the bow, X2 to starboard, X3 downwards; motions 1 surge .. 6 yaw.
#pragma once

#include <complex>
#include <span>

#include "services/farray.h"

namespace pelhor {

// Wave-frequency response statistics.
// units: the unit table; its second entry (the screen unit) receives the reports.
// nresp: 6 the six motions of the vessel origin, 3 the translations of the point, 1 the motion of the
//   point along the direction (angle e about X3, then a about the new X2).
// nexp: power of the frequency on the response spectrum (0 positions, 2 velocities, 4 accelerations).
// heading: vessel heading (rad). wfm: transfer functions (frequency, direction, motion 1..6) per unit
//   wave amplitude on the ascending frequencies fre and directions dir (relative to the bow).
// spectrum: densities (spectrum frequency, direction bin) on the frequencies sfre and the wave
//   directions sdir (same convention as the heading); the bins carry spreading and bin width.
// duration: short-term duration (s); point: (X1, X2, X3) in vessel axes; e, a: direction angles.
// Outputs for response k = 1..nresp: standard deviation, significant amplitude, extreme (kind and
// quantile of STATPAR), zero-crossing period and spectral width eps2. work (spectrum frequencies x at
// least nresp) holds the response spectra on return. status 0, or -1 on a failed interpolation or
// arrays that do not fit together. wfm is never changed (transformations act on a private copy).
void WFSTAT(std::span<const int> units, int nresp, int nexp, float heading, const FArray<std::complex<float>>& wfm,
            std::span<const float> fre, std::span<const float> dir, const FArray<float>& spectrum,
            std::span<const float> sfre, std::span<const float> sdir, float duration, std::span<const float> point,
            float e, float a, std::span<float> stdev, std::span<float> significant, std::span<float> extreme,
            std::span<float> tz, std::span<float> eps2, FArray<float>& work, int& status);

// The transfer functions of the point (x, y, z) in vessel axes in place of those of the origin:
// translations plus rotation x lever arm, for every frequency and direction; rotations unchanged.
void TRFPNT(std::span<const float> point, FArray<std::complex<float>>& wfm);

// The motion along the direction (angle e about X3, then a about the new X2) in place of surge:
// X1 <- cos a cos e X1 + cos a sin e X2 - sin a X3, for every frequency and direction.
void TRFDIR(float e, float a, FArray<std::complex<float>>& wfm);

namespace response {

// Linear interpolation of the table (x(1..n), y(1..n)) at the m ascending points xnew, into ynew.
// iextr != 0 extrapolates through the end points, 0 takes the end values outside the table.
// ierr 0, or -1 after a report on `unit`: error 1 a table of fewer than two points, error 2 abscissae
// (or, for m >= 2, new points) that decrease. n and m are cut to the arrays passed.
// (The wave-frequency interpolation; the element method of line dynamics has its own.)
void INTLIN(int unit, int n, std::span<const float> x, std::span<const float> y, int m, std::span<const float> xnew,
            std::span<float> ynew, int iextr, int& ierr);

}  // namespace response
}  // namespace pelhor
