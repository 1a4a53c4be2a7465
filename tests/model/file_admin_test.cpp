#include "model/file_admin.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "model/statpar.h"
#include "services/format.h"
#include "services/text.h"
#include "test_support.h"

namespace pelhor {
namespace {

using test::LineDialogue;

struct Result {
    int status = 0;
    std::vector<std::string> screen;
};

// One FILADM call in a line-mode dialogue with the given answers; reports go to unit 6.
Result filadm(LineDialogue& d, int iop, int ifil, int iquest, std::string& name, int iftyp = 0) {
    Result r;
    int nrec = 0;
    std::string prompt(80, ' ');
    FILADM(iop, ifil, 21, iquest, name, iftyp, nrec, prompt, 6, r.status);
    r.screen = d.screen();
    return r;
}

// The parameter dump of the error table: each line behind 5 blanks (trailing blanks of the kind name
// are cut like every message line).
std::vector<std::string> dump(int iop, int ifil, const std::string& kind, int iquest) {
    return {"     ROUTINE OPTION.............IOP     =     " + std::to_string(iop),
            "     FILE NUMBER................IFIL    = " + std::string(5 - std::to_string(ifil).size(), ' ') +
                std::to_string(ifil) + (kind.empty() ? "" : " " + kind),
            "     FILE UNIT..................LFU     =    21",
            "     QUESTION OF FILE NAME......IQUEST  =     " + std::to_string(iquest),
            "     FILE TYPE..................IFTYP   =     0",
            "     NUMBER OF WORDS PR RECORD..NREC    =     0"};
}

TEST(FiladmTest, WrongOptionAndFileNumber) {
    struct Case {
        int iop, ifil, iquest, status;
        std::string banner, text, kind;
    };
    const Case cases[] = {
        {6, 3, 0, -3, " *********** ERROR  3 in FILADM ************", " Wrong routine option number, IOP",
         "External read file"},
        {0, 4, 1, -3, " *********** ERROR  3 in FILADM ************", " Wrong routine option number, IOP",
         "Report file"},
        {1, 10, 1, -2, " *********** ERROR  2 in FILADM ************", " File number out of range", ""},
        {5, 2, 0, -2, " *********** ERROR  2 in FILADM ************", " File number out of range", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " " + std::to_string(c.iop) + " " + std::to_string(c.ifil));
        filadm_reset();
        LineDialogue d("");
        std::string name = "X.DAT";
        auto r = filadm(d, c.iop, c.ifil, c.iquest, name);
        EXPECT_EQ(r.status, c.status);
        std::vector<std::string> expected = {"", c.banner, c.text};
        for (auto& l : dump(c.iop, c.ifil, c.kind, c.iquest)) expected.push_back(l);
        if (c.iquest == 1) expected.push_back("     FILE NAME: X.DAT");
        expected.push_back("");
        EXPECT_EQ(r.screen, expected);
    }
    STATPAR.reset();
}

TEST(FiladmTest, MissingSystemDataFileNamesItWithoutDump) {
    LineDialogue d("");
    std::string name = d.dir().file("no_such_system_file.pel");
    auto r = filadm(d, 1, 3, 0, name);
    EXPECT_EQ(r.status, -11);
    const std::vector<std::string> expected = {"", " *********** ERROR  7 in FILADM ************",
                                               " System data file is not found : " + name.substr(0, 20), ""};
    EXPECT_EQ(r.screen, expected);
}

TEST(FiladmTest, ReportFileAskedAppendedAtItsEnd) {
    test::ScratchDir data;
    const std::string file = data.file("REPORT.DAT");
    std::string old_report;
    for (int i = 1; i <= 12000; ++i) old_report += "old line " + std::to_string(i) + "\n";
    test::write_file(file, old_report);

    LineDialogue answers(file + "\ny\n");
    std::string name = "REPORT.DAT";
    name.resize(72, ' ');
    int iftyp = 0, nrec = 0, status = 0;
    std::string prompt(80, ' ');
    FILADM(1, 4, 21, 1, name, iftyp, nrec, prompt, 6, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::string(trimmed(name)), file);
    EXPECT_EQ(filadm_append_answer(), 1);
    unit_write(21, "new line");
    FILADM(2, 4, 21, 0, name, iftyp, nrec, prompt, 6, status);
    auto screen = answers.screen();
    EXPECT_TRUE(test::has_line_starting(screen, " Name of report file"));
    EXPECT_TRUE(test::has_line_starting(screen, " Append data to file if it already exists ? (N)"));
    auto lines = test::read_lines(file);
    ASSERT_EQ(lines.size(), 12001u);
    EXPECT_EQ(lines[11999], "old line 12000");
    EXPECT_EQ(lines[12000], "new line");
}

TEST(FiladmTest, PrintFileAppendedInFrontOfItsEndLine) {
    test::ScratchDir data;
    const std::string file = data.file("moor.pel");
    test::write_file(file, "' system\nLINE DATA\n 1 2 3\nEND\n");
    LineDialogue answers("y\n");
    std::string name = file;
    int iftyp = 0, nrec = 0, status = 0;
    std::string prompt(80, ' ');
    FILADM(1, 9, 22, 0, name, iftyp, nrec, prompt, 6, status);
    EXPECT_EQ(status, 0);
    unit_write(22, "BUOY DATA");
    unit_write(22, "END");
    FILADM(2, 9, 22, 0, name, iftyp, nrec, prompt, 6, status);
    const std::vector<std::string> expected = {"' system", "LINE DATA", " 1 2 3", "BUOY DATA", "END"};
    EXPECT_EQ(test::read_lines(file), expected);
}

TEST(FiladmTest, ReportInMissingFolderFailsWithIoStatus) {
    LineDialogue answers("n\n");
    std::string name = answers.dir().file("missing/REPORT.DAT");
    int iftyp = 0, nrec = 0, status = 0;
    std::string prompt(80, ' ');
    FILADM(1, 4, 21, 0, name, iftyp, nrec, prompt, 6, status);
    EXPECT_EQ(status, -10);
    auto screen = answers.screen();
    EXPECT_TRUE(test::has_line(screen, " *********** ERROR  4 in FILADM ************"));
    EXPECT_TRUE(test::has_line(screen, " Error opening file - confer operative system manuals"));
    EXPECT_TRUE(test::has_line(screen, "     ERROR CODE..................IOSTAT =    29"));
    STATPAR.reset();
}

// The rows of the error table that carry no file name: "Input parameters out of range" gives the
// parameter dump alone, even when the name was asked.
TEST(FiladmTest, InputParametersOutOfRangeDumpsWithoutTheName) {
    LineDialogue d("RES.DAT\n");
    std::string name(80, ' ');
    int iftyp = 2, nrec = 0, status = 0;
    std::string prompt(80, ' ');
    FILADM(1, 8, 21, 1, name, iftyp, nrec, prompt, 6, status);
    EXPECT_EQ(status, -1);
    const auto screen = d.screen();
    int at = -1;
    for (std::size_t i = 0; i < screen.size(); ++i)
        if (screen[i] == " *********** ERROR  1 in FILADM ************") at = static_cast<int>(i);
    ASSERT_GE(at, 1);
    // (the empty line before the banner ends the prompt line of the name question)
    const std::vector<std::string> expected = {
        " *********** ERROR  1 in FILADM ************",
        " Input parameters out of range",
        "     ROUTINE OPTION.............IOP     =     1",
        "     FILE NUMBER................IFIL    =     8 Response file",
        "     FILE UNIT..................LFU     =    21",
        "     QUESTION OF FILE NAME......IQUEST  =     1",
        "     FILE TYPE..................IFTYP   =     2",
        "     NUMBER OF WORDS PR RECORD..NREC    =     0",
        ""};
    EXPECT_EQ(std::vector<std::string>(screen.begin() + at, screen.end()), expected);
    EXPECT_FALSE(unit_is_open(21));
    STATPAR.reset();
}

// The end of the input at the name question of a batch run is an error passed on from the dialogue:
// the severity-2 banner, " Returned from lower level" and the text; status -1, nothing opened.
TEST(FiladmTest, EndOfInputAtTheNameQuestionIsReturnedFromLowerLevel) {
    LineDialogue d("", 1);
    std::string name = "REPORT.DAT";
    name.resize(72, ' ');
    int iftyp = 0, nrec = 0, status = 0;
    std::string prompt(80, ' ');
    FILADM(1, 4, 21, 1, name, iftyp, nrec, prompt, 6, status);
    EXPECT_EQ(status, -1);
    EXPECT_FALSE(unit_is_open(21));
    const auto screen = d.screen();
    int at = -1;
    for (std::size_t i = 0; i < screen.size(); ++i)
        if (screen[i] == " ********** ERROR in FILADM *************") at = static_cast<int>(i);
    ASSERT_GE(at, 0);
    const std::vector<std::string> expected = {" ********** ERROR in FILADM *************", " Returned from lower level",
                                               " Error returned from TEPU routine", ""};
    EXPECT_EQ(std::vector<std::string>(screen.begin() + at, screen.end()), expected);
}

// Files 7 and 8 are not opened again when their unit is connected to the very file named; a name
// that is only part of the connected name is another file and is opened.
TEST(FiladmTest, ConnectedFileRecognisedByItsWholeName) {
    LineDialogue d("");
    const std::string res = d.dir().file("RES.DAT"), res_short = d.dir().file("RES.DA");
    const std::string env = d.dir().file("ENV.DAT"), env_short = d.dir().file("ENV.DA");
    test::write_file(env, "environment\n");
    test::write_file(env_short, "other environment\n");
    std::string prompt(80, ' ');
    int nrec = 0, status = 0;

    // response file, sequential: the second call keeps writing to the file opened first
    std::string name = res;
    int iftyp = 1;
    FILADM(1, 8, 21, 0, name, iftyp, nrec, prompt, 6, status);
    ASSERT_EQ(status, 0);
    unit_write(21, "first");
    FILADM(1, 8, 21, 0, name, iftyp, nrec, prompt, 6, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::string(trimmed(prompt)), res);  // the prompt field receives the connected name
    unit_write(21, "second");
    name = res_short;
    FILADM(1, 8, 21, 0, name, iftyp, nrec, prompt, 6, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::string(trimmed(unit_file_name(21))), res_short);
    unit_close(21);
    EXPECT_EQ(test::read_lines(res), (std::vector<std::string>{"first", "second"}));

    // environment file: the type becomes 1; the same file is left as it is, a shorter name opened
    name = env;
    iftyp = 0;
    FILADM(1, 7, 22, 0, name, iftyp, nrec, prompt, 6, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(iftyp, 1);
    std::string line;
    ASSERT_EQ(unit_read(22, line), 0);
    FILADM(1, 7, 22, 0, name, iftyp, nrec, prompt, 6, status);
    EXPECT_EQ(unit_read(22, line), IOS_EOF);  // not reopened: still behind its only line
    name = env_short;
    FILADM(1, 7, 22, 0, name, iftyp, nrec, prompt, 6, status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(unit_read(22, line), 0);
    EXPECT_EQ(line, "other environment");
    unit_close(22);

    // direct access: a connected file gives its record length in words
    const std::string direct = d.dir().file("RES.BIN");
    name = direct;
    iftyp = 0;
    nrec = 10;
    FILADM(1, 8, 23, 0, name, iftyp, nrec, prompt, 6, status);
    ASSERT_EQ(status, 0);
    nrec = 0;
    FILADM(1, 8, 23, 0, name, iftyp, nrec, prompt, 6, status);
    EXPECT_EQ(nrec, 10);
    unit_close(23);
}

// The temporary file is a scratch file: nothing named "MTEMPO" appears in the folder.
TEST(FiladmTest, TemporaryFileIsScratch) {
    LineDialogue d("");
    test::InFolder here(d.dir().path());
    std::string name = "whatever";
    int iftyp = 0, nrec = 0, status = 0;
    std::string prompt(80, ' ');
    FILADM(1, 6, 24, 0, name, iftyp, nrec, prompt, 6, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(unit_is_open(24));
    EXPECT_FALSE(std::filesystem::exists("MTEMPO"));
    EXPECT_FALSE(std::filesystem::exists("whatever"));
    unit_close(24);
}

// A print file without an END line gets the new data after its last line.
TEST(FiladmTest, PrintFileWithoutEndLineAppendedAtItsEnd) {
    test::ScratchDir data;
    const std::string file = data.file("moor.pel");
    test::write_file(file, "LINE DATA\n 1 2 3\n' no end line\n");
    LineDialogue answers("y\n");
    std::string name = file;
    int iftyp = 0, nrec = 0, status = 0;
    std::string prompt(80, ' ');
    FILADM(1, 9, 22, 0, name, iftyp, nrec, prompt, 6, status);
    EXPECT_EQ(status, 0);
    unit_write(22, "END");
    FILADM(2, 9, 22, 0, name, iftyp, nrec, prompt, 6, status);
    const std::vector<std::string> expected = {"LINE DATA", " 1 2 3", "' no end line", "END"};
    EXPECT_EQ(test::read_lines(file), expected);
}

// A backspace that fails is reported as the open error with the I/O status of the backspace; a
// rewind of a unit that is not connected does nothing and reports nothing.
TEST(FiladmTest, FailedBackspaceReportsItsIoStatus) {
    LineDialogue d("");
    std::string name = "X.DAT";
    auto r = filadm(d, 4, 3, 0, name);
    EXPECT_EQ(r.status, -10);
    std::vector<std::string> expected = {"", " *********** ERROR  4 in FILADM ************",
                                         " Error opening file - confer operative system manuals"};
    for (auto& l : dump(4, 3, "External read file", 0)) expected.push_back(l);
    expected.push_back("     ERROR CODE..................IOSTAT = " + fmt::I(IOS_NOT_OPEN, 5));
    expected.push_back("");
    EXPECT_EQ(r.screen, expected);

    LineDialogue quiet("");
    auto rewound = filadm(quiet, 3, 3, 0, name);
    EXPECT_EQ(rewound.status, 0);
    EXPECT_TRUE(rewound.screen.empty());
    STATPAR.reset();
}

// A report that cannot be written out completely (here: beyond the process's file-size limit, as on a
// full disk) is a failed close: a write error's report with the I/O status (not the open error's: the
// file was opened), status -10.
TEST(FiladmTest, CloseThatCannotWriteOutFails) {
    LineDialogue d("n\n");
    const std::string file = d.dir().file("REPORT.DAT");
    std::string name = file;
    int iftyp = 0, nrec = 0, status = 0;
    std::string prompt(80, ' ');
    FILADM(1, 4, 21, 0, name, iftyp, nrec, prompt, 6, status);
    ASSERT_EQ(status, 0);

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 16384;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    for (int i = 0; i < 300; ++i) unit_write(21, std::string(79, 'x'));
    FILADM(2, 4, 21, 0, name, iftyp, nrec, prompt, 6, status);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_EQ(status, -10);
    EXPECT_FALSE(unit_is_open(21));
    const auto screen = d.screen();
    EXPECT_TRUE(test::has_line(screen, " *********** ERROR  4 in FILADM ************"));
    EXPECT_TRUE(test::has_line(screen, " Error writing file - the data could not all be written"));
    EXPECT_FALSE(test::has_line(screen, " Error opening file - confer operative system manuals"));
    EXPECT_TRUE(test::has_line_starting(screen, "     ERROR CODE..................IOSTAT = "));
    STATPAR.reset();
}

TEST(FiladmTest, AskOnlyOpensNothing) {
    LineDialogue answers("ID_RES.DAT\n");
    std::string name(83, ' ');
    int iftyp = 0, nrec = 0, status = 0;
    std::string prompt(80, ' ');
    FILADM(5, 5, 23, 1, name, iftyp, nrec, prompt, 6, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::string(trimmed(name)), "ID_RES.DAT");
    EXPECT_FALSE(unit_is_open(23));
    EXPECT_EQ(std::string(trimmed(prompt)), "File for identification of stored data");
}

}  // namespace
}  // namespace pelhor
