// The dialogue window on the memory screen (1280 x 1024 pixels, 338 mm wide), opened as the dialogue
// start opens it ("PELHOR" twice, -10.0, 8, 20, 0), with the user's events queued.
//
// Hand calculation of the layout used throughout: window 1 is made at 10-120 % by 14-99 % of the
// screen's smaller extent 1023, a client area of 1125 x 869 pixels (extent 1124 x 868, S = 868). The
// device answers d1 = 1124/868, d2 = 1, d4 = 868 * 338 / 1279 / 1000 m, d5 = 1/868.1 and real 7
// replaced by d5, so window 1 is 1124/868 * 868.1 = 1124.13 by 868.1 pixels, the plot character height
// 5.3 / (d5 d4 1000) = 20.058 (width 10.029): cw 10, ch 20. Input line and bar 1.9 ch = 38 high; pick
// width 1.5 cw + 20 cw + 6 = 221; history 868.1 - 76 = 792.1 high, its bar at 1124.13 - 20 - 221.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "dialogue/graphics_dialogue.h"
#include "dialogue/questions.h"
#include "dialogue_fixture.h"
#include "graphics/core/colour.h"
#include "graphics/core/device_windows.h"
#include "graphics/core/devices.h"
#include "graphics/core/lines.h"
#include "graphics/core/package_state.h"
#include "graphics/core/pictures.h"
#include "graphics/core/text.h"
#include "graphics/core/transformations.h"
#include "graphics/drivers/install.h"
#include "graphics/drivers/screen/memory_display.h"

namespace pelhor {
namespace {

using screen::QueuedEvent;
namespace ev = screen::event;

// The memory screen, keeping the texts drawn (window, characters) and the scroll requests. The
// dialogue draws a text in pieces where its letters close up; a piece that starts on the baseline of
// the one before, right of it, goes on the same text (a text drawn again starts left of its pieces).
class RecordingScreen : public screen::MemoryDisplay {
public:
    using MemoryDisplay::MemoryDisplay;
    struct Text {
        int window;
        std::string characters;
        int y = 0, x = 0;  // the baseline and where the last piece starts
    };
    std::vector<Text> texts;
    std::vector<std::array<int, 2>> scrolls;

    void ScrText(std::span<const int> characters, int count, const screen::TextRecord& text, int escapement,
                 int draw, int& width) override {
        MemoryDisplay::ScrText(characters, count, text, escapement, draw, width);
        if (draw != 0) {
            std::string s;
            for (int k = 0; k < count && k < static_cast<int>(characters.size()); ++k)
                s += static_cast<char>(characters[static_cast<std::size_t>(k)]);
            if (!texts.empty() && texts.back().window == current_ && texts.back().y == text.y &&
                text.x > texts.back().x) {
                texts.back().characters += s;
                texts.back().x = text.x;
            } else {
                texts.push_back({current_, s, text.y, text.x});
            }
        }
    }
    void ScrControl(int request, std::span<const int> integers, int ni, std::span<const float> reals, int nr,
                    int& status) override {
        if (request == 912 && ni >= 2) scrolls.push_back({integers[0], integers[1]});
        MemoryDisplay::ScrControl(request, integers, ni, reals, nr, status);
    }
    // What the user does to the windows before the queued events: each is seen by a wait of its own
    // (a window state found with an input event in one pass would take the input event's place).
    std::deque<std::function<void()>> window_actions;

    bool dispatch_next() override {
        if (window_actions.empty()) return MemoryDisplay::dispatch_next();
        event_.kind = 0;
        window_actions.front()();
        window_actions.pop_front();
        return false;
    }
    bool wait_for_event() override { return !window_actions.empty() || MemoryDisplay::wait_for_event(); }

    std::vector<std::string> texts_in(int window) const {
        std::vector<std::string> out;
        for (const auto& t : texts)
            if (t.window == window) out.push_back(t.characters);
        return out;
    }
};

constexpr float TOLERANCE = 0.01f;

void expect_rect(int n, std::array<float, 4> expected) {
    const auto& r = TEPUGWD.w(n).rect;
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(r[k], expected[k], TOLERANCE) << "window " << n << " item " << k;
}

class WindowDialogue : public testing::DialogueRun {
protected:
    RecordingScreen* screen_ = nullptr;

    void SetUp() override {
        DialogueRun::SetUp();
        TEPULIO.reader = InterfaceMode::graphics;
        TEPULIO.writer = InterfaceMode::graphics;
        kavi_reset();
        install_graphics_drivers();
        auto d = std::make_unique<RecordingScreen>();
        screen_ = d.get();
        screen::set_active_display(std::move(d));
        KAVI();
        CFONT(2);
        TEPUGWD.reset();
        open_window_dialogue("PELHOR", "PELHOR", -10.0f, 8, 20, 0);
    }
    void TearDown() override {
        TEPUGWD.reset();
        screen::set_active_display(nullptr);
        DialogueRun::TearDown();
    }

