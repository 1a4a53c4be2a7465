// The whole program without -L on a real X display (run under Xvfb by scripts/test.sh; skipped where
// no display opens): the dialogue window appears, xdotool picks and types the answers, a window
// manager's close request ends the run, and the window's dump shows the pick list and the prompt.
// Without a display the same answers on standard input run the dialogue on the terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "graphics/screen_reading.h"
#include "program_run.h"

// last: Xlib's macros would clash with the test framework's names
#include "graphics/x11_support.h"

namespace pelhor {
namespace {

using test::output_of;

// The program in a scratch folder on the X display, its window dumped into the folder at every wait.
class DialogueWindowRun {
public:
    DialogueWindowRun() {
        test::RunOptions options;
        options.environment = {{"PELHOR_SCREEN", "x11"}, {"PELHOR_SCREEN_DUMP", dir.path().string()}};
        started_ = dir.start({}, options);
        const std::string found = output_of({"timeout", "20", "xdotool", "search", "--sync", "--name", "^PELHOR$"});
        id = found.substr(0, found.find('\n'));
        // the first wait for an answer dumps the window: the dialogue is laid out and listens
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!dir.exists("window01.png") && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // let the first waits take the window system's own events (the windows uncovered at the start)
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    ~DialogueWindowRun() {
        if (!finished_) finish(1);
    }
    test::ProgramOutcome finish(int seconds) {
        finished_ = true;
        return test::finish_executable(started_, seconds);
    }
    void answer(const std::string& text) {
        if (!text.empty()) output_of({"xdotool", "type", "--window", id, text});
        output_of({"xdotool", "key", "--window", id, "Return"});
    }
    // Typing without Return.
    void type(const std::string& text) { output_of({"xdotool", "type", "--window", id, text}); }
    // One notch of the mouse wheel at (x, y), away from the user (button 4) or towards (button 5).
    void wheel(int x, int y, bool away) {
        output_of({"xdotool", "mousemove", "--window", id, std::to_string(x), std::to_string(y), "click",
                   away ? "4" : "5"});
    }
    // The window's picture once the program has taken what was sent and waits again.
    test::Image settled_picture() {
        // the program takes the events in its own time: the picture once it stayed the same for a second
        test::Image last;
        int same = 0;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            test::Image now = test::read_png(dir.file("window01.png"));
            same = !now.rgb.empty() && now.rgb == last.rgb && now.width == last.width ? same + 1 : 0;
            if (same == 5) return now;
            last = std::move(now);
        }
        return {};
    }
    // A left click at (x, y) of the dialogue window, y downwards from its top.
    void click(int x, int y) {
        output_of({"xdotool", "mousemove", "--window", id, std::to_string(x), std::to_string(y), "click", "1"});
    }

    test::ProgramFolder dir;
    std::string id;

private:
    test::StartedProgram started_;
    bool finished_ = false;
};

bool xdotool_missing() { return output_of({"xdotool", "version"}).empty(); }

TEST(DialogueWindowX11, PickedAndTypedAnswersRunTheProgramToItsEnd) {
    if (!test::display_opens()) GTEST_SKIP() << "no X display";
    if (xdotool_missing()) GTEST_SKIP() << "no xdotool";
    DialogueWindowRun run;
    ASSERT_FALSE(run.id.empty()) << "the window PELHOR did not appear";
    run.answer("@OPEN REC");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // the second row of the pick list (YES, NO): the list stands at the right edge from the top, rows
    // of ch + 6 pixels from 5 below its top; x 1000 and y 45 lie in the second row for a character
    // height of 19 or 20 on a screen of 338 or 339 mm
    run.click(1000, 45);
    for (const char* a : {"3", "REPORT.DAT", "n", "Title", "/", "99"}) run.answer(a);
    const auto outcome = run.finish(60);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(run.dir.exists("REPORT.DAT"));
    const auto recorded = run.dir.lines("REC.MAC");
    ASSERT_FALSE(recorded.empty());
    EXPECT_TRUE(recorded[0].starts_with(" NO")) << recorded[0];
    EXPECT_NE(recorded[0].find("Long-term simulation ?"), std::string::npos) << recorded[0];

    // the last wait's picture: the SYSTEM menu's items in the pick list (black text in its first row)
    // and the prompt on the input line along the bottom
    const test::Image picture = test::read_png(run.dir.file("window01.png"));
    ASSERT_FALSE(picture.rgb.empty());
    const int width = picture.width, height = picture.height;
    const auto black_in = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (picture.at(x, y) == std::array<int, 3>{0, 0, 0}) return true;
        return false;
    };
    EXPECT_TRUE(black_in(width - 200, width - 25, 6, 36));
    EXPECT_TRUE(black_in(5, 400, height - 36, height - 2));
    // the history above the input line shows the run's lines
    EXPECT_TRUE(black_in(5, 400, 6, height - 120));
}

// Whether the pictures a and b agree on the rectangle x0 <= x < x1, y0 <= y < y1, b shifted down by dy.
bool same_pixels(const test::Image& a, const test::Image& b, int x0, int x1, int y0, int y1, int dy = 0) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (y + dy < 0 || y + dy >= b.height || x >= b.width || a.at(x, y) != b.at(x, y + dy)) return false;
    return true;
}

