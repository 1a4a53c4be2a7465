#include "statics/wave_drift.h"

#include <array>
#include <cmath>
#include <vector>

#include "fixture.h"

namespace pelhor {
namespace {

using test::StaticsTest;

class WaveDriftTest : public StaticsTest {
protected:
    void SetUp() override {
        StaticsTest::SetUp();
        // a constant surge drift coefficient of 1000 N/m^2 over every direction and frequency
        beta = FArray<float>(2);
        beta(2) = 6.2831855f;
        omega = FArray<float>(2);
        omega(1) = 0.1f;
        omega(2) = 3.0f;
        D = FArray<float>(2, 2, 3);
        for (int m = 1; m <= 2; ++m)
            for (int k = 1; k <= 2; ++k) D(m, k, 1) = 1000.0f;
    }
    // JONSWAP Hs 4 m, Tp 10 s, gamma 3.3, waves going north; spreading exponent as given.
    static WaveSpectrumView jonswap(int spreading) {
        std::array<float, 7> p = GET_SEASTATE().parameters;
        p[0] = 4.0f;
        p[1] = 10.0f;
        p[3] = 3.3f;
        SET_SEASTATE({.type = SPECTRUM_JONSWAP, .parameters = p, .spreading = spreading, .wave_direction = 0.0f});
        return GET_WAVESPECTRUM();
    }
    // The variance of the spectrum by the trapezoidal rule over its own grid, summed over directions.
    static double variance(const WaveSpectrumView& s) {
        double m0 = 0.0;
        for (int j = 1; j <= s.directions(); ++j)
            for (int i = 2; i <= s.frequencies(); ++i)
                m0 += 0.5 * (double(s.density(i, j)) + s.density(i - 1, j)) * (double(s.frequency(i)) - s.frequency(i - 1));
        return m0;
    }
    std::array<float, 3> drift(const WaveSpectrumView& s, float current_speed, float current_direction,
                               std::array<float, 2> interaction = {0, 0}, int flag = 0, int* status_out = nullptr) {
        std::array<float, 3> F{};
        int status = 9;
        WAFOR(F, std::array<float, 3>{}, 0.0f, current_speed, current_direction, s, beta, omega, D, B, 0,
              interaction, flag, test::CAPTURE_UNIT, status);
        if (status_out) *status_out = status;
        else EXPECT_EQ(status, 0);
        return F;
    }
    FArray<float> beta, omega, D;
    std::array<FArray<float>, 3> B;
};

TEST_F(WaveDriftTest, TwiceTheCoefficientTimesTheVariance) {
    const WaveSpectrumView s = jonswap(0);
    ASSERT_EQ(s.directions(), 1);
    const double m0 = variance(s);
    EXPECT_NEAR(m0, 0.998268, 1e-5);  // close to Hs^2/16 = 1
    const auto F = drift(s, 0, 0);
    EXPECT_NEAR(F[0], 2.0 * 1000.0 * m0, 0.05);  // 1996.5 N
    EXPECT_EQ(F[1], 0.0f);
    EXPECT_EQ(F[2], 0.0f);
    // cos^2 spreading shares the same variance among the directions
    const WaveSpectrumView spread = jonswap(2);
    ASSERT_GT(spread.directions(), 1);
    EXPECT_NEAR(drift(spread, 0, 0)[0], 2.0 * 1000.0 * variance(spread), 0.05);
    EXPECT_NEAR(variance(spread), m0, 1e-3);
}

TEST_F(WaveDriftTest, CurrentInteractionScalesTheSurgeDrift) {
    const WaveSpectrumView s = jonswap(0);
    const double base = 2.0 * 1000.0 * variance(s);
    // c1 = 0.1 per m/s: a 1 m/s current along the drift force raises it by 10 %, against it lowers it
    EXPECT_NEAR(drift(s, 1.0f, 0.0f, {0.1f, 0.1f}, 1)[0], 1.1 * base, 0.05);          // 2196.2 N
    EXPECT_NEAR(drift(s, 1.0f, 3.1415927f, {0.1f, 0.1f}, 1)[0], 0.9 * base, 0.05);    // 1796.9 N
    // the flag off: no scaling
    EXPECT_NEAR(drift(s, 1.0f, 0.0f, {0.1f, 0.1f}, 0)[0], base, 0.05);
}

TEST_F(WaveDriftTest, RelativeDirectionAndDamping) {
    // surge coefficient 1000 towards the bow (0) falling to 0 at pi/2 and after: waves going east
    // on a vessel heading north meet it at pi/2 and give no surge drift
    beta = FArray<float>(3);
    beta(2) = 1.5707963f;
    beta(3) = 6.2831855f;
    D = FArray<float>(2, 3, 3);
    D(1, 1, 1) = D(2, 1, 1) = 1000.0f;
    std::array<float, 7> p = GET_SEASTATE().parameters;
    p[0] = 4.0f;
    p[1] = 10.0f;
    SET_SEASTATE({.type = SPECTRUM_JONSWAP, .parameters = p, .wave_direction = 1.5707963f});
    const WaveSpectrumView s = GET_WAVESPECTRUM();
    EXPECT_NEAR(drift(s, 0, 0)[0], 0.0f, 1e-3);
    // heading pi/2: the waves come along the bow again
    std::array<float, 3> F{};
    int status = 0;
    WAFOR(F, std::array<float, 3>{}, 1.5707963f, 0, 0, s, beta, omega, D, B, 0, std::array<float, 2>{}, 0,
          test::CAPTURE_UNIT, status);
    EXPECT_NEAR(F[0], 2.0 * 1000.0 * variance(s), 0.05);
    // damping: a surge coefficient change of 100 N/m^2 per m/s of relative surge velocity, vessel
    // moving forward at 1 m/s (relative velocity -1): coefficient 900
    for (auto& b : B) b = FArray<float>(2, 3, 3);
    for (int m = 1; m <= 2; ++m)
        for (int k = 1; k <= 3; ++k) B[0](m, k, 1) = 100.0f;
    WAFOR(F, std::array<float, 3>{1, 0, 0}, 1.5707963f, 0, 0, s, beta, omega, D, B, 1, std::array<float, 2>{}, 0,
          test::CAPTURE_UNIT, status);
    EXPECT_NEAR(F[0], 2.0 * 900.0 * variance(s), 0.05);
}

TEST_F(WaveDriftTest, OneFrequencyNoWavesAndNoCoefficientDirection) {
    // one frequency: no interval to integrate
    const float one[4] = {0, 0, 0.5f, 2.0f};  // 2 x 2 matrix by columns: row 1 directions, column 1 frequencies
    EXPECT_EQ(drift(WaveSpectrumView(one, 1, 1, 2), 0, 0)[0], 0.0f);
    // no spectrum direction: zero, no report
    EXPECT_EQ(drift(WaveSpectrumView(one, 1, 0, 2), 0, 0)[0], 0.0f);
    // a sea state but no coefficient direction
    const WaveSpectrumView s = jonswap(0);
    beta = FArray<float>();
    int status = 0;
    drift(s, 0, 0, {0, 0}, 0, &status);
    EXPECT_EQ(status, -1);
    // coefficient tables that do not match their axes are refused
    beta = FArray<float>(3);
    drift(s, 0, 0, {0, 0}, 0, &status);
    EXPECT_EQ(status, -1);
    const auto lines = messages();
    EXPECT_TRUE(test::has_line(lines, " Non-positive number of wave directions: 0"));
    EXPECT_TRUE(test::has_line(lines, " Wave-drift coefficients do not match their frequencies and directions"));
}

}  // namespace
}  // namespace pelhor
