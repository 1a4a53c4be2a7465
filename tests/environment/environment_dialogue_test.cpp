// The environment dialogue with answers from a batch input file: what each section stores.
#include "environment/environment_dialogue.h"

#include "../model/test_support.h"
#include "dialogue/switches.h"
#include "environment/environment_data.h"
#include "environment/wave_spectrum_store.h"
#include "model/long_term_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace pelhor {
namespace {

constexpr float pi = 3.14159265f;

class EnvironmentDialogueTest : public ::testing::Test {
protected:
    void SetUp() override { clean(); }
    void TearDown() override { clean(); }
    static void clean() {
        ENVIRONMENT_DAT.reset();
        SEASTATE_DAT.reset();
        WAVESPEC_DAT.reset();
        MODENV_MEMORY.reset();
        LTS_DAT.reset();
    }
    // Runs the dialogue on the answers; returns the screen and the status word.
    std::vector<std::string> dialogue(const std::string& answers, int batch = 1) {
        test::LineDialogue d(answers, batch);
        const int mode[4] = {0, 0, 0, 0};
        status_word = 1;
        MODENV(status_word, mode);
        return d.screen();
    }
    int status_word = 1;
};

TEST_F(EnvironmentDialogueTest, WindTypesAndDirection) {
    struct Case { const char* answer; char stored; };
    const Case cases[] = {{"n", 'I'}, {"d", 'D'}, {"A", 'A'}, {"harris", 'H'}};
    for (const auto& c : cases) {
        clean();
        dialogue(std::string("1\n") + c.answer + "\n12\n30\n-90\n/\n/\n/\n0\n", 0);  // typed: extra answers asked again
        EXPECT_EQ(ENVIRONMENT_DAT.wind_spectrum, c.stored) << c.answer;
        EXPECT_FLOAT_EQ(ENVIRONMENT_DAT.wind_speed, 12.0f);
        EXPECT_FLOAT_EQ(ENVIRONMENT_DAT.reference_height, 30.0f);
        EXPECT_NEAR(ENVIRONMENT_DAT.wind_direction, -pi / 2.0f, 1e-6f);
    }
    EXPECT_EQ(status_word, 0);
}

TEST_F(EnvironmentDialogueTest, UnknownWindTypeShownAndOfferedAgain) {
    const auto screen = dialogue("1\nX\n/\nd\n10\n/\n/\n/\n/\n0\n", 0);  // typed: asked again
    EXPECT_TRUE(test::has_line_ending(screen, "  *** ERROR ***"));
    EXPECT_TRUE(test::has_line_starting(screen, " Choose type (D, H, I or A)           ( X "));
    EXPECT_EQ(ENVIRONMENT_DAT.wind_spectrum, 'D');
}

// The ISO height must be at least 1.1 times the lowest usable height of the profile:
// 1.1 * 0.0393869 m at 10 m/s (hand calculation).
TEST_F(EnvironmentDialogueTest, IsoHeightBelowProfileLimitRefused) {
    // a batch run ends at the refused answer
    EXPECT_EXIT(dialogue("1\nI\n10\n0.04\n/\n0\n"), ::testing::ExitedWithCode(2), "refused in batch mode");
}

// Presents of the levels below the first: 100 m deeper each (1000 m with two levels), same speed and
// direction.
TEST_F(EnvironmentDialogueTest, CurrentProfileLevelsOffered) {
    dialogue("2\n0.5\n45\n3\n0 1.5 90\n/ / /\n/ / /\n0\n");
    const EnvironmentDat& e = ENVIRONMENT_DAT;
    EXPECT_EQ(e.NLCUR, 3);
    EXPECT_EQ(e.profile_changed, 1);
    EXPECT_FLOAT_EQ(e.current_speed, 0.5f);
    EXPECT_NEAR(e.current_direction, pi / 4.0f, 1e-6f);
    const float depth[3] = {0.0f, 100.0f, 200.0f};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FLOAT_EQ(e.ZLEV(i), depth[i - 1]) << i;
        EXPECT_FLOAT_EQ(e.CURVEL(i), 1.5f) << i;
        EXPECT_NEAR(e.CURDIR(i), pi / 2.0f, 1e-6f) << i;
    }
    clean();
    dialogue("2\n/\n/\n2\n/ / /\n/ / /\n0\n");
    EXPECT_FLOAT_EQ(ENVIRONMENT_DAT.ZLEV(2), 1000.0f);
    // the same count as before and no levels: the profile is unchanged
    clean();
    dialogue("2\n/\n/\n0\n0\n");
    EXPECT_EQ(ENVIRONMENT_DAT.profile_changed, 0);
}

