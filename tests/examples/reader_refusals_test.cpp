// Bad values in the guide's vessel and line files (docs/examples), met as a user meets them in a
// batch run of READ SYSTEM: each is refused where it is read, the line or the value named, nothing of
// it is kept, and the run ends with status 2. And WRITE DATA TO KORPA FILE before any vessel data was
// read leaves the named file as it was.
#include <gtest/gtest.h>

#include <cstring>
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
