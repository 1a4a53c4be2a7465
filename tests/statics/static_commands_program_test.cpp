// Whole-program run of the static force commands and MOVE VESSEL (`pelhor -L` in a scratch folder) on
// the four-line spread with its 100 kN thruster: the static external forces at the start, a move
// 10 m north, and the mooring force there, each written to the report.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "program_run.h"
#include "spread_file.h"

namespace {

using pelhor::test::has_line;
using pelhor::test::index_of;
using pelhor::test::ProgramFolder;

const std::string nine(9, ' ');

std::string line_row(int line, const char* direction, const char* tension) {
    return "             " + std::to_string(line) + "        " + direction + "    " + tension +
           "            (     0.0 )";
}

TEST(StaticCommandsProgram, ExternalForcesMoveAndMooringForceOfTheSpread) {
    ProgramFolder dir;
    pelhor::test::write_spread_with_thruster(dir);
    const auto run = dir.run_line_mode({"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Static commands", "/",
                                        "READ SYSTEM", "MOORING SYSTEM", "spread.pel", "THRUSTER DATA", "thr.pel", "0",
                                        "MOORING SYSTEM COMPUTATION", "NO",
                                        "STATIC EXTERNAL FORCES", "YES",
                                        // 10 m north, no winch run, accepted, to the report
                                        "MOVE VESSEL", "r10", "0", "0", "NO", "YES", "YES",
                                        "STATIC FORCE FROM MOORING SYSTEM", "YES", "99"});
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");

    // the thruster balances nothing at the start: no environment, 100 kN of thrust ahead
    const int forces = index_of(report, nine + "*       STATIC EXTERNAL FORCES        *");
    ASSERT_GE(forces, 0);
    EXPECT_GT(index_of(report, nine + "  Total                  0.0 kN         0.0 kN         0.0 kNm ", forces), forces);
    EXPECT_GT(index_of(report, nine + "  Thrusters            100.0 kN         0.0 kN         0.0 kNm ", forces), forces);
    EXPECT_GT(index_of(report, nine + "ATA + man. thrust:     100.0 kN  Dir. rel. vessel :    0.0 deg", forces), forces);

    // Hand calculation at X1 = 10 m: line 1 at 990 m 200 kN, line 2 at 1010 m 400 kN, lines 3 and 4
    // at sqrt(1000^2 + 10^2) m 300.5 kN pointing atan2(+-1000, -10) = 90.6 and 269.4 deg
    const int moved = index_of(report, nine + "* MOVE VESSEL *", forces);
    ASSERT_GT(moved, forces);
    EXPECT_EQ(report[static_cast<std::size_t>(moved) + 3], nine + "New Position  X1 (Northwards) .... :    10.0 m");
    const int table = index_of(report, nine + "Line no.   Direction (deg)    Tension (kN)    Initial position (m)", moved);
    ASSERT_GT(table, moved);
    const std::vector<std::string> rows{line_row(1, "     0.0", "        200.0"), line_row(2, "   180.0", "        400.0"),
                                        line_row(3, "    90.6", "        300.5"), line_row(4, "   269.4", "        300.5")};
    for (std::size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(report[static_cast<std::size_t>(table) + 2 + k], rows[k]);
    EXPECT_EQ(report[static_cast<std::size_t>(table) + 7], nine + "Vessel is moved to New Position !");

    // the mooring force there: -200 kN of lines 1 and 2, and 2 * 200.5 kN * 10 / 1000.05 of lines 3
    // and 4, all aft: -204.010 kN; the sway force and yaw moment of lines 3 and 4 cancel
    const int mooring = index_of(report, "             * STATIC MOORING FORCE *", moved);
    ASSERT_GT(mooring, moved);
    const std::string& row = report[static_cast<std::size_t>(mooring) + 7];
    ASSERT_EQ(row.size(), 80u);
    EXPECT_EQ(row.substr(0, 15), " ! -0.2040E+03!");
    for (int c = 1; c < 6; ++c) {
        // within single-precision rounding of the cancelling lines (printed to 1e-5 kN here)
        EXPECT_NEAR(std::stod(row.substr(static_cast<std::size_t>(2 + 13 * c), 12)), 0.0, 0.01) << "column " << c + 1;
    }
    EXPECT_TRUE(has_line(report, " Horizontal force component:   0.2040E+03 kN   Direction rel. north: 180.0 deg"));

    // the screen shows the move's dialogue and table in the listing
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_TRUE(has_line(listing, "     Use prefix 'r' to move relative to current position"));
    EXPECT_TRUE(has_line(listing, rows[2]));
}

}  // namespace
