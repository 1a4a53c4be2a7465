#include "statics/environmental_force.h"

#include <array>
#include <vector>

#include "fixture.h"
#include "model/fixed_force.h"
#include "numerics/geometry.h"

namespace pelhor {
namespace {

using test::StaticsTest;

class EnvironmentalForceTest : public StaticsTest {
protected:
    struct Parts {
        std::array<float, 3> total{}, drift{}, wind{}, current{}, fixed{};
        int status = 0;
    };
    Parts fmenv(std::array<float, 3> position) {
        Parts p;
        p.total.fill(-7.0f);
        FMENV(p.total, p.drift, p.wind, p.current, p.fixed, position, test::CAPTURE_UNIT, p.status);
        return p;
    }
};

TEST_F(EnvironmentalForceTest, WindAtItsDirectionRelativeToTheHeading) {
    // surge coefficient equal to the relative direction: heading pi/2 and wind going north give
    // 3 pi/2 (-pi/2 taken into [0, 2 pi))
    VESSEL_DAT.wind_flag = 1;
    VESSEL_DAT.cwin.dir = FArray<float>(2);
    VESSEL_DAT.cwin.dir(2) = TWO_PI_F;
    VESSEL_DAT.cwin.table = FArray<float>(2, 3);
    VESSEL_DAT.cwin.table(2, 1) = TWO_PI_F;
    ENVIRONMENT_DAT.wind_speed = 1.0f;
    ENVIRONMENT_DAT.wind_direction = 0.0f;
    const Parts p = fmenv({0, 0, PI_F / 2});
    EXPECT_EQ(p.status, 0);
    EXPECT_NEAR(p.wind[0], 1.5f * PI_F, 1e-5f);
    EXPECT_NEAR(p.total[0], 1.5f * PI_F, 1e-5f);
    EXPECT_EQ(p.current, (std::array<float, 3>{}));
}

TEST_F(EnvironmentalForceTest, FixedForceAddsAndPositionDoesNotMatter) {
    set_fixedforce(std::array<float, 3>{1.0e5f, 0, 0}, {});
    // a heading of 90 deg turns the northward force onto the port side: sway -100 kN
    for (const auto& at : {std::array<float, 3>{0, 0, PI_F / 2}, std::array<float, 3>{500, -300, PI_F / 2}}) {
        const Parts p = fmenv(at);
        EXPECT_EQ(p.status, 0);
        EXPECT_NEAR(p.fixed[1], -1.0e5f, 0.5f);
        EXPECT_NEAR(p.total[1], -1.0e5f, 0.5f);
        EXPECT_NEAR(p.total[0], 0.0f, 0.5f);
    }
}

TEST_F(EnvironmentalForceTest, DriftNeedsASeaStateAndAFailedFetchFails) {
    VESSEL_DAT.drift_flag = 1;  // coefficients read, no sea state yet: no drift
    Parts p = fmenv({0, 0, 0});
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.drift, (std::array<float, 3>{}));
    EXPECT_EQ(p.total, (std::array<float, 3>{}));
    // the flag raised by the spectrum fetch is seen before the fixed force clears it
    ERRSET();
    p = fmenv({0, 0, 0});
    EXPECT_EQ(p.status, -1);
    EXPECT_EQ(p.total, (std::array<float, 3>{}));
}

}  // namespace
}  // namespace pelhor
