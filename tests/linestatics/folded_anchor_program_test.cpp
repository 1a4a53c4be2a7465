// Whole-program runs of COMPUTATION OF LINE DATA on the buoyed wire and rope on its bed rising towards
// the fairlead, frictionless or more steeply than its friction holds, in currents above a faint one,
// where the arc over the buoy comes down on the wire at the anchor pulling it up the bed by less than the
// wire's weight down the bed and its friction: checked against the line of no links laid folded at the
// anchor (friction_line.h, folded_at_anchor_in_current); and on a bed its friction holds, against the
// line of no links with its slack lying where its tension runs out (friction_line).
#include <gtest/gtest.h>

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
using pelhor::test::folded_at_anchor_in_current;
using pelhor::test::friction_in_current;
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

TEST(FoldedAnchorProgram, WireOnABedSteeperThanItsFrictionLiesFoldedDrawnUpTheBed) {
    // The same line with friction 0.03 (below tan 3.18 degrees = 0.0556: a stretch without tension slides
    // down the bed). Where the arc over the buoy pulls the wire at the anchor up the bed with less than
    // w (mu cos a + sin a) a metre of it, the wire lies folded as on the frictionless bed, both legs drawn
    // up the bed, their tension falling by that much a metre down the bed; the anchor holds it times the
    // leg up to it. Where the arc comes down on it heading away from the anchor, the wire runs on up the
    // bed behind the anchor, hanging on it, its tension growing by w (sin a - mu cos a) a metre. The
    // program used to lay the slack below where the tension runs out along the bed as if friction held
    // it: in 0.2 m/s from the anchor towards the fairlead it refused 100 m and gave 9.56 kN at 150 m (no
    // tension at the anchor, 159.40 m on the bed), 11.98 and 12.43 kN at 190 and 200 m; in 0.5 m/s
    // towards the anchor it refused 50, 100 and 150 m.
    struct Case {
        double x;
        bool folded;  // else the wire at the anchor lies behind it, the arc coming down heading away
    };
    struct Current {
        const char* speed;
        const char* direction;
        std::vector<Case> at;
    };
    const Current currents[] = {{"0.2", "180", {{100.0, true}, {150.0, true}, {190.0, true}, {200.0, true}}},
                                {"0.5", "0", {{50.0, false}, {100.0, true}, {150.0, true}}}};
    const CurrentTestLine line = wire_and_rope(0.03);
    for (const Current& run : currents) {
        const char* speed = run.speed;
        const std::vector<Case>& at = run.at;
        std::vector<std::string> typed;
        for (const Case& c : at) typed.push_back(typed_distance(c.x));
        ProgramFolder dir;
        pelhor::test::single_line(dir, pelhor::test::current_test_system(line),
                                  pelhor::test::line_data_answers(typed),
                                  pelhor::test::uniform_current(speed, run.direction));
        const auto report = dir.lines("REPORT.DAT");
        const double towards_fairlead = std::string(run.direction) == "180" ? 1.0 : -1.0;
        const pelhor::test::RelaxedCurrent current{towards_fairlead * std::stod(speed), 0.0};
        for (std::size_t k = 0; k < at.size(); ++k) {
            SCOPED_TRACE(typed[k] + " m in " + speed + " m/s");
            const auto setting = relaxed_setting(line, at[k].x, 1.0);
            const auto ref = at[k].folded
                                 ? folded_at_anchor_in_current(setting, 0.03, current, 0.05, 1.8, true, 32, 0.2)
                                 : friction_in_current(setting, 0.03, current, -1.8, -0.05, true, 32, 0.2);
            ASSERT_EQ(ref.size(), 1u);
            const FrictionLine& r = ref.front();
            EXPECT_EQ(r.turned > 0.0 && r.turned < r.on_bed, at[k].folded);
            EXPECT_GT(r.anchor, 0.1);
            const int n = static_cast<int>(k);
            EXPECT_EQ(value(report, "Horizontal distance to anchor", n), at[k].x);
            EXPECT_NEAR(value(report, "Line tension", n), r.top, 0.01);
            EXPECT_NEAR(value(report, "Horizontal component of tension", n), r.horizontal, 0.01);
            EXPECT_NEAR(value(report, "Tension at anchor", n), r.anchor, 0.01);
            EXPECT_NEAR(value(report, "Length on seabed", n), r.on_bed + r.middle, 0.05);
        }
    }
}

TEST(FoldedAnchorProgram, WireOnABedItsFrictionHoldsLiesSlackWhereItsTensionRunsOut) {
    // With friction 0.06 (above tan 3.18 degrees) the bed holds the wire at the anchor without tension:
    // no fold; the wire below where the pull drawing it up the bed runs out lies slack along the bed and
    // the anchor holds nothing. Checked at the distances of the line of no links so laid, leaving the
    // wire at the anchor with 0.7 and 1.2 kN.
    const CurrentTestLine line = wire_and_rope(0.06);
    std::vector<FrictionLine> ref;
    std::vector<std::string> typed;
    for (const double lift : {0.7, 1.2}) {
        ref.push_back(pelhor::test::friction_line(relaxed_setting(line, 0.0, 1.0), 0.06, {0.2, 0.0}, lift, true, 0.2));
        ASSERT_TRUE(ref.back().found);
        typed.push_back(typed_distance(ref.back().distance));
    }
    ProgramFolder dir;
    pelhor::test::single_line(dir, pelhor::test::current_test_system(line), pelhor::test::line_data_answers(typed),
                              pelhor::test::uniform_current("0.2", "180"));
    const auto report = dir.lines("REPORT.DAT");
    for (std::size_t k = 0; k < typed.size(); ++k) {
        SCOPED_TRACE(typed[k] + " m");
        const FrictionLine& r = ref[k];
        EXPECT_EQ(r.anchor, 0.0);
        EXPECT_EQ(r.turned, 0.0);
        const int n = static_cast<int>(k);
        EXPECT_NEAR(value(report, "Horizontal distance to anchor", n), r.distance, 0.005);
        EXPECT_NEAR(value(report, "Line tension", n), r.top, 0.01);
        EXPECT_NEAR(value(report, "Horizontal component of tension", n), r.horizontal, 0.01);
        EXPECT_NEAR(value(report, "Tension at anchor", n), 0.0, 0.01);
        EXPECT_NEAR(value(report, "Length on seabed", n), r.on_bed + r.middle, 0.05);
    }
}
