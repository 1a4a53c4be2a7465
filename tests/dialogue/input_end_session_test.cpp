// Whole-program runs where the answers fail the run rather than a question refusing one: answers that
// end before the run does (from "PELHOR.INP" or piped into the terminal dialogue), macro commands that
// cannot be carried out (a macro file that calls itself, a command word taken for a switch without its
// value, a missing file) and a macro-file line longer than any answer may be. Each is named in the
// listing and on standard error; a batch run ends there with status 2, at whatever kind of question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"

namespace {

using pelhor::test::answer_text;
using pelhor::test::ProgramFolder;
using pelhor::test::RunOptions;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int count_of(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
}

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

// A failure of the macro system given at a question: the command answered there, the macro files it
// reads and the failure as the listing names it. An overlong answer line takes the command's place
// with the question's own answer, blanks to the 8,192nd character and then more (8,193 characters):
// the line is named by its number in PELHOR.INP.
struct CommandCase {
    const char* kind;
    std::vector<std::pair<std::string, std::string>> macro_files;  // name, contents
    std::string command;
    std::string failure;
    bool overlong_answer_line = false;
};

// A macro file whose one line is 8,193 characters long, one more than any line may be; it starts with
// an answer a question would take ("6" degrees of freedom), had the line been read.
const std::string kLongLine = "6" + std::string(8192, 'x') + "\n";

const std::vector<CommandCase> kFailedCommands = {
    {"a missing macro file", {}, "@DO NOSUCH",
     "The command @DO NOSUCH failed: the macro file NOSUCH.MAC cannot be opened: 29:FILE NOT FOUND"},
    {"a macro file that calls itself", {{"SELF.MAC", "@DO SELF\n"}}, "@DO SELF",
     "The command @DO SELF failed: the macro file SELF.MAC is being read already: a macro file may not call itself"},
    // a word is known by its first letters: FOO is FILE, which needs its value
    {"switch word without its value", {}, "@FOO",
     "The command @FOO failed: taken as @FILE, which needs a number from 0 to 5, + or -"},
    {"a macro line longer than any answer", {{"LONG.MAC", kLongLine}}, "@DO LONG",
     "Line 1 of macro file LONG.MAC is longer than 8192 characters"},
    {"an answer-file line longer than any answer", {}, "", "", true},
};

// The answer line that holds the question's own answer, blanks past the 8,192nd character and one more
// word: 8,193 characters.
std::string overlong_answer(const std::string& answer) { return answer + std::string(8192 - answer.size(), ' ') + "x"; }

// A question of each kind, in the answers of a whole run, and its name as the messages give it. The
// failed command takes the place of the question's answer, so that a question that took its offered
// value instead would let the run go on to its end.
struct QuestionCase {
    const char* kind;
    std::vector<std::string> answers;  // a whole run's answers
    std::size_t at;                    // answers[at] answers the question
    std::string question;
};

std::vector<QuestionCase> question_kinds() {
    const std::vector<std::string> run = joined(kStart, {"99"});
    return {
        {"yes/no", run, 0, "Long-term simulation ? (N)"},
        {"integer", run, 1, "Number of degrees of freedom (3 or 6)"},
        {"file name", run, 2, "Name of report file"},
        {"text lines", run, 4, "Give text to identify the run."},
        {"menu", run, 6, "SYSTEM"},
        {"real values", joined(kStart, {"@RESULT 5", "PRINT/DRAW/STORE SYSTEM", "12", "50 1.025", "0", "99"}), 9,
         "Scale and Density of salt water"},
        {"text", joined(kStart, {"DEFINE ENVIRONMENT", "Wind", "I", "10", "0", "99"}), 8,
         "Choose type (D, H, I or A)"},
    };
}

TEST(InputEnd, FailedMacroCommandsEndABatchRunAtEveryKindOfQuestion) {
    // at a yes/no or number question the failure was named and the question then took its offered
    // value: the run went on to its end with status 0 (at the degrees of freedom in 3 DOF, the "6" of
    // the overlong line lost); only a menu or a file name ended the run. An overlong line of PELHOR.INP
    // itself was taken for the end of the answers: "The answers have run out", the offered value, and
    // the rest of the line read as the next answer
    for (const QuestionCase& q : question_kinds()) {
        for (const CommandCase& c : kFailedCommands) {
            SCOPED_TRACE(std::string(q.kind) + ": " + c.kind);
            ProgramFolder dir;
            for (const auto& [name, text] : c.macro_files) dir.write(name, text);
            std::vector<std::string> answers = joined({"@BATCH ON"}, q.answers);
            std::string failure = c.failure;
            if (c.overlong_answer_line) {
                answers[1 + q.at] = overlong_answer(q.answers[q.at]);
                ASSERT_EQ(answers[1 + q.at].size(), 8193u);
                // "@BATCH ON" is the first line
                failure = "Line " + std::to_string(2 + q.at) +
                          " of the answer file PELHOR.INP is longer than 8192 characters";
            } else {
                answers[1 + q.at] = c.command;
            }
            const auto run = dir.run_line_mode(answers);
            EXPECT_EQ(run.status, 2) << run.err;
            const std::string listing = dir.text("PELHOR.LIS");
            // nothing after the failed command is read: the listing ends with the failure
            EXPECT_TRUE(listing.ends_with("\n *** " + failure + " ***\n Question : " + q.question +
                                          "\n The batch run ends (exit status 2)\n"))
                << listing.substr(listing.size() > 1500 ? listing.size() - 1500 : 0);
            EXPECT_TRUE(has(run.err, "Error: " + failure + "; question: " + q.question + "\n")) << run.err;
            EXPECT_FALSE(has(listing + run.err, "The answers have run out"));
        }
    }
}

TEST(InputEnd, MacroFilesThatCallEachOtherEndABatchRun) {
    ProgramFolder dir;
    dir.write("FIRST.MAC", "@DO SECOND\n");
    dir.write("SECOND.MAC", "@DO FIRST\n");
    const auto run = dir.run_line_mode(joined({"@BATCH ON"}, joined(kStart, {"@DO FIRST", "99"})));
    EXPECT_EQ(run.status, 2);
    const std::string failure =
        "The command @DO FIRST failed: the macro file FIRST.MAC is being read already: a macro file may not call "
        "itself";
    EXPECT_TRUE(dir.text("PELHOR.LIS").ends_with("\n *** " + failure + " ***\n Question : SYSTEM\n"
                                                  " The batch run ends (exit status 2)\n"))
        << dir.text("PELHOR.LIS");
    EXPECT_TRUE(has(run.err, failure + "; question: SYSTEM")) << run.err;
}

TEST(InputEnd, FailedMacroCommandsAreNamedAndTheRunGoesOn) {
    // without batch mode each failure is named, the macro levels close, and the question is asked
    // again: the answer after the command reaches it, and the run ends normally
    ProgramFolder dir;
    dir.write("SELF.MAC", "@DO SELF\nREAD SYSTEM\n");
    dir.write("LONG.MAC", kLongLine);
    const auto run = dir.run_line_mode({"@DO NOSUCH", "n", "@FOO", "@DO LONG", "3", "@DO SELF", "REPORT.DAT", "n",
                                        "Title", "/", "@DO SELF", "99"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string listing = dir.text("PELHOR.LIS");
    EXPECT_TRUE(has(listing, " Not possible to open file : NOSUCH.MAC")) << listing;
    EXPECT_TRUE(has(listing, " ** Line 1 of macro file LONG.MAC is longer than 8192 characters **\n"));
    EXPECT_EQ(count_of(listing, " ** Not possible to read macro file SELF.MAC: it is being read already (a macro "
                                "file may not call itself) **\n"),
              2);
    EXPECT_FALSE(has(listing, "Not possible to open file : SELF.MAC"));
    // the yes/no question once more after the missing file, the number twice more after @FOO and
    // the overlong line
    EXPECT_EQ(count_of(listing, " Long-term simulation ? (N)"), 2);
    EXPECT_EQ(count_of(listing, " Number of degrees of freedom (3 or 6)\n"), 3);
    EXPECT_FALSE(has(listing + run.err, "The batch run ends"));
    EXPECT_TRUE(has(listing, "         Report written to file:\n"));
}

TEST(InputEnd, AnUnknownCommandWordShowsTheHelpAndABatchRunGoesOn) {
    // @QQQ begins with no command's shortest form: it is taken as @HELP, which is no failure, and the
    // question is asked again; @FOO begins with F and is @FILE (here with its number, so IFILE is 3,
    // as @STATUS shows)
    ProgramFolder dir;
    const auto run = dir.run_line_mode(
        {"@BATCH ON", "@QQQ", "n", "@FOO 3", "@STATUS", "3", "REPORT.DAT", "n", "Title", "/", "99"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string listing = dir.text("PELHOR.LIS");
    EXPECT_EQ(count_of(listing, " @ HELP              Writes a list of all macro system commands\n"), 1) << listing;
    EXPECT_TRUE(has(listing, "\n  *                   Marks that this parameter shall be read from terminal.\n"));
    // asked after @BATCH ON, after @QQQ, and answered
    EXPECT_EQ(count_of(listing, " Long-term simulation ? (N)"), 3);
    EXPECT_TRUE(has(listing, "\n IFILE  =  3\n"));
    EXPECT_FALSE(has(listing + run.err, "The batch run ends"));
    EXPECT_TRUE(has(listing, "         Report written to file:\n"));
}

TEST(InputEnd, AnOverlongAnswerLineIsPassedOverWholeAndListedByItsStart) {
    // outside batch mode the overlong line of PELHOR.INP is named and the question asked again; the
    // line's rest ("3", after the blanks) was read as the next answer before, so the degrees of freedom
    // took it and the next line "3" became the report file's name. @LIST of a file whose first line
    // is overlong listed nothing, without a word: it lists each line by its first 81 characters
    ProgramFolder dir;
    dir.write("LONG.MAC", kLongLine + "READ SYSTEM\n");
    const std::string overlong = "6" + std::string(8191, ' ') + "3";
    const auto run =
        dir.run_line_mode({"@LIST LONG.MAC", "n", overlong, "3", "REPORT.DAT", "n", "Title", "/", "99"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string listing = dir.text("PELHOR.LIS");
    EXPECT_TRUE(has(listing, " " + std::string(78, '-') + "\n 6" + std::string(80, 'x') + "\n READ SYSTEM\n"))
        << listing;
    EXPECT_TRUE(has(listing, " ** Line 3 of the answer file PELHOR.INP is longer than 8192 characters **\n"));
    EXPECT_EQ(count_of(listing, " Number of degrees of freedom (3 or 6)"), 2);
    EXPECT_TRUE(has(listing, "         Report written to file:\n"));
    EXPECT_TRUE(dir.exists("REPORT.DAT"));
    EXPECT_FALSE(dir.exists("3"));
}

// An answer file written with CRLF line ends: a line of exactly 8,192 characters before its CR is read
// as the same line with LF is (the CR was counted, and the line refused as longer than 8,192); one
// more character is refused, naming the line.
TEST(InputEnd, CrlfAnswerLineOfTheLongestLengthIsRead) {
    struct Case {
        std::size_t visible;
        bool read;
    };
    for (const Case c : {Case{8192, true}, Case{8193, false}}) {
        SCOPED_TRACE(c.visible);
        ProgramFolder dir;
        const std::string dof = "3" + std::string(c.visible - 1, ' ');
        std::string text;
        for (const std::string& a : {std::string("@BATCH ON"), std::string("n"), dof, std::string("REPORT.DAT"),
                                     std::string("n"), std::string("Title"), std::string("/"), std::string("99")})
            text += a + "\r\n";
        dir.write("PELHOR.INP", text);
        const auto run = dir.run({"-L"});
        EXPECT_EQ(run.status, c.read ? 0 : 2) << run.err;
        const std::string listing = dir.text("PELHOR.LIS");
        EXPECT_EQ(has(listing, "Line 3 of the answer file PELHOR.INP is longer than 8192 characters"), !c.read);
        EXPECT_EQ(has(listing, "         Report written to file:\n"), c.read);
    }
}

// The pause after @LIST (or @HELP) outside batch mode: a macro command is refused as one, a plain
// answer is shown as ignored (it was refused as a macro command too), and a blank line goes on.
TEST(InputEnd, ListPauseTellsPlainAnswersFromMacroCommands) {
    ProgramFolder dir;
    dir.write("SIX.MAC", "1\n2\n3\n4\n5\n6\n");
    const auto run = dir.run_line_mode({"@LIST SIX.MAC", "yes", "@STATUS", "", "n", "3", "REPORT.DAT", "n",
                                        "Title", "/", "99"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string listing = dir.text("PELHOR.LIS");
    EXPECT_TRUE(has(listing, " Press <return> to continue :      The following input ignored:\n yes\n"
                             " Press <return> to continue :  ** Not possible to give macro command here ***\n"
                             " Press <return> to continue :"))
        << listing;
    EXPECT_EQ(count_of(listing, "Not possible to give macro command here"), 1);
    EXPECT_FALSE(has(listing, "WAIT    is"));
    EXPECT_TRUE(has(listing, "         Report written to file:\n"));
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
