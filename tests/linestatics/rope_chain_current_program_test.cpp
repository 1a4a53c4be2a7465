// Whole-program runs of COMPUTATION OF LINE DATA (by distance and by tension) and of the characteristic
// table on a buoyed line of rope, chain, a 401.4 kN buoy and chain lying on the bed twice, on a bed
// falling 3.6 degrees towards the fairlead with friction 0.99, in 0.5 m/s from the fairlead towards the
// anchor; checked against the line of no links with its stretches on the bed laid by hand
// (friction_line.h). The upper chain hangs from the fairlead to the bed, lies on it and rises to the
// buoy; the lower chain comes down from the buoy swept back over the stretch at the anchor, which runs on
// past its touch-down and turns. Nearer in than about 479 m the arc over the buoy lifts off the stretch
// between the touch-downs with no tension, that stretch lying slack (turned_middle_in_current); further
// out the line above pulls it tight and the arc lifts off pulled too (friction_in_current with the line
// coming down to the bed again). There the friction on that stretch takes the tension off about as fast
// as the arcs lifting off further along it need less, and at one fairlead tension the arcs lifting off
// anywhere along it nearly touch the bed: the program used to refuse 480-520 m, and its table started at
// 520.97 m, 555.1 kN, where the least line (535.8 kN, where the line above leaves that stretch with no
// tension) lies near 444.4 m.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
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
using pelhor::test::CurrentTestSegment;
using pelhor::test::current_test_system;
using pelhor::test::FrictionLine;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::single_line;
using pelhor::test::tolerance;
using pelhor::test::typed_distance;
using pelhor::test::value;

// 179.3 m of rope, 392.4 m of chain, a 401.4 kN buoy and 481.1 m of chain from 329.99 m deep to a
// fairlead 22.64 m deep.
const CurrentTestLine& rope_and_chains() {
    static const CurrentTestLine line{{{179.3, 0.15, "4.0E6", 0.05, 0.2, 1.2, 0.1, 0.0},
                                       {392.4, 0.1, "1.0E8", 1.6, 0.87, 2.4, 1.15, 0.0},
                                       {481.1, 0.1, "1.0E8", 1.6, 0.87, 2.4, 1.15, -401.4}},
                                      -3.6, 22.64, 329.99, "20000.0", 0.99, "12"};
    return line;
}

constexpr double MU = 0.99, SPEED = 0.5;

// The reference's line at distance x: nearer in than about 479 m (`pulled` false), the stretch between the
// touch-downs slack where the arc over the buoy leaves it (the line above pulling it with up to 20.3 kN,
// or coming down to it heading back with up to 19.7 kN); further out, pulled tight with the stretch at the
// anchor turned (the arc coming down to it heading back with 0.1 to 7.7 kN). In steps of 0.5 m; `fine`:
// a slack stretch the line above leaves with less than 2.3 kN, in steps of 0.02 m (the line above comes
// down to it almost upright, sharply bent at its foot, and 0.5 m steps put its tension 0.12 kN high).
// Not found: NaN top.
FrictionLine reference_at(double x, bool pulled, bool fine = false) {
    const auto setting = relaxed_setting(rope_and_chains(), x, 1.0);
    FrictionLine best;
    best.top = std::nan("");
    const auto keep = [&](const FrictionLine& f) {
        if (!(std::fabs(f.distance - x) <= 1.0e-3)) return;
        if (std::isnan(best.top) || f.top < best.top) best = f;
    };
    if (fine)
        for (const auto& t : pelhor::test::turned_middle_in_current(setting, MU, -SPEED, -1.7, 2.3, 1000.0, 8, 0.02))
            keep(t.line);
    else if (!pulled)
        for (const auto& t : pelhor::test::turned_middle_in_current(setting, MU, -SPEED, -19.7, 20.3, 1000.0, 40, 0.5))
            keep(t.line);
    else
        for (const auto& f : pelhor::test::friction_in_current(setting, MU, -SPEED, -7.7, -0.1, true, 8, 0.5))
            keep(f);
    return best;
}

std::vector<std::string> current() { return pelhor::test::uniform_current("0.5", "0"); }

