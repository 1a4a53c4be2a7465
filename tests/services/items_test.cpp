#include "services/items.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

using pelhor::fits_single;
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

}  // namespace
