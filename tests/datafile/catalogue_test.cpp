/*
 * Real files in a scratch folder are opened into one packet of the common area, written and read
 * by sector, then closed, and the outcome is checked at each step. ICAT00 fills the packet, IINP00
 * and IOUT00 (or the ITP routines for sequential units) work through it, and ICLO00 ends its use,
 * so a packet is closed before the next file takes it. Results show up in the return code, in the
 * status argument, in packet words such as the extent, and in the printed lines. The status
 * argument goes in as a request and comes back as a finding, so it is set again before each open.
 */
#include "datafile/catalogue.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "datafile/cio.h"
#include "datafile_fixture.h"
#include "services/text.h"

namespace pelhor {
namespace {

using datafile_test::DataFileTest;

// The packet of the first file slot, as the set-up places it.
constexpr int INDU = 10;

class CatalogueTest : public DataFileTest {
protected:
    // Opens a direct-access file at INDU; returns the result, istat in and out.
    int open(const std::string& name, int& istat, int nws = 1024, int unit = 32) {
        // ICAT00 gives the physical limit back through this argument; the direct-access tests have
        // no use for it, so it is dropped here.
        int mxphys = 0;
        // The closing 2 asks for direct access; the sequential test passes 1 and therefore calls
        // ICAT00 itself.
        return ICAT00(INDU, nws, mxphys, unit, name, istat, 2);
    }
    // Data length in words. It follows the true length of an existing file, such as 1500, but
    // grows by whole sectors when IOUT00 writes.
    int extent() const { return DHS_DAT().area(INDU + PACKET_EXTENT); }
    // Word values count from 1 while transfer addresses count from 0, so the word at address a
    // holds a + 1.
    std::vector<std::int32_t> counting(int n) const {
        std::vector<std::int32_t> w(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) w[static_cast<std::size_t>(i)] = i + 1;
        return w;
    }
};

TEST_F(CatalogueTest, ArgumentsChecked) {
    struct Case {
        int indu, nws, istat, iorg, unit, result;
        const char* detail;
    };
    // Each row spoils one argument and keeps the others valid, so the result, -1 to -5, can come
    // from that argument alone. The second row prints 999997, which is DEFAULT_LENGT - 3 for an
    // area of 1000000 words.
    const Case cases[] = {
        {0, 1, 2, 2, 32, -1, "     INDU less equal 0          0"},
        {DEFAULT_LENGT - 3, 1, 2, 2, 32, -1, "     INDU beyond the buffer area     999997"},
        {INDU, 0, 2, 2, 32, -2, "     NWS less equal 0          0"},
        {INDU, 1, 4, 2, 32, -3, "     Illegal ISTAT :         4"},
        {INDU, 1, 2, 3, 32, -4, "     Illegal IORG :          3"},
        {INDU, 1, 2, 2, -1, -5, "     Negative unit number :        -1"},
    };
    for (const auto& c : cases) {
        // Both are passed by reference, so the row's status is copied to keep the table constant.
        int mxphys = 0, istat = c.istat;
        EXPECT_EQ(ICAT00(c.indu, c.nws, mxphys, c.unit, path("f"), istat, c.iorg), c.result) << c.detail;
        const auto lines = printed();
        // An ASSERT, because size() - 2 would wrap around on a shorter list.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], "  ** ERROR **, ICAT00 has detected an error ");
        EXPECT_EQ(lines.back(), c.detail);
    }
    EXPECT_FALSE(std::filesystem::exists(path("f")));
}

TEST_F(CatalogueTest, BlankNames) {
    setenv("TMPDIR", dir_.c_str(), 1);
    // The reset follows each change of TMPDIR, here and after the unset, so that a prefix formed
    // under one value is not carried over to the next.
    scrnam_reset();
    // SCRNAM fills a blank field of fixed width; the trailing blanks are trimmed before the
    // expected name, prefix + SCR + four-digit unit, is put together.
    std::string prefix(80, ' ');
    SCRNAM(prefix);
    int istat = 5;
    ASSERT_EQ(open("", istat), 0);
    EXPECT_EQ(istat, 5);
    EXPECT_TRUE(printed_line(" Direct file opened: " + std::string(trimmed(prefix)) + "SCR0032"));
    ICLO00(INDU);
    unsetenv("TMPDIR");
    scrnam_reset();

    // OLD with a blank name looks for DHS and the unit in the current folder
    const auto here = std::filesystem::current_path();
    // The current folder belongs to the whole process. The checks before it is put back are
    // EXPECTs, so a failed one does not leave the test early with the wrong folder set.
    std::filesystem::current_path(dir_);
    istat = 2;
    EXPECT_EQ(open("", istat), -1);
    EXPECT_TRUE(printed_line(" *** ERROR ***, ICAT00 has detected CIO I/O  error:"));
    EXPECT_TRUE(printed_line("     Direct access CIO OPEN failed, IOSTAT =         -1"));
    EXPECT_TRUE(printed_line("     " + std::string(std::strerror(ENOENT))));
    write_words("DHS0032", {1, 2, 3});
    istat = 2;
    EXPECT_EQ(open("", istat), 0);
    // Status 3 reports a file with data, and the extent is its three words, although a sector is
    // 1024.
    EXPECT_EQ(istat, 3);
    EXPECT_EQ(extent(), 3);
    ICLO00(INDU);
    std::filesystem::current_path(here);
}

TEST_F(CatalogueTest, EmptyFileOpenedOld) {
    write_bytes("empty", {});
    int istat = 2;
    ASSERT_EQ(open(path("empty"), istat), 0);
    EXPECT_EQ(istat, 0);
    // An empty file opened as existing gets extent -1, while the UNKNOWN open below gives 0; code
    // that looks for an empty file must expect both.
    EXPECT_EQ(extent(), -1);
    std::vector<std::int32_t> buf(1024);
    EXPECT_EQ(IINP00(INDU, 1024, buf, 0, INDU), -3);
    ICLO00(INDU);
    // opened UNKNOWN an empty file is status 4, with data 3
    istat = 3;
    ASSERT_EQ(open(path("empty"), istat), 0);
    EXPECT_EQ(istat, 4);
    EXPECT_EQ(extent(), 0);
    ICLO00(INDU);
}

TEST_F(CatalogueTest, ReadsAreCutAtTheExtent) {
    write_words("w1500", counting(1500));
    int istat = 6;
    ASSERT_EQ(open(path("w1500"), istat, 512), 0);
    EXPECT_EQ(istat, 3);
    EXPECT_EQ(extent(), 1500);
    std::vector<std::int32_t> buf(2048, -9);
    // 1500 - 1024 = 476 words remain, and the read returns that count instead of failing.
    EXPECT_EQ(IINP00(INDU, 2048, buf, 1024, INDU), 476);
    EXPECT_EQ(buf[0], 1025);    // word 1024 counted from 0
    EXPECT_EQ(buf[475], 1500);
    EXPECT_EQ(buf[476], -9);    // nothing beyond the words read
    // 1536 = 3 x 512 is a proper sector start but lies past word 1500, so the answer is -3, no
    // data.
    EXPECT_EQ(IINP00(INDU, 2048, buf, 1536, INDU), -3);
    // 1512 is also past the end, yet the result is -1: the sector check comes before the
    // end-of-data check.
    EXPECT_EQ(IINP00(INDU, 512, buf, 1500 + 12, INDU), -1);  // not at a sector start
    ICLO00(INDU);
}

TEST_F(CatalogueTest, ReadCutBelowASectorIsMarked) {
    write_words("w1500", counting(1500));
    int istat = 6;
    ASSERT_EQ(open(path("w1500"), istat, 512), 0);
    struct Case {
        int iadr, nw, ipswmd, words;
        // True when the end of the data cuts the request and leaves less than one sector. The
        // fifth case is cut to 988, which is more than 512, and the last asks for exactly the 476
        // words there are, so neither is marked.
        bool marked;
    };
    // 1500 words in sectors of 512: from 1024 only 476 remain, less than a sector; from 512 988 remain.
    // The mark does not depend on the print switch (silent -1 included).
    const Case cases[] = {{1024, 2048, 3, 476, true}, {1024, 2048, 0, 476, true}, {1024, 2048, -1, 476, true},
                          {0, 1024, 3, 1024, false}, {512, 1536, 3, 988, false}, {1024, 476, 3, 476, false}};
    std::vector<std::int32_t> buf(2048);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.iadr);
        DHS_DAT().IPSWMD = k.ipswmd;
        // Printed lines pile up over the cases, so each case is judged by how many it adds.
        const auto before = printed().size();
        EXPECT_EQ(IINP00(INDU, k.nw, buf, k.iadr, INDU), k.words);
        const auto lines = printed();
        EXPECT_EQ(lines.size(), before + (k.marked ? 1 : 0));
        if (k.marked) {
            EXPECT_EQ(lines.back(), "     END of DATA");
        }
    }
    ICLO00(INDU);
}

