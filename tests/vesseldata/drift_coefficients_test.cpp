// Wave-drift coefficients from the KORPA vessel file and WAMIT drift force files, with the damping a
// KORPA file may carry, and the wave-drift damping estimate. Expected values are converted or
// computed by hand from the file values (each case says how).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "dialogue/switches.h"
#include "model/io_units.h"
#include "numerics/geometry.h"
#include "numerics/tolerance.h"
#include "reader_fixture.h"
#include "vesseldata/hdx_fixture.h"
#include "services/text.h"
#include "vesseldata/drift_coefficients.h"
#include "vesseldata/drift_damping.h"

namespace pelhor {
namespace {

using test::has_line;
using test::lines_of;

constexpr float deg = PI_F / 180.0f;

class DriftTest : public test::ReaderTest {
protected:
    int read(const std::string& text, int kind, int dof6 = 0, const std::string& name = "vessel.kor") {
        open(text, name);
        int status = 0;
        RWACOF(kind, dof6, VESSEL_DAT, wamit_, state_, IOUNITS.units, status);
        return status;
    }
    void expect_directions(std::initializer_list<float> degrees) {
        ASSERT_EQ(VESSEL_DAT.cwad.dir.size1(), static_cast<int>(degrees.size()));
        int j = 1;
        for (float d : degrees) EXPECT_NEAR(VESSEL_DAT.cwad.dir(j++), d * deg, 2e-6) << "direction " << j - 1;
    }
    float coef(int f, int j, int c) const { return VESSEL_DAT.cwad.coef(f, j, c); }
    float damp(int f, int j, int c, int k) const { return VESSEL_DAT.cwad.damping[static_cast<std::size_t>(k - 1)](f, j, c); }

    WamitParameters wamit_{9.80665f, 1.0f, 150.0f, 1025.0f};
    int state_ = -1;
};

// NF 2 (0.4, 0.8), ND 2 (0, 180): surge -1000, -4000 at 0 and +1000, +4000 at 180.
const std::string korpa_drift = lines_of({"40000  Barge drift", "40100  2  2  DAMPCOEFF", "40201  0.4  0.8",
                                          "40301  0.0  180.0", "40401  -1000.0  0.0  0.0", "40402  -4000.0  0.0  0.0",
                                          "40403  1000.0  0.0  0.0", "40404  4000.0  0.0  0.0",
                                          "40501  1 0 0", "40502  0 1 0", "40503  0 0 1", "40504  1 0 0", "40505  0 1 0",
                                          "40506  0 0 1", "40507  1 0 0", "40508  0 1 0", "40509  0 0 1", "40510  1 0 0",
                                          "40511  0 1 0", "40512  0 0 1"});

TEST_F(DriftTest, KorpaHalfCircleMirroredAndTurned) {
    FEQSET(1.0e-5f);
    ASSERT_EQ(read(korpa_drift, 1), 0);
    // mirrored to 0, 180, 360 (360 = the file's 0), then half a turn: the program's 0 and 360 are the
    // file's 180, its 180 the file's 0
    expect_directions({0, 180, 360});
    const float at04[] = {1000, -1000, 1000}, at08[] = {4000, -4000, 4000};
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(coef(1, j, 1), at04[j - 1]);
        EXPECT_EQ(coef(2, j, 1), at08[j - 1]);
    }
    EXPECT_EQ(state_, 1);
    EXPECT_EQ(std::string(trimmed(VESSEL_DAT.cwad_id)), "Barge drift");
    EXPECT_EQ(VESSEL_DAT.cwad.fre(2), 0.8f);
    // the KORPA reader leaves the tolerance at 1.0E-3
    EXPECT_TRUE(FEQTOL(0.0f, 9.0e-4f));
    EXPECT_FALSE(FEQTOL(0.0f, 1.1e-3f));
}

TEST_F(DriftTest, KorpaDampingMirroredWithSignProducts) {
    // ND 3 (0, 90, 180), one direction's damping rows (1 2 3 / 4 5 6 / 7 8 9) at 90 degrees. The
    // program's 90 is the mirror (270 in the file's sense) of the file's 90: coefficient signs
    // (+, -, -), damping entry (i, k) the product of the signs of i and k.
    std::vector<std::string> l = {"40000  Barge drift", "40100  2  3  dampcoeff", "40201  0.4  0.8", "40301  0.0  90.0  180.0"};
    int id = 40401;
    for (int j = 1; j <= 3; ++j)
        for (int f = 1; f <= 2; ++f) l.push_back(std::to_string(id++) + "  " + std::to_string(j * 10) + "  20.0  30.0");
    for (int j = 1; j <= 3; ++j)
        for (int f = 1; f <= 2; ++f)
            for (int r = 0; r < 3; ++r)
                l.push_back(std::to_string(id++) + (j == 2 ? "  " + std::to_string(3 * r + 1) + " " + std::to_string(3 * r + 2) +
                                                                 " " + std::to_string(3 * r + 3)
                                                           : "  0 0 0"));
    std::string text;
    for (const auto& s : l) text += s + "\n";
    ASSERT_EQ(read(text, 1), 0);
    expect_directions({0, 90, 180, 270, 360});
    EXPECT_EQ(coef(1, 2, 1), 20.0f);
    EXPECT_EQ(coef(1, 2, 2), -20.0f);
    EXPECT_EQ(coef(1, 2, 3), -30.0f);
    EXPECT_EQ(coef(1, 4, 2), 20.0f);  // 270 is the file's 90 as given
    const float mirrored[3][3] = {{1, -2, -3}, {-4, 5, 6}, {-7, 8, 9}};
    for (int i = 1; i <= 3; ++i)
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(damp(2, 2, i, k), mirrored[i - 1][k - 1]) << i << k;
            EXPECT_EQ(damp(2, 4, i, k), static_cast<float>(3 * (i - 1) + k)) << i << k;
        }
    EXPECT_EQ(state_, 1);
}

