// Whole-program runs of the dialogue: `pelhor` in a scratch folder, answers from "PELHOR.INP" (-L) or
// from standard input (the terminal dialogue); checks on the exit status, the listing, the macro files
// and what the terminal received.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"

namespace {

namespace fs = std::filesystem;

using pelhor::test::file_lines;
using pelhor::test::file_text;

struct Outcome {
    int status = -1;
    std::string listing, terminal, errors;
};

class Session : public ::testing::Test {
protected:
    // pelhor -L with the answers as "PELHOR.INP" (none: no input file), or, with line_mode false,
    // pelhor with the answers on standard input.
    Outcome run(const std::vector<std::string>* answers, bool line_mode = true) {
        pelhor::test::RunOptions options;
        if (answers) {
            dir_.write(line_mode ? "PELHOR.INP" : "stdin.txt", pelhor::test::answer_text(*answers));
            if (!line_mode) options.input = "stdin.txt";
        }
        const auto run = dir_.run(line_mode ? std::vector<std::string>{"-L"} : std::vector<std::string>{}, options);
        Outcome r;
        r.status = run.status;
        r.listing = dir_.text("PELHOR.LIS");
        r.terminal = run.out;
        r.errors = run.err;
        return r;
    }
    pelhor::test::ProgramFolder dir_;
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int count_of(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
}

// The line that ends a prompt written without line end: what follows the prompt on its line.
const std::string kDofPrompt = std::string(38, ' ') + "(                3 ) : ";

TEST_F(Session, CommandsRecordingAndReplay) {
    // the session's questions: long-term simulation (yes/no), degrees of freedom (parameter, asked
    // until 3 or 6), report file name, append, run title (two lines), SYSTEM menu
    const std::vector<std::string> answers = {
        "@STATUS", "@HELP", "", "@SPAWN",  // at the first question, interactive
        "@OPEN yn", "n", "@CLOSE",         // record the yes/no answer
        "7",                               // outside 3..6: warning and range line
        "@OPEN rec", "4", "@CLOSE",        // 4 is taken, the program asks again
        "@DO REC 3",                       // three passes of 4
        "3", "REPORT.DAT", "n", "Title", "/",
        "12", "te"};                       // no option 12; te abbreviates Terminate
    const Outcome r = run(&answers);
    EXPECT_EQ(r.status, 0) << r.terminal << r.errors;
    const std::string& l = r.listing;

    const std::string dashes = " " + std::string(78, '-') + "\n";
    EXPECT_TRUE(has(l, dashes + " WAIT    is ON\n DISPLAY is ON\n RANGE   is ON\n BATCH   is OFF\n IFILE  =  1\n"
                                " IRESU  =  1\n IDENT  =  5\n" + dashes));
    // the help text: 24 lines, each with one more leading blank than the command reference shows
    EXPECT_TRUE(has(l, "  @ HELP              Writes a list of all macro system commands\n"));
    EXPECT_TRUE(has(l, "  @ MSG   message     Print message to file (defined by MSG_F)\n"
                       "  *                   Marks that this parameter shall be read from terminal.\n"
                       " Press <return> to continue : "));
    const auto first = l.find("  @ HELP              Writes a list of all macro system commands\n");
    const auto last = l.find("  *                   Marks that this parameter shall be read from terminal.\n");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(last, std::string::npos);
    EXPECT_EQ(std::count(l.begin() + static_cast<long>(first), l.begin() + static_cast<long>(last), '\n'), 23);
    EXPECT_TRUE(has(l, " \n   N O T  I M P L E M E N T E D\n \n \n   W E L C O M E   B A C K !\n \n"));

    EXPECT_TRUE(has(l, kDofPrompt + " ** WARNING **\n"
                                    " Valid range of parameter  1 is (   0.300000E+01 ,   0.600000E+01 )\n"));

    // the recorded files: the yes/no answer in 21 columns (apostrophe in column 24), the parameter
    // answer in 36 columns, then " @ CLOSE"
    const auto yn = file_lines(dir_.path() / "YN.MAC");
    ASSERT_EQ(yn.size(), 2u);
    EXPECT_EQ(yn[0], " n                     ' Long-term simulation ? (N)");
    EXPECT_EQ(yn[0].find('\''), 23u);
    EXPECT_EQ(yn[1], " @ CLOSE");
    EXPECT_EQ(file_lines(dir_.path() / "REC.MAC"),
              (std::vector<std::string>{" 4" + std::string(35, ' ') + " ' Number of degrees of freedom (3 or 6)",
                                        " @ CLOSE"}));

    // the replay: each pass shows the answer behind ">" and the command read from the file; after
    // the third pass the file is closed with the count of passes
    EXPECT_EQ(count_of(l, std::string(38, ' ') + "(                3 ) > 4\n @ CLOSE\n"), 3);
    EXPECT_TRUE(has(l, " @ CLOSE\n ** Macro file REC.MAC is closed **\n    Computations performed     3 times\n"));

    EXPECT_TRUE(has(l, " I      1 : READ SYSTEM\n"));
    EXPECT_TRUE(has(l, " I     99 : Terminate\n I\n I->  Select option : "));
    EXPECT_TRUE(has(l, "\n ****  ERROR  ***  INPUT NOT ACCEPTED.\n 12\n I->  Select option : "));
    EXPECT_TRUE(has(l, "         Report written to file:\n"));
    EXPECT_TRUE(fs::exists(dir_.path() / "REPORT.DAT"));
}

TEST_F(Session, MacroWithBatchOnEndsTheRunAtTheEndOfInput) {
    // a macro file that switches the batch mode on and answers the first questions; the end of
    // "PELHOR.INP" at the run title then ends the run as a failure, naming the question
    {
        std::ofstream m(dir_.path() / "START.MAC");
        m << " @ BATCH ON\n n                     ' Long-term simulation ? (N)\n"
          << " 3                                    ' Number of degrees of freedom (3 or 6)\n @ CLOSE\n";
    }
    const std::vector<std::string> answers = {"@DO START", "REPORT.DAT", "n"};
    const Outcome r = run(&answers);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.listing, " ** Macro file START.MAC is closed **\n"));
    EXPECT_TRUE(has(r.listing, " *** The answers have run out ***\n"));
    EXPECT_FALSE(has(r.terminal, "TEPURL"));
}

