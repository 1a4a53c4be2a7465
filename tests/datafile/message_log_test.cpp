#include "datafile/message_log.h"

#include <cstring>
#include <filesystem>

#include "datafile/catalogue.h"
#include "platform/system.h"

#include "datafile_fixture.h"

namespace pelhor {
namespace {

using datafile_test::DataFileTest;
class MessageLogTest : public DataFileTest {};

TEST_F(MessageLogTest, MessagesGoToThePrintUnit) {
    CMSG00("xyz");
    EXPECT_EQ(printed(), (std::vector<std::string>{" ROUTINE CMSG00 CALLED:", " xyz"}));
    EXPECT_EQ(MSGA00("abc"), 0);
    auto lines = printed();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], " abc" + std::string(117, ' '));  // the text first, in 120 characters
    EXPECT_EQ(lines[3], " ROUTINE MSGA00 CALLED:");
    EXPECT_EQ(MSGW00(1, 2, 3, 4), 0);
    EXPECT_EQ(printed().back(), " DUMMY ROUTINE MSGW00 CALLED:");
    EXPECT_FALSE(std::filesystem::exists("TUVELD.MLG"));
}

TEST_F(MessageLogTest, MessageInWords) {
    std::int32_t words[3];
    std::memcpy(words, "DISK FULL!!!", 12);
    CMSI00(9, words);
    EXPECT_EQ(printed().back(), " DISK FULL" + std::string(111, ' '));
    CMSI00(50, words);  // no more than the words hold
    EXPECT_EQ(printed().back(), " DISK FULL!!!" + std::string(108, ' '));
    CMSI00(-3, words);
    EXPECT_EQ(printed().back(), " " + std::string(120, ' '));
}

// The log is written in the current folder: the tests run in their own.
class MessageLogFileTest : public DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(old_);
        DataFileTest::TearDown();
    }
    static void set_log_unit(int unit) {
        int v = unit;
        IDHS00("IUMSG", v, 1);
    }
    std::vector<std::string> log_lines() const { return services_test::file_lines(dir_ / "TUVELD.MLG"); }
    // A log line: a blank, the text, " DATE" day (3 columns) "/" month (2 digits) "-" year, " TIME"
    // hour (3 columns) ":" minutes ":" seconds; the date is today's.
    static void expect_log_line(const std::string& line, const std::string& text) {
        const std::vector<std::string> m =
            pelhor::test::match_groups(line, R"( (.*) DATE([ 0-9]{3})/([0-9]{2})-([0-9]{4}) TIME[ 0-9]{3}:[0-5][0-9]:[0-5][0-9])");
        ASSERT_EQ(m.size(), 5U) << line;
        EXPECT_EQ(m[1], text);
        const ClockReading now = clock_now();
        EXPECT_EQ(std::stoi(m[2]), now.day);
        EXPECT_EQ(std::stoi(m[3]), now.month);
        EXPECT_EQ(std::stoi(m[4]), now.year);
    }
    std::filesystem::path old_;
};

TEST_F(MessageLogFileTest, MessagesAreAppendedWithDateAndTime) {
    set_log_unit(41);
    EXPECT_EQ(printed().back(), "     Message log unit:  IUMSG  =    41");
    int v = 0;
    IDHS00("IUMSG", v, 2);
    EXPECT_EQ(v, 41);
    ASSERT_FALSE(std::filesystem::exists("TUVELD.MLG"));
    CMSG00("first message");
    CMSG00("second");
    const auto log = log_lines();
    ASSERT_EQ(log.size(), 2u);  // the second after the first, not over it
    expect_log_line(log[0], "first message");
    expect_log_line(log[1], "second");
    // the same lines on the print unit, and no "CALLED" line
    const auto lines = printed();
    EXPECT_EQ(lines.back(), log[1]);
    EXPECT_EQ(lines[lines.size() - 2], log[0]);
    EXPECT_FALSE(printed_line(" ROUTINE CMSG00 CALLED:"));
    EXPECT_FALSE(unit_is_open(41));  // closed after each message

    // MSGA00: its text on the print unit, and in the log without a date
    EXPECT_EQ(MSGA00("abc"), 0);
    const std::string a = " abc" + std::string(117, ' ');
    EXPECT_EQ(log_lines().back(), a);
    EXPECT_EQ(printed().back(), a);

    // a failure of the unit routines reaches the log
    int mxphys = 0, istat = 9;
    EXPECT_EQ(ICAT00(1, 1024, mxphys, 32, "", istat, 2), -3);
    expect_log_line(log_lines().back(), "     Illegal ISTAT :" + std::string(9, ' ') + "9");
}

TEST_F(MessageLogFileTest, LogThatCannotBeOpened) {
    struct Case {
        bool directory;  // a folder of the log's name: neither OLD nor NEW opens
        int unit;        // the print unit itself: not taken over
    };
    for (const Case& k : {Case{true, 41}, Case{false, datafile_test::PRINT_UNIT}}) {
        SCOPED_TRACE(k.unit);
        if (k.directory) std::filesystem::create_directory("TUVELD.MLG");
        set_log_unit(k.unit);
        CMSG00("lost");
        const auto lines = printed();
        ASSERT_GE(lines.size(), 3u);
        EXPECT_TRUE(printed_line(" *** WARNING ***  \"CMSG00\" WAS NOT ABLE TO OPEN THE MESSAGE FILE \"TUVELD.MLG\"."));
        EXPECT_FALSE(printed_line(" lost"));
        std::filesystem::remove("TUVELD.MLG");
    }
    // the print unit still works
    set_log_unit(0);
    CMSG00("xyz");
    EXPECT_EQ(printed().back(), " xyz");
}

}  // namespace
}  // namespace pelhor
