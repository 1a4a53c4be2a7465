// Whole-program runs of the characteristic table and of COMPUTATION OF LINE DATA on buoyed lines whose
// least line leans away from the anchor at its top, in a current: the table starts at the line of least
// tension, checked against the line of no links with its stretches on the bed laid by hand
// (friction_line.h), and by distance at that line the program gives the same line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "characteristic_rows.h"
#include "current_test_line.h"
#include "program_run.h"

namespace {

using pelhor::test::characteristic_rows;
using pelhor::test::CurrentTestLine;
using pelhor::test::CurrentTestSegment;
using pelhor::test::FrictionLine;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::typed_distance;
using pelhor::test::value;

const CurrentTestSegment chain{0.0, 0.1, "1.0E8", 1.6, 0.87, 2.4, 1.15, 0.0};
const CurrentTestSegment wire{0.0, 0.08, "1.0E8", 0.3, 0.8, 1.2, 0.1, 0.0};
const CurrentTestSegment rope{0.0, 0.15, "4.0E6", 0.05, 0.2, 1.2, 0.1, 0.0};

// `kind` of `length` metres with the vertical force `force` at its lower end (kN; negative: a buoy).
CurrentTestSegment piece(const CurrentTestSegment& kind, double length, double force = 0.0) {
    CurrentTestSegment s = kind;
    s.length = length;
    s.point_force = force;
    return s;
}

// One line, its current and its least line: where the reference puts it (m), how far from there the
// table's first row may lie (m), and the reference's line there.
struct Least {
    const char* name;
    CurrentTestLine line;
    const char* speed;
    const char* direction;
    double x, x_tol;
    FrictionLine ref;
    double anchor;  // the tension at the anchor (kN)
    double on_bed;  // the length on the bed (m; NaN: not checked)
};

// 906.8 m of wire, a 176.4 kN buoy and 972.7 m of chain from 1001.43 m deep to a fairlead 5.24 m deep, on
// a frictionless bed falling 3.18 degrees towards the fairlead, in 0.01 m/s from the fairlead towards
// the anchor. Nearer in than the still-water line whose upright rise leaves the wire on the bed without
// tension (700.9 m, 1441.5 kN), the wire lying down the bed from the anchor hangs on it by its weight
// down the slope, turns with no tension and lies back up the bed, hanging on the line above; the top
// leans away from the anchor, and the bed, bearing the wire's weight on its slope, balances the pull
// (the drag is some 20 N). The line of no links finds that line at every distance in to the anchor,
// its tension falling all the way: 1437.73 kN at 10 m, 1437.68 at 1 m and 0.01 m; the same to 1e-4 kN
// in still water. The table used to start at 698.53 m, 1441.5 kN. On this frictionless slope the
// stretch from the anchor to the turn carries w sin a a metre down to none at the turn, which the
// reference lays without tension: the anchor's pull is checked by hand.
Least seven() {
    Least c{"wire, buoy and chain, 0.01 m/s from the fairlead",
            {{piece(wire, 906.8), piece(chain, 972.7, -176.4)}, -3.18, 5.24, 1001.43, "20000.0", 0.0, "12"},
            "0.01", "0", 0.01, 1.0, {}, 0.0, 0.0};
    const auto ref = pelhor::test::friction_in_current(relaxed_setting(c.line, c.x, 1.0), 0.0, -0.01, -8.0, -2.0,
                                                       false, 3, 0.5);
    if (ref.size() == 1) {
        c.ref = ref.front();
        const double pi = 3.14159265358979323846;
        c.anchor = 0.3 * std::sin(3.18 * pi / 180) * (c.ref.on_bed - c.ref.turned);
        c.on_bed = c.ref.on_bed;
    }
    return c;
}

// 533.9 m of chain, a 32.6 kN clump, 498.9 m of rope, a 429.7 kN buoy, 632.8 m of chain and 416.3 m of
// rope from 1204.89 m deep to a fairlead 12.85 m deep, on a bed falling 3.96 degrees towards the
// fairlead with friction 0.25, in 1 m/s towards the fairlead. The current holds the top leaning away
// from the anchor, and the tension is least where the chain leaves the bed pulled by some 13 kN: the
// line of no links gives 746.3900 / 746.3845 / 746.3837 / 746.3842 / 746.3892 kN at 150 / 155 / 157.5
// / 160 / 165 m. The table used to start at 316.59 m, 749.2 kN, a line (749.24 kN) but not the least.
Least eight() {
    Least c{"chains, ropes, clump and buoy, 1 m/s towards the fairlead",
            {{piece(chain, 533.9), piece(rope, 498.9, 32.6), piece(chain, 632.8, -429.7), piece(rope, 416.3)},
             -3.96, 12.85, 1204.89, "20000.0", 0.25, "12"},
            "1.0", "180", 157.5, 7.5, {}, 0.0, 0.0};
    const auto ref = pelhor::test::friction_in_current(relaxed_setting(c.line, c.x, 1.0), 0.25, 1.0, 5.0, 25.0,
                                                       false, 3, 0.5);
    if (ref.size() == 1) {
        c.ref = ref.front();
        c.anchor = c.ref.anchor;
        c.on_bed = c.ref.on_bed;
    }
    return c;
}

// 600 m of chain, a 300 kN buoy and 1500 m of wire from 900 m deep to a fairlead 20 m deep, on a bed
// falling 6 degrees towards the fairlead with friction 1.0, in 0.1 m/s towards the fairlead: the wire
// rising almost upright from the bed leans away from the anchor at its top. The line of no links with
// the stretch between the touch-downs slack where the arc over the buoy leaves it
// (turned_middle_in_current) gives 287.2459 / 287.2455 / 287.2453 / 287.2473 / 287.2472 kN at 738.70 /
// 738.78 / 738.90 / 738.98 / 739.06 m, least at 738.90 m where the rise comes down to that stretch
// with no tension. The table used to start at 739.57 m.
Least deep() {
    Least c{"deep chain and wire, 0.1 m/s towards the fairlead",
            {{{600.0, 0.076, "1.0E8", 1.2, 0.87, 2.4, 1.15, 0.0}, {1500.0, 0.07, "1.0E8", 0.3, 0.8, 1.2, 0.1, -300.0}},
             -6.0, 20.0, 900.0, "8000.0", 1.0, "3"},
            "0.1", "180", 738.90, 0.1, {}, 0.0, std::nan("")};
    const auto ref = pelhor::test::turned_middle_in_current(relaxed_setting(c.line, c.x, 1.0), 1.0, 0.1, -0.1, 0.0507,
                                                            1200.0, 15, 0.2);
    if (ref.size() == 1) {
        c.ref = ref.front().line;
        c.ref.found = true;
        c.anchor = c.ref.anchor;
    }
    return c;
}

// The table's first row is the least line, and by distance there the program gives that line.
void starts_at_least_line(const Least& c) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.ref.found);
    ProgramFolder dir;
    pelhor::test::single_line(dir, pelhor::test::current_test_system(c.line),
                              pelhor::test::line_data_answers({typed_distance(c.x)}, {}, true),
                              pelhor::test::uniform_current(c.speed, c.direction));
    const auto report = dir.lines("REPORT.DAT");
    const auto rows = characteristic_rows(report);
    ASSERT_FALSE(rows.empty());
    // the first row printed to 0.01 m and 0.1 kN
    EXPECT_NEAR(rows[0][0], c.x, c.x_tol);
    EXPECT_NEAR(rows[0][1], c.ref.top, 0.06);
    EXPECT_NEAR(rows[0][2], c.ref.horizontal, 0.06);
    // by distance at the least line: that line
    EXPECT_EQ(value(report, "Horizontal distance to anchor", 0), std::stod(typed_distance(c.x)));
    EXPECT_NEAR(value(report, "Line tension", 0), c.ref.top, 0.02);
    EXPECT_NEAR(value(report, "Horizontal component of tension", 0), std::fabs(c.ref.horizontal), 0.02);
    EXPECT_NEAR(value(report, "Tension at anchor", 0), c.anchor, 0.02);
    if (!std::isnan(c.on_bed)) {
        EXPECT_NEAR(value(report, "Length on seabed", 0), c.on_bed, 0.05);
    }
}

TEST(LeastLineProgram, WireTurnedDownAFrictionlessFallingBedInAFaintCurrentStartsTheTableAtTheAnchor) {
    starts_at_least_line(seven());
}

TEST(LeastLineProgram, LineSweptAwayFromItsAnchorOnABedWithFrictionStartsTheTableAtItsLeastLine) {
    starts_at_least_line(eight());
}

TEST(LeastLineProgram, DeepChainAndWireLeaningAwayFromItsAnchorStartsTheTableAtItsLeastLine) {
    starts_at_least_line(deep());
}

}  // namespace
