// THRUSTERS of MODIFY SYSTEM driven by scripted answers: new thrusters asked in full, removal with
// renumbering, the per-option tables and questions in kN, degrees and m, and the ATA control flag.
#include "editors/thruster_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/test_support.h"

namespace pelhor {
namespace {

class ThrusterEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        t_.reset();
        iata_ = -1;
    }
    // Thruster k with values that tell it apart: x 10k m, y -k m, force k kN, direction 0.1k rad,
    // capacity 100k kN, type 1 + (k even), ATA flag 2 for k odd.
    void numbered(int n) {
        t_.count = n;
        for (int k = 1; k <= n; ++k) {
            const auto i = static_cast<std::size_t>(k);
            t_.ttpx1[i] = 10.0f * k;
            t_.ttpx2[i] = -1.0f * k;
            t_.tforce[i] = 1000.0f * k;
            t_.tdir[i] = 0.1f * k;
            t_.ftmax[i] = 1.0e5f * k;
            t_.ithrty[i] = 1 + (k % 2 == 0 ? 1 : 0);
            t_.ithrdp[i] = k % 2 == 1 ? 2 : 1;
        }
    }
    std::vector<std::string> edit(const std::string& answers, int batch = 1) {
        test::LineDialogue dialogue(answers, batch);
        UnitList units;
        MODTHR(t_, iata_, units);
        return dialogue.screen();
    }
    static bool asked(const std::vector<std::string>& screen, const std::string& question) {
        return test::has_line_starting(screen, " " + question);
    }
    ThrusterDat t_;
    int iata_ = -1;
};

TEST_F(ThrusterEditorTest, RaisingTheCountAsksOnlyTheNewThruster) {
    numbered(2);
    t_.ftmax[3] = 0.0f;
    // type offered 1, direction 90 deg, force 50 kN, capacity kept (offered 400 kN), x 12, y -3
    const auto screen = edit("1\n3\n/\n90\n50\n/\n12\n-3\n0\n");
    EXPECT_EQ(t_.count, 3);
    EXPECT_EQ(t_.ithrty[3], 1);
    EXPECT_NEAR(t_.tdir[3], 1.5707963, 1e-6);  // pi / 2
    EXPECT_FLOAT_EQ(t_.tforce[3], 50000.0f);
    EXPECT_FLOAT_EQ(t_.ftmax[3], 400000.0f);
    EXPECT_FLOAT_EQ(t_.ttpx1[3], 12.0f);
    EXPECT_FLOAT_EQ(t_.ttpx2[3], -3.0f);
    // ATA not defined: no question, flag 1
    EXPECT_EQ(t_.ithrdp[3], 1);
    EXPECT_FALSE(asked(screen, "Is thruster 3 controlled by ATA system ?"));
    EXPECT_TRUE(test::has_line(screen, " Thruster  3 isAZIMUTH"));
    EXPECT_TRUE(test::has_line(screen, " ( 1 = Azimuth,   2 = Fixed )"));
    EXPECT_TRUE(asked(screen, "Type - thruster 3"));
    EXPECT_FALSE(asked(screen, "Type - thruster 1"));
    EXPECT_FALSE(asked(screen, "Type - thruster 2"));
    EXPECT_FLOAT_EQ(t_.tforce[2], 2000.0f);
    EXPECT_TRUE(test::has_line_with(screen, "Capacity of thruster 3 ( kN )", "0.400000E+03"));
}

TEST_F(ThrusterEditorTest, NewControlledThrusterWhileAtaIsOnRaisesTheState) {
    iata_ = 1;
    edit("1\n1\n2\n0\n0\n100\n0\n0\ny\n0\n");
    EXPECT_EQ(t_.count, 1);
    EXPECT_EQ(t_.ithrty[1], 2);
    EXPECT_EQ(t_.ithrdp[1], 2);
    EXPECT_EQ(iata_, 2);
    // back to no thrusters: the state with controlled thrust falls back to on
    edit("1\n0\n0\n");
    EXPECT_EQ(t_.count, 0);
    EXPECT_EQ(iata_, 1);
}

TEST_F(ThrusterEditorTest, LoweringTheCountRenumbersTheKeptThrusters) {
    numbered(4);
    // remove 1, then 1 again (already removed: asked again in a session), then 3
    const auto screen = edit("1\n2\n1\n1\n3\n0\n", 0);
    ASSERT_EQ(t_.count, 2);
    struct Expect { int slot, old; };
    for (const Expect e : {Expect{1, 2}, Expect{2, 4}}) {
        const auto i = static_cast<std::size_t>(e.slot);
        EXPECT_FLOAT_EQ(t_.ttpx1[i], 10.0f * e.old) << e.slot;
        EXPECT_FLOAT_EQ(t_.ttpx2[i], -1.0f * e.old) << e.slot;
        EXPECT_FLOAT_EQ(t_.tforce[i], 1000.0f * e.old) << e.slot;
        EXPECT_FLOAT_EQ(t_.tdir[i], 0.1f * e.old) << e.slot;
        EXPECT_FLOAT_EQ(t_.ftmax[i], 1.0e5f * e.old) << e.slot;
        EXPECT_EQ(t_.ithrty[i], 2) << e.slot;
        EXPECT_EQ(t_.ithrdp[i], 1) << e.slot;
    }
    int removal_questions = 0;
    for (const auto& l : screen) removal_questions += l.rfind(" Removal of thruster", 0) == 0 ? 1 : 0;
    EXPECT_EQ(removal_questions, 3);
}

