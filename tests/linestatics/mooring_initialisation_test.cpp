#include "linestatics/mooring_initialisation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "dialogue/switches.h"
#include "closed_form.h"
#include "finite_element_fixture.h"
#include "linestatics/catenary_line.h"
#include "numerics/geometry.h"

namespace pelhor {
namespace {

using test::FiniteElementLineTest;

class InitialisationTest : public FiniteElementLineTest {
protected:
    void SetUp() override {
        FiniteElementLineTest::SetUp();
        reset_lichar_range();
        MOORING_DAT.reset();
        SYSDIM.lines_in_use = SYSDIM.lines_read = 0;
        // characteristic 1: the chain of 20 elements, catenary route, 20 points, maximum 2000 kN
        characteristic(1, 2);
        segment(1, 800, 1000, 7.853982e8f, 20);
        MOORING_DAT.npocha(1) = 20;
        MOORING_DAT.tmax(1) = 2000e3f;
        MOORING_DAT.ichmod(1) = 1;
        SYSDIM.chars_read = 1;
    }
    // Line `line` on characteristic c given by its pretension of 800 kN in direction alfa (deg).
    void line_by_tension(int line, int c, float alfa_deg) {
        add_line(line, c);
        MOORING_DAT.inilin(line) = 1;
        MOORING_DAT.tens(line) = 800e3f;
        MOORING_DAT.alfa(line) = alfa_deg * DEGREE_F;
        MOORING_DAT.tpx1(line) = 40;
        MOORING_DAT.inireq(line) = 1;
    }
    int run(int mode = 0, int nlcur = 0, std::vector<float> zlev = {}, std::vector<float> vel = {},
            std::vector<float> dir = {}) {
        // interactive runs answer the pauses after failures
        test::LineDialogue dialogue(batch_ ? "" : "\n\n\n\n\n\n", batch_);
        capture_.reset();
        capture_ = std::make_unique<test::CapturedUnit>(dir_, test::CAPTURE_UNIT);
        IOUNITS.units(2) = test::CAPTURE_UNIT;
        IOUNITS.units(11) = test::CAPTURE_UNIT;
        int status = 99;
        INIMOOR(status, position_, mode, nlcur, zlev, vel, dir, profile_changed_);
        IOUNITS.reset();
        messages_ = capture_->lines();
        screen_ = dialogue.screen();
        return status;
    }
    int count(const std::string& text) {
        const auto& lines = messages_;
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(text) != std::string::npos;
        }));
    }
    int count_on_screen(const std::string& text) {
        return static_cast<int>(std::count_if(screen_.begin(), screen_.end(), [&](const std::string& l) {
            return l.find(text) != std::string::npos;
        }));
    }
    std::array<float, 6> position_{};
    int profile_changed_ = 0;
    int batch_ = 1;
    std::vector<std::string> screen_, messages_;
};

// Two new lines of one characteristic: the first is generated, the second copies its tables; both are
// placed at 800 kN. Reference for the catenary route: the closed-form chain on a bed with friction 0
// gives 783.18 m ... here without friction the table look-up must give the line's own closed form.
TEST_F(InitialisationTest, TwoLinesOfOneCharacteristic) {
    for (const int linpty : {2, 3}) {
        SetUp();
        MOORING_DAT.linpty(1) = linpty;
        line_by_tension(1, 1, 45);
        line_by_tension(2, 1, 135);
        ASSERT_EQ(run(), 0) << linpty;
        EXPECT_EQ(std::count_if(screen_.begin(), screen_.end(),
                                [](const std::string& l) { return l.rfind(" Wait..........< INITIALIZING >", 0) == 0; }),
                  1);
        const auto& lines = messages_;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), " Computing characteristic of line   1"), 1);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), " Computing characteristic of line   2"), 1);
        if (linpty == 3) {
            EXPECT_EQ(count_on_screen("PELHOR finite elements computation - WAIT"), 1);
        }
        for (int i = 1; i <= 20; ++i) {
            EXPECT_EQ(MOORING_DAT.xllc(i, 1, 2), MOORING_DAT.xllc(i, 1, 1)) << i;
            EXPECT_EQ(MOORING_DAT.tenslc(i, 1, 2), MOORING_DAT.tenslc(i, 1, 1)) << i;
            EXPECT_EQ(MOORING_DAT.auxlc(i, 1, 2), MOORING_DAT.auxlc(i, 1, 1)) << i;
        }
        EXPECT_GT(MOORING_DAT.xllc(20, 1, 1), 700.0f);
        const test::ClosedForm cf = test::catenary_on_bed(800e3, 1000, 7.853982e8, 800, 100);
        for (int l = 1; l <= 2; ++l) {
            EXPECT_EQ(MOORING_DAT.inireq(l), 0);
            EXPECT_EQ(MOORING_DAT.ilcset(l), 1);
            EXPECT_NEAR(MOORING_DAT.xhor(l), cf.X, 0.1) << linpty;
        }
        // the anchor of line 1 along 45 degrees from the fairlead (40, 0)
        EXPECT_NEAR(MOORING_DAT.x1ganc(1), 40 + cf.X * std::cos(0.7853982), 0.1);
        EXPECT_NEAR(MOORING_DAT.x2ganc(1), cf.X * std::sin(0.7853982), 0.1);
        EXPECT_EQ(MOORING_DAT.ichmod(1), 0);
        EXPECT_NEAR(reference_vertical_position(), 0.0f, 0.0f);
    }
}