TEST_F(EnvironmentDialogueTest, DepthAboveThePreviousLevelRefused) {
    // the second level offers 1050 m; 20 m is refused and the offered level stays
    // a batch run ends at the refused answer
    EXPECT_EXIT(dialogue("2\n/\n/\n2\n50 1 0\n20 1 0\n0\n"), ::testing::ExitedWithCode(2), "refused in batch mode");
}

// PM-1: Tz = 5 sqrt(Hs)/1.408, 7.1023 s for Hs 4 m. JONSWAP Hs 4, Tp 10, gamma 3.3: alpha =
// (wp^2 Hs / 39.24)^2 / (0.065 gamma^0.803 + 0.135) = 0.0053178 (hand calculation).
TEST_F(EnvironmentDialogueTest, WaveSpectraParameters) {
    dialogue("3\nPM-1\n4\n90\n/\n0\n");
    SeaState s = GET_SEASTATE();
    EXPECT_EQ(s.type, SPECTRUM_PM1);
    EXPECT_NEAR(s.parameters[1], 7.1023f, 1e-4f);
    EXPECT_NEAR(s.wave_direction, pi / 2.0f, 1e-6f);

    dialogue("3\njonswap\n4\n10\n2.0\n3.3\n/\n/\n180\n4\n0\n");
    s = GET_SEASTATE();
    EXPECT_EQ(s.type, SPECTRUM_JONSWAP);
    EXPECT_FLOAT_EQ(s.parameters[2], 2.0f);
    EXPECT_FLOAT_EQ(s.parameters[3], 3.3f);
    EXPECT_NEAR(s.parameters[6], 0.0053178f, 2e-7f);
    EXPECT_EQ(s.spreading, 4);
    // the remembered beta is offered next time; the present gamma is JONSWAP_GAMMA(4, 8) = exp(1.15)
    const auto screen = dialogue("3\nJO\n4\n8\n/\n/\n/\n/\n/\n/\n0\n");
    EXPECT_TRUE(test::has_line_starting(screen, " Beta                                 (     0.200000E+01 )"));
    s = GET_SEASTATE();
    EXPECT_NEAR(s.parameters[3], 3.1582f, 1e-4f);
}

TEST_F(EnvironmentDialogueTest, UnknownWaveTypeAskedAgain) {
    // typed in a session (batch 0); a batch run ends at the first (the program tests)
    dialogue("3\nPM\nPM-3\nDPS\n3\n9\n/\n/\n0\n", 0);
    const SeaState s = GET_SEASTATE();
    EXPECT_EQ(s.type, SPECTRUM_DPS);
    EXPECT_FLOAT_EQ(s.parameters[0], 3.0f);
    EXPECT_FLOAT_EQ(s.parameters[1], 9.0f);
}

TEST_F(EnvironmentDialogueTest, OchiHubbleAndSwell) {
    dialogue("3\nOH\n2\n12\n/\n30\n1.5\n7\n/\n-90\n/\n4\n1.5\n14\n/\n45\n0\n");
    const SeaState s = GET_SEASTATE();
    EXPECT_EQ(s.type, SPECTRUM_OCHI_HUBBLE);
    EXPECT_FLOAT_EQ(s.parameters[0], 2.0f);
    EXPECT_FLOAT_EQ(s.parameters[2], 1.0f);   // remembered lambda 1
    EXPECT_FLOAT_EQ(s.parameters[3], 1.5f);
    EXPECT_FLOAT_EQ(s.parameters[5], 6.0f);   // lambda 2 always offered as 6
    EXPECT_NEAR(s.parameters[6], -pi / 2.0f, 1e-6f);
    EXPECT_NEAR(s.wave_direction, pi / 6.0f, 1e-6f);
    EXPECT_FLOAT_EQ(s.swell_height, 1.5f);
    EXPECT_FLOAT_EQ(s.swell_period, 14.0f);
    EXPECT_FLOAT_EQ(s.swell_deviation, 1.4f);  // a tenth of the period just given
    EXPECT_NEAR(s.swell_direction, pi / 4.0f, 1e-6f);
}

