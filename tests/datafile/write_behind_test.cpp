// Transfers left running on a worker thread. The write-behind of the buffer pool (LASY 1): a file's
// least recently used modified block goes to the file behind the computation and is finished where the
// pool meets it again. Unbuffered MD-files with LMASY 1: each transfer is left running, described by a
// work descriptor at the top of the buffer area, and collected by the file's next transfer, its close
// or wait_md_transfer. The files must come out byte for byte as with every transfer completed at once
// (LASY and LMASY 0), reads must give the same words, and a failed write is reported at the wait.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "datafile/buffer_pool.h"
#include "datafile/catalogue.h"
#include "datafile/md_transfer.h"
#include "services/text.h"
#include "system_fixture.h"

namespace pelhor {
namespace {

using datafile_test::SystemTest;

class WriteBehindTest : public SystemTest {
protected:
    // A new run: the system started with a buffer area of `lengt` words (0: the default), LASY and LMASY.
    void run_with(int lasy, int lengt = 0, int lmasy = 0) {
        DHS_DAT().reset();
        DHS_DAT().IW = datafile_test::PRINT_UNIT;
        if (lengt > 0) {
            int v = lengt;
            IDHS00("LENGT", v, 1);
        }
        int v = lasy;
        IDHS00("LASY", v, 1);
        v = lmasy;
        IDHS00("LMASY", v, 1);
        start_system();
    }
    // A new run with three MD-files reserved for opens by name.
    void run_three_files(int lmasy, int lengt) {
        DHS_DAT().reset();
        auto& c = DHS_DAT();
        c.IW = datafile_test::PRINT_UNIT;
        int v = lengt;
        IDHS00("LENGT", v, 1);
        v = lmasy;
        IDHS00("LMASY", v, 1);
        c.IPSWAL = c.IPSWCD = c.IPSWMD = c.IPSWSA = -1;
        int nwr = 0;
        const int mnws[] = {1, 1, 1}, mcdfu[] = {30, 31}, mmdfu[] = {0, 0, 0};
        OPEN00(30, 3, 0, nwr, {}, mnws, mcdfu, mmdfu, {});
        ASSERT_EQ(c.IERR, 0);
    }
    std::string open_md(int ifile, const std::string& name, const std::string& keyword, int nws, int unit) {
        std::string cname = name.front() == '/' ? name : path(name), cstat = keyword;
        MAOP02(ifile, nws, unit, cname, cstat);
        return cstat;
    }
    // The words of the status word of a file: those of a transfer left running, 0 none.
    static int outstanding(int ifile) { return DHS_DAT().area(FILE_SLOT_WORDS * ifile + FR_STATUS); }
    static int word(long long i) { return DHS_DAT().area(static_cast<int>(i)); }
    bool pending() const { return DHS_DAT().area(MD1 + FR_PENDING) != 0; }
    bool printed_starting(const std::string& start) const {
        for (const auto& l : printed())
            if (l.rfind(start, 0) == 0) return true;
        return false;
    }
    std::string bytes_of(const std::string& name) const { return services_test::slurp(path(name)); }
    // A file that may not grow beyond 4 blocks (16384 bytes), in a child process. The control packets
    // reach the file first; then blocks 5 and 4 are written into the pool (no gap filling) and a read
    // of block 5 follows. Written behind, block 5 fails at the device, which is reported when the read
    // waits for it; written at once, the failure comes at the close. Returns the child's exit status:
    // 1 the failure was reported at the read, 0 not; 9 something else went wrong.
    // In a child process: its lines go nowhere. False when that could not be arranged.
    static bool quiet_child() {
        UnitOpen spec;
        spec.file = "/dev/null";
        if (unit_open(78, spec) != 0) return false;
        DHS_DAT().IW = 78;
        return true;
    }
    // In a child process: its files may not grow beyond 16384 bytes, a write beyond failing (EFBIG).
    static bool limit_file_size() {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16384, 16384};
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    int run_limited(const std::string& name) {
        const pid_t pid = fork();
        if (pid == 0) {
            if (!quiet_child()) _exit(9);
            std::string cname = path(name), cstat = "NEW";
            int nws = 1;
            MAOP02(1, nws, 32, cname, cstat);
            CLOS02();
            int zero = 0;
            IDHS00("LZERO", zero, 1);
            if (DHS_DAT().IERR != 0 || !limit_file_size()) _exit(9);
            std::vector<std::int32_t> w(1024);
            for (int b : {5, 4}) {
                for (std::size_t k = 0; k < w.size(); ++k) w[k] = b * 1024 + static_cast<std::int32_t>(k) + 1;
                int ipt = b * 1024 + 1;
                MAWS02(1, ipt, 1024, w);
            }
            if (DHS_DAT().IERR != 0) _exit(9);
            std::vector<std::int32_t> r(10);
            int ipt = 5 * 1024 + 1;
            MARS02(1, ipt, 10, r);
            const int reported = DHS_DAT().IERR < 0 ? 1 : 0;
            MACL02(0);
            unit_flush(78);
            _exit(reported);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 9;
    }
};

// Words 1025 ... WORDS of the file are the data; block 0 holds the control packets.
constexpr int BLOCKS = 30;
constexpr int WORDS = BLOCKS * 1024;

TEST_F(WriteBehindTest, FilesAreTheSameAsWithImmediateWrites) {
    std::string contents[2];
    int write_behinds[2] = {0, 0};
    for (int lasy : {0, 1}) {
        SCOPED_TRACE(lasy);
        // a pool of a few buffers: blocks are stolen and written back all the time; LMASY leaves a
        // buffered file's transfers alone
        run_with(lasy, 20000, lasy);
        const std::string name = "wb.dat";  // the same name: the file keeps its name in a packet
        ASSERT_EQ(open_file(name, "NEW"), "EMPTY");
        // the model: what every word of the data must hold after the writes below, worked out here
        std::vector<std::int32_t> model(WORDS + 1, 0);
        unsigned seed = 12345;
        auto next = [&seed](unsigned n) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) % n;
        };
        int written_to = 1024;
        for (int step = 0; step < 400; ++step) {
            const int first = 1025 + static_cast<int>(next(WORDS - 1024 - 2100));
            const int n = 1 + static_cast<int>(next(2000));
            if (next(3) != 0 || first + n - 1 > written_to) {
                std::vector<std::int32_t> w(static_cast<std::size_t>(n));
                for (int k = 0; k < n; ++k) w[static_cast<std::size_t>(k)] = model[static_cast<std::size_t>(first + k)] = step * 100000 + first + k;
                int ipt = first;
                MAWS02(1, ipt, n, w);
                written_to = std::max(written_to, first + n - 1);
            } else {
                std::vector<std::int32_t> r(static_cast<std::size_t>(n));
                int ipt = first;
                MARS02(1, ipt, n, r);
                for (int k = 0; k < n; ++k) ASSERT_EQ(r[static_cast<std::size_t>(k)], model[static_cast<std::size_t>(first + k)]) << step;
            }
            ASSERT_EQ(DHS_DAT().IERR, 0) << step;
            write_behinds[lasy] += pending();
        }
        // a long run at a block start goes straight to the file and back
        std::vector<std::int32_t> big(17 * 1024);
        for (std::size_t k = 0; k < big.size(); ++k) big[k] = model[4097 + k] = -static_cast<std::int32_t>(k) - 1;
        int ipt = 4097;
        MAWS02(1, ipt, static_cast<int>(big.size()), big);
        written_to = std::max(written_to, 4096 + static_cast<int>(big.size()));
        std::vector<std::int32_t> back(big.size());
        ipt = 4097;
        MARS02(1, ipt, static_cast<int>(back.size()), back);
        EXPECT_EQ(back, big);
        MACL02(0);
        ASSERT_EQ(DHS_DAT().IERR, 0);
        const auto words = read_words(name);
        ASSERT_GE(static_cast<int>(words.size()), written_to);
        for (int p = 1025; p <= written_to; ++p) ASSERT_EQ(words[static_cast<std::size_t>(p - 1)], model[static_cast<std::size_t>(p)]) << p;
        contents[lasy] = bytes_of(name);
    }
    EXPECT_EQ(write_behinds[0], 0);
    EXPECT_GT(write_behinds[1], 10);  // blocks really were in transit
    EXPECT_TRUE(contents[0] == contents[1]) << "the two files differ";
}

TEST_F(WriteBehindTest, FullDeviceIsReportedAtTheWait) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const std::vector<std::int32_t> block(1024, 5);
    auto open_full = [&] {
        std::string cname = "/dev/full", cstat = "ANY";
        int nws = 1;
        MAOP02(1, nws, 0, cname, cstat);
        ASSERT_EQ(DHS_DAT().IERR, 0);
    };
    // two blocks into the pool: the first goes to the device behind the second
    auto two_blocks = [&] {
        for (int ipt : {1, 1025}) MAWS02(1, ipt, 1024, block);
    };
    // through the look-up
    run_with(1);
    open_full();
    two_blocks();
    EXPECT_EQ(DHS_DAT().IERR, 0);  // nothing known yet
    EXPECT_TRUE(pending());
    std::vector<std::int32_t> r(10);
    int ipt = 1;
    MARS02(1, ipt, 10, r);
    EXPECT_LT(DHS_DAT().IERR, 0);
    EXPECT_TRUE(printed_line(" *** ERROR ***  Error detected in IOUT00 "));
    EXPECT_TRUE(printed_line("     " + std::string(std::strerror(ENOSPC))));
    EXPECT_TRUE(printed_line(" *** ERROR RETURN FROM IBTS02 ***"));
    EXPECT_TRUE(printed_starting("     Unable to extend file size."));
    EXPECT_FALSE(pending());
    MACL02(0);

