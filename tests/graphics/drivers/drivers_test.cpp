// The array device, the command file and the stubs of drivers that are not loaded; the acceptance runs
// go through graphics_script in a scratch folder.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../../model/test_support.h"
#include "graphics/core/devices.h"
#include "graphics/core/driver_interface.h"
#include "graphics/core/package_state.h"
#include "graphics/core/pictures.h"
#include "graphics/drivers/command_file.h"
#include "graphics/drivers/install.h"
#include "graphics/graphics_test_support.h"
#include "program_run.h"

namespace pelhor {
namespace {

using graphics_test::read_command_file;

struct ScriptRun {
    test::ProgramOutcome outcome;
    std::vector<std::string> lines;
};

ScriptRun run_script(const test::ProgramFolder& dir, const std::string& script) {
    dir.write("calls.txt", script);
    ScriptRun r;
    r.outcome = test::run_executable(GRAPHICS_SCRIPT_EXE, dir.path(),
                                     {"--clock", "Fri Oct 15 10:20:30 2010", "calls.txt"});
    r.lines = test::text_lines(r.outcome.out);
    return r;
}

std::string block_line(const std::string& label, int value) {
    const std::string n = std::to_string(value);
    return " " + label + " " + std::string(10 - n.size(), ' ') + n;
}

TEST(GraphicsScript, EmptyPictureInACommandFile) {
    test::ProgramFolder dir;
    const auto r = run_script(dir, "KAVI\nDEVFIL 8 \"cmd.kvf\"\nNITDEV 8\nBGNPIC 1\nENDPIC\nRLSDEV 8\n");
    EXPECT_EQ(r.outcome.status, 0) << r.outcome.err;
    EXPECT_EQ(r.lines, (std::vector<std::string>{"DEVFIL 99"}));
    const auto records = read_command_file(dir.file("cmd.kvf"));
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].size(), 280u);
    EXPECT_EQ(graphics_test::tag_text(records[0][0]), "IVAK");
    EXPECT_EQ(records[0][1], 26);
    EXPECT_EQ(records[0][2], 10);
    EXPECT_EQ(records[0][3], 65352);  // clear with mode 255 at the release
    for (std::size_t k = 4; k < 280; ++k) EXPECT_EQ(records[0][k], 0) << k;
}

TEST(GraphicsScript, DeviceNumberOutOfRangeStopsWithTheErrorBlock) {
    test::ProgramFolder dir;
    const auto r = run_script(dir, "KAVI\nNITDEV 10000\nDATDNO\n");
    EXPECT_EQ(r.outcome.status, 1);
    EXPECT_EQ(r.lines, (std::vector<std::string>{" **KAVI ERROR            11", " * SEVERITY               3",
                                                 " * CALL NO.               2", " * ROUTINE NO.            1",
                                                 " * ARGUMENT NO.           1", " * VALUE              10000",
                                                 " **KAVI VERSION        9408"}));
}

