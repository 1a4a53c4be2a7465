#include "response/transfer_printout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "capture.h"
#include "model/error_reporter.h"
#include "model/io_units.h"

namespace pelhor {
namespace {

using Complex = std::complex<float>;
using test::command_run;
using test::has_line;

// Wave number of linear waves by bisection of w^2 = g k tanh(k h), in double precision.
double wave_number(double w, double h) {
    double lo = 0.0, hi = 10.0;
    for (int i = 0; i < 200; ++i) {
        const double k = 0.5 * (lo + hi);
        (9.81 * k * std::tanh(k * h) < w * w ? lo : hi) = k;
    }
    return 0.5 * (lo + hi);
}

// One frequency, one direction (30 degrees), six motions.
struct Table {
    std::vector<float> fre{0.5f}, dir{0.5235988f};
    FArray<Complex> wfm{1, 1, 6};
    float depth = 1000.0f;
};

test::CommandRun print(const Table& t, const std::string& answers) {
    return command_run(answers, [&] {
        PRTRFU(IOUNITS.units.span(), 1, 1, 1, 1, t.fre, t.dir, t.wfm, t.depth, "Barge motions");
    });
}

// The row of one frequency as printed: 17X, F5.3, 8X, F5.2, 6X, E8.3, 6X, F6.1.
std::string row(const char* w, const char* period, const char* amplitude, const char* phase) {
    return std::string(17, ' ') + w + std::string(8, ' ') + period + std::string(6, ' ') + amplitude +
           std::string(6, ' ') + phase;
}

// Deep water at 1000 m: k = 0.5^2 / 9.81 = 0.0254842, so 0.05 rad/m is 1.962 per unit wave slope;
// E8.3 has no room for the leading 0. The period is 2 pi / 0.5 = 12.57 s, the phase atan2(0.05, 0) 90.
TEST(Prtrfu, PitchPerUnitWaveSlopeWithItsHeadings) {
    Table t;
    t.wfm(1, 1, 5) = Complex(0.0f, 0.05f);
    ASSERT_NEAR(0.05 / wave_number(0.5, 1000.0), 1.962, 1e-3);
    const auto r = print(t, "5\nYES\nYES\nYES\n0\n");
    for (const auto* lines : {&r.screen, &r.report}) {
        EXPECT_TRUE(has_line(*lines, "                    TRANSFER FUNCTIONS IN PITCH"));
        EXPECT_TRUE(has_line(*lines, "   \"Barge motions" + std::string(72 - 13, ' ') + "\""));
        EXPECT_TRUE(has_line(*lines, "                    WAVE DIRECTION   30.0 DEG."));
        EXPECT_TRUE(has_line(*lines, "               FRQUENCY      PERIOD    AMPL. RATIO    PHASE"));
        EXPECT_TRUE(has_line(*lines, "               (RAD/SEC)      (SEC)"));
        EXPECT_TRUE(has_line(*lines, row("0.500", "12.57", ".196E+01", "  90.0")));
    }
}

// A depth below 10 m computes the wave numbers at that depth, the one the vessel reader multiplied the
// rotations by (it was taken as 10000 m): at 0.1 rad/s in 5 m the root (bisection above) is
// 0.014291 rad/m, near the shallow-water 0.1 / sqrt(9.81 * 5) = 0.0143, so 0.001 rad/m prints as 0.0700
// per unit wave slope (0.981 with the deep-water 1.0194e-3 rad/m).
TEST(Prtrfu, ShallowDepthIsTakenAsGiven) {
    Table t;
    t.fre = {0.1f};
    t.depth = 5.0f;
    t.wfm(1, 1, 4) = Complex(0.001f, 0.0f);
    ASSERT_NEAR(0.001 / wave_number(0.1, 5.0), 0.06998, 5e-5);
    const auto r = print(t, "4\nYES\nNO\nYES\n0\n");
    EXPECT_TRUE(has_line(r.report, row("0.100", "62.83", ".700E-01", "   0.0")));
    EXPECT_FALSE(test::contains(r.screen, "WAVE DIRECTION"));  // screen answered NO
}

// Translations are never scaled nor asked about; a zero transfer function prints 0 and phase 0; the
// dimensionless setting is kept from YAW to the ROLL question, where NO prints per metre again.
TEST(Prtrfu, SettingsFromOneMenuRoundToTheNext) {
    Table t;
    t.wfm(1, 1, 1) = Complex(-0.5f, 0.0f);
    t.wfm(1, 1, 4) = Complex(0.05f, 0.0f);
    t.wfm(1, 1, 6) = Complex(0.05f, 0.0f);
    const auto r = print(t, "1\nNO\nYES\n2\nNO\nYES\n6\nYES\nNO\nYES\n4\nNO\nNO\nYES\n0\n");
    EXPECT_TRUE(has_line(r.report, row("0.500", "12.57", ".500E+00", " 180.0")));  // surge
    EXPECT_TRUE(has_line(r.report, row("0.500", "12.57", ".000E+00", "   0.0")));  // sway
    EXPECT_TRUE(has_line(r.report, row("0.500", "12.57", ".196E+01", "   0.0")));  // yaw per slope
    EXPECT_TRUE(has_line(r.report, row("0.500", "12.57", ".500E-01", "   0.0")));  // roll per metre
    int asked = 0;
    for (const auto& l : r.screen) asked += l.find("Dimensionless relative to wave slope ?") != std::string::npos;
    EXPECT_EQ(asked, 2);  // yaw and roll only
}

// A wave number that cannot be found is reported and no table is printed.
TEST(Prtrfu, FailedWaveNumberPrintsNoTable) {
    Table t;
    t.fre = {std::numeric_limits<float>::quiet_NaN()};
    t.wfm(1, 1, 5) = Complex(0.05f, 0.0f);
    ERRCLR();
    const auto r = print(t, "5\nYES\n0\n");
    EXPECT_TRUE(test::contains(r.screen, "*********** ERROR in PRTRFU ************"));
    EXPECT_FALSE(test::contains(r.screen, "TRANSFER FUNCTIONS IN PITCH"));
    EXPECT_FALSE(test::contains(r.screen, "Write to screen ?"));
    EXPECT_EQ(ERRGET(), 1);
    ERRCLR();
}

}  // namespace
}  // namespace pelhor
