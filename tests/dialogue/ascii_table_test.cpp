/*
 * Runs RASCIIN on small text files written into the fixture's temporary folder and checks counts,
 * values, status and listing messages. A call with first argument -2 examines a file and fills the
 * header, column and row counts of a Table; a call with 2 then uses those counts to fill the
 * array. A test that reads without scanning first has to set the header and sample counts itself.
 * The expected status is 0 for a full read, 1 for a shortened read with a warning and -1 for an
 * error.
 */
#include "dialogue/ascii_table.h"

#include <algorithm>
#include <vector>

#include "dialogue_fixture.h"

using namespace pelhor;
using namespace pelhor::testing;

using AsciiTable = DialogueRun;

namespace {

// Carries the results of a scan into the read that follows, so both must be given the same Table.
// The array has the 501 by 26 extent passed to RASCIIN as ND1 and ND2.
struct Table {
    int nsamp = 0, header = 0, ncol = 0, nrow = 0, status = 0;
    double samp = 0;
    std::vector<double> arr = std::vector<double>(501 * 26, 0.0);
    // Row i and column j count from 1 and columns lie one after another: at(50, 2) is element 1 *
    // 501 + 49 = 550.
    double at(int i, int j) const { return arr[static_cast<std::size_t>((j - 1) * 501 + (i - 1))]; }
};

// Scan and read as the wave spectrum input does: ND1 501, ND2 26, messages to the listing.
void scan(Table& t, const std::string& name) {
    RASCIIN(-2, 1, 40, name, 501, 26, 0, t.nsamp, t.header, t.arr, t.ncol, t.nrow, t.samp, 1, 0, 6, 0, t.status);
}
void read(Table& t, const std::string& name) {
    // The sample count goes in as the number of rows wanted and comes back as the number
    // delivered, so it is set from the scanned row count before each read.
    t.nsamp = t.nrow;
    RASCIIN(2, 1, 40, name, 501, 26, t.ncol, t.nsamp, t.header, t.arr, t.ncol, t.nrow, t.samp, 1, 0, 6, 0, t.status);
}

}  // namespace

TEST_F(AsciiTable, CommentsAndTwoColumns) {
    std::string text = "Wave spectrum\nfrequency  density\n";
    // std::to_string writes six decimals, so the first row is "0.010000 , 1"; the comma between
    // blanks must count as one separator.
    for (int i = 1; i <= 50; ++i) text += std::to_string(0.01 * i) + " , " + std::to_string(i * i) + "\n";
    write_file(dir / "numspe.dat", text);
    Table t;
    scan(t, "numspe.dat");
    EXPECT_EQ(t.status, 0);
    EXPECT_EQ(t.header, 2);
    EXPECT_EQ(t.ncol, 2);
    EXPECT_EQ(t.nrow, 50);
    read(t, "numspe.dat");
    EXPECT_EQ(t.status, 0);
    EXPECT_EQ(t.nsamp, 50);
    EXPECT_DOUBLE_EQ(t.at(1, 1), 0.01);
    EXPECT_DOUBLE_EQ(t.at(50, 1), 0.5);
    EXPECT_DOUBLE_EQ(t.at(50, 2), 2500.0);
    // A scan and a read that both succeed leave the listing empty.
    EXPECT_EQ(listing(), "");
}

TEST_F(AsciiTable, OnlyTwentyColumnsAreSeen) {
    std::string text = "header\n";
    for (int r = 1; r <= 4; ++r) {
        // Each value tells its place, row 4 and column 20 being 420, so a shifted or transposed
        // read shows up in the checks below.
        for (int c = 1; c <= 25; ++c) text += std::to_string(100 * r + c) + " ";
        text += "\n";
    }
    write_file(dir / "wide.dat", text);
    Table t;
    scan(t, "wide.dat");
    EXPECT_EQ(t.ncol, 20);
    EXPECT_EQ(t.nrow, 4);
    read(t, "wide.dat");
    EXPECT_EQ(t.status, 0);
    EXPECT_EQ(t.at(4, 20), 420.0);
    EXPECT_EQ(t.at(2, 1), 201.0);
}

