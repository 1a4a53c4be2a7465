// File names, opening with status keywords and backups, renaming, I/O error texts, scratch names.
#include "services/files.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/host.h"
#include "services/text.h"
#include "services/units.h"
#include "test_folder.h"

using namespace pelhor;
namespace fs = std::filesystem;

namespace {
// Common ground for the tests that touch the disk: each starts with the units reset and a newly
// made folder, so units can be reused from test to test and files need no cleanup in the tests
// themselves.
struct Files : ::testing::Test {
    fs::path dir;
    // The opens join folder, name and extension end to end and add no separator, so the prefix has
    // to bring its own.
    std::string folder;  // with its closing "/"
    void SetUp() override {
        units_reset();
        dir = services_test::fresh_folder("pelhor_files");
        folder = dir.string() + "/";
    }
    void TearDown() override {
        // This runs even when a failed ASSERT has left the test body before its unit_close, so the
        // units are reset here, ahead of removing the files they may refer to.
        units_reset();
        fs::remove_all(dir);
    }
    std::string path(const char* n) const { return (dir / n).string(); }
    static std::string slurp(const std::string& p) { return services_test::slurp(p); }
    // The temporary stream replaces any earlier content and is closed at the end of the statement,
    // so the text is on disk before the next call looks at the file.
    static void put(const std::string& p, const std::string& text) { std::ofstream(p) << text; }
};
}  // namespace

TEST(FileNames, JoinAndCut) {
    struct Case { const char* dir; const char* name; const char* ext; std::size_t room; const char* result; int cut; };
    // The room is the length of the result field, and the last member is the value FILNAM returns:
    // 1 when something was lost. "C:/data/" + "report" + ".lis" needs 8 + 6 + 4 = 18 columns, so a
    // field of 10 keeps "C:/data/re". Blanks ending a part do not count: "ab  " with ".x" needs 8
    // + 2 + 2 = 12 and fits, while ".xy" needs 13 and loses its last letter.
    const Case cases[] = {
        {"C:/data/", "run1", ".lis", 20, "C:/data/run1.lis    ", 0},
        {"        ", "run1", ".lis", 10, "run1.lis  ", 0},
        {"C:/data/", "run1", "    ", 12, "C:/data/run1", 0},
        {"C:/data/", "report", ".lis", 10, "C:/data/re", 1},     // the name is cut at the end
        {"C:/data/", "ab  ", ".x", 12, "C:/data/ab.x", 0},       // exactly fills
        {"C:/data/", "ab", ".xy", 12, "C:/data/ab.x", 1},
    };
    for (const auto& c : cases) {
        // Filled with '?' so that a column FILNAM fails to set shows up in the comparison.
        std::string r(c.room, '?');
        EXPECT_EQ(FILNAM(c.dir, c.name, c.ext, r), c.cut) << c.result;
        EXPECT_EQ(r, c.result);
    }
    // The explicit length of 6 keeps the two NULs, where the plain constructor would stop at the
    // first. FILNAM must drop them like trailing blanks, or they would stand between "run1" and
    // ".dat".
    std::string nul_padded = std::string("run1\0\0", 6);
    std::string r(10, '?');
    FILNAM("", nul_padded, ".dat", r);
    EXPECT_EQ(r, "run1.dat  ");
}

TEST_F(Files, NewKeepsBackupAndSecondBackupReplacesFirst) {
    put(path("out.txt"), "first\n");
    int ios = -99;
    OPNSEQ(30, folder, "out", ".txt", "NEW", "FORMATTED", ios);
    ASSERT_EQ(ios, 0);
    EXPECT_EQ(unit_write(30, "second"), 0);
    unit_close(30);
    EXPECT_EQ(slurp(path("out.txt.bak")), "first\n");
    EXPECT_EQ(slurp(path("out.txt")), "second\n");

    // out.txt now holds "second" and the backup "first"; this open moves the former over the
    // latter, so only one generation is kept.
    OPNSEQ(30, folder, "out", ".txt", "PRINT", "FORMATTED", ios);   // PRINT behaves as NEW
    ASSERT_EQ(ios, 0);
    unit_close(30);
    EXPECT_EQ(slurp(path("out.txt.bak")), "second\n");
    EXPECT_EQ(slurp(path("out.txt")), "");
}

