// Edit descriptors against the rules of the Fortran standard (hand-worked expected fields).
#include "services/format.h"
#include "services/units.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace pelhor;

TEST(Format, IntegerEdit) {
    struct Case { long long v; int w, m; const char* out; };
    const Case cases[] = {{7, 3, 1, "  7"}, {-42, 5, 1, "  -42"}, {12345, 3, 1, "***"}, {-1, 1, 1, "*"},
                          {0, 4, 1, "   0"}, {5, 5, 3, "  005"}, {40000, 6, 1, " 40000"}};
    for (const auto& c : cases) EXPECT_EQ(fmt::I(c.v, c.w, c.m), c.out) << c.v;
}

TEST(Format, FixedEdit) {
    struct Case { double v; int w, d; const char* out; };
    const Case cases[] = {{3.14159, 8, 3, "   3.142"}, {-3.14159, 8, 3, "  -3.142"}, {0.5, 4, 3, ".500"},
                          {0.5, 6, 3, " 0.500"},      {2.5, 4, 0, "  3."},       {1234.5, 6, 2, "******"},
                          {0.0, 6, 2, "  0.00"},      {-0.001, 6, 2, "  0.00"},  {999.996, 7, 2, "1000.00"}, {0.125, 5, 2, " 0.13"}, {-0.125, 5, 2, "-0.13"}};
    for (const auto& c : cases) EXPECT_EQ(fmt::F(c.v, c.w, c.d), c.out) << c.v;
}

TEST(Format, FixedEditWidenedInsteadOfAsterisks) {
    // the field where the value fits; else the value with its decimals in the columns it needs
    struct Case { double v; int w, d; const char* out; };
    const Case cases[] = {{3.14159, 8, 3, "   3.142"}, {1234.5, 6, 2, "1234.50"}, {-235998.2, 6, 0, "-235998."},
                          {100000.0, 8, 2, "100000.00"}, {999.996, 6, 2, "1000.00"}};
    for (const auto& c : cases) EXPECT_EQ(fmt::F_wide(c.v, c.w, c.d), c.out) << c.v;
}

TEST(Format, ExponentEdit) {
    struct Case { double v; int w, d, k; const char* out; };
    const Case cases[] = {{123.45, 13, 5, 0, "  0.12345E+03"}, {3.0, 15, 6, 0, "   0.300000E+01"},
                          {-3.0, 15, 6, 0, "  -0.300000E+01"}, {0.0, 13, 5, 0, "  0.00000E+00"},
                          {123.45, 13, 5, 1, "  1.23450E+02"}, {1.0e-120, 12, 4, 0, "  0.1000-119"},
                          {0.99999999, 10, 3, 0, " 0.100E+01"}, {123.45, 8, 5, 0, "********"},
                          {123.45, 10, 5, 0, ".12345E+03"}};
    for (const auto& c : cases) EXPECT_EQ(fmt::E(c.v, c.w, c.d, c.k), c.out) << c.v;
}

TEST(Format, GeneralEdit) {
    struct Case { double v; int w, d; const char* out; };
    const Case cases[] = {{1.0, 13, 6, "  1.00000    "},    {0.1, 13, 6, " 0.100000    "},
                          {123456.0, 13, 6, "  123456.    "}, {1234567.0, 13, 6, " 0.123457E+07"},
                          {0.01, 13, 6, " 0.100000E-01"},  {0.0, 13, 6, "  0.00000    "},
                          {-2.5, 10, 4, "-2.500    "},      {9999.99, 10, 4, "0.1000E+05"}};
    for (const auto& c : cases) EXPECT_EQ(fmt::G(c.v, c.w, c.d), c.out) << c.v;
}

TEST(Format, TextEdit) {
    EXPECT_EQ(fmt::A("abc", 5), "  abc");
    EXPECT_EQ(fmt::A("abcdef", 3), "abc");
    EXPECT_EQ(fmt::X(3), "   ");
}

TEST(Format, ReadFields) {
    long long i = 0;
    EXPECT_TRUE(fmt::read_I(fmt::field("   12  7", 1, 5), i));
    EXPECT_EQ(i, 12);
    EXPECT_TRUE(fmt::read_I(fmt::field("ab", 5, 3), i));
    EXPECT_EQ(i, 0);
    double x = 0;
    EXPECT_TRUE(fmt::read_F("  1234", 2, x));
    EXPECT_DOUBLE_EQ(x, 12.34);
    EXPECT_TRUE(fmt::read_F(" 1.5E2", 2, x));
    EXPECT_DOUBLE_EQ(x, 150.0);
    EXPECT_FALSE(fmt::read_F("1.x", 2, x));
}

