/*
 * Evaluates wave spectra from a few sea-state parameters, either at one frequency (PIEMOS, JONSWP,
 * swell_density) or over a whole grid. For the two-peak form DPSSPE lets TORPAR split the sea into
 * two peaks, writes the first with TORPK1 and adds the second with TORPK2. OCHIHU evaluates one
 * formula twice and leaves the components in separate arrays, scaled through GAMMAF. Nothing is
 * kept between calls. Much of the care goes into frequencies near 0, where a huge power of 1/omega
 * meets a vanishing exponential.
 */
#include "environment/sea_spectra.h"

#include "numerics/geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace pelhor {

// With Hs = 2, Tz = 10 and omega = 0.5, x = 496.1 / (10000 * 0.0625) = 0.794 and the density is
// 0.00496 * 4 * 2.5 / 0.25 * 0.452 / 0.125 / 0.5, so the low-frequency decay is already mild; at
// omega = 0.1 x is 496 and the result 0.
float PIEMOS(const float& hs, const float& tz, float& omega, const float& /*g*/) {
    constexpr float a = 124.025116f;  // 4 pi^3
    if (omega <= 1.0e-4f) omega = 1.0e-4f;
    const float tz4 = tz * tz * tz * tz;
    const float w2 = omega * omega;
    const float w4 = w2 * w2;
    const float x = 4.0f * a / (tz4 * w4);
    if (x > 160.0f) return 0.0f;
    const float s = a * hs * hs / tz4 * std::exp(-x) / (w4 * omega);
    return s < 1.0e-10f ? 0.0f : s;
}

// The peak factor gamma^shape is carried as a logarithm into the one exponential. At wp shape is 1
// and the factor gamma; one sigma_a wp below it shape is exp(-0.5) = 0.607, so gamma = 3.3 gives
// 2.06.
float JONSWP(const float& wp, const float& alpha, const float& beta, const float& gamma,
             const float& sigma_a, const float& sigma_b, const float& omega, const float& g) {
    // The floor keeps w^5 at 1.0e-20, so the quotient below stays finite and the exponential takes
    // it to 0; at w = 0 it would be infinity times 0.
    const float w = omega <= 0.0f ? 1.0e-4f : omega;
    const float sigma = w <= wp ? sigma_a : sigma_b;
    const float w4 = w * w * w * w;
    const float wp4 = wp * wp * wp * wp;
    const float d = w - wp;
    // a width of 0 makes the peak factor a spike at wp alone (0/0 there otherwise)
    const float width = 2.0f * sigma * sigma * wp * wp;
    const float shape = width > 0.0f ? std::exp(-(d * d) / width) : (d == 0.0f ? 1.0f : 0.0f);
    // far from the peak the factor is exactly 1 (also for a peakedness of 0, whose log is -inf)
    const float peak = shape > 0.0f ? std::log(gamma) * shape : 0.0f;
    const float s = alpha * g * g / (w4 * w) * std::exp(peak - beta * wp4 / w4);
    return s < 1.0e-10f ? 0.0f : s;
}

// The period tf divides wind sea from swell, and the heights keep h1^2 + h2^2 = hs^2, so the split
// preserves the variance. For hs = 8 and tp = 10, tf = 13.2, tl = 5.66, el = 0.424 and r = 0.846:
// h1 = 6.77, h2 = 4.27, t2 = 15.2 and gamma1 about 2.4. At tp = tf r is 1 and the second peak
// vanishes.
void TORPAR(const float& g, const float& hs, const float& tp, float& h1, float& t1, float& gamma1,
            float& h2, float& t2) {
    constexpr float upper = 25.0f;              // upper bound of the peak period
    constexpr float six_sevenths = 0.857143f;
    if (!(hs > 0.0f)) {
        // no sea: both peaks of height 0 (the formulas below would give 0/0 for the peakedness)
        h1 = 0.0f;
        t1 = tp;
        gamma1 = 1.0f;
        h2 = 0.0f;
        t2 = 0.0f;
        return;
    }
    const float tl = 2.0f * std::sqrt(hs);
    const float tf = 6.6f * std::pow(hs, 1.0f / 3.0f);
    float el = 1.0f;
    float eu = 1.0f;
    // Outside tl to 25 s both measures stay at 1, which holds r at its value for the end of the
    // range. Inside, only the one belonging to the branch taken below is used; the other is
    // negative.
    if (!(tp <= tl || tp >= upper)) {
        el = (tf - tp) / (tf - tl);
        eu = (tp - tf) / (upper - tf);
    }
    if (tp <= tf) {
        // wind-dominated sea
        const float q = el / 0.5f;
        const float r = 0.7f + 0.3f * std::exp(-(q * q));
        h1 = r * hs;
        t1 = tp;
        gamma1 = 35.0f * std::pow(TWO_PI_F * h1 / (g * tp * tp), six_sevenths);
        h2 = std::sqrt(1.0f - r * r) * hs;
        t2 = tf + 2.0f;
    } else {
        // swell-dominated sea
        const float q = eu / 0.3f;
        const float r = 0.6f + 0.4f * std::exp(-(q * q));
        h1 = r * hs;
        t1 = tp;
        gamma1 = 35.0f * std::pow(TWO_PI_F * hs / (g * tf * tf), six_sevenths) * (1.0f + 6.0f * eu);
        h2 = std::sqrt(1.0f - r * r) * hs;
        // This period goes to 0 together with h2; TORPK2 skips such a peak.
        t2 = 6.6f * std::pow(h2, 1.0f / 3.0f);
    }
}

