// The wave spectrum matrix of a sea state: the wind-sea spectrum of the chosen type on a frequency
// grid, optionally spread over eleven directions, and an optional Gaussian swell as a further
// direction, with coincident directions merged.
//
// The matrix A (one-based, column-major):
//   A(1, j+1), j = 1..ND   direction of spectrum column j (rad, propagation direction, not reduced)
//   A(i+1, 1), i = 1..NF   circular frequency i (rad/s)
//   A(i+1, j+1)            spectral density (m^2 s/rad); summed over j it is the total one-sided spectrum
//   A(1, 1)                not used
#pragma once

#include "services/farray.h"

#include <span>

namespace pelhor {

// Computes the matrix A for the sea state.
//   wind_sea        1 when there is a wind sea (a significant height above 0), else 0
//   swell           1 when the swell height is above 0, else 0
//   type            1 PM-1, 2 PM-2, 3 JONSWAP, 4 numeric, 5 DPS, 6 Ochi-Hubble
//   wave_direction  rad;  spreading: exponent n of cos^n, 0 for long-crested waves
//   v               the seven sea-state parameters (a working copy: JONSWAP writes alpha into v(7))
//   hss, ts, delta, swell_direction   swell height (m), peak period (s), period deviation (s), direction (rad)
//   max_nf, max_nd  the most frequencies and directions A can take (bounded further by A's extents)
//   nf, nd          the numbers of frequencies and directions (results; on entry, with type 4, the
//                   numerical spectrum already in A)
//   ifile           report detail: 4 or more writes the spectrum parameters on report_unit
//   screen_unit     unit of the error reports
//   status          set to -1 on an error, otherwise left as it is
// A numerical spectrum (type 4) stays as it is in A; a swell is added to it as a further direction.
void SPEC(const int& wind_sea, const int& swell, const int& type, const float& wave_direction, const int& spreading,
          std::span<float> v, const float& hss, const float& ts, const float& delta, const float& swell_direction,
          const int& max_nf, const int& max_nd, int& nf, int& nd, FArray<float>& A, const int& ifile,
          const int& screen_unit, const int& report_unit, int& status);

// The shortest periods SPEC computes a sea of as it was given. A wind sea's grid ends at 4 pi rad/s, so
// its peak frequency 2 pi/Tp lies on it from a peak period of 0.5 s on (a shorter sea peaks above it
// and gives nothing); a Gauss swell's peak period is raised to 1 s.
constexpr float highest_wind_sea_frequency = 12.566371f;  // 4 pi rad/s
constexpr float least_peak_period = 0.5f;                   // 2 pi / (4 pi) s
constexpr float least_swell_period = 1.0f;
// The least value of parameter 2 of a wind sea of the type: the zero-crossing period (the peak period
// over 1.408) for Pierson-Moskowitz, the peak period otherwise.
float least_sea_period(int type);

}  // namespace pelhor
