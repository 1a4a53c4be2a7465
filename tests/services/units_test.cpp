// Numbered units: records, positioning, direct and unformatted access.
#include "services/units.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "test_folder.h"

using namespace pelhor;
namespace fs = std::filesystem;

namespace {
struct UnitsFixture : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        units_reset();
        dir = services_test::fresh_folder("pelhor_units");
    }
    void TearDown() override {
        units_reset();
        fs::remove_all(dir);
    }
    std::string path(const char* n) const { return (dir / n).string(); }
    static std::string slurp(const std::string& p) { return services_test::slurp(p); }
};
}  // namespace

TEST_F(UnitsFixture, MissingFileIsFileNotFound) {
    UnitOpen o{path("none.txt"), "OLD"};
    EXPECT_EQ(unit_open(20, o), IOS_NOT_FOUND);
    EXPECT_FALSE(unit_is_open(20));
}

TEST_F(UnitsFixture, WriteRewindReadBackspace) {
    ASSERT_EQ(unit_open(20, {path("a.txt"), "NEW"}), 0);
    EXPECT_EQ(unit_write(20, "one"), 0);
    EXPECT_EQ(unit_write(20, "two"), 0);
    unit_rewind(20);
    std::string r;
    EXPECT_EQ(unit_read(20, r), 0);
    EXPECT_EQ(r, "one");
    EXPECT_EQ(unit_read(20, r), 0);
    EXPECT_EQ(r, "two");
    EXPECT_EQ(unit_read(20, r), IOS_EOF);
    // after the end was read, backspace steps back over the end only (the run-file administration
    // appends this way): the next read meets the end again, a second backspace reaches "two"
    EXPECT_EQ(unit_backspace(20), 0);
    EXPECT_EQ(unit_read(20, r), IOS_EOF);
    EXPECT_EQ(unit_backspace(20), 0);
    EXPECT_EQ(unit_backspace(20), 0);
    EXPECT_EQ(unit_read(20, r), 0);
    EXPECT_EQ(r, "two");
    // a write after rewind and one read makes the written record the last
    unit_rewind(20);
    EXPECT_EQ(unit_read(20, r), 0);
    EXPECT_EQ(unit_write(20, "new"), 0);
    unit_close(20);
    EXPECT_EQ(slurp(path("a.txt")), "one\nnew\n");
}

TEST_F(UnitsFixture, FixedBufferIsPaddedOrCut) {
    { std::ofstream(path("b.txt")) << "abc\nabcdefgh\n"; }
    ASSERT_EQ(unit_open(7, {path("b.txt"), "OLD"}), 0);
    std::string buf;
    EXPECT_EQ(unit_read_fixed(7, buf, 5), 0);
    EXPECT_EQ(buf, "abc  ");
    EXPECT_EQ(unit_read_fixed(7, buf, 5), 0);
    EXPECT_EQ(buf, "abcde");
}

TEST_F(UnitsFixture, ListReadContinuesOverRecords) {
    { std::ofstream(path("c.txt")) << "1 2\n3\n4 5 6\n"; }
    ASSERT_EQ(unit_open(7, {path("c.txt"), "OLD"}), 0);
    std::array<double, 4> v{};
    int n = 0;
    EXPECT_EQ(unit_read_list(7, v, n), 0);
    EXPECT_EQ(n, 4);
    EXPECT_DOUBLE_EQ(v[3], 4);
}

TEST_F(UnitsFixture, DirectAccessRecords) {
    UnitOpen o{path("d.dat"), "NEW", "UNFORMATTED", "DIRECT"};
    o.recl = 8;
    ASSERT_EQ(unit_open(30, o), 0);
    EXPECT_EQ(unit_write_direct(30, 3, "third"), 0);
    EXPECT_EQ(unit_write_direct(30, 1, "first"), 0);
    EXPECT_EQ(unit_write_direct(30, 1, "too long record"), IOS_OVERFLOW);
    std::string r;
    EXPECT_EQ(unit_read_direct(30, 3, r), 0);
    EXPECT_EQ(r.substr(0, 5), "third");
    EXPECT_EQ(unit_read_direct(30, 9, r), IOS_NO_RECORD);
}

