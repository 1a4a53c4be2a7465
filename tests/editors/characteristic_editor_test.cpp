// LINE CHARACTERISTICS of MODIFY SYSTEM and the segment pool, driven by scripted answers: the default
// characteristic, copy and delete, the method switch, the block moves of the pool, the segment
// questions and their fallbacks, and the direct table (values worked out by hand).
#include "editors/characteristic_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/test_support.h"
#include "editors/segment_editor.h"

namespace pelhor {
namespace {

class CharacteristicEditorTest : public ::testing::Test {
protected:
    void SetUp() override { MOORING_DAT.reset(); }
    void TearDown() override { MOORING_DAT.reset(); }

    // A computed characteristic with a block of `segments` slots at the end of the pool; each slot's
    // length is 100 x characteristic + segment.
    void computed(int ic, int segments) {
        MooringDat& m = MOORING_DAT;
        m.linpty(ic) = 2;
        m.npocha(ic) = 20;
        m.nvl(ic) = 1;
        m.nseg(ic) = segments;
        m.firstseg(ic) = slots_ + 1;
        for (int j = 1; j <= segments; ++j) {
            m.nel(slots_ + j) = 10;
            m.sleng(slots_ + j) = static_cast<float>(100 * ic + j);
        }
        m.nnel(ic) = 10 * segments;
        slots_ += segments;
        nlchar_ = std::max(nlchar_, ic);
    }
    std::vector<std::string> edit(const std::string& answers, int batch = 1) {
        test::LineDialogue dialogue(answers, batch);
        UnitList units;
        units(2) = 6;
        MODCHA(MOORING_DAT, nlchar_, slots_, max_elements_, nlines_, units);
        return dialogue.screen();
    }
    static bool shows(const std::vector<std::string>& screen, const std::string& text) {
        for (const auto& s : screen)
            if (s.find(text) != std::string::npos) return true;
        return false;
    }
    int nlchar_ = 0, slots_ = 0, max_elements_ = 0, nlines_ = 0;
};

TEST_F(CharacteristicEditorTest, CreatingTwoFromNothingGivesTheDefaultTwice) {
    const auto screen = edit("y\n2\n0\n");
    EXPECT_EQ(nlchar_, 2);
    EXPECT_EQ(slots_, 2);
    EXPECT_EQ(max_elements_, 30);
    const MooringDat& m = MOORING_DAT;
    for (int ic : {1, 2}) {
        auto& d = MOORING_DAT;
        EXPECT_EQ(d.linpty(ic), 2);
        EXPECT_EQ(d.npocha(ic), 40);
        EXPECT_EQ(d.nseg(ic), 1);
        EXPECT_EQ(d.ichmod(ic), 1);
        EXPECT_FLOAT_EQ(d.x3ganc(ic), 100.0f);
        EXPECT_FLOAT_EQ(d.tmax(ic), 6.0e6f);
        const int s = d.firstseg(ic);
        EXPECT_EQ(s, ic);
        EXPECT_EQ(d.nel(s), 30);
        EXPECT_FLOAT_EQ(d.sleng(s), 900.0f);
        EXPECT_FLOAT_EQ(d.emod(s), 7.0e10f);  // 7.0E+7 kN/m2
        EXPECT_FLOAT_EQ(d.uwiw(s), 195.5f);   // 0.1955 kN/m
    }
    (void)m;
    EXPECT_TRUE(shows(screen, "Anchor Z-coordinate                     = 100.0  (m)"));
    int warnings = 0;
    for (const auto& s : screen) warnings += s.find("No LINE CHARACTERISTICS DATA specified") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(CharacteristicEditorTest, CopyIsWholeWithItsLevels) {
    // characteristic 1 of two levels (table ZL 100 and 95 m) and two segments, copied to a new 2 and
    // to itself
    computed(1, 2);
    MooringDat& m = MOORING_DAT;
    m.nvl(1) = 2;
    m.zllc(1, 1) = 100.0f;
    m.zllc(2, 1) = 95.0f;
    m.tpx3(1) = 12.0f;
    m.x3ganc(1) = 112.0f;
    m.ichmod(1) = 0;  // its tables computed
    edit("2\nE\n1\n1\n0\n");
    EXPECT_EQ(nlchar_, 2);
    EXPECT_EQ(m.nvl(2), 2);
    EXPECT_FLOAT_EQ(m.zllc(1, 2), 100.0f);
    EXPECT_FLOAT_EQ(m.zllc(2, 2), 95.0f);
    EXPECT_FLOAT_EQ(m.x3ganc(2), 112.0f);
    EXPECT_EQ(m.nseg(2), 2);
    EXPECT_NE(m.firstseg(2), m.firstseg(1));
    for (int j = 0; j < 2; ++j) EXPECT_FLOAT_EQ(m.sleng(m.firstseg(2) + j), m.sleng(m.firstseg(1) + j)) << j;
    // the new segments are yet to be computed into tables
    EXPECT_EQ(m.ichmod(2), 1);
    EXPECT_EQ(m.ichmod(1), 0);
}

TEST_F(CharacteristicEditorTest, DeletingKeepsTheFirstAndTheirSlots) {
    for (int ic = 1; ic <= 5; ++ic) computed(ic, 1);
    MOORING_DAT.nnel(4) = 500;
    max_elements_ = 500;
    edit("1\n2\ny\n0\n");
    EXPECT_EQ(nlchar_, 3);
    EXPECT_EQ(slots_, 5);
    EXPECT_EQ(max_elements_, 10);
}

TEST_F(CharacteristicEditorTest, PoolClosesTheHoleAndAppendsTheNewBlock) {
    computed(1, 2);
    computed(2, 3);
    computed(3, 2);
    int status = 0;
    DELSEG(2, MOORING_DAT, 3, slots_, 6, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(slots_, 4);
    EXPECT_EQ(MOORING_DAT.firstseg(3), 3);  // moved down by 3
    EXPECT_FLOAT_EQ(MOORING_DAT.sleng(3), 301.0f);
    EXPECT_FLOAT_EQ(MOORING_DAT.sleng(4), 302.0f);
    CRESEG(2, 2, MOORING_DAT, 3, slots_, MAX_SEGMENTS, 6, status);
    EXPECT_EQ(MOORING_DAT.firstseg(2), 5);
    EXPECT_EQ(MOORING_DAT.nseg(2), 2);
    EXPECT_EQ(slots_, 6);
    // beyond the capacity: fewer segments and the warning
    test::LineDialogue dialogue("");
    slots_ = MAX_SEGMENTS - 1;
    CRESEG(1, 3, MOORING_DAT, 3, slots_, MAX_SEGMENTS, 6, status);
    EXPECT_EQ(MOORING_DAT.nseg(1), 1);
    EXPECT_EQ(slots_, MAX_SEGMENTS);
    EXPECT_TRUE(shows(dialogue.screen(), "NOT POSSIBLE TO ALOCATE SPACE FOR   3NEW SEGMENTS, ONLY   1 ARE ACCEPTED"));
}

TEST_F(CharacteristicEditorTest, SegmentCountIsOfferedUpToTheFreeSlots) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child writes the screen file read here after it
    slots_ = 191;
    computed(1, 4);  // 195 slots in use: 5 free, the block of 4 still counted
    // one characteristic: chosen by a single number; 6 segments are refused, which ends the batch run
    test::LineDialogue dialogue("10\n1\n6\n");
    UnitList units;
    units(2) = 6;
    EXPECT_EXIT(MODCHA(MOORING_DAT, nlchar_, slots_, max_elements_, nlines_, units), ::testing::ExitedWithCode(2),
                "Answer \"6\" refused in batch mode; question: Number of segments");
    const auto screen = dialogue.screen();
    // offered from 1 to the 5 free slots; the refusal block names the question and the answer
    const int range = test::index_of(screen, " Valid range of parameter  1 is (   0.100000E+01 ,   0.500000E+01 )");
    ASSERT_GE(range, 0);
    EXPECT_EQ(test::refusal_shown(screen, range), test::refusal_block("Number of segments", "6"));
}

TEST_F(CharacteristicEditorTest, ZeroedSlotOffersTheFallbacks) {
    computed(1, 1);
    const int s = MOORING_DAT.firstseg(1);
    for (int f = 1; f <= SEG_INTS; ++f) MOORING_DAT.seg_int(f, s) = 0;
    for (int f = 1; f <= SEG_REALS; ++f) MOORING_DAT.seg_real(f, s) = 0.0f;
    // every default taken but the modulus, which has no fallback
    test::LineDialogue dialogue("/\n/\n/\n/\n7e7\n/\n/\n/\n/\n/\n/\n");
    UnitList units;
    units(2) = 6;
    EditorDialogue d(units);
    SegmentFlags all;
    all.ints.fill(1);
    all.reals.fill(1);
    EXPECT_EQ(MODSGD(d, 1, 1, all, MOORING_DAT, MAX_BUOYS, true), 0);
    const MooringDat& m = MOORING_DAT;
    (void)m;
    EXPECT_EQ(MOORING_DAT.nel(s), 30);
    EXPECT_EQ(MOORING_DAT.ibuoy(s), 0);
    EXPECT_FLOAT_EQ(MOORING_DAT.sleng(s), 1000.0f);
    EXPECT_FLOAT_EQ(MOORING_DAT.dia(s), 0.077f);
    EXPECT_FLOAT_EQ(MOORING_DAT.emfact(s), 1.0f);
    EXPECT_FLOAT_EQ(MOORING_DAT.uwiw(s), 195.5f);
    EXPECT_FLOAT_EQ(MOORING_DAT.watfac(s), 0.81f);
    EXPECT_EQ(MOORING_DAT.nea(s), 1);
    EXPECT_EQ(MOORING_DAT.istrain(s), 1);
}

TEST_F(CharacteristicEditorTest, StressStrainSegmentAsksNoElasticity) {
    computed(1, 1);
    MOORING_DAT.nea(1) = 3;
    MOORING_DAT.emod(1) = 5.0f;
    const auto screen = edit("15\n1\n0\n");
    EXPECT_TRUE(shows(screen, "Stress - strain curve is used for this segment"));
    EXPECT_FALSE(shows(screen, "Modulus of elasticity"));
    EXPECT_FLOAT_EQ(MOORING_DAT.emod(1), 5.0f);
}

TEST_F(CharacteristicEditorTest, ItemsOfComputedDataRefuseDirectTables) {
    computed(1, 1);
    MOORING_DAT.linpty(1) = 1;
    MOORING_DAT.x3ganc(1) = 20000.0f;
    auto screen = edit("7\n1\n0\n");
    EXPECT_TRUE(shows(screen, "Not possible to modify any of the selected line characteristics"));
    // an anchor Z the system file takes is offered as itself, one beyond it as 100 m
    MOORING_DAT.linpty(1) = 2;
    screen = edit("8\n1\n/\n0\n");
    EXPECT_FLOAT_EQ(MOORING_DAT.x3ganc(1), 20000.0f);
    MOORING_DAT.x3ganc(1) = 2.0e6f;
    screen = edit("8\n1\n/\n0\n");
    EXPECT_FLOAT_EQ(MOORING_DAT.x3ganc(1), 100.0f);
}

TEST_F(CharacteristicEditorTest, SwitchingCatToFemAsksOnlyTableSizeAndLevels) {
    computed(1, 1);
    const auto screen = edit("3\n1\n3\n25\n2\n0\n");
    EXPECT_EQ(MOORING_DAT.linpty(1), 3);
    EXPECT_EQ(MOORING_DAT.npocha(1), 25);
    EXPECT_EQ(MOORING_DAT.nvl(1), 2);
    EXPECT_FALSE(shows(screen, "Z-coordinate of fairlead"));
    EXPECT_FALSE(shows(screen, "Number of segments"));
}

TEST_F(CharacteristicEditorTest, DirectTableKeptInTheLinesThatUseIt) {
    computed(1, 1);
    MooringDat& m = MOORING_DAT;
    m.linpty(1) = 1;
    m.npocha(1) = 3;
    for (int l : {4, 6}) {
        m.lichar(l) = 1;
        m.line_list(++nlines_) = l;
    }
    // index 2 of the table: 500 m, 300 and 200 kN, 450 m, 100 kN
    edit("4\n1\nn\n2\n500\n300\n200\n450\n100\ne\n0\n");
    for (int l : {4, 6}) {
        EXPECT_FLOAT_EQ(m.xllc(2, 1, l), 500.0f);
        EXPECT_FLOAT_EQ(m.tenslc(2, 1, l), 3.0e5f);
        EXPECT_FLOAT_EQ(m.txlc(2, 1, l), 2.0e5f);
        EXPECT_FLOAT_EQ(m.susplc(2, 1, l), 450.0f);
        EXPECT_FLOAT_EQ(m.tenalc(2, 1, l), 1.0e5f);
        EXPECT_EQ(m.ilcset(l), 1);
    }
    // no line uses characteristic 2: its table cannot be kept
    test::LineDialogue dialogue("");
    UnitList units;
    units(2) = 6;
    EditorDialogue d(units);
    int status = 0;
    MODLCT(d, 2, m, nlines_, status);
    EXPECT_EQ(status, -1);
}

TEST_F(CharacteristicEditorTest, DirectTableToCatAsksEveryComputationItem) {
    computed(1, 1);
    MOORING_DAT.linpty(1) = 1;
    // method CAT, 20 entries, one level; contact yes, slope 0, friction 1; no current; fairlead Z 10, anchor
    // Z 110, 2000 kN; one segment with all its data
    const auto screen = edit("3\n1\n2\n20\n1\ny\n0\n1\nn\n10\n110\n2000\n1\n25\n0\n800\n0.1\n1e8\n1\n1\n0.81\n1\n0.2\n"
                             "6000\n0\n");
    for (const char* question : {"Model cable/seafloor contact?", "Bottom slope (=0.=> Horizontal bottom) (DEG)",
                                 "Friction coefficient between bottom and line",
                                 "Include current forces when computing line geometry ?", "Z-coordinate of fairlead (m)",
                                 "(Global) Z-coordinate of anchor (m)", "Max tension in the line characteristic table (kN)",
                                 "Number of segments", "Number of elements", "Breaking load (kN)"})
        EXPECT_TRUE(shows(screen, question)) << question;
    EXPECT_EQ(MOORING_DAT.linpty(1), 2);
    EXPECT_EQ(MOORING_DAT.ichmod(1), 1);
    EXPECT_FLOAT_EQ(MOORING_DAT.tmax(1), 2.0e6f);
    EXPECT_EQ(MOORING_DAT.nnel(1), 25);
    EXPECT_FLOAT_EQ(MOORING_DAT.brkstr(MOORING_DAT.firstseg(1)), 6.0e6f);
}

TEST_F(CharacteristicEditorTest, ZeroWeightRatioStopsABatchRunThatStopsOnErrors) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    computed(1, 1);
    auto ratio_zero = [&] {
        test::LineDialogue dialogue("/\n0\n", 2);
        UnitList units;
        units(2) = 6;
        EditorDialogue d(units);
        SegmentFlags weight;
        weight.reals[4] = weight.reals[5] = 1;
        MODSGD(d, 1, 1, weight, MOORING_DAT, MAX_BUOYS);
    };
    EXPECT_EXIT(ratio_zero(), ::testing::ExitedWithCode(2), "");
}

TEST_F(CharacteristicEditorTest, RefusedCharacteristicNumberAskedAgainOrEndsTheBatchRun) {
    // three characteristics, up to three to be chosen: 5 is none of them, X no number
    const auto choose = [](const std::string& answers, int batch) {
        test::LineDialogue dialogue(answers, batch);
        UnitList units;
        units(2) = 6;
        EditorDialogue d(units);
        int status = 0;
        return REAMIC(d, MAX_CHARACTERISTICS, 3, 3, 1, status);
    };
    EXPECT_EQ(choose("5\nX\n2\nE\n", 0), std::vector<int>{2});
    // the offered number (written "  1") taken by "/" or an empty answer, in a batch run too
    EXPECT_EQ(choose("/\n\n/\n", 1), (std::vector<int>{1, 2, 3}));
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(choose("5\n2\nE\n", 1), ::testing::ExitedWithCode(2),
                "Answer \"5\" refused in batch mode; question: Line characteristic number");
    EXPECT_EXIT(choose("X\n2\nE\n", 1), ::testing::ExitedWithCode(2),
                "Answer \"X\" refused in batch mode; question: Line characteristic number");
    EXPECT_EXIT(choose("1.5\n2\nE\n", 1), ::testing::ExitedWithCode(2),
                "Answer \"1.5\" refused in batch mode; question: Line characteristic number");
}

}  // namespace
}  // namespace pelhor
