// The long-term cycles of the guide (docs/load-cases.md): the semi-submersible's 3-DOF and 6-DOF
// macro files, each with the line tensions of every sea state, replayed over the three records of
// semisub.env; the response file they write, read by its column widths as docs/file-formats.md shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "example_run.h"

namespace {

using pelhor::test::ProgramFolder;

// The values of one line of a response file: a blank, then 13 characters a value (G13.6).
std::vector<double> fixed_width_values(const std::string& line) {
    std::vector<double> v;
    for (std::size_t at = 1; at + 13 <= line.size(); at += 13) v.push_back(std::stod(line.substr(at, 13)));
    return v;
}

struct Cycle {
    const char* answers;
    std::vector<std::string> names;  // ID_RES.DAT, in the order of the picks
    int equilibrium_x, highest, line1_total;  // columns (0-based)
    double x_6_hours;                         // equilibrium X of the second sea state (m)
};

// Sea states of semisub.env: hour, wind (m/s), current (m/s), Hs (m).
const double sea_states[3][4] = {{0, 15, 0.5, 3}, {6, 20, 1.0, 4}, {12, 25, 1.0, 5}};

TEST(LongTermCycles, ThreeAndSixDofCyclesWriteOneRowPerSeaState) {
    const Cycle cycles[] = {
        {"examples/semisub/longterm3.inp",
         {"TIME4 on ENVFIL", "MEAN WIND SPEED", "CURRENT SPEED", "SIGNIFICANT WAVE HEIGHT",
          "Total environmental force,     kN", "X_pos Equilibrium", "Highest tension (kN)", "Line001 Max Ten Tot",
          "Line001 Max    TenAnc Tot"},
         5, 6, 7, 15.18},
        {"examples/semisub/longterm6.inp",
         {"TIME4 on ENVFIL", "MEAN WIND SPEED", "CURRENT SPEED", "SIGNIFICANT WAVE HEIGHT", "Total force surge,  kN",
          "X_pos Equilibrium", "ROLL  Equilibrium", "PITCH Equilibrium", "Highest tension (kN)",
          "Line001 Max Ten Tot", "Line001 Max    TenAnc Tot"},
         5, 8, 9, 15.35},
    };
    std::vector<double> head_sea_force[2];
    for (std::size_t c = 0; c < 2; ++c) {
        const auto& cycle = cycles[c];
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, "examples/semisub");
        const auto run = pelhor::test::run_answer_file(dir, cycle.answers);
        // the fourth pass finds no record: the planned end of the run
        ASSERT_EQ(run.status, 0) << cycle.answers << "\n" << run.err;
        EXPECT_EQ(pelhor::test::find_line(run.listing, "*** MACRO file error"), -1) << cycle.answers;
        std::vector<std::string> names;
        for (const auto& line : dir.lines("ID_RES.DAT"))
            if (line.size() > 7) names.push_back(line.substr(7, line.find_last_not_of(' ') - 6));
        EXPECT_EQ(names, cycle.names) << cycle.answers;
        const auto rows = dir.lines("RES.DAT");
        ASSERT_EQ(rows.size(), 3u) << cycle.answers;
        if (c == 0) {  // the guide shows the 3-DOF cycle and the response file it writes
            const std::string guide = pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/load-cases.md");
            EXPECT_NE(guide.find(dir.text("CYCLE3.MAC")), std::string::npos);
            for (const auto& row : rows)
                EXPECT_NE(guide.find(row.substr(0, row.find_last_not_of(' ') + 1) + "\n"), std::string::npos) << row;
            // head seas: the environmental force lies along the vessel's axis, 0.0 degrees in both blocks
            // of the first two passes (a sideways part a rounding error below zero was shown as 360.0)
            int along = 0;
            for (const auto& line : run.listing) {
                EXPECT_EQ(line.find("Dir. rel. vessel :  360.0 deg"), std::string::npos) << line;
                if (line.find("External Forces  :") != std::string::npos &&
                    line.find("Dir. rel. vessel :    0.0 deg") != std::string::npos)
                    ++along;
            }
            EXPECT_EQ(along, 4);
        }
        for (std::size_t r = 0; r < 3; ++r) {
            const auto v = fixed_width_values(rows[r]);
            ASSERT_EQ(v.size(), cycle.names.size()) << cycle.answers << " row " << r;
            for (std::size_t k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(v[k], sea_states[r][k]) << cycle.answers << " row " << r;
            // the wind and current forces of the vessel model alone, 1531.25 N/(m/s)^2 and 5.125e5 N/(m/s)^2
            // (examples/semisub/README.md); the rest is the mean wave drift, some 16-20 kN
            const double wind_current = 1.53125 * sea_states[r][1] * sea_states[r][1] +
                                        512.5 * sea_states[r][2] * sea_states[r][2];
            if (r < 2) {  // head seas: the total is the surge force in both models
                EXPECT_GT(v[4], wind_current + 10.0) << cycle.answers << " row " << r;
                EXPECT_LT(v[4], wind_current + 25.0) << cycle.answers << " row " << r;
                head_sea_force[c].push_back(v[4]);
            }
            // the highest tension of all lines is at least line 1's
            EXPECT_GE(v[static_cast<std::size_t>(cycle.highest)], v[static_cast<std::size_t>(cycle.line1_total)] - 0.01);
        }
        // the equilibrium of the second sea state as the guide's equilibrium examples give it
        EXPECT_NEAR(fixed_width_values(rows[1])[static_cast<std::size_t>(cycle.equilibrium_x)], cycle.x_6_hours, 0.01)
            << cycle.answers;
    }
    ASSERT_EQ(head_sea_force[0].size(), 2u);
    ASSERT_EQ(head_sea_force[1].size(), 2u);
    for (std::size_t r = 0; r < 2; ++r) EXPECT_NEAR(head_sea_force[0][r], head_sea_force[1][r], 0.01);
}

TEST(LongTermCycles, ResponseFileReadByColumnWidths) {
    ProgramFolder dir;
    pelhor::test::copy_folder(dir, "examples/semisub");
    const auto run = pelhor::test::run_answer_file(dir, "examples/semisub/longterm6.inp");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = dir.lines("RES.DAT");
    ASSERT_EQ(rows.size(), 3u);
    // the roll of the first sea state is a few 1e-7 degrees, written in E form, and the pitch that follows
    // is negative: the two touch, and a reader that splits at blanks finds one value too few
    EXPECT_NE(rows[0].find("E-"), std::string::npos) << rows[0];
    std::istringstream words(rows[0]);
    std::size_t word_count = 0;
    for (std::string word; words >> word;) ++word_count;
    EXPECT_EQ(word_count, 10u) << rows[0];

    // the guide's recipe, run by the Debian interpreter that scripts/install-deps.sh gives numpy
    const std::string script = "docs/examples/read_response.py";
    EXPECT_NE(pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/file-formats.md")
                  .find(pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / script)),
              std::string::npos)
        << "docs/file-formats.md shows " << script << " as it is";
    dir.copy_from_source(script);
    const auto read = pelhor::test::run_executable("/usr/bin/python3", dir.path(),
                                                   {"read_response.py", "RES.DAT", "ID_RES.DAT"});
    ASSERT_EQ(read.status, 0) << "python3 with numpy is needed (scripts/install-deps.sh): " << read.err;
    const auto out = pelhor::test::text_lines(read.out);
    ASSERT_EQ(out.size(), 4u) << read.out;
    // the guide shows the first line of the file and what the recipe makes of it
    const std::string guide = pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/file-formats.md");
    EXPECT_NE(guide.find(rows[0].substr(0, rows[0].find_last_not_of(' ') + 1) + "\n"), std::string::npos) << rows[0];
    EXPECT_NE(guide.find("`" + out[1] + "`"), std::string::npos) << out[1];
    EXPECT_EQ(out[0].rfind("11 columns: TIME4 on ENVFIL; ", 0), 0u) << out[0];
    for (std::size_t r = 0; r < 3; ++r) {
        const auto recipe = pelhor::test::all_numbers(out[r + 1]);
        const auto expected = fixed_width_values(rows[r]);
        ASSERT_EQ(recipe.size(), 11u) << out[r + 1];
        for (std::size_t k = 0; k < 11; ++k)
            EXPECT_NEAR(recipe[k], expected[k], 1e-6 * std::max(1.0, std::abs(expected[k]))) << r << " " << k;
    }
    // the pitch column read whole: at 20 m/s the equilibrium of equilibrium6.inp, -0.51 deg
    // (examples/semisub/README.md)
    EXPECT_NEAR(pelhor::test::all_numbers(out[2])[7], -0.51, 0.01);
}

}  // namespace

