// Whole-program runs of COMPUTATION OF LINE DATA on the buoyed wire and rope on a bed whose friction, 0.06,
// holds it (above tan 3.18 degrees), in a current from the fairlead towards the anchor, the arc over the
// buoy coming down on the wire between the touch-downs heading towards the fairlead: the wire at the
// anchor lies drawn up the bed while the pull lasts and slack below, and the wire between the
// touch-downs is drawn towards the fairlead. Checked against the line of no links so laid
// (friction_line.h, friction_in_current).
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "current_test_line.h"
#include "program_run.h"
#include "wire_and_rope_line.h"

namespace {

using pelhor::test::CurrentTestLine;
using pelhor::test::friction_in_current;
using pelhor::test::FrictionLine;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::typed_distance;
using pelhor::test::wire_and_rope;

}  // namespace

TEST(HeldMiddleProgram, WireBetweenTouchDownsOnABedItsFrictionHoldsIsDrawnTowardsTheFairlead) {
    // In 0.5 m/s the line leaves the wire at the anchor with 1.9, 2.15 and 2.5 kN at 242.34, 244.68 and
    // 247.68 m (the last with 0.05 kN left at the anchor), and the arc over the buoy comes down on the wire
    // above it with about 2.6-3.0 kN. The reference's search for the wire's length at the anchor used to
    // take the line leaving the bed for one landing again at some pulls, and found no line at these
    // distances.
    const CurrentTestLine line = wire_and_rope(0.06);
    const std::vector<double> at{242.34, 244.68, 247.68};
    std::vector<std::string> typed;
    for (double x : at) typed.push_back(typed_distance(x));
    ProgramFolder dir;
    pelhor::test::single_line(dir, pelhor::test::current_test_system(line), pelhor::test::line_data_answers(typed),
                              pelhor::test::uniform_current("0.5", "0"));
    const auto report = dir.lines("REPORT.DAT");
    for (std::size_t k = 0; k < at.size(); ++k) {
        SCOPED_TRACE(typed[k] + " m");
        const auto ref = friction_in_current(relaxed_setting(line, at[k], 1.0), 0.06, -0.5, 1.8, 2.8, true, 20, 0.2);
        ASSERT_EQ(ref.size(), 1u);
        const FrictionLine& r = ref.front();
        EXPECT_GT(r.middle_tension, 0.0);
        EXPECT_GT(r.middle, 0.0);
        EXPECT_GT(r.horizontal, 0.0);
        pelhor::test::expect_laid_as(report, static_cast<int>(k), at[k], r);
    }
}

TEST(FrictionLine, StretchBetweenTouchDownsIsFoundAtEveryPullAtTheAnchor) {
    // The same line in 0.5 m/s, the pull where the line leaves the wire at the anchor stepped from 1.8 to
    // 2.8 kN: a line at every one, further out the larger the pull. The search for the wire's length at
    // the anchor used to take the line leaving the bed along it, in its first step, for one turning up
    // again and stopped on that false root at 2.05, 2.15 and 2.75 kN.
    const CurrentTestLine line = wire_and_rope(0.06);
    double last = 0.0;
    for (int i = 0; i <= 20; ++i) {
        const double lift = 1.8 + 0.05 * i;
        SCOPED_TRACE(testing::Message() << "pull " << lift << " kN");
        const FrictionLine r = pelhor::test::friction_line(relaxed_setting(line, 0.0, 1.0), 0.06, -0.5, lift, true, 0.2);
        ASSERT_TRUE(r.found);
        EXPECT_GT(r.on_bed, 60.0);
        EXPECT_GT(r.middle, 60.0);
        EXPECT_GT(r.distance, last);
        last = r.distance;
    }
}

TEST(FrictionLine, StretchRunOnDownTheBedWithFrictionLosesItsWeightLessItsFriction) {
    // The wire and rope with friction 0.03 in 0.2 m/s, the arc over the buoy coming down on the wire
    // between the touch-downs heading back towards the anchor under tension and the wire beyond drawn on
    // down the bed (run_down_middle with friction: the shape a line laid from the fairlead takes where it
    // comes down heading away from the anchor and runs on up the bed). Along the run the tension falls by
    // w (sin a - mu cos a) a metre, 7.7 N for the wire (17 N on a frictionless bed). Such lines lie only
    // with the fairlead 47-280 m behind the anchor (in 0.2, 0.5 and 1 m/s either way; 47 m in 1 m/s towards
    // the fairlead), where the program is not asked for a line; nearer, the line above leaves the run with
    // no tension and the wire folds.
    const CurrentTestLine line = wire_and_rope(0.03);
    const double a = 3.18 * pelhor::test::PI / 180.0, w = 0.30;
    int found = 0;
    for (const double lift : {-12.0, -8.0, -4.0}) {
        SCOPED_TRACE(testing::Message() << "pull " << lift << " kN");
        for (const auto& r : pelhor::test::run_down_middle(relaxed_setting(line, 0.0, 1.0), 0.03, {0.2, 0.0}, lift, 0.5)) {
            ++found;
            EXPECT_LT(r.line.middle_tension, 0.0);
            EXPECT_GT(r.leaves, 0.0);
            // (a metre unstretched)
            EXPECT_NEAR(-r.line.middle_tension - r.leaves, w * (std::sin(a) - 0.03 * std::cos(a)) * r.line.middle,
                        1.0e-6);
            EXPECT_LT(r.line.distance, -200.0);
            EXPECT_GT(r.line.distance, -280.0);
        }
    }
    EXPECT_EQ(found, 3);
}
