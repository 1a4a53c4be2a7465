// Fixed-length texts and their zero-terminated forms.
#include "services/text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace pelhor;

TEST(Text, SignificantLengthIgnoresTrailingBlanksAndNuls) {
    struct Case { std::string text; int length; };
    const Case cases[] = {
        {"", 0},
        {"    ", 0},
        {std::string("\0\0 \0", 4), 0},
        {"ABC   ", 3},
        {std::string("AB C \0\0", 7), 4},      // NULs and the blank before them do not count
        {std::string("A\0B  ", 5), 3},         // an inner NUL does count
        {"  X", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LENTRM(c.text), c.length) << '"' << c.text << '"';
        EXPECT_EQ(TRMLEN(c.text), c.length) << '"' << c.text << '"';
    }
}

TEST(Text, FStrToCDropsPaddingButKeepsOneCharacter) {
    struct Case { std::string field; std::string expected; };
    const Case cases[] = {
        {"PELHOR    ", "PELHOR"},
        {"        ", " "},                     // a blank field gives one blank
        {"", ""},                              // length 0 gives an empty text
        {" A B  ", " A B"},                    // leading and inner blanks stay
        {std::string("AB\0\0", 4), "AB"},
    };
    for (const auto& c : cases) {
        char* s = FStrToC(c.field);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(std::string(s), c.expected);
        std::free(s);
    }
    char* s = FStrToC("ABCDEF", 3);
    EXPECT_STREQ(s, "ABC");
    std::free(s);
}

TEST(Text, CStrToFPadsOrCuts) {
    std::string field;
    EXPECT_EQ(CStrToF("ABCDEFGHIJKL", 10, field), 1);   // 12 characters into 10: cut
    EXPECT_EQ(field, "ABCDEFGHIJ");
    EXPECT_EQ(CStrToF("ABC", 6, field), 0);
    EXPECT_EQ(field, "ABC   ");
    EXPECT_EQ(CStrToF(nullptr, 4, field), 0);
    EXPECT_EQ(field, "    ");
    field = "xxxxx";
    EXPECT_EQ(CStrToF("ABCDE", field), 0);               // exactly fits
    EXPECT_EQ(field, "ABCDE");
    EXPECT_EQ(CStrToF("", field), 0);
    EXPECT_EQ(field, "     ");
}

TEST(Text, UpperCaseOnlyLetters) {
    std::string t = "abz-AZ 09_{}\xe4";
    UPCSIP(t);
    EXPECT_EQ(t, "ABZ-AZ 09_{}\xe4");
    std::string u = "abcdef";
    UPCSIP(u, 3);
    EXPECT_EQ(u, "ABCdef");
    UPCSIP(u, 100);                                      // a length past the end stops at the end
    EXPECT_EQ(u, "ABCDEF");
}

TEST(Text, FixedAndPaddedComparison) {
    EXPECT_EQ(fixed("AB", 4), "AB  ");
    EXPECT_EQ(fixed("ABCDEF", 4), "ABCD");
    EXPECT_TRUE(same_padded("PUT", "PUT   "));
    EXPECT_FALSE(same_padded("PUT", "put"));
    EXPECT_FALSE(same_padded("PUT", "PUTS"));
    EXPECT_EQ(trimmed("AB  "), "AB");
}
