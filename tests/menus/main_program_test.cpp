// Whole-program runs: `pelhor -L` in a scratch folder on a PELHOR.INP, checking the exit status,
// REPORT.DAT and PELHOR.LIS.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "menus/main_program.h"
#include "services/entry_registry.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

struct Session {
    int status = -1;
    std::vector<std::string> report, listing, terminal;
};


class PelhorRun : public ::testing::Test {
protected:
    // Runs pelhor -L in the scratch folder with the answers as PELHOR.INP (none: no such file).
    Session run(const std::vector<std::string>& answers, bool with_input = true) {
        if (with_input) dir_.write("PELHOR.INP", pelhor::test::answer_text(answers));
        const auto outcome = dir_.run({"-L"});
        Session r;
        r.status = outcome.status;
        r.report = dir_.lines("REPORT.DAT");
        r.listing = dir_.lines("PELHOR.LIS");
        r.terminal = pelhor::test::text_lines(outcome.out + outcome.err);
        return r;
    }
    pelhor::test::ProgramFolder dir_;
};

bool has(const std::vector<std::string>& lines, const std::string& wanted) {
    for (const auto& l : lines)
        if (l == wanted) return true;
    return false;
}
int index_of(const std::vector<std::string>& lines, const std::string& wanted, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<std::size_t>(i)] == wanted) return i;
    return -1;
}
int count_of(const std::vector<std::string>& lines, const std::string& wanted) {
    int n = 0;
    for (const auto& l : lines) n += l == wanted;
    return n;
}

const std::vector<std::string> session = {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Main road demo", "/", "99"};

const std::vector<std::string> termination_banner = {
    "         **************************************************",
    "         **************************************************",
    "         **************************************************",
    "         ***                                            ***",
    "         ***     P E L H O R    T E R M I N A T E D     ***",
    "         ***                                            ***",
    "         **************************************************",
    "         **************************************************",
    "         ******************************** TOLBERAN ********"};

TEST_F(PelhorRun, MainRoadSession) {
    Session r = run(session);
    EXPECT_EQ(r.status, 0);
    ASSERT_GE(r.report.size(), 4u);
    // header line: 5 blanks, "PELHOR Version ", the version in 10, date and time in 17, 16 blanks,
    // "TOLBERAN" and one blank (72 characters in all)
    const std::string header(R"(     PELHOR Version 6\.3-05    \d\d-(JAN|FEB|MAR|APR|MAY|JUN|JUL|AUG|SEP|OCT|NOV|DEC)-\d{4} \d\d:\d\d {16}TOLBERAN )");
    EXPECT_TRUE(pelhor::test::matches(r.report[0], header)) << r.report[0];
    EXPECT_EQ(r.report[1], std::string(15, ' ') + "Main road demo" + std::string(36, ' '));
    EXPECT_EQ(r.report[2], std::string(65, ' '));
    EXPECT_EQ(r.report[3], "");
    EXPECT_GT(r.report.size(), 6u);  // the front page follows

    // the listing: macro hint, the SYSTEM menu, the closing texts and the banner
    const auto& lis = r.listing;
    const int hint = index_of(lis, "       *** For information on the PELHOR macro file system ***");
    ASSERT_GE(hint, 1);
    EXPECT_EQ(lis[static_cast<std::size_t>(hint - 1)], "       *******************************************************");
    EXPECT_EQ(lis[static_cast<std::size_t>(hint + 1)], "       *** you can give the following command anywhere     ***");
    EXPECT_EQ(lis[static_cast<std::size_t>(hint + 2)], "       *** in the program: @HELP                           ***");
    EXPECT_EQ(lis[static_cast<std::size_t>(hint + 3)], "       *******************************************************");
    const int banner = index_of(lis, " SYSTEM" + std::string(47, ' ') + "PELHOR");
    ASSERT_GT(banner, hint);
    EXPECT_EQ(lis[static_cast<std::size_t>(banner + 2)], " I->  SYSTEM");
    for (const std::string item : {" I      1 : READ SYSTEM", " I      2 : DEFINE ENVIRONMENT", " I      3 : MODIFY SYSTEM",
                                   " I      4 : PRINT/DRAW/STORE SYSTEM", " I      5 :   VESSEL RESPONSE COMPUTATION",
                                   " I      6 :   SINGLE LINE COMPUTATION", " I      7 :   MOORING SYSTEM COMPUTATION",
                                   " I     99 : Terminate"})
        EXPECT_TRUE(has(lis, item)) << item;
    const int written = index_of(lis, "         Report written to file:");
    ASSERT_GT(written, banner);
    EXPECT_EQ(lis[static_cast<std::size_t>(written + 1)], "         REPORT.DAT" + std::string(62, ' '));
    ASSERT_GE(lis.size(), static_cast<std::size_t>(written + 13));
    EXPECT_EQ(lis[static_cast<std::size_t>(written + 2)], "");
    for (std::size_t i = 0; i < termination_banner.size(); ++i)
        EXPECT_EQ(lis[static_cast<std::size_t>(written + 3) + i], termination_banner[i]);
}

int index_containing(const std::vector<std::string>& lines, const std::string& part, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<std::size_t>(i)].find(part) != std::string::npos) return i;
    return -1;
}

