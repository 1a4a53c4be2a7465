/*
 * Checks the start values and change counting of the global sea state store, the gamma computed
 * from wave height and period, and the start values of the environment data. The sea state tests
 * write through SET_SEASTATE and read back through GET_SEASTATE and the counter. Both stores
 * outlive a single test, so each test depends on a reset before it.
 */
#include "environment/environment_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pelhor {
namespace {

class SeaStateStore : public ::testing::Test {
protected:
    void SetUp() override { SEASTATE_DAT.reset(); }
    void TearDown() override { SEASTATE_DAT.reset(); }
    static int counter() {
        // Starts at -1, a value no test expects, so a call that left the argument unwritten could
        // not pass for a count of 0.
        int c = -1;
        GET_SEASTATE_COUNTER(c);
        return c;
    }
};

TEST_F(SeaStateStore, StartValues) {
    const SeaState s = GET_SEASTATE();
    EXPECT_EQ(s.type, 3);
    EXPECT_EQ(s.parameters, (std::array<float, 7>{0.0f, 5.0f, 1.25f, 3.3f, 0.07f, 0.09f, 0.0f}));
    EXPECT_EQ(s.spreading, 0);
    EXPECT_EQ(s.wave_direction, 0.0f);
    EXPECT_EQ(s.swell_height, 0.0f);
    EXPECT_EQ(s.swell_period, 10.0f);
    EXPECT_EQ(s.swell_deviation, 1.0f);
    EXPECT_EQ(s.swell_direction, 0.0f);
    EXPECT_EQ(counter(), 0);
}

TEST_F(SeaStateStore, CounterMovesOnlyOnRealChanges) {
    // storing every value as it stands changes nothing
    const SeaState s = GET_SEASTATE();
    SET_SEASTATE({s.type, s.parameters, s.spreading, s.wave_direction, s.swell_height, s.swell_period,
                  s.swell_deviation, s.swell_direction});
    EXPECT_EQ(counter(), 0);
    // Only the named member takes part in the store; the members left out keep their stored
    // values.
    SET_SEASTATE({.swell_direction = 1.0f});
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(GET_SEASTATE().swell_direction, 1.0f);
    // several changes in one store raise it by one
    SET_SEASTATE({.type = 1, .spreading = 2, .swell_height = 3.0f});
    EXPECT_EQ(counter(), 2);
    // absent values stay
    EXPECT_EQ(GET_SEASTATE().swell_period, 10.0f);
    // Type is already 1 from the store above, so the counter stays at 2.
    SET_SEASTATE({.type = 1});
    EXPECT_EQ(counter(), 2);
}

TEST_F(SeaStateStore, ParametersAreReplacedTogether) {
    std::array<float, 7> p = GET_SEASTATE().parameters;
    // One differing element out of seven is enough to count as a change.
    p[6] = 0.005f;
    SET_SEASTATE({.parameters = p});
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(GET_SEASTATE().parameters, p);
    SET_SEASTATE({.parameters = p});
    EXPECT_EQ(counter(), 1);
}

TEST_F(SeaStateStore, NotANumberAlwaysCountsAsChange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    SET_SEASTATE({.wave_direction = nan});
    // NaN compares unequal even to itself, so repeating the same store raises the counter again.
    SET_SEASTATE({.wave_direction = nan});
    EXPECT_EQ(counter(), 2);
}

TEST_F(SeaStateStore, JonswapGamma) {
    // Before any computation the remembered value is 0, clamped to 1.
    EXPECT_FLOAT_EQ(JONSWAP_GAMMA(0.0f, 8.0f), 1.0f);
    struct Case { float hs, tp, gamma; };
    // exp(5.75 - 1.15 Tp/sqrt(Hs)): exp(1.15) = 3.158193, exp(2.3) = 9.974 -> 5, exp(-1.15) = 0.3166 -> 1
    const Case cases[] = {{4.0f, 8.0f, 3.158193f}, {1.0f, 3.0f, 5.0f}, {4.0f, 12.0f, 1.0f}};
    // Tp/sqrt(Hs) is 4, 3 and 6 here, giving exponents 1.15, 2.3 and -1.15; the last two results
    // hit the limits 5 and 1.
    for (const auto& c : cases) EXPECT_NEAR(JONSWAP_GAMMA(c.hs, c.tp), c.gamma, 2e-5f) << c.hs << " " << c.tp;
    // Hs 0 returns the last value whatever Tp is
    JONSWAP_GAMMA(4.0f, 8.0f);
    // The (4, 8) call just before is needed: the loop ends on gamma 1, which could not be told
    // from the lower limit.
    EXPECT_NEAR(JONSWAP_GAMMA(0.0f, 99.0f), 3.158193f, 2e-5f);
}

TEST(EnvironmentDat, StartValues) {
    ENVIRONMENT_DAT.reset();
    EXPECT_EQ(ENVIRONMENT_DAT.wind_spectrum, 'H');
    EXPECT_EQ(ENVIRONMENT_DAT.reference_height, 10.0f);
    EXPECT_EQ(ENVIRONMENT_DAT.scale_length, 1200.0f);
    EXPECT_EQ(ENVIRONMENT_DAT.drag_coefficient, 0.0025f);
    EXPECT_EQ(ENVIRONMENT_DAT.frequency_factor, 0.025f);
    EXPECT_EQ(ENVIRONMENT_DAT.NLCUR, 0);
    EXPECT_EQ(ENVIRONMENT_DAT.ZLEV.size(), 30u);
    EXPECT_EQ(ENVIRONMENT_DAT.CURVEL(30), 0.0f);
}

}  // namespace
}  // namespace pelhor
