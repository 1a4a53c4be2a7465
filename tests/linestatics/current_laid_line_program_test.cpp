// Whole-program runs of COMPUTATION OF LINE DATA (`pelhor -L`) on buoyed catenary lines lying on the
// sea bed on both sides of a buoy in a current, where the catenary method lays the line as it lies:
// its answer does not depend on the element counts the user gave for drawing, and in a negligible
// current it is the line in still water.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../model/test_support.h"
#include "../support/friction_line.h"
#include "../support/line_walk.h"
#include "../support/piled_line.h"
#include "../support/relaxed_line.h"
#include "buoyed_line_fixture.h"
#include "characteristic_rows.h"
#include "current_test_line.h"
#include "laid_twice.h"
#include "long_four_segments_line.h"
#include "program_run.h"

namespace {

using pelhor::test::characteristic_rows;
using pelhor::test::current_test_system;
using pelhor::test::CurrentTestLine;
using pelhor::test::guide_buoyed_line;
using pelhor::test::ProgramFolder;
using pelhor::test::profile_points;
using pelhor::test::relaxed_setting;
using pelhor::test::single_line;
using pelhor::test::value;

// The guide's buoyed line with the current acting on it, its chain and wire in `nel` elements, its
// characteristic table of `rows` rows (each row of a line lying twice in a current takes the cable
// model a tenth of a second or more: the table SINGLE LINE COMPUTATION starts with is kept short).
// The bed of slope `slope` (degrees) and friction `fric`.
std::string guide_line_in_current(const std::array<int, 2>& nel, int rows = 5, const std::string& slope = "0.0",
                                  const std::string& fric = "0.0") {
    std::string text = guide_buoyed_line(slope, fric, nel[0], nel[1], "   0.0    -802.3\n", "1");
    const std::string table = "     2     40      1\n";
    const auto at = text.find(table);
    if (at != std::string::npos) text.replace(at, table.size(), "     2     " + std::to_string(rows) + "      1\n");
    return text;
}

// Line data of the line by the distance `distance` and then by the tension `tension` (kN), in the
// current `current`: the report's lines and the screen log's.
struct Asked {
    std::vector<std::string> report, log;
};
Asked asked(const std::string& system, const std::vector<std::string>& current, const std::string& distance,
            const std::string& tension, bool table = false) {
    ProgramFolder dir;
    single_line(dir, system,
                pelhor::test::line_data_answers({distance}, tension.empty() ? std::vector<std::string>{}
                                                                            : std::vector<std::string>{tension},
                                                table),
                current);
    return {dir.lines("REPORT.DAT"), dir.lines("PELHOR.LIS")};
}

const std::vector<std::string> negligible{"0.01", "0", "1", "0 0.01 0"};

// The guide's page `page` (in docs/) as one text.
std::string guide(const char* page = "file-formats.md") {
    return pelhor::test::joined_text(pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs" / page));
}

TEST(CurrentLaidLineProgram, GuideLineInANegligibleCurrentIsTheCatenaryLaidTwiceWhateverItsElementCounts) {
    // The guide's buoyed line at 2104.54 m in a current of 0.01 m/s, which hands it to the cable model,
    // against the own elastic catenary laid twice in still water (laid_twice.h): 767.57 kN at the
    // fairlead, 60.77 kN at the anchor and 1284.69 m on the bed, with two and three elements and with
    // forty and eighty alike. The cable model's elements of at most 10 m come within 0.03 kN of the
    // tensions (0.004 %) and within 0.1 m of its length on the bed.
    // Asked by the catenary's tension, the line lies at that distance again to 0.5 m. The program used to mesh
    // the line with the drawing elements: 743.42 kN and 8.54 kN with two and three, 768.10 and 60.83 kN
    // with forty and eighty, "Length on seabed" 553.10 m (the stretch at the anchor only).
    // guide: BUOY DATA says what holds, with these numbers
    EXPECT_NE(guide().find("The guide's example line above, in 0.01 m/s, carries its 767.57 kN at 2104.54 m to 0.05 kN "
                           "(60.77 kN at the anchor to 0.03 kN, \"Length on seabed\" 1284.69 m to 0.1 m, every stretch "
                           "on the bed counted) with 2 and 3 elements and with 40 and 80;"),
              std::string::npos);
    const auto ref = pelhor::test::lay_twice_on_bed(2104.54, 1331.51 - 23.97, pelhor::test::guide_chain,
                                                    pelhor::test::guide_wire, 802.3, 0.0, 0.0);
    ASSERT_TRUE(ref.valid);
    for (const std::array<int, 2> nel : {std::array<int, 2>{2, 3}, std::array<int, 2>{40, 80}}) {
        SCOPED_TRACE(std::to_string(nel[0]) + " " + std::to_string(nel[1]) + " elements");
        const auto run = asked(guide_line_in_current(nel), negligible, "2104.54", "767.57");
        const double top = value(run.report, "Line tension", 0);
        EXPECT_NEAR(top, ref.top, 0.05);
        EXPECT_NEAR(value(run.report, "Tension at anchor", 0), ref.anchor, 0.03);
        EXPECT_NEAR(value(run.report, "Length on seabed", 0), ref.grounded, 0.1);
        // 767.57 kN is the catenary's tension at 2104.54 m to 0.005 kN; the line gives 6 m a kN there
        EXPECT_NEAR(value(run.report, "Horizontal distance to anchor", 1), 2104.54, 0.05);
        EXPECT_NEAR(value(run.report, "Tension at anchor", 1), ref.anchor, 0.06);
    }
}

TEST(CurrentLaidLineProgram, FrictionActsOnEveryStretchOnTheBedOfTheGuideLineInANegligibleCurrent) {
    // The guide's buoyed line at 2300 m with friction 0.1, on a flat bed and on one falling 3 degrees
    // towards the fairlead, in 0.01 m/s: the cable model's line with the bed's friction on both of its
    // stretches on the bed (the tension falling towards the anchor by w (sin + mu cos of the slope) a
    // metre), as the own elastic catenary laid twice in still water gives it (laid_twice.h; the guide
    // quotes its 822.05 kN and 32.08 kN on the flat bed), with two and three elements and with forty and
    // eighty. The program used to leave the wire's stretch on the bed frictionless: 799.52 kN at the
    // fairlead and 43.38 kN at the anchor on the flat bed, 857.93 kN against 872.91 kN on the slope.
    // Its characteristic table rises in distance and tension from the least tension the line is laid
    // with, as in still water: the wire hanging straight down the 1307.54 m from the fairlead to the
    // bed, its unstretched length s from s + w s^2 / (2 EA) = 1307.54 m, w s = 706.88 kN (the cable
    // model the program used once started it at 779.9 kN, the estimate of the least tension after it
    // 707.4 kN).
    for (const char* page : {"file-formats.md", "limitations.md"})
        EXPECT_NE(guide(page).find("822.05 kN (32.08 kN at the anchor)"), std::string::npos) << page;
    const double height = 1331.51 - 23.97, w = pelhor::test::guide_wire.weight, ea = pelhor::test::guide_wire.ea;
    const double hanging_straight_down = ea * (std::sqrt(1.0 + 2.0 * w * height / ea) - 1.0);
    for (const char* slope : {"0.0", "-3.0"}) {
        const auto ref = pelhor::test::lay_twice_on_bed(2300.0, 1331.51 - 23.97, pelhor::test::guide_chain,
                                                        pelhor::test::guide_wire, 802.3,
                                                        std::stod(slope) * pelhor::test::PI / 180, 0.1);
        ASSERT_TRUE(ref.valid) << slope;
        for (const std::array<int, 2> nel : {std::array<int, 2>{2, 3}, std::array<int, 2>{40, 80}}) {
            SCOPED_TRACE(std::string(slope) + " deg, " + std::to_string(nel[0]) + " " + std::to_string(nel[1]) +
                         " elements");
            const bool table = nel[0] == 2 && std::string(slope) == "0.0";
            const auto run =
                asked(guide_line_in_current(nel, table ? 12 : 5, slope, "0.1"), negligible, "2300", "", table);
            EXPECT_NEAR(value(run.report, "Line tension", 0), ref.top, 0.05);
            EXPECT_NEAR(value(run.report, "Tension at anchor", 0), ref.anchor, 0.05);
            EXPECT_NEAR(value(run.report, "Length on seabed", 0), ref.grounded, 0.1);
            if (!table) continue;
            const auto rows = characteristic_rows(run.report);
            ASSERT_EQ(rows.size(), 12u);
            EXPECT_NEAR(rows[0][1], hanging_straight_down, 0.05);
            EXPECT_NEAR(rows[0][2], 0.0, 0.05);  // no horizontal tension
            EXPECT_GT(rows[0][0], 0.0);
            for (std::size_t k = 1; k < rows.size(); ++k) {
                EXPECT_GT(rows[k][0], rows[k - 1][0]) << k;
                EXPECT_GT(rows[k][1], rows[k - 1][1]) << k;
            }
        }
    }
    EXPECT_NE(guide().find("its characteristic table starting, as in still water, at the least tension the line is "
                           "laid with, 706.9 kN (its wire hanging straight down from the fairlead to the bed)"),
              std::string::npos);
    EXPECT_NEAR(hanging_straight_down, 706.9, 0.05);
    const auto still = asked(guide_line_in_current({2, 3}, 12, "0.0", "0.1"), {}, "2300", "", true);
    const auto rows = characteristic_rows(still.report);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_NEAR(rows[0][1], hanging_straight_down, 0.05);
}

// A line of two segments on a bed: segment 1 at the anchor, a buoy of `lift` kN at the joint, segment 2
// to the fairlead; each segment's length (m) and its row of dia emod emfact uwiw watfac cdn cdl; the bed
// line (anbot tpx3 x3ganc tmax fric); the segments in `nel` elements; icurli 1.
struct TwoSegments {
    std::string title, bed, lift;
    std::array<std::string, 2> length, material;
};
std::string buoyed_two_segments(const TwoSegments& l, const std::array<int, 2>& nel) {
    return "' " + l.title + "\nVESSEL POSITION\n" + l.title + "\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
           "     1      1      1      0      1\n   0.0          0.0\n   0.0   300.0   0.0\n"
           "LINE CHARACTERISTIC DATA\n     1\n     2      5      1\n     2      1      1\n   " + l.bed + "\n"
           "     1      0   " + std::to_string(nel[0]) + "      0    " + l.length[0] + "     1    6000.0      2\n"
           "     2      0   " + std::to_string(nel[1]) + "      1    " + l.length[1] + "     1    6000.0      2\n"
           "   1  " + l.material[0] + "\n   2  " + l.material[1] + "\n"
           "BUOY DATA\n     1     1    1\n   0.0    -" + l.lift + "\n   1.0    1.0\nEND\n";
}

// A chain line in 120 m of water: 250 m of chain (1.2 kN/m in water) at the anchor, a buoy of 60 kN
// at the joint and 250 m of the same chain to the fairlead 10 m deep, on a bed of slope `slope`
// (degrees) and friction `fric`; its segments in `nel` elements; icurli 1.
std::string buoyed_chain(const std::array<int, 2>& nel, const std::string& slope, const std::string& fric) {
    const std::string chain = "0.0760  1.0E8    1.0000   1.20       0.87     2.4      1.15";
    return buoyed_two_segments({"Buoyed chain", slope + "   10.0   120.0   3000.0   " + fric, "60.0",
                                {"250.0", "250.0"}, {chain, chain}},
                               nel);
}

TEST(CurrentLaidLineProgram, LinesWithFrictionInANegligibleCurrentAreTheLinesInStillWater) {
    // Lines lying on the bed on both sides of their buoy, in 0.01 m/s, are the lines in still water
    // (whose solver the tests of sea_bed_program_test.cpp hold to the catenary laid twice), to 0.05 kN
    // at the fairlead and the anchor and 0.1 m on the bed, with two and three elements and with forty
    // and eighty; asked by the tension found, at the distance again to 0.05 m. Among them lines so slack
    // that the friction takes the whole tension of a stretch on the bed: the program used to refuse
    // them ("the bed's friction takes the whole tension"; the buoyed chain at 380 and 420 m, the guide's
    // line at 1500 m), or gave 246.04 kN for the chain's 245.92 kN at 450 m.
    // The guide's line at 1500 m stands its buoy upright over slack stretches, and the drag on that arc
    // (9.84 N) brings its chain down to the stretch at the anchor heading back: the chain runs on past
    // the touch-down 0.112 m, as far as friction takes that pull, and turns back, folding 0.224 m of it.
    // It is the line in still water 0.224 m farther out (turned_anchor_stretch_program_test.cpp): 721.88
    // against 721.85 kN there, and 721.81 kN at 1500 m. (It was laid pushing with the drag, 721.83 kN.)
    struct Case {
        std::string name, distance;
        std::function<std::string(const std::array<int, 2>&)> system;
        double metres = 0.05;  // the distance asked by the tension: to 0.05 kN over the slope of the table
        std::string still = distance;  // where the line in still water is the line in the current
    };
    const std::vector<Case> cases{
        {"chain, flat, friction 1.0", "380", [](const auto& nel) { return buoyed_chain(nel, "0.0", "1.0"); }},
        {"chain, flat, friction 1.0", "420", [](const auto& nel) { return buoyed_chain(nel, "0.0", "1.0"); }},
        {"chain, flat, friction 1.0", "450", [](const auto& nel) { return buoyed_chain(nel, "0.0", "1.0"); }},
        {"chain, -2 deg, friction 1.0", "420", [](const auto& nel) { return buoyed_chain(nel, "-2.0", "1.0"); }},
        // slack, 0.18 kN a metre: the current's 0.03 kN move it 0.17 m
        {"guide line, friction 0.1", "1500",
         [](const auto& nel) { return guide_line_in_current(nel, 5, "0.0", "0.1"); }, 0.3, "1500.22"},
    };
    for (const Case& c : cases) {
        const auto still = asked(c.system({2, 3}), {}, c.still, "");
        const double top = value(still.report, "Line tension", 0);
        ASSERT_FALSE(std::isnan(top)) << c.name << " " << c.distance;
        // by the tension found, the line in still water again
        const auto ref = asked(c.system({2, 3}), {}, c.still, std::to_string(top)).report;
        for (const std::array<int, 2> nel : {std::array<int, 2>{2, 3}, std::array<int, 2>{40, 80}}) {
            SCOPED_TRACE(c.name + " at " + c.distance + " m, " + std::to_string(nel[0]) + " " +
                         std::to_string(nel[1]) + " elements");
            const auto run = asked(c.system(nel), negligible, c.distance, std::to_string(top));
            for (int block : {0, 1}) {
                for (const char* label : {"Line tension", "Tension at anchor"})
                    EXPECT_NEAR(value(run.report, label, block), value(ref, label, block), 0.05) << label << block;
                EXPECT_NEAR(value(run.report, "Length on seabed", block), value(ref, "Length on seabed", block), 0.1)
                    << block;
            }
            EXPECT_NEAR(value(run.report, "Horizontal distance to anchor", 1),
                        value(ref, "Horizontal distance to anchor", 1) - (std::stod(c.still) - std::stod(c.distance)),
                        c.metres);
        }
    }
}

TEST(CurrentLaidLineProgram, GuideLineOnARisingBedInANegligibleCurrentIsTheCatenaryLaidTwice) {
    // The guide's buoyed line on a frictionless bed rising 3 degrees towards the fairlead at 2104.54 m in
    // 0.01 m/s: the own elastic catenary laid twice in still water (laid_twice.h; the guide quotes its
    // 722.84 kN) to 0.05 kN at the fairlead and the anchor and 0.1 m on the bed, with two and three
    // elements and with forty and eighty.
    const auto ref = pelhor::test::lay_twice_on_bed(2104.54, 1331.51 - 23.97, pelhor::test::guide_chain,
                                                    pelhor::test::guide_wire, 802.3, 3.0 * pelhor::test::PI / 180,
                                                    0.0);
    ASSERT_TRUE(ref.valid);
    EXPECT_NEAR(ref.top, 722.84, 0.005);
    EXPECT_NE(guide().find("on the bed rising 3 degrees its 722.84 kN to 0.05 kN"), std::string::npos);
    for (const std::array<int, 2> nel : {std::array<int, 2>{2, 3}, std::array<int, 2>{40, 80}}) {
        SCOPED_TRACE(std::to_string(nel[0]) + " " + std::to_string(nel[1]) + " elements");
        const auto run = asked(guide_line_in_current(nel, 5, "3.0"), negligible, "2104.54", "722.84");
        EXPECT_NEAR(value(run.report, "Line tension", 0), ref.top, 0.05);
        EXPECT_NEAR(value(run.report, "Tension at anchor", 0), ref.anchor, 0.05);
        EXPECT_NEAR(value(run.report, "Length on seabed", 0), ref.grounded, 0.1);
        EXPECT_NEAR(value(run.report, "Horizontal distance to anchor", 1), 2104.54, 0.05);
    }
}

// 150 m of chain (1 kN/m) at the anchor, a buoy of 40 kN, 30 m of chain, a buoy of 40 kN and 250 m of
// lighter chain (0.5 kN/m) to the fairlead, from an anchor 100 m deep to a fairlead 10 m deep on a
// flat frictionless bed; its segments in `nel` elements; icurli 1.
std::string two_buoys(const std::array<int, 3>& nel) {
    return "' Two buoys\nVESSEL POSITION\nTwo buoys\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
           "     1      1      1      0      1\n   0.0          0.0\n   0.0   300.0   0.0\n"
           "LINE CHARACTERISTIC DATA\n     1\n     2     40      1\n     3      1      1\n"
           "   0.0   10.0   100.0   500.0   0.0\n"
           "     1      0   " + std::to_string(nel[0]) + "      0    150.0      1    6000.0      2\n"
           "     2      0   " + std::to_string(nel[1]) + "      1     30.0      1    6000.0      2\n"
           "     3      0   " + std::to_string(nel[2]) + "      2    250.0      1    6000.0      2\n"
           "   1  0.0800  1.0E8    1.0000   1.00       0.87     2.4      1.15\n"
           "   2  0.0800  1.0E8    1.0000   1.00       0.87     2.4      1.15\n"
           "   3  0.0800  1.0E8    1.0000   0.50       0.87     2.4      1.15\n"
           "BUOY DATA\n     1     1    1\n   0.0    -40.0\n   1.0    1.0\n"
           "BUOY DATA\n     2     1    1\n   0.0    -40.0\n   1.0    1.0\nEND\n";
}

TEST(CurrentLaidLineProgram, ShortTwoBuoyLineInANegligibleCurrentIsTheLineInStillWater) {
    // A short line lifted by two buoys between two stretches on the bed, tight on the bed (its
    // catenaries there bend at 6 to 10 m radius): in 0.01 m/s it is the same line as in still water,
    // where the catenary method lays it as it lies whatever its elements (51.23 kN at 320 m, 6.24 kN at
    // the anchor, 227.42 m on the bed), to 0.05 kN with two or three elements a segment and with
    // twenty, five and twenty-five, and 0.1 m on the bed (the cable model the program used instead
    // came within 0.3 % of its tension; with the drawing elements before that, 62.55 kN, +22 %, and
    // 165 m on the bed).
    ProgramFolder still;
    single_line(still, two_buoys({2, 2, 3}),
                {"COMPUTATION OF LINE DATA", "2", "320", "YES", "NO", "NO", "NO", "Return", "Terminate"});
    const auto ref = still.lines("REPORT.DAT");
    ASSERT_FALSE(std::isnan(value(ref, "Line tension", 0)));
    for (const std::array<int, 3> nel : {std::array<int, 3>{2, 2, 3}, std::array<int, 3>{20, 5, 25}}) {
        SCOPED_TRACE(std::to_string(nel[0]) + " " + std::to_string(nel[1]) + " " + std::to_string(nel[2]));
        const auto run = asked(two_buoys(nel), negligible, "320", "");
        EXPECT_NEAR(value(run.report, "Line tension", 0), value(ref, "Line tension", 0), 0.05);
        EXPECT_NEAR(value(run.report, "Tension at anchor", 0), value(ref, "Tension at anchor", 0), 0.05);
        EXPECT_NEAR(value(run.report, "Length on seabed", 0), value(ref, "Length on seabed", 0), 0.1);
    }
}

// A rope line in 700 m of water: 650 m of rope (0.070 kN/m in water, diameter 0.12 m) at the anchor, a
// buoy of 17 kN at the joint and 1100 m of thicker rope (0.066 kN/m, 0.17 m) to the fairlead 10 m deep,
// EA 5.0E6 kN/m2 times their areas, on a flat frictionless bed; its segments in `nel` elements; icurli 1.
std::string rope_line(const std::array<int, 2>& nel) {
    return buoyed_two_segments({"Rope line", "0.0   10.0   700.0   400.0   0.0", "17.0", {"650.0", "1100.0"},
                                {"0.1200  5.0E6    1.0000   0.070      0.25     1.2      0.10",
                                 "0.1700  5.0E6    1.0000   0.066      0.25     1.2      0.10"}},
                               nel);
}

TEST(CurrentLaidLineProgram, RopeLineWhoseLongElementSagsThroughTheBedIsLaidAsItLiesInACurrent) {
    // The rope line above at 1250 and 1320 m: its upper rope falls from the buoy, lies on the bed for 86 to
    // 156 m and rises to the fairlead, as the own elastic catenary laid twice in still water gives it
    // (laid_twice.h: 54.69 kN, 9.16 kN at the anchor, 683.10 m on the bed at 1250 m). In 0.01 m/s across
    // the line and in its plane either way, and in 1 m/s across it, with two and three elements and with
    // forty and eighty, it is that line to 0.05 kN and 0.1 m on the bed, by distance and (in 0.01 m/s) by
    // the tension found. The program used to
    // take, with two and three elements, the catenary method's line touching the bed once whose upper
    // rope hangs between nodes above the bed and sags some 20 m through it inside an element: 62.11 kN
    // (12.91 kN at the anchor, 576.48 m on the bed) at 1250 m, 64.58 kN at 1320 m (in 1 m/s across it
    // the same), while by its tension the line in still water came back.
    // guide: BUOY DATA says so
    EXPECT_NE(guide().find("also where it comes down to the bed between two nodes of its drawing elements: each "
                           "element's lowest point is held against the bed, not only its nodes"),
              std::string::npos);
    const double PI = pelhor::test::PI;
    const pelhor::test::LaidSegment lower{650.0, 0.070, 5.0e6 * PI / 4 * 0.12 * 0.12};
    const pelhor::test::LaidSegment upper{1100.0, 0.066, 5.0e6 * PI / 4 * 0.17 * 0.17};
    for (const double distance : {1250.0, 1320.0}) {
        const auto ref = pelhor::test::lay_twice_on_bed(distance, 690.0, lower, upper, 17.0, 0.0, 0.0);
        ASSERT_TRUE(ref.valid) << distance;
        // in 1 m/s across it the catenary method loads the line in its plane as in still water
        for (const auto& [speed, direction] : {std::pair<std::string, std::string>{"0.01", "90"}, {"0.01", "0"},
                                               {"0.01", "180"}, {"1.0", "90"}}) {
            const std::vector<std::string> current{speed, direction, "1", "0 " + speed + " " + direction};
            for (const std::array<int, 2> nel : {std::array<int, 2>{2, 3}, std::array<int, 2>{40, 80}}) {
                SCOPED_TRACE(std::to_string(static_cast<int>(distance)) + " m, current " + speed + " m/s towards " +
                             direction + " deg, " +
                             std::to_string(nel[0]) + " " + std::to_string(nel[1]) + " elements");
                // (by tension only in 0.01 m/s: in 1 m/s across it the tensions offered start at the first row
                // of the characteristic table in that current, 58.20 kN)
                const bool slow = speed == "0.01";
                const auto run = asked(rope_line(nel), current, std::to_string(distance),
                                       slow ? std::to_string(ref.top) : "");
                for (int block = 0; block <= (slow ? 1 : 0); ++block) {
                    EXPECT_NEAR(value(run.report, "Line tension", block), ref.top, 0.05) << block;
                    EXPECT_NEAR(value(run.report, "Tension at anchor", block), ref.anchor, 0.05) << block;
                    EXPECT_NEAR(value(run.report, "Length on seabed", block), ref.grounded, 0.1) << block;
                }
                // the line gives 0.1 kN a metre here: its tension's 0.005 kN is 0.05 m
                if (slow) {
                    EXPECT_NEAR(value(run.report, "Horizontal distance to anchor", 1), distance, 0.1);
                }
            }
        }
    }
}

// A line of five segments in 317 m of water on a flat bed of friction 0.64, from the anchor: 110 m of wire
// (0.325 kN/m), 110 m and 80 m of chain (0.777 and 1.034 kN/m) with a buoy of 66 kN at their joint,
// 130 m of wire (0.312 kN/m) and 75 m of wire (0.337 kN/m) with a buoy of 19.5 kN at their joint, to a
// fairlead 14 m deep; icurli 1.
const std::string five_segments =
    "' Five segments\nVESSEL POSITION\nFive segments\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
    "     1      1      1      0      1\n   0.0          0.0\n   0.0   300.0   0.0\n"
    "LINE CHARACTERISTIC DATA\n     1\n     2      5      1\n     5      1      1\n"
    "   0.0   14.0   317.0   800.0   0.64\n"
    "     1      0   2      0    110.0     1    6000.0      2\n     2      0   3      0    110.0     1    6000.0      2\n"
    "     3      0   2      1     80.0     1    6000.0      2\n     4      0   3      0    130.0     1    6000.0      2\n"
    "     5      0   2      2     75.0     1    6000.0      2\n"
    "   1  0.0665  1.0E8    1.0000   0.325      0.80     1.2      0.10\n"
    "   2  0.0735  1.0E8    1.0000   0.777      0.87     2.4      1.15\n"
    "   3  0.0735  1.0E8    1.0000   1.034      0.87     2.4      1.15\n"
    "   4  0.0820  1.0E8    1.0000   0.312      0.80     1.2      0.10\n"
    "   5  0.0530  1.0E8    1.0000   0.337      0.80     1.2      0.10\n"
    "BUOY DATA\n     1     1    1\n   0.0    -66.0\n   1.0    1.0\n"
    "BUOY DATA\n     2     1    1\n   0.0    -19.5\n   1.0    1.0\nEND\n";

TEST(CurrentLaidLineProgram, LineWhoseTableStartsBelowItsLeastTensionInACurrentIsGivenInSeconds) {
    // The five-segment line above lies on the bed on both sides of its first buoy in a current; its
    // characteristic table in the current starts from an estimate (77.04 kN) below the least tension it is
    // laid with, and SINGLE LINE COMPUTATION computes that table first. Each raise of the table's minimum
    // by 5 % that stayed below the least tension searched the line's every distance again: the program
    // used to take 45 s in 1 m/s in the line's plane (3 s in 0.01 m/s, 0.1 s in still water). Now within
    // seconds, and in 0.01 m/s the line in still water to 0.05 kN (118.62 kN at 275 m).
    ProgramFolder still;
    single_line(still, five_segments,
                {"COMPUTATION OF LINE DATA", "2", "275", "YES", "NO", "NO", "NO", "Return", "Terminate"});
    const auto ref = still.lines("REPORT.DAT");
    ASSERT_FALSE(std::isnan(value(ref, "Line tension", 0)));
    pelhor::test::RunOptions limit;
    limit.seconds = 20 * pelhor::test::speed_limit_factor;
    for (const char* speed : {"0.01", "1.0"}) {
        SCOPED_TRACE(std::string(speed) + " m/s");
        ProgramFolder dir;
        single_line(dir, five_segments,
                    {"COMPUTATION OF LINE DATA", "2", "275", "YES", "NO", "NO", "NO", "Return", "Terminate"},
                    {speed, "0", "1", std::string("0 ") + speed + " 0"}, limit);
        const auto report = dir.lines("REPORT.DAT");
        ASSERT_FALSE(std::isnan(value(report, "Line tension", 0)));
        if (std::string(speed) != "0.01") continue;
        for (const char* label : {"Line tension", "Tension at anchor"})
            EXPECT_NEAR(value(report, label, 0), value(ref, label, 0), 0.05) << label;
        EXPECT_NEAR(value(report, "Length on seabed", 0), value(ref, "Length on seabed", 0), 0.1);
    }
}

// The long line of four segments (long_four_segments_line.h) as a system file.
const std::string four_segments_long = current_test_system(pelhor::test::long_four_segments());

TEST(CurrentLaidLineProgram, LongLineOfFourSegmentsInAStrongCurrentIsGivenInSeconds) {
    // guide: BUOY DATA says how long such a line takes
    EXPECT_NE(guide().find("a line of 4.5 km in four segments in 1836 m of water, lying on the bed on both sides of "
                           "its buoy at 3300 m, about 9 s for its characteristic table of 12 rows, that point by "
                           "distance and the same point by its tension together"),
              std::string::npos);
    // The line above at 3300 m lies on the bed on both sides of its buoy. In 1 m/s in its plane,
    // SINGLE LINE COMPUTATION's table of 12 rows, the point by distance, the same point by the tension
    // found and the table printed took 5-6 s, then about 4 s (within 20 s on a slow machine); since the
    // table's first row is searched nearer in, where the wire lies on the bed past the fairlead (below),
    // about 11 s (3.7 s before on the same machine), within 40 s on a slow or busy one; the search by
    // distance's halving from the tension at which the line first comes down to the bed, taken from the
    // distances searched before, brought that to about 9 s (10.4 s against 12.5 s, back to back on a busy
    // machine), within 30 s on a slow or busy one. By
    // its tension the line lies at the same distance again; in 0.01 m/s it is the line in still water
    // (886.99 kN, 307.40 kN at the anchor, 2010.32 m on the bed) to 0.05 kN and 0.1 m.
    const std::vector<std::string> by_distance{"COMPUTATION OF LINE DATA", "2", "3300", "YES", "NO", "NO", "NO"};
    ProgramFolder still;
    std::vector<std::string> then = by_distance;
    then.insert(then.end(), {"Return", "Terminate"});
    single_line(still, four_segments_long, then);
    const auto ref = still.lines("REPORT.DAT");
    ASSERT_FALSE(std::isnan(value(ref, "Line tension", 0)));
    ASSERT_GT(value(ref, "Length on seabed", 0), 1000.0);
    ProgramFolder negligible_current;
    single_line(negligible_current, four_segments_long, then, negligible);
    const auto slow = negligible_current.lines("REPORT.DAT");
    for (const char* label : {"Line tension", "Tension at anchor"})
        EXPECT_NEAR(value(slow, label, 0), value(ref, label, 0), 0.05) << label;
    EXPECT_NEAR(value(slow, "Length on seabed", 0), value(ref, "Length on seabed", 0), 0.1);

    // by distance, and by 825.70 kN, which the same run gives by distance: the round trip
    ProgramFolder dir;
    then = by_distance;
    then.insert(then.end(), {"1", "825.70", "YES", "NO", "NO", "NO", "Return", "CHARACTERISTICS", "YES", "YES", "NO",
                             "NO", "Terminate"});
    const auto t0 = std::chrono::steady_clock::now();
    // (the run is given the time the test allows it, unoptimised and checked too)
    pelhor::test::RunOptions limit;
    limit.seconds = 30 * pelhor::test::speed_limit_factor;
    single_line(dir, four_segments_long, then, {"1.0", "0", "1", "0 1.0 0"}, limit);
    EXPECT_LT(std::chrono::steady_clock::now() - t0,
              std::chrono::seconds(30 * pelhor::test::speed_limit_factor));
    const auto report = dir.lines("REPORT.DAT");
    EXPECT_NEAR(value(report, "Line tension", 0), 825.70, 0.005);
    EXPECT_GT(value(report, "Length on seabed", 0), 1000.0);
    EXPECT_NEAR(value(report, "Horizontal distance to anchor", 1), 3300.0, 0.05);
    EXPECT_EQ(characteristic_rows(report).size(), 12u);
}

// The guide's buoyed line at 2104.54 m in the current `current` (the answers of Current), lying on
// the bed on both sides of its buoy, with two and three elements and with forty and eighty against a
// hundred and two hundred; with `table`, the characteristic tables of the first two compared too. With
// `piled`, the line lies slack on the bed at its anchor and keeps its tension over a range of distances:
// asked by a tension just above it, the line lies at the range's far end, beyond the distance.
void one_answer_whatever_the_elements(const std::vector<std::string>& current, bool table, bool piled = false) {
    const auto fine = asked(guide_line_in_current({100, 200}), current, "2104.54", "");
    const double top = value(fine.report, "Line tension", 0);
    ASSERT_FALSE(std::isnan(top));
    std::vector<std::vector<double>> tables;
    for (const std::array<int, 2> nel : {std::array<int, 2>{2, 3}, std::array<int, 2>{40, 80}}) {
        SCOPED_TRACE(std::to_string(nel[0]) + " " + std::to_string(nel[1]) + " elements");
        const auto run = asked(guide_line_in_current(nel, table ? 12 : 5), current, "2104.54",
                               std::to_string(piled ? top + 0.01 : top), table);
        EXPECT_NEAR(value(run.report, "Line tension", 0), top, 0.05);
        for (const char* label : {"Tension at anchor", "Horizontal component of tension"})
            EXPECT_NEAR(value(run.report, label, 0), value(fine.report, label, 0), 0.05) << label;
        EXPECT_NEAR(value(run.report, "Length on seabed", 0), value(fine.report, "Length on seabed", 0), 0.1);
        if (piled) {
            EXPECT_GT(value(run.report, "Horizontal distance to anchor", 1), 2104.54);
            EXPECT_NEAR(value(run.report, "Line tension", 1), top + 0.01, 0.05);
        } else {
            EXPECT_NEAR(value(run.report, "Horizontal distance to anchor", 1), 2104.54, 0.05);
        }
        if (!table) continue;
        const auto rows = characteristic_rows(run.report);
        ASSERT_EQ(rows.size(), 12u);
        std::vector<double> flat;
        for (const auto& row : rows) flat.insert(flat.end(), row.begin(), row.end());
        tables.push_back(flat);
    }
    if (!table) return;
    ASSERT_EQ(tables.size(), 2u);
    ASSERT_EQ(tables[0].size(), tables[1].size());
    // every row, where the line lies on the bed on both sides of its buoy and where it touches it once
    // (both laid as it lies); the distance to 1 m, which a row's 0.05 kN moves by up to 17 m/kN
    const std::array<double, 7> within{1.0, 0.11, 0.11, 0.11, 0.11, 0.2, 0.11};  // printed to 0.1 kN
    for (std::size_t k = 0; k < tables[0].size(); ++k)
        EXPECT_NEAR(tables[0][k], tables[1][k], within[k % 7]) << k / 7 << " " << k % 7;
}

TEST(CurrentLaidLineProgram, GuideLineInACurrentAcrossItGivesOneAnswerWhateverItsElementCounts) {
    // guide: BUOY DATA says what holds, with these numbers
    EXPECT_NE(guide().find("In 0.5 m/s across it or in its plane its answers with 2 and 3, 40 and 80 or 100 and 200 "
                           "elements agree to 0.05 kN and 0.1 m on the bed, and so its characteristic tables row by "
                           "row (to 1 m in distance, where a row's tension moves it by up to 17 m/kN)"),
              std::string::npos);
    EXPECT_NE(guide().find("Asked by a tension, the line lies within 0.05 m of where the distance gave that tension."),
              std::string::npos);
    // The guide's buoyed line at 2104.54 m in a current of 0.5 m/s across it, lying on the bed on both
    // sides of its buoy: with two and three elements and with forty and eighty,
    // its tensions are those with a hundred and two hundred to 0.05 kN (0.007 %) and its length on the
    // bed to 0.1 m; asked by the tension found, the distance back to 0.5 m (the line gives 6 m a kN here);
    // the characteristic tables row by row alike. The program used to give 759.15 kN with
    // two and three elements against 776.46 kN with forty and eighty across the line.
    one_answer_whatever_the_elements({"0.5", "90", "1", "0 0.5 90"}, true);
}

TEST(CurrentLaidLineProgram, GuideLineInACurrentInItsPlaneGivesOneAnswerWhateverItsElementCounts) {
    // As across it, in 0.5 m/s in the line's plane: 771.57 kN (the program used to give 751.93 kN with two
    // and three elements, 771.75 kN with forty and eighty, 553.10 m on the bed).
    one_answer_whatever_the_elements({"0.5", "0", "1", "0 0.5 0"}, false);
}

TEST(CurrentLaidLineProgram, GuideLineInAStrongCurrentGivesOneAnswerWhateverItsElementCounts) {
    // In 1 m/s in the line's plane, towards the fairlead and towards the anchor, and across it, the
    // guide's buoyed line at 2104.54 m gives one answer whatever its element counts, and by its tension
    // the same distance. Across the line the catenary method loads it in its plane as in still water
    // (the current across the plane loads only the characteristic table's normal force): its 767.57 kN.
    // The program used to find no line across it ("the catenary method cannot give this line") and to
    // print 784.39 kN from two and three elements before that.
    // Towards the anchor its chain lies slack on the bed at the anchor (see the test of the pile).
    for (const std::vector<std::string>& current :
         {std::vector<std::string>{"1.0", "0", "1", "0 1.0 0"}, std::vector<std::string>{"1.0", "180", "1", "0 1.0 180"},
          std::vector<std::string>{"1.0", "90", "1", "0 1.0 90"}}) {
        SCOPED_TRACE(current[1] + " deg");
        one_answer_whatever_the_elements(current, false, current[1] == "0");
    }
    EXPECT_NE(guide().find("in 1 m/s in its plane, either way, and across it likewise (across it the line in still "
                           "water, 767.57 kN)"),
              std::string::npos);
    const auto across = asked(guide_line_in_current({2, 3}), {"1.0", "90", "1", "0 1.0 90"}, "2104.54", "");
    EXPECT_EQ(value(across.report, "Line tension", 0), 767.57);
}

// The numbers standing in `row` (the printout's column bars and units left out).
std::vector<double> numbers_in(std::string row) {
    std::replace(row.begin(), row.end(), '!', ' ');
    std::vector<double> v;
    std::istringstream in(row);
    for (std::string word; in >> word;) {
        char* end = nullptr;
        const double x = std::strtod(word.c_str(), &end);
        if (end != word.c_str() && *end == '\0') v.push_back(x);
    }
    return v;
}

// What EQUILIBRIUM POSITION prints, and the forces at the position it moves the barge to.
struct Equilibrium {
    std::vector<double> position;  // X, Y (m), yaw (deg)
    std::vector<double> external;  // the total static external force: surge, sway (kN), yaw (kNm)
    std::vector<double> mooring;   // the static mooring force: surge, sway, heave (kN), roll, pitch, yaw (kNm)
};

// The main job's barge (examples/barge.kor, its current coefficients from barge_damping.kor) moored by
// four of the buoyed chains above (friction 1.0, pretensioned to 230 kN, where they lie on the bed on
// both sides of their buoys), their segments in `nel` elements, in 1 m/s towards 30 degrees acting on
// the lines: EQUILIBRIUM POSITION, and there STATIC EXTERNAL FORCES and STATIC FORCE FROM MOORING SYSTEM.
Equilibrium spread_equilibrium(const std::array<int, 2>& nel) {
    ProgramFolder dir;
    for (const char* f : {"barge.kor", "barge_damping.kor"}) dir.copy_from_source(std::string("examples/") + f);
    std::string lines = buoyed_chain(nel, "0.0", "1.0");
    const std::string one = "LINE DATA\n     1      1      1      0      1\n   0.0          0.0\n   0.0   300.0   0.0\n";
    const auto at = lines.find(one);
    EXPECT_NE(at, std::string::npos);
    std::string four;
    const char* where[4][3] = {{"40.0", "10.0", "45.0"}, {"-40.0", "10.0", "135.0"}, {"-40.0", "-10.0", "225.0"},
                               {"40.0", "-10.0", "315.0"}};
    for (int n = 0; n < 4; ++n)
        four += "LINE DATA\n     " + std::to_string(n + 1) + "      1      1      0      1\n   " + where[n][0] + "   " +
                where[n][1] + "\n   " + where[n][2] + "   230.0   0.0\n";
    lines.replace(at, one.size(), four);
    const std::string rows = "     2      5      1\n";  // a table of 20 rows
    lines.replace(lines.find(rows), rows.size(), "     2     20      1\n");
    dir.write("spread.pel", lines);
    const auto run = dir.run_line_mode(
        {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Spread", "/", "READ SYSTEM", "MOORING SYSTEM", "spread.pel",
         "ALL DATA (as listed above)", "barge.kor", "n", "CURRENT AND DAMPING COEFFICIE", "barge_damping.kor", "n",
         "Return", "DEFINE ENVIRONMENT", "Current", "1.0", "30", "1", "0 1.0 30", "Return", "n",
         "MOORING SYSTEM COMPUTATION", "YES", "EQUILIBRIUM POSITION", "YES", "YES", "YES",
         "STATIC FORCE FROM MOORING SYSTEM", "YES", "Terminate"});
    EXPECT_EQ(run.status, 0);
    const auto log = dir.lines("PELHOR.LIS");
    EXPECT_LT(pelhor::test::index_of(log, "     the catenary method cannot give this line:"), 0);
    const auto report = dir.lines("REPORT.DAT");
    Equilibrium e;
    const int head = pelhor::test::index_of(report, "               * EQUILIBRIUM POSITION *");
    if (head < 0 || static_cast<std::size_t>(head) + 5 >= report.size()) return e;
    e.position = numbers_in(report[static_cast<std::size_t>(head) + 5]);
    for (std::size_t k = static_cast<std::size_t>(head); k < report.size(); ++k) {
        if (report[k].rfind("           Total ", 0) == 0 && e.external.empty()) e.external = numbers_in(report[k]);
        if (report[k].find("E+") != std::string::npos && report[k].rfind(" !", 0) == 0 && e.mooring.empty())
            e.mooring = numbers_in(report[k]);
    }
    return e;
}

TEST(CurrentLaidLineProgram, SpreadOfBuoyedLinesInACurrentFindsItsEquilibrium) {
    // Every line's table in the current holds its lines lying twice: EQUILIBRIUM POSITION in seconds
    // (the program used to leave rows out, "the catenary method cannot give this line"), where the
    // mooring force it prints balances the external force it prints, component by component (each to
    // its printed digits), the barge carried downstream. Where it stands depends on the tables' rows,
    // which step over the bend of each chain's tension in one (TableInterpolatesAcrossTheBendOfABuoyedChain
    // below): at the position found the lines by distance carry 10 kN less sway force and 730 kNm less
    // yaw moment than their tables give; with 40 rows the barge stands at 17.76 m instead of 33.04 m.
    const auto e = spread_equilibrium({40, 80});
    ASSERT_EQ(e.position.size(), 3u);
    ASSERT_EQ(e.external.size(), 3u);
    ASSERT_EQ(e.mooring.size(), 6u);
    EXPECT_NEAR(e.mooring[0], -e.external[0], 0.1);
    EXPECT_NEAR(e.mooring[1], -e.external[1], 0.1);
    EXPECT_NEAR(e.mooring[5], -e.external[2], 1.0);
    EXPECT_GT(e.position[0], 0.0);
    EXPECT_GT(e.position[1], 0.0);
}

TEST(CurrentLaidLineProgram, TableInterpolatesAcrossTheBendOfABuoyedChain) {
    // One of the spread's chains in 1 m/s at 15 degrees to its plane, its table of 20 rows, placed by
    // the distance 420 m in a one-line system: its tension hardly changes from 385 m to 420 m (the buoy
    // lifting the chain off the bed) and then rises steeply; the rows spaced in tension step over that
    // bend in one (374.57 m, 203.5 kN to 453.08 m, 259.1 kN), and the placed line gets the look-up's
    // 235.69 kN where the line itself, by distance, carries 214.26 kN. The guide says so.
    // (The rows up to 203.5 kN stood 8.37 m farther out, that one at 382.94 m, and the placed line got
    // 232.90 kN: their chain came down to the stretch at the anchor heading back with the drag on the arc
    // over the buoy, 5.02 kN, and that stretch was laid pushing. It runs on 4.18 m past its touch-down,
    // as friction takes that pull, and turns back: 8.37 m of chain folded. At 382.94 m the line is now
    // 211.44 kN, in the current's component in its plane 211.49 kN, the line of no links laid so,
    // turned_anchor_stretch_program_test.cpp.)
    EXPECT_NE(guide("limitations.md")
                  .find("its table of 20 rows steps from 374.57 m (203.5 kN) to 453.08 m (259.1 kN), and placed at "
                        "420 m the line gets 235.69 kN, where COMPUTATION OF LINE DATA gives it 214.26 kN"),
              std::string::npos);
    std::string system = buoyed_chain({40, 80}, "0.0", "1.0");
    const std::string by_tension = "     1      1      1      0      1\n   0.0          0.0\n   0.0   300.0   0.0\n";
    const std::string rows = "     2      5      1\n";
    ASSERT_NE(system.find(by_tension), std::string::npos);
    system.replace(system.find(by_tension), by_tension.size(),
                   "     1      1      2      0      1\n   0.0          0.0\n   0.0   420.0   0.0\n");
    system.replace(system.find(rows), rows.size(), "     2     20      1\n");
    ProgramFolder dir;
    dir.write("line.pel", system);
    dir.run_line_mode({"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Sea bed", "/", "READ SYSTEM", "MOORING SYSTEM",
                       "line.pel", "0", "DEFINE ENVIRONMENT", "Current", "1.0", "345", "1", "0 1.0 345", "Return", "n",
                       "PRINT/DRAW/STORE SYSTEM", "POSITIONING SYSTEM PRINTOUT", "YES", "0", "SINGLE LINE COMPUTATION",
                       "CHARACTERISTICS", "YES", "YES", "NO", "NO", "COMPUTATION OF LINE DATA", "2", "420", "YES",
                       "NO", "NO", "NO", "Return", "Terminate"});
    const auto report = dir.lines("REPORT.DAT");
    const auto table = characteristic_rows(report);
    ASSERT_EQ(table.size(), 20u);
    EXPECT_EQ(table[3][0], 374.57);
    EXPECT_EQ(table[3][1], 203.5);
    EXPECT_EQ(table[4][0], 453.08);
    EXPECT_EQ(table[4][1], 259.1);
    const int at = pelhor::test::index_of(report, "     LINE INITIALIZING DATA:");
    ASSERT_GE(at, 0);
    std::string row = report.at(static_cast<std::size_t>(at) + 6);
    for (auto m = row.find("*)"); m != std::string::npos; m = row.find("*)")) row.erase(m, 2);
    const auto placed = pelhor::test::row_numbers(row);
    ASSERT_GE(placed.size(), 4u);
    EXPECT_EQ(placed[3], 420.0);
    EXPECT_EQ(placed[2], 235.69);
    const double line = value(report, "Line tension", 0);
    EXPECT_EQ(line, 214.26);
}

TEST(CurrentLaidLineProgram, GuideLineTouchingTheBedOnceInACurrentGivesOneAnswerWhateverItsElementCounts) {
    // The guide's buoyed line touching the bed once at 3400 m, in 0.5 m/s in its plane, is laid as it lies
    // too: 1577.54 kN with two and three elements and with forty and eighty. The catenary method's one
    // touch-down point summed the current's load over the drawing elements: 1575.01 kN against 1577.45 kN,
    // and as its elements grow finer it comes to the same line: 1577.54 kN with 200 and 400 elements,
    // 1577.55 kN with 500 and 1000.
    EXPECT_NE(guide("limitations.md").find("the guide's example line touching the bed once at 3400 m in 0.5 m/s in its plane carries "
                          "1577.54 kN with 2 and 3 elements and with 40 and 80"),
              std::string::npos);
    const std::vector<std::string> current{"0.5", "0", "1", "0 0.5 0"};
    for (const std::array<int, 2> nel : {std::array<int, 2>{2, 3}, std::array<int, 2>{40, 80}}) {
        ProgramFolder dir;
        single_line(dir, guide_line_in_current(nel),
                    {"COMPUTATION OF LINE DATA", "2", "3400", "YES", "NO", "NO", "NO", "Return", "Terminate"}, current);
        EXPECT_EQ(value(dir.lines("REPORT.DAT"), "Line tension", 0), 1577.54) << nel[0] << " elements";
    }
}

}  // namespace

// Two buoyed lines of the sweep that lie on the bed on both sides of a buoy in 1 m/s in their plane.
// Five segments in 70.94 m of water (fairlead 8.07 m deep) on a bed falling 1.76 degrees towards the
// fairlead, friction 0.74: chain, rope, chain, a buoy of 36.1 kN, rope, a buoy of 15.5 kN, wire.
const std::string five_short =
    "' Seed line\nVESSEL POSITION\nSeed line\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
    "     1      1      1      0      1\n   0.0          0.0\n   0.0   300.0   0.0\n"
    "LINE CHARACTERISTIC DATA\n     1\n     2     12      1\n     5      1      1\n"
    "   -1.76   8.07   70.94   472.0   0.74\n"
    "     1      0   2      0    43.8     1    1.0E9      2\n     2      0   3      0    20.7     1    1.0E9      2\n"
    "     3      0   2      1    42.4     1    1.0E9      2\n     4      0   3      2    26.6     1    1.0E9      2\n"
    "     5      0   2      0    29.0     1    1.0E9      2\n"
    "   1  0.1189  1.000E+08    1.0000   2.5120       0.87     2.4      1.15\n"
    "   2  0.1554  5.000E+06    1.0000   0.0260       0.25     1.2      0.1\n"
    "   3  0.0660  1.000E+08    1.0000   0.7780       0.87     2.4      1.15\n"
    "   4  0.1677  5.000E+06    1.0000   0.0750       0.25     1.2      0.1\n"
    "   5  0.0902  1.000E+08    1.0000   0.4040       0.8     1.2      0.1\n"
    "BUOY DATA\n     1     1    1\n   0.0    -36.1\n   1.0    1.0\n"
    "BUOY DATA\n     2     1    1\n   0.0    -15.5\n   1.0    1.0\nEND\n";
// Three segments in 1966.04 m of water (fairlead 6.34 m deep), flat bed, friction 0.52: 1168 m of
// chain, a buoy of 297.5 kN, 792.8 m of rope, a buoy of 452.6 kN, 1837 m of wire.
const std::string three_deep =
    "' Seed line\nVESSEL POSITION\nSeed line\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
    "     1      1      1      0      1\n   0.0          0.0\n   0.0   300.0   0.0\n"
    "LINE CHARACTERISTIC DATA\n     1\n     2     12      1\n     3      1      1\n"
    "   0.0   6.34   1966.04   7245.0   0.52\n"
    "     1      0   2      0    1168.0     1    1.0E9      2\n     2      0   3      1    792.8     1    1.0E9      2\n"
    "     3      0   2      2    1837.0     1    1.0E9      2\n"
    "   1  0.0934  1.000E+08    1.0000   1.5170       0.87     2.4      1.15\n"
    "   2  0.1746  5.000E+06    1.0000   0.0650       0.25     1.2      0.1\n"
    "   3  0.0595  1.000E+08    1.0000   0.3220       0.8     1.2      0.1\n"
    "BUOY DATA\n     1     1    1\n   0.0    -297.5\n   1.0    1.0\n"
    "BUOY DATA\n     2     1    1\n   0.0    -452.6\n   1.0    1.0\nEND\n";

TEST(CurrentLaidLineProgram, TableOfABuoyedLineInAStrongCurrentRisesFromPositiveDistances) {
    // In 1 m/s the catenary method's one touch-down point closed these lines, at the table's second
    // tension, on shapes folded back over the bed: -25.66 m at 16.3 kN and -498.09 m at 493.4 kN. Every
    // row now lies at a positive distance, farther out than the row before. A laying of these lines with
    // steps a fifth as long and turns of the load a hundredth as large puts the second rows at 94.95 m
    // and 2529.27 m (the short line's second row comes down to its bed heading away from the anchor and
    // runs on past its touch-down: it lay at 96.67 m while that stretch was laid pushing).
    const std::vector<std::string> strong{"1.0", "0", "1", "0 1.0 0"};
    struct Case {
        const std::string* system;
        double second_row_m;
    };
    for (const Case& c : {Case{&five_short, 94.95}, Case{&three_deep, 2529.27}}) {
        SCOPED_TRACE(c.system == &five_short ? "five segments" : "three segments");
        ProgramFolder dir;
        single_line(dir, *c.system, {"CHARACTERISTICS", "YES", "YES", "NO", "NO", "Terminate"}, strong);
        const auto rows = characteristic_rows(dir.lines("REPORT.DAT"));
        ASSERT_EQ(rows.size(), 12u);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            EXPECT_GT(rows[k][0], 0.0) << "row " << k + 1;
            if (k > 0) {
                EXPECT_GT(rows[k][0], rows[k - 1][0]) << "row " << k + 1;
            }
        }
        EXPECT_NEAR(rows[1][0], c.second_row_m, 0.5);
        if (c.system != &five_short) continue;
        // Asked by its distance, each of the first rows of the short line is the line of its tension (to
        // the printed 0.1 kN): the catenary method's answers at 30.68 m (16.58 kN) and 96.45 m (17.26 kN,
        // ending 107 m from the fairlead) were a shape folded back over the bed and a line short of its
        // anchor.
        ProgramFolder back;
        std::vector<std::string> then{"COMPUTATION OF LINE DATA"};
        for (std::size_t k = 0; k < 3; ++k) {
            std::ostringstream x;
            x.precision(2);
            x << std::fixed << rows[k][0];
            then.insert(then.end(), {"2", x.str(), "YES", "NO", "NO", "NO"});
        }
        then.insert(then.end(), {"Return", "Terminate"});
        single_line(back, *c.system, then, strong);
        const auto report = back.lines("REPORT.DAT");
        for (int k = 0; k < 3; ++k) {
            const auto row = rows[static_cast<std::size_t>(k)];
            EXPECT_NEAR(value(report, "Line tension", k), row[1], 0.06) << "row " << k + 1;
            EXPECT_NEAR(value(report, "Horizontal distance to anchor", k), row[0], 0.01) << "row " << k + 1;
        }
    }
}