TEST_F(CatalogueTest, TransferErrors) {
    write_words("w", counting(2048));
    int istat = 2;
    ASSERT_EQ(open(path("w"), istat), 0);
    std::vector<std::int32_t> buf(1024);
    EXPECT_EQ(IINP00(INDU, 1024, buf, 100, INDU), -1);
    auto lines = printed();
    EXPECT_EQ(lines[lines.size() - 2], " ** ERROR ** : Error detected in IOUT00( module IINP00) ");
    EXPECT_EQ(lines.back(), " *** Transfer address not at start of sector :        100");

    // Zero words is not a failure to the caller: the result is 0, though two lines are printed.
    EXPECT_EQ(IOUT00(INDU, 0, buf, 0, INDU), 0);
    lines = printed();
    EXPECT_EQ(lines[lines.size() - 2], " ** ERROR ** : Error detected in IOUT00 ");
    EXPECT_EQ(lines.back(), " *** Warning: Called with zero words");

    EXPECT_EQ(IINP00(0, 10, buf, 0, 0), -1);
    EXPECT_EQ(printed().back(), " *** INDU equal 0          0");
    // Packets lie 19 words apart, so INDU + 19 = 29 is the second slot, which this test never
    // opens.
    EXPECT_EQ(IINP00(INDU + 19, 10, buf, 0, 0), -1);  // a packet never filled has no file
    EXPECT_EQ(IINP00(INDU, 1025, buf, 0, INDU), -1);   // more words than the array holds
    ICLO00(INDU);
    EXPECT_EQ(IINP00(INDU, 10, buf, 0, INDU), -1);     // closed
    EXPECT_EQ(ICLO00(INDU), 0);                        // a second close touches nothing
}