TEST(DialogueWindowX11, TheWheelScrollsTheHistoryAndEveryDrawingOfALineLooksTheSame) {
    if (!test::display_opens()) GTEST_SKIP() << "no X display";
    if (xdotool_missing()) GTEST_SKIP() << "no xdotool";
    DialogueWindowRun run;
    ASSERT_FALSE(run.id.empty()) << "the window PELHOR did not appear";
    // cells of about 10 by 20 pixels, where a text's height used to come out 9 or 10 pixels by the row
    // it stood on; the macro help gives the history more lines than it shows
    run.answer("@CSIZE 1.04");
    run.answer("@HELP");
    run.answer("@HELP");
    const test::Image first = run.settled_picture();
    ASSERT_FALSE(first.rgb.empty());
    const int x1 = std::min(600, first.width / 2), y1 = first.height - 150;
    // one notch away from the user over the history: three lines back, the lines moved down whole
    run.wheel(200, 300, true);
    const test::Image back = run.settled_picture();
    ASSERT_FALSE(back.rgb.empty());
    int shift = 0;
    for (int dy = 1; dy <= 100 && shift == 0; ++dy)
        if (same_pixels(first, back, 5, x1, 5, y1 - 100, dy)) shift = dy;
    EXPECT_GE(shift, 3 * 17);
    EXPECT_EQ(shift % 3, 0);
    // the window made wider: laid out and drawn again in full at the same place in the history, each
    // line as it was drawn when it came in and when it was scrolled
    output_of({"xdotool", "windowsize", run.id, std::to_string(first.width + 40), std::to_string(first.height)});
    const test::Image wider = run.settled_picture();
    ASSERT_EQ(wider.width, first.width + 40);
    EXPECT_TRUE(same_pixels(back, wider, 5, x1, 5, y1));
    // one notch towards the user: the newest lines again, where they were
    run.wheel(200, 300, false);
    const test::Image again = run.settled_picture();
    EXPECT_TRUE(same_pixels(first, again, 5, x1, 5, y1));

    // brackets typed on the input line are brackets: "[" reaches below the baseline (text at 10 pixels
    // from the bottom of the window), where "Æ" has no ink
    run.type("[[[[[[");
    const test::Image typed = run.settled_picture();
    // the rightmost ink of the input line is the typed text's (the column at the window's right edge,
    // beyond the input line, is left out)
    int right = 0;
    for (int y = typed.height - 30; y < typed.height; ++y)
        for (int x = 0; x < typed.width - 10; ++x)
            if (typed.at(x, y) == std::array<int, 3>{0, 0, 0}) right = std::max(right, x);
    ASSERT_GT(right, 60);
    int below = 0;
    for (int y = typed.height - 10; y < typed.height - 7; ++y)
        for (int x = right - 50; x <= right; ++x) below += typed.at(x, y) == std::array<int, 3>{0, 0, 0} ? 1 : 0;
    EXPECT_GT(below, 0);
    output_of({SEND_WM_DELETE_EXE, run.id});
    EXPECT_EQ(run.finish(20).status, 0);
}

// A macro that runs the semi-submersible's answer file (examples/semisub) up to its which-th plot and
// draws that plot on the screen, then leaves the answers to the user: the pauses passed until the plot,
// which waits to be seen.
std::string plot_macro(const std::string& answers, int which) {
    std::istringstream in(test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "examples/semisub" / answers));
    std::string macro = " @ WAIT OFF\n";
    int seen = 0;
    for (std::string l; std::getline(in, l);) {
        if (l.find("@ BATCH") != std::string::npos) continue;
        if (l.find("' Plot on screen") != std::string::npos || l.find("' Plot to screen") != std::string::npos) {
            if (++seen == which) return macro + " @ WAIT ON\n YES\n 72\n NO\n";
        }
        macro += l + "\n";
    }
    ADD_FAILURE() << answers << " has " << seen << " plots";
    return macro;
}

