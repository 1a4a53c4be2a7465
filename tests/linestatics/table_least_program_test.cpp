// Whole-program runs of the characteristic table of buoyed lines a current sweeps back over their
// stretch at the anchor, whose least tension lies nearer in than where the lowering's dip is born at the
// anchor: the table starts at that least, as the line of no links with its stretch on the bed laid by
// hand (friction_line.h) has it, and the line by distance at the first row's distance is that line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "characteristic_rows.h"
#include "current_test_line.h"
#include "program_run.h"

namespace {

using pelhor::test::characteristic_rows;
using pelhor::test::CurrentTestLine;
using pelhor::test::current_test_system;
using pelhor::test::FrictionLine;
using pelhor::test::friction_in_current;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::single_line;
using pelhor::test::typed_distance;
using pelhor::test::value;

struct Case {
    const char* name;
    CurrentTestLine line;
    const char* speed;
    const char* direction;  // of the current (0: from the fairlead towards the anchor)
    double in_plane;        // the reference's speed, positive from the anchor towards the fairlead (m/s)
    double lift_lo, lift_hi;  // where the reference seeks the tension the line leaves its stretch with (kN)
    // distances on either side of the least (m): the reference carries more there than at the first row
    std::vector<double> around;
    std::vector<double> asked;  // by distance, about the least (m)
    // the reference's longest step and samples of its searches for the lengths on the bed (on the long
    // line a step of 1 m and 16 samples move it by less than 1e-4 kN from 0.1 m and 64)
    double step = 0.5;
    int root_samples = 64;
};

// The reference's one line at `distance`, its stretch at the anchor turned (the line above comes down to
// it heading back towards the anchor); not found where none is met.
FrictionLine reference_at(const Case& c, double distance) {
    const auto lines = friction_in_current(relaxed_setting(c.line, distance, 1.0), c.line.fric, c.in_plane,
                                           c.lift_lo, c.lift_hi, false, 4, c.step, c.root_samples);
    return lines.size() == 1 ? lines.front() : FrictionLine{};
}

TEST(TableLeastProgram, LineSweptBackOverItsAnchorStretchStartsItsTableAtItsLeastTension) {
    // Each line comes down to its stretch at the anchor heading back towards the anchor; that stretch
    // runs on past its touch-down, turns and lies back to the anchor. Such lines lie from the lowering's
    // dip's other touch-down, whose two angles just above the tension where the dip is born lie closer
    // together than the touch-down search tells apart, and it lost them again a step on. Their tension
    // falls as the fairlead comes in. The table's first row is the least line: within 0.05 kN and 2e-5
    // of the tension (the table prints 0.1 kN) of the reference's least, which the reference's lines
    // on either side of it exceed, and the rows rise from it; by distance about the least gives the
    // reference's lines (to 0.05 kN and 2e-5 of the tension, with their tension at the anchor and
    // their length on the bed).
    //  - Sweep line 19 (2379.3 m of rope, a buoy of 65.1 kN and 1133.9 m of chain, 1411.68 m deep, on a
    //    frictionless bed falling 2.47 degrees) in 1 m/s from the anchor towards the fairlead: the rope
    //    is swept back over the anchor stretch at every distance from the fairlead over the anchor out
    //    to some 1100 m (the reference: 1756.100 kN at 0.02 m, 1756.141 kN at 60 m, 1756.306 kN at
    //    300 m, 1756.739 kN at 929.55 m). The table started at 929.55 m (1756.7 kN) and by distance
    //    refused 300 m and 929.55 m; the table now starts at 0.02 m (1756.1 kN).
    //  - The three chains with two buoys on a bed falling 1.97 degrees with friction 0.26, in 1 m/s from
    //    the fairlead towards the anchor: the reference's least is 21.573 kN at 6 to 7 m (21.575 kN at
    //    4 m, 21.577 kN at 10 m); the table starts at 6.73 m (it once started at 16.90 m, 21.611 kN).
    const char* e8 = "1.0E8";
    const Case cases[] = {
        {"sweep line 19, towards the fairlead",
         {{{2379.3, 0.15, "4.0E6", 0.05, 0.20, 1.2, 0.10, 0.0}, {1133.9, 0.10, e8, 1.60, 0.87, 2.4, 1.15, -65.1}},
          -2.47, 17.87, 1411.68, "20000.0", 0.0, "3"},
         "1.00", "180", 1.0, -1.5, -0.1, {60.0}, {0.02, 300.0}, 1.0, 16},
        {"three chains, falling 1.97 degrees, friction 0.26",
         {{{25.0, 0.0916, e8, 1.342, 0.87, 2.4, 1.15, 0.0}, {13.9, 0.0508, e8, 0.413, 0.87, 2.4, 1.15, -8.4},
           {25.9, 0.0907, e8, 1.316, 0.87, 2.4, 1.15, -31.2}},
          -1.97, 7.98, 42.35, "2000.0", 0.26, "3"},
         "1.00", "0", -1.0, -3.0, -0.3, {4.0, 10.0}, {6.73}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> typed;
        for (double x : c.asked) typed.push_back(typed_distance(x));
        ProgramFolder dir;
        // the line's own table takes some 20 s optimised, minutes unoptimised and checked
        pelhor::test::RunOptions options;
        options.seconds = 120 * pelhor::test::speed_limit_factor;
        single_line(dir, current_test_system(c.line), pelhor::test::line_data_answers(typed, {}, true),
                    pelhor::test::uniform_current(c.speed, c.direction), options);
        const auto report = dir.lines("REPORT.DAT");
        FrictionLine first;  // the reference at the first distance asked
        for (std::size_t k = 0; k < c.asked.size(); ++k) {
            SCOPED_TRACE("by distance at " + typed[k] + " m");
            const FrictionLine r = reference_at(c, c.asked[k]);
            ASSERT_TRUE(r.found);
            if (k == 0) first = r;
            const int n = static_cast<int>(k);
            EXPECT_EQ(value(report, "Horizontal distance to anchor", n), c.asked[k]);
            EXPECT_NEAR(value(report, "Line tension", n), r.top, 0.05 + 2.0e-5 * r.top);
            EXPECT_NEAR(value(report, "Tension at anchor", n), r.anchor, 0.05);
            EXPECT_NEAR(value(report, "Length on seabed", n), r.on_bed, 0.05);
        }
        const auto rows = characteristic_rows(report);
        ASSERT_EQ(rows.size(), 3u);
        SCOPED_TRACE("the table's first row at " + typed_distance(rows[0][0]) + " m");
        EXPECT_GT(rows[1][1], rows[0][1]);
        EXPECT_GT(rows[2][1], rows[1][1]);
        const FrictionLine least = rows[0][0] == c.asked.front() ? first : reference_at(c, rows[0][0]);
        ASSERT_TRUE(least.found);
        EXPECT_GT(least.turned, 0.0);
        EXPECT_NEAR(rows[0][1], least.top, 0.05 + 2.0e-5 * least.top);
        for (double around : c.around) {
            SCOPED_TRACE("the reference at " + typed_distance(around) + " m");
            const FrictionLine r = reference_at(c, around);
            ASSERT_TRUE(r.found);
            EXPECT_GT(r.top, least.top);
        }
    }
}

// The line in 1 m/s from the anchor towards the fairlead asked by distance at `scan`, and its table
// first where `table`: the report.
std::vector<std::string> in_current_from_the_anchor(const CurrentTestLine& line, const std::vector<std::string>& scan,
                                                    bool table = true) {
    pelhor::test::RunOptions options;
    options.seconds = 120 * pelhor::test::speed_limit_factor;
    ProgramFolder dir;
    single_line(dir, current_test_system(line),
                table ? pelhor::test::line_data_answers(scan, {}, true) : pelhor::test::line_data_answers(scan),
                pelhor::test::uniform_current("1.00", "180"), options);
    return dir.lines("REPORT.DAT");
}

TEST(TableLeastProgram, TableInACurrentStartsAtTheBottomOfASharpBendOfTheTension) {
    // Sweep line 17 in 1 m/s from the anchor towards the fairlead: from the anchor 500.2 m of chain,
    // 396.2 and 417.4 m of wire, a buoy of 316.9 kN and 495.4 m of rope, from 850.95 m deep to a fairlead
    // 20.69 m deep over a level bed with friction 0.4. Nearer in than some 626 m the line is found only
    // across the lowering's jumps, and there its tension falls to its least at a sharp bend, some 17 N a
    // metre on the near side and 10 N a metre beyond (9.73 kN about 622.7 m, 9.75 kN at 624.4 m). The
    // least is taken from this program's own lines by distance every 0.1 m across the bend (each figure
    // is the program's line at a distance asked, which the table's search is to find the least of): the
    // table's first row lies among the distances carrying the least scanned, and the line by distance
    // at that row carries it to the printed digit. Stepping in from the edge alone, the row stood where
    // the steps happened to end: with the level bed taken as exactly level 1.7 m out, 0.02 kN above the
    // least.
    const CurrentTestLine line{{{500.2, 0.10, "1.0E8", 1.60, 0.87, 2.4, 1.15, 0.0},
                                {396.2, 0.08, "1.0E8", 0.30, 0.80, 1.2, 0.10, 0.0},
                                {417.4, 0.08, "1.0E8", 0.30, 0.80, 1.2, 0.10, 0.0},
                                {495.4, 0.15, "4.0E6", 0.05, 0.20, 1.2, 0.10, -316.9}},
                               0.0, 20.69, 850.95, "20000.0", 0.4, "3"};
    std::vector<std::string> scan;
    for (int k = 0; k <= 16; ++k) scan.push_back(typed_distance(622.0 + 0.1 * k));
    const auto report = in_current_from_the_anchor(line, scan);
    std::vector<double> tension;
    for (std::size_t k = 0; k < scan.size(); ++k) tension.push_back(value(report, "Line tension", static_cast<int>(k)));
    const double t_least = *std::min_element(tension.begin(), tension.end());
    // the scan spans the bend: both its ends carry more than its least
    ASSERT_GT(tension.front(), t_least);
    ASSERT_GT(tension.back(), t_least);
    double near = 0, far = 0;  // the distances scanned carrying the least
    for (std::size_t k = 0; k < scan.size(); ++k) {
        if (tension[k] != t_least) continue;
        far = 622.0 + 0.1 * static_cast<double>(k);
        if (near == 0) near = far;
    }
    const auto rows = characteristic_rows(report);
    ASSERT_EQ(rows.size(), 3u);
    SCOPED_TRACE("the table's first row at " + typed_distance(rows[0][0]) + " m");
    EXPECT_GE(rows[0][0], near - 0.05);
    EXPECT_LE(rows[0][0], far + 0.05);
    EXPECT_NEAR(rows[0][1], t_least, 0.051);
    EXPECT_LE(value(in_current_from_the_anchor(line, {typed_distance(rows[0][0])}, false), "Line tension", 0),
              t_least + 0.0051);
}

TEST(TableLeastProgram, TableInACurrentStartsAtTheInnerEdgeOfItsLinesWhereTheTensionFallsToIt) {
    // Sweep line 21 of a later set in 1 m/s from the anchor towards the fairlead: from the anchor 502.6 m
    // of wire, 923.7 m of chain, 852.4 m of wire under a buoy of 721.9 kN and 389.4 m of rope under one
    // of 704.8 kN, from 1392.43 m deep to a fairlead 23.88 m deep, the bed rising 2.96 degrees, friction
    // 0.36. By distance the tension falls some 0.58 kN a metre all the way in to where the lines end,
    // near 1757.9 m (187.81 kN at 1773 m, 180.20 at 1760, 179.00 at 1757.9). The table is to start
    // there, at or below the least the lines by distance carry; the steps in from the edge of the lines
    // first found stopped 15 m out, at 187.8 kN.
    const CurrentTestLine line{{{502.6, 0.08, "1.0E8", 0.30, 0.80, 1.2, 0.10, 0.0},
                                {923.7, 0.10, "1.0E8", 1.60, 0.87, 2.4, 1.15, 0.0},
                                {852.4, 0.08, "1.0E8", 0.30, 0.80, 1.2, 0.10, -721.9},
                                {389.4, 0.15, "4.0E6", 0.05, 0.20, 1.2, 0.10, -704.8}},
                               2.96, 23.88, 1392.43, "20000.0", 0.36, "3"};
    const std::vector<double> asked{1773.0, 1760.0, 1758.0, 1757.9};
    std::vector<std::string> scan;
    for (const double x : asked) scan.push_back(typed_distance(x));
    const auto report = in_current_from_the_anchor(line, scan);
    std::vector<double> tension;
    for (std::size_t k = 0; k < scan.size(); ++k) tension.push_back(value(report, "Line tension", static_cast<int>(k)));
    // falling all the way in: the innermost asked carries the least
    for (std::size_t k = 1; k < tension.size(); ++k) ASSERT_LT(tension[k], tension[k - 1]);
    const auto rows = characteristic_rows(report);
    ASSERT_EQ(rows.size(), 3u);
    SCOPED_TRACE("the table's first row at " + typed_distance(rows[0][0]) + " m");
    EXPECT_LE(rows[0][1], tension.back() + 0.05);
    EXPECT_GE(rows[0][0], asked.back() - 1.0);
    EXPECT_LE(rows[0][0], asked.back() + 0.05);
}

}  // namespace
