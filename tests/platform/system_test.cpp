// Operating-system services: byte streams, character words, renaming, scratch files, clock, memory.
#include "platform/system.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace pelhor;
namespace fs = std::filesystem;

namespace {
// Turns a text into one word per character. The vector is sized first because text_to_words fills
// the room it is given.
std::vector<std::int32_t> words(const std::string& s) {
    std::vector<std::int32_t> w(s.size());
    text_to_words(s, w);
    return w;
}
struct SystemFixture : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pelhor_system_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const char* n) const { return (dir / n).string(); }
    // A file that cannot be opened reads as an empty string, so a comparison with expected content
    // fails instead of stopping the test.
    static std::string slurp(const std::string& p) {
        std::ifstream f(p);
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    }
};
}  // namespace

TEST(CharacterWords, LowBytesOnly) {
    // -190 is 0xFFFFFF42 in two's complement, so its low byte is 0x42, the same 'B' as the word
    // before it; 0x141 loses its upper part and leaves 0x41.
    const std::array<std::int32_t, 3> w = {0x141, 0x42, -190};   // low bytes 'A', 'B', 0x42
    EXPECT_EQ(words_to_text(w, 3), "ABB");
    EXPECT_EQ(words_to_text(w, 9), "ABB");                       // no further than the array
    EXPECT_EQ(words_to_text(w, -1), "");
}

TEST(ByteStreams, WritesInBlocksOfEighty) {
    // a sequenced-packet socket keeps the boundary of every write, so the blocks can be counted
    int sv[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, sv), 0);
    const auto w = words(std::string(170, 'x'));
    EXPECT_EQ(WriteCharWords(sv[0], w, 170), 170);
    ::close(sv[0]);
    std::vector<long> sizes;
    char buf[256];
    // Each recv returns one packet. The writing end is already closed, so after the queued blocks
    // recv returns 0 and the loop ends.
    for (long n; (n = ::recv(sv[1], buf, sizeof buf, 0)) > 0;) sizes.push_back(n);
    ::close(sv[1]);
    EXPECT_EQ(sizes, (std::vector<long>{80, 80, 10}));
    EXPECT_EQ(WriteCharWords(sv[0], w, 0), 0);                   // nothing written, not even tried
}

TEST(ByteStreams, DescriptorZeroMeansStandardOutput) {
    int p[2];
    ASSERT_EQ(::pipe(p), 0);
    // Buffered test output must leave before descriptor 1 is switched; otherwise it would land in
    // the pipe and upset the count of 6.
    std::fflush(stdout);
    const int saved = ::dup(1);
    ::dup2(p[1], 1);
    const auto w = words("hello\n");
    WriteCharWords(0, w, 6);
    ::dup2(saved, 1);
    ::close(saved);
    ::close(p[1]);
    // Zero-filled, so the six bytes read are followed by the terminator the string comparison
    // needs.
    char buf[16] = {};
    EXPECT_EQ(::read(p[0], buf, sizeof buf), 6);
    ::close(p[0]);
    EXPECT_STREQ(buf, "hello\n");
}

TEST(ByteStreams, ReadsOneLineUpToTheMaximum) {
    int p[2];
    ASSERT_EQ(::pipe(p), 0);
    ASSERT_EQ(::write(p[1], "ABCDEFG\n", 8), 8);
    std::array<std::int32_t, 10> w{};
    // Five characters are stored, but the rest of the line ("FG" and the line feed) is consumed
    // too: the next line read from this pipe is L1, not FG.
    EXPECT_EQ(ReadCharLine(p[0], w, 5), 5);
    EXPECT_EQ(words_to_text(w, 5), "ABCDE");
    // lines written at once are read one by one: nothing of the next line is lost
    ASSERT_EQ(::write(p[1], "L1\nL2\n", 6), 6);
    EXPECT_EQ(ReadCharLine(p[0], w, 10), 2);
    EXPECT_EQ(words_to_text(w, 2), "L1");
    EXPECT_EQ(ReadCharLine(p[0], w, 10), 2);
    EXPECT_EQ(words_to_text(w, 2), "L2");
    // a line without its line feed ends at the end of the input
    ASSERT_EQ(::write(p[1], "XY", 2), 2);
    ::close(p[1]);
    EXPECT_EQ(ReadCharLine(p[0], w, 10), 2);
    EXPECT_EQ(words_to_text(w, 2), "XY");
    // At the end of the input the count is 0, with no separate error value.
    EXPECT_EQ(ReadCharLine(p[0], w, 10), 0);
    ::close(p[0]);
}

