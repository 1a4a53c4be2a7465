// What the guide says about the order of a line's segments and the directions and signs of vessel data,
// checked on the guide's example files (docs/examples/) through the program's own commands. Expected
// values come from the files' numbers by the guide's rules, or from the elastic catenary in closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "elastic_catenary.h"
#include "example_run.h"

namespace {

using pelhor::test::all_numbers;
using pelhor::test::find_line;
using pelhor::test::hang;
using pelhor::test::horizontal_tension;
using pelhor::test::ProgramFolder;
using pelhor::test::Segment;
using pelhor::test::Shot;
using pelhor::test::run_guide_files;
using pelhor::test::table_row;
using pelhor::test::value_after;

constexpr double pi = std::numbers::pi;

// Characteristic 1 of the guide's mooring.pel (segments from the anchor up) with the vertical force
// `buoy` (kN, positive downwards) at the joint of wire and top chain.
std::vector<Segment> guide_line(double buoy) {
    const double chain_ea = 1.0e8 * pi / 4 * 0.1 * 0.1, wire_ea = 1.0e8 * pi / 4 * 0.08 * 0.08;
    return {{500.0, 1.20, chain_ea}, {300.0, 0.30, wire_ea}, {100.0, 1.20, chain_ea, buoy}};
}

// The depth and tension of each " - Segm. connect." row of the line profile after line `from`, from
// the fairlead down.
std::vector<std::vector<double>> profile_joints(const std::vector<std::string>& report, int from) {
    std::vector<std::vector<double>> joints;
    for (int i = find_line(report, "Line profile for tension", from); i >= 0 && i < static_cast<int>(report.size()); ++i)
        if (report[static_cast<std::size_t>(i)].find(" - Segm. connect.") != std::string::npos)
            joints.push_back(all_numbers(report[static_cast<std::size_t>(i)]));
    return joints;
}

// SINGLE LINE COMPUTATION, COMPUTATION OF LINE DATA of line 1 of mooring.pel at 600 kN, its profile
// printed to the report.
const std::vector<std::string> kLineData = {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Guide segments", "/",
                                            "READ SYSTEM", "MOORING SYSTEM", "mooring.pel", "0",
                                            "PRINT/DRAW/STORE SYSTEM", "POSITIONING SYSTEM PRINTOUT", "YES", "0",
                                            "SINGLE LINE COMPUTATION",
                                            "COMPUTATION OF LINE DATA", "1", "Tension", "600", "YES",
                                            "YES", "YES", "NO", "NO",  // profile printed, to file; no plots
                                            "Return", "Terminate"};

TEST(GuideConventions, SegmentOneIsAtTheAnchor) {
    // Characteristic 1 of mooring.pel, segments from the anchor up: 500 m chain (1.20 kN/m), 300 m wire
    // (0.30 kN/m; its stress-strain curve starts with the modulus 1.0E8 kN/m2, so below 2010 kN it is
    // linear), 100 m chain at the fairlead with buoy 1 at its lower end (fbuoy -60 kN: 60 kN of lift at
    // every depth of 10 m or more); fairlead 10 m, anchor 150 m deep, friction 1.0 on the bed. At 600 kN
    // the line is an elastic catenary in closed form (elastic_catenary.h); the same segments listed the
    // other way round would hang quite differently.
    const std::vector<Segment> line = guide_line(-60.0);
    const double tension = 600.0, fairlead = 10.0, depth = 150.0 - fairlead;
    const double h = horizontal_tension(tension, depth, line);
    const Shot shot = hang(tension, h, line, 1.0);
    ASSERT_EQ(shot.joint_depth.size(), 2u);
    const std::vector<Segment> reversed = {line[2], line[1], line[0]};
    // the order matters: 432 kN, as the guide says, against 533.4 kN
    EXPECT_NEAR(horizontal_tension(tension, depth, reversed), 432.1, 0.1);
    EXPECT_NEAR(h, 533.4, 0.1);

    ProgramFolder dir;
    const auto run = run_guide_files(dir, kLineData);
    ASSERT_EQ(run.status, 0);
    const int data = find_line(run.report, "* COMPUTATION OF LINE DATA");
    ASSERT_GE(data, 0);
    EXPECT_NEAR(value_after(run.report, "Horizontal component of tension", data).at(0), h, 0.05);
    EXPECT_NEAR(value_after(run.report, "Horizontal distance to anchor", data).at(0), shot.distance, 0.02);
    // line 1 placed at 600 kN by the characteristic's table: its anchor that far north of the fairlead
    const auto line1 = pelhor::test::numbers_of(run.report, "      1 ", find_line(run.report, "LINE INITIALIZING DATA:"));
    ASSERT_EQ(line1.size(), 7u);
    EXPECT_NEAR(line1[3], shot.distance, 0.15);  // interpolated between table points
    EXPECT_NEAR(line1[4], 50.0 + shot.distance, 0.15);
    // the printout names the joints by the segments they join, counted from the anchor
    EXPECT_NEAR(value_after(run.report, "Tension at connection between segments  2 and 3", data).at(0),
                shot.joint_tension[0], 0.05);
    EXPECT_NEAR(value_after(run.report, "Tension at connection between segments  1 and 2", data).at(0),
                shot.joint_tension[1], 0.05);
    // the profile runs from the fairlead down: the upper joint first, each with its depth and tension
    const auto joints = profile_joints(run.report, data);
    ASSERT_EQ(joints.size(), 2u);
    for (std::size_t j = 0; j < 2; ++j) {
        ASSERT_EQ(joints[j].size(), 5u);
        EXPECT_NEAR(joints[j][1], fairlead + shot.joint_depth[j], 0.02) << j;
        EXPECT_NEAR(joints[j][3], shot.joint_tension[j], 0.1) << j;
    }
    EXPECT_NE(find_line(run.report, " - Anchor", data), -1);
}

TEST(GuideConventions, BuoyForceIsPositiveDownwards) {
    // The buoy's force is the load on the line, positive downwards like X3: the guide's buoy (entered
    // -60 kN) lifts its joint, the same table entered +60 kN hangs there as a clump weight. Each against
    // the elastic catenary in closed form with that point force (elastic_catenary.h): the buoy's depth
    // (the profile's upper joint), the horizontal tension and the tensions on either side of the buoy.
    struct Case {
        const char *surface, *below;  // fbuoy at 0 m and at 10 m, as written in the file
        double force;                 // kN, positive downwards
    };
    const Case cases[] = {{"-50.0", "-60.0", -60.0}, {"50.0", "60.0", 60.0}};
    for (const Case& c : cases) {
        const std::vector<Segment> line = guide_line(c.force);
        const double tension = 600.0, fairlead = 10.0;
        const double h = horizontal_tension(tension, 150.0 - fairlead, line);
        const Shot shot = hang(tension, h, line, 1.0);
        ASSERT_EQ(shot.joint_depth.size(), 2u);
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, "docs/examples");
        ASSERT_TRUE(pelhor::test::edit_file(dir, "mooring.pel", {{"    0.0    -50.0\n   10.0    -60.0",
                                                                   std::string("    0.0 ") + c.surface + "\n   10.0 " + c.below}}));
        const auto run = pelhor::test::run_answer_text(dir, kLineData);
        ASSERT_EQ(run.status, 0) << c.force;
        const int data = find_line(run.report, "* COMPUTATION OF LINE DATA");
        ASSERT_GE(data, 0);
        EXPECT_NEAR(value_after(run.report, "Horizontal component of tension", data).at(0), h, 0.05) << c.force;
        const auto joints = profile_joints(run.report, data);
        ASSERT_EQ(joints.size(), 2u) << c.force;
        ASSERT_EQ(joints[0].size(), 5u);
        EXPECT_NEAR(joints[0][1], fairlead + shot.joint_depth[0], 0.02) << c.force;  // the buoy's depth
        // below the buoy the vertical tension differs by the force: more below a buoy, less below a clump
        const double v_below = std::sqrt(shot.joint_tension[0] * shot.joint_tension[0] - h * h);
        const double above = std::hypot(h, v_below + c.force);
        EXPECT_EQ(above < shot.joint_tension[0], c.force < 0.0) << c.force;
        EXPECT_NEAR(value_after(run.report, "Tension at connection between segments  2 and 3", data).at(0),
                    shot.joint_tension[0], 0.05) << c.force;
    }
    // the two signs hang the buoy's joint 15 m apart: 47.20 m lifted, 62.68 m weighed down
    EXPECT_NEAR(hang(600.0, horizontal_tension(600.0, 140.0, guide_line(-60.0)), guide_line(-60.0), 1.0).joint_depth[0] + 10.0,
                47.20, 0.01);
    EXPECT_NEAR(hang(600.0, horizontal_tension(600.0, 140.0, guide_line(60.0)), guide_line(60.0), 1.0).joint_depth[0] + 10.0,
                62.68, 0.01);
}

