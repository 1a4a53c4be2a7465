#include "response/slow_drift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "capture.h"
#include "environment/environment_data.h"
#include "environment/low_frequency_forces.h"
#include "environment/wave_spectrum_store.h"
#include "model/error_reporter.h"
#include "model/vessel_data.h"

namespace pelhor {
namespace {

using test::contains;
using test::report_unit;
using test::reports;

constexpr float pi = 3.14159265f;

// The drift coefficients of n components on 0.1 .. 2.0 rad/s and the closed directions 0, 90, ..,
// 360 degrees: surge 1e4 N/m^2 everywhere, the others 0; damping rates d1 along X1.
void set_drift(int n, float d1 = 0.0f) {
    auto& cwad = VESSEL_DAT.cwad;
    const int nf = 20, nd = 5;
    cwad.fre.resize(nf);
    cwad.dir.resize(nd);
    for (int f = 1; f <= nf; ++f) cwad.fre(f) = 0.1f * static_cast<float>(f);
    for (int d = 1; d <= nd; ++d) cwad.dir(d) = static_cast<float>(d - 1) * pi / 2.0f;
    cwad.coef.resize(nf, nd, n);
    for (auto& damping : cwad.damping) damping.resize(nf, nd, n);
    for (int f = 1; f <= nf; ++f)
        for (int d = 1; d <= nd; ++d) {
            cwad.coef(f, d, 1) = 1e4f;
            cwad.damping[0](f, d, 1) = d1;
        }
    VESSEL_DAT.drift_flag = 1;
}

// A sea of nf frequencies from 0.3 rad/s in steps of 0.1 rad/s; column j of `bins` holds the density
// of bin j at every frequency, at the direction of that bin.
void set_sea(int nf, std::vector<float> bins, std::vector<float> directions) {
    const int nd = static_cast<int>(bins.size());
    FArray<float> m(nf + 1, nd + 1);
    for (int j = 1; j <= nd; ++j) m(1, j + 1) = directions[static_cast<std::size_t>(j - 1)];
    for (int i = 1; i <= nf; ++i) {
        m(i + 1, 1) = 0.3f + 0.1f * static_cast<float>(i - 1);
        for (int j = 1; j <= nd; ++j) m(i + 1, j + 1) = bins[static_cast<std::size_t>(j - 1)];
    }
    SET_WAVESPECTRUM(m);
}

struct Result {
    std::vector<float> mu;
    FArray<float> s;
    int status = 9;
    std::vector<std::string> lines;
};

Result wavfor(int nf, int n = 3, float heading = 0.0f) {
    Result r;
    r.mu.assign(static_cast<std::size_t>(nf / 2), -1.0f);
    r.s.resize(nf / 2, n, n, -1.0f);
    r.lines = reports([&] { WAVFOR(heading, r.mu, r.s, report_unit, r.status); });
    return r;
}

class Wavfor : public ::testing::Test {
protected:
    void SetUp() override {
        VESSEL_DAT.reset();
        ENVIRONMENT_DAT.reset();
        SEASTATE_DAT.reset();
        WAVESPEC_DAT.reset();
        ERRCLR();
    }
    void TearDown() override { SetUp(); }
};

// Closed form of one long-crested direction: S0 = 2 m^2 s/rad on 0.3 .. 1.2 rad/s and a constant surge
// coefficient T give S_F(mu) = 8 T^2 S0^2 (w_max - w_min - mu) (the trapezoidal pair sum is exact).
TEST_F(Wavfor, OneDirectionClosedForm) {
    set_drift(3);
    set_sea(10, {2.0f}, {0.0f});
    const Result r = wavfor(10);
    ASSERT_EQ(r.status, 0);
    const float expected[5] = {2.88e9f, 2.56e9f, 2.24e9f, 1.92e9f, 1.60e9f};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_NEAR(r.mu[static_cast<std::size_t>(k - 1)], 0.1f * static_cast<float>(k - 1), 1e-6f);
        EXPECT_NEAR(r.s(k, 1, 1), expected[k - 1], 1e-5f * expected[k - 1]) << k;
        for (int a = 1; a <= 3; ++a)
            for (int b = 1; b <= 3; ++b) {
                if (a != 1 || b != 1) {
                    EXPECT_EQ(r.s(k, a, b), 0.0f);
                }
            }
    }
}

// The same energy in two bins of S0/2 each gives the same force spectrum (each bin is scaled to the
// total variance and weighted by its share); a third bin of 1e-7 of the variance adds nothing, though
// with its coefficient 1e3 times larger it would add 1e-7 * 1e6 * 2.88e9 = 2.88e8.
TEST_F(Wavfor, DirectionBinsShareTheEnergy) {
    set_drift(3);
    set_sea(10, {1.0f, 1.0f}, {0.0f, pi});
    const Result two = wavfor(10);
    ASSERT_EQ(two.status, 0);
    EXPECT_NEAR(two.s(1, 1, 1), 2.88e9f, 3e3f);
    EXPECT_NEAR(two.s(5, 1, 1), 1.60e9f, 2e3f);

    for (int f = 1; f <= VESSEL_DAT.cwad.fre.extent(1); ++f) VESSEL_DAT.cwad.coef(f, 2, 1) = 1e7f;
    set_sea(10, {1.0f, 1.0f, 2e-7f}, {0.0f, pi, pi / 2.0f});
    const Result small = wavfor(10);
    EXPECT_NEAR(small.s(1, 1, 1), 2.88e9f, 3e3f);
}

// A sea of nf frequencies from 0.3 rad/s in steps of 0.1 rad/s with densities density(i, j) at
// frequency i for the bins at `directions`.
template <typename Density>
void set_sea_of(int nf, std::vector<float> directions, Density density) {
    const int nd = static_cast<int>(directions.size());
    FArray<float> m(nf + 1, nd + 1);
    for (int j = 1; j <= nd; ++j) m(1, j + 1) = directions[static_cast<std::size_t>(j - 1)];
    for (int i = 1; i <= nf; ++i) {
        m(i + 1, 1) = 0.3f + 0.1f * static_cast<float>(i - 1);
        for (int j = 1; j <= nd; ++j) m(i + 1, j + 1) = density(i, j);
    }
    SET_WAVESPECTRUM(m);
}

// Surge drift coefficients that differ by direction: 1e4, 2e4, 3e4, 4e4, 1e4 N/m^2 at 0, 90, .., 360
// degrees, so that each direction bin's pairs are told apart.
void set_drift_by_direction() {
    set_drift(3);
    for (int f = 1; f <= VESSEL_DAT.cwad.fre.extent(1); ++f)
        for (int d = 1; d <= 5; ++d) VESSEL_DAT.cwad.coef(f, d, 1) = 1e4f * static_cast<float>(d == 5 ? 1 : d);
}

// Two seas of their own in bands apart, a wind sea of 2 m^2 s/rad on 1.4 .. 2.0 rad/s from ahead
// and a swell of 3 m^2 s/rad on 0.3 .. 0.6 rad/s from the side, give the sum of their own slow-drift
// spectra, each that of the sea alone (one bin: its own closed form). Weighting each bin's pairs by
// its share of the whole variance (1.2 of 2.4 m^2 for the wind sea, the other 1.2 for the swell)
// would double each.
TEST_F(Wavfor, SeasInSeparateBandsEachGiveTheirOwnSlowDrift) {
    set_drift_by_direction();
    const auto wind_sea = [](int i) { return i >= 12 && i <= 18 ? 2.0f : 0.0f; };
    const auto swell = [](int i) { return i <= 4 ? 3.0f : 0.0f; };
    set_sea_of(20, {0.0f, pi / 2.0f}, [&](int i, int j) { return j == 1 ? wind_sea(i) : swell(i); });
    const Result both = wavfor(20);
    ASSERT_EQ(both.status, 0);
    set_sea_of(20, {0.0f}, [&](int i, int) { return wind_sea(i); });
    const Result first = wavfor(20);
    set_sea_of(20, {pi / 2.0f}, [&](int i, int) { return swell(i); });
    const Result second = wavfor(20);
    // the wind sea alone by hand: 8 dw T^2 S0^2 times the 8 - k pairs at lag k - 1, T = 1e4: 3.2e8 (8 - k)
    for (int k = 1; k <= 6; ++k) EXPECT_NEAR(first.s(k, 1, 1), 3.2e8f * static_cast<float>(8 - k), 1e3f) << k;
    for (int k = 1; k <= 10; ++k)
        EXPECT_NEAR(both.s(k, 1, 1), first.s(k, 1, 1) + second.s(k, 1, 1), 1e-6f * (first.s(1, 1, 1) + second.s(1, 1, 1)))
            << k;
}

// One sea spread over three bins (shares 0.5, 0.3, 0.2 at every frequency, a density that varies with
// frequency) gives the shares' sum of the slow drift of the whole sea, long-crested, at each bin's
// direction: a spread sea keeps its figures.
TEST_F(Wavfor, OneSpreadSeaIsTheSharesSumOfItsLongCrestedSeas) {
    set_drift_by_direction();
    const auto sea = [](int i) { return 0.5f + 0.3f * static_cast<float>(i) - 0.02f * static_cast<float>(i * i); };
    const float share[3] = {0.5f, 0.3f, 0.2f};
    const std::vector<float> directions{0.0f, pi / 2.0f, pi};
    set_sea_of(12, directions, [&](int i, int j) { return share[j - 1] * sea(i); });
    const Result spread = wavfor(12);
    ASSERT_EQ(spread.status, 0);
    std::vector<double> expected(6, 0.0);
    for (int j = 1; j <= 3; ++j) {
        set_sea_of(12, {directions[static_cast<std::size_t>(j - 1)]}, [&](int i, int) { return sea(i); });
        const Result alone = wavfor(12);
        for (int k = 1; k <= 6; ++k) expected[static_cast<std::size_t>(k - 1)] += share[j - 1] * alone.s(k, 1, 1);
    }
    for (int k = 1; k <= 6; ++k)
        EXPECT_NEAR(spread.s(k, 1, 1), expected[static_cast<std::size_t>(k - 1)], 1e-5 * expected[0]) << k;
}

// The 6-component model and a heading: with surge coefficients only, S_F(1, 1) alone is non-zero and
// the directions relative to the heading find the same constant.
TEST_F(Wavfor, SixComponentsAtAHeading) {
    set_drift(6);
    set_sea(10, {2.0f}, {1.0f});
    const Result r = wavfor(10, 6, 0.4f);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.s(2, 1, 1), 2.56e9f, 3e3f);
    EXPECT_EQ(r.s(2, 6, 6), 0.0f);
    EXPECT_EQ(r.s(2, 1, 6), 0.0f);
}

