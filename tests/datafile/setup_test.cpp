#include "datafile/setup.h"

#include <string>
#include <vector>

#include "datafile/cd_array.h"
#include "services/format.h"
#include "system_fixture.h"

namespace pelhor {
namespace {

using datafile_test::SystemTest;
using datafile_test::text_word;
class SetupTest : public SystemTest {
protected:
    bool printed_prefix(const std::string& prefix) const {
        for (const auto& l : printed())
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

TEST_F(SetupTest, StartChecksItsCounts) {
    struct Case {
        int ncda, nmdf, nsf, unit, ierr;
    };
    // the program's own start, then each count one beyond its range, then accounts without CD-array 10
    const Case cases[] = {{30, 1, 0, 0, 0}, {201, 1, 0, 0, -2}, {30, 26, 0, 0, -3}, {30, 1, 26, 0, -4}, {5, 1, 0, 32, -2}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.ncda * 1000 + k.nmdf * 10 + k.nsf);
        DHS_DAT().reset();
        DHS_DAT().IW = datafile_test::PRINT_UNIT;
        auto& c = DHS_DAT();
        c.IPSWAL = c.IPSWCD = c.IPSWMD = c.IPSWSA = -1;
        const std::vector<int> mnws(26, 1), mmdfu(26, k.unit), mcdfu{30, 31}, mnwsr(26, 100), msfu(26, 0);
        int nwr = 0;
        OPEN00(k.ncda, k.nmdf, k.nsf, nwr, mnwsr, mnws, mcdfu, mmdfu, msfu);
        EXPECT_EQ(c.IERR, k.ierr);
        EXPECT_EQ(nwr, 1024);
        const std::string trace = "ENTERING OPEN00 : NCDA=" + fmt::I(k.ncda, 4) + " NMDF=" + fmt::I(k.nmdf, 4) +
                                  " NSF=" + fmt::I(k.nsf, 4) + " NWR= 1024";
        // the entry trace comes with every failure although the print switches are -1
        EXPECT_EQ(printed_line(trace), k.ierr != 0);
        if (k.ierr != 0) {
            EXPECT_TRUE(printed_line(" *** ERROR RETURN FROM OPEN00 ***"));
        }
    }
}

TEST_F(SetupTest, BufferAreaTooSmall) {
    int lengt = 3000;
    IDHS00("LENGT", lengt, 1);
    DHS_DAT().IPSWAL = DHS_DAT().IPSWMD = DHS_DAT().IPSWCD = -1;
    int nwr = 0;
    const int mnws[] = {1}, mcdfu[] = {30, 31}, mmdfu[] = {0};
    OPEN00(30, 1, 0, nwr, {}, mnws, mcdfu, mmdfu, {});
    EXPECT_EQ(DHS_DAT().IERR, -1);
    // after the one MD-file slot the cursor stands at word 20: 3000 - 20 + 1 words for buffers of 1029
    EXPECT_TRUE(printed_line("     *** BUFFER AREA    2981 WORDS TOO SMALL FOR BUFFER SIZE 1029 WORDS ***"));
    EXPECT_TRUE(printed_line(" *** ERROR RETURN FROM MDOP00 ***"));
}

TEST_F(SetupTest, ScratchFileGetsItsInitialPackets) {
    start_system(32, 0);
    EXPECT_TRUE(printed_line("1    CONTROL INFORMATION FROM TUVELD DATA HANDLING SYSTEM."));
    EXPECT_TRUE(printed_line("     ALLOCATION ACCOUNT OPENED FOR  30 CD-ARRAYS"));
    EXPECT_TRUE(printed_line("     ALLOCATION ACCOUNT OPENED FOR MD-FILE NO.   1"));
    // CD-array 10 with one MD-file and 30 CD-arrays: O = 10 + 11 = 21; the first whole data block after
    // element 50 starts at 1021 + 1 = 1022, file 1's free-list block ends at 2042
    EXPECT_EQ(ICDR00(10, 1), 1024);
    EXPECT_EQ(ICDR00(10, 2), 1021);
    EXPECT_EQ(ICDR00(10, 10), 21);
    EXPECT_EQ(ICDR00(10, 21), 1);        // CD-array 1 empty
    EXPECT_EQ(ICDR00(10, 30), 2043);     // the first free element of CD-array 10
    std::vector<std::int32_t> w(23);
    int ipt = 1;
    MARS02(1, ipt, 23, w);
    ASSERT_EQ(DHS_DAT().IERR, 0);
    const std::vector<std::int32_t> expected{
        2051, text_word("SCRA"), text_word("TCH "), 6, 0, 1001, 1, 0, 0,          // SCRATCH header
        2051, text_word("ALLO"), text_word("CATE"), 11,                           // ALLOCATE
        1, 0, 0, 0, 1025, 2147483641, 1025, 1022, 0, 0};                         // the account
    EXPECT_EQ(w, expected);
    std::vector<std::int32_t> end(8);
    MARS02(1, ipt, 8, end);
    EXPECT_EQ(end, (std::vector<std::int32_t>{2051, text_word("IEND"), text_word("    "), 5, 0, 0, 0, 0}));
}

TEST_F(SetupTest, SaveFilesAndRestart) {
    auto& c = DHS_DAT();
    c.IPSWAL = c.IPSWCD = c.IPSWMD = c.IPSWSA = 0;
    int nwr = 0;
    const int mnws[] = {1}, mcdfu[] = {30, 31}, mmdfu[] = {32}, mnwsr[] = {100, 200}, msfu[] = {0, 34};
    // a restart: the accounts are modified, not opened, and no packets are written
    OPEN00(30, 1, -2, nwr, mnwsr, mnws, mcdfu, mmdfu, msfu);
    ASSERT_EQ(c.IERR, 0);
    EXPECT_EQ(c.NSF, 2);
    EXPECT_TRUE(printed_line("     SAVE-FILE  1 RESERVED IO PACKET WITH INDEX  20"));
    EXPECT_TRUE(printed_prefix("     SAVE-FILE  2 OPENED ON UNIT  34 WITH INDEX  48 ON MAGNETIC TAPE WITH BLOCKSIZE=   200"));
    EXPECT_TRUE(printed_line("     ALLOCATION ACCOUNT MODIFIED FOR MD-FILE NO.   1"));
    EXPECT_FALSE(printed_prefix("     ALLOCATION ACCOUNT OPENED"));
    EXPECT_EQ(mrc(), 0);
    // the limit of file 1: its maximum length over a real length of 1, plus 1
    EXPECT_EQ(ICDR00(10, 16), 2147483641);
    // a SAVE-file record too long for the integer work area: 2 x 3695 + 111 > 7500
    const int too_long[] = {3695};
    const int one_unit[] = {0};
    OPEN00(30, 1, 1, nwr, too_long, mnws, mcdfu, mmdfu, one_unit);
    EXPECT_EQ(c.IERR, -6);
}

}  // namespace
}  // namespace pelhor
