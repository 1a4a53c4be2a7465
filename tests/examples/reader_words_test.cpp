// Words, names and rows of the environment file and the numeric spectrum file as users write them:
// numbers written by numpy's default `%.18e` (24 characters), file names longer than 20 or 70
// characters, a row whose frequency was mistyped, and values no sea can be made of. Each is read whole
// or refused with the file, the record (or line) and the value named, through the guide's files in a
// batch run of the guide's mooring on vessel3.kor. The forces expected are the guide's hand values:
// wind 1000 N/(m/s)^2 x 15^2 = 225 kN, current 2e5 N/(m/s)^2 x 0.5^2 = 50 kN, the drift of
// position.env 13.4 kN and of numspe.dat 19.7 kN. And messages of the vessel-file readers that named
// neither the file nor the line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "example_run.h"

namespace {

using pelhor::test::ExampleRun;
using pelhor::test::find_line;
using pelhor::test::numbers_of;
using pelhor::test::ProgramFolder;

// READ ENVIRONMENT FILE `file` once in a long-term batch run of the guide's mooring, `picks` answering
// the pick menus of the record, then the static external forces.
ExampleRun long_term_run(ProgramFolder& dir, const std::string& file, const std::vector<std::string>& picks) {
    std::vector<std::string> answers = {"@BATCH ON", "y", "3", "REPORT.DAT", "n", "Environment words", "/",
                                        "READ SYSTEM", "MOORING SYSTEM", "mooring.pel", "ALL DATA", "vessel3.kor", "n",
                                        "READ ENVIRONMENT FILE", file};
    answers.insert(answers.end(), picks.begin(), picks.end());
    for (const char* a : {"0", "MOORING SYSTEM COMPUTATION", "YES", "0", "0", "99"}) answers.emplace_back(a);
    return pelhor::test::run_answer_text(dir, answers);
}

// DEFINE ENVIRONMENT, Wave, NUM answered `file` in a batch run of the guide's mooring (not long-term).
ExampleRun numeric_wave_run(ProgramFolder& dir, const std::string& file) {
    return pelhor::test::run_answer_text(
        dir, {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Environment words", "/", "READ SYSTEM", "MOORING SYSTEM",
              "mooring.pel", "ALL DATA", "vessel3.kor", "n", "0", "DEFINE ENVIRONMENT", "WAVE", "NUM", file, "0", "y",
              "MOORING SYSTEM COMPUTATION", "YES", "99"});
}

// The surge force of `what` ("Wind", "Wave", "Current") in the static external forces.
double surge(const ExampleRun& run, const std::string& what) {
    const int forces = find_line(run.report, "STATIC EXTERNAL FORCES");
    if (forces < 0) return -1.0e9;
    const auto v = numbers_of(run.report, "  " + what + "  ", forces);
    return v.empty() ? -1.0e9 : v[0];
}

// The guide's folder with `from` replaced by `to` in `file`.
void guide_edited(ProgramFolder& dir, const std::string& file, const std::string& from, const std::string& to) {
    pelhor::test::copy_folder(dir, "docs/examples");
    ASSERT_TRUE(pelhor::test::edit_file(dir, file, {{from, to}})) << from;
}

// The guide's folder with `file` cut after its first `kept` lines.
void guide_cut(ProgramFolder& dir, const std::string& file, std::size_t kept) {
    pelhor::test::copy_folder(dir, "docs/examples");
    const auto lines = dir.lines(file);
    std::string text;
    for (std::size_t k = 0; k < kept && k < lines.size(); ++k) text += lines[k] + "\n";
    dir.write(file, text);
}

// The two lines of a refusal, the first as the listing writes it, in order.
void expect_named(const ExampleRun& run, const std::string& named, const std::string& reason) {
    const int at = find_line(run.listing, named);
    ASSERT_NE(at, -1) << named;
    ASSERT_LT(at + 1, static_cast<int>(run.listing.size()));
    EXPECT_EQ(run.listing[static_cast<std::size_t>(at + 1)], reason);
}

const std::string e18_15 = "1.500000000000000000e+01";

}  // namespace

