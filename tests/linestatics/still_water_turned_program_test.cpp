// Whole-program runs of COMPUTATION OF LINE DATA and of the characteristic table in still water on a
// buoyed line whose stretch at the anchor, on a frictionless bed falling towards the fairlead, lies down
// the bed from the anchor, turns there with no tension and lies back up the bed to where the line rises:
// the top leans away from the anchor and the bed's slope bears that pull. Checked against the line of no
// links with its stretches on the bed laid by hand (friction_line.h), and the anchor's pull by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "characteristic_rows.h"
#include "current_test_line.h"

namespace {

using pelhor::test::characteristic_rows;
using pelhor::test::CurrentTestLine;
using pelhor::test::CurrentTestSegment;
using pelhor::test::FrictionLine;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::typed_distance;
using pelhor::test::value;

const double PI = 3.14159265358979323846;

// 906.8 m of wire (0.3 kN/m in water), a 176.4 kN buoy and 972.7 m of chain (1.6 kN/m) from 1001.43 m
// deep to a fairlead 5.24 m deep, on a frictionless bed falling 3.18 degrees towards the fairlead.
CurrentTestLine wire_buoy_chain() {
    CurrentTestSegment wire{906.8, 0.08, "1.0E8", 0.3, 0.8, 1.2, 0.1, 0.0};
    CurrentTestSegment chain{972.7, 0.1, "1.0E8", 1.6, 0.87, 2.4, 1.15, -176.4};
    return {{wire, chain}, -3.18, 5.24, 1001.43, "20000.0", 0.0, "12"};
}

// The line of no links at distance x in still water (one line expected), and the anchor's pull: the
// wire from the anchor down to the turn carries w sin a a metre down to none there.
struct Reference {
    FrictionLine line;
    double anchor = 0;
};
Reference reference(const CurrentTestLine& line, double x) {
    Reference r;
    const auto found = pelhor::test::friction_in_current(relaxed_setting(line, x, 1.0), 0.0, 0.0, -8.0, -0.05,
                                                         false, 8, 0.5);
    if (found.size() == 1) {
        r.line = found.front();
        r.anchor = 0.3 * std::sin(3.18 * PI / 180) * (r.line.on_bed - r.line.turned);
    }
    return r;
}

std::vector<std::string> report_of(const CurrentTestLine& line, const std::vector<std::string>& distances,
                                   bool table, const std::vector<std::string>& current = {}) {
    ProgramFolder dir;
    pelhor::test::single_line(dir, pelhor::test::current_test_system(line),
                              pelhor::test::line_data_answers(distances, {}, table), current);
    return dir.lines("REPORT.DAT");
}

// By distance, from the anchor out to just short of where the still-water line's upright rise leaves
// the wire on the bed without tension (700.9 m): the line turned at the anchor, as the line of no links
// lays it. The program used to refuse these distances (none found).
TEST(StillWaterTurnedProgram, ByDistanceLaysTheStretchTurnedBackDownAFrictionlessFallingBed) {
    const CurrentTestLine line = wire_buoy_chain();
    const std::vector<double> xs{0.01, 10.0, 350.0, 650.0};
    std::vector<std::string> typed;
    for (const double x : xs) typed.push_back(typed_distance(x));
    const auto report = report_of(line, typed, false);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        SCOPED_TRACE(typed[i]);
        const Reference ref = reference(line, xs[i]);
        ASSERT_TRUE(ref.line.found);
        const int n = static_cast<int>(i);
        EXPECT_NEAR(value(report, "Line tension", n), ref.line.top, 0.02);
        EXPECT_NEAR(value(report, "Horizontal component of tension", n), std::fabs(ref.line.horizontal), 0.02);
        EXPECT_NEAR(value(report, "Tension at anchor", n), ref.anchor, 0.02);
        EXPECT_NEAR(value(report, "Length on seabed", n), ref.line.on_bed, 0.05);
    }
}

// The table starts at the least line, at the anchor (it used to start at 700.91 m, 1441.5 kN), and in
// 0.01 m/s from the fairlead the same line within 0.05 kN.
TEST(StillWaterTurnedProgram, TableStartsAtTheLeastLineAndAFaintCurrentAgrees) {
    const CurrentTestLine line = wire_buoy_chain();
    const Reference ref = reference(line, 0.01);
    ASSERT_TRUE(ref.line.found);
    const auto still = report_of(line, {typed_distance(0.01)}, true);
    const auto rows = characteristic_rows(still);
    ASSERT_FALSE(rows.empty());
    EXPECT_NEAR(rows[0][0], 0.01, 1.0);
    EXPECT_NEAR(rows[0][1], ref.line.top, 0.06);
    EXPECT_NEAR(rows[0][2], ref.line.horizontal, 0.06);
    const auto faint = report_of(line, {typed_distance(0.01)}, false, pelhor::test::uniform_current("0.01", "0"));
    EXPECT_NEAR(value(faint, "Line tension", 0), value(still, "Line tension", 0), 0.05);
    EXPECT_NEAR(value(faint, "Tension at anchor", 0), value(still, "Tension at anchor", 0), 0.05);
}

}  // namespace
