#include "linedynamics/wave_kinematics.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "line_fixture.h"
#include "linedynamics/element_stiffness.h"

namespace pelhor {
namespace {

constexpr double PI_SINGLE = 3.1415927410125732;

TEST(Dpwavn, RootOfTheDispersionRelation) {
    // references: the root of w^2 = g k tanh(k H) (bisection here), g 9.81
    struct Case { double w, H, k; };
    const Case cases[] = {{0.5, 100, 0.0257797372}, {1.0, 20, 0.1050360087}, {0.3, 50, 0.0146724247},
                          {2.0, 100, 0.4077471967}};
    for (const Case& c : cases) {
        double lo = 1e-9, hi = 10.0;
        for (int i = 0; i < 200; ++i) {
            const double m = 0.5 * (lo + hi);
            (9.81 * m * std::tanh(m * c.H) > c.w * c.w ? hi : lo) = m;
        }
        EXPECT_NEAR(lo, c.k, 5e-9 * c.k) << c.w;  // the quoted values carry ten digits
        EXPECT_NEAR(DPWAVN(PI_SINGLE, c.w, 9.81, c.H, test::OUT_UNIT), lo, 1e-9 * lo) << c.w;
    }
    EXPECT_EQ(DPWAVN(PI_SINGLE, 2.0, 9.81, 100, test::OUT_UNIT), 4.0 / 9.81);  // deep water, no iteration
    EXPECT_EQ(DPWAVN(PI_SINGLE, 0.0, 9.81, 100, test::OUT_UNIT), 0.0);
}

TEST(Depatt, AttenuationPairs) {
    struct Case { double z, h, v; };
    const Case cases[] = {{-20, 0.368020, 0.367773}, {0, 1.000091, 1.0}, {-100, 0.013477, 0.0}};
    for (const Case& c : cases) {
        double pair[2] = {-1, -1};
        DEPATT(0.05, 100.0, c.z, pair);
        EXPECT_NEAR(pair[0], c.h, 1e-6) << c.z;
        EXPECT_NEAR(pair[1], c.v, 1e-6) << c.z;
    }
    double pair[2];
    DEPATT(1.0, 60.0, -3.0, pair);  // k h >= 50: exp(k z)
    EXPECT_EQ(pair[0], std::exp(-3.0));
    EXPECT_EQ(pair[1], std::exp(-3.0));
    DEPATT(1.0, 60.0, -50.0, pair);
    EXPECT_EQ(pair[0], 0.0);
}

TEST(Simpwt, WeightsAndDistance) {
    std::vector<double> w(9, -1.0);
    SIMPWT(3, w);
    EXPECT_EQ(std::vector<double>(w.begin(), w.begin() + 3), (std::vector<double>{1, 4, 1}));
    SIMPWT(5, w);
    EXPECT_EQ(std::vector<double>(w.begin(), w.begin() + 5), (std::vector<double>{1, 4, 2, 4, 1}));
    SIMPWT(7, w);
    EXPECT_EQ(std::vector<double>(w.begin(), w.begin() + 7), (std::vector<double>{1, 4, 2, 4, 2, 4, 1}));
    SIMPWT(4, w);  // any other count: nine points
    EXPECT_EQ(w, (std::vector<double>{1, 4, 2, 4, 2, 4, 2, 4, 1}));
    // (1, 2, 2) apart: 3
    const std::array<double, 3> a{1, -1, 4}, b{2, 1, 6};
    EXPECT_DOUBLE_EQ(DIST3(a, b), 3.0);
}

// A line of two elements through the nodes `x` (model axes) with the points and frequencies of BERNT.
struct Points {
    static constexpr int NEL = 2, NIPEL = 3, NIP = 6;
    FArray<int> menod = FArray<int>(4), mpenod = FArray<int>(3);
    FArray<double> x = FArray<double>(3, 3), v = FArray<double>(3, 3), telem = FArray<double>(9, NEL);
    FArray<double> att, vmean = FArray<double>(3, NIP);
    std::vector<double> ellen = std::vector<double>(NEL), X = std::vector<double>(NIP), Y = X, Z = X;
    std::vector<double> w = std::vector<double>(NIPEL), xi = w, freq, k;
    std::vector<int> ielpt = std::vector<int>(NIP);
    explicit Points(const std::array<double, 9>& nodes) {
        for (int i = 1; i <= 4; ++i) menod(i) = i <= 2 ? i : i - 1;  // element e joins nodes e and e + 1
        mpenod(1) = 1, mpenod(2) = 3, mpenod(3) = 5;
        for (int n = 1; n <= 3; ++n) {
            for (int c = 1; c <= 3; ++c) x(c, n) = nodes[static_cast<std::size_t>(3 * (n - 1) + c - 1)];
        }
        for (int e = 1; e <= NEL; ++e) {
            const std::array<double, 3> a{x(1, e), x(2, e), x(3, e)}, b{x(1, e + 1), x(2, e + 1), x(3, e + 1)};
            ELMDIR(telem.column(e).first<9>(), a, b);
        }
    }
    int run(int nfreq, std::array<float, 4> env, int icur) {
        freq.assign(static_cast<std::size_t>(nfreq), -1.0);
        k = freq;
        att.resize(2, NIP, nfreq);
        int status = 99;
        BERNT(nfreq, NIPEL, NEL, icur, menod, mpenod, x, v, telem, env, ellen, X, Y, Z, w, freq, k, att, vmean, xi,
              ielpt, NIP, test::OUT_UNIT, status);
        return status;
    }
};

TEST(Bernt, PointsLengthsAndCurrent) {
    // anchor 80 m deep, a 50 m element along x, then a 20 m one rising 12 m and turning to y
    Points p({0, 0, -80, 50, 0, -80, 50, 16, -68});
    for (int n = 1; n <= 3; ++n) p.v(1, n) = 1.0, p.v(2, n) = 0.5 * n;
    ASSERT_EQ(p.run(2, {100.0f, 0.5f, 0.8f, 9.81f}, 1), 0);
    EXPECT_DOUBLE_EQ(p.ellen[0], 50.0);
    EXPECT_DOUBLE_EQ(p.ellen[1], 20.0);
    EXPECT_EQ(p.ielpt, (std::vector<int>{1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(p.xi, (std::vector<double>{0, 0.5, 1}));
    EXPECT_EQ(p.w, (std::vector<double>{1, 4, 1}));
    // the points: element ends on the nodes, the middle point halfway
    const double want[6][3] = {{0, 0, -80}, {25, 0, -80}, {50, 0, -80}, {50, 0, -80}, {50, 8, -74}, {50, 16, -68}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(p.X[static_cast<std::size_t>(i)], want[i][0]) << i;
        EXPECT_DOUBLE_EQ(p.Y[static_cast<std::size_t>(i)], want[i][1]) << i;
        EXPECT_DOUBLE_EQ(p.Z[static_cast<std::size_t>(i)], want[i][2]) << i;
    }
    // current in local axes: along element 1 (x) it is v_x = 1 across it (v_y, 0); along element 2
    // (0, 0.8, 0.6) it is 0.8 v_y, and its magnitude is kept; the middle point takes the mean of its ends
    EXPECT_NEAR(p.vmean(1, 1), 1.0, 1e-12);
    EXPECT_NEAR(std::hypot(p.vmean(2, 1), p.vmean(3, 1)), 0.5, 1e-12);
    EXPECT_NEAR(p.vmean(1, 2), 1.0, 1e-12);
    EXPECT_NEAR(std::hypot(p.vmean(2, 2), p.vmean(3, 2)), 0.75, 1e-12);
    EXPECT_NEAR(p.vmean(1, 4), 0.8 * 1.0, 1e-12);
    EXPECT_NEAR(p.vmean(1, 6), 0.8 * 1.5, 1e-12);
    EXPECT_NEAR(p.vmean(1, 5), 0.8 * 1.25, 1e-12);
    for (int i = 4; i <= 6; ++i) {
        const double v2 = 1.0 + std::pow(1.0 + (i - 4) * 0.25, 2);
        EXPECT_NEAR(p.vmean(1, i) * p.vmean(1, i) + p.vmean(2, i) * p.vmean(2, i) + p.vmean(3, i) * p.vmean(3, i), v2,
                    1e-12) << i;
    }
    // frequencies 0.5 and 0.8 with their wave numbers; attenuation cosh(k (z + h))/sinh(k h) and
    // sinh(k (z + h))/sinh(k h)
    EXPECT_DOUBLE_EQ(p.freq[0], static_cast<double>(0.5f));
    EXPECT_DOUBLE_EQ(p.freq[1], static_cast<double>(0.5f) + (static_cast<double>(0.8f) - static_cast<double>(0.5f)));
    for (int f = 1; f <= 2; ++f) {
        const double k = p.k[static_cast<std::size_t>(f - 1)];
        EXPECT_NEAR(9.81 * k * std::tanh(k * 100.0), p.freq[static_cast<std::size_t>(f - 1)] * p.freq[static_cast<std::size_t>(f - 1)], 2e-4);
        EXPECT_NEAR(p.att(1, 5, f), std::cosh(k * 26.0) / std::sinh(k * 100.0), 1e-12);
        EXPECT_NEAR(p.att(2, 5, f), std::sinh(k * 26.0) / std::sinh(k * 100.0), 1e-12);
    }
    // without the current switch the current is left out
    ASSERT_EQ(p.run(2, {100.0f, 0.5f, 0.8f, 9.81f}, 0), 0);
    EXPECT_EQ(p.vmean(1, 1), 0.0);
}

TEST(Bernt, FrequencyGridAndPointsAboveTheWater) {
    // a line piercing the surface: its last node 4 m above the water
    Points p({0, 0, -20, 10, 0, -8, 20, 0, 4});
    ASSERT_EQ(p.run(3, {100.0f, 0.0f, 1.0f, 9.81f}, 0), 0);
    // a lowest frequency of 0 starts at 0.001; the step stays 0.5
    EXPECT_NEAR(p.freq[0], 0.001, 1e-10);
    EXPECT_NEAR(p.freq[1], 0.501, 1e-9);
    EXPECT_NEAR(p.freq[2], 1.001, 1e-9);
    // point 5 at z = -2 is wet, point 6 at z = 4 dry
    EXPECT_GT(p.att(1, 5, 3), 0.0);
    EXPECT_EQ(p.att(1, 6, 3), 0.0);
    EXPECT_EQ(p.att(2, 6, 3), 0.0);
    // one frequency: the lowest
    ASSERT_EQ(p.run(1, {100.0f, 0.7f, 1.0f, 9.81f}, 0), 0);
    EXPECT_DOUBLE_EQ(p.freq[0], static_cast<double>(0.7f));
    ASSERT_EQ(p.run(1, {100.0f, 0.0f, 1.0f, 9.81f}, 0), 0);
    EXPECT_DOUBLE_EQ(p.freq[0], static_cast<double>(0.001f));
}

TEST(Wavkin, AiryParticleVelocityInElementAxes) {
    // Airy wave of direction b: the particle velocity per unit of w A and of the attenuation is
    // (cos b cos(phi - w t), sin b cos(phi - w t), sin(phi - w t)), phi = k (x cos b + y sin b).
    // Vector 2 (and 3) is it at t = 0, vector 4 at w t = pi/2, vector 1 the opposite of vector 4; each
    // turned into the element's axes (here an oblique element, T v).
    Points p({0, 0, -50, 30, 40, -30, 60, 50, -20});
    const std::vector<double> dirs = {0.3, 2.5}, X = {3.0, 140.0, -20.0}, Y = {4.0, -35.0, 60.0}, k = {0.02, 0.1};
    const std::vector<int> ielpt = {1, 2, 2};
    std::vector<FArray<double>> vectors, phase;
    int status = 99;
    WAVKIN(3, 2, 2, dirs, X, Y, k, ielpt, p.telem, vectors, phase, status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(vectors.size(), 2u);
    for (int f = 1; f <= 2; ++f) {
        for (int d = 1; d <= 2; ++d) {
            for (int i = 1; i <= 3; ++i) {
                const double b = dirs[static_cast<std::size_t>(d - 1)];
                const double phi = k[static_cast<std::size_t>(f - 1)] *
                                   (X[static_cast<std::size_t>(i - 1)] * std::cos(b) + Y[static_cast<std::size_t>(i - 1)] * std::sin(b));
                const auto airy = [&](double wt) {
                    return std::array<double, 3>{std::cos(b) * std::cos(phi - wt), std::sin(b) * std::cos(phi - wt),
                                                 std::sin(phi - wt)};
                };
                const std::array<double, 3> now = airy(0.0), quarter = airy(std::acos(0.0));
                const int e = ielpt[static_cast<std::size_t>(i - 1)];
                const FArray<double>& V = vectors[static_cast<std::size_t>(f - 1)];
                for (int r = 1; r <= 3; ++r) {
                    // back to global axes: T^T v
                    double g[4] = {};
                    for (int v = 0; v < 4; ++v) {
                        for (int c = 1; c <= 3; ++c) g[v] += p.telem(c + 3 * (r - 1), e) * V(3 * v + c, i, d);
                    }
                    EXPECT_NEAR(g[1], now[static_cast<std::size_t>(r - 1)], 1e-12);
                    EXPECT_NEAR(g[2], now[static_cast<std::size_t>(r - 1)], 1e-12);
                    EXPECT_NEAR(g[3], quarter[static_cast<std::size_t>(r - 1)], 1e-12);
                    EXPECT_NEAR(g[0], -quarter[static_cast<std::size_t>(r - 1)], 1e-12);
                }
                EXPECT_NEAR(phase[static_cast<std::size_t>(f - 1)](1, i, d), std::sin(phi), 1e-12);
                EXPECT_NEAR(phase[static_cast<std::size_t>(f - 1)](2, i, d), std::cos(phi), 1e-12);
            }
        }
    }
}

}  // namespace
}  // namespace pelhor
