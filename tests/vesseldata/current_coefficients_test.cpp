// Current force and damping coefficients from the KORPA vessel file: the present layout with its
// width rules and mirror completion, the damping records, the old 3-degree-of-freedom layout, and
// the messages of refused files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "numerics/geometry.h"
#include "reader_fixture.h"
#include "services/text.h"
#include "vesseldata/current_coefficients.h"

namespace pelhor {
namespace {

using test::has_line;
using test::lines_of;

constexpr float deg = PI_F / 180.0f;

// RDRACO fills the global VESSEL_DAT, which the tests then inspect. A test that reads more than
// one file calls restart() between the reads, so that no case is judged by what the one before it
// left.
class CurrentTest : public test::ReaderTest {
protected:
    int read(const std::string& text, int dof6) {
        open(text);
        // 99 is none of the statuses the tests expect (0, 1 and -1), so a reader that never sets
        // the status fails the check.
        int status = 99;
        RDRACO(test::vessel_unit, dof6, VESSEL_DAT, test::message_unit, status);
        return status;
    }
    // Runs a file that must be refused with `message` (status -1, current flag 0).
    void refused(const std::string& text, int dof6, const std::string& message) {
        restart();
        EXPECT_EQ(read(text, dof6), -1);
        EXPECT_EQ(VESSEL_DAT.current_flag, 0);
        // The screen line starts with a blank that callers leave out of `message`.
        EXPECT_TRUE(has_line(screen(), " " + message)) << message;
    }
};

// A table row: identifier, direction and coefficients.
std::string row(int id, double direction, const std::vector<double>& coef) {
    // std::to_string writes a double with six decimals, 180 as "180.000000", so values finer than
    // that would be lost in the file text.
    std::string r = std::to_string(id) + "  " + std::to_string(direction);
    for (double c : coef) r += "  " + std::to_string(c);
    return r;
}

// The two counts on 23100 are the quadratic rows (23101 on) and the linear rows (23201 on). Two
// directions, 0 and 180, become three in the table, as the mirror of 0 is added at 360.
TEST_F(CurrentTest, HalfCircleMirroredThreeDegreesOfFreedom) {
    const std::string file = lines_of({"20000  Barge data", "23000  Current coefficients of barge", "23100  2  0",
                                       row(23101, 0, {1, 2, 3}), row(23102, 180, {4, 5, 6})});
    ASSERT_EQ(read(file, 0), 0);
    const VesselDat& v = VESSEL_DAT;
    EXPECT_EQ(v.current_flag, 1);
    EXPECT_EQ(std::string(trimmed(v.ccurd_id)), "Current coefficients of barge");
    ASSERT_EQ(v.ccurq.dir.size1(), 3);
    EXPECT_FLOAT_EQ(v.ccurq.dir(2), PI_F);
    EXPECT_FLOAT_EQ(v.ccurq.dir(3), TWO_PI_F);
    // the 360-degree row is the 0 row with sway and yaw negated
    EXPECT_EQ(v.ccurq.table(3, 1), 1.0f);
    EXPECT_EQ(v.ccurq.table(3, 2), -2.0f);
    EXPECT_EQ(v.ccurq.table(3, 3), -3.0f);
    // A linear count of 0 leaves the linear table empty here, whereas the old layout fills in
    // zeros (see OldLayout).
    EXPECT_TRUE(v.ccurl.dir.empty());
    EXPECT_TRUE(v.ccurl.table.empty());
}

TEST_F(CurrentTest, MirrorSignsByDegreesOfFreedom) {
    struct Case {
        int dof6;
        std::vector<double> row90;
        std::vector<float> row270;
    };
    // Mirroring keeps surge and negates sway and yaw; with six degrees of freedom heave and pitch
    // also keep their sign and roll changes it.
    const Case cases[] = {{0, {1, 2, 3}, {1, -2, -3}}, {1, {1, 2, 3, 4, 5, 6}, {1, -2, 3, -4, 5, -6}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dof6);
        // The zero rows are as wide as row90, so every row of a file has the same number of
        // coefficients.
        const std::vector<double> zero(c.row90.size(), 0.0);
        const std::string file = lines_of({"23000  Current", "23100  3  3", row(23101, 0, zero), row(23102, 90, c.row90),
                                           row(23103, 180, zero), row(23201, 0, zero), row(23202, 90, c.row90),
                                           row(23203, 180, zero)});
        restart();
        ASSERT_EQ(read(file, c.dof6), 0);
        // Both tables were given the same rows and must come out alike. Directions 0, 90, 180 grow
        // to five with 270 and 360, and row 4 is the mirror of row 2, since 360 - 90 = 270.
        for (const DirectionTable* t : {&VESSEL_DAT.ccurq, &VESSEL_DAT.ccurl}) {
            ASSERT_EQ(t->dir.size1(), 5);
            EXPECT_NEAR(t->dir(4), 270.0f * deg, 1e-5);
            int j = 1;
            for (float w : c.row270) EXPECT_EQ(t->table(4, j++), w);
        }
    }
}

TEST_F(CurrentTest, SixCoefficientsForThreeDegreesOfFreedom) {
    const std::string file = lines_of({"23000  Current", "23100  2  0", row(23101, 0, {1, 2, 3, 4, 5, 6}),
                                       row(23102, 180, {7, 8, 9, 10, 11, 12})});
    ASSERT_EQ(read(file, 0), 0);
    // Columns 1, 2 and 6 are kept, so 7 8 9 10 11 12 becomes 7, 8, 12: yaw moves from the sixth
    // place to the third.
    EXPECT_EQ(VESSEL_DAT.ccurq.table(2, 1), 7.0f);
    EXPECT_EQ(VESSEL_DAT.ccurq.table(2, 2), 8.0f);
    EXPECT_EQ(VESSEL_DAT.ccurq.table(2, 3), 12.0f);
}

TEST_F(CurrentTest, TableToFullCircleTakenAsGiven) {
    const std::string file = lines_of({"23000  Current", "23100  3  0", row(23101, 0, {1, 2, 3}),
                                       row(23102, 180, {4, 5, 6}), row(23103, 360, {7, 8, 9})});
    ASSERT_EQ(read(file, 0), 0);
    ASSERT_EQ(VESSEL_DAT.ccurq.dir.size1(), 3);
    // Row 3 keeps the file's own 8; a mirrored row 1 would have given -2.
    EXPECT_EQ(VESSEL_DAT.ccurq.table(3, 2), 8.0f);
}

TEST_F(CurrentTest, Damping) {
    // six damping rows for a 3-degree-of-freedom vessel: rows 1, 2 and 6; the linear matrix from
    // rows and columns 1, 2 and 6
    std::string file = lines_of({"23000  Current", "23500  1.0  2.0  3.0"});
    // Row i holds 10 i, so a coefficient tells which row it was taken from.
    for (int i = 1; i <= 6; ++i) file += std::to_string(23500 + i) + "  " + std::to_string(10 * i) + "\n";
    file += "23600  0.0  0.0  0.0\n";
    for (int i = 1; i <= 6; ++i) {
        file += std::to_string(23600 + i);
        // Each entry spells its row and column: 62 is row 6, column 2.
        for (int j = 1; j <= 6; ++j) file += "  " + std::to_string(10 * i + j);
        file += "\n";
    }
    ASSERT_EQ(read(file, 0), 0);
    const VesselDat& v = VESSEL_DAT;
    EXPECT_EQ(v.current_flag, 1);
    // Damping records alone, with no 23100 block, are enough to set the current flag; the force
    // table stays empty.
    EXPECT_TRUE(v.ccurq.dir.empty());
    // `values` counts from 0, so index 2 is the third number on the 23500 line; coef and matrix
    // count from 1.
    EXPECT_EQ(v.cdmpq_r.values[2], 3.0f);
    EXPECT_EQ(v.cdmpq_r.coef(1), 10.0f);
    EXPECT_EQ(v.cdmpq_r.coef(2), 20.0f);
    EXPECT_EQ(v.cdmpq_r.coef(3), 60.0f);
    // Maps the stored index to the file's row or column: matrix(3, 2) must be 10 x 6 + 2 = 62.
    const int dof[3] = {1, 2, 6};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            EXPECT_EQ(v.cdmpl_r.matrix(i, j), static_cast<float>(10 * dof[i - 1] + dof[j - 1])) << i << "," << j;

    // six degrees of freedom take every row
    restart();
    ASSERT_EQ(read(file, 1), 0);
    EXPECT_EQ(VESSEL_DAT.cdmpq_r.coef(4), 40.0f);
    EXPECT_EQ(VESSEL_DAT.cdmpl_r.matrix(5, 3), 53.0f);
}

TEST_F(CurrentTest, Refusals) {
    // Five coefficients are neither three nor six. The message quotes the line without its
    // trailing blanks.
    refused(lines_of({"23000  Current", "23100  2  0", "23101 0 1 2 3 4 5  ", "23102 180 7 8 9 10 11"}), 0,
            "Wrong data on Korpa file: 23101 0 1 2 3 4 5");
    // The last direction decides: 270 is neither a half circle to mirror nor a full one.
    refused(lines_of({"23000  Current", "23100  2  0", row(23101, 0, {1, 2, 3}), row(23102, 270, {4, 5, 6})}), 0,
            "Current coefficients must be given for direction 180 deg or 360 deg");
    refused(lines_of({"23000  Current", "23100  4  0", row(23101, 0, {1, 2, 3}), row(23102, 90, {4, 5, 6}),
                      row(23103, 45, {4, 5, 6}), row(23104, 180, {4, 5, 6})}),
            0, "Direction of current coefficients are not given in increasing order");
    // The first row carries 23102 where 23101 is due.
    refused(lines_of({"23000  Current", "23100  2  0", row(23102, 0, {1, 2, 3}), row(23102, 180, {4, 5, 6})}), 0,
            "Wrong identifier encountered when reading quadratic current coefficients");
    refused(lines_of({"23000  Current", "23100  2  0", row(23101, 0, {1, 2, 3})}), 0, "Unexpected end of KORPA-file");
    // The unreadable x stands in row 23102; the message names 23101, the identifier before it.
    refused(lines_of({"23000  Current", "23100  2  0", row(23101, 0, {1, 2, 3}), "23102  180.0  4.0  x  6.0"}), 0,
            "KORPA file near line 23101 : Wrong number of coefficients");
    // a count far beyond any file is refused before a table is made
    refused(lines_of({"23000  Current", "23100  1.0E9  0"}), 0, "Table of 1000000000 directions is beyond the limit of 100000");
}

TEST_F(CurrentTest, HdxFileHoldsNoCurrentCoefficients) {
    // Starts at 0 so that the -1 checked below must come from RDRACO. Unit -10 is passed without
    // opening any file.
    int status = 0;
    RDRACO(-10, 0, VESSEL_DAT, test::message_unit, status);
    EXPECT_EQ(status, -1);
    const auto lines = screen();
    EXPECT_TRUE(has_line(lines, " *********** WARNING from RDRACO ************"));
    EXPECT_TRUE(has_line(lines, " HDX file does not hold current coefficients"));
}

// The old layout: a title line, 20000, the counts and rows by identifier, the damping records.
std::string old_file(int nq, const std::string& damping) {
    std::string f = lines_of({"Barge of the old file type", "20000  Old barge", "23100  " + std::to_string(nq) + "  0"});
    // Spreads nq directions evenly from 0 to 180: 0 and 180 for two rows, steps of 4.5 for 41. The
    // max keeps a single row from dividing by zero.
    for (int i = 1; i <= nq; ++i) f += row(23100 + i, 180.0 * (i - 1) / std::max(1, nq - 1), {1, 2, 3}) + "\n";
    return f + damping;
}

TEST_F(CurrentTest, OldLayout) {
    // yaw damping 1 per degree: 57.29578 per radian (linear), 3282.806 per radian squared (quadratic);
    // the sway-yaw coupling may be left out
    ASSERT_EQ(read(old_file(2, lines_of({"23501  5.0  6.0", "23502  7.0  8.0", "23503  1.0  1.0  0.5", "24100  3"})), 0), 0);
    const VesselDat& v = VESSEL_DAT;
    EXPECT_EQ(v.current_flag, 1);
    EXPECT_TRUE(trimmed(v.ccurd_id).empty());
    // On the 23501 to 23503 lines the first number is the quadratic damping and the second the
    // linear one; a third is the sway-yaw coupling.
    EXPECT_EQ(v.cdmpq_r.coef(1), 5.0f);
    EXPECT_EQ(v.cdmpl_r.matrix(2, 2), 8.0f);
    EXPECT_EQ(v.cdmpl_r.matrix(2, 3), 0.0f);
    EXPECT_NEAR(v.cdmpl_r.matrix(3, 3), 57.29578f, 1e-4);
    EXPECT_NEAR(v.cdmpq_r.coef(3), 3282.806f, 2e-3);
    // The coupling on the 23503 line is stored unconverted, unlike the one on 23502, which is
    // multiplied by 57.29578 (2.0 becomes 114.59).
    EXPECT_EQ(v.cdmpl_r.matrix(3, 2), 0.5f);
    ASSERT_EQ(v.ccurq.dir.size1(), 3);
    EXPECT_EQ(v.ccurq.table(3, 2), -2.0f);
    // no linear rows: a table of zeros at 0 and 180 degrees, mirrored
    ASSERT_EQ(v.ccurl.dir.size1(), 3);
    EXPECT_FLOAT_EQ(v.ccurl.dir(2), PI_F);
    EXPECT_EQ(v.ccurl.table(2, 1), 0.0f);

    // a 23503 line with two values before the wind block: the coupling is 0
    restart();
    ASSERT_EQ(read(old_file(2, lines_of({"23501  5.0  6.0", "23502  7.0  8.0  2.0", "23503  1.0  1.0", "24100  3"})), 0), 0);
    EXPECT_EQ(VESSEL_DAT.cdmpl_r.matrix(3, 2), 0.0f);
    EXPECT_NEAR(VESSEL_DAT.cdmpl_r.matrix(2, 3), 2.0f * 57.29578f, 1e-3);
}

TEST_F(CurrentTest, OldLayoutFailures) {
    restart();
    // 41 directions are one more than the old layout takes. Its read errors return status 1, not
    // the -1 of the present layout.
    EXPECT_EQ(read(old_file(41, lines_of({"23501  5.0  6.0"})), 0), 1);
    auto lines = screen();
    EXPECT_TRUE(has_line(lines, "   NDIRCU =   41   MAX. NDIRCU =   40"));
    EXPECT_TRUE(has_line(lines, "   ***  ERROR RETURN FROM RDRACO_OLD  ***"));
    EXPECT_EQ(VESSEL_DAT.current_flag, 0);

    restart();
    std::string wrong = old_file(2, lines_of({"23501  5.0  6.0"}));
    // The first "23102" in the text is the identifier of the second row, so the reader meets 23103
    // where it wants 23102.
    wrong.replace(wrong.find("23102"), 5, "23103");
    EXPECT_EQ(read(wrong, 0), 1);
    lines = screen();
    const int at = test::index_of(lines, "   ERROR READING CURRENT FORCE COEFFICIENTS FROM");
    // Stops the test when the heading is missing, before `at` is used to index the lines that
    // follow it.
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines[static_cast<std::size_t>(at + 1)], "   INPUT FILE  ( UNIT =   10)");
    EXPECT_EQ(lines[static_cast<std::size_t>(at + 2)], "   IDENTIFIER =  23103");
    EXPECT_EQ(lines[static_cast<std::size_t>(at + 3)], "   WANTED IDENTIFIER =23102");

    restart();
    // Both force rows read well and the file ends where the damping records should begin, hence
    // 23102 as the last identifier.
    EXPECT_EQ(read(old_file(2, ""), 0), 1);
    lines = screen();
    EXPECT_TRUE(has_line(lines, "   ERROR CAUSED BY END OF INPUT FILE"));
    EXPECT_TRUE(has_line(lines, "   UNIT=  10 LAST IDENTIFIER :  23102"));

    // Asking for six degrees of freedom from an old file ends in status -1, unlike the read errors
    // above.
    refused(old_file(2, lines_of({"23501  5.0  6.0"})), 1, "Old Korpa file type does not contain 6 dof data");
}

}  // namespace
}  // namespace pelhor