TEST(GuideConventions, JointTensionIsTheOneBelowTheBuoyOrClumpOnBothRoutes) {
    // "Tension at connection between segments 2 and 3" is the tension just below the point force at
    // that joint, on the catenary route (linpty 2) and on the finite-element route (linpty 3) alike:
    // the guide's characteristic 1 (its wire given by its modulus, nea 1, which is the same line below
    // 2010 kN) with the buoy's 60 kN of lift or a 60 kN clump. Reference: the elastic catenary in
    // closed form (elastic_catenary.h) with the fairlead tension and horizontal tension printed.
    // Above the point force the tension would differ by several kN (the vertical tension by 60 kN).
    struct Case {
        const char *linpty, *surface, *below;
        double force;
    };
    const Case cases[] = {{"2", "-50.0", "-60.0", -60.0}, {"3", "-50.0", "-60.0", -60.0},
                          {"2", "50.0", "60.0", 60.0},    {"3", "50.0", "60.0", 60.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("linpty ") + c.linpty + ", force " + c.below);
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, "docs/examples");
        ASSERT_TRUE(pelhor::test::edit_file(
            dir, "mooring.pel",
            {{"' linpty npocha nvl\n    2     20     1", std::string("' linpty npocha nvl\n    ") + c.linpty + "     20     1"},
             {"    2    0      10   0     300.0    3   4000.0     2", "    2    0      10   0     300.0    1   4000.0     2"},
             {"' segment 2 (nea 3): stress(kN/m2) strain\n    0.0      0.0\n    4.0E5    0.004\n    8.0E5    0.010\n", ""},
             {"    0.0    -50.0\n   10.0    -60.0", std::string("    0.0 ") + c.surface + "\n   10.0 " + c.below}}));
        const auto run = pelhor::test::run_answer_text(dir, kLineData);
        ASSERT_EQ(run.status, 0);
        const int data = find_line(run.report, "* COMPUTATION OF LINE DATA");
        ASSERT_GE(data, 0);
        const double t = value_after(run.report, "Line tension", data).at(0);
        const double h = value_after(run.report, "Horizontal component of tension", data).at(0);
        const Shot shot = hang(t, h, guide_line(c.force), 1.0);
        ASSERT_EQ(shot.joint_tension.size(), 2u);
        EXPECT_NEAR(value_after(run.report, "Tension at connection between segments  2 and 3", data).at(0),
                    shot.joint_tension[0], 0.1);
        EXPECT_NEAR(value_after(run.report, "Tension at connection between segments  1 and 2", data).at(0),
                    shot.joint_tension[1], 0.1);
    }
}

