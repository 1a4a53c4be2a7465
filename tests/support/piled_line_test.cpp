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
using pelhor::test::slid_to_anchor;

// 200 m of wire (0.5 kN/m in water, EA `ea` kN, 0: inextensible) from an anchor 60 m deep to a fairlead
// 10 m deep, its drag factor across it `normal_drag` and none along it.
RelaxedSetting wire(double normal_drag, double ea = 5.0e5) {
    RelaxedSetting g;
    g.segments = {{200.0, 0.5, ea, 0.0, normal_drag, 0.0}};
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

TEST(SlidToAnchor, InStillWaterTheLineComesDownToTheBedAsACatenaryAboveItsPileAtTheAnchor) {
    // An inextensible wire on a frictionless bed rising by a, lying l_b metres straight up the bed from
    // its pile at the anchor: T = w sin a l_b where it comes down, tangent to the bed (H = T cos a,
    // V = T sin a), and the catenary above gains w times its height in tension: the fairlead carries
    // w times the rise from the anchor, whatever l_b, at V1 = sqrt((w rise)^2 - H^2), the catenary's
    // length (V1 - V) / w and its span H / w (asinh(V1 / H) - asinh(V / H)).
    const double w = 0.5, rise = 50.0;
    for (const double deg : {1.0, 4.0}) {
        for (const double l_b : {20.0, 60.0}) {
            const double a = deg * 3.14159265358979323846 / 180.0, ca = std::cos(a), sa = std::sin(a);
            const double t = w * sa * l_b, h = t * ca, v = t * sa, v1 = std::sqrt(w * rise * w * rise - h * h);
            const double hanging = (v1 - v) / w, x = l_b * ca + h / w * (std::asinh(v1 / h) - std::asinh(v / h));
            RelaxedSetting g = wire(0.03, 0.0);
            g.slope = a;
            g.distance = x;
            const auto p = slid_to_anchor(g, 0.0);
            ASSERT_TRUE(p.found) << deg << " " << l_b;
            EXPECT_NEAR(p.top, w * rise, 1.0e-5) << deg << " " << l_b;
            EXPECT_NEAR(p.horizontal, h, 1.0e-5) << deg << " " << l_b;
            EXPECT_NEAR(p.bed_tension, t, 1.0e-6) << deg << " " << l_b;
            EXPECT_NEAR(p.pile, 200.0 - l_b - hanging, 1.0e-5) << deg << " " << l_b;
            EXPECT_NEAR(p.on_bed, 200.0 - hanging, 1.0e-5) << deg << " " << l_b;
            EXPECT_EQ(p.anchor, 0.0) << deg << " " << l_b;
        }
    }
}

TEST(SlidToAnchor, WireSweptBackLeavesItsPileBehindTheAnchorStraightAtTheAngleWhereDragBalancesWeight) {
    // In a current U towards the anchor with drag across the wire only, the wire leaves its pile with no
    // tension straight at phi above the horizontal, where the drag across it, cdn U^2 sin^2 phi, meets
    // the weight's share across it, w cos phi, its tension growing by w sin phi a metre. Where it stands
    // so steeply that it would come down heading away from the anchor, its pile lies b metres down the
    // bed behind the anchor, the stretch up to the anchor hanging on it by w sin a a metre: with f the
    // stretched height of the standing l metres over sin phi, f sin phi = rise + b sin a and
    // f cos phi = X + b cos a, so f = (rise cos a - X sin a) / sin(phi - a).
    const double w = 0.5, ea = 5.0e5, u = 1.0, rise = 50.0;
    for (const double cdn : {0.3, 2.0}) {
        for (const double deg : {1.0, 3.0}) {
            const double c = (-w + std::sqrt(w * w + 4.0 * cdn * cdn * u * u * u * u)) / (2.0 * cdn * u * u);
            const double s = std::sqrt(1.0 - c * c), k = w * s;
            const double a = deg * 3.14159265358979323846 / 180.0, ca = std::cos(a), sa = std::sin(a);
            const double b = 10.0;  // behind the anchor (inextensible there: 2.5e-6 m of stretch left out)
            const double f = (rise + b * sa) / s, x = c * f - b * ca;
            ASSERT_NEAR(f, (rise * ca - x * sa) / std::sin(std::atan2(s, c) - a), 1.0e-9);
            const double l = (std::sqrt(1.0 + 2.0 * k * f / (s * ea) * s) - 1.0) * ea / k;
            RelaxedSetting g = wire(cdn);
            g.slope = a;
            g.distance = x;
            const auto p = slid_to_anchor(g, -u, 1.0);
            ASSERT_TRUE(p.found) << cdn << " " << deg;
            EXPECT_NEAR(p.top, k * l, 1.0e-5) << cdn << " " << deg;
            EXPECT_NEAR(std::atan2(p.vertical, p.horizontal), std::atan2(s, c), 1.0e-7) << cdn << " " << deg;
            EXPECT_NEAR(p.anchor, w * sa * b, 1.0e-6) << cdn << " " << deg;
            EXPECT_NEAR(p.pile, 200.0 - l - b, 1.0e-4) << cdn << " " << deg;
            EXPECT_EQ(p.bed_tension, 0.0) << cdn << " " << deg;
        }
    }
}

TEST(SlidToAnchor, InStillWaterIsTheLineOfShortLinksWhoseSlackSlidesToTheAnchor) {
    // The short buoyed line on a frictionless bed rising 3 degrees: its wire runs out of tension on the
    // bed and the rest lies piled at the anchor, as the line of links (which bears nodes on the bed
    // without friction, piling them at the anchor) has it: in 0.25 m links 1.0743 and 1.0980 kN at 46
    // and 55 m. Tolerance: 0.002 kN, the links' own spread (their horizontal pull at 46 m is 0.1960,
    // 0.1999 and 0.1980 kN in links of 1, 0.5 and 0.25 m).
    for (const double x : {46.0, 55.0}) {
        RelaxedSetting g = pelhor::test::short_buoyed_line(x);
        g.slope = 3.0 * 3.14159265358979323846 / 180.0;
        g.link = 0.25;
        const auto p = slid_to_anchor(g, 0.0);
        ASSERT_TRUE(p.found) << x;
        const auto links = pelhor::test::relaxed_minima(g);
        ASSERT_FALSE(links.empty()) << x;
        EXPECT_NEAR(p.top, links.front().top, 0.002) << x;
        EXPECT_NEAR(p.horizontal, links.front().horizontal, 0.002) << x;
        EXPECT_GT(p.pile, 0.0) << x;
    }
}
