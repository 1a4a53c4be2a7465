// Items of the data files as users write them, read through the program: lines longer than 80
// characters (numpy's default %.18e, 24 characters a value) read whole, numbers whose exponent is no
// whole number refused with their line and item, lines of tabs blank in every reader, the buoy drag line
// written with a comma, and a keyed environment record giving a current profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "example_run.h"

namespace {

using pelhor::test::find_line;
using pelhor::test::numbers_of;
using pelhor::test::ProgramFolder;
using pelhor::test::timeless;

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

namespace {

// The number (from 1) of the first line of `lines` that reads `text`; 0 when none does.
int line_number(const std::vector<std::string>& lines, const std::string& text) {
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (lines[k] == text) return static_cast<int>(k) + 1;
    return 0;
}

// Reads `input.pel` as the thruster data (and, when `dp`, as the DP/ATA data too).
pelhor::test::ExampleRun read_thrusters(const ProgramFolder& dir, bool dp) {
    std::vector<std::string> answers = {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Items", "/", "READ SYSTEM",
                                        "THRUSTER DATA", "input.pel"};
    if (dp) answers.insert(answers.end(), {"AUTOMATIC THRUSTER ASSISTANCE DATA", "input.pel", "NO"});
    answers.insert(answers.end(), {"0", "99"});
    return pelhor::test::run_answer_text(dir, answers);
}

}  // namespace

// A number after a line's items was dropped without a word: a decimal comma (a segment's drag 2,4 read
// as cdn 2 and cdl 4, the 1.15 after it lost; a direction 0,5 as 0 and every item after it shifted), or
// the items of another layout. On every kind of line of the mooring system, thruster and DP/ATA groups
// it is refused with its line and item (a word after the items, a remark, is still passed over), and the
// file is not read. A thruster row's decimal comma read the row in another layout (40,5 as x 40, y 5
// and the y 10 as z): refused before its items are counted.
TEST(ReaderItems, ANumberAfterALinesItemsOrADecimalCommaIsRefusedByLineAndItem) {
    struct Case {
        const char* file;  // the guide's file the line is changed in
        const char* from;  // the text changed (its line, or its line with the one before)
        const char* to;
        const char* changed;  // the line changed, as it reads after the change
        const char* fault;    // after " Line N of system data file input.pel, "
    };
    const Case cases[] = {
        {"mooring.pel", "    0.0       0.0       0.0       0.0\n", "    0.0       0.0       0.0       0.0   7\n",
         "    0.0       0.0       0.0       0.0   7", "item 5: the value 7 is a number after the 4 items the line holds"},
        {"mooring.pel", "    1     1      1      0      1\n", "    1     1      1      0      1   0\n",
         "    1     1      1      0      1   0", "item 6: the value 0 is a number after the 5 items the line holds"},
        {"mooring.pel", "   50.0     0.0\n", "   50.0     0.0   900   5\n", "   50.0     0.0   900   5",
         "item 4: the value 5 is a number after the 3 items the line holds"},
        {"mooring.pel", "    0.0     600.0     0.0\n", "    0,5     600.0     0.0\n", "    0,5     600.0     0.0",
         "item 1: the value 0,5 is two items, 0 and 5, where the line's other items are set apart by blanks: a "
         "decimal comma? (write 0.5)"},
        {"mooring.pel", "   180.0    850.0     0.0\n", "   180.0    850.0     0.0    12\n",
         "   180.0    850.0     0.0    12", "item 4: the value 12 is a number after the 3 items the line holds"},
        {"mooring.pel", "    0.0   870.0     0.0\n", "    0.0   870.0     0.0   1\n", "    0.0   870.0     0.0   1",
         "item 4: the value 1 is a number after the 3 items the line holds"},
        {"mooring.pel", "' lichar\n    1\n", "' lichar\n    1   1\n", "    1   1",
         "item 2: the value 1 is a number after the 1 item the line holds"},
        {"mooring.pel", "    2     20     1\n", "    2     20     1   1\n", "    2     20     1   1",
         "item 4: the value 1 is a number after the 3 items the line holds"},
        {"mooring.pel", "    3     1      0\n", "    3     1      0   0\n", "    3     1      0   0",
         "item 4: the value 0 is a number after the 3 items the line holds"},
        {"mooring.pel", "    0.0      10.0    150.0     5000.0   1.0\n", "    0.0      10.0    150.0     5000.0   1.0 0.5\n",
         "    0.0      10.0    150.0     5000.0   1.0 0.5",
         "item 6: the value 0.5 is a number after the 5 items the line holds"},
        {"mooring.pel", "    1    0      10   0     500.0    1   5000.0     2\n",
         "    1    0      10   0     500.0    1   5000.0     2  1\n", "    1    0      10   0     500.0    1   5000.0     2  1",
         "item 9: the value 1 is a number after the 8 items the line holds"},
        {"mooring.pel", "    1   0.100  1.0E8       1.0    1.20       0.87   2.4  1.15\n    2",
         "    1   0.100  1.0E8       1.0    1.20       0.87   2,4  1.15\n    2",
         "    1   0.100  1.0E8       1.0    1.20       0.87   2,4  1.15",
         "item 7: the value 2,4 is two items, 2 and 4, where the line's other items are set apart by blanks: a "
         "decimal comma? (write 2.4)"},
        {"mooring.pel", "    4.0E5    0.004\n", "    4.0E5    0,004\n", "    4.0E5    0,004",
         "item 2: the value 0,004 is two items, 0 and 004, where the line's other items are set apart by blanks: a "
         "decimal comma? (write 0.004)"},
        {"mooring.pel", "   470.0    300.0       200.0     240.0      150.0\n",
         "   470.0    300.0       200.0     240.0      150.0  3\n", "   470.0    300.0       200.0     240.0      150.0  3",
         "item 6: the value 3 is a number after the 5 items the line holds"},
        {"mooring.pel", "    1     2    1\n", "    1     2    1    1\n", "    1     2    1    1",
         "item 4: the value 1 is a number after the 3 items the line holds"},
        {"mooring.pel", "   10.0    -60.0\n", "   10,5    -60.0\n", "   10,5    -60.0",
         "item 1: the value 10,5 is two items, 10 and 5, where the line's other items are set apart by blanks: a "
         "decimal comma? (write 10.5)"},
        {"mooring.pel", "    1.0    1.0\nEND", "    1,5    1.0\nEND", "    1,5    1.0",
         "item 1: the value 1,5 is two items, 1 and 5, where the line's other items are set apart by blanks: a "
         "decimal comma? (write 1.5)"},
        {"thrusters.pel", "    3\n", "    3   1\n", "    3   1",
         "item 2: the value 1 is a number after the 1 item the line holds"},
        {"thrusters.pel", "    1   40.0   10.0", "    1   40,5   10.0", "    1   40,5   10.0    0.0     0.0    1    800.0",
         "item 2: the value 40,5 is two items, 40 and 5, where the line's other items are set apart by blanks: a "
         "decimal comma? (write 40.5)"},
        {"thrusters.pel", "    2   40.0  -10.0    0.0     0.0    1    800.0    2\n",
         "    2   40.0  -10.0    0.0     0.0    1    800.0    2,5\n",
         "    2   40.0  -10.0    0.0     0.0    1    800.0    2,5",
         "item 8: the value 2,5 is two items, 2 and 5, where the line's other items are set apart by blanks: a "
         "decimal comma? (write 2.5)"},
        {"thrusters.pel", "   50.0      0.0       0.0\n", "   50.0      0.0       0.0   1\n",
         "   50.0      0.0       0.0   1", "item 4: the value 1 is a number after the 3 items the line holds"},
        {"thrusters.pel", "    1  1  1\n", "    1  1  1  1\n", "    1  1  1  1",
         "item 4: the value 1 is a number after the 3 items the line holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        ProgramFolder dir;
        dir.copy_from_source(std::string("docs/examples/") + c.file, "input.pel");
        ASSERT_TRUE(pelhor::test::edit_file(dir, "input.pel", {{c.from, c.to}}));
        const int line = line_number(dir.lines("input.pel"), c.changed);
        ASSERT_GT(line, 0);
        const bool thrusters = std::string(c.file) == "thrusters.pel";
        const auto run = thrusters ? read_thrusters(dir, true) : read_and_save(dir);
        EXPECT_NE(run.status, 0) << run.err;
        EXPECT_GE(find_line(run.listing, " Line " + std::to_string(line) + " of system data file input.pel, " +
                                             c.fault),
                  0)
            << line;
        if (!thrusters) {
            EXPECT_GE(find_line(run.listing, "Mooring system data have not been read"), 0);
        }
    }
}

// The lines of a data file are 80-column records: a remark after column 80 was passed over until the
// lines were read whole, and then refused the file ("item 3: the value fairlead is not a number"). A
// word that starts beyond column 80 starts a remark again on every kind of line, and a number there
// after the line's items is passed over (an extra number within the 80 columns is refused above), while
// numbers are read wherever they stand (a segment row written by %.18e, its values from column 41 to
// 240): the guide's files with a remark on every data line, numbers in it on the lines of a fixed
// number of items, and the %.18e row, read and save as the guide's files do.
TEST(ReaderItems, ARemarkAfterColumn80IsPassedOverOnEveryLine) {
    const auto with_remarks = [](const std::string& text, const std::string& remark,
                                 const std::vector<std::string>& only) {
        std::istringstream in(text);
        std::string out;
        bool data = false;  // within a group, past its description line
        for (std::string line; std::getline(in, line);) {
            const bool comment = line.empty() || line[0] == '\'';
            const bool identifier = !comment && line[0] != ' ';
            const bool chosen = only.empty() || std::find(only.begin(), only.end(), line) != only.end();
            if (!comment && !identifier && data && chosen)
                line += std::string(line.size() < 80 ? 80 - line.size() : 0, ' ') + remark;
            if (identifier) data = line.rfind("END", 0) != 0;
            out += line + "\n";
        }
        return out;
    };
    const std::string segment = "    1   0.100  1.0E8       1.0    1.20       0.87   2.4  1.15";
    struct Case {
        const char* file;
        std::string remark;
        std::vector<std::string> only;  // the lines given the remark; none: every data line
    };
    // the lines of a fixed number of items (where the count of items chooses the layout, a number would
    // be taken for an item)
    const std::vector<std::string> fixed = {"    0.0       0.0       0.0       0.0",
                                            "    1     1      1      0      1",
                                            "    0.0     600.0     0.0",
                                            "   180.0    850.0     0.0",
                                            "    0.0   870.0     0.0",
                                            "    0.0      10.0    150.0     5000.0   1.0",
                                            segment,
                                            "    2   0.080  1.0E8       1.0    0.30       0.80   1.2  0.10",
                                            "    4.0E5    0.004",
                                            "    1     2    1",
                                            "   10.0    -60.0"};
    const Case cases[] = {{"mooring.pel", " fairlead 1.5", {}},
                          {"mooring.pel", "   7  8", fixed},
                          {"thrusters.pel", " remark 2", {}},
                          {"thrusters.pel", "   3", {"   50.0      0.0       0.0", "    0.0      0.0"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + c.remark);
        const bool thrusters = std::string(c.file) == "thrusters.pel";
        ProgramFolder plain, marked;
        plain.copy_from_source(std::string("docs/examples/") + c.file, "input.pel");
        std::string text = with_remarks(plain.text("input.pel"), c.remark, c.only);
        if (!thrusters) {
            // the segment row in %.18e beside the remarks, its second value across column 80
            const std::size_t at = text.find(segment);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, segment.size(), long_numbers(segment));
        }
        marked.write("input.pel", text);
        const auto a = thrusters ? read_thrusters(plain, true) : read_and_save(plain);
        const auto b = thrusters ? read_thrusters(marked, true) : read_and_save(marked);
        ASSERT_EQ(a.status, 0) << a.err;
        EXPECT_EQ(b.status, 0) << b.err;
        if (thrusters) {
            // the report's thruster and DP/ATA printouts, without the page headers' times
            EXPECT_EQ(timeless(b.report), timeless(a.report));
        } else {
            EXPECT_EQ(marked.lines("saved.pel"), plain.lines("saved.pel"));
        }
    }
}

// A position record failed on a blank line, a line of tabs or a comment line between its "Wind dir" and
// "fr / dir" lines ("the line does not hold "fr / dir""), though such lines are passed over in every
// form. With one after every line of the guide's record, the record gives the guide's wave drift of
// 13.4 kN (position.env).
TEST(ReaderItems, BlankAndCommentLinesStandAnywhereInAPositionRecord) {
    for (const char* filler : {"\n", "\t \t\n", "' a remark\n"}) {
        SCOPED_TRACE(filler);
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, "docs/examples");
        std::string text = dir.text("position.env");
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1 + std::strlen(filler)))
            text.insert(at + 1, filler);
        dir.write("position.env", text);
        const auto run = long_term_run(dir, "position.env", {"0"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NEAR(surge(run, "Wave"), 13.4, 0.05);
    }
}

// A keyed record with a word too many (a stray 0, or a decimal comma: 15,5 read as the speed 15 and the
// height 5, and the direction's 10 followed by a 0) left DEFINE ENVIRONMENT at that word, taken for the
// menu's Return: the record's current and waves were dropped without a word and the pass computed with
// wind alone, status 0. The record is refused with the file, the record and the word, nothing of it
// kept; the sound record gives the guide's 225 kN of wind (1000 N/(m/s)^2 x 15^2).
TEST(ReaderItems, AKeyedRecordWithAWordTooManyIsRefused) {
    const std::string sea = "WA JO 3 9 / 3.3 / / 0 0";
    struct Case {
        std::string record;
        const char* named;   // after "Environment file site.env, record 1, "; empty: read
        const char* reason;  // after the answer
    };
    const Case cases[] = {
        {"WI I 15 10 0  CU 0.5 0 0  " + sea, "", ""},
        {"WI I 15,5 10 0  CU 0.5 0 0  " + sea, "word 11:",
         "the answer 0 leaves DEFINE ENVIRONMENT with the record's last 14 words unread (CU 0.5 0 0 WA JO 3 9 ...): "
         "a word too many before it (a decimal comma?)"},
        {"WI I 15 10 0  CU 0,5 0 0  " + sea, "word 15:",
         "the answer 0 leaves DEFINE ENVIRONMENT with the record's last 10 words unread (WA JO 3 9 / 3.3 / / ...): "
         "a word too many before it (a decimal comma?)"},
        {"WI I 15 10 0 0  CU 0.5 0 0  " + sea, "word 11:",
         "the answer 0 leaves DEFINE ENVIRONMENT with the record's last 14 words unread (CU 0.5 0 0 WA JO 3 9 ...): "
         "a word too many before it (a decimal comma?)"},
        // a record whose own last word is the menu's Return (as the guide's WA NUM file 0) loses nothing
        {"WI I 15 10 0  CU 0.5 0 0  " + sea + " 0", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, "docs/examples");
        dir.write("site.env", "2026 1 1 0 0  " + c.record + "\n");
        const auto run = long_term_run(dir, "site.env", {"0", "0", "0", "0", "0"});
        if (*c.named == '\0') {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_NEAR(surge(run, "Wind"), 225.0, 0.05);
            continue;
        }
        EXPECT_EQ(run.status, 2) << run.err;
        const int at = find_line(run.listing, std::string("     Environment file site.env, record 1, ") + c.named);
        ASSERT_GE(at, 0);
        ASSERT_LT(static_cast<std::size_t>(at + 1), run.listing.size());
        EXPECT_EQ(run.listing[static_cast<std::size_t>(at + 1)], std::string("     ") + c.reason);
    }
}

// A macro recorded on a sound keyed record and replayed on the record with a decimal comma ended at
// "Question : SYSTEM READ", its answer one meant for a pick menu, naming neither the file nor the
// record: the record is refused with its file, record and word, as when it is answered by hand.
TEST(ReaderItems, AMacroRecordedOnASoundKeyedRecordNamesTheFaultyRecord) {
    ProgramFolder dir;
    pelhor::test::copy_folder(dir, "docs/examples");
    dir.write("site.env", "2026 1 1 0 0  WI I 15 10 0  CU 0.5 0 0  WA JO 3 9 / 3.3 / / 0 0\n");
    // the macro holds the answers from READ SYSTEM on
    const auto recorded = pelhor::test::run_answer_text(
        dir, {"@BATCH ON", "y", "3", "REPORT.DAT", "n", "Items", "/", "@CREATE rec.mac", "READ SYSTEM",
              "MOORING SYSTEM", "mooring.pel", "ALL DATA", "vessel3.kor", "n", "READ ENVIRONMENT FILE", "site.env",
              "0", "0", "0", "0", "0", "0", "MOORING SYSTEM COMPUTATION", "YES", "0", "0", "@CLOSE", "99"});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    ASSERT_TRUE(dir.exists("REC.MAC"));
    dir.write("site.env", "2026 1 1 0 0  WI I 15,5 10 0  CU 0.5 0 0  WA JO 3 9 / 3.3 / / 0 0\n");
    // the report of the recording run would be asked about again
    std::filesystem::remove(dir.path() / "REPORT.DAT");
    const auto replayed = pelhor::test::run_answer_text(
        dir, {"@BATCH ON", "y", "3", "REPORT.DAT", "n", "Items", "/", "@DO REC.MAC", "99"});
    EXPECT_EQ(replayed.status, 2) << replayed.err;
    EXPECT_GE(find_line(replayed.listing, "     Environment file site.env, record 1, word 11:"), 0);
    EXPECT_LT(find_line(replayed.listing, "Question : SYSTEM READ"), 0);
}
