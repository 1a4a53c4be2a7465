#include "cable/catenary_element.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace pelhor {
namespace {

using Vec3 = std::array<double, 3>;

// Span and rise of an elastic catenary from the end-1 forces (H1, V1) that the node applies,
// in the textbook form: X = H L/EA + H/w (asinh(V2/H) + asinh(V1/H)), H = -H1, V2 = wL - V1,
// Z = (T2 - T1)/w + (V2^2 - V1^2)/(2 EA w).
void textbook_catenary(double H1, double V1, double w, double L, double EA, double& X, double& Z) {
    const double H = -H1, V2 = w * L - V1;
    X = H * L / EA + H / w * (std::asinh(V2 / H) + std::asinh(V1 / H));
    Z = (std::hypot(H, V2) - std::hypot(H, V1)) / w + (V2 * V2 - V1 * V1) / (2.0 * EA * w);
}

struct ElementResult {
    Vec3 F1{}, F2{};
    double KE[6][6]{};
    int status = 99;
};

ElementResult solve(const Vec3& q, const Vec3& p1, const Vec3& p2, double L, double EA, int stiffness = 1) {
    ElementResult r;
    CAST3D(q, p1, p2, stiffness, L, EA, 1e-12, r.KE, r.F1, r.F2, 0, r.status);
    return r;
}

void expect_equilibrium(const ElementResult& r, const Vec3& q, double L) {
    const double scale = std::hypot(q[0], q[1], q[2]) * L + std::hypot(r.F1[0], r.F1[1], r.F1[2]);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(r.F1[k] + r.F2[k] + q[k] * L, 0.0, 1e-13 * scale) << k;
}

// Every column of KE against central differences of the end forces.
void expect_stiffness_matches_differences(const Vec3& q, const Vec3& p1, const Vec3& p2, double L, double EA) {
    const ElementResult base = solve(q, p1, p2, L, EA);
    ASSERT_EQ(base.status, 0);
    double kmax = 0.0;
    for (auto& row : base.KE)
        for (double v : row) kmax = std::max(kmax, std::fabs(v));
    const double h = 1e-5;
    for (int col = 0; col < 6; ++col) {
        Vec3 a1 = p1, a2 = p2, b1 = p1, b2 = p2;
        (col < 3 ? a1 : a2)[col % 3] += h;
        (col < 3 ? b1 : b2)[col % 3] -= h;
        const ElementResult plus = solve(q, a1, a2, L, EA), minus = solve(q, b1, b2, L, EA);
        ASSERT_EQ(plus.status, 0);
        ASSERT_EQ(minus.status, 0);
        for (int row = 0; row < 6; ++row) {
            const double fp = row < 3 ? plus.F1[row] : plus.F2[row - 3];
            const double fm = row < 3 ? minus.F1[row] : minus.F2[row - 3];
            EXPECT_NEAR(base.KE[row][col], (fp - fm) / (2.0 * h), 1e-5 * kmax) << row << "," << col;
        }
    }
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) EXPECT_NEAR(base.KE[i][j], base.KE[j][i], 1e-9 * kmax);
}

TEST(Cast3d, HangingElementEndForces) {
    // Reference: F1 = (-57131.10, 0, 8653.21) N, F2 = (57131.10, 0, 91346.79) N for w = 1000 N/m,
    // L = 100 m, EA = 1e8 N between (0,0,0) and (80,0,50); the check below confirms that these
    // forces close the textbook elastic catenary on the span 80 m and rise 50 m.
    double Xr, Zr;
    textbook_catenary(-57131.10, 8653.21, 1000.0, 100.0, 1e8, Xr, Zr);
    ASSERT_NEAR(Xr, 80.0, 2e-4);
    ASSERT_NEAR(Zr, 50.0, 2e-4);

    const Vec3 q{0, 0, -1000};
    const ElementResult r = solve(q, {0, 0, 0}, {80, 0, 50}, 100.0, 1e8);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.F1[0], -57131.10, 0.01);
    EXPECT_NEAR(r.F1[1], 0.0, 1e-9);
    EXPECT_NEAR(r.F1[2], 8653.21, 0.01);
    EXPECT_NEAR(r.F2[0], 57131.10, 0.01);
    EXPECT_NEAR(r.F2[1], 0.0, 1e-9);
    EXPECT_NEAR(r.F2[2], 91346.79, 0.01);
    expect_equilibrium(r, q, 100.0);
    expect_stiffness_matches_differences(q, {0, 0, 0}, {80, 0, 50}, 100.0, 1e8);
}

