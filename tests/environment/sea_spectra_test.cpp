#include "environment/sea_spectra.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pelhor {
namespace {

constexpr double pi = 3.14159265358979;
constexpr float g = 9.81f;

// Variance of a density function by the midpoint rule on a fine grid up to wmax.
template <class F>
double variance(F&& density, double wmax, int steps) {
    const double dw = wmax / steps;
    double sum = 0.0;
    for (int i = 0; i < steps; ++i) sum += density(static_cast<float>((i + 0.5) * dw)) * dw;
    return sum;
}

TEST(Piemos, PointValuesPeakAndVariance) {
    // S = 4 pi^3 Hs^2/Tz^4 exp(-16 pi^3/(Tz^4 w^4))/w^5 with Hs 4, Tz 8 (python, double precision):
    // S(0.5) = 2.2325628, S(1.0) = 0.4292088
    float w = 0.5f;
    EXPECT_NEAR(PIEMOS(4.0f, 8.0f, w, g), 2.232563f, 2e-5f);
    w = 1.0f;
    EXPECT_NEAR(PIEMOS(4.0f, 8.0f, w, g), 0.429209f, 2e-6f);
    // dS/dw = 0 at w^4 = 64 pi^3/(5 Tz^4): w = 2 pi/(1.40772 Tz) = 0.557922
    const float peak = static_cast<float>(2.0 * pi / (1.40772 * 8.0));
    for (float dw : {0.005f, -0.005f}) {
        float a = peak, b = peak + dw;
        EXPECT_GT(PIEMOS(4.0f, 8.0f, a, g), PIEMOS(4.0f, 8.0f, b, g));
    }
    // closed form: the variance is Hs^2/16 = 1
    const double m0 = variance([](float x) { return PIEMOS(4.0f, 8.0f, x, g); }, 20.0, 200000);
    EXPECT_NEAR(m0, 1.0, 1e-3);
}

TEST(Piemos, ZeroFrequencyIsRaisedInTheCallersVariable) {
    float w = 0.0f;
    EXPECT_EQ(PIEMOS(4.0f, 8.0f, w, g), 0.0f);
    EXPECT_EQ(w, 1.0e-4f);
}

TEST(Jonswp, LevelPeakAndVariance) {
    // alpha = (wp^2 Hs/39.24)^2/(0.065 gamma^0.803 + 0.135) for Hs 4, Tp 10, gamma 3.3: 0.0053178;
    // at the peak S = alpha g^2/wp^5 exp(ln gamma - 1.25) = 4.941027 (python)
    const float wp = static_cast<float>(2.0 * pi / 10.0);
    const float q = wp * wp * 4.0f / 39.24f;
    const float alpha = q * q / (0.065f * std::pow(3.3f, 0.803f) + 0.135f);
    EXPECT_NEAR(alpha, 0.0053178f, 1e-7f);
    EXPECT_NEAR(JONSWP(wp, alpha, 1.25f, 3.3f, 0.07f, 0.09f, wp, g), 4.941027f, 5e-5f);
    // below and above the peak (different widths): python 0.7376289 at 0.5, 0.9822554 at 0.8
    EXPECT_NEAR(JONSWP(wp, alpha, 1.25f, 3.3f, 0.07f, 0.09f, 0.5f, g), 0.737629f, 1e-5f);
    EXPECT_NEAR(JONSWP(wp, alpha, 1.25f, 3.3f, 0.07f, 0.09f, 0.8f, g), 0.982255f, 1e-5f);
    // the alpha formula approximates Hs^2/16 = 1 (python integration: 1.00147)
    const double m0 = variance([&](float x) { return JONSWP(wp, alpha, 1.25f, 3.3f, 0.07f, 0.09f, x, g); }, 20.0, 200000);
    EXPECT_NEAR(m0, 1.00147, 1e-3);
    EXPECT_EQ(JONSWP(wp, alpha, 1.25f, 3.3f, 0.07f, 0.09f, 0.0f, g), 0.0f);
}

TEST(Jonswp, ZeroWidthKeepsThePeakFinite) {
    // sigma 0: the peak factor acts at wp alone. At wp the density is alpha g^2/wp^5 exp(ln gamma - beta)
    // (4.941027 for Hs 4, Tp 10, gamma 3.3, see above); elsewhere the plain Pierson-Moskowitz shape,
    // at 0.8 rad/s: 0.0053178 * 9.81^2/0.8^5 exp(-1.25 (0.2 pi/0.8)^4) = 0.9706361 (python).
    const float wp = static_cast<float>(2.0 * pi / 10.0);
    EXPECT_NEAR(JONSWP(wp, 0.0053178f, 1.25f, 3.3f, 0.0f, 0.0f, wp, g), 4.941027f, 2e-4f);
    EXPECT_NEAR(JONSWP(wp, 0.0053178f, 1.25f, 3.3f, 0.0f, 0.0f, 0.8f, g), 0.9706361f, 2e-5f);
    // peakedness 0 far from the peak (the Gaussian underflows): the plain shape, not ln 0 * 0;
    // python at 3 rad/s: 0.0053178 * 9.81^2/3^5 exp(-1.25 (0.2 pi/3)^4) = 0.0021009668
    EXPECT_NEAR(JONSWP(wp, 0.0053178f, 1.25f, 0.0f, 0.07f, 0.09f, 3.0f, g), 0.0021009668f, 1e-8f);
}

TEST(Jonswp, GammaOneAgreesWithPiersonMoskowitz) {
    // With gamma 1 and beta 1.25 JONSWAP is the Pierson-Moskowitz form peaking at 2 pi/(1.408 Tz).
    const float tz = 8.0f, hs = 4.0f;
    const float wp = static_cast<float>(2.0 * pi / (1.408 * tz));
    const float q = wp * wp * hs / 39.24f;
    const float alpha = q * q / 0.2f;
    for (float w : {0.4f, 0.56f, 0.9f, 1.5f}) {
        float x = w;
        const float pm = PIEMOS(hs, tz, x, g);
        EXPECT_NEAR(JONSWP(wp, alpha, 1.25f, 1.0f, 0.07f, 0.09f, w, g), pm, 5e-3f * pm) << w;
    }
}

TEST(Torpar, WindAndSwellDominatedSeas) {
    struct Case { float hs, tp, h1, t1, gamma1, h2, t2; };
    // Hand formulas in python: Tl = 2 sqrt(Hs), Tf = 6.6 Hs^(1/3) = 10.476847 for Hs 4.
    const Case cases[] = {
        {4, 10, 3.974262f, 10, 1.505161f, 0.453035f, 12.476847f},   // wind-dominated, eps_l = 0.0736
        {4, 15, 2.944576f, 15, 4.008527f, 2.707299f, 9.198620f},    // swell-dominated, eps_u = 0.3109
        {4, 3, 2.821979f, 3, 8.840707f, 2.834861f, 12.476847f},     // Tp <= Tl: both eps 1
        {4, 30, 2.400024f, 30, 9.781443f, 3.199982f, 9.725825f},    // Tp >= 25: both eps 1
        // Hs 1: Tf = 6.6 exactly; Tp = Tf is wind-dominated (eps_l = 0, R = 1): T2 = Tf + 2, where
        // the swell branch would give 6.6 * 0^(1/3) = 0. gamma1 = 35 (2 pi/(9.81 6.6^2))^0.857143
        {1, 6.6f, 1.0f, 6.6f, 0.940346f, 0.0f, 8.6f},
    };
    for (const auto& c : cases) {
        float h1, t1, gamma1, h2, t2;
        TORPAR(g, c.hs, c.tp, h1, t1, gamma1, h2, t2);
        EXPECT_NEAR(h1, c.h1, 2e-5f * c.hs) << c.tp;
        EXPECT_EQ(t1, c.t1);
        EXPECT_NEAR(gamma1, c.gamma1, 2e-5f * c.gamma1) << c.tp;
        EXPECT_NEAR(h2, c.h2, 5e-5f * c.hs) << c.tp;
        EXPECT_NEAR(t2, c.t2, 2e-5f * c.t2) << c.tp;
    }
}

TEST(Dpsspe, PointValuesAndVariance) {
    // Grid of 1000 points of 0.001 rad/s; python values of the two peaks summed:
    // Hs 4, Tp 10: 1.0031493 at 0.5, 1.2370275 at 0.8; Hs 4, Tp 15: 1.1875396 at 0.5, 0.8755164 at 0.8
    const int nf = 4000;
    const float dw = 0.001f;
    std::vector<float> s(nf, -1.0f);
    struct Case { float tp, at05, at08, m0; };
    // m0 by python, the same sum over the grid up to 4 rad/s: 1.0114948 and 1.0090282 (the
    // Torsethaugen normalisation is approximate: 1.01530 and 1.01192 over 0..20 rad/s)
    const Case cases[] = {{10, 1.003149f, 1.237027f, 1.0114948f}, {15, 1.187540f, 0.875516f, 1.0090282f}};
    for (const auto& c : cases) {
        DPSSPE(g, 4.0f, c.tp, nf, dw, s);
        EXPECT_NEAR(s[499], c.at05, 2e-3f * c.at05) << c.tp;
        EXPECT_NEAR(s[799], c.at08, 2e-3f * c.at08) << c.tp;
        double m0 = 0.0;
        for (float v : s) m0 += v * dw;
        EXPECT_NEAR(m0, c.m0, 1e-4) << c.tp;
    }
}

TEST(Dpsspe, NoSeaGivesZeros) {
    // Hs 0: Tl = Tf = 0 and the peakedness formula would be 35 (0/0)^(6/7); no sea has no density.
    std::vector<float> s(100, -1.0f);
    DPSSPE(g, 0.0f, 8.0f, 100, 0.02f, s);
    for (float v : s) EXPECT_EQ(v, 0.0f);
}

TEST(Torpk, SecondPeakVarianceAndAccumulation) {
    // With peakedness 1 the peak's variance is 3.26 Gamma(3/4)/4 H^2/16 = 0.998715 H^2/16.
    const int nf = 20000;
    const float dw = 0.0005f;
    std::vector<float> s(nf, 0.0f);
    TORPK2(2.0f, 12.0f, nf, dw, 0, s);
    double m0 = 0.0;
    for (float v : s) m0 += v * dw;
    EXPECT_NEAR(m0, 0.998715 * 4.0 / 16.0, 1e-3);
    // accumulate adds; a period below 1e-12 adds nothing
    std::vector<float> twice = s;
    TORPK2(2.0f, 12.0f, nf, dw, 1, twice);
    EXPECT_FLOAT_EQ(twice[3000], 2.0f * s[3000]);
    std::vector<float> same = s;
    TORPK2(2.0f, 0.0f, nf, dw, 0, same);
    EXPECT_EQ(same, s);
    // the first peak with gamma 1 equals the second
    std::vector<float> first(nf, 0.0f);
    TORPK1(2.0f, 12.0f, 1.0f, nf, dw, 0, first);
    EXPECT_NEAR(first[1046], s[1046], 1e-5f * s[1046]);
}

TEST(Ochihu, VarianceOfEachComponent) {
    const int nf = 100000;
    std::vector<float> w(nf), s1(nf), s2(nf);
    const double dw = 1.0e-4;
    for (int i = 0; i < nf; ++i) w[i] = static_cast<float>((i + 0.5) * dw);
    // lambda 1 and 2; the closed-form variance of each component is Hs^2/16
    OCHIHU(w, 3.0f, 10.0f, 1.0f, 2.0f, 6.0f, 2.0f, nf, s1, s2);
    double m1 = 0.0, m2 = 0.0;
    for (int i = 0; i < nf; ++i) {
        m1 += s1[i] * dw;
        m2 += s2[i] * dw;
    }
    EXPECT_NEAR(m1, 9.0 / 16.0, 1e-3 * 9.0 / 16.0);
    EXPECT_NEAR(m2, 4.0 / 16.0, 1e-3 * 4.0 / 16.0);
    // point values by python: 0.292606 (Hs 2, Tp 6, lambda 1 at 1.2), 1.591494 (Hs 3, Tp 10, lambda 2 at 0.7)
    const std::vector<float> at{0.0f, 0.7f, 1.2f};
    std::vector<float> a(3), b(3);
    OCHIHU(at, 3.0f, 10.0f, 2.0f, 2.0f, 6.0f, 1.0f, 3, a, b);
    EXPECT_EQ(a[0], 0.0f);
    EXPECT_EQ(b[0], 0.0f);
    EXPECT_NEAR(a[1], 1.591494f, 2e-5f * 1.591494f);
    EXPECT_NEAR(b[2], 0.292606f, 2e-5f * 0.292606f);
    // a component of height 0 contributes nothing
    OCHIHU(at, 0.0f, 10.0f, 2.0f, 2.0f, 6.0f, 1.0f, 3, a, b);
    EXPECT_EQ(a[1], 0.0f);
    EXPECT_EQ(a[2], 0.0f);
}

TEST(Gammaf, AgainstTheGammaFunction) {
    struct Case { float x; double gamma; };
    // Gamma(1/2) = sqrt(pi), Gamma(3/2) = sqrt(pi)/2, Gamma(5/2) = 3 sqrt(pi)/4, Gamma(4) = 3!
    const Case cases[] = {{0.5f, 1.7724538509}, {1.0f, 1.0}, {1.5f, 0.8862269255}, {2.5f, 1.3293403882}, {4.0f, 6.0}};
    for (const auto& c : cases) EXPECT_NEAR(GAMMAF(c.x), c.gamma, 2e-5 * c.gamma) << c.x;
}

TEST(Swell, DensityAndWidth) {
    // sigma = pi (1/11 - 1/13) = 0.0439384 for Ts 12, delta 1
    EXPECT_NEAR(swell_width(12.0f, 1.0f), 0.0439384f, 1e-6f);
    // peak of the Gaussian: Hs^2/(16 sqrt(2 pi) sigma)
    const float sigma = 0.0439384f, ws = static_cast<float>(2.0 * pi / 12.0);
    EXPECT_NEAR(swell_density(2.0f, ws, sigma, ws), 4.0 / (16.0 * 2.5066283 * 0.0439384), 1e-4);
    const double m0 = variance([&](float x) { return swell_density(2.0f, ws, sigma, x); }, 2.0, 200000);
    EXPECT_NEAR(m0, 0.25, 1e-5);
}

}  // namespace
}  // namespace pelhor
