// Gust spectra of the longitudinal wind speed at a circular frequency: Davenport, Harris, the ISO
// spectrum with its logarithmic wind profile, and the API spectrum. Each returns the one-sided
// density per rad/s, (m/s)^2 s/rad: the density per Hz at f = omega/(2 pi) divided by 2 pi.
// U is the mean speed (m/s) at the reference height z (m above mean water level); a speed of 0 or
// less gives 0. Single precision, like the environment data they are fed from.
#pragma once

namespace pelhor {

// Davenport: S(f) = 4 kappa L U10 x / (1 + x^2)^(4/3), x = f L / U10, U10 = U (10/z)^0.125.
// kappa the surface drag coefficient, L the scale length (m).
float DAVSPW(const float& omega, const float& U, const float& z, const float& kappa, const float& L);

// Harris: S(f) = 4 kappa L U10 / (2 + x^2)^(5/6), x and U10 as for Davenport.
float HARSPW(const float& omega, const float& U, const float& z, const float& kappa, const float& L);

// ISO: the 10-m one-hour mean speed U0 is found from U = U0 (1 + C ln(z/10)),
// C = 0.0573 sqrt(1 + 0.15 U0); then with f~ = 172 f (z/10)^(2/3) (U0/10)^(-0.75)
// S(f) = 320 (U0/10)^2 (z/10)^0.45 / (1 + f~^0.468)^(5/(3 * 0.468)). Zero above 0.5 Hz; below
// 1/600 Hz the value at 1/600 Hz. The last solved (U, z) and its U0 are kept, so a call with the
// same speed and height does not solve again.
float NPDSPW(const float& omega, const float& U, const float& z);

// API: sigma = 0.15 U (z/20)^e (e = -0.125 up to 20 m, -0.275 above), fp = a U / z,
// S(f) = (sigma^2/fp) / (1 + 1.5 f/fp)^(5/3); a the frequency factor.
float APISPW(const float& omega, const float& U, const float& z, const float& a);

// What NPDSPW keeps between calls: the last speed and height it solved the profile for (-999 at
// start), the resulting U0 and the number of profile solves (for tests).
struct IsoProfileMemory {
    float speed = -999.0f;
    float height = -999.0f;
    float U0 = 0.0f;
    int solves = 0;
    void reset() { *this = IsoProfileMemory{}; }
};
extern IsoProfileMemory NPDSPW_MEMORY;

}  // namespace pelhor