// The current along the heading corrects the coefficient by Ux D1: (1e4 + 1 * 2e3)^2 / 1e8 = 1.44.
TEST_F(Wavfor, WaveDriftDampingByTheCurrent) {
    set_drift(3, 2e3f);
    VESSEL_DAT.wdamp_state = 1;
    ENVIRONMENT_DAT.current_speed = 1.0f;
    ENVIRONMENT_DAT.current_direction = 0.3f;
    set_sea(10, {2.0f}, {0.0f});
    const Result r = wavfor(10, 3, 0.3f);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.s(1, 1, 1), 1.44f * 2.88e9f, 5e3f);
    EXPECT_NEAR(r.s(3, 1, 1), 1.44f * 2.24e9f, 5e3f);
    // without the flag the current changes nothing
    VESSEL_DAT.wdamp_state = 0;
    EXPECT_NEAR(wavfor(10, 3, 0.3f).s(1, 1, 1), 2.88e9f, 3e3f);
}

// The interaction rates scale surge by 1 + |Ux| r1 when the current runs with the drift force, and by
// 1 - |Ux| r1 against it: ((1 -+ 0.2)^2 of the closed form).
TEST_F(Wavfor, InteractionWithTheCurrent) {
    set_drift(3);
    VESSEL_DAT.interaction_flag = 1;
    VESSEL_DAT.interaction = {0.2f, 0.0f};
    ENVIRONMENT_DAT.current_speed = 1.0f;
    set_sea(10, {2.0f}, {0.0f});
    ENVIRONMENT_DAT.current_direction = 0.0f;  // with the positive surge drift force
    EXPECT_NEAR(wavfor(10).s(1, 1, 1), 1.44f * 2.88e9f, 5e3f);
    ENVIRONMENT_DAT.current_direction = pi;  // against it
    EXPECT_NEAR(wavfor(10).s(1, 1, 1), 0.64f * 2.88e9f, 3e3f);
}

