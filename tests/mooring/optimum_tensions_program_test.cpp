// Whole-program runs of OPTIMUM LINE TENSIONS (`pelhor -L` in a scratch folder): three winch lines
// balance a thruster and a line that keeps its tension.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "../examples/elastic_catenary.h"
#include "../model/test_support.h"
#include "program_run.h"
#include "tabulated_lines.h"

namespace {

using pelhor::test::has_line;
using pelhor::test::ProgramFolder;

struct Line {
    const char* fairlead;  // x y in vessel axes
    const char* anchor;    // X1 X2, 1000 m from the fairlead along the line's direction
    int winch;             // 1: the winch may run
};

// Lines on copies of a tabulated characteristic (horizontal tension 200 kN + 10 kN/m (XL - 1000 m),
// total 100 kN more; breaking load 720 kN), all 1000 m from their anchors: 200 kN horizontal each.
std::string spread(const std::vector<Line>& lines) {
    std::string text = "' Optimum tensions\nVESSEL POSITION\nOptimum tensions\n 0.0 0.0 0.0 0.0\n";
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string n = std::to_string(k + 1);
        text += "LINE DATA\n " + n + " " + n + " 3 " + std::to_string(lines[k].winch) + " 1\n " + lines[k].fairlead +
                " 720.0\n " + lines[k].anchor + " 0.0\n";
    }
    text += pelhor::test::tabulated_characteristics(static_cast<int>(lines.size()));
    return text + "END\n";
}

// At 45, 135, 225 and 315 degrees from the corners of a 100 m by 40 m rectangle.
const Line l45{"50.0 20.0", "757.107 727.107", 1};
const Line l135{"-50.0 20.0", "-757.107 727.107", 1};
const Line l225{"-50.0 -20.0", "-757.107 -727.107", 1};
const Line l315{"50.0 -20.0", "757.107 -727.107", 0};

// The run up to OPTIMUM LINE TENSIONS with a fixed thruster of 100 kN northwards at the origin, then `rest`.
std::vector<std::string> answers(std::vector<std::string> rest) {
    std::vector<std::string> a{"@BATCH ON",      "n",         "3",       "REPORT.DAT", "n",
                               "Optimum tensions run", "/",   "READ SYSTEM", "MOORING SYSTEM", "lines.pel",
                               "THRUSTER DATA",  "thr.pel",   "0",       "MOORING SYSTEM COMPUTATION", "NO", "8"};
    a.insert(a.end(), rest.begin(), rest.end());
    return a;
}
const char* thruster_file = "THRUSTER DATA\nFixed thruster ahead\n1\n1 0.0 0.0 100.0 0.0 2 800.0 1\nEND\n";

pelhor::test::ProgramOutcome run(ProgramFolder& dir, const std::vector<Line>& lines, std::vector<std::string> rest,
                                 const char* thrusters = thruster_file) {
    dir.write("lines.pel", spread(lines));
    dir.write("thr.pel", thrusters);
    return dir.run_line_mode(answers(std::move(rest)));
}

// Hand calculation: line 4 keeps 200 kN along 315 deg, so lines 1-3 balance the thruster plus line 4,
// F = (100 + 141.42, -141.42) kN (329.6 deg) with the moment 50 (-141.42) + 20 (141.42) = -4242.6 kNm.
// With 100 kN in each line plus x_j, the columns (cos, sin, x sin - y cos) give
//   0.7071 (x1 - x2 - x3) = -170.71, 0.7071 (x1 + x2 - x3) = 70.71, 21.213 (x1 - x2 + x3) = 2121.3,
// so x1 = 100, x2 = x3 = 170.71 kN: 200.0 / 300.0 kN at 1000 m (no run) and 270.7 / 370.7 kN at
// 1007.07 m, a run of -7.1 m. Only lines 1 and 3 remain besides the most loaded line 2: no exchange.
const std::vector<std::string> expected_rows{"  1      200.0       300.0       0.0   (     0.0 )",
                                             "  2      270.7       370.7      -7.1   (    -7.1 )",
                                             "  3      270.7       370.7      -7.1   (    -7.1 )",
                                             "  4      200.0       300.0       0.0   (     0.0 )"};

