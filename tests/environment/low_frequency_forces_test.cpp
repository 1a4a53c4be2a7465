/*
 * Checks how FOSPLF forms the spectra of the low-frequency forces: a slow-drift part from WAVFOR,
 * a wind part from the gust spectrum and the vessel's wind coefficients, and their sum. The
 * fixture replaces WAVFOR by a stub with a chosen value and status, so the wind part can be
 * compared with hand calculations. FOSPLF takes its frequencies from the drift call, so that call
 * comes first and its failure ends the computation. Global data are reset around each fixture
 * test.
 */
#include "environment/low_frequency_forces.h"

#include "capture.h"
#include "environment/environment_data.h"
#include "environment/gust_spectra.h"
#include "dialogue/switches.h"
#include "model/error_reporter.h"
#include "model/vessel_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pelhor {
namespace {

using testing_support::capture_unit;

constexpr float pi = 3.14159265f;

class LowFrequencyForces : public ::testing::Test {
protected:
    void SetUp() override {
        ENVIRONMENT_DAT.reset();
        VESSEL_DAT.reset();
        NPDSPW_MEMORY.reset();
        ERRCLR();
        TEPUSW.reset();
        TEPUSW[SW_BATCH] = 1;  // the pause after an error does not wait
        // slow drift: three frequencies 0.05, 0.1, 0.2 rad/s and zero spectra of 3 components
        set_WAVFOR([this](const float&, std::span<float> f, FArray<float>& S, const int&, int& status) {
            ++drift_calls;
            const float w[3] = {0.05f, 0.1f, 0.2f};
            for (std::size_t i = 0; i < f.size() && i < 3; ++i) f[i] = w[i];
            S.resize(static_cast<int>(f.size()), 3, 3);
            S.fill(drift_value);
            status = drift_status;
        });
    }
    void TearDown() override {
        // The stub points into this fixture object, so it must be removed before the object is
        // destroyed.
        set_WAVFOR({});
        ENVIRONMENT_DAT.reset();
        VESSEL_DAT.reset();
        ERRCLR();
        TEPUSW.reset();
    }
    // Wind coefficients at relative directions 0 and pi/2 for surge, sway and yaw.
    static void wind_coefficients() {
        VesselDat& v = VESSEL_DAT;
        v.wind_flag = 1;
        v.cwin.dir = FArray<float>(2);
        v.cwin.dir(1) = 0.0f;
        v.cwin.dir(2) = pi / 2.0f;
        v.cwin.table = FArray<float>(2, 3);
        // Values are in the order surge, sway, yaw. Rows of the table are directions and columns
        // are components; FArray counts from 1, the plain arrays from 0.
        const float at0[3] = {1.0f, 0.0f, 10.0f}, at90[3] = {3.0f, 2.0f, 30.0f};
        for (int c = 1; c <= 3; ++c) {
            v.cwin.table(1, c) = at0[c - 1];
            v.cwin.table(2, c) = at90[c - 1];
        }
    }
    int drift_calls = 0;
    float drift_value = 0.0f;
    int drift_status = 0;
    std::vector<float> f = std::vector<float>(3, 0.0f);
    FArray<float> tot, drift = FArray<float>(3, 3, 3), wind;
};

// Wind 20 m/s at 10 m, Davenport; relative direction pi/4 halfway between the table directions, so
// Cw = (2, 1, 20). Su(0.05) = 13.8693 by hand (the Davenport formula). Swind(k, l) =
// (2 U Cw(k)) (2 U Cw(l)) Su: rank one and symmetric.
TEST_F(LowFrequencyForces, WindForceSpectraFromGustSpectrum) {
    wind_coefficients();
    EnvironmentDat& e = ENVIRONMENT_DAT;
    e.wind_spectrum = 'D';
    e.wind_speed = 20.0f;
    // The heading passed below is 1.0, so the direction relative to the vessel is pi/4. Passing
    // the absolute direction to the table by mistake would give other coefficients.
    e.wind_direction = pi / 4.0f + 1.0f;
    drift_value = 5.0f;
    int status = 1;
    FOSPLF(1.0f, f, tot, drift, wind, 6, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(f[0], 0.05f);
    const float cw[3] = {2.0f, 1.0f, 20.0f};
    for (int k = 1; k <= 3; ++k)
        for (int l = 1; l <= 3; ++l) {
            // The factor 40 is 2 U for U = 20 m/s. For surge with sway it gives (40 * 2) * (40 *
            // 1) * 13.8693 = 44381.8.
            const double expected = (40.0 * cw[k - 1]) * (40.0 * cw[l - 1]) * 13.8693;
            EXPECT_NEAR(wind(1, k, l), expected, 2e-5 * expected) << k << l;
            EXPECT_EQ(wind(1, k, l), wind(1, l, k));
            // The total adds the drift value 5 to the wind term. For k = l = 2 the wind term is
            // 1600 * 13.8693 = 22190.9 and the tolerance 0.44, so a lost drift part shows.
            EXPECT_NEAR(tot(1, k, l), expected + 5.0, 2e-5 * expected);
        }
    // The third frequency, 0.2 rad/s, has the Davenport density 9.4059; surge with itself has the
    // factor (40 * 2)^2 = 6400.
    EXPECT_NEAR(wind(3, 1, 1), 6400.0 * 9.4059, 2e-5 * 6400.0 * 9.4059);
}

TEST_F(LowFrequencyForces, EveryLetterChoosesItsSpectrum) {
    wind_coefficients();
    EnvironmentDat& e = ENVIRONMENT_DAT;
    e.wind_speed = 20.0f;
    e.wind_direction = 0.0f;  // relative direction 0: Cw(1) = 1
    struct Case { char letter; float su; };
    const Case cases[] = {{'D', 13.8693f}, {'H', 19.5933f}, {'I', 20.4049f}, {'A', 23.8445f}};
    for (const auto& c : cases) {
        e.wind_spectrum = c.letter;
        int status = 1;
        FOSPLF(0.0f, f, tot, drift, wind, 6, status);
        ASSERT_EQ(status, 0);
        // With Cw(1) = 1 the factor is (2 * 20 * 1)^2 = 1600, so the tolerance corresponds to 2e-4
        // in the density itself.
        EXPECT_NEAR(wind(1, 1, 1), 1600.0 * c.su, 1600.0 * 2e-4) << c.letter;
    }
}

TEST_F(LowFrequencyForces, NoWindCoefficientsGiveNoWindForce) {
    ENVIRONMENT_DAT.wind_speed = 20.0f;
    drift_value = 2.5f;
    int status = 1;
    FOSPLF(0.0f, f, tot, drift, wind, 6, status);
    ASSERT_EQ(status, 0);
    // After the reset the vessel has no wind coefficients, so a wind speed alone yields zeros and
    // the total equals the drift part exactly.
    EXPECT_TRUE(std::all_of(wind.span().begin(), wind.span().end(), [](float v) { return v == 0.0f; }));
    EXPECT_TRUE(std::all_of(tot.span().begin(), tot.span().end(), [](float v) { return v == 2.5f; }));
}

TEST_F(LowFrequencyForces, UnknownLetterRefused) {
    wind_coefficients();
    ENVIRONMENT_DAT.wind_speed = 20.0f;
    ENVIRONMENT_DAT.wind_spectrum = 'X';
    // The fill value -7 shows whether FOSPLF wrote to the total before it refused the letter.
    tot = FArray<float>(3, 3, 3, -7.0f);
    int status = 0;
    const auto lines = capture_unit(6, [&] { FOSPLF(0.0f, f, tot, drift, wind, 6, status); });
    EXPECT_EQ(status, -2);
    EXPECT_NE(ERRGET(), 0);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("Unknown type of wind spectrum.") != std::string::npos; }));
    EXPECT_EQ(tot(1, 1, 1), -7.0f);  // not formed
}

