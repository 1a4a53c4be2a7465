// Whole-program runs of refused answers: in a batch run (`pelhor -L` with `@BATCH ON`) an answer that
// its question cannot take ends the run with status 2 and a message naming the question and the
// answer; typed at the terminal dialogue the same answer is asked again. And macro passes that answer
// nothing end their repetition.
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

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<std::string> kStart = {"n", "3", "REPORT.DAT", "n", "Title", "/"};
const std::vector<std::string> kMooring = {"READ SYSTEM", "MOORING SYSTEM", "spread4.pel", "Return"};

struct Case {
    const char* kind;
    std::vector<std::string> before;    // the answers up to the question, after the start of the run
    std::string refused;                // the answer the question cannot take
    std::string question;               // as the refusal names it
    // typed at the terminal: what follows the refused answer, the text shown more often for it (the
    // question asked again; empty where the command fails instead), and a text the run reaches after
    std::vector<std::string> typed_next;
    std::string again;
    std::string next;
    std::string accepted;  // an answer the question takes, typed in the run compared with
};

std::vector<Case> cases() {
    const std::string long_name = std::string(80, 'a') + ".pel";
    const std::string dof = "Number of degrees of freedom (3 or 6)";
    const std::vector<std::string> scale = {"@RESULT 5", "PRINT/DRAW/STORE SYSTEM", "12"};
    const std::vector<std::string> wind = {"DEFINE ENVIRONMENT", "Wind"};
    return {
        {"yes/no", joined(kMooring, {"PRINT/DRAW/STORE SYSTEM", "POSITIONING SYSTEM PRINTOUT"}), "MAYBE",
         "Results to file ? (N)", {"n"}, "Results to file ? (N)", "PRINT/DRAW/STORE POSITIONING SYSTEM DATA", "n"},
        {"number out of range", {}, "7", dof, {"3"}, dof, "Name of report file", "3"},
        // typed at the terminal, no number opens the choice of how to go on: I asks again
        {"no number", {}, "three", dof, {"I", "3"}, dof, "Name of report file", "3"},
        {"number the program refuses", {}, "4", dof, {"3"}, dof, "Name of report file", "3"},
        // typed at the terminal, a bad list asks the values one by one
        {"parameter list: a bad value", scale, "50 x", "Scale and Density of salt water", {"50", "1.025"},
         "Scale (Full/model)", "PRINT/DRAW/STORE POSITIONING SYSTEM DATA", "50 1.025"},
        {"parameter list: too many values", scale, "50 1.025 7", "Scale and Density of salt water", {"50", "1.025"},
         "Scale (Full/model)", "PRINT/DRAW/STORE POSITIONING SYSTEM DATA", "50 1.025"},
        {"text", wind, "X", "Choose type (D, H, I or A)", {"I"}, "Choose type (D, H, I or A)",
         "Mean wind speed (m/s)", "I"},
        {"text: two words for one", wind, "I J", "Choose type (D, H, I or A)", {"I"}, "Choose type (D, H, I or A)",
         "Mean wind speed (m/s)", "I"},
        // typed at the terminal, the command fails and the menu comes again
        {"file name", {"READ SYSTEM", "MOORING SYSTEM"}, long_name, "External read file name", {"Return"}, "",
         "Error opening file", "spread4.pel"},
        {"menu item", {}, "12", "SYSTEM", {"READ SYSTEM"}, "INPUT NOT ACCEPTED", "SYSTEM READ", "READ SYSTEM"},
        // the question of @CREATE when its file exists took the next answer after one it could not
        // take, and the answers after it slipped by one
        {"overwriting a macro file", {"@CREATE spread4.pel"}, "MAYBE", "OK to overwrite? (N)", {"n"},
         "OK to overwrite? (N)", "Macro file SPREAD4.PEL has NOT been opened", "n"},
    };
}

// The answers of a case: the start of the run, with the degrees of freedom replaced when the case
// answers them, then the case's own answers.
std::vector<std::string> answers_of(const Case& c, const std::vector<std::string>& at_question) {
    if (c.question == "Number of degrees of freedom (3 or 6)") {
        std::vector<std::string> a = {"n"};
        a.insert(a.end(), at_question.begin(), at_question.end());
        a.insert(a.end(), kStart.begin() + 2, kStart.end());
        return a;
    }
    return joined(joined(kStart, c.before), at_question);
}

ProgramFolder& with_data(ProgramFolder& dir) {
    dir.copy_from_source("examples/spread4.pel");
    return dir;
}

TEST(BatchRefusal, EndsTheRunWithStatusTwoAndNamesTheQuestionAndTheAnswer) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.kind);
        ProgramFolder dir;
        with_data(dir);
        // the answers after the refused one would be taken by other questions: the run must not go on
        const auto run = dir.run_line_mode(joined({"@BATCH ON"}, answers_of(c, joined({c.refused}, c.typed_next))));
        EXPECT_EQ(run.status, 2) << run.err;
        const std::string listing = dir.text("PELHOR.LIS");
        const std::string shown = c.refused.size() > 70 ? c.refused.substr(0, 70) + "..." : c.refused;
        EXPECT_TRUE(has(listing, " *** Answer refused in batch mode ***\n Question : " + c.question +
                                     "\n Answer   : " + shown + "\n"))
            << listing.substr(listing.size() > 1500 ? listing.size() - 1500 : 0);
        // the answers after the refused one are not taken: the listing ends here
        EXPECT_TRUE(listing.ends_with(" The batch run ends (exit status 2)\n"));
        EXPECT_TRUE(has(run.err, "Error: Answer \"" + shown + "\" refused in batch mode; question: " + c.question +
                                     "\n"))
            << run.err;
    }
}