    void type(const std::string& text) {
        for (const char c : text) screen_->queue({ev::CHARACTER, static_cast<unsigned char>(c), 0, 0, 2});
    }
    void key(int code) { screen_->queue({ev::CHARACTER, code, 0, 0, 2}); }
    // A left click at (x, y) of window n, y downwards from the top of its client area.
    void click(int n, int x, int y) {
        screen_->queue({ev::PRESS, 1, x, y, n});
        screen_->queue({ev::RELEASE, 1, x, y, n});
    }
    // One answer read with the items given.
    std::string read(const std::vector<std::string>& items, int& status, std::size_t size = 80) {
        std::string answer(size, ' ');
        const int length = items.empty() ? 0 : static_cast<int>(items[0].size());
        TEPUGRD(answer, " ", items, length, static_cast<int>(items.size()), 0, status);
        return answer;
    }
    std::string read_typed(const std::string& text) {
        type(text);
        key(13);
        int status = -1;
        const std::string answer = read({}, status);
        EXPECT_EQ(status, 0);
        return std::string(trimmed(answer));
    }
    // A dialogue command as the read obeys it: laid out again on result 2.
    int command(const std::string& text) {
        int result = -1;
        TEPUGAT(text, static_cast<int>(text.size()), static_cast<int>(text.size()), result);
        if (result == 2) TEPUGLA();
        return result;
    }
    std::string newest_line() const { return std::string(trimmed(TEPUGWD.line(TEPUGWD.last))); }
};

TEST_F(WindowDialogue, OpeningLaysTheWindowOut) {
    const auto& d = TEPUGWD;
    ASSERT_TRUE(window_dialogue_open());
    EXPECT_EQ(screen_->window(1).title, "PELHOR");
    expect_rect(1, {0.0f, 0.0f, 1124.13f, 868.1f});
    EXPECT_NEAR(d.plot_ch, 20.058f, 0.001f);
    EXPECT_NEAR(d.plot_cw, 10.029f, 0.001f);
    EXPECT_EQ(d.cw, 10);
    EXPECT_EQ(d.ch, 20);
    expect_rect(2, {0.0f, 0.0f, 1124.13f, 38.0f});
    expect_rect(3, {0.0f, 38.0f, 1124.13f, 38.0f});
    expect_rect(5, {0.0f, 76.0f, 883.13f, 792.1f});
    expect_rect(4, {883.13f, 76.0f, 20.0f, 792.1f});
    expect_rect(7, {903.13f, 76.0f, 201.0f, 792.1f});
    expect_rect(6, {1104.13f, 76.0f, 20.0f, 792.1f});
    EXPECT_EQ(d.visible_lines, 39);  // (792.1 - 8) / 20
    EXPECT_EQ(d.w(8).number, -8);
    EXPECT_FALSE(screen_->window(8).visible);
    for (int n = 2; n <= 7; ++n) EXPECT_EQ(d.w(n).number, n);
    // the device windows stand where the layout put them (whole pixels, y downwards in the parent)
    EXPECT_EQ(screen_->window(7).width, 201);
    EXPECT_EQ(screen_->window(7).height, 792);
    EXPECT_EQ(screen_->window(7).x, 903);
    EXPECT_EQ(screen_->window(7).y, 869 - 76 - 792);
    // colours 0-4: black, white, light grey, grey, red
    const screen::Rgb colours[] = {0x000000, 0xFFFFFF, 0xC0C0C0, 0x7F7F7F, 0xFF0000};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(screen_->colour(i), colours[i]) << i;
    // the text settings are the plots' between reads
    EXPECT_EQ(d.text_mode, 0);
}

// The graphics area a screen plot gets in the dialogue window as it opens on each display the guide
// names is the one dialogue_plot_area answers (a screen plot outside the dialogue gets a window of that
// size): the dialogue opened on a memory screen of that size with the graphics area switched on. By
// hand on 1024 x 768 (270 mm): the window 10-120 % by 14-99 % of 767, 844 x 652 (extent 843 x 651,
// S = 651), window 1 843.13 by 651.1 pixels, characters 20 high and 10 wide; the area 843.13 - 221 by
// 651.1 - 76 - 166 (eight history lines and 6), 622 x 409.
TEST_F(WindowDialogue, TheGraphicsAreaIsTheOneThePlotAreaRoutineAnswers) {
    EXPECT_EQ(dialogue_plot_area(1024, 768, 270), std::pair(622, 409));
    for (const auto& [w, h] : {std::pair{800, 600}, std::pair{1024, 768}, std::pair{1280, 800}, std::pair{1366, 768},
                               std::pair{1920, 1080}, std::pair{1280, 1024}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        screen::RasterDisplay::Screen s;
        s.width_mm = s.width_mm * w / s.width;
        s.height_mm = s.height_mm * h / s.height;
        s.width = w;
        s.height = h;
        auto d = std::make_unique<RecordingScreen>(s);
        screen_ = d.get();
        TEPUGWD.reset();
        screen::set_active_display(std::move(d));
        kavi_reset();
        install_graphics_drivers();
        KAVI();
        CFONT(2);
        open_window_dialogue("PELHOR", "PELHOR", DIALOGUE_ASPECT, DIALOGUE_HISTORY_LINES, DIALOGUE_PICK_SIZE, 0);
        int changed = 0;
        TEPUGON("GRAPHICS", "ON", changed);
        ASSERT_EQ(TEPUGWD.w(8).number, 8);
        const auto area = dialogue_plot_area(w, h, s.width_mm);
        EXPECT_EQ(screen_->window(8).width, area.first);
        EXPECT_EQ(screen_->window(8).height, area.second);
        EXPECT_GT(area.first, 500);
        EXPECT_GT(area.second, 300);
    }
}

TEST_F(WindowDialogue, PickingNoAnswersTheQuestion) {
    // second row of the pick list: rows of ch + 6 = 26 pixels from 5 below the top
    click(7, 50, 5 + 26 + 13);
    int status = -1;
    const std::string answer = read({"YES", "NO "}, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::string(trimmed(answer)), "NO");
    const auto items = screen_->texts_in(7);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], "YES");
    EXPECT_EQ(items[1], "NO");
    EXPECT_EQ(TEPUGWD.pick_fit, 30);  // (792.1 - 5) / 26
}

// The guide's widths: the pick list of 20 characters shows 18 of an item beside its scroll bar, the
// whole item once @PICK SIZE 40 widens it; a picked item answers whole either way.
TEST_F(WindowDialogue, PickListItemsAreCutToTheListsWidth) {
    const std::vector<std::string> items{"DRAW HORIZONTAL PROJECTION OF VESSEL"};
    click(7, 50, 5 + 13);
    int status = -1;
    EXPECT_EQ(std::string(trimmed(read(items, status))), items[0]);
    ASSERT_FALSE(screen_->texts_in(7).empty());
    EXPECT_EQ(screen_->texts_in(7).back(), items[0].substr(0, 18));
    EXPECT_EQ(command("@PICK SIZE 40"), 2);
    click(7, 50, 5 + 13);
    EXPECT_EQ(std::string(trimmed(read(items, status))), items[0]);
    EXPECT_EQ(screen_->texts_in(7).back(), items[0]);
}

TEST_F(WindowDialogue, TheFirstQuestionOfTheProgramGoesIntoTheHistory) {
    click(7, 50, 5 + 26 + 13);
    int file = 0, result = 0, present = 0, answer = -1, status = 0;
    std::array<int, 2> pair{0, 0};
    TEPUYNQ(file, result, pair, "Long-term simulation ?", present, answer, status);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(newest_line(), " Long-term simulation ? (N)                                       : NO");
    // the prompt went with the answer, not as a line of its own
    EXPECT_EQ(trimmed(TEPUGWD.line(TEPUGWD.last - 1)), "");
}

TEST_F(WindowDialogue, AQuestionWithoutItemsOffersTheKeyboard) {
    key(13);
    int status = -1;
    const std::string answer = read({}, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(answer, std::string(80, ' '));  // Return on an empty line: a blank answer
    EXPECT_EQ(screen_->texts_in(7), std::vector<std::string>{"<keyboard>"});
}

TEST_F(WindowDialogue, TypingEditsTheInputLine) {
    struct Case {
        std::string keys, answer;
    };
    const Case cases[] = {
        {"ABX\bC", "ABC"},                         // 8 deletes the last character
        {"Q\x7f\x7fZ", "Z"},                       // 127 too, nothing on an empty field
        {"@STATUS", "@STATUS"},                    // a macro command is the dialogue's answer
    };
    for (const auto& c : cases) EXPECT_EQ(read_typed(c.keys), c.answer) << c.keys;
    // typing beyond 132 characters is ignored
    const std::string long_text(140, 'x');
    type(long_text);
    key(13);
    int status = -1;
    const std::string answer = read({}, status, 140);
    EXPECT_EQ(std::string(trimmed(answer)), std::string(132, 'x'));
}

TEST_F(WindowDialogue, DialogueCommandsChangeTheLayout) {
    auto& d = TEPUGWD;
    // pick list off: windows 6 and 7 left out, the history across the whole width
    EXPECT_EQ(command("@PICK OFF"), 2);
    EXPECT_EQ(d.w(6).number, -6);
    EXPECT_EQ(d.w(7).number, -7);
    EXPECT_FALSE(screen_->window(7).visible);
    expect_rect(5, {0.0f, 76.0f, 1104.13f, 792.1f});
    EXPECT_EQ(command("@PICK OFF"), 1);
    // @PICK SIZE 30: 1.5 cw + 30 cw + 6 = 321 wide, shown again
    EXPECT_EQ(command("@pick size 30"), 2);
    EXPECT_EQ(d.w(7).number, 7);
    EXPECT_TRUE(screen_->window(7).visible);
    EXPECT_NEAR(1124.13f - d.w(7).rect[0], 321.0f, TOLERANCE);
    EXPECT_NEAR(d.w(7).rect[2], 301.0f, TOLERANCE);
    EXPECT_EQ(command("@PICK SIZE 30"), 1);
    EXPECT_EQ(command("@PICK SIZE 20"), 2);

    // character size: both plot sizes times 1.5, laid out again
    EXPECT_EQ(command("@CSIZE 1.5"), 2);
    EXPECT_EQ(d.cw, 15);
    EXPECT_EQ(d.ch, 30);
    EXPECT_NEAR(d.plot_ch, 30.087f, 0.002f);
    for (const char* unchanged : {"@CSIZE 0", "@CSIZE 1.x5", "@CSIZE 0.001"}) {
        EXPECT_EQ(command(unchanged), 1) << unchanged;
        EXPECT_EQ(d.cw, 15) << unchanged;
        EXPECT_EQ(d.ch, 30) << unchanged;
    }
    EXPECT_EQ(command("@CSIZE 0.66666667"), 2);
    EXPECT_EQ(d.ch, 20);

    // the software-font word is stored and changes nothing that is drawn
    const auto history = d.w(5).rect;
    EXPECT_EQ(command("@SFONT 3"), 2);
    EXPECT_EQ(d.soft_font, 3);
    EXPECT_EQ(d.w(5).rect, history);
    EXPECT_EQ(command("@SFONT 3"), 1);

    // fonts and character sets the package would refuse are not taken
    EXPECT_EQ(command("@CFONT 300"), 1);
    EXPECT_EQ(d.font, 0);
    EXPECT_EQ(command("@CFONT -3"), 2);
    EXPECT_EQ(d.font, -3);
    EXPECT_EQ(command("@CLANG 200"), 1);
    EXPECT_EQ(d.language, 1);
    EXPECT_EQ(command("@CLANG 3"), 2);
    EXPECT_EQ(command("@STATUS"), 0);
    EXPECT_EQ(command("PICK OFF"), 0);
}

TEST_F(WindowDialogue, GraphicsAreaTakesTheSpaceAboveTheHistory) {
    auto& d = TEPUGWD;
    EXPECT_EQ(command("@GRAPHICS ON"), 2);
    // aspect 10: all of 1124.13 - 221 by 868.1 - 76 - (8 ch + 6)
    EXPECT_EQ(d.w(8).number, 8);
    expect_rect(8, {0.0f, 242.0f, 903.13f, 626.1f});
    EXPECT_TRUE(screen_->window(8).visible);
    expect_rect(5, {0.0f, 76.0f, 1104.13f, 166.0f});
    expect_rect(7, {903.13f, 242.0f, 201.0f, 626.1f});
    EXPECT_EQ(d.visible_lines, 7);  // (166 - 8) / 20
    EXPECT_EQ(command("@GRAPHICS ON"), 1);
    EXPECT_EQ(command("@GRAPHICS OFF"), 2);
    EXPECT_EQ(d.w(8).number, -8);
    EXPECT_FALSE(screen_->window(8).visible);
    expect_rect(5, {0.0f, 76.0f, 883.13f, 792.1f});

    // the plot frame's switch: changed once, then nothing
    int changed = -1;
    TEPUGON("GRAPHICS", "ON", changed);
    EXPECT_EQ(changed, 1);
    TEPUGON("GRAPHICS", "ON", changed);
    EXPECT_EQ(changed, 0);
    TEPUGON("PLOTS", "OFF", changed);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(d.text_mode, 0);  // the plots' text settings stay
}

TEST_F(WindowDialogue, ACommandTypedOnTheInputLineIsObeyedAndTheNextLineAnswers) {
    type("@PICK OFF");
    key(13);
    type("3");
    key(13);
    int status = -1;
    const std::string answer = read({"YES", "NO "}, status);
    EXPECT_EQ(std::string(trimmed(answer)), "3");
    EXPECT_EQ(TEPUGWD.w(7).number, -7);
}

TEST_F(WindowDialogue, HistoryKeepsTheLast1000Lines) {
    auto& d = TEPUGWD;
    for (int i = 1; i <= 1001; ++i) TEPUGWR(0, 0, "LINE " + std::to_string(i));
    TEPUGWR(-3, 0, "");
    EXPECT_EQ(d.stored, 1000);
    EXPECT_TRUE(d.wrapped);
    // window 4 is 20 x 792 pixels, its own window 0..19 by 0..791: arrows 19 - 3 = 16 high, a track
    // of 791 - 32 = 759, the thumb 39/1000 of it at the bottom
    const auto& z = d.w(4).zones;
    EXPECT_NEAR(z[0], 16.0f, TOLERANCE);
    EXPECT_NEAR(z[1], 775.0f, TOLERANCE);
    EXPECT_NEAR(z[2], 16.0f, TOLERANCE);
    EXPECT_NEAR(z[3] - z[2], 759.0f * 39.0f / 1000.0f, TOLERANCE);

    // back to the oldest line: it is line 2, the top row
    screen_->texts.clear();
    TEPUGWR(1, -5000, "");
    EXPECT_EQ(d.offset, 39 - 1000);
    auto drawn = screen_->texts_in(5);
    ASSERT_EQ(drawn.size(), 39u);
    EXPECT_EQ(drawn.front(), "LINE 2");
    EXPECT_EQ(drawn.back(), "LINE 40");
    EXPECT_NEAR(z[3], 775.0f, TOLERANCE);  // the thumb at the top of the track
    TEPUGWR(1, -1, "");
    EXPECT_EQ(d.offset, 39 - 1000);
    // forward to the newest
    screen_->texts.clear();
    TEPUGWR(1, 5000, "");
    EXPECT_EQ(d.offset, 0);
    drawn = screen_->texts_in(5);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back(), "LINE 1001");
}

TEST_F(WindowDialogue, ShortOutputIsScrolledInAndDrawnWhenAnAnswerIsRead) {
    auto& d = TEPUGWD;
    for (int i = 1; i <= 50; ++i) TEPUGWR(0, 0, "OLD " + std::to_string(i));
    TEPUGWR(-3, 0, "");
    screen_->texts.clear();
    screen_->scrolls.clear();
    // three lines are collected, not drawn
    for (int i = 1; i <= 3; ++i) TEPUGWR(0, 0, "NEW " + std::to_string(i));
    EXPECT_TRUE(screen_->texts_in(5).empty());
    EXPECT_FALSE(d.up_to_date);
    // before a read: the device moves the pixels up three lines of 20 and only the new lines are drawn
    TEPUGWR(-3, 0, "");
    ASSERT_EQ(screen_->scrolls.size(), 1u);
    EXPECT_EQ(screen_->scrolls[0], (std::array<int, 2>{5, -60}));
    EXPECT_EQ(screen_->texts_in(5), (std::vector<std::string>{"NEW 1", "NEW 2", "NEW 3"}));
    // almost a page (visible lines - 1 = 38) is drawn at once, in full
    screen_->texts.clear();
    for (int i = 1; i <= 37; ++i) TEPUGWR(0, 0, "MORE");
    EXPECT_TRUE(screen_->texts_in(5).empty());
    TEPUGWR(0, 0, "MORE");
    EXPECT_TRUE(d.last_full);
    EXPECT_EQ(screen_->texts_in(5).size(), 39u);
}

TEST_F(WindowDialogue, PendingPromptAndLineCodes) {
    TEPUGWR(-1, 0, " Give a number");
    EXPECT_EQ(TEPUGWD.prompt_flag, -1);
    // code 0 with a pending prompt: the prompt first as a line of its own
    TEPUGWR(0, 0, " after");
    EXPECT_EQ(trimmed(TEPUGWD.line(TEPUGWD.last - 1)), " Give a number");
    EXPECT_EQ(newest_line(), " after");
    // code -2 replaces the pending prompt; lines are cut to 80 characters
    TEPUGWR(-1, 0, " Prompt");
    TEPUGWR(-2, 0, " Prompt 7" + std::string(100, 'y'));
    EXPECT_EQ(TEPUGWD.line(TEPUGWD.last).size(), 80u);
    EXPECT_EQ(trimmed(TEPUGWD.line(TEPUGWD.last - 1)), " after");
    EXPECT_EQ(TEPUGWD.prompt_flag, 0);
}

TEST_F(WindowDialogue, WindowEventsRedrawAndLayOutAgain) {
    for (int i = 1; i <= 5; ++i) TEPUGWR(0, 0, "LINE " + std::to_string(i));
    TEPUGWR(-3, 0, "");
    // kind 12 on window 5: the history is drawn again
    screen_->texts.clear();
    screen_->window_actions.push_back([this] { screen_->uncover(5); });
    key(13);
    int status = -1;
    read({}, status);
    auto drawn = screen_->texts_in(5);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), "LINE 1");
    // kind 11: the user made window 1 999 x 799 (extent 998 x 798): laid out again to
    // 998/798 * 798.1 by 798.1
    screen_->window_actions.push_back([this] { screen_->resize_by_user(1, 999, 799); });
    key(13);
    read({}, status);
    EXPECT_EQ(status, 0);
    expect_rect(1, {0.0f, 0.0f, 998.0f / 798.0f * 798.1f, 798.1f});
    expect_rect(6, {998.0f / 798.0f * 798.1f - 20.0f, 76.0f, 20.0f, 798.1f - 76.0f});
}

