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

namespace {

using pelhor::test::in_dip;

// A line of three segments from the anchor up, buoys at its two joints: its first two segments rope
// (0.15 m, E 4e6 kN/m^2, 0.05 kN/m), its last wire (0.08 m, E 1e8 kN/m^2, 0.30 kN/m); drag factors
// 0.5 rho d cd (cd 1.2 across, 0.1 along), the buoys' 1.0 kN/(m/s)^2; 1406.07 m of water, the fairlead
// 22.43 m deep.
RelaxedSetting two_buoys() {
    const double pi = 3.14159265358979323846;
    const auto seg = [&](double len, double d, double e, double w, double lift) {
        return pelhor::test::RelaxedSegment{len, w, e * pi / 4.0 * d * d, -lift, 0.5 * 1.025 * d * 1.2,
                                            0.5 * 1.025 * d * 0.1, lift > 0.0 ? 1.0 : 0.0};
    };
    RelaxedSetting g;
    g.segments = {seg(1208.4, 0.15, 4.0e6, 0.05, 0.0), seg(2141.0, 0.15, 4.0e6, 0.05, 16.3),
                  seg(1179.5, 0.08, 1.0e8, 0.30, 105.3)};
    g.anchor_depth = 1406.07;
    g.fairlead_depth = 22.43;
    return g;
}

}  // namespace

TEST(InDip, WithoutCurrentTheArcOverTheFirstBuoyStandsDoubledAndTheLineUprightOverThePile) {
    // With no tension in the dip in still water the line hangs straight up from its pile, and so do both
    // sides of the arc over the first buoy: B / (2 w) = 10 m each side, the anchor's stretch lying
    // straight without tension from 0 to 50 m, the pile from 70 m to where 90 m of line below the
    // fairlead begins: 30 m of the middle segment and the 60 m of the last (inextensible), the fairlead
    // carrying 0.5 * 30 - 5 + 1.0 * 60 = 70 kN, 50 m from the anchor with the pile heaped, 130 m with it
    // straight.
    RelaxedSetting g;
    g.segments = {{60.0, 0.5, 0.0}, {120.0, 0.5, 0.0, -10.0}, {60.0, 1.0, 0.0, -5.0}};
    g.anchor_depth = 100.0;
    g.fairlead_depth = 10.0;
    const auto p = in_dip(g, 0.0);
    ASSERT_TRUE(p.found);
    EXPECT_NEAR(p.top, 70.0, 1.0e-7);
    EXPECT_NEAR(p.horizontal, 0.0, 1.0e-12);
    EXPECT_NEAR(p.anchor, 0.0, 1.0e-12);
    EXPECT_NEAR(p.pile, 80.0, 1.0e-7);
    EXPECT_NEAR(p.on_bed, 130.0, 1.0e-7);
    EXPECT_NEAR(p.nearest, 50.0, 1.0e-7);
    EXPECT_NEAR(p.farthest, 130.0, 1.0e-7);
}

TEST(InDip, SweptBackArcPilesTheDipAtOneTensionAndPullsItStraightAbove) {
    // 1 m/s from the anchor towards the fairlead sweeps the arc over the 16.3 kN buoy back so far that
    // the dip lies slack, 828 m of rope, at one tension out to where it lies straight; pulled further the
    // stretch carries tension. Against an independent integration of the same equations (4th-order
    // Runge-Kutta in 0.1 m steps, the arc over the buoy walked down from the dip with its line force
    // and the rise to the fairlead walked up, each end found by bisection).
    struct Case { double bed_tension, top, anchor, nearest, farthest, on_bed; };
    const Case cases[] = {
        {0.0, 275.8737, 10.1118, -201.691, 626.707, 1845.085},
        {0.015, 275.8782, 10.1128, 628.002, 628.002, 1845.388},
        {0.08, 275.8998, 10.1174, 633.773, 633.773, 1846.860},
    };
    for (const Case& c : cases) {
        const auto p = in_dip(two_buoys(), 1.0, c.bed_tension);
        ASSERT_TRUE(p.found) << c.bed_tension;
        EXPECT_NEAR(p.top, c.top, 2.0e-3) << c.bed_tension;
        EXPECT_NEAR(p.anchor, c.anchor, 2.0e-3) << c.bed_tension;
        EXPECT_NEAR(p.nearest, c.nearest, 0.05) << c.bed_tension;
        EXPECT_NEAR(p.farthest, c.farthest, 0.05) << c.bed_tension;
        EXPECT_NEAR(p.on_bed, c.on_bed, 0.05) << c.bed_tension;
    }
}
