/*
 * Exercises the line layer of the dialogue: lines and prompts are written to unit 6, answers are
 * read from unit 5, and the text that lands in the listing or in another file is compared exactly.
 * The switches, the end-of-file count and the open units are global, so the order of calls inside
 * a test matters. Cases that end the program run in a child process through EXPECT_EXIT; the
 * parent then reads the files the child left behind.
 */
#include "dialogue/lines.h"

#include <cstdio>

#include "dialogue_fixture.h"

using namespace pelhor;
using namespace pelhor::testing;

using Lines = DialogueRun;

TEST_F(Lines, WriterControlWords) {
    TEPUWRL("CLEAR", 6, "never shown");
    TEPUWRL(" ", 6, "   ");
    // The explicit length 6 keeps the two NUL characters in the string; the expected "line" shows
    // that they are dropped like trailing blanks.
    TEPUWRL(" ", 6, std::string("line\0\0", 6));
    // A prompt leaves its line open, so the next text follows on it after one blank.
    TEPUWRL("$", 6, " Prompt :");
    TEPUWRL(" ", 6, "answer");
    UnitOpen other;
    other.file = "other.txt";
    other.status = "REPLACE";
    ASSERT_EQ(unit_open(30, other), 0);
    TEPUWRL("$", 30, "a prompt becomes a record");
    TEPUWRL("CLEAR", 30, "nothing");
    unit_close(30);
    EXPECT_EQ(listing(), " \nline\n Prompt : answer\n");
    EXPECT_EQ(file("other.txt"), "a prompt becomes a record\n");
}

TEST_F(Lines, BlockWriter) {
    const std::string block[2] = {"first   ", ""};
    TEPUWBL(0, 0, 0, block);
    EXPECT_EQ(listing(), "");
    // One blank line, two block lines and two blank lines make five; the empty block line comes
    // out as a single blank.
    TEPUWBL(1, 2, 2, block);
    EXPECT_EQ(listing(), " \n first\n \n \n \n");
    // nothing while a macro file is replayed with IDISP 0
    TEPUSW[SW_REPLAY] = 1;
    TEPUSW[SW_DISPLAY] = 0;
    TEPUWBL(1, 1, 2, block);
    EXPECT_EQ(listing(), " \n first\n \n \n \n");
}

TEST_F(Lines, ReaderCountsEndsOfFile) {
    input("one\ntwo\n");
    // The string's length is the field width, and the '#' filling shows that the reader pads with
    // blanks.
    std::string a(10, '#');
    int status = 9;
    TEPURL(5, {}, 0, a, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(a, "one       ");
    TEPURL(5, {}, 0, a, status);
    EXPECT_EQ(a, "two       ");
    for (int k = 1; k <= 20; ++k) {
        TEPURL(5, {}, 0, a, status);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(a, std::string(10, ' '));
    }
    EXPECT_EQ(TEPULIO.eof_count, 20);
    // a successful read of a macro file resets the count
    write_file(dir / "M.MAC", "x\n");
    UnitOpen m;
    m.file = "M.MAC";
    m.status = "OLD";
    ASSERT_EQ(unit_open(11, m), 0);
    TEPURL(11, {}, 0, a, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(TEPULIO.eof_count, 0);
}

TEST_F(Lines, TwentyFirstEndOfFileStopsTheRun) {
    input("");
    EXPECT_EXIT(
        {
            std::freopen("stdout.txt", "w", stdout);
            std::string a(10, ' ');
            int status = 0;
            for (int k = 0; k < 25; ++k) TEPURL(5, {}, 0, a, status);
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(read_file(dir / "stdout.txt"), "\n\n     Program terminated by routine TEPURL\n\n");
}

TEST_F(Lines, MissingInputFileStopsWithStatusOne) {
    EXPECT_EXIT(
        {
            std::string a(10, ' ');
            int status = 0;
            TEPURL(5, {}, 0, a, status);
        },
        ::testing::ExitedWithCode(1), "COULD NOT OPEN PELHOR.INP");
    EXPECT_TRUE(lines_of(read_file(dir / "PELHOR.LIS")) == std::vector<std::string>{" COULD NOT OPEN PELHOR.INP"});
}

// The terminal dialogue: lines and prompts on standard output, answers from standard input; what
// was written directly on the listing unit appears just before the next dialogue line.
TEST_F(Lines, TerminalDialogueUsesListingAsTransferBuffer) {
    write_file(dir / "stdin.txt", "my answer\n");
    // Standard input and output take the place of units 5 and 6 here.
    TEPULIO.reader = InterfaceMode::graphics;
    TEPULIO.writer = InterfaceMode::graphics;
    // Exit codes 3 and 4 mark a wrong answer and a missed stop, so neither can pass for the
    // expected 1.
    EXPECT_EXIT(
        {
            std::freopen("stdin.txt", "r", stdin);
            std::freopen("stdout.txt", "w", stdout);
            unit_write(6, "direct one");
            unit_write(6, "direct two");
            TEPUWRL(" ", 6, "dialogue line");
            unit_write(6, "after the last line");
            TEPUWRL("$", 6, " Question :");
            std::string a(20, ' ');
            int status = 9;
            TEPURL(5, {}, 0, a, status);
            if (status != 0 || a != fixed("my answer", 20)) std::exit(3);
            TEPURL(5, {}, 0, a, status);  // end of standard input before the run's end: a failure
            std::exit(4);
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(read_file(dir / "stdout.txt"),
              "direct one\ndirect two\ndialogue line\nafter the last line\n Question : my answer\n"
              "\n\n     Program terminated by routine TEPURL\n\n");
    // The listing ends empty because its lines were moved to standard output.
    EXPECT_EQ(read_file(dir / "PELHOR.LIS"), "");
}