// The amplitude and phase of each frequency that TRANSFER FUNCTION PRINTOUT gives for one wave direction
// (degrees), in the printout that starts at line `from`.
std::vector<std::vector<double>> printed(const std::vector<std::string>& report, int from, double direction,
                                         const std::vector<double>& frequencies) {
    char heading[40];
    std::snprintf(heading, sizeof heading, "WAVE DIRECTION%7.1f DEG.", direction);
    const int at = find_line(report, heading, from);
    std::vector<std::vector<double>> rows;
    for (const double f : frequencies) {
        const auto row = table_row(report, heading, f, at);
        rows.push_back(row.size() == 4 ? std::vector<double>{row[2], row[3]} : std::vector<double>{});
    }
    return rows;
}

// A complex response as the printout shows it: amplitude, and phase in degrees (-180 to 180).
std::vector<double> shown(double re, double im) {
    return {std::hypot(re, im), std::atan2(im, re) * 180.0 / pi};
}

// The value of record `id` of a KORPA file as amplitude and phase (degrees), as a complex number.
std::vector<double> korpa_value(const std::vector<std::string>& file, int id) {
    const auto v = all_numbers(file.at(static_cast<std::size_t>(find_line(file, std::to_string(id) + " "))));
    return {v.at(1) * std::cos(v.at(2) * pi / 180.0), v.at(1) * std::sin(v.at(2) * pi / 180.0)};
}

