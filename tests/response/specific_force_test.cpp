#include "response/specific_force.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "capture.h"
#include "hand_statistics.h"
#include "linear_force.h"
#include "slow_drift_vessel.h"

namespace pelhor {
namespace {

using Complex = std::complex<float>;
using test::command_run;
using test::has_line;

const std::string b9(9, ' ');
using test::F;
using test::two_pi;

// Hand values of the transfer functions: F1 = g H5 - w^2 (H1 + X3 H5 - X2 H6),
// F2 = -g H4 - w^2 (H2 - X3 H4 + X1 H6), F3 = -w^2 (H3 + X2 H4 - X1 H5), g = 9.81.
TEST(SpecificForce, TransferFunctionsByHand) {
    struct Case {
        std::array<Complex, 6> h;
        float w;
        std::array<float, 3> point;
        std::array<Complex, 3> f;
    };
    const Case cases[] = {
        // surge 0.5 and pitch 0.01 rad/m at 0.6 rad/s at the origin: 9.81 * 0.01 - 0.36 * 0.5
        {{0.5f, 0, 0, 0, 0.01f, 0}, 0.6f, {0, 0, 0}, {-0.0819f, 0, 0}},
        // heave 1 and pitch 0.01 at 0.5 rad/s, 20 m ahead: F3 = -0.25 (1 - 20 * 0.01) = -0.2
        {{0, 0, 1.0f, 0, 0.01f, 0}, 0.5f, {20, 0, 0}, {0.0981f, 0, -0.2f}},
        // roll 0.02i and yaw 0.01 at 1 rad/s, point (10, 5, -4):
        // F1 = -(0 - 5 * 0.01) = 0.05; F2 = -9.81 * 0.02i - (0 + 4 * 0.02i + 10 * 0.01) = -0.1 - 0.2762i;
        // F3 = -(5 * 0.02i) = -0.1i
        {{0, 0, 0, Complex(0, 0.02f), 0, 0.01f}, 1.0f, {10, 5, -4}, {0.05f, Complex(-0.1f, -0.2762f), Complex(0, -0.1f)}},
    };
    for (const auto& c : cases) {
        const auto f = specific_force_transfer(c.h, c.w, c.point);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_NEAR(f[k].real(), c.f[k].real(), 1e-6f) << k;
            EXPECT_NEAR(f[k].imag(), c.f[k].imag(), 1e-6f) << k;
        }
    }
}

// Low-frequency pitch sigma 0.5 deg gives a surge sigma of 9.81 * 0.00872665 = 0.0856 N/kg; roll of
// 1 deg a sway sigma of 0.1712 N/kg. With a velocity variance giving Tz = 100 s, the expected
// maximum over 108 peaks is g sqrt(2 m0) (sqrt(ln 108) + 0.2886 / sqrt(ln 108)).
TEST(SpecificForce, LowFrequencyFromRollAndPitch) {
    STATPAR.reset();
    FArray<float> cx(6, 6), cv(6, 6);
    const double pitch = 0.5 * 0.0174532925, roll = 0.0174532925;
    cx(5, 5) = static_cast<float>(pitch * pitch);
    cx(4, 4) = static_cast<float>(roll * roll);
    const double factor = two_pi / 100.0;  // m2 = m0 (2 pi / Tz)^2
    cv(5, 5) = static_cast<float>(pitch * pitch * factor * factor);
    cv(4, 4) = static_cast<float>(roll * roll * factor * factor);
    std::array<float, 2> sd{}, sig{}, ext{}, tz{};
    lf_specific_force(cx, cv, 10800.0f, sd, sig, ext, tz);
    EXPECT_NEAR(sd[0], 0.0856, 1e-4);
    EXPECT_NEAR(sd[1], 0.1712, 1e-4);
    EXPECT_NEAR(sig[0], 2 * 9.81 * pitch, 1e-5);
    EXPECT_NEAR(tz[0], 100.0, 1e-2);
    const double ln_n = std::log(108.0);
    EXPECT_NEAR(ext[1], 9.81 * std::sqrt(2.0) * roll * (std::sqrt(ln_n) + 0.2886 / std::sqrt(ln_n)), 2e-4);
}

class SpecForce : public ::testing::Test {
protected:
    void SetUp() override {
        test::clear_response_state();
        SPEC_FORCE_POINT.reset();
    }
    void TearDown() override {
        test::clear_response_state();
        SPEC_FORCE_POINT.reset();
    }
    // batch 1 unless told (0: answers typed in a session)
    test::CommandRun run(const std::string& answers, std::vector<float> position, float duration = 10800.0f,
                         int batch = 1) {
        return command_run(
            answers, [&] { SPEC_FORCE(IOUNITS.units.span(), position, duration, status); }, batch);
    }
    int status = 9;
};

TEST_F(SpecForce, LowFrequencyOptionsNeedSixDegreesOfFreedom) {
    // refused and asked again in a session; a batch run ends at the first (the program tests)
    const auto r = run("2\n3\n1\n0\n0\n0\n", {0, 0, 0}, 10800.0f, 0);
    int refused = 0;
    for (const auto& l : r.screen) refused += l == " LF specific force only if 6-dof LF model is chosen";
    EXPECT_EQ(refused, 2);
    EXPECT_TRUE(has_line(r.screen, " Wave to motion transfer functions have not been read"));
    EXPECT_EQ(status, -1);
    EXPECT_EQ(ERRGET(), 1);

    const auto t = run("99\n", {0, 0, 0});
    EXPECT_TRUE(has_line(t.screen, " Specification of type of motion failed"));
}

// Heave |H3| = 1 in a flat sea (2 m^2 s/rad on 0.3 .. 1.2 rad/s) at the origin: the specific force
// is -w^2 H3, its spectrum w^4 S; moments by hand. The duration 10770 s is 179.5 minutes: 180.
TEST_F(SpecForce, WaveFrequencyHeaveByHand) {
    test::set_transfer_functions({0, 0, 1, 0, 0, 0});
    FArray<float> sea(11, 2);
    std::vector<double> w, s4;
    for (int i = 1; i <= 10; ++i) {
        sea(i + 1, 1) = 0.3f + 0.1f * static_cast<float>(i - 1);
        sea(i + 1, 2) = 2.0f;
        w.push_back(sea(i + 1, 1));
        s4.push_back(2.0 * std::pow(w.back(), 4));
    }
    const test::Hand h = test::moments(w, s4);
    SET_WAVESPECTRUM(sea);
    const auto r = run("1\n0\n0\n0\nYES\n", {0, 0, 0, 0, 0, 0}, 10770.0f);
    EXPECT_EQ(status, 0);
    const std::vector<std::string> expected = {
        b9 + "* SPECIFIC FORCE, WF MOTION *",
        b9 + std::string(29, '-'),
        b9 + "Specified point : X1 =   0.00 m       (vessel long. axis)",
        b9 + "Component of motion:   HEAVE",
        b9 + "Estimated maximum amplitude (  180 min. ) ...:" + F(h.expected_max(10770.0), 7, 2) + " N/kg",
        b9 + "Significant amplitude ........................:" + F(2 * h.sigma(), 7, 2) + " N/kg",
        b9 + "Zero crossing period  ........................:" + F(h.tz(), 7, 2) + " s",
        b9 + "Spectrum width parameter .....................:" + F(h.eps2(), 9, 4),
        b9 + "Standard deviation ...........................:" + F(h.sigma(), 7, 2) + " N/kg",
        b9 + "Component of motion:   SURGE",
        b9 + "Standard deviation ...........................:   0.00 N/kg",
    };
    for (const auto& line : expected) EXPECT_TRUE(has_line(r.report, line)) << line;
}

// WF + LF on a six-degree-of-freedom slow-drift vessel: surge and sway follow the max-of-two-sums
// rule, the heave maximum is the WF heave maximum.
TEST_F(SpecForce, CombinedHeaveIsTheWaveFrequencyHeave) {
    test::install_slow_drift_vessel(6);
    test::set_transfer_functions({0, 0, 1, 0, 0.01f, 0});
    const auto r = run("3\n0\n0\n0\nYES\nYES\nYES\n", {0, 0, 0, 0, 0, 0});
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(has_line(r.report, b9 + "* SPECIFIC FORCE, WF AND LF MOTION *"));
    // the maxima of each block in order SURGE, SWAY, HEAVE
    std::vector<std::vector<double>> maxima, significant;
    for (const auto& l : r.report) {
        if (l.find("* SPECIFIC FORCE") != std::string::npos) {
            maxima.emplace_back();
            significant.emplace_back();
        }
        if (l.find("Estimated maximum amplitude") != std::string::npos)
            maxima.back().push_back(std::stod(l.substr(l.find(':') + 1)));
        if (l.find("Significant amplitude") != std::string::npos)
            significant.back().push_back(std::stod(l.substr(l.find(':') + 1)));
    }
    ASSERT_EQ(maxima.size(), 3u);
    ASSERT_EQ(maxima[0].size(), 3u);
    ASSERT_EQ(maxima[1].size(), 2u);
    ASSERT_EQ(maxima[2].size(), 3u);
    EXPECT_EQ(maxima[2][2], maxima[0][2]);
    for (std::size_t c = 0; c < 2; ++c)
        EXPECT_NEAR(maxima[2][c], std::max(significant[0][c] + maxima[1][c], maxima[0][c] + significant[1][c]), 0.011);
    EXPECT_TRUE(has_line(r.report, b9 + std::string(36, '-')));  // as long as its title
    EXPECT_TRUE(test::contains(r.screen, "WAIT....linearizing LF model...."));
}

// The wave direction relative to the heading is reduced to [0, 2 pi): waves towards 0 on a vessel
// heading 90 deg come from 270 deg relative, where heave is halfway between 3 (at 180) and 5 (at 360,
// a table made lopsided to tell the directions apart): 4 (at 90 deg it would be 2, and the end value
// 1 for an unreduced -90 deg). Without waves every statistic is 0.
TEST_F(SpecForce, RelativeDirectionAndNoWaves) {
    test::set_transfer_table({0.0f, 3.1415927f, 6.2831855f});
    VesselDat& v = VESSEL_DAT;
    for (int f = 1; f <= 2; ++f) {
        v.wfm(f, 1, 3) = 1.0f;
        v.wfm(f, 2, 3) = 3.0f;
        v.wfm(f, 3, 3) = 5.0f;
    }
    const auto none = run("1\n0\n0\n0\nYES\n", {0, 0, 1.5707964f});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(test::count_of(none.report, b9 + "Standard deviation ...........................:   0.00 N/kg"), 3);

    FArray<float> sea(3, 2);
    sea(2, 1) = 0.5f;
    sea(3, 1) = 1.0f;
    sea(2, 2) = sea(3, 2) = 1.0f;
    SET_WAVESPECTRUM(sea);
    // |F3|^2 = 16 w^4: m0 = 0.25 * 16 (0.5^4 + 1) = 4.25
    const auto r = run("1\n0\n0\n0\nYES\n", {0, 0, 1.5707964f});
    EXPECT_TRUE(has_line(r.report, b9 + "Standard deviation ...........................:" + F(std::sqrt(4.25), 7, 2) +
                                       " N/kg"));
}

}  // namespace
}  // namespace pelhor