TEST(OptimumTensionsProgram, ThreeWinchLinesBalanceThrusterAndFixedLine) {
    ProgramFolder dir;
    // minimum 100 kN, offset 5 m, the direction offered; kept, to file; MOVE VESSEL shows the states
    const auto r = run(dir, {l45, l135, l225, l315},
                       {"100", "5", "/", "YES", "YES", "MOVE VESSEL", "/", "/", "/", "NO", "NO", "NO", "99"});
    EXPECT_EQ(r.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    EXPECT_TRUE(has_line(report, "* OPTIMUM LINE TENSIONS *"));
    EXPECT_TRUE(has_line(report, "Optimization for Offset ..... :     5.0 m"));
    EXPECT_TRUE(has_line(report, "In Direction rel. North ..... :   329.6 deg"));
    EXPECT_TRUE(has_line(report, "External Force: Magnitude ......... :     100.0 kN"));
    for (const auto& row : expected_rows) EXPECT_TRUE(has_line(report, row)) << row;
    EXPECT_TRUE(has_line(report, "Used in further computations !"));
    // the kept tensions are the lines' state at the present position
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_TRUE(has_line(listing, "             2           135.0            370.7            (    -7.1 )"));
}

TEST(OptimumTensionsProgram, FourthWinchLineKeptUnchangedOnRequest) {
    // the same system with line 4's winch free: the user keeps it, and the result is the same
    ProgramFolder dir;
    Line free315 = l315;
    free315.winch = 1;
    const auto r = run(dir, {l45, l135, l225, free315}, {"4", "100", "5", "/", "NO", "YES", "99"});
    EXPECT_EQ(r.status, 0);
    const auto listing = dir.lines("PELHOR.LIS");
    const auto report = dir.lines("REPORT.DAT");
    for (const auto& row : expected_rows) EXPECT_TRUE(has_line(report, row)) << row;
    EXPECT_TRUE(has_line(report, "NOT used in further computations !"));
}

TEST(OptimumTensionsProgram, RefusedSystems) {
    struct Case {
        std::vector<Line> lines;
        std::vector<std::string> rest, messages;
        const char* thrusters = thruster_file;
    };
    Line fixed135 = l135, fixed225 = l225;
    fixed135.winch = fixed225.winch = 0;
    // line 2 from (50, 20) at 135 deg: arm 0.7071 (50 + 20) > 0, like lines 1 and 3
    const Line positive135{"50.0 20.0", "-657.107 727.107", 1};
    const Case cases[] = {
        // refused before the questions
        {{l45, fixed135, l225, l315}, {"99"}, {"Minimum 3 lines have to be in use"}},
        {{l45, positive135, l225, l315},
         {"100", "5", "/", "99"},
         {"** CANNOT FIND A SOLUTION **", "All lines give positive moments"}},
        // 1000 kN southwards: r = (929.3, 70.7, 2121.3) kN gives x1 - x2 - x3 = 1314.2 with
        // x1 + x2 - x3 = x1 - x2 + x3 = 100, so x2 = x3 = -607.1 kN; no three lines can hold it
        {{l45, l135, l225, l315},
         {"100", "5", "/", "99"},
         {"** CANNOT FIND A SOLUTION **"},
         "THRUSTER DATA\nFixed thruster astern\n1\n1 0.0 0.0 1000.0 180.0 2 2000.0 1\nEND\n"},
    };
    for (const auto& c : cases) {
        ProgramFolder dir;
        const auto r = run(dir, c.lines, c.rest, c.thrusters);
        EXPECT_EQ(r.status, 0);
        const auto listing = dir.lines("PELHOR.LIS");
        for (const auto& m : c.messages) EXPECT_TRUE(has_line(listing, m)) << m;
        EXPECT_FALSE(has_line(listing, "* OPTIMUM LINE TENSIONS *"));
    }
}

// Three radial lines at 0, 120 and 240 deg from fairleads 40 m from the origin, anchors 1000 m further:
// none has a moment arm, so the three hold no yaw moment of their own and their force balance leaves
// one combination free (equal tensions cancel). By hand against the thruster's 100 kN northwards:
// H1 - (H2 + H3) / 2 = -100 kN and H2 = H3, so H2 = H1 + 100 kN; the least with 100 kN at the least
// is H1 = 100, H2 = H3 = 200 kN: totals 200 and 300 kN, line 1 at 990 m (a run of 10 m), lines 2 and 3
// where they are. Offered a yaw moment as well, radial lines cannot hold it.
TEST(OptimumTensionsProgram, RadialLinesTakeTheLeastTensionsThatBalance) {
    const std::vector<Line> radial{{"40.0 0.0", "1040.0 0.0", 1},
                                   {"-20.0 34.641", "-520.0 900.666", 1},
                                   {"-20.0 -34.641", "-520.0 -900.666", 1}};
    for (const char* offset : {"0", "5", "10"}) {
        SCOPED_TRACE(offset);
        ProgramFolder dir;
        const auto r = run(dir, radial, {"100", offset, "/", "NO", "YES", "99"});
        EXPECT_EQ(r.status, 0);
        const auto report = dir.lines("REPORT.DAT");
        EXPECT_TRUE(has_line(report, "  1      100.0       200.0      10.0   (    10.0 )"));
        EXPECT_TRUE(has_line(report, "  2      200.0       300.0       0.0   (     0.0 )"));
        EXPECT_TRUE(has_line(report, "  3      200.0       300.0       0.0   (     0.0 )"));
        EXPECT_FALSE(has_line(dir.lines("PELHOR.LIS"), " ***** Module XLTEN "));
    }
    {
        // 600 kN at the least: the tables end at 500 kN horizontal (1030 m), so no line can take the
        // minimum (the answer was H1 = 600 kN at 1040 m, H2 = H3 = 700 kN at 1050 m, past the tables)
        ProgramFolder dir;
        const auto r = run(dir, radial, {"600", "5", "/", "99"});
        EXPECT_EQ(r.status, 0);
        const auto listing = dir.lines("PELHOR.LIS");
        EXPECT_TRUE(has_line(listing, "** CANNOT FIND A SOLUTION **"));
        EXPECT_TRUE(has_line(listing, "Line  1: minimum tension above its table or breaking strength"));
        EXPECT_FALSE(has_line(listing, "* OPTIMUM LINE TENSIONS *"));
        for (const auto& l : listing) EXPECT_EQ(l.find("ATTEMPT TO PLACE UPPER TERMINAL POINT"), std::string::npos) << l;
    }
    ProgramFolder dir;
    // the thruster 100 kN towards east from (50, 0): a yaw moment of 5000 kNm
    const auto r = run(dir, radial, {"100", "5", "/", "99"},
                       "THRUSTER DATA\nFixed thruster abeam\n1\n1 50.0 0.0 100.0 90.0 2 800.0 1\nEND\n");
    EXPECT_EQ(r.status, 0);
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_TRUE(has_line(listing, "** CANNOT FIND A SOLUTION **"));
    EXPECT_TRUE(has_line(listing, "No line gives a yaw moment"));
    EXPECT_FALSE(has_line(listing, "* OPTIMUM LINE TENSIONS *"));
}

// Three lines whose moment arms are all positive: 21.213 m (45 deg from (50, 20)), 49.497 m (135 deg
// from (50, 20)) and 21.213 m (225 deg from (-50, -20)). A thruster of 200 kN towards 315 deg at
// (130, 0) pushes (141.42, -141.42) kN with the moment 130 (-141.42) = -18385 kNm, which positive arms
// can take. By hand, 200 kN in each line: 0.70711 (200 - 200 - 200, 200 + 200 - 200) = (-141.42, 141.42)
// kN and 200 (21.213 + 49.497 + 21.213) = 18385 kNm: all three stay where they are (200 / 300 kN).
TEST(OptimumTensionsProgram, LinesOfOneSignOfMomentArmTakeAMomentTheyCanMeet) {
    ProgramFolder dir;
    const Line positive135{"50.0 20.0", "-657.107 727.107", 1};
    const auto r = run(dir, {l45, positive135, l225}, {"100", "5", "/", "NO", "YES", "99"},
                       "THRUSTER DATA\nFixed thruster\n1\n1 130.0 0.0 200.0 315.0 2 800.0 1\nEND\n");
    EXPECT_EQ(r.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    for (const char* row : {"  1      200.0       300.0       0.0   (     0.0 )", "  2      200.0       300.0       0.0   (     0.0 )",
                            "  3      200.0       300.0       0.0   (     0.0 )"})
        EXPECT_TRUE(has_line(report, row)) << row;
}

// Load exchange, by hand. Four winch lines at 45, 135, 225, 315 deg from (50, 20), (0, -20), (0, -20),
// (-50, 20): columns (cos, sin, x sin - y cos) = a (1, 1, 30), a (-1, 1, -20), a (-1, -1, -20), a (1, -1, 30),
// a = 0.70711, summing to a (0, 0, 20). The thruster pushes 100 kN towards 340 deg: F = (93.969, -34.202).
// Lines 2 and 3 face it (25 and 65 deg off its opposite), then line 1 (115): the basis {1, 2, 3} with line 4
// at 100 kN solves r = -(F + 100 a (0, 0, 20)):
//   x1 - x2 - x3 = -132.893, x1 + x2 - x3 = 48.369, 30 x1 - 20 (x2 + x3) = -2000
//   -> x2 = 90.631, x1 = 65.786, x3 = 108.048 kN.
// Offset 5 m towards 45 deg on 10 kN/m: line 3 gains 50 kN (208.05 -> 258.05), line 2 nothing: line 3 is
// the most loaded. The other three balance it with k = (1, -1, -1) for lines 1, 2, 4 (the columns give
// c1 - c2 + c3 - c4 = 0). Step = largest of -0.3 x 108.048 = -32.414; line 1: -65.786 / 1;
// line 2: (0.9 x 50 + 108.048 - 90.631) / (-2) = -31.208; line 4: (45 + 108.048) / (-2) = -76.524.
// So s = -31.208 kN: lines 1..4 get 134.58, 221.84, 176.84, 131.21 kN (line 4 enters), totals 100 kN more,
// runs 1000 m - (1000 m + (H - 200 kN) / 10 kN/m) = 6.5, -2.2, 2.3, 6.9 m. Line 3 stays the most loaded
// (226.84 against 221.84 kN) and no other triple is left: the search ends.
TEST(OptimumTensionsProgram, LoadMovesFromTheMostLoadedLineToTheOthers) {
    ProgramFolder dir;
    const std::vector<Line> lines{{"50.0 20.0", "757.107 727.107", 1},
                                  {"0.0 -20.0", "-707.107 687.107", 1},
                                  {"0.0 -20.0", "-707.107 -727.107", 1},
                                  {"-50.0 20.0", "657.107 -687.107", 1}};
    const auto r = run(dir, lines,
                       {"0", "100", "5", "45", "YES", "YES", "MOVE VESSEL", "/", "/", "/", "NO", "NO", "NO", "99"},
                       "THRUSTER DATA\nFixed thruster\n1\n1 0.0 0.0 100.0 340.0 2 800.0 1\nEND\n");
    EXPECT_EQ(r.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    EXPECT_TRUE(has_line(report, "                Direction from North:     340.0 deg"));
    EXPECT_TRUE(has_line(report, "In Direction rel. North ..... :    45.0 deg"));
    for (const char* row : {"  1      134.6       234.6       6.5   (     6.5 )", "  2      221.8       321.8      -2.2   (    -2.2 )",
                            "  3      176.8       276.8       2.3   (     2.3 )", "  4      131.2       231.2       6.9   (     6.9 )"})
        EXPECT_TRUE(has_line(report, row)) << row;
    // kept: the line entering the exchange carries its new tension at the present position
    EXPECT_TRUE(has_line(dir.lines("PELHOR.LIS"), "             4           315.0            231.2            (     6.9 )"));
}

// A winch line on the semi-submersible's chain characteristic, placed by its fairlead (x, y in vessel
// axes, m) and the direction of its pull (deg) with 1500 kN; the vessel at the origin, heading north.
struct Placed {
    double x, y, direction;
};
std::string semisub_mooring(const std::vector<Placed>& lines, int decimals = 4) {
    const std::string semisub = pelhor::test::file_text(std::string(PELHOR_SOURCE_DIR) + "/examples/semisub/semisub.pel");
    std::string text = "' Winch lines\nVESSEL POSITION\nWinch lines\n 0.0 0.0 0.0 0.0\n";
    for (std::size_t k = 0; k < lines.size(); ++k) {
        char fairlead[96];
        std::snprintf(fairlead, sizeof fairlead, "%.*f %.*f", decimals, lines[k].x, decimals, lines[k].y);
        text += "LINE DATA\n " + std::to_string(k + 1) + " 1 1 1 1\n " + fairlead + "\n " +
                std::to_string(lines[k].direction) + " 1500.0 0.0\n";
    }
    return text + semisub.substr(semisub.find("LINE CHARACTERISTIC DATA"));
}

// Winch lines radial from fairleads on a 40 m circle (each placed by its direction), the fairlead
// coordinates written to `decimals`; two fixed thrusters at the origin push 1082.8 kN along x and
// 1123.1 kN along y, no yaw moment. The answers keep the lines `kept`, then minimum 100 kN, offset 0,
// the direction offered. Returns the horizontal tension (kN) of each line as printed, none when no
// table was printed.
std::vector<double> radial_tensions(const std::vector<double>& angles, int decimals, const std::vector<int>& kept,
                                    const char* offset = "0") {
    ProgramFolder dir;
    std::vector<Placed> placed;
    for (const double angle : angles) {
        const double a = angle * 3.14159265358979 / 180.0;
        placed.push_back({40.0 * std::cos(a), 40.0 * std::sin(a), angle});
    }
    dir.write("lines.pel", semisub_mooring(placed, decimals));
    dir.write("thr.pel", "THRUSTER DATA\nTwo fixed thrusters\n2\n1 0.0 0.0 1082.8 0.0 2 3000.0 1\n"
                         "2 0.0 0.0 1123.1 90.0 2 3000.0 1\nEND\n");
    std::vector<std::string> rest;
    for (const int k : kept) rest.push_back(std::to_string(k));
    rest.insert(rest.end(), {"0", "100", offset, "/", "NO", "YES", "99"});
    const auto r = dir.run_line_mode(answers(rest));
    EXPECT_EQ(r.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    const int at = pelhor::test::index_of(report, "Line     Hor.        Total      length (m)    length (m)");
    std::vector<double> h;
    for (std::size_t k = 0; at >= 0 && k < angles.size(); ++k) {
        const auto v = pelhor::test::row_numbers(report[static_cast<std::size_t>(at) + 1 + k]);
        if (v.size() < 2) return {};
        h.push_back(v[1]);
    }
    return h;
}

// Own reference: the least sum of horizontal tensions of the free lines, each at least 100 kN, that
// balances the force with the kept lines at their tensions. Radial lines make no moment, so two rows
// remain and the least sum lies at a corner with two lines above the minimum: every pair is tried.
std::vector<double> least_balancing(const std::vector<double>& angles, const std::vector<double>& kept_h) {
    const double F[2] = {1082.8, 1123.1}, tmin = 100.0, rad = 3.14159265358979 / 180.0;
    const std::size_t n = angles.size();
    std::vector<double> best;
    double best_sum = 1e300;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            if (kept_h[i] > 0.0 || kept_h[j] > 0.0) continue;
            std::vector<double> h(n);
            double rx = -F[0], ry = -F[1];
            for (std::size_t k = 0; k < n; ++k) {
                if (k == i || k == j) continue;
                h[k] = kept_h[k] > 0.0 ? kept_h[k] : tmin;
                rx -= h[k] * std::cos(angles[k] * rad);
                ry -= h[k] * std::sin(angles[k] * rad);
            }
            const double ci = std::cos(angles[i] * rad), si = std::sin(angles[i] * rad);
            const double cj = std::cos(angles[j] * rad), sj = std::sin(angles[j] * rad), d = ci * sj - cj * si;
            if (std::fabs(d) < 1e-9) continue;
            h[i] = (rx * sj - ry * cj) / d;
            h[j] = (ci * ry - si * rx) / d;
            double sum = 0.0;
            for (std::size_t k = 0; k < n; ++k) sum += h[k];
            if (h[i] >= tmin && h[j] >= tmin && sum < best_sum) {
                best_sum = sum;
                best = h;
            }
        }
    return best;
}

TEST(OptimumTensionsProgram, RadialLinesGiveOneAnswerWhateverTheDigitsOfTheirFairleads) {
    // Written to 2 decimals a fairlead moves up to 7 mm off the radial line: a moment arm of round-off,
    // which must neither refuse the layout nor change the answer.
    struct Layout {
        const char* name;
        std::vector<double> angles;
        std::vector<int> kept;
    };
    const Layout layouts[] = {{"four lines", {30, 150, 210, 330}, {}},
                              {"six lines, 3 and 4 kept", {0, 55, 125, 180, 235, 305}, {3, 4}}};
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        std::vector<double> first;
        for (const int decimals : {2, 3, 4, 6}) {
            SCOPED_TRACE(decimals);
            const auto h = radial_tensions(layout.angles, decimals, layout.kept);
            ASSERT_EQ(h.size(), layout.angles.size());
            std::vector<double> kept_h(h.size(), 0.0);
            for (const int k : layout.kept) kept_h[static_cast<std::size_t>(k - 1)] = h[static_cast<std::size_t>(k - 1)];
            const auto least = least_balancing(layout.angles, kept_h);
            ASSERT_EQ(least.size(), h.size());
            // by hand: the printed tensions balance the thrusters' force (to the printed digits); the
            // yaw moment is nil on both sides, the lines' arms being no more than the written digits move
            double fx = 1082.8, fy = 1123.1;
            for (std::size_t k = 0; k < h.size(); ++k) {
                const double a = layout.angles[k] * 3.14159265358979 / 180.0;
                fx += h[k] * std::cos(a);
                fy += h[k] * std::sin(a);
                EXPECT_NEAR(h[k], least[k], 0.15) << "line " << k + 1;
                if (first.size() == h.size()) {
                    EXPECT_NEAR(h[k], first[k], 0.15) << "line " << k + 1;
                }
            }
            EXPECT_NEAR(fx, 0.0, 0.3);
            EXPECT_NEAR(fy, 0.0, 0.3);
            if (first.empty()) first = h;
        }
        // an offset moves no load between radial lines
        EXPECT_EQ(radial_tensions(layout.angles, 3, layout.kept, "5"), first);
    }
    const std::string guide =
        pelhor::test::joined_text(pelhor::test::file_text(std::string(PELHOR_SOURCE_DIR) + "/docs/menus.md"));
    for (const char* statement :
         {"a line counts as radial when its line of action passes the vessel origin closer than a thousandth of its "
          "fairlead's distance from the origin",
          "so that fairleads written to 2 or to 6 decimals give the same tensions",
          "the search takes it as above (a basis of three radial lines leaves one combination free, and the "
          "least tensions of it are taken); a moment to hold gives \"** CANNOT FIND A SOLUTION **\" and \"No line gives a yaw moment\"",
          "On radial lines the offset moves no load",
          "only a moment they cannot take, one that asks them for less moment than they give at the minimum tension"})
        EXPECT_NE(guide.find(statement), std::string::npos) << statement;
}

// Layouts in groups of three lines, the middle line of a group along the group's direction and the
// others 5 deg to either side. `aside` (m): the outer lines' fairleads that far to either side of the
// middle one's, across the group's direction; `radial`: every fairlead on the circle along its own
// line's direction instead.
std::vector<Placed> grouped(const std::vector<double>& groups, double radius, double aside, bool radial = false) {
    const double rad = 3.14159265358979 / 180.0;
    std::vector<Placed> lines;
    for (const double g : groups)
        for (const int side : {-1, 0, 1}) {
            const double a = g + 5.0 * side, along = (radial ? a : g) * rad, across = radial ? 0.0 : side * aside;
            lines.push_back({radius * std::cos(along) - across * std::sin(along),
                             radius * std::sin(along) + across * std::cos(along), a});
        }
    return lines;
}

// What OPTIMUM LINE TENSIONS printed on the report: the external force (kN, deg from north, kNm) and
// the horizontal and total tension of each line (kN); no rows when no table was printed.
struct Printed {
    double force = 0.0, direction = 0.0, moment = 0.0;
    std::vector<double> horizontal, total;
};
// The index of the first line that contains `text`, or -1.
int line_with(const std::vector<std::string>& lines, const std::string& text) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
}

Printed printed(const std::vector<std::string>& report, std::size_t lines) {
    Printed p;
    const auto value = [&](const std::string& label) {
        const int at = line_with(report, label);
        if (at < 0) return std::nan("");
        const std::string& row = report[static_cast<std::size_t>(at)];
        return std::strtod(row.c_str() + row.find(label) + label.size(), nullptr);
    };
    p.force = value("External Force: Magnitude ......... :");
    p.direction = value("                Direction from North:");
    p.moment = value("External Moment ................... :");
    const int at = pelhor::test::index_of(report, "Line     Hor.        Total      length (m)    length (m)");
    for (std::size_t k = 0; at >= 0 && k < lines; ++k) {
        const auto v = pelhor::test::row_numbers(report[static_cast<std::size_t>(at) + 1 + k]);
        if (v.size() < 3) return {};
        p.horizontal.push_back(v[1]);
        p.total.push_back(v[2]);
    }
    return p;
}

// OPTIMUM LINE TENSIONS on the lines of `mooring` (every winch free, none kept), minimum 100 kN,
// offset 0 in the direction offered, the tensions not kept and written to the report. `setup`: the
// answers between reading the mooring and the MOORING SYSTEM menu (vessel data, environment).
Printed optimum_run(const std::vector<Placed>& lines, const std::vector<std::string>& setup, const std::string& files,
                    std::vector<std::string>* listing = nullptr) {
    ProgramFolder dir;
    dir.write("lines.pel", semisub_mooring(lines));
    if (files == "semisub.kor") dir.copy_from_source("examples/semisub/semisub.kor", "semisub.kor");
    else dir.write("thr.pel", files);
    std::vector<std::string> a{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Grouped lines", "/", "READ SYSTEM",
                               "MOORING SYSTEM", "lines.pel"};
    a.insert(a.end(), setup.begin(), setup.end());
    a.insert(a.end(), {"MOORING SYSTEM COMPUTATION", "NO", "OPTIMUM LINE TENSIONS", "0", "100", "0", "/", "NO", "YES", "99"});
    const auto r = dir.run_line_mode(a);
    EXPECT_EQ(r.status, 0);
    if (listing != nullptr) *listing = dir.lines("PELHOR.LIS");
    return printed(dir.lines("REPORT.DAT"), lines.size());
}

// Own check of the balance: the printed horizontal tensions along the lines' directions from their
// fairleads against the external force and moment (kN, deg from north, kNm) at the origin, heading
// north. The tolerances are the printout's rounding: 0.05 kN a tension, 0.05 deg of the force's direction.
void expect_balanced(const std::vector<Placed>& lines, const std::vector<double>& h, double force, double direction,
                     double moment) {
    const double rad = 3.14159265358979 / 180.0;
    ASSERT_EQ(h.size(), lines.size());
    double fx = force * std::cos(direction * rad), fy = force * std::sin(direction * rad), mz = moment, arms = 0.0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const double c = std::cos(lines[k].direction * rad), s = std::sin(lines[k].direction * rad);
        const double arm = lines[k].x * s - lines[k].y * c;
        fx += h[k] * c;
        fy += h[k] * s;
        mz += h[k] * arm;
        arms += std::fabs(arm);
        EXPECT_GE(h[k], 100.0 - 0.05) << "line " << k + 1;
    }
    const double tolerance = 0.05 * static_cast<double>(lines.size()) + force * 0.05 * rad + 0.01;
    EXPECT_NEAR(fx, 0.0, tolerance);
    EXPECT_NEAR(fy, 0.0, tolerance);
    EXPECT_NEAR(mz, 0.0, 0.05 * arms + 1.0e-5 * std::fabs(moment) + 0.5);
}

