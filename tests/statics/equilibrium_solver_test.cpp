#include "statics/equilibrium_solver.h"

#include <array>
#include <cmath>
#include <vector>

#include "fixture.h"
#include "statics/mooring_force.h"

namespace pelhor {
namespace {

using test::StaticsTest;
class EquilibriumSolverTest : public StaticsTest {
protected:
    int solve(std::vector<float> start, std::vector<float>& position) {
        position.assign(start.size(), -1.0f);
        int status = 9;
        EQLSOLVE(static_cast<int>(start.size()), start, position, IOUNITS.units, status);
        return status;
    }
    // hand equilibrium of the four-line spread under 100 kN northwards (see the total force test)
    static constexpr double hand_x1 = 4.902;
};

TEST(EquilibriumSolverScaling, StepLimiterAndNorm) {
    std::array<float, 3> v{20, 2, 0.05f};
    const std::array<float, 3> b{5, 5, 0.1f};
    EQLLIM(v, b);  // the surge ratio 4 limits every component
    EXPECT_FLOAT_EQ(v[0], 5.0f);
    EXPECT_FLOAT_EQ(v[1], 0.5f);
    EXPECT_FLOAT_EQ(v[2], 0.0125f);
    std::array<float, 3> w{2, 0.5f, 0.02f};  // largest ratio 0.4: not lengthened
    EQLLIM(w, b);
    EXPECT_EQ(w, (std::array<float, 3>{2, 0.5f, 0.02f}));
    // force scales 100 N, 100 N, 1000 Nm with 3 degrees of freedom; 100 N and 1000 Nm in 6
    EXPECT_FLOAT_EQ(EQLNRM(std::array<float, 3>{100, -100, 1000}), 1.0f);
    EXPECT_FLOAT_EQ(EQLNRM(std::array<float, 6>{200, 0, 0, 0, 0, 0}), std::sqrt(4.0f / 6.0f));
}

TEST_F(EquilibriumSolverTest, FourLineSpreadUnderAFixedForce) {
    four_line_spread();
    set_fixedforce(std::array<float, 3>{1.0e5f, 0, 0}, {});
    std::vector<float> x;
    EXPECT_EQ(solve({0, 0, 0}, x), 0);
    EXPECT_NEAR(x[0], hand_x1, 0.01);
    EXPECT_NEAR(x[1], 0, 0.001);
    EXPECT_NEAR(x[2], 0, 1e-5);
    // horizontal tensions 200 kN -/+ 10 kN/m * X1 on the x lines and 200.12 kN on the y lines (the
    // tabulated tension is 100 kN more)
    std::vector<float> force(3), tensions(MAX_LINES);
    int status = 0;
    FMMOOR(x, force, test::CAPTURE_UNIT, status, tensions);
    const double expected[4] = {150.98, 249.02, 200.12, 200.12};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(tensions[static_cast<std::size_t>(k)] / 1000.0 - 100.0, expected[k], 0.1) << k;
    // the same load from a thruster of 100 kN at the origin, direction 0
    set_fixedforce(std::array<float, 3>{0, 0, 0}, {});
    thruster(1.0e5f, 0, 0, 0);
    EXPECT_EQ(solve({0, 0, 0}, x), 0);
    EXPECT_NEAR(x[0], hand_x1, 0.01);
    EXPECT_NEAR(x[1], 0, 0.001);
}

TEST_F(EquilibriumSolverTest, FirstJacobianAgainstTheHandStiffness) {
    // Steps 1 m, 1 m, 0.01 rad. Surge: 2 x 10 kN/m along the x lines + 2 x 200 kN / 1000 m across the
    // y lines = 20.4 kN/m; sway likewise. Yaw: each x line 200 kN * (50 + 50^2/1000) m, each y line
    // 200 kN * (20 + 20^2/1000) m per rad: 2.916e7 Nm/rad. The residual falls with the displacement.
    four_line_spread();
    std::array<float, 9> J{};
    int status = 0;
    EQLJAC(std::array<float, 3>{0, 0, 0}, J, test::CAPTURE_UNIT, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(J[0], -20400.0, 20.4);
    EXPECT_NEAR(J[4], -20400.0, 20.4);
    EXPECT_NEAR(J[8], -2.9161e7, 2.9161e4);
    EXPECT_NEAR(J[1], 0.0, 1.0);
}

TEST_F(EquilibriumSolverTest, SixDegreesOfFreedom) {
    // the spread with hydrostatic stiffness in heave, roll and pitch: the horizontal balance is that of
    // the plane case
    VESSEL_DAT.DOF6 = 1;
    four_line_spread();
    for (int i = 1; i <= 3; ++i) VESSEL_DAT.stif_r.matrix(i, i) = i == 1 ? 1.0e7f : 1.0e9f;
    set_fixedforce(std::array<float, 6>{1.0e5f, 0, 0, 0, 0, 0}, std::array<float, 3>{0, 0, 0});
    std::vector<float> x;
    EXPECT_EQ(solve({0, 0, 0, 0, 0, 0}, x), 0);
    EXPECT_NEAR(x[0], hand_x1, 0.01);
    EXPECT_NEAR(x[1], 0, 0.001);
    EXPECT_NEAR(x[5], 0, 1e-4);
    // the lines pull 10 m below the origin: pitch moment 10 m * -100 kN against 1e9 Nm/rad
    EXPECT_NEAR(x[4], -1.0e-3, 2e-4);
}

TEST_F(EquilibriumSolverTest, StartInEquilibriumCostsNoJacobian) {
    four_line_spread();
    std::vector<float> x;
    EXPECT_EQ(solve({0, 0, 0}, x), 0);
    EXPECT_EQ(x, (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(eqlsolve_step_factor(), 1.0f);  // a Jacobian would have set a new step factor
}

TEST_F(EquilibriumSolverTest, ThrustWithoutMooringIsSingular) {
    thruster(1.0e5f, 0, 0, 0);
    std::vector<float> x;
    EXPECT_EQ(solve({3, 4, 0.5f}, x), EQL_SINGULAR);
    EXPECT_EQ(x, (std::vector<float>{3, 4, 0.5f}));
    EXPECT_TRUE(test::has_line(messages(), " Singular Jacobian"));
}

TEST_F(EquilibriumSolverTest, StiffSystemThatCannotResolveTheForceStopsAtTheLimit) {
    // 1e9 N/m per line: at distances near 1000 m a single-precision step of 6e-5 m changes the line
    // force by some 60 kN, so the residual never falls below the 100 N scale
    four_line_spread(1.0e9f, 2.0e8f);
    set_fixedforce(std::array<float, 3>{1.0e5f, 0, 0}, {});
    std::vector<float> x;
    EXPECT_EQ(solve({0, 0, 0}, x), EQL_NOT_CONVERGED);
    EXPECT_NEAR(x[0], 5.0e-5, 1e-3);
    const auto lines = messages();
    EXPECT_TRUE(test::has_line(lines, " Max number of iterations (1000) exceeded"));
}

TEST_F(EquilibriumSolverTest, TotalForceFailureIsPassedOn) {
    four_line_spread();
    MOORING_DAT.npocha(1) = 2;  // every look-up fails
    set_fixedforce(std::array<float, 3>{1.0e5f, 0, 0}, {});
    std::vector<float> x;
    EXPECT_LT(solve({0, 0, 0}, x), 0);
    EXPECT_TRUE(test::has_line(messages(), " Error in FMTOT"));
}

}  // namespace
}  // namespace pelhor
