// The characteristic table of a buoyed line lying on the bed twice in a current, whose lines nearer in
// than a gap of distances the table's scan finds no line at carry less: 705 m of rope at the anchor, a
// buoy of 14.6 kN, 950.7 m of wire, a clump of 40.3 kN and 919.7 m of wire, from an anchor 781.32 m deep
// to a fairlead 9.95 m deep on a bed rising 3.76 degrees with friction 0.94, in 1 m/s from the fairlead
// towards the anchor in its plane and at 45 degrees to it. Near 1635 m (1670 m at 45 degrees) the wire
// between the touch-downs lies slack where the arc over the buoy leaves it and the line above comes down
// onto it with no pull left: there the line is least (turned_middle_in_current, the line above coming
// down heading back towards the anchor nearer in, pulling the stretch further out). Further out the
// tension climbs to some 444 kN; about 2146 and 2253 m the scan's searches find no line (the lines there
// are met only across the lowering's jumps, or, about 2253 to 2262 m, not at all), and the table started
// beyond them, at 2262.40 m and 443.4 kN.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "characteristic_rows.h"
#include "current_test_line.h"
#include "program_run.h"
#include "rope_and_wires_line.h"

namespace {

using pelhor::test::characteristic_rows;
using pelhor::test::current_test_system;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::RelaxedCurrent;
using pelhor::test::rope_and_wires;
using pelhor::test::single_line;
using pelhor::test::tolerance;
using pelhor::test::typed_distance;
using pelhor::test::value;

constexpr double MU = 0.94;

struct Case {
    const char* direction;   // of the current (0: in the plane from the fairlead towards the anchor)
    RelaxedCurrent current;  // the reference's: in the plane (negative towards the anchor) and across it
    std::vector<double> around;  // distances either side of the least (m)
};

// The tension in the line's plane at distance x of the reference's line whose stretch between the
// touch-downs is slack where the arc over the buoy leaves it, the line above pulling that stretch with up
// to `pulled` kN or coming down to it heading back towards the anchor with up to `back` kN; of those the
// nearest to `near` (NaN: none).
double reference_at(const Case& c, double x, double pulled, double back, int samples, double near = 0.0) {
    double best = std::nan("");
    for (const auto& t : pelhor::test::turned_middle_in_current(relaxed_setting(rope_and_wires(), x, 1.0), MU,
                                                                 c.current, -pulled, back, 1000.0, samples, 0.5))
        if (std::fabs(t.line.distance - x) <= 1.0e-3 &&
            (std::isnan(best) || std::fabs(t.line.top - near) < std::fabs(best - near)))
            best = t.line.top;
    return best;
}

// A row's tension in the line's plane: the table's tension holds the current's pull across it too.
double in_plane(const std::vector<double>& row) { return std::sqrt(row[1] * row[1] - row[3] * row[3]); }

// The table starts at the line's least: its first row within 0.05 kN and 2e-5 of the tension (and the
// printed 0.1 kN) of the reference there, whose lines 15-20 m either side carry more; by distance at
// that row's distance the program gives the reference's line. It started at 2262.40 m, 443.4 kN (at 45
// degrees 2257.52 m, 441.9 kN), above the scan's gap. The reference: 201.371 kN at 1635.2 m (201.837 at
// 1620 m, 203.198 at 1650 m); at 45 degrees 200.001 kN at 1670.42 m (200.676 at 1650 m, 202.023 at
// 1690 m). The second row lies on the lines pulling the stretch (364.991 kN at 1876.5 m, where another
// line carries 294.037 kN; at 45 degrees 363.606 at 1936.59 m).
TEST(LiftOffTurnProgram, TableOfALineWithAGapInItsScanStartsAtItsLeastTension) {
    const double across = std::sqrt(0.5);
    const Case cases[] = {{"0", {-1.0, 0.0}, {1620.0, 1650.0}}, {"45", {-across, across}, {1650.0, 1690.0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("current towards ") + c.direction + " degrees");
        ProgramFolder dir;
        single_line(dir, current_test_system(rope_and_wires()), pelhor::test::line_data_answers({}, {}, true),
                    pelhor::test::uniform_current("1.0", c.direction));
        const auto rows = characteristic_rows(dir.lines("REPORT.DAT"));
        ASSERT_GE(rows.size(), 2u);
        const double x0 = rows[0][0];
        SCOPED_TRACE("the first row at " + typed_distance(x0) + " m");
        // (the line above leaves the stretch with next to no pull there: a narrow window about none)
        const double least = reference_at(c, x0, 0.075, 0.085, 16);
        ASSERT_TRUE(std::isfinite(least));
        EXPECT_NEAR(in_plane(rows[0]), least, tolerance(least) + 0.05);
        EXPECT_NEAR(rows[0][6], 0.0, 0.05);
        for (const double x : c.around) {
            SCOPED_TRACE("the reference at " + typed_distance(x) + " m");
            const double t = reference_at(c, x, 2.5, 2.5, 20);
            ASSERT_TRUE(std::isfinite(t));
            EXPECT_GT(t, least);
        }
        // the next row, on the lines pulling the stretch
        const double next = reference_at(c, rows[1][0], 250.0, 10.0, 26, in_plane(rows[1]));
        ASSERT_TRUE(std::isfinite(next)) << "no reference at " << typed_distance(rows[1][0]) << " m";
        EXPECT_GT(rows[1][1], rows[0][1]);
        EXPECT_NEAR(in_plane(rows[1]), next, tolerance(next) + 0.05);

        // by distance at the first row's distance, the reference's line
        ProgramFolder again;
        single_line(again, current_test_system(rope_and_wires()),
                    pelhor::test::line_data_answers({typed_distance(x0)}),
                    pelhor::test::uniform_current("1.0", c.direction));
        const auto report = again.lines("REPORT.DAT");
        EXPECT_NEAR(value(report, "Line tension", 0), least, tolerance(least));
        EXPECT_NEAR(value(report, "Tension at anchor", 0), 0.0, 0.05);
    }
}

}  // namespace