// A long run's listing keeps only the starts of its last records in memory: BACKSPACE still steps
// back record by record over a few of them and over more than are kept (found in the file), formatted
// and unformatted, with prompts (partial records) among the lines.
TEST_F(UnitsFixture, BackspaceAfterManyRecordsWritten) {
    constexpr int records = 5000;
    ASSERT_EQ(unit_open(20, {path("many.txt"), "NEW"}), 0);
    UnitOpen binary{path("many.bin"), "NEW", "UNFORMATTED"};
    ASSERT_EQ(unit_open(21, binary), 0);
    for (int k = 1; k <= records; ++k) {
        if (k % 7 == 0) {
            ASSERT_EQ(unit_write_partial(20, "line "), 0);
            ASSERT_EQ(unit_write(20, std::to_string(k)), 0);
        } else {
            ASSERT_EQ(unit_write(20, "line " + std::to_string(k)), 0);
        }
        const std::string word(static_cast<std::size_t>(k % 13), static_cast<char>('a' + k % 26));
        ASSERT_EQ(unit_write_unformatted(21, std::as_bytes(std::span(word.data(), word.size()))), 0);
    }
    struct Step {
        int back;  // records stepped back from the end
    };
    // a few, then more than the kept starts (512 to 1024) allow
    for (const Step step : {Step{3}, Step{2000}}) {
        for (int k = 0; k < step.back; ++k) {
            ASSERT_EQ(unit_backspace(20), 0);
            ASSERT_EQ(unit_backspace(21), 0);
        }
        const int expected = records - step.back + 1;
        std::string r;
        ASSERT_EQ(unit_read(20, r), 0);
        EXPECT_EQ(r, "line " + std::to_string(expected));
        std::vector<std::byte> data;
        ASSERT_EQ(unit_read_unformatted(21, data), 0);
        EXPECT_EQ(data.size(), static_cast<std::size_t>(expected % 13));
        // back to the end for the next step
        for (int k = expected + 1; k <= records; ++k) {
            ASSERT_EQ(unit_read(20, r), 0);
            ASSERT_EQ(unit_read_unformatted(21, data), 0);
        }
        EXPECT_EQ(r, "line " + std::to_string(records));
    }
    // a write after stepping back makes its record the last
    ASSERT_EQ(unit_backspace(20), 0);
    ASSERT_EQ(unit_write(20, "last"), 0);
    unit_close(20);
    unit_close(21);
    const std::string text = slurp(path("many.txt"));
    EXPECT_TRUE(text.ends_with("line " + std::to_string(records - 1) + "\nlast\n"));
}

TEST_F(UnitsFixture, UnformattedRecordsHaveLengthMarkers) {
    ASSERT_EQ(unit_open(31, {path("u.bin"), "NEW", "UNFORMATTED"}), 0);
    std::array<std::byte, 3> d{std::byte{1}, std::byte{2}, std::byte{3}};
    EXPECT_EQ(unit_write_unformatted(31, d), 0);
    unit_close(31);
    EXPECT_EQ(fs::file_size(path("u.bin")), 11u);
    ASSERT_EQ(unit_open(31, {path("u.bin"), "OLD", "UNFORMATTED"}), 0);
    std::vector<std::byte> back;
    EXPECT_EQ(unit_read_unformatted(31, back), 0);
    EXPECT_EQ(back.size(), 3u);
    EXPECT_EQ(unit_read_unformatted(31, back), IOS_EOF);
}