TEST_F(Session, InteractiveEndOfInputAsksAgainUntilTheTwentyFirstEnd) {
    const std::vector<std::string> answers = {"n"};
    const Outcome r = run(&answers);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.terminal, "\n\n     Program terminated by routine TEPURL\n\n");
    // asked once in full and prompted again after each of the first 20 ends of file
    EXPECT_EQ(count_of(r.listing, "Number of degrees of freedom (3 or 6)"), 21);
}

TEST_F(Session, MissingInputFile) {
    const Outcome r = run(nullptr);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r.errors, "Error:  COULD NOT OPEN PELHOR.INP\n")) << r.errors;
    EXPECT_TRUE(has(r.listing, " COULD NOT OPEN PELHOR.INP\n"));
}

TEST_F(Session, TerminalDialogue) {
    // without -L the dialogue runs on the standard streams; standard input ending before the run
    // does is a failure, as the answer file running out is with -L
    // a command of the dialogue window changes nothing here and is no answer: the prompt comes again
    const std::vector<std::string> answers = {"@pick off", "n", "3"};
    const Outcome r = run(&answers, false);
    EXPECT_EQ(r.status, 1) << r.errors;
    EXPECT_TRUE(has(r.terminal, "\n\n     Program terminated by routine TEPURL\n\n"));
    const std::string prompt = " Long-term simulation ? (N)" + std::string(38, ' ') + " : ";
    EXPECT_TRUE(has(r.terminal, "\n" + prompt + "@pick off\n" + prompt + "n\n"));
    EXPECT_FALSE(has(r.terminal, "@ HELP"));
    EXPECT_TRUE(has(r.terminal, "\n Number of degrees of freedom (3 or 6)\n" + kDofPrompt + "3\n"));
    // the front page written on the listing unit reached the dialogue before the first question
    EXPECT_LT(r.terminal.find("Program id   :"), r.terminal.find("Long-term simulation"));
    // the listing is the transfer buffer: it holds only what was written after the last dialogue line
    EXPECT_EQ(r.listing, "");
}

}  // namespace
