// Whole-program runs of COMPUTATION OF LINE DATA (`pelhor -L`) on the guide's buoyed line lying on the
// bed twice in still water, on beds falling towards the fairlead, asked by distance just out from the
// least tension at which it is laid: there it touches the bed in a narrow window of fairlead angles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "buoyed_line_fixture.h"
#include "laid_twice.h"
#include "program_run.h"

namespace {

using pelhor::test::guide_buoyed_line;
using pelhor::test::ProgramFolder;
using pelhor::test::single_line;
using pelhor::test::value;

TEST(FallingBedStillWaterProgram, GuideLineJustOutFromItsLeastTensionIsGivenByDistance) {
    // The guide's buoyed line on frictionless beds falling 6, 8, 9 and 10 degrees towards the fairlead, a
    // few metres out from its least tension: its wire hangs almost upright and comes down to the bed in
    // a window of fairlead angles a few 1e-5 rad wide, opening as the tension grows, and the line is laid
    // from the window's lower end. The program refused these distances ("NO LINE CONFIGURATION AT THE
    // DISTANCE") while answering those about them: it found each end of the window only to a clearance
    // of some 1e-6 m, over which the clearance runs almost level near where the window opens, so the
    // angle strayed by 1e-6 rad and the line's anchor end by centimetres, or both ends fell on one
    // point. Each is the own elastic catenary laid twice (laid_twice.h) at the distance: the tensions to
    // 0.05 kN, the length on the bed (both stretches) to 0.1 m.
    struct Case {
        const char* slope;
        std::vector<std::string> distances;
    };
    const std::vector<Case> cases{{"-6.0", {"1554.4"}},
                                  {"-8.0", {"1545.07", "1545.2", "1545.3"}},
                                  {"-9.0", {"1540.6", "1540.7", "1540.8"}},
                                  {"-10.0", {"1538.8"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slope) + " deg");
        ProgramFolder dir;
        single_line(dir, guide_buoyed_line(c.slope, "0.0", 2, 3), pelhor::test::line_data_answers(c.distances));
        const auto report = dir.lines("REPORT.DAT");
        for (std::size_t n = 0; n < c.distances.size(); ++n) {
            const double x = std::stod(c.distances[n]);
            const auto ref =
                pelhor::test::lay_twice_on_bed(x, 1331.51 - 23.97, pelhor::test::guide_chain, pelhor::test::guide_wire,
                                               802.3, std::stod(c.slope) * pelhor::test::PI / 180, 0.0);
            ASSERT_TRUE(ref.valid) << x;
            const int k = static_cast<int>(n);
            EXPECT_NEAR(value(report, "Horizontal distance to anchor", k), x, 0.005) << x;
            EXPECT_NEAR(value(report, "Line tension", k), ref.top, 0.05) << x;
            EXPECT_NEAR(value(report, "Tension at anchor", k), ref.anchor, 0.05) << x;
            EXPECT_NEAR(value(report, "Length on seabed", k), ref.grounded, 0.1) << x;
        }
    }
}

}  // namespace
