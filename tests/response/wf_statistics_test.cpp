#include "response/wf_statistics.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "capture.h"
#include "model/statpar.h"

namespace pelhor {
namespace {

using Complex = std::complex<float>;
using test::contains;
using test::report_unit;
using test::reports;

constexpr float pi = std::numbers::pi_v<float>;

// Transfer functions on the given frequencies and directions, the modulus of motion `dof` per
// direction from `modulus` (phases turn with the frequency, which the statistics ignore).
FArray<Complex> transfer(int nfre, const std::vector<float>& modulus, int dof) {
    const int ndir = static_cast<int>(modulus.size());
    FArray<Complex> wfm(nfre, ndir, 6);
    for (int f = 1; f <= nfre; ++f)
        for (int d = 1; d <= ndir; ++d)
            wfm(f, d, dof) = std::polar(modulus[static_cast<std::size_t>(d - 1)], 0.3f * static_cast<float>(f));
    return wfm;
}

struct WfRun {
    std::array<float, 6> stdev{}, significant{}, extreme{}, tz{}, eps2{};
    FArray<float> work;
    int status = 9;
};

struct Sea {
    std::vector<float> fre, dir;
    FArray<float> spectrum;
};

WfRun wfstat(int nresp, int nexp, float heading, const FArray<Complex>& wfm, const std::vector<float>& fre,
           const std::vector<float>& dir, const Sea& sea, float duration, std::array<float, 3> point = {},
           float e = 0.0f, float a = 0.0f) {
    WfRun r;
    r.work.resize(static_cast<int>(sea.fre.size()), 6);
    const std::array<int, 4> units{5, report_unit, 10, 20};
    WFSTAT(units, nresp, nexp, heading, wfm, fre, dir, sea.spectrum, sea.fre, sea.dir, duration, point, e, a, r.stdev,
           r.significant, r.extreme, r.tz, r.eps2, r.work, r.status);
    return r;
}

// A triangle spectrum S = (0, 1, 0) at w = (0.5, 1, 1.5) in one direction bin.
Sea triangle(float direction = 0.0f) {
    Sea sea{{0.5f, 1.0f, 1.5f}, {direction}, FArray<float>(3, 1)};
    sea.spectrum(2, 1) = 1.0f;
    return sea;
}

// Pierson-Moskowitz, Hs 4 m, Tp 10 s, on w = 0.20 : 0.02 : 2.00, one direction bin at 0.
Sea pierson_moskowitz() {
    Sea sea;
    sea.dir = {0.0f};
    const double wp = 2.0 * std::numbers::pi / 10.0;
    for (int i = 0; i <= 90; ++i) sea.fre.push_back(static_cast<float>(0.2 + 0.02 * i));
    sea.spectrum.resize(91, 1);
    for (int i = 1; i <= 91; ++i) {
        const double w = sea.fre[static_cast<std::size_t>(i - 1)];
        sea.spectrum(i, 1) = static_cast<float>(5.0 / 16.0 * 16.0 * std::pow(wp, 4) * std::pow(w, -5) *
                                                std::exp(-1.25 * std::pow(wp / w, 4)));
    }
    return sea;
}

class Wfstat : public ::testing::Test {
protected:
    void SetUp() override { STATPAR.reset(); }
    void TearDown() override { STATPAR.reset(); }
};

// Triangle spectrum by hand: m0 = m2 = m4 = 0.5 (trapezoids), Tz = 2 pi, n = 10800 / 2 pi,
// expected maximum sqrt(2 m0) (sqrt(ln n) + 0.2886 / sqrt(ln n)).
TEST_F(Wfstat, TriangleSpectrumByHand) {
    const std::vector<float> fre{0.5f, 1.0f, 1.5f}, dir{0.0f, 2.0f * pi};
    const auto wfm = transfer(3, {1.0f, 1.0f}, 1);
    WfRun r = wfstat(6, 0, 0.0f, wfm, fre, dir, triangle(), 10800.0f);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.stdev[0], 0.707107, 1e-6);
    EXPECT_NEAR(r.significant[0], 1.414214, 2e-6);
    EXPECT_NEAR(r.tz[0], 6.283185, 1e-5);
    EXPECT_NEAR(r.eps2[0], 0.0, 1e-6);
    EXPECT_NEAR(r.extreme[0], 2.835102, 3e-5);
    EXPECT_NEAR(r.work(2, 1), 1.0, 1e-6);  // the response spectrum is left in the work array
    for (int k = 1; k < 6; ++k) EXPECT_EQ(r.stdev[static_cast<std::size_t>(k)], 0.0f);  // no other motion