TEST_F(Files, AppendWritesAfterTheOldEndAndOldReadsFromTheStart) {
    put(path("log.txt"), "one\ntwo\n");
    int ios = -99;
    OPNSEQ(31, folder, "log", ".txt", "APPEND", "FORMATTED", ios);
    ASSERT_EQ(ios, 0);
    unit_write(31, "three");
    unit_close(31);
    EXPECT_EQ(slurp(path("log.txt")), "one\ntwo\nthree\n");

    OPNSEQ(31, folder, "log", ".txt", "OLD", "FORMATTED", ios);
    ASSERT_EQ(ios, 0);
    std::string rec;
    EXPECT_EQ(unit_read(31, rec), 0);
    EXPECT_EQ(rec, "one");
    // opening the same file again on its unit starts it at its beginning again
    EXPECT_EQ(unit_read(31, rec), 0);
    // Two of the three records have been read and the unit has not been closed. A unit that kept
    // its position would give "three" next.
    OPNSEQ(31, folder, "log", ".txt", "OLD", "FORMATTED", ios);
    ASSERT_EQ(ios, 0);
    EXPECT_EQ(unit_read(31, rec), 0);
    EXPECT_EQ(rec, "one");
}

TEST_F(Files, UnknownKeywordsOpenNothingAndLeaveStatus) {
    for (const char* keyword : {"new", "Old", "NEWER", "", "DELETE"}) {
        // An unknown keyword leaves this value as it was, so a caller cannot tell from ios alone
        // that nothing was opened. Keywords must match in full and in upper case: "NEWER" does not
        // pass for "NEW".
        int ios = 12345;
        OPNSEQ(32, folder, "x", ".txt", keyword, "FORMATTED", ios);
        EXPECT_EQ(ios, 12345) << keyword;
        EXPECT_FALSE(unit_is_open(32)) << keyword;
    }
    EXPECT_FALSE(fs::exists(path("x.txt")));
    int ios = 0;
    OPNSEQ(32, folder, "x", ".txt", "NEW  ", "FORMATTED", ios);   // trailing blanks are ignored
    EXPECT_EQ(ios, 0);
}

TEST_F(Files, StatusesAndTheirErrors) {
    int ios = 0;
    OPNSEQ(33, folder, "missing", ".dat", "OLD", "FORMATTED", ios);
    EXPECT_EQ(ios, 29);                                          // FILE NOT FOUND
    OPNSEQ(33, folder, "missing", ".dat", "READ", "FORMATTED", ios);
    EXPECT_EQ(ios, 29);
    put(path("data.dat"), "42\n");
    // Unit 33 is used again without a close, since the two failed opens did not leave it occupied.
    OPNSEQ(33, folder, "data", ".dat", "READ", "FORMATTED", ios);
    ASSERT_EQ(ios, 0);
    EXPECT_EQ(unit_write(33, "x"), IOS_READONLY);                 // READ is read-only
    unit_close(33);
    OPNSEQ(33, folder, "fresh", ".dat", "UNKNOWN", "FORMATTED", ios);
    EXPECT_EQ(ios, 0);
    EXPECT_TRUE(fs::exists(path("fresh.dat")));
    unit_close(33);
    OPNSEQ(33, "", "", "", "SCRATCH", "FORMATTED", ios);
    EXPECT_EQ(ios, 0);
    EXPECT_EQ(unit_write(33, "scratch"), 0);
    unit_close(33);
}

