// Whole-program runs: `pelhor -L` in a scratch folder on a PELHOR.INP, checking the exit status,
// REPORT.DAT and PELHOR.LIS.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The status stays at -1 unless the command ends by a normal exit, so a crash of the shell cannot
// pass for exit status 0.
struct Session {
    int status = -1;
    std::vector<std::string> report, listing, terminal;
};

// A file that cannot be opened gives an empty vector, so a missing report shows up as a size of 0.
// Only the newline is cut: trailing blanks stay and count in the comparisons below.
std::vector<std::string> lines_of(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

class PelhorRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Process number and test name together keep tests that run at the same time out of each
        // other's folders, since each run writes the same file names.
        dir_ = fs::temp_directory_path() / ("pelhor_run_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same number may have left; a folder that does
        // not exist is no error here.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code the removal reports failure instead of throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Runs pelhor -L in the scratch folder with the answers as PELHOR.INP.
    Session run(const std::vector<std::string>& answers) {
        {
            // The inner block closes the stream, so the answers are on disk before the program
            // starts.
            std::ofstream inp(dir_ / "PELHOR.INP");
            for (const auto& a : answers) inp << a << "\n";
        }
        // The quotes keep paths with blanks whole, and && prevents a run in the wrong folder when
        // cd fails. Standard input is /dev/null, so a read from it meets the end of input at once
        // instead of waiting at the terminal.
        const std::string command = "cd '" + dir_.string() + "' && '" + PELHOR_EXE + "' -L > terminal.out 2>&1 < /dev/null";
        int raw = std::system(command.c_str());
        Session r;
        // std::system gives a wait status, not the exit code: on Linux an exit code of 2 arrives
        // as 512 and has to be unpacked.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.report = lines_of(dir_ / "REPORT.DAT");
        r.listing = lines_of(dir_ / "PELHOR.LIS");
        r.terminal = lines_of(dir_ / "terminal.out");
        return r;
    }
    fs::path dir_;
};

bool has(const std::vector<std::string>& lines, const std::string& wanted) {
    for (const auto& l : lines)
        if (l == wanted) return true;
    return false;
}
// The search includes line `from` itself and gives -1 when nothing matches. Callers assert on the
// result before casting it to size_t, where -1 would become a huge index.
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

// The answers are read in order, so a new one must stand at the place of its question. The closing
// "99" picks Terminate in the SYSTEM menu and must stay last, because another test inserts its
// menu choice just before it.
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
    const std::regex header(R"(     PELHOR Version 6\.3-05    \d\d-(JAN|FEB|MAR|APR|MAY|JUN|JUL|AUG|SEP|OCT|NOV|DEC)-\d{4} \d\d:\d\d {16}TOLBERAN )");
    // regex_match has to cover the whole line, so a blank too many or too few fails; only the
    // month and the digits of date and time may vary.
    EXPECT_TRUE(std::regex_match(r.report[0], header)) << r.report[0];
    // The title stands in a line of 65 characters: 15 blanks, 14 of title and 36 blanks, as wide
    // as the blank line after it.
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
    // The name is padded to 72 characters behind 9 blanks: 10 for REPORT.DAT and 62 blanks.
    EXPECT_EQ(lis[static_cast<std::size_t>(written + 1)], "         REPORT.DAT" + std::string(62, ' '));
    // The nine banner lines take indexes written + 3 to written + 11, so this size covers every
    // access below and asks for one line after them.
    ASSERT_GE(lis.size(), static_cast<std::size_t>(written + 13));
    EXPECT_EQ(lis[static_cast<std::size_t>(written + 2)], "");
    for (std::size_t i = 0; i < termination_banner.size(); ++i)
        EXPECT_EQ(lis[static_cast<std::size_t>(written + 3) + i], termination_banner[i]);
}

TEST_F(PelhorRun, SingleLineWithoutLinesShowsTheSystemMenuAgain) {
    std::vector<std::string> answers = session;
    // Inserting before the last element gives "/", "6", "99": the menu choice comes first, and
    // Terminate answers the menu shown again.
    answers.insert(answers.end() - 1, "6");
    Session r = run(answers);
    EXPECT_EQ(r.status, 0);
    const int none = index_of(r.listing, " ** NO MOORING SYSTEM EXISTS **");
    ASSERT_GE(none, 0);
    EXPECT_EQ(r.listing[static_cast<std::size_t>(none - 1)], "");
    EXPECT_EQ(count_of(r.listing, " I->  SYSTEM"), 2);
    // The count alone would not show the order; searching from the message proves that the second
    // menu comes after it.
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
    // Starting at the FILADM report fixes the order: the file error is reported first, then the
    // main program gives up.
    const int failed = index_of(lis, " Failed to open report file - program terminates", filadm);
    ASSERT_GT(failed, filadm);
    EXPECT_EQ(lis[static_cast<std::size_t>(failed - 1)], " *********** ERROR  1 in PELHOR ************");
    EXPECT_FALSE(has(lis, "         Report written to file:"));
    EXPECT_FALSE(has(lis, " I->  SYSTEM"));
}

// Without "@BATCH ON" the missing answer ends the run with status 1 and a message on the terminal;
// the batch test below has otherwise the same answers and expects status 2.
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
    // Unlike the run whose report could not be opened, this one still names its report file
    // despite the fatal error.
    EXPECT_TRUE(has(r.listing, "         Report written to file:"));
}

// 4 and 5 are refused and 6 is taken, so the question must appear at least three times. It is
// searched as part of a line, since the prompt may share its line with other text.
TEST_F(PelhorRun, DegreesOfFreedomAskedUntilThreeOrSix) {
    Session r = run({"@BATCH ON", "n", "4", "5", "6", "REPORT.DAT", "n", "T", "/", "99"});
    EXPECT_EQ(r.status, 0);
    int asked = 0;
    for (const auto& l : r.listing) asked += l.find("Number of degrees of freedom (3 or 6)") != std::string::npos;
    EXPECT_GE(asked, 3);
}

}  // namespace
