// Whole-program runs of COMPUTATION OF LINE DATA on a long buoyed line in a strong current whose line
// above comes down to the bed heading away from the anchor and whose stretch between the touch-downs
// lies doubled down a frictionless falling bed with a clump of 954 kN on it: checked against the line
// of no links laid so (friction_line.h, hanging_middle_in_current), the clump at the turn or on the back
// leg.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "characteristic_rows.h"
#include "current_test_line.h"
#include "long_four_segments_line.h"
#include "program_run.h"

namespace {

using pelhor::test::characteristic_rows;
using pelhor::test::current_test_system;
using pelhor::test::CurrentTestLine;
using pelhor::test::HangingMiddle;
using pelhor::test::hanging_middle_in_current;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::tolerance;
using pelhor::test::typed_distance;
using pelhor::test::value;

// The long line of four segments (long_four_segments_line.h).
const CurrentTestLine& four_segments = pelhor::test::long_four_segments();

constexpr double pi = 3.14159265358979323846;

// The line of no links with the stretch between the touch-downs doubled at `x` m in 1 m/s from the
// fairlead, the back leg's tension at the lift-off between back_lo and back_hi (kN).
std::vector<HangingMiddle> reference(double x, double back_lo, double back_hi) {
    return hanging_middle_in_current(relaxed_setting(four_segments, x, 1.0), 0.0, -1.0, back_lo, back_hi, 2090.0, 2, 0.5,
                                     64);
}

// The report of the line in 1 m/s from the fairlead, by the distances typed and, with `table`, its
// characteristic table.
std::vector<std::string> asked(const std::vector<std::string>& typed, bool table) {
    ProgramFolder dir;
    dir.write("line.pel", current_test_system(four_segments));
    const auto run = dir.run_line_mode(
        pelhor::test::in_current_answers("1.0", "0", pelhor::test::line_data_answers(typed, {}, table)),
        pelhor::test::long_run());
    EXPECT_EQ(run.status, 0);
    return dir.lines("REPORT.DAT");
}

}  // namespace

TEST(ClumpTurnProgram, DoubledStretchHoldsTheClumpOnItsBackLegOrAtItsTurnInAStrongCurrent) {
    // In 1 m/s from the fairlead the wire above the clump of 954 kN comes down to the bed heading away
    // from the anchor and runs on down the bed to the turn; the wire below lies back up the bed from
    // there, hanging from the arc over the buoy. On this frictionless bed the clump's pull down the bed,
    // 954 sin 0.7 deg = 11.66 kN, is held by the two legs' tensions at it. From the table's first row
    // (about 1725.8 m, where the run reaches the clump with none left) out, the back leg carries more
    // than that to the clump, which lies on it, and turns beyond it on the wire above. Nearer in the run
    // reaches the clump with tension left and turns there, the back leg holding only the rest: the
    // program held all 11.66 kN with the back leg there too, which pulls the clump up the bed; at 1700 m
    // it gave 640.06 kN, 37.84 kN at the anchor (reference 639.541, 35.487; the back leg's 9.66 kN at the
    // clump now printed, 11.66 before). Main refused 1725.8-2500 m.
    struct Case {
        double x, back_lo, back_hi;  // the back leg's tension about the reference's line (kN)
        bool clump;                  // the reference's line turned at the clump
    };
    const Case cases[] = {{1700.0, 13.0, 14.5, true}, {1800.0, 15.5, 16.5, false}, {2500.0, 17.0, 18.0, false}};
    std::vector<std::string> typed;
    for (const Case& c : cases) typed.push_back(typed_distance(c.x));
    const auto report = asked(typed, false);
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(typed[n] + " m");
        const auto ref = reference(c.x, c.back_lo, c.back_hi);
        ASSERT_EQ(ref.size(), 1u);
        const HangingMiddle& r = ref.front();
        EXPECT_EQ(r.clump, c.clump);
        const double tol = tolerance(r.line.top);
        const int k = static_cast<int>(n);
        EXPECT_EQ(value(report, "Horizontal distance to anchor", k), c.x);
        EXPECT_NEAR(value(report, "Line tension", k), r.line.top, tol);
        EXPECT_NEAR(value(report, "Horizontal component of tension", k), r.line.horizontal, tol);
        EXPECT_NEAR(value(report, "Tension at anchor", k), r.line.anchor, tol);
        EXPECT_NEAR(value(report, "Length on seabed", k), r.line.on_bed + r.anchor_stretch, 0.1);
        if (c.clump) {  // the back leg's tension at the clump: what the run leaves of its pull
            EXPECT_NEAR(value(report, "Tension at connection between segments  2 and", k),
                        954.0 * std::sin(0.7 * pi / 180) - r.run_at_turn, tol);
        }
    }
}

TEST(ClumpTurnProgram, TableOfTheLongLineInAStrongCurrentStartsAtTheLeastDoubledLine) {
    // The table's first row (1725.8 m, 637.8 kN) against the line of no links at its distance, where the
    // run reaches the clump with none left; the lines 26 m nearer in (the clump at the turn) and 74 m
    // further out (the clump on the back leg) carry more.
    const auto rows = characteristic_rows(asked({}, true));
    ASSERT_EQ(rows.size(), 12u);
    const auto first = reference(rows[0][0], 15.3, 16.0);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NEAR(rows[0][1], first.front().line.top, tolerance(rows[0][1]));  // printed to 0.1 kN
    for (const auto& [x, lo, hi] : {std::array<double, 3>{1700.0, 13.0, 14.5}, {1800.0, 15.5, 16.5}}) {
        const auto near = reference(x, lo, hi);
        ASSERT_EQ(near.size(), 1u);
        EXPECT_LT(first.front().line.top, near.front().line.top) << x << " m";
    }
}