TEST(CurrentLaidLineProgram, TableOfTheLongLineInAStrongCurrentStartsAtItsLeastTension) {
    // The long line of four segments above in 1 m/s in its plane: a laying with steps a fifth as long
    // and turns of the load a hundredth as large gives 641.3 kN at about 2822 m, the least of the lines
    // of the shape lying once on the bed between its touch-downs.
    // The search by tension of the table's first row found it a little higher, and the table started 5 %
    // above it (673.4 kN at 2988.72 m); then at it. Nearer in, the wire above the clump of 954 kN comes
    // down to the bed heading away from the anchor, runs on down the bed past the fairlead to the clump
    // lying there, and the wire below lies back up the bed from it, hanging from the arc over the buoy:
    // the searches by distance missed those lines (the touch-downs at the tension where they first lie
    // on the bed), which carry less. The table starts at 1725.8 m with 637.8 kN, where the run reaches
    // the clump with its tension used up: the run's 527.3 m lose 0.488 sin 0.7 deg kN a metre, 3.14 kN,
    // what it leaves the bed with, and the wire below holds the clump's whole pull down the bed, 954 sin
    // 0.7 deg = 11.66 kN (the line of no links laid so: clump_turn_program_test.cpp).
    ProgramFolder dir;
    single_line(dir, four_segments_long, {"CHARACTERISTICS", "YES", "YES", "NO", "NO", "Terminate"},
                {"1.0", "0", "1", "0 1.0 0"}, pelhor::test::long_run());
    const auto rows = characteristic_rows(dir.lines("REPORT.DAT"));
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_NEAR(rows[0][1], 637.8, 0.5);
    EXPECT_NEAR(rows[0][0], 1725.8, 10.0);
    for (std::size_t k = 1; k < rows.size(); ++k) EXPECT_GT(rows[k][0], rows[k - 1][0]) << "row " << k + 1;
}

