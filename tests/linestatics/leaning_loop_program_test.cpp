// By distance on a line of rope and chain whose two buoys both stand over the slack bed, near in, where
// the chain hangs almost straight down from the fairlead: line 26 of the sweep of seed 13, from the
// anchor 530.4 m of rope, a buoy of 19.1 kN, 686 m of rope, a buoy of 29.8 kN and 623.2 m of chain,
// from an anchor 628.16 m deep to a fairlead 21.06 m deep on a bed rising 0.64 degrees with friction
// 0.23. The small buoy stands upright over the bed on two legs of rope, each some 191 m long; the big
// one floats some 18 m over the bed on a leg of rope hanging straight down under it and one of chain
// rising to it from the bed, and the chain hangs from the fairlead to the bed beside it. Every stretch
// on the bed lies slack.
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
constexpr double DEPTH = 628.16, FAIRLEAD = 21.06, MU = 0.23, SMALL_BUOY = 19.1, BIG_BUOY = 29.8;
const double slope = 0.64 * pi / 180;
const LaidSegment rope{0.0, 0.05, 4.0e6 * pi / 4 * 0.15 * 0.15};
const LaidSegment chain{623.2, 1.6, 1.0e8 * pi / 4 * 0.10 * 0.10};
constexpr double ROPES = 530.4 + 686.0;

std::string system() {
    pelhor::test::CurrentTestLine line{{{530.4, 0.15, "4.0E6", 0.05, 0.2, 1.2, 0.1, 0.0},
                                        {686.0, 0.15, "4.0E6", 0.05, 0.2, 1.2, 0.1, -SMALL_BUOY},
                                        {chain.length, 0.10, "1.0E8", 1.6, 0.87, 2.4, 1.15, -BIG_BUOY}},
                                       0.64, FAIRLEAD, DEPTH, "20000.0", MU, "12"};
    return pelhor::test::current_test_system(line);
}

struct Hand {
    double top = 0, distance = 0;
};

// The line in still water by hand: the small buoy's legs hang straight down under it, SMALL_BUOY / w of
// rope in all; under the big buoy the rope and the chain hang straight down to the bed, as long as each
// other, BIG_BUOY / (0.05 + 1.6) m (their stretch under at most 29 kN some 1e-4 m); every stretch on the
// bed lies straight (with no tension to stretch it); the chain hangs from the fairlead as an elastic
// catenary, its pull t0 along the bed where it comes down to it (running out on the bed within a metre).
// The chain's hanging length is sought to bring the fairlead to its depth, and the result is the distance.
Hand by_hand(double t0) {
    namespace d = pelhor::test::laid_twice_detail;
    const double ca = std::cos(slope), sa = std::sin(slope);
    const double upright = SMALL_BUOY / rope.weight + 2.0 * BIG_BUOY / (rope.weight + chain.weight);
    const double h = t0 * ca, v0 = t0 * sa;
    Hand hand;
    double run = 0, rise = 0, on_bed = 0;
    const auto miss = [&](double hung) {
        d::span(chain, h, v0, v0 + chain.weight * hung, run, rise);
        on_bed = (ROPES + chain.length - upright - hung) * ca;
        return rise - (DEPTH - FAIRLEAD - on_bed * std::tan(slope));
    };
    bool bracketed = true;
    const double hung = d::bisect(500.0, chain.length - BIG_BUOY / (rope.weight + chain.weight), miss, bracketed);
    EXPECT_TRUE(bracketed);
    miss(hung);
    hand.top = std::hypot(h, v0 + chain.weight * hung);
    hand.distance = on_bed + run;
    return hand;
}

// The tension by hand at the distance x.
double by_hand_at(double x) {
    bool bracketed = true;
    const double t0 = pelhor::test::laid_twice_detail::bisect(1.0e-7, 5.0, [&](double t) { return by_hand(t).distance - x; },
                                                             bracketed);
    EXPECT_TRUE(bracketed);
    return by_hand(t0).top;
}

