// DISTANCE CALCULATIONS between stored curves laid along the axes, so that every distance, element,
// arc length and coordinate of the printout can be worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../model/test_support.h"
#include "plots/curves/curve_data.h"
#include "services/text.h"
#include "plots/curves/distance_command.h"

namespace {

using pelhor::CURVE_DAT;
using pelhor::test::CapturedUnit;
using pelhor::test::has_line;
using pelhor::test::index_of;
using pelhor::test::LineDialogue;

struct Node {
    float x, y, z;
};

// Appends a GLOBAL curve with nodes numbered from 1.
void add_curve(const std::string& text, const std::vector<Node>& nodes) {
    const int c = ++CURVE_DAT.NCURV;
    const int first = c == 1 ? 1 : CURVE_DAT.first_index(c - 1) + CURVE_DAT.nodes(c - 1);
    CURVE_DAT.CURTXT[static_cast<std::size_t>(c - 1)] = pelhor::fixed(text, 72);
    CURVE_DAT.CURHDR(pelhor::CH_NODES, c) = static_cast<int>(nodes.size());
    CURVE_DAT.CURHDR(pelhor::CH_KIND, c) = pelhor::CURVE_GLOBAL;
    CURVE_DAT.CURHDR(pelhor::CH_FIRST_INDEX, c) = first;
    CURVE_DAT.CURHDR(pelhor::CH_FIRST_NODE, c) = 1;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const int p = first + static_cast<int>(k);
        CURVE_DAT.CURPTS(1, p) = nodes[k].x;
        CURVE_DAT.CURPTS(2, p) = nodes[k].y;
        CURVE_DAT.CURPTS(3, p) = nodes[k].z;
    }
}

// Curve 1: eight nodes along x every 10 m. Curve 2: four nodes 5 m to the side from x = 40.
// Curve 3: along y at x = 15, 3 m below curve 1 (z = 3). Curve 4: along y at x = 200.
// Curve 5: from (0, 0) east to (10, 0), then north to (10, 10).
void store_curves() {
    CURVE_DAT.reset();
    add_curve("Pipe A",
              {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}, {50, 0, 0}, {60, 0, 0}, {70, 0, 0}});
    add_curve("Pipe B", {{40, 5, 0}, {50, 5, 0}, {60, 5, 0}, {70, 5, 0}});
    add_curve("Cable", {{15, -10, 3}, {15, 10, 3}});
    add_curve("Far cable", {{200, -10, 3}, {200, 10, 3}});
    add_curve("Bend", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
}

struct Run {
    int status = 9;
    std::vector<std::string> screen, report;
};

Run distances(const std::string& answers) {
    store_curves();
    LineDialogue dialogue(answers);
    CapturedUnit report(dialogue.dir(), 20, "report.txt");
    pelhor::UnitList units;
    std::vector<float> work(3000, 0.0f);
    std::string title(80, ' ');
    std::vector<std::string> texts(14, std::string(72, ' '));
    const float position[6] = {0, 0, 0, 0, 0, 0};
    Run r;
    pelhor::DISTCA(units, 1000, work, title, texts, std::span<const float, 6>(position), r.status);
    r.screen = dialogue.screen();
    r.report = report.lines();
    return r;
}

// The lines of `want` follow each other in `lines` from the one equal to want[0].
void expect_block(const std::vector<std::string>& lines, const std::vector<std::string>& want) {
    const int at = index_of(lines, want[0]);
    ASSERT_GE(at, 0) << want[0];
    for (std::size_t k = 0; k < want.size(); ++k) {
        ASSERT_LT(static_cast<std::size_t>(at) + k, lines.size());
        EXPECT_EQ(lines[static_cast<std::size_t>(at) + k], want[k]);
    }
}

TEST(DistanceCommand, ParallelCurvesFromTheFifthNodeToTheReport) {
    // curve 1 from node 5: the first segments of each selection are 5 m apart; the closest points
    // are the ends (50, 0) and (50, 5), 50 m along curve 1 from its node 1 and 10 m along curve 2
    const auto r = distances("1\n2\n1\n5\n/\n2\n2\n/\n/\nYES\n");
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> want{
        "         * MINIMUM ABSOLUTE DISTANCE *",
        "         -----------------------------",
        "",
        "         Minimum distance ............................. :    5.00 m",
        "",
        "         * Identifying text, curve 1 : Pipe A",
        "         Checked between nodes ........................ :  5 and   8",
        "         Minimum distance located on global element ... :      5",
        "         Distance from node 1 (along the secants) ..... :   50.00 m",
        "         Global X-coordinate .......................... :   50.00 m",
        "         Global Y-coordinate .......................... :    0.00 m",
        "         Global Z-coordinate .......................... :    0.00 m",
        "",
        "         * Identifying text, curve 2 : Pipe B",
        "         Checked between nodes ........................ :  1 and   4",
        "         Minimum distance located on global element ... :      1",
        "         Distance from node 1 (along the secants) ..... :   10.00 m",
        "         Global X-coordinate .......................... :   50.00 m",
        "         Global Y-coordinate .......................... :    5.00 m",
        "         Global Z-coordinate .......................... :    0.00 m"};
    expect_block(r.screen, want);
    // the same lines again on the report file, after two blank lines
    ASSERT_GE(r.report.size(), want.size() + 2);
    EXPECT_EQ(r.report[0], "");
    EXPECT_EQ(r.report[1], "");
    expect_block(r.report, want);
}

