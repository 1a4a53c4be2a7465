// Angles, rotations and vectors: expected values from trigonometry by hand and from the defining
// properties of rotations (orthonormal, determinant 1, inverse = transpose).
#include "numerics/geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace pelhor {
namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(Angles, Angpi) {
    struct Case { double a, want; };
    const Case cases[] = {
        {1.5 * kPi, -0.5 * kPi}, {-1.5 * kPi, 0.5 * kPi}, {7.0, 7.0 - 2 * kPi}, {-7.0, 2 * kPi - 7.0},
        {4 * kPi + 0.5, 0.5},    {0.0, 0.0},              {1.0, 1.0},          {-3.0, -3.0},
    };
    for (const auto& c : cases) EXPECT_NEAR(ANGPI(static_cast<float>(c.a)), c.want, 2e-6) << c.a;
    // both ends of the range are kept as they are
    EXPECT_EQ(ANGPI(PI_F), PI_F);
    EXPECT_EQ(ANGPI(-PI_F), -PI_F);
}

TEST(Angles, Ang2pi) {
    struct Case { double a, want; };
    const Case cases[] = {
        {-0.5 * kPi, 1.5 * kPi}, {7.0, 7.0 - 2 * kPi}, {-7.0, 4 * kPi - 7.0}, {3.0, 3.0},
        {0.0, 0.0},              {-kPi, kPi},          {-4.0, 2 * kPi - 4.0}, {13.0, 13.0 - 4 * kPi},
    };
    for (const auto& c : cases) EXPECT_NEAR(ANG2PI(static_cast<float>(c.a)), c.want, 2e-6) << c.a;
}

TEST(Angles, DirectionsOfPlaneVectors) {
    const float p = PI_F;
    EXPECT_EQ(ANGVEC(p, 0.0f, 0.0f), 0.0f);
    EXPECT_NEAR(ANGVEC(p, -1.0f, 0.0f), 1.5 * kPi, 1e-6);
    EXPECT_NEAR(ANGVEC(p, 1e-21f, -1.0f), kPi, 1e-6);  // only one component below the threshold
    EXPECT_EQ(ANGVEC(p, 1e-21f, -1e-21f), 0.0f);
    EXPECT_NEAR(ANGVEC(p, 1.0f, 1.0f), 0.25 * kPi, 1e-6);
    EXPECT_NEAR(ANGVEC(p, -1.0f, -1.0f), 1.25 * kPi, 1e-6);
    EXPECT_EQ(ATAN2G(0.0f, 0.0f), 0.0f);
    EXPECT_NEAR(ATAN2G(0.0f, -1.0f), kPi, 1e-6);
    EXPECT_NEAR(ATAN2G(-1.0f, 0.0f), -0.5 * kPi, 1e-6);
    EXPECT_NEAR(ATAN2G(1.0f, 1.0f), 0.25 * kPi, 1e-6);
    EXPECT_NEAR(DEGRAD(180.0f), kPi, 1e-6);
    EXPECT_NEAR(DEGRAD(-90.0f), -0.5 * kPi, 1e-6);
    EXPECT_FLOAT_EQ(VLEN2D(std::vector<float>{3, 4}), 5.0f);
    EXPECT_FLOAT_EQ(VLEN2D(std::vector<float>{-3, 4, 100}), 5.0f);  // the plane part only
    struct Case { float vx, vy, deg; };
    const Case cases[] = {{-1, 0, 180}, {0, 0, 0}, {0, 1, 90}, {1, 1, 45}, {0, -2, -90}, {1, 0, 0},
                          {1e-38f, -1e-38f, 0}};
    for (const auto& c : cases) EXPECT_NEAR(VDIRDG(std::vector<float>{c.vx, c.vy}), c.deg, 1e-4) << c.vx << "," << c.vy;
}