// The start-up runs in this order: the listing's front page, "Long-term simulation ?", the degrees of
// freedom, the macro-file hint (two empty lines before and after its five lines), the report file
// name and the append question, the run title, then the SYSTEM menu; the report holds the page
// header and then the front page. "Terminate" runs no pre-calculation.
TEST_F(PelhorRun, StartUpOrder) {
    Session r = run(session);
    ASSERT_EQ(r.status, 0);
    const auto& lis = r.listing;
    const int front = index_containing(lis, "Program id   : 6.3-05");
    const int release = index_containing(lis, "Release date : 29-OCT-2010");
    const int longterm = index_containing(lis, " Long-term simulation ? (N)");
    const int dof = index_containing(lis, "Number of degrees of freedom (3 or 6)");
    const int hint = index_of(lis, "       *** For information on the PELHOR macro file system ***");
    const int name = index_of(lis, " Name of report file");
    const int append = index_containing(lis, " Append data to file if it already exists ? (N)");
    const int title = index_of(lis, " Give text to identify the run.");
    const int menu = index_of(lis, " SYSTEM" + std::string(47, ' ') + "PELHOR");
    ASSERT_GE(front, 0);
    EXPECT_GT(release, front);
    EXPECT_GT(longterm, release);
    EXPECT_GT(dof, longterm);
    EXPECT_GT(hint, dof);
    EXPECT_GT(name, hint);
    EXPECT_GT(append, name);
    EXPECT_GT(title, append);
    EXPECT_GT(menu, title);
    // the first of the two empty lines before the hint ends the prompt line of the last question
    EXPECT_EQ(lis[static_cast<std::size_t>(hint - 2)], "");
    EXPECT_EQ(lis[static_cast<std::size_t>(hint + 4)], "");
    EXPECT_EQ(lis[static_cast<std::size_t>(hint + 5)], "");
    EXPECT_EQ(index_containing(lis, "INITIALIZING"), -1);
    // 20 empty lines before "Report written to file:" (the first ends the menu's prompt line)
    const int written = index_of(lis, "         Report written to file:");
    ASSERT_GE(written, 20);
    for (int i = written - 19; i < written; ++i) EXPECT_EQ(lis[static_cast<std::size_t>(i)], "") << i;

    // the report: page header (4 lines), then the front page
    const int report_front = index_containing(r.report, "Program id   : 6.3-05");
    EXPECT_GE(report_front, 4);
    EXPECT_GT(index_containing(r.report, "Release date : 29-OCT-2010"), report_front);
    EXPECT_EQ(index_containing(r.report, "Long-term simulation"), -1);
}

