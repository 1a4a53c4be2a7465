// Whole-program runs of the warning that a tension lies beyond a line's tabulated characteristic: it
// goes to the report file as well as the listing, and TRANSIENT MOTION gives it as soon as the
// integration ends, before its printouts and plots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../examples/elastic_catenary.h"
#include "../examples/example_run.h"

namespace {

using pelhor::test::find_line;
using pelhor::test::ProgramFolder;

// The semi-submersible's line failure (examples/semisub/breakline.inp) with its characteristic's table
// ending at tmax 1900 kN instead of 8000 kN. At the intact 6-DOF equilibrium (15.35 m north, 0.65 m
// down, pitch -0.51 deg) lines 2 and 3 hold 2036.3 kN (closed-form elastic catenary with bed friction
// to the fairleads' own positions, as in the semi-submersible's tests): beyond the table, whose
// straight continuation the warning quotes (2 %).
TEST(TableLimitProgram, WarningInTheReportAndAtTheEndOfTheTransientIntegration) {
    ProgramFolder dir;
    pelhor::test::copy_folder(dir, "examples/semisub");
    ASSERT_TRUE(pelhor::test::edit_file(dir, "semisub.pel",
                                        {{"   0.0          15.0         200.0        8000.0       1.0",
                                          "   0.0          15.0         200.0        1900.0       1.0"}}));
    const auto run = pelhor::test::run_answer_file(dir, "examples/semisub/breakline.inp");
    EXPECT_EQ(run.status, 0);
    const auto warning = [](const std::vector<std::string>& lines, const std::string& routine, int line, int from) {
        const int banner = find_line(lines, " WARNING from " + routine + " ", from);
        if (banner < 0) return -1;
        const std::string& text = lines[static_cast<std::size_t>(banner) + 1];
        const std::string head = " Tension in Line" + std::string(line < 10 ? "  " : " ") + std::to_string(line) + " (";
        EXPECT_EQ(text.rfind(head, 0), 0u) << text;
        EXPECT_NEAR(std::stod(text.substr(head.size(), 6)), 2036.3, 0.02 * 2036.3) << text;
        EXPECT_EQ(lines[static_cast<std::size_t>(banner) + 3], " tmax =  1900. kN; beyond it the table is extrapolated.");
        return banner;
    };
    // the equilibrium's warnings, in the listing and the report alike
    for (const auto& lines : {run.listing, run.report}) {
        EXPECT_GE(warning(lines, "EQPOS", 2, 0), 0);
        EXPECT_GE(warning(lines, "EQPOS", 3, warning(lines, "EQPOS", 2, 0) + 1), 0);
    }
    // the transient starts at the intact equilibrium: line 3 beyond its table at once. The warning
    // follows the integration and comes before its results, its plots and the last question.
    const int transient = warning(run.listing, "TRAADM", 3, 0);
    ASSERT_GE(transient, 0);
    EXPECT_LT(find_line(run.listing, "Simulation time (s)"), transient);
    for (const char* later : {"Maximum tension during transient occurs", "Plot to file ? (N)",
                              "Shall vessel remain in last position of transient ?"})
        EXPECT_GT(find_line(run.listing, later), transient) << later;
    const int in_report = warning(run.report, "TRAADM", 3, 0);
    ASSERT_GE(in_report, 0);
    EXPECT_LT(in_report, find_line(run.report, "Maximum tension during transient occurs"));
}

// examples/semisub copied to dir; its tensions.inp's answers up to the n-th MAXIMUM LINE TENSIONS
// (from 1), ended by Terminate.
std::string semisub_answers_before_maximum(const ProgramFolder& dir, int n) {
    pelhor::test::copy_folder(dir, "examples/semisub");
    const std::string answers = dir.text("tensions.inp");
    std::size_t at = 0;
    for (int k = 1; k <= n && at != std::string::npos; ++k)
        at = answers.find(" MAXIMUM LINE TENSIONS", k == 1 ? 0 : at + 1);
    return answers.substr(0, at) + " Terminate\n";
}

// The tension (kN) a table warning's first line gives, or -1 when the line is no such warning.
double warned_tension(const std::string& text) {
    const auto open = text.find('('), close = text.find(" kN) exceeds max");
    if (text.rfind(" Tension in Line", 0) != 0 || open == std::string::npos || close == std::string::npos) return -1.0;
    return std::stod(text.substr(open + 1, close - open - 1));
}

// The semi-submersible's chain (900 m, 1.8 kN/m, EA 1.767e6 kN, bed friction 1) hanging from a
// fairlead `depth` m above its anchor with its anchor `distance` m away: the top tension (kN) of the
// own elastic catenary.
double semisub_chain_tension(double distance, double depth) {
    const std::vector<pelhor::test::Segment> chain{{900.0, 1.8, 1.0e8 * std::acos(-1.0) / 4 * 0.15 * 0.15}};
    return pelhor::test::tension_at_distance(distance, depth, chain, 1.0);
}

// The semi-submersible (two-level tables: level 1 at its fairleads' 185 m above the anchors, level 2 at
// 180 m) with tables ending at tmax 1550 kN, moved 2 m south and 8 m down in 6 DOF: line 1's fairlead
// stands 3 m below level 2, 857.78 m from its anchor (895.78, 0), past level 1's table, which the own
// catenary 185 m high would need some 1610 kN for there. The look-up continues level 1's table along
// its last two points and blends the levels, with the fairlead outside them, at weights -0.6 and 1.6:
// the line's tension comes out below 1550 kN, and the warning said it "exceeds" tmax. It names level
// 1 and its own tension, then the blended one that MOVE VESSEL prints; STATIC FORCE FROM MOORING
// SYSTEM and RESTORING FORCE/MOMENT at the same position warn in the same words.
TEST(TableLimitProgram, TwoLevelWarningNamesTheLevelWhoseTableWasOverrun) {
    ProgramFolder dir;
    pelhor::test::copy_folder(dir, "examples/semisub");
    ASSERT_TRUE(pelhor::test::edit_file(dir, "semisub.pel",
                                        {{"   0.0          15.0         200.0        8000.0       1.0",
                                          "   0.0          15.0         200.0        1550.0       1.0"}}));
    const auto run = pelhor::test::run_answer_text(
        dir, std::vector<std::string>{"@ BATCH ON", "n", "6", "REPORT.DAT", "n", "Two levels", "/", "READ SYSTEM",
                                      "MOORING SYSTEM", "semisub.pel", "ALL DATA (as listed above)", "semisub.kor", "n",
                                      "Return", "MOORING SYSTEM COMPUTATION", "NO", "MOVE VESSEL", "-2", "0", "8", "0",
                                      "0", "0", "YES", "NO", "STATIC FORCE FROM MOORING SYSTEM", "NO",
                                      "RESTORING FORCE/MOMENT", "NO", "0", "1", "NO", "NO", "NO", "Terminate"});
    EXPECT_EQ(run.status, 0) << run.err;
    // MOVE VESSEL's tension of line 1 (kN, to 0.1)
    const int moved = find_line(run.listing, "Line no.   Direction (deg)    Tension (kN)");
    ASSERT_GE(moved, 0);
    const auto row = pelhor::test::all_numbers(run.listing.at(static_cast<std::size_t>(moved) + 2));
    ASSERT_GE(row.size(), 3u);
    ASSERT_EQ(row[0], 1.0);
    const double printed = row[2];
    EXPECT_LT(printed, 1550.0);
    const double level_one = semisub_chain_tension(857.78, 185.0);
    EXPECT_GT(level_one, 1600.0);
    for (const char* routine : {"MOVE", "MOORING_STATIC_FORCE", "PDRES"}) {
        SCOPED_TRACE(routine);
        const int banner = find_line(run.listing, " WARNING from " + std::string(routine) + " ");
        ASSERT_GE(banner, 0);
        const auto text = [&](int k) { return run.listing.at(static_cast<std::size_t>(banner + k)); };
        const double warned = warned_tension(text(1));
        EXPECT_EQ(text(1).rfind(" Tension in Line  1 (", 0), 0u) << text(1);
        // the level's own tension past its table's end: a straight line beyond the catenary's curve
        EXPECT_NEAR(warned, level_one, 0.005 * level_one) << text(1);
        EXPECT_EQ(text(2), " tabulated value (tmax) in characteristic.");
        EXPECT_EQ(text(3), " tmax =  1550. kN; beyond it the table is extrapolated.");
        EXPECT_GT(warned, 1550.0);
        const std::string level = " Table of level 1 (ZL =  185.00 m) at the line's distance:";
        EXPECT_EQ(text(4).rfind(level, 0), 0u) << text(4);
        EXPECT_EQ(std::stod(text(4).substr(level.size())), warned) << text(4);
        const std::string blended = " blended between the levels at the fairlead's depth:";
        EXPECT_EQ(text(5).rfind(blended, 0), 0u) << text(5);
        EXPECT_NEAR(std::stod(text(5).substr(blended.size(), 7)), printed, 0.51) << text(5);
    }
    // the guide quotes this run
    const std::string guide = pelhor::test::joined_text(
        pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/menus.md"));
    const int banner = find_line(run.listing, " WARNING from MOVE ");
    ASSERT_GE(banner, 0);
    char statement[200];
    std::snprintf(statement, sizeof statement,
                  "MOVE VESSEL: line 1 \"( %.0f. kN) exceeds max\", its level 1 %.0f kN, blended %.0f kN, the tension "
                  "MOVE VESSEL prints",
                  warned_tension(run.listing.at(static_cast<std::size_t>(banner + 1))),
                  warned_tension(run.listing.at(static_cast<std::size_t>(banner + 1))), printed);
    EXPECT_NE(guide.find(statement), std::string::npos) << statement;
}

// An extreme steady load on the semi-submersible (wind 250 m/s, current 10 m/s, examples/semisub's
// tensions.inp up to the equilibrium, in 3 DOF): lines 2 and 3 settle far beyond their table, at more
// than 100,000 kN, and the warning writes each tension in full (it printed "(****** kN)"); line 1,
// within its table, is not warned of. By hand: the equilibrium 225.87 m north puts the fairleads of
// lines 2 and 3 988.3 m from their anchors, the lines at cos 0.6615 to the north; line 1, 630 m from
// its anchor, hangs slack. They hold the external 146,972.8 kN with 111,088 kN horizontal each, and
// a chain of 900 m at 1.8 kN/m adds at most 1620 kN vertical: 111,100 kN. The table's straight
// continuation of tension and horizontal tension beyond tmax keeps their ratio at tmax (2 % here).
TEST(TableLimitProgram, FarExtrapolatedTensionIsWrittenInFull) {
    ProgramFolder dir;
    dir.write("PELHOR.INP", semisub_answers_before_maximum(dir, 1));
    ASSERT_TRUE(pelhor::test::edit_file(dir, "PELHOR.INP",
                                        {{" 6                             ' Number of degrees",
                                          " 3                             ' Number of degrees"},
                                         {" 20                            ' Mean wind speed",
                                          " 250                           ' Mean wind speed"},
                                         {" 1.0                           ' Current speed",
                                          " 10                            ' Current speed"}}));
    const auto run = pelhor::test::run_here(dir);
    EXPECT_EQ(run.status, 0) << run.err;
    for (const auto& lines : {run.listing, run.report}) {
        EXPECT_LT(find_line(lines, " Tension in Line  1 ("), 0);
        for (const int line : {2, 3}) {
            const int at = find_line(lines, " Tension in Line  " + std::to_string(line) + " (");
            ASSERT_GE(at, 0) << line;
            const std::string& text = lines[static_cast<std::size_t>(at)];
            EXPECT_EQ(text.find('*'), std::string::npos) << text;
            const double tension = warned_tension(text);
            EXPECT_GT(tension, 100000.0) << text;
            EXPECT_NEAR(tension, 111100.0, 0.03 * 111100.0) << text;
            EXPECT_EQ(lines[static_cast<std::size_t>(at) + 2], " tmax =  8000. kN; beyond it the table is extrapolated.");
        }
    }
}

// The tables of MAXIMUM or MINIMUM LINE TENSIONS in a listing, each with the warnings of the table
// limit that follow it: per line its printed total (kN) and the tension its warning gives (kN), or no
// warning. Every listed line must be found; a warning of an unlisted line fails.
struct TensionTable {
    std::map<int, double> total, warned;
};

std::vector<TensionTable> tension_tables(const std::vector<std::string>& lines) {
    std::vector<TensionTable> tables;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(" Line  ----------------- Top tension (kN)", 0) == 0) {
            TensionTable t;
            for (std::size_t r = i + 2; r < lines.size(); ++r) {
                std::istringstream row(lines[r]);
                int line = 0;
                double v[8];
                if (!(row >> line)) break;
                for (double& x : v) row >> x;
                if (!row) break;
                t.total[line] = v[6];
            }
            tables.push_back(t);
        } else if (lines[i].find(" WARNING from MAXTEN ") != std::string::npos && !tables.empty() &&
                   i + 1 < lines.size()) {
            const std::string& text = lines[i + 1];
            if (const double tension = warned_tension(text); tension >= 0.0)
                tables.back().warned[std::stoi(text.substr(16, 3))] = tension;
        }
    }
    return tables;
}