    // through the next transfer that goes to the file
    run_with(1);
    open_full();
    two_blocks();
    ipt = 2049;
    MAWS02(1, ipt, 1024, block);
    EXPECT_LT(DHS_DAT().IERR, 0);
    EXPECT_TRUE(printed_starting("     Unable to extend file. "));
    MACL02(0);

    // through the flush
    run_with(1);
    open_full();
    two_blocks();
    CLOS02();
    EXPECT_EQ(DHS_DAT().IERR, -7);
    EXPECT_TRUE(printed_starting("     Unable to extend file when writing."));
    EXPECT_TRUE(printed_line(" *** ERROR RETURN FROM CLOS02 ***"));
    MACL02(0);

    // written at once, the same calls go well until the blocks are written back at the close
    run_with(0);
    open_full();
    two_blocks();
    ipt = 1;
    MARS02(1, ipt, 10, r);
    EXPECT_EQ(DHS_DAT().IERR, 0);
    EXPECT_EQ(r[9], 5);
    EXPECT_FALSE(pending());
    MACL02(1);
    EXPECT_TRUE(printed_starting(" *** Error writing buffer to disk. IST:"));
}

TEST_F(WriteBehindTest, WaitWithNothingInTransitStopsTheFlush) {
    run_with(1);
    ASSERT_EQ(open_file("lost.dat", "NEW"), "EMPTY");
    const std::vector<std::int32_t> block(1024, 4);
    int ipt = 1025;
    MAWS02(1, ipt, 1024, block);
    ASSERT_EQ(DHS_DAT().IERR, 0);
    // the file record names block 1's buffer as written behind, but no write of it is running
    long long length = 0;
    const int lad = IBTS02(MD1, 1024, 0, length);
    ASSERT_GT(lad, 0);
    DHS_DAT().area(MD1 + FR_PENDING) = -lad;
    CLOS02();
    EXPECT_EQ(DHS_DAT().IERR, -12);
    EXPECT_TRUE(printed_line("     ERROR RETURN FROM IWAT00: IST=        19"));
    EXPECT_TRUE(printed_line(" *** ERROR RETURN FROM CLOS02 ***"));
    EXPECT_FALSE(pending());
    // the block stayed modified in its chain: the next flush writes it
    int zero = 0;
    IDHS00("IERR", zero, 1);
    MACL02(0);
    EXPECT_EQ(DHS_DAT().IERR, 0);
    const auto words = read_words("lost.dat");
    ASSERT_GE(words.size(), 2048u);
    EXPECT_EQ(words[1024], 4);
    EXPECT_EQ(words[2047], 4);
}