    // one second is shorter than one period: no significant value, period or extreme
    r = wfstat(6, 0, 0.0f, wfm, fre, dir, triangle(), 1.0f);
    EXPECT_NEAR(r.stdev[0], 0.707107, 1e-6);
    EXPECT_EQ(r.significant[0], 0.0f);
    EXPECT_EQ(r.tz[0], 0.0f);
    EXPECT_EQ(r.extreme[0], 0.0f);
}

// Reference: trapezoidal spectral moments of the sampled Pierson-Moskowitz spectrum, formed apart in
// double precision (m0 = 0.987896, Tz = 7.543832 s), and the Rayleigh extremes of n = 10800 / Tz peaks.
TEST_F(Wfstat, PiersonMoskowitzSeaByKindOfExtreme) {
    const std::vector<float> fre{0.1f, 3.0f}, dir{0.0f, 2.0f * pi};
    const auto wfm = transfer(2, {1.0f, 1.0f}, 1);
    struct Case { int kind; float extreme; };
    const Case cases[] = {{0, 3.939581f}, {1, 3.789093f}, {2, 4.336307f}};
    for (const auto& c : cases) {
        STATPAR.ISTATE(IEXTYP) = c.kind;
        const WfRun r = wfstat(6, 0, 0.0f, wfm, fre, dir, pierson_moskowitz(), 10800.0f);
        ASSERT_EQ(r.status, 0);
        EXPECT_NEAR(r.stdev[0], 0.993929, 1e-5);
        EXPECT_NEAR(r.tz[0], 7.543832, 7.5e-5);
        EXPECT_NEAR(r.eps2[0], 0.36504, 2e-5);
        EXPECT_NEAR(r.extreme[0], c.extreme, 4e-5) << "kind " << c.kind;
    }
    // velocities: each ordinate times w^2
    const WfRun v = wfstat(6, 2, 0.0f, wfm, fre, dir, pierson_moskowitz(), 10800.0f);
    EXPECT_NEAR(v.stdev[0], 0.827834, 1e-5);
}

TEST_F(Wfstat, DirectionsAreInterpolatedOnTheModulusRelativeToTheHeading) {
    const std::vector<float> fre{0.5f, 1.0f, 1.5f}, dir{0.0f, pi / 2};
    const auto wfm = transfer(3, {1.0f, 3.0f}, 1);
    const auto unit = transfer(3, {1.0f, 1.0f}, 1);
    const WfRun base = wfstat(6, 0, 0.0f, unit, fre, dir, triangle(), 10800.0f);
    struct Case { float heading, waves, factor; };
    const Case cases[] = {
        {0.0f, pi / 4, 2.0f},    // halfway: modulus 2
        {pi / 2, pi / 2, 1.0f},  // waves from the bow direction 0
        {0.0f, pi, 3.0f},        // beyond the last direction: the last alone
        {pi / 2, 0.0f, 3.0f},    // -pi/2 is 3 pi / 2, beyond the last direction too
    };
    for (const auto& c : cases) {
        const WfRun r = wfstat(6, 0, c.heading, wfm, fre, dir, triangle(c.waves), 10800.0f);
        ASSERT_EQ(r.status, 0);
        EXPECT_NEAR(r.stdev[0], c.factor * base.stdev[0], 2e-6) << c.heading << " " << c.waves;
    }
}

TEST_F(Wfstat, PointAndDirectionResponses) {
    // roll 1 rad/m: the point 10 m above the origin sways 10 m/m; along a direction turned a quarter
    // round the same motion is the first response. With six responses the point is ignored.
    const std::vector<float> fre{0.5f, 1.0f, 1.5f}, dir{0.0f, 2.0f * pi};
    const auto wfm = transfer(3, {1.0f, 1.0f}, 4);
    const std::array<float, 3> above{0.0f, 0.0f, -10.0f};
    WfRun r = wfstat(3, 0, 0.0f, wfm, fre, dir, triangle(), 10800.0f, above);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.stdev[1], 7.07107, 1e-4);
    EXPECT_EQ(r.stdev[0], 0.0f);
    r = wfstat(1, 0, 0.0f, wfm, fre, dir, triangle(), 10800.0f, above, pi / 2, 0.0f);
    EXPECT_NEAR(r.stdev[0], 7.07107, 1e-4);
    r = wfstat(6, 0, 0.0f, wfm, fre, dir, triangle(), 10800.0f, above, pi / 2, 0.0f);
    EXPECT_EQ(r.stdev[1], 0.0f);
    EXPECT_NEAR(r.stdev[3], 0.707107, 1e-6);
}

