/*
 * Checks the stiffness of a bar element and the table lookups behind it against hand-worked
 * numbers, and once against finite differences. BARSTIFF fills a record and a 6 by 6 matrix from
 * two node positions and a table; ELMDIR gives the local axes that ROWTRF and TRANSQ then use to
 * turn that matrix into one for recovering tension. Matrices are flat arrays stored by columns.
 * Status usually starts at 99, so a later 0 shows that the routine set it.
 */
#include "linedynamics/element_stiffness.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "line_fixture.h"
#include "model/statpar.h"

namespace pelhor {
namespace {

using test::OUT_UNIT;
using Lines = std::vector<std::string>;
using Vec3 = std::array<double, 3>;

// Takes 1-based row and column and maps them to column storage: (2, 3) is element 6 * 2 + 1 = 13.
double k6(const std::array<double, 36>& K, int i, int j) { return K[static_cast<std::size_t>(6 * (j - 1) + i - 1)]; }

// Bar force on node 2 of a bar d = X2 - X1 with unstretched length L0: EA (|d| - L0)/L0 d/|d|.
Vec3 bar_force(const Vec3& d, double L0, double EA) {
    const double L = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const double T = EA * (L - L0) / L0;
    return {T * d[0] / L, T * d[1] / L, T * d[2] / L};
}

TEST(Barstiff, TangentStiffnessOfAStretchedBar) {
    // X1 = 0, X2 = (3, 0, 4), L0 4.9, EA 1e8, by hand: eps = 0.1/4.9, T = EA eps,
    // k = EA/L^3 d d^T + T/L I with L = 5.
    const std::vector<float> table = {1e8f};
    const std::vector<int> isegm = {1, 1, 1, 1};
    const Vec3 X1{0, 0, 0}, X2{3, 0, 4};
    std::vector<double> record(16, 0.0);
    std::array<double, 36> K{};
    int status = 99;
    BARSTIFF(4.9, isegm, table, 1, X1, X2, record, K, OUT_UNIT, status);
    ASSERT_EQ(status, 0);
    // Element 6 of the record is the strain, 0.1/4.9, and element 0 the tension, 1e8 times that
    // strain.
    EXPECT_NEAR(record[6], 0.020408163, 1e-9);
    EXPECT_NEAR(record[0], 2040816.33, 0.01);
    // EA/L^3 is 1e8/125 = 8e5 and T/L is 408163.27, so k(1,1) = 8e5 * 9 + 408163.27, k(1,3) = 8e5
    // * 12 and k(2,2) is the tension term alone.
    const double k[3][3] = {{7608163.3, 0, 9600000}, {0, 408163.27, 0}, {9600000, 0, 13208163.3}};
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            EXPECT_NEAR(k6(K, i, j), k[i - 1][j - 1], 0.05) << i << j;
            // Equal diagonal blocks and negated coupling blocks mean that moving both nodes alike
            // gives no force.
            EXPECT_EQ(k6(K, i + 3, j + 3), k6(K, i, j));
            EXPECT_EQ(k6(K, i, j + 3), -k6(K, i, j));
            EXPECT_EQ(k6(K, i + 3, j), -k6(K, i, j));
        }
    }
    // the node-2 block against central differences of the bar force
    const double h = 1e-4;
    // Only node 2 moves, and node 1 is at the origin, so the bar vector equals X2. Indices start
    // at 0 here, hence i + 4 and j + 4 for the node-2 block. The tolerance is 1e-7 of the largest
    // entry, about 1.3.
    for (int j = 0; j < 3; ++j) {
        Vec3 dp{3, 0, 4}, dm{3, 0, 4};
        dp[static_cast<std::size_t>(j)] += h;
        dm[static_cast<std::size_t>(j)] -= h;
        const Vec3 fp = bar_force(dp, 4.9, 1e8), fm = bar_force(dm, 4.9, 1e8);
        for (int i = 0; i < 3; ++i) {
            const double fd = (fp[static_cast<std::size_t>(i)] - fm[static_cast<std::size_t>(i)]) / (2 * h);
            EXPECT_NEAR(k6(K, i + 4, j + 4), fd, 1e-7 * 13208163.3) << i << j;
        }
    }
}

// The node distance equals the unstretched length 2, so tension is zero and the T/L term drops
// out. What remains is EA/L = 2e7/2 = 1e7 along z, with no transverse stiffness at all.
TEST(Barstiff, UnstretchedBarHasOnlyAxialStiffness) {
    const std::vector<float> table = {2e7f};
    const std::vector<int> isegm = {1, 1, 1, 1};
    std::vector<double> record(16, 0.0);
    std::array<double, 36> K{};
    int status = 99;
    BARSTIFF(2.0, isegm, table, 1, Vec3{1, 1, 1}, Vec3{1, 1, 3}, record, K, OUT_UNIT, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(record[0], 0.0);
    EXPECT_EQ(record[6], 0.0);
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) EXPECT_DOUBLE_EQ(k6(K, i, j), i == 3 && j == 3 ? 1e7 : 0.0);
    }
}

