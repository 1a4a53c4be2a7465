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

// The seas SPEC holds. A wind sea is integrated from one step above zero up to four times the
// peak frequency of its reference peak (a Pierson-Moskowitz sea keeps 99.5 % of its variance below
// that) or further where another peak needs it (dps_grid_top), and its grid ends at 4 pi rad/s at the
// most: a sea of peak period 2 s or more keeps four times its peak frequency on the grid, a shorter one
// loses what it has above 4 pi rad/s (share_above_grid_end). A Gauss swell is held up to its peak
// frequency plus four widths, wherever that lies, with a wind sea, alone or on a numeric spectrum;
// its peak period is raised to 1 s.
constexpr float highest_wind_sea_frequency = 12.566371f;  // 4 pi rad/s
constexpr float least_swell_period = 1.0f;
// The part of a sea's variance the grid may leave above its top: what a Pierson-Moskowitz sea has
// above four times its peak frequency, 1 - exp(-1.25/256) = 0.49 %.
constexpr float negligible_variance_share = 0.005f;
// The most of a record's variance a wind sea may lose above 4 pi rad/s: a Pierson-Moskowitz sea of
// peak period 1.41 s loses that much, one of 1.5 s 1.5 %, one of 1.8 s 0.74 %. A cut that is a sea
// below 0.01 m (4 sqrt of its variance), which the spectra take as no sea, is never material.
constexpr double largest_cut_share = 0.02;
constexpr float least_material_cut_height = 0.01f;

// The share of the variance of a wind sea of the type (1 PM-1, 2 PM-2, 3 JONSWAP, 5 DPS, 6 the first
// Ochi-Hubble component alone) with parameters v as SPEC takes them that lies above 4 pi rad/s, from a
// double-precision integral of the whole spectrum; 0 for a sea below 0.01 m (a 5 s sea) or of type 4, 1
// for a period below 0.01 s (which the spectrum would compute as a 5 s sea).
double share_above_grid_end(int type, std::span<const float> v);

// The top of the frequency grid of a DPS sea (Hs, Tp) (rad/s): four times the peak frequency of its
// first peak, or, where that grid would leave more than negligible_variance_share of the sea above it
// in the second peak (the wind sea of a swell-dominated sea, at a higher frequency), four times the
// second peak's frequency, where its density has fallen to 1 % of its peak as the first's has; never
// above 4 pi rad/s. cut_share receives the part of the sea's variance above the top that the 4 pi
// rad/s cap leaves, second_period the second peak's period (s, 0 without a second peak).
float dps_grid_top(float hs, float tp, float& cut_share, float& second_period);

}  // namespace pelhor