// A plot waiting in the graphics area stays there, as it was, when the window is resized and the
// dialogue laid out again, and when the window has its first size back (the layout cleared the area
// and nothing drew the plot again); the plots keep their own text settings through the dialogue's
// reads (the dialogue's font was left set for them: the program's stroke font 2 became font 0).
TEST_F(WindowDialogue, APlotInTheGraphicsAreaStaysThroughAResizeInThePlotsOwnFont) {
    std::array<int, 4> plots{};
    std::array<float, 1> none{};
    DATCHR(plots, 4, none, 0);
    ASSERT_EQ(plots[3], 2);
    int changed = 0;
    TEPUGON("GRAPHICS", "ON", changed);
    ASSERT_EQ(changed, 1);
    // a diagonal in white across the area, in its own pixels
    SELDWI(8);
    CLRDWI(8);
    VPORT(TEPUGWD.w(8).viewport);
    WINDW(TEPUGWD.w(8).window);
    BGNPIC(1);
    COTIND(1);
    LINE(10.0f, 10.0f, 0);
    LINE(400.0f, 400.0f, 1);
    ENDPIC();
    const auto ink = [this] {
        const auto& p = screen_->window(8).pixels;
        return std::count(p.begin(), p.end(), screen::Rgb{0xFFFFFF});
    };
    const auto drawn = ink();
    ASSERT_GE(drawn, 391);
    int status = -1;
    for (const auto& [width, height] : {std::pair{999, 799}, std::pair{1125, 869}}) {
        screen_->window_actions.push_back([&, this] { screen_->resize_by_user(1, width, height); });
        key(13);
        read({}, status);
        EXPECT_EQ(status, 0);
        EXPECT_NEAR(TEPUGWD.w(1).rect[3], static_cast<float>(height) - 0.9f, 0.01f);
        EXPECT_EQ(ink(), drawn) << width << " x " << height;
        std::array<int, 4> after{};
        DATCHR(after, 4, none, 0);
        EXPECT_EQ(after, plots);
    }
}

