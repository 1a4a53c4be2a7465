// Point formulas of the sea-state spectra: Pierson-Moskowitz, JONSWAP, the two-peak Torsethaugen
// form (offered as DPS), the two-component Ochi-Hubble form with its gamma function, and the
// Gaussian swell. Densities are one-sided variance densities per circular frequency (m^2 s/rad),
// frequencies in rad/s, heights in m, periods in s. Single precision, except inside GAMMAF.
#pragma once

#include <span>

namespace pelhor {

// Pierson-Moskowitz density at omega for Hs and zero-crossing period Tz. A frequency at or below
// 1.0e-4 is raised to 1.0e-4 in the caller's variable. Values below 1.0e-10 give 0. g is not used.
// Its variance is Hs^2/16, its peak at 2 pi/(1.408 Tz).
float PIEMOS(const float& hs, const float& tz, float& omega, const float& g);

// JONSWAP density at omega for peak frequency wp, level alpha, shape beta, peakedness gamma and
// widths sigma_a (at and below the peak) and sigma_b (above). omega <= 0 is taken as 1.0e-4.
// Values below 1.0e-10 give 0.
float JONSWP(const float& wp, const float& alpha, const float& beta, const float& gamma,
             const float& sigma_a, const float& sigma_b, const float& omega, const float& g);

// Heights, periods and peakedness of the two Torsethaugen peaks for the sea state (Hs, Tp); the
// second peak has peakedness 1.
void TORPAR(const float& g, const float& hs, const float& tp, float& h1, float& t1, float& gamma1,
            float& h2, float& t2);
// One Torsethaugen peak on the grid dw, 2 dw, ..., nf dw; accumulate 0 replaces S, else adds.
void TORPK1(const float& h, const float& t, const float& gamma, const int& nf, const float& dw,
            const int& accumulate, std::span<float> S);
void TORPK2(const float& h, const float& t, const int& nf, const float& dw, const int& accumulate,
            std::span<float> S);
// The Torsethaugen density of the sea state (Hs, Tp) on the grid dw, ..., nf dw into S(1..nf).
void DPSSPE(const float& g, const float& hs, const float& tp, const int& nf, const float& dw, std::span<float> S);

// The two Ochi-Hubble components at omega(1..nf), into S1 and S2.
void OCHIHU(std::span<const float> omega, const float& hs1, const float& tp1, const float& lambda1,
            const float& hs2, const float& tp2, const float& lambda2, const int& nf, std::span<float> S1,
            std::span<float> S2);

// The gamma function (power series of 1/Gamma below 2.5, Stirling's series from 2.5 on).
float GAMMAF(const float& x);

// Width of the Gaussian swell in circular frequency for peak period ts and period deviation
// delta: pi (1/(ts - delta) - 1/(ts + delta)), half the spread of 2 pi/T over ts -+ delta.
float swell_width(float ts, float delta);
// Gaussian swell density at omega, about ws with width sigma; its exact variance is hss^2/16.
float swell_density(float hss, float ws, float sigma, float omega);

}  // namespace pelhor
