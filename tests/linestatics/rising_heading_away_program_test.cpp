// Whole-program runs of COMPUTATION OF LINE DATA on a buoyed line on a frictionless bed rising towards
// the fairlead, in a current from the anchor towards the fairlead that sweeps the line above its stretch
// between two touch-downs so that it would come down to that stretch heading away from the anchor:
// checked against the line of no links with the stretch slid down the bed and piled where the arc
// below comes down to it (friction_line.h, piled_middle).
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "current_test_line.h"
#include "program_run.h"
#include "sweep_line_11.h"
#include "wire_and_rope_line.h"

namespace {

using pelhor::test::count_of;
using pelhor::test::CurrentTestLine;
using pelhor::test::current_test_system;
using pelhor::test::PiledMiddle;
using pelhor::test::piled_middle;
using pelhor::test::piled_middle_in_current;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::rope_wire_rope;
using pelhor::test::single_line;
using pelhor::test::typed_distance;
using pelhor::test::value;
using pelhor::test::wire_and_rope;

}  // namespace

TEST(RisingHeadingAwayProgram, NoLineWhereTheLineAboveWouldComeDownOnTheSlackHeadingAwayUnderTension) {
    // Buoyed lines on a frictionless bed rising towards the fairlead, in 0.2 and 1 m/s in their plane
    // from the anchor towards the fairlead. The slack between the touch-downs slides down the bed and piles where
    // the arc over the buoy comes down to it, both arcs meeting the pile with no tension; the nearer in,
    // the shorter the stretch above the pile, and with none the line above comes down on the pile with
    // no tension: the nearest such line. Nearer in the line above would come down heading away from the
    // anchor under tension; on a frictionless bed rising that way nothing holds the stretch it pulls (a
    // stretch's tension grows up the bed, so its free end can only be its low end), and no arc lifting
    // off that stretch further up the bed comes back to the bed below: no line. The program used to lay
    // the slack piled at the touch-down with the line above pulling it down the bed (the wire and rope:
    // by 0.34, 0.20 and 0.06 kN at 0.01, 3 and 6.59 m) and answered the wire and rope with 12.12, 11.96
    // and 11.80 kN at 0.01, 3 and 6.59 m, and the rope, wire and rope (sweep line 11) with 169.88 and
    // 163.21 kN at 50 and 150 m, and with 172.33 kN at 300 m in 1 m/s.
    struct Case {
        const char* name;
        CurrentTestLine line;
        const char* speed;    // m/s
        double nearest;       // the line of no links' nearest distance (m)
        double lift_off_hi;   // the reference's bound on where the arc below comes down to the pile
        double above_hi;      // and on the stretch above the pile
        double step;          // its steps (m)
        std::vector<std::string> refused;
        std::vector<double> answered;
    };
    const Case cases[] = {
        {"wire and rope", wire_and_rope(0.0), "0.2", 8.36, 229.0, 10.0, 0.1, {"0.01", "3.00", "6.59"},
         {8.40, 9.18, 11.47}},
        {"rope, wire and rope", rope_wire_rope(), "0.2", 154.1, 1500.0, 20.0, 0.25, {"50.00", "150.00"},
         {155.0, 160.0}},
        {"rope, wire and rope in 1 m/s", rope_wire_rope(), "1.0", 397.6, 1500.0, 20.0, 0.25, {"300.00"}, {400.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double u = std::stod(c.speed);
        const PiledMiddle nearest = piled_middle(relaxed_setting(c.line, 0.0, 1.0), u, 0.0, c.lift_off_hi, c.step);
        ASSERT_TRUE(nearest.found);
        EXPECT_NEAR(nearest.line.distance, c.nearest, 0.05);
        EXPECT_GT(nearest.pile, 0.0);
        std::vector<std::string> typed;
        for (double x : c.answered) typed.push_back(typed_distance(x));
        ProgramFolder dir;
        single_line(dir, current_test_system(c.line), pelhor::test::refused_then_answers(c.refused, typed),
                    pelhor::test::uniform_current(c.speed, "180"));
        const auto log = dir.lines("PELHOR.LIS");
        for (const std::string& x : c.refused) {
            SCOPED_TRACE(x + " m");
            EXPECT_LT(std::stod(x), nearest.line.distance);
            EXPECT_EQ(count_of(log, pelhor::test::refusal_said(x)), 1);
        }
        const auto report = dir.lines("REPORT.DAT");
        for (std::size_t k = 0; k < c.answered.size(); ++k) {
            SCOPED_TRACE(typed[k] + " m");
            const auto ref = piled_middle_in_current(relaxed_setting(c.line, c.answered[k], 1.0), u, c.above_hi,
                                                     c.lift_off_hi, 10, c.step);
            ASSERT_EQ(ref.size(), 1u);
            const PiledMiddle& r = ref.front();
            EXPECT_GT(r.pile, 0.0);
            const int n = static_cast<int>(k);
            EXPECT_EQ(value(report, "Horizontal distance to anchor", n), c.answered[k]);
            EXPECT_NEAR(value(report, "Line tension", n), r.line.top, 0.02);
            EXPECT_NEAR(value(report, "Tension at anchor", n), r.line.anchor, 0.02);
            EXPECT_NEAR(value(report, "Length on seabed", n), r.line.on_bed + r.line.middle, 0.05);
        }
    }
}