// A twelve-line semi (groups of three at 45, 135, 225 and 315 deg, fairleads 40 m out) with every winch
// free, in a wind towards north alone: semisub.kor's wind coefficient from astern, 1531.25 N/(m/s)^2 at
// the reference height, pushes 1.53125 V^2 kN north and no moment. Lines at the minimum everywhere
// but astern, three of them taking the rest, balance it, so a balancing set exists at every speed.
TEST(OptimumTensionsProgram, TwelveLinesInGroupsAnsweredInEveryWind) {
    for (const double aside : {0.0, 1.5}) {
        const auto lines = grouped({45.0, 135.0, 225.0, 315.0}, 40.0, aside);
        for (const int speed : {20, 25, 30, 32, 34, 36, 40}) {
            SCOPED_TRACE(std::to_string(aside) + " m aside, " + std::to_string(speed) + " m/s");
            std::vector<std::string> listing;
            const auto p = optimum_run(lines,
                                       {"ALL DATA (as listed above)", "semisub.kor", "n", "Return", "DEFINE ENVIRONMENT",
                                        "Wind", "I", std::to_string(speed), "10", "0", "Return", "n"},
                                       "semisub.kor", &listing);
            EXPECT_FALSE(has_line(listing, "** CANNOT FIND A SOLUTION **"));
            const double wind = 1.53125 * speed * speed;
            EXPECT_NEAR(p.force, wind, 0.05);
            EXPECT_NEAR(p.direction, 0.0, 0.05);
            expect_balanced(lines, p.horizontal, wind, 0.0, 0.0);
        }
    }
}