namespace {
// The grid points actually present in S.
int grid_points(int nf, std::span<float> S) { return std::clamp(nf, 0, static_cast<int>(S.size())); }
}  // namespace

// The integral of x^-4 exp(-x^-4) over x is about 1/3.26, so for gamma = 1 the peak has the
// variance h^2/16; a_gamma makes up for what the peak factor adds. A gamma of 1 or less takes the
// plain 1/gamma, since a negative logarithm has no real power 1.19.
void TORPK1(const float& h, const float& t, const float& gamma, const int& nf, const float& dw,
            const int& accumulate, std::span<float> S) {
    const float a_gamma = gamma > 1.0f ? (1.0f + 1.1f * std::pow(std::log(gamma), 1.19f)) / gamma : 1.0f / gamma;
    const float e = 3.26f / 16.0f * h * h * t * a_gamma / TWO_PI_F;
    const float wp = TWO_PI_F / t;
    const int n = grid_points(nf, S);
    float w = 0.0f;
    for (int i = 0; i < n; ++i) {
        w += dw;
        float term = 0.0f;
        if (w > 0.0f && e != 0.0f) {  // a peak of height 0 adds exactly 0
            const float x = w / wp;
            const float sigma = x <= 1.0f ? 0.07f : 0.09f;
            const float x4 = 1.0f / (x * x * x * x);
            const float q = (x - 1.0f) / sigma;
            term = e * x4 * std::exp(-x4) * std::pow(gamma, std::exp(-0.5f * q * q));
        }
        // A zero term is written too, so replacing clears whatever S held.
        S[static_cast<std::size_t>(i)] = accumulate == 0 ? term : S[static_cast<std::size_t>(i)] + term;
    }
}

void TORPK2(const float& h, const float& t, const int& nf, const float& dw, const int& accumulate,
            std::span<float> S) {
    // Returns with S untouched, even when accumulate is 0: a caller that wants S replaced must not
    // rely on this for a period of 0.
    if (t < 1.0e-12f) return;
    const float e = 3.26f / 16.0f * h * h * t / TWO_PI_F;
    const float wp = TWO_PI_F / t;
    const int n = grid_points(nf, S);
    float w = 0.0f;
    for (int i = 0; i < n; ++i) {
        w += dw;
        const float x = w / wp;
        const float y = 1.0f / (x * x * x * x);
        // Beyond y = 50 (x below about 0.376) the exponential is under 2e-22 and the term is
        // dropped, which also avoids infinity times 0 at very small x.
        const float term = y > 50.0f ? 0.0f : e * y * std::exp(-y);
        S[static_cast<std::size_t>(i)] = accumulate == 0 ? term : S[static_cast<std::size_t>(i)] + term;
    }
}

void DPSSPE(const float& g, const float& hs, const float& tp, const int& nf, const float& dw, std::span<float> S) {
    float h1 = 0, t1 = 0, gamma1 = 0, h2 = 0, t2 = 0;
    TORPAR(g, hs, tp, h1, t1, gamma1, h2, t2);
    // The first peak must come first: it overwrites S, and the second adds to it.
    TORPK1(h1, t1, gamma1, nf, dw, 0, S);
    TORPK2(h2, t2, nf, dw, 1, S);
}

