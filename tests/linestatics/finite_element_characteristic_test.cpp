#include "linestatics/finite_element_characteristic.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "closed_form.h"
#include "finite_element_fixture.h"
#include "linestatics/linestatic_lookup.h"

namespace pelhor {
namespace {

using test::FiniteElementLineTest;

class CharacteristicTest : public FiniteElementLineTest {
protected:
    void SetUp() override {
        FiniteElementLineTest::SetUp();
        MOORING_DAT.tmax(1) = 1000e3f;
        IOUNITS.units(11) = test::CAPTURE_UNIT;  // the generator reports on the menus' message unit
    }
    int generate(float zl, CharacteristicColumns& col, int range_mode = 0) {
        return LICHA2(1, 0, {}, {}, {}, 0, zl, col, range_mode, IOUNITS);
    }
    int generate(float zl, CharacteristicColumns& col, int range_mode, const FiniteElementPointSolver& solver) {
        return LICHA2(1, 0, {}, {}, {}, 0, zl, col, range_mode, IOUNITS, solver);
    }
    // A stand-in for the cable model: distance H/1000 m, tension 1.25 H (H horizontal force); status 1
    // below `lowest` N.
    static FiniteElementPointSolver linear_line(float lowest = 0) {
        return [lowest](int, int, float, float th, int, FiniteElementPoint& p) {
            if (th < lowest) return 1;
            p = {th / 1000, 1.25f * th, th, 0, 0.75f * th, 100, th, 0};
            return 0;
        };
    }
};

// Reference: the closed-form elastic catenary of the suspended line (closed_form.h). Its fairlead
// carries 1000 kN at 518.57 m with 791.08 kN horizontal, and 406.58 kN at 500 m.
TEST_F(CharacteristicTest, SuspendedLineTable) {
    suspended_line();
    double lo = 400, hi = 590;
    for (int k = 0; k < 60; ++k) {
        const double x = 0.5 * (lo + hi);
        const test::Suspended cf = test::suspended_catenary(500, 600, 5e8, x, 300);
        (std::hypot(cf.H, cf.Va + 500.0 * 600) > 1e6 ? hi : lo) = x;
    }
    const test::Suspended top = test::suspended_catenary(500, 600, 5e8, lo, 300);
    EXPECT_NEAR(lo, 518.57, 0.01);
    EXPECT_NEAR(top.H, 791.08e3, 10);

    CharacteristicColumns col;
    ASSERT_EQ(generate(300, col), 0);
    float thmin = 0, tmax = 0, thmax = 0;
    licha2_range(thmin, tmax, thmax);
    EXPECT_NEAR(thmin, 0.01745f * 300e3f, 0.01);  // the whole line hangs: 600 m of 500 N/m
    EXPECT_NEAR(thmax, 1000e3 * std::sqrt(0.75), 1);
    ASSERT_EQ(col.t.size(), 40u);
    EXPECT_NEAR(col.t[39], 1000e3, 10);
    EXPECT_NEAR(col.tx[39], top.H, 1e-4 * top.H);
    EXPECT_NEAR(col.xl[39], lo, 0.02);
    EXPECT_NEAR(col.tx[0], thmin, 1);
    // quadratic spacing of the horizontal force from the minimum
    const float dh = (col.tx[39] - thmin) / 39;
    EXPECT_NEAR(col.tx[10], thmin + 100 * dh / 39, 1);
    for (std::size_t i = 1; i < 40; ++i) EXPECT_GT(col.xl[i], col.xl[i - 1]) << i;
    // the look-up of the table at 500 m
    const std::vector<float> zl{300};
    float y = 0, cx = 0, cy = 0, cz = 0, s = 0, a = 0;
    int outside = 0;
    const auto table = [](const std::vector<float>& v) { return LevelTable(v.data(), 40, 1); };
    ASSERT_EQ(XLZLTEN(3, 500, 300, table(col.t), table(col.tx), table(col.ty), table(col.tz), table(col.susp),
                      table(col.tanch), table(col.xl), 40, zl, 1, y, cx, cy, cz, s, a, outside, test::CAPTURE_UNIT),
              0);
    EXPECT_NEAR(y, 406.58e3, 100);
    EXPECT_EQ(outside, 0);
}

TEST_F(CharacteristicTest, LightLineGetsTheSmallestMinimum) {
    segment(1, 600, 10, 5e8f, 20);
    MOORING_DAT.ibotco(1) = 0;
    MOORING_DAT.x3ganc(1) = 310;
    CharacteristicColumns col;
    ASSERT_EQ(generate(300, col, 0, linear_line()), 0);
    float thmin = 0, tmax = 0, thmax = 0;
    licha2_range(thmin, tmax, thmax);
    // 0.01745 of the weight floor of 10 kN is 174.5 N, below the 1 kN the range question takes: the
    // least minimum is that 1 kN
    EXPECT_FLOAT_EQ(thmin, 1000.0f);
}

// With buoys the weight is the mean over the segments of |w| times the hanging length (at most each
// segment's length): on the bed (slope 0), L 800 m, ZL 100 m: hanging 100 m; segments of 300 m at
// 1000 N/m and 500 m at -200 N/m: (100 000 + 20 000) / 2.
TEST_F(CharacteristicTest, WeightEstimateWithBuoys) {
    characteristic(1, 3, 1, 2);
    MOORING_DAT.tmax(1) = 1000e3f;
    segment(1, 300, 1000, 5e8f, 10);
    segment(2, 500, -200, 5e8f, 10);
    MOORING_DAT.ibuoy(2) = 1;
    CharacteristicColumns col;
    ASSERT_EQ(generate(100, col, 0, linear_line()), 0);
    float thmin = 0, tmax = 0, thmax = 0;
    licha2_range(thmin, tmax, thmax);
    EXPECT_NEAR(thmin, 0.01745f * 60000, 0.01);
}

TEST_F(CharacteristicTest, LowestPointsThatCannotBeComputedGetDummyEntries) {
    // the stand-in gives up below the 5th point's force (between the 4th and the 5th)
    CharacteristicColumns col;
    ASSERT_EQ(generate(100, col, 0, linear_line()), 0);
    const float lowest = 0.5f * (col.tx[3] + col.tx[4]);
    reset_licha2_range();
    ASSERT_EQ(generate(100, col, 0, linear_line(lowest)), 0);
    for (int i = 3; i >= 0; --i) {
        const auto k = static_cast<std::size_t>(i);
        EXPECT_FLOAT_EQ(col.xl[k], 0.9999f * col.xl[k + 1]) << i;
        EXPECT_FLOAT_EQ(col.t[k], 0.9999f * col.t[k + 1]) << i;
        EXPECT_FLOAT_EQ(col.tanch[k], 0.9999f * col.tanch[k + 1]) << i;
    }
    const auto lines = messages();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " Lowest  4 points of the characteristic could not be computed"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " Dummy entries inserted"), 1);
}

