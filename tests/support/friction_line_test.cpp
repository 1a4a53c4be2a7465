// The line of no links on a bed with friction in a current (friction_line) against the closed-form
// elastic catenary with its stretch on the bed laid by hand, and against the line of short links whose
// nodes balance (relaxed_line) on a frictionless bed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../linestatics/sweep_line_28.h"
#include "friction_line.h"
#include "line_walk.h"
#include "relaxed_line.h"
#include "short_buoyed_line.h"

namespace {

using pelhor::test::folded_at_anchor;
using pelhor::test::folded_at_anchor_in_current;
using pelhor::test::friction_in_current;
using pelhor::test::friction_line;
using pelhor::test::friction_line_at;
using pelhor::test::RelaxedSetting;
using pelhor::test::hanging_middle;

constexpr double pi = 3.14159265358979323846;

// 300 m of chain (1 kN/m in water, EA 1e6 kN) from an anchor 100 m deep to a fairlead 10 m deep on a
// bed rising `slope` degrees towards the fairlead.
RelaxedSetting chain(double slope) {
    RelaxedSetting g;
    g.segments = {{300.0, 1.0, 1.0e6, 0.0, 0.0, 0.0, 0.0}};
    g.anchor_depth = 100.0;
    g.fairlead_depth = 10.0;
    g.slope = slope * pi / 180;
    return g;
}

// The elastic catenary in still water from a point where the line leaves the bed at the angle a with
// the tension t, l unstretched metres up (w, EA): the span and rise to its top and its top tension.
struct Hanging {
    double x, z, top;
};
Hanging catenary(double t, double a, double l, double w, double ea) {
    const double h = t * std::cos(a), v0 = t * std::sin(a), v1 = v0 + w * l, t1 = std::hypot(h, v1);
    return {h / w * (std::asinh(v1 / h) - std::asinh(v0 / h)) + h * l / ea,
            (t1 - t) / w + (v1 * v1 - v0 * v0) / (2.0 * w * ea), t1};
}

}  // namespace

TEST(FrictionLine, InStillWaterIsTheCatenaryWithItsStretchOnTheBedLaidByHand) {
    // From the touch-down the tension along the bed falls by w (mu cos a + sin a) a metre towards the
    // anchor, T_anchor = max(0, T - w (mu cos a + sin a) L_bed), the bed stretch stretched by its mean
    // tension over the length that carries any; the hanging rest is the catenary leaving the bed along
    // it. Cases: some tension left at the anchor, all of it used up, and a bed rising 3 degrees.
    struct Case {
        double slope, mu, lift;
    };
    const Case cases[] = {{0.0, 0.3, 60.0}, {0.0, 0.8, 40.0}, {3.0, 0.5, 60.0}, {-2.0, 0.6, 50.0}};
    const double w = 1.0, ea = 1.0e6;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slope << " deg, mu " << c.mu);
        const RelaxedSetting g = chain(c.slope);
        const auto f = friction_line(g, c.mu, 0.0, c.lift, false);
        ASSERT_TRUE(f.found);
        const double a = g.slope, rate = w * (c.mu * std::cos(a) + std::sin(a)), lb = f.on_bed;
        const double anchor = std::max(0.0, c.lift - rate * lb);
        const double carried = std::min(lb, c.lift / rate);
        const double along = lb + (c.lift + (c.lift - rate * carried)) / 2.0 * carried / ea;
        const Hanging h = catenary(c.lift, a, 300.0 - lb, w, ea);
        EXPECT_NEAR(f.anchor, anchor, 1.0e-9);
        EXPECT_NEAR(along * std::sin(a) + h.z, 90.0, 1.0e-6);
        EXPECT_NEAR(f.distance, along * std::cos(a) + h.x, 1.0e-6);
        EXPECT_NEAR(f.top, h.top, 1.0e-6);
        EXPECT_EQ(f.turned, 0.0);
    }
    // the two cases on a level bed: the one with tension left at the anchor and the one without
    EXPECT_GT(friction_line(chain(0.0), 0.3, 0.0, 60.0, false).anchor, 1.0);
    EXPECT_EQ(friction_line(chain(0.0), 0.8, 0.0, 40.0, false).anchor, 0.0);
}

TEST(FrictionLine, StretchLeftHeadingBackRunsOnWhileItsTensionLastsAndTurns) {
    // In still water a line leaving the bed heading away from the fairlead hangs back over its
    // touch-down: its fairlead stands behind the anchor. The stretch on the bed runs on from the
    // touch-down, its tension falling by w (mu cos a - sin a) a metre: where the anchor comes first it
    // is pulled by what is left (the mirror image of the line leaving towards the fairlead); where the
    // tension is used up first, after u = T / (w (mu cos a - sin a)) metres, the line turns and lies
    // straight back to the anchor with none, so the touch-down lies (L_bed - u) - u (1 + T / (2 EA))
    // from the anchor.
    const double w = 1.0, ea = 1.0e6;
    const auto ahead = friction_line(chain(0.0), 0.3, 0.0, 60.0, false);
    const auto behind = friction_line(chain(0.0), 0.3, 0.0, -60.0, false);
    ASSERT_TRUE(ahead.found && behind.found);
    EXPECT_NEAR(behind.distance, -ahead.distance, 1.0e-6);
    EXPECT_NEAR(behind.anchor, ahead.anchor, 1.0e-9);
    EXPECT_NEAR(behind.top, ahead.top, 1.0e-9);
    for (const double slope : {0.0, -2.0, 2.0}) {
        SCOPED_TRACE(slope);
        const RelaxedSetting g = chain(slope);
        const double mu = 0.8, t = 40.0, a = g.slope, rate = w * (mu * std::cos(a) - std::sin(a));
        const auto f = friction_line(g, mu, 0.0, -t, false);
        ASSERT_TRUE(f.found);
        const double u = t / rate, lb = f.on_bed;
        EXPECT_NEAR(f.turned, u, 1.0e-9);
        EXPECT_EQ(f.anchor, 0.0);
        const double touch = (lb - u) - u * (1.0 + t / (2.0 * ea));
        // the catenary leaving at the angle a, heading back: mirrored in x about the touch-down
        const Hanging back = catenary(t, -a, 300.0 - lb, w, ea);
        EXPECT_NEAR(touch * std::sin(a) + back.z, 90.0, 1.0e-6);
        EXPECT_NEAR(f.distance, touch * std::cos(a) - back.x, 1.0e-6);
        EXPECT_NEAR(f.top, back.top, 1.0e-6);
    }
}

