#include "datafile/text_record.h"

#include <array>
#include <cstring>

#include "datafile/catalogue.h"
#include "datafile_fixture.h"

namespace pelhor {
namespace {

using datafile_test::DataFileTest;
class TextRecordTest : public DataFileTest {};

std::string chars_of(std::span<const std::int32_t> words) {
    std::string s(words.size() * 4, ' ');
    std::memcpy(s.data(), words.data(), s.size());
    return s;
}

TEST_F(TextRecordTest, Packing) {
    struct Case {
        std::string text;
        int header, nchar, nw;
        std::string chars;
    };
    // header = characters x 256 + words, the words being the header and one per 4 characters
    const Case cases[] = {
        {"ALLOCATE", 2051, 8, 3, "ALLOCATE"},
        {"IEND", 1026, 4, 2, "IEND"},
        {"", 2, 0, 2, "    "},
        {std::string(81, 'Q'), 20501, 80, 21, std::string(80, 'Q')},
        {"SIXCHR", 1539, 6, 3, "SIXCHR  "},
        {"SIXCHR    ", 2564, 10, 4, "SIXCHR      "},
    };
    for (const auto& c : cases) {
        std::array<std::int32_t, 22> rec{};
        rec.fill(-1);
        std::string text = c.text;
        int nchar = -1, nw = -1;
        TXCV00(text, nchar, rec, nw, 1);
        EXPECT_EQ(rec[0], c.header) << c.text;
        EXPECT_EQ(nchar, c.nchar);
        EXPECT_EQ(nw, c.nw);
        EXPECT_EQ(chars_of(std::span(rec).subspan(1, static_cast<std::size_t>(nw - 1))), c.chars);
        EXPECT_EQ(rec[static_cast<std::size_t>(nw)], -1);  // nothing written beyond the record
    }
}

TEST_F(TextRecordTest, Unpacking) {
    std::array<std::int32_t, 3> rec{2051, 0, 0};
    std::memcpy(&rec[1], "ALLOCATE", 8);
    std::string text(12, '?');
    int nchar = 0, nw = 0;
    TXCV00(text, nchar, rec, nw, 2);
    EXPECT_EQ(text, "ALLOCATE    ");
    EXPECT_EQ(nchar, 8);
    EXPECT_EQ(nw, 3);
    std::string short_text(4, '?');
    TXCV00(short_text, nchar, rec, nw, 2);
    EXPECT_EQ(short_text, "ALLO");
    // a text longer than any record keeps its length, blank past the record's characters
    std::string long_text(140, '?');
    TXCV00(long_text, nchar, rec, nw, 2);
    EXPECT_EQ(long_text, "ALLOCATE" + std::string(132, ' '));

    struct Bad {
        std::int32_t header;
        int nw;
    };
    // an empty text; more characters than the words hold; fewer than one per word; too many words
    // for the record given; no words; a negative header
    const Bad bad[] = {{2, 2}, {9 * 256 + 3, 3}, {1 * 256 + 3, 3}, {12 * 256 + 4, 4}, {0, 0}, {-(8 * 256 + 3), -3}};
    for (const auto& b : bad) {
        rec[0] = b.header;
        std::string t(8, '?');
        nchar = -1;
        TXCV00(t, nchar, rec, nw, 2);
        EXPECT_EQ(t, std::string(8, ' ')) << b.header;
        EXPECT_EQ(nchar, 0);
        EXPECT_EQ(nw, b.nw);
    }
    // a round trip of the longest text
    std::array<std::int32_t, 21> big{};
    std::string in(80, ' ');
    for (int i = 0; i < 80; ++i) in[static_cast<std::size_t>(i)] = static_cast<char>('0' + i % 43);
    TXCV00(in, nchar, big, nw, 1);
    std::string out(80, ' ');
    TXCV00(out, nchar, big, nw, 2);
    EXPECT_EQ(out, in);
    EXPECT_EQ(nchar, 80);
    // other options do nothing
    std::string t = "keep";
    TXCV00(t, nchar, big, nw, 3);
    EXPECT_EQ(t, "keep");
}

TEST_F(TextRecordTest, PackingIntoAShortRecord) {
    std::array<std::int32_t, 3> rec{};
    std::string text = "A LONGER TEXT";
    int nchar = 0, nw = 0;
    TXCV00(text, nchar, rec, nw, 1);
    EXPECT_EQ(nchar, 8);  // what two character words hold
    EXPECT_EQ(rec[0], 2051);
    std::array<std::int32_t, 1> tiny{};
    TXCV00(text, nchar, tiny, nw, 1);
    EXPECT_EQ(nw, 0);
}

TEST_F(TextRecordTest, SwappedCharacterWords) {
    std::array<std::int32_t, 4> rec{2051, 0, 0, 77};
    std::memcpy(&rec[1], "OLLAETAC", 8);  // "ALLOCATE" as read byte-reversed
    EXPECT_EQ(TXSW00(3, rec), 0);         // a native file: nothing changes
    EXPECT_EQ(chars_of(std::span(rec).subspan(1, 2)), "OLLAETAC");
    ISWP00(SWAP_SWAPPED, 3);
    EXPECT_EQ(TXSW00(3, rec), 3);
    EXPECT_EQ(rec[0], 2051);
    EXPECT_EQ(chars_of(std::span(rec).subspan(1, 2)), "ALLOCATE");
    EXPECT_EQ(rec[3], 77);
    // a header claiming more words than the record holds turns only the record's words
    std::array<std::int32_t, 2> two{20 * 256 + 21, 0};
    std::memcpy(&two[1], "DCBA", 4);
    EXPECT_EQ(TXSW00(3, two), 2);
    EXPECT_EQ(chars_of(std::span(two).subspan(1, 1)), "ABCD");
}

}  // namespace
}  // namespace pelhor
