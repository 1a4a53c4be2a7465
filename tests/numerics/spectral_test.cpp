// Spectral moments and short-term extremes against hand sums and the closed forms of the
// narrow-band (Rayleigh) theory, evaluated in double precision in the test.
#include "numerics/spectral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pelhor {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Moments {
    float m0 = -1, m1 = -1, m2 = -1, m4 = -1, eps2 = -1, q = -1;
};

Moments spmom(const std::vector<float>& s, const std::vector<float>& w, int n) {
    Moments m;
    SPMOM(s, w, n, m.m0, m.m1, m.m2, m.m4, m.eps2, m.q);
    return m;
}

void expect_all_zero(const Moments& m) {
    EXPECT_EQ(m.m0, 0.0f);
    EXPECT_EQ(m.m1, 0.0f);
    EXPECT_EQ(m.m2, 0.0f);
    EXPECT_EQ(m.m4, 0.0f);
    EXPECT_EQ(m.eps2, 0.0f);
    EXPECT_EQ(m.q, 0.0f);
}

TEST(Spmom, UnitSpectrumOnOneInterval) {
    // S = 1 on w = (0, 1): m0 = 1, m1 = m2 = m4 = 1/2 (trapezoids), eps2 = 1 - (1/2)(1/2)/... = 0.5,
    // q = sqrt(1 - 0.25 / 0.5) = sqrt(0.5).
    const Moments m = spmom({1, 1}, {0, 1}, 2);
    EXPECT_FLOAT_EQ(m.m0, 1.0f);
    EXPECT_FLOAT_EQ(m.m1, 0.5f);
    EXPECT_FLOAT_EQ(m.m2, 0.5f);
    EXPECT_FLOAT_EQ(m.m4, 0.5f);
    EXPECT_FLOAT_EQ(m.eps2, 0.5f);
    EXPECT_FLOAT_EQ(m.q, std::sqrt(0.5f));
}

TEST(Spmom, UnevenGrid) {
    // S = w on w = (0, 1, 3). Trapezoid sums by hand: m0 = 0.5 + 4 = 4.5, m1 = 0.5 + 10 = 10.5,
    // m2 = 0.5 + 28 = 28.5, m4 = 0.5 + 244 = 244.5.
    const Moments m = spmom({0, 1, 3}, {0, 1, 3}, 3);
    EXPECT_FLOAT_EQ(m.m0, 4.5f);
    EXPECT_FLOAT_EQ(m.m1, 10.5f);
    EXPECT_FLOAT_EQ(m.m2, 28.5f);
    EXPECT_FLOAT_EQ(m.m4, 244.5f);
    EXPECT_NEAR(m.eps2, 1.0 - 28.5 * 28.5 / (4.5 * 244.5), 1e-6);
    EXPECT_NEAR(m.q, std::sqrt(1.0 - 10.5 * 10.5 / (4.5 * 28.5)), 1e-6);
}

TEST(Spmom, DegenerateSpectraGiveZeros) {
    expect_all_zero(spmom({0, 0, 0}, {0.1f, 0.5f, 1.0f}, 3));  // zero everywhere
    expect_all_zero(spmom({5}, {1}, 1));                       // single point
    expect_all_zero(spmom({1, 1}, {0, 1}, 0));                 // no points
    expect_all_zero(spmom({1e-12f, 1e-12f}, {0, 1}, 2));       // moments below 1e-10
    expect_all_zero(spmom({1, 1}, {0, 1e-4f}, 2));             // m2 = 5e-9: below the floor
    // the count never reaches beyond the arrays
    const Moments m = spmom({1, 1}, {0, 1}, 10);
    EXPECT_FLOAT_EQ(m.m0, 1.0f);
}

TEST(Spmom, NarrowBandHasSmallBandwidth) {
    // A narrow box spectrum around w = 1: eps2 and q tend to 0 (they are 0 for a single line).
    const Moments m = spmom({1, 1}, {0.999f, 1.001f}, 2);
    EXPECT_LT(m.eps2, 1e-5f);
    EXPECT_LT(m.q, 1e-2f);
    EXPECT_GE(m.eps2, 0.0f);
}

struct Extremes {
    float hs = -1, extreme = -1, tz = -1;
};

Extremes stextr(int kind, float p, float m0, float m2, float t) {
    Extremes e;
    STEXTR(kind, p, 3.1415927f, m0, m2, 123.0f, t, e.hs, e.extreme, e.tz);
    return e;
}

