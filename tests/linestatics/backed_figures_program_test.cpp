// Whole-program runs of COMPUTATION OF LINE DATA by distance on buoyed lines lying on the bed twice in a
// current, at figures the guide and the other tests state or the program gives between them, each
// against the line of no links (friction_line.h) laid in the shape the line has there: the long line of
// four segments whose stretch between the touch-downs lies doubled out to where it lies once, the wire
// and rope in a moderate current whose wire at the anchor hangs behind it, and the rope and wires in a
// current at an angle to its plane whose stretch at the anchor runs on and turns back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "current_test_line.h"
#include "long_four_segments_line.h"
#include "program_run.h"
#include "rope_and_wires_line.h"
#include "wire_and_rope_line.h"

namespace {

using pelhor::test::CurrentTestLine;
using pelhor::test::current_test_system;
using pelhor::test::FrictionLine;
using pelhor::test::friction_in_current;
using pelhor::test::HangingMiddle;
using pelhor::test::hanging_middle_in_current;
using pelhor::test::line_data_answers;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::RelaxedCurrent;
using pelhor::test::single_line;
using pelhor::test::tolerance;
using pelhor::test::typed_distance;
using pelhor::test::value;

constexpr double PI = pelhor::test::PI;

// The report of `line` by each distance of `xs`, in `speed` m/s towards `direction` degrees (0: in its
// plane from the fairlead towards the anchor), and the distances as typed.
std::vector<std::string> asked(const CurrentTestLine& line, const std::vector<double>& xs, const char* speed,
                               const char* direction, std::vector<std::string>& typed) {
    for (const double x : xs) typed.push_back(typed_distance(x));
    ProgramFolder dir;
    single_line(dir, current_test_system(line), line_data_answers(typed),
                pelhor::test::uniform_current(speed, direction));
    return dir.lines("REPORT.DAT");
}

// The report's `k`th block of line data against the reference's line r at x, whose length on the bed is
// `on_bed` (unstretched: within `stretch` m).
void expect_line(const std::vector<std::string>& report, int k, double x, const FrictionLine& r, double on_bed,
                 double stretch) {
    const double tol = tolerance(r.top);
    EXPECT_EQ(value(report, "Horizontal distance to anchor", k), x);
    EXPECT_NEAR(value(report, "Line tension", k), r.top, tol);
    EXPECT_NEAR(value(report, "Horizontal component of tension", k), r.horizontal, tol);
    EXPECT_NEAR(value(report, "Tension at anchor", k), r.anchor, tol);
    EXPECT_NEAR(value(report, "Length on seabed", k), on_bed, stretch);
}

}  // namespace