// RE and IM of a WAMIT .4 record at a period, heading and motion.
std::vector<double> wamit_value(const std::vector<std::string>& file, double period, double heading, int motion) {
    for (const auto& l : file) {
        const auto v = all_numbers(l);
        if (v.size() == 7 && v[0] == period && v[1] == heading && v[2] == motion) return {v[5], v[6]};
    }
    return {};
}

void expect_shown(const std::vector<double>& got, const std::vector<double>& want, const std::string& what) {
    ASSERT_EQ(got.size(), 2u) << what;
    EXPECT_NEAR(got[0], want[0], 0.0006) << what;
    // a zero amplitude has no phase; a phase of +-180 is one phase
    if (want[0] > 1e-6) {
        EXPECT_NEAR(std::remainder(got[1] - want[1], 360.0), 0.0, 0.06) << what;
    }
}

TEST(GuideConventions, ObliqueSeasFromKorpaAndWamitFiles) {
    // The box barge's motions at the oblique direction 45 degrees, read from the KORPA file box_motions.kor
    // (half circle, directions the waves come from) and from the WAMIT file box.4 (headings the waves
    // travel towards, measured towards port, WAMIT's axes), each printed by TRANSFER FUNCTION PRINTOUT
    // (rotations per unit wave slope). The guide's rules (conventions.md):
    // - KORPA row at beta: the program's direction beta + 180 shows it as written; a half-circle row is
    //   kept at 180 - beta with the signs of sway, roll and yaw changed;
    // - WAMIT heading beta: the program's direction 360 - beta shows it with the signs of surge and roll
    //   changed; a half-circle heading is kept at beta with the signs of surge, sway and yaw changed.
    // Both files describe the same barge, so the two printouts agree at every direction.
    const char* motions[6] = {"SURGE", "SWAY", "HEAVE", "ROLL", "PITCH", "YAW"};
    std::vector<std::string> answers = {"@BATCH ON", "n", "6", "REPORT.DAT", "n", "Guide oblique seas", "/"};
    for (const auto& read : {std::vector<std::string>{"MOTION TRANSFER FUNCTIONS", "box_motions.kor"},
                             std::vector<std::string>{"MASS", "box.out", "MOTION TRANSFER FUNCTIONS", "box.4"}}) {
        answers.emplace_back("READ SYSTEM");
        answers.insert(answers.end(), read.begin(), read.end());
        answers.insert(answers.end(), {"0", "PRINT/DRAW/STORE SYSTEM", "TRANSFER FUNCTION PRINTOUT"});
        for (int m = 0; m < 6; ++m) {
            answers.emplace_back(motions[m]);
            if (m >= 3) answers.emplace_back("YES");  // rotations dimensionless relative to wave slope
            answers.insert(answers.end(), {"NO", "YES"});       // not to the screen, to the file
        }
        answers.insert(answers.end(), {"0", "0"});
    }
    answers.emplace_back("99");
    ProgramFolder dir;
    const auto run = run_guide_files(dir, answers);
    ASSERT_EQ(run.status, 0);
    int korpa_at[6], wamit_at[6], from = 0;
    for (int* at : {korpa_at, wamit_at})
        for (int m = 0; m < 6; ++m) {
            at[m] = from = find_line(run.report, std::string("TRANSFER FUNCTIONS IN ") + motions[m], from);
            ASSERT_GE(at[m], 0) << motions[m];
        }

    const std::vector<double> periods = {20.0, 16.0, 12.0};
    std::vector<double> frequencies;  // as printed, three decimals
    for (const double p : periods) frequencies.push_back(std::round(2.0 * pi / p * 1000.0) / 1000.0);
    const auto korpa = dir.lines("box_motions.kor"), wamit = dir.lines("box.4");
    ASSERT_NE(find_line(korpa, "30201         0.00        45.00"), -1);  // direction 2 is 45 degrees
    // the signs of the rules above, surge ... yaw
    const double korpa_mirror[6] = {1, -1, 1, -1, 1, -1};
    const double wamit_circle[6] = {-1, 1, 1, -1, 1, 1}, wamit_half[6] = {-1, -1, 1, 1, 1, -1};
    for (int m = 0; m < 6; ++m)
        for (std::size_t f = 0; f < periods.size(); ++f) {
            const std::string what = std::string(motions[m]) + " at " + std::to_string(periods[f]) + " s, ";
            const double k = std::pow(2.0 * pi / periods[f], 2) / 9.81;
            // KORPA: record 32mff of direction 2
            const auto row = korpa_value(korpa, 32000 + 100 * (m + 1) + static_cast<int>(f) + 1);
            expect_shown(printed(run.report, korpa_at[m], 225.0, frequencies)[f], shown(row[0], row[1]),
                         what + "KORPA at 225");
            const double km = korpa_mirror[m];
            expect_shown(printed(run.report, korpa_at[m], 135.0, frequencies)[f], shown(km * row[0], km * row[1]),
                         what + "KORPA at 135");
            // WAMIT: heading 45 of box.4; its rotations are k ULEN (ULEN 10 m) times the value per unit slope
            const auto value = wamit_value(wamit, periods[f], 45.0, m + 1);
            ASSERT_EQ(value.size(), 2u) << what;
            const double scale = m < 3 ? 1.0 : 1.0 / (k * 10.0);
            const double wc = scale * wamit_circle[m], wh = scale * wamit_half[m];
            expect_shown(printed(run.report, wamit_at[m], 315.0, frequencies)[f], shown(wc * value[0], wc * value[1]),
                         what + "WAMIT at 315");
            expect_shown(printed(run.report, wamit_at[m], 45.0, frequencies)[f], shown(wh * value[0], wh * value[1]),
                         what + "WAMIT at 45");
        }
    for (int m = 0; m < 6; ++m)
        for (double d = 0.0; d <= 360.0; d += 45.0) {
            const auto a = printed(run.report, korpa_at[m], d, frequencies), b = printed(run.report, wamit_at[m], d, frequencies);
            for (std::size_t f = 0; f < frequencies.size(); ++f)
                expect_shown(a[f], b[f], std::string(motions[m]) + ", both files at " + std::to_string(d));
        }
}