// A nine-line turret: groups of three at 0, 120 and 240 deg on a 75 m circle, the middle line of a
// group radial, the outer ones 5 m to either side and turned 5 deg; wind 30 m/s and current 1 m/s
// towards the same direction. Checked against the external force as printed.
TEST(OptimumTensionsProgram, TurretAnsweredWithWindAndCurrentAcrossItsGroups) {
    const auto lines = grouped({0.0, 120.0, 240.0}, 75.0, 5.0);
    for (const int towards : {24, 32, 40, 48, 60}) {
        SCOPED_TRACE(towards);
        std::vector<std::string> listing;
        const std::string d = std::to_string(towards);
        const auto p = optimum_run(lines,
                                   {"ALL DATA (as listed above)", "semisub.kor", "n", "Return", "DEFINE ENVIRONMENT",
                                    "Wind", "I", "30", "10", d, "Current", "1.0", d, "0", "Return", "n"},
                                   "semisub.kor", &listing);
        EXPECT_FALSE(has_line(listing, "** CANNOT FIND A SOLUTION **"));
        expect_balanced(lines, p.horizontal, p.force, p.direction, p.moment);
    }
}

// Radial lines in groups (a nine-line turret on a 75 m circle, twelve lines of a semi on a 40 m circle,
// the groups' outer lines 5 deg to either side): a thruster's 2000 kN in one direction after the other
// is balanced. The search answers every one of these (the semi's at 15 deg went past its lines' tables,
// 9798.0 and 11573.7 kN, before these bounded it: see AnsweredWithinEveryLinesTable).
TEST(OptimumTensionsProgram, RadialLinesInGroupsBalance) {
    const std::pair<const char*, std::vector<Placed>> layouts[] = {
        {"turret", grouped({0.0, 120.0, 240.0}, 75.0, 0.0, true)},
        {"semi", grouped({45.0, 135.0, 225.0, 315.0}, 40.0, 0.0, true)}};
    for (const auto& [name, lines] : layouts) {
        for (const int towards : {0, 15, 30, 45, 60, 105, 120}) {
            SCOPED_TRACE(std::string(name) + ", force towards " + std::to_string(towards));
            const auto p = optimum_run(lines, {"THRUSTER DATA", "thr.pel", "0"},
                                       "THRUSTER DATA\nFixed thruster\n1\n1 0.0 0.0 2000.0 " + std::to_string(towards) +
                                           ".0 2 9000.0 1\nEND\n");
            ASSERT_EQ(p.horizontal.size(), lines.size());
            expect_balanced(lines, p.horizontal, 2000.0, towards, 0.0);
        }
    }
}