TEST(Cast3d, EndForcesCloseTheCatenaryInAnyOrientation) {
    // A load and chord in general directions: the local forces must close the textbook catenary,
    // the element stay in equilibrium and the stiffness match the differences.
    struct Case { Vec3 q, p1, p2; double L, EA; };
    const Case cases[] = {
        {{120, -300, -900}, {1, 2, 3}, {40, -25, 30}, 70.0, 5e7},     // slack, oblique load
        {{0, 0, -500}, {0, 0, 0}, {100.2, 0, 0}, 100.0, 1e8},         // taut horizontal
        {{0, 0, -500}, {0, 0, 0}, {-30, 40, -20}, 120.0, 2e6},        // end 2 lower, soft
        {{300, 0, 0}, {0, 0, 0}, {10, 20, 5}, 30.0, 1e7},             // sideways load (current)
    };
    for (const Case& c : cases) {
        const ElementResult r = solve(c.q, c.p1, c.p2, c.L, c.EA);
        ASSERT_EQ(r.status, 0);
        expect_equilibrium(r, c.q, c.L);
        // local components from the frame: ez = -q/|q|
        const double w = std::hypot(c.q[0], c.q[1], c.q[2]);
        Vec3 ez{-c.q[0] / w, -c.q[1] / w, -c.q[2] / w};
        Vec3 d{c.p2[0] - c.p1[0], c.p2[1] - c.p1[1], c.p2[2] - c.p1[2]};
        const double Z = d[0] * ez[0] + d[1] * ez[1] + d[2] * ez[2];
        const double X = std::hypot(d[0] - Z * ez[0], d[1] - Z * ez[1], d[2] - Z * ez[2]);
        const double V1 = r.F1[0] * ez[0] + r.F1[1] * ez[1] + r.F1[2] * ez[2];
        const double H1 = -std::hypot(r.F1[0] - V1 * ez[0], r.F1[1] - V1 * ez[1], r.F1[2] - V1 * ez[2]);
        double Xr, Zr;
        textbook_catenary(H1, V1, w, c.L, c.EA, Xr, Zr);
        EXPECT_NEAR(Xr, X, 1e-6 * c.L);
        EXPECT_NEAR(Zr, Z, 1e-6 * c.L);
        expect_stiffness_matches_differences(c.q, c.p1, c.p2, c.L, c.EA);
    }
}

TEST(Cast3d, VerticalElementHasNoHorizontalForce) {
    // Hanging straight down along the load: Z = L + (T1 L + w L^2/2)/EA, so for w = 1000 N/m,
    // L = 40 m, EA = 1e6 N and Z = 50 m the lower tension is T1 = 230000 N, the upper 270000 N.
    const Vec3 q{0, 0, -1000};
    const ElementResult r = solve(q, {5, 5, 0}, {5, 5, 50}, 40.0, 1e6);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.F1[0], 0.0);
    EXPECT_EQ(r.F1[1], 0.0);
    EXPECT_EQ(r.F2[0], 0.0);
    EXPECT_EQ(r.F2[1], 0.0);
    EXPECT_NEAR(r.F1[2], -230000.0, 1e-3);
    EXPECT_NEAR(r.F2[2], 270000.0, 1e-3);
    // lateral stiffness of a vertical element is finite and the same in x and y
    EXPECT_GT(r.KE[0][0], 0.0);
    EXPECT_NEAR(r.KE[0][0], r.KE[1][1], 1e-9 * r.KE[0][0]);
}