TEST_F(CatalogueTest, PartialSectorWriteNeverReadsBeyondTheWords) {
    // the caller's 100 words end at a page that may not be read
    const long page = ::sysconf(_SC_PAGESIZE);
    // Two pages are mapped and the second is then barred, so reading even one word past the
    // caller's data stops the test with a fault instead of passing unnoticed.
    void* block = ::mmap(nullptr, static_cast<std::size_t>(2 * page), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    ASSERT_EQ(::mprotect(static_cast<char*>(block) + page, static_cast<std::size_t>(page), PROT_NONE), 0);
    // The cast comes before the subtraction, so the step back is 100 words, not 100 bytes, and the
    // last word ends exactly at the barred page.
    auto* words = reinterpret_cast<std::int32_t*>(static_cast<char*>(block) + page) - 100;
    for (int i = 0; i < 100; ++i) words[i] = 1000 + i;

    int istat = 3;
    ASSERT_EQ(open(path("out"), istat), 0);
    DHS_DAT().area(INDU + PACKET_COUNTER) = 0;  // counting
    // The result is the padded length, 100 words rounded up to one sector, and the extent and the
    // counter take the same 1024.
    EXPECT_EQ(IOUT00(INDU, 100, std::span<const std::int32_t>(words, 100), 0, INDU), 1024);
    EXPECT_EQ(extent(), 1024);
    EXPECT_EQ(DHS_DAT().area(INDU + PACKET_COUNTER), 1024);
    // a second sector after it: 1024 + 1030 words rounded to 3 sectors
    std::vector<std::int32_t> more(1030, 7);
    EXPECT_EQ(IOUT00(INDU, 1030, more, 1024, INDU), 2048);
    EXPECT_EQ(extent(), 3072);
    ICLO00(INDU);
    ::munmap(block, static_cast<std::size_t>(2 * page));

    const auto file = read_words("out");
    ASSERT_EQ(file.size(), 3072u);
    EXPECT_EQ(file[0], 1000);
    EXPECT_EQ(file[99], 1099);
    for (int i = 100; i < 1024; ++i) ASSERT_EQ(file[static_cast<std::size_t>(i)], 0) << i;
    // The second write starts at 1024, so its 1030th and last word is at 1024 + 1029 = 2053; zero
    // padding begins at 2054.
    EXPECT_EQ(file[2053], 7);
    EXPECT_EQ(file[2054], 0);
}

TEST_F(CatalogueTest, FullDeviceIsErrorSeven) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    int istat = 2;
    // This device opens normally and refuses every write with ENOSPC, so the error arises in the
    // transfer and not in the open.
    ASSERT_EQ(open("/dev/full", istat), 0);
    std::vector<std::int32_t> buf(1024, 1);
    EXPECT_EQ(IOUT00(INDU, 1024, buf, 0, INDU), -7);
    EXPECT_EQ(DHS_DAT().IERR, -7);
    EXPECT_TRUE(printed_line(" *** ERROR ***  Error detected in IOUT00 "));
    EXPECT_TRUE(printed_line("     " + std::string(std::strerror(ENOSPC))));
    ICLO00(INDU);
}