// Each table's warnings are the lines whose printed total lies beyond tmax (8000 kN), with that
// total as printed (the warning rounds it to whole kN).
void expect_warned_beyond_the_table(const std::vector<TensionTable>& tables) {
    for (std::size_t k = 0; k < tables.size(); ++k) {
        const TensionTable& t = tables[k];
        ASSERT_EQ(t.total.size(), 3u) << "table " << k;
        for (const auto& [line, total] : t.total) {
            const auto w = t.warned.find(line);
            if (total > 8000.0) {
                ASSERT_NE(w, t.warned.end()) << "table " << k << " line " << line << " at " << total << " kN";
                EXPECT_NEAR(w->second, total, 0.51) << "table " << k << " line " << line;
            } else {
                EXPECT_EQ(w, t.warned.end()) << "table " << k << " line " << line << " at " << total << " kN warned as "
                                             << w->second << " kN";
            }
        }
        for (const auto& [line, tension] : t.warned) EXPECT_TRUE(t.total.count(line)) << line;
    }
}

// examples/semisub's tensions.inp (6 DOF: the quasi-static, simplified and element methods, then the
// minimum) in an extreme sea of Hs 30 m, Tp 15 s: the dynamic methods add WF tensions far beyond the
// table's 8000 kN to base tensions within it (lines 2 and 3 above 18,000 kN, line 1 above 10,000 kN)
// and were not warned of; the quasi-static maxima and the minima stay within the table and are not.
TEST(TableLimitProgram, ExtremeSeaWarnsOfTheLinesBeyondTheTableWithTheirPrintedTensions) {
    ProgramFolder dir;
    pelhor::test::copy_folder(dir, "examples/semisub");
    dir.write("PELHOR.INP", dir.text("tensions.inp"));
    ASSERT_TRUE(pelhor::test::edit_file(dir, "PELHOR.INP",
                                        {{" 4                             ' Significant wave height",
                                          " 30                            ' Significant wave height"},
                                         {" 10                            ' Peak period",
                                          " 15                            ' Peak period"}}));
    const auto run = pelhor::test::run_here(dir);
    EXPECT_EQ(run.status, 0) << run.err;
    const auto tables = tension_tables(run.listing);
    ASSERT_EQ(tables.size(), 4u);
    // the dynamic methods' maxima lie beyond the table, the others within it
    EXPECT_LT(tables[0].total.at(2), 8000.0);
    for (const std::size_t k : {1u, 2u})
        for (const int line : {1, 2, 3}) EXPECT_GT(tables[k].total.at(line), 8000.0) << k << " " << line;
    expect_warned_beyond_the_table(tables);
}