TEST_F(LowFrequencyForces, FailingSlowDriftStopsEverything) {
    wind_coefficients();
    ENVIRONMENT_DAT.wind_speed = 20.0f;
    drift_status = -4;
    wind = FArray<float>(3, 3, 3, -7.0f);
    int status = 0;
    FOSPLF(0.0f, f, tot, drift, wind, 6, status);
    // The drift status is passed on unchanged after a single call. The wind array keeps its fill
    // value and the total is never sized.
    EXPECT_EQ(status, -4);
    EXPECT_EQ(drift_calls, 1);
    EXPECT_EQ(wind(2, 2, 2), -7.0f);
    EXPECT_TRUE(tot.empty());
}

TEST_F(LowFrequencyForces, StandInSlowDriftSaysSo) {
    // An empty function brings back the built-in WAVFOR, which reports on the message unit and
    // returns a negative status.
    set_WAVFOR({});
    int status = 0;
    const auto lines = capture_unit(6, [&] { FOSPLF(0.0f, f, tot, drift, wind, 6, status); });
    EXPECT_LT(status, 0);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], " WAVFOR: this computation is not yet available");
}

// The lowest usable height of the ISO profile, by hand from its closed form.
TEST(IsoProfile, LowestUsableHeight) {
    struct Case { float U, z; };
    const Case cases[] = {{0.0f, 0.0f}, {10.0f, 0.03939f}, {20.0f, 0.22161f}, {30.0f, 0.44686f}, {50.0f, 0.89253f}};
    // The height depends on the wind speed alone, so no fixture is needed. It is 0 in still air
    // and rises with speed over these cases.
    for (const auto& c : cases) EXPECT_NEAR(ISOZMIN(c.U), c.z, 2e-5f) << c.U;
}

}  // namespace
}  // namespace pelhor
