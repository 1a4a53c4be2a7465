// Whole-program runs of the characteristic table of a buoyed line whose chain a current sweeps back over
// its stretch at the anchor: the table starts at the line's least tension, and its first row is the
// line by distance gives at that distance, as the line of no links with its stretch on the bed laid by
// hand (friction_line.h) has it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "characteristic_rows.h"
#include "current_test_line.h"
#include "program_run.h"

namespace {

using pelhor::test::CurrentTestLine;
using pelhor::test::current_test_system;
using pelhor::test::FrictionLine;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::single_line;
using pelhor::test::value;

// 1281.5 m of chain, a buoy of 1211.7 kN and 1002.5 m of wire, from an anchor 740.03 m deep to a fairlead
// 18.06 m deep, on a bed falling 4.15 degrees towards the fairlead with friction 0.93.
const CurrentTestLine chain_and_wire{{{1281.5, 0.10, "1.0E8", 1.60, 0.87, 2.4, 1.15, 0.0},
                                      {1002.5, 0.08, "1.0E8", 0.30, 0.80, 1.2, 0.10, -1211.7}},
                                     -4.15, 18.06, 740.03, "20000.0", 0.93};

// The reference's line at `distance` in the current (m/s in the plane from the fairlead towards the
// anchor, and across it), its chain coming down to the stretch at the anchor heading back towards the
// anchor with a tension sought in lift[0]..lift[1] (kN); not found where none is met.
FrictionLine reference_at(double distance, double along, double across, const std::array<double, 2>& lift) {
    const auto lines = pelhor::test::friction_in_current(relaxed_setting(chain_and_wire, distance, 1.0),
                                                         chain_and_wire.fric, {-along, across}, lift[0], lift[1],
                                                         false, 8, 0.5);
    return lines.size() == 1 ? lines.front() : FrictionLine{};
}

TEST(TableStartProgram, LineSweptBackOverItsStretchAtTheAnchorStartsItsTableAtItsLeastTension) {
    // In 1 m/s towards the anchor at 45 degrees to the line's plane the drag sweeps the chain back over
    // the stretch at the anchor: it comes down to the bed heading back towards the anchor, runs on past
    // its touch-down while friction takes its tension, turns there and lies back to the anchor. Nearer in
    // than where the lowering's dip is born at the anchor that line lies from the lowering's other
    // touch-down, which by distance found and the least tension's search did not look for: the table
    // started at 945.27 m (173.1 kN: 169.69 kN in the plane, the line by distance gives there, with 34.3
    // kN across it), where lines nearer in carry less, down to 168.26 kN at 419.55 m (by distance refused
    // 419.55 m itself: there the anchor end jumped 2 cm across the anchor between two tensions a last
    // digit apart). In the plane the table started likewise at 852.58 m (171.1 kN), now at 367.59 m
    // (168.88 kN; the reference 168.864 kN, 0.27 and 0.40 kN below its lines 60 m either side).
    // Against the line of no links with its stretch at the anchor turned, the speed across the line
    // counting the current across the plane (friction_line.h, steps of 0.5 m, which move it by 0.02 kN):
    // by distance at the first row's distance and 60 m nearer in and farther out, to 0.05 kN and 2e-5 of
    // the tension, with the horizontal pull, the tension at the anchor and the length on the bed; the
    // reference's lines 60 m either side carry more than the first row's (by 0.25 and 0.06 kN). The
    // table's tension is the line's in the plane with the current's share across the plane at the
    // fairlead (H.tens_Y), which by distance does not print: to the printed 0.1 kN.
    const double along = std::sqrt(0.5), across = std::sqrt(0.5);  // m/s
    const auto current = pelhor::test::uniform_current("1.0", "45");
    ProgramFolder table_dir;
    single_line(table_dir, current_test_system(chain_and_wire), pelhor::test::line_data_answers({}, {}, true),
                current);
    const auto rows = pelhor::test::characteristic_rows(table_dir.lines("REPORT.DAT"));
    ASSERT_EQ(rows.size(), 12u);
    const std::vector<std::string> xs{pelhor::test::typed_distance(rows[0][0] - 60.0),
                                      pelhor::test::typed_distance(rows[0][0]),
                                      pelhor::test::typed_distance(rows[0][0] + 60.0)};
    ProgramFolder dir;
    single_line(dir, current_test_system(chain_and_wire), pelhor::test::line_data_answers(xs), current);
    const auto report = dir.lines("REPORT.DAT");
    std::vector<FrictionLine> refs;
    for (std::size_t k = 0; k < xs.size(); ++k) {
        SCOPED_TRACE("at " + xs[k] + " m");
        const int n = static_cast<int>(k);
        const FrictionLine r = reference_at(std::stod(xs[k]), along, across, {-80.0, -30.0});
        ASSERT_TRUE(r.found);
        EXPECT_LT(r.lift, 0.0);
        EXPECT_GT(r.turned, 0.0);
        EXPECT_NEAR(value(report, "Line tension", n), r.top, 0.05 + 2.0e-5 * r.top);
        EXPECT_NEAR(value(report, "Horizontal component of tension", n), r.horizontal, 0.05);
        EXPECT_NEAR(value(report, "Tension at anchor", n), r.anchor, 0.05);
        EXPECT_NEAR(value(report, "Length on seabed", n), r.on_bed, 0.05);
        refs.push_back(r);
    }
    // the least: the lines either side carry more
    EXPECT_GT(refs[0].top, refs[1].top);
    EXPECT_GT(refs[2].top, refs[1].top);
    // the first row is the line by distance gives there, with the share across the plane
    EXPECT_NEAR(rows[0][2], value(report, "Horizontal component of tension", 1), 0.05 + 0.005);
    EXPECT_NEAR(rows[0][1], std::hypot(value(report, "Line tension", 1), rows[0][3]), 0.05 + 0.01);
    EXPECT_EQ(rows[0][6], 0.0);
    // the guide's figures
    char text[200];
    std::snprintf(text, sizeof text,
                  "its table starts at %.2f m with %.1f kN, the %.2f kN in its plane that COMPUTATION OF LINE DATA "
                  "gives there (the line of no links: %.2f kN) with the %.1f kN across the plane",
                  rows[0][0], rows[0][1], value(report, "Line tension", 1), refs[1].top, rows[0][3]);
    EXPECT_NE(pelhor::test::joined_text(
                  pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs" / "limitations.md"))
                  .find(text),
              std::string::npos)
        << text;
}

// By tension in 1 m/s at 45 degrees to the line's plane: the tension asked is the line's in its plane,
// as by distance prints it, so a tension between the least in the plane (168.26 kN) and the table's
// first row with the current's share across the plane (171.2 kN) has its lines. The program took the
// table's first tension as the least it would accept, and refused 169.5 kN as input (the batch ended).
// Against the line of no links at the distance given (friction_line.h, as above), and by distance there.
TEST(TableStartProgram, ByTensionTakesTheTensionInThePlaneDownToTheLeastInACurrentAcrossIt) {
    const double along = std::sqrt(0.5), across = std::sqrt(0.5);  // m/s
    const auto current = pelhor::test::uniform_current("1.0", "45");
    ProgramFolder dir;
    single_line(dir, current_test_system(chain_and_wire), pelhor::test::line_data_answers({}, {"169.5"}), current);
    const auto report = dir.lines("REPORT.DAT");
    const double x = value(report, "Horizontal distance to anchor", 0);
    ASSERT_FALSE(std::isnan(x));
    EXPECT_NEAR(value(report, "Line tension", 0), 169.5, 0.005);
    const FrictionLine r = reference_at(x, along, across, {-100.0, -20.0});
    ASSERT_TRUE(r.found);
    EXPECT_NEAR(r.top, 169.5, 0.05 + 2.0e-5 * 169.5);
    EXPECT_NEAR(value(report, "Tension at anchor", 0), r.anchor, 0.05);
    EXPECT_NEAR(value(report, "Length on seabed", 0), r.on_bed, 0.05);
    // the same line by distance
    ProgramFolder back;
    single_line(back, current_test_system(chain_and_wire),
                pelhor::test::line_data_answers({pelhor::test::typed_distance(x)}), current);
    EXPECT_NEAR(value(back.lines("REPORT.DAT"), "Line tension", 0), 169.5, 0.01);
}

}  // namespace
