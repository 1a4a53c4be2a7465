// Device windows and input on the package side: the instructions and requests a driver receives, the
// encoded request codes, the event-kind list of a wait and the errors of the routines. A small driver
// here records the calls and answers waits and reads as a test sets it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "graphics/core/device_windows.h"
#include "graphics/core/devices.h"
#include "graphics/core/driver_interface.h"
#include "graphics/core/package_state.h"
#include "graphics/core/pictures.h"
#include "graphics/drivers/install.h"

namespace pelhor {
namespace {

// Captures the traffic a driver receives and feeds back answers a test has chosen, so the window
// and input routines can be checked without a device. The package calls recording_driver through
// its driver slot; the driver copies the shared buffer KAVBUF into the global record and writes
// the answers into the same buffer. The fixture starts the package on that driver and empties the
// two logs, so index 0 is the first call a test makes. Answers must therefore be set before the
// routine that asks for them.
struct Recorded {
    std::vector<std::vector<std::int32_t>> instructions;
    // command word, parameter words 1-5 and instruction words 0-5 at the call
    struct Command {
        int word;
        std::array<std::int32_t, 6> param;
        std::array<std::int32_t, 6> words;
    };
    std::vector<Command> commands;
    int wait_answer = 1;  // parameter word 3 of a wait
    int status = 0;       // the status command's answer
    std::vector<std::int32_t> read_words;  // instruction words a read answers
};
Recorded recorded;

void recording_driver(int& function) {
    if (function == DRIVER_EXECUTE) {
        // Copied by value, cut to the words in use, because KAVBUF is shared and the next
        // instruction overwrites it.
        recorded.instructions.emplace_back(KAVBUF.words.begin(), KAVBUF.words.begin() + KAVBUF.count);
        return;
    }
    if (function != DRIVER_COMMAND) return;
    Recorded::Command c{KAVBUF.command, {}, {}};
    // Parameter words count from 1, so element 0 stays zero and the indices match those of KAVBUF.
    for (int k = 1; k <= 5; ++k) c.param[static_cast<std::size_t>(k)] = KAVBUF.param[static_cast<std::size_t>(k)];
    for (int k = 0; k < 6; ++k) c.words[static_cast<std::size_t>(k)] = KAVBUF.words[static_cast<std::size_t>(k)];
    // Stored before the answers are written, so the record holds the request: a wait shows
    // parameter word 3 as 0 even when it is answered with 2.
    recorded.commands.push_back(c);
    // The low six bits are the command; the bits above carry the number of parameter words, as in
    // 5 * 256 + CMD_READ.
    switch (KAVBUF.command & 63) {
    case 0:
        KAVBUF.param[4] = 4;
        KAVBUF.param[5] = 417;
        KAVBUF.param[6] = 35;
        break;
    case 3: KAVBUF.param[1] = recorded.status; break;
    case 6: KAVBUF.param[3] = recorded.wait_answer; break;
    case 8:
        // Overwrites only as many words as the test supplied; those after them keep what the
        // buffer held.
        for (std::size_t k = 0; k < recorded.read_words.size(); ++k) KAVBUF.words[k] = recorded.read_words[k];
        break;
    default: break;
    }
}

class DeviceWindows : public ::testing::Test {
protected:
    void SetUp() override {
        kavi_reset();
        install_graphics_drivers();
        set_graphics_driver(57, recording_driver);
        // Assigning an empty record also restores the default answers, a wait answer of 1 and a
        // status of 0, before the driver is first used.
        recorded = {};
        KAVI();
        NITDEV(72);
        recorded.instructions.clear();
        recorded.commands.clear();
    }
    void TearDown() override {
        set_graphics_driver(57, nullptr);
        kavi_reset();
    }
};

TEST_F(DeviceWindows, InstructionWordsOfTheWindowRoutines) {
    NITDWI(5, 2, 1);
    CLRDWI(5);
    SELDWI(5);
    VISDWI(5, 1);
    MOVDWI(5, 10, 20, 1, 3);
    RSZDWI(5, 30, 40, 0);
    // word 0 = 256 x window + 16 x operation + 2, then the data words
    const std::vector<std::vector<std::int32_t>> expected{{1282, 2, 1}, {1314}, {1330}, {1346, 1},
                                                          {1394, 10, 20, 1, 3}, {1410, 30, 40, 0}};
    // For window 5 the base is 5 x 256 + 2 = 1282; MOVDWI adds 16 x 7 to give 1394.
    EXPECT_EQ(recorded.instructions, expected);
    // each followed by the status command with one parameter word
    int status_commands = 0;
    for (const auto& c : recorded.commands) status_commands += c.word == 256 + CMD_STATUS;
    EXPECT_EQ(status_commands, 6);
    EXPECT_EQ(KAVDEV.device_window[0], 5);
}

TEST_F(DeviceWindows, RequestCodesTravelEncodedAndDatdwiReadsTheWindowsGeometry) {
    // The first four words fill the integer array; the fifth is the window that READWI returns
    // afterwards.
    recorded.read_words = {0, 99, 700, 800, 3};
    std::array<int, 4> ints{};
    std::array<float, 2> reals{};
    DATDWI(2, ints, 4, reals, 2);
    ASSERT_EQ(recorded.commands.size(), 4u);
    // write 801 (256 x 8 + 1) with the window and the word after it set to 1, then read 812
    EXPECT_EQ(recorded.commands[0].word, 5 * 256 + CMD_WRITE);
    EXPECT_EQ(recorded.commands[0].param[1], 2049);
    EXPECT_EQ(recorded.commands[0].param[2], 1);
    EXPECT_EQ(recorded.commands[0].words[0], 2);
    EXPECT_EQ(recorded.commands[0].words[1], 1);
    EXPECT_EQ(recorded.commands[2].word, 5 * 256 + CMD_READ);
    // Request 812 splits into 8 and 12, giving 8 x 256 + 12 = 2060.
    EXPECT_EQ(recorded.commands[2].param[1], 2060);
    EXPECT_EQ((std::array<int, 4>{recorded.commands[2].param[2], recorded.commands[2].param[3],
                                  recorded.commands[2].param[4], recorded.commands[2].param[5]}),
              (std::array<int, 4>{4, 1, 2, 81}));
    EXPECT_EQ(ints, (std::array<int, 4>{0, 99, 700, 800}));
    int window = 0;
    READWI(window);
    EXPECT_EQ(window, 3);
}

TEST_F(DeviceWindows, AWaitReadsTheKindThatOccurred) {
    // The -1 ends the list and is not counted, so two kinds are sent; 3 travels unchanged, 211 as
    // 2 x 256 + 11 = 523.
    const std::array<int, 3> kinds{3, 211, -1};
    // The answer is a position in the list counted from 1: 2 picks 211, and the read that follows
    // asks for that kind.
    recorded.wait_answer = 2;
    recorded.read_words = {65, 2, 0, 0, 7};
    std::array<int, 4> ints{};
    std::array<float, 2> reals{};
    INWAIT(-1.0f, kinds, ints, 4, reals, 2);
    ASSERT_EQ(recorded.commands.size(), 3u);
    const auto& wait = recorded.commands[0];
    EXPECT_EQ(wait.word, 5 * 256 + CMD_WAIT);
    EXPECT_EQ((std::array<int, 4>{wait.param[1], wait.param[2], wait.param[3], wait.param[4]}),
              (std::array<int, 4>{1, 2, 0, 0}));
    EXPECT_EQ(wait.words[0], 3);
    EXPECT_EQ(wait.words[1], 2 * 256 + 11);
    EXPECT_EQ(recorded.commands[1].param[1], 2 * 256 + 11);
    EXPECT_EQ(ints[0], 65);
    // no event: the arrays and the last-event window stay
    recorded.wait_answer = -1;
    // Values unlike the earlier ones, so a read made in spite of the missing event would show in
    // ints[0] or the window.
    recorded.read_words = {1, 1, 1, 1, 1};
    INWAIT(-1.0f, kinds, ints, 4, reals, 2);
    EXPECT_EQ(ints[0], 65);
    int window = 0;
    READWI(window);
    EXPECT_EQ(window, 7);
}

TEST_F(DeviceWindows, TwentyKindsWarnAndAreAllWaitedFor) {
    // The same kind twenty times: repeats are not merged, and the count sent is still 20.
    std::vector<int> kinds(20, 211);
    kinds.push_back(-1);
    std::array<int, 1> ints{};
    std::array<float, 1> reals{};
    INWAIT(-1.0f, kinds, ints, 1, reals, 0);
    EXPECT_EQ(KAVCTL.error_block[0], 42);
    EXPECT_EQ(KAVCTL.error_block[3], 1);
    EXPECT_EQ(KAVCTL.error_block[5], 20);
    EXPECT_EQ(recorded.commands[0].param[2], 20);
}

TEST_F(DeviceWindows, ASelectionInsideAPictureEndsItWithAWarning) {
    BGNPIC(3);
    SELDWI(2);
    EXPECT_EQ(KAVCTL.error_block[0], 7);
    EXPECT_EQ(KAVCTL.open_picture, 0);
    // The selection is still carried out after the picture has been closed.
    EXPECT_EQ(KAVDEV.device_window[0], 2);
}

TEST_F(DeviceWindows, ARefusedOperationIsReportedAndTheWindowStaysUnselected) {
    // The status carries two numbers: 1011 = 10 x 101 + 1 is reported as error 101 with a 1 in
    // word 2.
    recorded.status = 1011;
    NITDWI(4, 2, 1);
    EXPECT_EQ(KAVCTL.error_block[0], 101);
    EXPECT_EQ(KAVCTL.error_block[2], 1);
    EXPECT_EQ(KAVCTL.error_block[5], 4);
    EXPECT_EQ(KAVDEV.device_window[0], 1);
}

TEST_F(DeviceWindows, FatalArgumentsAndWaits) {
    struct Case {
        const char* what;
        void (*call)();
    };
    const Case cases[] = {
        {"kind 5", [] { NITDWI(2, 5, 1); }},
        {"placement 0", [] { MOVDWI(2, 1, 1, 1, 0); }},
        {"81 integers", [] { std::array<int, 81> i{}; WRITOL(801, i, 81, {}, 0); }},
        {"no kinds", [] { const std::array<int, 1> k{-1}; std::array<int, 1> i{}; std::array<float, 1> r{}; INWAIT(-1.0f, k, i, 1, r, 0); }},
        {"driver answers 0", [] {
             // Set in the child process of the exit test, so the other cases and tests keep their
             // own answer.
             recorded.wait_answer = 0;
             const std::array<int, 2> k{211, -1};
             std::array<int, 1> i{};
             std::array<float, 1> r{};
             INWAIT(-1.0f, k, i, 1, r, 0);
         }},
    };
    // Each call must end its child process with code 1; a call that returns fails the case. The
    // empty pattern accepts whatever is printed.
    for (const auto& c : cases) EXPECT_EXIT(c.call(), ::testing::ExitedWithCode(1), "") << c.what;
}

}  // namespace
}  // namespace pelhor
