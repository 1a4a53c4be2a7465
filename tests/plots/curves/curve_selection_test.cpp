// The selection of a stored curve: the node questions' ranges, the points handed back (a LOCAL curve
// turned with the heading by hand), the arc length to the start node and the refusals.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "../../model/test_support.h"
#include "plots/curves/curve_data.h"
#include "services/text.h"

namespace {

using pelhor::CURVE_DAT;
using pelhor::test::has_line;
using pelhor::test::LineDialogue;

int count_lines_with(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const auto& l : lines) n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
}

// Curve 1: ten GLOBAL nodes 101..110 along x, 3 m apart and 4 m rising (5 m a segment).
// Curve 2: three LOCAL nodes 1..3 at x = 0, 10, 20 in vessel axes, z 5.
void store_curves() {
    CURVE_DAT.reset();
    CURVE_DAT.NCURV = 2;
    CURVE_DAT.CURTXT[0] = pelhor::fixed("Pipeline", 72);
    CURVE_DAT.CURTXT[1] = pelhor::fixed("Hull edge", 72);
    CURVE_DAT.CURHDR(pelhor::CH_NODES, 1) = 10;
    CURVE_DAT.CURHDR(pelhor::CH_KIND, 1) = pelhor::CURVE_GLOBAL;
    CURVE_DAT.CURHDR(pelhor::CH_FIRST_INDEX, 1) = 1;
    CURVE_DAT.CURHDR(pelhor::CH_FIRST_NODE, 1) = 101;
    for (int k = 1; k <= 10; ++k) {
        CURVE_DAT.CURPTS(1, k) = 3.0f * (k - 1);
        CURVE_DAT.CURPTS(3, k) = 4.0f * (k - 1);
    }
    CURVE_DAT.CURHDR(pelhor::CH_NODES, 2) = 3;
    CURVE_DAT.CURHDR(pelhor::CH_KIND, 2) = pelhor::CURVE_LOCAL;
    CURVE_DAT.CURHDR(pelhor::CH_FIRST_INDEX, 2) = 11;
    CURVE_DAT.CURHDR(pelhor::CH_FIRST_NODE, 2) = 1;
    for (int k = 1; k <= 3; ++k) {
        CURVE_DAT.CURPTS(1, 10 + k) = 10.0f * (k - 1);
        CURVE_DAT.CURPTS(3, 10 + k) = 5.0f;
    }
}

struct Selection {
    int status = 9, capacity = 0, first_node = 0, count = 0, start = 0;
    float arc = -1;
    std::string text;
    std::vector<float> points;
    std::vector<std::string> screen;
};

// batch 0: a refused answer is asked again (a batch run would end on it)
Selection select(const std::string& answers, int capacity = 100, float heading = 0.0f, int batch = 0) {
    LineDialogue dialogue(answers, batch);
    Selection s;
    s.capacity = capacity;
    s.points.assign(300, -1.0f);
    const std::array<float, 6> position{100.0f, 50.0f, 0.0f, 0.0f, 0.0f, heading};
    pelhor::GETCUR(6, 0, CURVE_DAT, position, s.capacity, s.first_node, s.count, s.start, s.arc, s.text, s.points,
                   s.status);
    s.screen = dialogue.screen();
    return s;
}

TEST(CurveSelection, NodeRangesOfACurveNumberedFrom101) {
    store_curves();
    // START NODE accepts 101..109: 100 and 110 are refused; END NODE then accepts only 110
    const auto s = select("2\n1\n100\n110\n109\n109\n111\n110\n");
    ASSERT_EQ(s.status, 0);
    EXPECT_EQ(count_lines_with(s.screen, " Valid range of parameter  1 is (   0.101000E+03 ,   0.109000E+03 )"), 2);
    EXPECT_EQ(count_lines_with(s.screen, " Valid range of parameter  1 is (   0.110000E+03 ,   0.110000E+03 )"), 2);
    EXPECT_EQ(s.first_node, 101);
    EXPECT_EQ(s.start, 109);
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(s.capacity, 98);
    EXPECT_EQ(s.text, pelhor::fixed("Pipeline", 72));
    // nodes 109 and 110, after eight segments of 5 m
    EXPECT_FLOAT_EQ(s.arc, 40.0f);
    EXPECT_FLOAT_EQ(s.points[0], 24.0f);
    EXPECT_FLOAT_EQ(s.points[2], 32.0f);
    EXPECT_FLOAT_EQ(s.points[3], 27.0f);
    EXPECT_FLOAT_EQ(s.points[5], 36.0f);
    EXPECT_TRUE(has_line(s.screen, " PRE-DEFINED CURVES"));
    EXPECT_TRUE(has_line(s.screen, "  1   Pipeline"));
}

TEST(CurveSelection, EndNodeIsBoundedByTheWorkArea) {
    store_curves();
    // room for four points from start 103: END NODE 107 is refused, 106 taken
    const auto s = select("2\n1\n103\n107\n106\n", 4);
    ASSERT_EQ(s.status, 0);
    EXPECT_EQ(count_lines_with(s.screen, " Valid range of parameter  1 is (   0.104000E+03 ,   0.106000E+03 )"), 1);
    EXPECT_EQ(s.count, 4);
    EXPECT_EQ(s.capacity, 0);
    EXPECT_FLOAT_EQ(s.arc, 10.0f);
}

TEST(CurveSelection, LocalCurveIsTurnedWithTheHeading) {
    store_curves();
    // heading 90 degrees: vessel x points east; vessel at (100, 50)
    const auto s = select("PREDEFINED\n2\n/\n/\n", 100, 1.5707964f);
    ASSERT_EQ(s.status, 0);
    ASSERT_EQ(s.count, 3);
    const float want[3][3] = {{100, 50, 5}, {100, 60, 5}, {100, 70, 5}};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(s.points[static_cast<std::size_t>(3 * k + i)], want[k][i], 1e-4);
    EXPECT_FLOAT_EQ(s.arc, 0.0f);
}

TEST(CurveSelection, RefusalsEndWithStatusMinusOne) {
    store_curves();
    CURVE_DAT.NCURV = 0;
    auto s = select("2\n", 100, 0.0f, 1);
    EXPECT_EQ(s.status, -1);
    EXPECT_TRUE(has_line(s.screen, " *********** WARNING from GETCUR ************"));
    EXPECT_TRUE(has_line(s.screen, " No curves exist"));
    // the end of the answers at a node question
    store_curves();
    s = select("2\n1\n", 100, 0.0f, 1);
    EXPECT_EQ(s.status, -1);
    EXPECT_TRUE(has_line(s.screen, "       ***** ERROR IN ROUTINE GETCUR *****"));
    // a work area without room for a segment
    s = select("2\n1\n", 1, 0.0f, 1);
    EXPECT_EQ(s.status, -1);
}

}  // namespace