TEST(BackedFiguresProgram, LongLineInAStrongCurrentLiesDoubledBetweenTouchDownsOutToWhereItLiesOnce) {
    // The line of 4.5 km in four segments of the guide (BUOY DATA) in 1 m/s in its plane from the
    // fairlead, on its frictionless bed falling 0.7 degrees. From the table's first row (1725.8 m) out,
    // the wire above the clump of 954 kN comes down to the bed heading away from the anchor and runs on
    // down the bed, its tension falling by w sin a a metre, to a turn with none; from there the wire
    // below lies back up the bed, the clump lying on it, hanging from the arc over the buoy
    // (clump_turn_program_test.cpp backs 1800 and 2500 m). The run shortens as the distance grows and is
    // used up at about 2822 m, where the line above comes down to the turn with no tension and the
    // line lies once between the touch-downs from there out (unbacked_figures_program_test.cpp backs
    // 2822 and 2850 m). The program's 640.46, 640.60, 640.91, 641.22 and 641.28 kN at 2557, 2600,
    // 2700, 2800 and 2821.5 m are that doubled line (the line of no links laid so: 640.467, 640.601,
    // 640.911, 641.220 and 641.291 kN).
    const CurrentTestLine& four = pelhor::test::long_four_segments();
    struct Case {
        double x;
        double back_lo, back_hi;  // the back leg's tension at the lift-off about the reference's line (kN)
        // the reference's longest step (m): near 2822 m the line above comes down to the run with a few
        // newtons and turns within millimetres, which steps of 0.5 m take as more (641.224 and 641.323 kN
        // at 2800 and 2821.5 m; 641.220 and 641.291 with steps of 0.1 m, 641.287 with 0.05 m at 2821.5 m)
        double step;
    };
    const Case cases[] = {{2557.0, 17.9, 18.1, 0.5},
                          {2600.0, 18.0, 18.25, 0.5},
                          {2700.0, 18.3, 18.5, 0.5},
                          {2800.0, 18.6, 18.7, 0.1},
                          {2821.5, 18.73, 18.7345, 0.1}};
    std::vector<std::string> typed;
    for (const Case& c : cases) typed.push_back(typed_distance(c.x));
    ProgramFolder dir;
    dir.write("line.pel", current_test_system(four));
    const auto run = dir.run_line_mode(pelhor::test::in_current_answers("1.0", "0", line_data_answers(typed)),
                                       pelhor::test::long_run());
    ASSERT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    // the clump of 954 kN: unstretched from the anchor, and its wire below's weight down the bed a metre
    const double clump_at = 1138.4 + 957.9, down_bed = 0.377 * std::sin(0.7 * PI / 180);
    double last_run = 1.0e9;
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(typed[n] + " m");
        const auto ref =
            hanging_middle_in_current(relaxed_setting(four, c.x, 1.0), 0.0, -1.0, c.back_lo, c.back_hi, 2090.0, 2, c.step);
        ASSERT_EQ(ref.size(), 1u);
        const HangingMiddle& r = ref.front();
        // the shape: the run shortening outwards, the clump on the back leg, below the turn
        EXPECT_FALSE(r.clump);
        EXPECT_GT(r.run, 0.0);
        EXPECT_LT(r.run, last_run);
        last_run = r.run;
        EXPECT_GT(r.lift_off + r.back_leg, clump_at);
        const int k = static_cast<int>(n);
        // (the reference's lengths unstretched: 2.5 km on the bed stretch by some 0.07 m)
        expect_line(report, k, c.x, r.line, r.line.on_bed + r.anchor_stretch, 0.1);
        // the back leg below the clump: its tension at the lift-off less its weight down the bed to there
        EXPECT_NEAR(value(report, "Tension at connection between segments  2 and", k),
                    r.back - down_bed * (clump_at - r.lift_off), tolerance(r.line.top));
    }
    // at 2821.5 m the run is nearly used up: the doubled line meets the line lying once near 2822 m
    EXPECT_LT(last_run, 0.5);
}