TEST_F(AsciiTable, NumericLineWithTextBeforeData) {
    // "3 rows follow" counts as a numeric line: NROW is one larger than the rows, and the read
    // ends at the end of the file with a warning
    write_file(dir / "t.dat", "comment\n3 rows follow\n1 2\n3 4\n5 6\n");
    Table t;
    scan(t, "t.dat");
    EXPECT_EQ(t.header, 2);
    EXPECT_EQ(t.nrow, 4);
    read(t, "t.dat");
    // Four rows were asked for, but only three follow the two header lines.
    EXPECT_EQ(t.status, 1);
    EXPECT_EQ(t.nsamp, 3);
    EXPECT_EQ(t.at(3, 2), 6.0);
    EXPECT_TRUE(listing_has_line(" *** WARNING from routine RASCIIN"));
}

TEST_F(AsciiTable, OneColumnStopsAtTheMarker) {
    write_file(dir / "one.dat", "values\n1.5\n2.5\n-99999.0\n4\n");
    Table t;
    scan(t, "one.dat");
    EXPECT_EQ(t.ncol, 1);
    EXPECT_EQ(t.nrow, 4);
    read(t, "one.dat");
    EXPECT_EQ(t.status, 0);  // all four values were read
    // Asking for six samples where the file has four makes the read end early, and only then does
    // the marker cut the count: 1.5 and 2.5 remain.
    t.nsamp = 6;
    RASCIIN(2, 1, 40, "one.dat", 501, 26, 1, t.nsamp, t.header, t.arr, t.ncol, t.nrow, t.samp, 1, 0, 6, 0, t.status);
    EXPECT_EQ(t.status, 1);
    EXPECT_EQ(t.nsamp, 2);  // the samples before the first marker value
    // The marker stands third in the file, yet the array holds zero there after the shortened
    // read.
    EXPECT_EQ(t.at(3, 1), 0.0);
    EXPECT_TRUE(listing_has_line("     Number of samples read without error=      2"));
    EXPECT_TRUE(listing_has_line("      Parameter NSAMP  =   6 is changed to   2"));
}

TEST_F(AsciiTable, ParameterErrorsAndMissingFile) {
    Table t;
    // One dimension too many rows: 600 exceeds ND1 = 501. The file x.dat is never written, so the
    // messages expected here are about parameters alone.
    t.nsamp = 600;
    RASCIIN(2, 1, 40, "x.dat", 501, 26, 2, t.nsamp, t.header, t.arr, t.ncol, t.nrow, t.samp, 1, 0, 6, 0, t.status);
    EXPECT_EQ(t.status, -1);
    EXPECT_TRUE(listing_has_line("      Parameter ND1    = 501"));
    EXPECT_TRUE(listing_has_line("      Parameter NSAMP  = 600 NOT allowed"));
    // Back within ND1, which leaves the number of series as the parameter at fault in the next two
    // calls.
    t.nsamp = 10;
    RASCIIN(2, 1, 40, "x.dat", 501, 26, 0, t.nsamp, t.header, t.arr, t.ncol, t.nrow, t.samp, 1, 0, 6, 0, t.status);
    EXPECT_TRUE(listing_has_line("      Parameter NSER   =   0 NOT allowed"));
    RASCIIN(2, 1, 40, "x.dat", 501, 26, -1, t.nsamp, t.header, t.arr, t.ncol, t.nrow, t.samp, 1, 0, 6, 0, t.status);
    EXPECT_EQ(t.status, -1);
    EXPECT_TRUE(listing_has_line("      Parameter NSER   =  -1 NOT allowed"));
    scan(t, "missing.dat");
    EXPECT_EQ(t.status, -1);
    EXPECT_TRUE(listing_has_line(" *** ERROR ** CANNOT OPEN FILE missing.dat"));
    EXPECT_TRUE(listing_has_line(" *** ERROR in routine RASCIIN"));
}

TEST_F(AsciiTable, OneNumberHeaderLinesMakeAOneColumnTable) {
    // Only "numbers" counts as header. The five lines from 2 to "2.0 9" are the rows, and the
    // second number on the last two does not raise the column count.
    write_file(dir / "h.dat", "numbers\n2\n3\n0.5\n1.0 9\n2.0 9\n");
    Table t;
    scan(t, "h.dat");
    EXPECT_EQ(t.header, 1);
    EXPECT_EQ(t.ncol, 1);
    EXPECT_EQ(t.nrow, 5);
}

