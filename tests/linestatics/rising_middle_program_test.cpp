// Whole-program runs of COMPUTATION OF LINE DATA and the characteristic table on a buoyed line lying on
// a frictionless bed rising towards the fairlead twice in a current, whose stretch between the
// touch-downs runs out of tension before the arc below leaves it: checked against the line of no links
// with that stretch run on down the bed from where the arc below comes down to it, to a turn with no
// tension, and laid back up the bed (friction_line.h, folded_middle_in_current).
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "characteristic_rows.h"
#include "current_test_line.h"
#include "program_run.h"
#include "sweep_line_11.h"
#include "wire_and_rope_line.h"

namespace {

using pelhor::test::characteristic_rows;
using pelhor::test::CurrentTestLine;
using pelhor::test::current_test_system;
using pelhor::test::folded_middle_in_current;
using pelhor::test::FrictionLine;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::single_line;
using pelhor::test::typed_distance;
using pelhor::test::value;
using pelhor::test::wire_and_rope;

}  // namespace

TEST(RisingMiddleProgram, SlackBetweenTouchDownsOnAFrictionlessRisingBedLiesFoldedPulledUpByTheArcBelow) {
    // The wire and rope on its frictionless bed rising 3.18 degrees, in 0.5 and 1 m/s from the fairlead
    // towards the anchor (and 1 m/s at 45 degrees to its plane), near in: the arc over the buoy, swept
    // back, comes down behind the anchor (the wire there hanging on the anchor up the bed) and on to the
    // wire between the touch-downs heading back towards the anchor, pulling it up the bed (by 0.29 kN at
    // 0.01 m in 1 m/s). That wire cannot lie slack along the slope: it runs on down the bed from where
    // the arc comes down, its tension falling by w sin a (17 N) a metre to none at a turn, and lies back
    // up the bed from the turn, its tension growing so, to where the line rises to the fairlead. The
    // program used to lay the slack wire straight up the bed from the arc, as if it could push (by up to
    // 1.2 kN), and answered 16.06, 15.79, 15.70 and 16.27 kN at 0.01, 20, 36.66 and 40 m in 1 m/s, 12.86,
    // 12.53 and 12.32 kN at 0.01, 10 and 20 m in 0.5 m/s, 14.80 and 14.46 kN at 0.01 and 20 m at 45
    // degrees; then it slid that wire down to the arc and piled it there, where nothing holds it, and
    // answered 16.82, 16.94, 17.04 and 17.06 kN in 1 m/s (0.41, 0.22, 0.06 and 0.03 kN below the folded
    // line), and 0.16-0.37 kN below it in 0.5 m/s. Its table started at the nearest distance; the folded
    // lines carry less further out, and the table starts beyond them.
    struct Case {
        const char* speed;
        const char* direction;  // degrees
        double x;
    };
    const Case cases[] = {{"1.0", "0", 0.01}, {"1.0", "0", 20.0},  {"1.0", "0", 36.66}, {"1.0", "0", 40.0},
                          {"0.5", "0", 0.01}, {"0.5", "0", 10.0},  {"0.5", "0", 20.0},  {"1.0", "45", 0.01},
                          {"1.0", "45", 20.0}};
    const CurrentTestLine line = wire_and_rope(0.0);
    const std::pair<const char*, const char*> currents[] = {{"1.0", "0"}, {"0.5", "0"}, {"1.0", "45"}};
    for (const auto& [speed, direction] : currents) {
        std::vector<double> xs;
        std::vector<std::string> typed;
        for (const Case& c : cases)
            if (std::string(c.speed) == speed && std::string(c.direction) == direction) {
                xs.push_back(c.x);
                typed.push_back(typed_distance(c.x));
            }
        ProgramFolder dir;
        single_line(dir, current_test_system(line), pelhor::test::line_data_answers(typed, {}, true),
                    pelhor::test::uniform_current(speed, direction));
        const auto report = dir.lines("REPORT.DAT");
        // the current in the line's plane (negative: towards the anchor) and across it
        const double u = std::stod(speed), a = std::stod(direction) * pelhor::test::PI / 180;
        const pelhor::test::RelaxedCurrent current{-u * std::cos(a), u * std::sin(a)};
        for (std::size_t k = 0; k < xs.size(); ++k) {
            SCOPED_TRACE(typed[k] + " m in " + speed + " m/s at " + direction + " degrees");
            const auto ref =
                folded_middle_in_current(relaxed_setting(line, xs[k], 1.0), 0.0, current, 0.005, 1.0, 229.0, 16, 0.2);
            ASSERT_EQ(ref.size(), 1u);
            const FrictionLine& r = ref.front();
            EXPECT_GT(r.middle_run, 0.0);
            // (the arc comes down behind the anchor, pulling the wire there down the bed)
            EXPECT_LT(r.lift, 0.0);
            const int n = static_cast<int>(k);
            EXPECT_EQ(value(report, "Horizontal distance to anchor", n), xs[k]);
            EXPECT_NEAR(value(report, "Line tension", n), r.top, 0.02);
            EXPECT_NEAR(value(report, "Horizontal component of tension", n), r.horizontal, 0.02);
            EXPECT_NEAR(value(report, "Tension at anchor", n), r.anchor, 0.02);
            EXPECT_NEAR(value(report, "Length on seabed", n), r.on_bed + r.middle, 0.05);
            if (a == 0.0) {
                // the table's first row, at the least: these folded lines carry less the further out they
                // lie, and the least lies beyond them (43.08 m, 17.1 kN in 1 m/s; 34.03 m, 14.1 kN in 0.5 m/s)
                const auto rows = characteristic_rows(report);
                ASSERT_FALSE(rows.empty());
                EXPECT_GT(rows[0][0], xs.back());
                EXPECT_LT(rows[0][1], r.top + 0.05);
            }
        }
    }
}

