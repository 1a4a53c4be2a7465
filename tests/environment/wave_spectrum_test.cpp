#include "environment/wave_spectrum.h"

#include "capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace pelhor {
namespace {

using testing_support::capture_unit;

constexpr double pi = 3.14159265358979;
constexpr int screen = 31;
constexpr int report = 32;

// One call of SPEC with the storage of the wave spectrum store (500 frequencies, 36 directions).
struct Sea {
    int wind_sea = 1;
    int swell = 0;
    int type = 3;
    float direction = 0.0f;
    int spreading = 0;
    std::array<float, 7> v{0.0f, 5.0f, 1.25f, 3.3f, 0.07f, 0.09f, 0.0f};
    float hss = 0.0f, ts = 10.0f, delta = 1.0f, swell_direction = 0.0f;
    int max_nd = 36;
    int ifile = 0;
};

struct Result {
    FArray<float> A = FArray<float>(501, 37, 1, 7.0f);
    int nf = -1, nd = -1, status = 0;
    std::vector<std::string> messages, printed;
};

Result run(Sea& s, Result r = Result{}) {
    r.messages = capture_unit(screen, [&] {
        r.printed = capture_unit(report, [&] {
            SPEC(s.wind_sea, s.swell, s.type, s.direction, s.spreading, s.v, s.hss, s.ts, s.delta, s.swell_direction,
                 500, s.max_nd, r.nf, r.nd, r.A, s.ifile, screen, report, r.status);
        });
    });
    return r;
}

// A two-parameter Pierson-Moskowitz sea, and a swell added to a sea.
Sea pm2_sea(float hs, float tz) {
    Sea s;
    s.type = 2;
    s.v[0] = hs;
    s.v[1] = tz;
    return s;
}
void add_swell(Sea& s, float hss, float ts, float delta, float direction) {
    s.swell = 1;
    s.hss = hss;
    s.ts = ts;
    s.delta = delta;
    s.swell_direction = direction;
}

double column_variance(const Result& r, int column) {
    const double dw = r.A(2, 1);
    double sum = 0.0;
    for (int i = 2; i <= r.nf + 1; ++i) sum += r.A(i, column);
    return sum * dw;
}

// Pierson-Moskowitz closed form, double precision.
double pm(double hs, double tz, double w) {
    const double a = 4.0 * pi * pi * pi;
    return a * hs * hs / std::pow(tz, 4) * std::exp(-4.0 * a / std::pow(tz * w, 4)) / std::pow(w, 5);
}

TEST(Spec, NoSeaAndNoSwellWritesNothing) {
    Sea s;
    s.wind_sea = 0;
    const Result r = run(s);
    EXPECT_EQ(r.nf, 1);
    EXPECT_EQ(r.nd, 0);
    EXPECT_EQ(r.A(2, 1), 7.0f);
    EXPECT_EQ(r.A(1, 2), 7.0f);
    EXPECT_TRUE(r.messages.empty());
}

TEST(Spec, PiersonMoskowitzOneParameter) {
    Sea s;
    s.type = 1;
    s.v[0] = 4.0f;
    s.direction = 0.5f;
    const Result r = run(s);
    ASSERT_EQ(r.nf, 200);
    ASSERT_EQ(r.nd, 1);
    // Tz = 10/1.408: the grid ends at 4 * 2 pi/10 = 2.513274 in steps of 0.01256637
    EXPECT_NEAR(r.A(2, 1), 0.01256637f, 1e-7f);
    EXPECT_NEAR(r.A(201, 1), 2.513274f, 2e-5f);
    EXPECT_EQ(r.A(1, 2), 0.5f);
    // point 50 (0.6283185 rad/s): python closed form 2.2794715
    EXPECT_NEAR(r.A(51, 2), 2.279472f, 1e-4f);
    // discrete variance on this grid, python: 0.9951736
    EXPECT_NEAR(column_variance(r, 2), 0.9951736, 1e-4);
    // the rows of the other columns are cleared
    EXPECT_EQ(r.A(51, 3), 0.0f);
    EXPECT_EQ(r.A(201, 37), 0.0f);
}

TEST(Spec, PiersonMoskowitzSpreadOverElevenDirections) {
    Sea s = pm2_sea(4.0f, 8.0f);
    s.direction = 1.0f;
    s.spreading = 2;
    const Result r = run(s);
    ASSERT_EQ(r.nd, 11);
    // point 60: 0.6693734 rad/s, closed form 1.9720410; the middle direction takes 1/6 of it
    EXPECT_NEAR(r.A(61, 1), 0.6693734f, 1e-5f);
    EXPECT_NEAR(r.A(61, 7), 1.972041f / 6.0f, 1e-5f);
    double total = 0.0;
    for (int j = 2; j <= 12; ++j) {
        total += r.A(61, j);
        EXPECT_NEAR(r.A(1, j), 1.0 + (j - 7) * pi / 12.0, 1e-5) << j;
    }
    EXPECT_NEAR(total, 1.972041, 1e-4);
    EXPECT_NEAR(r.A(61, 2), r.A(61, 12), 1e-6f);
}

TEST(Spec, JonswapLevelIsWrittenBackAndPrinted) {
    Sea s;
    s.v[0] = 4.0f;
    s.v[1] = 10.0f;
    s.ifile = 4;
    const Result r = run(s);
    ASSERT_EQ(r.nd, 1);
    // alpha = (wp^2 Hs/39.24)^2/(0.065 gamma^0.803 + 0.135) = 0.0053178
    EXPECT_NEAR(s.v[6], 0.0053178f, 1e-7f);
    EXPECT_NEAR(r.A(201, 1), 2.513274f, 2e-5f);
    // python: 0.7693294 at point 40 (0.5026548 rad/s)
    EXPECT_NEAR(r.A(41, 2), 0.769329f, 2e-5f);
    const std::vector<std::string> expected{"", "     Jonswap spectrum",
                                            "     Alfa = 0.00532 m   Gamma = 3.30     Tp = 10.00 s"};
    EXPECT_EQ(r.printed, expected);
}

TEST(Spec, JonswapHighPeakFrequencyIsCutAtFourPi) {
    Sea s;
    s.v[0] = 0.5f;
    s.v[1] = 1.0f;
    const Result r = run(s);
    EXPECT_NEAR(r.A(201, 1), 12.566371f, 1e-4f);
}

TEST(Spec, DoublePeakedSea) {
    Sea s;
    s.type = 5;
    s.v[0] = 4.0f;
    s.v[1] = 10.0f;
    s.direction = 2.0f;
    s.ifile = 4;
    const Result r = run(s);
    ASSERT_EQ(r.nd, 1);
    EXPECT_EQ(r.A(1, 2), 2.0f);
    // Torsethaugen peaks by python: 1.0349769 at point 40, 0.9499388 at point 70
    EXPECT_NEAR(r.A(41, 2), 1.034977f, 2e-3f);
    EXPECT_NEAR(r.A(71, 2), 0.949939f, 2e-3f);
    const std::vector<std::string> expected{"", "     DPS spectrum", "     Hs =  4.00 m     Tp = 10.00 s"};
    EXPECT_EQ(r.printed, expected);
}

TEST(Spec, OchiHubbleTwoDirections) {
    Sea s;
    s.type = 6;
    s.v = {3.0f, 10.0f, 2.0f, 2.0f, 6.0f, 1.0f, 1.0f};
    s.ifile = 4;
    const Result r = run(s);
    ASSERT_EQ(r.nd, 2);
    // the grid follows the higher peak, 2 pi/6; python at point 30 (0.6283185 rad/s): 1.9107554 and 0.00099387
    EXPECT_NEAR(r.A(201, 1), 4.18879f, 1e-4f);
    EXPECT_NEAR(r.A(31, 2), 1.910755f, 1e-4f);
    EXPECT_NEAR(r.A(31, 3), 0.00099387f, 1e-7f);
    EXPECT_EQ(r.A(1, 2), 0.0f);
    EXPECT_EQ(r.A(1, 3), 1.0f);
    // discrete variances by python: 0.5624996 and 0.2487944 (closed forms 9/16 and 4/16)
    EXPECT_NEAR(column_variance(r, 2), 0.5624996, 1e-4);
    EXPECT_NEAR(column_variance(r, 3), 0.2487944, 1e-4);
    const std::vector<std::string> expected{
        "", "     Ochi-Hubble spectrum",
        "     Hs1 =  3.00 m     Tp1 = 10.00 s     Lambda1 =  2.00     Dir1 =   0.0 deg",
        "     Hs2 =  2.00 m     Tp2 =  6.00 s     Lambda2 =  1.00     Dir2 =  57.3 deg", ""};
    EXPECT_EQ(r.printed, expected);
}

TEST(Spec, OchiHubbleMergingAndSpreading) {
    Sea s;
    s.type = 6;
    s.v = {3.0f, 10.0f, 2.0f, 2.0f, 6.0f, 1.0f, 0.3f};
    s.direction = 0.3f;
    Result merged = run(s);
    ASSERT_EQ(merged.nd, 1);
    // one column with both components (1.9107554 + 0.00099387 at point 30)
    EXPECT_NEAR(merged.A(31, 2), 1.911749f, 1e-4f);
    EXPECT_EQ(merged.A(31, 3), 0.0f);

    s.spreading = 2;
    const Result spread = run(s);
    ASSERT_EQ(spread.nd, 12);
    // eleven spread columns of the first component, the second unspread in column 13
    EXPECT_NEAR(spread.A(31, 7), 1.910755f / 6.0f, 2e-5f);
    EXPECT_NEAR(spread.A(31, 13), 0.00099387f, 1e-7f);
    EXPECT_EQ(spread.A(1, 13), 0.3f);
}

// A component without height plays no part in the grid: an Ochi-Hubble wind sea of Hs 4 m, Tp 10 s
// with the second height 0 (the offered default; its period taken as 5 s), 0.005 m, or 0.01 m at the
// same 10 s, is integrated on the grid of its own peak, 200 steps up to 4 x 2 pi/10 = 2.5133 rad/s
// (the 5 s default of the missing wave would take it to 5.0265 rad/s in steps twice as coarse). A
// first component without height leaves the grid to the second; two with height take the higher peak.
TEST(Spec, OchiHubbleComponentWithoutHeightLeavesTheGridAlone) {
    struct Case {
        float hs1, tp1, hs2, tp2, top;
    };
    const Case cases[] = {{4.0f, 10.0f, 0.0f, 10.0f, 2.513274f},  {4.0f, 10.0f, 0.005f, 3.0f, 2.513274f},
                          {4.0f, 10.0f, 0.01f, 10.0f, 2.513274f}, {0.005f, 3.0f, 4.0f, 12.0f, 2.094395f},
                          {4.0f, 10.0f, 2.0f, 4.0f, 6.283185f}};
    for (const auto& c : cases) {
        Sea s;
        s.type = 6;
        s.v = {c.hs1, c.tp1, 1.0f, c.hs2, c.tp2, 6.0f, 0.0f};
        const Result r = run(s);
        ASSERT_EQ(r.nf, 200) << c.hs1 << " " << c.hs2;
        EXPECT_NEAR(r.A(201, 1), c.top, 1e-4f) << c.hs1 << " " << c.hs2;
    }
}

TEST(Spec, SwellAlone) {
    Sea s;
    s.wind_sea = 0;
    add_swell(s, 2.0f, 12.0f, 1.0f, 4.0f);
    const Result r = run(s);
    // sigma = pi (1/11 - 1/13) = 0.0439384, step sigma/10, up to ws + 4 sigma = 0.6993522: 159 points
    ASSERT_EQ(r.nf, 159);
    ASSERT_EQ(r.nd, 1);
    EXPECT_NEAR(r.A(2, 1), 0.00439384f, 1e-7f);
    EXPECT_EQ(r.A(1, 2), 4.0f);
    // rescaled: the discrete variance is Hss^2/16
    EXPECT_NEAR(column_variance(r, 2), 0.25, 1e-5);
}

TEST(Spec, SwellAloneAtTheFrequencyLimit) {
    // Ts 12 s: sigma = pi (1/(12 - d) - 1/(12 + d)), ws = pi/6, count = int((ws + 4 sigma)/(sigma/10) + 0.5).
    // python: d = 0.2606 gives sigma 0.01137619 and a count of 500.76, whose integer part 500 fits:
    // the step stays sigma/10 = 0.001137619. d = 0.1 gives a count of 1240: 500 points of
    // (ws + 4 sigma)/500 = 0.001082107.
    struct Case { float delta; double step; };
    const Case cases[] = {{0.2606f, 0.0011376185}, {0.1f, 0.0010821066}};
    for (const auto& c : cases) {
        Sea s;
        s.wind_sea = 0;
        add_swell(s, 2.0f, 12.0f, c.delta, 0.0f);
        const Result r = run(s);
        ASSERT_EQ(r.nf, 500) << c.delta;
        EXPECT_NEAR(r.A(2, 1), c.step, c.step * 2e-5) << c.delta;
        EXPECT_NEAR(column_variance(r, 2), 0.25, 1e-5) << c.delta;
    }
}

TEST(Spec, SwellWithLongCrestedSea) {
    struct Case { float swell_direction; int nd; };
    // same direction: one column holding the sum; another direction: two columns
    const Case cases[] = {{0.7f, 1}, {2.0f, 2}};
    for (const auto& c : cases) {
        Sea s = pm2_sea(4.0f, 8.0f);
        s.direction = 0.7f;
        add_swell(s, 2.0f, 14.0f, 1.0f, c.swell_direction);
        const Result r = run(s);
        ASSERT_EQ(r.nd, c.nd);
        // the wind sea alone has discrete variance 0.9951736 on its grid (python, Tz 8); the swell adds 0.25
        double total = 0.0;
        for (int j = 2; j <= r.nd + 1; ++j) total += column_variance(r, j);
        EXPECT_NEAR(total, 0.9951736 + 0.25, 1e-3) << c.swell_direction;
        if (c.nd == 2) {
            EXPECT_NEAR(column_variance(r, 3), 0.25, 1e-5);
            EXPECT_EQ(r.A(1, 3), 2.0f);
        }
    }
}

TEST(Spec, SpreadSeaKeepsTheSwellAsItsOwnDirection) {
    Sea s = pm2_sea(4.0f, 8.0f);
    s.spreading = 4;
    add_swell(s, 1.0f, 14.0f, 1.0f, 0.0f);
    const Result r = run(s);
    ASSERT_EQ(r.nd, 12);
    EXPECT_EQ(r.A(1, 13), 0.0f);
    EXPECT_NEAR(column_variance(r, 13), 1.0 / 16.0, 1e-5);
}

TEST(Spec, GridExtendsToCoverTheSwell) {
    Sea s = pm2_sea(4.0f, 12.0f);
    add_swell(s, 2.0f, 4.0f, 0.5f, 1.0f);
    const Result r = run(s);
    // without the swell the grid would end at 4 * 2 pi/(1.408 * 12) = 1.487497; the swell needs
    // ws + 4 sigma = pi/2 + 4 pi (1/3.5 - 1/4.5) = 2.368661
    ASSERT_EQ(r.nf, 200);
    EXPECT_NEAR(r.A(201, 1), 2.368661f, 2e-4f);
    EXPECT_NEAR(column_variance(r, 3), 0.25, 1e-5);
    // the wind sea is still the closed form on the wider grid (point 100: 1.184330 rad/s)
    EXPECT_NEAR(r.A(101, 2), pm(4.0, 12.0, r.A(101, 1)), 1e-4);
}

TEST(Spec, EveryTypeWithAndWithoutSpreadingAndSwell) {
    // Spreading only distributes a column over directions (the weights add up to 1) and the swell
    // adds Hss^2/16 = 0.25 exactly, so the total variance is that of the long-crested sea plus 0.25.
    struct Case { int type; std::array<float, 7> v; int long_crested_nd; };
    const Case cases[] = {
        {1, {4.0f, 0, 0, 0, 0, 0, 0}, 1},
        {2, {4.0f, 8.0f, 0, 0, 0, 0, 0}, 1},
        {3, {4.0f, 10.0f, 1.25f, 3.3f, 0.07f, 0.09f, 0}, 1},
        {5, {4.0f, 10.0f, 0, 0, 0, 0, 0}, 1},
        {6, {3.0f, 10.0f, 2.0f, 2.0f, 6.0f, 1.0f, 1.5f}, 2},
    };
    for (const auto& c : cases) {
        Sea base;
        base.type = c.type;
        base.v = c.v;
        const Result plain = run(base);
        ASSERT_EQ(plain.nd, c.long_crested_nd) << c.type;
        double sea = 0.0;
        for (int j = 2; j <= plain.nd + 1; ++j) sea += column_variance(plain, j);
        for (int spreading : {0, 3}) {
            for (int swell : {0, 1}) {
                Sea s = base;
                s.spreading = spreading;
                if (swell == 1) add_swell(s, 2.0f, 11.0f, 1.0f, 2.5f);
                const Result r = run(s);
                const int nd = (spreading == 0 ? c.long_crested_nd : c.long_crested_nd + 10) + swell;
                EXPECT_EQ(r.nd, nd) << c.type << " " << spreading << " " << swell;
                double total = 0.0;
                for (int j = 2; j <= r.nd + 1; ++j) total += column_variance(r, j);
                EXPECT_NEAR(total, sea + 0.25 * swell, 2e-5 * (1.0 + sea)) << c.type << " " << spreading << " " << swell;
                if (swell == 1) {
                    EXPECT_EQ(r.A(1, nd + 1), 2.5f);
                }
            }
        }
    }
}

TEST(Spec, JonswapWithoutPeakPeriodPeaksAtFiveSeconds) {
    // a peak period of 0 would make the grid infinite; it is taken as 5 s like a vanishing sea
    Sea s;
    s.v[0] = 2.0f;
    s.v[1] = 0.0f;
    const Result r = run(s);
    ASSERT_EQ(r.nd, 1);
    EXPECT_NEAR(r.A(201, 1), 5.026548f, 1e-4f);  // 4 * 2 pi/5
    for (int i = 2; i <= 201; ++i) ASSERT_TRUE(std::isfinite(r.A(i, 2))) << i;
}

TEST(Spec, PeriodThatIsNotANumberTakesFiveSeconds) {
    // Tz NaN is no period: 5 s as for one below 0.01 s. Grid end 4 * 2 pi/(1.408 * 5) = 3.5699917;
    // point 50 (0.8924979 rad/s) of PM Hs 4, Tz 5 by the closed form (python): 1.6047479.
    Sea s = pm2_sea(4.0f, std::numeric_limits<float>::quiet_NaN());
    const Result r = run(s);
    ASSERT_EQ(r.nf, 200);
    EXPECT_NEAR(r.A(201, 1), 3.5699917f, 2e-5f);
    EXPECT_NEAR(r.A(51, 2), 1.6047479f, 1e-4f);
}

TEST(Spec, UnknownTypeIsRefused) {
    Sea s;
    s.type = 7;
    s.v[0] = 2.0f;
    const Result r = run(s);
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.nf, 200);
    EXPECT_EQ(r.nd, 0);
    ASSERT_GE(r.messages.size(), 3u);
    EXPECT_EQ(r.messages[1], " *********** ERROR  1 in SPEC ************");
    EXPECT_EQ(r.messages[2], " Unknown spectrum type (Should be between 1 and 6)");
}