TEST_F(Wfstat, TransferFunctionsAreNeverChanged) {
    const std::vector<float> fre{0.5f, 1.0f, 1.5f}, dir{0.0f, 2.0f * pi};
    auto wfm = transfer(3, {1.0f, 2.0f}, 4);
    for (int f = 1; f <= 3; ++f) wfm(f, 1, 1) = Complex(0.1f * static_cast<float>(f), -0.2f);
    const FArray<Complex> before = wfm;
    const std::array<float, 3> point{3.0f, -2.0f, 7.0f};
    const WfRun r = wfstat(1, 0, 0.3f, wfm, fre, dir, triangle(), 10800.0f, point, 0.4f, 0.2f);
    EXPECT_EQ(r.status, 0);
    for (std::size_t i = 0; i < wfm.size(); ++i) EXPECT_EQ(wfm.span()[i], before.span()[i]);

    // one transfer-function frequency: the interpolation fails, reported twice, nothing changed
    const std::vector<float> one{1.0f};
    auto single = transfer(1, {1.0f, 2.0f}, 1);
    const FArray<Complex> single_before = single;
    WfRun failed;
    const auto lines = reports([&] { failed = wfstat(1, 0, 0.0f, single, one, dir, triangle(), 10800.0f, point, 0.4f); });
    EXPECT_EQ(failed.status, -1);
    for (std::size_t i = 0; i < single.size(); ++i) EXPECT_EQ(single.span()[i], single_before.span()[i]);
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[1], " *********** ERROR  1 in INTLIN ************");
    EXPECT_EQ(lines[2], " Number of arguments in array :  1");
    EXPECT_EQ(lines[5], " ********** WARNING  3 from WFSTAT ************");
    EXPECT_EQ(lines[6], " Occured when interpolating on transfer function, IDOF: 1");
}

TEST_F(Wfstat, OneDirectionServesAllWavesAndMismatchedArraysAreRefused) {
    const std::vector<float> fre{0.5f, 1.0f, 1.5f}, dir{0.0f};
    const auto wfm = transfer(3, {1.0f}, 1);
    const WfRun r = wfstat(6, 0, 0.0f, wfm, fre, dir, triangle(2.0f), 10800.0f);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.stdev[0], 0.707107, 1e-6);

    // a work array too small for the spectrum would be written beyond its end
    WfRun refused;
    refused.stdev.fill(-1.0f);
    refused.work.resize(2, 6);
    const std::array<int, 2> units{5, report_unit};
    const std::array<float, 3> origin{};
    const Sea sea = triangle();
    const auto lines = reports([&] {
        WFSTAT(units, 6, 0, 0.0f, wfm, fre, dir, sea.spectrum, sea.fre, sea.dir, 10800.0f, origin, 0.0f, 0.0f,
               refused.stdev, refused.significant, refused.extreme, refused.tz, refused.eps2, refused.work,
               refused.status);
    });
    EXPECT_EQ(refused.status, -1);
    EXPECT_EQ(refused.stdev[0], -1.0f);
    EXPECT_TRUE(contains(lines, " *********** ERROR in WFSTAT ************"));
}

TEST(Trfpnt, RollAtAPointAboveTheOriginAndTheDirectionTurn) {
    FArray<Complex> wfm(1, 1, 6);
    wfm(1, 1, 4) = Complex(1.0f, 0.0f);
    const std::array<float, 3> point{0.0f, 0.0f, -10.0f};
    TRFPNT(point, wfm);
    EXPECT_EQ(wfm(1, 1, 2), Complex(10.0f, 0.0f));
    EXPECT_EQ(wfm(1, 1, 1), Complex(0.0f, 0.0f));
    EXPECT_EQ(wfm(1, 1, 3), Complex(0.0f, 0.0f));
    EXPECT_EQ(wfm(1, 1, 4), Complex(1.0f, 0.0f));
    TRFDIR(pi / 2, 0.0f, wfm);
    EXPECT_NEAR(wfm(1, 1, 1).real(), 10.0f, 1e-5f);
    EXPECT_EQ(wfm(1, 1, 2), Complex(10.0f, 0.0f));
}

TEST(Intlin, InterpolatesAndTakesEndValuesOrExtrapolates) {
    const std::vector<float> x{1.0f, 2.0f, 4.0f}, y{10.0f, 20.0f, 0.0f};
    const std::vector<float> at{0.0f, 1.5f, 2.0f, 3.0f, 4.0f, 5.0f};
    std::vector<float> out(6);
    int ierr = 9;
    response::INTLIN(report_unit, 3, x, y, 6, at, out, 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(out, (std::vector<float>{10.0f, 15.0f, 20.0f, 10.0f, 0.0f, 0.0f}));
    response::INTLIN(report_unit, 3, x, y, 6, at, out, 1, ierr);
    EXPECT_EQ(out, (std::vector<float>{0.0f, 15.0f, 20.0f, 10.0f, 0.0f, -10.0f}));

    const std::vector<float> down{2.0f, 1.0f, 4.0f};
    const auto lines = reports([&] { response::INTLIN(report_unit, 3, down, y, 6, at, out, 0, ierr); });
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(contains(lines, " *********** ERROR  2 in INTLIN ************"));
    EXPECT_TRUE(contains(lines, " Arguments not in increasing order"));
}

}  // namespace
}  // namespace pelhor