TEST_F(UnitsFixture, OneFileOnOneUnit) {
    ASSERT_EQ(unit_open(20, {path("e.txt"), "UNKNOWN"}), 0);
    EXPECT_EQ(unit_open(21, {path("e.txt"), "UNKNOWN"}), IOS_ALREADY_OPEN);
    EXPECT_EQ(unit_of_file(path("e.txt")), 20);
    EXPECT_EQ(unit_open(22, {path("f.txt"), "BOGUS"}), IOS_KEYWORD);
}

TEST_F(UnitsFixture, ReadToTheEndBackspaceThenWriteAppends) {
    { std::ofstream(path("r.txt")) << "a\nb\n"; }
    ASSERT_EQ(unit_open(20, {path("r.txt"), "OLD"}), 0);
    std::string r;
    int records = 0;
    while (unit_read(20, r) == 0) ++records;
    EXPECT_EQ(records, 2);
    EXPECT_EQ(unit_backspace(20), 0);
    EXPECT_EQ(unit_write(20, "c"), 0);
    unit_close(20);
    EXPECT_EQ(slurp(path("r.txt")), "a\nb\nc\n");
}

TEST_F(UnitsFixture, ReopeningAfterTheFileWasRenamedOpensTheNewFile) {
    ASSERT_EQ(unit_open(20, {path("g.txt"), "NEW"}), 0);
    EXPECT_EQ(unit_write(20, "old"), 0);
    unit_flush(20);
    fs::rename(path("g.txt"), path("g.txt.bak"));
    // the unit still holds the renamed file: the name now means another (new) file
    ASSERT_EQ(unit_open(20, {path("g.txt"), "NEW"}), 0);
    EXPECT_EQ(unit_write(20, "new"), 0);
    unit_close(20);
    EXPECT_EQ(slurp(path("g.txt")), "new\n");
    EXPECT_EQ(slurp(path("g.txt.bak")), "old\n");
}

// A file read is found regardless of letter case; a unit that writes opens the name as given, so a
// file whose name differs only in case is neither written nor opened as the one named.
TEST_F(UnitsFixture, ExistingFilesAreFoundRegardlessOfLetterCaseToBeRead) {
    { std::ofstream(path("Data.TXT")) << "x\n"; }
    EXPECT_TRUE(file_exists(path("DATA.txt")));
    EXPECT_FALSE(file_exists_as_written(path("DATA.txt")));
    UnitOpen read{path("data.txt"), "OLD"};
    read.action = "READ";
    ASSERT_EQ(unit_open(20, read), 0);
    EXPECT_EQ(unit_of_file(path("data.TXT")), 20);
    std::string r;
    EXPECT_EQ(unit_read(20, r), 0);
    EXPECT_EQ(r, "x");
    unit_close(20);
    EXPECT_EQ(unit_open(20, {path("data.txt"), "OLD"}), IOS_NOT_FOUND);
    ASSERT_EQ(unit_open(20, {path("DATA.txt"), "UNKNOWN"}), 0);
    unit_write(20, "y");
    unit_close(20);
    EXPECT_EQ(slurp(path("Data.TXT")), "x\n");
    EXPECT_EQ(slurp(path("DATA.txt")), "y\n");
    read.file = path("other.txt");
    EXPECT_EQ(unit_open(20, read), IOS_NOT_FOUND);
    // two files that match equally, none as given: neither is opened
    read.file = path("data.TXT");
    EXPECT_EQ(unit_open(20, read), IOS_NOT_FOUND);
    EXPECT_FALSE(unit_is_open(20));
    EXPECT_EQ(several_files_named(path("data.TXT")),
              "The name " + path("data.TXT") + " matches both " + path("DATA.txt") + " and " + path("Data.TXT") +
                  " regardless of letter case and none as written: name the file meant as its name is written");
}