TEST_F(CatalogueTest, ByteOrderDetection) {
    const std::vector<unsigned char> swapped = {0x00, 0x00, 0x08, 0x03, 'T', 'U', 'V', 'E'};
    for (const char* name : {"x.HDN", "x.hdn"}) {
        write_bytes(name, swapped);
        int istat = 2;
        ASSERT_EQ(open(path(name), istat), 0);
        // The open asked for 2, but a swapped file comes back as 6, read only, so the caller has
        // to look at the status before writing.
        EXPECT_EQ(istat, 6) << name;
        EXPECT_TRUE(printed_line(" File is swapped, only read access is allowed."));
        EXPECT_TRUE(printed_line(" File is swapped (autodetect)"));
        // A first argument of 0 asks for the slot's setting without changing it; the finding is
        // kept per slot, not per file name.
        EXPECT_EQ(ISWP00(0, file_slot(INDU)), SWAP_SWAPPED);
        std::vector<std::int32_t> w(1024);
        EXPECT_EQ(IINP00(INDU, 2, w, 0, INDU), 2);
        EXPECT_EQ(w[0], 2051);  // 8 characters x 256 + 3 words
        ICLO00(INDU);
        std::filesystem::remove(path(name));
    }
    // another extension is not examined; the slot's earlier finding is forgotten
    write_bytes("x.dat", swapped);
    int istat = 2;
    ASSERT_EQ(open(path("x.dat"), istat), 0);
    EXPECT_EQ(istat, 3);
    EXPECT_EQ(printed().back(), " File is native");
    std::vector<std::int32_t> w(1024);
    EXPECT_EQ(IINP00(INDU, 2, w, 0, INDU), 2);
    // Taken unreversed, the bytes 00 00 08 03 give 3 x 16777216 + 8 x 65536 = 50855936 on a
    // little-endian machine; the number depends on the machine, hence the condition.
    if constexpr (std::endian::native == std::endian::little) {
        EXPECT_EQ(w[0], 50855936);
    }
    ICLO00(INDU);

    // opened READ a swapped file keeps its status, still read reversed
    write_bytes("y.HDN", swapped);
    istat = 6;
    ASSERT_EQ(open(path("y.HDN"), istat), 0);
    EXPECT_EQ(istat, 3);
    EXPECT_EQ(IINP00(INDU, 1, w, 0, INDU), 1);
    EXPECT_EQ(w[0], 2051);
    ICLO00(INDU);
}

// A file opened only to be read (6) is found regardless of letter case; one opened to be written (2,
// an existing file) is the one named, never another whose name differs in case.
TEST_F(CatalogueTest, CaseBlindNamesOnlyForFilesRead) {
    write_words("Data.File", {9, 8});
    int istat = 6;
    ASSERT_EQ(open(path("DATA.FILE"), istat), 0);
    // An extent of two words shows that the file found was Data.File.
    EXPECT_EQ(extent(), 2);
    ICLO00(INDU);
    istat = 2;
    EXPECT_NE(open(path("DATA.FILE"), istat), 0);
    EXPECT_EQ(read_words("Data.File"), (std::vector<std::int32_t>{9, 8}));
}

TEST_F(CatalogueTest, BackupBeforeNew) {
    // With no file to rename there is nothing to do, and that counts as success.
    EXPECT_EQ(DAOP00(path("none"), 1), 0);
    EXPECT_FALSE(std::filesystem::exists(path("none.bak")));
    write_words("old", {5});
    EXPECT_EQ(DAOP00(path("old"), 2), 0);  // only for NEW
    EXPECT_TRUE(std::filesystem::exists(path("old")));
    EXPECT_EQ(DAOP00(path("old"), 1), 0);
    EXPECT_FALSE(std::filesystem::exists(path("old")));
    EXPECT_EQ(read_words("old.bak"), std::vector<std::int32_t>{5});
    // a backup that cannot be made
    write_words("keep", {6});
    // A file cannot be renamed onto a folder, and the inner folder keeps this one from being
    // removed as empty, so the backup name stays blocked.
    std::filesystem::create_directories(path("keep.bak/inner"));
    EXPECT_EQ(DAOP00(path("keep"), 1), -205);
    EXPECT_TRUE(printed_line(" *** ERROR ***, DAOP00 has detected CIO Rename  error:"));
}

