/*
 * Drives the macro system from outside: commands that start with an at sign, or are handed
 * directly to TEPUMAC, record answers into macro files, replay them and set switches. The question
 * routines take their answers from whichever source is active, so a test queues input, asks
 * questions and then checks the answers, the listing, the switches and the files. A recorded
 * answer carries the text of its question behind an apostrophe, and replay compares that text with
 * the question being asked. Switches and macro levels are global and carry over from one call to
 * the next, which is why loops over cases reset them.
 */
#include "dialogue/macros.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>

#include "dialogue/prompt.h"
#include "dialogue/questions.h"
#include "dialogue_fixture.h"

using namespace pelhor;
using namespace pelhor::testing;

using Macros = DialogueRun;

namespace {

// Unit arguments passed to the dialogue routines. They are zero unless a test sets them; the
// message test puts 20 into pair[0] to name a connected print unit.
struct Copies {
    int file = 0, result = 0, pair[2] = {0, 0};
};

// Asks one yes/no question. The answer starts at -1, so one that was never set cannot be taken for
// 0 (no) or 1 (yes). The present answer also shows up in the recorded identification, as (N) for 0
// and (Y) for 1.
int yes_no(const std::string& question, int present, int& status) {
    Copies c;
    int answer = -1;
    TEPUYNQ(c.file, c.result, c.pair, question, present, answer, status);
    return answer;
}

// Asks for one integer between 0 and 100. The name serves as title and as parameter name, so it is
// also the identification a replayed line has to carry. ints[0] goes in as the present value and
// comes back as the answer.
int integer(const std::string& name, int present, int& status) {
    Copies c;
    const std::string types[1] = {"I"};
    const std::string names[1] = {name};
    const double range[2] = {0, 100};
    double reals[1] = {0};
    int ints[1] = {present};
    std::string texts[1] = {std::string(16, ' ')};
    TEPUPAR(c.file, c.result, c.pair, name, 1, types, names, range, reals, ints, texts, status);
    return ints[0];
}

// Runs one command through TEPUMAC; returns the kind.
int command(const std::string& line, int& status) {
    // The command goes in behind one blank and without the at sign it needs in an input or macro
    // file. The input file is therefore not touched unless the command itself asks something.
    Copies c;
    int kind = 0;
    TEPUMAC(c.file, c.result, c.pair, kind, " " + line, status);
    return kind;
}

}  // namespace

TEST_F(Macros, RecordAndReplay) {
    // recording: the command, the answer, the closing command; then three replays, each pass ending
    // at the recorded CLOSE line; after the last pass the input file answers again
    input("@OPEN rec\ny\n@CLOSE\n@DO REC 3\nn\n");
    int status = 0;
    // This one call consumes two input lines: "@OPEN rec" starts the recording and "y" is the
    // answer that gets recorded. "@CLOSE" and "@DO REC 3" wait until the next question reads on.
    EXPECT_EQ(yes_no("Results to file ?", 0, status), 1);
    for (int pass = 1; pass <= 3; ++pass) {
        // The present answer stays 0, so the question still ends in (N) and matches the recorded
        // line. The recorded "y" turns it into 1 on each pass.
        EXPECT_EQ(yes_no("Results to file ?", 0, status), 1) << pass;
        EXPECT_EQ(status, 0);
        EXPECT_EQ(TEPUSW[SW_MACRO_LEVEL], 1);
    }
    // The present answer is 1 here, so a result of 0 can come only from the "n" left in the input
    // file, not from a default.
    EXPECT_EQ(yes_no("Results to file ?", 1, status), 0);
    EXPECT_EQ(TEPUSW[SW_MACRO_LEVEL], 0);
    EXPECT_EQ(TEPUSW[SW_REPLAY], 0);

    const auto mac = lines_of(file("REC.MAC"));
    ASSERT_EQ(mac.size(), 2u);
    // the answer in 21 columns behind one blank: the apostrophe stands in column 24
    EXPECT_EQ(mac[0], " y                     ' Results to file ? (N)");
    // One blank, 21 columns of answer and one more blank make 23 characters, so the apostrophe has
    // index 23 counted from zero.
    EXPECT_EQ(mac[0].find('\''), 23u);
    EXPECT_EQ(mac[1], " @ CLOSE");
    // the first closing message follows the prompt on its line (answers are not echoed)
    const std::string text = listing();
    EXPECT_NE(text.find(":  ** Macro file REC.MAC is closed **\n"), std::string::npos);
    EXPECT_NE(text.find("\n ** Macro file REC.MAC is closed **\n    Computations performed     3 times\n"),
              std::string::npos);
}

// A batch run has nobody to choose how to go on: the mismatch ends the run with status 2.
TEST_F(Macros, ReplayedIdentificationMismatchInBatch) {
    // The line holds a usable number, but its identification belongs to another question; the
    // mismatch alone has to cause the refusal.
    write_file(dir / "A.MAC", " 42                                   ' Number of lines\n");
    input("@DO A\n");
    TEPUSW[SW_BATCH] = 1;
    int status = 0;
    // The pattern is matched against standard error. The run of blanks between 42 and the
    // apostrophe in the file appears there as a single blank.
    EXPECT_EXIT(integer("Number of anchors", 7, status), ::testing::ExitedWithCode(2),
                "Answer \"42 ' Number of lines\" refused in batch mode; question: Number of anchors");
    // The child process wrote these lines; the parent finds them because both use the same test
    // directory.
    EXPECT_TRUE(listing_has_line(" *** Identifiers are not identical ***"));
    EXPECT_TRUE(listing_has_line(" Input is read from file : A.MAC"));
    EXPECT_TRUE(listing_has_line(" *** Answer refused in batch mode ***"));
}

