// The distance kernels against distances worked out by hand on straight segments and polylines
// placed along the axes, where each closest point and each distance can be read off directly.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plots/curves/curve_distances.h"

namespace {

using pelhor::CurveDistance;
using pelhor::Point3;

void expect_point(const Point3& got, const Point3& want, double tol = 1e-4) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[static_cast<std::size_t>(i)], want[static_cast<std::size_t>(i)], tol);
}

std::vector<float> flat(std::initializer_list<Point3> points) {
    std::vector<float> v;
    for (const auto& p : points) v.insert(v.end(), p.begin(), p.end());
    return v;
}

TEST(CurveVectors, BasicOperations) {
    const float a[3] = {1, 2, 2}, b[3] = {4, 6, 2};
    float c[3], u[3], p[3];
    pelhor::VSUB(a, b, c);
    EXPECT_EQ(c[0], 3.0f);
    EXPECT_EQ(c[1], 4.0f);
    EXPECT_EQ(c[2], 0.0f);
    EXPECT_FLOAT_EQ(pelhor::VLEN(c), 5.0f);
    EXPECT_FLOAT_EQ(pelhor::VDOT(a, b), 20.0f);
    pelhor::VUNIT(c, u);
    EXPECT_FLOAT_EQ(u[0], 0.6f);
    EXPECT_FLOAT_EQ(u[1], 0.8f);
    const float zero[3] = {0, 0, 0};
    pelhor::VUNIT(zero, u);
    EXPECT_EQ(u[0], 0.0f);
    EXPECT_EQ(u[1], 0.0f);
    EXPECT_EQ(u[2], 0.0f);
    pelhor::PTONLN(a, c, 2.0f, p);
    EXPECT_FLOAT_EQ(p[0], 7.0f);
    EXPECT_FLOAT_EQ(p[1], 10.0f);
    pelhor::VCOPY(b, p, 2);
    EXPECT_EQ(p[0], 4.0f);
    EXPECT_EQ(p[1], 6.0f);
    EXPECT_EQ(p[2], 2.0f);   // only two words copied
}

TEST(PointToSegment, FootInsideAndOutside) {
    Point3 foot{};
    bool within = false;
    EXPECT_FLOAT_EQ(pelhor::PTSEG({5, 3, 4}, {0, 0, 0}, {10, 0, 0}, foot, within), 5.0f);
    EXPECT_TRUE(within);
    expect_point(foot, {5, 0, 0});
    EXPECT_FLOAT_EQ(pelhor::PTSEG({12, 3, 0}, {0, 0, 0}, {10, 0, 0}, foot, within), 3.0f);
    EXPECT_FALSE(within);
    expect_point(foot, {12, 0, 0});
}

TEST(SegmentDistance, CasesWorkedByHand) {
    struct Case {
        Point3 p1, p2, q1, q2;
        float distance;
        Point3 on_p, on_q;
    };
    const Case cases[] = {
        // skew segments crossing 3 m apart: the common perpendicular
        {{0, 0, 0}, {10, 0, 0}, {5, -5, 3}, {5, 5, 3}, 3.0f, {5, 0, 0}, {5, 0, 3}},
        // skew, the perpendicular's foot beyond A: end p2 against B
        {{0, 0, 0}, {1, 0, 0}, {3, -1, 2}, {3, 1, 2}, std::sqrt(8.0f), {1, 0, 0}, {3, 0, 2}},
        // parallel 5 m apart: end q2 against A is the first of the equal distances
        {{0, 0, 0}, {10, 0, 0}, {0, 5, 0}, {10, 5, 0}, 5.0f, {10, 0, 0}, {10, 5, 0}},
        // collinear and apart: end to end
        {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {4, 0, 0}, 2.0f, {1, 0, 0}, {3, 0, 0}},
        // the near ends almost meet while the far end of B faces A 9.3 m away: the ends decide
        {{0, 0, 0}, {10, 0, 0}, {10.5f, 0.5f, 0}, {5, 10, 0}, std::sqrt(0.5f), {10, 0, 0}, {10.5f, 0.5f, 0}},
    };
    for (const auto& c : cases) {
        Point3 on_p{}, on_q{};
        EXPECT_NEAR(pelhor::SEGDIS(c.p1, c.p2, c.q1, c.q2, on_p, on_q), c.distance, 1e-5);
        expect_point(on_p, c.on_p);
        expect_point(on_q, c.on_q);
    }
}

