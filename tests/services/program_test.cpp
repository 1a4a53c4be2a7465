#include "services/program.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "services/arguments.h"
#include "services/configuration.h"
#include "services/front_page.h"
#include "services/named_values.h"
#include "services/text.h"
#include "services/units.h"
#include "program_run.h"
#include "test_folder.h"

namespace pelhor {
namespace {

namespace fs = std::filesystem;

using services_test::slurp;

fs::path fresh_folder(const std::string& tag) { return services_test::fresh_folder("program_test_" + tag); }

// Runs the program in a folder with the given arguments; standard output and error are collected.
// The installation folder is an empty one, so no configuration file is found.
using test::ProgramOutcome;
ProgramOutcome run_pelhor(const fs::path& dir, const std::vector<std::string>& args) {
    return test::run_program(dir, args);
}

TEST(ProgramRun, ArgumentErrorsAndTheListing) {
    const fs::path dir = fresh_folder("run");
    std::ofstream(dir / "PELHOR.LIS") << "old\n";
    const ProgramOutcome run = run_pelhor(dir, {"/ARGINFO=ALL", "/RUN-MODE=batch", "-LX"});
    // the terminal dialogue reads an empty standard input: the answers end before the run does
    ASSERT_EQ(run.status, 1) << run.err;
    const std::string arguments =
        "     /RUN-MODE = batch\n"
        "Cmd.Line: -L must stand by itself.\n"
        "Cmd.Line: 1 error in parsing of command line arguments.\n";
    ASSERT_EQ(run.out.substr(0, arguments.size()), arguments);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(slurp(dir / "PELHOR.LIS.bak"), "old\n");
    // The front page is written on the listing; once the command dialogue runs, the dialogue moves
    // what the listing holds onto the screen (standard output here), so look in both.
    const std::string listing = slurp(dir / "PELHOR.LIS") + run.out.substr(arguments.size());
    EXPECT_NE(listing.find("Program id   : 6.3-05\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Release date : 29-OCT-2010\n"), std::string::npos);
    EXPECT_TRUE(pelhor::test::contains_match(listing, "Access time  : " + services_test::today_text() + " [0-2][0-9]:[0-5][0-9]:[0-5][0-9]\n"))
        << listing;
    // no configuration file: the installation is "," and the computer name
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const std::string installation = ("Installation     : , " + std::string(host)).substr(0, 19 + 25);
    EXPECT_NE(listing.find(installation), std::string::npos) << listing;
    fs::remove_all(dir);
}

TEST(ProgramRun, ListingThatCannotBeCreated) {
    // A folder named PELHOR.LIS, and a file in the way of its backup name: the listing cannot be made.
    const fs::path dir = fresh_folder("nolis");
    fs::create_directories(dir / "PELHOR.LIS" / "inside");
    std::ofstream(dir / "PELHOR.LIS.bak") << "keep\n";
    ProgramOutcome run = run_pelhor(dir, {});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(pelhor::test::matches(run.err, "Error: Error opening PELHOR.LIS\nError: +[0-9]+:[A-Z .:0-9-]+\n"))
        << run.err;
    // a batch run shows only the first box
    run = run_pelhor(dir, {"/RUN-MODE=BATCH"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Error: Error opening PELHOR.LIS\n");
    EXPECT_EQ(slurp(dir / "PELHOR.LIS.bak"), "keep\n");
    fs::remove_all(dir);
}

// In-process tests of the start routines, in a fresh current folder.
class ProgramStart : public ::testing::Test {
protected:
    void SetUp() override {
        old_cwd_ = fs::current_path();
        dir_ = fresh_folder("start");
        fs::current_path(dir_);
        ::setenv("PELHOR_HOME", dir_.c_str(), 1);
        ::unsetenv("PELHOR_INI_DIR");
        clear();
    }
    void TearDown() override {
        clear();
        fs::current_path(old_cwd_);
        fs::remove_all(dir_);
        ::unsetenv("PELHOR_HOME");
    }
    static void clear() {
        units_reset();
        PROGRAM_DAT().reset();
        NAMVAL_DAT().reset();
        ARGS_DAT().reset();
        CONFIG_DAT().reset();
        NOTE_DAT().reset();
        HOST_DAT().reset();
    }
    fs::path dir_, old_cwd_;
};

TEST_F(ProgramStart, StandardUnitsAndProgramName) {
    int in = 0, out = 0;
    MSGUNI(2, in, out);
    EXPECT_EQ(in, 5);
    EXPECT_EQ(out, 6);
    int a = 11, b = 12;
    MSGUNI(3, a, b);
    EXPECT_EQ(a, 11);
    MSGUNI(2, in, out);
    EXPECT_EQ(out, 6);
    MSGUNI(1, a, b);
    MSGUNI(2, in, out);
    EXPECT_EQ(in, 11);
    EXPECT_EQ(out, 12);

    std::string name = "A_PROGRAM_NAME_LONGER_THAN_20";
    PRGNAM("put", name);
    std::string blank(5, ' ');
    PRGNAM("P", blank);  // ignored
    std::string got(25, '?');
    PRGNAM("GET", got);
    EXPECT_EQ(got, "A_PROGRAM_NAME_LONGE     ");  // cut to 20, padded to the caller's 25
    std::string short_field(3, ' ');
    PRGNAM("GET", short_field);
    EXPECT_EQ(short_field, "A_P");
}

TEST_F(ProgramStart, RunMode) {
    struct Case {
        const char* arguments;
        int batch;
    };
    const Case cases[] = {{"/RUN-MODE=batch", 1}, {"/RUN-MODE=BATCH", 1}, {"/RUN-MODE=BATCHX", 0},
                          {"/RUN-MODE=interactive", 0}, {"", 0}};
    for (const Case& c : cases) {
        ARGS_DAT().reset();
        PROGRAM_DAT().reset();
        ParseArgText(c.arguments);
        EXPECT_EQ(ISBTCH(), c.batch) << c.arguments;
        ARGS_DAT().reset();
        EXPECT_EQ(ISBTCH(), c.batch) << "fixed at the first call";
    }
}

TEST_F(ProgramStart, ListingNames) {
    // blank OUTNAME: the program name with ".MLG"
    OPNLIS("PELHOR", 6);
    unit_write(6, "first");
    unit_flush(6);
    EXPECT_EQ(slurp(dir_ / "PELHOR.MLG"), "first\n");
    units_reset();
    // "NOOPEN": nothing is opened
    namval_put("OUTNAME", "NOOPEN");
    OPNLIS("PELHOR", 6);
    EXPECT_FALSE(fs::exists(dir_ / "NOOPEN"));
    EXPECT_EQ(unit_file_name(6).find_first_not_of(' '), std::string::npos);
    // a name already open on another unit is left alone
    UnitOpen spec;
    spec.file = "open.lis";
    spec.status = "NEW";
    ASSERT_EQ(unit_open(30, spec), 0);
    namval_put("OUTNAME", "open.lis");
    OPNLIS("PELHOR", 6);
    EXPECT_EQ(unit_of_file("open.lis"), 30);
    EXPECT_FALSE(fs::exists(dir_ / "open.lis.bak"));
}

TEST_F(ProgramStart, ListingInAMissingFolderStops) {
    namval_put("OUTNAME", "nofolder/x.lis");
    EXPECT_EXIT(OPNLIS("PELHOR", 6), ::testing::ExitedWithCode(1),
                "Error: Error opening nofolder/x.lis\nError: +29:FILE NOT FOUND");
    // the box holds 90 characters: "Error opening " and the name cut to 76 (9 + 67 of its 90)
    namval_put("OUTNAME", "nofolder/" + std::string(81, 'x'));
    EXPECT_EXIT(OPNLIS("PELHOR", 6), ::testing::ExitedWithCode(1),
                "Error: Error opening nofolder/" + std::string(67, 'x') + "\nError: +29:FILE NOT FOUND");
    namval_put("INPNAME", "missing.inp");
    EXPECT_EXIT(OPNINP("PELHOR", 5), ::testing::ExitedWithCode(1), "Error: Error opening missing.inp");
}

TEST_F(ProgramStart, InstallationName) {
    // The words of the INSTALLATION entry joined by single blanks while the name so far plus 2 is at
    // most 80; a word that does not fit whole is cut at column 80 and later words are dropped.
    const std::string w57 = std::string(56, 'W') + "1";  // the longest word a record's line can hold
    const std::string w20 = std::string(19, 'V') + "2";
    struct Case {
        const char* what;
        std::string file;      // etc/s80cnfg; empty: no configuration file at all
        std::string expected;  // the first 80 characters of the stored name
    };
    const Case cases[] = {
        // 13+1+25+1+16+1+13 = 70 characters, then "Epsilon" fits whole and ends in column 78
        {"fits", "  INSTALLATION Alpha-Company Beta-Division-Of-Moorings Gamma-Department\n"
                 "    Delta-Section Epsilon\n",
         fixed("Alpha-Company Beta-Division-Of-Moorings Gamma-Department Delta-Section Epsilon", 80)},
        // 13+1+25+1+16 = 56, then "Delta-Section-Long" (18) ends in column 75, and "Epsilon" is cut at 80
        {"cut", "  INSTALLATION Alpha-Company Beta-Division-Of-Moorings Gamma-Department\n"
                "    Delta-Section-Long Epsilon\n",
         "Alpha-Company Beta-Division-Of-Moorings Gamma-Department Delta-Section-Long Epsi"},
        // 57+1+20 = 78: 78 + 2 = 80 still leaves room, so "XYZ" begins (and is cut) in column 80;
        // "Last" is dropped
        {"edge", "  INSTALLATION " + w57 + "\n    " + w20 + " XYZ Last\n", w57 + " " + w20 + " X"},
        // no entry: the lookup's filler ","
        {"none", "", fixed(",", 80)},
    };
    for (const Case& c : cases) {
        clear();
        fs::remove_all(dir_ / "etc");
        if (!c.file.empty()) {
            fs::create_directories(dir_ / "etc");
            std::ofstream(dir_ / "etc" / "s80cnfg") << c.file;
        }
        namval_put("OUTNAME", "start.lis");
        PRGSTA("PELHOR", "Mooring Analysis", "6.3-05", "", "", "29-OCT-2010", "NONE");
        EXPECT_EQ(std::string(namval_get("INSTALLATION")).substr(0, 80), c.expected) << c.what;
        EXPECT_TRUE(fs::exists(dir_ / "start.lis")) << c.what;
        units_reset();
    }
}

TEST_F(ProgramStart, StopClosesAndFlushesEveryUnit) {
    UnitOpen spec;
    spec.file = "flushed.txt";
    spec.status = "NEW";
    ASSERT_EQ(unit_open(31, spec), 0);
    EXPECT_EXIT(
        {
            unit_write(31, "last line");
            WINDUP();
            STOPRUN(3);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(slurp(dir_ / "flushed.txt"), "last line\n");
}

}  // namespace
}  // namespace pelhor
