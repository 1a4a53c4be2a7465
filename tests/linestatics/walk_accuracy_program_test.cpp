// Whole-program runs of COMPUTATION OF LINE DATA and the characteristic table on a buoyed line whose wire
// hangs in a current through a point of almost no tension, where it turns by half a turn within a few
// centimetres: each distance about the line's least tension is found, checked against the line of no
// links drawn along the bed with friction (friction_line.h, friction_in_current).
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "characteristic_rows.h"
#include "current_test_line.h"
#include "program_run.h"

namespace {

using pelhor::test::characteristic_rows;
using pelhor::test::CurrentTestLine;
using pelhor::test::current_test_system;
using pelhor::test::FrictionLine;
using pelhor::test::friction_in_current;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::RelaxedCurrent;
using pelhor::test::single_line;
using pelhor::test::typed_distance;
using pelhor::test::value;

}  // namespace

TEST(WalkAccuracyProgram, LineTurningAtAlmostNoTensionInACurrentIsFoundAtEveryDistanceAboutItsLeast) {
    // 1281.5 m of chain and 1002.5 m of wire with a buoy of 1211.7 kN between them, from an anchor
    // 740.03 m deep to a fairlead 18.06 m deep, on a bed falling 4.15 degrees with friction 0.93, in
    // 1 m/s at 45 degrees to the line's plane. The current sweeps the wire back: some 565 m below the
    // fairlead its tension falls to a few newtons and it turns back up to the buoy; the chain comes down
    // from the buoy onto the bed heading back towards the anchor, runs on 43.6 m past its touch-down and
    // turns back, slack, to the anchor (no tension there). The line walked from the fairlead stepped
    // through that turn with the load taken on the line's direction at the step's middle, which swings
    // across the turn: the chain's lowest point moved by 0.3 mm to and fro as the fairlead angle changed
    // by a millionth of a radian, crossing the bed three times, and the touch-down found jumped with it;
    // 419.56 m was refused ("NO LINE CONFIGURATION"), though the lines at 419.55 and 419.57 m were
    // given. The table's first row is the least line: the reference's lines 20 m either side carry
    // more.
    const char* e8 = "1.0E8";
    CurrentTestLine line{{{1281.5, 0.10, e8, 1.60, 0.87, 2.4, 1.15, 0.0},
                          {1002.5, 0.08, e8, 0.30, 0.80, 1.2, 0.10, -1211.7}},
                         -4.15, 18.06, 740.03, "20000.0", 0.93};
    line.rows = "3";
    const double a = 45.0 * pelhor::test::PI / 180;
    // in the line's plane (negative: towards the anchor) and across it
    const RelaxedCurrent current{-std::cos(a), std::sin(a)};
    // the reference's line at x (steps of 0.2 m; the turned shape: leaving the stretch at the anchor
    // heading back towards it)
    const auto reference = [&](double x) {
        auto ref = friction_in_current(relaxed_setting(line, x, 1.0), line.fric, current, -72.0, -67.0, false, 4, 0.2);
        std::erase_if(ref, [&](const FrictionLine& r) { return std::fabs(r.distance - x) > 1.0e-3; });
        return ref;
    };
    const std::vector<double> xs{400.0, 419.56, 440.0};
    std::vector<std::string> typed;
    for (double x : xs) typed.push_back(typed_distance(x));
    ProgramFolder dir;
    single_line(dir, current_test_system(line), pelhor::test::line_data_answers(typed, {}, true),
                pelhor::test::uniform_current("1.0", "45"));
    const auto report = dir.lines("REPORT.DAT");
    std::vector<FrictionLine> refs;
    for (std::size_t k = 0; k < xs.size(); ++k) {
        SCOPED_TRACE(typed[k] + " m");
        const auto ref = reference(xs[k]);
        ASSERT_EQ(ref.size(), 1u);
        const FrictionLine& r = ref.front();
        refs.push_back(r);
        EXPECT_GT(r.turned, 0.0);
        const int n = static_cast<int>(k);
        EXPECT_EQ(value(report, "Horizontal distance to anchor", n), xs[k]);
        EXPECT_NEAR(value(report, "Line tension", n), r.top, 0.05);
        EXPECT_NEAR(value(report, "Horizontal component of tension", n), r.horizontal, 0.05);
        EXPECT_NEAR(value(report, "Tension at anchor", n), r.anchor, 0.05);
        EXPECT_NEAR(value(report, "Length on seabed", n), r.on_bed, 0.05);
    }
    // The table's first row is the least line, 2 cm nearer in than 419.56 m: against the reference
    // there to the row's printed 0.1 kN (its tension counts the drag across the plane, which the
    // reference leaves out: the components in the plane). (The reference too steps through the turn,
    // in steps of 0.2 m, and its distance jumps by 0.3 m about 419.5 m; its tension moves by less than
    // 0.005 kN across the jump.) The reference's lines 20 m either side carry more.
    const auto rows = characteristic_rows(report);
    ASSERT_EQ(rows.size(), 3u);
    SCOPED_TRACE("the table's first row");
    EXPECT_NEAR(rows[0][0], 419.56, 0.05);
    EXPECT_NEAR(rows[0][2], refs[1].horizontal, 0.1);
    EXPECT_NEAR(rows[0][4], refs[1].vertical, 0.1);
    EXPECT_NEAR(rows[0][6], refs[1].anchor, 0.1);
    EXPECT_GT(refs[0].top, refs[1].top);
    EXPECT_GT(refs[2].top, refs[1].top);
}