TEST_F(SystemFixture, OpenWriteFileCreatesWithMode0644) {
    // The mask applies to the whole process and narrows the mode of new files; under 077 the file
    // would come out as 0600. It is fixed for the open and restored before the first assertion
    // that could leave the test.
    const mode_t old = ::umask(022);
    const std::string name = path("plot.ps");
    // Three blanks are added to the name, yet the file is looked up below without them: trailing
    // blanks are not part of the name.
    const auto w = words(name + "   ");
    const int fd = OpenWriteFile(w, static_cast<int>(w.size()));
    ::umask(old);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "%!", 2), 2);
    ::close(fd);
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    // st_mode also holds the file type, so only the permission bits are compared.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(slurp(name), "%!");
    const auto bad = words(path("nofolder/x"));
    EXPECT_EQ(OpenWriteFile(bad, static_cast<int>(bad.size())), -1);
}

TEST_F(SystemFixture, RenameReplacesAndReports) {
    { std::ofstream(path("a")) << "A"; }
    { std::ofstream(path("b")) << "B"; }
    const auto a = words(path("a")), b = words(path("b")), c = words(path("c"));
    EXPECT_EQ(RenameWords(a, static_cast<int>(a.size()), b, static_cast<int>(b.size())), 0);
    EXPECT_EQ(slurp(path("b")), "A");
    // The first rename moved a away, so the source no longer exists and the result is 1.
    EXPECT_EQ(RenameWords(a, static_cast<int>(a.size()), c, static_cast<int>(c.size())), 1);   // gone
    const auto long_name = words(std::string(256, 'n'));
    // A name of 256 characters has its own code, -2, distinct from the 1 of a rename that failed.
    EXPECT_EQ(RenameWords(long_name, 256, c, static_cast<int>(c.size())), -2);
    // rename_file reports its failure as -1 where RenameWords gave 1 above, so the two results
    // cannot be tested alike.
    EXPECT_EQ(rename_file(path("b"), path("nofolder/x")), -1);
}

