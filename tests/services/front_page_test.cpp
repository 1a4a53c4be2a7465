/*
 * Checks the front page that FRONTPG writes on a unit by reading the file back and comparing
 * texts, rows and columns. A test first puts host facts and configuration records into the global
 * stores and then calls page(), which opens unit 42, has the page written, closes the unit and
 * returns the lines. That order matters, because FRONTPG gets these settings from the stores and
 * not as arguments.
 */
#include "services/front_page.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/configuration.h"
#include "services/program.h"
#include "services/units.h"
#include "test_folder.h"

namespace pelhor {
namespace {

namespace fs = std::filesystem;

// Pads a text with blanks to a fixed field length, or cuts it there: "6.3-05" at length 10 gains
// four blanks.
std::string field(const std::string& text, std::size_t length) {
    std::string f = text;
    f.resize(length, ' ');
    return f;
}

// The page goes to unit 42 in a fresh folder; the host facts are fixed so that the lines can be
// compared exactly.
class FrontPage : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = fs::temp_directory_path() / ("front_page_" + std::to_string(::getpid()) + ".txt");
        units_reset();
        CONFIG_DAT().reset();
        PROGRAM_DAT().reset();
        HOST_DAT().reset();
        HOST_DAT().computer = field("MYPC", 80);
        HOST_DAT().processor = field("8664", 80);
        HOST_DAT().os_version = field("Linux 6.1 [0]", 80);
        HOST_DAT().login = field("tester", 20);
    }
    void TearDown() override {
        units_reset();
        fs::remove(file_);
        CONFIG_DAT().reset();
        HOST_DAT().reset();
        PROGRAM_DAT().reset();
    }
    // REPLACE lets a test call this twice, the second page taking the place of the first; the unit
    // is closed before the file is read, so that the read sees the finished page.
    std::vector<std::string> page(const std::string& style = "SHORT", const std::string& title = "Mooring Analysis",
                                  const std::string& notes = "") {
        UnitOpen spec;
        spec.file = file_.string();
        spec.status = "REPLACE";
        // EXPECT, since a gtest ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(unit_open(42, spec), 0);
        FRONTPG(42, "PELHOR", field(title, 160), field("6.3-05", 10), std::string(10, ' '), field(notes, 80),
                "29-OCT-2010", style);
        unit_close(42);
        std::ifstream in(file_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    static void configure(const std::string& line) { CONFIG_DAT().lines.push_back(field(line, 70)); }
    // Gives the 0-based index of the first line holding the text, or -1, which must be ruled out
    // before a cast to size_t turns it into a huge index.
    static int find(const std::vector<std::string>& lines, const std::string& text) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
        }
        return -1;
    }
    fs::path file_;
};

TEST_F(FrontPage, ShortPageWithoutConfiguration) {
    const auto lines = page();
    ASSERT_FALSE(lines.empty());
    EXPECT_LE(lines.size(), 70u);
    for (const auto& l : lines) {
        EXPECT_LE(l.size(), 79u);
        EXPECT_FALSE(l.empty());  // at least one character per record
    }
    // rows 18 and 20: the spaced name from column 40 - 6 = 34, the title from 40 - 16/2 = 32
    ASSERT_GE(lines.size(), 20u);
    // Rows and columns count from 1, indexes from 0: row 18 is lines[17] and column 34 is offset
    // 33.
    EXPECT_EQ(lines[17].find("P E L H O R"), 33u);
    EXPECT_EQ(lines[19].find("Mooring Analysis"), 31u);
    EXPECT_NE(lines[15].find("****"), std::string::npos);
    EXPECT_NE(lines[21].find("****"), std::string::npos);
    // The processor is shown as the computer, while the computer name follows the installation,
    // which is "," when no entry is configured.
    for (const char* text : {"Program id   : 6.3-05", "Release date : 29-OCT-2010", "User id      : tester",
                             "Computer         : 8664", "Operating system : Linux 6.1 [0]",
                             "Installation     : , MYPC"}) {
        EXPECT_GE(find(lines, text), 0) << text;
    }
    const int impl = find(lines, "Impl. update     :");
    ASSERT_GE(impl, 0);
    // The blank value keeps its label, and the record ends at the colon without trailing blanks.
    EXPECT_EQ(lines[static_cast<std::size_t>(impl)].substr(lines[static_cast<std::size_t>(impl)].size() - 1), ":");
    // The order of the labelled lines is fixed.
    EXPECT_LT(find(lines, "Program id"), find(lines, "Release date"));
    EXPECT_LT(find(lines, "Access time"), find(lines, "Computer"));
    EXPECT_LT(find(lines, "Operating system"), find(lines, "Installation"));
}

