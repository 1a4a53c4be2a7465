#include "linedynamics/element_mass.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "linedynamics/element_stiffness.h"

namespace pelhor {
namespace {

using Vec3 = std::array<double, 3>;

double m6(const std::array<double, 36>& M, int i, int j) { return M[static_cast<std::size_t>(6 * (j - 1) + i - 1)]; }

std::array<double, 9> axes_along(const Vec3& e) {
    std::array<double, 9> T{};
    ELMDIR(T, Vec3{0, 0, 0}, e);
    return T;
}

TEST(Wetfrc, StatesAndFractions) {
    struct Case { double z1, z2; float F1, F2; int state; };
    const Case cases[] = {
        {-5, -1, 1, 1, 2},       {1, 5, 0, 0, 0},        {-2, 2, 1, 0, 1},     {2, -2, 0, 1, -1},
        {-3, 1, 1, 0.5f, 1},     {1, -3, 0.5f, 1, -1},   {0, 4, 0, 0, 0},      {-4, 0, 1, 1, 2},
        {0, 0, 1, 1, 2},         {-1, 3, 1.0f / 2, 0, 1},
    };
    for (const Case& c : cases) {
        float F1 = -1, F2 = -1;
        int state = 99;
        WETFRC(Vec3{3, 4, c.z1}, Vec3{-2, 7, c.z2}, 0.0, F1, F2, state);
        EXPECT_EQ(state, c.state) << c.z1 << " " << c.z2;
        EXPECT_FLOAT_EQ(F1, c.F1) << c.z1 << " " << c.z2;
        EXPECT_FLOAT_EQ(F2, c.F2) << c.z1 << " " << c.z2;
    }
}

TEST(Elmcon, WetElementAlongAnObliqueAxis) {
    // L 10, m 100, transverse added mass 50 per length along (0.6, 0, 0.8): by hand, the node-1 block
    // is m L/3 I + (ca L/3)(I - e e^T) and the coupling block half of it
    const FArray<int> ib;
    const FArray<float> rb;
    std::array<double, 36> M{};
    ELMCON(0, 0, 10.0, 100.0f, 0.0f, 50.0f, 50.0f, ib, rb, 1.0f, 2, 1.0f, 1.0f, axes_along({0.6, 0, 0.8}), M);
    const double block[3][3] = {{440, 0, -80}, {0, 500, 0}, {-80, 0, 393.333333333}};
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            EXPECT_NEAR(m6(M, i, j), block[i - 1][j - 1], 1e-6) << i << j;
            EXPECT_NEAR(m6(M, i + 3, j + 3), block[i - 1][j - 1], 1e-6) << i << j;
            EXPECT_NEAR(m6(M, i, j + 3), block[i - 1][j - 1] / 2, 1e-6) << i << j;
            EXPECT_NEAR(m6(M, i + 3, j), block[i - 1][j - 1] / 2, 1e-6) << i << j;
        }
    }
}

