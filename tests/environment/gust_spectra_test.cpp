#include "environment/gust_spectra.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pelhor {
namespace {

constexpr float pi = 3.14159265f;

class GustSpectra : public ::testing::Test {
protected:
    void SetUp() override { NPDSPW_MEMORY.reset(); }
    void TearDown() override { NPDSPW_MEMORY.reset(); }
};

// References: the four spectrum formulas evaluated by hand in double precision for U 20 m/s at
// z 10 m, kappa 0.0025, L 1200 m, a 0.025 (density per Hz divided by 2 pi).
TEST_F(GustSpectra, PublishedFormulasAtTwoFrequencies) {
    struct Case { float omega, davenport, harris, api, iso; };
    const Case cases[] = {{0.05f, 13.8693f, 19.5933f, 23.8445f, 20.4049f}, {0.2f, 9.4059f, 9.0257f, 11.1463f, 5.6436f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.omega);
        EXPECT_NEAR(DAVSPW(c.omega, 20.0f, 10.0f, 0.0025f, 1200.0f), c.davenport, 2e-4);
        EXPECT_NEAR(HARSPW(c.omega, 20.0f, 10.0f, 0.0025f, 1200.0f), c.harris, 2e-4);
        EXPECT_NEAR(APISPW(c.omega, 20.0f, 10.0f, 0.025f), c.api, 2e-4);
        EXPECT_NEAR(NPDSPW(c.omega, 20.0f, 10.0f), c.iso, 2e-4);
    }
}

TEST_F(GustSpectra, NoWindGivesZero) {
    EXPECT_EQ(DAVSPW(0.1f, 0.0f, 10.0f, 0.0025f, 1200.0f), 0.0f);
    EXPECT_EQ(HARSPW(0.1f, 0.0f, 10.0f, 0.0025f, 1200.0f), 0.0f);
    EXPECT_EQ(APISPW(0.1f, 0.0f, 10.0f, 0.025f), 0.0f);
    EXPECT_EQ(NPDSPW(0.1f, 0.0f, 10.0f), 0.0f);
    EXPECT_EQ(NPDSPW_MEMORY.solves, 0);  // nothing kept for a still air
}

// The ISO spectrum is cut above 0.5 Hz and held at its 1/600 Hz value below that frequency.
TEST_F(GustSpectra, IsoCutAboveHalfHertzAndHeldAtLowFrequencies) {
    EXPECT_EQ(NPDSPW(pi + 0.01f, 20.0f, 10.0f), 0.0f);
    EXPECT_GT(NPDSPW(pi - 0.01f, 20.0f, 10.0f), 0.0f);
    // 1/600 Hz by hand: f~ = 172/600 (2)^(-0.75), S = 320 * 4 / (1 + f~^0.468)^(5/1.404) / (2 pi)
    EXPECT_NEAR(NPDSPW(0.0f, 20.0f, 10.0f), 56.0253f, 1e-3);
    EXPECT_EQ(NPDSPW(0.0f, 20.0f, 10.0f), NPDSPW(2.0f * pi / 600.0f * 0.5f, 20.0f, 10.0f));
}

// The API exponent changes above 20 m: sigma = 0.15 U (z/20)^e with e -0.125 up to 20 m, -0.275
// above. At 40 m and omega 0.05 (hand calculation): sigma = 3 * 2^-0.275, fp = 0.0125 Hz.
TEST_F(GustSpectra, ApiExponentAboveTwentyMetres) {
    const double f = 0.05 / (2.0 * M_PI);
    const double sigma = 3.0 * std::pow(2.0, -0.275);
    const double fp = 0.025 * 20.0 / 40.0;
    const double expected = sigma * sigma / fp / std::pow(1.0 + 1.5 * f / fp, 5.0 / 3.0) / (2.0 * M_PI);
    EXPECT_NEAR(APISPW(0.05f, 20.0f, 40.0f, 0.025f), expected, 1e-4 * expected);
    const double sigma20 = 3.0, fp20 = 0.025;
    const double at20 = sigma20 * sigma20 / fp20 / std::pow(1.0 + 1.5 * f / fp20, 5.0 / 3.0) / (2.0 * M_PI);
    EXPECT_NEAR(APISPW(0.05f, 20.0f, 20.0f, 0.025f), at20, 1e-4 * at20);
}

// The Davenport variance up to Omega in closed form: 6 kappa U10^2 (1 - (1 + x^2)^(-1/3)) with
// x = Omega L / (2 pi U10); checked by the trapezoidal rule on a fine grid.
TEST_F(GustSpectra, DavenportIntegralMatchesClosedForm) {
    const float U = 15.0f, z = 10.0f, kappa = 0.0025f, L = 1200.0f;
    const double omega_max = 2.0;
    const int n = 20000;
    const double dw = omega_max / n;
    double sum = 0.0;
    for (int i = 0; i <= n; ++i) {
        const float w = static_cast<float>(i * dw);
        const double s = DAVSPW(w, U, z, kappa, L);
        sum += (i == 0 || i == n ? 0.5 : 1.0) * s * dw;
    }
    const double x = omega_max * L / (2.0 * M_PI * U);
    const double closed = 6.0 * kappa * U * U * (1.0 - std::pow(1.0 + x * x, -1.0 / 3.0));
    EXPECT_NEAR(sum, closed, 1e-3 * closed);
}

// Heights of 0 or less are floored at 1 mm by all three profile formulas, without touching the
// caller's variable.
TEST_F(GustSpectra, NonPositiveHeightFlooredWithoutChangingTheCaller) {
    const float z = 0.0f;
    EXPECT_EQ(HARSPW(0.1f, 10.0f, z, 0.0025f, 1200.0f), HARSPW(0.1f, 10.0f, 0.001f, 0.0025f, 1200.0f));
    EXPECT_EQ(DAVSPW(0.1f, 10.0f, z, 0.0025f, 1200.0f), DAVSPW(0.1f, 10.0f, 0.001f, 0.0025f, 1200.0f));
    EXPECT_EQ(APISPW(0.1f, 10.0f, z, 0.025f), APISPW(0.1f, 10.0f, 0.001f, 0.025f));
    EXPECT_TRUE(std::isfinite(HARSPW(0.1f, 10.0f, -5.0f, 0.0025f, 1200.0f)));
    EXPECT_EQ(z, 0.0f);
}

// The ISO profile U(z) = U0 (1 + 0.0573 sqrt(1 + 0.15 U0) ln(z/10)): U0 = 20 gives 18.411307 m/s at
// 5 m, so the spectrum there is the one of U0 = 20 (hand calculation 21.1098); at 50 m a speed of
// 20 m/s belongs to U0 = 17.0373 (bisection by hand), S(0.05) = 10.3292.
TEST_F(GustSpectra, IsoProfileSolvedForTheTenMetreSpeed) {
    EXPECT_NEAR(NPDSPW(0.05f, 18.411307f, 5.0f), 21.1098f, 2e-3);
    EXPECT_NEAR(NPDSPW_MEMORY.U0, 20.0f, 1e-3);
    EXPECT_NEAR(NPDSPW(0.05f, 20.0f, 50.0f), 10.3292f, 2e-3);
    EXPECT_NEAR(NPDSPW_MEMORY.U0, 17.0373f, 1e-3);
    EXPECT_EQ(NPDSPW_MEMORY.solves, 2);
    NPDSPW(0.1f, 20.0f, 50.0f);
    EXPECT_EQ(NPDSPW_MEMORY.solves, 2);  // same speed and height: no new solve
    NPDSPW(0.1f, 20.0f, 10.0f);
    EXPECT_EQ(NPDSPW_MEMORY.U0, 20.0f);  // at 10 m the speed is U0
}

}  // namespace
}  // namespace pelhor
