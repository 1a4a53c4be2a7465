// Whole-program runs of COMPUTATION OF LINE DATA on a buoyed line on a frictionless bed rising towards
// the fairlead, in a current from the anchor towards the fairlead, near in, where the line above its
// stretch between two touch-downs would come down to that stretch heading away from the anchor if that
// stretch were laid piled: checked against the line of no links with the stretch run on down the bed
// from where the arc below comes down to it, to a turn, and laid back up the bed (friction_line.h,
// folded_middle_in_current).
#include <gtest/gtest.h>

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
using pelhor::test::folded_middle_in_current;
using pelhor::test::FrictionLine;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::rope_wire_rope;
using pelhor::test::single_line;
using pelhor::test::typed_distance;
using pelhor::test::value;
using pelhor::test::wire_and_rope;

}  // namespace

TEST(RisingHeadingAwayProgram, LinesNearInLieFoldedWhereTheArcBelowComesDownHeadingBack) {
    // Buoyed lines on a frictionless bed rising towards the fairlead, in 0.2 and 1 m/s in their plane
    // from the anchor towards the fairlead, near in: the arc over the buoy comes down on the stretch
    // between the touch-downs heading back towards the anchor, pulling it up the bed, and that stretch
    // runs on down the bed to a turn with no tension and lies back up the bed (w sin a a metre either
    // way). The program once laid the slack piled at the touch-down with the line above pulling it down
    // the bed and answered the wire and rope with 12.12, 11.96 and 11.80 kN at 0.01, 3 and 6.59 m, and the
    // rope, wire and rope (sweep line 11) with 169.88 and 163.21 kN at 50 and 150 m, and with 172.33 kN
    // at 300 m in 1 m/s; then it refused those distances, and further out laid the slack piled where the
    // arc below came down, unheld (the line of no links so piled: nearest at 8.36 m with 11.739 kN; sweep
    // line 11 nearest at 154.11 m with 163.066 kN in 0.2 m/s and at 397.60 m with 162.428 kN in 1 m/s).
    struct Case {
        const char* name;
        CurrentTestLine line;
        const char* speed;    // m/s
        double lift_off_hi;   // the reference's bound on where the arc below leaves the run
        double back_hi;       // and on the run's pull there (kN)
        double step;          // its steps (m)
        std::vector<double> at;
    };
    const Case cases[] = {
        {"wire and rope", wire_and_rope(0.0), "0.2", 229.0, 1.0, 0.2, {0.01, 3.0, 6.59, 8.40, 11.47}},
        {"rope, wire and rope", rope_wire_rope(), "0.2", 1500.0, 2.0, 0.5, {50.0, 150.0}},
        {"rope, wire and rope in 1 m/s", rope_wire_rope(), "1.0", 1500.0, 5.0, 0.5, {300.0, 400.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double u = std::stod(c.speed);
        std::vector<std::string> typed;
        for (double x : c.at) typed.push_back(typed_distance(x));
        ProgramFolder dir;
        single_line(dir, current_test_system(c.line), pelhor::test::line_data_answers(typed),
                    pelhor::test::uniform_current(c.speed, "180"));
        const auto report = dir.lines("REPORT.DAT");
        for (std::size_t k = 0; k < c.at.size(); ++k) {
            SCOPED_TRACE(typed[k] + " m");
            const auto ref = folded_middle_in_current(relaxed_setting(c.line, c.at[k], 1.0), 0.0, {u, 0.0}, 0.005,
                                                      c.back_hi, c.lift_off_hi, 16, c.step);
            ASSERT_EQ(ref.size(), 1u);
            const FrictionLine& r = ref.front();
            EXPECT_GT(r.middle_run, 0.0);
            const int n = static_cast<int>(k);
            EXPECT_EQ(value(report, "Horizontal distance to anchor", n), c.at[k]);
            EXPECT_NEAR(value(report, "Line tension", n), r.top, 0.02);
            EXPECT_NEAR(value(report, "Tension at anchor", n), r.anchor, 0.02);
            EXPECT_NEAR(value(report, "Length on seabed", n), r.on_bed + r.middle, 0.05);
        }
    }
}
