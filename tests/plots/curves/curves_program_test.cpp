// Whole-program runs (`pelhor -L` in a scratch folder) of the line geometry file, the curve data read
// back from it and the distance between that curve and the line it was written from.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../../linestatics/closed_form.h"
#include "../../model/test_support.h"
#include "program_run.h"

namespace {

using pelhor::test::has_line;
using pelhor::test::index_of;
using pelhor::test::ProgramFolder;

// One 800 m chain line (1000 N/m in water, EA 7.854e8 N) of 30 elements on a flat frictionless bed,
// fairlead 10 m and anchor 110 m deep, initialised at 800 kN. The vessel stands at (100, 50) with
// heading 20 degrees; the line leaves its fairlead (40, 10) at 30 degrees from the heading, so it runs
// at 50 degrees from north.
const char* const system_file = R"(' One chain line
VESSEL POSITION
One chain line in 110 m water
   100.0        50.0         0.0          20.0
LINE DATA
     1      1      1      0      1
   40.0         10.0
   30.0         800.0        0.0
LINE CHARACTERISTIC DATA
     1
     2     40      1
     1      1      0
   0.0          10.0         110.0        2000.0       0.0
     1      0     30      0    800.0      1    6000.0      2
   1  0.1000  1.0E8    1.0000   1.0        0.8100   1.0000   0.2000
END
)";

