#include "response/lf_statistics.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "dialogue/switches.h"
#include "environment/environment_data.h"
#include "environment/low_frequency_forces.h"
#include "environment/wave_spectrum_store.h"
#include "../statics/fixture.h"
#include "linear_force.h"
#include "slow_drift_vessel.h"
#include "model/error_reporter.h"
#include "model/io_units.h"
#include "model/statpar.h"
#include "model/test_support.h"
#include "model/vessel_data.h"
#include "response/lf_extremes.h"
#include "response/run_state.h"
#include "response/slow_drift.h"

namespace pelhor {
namespace {

constexpr double pi = 3.141592653589793;

struct Outputs {
    std::array<float, 3> stdev{}, significant{}, extreme{}, tz{}, bandwidth{}, peak{};
    int stable = 9, status = 9;
    std::vector<std::string> screen, report;
};

// The slow-drift vessel of the shared helper (its reference values stand there).
class Lfstat : public ::testing::Test {
protected:
    void SetUp() override { test::install_slow_drift_vessel(); }
    void TearDown() override { test::clear_response_state(); }
    static void set_force(float yaw_damping) { test::set_slow_drift_force(yaw_damping); }
    // One call with the answers given, IFILE `file`; the screen and the report as written.
    Outputs call(int& recompute, int dialogue, const std::string& answers = "", int file = 1, int nresp = 3) {
        Outputs o;
        test::LineDialogue line(answers, 1);
        TEPUSW[SW_FILE] = file;
        {
            test::CapturedUnit report(line.dir(), 20, "report.txt");
            const std::array<float, 3> position{}, point{};
            const std::array<float, 2> angles{};
            LFSTAT(IOUNITS.units.span(), nresp, recompute, dialogue, 10800.0f, position, point, angles, o.stdev,
                   o.significant, o.extreme, o.tz, o.bandwidth, o.peak, o.stable, o.status);
            o.report = report.lines();
        }
        o.screen = line.screen();
        return o;
    }
};

bool contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

// Reference, by Simpson integration of S_F(mu) / |k - mu^2 m + i mu c|^2 on [0, 0.4] in double
// precision: m0 = 20.2491 m^2 (sigma 4.49990 m), Tz = 2 pi sqrt(m0 / m2) = 64.647 s, the expected
// Rayleigh maximum over 10800 / Tz peaks sqrt(2 m0) (sqrt(ln N) + 0.2886 / sqrt(ln N)) = 15.209 m.
TEST_F(Lfstat, SurgeOfTheSlowDriftAtTheOrigin) {
    int recompute = 1;
    const Outputs o = call(recompute, 1, "NO\nNO\n");
    ASSERT_EQ(o.status, 0);
    EXPECT_EQ(o.stable, 1);
    EXPECT_EQ(recompute, 0);
    EXPECT_NEAR(o.stdev[0], 4.4999f, 1e-3f);
    EXPECT_NEAR(o.tz[0], 64.647f, 64.647f * 1e-3f);
    EXPECT_NEAR(o.significant[0], 8.9998f, 1e-3f * 8.9998f);
    EXPECT_NEAR(o.extreme[0], 15.209f, 1e-3f * 15.209f);
    // sway and yaw have no force: the model leaves them at rest, without variance or period (the
    // start of the iteration, halved at every pass, once showed through)
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(o.stdev[static_cast<std::size_t>(i)], 0.0f) << i;
        EXPECT_EQ(o.tz[static_cast<std::size_t>(i)], 0.0f) << i;
        EXPECT_EQ(o.extreme[static_cast<std::size_t>(i)], 0.0f) << i;
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(o.bandwidth[static_cast<std::size_t>(i)], 0.0f);
        EXPECT_EQ(o.peak[static_cast<std::size_t>(i)], 0.0f);
    }
    EXPECT_TRUE(test::has_line(o.screen, " WAIT ........ (linearizing LF model) ....."));
    EXPECT_TRUE(contains(o.screen, "======  COEFFICENT MATRICES OF LINEARIZED LF MODEL ======"));
    EXPECT_TRUE(contains(o.screen, "Show eigensystem ?"));
    EXPECT_FALSE(contains(o.report, "COEFFICENT"));

    // the model is kept: a second call asks nothing, builds nothing and gives the same statistics
    const Outputs again = call(recompute, 1);
    ASSERT_EQ(again.status, 0);
    EXPECT_EQ(again.stable, 1);
    EXPECT_EQ(again.stdev[0], o.stdev[0]);
    EXPECT_EQ(again.extreme[0], o.extreme[0]);
    EXPECT_FALSE(contains(again.screen, "WAIT"));
    EXPECT_FALSE(contains(again.screen, "Write to file"));
    EXPECT_FALSE(contains(again.screen, "COEFFICENT"));

