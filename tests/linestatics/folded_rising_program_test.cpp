// Whole-program runs of COMPUTATION OF LINE DATA on a buoyed line whose arc over the buoy stands slack
// over the anchor on a frictionless bed rising towards the fairlead, in currents above a faint one:
// checked against the line of no links with the slack at the anchor paid out behind it, nearer in with
// the wire between the touch-downs run on down the bed from where the arc below comes down to a turn and
// laid back up the bed (friction_line.h, folded_middle_in_current), further out folded at the anchor,
// the line above lying on the bed taut (friction_line.h, folded_at_anchor_in_current).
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
using pelhor::test::current_test_system;
using pelhor::test::folded_at_anchor_in_current;
using pelhor::test::folded_middle_in_current;
using pelhor::test::FrictionLine;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::single_line;
using pelhor::test::typed_distance;
using pelhor::test::value;
using pelhor::test::wire_and_rope;

}  // namespace

TEST(FoldedRisingProgram, CurrentTowardsTheAnchorAboveAFaintOnePaysTheSlackAtTheAnchorOutBehindIt) {
    // The wire and rope on its frictionless bed rising 3.18 degrees, near in. In still water the wire's
    // slack lies piled at the anchor, the arc over the buoy standing over it with no tension at its feet;
    // in a faint current the anchor bears the arc's little drag on the pile and the line is the still-water
    // one (faint_rising_program_test.cpp). A current above that (from about 0.03 m/s here) pulls the arc
    // back: its foot pulls the pile down the bed, and nothing on a frictionless bed holds the pile there, so
    // the wire pays out behind the anchor, all of it, hanging on the anchor by its weight (w sin a, 17 N a
    // metre); the arc comes down on the wire between the touch-downs heading back towards the anchor,
    // pulling it up the bed, and that wire runs on down the bed to a turn with no tension and lies back up
    // the bed (the program used to pile its slack where the arc came down, unheld: 13.27, 13.29 and
    // 13.37 kN at 13.85 m in 0.05, 0.1 and 0.2 m/s, the line so piled giving the same). Further out (from
    // about 31 m) that slack is used up, the wire above lies on the bed taut from where the arc comes down,
    // and the arc pulls the wire at the anchor up the bed by less than its weight down the bed: the wire
    // lies folded, from where the arc comes down, down the bed to a turn with no tension and back up to
    // the anchor, hanging on it. The line moves smoothly with the speed up to the 0.5 and 1 m/s lines
    // (RisingMiddleProgram). The program used to pile the wire below the turn at the turn, where nothing
    // holds it (the line so laid: slid_behind_and_down_again): 13.07 and 12.37 kN at 50 and 100 m in
    // 0.05 m/s.
    struct Case {
        const char* speed;
        double x;
        bool folded_between;  // the wire between the touch-downs folded (else the wire at the anchor)
    };
    const Case cases[] = {{"0.05", 13.85, true}, {"0.05", 50.0, false}, {"0.05", 100.0, false},
                          {"0.1", 13.85, true},  {"0.1", 100.0, false}, {"0.2", 13.85, true},
                          {"0.2", 50.0, false}};
    const CurrentTestLine line = wire_and_rope(0.0);
    for (const char* speed : {"0.05", "0.1", "0.2"}) {
        std::vector<Case> at;
        std::vector<std::string> typed;
        for (const Case& c : cases)
            if (std::string(c.speed) == speed) {
                at.push_back(c);
                typed.push_back(typed_distance(c.x));
            }
        ProgramFolder dir;
        single_line(dir, current_test_system(line), pelhor::test::line_data_answers(typed),
                    pelhor::test::uniform_current(speed, "0"));
        const auto report = dir.lines("REPORT.DAT");
        const pelhor::test::RelaxedCurrent current{-std::stod(speed), 0.0};
        for (std::size_t k = 0; k < at.size(); ++k) {
            SCOPED_TRACE(typed[k] + " m in " + speed + " m/s");
            const auto setting = relaxed_setting(line, at[k].x, 1.0);
            double top = 0.0, horizontal = 0.0, anchor = 0.0, on_bed = 0.0;
            if (at[k].folded_between) {
                const auto ref = folded_middle_in_current(setting, 0.0, current, 0.001, 1.0, 229.0, 16, 0.2);
                ASSERT_EQ(ref.size(), 1u);
                const FrictionLine& r = ref.front();
                // the wire at the anchor laid out behind it, the arc below pulling it down the bed
                EXPECT_LT(r.lift, 0.0);
                EXPECT_GT(r.middle_run, 0.0);
                top = r.top;
                horizontal = r.horizontal;
                anchor = r.anchor;
                on_bed = r.on_bed + r.middle;
            } else {
                // the arc's pull up the bed where it leaves the wire at the anchor: below the wire's weight
                // down the bed (100.2 m at 17 N a metre)
                const auto ref = folded_at_anchor_in_current(setting, current, 1.0e-4, 1.7, true, 20, 0.2, 256);
                ASSERT_EQ(ref.size(), 1u);
                const FrictionLine& r = ref.front();
                EXPECT_GT(r.turned, 0.0);
                top = r.top;
                horizontal = r.horizontal;
                anchor = r.anchor;
                on_bed = r.on_bed + r.middle;
            }
            EXPECT_GT(anchor, 0.1);
            const int n = static_cast<int>(k);
            EXPECT_EQ(value(report, "Horizontal distance to anchor", n), at[k].x);
            EXPECT_NEAR(value(report, "Line tension", n), top, 0.05);
            EXPECT_NEAR(value(report, "Horizontal component of tension", n), horizontal, 0.05);
            EXPECT_NEAR(value(report, "Tension at anchor", n), anchor, 0.05);
            EXPECT_NEAR(value(report, "Length on seabed", n), on_bed, 0.05);
        }
    }
}
