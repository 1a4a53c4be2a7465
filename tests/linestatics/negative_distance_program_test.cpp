// Whole-program runs of COMPUTATION OF LINE DATA by tension in a faint current on buoyed lines whose
// tension barely grows with the distance near the least: the distance given is never negative, a
// tension some line carries is answered, and the line given carries it when asked again by distance.
// Checked against the line of no links laid so (friction_line.h) and the line of short links relaxed
// (relaxed_line.h).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/friction_line.h"
#include "../support/relaxed_line.h"
#include "buoyed_line_fixture.h"
#include "current_test_line.h"
#include "program_run.h"
#include "wire_and_rope_line.h"

namespace {

using pelhor::test::CurrentTestLine;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::single_line;
using pelhor::test::value;

// From the anchor 535.11 m deep 582.9 m of wire, a buoy of 120.7 kN, 321.1 m of rope, a clump of
// 17.2 kN and 515.4 m of chain to a fairlead 8.91 m deep, on a level bed with friction 0.22.
CurrentTestLine wire_rope_and_chain() {
    return {{{582.9, 0.08, "1.0E8", 0.30, 0.80, 1.2, 0.10, 0.0},
             {321.1, 0.15, "4.0E6", 0.05, 0.20, 1.2, 0.10, -120.7},
             {515.4, 0.10, "1.0E8", 1.60, 0.87, 2.4, 1.15, 17.2}},
            0.0, 8.91, 535.11, "20000.0", 0.22};
}

// COMPUTATION OF LINE DATA of `line` in 0.01 m/s in its plane from the fairlead towards the anchor, by
// each of `distances` then by each of `tensions` (as typed): the report.
std::vector<std::string> in_faint_current(const CurrentTestLine& line, const std::vector<std::string>& distances,
                                          const std::vector<std::string>& tensions) {
    ProgramFolder dir;
    single_line(dir, pelhor::test::current_test_system(line), pelhor::test::line_data_answers(distances, tensions),
                pelhor::test::uniform_current("0.01", "0"));
    return dir.lines("REPORT.DAT");
}

}  // namespace

TEST(NegativeDistanceProgram, TensionsJustAboveTheLeastLieAtPositiveDistancesInAFaintCurrent) {
    // In 0.01 m/s the wire, rope and chain's table starts at 855.31 m with 827.6 kN, and the tension grows
    // by some 0.3 kN over the next 45 m. By tension 827.90 kN the program gave -800.92 m: its secant on
    // the distance settled behind the fairlead on a line that closes on no anchor. The wire and rope on
    // its frictionless bed rising 3.18 degrees carries 11.92 kN at 0.01 m and 12.21 kN at 100 m, its
    // slack slid down to the anchor; by tension 12.20 kN the program refused: the line it found closing
    // on the anchor at 98.16 m was taken for one pushing on the bed, piled there at 12.37 kN. Each
    // distance given, asked again by distance, carries the tension asked to 0.05 kN, and so does the reference there: the line of
    // no links with friction (steps of 0.5 m), the still-water line of 1 m links.
    struct Case {
        const char* what;
        CurrentTestLine line;
        const char* tension;
        double nearest, farthest;  // where the line lies (m)
    };
    const Case cases[] = {{"wire, rope and chain", wire_rope_and_chain(), "827.90", 855.0, 1223.0},
                          {"wire and rope", pelhor::test::wire_and_rope(0.0), "12.20", 0.0, 250.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double t = std::stod(c.tension);
        const auto by_tension = in_faint_current(c.line, {}, {c.tension});
        ASSERT_NEAR(value(by_tension, "Line tension", 0), t, 0.005);
        const double x = value(by_tension, "Horizontal distance to anchor", 0);
        ASSERT_GE(x, c.nearest);
        ASSERT_LE(x, c.farthest);
        EXPECT_GE(value(by_tension, "Tension at anchor", 0), 0.0);
        const auto by_distance = in_faint_current(c.line, {pelhor::test::typed_distance(x)}, {});
        EXPECT_NEAR(value(by_distance, "Line tension", 0), t, 0.05);
        double top = std::nan("");
        if (c.line.fric > 0.0) {
            const auto ref = pelhor::test::friction_in_current(relaxed_setting(c.line, x, 1.0), c.line.fric, -0.01,
                                                               20.0, 80.0, false, 12, 0.5);
            ASSERT_EQ(ref.size(), 1u);
            top = ref.front().top;
            EXPECT_NEAR(value(by_tension, "Tension at anchor", 0), ref.front().anchor, 0.05);
        } else {
            // (the drag on the arc over the buoy standing over the anchor is the anchor's to bear: the line
            // is the still-water line of short links, its least-tension shape)
            const auto ref = pelhor::test::relaxed_minima(relaxed_setting(c.line, x, 1.0));
            ASSERT_FALSE(ref.empty());
            top = ref.front().top;
            EXPECT_NEAR(value(by_tension, "Tension at anchor", 0), ref.front().anchor, 0.05);
        }
        EXPECT_NEAR(top, t, 0.05);
    }
}