namespace {

// A sea state of Hs 0 under a 20 m/s wind in the 6-DOF cycle: the wind's gusts would drive LF motion,
// but the calm sea gives its force spectra no frequency, and the pass fails ("Less than two
// frequencies in force power spectra"). The run ends there with status 2,
// naming the record and the failure in the listing and on standard error; the first sea state's row
// is kept. It said "The answers have run out; question: Show load on anchor ? (N)" with answers left.
TEST(LongTermCycles, FailedPassNamesItsRecordAndFailure) {
    ProgramFolder dir;
    pelhor::test::copy_folder(dir, "examples/semisub");
    ASSERT_TRUE(pelhor::test::edit_file(dir, "semisub.env", {{"WA JO 4 10", "WA JO 0 10"}}));
    const auto run = pelhor::test::run_answer_file(dir, "examples/semisub/longterm6.inp");
    EXPECT_EQ(run.status, 2) << run.err;
    const std::string failure = "The pass of record 2 of the environment file semisub.env failed in COVCAL: "
                                "Less than two frequencies in force power spectra";
    EXPECT_NE(run.err.find("Error: " + failure), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("answers have run out"), std::string::npos) << run.err;
    const std::string listing = dir.text("PELHOR.LIS");
    EXPECT_NE(listing.find(" *** The pass of record 2 of the environment file semisub.env failed in COVCAL:\n"
                           " Less than two frequencies in force power spectra ***\n"
                           " The batch run ends (exit status 2)\n"),
              std::string::npos)
        << listing.substr(listing.size() > 1500 ? listing.size() - 1500 : 0);
    EXPECT_EQ(listing.find("answers have run out"), std::string::npos);
    const auto rows = dir.lines("RES.DAT");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(fixed_width_values(rows[0])[3], 3.0);
}

}  // namespace