TEST(FrictionLine, FoundAtADistanceByNewtonIsTheShotsLineOnTheBranchItStartsOn) {
    // In still water on a level bed one line reaches a distance: from a start 5 kN and 5 m off, the line
    // leaving the bed with 60 kN, its top the closed-form catenary's.
    RelaxedSetting g = chain(0.0);
    const auto shot = friction_line(g, 0.3, 0.0, 60.0, false);
    ASSERT_TRUE(shot.found);
    g.distance = shot.distance;
    const auto f = friction_line_at(g, 0.3, {0.0, 0.0}, 55.0, shot.on_bed - 5.0);
    ASSERT_TRUE(f.found);
    EXPECT_NEAR(f.lift, 60.0, 1.0e-6);
    EXPECT_NEAR(f.on_bed, shot.on_bed, 1.0e-6);
    EXPECT_NEAR(f.top, catenary(60.0, 0.0, 300.0 - f.on_bed, 1.0, 1.0e6).top, 1.0e-6);
    // Sweep line 28 in 1 m/s from the fairlead towards the anchor, the chain leaving the bed heading back
    // with about 58.7 kN: three lengths on the bed bring the line to the fairlead's height (159.40, 159.44
    // and 159.79 m at 58.70 kN: 72.76 m behind the anchor, 3.12 m behind it and 41.16 m in front), all
    // within one of the shot's samples. Started on the middle one, the line over the anchor is found on
    // it, where the shot at its pull takes another and lands tens of metres off.
    RelaxedSetting over = pelhor::test::relaxed_setting(pelhor::test::chain_and_ropes(), 0.01, 1.0);
    const double mu = pelhor::test::chain_and_ropes().fric;
    const auto middle = friction_line_at(over, mu, {-1.0, 0.0}, -58.70, 159.44);
    ASSERT_TRUE(middle.found);
    EXPECT_NEAR(middle.distance, 0.01, 1.0e-6);
    EXPECT_NEAR(middle.lift, -58.70, 0.05);
    const auto shot_there = friction_line(over, mu, {-1.0, 0.0}, middle.lift, false);
    ASSERT_TRUE(shot_there.found);
    EXPECT_GT(std::fabs(shot_there.on_bed - middle.on_bed), 0.01);
    EXPECT_GT(std::fabs(shot_there.distance - 0.01), 30.0);
}

TEST(FrictionLine, StretchAtTheAnchorWithTooLittleTensionOnAFrictionlessRisingBedLiesFoldedHangingOnTheAnchor) {
    // On a frictionless bed rising 2 degrees, the line leaving its stretch at the anchor towards the
    // fairlead with T less than the stretch's weight down the bed: from the lift-off the stretch lies
    // down the bed for u = T / (w sin a) metres to a turn with no tension, and from there up the bed to
    // the anchor, L_bed - u metres hanging on it, the anchor holding w sin a (L_bed - u): the stretch's
    // weight down the bed is held by the line and the anchor together, T + anchor = w sin a L_bed. The
    // touch-down lies u (1 + T / (2 EA)) - (L_bed - u) (1 + w sin a (L_bed - u) / (2 EA)) from the
    // anchor (behind it where negative), and above it the catenary leaving at the bed's angle.
    const double w = 1.0, ea = 1.0e6;
    const RelaxedSetting g = chain(2.0);
    const double a = g.slope, rate = w * std::sin(a);
    for (const double t : {1.0, 4.0}) {
        SCOPED_TRACE(t);
        const auto f = folded_at_anchor(g, {0.0, 0.0}, t, false);
        ASSERT_TRUE(f.found);
        const double u = t / rate, leg = f.on_bed - u;
        ASSERT_GT(leg, 0.0);
        EXPECT_NEAR(f.turned, leg, 1.0e-9);
        EXPECT_NEAR(f.anchor, rate * leg, 1.0e-9);
        EXPECT_NEAR(f.anchor + t, rate * f.on_bed, 1.0e-9);
        const double touch = u * (1.0 + t / (2.0 * ea)) - leg * (1.0 + rate * leg / (2.0 * ea));
        const Hanging up = catenary(t, a, 300.0 - f.on_bed, w, ea);
        EXPECT_NEAR(touch * std::sin(a) + up.z, 90.0, 1.0e-6);
        EXPECT_NEAR(f.distance, touch * std::cos(a) + up.x, 1.0e-6);
        EXPECT_NEAR(f.top, up.top, 1.0e-6);
    }
    // where the tension lasts to the anchor it is friction_line's line; leaving the stretch heading
    // back, or on a level bed, there is no folded line
    const auto taut = folded_at_anchor(g, {0.0, 0.0}, 60.0, false), same = friction_line(g, 0.0, 0.0, 60.0, false);
    ASSERT_TRUE(taut.found && same.found);
    EXPECT_EQ(taut.top, same.top);
    EXPECT_EQ(taut.distance, same.distance);
    EXPECT_FALSE(folded_at_anchor(g, {0.0, 0.0}, -4.0, false).found);
    EXPECT_FALSE(folded_at_anchor(chain(0.0), {0.0, 0.0}, 4.0, false).found);
}