// How much wider than upright the small buoy's loop stands in the current u (m/s) in the line's plane:
// the leg downstream leaves the bed with no tension along the load on it (its weight and the drag across
// it, 0.5 rho d cdn u^2 a metre), the leg upstream comes down to the bed tangent to it pulling the whole
// drag on the loop and the buoy (cdh 1 kN/(m/s)^2) with it, its horizontal force falling by the drag
// going up; the split between the legs puts both ends at the buoy. Walked on the unstretched length in
// steps crowding towards the upstream foot, where the leg turns up from the bed within centimetres.
double lean(double u) {
    const double q = 0.5 * 1.025 * 0.15 * 1.2 * u * u, w = rope.weight, legs = SMALL_BUOY / w;
    const double pull = q * legs + 1.0 * u * u;
    const auto upstream = [&](double l, double& x) {
        constexpr int STEPS = 20000;
        double z = 0, s = 0;
        x = 0;
        for (int i = 1; i <= STEPS; ++i) {
            const double next = l * std::pow(static_cast<double>(i) / STEPS, 3), mid = 0.5 * (s + next);
            const double fx = pull - q * mid, fz = w * mid, t = std::hypot(fx, fz);
            x += (next - s) * fx / t;
            z += (next - s) * fz / t;
            s = next;
        }
        return z;
    };
    double x_up = 0;
    bool bracketed = true;
    const double l_up = pelhor::test::laid_twice_detail::bisect(
        0.4 * legs, 0.6 * legs,
        [&](double l) { return upstream(l, x_up) - (legs - l) * w / std::hypot(q, w); }, bracketed);
    EXPECT_TRUE(bracketed);
    upstream(l_up, x_up);
    return x_up + (legs - l_up) * q / std::hypot(q, w);
}

TEST(LeaningLoopProgram, FaintCurrentEitherWayLeansTheSmallBuoysLoopAlike) {
    // At 824.43 m, 0.5 m out from where the line begins, the chain still hangs almost straight down
    // (0.1 kN across it at the fairlead), so its tension moves 0.18 kN a metre. In still water the line
    // by hand carries 956.150 kN. In 0.01 m/s in the plane the leg of rope upstream of the small buoy
    // carries the drag on its loop (some 3.6 N) whichever way the current runs (the legs weigh alike, so
    // neither leans less): its foot turns up from the bed over some 0.6 m, widening the loop by more than
    // the chain's 0.54 m lean, which the chain then gives up, hanging straight down from the fairlead
    // (956.05 kN by hand). The drag on the big buoy's legs, the chain's lean under it and the drag on the
    // hanging chain move it by millimetres. From the anchor towards the fairlead the leg of rope
    // downstream had carried the drag, its stretch folded back on the bed past its foot: the loop's feet
    // crossed, the line 1.2 m narrower there, and 956.46 kN.
    const double x = 824.43;
    const double still = by_hand_at(x);
    ASSERT_NEAR(still, 956.150, 0.001);
    const Hand straight = by_hand(1.0e-9);
    ASSERT_GT(lean(0.01), x - straight.distance);
    ASSERT_NEAR(straight.top, 956.05, 0.005);
    struct Case {
        const char* name;
        std::vector<std::string> current;
        double top;
    };
    const std::vector<Case> cases{
        {"still water", {}, still},
        {"0.01 m/s from the fairlead", pelhor::test::uniform_current("0.01", "0"), straight.top},
        {"0.01 m/s from the anchor", pelhor::test::uniform_current("0.01", "180"), straight.top}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder dir;
        single_line(dir, system(), pelhor::test::line_data_answers({pelhor::test::typed_distance(x)}), c.current);
        const auto report = dir.lines("REPORT.DAT");
        EXPECT_NEAR(value(report, "Horizontal distance to anchor", 0), x, 0.005);
        EXPECT_NEAR(value(report, "Line tension", 0), c.top, 0.05);
        EXPECT_NEAR(value(report, "Tension at anchor", 0), 0.0, 0.005);
    }
}

}  // namespace
