// BUOY DATA of MODIFY SYSTEM driven by scripted answers: the default buoy, copying to new and old
// buoys, deleting the last buoys, the force table with its rising positions and the coefficients that
// follow it, drag and mass in kilo-units, the buoy selector and the marking of the characteristics
// that carry a changed buoy.
#include "editors/buoy_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/test_support.h"

namespace pelhor {
namespace {

class BuoyEditorTest : public ::testing::Test {
protected:
    void SetUp() override { m_.reset(); }
    // batch 0 for answers refused on the way: a batch run ends at a refused answer.
    std::vector<std::string> edit(const std::string& answers, int nlchar = 0, int nsegs = 0, int batch = 1) {
        test::LineDialogue dialogue(answers, batch);
        UnitList units;
        MODBUO(m_, n_, nlchar, nsegs, units);
        return dialogue.screen();
    }
    // Buoy b with a two-point table and five distinct coefficients.
    void two_points(int b) {
        m_.nfz(b) = 2;
        m_.ibdty(b) = 1;
        m_.zbuoy(b, 1) = -5.0f;
        m_.zbuoy(b, 2) = 5.0f;
        m_.fbuoy(b, 1) = 1.0e5f * b;
        m_.fbuoy(b, 2) = 2.0e5f * b;
        m_.cdh(b) = 1000.0f * b;
        m_.cdv(b) = 2000.0f;
        m_.bmass(b) = 3000.0f;
        m_.cmh(b) = 0.5f;
        m_.cmv(b) = 0.7f;
    }
    MooringDat m_;
    int n_ = 0;
};

TEST_F(BuoyEditorTest, CreatingFromNothingGivesDefaultBuoys) {
    const auto screen = edit("y\n3\n0\n");
    ASSERT_EQ(n_, 3);
    for (int b = 1; b <= 3; ++b) {
        EXPECT_EQ(m_.nfz(b), 1) << b;
        EXPECT_EQ(m_.ibdty(b), 1) << b;
        EXPECT_FLOAT_EQ(m_.zbuoy(b, 1), 0.0f) << b;
        EXPECT_FLOAT_EQ(m_.fbuoy(b, 1), 10000.0f) << b;
        for (float v : {m_.cdh(b), m_.cdv(b), m_.bmass(b), m_.cmh(b), m_.cmv(b)}) EXPECT_FLOAT_EQ(v, 0.0f) << b;
    }
    EXPECT_EQ(test::count_of(screen, " *** WARNING ***, No BUOY DATA specified. The following"), 1);
    EXPECT_EQ(test::count_of(screen, " Buoy No.                                =   1"), 1);
    EXPECT_EQ(test::count_of(screen, " Vertical force                          = 10.0   (kN)"), 1);
    EXPECT_EQ(test::count_of(screen, " Vertical added mass coefficient  = 0.0    (non-dim.)"), 1);
    EXPECT_TRUE(test::has_line(screen, " No OLD buoys exist"));
    EXPECT_TRUE(test::has_line(screen, "     1    2    3"));
}

TEST_F(BuoyEditorTest, NoToTheCreateQuestionLeaves) {
    edit("n\n");
    EXPECT_EQ(n_, 0);
    EXPECT_EQ(m_.nfz(1), 0);
}

TEST_F(BuoyEditorTest, DeletingTheLastBuoysMarksTheirUsers) {
    n_ = 5;
    // characteristic: type, first slot, slots, buoy of each slot
    struct Char { int linpty, first, nseg; std::vector<int> buoys; };
    const Char chars[] = {{2, 1, 2, {0, 4}},   // CAT, carries buoy 4: marked
                          {3, 3, 1, {5}},      // FEM, carries buoy 5: marked
                          {2, 4, 1, {2}},      // carries buoy 2, which stays: not marked
                          {1, 5, 1, {4}}};     // a direct table is not computed: not marked
    for (int c = 1; c <= 4; ++c) {
        const Char& ch = chars[c - 1];
        m_.linpty(c) = ch.linpty;
        m_.firstseg(c) = ch.first;
        m_.nseg(c) = ch.nseg;
        for (int j = 0; j < ch.nseg; ++j) m_.ibuoy(ch.first + j) = ch.buoys[static_cast<std::size_t>(j)];
    }
    const auto screen = edit("1\n2\ny\n0\n", 4, 5);
    EXPECT_EQ(n_, 3);
    EXPECT_EQ(m_.ichmod(1), 1);
    EXPECT_EQ(m_.ichmod(2), 1);
    EXPECT_EQ(m_.ichmod(3), 0);
    EXPECT_EQ(m_.ichmod(4), 0);
    EXPECT_TRUE(test::has_line_ending(screen, " There exist NOW   3 buoys"));
}

TEST_F(BuoyEditorTest, LongerTableKeepsTheCoefficientsAndAsksTheNewPoints) {
    n_ = 1;
    two_points(1);
    const auto screen = edit("3\n1\n4\n/\n/\n/\n/\n7\n300\n9\n400\n0\n");
    ASSERT_EQ(m_.nfz(1), 4);
    EXPECT_FLOAT_EQ(m_.zbuoy(1, 1), -5.0f);
    EXPECT_FLOAT_EQ(m_.zbuoy(1, 2), 5.0f);
    EXPECT_FLOAT_EQ(m_.zbuoy(1, 3), 7.0f);
    EXPECT_FLOAT_EQ(m_.zbuoy(1, 4), 9.0f);
    EXPECT_FLOAT_EQ(m_.fbuoy(1, 1), 1.0e5f);
    EXPECT_FLOAT_EQ(m_.fbuoy(1, 2), 2.0e5f);
    EXPECT_FLOAT_EQ(m_.fbuoy(1, 3), 3.0e5f);
    EXPECT_FLOAT_EQ(m_.fbuoy(1, 4), 4.0e5f);
    // the five coefficients now follow the eight table words
    EXPECT_FLOAT_EQ(m_.buoy_real(9, 1), 1000.0f);
    EXPECT_FLOAT_EQ(m_.buoy_real(10, 1), 2000.0f);
    EXPECT_FLOAT_EQ(m_.buoy_real(11, 1), 3000.0f);
    EXPECT_FLOAT_EQ(m_.buoy_real(12, 1), 0.5f);
    EXPECT_FLOAT_EQ(m_.buoy_real(13, 1), 0.7f);
    EXPECT_TRUE(test::has_line(screen, " Input to buoy number   1"));
    EXPECT_TRUE(test::has_line_starting(screen, " Vertical position for point no 4(m)"));
    EXPECT_TRUE(test::has_line_starting(screen, " Vertical force for point no 3 (kN)"));
}

TEST_F(BuoyEditorTest, SinglePointKeepsItsPositionWithoutAQuestion) {
    n_ = 1;
    m_.nfz(1) = 1;
    m_.zbuoy(1, 1) = 3.0f;
    // the position of a one-point table is not asked, nor changed (the file keeps what it was given)
    const auto screen = edit("3\n1\n1\n50\n0\n");
    EXPECT_FLOAT_EQ(m_.zbuoy(1, 1), 3.0f);
    EXPECT_FLOAT_EQ(m_.fbuoy(1, 1), 50000.0f);
    EXPECT_FALSE(test::has_line_starting(screen, " Vertical position for point no"));
}

TEST_F(BuoyEditorTest, PositionsMustRiseByATenthOfAMillimetre) {
    n_ = 1;
    two_points(1);
    // second position: 10.00005 refused, 10.0001 taken
    const auto screen = edit("3\n1\n2\n10\n1\n10.00005\n10.0001\n2\n0\n", 0, 0, 0);
    EXPECT_FLOAT_EQ(m_.zbuoy(1, 1), 10.0f);
    EXPECT_FLOAT_EQ(m_.zbuoy(1, 2), 10.0001f);
    EXPECT_FLOAT_EQ(m_.fbuoy(1, 2), 2000.0f);
    EXPECT_TRUE(test::has_line_starting(screen, " Valid range of parameter"));
}

TEST_F(BuoyEditorTest, CopyWithEighteenBuoysOffersTwoNewNumbers) {
    n_ = 18;
    for (int b = 1; b <= 18; ++b) two_points(b);
    // no old buoys, 3 new refused, 2 taken (19 and 20), copied from buoy 5
    const auto screen = edit("2\ne\n3\n2\n5\n0\n", 0, 0, 0);
    ASSERT_EQ(n_, 20);
    for (int b : {19, 20}) {
        EXPECT_EQ(m_.nfz(b), 2);
        EXPECT_FLOAT_EQ(m_.fbuoy(b, 1), 5.0e5f);
        EXPECT_FLOAT_EQ(m_.cdh(b), 5000.0f);
    }
    EXPECT_TRUE(test::has_line(screen, " and they will automatic be given no.  19,  20 and so on."));
    EXPECT_TRUE(test::has_line_starting(screen, " Valid range of parameter"));
    // at the limit no new number can be offered
    const auto full = edit("2\ne\n0\n");
    EXPECT_TRUE(test::has_line(full, " It is not possible to select any NEW buoy numbers"));
    EXPECT_EQ(n_, 20);
}

TEST_F(BuoyEditorTest, DragAndMassInKiloUnitsForAllBuoys) {
    n_ = 2;
    two_points(1);
    two_points(2);
    const auto screen = edit("4\nA\n2\n-3\n4.5\n0.8\n1.2\n/\n/\n/\n/\n/\n0\n");
    EXPECT_FLOAT_EQ(m_.cdh(1), 2000.0f);
    EXPECT_FLOAT_EQ(m_.cdv(1), -3000.0f);
    EXPECT_FLOAT_EQ(m_.bmass(1), 4500.0f);
    EXPECT_FLOAT_EQ(m_.cmh(1), 0.8f);
    EXPECT_FLOAT_EQ(m_.cmv(1), 1.2f);
    EXPECT_FLOAT_EQ(m_.cdh(2), 2000.0f);   // kept: 2 kN/(m/s)2
    EXPECT_FLOAT_EQ(m_.bmass(2), 3000.0f);
    EXPECT_TRUE(test::has_line_starting(screen, " Horizontal added-mass coefficient of buoy No. 2 (non-dim)"));
    EXPECT_TRUE(test::has_line(screen, " IB = A        : All (possibles) buoys selected"));
}

TEST_F(BuoyEditorTest, SelectorRefusesArgumentsOutOfRange) {
    test::LineDialogue dialogue("");
    UnitList units;
    EditorDialogue d(units);
    int status = 0;
    const auto chosen = REAMIB(d, MAX_BUOYS, 3, 1, 2, status);
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(chosen.empty());
    const auto screen = dialogue.screen();
    EXPECT_TRUE(test::has_line(screen, "            *** ERROR IN ROUTINE REAMIB ***"));
    EXPECT_TRUE(test::has_line(screen, "         INPUT PARAMETERS OUT OF RANGE:"));
    EXPECT_TRUE(test::has_line(screen, "         MXRBUO =   1 ICCHCK =   2"));
}

TEST_F(BuoyEditorTest, MarkingNeedsCharacteristicsAndSegmentsInUse) {
    m_.linpty(1) = 2;
    m_.firstseg(1) = 1;
    m_.nseg(1) = 1;
    m_.ibuoy(1) = 1;
    MRKBUO(1, m_, 0, 1);
    MRKBUO(1, m_, 1, 0);
    EXPECT_EQ(m_.ichmod(1), 0);
    MRKBUO(1, m_, 1, 1);
    EXPECT_EQ(m_.ichmod(1), 1);
}

}  // namespace
}  // namespace pelhor
