// LINE DATA of MODIFY SYSTEM driven by scripted answers: lines created, copied and deleted, the angle
// pattern, fairleads for all lines, tension defaults and the winch run lengths, each checked against
// the data model and the listing (values worked out by hand).
#include "editors/line_editor.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "../model/test_support.h"

namespace pelhor {
namespace {

constexpr double kDeg = 180.0 / 3.14159265358979;

class LineEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        MOORING_DAT.reset();
        n_ = 0;
    }
    void TearDown() override { MOORING_DAT.reset(); }

    // A mode-1 line at `angle_deg`, 1000 kN, winch allowed, initialised.
    void line(int l, float angle_deg, int mode = 1) {
        MooringDat& m = MOORING_DAT;
        m.lichar(l) = 1;
        m.inilin(l) = mode;
        m.iwirun(l) = 1;
        m.intact(l) = 1;
        m.alfa(l) = static_cast<float>(angle_deg / kDeg);
        m.tens(l) = 1.0e6f;
        m.tpx1(l) = 10.0f * static_cast<float>(l);
        m.tpx2(l) = -2.0f;
        m.xhor(l) = 900.0f;
        m.brklin(l) = 5.0e6f;
        m.line_list(++n_) = l;
    }
    std::vector<int> list() const {
        std::vector<int> v;
        for (int k = 1; k <= n_; ++k) v.push_back(MOORING_DAT.line_list(k));
        return v;
    }
    // Runs the editor on the answers; returns the screen.
    std::vector<std::string> edit(const std::string& answers, int batch = 1) {
        test::LineDialogue dialogue(answers, batch);
        UnitList units;
        units(2) = 6;
        MODLIN(MOORING_DAT, n_, MAX_LINES, MAX_CHARACTERISTICS, position_, units, defined_);
        return dialogue.screen();
    }
    int n_ = 0, defined_ = -1;
    std::array<float, 6> position_{};
};

TEST_F(LineEditorTest, FirstLinesGetTheDefaultData) {
    const auto screen = edit("y\n4\n9\ne\n0\n");
    EXPECT_EQ(list(), (std::vector<int>{4, 9}));
    EXPECT_EQ(defined_, 1);
    for (int l : {4, 9}) {
        const MooringDat& m = MOORING_DAT;
        EXPECT_EQ(MOORING_DAT.lichar(l), 1);
        EXPECT_EQ(MOORING_DAT.inilin(l), 1);
        EXPECT_EQ(MOORING_DAT.iwirun(l), 1);
        EXPECT_EQ(MOORING_DAT.intact(l), 1);
        EXPECT_EQ(MOORING_DAT.inireq(l), 1);
        EXPECT_FLOAT_EQ(MOORING_DAT.tens(l), 1.0e6f);
        EXPECT_FLOAT_EQ(MOORING_DAT.brklin(l), 6.0e6f);
        EXPECT_FLOAT_EQ(m.line_real(LR_ALFA, l), 0.0f);
    }
    EXPECT_TRUE(test::has_line_ending(screen, "*** WARNING ***, No LINE DATA specified. The following default"));
    EXPECT_TRUE(test::has_line_ending(screen, "Breaking strength of line= 6000. (kN)"));
    EXPECT_TRUE(test::has_line_ending(screen, "Tension at fairlead      = 1000. (kN)"));
    EXPECT_TRUE(test::has_line_ending(screen, "Line characteristic No.   1"));
}

TEST_F(LineEditorTest, ChoosingNoLineAsksAgainAndNoLeaves) {
    const auto screen = edit("y\ne\nn\n");
    EXPECT_EQ(n_, 0);
    EXPECT_EQ(defined_, 0);
    int asked = 0;
    for (const auto& s : screen) asked += s.find("No lines are defined; create new line(s) ?") != std::string::npos;
    EXPECT_EQ(asked, 2);
}

TEST_F(LineEditorTest, CopyThenDelete) {
    line(2, 30.0f);
    line(5, 120.0f, 2);
    MOORING_DAT.xwinch(2) = 3.5f;
    MOORING_DAT.xllc(4, 1, 2) = 777.0f;
    // copy to 7 and 3 from 2, then delete 5
    edit("2\n7\n3\ne\n2\n1\n5\ne\n0\n");
    EXPECT_EQ(list(), (std::vector<int>{2, 3, 7}));
    for (int l : {3, 7}) {
        for (int f = 1; f <= LINE_INTS; ++f) EXPECT_EQ(MOORING_DAT.line_int(f, l), MOORING_DAT.line_int(f, 2)) << f;
        for (int f = 1; f <= LINE_REALS; ++f) EXPECT_EQ(MOORING_DAT.line_real(f, l), MOORING_DAT.line_real(f, 2)) << f;
        EXPECT_EQ(MOORING_DAT.xllc(4, 1, l), 777.0f);
    }
    EXPECT_EQ(defined_, 1);
}

