#include "datafile/message_log.h"

#include <cstring>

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

}  // namespace
}  // namespace pelhor
