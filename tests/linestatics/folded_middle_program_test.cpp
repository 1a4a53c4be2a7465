// Whole-program runs of COMPUTATION OF LINE DATA on the buoyed wire and rope on a bed rising towards the
// fairlead more steeply than its friction holds (a frictionless one among them), in a current, where the
// arc over the buoy comes down on the wire between the touch-downs heading back towards the anchor,
// pulling it up the bed: that wire runs on down the bed from where the arc comes down to a turn with no
// tension and lies back up the bed from there. Checked against the line of no links laid so
// (friction_line.h, folded_middle_in_current: the arc below walked down the line from the fold).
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
using pelhor::test::folded_middle_in_current;
using pelhor::test::FrictionLine;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::typed_distance;
using pelhor::test::value;
using pelhor::test::wire_and_rope;

}  // namespace

TEST(FoldedMiddleProgram, WireBetweenTouchDownsPulledUpTheBedByAnArcHeadingBackLiesFolded) {
    // The wire and rope in a current from the anchor towards the fairlead. With friction 0.03 (below
    // tan 3.18 degrees) in 1 m/s the arc over the buoy comes down on the wire between the touch-downs
    // heading back towards the anchor (pulling it up the bed by 0.85, 0.41 and 0.23 kN at 50, 100 and
    // 120 m); the wire runs on down the bed to a turn, its tension falling by w (mu cos a + sin a) a metre,
    // and lies back up the bed, its tension growing so, to where the line rises to the fairlead. The
    // program used to leave the wire below where its tension ran out lying slack along the slope, where
    // it would slide: it refused 50 m and gave 13.81 kN with 1.40 kN at the anchor at 100 m and 13.26 kN
    // at 120 m. On the frictionless bed (w sin a, 17 N a metre) the program refused 20 m in 1 m/s and
    // 0.01, 3 and 6.59 m in 0.2 m/s, saying the line above would pull the slack down the bed.
    // Nearer in with friction 0.03 the same: in 0.2 m/s at 20 and 50 m, and in 0.5 m/s from the fairlead
    // towards the anchor at 13.85 and 30 m, the arc coming down on the wire between the touch-downs heading
    // back (the program refused them; laying the fold at the anchor alone, it gave 11.60 and 13.79 kN in
    // 0.2 m/s and 13.42 kN at 30 m in 0.5 m/s).
    struct Case {
        double fric;
        const char* speed;  // m/s
        const char* direction;  // 180: from the anchor towards the fairlead; 0: towards the anchor
        std::vector<double> at;
        double back_lo = 0.01;  // kN, the least pull the arc below leaves the run with, searched from
    };
    const Case cases[] = {{0.03, "1.0", "180", {50.0, 100.0, 120.0}},
                          {0.03, "0.2", "180", {20.0, 50.0}, 0.0005},
                          {0.03, "0.5", "0", {13.85, 30.0}},
                          {0.0, "1.0", "180", {20.0}},
                          {0.0, "0.2", "180", {0.01, 3.0, 6.59}}};
    for (const Case& c : cases) {
        const CurrentTestLine line = wire_and_rope(c.fric);
        std::vector<std::string> typed;
        for (double x : c.at) typed.push_back(typed_distance(x));
        ProgramFolder dir;
        pelhor::test::single_line(dir, pelhor::test::current_test_system(line),
                                  pelhor::test::line_data_answers(typed),
                                  pelhor::test::uniform_current(c.speed, c.direction));
        const auto report = dir.lines("REPORT.DAT");
        const double towards_fairlead = std::string(c.direction) == "180" ? 1.0 : -1.0;
        const pelhor::test::RelaxedCurrent current{towards_fairlead * std::stod(c.speed), 0.0};
        for (std::size_t k = 0; k < c.at.size(); ++k) {
            SCOPED_TRACE(testing::Message() << typed[k] << " m in " << c.speed << " m/s, friction " << c.fric);
            const auto ref = folded_middle_in_current(relaxed_setting(line, c.at[k], 1.0), c.fric, current, c.back_lo, 2.0,
                                                      230.0, 20, 0.2);
            ASSERT_EQ(ref.size(), 1u);
            const FrictionLine& r = ref.front();
            EXPECT_GT(r.middle_run, 0.0);
            EXPECT_GT(r.middle, r.middle_run);
            const int n = static_cast<int>(k);
            EXPECT_EQ(value(report, "Horizontal distance to anchor", n), c.at[k]);
            EXPECT_NEAR(value(report, "Line tension", n), r.top, 0.01);
            // (the top leans away from the anchor in 1 m/s; the report gives the component's size)
            EXPECT_NEAR(value(report, "Horizontal component of tension", n), std::fabs(r.horizontal), 0.01);
            EXPECT_NEAR(value(report, "Tension at anchor", n), r.anchor, 0.01);
            EXPECT_NEAR(value(report, "Length on seabed", n), r.on_bed + r.middle, 0.05);
        }
    }
}