namespace {

// The factor k gives the component the variance hs^2/16 for any positive lambda, and the exponent
// puts its peak at wp. With lambda = 1 the shape is x^-5 exp(-1.25 x^-4), that of
// Pierson-Moskowitz.
void ochi_hubble_component(std::span<const float> omega, float hs, float tp, float lambda, int n, std::span<float> S) {
    const float wp = TWO_PI_F / tp;
    const float a = (4.0f * lambda + 1.0f) / 4.0f;
    const float k = 0.25f * std::pow(a, lambda) * hs * hs / (wp * GAMMAF(lambda));
    for (int i = 0; i < n; ++i) {
        const float w = omega[static_cast<std::size_t>(i)];
        float s = 0.0f;
        if (w > 0.0f) {
            const float x = w / wp;
            const float x4 = x * x * x * x;
            const float e = (4.0f * lambda + 1.0f) / (4.0f * x4);
            if (!(e > 50.0f)) s = k * std::pow(x, -(4.0f * lambda + 1.0f)) * std::exp(-e);
        }
        S[static_cast<std::size_t>(i)] = s;
    }
}

}  // namespace

void OCHIHU(std::span<const float> omega, const float& hs1, const float& tp1, const float& lambda1,
            const float& hs2, const float& tp2, const float& lambda2, const int& nf, std::span<float> S1,
            std::span<float> S2) {
    // Bounded by the shortest of the three arrays; entries beyond n keep their old values.
    const int n = std::clamp(nf, 0, static_cast<int>(std::min({omega.size(), S1.size(), S2.size()})));
    ochi_hubble_component(omega, hs1, tp1, lambda1, n, S1);
    ochi_hubble_component(omega, hs2, tp2, lambda2, n, S2);
}

float GAMMAF(const float& x) {
    // Power series of 1/Gamma(x) (Abramowitz and Stegun 6.1.34), c1 .. c26.
    static constexpr std::array<double, 26> c{
        1.0, 0.5772156649015329, -0.6558780715202538, -0.0420026350340952, 0.1665386113822915,
        -0.0421977345555443, -0.0096219715278770, 0.0072189432466630, -0.0011651675918591,
        -0.0002152416741149, 0.0001280502823882, -0.0000201348547807, -0.0000012504934821,
        0.0000011330272320, -0.0000002056338417, 0.0000000061160950, 0.0000000050020075,
        -0.0000000011812746, 0.0000000001043427, 0.0000000000077823, -0.0000000000036968,
        0.0000000000005100, -0.0000000000000206, -0.0000000000000054, 0.0000000000000014,
        0.0000000000000001};
    const double xd = x;
    double gamma = 0.0;
    // The series is summed in rising powers of x and inverted at the end; x = 0 gives a sum of 0
    // and so an infinite result.
    if (xd < 2.5) {
        double sum = 0.0;
        double power = 1.0;
        for (double ck : c) {
            power *= xd;
            sum += ck * power;
        }
        gamma = 1.0 / sum;
    } else {
        constexpr double sqrt_two_pi = 2.5066282749176025;  // sqrt(2 pi) in single precision
        const double x2 = xd * xd;
        const double series = 1.0 + 1.0 / (12.0 * xd) + 1.0 / (288.0 * x2) - 139.0 / (51840.0 * x2 * xd) -
                              571.0 / (2488320.0 * x2 * x2);
        // For x = 3: 15.588 * 0.049787 * 2.50663 * 1.02806 = 1.99999, against the exact 2.
        gamma = std::pow(xd, xd - 0.5) * std::exp(-xd) * sqrt_two_pi * series;
    }
    return static_cast<float>(gamma);
}

// Needs delta above 0 and below ts: a delta of 0 gives a width of 0, by which swell_density
// divides. For ts = 12 and delta = 1 the width is pi (1/11 - 1/13) = 0.0439 rad/s.
float swell_width(float ts, float delta) { return PI_F * (1.0f / (ts - delta) - 1.0f / (ts + delta)); }

// The constant 2.5066283 is sqrt(2 pi), which normalises the Gaussian. With hss = 2 and sigma =
// 0.0439 the density at ws is about 2.27.
float swell_density(float hss, float ws, float sigma, float omega) {
    const float d = omega - ws;
    return hss * hss / (16.0f * 2.5066283f * sigma) * std::exp(-(d * d) / (2.0f * sigma * sigma));
}

}  // namespace pelhor