TEST_F(LineEditorTest, AnglePatternSkipsAnchoredLines) {
    line(1, 0);
    line(2, 0, 2);
    line(3, 0, 3);
    MOORING_DAT.x1ganc(3) = 1234.0f;
    line(4, 0);
    line(5, 0, 2);
    // the start offered is the first line's direction: taking it leaves every line as it is
    MOORING_DAT.alfa(2) = 1.0f;
    edit("9\ny\n/\n0\n");
    EXPECT_FLOAT_EQ(MOORING_DAT.alfa(2), 1.0f);
    EXPECT_EQ(MOORING_DAT.inireq(1), 0);
    // four eligible lines: step 90 degrees from a start of 45
    edit("9\ny\n45\n0\n");
    const std::array<int, 4> eligible{1, 2, 4, 5};
    const std::array<double, 4> expected{45, 135, 225, 315};
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(MOORING_DAT.alfa(eligible[k]) * kDeg, expected[k], 1e-4);
    EXPECT_FLOAT_EQ(MOORING_DAT.alfa(3), 0.0f);
    EXPECT_FLOAT_EQ(MOORING_DAT.x1ganc(3), 1234.0f);
    EXPECT_EQ(MOORING_DAT.inireq(3), 0);
    EXPECT_EQ(MOORING_DAT.inireq(1), 1);
    // a negative start keeps negative angles: -90, 0, 90, 180
    edit("9\ny\n-90\n0\n");
    EXPECT_NEAR(MOORING_DAT.alfa(1) * kDeg, -90.0, 1e-4);
    EXPECT_NEAR(MOORING_DAT.alfa(5) * kDeg, 180.0, 1e-4);
}

TEST_F(LineEditorTest, FairleadsForAllLinesFollowTheirDirections) {
    line(1, 90.0f);
    line(2, 225.0f, 2);
    line(3, 0.0f, 3);
    MOORING_DAT.x1ganc(3) = 1500.0f;
    MOORING_DAT.x2ganc(3) = 500.0f;
    position_ = {500.0f, 500.0f, 0, 0, 0, 0};
    edit("7\ny\n40\n20\n0\n");
    EXPECT_FLOAT_EQ(MOORING_DAT.tpx1(1), 0.0f);
    EXPECT_FLOAT_EQ(MOORING_DAT.tpx2(1), 20.0f);
    EXPECT_FLOAT_EQ(MOORING_DAT.tpx1(2), -40.0f);
    EXPECT_FLOAT_EQ(MOORING_DAT.tpx2(2), -20.0f);
    // the anchor lies east of the vessel, not of the origin: the fairlead goes to (40, 0)
    EXPECT_FLOAT_EQ(MOORING_DAT.tpx1(3), 40.0f);
    EXPECT_FLOAT_EQ(MOORING_DAT.tpx2(3), 0.0f);
}

TEST_F(LineEditorTest, ZeroTensionIsOfferedAsItStandsAndKept) {
    line(1, 0);
    MOORING_DAT.tens(1) = 0.0f;
    // a negative tension is refused; the offer, 0 (the value in force), is taken and changes nothing
    const auto screen = edit("10\nn\n1\ne\n-5\n/\n0\n", 0);
    EXPECT_FLOAT_EQ(MOORING_DAT.tens(1), 0.0f);
    EXPECT_EQ(MOORING_DAT.inireq(1), 0);
    bool refused = false;
    for (const auto& s : screen) refused = refused || s.find("Valid range of parameter  1 is") != std::string::npos;
    EXPECT_TRUE(refused);
}

TEST_F(LineEditorTest, RunLengthsNeedAnInitialisedLine) {
    line(1, 0);
    line(2, 0);
    MOORING_DAT.xwinch(2) = 4.0f;
    // line 1's data changed: it waits for initialisation and its run length cannot be changed
    auto screen = edit("8\n1\ne\n1\n10\n/\n/\n13\n2\ne\n/\n0\n");
    EXPECT_EQ(MOORING_DAT.inireq(1), 1);
    EXPECT_TRUE(test::has_line_ending(screen, "  1          Line not initialized"));
    // no value decoded for line 2: its run length and state stay
    EXPECT_FLOAT_EQ(MOORING_DAT.xwinch(2), 4.0f);
    EXPECT_EQ(MOORING_DAT.inireq(2), 0);
    MOORING_DAT.inireq(1) = 1;
    MOORING_DAT.iwirun(2) = 0;
    screen = edit("13\n0\n");
    EXPECT_TRUE(test::has_line_ending(screen, "Not possible to change run length of any winch"));
}

}  // namespace
}  // namespace pelhor