// Symmetric catenary between two ends at equal height: X = 2H/w asinh(wL/(2H)) + H L/EA,
// solved for H by bisection; the vertical end forces are wL/2.
double symmetric_catenary_H(double X, double w, double L, double EA) {
    double lo = 1e-6, hi = 1e12;
    for (int i = 0; i < 300; ++i) {
        const double H = std::sqrt(lo * hi);
        const double x = 2.0 * H / w * std::asinh(w * L / (2.0 * H)) + H * L / EA;
        (x > X ? hi : lo) = H;
    }
    return std::sqrt(lo * hi);
}

TEST(Cast3d, SlackAndNearlyStraightHorizontalElements) {
    struct Case { double X, w, L, EA; };
    const Case cases[] = {
        {80.0, 1000.0, 100.0, 1e8},    // slack: catenary start
        {100.1, 0.01, 100.0, 1e8},     // taut, sag ratio below 1e-4: straight-chord relations
        {100.05, 50.0, 100.0, 1e8},    // taut with sag
    };
    for (const Case& c : cases) {
        const ElementResult r = solve({0, 0, -c.w}, {0, 0, 0}, {c.X, 0, 0}, c.L, c.EA);
        ASSERT_EQ(r.status, 0);
        const double H = symmetric_catenary_H(c.X, c.w, c.L, c.EA);
        EXPECT_NEAR(r.F1[0], -H, 1e-7 * H) << c.X;
        EXPECT_NEAR(r.F1[2], 0.5 * c.w * c.L, 1e-6 * H) << c.X;
    }
}

TEST(Cast3d, UnloadedElementIsAStraightBar) {
    // No load: tension EA (C/L - 1) = 1000 (5/4.9 - 1) = 20.408 N along the chord (3, 4, 0)/5.
    const Vec3 q{0, 0, 0};
    const ElementResult r = solve(q, {0, 0, 0}, {3, 4, 0}, 4.9, 1000.0);
    ASSERT_EQ(r.status, 0);
    const double T = 1000.0 * (5.0 / 4.9 - 1.0);
    EXPECT_NEAR(r.F1[0], -0.6 * T, 1e-12);
    EXPECT_NEAR(r.F1[1], -0.8 * T, 1e-12);
    EXPECT_NEAR(r.F2[1], 0.8 * T, 1e-12);
    for (const auto& row : r.KE)
        for (double v : row) EXPECT_TRUE(std::isfinite(v));
    expect_stiffness_matches_differences(q, {0, 0, 0}, {3, 4, 0}, 4.9, 1000.0);
    // a slack unloaded bar is compressed, never undefined
    const ElementResult s = solve(q, {0, 0, 0}, {3, 4, 0}, 6.0, 1000.0);
    ASSERT_EQ(s.status, 0);
    EXPECT_NEAR(s.F1[0], -0.6 * 1000.0 * (5.0 / 6.0 - 1.0), 1e-12);  // pushes node 1 away
}