TEST(FrictionLine, StretchAtTheAnchorOnABedSteeperThanItsFrictionLiesFoldedWhereItsTensionRunsOut) {
    // On a bed rising 2 degrees with friction 0.01 or 0.02 (below tan 2 degrees: a stretch without
    // tension slides down it), the line leaving its stretch at the anchor towards the fairlead with T
    // less than w (mu cos a + sin a) L_bed, the stretch drawn up the bed: it lies folded as on a
    // frictionless bed, both legs' tension falling by w (mu cos a + sin a) a metre down the bed
    // (u = T / (w (mu cos a + sin a)) from the lift-off to the turn, the rest hanging on the anchor), the
    // touch-down u (1 + T / (2 EA)) - (L_bed - u) (1 + rate (L_bed - u) / (2 EA)) from the anchor and above
    // it the catenary leaving at the bed's angle. Pulled with more, it lies straight: friction_line's
    // line. On a bed its friction holds there is no folded line.
    const double w = 1.0, ea = 1.0e6;
    const RelaxedSetting g = chain(2.0);
    const double a = g.slope;
    struct Case {
        double mu, t;
    };
    for (const Case c : {Case{0.02, 1.0}, Case{0.02, 6.0}, Case{0.01, 2.0}}) {
        SCOPED_TRACE(testing::Message() << "mu " << c.mu << ", T " << c.t);
        const double rate = w * (c.mu * std::cos(a) + std::sin(a));
        const auto f = folded_at_anchor(g, c.mu, {0.0, 0.0}, c.t, false);
        ASSERT_TRUE(f.found);
        const double u = c.t / rate, leg = f.on_bed - u;
        ASSERT_GT(leg, 0.0);
        EXPECT_NEAR(f.turned, leg, 1.0e-9);
        EXPECT_NEAR(f.anchor, rate * leg, 1.0e-9);
        EXPECT_NEAR(f.anchor + c.t, rate * f.on_bed, 1.0e-9);
        const double touch = u * (1.0 + c.t / (2.0 * ea)) - leg * (1.0 + rate * leg / (2.0 * ea));
        const Hanging up = catenary(c.t, a, 300.0 - f.on_bed, w, ea);
        EXPECT_NEAR(touch * std::sin(a) + up.z, 90.0, 1.0e-6);
        EXPECT_NEAR(f.distance, touch * std::cos(a) + up.x, 1.0e-6);
        EXPECT_NEAR(f.top, up.top, 1.0e-6);
    }
    // pulled with more (30 kN, about 10.5 kN drawn up its 192 m): straight, friction_line's line
    const auto straight = folded_at_anchor(g, 0.02, {0.0, 0.0}, 30.0, false);
    const auto same = friction_line(g, 0.02, 0.0, 30.0, false);
    ASSERT_TRUE(straight.found && same.found);
    EXPECT_EQ(straight.turned, 0.0);
    EXPECT_GT(straight.anchor, 0.0);
    EXPECT_EQ(straight.top, same.top);
    EXPECT_EQ(straight.distance, same.distance);
    EXPECT_EQ(straight.anchor, same.anchor);
    // the frictionless fold is the one of no friction; a bed its friction holds folds none
    const auto bare = folded_at_anchor(g, {0.0, 0.0}, 2.0, false);
    const auto none = folded_at_anchor(g, 0.0, {0.0, 0.0}, 2.0, false);
    ASSERT_TRUE(bare.found && none.found);
    EXPECT_EQ(bare.distance, none.distance);
    EXPECT_EQ(bare.top, none.top);
    EXPECT_FALSE(folded_at_anchor(g, 0.05, {0.0, 0.0}, 2.0, false).found);
}

TEST(FrictionLine, FoldedStretchAtTheAnchorJoinsTheStretchHangingBehindItAsTheLiftPassesNone) {
    // The buoyed line of wire and rope on its frictionless bed rising 3.18 degrees in 0.5 m/s from the
    // fairlead: its arc over the buoy leaves the wire at the anchor heading back towards the anchor, that
    // wire hanging on the anchor behind it, out to where the arc's pull there is none; beyond, it pulls
    // towards the fairlead and the wire lies folded. The two lines either side of no pull meet: the whole
    // wire hanging on the anchor, the arc leaving its far end with none.
    RelaxedSetting g;
    g.segments = {{100.2, 0.30, 1.0e8 * pi / 4 * 0.08 * 0.08, 0.0, 0.5 * 1.025 * 0.08 * 1.2, 0.5 * 1.025 * 0.08 * 0.1},
                  {130.3, 0.30, 1.0e8 * pi / 4 * 0.08 * 0.08, -17.6, 0.5 * 1.025 * 0.08 * 1.2, 0.5 * 1.025 * 0.08 * 0.1,
                   1.0},
                  {116.9, 0.05, 4.0e6 * pi / 4 * 0.15 * 0.15, 0.0, 0.5 * 1.025 * 0.15 * 1.2, 0.5 * 1.025 * 0.15 * 0.1}};
    g.anchor_depth = 153.33;
    g.fairlead_depth = 16.16;
    g.slope = 3.18 * pi / 180;
    // (a pull of 0.1 N: the line leaving the bed turns within a millimetre, which the walk's steps of
    // 0.2 m take as a few centimetres; laid straight from the lift-off, the slack would have put the two
    // lines twice the wire's 72 m apart)
    const auto behind = friction_line(g, 0.0, -0.5, -1.0e-4, true, 0.2, 256);
    const auto folded = folded_at_anchor(g, {-0.5, 0.0}, 1.0e-4, true, 0.2, 256);
    ASSERT_TRUE(behind.found && folded.found);
    EXPECT_EQ(behind.turned, behind.on_bed);
    EXPECT_NEAR(folded.turned, folded.on_bed, 0.01);
    EXPECT_NEAR(folded.distance, behind.distance, 0.1);
    EXPECT_NEAR(folded.top, behind.top, 2.0e-3);
    EXPECT_NEAR(folded.anchor, behind.anchor, 1.0e-3);
}

