// Whole-program runs of COMPUTATION OF LINE DATA (by distance and by tension) and of the characteristic
// table on the buoyed line of chain and rope on a frictionless bed falling 2 degrees towards the
// fairlead, in weak currents in its plane from the fairlead towards the anchor, nearer in than where
// its rope rises from the bed with no tension: there the rope coming down to the bed heading away
// from the anchor lies doubled on it, turned at its low end, its back leg hanging from the arc below.
// Checked against the line of no links laid so (friction_line.h, hanging_middle_in_current).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "chain_and_rope_line.h"
#include "characteristic_rows.h"
#include "current_test_line.h"
#include "program_run.h"

namespace {

using pelhor::test::chain_and_rope;
using pelhor::test::characteristic_rows;
using pelhor::test::current_test_system;
using pelhor::test::HangingMiddle;
using pelhor::test::hanging_middle_in_current;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::typed_distance;
using pelhor::test::value;

// The reference's doubled line at x in `speed` m/s from the fairlead, the back leg's tension where the
// arc below leaves it sampled between back_lo and back_hi (kN).
HangingMiddle doubled(double speed, double x, double back_lo, double back_hi) {
    const auto ref = hanging_middle_in_current(relaxed_setting(chain_and_rope, x, 1.0), 0.0, -speed, back_lo, back_hi,
                                               300.0, 6, 0.2, 128);
    EXPECT_EQ(ref.size(), 1u) << "reference at " << x << " m";
    return ref.empty() ? HangingMiddle{} : ref.front();
}

// The report of the line in `speed` m/s asked by distance at `distances`, by tension at `tension` (kN),
// then its table of three rows.
std::vector<std::string> asked(const std::string& speed, const std::vector<double>& distances, double tension) {
    std::vector<std::string> typed;
    for (double x : distances) typed.push_back(typed_distance(x));
    ProgramFolder dir;
    dir.write("line.pel", current_test_system(chain_and_rope));
    const auto run = dir.run_line_mode(pelhor::test::in_current_answers(
        speed, "0", pelhor::test::line_data_answers(typed, {typed_distance(tension)}, true)));
    EXPECT_EQ(run.status, 0);
    return dir.lines("REPORT.DAT");
}

// The n-th line data of the report against the reference's line r: tension to 0.05 kN and 2e-5 of it,
// its horizontal pull (printed without its sign), the tension at the anchor and the length on the bed.
void expect_line(const std::vector<std::string>& report, int n, const HangingMiddle& r) {
    EXPECT_NEAR(value(report, "Line tension", n), r.line.top, 0.05 + 2.0e-5 * r.line.top);
    EXPECT_NEAR(value(report, "Horizontal component of tension", n), std::fabs(r.line.horizontal), 0.05);
    EXPECT_NEAR(value(report, "Tension at anchor", n), r.line.anchor, 0.05);
    EXPECT_NEAR(value(report, "Length on seabed", n), r.line.on_bed + r.anchor_stretch, 0.05);
}

struct Asked {
    double x, back_lo, back_hi;  // the distance (m), and the reference's back leg's tension about its line (kN)
};
struct Case {
    const char* speed;
    std::vector<Asked> by_distance;
};

class DoubledRopeProgram : public ::testing::TestWithParam<Case> {};

TEST_P(DoubledRopeProgram, NearerInThanWhereTheRopeRisesWithNoTensionItLiesDoubledAndTheTableStartsThere) {
    // (In 0.05 m/s the run of a few decimetres at 418.22 and 418.72 m: weak_current_refusals_program_test.cpp.)
    // Where the rope rises from the bed with no tension (the reference: 419.24 m in 0.05 m/s, 425.0 m in
    // 0.1, 434.3 m in 0.15, 446.6 m in 0.2) the line of the rope lying on the bed once would push nearer
    // in; the rope lies doubled instead, from a run of centimetres there to some 190 m at the anchor,
    // and its tension falls all the way in (0.1 m/s: 19.722 kN at 423 m, 19.466 at 100 m, 19.385 at
    // 0.01 m). The program used to refuse those distances (in 0.15 m/s nearer in than 89.18 m only) and
    // to start the table where the rope rises with no tension (419.26, 425.02 and 446.63 m, 19.7 kN;
    // 89.18 m, 19.4 kN in 0.15 m/s): the search by distance met the dip where the rope first comes down
    // at a tension at which the touch-downs sampled could not yet tell its two ends apart, or stepped
    // from there into tensions whose run on along the bed reaches the buoy, and gave up; by tension it
    // did not look across the jumps at all. Now it answers the doubled line by distance and by tension,
    // and the table starts at the nearest distance it takes (0.01 m).
    const Case& c = GetParam();
    const double speed = std::stod(c.speed);
    std::vector<double> xs;
    for (const Asked& a : c.by_distance) xs.push_back(a.x);
    const double tension = 19.5;
    const auto report = asked(c.speed, xs, tension);
    for (std::size_t k = 0; k < c.by_distance.size(); ++k) {
        const Asked& a = c.by_distance[k];
        SCOPED_TRACE(typed_distance(a.x) + " m");
        const HangingMiddle r = doubled(speed, a.x, a.back_lo, a.back_hi);
        EXPECT_LT(r.line.lift, 0.0);  // the rope comes down heading away and runs on
        EXPECT_GT(r.run, 0.0);
        const int n = static_cast<int>(k);
        EXPECT_EQ(value(report, "Horizontal distance to anchor", n), a.x);
        expect_line(report, n, r);
    }
    {
        SCOPED_TRACE("by tension");
        const int n = static_cast<int>(xs.size());
        const double x = value(report, "Horizontal distance to anchor", n);
        EXPECT_EQ(value(report, "Line tension", n), tension);
        const HangingMiddle r = doubled(speed, x, 0.15, 0.3);
        EXPECT_NEAR(r.line.top, tension, 0.05 + 2.0e-5 * tension);
        EXPECT_NEAR(value(report, "Tension at anchor", n), r.line.anchor, 0.05);
    }
    {
        SCOPED_TRACE("first row");
        const auto rows = characteristic_rows(report);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_LT(rows[0][0], 1.0);
        const HangingMiddle r = doubled(speed, rows[0][0], 0.09, 0.12);
        // printed to 0.1 kN
        EXPECT_NEAR(rows[0][1], r.line.top, 0.06);
        EXPECT_NEAR(rows[0][2], r.line.horizontal, 0.06);  // (signed: negative leaning away from the anchor)
        EXPECT_NEAR(rows[0][6], r.line.anchor, 0.06);
        // the doubled line's tension rises out from there
        EXPECT_LT(r.line.top, doubled(speed, 10.0, 0.09, 0.13).line.top);
    }
}

INSTANTIATE_TEST_SUITE_P(
    WeakCurrents, DoubledRopeProgram,
    ::testing::Values(Case{"0.05", {{100.0, 0.16, 0.2}}},
                      Case{"0.1", {{100.0, 0.16, 0.2}, {418.22, 0.4, 0.4125}, {423.0, 0.41, 0.414}}},
                      Case{"0.15", {{10.0, 0.09, 0.13}, {50.0, 0.12, 0.16}}},
                      Case{"0.2", {{100.0, 0.15, 0.2}, {418.22, 0.38, 0.4}, {440.0, 0.4, 0.412}}}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name = std::string("At") + info.param.speed + "MetresASecond";
        for (char& ch : name)
            if (ch == '.') ch = '_';
        return name;
    });

}  // namespace
