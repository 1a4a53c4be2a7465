/*
 * Checks the report helpers through what they leave behind: lines on a captured unit, the page
 * counter, and returned texts and status codes. The header text and page count sit in the shared
 * REPORT_HDR, so tests that use it reset it first. Text results have fixed widths, and expected
 * values are padded with blanks to match. Input tests write a scratch file, open it on a unit and
 * read until the end status appears.
 */
#include "model/report.h"

#include <gtest/gtest.h>

#include <array>

#include "test_support.h"

namespace pelhor {
namespace {

using test::ScratchDir;

// A 67-character header line as the main program builds it.
std::string test_header() {
    // The parts add up to 42 + 16 + 9 = 67 characters, trailing blank included.
    return "PELHOR Version 6.3-05    29-OCT-2010 14:05" + std::string(16, ' ') + "TOLBERAN ";
}
// The text must not exceed 50 characters, because the subtraction is unsigned and would wrap to a
// huge count.
std::string fixed_title(const std::string& text) { return text + std::string(50 - text.size(), ' '); }
void assign_title(const std::string& first, const std::string& second) {
    REPORT_HDR.title1 = fixed_title(first);
    REPORT_HDR.title2 = fixed_title(second);
}
std::string fixed_line(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

TEST(RephdrTest, IncrementOneCountsWithoutWritingOthersWriteTheHeader) {
    ScratchDir dir;
    REPORT_HDR.reset();
    REPORT_HDR.header_line = test_header();
    UnitList units;
    units(4) = 33;
    // A start value of -5 shows that the page number comes from the counter in REPORT_HDR and not
    // from the argument: the calls give 0 + 1 = 1, 1 + 0 = 1 and 1 + 2 = 3.
    int page = -5;
    {
        test::CapturedUnit out(dir, 33);
        REPHDR(units, 7, 1, page);
        EXPECT_EQ(page, 1);
        EXPECT_TRUE(out.lines().empty());
    }
    {
        test::CapturedUnit out(dir, 33);
        assign_title("First half of the title", "second half");
        REPHDR(units, 0, 0, page);
        EXPECT_EQ(page, 1);
        REPHDR(units, 0, 2, page);
        EXPECT_EQ(page, 3);
        auto lines = out.lines();
        // Two writing calls give four lines each: header, two titles and a blank.
        ASSERT_EQ(lines.size(), 8u);
        EXPECT_EQ(lines[0], "     " + test_header());
        EXPECT_EQ(lines[1], std::string(15, ' ') + fixed_title("First half of the title"));
        EXPECT_EQ(lines[2], std::string(15, ' ') + fixed_title("second half"));
        EXPECT_EQ(lines[3], "");
        EXPECT_EQ(lines[4], lines[0]);
    }
    REPORT_HDR.reset();
}

// The thruster type names are the two 8-character halves of "AZIMUTH FIXED   "; the caption width of
// the plot title strips is 64 and the page counter starts at 0.
TEST(ReportHdrTest, StartValues) {
    REPORT_HDR.reset();
    EXPECT_EQ(REPORT_HDR.thruster_types, "AZIMUTH FIXED   ");
    EXPECT_EQ(REPORT_HDR.thruster_type_name(1), "AZIMUTH ");
    EXPECT_EQ(REPORT_HDR.thruster_type_name(2), "FIXED   ");
    EXPECT_EQ(REPORT_HDR.thruster_type_name(3), "        ");
    EXPECT_EQ(REPORT_HDR.caption_width, 64);
    EXPECT_EQ(REPORT_HDR.page, 0);
    EXPECT_EQ(REPORT_HDR.header_line.size(), 67u);
    EXPECT_EQ(REPORT_HDR.title1.size(), 50u);
    EXPECT_EQ(REPORT_HDR.title2.size(), 50u);
}

TEST(RundatTest, SeventeenCharacterDateAndTime) {
    std::string text;
    std::array<int, 6> v{};
    RUNDAT(text, v);
    ASSERT_EQ(text.size(), 17u);
    static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // These bounds must hold before the month indexes the table below, hence ASSERT and not
    // EXPECT.
    ASSERT_GE(v[1], 1);
    ASSERT_LE(v[1], 12);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%02d-%s-%04d %02d:%02d", v[2], months[v[1] - 1], v[0], v[3], v[4]);
    EXPECT_EQ(text, expected);
}

TEST(RealinTest, SkipsBlankAndCommentLinesAndSqueezes) {
    ScratchDir dir;
    const std::string file = dir.file("data.txt");
    test::write_file(file, "\n   \n' a comment\n     'indented comment\n   LINE    DATA   1\n\n 2.5  3\n");
    UnitOpen spec;
    spec.file = file;
    spec.status = "OLD";
    unit_open(41, spec);
    std::string line(80, ' ');
    // Starting from 99 proves that REALIN sets the status itself, also on success.
    int status = 99;
    REALIN(41, line, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(line, fixed_line("LINE DATA 1"));
    REALIN(41, line, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(line, fixed_line("2.5 3"));
    REALIN(41, line, status);
    EXPECT_EQ(status, -1);
    unit_close(41);

    // With no data line in the file, the very first read must run through to the end and return
    // -1.
    test::write_file(file, "\n'only\n  ' comments\n\n");
    unit_open(41, spec);
    REALIN(41, line, status);
    EXPECT_EQ(status, -1);
    unit_close(41);
}

}  // namespace
}  // namespace pelhor