namespace {

// Another buoyed line of the sweep in 1 m/s in its plane, on a frictionless bed: five segments in
// 167.73 m of water (fairlead 16.64 m deep) on a bed falling 8.11 degrees towards the fairlead: chain,
// wire, chain, a buoy of 88.7 kN, rope, a buoy of 110.7 kN, chain; each buoy's force table holds its
// lift at the surface only.
const std::string buoy_at_surface =
    "' Seed line\nVESSEL POSITION\nSeed line\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
    "     1      1      1      0      1\n   0.0          0.0\n   0.0   300.0   0.0\n"
    "LINE CHARACTERISTIC DATA\n     1\n     2     12      1\n     5      1      1\n"
    "   -8.11   16.64   167.73   852.0   0.0\n"
    "     1      0   2      0    34.2     1    1.0E9      2\n     2      0   3      0    85.9     1    1.0E9      2\n"
    "     3      0   2      1    44.8     1    1.0E9      2\n     4      0   3      0    82.7     1    1.0E9      2\n"
    "     5      0   2      2    71.6     1    1.0E9      2\n"
    "   1  0.1131  1.000E+08    1.0000   1.9900       0.87     2.4      1.15\n"
    "   2  0.0966  1.000E+08    1.0000   0.5160       0.8     1.2      0.1\n"
    "   3  0.0745  1.000E+08    1.0000   0.7840       0.87     2.4      1.15\n"
    "   4  0.1241  5.000E+06    1.0000   0.0330       0.25     1.2      0.1\n"
    "   5  0.0971  1.000E+08    1.0000   1.8680       0.87     2.4      1.15\n"
    "BUOY DATA\n     1     1    1\n   0.0    -88.7\n   1.0    1.0\n"
    "BUOY DATA\n     2     1    1\n   0.0    -110.7\n   1.0    1.0\nEND\n";

// A distance (m) as the answer to a question, to the table's centimetre.
std::string at(double x) {
    std::ostringstream text;
    text.precision(2);
    text << std::fixed << x;
    return text.str();
}

}  // namespace

TEST(CurrentLaidLineProgram, TableOfABuoyedLineInAStrongCurrentStartsOnTheLeastLineThereIs) {
    // In 1 m/s the table of this line started at 50.5 kN (157.76 m), on a shape that is no line: the
    // current sweeps the upper buoy 5.45 m above the water, where its force table would go on lifting
    // it (the program says of such a line "no such line"; by distance the catenary method gave it,
    // 49.59 kN at 150 m). The least line there is has that buoy just under the surface: 2 m nearer in
    // the buoy stands above the water. A laying with steps a fifth as long and turns of the load a
    // hundredth as large starts the table at 59.1 kN (196.02 m, where by distance the line carries
    // 59.40 kN, 0.33 kN a metre more than at 195.01 m). Asked by distance, the first row's distance
    // gives its tension back, 2 m farther out the line carries more, and 2 m nearer in there is no line.
    const std::vector<std::string> strong{"1.0", "0", "1", "0 1.0 0"};
    ProgramFolder dir;
    single_line(dir, buoy_at_surface, {"CHARACTERISTICS", "YES", "YES", "NO", "NO", "Terminate"}, strong);
    const auto rows = characteristic_rows(dir.lines("REPORT.DAT"));
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_NEAR(rows[0][1], 59.1, 0.15);
    EXPECT_NEAR(rows[0][0], 196.02, 1.5);
    ProgramFolder back;
    single_line(back, buoy_at_surface,
                {"COMPUTATION OF LINE DATA", "2", at(rows[0][0]), "YES", "NO", "NO", "NO", "2", at(rows[0][0] + 2.0),
                 "YES", "NO", "NO", "NO", "Return", "Terminate"},
                strong);
    const auto report = back.lines("REPORT.DAT");
    EXPECT_NEAR(value(report, "Line tension", 0), rows[0][1], 0.06);
    EXPECT_GT(value(report, "Line tension", 1), rows[0][1]);
    ProgramFolder nearer;
    single_line(nearer, buoy_at_surface, {"COMPUTATION OF LINE DATA", "2", at(rows[0][0] - 2.0), "Return", "Terminate"},
                strong);
    EXPECT_TRUE(std::isnan(value(nearer.lines("REPORT.DAT"), "Line tension", 0)));
    const std::string log = pelhor::test::joined_text(pelhor::test::file_text(nearer.path() / "PELHOR.LIS"));
    EXPECT_NE(log.find("gives there: no such line."), std::string::npos);
}