TEST_F(WindowDialogue, ScrollBarsMoveTheListAndTheHistory) {
    std::vector<std::string> items;
    for (int i = 1; i <= 40; ++i) items.push_back("ITEM " + std::to_string(i) + "  ");
    // window 6 (20 x 792, its own 0..19 by 0..791): a click below the bottom arrow's top (16) moves
    // the list one item on, one below the thumb (fit - 1) = 29 items on, at most to 40 - 30
    click(6, 10, 791 - 5);
    click(7, 50, 5 + 13);  // the first row now holds item 2
    int status = -1;
    EXPECT_EQ(std::string(trimmed(read(items, status))), "ITEM 2");
    // one item on, the thumb (30 of 40 items of 759 / 40 each) then from 186.8 to 756.0: a click at
    // 100 is below it and moves 29 items on, stopped at 10
    click(6, 10, 791 - 5);
    click(6, 10, 791 - 100);
    click(7, 50, 5 + 13);
    EXPECT_EQ(std::string(trimmed(read(items, status))), "ITEM 11");
    // the history's bar: above the top arrow one line back, the device moving the pixels one line down
    for (int i = 1; i <= 100; ++i) TEPUGWR(0, 0, "H");
    TEPUGWR(-3, 0, "");
    screen_->scrolls.clear();
    click(4, 10, 3);
    key(13);
    read({}, status);
    ASSERT_EQ(screen_->scrolls.size(), 1u);
    EXPECT_EQ(screen_->scrolls[0], (std::array<int, 2>{5, 20}));
    // the answer line brings the history back to the newest line
    EXPECT_EQ(TEPUGWD.offset, 0);
    EXPECT_EQ(TEPUGWD.stored, 100 + 3);
}