TEST_F(CharacteristicTest, EmptyRangeAndShortLine) {
    CharacteristicColumns col;
    // the first call reusing the previous range finds none
    EXPECT_EQ(generate(100, col, -1, linear_line()), -1);
    // without a bottom a line shorter than the depth is refused before the root of a negative number
    MOORING_DAT.ibotco(1) = 0;
    EXPECT_EQ(generate(900, col, 0, linear_line()), -1);
    // a top point without solution
    MOORING_DAT.ibotco(1) = 1;
    EXPECT_EQ(generate(100, col, 0, linear_line(1e12f)), -1);
    const auto lines = messages();
    const auto has = [&](const std::string& s) { return std::find(lines.begin(), lines.end(), s) != lines.end(); };
    // equal tensions are said to be equal, not "larger"
    EXPECT_TRUE(has(" Estimated minimum horizontal line force equal to specified max horizontal for"));
    EXPECT_TRUE(has(" THMIN = 0.0000E+00kN,     THMAX = 0.0000E+00kN"));
    EXPECT_TRUE(has(" Length (    800. m) of line No.  1 is too short"));
    EXPECT_TRUE(has(" Characteristic of line   1 colud not be computed"));
}

TEST_F(CharacteristicTest, RangeAskedInTheDialogue) {
    test::LineDialogue dialogue("2\n1500\n", 0);
    CharacteristicColumns col;
    ASSERT_EQ(generate(100, col, 1, linear_line()), 0);
    float thmin = 0, tmax = 0, thmax = 0;
    licha2_range(thmin, tmax, thmax);
    EXPECT_FLOAT_EQ(thmin, 2000);
    EXPECT_FLOAT_EQ(tmax, 1.5e6f);
    // the top point reaches the user's largest tension
    EXPECT_NEAR(col.t[39], 1.5e6f, 20);
    const auto screen = dialogue.screen();
    EXPECT_NE(std::find(screen.begin(), screen.end(), "     Line  1 characteristic number :  1"), screen.end());
}

}  // namespace
}  // namespace pelhor