// Two segments in 1783.5 m of water (fairlead 13.11 m deep), flat bed, friction 0.71: 1658.3 m of light
// rope at the anchor, a buoy of 412 kN, 1291.2 m of chain to the fairlead.
const std::string rope_and_chain_deep =
    "' Seed line\nVESSEL POSITION\nSeed line\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
    "     1      1      1      0      1\n   0.0          0.0\n   0.0   300.0   0.0\n"
    "LINE CHARACTERISTIC DATA\n     1\n     2     12      1\n     2      1      1\n"
    "   0.0   13.11   1783.5   5357.0   0.71\n"
    "     1      0   2      0    1658.3     1    1.0E9      2\n     2      0   3      1    1291.2     1    1.0E9      2\n"
    "   1  0.1662  5.000E+06    1.0000   0.0670       0.25     1.2      0.1\n"
    "   2  0.0922  1.000E+08    1.0000   1.2970       0.87     2.4      1.15\n"
    "BUOY DATA\n     1     1    1\n   0.0    -412.0\n   1.0    1.0\nEND\n";

namespace {

// The seed line `system` with its segments, in order, in `nel` elements and a table of three rows (the
// table SINGLE LINE COMPUTATION starts with, kept short).
std::string with_elements(const std::string& system, const std::vector<int>& nel) {
    static const std::regex segment(R"(^(\s+\d+\s+0\s+)\d+(\s+\d+\s+[0-9.]+\s+1\s+1\.0E9\s+2)$)");
    std::istringstream in(system);
    std::string out;
    std::size_t k = 0;
    for (std::string row; std::getline(in, row);) {
        if (row == "     2     12      1") row = "     2      3      1";
        std::smatch m;
        if (k < nel.size() && std::regex_match(row, m, segment)) row = m.str(1) + std::to_string(nel[k++]) + m.str(2);
        out += row + "\n";
    }
    EXPECT_EQ(k, nel.size());
    return out;
}

}  // namespace

TEST(CurrentLaidLineProgram, BuoyedLineInACurrentIsOneLineByDistanceAndByTensionWhateverItsElementCounts) {
    // A buoyed line on the bed in a current is laid as it lies whether it touches the bed once, more often
    // or not at all. Asked by a distance, then by the tension printed and by the tensions a digit either
    // side, the line comes back to the distance asked within what that digit moves it, with two and three
    // elements as with forty and eighty, which give one tension. The catenary method's one touch-down
    // point, which summed the current's load over the drawing elements, gave the rope and chain in 1 m/s
    // 1360.35 kN at 1836.56 m (laid as it lies, its one touch-down point failing there) but 1873.24 m at
    // that tension, and its table put 1347.7 kN at 1836.56 m; in 0.5 m/s 1658.93 m for 1620.42 m.
    EXPECT_NE(guide("limitations.md")
                  .find("a buoy of 412 kN and 1291.2 m of chain in 1783.5 m of water, at 1836.56 m in 1 m/s in its "
                        "plane: 1360.35 kN, and asked by 1360.35 kN, 1836.56 m"),
              std::string::npos);
    struct Case {
        const std::string* system;
        std::string speed, distance, tension;
        std::vector<int> coarse, fine;
    };
    const Case cases[] = {
        {&rope_and_chain_deep, "1.0", "1836.56", "1360.35", {2, 3}, {40, 80}},
        {&rope_and_chain_deep, "0.5", "1620.42", "1365.11", {2, 3}, {40, 80}},
        {&three_deep, "1.0", "2529.28", "493.40", {2, 3, 2}, {40, 80, 40}},
    };
    for (const Case& c : cases) {
        const double x = std::stod(c.distance), t = std::stod(c.tension);
        for (const std::vector<int>* nel : {&c.coarse, &c.fine}) {
            SCOPED_TRACE(c.distance + " m in " + c.speed + " m/s, " + std::to_string(nel->front()) + " elements");
            ProgramFolder dir;
            std::vector<std::string> then{"COMPUTATION OF LINE DATA", "2", c.distance, "YES", "NO", "NO", "NO"};
            for (const double dt : {-0.01, 0.0, 0.01}) {
                std::ostringstream at;
                at.precision(2);
                at << std::fixed << t + dt;
                then.insert(then.end(), {"1", at.str(), "YES", "NO", "NO", "NO"});
            }
            then.insert(then.end(), {"Return", "Terminate"});
            single_line(dir, with_elements(*c.system, *nel), then, {c.speed, "0", "1", "0 " + c.speed + " 0"});
            const auto report = dir.lines("REPORT.DAT");
            EXPECT_EQ(value(report, "Line tension", 0), t);
            const double below = value(report, "Horizontal distance to anchor", 1),
                         back = value(report, "Horizontal distance to anchor", 2),
                         above = value(report, "Horizontal distance to anchor", 3);
            ASSERT_FALSE(std::isnan(below) || std::isnan(back) || std::isnan(above));
            // the tension rises with the distance; the distance asked lies between those of the tensions a
            // digit either side, and the tension's own distance within a digit's move of it (and the
            // printed 0.01 m)
            EXPECT_LE(below, back);
            EXPECT_LE(back, above);
            EXPECT_NEAR(back, x, std::max(above - back, back - below) + 0.01);
        }
    }
}

namespace {

// 34.9 m of wire, a 6.1 kN buoy, 59.9 m of rope
const CurrentTestLine short_line{
    {{34.9, 0.0732, "1.0E8", 0.311, 0.8, 1.2, 0.1, 0.0}, {59.9, 0.1667, "5.0E6", 0.024, 0.25, 1.2, 0.1, -6.1}},
    0.0, 21.11, 66.35};

// 268.1 m of rope, a 66.4 kN buoy, 257.7 m of wire, on a falling bed
const CurrentTestLine rope_over_wire{
    {{268.1, 0.1698, "5.0E6", 0.049, 0.25, 1.2, 0.1, 0.0}, {257.7, 0.0879, "1.0E8", 0.426, 0.8, 1.2, 0.1, -66.4}},
    -0.89, 11.05, 258.39};

// The guide's buoyed line (guide_line_in_current) as a test line: 1106.2 m of chain, a buoy of 802.3 kN,
// 2733 m of wire.
const CurrentTestLine guide_test_line{{{1106.2, 0.1, "1.0E8", 0.877, 0.87, 2.4, 1.15, 0.0},
                                       {2733.0, 0.08, "1.0E8", 0.541, 0.80, 1.2, 0.10, -802.3}},
                                      0.0, 23.97, 1331.51};

// The reference's line `g` in a current (m/s in the plane, positive from the anchor towards the fairlead,
// and across it): relaxed in still water from the first starting shape, then in the current raised in 20
// steps. A line that does not settle fails the test (its `line.converged` is then false).
pelhor::test::RelaxedInCurrent reference_in_current(const pelhor::test::RelaxedSetting& g,
                                                    pelhor::test::RelaxedCurrent current) {
    const auto still = pelhor::test::relax_line(g, pelhor::test::starting_shapes(g).front());
    EXPECT_TRUE(still.converged && still.stable) << "still water, " << g.distance << " m, links of " << g.link << " m";
    if (!still.converged || !still.stable) return {};
    auto moving = pelhor::test::relax_in_current(g, current, still.nodes, 20);
    EXPECT_TRUE(moving.line.converged) << "in the current, " << g.distance << " m, links of " << g.link << " m";
    return moving;
}

// The share at the fairlead of the current's drag across the plane of the reference's line `moving` (of
// the setting g, in v1 m/s along the plane and v2 across it): each link's drag as the program takes it,
// 0.5 rho cdn d sqrt(v2^2 + (v1 dx/ds)^2) v2 per unstretched metre, and each buoy's or clump's cdh |v2|
// v2, from the highest node on the bed up (the anchor where none is), their moments about that node
// over the fairlead's distance from it, horizontally or, where the line rises more than it spans, in
// depth.
double share_across_plane(const pelhor::test::RelaxedSetting& g, const pelhor::test::RelaxedLine& moving, double v1,
                          double v2) {
    const auto& nodes = moving.nodes;
    int count = 0;
    const std::vector<int> joints = pelhor::test::relaxed_joints(g, count);
    std::size_t ref = 0;
    for (std::size_t n = 0; n < moving.on_bed.size(); ++n)
        if (moving.on_bed[n]) ref = n;
    const std::size_t arm = std::fabs(nodes.back()[1] - nodes[ref][1]) <= std::fabs(nodes.back()[0] - nodes[ref][0])
                                ? 0 : 1;
    double moment = 0.0;
    for (std::size_t k = 0; k < g.segments.size(); ++k) {
        const auto& s = g.segments[k];
        const int first = joints[k], last = k + 1 < joints.size() ? joints[k + 1] : count - 1;
        const auto at = static_cast<std::size_t>(first);
        if (k > 0 && at >= ref) moment += s.point_drag * std::fabs(v2) * v2 * (nodes[at][arm] - nodes[ref][arm]);
        const double dl = s.length / (last - first);
        for (auto n = std::max(at, ref); n < static_cast<std::size_t>(last); ++n) {
            const auto& a = nodes[n];
            const auto& b = nodes[n + 1];
            const double dx = b[0] - a[0], dz = b[1] - a[1], ds2 = std::max(dx * dx + dz * dz, dl * dl / 9);
            const double drag = s.normal_drag * dl * std::sqrt(v2 * v2 + v1 * v1 * dx * dx / ds2) * v2;
            moment += drag * (0.5 * (a[arm] + b[arm]) - nodes[ref][arm]);
        }
    }
    return moment / (nodes.back()[arm] - nodes[ref][arm]);
}

}  // namespace

TEST(CurrentLaidLineProgram, BuoyedLinesInACurrentInTheirPlaneAreTheLinesWhoseNodesBalance) {
    // Lines on a frictionless bed in a current running in their plane from the fairlead towards the
    // anchor, asked by distance, against an own reference: the line cut into links, its weight and the
    // drag of the current (as the catenary method takes it: along and across each link on the current's
    // components along and across it, and on the buoys cdh |u| u) at its nodes, the bed bearing and
    // sheltering what lies on it, the nodes' forces balanced by Newton's method from the line in still
    // water as the current rises (relaxed_line.h). The tolerance: how far the reference moves as its
    // links are halved (the numbers in each case's comment), and the printed 0.01 kN.
    const CurrentTestLine long_line{  // chain, a 567.5 kN clump, chain, wire, a 439.4 kN buoy, rope, a 820 kN buoy, chain
        {{300.5, 0.0751, "1.0E8", 0.907, 0.87, 2.4, 1.15, 0.0},
         {211.8, 0.1297, "1.0E8", 2.857, 0.87, 2.4, 1.15, 567.5},
         {458.8, 0.0832, "1.0E8", 0.477, 0.8, 1.2, 0.1, 0.0},
         {210.4, 0.1329, "5.0E6", 0.038, 0.25, 1.2, 0.1, -439.4},
         {459.0, 0.1211, "1.0E8", 2.704, 0.87, 2.4, 1.15, -820.0}},
        0.0, 14.48, 598.52};
    struct Case {
        const CurrentTestLine* line;
        const char* speed;
        const char* distance;
        double link, tol;
    };
    const Case cases[] = {
        // links of 1 and 0.5 m: 4.5246 and 4.5269 kN (anchor 1.5141 and 1.5159); the wire on the bed
        {&short_line, "1.0", "77.0", 1.0, 0.005 + 0.005},
        // 8.6105 and 8.6088 kN (5.2979 and 5.2960)
        {&short_line, "1.0", "80.86", 1.0, 0.005 + 0.005},
        // links of 2 and 1 m: 56.4132 and 56.4131 kN (1.7334 both); lifted off the bed but at the anchor
        {&rope_over_wire, "0.5", "208.6", 2.0, 0.001 + 0.005},
        // links of 4 and 2 m: 670.9676 and 670.9742 kN (269.0845 and 269.0954); the clump on the bed
        {&long_line, "0.5", "1199.61", 4.0, 0.015 + 0.005},
    };
    for (const auto& c : cases) {
        ProgramFolder dir;
        single_line(dir, current_test_system(*c.line),
                    {"COMPUTATION OF LINE DATA", "2", c.distance, "YES", "NO", "NO", "NO", "Return", "Terminate"},
                    {c.speed, "0", "1", std::string("0 ") + c.speed + " 0"});
        const auto report = dir.lines("REPORT.DAT");
        const auto g = relaxed_setting(*c.line, std::stod(c.distance), c.link);
        const auto moving = reference_in_current(g, {-std::stod(c.speed), 0.0});
        ASSERT_TRUE(moving.line.converged) << c.distance;
        EXPECT_EQ(moving.slack_on_bed, 0) << c.distance;
        EXPECT_NEAR(value(report, "Line tension", 0), moving.line.top, c.tol) << c.distance;
        EXPECT_NEAR(value(report, "Tension at anchor", 0), moving.line.anchor, c.tol) << c.distance;
    }
}

TEST(CurrentLaidLineProgram, GuideLineInACurrentInItsPlaneIsTheLineWhoseNodesBalance) {
    // The guide's buoyed line in 0.5 m/s in its plane (running from the fairlead towards the anchor),
    // touching the bed once at 3400 m and on both sides of its buoy at 2104.54 m, against the reference
    // of the test above. Links of 10 and 5 m give 1577.529 and 1577.537 kN at 3400 m, 771.035 and
    // 771.033 kN (44.266 and 44.319 kN at the anchor) at 2104.54 m. The reference shelters a link from
    // the current as its middle comes within a hundredth of its length of the bed, and so the line just
    // above a touch-down over a stretch that shrinks with the square root of the link's length: at 3400 m
    // its anchor, which the chain on the frictionless bed pulls with the touch-down's tension, is 938.376,
    // 938.373, 938.342, 938.325 and 938.312 kN with links of 10, 5, 2, 1 and 0.5 m, the line just above
    // the touch-down losing some 0.015 kN of drag a metre sheltered. There the anchor is held against the
    // links of 2 and 1 m taken on to links of no length in that square root (938.286 kN; from 1 and 0.5 m:
    // 938.281 kN).
    const double pi = 3.14159265358979323846;
    struct Case {
        const char* distance;
        double tol, anchor_tol;
        std::vector<double> links;  // two: the anchor from the finer taken on to links of no length
    };
    const Case cases[] = {{"3400", 0.01 + 0.005, 0.005 + 0.005, {2.0, 1.0}},
                          {"2104.54", 0.005 + 0.005, 0.06 + 0.005, {10.0}}};
    for (const auto& c : cases) {
        const auto run = asked(guide_line_in_current({2, 3}), {"0.5", "0", "1", "0 0.5 0"}, c.distance, "");
        pelhor::test::RelaxedSetting g;
        g.segments = {{1106.2, 0.877, 1.0e8 * pi / 4 * 0.1 * 0.1, 0.0, 0.5 * 1.025 * 0.1 * 2.4, 0.5 * 1.025 * 0.1 * 1.15},
                      {2733.0, 0.541, 1.0e8 * pi / 4 * 0.08 * 0.08, -802.3, 0.5 * 1.025 * 0.08 * 1.2,
                       0.5 * 1.025 * 0.08 * 0.1, 1.0}};
        g.anchor_depth = 1331.51;
        g.fairlead_depth = 23.97;
        g.distance = std::stod(c.distance);
        std::vector<double> tops, anchors;
        for (const double link : c.links) {
            g.link = link;
            const auto moving = reference_in_current(g, {-0.5, 0.0});
            ASSERT_TRUE(moving.line.converged) << c.distance;
            EXPECT_EQ(moving.slack_on_bed, 0) << c.distance;
            tops.push_back(moving.line.top);
            anchors.push_back(moving.line.anchor);
        }
        double anchor = anchors.back();
        if (anchors.size() == 2) {
            const double r = std::sqrt(c.links[0] / c.links[1]);
            anchor = anchors[1] - (anchors[0] - anchors[1]) / (r - 1.0);
        }
        EXPECT_NEAR(value(run.report, "Line tension", 0), tops.back(), c.tol) << c.distance;
        EXPECT_NEAR(value(run.report, "Tension at anchor", 0), anchor, c.anchor_tol) << c.distance;
    }
}

TEST(CurrentLaidLineProgram, BuoyedLineThatWouldPushOnTheBedInACurrentPilesItsLengthThereSlack) {
    // In 1 m/s in their plane, from the fairlead towards the anchor, the drag sweeps these lines back so
    // far that their stretch on the frictionless bed at the anchor's side would have to push. A line
    // cannot: the reference of the tests above (links carrying tension only) lays part of it slack on
    // the bed there (slack_on_bed), and the line holds one tension over a range of distances. The short
    // line in links of 1 and 0.5 m: 3.0454 kN at 67 and 70 m, 13 and 26 links slack; at 71.5 m it is
    // drawn along the bed again: 3.0840 kN, 0.0426 kN at the anchor (tolerance: the printed 0.01 kN).
    // Piled, it is also the line of no links leaving the pile with no tension (piled_line.h): 3.0451 kN.
    const std::vector<std::string> current{"1.0", "0", "1", "0 1.0 0"};
    const auto no_links = pelhor::test::piled_in_current(relaxed_setting(short_line, 0.0, 1.0), -1.0);
    ASSERT_TRUE(no_links.found);
    for (const char* distance : {"67.0", "70.0", "71.5"}) {
        const auto run = asked(current_test_system(short_line), current, distance, "");
        const auto g = relaxed_setting(short_line, std::stod(distance), 1.0);
        const auto moving = reference_in_current(g, {-1.0, 0.0});
        ASSERT_TRUE(moving.line.converged) << distance;
        const bool piled = std::stod(distance) < 71.0;
        EXPECT_EQ(moving.slack_on_bed > 0, piled) << distance;
        EXPECT_NEAR(value(run.report, "Line tension", 0), moving.line.top, 0.005 + 0.001) << distance;
        EXPECT_NEAR(value(run.report, "Horizontal distance to anchor", 0), std::stod(distance), 0.005);
        EXPECT_NEAR(value(run.report, "Tension at anchor", 0), moving.line.anchor, 0.005 + 0.001) << distance;
        // nothing reaches the anchor through the slack length, which lies on the bed (to a link)
        if (piled) {
            EXPECT_EQ(value(run.report, "Tension at anchor", 0), 0.0) << distance;
            EXPECT_NEAR(value(run.report, "Length on seabed", 0), moving.slack_on_bed * g.link, g.link) << distance;
            EXPECT_NEAR(value(run.report, "Line tension", 0), no_links.top, 0.005 + 0.001) << distance;
            EXPECT_NEAR(value(run.report, "Length on seabed", 0), no_links.on_bed, 0.005 + 0.01) << distance;
        }
    }
    // The guide's line at 2104.54 m, its chain piled at the anchor: the line of no links carries
    // 791.5019 kN (140.3231 kN horizontal), 587.35 m of chain piled and 619.30 m of wire on the bed. The
    // tolerance: the printed 0.01 kN, and 0.005 kN for the program's own mesh in 1 m/s (it lays this line
    // at 791.5061 kN, and at 791.5020 kN with steps a tenth as long and turning a tenth as far). (The
    // line of 10 and of 5 m links, computed as above, carries 791.428 and 791.422 kN: links of that
    // length stand 0.08 kN off, as they do where this line is drawn along the bed, at 2200 m 800.14
    // against the 800.171 kN of the cable's equations, which the program gives to 0.004 kN.)
    const auto guide = asked(guide_line_in_current({2, 3}), current, "2104.54", "");
    const auto guide_piled = pelhor::test::piled_in_current(relaxed_setting(guide_test_line, 0.0, 1.0), -1.0);
    ASSERT_TRUE(guide_piled.found);
    EXPECT_NEAR(value(guide.report, "Line tension", 0), guide_piled.top, 0.005 + 0.005);
    EXPECT_NEAR(value(guide.report, "Horizontal component of tension", 0), guide_piled.horizontal, 0.005 + 0.005);
    EXPECT_NEAR(value(guide.report, "Length on seabed", 0), guide_piled.on_bed, 0.005 + 0.01);
    EXPECT_NEAR(value(guide.report, "Line tension", 0), 791.51, 1.0e-9);
    EXPECT_EQ(value(guide.report, "Tension at anchor", 0), 0.0);
    EXPECT_NE(::guide("limitations.md").find("The guide's example line at 2104.54 m in 1 m/s in its plane carries "
                                             "791.51 kN with its chain slack at the anchor (the cable's equations "
                                             "integrated up from where the line leaves its slack chain with no "
                                             "tension: 791.50 kN;"),
              std::string::npos);
    EXPECT_NEAR(guide_piled.top, 791.50, 0.005);
    // The table starts at the plateau's tension, not below it at a line that pushes (the 1.3 kN at
    // 53.64 m it began with); by a tension just above, the line lies at the plateau's far end, where
    // the pile is laid out straight (the reference there: 3.0840 kN at 71.5 m, above).
    const auto by_tension = asked(current_test_system(short_line), current, "67.0", "3.06", true);
    EXPECT_NEAR(value(by_tension.report, "Line tension", 1), 3.06, 1.0e-9);
    const double x = value(by_tension.report, "Horizontal distance to anchor", 1);
    EXPECT_GE(x, 70.0);
    EXPECT_LE(x, 71.5);
    const auto rows = characteristic_rows(by_tension.report);
    ASSERT_FALSE(rows.empty());
    // the first row is the least line's own, on the plateau: from 45.3 m, where the slack length laid
    // straight behind the anchor reaches it (the test below), out to 71.5 m
    EXPECT_GE(rows.front()[1], 3.0);
    EXPECT_LE(rows.front()[1], 3.1);
    EXPECT_GE(rows.front()[0], 45.2);
    EXPECT_LE(rows.front()[0], 71.5);
}

