// Whole-program runs of COMPUTATION OF LINE DATA and of the characteristic table in still water on a
// buoyed line on a frictionless bed falling towards the fairlead whose tension has its least between
// two shapes: out from it the middle wire lies doubled on the bed, turned at its low end; nearer in it
// comes down to the bed heading away from the anchor and lifts off again before its tension runs out,
// the arc over the first buoy bringing the chain down to the bed further on, the chain lying back up
// the bed to the anchor. Checked against the line cut into links and relaxed to its least potential
// energy (relaxed_line.h).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/relaxed_line.h"
#include "buoyed_line_fixture.h"
#include "characteristic_rows.h"
#include "falling_bed_two_buoys.h"

namespace {

using pelhor::test::characteristic_rows;
using pelhor::test::line_data_answers;
using pelhor::test::ProgramFolder;
using pelhor::test::RelaxedLine;
using pelhor::test::RelaxedSetting;
using pelhor::test::single_line;
using pelhor::test::typed_distance;
using pelhor::test::value;

const std::string& system = pelhor::test::falling_bed_two_buoys;

// The line in links of 1 m.
RelaxedSetting relaxing(double distance) { return pelhor::test::falling_bed_two_buoys_links(distance, 1.0); }

// The relaxed line at 150 m (from the line laid along the bed) and at 230 m (from the one at 150 m
// moved there); each a stable minimum.
struct References {
    RelaxedLine at150, at230;
};
const References& references() {
    static const References refs = [] {
        References r;
        const RelaxedSetting near = relaxing(150.0), out = relaxing(230.0);
        r.at150 = pelhor::test::relax_line(near, pelhor::test::starting_shapes(near).front());
        r.at230 = pelhor::test::relax_line(out, pelhor::test::moved_to(out, r.at150.nodes));
        return r;
    }();
    return refs;
}

// The length lying on the bed: the links with both ends on it.
double on_bed(const RelaxedSetting& setting, const RelaxedLine& line) {
    double length = 0.0;
    for (std::size_t k = 0; k + 1 < line.nodes.size(); ++k) {
        if (!(line.on_bed[k] && line.on_bed[k + 1])) continue;
        std::size_t seg = 0;
        while (seg + 1 < line.joints.size() && static_cast<int>(k) >= line.joints[seg + 1]) ++seg;
        const int last = seg + 1 < line.joints.size() ? line.joints[seg + 1] : static_cast<int>(line.nodes.size()) - 1;
        length += setting.segments[seg].length / (last - line.joints[seg]);
    }
    return length;
}

// By distance nearer in than the least: the middle wire on the bed between its touch-down and a
// lift-off further out, not turned (the reference's nodes there run away from the anchor only), as the
// relaxed line lies. The program used to refuse 100 to 250 m ("NO LINE CONFIGURATION AT THE DISTANCE").
// The links' error: 0.008 kN at 150 m from 2.5 to 1 m links, 0.001 kN at 200 m from 1 to 0.5 m; 0.03
// kN with the printed figure's rounding.
TEST(LeastByTensionProgram, ByDistanceLaysTheMiddleWireLiftingOffHeadingAwayNearerInThanTheLeast) {
    const References& refs = references();
    const std::vector<std::pair<double, const RelaxedLine*>> cases{{150.0, &refs.at150}, {230.0, &refs.at230}};
    std::vector<std::string> typed;
    for (const auto& c : cases) typed.push_back(typed_distance(c.first));
    ProgramFolder dir;
    single_line(dir, system, line_data_answers(typed));
    const auto report = dir.lines("REPORT.DAT");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(typed[i]);
        const RelaxedLine& ref = *cases[i].second;
        ASSERT_TRUE(ref.converged && ref.stable);
        const int n = static_cast<int>(i);
        EXPECT_NEAR(value(report, "Horizontal distance to anchor", n), cases[i].first, 0.005);
        EXPECT_NEAR(value(report, "Line tension", n), ref.top, 0.03);
        // the top leans away from the anchor (printed as its size)
        EXPECT_LT(ref.horizontal, 0.0);
        EXPECT_NEAR(value(report, "Horizontal component of tension", n), -ref.horizontal, 0.03);
        EXPECT_NEAR(value(report, "Tension at anchor", n), ref.anchor, 0.03);
        // the chain and the middle wire on the bed, to within two links
        EXPECT_NEAR(value(report, "Length on seabed", n), on_bed(relaxing(cases[i].first), ref), 2.0);
    }
    // at 150 m the middle wire lies on the bed heading away from the anchor only
    const RelaxedLine& near = refs.at150;
    bool middle = false;
    for (int k = near.joints[1] + 1; k < near.joints[2]; ++k) {
        const auto u = static_cast<std::size_t>(k);
        if (!near.on_bed[u]) continue;
        middle = true;
        if (near.on_bed[u + 1]) {
            EXPECT_LT(near.nodes[u + 1][0], near.nodes[u][0]) << k;
        }
    }
    EXPECT_TRUE(middle);
}

// The table starts at the line's least tension: the relaxed line at 230 m, within 0.03 kN for the
// links and 0.05 kN for the printed tension (the least lies within a few metres of there and is flat:
// the program gives 557.46 kN from 225 to 235 m). It used to start at 262.23 m with 557.7 kN, the
// least of the lines with the middle wire doubled, the search by tension refusing the tensions below.
// Asked by tension between that least and the old first row, the program gives the line on the
// table's side of the least, its tension rising with the distance: beyond 230 m and short of 262.23 m,
// where the relaxed line carries 557.63 kN (2.5 m links) to 557.65 kN (1 m links); it used to refuse
// them.
TEST(LeastByTensionProgram, TableStartsAtTheLeastLineAndByTensionGivesTheLineOnItsSide) {
    const RelaxedLine& least = references().at230;
    ASSERT_TRUE(least.converged && least.stable);
    const std::vector<std::string> tensions{"557.50", "557.60"};
    ProgramFolder dir;
    single_line(dir, system, line_data_answers({}, tensions, true));
    const auto report = dir.lines("REPORT.DAT");
    const auto rows = characteristic_rows(report);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_NEAR(rows[0][1], least.top, 0.05 + 0.03);
    EXPECT_LT(rows[0][1], 557.7 - 0.15);
    // (its distance, H and anchor tension against the relaxed line there: sea_bed_program_test.cpp)
    for (std::size_t i = 0; i < tensions.size(); ++i) {
        SCOPED_TRACE(tensions[i]);
        const int n = static_cast<int>(i);
        EXPECT_EQ(value(report, "Line tension", n), std::stod(tensions[i]));
        const double x = value(report, "Horizontal distance to anchor", n);
        EXPECT_GT(x, 230.0);
        EXPECT_LT(x, 262.23);
    }
}

}  // namespace