namespace {

// The guide's advice, each pass of the 6-DOF cycle ended by MOVE VESSEL back to the start, as
// longterm6m.inp replays it. MOVE VESSEL then offers two pick menus (lines, position): a cycle written
// without their answers ends with status 2. With them the run ends with status 0 and its rows are
// longterm6.inp's: the semi-submersible's equilibria do not depend on where their search starts.
TEST(LongTermCycles, SixDofCycleMovedBackInEachPass) {
    ProgramFolder plain;
    pelhor::test::copy_folder(plain, "examples/semisub");
    const auto reference = pelhor::test::run_answer_file(plain, "examples/semisub/longterm6.inp");
    ASSERT_EQ(reference.status, 0) << reference.err;

    ProgramFolder dir;
    pelhor::test::copy_folder(dir, "examples/semisub");
    const auto run = pelhor::test::run_answer_file(dir, "examples/semisub/longterm6m.inp");
    ASSERT_EQ(run.status, 0) << run.err;
    // the equilibria to the solver's tolerance: the rows agree to a unit in the last digit (a tension's
    // 0.01 kN; the roll of the head seas, some 1e-7 degrees, not at all)
    const auto moved = dir.lines("RES.DAT"), rows = plain.lines("RES.DAT");
    ASSERT_EQ(moved.size(), 3u);
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t r = 0; r < 3; ++r) {
        const auto a = fixed_width_values(moved[r]), b = fixed_width_values(rows[r]);
        ASSERT_EQ(a.size(), 11u);
        ASSERT_EQ(b.size(), 11u);
        for (std::size_t k = 0; k < 11; ++k)
            EXPECT_NEAR(a[k], b[k], 1e-5 * std::max(1.0, std::abs(b[k])) + 1e-6) << "row " << r << " column " << k;
    }
    EXPECT_EQ(dir.lines("ID_RES.DAT"), plain.lines("ID_RES.DAT"));
    for (const char* item : {" I      2 : Line 1 Tension (kN)", " I      6 : Line 3 Tension (kN)",
                             " I      1 :  Position X1, m", " I      6 :  Heading, deg"})
        EXPECT_NE(pelhor::test::find_line(run.listing, item), -1) << item;
    // MOVE VESSEL ran in each of the three passes (the fourth finds no record and ends the run)
    int moves = 0;
    for (int at = pelhor::test::find_line(run.listing, "Select option > MOVE VESSEL"); at >= 0;
         at = pelhor::test::find_line(run.listing, "Select option > MOVE VESSEL", at + 1))
        ++moves;
    EXPECT_EQ(moves, 3);