// The vessel moved 150 m north (MOVE VESSEL) under examples/semisub's sea, then its quasi-static
// MAXIMUM LINE TENSIONS: lines 2 and 3 far beyond their table; line 1's fairlead is nearer its
// anchor than the table's first distance, the chain hangs straight down and holds its weight over the
// 185 m from fairlead to anchor, 1.8 kN/m x 185 m = 333.0 kN, at the first point of the table. It was
// warned of as beyond the table ("Tension in Line  1 (  339. kN)"), and lines 2 and 3 with 68,305 kN
// from the LF model's sample offsets instead of their printed 66,606 kN.
TEST(TableLimitProgram, SlackLineBeforeTheTableIsNotWarnedOf) {
    ProgramFolder dir;
    const std::string answers = semisub_answers_before_maximum(dir, 2);
    const auto equilibrium = answers.find(" EQUILIBRIUM POSITION"), maximum = answers.find(" MAXIMUM LINE TENSIONS");
    ASSERT_NE(maximum, std::string::npos);
    dir.write("PELHOR.INP", answers.substr(0, equilibrium) + " MOVE VESSEL\n 150\n /\n /\n /\n /\n /\n YES\n NO\n" +
                                answers.substr(maximum));
    const auto run = pelhor::test::run_here(dir);
    EXPECT_EQ(run.status, 0) << run.err;
    const auto tables = tension_tables(run.listing);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_GE(find_line(run.listing, "   1    333.0 "), 0);
    EXPECT_LT(tables[0].total.at(1), 8000.0);
    EXPECT_GT(tables[0].total.at(2), 8000.0);
    expect_warned_beyond_the_table(tables);
}