TEST(BatchRefusal, TypedAtTheTerminalTheQuestionIsAskedAgain) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.kind);
        // the same answers with and without the refused one, typed at the terminal dialogue (the
        // pauses switched off); standard input ends inside the run, which then ends with status 1
        // (the answers ran out) in both, and not at the refused answer
        auto terminal = [&](const std::vector<std::string>& at_question) {
            ProgramFolder dir;
            with_data(dir);
            dir.write("stdin.txt", answer_text(joined({"@WAIT OFF"}, answers_of(c, at_question))));
            RunOptions options;
            options.input = "stdin.txt";
            return dir.run({}, options);
        };
        const auto refused = terminal(joined({c.refused}, c.typed_next));
        const auto plain = terminal({c.accepted});
        EXPECT_EQ(refused.status, 1) << refused.err;
        EXPECT_EQ(plain.status, 1) << plain.err;
        EXPECT_FALSE(has(refused.out, "Answer refused"));
        if (!c.again.empty()) {
            EXPECT_GT(count_of(refused.out, c.again), count_of(plain.out, c.again)) << refused.out;
        }
        EXPECT_TRUE(has(refused.out, c.next)) << refused.out;
    }
}

TEST(BatchRefusal, AnswersFromAMacroFileOfABatchRunAreRefusedAsWell) {
    // a recorded answer whose identification words belong to another question (an answer file that
    // has slipped by one), and a wrong answer, both from a macro file the answer file runs
    struct MacroCase {
        const char* kind;
        std::string line, question, answer;
    };
    const MacroCase macro_cases[] = {
        {"identification", " 3                                    ' Number of degrees of freedom (3 or 6)",
         "Long-term simulation ? (N)", "3 ' Number of degrees of freedom (3 or 6)"},
        {"wrong answer", " MAYBE                 ' Long-term simulation ? (N)", "Long-term simulation ? (N)",
         "MAYBE ' Long-term simulation ? (N)"},
    };
    for (const MacroCase& m : macro_cases) {
        SCOPED_TRACE(m.kind);
        ProgramFolder dir;
        dir.write("SLIP.MAC", m.line + "\n");
        const auto run = dir.run_line_mode(joined({"@BATCH ON", "@DO SLIP"}, joined(kStart, {"99"})));
        EXPECT_EQ(run.status, 2) << run.err;
        const std::string listing = dir.text("PELHOR.LIS");
        EXPECT_TRUE(has(listing, " Input is read from file : SLIP.MAC\n"));
        EXPECT_TRUE(has(listing, " *** Answer refused in batch mode ***\n Question : " + m.question +
                                     "\n Answer   : " + m.answer + "\n"))
            << listing;
    }
}

TEST(MacroRepetition, APassThatAnswersNothingEndsTheRepetition) {
    // a file that only sets a switch, and an empty file, repeated two thousand million times: without
    // an end after the first pass that answers nothing the run would take hours
    for (const std::string& macro : {std::string(" @WAIT OFF\n"), std::string()}) {
        SCOPED_TRACE(macro);
        ProgramFolder dir;
        dir.write("W.MAC", macro);
        RunOptions options;
        options.seconds = 60;
        const auto run = dir.run_line_mode(joined({"@BATCH ON", "@DO W 2000000000"}, joined(kStart, {"99"})), options);
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string listing = dir.text("PELHOR.LIS");
        EXPECT_TRUE(has(listing, " ** Macro file W.MAC answered no question in its last pass: no more passes **\n"
                                 " ** Macro file W.MAC is closed **\n"
                                 "    Computations performed     1 times\n"))
            << listing;
        // the answers after the command reach their questions
        EXPECT_TRUE(has(listing, "         Report written to file:\n"));
    }
}

TEST(MacroRepetition, EveryPassThatAnswersIsRepeated) {
    // a pass that answers through a file it runs itself counts as answering: all three passes run
    ProgramFolder dir;
    dir.write("OUTER.MAC", " @DO INNER\n");
    dir.write("INNER.MAC", " 4                                    ' Number of degrees of freedom (3 or 6)\n");
    const auto run = dir.run_line_mode({"n", "@DO OUTER 3", "3", "REPORT.DAT", "n", "Title", "/", "99"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string listing = dir.text("PELHOR.LIS");
    EXPECT_EQ(count_of(listing, " ** Macro file INNER.MAC is closed **\n"), 3);
    EXPECT_TRUE(has(listing, " ** Macro file OUTER.MAC is closed **\n    Computations performed     3 times\n"));
    EXPECT_FALSE(has(listing, "no more passes"));
}

}  // namespace