TEST(Spec, TooLittleRoomForSpreading) {
    Sea s = pm2_sea(4.0f, 8.0f);
    s.spreading = 2;
    s.max_nd = 12;
    const Result r = run(s);
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.nd, 1);  // the unspread spectrum stays
    ASSERT_GE(r.messages.size(), 3u);
    EXPECT_EQ(r.messages[1], " *********** ERROR  3 in SPEC ************");
    EXPECT_EQ(r.messages[2], " Too many wave directions");
}

TEST(Spec, SwellDeviationAsLargeAsThePeriodIsRefused) {
    Sea s;
    s.wind_sea = 0;
    add_swell(s, 2.0f, 5.0f, 6.0f, 0.0f);
    const Result r = run(s);
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.nd, 0);
    ASSERT_GE(r.messages.size(), 2u);
    EXPECT_EQ(r.messages[1], " *********** ERROR  2 in SPEC ************");
}

TEST(Spec, NumericalSpectrumStaysAndTakesTheSwell) {
    // a numerical spectrum of three frequencies and one direction, as the store leaves it
    Result stored;
    stored.nf = 3;
    stored.nd = 1;
    const float w[3] = {0.4f, 0.5236f, 0.6f};
    for (int i = 0; i < 3; ++i) {
        stored.A(i + 2, 1) = w[i];
        stored.A(i + 2, 2) = 1.0f + i;
    }
    stored.A(1, 2) = 0.25f;

    Sea s;
    s.type = 4;
    s.v[0] = 3.0f;
    Result r = run(s, stored);
    EXPECT_EQ(r.nf, 3);
    EXPECT_EQ(r.nd, 1);
    EXPECT_EQ(r.A(3, 2), 2.0f);
    EXPECT_EQ(r.A(2, 3), 7.0f);

    // a swell from another direction becomes a second column of the Gaussian density at the
    // numerical frequencies: at the peak 2 pi/12 = 0.5236: 4/(16 sqrt(2 pi) 0.0439384) = 2.26990
    add_swell(s, 2.0f, 12.0f, 1.0f, 1.0f);
    r = run(s, stored);
    ASSERT_EQ(r.nd, 2);
    EXPECT_EQ(r.A(1, 3), 1.0f);
    EXPECT_NEAR(r.A(3, 3), 2.26990f, 1e-3f);
    EXPECT_EQ(r.A(3, 2), 2.0f);
    // from the same direction it is added to the one column
    s.swell_direction = 0.25f;
    r = run(s, stored);
    ASSERT_EQ(r.nd, 1);
    EXPECT_NEAR(r.A(3, 2), 2.0f + 2.26990f, 1e-3f);
}