// examples/semisub's equilibrium in 6 DOF under wind 100 m/s, current 3 m/s and Hs 15 m, Tp 15 s,
// then the quasi-static MAXIMUM LINE TENSIONS: the equilibrium warns of lines 2 and 3 with the
// tensions they hold where the vessel ends, the table's static column (17,878.9 kN); the solver's trial
// positions gave 18,471 kN.
TEST(TableLimitProgram, EquilibriumWarnsWithTheTensionsWhereItEnds) {
    ProgramFolder dir;
    dir.write("PELHOR.INP", semisub_answers_before_maximum(dir, 2));
    ASSERT_TRUE(pelhor::test::edit_file(dir, "PELHOR.INP",
                                        {{" 20                            ' Mean wind speed",
                                          " 100                           ' Mean wind speed"},
                                         {" 1.0                           ' Current speed",
                                          " 3                             ' Current speed"},
                                         {" 4                             ' Significant wave height",
                                          " 15                            ' Significant wave height"},
                                         {" 10                            ' Peak period",
                                          " 15                            ' Peak period"}}));
    const auto run = pelhor::test::run_here(dir);
    EXPECT_EQ(run.status, 0) << run.err;
    const int table = find_line(run.listing, " Line  ----------------- Top tension (kN)");
    ASSERT_GE(table, 0);
    EXPECT_LT(find_line(run.listing, " Tension in Line  1 ("), 0);
    for (const int line : {2, 3}) {
        std::istringstream row(run.listing[static_cast<std::size_t>(table + 1 + line)]);
        int number = 0;
        double at_rest = 0.0;
        row >> number >> at_rest;
        ASSERT_EQ(number, line);
        EXPECT_GT(at_rest, 8000.0);
        const int banner = find_line(run.listing, " WARNING from EQPOS ");
        ASSERT_GE(banner, 0);
        const int at = find_line(run.listing, " Tension in Line  " + std::to_string(line) + " (", banner);
        ASSERT_GE(at, 0) << line;
        ASSERT_LT(at, table);
        const std::string& text = run.listing[static_cast<std::size_t>(at)];
        EXPECT_NEAR(warned_tension(text), at_rest, 0.51) << text;
    }
}

}  // namespace