// A screen plot in the dialogue window's graphics area stays there while the program waits for it to be
// seen (the window system's late notices of the dialogue's own new layout once laid it out again and
// wiped the plot), and reads as it does on a window of its own: dots apart, plain zeros, tick labels of
// the time series apart in the smaller area.
TEST(DialogueWindowX11, AScreenPlotStaysInTheGraphicsAreaAndReadsClearly) {
    if (!test::display_opens()) GTEST_SKIP() << "no X display";
    if (xdotool_missing()) GTEST_SKIP() << "no xdotool";
    for (const auto& [answers, which] : {std::pair<std::string, int>{"restoring.inp", 1}, {"breakline.inp", 3}}) {
        SCOPED_TRACE(answers);
        DialogueWindowRun run;
        ASSERT_FALSE(run.id.empty()) << "the window PELHOR did not appear";
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PELHOR_SOURCE_DIR) / "examples/semisub"))
            run.dir.copy_from_source("examples/semisub/" + entry.path().filename().string());
        run.dir.write("PLOT.MAC", plot_macro(answers, which));
        run.answer("@DO plot");
        // the run reaches the plot in its own time (the transient takes a while): the dump lists the
        // plot's characters once it waits for the plot to be seen
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        const auto listed = [&] {
            const std::string text = run.dir.text("window01.txt");
            return std::count(text.begin(), text.end(), '\n');
        };
        while (listed() < 100 && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        test::ScreenPicture s;
        s.image = run.settled_picture();
        ASSERT_FALSE(s.image.rgb.empty());
        // the list as the last dump wrote it (read twice alike, so not while a dump rewrites it)
        std::string list = run.dir.text("window01.txt"), again;
        while ((again = run.dir.text("window01.txt")) != list && std::chrono::steady_clock::now() < limit) {
            list = again;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        s.glyphs = test::glyphs_of(list);
        // the graphics area is black, the plot drawn in white
        s.background = {0, 0, 0};
        ASSERT_GT(s.glyphs.size(), 100u) << "no plot in the graphics area";
        int plot_ink = 0;
        for (const auto& g : s.glyphs)
            for (const auto& [x, y] : g.pixels) plot_ink += s.image.at(x, y) == std::array<int, 3>{255, 255, 255} ? 1 : 0;
        EXPECT_GT(plot_ink, 1000) << "the plot's texts are not in the picture";
        test::read_as_a_reader(s);
        output_of({SEND_WM_DELETE_EXE, run.id});
        EXPECT_EQ(run.finish(20).status, 0);
    }
}

TEST(DialogueWindowX11, ClosingTheWindowAtTheFirstQuestionEndsTheRun) {
    if (!test::display_opens()) GTEST_SKIP() << "no X display";
    if (xdotool_missing()) GTEST_SKIP() << "no xdotool";
    DialogueWindowRun run;
    ASSERT_FALSE(run.id.empty()) << "the window PELHOR did not appear";
    output_of({SEND_WM_DELETE_EXE, run.id});
    const auto outcome = run.finish(20);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_FALSE(run.dir.exists("REPORT.DAT"));
}

TEST(DialogueWindowX11, WithoutADisplayTheDialogueRunsOnTheTerminal) {
    test::ProgramFolder dir;
    dir.write("answers.txt", test::answer_text({"@OPEN REC", "NO", "3", "REPORT.DAT", "n", "Title", "/", "99"}));
    test::RunOptions options;
    options.input = "answers.txt";
    options.environment = {{"PELHOR_SCREEN", "x11"}, {"DISPLAY", ""}};
    const auto run = dir.run({}, options);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(dir.exists("REPORT.DAT"));
    EXPECT_NE(run.out.find(" Long-term simulation ? (N)                                       : NO"), std::string::npos);
    EXPECT_NE(run.out.find(" I->  Select option : 99"), std::string::npos);
    const auto recorded = dir.lines("REC.MAC");
    ASSERT_FALSE(recorded.empty());
    EXPECT_TRUE(recorded[0].starts_with(" NO")) << recorded[0];
}

}  // namespace
}  // namespace pelhor
