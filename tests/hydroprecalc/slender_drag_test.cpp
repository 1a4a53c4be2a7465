#include "hydroprecalc/slender_drag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace pelhor {
namespace {

using cfloat = std::complex<float>;

constexpr float pi = 3.1415927f;
constexpr float rho = 1025.0f;
// ½ρ√(8/π) per metre of member, by hand: 1635.6633 N·s/m for a 2 m segment and unit σ and drag factor
constexpr double f0_per_metre = 1635.6633 / 2.0;

// The vessel at rest at two frequencies, a white sea state of 1 m²s/rad on the same frequencies.
struct AtRest {
    std::vector<float> omega{0.5f, 1.0f};
    std::vector<float> k{0.0f, 0.0f};  // k = 0: no decay with depth, one phase everywhere
    std::vector<float> S{1.0f, 1.0f};
    FArray<cfloat> X{2, 1, 6};
    FArray<cfloat> Fe;
    FArray<float> Be;
    // σ of a velocity amplitude equal to ω: (0.25 + 1)/2 · 0.5 = 0.3125
    double sigma = std::sqrt(0.3125);
};

TEST(Slcyld, SubmergedPartInTenSegments) {
    // Without decay a column of drag factor 10 gives, per metre, a coefficient c = f0·10·σ; surge damping
    // c·L, pitch-surge coupling c·Σ(z − z_ref)ΔL, pitch damping c·Σ(z − z_ref)²ΔL over the ten segment
    // midpoints (hand sums: −19, −17, …, −1 for 20 m; −14.25, …, −0.75 for 15 m).
    struct Case { float z1, z2, zref; double length, first_moment, second_moment; };
    const Case cases[] = {
        {-20, 10, 0, 20, -200, 2660},     // cut at the water line
        {-20, 0, 0, 20, -200, 2660},
        {5, -15, 0, 15, -112.5, 1122.1875},  // top end first, cut
        {-20, 0, -5, 20, -100, 2660 - 2000 + 500},
        {0, 5, 0, 0, 0, 0},               // in the air
        {3, 2, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        AtRest r;
        SLCYLD(0, 0, c.z1, 0, 0, c.z2, c.zref, 2.0f, 5.0f, 0.0f, r.omega, pi, rho, 1, r.k, 10, r.X, r.S, r.omega,
               r.Fe, r.Be);
        const double coef = f0_per_metre * 10 * r.sigma;
        for (int i = 1; i <= 2; ++i) {
            EXPECT_NEAR(r.Be(1, 1, i), coef * c.length, 1e-4 * coef * 20) << c.z1;
            EXPECT_NEAR(r.Be(5, 1, i), coef * c.first_moment, 1e-4 * coef * 200) << c.z1;
            EXPECT_NEAR(r.Be(5, 5, i), coef * c.second_moment, 1e-4 * coef * 2660) << c.z1;
            EXPECT_NEAR(r.Be(3, 3, i), 0.0, 1e-6);  // a vertical column has no vertical drag
            // excitation i·ω·c per metre along the wave
            EXPECT_NEAR(r.Fe(i, 1).imag(), coef * c.length * r.omega[i - 1], 1e-4 * coef * 20) << c.z1;
            EXPECT_NEAR(r.Fe(i, 1).real(), 0.0, 1e-3);
        }
    }
}

TEST(Slcyld, InclinedColumnIsCutWhereItPiercesTheWater) {
    // from (0, 0, −20) to (15, 0, 10): the submerged part ends at x = 10, length √(10² + 20²)
    AtRest r;
    r.k = {0.0f, 0.0f};
    SLCYLD(0, 0, -20, 15, 0, 10, 0, 1.0f, 1.0f, pi / 2, r.omega, pi, rho, 1, r.k, 10, r.X, r.S, r.omega, r.Fe, r.Be);
    // waves along y meet the member across its axis: sway damping c·L
    const double length = std::sqrt(500.0);
    EXPECT_NEAR(r.Be(2, 2, 1), f0_per_metre * r.sigma * length, 1e-4 * f0_per_metre * length);
    // yaw from sway: the force acts at the mean x of the member, 5 m
    EXPECT_NEAR(r.Be(6, 2, 1), f0_per_metre * r.sigma * length * 5.0, 1e-3 * f0_per_metre * length * 5);
}

TEST(Slcyld, DeepWaterColumnAtRest) {
    // Column at the origin from −20 to 0 m, drag factor 10 m, heading 0, k = ω²/9.81. Reference values
    // from the segment sums done by hand in double precision.
    AtRest r;
    r.k = {0.25f / 9.81f, 1.0f / 9.81f};
    SLCYLD(0, 0, -20, 0, 0, 0, 0, 10.0f, 1.0f, 0.0f, r.omega, pi, rho, 1, r.k, 10, r.X, r.S, r.omega, r.Fe, r.Be);
    EXPECT_NEAR(r.Be(1, 1, 1), 48317.1, 0.5);
    EXPECT_NEAR(r.Be(5, 1, 1), -384702.9, 4.0);
    EXPECT_NEAR(r.Be(1, 1, 2), 48317.1, 0.5);
    EXPECT_NEAR(r.Fe(1, 1).imag(), 19920.45, 0.2);
    EXPECT_NEAR(r.Fe(2, 1).imag(), 24853.03, 0.25);
    EXPECT_NEAR(r.Fe(1, 1).real(), 0.0, 1e-2);
}

TEST(Slpond, HorizontalAndVerticalDragFactors) {
    // pontoon along x at z = −10 from x = −5 to 5, waves along y: flow across it sideways (factor
    // q2·q3 = 20) and vertically (factor q1·q4 = 6)
    AtRest r;
    SLPOND(-5, 0, -10, 5, 0, -10, 0, 2.0f, 4.0f, 5.0f, 3.0f, pi / 2, r.omega, pi, rho, 1, r.k, 10, r.X, r.S, r.omega,
           r.Fe, r.Be);
    const double c = f0_per_metre * r.sigma * 10;
    EXPECT_NEAR(r.Be(2, 2, 1), 20 * c, 1e-4 * 20 * c);
    EXPECT_NEAR(r.Be(3, 3, 1), 6 * c, 1e-4 * 6 * c);
    EXPECT_NEAR(r.Be(1, 1, 1), 0.0, 1e-3);
    EXPECT_NEAR(r.Fe(2, 2).imag(), 20 * c, 1e-4 * 20 * c);
    EXPECT_NEAR(r.Fe(2, 3).real(), 6 * c, 1e-4 * 6 * c);
}

TEST(Slpond, AxisOutOfTheWaterOrNoLengthContributesNothing) {
    struct Case { float z, x2; };
    const Case cases[] = {{0.0f, 5.0f}, {1.0f, 5.0f}, {-10.0f, -5.0f}};
    for (const auto& c : cases) {
        AtRest r;
        SLPOND(-5, 0, c.z, c.x2, 0, c.z, 0, 2, 4, 5, 3, pi / 2, r.omega, pi, rho, 1, r.k, 10, r.X, r.S, r.omega, r.Fe,
               r.Be);
        for (std::size_t e = 0; e < r.Be.size(); ++e) EXPECT_EQ(r.Be.data()[e], 0.0f);
        for (std::size_t e = 0; e < r.Fe.size(); ++e) EXPECT_EQ(r.Fe.data()[e], cfloat(0.0f, 0.0f));
    }
}

TEST(Slvisf, SumsTheMembersOfTheModel) {
    // two equal columns give twice one column; an empty model gives nothing
    AtRest r;
    SlenderModel model;
    model.ncolumn = 2;
    const float col[] = {0, 0, -20, 0, 10, 1};
    for (int f = 1; f <= 6; ++f) model.column(f, 1) = model.column(f, 2) = col[f - 1];
    FArray<cfloat> Fv;
    FArray<float> Bv;
    SLVISF(1, model, 0.0f, r.omega, r.k, 0.0f, pi, rho, r.X, Fv, Bv, r.S, r.omega);
    SLCYLD(0, 0, -20, 0, 0, 0, 0, 10, 1, 0.0f, r.omega, pi, rho, 1, r.k, 10, r.X, r.S, r.omega, r.Fe, r.Be);
    EXPECT_NEAR(Bv(1, 1, 2), 2 * r.Be(1, 1, 2), 1e-2);
    EXPECT_NEAR(Fv(2, 1).imag(), 2 * r.Fe(2, 1).imag(), 1e-2);
    SLVISF(1, SlenderModel{}, 0.0f, r.omega, r.k, 0.0f, pi, rho, r.X, Fv, Bv, r.S, r.omega);
    for (std::size_t e = 0; e < Bv.size(); ++e) EXPECT_EQ(Bv.data()[e], 0.0f);
}

}  // namespace
}  // namespace pelhor