TEST(Rotations, RotangAndRotinvByHand) {
    // A quarter turn takes north (1, 0) to east (0, 1); the third component is copied.
    const Vec3 r = ROTANG(Vec3{1, 0, 5}, static_cast<float>(0.5 * kPi));
    EXPECT_NEAR(r[0], 0.0, 1e-6);
    EXPECT_NEAR(r[1], 1.0, 1e-6);
    EXPECT_EQ(r[2], 5.0f);
    const Vec3 back = ROTINV(r, static_cast<float>(0.5 * kPi));
    EXPECT_NEAR(back[0], 1.0, 1e-6);
    EXPECT_NEAR(back[1], 0.0, 1e-6);
    // 30 degrees: (2, 1) -> (2 cos - sin, 2 sin + cos)
    const double a = kPi / 6;
    const auto r2 = ROTANG(std::array<float, 2>{2, 1}, static_cast<float>(a));
    EXPECT_NEAR(r2[0], 2 * std::cos(a) - std::sin(a), 1e-6);
    EXPECT_NEAR(r2[1], 2 * std::sin(a) + std::cos(a), 1e-6);
    // a two-element vector writes two components only
    std::vector<float> out = {9, 9, 9};
    ROTANG(out, std::vector<float>{2, 1}, static_cast<float>(a));
    EXPECT_EQ(out[2], 9.0f);
    ROTINV(out, std::vector<float>{2, 1}, static_cast<float>(a));
    EXPECT_NEAR(out[0], 2 * std::cos(a) + std::sin(a), 1e-6);
    EXPECT_NEAR(out[1], std::cos(a) - 2 * std::sin(a), 1e-6);
    EXPECT_EQ(out[2], 9.0f);
    // result and input may be the same array
    std::vector<float> v = {1, 0, 3};
    ROTANG(v, v, static_cast<float>(0.5 * kPi));
    EXPECT_NEAR(v[0], 0.0, 1e-6);
    EXPECT_NEAR(v[1], 1.0, 1e-6);
    EXPECT_EQ(v[2], 3.0f);
}

// Columns of the matrix of a linear map given as a routine on 3-vectors.
template <class F>
std::array<Vec3, 3> columns(F map) {
    std::array<Vec3, 3> c{};
    for (int j = 0; j < 3; ++j) {
        Vec3 e{0, 0, 0};
        e[j] = 1;
        c[j] = map(e);
    }
    return c;
}

double dot(const Vec3& a, const Vec3& b) { return double(a[0]) * b[0] + double(a[1]) * b[1] + double(a[2]) * b[2]; }

void expect_rotation(const std::array<Vec3, 3>& c, const char* what) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(dot(c[i], c[j]), i == j ? 1.0 : 0.0, 2e-6) << what << i << j;
    const Vec3 n = CROSSV(c[0], c[1]);
    EXPECT_NEAR(dot(n, c[2]), 1.0, 2e-6) << what << " determinant";
}

TEST(Rotations, OrthonormalAndMutuallyInverse) {
    for (float a : {0.3f, -2.0f, 3.0f}) {
        const auto rot = columns([&](const Vec3& e) { return ROTANG(e, a); });
        const auto inv = columns([&](const Vec3& e) { return ROTINV(e, a); });
        expect_rotation(rot, "ROTANG");
        expect_rotation(inv, "ROTINV");
        // ROTINV is the transpose of ROTANG
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(rot[j][i], inv[i][j], 1e-6);
        const Vec3 v{1.5f, -2.5f, 4.0f};
        const Vec3 there = ROTANG(ROTINV(v, a), a);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(there[i], v[i], 1e-5);
        // ROTPLN turns by -a; with -a it is ROTANG
        float u = 0, w = 0;
        ROTPLN(v[0], v[1], a, u, w);
        const Vec3 r = ROTINV(v, a);
        EXPECT_NEAR(u, r[0], 1e-6);
        EXPECT_NEAR(w, r[1], 1e-6);
        ROTPLN(v[0], v[1], -a, u, w);
        const Vec3 g = ROTANG(v, a);
        EXPECT_NEAR(u, g[0], 1e-6);
        EXPECT_NEAR(w, g[1], 1e-6);
    }
    for (auto [phi, theta] : {std::pair{0.2f, -0.3f}, std::pair{-0.1f, 0.05f}, std::pair{0.0f, 0.4f}}) {
        expect_rotation(columns([&](const Vec3& e) {
                            Vec3 r{};
                            TILTRO(r, e, phi, theta);
                            return r;
                        }),
                        "TILTRO");
        expect_rotation(columns([&](const Vec3& e) { return VESPTR(e, phi, theta, 1.0f); }), "VESPTR");
    }
}