TEST_F(UnitsFixture, ScratchFilesLiveInTmpdirAndVanish) {
    const char* saved = std::getenv("TMPDIR");
    const std::string saved_value = saved ? saved : "";
    ::setenv("TMPDIR", dir.c_str(), 1);
    ASSERT_EQ(unit_open(40, {"", "SCRATCH"}), 0);
    EXPECT_EQ(unit_write(40, "temp"), 0);
    EXPECT_TRUE(fs::is_empty(dir));                  // removed from its folder at once
    unit_rewind(40);
    std::string r;
    EXPECT_EQ(unit_read(40, r), 0);
    EXPECT_EQ(r, "temp");
    unit_close(40);
    if (saved) ::setenv("TMPDIR", saved_value.c_str(), 1);
    else ::unsetenv("TMPDIR");
}

TEST_F(UnitsFixture, DamagedUnformattedRecordIsRefused) {
    // a length marker of 1000 with only 3 bytes behind it
    { std::ofstream(path("bad.bin"), std::ios::binary) << std::string("\xe8\x03\x00\x00" "abc", 7); }
    ASSERT_EQ(unit_open(31, {path("bad.bin"), "OLD", "UNFORMATTED"}), 0);
    std::vector<std::byte> back;
    EXPECT_EQ(unit_read_unformatted(31, back), IOS_UNFORMATTED);
    unit_close(31);
    { std::ofstream(path("short.bin"), std::ios::binary) << std::string("\x01\x00", 2); }
    ASSERT_EQ(unit_open(31, {path("short.bin"), "OLD", "UNFORMATTED"}), 0);
    EXPECT_EQ(unit_read_unformatted(31, back), IOS_UNFORMATTED);
}

TEST_F(UnitsFixture, UnitErrors) {
    EXPECT_EQ(unit_open(-1, {path("x.txt"), "NEW"}), IOS_BAD_UNIT);
    EXPECT_EQ(unit_write(55, "x"), IOS_NOT_OPEN);
    std::string r;
    EXPECT_EQ(unit_read(55, r), IOS_NOT_OPEN);
    EXPECT_EQ(unit_open(20, {path("nofolder/x.txt"), "NEW"}), IOS_NOT_FOUND);
    { std::ofstream(path("exists.txt")) << "x\n"; }
    EXPECT_EQ(unit_open(20, {path("exists.txt"), "NEW"}), 601);   // FILE ALREADY EXISTS
    ASSERT_EQ(unit_open(20, {path("exists.txt"), "OLD", "FORMATTED", "SEQUENTIAL", "READ"}), 0);
    EXPECT_EQ(unit_write(20, "y"), IOS_READONLY);
}

// A folder is no file (its reads would all fail), and a NUL inside a name would open the file named
// by the part before it.
TEST_F(UnitsFixture, FolderAndNameWithNulAreRefused) {
    fs::create_directory(dir / "folder");
    for (const char* status : {"OLD", "UNKNOWN"}) {
        UnitOpen read_only{path("folder"), status};
        read_only.action = "READ";
        EXPECT_EQ(unit_open(20, read_only), IOS_NAME_ERROR) << status;
        EXPECT_FALSE(unit_is_open(20));
    }
    std::ofstream(path("REPORT")) << "x\n";
    EXPECT_EQ(unit_open(20, {path("REPORT") + std::string(1, '\0') + ".DAT", "UNKNOWN"}), IOS_NAME_ERROR);
    EXPECT_EQ(slurp(path("REPORT")), "x\n");
}

// A record longer than any the program writes is an error (37), not a read without end: a device
// without line ends gives such records for ever.
TEST_F(UnitsFixture, OverlongRecordIsAnError) {
    std::ofstream(path("long.txt")) << std::string(IOS_LONGEST_RECORD, 'a') << "\n"
                                    << std::string(IOS_LONGEST_RECORD + 1, 'b') << "\n";
    ASSERT_EQ(unit_open(20, {path("long.txt"), "OLD"}), 0);
    std::string record;
    EXPECT_EQ(unit_read(20, record), 0);
    EXPECT_EQ(record.size(), IOS_LONGEST_RECORD);
    EXPECT_EQ(unit_read(20, record), IOS_RECORD_LENGTH);
    EXPECT_TRUE(unit_is_regular_file(20));
    ASSERT_EQ(unit_open(21, {"/dev/zero", "OLD", "FORMATTED", "SEQUENTIAL", "READ"}), 0);
    EXPECT_EQ(unit_read(21, record), IOS_RECORD_LENGTH);
    EXPECT_FALSE(unit_is_regular_file(21));
}