TEST_F(CatalogueTest, SequentialUnits) {
    int mxphys = 0, istat = 1;
    ASSERT_EQ(ICAT00(INDU, 3, mxphys, 40, path("seq"), istat, 1), 0);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(mxphys, MXPHYS_SEQUENTIAL);
    const std::vector<std::int32_t> r1{1, 2, 3}, r2{4, 5, 6};
    EXPECT_EQ(ITPO00(INDU, r1), 3);
    EXPECT_EQ(ITPO00(INDU, r2), 3);
    // The extent of a sequential unit adds up the words of its records, 3 + 3.
    EXPECT_EQ(DHS_DAT().area(INDU + PACKET_EXTENT), 6);
    EXPECT_EQ(ITPR00(INDU), 0);
    std::vector<std::int32_t> in(3);
    EXPECT_EQ(ITPI00(INDU, in), 3);
    EXPECT_EQ(in, r1);
    EXPECT_EQ(ITPI00(INDU, in), 3);
    EXPECT_EQ(in, r2);
    // Steps back over one record: the position was after the second, so the next read gives the
    // second again, not the first.
    EXPECT_EQ(ITPB00(INDU), 0);
    EXPECT_EQ(ITPI00(INDU, in), 3);
    EXPECT_EQ(in, r2);
    EXPECT_EQ(ITPI00(INDU, in), -1);  // end of the file
    std::vector<std::int32_t> small(2);
    EXPECT_LT(ITPI00(INDU, small), 0);  // an array too small for a record
    ICLO00(INDU);
    EXPECT_EQ(ITPI00(INDU, in), -1);

    // NEW keeps the earlier file as a backup
    istat = 1;
    ASSERT_EQ(ICAT00(INDU, 3, mxphys, 40, path("seq"), istat, 1), 0);
    EXPECT_TRUE(std::filesystem::exists(path("seq.bak")));
    ICLO00(INDU);
    // a failed sequential open reports the unit layer's status
    istat = 2;
    EXPECT_EQ(ICAT00(INDU, 3, mxphys, 40, path("absent"), istat, 1), -IOS_NOT_FOUND);
    EXPECT_TRUE(printed_line(" *** ERROR *** ICAT00 has detected Fortran I/O  error:"));
}

TEST_F(CatalogueTest, ScratchThroughTheCursor) {
    setenv("TMPDIR", dir_.c_str(), 1);
    scrnam_reset();
    int unit = 32, mxphys = 0;
    // The cursor word is still zero here, which ICAS00 takes as an area not set up.
    EXPECT_EQ(ICAS00(unit, 1024, mxphys), -1);  // the area is not set up: no slot
    DHS_DAT().area(HDR_NEXT) = 1;
    unit = 32;
    ASSERT_EQ(ICAS00(unit, 1024, mxphys), 0);
    // The argument goes in as a unit number and comes back as the index of the packet, which the
    // write and the close below then use.
    EXPECT_EQ(unit, 10);
    EXPECT_EQ(mxphys, MXPHYS_DIRECT);
    std::vector<std::int32_t> w(1024, 3);
    EXPECT_EQ(IOUT00(10, 1024, w, 0, 10), 1024);
    ICLO00(10);
    unsetenv("TMPDIR");
    scrnam_reset();
}

TEST_F(CatalogueTest, SwapOptionTable) {
    EXPECT_EQ(ISWP00(0, 1), SWAP_DETECT);
    EXPECT_EQ(ISWP00(2, 100), 2);
    // Asking with 0 returns the 2 just stored, and slot 100 is the last one the table accepts.
    EXPECT_EQ(ISWP00(0, 100), 2);
    EXPECT_EQ(ISWP00(2, 101), 0);  // outside the table: nothing stored
    EXPECT_EQ(ISWP00(2, 0), 0);
    EXPECT_EQ(file_slot(10), 1);
    // 29 = 10 + 19, one packet further on.
    EXPECT_EQ(file_slot(29), 2);
}

TEST_F(CatalogueTest, TransferTrace) {
    auto& t = DHS_DAT().trace;
    t.n = 12;
    IOTR00(2);
    EXPECT_EQ(t.calls[2], 1);
    EXPECT_EQ(t.words[2], 0);  // words counted from print switch 2 only
    EXPECT_TRUE(printed().empty());
    DHS_DAT().IPSWMD = 3;
    IOTR00(2);
    // 12 and not 24, because the first call, made below print switch 2, raised the call count
    // alone.
    EXPECT_EQ(t.words[2], 12);
    const auto lines = printed();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind(" TEXT OP UNIT INDX    N      IP   IA    LAD     IST ", 0), 0u);
    EXPECT_EQ(lines[1].substr(0, 8), " IBRD  2");
    IOTR00(3);  // an error line always
    // Kind 3 is printed without being counted as a call.
    EXPECT_EQ(t.calls[3], 0);
}

}  // namespace
}  // namespace pelhor
