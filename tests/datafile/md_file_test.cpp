#include "datafile/md_file.h"

#include <bit>
#include <span>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "datafile/md_transfer.h"
#include "datafile/setup.h"
#include "services/format.h"
#include "system_fixture.h"

namespace pelhor {
namespace {

using datafile_test::MdFileWords;
using datafile_test::SystemTest;
using datafile_test::text_word;

class MdFileTest : public SystemTest {
protected:
    int kmax() const { return DHS_DAT().area(MD1 + FR_KMAX); }
    // A file whose header says it holds data up to `end_of_data`, with an ALLOCATE packet carrying
    // `account` (none when empty) and an IEND packet.
    static MdFileWords file_with(int end_of_data, const std::vector<std::int32_t>& account, int real_length = 1) {
        MdFileWords f;
        f.packet("TUVELD  ", {5, end_of_data, real_length, 1, 0});
        if (!account.empty()) {
            std::vector<std::int32_t> block{11};
            block.insert(block.end(), account.begin(), account.end());
            f.packet("ALLOCATE", block);
        }
        f.packet("IEND    ", {5, 0, 0, 0, 0});
        return f;
    }
};

// A sound account as a file opened NEW keeps it: its copy at pointer 13 (after the header and the
// ALLOCATE name and length), 100 words handed out from 1025.
const std::vector<std::int32_t> kAccount{2, 13, 0, 0, 1125, 2147483641, 1025, 1022, 0, 0};

TEST_F(MdFileTest, NewFileWrittenClosedAndOpenedAgain) {
    write_words("t.dat", {7, 8, 9});
    start_system();
    EXPECT_EQ(open_file("t.dat", "NEW"), "EMPTY");
    EXPECT_EQ(read_words("t.dat.bak"), (std::vector<std::int32_t>{7, 8, 9}));
    int f = 1;
    EXPECT_EQ(IAMS03(f, 100), 1025);
    EXPECT_EQ(IAMS03(f, 50), 1125);
    std::vector<std::int32_t> a(100), b(50);
    for (int i = 0; i < 100; ++i) a[static_cast<std::size_t>(i)] = i + 1;
    for (int i = 0; i < 50; ++i) b[static_cast<std::size_t>(i)] = 1001 + i;
    int ipt = 1025;
    MAWS02(1, ipt, 100, a);
    MAWS02(1, ipt, 50, b);
    MACL02(0);
    ASSERT_EQ(DHS_DAT().IERR, 0);

    const auto words = read_words("t.dat");
    ASSERT_GE(words.size(), 1174u);
    // header: end of data 1174, the last word written; real length 1, integer type 1
    const std::vector<std::int32_t> head{2051, text_word("TUVE"), text_word("LD  "), 5, 1174, 1, 1, 0,
                                         2051, text_word("FILE"), text_word("NAME")};
    EXPECT_EQ(std::vector<std::int32_t>(words.begin(), words.begin() + 11), head);
    if constexpr (std::endian::native == std::endian::little) {
        const std::string bytes = services_test::slurp(path("t.dat")).substr(0, 16);
        const std::string expected{'\x03', '\x08', '\0', '\0', 'T', 'U', 'V', 'E', 'L', 'D', ' ', ' ', '\x05', '\0', '\0', '\0'};
        EXPECT_EQ(bytes, expected);
    }
    // the name's text record: characters x 256 + words
    const std::string name = path("t.dat");
    const int nw = (static_cast<int>(name.size()) - 1) / 4 + 2;
    EXPECT_EQ(words[11], nw + 1);
    EXPECT_EQ(words[12], static_cast<int>(name.size()) * 256 + nw);
    EXPECT_EQ(words[1024], 1);
    EXPECT_EQ(words[1173], 1050);

    // a new run opens it OLD: the account comes back, the next area follows the two
    restart_system();
    EXPECT_EQ(open_file("t.dat", "OLD"), "OLD");
    f = 1;
    EXPECT_EQ(IAMS03(f, 10), 1175);
    std::vector<std::int32_t> r(100);
    ipt = 1025;
    MARS02(1, ipt, 100, r);
    EXPECT_EQ(r, a);
}

TEST_F(MdFileTest, OpenAndCloseStatuses) {
    start_system();
    EXPECT_EQ(open_file("t.dat", "NEW"), "EMPTY");
    // opened twice
    EXPECT_EQ(open_file("t.dat", "OLD"), "OLD");
    EXPECT_EQ(DHS_DAT().IERR, -208);
    EXPECT_TRUE(printed_line(" *** File is open, IFILE:    1"));
    DHS_DAT().IERR = 0;
    MACL02(1);
    EXPECT_EQ(kmax(), 0);
    // nothing beyond the first 1024 words: empty
    EXPECT_EQ(open_file("t.dat", "OLD"), "EMPTY");
    EXPECT_EQ(DHS_DAT().IERR, 0);
    MACL02(5);
    EXPECT_EQ(DHS_DAT().IERR, -201);
    EXPECT_TRUE(printed_line(" *** ERROR RETURN FROM MACL02 ***"));
    DHS_DAT().IERR = 0;
    MACL02(1);
    DHS_DAT().IPSWMD = 0;
    MACL02(1);
    EXPECT_EQ(DHS_DAT().IERR, 209);
    EXPECT_TRUE(printed_line(" *** MD-FILE    1 IS NOT OPEN."));
    // a warning: the system goes on
    EXPECT_EQ(open_file("t.dat", "READ"), "READ");
    EXPECT_LT(kmax(), 0);
    // block mode 0 is refused
    MACL02(1);
    EXPECT_EQ(open_file("t.dat", "OLD", 0), "OLD");
    EXPECT_EQ(DHS_DAT().IERR, -206);
}

TEST_F(MdFileTest, IntegerTypeTwoIsRefused) {
    MdFileWords f;
    f.packet("TUVELD  ", {7, 0, 1, 2, 1100, 0, 0});
    f.packet("IEND    ", {5, 0, 0, 0, 0});
    write_words("t2.dat", f.words);
    start_system();
    EXPECT_EQ(open_file("t2.dat", "OLD"), "ERROR");
    EXPECT_EQ(DHS_DAT().IERR, -204);
    const std::string line = " *** Integer data type in file:    1 cannot be processed by this library version.";
    int count = 0;
    for (const auto& l : printed()) count += l == line;
    EXPECT_EQ(count, 2);  // on the print unit and again through the print routine
    EXPECT_EQ(kmax(), 0);  // closed again, nothing written into it
    EXPECT_EQ(read_words("t2.dat"), f.words);
}

TEST_F(MdFileTest, SwappedFileIsReadOnly) {
    MdFileWords f = file_with(1100, kAccount);
    for (int p = 1025; p <= 1100; ++p) f.at(static_cast<std::size_t>(p), 70000 + p);
    write_words("t.HDN", f.other_order());
    start_system();
    const int msg_unit = 78;
    UnitOpen spec;
    spec.file = path("msg.txt");
    spec.status = "REPLACE";
    ASSERT_EQ(unit_open(msg_unit, spec), 0);
    MESSAG(msg_unit, 5, 2);
    EXPECT_EQ(open_file("t.HDN", "OLD"), "OLD");
    ASSERT_EQ(DHS_DAT().IERR, 0);
    unit_flush(msg_unit);
    const auto messages = services_test::file_lines(path("msg.txt"));
    ASSERT_FALSE(messages.empty());
    // severity 2: two stars before the text
    EXPECT_NE(messages[0].find("** Only Reading is allowed from existing file"), std::string::npos);
    EXPECT_LT(kmax(), 0);
    std::vector<std::int32_t> r(2);
    int ipt = 1025;
    MARS02(1, ipt, 2, r);
    EXPECT_EQ(r, (std::vector<std::int32_t>{71025, 71026}));
    // the account came back, but its limit is negative: no room on a protected file
    EXPECT_LT(account()[ACC_IPL2], 0);
    ipt = 1025;
    MAWS02(1, ipt, 2, r);
    EXPECT_EQ(DHS_DAT().IERR, -219);
    EXPECT_TRUE(printed_line("     File is protected against writing. IFILE=   1"));
    MACL02(1);
    EXPECT_EQ(read_words("t.HDN"), f.other_order());
}

TEST_F(MdFileTest, FileOpenedForReading) {
    start_system();
    open_file("t.dat", "NEW");
    int f = 1;
    IAMS03(f, 100);
    MACL02(1);
    EXPECT_EQ(open_file("t.dat", "READ"), "READ");
    EXPECT_EQ(account()[ACC_STATUS], 3);
    // refused and reported whatever the print switch
    EXPECT_EQ(IAMS03(f, 10), 0);
    EXPECT_EQ(DHS_DAT().IERR, -319);
    EXPECT_TRUE(printed_line("     File is protected against writing. IFILE=    1"));
}

TEST_F(MdFileTest, BigEndianDoublesOfAnHdnFile) {
    // 2.5 and -1.25 as reals of two words at pointers 1025 and 1026 (words 2049 to 2052), written
    // high word first as a big-endian machine writes a double
    MdFileWords f = file_with(2052, {}, 2);
    const double values[2] = {2.5, -1.25};
    for (int k = 0; k < 2; ++k) {
        const auto bits = std::bit_cast<std::uint64_t>(values[k]);
        f.at(static_cast<std::size_t>(2049 + 2 * k), static_cast<std::int32_t>(bits >> 32));
        f.at(static_cast<std::size_t>(2050 + 2 * k), static_cast<std::int32_t>(bits & 0xffffffffu));
    }
    write_words("d.HDN", f.other_order());
    start_system();
    EXPECT_EQ(open_file("d.HDN", "READ"), "READ");
    EXPECT_EQ(MDPR02(1), 2);
    std::vector<std::int32_t> r(4);
    int ipt = 1025;
    MARD02(1, ipt, 2, r);
    ASSERT_EQ(DHS_DAT().IERR, 0);
    double got[2];
    std::memcpy(got, r.data(), sizeof got);
    EXPECT_EQ(got[0], 2.5);
    EXPECT_EQ(got[1], -1.25);
}

TEST_F(MdFileTest, DataClaimedPastTheEndOfTheFileIsNotRead) {
    // a header that says the data run to word 1,000,000,000 on a file of a few dozen words
    const MdFileWords f = file_with(1000000000, {});
    write_words("short.dat", f.words);
    start_system();
    EXPECT_EQ(open_file("short.dat", "READ"), "READ");
    EXPECT_EQ(packet_limit(1), static_cast<long long>(f.words.size()));
    MACL02(1);
    // nothing was written back
    EXPECT_EQ(read_words("short.dat"), f.words);
}

TEST_F(MdFileTest, DamagedFilesEndTheOpen) {
    struct Case {
        const char* what;
        MdFileWords file;
        long long pointer;  // where the chain is found damaged
    };
    std::vector<Case> cases;
    {
        MdFileWords f;
        f.packet("TUVELD  ", {5, 1100, 1, 1, 0});
        f.packet("IEXT    ", {3, 0, 9});  // continues at itself
        f.at(1100, 0);
        cases.push_back({"looping IEXT", f, 9});
    }
    {
        MdFileWords f;
        f.packet("TUVELD  ", {5, 1100, 1, 1, 0});
        f.packet("FILENAME", {5000});  // a block past the end of the file
        f.at(1100, 0);
        cases.push_back({"long packet", f, 9});
    }
    {
        MdFileWords f;
        f.packet("TUVELD  ", {5, 1100, 1, 1, 0});
        f.packet("IEXT    ", {3, 0, 2000000});  // beyond the file
        f.at(1100, 0);
        cases.push_back({"IEXT beyond", f, 2000000});
    }
    start_system();
    for (const auto& k : cases)
        for (const char* keyword : {"OLD", "READ"}) {
            SCOPED_TRACE(std::string(k.what) + " " + keyword);
            write_words("bad.dat", k.file.words);
            EXPECT_EQ(open_file("bad.dat", keyword), "ERROR");
            EXPECT_EQ(DHS_DAT().IERR, -204);
            EXPECT_TRUE(printed_line(" *** Control packet chain of MD-file    1 is damaged at pointer" + fmt::I(k.pointer, 12)));
            EXPECT_EQ(kmax(), 0);
            DHS_DAT().IERR = 0;
        }
}

TEST_F(MdFileTest, AccountOutOfOrderMakesANonAllocationFile) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> account;
    };
    const Case cases[] = {
        {"IPL1 below IPLU", {2, 13, 0, 0, 1000, 2147483641, 1025, 1022, 0, 0}},
        {"IPL1 beyond the limit", {2, 13, 0, 0, 2147483647, 2147483641, 1025, 1022, 0, 0}},
        {"free area outside the used part", {2, 13, 1200, 1300, 1125, 2147483641, 1025, 1022, 0, 0}},
        {"copy outside the control packets", {2, 5000, 0, 0, 1125, 2147483641, 1025, 1022, 0, 0}},
    };
    start_system();
    // the sound account first: it comes back
    write_words("acc.dat", file_with(1200, kAccount).words);
    EXPECT_EQ(open_file("acc.dat", "OLD"), "OLD");
    EXPECT_EQ(account()[ACC_IPL1], 1125);
    MACL02(1);
    for (const auto& k : cases)
        for (const char* keyword : {"OLD", "READ"}) {
            SCOPED_TRACE(std::string(k.what) + " " + keyword);
            const auto words = file_with(1200, k.account).words;
            write_words("acc.dat", words);
            EXPECT_EQ(open_file("acc.dat", keyword), keyword);
            EXPECT_EQ(DHS_DAT().IERR, 0);
            EXPECT_EQ(account()[ACC_STATUS], 0);
            MACL02(1);
            // the account is not written back (the header keeps its end of data)
            const auto after = read_words("acc.dat");
            ASSERT_GE(after.size(), words.size());
            EXPECT_EQ(std::vector<std::int32_t>(after.begin(), after.begin() + static_cast<long>(words.size())), words);
        }
}