TEST(Rotations, PointPlacement) {
    struct Case { float x0, y0, a, x, y, gx, gy; };
    // A quarter turn: vessel x (north) becomes east, vessel y (starboard) becomes south.
    const Case cases[] = {{10, 20, static_cast<float>(0.5 * kPi), 1, 0, 10, 21},
                          {10, 20, static_cast<float>(0.5 * kPi), 0, 1, 9, 20},
                          {0, 0, 0, 3, 4, 3, 4},
                          {-5, 5, static_cast<float>(kPi), 2, 1, -7, 4}};
    for (const auto& c : cases) {
        float gx = 0, gy = 0;
        ROTTR2(c.x0, c.y0, c.a, c.x, c.y, gx, gy);
        EXPECT_NEAR(gx, c.gx, 1e-5);
        EXPECT_NEAR(gy, c.gy, 1e-5);
        ROTTRA(c.x0, c.y0, c.a, c.x, c.y, gx, gy);
        EXPECT_NEAR(gx, c.gx, 1e-5);
        int status = 17;
        PNTGLB(c.x0, c.y0, c.a, c.x, c.y, gx, gy, 6, status);
        EXPECT_NEAR(gy, c.gy, 1e-5);
        EXPECT_EQ(status, 17);  // not used
    }
    // Point 10 m forward of a vessel at (100, 200) heading east is at (100, 210); a target at
    // (100, 250) lies 40 m east (direction pi/2), one at (90, 210) 10 m south (direction pi).
    float gx = 0, gy = 0, d = 0, beta = 0;
    PTTRDI(PI_F, 10, 0, 100, 200, static_cast<float>(0.5 * kPi), 100, 250, gx, gy, d, beta);
    EXPECT_NEAR(gx, 100, 1e-4);
    EXPECT_NEAR(gy, 210, 1e-4);
    EXPECT_NEAR(d, 40, 1e-4);
    EXPECT_NEAR(beta, 0.5 * kPi, 1e-5);
    PTTRDI(PI_F, 10, 0, 100, 200, static_cast<float>(0.5 * kPi), 90, 210, gx, gy, d, beta);
    EXPECT_NEAR(d, 10, 1e-4);
    EXPECT_NEAR(beta, kPi, 1e-5);
    // a target on the point: distance and direction 0
    PTTRDI(PI_F, 0, 0, 100, 200, 1.0f, 100, 200, gx, gy, d, beta);
    EXPECT_EQ(d, 0.0f);
    EXPECT_EQ(beta, 0.0f);
}

TEST(Vectors, CrossProducts) {
    // (1, 2, 3) x (4, 5, 6) = (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3); e1 x e2 = e3.
    const std::vector<float> a = {1, 2, 3}, b = {4, 5, 6};
    std::vector<float> c(3);
    CROSS3(a, b, c);
    EXPECT_EQ(c, (std::vector<float>{-3, 6, -3}));
    const Vec3 e3 = CROSSV(std::vector<float>{1, 0, 0}, std::vector<float>{0, 1, 0});
    EXPECT_EQ(e3, (Vec3{0, 0, 1}));
    std::vector<float> out(3);
    CROSSV(out, b, a);
    EXPECT_EQ(out, (std::vector<float>{3, -6, 3}));
    // the result may overwrite an input
    std::vector<float> x = {1, 2, 3};
    CROSS3(x, b, x);
    EXPECT_EQ(x, (std::vector<float>{-3, 6, -3}));
}

TEST(Tilt, ZeroAndTinyAnglesAndSingleAxis) {
    const Vec3 v{1.5f, -2.0f, 3.0f};
    Vec3 r{};
    TILTRO(r, v, 0.0f, 0.0f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r[i], v[i]);
    TILTRO(r, v, 3e-7f, -2e-7f);  // s below 1e-6: direction (1, 0), matrix within 1e-6 of identity
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(tiltro_matrix()[i], (i % 4 == 0) ? 1.0 : 0.0, 1e-6) << i;
    // roll alone turns about the first axis: (vx, vy cos + vz sin, -vy sin + vz cos)
    const double phi = 0.3;
    TILTRO(r, v, static_cast<float>(phi), 0.0f);
    EXPECT_NEAR(r[0], 1.5, 1e-6);
    EXPECT_NEAR(r[1], -2.0 * std::cos(phi) + 3.0 * std::sin(phi), 1e-6);
    EXPECT_NEAR(r[2], 2.0 * std::sin(phi) + 3.0 * std::cos(phi), 1e-6);
    // pitch alone turns about the second axis the same way: (vx cos - vz sin, vy, vx sin + vz cos)
    const double theta = -0.2;
    TILTRO(r, v, 0.0f, static_cast<float>(theta));
    EXPECT_NEAR(r[0], 1.5 * std::cos(theta) - 3.0 * std::sin(theta), 1e-6);
    EXPECT_NEAR(r[1], -2.0, 1e-6);
    EXPECT_NEAR(r[2], 1.5 * std::sin(theta) + 3.0 * std::cos(theta), 1e-6);
}