TEST(CurrentLaidLineProgram, BuoyedLineNearerInThanItsPileAtTheAnchorLaysThePileBehindTheAnchor) {
    // On the plateau of the test above the hanging stretch comes down to the bed with no tension, and the
    // slack length lies on the bed between there and the anchor. Nearer in than where that point stands
    // over the anchor, the slack length lies behind the anchor (the level bed goes on there), the hanging
    // stretch passing over the anchor, and the line keeps the plateau's tension until that length, laid
    // straight behind the anchor, reaches it. The hanging stretch, with nothing pulling its lower end, is
    // the same wherever that end lies on the level frictionless bed: its tension is the reference's on
    // the plateau in front of the anchor (the reference's bed ends at the anchor, so it lays no slack
    // length behind it). The short line's hanging stretch comes down 58.2 m from the fairlead with 12.92 m
    // slack, so the plateau reaches in to 45.3 m; 46 and 50 m were refused ("NO LINE CONFIGURATION").
    // The reference at 67 m in links of 1 m: 3.0454 kN, 13 links slack (tolerance: the printed 0.01 kN).
    EXPECT_NE(guide("limitations.md")
                  .find("at 46 m and at 50 m, its slack length behind the anchor, it carries 3.05 kN too"),
              std::string::npos);
    const std::vector<std::string> current{"1.0", "0", "1", "0 1.0 0"};
    const auto g = relaxed_setting(short_line, 67.0, 1.0);
    const auto moving = reference_in_current(g, {-1.0, 0.0});
    ASSERT_TRUE(moving.line.converged);
    ASSERT_GT(moving.slack_on_bed, 0);
    const std::vector<const char*> distances{"46.0", "50.0"};
    std::vector<std::string> then{"COMPUTATION OF LINE DATA"};
    for (const char* x : distances) then.insert(then.end(), {"2", x, "YES", "NO", "NO", "NO"});
    then.insert(then.end(), {"Return", "Terminate"});
    ProgramFolder dir;
    single_line(dir, current_test_system(short_line), then, current);
    const auto report = dir.lines("REPORT.DAT");
    for (int k = 0; k < static_cast<int>(distances.size()); ++k) {
        const char* x = distances[static_cast<std::size_t>(k)];
        EXPECT_NEAR(value(report, "Line tension", k), moving.line.top, 0.005 + 0.001) << x;
        EXPECT_NEAR(value(report, "Line tension", k), 3.05, 1.0e-9) << x;
        EXPECT_NEAR(value(report, "Horizontal distance to anchor", k), std::stod(x), 0.005) << x;
        EXPECT_EQ(value(report, "Tension at anchor", k), 0.0) << x;
        EXPECT_NEAR(value(report, "Length on seabed", k), moving.slack_on_bed * g.link, g.link) << x;
    }
    // A line of five segments (rope, chain, rope, chain held up by an 81.3 kN buoy, wire under a 15.4 kN
    // buoy): its chain hangs from the upper rope down onto the bed with no tension, the rest of the chain
    // and the lower rope slack there, 44.2 m of them in 1 m/s. By distance at 38 m the program laid it from
    // another touch-down, pushing on the bed (24.18 kN, below its table's first row 27.66 kN at 39.1 m),
    // and refused 38 m in 0.5 m/s. The line carries one tension at 38 m, where its slack length lies
    // behind the anchor, and at 60 m, in front of it: so does the reference in 0.5 m/s (21.9351 kN at
    // both, in links of 2 m; its figure itself moves by 1.4 kN from links of 4 m, the chain's touch-down
    // falling between nodes, and in 1 m/s it finds no balance: neither is held here).
    const CurrentTestLine two_buoys_line{{{17.5, 0.1935, "5.0E6", 0.033, 0.25, 1.2, 0.1, 0.0},
                                          {39.3, 0.117, "1.0E8", 2.119, 0.87, 2.4, 1.15, 0.0},
                                          {27.0, 0.1428, "5.0E6", 0.030, 0.25, 1.2, 0.1, 0.0},
                                          {26.1, 0.1243, "1.0E8", 3.0, 0.87, 2.4, 1.15, -81.3},
                                          {46.5, 0.072, "1.0E8", 0.371, 0.8, 1.2, 0.1, -15.4}},
                                         0.0, 14.11, 83.51};
    for (const char* speed : {"1.0", "0.5"}) {
        ProgramFolder dir;
        single_line(dir, current_test_system(two_buoys_line),
                    {"COMPUTATION OF LINE DATA", "2", "38.0", "YES", "NO", "NO", "NO", "2", "60.0", "YES", "NO", "NO",
                     "NO", "Return", "Terminate"},
                    {speed, "0", "1", std::string("0 ") + speed + " 0"});
        const auto report = dir.lines("REPORT.DAT");
        EXPECT_NEAR(value(report, "Horizontal distance to anchor", 0), 38.0, 0.005) << speed;
        EXPECT_NEAR(value(report, "Line tension", 0), value(report, "Line tension", 1), 0.005) << speed;
        EXPECT_EQ(value(report, "Tension at anchor", 0), 0.0) << speed;
        EXPECT_EQ(value(report, "Tension at anchor", 1), 0.0) << speed;
    }
}

TEST(CurrentLaidLineProgram, PiledBuoyedLinesInACurrentAreTheLinesOfNoLinksLeavingThePileWithNoTension) {
    // Two lines of a chain or wire at the anchor and a buoy, in 1 m/s in their plane from the fairlead
    // towards the anchor, piling their lower segment on the level frictionless bed, asked at distances on
    // their plateau: against the line of no links (piled_line.h), the cable's equations integrated up
    // from where the line leaves the pile with no tension. The first hangs from the pile to its fairlead
    // (16.5259 kN, 64.96 m piled, from 37.64 to 102.60 m), the second comes down to the bed again above
    // its buoy (32.7600 kN, 27.59 m piled and 3.63 m on the bed at 2.594 kN, from 27.91 to 55.50 m).
    // Tolerance: the printed 0.01 kN and 0.01 m, and 0.005 kN and 0.01 m for the program's own mesh in
    // 1 m/s (32.7641 kN on the second line, 32.7600 kN with steps a tenth as long and turning a tenth as
    // far).
    const CurrentTestLine hanging{{{107.3, 0.0874, "1.0E8", 0.414, 0.8, 1.2, 0.1, 0.0},
                                   {72.5, 0.0603, "1.0E8", 0.192, 0.8, 1.2, 0.1, -14.6}},
                                  0.0, 23.74, 129.85};
    const CurrentTestLine down_again{{{40.9, 0.0733, "1.0E8", 0.388, 0.8, 1.2, 0.1, 0.0},
                                      {66.7, 0.0663, "1.0E8", 0.703, 0.87, 2.4, 1.15, -16.7}},
                                     0.0, 12.89, 55.41};
    struct Case {
        const CurrentTestLine* line;
        const char* distance;
    };
    const Case cases[] = {{&hanging, "90.09"}, {&hanging, "100.0"}, {&down_again, "32.57"}};
    for (const auto& c : cases) {
        const auto ref = pelhor::test::piled_in_current(relaxed_setting(*c.line, 0.0, 1.0), -1.0);
        ASSERT_TRUE(ref.found) << c.distance;
        ASSERT_GT(std::stod(c.distance), ref.nearest);
        ASSERT_LT(std::stod(c.distance), ref.farthest);
        ProgramFolder dir;
        single_line(dir, current_test_system(*c.line),
                    {"COMPUTATION OF LINE DATA", "2", c.distance, "YES", "NO", "NO", "NO", "Return", "Terminate"},
                    {"1.0", "0", "1", "0 1.0 0"});
        const auto report = dir.lines("REPORT.DAT");
        EXPECT_NEAR(value(report, "Line tension", 0), ref.top, 0.005 + 0.005) << c.distance;
        EXPECT_NEAR(value(report, "Horizontal component of tension", 0), ref.horizontal, 0.005 + 0.005) << c.distance;
        EXPECT_EQ(value(report, "Tension at anchor", 0), 0.0) << c.distance;
        EXPECT_NEAR(value(report, "Length on seabed", 0), ref.on_bed, 0.005 + 0.01) << c.distance;
    }
}

TEST(CurrentLaidLineProgram, SlackLineNearerInThanItsPileReachesIsNotGivenFromAnotherTouchDownPushingOnTheBed) {
    // 761.6 m of rope at the anchor, a buoy of 26.3 kN, 1466.1 m of wire, a buoy of 189.5 kN and 624.3 m
    // of wire, from an anchor 1080.76 m deep to a fairlead 7.51 m deep on a level frictionless bed, in
    // 1 m/s in its plane from the fairlead towards the anchor: it piles its rope slack at the anchor, the
    // line of no links leaving the pile with no tension (piled_line.h) carrying 179.39 kN, and the pile,
    // laid straight behind the anchor, reaches it from 699.5 m out. With nothing at the anchor that is the
    // only line (above the pile the line is the same wherever the pile lies); nearer in the rope is drawn
    // along the bed behind the anchor, pulling it. The program used to give, at 670 to 705 m, a line laid
    // from another touch-down whose wire comes down to the bed swept back over the stretch below and
    // would push on it, as would the rope at the anchor's side (7 kN): 216.42, 214.10 and 212.95 kN at
    // 670, 690 and 700 m, nothing at the anchor. Then it piled the rope at 179.50 kN, from 705.6 m out
    // only: the arc over the small buoy, coming down to the rope with next to no pull, jumped from one
    // side of where its tension runs out to the other, and the line whose rope still carried 0.25 kN was
    // taken for the pile's. Length on the bed: the pile and the wire on the bed, 1427.73 m.
    const CurrentTestLine line{{{761.6, 0.15, "4.0E6", 0.05, 0.2, 1.2, 0.1, 0.0},
                                {1466.1, 0.08, "1.0E8", 0.3, 0.8, 1.2, 0.1, -26.3},
                                {624.3, 0.08, "1.0E8", 0.3, 0.8, 1.2, 0.1, -189.5}},
                               0.0, 7.51, 1080.76, "20000.0"};
    const auto piled = pelhor::test::piled_in_current(relaxed_setting(line, 0.0, 1.0), -1.0);
    ASSERT_TRUE(piled.found);
    EXPECT_NEAR(piled.top, 179.39, 0.01);
    EXPECT_NEAR(piled.nearest - piled.pile, 699.5, 0.1);
    EXPECT_NEAR(piled.on_bed, 1427.73, 0.01);
    // refused nearer in than the pile reaches; given from a few centimetres beyond where it does
    struct Case {
        const char* distance;
        bool given;
    };
    const Case cases[] = {{"670.00", false}, {"690.00", false}, {"699.60", true}, {"700.00", true}, {"705.00", true}};
    for (const auto& c : cases) {
        ProgramFolder dir;
        dir.write("line.pel", current_test_system(line));
        // (a distance refused ends the batch run with status 2)
        const int status = dir.run_line_mode(
            pelhor::test::in_current_answers("1.0", "0", pelhor::test::line_data_answers({c.distance}))).status;
        const auto report = dir.lines("REPORT.DAT");
        const double tension = value(report, "Line tension", 0);
        if (!c.given) {
            const auto log = dir.lines("PELHOR.LIS");
            EXPECT_TRUE(std::isnan(tension)) << c.distance;
            EXPECT_EQ(status, 2) << c.distance;
            EXPECT_NE(std::find(log.begin(), log.end(), pelhor::test::refusal_said(c.distance)), log.end()) << c.distance;
            continue;
        }
        EXPECT_EQ(status, 0) << c.distance;
        EXPECT_GT(std::stod(c.distance), piled.nearest - piled.pile) << c.distance;
        EXPECT_NEAR(tension, piled.top, 0.005 + 0.01) << c.distance;  // printed to 0.01 kN
        EXPECT_EQ(value(report, "Tension at anchor", 0), 0.0) << c.distance;
        EXPECT_NEAR(value(report, "Length on seabed", 0), piled.on_bed, 0.1) << c.distance;
    }
}

TEST(CurrentLaidLineProgram, LinePilingItsSlackInACurrentAtAnAngleCarriesThePullOfTheLineLeavingItsPileWithNone) {
    // Lines piling their slack at the anchor on a level frictionless bed in 1 m/s at 45 degrees to their
    // plane, from the fairlead's side: the current across the plane adds to the speed across the line.
    // Reference: the line of no links leaving its pile with no tension (piled_line.h, the current across
    // the plane too). The rope, small buoy and wires of the line above (the arc over the small buoy comes
    // down to the pile with next to no pull): the program used to give 175.13 kN and 1445.81 m on the bed
    // at 713.5 m (a line whose rope still carried some tension). Two wires and a buoy of 94.7 kN, from an
    // anchor 1071.03 m deep to a fairlead 17.64 m deep: the wire at the anchor piled, 1195.34 m of it.
    struct Case {
        CurrentTestLine line;
        const char* distance;
        double top, on_bed;  // the reference's pull (kN) and length on the bed (m)
    };
    const Case cases[] = {
        {{{{761.6, 0.15, "4.0E6", 0.05, 0.2, 1.2, 0.1, 0.0},
           {1466.1, 0.08, "1.0E8", 0.3, 0.8, 1.2, 0.1, -26.3},
           {624.3, 0.08, "1.0E8", 0.3, 0.8, 1.2, 0.1, -189.5}},
          0.0, 7.51, 1080.76, "20000.0"},
         "713.50", 175.075, 1447.06},
        {{{{1350.1, 0.08, "1.0E8", 0.3, 0.8, 1.2, 0.1, 0.0}, {1235.6, 0.08, "1.0E8", 0.3, 0.8, 1.2, 0.1, -94.7}},
          0.0, 17.64, 1071.03, "20000.0"},
         "1250.15", 319.288, 1195.34},
    };
    const double pi = 3.14159265358979323846;
    for (const auto& c : cases) {
        const auto piled = pelhor::test::piled_in_current(
            relaxed_setting(c.line, 0.0, 1.0), pelhor::test::RelaxedCurrent{-std::cos(pi / 4), std::sin(pi / 4)});
        ASSERT_TRUE(piled.found) << c.distance;
        EXPECT_NEAR(piled.top, c.top, 0.001) << c.distance;
        EXPECT_NEAR(piled.on_bed, c.on_bed, 0.01) << c.distance;
        // the distance within the pile's reach: laid straight, it reaches the anchor from either side
        EXPECT_GT(std::stod(c.distance), piled.nearest - piled.pile) << c.distance;
        EXPECT_LT(std::stod(c.distance), piled.farthest) << c.distance;
        ProgramFolder dir;
        dir.write("line.pel", current_test_system(c.line));
        const int status = dir.run_line_mode(
            pelhor::test::in_current_answers("1.0", "45", pelhor::test::line_data_answers({c.distance}))).status;
        EXPECT_EQ(status, 0) << c.distance;
        const auto report = dir.lines("REPORT.DAT");
        EXPECT_NEAR(value(report, "Line tension", 0), c.top, 0.005 + 0.01) << c.distance;  // printed to 0.01 kN
        EXPECT_EQ(value(report, "Tension at anchor", 0), 0.0) << c.distance;
        EXPECT_NEAR(value(report, "Length on seabed", 0), c.on_bed, 0.1) << c.distance;
    }
}

TEST(CurrentLaidLineProgram, BuoyedLineThatWouldPushOnABedFallingTowardsTheFairleadRunsOnPastItsTouchDownAndTurns) {
    // The short line on a frictionless bed falling 3 degrees towards the fairlead, in 1 m/s in its plane
    // from the fairlead towards the anchor, at 64 m: the drag sweeps its hanging stretch back so far that
    // it comes down to the bed heading away from the anchor, pulling. A line cannot push, nor turn on the
    // bed with tension left (nothing there bears a point force): it runs on down the bed, its tension
    // falling by w sin 3 deg a metre, turns where none is left and lies back up the bed to the anchor,
    // its tension growing again by w sin 3 deg a metre. The anchor then holds the weight down the bed of
    // the stretch from the turn: w sin 3 deg (0.311 kN/m: 0.01628 kN/m) times its length along the bed,
    // here from the profile (the wire in 80 elements of 0.44 m; the turn lies within one element of the
    // node nearest the fairlead). The program used to lay that stretch straight to the anchor, pushing:
    // 2.43 kN, nothing at the anchor.
    EXPECT_NE(guide("limitations.md")
                  .find("the line that comes down to the bed heading away from the anchor runs on along the bed "
                        "while its tension lasts, its tension falling by w (mu cos a + sin a) a metre (a the bed's "
                        "fall towards the fairlead), turns there with none and lies back along the bed to the "
                        "anchor as any stretch does"),
              std::string::npos);
    const double pi = 3.14159265358979323846, slope = 3.0 * pi / 180, x = 64.0;
    CurrentTestLine line = short_line;
    line.slope = -3.0;
    ProgramFolder dir;
    single_line(dir, with_elements(current_test_system(line), {80, 3}),
                {"COMPUTATION OF LINE DATA", "2", "64.0", "YES", "YES", "NO", "NO", "NO", "Return", "Terminate"},
                {"1.0", "0", "1", "0 1.0 0"});
    const auto report = dir.lines("REPORT.DAT");
    ASSERT_FALSE(std::isnan(value(report, "Line tension", 0)));
    const auto points = profile_points(dir.lines("PELHOR.LIS"), 0);
    ASSERT_EQ(points.size(), 84u);
    // the bed's depth at a distance d from the fairlead, and the nodes on it in order down the line
    const auto bed = [&](double d) { return line.anchor + (x - d) * std::tan(slope); };
    std::vector<double> on_bed;
    for (const auto& p : points) {
        EXPECT_LE(p[1], bed(p[0]) + 0.011) << p[0];  // printed to 0.01 m
        if (p[1] >= bed(p[0]) - 0.011) on_bed.push_back(p[0]);
    }
    ASSERT_GT(on_bed.size(), 2u);
    const double turn = *std::min_element(on_bed.begin(), on_bed.end());
    EXPECT_LT(turn, on_bed.front() - 1.0);  // past the touch-down, away from the anchor
    EXPECT_NEAR(on_bed.back(), x, 0.005);
    const double per_metre = line.segments[0].weight * std::sin(slope);
    EXPECT_NEAR(value(report, "Tension at anchor", 0), per_metre * (x - turn) / std::cos(slope),
                0.005 + per_metre * 0.44);
}

