// A whole-program run of COMPUTATION OF LINE DATA on a buoyed line on a level bed with friction, in a
// faint current, nearer in than its table's first row: the line no longer has any horizontal tension,
// and in 0.01 m/s it must lie as in still water, the rope hanging straight down from the fairlead to the
// bed and the slack it no longer spans gathered on the bed.
#include <gtest/gtest.h>

#include <string>

#include "buoyed_line_fixture.h"
#include "current_test_line.h"
#include "slack_gathered.h"

namespace {

using pelhor::test::CurrentTestLine;
using pelhor::test::ProgramFolder;
using pelhor::test::typed_distance;
using pelhor::test::value;

// The program laid this line in 0.01 m/s leaning away from its anchor, its rope touching down some 900 m
// behind the fairlead and lying back on the bed to the buoy, with 12 kN of horizontal tension held there
// by the rope's friction 0.6 x 0.05 kN/m over the 400 m it lies back (77.51 kN at 1000 m; 67.17 kN
// with 1.66 kN horizontal at 2345.66 m), and refused 100 m. Without friction it gives the hand figure.
TEST(FaintSlackFrictionProgram, DISABLED_FaintCurrentHangsTheRopeStraightDownAsInStillWater) {
    // chain_buoy_rope (slack_gathered.h) with friction 0.6
    const CurrentTestLine line = pelhor::test::chain_buoy_rope(0.6);
    const double hand = pelhor::test::hanging_straight_down(line);
    ASSERT_NEAR(hand, 65.50, 0.005);
    // each distance a run of its own: a refusal ends the run's answers
    for (const double x : {100.0, 1000.0, 2345.66}) {
        const std::string typed = typed_distance(x);
        SCOPED_TRACE(typed);
        ProgramFolder dir;
        pelhor::test::single_line(dir, pelhor::test::current_test_system(line),
                                  pelhor::test::line_data_answers({typed}), pelhor::test::uniform_current("0.01", "0"));
        const auto report = dir.lines("REPORT.DAT");
        EXPECT_NEAR(value(report, "Horizontal distance to anchor", 0), x, 0.005);
        EXPECT_NEAR(value(report, "Line tension", 0), hand, pelhor::test::tolerance(hand));
        EXPECT_NEAR(value(report, "Horizontal component of tension", 0), 0.0, 0.05);
        EXPECT_NEAR(value(report, "Tension at anchor", 0), 0.0, 0.05);
    }
}

}  // namespace