TEST(GuideConventions, WamitMotionsWrittenAsAKorpaFileByTheGuidesThreeSteps) {
    // WAMIT's heading 0 (waves towards the bow) at 12 s with surge 0.500 at +60 degrees, heave 1.000 at
    // 0 and pitch 1.000 per unit wave slope at -30 (in box.4: k ULEN = 0.2794655 at -30), and the same
    // motion written into box_motions.kor's row at beta 180 (waves from astern, the program's direction
    // 0) two ways:
    // - by the guide's steps: the axes' half turn negates sway, heave, pitch and yaw, the upward
    //   elevation as reference all six; together surge and roll: surge 0.500 at -120, heave 1 at 0,
    //   pitch 1 at -30;
    // - by the old wording, which had the turn of the axes negate all six: heave at 180, then its
    //   "+180" fix and, surge showing +90 in long waves from ahead, its "turn the phases in sign" fix:
    //   surge at -60, pitch at +30.
    // The printout of the .4 file at the program's direction 0 is the hand conversion; the first KORPA
    // file prints the same, the second does not.
    const char* motions[3] = {"SURGE", "HEAVE", "PITCH"};
    const std::vector<std::pair<std::string, std::string>> wamit{
        {"  12.0000     0.000  1  1.000000E+00   -90.000  0.000000E+00 -1.000000E+00",
         "  12.0000     0.000  1  5.000000E-01    60.000  2.500000E-01  4.330127E-01"},
        {"  12.0000     0.000  5  2.794655E-01    90.000  0.000000E+00  2.794655E-01",
         "  12.0000     0.000  5  2.794655E-01   -30.000  2.420243E-01 -1.397328E-01"}};
    const auto korpa_rows = [](const char* surge, const char* pitch) {
        return std::vector<std::pair<std::string, std::string>>{
            {"35103  1.000000E+00    90.00", std::string("35103  5.000000E-01  ") + surge},
            {"35503  1.000000E+00    90.00", std::string("35503  1.000000E+00  ") + pitch}};
    };
    ProgramFolder dir;
    copy_folder(dir, "docs/examples");
    ASSERT_TRUE(pelhor::test::edit_file(dir, "box.4", wamit));
    dir.write("steps.kor", dir.text("box_motions.kor"));
    dir.write("old.kor", dir.text("box_motions.kor"));
    ASSERT_TRUE(pelhor::test::edit_file(dir, "steps.kor", korpa_rows("-120.00", " -30.00")));
    ASSERT_TRUE(pelhor::test::edit_file(dir, "old.kor", korpa_rows(" -60.00", "  30.00")));
    std::vector<std::string> answers = {"@BATCH ON", "n", "6", "REPORT.DAT", "n", "Guide WAMIT to KORPA", "/"};
    for (const auto& read : {std::vector<std::string>{"MASS", "box.out", "MOTION TRANSFER FUNCTIONS", "box.4"},
                             std::vector<std::string>{"MOTION TRANSFER FUNCTIONS", "steps.kor"},
                             std::vector<std::string>{"MOTION TRANSFER FUNCTIONS", "old.kor"}}) {
        answers.emplace_back("READ SYSTEM");
        answers.insert(answers.end(), read.begin(), read.end());
        answers.insert(answers.end(), {"0", "PRINT/DRAW/STORE SYSTEM", "TRANSFER FUNCTION PRINTOUT"});
        for (int m = 0; m < 3; ++m) {
            answers.emplace_back(motions[m]);
            if (m == 2) answers.emplace_back("YES");  // pitch per unit wave slope
            answers.insert(answers.end(), {"NO", "YES"});  // not to the screen, to the file
        }
        answers.insert(answers.end(), {"0", "0"});
    }
    answers.emplace_back("99");
    const auto run = pelhor::test::run_answer_text(dir, answers);
    ASSERT_EQ(run.status, 0) << run.err;
    int at[3][3], from = 0;
    for (auto& file : at)
        for (int m = 0; m < 3; ++m) {
            file[m] = from = find_line(run.report, std::string("TRANSFER FUNCTIONS IN ") + motions[m], from);
            ASSERT_GE(file[m], 0) << motions[m];
        }
    const std::vector<double> frequencies = {0.524};  // 12 s, as printed
    // by hand: surge -(0.5 at 60) = 0.5 at -120; heave and pitch as WAMIT gives them
    const std::vector<double> want[3] = {{0.5, -120.0}, {1.0, 0.0}, {1.0, -30.0}};
    for (int m = 0; m < 3; ++m) {
        const auto wamit_printed = printed(run.report, at[0][m], 0.0, frequencies)[0];
        expect_shown(wamit_printed, want[m], std::string(motions[m]) + " of box.4");
        expect_shown(printed(run.report, at[1][m], 0.0, frequencies)[0], wamit_printed,
                     std::string(motions[m]) + " of the guide's KORPA file");
    }
    // the old wording's file: surge and pitch 60 degrees off, the fairlead's orbit run backwards
    for (int m : {0, 2}) {
        const auto old_printed = printed(run.report, at[2][m], 0.0, frequencies)[0];
        ASSERT_EQ(old_printed.size(), 2u);
        EXPECT_NEAR(std::fabs(std::remainder(old_printed[1] - want[m][1], 360.0)), 60.0, 0.1) << motions[m];
    }
    const std::string guide = pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/conventions.md");
    EXPECT_NE(guide.find("surge 0.500 at -120, heave 1.000 at 0 and pitch at -30"), std::string::npos);
    EXPECT_EQ(guide.find("sign of every motion alike"), std::string::npos);
    EXPECT_EQ(pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/examples/make_box_files.py")
                  .find("negates every motion of box.4 alike"),
              std::string::npos);
}