// The turns keep the cosine and sine of the last angle and the tilts their last matrix: an angle met
// again after another, and +0 after -0, turn by their own values (by hand as above).
TEST(Rotations, KeptTurnsFollowTheAngle) {
    const double a = 0.7, b = -1.9;
    const std::array<float, 2> v{2, 1};
    for (double angle : {a, b, a, a, b}) {
        const auto r = ROTANG(v, static_cast<float>(angle));
        EXPECT_NEAR(r[0], 2 * std::cos(angle) - std::sin(angle), 1e-6) << angle;
        EXPECT_NEAR(r[1], 2 * std::sin(angle) + std::cos(angle), 1e-6) << angle;
    }
    // (1, -0) turned by -0 keeps -0 = -0 cos 0 + sin(-0) as its second component, by +0 it gets +0
    const auto minus = ROTANG(std::array<float, 2>{1, -0.0f}, -0.0f);
    const auto plus = ROTANG(std::array<float, 2>{1, -0.0f}, 0.0f);
    EXPECT_TRUE(std::signbit(minus[1]));
    EXPECT_FALSE(std::signbit(plus[1]));
    const Vec3 t{1.5f, -2.0f, 3.0f};
    for (double phi : {0.3, 0.0, 0.3}) {
        Vec3 r{};
        TILTRO(r, t, static_cast<float>(phi), 0.0f);
        EXPECT_NEAR(r[1], -2.0 * std::cos(phi) + 3.0 * std::sin(phi), 1e-6) << phi;
        EXPECT_NEAR(r[2], 2.0 * std::sin(phi) + 3.0 * std::cos(phi), 1e-6) << phi;
    }
}

TEST(Tilt, CombinedInclinationAboutTheHorizontalAxis) {
    // Roll and pitch together turn by the combined inclination atan(s), s^2 = tan^2 phi + tan^2 theta,
    // about the horizontal direction (tan phi, tan theta) / s, which stays fixed.
    const double phi = 0.2, theta = -0.15;
    const double tp = std::tan(phi), tt = std::tan(theta), s = std::hypot(tp, tt);
    const Vec3 axis{static_cast<float>(tp / s), static_cast<float>(tt / s), 0.0f};
    Vec3 r{};
    TILTRO(r, axis, static_cast<float>(phi), static_cast<float>(theta));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(r[i], axis[i], 1e-6);
    TILTRO(r, Vec3{0, 0, 1}, static_cast<float>(phi), static_cast<float>(theta));
    EXPECT_NEAR(r[2], std::cos(std::atan(s)), 1e-6);
    EXPECT_NEAR(std::hypot(r[0], r[1]), std::sin(std::atan(s)), 1e-6);
}

TEST(Tilt, SeparateKeptMatricesAndComposedTransforms) {
    const Vec3 v{10.0f, 5.0f, -2.0f};
    Vec3 r{};
    TILTRO(r, v, 0.1f, 0.0f);
    const auto kept = tiltro_matrix();
    // VESPTR tilts with its own copy: TILTRO's matrix stays
    const double phi = -0.25, psi = 0.7;
    const Vec3 g = VESPTR(v, static_cast<float>(phi), 0.0f, static_cast<float>(psi));
    EXPECT_EQ(tiltro_matrix(), kept);
    EXPECT_NEAR(tiltr2_matrix()[4], std::cos(phi), 1e-6);
    // by hand: the transposed roll tilt (vessel to global), then the heading turn
    const double ty = 5.0 * std::cos(phi) + 2.0 * std::sin(phi);
    const double tz = 5.0 * std::sin(phi) - 2.0 * std::cos(phi);
    EXPECT_NEAR(g[0], 10.0 * std::cos(psi) - ty * std::sin(psi), 1e-5);
    EXPECT_NEAR(g[1], 10.0 * std::sin(psi) + ty * std::cos(psi), 1e-5);
    EXPECT_NEAR(g[2], tz, 1e-5);
    // FIXTRF: the heading turned back first, then the roll tilt as TILTRO does
    std::vector<float> f(3);
    FIXTRF(f, v, static_cast<float>(phi), 0.0f, static_cast<float>(psi));
    const double rx = 10.0 * std::cos(psi) + 5.0 * std::sin(psi);
    const double ry = 5.0 * std::cos(psi) - 10.0 * std::sin(psi);
    EXPECT_NEAR(f[0], rx, 1e-5);
    EXPECT_NEAR(f[1], ry * std::cos(phi) - 2.0 * std::sin(phi), 1e-5);
    EXPECT_NEAR(f[2], -ry * std::sin(phi) - 2.0 * std::cos(phi), 1e-5);
    // the angles taken from a six-component position are those of the long form
    const Vec3 gp = VESPTR(v, std::vector<float>{1, 2, 3, static_cast<float>(phi), 0.0f, static_cast<float>(psi)});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gp[i], g[i]);
    // heading alone: VESPTR is ROTANG and FIXTRF is ROTINV
    const Vec3 h = VESPTR(v, 0.0f, 0.0f, 1.2f);
    const Vec3 hr = ROTANG(v, 1.2f);
    FIXTRF(f, v, 0.0f, 0.0f, 1.2f);
    const Vec3 hi = ROTINV(v, 1.2f);
    const Vec3 h3 = VESPTR(v, std::vector<float>{7, 8, 1.2f});  // three-component position: heading third
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(h3[i], h[i]);
        EXPECT_NEAR(h[i], hr[i], 1e-6);
        EXPECT_NEAR(f[i], hi[i], 1e-6);
    }
}

