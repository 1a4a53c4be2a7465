// Whole-program runs of COMPUTATION OF LINE DATA on a buoyed line swept back over its stretch at the
// anchor by a current, at distances where the line lowered from its fairlead first comes down to the bed
// in a dip whose two touch-downs are too close to tell apart; checked against the line of no links with
// its stretches on the bed laid by hand (friction_line.h).
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "current_test_line.h"
#include "program_run.h"

namespace {

using pelhor::test::CurrentTestLine;
using pelhor::test::current_test_system;
using pelhor::test::FrictionLine;
using pelhor::test::friction_in_current;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::single_line;
using pelhor::test::typed_distance;
using pelhor::test::value;

// 25 m of chain, a 8.4 kN buoy, 13.9 m of chain, a 31.2 kN buoy and 25.9 m of chain from 42.35 m deep to a
// fairlead 7.98 m deep, on a bed falling 1.97 degrees towards the fairlead with friction 0.26.
const CurrentTestLine falling{{{25.0, 0.0916, "1.0E8", 1.342, 0.87, 2.4, 1.15, 0.0},
                               {13.9, 0.0508, "1.0E8", 0.413, 0.87, 2.4, 1.15, -8.4},
                               {25.9, 0.0907, "1.0E8", 1.316, 0.87, 2.4, 1.15, -31.2}},
                              -1.97, 7.98, 42.35, "2000.0", 0.26, "3"};

TEST(DipBirthProgram, LineSweptBackOverItsAnchorStretchIsFoundWhereItsDipIsBornUntold) {
    // In 1 m/s from the fairlead towards the anchor the chain above the first buoy is swept back over
    // the stretch at the anchor: it comes down to the bed heading back towards the anchor, and that
    // stretch runs on past its touch-down, turns with no tension and lies back to the anchor. Lowered
    // from its fairlead, the line first comes down to the bed in a dip at one tension; above it the dip
    // lies on the bed between two fairlead angles, and the line swept back is laid from the smaller. At
    // 8 to 15 m the two angles of the dip just born lie some 1e-9 rad apart, closer than the touch-down
    // search tells apart, and the program refused these distances. It answers the line of no links
    // drawn along the bed (to 0.05 kN and 2e-5 of the tension; it comes within 0.01 kN: 21.574, 21.577,
    // 21.584 and 21.598 kN), with its tension at the anchor and its length on the bed.
    const std::vector<double> xs{8.0, 10.0, 12.0, 15.0};
    std::vector<std::string> typed;
    for (double x : xs) typed.push_back(typed_distance(x));
    ProgramFolder dir;
    single_line(dir, current_test_system(falling), pelhor::test::line_data_answers(typed, {}, false),
                pelhor::test::uniform_current("1.00", "0"));
    const auto report = dir.lines("REPORT.DAT");
    const auto reference = [](double x) {
        return friction_in_current(relaxed_setting(falling, x, 1.0), falling.fric, -1.0, -3.0, -0.3, false, 4, 0.5);
    };
    for (std::size_t k = 0; k < xs.size(); ++k) {
        SCOPED_TRACE(typed_distance(xs[k]) + " m");
        const auto ref = reference(xs[k]);
        ASSERT_EQ(ref.size(), 1u);
        const FrictionLine& r = ref.front();
        EXPECT_GT(r.turned, 0.0);
        const int n = static_cast<int>(k);
        EXPECT_EQ(value(report, "Horizontal distance to anchor", n), xs[k]);
        EXPECT_NEAR(value(report, "Line tension", n), r.top, 0.05 + 2.0e-5 * r.top);
        EXPECT_NEAR(value(report, "Horizontal component of tension", n), r.horizontal, 0.05);
        EXPECT_NEAR(value(report, "Tension at anchor", n), r.anchor, 0.05);
        EXPECT_NEAR(value(report, "Length on seabed", n), r.on_bed, 0.05);
    }
}

// 491.2 m of chain, a 427.5 kN buoy and 408.4 m of wire from 340.21 m deep to a fairlead 16.99 m deep, on a
// bed falling 1.91 degrees towards the fairlead with friction 0.5.
const CurrentTestLine chain_buoy_wire{{{491.2, 0.10, "1.0E8", 1.60, 0.87, 2.4, 1.15, 0.0},
                                       {408.4, 0.08, "1.0E8", 0.30, 0.80, 1.2, 0.10, -427.5}},
                                      -1.91, 16.99, 340.21, "20000.0", 0.5, "12"};

TEST(DipBirthProgram, LineWhoseOtherTouchDownJumpsBetweenTwoAnglesIsFoundThere) {
    // In 1 m/s from the fairlead towards the anchor the wire above the buoy is swept back, and the line
    // lowered from its fairlead first comes down to the bed in a dip; the chain leaves its stretch at the
    // anchor heading back towards it, that stretch running on past its touch-down to a turn. Near its
    // least tension (76.9 kN) the line is laid from the other touch-down of that dip, and between 138
    // and 140 m that touch-down jumps, a last digit of the tension apart, between two fairlead angles
    // some 5e-4 rad apart, the anchor end by metres across the anchor: the program refused 138.28, 139
    // and 140 m between answered 137.78 and 141 m. The lines laid from the angles between join the two;
    // each distance is answered as the line of no links with its stretches on the bed laid by hand (to
    // 0.05 kN and 2e-5 of the tension; it comes within 0.005 kN: 76.896, 76.897, 76.901, 76.906 and
    // 76.910 kN), with its tension at the anchor and its length on the bed, the tension growing with
    // the distance as the reference's does.
    const std::vector<double> xs{137.78, 138.28, 139.0, 140.0, 141.0};
    std::vector<std::string> typed;
    for (double x : xs) typed.push_back(typed_distance(x));
    ProgramFolder dir;
    single_line(dir, current_test_system(chain_buoy_wire), pelhor::test::line_data_answers(typed, {}, false),
                pelhor::test::uniform_current("1.00", "0"));
    const auto report = dir.lines("REPORT.DAT");
    double before = 0.0;
    for (std::size_t k = 0; k < xs.size(); ++k) {
        SCOPED_TRACE(typed_distance(xs[k]) + " m");
        const auto ref = friction_in_current(relaxed_setting(chain_buoy_wire, xs[k], 1.0), chain_buoy_wire.fric,
                                             -1.0, -45.0, -25.0, false, 20, 0.1);
        ASSERT_EQ(ref.size(), 1u);
        const FrictionLine& r = ref.front();
        EXPECT_GT(r.turned, 0.0);
        const int n = static_cast<int>(k);
        EXPECT_EQ(value(report, "Horizontal distance to anchor", n), xs[k]);
        const double top = value(report, "Line tension", n);
        EXPECT_NEAR(top, r.top, 0.05 + 2.0e-5 * r.top);
        EXPECT_NEAR(value(report, "Tension at anchor", n), r.anchor, 0.05);
        EXPECT_NEAR(value(report, "Length on seabed", n), r.on_bed, 0.05);
        EXPECT_GE(top, before);
        before = top;
    }
    const auto guide = pelhor::test::joined_text(
        pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs" / "limitations.md"));
    EXPECT_NE(guide.find("carries 76.90, 76.90 and 76.91 kN at 138.28, 139 and 140 m (the line of no links: 76.897, "
                         "76.901 and 76.906 kN)"),
              std::string::npos);
}

// 246.5 m of chain, a 221.6 kN buoy, 252.7 m of rope, a 236.2 kN buoy, 258.8 m of rope and 264.4 m of wire
// from 580.48 m deep to a fairlead 23.44 m deep, on a bed falling 4.05 degrees towards the fairlead with
// friction 0.46.
const CurrentTestLine two_buoys_rope{{{246.5, 0.10, "1.0E8", 1.60, 0.87, 2.4, 1.15, 0.0},
                                      {252.7, 0.15, "4.0E6", 0.05, 0.20, 1.2, 0.10, -221.6},
                                      {258.8, 0.15, "4.0E6", 0.05, 0.20, 1.2, 0.10, -236.2},
                                      {264.4, 0.08, "1.0E8", 0.30, 0.80, 1.2, 0.10, 0.0}},
                                     -4.05, 23.44, 580.48, "20000.0", 0.46, "12"};

TEST(DipBirthProgram, LineWhoseOtherTouchDownPassesBackAndForthBetweenTwoAnglesIsFoundThere) {
    // In 1 m/s from the anchor towards the fairlead the line is laid from the other touch-down of the
    // dip in which it first comes down to the bed, and about the tension that closes it that touch-down
    // passes back and forth between two fairlead angles some 7e-4 rad apart, the anchor end by a metre or
    // two across the anchor: the two tensions a last digit either side of the one the search closed on
    // may both meet one angle (and at 241.2 m the jump lies 1e-10 to 1e-9 of the tension above it). The
    // program refused 240.5, 240.6, 241 and 241.2 m between answered distances. Each is answered: the
    // whole line hanging (none of it on the bed at the anchor) over the distance and the height asked,
    // its tension growing with the distance.
    const std::vector<double> xs{240.4, 240.5, 240.6, 241.0, 241.2, 241.5};
    std::vector<std::string> typed;
    for (double x : xs) typed.push_back(typed_distance(x));
    ProgramFolder dir;
    single_line(dir, current_test_system(two_buoys_rope), pelhor::test::line_data_answers(typed, {}, false),
                pelhor::test::uniform_current("1.00", "180"));
    const auto report = dir.lines("REPORT.DAT");
    double before = 0.0;
    for (std::size_t k = 0; k < xs.size(); ++k) {
        SCOPED_TRACE(typed_distance(xs[k]) + " m");
        const int n = static_cast<int>(k);
        EXPECT_EQ(value(report, "Horizontal distance to anchor", n), xs[k]);
        EXPECT_EQ(value(report, "Length on seabed", n), 0.0);
        EXPECT_EQ(value(report, "Horizontal projection of suspended length", n), xs[k]);
        EXPECT_NEAR(value(report, "Vertical projection of suspended length", n), 580.48 - 23.44, 0.005);
        const double top = value(report, "Line tension", n);
        EXPECT_GT(top, 0.0);
        EXPECT_GE(top, before);
        before = top;
    }
}

}  // namespace
