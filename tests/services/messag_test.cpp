#include "services/messag.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/program.h"
#include "services/units.h"
#include "test_folder.h"

namespace pelhor {
namespace {

namespace fs = std::filesystem;

using services_test::file_lines;

// The message unit 40 and the standard output unit (misuse reports) 41 write into files of a fresh
// folder.
class Messag : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = services_test::fresh_folder("messag_test");
        units_reset();
        PROGRAM_DAT().reset();
        MESSAG_DAT().reset();
        UnitOpen spec;
        spec.file = (dir_ / "msg.txt").string();
        spec.status = "NEW";
        ASSERT_EQ(unit_open(40, spec), 0);
        spec.file = (dir_ / "report.txt").string();
        ASSERT_EQ(unit_open(41, spec), 0);
        int in = 5, out = 41;
        MSGUNI(1, in, out);
    }
    void TearDown() override {
        unit_close(40);
        unit_close(41);
        units_reset();
        PROGRAM_DAT().reset();
        MESSAG_DAT().reset();
        fs::remove_all(dir_);
    }
    std::vector<std::string> messages() {
        unit_flush(40);
        return file_lines(dir_ / "msg.txt");
    }
    std::vector<std::string> reports() {
        unit_flush(41);
        return file_lines(dir_ / "report.txt");
    }
    fs::path dir_;
};

TEST_F(Messag, FieldsTakeTextsAndIntegers) {
    // Expected records by hand: carriage-control blank, NSTARS - ISEV = 3 blanks, "**", a blank, the
    // line with the value in place of the field (right-aligned numbers, "*" for a value too wide).
    struct Case {
        const char* text;
        bool integer;
        const char* word;
        long long number;
        const char* expected;
    };
    const Case cases[] = {
        {"Result file $$$ type does not exist", false, "ABC", 0, "    ** Result file ABC type does not exist"},
        {"Result file $$$ type does not exist", false, "ABCD", 0, "    ** Result file *** type does not exist"},
        {"Result file $$$ type does not exist", false, "A", 0, "    ** Result file A   type does not exist"},
        {"Count $$$ left", true, "", 7, "    ** Count   7 left"},
        {"Count $$$ left", true, "", 12345, "    ** Count *** left"},
        {"Count $$$ left", true, "", -12, "    ** Count -12 left"},
    };
    MESSAG(40, 5, 2);
    for (const Case& c : cases) {
        MSGPUT(c.text);
        if (c.integer) {
            MSGINT(c.number);
        } else {
            MSGTXT(c.word);
        }
        MSGUSE(2);
    }
    const auto lines = messages();
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], cases[i].expected) << i;
    EXPECT_TRUE(reports().empty());
}

TEST_F(Messag, LongTextIsSpreadOverLines) {
    MESSAG(40, 5, 2);
    std::string text;
    for (int i = 0; i < 200; ++i) text += static_cast<char>('a' + i % 26);
    MSGPUT(text);
    ASSERT_EQ(MESSAG_DAT().nlines, 3);
    MSGUSE(0);
    const auto lines = messages();
    // 200 = 78 + 76 + 46 characters. ISEV 0: the carriage-control blank, then NSTARS - 0 = 5 blanks,
    // no star and a blank on the first line, NSTARS + 1 = 6 blanks on the others.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "       " + text.substr(0, 78) + " &");
    EXPECT_EQ(lines[1], "       & " + text.substr(78, 76) + " &");
    EXPECT_EQ(lines[2], "       & " + text.substr(154));
    EXPECT_EQ(MESSAG_DAT().nlines, 0);
}

TEST_F(Messag, SplittingStopsWhenTheBufferIsFull) {
    // 3000 characters would need 40 lines; the buffer takes 24: the first line (78 characters) and
    // 23 middle lines of 76, all with their "&" marks, and the rest is dropped without a report.
    MESSAG(40, 5, 2);
    MSGPUT(std::string(3000, 'q'));
    ASSERT_EQ(MESSAG_DAT().nlines, 24);
    EXPECT_EQ(MESSAG_DAT().lines[0], std::string(78, 'q') + " &");
    EXPECT_EQ(MESSAG_DAT().lines[23], "& " + std::string(76, 'q') + " &");
    EXPECT_TRUE(reports().empty());
    // a further line clears the full buffer with its report
    MSGPUT("next");
    EXPECT_EQ(MESSAG_DAT().nlines, 1);
    EXPECT_FALSE(reports().empty());
}

TEST_F(Messag, EmptyBufferPrintsNothing) {
    MESSAG(40, 5, 2);
    MSGUSE(2);
    EXPECT_TRUE(messages().empty());
}