TEST(Stextr, ClosedFormsForThreeHours) {
    // m0 = m2 = 1, T = 10800 s: Tz = 2 pi, n = T / Tz, r = sqrt(ln n);
    // expected sqrt2 (r + 0.2886 / r), most probable sqrt2 r, quantile sqrt(-2 ln(1 - p^(1/n))).
    const double n = 10800.0 / (2.0 * kPi);
    const double r = std::sqrt(std::log(n));
    const double expected = std::sqrt(2.0) * (r + 0.2886 / r);
    const double quantile = std::sqrt(-2.0 * std::log(1.0 - std::pow(0.9, 1.0 / n)));
    struct Case { int kind; double value; };
    const Case cases[] = {{0, expected}, {1, 3.859903}, {2, 4.404503}, {2, quantile}};
    for (const auto& c : cases) {
        const Extremes e = stextr(c.kind, 0.9f, 1.0f, 1.0f, 10800.0f);
        EXPECT_NEAR(e.hs, 2.0, 1e-6);
        EXPECT_NEAR(e.tz, 6.283185, 6.283185 * 5e-7);
        EXPECT_NEAR(e.extreme, c.value, c.value * 5e-5) << "kind " << c.kind;
    }
}

TEST(Stextr, ScalesWithTheMoments) {
    // m0 = 4 doubles every amplitude; m2 = 4 m0 halves Tz (T scaled too, so n is unchanged).
    const Extremes base = stextr(1, 0.9f, 1.0f, 1.0f, 10800.0f);
    const Extremes e = stextr(1, 0.9f, 4.0f, 16.0f, 5400.0f);
    EXPECT_NEAR(e.hs, 4.0, 1e-6);
    EXPECT_NEAR(e.tz, kPi, 1e-5);
    EXPECT_NEAR(e.extreme, 2.0 * base.extreme, 1e-4);
}

TEST(Stextr, OnePeriodDuration) {
    // T = Tz: n = 1, ln n = 0; the most probable maximum is 0 and the quantile sqrt(-2 ln(1 - p)).
    const float t = 2.0f * 3.1415927f;
    Extremes e = stextr(1, 0.9f, 1.0f, 1.0f, t);
    EXPECT_FLOAT_EQ(e.hs, 2.0f);
    EXPECT_EQ(e.extreme, 0.0f);
    e = stextr(2, 0.9f, 1.0f, 1.0f, t);
    EXPECT_NEAR(e.extreme, std::sqrt(-2.0 * std::log(0.1)), 1e-5);
    // the expected maximum of a single peak would divide by zero: it is 0, Hs and Tz stay
    e = stextr(0, 0.9f, 1.0f, 1.0f, t);
    EXPECT_EQ(e.extreme, 0.0f);
    EXPECT_FLOAT_EQ(e.hs, 2.0f);
    EXPECT_NEAR(e.tz, t, 1e-6);
}

TEST(Stextr, ExpectedMaximumNeverFallsAsTheDurationGrows) {
    // sqrt2 (r + 0.2886 / r) has its minimum 2 sqrt(2 * 0.2886) = 1.519474 at r^2 = 0.2886; closer to one
    // peak it is held there. m0 = m2 = 1, so Tz = 2 pi and n = T / 2 pi.
    const double tz = 2.0 * kPi;
    struct Case { double n, value; };
    const Case cases[] = {{1.01, 1.519474}, {1.2, 1.519474}, {1.5, 1.541482}, {1718.873, 4.009440}};
    for (const auto& c : cases) {
        const Extremes e = stextr(0, 0.9f, 1.0f, 1.0f, static_cast<float>(c.n * tz));
        EXPECT_NEAR(e.extreme, c.value, c.value * 2e-5) << "n " << c.n;
    }
    float previous = 0.0f;
    for (double n = 1.001; n < 50.0; n *= 1.05) {
        const float value = stextr(0, 0.9f, 1.0f, 1.0f, static_cast<float>(n * tz)).extreme;
        EXPECT_GE(value, previous) << "n " << n;
        previous = value;
    }
}

TEST(Stextr, InvalidInputsGiveZeros) {
    struct Case { int kind; float p, m0, m2, t; };
    const Case cases[] = {
        {0, 0.9f, 1, 1, 3.0f},      // shorter than one period
        {3, 0.9f, 1, 1, 10800.0f},  // unknown kind
        {-1, 0.9f, 1, 1, 10800.0f},
        {1, 0.9f, 0, 1, 10800.0f},   // m0 = 0
        {1, 0.9f, -1, 1, 10800.0f},  // m0 < 0
        {1, 0.9f, 1, -1, 10800.0f},  // m2 < 0
        {1, 0.9f, 1, 0, 10800.0f},   // m2 = 0: no finite period
        {1, 0.9f, 1, 1, 0.0f},       // T = 0
        {1, 0.9f, 1, 1, -5.0f},
        {2, 1.0f, 1, 1, 10800.0f},   // quantile level 1: no finite level
        {2, -0.5f, 1, 1, 10800.0f},
    };
    for (const auto& c : cases) {
        const Extremes e = stextr(c.kind, c.p, c.m0, c.m2, c.t);
        EXPECT_EQ(e.hs, 0.0f) << c.kind << " " << c.m0 << " " << c.m2 << " " << c.t;
        EXPECT_EQ(e.extreme, 0.0f);
        EXPECT_EQ(e.tz, 0.0f);
    }
}

}  // namespace
}  // namespace pelhor