TEST(CurrentLaidLineProgram, BuoyedLineThatWouldPushOnAFrictionBedRunsOnPastItsTouchDownAsFrictionHoldsIt) {
    // The short line on a level bed of friction mu, by the tension 2.8 kN in 1 m/s in its plane from the
    // fairlead towards the anchor: below the 3.05 kN at which its stretch on a frictionless bed carries
    // nothing (the pile above), it comes down to the bed heading away from the anchor, pulling with a
    // tension T0. Friction takes mu w of it a metre: the line runs on along the bed T0 / (mu w) metres,
    // turns there without tension and lies slack back to the anchor. Its hanging stretch, touch-down and
    // length on the bed are the same whatever the friction, and its distance A - 2 T0 / (mu w): with mu
    // 0.25, 0.5 and 1 the distances lie on a straight line in 1 / mu, X(0.5) = (X(0.25) + 2 X(1)) / 3
    // (to the printed 0.01 m), and T0 = w (X(1) - X(0.5)) / 2. The program used to lay that stretch
    // straight to the anchor, pushing: one distance whatever the friction.
    EXPECT_NE(guide("limitations.md")
                  .find("on a level bed with friction, by one tension, it lies 2 T0 / (mu w) nearer in than it "
                        "would without the turn, T0 its pull on the bed at the touch-down"),
              std::string::npos);
    std::vector<double> distances, on_bed;
    for (const double mu : {0.25, 0.5, 1.0}) {
        CurrentTestLine line = short_line;
        line.fric = mu;
        ProgramFolder dir;
        single_line(dir, current_test_system(line),
                    {"COMPUTATION OF LINE DATA", "1", "2.8", "YES", "NO", "NO", "NO", "Return", "Terminate"},
                    {"1.0", "0", "1", "0 1.0 0"});
        const auto report = dir.lines("REPORT.DAT");
        EXPECT_NEAR(value(report, "Line tension", 0), 2.8, 1.0e-9) << mu;
        EXPECT_EQ(value(report, "Tension at anchor", 0), 0.0) << mu;
        distances.push_back(value(report, "Horizontal distance to anchor", 0));
        on_bed.push_back(value(report, "Length on seabed", 0));
    }
    ASSERT_EQ(distances.size(), 3u);
    EXPECT_NEAR(distances[1], (distances[0] + 2.0 * distances[2]) / 3.0, 0.01);
    EXPECT_NEAR(on_bed[0], on_bed[2], 0.01);
    EXPECT_NEAR(on_bed[1], on_bed[2], 0.01);
    const double pull = short_line.segments[0].weight * (distances[2] - distances[1]) / 2.0;
    EXPECT_GT(pull, 0.1);
}

TEST(CurrentLaidLineProgram, OneTouchDownPointStandingInForTheLayingIsOneLineWhateverItsElementCounts) {
    // Where the laying as it lies finds no line, the catenary method's one touch-down point stands in for
    // it: this line of two ropes and a chain with two buoys, hanging clear of a frictionless bed from its
    // anchor at 1148.66 m in 1 m/s in its plane, is one of those. On the drawing elements that point
    // gave 445.65 kN with two and three elements a segment and 453.60 kN with forty and eighty; on 200
    // and 500 it gave 453.78 and 453.82 kN. Both counts now get the line on elements of its own, checked
    // against the reference in a current (relaxed_line.h): links of 4 and 2 m give 453.8425 kN both
    // (180.754 kN at the anchor). Held to the 0.05 kN a line in a current is given to.
    EXPECT_NE(guide("limitations.md")
                  .find("at 1148.66 m in 1 m/s in its plane carry 453.82 kN with 2 and 3 elements and with 40 and 80"),
              std::string::npos);
    const CurrentTestLine line{  // 961.1 m of rope, a 209.7 kN buoy, 1134.5 m of rope, a 347.1 kN buoy, 472.5 m of chain
        {{961.1, 0.1929, "5.0E6", 0.026, 0.25, 1.2, 0.1, 0.0},
         {1134.5, 0.1842, "5.0E6", 0.030, 0.25, 1.2, 0.1, -209.7},
         {472.5, 0.0913, "1.0E8", 1.639, 0.87, 2.4, 1.15, -347.1}},
        3.08, 21.54, 1258.73};
    pelhor::test::RelaxedSetting g = relaxed_setting(line, 1148.66, 4.0);
    std::vector<double> reference, anchors;
    for (const double link : {4.0, 2.0}) {
        g.link = link;
        const auto moving = reference_in_current(g, {-1.0, 0.0});
        ASSERT_TRUE(moving.line.converged) << link;
        EXPECT_EQ(moving.slack_on_bed, 0) << link;
        reference.push_back(moving.line.top);
        anchors.push_back(moving.line.anchor);
    }
    const std::vector<std::string> strong{"1.0", "0", "1", "0 1.0 0"};
    std::vector<double> tensions;
    for (const std::vector<int>& nel : {std::vector<int>{2, 3, 2}, std::vector<int>{40, 80, 40}}) {
        SCOPED_TRACE(std::to_string(nel[1]) + " elements");
        ProgramFolder dir;
        single_line(dir, with_elements(current_test_system(line), nel),
                    {"COMPUTATION OF LINE DATA", "2", "1148.66", "YES", "NO", "NO", "NO", "Return", "Terminate"},
                    strong);
        const auto report = dir.lines("REPORT.DAT");
        const double x = value(report, "Horizontal distance to anchor", 0);
        tensions.push_back(value(report, "Line tension", 0));
        EXPECT_NEAR(x, 1148.66, 0.05);
        EXPECT_NEAR(tensions.back(), reference.back(), std::fabs(reference[1] - reference[0]) + 0.05);
        EXPECT_NEAR(value(report, "Tension at anchor", 0), anchors.back(), std::fabs(anchors[1] - anchors[0]) + 0.05);
    }
    ASSERT_EQ(tensions.size(), 2u);
    EXPECT_EQ(tensions[0], tensions[1]);
}

TEST(CurrentLaidLineProgram, OneTouchDownPointStandingInGivesTheShareAcrossThePlaneWhateverItsElementCounts) {
    // The share of the current across the line's plane at the fairlead (the table's H.tens_Y) of a row
    // the one touch-down point gives is summed on that point's own mesh, as its line is found: on the
    // drawing elements it moved with them. This line of two wires and a chain with two buoys, hanging
    // clear of a bed falling 3.99 degrees, in 1.4142 m/s at 45 degrees to its plane (1 m/s along and
    // across it), gets its table's first row from that point at 1477.68 m: 109.5 kN across with two and
    // three elements a segment, 108.9 kN with forty and eighty. Against the reference's line in the
    // current (relaxed_line.h, links of 2 m; 4 m give the same to 1e-4 kN): each link's drag across the
    // plane as the program takes it, 0.5 rho cdn d sqrt(v2^2 + (v1 dx/ds)^2) v2 per unstretched metre,
    // and each buoy's cdh |v2| v2, their moments about the anchor over the fairlead's distance (108.911 kN
    // at 1477.68 m). Held to the printed 0.1 kN.
    EXPECT_NE(guide("limitations.md")
                  .find("at 1477.68 m, with 108.9 kN across the plane with 2 and 3 elements and with 40 and 80"),
              std::string::npos);
    const CurrentTestLine line{  // 981.3 m of wire, a 466 kN buoy, 595.4 m of wire, a 613.1 kN buoy, 552.1 m of chain
        {{981.3, 0.0736, "1.0E8", 0.281, 0.8, 1.2, 0.1, 0.0},
         {595.4, 0.0916, "1.0E8", 0.423, 0.8, 1.2, 0.1, -466.0},
         {552.1, 0.0981, "1.0E8", 1.963, 0.87, 2.4, 1.15, -613.1}},
        -3.99, 6.82, 773.62};
    const double v1 = 1.0, v2 = 1.0;  // m/s along and across the plane
    std::vector<std::vector<double>> first_rows;
    for (const std::vector<int>& nel : {std::vector<int>{2, 3, 2}, std::vector<int>{40, 80, 40}}) {
        ProgramFolder dir;
        single_line(dir, with_elements(current_test_system(line), nel),
                    {"CHARACTERISTICS", "YES", "YES", "NO", "NO", "Terminate"}, {"1.4142", "45", "1", "0 1.4142 45"});
        const auto rows = characteristic_rows(dir.lines("REPORT.DAT"));
        ASSERT_EQ(rows.size(), 3u) << nel[1] << " elements";
        first_rows.push_back(rows[0]);
    }
    const pelhor::test::RelaxedSetting g = relaxed_setting(line, first_rows[0][0], 2.0);
    const auto moving = reference_in_current(g, {-v1, v2});
    ASSERT_TRUE(moving.line.converged);
    const double across = share_across_plane(g, moving.line, v1, v2);
    for (std::size_t k = 0; k < first_rows.size(); ++k) {
        SCOPED_TRACE(k == 0 ? "2 and 3 elements" : "40 and 80 elements");
        EXPECT_NEAR(first_rows[k][0], g.distance, 0.005);
        EXPECT_NEAR(first_rows[k][3], across, 0.05 + 0.005);
        EXPECT_NEAR(first_rows[k][1], std::hypot(moving.line.top, across), 0.1 + 0.05);
    }
}

namespace {

// 900 m of chain from an anchor 200 m deep to a fairlead 10 m deep on a flat frictionless bed.
const CurrentTestLine chain_touching_once{{{900.0, 0.076, "1.0E8", 1.2, 0.87, 2.4, 1.15, 0.0}}, 0.0, 10.0, 200.0};
// 400 m of chain, a clump of 80 kN and 500 m of wire, from an anchor 300 m deep to a fairlead 10 m deep.
const CurrentTestLine clumped_line{
    {{400.0, 0.076, "1.0E8", 1.2, 0.87, 2.4, 1.15, 0.0}, {500.0, 0.08, "1.0E8", 0.3, 0.8, 1.2, 0.1, 80.0}}, 0.0, 10.0,
    300.0};
// 200 m of chain, a clump of 80 kN and 700 m of wire, from an anchor 150 m deep to a fairlead 10 m deep,
// its table up to 400 kN: the clump lies on the bed well behind the touch-down in its second row.
const CurrentTestLine clump_on_bed{
    {{200.0, 0.076, "1.0E8", 1.2, 0.87, 2.4, 1.15, 0.0}, {700.0, 0.08, "1.0E8", 0.3, 0.8, 1.2, 0.1, 80.0}}, 0.0, 10.0,
    150.0, "400.0"};

}  // namespace

TEST(CurrentLaidLineProgram, TableOfALineTouchingTheBedOnceInACurrentIsOneTableWhateverItsElementCounts) {
    // Lines the catenary method gives with one touch-down point in a current (without a buoy lifting
    // them) summed the current's load over the drawing elements: their characteristic table moved with
    // them, most of all its share of the current across the line's plane at the fairlead (H.tens_Y, which
    // the vessel's forces read). The chain in 1 m/s at 45 degrees to its plane had 13.7 kN across at its
    // first row (742.44 m) with two elements and 4.5 kN (743.22 m) with forty; its second row 29.5
    // against 26.5 kN; in 0.5 m/s across its plane 5.3 against 2.2 kN; the clumped line 4.0 kN at
    // 670.68 m against 3.7 kN at 672.15 m. Now each line is found on elements of its own, with two and
    // three elements as with forty and eighty: the same rows, each row's share across the plane that of
    // the reference's line at the row's distance in the current (relaxed_line.h), its links' and clump's
    // drag across the plane as the program takes it, in moments about the highest link on the bed
    // (share_across_plane). Held to the printed 0.1 kN and how far the reference moves as its links are
    // halved (most 0.03 kN, where a link's length moves the touch-down); the first row, where the line
    // lies on the bed, to its tension too (a lifted row's tension moves by 100 kN and more a metre of its
    // distance). A clump lying on the bed behind the touch-down took its drag's moment about the
    // touch-down off the share: the last line's second row had 7.1 kN across at 857.8 m, where the
    // reference's line has 8.42 kN (the bed taking the clump's drag), its third row 14.7 against 14.89 kN.
    EXPECT_NE(guide("limitations.md").find("table's first row, at 743.25 m, has 4.5 kN across the plane with both (the "
                                           "same line of links: 4.53 kN)"),
              std::string::npos);
    struct Case {
        const CurrentTestLine* line;
        std::vector<std::string> current;
        double v1, v2;  // m/s along and across the plane
        std::vector<int> coarse, fine;
        // what is checked of the first row against the reference: nothing, the share across the plane,
        // or that and its tension
        enum { none, share, tension } first;
    };
    const double h = std::sqrt(0.5);
    const Case cases[] = {
        {&chain_touching_once, {"1.0", "45", "1", "0 1.0 45"}, h, h, {2}, {40}, Case::tension},
        // its first row hangs straight down from the fairlead (0.1 kN horizontally), where the reference's
        // tension moves by 0.7 kN as its links are halved
        {&chain_touching_once, {"0.5", "90", "1", "0 0.5 90"}, 0.0, 0.5, {2}, {40}, Case::share},
        {&clumped_line, {"1.0", "45", "1", "0 1.0 45"}, h, h, {2, 3}, {40, 80}, Case::tension},
        // the first row hangs straight down (no horizontal tension), where the reference finds no line
        {&clump_on_bed, {"1.0", "90", "1", "0 1.0 90"}, 0.0, 1.0, {2, 3}, {40, 80}, Case::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current[0] + " m/s at " + c.current[1] + " deg, " + std::to_string(c.line->segments.size()) +
                     " segments");
        std::vector<std::vector<std::vector<double>>> tables;
        for (const std::vector<int>* nel : {&c.coarse, &c.fine}) {
            ProgramFolder dir;
            single_line(dir, with_elements(current_test_system(*c.line), *nel),
                        {"CHARACTERISTICS", "YES", "YES", "NO", "NO", "Terminate"}, c.current);
            tables.push_back(characteristic_rows(dir.lines("REPORT.DAT")));
            ASSERT_EQ(tables.back().size(), 3u) << nel->front() << " elements";
        }
        EXPECT_EQ(tables[0], tables[1]);
        if (c.line == &chain_touching_once && c.v1 > 0.0) {
            EXPECT_EQ(tables[0][0][0], 743.25);
            EXPECT_EQ(tables[0][0][3], 4.5);
        }
        for (std::size_t r = c.first == Case::none ? 1 : 0; r < tables[0].size(); ++r) {
            SCOPED_TRACE("row " + std::to_string(r + 1));
            const auto& row = tables[0][r];
            // the reference with links of 2 and 1 m: held to the printed digit and how far it moves
            std::vector<double> across, top;
            for (const double link : {2.0, 1.0}) {
                const pelhor::test::RelaxedSetting g = relaxed_setting(*c.line, row[0], link);
                const auto moving = reference_in_current(g, {-c.v1, c.v2});
                ASSERT_TRUE(moving.line.converged) << link;
                across.push_back(share_across_plane(g, moving.line, c.v1, c.v2));
                top.push_back(moving.line.top);
            }
            EXPECT_NEAR(row[3], across[1], 0.05 + std::fabs(across[1] - across[0]) + 0.005);
            if (r == 0 && c.first == Case::tension) {
                EXPECT_NEAR(row[1], std::hypot(top[1], across[1]), 0.05 + std::fabs(top[1] - top[0]) + 0.01);
            }
        }
    }
}

TEST(CurrentLaidLineProgram, LineTouchingTheBedOnceInACurrentIsOneLineByDistanceWhateverItsElementCounts) {
    // The chain above in 1 m/s at 45 degrees to its plane asked by distance: on the drawing elements
    // 337.83 kN at 800 m and 839.98 kN at 850 m with two elements, 338.30 and 845.58 kN with forty. Now
    // the same line with both, that of the reference in the current (links of 2 and 1 m: 338.518 and
    // 338.523 kN, 845.865 and 845.869 kN; 108.04 and 609.60 kN at the anchor). The program's line on its
    // elements of 1 m stands some 0.07 kN above the reference's at 850 m (on elements of 2.25 m 0.05
    // kN), as laid lines stand in a current: held to 0.1 kN.
    EXPECT_NE(guide("limitations.md").find("in 1 m/s at 45 degrees to its plane, carries 845.94 kN at 850 m with 2 "
                                           "elements and with 40 (a line of 2 m links whose nodes balance its weight "
                                           "and the drag: 845.87 kN)"),
              std::string::npos);
    const double h = std::sqrt(0.5);
    const std::vector<std::string> current{"1.0", "45", "1", "0 1.0 45"};
    std::vector<std::vector<double>> answers;
    for (const std::vector<int>& nel : {std::vector<int>{2}, std::vector<int>{40}}) {
        SCOPED_TRACE(std::to_string(nel[0]) + " elements");
        ProgramFolder dir;
        single_line(dir, with_elements(current_test_system(chain_touching_once), nel),
                    {"COMPUTATION OF LINE DATA", "2", "800", "YES", "NO", "NO", "NO", "2", "850", "YES", "NO", "NO",
                     "NO", "Return", "Terminate"},
                    current);
        const auto report = dir.lines("REPORT.DAT");
        answers.push_back({});
        for (const int n : {0, 1}) {
            const double x = n == 0 ? 800.0 : 850.0;
            // the catenary method meets a distance to its 0.01 m
            EXPECT_NEAR(value(report, "Horizontal distance to anchor", n), x, 0.01 + 1e-9);
            const auto g = relaxed_setting(chain_touching_once, x, 2.0);
            const auto moving = reference_in_current(g, {-h, h});
            ASSERT_TRUE(moving.line.converged) << x;
            const double top = value(report, "Line tension", n), anchor = value(report, "Tension at anchor", n);
            EXPECT_NEAR(top, moving.line.top, 0.1) << x;
            EXPECT_NEAR(anchor, moving.line.anchor, 0.1) << x;
            answers.back().insert(answers.back().end(), {top, anchor, value(report, "Length on seabed", n)});
        }
    }
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], answers[1]);
    EXPECT_EQ(answers[0][3], 845.94);
}

// Four segments in 46.96 m of water (fairlead 21.82 m deep) on a bed rising 2.25 degrees with friction
// 0.6: from the anchor 12.5 m of wire, a clump of 22.1 kN, 16.2 m of chain, a buoy of 22.8 kN, 31.7 m
// of chain, a buoy of 10.9 kN and 13.0 m of chain to the fairlead.
const std::string two_shapes =
    "' Seed line\nVESSEL POSITION\nSeed line\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
    "     1      1      1      0      1\n   0.0          0.0\n   0.0   300.0   0.0\n"
    "LINE CHARACTERISTIC DATA\n     1\n     2      3      1\n     4      1      1\n"
    "   2.25   21.82   46.96   208.0   0.6\n"
    "     1      0   2      0    12.5     1    1.0E9      2\n     2      0   3      1    16.2     1    1.0E9      2\n"
    "     3      0   2      2    31.7     1    1.0E9      2\n     4      0   3      3    13.0     1    1.0E9      2\n"
    "   1  0.0766  1.000E+08    1.0000   0.3540       0.8     1.2      0.1\n"
    "   2  0.0878  1.000E+08    1.0000   1.2990       0.87     2.4      1.15\n"
    "   3  0.0802  1.000E+08    1.0000   0.9580       0.87     2.4      1.15\n"
    "   4  0.0869  1.000E+08    1.0000   1.0490       0.87     2.4      1.15\n"
    "BUOY DATA\n     1     1    1\n   0.0    22.1\n   1.0    1.0\n"
    "BUOY DATA\n     2     1    1\n   0.0    -22.8\n   1.0    1.0\n"
    "BUOY DATA\n     3     1    1\n   0.0    -10.9\n   1.0    1.0\nEND\n";

