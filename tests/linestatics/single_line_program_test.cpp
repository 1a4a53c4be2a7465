// Whole-program runs of the SINGLE LINE computations (`pelhor -L` in a scratch folder) on two chain
// lines: COMPUTATION OF LINE DATA and CHARACTERISTICS, both copied to the report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/test_support.h"
#include "chain_lines.h"
#include "closed_form.h"
#include "program_run.h"

namespace {

using pelhor::test::has_line;
using pelhor::test::index_of;
using pelhor::test::ProgramFolder;

using pelhor::test::two_chains;

TEST(SingleLineProgram, LineDataAndCharacteristicOfAChain) {
    ProgramFolder dir;
    dir.write("chain2.pel", two_chains);
    const auto run = dir.run_line_mode({"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Line data run", "/", "READ SYSTEM",
                                        "MOORING SYSTEM", "chain2.pel", "0",
                                        "6", "/", "/",                                  // tension range of the tables
                                        "2", "1", "1", "1000", "YES", "NO", "NO", "NO", "0",  // line data at 1000 kN
                                        "1", "1", "YES", "YES", "NO", "NO",            // characteristic printed
                                        "99"});
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    // the closed-form elastic catenary at 1000 kN (the catenary fixture of the line statics tests)
    const int at = index_of(report, "         * COMPUTATION OF LINE DATA (CAT - analysis) *");
    ASSERT_GE(at, 0);
    const std::vector<std::string> expected{
        "         Line number .................................. :      1",
        "         Line tension ................................. : 1000.00 kN",
        "         Horizontal component of tension  ............. :  900.12 kN",
        "         Vertical component of tension ................ :  435.64 kN",
        "         Tension at anchor ............................ :  900.12 kN",
        "         Horizontal distance to anchor ................ :  785.49 m",
        "         Length on seabed ............................. :  364.78 m",
        "         Suspended length ............................. :  436.16 m"};
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(report[static_cast<std::size_t>(at) + 4 + k], expected[k]);
    EXPECT_EQ(report[static_cast<std::size_t>(at) + 12], "         Horizontal projection of suspended length..... :  420.71 m");
    EXPECT_EQ(report[static_cast<std::size_t>(at) + 13], "         Vertical projection of suspended length....... :  100.00 m");
    EXPECT_EQ(report[static_cast<std::size_t>(at) + 14], "         Angle at upper end from vertical ............. :   64.17 deg");

    // the characteristic table: 40 rows, those of 300 kN and more on the closed-form catenary
    const int table = index_of(report, "         * LINE CHARACTERISTICS OF LINE NUMBER:   1 *");
    ASSERT_GE(table, 0);
    int rows = 0;
    for (std::size_t k = static_cast<std::size_t>(table) + 6; k < report.size(); ++k) {
        const auto v = pelhor::test::row_numbers(report[k]);
        if (v.size() != 7) break;
        ++rows;
        if (v[1] < 300.0) continue;
        const auto cf = pelhor::test::catenary_on_bed(v[1] * 1000.0, 1000.0, 7.854e8, 800.0, 100.0);
        EXPECT_NEAR(v[0], cf.X, 0.05) << report[k];
        EXPECT_NEAR(v[2], cf.H / 1000.0, 0.001 * cf.H / 1000.0 + 0.05) << report[k];
        EXPECT_NEAR(v[4], cf.V / 1000.0, 0.001 * cf.V / 1000.0 + 0.05) << report[k];
    }
    EXPECT_EQ(rows, 40);
}

}  // namespace