// One run of OPTIMUM LINE TENSIONS against a thruster of `force` kN towards `towards` deg at (x, y) on
// the lines of `lines` (every winch free): the lines `kept` kept unchanged (with four or more lines),
// minimum 100 kN, the offset and its direction as answered, the tensions not kept, written to the
// report. The listing goes to `listing`.
struct Thrust {
    double x, y, force, towards;
};
// A layout of lines with its thruster and answers, and what is expected: the horizontal tensions (kN)
// or the offset direction printed.
struct Layout {
    const char* name;
    std::vector<Placed> lines;
    Thrust thrust;
    std::vector<int> kept;
    const char *offset, *direction;
    std::vector<double> horizontal;
    const char* printed_direction = nullptr;
    const char* breaking = nullptr;  // the chain's breaking strength (kN) in place of its 15000 kN
};
Printed tenopt_run(const Layout& layout, std::vector<std::string>& listing, std::vector<std::string>& report) {
    const auto& lines = layout.lines;
    const Thrust& t = layout.thrust;
    ProgramFolder dir;
    std::string mooring = semisub_mooring(lines);
    if (layout.breaking != nullptr) mooring.replace(mooring.find("15000.0"), 7, layout.breaking);
    dir.write("lines.pel", mooring);
    char row[160];
    std::snprintf(row, sizeof row, "1 %.1f %.1f %.1f %.1f 2 %.1f 1\n", t.x, t.y, t.force, t.towards,
                  std::max(9000.0, t.force));
    dir.write("thr.pel", std::string("THRUSTER DATA\nFixed thruster\n1\n") + row + "END\n");
    std::vector<std::string> a{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Previous answers", "/", "READ SYSTEM",
                               "MOORING SYSTEM", "lines.pel", "THRUSTER DATA", "thr.pel", "0",
                               "MOORING SYSTEM COMPUTATION", "NO", "OPTIMUM LINE TENSIONS"};
    for (const int k : layout.kept) a.push_back(std::to_string(k));
    if (lines.size() > 3) a.push_back("0");
    a.insert(a.end(), {"100", layout.offset, layout.direction, "NO", "YES", "99"});
    const auto r = dir.run_line_mode(a);
    EXPECT_EQ(r.status, 0);
    listing = dir.lines("PELHOR.LIS");
    report = dir.lines("REPORT.DAT");
    return printed(report, lines.size());
}

