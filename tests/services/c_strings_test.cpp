// Zero-terminated text routines: copies, joins, tests, comparisons, number parsing and keyword
// abbreviations.
#include "services/c_strings.h"

#include <gtest/gtest.h>

#include <cmath>

#include <cstdlib>
#include <string>

using namespace pelhor;

namespace {
// Takes over a returned text and gives its contents ("<null>" for none).
std::string take(char* p) {
    std::string s = p ? std::string(p) : std::string("<null>");
    std::free(p);
    return s;
}
}  // namespace

TEST(CStrings, CopiesAndJoins) {
    EXPECT_EQ(StrLenSafe(nullptr), 0);
    EXPECT_EQ(StrLenSafe("abc"), 3);
    EXPECT_EQ(take(StrCopyNew("abc")), "abc");
    EXPECT_EQ(take(StrCopyNew(nullptr)), "<null>");
    EXPECT_EQ(take(StrCopyNewN("ABCDEF", 3)), "ABC");
    EXPECT_EQ(take(StrCopyNewN("AB", 5)), "AB");
    EXPECT_EQ(take(StrCopyNewN("AB", -1)), "");
    EXPECT_EQ(take(StrJoinNew(nullptr, "ABC")), "ABC");
    EXPECT_EQ(take(StrJoinNew("ABC", nullptr)), "ABC");
    EXPECT_EQ(take(StrJoinNew("AB", "CD")), "ABCD");
    EXPECT_EQ(take(StrJoinNew(nullptr, nullptr)), "<null>");
    EXPECT_EQ(take(StrUpperNew("aBz-1")), "ABZ-1");
    EXPECT_EQ(take(StrUpperNew(nullptr)), "<null>");
}

TEST(CStrings, AppendAndFree) {
    char* v = StrCopyNew("/NAME=");
    StrAppendNew(v, "PELHOR");
    EXPECT_STREQ(v, "/NAME=PELHOR");
    StrAppendNew(v, nullptr);                       // nothing happens
    EXPECT_STREQ(v, "/NAME=PELHOR");
    StrFreeClear(v);
    EXPECT_EQ(v, nullptr);
    StrAppendNew(v, "x");                           // a missing variable stays missing
    EXPECT_EQ(v, nullptr);
    StrFreeClear(v);                                // releasing nothing is harmless
}

TEST(CStrings, BlankEmptyAndComparisons) {
    EXPECT_EQ(StrIsBlank(""), 1);
    EXPECT_EQ(StrIsBlank(" \t\n"), 1);
    EXPECT_EQ(StrIsBlank(" a "), 0);
    EXPECT_EQ(StrIsBlank(nullptr), 0);
    EXPECT_EQ(StrIsEmpty(nullptr), 1);
    EXPECT_EQ(StrIsEmpty(""), 1);
    EXPECT_EQ(StrIsEmpty(" "), 0);
    EXPECT_EQ(StrEqual("ab", "ab"), 1);
    EXPECT_EQ(StrEqual("ab", "AB"), 0);
    EXPECT_EQ(StrEqual(nullptr, nullptr), 0);
    EXPECT_EQ(StrEqualNoCase("line", "LINE"), 1);
    EXPECT_EQ(StrEqualNoCase("line", "LINES"), 0);
    EXPECT_EQ(StrEqualNoCase("a", nullptr), 0);
    EXPECT_EQ(StrEqualNoCaseN("LINEAR", "linex", 4), 1);
    EXPECT_EQ(StrEqualNoCaseN("LINEAR", "linex", 5), 0);
    EXPECT_EQ(StrEqualNoCaseN("ab", "AB", 10), 1);    // both end at the same place before n
    EXPECT_EQ(StrEqualNoCaseN("ab", "ABC", 10), 0);
    EXPECT_EQ(StrEqualNoCaseN("ab", "x", 0), 1);
    EXPECT_EQ(StrEqualNoCaseN(nullptr, "x", 3), 0);
}

