// What the user's guide states of the program's behaviour, run through the program on the bundled
// examples: where answers are checked, the axes of the static mooring force, the columns of the tension
// table, when questions and pauses come, the pick menus of a long-term run, the line profile's
// touch-down row, the factor on the modulus of elasticity, and vessel tables outside their frequencies.
// Expected values are closed forms or hand calculations from the files, named at each check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "elastic_catenary.h"
#include "example_run.h"

namespace {

namespace fs = std::filesystem;
using pelhor::test::all_numbers;
using pelhor::test::copy_folder;
using pelhor::test::edit_file;
using pelhor::test::file_text;
using pelhor::test::find_line;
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

TEST(GuideStatements, WfBaseIsTheBaseOfTheWfExtreme) {
    // The barge main job, its quasi-static MAXIMUM LINE TENSIONS followed by the simplified dynamic model
    // and the quasi-static MINIMUM LINE TENSIONS: per line Max Tot = WF Base + Max WF, and the WF Base
    // lies between Static and Static + Max LF (Min LF below Static for the minimum)
    ProgramFolder dir;
    copy_folder(dir, "examples");  // the main job's PELHOR.INP with it
    ASSERT_TRUE(edit_file(dir, "PELHOR.INP",
                          {{" Terminate                     ' MOORING SYSTEM COMPUTATIONS",
                            "MAXIMUM LINE TENSIONS\nALL LINES\nWF + LF MOTION\nSIMPLIFIED DYNAMIC MODEL\nNO\nNO\nNO\n"
                            "YES\nNO\nNO\nMINIMUM LINE TENSIONS\nALL LINES\nWF + LF MOTION\nQUASI-STATIC\nNO\nYES\nNO\n"
                            "NO\n Terminate"}}));
    const auto run = run_here(dir);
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

TEST(GuideStatements, TransferFunctionsAreHeldAtTheirEndValuesOutsideTheirFrequencies) {
    // vessel6.kor: surge 0.8 at 0.5 rad/s and 0.4 at 1.0 rad/s for the program's wave direction 0.
    // A JONSWAP sea Hs 2 m, Tp 8 s, gamma 3.3 (sigma 0.07/0.09) towards north: 2 sqrt(m0) and
    // 2 pi sqrt(m0/m2) of S(w) |H(w)|^2, H linear between the two frequencies and held outside them,
    // are 0.531 m and 6.95 s (taken as zero outside they would be 0.492 m and 8.07 s)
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
    EXPECT_NEAR(value_after(run.listing, "Significant amplitude", surge).at(0), 0.531, 0.006);
    EXPECT_NEAR(value_after(run.listing, "Zero crossing period", surge).at(0), 6.95, 0.15);
}

TEST(GuideStatements, ReadmeNamesTheAnswerFileOfTheStiffnessMatrix) {
    const std::string readme = source("docs/README.md");
    EXPECT_NE(readme.find("`stiffness.inp` for the 6 x 6 matrix"), std::string::npos);
    // the matrix needs result detail 4, which stiffness.inp sets and restoring.inp does not
    EXPECT_NE(source("examples/semisub/stiffness.inp").find("@ RESULT 4"), std::string::npos);
    EXPECT_EQ(source("examples/semisub/restoring.inp").find("@ RESULT 4"), std::string::npos);
}

}  // namespace
