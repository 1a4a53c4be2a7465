#include "services/configuration.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/front_page.h"
#include "services/program.h"
#include "services/units.h"
#include "test_folder.h"

namespace pelhor {
namespace {

namespace fs = std::filesystem;

// Each test works in a fresh folder that is also the installation folder (PELHOR_HOME), with no
// profile files.
class Configuration : public ::testing::Test {
protected:
    void SetUp() override {
        old_cwd_ = fs::current_path();
        dir_ = services_test::fresh_folder("cfg_test");
        fs::create_directories(dir_ / "etc");
        fs::current_path(dir_);
        ::setenv("PELHOR_HOME", dir_.c_str(), 1);
        ::unsetenv("PELHOR_INI_DIR");
        units_reset();
        CONFIG_DAT().reset();
        NOTE_DAT().reset();
        HOST_DAT().reset();
        PROGRAM_DAT().reset();
    }
    void TearDown() override {
        units_reset();
        fs::current_path(old_cwd_);
        fs::remove_all(dir_);
        ::unsetenv("PELHOR_HOME");
        CONFIG_DAT().reset();
        NOTE_DAT().reset();
        HOST_DAT().reset();
        PROGRAM_DAT().reset();
    }
    void write(const fs::path& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    static std::vector<std::string> get(const char* key, int nmax, int& n, std::size_t length = 20) {
        std::vector<std::string> values(static_cast<std::size_t>(nmax), std::string(length, ' '));
        CFGGET("GET", key, values, nmax, n);
        for (auto& v : values) v.erase(v.find_last_not_of(' ') + 1);
        return values;
    }
    fs::path dir_, old_cwd_;
};

TEST_F(Configuration, EntriesAndContinuationLines) {
    // Columns 1 and 2 are the marker and an unread column; the stored line begins in column 3.
    write("etc/s80cnfg",
          ". INSTALLATION Dropped\n"
          "  INSTALLATION Acme   Offshore\n"
          "  LOCAL-ADDRESSES Main-street-1\n"
          "    Oslo   Norway\n"
          "  OTHER x\n");
    EXPECT_EQ(CFGRED(99, "PELHOR"), 0);
    EXPECT_EQ(CONFIG_DAT().lines.size(), 4u);
    int n = 0;
    auto v = get("INSTALLATION", 4, n);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(v, (std::vector<std::string>{"Acme", "Offshore", ",", ","}));
    v = get("LOCAL-ADDRESSES", 5, n);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(v, (std::vector<std::string>{"Main-street-1", "Oslo", "Norway", ",", ","}));
    v = get("LOCAL-ADDRESSES", 2, n, 4);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(v, (std::vector<std::string>{"Main", "Oslo"}));  // words cut to the value length
    v = get("installation", 2, n);
    EXPECT_EQ(n, 0);  // letter case counts
    EXPECT_EQ(LCASEF(), 0);
}

TEST_F(Configuration, ConfigOptionsPrintWritesTheCopy) {
    // "CONFIG-OPTIONS" fills columns 3-16 of the record: the words are looked for from column 18
    // (column 16 of the line), so one blank before PRINT is not enough, two are.
    write("etc/s80cnfg", "  CONFIG-OPTIONS PRINT\n  LETTER-CASE UPPER\n");
    EXPECT_EQ(CFGRED(99, "PELHOR"), 0);
    EXPECT_FALSE(fs::exists(dir_ / "config.dbg"));
    EXPECT_EQ(LCASEF(), 1);
    CONFIG_DAT().reset();
    write("etc/s80cnfg", "  CONFIG-OPTIONS  PRINT\n  LETTER-CASE lower\n");
    EXPECT_EQ(CFGRED(99, "PELHOR"), 0);
    ASSERT_TRUE(fs::exists(dir_ / "config.dbg"));
    const std::vector<std::string> lines = services_test::file_lines(dir_ / "config.dbg");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].substr(0, 20), " Private directory: ");
    EXPECT_EQ(lines[1].substr(0, 20), " Config directory : ");
    EXPECT_EQ(lines[2], " No of lines      :          2");
    EXPECT_EQ(lines[3], "     CONFIG-OPTIONS  PRINT");
    EXPECT_EQ(LCASEF(), 0);
}

TEST_F(Configuration, OtherProgramsMemorySizesAreDropped) {
    write("etc/s80cnfg",
          "  MSIZE-OTHER 100\n"
          "    200\n"
          "  MSIZE-PELHOR 300\n"
          "    400\n"
          "  CONFIG-OPTIONS  READALL\n"
          "  MSIZE-THIRD 500\n"
          "    600\n");
    EXPECT_EQ(CFGRED(99, "PELHOR"), 0);
    std::vector<std::string> expected = {"  MSIZE-PELHOR 300", "    400", "CONFIG-OPTIONS  READALL",
                                         "MSIZE-THIRD 500", "  600"};
    ASSERT_EQ(CONFIG_DAT().lines.size(), expected.size());
    EXPECT_EQ(CONFIG_DAT().lines[0].substr(0, 16), "MSIZE-PELHOR 300");
    EXPECT_EQ(CONFIG_DAT().lines[1].substr(0, 5), "  400");
    EXPECT_EQ(CONFIG_DAT().lines[3].substr(0, 15), "MSIZE-THIRD 500");
    int n = 0;
    get("MSIZE", 2, n);
    EXPECT_EQ(n, 0);  // MSIZE is only the beginning of MSIZE-PELHOR
}

TEST_F(Configuration, LocalConfigurationFirstThenInstallation) {
    // the include is named from the working folder (the test's own): a line keeps 70 characters, which a
    // long temporary folder's whole path may pass
    write("etc/lconfig.cfg", "  INSTALLATION Local\n  @extra.cfg\n  @missing.cfg\n");
    write("extra.cfg", "  EXTRA yes\n");
    write("etc/s80cnfg", "  INSTALLATION Central\n  CENTRAL only\n");
    EXPECT_EQ(CFGRED(99, "PELHOR"), 0);
    int n = 0;
    EXPECT_EQ(get("INSTALLATION", 1, n)[0], "Local");
    EXPECT_EQ(get("CENTRAL", 1, n)[0], "only");
    EXPECT_EQ(get("EXTRA", 1, n)[0], "yes");
    std::vector<std::string> notes(10, std::string(132, ' '));
    int count = 0, status = 0;
    NOTBUF("get", "CFGFIL", notes, 10, count, status);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(notes[0].substr(0, 28), " Configuration file opened: ");
}

TEST_F(Configuration, NoConfigurationFile) {
    fs::remove_all(dir_ / "etc");
    EXPECT_LT(CFGRED(99, "PELHOR"), 0);
    int n = 5;
    EXPECT_EQ(get("INSTALLATION", 3, n), (std::vector<std::string>{",", ",", ","}));
    EXPECT_EQ(n, 0);
    int size = -1;
    GETMSZ("DHSBUF", size);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(LCASEF(), 0);
    // the local candidate fails silently; the installation's two candidates leave notes
    std::vector<std::string> notes(10, std::string(132, ' '));
    int count = 0, status = 0;
    NOTBUF("GET", "CFGFIL", notes, 10, count, status);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(notes[0].substr(0, 28), " Configuration file failed: ");
}

TEST_F(Configuration, MemorySizeForThisComputer) {
    write("etc/s80cnfg",
          "  MSIZE-PELHOR-DHSBUF 2000000 MYPC=8000000\n"
          "  MSIZE-PELHOR 1000\n"
          "  MSIZE 10\n");
    std::string name = "PELHOR";
    PRGNAM("PUT", name);
    EXPECT_EQ(CFGRED(99, "PELHOR"), 0);
    struct Case {
        const char* computer;
        const char* key;
        int size;
    };
    // The example of the configuration rules: the computer's own value wins, then the plain value,
    // then the program's entry without a key, then MSIZE.
    const Case cases[] = {{"MYPC", "DHSBUF", 8000000}, {"OTHERPC", "DHSBUF", 2000000},
                          {"MYPC", "OTHERKEY", 1000}, {"MYPC", "", 1000}};
    for (const Case& c : cases) {
        HOST_DAT().computer = std::string(c.computer) + std::string(80 - std::string(c.computer).size(), ' ');
        int size = -1;
        GETMSZ(c.key, size);
        EXPECT_EQ(size, c.size) << c.computer << " " << c.key;
    }
    CONFIG_DAT().reset();
    write("etc/s80cnfg", "  MSIZE 10\n");
    EXPECT_EQ(CFGRED(99, "PELHOR"), 0);
    int size = -1;
    GETMSZ("DHSBUF", size);
    EXPECT_EQ(size, 10);
}

// A folder written the Windows way, with backslashes, as an installation's profile files hold it.
std::string backslashed(const fs::path& path) {
    std::string s = path.string();
    for (char& c : s)
        if (c == '/') c = '\\';
    return s;
}

std::vector<std::string> notes_of_reader() {
    std::vector<std::string> notes(10, std::string(132, ' '));
    int count = 0, status = 0;
    NOTBUF("GET", "CFGFIL", notes, 10, count, status);
    notes.resize(static_cast<std::size_t>(count));
    for (auto& n : notes) n.erase(n.find_last_not_of(' ') + 1);
    return notes;
}

TEST_F(Configuration, ProfileEntriesNameTheFileOrTheHomeFolder) {
    fs::create_directories(dir_ / "ini");
    fs::create_directories(dir_ / "site" / "etc");
    ::setenv("PELHOR_INI_DIR", (dir_ / "ini").c_str(), 1);
    // a local configuration in the installation folder, which a file named by a profile entry replaces
    write("etc/lconfig.cfg", "  INSTALLATION Local\n");
    write("site/named.cfg", "  INSTALLATION Named\n");
    write("site/etc/s80cnfg", "  INSTALLATION Home\n  CONFIG-OPTIONS  PRINT\n");
    struct Case {
        const char* profile;    // file in the profile folder
        std::string text;       // its contents
        int status;             // of CFGRED
        const char* installation;
        std::vector<std::string> notes;
    };
    const std::string named = (dir_ / "site" / "named.cfg").string();
    const std::string missing = (dir_ / "site" / "missing.cfg").string();
    const std::string home = (dir_ / "site").string() + "/";
    const Case cases[] = {
        // the file named by MERIDOLA_PSW is the only candidate ("\" read as "/")
        {"MERIDOLA.INI", "[GENERAL]\nMERIDOLA_PSW=" + backslashed(named) + "\n", 0, "Named",
         {" Configuration file opened: " + named}},
        // HALKO_PSW when MERIDOLA_PSW is not there; a file that does not open: status -29, no other
        // candidate, not even the local one
        {"HALKO.INI", "[HALKO]\nHALKO_PSW=" + backslashed(missing) + "\n", -29, ",",
         {" Configuration file failed: " + missing}},
        // MERIDOLA_HOME names the home folder: its etc/lconfig.cfg (absent, silent) and etc/s80cnfg
        {"meridola.ini", "[General]\nMERIDOLA_HOME=" + backslashed(dir_ / "site") + "\\\n", 0, "Home",
         {" Configuration file opened: " + home + "etc/s80cnfg"}},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir_ / "ini");
        fs::create_directories(dir_ / "ini");
        write(fs::path("ini") / c.profile, c.text);
        CONFIG_DAT().reset();
        NOTE_DAT().reset();
        EXPECT_EQ(CFGRED(99, "PELHOR"), c.status) << c.profile;
        int n = 0;
        EXPECT_EQ(get("INSTALLATION", 1, n)[0], c.installation) << c.profile;
        EXPECT_EQ(notes_of_reader(), c.notes) << c.profile;
    }
    // the last run printed its copy: the home folder is the private and the configuration folder
    const std::vector<std::string> lines = services_test::file_lines(dir_ / "config.dbg");
    ::unsetenv("PELHOR_INI_DIR");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], " Private directory: " + home);
    EXPECT_EQ(lines[1], " Config directory : " + home);
    EXPECT_EQ(lines[2], " No of lines      :          2");
}