TEST(RisingMiddleProgram, SlackBetweenTouchDownsInACurrentTowardsTheFairleadLiesFoldedWhereTheArcBelowComesDown) {
    // 617.7 m of rope, a buoy of 19.1 kN, 893.8 m of wire and 480 m of rope from an anchor 969.21 m deep
    // to a fairlead 17.26 m deep on a frictionless bed rising 2.58 degrees, in 1 m/s in its plane from the
    // anchor towards the fairlead: the arc over the buoy comes down on the wire heading back towards the
    // anchor, ahead of the stretch at the anchor, pulling it up the bed (by 1.05, 0.52 and 0.24 kN), and
    // that wire runs on down the bed to a turn and lies back up the bed to where the line rises to the
    // fairlead. The program used to lay the slack wire straight up the bed, refused 700 m and gave 157.22
    // and 158.93 kN at 797.31 and 850 m; then it piled the slack wire where the arc came down, unheld.
    const CurrentTestLine& line = pelhor::test::rope_wire_rope();
    const std::vector<double> xs{700.0, 797.31, 850.0};
    std::vector<std::string> typed;
    for (double x : xs) typed.push_back(typed_distance(x));
    ProgramFolder dir;
    single_line(dir, current_test_system(line), pelhor::test::line_data_answers(typed),
                pelhor::test::uniform_current("1.0", "180"));
    const auto report = dir.lines("REPORT.DAT");
    for (std::size_t k = 0; k < xs.size(); ++k) {
        SCOPED_TRACE(typed[k] + " m");
        const auto ref =
            folded_middle_in_current(relaxed_setting(line, xs[k], 1.0), 0.0, {1.0, 0.0}, 0.05, 2.0, 1500.0, 16, 0.5);
        ASSERT_EQ(ref.size(), 1u);
        const FrictionLine& r = ref.front();
        EXPECT_GT(r.middle_run, 0.0);
        EXPECT_GT(r.lift, 0.0);
        EXPECT_LT(r.horizontal, 0.0);
        const int n = static_cast<int>(k);
        EXPECT_EQ(value(report, "Horizontal distance to anchor", n), xs[k]);
        EXPECT_NEAR(value(report, "Line tension", n), r.top, 0.05);
        // (the top leans away from the anchor; the report gives the component's size)
        EXPECT_NEAR(value(report, "Horizontal component of tension", n), std::fabs(r.horizontal), 0.05);
        EXPECT_NEAR(value(report, "Tension at anchor", n), r.anchor, 0.05);
        EXPECT_NEAR(value(report, "Length on seabed", n), r.on_bed + r.middle, 0.05);
    }
}