TEST_F(WriteBehindTest, FailedWriteLeavesTheSameFile) {
    std::string contents[2];
    for (int lasy : {0, 1}) {
        SCOPED_TRACE(lasy);
        run_with(lasy);
        EXPECT_EQ(run_limited("lim.dat"), lasy);  // reported at the read only when written behind
        contents[lasy] = bytes_of("lim.dat");
        // the control packets got through, nothing beyond the limit did
        ASSERT_GE(contents[lasy].size(), 8u);
        EXPECT_LE(contents[lasy].size(), 16384u);
        std::int32_t first[2];
        std::memcpy(first, contents[lasy].data(), 8);
        EXPECT_EQ(first[0], 2051);
        EXPECT_EQ(std::memcmp(&first[1], "TUVE", 4), 0);
    }
    EXPECT_TRUE(contents[0] == contents[1]);
}

TEST_F(WriteBehindTest, UnbufferedTransfersAreLeftRunningWithLmasy) {
    run_with(0, 0, 1);
    ASSERT_EQ(open_file("u.dat", "NEW", -512), "NEW");
    auto& c = DHS_DAT();
    const int indf = c.area(MD1 + FR_INDF);
    // the first descriptor is the highest 19-word record of the area, ending at word LENGT
    const int top = DEFAULT_LENGT - FILE_SLOT_WORDS;
    const std::vector<std::int32_t> w(512, 3);
    int ipt = 1;
    MAWS02(1, ipt, 512, w);
    ASSERT_EQ(c.IERR, 0);
    EXPECT_EQ(ipt, 513);
    // the 512 words stay recorded until the next transfer collects them; the descriptor, a copy of the
    // file's record holding the words, heads the file's chain
    EXPECT_EQ(outstanding(1), 512);
    EXPECT_EQ(c.area(MD1 + FR_HEAD), top);
    EXPECT_EQ(word(top + 1), 512);
    for (int k : {FR_TYPE, FR_BLOCK_MODE, FR_KMAX, FR_INDF}) EXPECT_EQ(word(top + k), word(MD1 + k)) << k;
    std::vector<std::int32_t> r(512);
    ipt = 1;
    MARS02(1, ipt, 512, r);
    ASSERT_EQ(c.IERR, 0);
    EXPECT_EQ(outstanding(1), 512);  // now the read
    // the words are the caller's once the read is collected
    wait_md_transfer(1);
    EXPECT_EQ(r, w);
    EXPECT_EQ(outstanding(1), 0);
    EXPECT_EQ(c.area(MD1 + FR_HEAD), MD1);
    for (int k = 1; k <= FILE_SLOT_WORDS; ++k) EXPECT_EQ(word(top + k), 0) << k;
    EXPECT_FALSE(printed_line(" *** WARNING FROM MARS02 ***"));
    EXPECT_EQ(c.area(indf + PACKET_COUNTER), -1);

    // a read that moved fewer words than recorded is warned about by the next transfer: the file lost
    // all but 100 words behind the system's back, its extent still 512 words
    std::filesystem::resize_file(path("u.dat"), 400);
    ipt = 1;
    MARS02(1, ipt, 512, r);
    EXPECT_EQ(outstanding(1), 512);
    ipt = 1;
    MAWS02(1, ipt, 512, w);
    EXPECT_TRUE(printed_line(" *** WARNING FROM MAWS02 ***"));
    EXPECT_TRUE(printed_starting("     Incomplete asynchronous transfer from MD-file   1 FILE IDENTIFIER"));
    EXPECT_NE(printed().back().find(" STATUS=       512 NWTR=       100"), std::string::npos);
    EXPECT_EQ(c.IERR, 0);
    // the close collects the write
    MACL02(1);
    EXPECT_EQ(outstanding(1), 0);
    EXPECT_EQ(read_words("u.dat"), w);
}

