// The least-energy reference of a line in still water (relaxed_line) against closed forms and the
// catenaries laid stretch by stretch: a chain hanging clear of the bed, a chain lying on a flat bed
// and on sloped beds, and a buoyed line lying on the bed on both sides of its buoy; its answers close
// in on them as its links shorten.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../linestatics/closed_form.h"
#include "../linestatics/laid_twice.h"
#include "../linestatics/sloped_bed.h"
#include "relaxed_line.h"

namespace {

using pelhor::test::RelaxedLine;
using pelhor::test::RelaxedSetting;

constexpr double pi = 3.14159265358979323846;
const double chain_ea = 1.0e8 * pi / 4 * 0.1 * 0.1, wire_ea = 1.0e8 * pi / 4 * 0.08 * 0.08;

// 600 m of chain (1.6 kN/m in water) from an anchor 80 m deep to a fairlead 10 m deep.
RelaxedSetting chain(double distance, double slope_deg, double link) {
    RelaxedSetting g;
    g.segments = {{600.0, 1.6, chain_ea}};
    g.anchor_depth = 80.0;
    g.fairlead_depth = 10.0;
    g.distance = distance;
    g.slope = slope_deg * pi / 180;
    g.link = link;
    return g;
}

// The one minimum the starting shapes lead to.
RelaxedLine only_minimum(const RelaxedSetting& g) {
    const auto minima = pelhor::test::relaxed_minima(g);
    EXPECT_EQ(minima.size(), 1u) << g.distance;
    return minima.empty() ? RelaxedLine{} : minima.front();
}

TEST(RelaxedLine, ChainHangingClearIsTheElasticCatenary) {
    // Fully suspended: on a bed falling 20 degrees towards the fairlead, and taut over a flat one. The
    // closed-form elastic catenary between its ends gives the horizontal tension and the anchor's
    // vertical tension (closed_form.h, negative where the chain leaves the anchor downwards), the
    // fairlead carrying the chain's weight besides.
    struct Case {
        double distance, slope_deg;
    };
    for (const Case c : {Case{580.0, -20.0}, Case{598.0, 0.0}}) {
        SCOPED_TRACE(c.distance);
        const double w = 1.6;
        const auto ref = pelhor::test::suspended_catenary(w, 600.0, chain_ea, c.distance, 70.0);
        const RelaxedLine r = only_minimum(chain(c.distance, c.slope_deg, 2.0));
        ASSERT_TRUE(r.converged);
        EXPECT_NEAR(r.horizontal, ref.H, 0.05);
        EXPECT_NEAR(r.vertical, ref.Va + w * 600.0, 0.05);
        EXPECT_NEAR(r.anchor, std::hypot(ref.H, ref.Va), 0.05);
        for (std::size_t i = 1; i + 1 < r.on_bed.size(); ++i) EXPECT_FALSE(r.on_bed[i]) << i;
    }
}

TEST(RelaxedLine, ChainOnAFlatBedCarriesItsHangingWeightAndTheHorizontalTension) {
    // At the distance the closed-form catenary on a frictionless bed gives for top tension T, the
    // fairlead carries T, the bed's stretch and the anchor carry its horizontal tension H; without
    // stretch T would be w h + H. The error falls as the links shorten (4, 2 and 1 m).
    for (const double t : {150.0, 400.0}) {
        SCOPED_TRACE(t);
        const auto c = pelhor::test::catenary_on_bed(t, 1.6, chain_ea, 600.0, 70.0);
        double last_error = 1e30;
        for (const double link : {4.0, 2.0, 1.0}) {
            const RelaxedLine r = only_minimum(chain(c.X, 0.0, link));
            ASSERT_TRUE(r.converged);
            const double error = std::fabs(r.top - t);
            EXPECT_LT(error, 0.05) << link;
            EXPECT_LT(error, last_error) << link;
            last_error = error;
            EXPECT_NEAR(r.horizontal, c.H, 0.05) << link;
            EXPECT_NEAR(r.anchor, c.H, 0.05) << link;
            EXPECT_TRUE(r.on_bed[r.on_bed.size() / 4]);
        }
    }
}

TEST(RelaxedLine, ChainOnASlopedBedLosesItsWeightAlongTheBed) {
    // The catenary above the point where the chain runs parallel to the bed and the tension falling
    // by w sin(beta) per metre along the bed towards the anchor (sloped_bed.h), on beds rising and
    // falling 5 degrees towards the fairlead.
    struct Case {
        double slope_deg, tension;
    };
    for (const Case c : {Case{5.0, 300.0}, Case{-5.0, 300.0}}) {
        SCOPED_TRACE(c.slope_deg);
        const double beta = c.slope_deg * pi / 180;
        const auto ref = pelhor::test::on_sloped_bed(c.tension, 70.0, {{600.0, 1.6, chain_ea}}, beta, 0.0);
        ASSERT_TRUE(ref.valid);
        ASSERT_GT(ref.anchor, 10.0);
        const RelaxedLine r = only_minimum(chain(ref.distance, c.slope_deg, 1.0));
        ASSERT_TRUE(r.converged);
        EXPECT_NEAR(r.top, c.tension, 0.05);
        EXPECT_NEAR(r.anchor, ref.anchor, 0.05);
    }
}

TEST(RelaxedLine, ChainWhoseTensionRunsOutOnARisingBedLiesPiledAtTheAnchor) {
    // Without friction the tension of a chain changes by its weight per metre times the height it
    // climbs, hanging or lying. On a bed rising 3 degrees towards the fairlead, slack enough that the
    // tension would run out on the bed, the chain without tension slides down and lies piled at the
    // anchor, so the fairlead carries w times its height above the anchor: 1.6 kN/m x 70 m = 112 kN,
    // at any such distance (here 500 m).
    const RelaxedLine r = only_minimum(chain(500.0, 3.0, 1.0));
    ASSERT_TRUE(r.converged);
    EXPECT_NEAR(r.top, 1.6 * 70.0, 0.05);
    EXPECT_LT(r.anchor, 1.0);                // the share of the first link's weight along the bed
    EXPECT_NEAR(r.nodes[10][0], 0.0, 1e-6);  // piled at the anchor
}

TEST(RelaxedLine, BuoyedLineLyingTwiceIsTheCatenaryLaidTwice) {
    // 200 m of chain (1.0 kN/m) at the anchor, a 40 kN buoy, 400 m of wire (0.3 kN/m) from an anchor
    // 100 m deep to a fairlead 10 m deep, on a flat bed and one falling 3 degrees towards the fairlead:
    // chain on the bed, the arc over the buoy, wire on the bed again and up to the fairlead, as the
    // catenary laid twice (laid_twice.h) has it: to 0.005 kN with 1 m links, 0.01-0.02 kN off with
    // 4 m links.
    const pelhor::test::LaidSegment lower{200.0, 1.0, chain_ea}, upper{400.0, 0.3, wire_ea};
    for (const double slope_deg : {0.0, -3.0}) {
        SCOPED_TRACE(slope_deg);
        const double x = 540.0;
        const auto ref = pelhor::test::lay_twice_on_bed(x, 90.0, lower, upper, 40.0, slope_deg * pi / 180, 0.0);
        ASSERT_TRUE(ref.valid);
        double coarse_error = 0.0;
        for (const double link : {4.0, 1.0}) {
            RelaxedSetting g;
            g.segments = {{lower.length, lower.weight, lower.ea}, {upper.length, upper.weight, upper.ea, -40.0}};
            g.anchor_depth = 100.0;
            g.fairlead_depth = 10.0;
            g.distance = x;
            g.slope = slope_deg * pi / 180;
            g.link = link;
            const RelaxedLine r = only_minimum(g);
            ASSERT_TRUE(r.converged);
            const double error = std::fabs(r.top - ref.top);
            if (link == 4.0) {
                coarse_error = error;
                EXPECT_GT(error, 0.005);
                EXPECT_LT(error, 0.05);
            } else {
                EXPECT_LT(error, 0.005);
                EXPECT_LT(error, coarse_error / 4);
                EXPECT_NEAR(r.anchor, ref.anchor, 0.005);
            }
            // on the bed at the anchor and again under the wire; the buoy above the bed
            int stretches = 0;
            for (std::size_t i = 1; i < r.on_bed.size(); ++i) stretches += r.on_bed[i] && !r.on_bed[i - 1];
            EXPECT_EQ(stretches, 1) << link;  // the anchor's stretch counts from node 0
            EXPECT_FALSE(r.on_bed[static_cast<std::size_t>(r.joints[1])]);
        }
    }
}

// A wire in a current stands straight where the drag across it balances its weight across it: at the
// angle theta from the vertical with cdn v^2 cos^2 theta = w sin theta (the current running from the
// fairlead towards the anchor, the wire rising downstream of it); its tension then grows along it by
// the load along it, w cos theta + cdl v^2 sin^2 theta per metre, and with the link tensions taken at
// the links' middles the lumped line is that straight line at any link length.
TEST(RelaxedInCurrent, WireAtTheAngleWhereDragBalancesWeightStandsStraight) {
    const double w = 0.3, cdn = 0.5 * 1.025 * 0.08 * 1.2, cdl = 0.5 * 1.025 * 0.08 * 0.1, ea = wire_ea;
    for (const double v : {0.5, 1.0}) {
        const double a = cdn * v * v / w, sin_theta = (std::sqrt(1 + 4 * a * a) - 1) / (2 * a);
        const double theta = std::asin(sin_theta), height = 180.0;
        const double chord = height / std::cos(theta), along = w * std::cos(theta) + cdl * v * v * sin_theta * sin_theta;
        // the unstretched length whose stretch under 50 kN at the anchor spans the chord
        const double bottom = 50.0;
        double length = chord;
        for (int i = 0; i < 50; ++i) length = chord - (length * bottom + 0.5 * length * length * along) / ea;
        RelaxedSetting g;
        g.segments = {{length, w, ea, 0.0, cdn, cdl}};
        g.anchor_depth = 200.0;
        g.fairlead_depth = 20.0;
        g.distance = height * std::tan(theta);
        g.link = 7.0;
        const auto straight = pelhor::test::starting_shapes(g)[1];
        const auto r = pelhor::test::relax_in_current(g, {-v, 0.0}, straight);
        ASSERT_TRUE(r.line.converged) << v;
        EXPECT_NEAR(r.line.anchor, bottom, 1e-5) << v;
        EXPECT_NEAR(r.line.top, bottom + along * length, 1e-5) << v;
        EXPECT_NEAR(r.line.top_angle, 90.0 - theta * 180 / pi, 1e-6) << v;
        double off = 0.0;
        for (const auto& q : r.line.nodes) off = std::max(off, std::fabs(q[0] * std::cos(theta) - (200.0 - q[1]) * sin_theta));
        EXPECT_LT(off, 1e-6) << v;
        // in a slower current the weight bends it below the chord, in a faster one the drag above it
        for (const double f : {0.8, 1.25}) {
            const auto bent = pelhor::test::relax_in_current(g, {-v * f, 0.0}, straight);
            ASSERT_TRUE(bent.line.converged);
            const auto& mid = bent.line.nodes[bent.line.nodes.size() / 2];
            const double left = mid[0] * std::cos(theta) - (200.0 - mid[1]) * sin_theta;  // > 0 below the chord
            EXPECT_GT(f < 1 ? left : -left, 0.1) << v << ' ' << f;
        }
    }
}

// Without a current the balance of forces finds the least-energy line: a chain hanging clear and one
// lying on a flat and a sloped bed, started from the still-water line 5 m nearer in moved out.
TEST(RelaxedInCurrent, WithoutCurrentItIsTheStillWaterLine) {
    for (const double distance : {560.0, 580.0}) {
        for (const double slope : {0.0, 4.0}) {
            const RelaxedSetting g = chain(distance, slope, 5.0);
            const RelaxedLine still = pelhor::test::relax_line(g, pelhor::test::starting_shapes(g).front());
            const RelaxedSetting nearer = chain(distance - 5.0, slope, 5.0);
            const RelaxedLine before = pelhor::test::relax_line(nearer, pelhor::test::starting_shapes(nearer).front());
            const auto moving = pelhor::test::relax_in_current(g, {0.0, 0.0}, pelhor::test::moved_to(g, before.nodes));
            ASSERT_TRUE(still.converged && before.converged);
            ASSERT_TRUE(moving.line.converged) << distance << ' ' << slope;
            EXPECT_NEAR(moving.line.top, still.top, 1e-6 * still.top) << distance << ' ' << slope;
            EXPECT_NEAR(moving.line.anchor, still.anchor, 1e-6 * still.top) << distance << ' ' << slope;
            double apart = 0.0;
            for (std::size_t i = 0; i < still.nodes.size(); ++i)
                apart = std::max(apart, std::hypot(still.nodes[i][0] - moving.line.nodes[i][0],
                                                   still.nodes[i][1] - moving.line.nodes[i][1]));
            EXPECT_LT(apart, 1e-4) << distance << ' ' << slope;
        }
    }
}

}  // namespace