// A line padded with blanks is read whatever the number of blanks beyond the longest record: they are
// read and dropped, the record holding its first IOS_LONGEST_RECORD characters and the next read taking
// the next line; anything but a blank out there is still error 37, a device without line ends too.
TEST_F(UnitsFixture, BlankPaddingBeyondTheLongestRecordIsPassedOver) {
    const std::string head = "0.10    2.00    4.00    2.00";
    std::ofstream(path("padded.txt")) << head << std::string(3 * IOS_LONGEST_RECORD, ' ') << "\r\n"
                                      << "next" << std::string(IOS_LONGEST_RECORD, ' ') << "x\n";
    ASSERT_EQ(unit_open(20, {path("padded.txt"), "OLD"}), 0);
    std::string record;
    ASSERT_EQ(unit_read_padded(20, record), 0);
    EXPECT_EQ(record.size(), IOS_LONGEST_RECORD);
    EXPECT_EQ(record.substr(0, head.size()), head);
    EXPECT_EQ(record.find_first_not_of(' ', head.size()), std::string::npos);
    // the line is remembered whole: a backspace steps back to its start
    EXPECT_EQ(unit_backspace(20), 0);
    ASSERT_EQ(unit_read_padded(20, record), 0);
    EXPECT_EQ(record.substr(0, head.size()), head);
    EXPECT_EQ(unit_read_padded(20, record), IOS_RECORD_LENGTH);
    // the plain read keeps its limit for blanks as well
    EXPECT_EQ(unit_rewind(20), 0);
    EXPECT_EQ(unit_read(20, record), IOS_RECORD_LENGTH);
    ASSERT_EQ(unit_open(21, {"/dev/zero", "OLD", "FORMATTED", "SEQUENTIAL", "READ"}), 0);
    EXPECT_EQ(unit_read_padded(21, record), IOS_RECORD_LENGTH);
}

// A record of the longest length followed by a carriage return that no line feed follows: the return
// was kept as one character beyond the longest record in what the failed read handed back. Each read
// holds at most the longest record, and the rest of the line is passed over to the next one.
TEST_F(UnitsFixture, ALoneCarriageReturnAfterTheLongestRecordIsNoPartOfIt) {
    const std::string longest(IOS_LONGEST_RECORD, 'a');
    struct Case {
        const char* what;
        std::string after;  // what follows the longest record on its line
        bool padded;
        int status;
    };
    const Case cases[] = {
        {"a return and a word", "\rxyz", false, IOS_RECORD_LENGTH},
        {"a return and a blank", "\r ", false, IOS_RECORD_LENGTH},
        {"two returns", "\r\r", false, IOS_RECORD_LENGTH},
        {"padded: a return, blanks and a word", "\r  \rx", true, IOS_RECORD_LENGTH},
        {"padded: a return and blanks", "\r  \r", true, 0},
        {"a Windows line end", "\r", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path("cr.txt"), std::ios::binary) << longest << c.after << "\nnext\n";
        ASSERT_EQ(unit_open(20, {path("cr.txt"), "OLD"}), 0);
        std::string record;
        const int s = c.padded ? unit_read_padded(20, record) : unit_read(20, record);
        EXPECT_EQ(s, c.status);
        EXPECT_EQ(record, longest);
        if (s == IOS_RECORD_LENGTH) {
            EXPECT_EQ(unit_skip_record(20), 0);
        }
        ASSERT_EQ(unit_read(20, record), 0);
        EXPECT_EQ(record, "next");
        unit_close(20);
    }
}