TEST(CStrings, ParseReal) {
    struct Case { const char* text; int ok; double value; };
    // expected values are the decimal numbers written in the texts
    const Case cases[] = {
        {"1.5D3", 1, 1500.0}, {"-2.5e-1", 1, -0.25}, {".5", 1, 0.5}, {"+7", 1, 7.0}, {"3.  ", 1, 3.0},
        {"1d", 0, 1.0},                               // "1e" with nothing behind: 1 is stored, not a number
        {"12abc", 0, 12.0},                           // the value is stored all the same
        {"1e400", 0, HUGE_VAL},                       // beyond the largest double
    };
    for (const auto& c : cases) {
        double v = -99.0;
        EXPECT_EQ(ParseRealText(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    for (const char* bad : {"", "   ", " 1", "abc", "e5", "0x10"}) {
        double v = -99.0;
        EXPECT_EQ(ParseRealText(bad, v), 0) << bad;
    }
    double v = -99.0;
    EXPECT_EQ(ParseRealText(nullptr, v), 0);
    EXPECT_EQ(v, -99.0);
}

TEST(CStrings, ParseInt) {
    struct Case { const char* text; int ok; int value; };
    const Case cases[] = {
        {"3.0", 1, 3}, {"3.5", 0, -1}, {"2147483647", 0, -1}, {"2147483646", 1, 2147483646},
        {"-2147483646", 1, -2147483646}, {"-2147483647", 0, -1}, {"1D2", 1, 100}, {"x", 0, -1},
    };
    for (const auto& c : cases) {
        int v = -1;
        EXPECT_EQ(ParseIntText(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(CStrings, PointerArrayIsZero) {
    void** p = AllocPtrArray(5);
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(p[i], nullptr);
    std::free(p);
    EXPECT_EQ(AllocPtrArray(0), nullptr);
}

TEST(CStrings, AbbreviationMatch) {
    struct Case { const char* keyword; const char* word; int result; };
    const Case cases[] = {
        {"FORCED-EXIT", "F-E", 11},
        {"FORCED-EXIT", "forced-exit", -1},
        {"FORCED-EXIT", "FORCEDX", 0},
        {"FORCED-EXIT", "FORCED-", 11},
        {"FORCED-EXIT", "-E", 0},                     // a leading hyphen skips nothing
        {"FORCED-EXIT", "FORCED-EXITS", 0},           // the keyword ends before the word
        {"EXIT", "EX", 0},                            // EXIT needs the whole word
        {"EXIT", "exit", -1},
        {"RUN MODE", "R-M", 0},                       // a keyword with a blank: no hyphen skips
        {"RUN MODE", "RUN", 8},
        {"NAME", "", 0},
        {"LINE", "LINE-X", 0},                        // no further hyphen in the keyword
    };
    for (const auto& c : cases) EXPECT_EQ(AbbrevMatch(c.keyword, c.word), c.result) << c.keyword << " " << c.word;
    EXPECT_EQ(AbbrevMatch(nullptr, "A"), 0);
    EXPECT_EQ(AbbrevMatch("A", nullptr), 0);
}

TEST(CStrings, KeywordList) {
    const char* on_off[] = {"ON", "OFF", "OPEN"};
    EXPECT_EQ(MatchKeywordList(on_off, 3, "O"), -1);        // three abbreviations
    EXPECT_EQ(MatchKeywordList(on_off, 3, "OF"), 1);
    EXPECT_EQ(MatchKeywordList(on_off, 3, "X"), -2);
    const char* open[] = {"OPEN", "OPENING"};
    EXPECT_EQ(MatchKeywordList(open, 2, "OPEN"), 0);        // the full match wins
    EXPECT_EQ(MatchKeywordList(open, 2, "OPENI"), 1);
    const char* twice[] = {"LINE", "line"};
    EXPECT_EQ(MatchKeywordList(twice, 2, "Line"), -1);      // two full matches
    EXPECT_EQ(MatchKeywordList(nullptr, 2, "A"), -2);
    EXPECT_EQ(MatchKeywordList(open, 2, nullptr), -2);
    const char* with_null[] = {nullptr, "NAME"};
    EXPECT_EQ(MatchKeywordList(with_null, 2, "NA"), 1);
}
