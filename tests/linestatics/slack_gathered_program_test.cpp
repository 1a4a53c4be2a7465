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
using pelhor::test::Hanging;
using pelhor::test::hanging_line;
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

// The hand line with a buoy against the closed form of elastic legs hanging straight down, each of one
// material: a leg of unstretched length s spans s + w s^2 / (2 EA) and carries w s at its top. 600 m of
// wire (0.3 kN/m, EA 502654.8 kN) from a fairlead 20 m deep to a buoy above 1000 m of chain (1.6 kN/m, EA
// 785398.2 kN) on a level bed; each depth chosen for a round answer:
// - lifting 50 kN, the buoy 600 m down the hang, held down by 100 m of chain below it (160 kN): the wire
//   from 110 to 290 kN spans 600 (1 + 200 / EA), the chain 100 + 1.6 100^2 / (2 EA): 700.248918 m, 290 kN;
// - lifting 510 kN, more than the chain below it in the hang weighs: the buoy stands on 300 m of chain and
//   100 m of wire (480 + 30 kN), 300.091673 m above the bed, the wire's low point 100.002984 m below it,
//   meeting the fairlead's 500 m of wire (500.074604 m): the bed 700.163293 m below the fairlead, 150 kN;
// - 750 m of wire, the buoy lifting 715 kN beyond the hang's 650 m, too little wire to stand its loop on the
//   bed: on 400 m of chain and 250 m of wire (640 + 75 kN), 400.162975 m up, the low point 250.018650 m
//   below it: the bed 650.218928 m below the fairlead, 150 kN (the fairlead's 500 m of wire);
// - 1500 m of wire, enough for the buoy to stand its own loop on the bed: lifting 759.815785 kN, on 400 m of
//   wire (120 kN, 400.047746 m up) and 399.884866 m of chain spanning the same; the fairlead's 650.092811 m
//   of wire spanning the 650.218928 m, 195.027843 kN.
// The rest lies on the bed: 900, 700 (1600 less the fairlead's 500 m, the buoy's 100 m and 300 m),
// 600 and 1050.022323 m.
TEST(SlackGatheredProgram, HandLineWithABuoyIsTheClosedFormOfItsLegsHangingStraightDown) {
    struct Case {
        const char* name;
        double wire, lift, anchor, tension, on_bed;
    };
    const Case cases[] = {{"buoy held down in the hang", 600.0, 50.0, 720.248918, 290.0, 900.0},
                          {"buoy in the hang standing on its legs", 600.0, 510.0, 720.163293, 150.0, 700.0},
                          {"buoy beyond the hang standing on its legs", 750.0, 715.0, 670.218928, 150.0, 600.0},
                          {"buoy standing its loop on the bed", 1500.0, 759.815785, 670.218928, 195.027843,
                           1050.022323}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentTestSegment chain{1000.0, 0.1, "1.0E8", 1.6, 0.87, 2.4, 1.15, 0.0};
        CurrentTestSegment wire{c.wire, 0.08, "1.0E8", 0.3, 0.8, 1.2, 0.1, -c.lift};
        const Hanging hand = hanging_line({{chain, wire}, 0.0, 20.0, c.anchor});
        EXPECT_NEAR(hand.tension, c.tension, 0.001);
        EXPECT_NEAR(hand.on_bed, c.on_bed, 0.001);
    }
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

// Two lines of the random sweep on beds falling towards the fairlead whose friction holds a stretch
// without tension, each with a buoy lifting more than the line below it in the hang weighs, so that it
// stands on its legs between the fairlead's leg and the bed (hanging_line, slack_gathered.h): the
// fairlead carries less than the line hanging straight down to the bed would, and less the nearer in.
// The program used to refuse every distance and tension nearer in than the least line, where the table
// started (611.54 m and 164.4 kN; 421.95 m and 607.1 kN); in 0.01 m/s (a few newtons of drag, held by
// the bed) the line is the same.
TEST(SlackGatheredProgram, StillWaterOnASlopedBedABuoyStandsOnItsLegsBelowTheFairlead) {
    // 1281.5 m of chain, a 1211.7 kN buoy and 1002.5 m of wire from 740.03 m to 18.06 m deep, on a bed
    // falling 4.15 degrees with friction 0.93; 553 m of chain, a 348.6 kN buoy and 466.2 m of chain from
    // 433.9 m to 24.42 m deep, the bed falling 1.96 degrees with friction 0.37
    const CurrentTestLine chain_buoy_wire{{{1281.5, 0.1, "1.0E8", 1.6, 0.87, 2.4, 1.15, 0.0},
                                           {1002.5, 0.08, "1.0E8", 0.3, 0.8, 1.2, 0.1, -1211.7}},
                                          -4.15, 18.06, 740.03, "20000.0", 0.93, "12"};
    const CurrentTestLine chain_buoy_chain{{{553.0, 0.1, "1.0E8", 1.6, 0.87, 2.4, 1.15, 0.0},
                                            {466.2, 0.1, "1.0E8", 1.6, 0.87, 2.4, 1.15, -348.6}},
                                           -1.96, 24.42, 433.9, "20000.0", 0.37, "12"};
    struct Case {
        const char* name;
        CurrentTestLine line;
        double least;  // the least line's distance (m), where the table used to start
        std::vector<double> distances, tensions;
        bool faint;  // in 0.01 m/s towards the anchor
    };
    const std::vector<Case> cases{{"chain, buoy, wire", chain_buoy_wire, 611.54, {100.0, 300.0, 600.0}, {162.0}, false},
                                  {"chain, buoy, wire, 0.01 m/s", chain_buoy_wire, 611.54, {300.0}, {}, true},
                                  {"chain, buoy, chain", chain_buoy_chain, 421.95, {100.0, 300.0, 400.0}, {605.0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> xs, ts;
        for (const double x : c.distances) xs.push_back(typed_distance(x));
        for (const double t : c.tensions) ts.push_back(typed_distance(t));
        ProgramFolder dir;
        const auto current = c.faint ? pelhor::test::uniform_current("0.01", "0") : std::vector<std::string>{};
        pelhor::test::single_line(dir, pelhor::test::current_test_system(c.line),
                                  pelhor::test::line_data_answers(xs, ts, true), current);
        const auto report = dir.lines("REPORT.DAT");
        for (std::size_t n = 0; n < c.distances.size() + c.tensions.size(); ++n) {
            const int k = static_cast<int>(n);
            const bool by_tension = n >= c.distances.size();
            const double x = by_tension ? straight_down_at(c.line, c.tensions[n - c.distances.size()], c.least)
                                        : c.distances[n];
            SCOPED_TRACE(by_tension ? ts[n - c.distances.size()] + " kN" : xs[n]);
            const Hanging hand = hanging_line(c.line, x);
            EXPECT_NEAR(value(report, "Horizontal distance to anchor", k), x, 0.02);
            EXPECT_NEAR(value(report, "Line tension", k), hand.tension, 0.05);
            EXPECT_NEAR(value(report, "Length on seabed", k), hand.on_bed, 0.05);
            EXPECT_NEAR(value(report, "Horizontal component of tension", k), 0.0, 0.01);
            EXPECT_NEAR(value(report, "Tension at anchor", k), 0.0, 0.01);
        }
        const auto rows = characteristic_rows(report);
        ASSERT_FALSE(rows.empty());
        EXPECT_LT(rows[0][0], c.least - 1.0);
        EXPECT_NEAR(rows[0][1], hanging_straight_down(c.line, rows[0][0]), 0.1);  // printed to 0.1 kN
    }
}

// A line of the random sweep whose buoy stands on its legs below the fairlead: in still water its table
// starts 0.56 m out at 460.8 kN with no horizontal tension, the hand line's 460.84 kN. So too in 0.01 m/s
// towards the anchor, whose drag of a few newtons the bed's friction holds: the table's first row and the
// line asked at its distance. The program used to start that table 0.02 m out at 463.8 kN with -16.1 kN
// horizontal (463.83 kN asked there), the slack laid out along the bed past a fold and its friction
// holding the pull of a line leaning away from its anchor.
TEST(SlackGatheredProgram, FaintCurrentTableStartsWithTheLineStandingOnItsBuoysLegs) {
    // 387.5 m of chain, 234.9 m of rope, a 251.3 kN buoy, 266.4 m of wire and 276.6 m of chain from
    // 485.88 m to 7.06 m deep, on a bed falling 3.96 degrees with friction 0.66
    const CurrentTestLine line{{{387.5, 0.1, "1.0E8", 1.6, 0.87, 2.4, 1.15, 0.0},
                                {234.9, 0.15, "4.0E6", 0.05, 0.2, 1.2, 0.1, 0.0},
                                {266.4, 0.08, "1.0E8", 0.3, 0.8, 1.2, 0.1, -251.3},
                                {276.6, 0.1, "1.0E8", 1.6, 0.87, 2.4, 1.15, 0.0}},
                               -3.96, 7.06, 485.88, "20000.0", 0.66, "12"};
    constexpr double nearest = 0.02;  // m: the table's first row, its least line's centimetre rounded up
    ProgramFolder dir;
    pelhor::test::single_line(dir, pelhor::test::current_test_system(line),
                              pelhor::test::line_data_answers({typed_distance(nearest)}, {}, true),
                              pelhor::test::uniform_current("0.01", "0"));
    const auto report = dir.lines("REPORT.DAT");
    const Hanging hand = hanging_line(line, nearest);  // 460.835 kN
    EXPECT_NEAR(value(report, "Line tension", 0), hand.tension, 0.05);
    EXPECT_NEAR(value(report, "Length on seabed", 0), hand.on_bed, 0.05);
    EXPECT_NEAR(value(report, "Horizontal component of tension", 0), 0.0, 0.01);
    const auto rows = characteristic_rows(report);
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows[0][0], 277.0);  // nearer in than the least line
    EXPECT_NEAR(rows[0][1], hanging_straight_down(line, rows[0][0]), 0.1);  // printed to 0.1 kN
    EXPECT_NEAR(rows[0][2], 0.0, 0.1);
}

}  // namespace