TEST_F(Files, FormWithRecordLengthAndIeeeUnformatted) {
    int ios = -1;
    OPNSEQ(34, folder, "wide", ".lis", "NEW", "FORMATTED=132", ios);
    ASSERT_EQ(ios, 0);
    EXPECT_EQ(unit_recl(34), 132);
    unit_close(34);
    OPNSEQ(34, folder, "bin", ".dat", "NEW", "IEEE-UNFORMATTED", ios);
    ASSERT_EQ(ios, 0);
    const std::byte b[3] = {std::byte{1}, std::byte{2}, std::byte{3}};
    EXPECT_EQ(unit_write_unformatted(34, b), 0);                  // opened as UNFORMATTED
    unit_close(34);
    // The 3 data bytes stand between two 4-byte record markers, the usual framing of Fortran
    // sequential unformatted files, 11 bytes in all.
    EXPECT_EQ(fs::file_size(path("bin.dat")), 4u + 3u + 4u);
    // The length after "=" must be a number to its end. Unlike an unknown status keyword, a bad
    // form does set ios.
    OPNSEQ(34, folder, "bad", ".dat", "NEW", "FORMATTED=1x", ios);
    EXPECT_EQ(ios, IOS_KEYWORD);
    EXPECT_FALSE(unit_is_open(34));
}

TEST_F(Files, NameThatHadToBeCutIsRefused) {
    // folder and name leave room for only ".tx" of ".txt": the cut name is a file that exists
    const std::string long_name(255 - folder.size() - 3, 'n');
    // Folder and long_name make 252 characters, so ".tx" ends at 255 and ".txt" would need 256. An
    // open that went on with the cut name would land in this unrelated file.
    put(folder + long_name + ".tx", "other file\n");
    int ios = 0;
    OPNSEQ(35, folder, long_name, ".txt", "UNKNOWN", "FORMATTED", ios);
    EXPECT_EQ(ios, IOS_NAME_ERROR);
    EXPECT_FALSE(unit_is_open(35));
    OPNDIR(35, folder, long_name, ".txt", "UNKNOWN", 10, "UNFORMATTED", ios);
    EXPECT_EQ(ios, IOS_NAME_ERROR);
    EXPECT_FALSE(unit_is_open(35));
}

// A file read is found regardless of letter case; an open that may write takes the name as built.
TEST_F(Files, NamesAreCaseBlindForFilesRead) {
    put(path("INFILE.DAT"), "line\n");
    int ios = -1;
    OPNSEQ(36, folder, "infile", ".dat", "READ", "FORMATTED", ios);
    ASSERT_EQ(ios, 0);
    std::string rec;
    EXPECT_EQ(unit_read(36, rec), 0);
    EXPECT_EQ(rec, "line");
    unit_close(36);
    ios = -1;
    // OLD may write, so it does not fall back on INFILE.DAT as READ did above. The test needs a
    // file system that tells letter case apart.
    OPNSEQ(36, folder, "infile", ".dat", "OLD", "FORMATTED", ios);
    EXPECT_EQ(ios, IOS_NOT_FOUND);
}

// A file written under a name is that name's: one whose name differs only in letter case is another
// file, neither written nor moved away as a backup (each opening that writes).
TEST_F(Files, WritesLeaveAFileWhoseNameDiffersOnlyInCase) {
    for (const char* status : {"NEW", "PRINT", "UNKNOWN", "REPLACE", "REVISE", "APPEND"}) {
        SCOPED_TRACE(status);
        put(path("OUT.TXT"), "old\n");
        // Clears what the round before wrote. Otherwise NEW or PRINT would find a file to back up,
        // and APPEND would find one to extend.
        fs::remove(path("out.txt"));
        int ios = -1;
        OPNSEQ(36, folder, "out", ".txt", status, "FORMATTED", ios);
        // The view compares characters; comparing the two pointers with == would compare
        // addresses.
        if (std::string_view(status) == "APPEND") {
            EXPECT_EQ(ios, IOS_NOT_FOUND);  // only a file of the name is appended to
        } else {
            ASSERT_EQ(ios, 0);
            unit_write(36, "new");
            unit_close(36);
            EXPECT_EQ(slurp(path("out.txt")), "new\n");
        }
        EXPECT_EQ(slurp(path("OUT.TXT")), "old\n");
        EXPECT_FALSE(fs::exists(path("out.txt.bak")));
        EXPECT_FALSE(fs::exists(path("OUT.TXT.bak")));
    }
}