TEST_F(Macros, ReplayWithContinuationAndComments) {
    // A line starting with two apostrophes is a silent comment, one starting with a single
    // apostrophe is shown. A trailing ampersand joins the next line, either before the
    // identification (42) or in the middle of it (17).
    write_file(dir / "B.MAC",
               "'' hidden comment\n' shown comment 'x\n 42 &\n     ' Number of lines\n 17 'Number &\n of lines\n");
    input("@DO B\n");
    int status = 0;
    EXPECT_EQ(integer("Number of lines", 7, status), 42);
    EXPECT_EQ(integer("Number of lines", 7, status), 17);
    EXPECT_FALSE(listing_contains("hidden"));
    // The shown comment ends at its second apostrophe, so the "x" behind it is missing.
    EXPECT_TRUE(listing_contains(":  ' shown comment\n"));
    // The identification split over two lines, and written without a blank after its apostrophe,
    // still counts as equal to "Number of lines".
    EXPECT_FALSE(listing_contains("Identifiers"));
}

TEST_F(Macros, HelpStatusAndSpawn) {
    // The blank line answers the pause that follows the help text outside batch mode.
    input("\n");
    int status = 0;
    EXPECT_EQ(command("HELP", status), 1);
    auto l = listing_lines();
    // 24 lines of help text and the pause prompt make 25.
    ASSERT_GE(l.size(), 25u);
    EXPECT_EQ(l[0], "  @ HELP              Writes a list of all macro system commands");
    EXPECT_EQ(l[6], "         @ CLOSE, \" @ DO file\" is stored in the macro file.");
    EXPECT_EQ(l[23], "  *                   Marks that this parameter shall be read from terminal.");
    EXPECT_EQ(l[24], " Press <return> to continue : ");
    // Closing the units and reopening the listing with REPLACE empties it, so the STATUS output
    // compared below starts at the first line.
    units_reset();
    UnitOpen listing_spec;
    listing_spec.file = "PELHOR.LIS";
    listing_spec.status = "REPLACE";
    ASSERT_EQ(unit_open(6, listing_spec), 0);
    TEPUSW[SW_BATCH] = 0;
    EXPECT_EQ(command("STATUS", status), 1);
    EXPECT_EQ(command("SPAWN", status), 2);
    EXPECT_EQ(command("PAUSE", status), 2);
    const std::string dashes = " " + std::string(78, '-');
    const std::vector<std::string> expected = {dashes,
                                               " WAIT    is ON",
                                               " DISPLAY is ON",
                                               " RANGE   is ON",
                                               " BATCH   is OFF",
                                               " IFILE  =  1",
                                               " IRESU  =  1",
                                               " IDENT  =  5",
                                               dashes,
                                               " ",
                                               "   N O T  I M P L E M E N T E D",
                                               " ",
                                               " ",
                                               "   W E L C O M E   B A C K !",
                                               " "};
    l = listing_lines();
    // The comparison covers the first 15 lines. If the listing were shorter, resize would add
    // empty strings, which differ from the expected lines, so missing output still fails.
    l.resize(expected.size());
    EXPECT_EQ(l, expected);
}

TEST_F(Macros, UnknownCommandsGiveHelp) {
    // An empty word and an unknown word both give the help. "HELLO" gets there differently: HELP
    // is recognised by its first letter.
    for (const std::string cmd : {"", "XYZ", "HELLO"}) {
        // A new fixture state gives each word an empty listing, so the count of 24 lines belongs
        // to one command. The batch switch has to be set after SetUp, which starts the dialogue
        // afresh.
        TearDown();
        SetUp();
        TEPUSW[SW_BATCH] = 1;  // no pause after the help text
        int status = 0;
        command(cmd, status);
        EXPECT_EQ(listing_lines().size(), 24u) << cmd;
    }
}

