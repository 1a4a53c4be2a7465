// Whole-program runs of COMPUTATION OF LINE DATA in still water on buoyed lines on a level bed asked by
// distance nearer in than their table's first row, where the line no longer has any horizontal tension:
// each hanging stretch hangs straight down and the slack it no longer spans lies gathered on the bed.
// The fairlead tension is the weight of the stretch hanging straight down from the fairlead to the bed,
// laid by hand below (elastic, its tension the weight below each point).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buoyed_line_fixture.h"
#include "characteristic_rows.h"
#include "current_test_line.h"
#include "slack_gathered.h"

namespace {

using pelhor::test::CurrentTestLine;
using pelhor::test::CurrentTestSegment;
using pelhor::test::ProgramFolder;
using pelhor::test::typed_distance;
using pelhor::test::chain_buoy_rope;
using pelhor::test::hanging_straight_down;
using pelhor::test::value;
using pelhor::test::characteristic_rows;
using pelhor::test::rope_buoy_chain;
using pelhor::test::straight_down_at;

// 658.5, 925.2 and 1066.4 m of chain, a 523.5 kN buoy between the last two, and 740.7 m of wire
// (0.3 kN/m) from 1411.5 m to 14.36 m deep on a frictionless level bed (its table starts at 1669 m);
// chain_buoy_rope (slack_gathered.h) frictionless and with friction 0.6 beside it.
CurrentTestLine chains_buoy_wire() {
    CurrentTestSegment first{658.5, 0.1, "1.0E8", 1.6, 0.87, 2.4, 1.15, 0.0};
    CurrentTestSegment second{925.2, 0.1, "1.0E8", 1.6, 0.87, 2.4, 1.15, 0.0};
    CurrentTestSegment third{1066.4, 0.1, "1.0E8", 1.6, 0.87, 2.4, 1.15, -523.5};
    CurrentTestSegment wire{740.7, 0.08, "1.0E8", 0.3, 0.8, 1.2, 0.1, 0.0};
    return {{first, second, third, wire}, 0.0, 14.36, 1411.5, "20000.0", 0.0, "12"};
}

// The program used to refuse these distances ("NO LINE CONFIGURATION AT THE DISTANCE"), and gave the
// hand figure only at its table's first row.
TEST(SlackGatheredProgram, StillWaterNearerInThanTheTableHangsStraightDownWithItsSlackOnTheBed) {
    struct Case {
        const char* name;
        CurrentTestLine line;
        std::vector<double> distances;
    };
    const std::vector<Case> cases{{"chain, buoy, rope", chain_buoy_rope(0.0), {0.5, 187.89, 1500.0, 2600.0}},
                                  {"chain, buoy, rope, friction 0.6", chain_buoy_rope(0.6), {100.0, 2345.66}},
                                  {"chains, buoy, wire", chains_buoy_wire(), {50.0, 141.79, 1600.0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double hand = hanging_straight_down(c.line);
        std::vector<std::string> typed;
        for (const double x : c.distances) typed.push_back(typed_distance(x));
        ProgramFolder dir;
        pelhor::test::single_line(dir, pelhor::test::current_test_system(c.line),
                                  pelhor::test::line_data_answers(typed));
        const auto report = dir.lines("REPORT.DAT");
        for (std::size_t n = 0; n < c.distances.size(); ++n) {
            SCOPED_TRACE(typed[n]);
            const int k = static_cast<int>(n);
            EXPECT_NEAR(value(report, "Horizontal distance to anchor", k), c.distances[n], 0.005);
            EXPECT_NEAR(value(report, "Line tension", k), hand, 0.05);
            EXPECT_NEAR(value(report, "Horizontal component of tension", k), 0.0, 0.01);
            EXPECT_NEAR(value(report, "Tension at anchor", k), 0.0, 0.01);
        }
    }
}

// The hand line on a sloped bed against the closed form of one elastic segment hanging straight down:
// height h = s + w s^2 / (2 EA) for the unstretched length s, so T = w s = EA (sqrt(1 + 2 w h / EA) - 1);
// the rope_buoy_chain line's chain alone hangs, 700 m out on the bed falling 3.85 degrees:
// h = 548.55 + 700 tan 3.85 deg - 20.75 = 574.909 m, EA = 1e8 pi 0.1^2 / 4 = 785398 kN, w = 1.6 kN/m.
TEST(SlackGatheredProgram, HandLineOnASlopeIsTheClosedFormOfTheChainHangingStraightDown) {
    EXPECT_NEAR(hanging_straight_down(rope_buoy_chain(-3.85), 700.0), 919.314, 0.001);
    EXPECT_NEAR(straight_down_at(rope_buoy_chain(-3.85), 919.314, 1012.0), 700.0, 0.01);
}

// On a sloped bed whose friction holds a stretch without tension (0.26 against tan 3.85 deg = 0.067)
// the same holds, the bed below the fairlead lying higher or lower with the distance: on the bed falling
// towards the fairlead the line carries less nearer in, by tension too, and its table starts a
// centimetre out (its least tension, 5 N above it: the first row's line) where it used to start at its
// least line's 1012.98 m and 953.0 kN; on the bed rising towards it, more. The program used to refuse
// every distance and tension nearer in than the least line (1012.98 m falling, 1158.62 m rising). In
// 0.01 m/s either way in the plane (a few newtons of drag on the chain, held by the bed) the line is the
// same; the program used to lean its top away from the anchor there, 939.57 kN at 0.51 m and 980.34 kN
// at 700 m, and start the table at 0.01 m with 939.5 kN.
TEST(SlackGatheredProgram, StillWaterOnASlopedBedHangsStraightDownToTheBedBelowTheFairlead) {
    struct Case {
        const char* name;
        double slope;
        std::vector<double> distances, tensions;
        const char* current;  // m/s towards the anchor (negative: towards the fairlead); none: still water
    };
    const std::vector<Case> cases{{"falling", -3.85, {0.51, 700.0, 1012.5}, {900.0}, nullptr},
                                  {"falling, 0.01 m/s", -3.85, {0.51, 700.0, 1012.5}, {900.0}, "0.01"},
                                  {"falling, 0.01 m/s back", -3.85, {0.51, 700.0}, {950.0}, "-0.01"},
                                  {"rising", 3.85, {0.51, 700.0, 1100.0}, {}, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CurrentTestLine line = rope_buoy_chain(c.slope);
        std::vector<std::string> xs, ts;
        for (const double x : c.distances) xs.push_back(typed_distance(x));
        for (const double t : c.tensions) ts.push_back(typed_distance(t));
        ProgramFolder dir;
        std::vector<std::string> current;
        if (c.current) {
            const bool back = c.current[0] == '-';
            current = pelhor::test::uniform_current(back ? c.current + 1 : c.current, back ? "180" : "0");
        }
        pelhor::test::single_line(dir, pelhor::test::current_test_system(line),
                                  pelhor::test::line_data_answers(xs, ts, true), current);
        const auto report = dir.lines("REPORT.DAT");
        for (std::size_t n = 0; n < c.distances.size() + c.tensions.size(); ++n) {
            const int k = static_cast<int>(n);
            const bool by_tension = n >= c.distances.size();
            const double x = by_tension ? straight_down_at(line, c.tensions[n - c.distances.size()], 1012.0)
                                        : c.distances[n];
            SCOPED_TRACE(by_tension ? ts[n - c.distances.size()] + " kN" : xs[n]);
            EXPECT_NEAR(value(report, "Horizontal distance to anchor", k), x, 0.02);
            EXPECT_NEAR(value(report, "Line tension", k), hanging_straight_down(line, x), 0.05);
            EXPECT_NEAR(value(report, "Horizontal component of tension", k), 0.0, 0.01);
            EXPECT_NEAR(value(report, "Tension at anchor", k), 0.0, 0.01);
        }
        const auto rows = characteristic_rows(report);
        ASSERT_FALSE(rows.empty());
        // (rising, the table starts beyond the distances above, at the least line, hanging straight too)
        if (c.slope < 0) EXPECT_LT(rows[0][0], 0.1);
        else EXPECT_GT(rows[0][0], 1150.0);
        EXPECT_NEAR(rows[0][1], hanging_straight_down(line, rows[0][0]), 0.1);  // printed to 0.1 kN
    }
}

}  // namespace