TEST_F(WriteBehindTest, UnbufferedFilesAreTheSameWithTransfersLeftRunning) {
    constexpr int S = 512, SECTORS = 40;
    std::string contents[2];
    int left_running[2] = {0, 0}, not_waited = 0;
    for (int lmasy : {0, 1}) {
        SCOPED_TRACE(lmasy);
        run_with(lmasy, 0, lmasy);  // LASY too: it leaves unbuffered files alone
        ASSERT_EQ(open_file("ub.dat", "NEW", -S), "NEW");
        // the model: every word of the file after the transfers below, worked out here. A write covers
        // whole sectors, the words after its last value up to the sector's end becoming 0.
        std::vector<std::int32_t> model(static_cast<std::size_t>(S * (SECTORS + 4)), 0);
        unsigned seed = 777;
        auto next = [&seed](unsigned n) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 8) % n);
        };
        int written_to = 0;
        // a read collected only by the next transfer: its array and the words it must receive
        std::vector<std::int32_t> late, late_expected;
        auto check_late = [&](int step) {
            EXPECT_EQ(late, late_expected) << step;
            late.clear();
            late_expected.clear();
        };
        for (int step = 0; step < 300; ++step) {
            const int first = S * next(SECTORS) + 1;
            const int n = 1 + next(3 * S);
            const bool read = next(3) != 0 && first + n - 1 <= written_to;
            // the transfer before this one is collected by it
            if (read) {
                std::vector<std::int32_t> r(static_cast<std::size_t>(n), -1);
                int ipt = first;
                std::vector<std::int32_t> expected(model.begin() + first, model.begin() + first + n);
                if (step % 2 == 0) {
                    MARS02(1, ipt, n, r);
                    wait_md_transfer(1);
                    EXPECT_EQ(r, expected) << step;
                    if (!late.empty()) check_late(step);
                } else {
                    std::vector<std::int32_t> keep(static_cast<std::size_t>(n), -1);
                    if (!late.empty()) {
                        // the earlier late read is collected by this one
                        std::swap(keep, late);
                        std::vector<std::int32_t> keep_expected;
                        std::swap(keep_expected, late_expected);
                        late.assign(static_cast<std::size_t>(n), -1);
                        late_expected = expected;
                        MARS02(1, ipt, n, late);
                        EXPECT_EQ(keep, keep_expected) << step;
                    } else {
                        late.assign(static_cast<std::size_t>(n), -1);
                        late_expected = expected;
                        MARS02(1, ipt, n, late);
                    }
                }
            } else {
                std::vector<std::int32_t> w(static_cast<std::size_t>(n));
                for (int k = 0; k < n; ++k) w[static_cast<std::size_t>(k)] = model[static_cast<std::size_t>(first + k)] = step * 10000 + k + 1;
                for (int k = first + n; (k - 1) % S != 0; ++k) model[static_cast<std::size_t>(k)] = 0;
                int ipt = first;
                MAWS02(1, ipt, n, w);
                if (!late.empty()) check_late(step);
                written_to = std::max(written_to, first + n - 1);
            }
            ASSERT_EQ(DHS_DAT().IERR, 0) << step;
            left_running[lmasy] += outstanding(1) > 0;
            if (lmasy == 1) not_waited += !read || step % 2 != 0;
        }
        // the close collects the last transfer
        MACL02(0);
        ASSERT_EQ(DHS_DAT().IERR, 0);
        if (!late.empty()) check_late(-1);
        const auto words = read_words("ub.dat");
        ASSERT_GE(static_cast<int>(words.size()), written_to);
        for (int p = 1; p <= written_to; ++p) ASSERT_EQ(words[static_cast<std::size_t>(p - 1)], model[static_cast<std::size_t>(p)]) << p;
        contents[lmasy] = bytes_of("ub.dat");
    }
    EXPECT_EQ(left_running[0], 0);
    EXPECT_EQ(left_running[1], not_waited);  // every transfer but those waited for at once
    EXPECT_GT(not_waited, 150);
    EXPECT_TRUE(contents[0] == contents[1]) << "the two files differ";
}