TEST(FrictionLine, OnAFrictionlessBedIsTheLineOfShortLinksWhoseNodesBalance) {
    // 34.9 m of wire, a 6.1 kN buoy and 59.9 m of rope, from an anchor 66.35 m deep to a fairlead
    // 21.11 m deep, in 1 m/s from the fairlead towards the anchor, at 71.5 m: its wire drawn along the
    // level bed, leaving it with 0.04 kN. The line of 1 m links carries 3.084 kN there, of 0.5 m links
    // 3.083 kN, coming nearer as the links shorten; the line of no links 3.077 kN. In 1.4142 m/s at 45
    // degrees to its plane (1 m/s across it too), the current across the plane adding to the speed across
    // each link and the buoy's drag going with the whole speed: the line of 1 m links 4.390 kN, the line
    // of no links 4.392 kN.
    const RelaxedSetting g = pelhor::test::short_buoyed_line(71.5);
    const auto still = pelhor::test::relax_line(g, pelhor::test::starting_shapes(g).front());
    ASSERT_TRUE(still.converged);
    std::vector<double> tops;
    for (const pelhor::test::RelaxedCurrent current : {pelhor::test::RelaxedCurrent{-1.0, 0.0},
                                                       pelhor::test::RelaxedCurrent{-1.0, 1.0}}) {
        SCOPED_TRACE(current.normal);
        const auto f = friction_in_current(g, 0.0, current, 0.01, 5.0, false, 20);
        ASSERT_EQ(f.size(), 1u);
        const auto links = pelhor::test::relax_in_current(g, current, still.nodes, 20);
        ASSERT_TRUE(links.line.converged);
        EXPECT_EQ(links.slack_on_bed, 0);
        EXPECT_NEAR(f[0].top, links.line.top, 0.01);
        EXPECT_NEAR(f[0].horizontal, links.line.horizontal, 0.01);
        EXPECT_NEAR(f[0].distance, 71.5, 1.0e-6);
        tops.push_back(f[0].top);
    }
    // the current across the plane counts: 1.3 kN more
    ASSERT_EQ(tops.size(), 2u);
    EXPECT_GT(tops[1] - tops[0], 1.0);
}

TEST(FrictionLine, ComingDownOntoAFrictionlessBedAgainIsTheLineOfShortLinksWhoseNodesBalance) {
    // The guide's buoyed line (1106.2 m of chain, a 802.3 kN buoy, 2733 m of wire, from an anchor
    // 1331.51 m deep to a fairlead 23.97 m deep) in 0.5 m/s from the fairlead towards the anchor, at
    // 2104.54 m: on the level bed at its anchor and again beyond its buoy. Lines of 10 and 5 m links
    // whose nodes balance carry 771.035 and 771.033 kN, 44.266 and 44.319 kN at the anchor.
    constexpr double d1 = 0.1, d2 = 0.08;
    RelaxedSetting g;
    g.segments = {{1106.2, 0.877, 1.0e8 * pi / 4 * d1 * d1, 0.0, 0.5 * 1.025 * d1 * 2.4, 0.5 * 1.025 * d1 * 1.15},
                  {2733.0, 0.541, 1.0e8 * pi / 4 * d2 * d2, -802.3, 0.5 * 1.025 * d2 * 1.2, 0.5 * 1.025 * d2 * 0.1, 1.0}};
    g.anchor_depth = 1331.51;
    g.fairlead_depth = 23.97;
    g.distance = 2104.54;
    const auto f = friction_in_current(g, 0.0, -0.5, 40.0, 50.0, true, 2, 2.0);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_NEAR(f[0].top, 771.034, 0.01);
    EXPECT_NEAR(f[0].anchor, 44.3, 0.06);
    EXPECT_GT(f[0].middle, 0.0);
    EXPECT_GT(f[0].middle_tension, 0.0);
}

namespace {

using pelhor::test::turned_middle_in_current;
namespace walk = pelhor::test::line_walk;

// 100.2 m of wire, a buoy of 17.6 kN, 130.3 m of wire and 116.9 m of rope, from an anchor 153.33 m
// deep to a fairlead 16.16 m deep on a bed rising 3.18 degrees, at `distance`.
RelaxedSetting wire_and_rope(double distance) {
    const double wire_ea = 1.0e8 * pi / 4 * 0.08 * 0.08, rope_ea = 4.0e6 * pi / 4 * 0.15 * 0.15;
    const double wire_n = 0.5 * 1.025 * 0.08 * 1.2, wire_t = 0.5 * 1.025 * 0.08 * 0.1;
    const double rope_n = 0.5 * 1.025 * 0.15 * 1.2, rope_t = 0.5 * 1.025 * 0.15 * 0.1;
    RelaxedSetting g;
    g.segments = {{100.2, 0.30, wire_ea, 0.0, wire_n, wire_t, 0.0},
                  {130.3, 0.30, wire_ea, -17.6, wire_n, wire_t, 1.0},
                  {116.9, 0.05, rope_ea, 0.0, rope_n, rope_t, 0.0}};
    g.anchor_depth = 153.33;
    g.fairlead_depth = 16.16;
    g.slope = 3.18 * pi / 180;
    g.distance = distance;
    return g;
}

}  // namespace