std::vector<std::string> session(std::initializer_list<std::string> more) {
    std::vector<std::string> answers = {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Curve run", "/"};
    answers.insert(answers.end(), more);
    return answers;
}

TEST(CurvesProgram, LineGeometryStoredReadBackAndMeasuredAgainstTheLine) {
    ProgramFolder dir;
    dir.write("line.pel", system_file);
    const auto store = dir.run_line_mode(session({"READ SYSTEM", "MOORING SYSTEM", "line.pel", "0", "4",
                                                  "STORE LINE GEOMETRY", "/", "NO", "1", "/", "/", "/", "NO", "0",
                                                  "99"}));
    ASSERT_EQ(store.status, 0);
    const auto file = dir.lines("CURVFI.DAT");
    ASSERT_EQ(file.size(), 6u + 31u + 1u);
    auto field = [](const std::string& text) { return " " + text + std::string(72 - text.size(), ' '); };
    EXPECT_EQ(file[0], field("CURVE DATA"));
    EXPECT_EQ(file[1], field("'Text describing the curve data"));
    EXPECT_EQ(file[2], field("Mooring line 1"));
    EXPECT_EQ(file[3], field("'nod       coord"));
    EXPECT_EQ(file[4], "  31     GLOBAL    ");
    EXPECT_EQ(file[5], field("'icnod     xnod       ynod       znod"));
    EXPECT_EQ(file[37], " END");

    // the fairlead in global axes, and the line's direction 20 + 30 degrees from north
    const double pi = 3.14159265358979, h = 20.0 * pi / 180.0, dir_line = 50.0 * pi / 180.0;
    const double fx = 100.0 + 40.0 * std::cos(h) - 10.0 * std::sin(h);
    const double fy = 50.0 + 40.0 * std::sin(h) + 10.0 * std::cos(h);
    const double ux = std::cos(dir_line), uy = std::sin(dir_line);
    // the closed-form catenary at 800 kN: the anchor's horizontal distance from the fairlead
    const auto cf = pelhor::test::catenary_on_bed(800.0e3, 1000.0, 7.854e8, 800.0, 100.0);
    double nearest = 1e9, farthest = 0, nearest_z = 0, farthest_z = 0;
    for (int k = 1; k <= 31; ++k) {
        const std::string& row = file[static_cast<std::size_t>(5 + k)];
        // I6, 2X, then three E10.4 each followed by two blanks, behind one blank
        ASSERT_EQ(row.size(), 1u + 6u + 2u + 3u * 12u) << row;
        EXPECT_EQ(row.substr(0, 7), " " + std::string(6 - std::to_string(k).size(), ' ') + std::to_string(k));
        for (int i = 0; i < 3; ++i) {
            const std::string e = row.substr(9 + 12 * static_cast<std::size_t>(i), 10);
            EXPECT_NE(e.find('E'), std::string::npos) << row;
            EXPECT_EQ(e[e.size() - 4], 'E') << row;
        }
        const auto v = pelhor::test::row_numbers(row);
        ASSERT_EQ(v.size(), 4u) << row;
        const double dx = v[1] - fx, dy = v[2] - fy;
        // in the vertical plane of the line through the fairlead (to the file's rounding)
        EXPECT_NEAR(dx * uy - dy * ux, 0.0, 0.1) << row;
        EXPECT_GE(dx * ux + dy * uy, -0.1) << row;
        const double along = std::hypot(dx, dy);
        if (along < nearest) {
            nearest = along;
            nearest_z = v[3];
        }
        if (along > farthest) {
            farthest = along;
            farthest_z = v[3];
        }
    }
    // one end at the fairlead and its depth, the other at the anchor's depth and distance
    EXPECT_LT(nearest, 0.1);
    EXPECT_NEAR(nearest_z, 10.0, 0.005);
    EXPECT_NEAR(farthest_z, 110.0, 0.05);
    EXPECT_NEAR(farthest, cf.X, 0.15);

    // READ SYSTEM, CURVE DATA reads it back; the curve lies on the line it was written from
    const auto measure = dir.run_line_mode(session({"READ SYSTEM", "MOORING SYSTEM", "line.pel", "CURVE DATA",
                                                    "CURVFI.DAT", "0", "4", "DISTANCE", "1", "2", "1", "/", "/", "1",
                                                    "1", "/", "/", "YES", "0", "99"}));
    ASSERT_EQ(measure.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    EXPECT_TRUE(has_line(report, "        Number of curves read :     1"));
    const int at = index_of(report, "         * MINIMUM ABSOLUTE DISTANCE *");
    ASSERT_GE(at, 0);
    const std::string& line = report[static_cast<std::size_t>(at + 3)];
    ASSERT_EQ(line.substr(0, 57), "         Minimum distance ............................. :");
    const auto d = pelhor::test::row_numbers(line.substr(57));
    ASSERT_FALSE(d.empty());
    EXPECT_LE(d[0], 0.05);
    EXPECT_TRUE(has_line(report, "         * Identifying text, curve 1 : Mooring line 1"));
    EXPECT_TRUE(has_line(report, "         * Identifying text, curve 2 : Mooring line 1"));
}

// The nodes (x, y, z) of the curve groups of a file written by STORE LINE GEOMETRY, group by group.
std::vector<std::vector<std::array<double, 3>>> stored_curves(const std::vector<std::string>& file) {
    std::vector<std::vector<std::array<double, 3>>> curves;
    for (std::size_t k = 0; k < file.size(); ++k) {
        if (file[k].find("GLOBAL") != std::string::npos) curves.emplace_back();
        const auto v = pelhor::test::row_numbers(file[k]);
        if (!curves.empty() && v.size() == 4 && file[k].find('E') != std::string::npos)
            curves.back().push_back({v[1], v[2], v[3]});
    }
    return curves;
}

// The minimum distance of the report's MINIMUM ABSOLUTE DISTANCE block from line `from` on, or -1.
double minimum_distance(const std::vector<std::string>& report, int from = 0) {
    const int at = index_of(report, "         * MINIMUM ABSOLUTE DISTANCE *", from);
    if (at < 0) return -1.0;
    const auto d = pelhor::test::row_numbers(report[static_cast<std::size_t>(at + 3)].substr(57));
    return d.empty() ? -1.0 : d[0];
}

// A straight curve of three nodes along north through (north, east, depth), 100 m either side.
std::string curve_across(const char* text, double north, double east, double depth) {
    char rows[256];
    std::snprintf(rows, sizeof rows, "    1 %.4f %.4f %.4f\n    2 %.4f %.4f %.4f\n    3 %.4f %.4f %.4f\n",
                  north - 100.0, east, depth, north, east, depth, north + 100.0, east, depth);
    return std::string("CURVE DATA\n") + text + "\n    3   GLOBAL\n" + rows + "END\n";
}

// The guide's docs/examples/mooring.pel written into the folder with its line 3's anchor (east 870 m)
// moved to east `anchor_east` (written as in the file, "520.0"); false where the file has no such line.
bool write_guide_mooring(ProgramFolder& dir, const std::string& anchor_east) {
    std::string text = pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/examples/mooring.pel");
    const std::string given = "    0.0   870.0     0.0";
    const auto at = text.find(given);
    if (at == std::string::npos) return false;
    text.replace(at, given.size(), "    0.0   " + anchor_east + "     0.0");
    dir.write("mooring.pel", text);
    return true;
}

TEST(CurvesProgram, StoredBuoyedLineRunsFromItsFairleadToItsAnchor) {
    // The guide's line 3 (docs/examples/mooring.pel): the buoyed chain-wire-chain characteristic 1,
    // fairlead (0, 20) at 10 m, anchor due east on the bed at 150 m, its table from 72 kN up. Anchored
    // 850 m from the fairlead (inside the table) and 720 m (below it, warned), the stored line is the
    // line between its two ends: node 1 the anchor, node 31 the fairlead. A pipeline laid across the
    // line through the anchor on the bed measures 0 from the line.
    struct Case {
        const char* anchor_east;
        double east;
    };
    for (const Case c : {Case{"870.0", 870.0}, Case{"740.0", 740.0}}) {
        SCOPED_TRACE(c.anchor_east);
        ProgramFolder dir;
        ASSERT_TRUE(write_guide_mooring(dir, c.anchor_east));
        dir.write("pipe.dat", curve_across("Pipeline through the anchor", 0.0, c.east, 150.0));
        const auto run = dir.run_line_mode(
            session({"READ SYSTEM", "MOORING SYSTEM", "mooring.pel", "CURVE DATA", "pipe.dat", "0", "4",
                     "STORE LINE GEOMETRY", "/", "NO", "3", "/", "/", "/", "NO", "DISTANCE", "1", "1", "3", "/", "/",
                     "2", "1", "/", "/", "YES", "0", "99"}));
        ASSERT_EQ(run.status, 0);
        const auto curves = stored_curves(dir.lines("CURVFI.DAT"));
        ASSERT_EQ(curves.size(), 1u);
        ASSERT_EQ(curves[0].size(), 31u);
        // the file's four significant digits: 0.05 m at the anchor, 0.005 m at the fairlead
        const auto& anchor = curves[0].front();
        EXPECT_NEAR(anchor[0], 0.0, 0.001);
        EXPECT_NEAR(anchor[1], c.east, 0.05);
        EXPECT_NEAR(anchor[2], 150.0, 0.05);
        const auto& fairlead = curves[0].back();
        EXPECT_NEAR(fairlead[0], 0.0, 0.001);
        EXPECT_NEAR(fairlead[1], 20.0, 0.005);
        EXPECT_NEAR(fairlead[2], 10.0, 0.005);
        const double d = minimum_distance(dir.lines("REPORT.DAT"));
        EXPECT_GE(d, 0.0);
        EXPECT_LE(d, 0.005);
    }
}

// examples/spread4.pel written into the folder with its line 1 placed at 45 degrees `distance` m from
// its anchor (written as in the file, "700.0") and, where given, its chain's modulus (kN/m2, "1.0E6"
// for the file's 1.0E8); false where the file no longer holds them.
bool write_spread4_line1(ProgramFolder& dir, const std::string& distance, const std::string& modulus = "") {
    std::string text = pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "examples/spread4.pel");
    const std::string given = "     1      1      1      0      1\n'  tpx1         tpx2\n   40.0         10.0\n"
                              "' alfa         tens         xwinch\n   45.0         800.0        0.0";
    const std::string chain = "   1  0.1000  1.0E8 ";
    if (text.find(given) == std::string::npos || text.find(chain) == std::string::npos) return false;
    text.replace(text.find(given), given.size(),
                 "     1      1      2      0      1\n   40.0         10.0\n   45.0   " + distance + "   0.0");
    if (!modulus.empty()) text.replace(text.find(chain), chain.size(), "   1  0.1000  " + modulus + " ");
    dir.write("spread4.pel", text);
    return true;
}

TEST(CurvesProgram, SlackLineIsStoredAsItLiesAndALineWithoutAShapeIsRefusedByName) {
    // examples/spread4.pel with line 1 (800 m of chain in 40 m elements, fairlead (40, 10) 10 m down,
    // anchor 110 m deep) placed by its anchor 700 or 500 m away at 45 degrees: hanging straight down the
    // 100 m to the bed and running straight on to the anchor takes 800 and 600 m, so the line lies slack
    // (at 500 m with 200 m over). It is stored as it lies: node 21 at the fairlead, the nodes straight
    // below it down to the bed, the length left over folded on the bed beyond the fairlead's foot (half
    // out, half back) and the rest running straight to node 1 at the anchor.
    const double pi = 3.14159265358979, c45 = std::cos(pi / 4);
    for (const double distance : {700.0, 500.0}) {
        SCOPED_TRACE(distance);
        ProgramFolder dir;
        char placed[32];
        std::snprintf(placed, sizeof placed, "%.1f", distance);
        ASSERT_TRUE(write_spread4_line1(dir, placed));
        const auto run = dir.run_line_mode(session({"READ SYSTEM", "MOORING SYSTEM", "spread4.pel", "0", "4",
                                                    "STORE LINE GEOMETRY", "/", "NO", "1", "/", "/", "/", "NO", "0",
                                                    "99"}));
        ASSERT_EQ(run.status, 0);
        const auto curves = stored_curves(dir.lines("CURVFI.DAT"));
        ASSERT_EQ(curves.size(), 1u);
        ASSERT_EQ(curves[0].size(), 21u);
        const double over = 800.0 - 100.0 - distance;
        for (int k = 1; k <= 21; ++k) {
            const double s = 40.0 * (21 - k);  // length from the fairlead
            const double on_bed = s - 100.0;
            const double along = on_bed <= 0.0 ? 0.0 : on_bed <= over / 2 ? -on_bed : on_bed - over;
            const auto& node = curves[0][static_cast<std::size_t>(k - 1)];
            // the file's four significant digits
            EXPECT_NEAR(node[0], 40.0 + along * c45, 0.05) << k;
            EXPECT_NEAR(node[1], 10.0 + along * c45, 0.05) << k;
            EXPECT_NEAR(node[2], std::min(10.0 + s, 110.0), 0.05) << k;
        }
    }
    // the guide's mooring.pel: line 3, buoyed, anchored 500 m from its fairlead on the level bed in
    // still water lies slack held up by its buoy, its slack gathered on the bed: stored from the anchor
    // (0, 520) on the bed 150 m down to the fairlead (0, 20) 10 m down, every node between (it used to
    // be refused, its shape not found)
    {
        ProgramFolder dir;
        ASSERT_TRUE(write_guide_mooring(dir, "520.0"));
        const auto run = dir.run_line_mode(session({"READ SYSTEM", "MOORING SYSTEM", "mooring.pel", "0", "4",
                                                    "STORE LINE GEOMETRY", "/", "NO", "3", "/", "/", "/", "NO",
                                                    "0", "99"}));
        ASSERT_EQ(run.status, 0);
        const auto curves = stored_curves(dir.lines("CURVFI.DAT"));
        ASSERT_EQ(curves.size(), 1u);
        ASSERT_GE(curves[0].size(), 2u);
        const auto& anchor = curves[0].front();
        const auto& top = curves[0].back();
        EXPECT_NEAR(anchor[0], 0.0, 0.05);
        EXPECT_NEAR(anchor[1], 520.0, 0.05);
        EXPECT_NEAR(anchor[2], 150.0, 0.05);
        EXPECT_NEAR(top[0], 0.0, 0.05);
        EXPECT_NEAR(top[1], 20.0, 0.05);
        EXPECT_NEAR(top[2], 10.0, 0.05);
        for (const auto& node : curves[0]) {
            EXPECT_NEAR(node[0], 0.0, 0.05);
            EXPECT_GE(node[1], 20.0 - 0.05);
            EXPECT_LE(node[1], 520.0 + 0.05);
            EXPECT_GE(node[2], 10.0 - 0.05);
            EXPECT_LE(node[2], 150.0 + 0.05);
        }
        // with no horizontal tension each hanging stretch is upright: every node off the bed stands on
        // one of two verticals, the fairlead's and the buoy's
        std::vector<double> verticals;
        for (const auto& node : curves[0]) {
            if (node[2] > 150.0 - 0.05) continue;
            if (std::none_of(verticals.begin(), verticals.end(),
                             [&](double y) { return std::fabs(node[1] - y) <= 0.05; }))
                verticals.push_back(node[1]);
        }
        EXPECT_LE(verticals.size(), 2u);
        EXPECT_TRUE(std::any_of(verticals.begin(), verticals.end(),
                                [](double y) { return std::fabs(y - 20.0) <= 0.05; }));
    }
    // line 4 has a tabulated characteristic: it has no shape to store; it is refused naming the line,
    // and a batch run ends with status 2
    struct Refused {
        const char* line;
        const char* why;
    };
    for (const Refused r : {Refused{"4", " Line  4: its characteristic is a table, which holds no line shape"}}) {
        SCOPED_TRACE(r.line);
        ProgramFolder dir;
        ASSERT_TRUE(write_guide_mooring(dir, "520.0"));
        const auto run = dir.run_line_mode(session({"READ SYSTEM", "MOORING SYSTEM", "mooring.pel", "0", "4",
                                                    "STORE LINE GEOMETRY", "/", "NO", r.line, "/", "/", "/", "NO",
                                                    "0", "99"}));
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(has_line(dir.lines("PELHOR.LIS"), r.why));
        // the guide quotes the refusal
        const std::string guide = pelhor::test::joined_text(
            pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/menus.md"));
        EXPECT_NE(guide.find(pelhor::test::joined_text(std::string(r.why).substr(1))), std::string::npos);
    }
}

TEST(CurvesProgram, LineAtTheBorderOfLyingSlackIsDrawnStoredAndMeasuredAsItLies) {
    // examples/spread4.pel's line 1 (800 m of chain, 1 kN/m in water, 0.1 m, in 40 m elements; fairlead
    // (40, 10) 10 m down, bed 110 m deep) placed at 45 degrees just beyond 700 m, where the chain hung
    // unstretched to the bed and laid straight on would reach, and with the chain's modulus 1.0E8 and
    // 1.0E6 kN/m2 (EA 7.854e8 and 7.854e6 N). By hand: hanging straight down, the chain's tension at
    // each point is the weight below it, so an unstretched length L0 stretches to L0 + w L0^2 / (2 EA);
    // the line lies slack while the 800 - L0 m left reach the anchor, L0 being the length that
    // stretches to the 100 m drop (99.99363 and 99.37136 m: up to 700.0064 and 700.6286 m). Node k
    // (21 at the fairlead) s = 40 (21 - k) m down the chain: hanging (s < L0) at the depth 10 + s +
    // w (L0 s - s^2 / 2) / EA, on the bed beyond, its length left over folded back beyond the
    // fairlead's foot; just past the border the catenary's horizontal tension is nearly 0 and the line
    // lies the same way to the file's digits. Every case is drawn in plan and side view, stored (item 8)
    // and measured against a pipeline across the anchor (item 9, 0 m), status 0.
    struct Case {
        const char* distance;
        const char* modulus;
    };
    const double pi = 3.14159265358979, c45 = std::cos(pi / 4), w = 1000.0;
    for (const Case c : {Case{"700.001", "1.0E8"}, Case{"700.003", "1.0E8"}, Case{"700.006", "1.0E8"},
                         Case{"700.0066", "1.0E8"}, Case{"700.1", "1.0E6"}, Case{"700.3", "1.0E6"},
                         Case{"700.6", "1.0E6"}, Case{"700.63", "1.0E6"}}) {
        SCOPED_TRACE(std::string(c.distance) + " m, " + c.modulus);
        const double distance = std::stod(c.distance), ea = std::stod(c.modulus) * 1000.0 * pi / 4.0 * 0.01;
        double hanging = 100.0;
        for (int k = 0; k < 100; ++k) hanging = 100.0 - w * hanging * hanging / (2.0 * ea);
        ProgramFolder dir;
        ASSERT_TRUE(write_spread4_line1(dir, c.distance, c.modulus));
        const double anchor_north = 40.0 + distance * c45, anchor_east = 10.0 + distance * c45;
        dir.write("pipe.dat", curve_across("Pipeline across the anchor", anchor_north, anchor_east, 110.0));
        // plan and side view of all lines, to plot files; line 1 stored
        const auto run = dir.run_line_mode(session(
            {"READ SYSTEM", "MOORING SYSTEM", "spread4.pel", "0", "4", "4", "A", "2", "-1000 1000 -1000 1000", "NO",
             "YES", "", "NO", "5", "A", "/", "0", "-1000 1000 0 120", "NO", "YES", "", "NO", "STORE LINE GEOMETRY",
             "/", "NO", "1", "/", "/", "/", "NO", "0", "99"}));
        ASSERT_EQ(run.status, 0);
        const auto listing = dir.lines("PELHOR.LIS");
        for (const char* routine : {"HORMOO", "VRTMOO", "GETCUR"})
            EXPECT_FALSE(has_line(listing, std::string("       ***** ERROR IN ROUTINE ") + routine + " *****"));
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "pel021.ps"));
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "pel022.ps"));
        const auto curves = stored_curves(dir.lines("CURVFI.DAT"));
        ASSERT_EQ(curves.size(), 1u);
        ASSERT_EQ(curves[0].size(), 21u);
        const double over = std::max(800.0 - hanging - distance, 0.0);
        for (int k = 1; k <= 21; ++k) {
            const double s = 40.0 * (21 - k);
            const double on_bed = s - hanging;
            const double along = on_bed <= 0.0 ? 0.0 : on_bed <= over / 2 ? -on_bed : on_bed - over;
            const double depth = on_bed <= 0.0 ? 10.0 + s + w * (hanging * s - s * s / 2.0) / ea : 110.0;
            const auto& node = curves[0][static_cast<std::size_t>(k - 1)];
            // the file's four significant digits
            EXPECT_NEAR(node[0], 40.0 + std::min(along, distance) * c45, 0.06) << k;
            EXPECT_NEAR(node[1], 10.0 + std::min(along, distance) * c45, 0.06) << k;
            EXPECT_NEAR(node[2], depth, depth < 100.0 ? 0.006 : 0.05) << k;
        }
        // line 1 measured against the pipeline
        const auto measure = dir.run_line_mode(session({"READ SYSTEM", "MOORING SYSTEM", "spread4.pel", "CURVE DATA",
                                                        "pipe.dat", "0", "4", "DISTANCE", "1", "1", "1", "/", "/", "2",
                                                        "1", "/", "/", "YES", "0", "99"}));
        ASSERT_EQ(measure.status, 0);
        // the catenary reaches its anchor within its accuracy of 0.01 m
        const double d = minimum_distance(dir.lines("REPORT.DAT"));
        EXPECT_GE(d, 0.0);
        EXPECT_LE(d, 0.015);
    }
}

