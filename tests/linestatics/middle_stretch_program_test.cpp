// Whole-program runs of COMPUTATION OF LINE DATA on a buoyed line lying on the bed twice in a current,
// whose line above comes down to its stretch between the touch-downs heading away from the anchor:
// checked against the line of no links with that stretch run on past its touch-down and turned back
// (friction_line.h, turned_middle_in_current).
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "current_test_line.h"
#include "program_run.h"

namespace {

using pelhor::test::CurrentTestLine;
using pelhor::test::current_test_system;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::single_line;
using pelhor::test::TurnedMiddle;
using pelhor::test::turned_middle_in_current;
using pelhor::test::value;

// From the anchor 100.2 m of wire, a buoy of 17.6 kN, 130.3 m of wire and 57.2 and 59.7 m of rope, from
// 153.33 m deep to a fairlead 16.16 m deep, on a bed rising 3.18 degrees with friction `fric`.
CurrentTestLine wire_and_rope(double fric) {
    const char* e8 = "1.0E8";
    const char* e6 = "4.0E6";
    return {{{100.2, 0.08, e8, 0.30, 0.80, 1.2, 0.10, 0.0},
             {130.3, 0.08, e8, 0.30, 0.80, 1.2, 0.10, -17.6},
             {57.2, 0.15, e6, 0.05, 0.20, 1.2, 0.10, 0.0},
             {59.7, 0.15, e6, 0.05, 0.20, 1.2, 0.10, 0.0}},
            3.18, 16.16, 153.33, "20000.0", fric};
}

std::string answer(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", x);
    return text;
}

TEST(MiddleStretchProgram, LineComingDownOntoItsStretchBetweenTouchDownsHeadingAwayFromTheAnchorRunsOnAndTurns) {
    // The line above, in 1 m/s in its plane from the fairlead towards the anchor, comes down to the
    // wire between its touch-downs heading away from the anchor: that stretch runs on along the bed
    // while its tension lasts (falling by w (mu cos a - sin a) a metre), turns with none and lies back,
    // slack, to where the arc over the buoy leaves it; that arc, drawn back by the drag on it, comes
    // down onto the stretch at the anchor heading away from the anchor too (3.14 kN), which runs on and
    // turns as well. Against the line of no links laid so (friction_line.h, steps of 0.2 m):
    // 14.91, 14.70 and 14.56 kN at 80, 100 and 120 m, none at the anchor, 141.28, 141.43 and 141.27 m on
    // the bed. The program used to lay the stretch between the touch-downs as if it could push, and
    // the stretch at the anchor under an arc leaving a slack stretch too: it found no line at these
    // distances, and at 165.22 m gave 13.87 kN with the wire between the touch-downs pushing 0.71 kN
    // and the stretch at the anchor pushing with the 3.14 kN of the arc.
    const CurrentTestLine line = wire_and_rope(0.5);
    const std::vector<double> xs{80.0, 100.0, 120.0};
    std::vector<std::string> typed;
    for (double x : xs) typed.push_back(answer(x));
    ProgramFolder dir;
    single_line(dir, current_test_system(line), pelhor::test::line_data_answers(typed),
                pelhor::test::uniform_current("1.0", "0"));
    const auto report = dir.lines("REPORT.DAT");
    for (std::size_t k = 0; k < xs.size(); ++k) {
        SCOPED_TRACE(typed[k] + " m");
        const int n = static_cast<int>(k);
        const auto ref = turned_middle_in_current(relaxed_setting(line, xs[k], 1.0), line.fric, -1.0, 0.05, 2.5, 229.0,
                                                  10, 0.2);
        ASSERT_EQ(ref.size(), 1u);
        const TurnedMiddle& r = ref.front();
        EXPECT_LT(r.line.lift, 0.0);
        EXPECT_LT(r.below, 0.0);
        EXPECT_EQ(value(report, "Horizontal distance to anchor", n), xs[k]);
        EXPECT_NEAR(value(report, "Line tension", n), r.line.top, 0.02);
        EXPECT_NEAR(value(report, "Horizontal component of tension", n), r.line.horizontal, 0.02);
        EXPECT_NEAR(value(report, "Tension at anchor", n), r.line.anchor, 0.005);
        EXPECT_NEAR(value(report, "Length on seabed", n), r.line.on_bed + r.anchor_stretch, 0.05);
    }
}

}  // namespace
