// Items of the data files as users write them, read through the program: lines longer than 80
// characters (numpy's default %.18e, 24 characters a value) read whole, numbers whose exponent is no
// whole number refused with their line and item, lines of tabs blank in every reader, the buoy drag line
// written with a comma, and a keyed environment record giving a current profile.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "example_run.h"

namespace {

using pelhor::test::find_line;
using pelhor::test::numbers_of;
using pelhor::test::ProgramFolder;

// The line with every number written by %.18e behind 40 blanks (its second value across column 80).
std::string long_numbers(const std::string& line) {
    std::istringstream in(line);
    std::string out(40, ' ');
    for (std::string word; in >> word;) {
        char text[40];
        std::snprintf(text, sizeof text, "%.18e", std::stod(word));
        out += std::string(text) + " ";
    }
    return out;
}

// Reads `input.pel` as the mooring system and saves it as `saved.pel`.
pelhor::test::ExampleRun read_and_save(const ProgramFolder& dir) {
    return pelhor::test::run_answer_text(
        dir, {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Items", "/", "READ SYSTEM", "MOORING SYSTEM", "input.pel",
              "Return", "PRINT/DRAW/STORE SYSTEM", "MOORING SYSTEM TO FILE", "saved.pel", "n", "Saved", "0", "99"});
}

// READ ENVIRONMENT FILE `file` once in a long-term batch run of the guide's mooring, `picks` answering
// the pick menus of the record, then the static external forces and the environment printout.
pelhor::test::ExampleRun long_term_run(ProgramFolder& dir, const std::string& file,
                                       const std::vector<std::string>& picks) {
    std::vector<std::string> answers = {"@BATCH ON", "y", "3", "REPORT.DAT", "n", "Items", "/",
                                        "READ SYSTEM", "MOORING SYSTEM", "mooring.pel", "ALL DATA", "vessel3.kor", "n",
                                        "READ ENVIRONMENT FILE", file};
    answers.insert(answers.end(), picks.begin(), picks.end());
    for (const char* a : {"0", "MOORING SYSTEM COMPUTATION", "YES", "0", "0", "SYSTEM", "PRINT/DRAW/STORE SYSTEM",
                          "ENVIRONMENTAL CONDITIONS PRINTOUT", "YES", "0", "99"})
        answers.emplace_back(a);
    return pelhor::test::run_answer_text(dir, answers);
}

// The surge force of `what` ("Wind", "Wave", "Current") in the static external forces.
double surge(const pelhor::test::ExampleRun& run, const std::string& what) {
    const int forces = find_line(run.report, "STATIC EXTERNAL FORCES");
    if (forces < 0) return -1.0e9;
    const auto v = numbers_of(run.report, "  " + what + "  ", forces);
    return v.empty() ? -1.0e9 : v[0];
}

}  // namespace

// The semi-submersible's segment row written by %.18e (199 characters) was read to column 80: its
// weight as 0, watfac 0.81 and both drag coefficients 0, status 0. Read whole, the file saves as the
// example itself does.
TEST(ReaderItems, ASegmentRowPastColumn80IsReadWhole) {
    const std::string row = "   1  0.1500  1.0E8    1.0000   1.8        0.8700   2.4000   1.1500";
    ProgramFolder plain, longer;
    plain.copy_from_source("examples/semisub/semisub.pel", "input.pel");
    longer.copy_from_source("examples/semisub/semisub.pel", "input.pel");
    ASSERT_TRUE(pelhor::test::edit_file(longer, "input.pel", {{row, long_numbers(row)}}));
    ASSERT_GT(long_numbers(row).size(), 190u);
    const auto a = read_and_save(plain);
    const auto b = read_and_save(longer);
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    // the example's own values: 1.8 kN/m, watfac 0.87, cdn 2.4, cdl 1.15
    const auto saved = longer.lines("saved.pel");
    const int at = find_line(saved, "'iseg  dia");
    ASSERT_GE(at, 0);
    EXPECT_EQ(pelhor::test::all_numbers(saved.at(static_cast<std::size_t>(at + 1))),
              (std::vector<double>{1, 0.15, 1.0e8, 1.0, 1.8, 0.87, 2.4, 1.15}));
    EXPECT_EQ(saved, plain.lines("saved.pel"));
}

