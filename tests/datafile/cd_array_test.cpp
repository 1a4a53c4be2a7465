#include "datafile/cd_array.h"

#include <vector>

#include "datafile/catalogue.h"
#include "pool_fixture.h"
#include "services/format.h"

namespace pelhor {
namespace {

using datafile_test::PoolTest;
class CdArrayTest : public PoolTest {
protected:
    int node(int ia) const { return DHS_DAT().cd_file + 4 * ia; }
    int written(int ia) const { return DHS_DAT().area(node(ia) + 9); }
    // Words of a file as they are on the disk (after a write-back of the pool).
    std::vector<std::int32_t> on_disk(int indx, int address, int n) const {
        std::vector<std::int32_t> w(static_cast<std::size_t>(n), -99);
        const int indf = DHS_DAT().area(indx + FR_INDF);
        IINP00(indf, n, w, address, indf);
        return w;
    }
    void put(int ia, int element, std::int32_t value) {
        int ip = element;
        const std::int32_t v[1] = {value};
        NCDW01(ia, ip, 1, v);
    }
};

TEST_F(CdArrayTest, BlockBoundaries) {
    start();
    ASSERT_EQ(DHS_DAT().cd_arrays, 30);
    // 1024 - 3 = 1021 elements a block
    EXPECT_EQ(IWRB01(2, 1021, node(2)), 1020);
    EXPECT_EQ(IWRB01(2, 1022, node(2)), 0);
    const int head = DHS_DAT().area(node(2) + 8);
    EXPECT_EQ(buffer_words(head)[0], 1022);  // the first element of data block 1
    EXPECT_EQ(DHS_DAT().cd_next_cd_block, 2);
}

TEST_F(CdArrayTest, BlocksAreCreatedInOrderAndLinked) {
    start();
    put(3, 5000, 77);
    ASSERT_EQ(DHS_DAT().IERR, 0);
    EXPECT_EQ(written(3), 5000);
    EXPECT_EQ(DHS_DAT().cd_next_cd_block, 5);  // data blocks 0 to 4
    EXPECT_EQ(ICDR00(3, 5000), 77);
    EXPECT_EQ(ICDR00(3, 4999), 0);  // never written
    EXPECT_EQ(ICDR00(3, 1), 0);
    CLOS02();
    const int cd = DHS_DAT().cd_file, master = DHS_DAT().cd_master;
    for (int b = 0; b < 5; ++b) {
        const auto h = on_disk(cd, b * 1024, 1024);
        EXPECT_EQ(h[0], b * 1021 + 1) << b;
        EXPECT_EQ(h[1], b == 0 ? 0 : (b - 1) * 1024 + 1) << b;
        EXPECT_EQ(h[2], b == 4 ? 0 : (b + 1) * 1024 + 1) << b;
    }
    // element 5000 is element 5000 - 4084 = 916 of block 4: word 3 + 915 from 0
    EXPECT_EQ(on_disk(cd, 4 * 1024, 1024)[3 + 915], 77);
    // the index of array 3: master block 2, pointers from its word 4
    const auto index = on_disk(master, 2 * 1024, 1024);
    for (int j = 0; j < 5; ++j) EXPECT_EQ(index[static_cast<std::size_t>(3 + j)], j * 1024 + 1);
    EXPECT_EQ(index[8], 0);
    // and it reads back after the write-back
    EXPECT_EQ(ICDR00(3, 5000), 77);
}

TEST_F(CdArrayTest, ContinuationIndexBlock) {
    start();
    put(1, 1021 * 1021 + 1, 5);  // data block 1021: beyond the 1021 pointers of the first index block
    ASSERT_EQ(DHS_DAT().IERR, 0);
    EXPECT_EQ(DHS_DAT().cd_next_master_block, 31);
    EXPECT_EQ(ICDR00(1, 1021 * 1021 + 1), 5);
    CLOS02();
    const int master = DHS_DAT().cd_master;
    const auto first = on_disk(master, 0, 1024);
    EXPECT_EQ(first[2], 30 * 1024 + 1);  // the continuation block
    const auto next = on_disk(master, 30 * 1024, 1024);
    EXPECT_EQ(next[1], 1);               // continues the block at word 1
    EXPECT_EQ(next[3], 1021 * 1024 + 1);  // data block 1021
    EXPECT_EQ(ICDR00(1, 1021 * 1021 + 1), 5);
}

TEST_F(CdArrayTest, RunsAndLimits) {
    start();
    std::vector<std::int32_t> a(3000);
    for (int i = 0; i < 3000; ++i) a[static_cast<std::size_t>(i)] = i * 3 + 1;
    int ip = 500;
    NCDW01(4, ip, 3000, a);
    EXPECT_EQ(ip, 3500);
    std::vector<std::int32_t> r(3000);
    ip = 500;
    NCDR01(4, ip, 3000, r);
    EXPECT_EQ(r, a);
    // reading element 11 of an array of written length 10
    ip = 1;
    NCDW01(5, ip, 10, a);
    ip = 11;
    NCDR01(5, ip, 1, r);
    EXPECT_EQ(DHS_DAT().IERR, -3);
    EXPECT_TRUE(printed_line("     *** Attempt to read outside written data."));
    DHS_DAT().IERR = 0;
    ip = 1;
    NCDR01(31, ip, 1, r);
    EXPECT_EQ(DHS_DAT().IERR, -2);
}

TEST_F(CdArrayTest, FillInChunks) {
    start();
    DHS_DAT().IPSWCD = 2;
    int ip = 7;
    CDAC01(6, ip, 650, -4);
    EXPECT_EQ(ip, 657);
    EXPECT_EQ(written(6), 656);
    int chunks = 0;
    for (const auto& l : printed())
        if (l.rfind("     ENTERING NCDW01", 0) == 0) {
            const int n = std::stoi(l.substr(l.find("NW=") + 3));
            EXPECT_EQ(n, chunks < 2 ? 300 : 50);
            ++chunks;
        }
    EXPECT_EQ(chunks, 3);
    DHS_DAT().IPSWCD = -1;
    EXPECT_EQ(ICDR00(6, 7), -4);
    EXPECT_EQ(ICDR00(6, 656), -4);
    EXPECT_EQ(ICDR00(6, 6), 0);
}

TEST_F(CdArrayTest, AllocationAccount) {
    start();
    // the account of CD-array 10: element 10 gives its position, 20; array k's first free element is
    // element 19 + k
    put(10, 10, 20);
    int ip = 20;
    CDAC01(10, ip, 30, 1);
    EXPECT_EQ(IACD03(7, 0), 1);
    EXPECT_EQ(IACD03(7, 0), 1);  // unchanged
    EXPECT_EQ(IACD03(7, 100), 1);
    EXPECT_EQ(IACD03(7, 50), 101);
    EXPECT_EQ(IACD03(7, 0), 151);
    RECD03(7, 1, 100);  // the older stretch: nothing changes
    EXPECT_EQ(IACD03(7, 0), 151);
    RECD03(7, 101, 50);  // the newest: the first free element goes back
    EXPECT_EQ(IACD03(7, 0), 101);
    EXPECT_EQ(DHS_DAT().IERR, 0);
    RECD03(7, 101, 60);
    EXPECT_EQ(DHS_DAT().IERR, -3);
    DHS_DAT().IERR = 0;
    EXPECT_EQ(ICDC03(7, 1), (DHS_DAT().area(DHS_DAT().cd_file + FR_KMAX) - DHS_DAT().area(DHS_DAT().cd_file + FR_MRC) - 1) / 1024 * 1021);
}

TEST_F(CdArrayTest, SmallPoolKeepsArraysApart) {
    start(15000);
    ASSERT_EQ(DHS_DAT().IERR, 0);
    // more blocks than buffers, in several arrays at once
    for (int round = 0; round < 3; ++round)
        for (int ia = 1; ia <= 4; ++ia)
            for (int b = 0; b < 8; ++b) put(ia, b * 1021 + 1 + round, ia * 1000 + b * 10 + round);
    ASSERT_EQ(DHS_DAT().IERR, 0);
    for (int round = 0; round < 3; ++round)
        for (int ia = 1; ia <= 4; ++ia)
            for (int b = 0; b < 8; ++b) ASSERT_EQ(ICDR00(ia, b * 1021 + 1 + round), ia * 1000 + b * 10 + round);
    CLOS02();
    EXPECT_EQ(ICDR00(3, 5 * 1021 + 2), 3051);
}

}  // namespace
}  // namespace pelhor