TEST_F(UnitsFixture, TheRestOfAnOverlongRecordIsPassedOverToTheNextRecord) {
    // 3 x 8,192 characters and then a line end: the first read keeps the first 8,192 of them
    std::ofstream(path("long.txt")) << std::string(3 * IOS_LONGEST_RECORD, 'a') << "\nnext\nlast";
    ASSERT_EQ(unit_open(20, {path("long.txt"), "OLD"}), 0);
    std::string record;
    ASSERT_EQ(unit_read(20, record), IOS_RECORD_LENGTH);
    EXPECT_EQ(record, std::string(IOS_LONGEST_RECORD, 'a'));
    EXPECT_EQ(unit_skip_record(20), 0);
    ASSERT_EQ(unit_read(20, record), 0);
    EXPECT_EQ(record, "next");
    // the position is kept right: a backspace steps back to the start of "next"
    EXPECT_EQ(unit_backspace(20), 0);
    ASSERT_EQ(unit_read(20, record), 0);
    EXPECT_EQ(record, "next");
    // a last record without its line end: the skip stops at the file's end
    ASSERT_EQ(unit_read(20, record), 0);
    EXPECT_EQ(record, "last");
    EXPECT_EQ(unit_skip_record(20), 0);
    EXPECT_EQ(unit_read(20, record), IOS_EOF);
    // a device without line ends is passed over only so far
    ASSERT_EQ(unit_open(21, {"/dev/zero", "OLD", "FORMATTED", "SEQUENTIAL", "READ"}), 0);
    EXPECT_EQ(unit_read(21, record), IOS_RECORD_LENGTH);
    EXPECT_EQ(unit_skip_record(21), IOS_RECORD_LENGTH);
    EXPECT_EQ(unit_skip_record(22), IOS_NOT_OPEN);
}

// Writes that fail (a full disk: /dev/full) are kept: the flush and the close report them, however
// well the writes after the failed one go.
TEST_F(UnitsFixture, FailedWritesAreReportedAtTheClose) {
    ASSERT_EQ(unit_open(20, {"/dev/full", "OLD", "FORMATTED", "SEQUENTIAL", "WRITE"}), 0);
    EXPECT_EQ(unit_write(20, "a record"), 0);  // still in the buffer
    EXPECT_EQ(unit_flush(20), 608);
    EXPECT_EQ(unit_write_error(20), 608);
    EXPECT_EQ(unit_close(20), 608);
    ASSERT_EQ(unit_open(20, {"/dev/full", "OLD", "FORMATTED", "SEQUENTIAL", "WRITE"}), 0);
    EXPECT_EQ(unit_write(20, "a record"), 0);
    const auto failures = unit_close_all();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].unit, 20);
    EXPECT_EQ(failures[0].file, "/dev/full");
    EXPECT_EQ(failures[0].iostat, 608);
    // a file written in full closes with 0
    ASSERT_EQ(unit_open(20, {path("fine.txt"), "NEW"}), 0);
    EXPECT_EQ(unit_write(20, "a record"), 0);
    EXPECT_EQ(unit_close(20), 0);
}

