// AUTOMATIC THRUSTER ASSISTANCE DATA driven by scripted answers: leaving switches ATA on, matrix
// elements in kilo-units, the reference heading in degrees, the control mask and the heading priority.
#include "editors/dp_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/test_support.h"

namespace pelhor {
namespace {

// Each test sets the fixture's controller data, mask and priority, runs MODDPS on them through
// edit(), and checks both the stored values and the screen text that edit() returns. SetUp clears
// all three before each test, but nothing clears them between two edit() calls in one test, so a
// second call starts from what the first one stored.
class DpEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ata_.reset();
        mask_ = {0, 0, 0};
        priority_ = 0;
    }
    std::vector<std::string> edit(const std::string& answers, int batch = 1) {
        test::LineDialogue dialogue(answers, batch);
        UnitList units;
        MODDPS(ata_, mask_, priority_, units);
        return dialogue.screen();
    }
    AtaDat ata_;
    std::array<int, 3> mask_{};
    int priority_ = 0;
};

TEST_F(DpEditorTest, ReturnSwitchesAtaOnAndChangesNothing) {
    // The reset at the top of the loop matters: without it the second pass would start from the
    // values left by the first.
    for (int state : {-1, 0}) {
        ata_.reset();
        ata_.state = state;
        ata_.stiffness(1, 1) = 5.0e4f;
        ata_.ref_position = {1, 2, 0.5f};
        edit("0\n");
        EXPECT_EQ(ata_.state, 1) << state;
        EXPECT_FLOAT_EQ(ata_.stiffness(1, 1), 5.0e4f);
        EXPECT_FLOAT_EQ(ata_.ref_position[2], 0.5f);
    }
}

TEST_F(DpEditorTest, MatrixElementsAreAskedInKiloUnits) {
    // stiffness row by row: (1,1) 50 kN/m, (3,1) -2 kNm/m, the rest kept; damping (2,2) 7 kNs/m
    ata_.stiffness(1, 2) = 3000.0f;
    // After a menu item come nine answers, so the position of an answer picks its element: -2 is
    // the seventh of item 1, hence (3,1), and 7 is the fifth of item 2, hence (2,2).
    const auto screen = edit("1\n50\n/\n/\n/\n/\n/\n-2\n/\n/\n2\n/\n/\n/\n/\n7\n/\n/\n/\n/\n0\n");
    EXPECT_FLOAT_EQ(ata_.stiffness(1, 1), 50000.0f);
    // Taken with "/", the preset 3000 must survive the scaling to kilo-units and back.
    EXPECT_FLOAT_EQ(ata_.stiffness(1, 2), 3000.0f);
    EXPECT_FLOAT_EQ(ata_.stiffness(3, 1), -2000.0f);
    EXPECT_FLOAT_EQ(ata_.damping(2, 2), 7000.0f);
    EXPECT_FLOAT_EQ(ata_.damping(1, 1), 0.0f);
    EXPECT_TRUE(test::has_line(screen, " Elment (3,1) mult. with diff. in Surge position gives Yaw moment"));
    EXPECT_TRUE(test::has_line_starting(screen, " Stiffness element 3 1"));
    EXPECT_TRUE(test::has_line_starting(screen, " Damping element 2 2"));
}

TEST_F(DpEditorTest, ReferencePositionHeadingInDegrees) {
    // Item 3 takes surge, sway and heading, item 4 the two coordinates of the reference point, and
    // item 5 two forces and a moment in kilo-units, so 20000 is stored as 2.0e7.
    edit("3\n100\n-200\n90\n4\n12.5\n-3\n5\n1000\n-500\n20000\n0\n");
    EXPECT_FLOAT_EQ(ata_.ref_position[0], 100.0f);
    EXPECT_FLOAT_EQ(ata_.ref_position[1], -200.0f);
    EXPECT_NEAR(ata_.ref_position[2], 1.5707963, 1e-6);  // pi / 2
    EXPECT_FLOAT_EQ(ata_.ref_point[0], 12.5f);
    EXPECT_FLOAT_EQ(ata_.ref_point[1], -3.0f);
    EXPECT_FLOAT_EQ(ata_.static_force[0], 1.0e6f);
    EXPECT_FLOAT_EQ(ata_.static_force[1], -5.0e5f);
    EXPECT_FLOAT_EQ(ata_.static_force[2], 2.0e7f);
    // the stored heading is offered again as 90 degrees: kept, it stays pi / 2
    const auto screen = edit("3\n/\n/\n/\n0\n");
    EXPECT_NEAR(ata_.ref_position[2], 1.5707963, 1e-6);
    bool offered = false;
    for (const auto& l : screen)
        if (l.find("Heading (deg) global ref. pos.") != std::string::npos && l.find("0.900000E+02") != std::string::npos)
            offered = true;
    EXPECT_TRUE(offered);
}

TEST_F(DpEditorTest, ControlMaskAndHeadingPriority) {
    mask_ = {1, 1, 1};
    // Batch mode is off here because a refused answer ends a batch run, while the 2 given to item
    // 7 has to be followed by a second question.
    const auto screen = edit("6\n1 1 0\n7\n2\n1\n0\n", 0);
    EXPECT_EQ(mask_, (std::array<int, 3>{1, 1, 0}));
    EXPECT_TRUE(test::has_line_ending(screen, " Present control mask:  1 1 1"));
    EXPECT_TRUE(test::has_line_ending(screen, " New control mask:      1 1 0"));
    // 2 is refused, 1 taken
    EXPECT_EQ(priority_, 1);
    EXPECT_TRUE(test::has_line_starting(screen, " Valid range of parameter  1 is ("));
}

}  // namespace
}  // namespace pelhor
