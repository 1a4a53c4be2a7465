// Whole-program runs of COMPUTATION OF LINE DATA on the buoyed wire and rope on its frictionless bed
// rising towards the fairlead, in currents above a faint one towards the anchor, where the arc over the
// buoy comes down on the wire at the anchor pulling it up the bed by less than the wire's weight down
// the bed: checked against the line of no links laid folded at the anchor (friction_line.h,
// folded_at_anchor_in_current).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "current_test_line.h"
#include "program_run.h"
#include "wire_and_rope_line.h"

namespace {

using pelhor::test::CurrentTestLine;
using pelhor::test::folded_at_anchor_in_current;
using pelhor::test::FrictionLine;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::typed_distance;
using pelhor::test::value;
using pelhor::test::wire_and_rope;

}  // namespace

TEST(FoldedAnchorProgram, WireAtTheAnchorPulledByTooLittleLiesFoldedHangingOnTheAnchor) {
    // The arc over the buoy comes down on the wire behind the anchor or in front of it with a pull up
    // the bed smaller than the wire's weight down the bed (w sin a, 17 N a metre). Nothing on a
    // frictionless bed holds a stretch without tension there: the wire lies from the touch-down down the
    // bed to a turn with no tension and from there back up the bed to the anchor, hanging on it, which
    // holds w sin a times that leg. The program used to pile the wire below the turn at the turn, unheld
    // (the anchor bearing only the weight down the bed of the stretch from the touch-down): in 0.5 m/s
    // 15.03, 14.51 (0.50 kN at the anchor) and 14.13 kN at 60, 100 and 150 m; in 0.05 m/s 13.07 and
    // 12.37 kN at 50 and 100 m.
    struct Case {
        const char* speed;
        double x;
    };
    const Case cases[] = {{"0.5", 60.0}, {"0.5", 100.0}, {"0.5", 150.0}, {"0.05", 50.0}, {"0.05", 100.0}};
    const CurrentTestLine line = wire_and_rope(0.0);
    for (const char* speed : {"0.5", "0.05"}) {
        std::vector<double> at;
        std::vector<std::string> typed;
        for (const Case& c : cases)
            if (std::string(c.speed) == speed) {
                at.push_back(c.x);
                typed.push_back(typed_distance(c.x));
            }
        ProgramFolder dir;
        pelhor::test::single_line(dir, pelhor::test::current_test_system(line),
                                  pelhor::test::line_data_answers(typed), pelhor::test::uniform_current(speed, "0"));
        const auto report = dir.lines("REPORT.DAT");
        const pelhor::test::RelaxedCurrent current{-std::stod(speed), 0.0};
        for (std::size_t k = 0; k < at.size(); ++k) {
            SCOPED_TRACE(typed[k] + " m in " + speed + " m/s");
            // the pull up the bed where the arc leaves the wire: above none, below the wire's weight
            // down the bed (100.2 m at 17 N a metre); the wire above the buoy lying on the bed again
            const auto ref = folded_at_anchor_in_current(relaxed_setting(line, at[k], 1.0), current, 1.0e-4, 1.7,
                                                         true, 20, 0.2, 256);
            ASSERT_EQ(ref.size(), 1u);
            const FrictionLine& r = ref.front();
            EXPECT_GT(r.turned, 0.0);
            EXPECT_GT(r.middle, 0.0);
            EXPECT_GT(r.anchor, 0.1);
            const int n = static_cast<int>(k);
            EXPECT_EQ(value(report, "Horizontal distance to anchor", n), at[k]);
            EXPECT_NEAR(value(report, "Line tension", n), r.top, 0.01);
            EXPECT_NEAR(value(report, "Horizontal component of tension", n), r.horizontal, 0.01);
            EXPECT_NEAR(value(report, "Tension at anchor", n), r.anchor, 0.01);
            EXPECT_NEAR(value(report, "Length on seabed", n), r.on_bed + r.middle, 0.05);
        }
    }
}
