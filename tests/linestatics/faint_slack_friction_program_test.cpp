// A whole-program run of COMPUTATION OF LINE DATA on a buoyed line on a level bed with friction, in a
// faint current, nearer in than its table's first row: the line no longer has any horizontal tension,
// and in 0.01 m/s it must lie as in still water, the rope hanging straight down from the fairlead to the
// bed and the slack it no longer spans gathered on the bed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "buoyed_line_fixture.h"
#include "current_test_line.h"

namespace {

using pelhor::test::CurrentTestLine;
using pelhor::test::CurrentTestSegment;
using pelhor::test::ProgramFolder;
using pelhor::test::typed_distance;
using pelhor::test::value;

// The tension (kN) at the top of an elastic stretch of weight w (kN/m) and stiffness ea (kN) hanging
// straight down over the height h (m) to the bed: its unstretched length L stretches under the weight
// below each point to L + w L^2 / (2 ea) = h.
double hanging_straight_down(double w, double ea, double h) {
    const double length = ea / w * (std::sqrt(1 + 2 * w * h / ea) - 1);
    return w * length;
}

// The program laid this line in 0.01 m/s leaning away from its anchor, its rope touching down some 900 m
// behind the fairlead and lying back on the bed to the buoy, with 12 kN of horizontal tension held there
// by the rope's friction 0.6 x 0.05 kN/m over the 400 m it lies back (77.51 kN at 1000 m; 67.17 kN
// with 1.66 kN horizontal at 2345.66 m), and refused 100 m. Without friction it gives the hand figure.
TEST(FaintSlackFrictionProgram, DISABLED_FaintCurrentHangsTheRopeStraightDownAsInStillWater) {
    // 1773.3 m of chain (1.6 kN/m in water), a 454.4 kN buoy and 2724 m of rope (0.05 kN/m) from
    // 1328.39 m deep to a fairlead 17.78 m deep, on a level bed of friction 0.6 (its table starts at
    // 2638 m).
    const CurrentTestSegment chain{1773.3, 0.1, "1.0E8", 1.6, 0.87, 2.4, 1.15, 0.0};
    const CurrentTestSegment rope{2724.0, 0.15, "4.0E6", 0.05, 0.2, 1.2, 0.1, -454.4};
    const CurrentTestLine line{{chain, rope}, 0.0, 17.78, 1328.39, "20000.0", 0.6, "12"};
    const double hand = hanging_straight_down(0.05, 4.0e6 * pelhor::test::PI / 4 * 0.15 * 0.15, 1328.39 - 17.78);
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
