// Whole-program runs of COMPUTATION OF LINE DATA on the buoyed wire and rope with a clump of 2 kN on its
// wire, on a bed rising 3.18 degrees with friction 0.03 (below tan 3.18 degrees), in a current, where the
// wire lies folded and the fold turns at the clump: the wire's tension running down the bed reaches the
// clump with less than the clump's pull down the bed and its friction, f (mu cos a + sin a) (171 N), and
// the leg beyond the turn takes the rest. Checked against the line of no links laid so (friction_line.h:
// folded_middle_in_current between the touch-downs, folded_at_anchor_in_current at the anchor).
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "current_test_line.h"
#include "program_run.h"
#include "wire_and_rope_line.h"

namespace {

using pelhor::test::CurrentTestLine;
using pelhor::test::FrictionLine;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::typed_distance;

// The wire and rope (wire_and_rope) with a clump of 2 kN at `clump_at` m of wire from the anchor, on a bed
// of friction `fric`.
CurrentTestLine clumped_wire_and_rope(double clump_at, double fric = 0.03) {
    const char* e8 = "1.0E8";
    const char* e6 = "4.0E6";
    std::vector<pelhor::test::CurrentTestSegment> wire;
    if (clump_at < 100.2) {
        wire = {{clump_at, 0.08, e8, 0.30, 0.80, 1.2, 0.10, 0.0},
                {100.2 - clump_at, 0.08, e8, 0.30, 0.80, 1.2, 0.10, 2.0},
                {130.3, 0.08, e8, 0.30, 0.80, 1.2, 0.10, -17.6}};
    } else {
        wire = {{100.2, 0.08, e8, 0.30, 0.80, 1.2, 0.10, 0.0},
                {clump_at - 100.2, 0.08, e8, 0.30, 0.80, 1.2, 0.10, -17.6},
                {230.5 - clump_at, 0.08, e8, 0.30, 0.80, 1.2, 0.10, 2.0}};
    }
    wire.push_back({57.2, 0.15, e6, 0.05, 0.20, 1.2, 0.10, 0.0});
    wire.push_back({59.7, 0.15, e6, 0.05, 0.20, 1.2, 0.10, 0.0});
    return {wire, 3.18, 16.16, 153.33, "20000.0", fric};
}

// The report's line data at each distance of `at` in `speed` m/s towards `direction` (180: from the anchor
// towards the fairlead; 0: towards the anchor), against the reference's line there (`reference`, by the
// distance); each must turn at the clump.
template <class Reference>
void expect_folded_at_clump(const CurrentTestLine& line, const char* speed, const char* direction,
                            const std::vector<double>& at, Reference&& reference) {
    std::vector<std::string> typed;
    for (double x : at) typed.push_back(typed_distance(x));
    ProgramFolder dir;
    pelhor::test::single_line(dir, pelhor::test::current_test_system(line), pelhor::test::line_data_answers(typed),
                              pelhor::test::uniform_current(speed, direction));
    const auto report = dir.lines("REPORT.DAT");
    for (std::size_t k = 0; k < at.size(); ++k) {
        SCOPED_TRACE(typed[k] + " m in " + speed + " m/s");
        const std::vector<FrictionLine> ref = reference(relaxed_setting(line, at[k], 1.0));
        ASSERT_EQ(ref.size(), 1u);
        const FrictionLine& r = ref.front();
        EXPECT_GT(r.anchor_clump + r.middle_clump, 0.01);
        pelhor::test::expect_laid_as(report, static_cast<int>(k), at[k], r);
    }
}

}  // namespace

TEST(ClumpFoldProgram, WireBetweenTouchDownsFoldedAtAClumpHoldsItWithBothLegs) {
    // In 1 m/s the arc over the buoy comes down on the wire between the touch-downs heading back towards
    // the anchor; the wire runs on down the bed from there and reaches the clump with less than its pull
    // down the bed and its friction: the clump is the turn, and the leg back up the bed starts with the
    // rest. With friction 0.03 and the clump 140 m of wire from the anchor (39.8 m above the buoy), the
    // wire reaches it with 0.09 and 0.01 kN of 171 N at 104 and 106 m; on the frictionless bed (w sin a,
    // 111 N for the clump) with the clump 150 m from the anchor, with 0.05 kN at 70 m.
    struct Case {
        double fric, clump_at;
        std::vector<double> at;
    };
    const Case cases[] = {{0.03, 140.0, {104.0, 106.0}}, {0.0, 150.0, {70.0}}};
    const pelhor::test::RelaxedCurrent current{1.0, 0.0};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "friction " << c.fric);
        expect_folded_at_clump(clumped_wire_and_rope(c.clump_at, c.fric), "1.0", "180", c.at,
                               [&](const pelhor::test::RelaxedSetting& setting) {
                                   return pelhor::test::folded_middle_in_current(setting, c.fric, current, 0.3, 0.6,
                                                                                 230.0, 12, 0.2);
                               });
    }
}

TEST(ClumpFoldProgram, WireAtTheAnchorFoldedAtAClumpHangsTheRestOnTheAnchor) {
    // The clump 35 m of wire from the anchor. The arc over the buoy comes down on the wire at the anchor
    // pulling it up the bed by about 1 kN; the wire's tension falls down the bed and reaches the clump with
    // less than its pull down the bed and its friction: the clump is the turn, and the leg back up to the
    // anchor takes the rest, the anchor holding that and w (mu cos a + sin a) a metre of the leg. With
    // friction 0.03 in 0.2 m/s from the anchor towards the fairlead, the rest of 171 N is 0.12 and
    // 0.02 kN at 137 and 139 m; on the frictionless bed in 0.5 m/s towards the anchor, 0.03 of 111 N at
    // 148.6 m.
    struct Case {
        double fric;
        const char* speed;
        const char* direction;
        std::vector<double> at;
        double lift_lo, lift_hi;  // kN, the pull the arc comes down on the wire at the anchor with, searched
    };
    const Case cases[] = {{0.03, "0.2", "180", {137.0, 139.0}, 0.8, 1.2}, {0.0, "0.5", "0", {148.6}, 0.6, 0.75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "friction " << c.fric);
        const double towards_fairlead = std::string(c.direction) == "180" ? 1.0 : -1.0;
        const pelhor::test::RelaxedCurrent current{towards_fairlead * std::stod(c.speed), 0.0};
        expect_folded_at_clump(clumped_wire_and_rope(35.0, c.fric), c.speed, c.direction, c.at,
                               [&](const pelhor::test::RelaxedSetting& setting) {
                                   return pelhor::test::folded_at_anchor_in_current(setting, c.fric, current, c.lift_lo,
                                                                                    c.lift_hi, true, 16, 0.2);
                               });
    }
}
