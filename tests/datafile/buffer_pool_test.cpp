#include "datafile/buffer_pool.h"

#include <vector>

#include "datafile/catalogue.h"
#include "pool_fixture.h"
#include "services/format.h"

namespace pelhor {
namespace {

using datafile_test::PoolTest;
class BufferPoolTest : public PoolTest {
protected:
    int owner(int lad) const { return DHS_DAT().area(lad + BUF_OWNER); }
    int slot_of(int indx, long long address) const { return DHS_DAT().area(hash_slot(indx, address)); }
    // Brings block `block` of MD-file 1 into the pool, modified or clean.
    int bring(int block, bool modified) {
        int ip = block * 1024 + 1;
        std::vector<std::int32_t> w{block + 1};
        if (modified || mrc() < ip)
            MAWS02(1, ip, 1, w);
        else
            MARS02(1, ip, 1, w);
        long long length = 0;
        return IBTS02(MD1, block * 1024LL, 0, length);
    }
};

TEST_F(BufferPoolTest, SetUpReport) {
    start(0, 0);
    ASSERT_EQ(DHS_DAT().IERR, 0);
    // the cursor after one MD-file, the two CD files and 30 CD-array entries is 178; the pool header
    // takes 3 words: NEXT 181 gives b = (1000000 - 181 - 199) / 1032 = 968 and the table the smallest
    // prime not below 3b + 2 = 2906, 2909 (2907 = 3 x 969)
    EXPECT_TRUE(printed_line(" HASHING TABLE WITH " + fmt::I(2909, 8) + " ENTRIES AT INDEX" + fmt::I(180, 8)));
    EXPECT_TRUE(printed_line(" BUFFER SIZE=" + fmt::I(1024, 10)));
    // after the table NEXT is 181 + 2909 + 2 = 3092: (1000000 - 3092 - 199) / 1029 = 968 buffers
    EXPECT_TRUE(printed_line(" NUMBER OF BUFFERS=" + fmt::I(968, 10)));
    EXPECT_TRUE(printed_line("     MASTER-FILE AND CD-FILE OPENED ON UNITS  30 AND  31 FOR   30 CD-ARRAYS WITH BLOCKSIZE   1024"));
    EXPECT_EQ(DHS_DAT().area(HDR_NBUF), 968);
}

TEST_F(BufferPoolTest, PrimeTableSize) {
    // b = (5540 - 181 - 199) / 1032 = 5; 3b + 2 = 17 is prime and is the size
    start(5540, 0);
    ASSERT_EQ(DHS_DAT().IERR, 0);
    EXPECT_TRUE(printed_line(" HASHING TABLE WITH " + fmt::I(17, 8) + " ENTRIES AT INDEX" + fmt::I(180, 8)));
    // (5540 - 181 - 17 - 2 - 199) / 1029 = 4 buffers
    EXPECT_EQ(DHS_DAT().area(HDR_NBUF), 4);
}

TEST_F(BufferPoolTest, TooSmallAnArea) {
    // 3 buffers of 1029 words fit after the cursor 178, but not 3 of 1032 after the pool header
    start(178 - 1 + 3 * 1029, 0);
    EXPECT_EQ(DHS_DAT().IERR, -5);
    EXPECT_TRUE(printed_line(" *** ERROR RETURN FROM BUOP01 *** ERROR FLAG =  -5"));
    bool found = false;
    for (const auto& l : printed()) found = found || l.rfind("     Insufficient buffer area: LENGTH=", 0) == 0;
    EXPECT_TRUE(found);
}

TEST_F(BufferPoolTest, StealingOrder) {
    start(5540);  // 4 buffers
    ASSERT_EQ(DHS_DAT().area(HDR_NBUF), 4);
    const int b0 = bring(0, false);  // written (modified): the file had nothing
    const int b1 = bring(1, true);
    const int b2 = bring(2, true);
    const int b3 = bring(3, true);
    ASSERT_GT(b0, 0);
    EXPECT_EQ(DHS_DAT().area(DHS_DAT().area(HDR_IXHASH) + 8), DHS_DAT().area(HDR_IXHASH));  // no free buffer left
    CLOS02();
    // all free again: a free buffer is taken before anything is stolen
    for (int b : {b0, b1, b2, b3}) EXPECT_EQ(owner(b), 0);
    EXPECT_EQ(DHS_DAT().use_counter, 1);
    const int c0 = bring(0, false);  // read: clean
    const int c1 = bring(1, true);   // modified
    const int c2 = bring(2, false);
    const int c3 = bring(3, false);
    EXPECT_LT(owner(c0), 0);
    EXPECT_GT(owner(c1), 0);
    (void)c2;
    (void)c3;
    // the least recently used (block 0, clean) is stolen without a write; then block 1 (modified) is
    // written back before it is taken
    const int c4 = bring(4, true);
    EXPECT_EQ(c4, c0);
    EXPECT_EQ(slot_of(MD1, 0), 0);
    const int c5 = bring(5, true);
    EXPECT_EQ(c5, c1);
    std::vector<std::int32_t> w(1024);
    const int indf = DHS_DAT().area(MD1 + FR_INDF);
    ASSERT_EQ(IINP00(indf, 1024, w, 1024, indf), 1024);
    EXPECT_EQ(w[0], 2);  // block 1's word reached the file
}

TEST_F(BufferPoolTest, CollisionSlotFoundThroughTheChain) {
    start(5540);
    const int b = bring(2, true);
    ASSERT_GT(b, 0);
    DHS_DAT().area(hash_slot(MD1, 2048)) = -1;
    long long length = 0;
    EXPECT_EQ(IBTS02(MD1, 2048 + 5, 0, length), b);
    EXPECT_EQ(slot_of(MD1, 2048), b);
}

TEST_F(BufferPoolTest, NearestLaterBlock) {
    start(5540);
    const int b = bring(3, true);
    long long length = 5000;
    EXPECT_EQ(IBTS02(MD1, 100, 0, length), -b);
    EXPECT_EQ(length, 3 * 1024 - 100);
    length = 1000;
    EXPECT_EQ(IBTS02(MD1, 100, 0, length), 0);  // not within the run
}

TEST_F(BufferPoolTest, FlushEmptiesThePool) {
    start(5540);
    bring(0, true);
    bring(1, true);
    CLOS02();
    auto& c = DHS_DAT();
    const int header = c.area(HDR_IXHASH);
    for (int s = 0; s < c.area(header + POOL_NWHASH); ++s) EXPECT_EQ(c.area(header + POOL_SLOTS + s), 0);
    int free_count = 0;
    for (int lad = c.area(header + 8); lad != header; lad = c.area(lad + 8)) {
        ++free_count;
        EXPECT_EQ(owner(lad), 0);
        for (auto w : buffer_words(lad)) ASSERT_EQ(w, 0);
    }
    EXPECT_EQ(free_count, 4);
    EXPECT_EQ(c.use_counter, 1);
    EXPECT_EQ(c.area(MD1 + FR_HEAD), MD1);  // the file's chain is empty
    // and the words are on the file
    std::vector<std::int32_t> r(1);
    int ip = 1025;
    MARS02(1, ip, 1, r);
    EXPECT_EQ(r[0], 2);
}

TEST_F(BufferPoolTest, CheckReport) {
    start(5540);
    bring(0, true);
    HCHK02();
    EXPECT_TRUE(printed_line("     Hashing table size" + fmt::I(17, 10)));
    EXPECT_TRUE(printed_line("     Active entries    " + fmt::I(1, 10)));
    EXPECT_TRUE(printed_line("     Free Buffers      " + fmt::I(3, 10)));
    EXPECT_EQ(DHS_DAT().IERR, 0);
}

TEST_F(BufferPoolTest, BrokenLinksAreRefused) {
    start(5540);
    const int b = bring(0, true);
    DHS_DAT().area(hash_slot(MD1, 1024 * 9)) = -2;  // a collision: the look-up walks the chain
    DHS_DAT().area(b + 8) = 123456;  // a link into the middle of nowhere
    DHS_DAT().area(MD1 + FR_HEAD) = b;
    long long length = 0;
    EXPECT_EQ(IBTS02(MD1, 1024 * 9, 0, length), 0);
    EXPECT_EQ(DHS_DAT().IERR, -1);
}

TEST_F(BufferPoolTest, TraceOfTheWriteBehindKindsPrintsTheBufferChain) {
    start();
    // block 1 lies below the end of the data when it is brought in: it is read, clean
    const int b0 = bring(0, true), b2 = bring(2, true), b1 = bring(1, false);
    auto& c = DHS_DAT();
    c.trace.indx = MD1;
    c.trace.unit = 32;
    c.IPSWMD = 4;
    const auto before = printed().size();
    IOTR00(9);
    auto lines = printed();
    ASSERT_EQ(lines.size(), before + 6);
    EXPECT_EQ(lines[before], " TEXT OP UNIT INDX    N      IP   IA    LAD     IST     MRC");
    EXPECT_EQ(lines[before + 1].substr(0, 13), " ICHK  9   32");
    EXPECT_EQ(lines[before + 2].substr(0, 37), "     BUFFER CHAIN OF FILE INDX=    19");
    // most recent first: block 1 (read, owner -19), block 2 and block 0 (modified, owner +19)
    const int lads[] = {b1, b2, b0}, addresses[] = {1024, 2048, 0}, owners[] = {-MD1, MD1, MD1};
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(lines[before + 3 + static_cast<std::size_t>(k)].substr(0, 35),
                  "     " + fmt::I(lads[k], 10) + fmt::I(addresses[k], 12) + fmt::I(owners[k], 8)) << k;
    // trace level 3: the line alone; other kinds never print the chain
    c.IPSWMD = 3;
    IOTR00(7);
    EXPECT_EQ(printed().size(), before + 7);
    EXPECT_EQ(printed().back().substr(0, 13), " IAWT  7   32");
    c.IPSWMD = 4;
    IOTR00(1);
    EXPECT_EQ(printed().size(), before + 8);
    EXPECT_EQ(printed().back().substr(0, 5), " IBWT");
}

}  // namespace
}  // namespace pelhor
