// Whole-program runs of COMPUTATION OF LINE DATA by tension on a buoyed line hanging clear of the bed,
// lifted so far by its buoys that near its least tension its upper buoy stands just under the sea
// surface, in a current from the anchor towards the fairlead; checked against the line of links balanced
// in the current (relaxed_line.h), which has no surface: its upper buoy's depth tells whether it is in
// the water.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../support/relaxed_line.h"
#include "buoyed_line_fixture.h"
#include "current_test_line.h"
#include "program_run.h"

namespace {

using pelhor::test::CurrentTestLine;
using pelhor::test::ProgramFolder;
using pelhor::test::RelaxedCurrent;
using pelhor::test::RelaxedInCurrent;
using pelhor::test::relaxed_setting;
using pelhor::test::value;

// From the anchor 51.5 m of chain, a buoy of 58.5 kN, 50.1 m of wire, a buoy of 67.1 kN and 40.6 m of
// wire, from an anchor 68.05 m deep to a fairlead 19.89 m deep on a frictionless bed falling 4.46 degrees
// towards the fairlead: the buoys lift more than the line weighs in water, and it hangs clear of the bed.
const CurrentTestLine& lifted_line() {
    static const CurrentTestLine line{{{51.5, 0.10, "1.0E8", 1.60, 0.87, 2.4, 1.15, 0.0},
                                       {50.1, 0.08, "1.0E8", 0.30, 0.80, 1.2, 0.10, -58.5},
                                       {40.6, 0.08, "1.0E8", 0.30, 0.80, 1.2, 0.10, -67.1}},
                                      -4.46, 19.89, 68.05, "20000.0", 0.0, "12"};
    return line;
}

// The line of 0.5 m links at `x` in 1 m/s from the anchor towards the fairlead, relaxed from still water.
RelaxedInCurrent linked_line(double x) {
    const auto g = relaxed_setting(lifted_line(), x, 0.5);
    const auto still = pelhor::test::relax_line(g, pelhor::test::starting_shapes(g).front());
    EXPECT_TRUE(still.converged && still.stable) << x << " m";
    auto moving = pelhor::test::relax_in_current(g, RelaxedCurrent{1.0, 0.0}, still.nodes, 20);
    EXPECT_TRUE(moving.line.converged) << x << " m";
    return moving;
}

}  // namespace

// Just out from its least tension (35.9971 kN, where its upper buoy comes down to the surface) the line
// carries each tension twice: in the water, and nearer in with that buoy held above the surface beyond
// its force table (no line). By tension the program gives the line in the water, as by distance (36.43 kN
// at 107.44 m, its upper buoy 0.3 m under the surface; the line of links: 36.428 kN).
TEST(BuoyNearSurfaceProgram, TensionJustAboveTheLeastGivesTheLineWithItsBuoyInTheWater) {
    ProgramFolder dir;
    pelhor::test::single_line(dir, pelhor::test::current_test_system(lifted_line()),
                              pelhor::test::line_data_answers({"107.44"}, {"36.43", "36.22", "36.00"}),
                              pelhor::test::uniform_current("1.0", "180"));
    const auto report = dir.lines("REPORT.DAT");
    for (int n : {0, 1, 2, 3}) {
        SCOPED_TRACE(n);
        const double x = value(report, "Horizontal distance to anchor", n);
        const double t = value(report, "Line tension", n);
        ASSERT_TRUE(std::isfinite(x) && std::isfinite(t));
        const auto ref = linked_line(x);
        EXPECT_NEAR(t, ref.line.top, pelhor::test::tolerance(ref.line.top));
        EXPECT_NEAR(value(report, "Tension at anchor", n), ref.line.anchor, pelhor::test::tolerance(ref.line.top));
        // the upper buoy in the water
        EXPECT_GT(ref.line.nodes[static_cast<std::size_t>(ref.line.joints.at(2))][1], 0.0);
    }
    EXPECT_EQ(value(report, "Horizontal distance to anchor", 0), 107.44);
    EXPECT_NEAR(value(report, "Horizontal distance to anchor", 1), 107.44, 0.01);
    EXPECT_EQ(value(report, "Line tension", 1), 36.43);
    EXPECT_EQ(value(report, "Line tension", 2), 36.22);
    EXPECT_EQ(value(report, "Line tension", 3), 36.00);
}

// Lines on beds with friction in 1 m/s from the anchor towards the fairlead, each asked by the tension
// (just above its least) that the program gives at a distance, where nearer in a line of that tension
// would hold a buoy above the surface beyond its force table: the line comes back at that distance. The
// lines by distance `window` either side carry the tension between them, and the line by tension lies
// between them in its distance, anchor tension and length on the bed.
TEST(BuoyNearSurfaceProgram, TensionJustAboveTheLeastComesBackToItsDistance) {
    const auto chain = [](double length, double force = 0.0) {
        return pelhor::test::CurrentTestSegment{length, 0.10, "1.0E8", 1.60, 0.87, 2.4, 1.15, force};
    };
    const auto wire = [](double length, double force = 0.0) {
        return pelhor::test::CurrentTestSegment{length, 0.08, "1.0E8", 0.30, 0.80, 1.2, 0.10, force};
    };
    const auto rope = [](double length, double force = 0.0) {
        return pelhor::test::CurrentTestSegment{length, 0.15, "4.0E6", 0.05, 0.20, 1.2, 0.10, force};
    };
    struct Case {
        CurrentTestLine line;
        double x, window;
        const char* tension;  // the program's at x, as printed
    };
    const Case cases[] = {
        // a level bed, 675.6 m of chain under three wires with buoys of 471.5 and 567.9 kN about a clump
        {{{chain(675.6), wire(337.3, -471.5), wire(375.3, 25.2), wire(310.1, -567.9)}, 0.0, 15.39, 883.9,
          "20000.0", 0.97, "12"},
         1237.71, 0.1, "250.91"},
        // a bed falling 4.85 degrees towards the fairlead, wire and rope with two buoys of some 12 kN
        {{{wire(61.0), rope(73.2, -12.1), rope(65.1), rope(37.6, -12.7)}, -4.85, 16.19, 106.89, "20000.0", 1.0,
          "12"},
         187.10, 0.1, "1.73"},
        // 2624 m of chain and 921.4 m of rope over a buoy of 2398.3 kN
        {{{chain(2624.0), rope(921.4, -2398.3)}, -0.85, 21.32, 1079.89, "20000.0", 0.57, "12"}, 2927.65, 0.1,
         "622.13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        ProgramFolder dir;
        pelhor::test::single_line(
            dir, pelhor::test::current_test_system(c.line),
            pelhor::test::line_data_answers({pelhor::test::typed_distance(c.x - c.window),
                                             pelhor::test::typed_distance(c.x),
                                             pelhor::test::typed_distance(c.x + c.window)},
                                            {c.tension}),
            pelhor::test::uniform_current("1.0", "180"));
        const auto report = dir.lines("REPORT.DAT");
        const double t = std::stod(c.tension);
        ASSERT_EQ(value(report, "Line tension", 1), t);
        ASSERT_EQ(value(report, "Line tension", 3), t);
        EXPECT_LE(value(report, "Line tension", 0), t);
        EXPECT_GE(value(report, "Line tension", 2), t);
        for (const char* label : {"Horizontal distance to anchor", "Tension at anchor", "Length on seabed"}) {
            SCOPED_TRACE(label);
            const double a = value(report, label, 0), b = value(report, label, 2);
            EXPECT_GE(value(report, label, 3), std::min(a, b) - 0.01);
            EXPECT_LE(value(report, label, 3), std::max(a, b) + 0.01);
        }
    }
}
