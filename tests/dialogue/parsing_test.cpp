/*
 * Checks the text routines that turn a typed answer into something usable: squeezing blanks,
 * splitting into words, finding a character, decoding numbers and comparing identification words.
 * Lengths go in as variables because some routines lower them to the real string length. Most
 * tests walk a table of cases, and the last one also depends on the shared switch table TEPUSW.
 */
#include "dialogue/parsing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "dialogue/switches.h"

using namespace pelhor;

TEST(Parsing, SqueezeRunsOfBlanks) {
    std::string t = "   AB    CD ";
    int n = static_cast<int>(t.size());
    int l = 0;
    // The squeeze works in place: the string keeps its 12 characters, the freed ones become
    // trailing blanks, and l receives the used length.
    TEPUCMP(t, n, l);
    EXPECT_EQ(t, "AB CD       ");
    EXPECT_EQ(l, 5);
    // tabs are blanks: "10<tab>5" stays two words
    std::string tabbed = "\t10\t\t5 ";
    n = static_cast<int>(tabbed.size());
    TEPUCMP(tabbed, n, l);
    EXPECT_EQ(tabbed, "10 5   ");
    EXPECT_EQ(l, 4);
    std::string blank(6, ' ');
    n = 99;  // lowered to the declared length
    TEPUCMP(blank, n, l);
    EXPECT_EQ(n, 6);
    EXPECT_EQ(l, 0);
}

TEST(Parsing, SplitWords) {
    struct Case {
        std::string text;
        int max_words;
        std::vector<std::string> words;
    };
    // An empty word between two commas is kept, as in "a,,b", but a trailing comma adds none, so
    // "X," is one word.
    const Case cases[] = {
        {", ,X", 4, {"", "X"}},
        {"X,", 4, {"X"}},
        {"A B C D E", 3, {"A", "B", "C"}},
        {"1.5 , / , 2", 12, {"1.5", "/", "2"}},
        {"a,,b", 4, {"a", "", "b"}},
        {"LONGWORDHERE x", 4, {"LONGW", "x"}},  // words longer than the word length are cut
        {"", 4, {}},
        {"10\t5,\t7", 4, {"10", "5", "7"}},  // a tab separates as a blank does
    };
    for (const auto& c : cases) {
        // Must hold the largest max_words in the table, 12.
        std::string words[12];
        int count = -1;
        int n = static_cast<int>(c.text.size());
        TEPUSPL(c.text, n, words, 5, count, c.max_words);
        // Has to stop the test on a mismatch, since the loop below indexes c.words up to count.
        ASSERT_EQ(count, static_cast<int>(c.words.size())) << c.text;
        for (int k = 0; k < count; ++k) EXPECT_EQ(word_text(words[k]), c.words[k]) << c.text;
    }
}

TEST(Parsing, FindCharacter) {
    int n = 10, first = 0, second = 0;
    // The length 10 exceeds the 8 characters given and is lowered. Positions count from 1, so the
    // quotes are at 3 and 6.
    TEPUCHP("ab'cd'ef", n, '\'', first, second);
    EXPECT_EQ(n, 8);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 6);
    // With only "ab'" searched, the second quote is out of reach, and 0 means not found.
    n = 3;
    TEPUCHP("ab'cd'ef", n, '\'', first, second);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(TEPULEN("ab  ", 4), 2);
    EXPECT_EQ(TEPULEN("    ", 4), 0);
}

