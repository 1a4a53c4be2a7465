#include "response/motion_command.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "capture.h"
#include "hand_statistics.h"
#include "model/long_term_store.h"
#include "model/system_data.h"
#include "slow_drift_vessel.h"

namespace pelhor {
namespace {

using Complex = std::complex<float>;
using test::command_run;
using test::has_line;

constexpr double degree = 0.01745329;
const std::string b9(9, ' ');
using test::F;
using test::Hand;
using test::moments;
using test::set_transfer_functions;
using test::two_pi;

// Pierson-Moskowitz, Hs 4 m, Tp 10 s, on w = 0.20 : 0.02 : 2.00, one direction bin at 0.
void set_pierson_moskowitz(std::vector<double>& w, std::vector<double>& s) {
    const double wp = two_pi / 10.0;
    FArray<float> sea(92, 2);
    for (int i = 0; i <= 90; ++i) {
        const double wi = 0.2 + 0.02 * i;
        const double si = 5.0 * std::pow(wp, 4) * std::pow(wi, -5) * std::exp(-1.25 * std::pow(wp / wi, 4));
        sea(i + 2, 1) = static_cast<float>(wi);
        sea(i + 2, 2) = static_cast<float>(si);
        w.push_back(static_cast<float>(wi));
        s.push_back(static_cast<float>(si));
    }
    SET_WAVESPECTRUM(sea);
}

class Motion : public ::testing::Test {
protected:
    void SetUp() override {
        test::clear_response_state();
        LTS_DAT.reset();
        SYSDIM.reset();
    }
    void TearDown() override {
        test::clear_response_state();
        LTS_DAT.reset();
        SYSDIM.reset();
        MOORING_DAT = MooringDat{};
    }
    test::CommandRun run(const std::string& answers, std::vector<float> position = std::vector<float>(6, 0.0f)) {
        return command_run(answers, [&] { MOTION(IOUNITS.units.span(), position, 10800.0f, status); });
    }
    int status = 0;
};

// Surge |H| = 1 in the Pierson-Moskowitz sea: the statistics of the sea itself (sigma 0.99 m, Tz
// 7.54 s, width 0.365, expected maximum 3.94 m in 180 minutes).
TEST_F(Motion, WaveFrequencySurgeAtTheOrigin) {
    set_transfer_functions({1, 0, 0, 0, 0, 0});
    std::vector<double> w, s;
    set_pierson_moskowitz(w, s);
    const Hand h = moments(w, s);
    const auto r = run("1\n1\n0\nYES\n0\n");
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(has_line(r.screen, " VESSEL MOTION  -  STATISTICS                          PELHOR"));
    const std::vector<std::string> expected = {
        b9 + "* WF MOTION *",
        b9 + "-------------",
        b9 + "Statistics of       :   POSITION",
        b9 + "1. degree of freedom:    SURGE",
        b9 + "Estimated maximum amplitude (  180 min. ) .. :" + F(h.expected_max(), 7, 2) + " m",
        b9 + "Significant amplitude ...................... :" + F(2 * h.sigma(), 7, 2) + " m",
        b9 + "Zero crossing period  ...................... :" + F(h.tz(), 7, 2) + " s",
        b9 + "Spectrum width parameter ................... :" + F(h.eps2(), 7, 4),
        b9 + "Standard deviation ......................... :" + F(h.sigma(), 7, 2) + " m",
        b9 + "6. degree of freedom:    YAW",
    };
    for (const auto& line : expected) EXPECT_TRUE(has_line(r.report, line)) << line;
    // the figures the hand moments give
    EXPECT_TRUE(has_line(r.report, b9 + "Estimated maximum amplitude (  180 min. ) .. :   3.94 m"));
    EXPECT_TRUE(has_line(r.report, b9 + "Spectrum width parameter ................... : 0.3650"));
    EXPECT_TRUE(has_line(r.screen, b9 + "Standard deviation ......................... :   0.99 m"));
    EXPECT_FALSE(test::contains(r.report, "TRANSFORMED"));  // the origin has no point block
}

// Velocities: the spectrum weighted by w^2; translations in m/s, rotations in deg/s.
TEST_F(Motion, VelocitiesInMetresAndDegreesPerSecond) {
    set_transfer_functions({1, 0, 0, 0.01f, 0, 0});
    std::vector<double> w, s;
    set_pierson_moskowitz(w, s);
    std::vector<double> sv(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) sv[i] = w[i] * w[i] * s[i];
    const Hand h = moments(w, sv);
    const auto r = run("1\n1\n1\nYES\n0\n");
    EXPECT_TRUE(has_line(r.report, b9 + "Statistics of       :   VELOCITY"));
    EXPECT_TRUE(has_line(r.report, b9 + "Standard deviation ......................... :" + F(h.sigma(), 7, 2) + " m/s"));
    EXPECT_TRUE(
        has_line(r.report, b9 + "Standard deviation ......................... :" + F(0.01 * h.sigma() / degree, 7, 2) +
                               " deg/s"));
    EXPECT_TRUE(has_line(r.report, b9 + "Zero crossing period  ...................... :" + F(h.tz(), 7, 2) + " s"));
}

TEST_F(Motion, NoTransferFunctions) {
    const auto r = run("1\n1\n0\n");
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(has_line(r.screen, " ********** WARNING 21 from MOTION ************"));
    EXPECT_TRUE(has_line(r.screen, " No transfer functions read - Motion calculation impossible"));
    EXPECT_FALSE(test::contains(r.screen, "* WF MOTION *"));
}

// The value printed after `label` in the block of `dof` ("k. degree of freedom:") of the table under
// `title`.
double printed(const std::vector<std::string>& lines, const std::string& title, int dof, const std::string& label) {
    std::size_t i = 0;
    while (i < lines.size() && lines[i] != b9 + title) ++i;
    const std::string head = b9 + std::to_string(dof) + ". degree of freedom:";
    while (i < lines.size() && lines[i].rfind(head, 0) != 0) ++i;
    for (; i < lines.size(); ++i)
        if (lines[i].find(label) != std::string::npos) return std::stod(lines[i].substr(lines[i].find(':') + 1));
    ADD_FAILURE() << title << " " << dof << " " << label;
    return 0.0;
}

// WF + LF at the origin with 3 degrees of freedom on the slow-drift vessel (LF reference: surge
// significant 8.9998 m and expected maximum 15.209 m), surge |H| = 1 and yaw |H| = 0.01 rad/m in
// the same flat sea (2 m^2 s/rad on 0.3 .. 1.2 rad/s). The combined yaw pairs LF 3 with WF 6.
TEST_F(Motion, WaveAndLowFrequencyWithThreeDegreesOfFreedom) {
    test::install_slow_drift_vessel();
    set_transfer_functions({1, 0, 0, 0, 0, 0.01f});
    std::vector<double> w, s;
    for (int i = 0; i < 10; ++i) {
        w.push_back(static_cast<float>(0.3f + 0.1f * static_cast<float>(i)));
        s.push_back(2.0);
    }
    const Hand h = moments(w, s);
    // origin (the LF model built, its questions answered), then a point: the model is reused
    const auto r = run("3\n1\nNO\nNO\nYES\n2\n0\n0\n0\nNO\n0\n", {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(status, 0);
    const std::string lf = "* LF MOTION *", tot = "* LF + WF MOTION *", wf = "* WF MOTION *";
    EXPECT_TRUE(has_line(r.report, b9 + "3. degree of freedom:    YAW"));
    EXPECT_NEAR(printed(r.report, wf, 1, "Estimated"), h.expected_max(), 0.006);
    EXPECT_NEAR(printed(r.report, lf, 1, "Estimated"), 15.209, 0.02);
    EXPECT_NEAR(printed(r.report, lf, 1, "Significant"), 8.9998, 0.01);
    EXPECT_NEAR(printed(r.report, tot, 1, "Estimated"),
                std::max(2 * h.sigma() + 15.209, h.expected_max() + 8.9998), 0.03);
    // yaw: WF degree of freedom 6 in degrees with LF degree of freedom 3
    const double wf_sig = printed(r.report, wf, 6, "Significant"), wf_max = printed(r.report, wf, 6, "Estimated");
    EXPECT_NEAR(wf_max, 0.01 * h.expected_max() / degree, 0.006);
    const double lf_sig = printed(r.report, lf, 3, "Significant"), lf_max = printed(r.report, lf, 3, "Estimated");
    EXPECT_NEAR(printed(r.report, tot, 3, "Estimated"), std::max(wf_sig + lf_max, wf_max + lf_sig), 0.011);
    EXPECT_TRUE(has_line(r.report, b9 + "EXPECTED MAX. LF offset, Rayleigh-based"));
    // one linearisation for both locations
    int waits = 0;
    for (const auto& l : r.screen) waits += l.find("WAIT") != std::string::npos;
    EXPECT_EQ(waits, 1);
    EXPECT_TRUE(test::contains(r.screen, b9 + "2. degree of freedom:    SWAY"));
}

// The closing line names the kind of maximum and the assumption on the LF peaks.
TEST_F(Motion, ClosingLineOfTheLowFrequencyTables) {
    struct Case { int kind, rayleigh; const char* line; };
    const Case cases[] = {{2, 1, "           0.900 QUANTILE LF offset, Rayleigh-based"},
                          {1, 0, "         MOST PROBABLE LF offset, Non-Rayleigh based"}};
    for (const auto& c : cases) {
        test::install_slow_drift_vessel();
        STATPAR.ISTATE(IEXTYP) = c.kind;
        STATPAR.ISTATE(IRAYLF) = c.rayleigh;
        const auto r = run("2\n1\nNO\nNO\nYES\n0\n", {0.0f, 0.0f, 0.0f});
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(has_line(r.report, c.line)) << c.line;
        EXPECT_FALSE(test::contains(r.report, "* WF MOTION *"));
    }
}

// Option 4 stores the answer in the Rayleigh switch and shows the menu again.
TEST_F(Motion, CalculationOptionSetsTheRayleighSwitch) {
    STATPAR.ISTATE(IRAYLF) = 0;
    const auto r = run("4\nYES\n0\n");
    EXPECT_EQ(STATPAR.ISTATE(IRAYLF), 1);
    EXPECT_TRUE(test::contains(r.screen, "Assume Rayleigh-distributed LF peaks ?"));
    EXPECT_EQ(status, 0);
}

// A fairlead whose anchor lies straight ahead: the direction from the anchor through the fairlead
// points aft, pi; the long-term name carries it.
TEST_F(Motion, FairleadWithItsAnchorAhead) {
    set_transfer_functions({1, 0, 0, 0, 0, 0});
    std::vector<double> w, s;
    set_pierson_moskowitz(w, s);
    SYSDIM.lines_in_use = 1;
    MOORING_DAT.line_list(1) = 1;
    MOORING_DAT.lichar(1) = 1;
    MOORING_DAT.tpx1(1) = 50.0f;
    MOORING_DAT.tpx3(1) = 10.0f;
    MOORING_DAT.x1ganc(1) = 1050.0f;
    LTS_DAT.longterm = 1;
    const auto r = run("1\n4\n1\n0\nYES\n1\n0\n0\n");
    EXPECT_EQ(status, 0);
    ASSERT_EQ(LTS_DAT.count, 1);
    EXPECT_EQ(LTS_DAT.names[0].rfind("WF  LINE PROJ. POS MAX      Point= 50.0, 0.0, 10.0 Dir= 180.0", 0), 0u)
        << LTS_DAT.names[0];
    EXPECT_TRUE(has_line(r.report, b9 + "Fairlead No.  1 along hor. projection of line."));
    EXPECT_TRUE(has_line(r.report, b9 + "1. degree of freedom:    LINE PROJ."));
}

// A point and direction: the report shows the point and the two rotations before the tables.
TEST_F(Motion, PointAndDirectionOnTheReport) {
    set_transfer_functions({1, 0, 0, 0, 0, 0});
    std::vector<double> w, s;
    set_pierson_moskowitz(w, s);
    const auto r = run("1\n3\n5\n-2\n3\n90\n0\n0\nYES\n0\n");
    EXPECT_TRUE(has_line(r.report, b9 + "# TRANSFORMED MOTION #"));
    EXPECT_TRUE(has_line(r.report, b9 + "Specified point : X1 =   5.00 m       (vessel long. axis)"));
    EXPECT_TRUE(has_line(r.report, std::string(27, ' ') + "X2 =  -2.00 m       (vessel transv. axis)"));
    EXPECT_TRUE(has_line(r.report, b9 + "Specified rotation about X3 - axis :  90.00 deg."));
    EXPECT_TRUE(has_line(r.report, b9 + "and then  rotation about X2 - axis :   0.00 deg."));
    EXPECT_TRUE(has_line(r.report, b9 + "1. degree of freedom:   Pt&Dir"));
}

// Which questions each location asks of the LF motion with 3 degrees of freedom: no X3 at a point
// (2 LF responses, SURGE and SWAY), only the rotation about X3 along a direction.
TEST_F(Motion, LowFrequencyLocationsAskWhatTheyUse) {
    struct Case {
        const char* answers;
        std::vector<const char*> asked, not_asked, report;
    };
    const Case cases[] = {
        {"2\n2\n5\n0\nNO\nNO\nYES\n0\n",
         {"X2-coordinate (positive towards starboard) (m)"},
         {"X3-coordinate", "IEXPD"},
         {"         2. degree of freedom:    SWAY", "         Specified point : X1 =   5.00 m       (vessel long. axis)"}},
        {"2\n3\n0\n0\n30\nNO\nNO\nYES\n0\n",
         {"Rotation about X3-axis (degrees)"},
         {"X3-coordinate", "Rotation about X2-axis", "NOTE !"},
         {"         1. degree of freedom:   Pt&Dir", "         Specified rotation about X3 - axis :  30.00 deg."}},
    };
    for (const auto& c : cases) {
        test::install_slow_drift_vessel();
        const auto r = run(c.answers, {0.0f, 0.0f, 0.0f});
        EXPECT_EQ(status, 0) << c.answers;
        for (const char* q : c.asked) EXPECT_TRUE(test::contains(r.screen, q)) << c.answers << q;
        for (const char* q : c.not_asked) EXPECT_FALSE(test::contains(r.screen, q)) << c.answers << q;
        for (const char* l : c.report) EXPECT_TRUE(has_line(r.report, l)) << c.answers << l;
        EXPECT_FALSE(test::contains(r.report, "* WF MOTION *"));
    }
}

// IRESU 0 and NO to the file: nothing is written, the long-term picks are still offered.
TEST_F(Motion, NothingWrittenButPicksOffered) {
    set_transfer_functions({1, 0, 0, 0, 0, 0});
    std::vector<double> w, s;
    set_pierson_moskowitz(w, s);
    LTS_DAT.longterm = 1;
    const auto r = command_run("@RESULT 0\n1\n1\n0\nNO\n3\n0\n0\n", [&] {
        MOTION(IOUNITS.units.span(), std::vector<float>(6, 0.0f), 10800.0f, status);
    });
    EXPECT_FALSE(test::contains(r.screen, "* WF MOTION *"));
    EXPECT_FALSE(test::contains(r.report, "* WF MOTION *"));
    ASSERT_EQ(LTS_DAT.count, 1);
    EXPECT_EQ(LTS_DAT.names[0].rfind("WF  SURGE POS SP WIDTH Vessel origin", 0), 0u) << LTS_DAT.names[0];
    EXPECT_NEAR(LTS_DAT.values[0], moments(w, s).eps2(), 1e-4);
}

// Rayleigh LF peaks leave the peak frequency 0: the period item is 0, not 2 pi / 0.
TEST_F(Motion, PeriodItemOfRayleighPeaksIsZero) {
    test::install_slow_drift_vessel();
    LTS_DAT.longterm = 1;
    run("2\n1\nNO\nNO\nNO\n5\n4\n0\n0\n", {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(status, 0);
    ASSERT_EQ(LTS_DAT.count, 2);
    EXPECT_EQ(LTS_DAT.names[0].rfind("LF  SURGE POS LF Dof1_TP Vessel origin", 0), 0u) << LTS_DAT.names[0];
    EXPECT_EQ(LTS_DAT.values[0], 0.0f);
    EXPECT_EQ(LTS_DAT.names[1].rfind("LF  SURGE POS LF Dof1_BW Vessel origin", 0), 0u) << LTS_DAT.names[1];
}

}  // namespace
}  // namespace pelhor