TEST(ListRead, SeparatorsRepeatsNullsAndSlash) {
    std::array<double, 6> v{-1, -1, -1, -1, -1, -1};
    ListRead st;
    ASSERT_EQ(list_read("1.5, ,3 2*4", v, st), 0);
    EXPECT_EQ(st.count, 5);
    EXPECT_DOUBLE_EQ(v[0], 1.5);
    EXPECT_DOUBLE_EQ(v[1], -1);  // null value keeps what was there
    EXPECT_DOUBLE_EQ(v[2], 3);
    EXPECT_DOUBLE_EQ(v[3], 4);
    EXPECT_DOUBLE_EQ(v[4], 4);
    ListRead st2;
    std::array<double, 3> w{0, 0, 0};
    ASSERT_EQ(list_read("7 / 8", w, st2), 0);
    EXPECT_TRUE(st2.ended);
    EXPECT_EQ(st2.count, 1);
    ListRead st3;
    EXPECT_EQ(list_read("1 abc", w, st3), IOS_LIST_SYNTAX);
    std::array<long long, 2> n{0, 0};
    ListRead st4;
    EXPECT_EQ(list_read("3 1.5", n, st4), IOS_LIST_SYNTAX);
}

TEST(ListRead, NumberWords) {
    double x = 0;
    EXPECT_TRUE(parse_real("1.5D-2", x));
    EXPECT_DOUBLE_EQ(x, 0.015);
    EXPECT_TRUE(parse_real(".5", x));
    EXPECT_TRUE(parse_real("3.", x));
    EXPECT_FALSE(parse_real(".", x));
    EXPECT_FALSE(parse_real("nan", x));
    EXPECT_FALSE(parse_real("1e", x));
}

TEST(ListRead, IntegerWordsBeyondTheRange) {
    // 2^63 - 1 = 9223372036854775807 is the largest integer there is; 2^64 = 18446744073709551616 and
    // 10 * 2^63 used to wrap round to small numbers (0 and a value near 2^64) instead of being refused.
    struct Case { const char* word; bool ok; long long value; };
    const Case cases[] = {
        {"9223372036854775807", true, 9223372036854775807LL},
        {"-9223372036854775807", true, -9223372036854775807LL},
        {"9223372036854775808", false, 0},
        {"18446744073709551616", false, 0},
        {"92233720368547758080", false, 0},
        {"000000000000000000000000012", true, 12},  // leading zeros are no overflow
    };
    for (const Case& c : cases) {
        long long v = -1;
        EXPECT_EQ(parse_integer(c.word, v), c.ok) << c.word;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.word;
        }
        EXPECT_EQ(fmt::read_I(c.word, v), c.ok) << c.word;
    }
    std::array<long long, 2> n{5, 5};
    ListRead st;
    EXPECT_EQ(list_read("1 18446744073709551616", n, st), IOS_LIST_SYNTAX);
    EXPECT_EQ(n[1], 5);  // not read as 0
    ListRead st2;
    EXPECT_EQ(list_read("18446744073709551617*3", n, st2), IOS_LIST_SYNTAX);  // a repeat count too
}

// Further cases by the rules of the Fortran standard's data edit descriptors, each worked by hand:
// digits are the decimal expansion of the double rounded to nearest (ties away from zero, which only
// exactly representable ties such as 0.125 or 999.5 can reach), fields right-justified, asterisks
// when the digits do not fit, the zero before the point optional when room is short.
TEST(FormatRules, IntegerEditEdges) {
    struct Case { long long v; int w, m; const char* out; };
    const Case cases[] = {
        {0, 4, 0, "    "},                  // Iw.0 of zero is all blanks
        {-5, 5, 3, " -005"},                // the sign comes before the m digits
        {123, 3, 1, "123"},
        {-123, 3, 1, "***"},                // the sign needs a column too
        {2147483647, 10, 1, "2147483647"},
        {-2147483648LL, 11, 1, "-2147483648"},
    };
    for (const auto& c : cases) EXPECT_EQ(fmt::I(c.v, c.w, c.m), c.out) << c.v;
}

TEST(FormatRules, FixedEditAcrossMagnitudes) {
    struct Case { double v; int w, d, k; const char* out; };
    const Case cases[] = {
        {1.0e10, 15, 2, 0, " 10000000000.00"},
        {1.0e-10, 10, 4, 0, "    0.0000"},
        {2.675, 6, 2, 0, "  2.67"},          // 2.675 is stored as 2.67499999999999982...
        {0.5, 3, 0, 0, " 1."},               // an exact tie rounds away from zero
        {-0.5, 3, 0, 0, "-1."},
        {1.5, 3, 0, 0, " 2."},
        {9.9999, 5, 2, 0, "10.00"},           // rounding carries into a new digit
        {9.9999, 4, 2, 0, "****"},
        {-0.5, 4, 3, 0, "****"},             // "-.500" needs 5 columns
        {-0.5, 5, 3, 0, "-.500"},
        {1.5, 10, 3, 1, "    15.000"},       // 1PF10.3: the value times ten
        {-1234.5678, 10, 3, 0, " -1234.568"},
    };
    for (const auto& c : cases) EXPECT_EQ(fmt::F(c.v, c.w, c.d, c.k), c.out) << c.v;
    EXPECT_EQ(fmt::F(std::nan(""), 5, 2), "  NaN");
    EXPECT_EQ(fmt::F(std::nan(""), 2, 1), "**");
}