// A numeric spectrum in Hz: frequencies times 2 pi, densities divided by 2 pi; 50 rows give 100
// equidistant frequencies. Nothing below the first row: the step across it holds the table's energy.
TEST_F(EnvironmentDialogueTest, NumericSpectrumResampled) {
    test::ScratchDir dir;
    test::InFolder in(dir.path());
    std::string text = "2 0 90\n";
    for (int i = 1; i <= 50; ++i) text += std::to_string(0.01 * i) + " " + std::to_string(i) + " " + std::to_string(2 * i) + "\n";
    test::write_file(dir.file("numspe.dat"), text);
    dialogue("3\nNUM\n/\n0\n");
    const WaveSpectrumView v = GET_WAVESPECTRUM();
    ASSERT_EQ(v.frequencies(), 100);
    ASSERT_EQ(v.directions(), 2);
    const float two_pi = 2.0f * pi;
    EXPECT_NEAR(v.direction(2), pi / 2.0f, 1e-6f);
    EXPECT_NEAR(v.frequency(100), 0.5f * two_pi, 1e-5f);
    // k = 1: 0.005 Hz, below the first row (0.01 Hz, density 1 per Hz): nothing (once a ramp from 0 at
    // frequency 0, 0.5 per Hz here)
    EXPECT_NEAR(v.frequency(1), 0.005f * two_pi, 1e-6f);
    EXPECT_EQ(v.density(1, 1), 0.0f);
    // k = 2, the first row: half its density, the step below holding nothing
    EXPECT_NEAR(v.density(2, 1), 0.5f / two_pi, 1e-5f);
    // k = 3: 0.015 Hz, halfway between rows 1 and 2
    EXPECT_NEAR(v.density(3, 1), 1.5f / two_pi, 1e-5f);
    // the sea's energy is the table's: the integral of 100 f from 0.01 to 0.5 Hz (column 1), by the
    // trapezoidal rule over the resampled frequencies
    double m0 = 0.0;
    for (int k = 1; k < 100; ++k)
        m0 += 0.5 * (v.frequency(k + 1) - v.frequency(k)) * (v.density(k, 1) + v.density(k + 1, 1));
    EXPECT_NEAR(m0, 50.0 * (0.25 - 0.0001), 1e-4 * 12.495);
    // k = 51: 0.255 Hz, between rows 25 and 26
    EXPECT_NEAR(v.density(51, 2), 2.0f * 25.5f / two_pi, 1e-4f);
    EXPECT_EQ(GET_SEASTATE().type, SPECTRUM_NUMERIC);
}

// A numeric spectrum file refused in an interactive run leaves the sea before it as it was, and says
// so (once the sea before was kept only when the file could not be opened; a table spoiled in a row
// was stored cut there).
TEST_F(EnvironmentDialogueTest, NumericSpectrumRefusedKeepsTheSeaBefore) {
    test::ScratchDir dir;
    test::InFolder in(dir.path());
    test::write_file(dir.file("numspe.dat"), "1 0 90\n0.5 1 2\n1.0 1 2\n");
    dialogue("3\nNUM\n/\n0\n");
    const WaveSpectrumView before = GET_WAVESPECTRUM();
    ASSERT_EQ(before.frequencies(), 100);
    std::vector<float> kept;
    for (int i = 1; i <= 100; ++i) kept.push_back(before.density(i, 2));
    const int counter = SEASTATE_DAT.counter;
    for (const char* table : {"1 0 90\n0.5 1 2\n0.6 1 2 3\n1.0 1 2\n", "1 0 90\n0.5 1 2\n0.6 1 x\n1.0 1 2\n",
                              "1 0 90\n0.5 1 2\n0.4 1 2\n"}) {
        SCOPED_TRACE(table);
        test::write_file(dir.file("spoiled.dat"), table);
        const auto screen = dialogue("3\nNUM\nspoiled.dat\n0\n", 0);
        EXPECT_TRUE(test::has_line(screen, "         The sea state defined before is kept."));
        EXPECT_EQ(GET_SEASTATE().type, SPECTRUM_NUMERIC);
        EXPECT_EQ(SEASTATE_DAT.counter, counter);
        const WaveSpectrumView after = GET_WAVESPECTRUM();
        ASSERT_EQ(after.frequencies(), 100);
        for (int i = 1; i <= 100; ++i) EXPECT_EQ(after.density(i, 2), kept[static_cast<std::size_t>(i - 1)]) << i;
    }
}

// A batch run cannot go on with a sea other than the one asked for: it ends with status 2.
TEST_F(EnvironmentDialogueTest, NumericSpectrumFileMissing) {
    test::ScratchDir dir;
    test::InFolder in(dir.path());
    EXPECT_EXIT(dialogue("3\nNUM\nnone.dat\n0\n"), ::testing::ExitedWithCode(2),
                "Answer \"none.dat\" refused in batch mode; question: File containing wave spectrum");
}

// The end of batch input inside a section ends the dialogue without asking for ever.
TEST_F(EnvironmentDialogueTest, EndOfBatchInputEndsTheDialogue) {
    dialogue("1\n");
    dialogue("3\nJO\n");
    // a refused letter ends a batch run
    EXPECT_EXIT(dialogue("1\nX\n"), ::testing::ExitedWithCode(2), "refused in batch mode");
}

}  // namespace
}  // namespace pelhor
