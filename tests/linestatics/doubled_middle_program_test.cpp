// Whole-program runs of COMPUTATION OF LINE DATA and the characteristic table on a wire and two ropes,
// buoyed at the wire's top, on a frictionless bed falling towards the fairlead in 1 m/s from the
// fairlead towards the anchor: the rope comes down to the bed heading away from the anchor and lies
// doubled, run on down the bed, turned and hanging back from the arc below, which comes down on the
// wire heading back too; so too at 45 degrees to the line's plane. Checked against the line of no
// links laid so (friction_line.h, hanging_middle_in_current).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "characteristic_rows.h"
#include "current_test_line.h"
#include "program_run.h"

namespace {

using pelhor::test::CurrentTestLine;
using pelhor::test::HangingMiddle;
using pelhor::test::hanging_middle_in_current;
using pelhor::test::ProgramFolder;
using pelhor::test::RelaxedCurrent;
using pelhor::test::relaxed_setting;
using pelhor::test::typed_distance;
using pelhor::test::value;

// The line as the reference takes it (its table's maximum 20000 kN)
const CurrentTestLine wire_and_ropes{{{948.3, 0.08, "1.0e8", 0.30, 0.80, 1.2, 0.10, 0.0},
                                      {1493.5, 0.15, "4.0e6", 0.05, 0.20, 1.2, 0.10, -119.2},
                                      {1129.6, 0.15, "4.0e6", 0.05, 0.20, 1.2, 0.10, 0.0}},
                                     -2.13, 6.53, 1274.48, "20000.0"};

// and as the program reads it
const char* const SYSTEM =
    "' Doubled rope\nVESSEL POSITION\nDoubled rope\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
    "     1      1      1      0      1\n   0.0          0.0\n   0.0   1500.0   0.0\n"
    "LINE CHARACTERISTIC DATA\n     1\n     2     12      1\n     3      1      1\n"
    "   -2.13   6.53   1274.48   20000.0   0.0\n"
    "     1      0   2      0    948.3     1    20000.0      2\n"
    "     2      0   3      1    1493.5     1    20000.0      2\n"
    "     3      0   2      0    1129.6     1    20000.0      2\n"
    "   1  0.08  100000000.0    1.0   0.3      0.8     1.2      0.1\n"
    "   2  0.15  4000000.0    1.0   0.05      0.2     1.2      0.1\n"
    "   3  0.15  4000000.0    1.0   0.05      0.2     1.2      0.1\n"
    "BUOY DATA\n     1     1    1\n   0.0    -119.2\n   1.0    1.0\nEND\n";

// The reference's one line at x, the back leg's tension where the arc below lifts off it between lo
// and hi (kN); in 1 m/s in the line's plane, or in `current`.
HangingMiddle reference_at(double x, double lo, double hi, const RelaxedCurrent& current = {-1.0, 0.0}) {
    const auto ref =
        hanging_middle_in_current(relaxed_setting(wire_and_ropes, x, 1.0), 0.0, current, lo, hi, 2441.8, 4, 0.2, 128);
    EXPECT_EQ(ref.size(), 1u);
    return ref.empty() ? HangingMiddle{} : ref.front();
}

// 1 m/s at 45 degrees to the line's plane: 0.7071 m/s in it, as much across it
const RelaxedCurrent at_45{-0.70710678118654752, 0.70710678118654752};

// The report's `n`th line data: at the distance x, as the reference's line r in the line's plane.
void expect_line_data(const std::vector<std::string>& report, int n, double x, const HangingMiddle& r) {
    EXPECT_EQ(value(report, "Horizontal distance to anchor", n), x);
    EXPECT_NEAR(value(report, "Line tension", n), r.line.top, 0.02);
    EXPECT_NEAR(value(report, "Horizontal component of tension", n), r.line.horizontal, 0.02);
    EXPECT_NEAR(value(report, "Vertical component of tension", n), r.line.vertical, 0.02);
    EXPECT_NEAR(value(report, "Tension at anchor", n), r.line.anchor, 0.02);
}

}  // namespace

TEST(DoubledMiddleProgram, RopeLyingDoubledInAStrongCurrentIsAnsweredByDistance) {
    // The back leg runs from a few centimetres at 7 m to some 2 m at 10 m and 215 m at 538 m, the arc
    // below leaving it with 0.1 N to 0.4 kN. The program used to refuse every distance nearer in than
    // some 723 m. (The run lays the table first whatever is asked, most of its cost.)
    struct Case {
        double x, back_lo, back_hi;  // the back leg's tension about the reference's line (kN)
    };
    const Case cases[] = {{8.11, 0.0005, 0.0015}, {300.0, 0.2, 0.24}, {538.18, 0.38, 0.42}};
    std::vector<std::string> typed;
    for (const Case& c : cases) typed.push_back(typed_distance(c.x));
    ProgramFolder dir;
    pelhor::test::single_line(dir, SYSTEM, pelhor::test::line_data_answers(typed), pelhor::test::uniform_current("1.0", "0"),
                              pelhor::test::long_run());
    const auto report = dir.lines("REPORT.DAT");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(typed_distance(c.x) + " m");
        const HangingMiddle r = reference_at(c.x, c.back_lo, c.back_hi);
        ASSERT_TRUE(r.found);
        EXPECT_LT(r.line.lift, 0.0);
        EXPECT_GT(r.back_leg, 0.0);
        expect_line_data(report, n, c.x, r);
        ++n;
    }
}

