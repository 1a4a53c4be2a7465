// Files replaced whole: the temporary file beside the target, its permissions, links followed,
// devices written in place, the old file untouched until the commit, and a file added to read under
// its lock.
#include "platform/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace pelhor {
namespace {

namespace fs = std::filesystem;

class FileReplacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("pelhor_replace_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directory(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    static std::string text(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void write(const std::string& file, const std::string& t) { std::ofstream(file, std::ios::binary) << t; }
    // The names in the folder.
    int entries() const { return static_cast<int>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator())); }
    static mode_t mode(const std::string& file) {
        struct stat st {};
        ::stat(file.c_str(), &st);
        return st.st_mode & 07777;
    }
    fs::path dir_;
};

TEST_F(FileReplacementTest, OldFileStaysUntilTheCommitAndKeepsItsMode) {
    write(path("a.pel"), "old contents\n");
    ::chmod(path("a.pel").c_str(), 0640);
    FileReplacement r;
    const int fd = begin_file_replacement(path("a.pel"), false, r);
    ASSERT_GE(fd, 0);
    // the temporary file lies in the same folder, created with the old file's permissions
    EXPECT_EQ(fs::path(r.temporary).parent_path(), dir_);
    EXPECT_EQ(mode(r.temporary), 0640u);
    ASSERT_EQ(::write(fd, "new\n", 4), 4);
    EXPECT_EQ(text(path("a.pel")), "old contents\n");
    EXPECT_EQ(commit_file_replacement(r), 0);
    ::close(fd);
    EXPECT_EQ(text(path("a.pel")), "new\n");
    EXPECT_EQ(mode(path("a.pel")), 0640u);
    EXPECT_EQ(entries(), 1);  // no temporary file left
}

TEST_F(FileReplacementTest, AbandonedReplacementLeavesTheOldFile) {
    write(path("a.pel"), "old contents\n");
    FileReplacement r;
    const int fd = begin_file_replacement(path("a.pel"), true, r);
    ASSERT_GE(fd, 0);
    // a copy of the old contents to add to, read from its start
    char buf[32] = {};
    EXPECT_EQ(::read(fd, buf, sizeof buf), 13);
    EXPECT_EQ(std::string(buf), "old contents\n");
    ASSERT_EQ(::write(fd, "more\n", 5), 5);
    abandon_file_replacement(r);
    ::close(fd);
    EXPECT_EQ(text(path("a.pel")), "old contents\n");
    EXPECT_EQ(entries(), 1);
}

TEST_F(FileReplacementTest, NewFileGetsTheUsualPermissions) {
    const mode_t mask = ::umask(022);
    FileReplacement r;
    const int fd = begin_file_replacement(path("new.kor"), false, r);
    ::umask(mask);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(fs::exists(path("new.kor")));
    EXPECT_EQ(commit_file_replacement(r), 0);
    ::close(fd);
    EXPECT_EQ(mode(path("new.kor")), 0644u);
}

TEST_F(FileReplacementTest, LinkReplacesTheFileItPointsTo) {
    fs::create_directory(dir_ / "data");
    write(path("data/real.pel"), "old\n");
    fs::create_symlink(dir_ / "data" / "real.pel", dir_ / "link.pel");
    EXPECT_TRUE(can_replace_whole(path("link.pel")));
    FileReplacement r;
    const int fd = begin_file_replacement(path("link.pel"), false, r);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(fs::path(r.temporary).parent_path(), dir_ / "data");
    ASSERT_EQ(::write(fd, "new\n", 4), 4);
    EXPECT_EQ(commit_file_replacement(r), 0);
    ::close(fd);
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.pel"));
    EXPECT_EQ(text(path("data/real.pel")), "new\n");
}

TEST_F(FileReplacementTest, WhatIsNoRegularFileIsNotReplaced) {
    fs::create_directory(dir_ / "folder");
    EXPECT_FALSE(can_replace_whole(path("folder")));
    EXPECT_FALSE(can_replace_whole("/dev/null"));
    EXPECT_TRUE(can_replace_whole(path("missing.pel")));
    FileReplacement r;
    EXPECT_EQ(begin_file_replacement(path("folder"), false, r), -1);
    EXPECT_EQ(errno, EISDIR);
    // a folder that does not exist: nothing is created
    EXPECT_EQ(begin_file_replacement(path("nowhere/a.pel"), false, r), -1);
    EXPECT_EQ(entries(), 1);
}

// The notice of a wait for a lock: the file named, and how often.
std::string waited_for;
std::atomic<int> waits{0};
void note_wait(const std::string& file) {
    waited_for = file;
    ++waits;
}

bool lock_is_free(const std::string& file) {
    const int probe = ::open(file.c_str(), O_RDONLY);
    const bool free = probe >= 0 && ::flock(probe, LOCK_EX | LOCK_NB) == 0;
    if (probe >= 0) ::close(probe);
    return free;
}

// Adding to a file whose lock another program holds: the notice names the file and the copy waits.
// Meanwhile the other program puts a new file in place of the old one (as a run adding to it does):
// that new file is the one added to, and its lock is held until the commit.
TEST_F(FileReplacementTest, AdditionWaitsForTheLockAndAddsToTheNewestFile) {
    write(path("a.pel"), "old\n");
    const int holder = ::open(path("a.pel").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    FileReplacement r;
    const int fd = begin_file_replacement(path("a.pel"), false, r);
    ASSERT_GE(fd, 0);
    waits = 0;
    int copied = -1;
    std::thread adder([&] { copied = copy_old_contents(r, note_wait); });
    for (int i = 0; i < 10000 && waits == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    write(path("b.pel"), "newer\n");
    ASSERT_EQ(::rename(path("b.pel").c_str(), path("a.pel").c_str()), 0);
    ::close(holder);
    adder.join();
    EXPECT_EQ(copied, 0);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(waited_for, path("a.pel"));
    EXPECT_FALSE(lock_is_free(path("a.pel")));
    ASSERT_EQ(::lseek(fd, 0, SEEK_END), 6);
    ASSERT_EQ(::write(fd, "more\n", 5), 5);
    EXPECT_EQ(commit_file_replacement(r), 0);
    ::close(fd);
    EXPECT_EQ(text(path("a.pel")), "newer\nmore\n");
    EXPECT_TRUE(lock_is_free(path("a.pel")));
}

}  // namespace
}  // namespace pelhor