TEST(FrictionLine, WireAndRopeNearInOnABedSteeperThanItsFrictionLiesFoldedPushingNowhere) {
    // The wire and rope with friction 0.03 (below tan 3.18 degrees) in a current from the anchor towards
    // the fairlead. In 0.2 m/s at 100 and 150 m the arc over the buoy pulls the wire at the anchor up the
    // bed with less than w (mu cos a + sin a) L_bed, and that wire lies folded (13.88 and 13.94 kN; where
    // the program refused 100 m and laid the wire pushing at 150 m, 9.56 kN); the arc comes down to the
    // wire between the touch-downs pulling it up the bed. In 1 m/s at 100 m the arc comes down to that
    // wire heading back towards the anchor, pulling it up the bed, and it runs on down the bed to a turn
    // (13.82 kN). Either side of where that arc comes down with no pull (about 147 m) the two shapes meet.
    // No line leaves the stretch at the anchor heading back towards it (hanging on the anchor behind it).
    const double mu = 0.03;
    struct Case {
        double speed, x, lift_lo, lift_hi;
        bool folded_at_anchor, run_on;
    };
    for (const Case c : {Case{0.2, 100.0, 0.05, 1.8, true, false}, Case{0.2, 150.0, 0.05, 1.8, true, false},
                         Case{1.0, 100.0, 2.0, 3.6, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.speed << " m/s, " << c.x << " m");
        const RelaxedSetting g = wire_and_rope(c.x);
        const double rate = 0.30 * (mu * std::cos(g.slope) + std::sin(g.slope));
        const auto folded = folded_at_anchor_in_current(g, mu, {c.speed, 0.0}, c.lift_lo, c.lift_hi, true, 32, 0.2);
        ASSERT_EQ(folded.size(), 1u);
        const auto& f = folded.front();
        EXPECT_NEAR(f.distance, c.x, 1.0e-6);
        EXPECT_EQ(f.turned > 0.0, c.folded_at_anchor);
        EXPECT_EQ(f.lift < rate * f.on_bed, c.folded_at_anchor);
        if (c.folded_at_anchor) {
            EXPECT_NEAR(f.lift + f.anchor, rate * f.on_bed, 1.0e-9);
        }
        EXPECT_EQ(f.middle_run > 0.0, c.run_on);
        EXPECT_EQ(f.middle_tension < 0.0, c.run_on);
        if (c.run_on) {
            // (the run: down the bed to no tension)
            EXPECT_NEAR(-f.middle_tension, rate * f.middle_run, 1.0e-9);
        }
        EXPECT_GT(f.middle, f.middle_run);
        EXPECT_GT(f.rise_tension, 0.0);
        EXPECT_TRUE(friction_in_current(g, mu, c.speed, -8.0, -0.01, true, 16, 0.2).empty());
        EXPECT_TRUE(friction_in_current(g, mu, c.speed, -8.0, -0.01, false, 16, 0.2).empty());
    }
    // the arc coming down with a pull of -8 and +7 N either side: 1.3 m apart, 0.01 kN
    const RelaxedSetting g = wire_and_rope(0.0);
    const auto run = folded_at_anchor(g, mu, {1.0, 0.0}, 3.12, true, 0.2, 64);
    const auto drawn = folded_at_anchor(g, mu, {1.0, 0.0}, 3.13, true, 0.2, 64);
    ASSERT_TRUE(run.found && drawn.found);
    EXPECT_LT(run.middle_tension, 0.0);
    EXPECT_GT(drawn.middle_tension, 0.0);
    EXPECT_EQ(drawn.middle_run, 0.0);
    EXPECT_NEAR(run.distance, drawn.distance, 1.5);
    EXPECT_NEAR(run.top, drawn.top, 0.015);
}

TEST(FrictionLine, StretchBetweenTouchDownsLeftHeadingBackTurnsAndTheArcBelowLeavesItSlack) {
    // In 1 m/s towards the anchor with friction 0.5, at 100 m: the arc below, walked down the line from
    // where it leaves the slack stretch (the line turned end for end), and the same arc walked up the
    // line from the stretch at the anchor with the tension it comes down with, meet: up the line the
    // walk ends on the bed at the lift-off with no tension (to 0.01 m across, 0.05 m up and 0.015 kN).
    // The line above leaves the stretch between
    // the touch-downs heading back with the tension that stretch runs on with, and the stretch at the
    // anchor, under an arc drawn back by the drag on it, runs on and turns too.
    const RelaxedSetting g = wire_and_rope(100.0);
    const auto ref = turned_middle_in_current(g, 0.5, -1.0, 0.01, 3.5, 229.0, 40, 0.1);
    ASSERT_EQ(ref.size(), 1u);
    const auto& r = ref.front();
    EXPECT_NEAR(r.line.distance, 100.0, 1.0e-6);
    EXPECT_LT(r.line.lift, 0.0);
    EXPECT_GT(r.line.turned, 0.0);
    EXPECT_LT(r.line.turned, r.line.on_bed);
    EXPECT_LT(r.below, 0.0);
    EXPECT_EQ(r.line.anchor, 0.0);
    const walk::Walk w = walk::walk_of(g, -1.0, 0.1);
    // the stretch at the anchor turned: its touch-down (lb - u) - u - (strain) from the anchor
    const double rate = 0.30 * (0.5 * w.ca - w.sa), u = -r.below / rate;
    const double ea = 1.0e8 * pi / 4 * 0.08 * 0.08;
    const double along = (r.anchor_stretch - u) - u * (1.0 + -r.below / (2.0 * ea));
    const walk::State start{along * w.ca, along * w.sa, r.below * w.ca, r.below * w.sa};
    const walk::Walk::End up = w.up(start, r.anchor_stretch, r.lift_off, false);
    // (the arc hangs upright into the lift-off: the last centimetres carry what a few newtons of the
    // start move)
    EXPECT_NEAR(up.s.x, r.lift_off_x, 0.01);
    EXPECT_NEAR(w.clearance(up.s), 0.0, 0.05);
    EXPECT_LT(std::hypot(up.s.fx, up.s.fz), 0.015);
    EXPECT_GT(up.lowest, -1.0e-6);
}

namespace {

// 200 m of chain, a 60 kN buoy and 700 m of light rope from 400 m deep to a fairlead 12 m deep, on a
// frictionless bed falling 2 degrees towards the fairlead; `ea` 0: inextensible.
RelaxedSetting chain_and_rope(bool elastic) {
    const double d1 = 0.076, d2 = 0.17;
    RelaxedSetting g;
    g.segments = {{200.0, 1.2, elastic ? 1.0e8 * pi / 4 * d1 * d1 : 0.0, 0.0, 0.5 * 1.025 * d1 * 2.4,
                   0.5 * 1.025 * d1 * 1.15, 0.0},
                  {700.0, 0.049, elastic ? 5.0e6 * pi / 4 * d2 * d2 : 0.0, -60.0, 0.5 * 1.025 * d2 * 1.2,
                   0.5 * 1.025 * d2 * 0.1, 1.0}};
    g.anchor_depth = 400.0;
    g.fairlead_depth = 12.0;
    g.slope = -2.0 * pi / 180;
    return g;
}

}  // namespace

TEST(FrictionLine, StretchBetweenTouchDownsOnAFrictionlessFallingBedLiesDoubledHangingFromTheArcBelow) {
    // In still water nothing but the line's weight, the buoy, the fairlead, the anchor and the bed act
    // on it, and a frictionless bed only across itself: along the bed the fairlead's pull balances the
    // anchor's and the weight less the buoy, fx cos a + fz sin a = T_anchor + (W - B) sin a. The legs
    // of the doubled stretch carry w |sin a| a metre each from the turn; a slack back leg (as on a bed
    // whose friction holds it) would leave back x w |sin a| unbalanced. And so the stretch at the anchor
    // of 300 m of chain left heading back: it runs on down the bed, turns and hangs back on the anchor.
    const RelaxedSetting g = chain_and_rope(false);
    const double W = 200.0 * 1.2 + 700.0 * 0.049 - 60.0, sa = std::sin(g.slope), ca = std::cos(g.slope);
    for (double back : {0.02, 0.1, 0.2, 0.35}) {
        SCOPED_TRACE(back);
        const auto h = hanging_middle(g, 0.0, 0.0, back, 300.0, 0.1, 128);
        ASSERT_TRUE(h.found);
        EXPECT_GT(h.run, 0.0);
        EXPECT_NEAR(h.back_leg, back / (0.049 * -sa), 1.0e-9);
        EXPECT_NEAR(h.line.lift, -0.049 * -sa * h.run, 1.0e-9);
        EXPECT_NEAR(h.line.horizontal * ca + h.line.vertical * sa, h.line.anchor + W * sa, 1.0e-6);
    }
    RelaxedSetting c = chain(-2.0);
    c.segments.front().ea = 0.0;
    const auto f = friction_line(c, 0.0, 0.0, -5.0, false);
    ASSERT_TRUE(f.found);
    EXPECT_GT(f.turned, 0.0);
    EXPECT_LT(f.turned, f.on_bed);
    EXPECT_NEAR(f.turned, 5.0 / -sa, 1.0e-9);
    EXPECT_NEAR(f.anchor, -sa * (f.on_bed - f.turned), 1.0e-9);
    EXPECT_NEAR(f.horizontal * ca + f.vertical * sa, f.anchor + 300.0 * sa, 1.0e-6);
}

TEST(FrictionLine, DoubledStretchOnAFrictionlessFallingBedWithoutARunIsTheLineRisingFromItWithNoTension) {
    // In 0.15 m/s from the fairlead: where the run shrinks to nothing, the doubled stretch is the stretch
    // the line rises from with no tension, laid from the arc below towards the fairlead (friction_line
    // with `middle`, its tension falling by w |sin a| a metre up to the rise): the two lines agree. The
    // doubled lines of two back tensions a little below that stretch's, carried on linearly in the back
    // tension to no run (some 0.3 m), give its distance, pull, anchor tension and back leg. (The two
    // walk the arc below opposite ways: in 0.2 m steps they meet to 2.6e-4 kN of its tension on the bed
    // and 0.12 m of the distance, in 0.05 m steps to 0.9e-4 kN and 0.035 m.)
    const RelaxedSetting g = chain_and_rope(true);
    // (a lift at which the reference lays no line moved a little)
    const auto rising = [&](double lift) {
        auto l = friction_line(g, 0.0, -0.15, lift, true, 0.2, 128);
        for (int k = 1; !l.found && k < 8; ++k) l = friction_line(g, 0.0, -0.15, lift += 1.0e-4 * k, true, 0.2, 128);
        return l;
    };
    double lo = 0.17, hi = 0.21;
    ASSERT_LT(rising(lo).rise_tension, 0.0);
    ASSERT_GT(rising(hi).rise_tension, 0.0);
    for (int it = 0; it < 20; ++it) (rising(0.5 * (lo + hi)).rise_tension < 0.0 ? lo : hi) = 0.5 * (lo + hi);
    const auto least = rising(0.5 * (lo + hi));
    ASSERT_TRUE(least.found);
    const auto a = hanging_middle(g, 0.0, -0.15, least.middle_tension - 0.001, 300.0, 0.2, 128);
    const auto b = hanging_middle(g, 0.0, -0.15, least.middle_tension - 0.0005, 300.0, 0.2, 128);
    ASSERT_TRUE(a.found && b.found);
    ASSERT_GT(a.run, b.run);
    const double f = b.run / (a.run - b.run);  // beyond b, in steps of b - a, to no run
    const auto on = [f](double ya, double yb) { return yb + f * (yb - ya); };
    EXPECT_NEAR(b.back + f * (b.back - a.back), least.middle_tension, 4.0e-4);
    EXPECT_NEAR(on(a.back_leg, b.back_leg), least.middle, 0.05);
    EXPECT_NEAR(on(a.line.distance, b.line.distance), least.distance, 0.15);
    EXPECT_NEAR(on(a.line.top, b.line.top), least.top, 1.0e-3);
    EXPECT_NEAR(on(a.line.horizontal, b.line.horizontal), least.horizontal, 1.0e-3);
    EXPECT_NEAR(on(a.line.anchor, b.line.anchor), least.anchor, 1.0e-3);
}

TEST(FrictionLine, StretchBetweenTouchDownsOnAFrictionlessRisingBedSlidesDownToTheArcBelowAndPilesThere) {
    // The wire and rope on its frictionless bed rising 3.18 degrees in 1 m/s towards the anchor, near in:
    // the arc over the buoy, swept back, comes down behind the anchor (the stretch there hanging on the
    // anchor up the bed) and on to the stretch between the touch-downs with no tension, its low end,
    // where the slack of that stretch lies piled. Nothing passes across the pile, so the arc below and
    // the stretch at the anchor are the same at every distance; along the bed the stretch at the anchor
    // carries the arc's pull and its weight down the bed (w sin a a metre), the stretch above the pile
    // its weight down the bed from none at the pile. Walked up the line (not turned end for end) from
    // where it comes down behind the anchor with the pull it comes down with, the arc ends at the pile
    // with no tension (to 0.01 m along, 0.05 m across and 0.015 kN).
    const double w_sin_a = 0.30 * std::sin(3.18 * pi / 180);
    std::vector<pelhor::test::PiledMiddle> lines;
    for (const double x : {0.01, 20.0, 40.0}) {
        SCOPED_TRACE(x);
        const auto ref = pelhor::test::piled_middle_in_current(wire_and_rope(x), -1.0, 120.0, 200.0, 24, 0.1);
        ASSERT_EQ(ref.size(), 1u);
        const auto& r = ref.front();
        EXPECT_NEAR(r.line.distance, x, 1.0e-6);
        EXPECT_LT(r.below, 0.0);
        EXPECT_LT(r.anchor_x, 0.0);
        EXPECT_LT(r.pile_x, r.anchor_x);
        EXPECT_GT(r.pile, 0.0);
        EXPECT_NEAR(r.line.anchor, -r.below + w_sin_a * r.line.on_bed, 1.0e-9);
        EXPECT_NEAR(r.line.rise_tension, w_sin_a * r.above, 1.0e-9);
        EXPECT_NEAR(r.line.middle, r.pile + r.above, 1.0e-9);
        lines.push_back(r);
    }
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& r : lines) {
        EXPECT_NEAR(r.pile_at, lines[0].pile_at, 1.0e-9);
        EXPECT_NEAR(r.pile_x, lines[0].pile_x, 1.0e-9);
        EXPECT_NEAR(r.line.anchor, lines[0].line.anchor, 1.0e-9);
    }
    // further out the pile is shorter, the stretch above it longer, and the line tighter
    EXPECT_GT(lines[0].pile, lines[1].pile);
    EXPECT_GT(lines[1].pile, lines[2].pile);
    EXPECT_LT(lines[0].line.top, lines[1].line.top);
    EXPECT_LT(lines[1].line.top, lines[2].line.top);
    const auto& r = lines[0];
    const walk::Walk w = walk::walk_of(wire_and_rope(0.01), -1.0, 0.1);
    const walk::State start{r.anchor_x, r.anchor_x * w.sa / w.ca, r.below * w.ca, r.below * w.sa};
    const walk::Walk::End up = w.up(start, r.line.on_bed, r.pile_at, false);
    EXPECT_NEAR(up.s.x, r.pile_x, 0.01);
    EXPECT_NEAR(w.clearance(up.s), 0.0, 0.05);
    EXPECT_LT(std::hypot(up.s.fx, up.s.fz), 0.015);
    EXPECT_GT(up.lowest, -1.0e-6);
}

