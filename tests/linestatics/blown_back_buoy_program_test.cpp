// By distance and the characteristic table's first row in a current on a buoyed line whose buoy and the
// light rope above it are blown back past the anchor: 268.9 m of chain at the anchor, 280.3 and 227 m of
// rope, a buoy of 215.7 kN and 248.4 m of rope, from an anchor 608.69 m deep to a fairlead 11.52 m deep on
// a bed falling 3.51 degrees towards the fairlead with friction 0.71, in 1 m/s from the fairlead towards
// the anchor, in the line's plane and at 45 degrees to it. Out to some 498 m the chain leaves the bed
// heading back towards the anchor (pulling it with up to 59 kN), so the chain on the bed runs on past its
// touch-down, turns with no tension and lies back to the anchor; the buoy hangs behind the anchor near
// in, the rope above it looping down and back before it rises to the fairlead, and the tension is least
// with the fairlead over the anchor. The reference: the line of no links with its stretch at the anchor
// so laid (friction_line_at). Near in, the chain's length on the bed that brings the line to the
// fairlead's height folds back over one pull (each metre of chain hung from the bed or laid on it takes
// 1.6 kN off or on the few the rope above the buoy carries): the line over the anchor is the middle of
// three lines of that pull. Further out the buoy rises to the surface: the reference's lines have it
// under water out to about 490.4 m (0.54 m deep at 472 m, 0.29 m at 480 m: 58.105 and 59.312 kN) and
// from about 500.3 m on, above it between. The program lays the line on a mesh of its own (in 1 m/s steps
// of some 25 m, each loaded as at its middle), which stands the buoy 5 mm higher than the reference does
// (1.9 mm under water at 490.1 m where the reference's is 6.8 mm, both carrying 60.750 kN; on a mesh a
// hundred times finer 6.76 mm): its buoy reaches the surface, where its table ends, at about 490.17 m, and
// it refuses the distances from there to 490.4 m. Nearer in the line the lowering meets first at the
// distance has its buoy above the surface, or (from 470.5 to 471.5 m) first comes down to the bed with its
// anchor end already past the anchor; the line with the buoy under water lies from another touch-down,
// which the search by distance then looks for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "characteristic_rows.h"
#include "current_test_line.h"
#include "program_run.h"
#include "sweep_line_28.h"

namespace {

using pelhor::test::chain_and_ropes;
using pelhor::test::characteristic_rows;
using pelhor::test::current_test_system;
using pelhor::test::FrictionLine;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::RelaxedCurrent;
using pelhor::test::single_line;
using pelhor::test::tolerance;
using pelhor::test::typed_distance;
using pelhor::test::value;

const double MU = chain_and_ropes().fric;

struct Case {
    double x;            // the distance (m)
    double lift, on_bed; // where the reference starts: the chain's pull where it leaves the bed along it
                         // (kN, negative heading back) and its length on the bed with the run (m)
};

// The reference's line at distance x started from the case's pull and length on the bed.
FrictionLine reference_at(const Case& c, const RelaxedCurrent& current) {
    return pelhor::test::friction_line_at(relaxed_setting(chain_and_ropes(), c.x, 1.0), MU, current, c.lift, c.on_bed);
}

// 1 m/s in the plane. The reference: 5.81692 kN at 0.01 m (4.45154 horizontal, 3.74438 vertical, 159.4597 m on
// the bed, 47.66 m of it run on and turned), 7.47667 kN at 100 m, 26.81073 at 300 m, 45.87166 at 400 m,
// 57.79609 at 470 m, 57.87358 at 470.5 m, 57.95091 at 471 m, 58.02807 at 471.5 m, 58.10507 at 472 m,
// 59.31216 at 480 m and 60.59937 at 489 m (the buoy 0.035 m under water), none left at the anchor.
TEST(BlownBackBuoyProgram, LinesWhoseChainLeavesTheBedHeadingBackAreGivenByDistance) {
    const std::vector<Case> cases{{0.01, -58.70, 159.44}, {100.0, -57.7, 160.6}, {300.0, -34.3, 156.7},
                                  {400.0, -16.0, 153.5}, {470.0, -4.1, 151.1}, {470.5, -4.1, 151.1},
                                  {471.0, -4.0, 151.1}, {471.5, -3.9, 151.1}, {472.0, -3.8, 151.0},
                                  {480.0, -2.6, 150.7}, {489.0, -1.3, 150.4}};
    std::vector<std::string> typed;
    for (const Case& c : cases) typed.push_back(typed_distance(c.x));
    ProgramFolder dir;
    single_line(dir, current_test_system(chain_and_ropes()), pelhor::test::line_data_answers(typed),
                pelhor::test::uniform_current("1.0", "0"));
    const auto report = dir.lines("REPORT.DAT");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].x);
        const int k = static_cast<int>(i);
        const FrictionLine ref = reference_at(cases[i], {-1.0, 0.0});
        ASSERT_TRUE(ref.found);
        ASSERT_LT(ref.lift, 0.0);
        EXPECT_NEAR(value(report, "Horizontal distance to anchor", k), cases[i].x, 0.005);
        EXPECT_NEAR(value(report, "Line tension", k), ref.top, tolerance(ref.top));
        EXPECT_NEAR(value(report, "Horizontal component of tension", k), ref.horizontal, tolerance(ref.top));
        EXPECT_NEAR(value(report, "Vertical component of tension", k), ref.vertical, tolerance(ref.top));
        EXPECT_NEAR(value(report, "Tension at anchor", k), 0.0, 0.05);
        EXPECT_NEAR(value(report, "Length on seabed", k), ref.on_bed, 0.05);
    }
}