// Whether the history window has black ink at (x, y), pixels of its client area from the lower left.
bool history_ink(const RecordingScreen& screen, int x, int y) { return screen.pixel(5, x, y) == 0x000000; }

TEST_F(WindowDialogue, AHistoryLineKeepsItsLayoutAndItsDotsOnEveryRow) {
    auto& d = TEPUGWD;
    // a table row: "i" in column 10, dashes in columns 30, 50 and 70 (columns from 0)
    std::string row(80, ' ');
    row.replace(0, 7, "Current");
    row[10] = 'i';
    for (const int k : {30, 50, 70}) row[static_cast<std::size_t>(k)] = '-';
    for (int i = 1; i <= 60; ++i) TEPUGWR(0, 0, "FILLER");
    TEPUGWR(0, 0, row);  // drawn first by letting the device scroll the window
    TEPUGWR(-3, 0, "");
    // Hand layout: cw 10 and ch 20, so the device text is h = 0.5 ch = 10 pixels high in cells of
    // 10 pixels from x = cw; the font-0 grid unit is 0.7 h / 4 = 1.75 across and h / 6 = 1.667 up.
    // Column k starts at 10 + 10 k; "-" runs from grid x 0 to 4 (7 pixels) at grid y 3 (5 pixels up);
    // "i" is a stem at grid x 2 (pixel 3.5 -> 4 of its cell) from grid y 0 to 4 (6.67 pixels) and a
    // dot from grid y 5 to 6 (8.33 to 10 pixels): two rows between them stay empty.
    const int H = static_cast<int>(d.w(5).window[3]);
    const auto check = [&](int r, const char* drawing) {
        const int base = H - d.ch * (r + 1);  // the baseline of row r (0 the top row)
        for (const int k : {30, 50, 70}) {
            const int x0 = 10 + 10 * k;
            EXPECT_TRUE(history_ink(*screen_, x0, base + 5)) << drawing << " row " << r << " column " << k;
            EXPECT_TRUE(history_ink(*screen_, x0 + 7, base + 5)) << drawing << " row " << r << " column " << k;
            EXPECT_FALSE(history_ink(*screen_, x0 - 1, base + 5)) << drawing << " row " << r << " column " << k;
            EXPECT_FALSE(history_ink(*screen_, x0 + 8, base + 5)) << drawing << " row " << r << " column " << k;
        }
        const int stem = 10 + 10 * 10 + 4;
        for (const int y : {0, 3, 6, 9, 10})
            EXPECT_TRUE(history_ink(*screen_, stem, base + y)) << drawing << " row " << r << " y " << y;
        for (const int y : {7, 8})
            for (int x = stem - 3; x <= stem + 3; ++x)
                EXPECT_FALSE(history_ink(*screen_, x, base + y)) << drawing << " row " << r << " y " << y;
    };
    // each further line moves it a row up, the device scrolling the pixels; then all is drawn again
    for (int r = d.visible_lines - 1; r >= 0; --r) {
        if (r < d.visible_lines - 1) {
            TEPUGWR(0, 0, "AFTER");
            TEPUGWR(-3, 0, "");
        }
        check(r, "scrolled");
        TEPUGWR(1, 0, "");
        check(r, "redrawn");
    }
}

