// What the user's guide states of the program's behaviour, run through the program on the bundled
// examples: where answers are checked, the axes of the static mooring force, the columns of the tension
// table, when questions and pauses come, the pick menus of a long-term run, the line profile's
// touch-down row, the factor on the modulus of elasticity, vessel tables outside their frequencies, the
// StD WF at the WF base, the lines the simplified dynamic model leaves out, the questions of result
// level 0, the wave spectrum's frequency grid, how a numeric spectrum is resampled, the menus a Return
// leaves, the questions of EQUILIBRIUM POSITION after N to the move, the drift's direction, what the
// long-wave check cannot tell apart, which methods write a tension transfer function, how the
// quantile 0.999 is labelled, which methods give non-Rayleigh WF maxima and the seas the element
// method refuses.
// Expected values are closed forms or hand calculations from the files, named at each check.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <complex>
#include <cstdio>
#include <functional>
#include <numbers>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "../mooring/wave_runs.h"
#include "elastic_catenary.h"
#include "example_run.h"

namespace {

namespace fs = std::filesystem;
using pelhor::test::all_numbers;
using pelhor::test::copy_folder;
using pelhor::test::edit_file;
using pelhor::test::file_text;
using pelhor::test::find_line;
using pelhor::test::joined_text;
using pelhor::test::numbers_of;
using pelhor::test::ProgramFolder;
using pelhor::test::run_answer_file;
using pelhor::test::run_answer_text;
using pelhor::test::run_here;
using pelhor::test::value_after;

constexpr double pi = std::numbers::pi;

std::string source(const std::string& relative) { return file_text(fs::path(PELHOR_SOURCE_DIR) / relative); }

int count_lines(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

TEST(GuideStatements, IdentificationWordsAreCheckedInAMacroFileNotInPelhorInp) {
    // equilibrium3.inp with its two "n" answers swapped: the "n" recorded for "Append data to file"
    // now meets "Long-term simulation ?" and the other way round
    std::vector<std::string> lines = pelhor::test::text_lines(source("examples/semisub/equilibrium3.inp"));
    ASSERT_GE(lines.size(), 6u);
    ASSERT_NE(lines[1].find("' Long-term simulation ? (N)"), std::string::npos);
    ASSERT_NE(lines[4].find("' Append data to file if it already exists ? (N)"), std::string::npos);
    std::string recorded, swapped;
    for (std::size_t i = 1; i < lines.size(); ++i) recorded += lines[i] + "\n";  // without "@ BATCH ON"
    std::swap(lines[1], lines[4]);
    for (std::size_t i = 1; i < lines.size(); ++i) swapped += lines[i] + "\n";
    const std::string through_do = " @ BATCH ON\n @ DO MYRUN.MAC\n";
    {
        // PELHOR.INP is read as the terminal: its comments are free text, the swapped file runs to its end
        ProgramFolder dir;
        copy_folder(dir, "examples/semisub");
        const auto run = run_answer_text(dir, " @ BATCH ON\n" + swapped);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(find_line(run.listing, "Identifiers are not identical"), -1);
    }
    {
        // the same answers run through @DO: the first swapped answer is refused
        ProgramFolder dir;
        copy_folder(dir, "examples/semisub");
        dir.write("MYRUN.MAC", swapped);
        const auto run = run_answer_text(dir, through_do);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(find_line(run.listing, "*** Identifiers are not identical ***"), -1);
        EXPECT_NE(find_line(run.listing, " Expected identifier   : Long-term simulation ? (N)"), -1);
        EXPECT_NE(run.err.find("refused in batch mode; question: Long-term simulation ? (N)"), std::string::npos)
            << run.err;
    }
    {
        // the recorded file as it was runs through @DO to its end
        ProgramFolder dir;
        copy_folder(dir, "examples/semisub");
        dir.write("MYRUN.MAC", recorded);
        const auto run = run_answer_text(dir, through_do);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(find_line(run.report, "* EQUILIBRIUM POSITION *"), -1);
    }
}

// The numbers of a "!"-separated table row.
std::vector<double> bar_row(std::string row) {
    std::replace(row.begin(), row.end(), '!', ' ');
    return all_numbers(row);
}

TEST(GuideStatements, StaticMooringForceRowIsInVesselAxesAndTheLinesBelowAreGlobal) {
    // The semi-submersible set up with heading 90 degrees and moved 5 m north: in 3 DOF level, in 6 DOF
    // pitched 5 degrees (bow up). The row's surge, sway, heave (vessel axes) turned by the pitch and the
    // heading give the global force: horizontal part and its direction rel. north, vertical part (down).
    struct Case {
        const char* dof;
        std::vector<std::string> move;  // the answers of MOVE VESSEL
        double pitch_deg;
        double surge, sway, horizontal, direction;  // the guide's numbers
    };
    const Case cases[] = {
        {"3", {"5", "0", "/", "n", "y", "n"}, 0.0, -31.7, 425.5, 426.6, 184.3},
        {"6", {"5", "0", "0", "0", "5", "/", "y", "n"}, 5.0, -287.8, 433.1, 435.0, 185.3},
    };
    for (const auto& c : cases) {
        ProgramFolder dir;
        copy_folder(dir, "examples/semisub");
        ASSERT_TRUE(edit_file(dir, "semisub.pel",
                              {{"   0.0          0.0          0.0          0.0", "   0.0   0.0   0.0   90.0"}}));
        std::vector<std::string> answers = {"@BATCH ON", "n", c.dof, "REPORT.DAT", "n", "Static force axes", "/",
                                            "READ SYSTEM", "MOORING SYSTEM", "semisub.pel", "ALL DATA",
                                            "semisub.kor", "n", "0", "MOORING SYSTEM COMPUTATION", "n",
                                            "MOVE VESSEL"};
        answers.insert(answers.end(), c.move.begin(), c.move.end());
        for (const char* a : {"STATIC FORCE FROM MOORING SYSTEM", "n", "99"}) answers.emplace_back(a);
        const auto run = run_answer_text(dir, pelhor::test::answer_text(answers));
        ASSERT_EQ(run.status, 0) << c.dof << run.err;
        const int table = find_line(run.listing, "* STATIC MOORING FORCE *");
        ASSERT_GE(table, 0) << c.dof;
        const int row_at = find_line(run.listing, " !------------!", table) + 1;
        ASSERT_GT(row_at, table);
        const auto row = bar_row(run.listing[static_cast<std::size_t>(row_at)]);
        ASSERT_EQ(row.size(), 6u) << c.dof;
        const auto horizontal = numbers_of(run.listing, "Horizontal force component:", table);
        ASSERT_EQ(horizontal.size(), 2u);
        const auto vertical = value_after(run.listing, "Vertical component", table);
        ASSERT_EQ(vertical.size(), 1u);
        EXPECT_NEAR(row[0], c.surge, 0.05) << c.dof;
        EXPECT_NEAR(row[1], c.sway, 0.05) << c.dof;
        EXPECT_NEAR(horizontal[0], c.horizontal, 0.05) << c.dof;
        EXPECT_NEAR(horizontal[1], c.direction, 0.05) << c.dof;
        // vessel x (bow) is (cos p, 0, -sin p) in north-east-down before the heading turn, vessel z
        // (down) (sin p, 0, cos p); the heading turns x towards east
        const double p = c.pitch_deg * pi / 180.0, heading = pi / 2.0;
        const double forward = row[0] * std::cos(p) + row[2] * std::sin(p);
        const double down = -row[0] * std::sin(p) + row[2] * std::cos(p);
        const double north = forward * std::cos(heading) - row[1] * std::sin(heading);
        const double east = forward * std::sin(heading) + row[1] * std::cos(heading);
        double direction = std::atan2(east, north) * 180.0 / pi;
        if (direction < 0.0) direction += 360.0;
        // the row's four digits: half a unit of the last one in each component
        EXPECT_NEAR(horizontal[0], std::hypot(north, east), 0.6) << c.dof;
        EXPECT_NEAR(horizontal[1], direction, 0.15) << c.dof;
        EXPECT_NEAR(vertical[0], down, 1.5) << c.dof;
        if (c.pitch_deg != 0.0) {
            // the tilt: the row's own horizontal components are not the global horizontal force
            EXPECT_GT(std::hypot(row[0], row[1]) - horizontal[0], 50.0);
        }
    }
}

// The barge main job (examples/PELHOR.INP) run with the answers `more` given before its last Terminate.
pelhor::test::ExampleRun main_job_with(const std::string& more) {
    ProgramFolder dir;
    copy_folder(dir, "examples");  // the main job's PELHOR.INP with it
    EXPECT_TRUE(edit_file(dir, "PELHOR.INP",
                          {{" Terminate                     ' MOORING SYSTEM COMPUTATIONS", more + " Terminate"}}));
    return run_here(dir);
}

// The barge main job in 3 DOF with its lines' tables of one vertical level (as spread4.pel has them)
// and of two: the static tensions are the same, but with two levels the WF extremes move the fairlead
// along a gradient that has a vertical part, so the quasi-static WF tensions take the fairleads'
// vertical WF motion and change by a third; the dynamic model's change only with its WF base. The
// guide's figures for lines 1 and 2 as printed.
TEST(GuideStatements, OneVerticalLevelIn3DofLeavesOutTheFairleadsVerticalWfMotion) {
    struct Case {
        const char* levels;
        double qs_std[2], qs_total[2], simplified_std[2];
    };
    const Case cases[] = {{"1", {29.4, 36.7}, {1039.4, 1225.0}, {39.7, 46.0}},
                          {"2", {19.9, 25.4}, {1015.4, 1195.6}, {40.3, 46.8}}};
    std::vector<double> one_level;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        ProgramFolder dir;
        copy_folder(dir, "examples");
        ASSERT_TRUE(edit_file(dir, "spread4.pel", {{"     2     40      1\n", std::string("     2     40      ") + c.levels + "\n"}}));
        ASSERT_TRUE(edit_file(dir, "PELHOR.INP",
                              {{" Terminate                     ' MOORING SYSTEM COMPUTATIONS",
                                "MAXIMUM LINE TENSIONS\nALL LINES\nWF + LF MOTION\nSIMPLIFIED DYNAMIC MODEL\nNO\nNO\nNO\n"
                                "YES\nNO\nNO\n Terminate"}}));
        const auto run = run_here(dir);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string table = "* MAXIMUM LINE TENSIONS. LF AND WF MOTION *";
        const int qs = find_line(run.report, table);
        const int simplified = find_line(run.report, table, qs + 1);
        ASSERT_GE(qs, 0);
        ASSERT_GT(simplified, qs);
        for (int line = 1; line <= 2; ++line) {
            const auto q = pelhor::test::table_row(run.report, table, line, qs);
            const auto d = pelhor::test::table_row(run.report, table, line, simplified);
            ASSERT_EQ(q.size(), 10u);
            ASSERT_EQ(d.size(), 10u);
            const auto k = static_cast<std::size_t>(line - 1);
            EXPECT_EQ(q[1], line == 1 ? 758.4 : 844.1);
            EXPECT_EQ(q[5], c.qs_std[k]) << line;
            EXPECT_EQ(q[7], c.qs_total[k]) << line;
            EXPECT_EQ(d[5], c.simplified_std[k]) << line;
            if (one_level.size() < 2) {
                one_level.push_back(q[5]);
            } else {
                EXPECT_LT(q[5], 0.8 * one_level[k]) << line;  // the vertical WF motion taken
            }
        }
    }
    const std::string formats = joined_text(source("docs/file-formats.md"));
    EXPECT_NE(formats.find("The barge main job ([`spread4.pel`](../examples/spread4.pel), one level) gives lines 1 and "
                           "2 a quasi-static StD WF of 29.4 and 36.7 kN and a Max Tot of 1039.4 and 1225.0 kN; with "
                           "`nvl` 2 the same run gives 19.9 and 25.4 kN, 1015.4 and 1195.6 kN (the static 758.4 and "
                           "844.1 kN either way), and the simplified dynamic model's StD WF 39.7 and 46.0 kN become "
                           "40.3 and 46.8 kN."),
              std::string::npos);
    EXPECT_EQ(formats.find("one level is right"), std::string::npos);
    const std::string readme = joined_text(source("docs/README.md"));
    EXPECT_NE(readme.find("(the barge main job's quasi-static StD WF 29.4 kN with one level, 19.9 kN with two)"),
              std::string::npos);
    EXPECT_EQ(readme.find("One level is right in 3 DOF"), std::string::npos);
}

TEST(GuideStatements, WfBaseIsTheBaseOfTheWfExtreme) {
    // The barge main job, its quasi-static MAXIMUM LINE TENSIONS followed by the simplified dynamic model
    // and the quasi-static MINIMUM LINE TENSIONS: per line Max Tot = WF Base + Max WF, and the WF Base
    // lies between Static and Static + Max LF (Min LF below Static for the minimum)
    const auto run = main_job_with("MAXIMUM LINE TENSIONS\nALL LINES\nWF + LF MOTION\nSIMPLIFIED DYNAMIC MODEL\nNO\nNO\n"
                                   "NO\nYES\nNO\nNO\nMINIMUM LINE TENSIONS\nALL LINES\nWF + LF MOTION\nQUASI-STATIC\nNO\n"
                                   "YES\nNO\nNO\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto& report = run.report;
    struct Table {
        const char* title;
        int from_table;  // the first, second ... table of that title
        bool max;
        const char* model;
    };
    const Table tables[] = {{"* MAXIMUM LINE TENSIONS. LF AND WF MOTION *", 0, true, "quasistatic"},
                            {"* MAXIMUM LINE TENSIONS. LF AND WF MOTION *", 1, true, "simplified dynamic"},
                            {"* MINIMUM LINE TENSIONS. LF AND WF MOTION *", 0, false, "quasistatic"}};
    for (const auto& t : tables) {
        int at = -1;
        for (int k = 0; k <= t.from_table; ++k) at = find_line(report, t.title, at + 1);
        ASSERT_GE(at, 0) << t.title << t.from_table;
        EXPECT_NE(find_line(report, std::string("WF tensions calculated using ") + t.model, at), -1) << t.model;
        int rows = 0;
        for (int i = at + 5; i < static_cast<int>(report.size()); ++i) {
            const auto v = all_numbers(report[static_cast<std::size_t>(i)]);
            if (v.size() != 10u) break;
            ++rows;
            // line, static, StD LF, LF, WF base, StD WF, WF, total, safety factor, segment
            EXPECT_NEAR(v[7], v[4] + v[6], 0.15) << t.model << " line " << v[0];
            if (t.max) {
                EXPECT_GT(v[6], 0.0);
                EXPECT_GT(v[4], v[1]);
                EXPECT_LE(v[4], v[1] + v[3] + 0.1);
            } else {
                EXPECT_LT(v[6], 0.0);
                EXPECT_LT(v[3], 0.0);
                EXPECT_LT(v[4], v[1]);
                EXPECT_GE(v[4], v[1] + v[3] - 0.1);
            }
        }
        EXPECT_EQ(rows, 4) << t.model;
    }
    // the guide's line 1
    const int qs = find_line(report, "* MAXIMUM LINE TENSIONS. LF AND WF MOTION *");
    EXPECT_EQ(numbers_of(report, "   1 ", qs), (std::vector<double>{1, 758.4, 65.2, 215.6, 916.1, 29.4, 123.3, 1039.4, 5.77, 1}));
    const int sam = find_line(report, "* MAXIMUM LINE TENSIONS. LF AND WF MOTION *", qs + 1);
    const auto l1 = numbers_of(report, "   1 ", sam);
    ASSERT_EQ(l1.size(), 10u);
    EXPECT_EQ(l1[4], 916.1);
    EXPECT_EQ(l1[6], 151.8);
    EXPECT_EQ(l1[7], 1067.8);
}

TEST(GuideStatements, VesselMotionLinearisesTheLfModelAtTheFirstLocationOfAVisit) {
    // motion.inp's WF + LF visit goes on to a fairlead and a point; a second visit takes the origin again
    ProgramFolder dir;
    copy_folder(dir, "examples/semisub");
    dir.copy_from_source("examples/semisub/motion.inp", "PELHOR.INP");
    ASSERT_TRUE(edit_file(dir, "PELHOR.INP",
                          {{" YES                           ' Results to file ? (N)\n Return                        ' VESSEL MOTION",
                            " YES                           ' Results to file ? (N)\n FAIRLEAD\n 1\n NO\n 2\n 10\n 0\n 0\n"
                            " NO\n Return\n VESSEL MOTION\n WF + LF MOTION\n VESSEL ORIGIN\n NO\n NO\n NO\n Return"}}));
    const auto run = run_here(dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto& listing = run.listing;
    // four locations, two visits: the model and its two questions once a visit
    EXPECT_EQ(count_lines(listing, "* LF + WF MOTION *"), 4);
    EXPECT_EQ(count_lines(listing, "COEFFICENT MATRICES OF LINEARIZED LF MODEL"), 2);
    EXPECT_EQ(count_lines(listing, "Show eigensystem ? (N)"), 2);
    EXPECT_EQ(count_lines(listing, "Line number "), 1);
    // the fairlead and the point come straight after the origin's statistics, without the questions
    const int fairlead = find_line(listing, "Line number ");
    const int second_visit = find_line(listing, "COEFFICENT MATRICES OF LINEARIZED LF MODEL",
                                       find_line(listing, "COEFFICENT MATRICES OF LINEARIZED LF MODEL") + 1);
    ASSERT_GT(second_visit, fairlead);
    EXPECT_EQ(find_line(std::vector<std::string>(listing.begin() + fairlead, listing.begin() + second_visit),
                        "Show eigensystem ?"),
              -1);
}

// The pick menus of a listing in order, a menu shown again after each pick counted once: each a list of
// its items (number 1 up) as shown.
std::vector<std::vector<std::string>> pick_menus(const std::vector<std::string>& listing) {
    static const std::regex item(R"(^ I +([0-9]+) : (.*[^ ]) *$)");
    std::vector<std::vector<std::string>> menus;
    std::vector<std::string>* current = nullptr;
    std::vector<std::string> reading;
    const auto close = [&] {
        if (current == nullptr) return;
        if (menus.empty() || menus.back() != reading) menus.push_back(reading);
        current = nullptr;
    };
    for (const auto& line : listing) {
        if (line.rfind(" I->  PICK ONE ITEM FOR SAVING", 0) == 0) {
            close();
            reading.clear();
            current = &reading;
            continue;
        }
        if (current == nullptr) continue;
        std::smatch m;
        if (std::regex_match(line, m, item)) {
            if (m[1] != "0") current->push_back(m[2]);
        } else if (line.rfind(" I->", 0) == 0) {
            close();
        }
    }
    close();
    return menus;
}

TEST(GuideStatements, LongTermPickMenusOfTheEnvironmentRecordAndTheExternalForces) {
    // the semi-submersible's long-term runs in 6 and 3 DOF: READ ENVIRONMENT FILE on a keyed record
    // (time words, wind, current, waves, wave direction), then the external forces about the origin and
    // about the reference point, then the equilibrium
    struct Case {
        const char* answers;
        std::size_t forces, equilibrium;  // items of each force menu, of the equilibrium menu
        std::vector<std::pair<std::size_t, std::string>> origin, reference;  // (item, text)
    };
    const Case cases[] = {
        {"examples/semisub/longterm6.inp", 24, 6,
         {{1, "Wind force surge,  kN"}, {18, "Current moment yaw,   kNm"}, {19, "Total force surge,  kN"}, {24, "Total moment yaw,   kNm"}},
         {{1, "Wind force_RP surge,  kN"}, {18, "Current moment_RP yaw,   kNm"}, {19, "Total force_RP surge,  kN"},
          {24, "Total moment_RP yaw,   kNm"}}},
        {"examples/semisub/longterm3.inp", 12, 3,
         {{1, "Wind force surge, kN"}, {10, "Total environmental force,     kN"}, {11, "Environmental force direction, deg"},
          {12, "Total yaw moment, kNm"}},
         {{1, "Wind force_RP surge, kN"}, {10, "Total force_RP surge,   kN"}, {11, "Total force_RP sway,   kN"},
          {12, "Total moment_RP yaw,   kNm"}}},
    };
    const std::vector<std::vector<std::string>> environment = {
        {"TIME1 on ENVFIL", "TIME2 on ENVFIL", "TIME3 on ENVFIL", "TIME4 on ENVFIL", "TIME5 on ENVFIL"},
        {"MEAN WIND SPEED", "REF HEIGHT", "WIND DIR"},
        {"CURRENT SPEED", "CURRENT DIR"},
        {"SIGNIFICANT WAVE HEIGHT", "PEAK PERIOD", "BETA", "GAMMA"},
        {"WAVE DIRECTION", "SHORT-CRESTED PARAMETER"}};
    for (const auto& c : cases) {
        ProgramFolder dir;
        copy_folder(dir, "examples/semisub");
        const auto run = run_answer_file(dir, c.answers);
        ASSERT_EQ(run.status, 0) << c.answers << run.err;
        const auto menus = pick_menus(run.listing);
        ASSERT_GE(menus.size(), 8u) << c.answers;
        for (std::size_t k = 0; k < environment.size(); ++k) EXPECT_EQ(menus[k], environment[k]) << c.answers << k;
        ASSERT_EQ(menus[5].size(), c.forces) << c.answers;
        ASSERT_EQ(menus[6].size(), c.forces) << c.answers;
        for (const auto& [item, text] : c.origin) EXPECT_EQ(menus[5][item - 1], text) << c.answers << item;
        for (const auto& [item, text] : c.reference) EXPECT_EQ(menus[6][item - 1], text) << c.answers << item;
        ASSERT_EQ(menus[7].size(), c.equilibrium) << c.answers;
        EXPECT_EQ(menus[7][0], "X_pos Equilibrium");
        // the segment question is offered with N
        EXPECT_NE(find_line(run.listing, " Calculate results for each segment? (N)"), -1) << c.answers;
    }
    EXPECT_EQ(source("docs/load-cases.md").find("each segment? (Y)"), std::string::npos);
}

TEST(GuideStatements, TerminalPausesAfterFileReads) {
    // the terminal dialogue on the guide's files: each READ SYSTEM item with its file, then Return and
    // Terminate; the pauses the guide names, and none after the others
    struct Case {
        std::vector<std::string> read;
        int pauses;
    };
    const Case cases[] = {
        {{"MOORING SYSTEM", "semisub.pel"}, 1},
        {{"MOORING SYSTEM", "mooring.pel"}, 2},  // its warning "Break load not given for line 4" pauses too
        {{"ALL DATA", "vessel6.kor", "n"}, 0},
        {{"MASS", "vessel6.kor"}, 1},
        {{"CURRENT AND DAMPING COEFFICIENTS", "vessel6.kor", "n"}, 1},
        {{"WIND COEFFICIENTS", "vessel6.kor"}, 1},
        {{"MOTION TRANSFER FUNCTIONS", "vessel6.kor"}, 0},
        {{"WAVE-DRIFT COEFFICIENTS", "vessel6.kor"}, 0},
        {{"LINE DYNAMICS TRANSFER FUNCTIONS", "linedyn.dat"}, 1},
        {{"THRUSTER DATA", "thrusters.pel"}, 1},
        {{"AUTOMATIC THRUSTER ASSISTANCE DATA", "thrusters.pel", "YES"}, 0},
        {{"CURVE DATA", "curves.dat"}, 1},
    };
    for (const auto& c : cases) {
        ProgramFolder dir;
        copy_folder(dir, "docs/examples");
        dir.copy_from_source("examples/semisub/semisub.pel");
        std::vector<std::string> answers = {"n", "6", "REPORT.DAT", "n", "Pauses", "/", "READ SYSTEM"};
        answers.insert(answers.end(), c.read.begin(), c.read.end());
        for (int k = 0; k < c.pauses; ++k) answers.emplace_back("");
        answers.emplace_back("0");
        answers.emplace_back("99");
        dir.write("stdin.txt", pelhor::test::answer_text(answers));
        pelhor::test::RunOptions options;
        options.input = "stdin.txt";
        options.environment = {{"PELHOR_SCREEN", "memory"}, {"PELHOR_SCREEN_DUMP", dir.path().string()}};
        options.unset = {"DISPLAY"};
        const auto outcome = dir.run({}, options);
        EXPECT_EQ(outcome.status, 0) << c.read[0] << outcome.err;
        const auto out = pelhor::test::text_lines(outcome.out);
        EXPECT_EQ(count_lines(out, "Press <return> to continue :"), c.pauses) << c.read[0];
    }
}

TEST(GuideStatements, ElasticityFactorMultipliesTheModulusAndTheTouchDownRowIsTheFirstGroundedNode) {
    // The semi-submersible's line 1 at 1500 kN: 900 m of chain, 1.8 kN/m in water, 15 m to 200 m
    // deep, friction 1.0 on the bed; EA = emod x emfact x pi dia^2/4 with dia 0.15 m. The file's
    // 1.0E8 with factor 1.0 and 0.5E8 with factor 2.0 give the same line, 0.5E8 with 1.0 a softer one.
    struct Case {
        const char* modulus_and_factor;
        double ea;
    };
    const double area = pi / 4.0 * 0.15 * 0.15;
    const Case cases[] = {{"1.0E8    1.0000", 1.0e8 * area}, {"0.5E8    2.0000", 1.0e8 * area}, {"0.5E8    1.0000", 0.5e8 * area}};
    double stiff_distance = 0.0;
    for (const auto& c : cases) {
        ProgramFolder dir;
        copy_folder(dir, "examples/semisub");
        ASSERT_TRUE(edit_file(dir, "semisub.pel", {{"1.0E8    1.0000", c.modulus_and_factor}}));
        const auto run = run_answer_text(dir, pelhor::test::answer_text(
                                           {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Touch-down", "/", "READ SYSTEM",
                                            "MOORING SYSTEM", "semisub.pel", "0", "SINGLE LINE COMPUTATION", "/", "/",
                                            "COMPUTATION OF LINE DATA", "1", "Tension", "1500", "n", "y", "n", "n", "n",
                                            "0", "99"}));
        ASSERT_EQ(run.status, 0) << c.modulus_and_factor << run.err;
        const std::vector<pelhor::test::Segment> line = {{900.0, 1.8, c.ea}};
        const double h = pelhor::test::horizontal_tension(1500.0, 185.0, line);
        const auto shot = pelhor::test::hang(1500.0, h, line, 1.0);
        const int data = find_line(run.listing, "* COMPUTATION OF LINE DATA");
        ASSERT_GE(data, 0);
        const double distance = value_after(run.listing, "Horizontal distance to anchor", data).at(0);
        EXPECT_NEAR(distance, shot.distance, 0.05) << c.modulus_and_factor;
        if (c.ea == 1.0e8 * area) stiff_distance = distance;
        else EXPECT_GT(distance - stiff_distance, 0.3) << "half the stiffness stretches the line further";
        if (std::string(c.modulus_and_factor) != "1.0E8    1.0000") continue;
        // the suspended part's horizontal projection in closed form: the touch-down point
        const double v = std::sqrt(1500.0 * 1500.0 - h * h);
        const double suspended = h / 1.8 * std::asinh(v / h) + h * v / (1.8 * c.ea);
        const double touchdown = value_after(run.listing, "Horizontal projection of suspended length", data).at(0);
        EXPECT_NEAR(touchdown, suspended, 0.05);
        EXPECT_NEAR(touchdown, 479.05, 0.005);
        const int row = find_line(run.listing, " - Touch-down", data);
        ASSERT_GT(row, data + 1);
        const auto grounded = all_numbers(run.listing[static_cast<std::size_t>(row)]);
        const auto above = all_numbers(run.listing[static_cast<std::size_t>(row - 1)]);
        ASSERT_EQ(grounded.size(), 5u);
        ASSERT_EQ(above.size(), 5u);
        // distance from the fairlead, depth: the row is the first node on the bed, past the touch-down point
        EXPECT_EQ(grounded[0], 495.68);
        EXPECT_EQ(grounded[1], 200.00);
        EXPECT_EQ(above[0], 450.66);
        EXPECT_EQ(above[1], 199.38);
        EXPECT_GT(grounded[0], touchdown);
        EXPECT_LT(above[0], touchdown);
    }
}

// The JONSWAP sea of the guide's vessel6.kor example, Hs 2 m, Tp 8 s, beta 1.25, sigma 0.07/0.09 and
// the gamma given, unscaled.
double vessel6_sea(double w, double gamma) {
    const double g = 9.81, wp = 2.0 * std::numbers::pi / 8.0;
    const double sigma = w <= wp ? 0.07 : 0.09;
    const double peak = std::exp(-(w - wp) * (w - wp) / (2.0 * sigma * sigma * wp * wp));
    return g * g / std::pow(w, 5) * std::exp(std::log(gamma) * peak - 1.25 * std::pow(wp / w, 4));
}

// The surge motion of the guide's vessel6.kor example over the sea's frequency grid: the JONSWAP sea
// of Hs 2 m, Tp 8 s, gamma 3.3 unless told, beta 1.25, sigma 0.07/0.09 (scaled so that its whole m0 is
// Hs^2/16) on 200 equal steps from one step up to 4 x 2 pi/Tp, trapezoidal rule; the surge amplitude
// 0.8 at 0.5 rad/s and 0.4 at 1.0 rad/s, linear between, held at those values outside or taken as zero.
// Returns the significant amplitude 2 sqrt(m0) and the zero-crossing period 2 pi sqrt(m0/m2).
std::pair<double, double> surge_on_the_grid(bool held, double gamma = 3.3) {
    const double wp = 2.0 * std::numbers::pi / 8.0;
    const auto jonswap = [&](double w) { return vessel6_sea(w, gamma); };
    double whole = 0.0;  // the unscaled m0 of the sea, midpoint rule to 60 rad/s
    for (int k = 0; k < 600000; ++k) whole += jonswap(0.05 + (k + 0.5) * 1e-4) * 1e-4;
    const double alpha = 4.0 / 16.0 / whole;
    const auto rao = [&](double w) {
        if (w < 0.5) return held ? 0.8 : 0.0;
        if (w > 1.0) return held ? 0.4 : 0.0;
        return 0.8 - 0.8 * (w - 0.5);
    };
    const double dw = 4.0 * wp / 200.0;
    double m0 = 0.0, m2 = 0.0;
    for (int k = 1; k <= 200; ++k) {
        const double w = k * dw, s = alpha * jonswap(w) * rao(w) * rao(w), weight = k == 1 || k == 200 ? 0.5 : 1.0;
        m0 += weight * s * dw;
        m2 += weight * w * w * s * dw;
    }
    return {2.0 * std::sqrt(m0), 2.0 * std::numbers::pi * std::sqrt(m0 / m2)};
}

TEST(GuideStatements, TransferFunctionsAreHeldAtTheirEndValuesOutsideTheirFrequencies) {
    ProgramFolder dir;
    const auto run = pelhor::test::run_guide_files(
        dir, {"@BATCH ON", "n", "6", "REPORT.DAT", "n", "Table ends", "/", "READ SYSTEM", "MOORING SYSTEM",
              "mooring.pel", "ALL DATA", "vessel6.kor", "n", "0", "DEFINE ENVIRONMENT", "WAVE", "JO", "2", "8", "/",
              "3.3", "/", "/", "0", "0", "0", "n", "VESSEL RESPONSE COMPUTATION", "VESSEL MOTION", "WF MOTION",
              "VESSEL ORIGIN", "0", "n", "0", "99"});
    ASSERT_EQ(run.status, 0) << run.err;
    const int wf = find_line(run.listing, "* WF MOTION *");
    ASSERT_GE(wf, 0);
    const int surge = find_line(run.listing, "degree of freedom:    SURGE", wf);
    ASSERT_GE(surge, 0);
    const auto [amplitude, period] = surge_on_the_grid(true);
    const auto [zero_amplitude, zero_period] = surge_on_the_grid(false);
    // the printout's two decimals; the program's own scale of the sea differs from the exact one by 0.1 %
    const double printed_amplitude = value_after(run.listing, "Significant amplitude", surge).at(0);
    const double printed_period = value_after(run.listing, "Zero crossing period", surge).at(0);
    EXPECT_NEAR(printed_amplitude, amplitude, 0.005 + 0.002 * amplitude);
    EXPECT_NEAR(printed_period, period, 0.005 + 1e-4 * period);
    EXPECT_DOUBLE_EQ(printed_period, 7.06);
    // the guide's figures: held 0.531 m and 7.06 s, zero outside 0.49 m and 8.07 s
    EXPECT_NEAR(amplitude, 0.531, 0.0015);
    EXPECT_NEAR(period, 7.06, 0.005);
    EXPECT_NEAR(zero_amplitude, 0.49, 0.005);
    EXPECT_NEAR(zero_period, 8.07, 0.005);
    const std::string guide = pelhor::test::joined_text(source("docs/file-formats.md"));
    EXPECT_NE(guide.find("gives a significant surge amplitude of 0.53 m and a zero-crossing period of 7.06 s: the "
                         "integral of S(w) |H(w)|^2 over the sea's frequency grid (200 steps up to 4 x 2 pi/Tp, here "
                         "3.14 rad/s, by the trapezoidal rule; see [DEFINE ENVIRONMENT](menus.md#define-environment)) "
                         "with H held at 0.4 above 1.0 rad/s and at 0.8 below 0.5 rad/s gives 0.531 m and 7.06 s, "
                         "what WF MOTION prints, where H taken as zero outside the table would give 0.49 m and "
                         "8.07 s."),
              std::string::npos);
    EXPECT_EQ(guide.find("6.95 s"), std::string::npos);
}

// The mean surge drift of the guide's vessel6.kor example in its sea with the gamma given, N: 2 x the
// integral of S(w) C(w), C from 1e4 N/m2 at 0.5 rad/s linearly to 5e4 at 1.0 rad/s and held beyond,
// the sea scaled to m0 = Hs^2/16 (midpoint rule to 60 rad/s).
double vessel6_drift(double gamma) {
    double whole = 0.0, drift = 0.0;
    for (int k = 0; k < 600000; ++k) {
        const double w = 0.05 + (k + 0.5) * 1e-4, s = vessel6_sea(w, gamma) * 1e-4;
        const double c = w < 0.5 ? 1e4 : (w > 1.0 ? 5e4 : 1e4 + 8e4 * (w - 0.5));
        whole += s;
        drift += 2.0 * s * c;
    }
    return drift * (4.0 / 16.0) / whole;
}

// The KORPA example's figures come with gamma 3.3, which the guide gives with the sea: choosing JO the
// Gamma question offers 1.0, and the guide says what the same steps give with it. Each gamma's
// printed drift and surge against the sea integrated by hand.
TEST(GuideStatements, KorpaExampleFiguresNeedTheGammaTheGuideGives) {
    struct Case {
        const char* gamma;  // the answer to Gamma
        double value, drift, amplitude, period;  // as the guide states them
    };
    for (const Case c : {Case{"3.3", 3.3, 18.8, 0.53, 7.06}, Case{"/", 1.0, 19.8, 0.51, 6.63}}) {
        ProgramFolder forces_dir;
        const auto forces = pelhor::test::run_guide_files(
            forces_dir, {"@BATCH ON", "n", "6", "REPORT.DAT", "n", "Guide KORPA", "/", "READ SYSTEM", "MOORING SYSTEM",
                         "mooring.pel", "ALL DATA", "vessel6.kor", "n", "0", "DEFINE ENVIRONMENT", "WIND", "I", "10",
                         "10", "0", "CURRENT", "1.0", "90", "0", "WAVE", "JO", "2", "8", "/", c.gamma, "/", "/", "0",
                         "0", "0", "n", "MOORING SYSTEM COMPUTATION", "YES", "99"});
        ASSERT_EQ(forces.status, 0) << c.gamma << forces.err;
        const int at = find_line(forces.report, "STATIC EXTERNAL FORCES");
        ASSERT_GE(at, 0);
        const auto wave = numbers_of(forces.report, " Wave ", at);
        ASSERT_EQ(wave.size(), 3u);
        EXPECT_EQ(wave[0], c.drift) << c.gamma;
        // the program's frequency grid ends at 4 x 2 pi/Tp: within 2 % of the whole integral
        EXPECT_NEAR(wave[0], vessel6_drift(c.value) / 1000.0, 0.02 * c.drift) << c.gamma;
        ProgramFolder motion_dir;
        const auto motion = pelhor::test::run_guide_files(
            motion_dir, {"@BATCH ON", "n", "6", "REPORT.DAT", "n", "Guide KORPA", "/", "READ SYSTEM", "MOORING SYSTEM",
                         "mooring.pel", "ALL DATA", "vessel6.kor", "n", "0", "DEFINE ENVIRONMENT", "WAVE", "JO", "2",
                         "8", "/", c.gamma, "/", "/", "0", "0", "0", "n", "VESSEL RESPONSE COMPUTATION",
                         "VESSEL MOTION", "WF MOTION", "VESSEL ORIGIN", "0", "n", "0", "99"});
        ASSERT_EQ(motion.status, 0) << c.gamma << motion.err;
        const int surge = find_line(motion.listing, "degree of freedom:    SURGE", find_line(motion.listing, "* WF MOTION *"));
        ASSERT_GE(surge, 0);
        const auto [amplitude, period] = surge_on_the_grid(true, c.value);
        const double printed_amplitude = value_after(motion.listing, "Significant amplitude", surge).at(0);
        const double printed_period = value_after(motion.listing, "Zero crossing period", surge).at(0);
        EXPECT_EQ(printed_amplitude, c.amplitude) << c.gamma;
        EXPECT_EQ(printed_period, c.period) << c.gamma;
        EXPECT_NEAR(printed_amplitude, amplitude, 0.005 + 0.002 * amplitude) << c.gamma;
        EXPECT_NEAR(printed_period, period, 0.005 + 1e-4 * period) << c.gamma;
    }
    const std::string guide = joined_text(source("docs/file-formats.md"));
    EXPECT_NE(guide.find("a JONSWAP sea of Hs 2 m, Tp 8 s and gamma 3.3 towards north (type the 3.3: choosing JO, "
                         "`Gamma` offers 1.0, with which the same steps give a wave drift of 19.8 kN and a surge of "
                         "0.51 m and 6.63 s instead of the figures below), STATIC EXTERNAL FORCES gives"),
              std::string::npos);
    EXPECT_NE(guide.find("and wave drift 18.8 kN surge."), std::string::npos);
}

// The significant amplitude 2 sqrt(m0) of a response with the amplitude `rao` at 0.5 and 1.0 rad/s
// (linear between, held outside) in the vessel6.kor example's sea, on its frequency grid as above.
double significant_on_the_grid(const std::array<double, 2>& rao) {
    const double wp = 2.0 * std::numbers::pi / 8.0;
    double whole = 0.0;
    for (int k = 0; k < 600000; ++k) whole += vessel6_sea(0.05 + (k + 0.5) * 1e-4, 3.3) * 1e-4;
    const double dw = 4.0 * wp / 200.0;
    double m0 = 0.0;
    for (int k = 1; k <= 200; ++k) {
        const double w = k * dw;
        const double h = w < 0.5 ? rao[0] : (w > 1.0 ? rao[1] : rao[0] + (rao[1] - rao[0]) * (w - 0.5) / 0.5);
        m0 += (k == 1 || k == 200 ? 0.5 : 1.0) * (4.0 / 16.0 / whole) * vessel6_sea(w, 3.3) * h * h * dw;
    }
    return 2.0 * std::sqrt(m0);
}

// Waves at 45 degrees lie halfway between two of vessel6.kor's directions (the file's 90 and 180,
// mirrored). The motion along a direction halfway between surge and heave at the origin is combined
// from surge and heave as complex numbers at each of the file's directions, and then its amplitude is
// interpolated between the two: by hand 0.5 |0.707 (0.9)| + 0.5 |0.707 (0.9 - 0.8i)| at 0.5 rad/s,
// and the like at 1.0 rad/s. Interpolating the complex values instead would give 7 to 10 % less.
TEST(GuideStatements, MotionAmplitudesAreInterpolatedBetweenWaveDirectionsAfterTheyAreCombined) {
    ProgramFolder dir;
    const auto run = pelhor::test::run_guide_files(
        dir, {"@BATCH ON", "n", "6", "REPORT.DAT", "n", "Between directions", "/", "READ SYSTEM", "MOORING SYSTEM",
              "mooring.pel", "ALL DATA", "vessel6.kor", "n", "0", "DEFINE ENVIRONMENT", "WAVE", "JO", "2", "8", "/",
              "3.3", "/", "/", "45", "0", "0", "n", "VESSEL RESPONSE COMPUTATION", "VESSEL MOTION", "WF MOTION",
              "POINT AND DIRECTION", "0", "0", "0", "0", "-45", "0", "n", "0", "99"});
    ASSERT_EQ(run.status, 0) << run.err;
    const int wf = find_line(run.listing, "* WF MOTION *");
    ASSERT_GE(wf, 0);
    const double printed = value_after(run.listing, "Significant amplitude", wf).at(0);
    const double c = std::sqrt(0.5);
    // the combined motion's amplitude at the file's directions 90 (heave alone) and 180 (surge at -90
    // degrees, heave at 0), at 0.5 and 1.0 rad/s
    const std::array<double, 2> at90{c * 0.9, c * 0.3};
    const std::array<double, 2> at180{c * std::hypot(0.9, 0.8), c * std::hypot(0.3, 0.4)};
    const double amplitudes = significant_on_the_grid({0.5 * (at90[0] + at180[0]), 0.5 * (at90[1] + at180[1])});
    const double complex_values = significant_on_the_grid(
        {std::abs(std::complex<double>(0.5 * c * 0.9 + 0.5 * c * 0.9, -0.5 * c * 0.8)),
         std::abs(std::complex<double>(0.5 * c * 0.3 + 0.5 * c * 0.3, -0.5 * c * 0.4))});
    EXPECT_NEAR(printed, amplitudes, 0.005 + 0.002 * amplitudes);
    EXPECT_GT(amplitudes - complex_values, 0.025);
    const std::string menus = joined_text(source("docs/menus.md"));
    EXPECT_NE(menus.find("For a wave direction between two of the file's, only the amplitude of that combined motion "
                         "is interpolated, linearly in the direction between the two neighbours (no phase is "
                         "interpolated), and then linearly in frequency onto the sea's frequency grid;"),
              std::string::npos);
}

// QUASI-STATIC's StD WF is the one-sided change of the table tension: the barge main job's line 1 with WF
// MOTION alone (its WF base the static position in both tables) gives T(X + sigma) - T(X) = 21.8 kN in
// the maximum and T(X) - T(X - sigma) = 21.2 kN in the minimum: the catenary stiffens as it is pulled.
TEST(GuideStatements, QuasiStaticStdWfIsTheOneSidedChangeOfTheTableTension) {
    const auto run = main_job_with("MAXIMUM LINE TENSIONS\nALL LINES\nWF MOTION\nQUASI-STATIC\nNO\nNO\nYES\nNO\nNO\n"
                                   "MINIMUM LINE TENSIONS\nALL LINES\nWF MOTION\nQUASI-STATIC\nNO\nYES\nNO\nNO\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto up = pelhor::test::table_row(run.report, "* MAXIMUM LINE TENSIONS. WF MOTION *", 1);
    const auto down = pelhor::test::table_row(run.report, "* MINIMUM LINE TENSIONS. WF MOTION *", 1);
    ASSERT_EQ(up.size(), 7u);  // line, static, StD WF, Max WF, Max Tot, factor, segment
    ASSERT_EQ(down.size(), 7u);
    EXPECT_EQ(up[1], 758.4);
    EXPECT_EQ(down[1], 758.4);
    EXPECT_EQ(up[2], 21.8);
    EXPECT_EQ(down[2], 21.2);
    EXPECT_GT(up[2], down[2]);
    EXPECT_GT(up[3], -down[3]);  // the extremes likewise: 92.5 up, 78.2 down
    const std::string menus = joined_text(source("docs/menus.md"));
    EXPECT_NE(menus.find("StD WF is T(X + sigma) - T(X), the one-sided change for the motion's standard deviation "
                         "sigma (T(X) - T(X - sigma) in MINIMUM LINE TENSIONS), not a standard deviation of the "
                         "tension, and Max WF likewise T(X + extreme) - T(X)."),
              std::string::npos);
    EXPECT_NE(menus.find("(the same line with WF MOTION alone: StD WF 21.8 kN in MAXIMUM and 21.2 kN in MINIMUM LINE "
                         "TENSIONS)"),
              std::string::npos);
}

TEST(GuideStatements, ReadmeNamesTheAnswerFileOfTheStiffnessMatrix) {
    const std::string readme = source("docs/README.md");
    EXPECT_NE(readme.find("`stiffness.inp` for the 6 x 6 matrix"), std::string::npos);
    // the matrix needs result detail 4, which stiffness.inp sets and restoring.inp does not
    EXPECT_NE(source("examples/semisub/stiffness.inp").find("@ RESULT 4"), std::string::npos);
    EXPECT_EQ(source("examples/semisub/restoring.inp").find("@ RESULT 4"), std::string::npos);
}

TEST(GuideStatements, StdWfIsTakenAtTheWfBase) {
    // The barge main job's quasi-static MAXIMUM LINE TENSIONS, then the same with WF MOTION alone, whose
    // WF tension is taken at the static position. Quasi-statically the WF tension is the line's stiffness
    // dT/dx times the fairlead's WF motion along the line, the same motion at both positions, so the two
    // standard deviations stand as the stiffness at the WF Base to that at the static tension: that of
    // the barge's chain (800 m, 1.0 kN/m in water, EA of 0.1 m at 1.0E8 kN/m2, 100 m from fairlead to
    // bed, friction 1) as an elastic catenary; the table's interpolation and the 0.1 kN of the printout
    // allowed (3 %).
    const auto run = main_job_with("MAXIMUM LINE TENSIONS\nALL LINES\nWF MOTION\nQUASI-STATIC\nNO\nNO\nYES\nNO\nNO\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const int both = find_line(run.report, "* MAXIMUM LINE TENSIONS. LF AND WF MOTION *");
    const int wf_only = find_line(run.report, "* MAXIMUM LINE TENSIONS. WF MOTION *");
    ASSERT_GE(both, 0);
    ASSERT_GE(wf_only, 0);
    // line, static, StD LF, Max LF, WF Base, StD WF, ...; line, static, StD WF, ...
    const auto at_base = numbers_of(run.report, "   1 ", both);
    const auto at_static = numbers_of(run.report, "   1 ", wf_only);
    ASSERT_EQ(at_base.size(), 10u);
    ASSERT_GE(at_static.size(), 3u);
    // the guide's WF Base and StD WF, and the static tension and StD WF of WF MOTION alone
    EXPECT_EQ((std::vector<double>{at_base[4], at_base[5], at_static[1], at_static[2]}),
              (std::vector<double>{916.1, 29.4, 758.4, 21.8}));
    const std::vector<pelhor::test::Segment> chain{{800.0, 1.0, 1.0e8 * pi * 0.1 * 0.1 / 4.0}};
    const auto distance = [&](double t) {
        return pelhor::test::hang(t, pelhor::test::horizontal_tension(t, 100.0, chain), chain, 1.0).distance;
    };
    const auto stiffness = [&](double t) { return 10.0 / (distance(t + 5.0) - distance(t - 5.0)); };
    const double ratio = at_base[5] / at_static[2];
    EXPECT_NEAR(ratio, stiffness(at_base[4]) / stiffness(at_static[1]), 0.03 * ratio);
    EXPECT_NE(source("docs/menus.md")
                  .find("StD WF 29.4 kN at\nthe WF Base of 916.1 kN; WF MOTION alone, at the static 758.4 kN, gives 21.8 kN"),
              std::string::npos);
}

// The semi-submersible's files with line 1 on a second characteristic: the same chain in two segments,
// 400 m and 500 m from the anchor, with a 100 kN clump weight (buoy 1) at their joint.
void semisub_with_clump(const ProgramFolder& dir) {
    copy_folder(dir, "examples/semisub");
    ASSERT_TRUE(edit_file(dir, "semisub.pel",
                          {{"     1      1      1      0      1", "     1      2      1      0      1"},
                           {"\nEND", "\nLINE CHARACTERISTIC DATA\n     2\n     2     20      2\n     2      1      0\n"
                                     "   0.0          15.0         200.0        8000.0       1.0\n"
                                     "     1      0     10      0    400.0      1    15000.0      2\n"
                                     "     2      0     10      1    500.0      1    15000.0      2\n"
                                     "   1  0.1500  1.0E8    1.0000   1.8        0.8700   2.4000   1.1500\n"
                                     "   2  0.1500  1.0E8    1.0000   1.8        0.8700   2.4000   1.1500\n"
                                     "BUOY DATA\n    1     1    1\n    0.0    100.0\n    0.0    0.0\nEND"}}));
}

// tensions.inp up to (not with) its `count`-th MAXIMUM LINE TENSIONS, then `more` and Terminate.
std::vector<std::string> tensions_answers(int count, const std::vector<std::string>& more) {
    std::vector<std::string> lines = pelhor::test::text_lines(source("examples/semisub/tensions.inp"));
    std::vector<std::string> answers;
    int seen = 0;
    for (const auto& l : lines) {
        if (l.rfind(" MAXIMUM LINE TENSIONS", 0) == 0 && ++seen == count) break;
        answers.push_back(l);
    }
    answers.insert(answers.end(), more.begin(), more.end());
    answers.emplace_back(" Terminate");
    return answers;
}

TEST(GuideStatements, SimplifiedDynamicModelLeavesOutLinesWithClumpWeights) {
    // tensions.inp's quasi-static and simplified dynamic runs with line 1 on a clump weight
    ProgramFolder dir;
    semisub_with_clump(dir);
    const auto run = run_answer_text(dir, tensions_answers(3, {}));
    ASSERT_EQ(run.status, 0) << run.err;
    const int qs = find_line(run.report, "* MAXIMUM LINE TENSIONS. LF AND WF MOTION *");
    const int sam = find_line(run.report, "* MAXIMUM LINE TENSIONS. LF AND WF MOTION *", qs + 1);
    ASSERT_GE(qs, 0);
    ASSERT_GT(sam, qs);
    EXPECT_NE(find_line(run.report, "WF tensions calculated using quasistatic model", qs), -1);
    EXPECT_NE(find_line(run.report, "WF tensions calculated using simplified dynamic model", sam), -1);
    for (const double line : {1.0, 2.0, 3.0}) {
        // quasi-static: every line computed, line, static ... factor, segment
        EXPECT_EQ(pelhor::test::table_row(run.report, "* MAXIMUM LINE TENSIONS. LF AND WF MOTION *", line, qs).size(),
                  10u)
            << line;
    }
    EXPECT_EQ(run.report.at(static_cast<std::size_t>(sam) + 5),
              "   1       ** Chosen method of calculation not applicable **");
    for (const double line : {2.0, 3.0})
        EXPECT_EQ(pelhor::test::table_row(run.report, "* MAXIMUM LINE TENSIONS. LF AND WF MOTION *", line, sam).size(),
                  10u)
            << line;
    EXPECT_NE(source("docs/menus.md").find("DYNAMIC MODEL leaves line 1 out and computes lines 2 and 3, QUASI-STATIC "
                                           "computes all three"),
              std::string::npos);
    // and the road of docs/README.md, step 11, says so where it asks for the three methods
    EXPECT_NE(joined_text(source("docs/README.md"))
                  .find("The SIMPLIFIED DYNAMIC MODEL leaves out a line with buoys or clump weights (\"** Chosen method "
                        "of calculation not applicable **\"; QUASI-STATIC computes it)."),
              std::string::npos);
}

TEST(GuideStatements, ResultLevelZeroLeavesOutTheQuestionsOfThePrintoutsItLeavesOut) {
    // tensions.inp up to its first MAXIMUM LINE TENSIONS at result level 0: without the printouts the
    // external forces' "Result to file ?" (SYSTEM item 7 and after the equilibrium) and the tension
    // table's "Show load on anchor ?" and "Results to file ?" are not asked; the recorded answers, made
    // at the starting level 1, run out of step
    const std::vector<std::string> start{" MAXIMUM LINE TENSIONS", " ALL LINES", " WF + LF MOTION", " QUASI-STATIC",
                                         " NO"};  // Calculate results for each segment?
    std::vector<std::string> at_level_1 = start, at_level_0 = start;
    at_level_1.insert(at_level_1.end(), {" NO", " YES"});  // Show load on anchor ?, Results to file ?
    for (auto* answers : {&at_level_1, &at_level_0}) answers->insert(answers->end(), {" NO", " NO"});  // the plots
    // the level set straight after the start-up questions
    const auto at_level = [](const std::string& level, std::vector<std::string> answers) {
        answers.insert(answers.begin() + 7, " @ RESULT " + level);
        return answers;
    };
    std::vector<std::string> level0;
    for (const auto& l : at_level("0", tensions_answers(1, at_level_0)))
        if (l.find("' Result to file ? (N)") == std::string::npos) level0.push_back(l);
    {
        ProgramFolder dir;
        copy_folder(dir, "examples/semisub");
        const auto run = run_answer_text(dir, level0);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(find_line(run.listing, "Show load on anchor ?"), -1);
        EXPECT_EQ(find_line(run.listing, "Result to file ? (N)"), -1);
        EXPECT_EQ(find_line(run.listing, "* MAXIMUM LINE TENSIONS. LF AND WF MOTION *"), -1);
    }
    {
        // the answers of the starting level replayed at level 0 run out of step
        ProgramFolder dir;
        copy_folder(dir, "examples/semisub");
        const auto run = run_answer_text(dir, at_level("0", tensions_answers(1, at_level_1)));
        EXPECT_EQ(run.status, 2);
        // and at level 1 they run to the end
        ProgramFolder dir1;
        copy_folder(dir1, "examples/semisub");
        EXPECT_EQ(run_answer_text(dir1, at_level("1", tensions_answers(1, at_level_1))).status, 0);
    }
    const std::string guide = source("docs/getting-started.md");
    EXPECT_NE(guide.find("MAXIMUM and MINIMUM LINE TENSIONS ask neither `Show load on anchor ? (N)` nor `Results to "
                         "file ? (N)`"),
              std::string::npos);
    EXPECT_NE(guide.find("the run starts at 1"), std::string::npos);
}

TEST(GuideStatements, TheWaveSpectrumIsIntegratedUpToFourTimesItsPeakFrequency) {
    // The semi-submersible in 3 DOF (equilibrium3.inp: JONSWAP Hs 4 m, gamma 3.3, towards north) with drift
    // coefficients of -1.0E+08 N/m2 in surge from 2.60 rad/s up and 0 up to 2.52 rad/s. The grid of 200
    // steps reaches 4 x 2 pi/Tp: 2.513 rad/s for Tp 10 s, short of the coefficients, so no drift force;
    // 2.539 rad/s for Tp 9.9 s, whose last two steps take the coefficients' rise. By hand: twice the
    // trapezoidal sum of coefficient x JONSWAP density over that grid, alpha as the environment
    // printout gives it.
    struct Case {
        const char* tp;
        double period;
        bool drift;
    };
    const Case cases[] = {{"10", 10.0, false}, {"9.9", 9.9, true}};
    for (const auto& c : cases) {
        ProgramFolder dir;
        copy_folder(dir, "examples/semisub");
        std::vector<std::string> kor = pelhor::test::text_lines(dir.text("semisub.kor"));
        const auto block =
            std::find_if(kor.begin(), kor.end(), [](const std::string& l) { return l.rfind("40000", 0) == 0; });
        ASSERT_NE(block, kor.end());
        kor.erase(block, kor.end());
        kor.insert(kor.end(), {"40000  Drift from 2.52 rad/s up", "40100         3         5",
                               "40201  2.50000E+00  2.52000E+00  2.60000E+00",
                               "40301         0.00        45.00        90.00       135.00       180.00"});
        for (int d = 1; d <= 5; ++d)
            for (int r = 1; r <= 3; ++r)
                kor.push_back("41" + std::to_string(d) + "0" + std::to_string(r) + (r == 3 ? "  -1.0E+08" : "  0.0") +
                              "  0.0  0.0  0.0  0.0  0.0");
        dir.write("semisub.kor", pelhor::test::answer_text(kor));
        std::vector<std::string> answers = pelhor::test::text_lines(source("examples/semisub/equilibrium3.inp"));
        const auto answering = [&answers](const std::string& question) {
            return std::find_if(answers.begin(), answers.end(),
                                [&](const std::string& l) { return l.find("' " + question) != std::string::npos; });
        };
        const auto period = answering("Peak period (s)");
        const auto forces = answering("Result to file ? (N)");
        ASSERT_NE(period, answers.end());
        ASSERT_NE(forces, answers.end());
        *period = std::string(" ") + c.tp;
        answers.erase(forces + 1, answers.end());
        answers.emplace_back(" Terminate");
        const auto run = run_answer_text(dir, answers);
        ASSERT_EQ(run.status, 0) << run.err;
        const int wave = find_line(run.report, "           Wave  ");
        ASSERT_GE(wave, 0);
        const auto printed = all_numbers(run.report[static_cast<std::size_t>(wave)]);
        if (!c.drift) {
            EXPECT_TRUE(printed.empty()) << run.report[static_cast<std::size_t>(wave)];
            continue;
        }
        ASSERT_EQ(printed.size(), 3u);
        const auto alpha = value_after(run.report, "Phillip constant (ALPHA)");
        ASSERT_EQ(alpha.size(), 1u);
        const double wp = 2.0 * pi / c.period, dw = 4.0 * wp / 200.0, g = 9.81;
        const auto density = [&](double w) {
            const double sigma = w <= wp ? 0.07 : 0.09;
            const double shape = std::exp(-(w - wp) * (w - wp) / (2.0 * sigma * sigma * wp * wp));
            return alpha[0] * g * g / std::pow(w, 5.0) * std::exp(std::log(3.3) * shape - 1.25 * std::pow(wp / w, 4.0));
        };
        const auto coefficient = [](double w) { return w <= 2.52 ? 0.0 : -1.0e8 * std::min(w - 2.52, 0.08) / 0.08; };
        double force = 0.0;
        for (int i = 1; i < 200; ++i) {
            const double a = i * dw, b = (i + 1) * dw;
            force += 0.5 * dw * (coefficient(a) * density(a) + coefficient(b) * density(b));
        }
        EXPECT_NEAR(printed[0], 2.0 * force / 1000.0, 0.05 + 0.01 * std::abs(force) / 500.0);
    }
    EXPECT_NE(source("docs/menus.md")
                  .find("200 equal steps from one step above zero up to four times its reference frequency"),
              std::string::npos);
}

TEST(GuideStatements, ANumericSpectrumIsResampledAndHoldsNothingBelowItsTable) {
    // DEFINE ENVIRONMENT, Wave, NUM, then VESSEL MOTION of a vessel moving 10 m/m in surge: the sea's m0
    // is (sigma / 10)^2. The guide: the table is resampled onto n = its rows (100 to 500) equal steps up
    // to its last frequency by linear interpolation, and the sea holds nothing below its first
    // frequency. By hand:
    // - 1 m2 s/rad from 0.50 to 1.00 rad/s: the table's own m0 is 0.5 m2 (a ramp from 0 at frequency
    //   0 up to the first row once made it 0.757; holding the first row down to the lowest frequency
    //   would make it 1.0);
    // - a one-row spike of 100 m2 s/rad at 0.70 rad/s in a table 0.005 rad/s apart from 0.50 to 1.00
    //   (0.5 m2 on its own frequencies): 101 rows, 101 steps of 1/101 rad/s; the trapezoidal sum of the
    //   table linearly interpolated at those steps, worked out below.
    struct Case {
        const char* what;
        std::string table;
        double m0;
    };
    std::string spike = "1 0.0\n";
    for (int i = 0; i <= 100; ++i) {
        char row[40];
        std::snprintf(row, sizeof row, "%.3f %.1f\n", 0.5 + 0.005 * i, i == 40 ? 100.0 : 0.0);
        spike += row;
    }
    double smeared = 0.0;
    const double dw = 1.0 / 101.0;
    for (int k = 1; k <= 101; ++k) smeared += (k == 101 ? 0.5 : 1.0) * 100.0 * std::max(0.0, 1.0 - std::abs(k * dw - 0.7) / 0.005);
    smeared *= dw;
    const Case cases[] = {
        {"flat from 0.50 to 1.00 rad/s", "1 0.0\n0.50 1.0\n1.00 1.0\n", 0.5},
        {"one-row spike of 0.5 m2", spike, smeared},
    };
    // the spike's energy is not what its own frequencies give
    EXPECT_GT(std::abs(smeared - 0.5), 0.05);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        dir.write("ves.kor", pelhor::test::surge_vessel("10.0"));  // surge 10 m/m, nothing else
        dir.write("numspe.dat", c.table);
        const auto run = run_answer_text(
            dir, {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Numeric spectrum", "/", "READ SYSTEM",
                  "MOTION TRANSFER FUNCTIONS", "ves.kor", "0", "DEFINE ENVIRONMENT", "3", "NUM", "/", "0", "n",
                  "VESSEL RESPONSE COMPUTATIONS", "VESSEL MOTION", "WF MOTION", "VESSEL ORIGIN", "0", "YES", "0",
                  "99"});
        ASSERT_EQ(run.status, 0) << run.err;
        const int surge = find_line(run.report, "1. degree of freedom:    SURGE");
        ASSERT_GE(surge, 0);
        const auto sigma = value_after(run.report, "Standard deviation .........................", surge);
        ASSERT_EQ(sigma.size(), 1u);
        // sigma printed to 0.01 m: m0 to 0.15 %
        EXPECT_NEAR(sigma[0] * sigma[0] / 100.0, c.m0, 0.01 * c.m0);
    }
    // the guide says so (its lines joined)
    const std::string menus = joined_text(source("docs/menus.md"));
    for (const char* statement :
         {"A numeric spectrum (NUM) is not used on its own frequencies: its table is resampled onto n equal steps",
          "n being its number of rows but at least 100 and at most 500, by linear interpolation",
          "The sea holds nothing below the table's first frequency",
          "1 m2 s/rad from 0.50 to 1.00 rad/s is a sea of m0 0.5 m2",
          "(101 rows, so 101 steps of 0.0099 rad/s) becomes 0.40 m2"})
        EXPECT_NE(menus.find(statement), std::string::npos) << statement;
    EXPECT_NEAR(smeared, 0.40, 0.005);
}

TEST(GuideStatements, TheMenusThatAReturnLeaves) {
    // COMPUTATION OF LINE DATA is shown again after its result: an answer file leaves it with 0.
    // Return from VESSEL MOTION's location menu leads to the VESSEL RESPONSE COMPUTATION menu.
    ProgramFolder dir;
    copy_folder(dir, "examples/semisub");
    std::vector<std::string> answers = pelhor::test::text_lines(source("examples/semisub/motion.inp"));
    const auto response = std::find_if(answers.begin(), answers.end(), [](const std::string& l) {
        return l.rfind(" VESSEL MOTION", 0) == 0;
    });
    ASSERT_NE(response, answers.end());
    answers.erase(response, answers.end());
    answers.insert(answers.end(), {" VESSEL MOTION", " WF MOTION", " VESSEL ORIGIN", " 0", " NO", " Return",
                                   " SINGLE LINE COMPUTATION", " COMPUTATION OF LINE DATA", " 1", " Tension", " 1500",
                                   " NO", " NO", " NO", " NO", " Return", " Terminate"});
    const auto run = run_answer_text(dir, answers);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto& listing = run.listing;
    const int motion = find_line(listing, "* WF MOTION *");
    ASSERT_GE(motion, 0);
    const int location_again = find_line(listing, "VESSEL MOTION", motion);
    const int response_menu = find_line(listing, "VESSEL RESPONSE COMPUTATION", location_again + 1);
    ASSERT_GE(location_again, 0);
    ASSERT_GT(response_menu, location_again);
    // no CALCULATION OF VESSEL MOTION between the location menu's Return and the response menu
    EXPECT_EQ(find_line(std::vector<std::string>(listing.begin() + location_again, listing.begin() + response_menu),
                        "CALCULATION OF VESSEL MOTION"),
              -1);
    const int line_data = find_line(listing, "* COMPUTATION OF LINE DATA (CAT - analysis) *");
    ASSERT_GE(line_data, 0);
    EXPECT_GE(find_line(listing, "COMPUTATION OF LINE DATA", line_data + 1), 0);
    const std::string guide = source("docs/menus.md");
    EXPECT_NE(guide.find("Return from the location menu ends the command and goes back to the\n  VESSEL RESPONSE "
                         "COMPUTATION menu"),
              std::string::npos);
    EXPECT_NE(guide.find("shown again after each result until Return, so an answer file ends the item with `0`"),
              std::string::npos);
}

TEST(GuideStatements, EquilibriumAsksForTheExternalForcesOnlyWhenTheVesselIsMoved) {
    // equilibrium3.inp with N to "Move vessel to equilibrium position? (Y)". The guide: only a moved
    // vessel gets the static external forces at its new position and their "Result to file ? (N)";
    // after N the next answer goes to the menu. The answers written that way run to the end; those of
    // the old wording, which asked "Result to file ? (N)" after either answer, end the batch run.
    const std::vector<std::string> recorded = pelhor::test::text_lines(source("examples/semisub/equilibrium3.inp"));
    std::vector<std::string> by_guide, by_old_wording;
    int moves = 0;
    for (const auto& line : recorded) {
        if (line.find("' Move vessel to equilibrium position? (Y)") != std::string::npos) {
            ++moves;
            by_guide.emplace_back(" NO                            ' Move vessel to equilibrium position? (Y)");
            by_old_wording.push_back(by_guide.back());
            continue;
        }
        by_old_wording.push_back(line);
        // the external forces' question after the equilibrium (the one after "Results to file ?")
        if (moves == 1 && line.find("' Result to file ? (N)") != std::string::npos) continue;
        by_guide.push_back(line);
    }
    ASSERT_EQ(moves, 1);
    ASSERT_EQ(by_guide.size() + 1, by_old_wording.size());
    {
        ProgramFolder dir;
        copy_folder(dir, "examples/semisub");
        const auto run = run_answer_text(dir, by_guide);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(find_line(run.report, "Last position is retained."), -1);
        // the external forces are printed once, on entering the menu, not again after the equilibrium
        EXPECT_EQ(count_lines(run.report, "STATIC EXTERNAL FORCES"), 1);
        // the waves' drift on the semi heading north in waves towards north pushes it north: the guide's
        // direction check (TheDriftCoefficientsShowTheWavesDirectionWhateverTheTimeFactor)
        const auto wave = numbers_of(run.report, " Wave ", find_line(run.report, "STATIC EXTERNAL FORCES"));
        ASSERT_GE(wave.size(), 1u);
        EXPECT_NEAR(wave[0], 19.6, 0.05);
        const int move = find_line(run.listing, "Move vessel to equilibrium position?");
        ASSERT_GE(move, 0);
        EXPECT_EQ(find_line(run.listing, "Result to file ? (N)", move), -1);
    }
    {
        ProgramFolder dir;
        copy_folder(dir, "examples/semisub");
        const auto run = run_answer_text(dir, by_old_wording);
        EXPECT_EQ(run.status, 2);
    }
    const std::string guide = source("docs/menus.md");
    EXPECT_NE(guide.find("Only when the vessel is moved (Y) does it then print the static external"), std::string::npos);
}

TEST(GuideStatements, TheDriftCoefficientsShowTheWavesDirectionWhateverTheTimeFactor) {
    // The guide's check of a file's directions (FROM or towards), which has no phase to depend on: the
    // drift row for waves from ahead (KORPA beta 0) is negative, pushing the vessel aft, and STATIC
    // EXTERNAL FORCES gives the "Wave" force the sign of the waves' travel. semisub.kor heading north
    // in waves towards north: record 41101 negative, the "Wave" surge +19.6 kN (the guide's figure).
    const auto korpa = pelhor::test::text_lines(source("examples/semisub/semisub.kor"));
    const int row = find_line(korpa, "41101 ");
    ASSERT_GE(row, 0);
    const auto values = all_numbers(korpa[static_cast<std::size_t>(row)]);
    ASSERT_GE(values.size(), 2u);
    EXPECT_LT(values[1], 0.0);
    EXPECT_NE(source("docs/conventions.md").find("41101 ... -5.06959E+00"), std::string::npos);
    // the force itself is read in EquilibriumAsksForTheExternalForcesOnlyWhenTheVesselIsMoved, whose
    // run prints the external forces on entering the menu
}

// semisub.kor with every transfer-function record 3dmff (direction d, motion m, frequency ff) passed
// through `change`(motion, phase in degrees), which returns the new phase; written as "name".
void write_changed_korpa(const ProgramFolder& dir, const std::string& name,
                         const std::function<double(int, double)>& change) {
    const std::regex record(R"(^(3[1-5]([1-6])\d\d)\s+(\S+)\s+(\S+)\s*$)");
    std::string out;
    for (const auto& line : pelhor::test::text_lines(dir.text("semisub.kor"))) {
        std::smatch m;
        if (!std::regex_match(line, m, record)) {
            out += line + "\n";
            continue;
        }
        double phase = std::remainder(change(std::stoi(m[2].str()), std::stod(m[4].str())), 360.0);
        if (phase <= -180.0) phase += 360.0;
        phase += 0.0;  // -0 written as 0
        char text[80];
        std::snprintf(text, sizeof text, "%s  %s  %9.2f\n", m[1].str().c_str(), m[3].str().c_str(), phase);
        out += text;
    }
    dir.write(name, out);
}

TEST(GuideStatements, LongWaveCheckTensionTransferFunctionsAndQuantileLabels) {
    // The semi-submersible with a damped heave, its phase -150 degrees at every frequency (a lag past
    // its natural period, as the time factor e^(+i omega t) gives), and the same file with its rows
    // half a turn off (the response to waves from beta + 180 at beta: for the semi, alike under a half
    // turn about the vertical, surge, sway, roll and pitch change sign) and then conjugated, the
    // guide's old fix for surge at +90 degrees in waves from ahead. Surge, sway, roll and pitch come
    // back as they were, so the long-wave check cannot tell the two files apart; heave comes back at
    // +150, and the quasi-static WF tensions of the two files differ (at the origin, waves towards
    // north). Then the same tension command by the two dynamic methods, answering Y to "Write mooring
    // tension transfer function to report file?": only the simplified dynamic model writes one; with
    // the quantile 0.999 chosen before, so that its labels show.
    ProgramFolder dir;
    copy_folder(dir, "examples/semisub");
    write_changed_korpa(dir, "damped.kor", [](int m, double phase) { return m == 3 ? -150.0 : phase; });
    write_changed_korpa(dir, "turned.kor", [](int m, double phase) {
        if (m == 3) phase = -150.0;
        if (m != 3 && m != 6) phase += 180.0;  // the rows half a turn off
        return -phase;                          // conjugated
    });
    const auto damped = pelhor::test::text_lines(dir.text("damped.kor")),
               turned = pelhor::test::text_lines(dir.text("turned.kor"));
    ASSERT_EQ(damped.size(), turned.size());
    int differing = 0;
    for (std::size_t i = 0; i < damped.size(); ++i) {
        if (damped[i] == turned[i]) continue;
        ++differing;
        // only heave (records 3d3ff) differs: -150 against +150 degrees
        EXPECT_EQ(damped[i].substr(2, 1), "3") << damped[i];
        EXPECT_NE(damped[i].find("-150.00"), std::string::npos) << damped[i];
        EXPECT_NE(turned[i].find(" 150.00"), std::string::npos) << turned[i];
    }
    EXPECT_EQ(differing, 5 * 9);  // five directions, nine frequencies

    std::vector<std::string> answers = pelhor::test::text_lines(source("examples/semisub/tensions.inp"));
    const auto end = std::find_if(answers.begin(), answers.end(), [](const std::string& l) {
        return l.find("' Print environment data to file ? (N)") != std::string::npos;
    });
    ASSERT_NE(end, answers.end());
    answers.erase(end + 1, answers.end());
    std::replace(answers.begin(), answers.end(), std::string(" semisub.kor"), std::string(" damped.kor"));
    const auto tensions = [&](const std::string& method, const std::string& write_tf) {
        answers.insert(answers.end(), {" MAXIMUM LINE TENSIONS", " ALL LINES", " WF MOTION", " " + method});
        if (!write_tf.empty()) answers.push_back(" " + write_tf);  // Write mooring tension transfer function ...?
        answers.insert(answers.end(), {" NO", " NO", " YES", " NO", " NO"});
    };
    answers.insert(answers.end(), {" MOORING SYSTEM COMPUTATION", " NO"});
    tensions("QUASI-STATIC", "");
    answers.insert(answers.end(), {" SYSTEM", " READ SYSTEM", " MOTION TRANSFER FUNCTIONS", " turned.kor", " Return",
                                   " MOORING SYSTEM COMPUTATION", " NO"});
    tensions("QUASI-STATIC", "");
    // the largest quantile STATISTICAL PARAMETERS allows, 0.999, then the present choices shown again
    answers.insert(answers.end(), {" SYSTEM", " MODIFY SYSTEM", " STATISTICAL PARAMETERS", " 7", " 0.999", " 6", " 0",
                                   " STATISTICAL PARAMETERS", " 0", " Return", " MOORING SYSTEM COMPUTATION", " NO"});
    tensions("SIMPLIFIED DYNAMIC MODEL", "YES");
    tensions("ELEMENT METHOD", "YES");
    answers.emplace_back(" Terminate");
    const auto run = run_answer_text(dir, answers);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string guide = source("docs/menus.md");
    const std::string table = "* MAXIMUM LINE TENSIONS. WF MOTION *";
    int at[4], from = 0;
    for (int& a : at) {
        a = from = find_line(run.report, table, from);
        ASSERT_GE(a, 0);
        ++from;
    }
    // StD WF (column 3) of each line, damped file against the turned and conjugated one
    for (int line = 1; line <= 3; ++line) {
        const auto a = pelhor::test::table_row(run.report, table, line, at[0]);
        const auto b = pelhor::test::table_row(run.report, table, line, at[1]);
        ASSERT_GE(a.size(), 3u);
        ASSERT_GE(b.size(), 3u);
        EXPECT_GT(std::fabs(a[2] - b[2]), 0.04 * a[2]) << "line " << line;
        // the guide's figures, as printed
        const double guide_damped[3] = {32.9, 17.7, 17.7}, guide_turned[3] = {34.7, 15.9, 15.9};
        EXPECT_NEAR(a[2], guide_damped[line - 1], 0.05) << "line " << line;
        EXPECT_NEAR(b[2], guide_turned[line - 1], 0.05) << "line " << line;
    }
    // the simplified dynamic model writes a transfer function for each line, the element method none
    EXPECT_EQ(count_lines(std::vector<std::string>(run.report.begin() + at[1], run.report.begin() + at[2]),
                          "Transfer function for line"),
              3);
    EXPECT_EQ(count_lines(std::vector<std::string>(run.report.begin() + at[2] + 1, run.report.end()),
                          "Transfer function for line"),
              0);
    EXPECT_EQ(count_lines(run.report, "TRANSFER FUNCTION MOTION -----> TENSION"), 0);
    // the quantile 0.999 as each place prints it: one decimal, three, and two under the tension tables
    EXPECT_NE(find_line(run.listing, "Present quantile value:  1.0"), -1);
    EXPECT_NE(find_line(run.listing, "MAXIMA will be based on the0.999 quantile"), -1);
    EXPECT_EQ(count_lines(std::vector<std::string>(run.report.begin() + at[2], run.report.end()),
                          "Maxima: 1.00-quantile"),
              2);
    EXPECT_NE(guide.find("0.999, reads \"Maxima: 1.00-quantile\""), std::string::npos);
    EXPECT_NE(guide.find("(\"Present quantile value:  1.0\" for 0.999"), std::string::npos);
    EXPECT_NE(guide.find("but only the SIMPLIFIED DYNAMIC MODEL\nwrites one"), std::string::npos);
    const std::string conventions = source("docs/conventions.md");
    EXPECT_NE(conventions.find("look exactly alike here"), std::string::npos);
    EXPECT_NE(conventions.find("are 32.9, 17.7 and 17.7\n  kN with the first file, 34.7, 15.9 and 15.9 kN"),
              std::string::npos);
}

// The answers of examples/semisub/tensions.inp up to its environment (the vessel in the system file's
// position), then `more`.
std::vector<std::string> semisub_environment(const std::vector<std::string>& more) {
    std::vector<std::string> answers = pelhor::test::text_lines(source("examples/semisub/tensions.inp"));
    const auto end = std::find_if(answers.begin(), answers.end(), [](const std::string& l) {
        return l.find("' Print environment data to file ? (N)") != std::string::npos;
    });
    if (end != answers.end()) answers.erase(end + 1, answers.end());
    answers.insert(answers.end(), more.begin(), more.end());
    return answers;
}

// MAXIMUM LINE TENSIONS of all lines, WF MOTION, by `method`, the table to the report file.
std::vector<std::string> wf_tensions(const std::string& method, bool rayleigh_options = false,
                                     bool rayleigh = false) {
    std::vector<std::string> a{" MAXIMUM LINE TENSIONS", " ALL LINES"};
    if (rayleigh_options) a.insert(a.end(), {" CALCULATION OPTIONS", " N", rayleigh ? " Y" : " N"});
    a.insert(a.end(), {" WF MOTION", " " + method, " NO", " NO", " NO", " YES", " NO", " NO"});
    return a;
}

TEST(GuideStatements, BothDynamicMethodsGiveNonRayleighMaximaAndTheHelpTextSaysSo) {
    // The semi-submersible's line 1 in the sea of tensions.inp, WF MOTION at the system file's position:
    // non-Rayleigh peaks (STATISTICAL PARAMETERS item 3, N) by the element method and the simplified
    // model, then Rayleigh peaks (CALCULATION OPTIONS) by both. The guide quotes the four rows and the
    // help text both places print, and the limitations set them against a time-domain reference.
    ProgramFolder dir;
    copy_folder(dir, "examples/semisub");
    std::vector<std::string> answers = semisub_environment({" MODIFY SYSTEM", " STATISTICAL PARAMETERS", " 3", " N",
                                                            " 0", " Return", " MOORING SYSTEM COMPUTATION", " NO"});
    for (const auto& command : {wf_tensions("ELEMENT METHOD"), wf_tensions("SIMPLIFIED DYNAMIC MODEL"),
                                wf_tensions("ELEMENT METHOD", true, true), wf_tensions("SIMPLIFIED DYNAMIC MODEL")})
        answers.insert(answers.end(), command.begin(), command.end());
    answers.emplace_back(" Terminate");
    const auto run = run_answer_text(dir, answers);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string table = "* MAXIMUM LINE TENSIONS. WF MOTION *";
    // line 1: static, StD WF, Max WF as the guide gives them; the note under each table
    struct Expected {
        double stdev, max_wf;
        const char* note;
    };
    const Expected expected[4] = {{101.8, 797.3, "  Max WF: Non-Rayleigh based"},
                                  {104.3, 520.2, "  Max WF: Non-Rayleigh based"},
                                  {101.8, 403.3, "  Max WF: Rayleigh based"},
                                  {104.3, 411.0, "  Max WF: Rayleigh based"}};
    int from = 0;
    for (const Expected& e : expected) {
        const int at = find_line(run.report, table, from);
        ASSERT_GE(at, 0);
        from = at + 1;
        const auto row = pelhor::test::table_row(run.report, table, 1, at);
        ASSERT_GE(row.size(), 4u);
        EXPECT_NEAR(row[1], 1492.9, 0.05);
        EXPECT_NEAR(row[2], e.stdev, 0.05);
        EXPECT_NEAR(row[3], e.max_wf, 0.05);
        EXPECT_EQ(find_line(run.report, e.note, at), find_line(run.report, "  Max WF: ", at)) << e.note;
    }
    // the help text of CALCULATION OPTIONS and of STATISTICAL PARAMETERS item 3 names both methods
    for (const char* first : {"For the calculation of maximum WF tension a non-Rayleigh method is",
                              "For calculation of maximum WF tension, a non-Rayleigh method is"}) {
        const int at = find_line(run.listing, first);
        ASSERT_GE(at, 0) << first;
        ASSERT_LT(at + 2, static_cast<int>(run.listing.size()));
        EXPECT_NE(run.listing[static_cast<std::size_t>(at + 1)].find(
                      "available with the Simplified Dynamic Model and the Element Method."),
                  std::string::npos);
        EXPECT_NE(run.listing[static_cast<std::size_t>(at + 2)].find(
                      "With the quasi-static method, Rayleigh-based extremes are calculated."),
                  std::string::npos);
    }
    const std::string menus = joined_text(source("docs/menus.md"));
    for (const char* statement :
         {"(\"... For the calculation of maximum WF tension a non-Rayleigh method is available with the Simplified "
          "Dynamic Model and the Element Method. With the quasi-static method, Rayleigh-based extremes are calculated.\")",
          "With N to the second, both dynamic methods give non-Rayleigh WF maxima",
          "WF MOTION at the system file's position (static 1492.9 kN), Max WF 797.3 kN by the ELEMENT METHOD with "
          "non-Rayleigh peaks and 403.3 kN with Rayleigh peaks (StD WF 101.8 kN), 520.2 and 411.0 kN by the "
          "SIMPLIFIED DYNAMIC MODEL (StD WF 104.3 kN)",
          "It runs only with non-Rayleigh WF peaks",
          "WF tension maxima of both dynamic methods: with N the SIMPLIFIED DYNAMIC MODEL gives them from its line's "
          "drag and the ELEMENT METHOD from its second pass"})
        EXPECT_NE(menus.find(statement), std::string::npos) << statement;
    EXPECT_EQ(menus.find("the non-Rayleigh method needs the SIMPLIFIED DYNAMIC MODEL"), std::string::npos);
    // against the time-domain reference's mean three-hour maximum of 686 kN (6.3 of its 108 kN)
    const std::string limitations = joined_text(source("docs/limitations.md"));
    for (const char* statement :
         {"mean three-hour maximum WF tension of 686 kN (scatter 114 kN; WF standard deviation 108 kN, so 6.3 standard "
          "deviations",
          "Max WF 797.3 kN (+16 %), the SIMPLIFIED DYNAMIC MODEL with non-Rayleigh peaks 520.2 kN (-24 %), and with "
          "Rayleigh peaks the two give 403.3 and 411.0 kN (-41 and -40 %); their standard deviations, 101.8 and "
          "104.3 kN, lie within 6 % of the reference"})
        EXPECT_NE(limitations.find(statement), std::string::npos) << statement;
    EXPECT_NEAR(686.0 / 108.0, 6.3, 0.1);  // 6.35 from the rounded figures
    for (const auto& [value, percent] : {std::pair{797.3, 16.0}, {520.2, -24.0}, {403.3, -41.0}, {411.0, -40.0}})
        EXPECT_NEAR(100.0 * (value / 686.0 - 1.0), percent, 0.5) << value;
    EXPECT_LT(std::fabs(104.3 / 108.0 - 1.0), 0.06);
    EXPECT_LT(std::fabs(101.8 / 108.0 - 1.0), 0.06);
}

TEST(GuideStatements, ElementMethodRefusesASeaOfMoreThanOneDirection) {
    // tensions.inp ends 0 with its long-crested sea (its test); spread by cos^2, or with a swell from
    // 90 degrees, the element method fails every line and the batch run ends with status 2, while the
    // quasi-static and simplified dynamic tables are computed
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> edit;
    };
    const std::string crest = " 0                             ' Short-crested representation\n";
    const Case cases[] = {
        {"cos^2 spreading", {{crest, " 2                             ' Short-crested representation\n"}}},
        // at report detail 3 as well: the failed lines get a note in place of their tensions along the line
        {"swell from 90 degrees",
         {{crest, crest + " Swell\n 2\n 14\n /\n 90\n"},
          {" MOORING SYSTEM COMPUTATION    ' SYSTEM\n", " MOORING SYSTEM COMPUTATION    ' SYSTEM\n @ FILE 3\n"}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder dir;
        copy_folder(dir, "examples/semisub");
        ASSERT_TRUE(edit_file(dir, "tensions.inp", c.edit));
        const auto run = run_answer_text(dir, dir.text("tensions.inp"));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(count_lines(run.listing, " Only unidir. wave allowed with FEM line dynamics"), 3);
        const std::string table = "* MAXIMUM LINE TENSIONS. LF AND WF MOTION *";
        const int qs = find_line(run.report, table), simplified = find_line(run.report, table, qs + 1),
                  element = find_line(run.report, table, simplified + 1);
        ASSERT_GE(qs, 0);
        ASSERT_GT(simplified, qs);
        ASSERT_GT(element, simplified);
        for (const int at : {qs, simplified}) {
            const auto row = pelhor::test::table_row(run.report, table, 2, at);
            ASSERT_EQ(row.size(), 10u);
            EXPECT_GT(row[5], 10.0);  // StD WF
        }
        for (int line = 1; line <= 3; ++line)
            EXPECT_EQ(run.report[static_cast<std::size_t>(element + 4 + line)],
                      "   " + std::to_string(line) + "       **  Computation failed  **");
        EXPECT_EQ(count_lines(run.report, "  No tensions along the line: its tension could not be computed"),
                  c.edit.size() == 2 ? 3 : 0);
        EXPECT_EQ(find_line(run.listing, "Calculation of tension along line failed"), -1);
    }
    const std::string menus = joined_text(source("docs/menus.md"));
    EXPECT_NE(menus.find("The ELEMENT METHOD takes a long-crested sea from one direction only. A sea of more than one "
                         "direction (a wave with `Short-crested representation` above 0, a swell from another direction "
                         "than the wave, an Ochi-Hubble sea whose two components come from two directions, a numeric "
                         "spectrum of several direction columns) fails every line: \"Only unidir. wave allowed with FEM "
                         "line dynamics\", each row \"** Computation failed **\", and a batch run ends with exit status 2"),
              std::string::npos);
    EXPECT_NE(menus.find("with `Short-crested representation` 2, or a swell from 90 degrees, every line fails"),
              std::string::npos);
    EXPECT_NE(joined_text(source("docs/limitations.md"))
                  .find("## Seas the element method refuses The ELEMENT METHOD takes a long-crested sea from one "
                        "direction only."),
              std::string::npos);
    EXPECT_NE(joined_text(source("docs/README.md"))
                  .find("The ELEMENT METHOD takes a long-crested sea from one direction only: with `Short-crested "
                        "representation` above 0, a swell from another direction or a sea of several directions every "
                        "line fails (\"Only unidir. wave allowed with FEM line dynamics\") and a batch run ends with "
                        "status 2"),
              std::string::npos);
}

// A terminal dialogue run in `dir` on the answers `lines` read from standard input (no window).
pelhor::test::ProgramOutcome terminal_run(ProgramFolder& dir, const std::vector<std::string>& lines) {
    dir.write("stdin.txt", pelhor::test::answer_text(lines));
    pelhor::test::RunOptions options;
    options.input = "stdin.txt";
    options.environment = {{"PELHOR_SCREEN", "memory"}, {"PELHOR_SCREEN_DUMP", dir.path().string()}};
    options.unset = {"DISPLAY"};
    return dir.run({}, options);
}

// What the listing holds: the same answers, with a swell deviation refused on the way, run in line mode
// (PELHOR.INP without @BATCH ON) and in the terminal dialogue. In line mode the listing has every
// question and the refusal's warning and reason; in the terminal dialogue the screen has them and the
// listing keeps only the end page, as the guide says.
TEST(GuideStatements, TheListingHoldsTheDialogueInLineModeAndTheEndPageOtherwise) {
    const std::vector<std::string> answers = {"n", "3", "REPORT.DAT", "n", "Listing", "/", "DEFINE ENVIRONMENT",
                                              "Swell", "2", "8", "9", "1", "0", "0", "n", "99"};
    const std::string reason = " The answer 9 is refused: the deviation must be less than the peak period of 8 s";
    ProgramFolder line_mode;
    line_mode.write("PELHOR.INP", pelhor::test::answer_text(answers));
    ASSERT_EQ(line_mode.run({"-L"}).status, 0);
    const auto full = line_mode.lines("PELHOR.LIS");
    EXPECT_GE(find_line(full, "Standard dev. in period (s)"), 0);
    EXPECT_GE(find_line(full, "** WARNING **"), 0);
    EXPECT_GE(find_line(full, reason), 0);
    EXPECT_GE(find_line(full, "P E L H O R    T E R M I N A T E D"), 0);

    ProgramFolder terminal;
    const auto run = terminal_run(terminal, answers);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Standard dev. in period (s)"), std::string::npos);
    EXPECT_NE(run.out.find(reason), std::string::npos);
    const auto end_only = terminal.lines("PELHOR.LIS");
    EXPECT_EQ(find_line(end_only, "Standard dev. in period (s)"), -1);
    EXPECT_EQ(find_line(end_only, "** WARNING **"), -1);
    EXPECT_EQ(find_line(end_only, "Long-term simulation"), -1);
    EXPECT_GE(find_line(end_only, "Report written to file:"), 0);
    EXPECT_GE(find_line(end_only, "P E L H O R    T E R M I N A T E D"), 0);
    EXPECT_LT(end_only.size(), 40u);

    const std::string started = joined_text(source("docs/getting-started.md"));
    EXPECT_NE(started.find("In the terminal dialogue and the dialogue window, which show the questions, menus, "
                           "printouts and messages themselves, it keeps only what was written after the last "
                           "question: the end page"),
              std::string::npos);
    const std::string menus = joined_text(source("docs/menus.md"));
    EXPECT_NE(menus.find("on the screen (in line mode, `pelhor -L`, in `PELHOR.LIS`, which in the terminal dialogue "
                         "and the dialogue window keeps only the run's end page) and asks the question again"),
              std::string::npos);
}

TEST(GuideStatements, ARecordedAnswerFileReplaysWithItsTerminateBeforeTheClose) {
    // The guide's recipe: record a run by @CREATE in the terminal dialogue, add 99 before the recorded
    // " @ CLOSE", replay it by @DO from a two-line PELHOR.INP. The file the guide shows is the file as
    // recorded; a 99 written after " @ CLOSE" is never read.
    ProgramFolder dir;
    dir.copy_from_source("examples/spread4.pel");
    const auto recorded = terminal_run(dir, {"@CREATE myrun", "n", "3", "REPORT.DAT", "n", "Recorded run", "/",
                                            "READ SYSTEM", "MOORING SYSTEM", "spread4.pel", "", "0", "@CLOSE", "99"});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const auto file = pelhor::test::text_lines(dir.text("MYRUN.MAC"));
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.back(), " @ CLOSE");
    // the guide shows the file line by line, indented by four blanks more
    const std::string guide = source("docs/getting-started.md");
    std::string shown;
    for (const auto& l : file) shown += "    " + l + "\n";
    EXPECT_NE(guide.find(shown), std::string::npos) << shown;
    EXPECT_NE(guide.find("Add a line `99` (or `Terminate`) before its last line, ` @ CLOSE`"), std::string::npos);

    std::vector<std::string> before(file.begin(), file.end() - 1), after = file;
    before.insert(before.end(), {" 99", " @ CLOSE"});
    after.emplace_back(" 99");
    dir.write("BEFORE.MAC", pelhor::test::answer_text(before));
    dir.write("AFTER.MAC", pelhor::test::answer_text(after));
    dir.write("PELHOR.INP", "@BATCH ON\n@DO before\n");
    EXPECT_EQ(run_here(dir).status, 0);
    dir.write("PELHOR.INP", "@BATCH ON\n@DO after\n");
    const auto late = run_here(dir);
    EXPECT_EQ(late.status, 2);
    EXPECT_NE(late.err.find("The answers have run out"), std::string::npos) << late.err;
}

TEST(GuideStatements, AnswersOutsideBatchModeAfterAWrongInputAndAtListPauses) {
    const std::string guide = source("docs/getting-started.md");
    // A word where a number is asked opens the Alternatives menu, which takes the next line.
    struct Answer {
        std::vector<std::string> dof;
        int status;
    };
    const Answer answers[] = {{{"4", "3"}, 0}, {{"x", "R", "3"}, 0}, {{"x", "I", "3"}, 0}, {{"x", "S", "3"}, 0},
                              {{"x", "3"}, 1}};
    for (const auto& a : answers) {
        ProgramFolder dir;
        std::vector<std::string> lines = {"n"};
        lines.insert(lines.end(), a.dof.begin(), a.dof.end());
        lines.insert(lines.end(), {"REPORT.DAT", "n", "Answers", "/", "99"});
        dir.write("PELHOR.INP", pelhor::test::answer_text(lines));
        const auto run = run_here(dir);
        EXPECT_EQ(run.status, a.status) << a.dof[0] << a.dof[1];
        EXPECT_EQ(find_line(run.listing, "I->   Alternatives") != -1, a.dof[0] == "x") << a.dof[1];
        EXPECT_EQ(dir.exists("REPORT.DAT"), a.status == 0) << a.dof[1];
    }
    for (const char* text : {"I->   Alternatives", "I       R = Read this parameter from keyboard",
                             "I       I = Ignore this line from macro file", "I       S = Stop reading from macro file",
                             "So `x`, `R`, `3` gives 3 degrees of freedom, while `x`, `3` gives the\n`3` to the menu"})
        EXPECT_NE(guide.find(text), std::string::npos) << text;

    // @LIST in the terminal dialogue: " S to stop listing :" after every 20th line, and the closing pause
    // where 5 lines or more follow the last of those (the guide's lengths)
    struct Listing {
        int lines, stops, pause;
    };
    const Listing listings[] = {{2, 0, 0}, {19, 0, 1}, {20, 1, 0}, {30, 1, 1}, {39, 1, 1}, {40, 2, 0}, {41, 2, 0},
                                {100, 5, 0}};
    for (const auto& l : listings) {
        ProgramFolder dir;
        std::string text;
        for (int i = 1; i <= l.lines; ++i) text += "line " + std::to_string(i) + "\n";
        dir.write("list.txt", text);
        std::vector<std::string> lines = {"n", "@LIST list.txt"};
        for (int k = 0; k < l.stops + l.pause; ++k) lines.emplace_back("");
        lines.insert(lines.end(), {"3", "REPORT.DAT", "n", "Listing", "/", "99"});
        const auto run = terminal_run(dir, lines);
        EXPECT_EQ(run.status, 0) << l.lines << " lines: " << run.err;
        const auto out = pelhor::test::text_lines(run.out);
        EXPECT_EQ(count_lines(out, "S to stop listing :"), l.stops) << l.lines;
        EXPECT_EQ(count_lines(out, "Press <return> to continue :"), l.pause) << l.lines;
    }
    EXPECT_NE(guide.find("a file of 19, 30 or 39 lines ends with the pause, one of 2, 20, 40, 41 or 100 lines does\nnot"),
              std::string::npos);
}

}  // namespace