TEST(Barstiff, RefusedGeometries) {
    test::UnitOutput out;
    const std::vector<float> table = {1e8f};
    const std::vector<int> isegm = {1, 1, 1, 1};
    // The fill values -5 and -7 are checked after the three refused calls, to show that a failure
    // leaves the caller's record and matrix as they were.
    std::vector<double> record(16, -5.0);
    std::array<double, 36> K{};
    K.fill(-7.0);
    int status = 99;
    BARSTIFF(1.0, isegm, table, 1, Vec3{0, 0, 0}, Vec3{2e12, 0, 0}, record, K, OUT_UNIT, status);
    EXPECT_EQ(status, -2);
    BARSTIFF(1.0, isegm, table, 1, Vec3{5, 5, 5}, Vec3{5, 5, 5}, record, K, OUT_UNIT, status);
    EXPECT_EQ(status, -2);  // coinciding nodes
    // The fourth entry selects the axial table, and 0 is out of range. AXIALSTIFF reports this
    // first, then BARSTIFF adds its own line, so the order of the expected text follows the call
    // chain.
    const std::vector<int> bad_table = {1, 1, 1, 0};
    BARSTIFF(1.0, bad_table, table, 1, Vec3{0, 0, 0}, Vec3{1, 0, 0}, record, K, OUT_UNIT, status);
    EXPECT_EQ(status, -2);
    EXPECT_EQ(record[0], -5.0);
    EXPECT_EQ(K[0], -7.0);
    EXPECT_EQ(out.lines(),
              (Lines{"   *** OVERFLOW DETECTED DURING ANALYSIS, DEFORMED ELEMENT LENGTH IS TOO LARGE ***",
                     "   ELDEF =   0.200000E+13", "   *** ERROR RETURN FROM ROUTINE - BARSTIFF ***",
                     "   *** ERROR RETURN FROM ROUTINE - BARSTIFF ***",
                     "   *** ERROR ***,IEA OUT OF RANGE, IEA =     0",
                     "   *** ERROR RETURN FROM ROUTINE - AXIALSTIFF ***",
                     "   *** ERROR RETURN FROM ROUTINE - BARSTIFF ***"}));
}

// The table holds all strains first, then all tensions. At 0.015 the second segment gives 1e6 +
// 0.005 * 2e8 = 2e6; at 0.03 the same slope carries on to 3e6 + 0.01 * 2e8 = 5e6. The tolerances
// allow for the float table.
TEST(Axialstiff, TabulatedAndSingleModulus) {
    // strains (0, 0.01, 0.02), tensions (0, 1e6, 3e6): slopes 1e8 and 2e8, extended linearly
    const std::vector<float> table = {0.0f, 0.01f, 0.02f, 0.0f, 1e6f, 3e6f};
    struct Case { double eps, T, EA; };
    const Case cases[] = {{0.015, 2.0e6, 2.0e8}, {0.03, 5.0e6, 2.0e8}, {-0.005, -5.0e5, 1.0e8}, {0.005, 5e5, 1e8}};
    for (const Case& c : cases) {
        double T = 0, EA = 0;
        int status = 99;
        AXIALSTIFF(c.eps, table, 0, 3, T, EA, OUT_UNIT, status);
        ASSERT_EQ(status, 0);
        EXPECT_NEAR(T, c.T, 1e-6 * 3e6) << c.eps;
        EXPECT_NEAR(EA, c.EA, 1e-5 * c.EA) << c.eps;
    }
    // A one-value table is the modulus itself, not a point on a curve, so T = 5e8 * 0.002 = 1e6.
    const std::vector<float> one = {5e8f};
    double T = 0, EA = 0;
    int status = 99;
    AXIALSTIFF(0.002, one, 0, 1, T, EA, OUT_UNIT, status);
    EXPECT_EQ(status, 0);
    EXPECT_DOUBLE_EQ(EA, 5e8);
    EXPECT_DOUBLE_EQ(T, 1e6);
    test::UnitOutput out;
    AXIALSTIFF(0.002, one, 0, 2, T, EA, OUT_UNIT, status);  // two points do not fit one value
    EXPECT_EQ(status, -2);
}