TEST_F(WriteBehindTest, DoublesOfTheOtherByteOrderReadTheSame) {
    // a file written by a machine of the other byte order: 2051 and "TUVE", then reals of two words
    // whose 8 bytes came in the other order (word by word reversed and the two words exchanged)
    constexpr int N = 256;
    std::vector<double> values(N);
    for (int k = 0; k < N; ++k) values[static_cast<std::size_t>(k)] = 1.5 * k - 100.25;
    auto reversed = [](std::uint32_t u) { return (u >> 24) | ((u >> 8) & 0xff00u) | ((u << 8) & 0xff0000u) | (u << 24); };
    std::vector<std::int32_t> file(2 * N + 2);
    file[0] = static_cast<std::int32_t>(reversed(2051));
    std::memcpy(&file[1], "TUVE", 4);
    for (int k = 0; k < N; ++k) {
        std::uint32_t half[2];
        std::memcpy(half, &values[static_cast<std::size_t>(k)], 8);
        file[static_cast<std::size_t>(2 + 2 * k)] = static_cast<std::int32_t>(reversed(half[1]));
        file[static_cast<std::size_t>(3 + 2 * k)] = static_cast<std::int32_t>(reversed(half[0]));
    }
    write_words("sw.HDN", file);
    for (int lmasy : {0, 1}) {
        SCOPED_TRACE(lmasy);
        run_with(0, 0, lmasy);
        int two = 2;
        IDHS00("NIPRL", two, 1);
        ASSERT_EQ(open_file("sw.HDN", "READ", -2), "READ");
        // an unbuffered file reads no packets: its current length is the caller's to know
        DHS_DAT().area(MD1 + FR_MRC) = static_cast<int>(file.size());
        std::vector<double> got(N - 1, 0.0);
        int ipt = 2;  // reals 2 ... N: words 3 ... 2N (the first N - 1 values)
        MARD02(1, ipt, N - 1, std::span<std::int32_t>(reinterpret_cast<std::int32_t*>(got.data()), 2 * (N - 1)));
        EXPECT_EQ(outstanding(1) > 0, lmasy == 1);
        wait_md_transfer(1);
        ASSERT_EQ(DHS_DAT().IERR, 0);
        EXPECT_EQ(ipt, N + 1);
        for (std::size_t k = 0; k < got.size(); ++k) ASSERT_EQ(got[k], values[k]) << k;
        MACL02(1);
    }
}