// A number whose exponent is not a whole number was read with the exponent cut (1E5.5 as 1E5, 1E2.9
// as 100); like abc it is no number, refused with its file, line and item, as the environment readers
// refuse it.
TEST(ReaderItems, AnExponentWithAFractionIsRefusedByLineAndItem) {
    const char* from = "  120.0        1500.0        0.0\n";
    for (const char* value : {"1E5.5", "1E2.9", "abc"}) {
        SCOPED_TRACE(value);
        ProgramFolder dir;
        dir.copy_from_source("examples/semisub/semisub.pel", "input.pel");
        ASSERT_TRUE(pelhor::test::edit_file(dir, "input.pel", {{from, std::string("  120.0        ") + value +
                                                                                "        0.0\n"}}));
        const auto run = read_and_save(dir);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_GE(find_line(run.listing, std::string(" Line 16 of system data file input.pel, item 2: the value ") +
                                             value + " is not a number"),
                  0);
        EXPECT_GE(find_line(run.listing, "Mooring system data have not been read"), 0);
    }
}

// The buoy's drag line written with a comma ("1.0,1.0") was refused with "Error reading BUOY DATA" and
// no reason, though items may be separated by commas: it reads as "1.0 1.0" does. A word there that is
// no number, and a count of items other than 2 or 5, are named with the line.
TEST(ReaderItems, TheBuoyDragLineTakesCommasAndNamesItsFaults) {
    struct Case {
        const char* line;
        const char* named;  // empty: read as the guide's file
    };
    const Case cases[] = {
        {"1.0,1.0", ""},
        {"1.0, 1.0 ,0.0,0,0", ""},
        {"1.0,abc", " Line 68 of system data file input.pel, item 2: the value abc is not a number"},
        // an empty item between two commas is said to be empty, not "the value  is not a number"
        {"1.0,,1.0,0,0", " Line 68 of system data file input.pel, item 2: the item is empty (nothing between two commas)"},
        {"1.0 1.0 2.0", " Line 68 of system data file input.pel: 3 items where the drag line holds 2 or 5 "
                        "(cdh cdv, or cdh cdv bmass cmh cmv)"},
    };
    ProgramFolder guide;
    guide.copy_from_source("docs/examples/mooring.pel", "input.pel");
    const auto reference = read_and_save(guide);
    ASSERT_EQ(reference.status, 0) << reference.err;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ProgramFolder dir;
        dir.copy_from_source("docs/examples/mooring.pel", "input.pel");
        ASSERT_TRUE(pelhor::test::edit_file(dir, "input.pel",
                                            {{"' cdh cdv (and optionally bmass cmh cmv)\n    1.0    1.0\n",
                                              std::string("' cdh cdv (and optionally bmass cmh cmv)\n") + c.line +
                                                  "\n"}}));
        const auto run = read_and_save(dir);
        if (*c.named == '\0') {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(dir.lines("saved.pel"), guide.lines("saved.pel"));
            continue;
        }
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_GE(find_line(run.listing, c.named), 0);
        EXPECT_GE(find_line(run.listing, "  Error reading BUOY DATA"), 0);
    }
}

