// The line of no links whose arc over its buoy leaves a pile behind the anchor and comes down to the bed
// again in front of it (piled_line, slid_behind_and_down_again): checked by what its shape must keep.
#include <gtest/gtest.h>

#include <cmath>

#include "piled_line.h"
#include "relaxed_line.h"

namespace {

using pelhor::test::RelaxedSetting;
using pelhor::test::slid_behind_and_down_again;

// From the anchor 100.2 m of wire (0.3 kN/m in water), a buoy of 17.6 kN, 130.3 m of wire and 116.9 m of
// rope (0.05 kN/m), from an anchor 153.33 m deep to a fairlead 16.16 m deep on a frictionless bed rising
// 3.18 degrees, at `distance`; the drag factors as the catenary method takes them.
RelaxedSetting wire_and_rope(double distance) {
    constexpr double pi = 3.14159265358979323846;
    const auto seg = [](double len, double d, double e, double w, double pf) {
        return pelhor::test::RelaxedSegment{len, w, e * pi / 4 * d * d, pf, 0.5 * 1.025 * d * 1.2,
                                            0.5 * 1.025 * d * 0.1, pf != 0.0 ? 1.0 : 0.0};
    };
    RelaxedSetting g;
    g.segments = {seg(100.2, 0.08, 1.0e8, 0.3, 0.0), seg(130.3, 0.08, 1.0e8, 0.3, -17.6),
                  seg(57.2, 0.15, 4.0e6, 0.05, 0.0), seg(59.7, 0.15, 4.0e6, 0.05, 0.0)};
    g.anchor_depth = 153.33;
    g.fairlead_depth = 16.16;
    g.distance = distance;
    g.slope = 3.18 * pi / 180;
    return g;
}

}  // namespace

TEST(SlidBehindAndDownAgain, ArcLeavesTheSameLengthBehindItAtEveryDistanceAndComesDownWithTheDrag) {
    // The arc over the buoy leaves its pile with no tension, so its shape does not depend on the
    // distance: the stretch behind the anchor (its length the anchor's tension over w sin a) and the pile
    // are the same length of wire at 50 and at 100 m. What the arc pulls where it comes down is the drag
    // on it, which grows with the square of the speed. Near in no slack is left to pile behind the anchor.
    const double wsa = 0.3 * std::sin(3.18 * 3.14159265358979323846 / 180);
    const auto near = slid_behind_and_down_again(wire_and_rope(50.0), -0.05, 0.5);
    const auto far = slid_behind_and_down_again(wire_and_rope(100.0), -0.05, 0.5);
    ASSERT_TRUE(near.found);
    ASSERT_TRUE(far.found);
    EXPECT_GT(near.pile, 0.0);
    EXPECT_GT(far.pile, near.pile + 40.0);
    // (the stretch behind the anchor stretches by at most 1e-8 of its length)
    EXPECT_NEAR(near.anchor / wsa + near.pile, far.anchor / wsa + far.pile, 1.0e-3);
    EXPECT_NEAR(near.bed_tension, far.bed_tension, 1.0e-9);
    const auto faster = slid_behind_and_down_again(wire_and_rope(50.0), -0.1, 0.5);
    ASSERT_TRUE(faster.found);
    EXPECT_GT(near.bed_tension, 0.0);
    EXPECT_NEAR(faster.bed_tension / near.bed_tension, 4.0, 0.1);
    EXPECT_FALSE(slid_behind_and_down_again(wire_and_rope(13.85), -0.05, 0.5).found);
}
