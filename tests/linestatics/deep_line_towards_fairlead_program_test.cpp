// Whole-program runs of COMPUTATION OF LINE DATA on a deep buoyed line of chain and wire lying on the
// bed twice, on a bed falling towards the fairlead with friction, in a weak current towards the
// fairlead: checked against the line of no links whose stretch between the touch-downs lies slack where
// the arc over the buoy leaves it (friction_line.h, turned_middle_in_current).
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "current_test_line.h"
#include "program_run.h"

namespace {

using pelhor::test::CurrentTestLine;
using pelhor::test::current_test_system;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::TurnedMiddle;
using pelhor::test::turned_middle_in_current;
using pelhor::test::value;

// 600 m of chain, a 300 kN buoy and 1500 m of wire from 900 m deep to a fairlead 20 m deep, on a bed
// falling 6 degrees towards the fairlead with friction 1.0.
const CurrentTestLine deep{{{600.0, 0.076, "1.0E8", 1.2, 0.87, 2.4, 1.15, 0.0},
                            {1500.0, 0.07, "1.0E8", 0.3, 0.8, 1.2, 0.1, -300.0}},
                           -6.0, 20.0, 900.0, "8000.0", 1.0, "3"};

std::string answer(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", x);
    return text;
}

// Runs the line in 0.1 m/s towards the fairlead by distance at `distances`: the report.
std::vector<std::string> asked(const std::vector<double>& distances) {
    std::vector<std::string> typed;
    for (double x : distances) typed.push_back(answer(x));
    ProgramFolder dir;
    dir.write("line.pel", current_test_system(deep));
    std::vector<std::string> answers{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Sea bed", "/", "READ SYSTEM",
                                     "MOORING SYSTEM", "line.pel", "0", "DEFINE ENVIRONMENT", "Current"};
    for (const auto& a : pelhor::test::uniform_current("0.1", "180")) answers.push_back(a);
    answers.insert(answers.end(), {"Return", "n", "SINGLE LINE COMPUTATION", "/", "/"});
    for (const auto& a : pelhor::test::line_data_answers(typed)) answers.push_back(a);
    EXPECT_EQ(dir.run_line_mode(answers).status, 0);
    return dir.lines("REPORT.DAT");
}

// The reference's line at distance x: the arc over the buoy leaving the slack stretch between the
// touch-downs with no tension, the wire rising from that stretch, run on and turned where the rise
// comes down to it heading away from the anchor.
TurnedMiddle reference(double x) {
    const auto ref = turned_middle_in_current(relaxed_setting(deep, x, 1.0), deep.fric, 0.1, -0.1, 0.0507, 1200.0,
                                              15, 0.2);
    EXPECT_EQ(ref.size(), 1u) << answer(x) << " m";
    return ref.empty() ? TurnedMiddle{} : ref.front();
}

TEST(DeepLineTowardsFairleadProgram, AnswersTheLinesRisingFromASlackMiddleStretchByDistance) {
    // The current towards the fairlead sweeps the wire rising almost upright from the bed to the
    // fairlead away from the anchor, its top leaning that way: the fairlead pulls the line back with
    // some 0.4 kN. Where the rise leaves the stretch between the touch-downs the line of no links
    // gives lines at 738.83 m (the rise coming down to that stretch heading away from the anchor with
    // 0.002 kN, run on and turned) and 739.33 m (pulling it with 0.011 kN), the stretch lying slack
    // where the arc over the buoy leaves it. The program used to refuse both distances: the
    // touch-downs of a line leaning away from the anchor at its top were not searched.
    const std::vector<double> xs{738.83, 739.33};
    const auto report = asked(xs);
    for (std::size_t k = 0; k < xs.size(); ++k) {
        SCOPED_TRACE(answer(xs[k]) + " m");
        const TurnedMiddle ref = reference(xs[k]);
        const int n = static_cast<int>(k);
        EXPECT_EQ(value(report, "Horizontal distance to anchor", n), xs[k]);
        EXPECT_NEAR(value(report, "Line tension", n), ref.line.top, 0.02);
        EXPECT_NEAR(value(report, "Horizontal component of tension", n), std::fabs(ref.line.horizontal), 0.01);
        EXPECT_NEAR(value(report, "Tension at anchor", n), ref.line.anchor, 0.005);
    }
}

}  // namespace