// A swell-dominated DPS sea (Hs 4 m, Tp 25 s: second peak of Hs2 = 0.8 Hs at T2 = 6.6 Hs2^(1/3) =
// 9.7255 s) is integrated up to four times the second peak's frequency, 2.58412 rad/s, in no more
// than 500 steps; a wind-dominated one (Tp 8 s, second peak at Tf + 2 s, lower) keeps the grid of its
// first peak, 200 steps up to 4 x 2 pi/8 = 3.14159 rad/s.
TEST(Spec, DoublePeakedGridHoldsTheSecondPeak) {
    Sea s;
    s.type = 5;
    s.v[0] = 4.0f;
    s.v[1] = 25.0f;
    Result r = run(s);
    ASSERT_EQ(r.nf, 500);
    EXPECT_NEAR(r.A(501, 1), 4.0 * 2.0 * pi / (6.6 * std::cbrt(3.2)), 2e-4);
    EXPECT_NEAR(r.A(2, 1), r.A(501, 1) / 500.0, 1e-6);
    s.v[1] = 8.0f;
    r = run(s);
    ASSERT_EQ(r.nf, 200);
    EXPECT_NEAR(r.A(201, 1), pi, 2e-4);
    float cut = -1.0f, second = -1.0f;
    EXPECT_NEAR(dps_grid_top(4.0f, 25.0f, cut, second), 2.58412f, 2e-4f);
    EXPECT_EQ(cut, 0.0f);
    EXPECT_NEAR(second, 9.7255f, 1e-3f);
    // a sea of 2 cm with Tp 20 s: the second peak at 6.6 (0.015994)^(1/3) = 1.6631 s, four times its
    // frequency above 4 pi; the share of its variance above 4 pi is P(3/4, (4 pi/w2)^-4), 0.64 of it
    EXPECT_NEAR(dps_grid_top(0.02f, 20.0f, cut, second), 12.566371f, 1e-5f);
    EXPECT_NEAR(second, 1.6631f, 1e-3f);
    EXPECT_GT(cut, negligible_variance_share);
}