TEST(DoubledMiddleProgram, RopeLyingDoubledInAStrongCurrentStartsTheTableAtItsLeast) {
    // The table used to start at 723.75 m (70.6 kN), above the least these lines carry (69.6 kN), some
    // 7 m out (69.6145 kN at 6.9 m, where the back leg shrinks to nothing): its first row is such a line.
    ProgramFolder dir;
    pelhor::test::single_line(dir, SYSTEM, pelhor::test::line_data_answers({}, {}, true),
                              pelhor::test::uniform_current("1.0", "0"), pelhor::test::long_run());
    const auto rows = pelhor::test::characteristic_rows(dir.lines("REPORT.DAT"));
    ASSERT_FALSE(rows.empty());
    SCOPED_TRACE("the table's first row at " + typed_distance(rows[0][0]) + " m");
    EXPECT_GE(rows[0][0], 6.9);
    EXPECT_LT(rows[0][0], 20.0);
    const HangingMiddle least = reference_at(rows[0][0], 1.0e-7, 0.01);
    ASSERT_TRUE(least.found);
    EXPECT_NEAR(rows[0][1], least.line.top, 0.05);
    EXPECT_NEAR(rows[0][6], least.line.anchor, 0.05);
}

TEST(DoubledMiddleProgram, RopeLyingDoubledAcrossAStrongCurrentStartsTheTableNextToTheAnchor) {
    // At 45 degrees the current across the plane adds to the speed across the line, and the rope lies
    // doubled all the way in: its back leg some 74 m long at 0.02 m (the arc below leaving it with
    // 0.137 kN), 190 m at 300 m. In its plane the line carries 65.2507 kN at 0.02 m, 65.2567 kN at 5 m,
    // 65.3103 kN at 50 m and 65.6079 kN at 300 m, so the least over the distances lies next to the anchor,
    // where the table starts (0.02 m). Its rows add the force across the plane (50.2 kN there), which the
    // reference does not give: its components in the plane are checked.
    struct Case {
        double x, back_lo, back_hi;  // the back leg's tension about the reference's line (kN)
    };
    const Case cases[] = {{0.02, 0.13, 0.15}, {5.0, 0.13, 0.15}, {50.0, 0.16, 0.18}, {300.0, 0.34, 0.36}};
    std::vector<std::string> typed;
    for (const Case& c : cases) typed.push_back(typed_distance(c.x));
    ProgramFolder dir;
    pelhor::test::single_line(dir, SYSTEM, pelhor::test::line_data_answers(typed, {}, true),
                              pelhor::test::uniform_current("1.0", "45"), pelhor::test::long_run());
    const auto report = dir.lines("REPORT.DAT");
    int n = 0;
    double last = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(typed_distance(c.x) + " m");
        const HangingMiddle r = reference_at(c.x, c.back_lo, c.back_hi, at_45);
        ASSERT_TRUE(r.found);
        EXPECT_LT(r.line.lift, 0.0);
        EXPECT_GT(r.back_leg, 50.0);
        // the reference's tension grows outwards
        EXPECT_GT(r.line.top, last);
        last = r.line.top;
        expect_line_data(report, n, c.x, r);
        ++n;
    }
    const auto rows = pelhor::test::characteristic_rows(report);
    ASSERT_FALSE(rows.empty());
    SCOPED_TRACE("the table's first row at " + typed_distance(rows[0][0]) + " m");
    EXPECT_LE(rows[0][0], 0.05);
    const HangingMiddle least = reference_at(0.02, 0.13, 0.15, at_45);
    ASSERT_TRUE(least.found);
    EXPECT_NEAR(rows[0][2], least.line.horizontal, 0.05);
    EXPECT_NEAR(rows[0][4], least.line.vertical, 0.05);
    EXPECT_NEAR(rows[0][6], least.line.anchor, 0.05);
    // the tension printed counts the force across the plane
    EXPECT_NEAR(rows[0][1], std::sqrt(rows[0][2] * rows[0][2] + rows[0][3] * rows[0][3] + rows[0][4] * rows[0][4]),
                0.1);
    EXPECT_GT(rows[0][3], 0.0);
}
