// Whole-program runs where the answers fail the run rather than a question refusing one: answers that
// end before the run does (from "PELHOR.INP" or piped into the terminal dialogue), macro commands that
// cannot be carried out (a macro file that calls itself, a command word taken for a switch without its
// value, a missing file) and a macro-file line longer than any answer may be. Each is named in the
// listing and on standard error; a batch run ends there with status 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"

namespace {

using pelhor::test::answer_text;
using pelhor::test::ProgramFolder;
using pelhor::test::RunOptions;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const std::vector<std::string> kStart = {"n", "3", "REPORT.DAT", "n", "Title", "/"};

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The answers given to `pelhor -L` as PELHOR.INP, or piped into the terminal dialogue.
pelhor::test::ProgramOutcome run_answers(const ProgramFolder& dir, const std::vector<std::string>& answers,
                                         bool line_mode) {
    if (line_mode) return dir.run_line_mode(answers);
    dir.write("stdin.txt", answer_text(answers));
    RunOptions options;
    options.input = "stdin.txt";
    return dir.run({}, options);
}

// What the run showed: the listing in line mode, standard output in the terminal dialogue.
std::string shown(const ProgramFolder& dir, const pelhor::test::ProgramOutcome& run, bool line_mode) {
    return line_mode ? dir.text("PELHOR.LIS") : run.out;
}

TEST(InputEnd, AnswersEndingInsideACommandFailTheRunInBothForms) {
    // The SYSTEM READ menu refuses "Terminate" (no item of its own) and asks again; the answers end
    // there. Piped into the terminal dialogue this ended with status 0 and no word, as if a window
    // had been closed.
    const std::vector<std::string> answers = joined(kStart, {"READ SYSTEM", "Terminate"});
    for (const bool line_mode : {true, false}) {
        SCOPED_TRACE(line_mode ? "pelhor -L" : "terminal dialogue");
        ProgramFolder dir;
        const auto run = run_answers(dir, answers, line_mode);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(has(run.out, "\n\n     Program terminated by routine TEPURL\n\n")) << run.out;
        EXPECT_TRUE(has(shown(dir, run, line_mode), "INPUT NOT ACCEPTED"));
    }
}

TEST(InputEnd, BatchAnswersRunningOutNameTheQuestion) {
    // the answers of a batch run end at the SYSTEM READ menu: the run ends with status 2 and says
    // that the answers ran out, and where, instead of only "ERROR 2 in PELHOR"
    const std::vector<std::string> answers = joined({"@BATCH ON"}, joined(kStart, {"READ SYSTEM"}));
    for (const bool line_mode : {true, false}) {
        SCOPED_TRACE(line_mode ? "pelhor -L" : "terminal dialogue");
        ProgramFolder dir;
        const auto run = run_answers(dir, answers, line_mode);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(has(shown(dir, run, line_mode),
                        "\n *** The answers have run out ***\n Question : SYSTEM READ\n"))
            << shown(dir, run, line_mode);
        EXPECT_TRUE(has(run.out + dir.text("PELHOR.LIS"), " Fatal error - program terminates\n"));
        EXPECT_TRUE(has(run.err, "The answers have run out; question: SYSTEM READ")) << run.err;
    }
}

struct CommandCase {
    const char* kind;
    std::vector<std::pair<std::string, std::string>> macro_files;  // name, contents
    std::string command;                                           // answered to the SYSTEM menu
    std::string refused;                                           // as the message names it
    std::string reason;
};

TEST(InputEnd, FailedMacroCommandsEndABatchRunNamed) {
    const CommandCase cases[] = {
        // a word is known by its first letters: FOO is FILE, which needs its value
        {"switch word without its value", {}, "@FOO", "@FOO",
         "taken as @FILE, which needs a number from 0 to 5, + or -"},
        {"a macro file that calls itself", {{"SELF.MAC", "@DO SELF\nREAD SYSTEM\n"}}, "@DO SELF", "@DO SELF",
         "the macro file SELF.MAC is being read already: a macro file may not call itself"},
        {"two macro files that call each other",
         {{"FIRST.MAC", "@DO SECOND\n"}, {"SECOND.MAC", "@DO FIRST\n"}}, "@DO FIRST", "@DO FIRST",
         "the macro file FIRST.MAC is being read already: a macro file may not call itself"},
        {"a missing macro file", {}, "@DO NOSUCH", "@DO NOSUCH",
         "the macro file NOSUCH.MAC cannot be opened: 29:FILE NOT FOUND"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ProgramFolder dir;
        for (const auto& [name, text] : c.macro_files) dir.write(name, text);
        const auto run = dir.run_line_mode(joined({"@BATCH ON"}, joined(kStart, {c.command, "99"})));
        EXPECT_EQ(run.status, 2);
        const std::string listing = dir.text("PELHOR.LIS");
        const std::string failure = "The command " + c.refused + " failed: " + c.reason;
        EXPECT_TRUE(has(listing, "\n *** " + failure + " ***\n Question : SYSTEM\n")) << listing;
        EXPECT_TRUE(has(listing, " Fatal error - program terminates\n"));
        EXPECT_TRUE(has(run.err, failure + "; question: SYSTEM")) << run.err;
        EXPECT_FALSE(has(listing, "SYSTEM READ   ")) << "nothing after the failed command is read";
    }
}

TEST(InputEnd, AMacroThatCallsItselfIsNamedAndTheRunGoesOn) {
    // without batch mode the loop is named, the macro levels close, and the menu is asked again
    ProgramFolder dir;
    dir.write("SELF.MAC", "@DO SELF\nREAD SYSTEM\n");
    const auto run = dir.run_line_mode(joined(kStart, {"@DO SELF", "99"}));
    EXPECT_EQ(run.status, 0);
    const std::string listing = dir.text("PELHOR.LIS");
    EXPECT_TRUE(has(listing, " ** Not possible to read macro file SELF.MAC: it is being read already (a macro file "
                             "may not call itself) **\n"))
        << listing;
    EXPECT_FALSE(has(listing, "Not possible to open file : SELF.MAC"));
}

TEST(InputEnd, AnOverlongMacroLineIsNamedWithItsFileAndLine) {
    // the macro's second line holds 10 MB: it was taken for the end of the file, so the rest of the
    // macro was skipped without a word and the run ended with status 0
    const std::string macro = "READ SYSTEM\n" + std::string(10'000'000, 'x') + "\nReturn\n";
    {
        ProgramFolder dir;
        dir.write("LONG.MAC", macro);
        const auto run = dir.run_line_mode(joined({"@BATCH ON"}, joined(kStart, {"@DO LONG", "99"})));
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(has(dir.text("PELHOR.LIS"), "\n *** Line 2 of macro file LONG.MAC is longer than 8192 characters "
                                                "***\n Question : SYSTEM READ\n"))
            << dir.text("PELHOR.LIS");
        EXPECT_TRUE(has(run.err, "Line 2 of macro file LONG.MAC is longer than 8192 characters")) << run.err;
    }
    {
        // outside batch mode the macro closes with the message and the answers go on from the file
        ProgramFolder dir;
        dir.write("LONG.MAC", macro);
        const auto run = dir.run_line_mode(joined(kStart, {"@DO LONG", "0", "99"}));
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(has(dir.text("PELHOR.LIS"), " ** Line 2 of macro file LONG.MAC is longer than 8192 characters **\n"));
    }
}

}  // namespace