TEST_F(WriteBehindTest, WorkDescriptorsComeFromTheTopOfTheAreaThenFromItsLastBuffer) {
    constexpr int LENGT = 40000, L = 1024 + 5;
    run_three_files(1, LENGT);
    auto& c = DHS_DAT();
    // MD-file 1 buffered, 2 and 3 unbuffered
    ASSERT_EQ(open_md(1, "b.dat", "NEW", 1, 32), "EMPTY");
    ASSERT_EQ(open_md(2, "u2.dat", "NEW", -512, 33), "NEW");
    ASSERT_EQ(open_md(3, "u3.dat", "NEW", -512, 34), "NEW");
    const std::vector<std::int32_t> w(512, 7);
    // two transfers left running at once: the two highest records, from word LENGT downwards
    int ipt = 1;
    MAWS02(2, ipt, 512, w);
    ipt = 1;
    MAWS02(3, ipt, 512, w);
    ASSERT_EQ(c.IERR, 0);
    EXPECT_EQ(c.area(2 * FILE_SLOT_WORDS + FR_HEAD), LENGT - 19);
    EXPECT_EQ(c.area(3 * FILE_SLOT_WORDS + FR_HEAD), LENGT - 38);
    EXPECT_EQ(word(LENGT - 38 + FR_INDF), c.area(3 * FILE_SLOT_WORDS + FR_INDF));
    wait_md_transfer(2);
    wait_md_transfer(3);
    EXPECT_EQ(word(LENGT - 19 + 1), 0);
    EXPECT_EQ(word(LENGT - 38 + 1), 0);

    // the pool's buffers all taken by modified blocks of file 1
    const int nbuf = c.area(HDR_NBUF);
    std::vector<std::int32_t> block(1024);
    for (int b = 1; b <= nbuf + 3; ++b) {
        for (int k = 0; k < 1024; ++k) block[static_cast<std::size_t>(k)] = b * 100000 + k;
        ipt = 1024 * b + 1;
        MAWS02(1, ipt, 1024, block);
    }
    ASSERT_EQ(c.IERR, 0);
    // the area's last buffer: buffers of NWR + 5 words from their node's word 7 on
    const int last = c.pool_first_buffer + (c.pool_area_buffers - 1) * L;
    ASSERT_EQ(word(last + BUF_OWNER), FILE_SLOT_WORDS);  // modified, of file 1
    const int last_address = word(last + BUF_ADDRESS);
    const std::vector<std::int32_t> last_words(buffer_words(last).begin(), buffer_words(last).end());
    // every record above the buffers taken
    const int floor = last + L + 7;
    int taken = 0;
    for (int n = LENGT - 19; n + 1 >= floor; n -= 19, ++taken) c.area(n + 1) = 1;
    ASSERT_GE(taken, 10);  // at least 199 words stay free above the last buffer
    const int next_before = c.area(HDR_NEXT);
    ipt = 1;
    MAWS02(2, ipt, 512, w);
    ASSERT_EQ(c.IERR, 0);
    // the last buffer left the pool, written back first, and the descriptor is the highest free record
    EXPECT_EQ(c.area(HDR_NBUF), nbuf - 1);
    EXPECT_EQ(c.area(HDR_NEXT), next_before - L);
    EXPECT_FALSE(pool_buffer(last));
    EXPECT_EQ(c.area(2 * FILE_SLOT_WORDS + FR_HEAD), LENGT - 19 * (taken + 1));
    const auto on_disk = read_words("b.dat");
    ASSERT_GE(on_disk.size(), static_cast<std::size_t>(last_address + 1024));
    EXPECT_TRUE(std::equal(last_words.begin(), last_words.end(), on_disk.begin() + last_address));
    wait_md_transfer(2);
    EXPECT_EQ(c.area(2 * FILE_SLOT_WORDS + FR_HEAD), 2 * FILE_SLOT_WORDS);
    // file 1 goes on with one buffer fewer and reads back what it wrote
    std::vector<std::int32_t> r(1024);
    ipt = 1024 * 2 + 1;
    MARS02(1, ipt, 1024, r);
    EXPECT_EQ(r[5], 2 * 100000 + 5);
    ipt = last_address + 1;
    MARS02(1, ipt, 1024, r);
    EXPECT_EQ(r, last_words);
    MACL02(0);
    EXPECT_EQ(c.IERR, 0);
    EXPECT_EQ(read_words("u2.dat"), w);
}

