/*
 * Checks how command line words and argument text are parsed into the shared store ARGS_DAT(), and
 * how the stored arguments are queried afterwards. A test feeds input through ParseCommandLine or
 * ParseArgText while standard output is captured, then compares the messages, the error count and
 * the entries that find_argument gives back. Since the store outlives a single parse, later input
 * adds to or replaces earlier values, so cases that must be independent reset it first. The last
 * tests read arguments from temporary files named by /ARGFILE.
 */
#include "services/arguments.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pelhor {
namespace {

namespace fs = std::filesystem;

// parse_command_line puts these words in front of the caller's, so its tests start with
// EXECUTABLE, HEADER, INTERFACE and NAME stored. Expectations such as INTERFACE staying PICK after
// a refused word, or four names already in use, depend on this list.
const std::vector<std::string> kShellWords = {"PELHOR", "/NOHEADER", "/INTERFACE=PICK", "/NAME=PELHOR"};

// Resets the shared store on both sides of a test, so no test sees another's arguments and none
// are left behind for other tests in the same process.
class Arguments : public ::testing::Test {
protected:
    void SetUp() override { ARGS_DAT().reset(); }
    void TearDown() override { ARGS_DAT().reset(); }

    // Runs ParseCommandLine with the shell's words and the given ones; returns what it printed.
    std::string parse_command_line(const std::vector<std::string>& more) {
        std::vector<std::string> words = kShellWords;
        words.insert(words.end(), more.begin(), more.end());
        ::testing::internal::CaptureStdout();
        // errors_ holds the result of the latest parse alone; the next call of either helper
        // overwrites it.
        errors_ = ParseCommandLine("PELHOR", words);
        std::fflush(stdout);
        return ::testing::internal::GetCapturedStdout();
    }
    // Parses one run of text without the shell's words, on top of whatever the store already
    // holds. Unlike ParseCommandLine, ParseArgText is expected to print no closing line with the
    // number of errors.
    std::string parse_text(const std::string& text) {
        ::testing::internal::CaptureStdout();
        errors_ = ParseArgText(text);
        std::fflush(stdout);
        return ::testing::internal::GetCapturedStdout();
    }
    // Keeps three outcomes apart: no entry, an entry without a value text, and an entry whose text
    // may be empty. /NAME='' gives "", while /NONAME gives "<no value>" under the name NONAME.
    static std::string value_of(const char* name) {
        const ArgumentEntry* e = find_argument(name);
        if (e == nullptr) return "<not stored>";
        return e->value ? *e->value : "<no value>";
    }
    // The mark for a missing entry is -999 because -1 is a real result: /INTERFACE=XYZ is stored
    // with the integer -1.
    static long long integer_of(const char* name) {
        const ArgumentEntry* e = find_argument(name);
        return e ? e->integer : -999;
    }
    int errors_ = 0;
};

TEST_F(Arguments, ShellTextStoresItsFourArguments) {
    EXPECT_EQ(parse_command_line({}), "");
    EXPECT_EQ(errors_, 0);
    EXPECT_EQ(value_of("EXECUTABLE"), "PELHOR");
    EXPECT_EQ(value_of("HEADER"), "NONE");
    EXPECT_EQ(integer_of("HEADER"), 0);
    EXPECT_EQ(value_of("INTERFACE"), "PICK");
    EXPECT_EQ(integer_of("INTERFACE"), 2);  // LINE, WINDOWS, PICK, COMMAND from 0
    EXPECT_EQ(value_of("NAME"), "PELHOR");
    EXPECT_EQ(ARGS_DAT().entries.size(), 4u);
}

// Goes through parse_text because the gluing exists only within one run of text. In the first text
// the second /INTERFACE replaces PICK by LINE; in the second, "-L" becomes part of the name and
// PICK stays.
TEST_F(Arguments, TextGluedBehindTheProgramName) {
    // The Windows shell glues the user's command line to /NAME=PELHOR: a slash still ends the value,
    // "-L" does not.
    parse_text("/NOHEADER /INTERFACE=PICK /NAME=PELHOR/INTERFACE=LINE");
    EXPECT_EQ(value_of("NAME"), "PELHOR");
    EXPECT_EQ(value_of("INTERFACE"), "LINE");
    ARGS_DAT().reset();
    parse_text("/NOHEADER /INTERFACE=PICK /NAME=PELHOR-L");
    EXPECT_EQ(value_of("NAME"), "PELHOR-L");
    EXPECT_EQ(value_of("INTERFACE"), "PICK");
}

TEST_F(Arguments, UserWordsArriveAsSeparateWords) {
    // Each word of the process's command line is a word of its own behind the shell's ones, so "-L"
    // as the first user word is not glued to /NAME=PELHOR and selects the line interface.
    struct Case {
        std::vector<std::string> words;
        const char* interface;
        const char* name;
        int errors;
    };
    const Case cases[] = {
        {{"-L"}, "LINE", "PELHOR", 0},
        {{"-line"}, "LINE", "PELHOR", 0},
        {{"-L", "/NAME=RUN1"}, "LINE", "RUN1", 0},
        {{"/INTERFACE=COMMAND", "-L"}, "LINE", "PELHOR", 0},  // a later value replaces an earlier one
        {{"-LINEX"}, "PICK", "PELHOR", 1},
        {{}, "PICK", "PELHOR", 0},
    };
    for (const Case& c : cases) {
        ARGS_DAT().reset();
        parse_command_line(c.words);
        EXPECT_EQ(value_of("INTERFACE"), c.interface) << c.words.size();
        EXPECT_EQ(value_of("NAME"), c.name) << c.words.size();
        EXPECT_EQ(errors_, c.errors) << c.words.size();
    }
    // The field is filled up with blanks to its own length: LINE comes back as 4 letters and 6
    // blanks. The status starts at -1 so that the expected 0 must have been set by the call.
    std::string field(10, ' ');
    int status = -1;
    ARGS_DAT().reset();
    parse_command_line({"-L"});
    GetArgStringF("INTERFACE", field, status);
    EXPECT_EQ(field, "LINE      ");
    EXPECT_EQ(status, 0);
}

// Each row is parsed behind the shell's text in a fresh store, so a refused "-LX" still shows the
// shell's PICK with integer 2. A leading NO has different effects by name: /NOFORCED-EXIT stores
// FORCED-EXIT as OFF, but /NONAME stores an argument called NONAME. /NOARGINFO silences the
// message for /P=1, yet the error is still counted.
TEST_F(Arguments, SingleArgumentsAfterTheShellText) {
    struct Case {
        const char* text;
        int errors;
        const char* printed;
        const char* name;      // argument to look at, or null
        const char* value;     // its value text ("<not stored>", "<no value>")
        long long integer;
    };
    // Expected values follow the parsing rules: keyword positions count from 0, "-L" forms set
    // INTERFACE, messages are printed as "Cmd.Line: <message>".
    const Case cases[] = {
        {"-L", 0, "", "INTERFACE", "LINE", 0},
        {"-line", 0, "", "INTERFACE", "LINE", 0},
        {"-LX", 1, "Cmd.Line: -L must stand by itself.\n", "INTERFACE", "PICK", 2},
        {"-LINEX", 1, "Cmd.Line: -LINE must stand by itself.\n", "INTERFACE", "PICK", 2},
        {"-lin", 1, "Cmd.Line: -l must stand by itself.\n", "INTERFACE", "PICK", 2},
        {"/interface=l", 0, "", "INTERFACE", "LINE", 0},
        {"/INTERFACE=XYZ", 0, "", "INTERFACE", "XYZ", -1},
        {"/PLOT-FORMAT=HPGL", 0, "", "PLOT-FORMAT", "<not stored>", -999},
        {"/PLOT-FORMAT=post", 0, "", "PLOT-FORMAT", "POSTSCRIPT", 5},
        {"/NOFORCED-EXIT", 0, "", "FORCED-EXIT", "OFF", 0},
        {"/F-E", 0, "", "FORCED-EXIT", "ON", 1},
        {"/NONAME", 0, "", "NONAME", "<no value>", 0},
        {"/NOINTERFACE", 0, "", "NOINTERFACE", "<no value>", 0},
        {"/P=1", 1, "Cmd.Line: Ambiguous match: /P has been ignored.\n", "P", "<not stored>", -999},
        {"/RUN-MODE=BATCH", 0, "", "RUN-MODE", "BATCH", 0},
        {"/NAME='My Run/1'", 0, "", "NAME", "My Run/1", 0},
        {"/NAME=''", 0, "", "NAME", "", 0},
        {"/NAME=\"never closed /X", 0, "", "NAME", "never closed /X", 0},
        {"/NAME= /X", 1, "Cmd.Line: Missing value after /NAME= \n", "X", "<not stored>", -999},
        {"/ /X", 1, "Cmd.Line: Missing command line argument after / \n", "X", "<no value>", 0},
        {"/HEADER", 1, "Cmd.Line: /HEADER must have a value.\n", "HEADER", "NONE", 0},
        {"/READ-SUPERELEMENT=2.0", 0, "", "READ-SUPERELEMENT", "2.0", 2},
        {"/READ-SUPERELEMENT=2.5", 1, "Cmd.Line: /READ-SUPERELEMENT(=2.5) must have an integer value.\n",
         "READ-SUPERELEMENT", "<not stored>", -999},
        {"/READ-SUPERELEMENT=2147483647", 1,
         "Cmd.Line: /READ-SUPERELEMENT(=2147483647) must have an integer value.\n", "READ-SUPERELEMENT",
         "<not stored>", -999},
        {"/READ-SUPERELEMENT", 1, "Cmd.Line: /READ-SUPERELEMENT must have an integer value.\n",
         "READ-SUPERELEMENT", "<not stored>", -999},
        {"/NOREAD-SUPERELEMENT", 0, "", "READ-SUPERELEMENT", "<no value>", 0},
        {"/EYEDIR-X=abc", 1, "Cmd.Line: /EYEDIR-X(=abc) must have a numerical value.\n", "EYEDIR-X",
         "<not stored>", -999},
        {"/D-D=x-w", 0, "", "DISPLAY-DEVICE", "X-WINDOW", 19},
        {"/NOARGINFO /P=1", 1, "", "ARGINFO", "NONE", 0},
        {"/ARGINFO=ALL /MODE=fast", 0, "     /MODE = fast\n", "MODE", "fast", 0},
        {"/ARGINFO=ALL /NOMODE", 0, "     /MODE = (Not specified)\n", "MODE", "<no value>", 0},
    };
    for (const Case& c : cases) {
        ARGS_DAT().reset();
        parse_command_line({});
        // The shell's words are parsed by the call before, so the printed text and errors_ belong
        // to the row's text alone.
        const std::string printed = parse_text(c.text);
        EXPECT_EQ(errors_, c.errors) << c.text;
        EXPECT_EQ(printed, c.printed) << c.text;
        EXPECT_EQ(value_of(c.name), c.value) << c.text;
        if (std::string(c.value) != "<not stored>") {
            EXPECT_EQ(integer_of(c.name), c.integer) << c.text;
        }
    }
}

// Bare words are numbered in order and stored as ARG1, ARG3 and so on. The fourth still raises the
// positional count to 4 but gets no entry.
TEST_F(Arguments, RealValuesAndBareWords) {
    parse_command_line({"/EYEDIR-X=1.5D3", "one", "two", "three", "four"});
    const ArgumentEntry* e = find_argument("EYEDIR-X");
    ASSERT_NE(e, nullptr);
    EXPECT_DOUBLE_EQ(e->real, 1500.0);  // 1.5 x 10^3
    EXPECT_EQ(value_of("ARG1"), "one");
    EXPECT_EQ(value_of("ARG3"), "three");
    EXPECT_EQ(value_of("ARG4"), "<not stored>");
    EXPECT_EQ(ARGS_DAT().positional, 4);
}

// /ARGINFO=ALL echoes the arguments behind it, not itself. The closing line counts the refused
// words, with "error" for one and "errors" for two.
TEST_F(Arguments, CommandLineReportsItsErrors) {
    EXPECT_EQ(parse_command_line({"/ARGINFO=ALL", "/RUN-MODE=batch", "-LX"}),
              "     /RUN-MODE = batch\n"
              "Cmd.Line: -L must stand by itself.\n"
              "Cmd.Line: 1 error in parsing of command line arguments.\n");
    ARGS_DAT().reset();
    EXPECT_EQ(parse_command_line({"-LX", "/P=2"}),
              "Cmd.Line: -L must stand by itself.\n"
              "Cmd.Line: Ambiguous match: /P has been ignored.\n"
              "Cmd.Line: 2 errors in parsing of command line arguments.\n");
    EXPECT_EQ(errors_, 2);
}

TEST_F(Arguments, TheHundredAndFirstNameIsRefused) {
    parse_command_line({});
    // the shell text stored 4 names; 96 more fill the store of 100
    std::string text;
    // The names X1 to X96 are all different, so each takes a new entry: 4 + 96 = 100.
    for (int i = 1; i <= 96; ++i) text += "/X" + std::to_string(i) + " ";
    parse_text(text);
    EXPECT_EQ(errors_, 0);
    EXPECT_EQ(ARGS_DAT().entries.size(), 100u);
    EXPECT_EQ(parse_text("/X97=1"), "Cmd.Line: Too many command line arguments. Max 100 allowed.\n");
    EXPECT_EQ(errors_, 1);
    EXPECT_EQ(value_of("X97"), "<not stored>");
    // an existing name is still replaced
    parse_text("/X5=again");
    // X5 is found by its full name although X50 to X59 are stored too and begin the same way.
    EXPECT_EQ(value_of("X5"), "again");
}

TEST_F(Arguments, QueriesByAbbreviatedName) {
    parse_command_line({"/INTERFACE=WINDOWS", "/PLOT-COLOUR=ON", "/PLOT-PAGE-SIZE=A4"});
    std::string field(4, ' ');
    int status = 0;
    // Trailing blanks in the name are ignored. WINDOWS has 7 characters and the field 4, so the
    // text is cut to WIND and the status is negative.
    GetArgStringF("INTERF  ", field, status);
    EXPECT_EQ(field, "WIND");
    EXPECT_EQ(status, -4);
    // Filling with x shows that a query for an absent argument blanks the whole field instead of
    // leaving the old contents.
    field.assign(10, 'x');
    GetArgStringF("RUN-MODE", field, status);
    EXPECT_EQ(field, std::string(10, ' '));
    EXPECT_EQ(status, 1);
    GetArgValue("PLOT", status);
    EXPECT_EQ(status, 2);  // PLOT-COLOUR or PLOT-PAGE-SIZE
    // The hyphen skips to the next part of the keyword, so P-P fits PLOT-PAGE-SIZE but not
    // PLOT-COLOUR.
    EXPECT_EQ(ArgGiven("P-P"), 1);
    EXPECT_EQ(ArgGiven("FORCED-EXIT"), 0);
    EXPECT_EQ(SetArgPointer("HWND", 4711), 0);
    EXPECT_EQ(integer_of("HWND"), 4711);
    GetArgValue("HWND", status);
    EXPECT_EQ(status, 1);  // given without a value text
}

// Lines under [PELHOR] and [halko] are taken, with or without the leading slash and with blanks in
// front. The process id in the file name keeps test processes running at the same time apart.
TEST_F(Arguments, ArgumentFileSections) {
    const fs::path file = fs::temp_directory_path() / ("args_" + std::to_string(::getpid()) + ".arg");
    {
        // The inner block closes the stream, so the text is on disk before the parser opens the
        // file.
        std::ofstream out(file);
        out << "/COMPANY-NAME=Before\n"
               "[PELHOR]\n"
               "RUN-MODE=BATCH\n"
               "INTERFACE=LINE\n"
               "\n"
               "  [OTHER]\n"
               "/MODE=other\n"
               "[halko]\n"
               "   /PROGRAM=fromhalko\n"
               "READ-SUPERELEMENT=x\n"
               "/ARGFILE=elsewhere\n";
    }
    const std::string printed = parse_command_line({"/ARGFILE='" + file.string() + "'", "/MODE=cmd"});
    fs::remove(file);
    EXPECT_EQ(value_of("COMPANY-NAME"), "<not stored>");  // before any section
    EXPECT_EQ(value_of("RUN-MODE"), "BATCH");
    EXPECT_EQ(value_of("INTERFACE"), "PICK");  // the command line's value is kept
    EXPECT_EQ(value_of("MODE"), "cmd");         // [OTHER] is not read
    EXPECT_EQ(value_of("PROGRAM"), "fromhalko");
    // The file's own /ARGFILE line does not replace the name given on the command line.
    EXPECT_EQ(value_of("ARGFILE"), file.string());
    // One bad line in the file gives two messages but counts as one error, and no closing count is
    // printed.
    EXPECT_EQ(printed,
              "Cmd.Line: /READ-SUPERELEMENT(=x) must have an integer value.\n"
              "Cmd.Line: Cannot interpret: READ-SUPERELEMENT=x\n");
    EXPECT_EQ(errors_, 1);
}

TEST_F(Arguments, LongArgumentFileLinesAreReadWhole) {
    // A line of 6 + 294 = 300 characters is one argument: read in pieces of 255 characters, its last
    // 45 would come out as an argument of their own ("/xxx...") and the value be cut.
    const fs::path file = fs::temp_directory_path() / ("args_long_" + std::to_string(::getpid()) + ".arg");
    // The unnamed stream is closed at the end of this statement, before the file is parsed. The
    // /VERSION line behind the long one shows that reading goes on correctly at the next line.
    std::ofstream(file) << "[PELHOR]\n/MODE=" << std::string(294, 'x') << "\n/VERSION=2\n";
    parse_command_line({"/ARGFILE=\"" + file.string() + "\""});
    fs::remove(file);
    EXPECT_EQ(value_of("MODE"), std::string(294, 'x'));
    EXPECT_EQ(value_of(std::string(45, 'x').c_str()), "<not stored>");
    EXPECT_EQ(value_of("VERSION"), "2");
    EXPECT_EQ(errors_, 0);
}

// The missing file is reported but not counted as an error: no closing count follows the message.
TEST_F(Arguments, MissingArgumentFileIsNamedWithArgInfoAll) {
    // a value that begins with a slash must be quoted: an unquoted value ends at a slash
    EXPECT_EQ(parse_command_line({"/ARGINFO=ALL", "/ARGFILE=\"/nonexistent/x.arg\""}),
              "     /ARGFILE = /nonexistent/x.arg\n"
              "Arg. file :  /nonexistent/x.arg not found\n");
}

}  // namespace
}  // namespace pelhor
