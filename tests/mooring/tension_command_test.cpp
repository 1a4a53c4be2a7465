// MAXIMUM and MINIMUM LINE TENSIONS through the dialogue, on the plane-tension line of the tension
// tests with the motion statistics faked (values by hand along u = (0.8, 0.6), 1 m = 1.0e5 N).
#include "mooring/tension_command.h"

#include <array>
#include <string>
#include <vector>

#include "model/long_term_store.h"
#include "tension_fixture.h"

namespace pelhor {
namespace {

using test::has_line;
using test::has_line_starting;
using test::index_of;

class TensionCommandTest : public test::LineTensionTest {
protected:
    void SetUp() override {
        LineTensionTest::SetUp();
        TENSION_DAT.reset();
        set_tension_services(services);
    }
    void TearDown() override {
        set_tension_services({});
        LineTensionTest::TearDown();
    }
    // Line 3 on the same characteristic, broken.
    void broken_line() {
        add_line(3, 1);
        MOORING_DAT.intact(3) = 0;
        MOORING_DAT.x1ganc(3) = -1000;
    }
    CommandRun command(const char* mode, const std::string& answers) {
        set_tension_services(services);
        IOUNITS.message = command_message_unit;  // the reports of the routines below
        return run_command(answers, [&](const UnitList& u, int& status) {
            std::array<float, 6> position{};
            MAXTEN(u, mode, position, 0, 10800.0f, status);
        });
    }
};

TEST_F(TensionCommandTest, WfOnlyMaximumWithAnchorLoads) {
    broken_line();
    // all lines, WF, quasi-static, not per segment, anchor loads yes, no report copy, no plots
    const auto r = command("MAX", "1\n1\n1\nNO\nYES\nNO\nNO\nNO\n");
    EXPECT_EQ(r.status, 0);
    const auto& s = r.screen;
    const int title = index_of(s, "       * MAXIMUM LINE TENSIONS. WF MOTION *");
    ASSERT_GE(title, 0);
    EXPECT_EQ(s[static_cast<std::size_t>(title + 1)], "  " + std::string(48, '-'));
    EXPECT_EQ(s[static_cast<std::size_t>(title + 3)], " Line   ------- Top tension (kN) -------  Safety  Segm.  ");
    EXPECT_EQ(s[static_cast<std::size_t>(title + 4)], "  No.  Static   StD WF   Max WF  Max Tot  factor   No.");
    // C1 = |dSW| = 2 < C2 = |dEW| = 3.7: base x0, total 2.0e6 + 3.7e5; 8.85e6 / 2.37e6 = 3.73
    EXPECT_EQ(s[static_cast<std::size_t>(title + 5)], "   1   2000.0    100.0    370.0   2370.0    3.73   1");
    EXPECT_EQ(s[static_cast<std::size_t>(title + 6)], "   3       **  BROKEN");
    // anchor 0.9 T - 1.0e5: the broken line has no row
    EXPECT_TRUE(has_line(s, "     1       1700.0     90.0    333.0   2033.0"));
    EXPECT_TRUE(has_line(s, "       * MAXIMUM ANCHOR LOAD (kN). WF MOTION *     "));
    EXPECT_FALSE(has_line_starting(s, "     3    "));
    for (const char* note : {"  WF tensions calculated using quasistatic model", "  Max WF: Rayleigh based",
                             "  Maxima: Expected"})
        EXPECT_TRUE(has_line(s, note)) << note;
    EXPECT_TRUE(r.report.empty());
}

TEST_F(TensionCommandTest, TheStoredLineStateIsKept) {
    // the static tension is looked up at the present position (2000 kN) and the extremes at offsets;
    // none of them is a state the vessel takes, so the stored one stays
    set_line_state(1);
    const std::vector<float> before = line_state(1);
    const auto r = command("MAX", "1\n3\n1\nNO\nNO\nNO\nNO\nNO\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(has_line_starting(r.screen, "   1   2000.0"));
    EXPECT_EQ(line_state(1), before);
}

TEST_F(TensionCommandTest, TableEndReportedOncePerLineForTheCommand) {
    // anchor 1060 m out: the static tension and every WF level lie beyond the table's last point
    // (1050 m); the command names the line once, with its largest tension, the WF maximum's, looked up
    // between the two levels (ZL 100 and 110 m, both tables overrun): the level named is the one the
    // blend leans on, level 1, with its own tmax 2.0e6 + 8.0e4 x 50 = 6.0e6 N and its own tension; the
    // blend adds a part of level 2's 6.0e5 N more
    MOORING_DAT.x1ganc(1) = 1060;
    const auto r = command("MAX", "1\n1\n1\nNO\nNO\nNO\nNO\nNO\n");
    EXPECT_EQ(r.status, 0);
    int warnings = 0;
    for (const auto& l : r.messages) warnings += l.find("exceeds max") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(has_line(r.messages, " *********** WARNING from MAXTEN ************"));
    const int at = index_of(r.messages, " tmax =  6000. kN; beyond it the table is extrapolated.");
    ASSERT_GE(at, 2);
    const auto line = [&](int k) { return r.messages.at(static_cast<std::size_t>(at + k)); };
    const std::string level = " Table of level 1 (ZL =  100.00 m) at the line's distance:";
    const std::string blend = " blended between the levels at the fairlead's depth:";
    ASSERT_EQ(line(1).rfind(level, 0), 0u) << line(1);
    ASSERT_EQ(line(2).rfind(blend, 0), 0u) << line(2);
    const double own = std::stod(line(1).substr(level.size())), blended = std::stod(line(2).substr(blend.size()));
    EXPECT_GT(own, 6000.0);
    EXPECT_GT(blended - own, 0.0);
    EXPECT_LT(blended - own, 600.0);
    // the blend exceeds tmax: the first line gives it
    EXPECT_EQ(line(-2), " Tension in Line  1 (" + line(2).substr(blend.size() + 1, 6) + " kN) exceeds max");
}

TEST_F(TensionCommandTest, MinimumOfBothMotionsCopiedToTheReport) {
    // WF + LF, MIN: C1 = 9.5 > C2 = 7.7, base 2.0e6 - 5.8e5, total base - 3.7e5; 8.85 / 1.05 = 8.43
    const auto r = command("MIN", "1\n3\n1\nNO\nYES\nNO\nNO\n");
    EXPECT_EQ(r.status, 0);
    for (const auto* out : {&r.screen, &r.report}) {
        EXPECT_TRUE(has_line(*out, "     * MINIMUM LINE TENSIONS. LF AND WF MOTION *"));
        EXPECT_TRUE(has_line(*out, "  No.  Static  StD LF   Min LF  WF Base  StD WF   Min WF  Min Tot  factor  No."));
        EXPECT_TRUE(
            has_line_starting(*out, "   1   2000.0   200.0   -750.0   1420.0   100.0   -370.0   1050.0   8.43   1"));
        EXPECT_TRUE(has_line(*out, "  Min LF: Non-Rayleigh based"));
        EXPECT_TRUE(has_line(*out, "  Min WF: Rayleigh based"));
    }
    // no anchor question in the minimum mode
    EXPECT_FALSE(has_line_starting(r.screen, " Show load on anchor ?"));
}

TEST_F(TensionCommandTest, LfOnlyWithoutDriftCoefficientsPrintsRowsOnly) {
    VESSEL_DAT.drift_flag = 0;
    const auto r = command("MAX", "1\n2\nNO\nNO\nNO\nNO\nNO\n");
    EXPECT_EQ(r.status, 0);
    // no motion remains: the total is the static tension; no title or header
    EXPECT_TRUE(
        has_line_starting(r.screen, "   1   2000.0     0.0      0.0      0.0     0.0      0.0   2000.0   4.4"));
    for (const auto& l : r.screen) EXPECT_EQ(l.find("LINE TENSIONS"), std::string::npos) << l;
}

TEST_F(TensionCommandTest, PerSegmentTable) {
    const auto r = command("MAX", "1\n1\n1\nYES\nNO\nNO\nNO\nNO\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(has_line(r.screen, "  No.  No. Static   StD_WF   Max_WF  Max_Tot  factor"));
    EXPECT_TRUE(has_line_starting(r.screen, "   1   1   2000.0    100.0    370.0   2370.0    3.73"));
}

TEST_F(TensionCommandTest, FailedLineAndNotApplicableMethod) {
    broken_line();
    services.lf_motion = [](std::span<const int>, int&, float, std::span<const float>, std::span<const float, 3>,
                            std::span<const float, 2>, MotionStatistics&, int& status) { status = -1; };
    auto r = command("MAX", "1\n3\n1\nNO\nYES\nNO\nNO\nNO\n");
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(has_line(r.screen, " Calculation of dynamic line tension failed"));
    EXPECT_TRUE(has_line(r.screen, "   1       **  Computation failed  **"));
    EXPECT_TRUE(has_line(r.screen, "   3       **  BROKEN"));
    EXPECT_TRUE(has_line(r.messages, " Calculation of LF-motion failed"));
    // the anchor table leaves both out
    const int anchor = index_of(r.screen, "  Line No.   Static   StD LF   Max LF  WF Base   StD WF   Max WF  Max Tot");
    ASSERT_GE(anchor, 0);
    EXPECT_EQ(r.screen[static_cast<std::size_t>(anchor + 1)], "");

    // the simplified dynamic model does not apply to a tabulated line
    r = command("MAX", "1\n1\n2\nNO\nNO\nNO\nNO\nNO\nNO\n");
    EXPECT_TRUE(has_line(r.screen, "   1       ** Chosen method of calculation not applicable **"));
    EXPECT_TRUE(has_line(r.screen, "  WF tensions calculated using simplified dynamic model"));
    EXPECT_TRUE(has_line(r.screen, "  Max WF: Non-Rayleigh based"));
}

TEST_F(TensionCommandTest, EndsWithoutComputing) {
    // no line chosen of two
    broken_line();
    auto r = command("MAX", "2\nE\n");
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(has_line(r.screen, " Less than 1 line specified for maximum tension calculation"));
    // "Return" in the method menu, and the end of the input in the motion menu
    for (const char* answers : {"1\n1\n0\n", "1\n"}) {
        r = command("MAX", answers);
        for (const auto& l : r.screen) EXPECT_EQ(l.find("WAIT ---"), std::string::npos) << answers;
    }
    EXPECT_EQ(r.status, -1);
}

TEST_F(TensionCommandTest, CalculationOptionsSetTheRayleighFlags) {
    const auto r = command("MAX", "1\n4\nYES\nNO\n2\nNO\nNO\nNO\nNO\nNO\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(STATPAR.ISTATE(IRAYLF), 1);
    EXPECT_EQ(STATPAR.ISTATE(IRAYWF), 0);
    EXPECT_TRUE(has_line(r.screen, "  Max LF: Rayleigh based"));
    EXPECT_TRUE(has_line(r.screen, " Calculation of maximum LF offset can be based on the assumption that"));
}

TEST_F(TensionCommandTest, MethodApplicability) {
    auto& m = MOORING_DAT;
    // characteristic 2: a catenary whose second segment has a buoy; 4: another input type
    m.linpty(2) = 2;
    m.nseg(2) = 2;
    m.firstseg(2) = 2;
    m.ibuoy(3) = 1;
    m.linpty(4) = 4;
    add_line(2, 2);
    add_line(4, 4);
    struct Case {
        int line;
        const char* method;
        int itrfil, expected;
    };
    const Case cases[] = {{1, "QS ", 0, 1}, {1, "SAM", 0, 0}, {1, "FEM", 9, 0}, {2, "SAM", 0, 0},
                          {2, "QS ", 0, 1}, {2, "FEM", 0, 1}, {2, "SAM", 2, 1}, {4, "QS ", 4, 1},
                          {4, "QS ", 3, 0}, {4, "SAM", 5, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(CHKMET(c.line, c.method, c.itrfil), c.expected) << c.line << " " << c.method << " " << c.itrfil;
}

}  // namespace
}  // namespace pelhor

namespace pelhor {
namespace {

// The results offered to the long-term store: the pick menus shown, each with its items.
std::vector<std::vector<std::string>> offered_groups(const std::vector<std::string>& screen) {
    std::vector<std::vector<std::string>> groups;
    for (std::size_t k = 0; k < screen.size(); ++k) {
        if (screen[k].find("PICK ONE ITEM FOR SAVING") == std::string::npos) continue;
        groups.emplace_back();
        for (std::size_t i = k + 2; i < screen.size() && screen[i].rfind(" I  ", 0) == 0; ++i) {
            const std::string item = screen[i].substr(std::min<std::size_t>(screen[i].size(), 12));
            if (item.rfind("Return", 0) != 0) groups.back().push_back(item);
        }
    }
    return groups;
}

TEST_F(TensionCommandTest, LongTermGroupsPerSegmentAndHighestTensions) {
    // line 1 of three segments, WF + LF per segment: 3 groups of 12 tension items and 7 anchor items,
    // after the two highest (of one line: the second is line 0)
    auto& m = MOORING_DAT;
    m.nseg(1) = 3;
    m.nnel(1) = 3;
    for (int s = 1; s <= 3; ++s) {
        m.nel(s) = 1;
        m.brkstr(s) = 8.85e6f;
    }
    LTS_DAT.reset();
    LTS_DAT.longterm = 1;
    // all lines, WF + LF, quasi-static, per segment; no copy; all lines stored; every pick returned
    const auto r = command("MAX", "1\n3\n1\nYES\nNO\nNO\n1\n0\n0\n0\n0\n0\nNO\nNO\n");
    LTS_DAT.reset();
    const auto groups = offered_groups(r.screen);
    ASSERT_EQ(groups.size(), 5u);
    EXPECT_EQ(groups[0].size(), 4u);
    for (int s = 1; s <= 3; ++s) {
        const auto& g = groups[static_cast<std::size_t>(s)];
        ASSERT_EQ(g.size(), 12u) << s;
        EXPECT_EQ(g.front().substr(0, 24), "Line001 Seg0" + std::to_string(s) + " Static Ten");
        EXPECT_EQ(g.back().substr(0, 25), "Line001 Seg0" + std::to_string(s) + " Safety fact");
    }
    ASSERT_EQ(groups[4].size(), 7u);
    EXPECT_EQ(groups[4].back().substr(0, 25), "Line001 Max    TenAnc Tot");
}

TEST_F(TensionCommandTest, LongTermWithChosenLinesOffersNoHighestTensions) {
    LTS_DAT.reset();
    LTS_DAT.longterm = 1;
    // SPECIFY LINES: line 1; WF, quasi-static, per line; stored: line 1
    const auto r = command("MAX", "2\n1\n1\n1\nNO\nNO\nNO\n1\n0\n0\nNO\nNO\n");
    LTS_DAT.reset();
    const auto groups = offered_groups(r.screen);
    ASSERT_EQ(groups.size(), 2u);
    ASSERT_EQ(groups[0].size(), 8u);
    EXPECT_EQ(groups[0][4].substr(0, 18), "Line001 Max Ten WF");
    EXPECT_EQ(groups[0][7].substr(0, 17), "Line001 Min Sfact");
    EXPECT_EQ(groups[1].size(), 4u);
}

}  // namespace
}  // namespace pelhor