TEST_F(WriteBehindTest, FailedUnbufferedWriteIsReportedAtTheWait) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    auto& c = DHS_DAT();
    const std::vector<std::int32_t> w(512, 9);
    // where the failed write is met: the routine that reports it and its flag
    struct Case {
        const char* wait;
        const char* routine;
        int ierr;
    };
    const Case cases[] = {{"MAWS02", "MAWS02", -6}, {"MAWT02", "MAWT02", -7}, {"wait", "MAWS02", -6}, {"MACL02", "MACL02", -211},
                          {"MACL02 all", "MACL02", -211}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.wait);
        run_with(0, 0, 1);
        ASSERT_EQ(open_md(1, "/dev/full", "ANY", -512, 0), "ANY");
        ASSERT_EQ(c.IERR, 0);
        const auto before = printed().size();
        int ipt = 1;
        MAWS02(1, ipt, 512, w);
        EXPECT_EQ(c.IERR, 0);  // nothing known yet
        EXPECT_EQ(outstanding(1), 512);
        const std::string wait = k.wait;
        ipt = 513;
        if (wait == "MAWS02") MAWS02(1, ipt, 512, w);
        if (wait == "MAWT02") MAWT02(1, ipt, 512, w);
        if (wait == "wait") wait_md_transfer(1);
        if (wait == "MACL02") MACL02(1);
        if (wait == "MACL02 all") MACL02(0);
        EXPECT_EQ(c.IERR, k.ierr);
        EXPECT_EQ(outstanding(1), 0);
        const auto lines = printed();
        const std::vector<std::string> after(lines.begin() + static_cast<long>(before), lines.end());
        auto has = [&](const std::string& start) {
            return std::any_of(after.begin(), after.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
        };
        EXPECT_TRUE(has(" *** ERROR ***  Error detected in IOUT00 "));
        EXPECT_TRUE(has("     " + std::string(std::strerror(ENOSPC))));
        EXPECT_TRUE(has(" *** WARNING FROM " + std::string(k.routine) + " ***"));
        EXPECT_TRUE(has("     Incomplete asynchronous transfer from MD-file   1 FILE IDENTIFIER      10 STATUS=       512 NWTR=         0"));
        if (k.ierr == -211) {
            EXPECT_TRUE(has(" *** Error from finish of asyncronous transfer. IST:        -7"));
            EXPECT_TRUE(has(" *** ERROR RETURN FROM MACL02 ***"));
        } else {
            EXPECT_TRUE(has(" *** ERROR RETURN FROM " + std::string(k.routine) + " ***"));
            EXPECT_TRUE(has("     Error status from direct transfer routine.        -7"));
        }
        int zero = 0;
        IDHS00("IERR", zero, 1);
        MACL02(0);
    }
    // done at once, the write fails in its own call
    run_with(0, 0, 0);
    ASSERT_EQ(open_md(1, "/dev/full", "ANY", -512, 0), "ANY");
    int ipt = 1;
    MAWS02(1, ipt, 512, w);
    EXPECT_EQ(c.IERR, -6);
    EXPECT_TRUE(printed_line("     Error status from direct transfer routine.        -7"));
}

