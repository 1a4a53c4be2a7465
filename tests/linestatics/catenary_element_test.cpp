// The cable element with following loads (CABEL1) and its use by a current-loaded segment.
#include "linestatics/catenary_element.h"

#include <gtest/gtest.h>

#include <cmath>

#include "linestatics/current_segment.h"

namespace pelhor {
namespace {

constexpr double kHalfPi = 1.5707963267948966;

struct ElementResult {
    int status = 0;
    float chord = 0, chord_angle = 0, end_angle = 0, T2 = 0, S = 0;
};

ElementResult cabel1(float a1, float T1, float L, float qt, float qnw, float qnd, float EA) {
    ElementResult r;
    r.status = CABEL1(a1, T1, L, qt, qnw, qnd, EA, 1, r.chord, r.chord_angle, r.end_angle, r.T2, r.S);
    return r;
}

// A straight element under a normal load only keeps its tension and bends into a circular arc of
// radius T/q (stretched by 1 + T/EA). By hand: the line turns by q L / T against its angle (the load's
// reaction lifts the far end, as in a catenary shot up from its lowest point); the stretched arc is
// S = L (1 + T/EA), its radius S / turn, its chord 2 R sin(turn/2) along the mean direction.
TEST(Cabel1, StraightElementUnderNormalLoadBendsIntoAnArc) {
    struct Case {
        float a1, T1, L, qnw, qnd, EA;
    };
    const Case cases[] = {{static_cast<float>(kHalfPi), 1.0e5f, 10.0f, 100.0f, 0.0f, 1.0e8f},
                          {0.3f, 2.0e5f, 25.0f, 300.0f, 500.0f, 5.0e8f},
                          {2.0f, 5.0e4f, 5.0f, -80.0f, 20.0f, 1.0e9f}};
    for (const auto& c : cases) {
        const ElementResult r = cabel1(c.a1, c.T1, c.L, 0.0f, c.qnw, c.qnd, c.EA);
        ASSERT_EQ(r.status, 0);
        const double q = static_cast<double>(c.qnw) + c.qnd;
        const double turn = q * c.L / c.T1;
        const double S = c.L * (1.0 + static_cast<double>(c.T1) / c.EA);
        const double chord = 2.0 * (S / turn) * std::sin(turn / 2.0);
        EXPECT_FLOAT_EQ(r.T2, c.T1);
        EXPECT_NEAR(r.S, S, 1e-5 * S);
        EXPECT_NEAR(r.end_angle, c.a1 - turn, 1e-6);
        EXPECT_NEAR(r.chord_angle, c.a1 - turn / 2.0, 1e-6);
        EXPECT_NEAR(r.chord, chord, 1e-6 * chord);
    }
}

// A tangential load alone: the element stays straight and its tension falls by qt per unit length;
// the stretched length is the integral of 1 + T/EA, L + (T1 L - qt L^2/2)/EA.
TEST(Cabel1, TangentialLoadChangesTheTensionOnly) {
    const float a1 = 0.7f, T1 = 3.0e5f, L = 20.0f, qt = 1500.0f, EA = 2.0e8f;
    const ElementResult r = cabel1(a1, T1, L, qt, 0.0f, 0.0f, EA);
    ASSERT_EQ(r.status, 0);
    const double S = L + (static_cast<double>(T1) * L - qt * L * L / 2.0) / EA;
    EXPECT_NEAR(r.T2, T1 - qt * L, 1e-3);
    EXPECT_NEAR(r.end_angle, a1, 1e-7);
    EXPECT_NEAR(r.chord_angle, a1, 1e-7);
    EXPECT_NEAR(r.chord, S, 1e-6 * S);
    EXPECT_NEAR(r.S, S, 1e-6 * S);
}

// Over a short element the following loads and CATROT's loads of fixed direction turn the line alike:
// both to first order q L / T, here 1e-4 rad, so the two agree to its square (1e-8), below what a
// float angle near 1.2 resolves (1.2e-7): a few units of the last place apart at most.
TEST(Cabel1, AgreesWithTheRotatedCatenaryOverAShortElement) {
    const float a1 = 1.2f, T1 = 1.0e6f, L = 1.0f, qt = -40.0f, qn = 100.0f, EA = 1.0e9f;
    const ElementResult r = cabel1(a1, T1, L, qt, qn, 0.0f, EA);
    ASSERT_EQ(r.status, 0);
    float chord = 0, chord_angle = 0, end_angle = 0, T2 = 0, S = 0;
    CATROT(a1, T1, L, qt, qn, a1, EA, chord, chord_angle, end_angle, T2, S);
    EXPECT_NEAR(r.end_angle, end_angle, 4e-7);
    EXPECT_NEAR(r.chord_angle, chord_angle, 4e-7);
    EXPECT_NEAR(r.chord, chord, 1e-6);
    EXPECT_NEAR(r.T2, T2, 1e-2);
    EXPECT_NEAR(r.S, S, 1e-6);
}

// A tension that runs out inside the element has no solution.
TEST(Cabel1, TensionRunningOutIsNoSolution) {
    EXPECT_EQ(cabel1(0.5f, 1000.0f, 10.0f, 200.0f, 10.0f, 0.0f, 1.0e8f).status, -10);
    EXPECT_EQ(cabel1(0.5f, 0.0f, 10.0f, 0.0f, 10.0f, 0.0f, 1.0e8f).status, -10);
    EXPECT_EQ(cabel1(0.5f, 1000.0f, 10.0f, 0.0f, NAN, 0.0f, 1.0e8f).status, -10);
}

// A current-loaded segment of fine elements comes out the same with either element model: the models
// differ only in how the load turns within one element.
TEST(Cabel1, CurrentSegmentWithEitherElementModel) {
    const auto shoot = [](int model, int nsel, float& x, float& z, float& t) {
        CatenaryLine line;
        CatenarySegment s;
        s.iel1 = 1;
        s.iel2 = nsel;
        s.W = 1500.0f;
        s.B = 200.0f;
        s.cdnf = 60.0f;
        s.cdlf = 5.0f;
        s.slgth = 300.0f;
        s.force[0] = 5.0e8f;
        line.seg.push_back(s);
        line.nnel = nsel;
        line.size_nodes();
        line.current.ncur = 1;
        line.current.z = {0.0f};
        line.current.v1 = {1.0f};
        line.current.v2 = {0.3f};
        // from the anchor at 200 m depth, leaving at 60 degrees from the vertical with 600 kN
        line.x(1) = 0.0f;
        line.z(1) = -200.0f;
        line.tension(1) = 6.0e5f;
        CurrentSegmentControls c;
        c.element_model = model;
        c.noint = 5;
        float end_angle = 0, stretched = 0;
        int failing = 0;
        const int status = CURSEG(line.seg[0], 0.0f, line.current, 1.0472f, 1, c, line, end_angle, stretched,
                                  failing, 1, 0);
        x = line.x(nsel + 1);
        z = line.z(nsel + 1);
        t = line.tension(nsel + 1);
        return status;
    };
    float x2 = 0, z2 = 0, t2 = 0, x1 = 0, z1 = 0, t1 = 0;
    ASSERT_EQ(shoot(2, 200, x2, z2, t2), 0);
    ASSERT_EQ(shoot(1, 200, x1, z1, t1), 0);
    EXPECT_NEAR(x1, x2, 0.02);
    EXPECT_NEAR(z1, z2, 0.02);
    EXPECT_NEAR(t1, t2, 50.0);
    // a coarse division tells the two apart: the element model is really the one asked for
    float xc = 0, zc = 0, tc = 0;
    ASSERT_EQ(shoot(1, 3, xc, zc, tc), 0);
    float xr = 0, zr = 0, tr = 0;
    ASSERT_EQ(shoot(2, 3, xr, zr, tr), 0);
    EXPECT_GT(std::fabs(xc - xr) + std::fabs(zc - zr), 1e-3);
}

}  // namespace
}  // namespace pelhor