TEST_F(Macros, CommandWordsAreKnownByTheShortestFormsTheGuideGives) {
    // The guide's table of command words and their shortest forms ("| `@FILE` | `@F` |"), each tried
    // on the program: the shortest form carries the command out, and so does a longer word that
    // begins with it (MSG only as the whole word); one letter less is no command, and gives the help.
    std::ifstream guide(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/getting-started.md");
    std::vector<std::pair<std::string, std::string>> table;  // word, shortest form
    // Lines of the guide that do not have the form of a table row yield no groups and are skipped.
    // The first group is the full word, the second its shortest form.
    for (std::string line; std::getline(guide, line);) {
        const auto groups = pelhor::test::match_groups(line, R"(\| `@([A-Z_]+)` \| `@([A-Z_]+)`.*)");
        if (!groups.empty()) table.emplace_back(groups[1], groups[2]);
    }
    // What each command does, seen from outside: its argument and a check on the switches, the
    // listing or the files
    struct Effect {
        std::string argument;
        // Gets the whole listing written so far; checks that look at switches or levels ignore it.
        std::function<bool(const std::string& listing)> done;
    };
    // The text is captured by value because the returned function is stored in the table and
    // called long after this call has ended.
    auto listed = [](const std::string& text) {
        return [text](const std::string& listing) { return listing.find(text) != std::string::npos; };
    };
    auto recording = [](const std::string&) { return TEPUSW[SW_RECORD] == 1 && TEPUSW[SW_MACRO_LEVEL] == 1; };
    const std::map<std::string, Effect> effects = {
        {"HELP", {"", [](const std::string& listing) { return lines_of(listing).size() == 24u; }}},
        {"OPEN", {"rec", recording}},
        {"CREATE", {"rec", recording}},
        {"CLOSE", {"", [](const std::string&) { return TEPUSW[SW_MACRO_LEVEL] == 0 && TEPUSW[SW_RECORD] == 0; }}},
        {"DO", {"run", [](const std::string&) { return TEPUSW[SW_REPLAY] == 1 && TEPUSW[SW_MACRO_LEVEL] == 1; }}},
        {"LIST", {"listed.txt", listed(" listed line\n")}},
        {"SPAWN", {"", listed("N O T  I M P L E M E N T E D")}},
        {"PAUSE", {"", listed("N O T  I M P L E M E N T E D")}},
        {"WAIT", {"OFF", [](const std::string&) { return TEPUSW[SW_WAIT] == 0; }}},
        {"DISPLAY", {"OFF", [](const std::string&) { return TEPUSW[SW_DISPLAY] == 0; }}},
        {"RANGE", {"OFF", [](const std::string&) { return TEPUSW[SW_RANGE] == 0; }}},
        {"BATCH", {"OFF", [](const std::string&) { return TEPUSW[SW_BATCH] == 0; }}},
        {"FILE", {"3", [](const std::string&) { return TEPUSW[SW_FILE] == 3; }}},
        {"RESULT", {"3", [](const std::string&) { return TEPUSW[SW_RESULT] == 3; }}},
        {"IDENT", {"2", [](const std::string&) { return TEPUSW[SW_IDENT] == 2; }}},
        {"STATUS", {"", listed(" WAIT    is ON\n")}},
        // the replayed file's line read last is read again
        {"BACK", {"", [](const std::string&) { return TEPUMLV.level[1].line == 0; }}},
        {"MSG_F", {"msg.txt", [](const std::string&) { return TEPUSW[SW_MSG_STATE] == 2; }}},
        {"MSG", {"a message", listed(" a message\n")}},
    };
    std::vector<std::string> words;
    for (const auto& [word, shortest] : table) words.push_back(word);
    std::vector<std::string> known;
    // The map is ordered by its keys, so this list is already sorted and can be compared with the
    // sorted words directly.
    for (const auto& [word, effect] : effects) known.push_back(word);
    std::sort(words.begin(), words.end());
    // Comparing complete lists catches three mistakes at once: a word absent from the guide, a
    // word without an effect here, and a word that stands twice in the table.
    EXPECT_EQ(words, known) << "the guide's table names every command word once";

    // Runs `typed` with the command's argument in a fresh dialogue (batch mode: the help does not
    // pause); true when the command's effect is seen
    auto carries_out = [&](const std::string& word, const std::string& typed) {
        TearDown();
        SetUp();
        TEPUSW[SW_BATCH] = 1;
        write_file(dir / "RUN.MAC", " 5 ' Value\n");
        write_file(dir / "listed.txt", "listed line\n");
        int status = 0;
        // CLOSE is judged by two switches being zero, which is also how a dialogue without macro
        // files looks. A recording has to be open first, or the check would hold without any
        // command.
        if (word == "CLOSE") command("OPEN rec", status);
        // BACK needs a replayed file from which a line was already taken. The line is read
        // directly from the unit, past the dialogue that would count it, so the level's line
        // number is set to 1 by hand; a successful BACK brings it to 0.
        if (word == "BACK") {
            command("DO run", status);
            std::string line;
            unit_read(current_macro_unit(), line);
            TEPUMLV.level[1].line = 1;
        }
        command(typed + " " + effects.at(word).argument, status);
        return effects.at(word).done(listing());
    };
    for (const auto& [word, shortest] : table) {
        SCOPED_TRACE(word + " " + shortest);
        // The list comparison above does not stop the test, so this check keeps effects.at from
        // throwing on a word that has no entry.
        ASSERT_TRUE(effects.contains(word));
        EXPECT_TRUE(word.starts_with(shortest));
        EXPECT_TRUE(carries_out(word, word));
        EXPECT_TRUE(carries_out(word, shortest));
        // a longer word that begins with the shortest form, in lower case
        std::string longer = shortest + "qq";
        // Taking the character as unsigned char keeps the argument of std::tolower in its defined
        // range.
        std::transform(longer.begin(), longer.end(), longer.begin(), [](unsigned char c) { return std::tolower(c); });
        // For a shortest form "F" the word tried is "fqq", which still carries out the command.
        // "msgqq" must not, because MSG counts only as the whole word.
        EXPECT_EQ(carries_out(word, longer), word != "MSG") << longer;
        if (word == "HELP") continue;  // one letter less is an empty word: the help again
        const std::string less = shortest.substr(0, shortest.size() - 1);
        EXPECT_FALSE(carries_out(word, less)) << less;
        // Beyond having no effect, the shortened word has to bring up the 24 lines of help, so it
        // is treated as unknown rather than silently ignored.
        EXPECT_TRUE(carries_out("HELP", less)) << less;
    }
}

TEST_F(Macros, SwitchCommands) {
    // One switch command: the switch is set to `before`, the line is run, then `after` and the
    // returned status are checked. A missing argument turns WAIT on but leaves FILE unchanged with
    // status -1. Values stay within 0 to 5: "+" at 5 and "-" at 0 change nothing, and 9 becomes 5.
    // "RESULT 12" gives 1, since the "2" is not looked at.
    struct Case {
        std::string line;
        int number, before, after, status;
    };
    // a word is recognised by its first letters; only the argument's first character is decoded
    const Case cases[] = {
        {"W", SW_WAIT, 0, 1, 0},         {"WAIT off", SW_WAIT, 1, 0, 0},    {"BATCH YES", SW_BATCH, 0, 1, 0},
        {"IDENT +", SW_IDENT, 5, 5, 0},  {"FILE -", SW_FILE, 0, 0, 0},      {"RESULT 9", SW_RESULT, 1, 5, 0},
        {"RESULT 12", SW_RESULT, 3, 1, 0}, {"READ 2", SW_RESULT, 1, 2, 0},  {"FILE", SW_FILE, 3, 3, -1},
        {"IDENT x", SW_IDENT, 4, 4, 1},  {"RANGE OFF", SW_RANGE, 1, 0, 0},  {"DISPLAY ON", SW_DISPLAY, 0, 1, 0},
        {"FILE +", SW_FILE, 4, 5, 0},
    };
    for (const auto& c : cases) {
        TEPUSW[c.number] = c.before;
        // 99 is not an expected status, so a command that leaves the status unset is noticed.
        int status = 99;
        command(c.line, status);
        EXPECT_EQ(TEPUSW[c.number], c.after) << c.line;
        EXPECT_EQ(status, c.status) << c.line;
        // "BATCH YES" leaves batch mode on, and the later cases include failing commands that are
        // meant to run interactively.
        TEPUSW[SW_BATCH] = 0;
    }
}

TEST_F(Macros, DoCounts) {
    write_file(dir / "RUN.MAC", " 5 ' Value\n");
    struct Case {
        std::string line;
        int level_after;
        int passes;
    };
    // A count of 0 opens no level at all, and 2.9 is cut to 2 passes rather than rounded to 3.
    const Case cases[] = {{"DO RUN", 1, 1}, {"DO RUN 0", 0, 0}, {"DO RUN 2.9", 1, 2}, {"DO run", 1, 1}};
    for (const auto& c : cases) {
        // Closes all macro levels left by the previous case; otherwise the next DO would nest and
        // the level would not be 1.
        TEPUCLM();
        int status = 0;
        command(c.line, status);
        EXPECT_EQ(TEPUSW[SW_MACRO_LEVEL], c.level_after) << c.line;
        if (c.level_after > 0) {
            EXPECT_EQ(TEPUMLV.level[1].total, c.passes) << c.line;
            EXPECT_EQ(trimmed(TEPUMLV.level[1].name), "RUN.MAC");
        }
    }
    TEPUCLM();
    int status = 0;
    // A count that is not a number gives a positive status, whereas a file that cannot be opened
    // gives -1 further down. In both cases no level is entered.
    command("DO RUN many", status);
    EXPECT_EQ(TEPUSW[SW_MACRO_LEVEL], 0);
    EXPECT_GT(status, 0);
    EXPECT_TRUE(listing_has_line(" Repetition count is not a number : many"));
    // a count without a 32-bit integer value is refused the same way
    command("DO RUN 3E9", status);
    EXPECT_EQ(TEPUSW[SW_MACRO_LEVEL], 0);
    EXPECT_GT(status, 0);
    EXPECT_TRUE(listing_has_line(" Repetition count is not a number : 3E9"));
    command("DO MISSING", status);
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(listing_has_line(" Not possible to open file : MISSING.MAC"));
}

TEST_F(Macros, CaseBlindDoFindsLowerCaseFile) {
    // The command looks for RUN.MAC while the directory holds run.mac, so on a file system that
    // distinguishes case the test passes only if the search ignores it.
    write_file(dir / "run.mac", " 5 ' Value\n");
    input("");
    TEPUSW[SW_BATCH] = 1;
    int status = 0;
    command("DO RUN", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(TEPUSW[SW_MACRO_LEVEL], 1);
    // The answer 5 differs from the present value 1, which proves that the opened file is really
    // read and not just found.
    EXPECT_EQ(integer("Value", 1, status), 5) << listing();
}

TEST_F(Macros, NestedOpenAndMaximumNesting) {
    int status = 0;
    command("OPEN outer", status);
    command("OPEN inner", status);
    command("OPEN third", status);
    EXPECT_EQ(TEPUSW[SW_MACRO_LEVEL], 3);
    // Three levels are the limit. The refused OPEN returns -1 and leaves the three recordings
    // open, as the three CLOSE commands below rely on.
    command("OPEN fourth", status);
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(listing_has_line(" Not possible to open file : FOURTH"));
    int kind = 0;
    for (int k = 0; k < 3; ++k) kind = command("CLOSE", status);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(TEPUSW[SW_RECORD], 0);
    // An OPEN inside a recording is stored in the outer file as a DO of the inner file. Replaying
    // OUTER.MAC therefore runs INNER.MAC at the same place, and each file ends with its own CLOSE
    // line.
    EXPECT_EQ(lines_of(file("OUTER.MAC")), (std::vector<std::string>{" @ DO INNER.MAC", " @ CLOSE"}));
    EXPECT_EQ(lines_of(file("INNER.MAC")), (std::vector<std::string>{" @ DO THIRD.MAC", " @ CLOSE"}));
}

TEST_F(Macros, OpenExistingFileAsksBeforeOverwriting) {
    write_file(dir / "KEEP.MAC", "old\n");
    // "x" is neither yes nor no, so the warning and the question come a second time, which
    // explains the count of 2 below; "n" then declines.
    input("x\nn\n");
    int status = 0;
    command("OPEN keep", status);
    // Declining is not an error: the status is 0, no level is opened and the old file keeps its
    // contents.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(TEPUSW[SW_MACRO_LEVEL], 0);
    EXPECT_EQ(file("KEEP.MAC"), "old\n");
    const auto l = listing_lines();
    EXPECT_EQ(std::count(l.begin(), l.end(), " Warning, macro file KEEP.MAC exists"), 2);
    EXPECT_TRUE(listing_has_line(" Macro file KEEP.MAC has NOT been opened"));
}

TEST_F(Macros, CloseOfLastReplayedLevelKind) {
    // An empty file is enough, because CLOSE is given directly and no line of the file has to be
    // read.
    write_file(dir / "E.MAC", "");
    for (int display : {0, 1}) {
        TEPUSW[SW_DISPLAY] = display;
        int status = 0;
        command("DO E", status);
        // The kind returned for closing the last replayed level depends on the display switch: 2
        // with display off, 1 with display on.
        EXPECT_EQ(command("CLOSE", status), display == 0 ? 2 : 1);
    }
}

TEST_F(Macros, BackIsRefusedFromAMacroFile) {
    // After the refusal the replay simply goes on with the next line, so the question still gets
    // its 3. Carrying out BACK here would lead the replay to the same BACK line again.
    write_file(dir / "C.MAC", "@ BACK\n 3 ' Value\n");
    input("@DO C\n");
    int status = 0;
    EXPECT_EQ(integer("Value", 1, status), 3);
    EXPECT_TRUE(listing_has_line(" Command BACK is not possible from a macro file"));
}

TEST_F(Macros, MessageFile) {
    int status = 0;
    command("MSG_F log.txt", status);
    EXPECT_EQ(TEPUSW[SW_MSG_STATE], 2);
    // Runs of blanks in a message shrink to one, so the file receives " Run started".
    command("MSG Run     started", status);
    command("MSG_F other.txt", status);  // ignored until MSG_F CLOSE
    command("MSG second", status);
    command("MSG_F close", status);
    EXPECT_EQ(TEPUSW[SW_MSG_STATE], 0);
    EXPECT_EQ(file("log.txt"), " Run started\n second\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "other.txt"));
    // With the message file closed and no print unit given, the message falls back to the listing.
    command("MSG to the listing", status);
    EXPECT_TRUE(listing_has_line(" to the listing"));
}

TEST_F(Macros, ListShowsTheFile) {
    write_file(dir / "RUN.MAC", " 1 ' First\n 2 ' Second\n");
    write_file(dir / "a.b", "lower\n");
    int status = 0;
    // A name without an extension gets .MAC, so "run" finds RUN.MAC; "a.b" already has an
    // extension and is taken as it stands.
    EXPECT_EQ(command("LIST run", status), 2);
    EXPECT_EQ(command("LIST a.b", status), 2);
    const std::string dashes = " " + std::string(78, '-');
    // A line of dashes precedes each file, and every file line is shifted by one blank. Neither
    // file is long enough for a page prompt or a pause, so no input is needed.
    EXPECT_EQ(listing_lines(), (std::vector<std::string>{dashes, "  1 ' First", "  2 ' Second", dashes, " lower"}));
}

TEST_F(Macros, BatchEndReturnsMinusOne) {
    // The input ends directly after the command, so the question meets the end of file in batch
    // mode. It returns -1 at once instead of asking again.
    input("@BATCH ON\n");
    int status = 0;
    yes_no("Continue ?", 1, status);
    EXPECT_EQ(status, -1);
}

TEST_F(Macros, InteractiveEndOfInputStopsOnTheTwentyFirstEnd) {
    // Outside batch mode an end of file makes the question ask again. Twenty of them are
    // tolerated, and the 21st ends the program inside the reader, so the loop cannot run forever.
    input("");
    EXPECT_EXIT(
        {
            std::freopen("stdout.txt", "w", stdout);
            int status = 0;
            yes_no("Continue ?", 1, status);
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(read_file(dir / "stdout.txt"), "\n\n     Program terminated by routine TEPURL\n\n");
    // the question was prompted again after each end of file
    const std::string text = read_file(dir / "PELHOR.LIS");
    std::size_t count = 0;
    // The search resumes one character behind the last hit, so every prompt is counted once.
    for (std::size_t p = text.find("Continue ?"); p != std::string::npos; p = text.find("Continue ?", p + 1)) ++count;
    EXPECT_EQ(count, 21u);
}

TEST_F(Macros, BatchTwoStopsWithStatusZero) {
    input("");
    // With the batch switch at 2 the end of input ends the program normally with status 0, where
    // the value 1 would hand -1 back to the caller.
    TEPUSW[SW_BATCH] = 2;
    EXPECT_EXIT(
        {
            int status = 0;
            yes_no("Continue ?", 1, status);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Macros, MismatchAcceptedWithLowerCaseA) {
    write_file(dir / "B.MAC", " 42 ' Other question\n");
    // The first line goes to DO; the mismatch then opens a choice, and "a" takes the value 42 in
    // spite of its foreign identification.
    input("@DO B\na\n");
    int status = 0;
    EXPECT_EQ(integer("Number of lines", 7, status), 42);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(listing_has_line(" Expected identifier   : Number of lines"));
    EXPECT_TRUE(listing_has_line(" Read from macro file  : 42 ' Other question"));
    EXPECT_TRUE(listing_has_line("I       A = Accept this input"));
}

TEST_F(Macros, AnswerLinesThatAreNotCommands) {
    // an ampersand before the apostrophe does not continue the line; an at sign after a number is
    // no command (the answer is squeezed and then not a number: wrong input in a batch run)
    write_file(dir / "D.MAC", " 5&6 ' Value\n");
    input("@DO D\n");
    TEPUSW[SW_BATCH] = 1;
    int status = 0;
    EXPECT_EXIT(integer("Value", 1, status), ::testing::ExitedWithCode(2), "Answer \"5&6 ' Value\" refused");
    EXPECT_TRUE(listing_has_line(" Read from macro file  : 5&6 ' Value"));
    // The second case starts with a new directory and listing, so the check for "HELP" below sees
    // nothing of the first one.
    TearDown();
    SetUp();
    input("3   @ x\n");
    TEPUSW[SW_BATCH] = 1;
    EXPECT_EXIT(integer("Value", 1, status), ::testing::ExitedWithCode(2), "Answer \"3 @ x\" refused");
    // The at sign behind the 3 was not taken as the start of a command; an unknown command "x"
    // would have written the help text.
    EXPECT_FALSE(listing_contains("HELP"));
}

TEST_F(Macros, NestedReplay) {
    write_file(dir / "OUTER.MAC", " 1 ' Value\n @ DO INNER.MAC\n 3 ' Value\n @ CLOSE\n");
    write_file(dir / "INNER.MAC", " 2 ' Value\n @ CLOSE\n");
    input("@DO OUTER\n4\n");
    int status = 0;
    // 1 comes from OUTER, 2 from INNER, 3 from OUTER again after INNER has closed, and 4 from the
    // input file once OUTER has closed too. The present value 0 is none of them, so a default
    // cannot pass.
    for (int expected : {1, 2, 3, 4}) EXPECT_EQ(integer("Value", 0, status), expected);
    EXPECT_EQ(TEPUSW[SW_MACRO_LEVEL], 0);
    EXPECT_TRUE(listing_has_line(" ** Macro file INNER.MAC is closed **"));
    EXPECT_TRUE(listing_has_line(" ** Macro file OUTER.MAC is closed **"));
    // A replay with a single pass closes without reporting a count.
    EXPECT_FALSE(listing_contains("Computations performed"));
}

TEST_F(Macros, RecordedLines) {
    // a comment, a number, a blank yes/no answer, a menu default and the switch to one-by-one
    input("@OPEN c\n' my note\n5\n\n\n1 2 3\n7\n8\n@CLOSE\n9\n");
    int status = 0;
    // One question takes three input lines: the OPEN command, the comment, which is recorded but
    // is no answer, and the 5.
    EXPECT_EQ(integer("Value", 1, status), 5);
    EXPECT_EQ(yes_no("Results to file ?", 0, status), 0);
    Copies c;
    // The three blanks in the title shrink to one in the recorded identification.
    std::string title = "PELHOR   main menu";
    const std::string options[2] = {"READ SYSTEM", "DEFINE ENVIRONMENT"};
    int choice = 2;
    // The blank input line selects the default, option 2. The file receives the option's text
    // instead of its number or a blank.
    MENU(c.file, c.result, c.pair, title, 2, options, 2, choice, status);
    EXPECT_EQ(choice, 2);
    const std::string types[2] = {"R", "R"};
    const std::string names[2] = {"First", "Second"};
    const double range[4] = {0, 10, 0, 10};
    double reals[2] = {0, 0};
    int ints[2] = {};
    std::string texts[2];
    // "1 2 3" holds three values for two parameters. The routine then asks for them one by one and
    // gets 7 and 8; the file keeps a "!" for this switch and not the unusable line.
    TEPUPAR(c.file, c.result, c.pair, "Two values", 2, types, names, range, reals, ints, texts, status);
    EXPECT_EQ(reals[0], 7.0);
    EXPECT_EQ(reals[1], 8.0);
    // This call first reads "@CLOSE", so the 9 arrives after the recording has ended and is absent
    // from the file.
    EXPECT_EQ(integer("Value", 1, status), 9);
    // The column of the apostrophe depends on the kind of question. Behind the leading blank,
    // numbers take 36 columns, yes/no answers 21 and menu choices 29; a blank yes/no answer is
    // stored as "/".
    const std::vector<std::string> expected = {
        " ' my note",
        " 5" + std::string(35, ' ') + " ' Value",
        " /" + std::string(20, ' ') + " ' Results to file ? (N)",
        " " + fixed("DEFINE ENVIRONMENT", 29) + " ' PELHOR main menu",
        " !" + std::string(28, ' ') + " ' Two values",
        " 7" + std::string(35, ' ') + " ' First",
        " 8" + std::string(35, ' ') + " ' Second",
        " @ CLOSE",
    };
    EXPECT_EQ(lines_of(file("C.MAC")), expected);
}

TEST_F(Macros, LongValueIsRecordedOnTwoLinesAndReplayedAsOne) {
    // At 42 characters the value does not fit into the 36 columns of a numeric answer, which
    // forces the continuation line.
    const std::string value = "1.000000000000 2.000000000000 3.0000000000";  // 42 characters
    input("@OPEN long\n" + value + "\n@CLOSE\n@DO LONG\n");
    const std::string types[3] = {"R", "R", "R"};
    const std::string names[3] = {"A", "B", "C"};
    const double range[6] = {0, 10, 0, 10, 0, 10};
    double reals[3] = {0, 0, 0};
    int ints[3] = {};
    std::string texts[3];
    Copies c;
    int status = 0;
    TEPUPAR(c.file, c.result, c.pair, "Three values", 3, types, names, range, reals, ints, texts, status);
    EXPECT_EQ(reals[2], 3.0);
    // Clearing the values makes sure that the second call's results come from the replayed file
    // and are not left over from the recording.
    reals[0] = reals[1] = reals[2] = 0;
    TEPUPAR(c.file, c.result, c.pair, "Three values", 3, types, names, range, reals, ints, texts, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(reals[0], 1.0);
    EXPECT_EQ(reals[1], 2.0);
    const auto mac = lines_of(file("LONG.MAC"));
    ASSERT_EQ(mac.size(), 3u);
    EXPECT_EQ(mac[0], " " + value + " &");
    // One blank and 36 columns give 37, so the identification starts in the same column as behind
    // a short value.
    EXPECT_EQ(mac[1], std::string(37, ' ') + " ' Three values");
    EXPECT_EQ(reals[2], 3.0);
}

TEST_F(Macros, ChangedPresentAnswerNoLongerMatches) {
    // recorded with "(N)", replayed while the present answer is yes: "(Y)" differs
    write_file(dir / "Q.MAC", " y                     ' Results to file ? (N)\n");
    input("@DO Q\n");
    TEPUSW[SW_BATCH] = 1;
    int status = 0;
    // The question mark and the parentheses are escaped because the expected text is a regular
    // expression, in which they would act as operators.
    EXPECT_EXIT(yes_no("Results to file ?", 1, status), ::testing::ExitedWithCode(2),
                "question: Results to file \\? \\(Y\\)");
    EXPECT_TRUE(listing_has_line(" Expected identifier   : Results to file ? (Y)"));
}

TEST_F(Macros, OpenUpperCasesTheName) {
    int status = 0;
    // The name has its own extension, so .MAC is not added; only the letters change, giving A.B.
    // Closing at once leaves a file with nothing but the CLOSE line.
    command("OPEN a.b", status);
    command("CLOSE", status);
    EXPECT_EQ(file("A.B"), " @ CLOSE\n");
}

TEST_F(Macros, FailedCommandStopsWithBatchTwo) {
    // At this batch level a command that fails ends the program with status 0, while at level 0
    // the same command returns -1 to its caller.
    TEPUSW[SW_BATCH] = 2;
    EXPECT_EXIT(
        {
            int status = 0;
            command("DO MISSING", status);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Macros, OverwritingAnExistingFileRewritesIt) {
    // the file found regardless of letter case is the one that exists, and the one overwritten
    write_file(dir / "rec.mac", " old line 1\n old line 2\n");
    input("y\n");
    int status = 0;
    command("OPEN rec", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(TEPUSW[SW_RECORD], 1);
    // The warning shows the upper-case name that was asked for, although the file on disk is
    // rec.mac.
    EXPECT_TRUE(listing_has_line(" Warning, macro file REC.MAC exists"));
    EXPECT_TRUE(listing_contains(" OK to overwrite? (N) : "));
    command("CLOSE", status);
    // None of the two old lines remain, and no second file REC.MAC has appeared beside the one
    // that was rewritten.
    EXPECT_EQ(file("rec.mac"), " @ CLOSE\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "REC.MAC"));
}

TEST_F(Macros, StatusNamesTheMacroLevel) {
    int status = 0;
    command("OPEN st", status);
    command("STATUS", status);
    command("CLOSE", status);
    write_file(dir / "R.MAC", " 1 ' x\n");
    command("DO R 2", status);
    command("STATUS", status);
    const auto l = listing_lines();
    // the level in three columns and its unit (first macro unit 11) in three columns
    const std::string level = " The program operates at macro level :  1  unit : 11";
    // STATUS runs once while recording and once while replaying. Both use level 1 and unit 11,
    // since CLOSE freed them in between.
    EXPECT_EQ(std::count(l.begin(), l.end(), level), 2);
    auto out = std::find(l.begin(), l.end(), " Output is written to file : ST.MAC");
    ASSERT_NE(out, l.end());
    // The level line comes directly before the line naming the file, which says "Output" for a
    // recording and "Input" for a replay.
    EXPECT_EQ(out[-1], level);
    auto in = std::find(l.begin(), l.end(), " Input is read from file : R.MAC");
    ASSERT_NE(in, l.end());
    EXPECT_EQ(in[-1], level);
    EXPECT_EQ(in[1], " " + std::string(78, '-'));
}

TEST_F(Macros, ListPagesAndPauses) {
    struct Case {
        int lines;
        std::string answers;
        int shown;        // file lines listed
        bool page_prompt;  // " S to stop listing :" after the first 20 lines
        bool pause;       // " Press <return> to continue :" at the end
    };
    // pages of 20 lines; the closing pause only when the last page holds five lines or more; a
    // non-blank answer to the pause is refused
    const Case cases[] = {{27, "\nx\n\n", 27, true, true},
                          {27, "s\n", 20, true, false},
                          {23, "\n", 23, true, false},
                          {6, "\n", 6, false, true}};
    // With 27 lines, 20 fill the first page and a blank answer shows the other 7, enough for the
    // closing pause; there "x" is refused and a second blank ends it. "s" stops the list at 20.
    // With 23 lines the last page holds 3, so no pause follows, and 6 lines give a pause without a
    // page prompt.
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        std::string text;
        for (int k = 1; k <= c.lines; ++k) text += " line " + std::to_string(k) + "\n";
        write_file(dir / "L.MAC", text);
        input(c.answers);
        int status = 0;
        EXPECT_EQ(command("LIST l", status), 2);
        const std::string all = listing();
        int shown = 0;
        for (int k = 1; k <= c.lines; ++k) shown += all.find("  line " + std::to_string(k) + "\n") != std::string::npos;
        EXPECT_EQ(shown, c.shown) << c.lines << " " << c.answers;
        EXPECT_EQ(all.find(" S to stop listing : ") != std::string::npos, c.page_prompt) << c.lines;
        EXPECT_EQ(all.find(" Press <return> to continue : ") != std::string::npos, c.pause) << c.lines;
        // a plain answer to the pause is shown as ignored, not refused as a macro command
        EXPECT_EQ(all.find("     The following input ignored:\n x\n") != std::string::npos, c.answers == "\nx\n\n")
            << c.lines;
        EXPECT_EQ(all.find(" ** Not possible to give macro command here ***"), std::string::npos) << c.lines;
        // LIST has to close its file even when stopped early, or unit 11 would stay in use.
        EXPECT_FALSE(unit_is_open(11));
    }
}

TEST_F(Macros, HelpPauseRefusesCommands) {
    // The command typed at the pause is refused and the prompt repeated; the blank line that
    // follows then ends the pause.
    input("@STATUS\n\n");
    int status = 0;
    command("HELP", status);
    EXPECT_TRUE(listing_contains(" Press <return> to continue :  ** Not possible to give macro command here ***\n"
                                 " Press <return> to continue : "));
    EXPECT_FALSE(listing_contains("WAIT    is"));
}

TEST_F(Macros, MessagesGoToTheReportOrToAConnectedFile) {
    UnitOpen report;
    report.file = "REPORT.DAT";
    report.status = "REPLACE";
    ASSERT_EQ(unit_open(20, report), 0);
    Copies c;
    c.pair[0] = 20;
    int kind = 0, status = 0;
    // without a message file: the first print unit when it is connected to a file
    TEPUMAC(c.file, c.result, c.pair, kind, " MSG to the report", status);
    // a message file that is already connected stays connected after MSG_F CLOSE
    TEPUMAC(c.file, c.result, c.pair, kind, " MSG_F report.dat", status);
    // State 1 stands for a file that was already connected, here found under unit 20 although the
    // name was given in lower case. State 2, further down, stands for a file that MSG_F opened
    // itself.
    EXPECT_EQ(TEPUSW[SW_MSG_STATE], 1);
    EXPECT_EQ(TEPUSW[SW_MSG_UNIT], 20);
    // Without the print unit the next message can reach the report only through MSG_F.
    c.pair[0] = 0;
    TEPUMAC(c.file, c.result, c.pair, kind, " MSG through MSG_F", status);
    TEPUMAC(c.file, c.result, c.pair, kind, " MSG_F CLOSE", status);
    EXPECT_EQ(TEPUSW[SW_MSG_STATE], 0);
    EXPECT_TRUE(unit_is_open(20));
    EXPECT_EQ(file("REPORT.DAT"), " to the report\n through MSG_F\n");
    // a message file opened by MSG_F is written from its beginning
    write_file(dir / "log.txt", "old 1\nold 2\nold 3\n");
    TEPUMAC(c.file, c.result, c.pair, kind, " MSG_F log.txt", status);
    EXPECT_EQ(TEPUSW[SW_MSG_STATE], 2);
    TEPUMAC(c.file, c.result, c.pair, kind, " MSG new", status);
    TEPUMAC(c.file, c.result, c.pair, kind, " MSG_F CLOSE", status);
    EXPECT_EQ(file("log.txt"), " new\n");
    // a file written is the one named: one whose name differs only in letter case is left as it was
    write_file(dir / "LOG2.TXT", "old\n");
    TEPUMAC(c.file, c.result, c.pair, kind, " MSG_F log2.txt", status);
    TEPUMAC(c.file, c.result, c.pair, kind, " MSG case", status);
    TEPUMAC(c.file, c.result, c.pair, kind, " MSG_F CLOSE", status);
    EXPECT_EQ(file("log2.txt"), " case\n");
    EXPECT_EQ(file("LOG2.TXT"), "old\n");
}

TEST_F(Macros, MacroAnswerDialogueChoices) {
    struct Case {
        std::string answers;
        int first, second;  // values of the two questions
        bool closed;        // the macro file was closed by S
    };
    // R: this value from the keyboard, the same line for the next question; I: the line is
    // skipped; S: all macro files closed, the keyboard answers
    const Case cases[] = {{"@DO B\nR\n7\n", 7, 42, false}, {"@DO B\nI\n", 43, 44, false}, {"@DO B\nS\n7\n8\n", 7, 8, true}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        write_file(dir / "B.MAC", " 42 ' Other question\n 43 ' Number of lines\n 44 ' Other question\n");
        input(c.answers);
        int status = 0;
        EXPECT_EQ(integer("Number of lines", 0, status), c.first) << c.answers;
        EXPECT_EQ(integer("Other question", 0, status), c.second) << c.answers;
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(listing_has_line("I       R = Read this parameter from keyboard"));
        EXPECT_EQ(listing_contains(" ** File B.MAC is closed **\n"), c.closed) << c.answers;
    }
}

TEST_F(Macros, ClosingAllLevelsCountsThePassesCompleted) {
    // the second pass of a DO with 3 passes meets a question it was not recorded for, and the user
    // stops reading the macro file (S)
    write_file(dir / "RUN.MAC", " 5 ' Value\n @ CLOSE\n");
    input("@DO RUN 3\nS\n7\n");
    int status = 0;
    // The 5 is the first pass; its CLOSE line is met when the next question reads on, and the
    // second pass then offers "Value" to the question "Other".
    EXPECT_EQ(integer("Value", 0, status), 5);
    EXPECT_EQ(integer("Other", 0, status), 7);
    // The count is 1 although 3 passes were requested and a second had begun, because a pass
    // counts once its CLOSE line is reached.
    EXPECT_TRUE(listing_contains(" ** File RUN.MAC is closed **\n    Computations performed     1 times\n")) << listing();
}

TEST_F(Macros, ListFindsAFileRegardlessOfCase) {
    write_file(dir / "run.mac", " 1 ' First\n");
    // The extension added to "RUN" is also matched without regard to case, so the file found is
    // run.mac.
    int status = 0;
    EXPECT_EQ(command("LIST RUN", status), 2);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(listing_has_line("  1 ' First"));
}

TEST_F(Macros, BackTypedAtTheTerminalRereadsTheLastLine) {
    write_file(dir / "M.MAC", " 1 ' Value\n 2 ' Value\n");
    input("@DO M\n");
    int status = 0;
    EXPECT_EQ(integer("Value", 0, status), 1);
    command("BACK", status);  // typed, not read from the file
    // The question gets 1 again, and the 2 after it shows that BACK stepped back by exactly one
    // line and the replay went on normally.
    EXPECT_EQ(integer("Value", 0, status), 1);
    EXPECT_EQ(integer("Value", 0, status), 2);
    // nothing while recording
    TEPUCLM();
    command("OPEN r", status);
    command("BACK", status);
    command("CLOSE", status);
    EXPECT_EQ(file("R.MAC"), " @ CLOSE\n");
}
