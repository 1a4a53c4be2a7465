// Whole-program runs (`pelhor -L` in a scratch folder) of the line geometry file, the curve data read
// back from it and the distance between that curve and the line it was written from.
#include <gtest/gtest.h>

#include <cmath>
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