TEST(Cast3d, NearlyVerticalElementsAtTheEdgeOfSlack) {
    // L = 100 m, EA = 1e8 N nearly along the load: a vertical element stretches by w L^2/(2 EA)
    // under its own weight (0.05 m for w = 1000 N/m, 0.0005 m for 10 N/m), so chords within that of
    // L leave its lower end nearly without tension (or looping below it). The element must still
    // close the textbook catenary there, with the horizontal force holding the element back.
    struct Case { double w, X, ratio, dir; };
    const Case cases[] = {
        {1000.0, 0.01, 1.0, -1.0},      // end 2 below end 1, chord equal to the length: a narrow loop
        {1000.0, 0.001, 0.9998, -1.0},
        {1000.0, 0.1, 1.0003, -1.0},
        {1000.0, 1e-4, 0.9996, -1.0},
        {1000.0, 0.01, 1.0006, 1.0},    // end 2 above end 1, lower end just taut
        {1000.0, 0.01, 1.0007, 1.0},
        {10.0, 0.0127, 1.0000073, -1.0},  // a light line: lower end just taut
        {10.0, 0.0021, 1.0000062, 1.0},
    };
    const double L = 100.0, EA = 1e8;
    for (const Case& c : cases) {
        const double C = c.ratio * L, Z = c.dir * std::sqrt(C * C - c.X * c.X);
        const Vec3 q{0, 0, -c.w};
        const ElementResult r = solve(q, {0, 0, 0}, {c.X, 0, Z}, L, EA);
        ASSERT_EQ(r.status, 0) << c.w << " " << c.X << " " << c.ratio << " " << c.dir;
        expect_equilibrium(r, q, L);
        EXPECT_LT(r.F1[0], 0.0);
        double Xr, Zr;
        textbook_catenary(r.F1[0], r.F1[2], c.w, L, EA, Xr, Zr);
        EXPECT_NEAR(Xr, c.X, 2e-6 * L) << c.w << " " << c.X << " " << c.ratio;
        EXPECT_NEAR(Zr, Z, 2e-6 * L) << c.w << " " << c.X << " " << c.ratio;
    }
}

TEST(Elfram, FrameWithoutLoadIsStillAFrame) {
    // no load gives no direction to stand against: ez is taken up and the frame stays orthonormal
    const double q[3] = {0, 0, 0}, d[3] = {3, 4, 12};
    double ex[3], ey[3], ez[3], X = -1, Z = -1;
    ELFRAM(q, d, ex, ey, ez, X, Z);
    EXPECT_EQ(ez[2], 1.0);
    EXPECT_DOUBLE_EQ(Z, 12.0);
    EXPECT_DOUBLE_EQ(X, 5.0);
    EXPECT_NEAR(ex[0] * ex[0] + ex[1] * ex[1] + ex[2] * ex[2], 1.0, 1e-15);
    EXPECT_NEAR(ey[0] * ey[0] + ey[1] * ey[1] + ey[2] * ey[2], 1.0, 1e-15);
}

TEST(Tauten, RootSatisfiesItsEquation) {
    struct Case { double qn, L, EA, C; };
    const Case cases[] = {
        {1000.0, 100.0, 1e8, 100.5},   // stiff and taut
        {10.0, 100.0, 1e6, 101.0},
        {500.0, 50.0, 1e5, 49.0},      // chord below the length: sag carries it
        {1e-3, 100.0, 1e9, 100.001},
        {200.0, 10.0, 1e4, 10.3},
    };
    for (const Case& c : cases) {
        double T = 0.0;
        TAUTEN(c.qn, c.L, c.EA, c.C, T);
        ASSERT_TRUE(std::isfinite(T));
        ASSERT_GT(T, 0.0);
        // C = L (1 + T/EA) + q^2 L^3/(8 EA T) - q^2 C^3/(24 T^2), and the cubic in x = 1/T
        const double rhs = c.L * (1.0 + T / c.EA) + c.qn * c.qn * c.L * c.L * c.L / (8.0 * c.EA * T) -
                           c.qn * c.qn * c.C * c.C * c.C / (24.0 * T * T);
        EXPECT_NEAR(rhs, c.C, 1e-9 * c.C) << c.qn;
        const double x = 1.0 / T, q2C3 = c.qn * c.qn * c.C * c.C * c.C;
        const double e = -3.0 * std::pow(c.L / c.C, 3) / c.EA, c1 = 24.0 * (c.C - c.L) / q2C3,
                     c0 = 24.0 * c.L / (c.EA * q2C3);
        EXPECT_NEAR(x * x * x + e * x * x + c1 * x, c0, 1e-8 * std::max(c0, c1 * x)) << c.qn;
    }
}

TEST(Tauten, NoNormalLoadGivesTheBarTension) {
    // without sag the equation is C = L (1 + T/EA): T = EA (C/L - 1) = 1e6 * 0.01
    double T = -1.0;
    TAUTEN(0.0, 100.0, 1e6, 101.0, T);
    EXPECT_NEAR(T, 1e4, 1e-8);
}