TEST_F(Files, DirectAccessRecordLengthInWords) {
    int ios = -1;
    OPNDIR(37, folder, "direct", ".bin", "NEW", 4, "UNFORMATTED", ios);
    ASSERT_EQ(ios, 0);
    EXPECT_EQ(unit_recl(37), 16);                                  // 4 words of 4 bytes
    // Record 1 is never written but still takes its 16 bytes, and the 4 bytes given here fill out
    // a whole record.
    EXPECT_EQ(unit_write_direct(37, 2, "abcd"), 0);
    unit_close(37);
    EXPECT_EQ(fs::file_size(path("direct.bin")), 32u);             // records 1 and 2 of 16 bytes
    OPNDIR(37, folder, "direct", ".bin", "NEW", 4, "UNFORMATTED", ios);   // keeps a backup
    ASSERT_EQ(ios, 0);
    unit_close(37);
    EXPECT_EQ(fs::file_size(path("direct.bin.bak")), 32u);
    OPNDIR(37, folder, "text", ".dir", "NEW", 20, "FORMATTED", ios);
    ASSERT_EQ(ios, 0);
    // Formatted lengths are taken as given; counted in 4-byte words, 20 would have become 80.
    EXPECT_EQ(unit_recl(37), 20);
    unit_close(37);
    OPNDIR(37, folder, "none", ".bin", "OLD", 4, "UNFORMATTED", ios);
    EXPECT_EQ(ios, 29);
}

TEST_F(Files, RenameStatuses) {
    int status = 99;
    RENFIL(path("nothing"), path("other"), status);
    EXPECT_EQ(status, 1);
    put(path("a"), "A");
    put(path("b"), "B");
    // The blanks after the name must be dropped, or the source would count as missing and give
    // status 1.
    RENFIL(path("a") + "   ", path("b"), status);                  // onto an existing file
    EXPECT_EQ(status, 0);
    EXPECT_EQ(slurp(path("b")), "A");
    EXPECT_FALSE(fs::exists(path("a")));
    // No file of this name exists either, so -2 rather than 1 shows that the length is checked
    // before the file is looked for.
    RENFIL(std::string(256, 'x'), path("c"), status);
    EXPECT_EQ(status, -2);
    RENFIL(path("b"), std::string(256, 'y'), status);
    EXPECT_EQ(status, -2);
    EXPECT_TRUE(fs::exists(path("b")));
    RENFIL(path("b"), path("nofolder/c"), status);                 // the system refuses
    EXPECT_EQ(status, -1);
}

