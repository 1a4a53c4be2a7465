// Whole-program runs of COMPUTATION OF LINE DATA by tension on a buoyed line lying on a frictionless bed
// rising towards the fairlead twice in a current, beyond the distances where its stretch between the
// touch-downs lies folded: checked against the line of no links laid so (friction_line.h,
// friction_in_current).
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
using pelhor::test::friction_in_current;
using pelhor::test::FrictionLine;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::single_line;
using pelhor::test::value;
using pelhor::test::wire_and_rope;

}  // namespace

TEST(PiledByTensionProgram, TensionsAboveTheTablesFirstRowAreAnsweredBeyondTheFoldedLines) {
    // The wire and rope on its frictionless bed rising 3.18 degrees, in 1 m/s in its plane from the
    // fairlead towards the anchor: out to some 43 m the arc over the buoy, swept back, comes down on the
    // wire between the touch-downs heading back towards the anchor and that wire lies folded, the line
    // carrying less the further out (17.23 kN at 0.01 m, 17.09 kN at 40 m); its table starts at its least,
    // 43.08 m with 17.1 kN, and further out the wire between the touch-downs carries tension all along.
    // By tension the program once refused every tension from the table's first row to some 18.9 kN (the
    // search stopped instead of searching the distances) and then answered 16.90, 17.00 and 17.05 kN
    // with the slack between the touch-downs piled, where nothing holds it; those tensions lie below the
    // folded lines' least. Tensions above it are answered on the table's side of its first row.
    const std::vector<std::string> tensions{"17.30", "17.50", "18.00"};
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
        // the arc over the buoy coming down behind the anchor, and on the wire between the touch-downs
        // pulling it up the bed
        const auto ref = friction_in_current(relaxed_setting(line, x, 1.0), 0.0, -1.0, -6.0, -0.5, true, 20, 0.2);
        ASSERT_EQ(ref.size(), 1u);
        const FrictionLine& r = ref.front();
        EXPECT_GT(r.middle_tension, 0.0);
        // (the distance printed to 0.01 m: the tension changes by under 0.1 kN a metre here)
        EXPECT_NEAR(r.top, t, 0.05);
        EXPECT_NEAR(value(report, "Tension at anchor", n), r.anchor, 0.05);
        EXPECT_NEAR(value(report, "Length on seabed", n), r.on_bed + r.middle, 0.05);
    }
}
