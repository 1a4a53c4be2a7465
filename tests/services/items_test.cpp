#include "services/items.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace {

using pelhor::fits_single;
using pelhor::decimal_comma;
using pelhor::items_within;
using pelhor::numbers_within;
using pelhor::unheld_number;

// The largest single-precision value is (2 - 2^-23) 2^127 = 3.40282347E38 (IEEE 754).
TEST(Items, FitsSingleAfterItsConversion) {
    struct Case {
        double value, factor;
        bool fits;
    };
    const Case cases[] = {{0.0, 1.0, true},           {-1.0e30, 1.0, true},
                          {3.4028234e38, 1.0, true},  {3.403e38, 1.0, false},
                          {-1.0e39, 1.0, false},      {3.0e35, 1000.0, true},
                          {3.5e35, 1000.0, false},    {2.4e37, 14.593903, false},   // slugs to kg
                          {1.0e38, 1.0 / 0.3048, true}, {1.1e38, 1.0 / 0.3048, false},  // per foot to per metre
                          {std::numeric_limits<double>::quiet_NaN(), 1.0, false},
                          {std::numeric_limits<double>::infinity(), 1.0, false},
                          {1.0, std::numeric_limits<double>::infinity(), false}};
    for (const Case& c : cases) EXPECT_EQ(fits_single(c.value, c.factor), c.fits) << c.value << " x " << c.factor;
}

TEST(Items, NumberBeyondSinglePrecisionNamedAsWritten) {
    struct Case {
        const char* text;
        double factor;
        const char* word;
    };
    const Case cases[] = {{"11101 1.0E7 0 0", 1.0, ""},
                          {"11101 1.0E39 0 0", 1.0, "1.0E39"},
                          {"23101 0.0 NaN, 0", 1.0, "NaN"},
                          {"24101 -inf 1.0E400", 1.0, "-inf"},
                          {"31101 1.0D400 0", 1.0, "1.0D400"},
                          {"31101 -Infinity", 1.0, "-Infinity"},
                          {"40401 2*1.0E39", 1.0, "2*1.0E39"},
                          {"40401 1.0E35 2.0E36", 1000.0, "2.0E36"},
                          {"41000 DAMPCOEFF abc", 1.0, ""}};
    for (const Case& c : cases) EXPECT_EQ(unheld_number(c.text, c.factor), c.word) << c.text;
}

// The items of an 80-column record: from the first item that starts beyond column 80 the line is a
// remark; an item that starts within the columns is kept whole however far it runs. A row whose
// numbers count wherever they stand keeps them, its remark starting at the first word there that is
// no number. Columns counted by hand.
TEST(Items, ItemsBeyondTheRecordsColumnsAreARemark) {
    const std::string to80(78, ' ');  // "1 " and then 78 blanks: column 81 is the next
    struct Case {
        std::string line;
        std::size_t items, numbers;  // the characters kept by items_within and numbers_within (80)
    };
    const Case cases[] = {
        {"1 2 3", 5, 5},
        {"1 " + to80 + "remark 2", 80, 80},
        {"1 " + to80 + "7 8 remark 2", 80, 84},
        {"1 " + to80 + "7,8,remark", 80, 84},
        {"1" + std::string(78, ' ') + "1.500000000000000000e+01 2", 104, 105},
        {std::string(79, ' ') + "\t1.5 x", 80, 84},
        {"1 " + to80 + "7", 80, 81},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(items_within(c.line, 80).size(), c.items) << c.line;
        EXPECT_EQ(numbers_within(c.line, 80).size(), c.numbers) << c.line;
    }
}

// A decimal comma: a comma alone between two digits, where other items of the line are set apart by
// blanks alone; a line of comma-separated items has none.
TEST(Items, ADecimalCommaAmongBlankSeparatedItems) {
    struct Case {
        const char* line;
        bool found;
        std::size_t item;
        const char* text;
    };
    const Case cases[] = {{"1 40,5 10", true, 2, "40,5"},     {"  0,5  600.0  0.0", true, 1, "0,5"},
                          {"1.0,1.0", false, 0, ""},          {"1.0, 1.0 ,0.0,0,0", false, 0, ""},
                          {"1 2 , 3", false, 0, ""},          {"1 a,5 3", false, 0, ""},
                          {"1\t2.4,1.5e3 7", true, 2, "2.4,1.5e3"}, {"1 2 3", false, 0, ""}};
    for (const Case& c : cases) {
        std::size_t item = 0;
        std::string text;
        EXPECT_EQ(decimal_comma(c.line, item, text), c.found) << c.line;
        if (!c.found) continue;
        EXPECT_EQ(item, c.item) << c.line;
        EXPECT_EQ(text, c.text) << c.line;
    }
}

}  // namespace
