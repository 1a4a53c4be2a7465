#include "datafile/cio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "datafile_fixture.h"

namespace pelhor {
namespace {

using datafile_test::DataFileTest;
class CioTest : public DataFileTest {};

// A path of exactly `length` characters inside the test folder, made of folders of at most 200
// characters each (one part of a Linux path may not exceed 255).
std::string path_of_length(const std::filesystem::path& dir, std::size_t length) {
    std::string p = dir.string();
    while (length - p.size() - 1 > 200) {
        p += "/" + std::string(200, 'a');
        std::filesystem::create_directories(p);
    }
    return p + "/" + std::string(length - p.size() - 1, 'f');
}

TEST_F(CioTest, NameLengthLimit) {
    const std::string name512 = path_of_length(dir_, 512);
    ASSERT_EQ(name512.size(), 512u);
    int err = -5, fd = -5, nwords = -5;
    const std::string padded = name512 + "      ";
    CioOpen(3, err, fd, nwords, padded, static_cast<int>(padded.size()));
    EXPECT_GE(fd, 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(nwords, 0);
    int st = 0;
    CioClose(fd, err, st);
    EXPECT_TRUE(std::filesystem::exists(name512));

    const std::string name513(513, 'b');
    CioOpen(3, err, fd, nwords, name513, 513);
    EXPECT_EQ(fd, -1);
    EXPECT_EQ(err, 0);
}

TEST_F(CioTest, OpenModes) {
    write_bytes("f4099", std::vector<unsigned char>(4099, 7));
    int err = 0, fd = 0, nwords = 0, st = 0;
    CioOpen(6, err, fd, nwords, path("f4099"), 200);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(nwords, 1024);  // 4099 bytes hold 1024 whole words
    CioClose(fd, err, st);
    EXPECT_EQ(st, 0);

    // new: refused for an existing file, with the system's text for it
    CioOpen(1, err, fd, nwords, path("f4099"), 200);
    EXPECT_EQ(fd, -1);
    EXPECT_EQ(err, EEXIST);
    std::string text(80, ' ');
    GetErrorText(err, text);
    EXPECT_EQ(std::string(text.c_str()), std::strerror(EEXIST));

    // old and read need the file
    CioOpen(2, err, fd, nwords, path("missing"), 200);
    EXPECT_EQ(fd, -1);
    EXPECT_EQ(err, ENOENT);
    CioOpen(6, err, fd, nwords, path("missing"), 200);
    EXPECT_EQ(fd, -1);

    // read-only refuses writes
    CioOpen(6, err, fd, nwords, path("f4099"), 200);
    std::array<std::int32_t, 2> w{1, 2};
    int moved = 0;
    CioTransfer(fd, 1, 0, 2, w, err, moved);
    EXPECT_EQ(moved, -1);
    EXPECT_EQ(err, EBADF);
    CioClose(fd, err, st);
}

TEST_F(CioTest, ScratchFileIsPrivateAndVanishes) {
    int err = 0, fd = 0, nwords = 0, st = 0;
    CioOpen(5, err, fd, nwords, path("scr"), 200);
    ASSERT_GE(fd, 0);
    struct stat s {};
    ASSERT_EQ(::fstat(fd, &s), 0);
    EXPECT_EQ(s.st_mode & 0777, 0600u);
    EXPECT_FALSE(std::filesystem::exists(path("scr")));  // nobody else can open it by name
    std::array<std::int32_t, 3> out{5, 6, 7}, in{};
    int moved = 0;
    CioTransfer(fd, 1, 10, 3, out, err, moved);
    EXPECT_EQ(moved, 3);
    CioTransfer(fd, 2, 10, 3, in, err, moved);
    EXPECT_EQ(in, out);
    CioClose(fd, err, st);
    EXPECT_FALSE(std::filesystem::exists(path("scr")));
    // a scratch name that exists is refused, never opened
    write_bytes("taken", {1});
    CioOpen(5, err, fd, nwords, path("taken"), 200);
    EXPECT_EQ(fd, -1);
    EXPECT_EQ(err, EEXIST);
}

TEST_F(CioTest, TransfersAtWordAddresses) {
    int err = 0, fd = 0, nwords = 0, st = 0, moved = 0;
    CioOpen(3, err, fd, nwords, path("t"), 200);
    std::array<std::int32_t, 2> w{0x11223344, -2};
    CioTransfer(fd, 1, 3, 2, w, err, moved);
    EXPECT_EQ(moved, 2);
    CioClose(fd, err, st);
    // words 3 and 4: bytes 12 to 19, words 0 to 2 a hole of zeros
    const auto words = read_words("t");
    ASSERT_EQ(words.size(), 5u);
    EXPECT_EQ(words[0], 0);
    EXPECT_EQ(words[3], 0x11223344);
    EXPECT_EQ(words[4], -2);

    CioOpen(2, err, fd, nwords, path("t"), 200);
    EXPECT_EQ(nwords, 5);
    std::array<std::int32_t, 4> r{};
    CioTransfer(fd, 2, 4, 4, r, err, moved);
    EXPECT_EQ(moved, 1);  // only one word left before the end
    CioTransfer(fd, 2, 5, 4, r, err, moved);
    EXPECT_EQ(moved, 0);  // the end of the file
    CioTransfer(fd, 2, 0, 5, r, err, moved);
    EXPECT_EQ(moved, -1);  // more words than the array holds
    EXPECT_EQ(err, EINVAL);
    CioTransfer(fd, 2, -1, 1, r, err, moved);
    EXPECT_EQ(moved, -1);
    // a large address: the byte offset 4 x 2^30 needs 64 bits
    CioTransfer(fd, 2, 1LL << 30, 1, r, err, moved);
    EXPECT_EQ(moved, 0);
    CioCommit(fd, err, st);
    EXPECT_EQ(st, 0);
    CioClose(fd, err, st);
}

TEST_F(CioTest, SwappedFileReadsReversedWords) {
    // a data file written on a machine of the other byte order: header 2051 and "TUVE"
    write_bytes("x", {0x00, 0x00, 0x08, 0x03, 'T', 'U', 'V', 'E'});
    int err = 0, fd = 0, nwords = 0, st = 0, moved = 0;
    CioOpen(6, err, fd, nwords, path("x"), 200);
    std::array<std::int32_t, 2> w{};
    CioTransfer(fd, 2, 0, 2, w, err, moved);
    ASSERT_EQ(moved, 2);
    unsigned char raw[8];
    std::memcpy(raw, w.data(), 8);
    EXPECT_EQ(std::memcmp(raw, "\x00\x00\x08\x03TUVE", 8), 0);  // flag clear: the bytes as stored
    EXPECT_EQ(cio_swap_flag(fd), 0);

    CioSetSwap(fd, 1);
    CioTransfer(fd, 2, 0, 2, w, err, moved);
    std::memcpy(raw, w.data(), 8);
    EXPECT_EQ(std::memcmp(raw, "\x03\x08\x00\x00" "EVUT", 8), 0);  // each word's bytes reversed
    CioClose(fd, err, st);
    // a new open of the descriptor starts without the flag
    CioOpen(6, err, fd, nwords, path("x"), 200);
    EXPECT_EQ(cio_swap_flag(fd), 0);
    CioClose(fd, err, st);
}

TEST_F(CioTest, DescriptorZeroIsAValidFile) {
    const int saved = ::dup(0);
    ASSERT_GE(saved, 0);
    ::close(0);
    int err = 0, fd = -5, nwords = 0, st = 0, moved = 0;
    CioOpen(3, err, fd, nwords, path("zero"), 200);
    EXPECT_EQ(fd, 0);
    EXPECT_EQ(err, 0);
    std::array<std::int32_t, 2> out{42, 43}, in{};
    CioTransfer(fd, 1, 0, 2, out, err, moved);
    EXPECT_EQ(moved, 2);
    CioTransfer(fd, 2, 0, 2, in, err, moved);
    EXPECT_EQ(in, out);
    CioClose(fd, err, st);
    EXPECT_EQ(st, 0);
    ::dup2(saved, 0);
    ::close(saved);
    EXPECT_EQ(read_words("zero"), (std::vector<std::int32_t>{42, 43}));
}

TEST_F(CioTest, Rename) {
    int err = 0, st = 0;
    CioRename(path("missing"), 200, path("b"), 200, err, st);
    EXPECT_EQ(st, 1);

    write_words("a", {1});
    write_words("b", {2});
    CioRename(path("a"), 200, path("b"), 200, err, st);
    EXPECT_EQ(st, 0);
    EXPECT_FALSE(std::filesystem::exists(path("a")));
    EXPECT_EQ(read_words("b"), std::vector<std::int32_t>{1});  // the old target replaced

    // a target that cannot be replaced (a folder with something in it): both names stay
    std::filesystem::create_directories(path("dir/inner"));
    CioRename(path("b"), 200, path("dir"), 200, err, st);
    EXPECT_EQ(st, -16);
    EXPECT_NE(err, 0);
    EXPECT_TRUE(std::filesystem::exists(path("b")));

    const std::string long_name(513, 'c');
    CioRename(long_name, 513, path("b"), 200, err, st);
    EXPECT_EQ(st, -17);

    if (::geteuid() != 0) {  // the superuser may write anything
        ::chmod(path("b").c_str(), 0444);
        CioRename(path("b"), 200, path("c"), 200, err, st);
        EXPECT_EQ(st, -18);
        EXPECT_EQ(err, EACCES);
    }
}

}  // namespace
}  // namespace pelhor