// Appending to the report of an earlier run keeps all of it and writes the new page header after it.
TEST_F(PelhorRun, AppendingKeepsTheEarlierReport) {
    Session first = run({"@BATCH ON", "n", "3", "REPORT.DAT", "n", "First run", "/", "99"});
    ASSERT_EQ(first.status, 0);
    ASSERT_GT(first.report.size(), 4u);
    Session second = run({"@BATCH ON", "n", "3", "REPORT.DAT", "y", "Second run", "/", "99"});
    ASSERT_EQ(second.status, 0);
    ASSERT_GT(second.report.size(), first.report.size() + 4);
    for (std::size_t i = 0; i < first.report.size(); ++i) EXPECT_EQ(second.report[i], first.report[i]) << i;
    const std::size_t n = first.report.size();
    EXPECT_EQ(second.report[n].substr(0, 20), "     PELHOR Version ");
    EXPECT_EQ(second.report[n + 1], std::string(15, ' ') + "Second run" + std::string(40, ' '));

    // without appending the old report is replaced
    Session third = run({"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Third run", "/", "99"});
    ASSERT_EQ(third.status, 0);
    EXPECT_EQ(third.report.size(), first.report.size());
    EXPECT_EQ(third.report[1], std::string(15, ' ') + "Third run" + std::string(41, ' '));
}

// DEFINE ENVIRONMENT asks "Print environment data to file ?" after the environment editor and shows
// the SYSTEM menu again; the environmental conditions are printed only for the answer yes while IFILE
// is above 0 (what they add is measured against the same run answered no).
TEST_F(PelhorRun, DefineEnvironmentPrintsOnlyForYesWithFileSwitchOn) {
    auto lines_after = [this](const std::string& file_switch, const std::string& answer) {
        std::vector<std::string> answers = session;
        answers.insert(answers.end() - 1, {file_switch, "2", "0", answer});
        Session r = run(answers);
        EXPECT_EQ(r.status, 0);
        EXPECT_GE(index_containing(r.listing, " Print environment data to file ? (N)"), 0);
        EXPECT_EQ(count_of(r.listing, " I->  SYSTEM"), 2);
        return r.listing.size() + r.report.size();
    };
    EXPECT_GT(lines_after("@FILE 1", "y"), lines_after("@FILE 1", "n"));
    EXPECT_EQ(lines_after("@FILE 0", "y"), lines_after("@FILE 0", "n"));
}

// Without "PELHOR.INP" a line-mode run cannot start: exit status 1, no report.
TEST_F(PelhorRun, MissingInputFileCannotStart) {
    Session r = run({}, false);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.report.empty());
    EXPECT_FALSE(fs::exists(dir_.path() / "REPORT.DAT"));
}

// The input ends at the report file name of a batch run: FILADM passes the dialogue's failure on
// (severity 2), and the main program ends the run as for a report file that cannot be opened.
TEST_F(PelhorRun, EndOfInputAtTheReportNameEndsTheRun) {
    Session r = run({"@BATCH ON", "n", "3"});
    EXPECT_EQ(r.status, 2);
    const auto& lis = r.listing;
    const int filadm = index_of(lis, " ********** ERROR in FILADM *************");
    ASSERT_GE(filadm, 0);
    EXPECT_EQ(lis[static_cast<std::size_t>(filadm + 1)], " Returned from lower level");
    EXPECT_EQ(lis[static_cast<std::size_t>(filadm + 2)], " Error returned from TEPU routine");
    const int failed = index_of(lis, " Failed to open report file - program terminates", filadm);
    ASSERT_GT(failed, filadm);
    EXPECT_EQ(lis[static_cast<std::size_t>(failed - 1)], " *********** ERROR  1 in PELHOR ************");
    EXPECT_FALSE(has(lis, "         Report written to file:"));
    EXPECT_EQ(index_containing(lis, "T E R M I N A T E D"), -1);
}

TEST_F(PelhorRun, SingleLineWithoutLinesShowsTheSystemMenuAgain) {
    std::vector<std::string> answers = session;
    answers.insert(answers.end() - 1, "6");
    Session r = run(answers);
    EXPECT_EQ(r.status, 0);
    const int none = index_of(r.listing, " ** NO MOORING SYSTEM EXISTS **");
    ASSERT_GE(none, 0);
    EXPECT_EQ(r.listing[static_cast<std::size_t>(none - 1)], "");
    EXPECT_EQ(count_of(r.listing, " I->  SYSTEM"), 2);
    EXPECT_GT(index_of(r.listing, " I->  SYSTEM", none), none);
    EXPECT_TRUE(has(r.listing, "         Report written to file:"));
}

