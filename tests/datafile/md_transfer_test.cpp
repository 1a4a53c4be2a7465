#include "datafile/md_transfer.h"

#include <numeric>
#include <random>
#include <vector>

#include "datafile/catalogue.h"
#include "datafile/cio.h"
#include <cstring>
#include "pool_fixture.h"
#include "system_fixture.h"

namespace pelhor {
namespace {

using datafile_test::PoolTest;
class MdTransferTest : public PoolTest {};

std::vector<std::int32_t> iota_words(int n, int first) {
    std::vector<std::int32_t> w(static_cast<std::size_t>(n));
    std::iota(w.begin(), w.end(), first);
    return w;
}

TEST_F(MdTransferTest, SingleValuesAdvanceThePointer) {
    start();
    ASSERT_EQ(DHS_DAT().IERR, 0);
    const std::vector<std::int32_t> a{11, 12, 13};
    int ipt = 10;
    MAWS02(1, ipt, 3, a);
    EXPECT_EQ(ipt, 13);
    EXPECT_EQ(mrc(), 12);
    std::vector<std::int32_t> r(3);
    ipt = 10;
    MARS02(1, ipt, 3, r);
    EXPECT_EQ(r, a);
    EXPECT_EQ(ipt, 13);
    // words 1 to 9 were never written: IZERO
    std::vector<std::int32_t> head(9, -1);
    ipt = 1;
    MARS02(1, ipt, 9, head);
    EXPECT_EQ(head, std::vector<std::int32_t>(9, 0));
    // nothing moves for zero values
    ipt = 5;
    MAWS02(1, ipt, 0, a);
    MARS02(1, ipt, 0, r);
    EXPECT_EQ(ipt, 5);
    EXPECT_EQ(DHS_DAT().IERR, 0);
}

TEST_F(MdTransferTest, ReadBeyondTheWrittenDataStopsTheSystem) {
    start();
    const std::vector<std::int32_t> a{1, 2, 3};
    int ipt = 1;
    MAWS02(1, ipt, 3, a);
    std::vector<std::int32_t> r(4);
    ipt = 1;
    MARS02(1, ipt, 4, r);
    EXPECT_EQ(DHS_DAT().IERR, -3);
    EXPECT_EQ(ipt, 1);
    EXPECT_TRUE(printed_line(" *** ERROR RETURN FROM MARS02 ***"));
    EXPECT_TRUE(printed_line("     Attempt to read outside written data."));
    // every call returns at once until the flag is cleared
    MARS02(1, ipt, 3, r);
    EXPECT_EQ(ipt, 1);
    int zero = 0;
    IDHS00("IERR", zero, 1);
    MARS02(1, ipt, 3, r);
    EXPECT_EQ(ipt, 4);
    EXPECT_EQ(r[2], 3);
}

TEST_F(MdTransferTest, ArgumentAndLimitErrors) {
    start();
    struct Case {
        int ifile, ipt, n, ierr;
    };
    std::vector<std::int32_t> w(8);
    const Case cases[] = {{0, 1, 1, -2}, {2, 1, 1, -2}, {1, 0, 1, -2}, {1, 1, -1, -2}, {1, 1, 9, -2}};
    for (const auto& c : cases) {
        int ipt = c.ipt;
        MAWS02(c.ifile, ipt, c.n, w);
        EXPECT_EQ(DHS_DAT().IERR, c.ierr) << c.ifile << " " << c.ipt << " " << c.n;
        DHS_DAT().IERR = 0;
    }
    // a protected file
    DHS_DAT().area(MD1 + FR_KMAX) = -DHS_DAT().area(MD1 + FR_KMAX);
    int ipt = 1;
    MAWS02(1, ipt, 1, w);
    EXPECT_EQ(DHS_DAT().IERR, -219);
    DHS_DAT().IERR = 0;
    MAWT02(1, ipt, 1, w);
    EXPECT_EQ(DHS_DAT().IERR, -219);
    DHS_DAT().IERR = 0;
    MAWI02(1, ipt, 1, w);
    EXPECT_EQ(DHS_DAT().IERR, -4);
    DHS_DAT().IERR = 0;
    // a file not open
    DHS_DAT().area(MD1 + FR_KMAX) = 0;
    MAWT02(1, ipt, 1, w);
    EXPECT_EQ(DHS_DAT().IERR, -218);
    DHS_DAT().IERR = 0;
    // a real length of 0
    DHS_DAT().area(MD1 + FR_KMAX) = 1000000;
    DHS_DAT().area(MD1 + FR_TYPE) = 1000;
    MAWT02(1, ipt, 1, w);
    EXPECT_EQ(DHS_DAT().IERR, -8);
}

TEST_F(MdTransferTest, DoublePrecisionReals) {
    start();
    DHS_DAT().area(MD1 + FR_TYPE) = 1002;  // real length 2
    EXPECT_EQ(MDPR02(1), 2);
    EXPECT_EQ(MDIP02(1), 1);
    EXPECT_EQ(NWSI02(1), 1);  // block mode 1 over 2 words per value: one value per sector
    const auto words = iota_words(12, 101);
    int ipt = 1;
    MAWS02(1, ipt, 12, words);
    std::vector<std::int32_t> r(8);
    ipt = 3;
    MARD02(1, ipt, 4, r);  // reals 3 to 6 are words 5 to 12
    EXPECT_EQ(ipt, 7);
    EXPECT_EQ(r, std::vector<std::int32_t>(words.begin() + 4, words.end()));
    ipt = 2;
    MAWT02(1, ipt, 1, std::vector<std::int32_t>{-1, -2});
    EXPECT_EQ(ipt, 3);
    ipt = 3;
    MARS02(1, ipt, 2, r);
    EXPECT_EQ(r[0], -1);
    EXPECT_EQ(r[1], -2);
    // file numbers outside the files
    EXPECT_EQ(MDPR02(2), 0);
    EXPECT_EQ(DHS_DAT().IERR, -1);
    DHS_DAT().IERR = 0;
    EXPECT_EQ(NWSI02(0), 0);
    EXPECT_EQ(DHS_DAT().IERR, -1);
}

TEST_F(MdTransferTest, UnbufferedFile) {
    start();
    auto& c = DHS_DAT();
    c.area(MD1 + FR_BLOCK_MODE) = -1024;  // sectors of 1024 words, straight to the file
    const auto words = iota_words(100, 1);
    int ipt = 1;
    MAWS02(1, ipt, 100, words);
    EXPECT_EQ(ipt, 1025);  // the next sector
    EXPECT_EQ(mrc(), 100);
    std::vector<std::int32_t> r(100);
    ipt = 1;
    MARS02(1, ipt, 100, r);
    EXPECT_EQ(r, words);
    ipt = 5;
    MARS02(1, ipt, 1, r);
    EXPECT_EQ(c.IERR, -5);
    EXPECT_EQ(NWSI02(1), -1024);
}

TEST_F(MdTransferTest, SwappedDoublesReadAsTheirValues) {
    start();
    // file 1 becomes a file written on a machine of the other byte order, holding 2.5 as a double
    double value = 2.5;
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    std::vector<unsigned char> bytes(1024 * 4, 0);
    for (int i = 0; i < 8; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(bits >> (8 * (7 - i)));
    write_bytes("other.HDN", bytes);
    int istat = 6, mx = 0;
    const int indf = DHS_DAT().area(MD1 + FR_INDF);
    ICLO00(indf);
    ASSERT_EQ(ICAT00(indf, 1024, mx, 32, path("other.HDN"), istat, 2), 0);
    // no text record heads this file, so detection leaves it; set the flag as detection would
    CioSetSwap(DHS_DAT().area(indf + PACKET_DESCRIPTOR), 1);
    DHS_DAT().area(MD1 + FR_TYPE) = 1002;
    mrc() = 1024;
    std::vector<std::int32_t> r(2);
    int ipt = 1;
    MARD02(1, ipt, 1, r);
    double got = 0;
    std::memcpy(&got, r.data(), 8);
    EXPECT_EQ(got, 2.5);
}

}  // namespace
}  // namespace pelhor

namespace pelhor {
namespace {

class ClearRunTest : public datafile_test::SystemTest {
protected:
    std::vector<std::int32_t> words_at(int ipt, int n) {
        std::vector<std::int32_t> r(static_cast<std::size_t>(n));
        MARS02(1, ipt, n, r);
        return r;
    }
};

TEST_F(ClearRunTest, RunsGoInChunksOfWholeSectors) {
    start_system();
    ASSERT_EQ(open_file("c.dat", "NEW"), "EMPTY");
    DHS_DAT().IPSWMD = 2;  // traces every integer write
    int ipt = 1025;
    MDCI02(1, ipt, 2500, 7);
    DHS_DAT().IPSWMD = -1;
    ASSERT_EQ(DHS_DAT().IERR, 0);
    EXPECT_EQ(ipt, 3525);
    // one value per sector: chunks of 1024, 1024 and the remaining 452
    std::vector<std::string> writes;
    for (const auto& l : printed())
        if (l.rfind("     ENTERING MAWI02", 0) == 0) writes.push_back(l.substr(l.find("NW=")));
    EXPECT_EQ(writes, (std::vector<std::string>{"NW=      1024", "NW=      1024", "NW=       452"}));
    EXPECT_EQ(words_at(1025, 2500), std::vector<std::int32_t>(2500, 7));
    EXPECT_EQ(mrc(), 3524);
    // nothing to write
    MDCI02(1, ipt, 0, 9);
    EXPECT_EQ(ipt, 3525);
    EXPECT_EQ(mrc(), 3524);
    EXPECT_EQ(DHS_DAT().IERR, 0);
}

TEST_F(ClearRunTest, LongRunBorrowsAnAreaForTheWorkArea) {
    start_system();
    ASSERT_EQ(open_file("c.dat", "NEW"), "EMPTY");
    auto& c = DHS_DAT();
    int f = 1;
    ASSERT_EQ(IAMS03(f, 250000), 1025);  // the run's own area: 1025 ... 251024
    c.integer_work = iota_words(c.NWORK, 500);
    const auto before = c.integer_work;
    int ipt = 1025;
    MDCI02(1, ipt, 250000, -5);  // above 10 x NWORK = 200000
    ASSERT_EQ(c.IERR, 0);
    EXPECT_EQ(ipt, 251025);
    EXPECT_EQ(c.integer_work, before);
    EXPECT_EQ(words_at(1025, 250000), std::vector<std::int32_t>(250000, -5));
    // the work area waited in the next free area of the file, given back afterwards
    EXPECT_EQ(words_at(251025, c.NWORK), before);
    EXPECT_EQ(account()[ACC_IPL1], 251025);
}

// Two-word integers as the caller holds them: each value as its two words in the machine's order.
std::vector<std::int32_t> two_word(const std::vector<long long>& values) {
    std::vector<std::int32_t> w(2 * values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::int64_t v = values[i];
        std::memcpy(w.data() + 2 * i, &v, sizeof v);
    }
    return w;
}

TEST_F(MdTransferTest, TwoWordIntegersOnAFileOfOneWordIntegers) {
    start();  // the file is made with one-word integers
    int nspi = 2;
    IDHS00("NSPI", nspi, 1);
    ASSERT_EQ(MDIP02(1), 1);
    const std::vector<long long> values = {1, -5, 2147483647LL, -2147483648LL};
    int ipt = 20;
    MAWI02(1, ipt, 4, two_word(values));
    ASSERT_EQ(DHS_DAT().IERR, 0);
    EXPECT_EQ(ipt, 24);  // one word each on the file
    std::vector<std::int32_t> words(4);
    ipt = 20;
    MARS02(1, ipt, 4, words);
    EXPECT_EQ(words, (std::vector<std::int32_t>{1, -5, 2147483647, -2147483647 - 1}));
    std::vector<std::int32_t> back(8, 99);
    ipt = 20;
    MARI02(1, ipt, 4, back);
    EXPECT_EQ(back, two_word(values));  // widened with their signs
    EXPECT_EQ(ipt, 24);

    // a value beyond one word: refused, nothing written
    struct Case {
        int n;
        long long value;
    };
    const Case refused[] = {{1, 2147483648LL}, {1, -2147483649LL}, {1025, 0}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.n);
        std::vector<long long> v(static_cast<std::size_t>(r.n), 7);
        v.back() = r.value;
        ipt = 20;
        MAWI02(1, ipt, r.n, two_word(v));
        EXPECT_EQ(DHS_DAT().IERR, -9);
        EXPECT_EQ(ipt, 20);
        EXPECT_TRUE(printed_line("     Unable to convert integer data."));
        int zero = 0;
        IDHS00("IERR", zero, 1);
        ipt = 20;
        MARS02(1, ipt, 1, words);
        EXPECT_EQ(words[0], 1);
    }
    std::vector<std::int32_t> many(2050);
    ipt = 1;
    MARI02(1, ipt, 1025, many);
    EXPECT_EQ(DHS_DAT().IERR, -9);
    EXPECT_TRUE(printed_line(" *** ERROR RETURN FROM MARI02 ***"));
}

TEST_F(MdTransferTest, TwoWordIntegersOnAFileOfTwoWordIntegers) {
    int nspi = 2;
    IDHS00("NSPI", nspi, 1);
    start();  // the file is made with two-word integers
    ASSERT_EQ(MDIP02(1), 2);
    // 2^40 + 7 is 256 x 2^32 + 7: low word 7, high word 256
    const std::vector<long long> values = {(1LL << 40) + 7, -3};
    int ipt = 3;
    MAWI02(1, ipt, 2, two_word(values));
    ASSERT_EQ(DHS_DAT().IERR, 0);
    EXPECT_EQ(ipt, 5);
    std::vector<std::int32_t> words(4);
    int w = 5;  // value 3 starts at word 2 x (3 - 1) + 1
    MARS02(1, w, 4, words);
    EXPECT_EQ(words, (std::vector<std::int32_t>{7, 256, -3, -1}));
    std::vector<std::int32_t> back(4);
    ipt = 3;
    MARI02(1, ipt, 2, back);
    EXPECT_EQ(back, two_word(values));
    EXPECT_EQ(ipt, 5);
}

}  // namespace
}  // namespace pelhor
