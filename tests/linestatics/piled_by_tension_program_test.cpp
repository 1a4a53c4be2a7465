// Whole-program runs of COMPUTATION OF LINE DATA by tension on a buoyed line lying on a frictionless bed
// rising towards the fairlead twice in a current, its stretch between the touch-downs slid down to the
// arc below and piled there: checked against the line of no links laid so (friction_line.h,
// piled_middle_in_current).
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
#include "wire_and_rope_line.h"

namespace {

using pelhor::test::characteristic_rows;
using pelhor::test::CurrentTestLine;
using pelhor::test::current_test_system;
using pelhor::test::PiledMiddle;
using pelhor::test::piled_middle_in_current;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::single_line;
using pelhor::test::value;
using pelhor::test::wire_and_rope;

}  // namespace

TEST(PiledByTensionProgram, TensionsAboveTheTablesFirstRowAreAnsweredWhereTheSlackBetweenTouchDownsPiles) {
    // The wire and rope on its frictionless bed rising 3.18 degrees, in 1 m/s in its plane from the
    // fairlead towards the anchor: its table starts at 0.01 m with 16.8 kN, and out to some 41 m the arc
    // over the buoy, swept back, comes down on the wire between the touch-downs, whose slack piles at its
    // low end (further out that wire carries tension all along). By tension the program refused every
    // tension from the table's first row to some 18.9 kN (16.9, 17.0, 17.05, 17.1, 17.5 and 18 kN among
    // them): the line lowered from the fairlead with the tension asked closes on its anchor there, but
    // its stretch at the anchor would push and no pile there holds it, and the search stopped instead
    // of searching the distances, where lines carry those tensions: here the lines piled between the
    // touch-downs (the line of no links laid so).
    const std::vector<std::string> tensions{"16.90", "17.00", "17.05"};
    const CurrentTestLine line = wire_and_rope(0.0);
    ProgramFolder dir;
    single_line(dir, current_test_system(line), pelhor::test::line_data_answers({}, tensions, true),
                pelhor::test::uniform_current("1.0", "0"));
    const auto report = dir.lines("REPORT.DAT");
    const auto rows = characteristic_rows(report);
    ASSERT_FALSE(rows.empty());
    for (std::size_t k = 0; k < tensions.size(); ++k) {
        SCOPED_TRACE(tensions[k] + " kN");
        const int n = static_cast<int>(k);
        const double t = std::stod(tensions[k]);
        EXPECT_EQ(value(report, "Line tension", n), t);
        const double x = value(report, "Horizontal distance to anchor", n);
        ASSERT_TRUE(std::isfinite(x));
        // on the table's side of its first row
        EXPECT_GT(x, rows[0][0]);
        const auto ref = piled_middle_in_current(relaxed_setting(line, x, 1.0), pelhor::test::RelaxedCurrent{-1.0, 0.0},
                                                 64.0, 200.0, 16, 0.2);
        ASSERT_EQ(ref.size(), 1u);
        const PiledMiddle& r = ref.front();
        EXPECT_GT(r.pile, 0.0);
        // (the distance printed to 0.01 m: the tension changes by under 0.01 kN a metre here)
        EXPECT_NEAR(r.line.top, t, 0.05);
        EXPECT_NEAR(value(report, "Tension at anchor", n), r.line.anchor, 0.05);
        EXPECT_NEAR(value(report, "Length on seabed", n), r.line.on_bed + r.line.middle, 0.05);
    }
}
