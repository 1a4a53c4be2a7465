// Message boxes: one line on standard error, never waiting.
#include "platform/message_box.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

using namespace pelhor;

TEST(MessageBox, CaptionsByCode) {
    struct Case { int code; const char* line; };
    const Case cases[] = {
        {100, "Information: all done"}, {101, "Warning: all done"}, {102, "Error: all done"},
        {110, "Help: all done"}, {5, "all done"},        // any other code: no caption
    };
    // The code is streamed after the expectation, so a failure names the entry of the table that
    // broke.
    for (const auto& c : cases) EXPECT_EQ(message_box_line(c.code, "all done"), c.line) << c.code;
}

TEST(MessageBox, TextIsCutAndKeptOnOneLine) {
    // The explicit length 21 (16 characters of text, 3 blanks, 2 zero bytes) keeps the zero bytes
    // in the string; without it the text would end at the first one.
    EXPECT_EQ(message_box_line(102, std::string("Cannot open file   \0\0", 21)), "Error: Cannot open file");
    // CR and LF together become one blank, and the final line feed leaves nothing behind.
    EXPECT_EQ(message_box_line(101, "first\r\nsecond\n"), "Warning: first second");
    EXPECT_EQ(message_box_line(100, "   "), "Information: ");
}

TEST(MessageBox, WritesOneLineOnStandardError) {
    char name[] = "/tmp/pelhor_msgbox_XXXXXX";
    const int fd = ::mkstemp(name);
    ASSERT_GE(fd, 0);
    std::fflush(stderr);
    // Descriptor 2 itself is redirected, so output is caught whether it goes through stdio or
    // straight to the descriptor. The duplicate is what brings the real standard error back
    // afterwards.
    const int saved = ::dup(2);
    ::dup2(fd, 2);
    ShowMessageBox(102, "Listing file not opened", 23);
    ShowMessageBox(100, std::string_view("second"));
    ShowMessageBox(100, nullptr, 5);                   // no text: the caption alone
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(fd);
    std::ifstream f(name);
    const std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ::unlink(name);
    // standard error is a file here, not a terminal: no bell
    EXPECT_EQ(all, "Error: Listing file not opened\nInformation: second\nInformation: \n");
}

TEST(MessageBox, NoMessageWindow) {
    // Starts at 7 so that the 0 checked below must have been stored by the call.
    int flag = 7;
    EXPECT_EQ(MsgWinExistsF(flag), 0);
    EXPECT_EQ(flag, 0);
}
