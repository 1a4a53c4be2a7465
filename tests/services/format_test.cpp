// Edit descriptors against the rules of the Fortran standard (hand-worked expected fields).
#include "services/format.h"
#include "services/units.h"

#include <gtest/gtest.h>

#include <array>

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
