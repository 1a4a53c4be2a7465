#include "linestatics/line_geometry.h"

#include <array>
#include <cmath>
#include <vector>

#include "fixture.h"

namespace pelhor {
namespace {

using test::LineStaticsTest;
constexpr double pi = 3.14159265358979323846;

struct Geometry {
    float xl, direction, zl;
    int status;
};

Geometry andist(std::array<float, 3> fairlead, std::vector<float> position, std::array<float, 3> anchor) {
    Geometry g{};
    g.status = ANDIST_D(fairlead, position, anchor, g.xl, g.direction, g.zl);
    return g;
}

class AndistTest : public LineStaticsTest {};

TEST_F(AndistTest, ThreeDegreesOfFreedom) {
    struct Case {
        std::array<float, 3> fairlead;
        std::vector<float> position;
        std::array<float, 3> anchor;
        double xl, direction, zl;
    };
    // Hand geometry: the fairlead turned by the heading, D = anchor - fairlead - vessel.
    const Case cases[] = {
        {{50, 0, 10}, {0, 0, 0}, {50, 500, 110}, 500, pi / 2, 100},
        // heading pi/2: fairlead at (0, 50), D = (50, 450)
        {{50, 0, 10}, {0, 0, float(pi / 2)}, {50, 500, 110}, 452.7693, 1.460139, 100},
        // vessel moved by (10, -20): D = (-10, 520)
        {{50, 0, 10}, {10, -20, 0}, {50, 500, 110}, std::hypot(10.0, 520.0), std::atan2(520.0, -10.0), 100},
        // fairlead exactly above the anchor
        {{50, 0, 10}, {0, 0, 0}, {50, 0, 110}, 0, 0, 100},
        {{0, 0, 0}, {0, 0, 0}, {0, -100, 50}, 100, 3 * pi / 2, 50},  // due west
        {{0, 0, 0}, {0, 0, 0}, {-100, 0, 50}, 100, pi, 50},          // due south
        {{0, 0, 0}, {0, 0, 0}, {100, -100, 50}, std::hypot(100.0, 100.0), 7 * pi / 4, 50},  // north-west
    };
    for (const auto& c : cases) {
        const Geometry g = andist(c.fairlead, c.position, c.anchor);
        EXPECT_EQ(g.status, 0);
        EXPECT_NEAR(g.xl, c.xl, 1e-4 * (1 + c.xl));
        EXPECT_NEAR(g.direction, c.direction, 2e-6);
        EXPECT_NEAR(g.zl, c.zl, 1e-5);
    }
}

TEST_F(AndistTest, ReferenceVerticalPositionInThreeDegreesOfFreedom) {
    set_reference_vertical_position(2.0f);
    const Geometry g = andist({50, 0, 10}, {0, 0, 0}, {50, 500, 110});
    EXPECT_FLOAT_EQ(g.zl, 98.0f);
}

TEST_F(AndistTest, WrongNumberOfComponents) {
    EXPECT_EQ(andist({50, 0, 10}, {0, 0, 0, 0}, {50, 500, 110}).status, -1);
    EXPECT_EQ(andist({50, 0, 10}, {}, {50, 500, 110}).status, -1);
}

// The vessel's attitude as the program defines it: a turn by the combined inclination gamma,
// tan gamma = sqrt(tan^2 roll + tan^2 pitch), about the horizontal axis k = (tan roll, tan pitch, 0) /
// tan gamma, by +gamma (a pure roll gives z' = z cos roll + y sin roll, so a positive roll lowers the
// starboard side; a pure pitch z' = z cos pitch - x sin pitch, raising the bow). Rodrigues' formula in
// double precision, then the heading turn.
std::array<double, 3> tilt_and_turn(std::array<double, 3> v, double roll, double pitch, double yaw) {
    const double a = std::tan(roll), b = std::tan(pitch);
    const double s = std::hypot(a, b);
    std::array<double, 3> r = v;
    if (s > 0) {
        const double k[3] = {a / s, b / s, 0};
        const double g = std::atan(s);
        const double kv = k[0] * v[0] + k[1] * v[1];
        const double kxv[3] = {k[1] * v[2], -k[0] * v[2], k[0] * v[1] - k[1] * v[0]};
        for (int i = 0; i < 3; ++i) r[i] = v[i] * std::cos(g) + kxv[i] * std::sin(g) + k[i] * kv * (1 - std::cos(g));
    }
    return {r[0] * std::cos(yaw) - r[1] * std::sin(yaw), r[0] * std::sin(yaw) + r[1] * std::cos(yaw), r[2]};
}

TEST_F(AndistTest, SixDegreesOfFreedomAgainstIndependentRotation) {
    struct Case {
        float x3, roll, pitch, yaw;
    };
    const Case cases[] = {{1, 0, 0, 0}, {0, 0.1f, 0, 0}, {0, 0, 0.08f, 0}, {2, 0.05f, -0.07f, 0.3f}, {-1, -0.2f, 0.1f, 4}};
    const std::array<float, 3> fairlead{50, 10, 12};
    const std::array<float, 3> anchor{100, 600, 110};
    for (const auto& c : cases) {
        const Geometry g = andist(fairlead, {5, -3, c.x3, c.roll, c.pitch, c.yaw}, anchor);
        const auto r = tilt_and_turn({50, 10, 12}, c.roll, c.pitch, c.yaw);
        const double d1 = 100 - r[0] - 5, d2 = 600 - r[1] + 3, zl = 110 - r[2] - c.x3;
        double dir = std::atan2(d2, d1);
        if (dir < 0) dir += 2 * pi;
        EXPECT_EQ(g.status, 0);
        EXPECT_NEAR(g.xl, std::hypot(d1, d2), 1e-3) << c.roll << " " << c.pitch;
        EXPECT_NEAR(g.direction, dir, 2e-6) << c.roll << " " << c.pitch;
        EXPECT_NEAR(g.zl, zl, 1e-4) << c.roll << " " << c.pitch;
    }
    // A plain check of the sense of the tilt: a pitch of 0.1 rad raises a fairlead 50 m forward by
    // 50 sin 0.1 and moves it aft by 50 (1 - cos 0.1); a roll of 0.1 rad lowers a fairlead 10 m to
    // starboard by 10 sin 0.1.
    const Geometry gp = andist({50, 0, 0}, {0, 0, 0, 0, 0.1f, 0}, {50, 0, 100});
    EXPECT_NEAR(gp.zl, 100 + 50 * std::sin(0.1), 1e-3);
    EXPECT_NEAR(gp.xl, 50 * (1 - std::cos(0.1)), 1e-3);
    const Geometry gr = andist({0, 10, 0}, {0, 0, 0, 0.1f, 0, 0}, {0, 10, 100});
    EXPECT_NEAR(gr.zl, 100 - 10 * std::sin(0.1), 1e-3);
    // Hand-computed six-degree-of-freedom geometries (fairlead turned to global axes by the transposed
    // tilt and the heading, then D = anchor - fairlead - vessel).
    struct Hand { std::array<float, 3> fairlead; std::vector<float> position; std::array<float, 3> anchor;
                  double xl, direction, zl; };
    const Hand hand[] = {{{50, -20, 12}, {5, -3, 0.5f, 0.03f, -0.02f, 0.7f}, {400, 600, 120}, 679.8708, 1.040580, 107.1081},
                         {{50, 0, 10}, {0, 0, 1, 0, 0.05f, 0}, {550, 0, 110}, 499.5627, 0, 101.5115}};
    for (const auto& h : hand) {
        const Geometry g = andist(h.fairlead, h.position, h.anchor);
        EXPECT_NEAR(g.xl, h.xl, 1e-3);
        EXPECT_NEAR(g.direction, h.direction, 2e-6);
        EXPECT_NEAR(g.zl, h.zl, 1e-3);
    }
}

TEST_F(LineStaticsTest, LoclinAndLincfg) {
    const std::vector<int> list{4, 7, 9, 7};
    EXPECT_EQ(LOCLIN(7, 4, list, 0, test::CAPTURE_UNIT), 2);
    EXPECT_EQ(LOCLIN(9, 2, list, 0, test::CAPTURE_UNIT), 0);  // only the first n entries count
    EXPECT_EQ(LOCLIN(4, 0, list, 1, test::CAPTURE_UNIT), 0);
    // a count beyond the list searches the list only
    EXPECT_EQ(LOCLIN(5, 40, list, 0, test::CAPTURE_UNIT), 0);
    const std::vector<std::string> expected{"", "", "     * Line  4 does not exist", ""};
    EXPECT_EQ(messages(), expected);

    const int types[] = {1, 2, 3, 4};
    const bool computed[] = {false, true, true, false};
    for (int n = 0; n < 4; ++n) {
        define_characteristic(n + 1, 5, {100}, types[n]);
        add_line(10 + n, n + 1);
        EXPECT_EQ(LINCFG(10 + n), computed[n]) << types[n];
    }
}

}  // namespace
}  // namespace pelhor