TEST(IoStatusText, TableEntriesAndOtherNumbers) {
    EXPECT_EQ(iostat_table_size(), 56);
    std::string t(72, '?');
    IOSTXT(29, t);
    EXPECT_EQ(t, fixed("    29:FILE NOT FOUND", 72));
    EXPECT_EQ(iostat_text(27), "    27:TOO MANY RECORDS IN I/O STATEMEMT");
    EXPECT_EQ(iostat_text(616), "   616:INVALID NUMBER IN INPUT");
    EXPECT_EQ(iostat_text(21), "    21:DUPLICATE FILE SPECIFICATIONS");
    // numbers without an entry: the message with the number in columns 31 to 36
    for (int n : {58, 65, 0, -1, 1002, 999999}) {
        std::string s(72, '?');
        IOSTXT(n, s);
        // The message takes 30 columns with its closing blank, so the number starts at index 30,
        // which is column 31.
        EXPECT_EQ(s.substr(0, 30), "OPERATING SYSTEM MESSAGE NO.: ") << n;
        char expected[8];
        std::snprintf(expected, sizeof expected, "%6d", n);
        EXPECT_EQ(s.substr(30, 6), expected) << n;
        EXPECT_EQ(LENTRM(s), 36) << n;
    }
    std::string short_text(20, '?');
    IOSTXT(29, short_text);
    EXPECT_EQ(short_text, "    29:FILE NOT FOUN");
    std::string no_room(35, '?');
    // The number would end in column 36, one past this field. It is left out whole, since a number
    // cut short would read as another one.
    IOSTXT(58, no_room);                                          // no room for the number
    EXPECT_EQ(no_room, fixed("OPERATING SYSTEM MESSAGE NO.:", 35));
}

TEST(ScratchName, LoginNameAndProcessDigitsInTmpdir) {
    const char* saved = std::getenv("TMPDIR");
    // Copied because setenv and unsetenv may invalidate the pointer from getenv. Afterwards saved
    // serves only to tell whether the variable was set.
    const std::string saved_value = saved ? saved : "";
    char digits[16];
    std::snprintf(digits, sizeof digits, "%010d", static_cast<int>(::getpid()));
    // The last four of ten zero-padded digits: process 1234567 gives "0001234567" and so "4567".
    const std::string tail = std::string(digits).substr(6, 4);
    std::string user = host_login_name().substr(0, 20);
    if (user.empty()) user = "TMP";

    ::unsetenv("TMPDIR");
    // The name is kept for the whole run, so each change of TMPDIR takes effect only after a
    // reset.
    scrnam_reset();
    std::string name(80, '?');
    SCRNAM(name);
    EXPECT_EQ(name, fixed(user + tail, 80));                      // in the current folder

    ::setenv("TMPDIR", "/var/tmp", 1);
    std::string again(80, '?');
    SCRNAM(again);
    EXPECT_EQ(again, name);                                       // formed once per run

    scrnam_reset();
    SCRNAM(again);
    EXPECT_EQ(again, fixed("/var/tmp/" + user + tail, 80));
    ::setenv("TMPDIR", "/var/tmp/", 1);                           // no doubled separator
    scrnam_reset();
    SCRNAM(again);
    EXPECT_EQ(again, fixed("/var/tmp/" + user + tail, 80));
    // a TMPDIR too long for 80 characters is used whole, the field widened (it was left for the
    // current folder)
    const std::string long_dir = "/" + std::string(100, 'd');
    ::setenv("TMPDIR", long_dir.c_str(), 1);
    scrnam_reset();
    SCRNAM(again);
    EXPECT_EQ(again, long_dir + "/" + user + tail);

    // The checks above are all EXPECT, so a failure still reaches this restore; an ASSERT would
    // leave the changed TMPDIR to later tests.
    if (saved) ::setenv("TMPDIR", saved_value.c_str(), 1);
    else ::unsetenv("TMPDIR");
    // Drops the name built from the long folder, so that a later call forms it from the restored
    // environment.
    scrnam_reset();
}

TEST(ErrorText, NulPaddedSystemMessage) {
    std::string t(64, '?');
    GetErrorText(ENOENT, t);
    EXPECT_EQ(std::string(t.c_str()), "No such file or directory");
    // The message has 25 characters, so index 25 is the first NUL, and LENTRM must count the NULs
    // as padding to return 25.
    EXPECT_EQ(t[25], '\0');
    EXPECT_EQ(t[63], '\0');
    EXPECT_EQ(LENTRM(t), 25);
    std::string small(5, '?');
    GetErrorText(ENOENT, small);
    // A message longer than the field is cut and leaves no NUL inside it.
    EXPECT_EQ(small, "No su");
}
