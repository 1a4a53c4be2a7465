// Mass, added mass and hydrostatic stiffness from the KORPA vessel file: the block layouts for 3 and
// 6 degrees of freedom, the old file type, and the refusals and failures with their reports.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>

#include "model/error_reporter.h"
#include "reader_fixture.h"
#include "vesseldata/hdx_fixture.h"
#include "services/text.h"
#include "vesseldata/vessel_mass.h"

namespace pelhor {
namespace {

using test::has_line;
using test::lines_of;

// Element (i, j) of the file's structural mass is 10 i + j; the added mass is half of it, so the
// total is 1.5 (10 i + j) and a hand check needs no table.
std::string matrix_rows(int first_id, int columns, double factor) {
    std::string text;
    for (int i = 1; i <= columns; ++i) {
        // Identifiers run up by one per row from first_id, so a 6-column block starting at 11101
        // ends at 11106. The number of columns also sets the number of rows, which keeps the block
        // square.
        text += std::to_string(first_id + i - 1);
        for (int j = 1; j <= columns; ++j) text += "  " + std::to_string(factor * (10 * i + j));
        text += "\n";
    }
    return text;
}

// The structural rows start at 11101 and the added mass rows at 11201, each block columns x
// columns. Because the two factors are 1.0 and 0.5, a test can tell structural from total mass:
// element (3, 2) is 32 in one and 48 in the other.
std::string mass_block(int columns) {
    return "11000  Barge mass, loaded\n11100  0.0  0.0  0.0\n" + matrix_rows(11101, columns, 1.0) +
           matrix_rows(11201, columns, 0.5);
}

// Row 12100 carries two separate values ahead of the matrix; the three rows after it form a
// symmetric 3 x 3 matrix, with 2.0E5 in both (1, 3) and (3, 1).
const std::string stiffness_block =
    "12000  Hydrostatic stiffness\n12100  2.5  7.5\n12101  1.0E6  0.0  2.0E5\n12102  0.0  3.0E8  0.0\n"
    "12103  2.0E5  0.0  4.0E9\n";

class MassTest : public test::ReaderTest {
protected:
    // Opens the text as the vessel file and reads it into the global VESSEL_DAT, which the tests
    // then inspect. The results asserted below are 0 for success, -1 for a refused file and 1 for
    // an end of file or an unreadable record.
    int read(const std::string& text, int dof6, int kind = 1) {
        open(text);
        // 99 is none of the expected results, so a read that never set the status could not pass
        // for one.
        int ierr = 99;
        RMASS(kind, test::vessel_unit, dof6, VESSEL_DAT, test::message_unit, ierr);
        return ierr;
    }
};

TEST_F(MassTest, ThreeDegreesOfFreedomFromSixColumnRows) {
    ASSERT_EQ(read(mass_block(6), 0), 0);
    const VesselDat& v = VESSEL_DAT;
    // The three degrees of freedom are picked out of the six by row and column 1, 2 and 6. Element
    // (1, 3) of the result is therefore the file's (1, 6): 16 structural and 24 in total, not 13
    // and 19.5.
    const int dof[3] = {1, 2, 6};
    ASSERT_EQ(v.mass_r.matrix.size1(), 3);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            const float s = static_cast<float>(10 * dof[i - 1] + dof[j - 1]);
            EXPECT_FLOAT_EQ(v.mass_r.structural_mass(i, j), s) << i << "," << j;
            EXPECT_FLOAT_EQ(v.mass_r.matrix(i, j), 1.5f * s) << i << "," << j;
        }
    EXPECT_EQ(std::string(trimmed(v.mass_id)), "Barge mass, loaded");
}

// With three columns nothing is picked out: the file's (3, 2) stays (3, 2), 32 x 1.5 = 48, where a
// six-column file would give 62 x 1.5 = 93 there.
TEST_F(MassTest, ThreeDegreesOfFreedomFromThreeColumnRows) {
    ASSERT_EQ(read(mass_block(3), 0), 0);
    EXPECT_FLOAT_EQ(VESSEL_DAT.mass_r.matrix(3, 2), 1.5f * 32);
    EXPECT_FLOAT_EQ(VESSEL_DAT.mass_r.structural_mass(2, 3), 23.0f);
}

TEST_F(MassTest, SixDegreesOfFreedomWithStiffness) {
    // A value the file does not hold, so that 3.0e8 further down can only have come from this
    // read.
    VESSEL_DAT.stif_r.matrix(2, 2) = -1.0f;
    ASSERT_EQ(read(mass_block(6) + stiffness_block, 1), 0);
    const VesselDat& v = VESSEL_DAT;
    EXPECT_FLOAT_EQ(v.mass_r.matrix(4, 5), 1.5f * 45);
    EXPECT_FLOAT_EQ(v.mass_r.structural_mass(6, 1), 61.0f);
    EXPECT_FLOAT_EQ(v.stif_r.matrix(1, 1), 1.0e6f);
    EXPECT_FLOAT_EQ(v.stif_r.matrix(3, 1), 2.0e5f);
    EXPECT_FLOAT_EQ(v.stif_r.matrix(2, 2), 3.0e8f);
    // values counts from 0, unlike the matrices' (i, j), which count from 1; index 1 is the second
    // number of row 12100.
    EXPECT_FLOAT_EQ(v.stif_r.values[1], 7.5f);
}

// The file does hold a stiffness block, yet a read in 3 degrees of freedom must neither store it
// nor clear what was there: the -1 set beforehand has to survive.
TEST_F(MassTest, ThreeDegreesOfFreedomLeaveTheStiffness) {
    VESSEL_DAT.stif_r.matrix(2, 2) = -1.0f;
    ASSERT_EQ(read(mass_block(3) + stiffness_block, 0), 0);
    EXPECT_EQ(VESSEL_DAT.stif_r.matrix(2, 2), -1.0f);
}

TEST_F(MassTest, OldFileType) {
    // m 1000, I66 5, a1 0.1, a2 0.5, a6 0.2: (1 + a1) m, (1 + a2) m, (1 + a6) I66 on the diagonal
    const std::string old = lines_of({"20000  Old barge", "22100  1000.0  5.0  0.1  0.5  0.2"});
    ASSERT_EQ(read(old, 0), 0);
    const VesselDat& v = VESSEL_DAT;
    EXPECT_FLOAT_EQ(v.mass_r.matrix(1, 1), 1100.0f);
    EXPECT_FLOAT_EQ(v.mass_r.matrix(2, 2), 1500.0f);
    EXPECT_FLOAT_EQ(v.mass_r.matrix(3, 3), 6.0f);
    EXPECT_EQ(v.mass_r.matrix(1, 2), 0.0f);
    // The old record gives only the combined diagonal, so the structural mass stays empty and must
    // be tested with empty() before it is indexed.
    EXPECT_TRUE(v.mass_r.structural_mass.empty());
    EXPECT_EQ(std::string(trimmed(v.mass_id)), "Old barge");
}

TEST_F(MassTest, Refusals) {
    struct Case {
        const char* what;
        std::string text;
        int dof6;
        std::string message;
    };
    // The last case runs out of records too, but after a complete structural matrix, and counts as
    // a refusal with -1. A mass block with no rows at all gives 1 instead, as EndOfFileReports
    // checks.
    const Case cases[] = {
        {"three values in 6 DOF", mass_block(3), 1, " Expected mass matrix on file to be 6 x 6"},
        {"old type in 6 DOF", lines_of({"20000  Old barge", "22100  1000.0  5.0  0.1  0.5  0.2"}), 1,
         " Old KORPA file type incompatible with 6-DOF LF"},
        {"roll and pitch extension", "15000  Extension\n" + mass_block(3), 0,
         " Uncoupled roll + pitch extension no longer supported"},
        {"four values in 3 DOF", lines_of({"11000 Mass", "11101 1 2 3 4", "11102 1 2 3 4"}), 0,
         " Expected mass matrix on file to be 3 x 3 or 6 x 6"},
        {"stiffness before mass", stiffness_block + mass_block(6), 1,
         " No mass block 11000 before the stiffness block 12000"},
        {"no added mass", lines_of({"11000 Mass", "11101 1 2 3", "11102 1 2 3", "11103 1 2 3"}), 0,
         " Unexpexted end of file reading KORPA file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture object and the global state, so each begins with a restart
        // to keep the messages and error status of the previous case out of its checks.
        restart();
        EXPECT_EQ(read(c.text, c.dof6), -1);
        const auto lines = screen();
        EXPECT_TRUE(has_line(lines, " *********** ERROR in RMAKOR ************"));
        EXPECT_TRUE(has_line(lines, c.message));
        // A failure is reported at two levels: RMAKOR first says what is wrong with the file, then
        // RMASS adds its own banner and a general line. Both have to appear.
        EXPECT_TRUE(has_line(lines, "       ***** Error in routine RMASS *****"));
        EXPECT_TRUE(has_line(lines, " Error in reading mass data from KORPA file"));
        EXPECT_EQ(ERRGET(), 1);
    }
}

TEST_F(MassTest, EndOfFileReports) {
    struct Case {
        const char* what;
        std::string text;
        int dof6;
        std::string last;  // the line with the unit and the last identifier
    };
    // The identifier expected is that of the last record in the file, so 11206 in the first case
    // shows that both 6 x 6 matrices were passed before the search for the stiffness ran out.
    const Case cases[] = {
        // 6 degrees of freedom look for the stiffness after the mass
        {"no stiffness block", mass_block(6), 1, "   UNIT =   10    LAST IDENTIFIER : 11206"},
        // a mass block without rows: nothing to give
        {"mass block without rows", lines_of({"11000 Mass", "11100 0 0 0"}), 0,
         "   UNIT =   10    LAST IDENTIFIER : 11100"},
        {"no mass block", lines_of({"30000 Transfer functions"}), 0, "   UNIT =   10    LAST IDENTIFIER : 30000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        EXPECT_EQ(read(c.text, c.dof6), 1);
        const auto lines = screen();
        const int at = test::index_of(lines, "   ERROR CAUSED BY END OF INPUT KORPA FILE");
        // The remaining checks go by position relative to this line, from the blank line just
        // before it to the return message four lines after it, so a line added to or dropped from
        // the report breaks them.
        ASSERT_GE(at, 2);
        EXPECT_EQ(lines[static_cast<std::size_t>(at - 1)], "");
        EXPECT_EQ(lines[static_cast<std::size_t>(at + 1)], c.last);
        EXPECT_EQ(lines[static_cast<std::size_t>(at + 4)], "   **r*  ERROR RETURN FROM RMAKOR  ***");
        EXPECT_TRUE(has_line(lines, " Error in reading mass data from KORPA file"));
    }
}

TEST_F(MassTest, OldTypeFailures) {
    restart();
    EXPECT_EQ(read(lines_of({"20000  Old barge", "22200  1000.0  5.0  0.1  0.5  0.2"}), 0), 1);
    auto lines = screen();
    const int at = test::index_of(lines, "   ERROR READING VESSEL MASS FROM");
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines[static_cast<std::size_t>(at + 1)], "   INPUT KORPA FILE ( UNIT =   10 )");
    EXPECT_EQ(lines[static_cast<std::size_t>(at + 2)], "   IDENTIFIER =  22200");
    EXPECT_EQ(lines[static_cast<std::size_t>(at + 3)], "   WANTED IDENTIFIER = 22100");

    restart();
    // Here the identifier is the wanted one but its second value is not a number. The status is 1
    // as for the wrong identifier above, and only the report tells the two apart.
    EXPECT_EQ(read(lines_of({"20000  Old barge", "22100  1000.0  heavy"}), 0), 1);
    lines = screen();
    EXPECT_TRUE(has_line(lines, "   ERROR READING KORPA INPUT FILE"));
    EXPECT_TRUE(has_line(lines, "   UNIT=  10      IOSTAT=   59"));
}

// The results file: the chosen body's matrices turned into the program's axes (sway, heave, pitch
// and yaw change sign; element (i, j) takes both signs) and the stiffness from the restoring matrix.
class HdxMassTest : public test::HdxTest {};

test::HdxModel hdx_masses() {
    auto six = [](std::initializer_list<std::tuple<int, int, float>> entries) {
        std::array<float, 36> a{};
        // Entries are given as row and column from 1 and stored row by row: (2, 6) lands at 6 x 1
        // + 5 = 11. Whatever is not listed stays zero.
        for (const auto& [r, c, v] : entries) a[static_cast<std::size_t>(6 * (r - 1) + c - 1)] = v;
        return a;
    };
    test::HdxModel m;
    m.globals(9.80665f, 1025.0f);
    m.body(1, 1);
    m.body(2, 2);
    m.result(1, 1, 0.0f, 1, 0.5f);
    // Body 1 has a mass of 5 only to differ from body 2's 1000, so reading the wrong body shows at
    // once in element (1, 1).
    m.matrix(1, 1, 0, 11, six({{1, 1, 5.0f}}));
    m.matrix(2, 2, 0, 11, six({{1, 1, 1000.0f}, {1, 2, 10.0f}, {1, 4, 20.0f}, {2, 6, 30.0f}}));
    m.matrix(3, 2, 1, 12, six({{1, 1, 100.0f}}));
    m.matrix(4, 2, 0, 31, six({{3, 3, 1.0e6f}, {3, 4, 2.0e5f}, {3, 5, 5.0e4f}, {4, 4, 3.0e8f}, {5, 5, 4.0e9f}}));
    return m;
}

TEST_F(HdxMassTest, ChosenBodyInTheProgramsAxes) {
    // Supplies the body number that the read asks for, since the model holds two bodies.
    answers("2\n");
    ASSERT_EQ(open_model(hdx_masses(), test::HdxForm::formatted), 0);
    int st = -9;
    RMASS(2, -test::vessel_unit, 1, VESSEL_DAT, test::message_unit, st);
    ASSERT_EQ(st, 0);
    const auto& v = VESSEL_DAT;
    // The total is the structural 1000 plus the added 100, both taken from body 2.
    EXPECT_EQ(v.mass_r.matrix(1, 1), 1100.0f);
    EXPECT_EQ(v.mass_r.structural_mass(1, 1), 1000.0f);
    EXPECT_EQ(v.mass_r.added_mass(1, 1), 100.0f);
    // The sign is the product of those of row and column. Surge with sway is 1 x -1, so 10 becomes
    // -10; surge with roll is 1 x 1 and sway with yaw -1 x -1, so 20 and 30 keep their sign.
    EXPECT_EQ(v.mass_r.matrix(1, 2), -10.0f);
    EXPECT_EQ(v.mass_r.matrix(1, 4), 20.0f);
    EXPECT_EQ(v.mass_r.matrix(2, 6), 30.0f);
    // heave, roll, pitch with t = (-1, 1, -1)
    EXPECT_EQ(v.stif_r.matrix(1, 1), 1.0e6f);
    // The stiffness is a 3 x 3 matrix cut from rows and columns 3 to 5 of the file's 6 x 6, so (1,
    // 2) here is its (3, 4).
    EXPECT_EQ(v.stif_r.matrix(1, 2), -2.0e5f);
    EXPECT_EQ(v.stif_r.matrix(1, 3), 5.0e4f);
    EXPECT_EQ(v.stif_r.matrix(2, 2), 3.0e8f);
    EXPECT_EQ(v.stif_r.matrix(3, 3), 4.0e9f);
    EXPECT_EQ(trimmed(v.mass_id), "Test vessel from a hydrodynamic analysis");
}

TEST_F(HdxMassTest, FileWithoutTextIsAFailedRead) {
    answers("2\n");
    test::HdxModel m = hdx_masses();
    m.text.clear();
    // Opening still succeeds without the text; the failure only comes when RMASS reads the mass.
    // The status therefore starts at 0, which would fail the check for a negative result if it
    // were left alone.
    ASSERT_EQ(open_model(m, test::HdxForm::direct), 0);
    int st = 0;
    RMASS(2, -test::vessel_unit, 1, VESSEL_DAT, test::message_unit, st);
    EXPECT_LT(st, 0);
    const auto lines = screen();
    EXPECT_TRUE(has_line(lines, "       ***** Error in routine RMASS *****"));
    EXPECT_TRUE(has_line(lines, " Error in reading mass data from HDX file"));
}

}  // namespace
}  // namespace pelhor
