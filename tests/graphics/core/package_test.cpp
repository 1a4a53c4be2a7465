// The graphics package's entry check, error report, devices, driver contract and pictures, checked on
// the instruction stream a capturing driver receives (drivers 56, 57, 58 and 63 serve device types
// 35, 72, 90 and 93 here).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../../model/test_support.h"
#include "graphics/core/devices.h"
#include "graphics/core/driver_interface.h"
#include "graphics/core/errors.h"
#include "graphics/core/package_state.h"
#include "graphics/core/pictures.h"
#include "graphics/drivers/install.h"
#include "graphics/graphics_test_support.h"

namespace pelhor {
namespace {

using graphics_test::capture_driver;
using graphics_test::capture_log;
using graphics_test::report_on_standard_error;
using graphics_test::DriverCall;

// The seven report lines of an error block, as the program writes them.
std::vector<std::string> block(int error, int severity, int call, int routine, int argument, int value) {
    // The number is right-aligned in ten columns, so 16 gets eight blanks before it. It must print
    // in at most ten characters, because the padding length is 10 - n.size().
    auto line = [](const std::string& label, int v) {
        std::string n = std::to_string(v);
        return " " + label + " " + std::string(10 - n.size(), ' ') + n;
    };
    return {line("**KAVI ERROR   ", error), line("* SEVERITY     ", severity), line("* CALL NO.     ", call),
            line("* ROUTINE NO.  ", routine), line("* ARGUMENT NO. ", argument), line("* VALUE        ", value),
            line("**KAVI VERSION ", 9408)};
}

// Four driver numbers share one capturing driver, and every recorded call keeps the number it was
// made for. This lets a test see which device a call reached and in what order the devices were
// served.
class GraphicsPackage : public ::testing::Test {
protected:
    void SetUp() override {
        kavi_reset();
        install_graphics_drivers();
        // Set after the installation so that the capturing driver is the one left at these
        // numbers.
        for (int d : {56, 57, 58, 63}) set_graphics_driver(d, capture_driver);
        capture_log() = {};
        // This entry counts as call number 1, so the first package call in a test is number 2 in a
        // report.
        KAVI();
    }
    void TearDown() override {
        for (int d : {56, 57, 58, 63}) set_graphics_driver(d, nullptr);
        kavi_reset();
    }
    // The report lines written while `action` runs.
    template <class F>
    std::vector<std::string> report_of(F action) {
        test::CapturedUnit out(dir_, 6, "report.txt");
        action();
        return out.lines();
    }
    // Turns each call into a short text: C for a control command or E for an instruction, the
    // driver number, and the command or first word, as in "C58 71" or "E58 10".
    static std::vector<std::string> described(const std::vector<DriverCall>& calls) {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(graphics_test::describe(c));
        return out;
    }
    test::ScratchDir dir_;
};

TEST_F(GraphicsPackage, InstructionWordsOfTheEmitters) {
    NITDEV(90);
    capture_log().clear();
    const std::array<float, 3> point{1.0f, 2.0f, 3.0f};
    KVEMID(5, 3, point, 3);  // group 5 carries no count
    // An instruction with a single small value carries it in the count field: 8 + 16 x 4 + 256 x
    // 255 = 65352, with no data word behind it.
    KVEMIA(8, 4, 255);
    // Text is packed two characters to a word, the first in the upper byte. The count sent is that
    // of the words, 3, and not of the five characters.
    const std::array<std::int32_t, 3> text{('A' << 8) | 'B', ('C' << 8) | 'D', 'E' << 8};
    KVEMID(7, 1, text, 3);
    const auto sent = capture_log().instructions();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].size(), 4u);
    EXPECT_EQ(sent[0][0], 5 + 16 * 3);
    EXPECT_EQ(std::bit_cast<float>(sent[0][3]), 3.0f);
    EXPECT_EQ(sent[1], (std::vector<std::int32_t>{65352}));
    EXPECT_EQ(sent[2][0], 7 + 16 + 256 * 3);
}

TEST_F(GraphicsPackage, OpenCommandCarriesSlotQualifierTypeAndOptions) {
    const std::array<int, 2> options{5, 7};
    // The count of 1 takes only the 5; the 7 behind it must not reach the options.
    NITOPT(options, 1);
    EXPECT_EQ(KAVOPT.integers[0], 5);
    for (int k = 1; k < 10; ++k) EXPECT_EQ(KAVOPT.integers[static_cast<std::size_t>(k)], 0) << k;
    // The hundreds are a qualifier and the rest is the device type: 290 is qualifier 2 for type
    // 90. DATDNO later returns the type without the qualifier.
    NITDEV(290);
    const auto& calls = capture_log().calls;
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].function, DRIVER_DEFAULTS);
    EXPECT_EQ(calls[1].command, 16 * 256 + 64);
    EXPECT_EQ(calls[1].words[0], 2);             // slot 1, qualifier 2
    EXPECT_EQ(calls[1].words[2], 90 * 256 + 2);  // type
    EXPECT_EQ(calls[2].command, 256 + 67);       // status
    int type = 0;
    DATDNO(type);
    EXPECT_EQ(type, 90);
    EXPECT_EQ(KAVOPT.integers[0], 0);  // options belong to one open only
}