TEST_F(MdFileTest, ResultsAndExtensionPackets) {
    start_system();
    MdFileWords r;
    r.packet("TUVELD  ", {5, 1100, 1, 1, 0});
    r.packet("RESULTS ", {3, 0, 0});
    r.packet("IEND    ", {5, 0, 0, 0, 0});
    r.at(1100, 0);
    write_words("r.dat", r.words);
    EXPECT_EQ(open_file("r.dat", "READ"), "RESULTS");
    MACL02(1);
    MdFileWords e;
    e.packet("TUVELD  ", {5, 1100, 1, 1, 0});
    e.packet("EXTEND  ", {8, 5000, 0, 0, 0, 6 * 256 + 3});
    e.add_text("ext.da  ", 8);
    e.packet("IEND    ", {5, 0, 0, 0, 0});
    e.at(1100, 0);
    write_words("e.dat", e.words);
    std::string cname = path("e.dat"), cstat = "OLD";
    int nws = 1;
    MAOP02(1, nws, 32, cname, cstat);
    EXPECT_EQ(DHS_DAT().IERR, -7);
    EXPECT_EQ(cname, "ext.da");
    EXPECT_TRUE(printed_line("     Extension file control packet not defined."));
    EXPECT_TRUE(printed_line("     Unable to open Extension file:ext.da"));
    EXPECT_EQ(kmax(), 0);
}

