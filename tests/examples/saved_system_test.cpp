// MOORING SYSTEM TO FILE read back with READ SYSTEM, on the bundled semi-submersible in six degrees of
// freedom and on a file of awkward angles.
//
// The file keeps the vessel's x1, x2, x3 and heading, not its roll and pitch: the reader lays every line
// from the level vessel. Saved rolled and pitched, or at its 6-DOF equilibrium (heave 0.65 m, pitch
// -0.51 degrees), the semi reads back with the anchors it had (to a millimetre, as the line editor's
// question offers them with six digits) and the same equilibrium. (Lines written with the tension and
// direction of the tilted vessel read back with their anchors 5 to 11 cm away, and 31 cm rolled 1 and
// pitched -1 degree.)
//
// Each angle is written with a text that the reader turns into exactly the angle held (where five digits
// do not come within 2.5e-7 rad), and a file read back and saved again is the same text. (A bottom slope
// of -79.500044 degrees was written -79.50005, which reads back one single-precision step off, and
// saved again -79.50006.)
//
// A file read and saved is written with the values read, in the shortest text that gives each back, and
// reaches its text at the first save: saved, read and saved again it keeps it, however often.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "example_run.h"

namespace {

using pelhor::test::all_numbers;
using pelhor::test::find_line;
using pelhor::test::ProgramFolder;

// The semi in 6 DOF with the environment of examples/semisub/equilibrium6.inp.
const std::vector<std::string> kSemi = {
    "@BATCH ON", "n", "6", "REPORT.DAT", "n", "Saved semi", "/", "READ SYSTEM", "MOORING SYSTEM", "semisub.pel",
    "ALL DATA (as listed above)", "semisub.kor", "n", "Return", "DEFINE ENVIRONMENT", "Wind", "I", "20", "10", "0",
    "Current", "1.0", "0", "0", "Wave", "JO", "4", "10", "/", "3.3", "/", "/", "0", "0", "Return", "n"};

// Positioning system printout and the equilibrium without moving there, to the report.
const std::vector<std::string> kLook = {"PRINT/DRAW/STORE SYSTEM", "POSITIONING SYSTEM PRINTOUT", "YES", "0",
                                        " MOORING SYSTEM COMPUTATION", "NO", "EQUILIBRIUM POSITION", "NO", "YES",
                                        " SYSTEM"};

// The anchors as the line editor offers them (ALTERNATIVE LINE INPUT PARAMETERS, each line put on its
// anchor coordinates, the offered values kept).
const std::vector<std::string> kAnchors = {"MODIFY SYSTEM", "2", "8", "1", "2", "3", "e", "3", "/", "/",
                                           "3",             "/", "/", "3", "/", "/", "0", "0"};

// The numbers of every report row of `count` numbers below each line holding `heading`, block by block.
std::vector<std::vector<std::vector<double>>> blocks(const std::vector<std::string>& report, const std::string& heading,
                                                     int rows, std::size_t count) {
    std::vector<std::vector<std::vector<double>>> out;
    for (int at = find_line(report, heading); at >= 0; at = find_line(report, heading, at + 1)) {
        std::vector<std::vector<double>> block;
        for (int k = at + 1; k <= at + rows && k < static_cast<int>(report.size()); ++k)
            if (const auto v = all_numbers(report[static_cast<std::size_t>(k)]); v.size() == count) block.push_back(v);
        out.push_back(block);
    }
    return out;
}

// The values offered for the anchor questions of the listing, in order.
std::vector<double> offered_anchors(const std::vector<std::string>& listing) {
    std::vector<double> v;
    for (std::size_t k = 0; k + 1 < listing.size(); ++k) {
        if (listing[k].find("coord. of anchor of line No.") == std::string::npos) continue;
        const std::string& next = listing[k + 1];
        const auto open = next.find('('), close = next.find(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        v.push_back(std::strtod(next.substr(open + 1, close - open - 1).c_str(), nullptr));
    }
    return v;
}

// The `index`th number of the row below the comment line holding `columns`, from line `from` on.
double value_below(const std::vector<std::string>& file, const std::string& columns, std::size_t index = 0,
                   int from = 0) {
    const int at = find_line(file, columns, from);
    if (at < 0 || at + 1 >= static_cast<int>(file.size())) return NAN;
    const auto v = all_numbers(file[static_cast<std::size_t>(at + 1)]);
    return index < v.size() ? v[index] : NAN;
}

TEST(SavedSystem, TiltedSemiReadsBackWithTheSameAnchorsAndEquilibrium) {
    struct Case {
        const char* name;
        std::vector<std::string> to_position;
    };
    const Case cases[] = {
        // moved 5.5 m north, 3.25 m east, 0.4 m down, rolled 1, pitched -1 and turned 10 degrees
        {"moved", {" MOORING SYSTEM COMPUTATION", "NO", "MOVE VESSEL", "5.5", "3.25", "0.4", "1", "-1", "10", "Y", "YES",
                   " SYSTEM"}},
        // at its 6-DOF equilibrium: 15.35 m north, 0.65 m down, pitch -0.51 degrees
        {"equilibrium", {" MOORING SYSTEM COMPUTATION", "NO", "EQUILIBRIUM POSITION", "YES", "NO", "NO", " SYSTEM"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder dir;
        for (const char* f : {"semisub.pel", "semisub.kor"}) dir.copy_from_source(std::string("examples/semisub/") + f);
        std::vector<std::string> answers = kSemi;
        answers.insert(answers.end(), c.to_position.begin(), c.to_position.end());
        answers.insert(answers.end(), kLook.begin(), kLook.end());
        answers.insert(answers.end(),
                       {"PRINT/DRAW/STORE SYSTEM", "MOORING SYSTEM TO FILE", "saved.pel", "n", "Saved semi", "0"});
        answers.insert(answers.end(), kAnchors.begin(), kAnchors.end());
        answers.insert(answers.end(), {"READ SYSTEM", "MOORING SYSTEM", "saved.pel", "Return"});
        answers.insert(answers.end(), kLook.begin(), kLook.end());
        answers.insert(answers.end(), kAnchors.begin(), kAnchors.end());
        answers.emplace_back("99");
        const auto run = pelhor::test::run_answer_text(dir, answers);
        ASSERT_EQ(run.status, 0) << run.err;

        // the file holds no roll or pitch
        const auto file = dir.lines("saved.pel");
        const int vessel = find_line(file, "x1ves");
        ASSERT_GE(vessel, 0);
        EXPECT_EQ(all_numbers(file.at(static_cast<std::size_t>(vessel + 1))).size(), 4u);

        // line, direction, tension, distance, XG, YG, winch run: the anchors printed (cm) before the save
        // and after the read
        const auto printed = blocks(run.report, "LINE INITIALIZING DATA:", 9, 7);
        ASSERT_GE(printed.size(), 2u);
        const auto& before = printed[printed.size() - 2];
        const auto& after = printed.back();
        ASSERT_EQ(before.size(), 3u);
        ASSERT_EQ(after.size(), 3u);
        for (std::size_t l = 0; l < 3; ++l) {
            EXPECT_EQ(after[l][4], before[l][4]) << "line " << l + 1;
            EXPECT_EQ(after[l][5], before[l][5]) << "line " << l + 1;
        }
        // to the millimetre: the six digits the editor offers (one in the last digit for the rounding)
        const auto anchors = offered_anchors(run.listing);
        ASSERT_EQ(anchors.size(), 12u);
        for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(anchors[k + 6], anchors[k], 1.0e-3 + 1.0e-9) << k;

        if (std::string(c.name) == "equilibrium") {
            // the guide's figures: line 1 printed at the trimmed equilibrium, and written with the
            // tension of the level vessel there
            EXPECT_EQ(before[0][2], 929.68);
            EXPECT_NEAR(value_below(file, "' alfa         tens", 1), 938.90, 0.005);
        }

        // X, Y, Z, roll, pitch, yaw of the equilibrium found from before the save and after the read
        const auto equilibria = blocks(run.report, "* EQUILIBRIUM POSITION *", 5, 6);
        ASSERT_GE(equilibria.size(), 2u);
        ASSERT_EQ(equilibria.back().size(), 1u);
        EXPECT_EQ(equilibria.back(), equilibria[equilibria.size() - 2]);
        // the bundled semi's 6-DOF equilibrium (examples/semisub/README.md)
        EXPECT_NEAR(equilibria.back()[0][0], 15.35, 0.011);
        EXPECT_NEAR(equilibria.back()[0][4], -0.51, 0.011);
    }
}

// A system file of the bundled semi with awkward angles: heading, line directions (two beyond -180..180,
// one line placed by its distance) and bottom slope.
std::string awkward_semi(const std::string& semisub) {
    std::string text = semisub;
    const std::pair<const char*, const char*> edits[] = {
        {"   0.0          0.0          0.0          0.0\n", "   0.0          0.0          0.0    -114.562703\n"},
        {"    0.0        1500.0        0.0\n", "  192.083999    1500.0        0.0\n"},
        {"  120.0        1500.0        0.0\n", " -308.155059    1500.0        0.0\n"},
        {"     3      1      1      0      1\n", "     3      1      2      0      1\n"},
        {"  240.0        1500.0        0.0\n", "  -48.597972     855.0        0.0\n"},
        {"   0.0          15.0         200.0", " -79.500044     15.0         200.0"},
    };
    for (const auto& [from, to] : edits) {
        const auto at = text.find(from);
        if (at == std::string::npos) return {};
        text.replace(at, std::string(from).size(), to);
    }
    return text;
}

TEST(SavedSystem, AnglesReadBackAndSavedAgainWriteTheSameText) {
    ProgramFolder dir;
    dir.copy_from_source("examples/semisub/semisub.pel");
    const std::string awkward = awkward_semi(dir.text("semisub.pel"));
    ASSERT_FALSE(awkward.empty());
    dir.write("awkward.pel", awkward);
    const auto run = pelhor::test::run_answer_text(
        dir, {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Angles", "/", "READ SYSTEM", "MOORING SYSTEM", "awkward.pel",
              "Return", "PRINT/DRAW/STORE SYSTEM", "MOORING SYSTEM TO FILE", "one.pel", "n", "Saved", "0",
              "READ SYSTEM", "MOORING SYSTEM", "one.pel", "Return", "PRINT/DRAW/STORE SYSTEM",
              "MOORING SYSTEM TO FILE", "two.pel", "n", "Saved", "0", "99"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto one = dir.lines("one.pel"), two = dir.lines("two.pel");
    ASSERT_GT(one.size(), 30u);
    EXPECT_EQ(two, one);

    // each angle of -180..180 as the reader turns it into rad: the heading and the bottom slope by the
    // degree of 0.017453292 rad, a line direction divided by 57.295776, both in single precision; the
    // angle written gives the angle read back
    const auto by_degree = [](double d) { return static_cast<float>(d) * 0.017453292f; };
    const auto by_direction = [](double d) { return static_cast<float>(d) / 57.295776f; };
    EXPECT_EQ(by_degree(value_below(one, "x3ves", 3)), by_degree(-114.562703));
    EXPECT_EQ(by_degree(value_below(one, "anbot")), by_degree(-79.500044));
    // the guide's example: the shortest such text
    EXPECT_NE(one.at(static_cast<std::size_t>(find_line(one, "anbot") + 1)).find("   -79.500046 "), std::string::npos);
    EXPECT_EQ(by_direction(value_below(one, "' alfa         xhor")), by_direction(-48.597972));
    // the two beyond -180..180 are written reduced: 192.083999 - 360 and -308.155059 + 360
    EXPECT_NEAR(value_below(one, "' alfa         tens"), -167.916001, 2.0e-5);
    EXPECT_NEAR(value_below(one, "' alfa         tens", 0, find_line(one, "' alfa         tens") + 1), 51.844941, 2.0e-5);
}

// Small files saved, read back and saved again four times: the first save already writes the text that
// every later one writes, with the value the case names in the text named. (Before, a heading of
// 359.999999 degrees written as 0 turned the lines by the rounding of 2 pi, so that the direction
// -74.1515 came back -74.151505 at the second save; a tension read as 901.0796 kN was written
// 901.079625; a buoy coefficient no 12 columns hold was written 0.400000E+29 and then 0.40000E+29; and
// a distance found again from its anchor was written 734.3999 and then 734.3998.)
TEST(SavedSystem, AFileReachesItsTextAtTheFirstSave) {
    struct Case {
        const char* name;
        const char* source;
        std::vector<std::pair<std::string, std::string>> edits;
        const char* columns;  // the comment line above the row of the value
        std::size_t index;    // the value's place in that row
        const char* text;     // the value's text as written (the guide quotes each)
        double near;          // where the value is bound by a hand figure: the value it must lie near
        double within;
    };
    const Case cases[] = {
        // a line placed by its direction on a vessel at heading 359.999999, written as 0: the line must
        // turn by the heading's rounding, 2 pi - 6.2831855 = 1.7e-7 rad = 1.0e-5 degrees, no more
        {"direction at heading 359.999999",
         "examples/spread4.pel",
         {{"   0.0          0.0          0.0          0.0\n", "   0.0          0.0          0.0     359.999999\n"},
          {"   45.0         800.0        0.0", "  -74.1515      800.0        0.0"}},
         "' alfa         tens",
         0,
         "-74.151505",
         -74.1515,
         1.5e-5},
        // a heading beyond 180 degrees, reduced: 286.6220378 - 360 = -73.3779622 is an angle that no text
        // reads back to; the file holds the angle its nearest text gives, written as that angle is
        // written at every later save (it was -73.37798 at the first save and -73.378 at the second,
        // turning line 4 from -44.99996 to -44.999935)
        {"heading 286.6220378",
         "examples/spread4.pel",
         {{"   0.0          0.0          0.0          0.0\n", "   0.0          0.0          0.0     286.6220378\n"}},
         "'  x1ves        x2ves        x3ves        head",
         3,
         "-73.378",
         -73.3779622,
         5.0e-5},
        {"heading -286.6220378",
         "examples/spread4.pel",
         {{"   0.0          0.0          0.0          0.0\n", "   0.0          0.0          0.0    -286.6220378\n"}},
         "'  x1ves        x2ves        x3ves        head",
         3,
         "73.378",
         73.3779622,
         5.0e-5},
        // a line placed by its tension: 901.0796 kN is read as 901079.625 N in single precision, which
        // 901.08 and 901.080 do not give back and 901.0796 does
        {"tension", "docs/examples/mooring.pel", {{"    0.0     600.0     0.0", "    0.0     901.0796  0.0"}},
         "' alfa         tens", 1, "901.0796", NAN, 0},
        // a buoy coefficient that no 12 columns give back (4.000002E+28 kNs2/m2 needs seven digits): written
        // as the value its six-digit text 0.400000E+29 reads back as, which five digits give
        {"E-form buoy coefficient", "docs/examples/mooring.pel", {{"    1.0    1.0\n", "    4.000002E+28    1.0\n"}},
         "'cdh", 0, "0.40000E+29", NAN, 0},
        // a line placed by its distance on a vessel far from the origin: written with the distance read
        {"distance",
         "docs/examples/mooring.pel",
         {{"    0.0       0.0       0.0       0.0\n", "  -2345.6   1789.1      0.0    -123.4\n"},
          {"   180.0    850.0     0.0", "   180.0    734.4     0.0"}},
         "' alfa         xhor",
         1,
         "734.40",
         NAN,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder dir;
        dir.copy_from_source(c.source, "input.pel");
        ASSERT_TRUE(pelhor::test::edit_file(dir, "input.pel", c.edits));
        std::vector<std::string> answers = {"@BATCH ON",   "n",           "3", "REPORT.DAT", "n", "Saved", "/",
                                            "READ SYSTEM", "MOORING SYSTEM", "input.pel", "Return"};
        for (int k = 1; k <= 4; ++k) {
            const std::string file = "save" + std::to_string(k) + ".pel";
            answers.insert(answers.end(), {"PRINT/DRAW/STORE SYSTEM", "MOORING SYSTEM TO FILE", file, "n", "Saved", "0",
                                           "READ SYSTEM", "MOORING SYSTEM", file, "Return"});
        }
        answers.emplace_back("99");
        const auto run = pelhor::test::run_answer_text(dir, answers);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto first = dir.lines("save1.pel");
        ASSERT_GT(first.size(), 20u);
        for (int k = 2; k <= 4; ++k) EXPECT_EQ(dir.lines("save" + std::to_string(k) + ".pel"), first) << "save " << k;
        const int at = find_line(first, c.columns);
        ASSERT_GE(at, 0);
        const std::string& row = first.at(static_cast<std::size_t>(at + 1));
        if (!std::isnan(c.near)) {
            EXPECT_NEAR(value_below(first, c.columns, c.index), c.near, c.within) << row;
        }
        std::istringstream words(row);
        const std::vector<std::string> fields{std::istream_iterator<std::string>(words), {}};
        ASSERT_GT(fields.size(), c.index) << row;
        EXPECT_EQ(fields[c.index], c.text) << row;
    }
}

// A whole-number item of a mooring file written with a fraction is refused, naming the file, the line
// and the item (the reader took intact 0.5 for 0, a broken line, and 40.5 table points for 40); written
// as a real or with an exponent ("1.0", "20e0") it reads as the whole number.
TEST(SavedSystem, AFractionInAWholeNumberItemIsRefusedWithItsLineAndItem) {
    struct Case {
        const char* from;
        const char* to;
        const char* named;  // empty: read
    };
    const Case cases[] = {
        {"     1      1      1      0      1\n", "     1      1      1      0      0.5\n",
         " Line 8 of system data file input.pel, item 5: the value 0.5 is not a whole number"},
        {"     2     40      1\n", "     2     40.5      1\n",
         " Line 29 of system data file input.pel, item 2: the value 40.5 is not a whole number"},
        {"     1      0     20      0    800.0", "     1      0     20.01      0    800.0",
         " Line 36 of system data file input.pel, item 3: the value 20.01 is not a whole number"},
        {"     1      0     20      0    800.0", "     1.0      0e0     20e0      0    800.0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        ProgramFolder dir;
        dir.copy_from_source("examples/spread4.pel", "input.pel");
        ASSERT_TRUE(pelhor::test::edit_file(dir, "input.pel", {{c.from, c.to}}));
        const auto run = pelhor::test::run_answer_text(
            dir, {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Fraction", "/", "READ SYSTEM", "MOORING SYSTEM",
                  "input.pel", "Return", "PRINT/DRAW/STORE SYSTEM", "MOORING SYSTEM TO FILE", "saved.pel", "n",
                  "Saved", "0", "99"});
        if (*c.named == '\0') {
            EXPECT_EQ(run.status, 0) << run.err;
            // read as the example: 20 elements
            EXPECT_EQ(value_below(dir.lines("saved.pel"), "' iseg    ieltyp  nel", 2), 20.0);
            continue;
        }
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_GE(find_line(run.listing, c.named), 0);
        EXPECT_GE(find_line(run.listing, "Mooring system data have not been read"), 0);
    }
}

// A line of blanks and tabs (a carriage return at its end too) is a blank line, a comment, also inside
// LINE DATA, where it was refused as a row of the wrong item count: the file with such lines reads and
// saves as the file without them.
TEST(SavedSystem, LinesOfTabsAreBlank) {
    ProgramFolder dir;
    dir.copy_from_source("examples/spread4.pel", "plain.pel");
    dir.copy_from_source("examples/spread4.pel", "tabs.pel");
    ASSERT_TRUE(pelhor::test::edit_file(dir, "tabs.pel",
                                        {{"LINE DATA\n", "LINE DATA\n\t\n"},
                                         {"   40.0         10.0\n", "   40.0         10.0\n \t \r\n"},
                                         {"     2     40      1\n", "     2     40      1\n\t\t\n"}}));
    std::vector<std::string> answers = {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Tabs", "/"};
    for (const char* file : {"plain", "tabs"})
        answers.insert(answers.end(), {"READ SYSTEM", "MOORING SYSTEM", std::string(file) + ".pel", "Return",
                                       "PRINT/DRAW/STORE SYSTEM", "MOORING SYSTEM TO FILE", std::string(file) + ".out",
                                       "n", "Saved", "0"});
    answers.emplace_back("99");
    const auto run = pelhor::test::run_answer_text(dir, answers);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto plain = dir.lines("plain.out");
    ASSERT_GT(plain.size(), 20u);
    EXPECT_EQ(dir.lines("tabs.out"), plain);
}

}  // namespace
