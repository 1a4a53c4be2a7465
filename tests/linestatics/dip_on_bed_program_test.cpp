// Whole-program runs of COMPUTATION OF LINE DATA on a deep two-buoy line of rope and wire in 1 m/s in its
// plane from the anchor towards the fairlead: the current sweeps the arc over the first (16.3 kN) buoy so
// far back that the dip between the buoys lies on the level frictionless bed carrying next to no
// tension: slack (one tension out to where it lies straight) or pulled straight under a few newtons.
// Checked against the line whose dip lies on the bed (piled_line.h, in_dip).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/piled_line.h"
#include "buoyed_line_fixture.h"
#include "current_test_line.h"
#include "program_run.h"

namespace {

using pelhor::test::CurrentTestLine;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::tolerance;
using pelhor::test::typed_distance;
using pelhor::test::value;

// From the anchor 1208.4 and 2141.0 m of rope, a buoy of 16.3 kN, 1179.5 m of wire below a buoy of
// 105.3 kN, from 1406.07 m deep to a fairlead 22.43 m deep on a level frictionless bed.
const CurrentTestLine& two_buoys() {
    static const CurrentTestLine line{{{1208.4, 0.15, "4.0E6", 0.05, 0.20, 1.2, 0.10, 0.0},
                                       {2141.0, 0.15, "4.0E6", 0.05, 0.20, 1.2, 0.10, -16.3},
                                       {1179.5, 0.08, "1.0E8", 0.30, 0.80, 1.2, 0.10, -105.3}},
                                      0.0,
                                      22.43,
                                      1406.07,
                                      "20000.0"};
    return line;
}

// The line's report, asked by each distance of `at` and then by each tension of `tensions`, in 1 m/s
// in its plane from the anchor towards the fairlead.
std::vector<std::string> report_at(const std::vector<std::string>& at, const std::vector<std::string>& tensions) {
    ProgramFolder dir;
    pelhor::test::single_line(dir, pelhor::test::current_test_system(two_buoys()),
                              pelhor::test::line_data_answers(at, tensions), pelhor::test::uniform_current("1.0", "180"),
                              pelhor::test::long_run());
    return dir.lines("REPORT.DAT");
}

}  // namespace

TEST(DipOnBedProgram, TheDipPulledByFifteenNewtonsByDistance) {
    // Pulled by 15 N the line reaches 628.00 m with 275.878 kN, 10.113 kN at the anchor and 1845.39 m on
    // the bed. The tensions at the joints are those just below each buoy: 13.817 kN below the 16.3 kN buoy
    // and 42.807 kN below the 105.3 kN one (84.745 kN just above it: the buoy's lift and drag between),
    // from an independent integration of the same equations (4th-order Runge-Kutta in 0.25 m steps, the
    // dip's two ends found by bisection). Tolerance: tolerance() on the tension, 0.01 kN at the anchor and
    // at the joints, 0.05 m on the bed.
    const auto ref = pelhor::test::in_dip(relaxed_setting(two_buoys(), 0.0, 1.0), 1.0, 0.015);
    ASSERT_TRUE(ref.found);
    const std::string at = typed_distance(ref.farthest);
    const auto report = report_at({at}, {});
    EXPECT_NEAR(value(report, "Line tension", 0), ref.top, tolerance(ref.top)) << at;
    EXPECT_NEAR(value(report, "Tension at anchor", 0), ref.anchor, 0.01) << at;
    EXPECT_NEAR(value(report, "Length on seabed", 0), ref.on_bed, 0.05) << at;
    EXPECT_NEAR(value(report, "Tension at connection between segments  1 and 2", 0), 13.817, 0.01) << at;
    EXPECT_NEAR(value(report, "Tension at connection between segments  2 and 3", 0), 42.807, 0.01) << at;
}