TEST_F(MdFileTest, FileOfTwoWordIntegersWrittenAndOpenedAgain) {
    auto two_word_library = [] {
        int nspi = 2;
        IDHS00("NSPI", nspi, 1);
    };
    two_word_library();
    start_system();
    EXPECT_EQ(open_file("w.dat", "NEW"), "EMPTY");
    EXPECT_EQ(MDIP02(1), 2);
    int f = 1;
    const int first = IAMS03(f, 100);
    ASSERT_GT(first, 0);
    std::vector<std::int32_t> a(100);
    for (int i = 0; i < 100; ++i) a[static_cast<std::size_t>(i)] = 3 * i + 1;
    int ipt = first;
    MAWS02(1, ipt, 100, a);
    const int end = ipt - 1;
    MACL02(0);
    ASSERT_EQ(DHS_DAT().IERR, 0);
    // the header of a file of two-word integers: length 7, 0, real length 1, integer type 2, then the
    // end of data (the last word written) as a two-word integer and a reserved word
    const auto words = read_words("w.dat");
    ASSERT_GE(words.size(), 10u);
    const std::int64_t eod = end;
    std::int32_t eod_words[2];
    std::memcpy(eod_words, &eod, sizeof eod);
    const std::vector<std::int32_t> head{2051, text_word("TUVE"), text_word("LD  "), 7, 0, 1, 2, eod_words[0], eod_words[1], 0};
    EXPECT_EQ(std::vector<std::int32_t>(words.begin(), words.begin() + 10), head);

    // a new run of the same kind finds the data and hands out areas after it
    restart_system();
    two_word_library();
    EXPECT_EQ(open_file("w.dat", "OLD"), "OLD");
    EXPECT_EQ(DHS_DAT().area(MD1 + FR_MRC), end);
    std::vector<std::int32_t> r(100);
    ipt = first;
    MARS02(1, ipt, 100, r);
    EXPECT_EQ(r, a);
    f = 1;
    EXPECT_GT(IAMS03(f, 10), end);
    MACL02(0);
    // a library of one-word integers cannot take it
    restart_system();
    EXPECT_EQ(open_file("w.dat", "OLD"), "ERROR");
    EXPECT_EQ(DHS_DAT().IERR, -204);
}

