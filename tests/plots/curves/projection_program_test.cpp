// Whole-program runs (`pelhor -L` in a scratch folder) of DRAW HORIZONTAL PROJECTION and DRAW
// VERTICAL PROJECTION on two catenary chain lines: plot files that Ghostscript renders in the page
// layout of the plot frame with the lines where their geometry puts them, and the plane orientation
// offered for a single line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../linestatics/chain_lines.h"
#include "../../model/test_support.h"
#include "graphics/rendered_page.h"
#include "program_run.h"

namespace pelhor {
namespace {

using test::ProgramFolder;

std::vector<std::string> start() {
    return {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Projection run", "/",
            "READ SYSTEM", "MOORING SYSTEM", "chain2.pel", "0", "4"};
}

// Rows and columns of the rendered diagram area (see expect_plot_page): columns 70-558 and rows
// 163-651 hold the square; its horizontal axis spans 0.1 to 0.9 of it, its vertical one 0.13 to 0.9
// (room below for the horizontal axis's labels and title).
int column_of(float value, float lower, float upper) {
    return static_cast<int>(70.0f + 488.0f * (0.1f + 0.8f * (value - lower) / (upper - lower)));
}
int row_of(float value, float lower, float upper) {
    return static_cast<int>(651.0f - 488.0f * (0.13f + 0.77f * (value - lower) / (upper - lower)));
}

TEST(ProjectionProgram, PlanAndElevationOfTwoChainLinesToPlotFiles) {
    ProgramFolder dir;
    dir.write("chain2.pel", test::two_chains);
    auto answers = start();
    // plan: both lines, the default vessel, limits +-1000 m, to a file (pel021.ps)
    for (const char* a : {"4", "A", "2", "-1000 1000 -1000 1000", "NO", "YES", "", "NO"}) answers.push_back(a);
    // elevation: both lines, ROTZ as offered (the heading, 0), no contour, 0-120 m deep, to pel022.ps
    for (const char* a : {"5", "A", "/", "0", "-1000 1000 0 120", "NO", "YES", "", "NO", "0", "99"})
        answers.push_back(a);
    const auto run = dir.run_line_mode(answers);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(dir.exists("pel021.ps"));
    ASSERT_TRUE(dir.exists("pel022.ps"));
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_TRUE(test::has_line_starting(listing, " Lower and upper X and Y limits"));
    EXPECT_TRUE(test::has_line_starting(listing, " ROTZ = 0 gives gloabal XZ plane"));
    EXPECT_TRUE(test::has_line_starting(listing, " Lower and upper X and Y ranges"));

    test::expect_plot_page(dir.path(), "pel021.ps");
    test::expect_plot_page(dir.path(), "pel022.ps");
    test::Image plan, elevation;
    if (!test::render(dir.path(), "pel021.ps", plan) || !test::render(dir.path(), "pel022.ps", elevation)) return;
    // plan: the lines run north and south from the vessel, along east 0, each ending at its anchor
    // 800 m from its fairlead (40 m from the origin): ink down the column of east 0 between the rows
    // of north -750 and 750, none down the column of east 500
    const int east0 = column_of(0, -1000, 1000), east500 = column_of(500, -1000, 1000);
    const int north_top = row_of(750, -1000, 1000), north_bottom = row_of(-750, -1000, 1000);
    EXPECT_GT(test::ink(plan, north_top, north_bottom, east0 - 2, east0 + 3), north_bottom - north_top - 10);
    EXPECT_EQ(test::ink(plan, north_top, north_bottom, east500 - 2, east500 + 3), 0);
    // elevation: 800 m chain in 110 m water hangs to the bed and lies on it out to the anchors, at
    // 840 m from the origin either side: ink along the bed (drawn height -110) from 600 to 780 m out
    const int bed = row_of(-110, -120, 0);
    for (const float side : {-1.0f, 1.0f}) {
        const int a = column_of(side * 600.0f, -1000, 1000), b = column_of(side * 780.0f, -1000, 1000);
        const int from = std::min(a, b), to = std::max(a, b);
        EXPECT_GT(test::ink(elevation, bed - 2, bed + 3, from, to), to - from - 5) << side;
        // and none at mid-depth there
        const int middle = row_of(-60, -120, 0);
        EXPECT_EQ(test::ink(elevation, middle - 2, middle + 3, from, to), 0) << side;
    }
}

TEST(ProjectionProgram, LinesOfAMovedVesselStillEndAtTheirAnchors) {
    ProgramFolder dir;
    dir.write("chain2.pel", test::two_chains);
    std::vector<std::string> answers{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Projection run", "/",
                                     "READ SYSTEM", "MOORING SYSTEM", "chain2.pel", "0",
                                     // 100 m east, no winch run, kept, not to the report; back to SYSTEM
                                     "MOORING SYSTEM COMPUTATION", "NO", "MOVE VESSEL", "0", "100", "0", "NO", "YES",
                                     "NO", "11", "4"};
    for (const char* a : {"4", "A", "1", "-1000 1000 -1000 1000", "NO", "YES", "", "NO", "0", "99"})
        answers.push_back(a);
    const auto run = dir.run_line_mode(answers);
    ASSERT_EQ(run.status, 0) << run.err;
    test::Image plan;
    if (!test::render(dir.path(), "pel021.ps", plan)) return test::skip_without_ghostscript();
    // line 1 runs from its fairlead, now at (40, 100), to its anchor on east 0 some 800 m north (A =
    // 800-850 m): a straight line at east 100 (A - n) / (A - 40), which is 2.6-8.6 m at north 780 and
    // 89.5-90.1 m at north 100. Drawn along the line's first direction instead, it would stay at east 100.
    const auto ink_near = [&](float north, float east) {
        const int r = row_of(north, -1000, 1000), c = column_of(east, -1000, 1000);
        return test::ink(plan, r - 1, r + 2, c - 3, c + 4);
    };
    EXPECT_GT(ink_near(780, 5), 0);
    EXPECT_EQ(ink_near(780, 100), 0);
    EXPECT_GT(ink_near(100, 90), 0);
    EXPECT_EQ(ink_near(100, 0), 0);
    // and line 2 likewise towards its anchor south
    EXPECT_GT(ink_near(-780, 5), 0);
    EXPECT_EQ(ink_near(-780, 100), 0);
}

TEST(ProjectionProgram, OneLineChosenOffersItsDirectionAsThePlane) {
    ProgramFolder dir;
    dir.write("chain2.pel", test::two_chains);
    auto answers = start();
    // line 2 leaves at 180 degrees; the elevation is ended at the contour question
    for (const char* a : {"5", "2", "E", "/", "0", "-1000 1000 0 120", "NO", "NO", "NO", "0", "99"})
        answers.push_back(a);
    const auto run = dir.run_line_mode(answers);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(test::has_line_starting(dir.lines("PELHOR.LIS"),
                                        " Angle ROTZ (deg)                     (     0.180000E+03 ) :"));
}

TEST(ProjectionProgram, NothingChosenIsWarnedAbout) {
    ProgramFolder dir;
    dir.write("chain2.pel", test::two_chains);
    auto answers = start();
    // no line, no vessel in plan; no line and no contour in elevation
    for (const char* a : {"4", "E", "1", "5", "E", "/", "0", "0", "99"}) answers.push_back(a);
    const auto run = dir.run_line_mode(answers);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto listing = dir.lines("PELHOR.LIS");
    int warnings = 0;
    for (std::size_t k = 0; k + 1 < listing.size(); ++k)
        warnings += listing[k] == "            ** WARNING **" && listing[k + 1] == "       No drawing specified";
    EXPECT_EQ(warnings, 2);
    EXPECT_FALSE(dir.exists("pel021.ps"));
}

// A plot file that cannot be opened (a folder in its name's place) or written (a full disk, here
// /dev/full) is reported with its name and the system's reason and fails the batch run (status 2).
TEST(ProjectionProgram, PlotFileThatCannotBeWrittenFailsTheBatchRun) {
    struct Case {
        bool folder;
        const char* message;
    };
    for (const Case c : {Case{true, " Plot file pel021.ps could not be opened: "},
                         Case{false, " Plot file pel021.ps could not be written: "}}) {
        SCOPED_TRACE(c.message);
        ProgramFolder dir;
        dir.write("chain2.pel", test::two_chains);
        if (c.folder) std::filesystem::create_directory(dir.path() / "pel021.ps");
        else std::filesystem::create_symlink("/dev/full", dir.path() / "pel021.ps");
        auto answers = start();
        for (const char* a : {"4", "A", "2", "-1000 1000 -1000 1000", "NO", "YES", "", "NO", "0", "99"})
            answers.push_back(a);
        const auto run = dir.run_line_mode(answers);
        EXPECT_EQ(run.status, 2);
        // (in the listing the message may follow the prompt of the answer given from the input file)
        bool said = false;
        for (const auto& l : dir.lines("PELHOR.LIS")) said = said || l.find(c.message) != std::string::npos;
        EXPECT_TRUE(said);
    }
}

}  // namespace
}  // namespace pelhor
