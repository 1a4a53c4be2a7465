// Whole-program runs of COMPUTATION OF LINE DATA on a buoyed deep-water wire in 1 m/s in its plane from
// the fairlead towards the anchor, piling part of its lower wire slack on the level frictionless bed at
// the anchor over a plateau of distances. Checked against the line of no links (piled_line.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/piled_line.h"
#include "buoyed_line_fixture.h"
#include "current_test_line.h"
#include "piled_plateau.h"
#include "program_run.h"
#include "sweep_line_13_22.h"

namespace {

using pelhor::test::buoyed_deep_wire;
using pelhor::test::CurrentTestLine;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;

}  // namespace

TEST(PiledDeepWireProgram, EveryDistanceOnThePlateauGivesTheLineLeavingThePileWithNoTension) {
    // The line leaves its pile with no tension and hangs over the buoy to the fairlead; the reference
    // holds it (318.36 kN, 1190.96 m piled) from 405 to 1596 m. The distances are where the program used
    // to lay a line whose stretch on the bed at the anchor pushed (316.48 to 320.71 kN, 1191 to 1205 m on
    // the bed), or piled it at 318.53 kN where its search for the pile closed on a jump from one shape of
    // the line to another. Tolerance: tolerance() on the tension and its horizontal component; the
    // printed 0.01 m and 0.01 m on the bed.
    const CurrentTestLine& line = buoyed_deep_wire();
    const auto ref = pelhor::test::piled_in_current(relaxed_setting(line, 0.0, 1.0), -1.0);
    ASSERT_TRUE(ref.found);
    const std::vector<std::string> at{"1290.00", "1293.35", "1300.00", "1310.00", "1370.00",
                                      "1400.00", "1450.00", "1500.00", "1560.00"};
    ProgramFolder dir;
    pelhor::test::single_line(dir, pelhor::test::current_test_system(line), pelhor::test::line_data_answers(at),
                              pelhor::test::uniform_current("1.0", "0"));
    const auto report = dir.lines("REPORT.DAT");
    pelhor::test::expect_plateau_lines(report, at, ref);
}