TEST(Elcat, StraightBranchUsesSagCorrection) {
    // T = 1e5 N, w = 0.01 N/m, L = 100 m: eps = wL/(T1+T2) ~ 5e-6, chord along the mean direction
    // L (1 + T/EA)(1 - (eps a)^2/6) with a ~ 1: 100 (1 + 1e-3)(1 - 4.2e-12) for EA = 1e8.
    double TX2, TZ2, Xc, Zc;
    ELCAT(-1e5, 0.5, 0.01, 100.0, 1e8, TX2, TZ2, Xc, Zc);
    EXPECT_DOUBLE_EQ(TX2, 1e5);
    EXPECT_DOUBLE_EQ(TZ2, 0.5);
    const double T = std::hypot(1e5, 0.5), eps = 1.0 / (2.0 * T);
    EXPECT_NEAR(Xc, 100.0 * (1.0 + T / 1e8) * (1.0 - eps * eps / 6.0), 1e-10);
    EXPECT_NEAR(Zc, 0.0, 1e-10);
}

// An element lying on the bed from its end A and hanging from where it leaves the bed to its end B. The
// hand values: a textbook inextensible catenary (EA far beyond the tensions) leaving a bed of slope beta
// along it, from the point where it runs along the bed (arc length s0 = a tan(beta) past its vertex,
// a = H/w): B lies a (asinh((s0 + s)/a) - asinh(s0/a)) and sqrt(a^2 + (s0 + s)^2) - sqrt(a^2 + s0^2)
// beyond the point where the line leaves the bed, s hanging; the lying part runs along the bed, its
// tension falling from H / cos(beta) by w sin(beta) a metre towards A.
struct BedCase {
    const char* name;
    double beta, heading;  // bed slope along the element (rad); the element's heading in plan (rad)
    double H, hanging;     // horizontal tension (N), hanging length (m)
};

struct BedResult {
    Vec3 FA{}, FB{};
    double KE[6][6]{};
    int laid = -2;
    double on_bed = -1.0;
};

BedResult lay(double w, double L, double EA, const Vec3& a, const Vec3& b, const Vec3& n, int stiffness = 1) {
    BedResult r;
    const Vec3 q{0.0, 0.0, -w};
    r.laid = CATBED(q, L, EA, a, b, n, stiffness, r.KE, r.FA, r.FB, r.on_bed);
    return r;
}

