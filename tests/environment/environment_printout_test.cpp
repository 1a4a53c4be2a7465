/*
 * Checks the text PRENV prints for wind, current, waves and swell. A test fills ENVIRONMENT_DAT
 * directly, hands the sea state over through SET_SEASTATE, then prints to a captured unit and
 * looks for exact lines, spacing included. Angles are set in radians and expected in degrees. The
 * data are global and outlive a test, so the fixture resets them before and after each one.
 */
#include "environment/environment_printout.h"

#include "capture.h"
#include "environment/environment_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pelhor {
namespace {

using testing_support::capture_unit;

constexpr float pi = 3.14159265f;

class EnvironmentPrintout : public ::testing::Test {
protected:
    void SetUp() override { clean(); }
    void TearDown() override { clean(); }
    static void clean() {
        ENVIRONMENT_DAT.reset();
        SEASTATE_DAT.reset();
    }
    // Both numbers must be the same unit: capture_unit collects what reaches unit 31 while the
    // lambda runs, and PRENV is told to write there. Each call prints afresh from the current
    // globals, so values must be set before it.
    static std::vector<std::string> print() { return capture_unit(31, [] { PRENV(31, 0); }); }
    // Compares whole lines, so leading and trailing blanks count.
    static bool has(const std::vector<std::string>& lines, const std::string& l) {
        return std::find(lines.begin(), lines.end(), l) != lines.end();
    }
    // `block` stands in `lines` as consecutive lines.
    static bool has_block(const std::vector<std::string>& lines, const std::vector<std::string>& block) {
        // Order and adjacency both matter. An empty string at either end of a block therefore pins
        // the blank line that sets a section apart.
        return std::search(lines.begin(), lines.end(), block.begin(), block.end()) != lines.end();
    }
};

// Detail lines are indented by 24 blanks, section titles by 9.
const std::string b24(24, ' ');

TEST_F(EnvironmentPrintout, NothingDefined) {
    const auto lines = print();
    const std::vector<std::string> head = {"", "", "", "         * ENVIRONMENTAL CONDITIONS *",
                                           "         ----------------------------", "",
                                           "         NOTE !  Propagation direction  ( 0 deg : towards North)",
                                           "                                        (90 deg : towards East )"};
    // Only as many lines as head holds are compared, starting at the very first, so an additional
    // line above the title would fail here.
    EXPECT_TRUE(std::equal(head.begin(), head.end(), lines.begin()));
    EXPECT_TRUE(has_block(lines, {"", "         NO WIND", ""}));
    EXPECT_TRUE(has_block(lines, {"", "         NO CURRENT ACTING ON VESSEL", ""}));
    EXPECT_TRUE(has_block(lines, {"", b24 + "Current profile :", b24 + "No current acting on mooring lines"}));
    EXPECT_TRUE(has_block(lines, {"", "         NO WAVES", ""}));
    // The blanks after SWELL are part of the printed line; trimming them on either side breaks the
    // match.
    EXPECT_TRUE(has_block(lines, {"", "         NO SWELL           ", ""}));
}

TEST_F(EnvironmentPrintout, WindCurrentProfileWavesAndSwell) {
    EnvironmentDat& e = ENVIRONMENT_DAT;
    e.wind_spectrum = 'D';
    e.wind_speed = 20.0f;
    e.wind_direction = -pi / 2.0f;
    e.current_speed = 1.25f;
    e.current_direction = pi;
    // Two levels make the printout a table. Level 1 is given a speed only, so its depth and
    // direction keep their reset values and are expected as 0.00.
    e.NLCUR = 2;
    e.ZLEV(2) = 150.0f;
    e.CURVEL(1) = 1.0f;
    e.CURVEL(2) = 0.5f;
    e.CURDIR(2) = pi / 2.0f;
    SeaStateUpdate u;
    // The stored order is HS, TP, BETA, GAMMA, SIGA, SIGB, ALPHA. The printout shows ALPHA third,
    // although it is the last element, and rounds 0.0053178 to 0.00532.
    u.parameters = std::array<float, 7>{4.0f, 10.0f, 1.25f, 3.3f, 0.07f, 0.09f, 0.0053178f};
    u.spreading = 4;
    u.wave_direction = pi;
    u.swell_height = 2.0f;
    u.swell_period = 12.0f;
    u.swell_deviation = 1.2f;
    u.swell_direction = pi / 4.0f;
    SET_SEASTATE(u);
    const auto lines = print();
    // Height, scale length and drag coefficient were not set above: 10 m, 1200 m and 0.0025 are
    // what a reset leaves. The wind direction keeps its sign, -pi/2 giving -90.00.
    EXPECT_TRUE(has_block(lines, {"", "         WIND           DAVENPORT SPECTRUM",
                                  b24 + "Mean speed ........................ :   20.00 m/s",
                                  b24 + "Height above mean water level...... :   10.00 m",
                                  b24 + "Direction ......................... :  -90.00 deg.",
                                  b24 + "Scale length ...................... :   1200. m",
                                  b24 + "Surface drag coefficent ........... :  0.0025"}));
    EXPECT_TRUE(has_block(lines, {"", "         CURRENT ACTING ON VESSEL",
                                  b24 + "Speed ............................. :    1.25 m/s",
                                  b24 + "Direction ......................... :  180.00 deg."}));
    EXPECT_TRUE(has_block(lines, {"", b24 + "Current profile :", b24 + "Current profile",
                                  b24 + "Number    Depth     Speed      Direction rel.",
                                  b24 + "           (m)      (m/s)       north (deg)", "",
                                  "                           1          0.00   1.000         0.00",
                                  "                           2        150.00   0.500        90.00"}));
    EXPECT_TRUE(has_block(lines, {"", "         WAVE           JONSWAP SPECTRUM,",
                                  b24 + "Significant wave height (HS) ...... :    4.00 m",
                                  b24 + "Peak period (TP) .................. :  10.000 s",
                                  b24 + "Phillip constant (ALPHA) .......... : 0.00532",
                                  b24 + "Form parameter (BETA) ............. :   1.250",
                                  b24 + "Peakedness parameter (GAMMA) ...... :   3.300",
                                  b24 + "Spectrum width parameter (SIGA) ... :   0.070",
                                  b24 + "Spectrum width parameter (SIGB) ... :   0.090",
                                  b24 + "Direction ......................... :  180.00 deg",
                                  b24 + "Short-crested representation ...... :  COS^4"}));
    EXPECT_TRUE(has_block(lines, {"", "         SWELL          Gauss distribution in frequency-domain",
                                  b24 + "Swell height (HSS) ................ :    2.00 m",
                                  b24 + "Peak period (TPS) ................. :   12.00 s",
                                  b24 + "Standard Deviation in TPS (SIGS) .. :    1.20 s",
                                  b24 + "Direction ......................... :   45.00 deg "}));
}

TEST_F(EnvironmentPrintout, SpreadingLinesAndOchiHubble) {
    struct Case { int spreading; const char* line; };
    // The wording depends on the exponent: 4 prints "Short-crested" with a hyphen, 12 prints
    // "Short crested" without one, and 0 prints the long-crested line with a trailing blank.
    const Case cases[] = {{0, "Long crested waves "}, {4, "Short-crested representation ...... :  COS^4"},
                          {12, "Short crested representation ...... :  COS^12"}};
    for (const auto& c : cases) {
        SeaStateUpdate u;
        u.type = SPECTRUM_OCHI_HUBBLE;
        // The first height (element 0) is 0 and the second (element 3) is 2, which is enough for
        // the section to be printed. The last element is the second direction: -pi/2 is -90
        // degrees and is expected as 270.00, unlike the wind direction, which may print negative.
        u.parameters = std::array<float, 7>{0.0f, 10.0f, 1.0f, 2.0f, 12.0f, 6.0f, -pi / 2.0f};
        u.spreading = c.spreading;
        SET_SEASTATE(u);
        const auto lines = print();
        EXPECT_TRUE(has(lines, b24 + c.line)) << c.spreading;
        EXPECT_TRUE(has(lines, b24 + "Direction 2 ....................... :  270.00 deg"));
        EXPECT_TRUE(has(lines, "         WAVE           OCHI-HUBBLE SPECTRUM,"));
    }
    SeaStateUpdate none;
    // With both heights 0 there is no sea, even though periods and the other parameters are still
    // given.
    none.parameters = std::array<float, 7>{0.0f, 10.0f, 1.0f, 0.0f, 12.0f, 6.0f, 0.0f};
    SET_SEASTATE(none);
    EXPECT_TRUE(has(print(), "         NO WAVES"));
}

TEST_F(EnvironmentPrintout, ConstantProfileAndNumericSpectrum) {
    // A single level replaces the table by one speed and one direction, with no depth shown.
    ENVIRONMENT_DAT.NLCUR = 1;
    ENVIRONMENT_DAT.CURVEL(1) = 0.8f;
    ENVIRONMENT_DAT.CURDIR(1) = pi / 2.0f;
    SeaStateUpdate u;
    u.type = SPECTRUM_NUMERIC;
    SET_SEASTATE(u);
    const auto lines = print();
    EXPECT_TRUE(has_block(lines, {b24 + "Constant current profile used",
                                  b24 + "Speed ............................. :    0.80 m/s",
                                  b24 + "Direction ......................... :   90.00 deg."}));
    // No height is set here, yet the section is not "NO WAVES": a numeric spectrum prints its
    // title alone between blank lines, with no long-crested line.
    EXPECT_TRUE(has_block(lines, {"", "         Numeric wave spectrum", ""}));
    EXPECT_FALSE(has(lines, b24 + "Long crested waves "));
}

}  // namespace
}  // namespace pelhor
