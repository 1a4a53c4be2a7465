// Wind force coefficients from the KORPA vessel file: the mirror completion, the half turn of the
// directions and their order, the identification, and the refusals with their messages.
#include <gtest/gtest.h>

#include <string>

#include "numerics/geometry.h"
#include "reader_fixture.h"
#include "services/text.h"
#include "vesseldata/wind_coefficients.h"

namespace pelhor {
namespace {

using test::has_line;
using test::lines_of;

// Radians per degree in single precision: the tests list directions in degrees, while the table
// holds them in radians.
constexpr float deg = PI_F / 180.0f;

// Fixture in which read() runs RWINCO on a text given in the test and leaves the result in the
// shared VESSEL_DAT, where expect_table() looks at it. A test that reads more than once calls
// restart() before each further read.
class WindTest : public test::ReaderTest {
protected:
    int read(const std::string& text, int dof6) {
        open(text);
        // Starts at 0, so a refusal shows only if RWINCO itself sets the status, -1 in the cases
        // below.
        int status = 0;
        RWINCO(test::vessel_unit, dof6, VESSEL_DAT, test::message_unit, status);
        return status;
    }
    void expect_table(std::initializer_list<float> degrees, std::initializer_list<std::initializer_list<float>> rows) {
        const DirectionTable& w = VESSEL_DAT.cwin;
        // The size is compared first, since the loops below index the table from 1 and a shorter
        // one would be read past its end. A failed ASSERT leaves only this helper, not the test
        // that called it.
        ASSERT_EQ(w.dir.size1(), static_cast<int>(degrees.size()));
        int i = 1;
        // The tolerance is in radians and allows for rounding in the half turn. The message is
        // built after i++ has run, hence i - 1.
        for (float d : degrees) EXPECT_NEAR(w.dir(i++), d * deg, 2e-6) << "direction " << i - 1;
        i = 1;
        for (const auto& r : rows) {
            int j = 1;
            // Exact comparison works because the coefficients are small whole numbers, which a
            // float holds without rounding even after a change of sign.
            for (float c : r) EXPECT_EQ(w.table(i, j++), c) << "row " << i << " column " << j - 1;
            ++i;
        }
    }
};

// Nine different values, so a swapped row or column, or a lost sign, cannot pass unnoticed.
const float a = 1, b = 2, c = 3, d = 4, e = 5, f = 6, g = 7, h = 8, i = 9;

TEST_F(WindTest, HalfCircleMirroredTurnedAndSorted) {
    // rows (a, b, c), (d, e, f), (g, h, i) at 0, 90 and 180 degrees
    const std::string file = lines_of({"20000  Barge", "24100  3", "24101  0.0  1.0  2.0  3.0", "24102  90.0  4.0  5.0  6.0",
                                       "24103  180.0  7.0  8.0  9.0"});
    ASSERT_EQ(read(file, 0), 0);
    // The mirror makes 270 degrees from the 90 row with the second and third coefficients negated,
    // (4, -5, -6), and 360 from the 0 row. The half turn then moves 270 to 90, 0 to 180, 90 to 270
    // and 180 to both ends.
    expect_table({0, 90, 180, 270, 360}, {{g, h, i}, {d, -e, -f}, {a, b, c}, {d, e, f}, {g, h, i}});
    // The two ends must be exactly 0 and 2 pi, which is stricter than the tolerance in
    // expect_table().
    EXPECT_EQ(VESSEL_DAT.cwin.dir(1), 0.0f);
    EXPECT_EQ(VESSEL_DAT.cwin.dir(5), TWO_PI_F);
    EXPECT_EQ(std::string(trimmed(VESSEL_DAT.cwin_id)), "Barge");
}

TEST_F(WindTest, FullCircleTurnedAndSorted) {
    // 0, 180, 360: no mirror; the 360 row is replaced by the former 180 row
    const std::string file = lines_of({"20000  Barge", "24100  3", "24101  0.0  1.0  2.0  3.0", "24102  180.0  4.0  5.0  6.0",
                                       "24103  360.0  7.0  8.0  9.0"});
    ASSERT_EQ(read(file, 0), 0);
    // The row 7, 8, 9 read at 360 appears nowhere: 180 takes the former 0 row, and both ends take
    // the former 180 row.
    expect_table({0, 180, 360}, {{d, e, f}, {a, b, c}, {d, e, f}});
}

TEST_F(WindTest, SixCoefficientsAndSixDegreesOfFreedom) {
    const std::string six = lines_of({"20000  Barge", "24100  2", "24101  0.0  1 2 3 4 5 6", "24102  180.0  7 8 9 10 11 12"});
    ASSERT_EQ(read(six, 0), 0);
    // Without the six degrees of freedom, columns 1, 2 and 6 of the file are kept, so 7 to 12
    // becomes 7, 8, 12.
    expect_table({0, 180, 360}, {{7, 8, 12}, {1, 2, 6}, {7, 8, 12}});
    restart();
    ASSERT_EQ(read(six, 1), 0);
    expect_table({0, 180, 360}, {{7, 8, 9, 10, 11, 12}, {1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
}

TEST_F(WindTest, WindBlockWithoutHeader) {
    // the program's own writer leaves 20000 out when it has no current coefficients
    ASSERT_EQ(read(lines_of({"24100  2", "24101  0.0  1 2 3", "24102  180.0  4 5 6"}), 0), 0);
    EXPECT_TRUE(trimmed(VESSEL_DAT.cwin_id).empty());
    // Two rows give three directions, because the mirror adds the closing one at 360 degrees.
    EXPECT_EQ(VESSEL_DAT.cwin.dir.size1(), 3);
}

TEST_F(WindTest, Refusals) {
    struct Case {
        std::string file;
        int dof6;
        std::string message;
    };
    // A table whose last direction is 360 still needs a 180 row, one must start at 0, and it must
    // end at 180 or 360. Four coefficients a row are refused, and a count of zero gives the
    // message for 180 degrees.
    const Case cases[] = {
        {lines_of({"24100  3", "24101  0.0  1 2 3", "24102  90.0  4 5 6", "24103  360.0  7 8 9"}), 0,
         " Wind force coefficients not given for direction180 degrees"},
        {lines_of({"24100  2", "24101  10.0  1 2 3", "24102  180.0  4 5 6"}), 0,
         " Wind force coefficients not given for direction0 degrees"},
        {lines_of({"24100  2", "24101  0.0  1 2 3", "24102  270.0  4 5 6"}), 0,
         " Wind force coefficients not given for direction180 or 360 degrees"},
        // a 6-degree-of-freedom vessel needs six coefficients a row, which the message says
        {lines_of({"24100  2", "24101  0.0  1 2 3", "24102  180.0  4 5 6"}), 1,
         " 6-DOF LF needs 6 wind force coefficients a row: 24101  0.0  1 2 3"},
        {lines_of({"24100  2", "24101  0.0  1 2 3 4", "24102  180.0  4 5 6 7"}), 0,
         " Error reading wind force coefficients"},
        {lines_of({"24100  0"}), 0, " Wind force coefficients not given for direction180 degrees"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.message);
        restart();
        EXPECT_EQ(read(k.file, k.dof6), -1);
        const auto lines = screen();
        EXPECT_TRUE(has_line(lines, " *********** ERROR in RWINCO ************"));
        EXPECT_TRUE(has_line(lines, k.message));
    }
}

TEST_F(WindTest, FileLines) {
    // The row identifiers must run on by one from 24101, so 24103 in second place is refused
    // although its values are readable.
    EXPECT_EQ(read(lines_of({"24100  2", "24101  0.0  1 2 3", "24103  180.0  4 5 6"}), 0), -1);
    auto lines = screen();
    int at = test::index_of(lines, "   ERROR READING WIND FORCE COEFFICIENTS FROM");
    // Stops the test before at serves as an index; from here on the casts to size_t cannot wrap
    // round.
    ASSERT_GE(at, 2);
    EXPECT_EQ(lines[static_cast<std::size_t>(at + 1)], "   INPUT FILE  ( UNIT =   10)");
    EXPECT_EQ(lines[static_cast<std::size_t>(at + 2)], "   IDENTIFIER =  24103");
    EXPECT_EQ(lines[static_cast<std::size_t>(at + 3)], "   WANTED IDENTIFIER =24102");
    EXPECT_EQ(lines[static_cast<std::size_t>(at + 4)], "   ***  ERROR RETURN FROM RWINCO  ***");

    // no wind block at all
    restart();
    // The search for the wind block runs to the end of the file, so the last identifier reported
    // is 23100, from the final record.
    EXPECT_EQ(read(lines_of({"20000  Barge", "23100  0  0"}), 0), -1);
    lines = screen();
    at = test::index_of(lines, "   ERROR CAUSED BY END OF INPUT FILE");
    ASSERT_GE(at, 2);
    EXPECT_EQ(lines[static_cast<std::size_t>(at + 1)], "   UNIT=  10 LAST IDENTIFIER :  23100");

    restart();
    // The identifiers are in order here; the x among the coefficients makes the conversion to a
    // number fail.
    EXPECT_EQ(read(lines_of({"24100  2", "24101  0.0  1 2 3", "24102  180.0  4 x 6"}), 0), -1);
    EXPECT_TRUE(has_line(screen(), "   UNIT=  10 IOSTAT=   59"));
}

TEST_F(WindTest, HdxFileHoldsNoWindCoefficients) {
    int status = 0;
    // Unit 0 selects the HDX case, which is refused without any text being opened first, so read()
    // is not used.
    RWINCO(0, 0, VESSEL_DAT, test::message_unit, status);
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(has_line(screen(), " HDX file does not hold wind coefficients"));
}

}  // namespace
}  // namespace pelhor
