// The README's main job, examples/PELHOR.INP on the bundled barge: equilibrium, WF + LF motion,
// maximum line tensions and their bar chart. The numbers the README quotes are checked against
// independent values where there are some:
// - hand-summed forces of barge.kor: wind 146.4 N/(m/s)^2 * 15^2 = 32.9 kN (the row at 180 degrees: the
//   wind towards north comes from astern), current 46125 N/(m/s)^2 * 0.5^2 = 11.5 kN;
// - the elastic catenary of spread4.pel (w 1.0 kN/m, EA 7.854e5 kN, 800 m, 100 m from fairlead to
//   anchor, 800 kN pretension) in closed form: the four lines hold 122.7 kN at 0.795 m north, where
//   lines 2 and 3 carry 844.3 kN and lines 1 and 4 759.1 kN;
// - the spectral integral of the JONSWAP sea (Hs 3 m, Tp 9 s, gamma 3.3) times the squared surge
//   transfer function of barge.kor: significant amplitude 0.608 m, zero crossing period 9.03 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "example_run.h"
#include "graphics/rendered_page.h"

namespace {

using pelhor::test::find_line;
using pelhor::test::numbers_below;
using pelhor::test::table_row;
using pelhor::test::value_after;

TEST(MainJob, RunsTheWholeRoadOnTheBarge) {
    pelhor::test::ProgramFolder dir;
    for (const char* f : {"examples/spread4.pel", "examples/barge.kor", "examples/barge_damping.kor"})
        dir.copy_from_source(f);
    const auto run = pelhor::test::run_answer_file(dir, "examples/PELHOR.INP");
    ASSERT_EQ(run.status, 0);

    // 1. forces and equilibrium
    const int forces = find_line(run.report, "STATIC EXTERNAL FORCES");
    ASSERT_GE(forces, 0);
    const auto wind = pelhor::test::numbers_of(run.report, " Wind ", forces);
    const auto current = pelhor::test::numbers_of(run.report, " Current ", forces);
    ASSERT_GE(wind.size(), 1u);
    ASSERT_GE(current.size(), 1u);
    EXPECT_NEAR(wind[0], 32.94, 0.06);
    EXPECT_NEAR(current[0], 11.53, 0.06);
    const auto eq = numbers_below(run.report, "* EQUILIBRIUM POSITION *", 5);
    ASSERT_EQ(eq.size(), 3u);
    EXPECT_NEAR(eq[0], 0.795, 0.02);
    EXPECT_NEAR(eq[1], 0.0, 0.005);
    EXPECT_NE(find_line(run.report, "Vessel is moved to equilibrium position"), -1);

    // 2. motions: every LF mode damped (the damping of barge_damping.kor), WF surge as the spectral
    // integral; the LF + WF maximum of 4.79 m is the README's figure, plausible as three to four LF
    // standard deviations (1.24 m) plus the WF maximum
    const int eig = find_line(run.report, "*** Eigenvalues ***");
    ASSERT_GE(eig, 0);
    int modes = 0;
    for (int i = eig + 1; i < static_cast<int>(run.report.size()); ++i) {
        const std::string& l = run.report[static_cast<std::size_t>(i)];
        if (l.find("Eigenvectors") != std::string::npos) break;
        const auto open = l.find('(');
        if (open == std::string::npos) continue;
        EXPECT_LT(std::stod(l.substr(open + 1)), 0.0) << l;
        ++modes;
    }
    EXPECT_EQ(modes, 6);
    const int wf = find_line(run.report, "* WF MOTION *");
    ASSERT_GE(wf, 0);
    EXPECT_NEAR(value_after(run.report, "Significant amplitude", wf).at(0), 0.608, 0.02);
    EXPECT_NEAR(value_after(run.report, "Zero crossing period", wf).at(0), 9.03, 0.1);
    const int combined = find_line(run.report, "* LF + WF MOTION *");
    ASSERT_GE(combined, 0);
    EXPECT_NEAR(value_after(run.report, "Estimated maximum amplitude", combined).at(0), 4.79, 0.1);
    // the sea, wind and current all run along the barge's axis of symmetry: no LF force in sway or yaw,
    // so the linear model leaves both at rest. Each prints 0.00 throughout, its period too (the start of
    // the linearisation, 1 m and 0.1 m/s, once showed through as 0.01 m and 2 pi sqrt(1/0.01) = 62.83 s)
    const int lf = find_line(run.report, "* LF MOTION *");
    ASSERT_GE(lf, 0);
    for (const char* motion : {"SWAY", "YAW"}) {
        const int at = find_line(run.report, motion, lf);
        ASSERT_GT(at, lf) << motion;
        ASSERT_LT(at, combined) << motion;
        for (const char* label :
             {"Estimated maximum amplitude", "Significant amplitude", "Zero crossing period", "Standard deviation"}) {
            const auto value = value_after(run.report, label, at);
            ASSERT_EQ(value.size(), 1u) << motion << " " << label;
            EXPECT_EQ(value[0], 0.0) << motion << " " << label;
        }
    }

    // 3. maximum line tensions and the bar chart
    const std::string table = "* MAXIMUM LINE TENSIONS. LF AND WF MOTION *";
    const auto line1 = table_row(run.report, table, 1), line2 = table_row(run.report, table, 2);
    ASSERT_GE(line1.size(), 9u);
    ASSERT_GE(line2.size(), 9u);
    EXPECT_NEAR(line2[1], 844.3, 0.005 * 844.3);
    EXPECT_NEAR(line1[1], 759.1, 0.005 * 759.1);
    EXPECT_NEAR(line2[7], 1225.0, 0.02 * 1225.0);  // the README's figure
    EXPECT_NEAR(line2[8], 6000.0 / line2[7], 0.01);  // safety factor against the 6000 kN breaking strength
    ASSERT_EQ(run.plot_files, std::vector<std::string>{"pel021.ps"});
    EXPECT_EQ(dir.text("pel021.ps").rfind("%!PS-Adobe", 0), 0u);
    // answered -2190: the page stands upright on the whole sheet (2190 would lay it on its side)
    pelhor::test::expect_plot_page(dir.path(), "pel021.ps");
    EXPECT_NE(find_line(run.report, "! PLOT NO :   1 !"), -1);
}

}  // namespace