TEST(DistanceCommand, VerticalDistanceAtTheCrossing) {
    const auto r = distances("2\n2\n1\n/\n/\n2\n3\n/\n/\nNO\n");
    EXPECT_EQ(r.status, 0);
    expect_block(r.screen, {"         * MINIMUM VERTICAL DISTANCE *", "         ----------------------------", "",
                            "         Minimum vertical distance .................... :    3.00 m"});
    expect_block(r.screen, {"         Minimum distance located on global element ... :      2",
                            "         Distance from node 1 (along the secants) ..... :   15.00 m",
                            "         Global X-coordinate .......................... :   15.00 m"});
    EXPECT_TRUE(r.report.empty());
}

TEST(DistanceCommand, CurvesThatDoNotCrossInPlan) {
    const auto r = distances("2\n2\n1\n/\n/\n2\n4\n/\n/\nNO\n");
    EXPECT_EQ(r.status, 0);
    expect_block(r.screen, {"         * THE CURVES DO NOT INTERSECT IN THE", "", " HORISONTAL PLANE *", "", "",
                            "         * Identifying text, curve 1 : Pipe A",
                            "         Checked between nodes ........................ :  1 and   8", "",
                            "         * Identifying text, curve 2 : Far cable",
                            "         Checked between nodes ........................ :  1 and   2"});
    EXPECT_FALSE(has_line(r.screen, "         Minimum vertical distance .................... :   -1.00 m"));
}

TEST(DistanceCommand, PointBeyondTheFirstEndOfCurveTwo) {
    // P = node 1 of Pipe A at (0, 0); Pipe B starts at x = 40
    const auto r = distances("3\n2\n1\n/\n/\n2\n2\n/\n/\nNO\n");
    EXPECT_EQ(r.status, 0);
    expect_block(r.screen, {"         * NO DISTANCE CALCULATED *", "         --------------------------", "", "", "",
                            "         * Identifying text, curve 1 : Pipe A",
                            "         Node No. checked ........................... :  1", "",
                            "         * Identifying text, curve 2 : Pipe B",
                            "         Checked between nodes ........................ :  1 and   4", "",
                            "     Checked point on CURVE 1 outside FIRST END of ", "     checked range on CURVE 2",
                            ""});
    EXPECT_TRUE(has_line(r.screen, " PELHOR will calculate the horizontal distance between"));
}

TEST(DistanceCommand, PointFacingTheCornerOfABend) {
    // P = node 1 of the far cable, (200, -10, 3). The bend's node (10, 0) is nearest in plan; P lies
    // beyond the end of the segment before it and before the start of the one after: the distance is
    // that to the node, sqrt(190^2 + 10^2) = 190.26 m, on the outer side of the left turn (negative)
    const auto r = distances("3\n2\n4\n/\n/\n2\n5\n/\n/\nNO\n");
    EXPECT_EQ(r.status, 0);
    expect_block(r.screen, {"         Horizontal distance .......................... : -190.26 m", "",
                            "         * Identifying text, curve 1 : Far cable",
                            "         Node No. checked ........................... :  1",
                            "         Minimum distance located on global element ... :      1",
                            "         Distance from node 1 (along the secants) ..... :    0.00 m",
                            "         Global X-coordinate .......................... :  200.00 m",
                            "         Global Y-coordinate .......................... :  -10.00 m",
                            "         Global Z-coordinate .......................... :    3.00 m", "",
                            "         * Identifying text, curve 2 : Bend",
                            "         Checked between nodes ........................ :  1 and   3",
                            "         Minimum distance located on global element ... :      2",
                            "         Distance from node 1 (along the secants) ..... :   10.00 m",
                            "         Global X-coordinate .......................... :   10.00 m",
                            "         Global Y-coordinate .......................... :    0.00 m"});
}

TEST(DistanceCommand, ReturnAndFailures) {
    auto r = distances("0\n");
    EXPECT_EQ(r.status, 0);
    // the end of the answers inside the selection of curve 2
    r = distances("1\n2\n1\n/\n/\n");
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(has_line(r.screen, "       ***** ERROR IN ROUTINE DISTCA *****"));
}

}  // namespace