// A swell reaching above a numeric spectrum's last frequency: the grid goes on in the table's last
// step, the table holding nothing there, and the swell's variance Hs^2/16 = 0.25 m2 is on the grid;
// where the table's step would need more than 500 rows, the table is laid on 500 equal steps up to the
// swell's reach and keeps its variance.
TEST(Spec, NumericalSpectrumGridReachesTheSwell) {
    Result stored;
    stored.nf = 100;
    stored.nd = 1;
    // a triangle of 1 m2 s/rad at 0.75 rad/s, zero at 0.5 and 1.0 rad/s: 0.25 m2
    for (int i = 1; i <= 100; ++i) {
        const float w = 0.01f * static_cast<float>(i);
        stored.A(i + 1, 1) = w;
        stored.A(i + 1, 2) = std::max(0.0f, 1.0f - std::abs(w - 0.75f) / 0.25f);
    }
    stored.A(1, 2) = 0.0f;
    Sea s;
    s.type = 4;
    add_swell(s, 2.0f, 4.0f, 0.4f, 1.0f);
    Result r = run(s, stored);
    // reach: pi/2 + 4 pi (1/3.6 - 1/4.4) = 2.2055; in steps of 0.01 from 1.0: 221 rows
    ASSERT_EQ(r.nf, 221);
    ASSERT_EQ(r.nd, 2);
    EXPECT_NEAR(r.A(222, 1), 2.21f, 1e-4f);
    EXPECT_EQ(r.A(150, 2), 0.0f);
    EXPECT_NEAR(column_variance(r, 2), 0.25, 1e-5);
    EXPECT_NEAR(column_variance(r, 3), 0.25, 2e-4);
    // the same table in steps of 0.002 rad/s up to 1.0 rad/s: 1103 rows needed, 500 taken
    stored.nf = 500;
    for (int i = 1; i <= 500; ++i) {
        const float w = 0.002f * static_cast<float>(i);
        stored.A(i + 1, 1) = w;
        stored.A(i + 1, 2) = std::max(0.0f, 1.0f - std::abs(w - 0.75f) / 0.25f);
    }
    r = run(s, stored);
    ASSERT_EQ(r.nf, 500);
    EXPECT_NEAR(r.A(501, 1), 2.2055f, 2e-4f);
    EXPECT_NEAR(r.A(2, 1), r.A(501, 1) / 500.0f, 1e-6f);
    EXPECT_NEAR(column_variance(r, 2), 0.25, 2e-4);
    EXPECT_NEAR(column_variance(r, 3), 0.25, 2e-4);
    // a swell of 0.05 m (0.00016 m2, all of it beyond the 500 rows) is less than 0.5 % of the record:
    // the table keeps its own steps and values, the swell's rows within them
    Sea negligible;
    negligible.type = 4;
    add_swell(negligible, 0.05f, 4.0f, 0.4f, 1.0f);
    r = run(negligible, stored);
    ASSERT_EQ(r.nf, 500);
    for (int i = 1; i <= 500; ++i) {
        ASSERT_EQ(r.A(i + 1, 1), stored.A(i + 1, 1)) << i;
        ASSERT_EQ(r.A(i + 1, 2), stored.A(i + 1, 2)) << i;
    }
}

