// Whole-program runs of COMPUTATION OF LINE DATA by distance on buoyed lines on a frictionless bed rising
// towards the fairlead, in a current from the anchor towards the fairlead, at distances where the line
// above would come down on the slack between two touch-downs heading away from the anchor under tension:
// the refusal says why.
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
using pelhor::test::wire_and_rope;

// sweep line 30: 1926.2 m of wire, a buoy of 322.8 kN and 1471.1 m of chain, from 1132.47 m deep to a
// fairlead 15.06 m deep on a bed rising 1.59 degrees
const CurrentTestLine wire_chain{{{1926.2, 0.08, "1.0E8", 0.30, 0.80, 1.2, 0.10, 0.0},
                                  {1471.1, 0.10, "1.0E8", 1.60, 0.87, 2.4, 1.15, -322.8}},
                                 1.59, 15.06, 1132.47, "20000.0"};

// The lines the log holds after the refusal at the distance x (as typed).
std::vector<std::string> after_refusal(const std::vector<std::string>& log, const std::string& x) {
    const auto at = std::find(log.begin(), log.end(), pelhor::test::refusal_said(x));
    if (at == log.end()) return {};
    return {at + 1, log.end()};
}

}  // namespace

TEST(PulledDownBedProgram, RefusalSaysTheLineAboveWouldPullTheSlackDownTheBed) {
    // At these distances the only lines that close lay the slack between the touch-downs piled where the
    // line above comes down on it heading away from the anchor, pulling it down the bed (the program
    // once gave them: the wire and rope 12.12, 11.96 and 11.80 kN at 0.01, 3 and 6.59 m in 0.2 m/s, and
    // 15.40 kN at 20 m in 1 m/s; sweep line 11 169.88 and 163.21 kN at 50 and 150 m in 0.2 m/s, 172.33 kN
    // at 300 m in 1 m/s; sweep line 30 1840.27 kN at 0.01 m in 0.2 m/s). On a frictionless bed rising
    // towards the fairlead nothing holds such a stretch; the refusal says so.
    struct Case {
        const char* name;
        CurrentTestLine line;
        const char* speed;  // m/s, from the anchor towards the fairlead
        std::vector<std::string> refused;
    };
    const Case cases[] = {
        {"wire and rope in 0.2 m/s", wire_and_rope(0.0), "0.2", {"0.01", "3.00", "6.59"}},
        {"wire and rope in 1 m/s", wire_and_rope(0.0), "1.0", {"20.00"}},
        {"rope, wire and rope in 0.2 m/s", rope_wire_rope(), "0.2", {"50.00", "150.00"}},
        {"rope, wire and rope in 1 m/s", rope_wire_rope(), "1.0", {"300.00"}},
        {"wire and chain in 0.2 m/s", wire_chain, "0.2", {"0.01"}},
    };
    const std::vector<std::string> reason{
        "     the line above would pull its slack on the bed between two touch-downs",
        "     down the bed, which rises towards the fairlead without friction:",
        "     nothing there holds it, and no other shape of the line closes."};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder dir;
        single_line(dir, current_test_system(c.line), pelhor::test::refused_then_answers(c.refused),
                    pelhor::test::uniform_current(c.speed, "180"));
        const auto log = dir.lines("PELHOR.LIS");
        for (const std::string& x : c.refused) {
            SCOPED_TRACE(x + " m");
            const auto next = after_refusal(log, x);
            ASSERT_GE(next.size(), reason.size());
            EXPECT_EQ(std::vector<std::string>(next.begin(), next.begin() + 3), reason);
        }
    }
}

// The refusal's other shape, where the arc over the buoy comes down to the bed heading back towards the
// anchor under tension and the stretch beyond runs on down the bed, the line above leaving its low end
// still heading back (run_down_middle): scanned over the pull the line leaves its stretch at the anchor
// with, every length on the bed that brings the arc down tangent and every run that brings the line to
// the fairlead's height, no such line lies anywhere near the refused distances. Such lines exist only
// with the stretch at the anchor lying behind it (or, in 1 m/s on the wire and rope, pulled with up to
// about 1 kN), the fairlead far behind the anchor: the wire and rope's lie 189-277 m behind it in 0.2 m/s
// and 89-280 m in 1 m/s, the rope, wire and rope's 1067-1443 and 1237-1463 m. At each end of their range
// of pulls, inside the scan, the run or what the line above leaves of its tension runs out (the shapes
// the program lays, or the pile it refuses), so the scan holds the whole family.
TEST(PulledDownBedProgram, NoLineWhoseStretchRunsOnDownTheBedClosesAtTheRefusedDistances) {
    struct Case {
        const char* name;
        CurrentTestLine line;
        double speed;            // m/s, from the anchor towards the fairlead
        double nearest_refused;  // m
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
