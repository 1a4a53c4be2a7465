// Whole-program runs of OPTIMUM LINE TENSIONS (`pelhor -L` in a scratch folder): three winch lines
// balance a thruster and a line that keeps its tension.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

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
        // 600 kN at the least: H1 = 600 kN at 1040 m, H2 = H3 = 700 kN at 1050 m, beyond the table's
        // last distance of 1030 m; the message gives these distances, not the tensions
        ProgramFolder dir;
        const auto r = run(dir, radial, {"600", "5", "/", "NO", "NO", "99"});
        EXPECT_EQ(r.status, 0);
        const auto listing = dir.lines("PELHOR.LIS");
        const auto has_text = [&](const std::string& text) {
            for (const auto& l : listing)
                if (l.find(text) != std::string::npos) return true;
            return false;
        };
        EXPECT_TRUE(has_text("ATTEMPT TO PLACE UPPER TERMINAL POINT OF LINE  1    1.04000E+03 M"));
        EXPECT_TRUE(has_text("ATTEMPT TO PLACE UPPER TERMINAL POINT OF LINE  2    1.05000E+03 M"));
        EXPECT_TRUE(has_text("MAX DISTANCE IS    1.03000E+03 M"));
        EXPECT_FALSE(has_text("E+05 M"));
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

// Winch lines on the semi-submersible's chain characteristic, radial from fairleads on a 40 m circle
// (each placed by its direction and 1500 kN), the fairlead coordinates written to `decimals`; two
// fixed thrusters at the origin push 1082.8 kN along x and 1123.1 kN along y, no yaw moment. The
// answers keep the lines `kept`, then minimum 100 kN, offset 0, the direction offered. Returns the
// horizontal tension (kN) of each line as printed, none when no table was printed.
std::vector<double> radial_tensions(const std::vector<double>& angles, int decimals, const std::vector<int>& kept,
                                    const char* offset = "0") {
    ProgramFolder dir;
    const std::string semisub = pelhor::test::file_text(std::string(PELHOR_SOURCE_DIR) + "/examples/semisub/semisub.pel");
    std::string text = "' Radial winch lines\nVESSEL POSITION\nRadial winch lines\n 0.0 0.0 0.0 0.0\n";
    for (std::size_t k = 0; k < angles.size(); ++k) {
        const double a = angles[k] * 3.14159265358979 / 180.0;
        char fairlead[64];
        std::snprintf(fairlead, sizeof fairlead, "%.*f %.*f", decimals, 40.0 * std::cos(a), decimals, 40.0 * std::sin(a));
        text += "LINE DATA\n " + std::to_string(k + 1) + " 1 1 1 1\n " + fairlead + "\n " + std::to_string(angles[k]) +
                " 1500.0 0.0\n";
    }
    text += semisub.substr(semisub.find("LINE CHARACTERISTIC DATA"));
    dir.write("lines.pel", text);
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
          "the lines facing the force best take it with the least tensions that balance, all other lines at the "
          "minimum; a moment to hold gives \"** CANNOT FIND A SOLUTION **\" and \"No line gives a yaw moment\"",
          "On radial lines the offset moves no load",
          "only a moment they cannot take, one that asks them for less moment than they give at the minimum tension"})
        EXPECT_NE(guide.find(statement), std::string::npos) << statement;
}

}  // namespace