TEST_F(PelhorRun, ReportInMissingFolderEndsTheRun) {
    Session r = run({"@BATCH ON", "n", "3", "no_such_folder/REPORT.DAT", "n", "Title", "/", "99"});
    EXPECT_EQ(r.status, 2);
    const auto& lis = r.listing;
    const int filadm = index_of(lis, " *********** ERROR  4 in FILADM ************");
    ASSERT_GE(filadm, 0);
    EXPECT_EQ(lis[static_cast<std::size_t>(filadm + 1)], " Error opening file - confer operative system manuals");
    const int failed = index_of(lis, " Failed to open report file - program terminates", filadm);
    ASSERT_GT(failed, filadm);
    EXPECT_EQ(lis[static_cast<std::size_t>(failed - 1)], " *********** ERROR  1 in PELHOR ************");
    EXPECT_FALSE(has(lis, "         Report written to file:"));
    EXPECT_FALSE(has(lis, " I->  SYSTEM"));
}

TEST_F(PelhorRun, EndOfInputInteractiveStopsInTheLineReader) {
    Session r = run({"n", "3", "REPORT.DAT", "n", "Title", "/"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r.terminal, "     Program terminated by routine TEPURL")) << r.terminal.size();
}

TEST_F(PelhorRun, EndOfInputInBatchIsAFatalError) {
    Session r = run({"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Title", "/"});
    EXPECT_EQ(r.status, 2);
    const int fatal = index_of(r.listing, " Fatal error - program terminates");
    ASSERT_GE(fatal, 1);
    EXPECT_EQ(r.listing[static_cast<std::size_t>(fatal - 1)], " *********** ERROR  2 in PELHOR ************");
    EXPECT_TRUE(has(r.listing, "         Report written to file:"));
}

// Interactively a number of degrees of freedom other than 3 or 6 is asked again; a batch run ends at
// it with status 2, the refusal named.
TEST_F(PelhorRun, DegreesOfFreedomAskedUntilThreeOrSix) {
    auto asked = [](const Session& r) {
        int n = 0;
        for (const auto& l : r.listing)
            n += l.find("Number of degrees of freedom (3 or 6)") != std::string::npos && !l.starts_with(" Question :");
        return n;
    };
    Session r = run({"n", "4", "5", "6", "REPORT.DAT", "n", "T", "/", "99"});
    EXPECT_EQ(r.status, 0);
    EXPECT_GE(asked(r), 3);

    Session batch = run({"@BATCH ON", "n", "4", "5", "6", "REPORT.DAT", "n", "T", "/", "99"});
    EXPECT_EQ(batch.status, 2);
    const int refused = index_of(batch.listing, " *** Answer refused in batch mode ***");
    ASSERT_GE(refused, 0);
    EXPECT_EQ(index_of(batch.listing, " Question : Number of degrees of freedom (3 or 6)", refused), refused + 1);
    EXPECT_EQ(index_of(batch.listing, " Answer   : 4", refused), refused + 2);
    EXPECT_EQ(asked(batch), 1);
}

}  // namespace

namespace pelhor {
namespace {

// The identification texts, each cut or blank-padded to the caller's field: the main program's
// fields of 6, 160, 10, 10, 80 and 11 characters, and shorter ones.
TEST(ProgidTest, TextsCutOrPaddedToTheCallersFields) {
    std::string name(6, '?'), title(160, '?'), version(10, '?'), update(10, '?'), notes(80, '?'), date(11, '?');
    PROGID(name, title, version, update, notes, date);
    EXPECT_EQ(name, "PELHOR");
    EXPECT_EQ(title, "Mooring Analysis" + std::string(144, ' '));
    EXPECT_EQ(version, "6.3-05    ");
    EXPECT_EQ(update, std::string(10, ' '));
    EXPECT_EQ(notes, std::string(80, ' '));
    EXPECT_EQ(date, "29-OCT-2010");
    std::string n3(3, ' '), t7(7, ' '), v4(4, ' '), u1(1, 'x'), s2(2, 'x'), d6(6, ' ');
    PROGID(n3, t7, v4, u1, s2, d6);
    EXPECT_EQ(n3, "PEL");
    EXPECT_EQ(t7, "Mooring");
    EXPECT_EQ(v4, "6.3-");
    EXPECT_EQ(u1, " ");
    EXPECT_EQ(s2, "  ");
    EXPECT_EQ(d6, "29-OCT");
}

// The program start registers the identification routine as the first version routine and the main
// program as "AppMain"; the entry point of the process looks the main program up there.
TEST(RegmainTest, RegistersTheIdentificationAndTheMainProgram) {
    reset_entry_registry();
    REGMAIN();
    EXPECT_EQ(registered_entry_count(), 2);
    EXPECT_EQ(registered_entry("AppMain"), &PELHOR);
    EXPECT_EQ(registered_entry("appmain"), &PELHOR);
    const auto progid = reinterpret_cast<decltype(&PROGID)>(registered_entry("VERSION_0"));
    ASSERT_EQ(progid, &PROGID);
    std::string name(6, ' '), title(16, ' '), version(6, ' '), update(1, ' '), notes(1, ' '), date(11, ' ');
    progid(name, title, version, update, notes, date);
    EXPECT_EQ(name, "PELHOR");
    EXPECT_EQ(next_version_number(), 1);
    reset_entry_registry();
}

}  // namespace
}  // namespace pelhor

