#include "statics/mooring_force.h"

#include <array>
#include <cmath>
#include <vector>

#include "../linestatics/fixture.h"

namespace pelhor {
namespace {

using test::LineStaticsTest;

// One line on the fixture's linear characteristic (single level at ZL 100 m): at distance x the
// in-plane horizontal tension is 1000 (x - 300) N, the normal force 100 (x - 300) N, the vertical
// tension 500 (x - 300) N and the tension 2000 (x - 300) N.
class MooringForceTest : public LineStaticsTest {
protected:
    void SetUp() override {
        LineStaticsTest::SetUp();
        define_characteristic(1, 5, {100.0f});
        MOORING_DAT.tpx3(1) = 10;
        MOORING_DAT.x3ganc(1) = 110;
    }
    void line(int n, float fx, float fy, float ax1, float ax2) { linear_line(n, 1, fx, fy, ax1, ax2); }
};

TEST_F(MooringForceTest, OneLineThreeDegreesOfFreedom) {
    // Fairlead (50, 10), anchor 600 m due east of it, heading 0: direction pi/2, so the in-plane
    // tension t1 = 300 kN acts along +y and the normal force t2 = 30 kN along -x.
    // Force = (-t2, t1) = (-30 kN, 300 kN); moment = x Fy - y Fx = 50 * 300 kN + 10 * 30 kN = 15.3 MNm.
    line(3, 50, 10, 50, 610);
    std::vector<float> force(3, 99), tensions(MAX_LINES, -1);
    int status = 7;
    FMMOOR(std::vector<float>{0, 0, 0}, force, 6, status, tensions);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(force[0], -30000, 0.5f);
    EXPECT_NEAR(force[1], 300000, 0.5f);
    EXPECT_NEAR(force[2], 1.53e7f, 20);
    EXPECT_NEAR(MOORING_DAT.xhor(3), 600, 1e-3f);
    EXPECT_NEAR(MOORING_DAT.alfa(3), 3.1415927f / 2, 1e-6f);
    EXPECT_NEAR(MOORING_DAT.tens(3), 600000, 1);
    EXPECT_NEAR(tensions[2], 600000, 1);
    EXPECT_EQ(tensions[0], -1.0f);
    EXPECT_EQ(ERRGET(), 0);
}

TEST_F(MooringForceTest, WinchRunAndHeading) {
    // A winch run of 100 m: looked up at 500 m (t1 = 200 kN, t2 = 20 kN) while xhor stays 600 m.
    // Heading pi/2: the fairlead (50, 10) stands at global (-10, 50); the anchor (590, 50) lies 600 m
    // north of it, which is straight to port (direction -pi/2 relative to the heading): force
    // (t2, -t1) = (20 kN, -200 kN), moment = 50 * (-200 kN) - 10 * 20 kN = -10.2 MNm.
    line(1, 50, 10, 590, 50);
    MOORING_DAT.xwinch(1) = 100;
    std::vector<float> force(3);
    int status = 0;
    FMMOOR(std::vector<float>{0, 0, 3.1415927f / 2}, force, 6, status);
    EXPECT_NEAR(MOORING_DAT.xhor(1), 600, 1e-3f);
    EXPECT_NEAR(MOORING_DAT.alfa(1), -3.1415927f / 2, 1e-6f);
    EXPECT_NEAR(force[0], 20000, 1);
    EXPECT_NEAR(force[1], -200000, 1);
    EXPECT_NEAR(force[2], -1.02e7f, 50);
    EXPECT_NEAR(MOORING_DAT.tens(1), 400000, 1);
}

TEST_F(MooringForceTest, SixDegreesOfFreedomWithoutTilt) {
    // The same line as the first case, vessel at rest: force (-30, 300, 150) kN and moments
    // p x f with p = (50, 10, 10): (10*150 - 10*300, 10*(-30) - 50*150, 50*300 + 10*30) kNm.
    line(3, 50, 10, 50, 610);
    std::vector<float> force(6);
    int status = 0;
    FMMOOR(std::vector<float>{0, 0, 0, 0, 0, 0}, force, 6, status);
    const float expected[6] = {-30000, 300000, 150000, -1.5e6f, -7.8e6f, 1.53e7f};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(force[k], expected[k], 1e-5f * std::fabs(expected[k]) + 1) << k;
}

TEST_F(MooringForceTest, BrokenLinesAndNoLines) {
    std::vector<float> force(3, 5);
    int status = 7;
    FMMOOR(std::vector<float>{0, 0, 0}, force, 6, status);
    EXPECT_EQ(force, std::vector<float>(3, 0.0f));
    EXPECT_EQ(status, 7);  // no line computed

    line(2, 50, 0, 50, 600);
    MOORING_DAT.intact(2) = 0;
    MOORING_DAT.tens(2) = 123;
    std::vector<float> tensions(MAX_LINES, -1);
    FMMOOR(std::vector<float>{0, 0, 0}, force, 6, status, tensions);
    EXPECT_EQ(force, std::vector<float>(3, 0.0f));
    EXPECT_EQ(MOORING_DAT.tens(2), 123.0f);
    EXPECT_EQ(tensions[1], 0.0f);
}

TEST_F(MooringForceTest, WrongPositionLengthIsReported) {
    line(2, 50, 0, 50, 600);
    std::vector<float> force(4);
    int status = 0;
    FMMOOR(std::vector<float>{0, 0, 0, 0}, force, test::CAPTURE_UNIT, status);
    EXPECT_EQ(status, -1);
    const std::vector<std::string> expected{"", " *********** ERROR  1 in FMMOOR ************",
                                            " Error in ANDIST_D. Wrong number of DOFS", ""};
    EXPECT_EQ(messages(), expected);
}

TEST_F(MooringForceTest, TwoPointTableStopsWithTheErrorFlag) {
    line(1, 50, 0, 50, 600);
    line(2, 50, 0, 50, 600);
    define_characteristic(2, 2, {100.0f});
    MOORING_DAT.lichar(2) = 2;
    MOORING_DAT.tens(1) = 5;
    std::vector<float> force(3);
    int status = 0;
    FMMOOR(std::vector<float>{0, 0, 0}, force, 6, status);
    EXPECT_NE(ERRGET(), 0);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(force[1], 300000, 0.5f);        // line 1 was added before line 2 failed
    EXPECT_EQ(MOORING_DAT.tens(1), 5.0f);       // tensions are not stored after a failure
}

}  // namespace
}  // namespace pelhor