TEST_F(WindowDialogue, BracketsAreDrawnAsTheTerminalShowsThem) {
    // the dialogue's character set is language 1: "[" and "]" are themselves, not "Æ" and "Å"
    TEPUGWR(0, 0, "Linux 6.18 [44]");
    TEPUGWR(1, 0, "");
    const int base = static_cast<int>(TEPUGWD.w(5).window[3]) - TEPUGWD.ch * TEPUGWD.visible_lines;
    // "[" (column 11) and "]" (column 14) run from grid y -1 to 7 (1.67 pixels below the baseline to
    // 11.67 above) along grid x 1 and 3; "Æ" and "Å" have nothing below the baseline
    for (const int k : {11, 14}) {
        const int x0 = 10 + 10 * k;
        bool below = false, above = false;
        for (int x = x0; x < x0 + 10; ++x) {
            below = below || history_ink(*screen_, x, base - 1);
            above = above || history_ink(*screen_, x, base + 11);
        }
        EXPECT_TRUE(below) << "column " << k;
        EXPECT_TRUE(above) << "column " << k;
    }
}

// The widest run of empty pixel columns between the ink of a word of `cells` characters whose first
// cell starts at x0, on the capital band of the baseline (0 to 10 pixels up), in window n; -1 without
// ink.
int widest_gap_in_word(const RecordingScreen& screen, int n, int x0, int cells, int base) {
    int first = -1, last = -1, widest = 0, run = 0;
    for (int x = x0; x < x0 + 10 * cells; ++x) {
        bool ink = false;
        for (int y = base; y <= base + 10; ++y) ink = ink || screen.pixel(n, x, y) == 0x000000;
        if (!ink) {
            ++run;
            continue;
        }
        if (first >= 0) widest = std::max(widest, run);
        if (first < 0) first = x;
        last = x;
        run = 0;
    }
    return last < 0 ? -1 : widest;
}