    // the same cycle without the two Return of the pick menus
    ProgramFolder short_of;
    pelhor::test::copy_folder(short_of, "examples/semisub");
    const std::string picks = " Return                        ' PICK ONE ITEM FOR SAVING ; Return = End input\n";
    ASSERT_TRUE(pelhor::test::edit_file(short_of, "CYCLE6M.MAC",
                                        {{" NO                            ' Results to file ? (N)\n" + picks + picks,
                                          " NO                            ' Results to file ? (N)\n"}}));
    const auto failed = pelhor::test::run_answer_file(short_of, "examples/semisub/longterm6m.inp");
    EXPECT_EQ(failed.status, 2);

    // the guide shows the answers as the macro file has them, and the menus they answer
    const std::string guide = pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/load-cases.md");
    const std::string macro = dir.text("CYCLE6M.MAC");
    const std::size_t from = macro.find(" MOVE VESSEL"), to = macro.find("   SYSTEM                      '");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    EXPECT_NE(guide.find("```\n" + macro.substr(from, to - from) + "```\n"), std::string::npos);
    // CYCLE6M.MAC is CYCLE6.MAC with these answers before its SYSTEM
    std::string six = dir.text("CYCLE6.MAC");
    six.insert(six.find("   SYSTEM                      '"), macro.substr(from, to - from));
    EXPECT_EQ(six, macro);
    const std::string joined = pelhor::test::joined_text(guide);
    for (const char* statement :
         {"To start every pass from the same position, end each pass with MOVE VESSEL back to it, after the pass's "
          "last computation and before `SYSTEM` leaves MOORING SYSTEM COMPUTATION",
          "It ends with status 0 and writes the rows of `longterm6.inp` to the equilibrium's tolerance",
          "Without the two `Return` of the pick menus the run ends with status 2."})
        EXPECT_NE(joined.find(statement), std::string::npos) << statement;
    EXPECT_EQ(joined.find("move the vessel back in the pass (MOVE VESSEL) before its first computation"),
              std::string::npos);
}

}  // namespace

