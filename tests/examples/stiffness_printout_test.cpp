// The mooring stiffness matrix of RESTORING FORCE/MOMENT as docs/menus.md explains it on the
// semi-submersible: rows the displaced degree of freedom, columns the force component, SI units.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "example_run.h"

namespace {

using pelhor::test::ProgramFolder;

// The six rows after the matrix heading of a run's report.
std::vector<std::vector<double>> stiffness_rows(const pelhor::test::ExampleRun& run, int& head) {
    std::vector<std::vector<double>> k;
    head = pelhor::test::find_line(run.report, " ***** Mooring stiffness at position");
    if (head < 0 || static_cast<std::size_t>(head) + 7 >= run.report.size()) return k;
    for (int r = 0; r < 6; ++r) k.push_back(pelhor::test::all_numbers(run.report[static_cast<std::size_t>(head + 2 + r)]));
    return k;
}

// stiffness.inp run on the semi-submersible, its lines' tables given `levels` vertical levels; the run
// and the six rows of its matrix (empty when the run or the printout fails the checks made here).
struct StiffnessRun {
    pelhor::test::ExampleRun run;
    std::vector<std::vector<double>> k;
    int head = -1;
};

StiffnessRun run_stiffness(const ProgramFolder& dir, int levels) {
    StiffnessRun r;
    pelhor::test::copy_folder(dir, "examples/semisub");
    if (levels != 2) {
        const std::string to = "     2     20      " + std::to_string(levels);
        EXPECT_TRUE(pelhor::test::edit_file(dir, "semisub.pel", {{"     2     20      2", to}}));
    }
    r.run = pelhor::test::run_answer_file(dir, "examples/semisub/stiffness.inp");
    EXPECT_EQ(r.run.status, 0) << r.run.err;
    r.k = stiffness_rows(r.run, r.head);
    EXPECT_EQ(r.k.size(), 6u);
    for (const auto& row : r.k) EXPECT_EQ(row.size(), 6u);
    if (r.k.size() != 6u) r.k.clear();
    for (const auto& row : r.k)
        if (row.size() != 6u) r.k.clear();
    return r;
}

TEST(StiffnessPrintout, RowsAreTheDisplacementAndColumnsTheForce) {
    ProgramFolder dir;
    const StiffnessRun r = run_stiffness(dir, 2);
    ASSERT_FALSE(r.k.empty());
    const auto& run = r.run;
    const auto& k = r.k;
    const int head = r.head;
    // the slope of the RESTORING FORCE table of the same run: -82.2 kN at 1 m, -8.4 kN at 0.1 m (N/m)
    const auto at_1m = pelhor::test::table_row(run.report, "* RESTORING FORCE *", 1.0);
    ASSERT_GE(at_1m.size(), 2u);
    EXPECT_NEAR(k[0][0], -1000.0 * at_1m[1], 0.02 * k[0][0]);
    // three lines 120 degrees apart: as stiff in sway as in surge, no surge-sway coupling
    EXPECT_NEAR(k[1][1], k[0][0], 1e-3 * k[0][0]);
    EXPECT_LT(std::abs(k[0][1]), 1e-4 * k[0][0]);
    // two-level tables follow the fairleads' vertical motion: the lines add heave stiffness
    EXPECT_GT(k[2][2], 0.1 * k[0][0]);
    // the guide shows this printout as it is
    const std::string guide = pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/menus.md");
    for (int r = 0; r < 6; ++r) {
        const std::string& line = run.report[static_cast<std::size_t>(head + 2 + r)];
        EXPECT_NE(guide.find(line.substr(0, line.find_last_not_of(' ') + 1) + "\n"), std::string::npos) << line;
    }
}

TEST(StiffnessPrintout, SingleLevelTablesShowThePitchLeverArm) {
    ProgramFolder dir;
    // the same lines with one vertical level: the fairleads' vertical motion is left out, so a pitch
    // acts on the lines only through the fairleads' horizontal shift
    const StiffnessRun r = run_stiffness(dir, 1);
    ASSERT_FALSE(r.k.empty());
    const auto& k = r.k;
    // no heave stiffness from single-level tables
    EXPECT_EQ(k[2][2], 0.0);
    // row pitch, column surge: a pitch of a rad moves the fairleads, 15 m below the origin (semisub.pel),
    // 15 m forward: 15 m x K11 per rad. Row surge, column pitch is the pitch moment of a surge offset,
    // a different number: the matrix is not to be read transposed.
    EXPECT_NEAR(k[4][0], 15.0 * k[0][0], 0.01 * 15.0 * k[0][0]);
    EXPECT_GT(std::abs(k[4][0] - k[0][4]), 0.5 * std::abs(k[4][0]));
}

}  // namespace
