// Whole-program runs of COMPUTATION OF LINE DATA on a buoyed line whose light rope above the buoy, in a
// current from the anchor towards the fairlead, hangs through a point of almost no tension, by distance
// and by tension, checked against the line of no links (friction_line.h).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "current_test_line.h"
#include "laid_twice.h"
#include "program_run.h"
#include "sweep_line_27.h"
#include "wire_and_rope_line.h"

namespace {

using pelhor::test::current_test_system;
using pelhor::test::friction_in_current;
using pelhor::test::friction_line_on;
using pelhor::test::FrictionLine;
using pelhor::test::laid_twice_detail::bisect;
using pelhor::test::ProgramFolder;
using pelhor::test::RelaxedCurrent;
using pelhor::test::relaxed_setting;
using pelhor::test::value;

}  // namespace

TEST(SlackRopeProgram, LineThroughAPointOfAlmostNoTensionIsFoundByDistanceAndByTension) {
    // Sweep line 27 in 1 m/s from the anchor towards the fairlead: the rope above the buoy hangs through a
    // point of some 50 N, and the line below it swings far as the fairlead angle turns by a millionth of a
    // radian. The program refused 181.91 m (its anchor end jumping by centimetres across the anchor
    // between tensions a round-off apart). Near there the wire's length on the bed folds back over one
    // pull where it leaves the bed, and the line of no links found by that pull alone jumps from branch
    // to branch: at 181.91 m it is found by that length (312.95 to 312.96 m, halved to the distance),
    // the pull the largest that brings it to the fairlead's height (588.251 kN; steps of 0.1 m the
    // same). At 200 m, and by the tension printed there, by the pull (one line between 14.93 and 15.2 kN).
    const auto& line = pelhor::test::wire_rope_chain();
    ProgramFolder dir;
    pelhor::test::single_line(dir, current_test_system(line),
                              pelhor::test::line_data_answers({"200.00", "181.91"}, {"588.37"}),
                              pelhor::test::uniform_current("1.0", "180"));
    const auto report = dir.lines("REPORT.DAT");
    const RelaxedCurrent current{1.0, 0.0};
    // 200 m, and by tension
    for (int n : {0, 2}) {
        SCOPED_TRACE(n == 0 ? "200 m" : "588.37 kN");
        const double x = value(report, "Horizontal distance to anchor", n);
        ASSERT_TRUE(std::isfinite(x));
        const auto ref = friction_in_current(relaxed_setting(line, x, 1.0), 0.0, current, 14.93, 15.2, false, 8, 0.2);
        ASSERT_EQ(ref.size(), 1u);
        pelhor::test::expect_laid_as(report, n, x, ref.front(), pelhor::test::tolerance(ref.front().top));
    }
    EXPECT_EQ(value(report, "Horizontal distance to anchor", 0), 200.0);
    EXPECT_EQ(value(report, "Line tension", 2), 588.37);
    // 181.91 m
    const auto on = [&](double lb) {
        return friction_line_on(relaxed_setting(line, 181.91, 1.0), 0.0, current, lb, 14.84, 14.87, 300, 0.2);
    };
    // (twenty halvings put the length within 1e-8 m)
    bool bracketed = true;
    const double lb = bisect(312.95, 312.96, [&](double l) { return on(l).distance - 181.91; }, bracketed, 20);
    ASSERT_TRUE(bracketed);
    const FrictionLine r = on(lb);
    ASSERT_TRUE(r.found);
    EXPECT_NEAR(r.distance, 181.91, 1.0e-3);
    pelhor::test::expect_laid_as(report, 1, 181.91, r, pelhor::test::tolerance(r.top));
}