// The search (three lines facing the force, then the others in turn) answers these layouts, and its
// answers stand: the horizontal tensions (kN) are those the program printed before the least set of
// every triple took the search's place everywhere (which gave, in the order of the table, 752.7 for
// 752.8 kN, 950.3 for 956.3, 100.0 for 112.2, 2186.3 for 100.0 and 466.5 for 458.8). Each lies within
// every line's table, and stays when the tables bound the answers. Lines on the semi-submersible's chain
// at 1500 kN, a kept line at its 1167.3 kN.
TEST(OptimumTensionsProgram, PreviousAnswersKeptWhereTheSearchAnswers) {
    const Layout cases[] = {
        {"five lines around, one kept", {{74.0, -12.1, -9.3}, {33.5, 67.1, 51.4}, {-67.0, 33.6, 169.1}, {-52.3, -53.7, 208.6}, {22.6, -71.5, 287.5}},
         {-40, 20, 800, 358}, {1}, "5", "/", {1167.3, 370.6, 1696.0, 623.4, 100.0}},
        {"eight lines in pairs, one kept", {{65.0, 37.5, 27.5}, {64.2, 38.8, 32.5}, {-65.0, 37.5, 147.5}, {-65.7, 36.2, 152.5},
          {-65.7, -36.2, 207.5}, {-65.0, -37.5, 212.5}, {65.0, -37.5, 327.5}, {65.0, -37.5, 332.5}},
         {30, 20, 300, 134}, {5}, "0", "/", {1084.8, 101.5, 752.8, 100.0, 1167.3, 100.0, 1085.1, 100.0}},
        {"eight lines from four corners, one kept", {{40.0, 40.0, 61.0}, {-40.0, 40.0, 116.9}, {-40.0, -40.0, 236.1}, {40.0, -40.0, 305.6},
          {40.0, 40.0, 39.5}, {-40.0, 40.0, 123.5}, {-40.0, -40.0, 233.9}, {40.0, -40.0, 335.3}},
         {-40, 0, 300, 200}, {8}, "10", "/", {100.0, 956.3, 100.0, 765.4, 100.0, 926.0, 594.5, 1167.3}},
        {"six lines in pairs", {{75.0, 0.0, -2.5}, {75.0, 1.5, 2.5}, {-36.2, 65.7, 117.5}, {-38.8, 64.2, 122.5}, {-37.5, -65.0, 237.5},
          {-37.5, -65.0, 242.5}},
         {0, 0, 800, 222}, {}, "5", "95", {481.4, 632.3, 279.2, 538.4, 100.0, 100.0}},
        {"five lines from four corners", {{50.0, 20.0, 47.3}, {-50.0, 20.0, 156.5}, {-50.0, -20.0, 210.1}, {50.0, -20.0, 321.4}, {50.0, 20.0, 46.5}},
         {0, -15, 300, 341}, {}, "5", "/", {112.2, 840.7, 100.0, 548.8, 100.0}},
        {"twelve lines in groups, one kept", {{28.3, 28.3, 40.0}, {28.3, 28.3, 45.0}, {26.2, 30.4, 50.0}, {-26.2, 30.4, 130.0},
          {-28.3, 28.3, 135.0}, {-30.4, 26.2, 140.0}, {-30.4, -26.2, 220.0}, {-28.3, -28.3, 225.0}, {-28.3, -28.3, 230.0},
          {28.3, -28.3, 310.0}, {28.3, -28.3, 315.0}, {28.3, -28.3, 320.0}},
         {0, -15, 800, 333}, {7}, "20", "/", {1034.2, 849.0, 100.0, 1108.8, 1130.2, 719.0, 1167.3, 831.2, 100.0, 2009.9, 100.0, 100.0}},
        {"eight lines from four corners", {{50.0, 20.0, 37.2}, {-50.0, 20.0, 123.3}, {-50.0, -20.0, 235.5}, {50.0, -20.0, 323.6},
          {50.0, 20.0, 47.4}, {-50.0, 20.0, 116.7}, {-50.0, -20.0, 249.6}, {50.0, -20.0, 326.4}},
         {0, 20, 300, 88}, {}, "10", "/", {100.4, 458.8, 357.5, 396.2, 100.0, 175.9, 348.7, 213.7}},
    };
    for (const Layout& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> listing, report;
        const auto p = tenopt_run(c, listing, report);
        ASSERT_EQ(p.horizontal.size(), c.horizontal.size());
        for (std::size_t k = 0; k < c.horizontal.size(); ++k)
            EXPECT_NEAR(p.horizontal[k], c.horizontal[k], 1e-6) << "line " << k + 1;
        EXPECT_FALSE(has_line(listing, "Difficult to find a solution."));
    }
    const std::string guide =
        pelhor::test::joined_text(pelhor::test::file_text(std::string(PELHOR_SOURCE_DIR) + "/docs/menus.md"));
    for (const char* statement :
         {"the first basis that holds is taken, whatever its sum of tensions",
          "The search gives up after as many rounds as there are lines in use or after 200 bases; then every set of at "
          "most three adjustable lines is tried, and of those that balance the one with the least sum of tensions is taken",
          "The offset direction is always the one answered.",
          "it can raise the sum of tensions well above the least that balances"})
        EXPECT_NE(guide.find(statement), std::string::npos) << statement;
}

// Where the search gives up, every set of three lines is tried. The program before printed "** CANNOT
// FIND A SOLUTION **" on the first two layouts (the offset's exchange ran past the search's trial
// limit), and on the third printed the tensions for an offset direction of its own, 267 deg, turned
// 10 deg after the round without an answer. Checked: the printed tensions balance the external force printed, each
// line at least at the minimum, and the offset's direction is the one answered.
TEST(OptimumTensionsProgram, AnsweredWhereTheSearchGivesUp) {
    const Layout cases[] = {
        {"twelve lines in groups, one kept", {{55.2, 50.9, 40.0}, {53.0, 53.0, 45.0}, {53.0, 53.0, 50.0}, {-53.0, 53.0, 130.0},
          {-53.0, 53.0, 135.0}, {-53.0, 53.0, 140.0}, {-53.0, -53.0, 220.0}, {-53.0, -53.0, 225.0}, {-53.0, -53.0, 230.0},
          {53.0, -53.0, 310.0}, {53.0, -53.0, 315.0}, {53.0, -53.0, 320.0}},
         {0, 0, 1500, 305}, {4}, "0", "88", {}, "In Direction rel. North ..... :    88.0 deg"},
        {"twelve lines in groups", {{30.4, 26.2, 40.0}, {28.3, 28.3, 45.0}, {26.2, 30.4, 50.0}, {-28.3, 28.3, 130.0},
          {-28.3, 28.3, 135.0}, {-30.4, 26.2, 140.0}, {-28.3, -28.3, 220.0}, {-28.3, -28.3, 225.0}, {-26.2, -30.4, 230.0},
          {28.3, -28.3, 310.0}, {28.3, -28.3, 315.0}, {28.3, -28.3, 320.0}},
         {-40, 0, 800, 299}, {}, "5", "75", {}, "In Direction rel. North ..... :    75.0 deg"},
        {"four lines from four corners", {{40.0, 40.0, 43.2}, {-40.0, 40.0, 113.2}, {-40.0, -40.0, 238.2}, {40.0, -40.0, 298.8}},
         {-40, 0, 300, 111}, {}, "10", "257", {}, "In Direction rel. North ..... :   257.0 deg"},
    };
    for (const Layout& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> listing, report;
        const auto p = tenopt_run(c, listing, report);
        EXPECT_FALSE(has_line(listing, "** CANNOT FIND A SOLUTION **"));
        EXPECT_TRUE(has_line(report, c.printed_direction));
        expect_balanced(c.lines, p.horizontal, p.force, p.direction, p.moment);
    }
}

// Sixteen lines in groups of four from the corners of an 80 m square, 5 deg apart about 45, 135, 225
// and 315 deg.
std::vector<Placed> sixteen_lines() {
    std::vector<Placed> lines;
    for (const double g : {45.0, 135.0, 225.0, 315.0})
        for (const double side : {-1.5, -0.5, 0.5, 1.5}) {
            const double rad = g * 3.14159265358979 / 180.0;
            lines.push_back({std::cos(rad) > 0.0 ? 40.0 : -40.0, std::sin(rad) > 0.0 ? 40.0 : -40.0, g + 5.0 * side});
        }
    return lines;
}