TEST_F(GraphicsPackage, DeviceOptionCounts) {
    const std::array<int, 4> ints{11, 12, 13, 14};
    const std::array<float, 2> reals{0.5f, 0.25f};
    const std::array<std::string, 2> texts{"first title   ", std::string(50, 'x')};
    // A positive count sets the first options in order, while a negative one sets a single option:
    // -3 puts the first element, 11, into option 3. Texts lose their trailing blanks, leaving 11
    // characters, and are cut at the given width of 40.
    DEVOPT(ints, -3, reals, 2, texts, 40, 2);
    EXPECT_EQ(KAVOPT.integers[0], 0);
    EXPECT_EQ(KAVOPT.integers[2], 11);  // only option 3, from the first element
    EXPECT_EQ(KAVOPT.integers[3], 0);
    EXPECT_EQ(KAVOPT.reals[1], 0.25f);
    EXPECT_EQ(KAVOPT.text_lengths[0], 11);
    EXPECT_EQ(KAVOPT.text_lengths[1], 40);
    DEVOPT(ints, 0, reals, -1, texts, 40, 0);  // 0 leaves a kind as it is
    EXPECT_EQ(KAVOPT.integers[2], 11);
    EXPECT_EQ(KAVOPT.reals[0], 0.5f);
}

TEST_F(GraphicsPackage, StrayPrimitivesWarnOncePerGap) {
    NITDEV(90);
    const auto lines = report_of([] {
        BGNPIC(1);
        ENDPIC();
        capture_log().clear();
        ENDPIC();  // warning 8
        ENDPIC();  // nothing
        ENDPIC();
    });
    // The log was cleared before the stray calls, so an empty log shows that none of them reached
    // the driver.
    EXPECT_TRUE(capture_log().calls.empty());
    // call numbers: KAVI 1, NITDEV 2, BGNPIC 3, ENDPIC 4, then the stray one 5
    EXPECT_EQ(lines, block(8, 2, 5, 61, 0, 0));
    const auto again = report_of([] {
        BGNPIC(2);
        ENDPIC();
        ENDPIC();
    });
    EXPECT_EQ(again.size(), 7u);  // a new gap warns again
}

TEST_F(GraphicsPackage, PictureBegunWhileAnotherIsOpen) {
    NITDEV(90);
    BGNPIC(3);
    capture_log().clear();
    const auto lines = report_of([] { BGNPIC(4); });
    // VALUE names the picture still open, 3, and not the one requested.
    EXPECT_EQ(lines, block(7, 2, 4, 60, 0, 3));
    // The open picture is ended first, by command 71 and word 10. The new one begins with 10 + 16
    // x 4 = 74, so the warning does not prevent it.
    EXPECT_EQ(described(capture_log().calls),
              (std::vector<std::string>{"C58 71", "E58 10", "C58 1602", "C58 1602", "E58 74"}));
}

TEST_F(GraphicsPackage, PictureSendsViewportWindowCommandAndBeginWord) {
    NITDEV(90);
    // Marks viewport and window as set in two dimensions, so that BGNPIC has both to send. The
    // begin word of picture 17 is 10 + 16 x 17 = 282, which reaches beyond the four item bits.
    KAVCTL.viewport_dimensions = 2;
    KAVCTL.window_dimensions = 2;
    capture_log().clear();
    BGNPIC(17);
    const auto calls = described(capture_log().calls);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(capture_log().calls[0].words[0], 4 + 16 * 9 + 256 * 6);  // viewport
    EXPECT_EQ(capture_log().calls[0].words.size(), 7u);
    EXPECT_EQ(capture_log().calls[1].words[0], 4 + 16 * 11 + 256 * 6);  // window
    EXPECT_EQ(std::bit_cast<float>(capture_log().calls[1].words[2]), 0.5f);
    EXPECT_EQ(calls[2], "C58 1602");
    EXPECT_EQ(calls[3], "E58 282");
}

