// Whole-program runs of COMPUTATION OF LINE DATA by tension on a buoyed line hanging clear of the bed,
// lifted so far by its buoys that near its least tension its upper buoy stands just under the sea
// surface, in a current from the anchor towards the fairlead; checked against the line of links balanced
// in the current (relaxed_line.h), which has no surface: its upper buoy's depth tells whether it is in
// the water.
#include <gtest/gtest.h>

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

// By distance the program gives the line just out from its least tension, its upper buoy 0.3 m under
// the surface (36.43 kN at 107.44 m; the line of links: 36.428 kN); by that tension, and by 36.22 kN
// (above the least the program offers, 35.9971 kN), it says a buoy would stand above the surface and
// gives no line.
TEST(BuoyNearSurfaceProgram, DISABLED_TensionJustAboveTheLeastGivesTheLineWithItsBuoyInTheWater) {
    ProgramFolder dir;
    pelhor::test::single_line(dir, pelhor::test::current_test_system(lifted_line()),
                              pelhor::test::line_data_answers({"107.44"}, {"36.43", "36.22"}),
                              pelhor::test::uniform_current("1.0", "180"));
    const auto report = dir.lines("REPORT.DAT");
    for (int n : {0, 1, 2}) {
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
    EXPECT_EQ(value(report, "Line tension", 1), 36.43);
    EXPECT_EQ(value(report, "Line tension", 2), 36.22);
}