TEST_F(MdFileTest, RunsPastTheLimitContinueInTheExtensionFile) {
    // MD-file 1 holds words up to 3000 (its EXTEND packet's maximum length); MD-file 2, its extension,
    // holds the words beyond from its word 1025 on: word 3000 + j of file 1 is word 1024 + j of file 2.
    // Every data word holds its own word number in file 1's numbering.
    auto& c = DHS_DAT();
    c.IPSWAL = c.IPSWCD = c.IPSWMD = c.IPSWSA = -1;
    int nwr = 0;
    const int mnws[] = {1, 1}, mcdfu[] = {30, 31}, mmdfu[] = {0, 0};
    OPEN00(30, 2, 0, nwr, {}, mnws, mcdfu, mmdfu, {});
    ASSERT_EQ(c.IERR, 0);
    const std::string ext_name = path("x.dat");
    ASSERT_LE(ext_name.size(), 80u);
    MdFileWords m;
    m.packet("TUVELD  ", {5, 3000, 1, 1, 0});
    const int nchar = static_cast<int>(ext_name.size()), nw = (nchar - 1) / 4 + 2;
    m.packet("EXTEND  ", {5 + nw, 3000, 0, 0, 0, nchar * 256 + nw});
    std::string padded = ext_name;
    padded.resize(static_cast<std::size_t>(4 * (nw - 1)), ' ');
    m.add_text(padded.c_str(), 4 * (nw - 1));
    m.packet("IEND    ", {5, 0, 0, 0, 0});
    for (int k = 1025; k <= 3000; ++k) m.at(static_cast<std::size_t>(k), k);
    write_words("m.dat", m.words);
    MdFileWords x;
    x.packet("TUVELD  ", {5, 1524, 1, 1, 0});
    x.packet("IEND    ", {5, 0, 0, 0, 0});
    for (int j = 1; j <= 500; ++j) x.at(static_cast<std::size_t>(1024 + j), 3000 + j);
    write_words("x.dat", x.words);

    ASSERT_EQ(set_extension_file(1, 2, 33), 0);
    EXPECT_EQ(set_extension_file(1, 1, 33), -1);
    auto open_main = [&] {
        std::string cname = path("m.dat"), cstat = "OLD";
        int nws = 1;
        MAOP02(1, nws, 32, cname, cstat);
        return cstat;
    };
    EXPECT_EQ(open_main(), "EXTEND");
    ASSERT_EQ(c.IERR, 0);
    EXPECT_EQ(kmax(), 3000);
    EXPECT_NE(c.area(2 * FILE_SLOT_WORDS + FR_KMAX), 0);  // the extension is open

    auto expect_words = [&](std::span<const std::int32_t> got, int first) {
        for (std::size_t k = 0; k < got.size(); ++k) EXPECT_EQ(got[k], first + static_cast<int>(k)) << "word " << first + k;
    };
    // the three reads across the boundary
    std::vector<std::int32_t> r(20);
    int ipt = 2991;
    MARS02(1, ipt, 20, r);
    EXPECT_EQ(ipt, 3011);
    expect_words(r, 2991);
    ipt = 2991;
    MARI02(1, ipt, 20, r);
    expect_words(r, 2991);
    ipt = 3001;  // wholly in the extension
    MARD02(1, ipt, 20, r);
    expect_words(r, 3001);
    ASSERT_EQ(c.IERR, 0);
    // past the extension's written data
    ipt = 3490;
    MARS02(1, ipt, 20, r);
    EXPECT_EQ(c.IERR, -3);
    c.IERR = 0;

    // a write of single values continues; integers and reals never do
    const std::vector<std::int32_t> v = {-1, -2, -3, -4, -5, -6, -7, -8, -9, -10};
    ipt = 2995;
    MAWS02(1, ipt, 10, v);
    ASSERT_EQ(c.IERR, 0);
    EXPECT_EQ(ipt, 3005);
    std::vector<std::int32_t> back(10);
    ipt = 2995;
    MARS02(1, ipt, 10, back);
    EXPECT_EQ(back, v);
    ipt = 2995;
    MAWI02(1, ipt, 10, v);
    EXPECT_EQ(c.IERR, -4);
    c.IERR = 0;
    ipt = 2995;
    MAWT02(1, ipt, 10, v);
    EXPECT_EQ(c.IERR, -4);
    c.IERR = 0;

    // closing the file closes its extension; on the files, -1 ... -6 end file 1, -7 ... -10 start
    // file 2's data
    MACL02(1);
    ASSERT_EQ(c.IERR, 0);
    EXPECT_EQ(c.area(2 * FILE_SLOT_WORDS + FR_KMAX), 0);
    const auto mw = read_words("m.dat"), xw = read_words("x.dat");
    ASSERT_GE(mw.size(), 3000u);
    ASSERT_GE(xw.size(), 1030u);
    EXPECT_EQ(std::vector<std::int32_t>(mw.begin() + 2994, mw.begin() + 3000), std::vector<std::int32_t>(v.begin(), v.begin() + 6));
    EXPECT_EQ(std::vector<std::int32_t>(xw.begin() + 1024, xw.begin() + 1028), std::vector<std::int32_t>(v.begin() + 6, v.end()));
    EXPECT_EQ(xw[1028], 3005);

    // opened again in the same run: the extension's unit was kept
    EXPECT_EQ(open_main(), "EXTEND");
    ipt = 2995;
    MARS02(1, ipt, 10, back);
    EXPECT_EQ(back, v);
    MACL02(0);
    EXPECT_EQ(c.IERR, 0);
}

}  // namespace
}  // namespace pelhor
