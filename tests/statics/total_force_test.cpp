#include "statics/total_force.h"

#include <array>
#include <cmath>
#include <vector>

#include "fixture.h"
#include "numerics/geometry.h"

namespace pelhor {
namespace {

using test::StaticsTest;
class TotalForceTest : public StaticsTest {
protected:
    std::vector<float> total(std::vector<float> position, int* status_out = nullptr,
                             std::vector<float> velocity = {}) {
        std::vector<float> F(position.size(), -7.0f);
        if (velocity.empty()) velocity.assign(position.size(), 0.0f);
        int status = 0;
        FMTOT(F, position, velocity, test::CAPTURE_UNIT, status);
        if (status_out) *status_out = status;
        else EXPECT_EQ(status, 0);
        return F;
    }
};

TEST_F(TotalForceTest, MooringBalancesTheFixedForceAtTheHandEquilibrium) {
    // X1 (20 + 2 * 200.12 / 1000.012) kN/m = 100 kN gives X1 = 4.902 m: the x lines change their
    // horizontal tension by 10 kN/m each, the y lines (200.12 kN at 1000.012 m) lean back by X1/1000.
    four_line_spread();
    set_fixedforce(std::array<float, 3>{1.0e5f, 0, 0}, {});
    const double x1 = 100.0 / (20.0 + 2.0 * (200.0 + 10.0 * (std::hypot(1000.0, 4.902) - 1000.0)) / std::hypot(1000.0, 4.902));
    const auto F = total({static_cast<float>(x1), 0, 0});
    EXPECT_NEAR(F[0], 0, 20);
    EXPECT_NEAR(F[1], 0, 1);
    EXPECT_NEAR(F[2], 0, 10);
    // at the origin the lines balance and only the fixed force acts
    const auto F0 = total({0, 0, 0});
    EXPECT_NEAR(F0[0], 1.0e5, 0.1);
    EXPECT_NEAR(F0[1], 0, 0.1);
    // the same load from a thruster of 100 kN at the origin, direction 0
    set_fixedforce(std::array<float, 3>{0, 0, 0}, {});
    thruster(1.0e5f, 0, 0, 0);
    EXPECT_NEAR(total({0, 0, 0})[0], 1.0e5, 0.1);
}

TEST_F(TotalForceTest, WindAtTheDirectionRelativeToTheHeading) {
    // heading 350 degrees, wind going to 10 degrees: relative direction 20 degrees, not -340
    VESSEL_DAT.wind_flag = 1;
    VESSEL_DAT.cwin.dir = FArray<float>(2);
    VESSEL_DAT.cwin.dir(2) = 6.2831855f;
    VESSEL_DAT.cwin.table = FArray<float>(2, 3);
    VESSEL_DAT.cwin.table(2, 1) = 6.2831855f;  // surge coefficient = the relative direction
    ENVIRONMENT_DAT.wind_speed = 1.0f;
    ENVIRONMENT_DAT.wind_direction = 10.0f * DEGREE_F;
    EXPECT_NEAR(total({0, 0, 350.0f * DEGREE_F})[0], 20.0f * DEGREE_F, 1e-5);
}

TEST_F(TotalForceTest, CurrentAndHydrostaticTerms) {
    // current coefficient 100 N/(m/s)^2 in surge at every direction, 2 m/s: 400 N in 3 degrees of
    // freedom; a velocity of the vessel with the current lowers the relative speed
    VESSEL_DAT.current_flag = 1;
    VESSEL_DAT.ccurq.dir = FArray<float>(2);
    VESSEL_DAT.ccurq.dir(2) = 6.2831855f;
    VESSEL_DAT.ccurq.table = FArray<float>(2, 6, 1, 0.0f);
    VESSEL_DAT.ccurq.table(1, 1) = VESSEL_DAT.ccurq.table(2, 1) = 100.0f;
    ENVIRONMENT_DAT.current_speed = 2.0f;
    ENVIRONMENT_DAT.current_direction = 1.5707963f;  // going east
    EXPECT_NEAR(total({0, 0, 1.5707963f})[0], 400.0f, 1e-3);
    // heading east, vessel moving east at 1 m/s (global velocity turned into vessel axes): 100 N
    EXPECT_NEAR(total({0, 0, 1.5707963f}, nullptr, {0, 1, 0})[0], 100.0f, 1e-3);
    // the hydrostatic stiffness acts only with 6 degrees of freedom: heave 1 m against 1e6 N/m
    ENVIRONMENT_DAT.current_speed = 0.0f;
    VESSEL_DAT.stif_r.matrix(1, 1) = 1.0e6f;
    VESSEL_DAT.DOF6 = 1;
    EXPECT_NEAR(total({0, 0, 1, 0, 0, 0})[2], -1.0e6, 0.5);
    VESSEL_DAT.DOF6 = 0;
    EXPECT_EQ(total({0, 0, 0})[2], 0.0f);
}

TEST_F(TotalForceTest, NoWavesWithDriftCoefficientsGivesNoDrift) {
    VESSEL_DAT.drift_flag = 1;  // coefficients read, but no sea state: the 1 x 1 spectrum
    const auto F = total({0, 0, 0});
    EXPECT_EQ(F, std::vector<float>(3, 0.0f));
    EXPECT_TRUE(messages().empty());
}

TEST_F(TotalForceTest, FailuresLeaveTheForceUnwritten) {
    // a failed line look-up (a two-point table) inside the mooring force: -1, even though the fixed
    // force look-up after it clears the error flag
    four_line_spread();
    MOORING_DAT.npocha(1) = 2;
    int status = 0;
    auto F = total({0, 0, 0}, &status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(F, std::vector<float>(3, -7.0f));
    // the error flag left over from an earlier report: -1 (the commands clear it before they start)
    MOORING_DAT.npocha(1) = 5;
    ERRSET();
    F = total({0, 0, 0}, &status);
    EXPECT_EQ(status, -1);
    ERRCLR();
    F = total({0, 0, 0}, &status);
    EXPECT_EQ(status, 0);
    // DP allocation asked for with no controlled thruster to allocate to: the thruster term fails
    THRUSTER_DAT.dp_mask = {1, 1, 1};
    STATPAR.ISTATE(IATA) = 2;
    F = total({0, 0, 0}, &status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(F, std::vector<float>(3, -7.0f));
}

}  // namespace
}  // namespace pelhor
