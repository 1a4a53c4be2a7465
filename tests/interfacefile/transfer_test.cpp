// Whole-file transfer: sequential files copied into a scratch direct-access file and read back by
// reference, a long record moved in pieces, refused combinations, and the option that copies only
// the hierarchy groups of a direct-access file. Expected words are the ones the input files hold.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "interfacefile/records.h"
#include "interfacefile/results_writer.h"
#include "interfacefile/selection.h"
#include "interfacefile/sequential_fixture.h"
#include "services/format.h"

namespace pelhor {
namespace {

using namespace interfacefile_test;

const std::string E1 = "  1.00000000E+00", E2 = "  2.00000000E+00", E3 = "  3.00000000E+00", E4 = "  4.00000000E+00",
                  E7 = "  7.00000000E+00", E8 = "  8.00000000E+00", HALF = "  5.00000000E-01";
const std::string BLANKS(8, ' ');

// A value in a 16-column field (F16.1), written without the program's formatter.
std::string f16(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%16.1f", v);
    return b;
}

class WholeFileCopyTest : public SequentialTest {
protected:
    // The copy as the hydrodynamic results file is opened: the file on the input unit, a scratch
    // direct-access file as output.
    int copy(const std::string& file, const std::string& form) {
        input(file, form);
        std::string status = "SCRATCH";
        OPEN73(1, " ", " ", "HDN", status);
        int in = IN_UNIT, out = 1, ierr = -1;
        FSEL73(in, form, out, "TUVELD", 0, ierr);
        EXPECT_EQ(ierr, 0);
        MRES73(0, ierr);
        int md = 1, md2 = 1, e = 0;
        FSEL73(md, "TUVELD", md2, "TUVELD", 0, e);
        return ierr;
    }
    std::vector<float> fetch(const std::string& group, int ref, int lenrec = 36) {
        std::vector<float> r(static_cast<std::size_t>(lenrec));
        int nwr = 0, ierr = 0;
        const int refs[] = {ref};
        GRES73(group, nwr, refs, 1, r, lenrec, ierr);
        EXPECT_EQ(ierr, 0) << group;
        r.resize(static_cast<std::size_t>(std::max(nwr, 0)));
        return r;
    }
};

TEST_F(WholeFileCopyTest, FormattedFileEndingInIendZeroIsCopiedWhole) {
    text_file("all.hdx", {"CPDATA  " + E3 + E7 + E8, "WDRESREF" + E7 + E1 + E1 + E1, BLANKS + E1 + E1 + HALF,
                          "GNODE   " + E1 + E2 + E3 + E4, "CPDATA  " + E2 + E4, "IEND    " + BLANKS + "    0.00"});
    EXPECT_EQ(copy("all.hdx", "FORMATTED"), 7301);
    EXPECT_EQ(fetch("CPDATA", 1), (std::vector<float>{3, 7, 8}));
    EXPECT_EQ(fetch("CPDATA", 2), (std::vector<float>{2, 4}));
    EXPECT_EQ(fetch("WDRESREF", 1), (std::vector<float>{7, 1, 1, 1, 1, 1, 0.5f}));
    // a GNODE record holds its reference in word 3
    EXPECT_EQ(fetch("GNODE", 2), (std::vector<float>{5, 1, 2, 3, 4}));
}

TEST_F(WholeFileCopyTest, LongCountedRecordReachesTheDirectAccessFileWhole) {
    std::vector<std::string> lines;
    std::string line = "CPDATA  ";
    for (int k = 1; k <= 2500; ++k) {
        line += f16(k == 1 ? 2500 : k);
        if (k % 4 == 0 || k == 2500) {
            lines.push_back(line);
            line = BLANKS;
        }
    }
    lines.push_back("IEND    " + BLANKS + "    0.00");
    text_file("long.hdx", lines);
    // the reader hands the record out as 1028 words (a whole number of lines), then 1024 and 448
    input("long.hdx", "FORMATTED");
    std::string name;
    std::vector<float> rec(1028);
    int nwr = 0, lenrec = 1028, ierr = 0;
    GREC73_R(name, nwr, rec, lenrec, ierr);
    EXPECT_EQ(ierr, 7304);
    EXPECT_EQ(nwr, 1028);
    const int none[3] = {0, 0, 0};
    std::vector<int> pieces;
    for (int n = 0; n < 4; ++n) {
        lenrec = 1024;
        GREM73_R(name, nwr, none, 0, 0, rec, lenrec, ierr);
        if (ierr == 7332) break;
        pieces.push_back(nwr);
        EXPECT_EQ(rec[0], static_cast<float>(1028 + 1 + (n == 0 ? 0 : 1024)));
        if (ierr == 0) break;
    }
    EXPECT_EQ(pieces, (std::vector<int>{1024, 448}));
    release_input("FORMATTED");
    // copied, the record is whole
    EXPECT_EQ(copy("long.hdx", "FORMATTED"), 7301);
    const auto r = fetch("CPDATA", 1, 2600);
    ASSERT_EQ(r.size(), 2500u);
    for (int k = 2; k <= 2500; ++k) ASSERT_EQ(r[static_cast<std::size_t>(k - 1)], static_cast<float>(k)) << k;
}

TEST_F(WholeFileCopyTest, InputAndOutputOnOneUnitAreRefused) {
    output("same.hdu", "UNFORMATTED");
    int in = OUT_UNIT, out = OUT_UNIT, ierr = -1;
    FSEL73(in, "UNFORMATTED", out, "UNFORMATTED", 0, ierr);
    MRES73(0, ierr);
    EXPECT_EQ(ierr, 7308);
    EXPECT_EQ(lines_with(" *** Impossible file type for operation."), 1);
    EXPECT_TRUE(record_lengths("same.hdu").empty());
}

TEST_F(WholeFileCopyTest, OptionTwoCopiesOnlyTheHierarchyGroups) {
    ResultsFileWriter w({.set = 3});
    const int h = w.group("HIERARCH", 1, {5, 0, 0}), c = w.group("CPDATA", 0, {5, 0, 0}), s = w.group("HSUPTRAN", 1, {5, 0, 0});
    w.record(h, {1, 0, 0}, {1, 11, 12});
    w.record(c, {1, 0, 0}, {21, 22});
    w.record(s, {2, 0, 0}, {2, 31});
    w.write(path("x.HDN"), false);
    ASSERT_EQ(open("x.HDN", "READ"), "RESULTS");
    int isel = 0, ierr = -1;
    CSEL73(isel, ierr);
    ASSERT_EQ(ierr, 0);
    output("hier.hdx", "FORMATTED");
    MRES73(2, ierr);
    EXPECT_EQ(ierr, 0);
    // the records (counted: word 1 the count, then word 2 the reference) and the closing IEND 1
    const std::vector<std::string> expected = {"HIERARCH" + E4 + E1 + "  1.10000000E+01" + "  1.20000000E+01",
                                               "HSUPTRAN" + E3 + E2 + "  3.10000000E+01",
                                               "IEND    " + BLANKS + "    1.00" + BLANKS + "    0.00" + BLANKS + "    0.00" + BLANKS + "    0.00"};
    EXPECT_EQ(lines_of("hier.hdx"), expected);
}

TEST_F(WholeFileCopyTest, UnformattedFileCopiedWithItsRecordSize) {
    record_file("all.hdu", {head("IRECSIZE", {2, 2}), head("CPDATA", {7, 1, 2, 3}), reals({4, 5}), reals({6}),
                            head("IEND", {2})});
    EXPECT_EQ(copy("all.hdu", "UNFORMATTED"), 7301);
    EXPECT_EQ(fetch("CPDATA", 1), (std::vector<float>{7, 1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace pelhor
