// Whole-program runs of COMPUTATION OF LINE DATA by distance on buoyed lines on a frictionless bed rising
// towards the fairlead, in a current from the anchor towards the fairlead, at distances where, with the
// slack between two touch-downs laid piled, the line above would come down on it heading away from the
// anchor under tension, and the program refused them saying so: the stretch lies folded there, and the
// distances are answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "current_test_line.h"
#include "program_run.h"
#include "sweep_line_11.h"
#include "wire_and_rope_line.h"

namespace {

using pelhor::test::CurrentTestLine;
using pelhor::test::current_test_system;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::RelaxedCurrent;
using pelhor::test::rope_wire_rope;
using pelhor::test::single_line;
using pelhor::test::typed_distance;
using pelhor::test::value;
using pelhor::test::wire_and_rope;

// sweep line 30: 1926.2 m of wire, a buoy of 322.8 kN and 1471.1 m of chain, from 1132.47 m deep to a
// fairlead 15.06 m deep on a bed rising 1.59 degrees
const CurrentTestLine wire_chain{{{1926.2, 0.08, "1.0E8", 0.30, 0.80, 1.2, 0.10, 0.0},
                                  {1471.1, 0.10, "1.0E8", 1.60, 0.87, 2.4, 1.15, -322.8}},
                                 1.59, 15.06, 1132.47, "20000.0"};

}  // namespace

TEST(PulledDownBedProgram, DistancesOnceRefusedAsPullingTheSlackDownTheBedAreAnsweredFolded) {
    // At these distances the program once gave lines with the slack between the touch-downs piled where
    // the line above came down on it heading away from the anchor, pulling it down the bed (the wire and
    // rope 12.12, 11.96 and 11.80 kN at 0.01, 3 and 6.59 m in 0.2 m/s, and 15.40 kN at 20 m in 1 m/s;
    // sweep line 11 169.88 and 163.21 kN at 50 and 150 m in 0.2 m/s, 172.33 kN at 300 m in 1 m/s; sweep
    // line 30 1840.27 kN at 0.01 m in 0.2 m/s), and then refused them, saying that nothing holds such a
    // stretch and no other shape of the line closes. One does: the arc over the buoy comes down on that
    // stretch heading back towards the anchor, pulling it up the bed, and the stretch runs on down the
    // bed to a turn and lies back up it (checked against the line of no links so laid in
    // RisingHeadingAwayProgram and FoldedMiddleProgram; sweep line 30 has no such reference yet).
    struct Case {
        const char* name;
        CurrentTestLine line;
        const char* speed;  // m/s, from the anchor towards the fairlead
        std::vector<double> at;
    };
    const Case cases[] = {
        {"wire and rope in 0.2 m/s", wire_and_rope(0.0), "0.2", {0.01, 3.0, 6.59}},
        {"wire and rope in 1 m/s", wire_and_rope(0.0), "1.0", {20.0}},
        {"rope, wire and rope in 0.2 m/s", rope_wire_rope(), "0.2", {50.0, 150.0}},
        {"rope, wire and rope in 1 m/s", rope_wire_rope(), "1.0", {300.0}},
        {"wire and chain in 0.2 m/s", wire_chain, "0.2", {0.01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> typed;
        for (double x : c.at) typed.push_back(typed_distance(x));
        ProgramFolder dir;
        single_line(dir, current_test_system(c.line), pelhor::test::line_data_answers(typed),
                    pelhor::test::uniform_current(c.speed, "180"));
        const auto log = dir.lines("PELHOR.LIS");
        const auto report = dir.lines("REPORT.DAT");
        for (std::size_t k = 0; k < c.at.size(); ++k) {
            SCOPED_TRACE(typed[k] + " m");
            EXPECT_EQ(std::count(log.begin(), log.end(), pelhor::test::refusal_said(typed[k])), 0);
            EXPECT_EQ(value(report, "Horizontal distance to anchor", static_cast<int>(k)), c.at[k]);
        }
        EXPECT_EQ(std::count(log.begin(), log.end(),
                             "     the line above would pull its slack on the bed between two touch-downs"),
                  0);
    }
}

// The other shape a line could take at those distances, where the arc over the buoy comes down to the
// bed heading back towards the anchor under tension and the stretch beyond runs on down the bed, the line
// above leaving its low end still heading back (run_down_middle): scanned over the pull the line leaves
// its stretch at the anchor with, every length on the bed that brings the arc down tangent and every run
// that brings the line to the fairlead's height, no such line lies anywhere near the distances once
// refused, where the folded line above is the one. Such lines exist only with the stretch at the anchor
// lying behind it (or, in 1 m/s on the wire and rope, pulled with up to about 1 kN), the fairlead far
// behind the anchor: the wire and rope's lie 189-277 m behind it in 0.2 m/s and 89-280 m in 1 m/s, the
// rope, wire and rope's 1067-1443 and 1237-1463 m. At each end of their range of pulls, inside the scan,
// the run or what the line above leaves of its tension runs out (the shapes the program lays, or the
// pile), so the scan holds the whole family.
TEST(PulledDownBedProgram, NoLineWhoseStretchRunsOnDownTheBedClosesAtTheDistancesOnceRefused) {
    struct Case {
        const char* name;
        CurrentTestLine line;
        double speed;            // m/s, from the anchor towards the fairlead
        double nearest_refused;  // m, the nearest distance once refused
        double lift_lo, lift_hi;  // the pulls scanned (kN)
        int samples;
    };
    const Case cases[] = {
        {"wire and rope in 0.2 m/s", wire_and_rope(0.0), 0.2, 0.01, -60.0, 60.0, 120},
        {"wire and rope in 1 m/s", wire_and_rope(0.0), 1.0, 20.0, -80.0, 80.0, 160},
        {"rope, wire and rope in 0.2 m/s", rope_wire_rope(), 0.2, 50.0, -400.0, 400.0, 80},
        {"rope, wire and rope in 1 m/s", rope_wire_rope(), 1.0, 300.0, -400.0, 400.0, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto setting = relaxed_setting(c.line, 0.0, 1.0);
        int found = 0;
        double farthest = -1.0e300, least_lift = 1.0e300, most_lift = -1.0e300;
        for (int i = 0; i <= c.samples; ++i) {
            const double lift = c.lift_lo + (c.lift_hi - c.lift_lo) * i / c.samples;
            for (const auto& r : pelhor::test::run_down_middle(setting, RelaxedCurrent{c.speed, 0.0}, lift, 0.5)) {
                ++found;
                EXPECT_LT(r.line.middle_tension, 0.0);
                EXPECT_GE(r.leaves, 0.0);
                farthest = std::max(farthest, r.line.distance);
                least_lift = std::min(least_lift, lift);
                most_lift = std::max(most_lift, lift);
            }
        }
        ASSERT_GT(found, 0);
        EXPECT_LT(farthest, c.nearest_refused - 80.0);
        EXPECT_GT(least_lift, c.lift_lo);
        EXPECT_LT(most_lift, c.lift_hi);
    }
}