TEST(BackedFiguresProgram, WireAndRopeInAModerateCurrentHangsItsWireAtTheAnchorBehindIt) {
    // The wire and rope on its frictionless bed rising 3.18 degrees, in 0.5 m/s in its plane from the
    // fairlead towards the anchor, beyond the distances where its wire between the touch-downs piles
    // (rising_middle_program_test.cpp: 0.01-20 m): the arc over the buoy comes down to that wire heading
    // towards the fairlead, pulling, and the wire lies up the bed with tension all along, to where the
    // line rises to the fairlead; below, the arc over the buoy, swept back, leaves the wire at the anchor
    // heading back towards the anchor, and that wire lies behind the anchor, down the bed from it,
    // hanging on it. The program's 14.36, 14.88 and 15.09 kN at 40, 50 and 55 m against the line of no
    // links laid so (14.357, 14.879, 15.088 kN); at about 55.0 m the arc leaves the wire at the anchor
    // with no tension left, the outer edge of this shape.
    struct Case {
        double x;
        double lift_lo, lift_hi;  // the tension where the arc leaves the wire at the anchor, about the line's
    };
    const Case cases[] = {{40.0, -0.75, -0.6}, {50.0, -0.25, -0.15}, {55.0, -0.02, -0.001}};
    const CurrentTestLine line = pelhor::test::wire_and_rope(0.0);
    std::vector<double> xs;
    for (const Case& c : cases) xs.push_back(c.x);
    std::vector<std::string> typed;
    const auto report = asked(line, xs, "0.5", "0", typed);
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(typed[n] + " m");
        const auto ref =
            friction_in_current(relaxed_setting(line, c.x, 1.0), 0.0, -0.5, c.lift_lo, c.lift_hi, true, 2, 0.2);
        ASSERT_EQ(ref.size(), 1u);
        const FrictionLine& r = ref.front();
        // the shape: the arc pulling the wire between the touch-downs, the wire at the anchor behind it
        EXPECT_GT(r.middle_tension, 0.0);
        EXPECT_GT(r.middle, 0.0);
        EXPECT_LT(r.lift, 0.0);
        EXPECT_EQ(r.turned, r.on_bed);
        // its balance along the bed: the anchor holds the arc's pull and the wire's weight down the slope
        EXPECT_NEAR(r.anchor, -r.lift + 0.30 * std::sin(3.18 * PI / 180) * r.on_bed, 1.0e-9);
        expect_line(report, static_cast<int>(n), c.x, r, r.on_bed + r.middle, 0.05);
    }
}

TEST(BackedFiguresProgram, RopeAndWiresInACurrentAtAnAngleRunsItsAnchorStretchOnAndTurnsIt) {
    // The rope and wires (rope_and_wires_line.h: a bed rising 3.76 degrees with friction 0.94) in 1 m/s
    // at 45 degrees to its plane, at 2220 and 2240 m, where the program refused these distances before
    // the lines whose arc lifts off beyond the jump's two ends were followed (lift_off_range_program_
    // test.cpp, in the plane): the arc over the buoy comes down to the rope at the anchor heading back
    // towards it, which runs on past its touch-down while its tension lasts, turns with none and lies
    // back to the anchor (no tension there); the line above comes down to the wire between the
    // touch-downs and lies on it up the bed. The line of no links laid so in the current's components in
    // the plane and across it (the drag across the plane not part of the shape; the figures printed are
    // in the plane): 441.514 and 441.345 kN against the program's 441.52 and 441.35.
    struct Case {
        double x;
        double lift_lo, lift_hi;  // the tension where the arc leaves the rope at the anchor, about the line's
    };
    const Case cases[] = {{2220.0, -0.5, -0.2}, {2240.0, -0.25, -0.05}};
    const CurrentTestLine& line = pelhor::test::rope_and_wires();
    std::vector<double> xs;
    for (const Case& c : cases) xs.push_back(c.x);
    std::vector<std::string> typed;
    const auto report = asked(line, xs, "1.0", "45", typed);
    const double a = 45.0 * PI / 180;
    // in the line's plane (negative: towards the anchor) and across it
    const RelaxedCurrent current{-std::cos(a), std::sin(a)};
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(typed[n] + " m");
        const auto ref =
            friction_in_current(relaxed_setting(line, c.x, 1.0), line.fric, current, c.lift_lo, c.lift_hi, true, 2, 0.5);
        ASSERT_EQ(ref.size(), 1u);
        const FrictionLine& r = ref.front();
        // the shape: the stretch at the anchor run on and turned, none of its tension reaching the anchor
        EXPECT_LT(r.lift, 0.0);
        EXPECT_GT(r.turned, 0.0);
        EXPECT_EQ(r.anchor, 0.0);
        EXPECT_GT(r.middle, 0.0);
        // (the reference's lengths unstretched: the wire between the touch-downs, 723 m pulled with up to
        // 221 kN, stretches by some 0.16 m)
        expect_line(report, static_cast<int>(n), c.x, r, r.on_bed + r.middle, 0.3);
    }
}
