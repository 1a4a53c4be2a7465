// Whole-program runs of the mooring system initialisation: `pelhor -L` reads the bundled example and
// leaves the SYSTEM menu, which computes the line characteristic and places every line.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"

namespace {

// One row of the LINE INITIALIZING DATA table: direction (deg), tension (kN), horizontal distance
// (m), anchor coordinates (m); the "*)" marks are left out.
struct LineState {
    int line = 0;
    double direction = 0, tension = 0, distance = 0, xg = 0, yg = 0;
};

std::vector<LineState> line_states(const std::vector<std::string>& report) {
    std::vector<LineState> rows;
    std::size_t i = 0;
    while (i < report.size() && report[i] != "     LINE INITIALIZING DATA:") ++i;
    for (i += 6; i < report.size() && !report[i].empty(); ++i) {
        std::istringstream in(report[i]);
        std::vector<double> v;
        for (std::string word; in >> word;)
            if (word != "*)") v.push_back(std::stod(word));
        if (v.size() >= 6) rows.push_back({static_cast<int>(v[0]), v[1], v[2], v[3], v[4], v[5]});
    }
    return rows;
}

// Batch run, 3 degrees of freedom, the example read, then `more`, the positioning-system printout to
// the report file and the end.
std::vector<std::string> answers(std::initializer_list<std::string> more) {
    std::vector<std::string> a = {"@BATCH ON",   "n",     "3",           "REPORT.DAT", "n", "Initialisation run",
                                  "/",           "READ SYSTEM", "MOORING SYSTEM", "spread4.pel", "0"};
    a.insert(a.end(), more);
    for (const char* s : {"4", "1", "y", "0", "99"}) a.push_back(s);
    return a;
}

// Reference: the closed-form elastic catenary of the example's chain (800 m, 1 kN/m in water, EA
// 7.854e5 kN, 100 m from fairlead to bed, friction 1.0) at 800 kN lies 783.18 m from its anchor; the
// table adds about 1 cm. Line 1 leaves its fairlead (40, 10) at 45 degrees.
TEST(InitialisationProgram, LeavingTheSystemMenuPlacesEveryLine) {
    pelhor::test::ProgramFolder dir;
    dir.copy_from_source("examples/spread4.pel");
    const auto run = dir.run_line_mode(answers({}));
    ASSERT_EQ(run.status, 0);
    const auto rows = line_states(dir.lines("REPORT.DAT"));
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& r : rows) {
        EXPECT_NEAR(r.tension, 800.0, 1e-9) << r.line;
        EXPECT_NEAR(r.distance, 783.19, 0.03) << r.line;
        EXPECT_NEAR(r.direction, 45.0 + 90.0 * (r.line - 1), 1e-9) << r.line;
    }
    EXPECT_NEAR(rows[0].xg, 593.80, 0.03);
    EXPECT_NEAR(rows[0].yg, 563.80, 0.03);
    const auto listing = dir.lines("PELHOR.LIS");
    int initialising = 0;
    for (const auto& l : listing) initialising += l.rfind(" Wait..........< INITIALIZING >", 0) == 0;
    EXPECT_EQ(initialising, 1);
}

// SINGLE LINE COMPUTATION (its tension range kept) and back: the lines keep their directions,
// distances and anchors, and their tension is the table's at that distance (within the
// table's look-up, by distance instead of by tension).
TEST(InitialisationProgram, AnchorBeyondTheTableIsReportedByEveryCommandThatShowsTheTension) {
    // line 1 of the example placed by an anchor 800 m out at 45 degrees: the 800 m chain reaches the
    // table's end (tmax 6000 kN) near 799 m (793.7 m taut plus 6.1 m stretch, less the sag), so its
    // tension is the table's straight continuation; the initialisation, STATIC FORCE FROM MOORING SYSTEM and the
    // positioning-system printout (screen and report file) each say so once
    std::string system = pelhor::test::file_text(std::string(PELHOR_SOURCE_DIR) + "/examples/spread4.pel");
    const std::string placed = "     1      1      1      0      1\n'  tpx1         tpx2\n   40.0         10.0\n"
                               "' alfa         tens         xwinch\n   45.0         800.0        0.0";
    ASSERT_NE(system.find(placed), std::string::npos);
    system.replace(system.find(placed), placed.size(),
                   "     1      1      3      0      1\n   40.0         10.0\n   605.69       575.69       0.0");
    pelhor::test::ProgramFolder dir;
    dir.write("far.pel", system);
    const auto run = dir.run_line_mode({"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Far anchor", "/", "READ SYSTEM",
                                        "MOORING SYSTEM", "far.pel", "0", "MOORING SYSTEM COMPUTATION", "NO",
                                        // STATIC FORCE FROM MOORING SYSTEM, not to the report
                                        "2", "NO", "11",
                                        // POSITIONING SYSTEM PRINTOUT, to the report
                                        "4", "1", "y", "0", "99"});
    // a warning does not fail the run
    ASSERT_EQ(run.status, 0);
    const auto listing = dir.lines("PELHOR.LIS");
    std::vector<std::string> routines;
    for (std::size_t k = 0; k + 3 < listing.size(); ++k) {
        const std::string& l = listing[k + 1];
        if (l.rfind(" Tension in Line  1 (", 0) != 0 || l.find(" kN) exceeds max") == std::string::npos) continue;
        const std::string& banner = listing[k];
        routines.push_back(banner.substr(banner.find("from ") + 5, banner.find(" *", banner.find("from ")) -
                                                                       banner.find("from ") - 5));
        const double tension = std::stod(l.substr(l.find('(') + 1));
        EXPECT_GT(tension, 6000.0);
        EXPECT_EQ(listing[k + 2], " tabulated value (tmax) in characteristic.");
        EXPECT_EQ(listing[k + 3], " tmax =  6000. kN; beyond it the table is extrapolated.");
    }
    EXPECT_EQ(routines, (std::vector<std::string>{"INIMOOR", "MOORING_STATIC_FORCE", "PRSYS"}));
}

TEST(InitialisationProgram, SingleLineMenuLeavesTheLinesWhereTheyAre) {
    pelhor::test::ProgramFolder dir;
    dir.copy_from_source("examples/spread4.pel");
    const auto before = dir.run_line_mode(answers({}));
    ASSERT_EQ(before.status, 0);
    const auto placed = line_states(dir.lines("REPORT.DAT"));
    const auto run = dir.run_line_mode(answers({"6", "/", "/", "3"}));
    ASSERT_EQ(run.status, 0);
    const auto rows = line_states(dir.lines("REPORT.DAT"));
    ASSERT_EQ(rows.size(), 4u);
    ASSERT_EQ(placed.size(), 4u);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k].direction, placed[k].direction) << k;
        EXPECT_EQ(rows[k].distance, placed[k].distance) << k;
        EXPECT_EQ(rows[k].xg, placed[k].xg) << k;
        EXPECT_EQ(rows[k].yg, placed[k].yg) << k;
        EXPECT_NEAR(rows[k].tension, 800.0, 2.0) << k;
    }
}

}  // namespace