TEST_F(WindowDialogue, WordsStayWholeInTheHistoryAndThePickList) {
    // cells of cw = 10 pixels, the capital body 0.7 h = 7 pixels wide: the font leaves 3 pixels
    // between two full letters, and a letter on whole pixels one more at most. In cells "I" and "i"
    // stand in the middle of theirs, 6 and more empty columns from the letter before.
    constexpr int LETTER_GAP = 3 + 1;
    struct Word {
        int window, x0, cells, base;
        const char* name;
    };
    const auto check = [&](const std::vector<Word>& words, const char* drawing) {
        for (const auto& w : words) {
            const int gap = widest_gap_in_word(*screen_, w.window, w.x0, w.cells, w.base);
            EXPECT_GE(gap, 0) << drawing << " " << w.name;
            EXPECT_LE(gap, LETTER_GAP) << drawing << " " << w.name;
        }
    };
    // the history line written as output is drawn by the device scrolling the window: the newest
    // line on the bottom row from x = cw
    TEPUGWR(0, 0, "DEFINE Terminate");
    TEPUGWR(-3, 0, "");
    const int base = static_cast<int>(TEPUGWD.w(5).window[3]) - TEPUGWD.ch * TEPUGWD.visible_lines;
    const auto history = [&](int b) {
        return std::vector<Word>{{5, 10, 6, b, "DEFINE (history)"}, {5, 10 + 70, 9, b, "Terminate (history)"}};
    };
    check(history(base), "scrolled in");
    // drawn again whole, then moved a row up by the device and drawn again whole: the same pixels
    const auto row_pixels = [&](int b) {
        std::vector<int> out;
        for (int x = 0; x < 10 + 10 * 16; ++x)
            for (int y = b - 3; y <= b + 12; ++y) out.push_back(screen_->pixel(5, x, y) == 0x000000);
        return out;
    };
    const std::vector<int> first = row_pixels(base);
    TEPUGWR(1, 0, "");
    EXPECT_EQ(row_pixels(base), first);
    TEPUGWR(0, 0, "AFTER");
    TEPUGWR(-3, 0, "");
    EXPECT_EQ(row_pixels(base + TEPUGWD.ch), first);
    TEPUGWR(1, 0, "");
    EXPECT_EQ(row_pixels(base + TEPUGWD.ch), first);
    check(history(base + TEPUGWD.ch), "redrawn");
    // the pick list's rows of ch + 6 = 26 pixels from 5 below its top, texts 6 up from a row's
    // bottom and 6 right of the half-cell margin
    click(7, 50, 5 + 13);
    int status = -1;
    read({"DEFINE   ", "Terminate"}, status);
    EXPECT_EQ(status, 0);
    const int top = static_cast<int>(TEPUGWD.w(7).window[3]) - 5;
    check({{7, 11, 6, top - 26 + 6, "DEFINE (pick list)"}, {7, 11, 9, top - 52 + 6, "Terminate (pick list)"}},
          "pick list");
}