// By distance the program gives the reference's line, both where the arc over the buoy lifts off the
// stretch between the touch-downs with no tension (420, 460 m) and where it lifts off pulled
// (480-520 m: refused before, the arc's lift-off jumping across that stretch).
TEST(RopeChainCurrentProgram, ByDistanceGivesTheLineWhoseArcLiftsOffTheStretchBetweenTouchDowns) {
    const std::vector<double> xs{420.0, 460.0, 480.0, 500.0, 520.0};
    const std::vector<bool> pulled{false, false, true, true, true};
    std::vector<std::string> typed;
    for (const double x : xs) typed.push_back(typed_distance(x));
    ProgramFolder dir;
    single_line(dir, current_test_system(rope_and_chains()), pelhor::test::line_data_answers(typed), current());
    const auto report = dir.lines("REPORT.DAT");
    for (std::size_t k = 0; k < xs.size(); ++k) {
        SCOPED_TRACE(typed[k]);
        const FrictionLine ref = reference_at(xs[k], pulled[k]);
        ASSERT_FALSE(std::isnan(ref.top));
        const int n = static_cast<int>(k);
        EXPECT_EQ(value(report, "Horizontal distance to anchor", n), xs[k]);
        EXPECT_NEAR(value(report, "Line tension", n), ref.top, tolerance(ref.top));
        EXPECT_NEAR(value(report, "Horizontal component of tension", n), std::fabs(ref.horizontal),
                    tolerance(ref.top));
        EXPECT_NEAR(value(report, "Tension at anchor", n), ref.anchor, 0.005);
    }
}

// The table starts at the least line: where the line above leaves the stretch between the touch-downs
// with no tension. The reference carries 536.21 kN at 440.53 m, 535.685 at 444.53 m and 536.75 at
// 448.53 m; the table used to start at 520.97 m with 555.1 kN.
TEST(RopeChainCurrentProgram, TableStartsAtTheLeastLine) {
    ProgramFolder dir;
    single_line(dir, current_test_system(rope_and_chains()), pelhor::test::line_data_answers({}, {}, true),
                current());
    const auto rows = characteristic_rows(dir.lines("REPORT.DAT"));
    ASSERT_FALSE(rows.empty());
    // the reference at the row's distance, and on either side of it
    const FrictionLine at_row = reference_at(rows[0][0], false, true);
    ASSERT_FALSE(std::isnan(at_row.top));
    EXPECT_NEAR(rows[0][0], 444.5, 0.5);
    // printed to 0.1 kN
    EXPECT_NEAR(rows[0][1], at_row.top, 0.06);
    EXPECT_NEAR(rows[0][2], std::fabs(at_row.horizontal), 0.06);
    for (const double x : {rows[0][0] - 4.0, rows[0][0] + 4.0}) {
        const FrictionLine ref = reference_at(x, false);
        ASSERT_FALSE(std::isnan(ref.top));
        EXPECT_GT(ref.top, rows[0][1] - 0.05) << x;
    }
}

// By tension the program gives a line the reference carries that tension at: 540 kN with the arc over
// the buoy lifting off the slack stretch (two such lines, about 418 and 457 m), 553.99 kN with it lifting
// off pulled (about 500 m). Both tensions were below the table's old first row.
TEST(RopeChainCurrentProgram, ByTensionGivesALineOfTheTensionAsked) {
    const std::vector<double> ts{540.0, 553.99};
    ProgramFolder dir;
    single_line(dir, current_test_system(rope_and_chains()),
                pelhor::test::line_data_answers({}, {"540.00", "553.99"}), current());
    const auto report = dir.lines("REPORT.DAT");
    const std::string quoted = "by tension it answers 540 and 553.99 kN (456.88 and 499.94 m, on the table's side of the least)";
    EXPECT_NE(pelhor::test::joined_text(pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs" /
                                                                "limitations.md"))
                  .find(quoted),
              std::string::npos)
        << quoted;
    for (std::size_t k = 0; k < ts.size(); ++k) {
        SCOPED_TRACE(ts[k]);
        const int n = static_cast<int>(k);
        EXPECT_NEAR(value(report, "Line tension", n), ts[k], 0.005);
        const double x = value(report, "Horizontal distance to anchor", n);
        ASSERT_TRUE(std::isfinite(x));
        const FrictionLine ref = reference_at(x, ts[k] > 550.0);
        ASSERT_FALSE(std::isnan(ref.top));
        // (the distance printed to 0.01 m: the tension changes by less than 0.6 kN a metre here)
        EXPECT_NEAR(ref.top, ts[k], tolerance(ts[k]) + 0.003);
        // the table's side of its least (444.53 m): the line nearer in that carries 540 kN too (418.35 m)
        // is not the one given
        EXPECT_GT(x, 444.53);
        EXPECT_EQ(x, k == 0 ? 456.88 : 499.94);
        EXPECT_NEAR(value(report, "Horizontal component of tension", n), std::fabs(ref.horizontal),
                    tolerance(ts[k]) + 0.003);
    }
}

}  // namespace