TEST(Tilt, VesselToGlobalSenseAndInverse) {
    // Axes x forward, y starboard, z down: a positive roll lowers the starboard side and a positive
    // pitch raises the bow. Hand values: (0, 20 cos 0.1, 20 sin 0.1) and (50 cos 0.05, 0, -50 sin 0.05).
    struct Case { Vec3 v; float roll, pitch; Vec3 expected; };
    const Case cases[] = {{{0, 20, 0}, 0.1f, 0.0f, {0, 19.900083f, 1.996668f}},
                          {{50, 0, 0}, 0.0f, 0.05f, {49.937513f, 0, -2.498958f}}};
    for (const auto& c : cases) {
        const Vec3 g = VESPTR(c.v, c.roll, c.pitch, 0.0f);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(g[i], c.expected[i], 2e-5) << i;
    }
    // FIXTRF undoes VESPTR with the same angles
    const Vec3 v{3, -4, 7};
    Vec3 back{};
    FIXTRF(back, VESPTR(v, 0.1f, 0.05f, 0.5f), 0.1f, 0.05f, 0.5f);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], v[i], 1e-5) << i;
    // a global vector brought into vessel axes (heading turned back, then tilted) and turned back by VESPTR
    Vec3 body{};
    TILTRO(body, ROTINV(Vec3{10, 5, 2}, 0.5f), 0.1f, 0.05f);
    const Vec3 global = VESPTR(body, 0.1f, 0.05f, 0.5f);
    const Vec3 expected{10, 5, 2};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(global[i], expected[i], 1e-5) << i;
}

TEST(Tilt, HydrostaticRestoringTerm) {
    // K stored by columns: K = [1 2 3; 4 5 6; 7 8 10].
    FArray<float> k(3, 3);
    const float rows[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) k(i, j) = rows[i - 1][j - 1];
    std::vector<float> r(6, 99.0f);
    // no tilt: x = (2, 0, 0), f = 2 K(:, 1) = (2, 8, 14); r = (0, 0, -f1, -f2, -f3, 0)
    FMTR33(r, std::vector<float>{5, 6, 2, 0, 0, 1}, k);
    const std::vector<float> flat = {0, 0, -2, -8, -14, 0};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(r[i], flat[i], 1e-6) << i;
    // roll 0.1 only: x = (1, 0.1, 0), f = (1.2, 4.5, 7.8); force (0, 0, -1.2) and moment
    // (-4.5, -7.8, 0) tilted by the roll as TILTRO does
    const double phi = 0.1;
    FMTR33(r, std::vector<float>{0, 0, 1, static_cast<float>(phi), 0, 0}, k);
    const double want[6] = {0, -1.2 * std::sin(phi), -1.2 * std::cos(phi),
                            -4.5, -7.8 * std::cos(phi), 7.8 * std::sin(phi)};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(r[i], want[i], 1e-5) << i;
    // a stiffness that is not 3 x 3 leaves the result as it was
    std::vector<float> keep(6, 1.0f);
    FMTR33(keep, std::vector<float>{0, 0, 1, 0, 0, 0}, FArray<float>(2, 2));
    for (float x : keep) EXPECT_EQ(x, 1.0f);
}

}  // namespace
}  // namespace pelhor