namespace {

// A long line of four segments in 1836.12 m of water (fairlead 16.59 m deep) on a frictionless bed
// falling 0.7 degrees towards the fairlead, from the anchor: 1138.4 m of chain, a buoy of 173.3 kN,
// 957.9 m of wire, a clump of 954 kN, 981.9 m of wire, a clump of 358.5 kN, 1400.3 m of rope; drag
// factors 0.5 rho d cd and each buoy's or clump's drag coefficient 1 kN/(m/s)^2.
RelaxedSetting four_segments() {
    const auto seg = [](double l, double d, double e, double w, double f, double cdn, double cdl) {
        return pelhor::test::RelaxedSegment{l, w, e * pi / 4 * d * d, f, 0.5 * 1.025 * d * cdn, 0.5 * 1.025 * d * cdl,
                                            f != 0.0 ? 1.0 : 0.0};
    };
    RelaxedSetting g;
    g.segments = {seg(1138.4, 0.1159, 1.0e8, 2.447, 0.0, 2.4, 1.15), seg(957.9, 0.0692, 1.0e8, 0.377, -173.3, 1.2, 0.1),
                  seg(981.9, 0.0963, 1.0e8, 0.488, 954.0, 1.2, 0.1), seg(1400.3, 0.1631, 5.0e6, 0.042, 358.5, 1.2, 0.1)};
    g.anchor_depth = 1836.12;
    g.fairlead_depth = 16.59;
    g.slope = -0.7 * pi / 180;
    return g;
}

}  // namespace