TEST(CurrentLaidLineProgram, BuoyedLineInACurrentIsGivenAtEveryDistanceBetweenItsTwoShapes) {
    // In 1 m/s in its plane the line at 27.25 m and at 29.32 m was laid in two shapes: lowered from the
    // fairlead at one tension it comes down to the bed at the one or the other touch-down, and the
    // search by distance, ending on the tension where it jumps from one to the other, refused 27.5 to
    // 29.25 m ("NO LINE CONFIGURATION", the run ending with status 2), while its table ran from 27.23 m
    // on. The lines between join the two shapes, each laid from a touch-down between the two: every
    // distance is answered, closing on its anchor, with a tension that moves by little from one
    // distance to the next.
    EXPECT_NE(guide("limitations.md")
                  .find("in 1 m/s in its plane: 19.61 kN at 27.25 m and 19.69 kN at 29.32 m, and every distance "
                        "between answered, the tension moving by less than 0.2 kN from one half metre to the next"),
              std::string::npos);
    const std::vector<std::string> strong{"1.0", "0", "1", "0 1.0 0"};
    const std::vector<std::string> distances{"27.25", "27.50", "28.00", "28.50", "29.00", "29.25", "29.32"};
    std::vector<std::string> then{"COMPUTATION OF LINE DATA"};
    for (const std::string& x : distances) then.insert(then.end(), {"2", x, "YES", "NO", "NO", "NO"});
    then.insert(then.end(), {"Return", "Terminate"});
    ProgramFolder dir;
    single_line(dir, two_shapes, then, strong);
    const auto report = dir.lines("REPORT.DAT");
    double previous = std::nan("");
    for (std::size_t k = 0; k < distances.size(); ++k) {
        SCOPED_TRACE(distances[k] + " m");
        const int n = static_cast<int>(k);
        const double t = value(report, "Line tension", n);
        ASSERT_FALSE(std::isnan(t));
        EXPECT_EQ(value(report, "Horizontal distance to anchor", n), std::stod(distances[k]));
        // held by the bed's friction: nothing left at the anchor
        EXPECT_EQ(value(report, "Tension at anchor", n), 0.0);
        if (!std::isnan(previous)) {
            EXPECT_LT(std::fabs(t - previous), 0.2);
        }
        previous = t;
    }
    // The line's chain comes down over its buoys to the stretch at the anchor heading back towards the
    // anchor, pulled so by the drag on the arc (2.8 kN), runs on past its touch-down some 3.3 to 3.6 m as
    // friction takes that pull, and turns back. Against the line of no links laid so (friction_line.h,
    // turned_anchor_stretch_program_test.cpp): 19.605 kN at 27.25 m and 19.692 kN at 29.32 m. (That stretch
    // was laid pushing with the 2.8 kN, and the line carried 14.84 kN at 27.25 m and 15.12 kN at 29.32 m,
    // its chain lying on the bed between the buoys held by friction.)
    EXPECT_EQ(value(report, "Line tension", 0), 19.61);
    EXPECT_EQ(value(report, "Line tension", 6), 19.69);
}

namespace {

// Five segments in 1343.42 m of water (fairlead 10.02 m deep), flat frictionless bed: 848.2 m of wire
// at the anchor, a buoy of 235 kN, 831.5 m of rope, 341.0 m and 467.7 m of wire, a buoy of 14.8 kN,
// 690.9 m of rope to the fairlead.
const std::string rope_and_wire_deep =
    "' Seed line\nVESSEL POSITION\nSeed line\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
    "     1      1      1      0      1\n   0.0          0.0\n   0.0   300.0   0.0\n"
    "LINE CHARACTERISTIC DATA\n     1\n     2      3      1\n     5      1      1\n"
    "   0.0   10.02   1343.42   1649.0   0.0\n"
    "     1      0   2      0    848.2     1    1.0E9      2\n     2      0   3      1    831.5     1    1.0E9      2\n"
    "     3      0   2      0    341.0     1    1.0E9      2\n     4      0   3      0    467.7     1    1.0E9      2\n"
    "     5      0   2      2    690.9     1    1.0E9      2\n"
    "   1  0.0995  1.000E+08    1.0000   0.2140       0.8     1.2      0.1\n"
    "   2  0.1409  5.000E+06    1.0000   0.0530       0.25     1.2      0.1\n"
    "   3  0.0982  1.000E+08    1.0000   0.2650       0.8     1.2      0.1\n"
    "   4  0.0979  1.000E+08    1.0000   0.4170       0.8     1.2      0.1\n"
    "   5  0.1719  5.000E+06    1.0000   0.0560       0.25     1.2      0.1\n"
    "BUOY DATA\n     1     1    1\n   0.0    -235.0\n   1.0    1.0\n"
    "BUOY DATA\n     2     1    1\n   0.0    -14.8\n   1.0    1.0\nEND\n";

}  // namespace

TEST(CurrentLaidLineProgram, TableOfABuoyedLineInAStrongCurrentStartsAtTheLeastTensionAcrossTheJumpsOfItsLowering) {
    // Lowered from its fairlead in 1 m/s, each of these lines jumps from one touch-down to another at
    // distances nearer in than where the search for the least tension found lines; the search by
    // distance crosses such jumps and lays the lines there, which carry less. The table started above
    // them: the two-shape line at 27.23 m (14.9 kN; by distance 14.82 kN at 26.27 m), the deep line at
    // 2076.23 m (297.9 kN; by distance 283.8 kN a few centimetres from the anchor and 295.1 kN at
    // 481.14 m). Now the first row is the least line: asked by distance, the first row's distance gives
    // its tension back, and half a metre nearer in (where there is room) and a metre farther out the
    // line carries more.
    // The two-shape line carries its least tension over a stretch of distances (15.05 kN from 20.0 m to
    // 20.5 m, 15.07 kN at 18.0 m, its chain between the buoys lying on the bed held by friction, and the
    // stretch at the anchor turned back under the drag on the arc over the buoy): there the lines about
    // the first row carry no less. (Its first row was 14.8 kN at 26.56 m, asked at most 14.85 kN: lines
    // whose stretch at the anchor was laid pushing 2.8 kN; turned back, the lines from 25.5 m out carry
    // 19.5 kN and more, turned_anchor_stretch_program_test.cpp.)
    struct Case {
        const std::string* system;
        double most_kN;  // the first row at most (below the table's old start)
        bool stretch;    // the least tension held over a stretch of distances
    };
    const Case cases[] = {{&two_shapes, 15.1, true}, {&rope_and_wire_deep, 290.0, false}};
    const std::vector<std::string> strong{"1.0", "0", "1", "0 1.0 0"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.most_kN);
        ProgramFolder dir;
        single_line(dir, *c.system, {"CHARACTERISTICS", "YES", "YES", "NO", "NO", "Terminate"}, strong);
        const auto rows = characteristic_rows(dir.lines("REPORT.DAT"));
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_LE(rows[0][1], c.most_kN);
        EXPECT_GT(rows[1][0], rows[0][0]);
        std::vector<std::string> then{"COMPUTATION OF LINE DATA", "2", at(rows[0][0]), "YES", "NO", "NO", "NO",
                                      "2", at(rows[0][0] + 1.0), "YES", "NO", "NO", "NO"};
        const bool room = rows[0][0] > 1.0;
        if (room) then.insert(then.end(), {"2", at(rows[0][0] - 0.5), "YES", "NO", "NO", "NO"});
        then.insert(then.end(), {"Return", "Terminate"});
        ProgramFolder back;
        single_line(back, *c.system, then, strong);
        const auto report = back.lines("REPORT.DAT");
        const double least = value(report, "Line tension", 0);
        EXPECT_NEAR(least, rows[0][1], 0.06);
        if (c.stretch) {
            EXPECT_GE(value(report, "Line tension", 1), least);
        } else {
            EXPECT_GT(value(report, "Line tension", 1), least);
        }
        if (room) {
            if (c.stretch) {
                EXPECT_GE(value(report, "Line tension", 2), least);
            } else {
                EXPECT_GT(value(report, "Line tension", 2), least);
            }
        }
    }
}

TEST(CurrentLaidLineProgram, LineSweptBackClearOfTheBedButAtItsAnchorIsGivenWhereItRisesOffTheBedAgain) {
    // In 1 m/s in its plane, from the fairlead towards the anchor, the current sweeps this line's rope
    // back past its anchor, and the line hangs clear of the bed but at its anchor end. Lowered from the
    // fairlead at one tension, that end swings down to the bed and up off it again: out from about 200 m
    // the line lies where it comes down, nearer in where it rises off again, and there it was refused
    // ("NO LINE CONFIGURATION"). Against the reference of the tests above, links of 2 and 1 m: 61.0786
    // and 61.0787 kN at 190 m, 61.0626 and 61.0628 kN at 198.6 m, 7.6967 and 7.6959 kN at the anchor.
    // (Its least tension, in half metres with links of 1 m: 61.0622 kN at 200.5 m.)
    const std::vector<std::string> strong{"1.0", "0", "1", "0 1.0 0"};
    const std::vector<std::string> distances{"190.0", "198.6"};
    std::vector<std::string> then{"COMPUTATION OF LINE DATA"};
    for (const std::string& x : distances) then.insert(then.end(), {"2", x, "YES", "NO", "NO", "NO"});
    then.insert(then.end(), {"Return", "Terminate"});
    ProgramFolder dir;
    single_line(dir, current_test_system(rope_over_wire), then, strong);
    const auto report = dir.lines("REPORT.DAT");
    for (std::size_t k = 0; k < distances.size(); ++k) {
        SCOPED_TRACE(distances[k] + " m");
        const auto g = relaxed_setting(rope_over_wire, std::stod(distances[k]), 2.0);
        const auto moving = reference_in_current(g, {-1.0, 0.0});
        ASSERT_TRUE(moving.line.converged);
        EXPECT_EQ(moving.slack_on_bed, 0);
        const int n = static_cast<int>(k);
        EXPECT_NEAR(value(report, "Line tension", n), moving.line.top, 0.0005 + 0.005);
        EXPECT_NEAR(value(report, "Tension at anchor", n), moving.line.anchor, 0.001 + 0.005);
        EXPECT_EQ(value(report, "Horizontal distance to anchor", n), std::stod(distances[k]));
    }
}

TEST(CurrentLaidLineProgram, BuoyedLineSwingingOverBelowItsBuoyInACurrentIsFoundWhereItDipsToTheBed) {
    // In 1 m/s in its plane this line, near its least tension, hangs with almost no tension just below its
    // buoy (the chain's weight all but balances the buoy): as the fairlead angle turns by a thousandth of a
    // radian the rope below swings over, its lowest point running some 60 m down into the bed and then
    // jumping up again. The lowering of the fairlead angle stepped over that dip and took the line for too
    // slack to reach the bed: at 944 m it gave no line. The reference in links of 10 and 5 m holds it
    // there, drawn along the bed: 475.841 and 475.838 kN, 1.093 and 1.078 kN at the anchor.
    const CurrentTestLine line{  // 871.8 m of rope, a 192.4 kN buoy, 578.1 m of chain
        {{871.8, 0.1413, "5.0E6", 0.022, 0.25, 1.2, 0.1, 0.0}, {578.1, 0.0825, "1.0E8", 1.145, 0.87, 2.4, 1.15, -192.4}},
        0.31, 12.24, 633.56};
    std::vector<double> tops, anchors;
    for (const double link : {10.0, 5.0}) {
        const auto g = relaxed_setting(line, 944.0, link);
        const auto moving = reference_in_current(g, {-1.0, 0.0});
        ASSERT_TRUE(moving.line.converged) << link;
        EXPECT_EQ(moving.slack_on_bed, 0) << link;
        tops.push_back(moving.line.top);
        anchors.push_back(moving.line.anchor);
    }
    const auto run = asked(current_test_system(line), {"1.0", "0", "1", "0 1.0 0"}, "944.0", "");
    EXPECT_NEAR(value(run.report, "Horizontal distance to anchor", 0), 944.0, 0.005);
    EXPECT_NEAR(value(run.report, "Line tension", 0), tops.back(), std::fabs(tops[1] - tops[0]) + 0.05);
    EXPECT_NEAR(value(run.report, "Tension at anchor", 0), anchors.back(), std::fabs(anchors[1] - anchors[0]) + 0.05);
}

TEST(CurrentLaidLineProgram, BuoyedLinesOnABedWithFrictionInACurrentAreTheLinesOfNoLinksDrawnAlongIt) {
    // Buoyed chains whose stretch at the anchor is drawn along the bed towards the fairlead, the friction
    // fully mobilised against it, in a current in their plane from the fairlead towards the anchor: the
    // line of no links shot up from the anchor with that stretch laid by hand (friction_line.h; its
    // figures move by less than 1e-3 kN between 2 m and 0.5 m steps) lays them to the program's 0.05 kN
    // (the lines below that run on past their touch-downs to the printed digit and the program's
    // discretisation, 0.03 kN on tensions of thousands of kN, with the length on the bed).
    // 1744.9 m of chain, a 492.7 kN buoy, 1284.4 m of chain, on a bed rising 1.77 degrees, friction 0.38:
    // 2625.34 kN at 2000 m in 1 m/s and 3278.05 kN at 2200 m in 0.5 m/s, nothing left at the anchor.
    const CurrentTestLine rising{{{1744.9, 0.104, "1.0E8", 2.08, 0.87, 2.4, 1.15, 0.0},
                                  {1284.4, 0.1063, "1.0E8", 1.936, 0.87, 2.4, 1.15, -492.7}},
                                 1.77, 24.16, 1495.46, "18348.0", 0.38};
    // 1708.1 m of chain, a 4067.3 kN buoy, 1644.4 m of chain, a 1380.4 kN clump and 926.1 m of chain on a
    // level bed, friction 0.27: 4933.37 kN at 2150.28 m in 1 m/s.
    const CurrentTestLine level{{{1708.1, 0.1261, "1.0E8", 2.926, 0.87, 2.4, 1.15, 0.0},
                                 {1644.4, 0.128, "1.0E8", 2.55, 0.87, 2.4, 1.15, -4067.3},
                                 {926.1, 0.0969, "1.0E8", 1.299, 0.87, 2.4, 1.15, 1380.4}},
                                0.0, 20.88, 1788.61, "31182.0", 0.27};
    // Lines whose hanging stretch the current sweeps back over their touch-down: the stretch on the bed
    // runs on past the touch-down away from the anchor while its tension lasts, turns there and lies
    // back to the anchor, or lies behind the anchor and pulls it with what is left. The program used to
    // give 23.91 kN at 466.78 m in 1 m/s, 9.41 kN at the anchor at 300 m, 20.69 kN at 300 m in 0.5 m/s,
    // 4714.62 kN at 887.98 m and no line at 434.01 m ("NO LINE CONFIGURATION").
    // 491.7 m of rope, a 21 kN buoy and 630.8 m of rope from 593.85 m deep, friction 1.0: 31.62 kN at
    // 466.78 m in 1 m/s with 2.75 kN at the anchor and 75.70 m on the bed, all of it run on behind the
    // anchor; 28.44 kN at 300 m with 2.57 kN at the anchor; 21.17 kN at 300 m in 0.5 m/s, 217.41 m on
    // the bed of which 74.0 m run on, nothing at the anchor.
    const CurrentTestLine ropes{{{491.7, 0.1301, "5.0E6", 0.056, 0.25, 1.2, 0.1, 0.0},
                                 {630.8, 0.1911, "5.0E6", 0.044, 0.25, 1.2, 0.1, -21.0}},
                                0.0, 6.78, 593.85, "166.0", 1.0};
    // The level line nearer in, coming down to the bed again below its clump: 4770.97 kN at 434.01 m
    // (938.35 m at the anchor of which 270.47 m run on, 73.63 m between the touch-downs); 4823.10 kN at
    // 887.98 m.
    struct Case {
        const CurrentTestLine* line;
        const char* speed;
        const char* distance;
        double lift_lo, lift_hi;  // where the reference seeks the line's tension leaving the bed (kN)
        int samples;
        bool middle;            // the line comes down to the bed again
        double force, length;   // kN; m on the bed (negative: not checked)
    };
    const Case cases[] = {{&rising, "1.0", "2000.0", 150.0, 300.0, 4, false, 0.05, -1.0},
                          {&rising, "0.5", "2200.0", 700.0, 900.0, 4, false, 0.05, -1.0},
                          {&level, "1.0", "2150.28", 200.0, 320.0, 4, false, 0.05, -1.0},
                          {&ropes, "1.0", "466.78", -7.5, -6.5, 1, false, 0.006, 0.011},
                          {&ropes, "1.0", "300.0", -10.0, -9.0, 1, false, 0.006, 0.011},
                          {&ropes, "0.5", "300.0", -4.5, -4.0, 1, false, 0.006, 0.011},
                          {&level, "1.0", "434.01", -215.0, -210.0, 1, true, 0.03, 0.05},
                          {&level, "1.0", "887.98", -135.0, -125.0, 1, true, 0.03, 0.05}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.distance) + " m in " + c.speed + " m/s");
        const auto ref = pelhor::test::friction_in_current(relaxed_setting(*c.line, std::stod(c.distance), 1.0),
                                                           c.line->fric, -std::stod(c.speed), c.lift_lo, c.lift_hi,
                                                           c.middle, c.samples, 1.0);
        ASSERT_EQ(ref.size(), 1u);
        ProgramFolder dir;
        single_line(dir, current_test_system(*c.line),
                    {"COMPUTATION OF LINE DATA", "2", c.distance, "YES", "NO", "NO", "NO", "Return", "Terminate"},
                    {c.speed, "0", "1", std::string("0 ") + c.speed + " 0"});
        const auto report = dir.lines("REPORT.DAT");
        EXPECT_EQ(value(report, "Horizontal distance to anchor", 0), std::stod(c.distance));
        EXPECT_NEAR(value(report, "Line tension", 0), ref[0].top, c.force);
        EXPECT_NEAR(value(report, "Horizontal component of tension", 0), ref[0].horizontal, c.force);
        if (c.length < 0.0) {
            EXPECT_EQ(value(report, "Tension at anchor", 0), 0.0);
            EXPECT_EQ(ref[0].anchor, 0.0);
        } else {
            EXPECT_NEAR(value(report, "Tension at anchor", 0), ref[0].anchor, c.force);
            EXPECT_NEAR(value(report, "Length on seabed", 0), ref[0].on_bed + ref[0].middle, c.length);
        }
    }
}