TEST_F(Messag, FullBufferIsClearedWithAReport) {
    MESSAG(40, 5, 2);
    for (int i = 1; i <= 24; ++i) MSGPUT("line " + std::to_string(i));
    MSGPUT("line 25");
    EXPECT_EQ(MESSAG_DAT().nlines, 1);
    const auto report = reports();
    ASSERT_GE(report.size(), 4u);
    EXPECT_EQ(report[0], "***** ILLEGAL USE OF \"MESSAG\" MODULE *****");
    EXPECT_EQ(report[1], "      SUBROUTINE: MSGPUT");
    EXPECT_EQ(report[2], "      CLEARING BUFFER: TOO MANY LINES IN BUFFER:       24");
    EXPECT_EQ(report[3], "      CONTENTS OF MESSAGE BUFFER:");
    EXPECT_EQ(report[4], "      line 1");
    MSGUSE(2);
    EXPECT_EQ(messages(), std::vector<std::string>{"    ** line 25"});
}

TEST_F(Messag, SetUpLimitsTheStars) {
    MESSAG(40, 5, 12);
    EXPECT_EQ(MESSAG_DAT().mstaru, 10);
    EXPECT_EQ(MESSAG_DAT().nstars, 10);  // raised to MSTARU, with its own report
    const auto report = reports();
    ASSERT_GE(report.size(), 3u);
    EXPECT_EQ(report[2], "      MSTARU TOO LARGE. MAX VALUE USED:       10");
    MSGDSU(-3);
    EXPECT_EQ(MESSAG_DAT().lstaru, 0);
    MSGSEV(2, 4);
    EXPECT_EQ(MESSAG_DAT().ierr, 4);
}

TEST_F(Messag, MissingFieldAppendsTheValue) {
    MESSAG(40, 5, 2);
    MSGPUT("Unit number");
    MSGINT(12);
    MSGTXT("is busy");
    MSGUSE(2);
    EXPECT_EQ(messages(), std::vector<std::string>{"    ** Unit number 12 is busy"});
    const auto report = reports();
    ASSERT_GE(report.size(), 3u);
    EXPECT_EQ(report[1], "      SUBROUTINE: FINDLC");
}

TEST_F(Messag, AppendBreaksAtTheLastBlankThatFits) {
    MESSAG(40, 5, 2);
    MSGPUT(std::string(60, 'x'));
    // room up to column 78 - 5 = 73: "x..x one two" ends at column 71, "three" no longer fits
    // (the missing field is not involved: MSGAPP is called directly)
    MSGAPP(1, "one two three four");
    ASSERT_EQ(MESSAG_DAT().nlines, 2);
    EXPECT_EQ(MESSAG_DAT().lines[0].substr(0, 72), std::string(60, 'x') + " one two    ");
    EXPECT_EQ(MESSAG_DAT().lines[1].substr(0, 11), "three four ");
}

TEST_F(Messag, MisuseStopsWithStatusOne) {
    // Not set up: the misuse report, the walk-back and the stop with status 1.
    EXPECT_EXIT(MSGPUT("too early"), ::testing::ExitedWithCode(1), "");
    MESSAG(40, 5, 2);
    MSGPUT("Value $$$. here");
    EXPECT_EXIT(MSGINT(3), ::testing::ExitedWithCode(1), "");
}

TEST_F(Messag, MisuseReportWindsUpAndWalksBack) {
    // The report lines as the module's rules spell them: the heading, the routine, the text with the
    // value in 8 columns, the buffer state, a blank line; then WINDUP and the walk-back notice.
    EXPECT_EXIT(MSGPUT("too early"), ::testing::ExitedWithCode(1), "");
    const std::vector<std::string> expected = {
        "***** ILLEGAL USE OF \"MESSAG\" MODULE *****",
        "      SUBROUTINE: MSGICK",
        "      MESSAG HAS NOT BEEN INITIALISED        0",
        "      MESSAGE BUFFER IS EMPTY.",
        "",
        " ***** WINDUP DUMMY ROUTINE CALLED",
        "        ",
        "        ",
        " %PROGRAM WALKBACK BY AUXLIB:WALK:",
        " _________________________________",
        "        ",
        " %NOT IMPLEMENTED",
    };
    EXPECT_EQ(reports(), expected);
}

TEST_F(Messag, NegativeStarCountsAreTakenAsNone) {
    // MSTARU below 0 counts as 0 and NSTARS is raised to it: the first line then has no star and no
    // blank column before its separating blank, further lines one blank (NSTARS + 1)
    MESSAG(40, -5, -3);
    EXPECT_EQ(MESSAG_DAT().mstaru, 0);
    EXPECT_EQ(MESSAG_DAT().nstars, 0);
    MSGPUT("first");
    MSGPUT("second");
    MSGUSE(2);
    EXPECT_EQ(messages(), (std::vector<std::string>{"  first", "  second"}));
}

}  // namespace
}  // namespace pelhor