TEST_F(WindowDialogue, TheMouseWheelScrollsTheHistoryAndThePickList) {
    for (int i = 1; i <= 100; ++i) TEPUGWR(0, 0, "H");
    TEPUGWR(-3, 0, "");
    screen_->scrolls.clear();
    // one notch away from the user over the history: three lines back, the device moving the pixels
    // three lines (60 pixels) down; over its scroll bar two more notches, then one towards the user
    screen_->queue({ev::WHEEL, 1, 100, 100, 5});
    screen_->queue({ev::WHEEL, 2, 10, 100, 4});
    screen_->queue({ev::WHEEL, -1, 100, 100, 5});
    std::vector<std::string> items;
    for (int i = 1; i <= 40; ++i) items.push_back("ITEM " + std::to_string(i) + "  ");
    // over the list (30 of 40 items fit): towards the user three items on, then the first row
    screen_->queue({ev::WHEEL, -1, 50, 100, 7});
    click(7, 50, 5 + 13);
    int status = -1;
    EXPECT_EQ(std::string(trimmed(read(items, status))), "ITEM 4");
    EXPECT_EQ(screen_->scrolls, (std::vector<std::array<int, 2>>{{5, 60}, {5, 120}, {5, -60}}));
    // at most to the list's end (10 items on) and back to its start, also over the list's scroll bar
    screen_->queue({ev::WHEEL, -5, 50, 100, 7});
    click(7, 50, 5 + 13);
    EXPECT_EQ(std::string(trimmed(read(items, status))), "ITEM 11");
    screen_->queue({ev::WHEEL, -5, 50, 100, 7});
    screen_->queue({ev::WHEEL, 1, 10, 100, 6});
    click(7, 50, 5 + 13);
    EXPECT_EQ(std::string(trimmed(read(items, status))), "ITEM 8");
    // a wheel elsewhere types nothing
    screen_->queue({ev::WHEEL, 1, 10, 10, 2});
    key(13);
    EXPECT_EQ(std::string(trimmed(read(items, status))), "");
}

TEST_F(WindowDialogue, LinesWrittenWhileAPlotGoesToAnotherDeviceLeaveThatDeviceCurrent) {
    NITDEV(1);
    int type = 0;
    DATDNO(type);
    ASSERT_EQ(type, 1);
    for (int i = 0; i < 40; ++i) TEPUGWR(0, 0, "LINE");  // almost a page: drawn on the screen at once
    EXPECT_TRUE(TEPUGWD.last_full);
    DATDNO(type);
    EXPECT_EQ(type, 1);
    RLSDEV(1);
}

TEST_F(WindowDialogue, ClosingTheWindowWhileAnAnswerIsAwaitedEndsTheRun) {
    EXPECT_EXIT(
        {
            screen_->queue({ev::CLOSE_REQUEST, 0, 0, 0, 1});
            int status = -1;
            read({"YES", "NO "}, status);
            std::exit(7);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(TerminalFallback, WithoutRealWindowsTheDialogueRunsOnTheTerminal) {
    screen::set_active_display(std::make_unique<screen::MemoryDisplay>());
    TEPUGWD.reset();
    TEPUGDL.reset();
    int unused = 5;
    TEPUGRI("PELHOR", "PELHOR", -10.0f, 8, 20, 0, unused);
    EXPECT_TRUE(TEPUGDL.open);
    EXPECT_FALSE(window_dialogue_open());
    EXPECT_EQ(unused, 5);
    int changed = -1;
    TEPUGON("GRAPHICS", "ON", changed);
    EXPECT_EQ(changed, 0);
    screen::set_active_display(nullptr);
    TEPUGDL.reset();
}

}  // namespace
}  // namespace pelhor