TEST_F(DriftTest, KorpaDampingGroupOnOneLine) {
    // the program's 3-degree-of-freedom writer puts a group's three rows on one line
    std::string text = "40000  Barge\n40100  2  2  DAMPCOEFF\n40201  0.4  0.8\n40301  0.0  180.0\n";
    for (int r = 0; r < 4; ++r) text += std::to_string(40401 + r) + "  1.0  2.0  3.0\n";
    for (int r = 0; r < 4; ++r) text += std::to_string(40501 + r) + "  1 2 3 4 5 6 7 8 9\n";
    ASSERT_EQ(read(text, 1), 0);
    for (int i = 1; i <= 3; ++i)
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(damp(1, 1, i, k), static_cast<float>(3 * (i - 1) + k));
}

TEST_F(DriftTest, KorpaDampingWordAndRowWidths) {
    struct Case {
        std::string count_line;
        int state;
    };
    const Case cases[] = {{"40100  2  2  dampcoeff", 1}, {"40100  2  2", 0}, {"40100  2  2  DAMPING", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count_line);
        restart();
        std::string text = "40000  Barge\n" + c.count_line + "\n40201  0.4  0.8\n40301  0.0  180.0\n";
        // 3 degrees of freedom from rows of six: heave, roll and pitch dropped, yaw third
        for (int r = 0; r < 4; ++r) text += std::to_string(40401 + r) + "  1 2 3 4 5 6\n";
        for (int r = 0; r < 12; ++r) text += std::to_string(40501 + r) + "  0 0 0\n";
        ASSERT_EQ(read(text, 1), 0);
        EXPECT_EQ(state_, c.state);
        EXPECT_EQ(coef(1, 1, 1), 1.0f);
        EXPECT_EQ(coef(1, 1, 2), 2.0f);
        EXPECT_EQ(coef(1, 1, 3), 6.0f);
    }
}

TEST_F(DriftTest, KorpaWholeCircleTurnedWithoutSignChange) {
    std::string text = "40000  Barge\n40100  2  5\n40201  0.4  0.8\n40301  0 90 180 270 360\n";
    int id = 40401;
    for (int j = 1; j <= 5; ++j)
        for (int f = 1; f <= 2; ++f) text += std::to_string(id++) + "  " + std::to_string(j) + "  " + std::to_string(10 * j) + "  0\n";
    ASSERT_EQ(read(text, 1), 0);
    expect_directions({0, 90, 180, 270, 360});
    // 0 from the file's 180, 90 from 270, 180 from 0, 270 from 90, 360 from 180
    const int from[] = {3, 4, 1, 2, 3};
    for (int j = 1; j <= 5; ++j) {
        EXPECT_EQ(coef(2, j, 1), static_cast<float>(from[j - 1]));
        EXPECT_EQ(coef(2, j, 2), 10.0f * static_cast<float>(from[j - 1]));
    }
}

