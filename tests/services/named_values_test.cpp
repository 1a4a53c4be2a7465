// The named-value store.
#include "services/named_values.h"

#include <gtest/gtest.h>

#include <string>

using namespace pelhor;

namespace {
// The store is shared by the whole process, so it is emptied around each test; the slot counts
// checked below rely on starting from 0.
struct NamedValues : ::testing::Test {
    void SetUp() override { NAMVAL_DAT().reset(); }
    void TearDown() override { NAMVAL_DAT().reset(); }
};
}  // namespace

TEST_F(NamedValues, NeverStoredReadsBlanks) {
    std::string v = "previous";
    NAMVAL("GET", "INPNAME", v);
    EXPECT_EQ(v, "        ");                      // blanks, at the caller's length
    // With no caller's field to fill, namval_get returns the full width of 90.
    EXPECT_EQ(namval_get("OUTNAME"), std::string(90, ' '));
}

TEST_F(NamedValues, PutReplacesWithoutNewSlot) {
    namval_put("OUTNAME", "PELHOR.LIS");
    namval_put("OUTNAME", "RUN.LIS");
    EXPECT_EQ(NAMVAL_DAT().count, 1);
    std::string v(10, '?');
    NAMVAL("GET", "OUTNAME", v);
    // Three blanks follow: no "LIS" is left over from the longer "PELHOR.LIS" stored first.
    EXPECT_EQ(v, "RUN.LIS   ");
    std::string shortv(3, '?');
    NAMVAL("GET", "OUTNAME", shortv);
    EXPECT_EQ(shortv, "RUN");                      // cut to the caller's length
}

// Trailing blanks of a name do not count, but letter case does, and a longer name does not match a
// stored one that it begins with.
TEST_F(NamedValues, NamesComparePaddedAndCaseSensitive) {
    namval_put("OUTNAME", "A.LIS");
    EXPECT_EQ(namval_get("OUTNAME   ").substr(0, 5), "A.LIS");
    EXPECT_EQ(namval_get("outname"), std::string(90, ' '));
    EXPECT_EQ(namval_get("OUTNAMEX"), std::string(90, ' '));
}

TEST_F(NamedValues, OptionsMustBeExactUpperCase) {
    std::string v = "X.LIS";
    NAMVAL("put", "OUTNAME", v);
    NAMVAL("PUTS", "OUTNAME", v);
    EXPECT_EQ(NAMVAL_DAT().count, 0);
    // Trailing blanks of an option do not count either, so this one stores, while "put" and "PUTS"
    // above stored nothing.
    NAMVAL("PUT  ", "OUTNAME", v);
    EXPECT_EQ(NAMVAL_DAT().count, 1);
    std::string out = "untouched";
    NAMVAL("get", "OUTNAME", out);
    EXPECT_EQ(out, "untouched");                   // another option leaves the value as it was
}

// Names are cut when stored but not when looked up: the 94-character name goes in as its first 90,
// and asking for the full 94 finds nothing.
TEST_F(NamedValues, LongValuesAndNamesAreCutTo90) {
    const std::string long_value(120, 'v');
    namval_put("V", long_value);
    EXPECT_EQ(namval_get("V"), std::string(90, 'v'));
    const std::string long_name = std::string(90, 'n') + "TAIL";
    namval_put(long_name, "first");
    namval_put(long_name, "second");              // the same stored (cut) name: no second slot
    EXPECT_EQ(NAMVAL_DAT().count, 2);
    EXPECT_EQ(namval_get(std::string(90, 'n')).substr(0, 6), "second");
    EXPECT_EQ(namval_get(long_name), std::string(90, ' '));   // found only through its first 90
}

TEST_F(NamedValues, HundredNamesThenNoMore) {
    for (int i = 0; i < 100; ++i) namval_put("NAME" + std::to_string(i), "value" + std::to_string(i));
    EXPECT_EQ(NAMVAL_DAT().count, 100);
    namval_put("ONE-TOO-MANY", "lost");
    EXPECT_EQ(NAMVAL_DAT().count, 100);
    EXPECT_EQ(namval_get("ONE-TOO-MANY"), std::string(90, ' '));
    namval_put("NAME42", "replaced");             // an existing name still takes a new value
    EXPECT_EQ(namval_get("NAME42").substr(0, 8), "replaced");
    // The last name stored still has its own value, so the refused one did not overwrite it.
    EXPECT_EQ(namval_get("NAME99").substr(0, 7), "value99");
}