// A file replaced whole: the old file stays as it was until the close of a complete file; a write
// that fails (a file-size limit) or a process killed while writing (by the limit's signal) leave it
// whole, and a failure leaves no temporary file behind.
namespace {

int folder_entries(const fs::path& dir) {
    return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

UnitOpen replacing(const std::string& file) {
    UnitOpen spec{file, "REPLACE", "FORMATTED", "SEQUENTIAL", "WRITE"};
    spec.whole = true;
    return spec;
}

}  // namespace

TEST_F(UnitsFixture, FileReplacedWholeAtTheClose) {
    std::ofstream(path("sys.pel")) << "old system\n";
    ASSERT_EQ(unit_open(20, replacing(path("sys.pel"))), 0);
    EXPECT_EQ(unit_file_name(20), path("sys.pel"));
    EXPECT_EQ(unit_write(20, "new system"), 0);
    EXPECT_EQ(unit_flush(20), 0);
    EXPECT_EQ(slurp(path("sys.pel")), "old system\n");
    EXPECT_EQ(unit_close(20), 0);
    EXPECT_EQ(slurp(path("sys.pel")), "new system\n");
    EXPECT_EQ(folder_entries(dir), 1);
    // abandoned, or never closed before the end of the run: the old file stays
    ASSERT_EQ(unit_open(20, replacing(path("sys.pel"))), 0);
    EXPECT_EQ(unit_write(20, "third"), 0);
    EXPECT_EQ(unit_close(20, "ABANDON"), 0);
    ASSERT_EQ(unit_open(20, replacing(path("sys.pel"))), 0);
    EXPECT_EQ(unit_write(20, "fourth"), 0);
    EXPECT_TRUE(unit_close_all().empty());
    EXPECT_EQ(slurp(path("sys.pel")), "new system\n");
    EXPECT_EQ(folder_entries(dir), 1);
    // a device is written in place
    ASSERT_EQ(unit_open(20, replacing("/dev/full")), 0);
    EXPECT_EQ(unit_write(20, "a record"), 0);
    EXPECT_EQ(unit_close(20), 608);
}

TEST_F(UnitsFixture, FailedOrKilledReplacementLeavesTheOldFileWhole) {
    const std::string old(5000, 'o');
    std::ofstream(path("big.kor")) << old;
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    struct rlimit small = before;
    small.rlim_cur = 2000;
    const std::string record(100, 'n');
    // failure: the write past the limit fails (the signal ignored, as the program does)
    {
        const auto kept = ::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        ASSERT_EQ(unit_open(20, replacing(path("big.kor"))), 0);
        for (int i = 0; i < 100; ++i) unit_write(20, record);
        const int closed = unit_close(20);
        ::setrlimit(RLIMIT_FSIZE, &before);
        ::signal(SIGXFSZ, kept);
        EXPECT_EQ(closed, 1000 + EFBIG);
        EXPECT_EQ(slurp(path("big.kor")), old);
        EXPECT_EQ(folder_entries(dir), 1);
    }
    // kill: a child process ended by the limit's signal in the middle of its writes
    {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_DFL);
            ::setrlimit(RLIMIT_FSIZE, &small);
            if (unit_open(20, replacing(path("big.kor"))) != 0) ::_exit(3);
            for (int i = 0; i < 100; ++i) unit_write(20, record);
            unit_close(20);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        EXPECT_EQ(slurp(path("big.kor")), old);
    }
}

// A file replaced whole from its old contents (status UNKNOWN) gets them only when it reads or adds
// to them: what each use of the unit leaves as the new file.
TEST_F(UnitsFixture, FileReplacedWholeFromItsOldContents) {
    struct Case {
        const char* name;
        const char* position;
        int reads;               // records read before the write
        const char* write;       // nullptr: nothing written
        const char* result;
    };
    const Case cases[] = {
        {"written anew", "ASIS", 0, "new", "new\n"},
        {"read, then written", "ASIS", 1, "new", "one\nnew\n"},
        {"appended to", "APPEND", 0, "new", "one\ntwo\nnew\n"},
        {"neither read nor written", "ASIS", 0, nullptr, "one\ntwo\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(path("rev.pel")) << "one\ntwo\n";
        UnitOpen spec{path("rev.pel"), "UNKNOWN"};
        spec.position = c.position;
        spec.whole = true;
        ASSERT_EQ(unit_open(20, spec), 0);
        std::string r;
        for (int k = 0; k < c.reads; ++k) {
            ASSERT_EQ(unit_read(20, r), 0);
        }
        if (c.write) {
            ASSERT_EQ(unit_write(20, c.write), 0);
        }
        EXPECT_EQ(unit_close(20), 0);
        EXPECT_EQ(slurp(path("rev.pel")), c.result);
        EXPECT_EQ(folder_entries(dir), 1);
    }
}
