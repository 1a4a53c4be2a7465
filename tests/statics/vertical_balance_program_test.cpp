// Whole-program runs of the 6-degree-of-freedom vertical-balance report: weight, buoyancy and the
// mooring lines alone, at the start of EQUILIBRIUM POSITION and of the LF statistics; the wind's and
// the current's heeling moments are loads, not faults of the vessel data.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../examples/example_run.h"
#include "../model/test_support.h"
#include "../response/six_dof_semi.h"

namespace {

using pelhor::test::count_of;
using pelhor::test::find_line;
using pelhor::test::ProgramFolder;

const std::string head = " *** VESSEL OUT OF VERTICAL BALANCE AT THE INITIAL POSITION ***";

// The answer file of the semi-submersible example with its 20 m/s wind replaced by `wind` m/s.
std::string with_wind(const std::string& answers, const std::string& wind) {
    std::string text = pelhor::test::file_text(std::string(PELHOR_SOURCE_DIR) + "/examples/semisub/" + answers);
    const std::string old = " 20                            ' Mean wind speed (m/s)";
    const auto at = text.find(old);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) text.replace(at, 3, " " + wind);
    return text;
}

// The example's lines pull down 3 x 942.09 = 2826 kN at their 1500 kN pretension (closed-form elastic
// catenary, see the semi-submersible's tests), under 1 % of the 4e7 kg weight (3924 kN), and hold no
// moment (three equal lines 120 degrees apart). A 60 m/s wind heels the vessel by 1531.25 x 60^2 N at
// 25 m above the water line, -137812.5 kNm, the current by 512.5 kN at 10 m below it, 5125 kNm: loads,
// so no report, neither at the start of the equilibrium nor in the LF statistics at the equilibrium.
TEST(VerticalBalanceProgram, StrongWindOnTheSemiSubmersibleIsNoDataFault) {
    for (const char* answers : {"equilibrium6.inp", "motion.inp"}) {
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, "examples/semisub");
        dir.write("PELHOR.INP", with_wind(answers, "60"));
        const auto outcome = dir.run({"-L"});
        EXPECT_EQ(outcome.status, 0) << answers;
        for (const auto& lines : {dir.lines("PELHOR.LIS"), dir.lines("REPORT.DAT")}) {
            ASSERT_GE(find_line(lines, "* EQUILIBRIUM POSITION *"), 0) << answers;
            EXPECT_EQ(count_of(lines, head), 0) << answers;
            EXPECT_LT(find_line(lines, "Pitch moment :"), 0) << answers;
        }
    }
}

// Pretensions 4000, 2500 and 2500 kN: closed-form elastic catenary (w 1.8 kN/m, EA 1.767e6 kN, 185 m
// from fairlead to anchor level; H = T - w h + V^2 / (2 EA), V^2 = T^2 - H^2): V1 = 1596.19, H1 =
// 3667.72, V2 = 1245.88, H2 = 2167.44 kN. Down V1 + 2 V2 = 4087.9 kN, beyond 3924 kN: 0.899 m at
// C33 = 4548.9 kN/m. Pitch about the origin from the fairleads 15 m deep at x = 40 and -20 m:
// 15 (H1 - H2) - 40 (V1 - V2) = 8491.7 kNm, within 1 % of the weight times sqrt(C55 / C33) = 16.09 m
// (63140 kNm), so not reported; with the 60 m/s wind it must not be mixed into the wind's moment.
TEST(VerticalBalanceProgram, UnequalPretensionsReportTheLinesPullWithOrWithoutWind) {
    for (const char* wind : {"0", "60"}) {
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, "examples/semisub");
        ASSERT_TRUE(pelhor::test::edit_file(dir, "semisub.pel",
                                            {{"    0.0        1500.0", "    0.0        4000.0"},
                                             {"  120.0        1500.0", "  120.0        2500.0"},
                                             {"  240.0        1500.0", "  240.0        2500.0"}}));
        dir.write("PELHOR.INP", with_wind("equilibrium6.inp", wind));
        const auto outcome = dir.run({"-L"});
        EXPECT_EQ(outcome.status, 0) << wind;
        for (const auto& lines : {dir.lines("PELHOR.LIS"), dir.lines("REPORT.DAT")}) {
            const int at = find_line(lines, head);
            ASSERT_GE(at, 0) << wind;
            const auto heave = pelhor::test::numbers_of(lines, "     Heave force  :", at);
            ASSERT_EQ(heave.size(), 2u) << wind;
            EXPECT_NEAR(heave[0], 4087.9, 0.002 * 4087.9) << wind;  // the 20-point tables' interpolation
            EXPECT_NEAR(heave[1], 0.90, 0.006) << wind;
            EXPECT_LT(find_line(lines, "Pitch moment :", at), 0) << wind;
        }
    }
}

