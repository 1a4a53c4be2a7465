// Whole-program runs of COMPUTATION OF LINE DATA in still water on buoyed lines on a level bed asked by
// distance nearer in than their table's first row, where the line no longer has any horizontal tension:
// each hanging stretch hangs straight down and the slack it no longer spans lies gathered on the bed.
// The fairlead tension is the weight of the stretch hanging straight down from the fairlead to the bed,
// laid by hand below (elastic, its tension the weight below each point).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buoyed_line_fixture.h"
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

}  // namespace
