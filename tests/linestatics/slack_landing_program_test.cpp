// By distance in a current on a buoyed line lying on the bed twice, where the arc over the buoy comes
// down to the stretch at the anchor with next to no tension: 705 m of rope at the anchor, a buoy of
// 14.6 kN, 950.7 m of wire, a clump of 40.3 kN and 919.7 m of wire, from an anchor 781.32 m deep to a
// fairlead 9.95 m deep on a bed rising 3.76 degrees with friction 0.94, in 1 m/s in its plane from the
// fairlead towards the anchor. About 2253-2259 m that arc comes down heading back towards the anchor
// with less than some 60 N (the stretch at the anchor run on past its touch-down and turned), about
// 2259.6-2262 m pulling the stretch with less than some 400 N; the fairlead's tension is least about
// there (friction_in_current, its line leaving the stretch at the anchor with a tension of either sign).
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

struct Case {
    double x;               // the distance (m)
    double lift_lo, lift_hi;  // the reference's range of the arc's tension along the bed where it comes
                              // down to the stretch at the anchor (kN; negative: heading back)
};

// The reference's line at distance x whose arc over the buoy comes down to the stretch at the anchor
// with a tension in the case's range, the line lying on the bed between the touch-downs too (NaN: none).
double reference_at(const Case& c) {
    const auto ref = pelhor::test::friction_in_current(relaxed_setting(rope_and_wires(), c.x, 1.0), MU, -SPEED,
                                                       c.lift_lo, c.lift_hi, true, 29, 0.5);
    for (const FrictionLine& r : ref)
        if (std::fabs(r.distance - c.x) <= 1.0e-3 && r.middle > 0) return r.top;
    return std::numeric_limits<double>::quiet_NaN();
}

// 2255, 2258 and 2261 m were refused ("no line"): following the lines along the tension, the search lost the
// arcs that reach the bed, whose lift-offs close to a fraction of a millimetre as the arc's tension
// where it comes down runs out, and it followed only the lines heading back towards the anchor. The
// reference: 443.132 kN at 2255 m (the arc coming down heading back with 48 N), 443.111 kN at 2258 m (17 N), 443.252 kN at 2261 m
// (pulling the stretch with 210 N). 2259 and 2259.3 m were still refused after that: there the arc comes
// down with a few newtons (the reference: 443.107 kN at 2259 m, heading back with 5.1 N; 443.108 kN at
// 2259.3 m, 0.9 N), and the lift-offs of the arcs that reach the bed lie closer together than any search
// along the lift-off tells apart; they are found by the pull where the arc comes down.
TEST(SlackLandingProgram, LinesWhoseArcComesDownWithNextToNoTensionAreGivenByDistance) {
    const std::vector<Case> cases{{2255.0, -0.1, -0.005}, {2258.0, -0.1, -0.005}, {2261.0, 0.01, 0.3},
                                  {2259.0, -0.03, 0.03},  {2259.3, -0.03, 0.03}};
    std::vector<std::string> typed;
    for (const Case& c : cases) typed.push_back(typed_distance(c.x));
    ProgramFolder dir;
    // (the two distances found by the pull where the arc comes down take some seconds each)
    single_line(dir, current_test_system(rope_and_wires()), pelhor::test::line_data_answers(typed),
                pelhor::test::uniform_current("1.0", "0"), pelhor::test::long_run());
    const auto report = dir.lines("REPORT.DAT");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].x);
        const int k = static_cast<int>(i);
        const double ref = reference_at(cases[i]);
        ASSERT_TRUE(std::isfinite(ref));
        EXPECT_NEAR(value(report, "Horizontal distance to anchor", k), cases[i].x, 0.005);
        EXPECT_NEAR(value(report, "Line tension", k), ref, tolerance(ref));
        // the stretch at the anchor turned back, or pulled with its tension used up: none reaches the anchor
        EXPECT_NEAR(value(report, "Tension at anchor", k), 0.0, 0.05);
    }
}

}  // namespace