TEST_F(SystemFixture, CaseBlindNamesAndExclusiveScratchFiles) {
    { std::ofstream(path("Report.DAT")) << "r"; }
    EXPECT_EQ(case_blind_path(path("report.dat")), path("Report.DAT"));
    EXPECT_EQ(case_blind_path(path("REPORT.DAT")), path("Report.DAT"));
    // Without a match the name comes back unchanged, so the result does not prove that the file
    // exists.
    EXPECT_EQ(case_blind_path(path("other.dat")), path("other.dat"));
    EXPECT_EQ(case_blind_path(path("nofolder/report.dat")), path("nofolder/report.dat"));
    // a folder's name likewise, part by part, each part as written where it exists
    std::filesystem::create_directories(path("Seas"));
    { std::ofstream(path("Seas/NumSpe.dat")) << "s"; }
    EXPECT_EQ(case_blind_path(path("SEAS/NUMSPE.DAT")), path("Seas/NumSpe.dat"));
    EXPECT_EQ(case_blind_path(path("seas/./numspe.dat")), path("Seas/./NumSpe.dat"));
    // Seas would match the folder, but the file is in neither spelling, so the whole name stays as
    // given rather than half corrected.
    EXPECT_EQ(case_blind_path(path("SEAS/other.dat")), path("SEAS/other.dat"));
    // From here on the test needs a file system that tells letter case apart, since SEAS and Seas
    // must be two folders.
    std::filesystem::create_directories(path("SEAS"));
    { std::ofstream(path("SEAS/numspe.dat")) << "S"; }
    // Both folders now hold a matching file; the folder written exactly as asked decides, here and
    // in the next line.
    EXPECT_EQ(case_blind_path(path("SEAS/NUMSPE.DAT")), path("SEAS/numspe.dat"));
    EXPECT_EQ(case_blind_path(path("Seas/NUMSPE.DAT")), path("Seas/NumSpe.dat"));
    // where several match equally, none is taken: the name as given, with the files it matches
    { std::ofstream(path("Seas/NUMSPE.DAT")) << "U"; }
    const NameLookup both = look_up_name(path("Seas/Numspe.dat"));
    EXPECT_EQ(both.path, path("Seas/Numspe.dat"));
    // The order counts in this comparison: NUMSPE comes before NumSpe because 'U' sorts before 'u'
    // in byte order.
    EXPECT_EQ(both.several, (std::vector<std::string>{path("Seas/NUMSPE.DAT"), path("Seas/NumSpe.dat")}));
    EXPECT_TRUE(look_up_name(path("Seas/NUMSPE.DAT")).several.empty());  // the one written exactly
    // a folder as written that does not hold the file gives way to one in other letters that does
    std::filesystem::create_directories(path("x"));
    std::filesystem::create_directories(path("X"));
    { std::ofstream(path("X/f.dat")) << "f"; }
    EXPECT_EQ(case_blind_path(path("x/F.DAT")), path("X/f.dat"));

    const int fd = create_scratch_file(path("scratch"));
    ASSERT_GE(fd, 0);
    ::close(fd);
    struct stat st {};
    ASSERT_EQ(::stat(path("scratch").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Cleared so that the EEXIST checked below can only come from the second attempt.
    errno = 0;
    EXPECT_EQ(create_scratch_file(path("scratch")), -1);       // never opens an existing file
    EXPECT_EQ(errno, EEXIST);
}

TEST(Environment, ValuesAndProcess) {
    ::setenv("PELHOR_TEST_VALUE", "abc", 1);
    EXPECT_EQ(environment_value("PELHOR_TEST_VALUE"), "abc");
    std::array<std::int32_t, 8> v{};
    const auto name = words("PELHOR_TEST_VALUE");
    // The returned count is the only mark of the value's length; the words after it are not part
    // of the value.
    const int n = GetEnvWords(name, static_cast<int>(name.size()), v);
    EXPECT_EQ(words_to_text(v, n), "abc");
    ::unsetenv("PELHOR_TEST_VALUE");
    EXPECT_EQ(environment_value("PELHOR_TEST_VALUE"), std::nullopt);
    // An unset variable gives the count 0 here, where environment_value gives an absent value.
    EXPECT_EQ(GetEnvWords(name, static_cast<int>(name.size()), v), 0);
    const auto long_name = words(std::string(80, 'N'));
    EXPECT_EQ(GetEnvWords(long_name, 80, v), 0);                // a name of more than 79 characters
    EXPECT_EQ(process_id(), static_cast<int>(::getpid()));
}

TEST(Clock, TextsByCode) {
    std::array<std::int32_t, 30> w{};
    int length = -1;
    EXPECT_EQ(GetTimeText(4, w, length), 8);
    // The seconds may begin with 6, which leaves room for a leap second.
    EXPECT_TRUE(pelhor::test::matches(words_to_text(w, length), "[0-2][0-9]:[0-5][0-9]:[0-6][0-9]"));
    // 15 is 3 + 1 + 3 + 1 + 2 + 1 + 4: weekday, month, day and year with single blanks between. A
    // day below 10 is padded with a blank, so the length stays fixed.
    EXPECT_EQ(GetTimeText(3, w, length), 15);
    EXPECT_TRUE(pelhor::test::matches(words_to_text(w, length),
                                      "(Mon|Tue|Wed|Thu|Fri|Sat|Sun) [A-Z][a-z][a-z] [ 123][0-9] [0-9]{4}"));
    // 24 characters and a line feed, which is therefore the word at index 24.
    EXPECT_EQ(GetTimeText(5, w, length), 25);
    EXPECT_EQ(w[24], '\n');
    std::array<std::int32_t, 24> w24{};
    EXPECT_EQ(GetTimeText(5, w24, length), 24);                 // no room for the line end
    EXPECT_NE(w24[23], '\n');
    // A code without a text also resets the length, which still held 24 from the call before.
    EXPECT_EQ(GetTimeText(2, w, length), 0);
    EXPECT_EQ(length, 0);
    const ClockReading now = clock_now();
    EXPECT_GE(now.year, 2024);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12);
}

TEST(Clock, SleepLimits) {
    // Zero does not mean no wait: it becomes 1000. Values above the limit and negative ones both
    // become 10000, and 250 passes unchanged.
    EXPECT_EQ(sleep_duration(0), 1000);
    EXPECT_EQ(sleep_duration(50000), 10000);
    EXPECT_EQ(sleep_duration(-5), 10000);
    EXPECT_EQ(sleep_duration(250), 250);
    // The steady clock is used because a change of the system time during the wait cannot disturb
    // it.
    const auto t0 = std::chrono::steady_clock::now();
    SleepMillis(30);
    // Only the lower bound is checked, since a busy machine may wake the process later.
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(30));
}

TEST(Memory, BlocksAddressedByIntegers) {
    std::intptr_t block = 0;
    // The size is in bytes: 40 bytes hold ten 32-bit words, while CopyWords below counts in words.
    AllocBytes(10 * 4, block);
    ASSERT_NE(block, 0);
    std::array<std::int32_t, 3> in = {7, 8, 9}, out{};
    // The last argument gives the direction: 1 copies from the array into the block, 0 from the
    // block into the array.
    EXPECT_EQ(CopyWords(block, 4, in, 3, 1), 3);               // into words 4 to 6
    EXPECT_EQ(CopyWords(block, 5, out, 2, 0), 2);              // words 5 and 6 back
    EXPECT_EQ(out[0], 8);
    EXPECT_EQ(out[1], 9);
    // Word 4 counted from 1 is index 3 in C++, which confirms where the first copy began.
    EXPECT_EQ(reinterpret_cast<std::int32_t*>(block)[3], 7);
    EXPECT_EQ(CopyWords(block, 0, out, 2, 0), 0);              // offsets count from 1
    FreeBlock(block);
    // The caller's variable is set to 0 on release, so it no longer holds the old address.
    EXPECT_EQ(block, 0);
    // A request for no bytes leaves 0, the same value as after a release, so 0 stands for "no
    // block".
    AllocBytes(0, block);
    EXPECT_EQ(block, 0);
    int variable = 0;
    EXPECT_EQ(AddressOf(variable), reinterpret_cast<std::intptr_t>(&variable));
}
