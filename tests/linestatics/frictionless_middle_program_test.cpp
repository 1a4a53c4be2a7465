// Whole-program runs of COMPUTATION OF LINE DATA on buoyed lines lying on the bed twice whose line above
// comes down to the stretch between the touch-downs heading away from the anchor, on a bed steeper than
// its friction holds: checked against the line of no links with that stretch doubled, turned at its low
// end and hanging from the arc below (friction_line.h, hanging_middle_in_current).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "chain_and_rope_line.h"
#include "current_test_line.h"
#include "program_run.h"

namespace {

using pelhor::test::chain_and_rope;
using pelhor::test::CurrentTestLine;
using pelhor::test::current_test_system;
using pelhor::test::HangingMiddle;
using pelhor::test::hanging_middle_in_current;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::typed_distance;
using pelhor::test::value;

// The report of `line` asked at `distances` in `speed` m/s in its plane from the fairlead towards the
// anchor, or (status not 0) the run's log.
std::vector<std::string> asked(const CurrentTestLine& line, const char* speed, const std::vector<double>& distances,
                               int status = 0) {
    std::vector<std::string> typed;
    for (double x : distances) typed.push_back(typed_distance(x));
    ProgramFolder dir;
    dir.write("line.pel", current_test_system(line));
    const auto run = dir.run_line_mode(
        pelhor::test::in_current_answers(speed, "0", pelhor::test::line_data_answers(typed, {}, false)));
    EXPECT_EQ(run.status, status);
    return dir.lines(status == 0 ? "REPORT.DAT" : "PELHOR.LIS");
}

}  // namespace

TEST(FrictionlessMiddleProgram, RopeComingDownHeadingAwayOnAFrictionlessFallingBedLiesDoubledHangingFromTheArcBelow) {
    // In 0.15 m/s from the fairlead the rope rising to the fairlead is swept back over its foot: nearer
    // in than 434.3 m (where it rises with no tension) it comes down to the bed heading away from the
    // anchor. It cannot push; on a frictionless bed falling towards the fairlead it runs on down the bed
    // while its tension lasts (falling by w sin 2 deg, 1.7 N a metre), turns at the low end and lies back
    // up the bed, hanging from the rope rising to the buoy. The program used to lay the rope's foot
    // pushing at 417-433 m (-0.09 kN) and answered no distance nearer in; it answers the doubled line
    // (to 0.02 kN), among them lines whose arc over the buoy comes down on the chain heading back too,
    // the chain run on and turned, hanging back on the anchor (100 m). So too on the bed with
    // friction 0.01, less than the slope (mu cos a < sin a): the run loses w (sin a + mu cos a) a metre,
    // the back leg gains w (sin a - mu cos a) (0.0249 w), friction taking the rest.
    struct Case {
        double fric, x, back_lo, back_hi;  // the back leg's tension about the reference's line (kN)
    };
    const Case cases[] = {{0.0, 100.0, 0.15, 0.2},  {0.0, 250.0, 0.26, 0.3},    {0.0, 417.0, 0.39, 0.41},
                          {0.0, 433.0, 0.412, 0.4128}, {0.01, 100.0, 0.12, 0.14}, {0.01, 250.0, 0.19, 0.215}};
    for (double fric : {0.0, 0.01}) {
        CurrentTestLine line = chain_and_rope;
        line.fric = fric;
        std::vector<double> xs;
        for (const Case& c : cases)
            if (c.fric == fric) xs.push_back(c.x);
        const auto report = asked(line, "0.15", xs);
        int n = 0;
        for (const Case& c : cases) {
            if (c.fric != fric) continue;
            SCOPED_TRACE(typed_distance(c.x) + " m, friction " + std::to_string(fric));
            const auto ref = hanging_middle_in_current(relaxed_setting(line, c.x, 1.0), fric, -0.15, c.back_lo,
                                                       c.back_hi, 300.0, 8, 0.2, 128);
            ASSERT_EQ(ref.size(), 1u);
            const HangingMiddle& r = ref.front();
            EXPECT_LT(r.line.lift, 0.0);
            EXPECT_GT(r.run, 0.0);
            EXPECT_EQ(value(report, "Horizontal distance to anchor", n), c.x);
            EXPECT_NEAR(value(report, "Line tension", n), r.line.top, 0.02);
            EXPECT_NEAR(value(report, "Horizontal component of tension", n), r.line.horizontal, 0.02);
            EXPECT_NEAR(value(report, "Tension at anchor", n), r.line.anchor, 0.02);
            EXPECT_NEAR(value(report, "Length on seabed", n), r.line.on_bed + r.anchor_stretch, 0.05);
            ++n;
        }
    }
}