TEST(CurrentLaidLineProgram, GuideLineOnSteepBedsInANegligibleCurrentIsTheCatenaryLaidTwice) {
    // The guide's buoyed line in 0.01 m/s in its plane on two more beds: rising 7 degrees towards the
    // fairlead with friction 0.1, where the friction uses up the line's tension on the chain before the
    // anchor and the fairlead tension falls from 1888 to 1916 m (BUOY DATA), and falling 8 degrees
    // without friction, 3.6 m out from its table's start (the guide's 823.74 kN at 1540 m). Each is the
    // own elastic catenary laid twice in still water (laid_twice.h: 718.33 and 718.16 kN with nothing at
    // the anchor; 823.74 kN), to 0.05 kN at the fairlead and the anchor and 0.1 m on the bed, with two
    // and three elements and with forty and eighty. (Before the search from the least tension the line
    // on the falling bed was refused at 1540 m, in still water and in the current alike.)
    struct Case {
        const char *slope, *fric, *distance;
        double quoted;  // the still-water tension the guide quotes (kN)
    };
    const Case cases[] = {
        {"7.0", "0.1", "1888.0", 718.33}, {"7.0", "0.1", "1916.0", 718.16}, {"-8.0", "0.0", "1540.0", 823.74}};
    for (const Case& c : cases) {
        const auto ref = pelhor::test::lay_twice_on_bed(std::stod(c.distance), 1331.51 - 23.97,
                                                        pelhor::test::guide_chain, pelhor::test::guide_wire, 802.3,
                                                        std::stod(c.slope) * pelhor::test::PI / 180, std::stod(c.fric));
        ASSERT_TRUE(ref.valid) << c.slope << " " << c.distance;
        EXPECT_NEAR(ref.top, c.quoted, 0.005) << c.slope << " " << c.distance;
        for (const std::array<int, 2> nel : {std::array<int, 2>{2, 3}, std::array<int, 2>{40, 80}}) {
            SCOPED_TRACE(std::string(c.slope) + " deg, friction " + c.fric + ", " + c.distance + " m, " +
                         std::to_string(nel[0]) + " " + std::to_string(nel[1]) + " elements");
            const auto run = asked(guide_line_in_current(nel, 5, c.slope, c.fric), negligible, c.distance, "");
            EXPECT_NEAR(value(run.report, "Horizontal distance to anchor", 0), std::stod(c.distance), 0.005);
            EXPECT_NEAR(value(run.report, "Line tension", 0), ref.top, 0.05);
            EXPECT_NEAR(value(run.report, "Tension at anchor", 0), ref.anchor, 0.05);
            EXPECT_NEAR(value(run.report, "Length on seabed", 0), ref.grounded, 0.1);
        }
    }
}

TEST(CurrentLaidLineProgram, SpreadOfEightBuoyedLinesInWindWavesAndCurrentIsComputedInSeconds) {
    // Eight of the buoyed chains above (friction 1.0, pretensioned to 230 kN, lying on the bed on both
    // sides of their buoys; 40 and 80 elements, tables of 20 rows) moored to the main job's barge, in a
    // wind of 15 m/s, a JONSWAP sea of 3 m and 9 s and 1 m/s of current towards 30 degrees acting on the
    // lines: EQUILIBRIUM POSITION and then MAXIMUM LINE TENSIONS (quasi-static, WF and LF motion) for
    // every line, in a few seconds (within 60 s on a slow machine). The mooring force at the position found
    // balances the external force (each to its printed digits), and every line gets its row of maximum
    // tensions, at least its static tension, with its safety factor against the 6000 kN breaking
    // strength.
    ProgramFolder dir;
    for (const char* f : {"barge.kor", "barge_damping.kor"}) dir.copy_from_source(std::string("examples/") + f);
    std::string system = buoyed_chain({40, 80}, "0.0", "1.0");
    const std::string one = "LINE DATA\n     1      1      1      0      1\n   0.0          0.0\n   0.0   300.0   0.0\n";
    ASSERT_NE(system.find(one), std::string::npos);
    std::string eight;
    for (int n = 0; n < 8; ++n) {
        const double heading = 22.5 + 45.0 * n, c = std::cos(heading * pelhor::test::PI / 180),
                     s = std::sin(heading * pelhor::test::PI / 180);
        std::ostringstream line;
        line.setf(std::ios::fixed);
        line.precision(1);
        line << "LINE DATA\n     " << n + 1 << "      1      1      0      1\n   " << (c > 0 ? 40.0 : -40.0) << "   "
             << (s > 0 ? 10.0 : -10.0) << "\n   " << heading << "   230.0   0.0\n";
        eight += line.str();
    }
    system.replace(system.find(one), one.size(), eight);
    const std::string rows = "     2      5      1\n";
    system.replace(system.find(rows), rows.size(), "     2     20      1\n");
    dir.write("spread.pel", system);
    pelhor::test::RunOptions limit;
    limit.seconds = 60 * pelhor::test::speed_limit_factor;
    const auto t0 = std::chrono::steady_clock::now();
    const auto run = dir.run_line_mode(
        {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Spread", "/", "READ SYSTEM", "MOORING SYSTEM", "spread.pel",
         "ALL DATA (as listed above)", "barge.kor", "n", "CURRENT AND DAMPING COEFFICIE", "barge_damping.kor", "n",
         "Return", "DEFINE ENVIRONMENT", "Wind", "I", "15", "10", "0", "Current", "1.0", "30", "1", "0 1.0 30", "Wave",
         "JO", "3", "9", "/", "3.3", "/", "/", "0", "0", "Return", "n", "MOORING SYSTEM COMPUTATION", "YES",
         "EQUILIBRIUM POSITION", "YES", "YES", "YES", "STATIC FORCE FROM MOORING SYSTEM", "YES",
         "MAXIMUM LINE TENSIONS", "ALL LINES", "WF + LF MOTION", "QUASI-STATIC", "NO", "NO", "YES", "NO", "NO",
         "Terminate"},
        limit);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(60 * pelhor::test::speed_limit_factor));
    EXPECT_EQ(run.status, 0);
    EXPECT_LT(pelhor::test::index_of(dir.lines("PELHOR.LIS"), "     the catenary method cannot give this line:"), 0);
    const auto report = dir.lines("REPORT.DAT");
    const int head = pelhor::test::index_of(report, "               * EQUILIBRIUM POSITION *");
    ASSERT_GE(head, 0);
    ASSERT_LT(static_cast<std::size_t>(head) + 5, report.size());
    EXPECT_EQ(numbers_in(report[static_cast<std::size_t>(head) + 5]).size(), 3u);
    std::vector<double> external, mooring;
    for (std::size_t k = static_cast<std::size_t>(head); k < report.size(); ++k) {
        if (report[k].rfind("           Total ", 0) == 0 && external.empty()) external = numbers_in(report[k]);
        if (report[k].find("E+") != std::string::npos && report[k].rfind(" !", 0) == 0 && mooring.empty())
            mooring = numbers_in(report[k]);
    }
    ASSERT_EQ(external.size(), 3u);
    ASSERT_EQ(mooring.size(), 6u);
    EXPECT_NEAR(mooring[0], -external[0], 0.1);
    EXPECT_NEAR(mooring[1], -external[1], 0.1);
    EXPECT_NEAR(mooring[5], -external[2], 1.0);
    const int table = pelhor::test::index_of(report, "     * MAXIMUM LINE TENSIONS. LF AND WF MOTION *");
    ASSERT_GE(table, 0);
    for (int n = 1; n <= 8; ++n) {
        ASSERT_LT(static_cast<std::size_t>(table + 4 + n), report.size());
        // No., static, StD LF, max LF, WF base, StD WF, max WF, max total, safety factor, segment
        const auto row = numbers_in(report[static_cast<std::size_t>(table + 4 + n)]);
        ASSERT_EQ(row.size(), 10u) << n;
        EXPECT_EQ(row[0], n);
        EXPECT_GE(row[7], row[1]) << n;
        EXPECT_NEAR(row[8] * row[7], 6000.0, 0.006 * row[7] + 0.06 * row[8]) << n;
    }
}

TEST(CurrentLaidLineProgram, GuideLineInAStrongCurrentIsGivenInSeconds) {
    // guide: BUOY DATA says how long the guide's line takes in a current
    EXPECT_NE(guide().find("This line in a current in its plane takes a second to a few seconds where in still water "
                           "it takes a tenth of a second: in 1 m/s, its characteristic table of 5 rows (which SINGLE "
                           "LINE COMPUTATION computes first) and the point by distance together about 2 to 4 s"),
              std::string::npos);
    // The guide's line at 2104.54 m in 1 m/s in its plane, either way: the table of 5 rows and the point
    // took 2 to 4 s of processor time here (0.4 to 1 s before the search for where a line dips to the
    // bed was added); within 20 s on a slow machine.
    for (const char* direction : {"0", "180"}) {
        SCOPED_TRACE(std::string(direction) + " deg");
        const auto t0 = std::chrono::steady_clock::now();
        const auto run = asked(guide_line_in_current({2, 3}), {"1.0", direction, "1", std::string("0 1.0 ") + direction},
                               "2104.54", "");
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(20 * pelhor::test::speed_limit_factor));
        EXPECT_FALSE(std::isnan(value(run.report, "Line tension", 0)));
    }
}

TEST(CurrentLaidLineProgram, BuoyedLineTurningOnABedFallingTowardsTheFairleadIsGivenAtEveryDistanceAboutItsNearlySlackTouchDown) {
    // The short line on a frictionless bed falling 3 degrees towards the fairlead, in 1 m/s in its plane
    // from the fairlead towards the anchor, from 69.92 to 70.3 m: its wire comes down to the bed with a
    // pull of a few newtons heading away from the anchor, runs on down the bed a fraction of a metre,
    // turns and lies back up to the anchor. One line, its tension changing by hundredths of a kN over
    // the 0.38 m. The anchor holds the weight down the bed (w sin 3 deg, 0.01628 kN/m) of the stretch
    // from the turn: at most that of the whole length on the bed, and within a metre of it (the turn's
    // run, its pull over w sin 3 deg, is some 0.3 m here). The program used to refuse 69.95 to 70.2 m
    // ("NO LINE CONFIGURATION"): its walk stepped over the sharp turn of the wire where its tension runs
    // out, and the touch-down found there jumped between points of that turn.
    const double pi = 3.14159265358979323846;
    const std::vector<std::string> distances{"69.92", "69.95", "70.0", "70.1", "70.2", "70.3"};
    CurrentTestLine line = short_line;
    line.slope = -3.0;
    ProgramFolder dir;
    std::vector<std::string> then{"COMPUTATION OF LINE DATA"};
    for (const auto& x : distances) then.insert(then.end(), {"2", x, "YES", "NO", "NO", "NO"});
    then.insert(then.end(), {"Return", "Terminate"});
    single_line(dir, current_test_system(line), then, {"1.0", "0", "1", "0 1.0 0"});
    const auto report = dir.lines("REPORT.DAT");
    const double per_metre = line.segments[0].weight * std::sin(3.0 * pi / 180);
    const double first = value(report, "Line tension", 0);
    const double last = value(report, "Line tension", static_cast<int>(distances.size()) - 1);
    ASSERT_FALSE(std::isnan(first));
    ASSERT_FALSE(std::isnan(last));
    for (int k = 0; k < static_cast<int>(distances.size()); ++k) {
        const auto& x = distances[static_cast<std::size_t>(k)];
        const double top = value(report, "Line tension", k);
        ASSERT_FALSE(std::isnan(top)) << x;
        EXPECT_NEAR(value(report, "Horizontal distance to anchor", k), std::stod(x), 0.005) << x;
        EXPECT_NEAR(top, first, 0.05) << x;
        EXPECT_NEAR(top, last, 0.05) << x;
        const double anchor = value(report, "Tension at anchor", k), on_bed = value(report, "Length on seabed", k);
        EXPECT_LE(anchor, per_metre * on_bed + 0.01) << x;
        EXPECT_GE(anchor, per_metre * (on_bed - 1.0) - 0.005) << x;
    }
}

TEST(CurrentLaidLineProgram, GuideLineOnAFallingBedInANegligibleCurrentStartsAtItsLeastLine) {
    // The guide's buoyed line on a frictionless bed falling 8 degrees towards the fairlead, in 0.01 m/s.
    // Near its least tension the wire hangs almost upright from the fairlead down to the bed, its foot
    // carrying almost nothing, and the line touches the bed only in a narrow window of fairlead angles:
    // the lowering took the window's upper end, which lays the anchor end some 10 m past the anchor, and
    // the program refused the distances just out from the least line ("NO LINE CONFIGURATION" at 1536.5
    // and 1537 m) and started the table at 1545.31 m, 824.1 kN. The own elastic catenary laid twice in still water
    // (laid_twice.h) gives the line at 1536.5 m, and where its top span's horizontal tension runs out
    // (823.51 kN at 1536.33 m, the shortest distance at which it lays the line). That is not the least
    // line: nearer in the wire rises from beyond the fairlead, its top leaning away from the anchor, and
    // the stretch between the touch-downs lies doubled, running on down the bed from where the arc over
    // the buoy comes down, turned at its low end and hanging back up the bed from the rising wire, the
    // bed's slope bearing the lean (the line of no links laid so, hanging_middle_in_current: 771.342 kN
    // at 0.01 m, its top pulling 43.24 kN away from the anchor; 549.5 m of chain and 740.2 m of wire on
    // the bed, whose slope pushes 0.1378 w a metre towards the fairlead, balance the anchor's 78.35 kN
    // and the top's 43.24 kN within 0.1 kN). The table starts there; it used to start at the catenary's
    // 823.5 kN at 1536.41 m, the still-water table's first row (still water lays no such line yet).
    const double height = 1331.51 - 23.97, slope = -8.0 * pelhor::test::PI / 180;
    const auto laid = [&](double x) {
        return pelhor::test::lay_twice_on_bed(x, height, pelhor::test::guide_chain, pelhor::test::guide_wire, 802.3,
                                              slope, 0.0);
    };
    const auto ref = laid(1536.5);
    ASSERT_TRUE(ref.valid);
    double none = 1530.0, some = 1540.0;
    ASSERT_FALSE(laid(none).valid);
    ASSERT_TRUE(laid(some).valid);
    for (int k = 0; k < 40; ++k) (laid(0.5 * (none + some)).valid ? some : none) = 0.5 * (none + some);
    const auto least = laid(some);
    EXPECT_NEAR(least.top, 823.51, 0.01);
    EXPECT_NEAR(some, 1536.3, 0.05);

    const auto run = asked(guide_line_in_current({2, 3}, 5, "-8.0"), negligible, "1536.5", "", true);
    EXPECT_NEAR(value(run.report, "Horizontal distance to anchor", 0), 1536.5, 0.005);
    EXPECT_NEAR(value(run.report, "Line tension", 0), ref.top, 0.05);
    EXPECT_NEAR(value(run.report, "Tension at anchor", 0), ref.anchor, 0.05);
    EXPECT_NEAR(value(run.report, "Length on seabed", 0), ref.grounded, 0.1);
    const auto rows = characteristic_rows(run.report);
    ASSERT_EQ(rows.size(), 5u);
    // The first row at the least tension, at the table's least distance (printed to 0.1 kN).
    CurrentTestLine falling = guide_test_line;
    falling.slope = -8.0;
    const auto doubled = pelhor::test::hanging_middle_in_current(relaxed_setting(falling, 0.01, 1.0), 0.0, -0.01, 11.5,
                                                                 12.5, 3800.0, 4, 0.5, 128);
    ASSERT_EQ(doubled.size(), 1u);
    EXPECT_GT(doubled.front().run, 0.0);
    EXPECT_LT(doubled.front().line.top, least.top - 50.0);
    EXPECT_NEAR(rows[0][0], 0.01, 0.005);
    EXPECT_NEAR(rows[0][1], doubled.front().line.top, 0.06);
    EXPECT_NEAR(rows[0][2], doubled.front().line.horizontal, 0.06);
    EXPECT_NEAR(rows[0][6], doubled.front().line.anchor, 0.06);
    for (std::size_t k = 1; k < rows.size(); ++k) {
        EXPECT_GT(rows[k][0], rows[k - 1][0]) << k;
        EXPECT_GT(rows[k][1], rows[k - 1][1]) << k;
    }
}

TEST(CurrentLaidLineProgram, TableOfABuoyedChainLyingTwiceInACurrentHasOneShareAcrossThePlaneWhateverItsElementCounts) {
    // The buoyed chain on a bed in 1 m/s at 15 degrees to its plane: its table's tensions were one
    // whatever the drawing elements, but its share of the current across the plane at the fairlead
    // (H.tens_Y, which the vessel's forces read) was summed over elements that were a multiple of the
    // drawing's (two and three became 26 and 27 of about 9.6 m), above the highest node on the bed:
    // where the chain comes down to the bed again beyond its buoy, that node moved with the elements.
    // On the frictionless bed, in 20 rows, the row at 444.01 m had -1.5 kN with two and three elements
    // and -0.9 kN with forty and eighty, the row at 469.78 m -3.4 against -3.3 kN; with friction 1.0
    // the row at 382.94 m -1.4 against -0.9 kN. Now the tables are one whatever the elements, each row
    // lying on the frictionless bed with the share of the reference's line at the row's distance in the
    // current (relaxed_line.h, links of 2 and 1 m; share_across_plane: -0.8906 kN at 444.01 m, -3.3157
    // kN at 469.78 m), held to the printed 0.1 kN and how far the reference moves between the links.
    // The guide gives the row at 444.01 m.
    EXPECT_NE(guide().find("has -0.9 kN across the plane in its table's row at 444.01 m with 2 and 3 elements and "
                           "with 40 and 80 (a line of 1 m links whose nodes balance its weight and the drag: -0.89 kN)"),
              std::string::npos);
    const CurrentTestLine chain{{{250.0, 0.076, "1.0E8", 1.2, 0.87, 2.4, 1.15, 0.0},
                                 {250.0, 0.076, "1.0E8", 1.2, 0.87, 2.4, 1.15, -60.0}},
                                0.0, 10.0, 120.0};
    const double pi = 3.14159265358979323846;
    const double v1 = std::cos(15.0 * pi / 180), v2 = -std::sin(15.0 * pi / 180);  // along and across the plane
    for (const std::string fric : {"0.0", "1.0"}) {
        SCOPED_TRACE("friction " + fric);
        std::vector<std::vector<std::vector<double>>> tables;
        for (const std::array<int, 2>& nel : {std::array<int, 2>{2, 3}, std::array<int, 2>{40, 80}}) {
            std::string system = buoyed_chain(nel, "0.0", fric);
            const std::string rows = "     2      5      1\n";
            ASSERT_NE(system.find(rows), std::string::npos);
            system.replace(system.find(rows), rows.size(), "     2     20      1\n");
            ProgramFolder dir;
            single_line(dir, system, {"CHARACTERISTICS", "YES", "YES", "NO", "NO", "Terminate"},
                        {"1.0", "345", "1", "0 1.0 345"});
            tables.push_back(characteristic_rows(dir.lines("REPORT.DAT")));
            ASSERT_EQ(tables.back().size(), 20u) << nel[0] << " elements";
        }
        EXPECT_EQ(tables[0], tables[1]);
        if (fric != "0.0") continue;
        // rows 2 to 8 (the first, at the least tension, hangs almost straight down from the fairlead,
        // where the reference finds no line)
        ASSERT_EQ(tables[0][3][0], 444.01);
        EXPECT_EQ(tables[0][3][3], -0.9);
        ASSERT_EQ(tables[0][6][0], 469.78);
        for (std::size_t r = 1; r <= 7; ++r) {
            const auto& row = tables[0][r];
            SCOPED_TRACE("row at " + std::to_string(row[0]) + " m");
            std::vector<double> across;
            for (const double link : {2.0, 1.0}) {
                const auto g = relaxed_setting(chain, row[0], link);
                const auto moving = reference_in_current(g, {-v1, v2});
                ASSERT_TRUE(moving.line.converged) << link;
                across.push_back(share_across_plane(g, moving.line, v1, v2));
            }
            EXPECT_NEAR(row[3], across[1], 0.05 + std::fabs(across[1] - across[0]) + 0.005);
        }
    }
}

TEST(CurrentLaidLineProgram, SpreadOfBuoyedLinesInACurrentStandsAtOnePositionWhateverItsElementCounts) {
    // The spread's equilibrium reads each line's share of the current across its plane from the line's
    // table, which moved with the drawing elements: the barge stood at 8.93 m, 33.02 m with two and
    // three elements a segment and at 8.73 m, 33.14 m with forty and eighty (its yaw moment from the
    // mooring 1425 against 1404 kNm). One position, and one mooring force, whatever the elements.
    const auto coarse = spread_equilibrium({2, 3});
    const auto fine = spread_equilibrium({40, 80});
    ASSERT_EQ(coarse.position.size(), 3u);
    EXPECT_EQ(coarse.position, fine.position);
    EXPECT_EQ(coarse.mooring, fine.mooring);
}