TEST(FrictionLine, DoubledStretchOnAFrictionlessFallingBedTurnsAtAClumpOrCarriesItOnItsBackLeg) {
    // In still water along the bed the fairlead's pull balances the anchor's and the weight with the
    // clumps less the buoy, fx cos a + fz sin a = T_anchor + (W - B) sin a. The back leg reaching the
    // clump of 954 kN with less than its pull down the bed (954 |sin a| = 11.66 kN) turns there, the run
    // holding the rest; with more, the clump lies on the back leg, which turns beyond it. A clump held by
    // the back leg alone with the run's tension left over (or the run's missing) would leave that share
    // unbalanced.
    const RelaxedSetting g = four_segments();
    const double sa = std::sin(g.slope), ca = std::cos(g.slope), held = 954.0 * -sa;
    const double W = 1138.4 * 2.447 + 957.9 * 0.377 + 981.9 * 0.488 + 1400.3 * 0.042 - 173.3 + 954.0 + 358.5;
    for (double back : {12.0, 15.0, 16.0, 18.0}) {
        SCOPED_TRACE(back);
        const auto h = hanging_middle(g, 0.0, 0.0, back, 2090.0, 0.5, 128);
        ASSERT_TRUE(h.found);
        EXPECT_EQ(h.clump, back < 15.6);
        EXPECT_GT(h.run, 0.0);
        // the back leg's tension at the clump, what it carries less its wire's pull down the bed
        const double at_clump = back - 0.377 * -sa * std::min(h.back_leg, 2096.3 - h.lift_off);
        if (h.clump) {
            EXPECT_NEAR(h.run_at_turn, held - at_clump, 1.0e-9);
            EXPECT_GT(h.run_at_turn, 0.0);
            EXPECT_NEAR(h.line.lift, -(h.run_at_turn + 0.488 * -sa * h.run), 1.0e-9);
        } else {
            EXPECT_GT(at_clump, held);
            EXPECT_NEAR(h.line.lift, -0.488 * -sa * h.run, 1.0e-9);
        }
        EXPECT_NEAR(h.line.horizontal * ca + h.line.vertical * sa, h.line.anchor + W * sa, 1.0e-6);
    }
}

