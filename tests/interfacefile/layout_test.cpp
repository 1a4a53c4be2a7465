// The header forms and type codes of the direct-access layout, against the limits of the packed
// 5-word form worked out by hand (NWALL x 100000 + NWALL2 and NWALL x 1000000 + NWALL2 x 1000 + NWALL3
// must stay below 2^31; 2147 x 999 x 999 would not, and gets the 9-word form).
#include "interfacefile/layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelhor {
namespace {

TEST(HeaderLayout, FormByReferencesAndSizes) {
    struct Case {
        int c;
        std::array<long long, 3> allocated;
        int hlen;
    };
    const Case cases[] = {
        {1, {2000000000, 0, 0}, 5}, {2, {21473, 99999, 0}, 5}, {2, {21474, 99999, 0}, 7}, {2, {1, 100000, 0}, 7},
        {3, {2146, 999, 999}, 5},   {3, {2147, 483, 647}, 5},  {3, {2147, 483, 648}, 9}, {3, {2147, 999, 999}, 9},
        {3, {2147, 1000, 1}, 9},    {3, {1, 1, 1000}, 9},      {3, {2148, 1, 1}, 9},
    };
    for (const auto& k : cases) EXPECT_EQ(header_form(k.c, k.allocated), k.hlen) << k.c << " " << k.allocated[0];
}

TEST(HeaderLayout, TableEntriesOfAnySizes) {
    struct Case {
        int c;
        std::array<long long, 3> allocated;
        long long entries;
    };
    const long long big = 2147483647;  // the largest size a header word holds
    const Case cases[] = {
        {0, {7, 5, 3}, 7},
        {1, {7, 5, 3}, 7},
        {2, {7, 5, 3}, 35},
        {3, {7, 5, 3}, 105},
        {2, {big, big, 0}, big * big},                     // 2^62 - 2^32 + 1: still counted
        {3, {big, big, big}, TABLE_ENTRIES_LIMIT},         // past 64 bits
        {3, {1414812756, 1414812756, 3}, TABLE_ENTRIES_LIMIT},
    };
    for (const auto& k : cases) EXPECT_EQ(table_entries(k.c, k.allocated), k.entries) << k.c << " " << k.allocated[0];
}

TEST(HeaderLayout, PackedWordsReadBack) {
    // 21473 x 99999 packs into 2147399999, the largest the 5-word form holds for two references
    GroupHeader h;
    h.type = 2;
    h.iptab = 40;
    h.used = {21473, 12, 0};
    h.allocated = {21473, 99999, 0};
    const auto words = header_words(h);
    ASSERT_EQ(words.size(), 5u);
    EXPECT_EQ(words[3], 2147300012);
    EXPECT_EQ(words[4], 2147399999);
    GroupHeader back;
    ASSERT_TRUE(unpack_header(words, back));
    EXPECT_EQ(back.used, h.used);
    EXPECT_EQ(back.allocated, h.allocated);
    // three references: 2147 x 483 x 647 packs into 2147483647, the largest 32-bit integer
    h.type = 223;
    h.used = {1, 2, 3};
    h.allocated = {2147, 483, 647};
    EXPECT_EQ(header_words(h)[4], 2147483647);
    EXPECT_EQ(header_words(h)[3], 1002003);
    // a form that does not fit the type code is no header
    const std::vector<std::int32_t> seven = {7, 1, 40, 1, 2, 0, 0};
    EXPECT_FALSE(unpack_header(seven, back));
}

TEST(HeaderLayout, StoredTypeCodes) {
    const int cases[][2] = {{123, 23}, {23, 23}, {223, 223}, {100, 0}, {199, 99}, {200, 200}};
    for (const auto& k : cases) EXPECT_EQ(stored_type_code(k[0]), k[1]) << k[0];
}

}  // namespace
}  // namespace pelhor