TEST(MinimumDistance, ParallelCurvesFiveMetresApartOnTheFirstSegments) {
    const auto c1 = flat({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    const auto c2 = flat({{0, 5, 0}, {10, 5, 0}, {20, 5, 0}, {30, 5, 0}});
    CurveDistance r;
    int status = 9;
    pelhor::DIST2L(6, c1, c2, 3, 7, 3, 4, r, status);
    EXPECT_EQ(status, 0);
    EXPECT_FLOAT_EQ(r.distance, 5.0f);
    EXPECT_EQ(r.element1, 3);   // first segment of each: ties keep the first pair
    EXPECT_EQ(r.element2, 7);
}

TEST(MinimumDistance, CurveBridgingAnotherAboveItsSecondSegment) {
    // curve 2 passes 4 m above the middle of curve 1's second segment
    const auto c1 = flat({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
    const auto c2 = flat({{15, -10, 4}, {15, 10, 4}});
    CurveDistance r;
    int status = 0;
    pelhor::DIST2L(6, c1, c2, 1, 1, 4, 2, r, status);
    EXPECT_NEAR(r.distance, 4.0f, 1e-5);
    EXPECT_EQ(r.element1, 2);
    EXPECT_EQ(r.element2, 1);
    expect_point(r.point1, {15, 0, 0});
    expect_point(r.point2, {15, 0, 4});
    pelhor::DIST2L(6, c1, c2, 1, 1, 4, 1, r, status);
    EXPECT_EQ(status, -1);   // one point is no curve
}

TEST(VerticalDistance, CrossingsAndTheirAbsence) {
    CurveDistance r;
    int status = 0;
    // crossing in plan at (15, 0), 3 m apart in height there
    const auto c1 = flat({{0, 0, 10}, {10, 0, 10}, {20, 0, 10}});
    const auto c2 = flat({{15, -10, 7}, {15, 10, 7}});
    pelhor::VERDIS(6, c1, c2, 1, 4, 3, 2, r, status);
    EXPECT_NEAR(r.distance, 3.0f, 1e-5);
    EXPECT_EQ(r.element1, 2);
    EXPECT_EQ(r.element2, 4);
    expect_point(r.point1, {15, 0, 10});
    expect_point(r.point2, {15, 0, 7});
    // a sloping segment: its height at the crossing is interpolated (z = x)
    const auto slope = flat({{0, 0, 0}, {20, 0, 20}});
    const auto across = flat({{5, -5, 0}, {5, 5, 0}});
    pelhor::VERDIS(6, slope, across, 1, 1, 2, 2, r, status);
    EXPECT_NEAR(r.distance, 5.0f, 1e-5);
    // no crossing in plan
    const auto apart = flat({{25, -10, 7}, {25, 10, 7}});
    pelhor::VERDIS(6, c1, apart, 1, 1, 3, 2, r, status);
    EXPECT_EQ(r.distance, -1.0f);
}

TEST(VerticalDistance, VerticalSegmentStandingOnAnotherCurve) {
    CurveDistance r;
    int status = 0;
    const auto vertical = flat({{5, 0, 0}, {5, 0, 10}});
    // below its lower end: from the nearer end (z 10) down to the other curve (z 20)
    const auto deep = flat({{0, 0, 20}, {10, 0, 20}});
    pelhor::VERDIS(6, vertical, deep, 1, 1, 2, 2, r, status);
    EXPECT_NEAR(r.distance, 10.0f, 1e-5);
    expect_point(r.point1, {5, 0, 10});
    expect_point(r.point2, {5, 0, 20});
    // a curve passing through the vertical segment touches it
    const auto through = flat({{0, 0, 4}, {10, 0, 4}});
    pelhor::VERDIS(6, through, vertical, 1, 1, 2, 2, r, status);
    EXPECT_NEAR(r.distance, 0.0f, 1e-5);
}

TEST(PlanLines, ParallelCoincidentAndCrossing) {
    pelhor::PlanLine l1, l2, l3;
    ASSERT_TRUE(pelhor::LINXY({0, 0, 0}, {10, 10, 0}, l1));
    ASSERT_TRUE(pelhor::LINXY({20, 20, 5}, {30, 30, 5}, l2));
    ASSERT_TRUE(pelhor::LINXY({0, 1, 0}, {10, 11, 0}, l3));
    pelhor::PlanLine v;
    EXPECT_FALSE(pelhor::LINXY({3, 3, 0}, {3, 3, 9}, v));   // vertical
    EXPECT_TRUE(pelhor::PARXY(l1, l2));
    EXPECT_TRUE(pelhor::COLXY(l1, l2));
    EXPECT_TRUE(pelhor::PARXY(l1, l3));
    EXPECT_FALSE(pelhor::COLXY(l1, l3));
    pelhor::PlanLine cross;
    pelhor::LINXY({0, 10, 0}, {10, 0, 0}, cross);
    EXPECT_FALSE(pelhor::PARXY(l1, cross));
    float x = 0, y = 0;
    pelhor::SOLV2(l1, cross, x, y);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_FLOAT_EQ(y, 5.0f);
    EXPECT_TRUE(pelhor::BETWXY(5, 5, {0, 0, 0}, {10, 10, 0}));
    EXPECT_FALSE(pelhor::BETWXY(11, 11, {0, 0, 0}, {10, 10, 0}));
    EXPECT_FLOAT_EQ(pelhor::ZATXY({0, 0, 2}, {0, 10, 12}, 0, 4, 0), 6.0f);   // along y when x is constant
}

TEST(HorizontalDistance, PointToCurveCases) {
    // curve 2 along x through nodes 0, 10, 20 (global nodes 4..6); the sign is that of the vertical
    // component of the segment direction x (P - node)
    const auto c2 = flat({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    struct Case {
        Point3 p;
        int status;
        float distance;
        int element2;
        Point3 point2;
    };
    const Case cases[] = {
        {{12, 3, 50}, 0, 3.0f, 5, {12, 0, 0}},      // foot on the segment after the nearest node
        {{8, -2, 0}, 0, -2.0f, 4, {8, 0, 0}},       // on the segment before it, the other side
        {{10, 0, 9}, 0, 0.0f, 5, {10, 0, 0}},       // on a node in plan
        {{-5, 2, 0}, 1, 0.0f, 4, {0, 0, 0}},        // before the first end
        {{25, -2, 0}, 2, 0.0f, 6, {20, 0, 0}},      // beyond the last end
    };
    for (const auto& c : cases) {
        const auto c1 = flat({c.p, {0, 0, 0}});
        CurveDistance r;
        int status = 0;
        pelhor::HORDIS(c1, c2, 2, 4, 3, r, status);
        EXPECT_EQ(status, c.status);
        if (c.status == 0) {
            EXPECT_NEAR(r.distance, c.distance, 1e-5);
        }
        EXPECT_EQ(r.element1, 2);
        EXPECT_EQ(r.element2, c.element2);
        expect_point(r.point1, c.p);
        expect_point(r.point2, c.point2);
    }
}

TEST(HorizontalDistance, PointFacingACornerIsMeasuredToTheNode) {
    // curve 2 turns from +x to +y at (10, 0); P outside the bend sees neither segment's foot
    const auto c2 = flat({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    const auto c1 = flat({{12, -2, 0}});
    CurveDistance r;
    int status = 0;
    pelhor::HORDIS(c1, c2, 1, 1, 3, r, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(r.distance, -std::sqrt(8.0f), 1e-5);   // on the side PTCURV counts negative
    EXPECT_EQ(r.element2, 2);
    expect_point(r.point2, {10, 0, 0});
}

TEST(HorizontalDistance, SlopingCurveIsMeasuredInPlan) {
    // a curve rising at 45 degrees: the horizontal distance is the plan distance, 3 m, and the foot
    // lies on the curve at the height of its plan position
    const auto c2 = flat({{0, 0, 0}, {10, 0, 10}, {20, 0, 20}});
    const auto c1 = flat({{12, 3, 0}});
    CurveDistance r;
    int status = 0;
    pelhor::HORDIS(c1, c2, 1, 1, 3, r, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(r.distance, 3.0f, 1e-5);
    expect_point(r.point2, {12, 0, 12});
}

}  // namespace