TEST_F(AsciiTable, ReadFailures) {
    // two series: the third row cannot be decoded; the two rows before it are kept with a warning
    write_file(dir / "t2.dat", "head\n1 2\n3 4\nx y\n");
    Table t;
    // No scan is made here, so the header and row counts are given by hand.
    t.header = 1;
    t.nsamp = 3;
    RASCIIN(2, 1, 40, "t2.dat", 501, 26, 2, t.nsamp, t.header, t.arr, t.ncol, t.nrow, t.samp, 1, 0, 6, 0, t.status);
    EXPECT_EQ(t.status, 1);
    EXPECT_EQ(t.nsamp, 2);
    EXPECT_EQ(t.at(2, 2), 4.0);
    // file line 4 in eight columns; the first number of the last row read as E14.6
    const std::vector<std::string> warning = {" ",
                                              " *** WARNING from routine RASCIIN",
                                              " ",
                                              " *** ERROR in reading from file: t2.dat",
                                              "     Not possible to decode line       4",
                                              "     First number read from previous line=  0.300000E+01"};
    EXPECT_EQ(listing_lines(), warning);

    // no row at all: an error
    TearDown();
    // Starts the next case with a new folder and a new listing, so earlier messages cannot satisfy
    // its checks. The framework calls TearDown once more at the end, so each one made by hand
    // needs a SetUp after it. The Table keeps its values.
    SetUp();
    write_file(dir / "t0.dat", "head\n");
    t.header = 1;
    t.nsamp = 3;
    RASCIIN(2, 1, 40, "t0.dat", 501, 26, 2, t.nsamp, t.header, t.arr, t.ncol, t.nrow, t.samp, 1, 0, 6, 0, t.status);
    EXPECT_EQ(t.status, -1);
    EXPECT_EQ(t.nsamp, 0);
    EXPECT_TRUE(listing_has_line(" *** ERROR in routine RASCIIN"));
    // No row came before the failure, so there is no previous number to report.
    EXPECT_FALSE(listing_contains("First number read"));

    // more header lines than the file holds: the line that cannot be read and the file format
    TearDown();
    SetUp();
    write_file(dir / "h2.dat", "one\ntwo\n");
    t.header = 5;
    t.nsamp = 3;
    RASCIIN(2, 1, 40, "h2.dat", 501, 26, 2, t.nsamp, t.header, t.arr, t.ncol, t.nrow, t.samp, 1, 0, 6, 0, t.status);
    EXPECT_EQ(t.status, -1);
    const auto l = listing_lines();
    auto at = std::find(l.begin(), l.end(), " *** ERROR reading line     3 from file");
    ASSERT_NE(at, l.end());
    // The message naming the file must stand directly above the one naming the line.
    EXPECT_EQ(at[-1], " *** ERROR in reading from file: h2.dat");
    EXPECT_TRUE(listing_has_line("     File format :"));
    EXPECT_TRUE(listing_has_line("      (First significant character must be non-numeric)"));
    EXPECT_EQ(l.back(), " ");
    EXPECT_EQ(l[l.size() - 2], "           Arr(NROW,1) Arr(NROW,3)   .    .  Arr(NROW,NCOL)");

    // more than 100 values per row
    TearDown();
    SetUp();
    write_file(dir / "w.dat", "1\n");
    // Sized for ND1 = 2 and ND2 = 101, so that 101 series fit the array and exceed only the limit
    // of 100.
    std::vector<double> arr(2 * 101);
    int nsamp = 1, header = 0, ncol = 0, nrow = 0, status = 0;
    double samp = 0;
    RASCIIN(2, 1, 40, "w.dat", 2, 101, 101, nsamp, header, arr, ncol, nrow, samp, 1, 0, 6, 0, status);
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(listing_has_line("      Parameter NCMAX  = 100"));
    EXPECT_TRUE(listing_has_line("      Parameter NSREAD = 101 NOT allowed"));

    // one series ending early: the last value read as E16.8
    TearDown();
    SetUp();
    write_file(dir / "one.dat", "v\n1.5\n2.5\n");
    t.header = 1;
    t.nsamp = 3;
    RASCIIN(2, 1, 40, "one.dat", 501, 26, 1, t.nsamp, t.header, t.arr, t.ncol, t.nrow, t.samp, 1, 0, 6, 0, t.status);
    EXPECT_EQ(t.status, 1);
    EXPECT_TRUE(listing_has_line("     Last sample read =  0.25000000E+01"));
}