TEST_F(GraphicsPackage, PenSelectedForDevicesWithoutDirectColour) {
    // The answer has to be ready before NITDEV, which asks the device for its capabilities.
    capture_log().answers.capability = 0;
    NITDEV(90);
    // Entry 1 of the first slot's table is the one a picture starts with, so its pen 3 must appear
    // in the last word sent.
    KAVCTL.attributes.slot_pens[0][1] = 3;
    capture_log().clear();
    BGNPIC(1);
    EXPECT_EQ(capture_log().instructions().back(), (std::vector<std::int32_t>{8 + 48 + 256 * 3}));
}

TEST_F(GraphicsPackage, ReleaseAndSelection) {
    NITDEV(90);
    NITDEV(72);
    int type = 0;
    DATDNO(type);
    EXPECT_EQ(type, 72);
    RLSDEV(90);  // another device: back to the one that was current
    DATDNO(type);
    EXPECT_EQ(type, 72);
    RLSDEV(72);  // the current one: none is left current
    DATDNO(type);
    EXPECT_EQ(type, -1);
    // Both slots are free by now, and opening takes the lowest one.
    NITDEV(90);  // the freed slot is used again
    EXPECT_EQ(KAVDEV.slot_driver[0], 58);
}

TEST_F(GraphicsPackage, ClearUsesTheDeviceAndReturnsToTheCurrentOne) {
    NITDEV(90);
    NITDEV(72);
    capture_log().clear();
    CLRDEV(90, 7);
    // One call in all: switching to the other device and back sends nothing, and the mode 7
    // travels in the count field.
    ASSERT_EQ(capture_log().calls.size(), 1u);
    EXPECT_EQ(graphics_test::describe(capture_log().calls[0]), "E58 " + std::to_string(8 + 64 + 256 * 7));
    int type = 0;
    DATDNO(type);
    EXPECT_EQ(type, 72);
}

TEST_F(GraphicsPackage, DeviceDataOfTheArrayDevice) {
    NITDEV(0);
    std::array<int, 16> ints{};
    std::array<float, 7> reals{};
    // The two counts limit what is written. Elements beyond them keep the caller's values, so
    // reals[2] is still 0 here and gets its value only from the second call.
    DATDEV(ints, 0, reals, 2);
    EXPECT_EQ(reals[0], 1.0f);
    EXPECT_EQ(reals[1], 1.0f);
    EXPECT_EQ(reals[2], 0.0f);  // only the reals asked for come back
    DATDEV(ints, 16, reals, 7);
    EXPECT_EQ(ints[7], 1);
    EXPECT_EQ(ints[15], 5);
    EXPECT_EQ(reals[2], 10000.0f);
    EXPECT_EQ(reals[6], 0.00001f);  // real 7 above 0.99 takes real 5
}

TEST_F(GraphicsPackage, WarningFromTheDriverKeepsTheDeviceOpen) {
    // The last digit of a status is the severity and the digits before it are the error number:
    // 1011 is reported as error 101 with severity 1. That is a warning, so the device stays open
    // and current.
    capture_log().answers.status = 1011;
    const auto lines = report_of([] { NITDEV(90); });
    EXPECT_EQ(lines, block(101, 1, 2, 1, 1, 90));
    int type = 0;
    DATDNO(type);
    EXPECT_EQ(type, 90);
}

TEST_F(GraphicsPackage, HeaderTexts) {
    set_graphics_clock("Fri Oct 15 10:20:30 2010");
    struct Case {
        int code;
        std::string text;
    };
    const Case cases[] = {{1, "HALKO(KAVI-F)"}, {3, "Fri Oct 15 2010"}, {4, "10:20:30"},
                          {5, "Fri Oct 15 10:20:30 2010"}, {0, "?"}, {2, "?"}};
    for (const auto& c : cases) {
        std::array<std::int32_t, 40> words{};
        // Starts at -1 so that a call that leaves the count alone shows up as an empty text, which
        // matches none of the cases.
        int count = -1;
        GETHDT(c.code, words, count);
        std::string text;
        // Header texts hold one character per word, unlike the packed text instruction above.
        for (int k = 0; k < count; ++k) text += static_cast<char>(words[static_cast<std::size_t>(k)]);
        EXPECT_EQ(text, c.text) << c.code;
    }
    set_graphics_clock("");
    std::array<std::int32_t, 40> words{};
    int count = 0;
    GETHDT(5, words, count);
    EXPECT_EQ(count, 24);
}