    // one response along sway at a point 20 m ahead: the surge motion does not reach it
    const Outputs across = [&] {
        Outputs r;
        const std::array<float, 3> position{}, point{20.0f, 0.0f, 0.0f};
        const std::array<float, 2> angles{static_cast<float>(pi) / 2, 0.0f};
        LFSTAT(IOUNITS.units.span(), 1, recompute, 0, 10800.0f, position, point, angles, r.stdev, r.significant,
               r.extreme, r.tz, r.bandwidth, r.peak, r.stable, r.status);
        return r;
    }();
    EXPECT_EQ(across.status, 0);
    EXPECT_LT(across.stdev[0], 1e-2f * o.stdev[0]);
    EXPECT_EQ(across.significant[1], 0.0f);
}

// A call before any model exists builds one even with the flag cleared; the coefficient matrices
// and the eigensystem go to the report on request.
TEST_F(Lfstat, FlagClearedWithoutModelBuildsIt) {
    int recompute = 0;
    const Outputs o = call(recompute, 1, "YES\nYES\nYES\n");
    ASSERT_EQ(o.status, 0);
    EXPECT_NEAR(o.stdev[0], 4.4999f, 1e-3f);
    EXPECT_TRUE(test::has_line(o.report, "======  COEFFICENT MATRICES OF LINEARIZED LF MODEL ======"));
    EXPECT_TRUE(test::has_line(o.report, "                **** Damping matrix ***"));
    // the mass matrix row by row, E13.5
    EXPECT_TRUE(test::has_line(o.report, "   0.10000E+07  0.00000E+00  0.00000E+00"));
    EXPECT_TRUE(test::has_line(o.report, "            *** Eigenvalues ***"));
    EXPECT_TRUE(test::has_line(o.report, "  Columns  1 -  3"));
}

// Report detail 4: the total force spectra, 2.88e9 at mu = 0 and 2.56e9 at 0.1 in surge.
TEST_F(Lfstat, ForceSpectraOnTheReport) {
    int recompute = 1;
    const Outputs o = call(recompute, 0, "", 4);
    ASSERT_EQ(o.status, 0);
    EXPECT_TRUE(test::has_line(o.report, " POWER SPECTRA OF LF FORCE"));
    EXPECT_TRUE(test::has_line(o.report, " No. Omega   Spec11     Spec12     Spec16     Spec22     Spec26     Spec66"));
    EXPECT_TRUE(test::has_line(o.report, "   1 0.000  0.288E+10  0.000E+00  0.000E+00  0.000E+00  0.000E+00  0.000E+00"));
    EXPECT_TRUE(test::has_line(o.report, "   2 0.100  0.256E+10  0.000E+00  0.000E+00  0.000E+00  0.000E+00  0.000E+00"));
    EXPECT_FALSE(contains(o.screen, "Write to file"));
}

// Negative yaw damping: the model is unstable; both units say so, the outputs stay 0, the flag stays set.
TEST_F(Lfstat, UnstableModel) {
    set_force(-2e8f);
    int recompute = 1;
    const Outputs o = call(recompute, 0);
    EXPECT_GE(o.status, 0);
    EXPECT_EQ(o.stable, 0);
    EXPECT_EQ(recompute, 1);
    EXPECT_TRUE(test::has_line(o.screen, " *** SYSTEM IS UNSTABLE ***"));
    EXPECT_TRUE(test::has_line(o.report, " *** SYSTEM IS UNSTABLE ***"));
    for (float v : o.stdev) EXPECT_EQ(v, 0.0f);
    for (float v : o.extreme) EXPECT_EQ(v, 0.0f);
}

// No yaw damping: the yaw mode (1e9 kg m^2 on 1e8 N m, period 2 pi sqrt(10) = 19.87 s) is undamped,
// not unstable, whatever sign round-off gives its real part. It is named, yaw is left unbounded, and
// surge keeps the statistics of the reference above.
TEST_F(Lfstat, UndampedModeNamedAndLeftUnbounded) {
    set_force(0.0f);
    for (const int rayleigh : {1, 0}) {
        SCOPED_TRACE(rayleigh);
        STATPAR.ISTATE(IRAYLF) = rayleigh;
        int recompute = 1;
        const Outputs o = call(recompute, 0);
        ASSERT_GE(o.status, 0);
        EXPECT_EQ(o.stable, 1);
        EXPECT_EQ(recompute, 0);
        for (const auto* lines : {&o.screen, &o.report}) {
            EXPECT_FALSE(test::has_line(*lines, " *** SYSTEM IS UNSTABLE ***"));
            EXPECT_TRUE(test::has_line(*lines, " *** NO LF DAMPING IN YAW ***"));
            EXPECT_FALSE(test::has_line(*lines, " *** NO LF DAMPING IN SURGE ***"));
            EXPECT_TRUE(test::has_line(*lines, " *** UNDAMPED LF MODE: YAW, PERIOD    19.9 s ***"));
            EXPECT_TRUE(test::has_line(*lines, "     Its LF statistics are unbounded without damping"));
        }
        EXPECT_NEAR(o.stdev[0], 4.4999f, 1e-3f);
        EXPECT_TRUE(std::isfinite(o.extreme[0]));
        EXPECT_TRUE(std::isfinite(o.stdev[1]));
        EXPECT_TRUE(std::isinf(o.stdev[2]));
        EXPECT_TRUE(std::isinf(o.significant[2]));
        EXPECT_TRUE(std::isinf(o.extreme[2]));
        EXPECT_EQ(o.tz[2], 0.0f);
    }
}

// Non-Rayleigh extremes: the Gumbel mean for the ratio of the force bandwidth to the response
// bandwidth. Force bandwidth by hand from S_F = 2.88, 2.56, 2.24, 1.92, 1.60 (1e9) on steps of 0.1:
// P = 0.1 (1.44 + 2.56 + 2.24 + 1.92 + 0.8) = 0.896, R = 0.1 (4.1472 + 6.5536 + 5.0176 + 3.6864 + 1.28)
// = 2.06848 (1e18), B_F = P^2 / R = 0.3881207.
TEST_F(Lfstat, NonRayleighExtreme) {
    STATPAR.ISTATE(IRAYLF) = 0;
    int recompute = 1;
    const Outputs o = call(recompute, 0);
    ASSERT_EQ(o.status, 0);
    const float br = o.bandwidth[0];
    ASSERT_GT(br, 0.0f);
    EXPECT_NEAR(o.peak[0], 0.1f, 0.01f);
    const float expected =
        gumbel_extreme(drift_extreme_law(0.3881207f / br, o.stdev[0], static_cast<float>(10800.0 * br / pi)), 0, 0.9f);
    EXPECT_NEAR(o.extreme[0], expected, 1e-4f * expected);
    // sway and yaw, which no force drives, have no extreme, bandwidth or peak
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(o.extreme[static_cast<std::size_t>(i)], 0.0f) << i;
        EXPECT_EQ(o.bandwidth[static_cast<std::size_t>(i)], 0.0f) << i;
        EXPECT_EQ(o.peak[static_cast<std::size_t>(i)], 0.0f) << i;
    }
}

