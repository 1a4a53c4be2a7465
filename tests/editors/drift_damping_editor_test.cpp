// WAVE-DRIFT DAMPING of MODIFY SYSTEM driven by scripted answers: damping switched off, estimated from
// the drift coefficients (checked against Aranha's formula by hand), the interaction rates, the report
// notes and table, and the menu choice remembered between calls.
#include "editors/drift_damping_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/test_support.h"
#include "dialogue/switches.h"
#include "model/statpar.h"
#include "model/vessel_data.h"

namespace pelhor {
namespace {

class DriftDampingEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        VESSEL_DAT.reset();
        STATPAR.reset();
    }
    void TearDown() override {
        VESSEL_DAT.reset();
        STATPAR.reset();
    }
    // Head-sea drift coefficients constant in frequency: surge 1000 N/m2, sway and yaw 0, at 0.5 and
    // 1.0 rad/s, direction 0.
    static void head_sea_coefficients() {
        auto& c = VESSEL_DAT.cwad;
        c.fre.resize(2);
        c.fre(1) = 0.5f;
        c.fre(2) = 1.0f;
        c.dir.resize(1);
        c.dir(1) = 0.0f;
        c.coef.resize(2, 1, 3);
        c.coef(1, 1, 1) = c.coef(2, 1, 1) = 1000.0f;
        VESSEL_DAT.drift_flag = 1;
    }
    struct Outcome {
        std::vector<std::string> screen, report;
        int status = 0;
    };
    Outcome edit(const std::string& answers, int ifile = 1, int batch = 1) {
        test::LineDialogue dialogue(answers, batch);
        TEPUSW[SW_FILE] = ifile;
        test::CapturedUnit report(dialogue.dir(), 20, "report.txt");
        Outcome o;
        MODWDDMP6(o.status);
        o.report = report.lines();
        o.screen = dialogue.screen();
        return o;
    }
};

TEST_F(DriftDampingEditorTest, EstimateWithoutDriftCoefficientsOnlyWarns) {
    const auto o = edit("2\n");
    EXPECT_TRUE(test::has_line(o.screen, " Wave-drift coefficients must exist"));
    EXPECT_TRUE(test::has_line_starting(o.screen, " *********** WARNING from MODWDDMP6"));
    EXPECT_EQ(VESSEL_DAT.wdamp_state, 0);
    EXPECT_TRUE(o.report.empty());
    EXPECT_EQ(o.status, 0);
}

TEST_F(DriftDampingEditorTest, TurningOffClearsTheFlagAndNotesIt) {
    VESSEL_DAT.wdamp_state = 1;
    const auto o = edit("1\n");
    EXPECT_TRUE(test::has_line(o.screen, "      Wave-drift damping coefficients exist"));
    EXPECT_EQ(VESSEL_DAT.wdamp_state, 0);
    EXPECT_EQ(o.report, (std::vector<std::string>{"", "        Wave-drift damping turned off", ""}));
}

TEST_F(DriftDampingEditorTest, EstimateWithLengthZeroFollowsAranhasFormula) {
    head_sea_coefficients();
    VESSEL_DAT.wdamp_length = 80.0f;
    const auto o = edit("2\n0\n", 4);
    EXPECT_EQ(VESSEL_DAT.wdamp_state, 1);
    EXPECT_FLOAT_EQ(VESSEL_DAT.wdamp_length, 0.0f);
    // head seas, coefficient constant in frequency: B11 = 4 w F / g = 4 * 0.5 * 1000 / 9.81
    ASSERT_EQ(VESSEL_DAT.cwad.damping[0].size1(), 2);
    EXPECT_NEAR(VESSEL_DAT.cwad.damping[0](1, 1, 1), 203.8736, 1e-3);
    EXPECT_NEAR(VESSEL_DAT.cwad.damping[0](2, 1, 1), 407.7472, 1e-3);
    // the yaw term scales with the length squared
    EXPECT_FLOAT_EQ(VESSEL_DAT.cwad.damping[2](1, 1, 3), 0.0f);
    const std::string note = "        Wave-drift damping coefficients calculated using Aranha's method";
    EXPECT_TRUE(test::has_line(o.screen, note));
    EXPECT_TRUE(test::has_line(o.report, note));
    // report switch 4: no table
    EXPECT_FALSE(test::has_line_starting(o.report, " ============= Wavedrift damping coefficients"));
}

TEST_F(DriftDampingEditorTest, TableWithReportSwitchFive) {
    head_sea_coefficients();
    const auto o = edit("2\n0\n", 5);
    const int at = test::index_of(
        o.report, " ============= Wavedrift damping coefficients =============================");
    ASSERT_GE(at, 0);
    ASSERT_GT(static_cast<int>(o.report.size()), at + 8);
    EXPECT_EQ(o.report[static_cast<std::size_t>(at + 2)],
              "IFRE IDIR IDOF   Freq    Dir         COEFF(IFRE,IDIR,IDOF,1:3)");
    // frequency outermost, degree of freedom innermost: (1,1,1), (1,1,2), (1,1,3), (2,1,1), ...
    EXPECT_EQ(o.report[static_cast<std::size_t>(at + 3)],
              "    1    1    1  0.5000    0.00   0.20387E+03   0.00000E+00   0.00000E+00");
    EXPECT_EQ(o.report[static_cast<std::size_t>(at + 6)],
              "    2    1    1  1.0000    0.00   0.40775E+03   0.00000E+00   0.00000E+00");
}

TEST_F(DriftDampingEditorTest, InteractionRatesWithinPlusMinusOne) {
    auto o = edit("3\n-1 1\n");
    EXPECT_EQ(VESSEL_DAT.interaction_flag, 1);
    EXPECT_FLOAT_EQ(VESSEL_DAT.interaction[0], -1.0f);
    EXPECT_FLOAT_EQ(VESSEL_DAT.interaction[1], 1.0f);
    EXPECT_TRUE(test::has_line(o.screen, "      Additional wavedrift/current interaction coefficients exist"));
    EXPECT_EQ(o.report, (std::vector<std::string>{
                            "", "        Additional wavedrift/current interaction coefficients:", "",
                            "         Surge:      -1.0000 1/(m/s)         Sway :       1.0000 1/(m/s)"}));
    // typed, 1.5 is refused and the rates are asked one by one (a batch run would end at the
    // refusal); the second call offers option 3 again
    o = edit("\n1.5 0\n0.25\n-0.5\n", 1, 0);
    EXPECT_FLOAT_EQ(VESSEL_DAT.interaction[0], 0.25f);
    EXPECT_FLOAT_EQ(VESSEL_DAT.interaction[1], -0.5f);
    EXPECT_TRUE(test::has_line_starting(o.screen, " Valid range of parameter"));
}

TEST_F(DriftDampingEditorTest, EndOfInputReturnsANegativeStatus) {
    head_sea_coefficients();
    const auto o = edit("2\n");
    EXPECT_LT(o.status, 0);
    EXPECT_EQ(VESSEL_DAT.wdamp_state, 0);
}

}  // namespace
}  // namespace pelhor