TEST(Elmcon, PartlyWetElementIntegratesTheShapeFunctions) {
    // along x, only added mass: M(1,1) = (L ca/6) 6 int_0^Q (1 - s)^2 ds over the wet part from node 1, etc.
    const FArray<int> ib;
    const FArray<float> rb;
    struct Case { int state; float F1, F2; double a, b, c; };
    const Case cases[] = {
        {1, 1.0f, 0.5f, 1.96875, 0.84375, 0.84375},              // Q = 0.75 from node 1
        {-1, 0.5f, 1.0f, 0.84375, 0.84375, 1.96875},             // the same wet part seen from node 2
        {1, 1.0f, 1.0f, 2, 1, 2},
        {1, 0.0f, 0.0f, 0, 0, 0},
        {0, 0.0f, 0.0f, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::array<double, 36> M{};
        ELMCON(0, 0, 6.0, 0.0f, 0.0f, 1.0f, 1.0f, ib, rb, 1.0f, c.state, c.F1, c.F2, axes_along({1, 0, 0}), M);
        EXPECT_NEAR(m6(M, 2, 2), c.a, 1e-12) << c.state << c.F1;
        EXPECT_NEAR(m6(M, 2, 5), c.b, 1e-12) << c.state << c.F1;
        EXPECT_NEAR(m6(M, 5, 5), c.c, 1e-12) << c.state << c.F1;
        EXPECT_EQ(m6(M, 1, 1), 0.0);  // no axial added mass
    }
}

TEST(Elmcon, BuoysByAxisCodeAndScale) {
    // buoy 1 (global axes): mass 1000, added masses (10, 20, 30); buoy 2 (local axes): mass 500,
    // added masses (1, 2, 3); the element along y, so local (x, y, z) = global (y, -x, z)
    FArray<int> ib(3, 2);
    FArray<float> rb(9, 2);
    ib(2, 1) = 1;
    ib(2, 2) = 2;
    rb(1, 1) = 1000, rb(6, 1) = 10, rb(7, 1) = 20, rb(8, 1) = 30;
    rb(1, 2) = 500, rb(6, 2) = 1, rb(7, 2) = 2, rb(8, 2) = 3;
    const auto T = axes_along({0, 1, 0});
    std::array<double, 36> M{};
    ELMCON(1, 2, 6.0, 0.0f, 0.0f, 0.0f, 0.0f, ib, rb, 2.0f, 2, 1.0f, 1.0f, T, M);
    EXPECT_NEAR(m6(M, 1, 1), 2 * 1010.0, 1e-9);
    EXPECT_NEAR(m6(M, 2, 2), 2 * 1020.0, 1e-9);
    EXPECT_NEAR(m6(M, 3, 3), 2 * 1030.0, 1e-9);
    const std::array<double, 3> local{1, 2, 3};
    for (int j = 1; j <= 3; ++j) {
        double want = 0;
        for (int i = 1; i <= 3; ++i) want += T[static_cast<std::size_t>(3 * (j - 1) + i - 1)] *
                                              T[static_cast<std::size_t>(3 * (j - 1) + i - 1)] * local[i - 1];
        EXPECT_NEAR(m6(M, j + 3, j + 3), 2 * (500.0 + want), 1e-9) << j;
    }
    // a dry element carries the buoy masses but not their added masses; code 3 adds nothing
    ib(2, 2) = 3;
    ELMCON(1, 2, 6.0, 0.0f, 0.0f, 0.0f, 0.0f, ib, rb, 1.0f, 0, 0.0f, 0.0f, T, M);
    EXPECT_NEAR(m6(M, 1, 1), 1000.0, 1e-9);
    EXPECT_NEAR(m6(M, 4, 4), 0.0, 1e-9);
}

TEST(Elmlum, ObliqueElementKeepsTransverseAddedMass) {
    // L 10, m 100, added mass 100 across along (1, 1, 0)/sqrt 2: per node local (500, 1000, 1000), in
    // global axes sum_i T(i, j)^2 m_i = (750, 750, 1000)
    const FArray<int> ib;
    const FArray<float> rb;
    const double s = std::sqrt(0.5);
    std::vector<double> M(6, -1.0);
    ELMLUM(0, 0, 10.0, 100.0f, 0.0f, 100.0f, 100.0f, ib, rb, 1.0f, 2, 1.0f, 1.0f, axes_along({s, s, 0}), M);
    const double want[6] = {750, 750, 1000, 750, 750, 1000};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(M[static_cast<std::size_t>(i)], want[i], 1e-9) << i;
    // equal local values stay as they are; half the element wet at node 2 only; scale 3
    ELMLUM(0, 0, 10.0, 100.0f, 40.0f, 40.0f, 40.0f, ib, rb, 3.0f, -1, 0.0f, 1.0f, axes_along({s, s, 0}), M);
    const double scaled[6] = {1500, 1500, 1500, 2100, 2100, 2100};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(M[static_cast<std::size_t>(i)], scaled[i], 1e-9) << i;
}

TEST(Mtripl, CongruenceWithTheBlockRotation) {
    // A = upper triangle of a symmetric matrix; T a rotation about z by 30 degrees
    std::array<double, 36> A{};
    for (int j = 1; j <= 6; ++j) {
        for (int i = 1; i <= j; ++i) A[static_cast<std::size_t>(6 * (j - 1) + i - 1)] = i == j ? 10.0 + i : 0.1 * (i + 2 * j);
    }
    const double c = std::cos(0.5236), s = std::sin(0.5236);
    const std::array<double, 9> T = {c, -s, 0, s, c, 0, 0, 0, 1};  // by columns: rows (c, s, 0), (-s, c, 0), (0, 0, 1)
    std::array<double, 36> full{};
    for (int j = 1; j <= 6; ++j) {
        for (int i = 1; i <= 6; ++i) {
            full[static_cast<std::size_t>(6 * (j - 1) + i - 1)] =
                A[static_cast<std::size_t>(6 * (std::max(i, j) - 1) + std::min(i, j) - 1)];
        }
    }
    const auto B = [&](int i, int j) {
        if ((i - 1) / 3 != (j - 1) / 3) return 0.0;
        return T[static_cast<std::size_t>(3 * ((j - 1) % 3) + (i - 1) % 3)];
    };
    MTRIPL(A, T);
    for (int i = 1; i <= 6; ++i) {
        for (int j = 1; j <= 6; ++j) {
            double want = 0;
            for (int k = 1; k <= 6; ++k) {
                for (int l = 1; l <= 6; ++l) want += B(k, i) * full[static_cast<std::size_t>(6 * (l - 1) + k - 1)] * B(l, j);
            }
            EXPECT_NEAR(m6(A, i, j), want, 1e-12) << i << j;
        }
    }
}

TEST(Dscal2, ScalesInPlaceOrIntoAnotherArray) {
    std::vector<double> x = {1, 2, 3, 4}, y(4, 0.0);
    DSCAL2(x, y, 2, 2, 0.5);
    EXPECT_EQ(y, (std::vector<double>{0.5, 1, 1.5, 2}));
    DSCAL2(x, x, 3, 1, -1.0);
    EXPECT_EQ(x, (std::vector<double>{-1, -2, -3, 4}));
    DSCAL2(x, x, 0, 4, 9.0);
    EXPECT_EQ(x[0], -1.0);
}

}  // namespace
}  // namespace pelhor
