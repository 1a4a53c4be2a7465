// Thruster files read with READ SYSTEM and saved with THRUSTER DATA TO FILE: rows read whole wherever
// their items stand, saved rows that read back as the thrusters saved, the DP/ATA group's control lines
// refused when they are there and cannot be read, and a line too long to read named with its reason.
//
// Expected values are the items of the files written here: a value read and saved must give back the
// single-precision value the reader makes of the item written by hand (positions as read, kN times
// 1000, degrees times pi / 180), and `ithrdp` the flag written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "example_run.h"

namespace {

using pelhor::test::find_line;
using pelhor::test::ProgramFolder;

// A thruster file of the given rows (each a thruster, numbered in order).
std::string thruster_file(const std::vector<std::string>& rows) {
    std::string text = "THRUSTER DATA\nThrusters\n" + std::to_string(rows.size()) + "\n";
    for (const std::string& r : rows) text += r + "\n";
    return text + "END\n";
}

// Reads `input.pel`, saves it as save1.pel, reads that and saves it as save2.pel.
pelhor::test::ExampleRun read_and_save_twice(const ProgramFolder& dir) {
    std::vector<std::string> answers = {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Thrusters", "/", "READ SYSTEM",
                                        "THRUSTER DATA", "input.pel", "0"};
    for (const char* file : {"save1.pel", "save2.pel"})
        answers.insert(answers.end(), {"PRINT/DRAW/STORE SYSTEM", "THRUSTER DATA TO FILE", file, "n", "Saved", "0",
                                       "READ SYSTEM", "THRUSTER DATA", file, "0"});
    answers.emplace_back("99");
    return pelhor::test::run_answer_text(dir, answers);
}

// The blank-separated items of the saved rows (the lines below the column comment up to "'End").
std::vector<std::vector<std::string>> saved_rows(const std::vector<std::string>& file) {
    std::vector<std::vector<std::string>> rows;
    const int at = find_line(file, "' ithrus");
    if (at < 0) return rows;
    for (std::size_t k = static_cast<std::size_t>(at) + 1; k < file.size() && file[k].find("'End") == std::string::npos;
         ++k) {
        std::istringstream words(file[k]);
        std::vector<std::string> items;
        for (std::string w; words >> w;) items.push_back(w);
        rows.push_back(items);
    }
    return rows;
}

// The single-precision values the reader stores of a written item: as read (m), times 1000 (kN).
float held(const std::string& item, double factor) { return static_cast<float>(factor * std::strtod(item.c_str(), nullptr)); }

// The whole number an item writes ("2.0E0", "2e0" and "2" all write 2), as the writer saves it.
std::string whole(const std::string& item) { return std::to_string(std::lround(std::strtod(item.c_str(), nullptr))); }

// The saved nine items (ithrus x y z tforce tdir ithrty ftmax ithrdp) of each 9-item input row give back
// what the input gave: every real the same single-precision value, the integers the same.
void expect_saved_as_read(const std::vector<std::string>& input, const std::vector<std::vector<std::string>>& saved) {
    ASSERT_EQ(saved.size(), input.size());
    for (std::size_t t = 0; t < input.size(); ++t) {
        std::istringstream words(input[t]);
        std::vector<std::string> in;
        for (std::string w; words >> w;) in.push_back(w);
        // the 8-item layout with ithrdp has no third coordinate: z 0
        if (in.size() == 8) in.insert(in.begin() + 3, "0");
        ASSERT_EQ(in.size(), 9u) << input[t];
        ASSERT_EQ(saved[t].size(), 9u) << t;
        for (std::size_t k : {1u, 2u, 3u}) EXPECT_EQ(held(saved[t][k], 1.0), held(in[k], 1.0)) << input[t];
        for (std::size_t k : {4u, 7u}) EXPECT_EQ(held(saved[t][k], 1000.0), held(in[k], 1000.0)) << input[t];
        // a direction within the writer's 2.5e-7 rad of the angle (the bits its reduction to -180..180 may
        // move it by; see the test of directions below)
        const auto rad = [](const std::string& d) {
            return static_cast<float>(std::strtod(d.c_str(), nullptr)) * 3.14159265f / 180.0f;
        };
        EXPECT_NEAR(rad(saved[t][5]), rad(in[5]), 2.5e-7) << input[t];
        // the whole numbers as whole numbers, whatever the form they were written in ("2e0")
        for (std::size_t k : {0u, 6u, 8u}) EXPECT_EQ(saved[t][k], whole(in[k])) << input[t];
    }
}


// Reads input.pel in `dir`, saves it twice: the first save gives back `rows` as read, the second the first.
void expect_read_and_saved(const ProgramFolder& dir, const std::vector<std::string>& rows) {
    const auto run = read_and_save_twice(dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto first = dir.lines("save1.pel");
    expect_saved_as_read(rows, saved_rows(first));
    EXPECT_EQ(dir.lines("save2.pel"), first);
}

// Rows of 72 to 80 columns, each with its last item (ithrdp 2, under DP/ATA control) past column 70,
// one of them the 73 columns THRUSTER DATA TO FILE wrote for values of 7 to 9 digits: read whole, so
// that the save holds every item (the last was cut off at column 70, ithrdp fell back to 1 and the
// thruster left DP/ATA control).
TEST(SavedThrusters, RowsPastColumn70AreReadWhole) {
    const std::vector<std::string> rows = {
        "1 -40.12345 -10.12346 0.000012345678 0.0000123456 -90.12346 1 812.3457 2",              // 72 columns
        " 2 -40.12345 -10.12346 0.00001234567 0.00001234567 -90.12346 1 812.3457 2",             // 73 as written
        "3 -40.1234567 -10.1234567 0.00001234567 0.00001234567 -90.1234567 1 812.345678 2",      // 80
        "4 -40.12345678 -10.12345678 0.0000123456789 -90.12345678 1 812.3456789 2",              // 72, 8 items
    };
    const std::size_t lengths[] = {72, 73, 80, 72};
    for (std::size_t k = 0; k < rows.size(); ++k) ASSERT_EQ(rows[k].size(), lengths[k]);
    ProgramFolder dir;
    dir.write("input.pel", thruster_file(rows));
    expect_read_and_saved(dir, rows);

    // items are counted over the whole row: a tenth is refused, not passed over
    ProgramFolder ten;
    ten.write("input.pel", thruster_file({rows[0] + " 1"}));
    const auto refused = read_and_save_twice(ten);
    EXPECT_EQ(refused.status, 2);
    EXPECT_GE(find_line(refused.listing, "Obscure data specification for thruster number 1"), 0);
}

// Values that need all nine digits in every field make a saved row longer than 80 columns: it reads
// back whole, each value as saved, and the second save writes the same text.
TEST(SavedThrusters, ARowOfNineDigitValuesReadsBackWhole) {
    const std::vector<std::string> rows = {
        "1 -1.23456791E-11 -9.87654328E-13 4.56789017E-15 -1.23456791E-11 -90.1234589 1 -9.87654328E-13 2",
        "2 -40.1234589 -10.1234598 -3.45678902 123.456787 -90.1234589 2 812.345703 2",
    };
    ASSERT_GT(rows[0].size(), 80u);
    ProgramFolder dir;
    dir.write("input.pel", thruster_file(rows));
    const auto run = read_and_save_twice(dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto first = dir.lines("save1.pel");
    const auto saved = saved_rows(first);
    expect_saved_as_read(rows, saved);
    const int at = find_line(first, "' ithrus");
    ASSERT_GE(at, 0);
    EXPECT_GT(first.at(static_cast<std::size_t>(at) + 1).size(), 80u);
    EXPECT_EQ(dir.lines("save2.pel"), first);
}

// A thrust direction beyond -180..180 is saved reduced, in the text that the second save writes too.
// (-311.91419 degrees went 48.08581 at the first save and 48.0858 at the second.)
TEST(SavedThrusters, ADirectionBeyond180ReachesItsTextAtTheFirstSave) {
    struct Case {
        const char* direction;
        double reduced;    // the direction plus or minus 360 degrees
        const char* text;  // the text saved, where the guide quotes it
    };
    const Case cases[] = {{"-311.91419", 48.08581, "48.08582"},
                          {"311.91419", -48.08581, ""},
                          {"-200.123456", 159.876544, ""},
                          {"270.0", -90.0, "-90.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        ProgramFolder dir;
        dir.write("input.pel", thruster_file({std::string("1 10.0 -5.0 0.0 100.0 ") + c.direction + " 1 800.0 2"}));
        const auto run = read_and_save_twice(dir);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto first = dir.lines("save1.pel");
        const auto saved = saved_rows(first);
        ASSERT_EQ(saved.size(), 1u);
        ASSERT_EQ(saved[0].size(), 9u);
        // single precision: the degrees within a few steps of 360 degrees' rounding
        EXPECT_NEAR(std::strtod(saved[0][5].c_str(), nullptr), c.reduced, 5e-5);
        if (*c.text != '\0') {
            EXPECT_EQ(saved[0][5], c.text);
        }
        EXPECT_EQ(dir.lines("save2.pel"), first);
    }
}

// The head of a DP/ATA group up to its static force: the mask is line 12 of the file, the priority 13.
const std::string kDpHead =
    "AUTOMATIC THRUSTER ASSISTANCE DATA\nController\n 50 0 0\n 0 50 0\n 0 0 2E5\n 500 0 0\n 0 500 0\n"
    " 0 0 2E6\n 0 0 0\n 0 0\n 0 0 0\n";

// Reads the DP/ATA group of dp.pel in `dir` (ATA left off).
pelhor::test::ExampleRun read_dp(const ProgramFolder& dir) {
    return pelhor::test::run_answer_text(dir, {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "DP", "/", "READ SYSTEM",
                                               "AUTOMATIC THRUSTER ASSISTANCE DATA", "dp.pel", "NO", "0", "99"});
}

// The DP control mask and the heading priority may be left out (the group ends with the file, END or
// another group), but a line that is there must read: a mask of "1  0  O" read as left out put sway
// and yaw under control too. Refused, the read fails and the batch run ends with status 2.
TEST(SavedThrusters, DpControlLinesThatAreThereMustRead) {
    struct Case {
        const char* tail;
        int status;
        bool mask_note;  // " **** DP control mask not read." (left out)
    };
    const Case cases[] = {
        {" 1  0  O\n 1\nEND\n", 2, false},                   // a typo in the mask
        {" 1  0  0\n l\nEND\n", 2, false},                   // a typo in the heading priority
        {" 2  1  1\n 1\nEND\n", 2, false},                   // a mask out of its range
        {" 1  0  0\n 1\nEND\n", 0, false},                   // both read
        {"END\n", 0, true},                                  // both left out
        {"THRUSTER DATA\nThrusters\n1\n 1 0 0 0 0 1 800 2\nEND\n", 0, true},  // the next group follows
        {" 1  0  0\n", 0, false},                            // the priority left out at the end of the file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        ProgramFolder dir;
        dir.write("dp.pel", kDpHead + c.tail);
        const auto run = read_dp(dir);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(find_line(run.listing, "Error during reading of ATA data") >= 0, c.status != 0);
        EXPECT_EQ(find_line(run.listing, "**** DP control mask not read.") >= 0, c.mask_note);
    }
}

// A whole-number item written with a fraction is refused, naming the file, the line and the item: the
// reader took 1.5 for 1 (a fixed thruster became an azimuth one, ithrdp 1.5 left the thruster out of
// DP control, a count of 2.5 dropped the third row, a mask of 1 1 0.9999 left yaw uncontrolled).
TEST(SavedThrusters, AFractionInAWholeNumberItemIsRefusedWithItsLineAndItem) {
    const std::vector<std::string> rows = {"1 40.0 10.0 0.0 0.0 1 800.0", "2 40.0 -10.0 0.0 0.0 1 800.0 2",
                                           "3 -40.0 0.0 8.0 100.0 90.0 2 500.0 2"};
    // the thruster file with the count or row k (from 1) replaced; a comment first, so that the line
    // numbers count it: the count is line 4, row k line 4 + k
    const auto thrusters = [&rows](const std::string& count, std::size_t k, const std::string& row) {
        std::string text = "' thrusters\nTHRUSTER DATA\nThrusters\n" + count + "\n";
        for (std::size_t r = 1; r <= rows.size(); ++r) text += (r == k ? row : rows[r - 1]) + "\n";
        return text + "END\n";
    };
    struct Case {
        std::string file;    // thrusters.pel, or dp.pel (a DP/ATA group)
        std::string text;
        const char* named;   // the line naming the item
    };
    const Case cases[] = {
        {"thrusters.pel", thrusters("2.5", 0, ""), "Line 4 of system data file thrusters.pel, item 1: the value 2.5"},
        {"thrusters.pel", thrusters("3", 1, "1.5 40.0 10.0 0.0 0.0 1 800.0"),
         "Line 5 of system data file thrusters.pel, item 1: the value 1.5"},
        {"thrusters.pel", thrusters("3", 1, "1 40.0 10.0 0.0 0.0 1.5 800.0"),
         "Line 5 of system data file thrusters.pel, item 6: the value 1.5"},
        {"thrusters.pel", thrusters("3", 2, "2 40.0 -10.0 0.0 0.0 1 800.0 1.5"),
         "Line 6 of system data file thrusters.pel, item 8: the value 1.5"},
        {"thrusters.pel", thrusters("3", 3, "3 -40.0 0.0 8.0 100.0 90.0 2 500.0 1.999"),
         "Line 7 of system data file thrusters.pel, item 9: the value 1.999"},
        {"dp.pel", kDpHead + " 1  1  0.9999\n 1\nEND\n",
         "Line 12 of system data file dp.pel, item 3: the value 0.9999"},
        {"dp.pel", kDpHead + " 1  0.5  1\n 1\nEND\n", "Line 12 of system data file dp.pel, item 2: the value 0.5"},
        {"dp.pel", kDpHead + " 1  1  1\n 0.5", "Line 13 of system data file dp.pel, item 1: the value 0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ProgramFolder dir;
        const bool dp = c.file == "dp.pel";
        dir.write(c.file, c.text);
        const auto run = dp ? read_dp(dir)
                            : pelhor::test::run_answer_text(dir, {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "T", "/",
                                                                  "READ SYSTEM", "THRUSTER DATA", c.file, "0", "99"});
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_GE(find_line(run.listing, std::string(" ") + c.named + " is not a whole number"), 0);
        EXPECT_GE(find_line(run.listing, dp ? "Error during reading of ATA data" : "Error in reading THRUSTER DATA"),
                  0);
    }
}

// A DP control mask or heading priority flag other than 0 or 1 is refused naming the file's line and
// the item, as a fraction is (the range warning alone named the parameter, not the line).
TEST(SavedThrusters, AMaskOrPriorityOtherThanZeroOrOneIsRefusedWithItsLineAndItem) {
    struct Case {
        std::string tail;   // the mask and priority lines after the head
        const char* named;  // the line naming the item
    };
    const Case cases[] = {
        {" 1  2  1\n 1\nEND\n", "Line 12 of system data file dp.pel, item 2: the value 2 is not 0 or 1 (the DP control mask)"},
        {" 1  1  -1\n 1\nEND\n", "Line 12 of system data file dp.pel, item 3: the value -1 is not 0 or 1 (the DP control mask)"},
        {" 1  1  1\n 2\nEND\n",
         "Line 13 of system data file dp.pel, item 1: the value 2 is not 0 or 1 (the heading priority flag)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        ProgramFolder dir;
        dir.write("dp.pel", kDpHead + c.tail);
        const auto run = read_dp(dir);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_GE(find_line(run.listing, std::string(" ") + c.named), 0);
        EXPECT_EQ(find_line(run.listing, "is not 0 or 1", find_line(run.listing, c.named) + 1), -1);
        EXPECT_GE(find_line(run.listing, "Error during reading of ATA data"), 0);
    }
}

// Whole numbers written as reals or with an exponent read as the whole number: an eighth item "2e0"
// is the DP flag 2 (it was taken for no flag: the row read with a third coordinate, z 5 m, the force
// 30 kN and the direction 1 degree).
TEST(SavedThrusters, WholeNumbersWrittenAsRealsReadAsWholeNumbers) {
    struct Case {
        std::string count;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"2.0", {"1 10.0 -5.0 5.0 30.0 1.0 500.0 2e0", "2.0E0 40.0 10.0 0.0 90.0 2.0 800.0 2.0"}},
        {"2e0", {"1.0 10.0 -5.0 0.0 30.0 1.0 2e0 500.0 2E0", "2 40.0 10.0 0.0 90.0 1.0E0 800.0 1e0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows[0]);
        ProgramFolder dir;
        std::string text = "THRUSTER DATA\nThrusters\n" + c.count + "\n";
        for (const std::string& r : c.rows) text += r + "\n";
        dir.write("input.pel", text + "END\n");
        const auto run = read_and_save_twice(dir);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto first = dir.lines("save1.pel");
        expect_saved_as_read(c.rows, saved_rows(first));
        EXPECT_EQ(dir.lines("save2.pel"), first);
    }
    // and a DP control mask and priority so written read
    ProgramFolder dp;
    dp.write("dp.pel", kDpHead + " 1.0  0e0  1E0\n 1.0\nEND\n");
    const auto run = read_dp(dp);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(find_line(run.listing, "Error during reading of ATA data"), -1);
}

// Numbers are read whole up to 50 characters: a row written by numpy's default format %.18e (24
// characters a value, whole numbers too) and an item of 17 characters were refused with "Error in
// decoding" and no reason. Each value reads back as the single-precision value of the text written.
TEST(SavedThrusters, LongNumbersAreReadWhole) {
    const double values[2][9] = {{1, -40.123456789012345, 10.987654321098765, -3.3333333333333335, 123.45678901234567,
                                  -90.123456789012345, 2, 812.34567890123456, 2},
                                 {2, 40.5, -1.0e-7, 0.0, 1.0e6, 179.12345678901234, 1, 3.0e-5, 1}};
    std::vector<std::string> rows;
    for (const auto& v : values) {
        std::string row;
        for (const double x : v) {
            char item[40];
            std::snprintf(item, sizeof item, "%.18e", x);
            row += (row.empty() ? "" : " ") + std::string(item);
        }
        rows.push_back(row);
    }
    // an item of 17 characters among items of the usual width
    rows.push_back("3 -40.1234567890123 0.0 8.0 100.0 90.0 2 500.0 2");
    ProgramFolder dir;
    dir.write("input.pel", thruster_file(rows));
    expect_read_and_saved(dir, rows);

    // a number longer than 50 characters is refused with the limit
    ProgramFolder longer;
    longer.write("input.pel", thruster_file({"1 " + std::string(48, '0') + "1.0 0.0 0.0 0.0 1 800.0"}));
    const auto refused = read_and_save_twice(longer);
    EXPECT_EQ(refused.status, 2);
    EXPECT_GE(find_line(refused.listing, " Line 4 of system data file input.pel, item 2: the value " +
                                             std::string(48, '0') + "1.0 has more than 50 characters"),
              0);
}

// A line of blanks and tabs (with a carriage return at its end too) is a blank line, a comment: between
// thruster rows and before the DP control mask and priority it was taken for a data line and refused.
// Tabs separate items as blanks do.
TEST(SavedThrusters, LinesOfTabsAreBlank) {
    const std::vector<std::string> rows = {"1 40.0 10.0 0.0 0.0 0.0 1 800.0 1", "2 40.0 -10.0 0.0 0.0 1 800.0 2",
                                           "3 -40.0 0.0 8.0 100.0 90.0 2 500.0 2"};
    const auto tabbed = [](std::string row) {
        for (char& c : row)
            if (c == ' ') c = '\t';
        return row;
    };
    ProgramFolder dir;
    dir.write("input.pel", "THRUSTER DATA\nThrusters\n\t\n3\n" + rows[0] + "\n\t\n" + tabbed(rows[1]) + "\r\n \t \r\n" +
                               rows[2] + "\n\t\t\nEND\n");
    expect_read_and_saved(dir, rows);

    ProgramFolder dp;
    dp.write("dp.pel", kDpHead + "\t\n 1  0  1\n \t\r\n 0\nEND\n");
    const auto read = read_dp(dp);
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(find_line(read.listing, "Error during reading of ATA data"), -1);
    EXPECT_EQ(find_line(read.listing, "not read."), -1);
}

// A line longer than any record (8192 characters) ends the read of a thruster or mooring file with
// its reason, naming the file and the line (it said "No thruster data found in file", and "Mooring
// system data have not been read" after a note that END was missing).
TEST(SavedThrusters, ALineTooLongToReadIsNamed) {
    struct Case {
        const char* item;
        const char* file;
    };
    const Case cases[] = {{"THRUSTER DATA", "input.pel"}, {"MOORING SYSTEM", "input.pel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ProgramFolder dir;
        // line 3, a comment of 9000 characters before the group
        dir.write(c.file, "' a file\n'\n' " + std::string(9000, 'x') + "\n" + thruster_file({"1 0 0 0 0 1 800"}));
        const auto run = pelhor::test::run_answer_text(
            dir, {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Long", "/", "READ SYSTEM", c.item, c.file, "0", "99"});
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_GE(find_line(run.listing, " Line 3 of system data file input.pel cannot be read: it is longer than "
                                         "8192 characters"),
                  0);
        EXPECT_EQ(find_line(run.listing, "No thruster data found in file"), -1);
        EXPECT_EQ(find_line(run.listing, "should mark end of input data"), -1);
    }
}

}  // namespace