// Own reference: the least sum of horizontal tensions (kN), each from the minimum up to the ceiling,
// with which the lines balance the thruster's force and moment (vessel at the origin, heading north).
// A linear programme of three rows (surge, sway, yaw; two where every line is radial and no moment is
// to be held): its least lies at a vertex, where as many lines as rows are free and every other is at
// the minimum or at the ceiling, so every vertex is tried. Infinity when nothing within the bounds balances.
double least_within(const std::vector<Placed>& lines, const Thrust& t, double tmin, double ceiling) {
    using V = std::array<double, 3>;
    const double rad = 3.14159265358979 / 180.0;
    const std::size_t n = lines.size();
    std::vector<V> col(n);
    bool radial = true;
    for (std::size_t k = 0; k < n; ++k) {
        const double c = std::cos(lines[k].direction * rad), s = std::sin(lines[k].direction * rad);
        col[k] = {c, s, lines[k].x * s - lines[k].y * c};
        radial = radial && std::fabs(col[k][2]) < 1e-3;
    }
    const double fx = t.force * std::cos(t.towards * rad), fy = t.force * std::sin(t.towards * rad);
    const V external{fx, fy, t.x * fy - t.y * fx};
    if (radial) {
        EXPECT_NEAR(external[2], 0.0, 1e-9);
    }
    const std::size_t rows = radial ? 2 : 3;
    // the determinant of the free lines' columns (the first `rows` rows), and Cramer's rule
    const auto det = [&](const std::vector<V>& m) {
        if (rows == 2) return m[0][0] * m[1][1] - m[1][0] * m[0][1];
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[1][0] * (m[0][1] * m[2][2] - m[0][2] * m[2][1]) +
               m[2][0] * (m[0][1] * m[1][2] - m[0][2] * m[1][1]);
    };
    double best = HUGE_VAL;
    std::vector<std::size_t> free(rows);
    const auto vertices = [&](auto&& self, std::size_t from, std::size_t picked) -> void {
        if (picked < rows) {
            for (std::size_t k = from; k < n; ++k) {
                free[picked] = k;
                self(self, k + 1, picked + 1);
            }
            return;
        }
        std::vector<V> m(rows);
        for (std::size_t f = 0; f < rows; ++f) m[f] = col[free[f]];
        const double d = det(m);
        if (std::fabs(d) < 1e-9) return;
        std::vector<std::size_t> others;
        for (std::size_t o = 0; o < n; ++o)
            if (std::find(free.begin(), free.end(), o) == free.end()) others.push_back(o);
        for (unsigned long mask = 0; mask < (1ul << others.size()); ++mask) {
            V r{-external[0], -external[1], -external[2]};
            double sum = 0.0;
            for (std::size_t o = 0; o < others.size(); ++o) {
                const double h = (mask >> o) & 1ul ? ceiling : tmin;
                sum += h;
                for (std::size_t e = 0; e < 3; ++e) r[e] -= h * col[others[o]][e];
            }
            bool inside = true;
            for (std::size_t f = 0; f < rows && inside; ++f) {
                std::vector<V> mf = m;
                mf[f] = r;
                const double h = det(mf) / d;
                inside = h >= tmin - 1e-6 && h <= ceiling + 1e-6;
                sum += h;
            }
            if (inside) best = std::min(best, sum);
        }
    };
    vertices(vertices, 0, 0);
    return best;
}

// Layouts where the search took a first basis far past its lines' tables (the horizontal tensions the
// program printed before: up to 11092.7 kN in eight lines, a sum of 37543.5 kN; 10251.1 kN and a sum of
// 50464.6 kN after "Difficult to find a solution." in sixteen; 11573.7 and 39737.2 kN in twelve radial
// lines) or
// past the breaking strength (a total of 6643.9 kN where the chain breaks at 6000 kN). The semi-
// submersible's chain table ends at 8000 kN; its horizontal tension there, the ceiling of each line, is
// the elastic catenary's (900 m of 1.8 kN/m, EA = 1e8 kN/m2 x pi/4 x 0.15^2 m2, hanging 185 m from
// fairlead to anchor); with a breaking strength of 6000 kN the ceiling is the catenary's at 6000 kN.
// Checked: every line between the minimum and its ceiling, no total above the table's last tension or
// the breaking strength, the printed tensions balancing the printed external force, and, up to twelve
// lines, no sum below the least within the ceilings (own linear programme); where the search gives up,
// the least answers.
TEST(OptimumTensionsProgram, AnsweredWithinEveryLinesTable) {
    struct Case {
        Layout layout;
        double breaking;  // kN
        bool least;       // the least balancing set answers
    };
    const Case cases[] = {
        {{"eight lines", {{-28.0, 29.6, 111.0}, {59.4, -22.0, 9.0}, {31.4, 28.8, 57.7}, {44.6, -31.5, 342.9},
           {-20.2, 65.2, 95.8}, {12.8, 68.4, 72.6}, {3.8, -64.9, 292.8}, {-32.0, -62.3, 229.9}},
          {30, -15, 874, 320}, {}, "5", "/", {}},
         15000.0, true},
        {{"sixteen lines, force towards 60 deg", sixteen_lines(), {-40, 0, 4000, 60}, {}, "5", "/", {}}, 15000.0, false},
        {{"sixteen lines, force towards 270 deg", sixteen_lines(), {-40, 0, 4000, 270}, {}, "5", "/", {}}, 15000.0, false},
        {{"twelve radial lines in groups", grouped({45.0, 135.0, 225.0, 315.0}, 40.0, 0.0, true), {0, 0, 2000, 15}, {},
          "0", "/", {}},
         15000.0, false},
        // no two lines can take it: the least holds a third line at its ceiling (29305.1 and 39737.2 kN before)
        {{"twelve radial lines in groups, 12000 kN", grouped({45.0, 135.0, 225.0, 315.0}, 40.0, 0.0, true),
          {0, 0, 12000, 15}, {}, "0", "/", {}},
         15000.0, true},
        {{"sixteen lines breaking at 6000 kN", sixteen_lines(), {-40, 0, 3000, 270}, {}, "5", "/", {}, nullptr, "6000.0"},
         6000.0, false},
    };
    const std::vector<pelhor::test::Segment> chain = {{900.0, 1.8, 1.0e8 * M_PI / 4 * 0.0225}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout.name);
        const double top = std::min(8000.0, c.breaking);
        const double ceiling = pelhor::test::horizontal_tension(top, 185.0, chain);
        std::vector<std::string> listing, report;
        const auto p = tenopt_run(c.layout, listing, report);
        ASSERT_EQ(p.horizontal.size(), c.layout.lines.size());
        double sum = 0.0;
        for (std::size_t k = 0; k < p.horizontal.size(); ++k) {
            EXPECT_LE(p.horizontal[k], ceiling + 0.05) << "line " << k + 1;
            EXPECT_LE(p.total[k], top + 0.05) << "line " << k + 1;
            sum += p.horizontal[k];
        }
        expect_balanced(c.layout.lines, p.horizontal, p.force, p.direction, p.moment);
        // the reference's vertices of sixteen lines (4.6 million) would take the test too long
        if (c.layout.lines.size() <= 12) {
            const double least = least_within(c.layout.lines, c.layout.thrust, 100.0, ceiling);
            ASSERT_TRUE(std::isfinite(least));
            const double rounding = 0.05 * static_cast<double>(p.horizontal.size());
            EXPECT_GE(sum, least - rounding);
            if (c.least) {
                EXPECT_NEAR(sum, least, rounding);
            }
        }
        // nothing was looked up beyond a table
        for (const auto& l : listing) EXPECT_EQ(l.find("beyond it the table is extrapolated"), std::string::npos) << l;
    }
}

