// By distance in a current on a buoyed line lying on the bed twice, where the arc over the buoy may
// lift off the wire between the touch-downs anywhere along a few metres: 705 m of rope at the anchor, a
// buoy of 14.6 kN, 950.7 m of wire, a clump of 40.3 kN and 919.7 m of wire, from an anchor 781.32 m deep
// to a fairlead 9.95 m deep on a bed rising 3.76 degrees with friction 0.94, in 1 m/s in its plane from
// the fairlead towards the anchor. About 2200-2230 m the arc over the buoy comes down to the stretch at
// the anchor heading back towards it, and the arcs lifting off the middle stretch between some 744 and
// 748 m unstretched from the anchor all nearly touch the bed at one tension: the lines there lift off
// further along than where the search meets the arc at either end of that range (friction_in_current,
// the stretch at the anchor run on past its touch-down and turned).
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "current_test_line.h"
#include "program_run.h"
#include "rope_and_wires_line.h"

namespace {

using pelhor::test::current_test_system;
using pelhor::test::FrictionLine;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::rope_and_wires;
using pelhor::test::single_line;
using pelhor::test::tolerance;
using pelhor::test::typed_distance;
using pelhor::test::value;

constexpr double MU = 0.94, SPEED = 1.0;

// The reference's line at distance x whose stretch at the anchor the arc over the buoy comes down to
// heading back towards the anchor with up to 1 kN, the line coming down to the bed again between the
// touch-downs (NaN: none).
double reference_at(double x) {
    const auto ref = pelhor::test::friction_in_current(relaxed_setting(rope_and_wires(), x, 1.0), MU, -SPEED, -1.0,
                                                       -0.05, true, 8, 0.5);
    for (const FrictionLine& r : ref)
        if (std::fabs(r.distance - x) <= 1.0e-3 && r.middle > 0) return r.top;
    return std::numeric_limits<double>::quiet_NaN();
}

// 2200 to 2250.1 m were refused ("no line"): the search's tension there is one at which the anchor end
// jumps across the anchor, and the lines joining the two lift off beyond the range searched, up to where
// the lift-off turns back. The reference: 443.570, 443.459, 443.398 kN at 2200, 2212.8, 2220 m, about
// 443.31 and 443.17 kN at 2231.3 and 2250.1 m, the tension falling with the distance.
TEST(LiftOffRangeProgram, LinesWhoseArcLiftsOffBeyondTheJumpsEndsAreGivenByDistance) {
    const std::vector<double> xs{2200.0, 2212.8, 2220.0, 2231.3, 2250.1};
    std::vector<std::string> typed;
    for (const double x : xs) typed.push_back(typed_distance(x));
    ProgramFolder dir;
    single_line(dir, current_test_system(rope_and_wires()), pelhor::test::line_data_answers(typed),
                pelhor::test::uniform_current("1.0", "0"));
    const auto report = dir.lines("REPORT.DAT");
    for (std::size_t i = 0; i < xs.size(); ++i) {
        SCOPED_TRACE(xs[i]);
        const int k = static_cast<int>(i);
        const double ref = reference_at(xs[i]);
        ASSERT_TRUE(std::isfinite(ref));
        EXPECT_NEAR(value(report, "Horizontal distance to anchor", k), xs[i], 0.005);
        EXPECT_NEAR(value(report, "Line tension", k), ref, tolerance(ref));
        // the stretch at the anchor turned back with no tension left: none reaches the anchor
        EXPECT_NEAR(value(report, "Tension at anchor", k), 0.0, 0.05);
    }
}

}  // namespace