// Files that cannot be written out (a full disk, here /dev/full; a file-size limit) are reported with
// their names and the system's text, and a batch run that lost one ends as a failure (status 2)
// instead of ending 0 with a cut or empty file.
namespace {

bool contains(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST_F(PelhorRun, SystemFileOnAFullDiskFailsTheBatchRun) {
    dir_.copy_from_source("examples/spread4.pel");
    fs::create_symlink("/dev/full", dir_.path() / "new_moor.pel");
    std::vector<std::string> answers = session;
    answers.insert(answers.end() - 1, {"READ SYSTEM", "MOORING SYSTEM", "spread4.pel", "0", "4", "6", "/", "/", "/",
                                       "0"});
    Session r = run(answers);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(contains(r.listing, "FILE NAME: new_moor.pel"));
    EXPECT_TRUE(contains(r.listing, "NO SPACE LEFT ON DEVICE"));
    EXPECT_TRUE(has(r.listing, " Fatal error - program terminates"));
}

TEST_F(PelhorRun, MacroRecordingOnAFullDiskFailsTheBatchRun) {
    fs::create_symlink("/dev/full", dir_.path() / "REC.MAC");
    // the recording is opened over the existing name ("OK to overwrite?" answered y) and closed
    Session r = run({"@BATCH ON", "@OPEN rec", "y", "n", "3", "REPORT.DAT", "n", "Recorded", "/", "@CLOSE", "99"});
    EXPECT_TRUE(contains(r.listing, " ** Macro file REC.MAC could not be written:"));
    EXPECT_TRUE(contains(r.listing, "NO SPACE LEFT ON DEVICE"));
    EXPECT_EQ(r.status, 2);
}

TEST_F(PelhorRun, ListingCutByAFileSizeLimitFailsTheRun) {
    // the limit is the test's own too while the program runs: only the program writes that much
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 2000;
    dir_.write("PELHOR.INP", pelhor::test::answer_text(session));
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto outcome = dir_.run({"-L"});
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("Error: Failed to write PELHOR.LIS: "), std::string::npos) << outcome.err;
    EXPECT_LE(fs::file_size(dir_.path() / "PELHOR.LIS"), 2000u);
}

// The message file: a name it cannot open (a folder in its place) and messages it cannot write (a
// full disk, here /dev/full) are reported with the file's name and the system's reason, and fail the
// command, so that the batch run ends as a failure (status 2) instead of losing them unsaid.
TEST_F(PelhorRun, MessageFileThatCannotBeOpenedOrWrittenFailsTheBatchRun) {
    fs::create_directory(dir_.path() / "msgdir");
    fs::create_symlink("/dev/full", dir_.path() / "full.msg");
    struct Case {
        std::vector<std::string> commands;
        std::string message;
    };
    const Case cases[] = {
        {{"@MSG_F msgdir"}, " ** Message file msgdir could not be opened:"},
        {{"@MSG_F full.msg", "@MSG hello"}, " ** Message file full.msg could not be written:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> answers = {"@BATCH ON"};
        answers.insert(answers.end(), c.commands.begin(), c.commands.end());
        answers.insert(answers.end(), session.begin() + 1, session.end());
        Session r = run(answers);
        EXPECT_TRUE(contains(r.listing, c.message));
        EXPECT_EQ(r.status, 2);
    }
    // a message file written in full ends the run normally
    Session r = run({"@BATCH ON", "@MSG_F ok.msg", "@MSG hello there", "@MSG_F CLOSE", "n", "3", "REPORT.DAT", "n",
                     "Main road demo", "/", "99"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(pelhor::test::file_lines(dir_.path() / "ok.msg"), std::vector<std::string>{" hello there"});
}

// Appending the written system to a device that never ends (no END line to find) writes where it
// stands instead of searching without end.
TEST_F(PelhorRun, AppendingToADeviceDoesNotSearchForItsEnd) {
    dir_.copy_from_source("examples/spread4.pel");
    fs::create_symlink("/dev/zero", dir_.path() / "new_moor.pel");
    std::vector<std::string> answers = session;
    answers.insert(answers.end() - 1, {"READ SYSTEM", "MOORING SYSTEM", "spread4.pel", "0", "4", "6", "/", "y", "/",
                                       "0"});
    dir_.write("PELHOR.INP", pelhor::test::answer_text(answers));
    pelhor::test::RunOptions options;
    options.seconds = 30;
    const auto outcome = dir_.run({"-L"}, options);
    EXPECT_EQ(outcome.status, 0);
}

// A report name the field cannot hold, or one with a NUL in it, names no file the program may open:
// the run cannot start its report (status 2) and no file of a cut name is created. A batch run
// refuses the name the field cannot hold as an answer; the NUL reaches the report file's opening.
TEST_F(PelhorRun, ReportNameTooLongOrWithNulIsRefused) {
    const std::string long_name = std::string(300, 'R');
    const std::string nul_name = std::string("REPORT") + '\0' + ".DAT";
    struct Case {
        std::string name;
        bool batch, refused_as_answer;
    };
    const Case cases[] = {{long_name, false, false}, {nul_name, false, false}, {long_name, true, true},
                          {nul_name, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.name.size()) + (c.batch ? " batch" : " interactive"));
        std::vector<std::string> answers = session;
        answers[3] = c.name;
        if (!c.batch) answers.erase(answers.begin());
        Session r = run(answers);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(has(r.listing, " Failed to open report file - program terminates"), !c.refused_as_answer);
        EXPECT_EQ(contains(r.listing, "IOSTAT =    43"), !c.refused_as_answer);
        EXPECT_EQ(has(r.listing, " *** Answer refused in batch mode ***"), c.refused_as_answer);
        if (c.refused_as_answer) {
            EXPECT_TRUE(has(r.listing, " Answer   : " + std::string(70, 'R') + "..."));
            EXPECT_TRUE(has(r.listing, " Reason   : a file name has at most 70 characters"));
        }
        EXPECT_FALSE(dir_.exists("REPORT"));
        EXPECT_FALSE(dir_.exists(std::string(70, 'R')));
        EXPECT_FALSE(dir_.exists(std::string(72, 'R')));
    }
}

// A folder named PELHOR.INP is no input file: the run cannot start (status 1), as without one.
TEST_F(PelhorRun, InputFileThatIsAFolderIsNotOpened) {
    fs::create_directory(dir_.path() / "PELHOR.INP");
    Session r = run({}, false);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.listing, " COULD NOT OPEN PELHOR.INP"));  // behind the first prompt
    EXPECT_FALSE(contains(r.listing, "Program terminated by routine TEPURL"));
}

// The ends of a macro file are no ends of the input: an empty macro replayed 21 times leaves the run
// going. The file name of a macro is upper-cased, its folder is not, and the case-blind lookup finds it.
TEST_F(PelhorRun, MacroEndsAndMacroFolders) {
    dir_.write("E.MAC", "");
    fs::create_directory(dir_.path() / "sub");
    dir_.write("sub/rec.mac", " @ BATCH ON\n");
    Session r = run({"@BATCH ON", "@DO E 21", "@DO sub/rec", "n", "3", "REPORT.DAT", "n", "Macros", "/", "99"});
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(contains(r.listing, "Program terminated by routine TEPURL"));
    EXPECT_FALSE(contains(r.listing, "Not possible to open file"));
    EXPECT_TRUE(contains(r.listing, "** Macro file sub/REC.MAC is closed **"));
}
