// The write-behind of the buffer pool (LASY 1): a file's least recently used modified block goes to
// the file on a worker thread and is finished where the pool meets it again. The files must come out
// byte for byte as with every write completed at once (LASY 0); a failed write is reported at the wait.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
    // A new run: the system started with a buffer area of `lengt` words (0: the default) and LASY.
    void run_with(int lasy, int lengt = 0) {
        DHS_DAT().reset();
        DHS_DAT().IW = datafile_test::PRINT_UNIT;
        if (lengt > 0) {
            int v = lengt;
            IDHS00("LENGT", v, 1);
        }
        int v = lasy;
        IDHS00("LASY", v, 1);
        start_system();
    }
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
    int run_limited(const std::string& name) {
        const pid_t pid = fork();
        if (pid == 0) {
            // the child's lines go nowhere
            UnitOpen spec;
            spec.file = "/dev/null";
            if (unit_open(78, spec) != 0) _exit(9);
            DHS_DAT().IW = 78;
            std::string cname = path(name), cstat = "NEW";
            int nws = 1;
            MAOP02(1, nws, 32, cname, cstat);
            CLOS02();
            int zero = 0;
            IDHS00("LZERO", zero, 1);
            if (DHS_DAT().IERR != 0) _exit(9);
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{16384, 16384};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(9);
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
        // a pool of a few buffers: blocks are stolen and written back all the time
        run_with(lasy, 20000);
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

TEST_F(WriteBehindTest, UnbufferedTransfersStayOutstandingWithLmasy) {
    run_with(0);
    int v = 1;
    IDHS00("LMASY", v, 1);
    ASSERT_EQ(open_file("u.dat", "NEW", -512), "NEW");
    auto& c = DHS_DAT();
    const int indf = c.area(MD1 + FR_INDF);
    const std::vector<std::int32_t> w(512, 3);
    int ipt = 1;
    MAWS02(1, ipt, 512, w);
    ASSERT_EQ(c.IERR, 0);
    // the 512 words stay recorded, the unit counting them, until the next transfer collects them
    EXPECT_EQ(c.area(MD1 + FR_STATUS), 512);
    EXPECT_EQ(c.area(indf + PACKET_COUNTER), 512);
    std::vector<std::int32_t> r(512);
    ipt = 1;
    MARS02(1, ipt, 512, r);
    EXPECT_EQ(r, w);
    EXPECT_FALSE(printed_line(" *** WARNING FROM MARS02 ***"));
    // a transfer that moved fewer words than recorded is warned about by the next one
    ISTR00(indf);
    ipt = 1;
    MARS02(1, ipt, 512, r);
    EXPECT_TRUE(printed_line(" *** WARNING FROM MARS02 ***"));
    EXPECT_TRUE(printed_starting("     Incomplete asynchronous transfer from MD-file   1 FILE IDENTIFIER"));
    EXPECT_EQ(c.IERR, 0);
}

}  // namespace
}  // namespace pelhor