TEST_F(ThrusterEditorTest, RemovedThrusterNamedAgainEndsABatchRun) {
    // the answer after the refused one (3) was written for another question: nothing is removed
    numbered(4);
    GTEST_FLAG_SET(death_test_style, "fast");  // the child writes the screen file read here after it
    test::LineDialogue dialogue("1\n2\n1\n1\n3\n0\n");
    UnitList units;
    EXPECT_EXIT(MODTHR(t_, iata_, units), ::testing::ExitedWithCode(2),
                "Answer \"1\" refused in batch mode; question: Removal of thruster");
    EXPECT_EQ(test::refusal_shown(dialogue.screen()),
              test::refusal_block("Removal of thruster", "1", "the thruster is already removed"));
}

TEST_F(ThrusterEditorTest, AnswerZeroAsksEveryThruster) {
    numbered(2);
    const auto screen = edit("5\n0\n5.5\n-2\n-30\n40\n0\n");
    EXPECT_FLOAT_EQ(t_.ttpx1[1], 5.5f);
    EXPECT_FLOAT_EQ(t_.ttpx2[1], -2.0f);
    EXPECT_FLOAT_EQ(t_.ttpx1[2], -30.0f);
    EXPECT_FLOAT_EQ(t_.ttpx2[2], 40.0f);
    EXPECT_TRUE(test::has_line(screen, " Thruster            X (m)      Y (m)"));
    EXPECT_TRUE(test::has_line(screen, "     1               10.00      -1.00"));
    EXPECT_TRUE(test::has_line(screen, "     2               20.00      -2.00"));
    EXPECT_TRUE(test::has_line(screen, " Neg. number => RETURN"));
    EXPECT_TRUE(test::has_line(screen, "           0 => New coord. of all thrusters"));
}

TEST_F(ThrusterEditorTest, ForceCapacityTypeAndDirectionInDialogueUnits) {
    numbered(2);
    // force of 2: 250 kN; capacity of 1: 900 kN; type of 2: azimuth at -45 deg; a negative number returns
    const auto screen = edit("2\n2\n250\n3\n1\n900\n4\n2\n1\n-45\n2\n-1\n0\n");
    EXPECT_FLOAT_EQ(t_.tforce[2], 250000.0f);
    EXPECT_FLOAT_EQ(t_.tforce[1], 1000.0f);
    EXPECT_FLOAT_EQ(t_.ftmax[1], 900000.0f);
    EXPECT_EQ(t_.ithrty[2], 1);
    EXPECT_NEAR(t_.tdir[2], -0.7853982, 1e-6);  // -pi / 4
    // rows (behind the dialogue's leading blank): force 2 kN of thruster 2; 0.2 rad = 11.459 deg of
    // the fixed thruster 2
    EXPECT_TRUE(test::has_line(screen, " Thruster             Force (kN)"));
    EXPECT_TRUE(test::has_line(screen, "      2                     2.0"));
    EXPECT_TRUE(test::has_line(screen, " Thruster     type    Direction rel. vessel (deg.)"));
    EXPECT_TRUE(test::has_line(screen, "     2     FIXED            11.5"));
    EXPECT_TRUE(test::has_line(screen, " Neg. number  = > RETURN"));
    EXPECT_TRUE(test::has_line(screen, " Thruster  2 isFIXED"));
}

TEST_F(ThrusterEditorTest, AtaControlOffersThePresentSetting) {
    numbered(2);
    iata_ = 1;
    // thruster 1 is controlled: the default is YES; thruster 2 is not: the default is NO. Taken, the
    // offers change nothing
    auto screen = edit("6\n0\n/\n/\n0\n");
    EXPECT_EQ(t_.ithrdp[1], 2);
    EXPECT_EQ(t_.ithrdp[2], 1);
    EXPECT_EQ(iata_, 1);
    EXPECT_TRUE(test::has_line_with(screen, "Is thruster 1 controlled by ATA system ?", "(Y)"));
    EXPECT_TRUE(test::has_line_with(screen, "Is thruster 2 controlled by ATA system ?", "(N)"));
    screen = edit("6\n0\nn\ny\n0\n");
    EXPECT_EQ(t_.ithrdp[1], 1);
    EXPECT_EQ(t_.ithrdp[2], 2);
    EXPECT_EQ(iata_, 2);
    EXPECT_TRUE(test::has_line(screen, " Thruster controlled by ATA syst."));
    EXPECT_TRUE(test::has_line(screen, "      1                 y"));
    EXPECT_TRUE(test::has_line(screen, "      2                 n"));
}

TEST_F(ThrusterEditorTest, ReportsInsteadOfAskingWithoutThrustersOrAta) {
    const auto none = edit("2\n0\n");
    EXPECT_TRUE(test::has_line(none, "     * No thrusters exists"));
    EXPECT_FALSE(asked(none, "Thruster number"));
    numbered(1);
    const auto no_ata = edit("6\n0\n");
    EXPECT_TRUE(test::has_line(no_ata, "     * ATA system has NOT been defined"));
    EXPECT_FALSE(asked(no_ata, "Thruster number"));
    EXPECT_EQ(t_.ithrdp[1], 2);
}

TEST_F(ThrusterEditorTest, CountOutOfRangeIsRefusedAndBatchEndOfInputEndsTheEditor) {
    numbered(2);
    // 13 refused (asked again in an interactive run), 0 taken
    const auto screen = edit("1\n13\n0\n0\n", 0);
    EXPECT_EQ(t_.count, 0);
    EXPECT_TRUE(test::has_line_starting(screen, " Valid range of parameter"));
    t_.count = 2;
    // the input ends at the count question: the editor returns with nothing changed
    edit("1\n");
    EXPECT_EQ(t_.count, 2);
    edit("1\n4\n");
    EXPECT_EQ(t_.count, 2);
}

}  // namespace
}  // namespace pelhor
