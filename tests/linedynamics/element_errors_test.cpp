/*
 * Pins down the exact text that ERRRET and the two value printers write, and what ERRRET does to
 * the caller's status. A UnitOutput is set up before the calls, and its captured lines are
 * compared character by character, so a changed blank or field width fails.
 */
#include "linedynamics/element_errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line_fixture.h"

namespace pelhor {
namespace {

using test::OUT_UNIT;
using Lines = std::vector<std::string>;

TEST(Errret, WarningKeepsThePositiveStatus) {
    test::UnitOutput out;
    int status = 1;
    ERRRET("DPWAVN", 1, OUT_UNIT, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out.lines(), (Lines{"", "   *** WARNING FROM ROUTINE - DPWAVN -      ***",
                                  "   *** AT OR NEAR LABEL    1, IERR =    1   ***", ""}));
}

TEST(Errret, ErrorKeepsTheNameAsGiven) {
    test::UnitOutput out;
    int status = -1;
    ERRRET("DLINT ", 1011, OUT_UNIT, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(out.lines(), (Lines{"", "   *** ERROR RETURN FROM ROUTINE - DLINT  - ***",
                                  "   *** AT OR NEAR LABEL 1011, IERR =   -1   ***", ""}));
}

// A zero status is printed as 0? and treated as an error: ERRRET lowers the caller's variable to
// -1 and adds the NB line.
TEST(Errret, ZeroStatusBecomesMinusOne) {
    test::UnitOutput out;
    int status = 0;
    ERRRET("FD1SEA", 7300, OUT_UNIT, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(out.lines(), (Lines{"", "   *** ERROR RETURN FROM ROUTINE - FD1SEA - ***",
                                  "   *** AT OR NEAR LABEL 7300, IERR =    0?  ***",
                                  "   *** NB - IERR DECREMENTED TO -1          ***", ""}));
}

// 12345 needs five digits but the label field holds four, so asterisks are printed while the
// status field stays readable.
TEST(Errret, LabelBeyondFourDigitsOverflowsItsField) {
    test::UnitOutput out;
    ERRRET("X", 12345, OUT_UNIT, 2);
    EXPECT_EQ(out.lines()[2], "   *** AT OR NEAR LABEL ****, IERR =    2   ***");
}

TEST(Prval, LabelledValues) {
    test::UnitOutput out;
    PRVALR("EPS", 1.5e-3, OUT_UNIT);
    PRVALI("NEQ", 42, OUT_UNIT);
    EXPECT_EQ(out.lines(), (Lines{"       EPS    :    1.5000000000E-03", "       NEQ    :       42"}));
}

}  // namespace
}  // namespace pelhor