// A line holding only tabs (or blanks and tabs) was blank in the system data files only: in a position
// record it was refused as "the value <tab> is not a number", in a numeric spectrum file likewise, and
// before a keyed record it made the file read as plain records. Blank everywhere, each file gives the
// forces of the file without it: the guide's hand values, drift 13.4 kN (position.env), 19.7 kN
// (numspe.dat), wind 1000 N/(m/s)^2 x 15^2 = 225 kN (keyed.env).
TEST(ReaderItems, LinesOfTabsAreBlankInEveryReader) {
    {
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, "docs/examples");
        ASSERT_TRUE(pelhor::test::edit_file(dir, "position.env",
                                            {{"POSITION  Guide example: one record of a directional wave spectrum\n",
                                              "\t\nPOSITION  Guide example: one record of a directional wave "
                                              "spectrum\n \t\n"},
                                             {"  0.08    1.00    2.00    1.00\n", "  0.08    1.00    2.00    1.00\n\t\n"}}));
        const auto run = long_term_run(dir, "position.env", {"0"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NEAR(surge(run, "Wave"), 13.4, 0.05);
    }
    {
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, "docs/examples");
        std::string spectrum = dir.text("numspe.dat");
        for (std::size_t at = spectrum.find('\n'); at != std::string::npos; at = spectrum.find('\n', at + 4))
            spectrum.insert(at + 1, "\t\t\n");
        dir.write("numspe.dat", spectrum);
        const auto run = pelhor::test::run_answer_text(
            dir, {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Items", "/", "READ SYSTEM", "MOORING SYSTEM",
                  "mooring.pel", "ALL DATA", "vessel3.kor", "n", "0", "DEFINE ENVIRONMENT", "WAVE", "NUM",
                  "numspe.dat", "0", "y", "MOORING SYSTEM COMPUTATION", "YES", "99"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NEAR(surge(run, "Wave"), 19.7, 0.05);
    }
    {
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, "docs/examples");
        dir.write("site.env", "\t\n2026 1 1 0 0  WI I 15 10 0  CU 0.5 0 0  WA JO 3 9 / 3.3 / / 0 0\n");
        const auto run = long_term_run(dir, "site.env", {"0", "0", "0", "0", "0"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NEAR(surge(run, "Wind"), 225.0, 0.05);
    }
}

// A keyed record's words are answers to the environment dialogue: a malformed exponent was read as
// another number there (1E1.5 as 10: 100 kN of wind where the guide's record gives 225 kN, status 0) and
// a count with a fraction was cut (NLCUR 1.5 as 1). Each is refused by file, record and question.
TEST(ReaderItems, AKeyedRecordRefusesMalformedNumbersAndFractionalCounts) {
    struct Case {
        const char* words;
        const char* question;
        const char* answer;
    };
    const Case cases[] = {
        {"WI I 1E1.5 10 0  CU 0.5 0 0", "Mean wind speed (m/s)", "1E1.5"},
        {"WI I 15 10 0  CU 0.5 0 0", nullptr, nullptr},  // the guide's record: read
        {"WI I 1e1e1 10 0  CU 0.5 0 0", "Mean wind speed (m/s)", "1e1e1"},
        {"WI I 15 1.5E1.9 0  CU 0.5 0 0", "Height (m)", "1.5E1.9"},
        {"WI I 15 10 0  CU 0.5 0 1.5 0 0.3 45", "Number of current depths, NLCUR:", "1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, "docs/examples");
        dir.write("site.env", std::string("2026 1 1 0 0  ") + c.words + "  WA JO 3 9 / 3.3 / / 0 0\n");
        const auto run = long_term_run(dir, "site.env", {"0", "0", "0", "0", "0"});
        if (c.question == nullptr) {
            EXPECT_EQ(run.status, 0) << run.err;
            continue;
        }
        EXPECT_EQ(run.status, 2);
        EXPECT_GE(find_line(run.listing, std::string("     Environment file site.env, record 1, the answer to \"") +
                                             c.question + "\":"),
                  0);
        EXPECT_GE(find_line(run.listing, std::string("     the answer ") + c.answer + " is refused"), 0);
    }
}

// A keyed record giving a current profile (NLCUR more than 0) ended "the answer 0 is refused", status
// 2: its depths' answers went to the dialogue one a line, where each depth asks its ZLEV, CURVEL and
// CURDIR on one line. Read as the dialogue reads them, the profile is the record's: two depths, 0 m at
// 0.5 m/s towards 0 deg and 100 m at 0.2 m/s towards 90 deg; one depth (a constant profile) 0.3 m/s
// towards 45 deg. The vessel's current stays 0.5 m/s: 2e5 N/(m/s)^2 x 0.5^2 = 50 kN.
TEST(ReaderItems, AKeyedRecordReadsACurrentProfile) {
    struct Case {
        const char* current;
        std::vector<std::vector<double>> rows;  // the printout's rows, after their title
        const char* title;
    };
    const Case cases[] = {
        {"CU 0.5 0 2 0 0.5 0 100 0.2 90", {{1, 0, 0.5, 0}, {2, 100, 0.2, 90}}, "north (deg)"},
        {"CU 0.5 0 1 0 0.3 45", {{0.3}, {45}}, "Constant current profile used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, "docs/examples");
        dir.write("site.env",
                  std::string("2026 1 1 0 0  WI I 15 10 0  ") + c.current + "  WA JO 3 9 / 3.3 / / 0 0\n");
        const auto run = long_term_run(dir, "site.env", {"0", "0", "0", "0", "0"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NEAR(surge(run, "Current"), 50.0, 0.05);
        int at = find_line(run.report, c.title);
        ASSERT_GE(at, 0);
        if (c.rows.size() == 2 && c.rows[0].size() == 4) ++at;  // the blank line below the column titles
        for (std::size_t r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(pelhor::test::all_numbers(run.report.at(static_cast<std::size_t>(at) + 1 + r)), c.rows[r])
                << run.report.at(static_cast<std::size_t>(at) + 1 + r);
    }
}