TEST(GraphicsScript, DriverNotLoaded) {
    // a device type whose driver was never built names the driver by its four-character code:
    // type 3 is driver 4, type 2 driver 3, type 70 driver 52, type 92 driver 60
    struct Case {
        const char* device;
        const char* code;
    };
    const Case cases[] = {{"3", "META"}, {"2", "SNAP"}, {"70", "TPAZ"}, {"92", "GTEC"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        test::ProgramFolder dir;
        const auto r = run_script(dir, std::string("KAVI\nNITDEV ") + c.device + "\n");
        EXPECT_EQ(r.outcome.status, 1);
        ASSERT_EQ(r.lines.size(), 8u);
        EXPECT_EQ(r.lines[0], std::string(" ") + c.code + "-Driver not impl. or at least not loaded          0");
        EXPECT_EQ(r.lines[1], block_line("**KAVI ERROR   ", 13));
        EXPECT_EQ(r.lines[2], block_line("* SEVERITY     ", 3));
    }
}

TEST(GraphicsScript, ScriptFormsAndErrors) {
    test::ProgramFolder dir;
    auto r = run_script(dir, "# comment\n\nNITDEV 0\nDATDEV 0 2\nDATDNO\nGETHDT 3\n");
    EXPECT_EQ(r.outcome.status, 0);
    const std::string date = "GETHDT 70 114 105 32 79 99 116 32 49 53 32 50 48 49 48";  // "Fri Oct 15 2010"
    EXPECT_EQ(r.lines, (std::vector<std::string>{"DATDEV 1 1", "DATDNO 0", date}));
    r = run_script(dir, "NOSUCH 1\n");
    EXPECT_EQ(r.outcome.status, 2);
    EXPECT_NE(r.outcome.err.find("NOSUCH"), std::string::npos);
    // H stands for the last DEVFIL result, here inside an array
    r = run_script(dir, "DEVFIL 8 \"a\\142c.kvf\"\nNITOPT H,0,1 3\nNITDEV 8\nRLSDEV 8\n");
    EXPECT_EQ(r.outcome.status, 0) << r.outcome.out;
    EXPECT_TRUE(dir.exists("abc.kvf"));
    // the drawing routines: a line in a translated picture on the command file, the conversions
    r = run_script(dir, "XLAT 1 0\nUSRWIN 0.5 0 0\nDEVFIL 8 \"d.kvf\"\nNITDEV 8\nBGNPIC 1\nLINE 0.5 0 1\n"
                        "DATUSR\nMSIZE 0.25\nDATMAR\nENDPIC\nRLSDEV 8\n");
    EXPECT_EQ(r.outcome.status, 0) << r.outcome.err;
    EXPECT_EQ(r.lines, (std::vector<std::string>{"USRWIN 1.5 0 0", "DEVFIL 99", "DATUSR 0.5 0 0", "DATMAR 0.25"}));
    const auto words = graphics_test::command_file_words(read_command_file(dir.file("d.kvf")));
    ASSERT_GE(words.size(), 6u);
    EXPECT_EQ(words[1], 5 + 16 + 1024);  // move to (1, 0), two-dimensional
    EXPECT_EQ(std::bit_cast<float>(words[2]), 1.0f);
    EXPECT_EQ(words[4], 5 + 48 + 1024);  // draw to (1.5, 0)
    EXPECT_EQ(std::bit_cast<float>(words[5]), 1.5f);
}

// ---- the command-file driver in the program's own process ---------------------------------------

class CommandFile : public ::testing::Test {
protected:
    void SetUp() override {
        kavi_reset();
        command_file_reset();
        install_graphics_drivers();
        KAVI();
    }
    void TearDown() override {
        unit_close(8);
        kavi_reset();
    }
    void open(bool three_dimensional) {
        // named from the working folder: a command file's name keeps 40 characters, which a long
        // temporary folder's whole path may pass
        const std::string name = "cmd.kvf";
        ASSERT_EQ(DEVFIL(8, name, static_cast<int>(name.size())), 99);
        const std::array<int, 3> options{0, 0, three_dimensional ? 1 : 0};
        NITOPT(options, 3);
        NITDEV(8);
        BGNPIC(1);
    }
    std::vector<std::vector<std::int32_t>> release() {
        ENDPIC();
        RLSDEV(8);
        return read_command_file(dir_.file("cmd.kvf"));
    }
    test::ScratchDir dir_;
    test::InFolder here_{dir_.path()};
};

TEST_F(CommandFile, PointsInTwoOrThreeDimensions) {
    const std::array<float, 3> point{1.5f, 2.5f, 3.5f};
    for (const bool three : {false, true}) {
        SetUp();
        open(three);
        KVEMID(5, 1, point, 3);
        const auto words = graphics_test::command_file_words(release());
        ASSERT_GE(words.size(), 6u);
        EXPECT_EQ(words[0], 26);
        if (three) {
            EXPECT_EQ(words[1], 5 + 16);
            EXPECT_EQ(std::bit_cast<float>(words[4]), 3.5f);
            EXPECT_EQ(words[5], 10);
        } else {
            EXPECT_EQ(words[1], 5 + 16 + 1024);
            EXPECT_EQ(std::bit_cast<float>(words[3]), 2.5f);
            EXPECT_EQ(words[4], 10);  // the third coordinate is dropped
        }
    }
}

TEST_F(CommandFile, InstructionRunsOnIntoTheNextRecord) {
    open(false);
    // after the begin word (word 2), 69 instructions of 4 words fill words 3-278
    const std::array<std::int32_t, 4> data{1, 2, 3, 4};
    for (int k = 0; k < 69; ++k) KVEMID(4, 1, data, 3);
    KVEMID(4, 1, data, 4);  // 5 words: 279 and 280, then 2-4 of the next record
    const auto records = release();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0][278], 4 + 16 + 256 * 4);
    EXPECT_EQ(records[0][279], 1);
    EXPECT_EQ(records[1][0], records[0][0]);  // tag
    EXPECT_EQ(records[1][1], 2);
    EXPECT_EQ(records[1][3], 4);
    EXPECT_EQ(records[1][4], 10);          // end of picture
    EXPECT_EQ(records[1][5], 65352);  // clear at release
    EXPECT_EQ(records[1][6], records[0][6]);        // the rest still holds the record before
}

TEST_F(CommandFile, DeviceData) {
    const std::string name = "cmd.kvf";
    DEVFIL(8, name, static_cast<int>(name.size()));
    NITDEV(8);
    std::array<int, 1> ints{};
    std::array<float, 6> reals{};
    DATDEV(ints, 0, reals, 6);
    EXPECT_EQ(reals[1], 0.0019565641f);
    EXPECT_EQ(reals[5], 0.001f);
    RLSDEV(8);
}

using CommandFileDeathTest = CommandFile;

TEST_F(CommandFileDeathTest, NoFileNameFailsTheOpen) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // the name is never read from the terminal: without one the open fails with error 13
    EXPECT_EXIT(NITDEV(8), ::testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace pelhor