// The four-line test semi (tests/response/six_dof_semi.h): its lines pull down 4 V = 1548.5 kN and
// pitch it by -40 V + 20 V = -7742.5 kNm (V = 387.13 kN a line; the north and south lines' equal
// horizontal pulls at the same depth cancel). A wind whose pitch coefficient 77425 N/(m/s)^2 gives
// +7742.5 kNm at 10 m/s cancels that moment in the total force; the lines' moment is reported all the
// same, at the start of the equilibrium and of the LF statistics at the still-water draft.
TEST(VerticalBalanceProgram, LinesMomentReportedThoughTheWindCancelsIt) {
    ProgramFolder dir;
    dir.write("semi.pel", pelhor::test::semi_lines());
    std::string vessel = pelhor::test::semi_vessel_file();
    const std::string last_current = "23103 180.0 -1.0E5 0 0 0 0 0\n";
    vessel.insert(vessel.find(last_current) + last_current.size(),
                  "24100 3\n24101 0.0 0 0 0 0 77425.0 0\n24102 90.0 0 0 0 0 77425.0 0\n"
                  "24103 180.0 0 0 0 0 77425.0 0\n");
    dir.write("semi.kor", vessel);
    auto answers = pelhor::test::semi_session();
    answers.insert(answers.end() - 1, {"WIND COEFFICIENTS", "semi.kor"});
    answers.insert(answers.end(), {"DEFINE ENVIRONMENT", "1", "I", "10", "10", "0", "3", "JO", "4", "10", "/", "3.3",
                                   "/", "/", "0", "0", "0", "n", "MOORING SYSTEM COMPUTATION", "NO",
                                   "EQUILIBRIUM POSITION", "NO", "YES", "VESSEL RESPONSE COMPUTATIONS",
                                   "VESSEL MOTION", "LF MOTION", "VESSEL ORIGIN", "NO", "NO", "YES", "0", "99"});
    const auto run = dir.run_line_mode(answers);
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    // the wind balances the pitch: the equilibrium trims the vessel by well under the lines' 8.87 deg
    const auto eq = pelhor::test::numbers_below(report, "* EQUILIBRIUM POSITION *", 5);
    ASSERT_EQ(eq.size(), 6u);
    EXPECT_LT(std::fabs(eq[4]), 1.0);
    // one report from the equilibrium, one from the LF statistics
    for (const auto& lines : {dir.lines("PELHOR.LIS"), report}) {
        ASSERT_EQ(count_of(lines, head), 2);
        for (int at = find_line(lines, head); at >= 0; at = find_line(lines, head, at + 1)) {
            const auto pitch = pelhor::test::numbers_of(lines, "     Pitch moment :", at);
            ASSERT_EQ(pitch.size(), 2u);
            EXPECT_NEAR(pitch[0], -7742.5, 1.5);
            EXPECT_NEAR(pitch[1], -7742.5 / 5.0e4 / 0.0174532925, 0.006);
            EXPECT_EQ(lines[static_cast<std::size_t>(at) + 1],
                      "     (weight, buoyancy and the mooring lines; wind, current and waves left out)");
            EXPECT_EQ(lines[static_cast<std::size_t>(at) + 4],
                      "     (the lines' vertical pull counts: the displacement must carry the weight and");
        }
    }
}

}  // namespace
