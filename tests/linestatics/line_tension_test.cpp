#include "linestatics/line_tension.h"

#include <array>
#include <cmath>
#include <vector>

#include "fixture.h"

namespace pelhor {
namespace {

using test::LineStaticsTest;

// Columns on X = 100, 200, 300, 400 m, each linear in X so that interpolation and extrapolation have
// simple closed forms: T = 1000 X, TH = 1000 (X - 50), C3 = X / 2, C4 = 800 X.
struct XltenColumns {
    std::vector<float> x{100, 200, 300, 400}, t, th, c3, c4;
    XltenColumns() {
        for (float v : x) {
            t.push_back(1000 * v);
            th.push_back(1000 * (v - 50));
            c3.push_back(0.5f * v);
            c4.push_back(800 * v);
        }
    }
};

struct Lookup {
    float t = -1, th = -1, c3 = -1, c4 = -1;
    int range = -9;
};

Lookup xlten(const XltenColumns& c, float xl, int mode, int print = 0, int np = 4) {
    Lookup r;
    XLTEN(print, 3, xl, mode, c.t, c.th, c.c3, c.c4, c.x, np, r.t, r.th, r.c3, r.c4, r.range, 5, test::CAPTURE_UNIT);
    return r;
}

class XltenTest : public LineStaticsTest {};

TEST_F(XltenTest, InsideBelowAndAbove) {
    const XltenColumns c;
    struct Case {
        float xl;
        int mode;
        Lookup expected;
    };
    // Expected values from the linear columns; below the table the tension is held at
    // T(1) - TH(1) = 50000 and the horizontal tension at 0.
    const Case cases[] = {
        {100, 3, {100000, 50000, 50, 80000, 0}},   // the first point exactly
        {250, 3, {250000, 200000, 125, 200000, 0}},
        {400, 3, {400000, 350000, 200, 320000, 0}},
        {250, 1, {-1, 200000, -1, -1, 0}},          // th only; the rest keep the caller's values
        {250, 2, {250000, 200000, -1, -1, 0}},
        {80, 1, {80000, 30000, 40, 64000, -1}},     // below: all four along the line through points 1, 2
        {0, 3, {50000, 0, 0, 0, -1}},               // t held at 50000, th at 0; c3, c4 unbounded
        {-100, 3, {50000, 0, -50, -80000, -1}},
        {450, 1, {450000, 400000, 225, 360000, 1}},  // above: the line through the last two points
    };
    for (const auto& k : cases) {
        const Lookup r = xlten(c, k.xl, k.mode);
        EXPECT_NEAR(r.t, k.expected.t, 0.1f) << k.xl << " " << k.mode;
        EXPECT_NEAR(r.th, k.expected.th, 0.1f) << k.xl << " " << k.mode;
        EXPECT_NEAR(r.c3, k.expected.c3, 1e-4f) << k.xl << " " << k.mode;
        EXPECT_NEAR(r.c4, k.expected.c4, 0.1f) << k.xl << " " << k.mode;
        EXPECT_EQ(r.range, k.expected.range) << k.xl << " " << k.mode;
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(XltenTest, BeyondTheTableIsReportedWhenAsked) {
    const XltenColumns c;
    const Lookup r = xlten(c, 450, 3, 1);
    EXPECT_EQ(r.range, 1);
    EXPECT_NEAR(r.t, 450000, 0.1f);
    const std::vector<std::string> expected{"",
                                            "",
                                            " ***** Module XLTEN ",
                                            "     ATTEMPT TO PLACE UPPER TERMINAL POINT OF LINE  3    4.50000E+02 M",
                                            "     AWAY FROM ANCHOR.",
                                            "MAX DISTANCE IS    4.00000E+02 M "};
    EXPECT_EQ(messages(), expected);
}

// Equal first or last abscissae (edited tables) leave no line to extend outside the table: the end
// point's values hold there instead of a division by zero.
TEST_F(XltenTest, RepeatedEndAbscissae) {
    XltenColumns c;
    c.x = {100, 100, 300, 400};
    Lookup r = xlten(c, 50, 3);
    EXPECT_EQ(r.range, -1);
    EXPECT_EQ(r.t, 100000.0f);  // T(1)
    EXPECT_EQ(r.th, 50000.0f);  // TH(1)
    c.x = {100, 200, 400, 400};
    r = xlten(c, 450, 3);
    EXPECT_EQ(r.range, 1);
    EXPECT_EQ(r.t, 400000.0f);  // T(4)
    EXPECT_EQ(r.c4, 320000.0f); // C4(4)
}

TEST_F(XltenTest, TooFewPointsLeavesResults) {
    const XltenColumns c;
    const Lookup r = xlten(c, 150, 3, 0, 2);
    EXPECT_EQ(r.t, -1.0f);
    EXPECT_EQ(r.th, -1.0f);
    EXPECT_EQ(r.range, -9);
    const std::vector<std::string> expected{"", " Errror in routine XLTEN", "", "  NPOCHA =       2", ""};
    EXPECT_EQ(messages(), expected);
}

// TENALL on the module tables: lines share characteristic 1 (linear columns of the fixture, 400 to
// 800 m: horizontal tension 1000 (x - 300) N, tension 2000 (x - 300) N).
class TenallTest : public LineStaticsTest {
protected:
    void SetUp() override {
        LineStaticsTest::SetUp();
        define_characteristic(1, 5, {100.0f});
    }
    void line(int n, float fx, float fy, float ax1, float ax2) { linear_line(n, 1, fx, fy, ax1, ax2); }
    struct Sums {
        float fx1 = -1, fx2 = -1, moment = -1, largest = -1;
        int most = -1;
    };
    Sums run(int mode, float x1, float x2, float heading) {
        std::vector<int> npocha(MAX_CHARACTERISTICS), lichar(MAX_LINES), intact(MAX_LINES);
        std::vector<float> f1(MAX_LINES), f2(MAX_LINES), a1(MAX_LINES), a2(MAX_LINES), winch(MAX_LINES);
        for (int c = 1; c <= MAX_CHARACTERISTICS; ++c) npocha[c - 1] = MOORING_DAT.npocha(c);
        for (int l = 1; l <= MAX_LINES; ++l) {
            lichar[l - 1] = MOORING_DAT.lichar(l);
            intact[l - 1] = MOORING_DAT.intact(l);
            f1[l - 1] = MOORING_DAT.tpx1(l);
            f2[l - 1] = MOORING_DAT.tpx2(l);
            a1[l - 1] = MOORING_DAT.x1ganc(l);
            a2[l - 1] = MOORING_DAT.x2ganc(l);
            winch[l - 1] = MOORING_DAT.xwinch(l);
        }
        std::vector<int> list;
        for (int i = 1; i <= SYSDIM.lines_in_use; ++i) list.push_back(MOORING_DAT.line_list(i));
        const LineTensionResults out{distance, direction, tension, horizontal, fourth, third};
        Sums s;
        TENALL(mode, x1, x2, heading, winch, f1, f2, a1, a2, MOORING_DAT.tenslc, MOORING_DAT.txlc,
               MOORING_DAT.susplc, MOORING_DAT.tenalc, MOORING_DAT.xllc, npocha, static_cast<int>(list.size()),
               list, lichar, intact, 5, test::CAPTURE_UNIT, 3.1415927f, out, s.fx1, s.fx2, s.moment, s.largest,
               s.most);
        return s;
    }
    std::vector<float> distance = std::vector<float>(MAX_LINES, -1), direction = distance, tension = distance,
                       horizontal = distance, fourth = distance, third = distance;
};

TEST_F(TenallTest, OneLineDueEast) {
    // Fairlead (50, 0), anchor 600 m due east: horizontal tension 300 kN pulls east;
    // moment = x * Fy = 50 * 300 kN.
    line(2, 50, 0, 50, 600);
    const Sums s = run(2, 0, 0, 0);
    EXPECT_NEAR(distance[1], 600, 1e-3f);
    EXPECT_NEAR(direction[1], 3.1415927f / 2, 1e-6f);
    EXPECT_NEAR(tension[1], 600000, 0.5f);
    EXPECT_NEAR(horizontal[1], 300000, 0.5f);
    EXPECT_NEAR(s.fx1, 0, 0.1f);
    EXPECT_NEAR(s.fx2, 300000, 0.5f);
    EXPECT_NEAR(s.moment, 50 * 300000.0f, 50);
    EXPECT_NEAR(s.largest, 600000, 0.5f);
    EXPECT_EQ(s.most, 2);
    EXPECT_EQ(distance[0], -1.0f);  // unlisted lines untouched
}

TEST_F(TenallTest, HeadingTurnsForceBackToGlobalAxes) {
    // Heading pi/2: the fairlead (50, 0) stands at global (0, 50) and the anchor (0, 650) 600 m east of
    // it, straight ahead along the vessel's x axis: force (300 kN, 0) in vessel axes, (0, 300 kN) in
    // global axes, no yaw moment since the line runs through the origin's axis.
    line(1, 50, 0, 0, 650);
    const Sums s = run(2, 0, 0, 3.1415927f / 2);
    EXPECT_NEAR(direction[0], 0, 1e-6f);
    EXPECT_NEAR(s.fx1, 0, 0.5f);
    EXPECT_NEAR(s.fx2, 300000, 0.5f);
    EXPECT_NEAR(s.moment, 0, 1);
}

TEST_F(TenallTest, GeometryOnlyAndBrokenLinesAndTies) {
    line(1, 0, 0, 0, 500);
    line(2, 0, 0, 0, -500);
    Sums s = run(0, 0, 0, 0);
    EXPECT_NEAR(distance[0], 500, 1e-3f);
    EXPECT_NEAR(distance[1], 500, 1e-3f);
    EXPECT_EQ(tension[0], -1.0f);
    EXPECT_EQ(s.fx1, 0.0f);
    EXPECT_EQ(s.fx2, 0.0f);
    EXPECT_EQ(s.moment, 0.0f);
    EXPECT_EQ(s.largest, 0.0f);
    EXPECT_EQ(s.most, 0);

    // equal tensions: the first listed line is the most loaded; forces cancel
    s = run(2, 0, 0, 0);
    EXPECT_EQ(s.most, 1);
    EXPECT_NEAR(s.fx2, 0, 0.5f);

    // every line broken: per-line tensions still looked up, sums zero
    MOORING_DAT.intact(1) = 0;
    MOORING_DAT.intact(2) = 0;
    s = run(1, 0, 0, 0);
    EXPECT_NEAR(horizontal[0], 200000, 0.5f);
    EXPECT_EQ(s.fx2, 0.0f);
    EXPECT_EQ(s.largest, 0.0f);
    EXPECT_EQ(s.most, 0);
}

TEST_F(TenallTest, WinchRunShortensTheLookupDistance) {
    line(4, 0, 0, 0, 600);
    MOORING_DAT.xwinch(4) = 100;  // looked up at 500 m: horizontal tension 200 kN
    run(1, 0, 0, 0);
    EXPECT_NEAR(distance[3], 600, 1e-3f);
    EXPECT_NEAR(horizontal[3], 200000, 0.5f);
}

}  // namespace
}  // namespace pelhor
