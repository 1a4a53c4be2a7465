// By distance on a line whose lighter buoy floats upright over the slack bed: from the anchor 1252 m of
// rope, a buoy of 39.5 kN, 1464.2 m of chain, a buoy of 601.6 kN and 1537.4 m of rope, from an anchor
// 1393.26 m deep to a fairlead 6.9 m deep on a flat bed of friction 0.57. The chain's tension runs out
// on the bed before the small buoy, which stands upright over the bed, a leg of chain and one of rope
// hanging straight down under it with no tension at their feet. A faint current barely moves that loop:
// its drag (some 0.6 N in 0.01 m/s) is held by the chain on the bed beside it over a millimetre or so.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "buoyed_line_fixture.h"
#include "current_test_line.h"
#include "laid_twice.h"
#include "program_run.h"

namespace {

using pelhor::test::LaidSegment;
using pelhor::test::ProgramFolder;
using pelhor::test::single_line;
using pelhor::test::value;

const double pi = pelhor::test::PI;
constexpr double MU = 0.57, DEPTH = 1393.26, FAIRLEAD = 6.9, SMALL_BUOY = 39.5, BIG_BUOY = 601.6;
const LaidSegment anchor_rope{1252.0, 0.05, 4.0e6 * pi / 4 * 0.15 * 0.15};
const LaidSegment chain{1464.2, 1.6, 1.0e8 * pi / 4 * 0.10 * 0.10};
const LaidSegment top_rope{1537.4, 0.05, 4.0e6 * pi / 4 * 0.15 * 0.15};

std::string system() {
    pelhor::test::CurrentTestLine line{{{anchor_rope.length, 0.15, "4.0E6", 0.05, 0.2, 1.2, 0.1, 0.0},
                                        {chain.length, 0.10, "1.0E8", 1.6, 0.87, 2.4, 1.15, -SMALL_BUOY},
                                        {top_rope.length, 0.15, "4.0E6", 0.05, 0.2, 1.2, 0.1, -BIG_BUOY}},
                                       0.0, FAIRLEAD, DEPTH, "20000.0", MU, "12"};
    return pelhor::test::current_test_system(line);
}

struct Hand {
    double top = 0, grounded = 0;
};

// The line in still water by hand: the top rope and the chain hang as an elastic catenary of horizontal
// tension H from the touch-down on the chain (the big buoy at their joint), the chain on the bed below
// carries H down to where its friction runs it out, and the small buoy stands over the bed on its two
// legs, each SMALL_BUOY / (1.6 + 0.05) m long (their stretch under at most 38 kN some 1e-5 m); the anchor
// rope lies slack. H is sought to put the fairlead at distance x.
Hand by_hand(double x) {
    namespace d = pelhor::test::laid_twice_detail;
    const double leg = SMALL_BUOY / (chain.weight + anchor_rope.weight);
    Hand hand;
    const auto distance = [&](double h) {
        double hung = 0, run = 0;
        const auto rise_of = [&](double ls) {
            double run_c = 0, rise_c = 0, run_r = 0, rise_r = 0;
            const double v1 = chain.weight * ls;
            d::span(chain, h, 0.0, v1, run_c, rise_c);
            d::span(top_rope, h, v1 - BIG_BUOY, v1 - BIG_BUOY + top_rope.weight * top_rope.length, run_r, rise_r);
            run = run_c + run_r;
            hand.top = std::hypot(h, v1 - BIG_BUOY + top_rope.weight * top_rope.length);
            return rise_c + rise_r - (DEPTH - FAIRLEAD);
        };
        bool bracketed = true;
        hung = d::bisect(1.0, chain.length - leg, rise_of, bracketed);
        rise_of(hung);
        const double chain_on_bed = chain.length - leg - hung;
        hand.grounded = anchor_rope.length - leg + chain_on_bed;
        return anchor_rope.length - leg + chain_on_bed + h * h / (2 * MU * chain.weight * chain.ea) + run - x;
    };
    bool bracketed = true;
    const double h = d::bisect(100.0, 600.0, distance, bracketed);
    distance(h);
    return hand;
}

TEST(UprightLoopProgram, FaintCurrentLeavesTheUprightBuoyAsInStillWater) {
    // In still water, in 0.01 m/s in the line's plane either way, and across it, the line at 3632.17 m
    // is the line by hand (415.285 kN, the chain's grip 290.77 kN long run out well short of the small
    // buoy), to 0.05 kN at the fairlead, nothing at the anchor and 0.1 m on the bed. The chain leg
    // carries the loop's drag (some 0.6 N) either way, its stretch on the bed holding it (from the anchor
    // folded back past the lift-off over some 0.7 mm). The rope leg had carried it, leaning some 0.15 m:
    // from the fairlead its foot run on past its landing (415.98 kN, 0.29 m less on the bed), from the
    // anchor 414.89 kN (its length on the bed 0.21 m off).
    const double x = 3632.17;
    const Hand hand = by_hand(x);
    ASSERT_NEAR(hand.top, 415.285, 0.005);
    struct Case {
        const char* name;
        std::vector<std::string> current;
    };
    const std::vector<Case> cases{{"still water", {}},
                                  {"0.01 m/s from the fairlead", pelhor::test::uniform_current("0.01", "0")},
                                  {"0.01 m/s from the anchor", pelhor::test::uniform_current("0.01", "180")},
                                  {"0.01 m/s across the plane", pelhor::test::uniform_current("0.01", "90")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder dir;
        single_line(dir, system(), pelhor::test::line_data_answers({pelhor::test::typed_distance(x)}), c.current);
        const auto report = dir.lines("REPORT.DAT");
        EXPECT_NEAR(value(report, "Horizontal distance to anchor", 0), x, 0.005);
        EXPECT_NEAR(value(report, "Line tension", 0), hand.top, 0.05);
        EXPECT_NEAR(value(report, "Tension at anchor", 0), 0.0, 0.005);
        EXPECT_NEAR(value(report, "Length on seabed", 0), hand.grounded, 0.1);
    }
}

TEST(UprightLoopProgram, FaintCurrentEitherWayMovesTheLineAlike) {
    // In a faint current a little faster the drag on the long hanging legs moves the line at 3632.17 m
    // by as much one way as the other (to first order in the drag, which changes sign with the current):
    // the mean of the line in the plane from the fairlead and from the anchor is the line by hand, to
    // 0.05 kN at the fairlead and 0.1 m on the bed, nothing at the anchor. From the anchor the chain's
    // stretch on the bed runs on past the lift-off and folds back over some 3 mm to hold the loop's drag
    // (2.4 N in 0.02 m/s). The rope leg carrying it had leaned the line from the anchor alone: means
    // 0.43 and 0.71 kN below.
    const double x = 3632.17;
    const Hand hand = by_hand(x);
    for (const char* speed : {"0.015", "0.02"}) {
        SCOPED_TRACE(speed);
        double tension = 0, grounded = 0;
        for (const char* direction : {"0", "180"}) {
            ProgramFolder dir;
            single_line(dir, system(), pelhor::test::line_data_answers({pelhor::test::typed_distance(x)}),
                        pelhor::test::uniform_current(speed, direction));
            const auto report = dir.lines("REPORT.DAT");
            EXPECT_NEAR(value(report, "Horizontal distance to anchor", 0), x, 0.005);
            EXPECT_NEAR(value(report, "Tension at anchor", 0), 0.0, 0.005);
            tension += 0.5 * value(report, "Line tension", 0);
            grounded += 0.5 * value(report, "Length on seabed", 0);
        }
        EXPECT_NEAR(tension, hand.top, 0.05);
        EXPECT_NEAR(grounded, hand.grounded, 0.1);
    }
}

}  // namespace