// Words of the position form's Wind dir and fr / dir lines were cut at 20 characters: a wind speed
// written 1.500000000000000000e+01 was read as 1.5 m/s (wind 2.3 kN), a direction 1.8e+02 as 1.8 deg
// (wind -220.5 kN, drift -2.5 kN). Read whole, they give the forces of the short words.
TEST(EnvironmentWords, PositionFormWordsReadWhole) {
    struct Case {
        const char* what;
        std::string from, to;
    };
    const Case cases[] = {
        {"wind speed", ": 180 15 0", ": 180 " + e18_15 + " 0"},
        {"wind direction", ": 180 15 0", ": 1.800000000000000000e+02 15 0"},
        {"current speed and direction", "0 0.5 0\n", "0 5.000000000000000000e-01 0.000000000000000000e+00\n"},
        {"wave directions", "fr / dir   150.0   180.0   210.0",
         "fr / dir   1.500000000000000000e+02 1.800000000000000000e+02 2.100000000000000000e+02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        guide_edited(dir, "position.env", c.from, c.to);
        const auto run = long_term_run(dir, "position.env", {"0"});
        EXPECT_EQ(run.status, 0);
        EXPECT_NEAR(surge(run, "Wind"), 225.0, 0.05);
        EXPECT_NEAR(surge(run, "Current"), 50.0, 0.05);
        EXPECT_NEAR(surge(run, "Wave"), 13.4, 0.05);
    }
}

// A keyed record's words were cut at 20 characters: a numeric spectrum file of 24 characters was
// refused, or another file (its first 20 characters) read. Whole, the file named is read (its drift
// 19.7 kN, where the other file holds twice the densities, 39.4 kN). A number the dialogue cannot
// take (more than 16 characters) and a word longer than any answer are refused with the limit.
TEST(EnvironmentWords, KeyedRecordWordsReadWholeOrRefusedWithTheLimit) {
    {
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, "docs/examples");
        dir.copy_from_source("docs/examples/numspe.dat", "spectrum_site_A_2026.dat");
        std::string doubled = dir.text("numspe.dat");
        for (const auto& [from, to] : {std::pair{"0.20    0.40    0.20", "0.40    0.80    0.40"},
                                       {"0.50    1.00    0.50", "1.00    2.00    1.00"},
                                       {"0.30    0.60    0.30", "0.60    1.20    0.60"},
                                       {"0.05    0.10    0.05", "0.10    0.20    0.10"}})
            doubled.replace(doubled.find(from), std::string(from).size(), to);
        dir.write("spectrum_site_A_2026", doubled);
        dir.write("site.env", "2026 1 1 0 0  WI I 15 10 0  CU 0.5 0 0  WA NUM spectrum_site_A_2026.dat\n");
        const auto run = long_term_run(dir, "site.env", {"0", "0", "0"});
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(find_line(run.report, "Wave spectrum read from file: spectrum_site_A_2026.dat"), -1);
        EXPECT_NEAR(surge(run, "Wave"), 19.7, 0.05);
        EXPECT_NEAR(surge(run, "Wind"), 225.0, 0.05);
    }
    struct Case {
        const char* what;
        std::string record, named, reason;
    };
    const std::string long_name(71, 'a');
    const Case cases[] = {
        {"a wind speed of 24 characters", "2026 1 1 0 0  WI I " + e18_15 + " 10 0",
         "     Environment file site.env, record 1, the answer to \"Mean wind speed (m/s)\":",
         "     the answer 1.500000000000000000e+01 is refused: a number has at most 16 characters"},
        {"a file name of 71 characters", "2026 1 1 0 0  WA NUM " + long_name,
         "     Environment file site.env, record 1, word 8:",
         "     the word aaaaaaaaaaaaaaaaaaaaaaaa... has more than 70 characters, the most an answer holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, "docs/examples");
        dir.copy_from_source("docs/examples/numspe.dat", long_name.substr(0, 70));
        dir.write("site.env", c.record + "\n");
        const auto run = long_term_run(dir, "site.env", {"0", "0", "0"});
        EXPECT_EQ(run.status, 2);
        expect_named(run, c.named, c.reason);
        EXPECT_EQ(find_line(run.report, "STATIC EXTERNAL FORCES"), -1);
    }
}

// DEFINE ENVIRONMENT, Wave, NUM answered with a name of 71 characters opened its first 70: a file of
// that name beside it was read as the sea (19.7 kN, status 0), or the file named was "not found". The
// name is refused whole, the sea before kept, and the batch run ends with status 2.
TEST(EnvironmentWords, NumericSpectrumNameOver70CharactersRefused) {
    const std::string name = std::string(67, 'a') + ".dat";
    ProgramFolder dir;
    pelhor::test::copy_folder(dir, "docs/examples");
    dir.copy_from_source("docs/examples/numspe.dat", name);
    dir.copy_from_source("docs/examples/numspe.dat", name.substr(0, 70));
    const auto run = numeric_wave_run(dir, name);
    EXPECT_EQ(run.status, 2);
    const std::string cut = name.substr(0, 70) + "...";
    expect_named(run, "         Wave spectrum file " + cut + ":", "         a file name has at most 70 characters");
    EXPECT_NE(find_line(run.listing, "         The sea state defined before is kept."), -1);
    EXPECT_NE(find_line(run.listing, " Question : File containing wave spectrum"), -1);
    EXPECT_EQ(find_line(run.report, "Wave spectrum read from file"), -1);
    EXPECT_EQ(find_line(run.report, "STATIC EXTERNAL FORCES"), -1);
}

// A row whose frequency was mistyped (O.10, abc, l.20) ended the table without a word: the rows after
// it dropped (a drift of 1.0 kN for 13.4, or none), the last row of a numeric spectrum file lost
// (17.3 kN for 19.7), or the next record failing without naming the file. A line shaped as a row, or
// one that rows follow, is refused as the row it stands for.
TEST(EnvironmentWords, MistypedRowRefusedAsARow) {
    const std::string p2 = "0.08    1.00    2.00    1.00", p3 = "0.10    2.00    4.00    2.00",
                      p5 = "0.15    0.20    0.40    0.20";
    struct Case {
        const char* what;
        std::string from, to;
        bool again;  // the record repeated after itself
        std::string named, reason;
    };
    const Case cases[] = {
        {"row 3 O.10", p3, "O.10    2.00    4.00    2.00", false, "frequency row 3, value 1:",
         "the value O.10 is not a number"},
        {"row 3 O.10, another record after", p3, "O.10    2.00    4.00    2.00", true, "frequency row 3, value 1:",
         "the value O.10 is not a number"},
        {"row 2 abc", p2, "abc     1.00    2.00    1.00", false, "frequency row 2, value 1:",
         "the value abc is not a number"},
        {"the last row O.15", p5, "O.15    0.20    0.40    0.20", false, "frequency row 5, value 1:",
         "the value O.15 is not a number"},
        // the frequency alone on a line, its densities on the next
        {"row 3 over two lines", p3, "O.10\n   2.00    4.00    2.00", false, "frequency row 3, value 1:",
         "the value O.10 is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        guide_edited(dir, "position.env", c.from, c.to);
        if (c.again) {
            const std::string text = dir.text("position.env");
            dir.write("position.env", text + text.substr(text.find('\n') + 1));
        }
        const auto run = long_term_run(dir, "position.env", {"0"});
        EXPECT_EQ(run.status, 2);
        expect_named(run, "     Environment file position.env, record 1, " + c.named, "     " + c.reason);
        EXPECT_EQ(find_line(run.report, "STATIC EXTERNAL FORCES"), -1);
    }
    // the numeric spectrum file's last row (one row up was refused already), a line after it shaped
    // likewise, and the last row after a row written twice (read once, counted as written)
    const std::string last = "1.20    0.00    0.00    0.00\n", before = "0.90    0.05    0.10    0.05\n";
    // (a label after the rows, "Total 12", ends them: see SeaInputs.LabelLinesEndTheRows)
    const std::pair<std::string, std::string> numeric[] = {{last, "l.20    0.00    0.00    0.00\n"},
                                                            {before + "   " + last, before + "   " + before + "   l.20    0.00    0.00    0.00\n"}};
    const std::pair<std::string, std::string> named[] = {{"line 9, frequency row 6", "l.20"},
                                                         {"line 10, frequency row 7", "l.20"}};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(named[k].second);
        ProgramFolder dir;
        guide_edited(dir, "numspe.dat", numeric[k].first, numeric[k].second);
        const auto run = numeric_wave_run(dir, "numspe.dat");
        EXPECT_EQ(run.status, 2);
        expect_named(run, "         Wave spectrum file numspe.dat, " + named[k].first + ", value 1:",
                     "         the value " + named[k].second + " is not a number");
        EXPECT_EQ(find_line(run.report, "STATIC EXTERNAL FORCES"), -1);
    }
}

// A numeric spectrum file's unit code 1.5 was read as 1, and a direction of 3.4E38 degrees (in any
// file) taken as some direction. Both are refused, the value named; a direction is taken up to 131072
// degrees either way, where single precision still holds it to a hundredth of a degree.
TEST(EnvironmentWords, UnitCodeAndDirectionsOutOfRangeRefused) {
    {
        struct Case {
            const char* what;
            std::string from, to, named, reason;
        };
        const Case cases[] = {
            {"unit code 1.5", "   1      -30.0", "   1.5    -30.0", "line 3, first row, value 1",
             "the unit code 1.5 is neither 1 (rad/s) nor 2 (Hz)"},
            {"direction 3.4E38", "0.0     30.0", "0.0     3.4E38", "line 3, first row, value 4",
             "the direction 3.4E+38 deg lies outside -131072 to 131072 deg: beyond them single precision does not "
             "hold a direction to a hundredth of a degree"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            ProgramFolder dir;
            guide_edited(dir, "numspe.dat", c.from, c.to);
            const auto run = numeric_wave_run(dir, "numspe.dat");
            EXPECT_EQ(run.status, 2);
            expect_named(run, "         Wave spectrum file numspe.dat, " + c.named + ":", "         " + c.reason);
        }
    }
    const std::string why = " deg lies outside -131072 to 131072 deg: beyond them single precision does not hold a "
                            "direction to a hundredth of a degree";
    const std::string beyond = "     the direction 3.4E+38" + why;
    struct Case {
        const char* what;
        const char* file;
        std::string from, to;
        std::vector<std::string> picks;
        std::string named, reason;
    };
    const Case cases[] = {
        {"position: wind direction", "position.env", ": 180 15", ": 3.4E38 15", {"0"},
         "wind direction on the Wind dir line", beyond},
        {"position: current direction", "position.env", "0.5 0\n", "0.5 3.4E38\n", {"0"},
         "current direction on the Wind dir line", beyond},
        {"position: a wave direction", "position.env", "180.0   210.0", "180.0   -3.4E38", {"0"},
         "direction 3 on the fr / dir line", "     the direction -3.4E+38" + why},
        {"storm: wind direction", "storm.env", "   15.0  180.0", "   15.0  3.4E38", {"0"}, "WINDIR(deg) - coming from",
         beyond},
        {"plain: wave direction", "plain.env", "3.0 9.0 0.0", "3.0 9.0 3.4E38", {"Jonswap", "0"},
         "Wave propagation direction from global X1 dir. (deg)", beyond},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        guide_edited(dir, c.file, c.from, c.to);
        const auto run = long_term_run(dir, c.file, c.picks);
        EXPECT_EQ(run.status, 2);
        expect_named(run, "     Environment file " + std::string(c.file) + ", record 1, " + c.named + ":",
                     c.reason);
        EXPECT_EQ(find_line(run.report, "STATIC EXTERNAL FORCES"), -1);
    }
}

// A position record cut short, or without its "Wind dir" or "fr / dir" line, ended with "ERROR in
// reading spectrum record No. 1" alone: the file and the line are named now.
TEST(EnvironmentWords, FailedPositionRecordNamesItsLine) {
    struct Case {
        const char* what;
        std::size_t kept;      // the file cut after this many lines; 0: not cut
        std::string from, to;  // else this edit
        std::string named, reason;
        int error;
    };
    const Case cases[] = {
        {"Year misspelt", 0, "Year", "Yr", "line 3", "the line does not hold \"Year\"", 2},
        {"cut after the Year line", 2, "", "", "line 3", "the file ends before the line holding \"Wind dir\"", 3},
        {"cut after the Wind dir line", 3, "", "", "line 4", "the file ends before the line holding \"fr / dir\"", 4},
        {"fr / dir misspelt", 0, "fr / dir", "fr/dir", "line 4", "the line does not hold \"fr / dir\"", 4},
        {"no direction", 0, "fr / dir   150.0   180.0   210.0", "fr / dir", "line 4",
         "the line holds no direction after \"fr / dir\"", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        if (c.kept == 0) guide_edited(dir, "position.env", c.from, c.to);
        else guide_cut(dir, "position.env", c.kept);
        const auto run = long_term_run(dir, "position.env", {"0"});
        EXPECT_EQ(run.status, 2);
        expect_named(run, "     Environment file position.env, record 1, " + c.named + ":", "     " + c.reason);
        EXPECT_NE(find_line(run.listing, "        *** ERROR in reading spectrum record No.    1"), -1);
        EXPECT_NE(find_line(run.listing, "ERROR  " + std::to_string(c.error) + " in REAENV"), -1);
    }
}

// A WAMIT output file cut inside a block, a value of it beyond single precision once scaled, a
// restoring coefficient that is no number, and a NaN in a KORPA file's added mass (which named the
// unit only), read by READ SYSTEM, MASS: each names the file and the line (or the last KORPA
// identifier read), and the batch run ends with status 2.
TEST(VesselMessages, FileAndLineNamed) {
    struct Case {
        const char* what;
        const char* file;
        const char* dof;
        std::size_t kept;                // the file cut after this many lines; 0: not cut
        std::string from, to;            // else this edit
        std::vector<std::string> lines;  // listing lines, consecutive
    };
    const Case cases[] = {
        // lines 36 and 37 of box.out are the first added-mass block's headings
        {"WAMIT block cut", "box.out", "6", 37, "", "",
         {"   End of file reached", "       37 lines read", "   WAMIT output file box.out ends after line 37"}},
        // A(1,1) on line 39, 1.0E36, scaled by the density and the length scale (10 m) cubed overflows
        {"WAMIT added mass beyond single precision", "box.out", "6", 0, "7.853982E-01", "1.0E36",
         {"   Line    39 of WAMIT output file box.out: value 0.10000000E+37",
          "   is not a finite single-precision number in SI units"}},
        {"WAMIT restoring coefficient nan", "box.out", "6", 0, "C(3,3),C(3,4),C(3,5):  1.200000E+01",
         "C(3,3),C(3,4),C(3,5):  nan",
         {"   Restoring coefficient on line    19 of WAMIT output file box.out",
          "   is not a finite single-precision number"}},
        {"KORPA added mass nan", "vessel3.kor", "3", 0, "11201  1.00000E+07", "11201  nan",
         {"   ERROR READING KORPA INPUT FILE", "   UNIT=  10      IOSTAT=  616",
          "   KORPA file vessel3.kor, last identifier read: 11201"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        if (c.kept == 0) guide_edited(dir, c.file, c.from, c.to);
        else guide_cut(dir, c.file, c.kept);
        const auto run = pelhor::test::run_answer_text(
            dir, {"@BATCH ON", "n", c.dof, "REPORT.DAT", "n", "Vessel messages", "/", "READ SYSTEM", "MASS", c.file, "0",
                  "99"});
        EXPECT_EQ(run.status, 2);
        const int first = find_line(run.listing, c.lines[0]);
        ASSERT_NE(first, -1) << c.lines[0];
        for (std::size_t k = 1; k < c.lines.size(); ++k) {
            ASSERT_LT(first + static_cast<int>(k), static_cast<int>(run.listing.size()));
            EXPECT_EQ(run.listing[static_cast<std::size_t>(first) + k], c.lines[k]);
        }
    }
}
