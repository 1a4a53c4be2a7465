#include "environment/wave_spectrum_store.h"

#include "capture.h"
#include "dialogue/switches.h"
#include "environment/environment_data.h"
#include "model/error_reporter.h"
#include "model/io_units.h"
#include "model/statpar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelhor {
namespace {

using testing_support::capture_unit;

constexpr int message_unit = 33;
constexpr int report_unit = 34;

class WaveSpectrumStore : public ::testing::Test {
protected:
    void SetUp() override { clean(); }
    void TearDown() override { clean(); }
    static void clean() {
        SEASTATE_DAT.reset();
        WAVESPEC_DAT.reset();
        TEPUSW.reset();
        IOUNITS.reset();
        STATPAR.reset();
        IOUNITS.message = message_unit;
        IOUNITS.units(4) = report_unit;
    }
    // A numerical spectrum of nf frequencies (0.5, 1.0, ...) and nd directions (45 deg apart),
    // density 1.5 everywhere.
    static FArray<float> numeric(int nf, int nd, float density = 1.5f) {
        FArray<float> m(nf + 1, nd + 1, 1, density);
        m(1, 1) = 0.0f;
        for (int i = 1; i <= nf; ++i) m(i + 1, 1) = 0.5f * static_cast<float>(i);
        for (int j = 1; j <= nd; ++j) m(1, j + 1) = 0.78539816f * static_cast<float>(j - 1);
        return m;
    }
    static int counter() {
        int c = 0;
        GET_SEASTATE_COUNTER(c);
        return c;
    }
    static void jonswap(float hs, float tp) {
        std::array<float, 7> p = GET_SEASTATE().parameters;
        p[0] = hs;
        p[1] = tp;
        SET_SEASTATE({.type = SPECTRUM_JONSWAP, .parameters = p});
    }
};

TEST_F(WaveSpectrumStore, EmptyBeforeAnySeaState) {
    const WaveSpectrumView v = GET_WAVESPECTRUM();
    EXPECT_EQ(v.rows(), 1);
    EXPECT_EQ(v.columns(), 1);
    EXPECT_EQ(v(1, 1), 0.0f);
}

TEST_F(WaveSpectrumStore, RecomputesOnlyWhenTheCounterMoves) {
    jonswap(4.0f, 10.0f);
    WaveSpectrumView v = GET_WAVESPECTRUM();
    ASSERT_EQ(v.frequencies(), 200);
    ASSERT_EQ(v.directions(), 1);
    EXPECT_NEAR(v.frequency(200), 2.513274f, 2e-5f);  // 4 * 2 pi/10
    // a mark in the stored matrix survives as long as the sea state does not change
    WAVESPEC_DAT.matrix(2, 2) = -5.0f;
    EXPECT_EQ(GET_WAVESPECTRUM()(2, 2), -5.0f);
    jonswap(4.0f, 10.0f);  // the same values: no change
    EXPECT_EQ(GET_WAVESPECTRUM()(2, 2), -5.0f);
    jonswap(4.0f, 12.0f);
    v = GET_WAVESPECTRUM();
    EXPECT_GE(v(2, 2), 0.0f);
    EXPECT_NEAR(v.frequency(200), 2.094395f, 2e-5f);  // 4 * 2 pi/12
}

TEST_F(WaveSpectrumStore, SecondOchiHubbleComponentAloneGivesItsSpectrum) {
    SET_SEASTATE({.type = SPECTRUM_OCHI_HUBBLE, .parameters = std::array<float, 7>{0.0f, 10.0f, 2.0f, 2.0f, 6.0f, 1.0f, 0.0f}});
    const WaveSpectrumView v = GET_WAVESPECTRUM();
    ASSERT_EQ(v.directions(), 1);
    // discrete variance of the second component (Hs 2, Tp 6, lambda 1) on the grid of 200 steps up
    // to 4 * 2 pi/6, its own (the empty first component plays no part in it), python: 0.2487944 (the
    // same component's figure in the spectrum routine's test of two directions)
    EXPECT_NEAR(v.frequency(200), 4.18879f, 1e-4f);
    double sum = 0.0;
    for (int i = 1; i <= v.frequencies(); ++i) sum += v.density(i, 1);
    EXPECT_NEAR(sum * v.frequency(1), 0.2487944, 1e-5);
}

TEST_F(WaveSpectrumStore, NumericalTypeWithoutASpectrumGivesNone) {
    // The type set to numeric before any numerical spectrum was stored: no spectrum at all, and a
    // swell alone when there is one (Ts 12 s, delta 1 s: 159 points, see the swell test of SPEC).
    SET_SEASTATE({.type = SPECTRUM_NUMERIC});
    WaveSpectrumView v = GET_WAVESPECTRUM();
    EXPECT_EQ(v.frequencies(), 0);
    EXPECT_EQ(v.directions(), 0);
    SET_SEASTATE({.swell_height = 2.0f, .swell_period = 12.0f, .swell_deviation = 1.0f});
    v = GET_WAVESPECTRUM();
    EXPECT_EQ(v.frequencies(), 159);
    EXPECT_EQ(v.directions(), 1);
}

TEST_F(WaveSpectrumStore, RefusesBadMatrices) {
    SET_WAVESPECTRUM(numeric(3, 2));
    const int before = counter();
    struct Case { int nf, nd; const char* message; };
    const Case cases[] = {
        {1, 1, " Less than 2 frequencies in wave spectrum"},
        {3, 0, " Wave spectrum must be given for at least one wave direction"},
        {501, 1, " Too many (501) frequencies in wave spectrum. Max is 500"},
        {3, 37, " Wave spectrum given for too many (37) directions. Max is36"},
    };
    for (const auto& c : cases) {
        STATPAR.IERRFL = 0;
        const auto lines = capture_unit(message_unit, [&] { SET_WAVESPECTRUM(numeric(c.nf, c.nd, 9.0f)); });
        ASSERT_GE(lines.size(), 3u) << c.message;
        EXPECT_EQ(lines[1], " *********** ERROR in SET_WAVESPECTRUM ************");
        EXPECT_EQ(lines[2], c.message);
        EXPECT_EQ(ERRGET(), 1) << c.message;
        EXPECT_EQ(WAVESPEC_DAT.NF, 3);
        EXPECT_EQ(WAVESPEC_DAT.ND, 2);
        EXPECT_EQ(WAVESPEC_DAT.matrix(2, 2), 1.5f);
    }
    EXPECT_EQ(counter(), before);
    // the smallest and the largest accepted
    for (auto [nf, nd] : {std::pair{2, 1}, std::pair{500, 36}}) {
        STATPAR.IERRFL = 0;
        SET_WAVESPECTRUM(numeric(nf, nd));
        EXPECT_EQ(ERRGET(), 0);
        const WaveSpectrumView v = GET_WAVESPECTRUM();
        EXPECT_EQ(v.frequencies(), nf);
        EXPECT_EQ(v.directions(), nd);
        EXPECT_EQ(v.frequency(nf), 0.5f * static_cast<float>(nf));
    }
}

TEST_F(WaveSpectrumStore, NumericalSpectrumSetsTheType) {
    jonswap(4.0f, 10.0f);
    GET_WAVESPECTRUM();
    const int before = counter();
    SET_WAVESPECTRUM(numeric(3, 2));
    EXPECT_EQ(GET_SEASTATE().type, SPECTRUM_NUMERIC);
    EXPECT_EQ(counter(), before + 1);
    WaveSpectrumView v = GET_WAVESPECTRUM();
    EXPECT_EQ(v.frequencies(), 3);
    EXPECT_EQ(v.directions(), 2);
    EXPECT_EQ(v.density(3, 2), 1.5f);
    // again while numeric: the counter stays, the new matrix is returned
    SET_WAVESPECTRUM(numeric(4, 1, 2.5f));
    EXPECT_EQ(counter(), before + 1);
    v = GET_WAVESPECTRUM();
    EXPECT_EQ(v.frequencies(), 4);
    EXPECT_EQ(v.directions(), 1);
    EXPECT_EQ(v.density(4, 1), 2.5f);
}

TEST_F(WaveSpectrumStore, SwellIsAddedToTheNumericalSpectrumOnce) {
    SET_SEASTATE({.swell_height = 2.0f, .swell_period = 12.0f, .swell_direction = 1.0f});
    SET_WAVESPECTRUM(numeric(2, 1));
    WaveSpectrumView v = GET_WAVESPECTRUM();
    ASSERT_EQ(v.directions(), 2);
    EXPECT_EQ(v.direction(2), 1.0f);
    // Gaussian swell at 0.5 rad/s: 4/(16 sqrt(2 pi) sigma) exp(-(0.5 - pi/6)^2/(2 sigma^2)),
    // sigma = pi (1/11 - 1/13) = 0.0439384: 1.965021 (python)
    const float at_half = v.density(1, 2);
    EXPECT_NEAR(at_half, 1.965021f, 2e-4f);
    // a recomputation starts again from the user's spectrum
    SET_SEASTATE({.swell_direction = 2.0f});
    v = GET_WAVESPECTRUM();
    ASSERT_EQ(v.directions(), 2);
    EXPECT_EQ(v.density(1, 1), 1.5f);
    EXPECT_EQ(v.density(1, 2), at_half);
    // a new numerical spectrum with the counter unchanged still gets the swell
    SET_WAVESPECTRUM(numeric(2, 1, 0.5f));
    v = GET_WAVESPECTRUM();
    ASSERT_EQ(v.directions(), 2);
    EXPECT_EQ(v.density(1, 1), 0.5f);
    EXPECT_EQ(v.density(1, 2), at_half);
}

TEST_F(WaveSpectrumStore, ReportDetailPrintsTableAndParameters) {
    struct Case { int ifile; bool table, parameters; };
    const Case cases[] = {{2, false, false}, {3, true, false}, {4, true, true}};
    float hs = 3.0f;
    for (const auto& c : cases) {
        TEPUSW[SW_FILE] = c.ifile;
        hs += 0.5f;
        jonswap(hs, 10.0f);
        const auto lines = capture_unit(report_unit, [] { GET_WAVESPECTRUM(); });
        auto has = [&](const std::string& text) {
            for (const auto& l : lines)
                if (l == text) return true;
            return false;
        };
        EXPECT_EQ(has("    ========================= WAVE SPECTRUM ========================="), c.table) << c.ifile;
        EXPECT_EQ(has("     Jonswap spectrum"), c.parameters) << c.ifile;
    }
}

TEST_F(WaveSpectrumStore, TableOfEightDirectionsInBlocksOfSixAndTwo) {
    FArray<float> m = numeric(2, 8);
    m(3, 9) = 0.000123f;
    SET_WAVESPECTRUM(m);
    const auto lines = capture_unit(report_unit, [] { PRWSPEC(report_unit); });
    const std::vector<std::string> expected{
        "",
        "    ========================= WAVE SPECTRUM =========================",
        "",
        "   (Frequency in radians per. second, direction in degrees,",
        "    spectral densities in m2 s/rad)",
        "",
        "",
        "                Dir 1      Dir 2      Dir 3      Dir 4      Dir 5      Dir 6",
        "     Freq.       0.00      45.00      90.00     135.00     180.00     225.00",
        "",
        "     0.500  1.500E+00  1.500E+00  1.500E+00  1.500E+00  1.500E+00  1.500E+00",
        "     1.000  1.500E+00  1.500E+00  1.500E+00  1.500E+00  1.500E+00  1.500E+00",
        "",
        "                Dir 7      Dir 8",
        "     Freq.     270.00     315.00",
        "",
        "     0.500  1.500E+00  1.500E+00",
        "     1.000  1.500E+00  1.230E-04",
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace pelhor
