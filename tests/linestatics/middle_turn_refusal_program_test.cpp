// Whole-program runs of COMPUTATION OF LINE DATA by distance on a buoyed line lying on the bed twice in a
// current, nearer in than where the line lowered from its fairlead first comes down to the bed lays it:
// there the line lies from the other touch-down, its stretch at the anchor run on and turned back as
// everywhere on this line. Checked against the line of no links with its stretches run on past their
// touch-downs and turned back (friction_line.h, turned_middle_in_current).
#include <gtest/gtest.h>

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

TEST(MiddleTurnRefusalProgram, LineNearerInThanTheLoweringsFirstTouchDownIsAnswered) {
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