TEST(Spec, PiersonMoskowitzPrintout) {
    Sea s;
    s.type = 1;
    s.v[0] = 0.004f;  // below 0.01: Tz falls back to 5 s
    s.ifile = 4;
    const Result r = run(s);
    const std::vector<std::string> expected{"", "     Pierson-Moskwitz spectrum", "     Hs =  0.00 m     Tz =  5.00 s"};
    EXPECT_EQ(r.printed, expected);
    s.ifile = 3;
    EXPECT_TRUE(run(s).printed.empty());
}

}  // namespace
}  // namespace pelhor

namespace {

// The share of a wind sea above 4 pi rad/s against closed forms: a Pierson-Moskowitz sea, a density of
// w^-5 exp(-c w^-4), has 1 - exp(-c w^-4) above w (PIEMOS: c = 4 (4 pi^3)/Tz^4 with 4 pi^3 = 124.025116;
// of peak frequency wp, c = 1.25 wp^4); an Ochi-Hubble component of peakedness lambda is
// a gamma distribution in y = (4 lambda + 1)/4 (wp/w)^4, so P(lambda, y) of it lies above w (lambda 1:
// the Pierson-Moskowitz sea; lambda 2: 1 - exp(-y) (1 + y)).
TEST(Spec, ShareAboveTheGridEndIsTheWholeSpectrumsTail) {
    const double top = 4.0 * 3.14159265358979;
    for (const double tp : {0.5, 1.0, 1.4023, 1.8, 5.0}) {
        SCOPED_TRACE(tp);
        const double x = std::pow(2.0 * 3.14159265358979 / tp / top, 4);
        const double pm = 1.0 - std::exp(-1.25 * x);
        const float pm2[2] = {4.0f, static_cast<float>(tp / 1.408)};
        const double tz = pm2[1], piemos = 1.0 - std::exp(-4.0 * 124.025116 / std::pow(tz * top, 4));
        EXPECT_NEAR(pelhor::share_above_grid_end(2, pm2), piemos, 1e-5 + 1e-4 * piemos);
        const float oh1[3] = {4.0f, static_cast<float>(tp), 1.0f}, oh2[3] = {4.0f, static_cast<float>(tp), 2.0f};
        EXPECT_NEAR(pelhor::share_above_grid_end(6, oh1), pm, 1e-4 + 1e-4 * pm);
        const double y = 2.25 * x;
        const double lambda2 = 1.0 - std::exp(-y) * (1.0 + y);
        EXPECT_NEAR(pelhor::share_above_grid_end(6, oh2), lambda2, 1e-4 + 1e-4 * lambda2);
    }
    // PM-1 takes its zero-crossing period from the height, 5 sqrt(Hs)/1.408: 0.7940 s for 0.05 m
    const float pm1[1] = {0.05f};
    const double tz1 = 5.0 * std::sqrt(0.05) / 1.408;
    EXPECT_NEAR(pelhor::share_above_grid_end(1, pm1), 1.0 - std::exp(-4.0 * 124.025116 / std::pow(tz1 * top, 4)), 1e-5);
    // a sea below 0.01 m is one of 5 s; a period below 0.01 s would make one of 5 s of any sea
    const float small[2] = {0.005f, 0.5f}, none[2] = {4.0f, 0.0f};
    EXPECT_EQ(pelhor::share_above_grid_end(3, small), 0.0);
    EXPECT_EQ(pelhor::share_above_grid_end(3, none), 1.0);
}

}  // namespace
