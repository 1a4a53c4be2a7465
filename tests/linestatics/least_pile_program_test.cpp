// Whole-program runs of COMPUTATION OF LINE DATA by distance on a buoyed rope and wire in a current in
// its plane from the fairlead towards the anchor, piling part of its lower rope slack on the level
// frictionless bed at the anchor over a plateau of distances. The least tension that lays the line
// lowered from its fairlead at all is the pile's: there the rope comes down to the bed with its tension
// run out. Checked against the line of no links (piled_line.h).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/piled_line.h"
#include "buoyed_line_fixture.h"
#include "characteristic_rows.h"
#include "current_test_line.h"
#include "piled_plateau.h"
#include "program_run.h"

namespace {

using pelhor::test::CurrentTestLine;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::value;

// From the anchor 122.3 and 103.1 m of rope, a buoy of 5.5 kN and 59.2 m of wire, from 82.82 m deep to
// a fairlead 12.01 m deep on a level frictionless bed.
const CurrentTestLine& ropes_and_wire() {
    static const CurrentTestLine line{{{122.3, 0.15, "4.0E6", 0.05, 0.20, 1.2, 0.10, 0.0},
                                       {103.1, 0.15, "4.0E6", 0.05, 0.20, 1.2, 0.10, 0.0},
                                       {59.2, 0.08, "1.0E8", 0.30, 0.80, 1.2, 0.10, -5.5}},
                                      0.0,
                                      12.01,
                                      82.82,
                                      "20000.0"};
    return line;
}

// The line's report asked by distance at `at` in a uniform current of `speed` m/s in its plane from the
// fairlead towards the anchor.
std::vector<std::string> report_at(const std::vector<std::string>& at, const char* speed) {
    ProgramFolder dir;
    pelhor::test::single_line(dir, pelhor::test::current_test_system(ropes_and_wire()),
                              pelhor::test::line_data_answers(at, {}, true), pelhor::test::uniform_current(speed, "0"));
    return dir.lines("REPORT.DAT");
}

}  // namespace

TEST(LeastPileProgram, EveryDistanceOnThePlateauGivesTheLineLeavingThePileWithNoTension) {
    // In 1 m/s the line hangs swept back from the fairlead over the buoy and its lower rope comes down
    // to the bed with no tension, the rest of the rope piled at the anchor: the reference holds it from
    // some 84 m (nearer in the pile lies behind the anchor) out to 245.81 m with 13.93 kN, and the
    // table's first row (11.86 m) carries it. By distance the
    // program refused every distance on the plateau: the search closed on the least tension laying the
    // line, whose stretch at the anchor's side carried a few hundredths of a newton of round-off, and
    // took it for a line pulling there. Tolerance: tolerance() on the tension and its horizontal
    // component; the printed 0.01 m and 0.01 m on the bed.
    const CurrentTestLine& line = ropes_and_wire();
    const auto ref = pelhor::test::piled_in_current(relaxed_setting(line, 0.0, 1.0), -1.0);
    ASSERT_TRUE(ref.found);
    EXPECT_EQ(ref.bed_tension, 0.0);
    const std::vector<std::string> at{"100.00", "144.00", "240.00"};
    const auto report = report_at(at, "1.0");
    const auto rows = pelhor::test::characteristic_rows(report);
    ASSERT_FALSE(rows.empty());
    // the table's first row is the plateau's (tension printed to 0.1 kN)
    EXPECT_LT(rows[0][0], 100.0);
    EXPECT_NEAR(rows[0][1], ref.top, 0.05 + 1.0e-9);
    pelhor::test::expect_plateau_lines(report, at, ref);
}
TEST(LeastPileProgram, AFasterCurrentsTableStartsWhereItsPlateauEndsAndByDistanceAgrees) {
    // In 1.2 m/s the reference's plateau (14.09 kN) reaches out to 252.20 m, and the table starts there:
    // by distance its first row gives the line leaving its pile straight at the anchor. Tolerance:
    // tolerance() on the tension; on the bed the printed 0.01 m and the 0.015 m beyond the plateau's
    // end, over which the rope lifts off the bed by under 3 m a metre (21.6 m over the 7.8 m to 260 m).
    const CurrentTestLine& line = ropes_and_wire();
    const auto ref = pelhor::test::piled_in_current(relaxed_setting(line, 0.0, 1.0), -1.2);
    ASSERT_TRUE(ref.found);
    const auto report = report_at({"252.21"}, "1.2");
    const auto rows = pelhor::test::characteristic_rows(report);
    ASSERT_FALSE(rows.empty());
    EXPECT_NEAR(rows[0][0], ref.farthest, 0.005 + 0.01);
    EXPECT_NEAR(rows[0][1], ref.top, 0.05 + 1.0e-9);
    EXPECT_NEAR(value(report, "Line tension", 0), ref.top, pelhor::test::tolerance(ref.top));
    EXPECT_NEAR(value(report, "Tension at anchor", 0), 0.0, 0.005);
    EXPECT_LE(value(report, "Length on seabed", 0), ref.on_bed + 0.005);
    EXPECT_NEAR(value(report, "Length on seabed", 0), ref.on_bed, 0.005 + 3.0 * (252.21 - ref.farthest));
}
TEST(LeastPileProgram, AFasterCurrentsPlateauNearerInThanItsTableIsTheLeastLine) {
    // In 1.2 m/s the least tension laying the line lowered from its fairlead leaves 0.8 N on the rope
    // where it comes down to the bed, tangent to it: the line leaving its pile with none leaves the bed
    // along the load on it, 0.7 N lower at the fairlead, and no line is laid below. The program refused
    // every distance on the plateau nearer in than the table's first row. Tolerance as above.
    const CurrentTestLine& line = ropes_and_wire();
    const auto ref = pelhor::test::piled_in_current(relaxed_setting(line, 0.0, 1.0), -1.2);
    ASSERT_TRUE(ref.found);
    EXPECT_EQ(ref.bed_tension, 0.0);
    const std::vector<std::string> at{"110.00", "180.00", "250.00"};
    pelhor::test::expect_plateau_lines(report_at(at, "1.2"), at, ref);
}