TEST_F(Lfstat, Errors) {
    int recompute = 1;
    VESSEL_DAT.mass_r.matrix.clear();
    Outputs o = call(recompute, 0);
    EXPECT_EQ(o.status, -1);
    EXPECT_TRUE(contains(o.screen, " *********** ERROR  4 in LFSTAT ************"));
    EXPECT_TRUE(contains(o.screen, " There is no vessel mass"));
    EXPECT_EQ(ERRGET(), 1);

    VESSEL_DAT.mass_r.matrix = test::diagonal3(1e6f, 1e6f, 1e9f);
    WAVESPEC_DAT.reset();
    SEASTATE_DAT.reset();
    ERRCLR();
    o = call(recompute, 0);
    EXPECT_EQ(o.status, -1);
    EXPECT_TRUE(contains(o.screen, " Waves have not been specified"));
    EXPECT_FALSE(contains(o.screen, "WAIT"));
}

class LinearisationForceTest : public test::StaticsTest {};

TEST_F(LinearisationForceTest, SamplePositionsLeaveTheLineState) {
    // the program's force routine of the linearisation, evaluated at an offset sample 5 m north of the
    // four-line spread: by hand the surge force is 150 - 250 kN from the north and south lines and
    // -200 kN x 5 m / 1000 m from each of the east and west lines, -102.0 kN; the stored line state
    // stays as it was
    set_LFSTAT_force({});
    four_line_spread();
    set_line_state();
    const std::vector<float> before = line_state();
    std::array<float, 3> force{};
    const std::array<float, 3> sample{5.0f, 0.0f, 0.0f}, velocity{};
    int status = 0;
    LFSTAT_force()(force, sample, velocity, test::CAPTURE_UNIT, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(force[0], -1.020e5f, 50.0f);
    EXPECT_EQ(line_state(), before);
}

}  // namespace
}  // namespace pelhor