TEST_F(Configuration, TableHoldsAtMost2000Lines) {
    // The local configuration fills the table to 2000 lines with its last line, an include; neither
    // the include nor the installation's file is read any more, without a message.
    std::string local;
    for (int i = 1; i <= 1999; ++i) local += "  KEY" + std::to_string(i) + " v\n";
    local += "  @" + (dir_ / "extra.cfg").string() + "\n  KEY2001 dropped\n";
    write("etc/lconfig.cfg", local);
    write("extra.cfg", "  EXTRA yes\n");
    write("etc/s80cnfg", "  CENTRAL yes\n");
    EXPECT_EQ(CFGRED(99, "PELHOR"), 0);
    ASSERT_EQ(CONFIG_DAT().lines.size(), 2000u);
    EXPECT_EQ(CONFIG_DAT().lines[1999].substr(0, 1), "@");
    int n = 0;
    EXPECT_EQ(get("KEY1999", 1, n)[0], "v");
    for (const char* key : {"KEY2001", "EXTRA", "CENTRAL"}) {
        get(key, 1, n);
        EXPECT_EQ(n, 0) << key;
    }
}

TEST_F(Configuration, NoteBufferLimits) {
    std::vector<std::string> lines(121, "note");
    int count = 0, status = 0;
    NOTBUF("APPEND", "A", lines, 121, count, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(NOTE_DAT().notes.size(), 120u);
    NOTBUF("CLEAR", "A", lines, 0, count, status);
    EXPECT_TRUE(NOTE_DAT().notes.empty());

    // GET copies at most the caller's maximum (and never more than its lines hold), in order, and
    // says -1 when there were more; a blank buffer name takes every buffer's notes
    std::vector<std::string> two = {"a1", "b1"};
    NOTBUF("append", "A", two, 1, count, status);
    NOTBUF("APPEND", "B", std::span<std::string>(two).subspan(1), 1, count, status);
    two = {"a2", "b2"};
    NOTBUF("APPEND", "A", two, 1, count, status);
    EXPECT_EQ(status, 0);
    struct Case {
        const char* buffer;
        int maximum;
        std::size_t room;
        int returned, status;
        std::vector<std::string> got;
    };
    const Case cases[] = {
        {"A", 5, 5, 2, 0, {"a1", "a2"}},
        {"A", 1, 5, 1, -1, {"a1"}},
        {"", 5, 5, 3, 0, {"a1", "b1", "a2"}},
        {"", 9, 2, 2, -1, {"a1", "b1"}},  // a maximum beyond the caller's lines
        {"C", 5, 5, 0, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got(c.room, std::string(4, ' '));
        NOTBUF("GET", c.buffer, got, c.maximum, count, status);
        EXPECT_EQ(count, c.returned) << c.buffer << c.maximum;
        EXPECT_EQ(status, c.status) << c.buffer << c.maximum;
        got.resize(static_cast<std::size_t>(count));
        for (auto& g : got) g.erase(g.find_last_not_of(' ') + 1);
        EXPECT_EQ(got, c.got) << c.buffer << c.maximum;
    }
    // PRINT writes each note of the buffer as a blank and the note on the standard output unit
    UnitOpen spec;
    spec.file = (dir_ / "notes.txt").string();
    spec.status = "NEW";
    ASSERT_EQ(unit_open(44, spec), 0);
    int in = 5, out = 44;
    MSGUNI(1, in, out);
    NOTBUF("PRINT", "A", lines, 0, count, status);
    unit_close(44);
    EXPECT_EQ(services_test::slurp(dir_ / "notes.txt"), " a1\n a2\n");
}

}  // namespace
}  // namespace pelhor
