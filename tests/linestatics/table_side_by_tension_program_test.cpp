// By tension on a buoyed line in a current whose tension, as the distance grows, rises from its least,
// levels off, falls a little and rises again, so that one tension is carried by three lines: 705 m of
// rope at the anchor, a buoy of 14.6 kN, 950.7 m of wire, a clump of 40.3 kN and 919.7 m of wire, from
// an anchor 781.32 m deep to a fairlead 9.95 m deep on a bed rising 3.76 degrees with friction 0.94, in
// 1 m/s in its plane from the fairlead towards the anchor. Near 1635 m (its least, about 201.37 kN) the
// wire between the touch-downs lies slack where the arc over the buoy leaves it (turned_middle_in_current);
// further out the line above pulls it and the tension climbs steeply to some 444.2 kN near 2045 m, then
// falls to about 443.1 kN near 2258 m and rises again (friction_in_current, the stretch at the anchor
// left heading back towards the anchor and then pulled). 443.7 kN is carried near 1910.6 m (rising),
// near 2184 m (falling) and near 2265 m (rising): by tension the program gives the first line out from
// the least whose tension rises through the one asked, as the grid search does.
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
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::rope_and_wires;
using pelhor::test::single_line;
using pelhor::test::tolerance;
using pelhor::test::typed_distance;
using pelhor::test::value;

constexpr double MU = 0.94, SPEED = 1.0;

std::vector<std::string> current() { return pelhor::test::uniform_current("1.0", "0"); }

// The tensions of the reference's lines at distance x whose stretch between the touch-downs is slack where
// the arc over the buoy leaves it, the line above pulling that stretch with up to `pulled` kN along the
// bed or coming down to it heading back towards the anchor with up to `back` kN; in 0.5 m steps.
std::vector<double> slack_middle_tensions(double x, double pulled, double back, int samples) {
    std::vector<double> tops;
    for (const auto& t : pelhor::test::turned_middle_in_current(relaxed_setting(rope_and_wires(), x, 1.0), MU,
                                                                 -SPEED, -pulled, back, 1000.0, samples, 0.5))
        if (std::fabs(t.line.distance - x) <= 1.0e-3) tops.push_back(t.line.top);
    return tops;
}

// the reference's tension nearest `t` (NaN: none)
double nearest(const std::vector<double>& tops, double t) {
    double best = std::numeric_limits<double>::quiet_NaN();
    for (const double top : tops)
        if (std::isnan(best) || std::fabs(top - t) < std::fabs(best - t)) best = top;
    return best;
}

// By tension 443.70 kN gives the line at 1910.60 m, where the tension rises with the distance from the
// least (201.37 kN near 1635 m) and the reference carries 443.730 kN; asked there by distance the program
// gives the tension back. The lines further out that carry it (near 2184 and 2265 m) are not the one given.
TEST(TableSideByTensionProgram, ByTensionGivesTheFirstLineOutFromTheLeastWhoseTensionRisesThroughIt) {
    constexpr double ASKED = 443.70;
    ProgramFolder dir;
    single_line(dir, current_test_system(rope_and_wires()),
                pelhor::test::line_data_answers({"1600.00", "1905.60"}, {"443.70"}), current());
    const auto report = dir.lines("REPORT.DAT");
    const double least = value(report, "Line tension", 0), inner = value(report, "Line tension", 1);
    EXPECT_NEAR(value(report, "Line tension", 2), ASKED, 0.005);
    const double x = value(report, "Horizontal distance to anchor", 2);
    ASSERT_TRUE(std::isfinite(x));
    EXPECT_NEAR(x, 1910.6, 0.05);

    // the reference at the distance given (the tension changes by some 2.5 kN a metre there: the printed
    // 0.01 m moves it by up to 0.0125 kN)
    const double at_x = nearest(slack_middle_tensions(x, 250.0, 10.0, 52), ASKED);
    EXPECT_NEAR(at_x, ASKED, tolerance(ASKED) + 0.0125);
    // 5 m nearer in the tension is lower: rising with the distance there (the reference: 431.547 kN)
    const double ref_inner = nearest(slack_middle_tensions(1905.6, 250.0, 10.0, 52), inner);
    EXPECT_NEAR(inner, ref_inner, tolerance(ref_inner));
    EXPECT_LT(inner, ASKED - 10.0);
    // nearer in the line carries far less (the reference: 202.597 kN at 1600 m, near the least)
    const double ref_least = nearest(slack_middle_tensions(1600.0, 5.0, 5.0, 40), least);
    EXPECT_NEAR(least, ref_least, tolerance(ref_least));
    EXPECT_LT(least, 0.5 * ASKED);

    // asked again by the distance given, the tension given back
    ProgramFolder again;
    single_line(again, current_test_system(rope_and_wires()), pelhor::test::line_data_answers({typed_distance(x)}),
                current());
    EXPECT_NEAR(value(again.lines("REPORT.DAT"), "Line tension", 0), ASKED, 0.05);
}

}  // namespace