// Where no tensions within the tables balance, the command says so. Eight lines against 532 kN: at
// least 23395.5 kN in all balance (own linear programme), 11183.3 kN in line 3, 7312.2 kN in line 6 and
// 4400.1 kN in line 8 with the others at the minimum, which the program printed before; within the
// chain's table nothing balances.
TEST(OptimumTensionsProgram, RefusedWhereNothingBalancesWithinTheTables) {
    const Layout layout{"eight lines", {{-67.6, -9.4, 215.5}, {-16.5, 64.8, 116.5}, {-23.2, -37.2, 209.7}, {-49.4, 44.0, 123.4},
                                        {-51.1, -0.5, 201.4}, {50.9, -18.2, 10.2}, {63.3, 26.1, 44.9}, {37.7, 52.6, 57.9}},
                        {30, 0, 532, 44}, {}, "5", "/", {}};
    const std::vector<pelhor::test::Segment> chain = {{900.0, 1.8, 1.0e8 * M_PI / 4 * 0.0225}};
    EXPECT_FALSE(std::isfinite(least_within(layout.lines, layout.thrust, 100.0, pelhor::test::horizontal_tension(8000.0, 185.0, chain))));
    EXPECT_NEAR(least_within(layout.lines, layout.thrust, 100.0, 1e9), 23395.5, 0.05);
    ProgramFolder dir;
    dir.write("lines.pel", semisub_mooring(layout.lines));
    dir.write("thr.pel", "THRUSTER DATA\nFixed thruster\n1\n1 30.0 0.0 532.0 44.0 2 9000.0 1\nEND\n");
    const auto r = dir.run_line_mode({"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Refused", "/", "READ SYSTEM",
                                      "MOORING SYSTEM", "lines.pel", "THRUSTER DATA", "thr.pel", "0",
                                      "MOORING SYSTEM COMPUTATION", "NO", "OPTIMUM LINE TENSIONS", "0", "100", "5", "/", "99"});
    EXPECT_EQ(r.status, 0);
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_TRUE(has_line(listing, "** CANNOT FIND A SOLUTION **"));
    EXPECT_TRUE(has_line(listing, "No tensions within the lines' tables and breaking strengths balance"));
    EXPECT_FALSE(has_line(listing, "* OPTIMUM LINE TENSIONS *"));
}

// The main job's barge (examples/PELHOR.INP on spread4.pel) with every winch free: after EQUILIBRIUM
// POSITION has moved it north, line 1 is kept. Its pull is its present one, 758.4 kN total, and its
// horizontal tension that of the elastic catenary of spread4.pel's chain (800 m, w 1.0 kN/m, EA 7.854e5
// kN, 100 m from fairlead to bed) at that top tension, 658.5 kN. Own check of the balance: the lines
// pull from (40, 10), (-40, 10), (-40, -10), (40, -10) towards anchors placed 45, 135, 225 and 315 deg
// from them at the catenary's distance for 800 kN, the vessel at the printed equilibrium.
TEST(OptimumTensionsProgram, KeptLineEntersWithItsPresentPull) {
    ProgramFolder dir;
    std::string mooring = pelhor::test::file_text(std::string(PELHOR_SOURCE_DIR) + "/examples/spread4.pel");
    for (const char* n : {"1", "2", "3", "4"}) {
        const std::string fixed = std::string("     ") + n + "      1      1      0      1";
        const auto at = mooring.find(fixed);
        ASSERT_NE(at, std::string::npos) << n;
        mooring.replace(at, fixed.size(), std::string("     ") + n + "      1      1      1      1");
    }
    dir.write("spread4.pel", mooring);
    for (const char* f : {"barge.kor", "barge_damping.kor"}) dir.copy_from_source(std::string("examples/") + f, f);
    const std::string job = pelhor::test::file_text(std::string(PELHOR_SOURCE_DIR) + "/examples/PELHOR.INP");
    // the main job up to its equilibrium, then line 1 kept, 100 kN, offset 0, the direction offered
    const auto end = job.find("   VESSEL RESPONSE COMPUTATION");
    ASSERT_NE(end, std::string::npos);
    dir.write("PELHOR.INP", job.substr(0, end) + "OPTIMUM LINE TENSIONS\n1\n100\n0\n/\nYES\nYES\n99\n");
    EXPECT_EQ(dir.run({"-L"}).status, 0);
    const auto report = dir.lines("REPORT.DAT");
    const int eq = line_with(report, "* EQUILIBRIUM POSITION *");
    ASSERT_GE(eq, 0);
    const auto position = pelhor::test::row_numbers(report[static_cast<std::size_t>(eq) + 5]);
    ASSERT_EQ(position.size(), 3u);
    EXPECT_GT(position[0], 0.5);
    const auto p = printed(report, 4);
    ASSERT_EQ(p.horizontal.size(), 4u);

    const std::vector<pelhor::test::Segment> chain = {{800.0, 1.0, 1.0e8 * M_PI / 4 * 0.01}};
    EXPECT_NEAR(p.total[0], 758.4, 0.05);
    EXPECT_NEAR(p.horizontal[0], pelhor::test::horizontal_tension(p.total[0], 100.0, chain), 0.1);
    EXPECT_NEAR(p.horizontal[0], 658.5, 0.05);

    const double span = pelhor::test::hang(800.0, pelhor::test::horizontal_tension(800.0, 100.0, chain), chain, 1.0).distance;
    const double fairlead[4][2] = {{40.0, 10.0}, {-40.0, 10.0}, {-40.0, -10.0}, {40.0, -10.0}};
    double fx = p.force, fy = 0.0, mz = 0.0;
    EXPECT_NEAR(p.direction, 0.0, 0.05);
    for (int k = 0; k < 4; ++k) {
        const double a = (45.0 + 90.0 * k) * M_PI / 180.0;
        const double x = fairlead[k][0] + position[0], y = fairlead[k][1] + position[1];
        const double dx = fairlead[k][0] + span * std::cos(a) - x, dy = fairlead[k][1] + span * std::sin(a) - y;
        const double d = std::hypot(dx, dy), h = p.horizontal[static_cast<std::size_t>(k)];
        fx += h * dx / d;
        fy += h * dy / d;
        mz += h * (fairlead[k][0] * dy - fairlead[k][1] * dx) / d;
    }
    EXPECT_NEAR(fx, 0.0, 0.25);
    EXPECT_NEAR(fy, 0.0, 0.25);
    EXPECT_NEAR(mz, 0.0, 0.05 * 4 * 21.3 + 0.5);
}

}  // namespace