// With one point the value is held at y, here 6 even at x = 10, while the slope is that of the
// line from the origin, 6/2 = 3. For a point at x = 0 the slope is not written, so a caller has to
// set it beforehand.
TEST(Lint1, OnePointAndDimensionError) {
    const std::vector<float> x = {2.0f}, y = {6.0f};
    float v = 0, slope = -1;
    int status = 99;
    LINT1(x, y, 1, 1, 10.0f, v, slope, OUT_UNIT, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(v, 6.0f);
    EXPECT_EQ(slope, 3.0f);
    const std::vector<float> zero = {0.0f};
    slope = -1;
    LINT1(zero, y, 1, 1, 10.0f, v, slope, OUT_UNIT, status);
    EXPECT_EQ(slope, -1.0f);  // left as it was
    test::UnitOutput out;
    LINT1(x, y, 0, 0, 1.0f, v, slope, OUT_UNIT, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(out.lines(), (Lines{"", "       ERROR INPUT TO ROUTINE, DIMENSION OF ARRAY FOR",
                                  "       INTERPOLATION,  NX1 =     0", "",
                                  "   *** ERROR RETURN FROM ROUTINE - LINT1 - ***",
                                  "   *** AT OR NEAR LABEL 7000, IERR =   -1   ***", ""}));
}

// The result is the 1-based position of the last entry not beyond x in the table's own direction,
// 0 before the first entry and 3 from the last one on. A tie goes to the matching entry: 1.0 gives
// 1 in the rising table and 3 in the falling one.
TEST(Segsrc, Bisection) {
    const std::vector<float> up = {1, 2, 3}, down = {3, 2, 1};
    struct Case { float x; int up, down; };
    const Case cases[] = {{0.5f, 0, 3}, {1.0f, 1, 3}, {2.5f, 2, 1}, {3.0f, 3, 1}, {7.0f, 3, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(SEGSRC(up, 3, c.x), c.up) << c.x;
        EXPECT_EQ(SEGSRC(down, 3, c.x), c.down) << c.x;
    }
}

// Row 1 is the unit vector along the element, row 2 is horizontal and row 3 completes a
// right-handed set. A vertical element has no unique horizontal normal, so its case fixes the
// choice of global y for row 2.
TEST(Elmdir, LocalAxes) {
    struct Case { Vec3 e; double rows[3][3]; };
    const double s = std::sqrt(0.5);
    const Case cases[] = {
        {{0.6, 0, 0.8}, {{0.6, 0, 0.8}, {0, 1, 0}, {-0.8, 0, 0.6}}},
        {{0, -0.6, -0.8}, {{0, -0.6, -0.8}, {1, 0, 0}, {0, -0.8, 0.6}}},
        {{0, 0, 1}, {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}},     // straight up: local y and z horizontal
        {{1, 0, 0}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {{-1, 0, 0}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}},
        {{s, s, 0}, {{s, s, 0}, {-s, s, 0}, {0, 0, 1}}},
    };
    for (const Case& c : cases) {
        std::array<double, 9> T{};
        const Vec3 X1{10, 20, -30};
        // The offset origin and the length of 7 show that the axes depend on direction only, not
        // on position or length.
        const Vec3 X2{10 + 7 * c.e[0], 20 + 7 * c.e[1], -30 + 7 * c.e[2]};
        ELMDIR(T, X1, X2);
        for (int r = 0; r < 3; ++r) {
            for (int col = 0; col < 3; ++col) {
                EXPECT_NEAR(T[static_cast<std::size_t>(3 * col + r)], c.rows[r][col], 1e-12)
                    << c.e[0] << " " << c.e[1] << " " << c.e[2] << " row " << r;
            }
        }
    }
}

TEST(Rowtrf, RecoveryMatrixOfABar) {
    // the tension-recovery matrix (blockdiag(T, T) K)^T: its first column times the displacements is
    // the axial force at node 1, -EA/L times the stretch for an unloaded bar
    const std::vector<float> table = {1e6f};
    const std::vector<int> isegm = {1, 1, 1, 1};
    const Vec3 X1{0, 0, 0}, X2{0.6, 0, 0.8};
    std::vector<double> record(16, 0.0);
    std::array<double, 36> K{}, KT{};
    std::array<double, 9> T{};
    int status = 99;
    BARSTIFF(1.0, isegm, table, 1, X1, X2, record, K, OUT_UNIT, status);
    ELMDIR(T, X1, X2);
    KT = K;
    // ROWTRF handles one column of six at a time, rotating both node triples into local axes, so
    // the axes from ELMDIR must be ready first. TRANSQ then moves row 1, the axial force at node
    // 1, into the first six elements.
    for (int c = 0; c < 6; ++c) ROWTRF(std::span<double, 36>(KT).subspan(static_cast<std::size_t>(6 * c)).first<6>(), T);
    TRANSQ(KT, 6);
    // The bar has length 1 and is unloaded, so the shift cancels and the stretch of 1e-3 gives
    // -1e6 * 1e-3 = -1000.
    const double u[6] = {0.05, 0.02, -0.03, 0.6e-3 + 0.05, 0.02, 0.8e-3 - 0.03};  // stretch 1e-3 plus a rigid shift
    double f = 0.0;
    for (int i = 0; i < 6; ++i) f += KT[static_cast<std::size_t>(i)] * u[i];
    EXPECT_NEAR(f, -1e6 * 1e-3, 1e-6);
}

// The returned stiffness is minus the slope of the force table, and positions outside the table
// use the nearest end segment: 5.0 gives -50 and -5.0 gives -200.
TEST(Buoystf, StiffnessFromTheForceTable) {
    // forces 100, 300, 400 N at positions 0, 1, 3 m: slopes 200 and 50 N/m
    const std::vector<float> table = {0, 1, 3, 100, 300, 400};
    int status = 99;
    EXPECT_FLOAT_EQ(BUOYSTF(0.5f, 3, table, OUT_UNIT, status), -200.0f);
    EXPECT_EQ(status, 0);
    EXPECT_FLOAT_EQ(BUOYSTF(5.0f, 3, table, OUT_UNIT, status), -50.0f);
    EXPECT_FLOAT_EQ(BUOYSTF(-5.0f, 3, table, OUT_UNIT, status), -200.0f);
    EXPECT_EQ(BUOYSTF(2.0f, 1, std::vector<float>{}, OUT_UNIT, status), 0.0f);  // no table read
    EXPECT_EQ(status, 0);
    STATPAR.reset();
    test::UnitOutput out;
    // Both positions are 1, so no slope exists; the call returns 0 with status -1. A stiffness of
    // 0 therefore means failure only together with the status, since the one-point call above also
    // returns 0.
    const std::vector<float> flat = {1, 1, 5, 6};
    EXPECT_EQ(BUOYSTF(2.0f, 2, flat, OUT_UNIT, status), 0.0f);
    EXPECT_EQ(status, -1);
    const Lines lines = out.lines();
    // The summary is found by counting from the end because the table lookup writes its own
    // messages before it; the size check guards those indices.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "");
    EXPECT_EQ(lines[lines.size() - 2], "**** Calculating buoy stiffness failed ****");
    EXPECT_NE(std::find(lines.begin(), lines.end(), " Arguments not in increasing order"), lines.end());
}

TEST(Intlin, InterpolationExtrapolationAndRefusals) {
    using linedyn::INTLIN;
    const std::vector<float> x = {0, 1, 3}, y = {0, 2, 3};
    const std::vector<float> q = {-1, 0.5f, 1, 3, 4};
    std::vector<float> yq(5), sq(5);
    int status = 99;
    INTLIN(OUT_UNIT, 3, x, y, 5, q, yq, sq, status);
    ASSERT_EQ(status, 0);
    // A query on an inner point takes the slope of the segment to its right, so x = 1 gives 0.5,
    // not 2. The last point keeps the last slope, and x = 4 extrapolates to 3 + 0.5 = 3.5.
    const float want_y[] = {-2, 1, 2, 3, 3.5f}, want_s[] = {2, 2, 0.5f, 0.5f, 0.5f};
    for (int k = 0; k < 5; ++k) {
        EXPECT_FLOAT_EQ(yq[static_cast<std::size_t>(k)], want_y[k]) << k;
        EXPECT_FLOAT_EQ(sq[static_cast<std::size_t>(k)], want_s[k]) << k;
    }
    // one query out of order is not checked; none at all computes nothing
    INTLIN(OUT_UNIT, 3, x, y, 0, q, yq, sq, status);
    EXPECT_EQ(status, 0);
    test::UnitOutput out;
    // Two points are the least that define a segment, so INTLIN refuses a single one, unlike
    // LINT1.
    INTLIN(OUT_UNIT, 1, x, y, 1, q, yq, sq, status);
    EXPECT_EQ(status, -1);
    // Equal neighbours are refused as well as falling ones, since they would make a slope divide
    // by zero.
    const std::vector<float> equal = {0, 1, 1};
    INTLIN(OUT_UNIT, 3, equal, y, 1, q, yq, sq, status);
    EXPECT_EQ(status, -1);
    const std::vector<float> descending = {3, 2};
    INTLIN(OUT_UNIT, 3, x, y, 2, descending, yq, sq, status);
    EXPECT_EQ(status, -1);
    INTLIN(OUT_UNIT, 9, x, y, 1, q, yq, sq, status);  // more points than the table holds
    EXPECT_EQ(status, -1);
    const Lines lines = out.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), " Number of arguments in array :  1"), lines.end());
    // The repeated table argument and the descending queries each write this message once; the two
    // refusals over the number of points do not.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " Arguments not in increasing order"), 2);
}

}  // namespace
}  // namespace pelhor