TEST(FrictionLine, StretchBetweenTouchDownsRunOnDownTheBedIsTheSameLineLaidFromEitherEnd) {
    // The wire and rope in 1 m/s from the anchor towards the fairlead, the arc over the buoy coming down on
    // the wire between the touch-downs heading back towards the anchor: the line shot up from the anchor
    // (folded_at_anchor) and the line whose arc below is walked down from where it leaves the run
    // (folded_middle) are one line, with friction 0.03 at 100 m and without friction at 50 m. The run
    // carries the arc's pull down to none at w (mu cos a + sin a) a metre.
    for (const double mu : {0.03, 0.0}) {
        const double x = mu > 0.0 ? 100.0 : 50.0;
        SCOPED_TRACE(testing::Message() << "friction " << mu << " at " << x << " m");
        const RelaxedSetting g = wire_and_rope(x);
        const auto shot = folded_at_anchor_in_current(g, mu, {1.0, 0.0}, 2.0, 3.6, true, 32, 0.2);
        const auto walked = pelhor::test::folded_middle_in_current(g, mu, {1.0, 0.0}, 0.05, 2.0, 230.0, 20, 0.2);
        ASSERT_EQ(shot.size(), 1u);
        ASSERT_EQ(walked.size(), 1u);
        const auto& a = shot.front();
        const auto& b = walked.front();
        EXPECT_NEAR(b.distance, x, 1.0e-6);
        EXPECT_LT(a.middle_tension, 0.0);
        EXPECT_NEAR(b.middle_tension, a.middle_tension, 1.0e-3);
        EXPECT_NEAR(b.middle_run, a.middle_run, 0.05);
        EXPECT_NEAR(b.middle, a.middle, 0.05);
        EXPECT_NEAR(b.on_bed, a.on_bed, 0.05);
        EXPECT_NEAR(b.top, a.top, 1.0e-3);
        EXPECT_NEAR(b.horizontal, a.horizontal, 1.0e-3);
        EXPECT_NEAR(b.anchor, a.anchor, 1.0e-3);
        EXPECT_NEAR(b.rise_tension, a.rise_tension, 1.0e-3);
        EXPECT_NEAR(b.lift, a.lift, 1.0e-3);
        const double rate = 0.30 * (mu * std::cos(g.slope) + std::sin(g.slope));
        EXPECT_NEAR(-b.middle_tension, rate * b.middle_run, 1.0e-9);
        EXPECT_NEAR(b.rise_tension, rate * (b.middle - b.middle_run), 1.0e-9);
    }
}
