#include "datafile/block_transfer.h"

#include <numeric>
#include <random>
#include <vector>

#include "datafile/catalogue.h"
#include "pool_fixture.h"

namespace pelhor {
namespace {

using datafile_test::PoolTest;
class BlockTransferTest : public PoolTest {
protected:
    // The words of MD-file 1 as they are on the disk, bypassing the pool.
    std::vector<std::int32_t> on_disk(int address, int n) {
        std::vector<std::int32_t> w(static_cast<std::size_t>(n), -99);
        const int indf = DHS_DAT().area(MD1 + FR_INDF);
        const int got = IINP00(indf, n, w, address, indf);
        w.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return w;
    }
    int pooled(long long address) {
        long long length = 0;
        const int lad = IBTS02(MD1, address, 0, length);
        return lad > 0 ? lad : 0;
    }
};

std::vector<std::int32_t> iota_words(int n, int first) {
    std::vector<std::int32_t> w(static_cast<std::size_t>(n));
    std::iota(w.begin(), w.end(), first);
    return w;
}

TEST_F(BlockTransferTest, LongReadTakesModifiedPooledBlocks) {
    start();
    const auto file = iota_words(40960, 1);
    int ip = 1;
    ASSERT_EQ(IBWT02(MD1, 40960, file, ip), 40960);  // straight to the file
    EXPECT_EQ(pooled(0), 0);
    EXPECT_EQ(on_disk(0, 40960), file);
    // a modified word in block 3 (words 3072 to 4095 from 0) lives only in the pool
    ip = 3100;
    const std::vector<std::int32_t> one{-7};
    ASSERT_EQ(IBWT02(MD1, 1, one, ip), 1);
    EXPECT_NE(pooled(3072), 0);
    std::vector<std::int32_t> r(20000);
    ip = 1;
    ASSERT_EQ(IBRD02(MD1, 20000, r, ip), 20000);
    EXPECT_EQ(ip, 20001);
    auto expected = std::vector<std::int32_t>(file.begin(), file.begin() + 20000);
    expected[3099] = -7;
    EXPECT_EQ(r, expected);
    EXPECT_EQ(on_disk(3072, 1024)[27], 3100);  // the file itself still has the old word
}

TEST_F(BlockTransferTest, LongWriteDropsPooledBlocks) {
    start();
    int ip = 1;
    const auto first = iota_words(30720, 1);
    ASSERT_EQ(IBWT02(MD1, 30720, first, ip), 30720);
    // block 5 pooled clean, block 7 pooled modified; block 0 not pooled
    std::vector<std::int32_t> r(1);
    ip = 5 * 1024 + 1;
    ASSERT_EQ(IBRD02(MD1, 1, r, ip), 1);
    ip = 7 * 1024 + 1;
    ASSERT_EQ(IBWT02(MD1, 1, std::vector<std::int32_t>{-1}, ip), 1);
    const int b5 = pooled(5 * 1024), b7 = pooled(7 * 1024);
    ASSERT_NE(b5, 0);
    ASSERT_NE(b7, 0);
    const auto second = iota_words(20000, 100001);
    ip = 1;
    ASSERT_EQ(IBWT02(MD1, 20000, second, ip), 20000);
    EXPECT_EQ(pooled(5 * 1024), 0);
    EXPECT_EQ(pooled(7 * 1024), 0);
    EXPECT_EQ(DHS_DAT().area(b5 + BUF_OWNER), 0);
    EXPECT_EQ(DHS_DAT().area(b7 + BUF_OWNER), 0);
    std::vector<std::int32_t> back(20000);
    ip = 1;
    ASSERT_EQ(IBRD02(MD1, 20000, back, ip), 20000);
    // the 19 whole blocks went straight to the file, the last 544 words through the pool
    EXPECT_EQ(back, second);
    EXPECT_EQ(mrc(), 30720);
}

TEST_F(BlockTransferTest, GapBlocksAreFilled) {
    start();
    DHS_DAT().IZERO = 7;
    int ip = 1;
    ASSERT_EQ(IBWT02(MD1, 10, iota_words(10, 1), ip), 10);
    ip = 5000;
    ASSERT_EQ(IBWT02(MD1, 1, std::vector<std::int32_t>{-5}, ip), 1);
    EXPECT_EQ(ip, 5001);
    EXPECT_EQ(mrc(), 5000);
    // blocks 1024 to 4095 (from 0) are on the file, filled; block 0 and block 4096 only in the pool
    const auto disk = on_disk(1024, 4096);
    ASSERT_EQ(disk.size(), 3072u);
    EXPECT_EQ(disk, std::vector<std::int32_t>(3072, 7));
    const int last = pooled(4096);
    ASSERT_NE(last, 0);
    const auto words = buffer_words(last);
    EXPECT_EQ(words[4999 - 4096], -5);
    EXPECT_EQ(words[0], 7);
    EXPECT_EQ(words[1023], 7);
    EXPECT_GT(DHS_DAT().area(last + BUF_OWNER), 0);  // modified
}

TEST_F(BlockTransferTest, BlockPartlyBeyondTheFile) {
    start();
    DHS_DAT().IZERO = 3;
    // 1500 words of the file written straight, block 1 half full on the disk
    const int indf = DHS_DAT().area(MD1 + FR_INDF);
    const auto data = iota_words(1500, 1);
    ASSERT_EQ(IOUT00(indf, 1024, data, 0, indf), 1024);
    std::vector<std::int32_t> partial(data.begin() + 1024, data.end());
    // the sector write pads with zeros: put the half block there and cut the file after it
    ASSERT_EQ(IOUT00(indf, 476, partial, 1024, indf), 1024);
    ASSERT_EQ(::ftruncate(DHS_DAT().area(indf + PACKET_DESCRIPTOR), 1500 * 4), 0);
    DHS_DAT().area(indf + PACKET_EXTENT) = 1500;
    mrc() = 2048;
    std::vector<std::int32_t> r(100);
    int ip = 1450;
    ASSERT_EQ(IBRD02(MD1, 100, r, ip), 100);
    EXPECT_EQ(r[0], 1450);
    EXPECT_EQ(r[50], 1500);
    EXPECT_EQ(r[51], 3);  // beyond the file's data
    EXPECT_EQ(r[99], 3);
}

TEST_F(BlockTransferTest, ZeroWordsAndRefusals) {
    start();
    std::vector<std::int32_t> r(4);
    int ip = 9;
    EXPECT_EQ(IBRD02(MD1, 0, r, ip), 0);
    EXPECT_EQ(IBWT02(MD1, 0, r, ip), 0);
    EXPECT_EQ(ip, 9);
    EXPECT_EQ(IBRD02(MD1, -1, r, ip), -4);
    EXPECT_EQ(IBWT02(MD1, 5, r, ip), -4);  // more than the array holds
    EXPECT_EQ(IBRD02(MD1, 4, r, ip), -20);  // nothing written yet
    EXPECT_TRUE(printed_line(" *** ERROR RETURN FROM IBRD02 ***"));
    mrc() = -1;
    EXPECT_EQ(IBWT02(MD1, 1, r, ip), -9);
}

// Words written through MAWS02 read back through MARS02 as from a plain array kept beside the file,
// before and after the pool is written back; a small pool makes blocks change hands.
void random_sequence(std::uint32_t seed) {
    std::mt19937 rng(seed);
    const int size = 60000;
    std::vector<std::int32_t> model(size + 1, 0);  // model[w]: word w
    int written = 0;
    std::vector<std::int32_t> buf(size);
    for (int step = 0; step < 300; ++step) {
        const int kind = static_cast<int>(rng() % 10);
        int n = kind < 2 ? 16000 + static_cast<int>(rng() % 8000) : 1 + static_cast<int>(rng() % (kind < 5 ? 3000 : 40));
        int ip = 1 + static_cast<int>(rng() % (kind < 2 ? 3 : size - 1)) * (kind < 2 ? 1024 : 1);
        if (kind == 9) ip = std::min(size - 50, written + 1 + static_cast<int>(rng() % 20000));  // beyond the end
        n = std::min(n, size - ip + 1);
        if (rng() % 3 != 0 || written == 0) {
            for (int i = 0; i < n; ++i) buf[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(rng());
            int p = ip;
            MAWS02(1, p, n, buf);
            ASSERT_EQ(DHS_DAT().IERR, 0) << "write at " << ip;
            ASSERT_EQ(p, ip + n);
            std::copy(buf.begin(), buf.begin() + n, model.begin() + ip);
            written = std::max(written, ip + n - 1);
        } else {
            ip = 1 + static_cast<int>(rng() % static_cast<std::uint32_t>(written));
            n = std::min(n, written - ip + 1);
            int p = ip;
            MARS02(1, p, n, buf);
            ASSERT_EQ(DHS_DAT().IERR, 0) << "read at " << ip;
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(buf[static_cast<std::size_t>(i)], model[static_cast<std::size_t>(ip + i)]) << "word " << ip + i;
        }
    }
    auto check_all = [&] {
        int p = 1;
        MARS02(1, p, written, buf);
        ASSERT_EQ(DHS_DAT().IERR, 0);
        for (int w = 1; w <= written; ++w) ASSERT_EQ(buf[static_cast<std::size_t>(w - 1)], model[static_cast<std::size_t>(w)]) << w;
    };
    check_all();
    CLOS02();
    check_all();
}

TEST_F(BlockTransferTest, RandomSequenceMatchesAPlainArray) {
    start();
    random_sequence(12345);
}

TEST_F(BlockTransferTest, RandomSequenceWithASmallPool) {
    start(15000);  // a handful of buffers: blocks are stolen all the time
    ASSERT_EQ(DHS_DAT().IERR, 0);
    ASSERT_LT(DHS_DAT().area(HDR_NBUF), 20);
    random_sequence(777);
}

}  // namespace
}  // namespace pelhor
