#include "datafile/allocation.h"

#include <string>
#include <vector>

#include "datafile/cd_array.h"
#include "datafile/md_transfer.h"
#include "services/format.h"
#include "system_fixture.h"

namespace pelhor {
namespace {

using datafile_test::SystemTest;
using fmt::I;

class AllocationTest : public SystemTest {
protected:
    // A new file with one value per sector (block mode 1) and an account kept in it.
    void new_file(int nws = 1) {
        start_system();
        ASSERT_EQ(open_file("a.dat", "NEW", nws), "EMPTY");
    }
    int take(int n) {
        int f = 1;
        return IAMS03(f, n);
    }
    int count(const std::string& line) const {
        int k = 0;
        for (const auto& l : printed()) k += l == line;
        return k;
    }
    static std::string row(long long start, long long length, long long distance) {
        return std::string(21, ' ') + I(start, 12) + I(length, 12) + I(distance, 12);
    }
};

TEST_F(AllocationTest, FirstRequestOnANewFile) {
    new_file();
    EXPECT_EQ(take(100), 1025);  // the first 1024 words belong to the control packets
    ALDU03(1);
    EXPECT_TRUE(printed_line(std::string(33, ' ') + " IPL1 =" + I(1125, 15) + " IPL2 =" + I(2147483641, 15)));
    EXPECT_TRUE(printed_line(std::string(26, ' ') + "None"));
}

TEST_F(AllocationTest, WholeSectorsOfAThousandValues) {
    new_file(1024);
    EXPECT_EQ(NWSI02(1), 1024);
    EXPECT_EQ(take(1), 1025);
    EXPECT_EQ(take(1), 2049);  // one value took a whole sector
    REMS03(1, 1026, 1);        // not a sector start
    EXPECT_EQ(DHS_DAT().IERR, -2);
    EXPECT_TRUE(printed_line(" *** ERROR RETURN FROM REMS03 ***"));
}

TEST_F(AllocationTest, ReleasesMergeAndRequestsReuse) {
    new_file();
    // seven areas of 100 words: 1025, 1125, ... 1625; the used part ends at 1725
    for (int k = 0; k < 7; ++k) ASSERT_EQ(take(100), 1025 + 100 * k);
    // the last area back: the used part ends at its start, and the same request gets it again
    REMS03(1, 1625, 100);
    EXPECT_EQ(account()[ACC_IPL1], 1625);
    EXPECT_EQ(take(100), 1625);
    EXPECT_EQ(account()[ACC_IPL1], 1725);
    // an area becomes the current free area; the one directly before it merges into it
    REMS03(1, 1325, 100);
    REMS03(1, 1225, 100);
    EXPECT_EQ(account()[ACC_IPSL1], 1225);
    EXPECT_EQ(account()[ACC_IPSL2], 1425);
    // given back twice: refused, nothing changes
    DHS_DAT().IPSWAL = 0;
    REMS03(1, 1225, 100);
    EXPECT_EQ(DHS_DAT().IERR, 1);
    EXPECT_TRUE(printed_line("     Attempt to release area that was not allocated."));
    EXPECT_EQ(account()[ACC_IPSL1], 1225);
    // below the current free area and touching nothing: into the list
    REMS03(1, 1025, 100);
    // above it, ending below the used part's end: the new current free area, the old one listed
    REMS03(1, 1525, 100);
    EXPECT_EQ(account()[ACC_IPSL1], 1525);
    EXPECT_EQ(account()[ACC_IPSL2], 1625);
    // the current free area first, then the list in order (first fit):
    EXPECT_EQ(take(50), 1525);  // current [1525, 1625)
    EXPECT_EQ(take(60), 1025);  // current holds 50: the first entry (1025, 1125)
    EXPECT_EQ(take(40), 1575);  // current again
    EXPECT_EQ(take(45), 1225);  // current holds 10, the first entry 40: the second (1225, 1425)
    EXPECT_EQ(account()[ACC_IPSL1], 1615);
    EXPECT_EQ(account()[ACC_IPL1], 1725);
    // a release that would take in the entry (1085, 1125) but overlaps (1270, 1425) changes nothing
    REMS03(1, 1125, 155);
    EXPECT_EQ(DHS_DAT().IERR, 1);
    ALDU03(1);
    EXPECT_TRUE(printed_line(row(1615, 10, 0).substr(0, 45)));
    EXPECT_TRUE(printed_line(row(1085, 40, 1085)));
    EXPECT_TRUE(printed_line(row(1270, 155, 1270 - 1125)));
    EXPECT_TRUE(printed_line("     Internal free areas total length:       205   Number of empty entries     0"));
}

TEST_F(AllocationTest, FiveHundredTenthEntryStartsASecondBlock) {
    new_file();
    ASSERT_EQ(take(1100), 1025);  // words 1025 ... 2124
    REMS03(1, 2123, 1);           // the current free area
    for (int k = 1; k <= 510; ++k) REMS03(1, 2123 - 2 * k, 1);  // single words with gaps: list entries
    ASSERT_EQ(DHS_DAT().IERR, 0);
    // the file's first block is CD-array 10's elements 1022 ... 2042 (1021 elements: next, count and
    // 509 entries); the second comes from the first free element, 2043
    EXPECT_EQ(account()[ACC_IPRFI], 1022);
    EXPECT_EQ(ICDR00(10, 1022), 2043);
    EXPECT_EQ(ICDR00(10, 1023), 509);
    EXPECT_EQ(ICDR00(10, 2043), 0);
    EXPECT_EQ(ICDR00(10, 2044), 1);
    EXPECT_EQ(ICDR00(10, 2045), 2123 - 1020);
    EXPECT_EQ(ICDR00(10, 2046), 2124 - 1020);
    // the first block's first entry is the first area listed
    EXPECT_EQ(ICDR00(10, 1024), 2121);
}

TEST_F(AllocationTest, RequestBeyondTheLimit) {
    new_file();
    DHS_DAT().IPSWAL = 0;
    // from 1025 to the limit 2147483641 there are 2147482616 words
    EXPECT_EQ(take(2147482617), 0);
    EXPECT_EQ(DHS_DAT().IERR, -3);
    EXPECT_TRUE(printed_line("     Allocation not possible or space not available in file    1"));
    EXPECT_TRUE(printed_line("     Previous allocation plus the present request will exceed"));
    // (2147483641 / 1024 + 1) / 1024 / 1024 = 2 (integer steps), times 4 bytes per word
    EXPECT_TRUE(printed_line("     allocation limit" + I(2147483641, 20) + " corresponding to" + I(8, 10) + "GByte file size."));
    EXPECT_TRUE(printed_line("     Largest integer pointer is" + I(2147483647, 20) + " on the current version."));
    DHS_DAT().IERR = 0;
    EXPECT_EQ(account()[ACC_IPL1], 1025);  // unchanged
    EXPECT_EQ(take(2147482616), 1025);  // exactly the room left
}

TEST_F(AllocationTest, SpreadingModeUsesEightyPercentFirst) {
    new_file();
    // 80 % of the limit: 8 x (2147483641 / 10) = 1717986912
    int f = -1;
    EXPECT_EQ(IAMS03(f, 1717986912 - 1025), 1025);
    EXPECT_EQ(f, 1);
    EXPECT_EQ(DHS_DAT().IERR, 0);
    const std::string warning = "     Remaining space in MD-file   -1 is small.";
    f = -1;
    EXPECT_EQ(IAMS03(f, 100), 1717986912);
    EXPECT_EQ(DHS_DAT().IERR, 3);
    f = -1;
    EXPECT_EQ(IAMS03(f, 100), 1717987012);
    EXPECT_EQ(DHS_DAT().IERR, 3);
    EXPECT_EQ(count(warning), 1);  // once per run
    EXPECT_EQ(count("   * WARNING from IAMS03 *"), 1);
}

TEST_F(AllocationTest, RealReleasesOnFilesWithoutAccount) {
    start_system();
    REMD03(1, 1, 10);
    EXPECT_EQ(DHS_DAT().IERR, 0);
    EXPECT_TRUE(printed_line("     Attempt to release area on file that was not open."));
    ASSERT_EQ(open_file("n.dat", "NEW", 1, 0), "EMPTY");  // no unit: no account
    REMD03(1, 1025, 10);
    EXPECT_EQ(DHS_DAT().IERR, 2);
    EXPECT_TRUE(printed_line("     Attempt to release area on file without allocation."));
    int f = 1;
    EXPECT_EQ(IAMD03(f, 10), 0);
    EXPECT_EQ(DHS_DAT().IERR, -3);
    // arguments out of range
    DHS_DAT().IERR = 0;
    f = 2;
    IAMS03(f, 10);
    EXPECT_EQ(DHS_DAT().IERR, -2);
}

}  // namespace
}  // namespace pelhor