TEST(Catbed, ElementLaidOnTheBedAndHangingFromItIsTheCatenaryTouchingDown) {
    const double w = 1200.0, L = 3.0, EA = 1e16;
    const BedCase cases[] = {{"flat bed", 0.0, 0.0, 600.0, 1.7},
                             {"flat bed, heading across", 0.0, 2.0, 600.0, 0.4},
                             {"taut", 0.0, 0.7, 20000.0, 1.5},
                             {"bed rising towards B", 0.1, 0.0, 2000.0, 2.2},
                             {"bed falling towards B", -0.1, 1.0, 2000.0, 1.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double a = c.H / w, s0 = a * std::tan(c.beta), cb = std::cos(c.beta), sb = std::sin(c.beta);
        const double lying = L - c.hanging;
        const double run = lying * cb + a * (std::asinh((s0 + c.hanging) / a) - std::asinh(s0 / a));
        const double rise = lying * sb + std::hypot(a, s0 + c.hanging) - std::hypot(a, s0);
        const Vec3 ex{std::cos(c.heading), std::sin(c.heading), 0.0};
        const Vec3 A{3.0, -2.0, -100.0};
        const Vec3 B{A[0] + run * ex[0], A[1] + run * ex[1], A[2] + rise};
        const Vec3 n{-sb * ex[0], -sb * ex[1], cb};  // out of the bed
        const BedResult r = lay(w, L, EA, A, B, n);
        ASSERT_EQ(r.laid, BED_LAID);
        EXPECT_NEAR(r.on_bed, lying, 1e-6 * L);
        const double vb = c.H * std::tan(c.beta) + w * c.hanging, ta = c.H / cb - w * sb * lying;
        for (int k = 0; k < 2; ++k) {
            EXPECT_NEAR(r.FB[k], c.H * ex[k], 1e-6 * c.H) << k;
            EXPECT_NEAR(r.FA[k], -ta * cb * ex[k], 1e-6 * c.H) << k;
        }
        EXPECT_NEAR(r.FB[2], vb, 1e-6 * c.H);
        EXPECT_NEAR(r.FA[2], -ta * sb, 1e-6 * c.H);
        // in balance with its weight and the bed's push, normal to the bed, on the lying part
        const double normal = w * cb * lying;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(r.FA[k] + r.FB[k] + normal * n[k] - (k == 2 ? w * L : 0.0), 0.0, 1e-6 * c.H) << k;
    }
}

TEST(Catbed, StiffnessOfTheHangingEndIsTheForcesDifferences) {
    // An elastic chain (EA 454 MN) on a flat bed, heading across it, and on one rising 0.1 towards B, in
    // the plane of its slope (the stiffness leaves out how the bed's slope along the element turns with
    // its heading): the block of B's force against B's place, by central differences of the forces; the
    // whole matrix symmetric.
    const double w = 1200.0, L = 3.0, EA = 4.54e8;
    for (const double beta : {0.0, 0.1}) {
        SCOPED_TRACE(beta);
        const Vec3 n{-std::sin(beta), 0.0, std::cos(beta)};
        const Vec3 A{0.0, 0.0, -50.0}, B{2.3, beta == 0.0 ? 0.7 : 0.0, -50.0 + 2.3 * std::tan(beta) + 1.0};
        const BedResult base = lay(w, L, EA, A, B, n);
        ASSERT_EQ(base.laid, BED_LAID);
        double kmax = 0.0;
        for (auto& row : base.KE)
            for (double v : row) kmax = std::max(kmax, std::fabs(v));
        const double h = 1e-6;
        for (int col = 0; col < 3; ++col) {
            Vec3 up = B, down = B;
            up[col] += h;
            down[col] -= h;
            const BedResult plus = lay(w, L, EA, A, up, n), minus = lay(w, L, EA, A, down, n);
            ASSERT_EQ(plus.laid, BED_LAID);
            ASSERT_EQ(minus.laid, BED_LAID);
            for (int row = 0; row < 3; ++row)
                EXPECT_NEAR(base.KE[row + 3][col + 3], (plus.FB[row] - minus.FB[row]) / (2.0 * h), 1e-5 * kmax)
                    << row << "," << col;
        }
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) EXPECT_NEAR(base.KE[i][j], base.KE[j][i], 1e-12 * kmax);
    }
}

TEST(Catbed, ElementThatIsNotLaidSoHangsFreeOrLiesOnTheBed) {
    // 3 m of chain from A on a flat bed: B below the bed; B 2.9 m straight above A; B 0.3 m up and 1 m
    // on, nearer than the element hanging straight up from the bed reaches (2.7 m: slack, heaped on
    // the bed); and B 2.1 m up and 2 m on, beyond the element hanging wholly from A touching down there
    // (1.89 m at that height): it hangs free of the bed, rising from A.
    const double w = 1200.0, L = 3.0, EA = 4.54e8;
    const Vec3 n{0.0, 0.0, 1.0}, A{0.0, 0.0, 0.0};
    const struct {
        Vec3 B;
        int laid;
    } cases[] = {{{2.0, 0.0, -0.1}, BED_LIES}, {{0.0, 0.0, 2.9}, BED_HANGS}, {{1.0, 0.0, 0.3}, BED_LIES},
                 {{2.0, 0.0, 2.1}, BED_HANGS}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.B[0]);
        SCOPED_TRACE(c.B[2]);
        EXPECT_EQ(lay(w, L, EA, A, c.B, n).laid, c.laid);
    }
}

}  // namespace
}  // namespace pelhor