TEST(GuideConventions, LongWaveCheckOnlyWhereTheFileReachesLongWaves) {
    // The guide's file check: in waves longer than every natural period a body follows the water (heave 1 at 0,
    // surge and pitch at -90 from ahead); the bundled semisub.kor stops at 0.35 rad/s (17.95 s), short of
    // its heave (24.65 s) and roll and pitch (41.36 s) periods, so its correct lowest rows move against
    // the water: heave 0.880149 at 180 (its record 31301), pitch 0.180865 at +90 from ahead (31501), roll
    // 0.180865 at -90 from starboard (33401). barge.kor's lowest row, 0.3 rad/s, follows the water.
    // Printout directions are those the waves travel towards: from ahead is 180, from starboard 270.
    const char* motions[4] = {"SURGE", "HEAVE", "ROLL", "PITCH"};
    std::vector<std::string> answers = {"@BATCH ON", "n", "6", "REPORT.DAT", "n", "Guide long waves", "/"};
    for (const char* file : {"semisub.kor", "barge.kor"}) {
        answers.insert(answers.end(), {"READ SYSTEM", "MOTION TRANSFER FUNCTIONS", file, "0", "PRINT/DRAW/STORE SYSTEM",
                                       "TRANSFER FUNCTION PRINTOUT"});
        for (int m = 0; m < 4; ++m) {
            answers.emplace_back(motions[m]);
            if (m >= 2) answers.emplace_back("YES");  // per unit wave slope
            answers.insert(answers.end(), {"NO", "YES"});
        }
        answers.insert(answers.end(), {"0", "0"});
    }
    answers.emplace_back("99");
    ProgramFolder dir;
    dir.copy_from_source("examples/semisub/semisub.kor", "semisub.kor");
    dir.copy_from_source("examples/barge.kor", "barge.kor");
    const auto run = pelhor::test::run_answer_text(dir, answers);
    ASSERT_EQ(run.status, 0) << run.err;
    int at[2][4], from = 0;
    for (auto& file : at)
        for (int m = 0; m < 4; ++m) {
            file[m] = from = find_line(run.report, std::string("TRANSFER FUNCTIONS IN ") + motions[m], from);
            ASSERT_GE(file[m], 0) << motions[m];
        }
    // semisub.kor at its lowest frequency: against the water, a correct file
    const std::vector<double> semi = {0.35};
    expect_shown(printed(run.report, at[0][1], 180.0, semi)[0], {0.880149, 180.0}, "semi heave from ahead");
    expect_shown(printed(run.report, at[0][3], 180.0, semi)[0], {0.180865, 90.0}, "semi pitch from ahead");
    expect_shown(printed(run.report, at[0][2], 270.0, semi)[0], {0.180865, -90.0}, "semi roll from starboard");
    // barge.kor at 0.3 rad/s: the long-wave picture (records 31113, 31101, 31125)
    const std::vector<double> barge = {0.3};
    expect_shown(printed(run.report, at[1][1], 180.0, barge)[0], {0.967365, 0.0}, "barge heave from ahead");
    expect_shown(printed(run.report, at[1][0], 180.0, barge)[0], {0.870629, -90.0}, "barge surge from ahead");
    expect_shown(printed(run.report, at[1][3], 180.0, barge)[0], {0.773892, -90.0}, "barge pitch from ahead");
    // the guide says so, and no longer calls the semi's lowest rows long waves
    const std::string guide = pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/conventions.md");
    EXPECT_NE(guide.find("heave 0.880 at 180 degrees, pitch at +90\nfor waves from ahead and roll at -90 for waves from "
                         "starboard"),
              std::string::npos);
    EXPECT_EQ(guide.find("long\nwaves of the bundled `semisub.kor`"), std::string::npos);
    EXPECT_EQ(guide.find("heave, the one motion the two steps both turn"), std::string::npos);
}

}  // namespace
