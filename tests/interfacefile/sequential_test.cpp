// The sequential forms of results files: records written by the toolkit compared line by line with
// layouts worked out by hand from the edit descriptors (1P,4E16.8, 8X, F8.2, A72), unformatted
// files compared record by record with their lengths, and hand-written files read back word by word.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "interfacefile/records.h"
#include "interfacefile/selection.h"
#include "interfacefile/sequential_fixture.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {
namespace {

using namespace interfacefile_test;

// 1P,E16.8 of a few values, by hand.
const std::string E1 = "  1.00000000E+00", E2 = "  2.00000000E+00", E3 = "  3.00000000E+00", E4 = "  4.00000000E+00",
                  E5 = "  5.00000000E+00", E6 = "  6.00000000E+00", E7 = "  7.00000000E+00", E8 = "  8.00000000E+00",
                  E9 = "  9.00000000E+00", E10 = "  1.00000000E+01";
const std::string BLANKS(8, ' ');

TEST_F(SequentialTest, CountedRecordOfTenWordsTakesAHeaderAndTwoContinuationLines) {
    output("counted.hdx", "FORMATTED");
    EXPECT_EQ(write("CPDATA", {10, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 0);
    const std::vector<std::string> expected = {"CPDATA  " + E10 + E2 + E3 + E4, BLANKS + E5 + E6 + E7 + E8, BLANKS + E9 + E10};
    EXPECT_EQ(lines_of("counted.hdx"), expected);
}

TEST_F(SequentialTest, UnformattedCountedRecordOfTwoThousandWordsGoesInBlocksOfTheRecordSize) {
    output("counted.hdu", "UNFORMATTED");
    std::vector<float> r(2000);
    for (std::size_t k = 0; k < r.size(); ++k) r[k] = static_cast<float>(k + 1);
    r[0] = 2000;
    EXPECT_EQ(write("CPDATA", r, 2000), 0);
    // header: 8 characters and 4 reals; then 1024 and 2000 - 4 - 1024 = 972 words
    EXPECT_EQ(record_lengths("counted.hdu"), (std::vector<int>{24, 4 * 1024, 4 * 972}));
}

TEST_F(SequentialTest, TypeTwoRecordOfSevenWordsWritesWordsTwoOnAndReadsBackCounted) {
    output("seven.hdx", "FORMATTED");
    EXPECT_EQ(write("IDENT", {7, 1, 2, 3, 4, 5, 6}), 0);
    EXPECT_EQ(lines_of("seven.hdx"), (std::vector<std::string>{"IDENT   " + E1 + E2 + E3 + E4, BLANKS + E5 + E6}));
    unit_close(OUT_UNIT);
    input("seven.hdx", "FORMATTED");
    std::string name;
    std::vector<float> rec;
    EXPECT_EQ(next(name, rec), 0);
    EXPECT_EQ(name, "IDENT   ");
    EXPECT_EQ(rec, (std::vector<float>{7, 1, 2, 3, 4, 5, 6}));
    // the record ended at the end of the file: the next read finds no more data
    EXPECT_EQ(next(name, rec), -7301);
    EXPECT_EQ(lines_with("     End of result file data."), 1);
}

TEST_F(SequentialTest, TypeTwoRecordsInBothFormsEndAtTheNextNamedRecordOrTheEndOfTheFile) {
    text_file("two.hdx", {"IDENT   " + E1 + E2 + E3 + E4, BLANKS + E5 + E6 + E7 + E8, "IDENT   " + E9, "CPDATA  " + E2 + E3});
    record_file("two.hdu", {head("IDENT", {1, 2, 3, 4}), head("", {5, 6, 7, 8}), head("IDENT", {9}), head("CPDATA", {2, 3})});
    for (const char* form : {"FORMATTED", "UNFORMATTED"}) {
        SCOPED_TRACE(form);
        input(std::string(form) == "FORMATTED" ? "two.hdx" : "two.hdu", form);
        std::string name;
        std::vector<float> rec;
        EXPECT_EQ(next(name, rec), 0);
        EXPECT_EQ(rec, (std::vector<float>{9, 1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(next(name, rec), 0);
        EXPECT_EQ(rec, (std::vector<float>{5, 9, 0, 0, 0}));
        EXPECT_EQ(next(name, rec), 0);
        EXPECT_EQ(name, "CPDATA  ");
        EXPECT_EQ(rec, (std::vector<float>{2, 3}));
        EXPECT_EQ(next(name, rec), -7301);
        release_input(form);
    }
}

TEST_F(SequentialTest, FormatTwentyFourInMidFileSwitchesTheFieldWidth) {
    const std::string f24 = "  1.0000000000000000E+00";  // 1P,E24.16 of 1
    text_file("wide.hdx", {"CPDATA  " + E2 + "  1.25000000E+00", "FORMAT24" + BLANKS + "    2.00" + BLANKS + "   24.16",
                           "CPDATA  " + std::string("  3.0000000000000000E+00") + f24 + "  1.2345678901234567E+02"});
    input("wide.hdx", "FORMATTED");
    std::string name;
    std::vector<float> rec;
    EXPECT_EQ(next(name, rec), 0);
    EXPECT_EQ(rec, (std::vector<float>{2, 1.25f}));
    EXPECT_EQ(next(name, rec), 7354);
    EXPECT_TRUE(rec.empty());
    EXPECT_EQ(next(name, rec), 0);
    EXPECT_EQ(rec, (std::vector<float>{3, 1, 123.45678901234567f}));
}

TEST_F(SequentialTest, EndRecordsByTheirValue) {
    struct Case {
        float value;
        int ierr;
    };
    const Case cases[] = {{0, 7301}, {1, 7302}, {2, 7301}, {4, 7301}, {3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        for (const char* form : {"FORMATTED", "UNFORMATTED"}) {
            const bool text = std::string(form) == "FORMATTED";
            const std::string file = std::string("end") + (text ? ".hdx" : ".hdu");
            if (text) text_file(file, {"IEND    " + BLANKS + fmt::F(c.value, 8, 2)});
            else record_file(file, {head("IEND", {c.value})});
            input(file, form);
            std::string name;
            std::vector<float> rec;
            EXPECT_EQ(next(name, rec), c.ierr);
            EXPECT_EQ(name, "IEND    ");
            release_input(form);
        }
    }
}

TEST_F(SequentialTest, TextRecordOfThreeLinesPacksNineteenWordsALine) {
    const std::string l1(72, 'a'), l2 = "Second line" + std::string(61, ' '), l3(72, 'z');
    text_file("text.hdx", {"TEXT    " + std::string("  0.00000000E+00") + "  0.00000000E+00" + E3 + "  7.20000000E+01", l1, l2, l3});
    record_file("text.hdu", {head("TEXT", {0, 0, 3, 72}), chars(l1), chars(l2), chars(l3)});
    for (const char* form : {"FORMATTED", "UNFORMATTED"}) {
        SCOPED_TRACE(form);
        input(std::string(form) == "FORMATTED" ? "text.hdx" : "text.hdu", form);
        std::string name;
        std::vector<float> rec;
        EXPECT_EQ(next(name, rec), 0);
        // 5 header words and 3 x (1 + 72 / 4) words
        ASSERT_EQ(rec.size(), 62u);
        EXPECT_EQ(rec[0], 62.0f);
        EXPECT_EQ(rec[3], 3.0f);
        std::int32_t header = 0;
        std::memcpy(&header, &rec[5 + 19], 4);
        EXPECT_EQ(header, 72 * 256 + 19);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&rec[5 + 19 + 1]), 11), "Second line");
        release_input(form);
    }
}

TEST_F(SequentialTest, FieldsWithoutDecimalPointTakeTheImpliedDecimalsAndBlankFieldsReadZero) {
    // E16.8: a field holding only the digit 5 is 5 x 10^-8
    text_file("digits2.hdx", {"CPDATA  " + std::string("              4.") + "               5" + std::string(16, ' ')});
    std::string name;
    std::vector<float> rec;
    input("digits2.hdx", "FORMATTED");
    EXPECT_EQ(next(name, rec), 0);
    ASSERT_EQ(rec.size(), 4u);
    EXPECT_FLOAT_EQ(rec[1], 5.0e-8f);
    EXPECT_EQ(rec[2], 0.0f);
    EXPECT_EQ(rec[3], 0.0f);
}

TEST_F(SequentialTest, SpecialRecordsSteerTheReading) {
    // an IRECSIZE record sets the block size of the counted records that follow; an eight-blank name
    // where a record should start is passed over; ENDFILE ends the data
    record_file("special.hdu", {head("IRECSIZE", {2, 4}), head("", {1, 2, 3, 4}), head("CPDATA", {10, 2, 3, 4}),
                                reals({5, 6, 7, 8}), reals({9, 10}), head("ENDFILE", {})});
    input("special.hdu", "UNFORMATTED");
    std::string name;
    std::vector<float> rec;
    EXPECT_EQ(next(name, rec), 0);
    EXPECT_EQ(rec, (std::vector<float>{10, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(lines_with("     Unsupported data type ignored."), 1);
    EXPECT_EQ(next(name, rec), -7301);
}

TEST_F(SequentialTest, DamagedCountsAreReadErrorsOfTheirForm) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
    };
    // counts far beyond what the file can hold, a record length past any limit, a field that is no number,
    // a reference beyond what the file can number
    const Case cases[] = {
        {"count", {"CPDATA    1.00000000E+09" + E1 + E1 + E1}},
        {"text lines", {"TEXT    " + E1 + E1 + "  1.00000000E+30" + E1}},
        {"BNWALO length", {"BNWALO  " + E1 + E1 + "  1.00000000E+20" + E2}},
        {"record size", {"IRECSIZE" + E2 + "  1.00000000E+12"}},
        {"not a number", {"CPDATA    4.000000x0E+00"}},
        // a reference no file of this size can number: its table would take 4 GB
        {"reference", {"WDRESREF" + E4 + "  1.00000000E+09" + E1 + E1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        text_file("bad.hdx", c.lines);
        input("bad.hdx", "FORMATTED");
        std::string name;
        std::vector<float> rec;
        EXPECT_EQ(next(name, rec), -7326);
        release_input("FORMATTED");
    }
    EXPECT_EQ(lines_with("     Error reading formatted results file."), 6);
    // an unformatted block shorter than the count says
    record_file("bad.hdu", {head("IRECSIZE", {2, 1024}), head("CPDATA", {8, 1, 1, 1}), reals({1, 2})});
    input("bad.hdu", "UNFORMATTED");
    std::string name;
    std::vector<float> rec;
    EXPECT_EQ(next(name, rec), -7327);
    EXPECT_EQ(lines_with("     Error reading unformatted results file."), 1);
}

}  // namespace
}  // namespace pelhor