TEST(Parsing, DecodeNumbers) {
    struct Case {
        std::string word;
        // 0 is a number, 1 is not a number, -1 is a blank word; the checks after the table show 2
        // for a length of 0 or 51.
        int status;
        double real;
        // The fraction is cut toward zero, so -3.7 gives -3; a value beyond the 32-bit range gives
        // 0 while the status stays 0.
        int integer;
    };
    // expected values by hand from the decoding rules (exponent limit 38, mantissa limit 1.7)
    const Case cases[] = {
        {"12", 0, 12.0, 12},
        {"-3.7", 0, -3.7, -3},
        {"1.5E3", 0, 1500.0, 1500},
        {"1E5", 0, 100000.0, 100000},
        {"40000", 0, 40000.0, 40000},
        {"2E40", 0, 1.7e38, 0},
        {"1.5e-2", 0, 0.015, 0},
        {"1.5D2", 0, 150.0, 150},
        {" 7 ", 0, 7.0, 7},
        {"+.5E+1", 0, 5.0, 5},
        // malformed exponents and mantissas are no numbers, not other numbers
        {"E2", 1, 0, 0},
        {"1E1.5", 1, 0, 0},
        {"1.5E1.9", 1, 0, 0},
        {"1E1E1", 1, 0, 0},
        {"1E", 1, 0, 0},
        {"1E+", 1, 0, 0},
        {"1.0+5", 1, 0, 0},
        {"-", 1, 0, 0},
        {".", 1, 0, 0},
        {"3.", 0, 3.0, 3},
        {".5", 0, 0.5, 0},
        {"5E9", 0, 5e9, 0},  // beyond the 32-bit range: no integer
        {"YES", 1, 0, 0},
        {"1.2.3", 1, 0, 0},
        {"      ", -1, 0, 0},
    };
    for (const auto& c : cases) {
        // A copy is needed because decoding upper-cases the word it is given.
        std::string w = c.word;
        int n = static_cast<int>(w.size());
        double r = 0.0;
        int i = 0;
        int status = 99;
        TEPUNUM(r, i, w, n, status);
        EXPECT_EQ(status, c.status) << c.word;
        // For refused words the zeros in the table are only fillers and are not compared.
        if (c.status == 0) {
            EXPECT_NEAR(r, c.real, std::abs(c.real) * 1e-12) << c.word;
            EXPECT_EQ(i, c.integer) << c.word;
        }
    }
    std::string lower = "1.5e-2";
    int n = 6, i = 0, status = 0;
    double r = 0;
    TEPUNUM(r, i, lower, n, status);
    EXPECT_EQ(lower, "1.5E-2");  // upper-cased in the caller's variable
    std::string long_word(51, '1');
    n = 51;
    TEPUNUM(r, i, long_word, n, status);
    EXPECT_EQ(status, 2);
    n = 0;
    TEPUNUM(r, i, long_word, n, status);
    EXPECT_EQ(status, 2);
    // 2147483648 is one above the largest 32-bit integer, while its negative is exactly the
    // smallest.
    EXPECT_FALSE(integer_answer_fits(2147483648.0));
    EXPECT_TRUE(integer_answer_fits(-2147483648.0));
}

TEST(Parsing, IdentificationWords) {
    TEPUSW.reset();
    // Five is more words than any case below holds, so the limit does not influence the results.
    TEPUSW[SW_IDENT] = 5;
    struct Case {
        std::string ident, question;
        int identical;
    };
    // Each identification word may abbreviate the question word at the same place, ignoring case,
    // and "*" matches any word. Numbers compare without regard to a leading zero. The reverse
    // fails: LONGER does not match LONG.
    const Case cases[] = {
        {"LONG", "LONG-TERM statistics", 1},
        {"long", "LONG-TERM", 1},
        {".5", "0.5", 1},
        {"-.5", "-0.5", 1},
        {"*", "anything", 1},
        {"* B", "A B", 1},
        {"A C", "A B", 0},
        {"LONGER", "LONG", 0},
        {"A B C", "A B", 0},  // the question has fewer words than are compared
        {"", "A B", 0},
    };
    for (const auto& c : cases) {
        int ni = static_cast<int>(c.ident.size()), nq = static_cast<int>(c.question.size()), id = -1;
        TEPUIDC(1, c.ident, ni, c.question, nq, id);
        EXPECT_EQ(id, c.identical) << c.ident << " / " << c.question;
    }
    // IDENT limits the words compared; IDENT 0 accepts everything
    TEPUSW[SW_IDENT] = 1;
    // The same pair gave 0 in the table; now only the first word counts and C against B is not
    // looked at.
    int ni = 3, nq = 3, id = -1;
    TEPUIDC(1, "A C", ni, "A B", nq, id);
    EXPECT_EQ(id, 1);
    TEPUSW[SW_IDENT] = 0;
    ni = 1;
    nq = 1;
    TEPUIDC(1, "X", ni, "Y", nq, id);
    EXPECT_EQ(id, 1);
    // the menu comparison ignores IDENT
    ni = 1;
    nq = 1;
    // IDENT is still 0 here, which would have made TEPUIDC accept this pair.
    TEPUIDM(1, "X", ni, "Y", nq, id);
    EXPECT_EQ(id, 0);
    ni = 8;
    nq = 23;
    TEPUIDM(1, "print sy", ni, "PRINT/DRAW/STORE SYSTEM", nq, id);
    EXPECT_EQ(id, 1);
    // The slash does not separate words, so "dr" is held against SYSTEM and not DRAW. The lengths
    // set above still fit, as this answer also has 8 characters.
    TEPUIDM(1, "print dr", ni, "PRINT/DRAW/STORE SYSTEM", nq, id);
    EXPECT_EQ(id, 0);
}