TEST_F(InitialisationTest, SecondLevelFiveMetresHigher) {
    MOORING_DAT.nvl(1) = 2;
    line_by_tension(1, 1, 0);
    position_[2] = 1.5f;
    ASSERT_EQ(run(), 0);
    EXPECT_FLOAT_EQ(MOORING_DAT.zllc(1, 1), 110 - 10 - 1.5f);
    EXPECT_FLOAT_EQ(MOORING_DAT.zllc(2, 1), MOORING_DAT.zllc(1, 1) - 5.0f);
    EXPECT_FLOAT_EQ(reference_vertical_position(), 1.5f);
    // the shallower level needs less distance for the same tension
    EXPECT_LT(MOORING_DAT.xllc(20, 2, 1), MOORING_DAT.xllc(20, 1, 1) + 5.0f);
    EXPECT_NE(MOORING_DAT.xllc(20, 2, 1), MOORING_DAT.xllc(20, 1, 1));
}

TEST_F(InitialisationTest, IllegalNumberOfLevels) {
    MOORING_DAT.nvl(1) = 3;
    line_by_tension(1, 1, 0);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(count("Illegal number of vertical points in characteristic"), 1);
    EXPECT_EQ(MOORING_DAT.ilcset(1), 0);
    EXPECT_EQ(MOORING_DAT.inireq(1), 1);
}

TEST_F(InitialisationTest, NothingToDo) {
    line_by_tension(1, 1, 0);
    MOORING_DAT.ichmod(1) = 0;
    MOORING_DAT.ilcset(1) = 1;
    MOORING_DAT.inireq(1) = 0;
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(count_on_screen("INITIALIZING"), 0);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(InitialisationTest, GeneratorFailureInBatchModeStopsTheCall) {
    // characteristic 1 has too few points to be generated; line 2 on characteristic 2 is never reached
    MOORING_DAT.npocha(1) = 2;
    characteristic(2, 2);
    MOORING_DAT.npocha(2) = 20;
    MOORING_DAT.tmax(2) = 2000e3f;
    line_by_tension(1, 1, 0);
    line_by_tension(2, 2, 90);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(count(" Calculation of line characteristic failed"), 1);
    EXPECT_EQ(count("     Line characteristic number   1 used for line number  1"), 1);
    EXPECT_EQ(MOORING_DAT.ilcset(2), 0);
    EXPECT_EQ(MOORING_DAT.inireq(2), 1);
    // interactively the next line is done, and the call still ends with -1
    batch_ = 0;
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(MOORING_DAT.ilcset(2), 1);
    EXPECT_EQ(MOORING_DAT.inireq(2), 0);
}

TEST_F(InitialisationTest, WrongInitialisationModeKeepsTheLineMarked) {
    line_by_tension(1, 1, 0);
    MOORING_DAT.inilin(1) = 4;
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(MOORING_DAT.inireq(1), 1);
    EXPECT_EQ(MOORING_DAT.ilcset(1), 1);
    EXPECT_EQ(count(" Initializing of line number   1 was not performed !"), 1);
}

// Current 1 m/s towards east on lines that include it: line 2 is given by its anchor due east of its
// fairlead, so the current runs along it from the fairlead towards the anchor, whatever direction it
// held before; line 1 points north, so the current crosses it. Each line's tables are those of its
// own direction (compared with the generator called on the resolved current directly).
TEST_F(InitialisationTest, LineGivenByItsAnchorGetsTheCurrentOfItsOwnDirection) {
    MOORING_DAT.icurli(1) = 1;
    MOORING_DAT.cdn(1) = 1.2f;
    line_by_tension(1, 1, 0);
    add_line(2, 1);
    MOORING_DAT.inilin(2) = 3;
    MOORING_DAT.alfa(2) = 0;  // stale
    MOORING_DAT.tpx1(2) = 40;
    MOORING_DAT.x1ganc(2) = 40;
    MOORING_DAT.x2ganc(2) = 780;
    MOORING_DAT.inireq(2) = 1;
    profile_changed_ = 1;
    const float east = 90 * DEGREE_F;
    ASSERT_EQ(run(0, 1, {0}, {1}, {east}), 0);
    EXPECT_EQ(profile_changed_, 0);
    EXPECT_NEAR(MOORING_DAT.alfa(2), east, 1e-5);
    const std::vector<float> zlev{0}, along{1}, none{0}, across_in{std::cos(east)}, across_n{std::sin(east)};
    for (const int line : {1, 2}) {
        reset_lichar_range();
        CharacteristicColumns col;
        ASSERT_EQ(LICHAR(1, line, 0, 0, 0, 1, line == 2 ? along : across_in, line == 2 ? none : across_n, zlev,
                         1025, col, 0, IOUNITS), 0);
        for (int i = 1; i <= 20; ++i) {
            EXPECT_NEAR(MOORING_DAT.xllc(i, 1, line), col.xl[static_cast<std::size_t>(i - 1)], 1e-3) << line << " " << i;
            EXPECT_NEAR(MOORING_DAT.tylc(i, 1, line), col.ty[static_cast<std::size_t>(i - 1)], 1.0) << line << " " << i;
        }
    }
    // the current across line 1 loads it sideways, along line 2 it does not
    EXPECT_GT(std::fabs(MOORING_DAT.tylc(20, 1, 1)), 100.0f);
    EXPECT_EQ(MOORING_DAT.tylc(20, 1, 2), 0.0f);
}

}  // namespace
}  // namespace pelhor
