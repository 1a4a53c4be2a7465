// Whole-program runs of COMPUTATION OF LINE DATA on a buoyed line lying on the bed twice in a current,
// whose line above comes down to its stretch between the touch-downs heading away from the anchor:
// checked against the line of no links with that stretch run on past its touch-down and turned back
// (friction_line.h, turned_middle_in_current); nearer in than where the line lowered from its fairlead
// first comes down to the bed lays it, from its other touch-down.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "buoyed_line_fixture.h"
#include "current_test_line.h"
#include "program_run.h"
#include "wire_and_rope_line.h"

namespace {

using pelhor::test::CurrentTestLine;
using pelhor::test::current_test_system;
using pelhor::test::expect_turned_middle;
using pelhor::test::ProgramFolder;
using pelhor::test::single_line;
using pelhor::test::typed_distance;
using pelhor::test::wire_and_rope;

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
    for (double x : xs) typed.push_back(typed_distance(x));
    ProgramFolder dir;
    single_line(dir, current_test_system(line), pelhor::test::line_data_answers(typed),
                pelhor::test::uniform_current("1.0", "0"));
    const auto report = dir.lines("REPORT.DAT");
    for (std::size_t k = 0; k < xs.size(); ++k) {
        SCOPED_TRACE(typed[k] + " m");
        expect_turned_middle(report, static_cast<int>(k), line, xs[k]);
    }
}

TEST(MiddleStretchProgram, LineNearerInThanTheLoweringsFirstTouchDownIsAnsweredFromItsOtherTouchDown) {
    // In 1 m/s from the fairlead towards the anchor the line above comes down to the wire between its
    // touch-downs heading away from the anchor, and the arc over the buoy comes down to the stretch at
    // the anchor so too (3.14 kN): both run on and turn back. At 65 m and nearer in, the line lowered
    // from its fairlead first comes down to the bed at a tension whose line already lies 4.5 m past
    // the anchor (at 65 m), and the line lies from its other touch-down, the fairlead angle lowered
    // further. The program refused these distances, counting the turned stretch at the anchor as one
    // pushing; the line of no links (steps of 0.2 m) finds 15.78, 15.56, 15.36, 15.19 and 15.11 kN at 30,
    // 40, 50, 60 and 65 m, none at the anchor, 139.76 to 141.00 m on the bed.
    const CurrentTestLine line = wire_and_rope(0.5);
    for (double x : {30.0, 40.0, 50.0, 60.0, 65.0}) {
        SCOPED_TRACE(typed_distance(x) + " m");
        ProgramFolder dir;
        single_line(dir, current_test_system(line), pelhor::test::line_data_answers({typed_distance(x)}),
                    pelhor::test::uniform_current("1.0", "0"));
        expect_turned_middle(dir.lines("REPORT.DAT"), 0, line, x, 3.5);
    }
}

}  // namespace