TEST(FormatRules, ExponentEditAcrossMagnitudes) {
    struct Case { double v; int w, d, k, e; const char* out; };
    const Case cases[] = {
        {0.0, 10, 3, 0, 0, " 0.000E+00"},
        {-1.0e-5, 12, 4, 0, 0, " -0.1000E-04"},
        {1.0e100, 12, 4, 0, 0, "  0.1000+101"},     // a three-digit exponent drops the letter
        {1.0e-100, 12, 4, 0, 0, "  0.1000E-99"},    // 0.1E-99 still has two digits
        {1.0e100, 13, 4, 0, 3, "  0.1000E+101"},    // E13.4E3
        {1.0, 12, 4, 0, 1, "   0.1000E+1"},        // E12.4E1
        {1.0e10, 12, 4, 0, 1, "************"},      // exponent 11 does not fit one digit
        {0.9996, 10, 3, 0, 0, " 0.100E+01"},        // rounding carries into the exponent
        {0.125, 10, 2, 0, 0, "  0.13E+00"},         // an exact tie rounds away from zero
        {123.45, 12, 4, 2, 0, "  12.345E+01"},      // 2PE12.4: two digits before the point
        {123.45, 12, 4, -1, 0, "  0.0123E+04"},     // -1PE12.4: one zero after the point
        {123.45, 12, 4, 6, 0, "************"},      // k beyond d+1 is not allowed
        {-123.45, 10, 4, 0, 0, "-.1235E+03"},       // the optional zero goes first
        {-123.45, 9, 4, 0, 0, "*********"},
    };
    for (const auto& c : cases) EXPECT_EQ(fmt::E(c.v, c.w, c.d, c.k, c.e), c.out) << c.v << " k=" << c.k;
}

TEST(FormatRules, GeneralEditSwitchesByRoundedMagnitude) {
    struct Case { double v; int w, d, e; const char* out; };
    const Case cases[] = {
        {0.05, 12, 3, 0, "   0.500E-01"},       // below 0.1: exponent form
        {0.09996, 10, 3, 0, " 0.100    "},      // rounds up to 0.100: F6.3 and 4 blanks
        {999.4, 10, 3, 0, "  999.    "},        // F6.0 and 4 blanks
        {999.5, 10, 3, 0, " 0.100E+04"},        // 10**3 - 0.5 and above: exponent form
        {-0.5, 10, 3, 0, "-0.500    "},
        {1.0e10, 12, 3, 0, "   0.100E+11"},
        {0.0, 10, 3, 0, "  0.00    "},          // zero: F(w-4).(d-1)
        {1.0, 12, 3, 2, "    1.00    "},        // G12.3E2: 4 trailing blanks
        {1.0, 12, 3, 3, "   1.00     "},        // G12.3E3: 5 trailing blanks
        {123.0, 6, 3, 0, "******"},             // the fixed part overflows: the whole field
        {1.0, 3, 1, 0, "***"},
    };
    for (const auto& c : cases) EXPECT_EQ(fmt::G(c.v, c.w, c.d, c.e), c.out) << c.v;
}

TEST(FormatRules, ReadingFixedFields) {
    struct Case { const char* field; int d; double value; };
    // expected values: the decimal numbers the fields denote, correctly rounded
    const Case cases[] = {
        {"1.5-3", 0, 0.0015}, {"1.5+3", 0, 1500.0}, {"1.1E-5", 0, 1.1e-5}, {"12345", 2, 123.45},
        {"123E1", 2, 12.3},      // implied decimals apply before the exponent
        {" 1 . 5 ", 0, 1.5}, {"-.25", 0, -0.25}, {"1.5d2", 0, 150.0}, {"    ", 3, 0.0},
        {"12345678901234567890", 0, 12345678901234567890.0},
    };
    for (const auto& c : cases) {
        double x = -1;
        EXPECT_TRUE(fmt::read_F(c.field, c.d, x)) << c.field;
        EXPECT_EQ(x, c.value) << c.field;
    }
    for (const char* bad : {"-", "1E", "1E400", "1.2.3", "E5", "1+", "+-5", "1,5"}) {
        double x = -1;
        EXPECT_FALSE(fmt::read_F(bad, 0, x)) << bad;
    }
}
