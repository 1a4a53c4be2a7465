// Whole-program runs of COMPUTATION OF LINE DATA and the characteristic table on a buoyed line whose
// arc over the buoy stands slack over its anchor on a frictionless bed rising towards the fairlead, in
// still water and in a faint current: checked against the line of short links (relaxed_line.h).
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "../support/relaxed_line.h"
#include "buoyed_line_fixture.h"
#include "characteristic_rows.h"
#include "current_test_line.h"
#include "program_run.h"
#include "wire_and_rope_line.h"

namespace {

using pelhor::test::characteristic_rows;
using pelhor::test::CurrentTestLine;
using pelhor::test::current_test_system;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::single_line;
using pelhor::test::typed_distance;
using pelhor::test::value;
using pelhor::test::wire_and_rope;

}  // namespace

TEST(FaintRisingProgram, ArcOverTheBuoyStandingSlackOverTheAnchorInAFaintCurrentIsTheStillWaterLine) {
    // The wire and rope on its frictionless bed rising 3.18 degrees, near in: the wire's slack slides
    // down to the anchor and lies piled there, the arc over the buoy standing over it with next to no
    // tension, the wire above lying up the bed to where the rope rises to the fairlead. In 0.01 m/s from
    // the fairlead towards the anchor the drag on that arc (some 0.4 N) is the anchor's to bear: the line
    // is the still-water line to 0.05 kN. The program used to run the wire below the arc on up the bed,
    // folding the line back behind the anchor: 13.27 and 13.06 kN at 13.85 and 50 m (1.18 and 0.88 kN at
    // the anchor), and its table started at 113.62 m with 12.2 kN.
    const CurrentTestLine line = wire_and_rope(0.0);
    const std::vector<double> xs{13.85, 50.0};
    const double links_of[] = {0.5, 1.0};  // m
    std::vector<std::string> typed;
    for (const double x : xs) typed.push_back(typed_distance(x));
    ProgramFolder still_dir, faint_dir;
    single_line(still_dir, current_test_system(line), pelhor::test::line_data_answers(typed, {}, true));
    single_line(faint_dir, current_test_system(line), pelhor::test::line_data_answers(typed, {}, true),
                pelhor::test::uniform_current("0.01", "0"));
    const auto still = still_dir.lines("REPORT.DAT");
    const auto faint = faint_dir.lines("REPORT.DAT");
    double nearest = 0.0;  // the reference's tension at the nearest distance asked
    for (std::size_t k = 0; k < xs.size(); ++k) {
        SCOPED_TRACE(typed[k] + " m");
        // the least-tension shape of the line of short links in still water (near in, where the wire piled
        // at the anchor is lumped on its nodes, 0.5 m links: 11.932 kN; 1 m links give 11.975)
        const auto links = pelhor::test::relaxed_minima(relaxed_setting(line, xs[k], links_of[k]));
        ASSERT_FALSE(links.empty());
        const pelhor::test::RelaxedLine& ref = links.front();
        if (k == 0) nearest = ref.top;
        const int n = static_cast<int>(k);
        for (const auto* report : {&still, &faint}) {
            EXPECT_EQ(value(*report, "Horizontal distance to anchor", n), xs[k]);
            EXPECT_NEAR(value(*report, "Line tension", n), ref.top, 0.05);
            EXPECT_NEAR(value(*report, "Tension at anchor", n), ref.anchor, 0.05);
        }
    }
    // the faint current's table starts near in, on this line, as still water's does
    for (const auto* report : {&still, &faint}) {
        const auto rows = characteristic_rows(*report);
        ASSERT_FALSE(rows.empty());
        EXPECT_LE(rows[0][0], xs[0]);
        EXPECT_NEAR(rows[0][1], nearest, 0.05);
        EXPECT_NEAR(rows[0][6], 0.0, 0.05);
    }
}