TEST_F(FrontPage, AccessTimeIsTodaysDateAndTime) {
    const std::string date = services_test::today_text();
    std::string text(11, ' ');
    DATSTR(text);
    EXPECT_EQ(text, date);
    std::string time(8, ' ');
    TIMSTR(time);
    // Only the form of the time is compared, as the clock moves on between the calls.
    EXPECT_TRUE(pelhor::test::matches(time, "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]")) << time;
    const auto lines = page();
    const int row = find(lines, "Access time  : ");
    ASSERT_GE(row, 0);
    EXPECT_TRUE(pelhor::test::contains_match(lines[static_cast<std::size_t>(row)],
                                                 "Access time  : " + date + " [0-2][0-9]:[0-5][0-9]:[0-5][0-9]$"));
}

TEST_F(FrontPage, LetterCaseUpper) {
    configure("LETTER-CASE UPPER");
    configure("INSTALLATION Acme Offshore");
    const auto lines = page();
    EXPECT_GE(find(lines, "PROGRAM ID   : 6.3-05"), 0);
    EXPECT_GE(find(lines, "MOORING ANALYSIS"), 0);
    EXPECT_GE(find(lines, "USER ID      : TESTER"), 0);
    EXPECT_GE(find(lines, "INSTALLATION     : ACME MYPC"), 0);  // first word and computer name
    for (const auto& l : lines) {
        for (char c : l) EXPECT_FALSE(c >= 'a' && c <= 'z') << l;
    }
}

TEST_F(FrontPage, LocalAddressesShowFiveWords) {
    configure("LOCAL-ADDRESSES One Two Three");
    // The leading blank makes this record continue the entry above, so the seven words form one
    // list, of which the first five are shown.
    configure(" Four Five Six Seven");
    const auto lines = page();
    const int first = find(lines, "One");
    ASSERT_GE(first, 0);
    const int label = find(lines, "Installation     : ");
    // The words stand one to a line, two columns to the right of where this label starts.
    const std::size_t label_column = lines[static_cast<std::size_t>(label)].find("Installation");
    const char* words[] = {"One", "Two", "Three", "Four", "Five"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lines[static_cast<std::size_t>(first + i)], std::string(label_column + 2, ' ') + words[i]);
    }
    EXPECT_EQ(find(lines, "Six"), -1);
    EXPECT_EQ(find(lines, "Seven"), -1);
}

TEST_F(FrontPage, StyleNoneAndBlankLogin) {
    EXPECT_TRUE(page("NONE").empty());
    // A blank login drops its whole line, unlike a blank "Impl. update", whose label stays.
    HOST_DAT().login = std::string(20, ' ');
    const auto lines = page();
    EXPECT_EQ(find(lines, "User id"), -1);
    EXPECT_GE(find(lines, "Access time"), 0);
}

TEST_F(FrontPage, LongTitleAndNotes) {
    // The 80 letters fill the first half of the 160-character title, so "Second part" begins the
    // second half at character 81.
    const std::string title = std::string(80, 'A') + "Second part";
    const auto lines = page("SHORT", title, "Test build");
    // the second part of the title below the box, centred by the same rule: 40 - 11/2 = 35
    const int row = find(lines, "Second part");
    ASSERT_GT(row, 21);
    EXPECT_EQ(lines[static_cast<std::size_t>(row)].find("Second part"), 34u);
    EXPECT_GE(find(lines, "Special notes for this program version :"), 0);
    EXPECT_GE(find(lines, "Test build"), 0);
}

}  // namespace
}  // namespace pelhor
