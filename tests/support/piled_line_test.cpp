// The line of no links piling its slack length at the anchor in a current (piled_line) against closed
// forms of a line leaving the bed with no tension, and against the line of short links whose nodes
// balance (relaxed_line).
#include <gtest/gtest.h>

#include <cmath>

#include "piled_line.h"
#include "relaxed_line.h"
#include "short_buoyed_line.h"

namespace {

using pelhor::test::piled_in_current;
using pelhor::test::RelaxedSetting;

// 200 m of wire (0.5 kN/m in water, EA 5e5 kN) from an anchor 60 m deep to a fairlead 10 m deep, its
// drag factor across it `normal_drag` and none along it.
RelaxedSetting wire(double normal_drag) {
    RelaxedSetting g;
    g.segments = {{200.0, 0.5, 5.0e5, 0.0, normal_drag, 0.0}};
    g.anchor_depth = 60.0;
    g.fairlead_depth = 10.0;
    return g;
}

}  // namespace

TEST(PiledInCurrent, WithoutCurrentTheLineStandsUprightOverItsPile) {
    // Hanging straight up from the bed with no tension at its foot: l unstretched metres rise
    // l + w l^2 / (2 EA) = 50 m, the fairlead carries w l, and the pile is the rest, anywhere from the
    // fairlead's foot out to where it lies straight.
    const auto p = piled_in_current(wire(0.03), 0.0);
    ASSERT_TRUE(p.found);
    const double w = 0.5, ea = 5.0e5, l = (std::sqrt(1.0 + 2.0 * w * 50.0 / ea) - 1.0) * ea / w;
    EXPECT_NEAR(p.top, w * l, 1.0e-9);
    EXPECT_NEAR(p.horizontal, 0.0, 1.0e-12);
    EXPECT_NEAR(p.pile, 200.0 - l, 1.0e-8);
    EXPECT_NEAR(p.on_bed, 200.0 - l, 1.0e-8);
    EXPECT_NEAR(p.nearest, 0.0, 1.0e-9);
    EXPECT_NEAR(p.farthest, 200.0 - l, 1.0e-8);
    EXPECT_EQ(p.bed_tension, 0.0);
}

TEST(PiledInCurrent, WireAtTheAngleWhereDragBalancesWeightStandsStraightFromItsPile) {
    // With drag across the line only, a straight wire at phi above the bed (leaning away from a current
    // U towards the anchor) is loaded along itself where the drag across it, cdn U^2 sin^2 phi, meets
    // the weight's share across it, w cos phi; its tension grows by w sin phi a metre from none at the
    // bed, its l unstretched metres rising sin phi (l + w sin phi l^2 / (2 EA)) = 50 m.
    for (const double cdn : {0.3, 2.0}) {
        const double w = 0.5, ea = 5.0e5, u = 1.0;
        const double c = (-w + std::sqrt(w * w + 4.0 * cdn * cdn * u * u * u * u)) / (2.0 * cdn * u * u);
        const double s = std::sqrt(1.0 - c * c), k = w * s;
        const double l = (std::sqrt(1.0 + 2.0 * k * 50.0 / (s * ea)) - 1.0) * ea / k;
        for (const double step : {1.0, 0.1}) {
            const auto p = piled_in_current(wire(cdn), -u, step);
            ASSERT_TRUE(p.found) << cdn;
            EXPECT_NEAR(p.top, k * l, 1.0e-7) << cdn;
            EXPECT_NEAR(std::atan2(p.vertical, p.horizontal), std::atan2(s, c), 1.0e-7) << cdn;
            EXPECT_NEAR(p.pile, 200.0 - l, 1.0e-6) << cdn;
            EXPECT_NEAR(p.nearest, c * (l + k * l * l / (2.0 * ea)), 1.0e-6) << cdn;
        }
    }
}

TEST(PiledInCurrent, IsTheLineOfShortLinksWhoseNodesBalance) {
    // 34.9 m of wire, a 6.1 kN buoy and 59.9 m of rope, from an anchor 66.35 m deep to a fairlead
    // 21.11 m deep, in 1 m/s from the fairlead towards the anchor: its wire piles at the anchor. The
    // line of 1 m links (13 of them slack on the bed) carries 3.0454 kN, as it does in 0.5 m links.
    const RelaxedSetting g = pelhor::test::short_buoyed_line(67.0);
    const auto p = piled_in_current(g, -1.0);
    ASSERT_TRUE(p.found);
    const auto still = pelhor::test::relax_line(g, pelhor::test::starting_shapes(g).front());
    ASSERT_TRUE(still.converged);
    const auto links = pelhor::test::relax_in_current(g, {-1.0, 0.0}, still.nodes, 20);
    ASSERT_TRUE(links.line.converged);
    EXPECT_NEAR(p.top, links.line.top, 0.001);
    EXPECT_NEAR(p.horizontal, links.line.horizontal, 0.001);
    EXPECT_NEAR(p.pile, links.slack_on_bed * g.link, g.link);
    EXPECT_LE(p.nearest, g.distance);
    EXPECT_GE(p.farthest, g.distance);
    EXPECT_EQ(p.bed_tension, 0.0);
}
