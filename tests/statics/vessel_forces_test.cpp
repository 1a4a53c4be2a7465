#include "statics/vessel_forces.h"

#include <array>
#include <cmath>
#include <vector>

#include "fixture.h"

namespace pelhor {
namespace {

using test::StaticsTest;
class VesselForcesTest : public StaticsTest {
protected:
    // A direction table over 0 .. 2 pi whose first component equals the direction (so the force shows
    // the direction used) and whose other components are `others`.
    static DirectionTable direction_revealing(int n, float others = 0.0f) {
        DirectionTable t;
        t.dir = FArray<float>(2);
        t.dir(1) = 0.0f;
        t.dir(2) = 6.2831855f;
        t.table = FArray<float>(2, n, 1, others);
        t.table(1, 1) = 0.0f;
        t.table(2, 1) = 6.2831855f;
        return t;
    }
};

TEST_F(VesselForcesTest, CurrentForceAtTheDirectionOfTheRelativeFlow) {
    VESSEL_DAT.current_flag = 1;
    VESSEL_DAT.ccurq = direction_revealing(3);
    struct Case { std::array<float, 2> u; float alpha; };
    // flow towards the stern: pi; towards port: 3 pi/2; towards starboard: pi/2; none: 0
    const Case cases[] = {{{-1, 0}, 3.1415927f}, {{0, -1}, 4.712389f}, {{0, 1}, 1.5707963f}, {{0, 0}, 0.0f}};
    for (const auto& c : cases) {
        std::vector<float> F(3, 9);
        CURFOR(F, c.u, std::vector<float>(3, 0.0f));
        EXPECT_NEAR(F[0], c.alpha, 2e-6) << c.u[0] << " " << c.u[1];  // unit speed: the coefficient itself
    }
    // speed 2 m/s: quadratic 4 times, linear twice the coefficients
    VESSEL_DAT.ccurq = direction_revealing(3, 10.0f);
    VESSEL_DAT.ccurl = direction_revealing(3, 1.0f);
    std::vector<float> F(3);
    CURFOR(F, std::array<float, 2>{2, 0}, std::vector<float>(3, 0.0f));
    EXPECT_NEAR(F[1], 42.0f, 1e-5);
    // no current coefficients: nothing, even with a vessel velocity
    VESSEL_DAT.current_flag = 0;
    CURFOR(F, std::array<float, 2>{2, 0}, std::vector<float>{1, 1, 1});
    EXPECT_EQ(F, std::vector<float>(3, 0.0f));
}

TEST_F(VesselForcesTest, DampingOfTheVesselVelocity) {
    VESSEL_DAT.current_flag = 1;  // coefficients present but the tables absent: only the damping acts
    VESSEL_DAT.cdmpl_r.matrix = FArray<float>(3, 3);
    for (int i = 1; i <= 3; ++i) VESSEL_DAT.cdmpl_r.matrix(i, i) = 10.0f;
    VESSEL_DAT.cdmpq_r.coef = FArray<float>(3);
    VESSEL_DAT.cdmpq_r.coef(1) = 2;
    VESSEL_DAT.cdmpq_r.coef(2) = 3;
    VESSEL_DAT.cdmpq_r.coef(3) = 4;
    // surge 1 m/s, reference point at the origin: linear 10 N, quadratic 2 * 1 * 1 N
    std::vector<float> F(3);
    CURFOR(F, std::array<float, 2>{0, 0}, std::vector<float>{1, 0, 0});
    EXPECT_NEAR(F[0], -12.0f, 1e-5);
    EXPECT_NEAR(F[1], 0.0f, 1e-6);
    // yaw rate 0.5 rad/s with the reference point 10 m forward: the point moves 5 m/s to starboard;
    // sway 3 * 5 * 5 = 75 N, yaw 4 * 0.25 + 10 * 75 + linear 10 * 0.5
    VESSEL_DAT.cdmpq_r.values = {10, 0, 0};
    CURFOR(F, std::array<float, 2>{0, 0}, std::vector<float>{0, 0, 0.5f});
    EXPECT_NEAR(F[1], -75.0f, 1e-4);
    EXPECT_NEAR(F[2], -(1.0f + 750.0f + 5.0f), 1e-3);
    // six degrees of freedom: each translation with its own magnitude, moments r x f plus the rotations
    VESSEL_DAT.cdmpl_r.matrix = FArray<float>(6, 6);
    VESSEL_DAT.cdmpq_r.coef = FArray<float>(6);
    VESSEL_DAT.cdmpq_r.coef(2) = 3;
    VESSEL_DAT.cdmpq_r.coef(6) = 7;
    std::vector<float> F6(6);
    CURFOR(F6, std::array<float, 2>{0, 0}, std::vector<float>{0, 0, 0, 0, 0, 0.5f});
    EXPECT_NEAR(F6[1], -75.0f, 1e-4);
    EXPECT_NEAR(F6[5], -(750.0f + 1.75f), 1e-3);
}

TEST_F(VesselForcesTest, WindForce) {
    VESSEL_DAT.wind_flag = 1;
    VESSEL_DAT.cwin = direction_revealing(3, 2.5f);
    std::vector<float> F(3);
    // 10 m/s: 100 times the coefficients; a relative direction of -pi/2 is taken as 3 pi/2
    WINFOR(F, 10.0f, -1.5707963f);
    EXPECT_NEAR(F[0], 471.2389f, 1e-3);
    EXPECT_NEAR(F[1], 250.0f, 1e-4);
    VESSEL_DAT.wind_flag = 0;
    WINFOR(F, 10.0f, 1.0f);
    EXPECT_EQ(F, std::vector<float>(3, 0.0f));
}

TEST_F(VesselForcesTest, FixedForceInVesselAxes) {
    // 100 kN along global X1 at heading 90 degrees is -100 kN along the vessel y axis; point of
    // attack (10, 5): moment 10 * (-100 kN) - 5 * 0 plus the given 1 kNm
    set_fixedforce(std::array<float, 3>{1.0e5f, 0, 1000}, std::array<float, 2>{10, 5});
    std::vector<float> F(3);
    FIXFOR(F, std::vector<float>{3, 4, 1.5707963f});
    EXPECT_NEAR(F[0], 0, 0.01);
    EXPECT_NEAR(F[1], -1.0e5, 0.01);
    EXPECT_NEAR(F[2], -1.0e6 + 1000, 0.5);
    // six degrees of freedom with a roll of 0.1: the global force turned back by the heading, then
    // tilted: (0, -100 cos 0.1, 100 sin 0.1) kN
    set_fixedforce(std::array<float, 6>{1.0e5f, 0, 0, 0, 0, 0}, std::array<float, 3>{0, 0, 0});
    std::vector<float> F6(6);
    FIXFOR(F6, std::vector<float>{0, 0, 0, 0.1f, 0, 1.5707963f});
    EXPECT_NEAR(F6[0], 0, 0.02);
    EXPECT_NEAR(F6[1], -99500.4, 0.1);
    EXPECT_NEAR(F6[2], 9983.3, 0.1);
    EXPECT_EQ(ERRGET(), 0);
}

}  // namespace
}  // namespace pelhor
