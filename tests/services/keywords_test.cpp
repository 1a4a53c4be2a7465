// Keyword matching and number decoding of fixed-length texts.
#include "services/keywords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/units.h"

using namespace pelhor;

TEST(Keywords, FileTypeCodes) {
    const std::vector<std::string> codes = {"HDX", "HDN", "HDU", "hdx", "hdn", "hdu"};
    struct Case { const char* answer; int result; };
    const Case cases[] = {
        {"HDX", 1},          // exact: the first one found wins
        {"hdx", 1},          // letter case does not count
        {"HDU  ", 3},        // trailing blanks do not count
        {"HD", -6},          // six candidates
        {"X", 0},
        {"HDXA", -2},        // begins with a whole keyword and goes on: HDX and hdx are candidates
    };
    for (const auto& c : cases) EXPECT_EQ(KEYMAT(c.answer, codes, 6), c.result) << c.answer;
    EXPECT_EQ(KEYMAT("HDN", codes, 1), 0);               // only the first keyword is looked at
    EXPECT_EQ(KEYMAT("HDN", codes, 100), 2);             // a count beyond the list stops at its end
}

TEST(Keywords, HyphenatedAbbreviations) {
    const std::vector<std::string_view> words = {"LINE-CHARACTERISTIC", "BUOY-DATA"};
    struct Case { const char* answer; int result; };
    const Case cases[] = {
        {"L-C", 1}, {"LIN-CHAR", 1}, {"LINE-CHARACTERISTIC", 1}, {"line-characteristic", 1},
        {"LC", 0}, {"L-D", 0}, {"B-D", 2}, {"B", 2}, {"L-C-X", 0}, {"LINE", 1}, {"LINE-CHARACTERISTICS", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(KEYMAT(c.answer, words, 2), c.result) << c.answer;
    const std::vector<std::string> blank = {"RUN MODE"};
    EXPECT_EQ(KEYMAT("R-M", blank, 1), 0);               // a part ending in a blank cannot be skipped
}

TEST(Keywords, CaseConversion) {
    std::string t = "abc-Xyz 1";
    CASCNV(t, "Lower");
    EXPECT_EQ(t, "abc-Xyz 1");
    CASCNV(t, "upper");
    EXPECT_EQ(t, "ABC-XYZ 1");
}

TEST(Keywords, DecodeReal) {
    struct Case { const char* text; double value; int status; };
    // expected values are the numbers the texts spell
    const Case cases[] = {
        {"12.5", 12.5, 0}, {"  -3.25  ", -3.25, 0}, {"1.5D2", 150.0, 0}, {"2E-3", 0.002, 0},
        {"1.5-3", 0.0015, 0},           // the classic exponent without a letter
        {"1 2", 12.0, 0},               // blanks inside a field are ignored
        {"42", 42.0, 0},                // no implied decimals
        {"", 0.0, 0}, {"     ", 0.0, 0},
        {"abc", 0.0, -3}, {"-.E", 0.0, -3},
        {"12x", 0.0, IOS_CONVERSION}, {"1.2.3", 0.0, IOS_CONVERSION}, {"1E999", 0.0, IOS_CONVERSION},
    };
    for (const auto& c : cases) {
        int status = 99;
        EXPECT_DOUBLE_EQ(STRREA(c.text, status), c.value) << c.text;
        EXPECT_EQ(status, c.status) << c.text;
    }
}

TEST(Keywords, DecodeInteger) {
    struct Case { const char* text; int value; int status; };
    const Case cases[] = {
        {"12.5", 12, -2}, {"-12.5", -12, -2}, {"7", 7, 0}, {"7.0", 7, 0},
        {"3E10", 2147483647, -1}, {"-3E10", -2147483647, -1},
        {"2147483647", 2147483647, 0}, {"abc", 0, -3}, {"", 0, 0}, {"1x", 0, IOS_CONVERSION},
    };
    for (const auto& c : cases) {
        int status = 99;
        EXPECT_EQ(STRINT(c.text, status), c.value) << c.text;
        EXPECT_EQ(status, c.status) << c.text;
    }
}
