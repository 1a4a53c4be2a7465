#include "linestatics/line_initialisation.h"

#include <array>
#include <cmath>
#include <vector>

#include "fixture.h"

namespace pelhor {
namespace {

using test::LineStaticsTest;
constexpr double pi = 3.14159265358979323846;

// Line 1 on the fixture's linear characteristic (one level at ZL 100 m, distances 400 to 800 m:
// tension 2000 (x - 300) N, horizontal 1000 (x - 300), normal 100 (x - 300), vertical 500 (x - 300),
// anchor tension 800 (x - 300), suspended length x / 2). Fairlead (50, 0, 10), anchor depth 110 m,
// vessel at rest at the origin: ZL = 100 m.
class LininiTest : public LineStaticsTest {
protected:
    void SetUp() override {
        LineStaticsTest::SetUp();
        define_characteristic(1, 5, {100.0f});
        add_line(1, 1);
        store_tables(1, linear_distances(), 1, linear_columns());
    }
    struct State {
        float alfa = 0, tens = 0, th = -1, tn = -1, tv = -1, xhor = 0, susp = -1, tanch = -1;
        std::array<float, 3> anchor{0, 0, 110};
    };
    int run(int inilin, State& s, float xwinch, std::array<float, 6> position = {0, 0, 0, 0, 0, 0},
            int unit = 6) {
        const std::array<float, 3> fairlead{50, 0, 10};
        return LININI(1, inilin, s.alfa, s.tens, s.th, s.tn, s.tv, s.xhor, s.susp, s.tanch, fairlead, s.anchor, xwinch,
                      position, unit);
    }
};

TEST_F(LininiTest, PretensionGivenPlacesTheAnchorWithTheWinchRun) {
    // 300 kN is tabulated at 450 m; direction pi/2 (east) at heading 0.
    for (float winch : {0.0f, 10.0f}) {
        State s;
        s.tens = 300000;  // 2000 (x - 300) = 300 kN at x = 450 m
        s.alfa = float(pi / 2);
        EXPECT_EQ(run(1, s, winch), 0);
        EXPECT_NEAR(s.xhor, 450 + winch, 1e-3f);
        EXPECT_NEAR(s.th, 150000, 0.5f);
        EXPECT_NEAR(s.tn, 15000, 0.1f);
        EXPECT_NEAR(s.tv, 75000, 0.5f);
        EXPECT_NEAR(s.tanch, 120000, 0.5f);
        EXPECT_NEAR(s.susp, 225, 1e-3f);
        EXPECT_NEAR(s.anchor[0], 50, 1e-3f);
        EXPECT_NEAR(s.anchor[1], 450 + winch, 1e-3f);  // 10 m further out with the winch run
        EXPECT_EQ(s.anchor[2], 110.0f);
    }
}

TEST_F(LininiTest, DistanceGiven) {
    // xhor 610 m with a winch run of 10 m: tension of 600 m = 600 kN; heading 0.3 plus alfa 0.2 gives
    // the global direction 0.5 from the fairlead at (50 cos 0.3, 50 sin 0.3).
    State s;
    s.xhor = 610;
    s.alfa = 0.2f;
    EXPECT_EQ(run(2, s, 10, {0, 0, 0, 0, 0, 0.3f}), 0);
    EXPECT_NEAR(s.tens, 600000, 1);
    EXPECT_NEAR(s.th, 300000, 0.5f);
    EXPECT_NEAR(s.anchor[0], 50 * std::cos(0.3) + 610 * std::cos(0.5), 1e-3);
    EXPECT_NEAR(s.anchor[1], 50 * std::sin(0.3) + 610 * std::sin(0.5), 1e-3);
    EXPECT_NEAR(s.xhor, 610, 1e-4f);

    // at the first tabulated distance plus the winch run: the first tabulated tension
    s.xhor = 410;
    EXPECT_EQ(run(2, s, 10), 0);
    EXPECT_NEAR(s.tens, 200000, 0.5f);
}

TEST_F(LininiTest, AnchorGiven) {
    // Heading 7 rad: the fairlead stands at 50 (cos 7, sin 7); anchor (300, 400, 110).
    State s;
    s.anchor = {300, 400, 110};
    EXPECT_EQ(run(3, s, 0, {0, 0, 0, 0, 0, 7}), 0);
    const double fx = 50 * std::cos(7.0), fy = 50 * std::sin(7.0);
    const double d = std::hypot(300 - fx, 400 - fy);
    double dir = std::atan2(400 - fy, 300 - fx);
    if (dir < 0) dir += 2 * pi;
    EXPECT_NEAR(s.xhor, d, 1e-3);
    EXPECT_NEAR(s.alfa, dir - 7, 1e-5);  // not reduced
    EXPECT_NEAR(s.tens, 2000 * (d - 300), 2);
    EXPECT_EQ(s.anchor[0], 300.0f);
    EXPECT_EQ(s.anchor[1], 400.0f);
}

TEST_F(LininiTest, WrongModeChangesNothing) {
    State s;
    s.tens = 5;
    s.xhor = 6;
    EXPECT_EQ(run(4, s, 0, {0, 0, 0, 0, 0, 0}, test::CAPTURE_UNIT), 1);
    EXPECT_EQ(s.tens, 5.0f);
    EXPECT_EQ(s.xhor, 6.0f);
    EXPECT_EQ(s.th, -1.0f);
    EXPECT_EQ(s.anchor[1], 0.0f);
    // the value joins the text list-directed: after a leading blank, in the width of a default integer
    const std::vector<std::string> expected{"", " *********** ERROR  5 in LININI ************",
                                            " Wrong value of INILIN:            4", ""};
    EXPECT_EQ(messages(), expected);
}

TEST_F(LininiTest, OutsideTheTableWarnsAndFillsTheState) {
    State s;
    s.tens = 1.2e6f;  // above the largest tabulated tension (1000 kN at 800 m): extrapolated to 900 m
    s.alfa = 0;
    EXPECT_EQ(run(1, s, 0, {0, 0, 0, 0, 0, 0}, test::CAPTURE_UNIT), 0);
    EXPECT_NEAR(s.xhor, 900, 1e-2f);
    EXPECT_NEAR(s.th, 600000, 1);
    State d;
    d.xhor = 950.7f;
    EXPECT_EQ(run(2, d, 0, {0, 0, 0, 0, 0, 0}, test::CAPTURE_UNIT), 0);
    EXPECT_NEAR(d.tens, 2000 * 650.7f, 2);
    const std::vector<std::string> expected{
        "", " ********** WARNING  1 from LININI ************", " Pretension of line  1 outside allowable range", "",
        "", " ********** WARNING  2 from LININI ************",
        " Line  1: Horizontal distance (   950 m ) to anchor outside tabulated range", " [   400,   800]", ""};
    EXPECT_EQ(messages(), expected);
}

}  // namespace
}  // namespace pelhor