TEST_F(WriteBehindTest, UnbufferedWriteBeyondTheFileSizeLimitFailsAtTheWait) {
    for (int lmasy : {0, 1}) {
        SCOPED_TRACE(lmasy);
        run_with(0, 0, lmasy);
        ASSERT_EQ(open_file("big.dat", "NEW", -1024), "NEW");
        // in a child whose files may not grow beyond 16384 bytes: a write of 32768 bytes fails (not for
        // a full device). The child's exit status: 10 x the flag after the write + the flag after the wait.
        const pid_t pid = fork();
        if (pid == 0) {
            if (!quiet_child() || !limit_file_size()) _exit(99);
            const std::vector<std::int32_t> w(8192, 1);
            int ipt = 1;
            MAWT02(1, ipt, 8192, w);
            const int at_write = -DHS_DAT().IERR;
            wait_md_transfer(1);
            _exit(10 * at_write - DHS_DAT().IERR);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        // done at once the write itself fails with -6; left running it is the wait that fails
        EXPECT_EQ(WEXITSTATUS(status), lmasy == 0 ? 66 : 6);
        MACL02(0);
    }
}

TEST_F(WriteBehindTest, TraceOfUnbufferedTransfersLeftRunning) {
    run_with(0, 0, 1);
    ASSERT_EQ(open_file("t.dat", "NEW", -512), "NEW");
    auto& c = DHS_DAT();
    c.IPSWMD = 4;
    const std::vector<std::int32_t> w(512, 1);
    int ipt = 1;
    MAWS02(1, ipt, 512, w);
    std::vector<std::int32_t> r(100);
    ipt = 1;
    MARS02(1, ipt, 100, r);
    wait_md_transfer(1);
    c.IPSWMD = -1;
    // kind, unit 32, file record 19, words, word address 0, 0, the descriptor at LENGT - 19, then the
    // status: the write's 512 words, their collection, the read's 100 words and their collection
    const std::string fields = "   32   19";
    const std::string expected[] = {" IAWT  7" + fields + "  512       0    0 999981       0",
                                    " ICHK  9" + fields + "  512       0    0 999981     512",
                                    " IARD  8" + fields + "  100       0    0 999981       0",
                                    " ICHK  9" + fields + "  100       0    0 999981     100"};
    std::vector<std::string> traced;
    for (const auto& l : printed())
        for (const char* kind : {" IAWT", " IARD", " ICHK"})
            if (l.rfind(kind, 0) == 0) traced.push_back(l.substr(0, expected[0].size()));
    ASSERT_EQ(traced.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(traced[k], expected[k]) << k;
    // from trace level 4 on the file's chain follows each line, the descriptor in it while it runs
    EXPECT_TRUE(printed_line("     WORK DESCRIPTOR AT    999981 WORDS       512"));
    EXPECT_TRUE(printed_line("     WORK DESCRIPTOR AT    999981 WORDS       100"));
    EXPECT_EQ(r, std::vector<std::int32_t>(100, 1));
}

}  // namespace
}  // namespace pelhor