TEST_F(DriftTest, KorpaRefusals) {
    const std::string tail = "40201  0.4  0.8\n40301  0.0  180.0\n40401 0 0 0\n40402 0 0 0\n40403 0 0 0\n40404 0 0 0\n";
    struct Case {
        std::string file;
        std::string line;
    };
    const Case cases[] = {
        {"40000  B\n40100  1  2\n40201  0.4\n", "  Wrong number of frequencies read from file:            1"},
        {"40000  B\n40100  2  2\n40201  0.4  0.8\n40301  10.0  180.0\n", " Directions 0, 180 or 360 of wave drift coefficients are missing"},
        {"40000  B\n40100  2  2\n40201  0.4  0.8\n40301  0.0  270.0\n", " Directions 0, 180 or 360 of wave drift coefficients are missing"},
        {"15000  old\n40000  B\n40100  2  2\n" + tail, " Uncoupled roll + pitch extension no  longer supported"},
        {"40000  B\n40101  2  2\n" + tail, "   EXPECTED IDENTIFIER =40100"},
        {"40000  B\n40100  2  2\n40202  0.4  0.8\n", "   EXPECTED IDENTIFIER =40201"},
        {"40000  B\n40100  2  2\n40201  0.4  0.8\n40301  0.0  180.0\n40401 0 x 0\n", "   UNIT =  10 IOSTAT =   59"},
        {"40000  B\n40100  2  2\n40201  0.4  0.8\n40301  0.0  180.0\n40401 0 0 0\n",
         "   UNIT =  10  LAST IDENTIFIER :  40401"},
        {"no drift block\n", "   ERROR CAUSED BY END OF INPUT KORPA FILE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        restart();
        EXPECT_EQ(read(c.file, 1), -1);
        EXPECT_TRUE(has_line(screen(), c.line));
    }
}

// --- WAMIT

// Records "period heading heading dof mod phase" for dofs 1 .. 6 of one period and heading.
using DriftValue = std::function<std::pair<double, double>(double, double, int)>;
std::string wamit_drift(const std::vector<double>& periods, const std::vector<double>& headings, const DriftValue& v,
                        const std::vector<int>& dofs = {1, 2, 3, 4, 5, 6}) {
    std::string t;
    for (double p : periods)
        for (double h : headings)
            for (int d : dofs) {
                const auto [mod, phase] = v(p, h, d);
                t += std::to_string(p) + " " + std::to_string(h) + " " + std::to_string(h) + " " + std::to_string(d) + " " +
                     std::to_string(mod) + " " + std::to_string(phase) + " 0 0\n";
            }
    return t;
}

TEST_F(DriftTest, WamitHalfCircleScaledBySignOfPhase) {
    // surge MOD 0.2 with phase 180 at 0 and phase 0 at 180: rho g L = 1025 x 9.80665 x 1 = 10051.816,
    // times 0.2 = 2010.363; the half circle keeps its headings and mirrors 0 to 360
    const std::string file = wamit_drift({10.0}, {0.0, 180.0}, [](double, double h, int d) -> std::pair<double, double> {
        return {d == 1 ? 0.2 : 0.0, h == 0.0 ? 180.0 : 0.0};
    });
    ASSERT_EQ(read(file, 3, 0, "barge.8"), 0);
    expect_directions({0, 180, 360});
    EXPECT_NEAR(coef(1, 1, 1), -2010.363f, 0.01);
    EXPECT_NEAR(coef(1, 2, 1), 2010.363f, 0.01);
    EXPECT_NEAR(coef(1, 3, 1), -2010.363f, 0.01);
    EXPECT_NEAR(VESSEL_DAT.cwad.fre(1), 0.6283185f, 1e-6);
    EXPECT_EQ(state_, 0);
    EXPECT_EQ(std::string(trimmed(VESSEL_DAT.cwad_id)), " Identifier : Drift force coeff. from WAMIT file");
    // WAMIT drift leaves the tolerance at 1.0E-4
    EXPECT_TRUE(FEQTOL(0.0f, 9.0e-5f));
    EXPECT_FALSE(FEQTOL(0.0f, 1.1e-4f));
}

TEST_F(DriftTest, WamitMomentsScaledByTheSquareOfTheLength) {
    // L = 2: sway 0.1 (phase 90: positive) x rho g L = 0.1 x 1025 x 9.80665 x 2 = 2010.363; yaw 0.1
    // (phase -90) x rho g L^2 = 4020.727, stored third with 3 degrees of freedom
    wamit_.length_scale = 2.0f;
    const std::string file = wamit_drift({10.0}, {0.0, 180.0}, [](double, double, int d) -> std::pair<double, double> {
        return {d == 2 || d == 6 ? 0.1 : 0.0, d == 2 ? 90.0 : -90.0};
    });
    ASSERT_EQ(read(file, 3, 0, "barge.8"), 0);
    EXPECT_NEAR(coef(1, 1, 2), 2010.363f, 0.01);
    EXPECT_NEAR(coef(1, 1, 3), 4020.727f, 0.02);
    // the mirrored 360 takes sway and yaw negated
    EXPECT_NEAR(coef(1, 3, 3), -4020.727f, 0.02);
}

TEST_F(DriftTest, WamitWholeAndQuarterCircles) {
    // heading h gives sway MOD h / 1000 (phase 0): whole circle 0, 90, 180, 270, 360 (phase 0)
    const DriftValue value = [](double, double h, int d) -> std::pair<double, double> {
        return {d == 2 ? h / 1000.0 : 0.0, 0.0};
    };
    ASSERT_EQ(read(wamit_drift({10.0}, {0, 90, 180, 270, 360}, value), 3, 0, "barge.8"), 0);
    expect_directions({0, 90, 180, 270, 360});
    // the file's 90 becomes 270 with sway negated: -0.09 x 10051.816
    EXPECT_NEAR(coef(1, 4, 2), -0.09f * 10051.816f, 0.01);
    // quarter circle 0 .. 90 by 30: thirteen directions
    restart();
    ASSERT_EQ(read(wamit_drift({10.0}, {0, 30, 60, 90}, value), 3, 0, "barge.8"), 0);
    ASSERT_EQ(VESSEL_DAT.cwad.dir.size1(), 13);
    EXPECT_NEAR(VESSEL_DAT.cwad.dir(13), TWO_PI_F, 2e-6);
    // 120 is the transverse mirror of 60: sway kept (+), 240 the half turn: sway negated
    EXPECT_NEAR(coef(1, 5, 2), 0.06f * 10051.816f, 0.01);
    EXPECT_NEAR(coef(1, 9, 2), -0.06f * 10051.816f, 0.01);
}

TEST_F(DriftTest, WamitSixDegreesWithoutHeaveRollPitchWarnsOnTheReport) {
    test::CapturedUnit report(dialogue_->dir(), 20, "report.dat");
    const std::string file = wamit_drift({10.0}, {0.0, 180.0}, [](double, double, int) -> std::pair<double, double> {
        return {0.1, 0.0};
    }, {1, 2, 6});
    ASSERT_EQ(read(file, 3, 1, "barge.8"), 0);
    const auto lines = report.lines();
    EXPECT_TRUE(has_line(lines, "         Warning: Wave-drift coefficients are not available for"));
    EXPECT_TRUE(has_line(lines, "                  heave, roll and pitch"));
    EXPECT_EQ(coef(1, 1, 3), 0.0f);
    EXPECT_TRUE(has_line(screen(), "  Warning: Wave-drift coefficients are not available for"));
}

TEST_F(DriftTest, WamitRefusals) {
    const DriftValue zero = [](double, double, int) -> std::pair<double, double> { return {0.0, 0.0}; };
    struct Case {
        std::string file;
        std::string line;
    };
    std::string thirteen;
    for (int r = 0; r < 13; ++r) thirteen += "10.0 0.0 0.0 1 0.1 0.0\n";
    const Case cases[] = {
        // one heading over several periods gives no heading
        {wamit_drift({10, 20}, {180.0}, zero), " Wave drift coefficients not given for 180 deg direction"},
        {wamit_drift({10}, {0, 150}, zero), " Wave drift coefficients not given for 180 deg direction"},
        // a single block ends while its size is sought; more than twelve records in a block
        {wamit_drift({10}, {180.0}, zero), "     WAMIT file NOT read sucsessfully"},
        {thirteen + "10.0 180.0 0.0 1 0.1 0.0\n", "     Error reading line   13 from file"},
        // a component 0 is no degree of freedom
        {"10.0 0.0 0.0 0 0.1 0.0\n", "     Error reading line    1 from file"},
        {"", " Error in reading drift force coeff. from WAMIT file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        restart();
        EXPECT_EQ(read(c.file, 3, 0, "barge.8"), -1);
        EXPECT_TRUE(has_line(screen(), c.line));
    }
}

TEST_F(DriftTest, WamitNegativeComponentsPassedOver) {
    const std::string file = wamit_drift({10.0}, {0.0, 180.0}, [](double, double, int d) -> std::pair<double, double> {
        return {d == -1 ? 5.0 : 0.1, 0.0};
    }, {-1, 1});
    ASSERT_EQ(read(file, 3, 0, "barge.8"), 0);
    EXPECT_NEAR(coef(1, 1, 1), 1005.1816f, 0.01);
}

// --- wave-drift damping estimate

class DampingTest : public test::ReaderTest {};

TEST_F(DampingTest, KorpaDriftItem) {
    int state = 0, status = 0;
    open(korpa_drift);
    RWACOF(1, 0, VESSEL_DAT, WamitParameters{}, state, IOUNITS.units, status);
    ASSERT_EQ(status, 0);
    auto& c = VESSEL_DAT.cwad;
    WDDAMP(c.damping, c.coef, c.dir, c.fre, 100.0f, status);
    ASSERT_EQ(status, 0);
    // at 0.4 rad/s, 0 deg: F = 1000, dF/dw = (4000 - 1000) / 0.4 = 7500, dF/db = (-1000 - 1000) / pi;
    // (w/g)(4F + w dF/dw) = 0.04077 x 7000 = 285.42 and (w/g)(2 dF/db) = -51.916
    EXPECT_NEAR(c.damping[0](1, 1, 1), 285.42f, 0.01);
    EXPECT_NEAR(c.damping[1](1, 1, 1), -51.916f, 0.001);
    // no sway coefficients: the yaw-yaw entry is 0
    EXPECT_EQ(c.damping[2](1, 1, 3), 0.0f);
}

TEST_F(DampingTest, SwayAndYawOneFrequency) {
    // one frequency 0.5 rad/s, directions 0, 90, 180 deg, sway 0, 100, 0; L = 12 (L^2/12 = 12)
    FArray<float> coef(1, 3, 3), dir(3), freq(1);
    freq(1) = 0.5f;
    for (int j = 1; j <= 3; ++j) dir(j) = static_cast<float>(j - 1) * PI_F / 2.0f;
    coef(1, 2, 2) = 100.0f;
    std::array<FArray<float>, 3> d;
    int status = 0;
    WDDAMP(d, coef, dir, freq, 12.0f, status);
    ASSERT_EQ(status, 0);
    const float s = 0.5f / 9.81f;
    // 90 deg: dF/db = 0 (central), 4 S F = 400; the frequency derivative is 0 with one frequency
    EXPECT_NEAR(d[1](1, 2, 2), s * 400.0f, 1e-4);
    EXPECT_NEAR(d[2](1, 2, 3), 12.0f * s * 400.0f, 1e-3);
    // 0 deg: dF/db = 100 / (pi/2) one-sided, sway-sway 2 C dF/db
    EXPECT_NEAR(d[1](1, 1, 2), s * 2.0f * 100.0f / (PI_F / 2.0f), 1e-4);
    EXPECT_NEAR(d[0](1, 1, 2), 0.0f, 1e-6);
    // two directions: no direction derivative; head seas (w/g)(4F)
    FArray<float> c2(1, 2, 3), d2(2);
    c2(1, 1, 1) = 100.0f;
    d2(2) = PI_F;
    WDDAMP(d, c2, d2, freq, 0.0f, status);
    EXPECT_NEAR(d[0](1, 1, 1), s * 400.0f, 1e-4);
    EXPECT_EQ(d[1](1, 1, 1), 0.0f);
}

TEST_F(DampingTest, SixDegreesFillRowsOneTwoSix) {
    FArray<float> coef(2, 3, 6, 50.0f), dir(3), freq(2);
    freq(1) = 0.4f;
    freq(2) = 0.8f;
    dir(2) = PI_F;
    dir(3) = TWO_PI_F;
    std::array<FArray<float>, 3> d;
    int status = 0;
    WDDAMP(d, coef, dir, freq, 10.0f, status);
    ASSERT_EQ(status, 0);
    // constant coefficients: no derivatives; head seas surge (w/g) 4F = 0.4 / 9.81 x 200
    for (int c : {1, 2, 6}) EXPECT_NEAR(d[0](1, 1, c), 0.4f / 9.81f * 200.0f, 1e-4);
    for (int c : {3, 4, 5})
        for (int k = 0; k < 3; ++k) EXPECT_EQ(d[static_cast<std::size_t>(k)](1, 1, c), 0.0f);
    EXPECT_EQ(d[2](1, 1, 1), 0.0f);
    EXPECT_EQ(d[2](1, 1, 2), 0.0f);
}

TEST_F(DampingTest, TableOnTheReportAndRefusals) {
    test::CapturedUnit report(dialogue_->dir(), 20, "report.dat");
    TEPUSSW(SW_FILE, 3);
    FArray<float> coef(1, 2, 3), dir(2), freq(1);
    coef(1, 1, 1) = 100.0f;
    freq(1) = 0.5f;
    dir(2) = PI_F;
    std::array<FArray<float>, 3> d;
    int status = 0;
    WDDAMP(d, coef, dir, freq, 0.0f, status);
    const auto lines = report.lines();
    EXPECT_TRUE(has_line(lines, " Wave-drift damping coefficients"));
    EXPECT_TRUE(has_line(lines, " Freq  Dir. wddc11, wddc12, wddc13, wddc21, wddc22, wddc23, wddc31 , wddc32, wddc33"));
    // (w/g) 4F = 0.5 / 9.81 x 400 = 20.387
    EXPECT_TRUE(has_line(lines, "     0.500     0.000  0.2039E+02  0.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00"
                                "  0.0000E+00  0.0000E+00  0.0000E+00"));

    // equal neighbouring directions would divide by zero: refused, nothing computed
    dir(2) = 0.0f;
    d[0].clear();
    WDDAMP(d, coef, dir, freq, 0.0f, status);
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(d[0].empty());
    EXPECT_TRUE(has_line(screen(), " Directions of wave drift coefficients are not strictly increasing"));
}

// The results file: a half circle 0, 90, 180 degrees completed by mirror symmetry, with damping.
// Drift values 10 h + c at the h-th heading; damping 100 h + 3 (c - 1) + l (velocity l = 0, 1, 2),
// taken by omega / g (forces) and 1 / omega (moments) at omega 0.5.
class HdxDriftTest : public test::HdxTest {};

TEST_F(HdxDriftTest, HalfCircleWithDampingCompletedBySymmetry) {
    answers("1\n");
    test::HdxModel m;
    m.globals(9.80665f, 1025.0f);
    m.body(1, 1);
    for (int h = 1; h <= 3; ++h) {
        m.result(h, h, static_cast<float>(h - 1) * 1.5707964f, 1, 0.5f);
        std::vector<float> c(6), d(18);
        for (int k = 0; k < 6; ++k) c[static_cast<std::size_t>(k)] = static_cast<float>(10 * h + k + 1);
        for (int k = 0; k < 18; ++k) d[static_cast<std::size_t>(k)] = static_cast<float>(100 * h + k);
        m.drift("W2MDRIFT", 1, h, c);
        m.drift("W2WDDMAT", 1, h, d);
    }
    ASSERT_EQ(open_model(m, test::HdxForm::formatted), 0);
    int state = -1, status = -9;
    RWACOF(2, 1, VESSEL_DAT, WamitParameters{}, state, IOUNITS.units, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(state, 1);
    ASSERT_EQ(VESSEL_DAT.cwad.dir.size1(), 5);
    EXPECT_NEAR(VESSEL_DAT.cwad.dir(4), 270 * deg, 2e-6);
    ASSERT_EQ(VESSEL_DAT.cwad.fre.size1(), 1);
    EXPECT_EQ(VESSEL_DAT.cwad.fre(1), 0.5f);
    const std::array<float, 6> at90 = {21, 22, -23, -24, -25, 26}, at270 = {21, -22, -23, 24, -25, -26};
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(VESSEL_DAT.cwad.coef(1, 2, c), at90[static_cast<std::size_t>(c - 1)]) << c;
        EXPECT_EQ(VESSEL_DAT.cwad.coef(1, 4, c), at270[static_cast<std::size_t>(c - 1)]) << c;
    }
    const float force = 0.5f / 9.80665f;
    EXPECT_NEAR(VESSEL_DAT.cwad.damping[0](1, 4, 2), -203.0f * force, 1e-4);
    EXPECT_NEAR(VESSEL_DAT.cwad.damping[2](1, 4, 6), 434.0f, 1e-3);
    EXPECT_NEAR(VESSEL_DAT.cwad.damping[1](1, 2, 1), 201.0f * force, 1e-4);
}

}  // namespace
}  // namespace pelhor