// Few frequencies: nF = 3 leaves one lag of three pairs, 8 dw T^2 S0^2 (2 intervals) = 6.4e8; nF = 2
// has only two pairs, which count for nothing.
TEST_F(Wavfor, FewFrequencies) {
    set_drift(3);
    set_sea(3, {2.0f}, {0.0f});
    Result r = wavfor(3);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.s.extent(1), 1);
    EXPECT_NEAR(r.s(1, 1, 1), 6.4e8f, 1e3f);
    set_sea(2, {2.0f}, {0.0f});
    r = wavfor(2);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.s(1, 1, 1), 0.0f);
}

TEST_F(Wavfor, Failures) {
    // one step 0.2 % off the mean step
    set_drift(3);
    FArray<float> m(11, 2);
    for (int i = 1; i <= 10; ++i) {
        m(i + 1, 1) = 0.3f + 0.1f * static_cast<float>(i - 1) + (i >= 6 ? 0.0002f : 0.0f);
        m(i + 1, 2) = 2.0f;
    }
    SET_WAVESPECTRUM(m);
    Result r = wavfor(10);
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(contains(r.lines, "Sea spectrum given for non-equidistant frequencies."));
    EXPECT_TRUE(contains(r.lines, "ERROR  1 in WAVFOR"));
    EXPECT_EQ(r.s(1, 1, 1), 0.0f);

    // no drift coefficients
    VESSEL_DAT.reset();
    set_sea(10, {2.0f}, {0.0f});
    r = wavfor(10);
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(contains(r.lines, "There are no wave-drift coefficients"));
    EXPECT_TRUE(contains(r.lines, "ERROR  3 in WAVFOR"));

    // more LF frequencies than half the wave frequencies: refused with the warning, spectra zero
    set_drift(3);
    r.mu.assign(6, 0.0f);
    r.s.resize(6, 3, 3, 1.0f);
    r.lines = reports([&] { WAVFOR(0.0f, r.mu, r.s, report_unit, r.status); });
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(contains(r.lines, "To little space reserved for slowdrift spectra(   6). Truncates."));
    EXPECT_EQ(r.s(1, 1, 1), 0.0f);

    // coefficients of fewer components than the model
    set_drift(3);
    r = wavfor(10, 6);
    EXPECT_EQ(r.status, -1);
}

// Installed as the low-frequency force routine's slow-drift part, WAVFOR fills its drift spectra.
TEST_F(Wavfor, ReachedThroughTheForceSpectra) {
    set_drift(3);
    set_sea(10, {2.0f}, {0.0f});
    set_WAVFOR(WAVFOR);
    std::vector<float> mu(5);
    FArray<float> total, drift(5, 3, 3), wind;
    int status = 9;
    FOSPLF(0.0f, mu, total, drift, wind, report_unit, status);
    set_WAVFOR({});
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(total(4, 1, 1), 1.92e9f, 2e3f);
}

}  // namespace
}  // namespace pelhor