TEST(CurvesProgram, LineStretchedFarPastItsTableIsRefusedAsTheGuideSays) {
    // The guide's line 3 (900 m of chain, wire and chain) anchored 1080 m from its fairlead (anchor east
    // 1100 m), which would stretch it by a fifth, far past its table: the catenary is not found there,
    // so the line is refused by name (not taken for a slack line), a batch run ending with status 2,
    // as the guide says.
    ProgramFolder dir;
    ASSERT_TRUE(write_guide_mooring(dir, "1100.0"));
    const auto run = dir.run_line_mode(session({"READ SYSTEM", "MOORING SYSTEM", "mooring.pel", "0", "4",
                                                "STORE LINE GEOMETRY", "/", "NO", "3", "/", "/", "/", "NO", "0",
                                                "99"}));
    EXPECT_EQ(run.status, 2);
    const char* why = " Line  3: no configuration found at its distance from the anchor";
    EXPECT_TRUE(has_line(dir.lines("PELHOR.LIS"), why));
    const std::string guide = pelhor::test::joined_text(
        pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/menus.md"));
    for (const std::string& said :
         {std::string(why).substr(1), std::string("(the guide's line 3, 900 m long, anchored 1080 m from its fairlead)")})
        EXPECT_NE(guide.find(pelhor::test::joined_text(said)), std::string::npos) << said;
}

// The semi-submersible of examples/semisub in 6 DOF (fairlead 1 at (40, 0), 15 m down; lines 2 and 3
// at x = -20).
std::vector<std::string> semi_session(std::initializer_list<std::string> more) {
    std::vector<std::string> answers = {"@BATCH ON", "n", "6", "REPORT.DAT", "n", "Semi lines", "/",
                                        "READ SYSTEM", "MOORING SYSTEM", "semisub.pel", "ALL DATA (as listed above)",
                                        "semisub.kor", "n"};
    answers.insert(answers.end(), more);
    return answers;
}

// Fairlead (x, z) of the vessel axes turned by a pitch (rad, bow up) about the athwartships axis, and
// moved down by heave: the fairlead's north and depth for a level heading 0 and no roll.
std::array<double, 2> pitched(double x, double z, double pitch, double heave) {
    return {x * std::cos(pitch) + z * std::sin(pitch), heave - x * std::sin(pitch) + z * std::cos(pitch)};
}

TEST(CurvesProgram, StoredLineOfAPitchedVesselStartsAtItsTiltedFairlead) {
    // Moved to a pitch of 5 degrees bow up: fairlead 1 at (40, 0, 15) in vessel axes stands at
    // (40 cos 5 + 15 sin 5, 0, -40 sin 5 + 15 cos 5) = (41.16, 0, 11.46); a curve laid through that point
    // measures 0 from line 1.
    const double pi = 3.14159265358979, pitch = 5.0 * pi / 180.0;
    const auto f = pitched(40.0, 15.0, pitch, 0.0);
    ProgramFolder dir;
    for (const char* file : {"semisub.pel", "semisub.kor"}) dir.copy_from_source(std::string("examples/semisub/") + file);
    dir.write("through.dat", curve_across("Through the fairlead", f[0], 0.0, f[1]));
    const auto run = dir.run_line_mode(semi_session(
        {"CURVE DATA", "through.dat", "Return", " MOORING SYSTEM COMPUTATION", "NO", "MOVE VESSEL", "0", "0", "0",
         "0", "5", "0", "Y", "YES", " SYSTEM", "PRINT/DRAW/STORE SYSTEM", "STORE LINE GEOMETRY", "/", "NO", "1", "/",
         "/", "/", "NO", "DISTANCE", "1", "1", "1", "/", "/", "2", "1", "/", "/", "YES", "0", "99"}));
    ASSERT_EQ(run.status, 0);
    const auto curves = stored_curves(dir.lines("CURVFI.DAT"));
    ASSERT_EQ(curves.size(), 1u);
    ASSERT_FALSE(curves[0].empty());
    const auto& fairlead = curves[0].back();
    EXPECT_NEAR(fairlead[0], f[0], 0.006);
    EXPECT_NEAR(fairlead[1], 0.0, 0.001);
    EXPECT_NEAR(fairlead[2], f[1], 0.006);
    EXPECT_NEAR(curves[0].front()[2], 200.0, 0.05);  // the anchor on the bed
    const double d = minimum_distance(dir.lines("REPORT.DAT"));
    EXPECT_GE(d, 0.0);
    EXPECT_LE(d, 0.01);
}

TEST(CurvesProgram, StoredLinesAtTheSixDofEquilibriumStartAtTheirFairleads) {
    // examples/semisub/equilibrium6.inp moves the semi to its 6-DOF equilibrium (15.35 m north, 0.65 m
    // down, pitch -0.51 degrees, as its report prints them). Fairlead 1 (x = 40) stands at
    // 0.65 + 40 sin 0.51 + 15 cos 0.51 = 16.01 m, fairleads 2 and 3 (x = -20) at 15.47 m; to the printed
    // digits of the position (0.005 m, 0.005 degrees), within 0.012 m.
    ProgramFolder dir;
    for (const char* file : {"semisub.pel", "semisub.kor"}) dir.copy_from_source(std::string("examples/semisub/") + file);
    const auto run = dir.run_line_mode(semi_session(
        {"Return", "DEFINE ENVIRONMENT", "Wind", "I", "20", "10", "0", "Current", "1.0", "0", "0", "Wave", "JO", "4",
         "10", "/", "3.3", "/", "/", "0", "0", "Return", "n", "MOORING SYSTEM COMPUTATION", "YES",
         "EQUILIBRIUM POSITION", "YES", "YES", "NO", " SYSTEM", "PRINT/DRAW/STORE SYSTEM", "STORE LINE GEOMETRY",
         "/", "NO", "1", "/", "/", "/", "YES", "2", "/", "/", "/", "NO", "0", "99"}));
    ASSERT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    const int at = index_of(report, "               * EQUILIBRIUM POSITION *");
    ASSERT_GE(at, 0);
    const auto p = pelhor::test::row_numbers(report[static_cast<std::size_t>(at + 5)]);
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[3], 0.0);  // no roll
    const double pi = 3.14159265358979, pitch = p[4] * pi / 180.0;
    const auto curves = stored_curves(dir.lines("CURVFI.DAT"));
    ASSERT_EQ(curves.size(), 2u);
    const double x[2] = {40.0, -20.0}, y[2] = {0.0, 34.641};
    for (int k = 0; k < 2; ++k) {
        ASSERT_FALSE(curves[k].empty()) << k;
        const auto f = pitched(x[k], 15.0, pitch, p[2]);
        const auto& fairlead = curves[k].back();
        EXPECT_NEAR(fairlead[0], p[0] + f[0], 0.012) << k;
        EXPECT_NEAR(fairlead[1], y[k], 0.006) << k;
        EXPECT_NEAR(fairlead[2], f[1], 0.012) << k;
    }
}

