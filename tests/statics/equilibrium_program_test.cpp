// Whole-program runs of EQUILIBRIUM POSITION (`pelhor -L` in a scratch folder): the four-line spread
// with a tabulated characteristic and a 100 kN thruster, moved to its equilibrium and solved again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/test_support.h"
#include "program_run.h"
#include "spread_file.h"

namespace {

using pelhor::test::count_of;
using pelhor::test::has_line;
using pelhor::test::index_of;
using pelhor::test::ProgramFolder;

TEST(EquilibriumProgram, FourLineSpreadWithAThrusterMovedToItsEquilibrium) {
    ProgramFolder dir;
    pelhor::test::write_spread_with_thruster(dir);
    const auto run = dir.run_line_mode({"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Equilibrium run", "/",
                                        "READ SYSTEM", "MOORING SYSTEM", "spread.pel", "THRUSTER DATA", "thr.pel", "0",
                                        "7", "NO", "5", "YES", "YES", "NO", "5", "YES", "YES",
                                        "NO", "99"});
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    // hand equilibrium: X1 (20 + 2 * 200.12 / 1000.012) kN/m = 100 kN, X1 = 4.902 m
    const int first = index_of(report, "               * EQUILIBRIUM POSITION *");
    ASSERT_GE(first, 0);
    EXPECT_EQ(report[static_cast<std::size_t>(first) + 5], "                     4.90      0.00      0.00");
    EXPECT_EQ(report[static_cast<std::size_t>(first) + 7], "     Change:         4.90      0.00      0.00");
    EXPECT_EQ(count_of(report, "         Vessel is moved to equilibrium position"), 2);
    // the second solution starts in equilibrium
    const int second = index_of(report, "               * EQUILIBRIUM POSITION *", first + 1);
    ASSERT_GT(second, first);
    EXPECT_EQ(report[static_cast<std::size_t>(second) + 5], "                     4.90      0.00      0.00");
    EXPECT_EQ(report[static_cast<std::size_t>(second) + 7], "     Change:         0.00      0.00      0.00");
}

TEST(EquilibriumProgram, MainJobOfTheBundledExample) {
    // The bundled example as it stood when its main job first ended with the equilibrium: the
    // spread-moored barge (four 800 m chain lines, 1 kN/m in water, 100 m deep, 800 kN pretension)
    // under a fixed 500 kN northwards. The closed-form elastic catenary with bottom friction 1.0 puts
    // the equilibrium at X1 = 3.175 m; the lines are symmetric, so X2 and the heading stay 0.
    ProgramFolder dir;
    dir.copy_from_source("tests/statics/data/main_job.inp", "PELHOR.INP");
    dir.copy_from_source("tests/statics/data/spread4.pel");
    const auto run = dir.run({"-L"});
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    const int at = index_of(report, "               * EQUILIBRIUM POSITION *");
    ASSERT_GE(at, 0);
    const std::string& row = report[static_cast<std::size_t>(at) + 5];
    ASSERT_GE(row.size(), 45u);
    const double x1 = std::stod(row.substr(15, 10)), x2 = std::stod(row.substr(25, 10)), yaw = std::stod(row.substr(35, 10));
    EXPECT_NEAR(x1, 3.175, 0.006);  // printed with two decimals
    EXPECT_EQ(x2, 0.0);
    EXPECT_EQ(yaw, 0.0);
    EXPECT_EQ(report.back(), "         Vessel is moved to equilibrium position");
}

}  // namespace