namespace {

// A hindcast of 21 keyed records over the 3-DOF cycle: ordinary seas, calm states of a few centimetres
// of every spectrum type (JONSWAP 0.05 m at 1.4 s and 0.3 m at 1.8 s, PM-1 0.15 m, DPS 0.03 m at 14.8 s,
// ...) and dead calms (no wind, no current, Hs 0) of every type. The previous program stopped at its
// first calm record (status 2: "would cut" refused the small seas, COVCAL failed on Hs 0). The run now
// goes to its end with one row a record, each with the record's hour, wind, current and height; in a
// dead calm nothing moves the vessel: no force, no offset, and the maximum tension of each line is its
// static tension (the "Static" column of that pass's table equals "Max Tot", its LF and WF parts 0).
TEST(LongTermCycles, HindcastWithCalmStatesOfEveryTypeRunsToItsEnd) {
    struct Record {
        double hour, wind, current, hs;
        const char* wave;
    };
    const Record records[] = {
        {0, 15, 0.5, 3, "JO 3 9 / 3.3 / / 0 0"},       {1, 0, 0, 0, "JO 0 0 / 3.3 / / 0 0"},
        {2, 5, 0.1, 0.05, "JO 0.05 1.4 / / / / 0 0"},  {3, 0, 0, 0, "PM-1 0 0 0"},
        {4, 5, 0.1, 0.15, "PM-1 0.15 0 0"},            {5, 0, 0, 0, "PM-2 0 0 0 0"},
        {6, 5, 0.1, 0.1, "PM-2 0.1 1.2 0 0"},          {7, 20, 1.0, 4, "JO 4 10 / 3.3 / / 0 0"},
        {8, 0, 0, 0, "DPS 0 0 0 0"},                   {9, 3, 0.1, 0.03, "DPS 0.03 14.8 0 0"},
        {10, 0, 0, 0, "OH 0 0 / / 0 0 / / 0"},         {11, 5, 0.1, 0.1, "OH 0.1 1.5 / / 0 0 / / 0"},
        {12, 10, 0.3, 0.3, "JO 0.3 1.8 / / / / 0 0"},  {13, 25, 1.0, 5, "JO 5 11 / 3.3 / / 30 0"},
        {14, 0, 0, 0, "JO 0 0 / 3.3 / / 0 0"},         {15, 8, 0.2, 0.2, "JO 0.2 1.6 / / / / 0 0"},
        {16, 0, 0, 0, "PM-1 0 0 0"},                   {17, 15, 0.5, 3, "DPS 3 9 0 0"},
        {18, 2, 0, 0.012, "PM-1 0.012 0 0"},           {19, 0, 0, 0, "DPS 0 0 0 0"},
        {20, 12, 0.4, 2, "JO 2 7 / 3.3 / / 0 0"},
    };
    constexpr std::size_t count = sizeof records / sizeof records[0];
    std::ostringstream env;
    env << "' A hindcast with calm states\n";
    for (const Record& r : records)
        env << "2026 1 1 " << r.hour << " 0  WI I " << r.wind << " 10 0  CU " << r.current << " 0 0  WA " << r.wave
            << "\n";
    ProgramFolder dir;
    pelhor::test::copy_folder(dir, "examples/semisub");
    dir.write("semisub.env", env.str());
    // one pass a record and one that finds the file's end
    ASSERT_TRUE(pelhor::test::edit_file(dir, "longterm3.inp", {{"@ DO CYCLE3 4", "@ DO CYCLE3 " + std::to_string(count + 1)}}));
    dir.write("PELHOR.INP", dir.text("longterm3.inp"));
    const auto run = pelhor::test::run_here(dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = dir.lines("RES.DAT");
    ASSERT_EQ(rows.size(), count);
    // line 1's row of each pass's table: Static, StD LF, Max LF, WF Base, StD WF, Max WF, Max Tot
    std::vector<std::vector<double>> tables;
    for (std::size_t k = 0; k + 5 < run.listing.size(); ++k)
        if (run.listing[k].find("* MAXIMUM LINE TENSIONS. LF AND WF MOTION *") != std::string::npos)
            tables.push_back(pelhor::test::all_numbers(run.listing[k + 5]));
    ASSERT_EQ(tables.size(), count);
    for (std::size_t r = 0; r < count; ++r) {
        const Record& record = records[r];
        SCOPED_TRACE(record.wave);
        const auto v = fixed_width_values(rows[r]);
        ASSERT_EQ(v.size(), 9u);
        EXPECT_DOUBLE_EQ(v[0], record.hour);
        EXPECT_NEAR(v[1], record.wind, 1e-6);
        EXPECT_NEAR(v[2], record.current, 1e-6);
        EXPECT_NEAR(v[3], record.hs, 1e-6);
        const auto& t = tables[r];
        ASSERT_GE(t.size(), 8u);
        EXPECT_NEAR(v[7], t[7], 0.051);  // line 1's maximum, as its table prints it
        if (record.wind == 0 && record.hs == 0) {
            EXPECT_EQ(v[4], 0.0);
            EXPECT_LT(std::abs(v[5]), 1e-3);
            EXPECT_EQ(t[7], t[1]);
            for (const std::size_t k : {2u, 3u, 5u, 6u}) EXPECT_EQ(t[k], 0.0) << k;
        } else if (record.hs >= 2) {
            EXPECT_GT(t[7], t[1] + 10.0);
        }
    }
}

}  // namespace
