// Bad values in the guide's vessel and line files (docs/examples), met as a user meets them in a
// batch run of READ SYSTEM: each is refused where it is read, the line or the value named, nothing of
// it is kept, and the run ends with status 2. And WRITE DATA TO KORPA FILE before any vessel data was
// read leaves the named file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "example_run.h"

namespace {

using pelhor::test::find_line;
using pelhor::test::ProgramFolder;

// A batch session in `ndof` degrees of freedom whose READ SYSTEM answers are `read`.
std::vector<std::string> session(const char* ndof, std::initializer_list<std::string> read,
                                 std::initializer_list<std::string> more = {}) {
    std::vector<std::string> answers = {"@BATCH ON", "n", ndof, "REPORT.DAT", "n", "Reader refusals", "/", "READ SYSTEM"};
    answers.insert(answers.end(), read);
    answers.emplace_back("0");
    answers.insert(answers.end(), more);
    answers.emplace_back("99");
    return answers;
}

// The guide's files with `from` replaced by `to` in `file`.
void edited(ProgramFolder& dir, const std::string& file, const std::string& from, const std::string& to) {
    pelhor::test::copy_folder(dir, "docs/examples");
    std::string text = dir.text(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    dir.write(file, text.replace(at, from.size(), to));
}

TEST(ReaderRefusals, BadValuesInVesselAndLineFiles) {
    struct Case {
        const char* what;
        const char* file;
        std::string from;
        std::string to;
        std::vector<std::string> read;
        std::vector<std::string> listing;  // lines of the listing that say why
    };
    const std::vector<std::string> wamit = {"MASS", "box.out"};
    const std::vector<std::string> linedyn = {"LINE DYNAMICS TRANSFER FUNCTIONS", "linedyn.dat"};
    const Case cases[] = {
        // line 19 of box.out holds C(3,3), C(3,4), C(3,5): junk, or nothing after the colon, once gave a
        // vessel without heave, roll or pitch stiffness
        {"junk C(3,3)", "box.out", "C(3,3),C(3,4),C(3,5):  1.200000E+01", "C(3,3),C(3,4),C(3,5):  1.2000x0E+01", wamit,
         {"   Restoring coefficient on line    19 of WAMIT output file", "   is missing or is not a number",
          " Error in reading mass data from WAMIT file"}},
        // NaN was named by itself, as "Record nan: value nan ...": now by its line, as junk is
        {"NaN C(3,3)", "box.out", "C(3,3),C(3,4),C(3,5):  1.200000E+01", "C(3,3),C(3,4),C(3,5):  nan", wamit,
         {"ERROR in WAMIT output file", " Line 19: value nan is not a finite single-precision number",
          "   Restoring coefficient on line    19 of WAMIT output file", "   is not a finite single-precision number"}},
        {"NaN in a motion file", "box.4", "20.0000     0.000  1  1.000000E+00", "20.0000     0.000  1  nan",
         {"MOTION TRANSFER FUNCTIONS", "box.4"},
         {"ERROR in WAMIT file", " Line 2: value nan is not a finite single-precision number",
          "     Error reading line    2 from file"}},
        {"missing C(3,3)", "box.out", "C(3,3),C(3,4),C(3,5):  1.200000E+01  0.000000E+00  0.000000E+00",
         "C(3,3),C(3,4),C(3,5):", wamit,
         {"   Restoring coefficient on line    19 of WAMIT output file", "   is missing or is not a number"}},
        // a word for A(I,J) in the added-mass block used (the longest period's) ended the block there:
        // the added mass from that record on was taken as 0 with status 0 (A11 = A22 = A33 = 0 in the
        // KORPA file written); each is refused, the line named
        {"nan A(1,1)", "box.out", "     1     1    7.853982E-01", "     1     1    nan", wamit,
         {" Line 39: value nan is not a finite single-precision number",
          "   Added-mass record on line 39 of WAMIT output file box.out", "   is not a finite single-precision number",
          " Error in reading mass data from WAMIT file"}},
        {"inf A(1,1)", "box.out", "     1     1    7.853982E-01", "     1     1    inf", wamit,
         {"   Added-mass record on line 39 of WAMIT output file box.out", "   is not a finite single-precision number"}},
        {"abc A(1,1)", "box.out", "     1     1    7.853982E-01", "     1     1    abc", wamit,
         {"   Added-mass record on line 39 of WAMIT output file box.out", "   is missing a value or is not a number"}},
        {"nan A(2,2)", "box.out", "     2     2    2.356194E+00", "     2     2    nan", wamit,
         {"   Added-mass record on line 41 of WAMIT output file box.out", "   is not a finite single-precision number"}},
        // the heading 21 lines after the period's header (the guide: within 20) gave no added mass
        {"ADDED-MASS 21 lines on", "box.out", " Wave period (sec) =  2.000000E+01\n",
         " Wave period (sec) =  2.000000E+01\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n", wamit,
         {"   No \"ADDED-MASS\" heading within 20 lines of the \"Wave period\"",
          "   header on line 33 of WAMIT output file box.out", " Error in reading mass data from WAMIT file"}},
        // a line too long to be read, named by its number and the file (it said "UNIT= 10 IOSTAT= 37")
        {"10,000-character line", "box.out", " POTEN run date", std::string(10000, 'x').append("\n POTEN run date"),
         wamit,
         {"   Line 9 of WAMIT output file box.out cannot be read: it is longer than 8192 characters",
          " Error in reading mass data from WAMIT file"}},
        // a period of 1.0E39: its header is not found, said with a width a reader can read
        {"period 1.0E39", "box.out", "   20.0000    10:00:01", "   1.0E39     10:00:01", wamit,
         {"   No \"Wave period (sec) =\" header for the longest period of the POTEN list, 1.0E39 s",
          "   (within 1E+38 s) in WAMIT output file box.out", " Error in reading mass data from WAMIT file"}},
        // a value beyond single precision is refused like one beyond any real (1.0E400): the
        // line-dynamics tables keep single-precision reals; 1.0E39 would be kept as infinity
        {"1.0E39 in an RAO block", "linedyn.dat", " 100.0  150.0  250.0", " 100.0  1.0E39  250.0", linedyn,
         {"    ERROR IN READING", "         I =    4  J =    1  K =    1  L =    1",
          " Line dynamics transfer functions have not been read"}},
        {"-1.0E39 on the tension axis", "linedyn.dat", "1000.0  2000.0", "1000.0  -1.0E39", linedyn,
         {" Line dynamics transfer functions have not been read"}},
        {"1.0E400 in an RAO block, as before", "linedyn.dat", " 100.0  150.0  250.0", " 100.0  1.0E400  250.0",
         linedyn, {"    ERROR IN READING", " Line dynamics transfer functions have not been read"}},
        // 2.0E+35 tonnes of structural and of added surge mass: 2.0E+38 kg each fits single precision,
        // their sum 4.0E+38 kg does not (largest 3.4028E+38); it once reached a KORPA file as +Infinity
        {"structural plus added mass of an HDX file", "box.hdx", "1.10000000E+01  6.15000000E+03",
         "1.10000000E+01  2.00000000E+35", {"MASS", "box.hdx", "1"},
         {" Error in reading mass data from HDX file", " Structural plus added mass (1,1)",
          " is not a finite single-precision number in SI units."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        edited(dir, c.file, c.from, c.to);
        if (std::string(c.what).starts_with("structural plus added")) {
            std::string text = dir.text("box.hdx");
            const std::string added = "1.20000000E+01  8.05033117E+02";
            ASSERT_NE(text.find(added), std::string::npos);
            dir.write("box.hdx", text.replace(text.find(added), added.size(), "1.20000000E+01  2.00000000E+35"));
        }
        std::vector<std::string> answers = {"@BATCH ON", "n", "6", "REPORT.DAT", "n", "Reader refusals", "/",
                                            "READ SYSTEM"};
        answers.insert(answers.end(), c.read.begin(), c.read.end());
        answers.insert(answers.end(), {"0", "PRINT/DRAW/STORE SYSTEM", "WRITE DATA TO KORPA FILE", "check.kor", "0",
                                       "99"});
        dir.write("PELHOR.INP", pelhor::test::answer_text(answers));
        const auto outcome = dir.run({"-L"});
        EXPECT_EQ(outcome.status, 2);
        const auto listing = dir.lines("PELHOR.LIS");
        for (const auto& l : c.listing) EXPECT_NE(find_line(listing, l), -1) << l << "\n" << dir.text("PELHOR.LIS");
        EXPECT_NE(find_line(listing, " Fatal error - program terminates"), -1);
        // the run ended at the read: no KORPA file was written from what it left
        EXPECT_FALSE(dir.exists("check.kor"));
    }
}

// `text` written as `file` in the guide's folder and read by READ ENVIRONMENT FILE in a long-term run
// of the guide's mooring: refused with the two listing lines given, and nothing of the record applied.
void expect_environment_refused(ProgramFolder& dir, const std::string& file, const std::string& text,
                                const std::vector<std::string>& listing_lines) {
    dir.write(file, text);
    std::vector<std::string> answers = {"@BATCH ON", "y", "3", "REPORT.DAT", "n", "Guide environment", "/",
                                        "READ SYSTEM", "MOORING SYSTEM", "mooring.pel", "ALL DATA", "vessel3.kor",
                                        "n", "READ ENVIRONMENT FILE", file, "0", "0",
                                        "MOORING SYSTEM COMPUTATION", "YES", "0", "0", "99"};
    dir.write("PELHOR.INP", pelhor::test::answer_text(answers));
    const auto outcome = dir.run({"-L"});
    EXPECT_EQ(outcome.status, 2);
    const auto listing = dir.lines("PELHOR.LIS");
    const int named = find_line(listing, listing_lines[0]);
    ASSERT_NE(named, -1) << dir.text("PELHOR.LIS");
    ASSERT_LT(named + 1, static_cast<int>(listing.size()));
    EXPECT_EQ(listing[static_cast<std::size_t>(named + 1)], listing_lines[1]);
    EXPECT_NE(find_line(listing, "     *** Error in reading from file containing environmental data ***"), -1);
    // nothing of the record was applied: the run ended before the mooring computation
    EXPECT_EQ(find_line(dir.lines("REPORT.DAT"), "STATIC EXTERNAL FORCES"), -1);
}

// The guide's position-form environment file in a long-term run of the guide's mooring: a row short
// of a density (the last row, the second row, the file cut inside the second row) was read as data,
// the missing densities taken from the next row or dropped, and a line too long to be read whole
// failed without naming its record. Each is refused, the file, the record and the value or line named.
// A row may go on over several lines but ends with a line: a short row followed by the next one holds
// values beyond its count on its last line, and a row whose record ends before it does is short.
TEST(ReaderRefusals, PositionFormEnvironmentRows) {
    const std::string b400(400, ' ');
    struct Case {
        const char* what;
        std::string from, to;  // the edit of position.env; an empty `to` cuts the file after `from`
        std::vector<std::string> listing;
    };
    const Case cases[] = {
        {"last row short", "0.15    0.20    0.40    0.20", "0.15    0.20    0.40",
         {"     Environment file position.env, record 1, frequency row 5, value 4:",
          "     the record ends before this value"}},
        // the second row takes the third row's frequency as its last density
        {"second row short", "0.08    1.00    2.00    1.00", "0.08    1.00    2.00",
         {"     Environment file position.env, record 1, frequency row 2, value 5:",
          "     the row's last line holds more than its 4 values (the frequency and 3 densities)"}},
        // values after the last density were once passed over unread
        {"a value too many", "0.10    2.00    4.00    2.00", "0.10    2.00    4.00    2.00    9.99",
         {"     Environment file position.env, record 1, frequency row 3, value 5:",
          "     the row's last line holds more than its 4 values (the frequency and 3 densities)"}},
        {"a row over two lines, a value too many", "0.10    2.00    4.00    2.00", "0.10    2.00\n  4.00    2.00  9.99",
         {"     Environment file position.env, record 1, frequency row 3, value 5:",
          "     the row's last line holds more than its 4 values (the frequency and 3 densities)"}},
        // the next record begins inside the last row, which goes on over two lines
        {"next record inside a row", "0.15    0.20    0.40    0.20",
         "0.15    0.20\n   0.40\n Year, month, day, hour : 2026 1 1 3",
         {"     Environment file position.env, record 1, frequency row 5, value 4:",
          "     the record ends before this value"}},
        {"cut in the second row", "0.08    1.00", "",
         {"     Environment file position.env, record 1, frequency row 2, value 3:",
          "     the record ends before this value"}},
        // the last density beyond the 400 characters a line is read with was once cut off unseen
        {"a density beyond column 400", "0.10    2.00    4.00    2.00", "0.10    2.00    4.00" + b400 + "2.00",
         {"     Environment file position.env, record 1:", "     a line is longer than 400 characters"}},
        {"a line of 10 MB", "0.10    2.00    4.00    2.00", "0.10    2.00    4.00    2.00" + std::string(10 << 20, ' ') + "0",
         {"     Environment file position.env, record 1:", "     a line is longer than 400 characters"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, "docs/examples");
        std::string text = dir.text("position.env");
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        if (c.to.empty()) text = text.substr(0, at + c.from.size()) + "\n";
        else text.replace(at, c.from.size(), c.to);
        expect_environment_refused(dir, "position.env", text, c.listing);
    }
}

// The guide's storm-form file under the same rule: a row short of a value followed by the next row
// (whether another record follows or not) once took that row's frequency as its last density and
// shifted every later value, into the next record when there was one (a wave force of -324685 kN read
// as success), and a lone short record was named by its last row; a value beyond a row's count was
// passed over unread.
TEST(ReaderRefusals, StormFormEnvironmentRows) {
    const std::string too_many = "     the row's last line holds more than its 37 values (the frequency and 36 densities)";
    const std::string ends = "     the record ends before this value";
    struct Case {
        const char* what;
        const char* row;       // the line edited, by its first value: frequency row 1 is 0.04 Hz, 17 0.20, 36 0.39
        int change;            // -1: its last value removed; +1: a value added
        bool second_record;    // the record repeated after itself
        std::vector<std::string> listing;
    };
    const Case cases[] = {
        {"row 17 short, another record after", "0.20", -1, true,
         {"     Environment file storm.env, record 1, frequency row 17, value 38:", too_many}},
        {"row 17 short, the only record", "0.20", -1, false,
         {"     Environment file storm.env, record 1, frequency row 17, value 38:", too_many}},
        {"a value too many in row 5", "0.08", +1, true,
         {"     Environment file storm.env, record 1, frequency row 5, value 38:", too_many}},
        // the last row short: the file ends inside it
        {"the record ends inside row 36", "0.39", -1, false,
         {"     Environment file storm.env, record 1, frequency row 36, value 37:", ends}},
        // the last row short with a record after it: that record's first line completes no row
        {"row 36 short, another record after", "0.39", -1, true,
         {"     Environment file storm.env, record 1, frequency row 36, value 38:", too_many}},
        // a header line holds its own values only
        {"a value too many on the wind line", "15.0", +1, false,
         {"     Environment file storm.env, record 1, header line 6, value 3:",
          "     the row's last line holds more than its 2 values (WINSPEED (m/s), WINDIR(deg) - coming from)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, "docs/examples");
        const std::string storm = dir.text("storm.env");
        const std::string body = storm.substr(storm.find('\n') + 1);  // the record without the STORM line
        std::istringstream in(storm);
        std::string text;
        int edited = 0;
        for (std::string line; std::getline(in, line);) {
            const std::size_t first = line.find_first_not_of(' ');
            if (first != std::string::npos && line.compare(first, std::strlen(c.row) + 1, std::string(c.row) + " ") == 0) {
                ++edited;
                if (c.change < 0) line.erase(line.find_last_of(' '));
                else line += "  0";
            }
            text += line + "\n";
        }
        ASSERT_EQ(edited, 1) << c.row;
        if (c.second_record) text += body;
        expect_environment_refused(dir, "storm.env", text, c.listing);
    }
}

// The guide's numeric spectrum file (DEFINE ENVIRONMENT, Wave, NUM) spoiled as files are: each
// mistake once read as another sea without a word (the rest of the table dropped at a word that is no
// number, a short row filled from the next, values run together read as one, a unit code 3 as 1, rows
// out of order as no sea) or, for a file that could not be read, the run went on with the sea
// before. Each is refused with the file, its line, the frequency row and the value named; the sea
// before is kept and said so, and the batch run ends with status 2.
// Values of the guide's storm- and position-form files that no sea can be made of: frequency rows out
// of order (read as no sea or another sea), values that fit single precision but whose use overflows
// it (NaN and infinite forces printed once), and a number after a one-value row. Each is refused
// where it is read, the record and the value named.
TEST(ReaderRefusals, EnvironmentRowsOutOfOrderAndValuesTooLarge) {
    const std::string storm = pelhor::test::file_text(std::string(PELHOR_SOURCE_DIR) + "/docs/examples/storm.env");
    const std::string row22 = storm.substr(storm.find("  0.22 "), storm.find('\n', storm.find("  0.22 ")) - storm.find("  0.22 "));
    std::string peak = row22;
    peak.replace(peak.find("4.00"), 4, "3.4E38");
    const std::string p1 = "0.05    0.00    0.00    0.00", p2 = "0.08    1.00    2.00    1.00",
                      p3 = "0.10    2.00    4.00    2.00", p4 = "0.12    1.00    2.00    1.00",
                      p5 = "0.15    0.20    0.40    0.20";
    const std::string not_rising = "     the frequency ";
    struct Case {
        const char* what;
        const char* file;
        std::string from, to;
        std::vector<std::string> listing;
    };
    const Case cases[] = {
        {"storm: a number after the forecast hours", "storm.env", "hours\n   6\n", "hours\n   6  7\n",
         {"     Environment file storm.env, record 1, header line 4, value 2:",
          "     the row's last line holds more than its 1 value (FC_HOURS)"}},
        {"storm: a row out of order", "storm.env", "  0.22 ", "  0.15 ",
         {"     Environment file storm.env, record 1, frequency row 19, value 1:",
          not_rising + "0.15 Hz does not rise above that of the row before (0.21 Hz)"}},
        {"storm: a peak density of 3.4E38", "storm.env", row22, peak,
         {"     Environment file storm.env, record 1, frequency row 19, value 20:",
          "     the density 3.4E+38 m2/Hz is above 6283185 m2/Hz, the largest a spectrum table takes"}},
        {"storm: a wind speed of 3.4E38", "storm.env", "   15.0  180.0", "   3.4E38  180.0",
         {"     Environment file storm.env, record 1, WINSPEED (m/s):",
          "     the value 3.4E+38 lies outside 0 to 500, the range of \"Mean wind speed (m/s)\""}},
        {"position: rows reversed", "position.env",
         p1 + "\n  " + p2 + "\n  " + p3 + "\n  " + p4 + "\n  " + p5,
         p5 + "\n  " + p4 + "\n  " + p3 + "\n  " + p2 + "\n  " + p1,
         {"     Environment file position.env, record 1, frequency row 2, value 1:",
          not_rising + "0.12 Hz does not rise above that of the row before (0.15 Hz)"}},
        {"position: two rows swapped", "position.env", p2 + "\n  " + p3, p3 + "\n  " + p2,
         {"     Environment file position.env, record 1, frequency row 3, value 1:",
          not_rising + "0.08 Hz does not rise above that of the row before (0.1 Hz)"}},
        {"position: a frequency repeated with other densities", "position.env",
         p3, "0.08    2.00    4.00    2.00",
         {"     Environment file position.env, record 1, frequency row 3, value 1:",
          not_rising + "0.08 Hz does not rise above that of the row before (0.08 Hz)"}},
        {"position: a density of 3.4E38", "position.env", p3, "0.10    2.00    3.4E38    2.00",
         {"     Environment file position.env, record 1, frequency row 3, value 3:",
          "     the density 3.4E+38 m2/Hz is above 6283185 m2/Hz, the largest a spectrum table takes"}},
        {"position: a wind speed of 3.4E38", "position.env", ": 180 15 0", ": 180 3.4E38 0",
         {"     Environment file position.env, record 1, wind speed on the Wind dir line:",
          "     the value 3.4E+38 lies outside 0 to 500, the range of \"Mean wind speed (m/s)\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        edited(dir, c.file, c.from, c.to);
        expect_environment_refused(dir, c.file, dir.text(c.file), c.listing);
    }
}

TEST(ReaderRefusals, NumericSpectrumFile) {
    const std::string guide = pelhor::test::file_text(std::string(PELHOR_SOURCE_DIR) + "/docs/examples/numspe.dat");
    // the guide's file with `from` replaced by `to`
    auto edit = [&](const std::string& from, const std::string& to) {
        std::string text = guide;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // the guide's table with its frequency rows (lines 4 to 9) in reverse order
    std::string reversed;
    {
        std::vector<std::string> lines = pelhor::test::text_lines(guide);
        std::reverse(lines.begin() + 3, lines.end());
        for (const auto& l : lines) reversed += l + "\n";
    }
    std::string long_table = edit("   1.20    0.00    0.00    0.00\n", "");
    for (int i = 0; i < 496; ++i) long_table += "   " + std::to_string(1.2 + 0.001 * i) + "  0.0  0.0  0.0\n";
    std::string many_directions = "   1";
    for (int j = 0; j < 26; ++j) many_directions += "  0.0";
    many_directions += "\n   0.5";
    for (int j = 0; j < 26; ++j) many_directions += "  0.1";
    many_directions += "\n";
    const std::string row3 = "0.60    0.50    1.00    0.50", row4 = "0.70    0.30    0.60    0.30";
    const std::string not_a_number = " is not a number", not_finite = " is not a finite single-precision number";
    struct Case {
        const char* what;
        std::string text;  // the file numspe.dat; empty: none
        std::string where, reason;
    };
    const Case cases[] = {
        // two densities written together by a fixed-width E12.5 with a three-digit exponent
        {"values run together", edit(row3, "0.60    0.50    1.00000E-1005.00000E-02"), "line 6, frequency row 3, value 3",
         "the value 1.00000E-1005.00000E-02" + not_a_number},
        {"a frequency joined to a density", edit(row4, "0.703.00000E-01    0.60    0.30"),
         "line 7, frequency row 4, value 1", "the value 0.703.00000E-01" + not_a_number},
        {"a spoiled first row", edit("0.40    0.00    0.00    0.00", "4.00000E-012.00000E-01  0.00  0.00"),
         "line 4, frequency row 1, value 1", "the value 4.00000E-012.00000E-01" + not_a_number},
        // the next row's frequency once became the missing density, and every later value shifted
        {"a row short of a density", edit(row3, "0.60    0.50    1.00"), "line 7, frequency row 3, value 5",
         "the row's last line holds more than its 4 values (the frequency and 3 densities)"},
        {"a density abc", edit(row3, "0.60    0.50    abc    0.50"), "line 6, frequency row 3, value 3",
         "the value abc" + not_a_number},
        {"a density nan", edit(row3, "0.60    0.50    nan    0.50"), "line 6, frequency row 3, value 3",
         "the value nan" + not_finite},
        // the table once ended here, and the rest of the sea was dropped
        {"a row starting with a word", edit(row3, "abc     0.50    1.00    0.50"), "line 6, frequency row 3, value 1",
         "the value abc" + not_a_number},
        // a line of commas holds no value (found by the fuzz target)
        {"a line of commas inside the table", edit(row3, ",,\n   " + row3), "line 6, frequency row 3, value 1",
         "the value ,," + not_a_number},
        {"a unit code 3", edit("   1      -30.0", "   3      -30.0"), "line 3, first row, value 1",
         "the unit code 3 is neither 1 (rad/s) nor 2 (Hz)"},
        {"26 directions", many_directions, "line 1", "the first row holds 26 directions, more than 25"},
        {"501 frequency rows", long_table, "line 504, frequency row 501",
         "the table holds more than 500 frequency rows"},
        {"no table", "Comments only\n", "", "the file holds no table: no line begins with a number"},
        {"no file", "", "", "the file cannot be opened: 29:FILE NOT FOUND"},
        // rows out of order were once read as no sea at all, a repeated frequency as another sea
        {"rows reversed", reversed, "line 5, frequency row 2, value 1",
         "the frequency 0.9 rad/s does not rise above that of the row before (1.2 rad/s)"},
        {"two rows swapped", edit("   0.50    0.20    0.40    0.20\n   0.60    0.50    1.00    0.50",
                                  "   0.60    0.50    1.00    0.50\n   0.50    0.20    0.40    0.20"),
         "line 6, frequency row 3, value 1",
         "the frequency 0.5 rad/s does not rise above that of the row before (0.6 rad/s)"},
        {"a repeated frequency", edit(row4, "0.60    0.30    0.60    0.30"), "line 7, frequency row 4, value 1",
         "the frequency 0.6 rad/s does not rise above that of the row before (0.6 rad/s)"},
        // values that fit single precision but whose use overflows it (NaN forces once), and values
        // beyond it (once taken as infinity)
        {"a density of 3.4E38", edit(row3, "0.60    0.50    3.4E38    0.50"), "line 6, frequency row 3, value 3",
         "the density 3.4E+38 m2 s/rad is above 1000000 m2 s/rad, the largest a spectrum table takes"},
        {"a density of 1.0E39", edit(row3, "0.60    0.50    1.0E39    0.50"), "line 6, frequency row 3, value 3",
         "the value 1.0E39" + not_finite},
        {"a frequency of 1.0E39", edit(row3, "1.0E39    0.50    1.00    0.50"), "line 6, frequency row 3, value 1",
         "the value 1.0E39" + not_finite},
        {"a frequency of 3.0E38 Hz", edit("   1      -30.0", "   2      -30.0").replace(guide.find("1.20"), 4, "3.0E38"),
         "line 9, frequency row 6, value 1",
         "the frequency 3E+38 Hz is above 15.91549 Hz, the highest a spectrum table takes"},
        {"a direction of 1.0E39", edit("0.0     30.0", "0.0     1.0E39"), "line 3, first row, value 4",
         "the value 1.0E39" + not_finite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, "docs/examples");
        std::filesystem::remove(dir.file("numspe.dat"));
        if (!c.text.empty()) dir.write("numspe.dat", c.text);
        const auto run = pelhor::test::run_answer_text(
            dir, {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Spoiled spectrum", "/", "READ SYSTEM", "MOORING SYSTEM",
                  "mooring.pel", "ALL DATA", "vessel3.kor", "n", "0", "DEFINE ENVIRONMENT", "WAVE", "NUM",
                  "numspe.dat", "0", "y", "MOORING SYSTEM COMPUTATION", "YES", "99"});
        EXPECT_EQ(run.status, 2);
        const int named = find_line(run.listing, "         Wave spectrum file numspe.dat" +
                                                     (c.where.empty() ? std::string() : ", " + c.where) + ":");
        ASSERT_NE(named, -1) << dir.text("PELHOR.LIS");
        const std::vector<std::string> expected = {"         " + c.reason, "         *** ERROR in reading wave spectrum",
                                                   "         from file: numspe.dat",
                                                   "         The sea state defined before is kept."};
        for (std::size_t k = 0; k < expected.size(); ++k) {
            ASSERT_LT(named + 1 + static_cast<int>(k), static_cast<int>(run.listing.size()));
            EXPECT_EQ(run.listing[static_cast<std::size_t>(named) + 1 + k], expected[k]);
        }
        EXPECT_NE(find_line(run.listing, " The batch run ends (exit status 2)"), -1);
        // the run ended there, with no force from a sea other than the one asked for
        EXPECT_EQ(find_line(run.report, "STATIC EXTERNAL FORCES"), -1);
    }
}

TEST(ReaderRefusals, KorpaFileWithMoreFrequenciesThanItsListHolds) {
    // The frequency list takes rows 30101 to 30199 of five values: 495 at most. A file of 496 once failed
    // with "Expected 30200 got 30100", naming neither the count nor the limit.
    ProgramFolder dir;
    std::string text = "30000  Many frequencies\n30100 496\n";
    for (int r = 0; r < 100; ++r) {
        text += std::to_string(30101 + r % 99);
        for (int k = 0; k < (r < 99 ? 5 : 1); ++k) text += " " + std::to_string(0.01 * (5 * r + k + 1));
        text += "\n";
    }
    text += "30200 2 1\n30201 0.0 180.0\n";
    dir.write("many.kor", text);
    dir.write("PELHOR.INP", pelhor::test::answer_text(session("6", {"MOTION TRANSFER FUNCTIONS", "many.kor"})));
    const auto outcome = dir.run({"-L"});
    EXPECT_EQ(outcome.status, 2);
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_NE(find_line(listing, " Number of WF-frequencies on KORPA file: 496, more than the limit of 495"), -1)
        << dir.text("PELHOR.LIS");
    EXPECT_EQ(find_line(listing, "Expected"), -1);
}

TEST(ReaderRefusals, KorpaFileBeforeAnyVesselData) {
    // Nothing has been read: the named file keeps what it held (it was emptied in 3 degrees of freedom
    // and held a zero stiffness alone in 6), and the batch run ends as a failure.
    for (const char* ndof : {"3", "6"}) {
        SCOPED_TRACE(ndof);
        ProgramFolder dir;
        const std::string old = "11000  A vessel file of another run\n";
        dir.write("vessel.kor", old);
        std::vector<std::string> answers = {"@BATCH ON", "n",  ndof, "REPORT.DAT", "n", "No vessel data", "/",
                                            "PRINT/DRAW/STORE SYSTEM", "WRITE DATA TO KORPA FILE", "vessel.kor",
                                            "0", "99"};
        dir.write("PELHOR.INP", pelhor::test::answer_text(answers));
        const auto outcome = dir.run({"-L"});
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(dir.text("vessel.kor"), old);
        const auto listing = dir.lines("PELHOR.LIS");
        EXPECT_NE(find_line(listing, "There are no vessel data to write: the KORPA file vessel.kor is left as it was"),
                  -1)
            << dir.text("PELHOR.LIS");
    }
}

}  // namespace