TEST_F(GraphicsPackage, LongFileNameIsRefusedAndShortOneOpened) {
    // Names of up to 79 characters are accepted, so 80 is the shortest length refused.
    EXPECT_EQ(DEVFIL(90, std::string(80, 'a'), 80), -1);
    const std::string name = dir_.file("plot.ps");
    // Checks the scratch path itself, since a long temporary directory would make the next call
    // fail for the wrong reason.
    ASSERT_LE(name.size(), 79u);
    // The name ends at its first blank. The length passed covers the 15 characters added here, so
    // the package has to find the end by itself.
    const int handle = DEVFIL(90, name + " trailing words", static_cast<int>(name.size()) + 15);
    EXPECT_GE(handle, 0);
    EXPECT_TRUE(std::filesystem::exists(name));
    // Type 8 answers with the fixed number 99 and keeps the name as text option 1, without its
    // three trailing blanks.
    EXPECT_EQ(DEVFIL(8, "cmd.kvf   ", 10), 99);
    EXPECT_EQ(KAVOPT.text_lengths[0], 7);
}

// ---- fatal errors end the run with status 1 after every device is closed ----------------------

using GraphicsPackageDeathTest = GraphicsPackage;

TEST_F(GraphicsPackageDeathTest, FatalCasesStopWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        void (*run)();
        const char* report;  // error number, severity, routine, argument and value of the block
    };
    // 172 and 72 differ only in the qualifier and need the same driver, so the second is refused.
    // Four devices can be open at once; the fifth NITDEV is call 6 because KAVI was call 1.
    const Case cases[] = {
        {"same driver twice", [] { NITDEV(172); NITDEV(72); },
         "ERROR +13\n.*SEVERITY +3\n.*\n.*ROUTINE NO. +1\n.*ARGUMENT NO. +1\n.*VALUE +72\n"},
        {"fifth device", [] { NITDEV(35); NITDEV(72); NITDEV(90); NITDEV(93); NITDEV(0); },
         "ERROR +13\n.*SEVERITY +3\n.*CALL NO. +6\n"},
        {"no driver for the type", [] { NITDEV(23); }, "ERROR +13\n.*\n.*\n.*\n.*\n.*VALUE +23\n"},
        {"device data without device", [] { std::array<float, 2> r{}; std::array<int, 1> i{}; DATDEV(i, 0, r, 2); },
         "ERROR +4\n.*SEVERITY +3\n.*\n.*ROUTINE NO. +300\n"},
        {"picture on the array device", [] { NITDEV(0); BGNPIC(1); }, "ERROR +5\n.*SEVERITY +3\n"},
        {"picture number out of range", [] { NITDEV(90); BGNPIC(0); },
         "ERROR +11\n.*\n.*\n.*ROUTINE NO. +60\n.*ARGUMENT NO. +1\n.*VALUE +0\n"},
        {"clear mode out of range", [] { NITDEV(90); CLRDEV(90, 256); },
         "ERROR +11\n.*\n.*\n.*ROUTINE NO. +4\n.*ARGUMENT NO. +2\n.*VALUE +256\n"},
        {"selecting a device not open", [] { SELDEV(90); }, "ERROR +13\n.*\n.*\n.*ROUTINE NO. +3\n"},
    };
    // The report must go to standard error within the child process, where EXPECT_EXIT reads it.
    for (const auto& c : cases)
        EXPECT_EXIT({ report_on_standard_error(); c.run(); }, ::testing::ExitedWithCode(1), c.report) << c.name;
}

TEST_F(GraphicsPackageDeathTest, DriverFailureInsideTheCloseDownEndsTheRunOnce) {
    // The failing status is set after BGNPIC so that opening and beginning succeed. KVEMIA does
    // not count as a call of its own, so the report still names call 3 and routine 60. The closing
    // {6}$ rules out a third block.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // the failing send, then the close-down's end word failing again: two blocks, one stop
    EXPECT_EXIT(
        {
            report_on_standard_error();
            NITDEV(90);
            BGNPIC(1);
            capture_log().answers.execute_status = 1;
            KVEMIA(8, 1, 2);
        },
        ::testing::ExitedWithCode(1),
        "ERROR +23\n.*SEVERITY +3\n.*CALL NO. +3\n.*ROUTINE NO. +60\n.*\n.*VALUE +1\n.*\n"
        ".*ERROR +23\n(.*\n){6}$");
}

TEST_F(GraphicsPackageDeathTest, CloseDownEndsThePictureThenReleasesEverySlot) {
    // Echo is switched on just before the error, so the close-down's calls are the ones printed.
    // Type 90 was opened last and holds the picture, so 58 ends it first; the slots then follow in
    // opening order, 57 before 58, each with 65352 = 8 + 64 + 256 x 255 and then its release.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            NITDEV(72);
            NITDEV(90);
            BGNPIC(1);
            capture_log().answers.echo = true;
            KVERR(233, 5);
        },
        ::testing::ExitedWithCode(1),
        "C58 71\nE58 10\nE57 65352\nF57 3\nE58 65352\nF58 3\n");
}

}  // namespace
}  // namespace pelhor