TEST(CurvesProgram, HorizontalDistanceIsSignedByCurveTwosNodeOrder) {
    // The point (0, 10) lies 10 m east of the straight curve along north through the origin: to the
    // right of it going north, to the left going south. HORIZONTAL DISTANCE, POINT TO CURVE gives
    // +10.00 m with the curve's nodes running north and -10.00 m with them running south.
    ProgramFolder dir;
    dir.write("line.pel", system_file);
    dir.write("c.dat", "CURVE DATA\nPoint east\n2 GLOBAL\n1 0.0 10.0 0.0\n2 0.0 20.0 0.0\n"
                       "CURVE DATA\nNorth going\n2 GLOBAL\n1 -100.0 0.0 0.0\n2 100.0 0.0 0.0\n"
                       "CURVE DATA\nSouth going\n2 GLOBAL\n1 100.0 0.0 0.0\n2 -100.0 0.0 0.0\nEND\n");
    std::vector<std::string> answers{"READ SYSTEM", "MOORING SYSTEM", "line.pel", "CURVE DATA", "c.dat", "0", "4"};
    for (const char* curve : {"2", "3"})
        answers.insert(answers.end(), {"DISTANCE", "3", "2", "1", "/", "/", "2", curve, "/", "/", "YES"});
    answers.insert(answers.end(), {"0", "99"});
    std::vector<std::string> all = session({});
    all.insert(all.end(), answers.begin(), answers.end());
    const auto run = dir.run_line_mode(all);
    ASSERT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    std::vector<std::string> distances;
    for (const auto& l : report)
        if (l.rfind("         Horizontal distance ..", 0) == 0) distances.push_back(l.substr(57));
    EXPECT_EQ(distances, (std::vector<std::string>{"   10.00 m", "  -10.00 m"}));
}