// By tension the line is the one whose buoy stays in the water: the line the lowering meets first with
// 58.105 kN stands 9.6 m further out with its buoy 0.33 m above the surface, and with 58.3 kN the search
// settles on none. The reference carries 58.105 kN at 471.9995 m and 58.3 at 473.2708 m (0.155 kN more a
// metre out); at the distance printed it carries the tension asked.
TEST(BlownBackBuoyProgram, LinesWhoseBuoyStaysInTheWaterAreGivenByTension) {
    const std::vector<std::string> typed{"58.105", "58.30"};
    ProgramFolder dir;
    single_line(dir, current_test_system(chain_and_ropes()), pelhor::test::line_data_answers({}, typed),
                pelhor::test::uniform_current("1.0", "0"));
    const auto report = dir.lines("REPORT.DAT");
    for (std::size_t i = 0; i < typed.size(); ++i) {
        SCOPED_TRACE(typed[i]);
        const int k = static_cast<int>(i);
        const double asked = std::stod(typed[i]);
        const double x = value(report, "Horizontal distance to anchor", k);
        ASSERT_TRUE(std::isfinite(x));
        const FrictionLine ref = reference_at({x, -3.8, 151.0}, {-1.0, 0.0});
        ASSERT_TRUE(ref.found);
        ASSERT_LT(ref.lift, 0.0);
        EXPECT_NEAR(value(report, "Line tension", k), asked, 0.01);  // printed to 0.01 kN
        EXPECT_NEAR(ref.top, asked, tolerance(ref.top));
        EXPECT_NEAR(value(report, "Horizontal component of tension", k), ref.horizontal, tolerance(ref.top));
        EXPECT_NEAR(value(report, "Vertical component of tension", k), ref.vertical, tolerance(ref.top));
        EXPECT_NEAR(value(report, "Tension at anchor", k), 0.0, 0.05);
        EXPECT_NEAR(value(report, "Length on seabed", k), ref.on_bed, 0.05);
    }
}

// The table starts with the fairlead over the anchor, where the line is least: in 1 m/s in the plane at
// 0.01 m, 5.8 kN (the reference 5.81692 kN); at 45 degrees at 0.01 m too, in the plane 3.5 kN horizontal and
// 3.2 vertical (the reference 3.54204 and 3.19054, 4.76714 kN), the current across the plane adding its
// 27.5 kN across it. By distance at 0.51 m at 45 degrees the reference gives 4.77370 kN.
TEST(BlownBackBuoyProgram, TableStartsWithTheFairleadOverTheAnchor) {
    const double across = std::sqrt(0.5);
    struct Direction {
        const char* degrees;
        RelaxedCurrent current;
        Case start;
    };
    const Direction directions[] = {{"0", {-1.0, 0.0}, {0.01, -58.70, 159.44}},
                                    {"45", {-across, across}, {0.01, -44.0, 157.19}}};
    for (const Direction& d : directions) {
        SCOPED_TRACE(std::string("current towards ") + d.degrees + " degrees");
        ProgramFolder dir;
        single_line(dir, current_test_system(chain_and_ropes()), pelhor::test::line_data_answers({"0.51"}, {}, true),
                    pelhor::test::uniform_current("1.0", d.degrees));
        const auto report = dir.lines("REPORT.DAT");
        const auto rows = characteristic_rows(report);
        ASSERT_GE(rows.size(), 2u);
        const FrictionLine ref = reference_at(d.start, d.current);
        ASSERT_TRUE(ref.found);
        // the row's figures printed to 0.1 kN
        EXPECT_NEAR(rows[0][0], 0.01, 0.005);
        EXPECT_NEAR(rows[0][2], ref.horizontal, tolerance(ref.top) + 0.05);
        EXPECT_NEAR(rows[0][4], ref.vertical, tolerance(ref.top) + 0.05);
        EXPECT_NEAR(rows[0][6], 0.0, 0.05);
        EXPECT_GT(rows[1][1], rows[0][1]);
        // by distance half a metre out
        const FrictionLine out = reference_at({0.51, ref.lift, ref.on_bed}, d.current);
        ASSERT_TRUE(out.found);
        EXPECT_GT(out.top, ref.top);
        EXPECT_NEAR(value(report, "Line tension", 0), out.top, tolerance(out.top));
    }
}

}  // namespace