TEST(CurvesProgram, CurveFileWithoutEndIsNotRead) {
    ProgramFolder dir;
    dir.write("bad.dat", "CURVE DATA\nA curve\n2 GLOBAL\n1 0 0 0\n2 1 1 1\n");
    const auto run = dir.run_line_mode(session({"READ SYSTEM", "CURVE DATA", "bad.dat", "0", "99"}));
    // a file that cannot be read ends a batch run as a failure
    EXPECT_EQ(run.status, 2);
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_TRUE(has_line(listing, " No curve data found in file"));
    EXPECT_TRUE(has_line(listing, " Curve data have not been read"));
    EXPECT_FALSE(has_line(dir.lines("REPORT.DAT"), "        Number of curves read :     0"));
}

// A line longer than any record (here the second node's, 9000 characters) is named with its file, its
// number and the reason before the group's error, wherever in the group it stands; the run fails as for
// any unreadable curve file.
TEST(CurvesProgram, OverlongLineOfACurveFileIsNamedWithItsReason) {
    const std::string wide = "2 1 1 1" + std::string(9000, ' ') + "1";
    const struct {
        const char* where;
        std::string file;
        int line;
    } cases[] = {
        {"a node", "CURVE DATA\nA curve\n2 GLOBAL\n1 0 0 0\n" + wide + "\nEND\n", 5},
        {"the text", "' comment\nCURVE DATA\n" + std::string(9000, 'x') + "\n2 GLOBAL\n1 0 0 0\n2 1 1 1\nEND\n", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        ProgramFolder dir;
        dir.write("wide.dat", c.file);
        const auto run = dir.run_line_mode(session({"READ SYSTEM", "CURVE DATA", "wide.dat", "0", "99"}));
        EXPECT_EQ(run.status, 2);
        const auto listing = dir.lines("PELHOR.LIS");
        EXPECT_TRUE(has_line(listing, " Line " + std::to_string(c.line) +
                                          " of curve data file wide.dat cannot be read: it is longer than 8192 characters"));
        EXPECT_TRUE(has_line(listing, "  Error in reading CURVE DATA"));
        EXPECT_TRUE(has_line(listing, " Curve data have not been read"));
    }
}

// A curve file that cannot be written (a full disk, here /dev/full) is reported with its name and the
// system's reason and fails the batch run (status 2).
TEST(CurvesProgram, CurveFileOnAFullDiskFailsTheBatchRun) {
    ProgramFolder dir;
    dir.write("line.pel", system_file);
    std::filesystem::create_symlink("/dev/full", dir.path() / "CURVFI.DAT");
    const auto run = dir.run_line_mode(session({"READ SYSTEM", "MOORING SYSTEM", "line.pel", "0", "4",
                                                "STORE LINE GEOMETRY", "/", "NO", "1", "/", "/", "/", "NO", "0",
                                                "99"}));
    EXPECT_EQ(run.status, 2);
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_TRUE(has_line(listing, "     FILE NAME: CURVFI.DAT"));
    EXPECT_TRUE(has_line(listing, "        608:NO SPACE LEFT ON DEVICE"));
    EXPECT_TRUE(has_line(listing, " Fatal error - program terminates"));
}

}  // namespace
