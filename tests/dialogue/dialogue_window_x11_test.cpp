// The whole program without -L on a real X display (run under Xvfb by scripts/test.sh; skipped where
// no display opens): the dialogue window appears, xdotool picks and types the answers, a window
// manager's close request ends the run, and the window's dump shows the pick list and the prompt.
// Without a display the same answers on standard input run the dialogue on the terminal.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "graphics/screen_reading.h"
#include "plots/frame/screen_plot_pages.h"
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
// which waits to be seen. With which 0 it draws every plot of the file on the screen, each waiting to
// be seen, at the plot code given (72, or -72 turned), and runs the file to its end; moved[k] answers
// follow the (k+1)-th plot's plotting device.
std::string plot_macro(const std::string& answers, int which, const std::vector<int>& moved = {}, int code = 72) {
    std::istringstream in(test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "examples/semisub" / answers));
    std::string text;
    for (std::string l; std::getline(in, l);)
        if (l.find("@ BATCH") == std::string::npos) text += l + "\n";
    if (which == 0) return " @ WAIT OFF\n" + test::to_the_screen(text, 0, moved, code, answers.c_str(), " @ WAIT ON\n", " @ WAIT OFF\n");
    // up to the which-th plot, which goes to the screen; the rest is the user's
    std::istringstream lines(text);
    std::string macro = " @ WAIT OFF\n";
    int seen = 0;
    for (std::string l; std::getline(lines, l);) {
        if ((l.find("' Plot on screen") != std::string::npos || l.find("' Plot to screen") != std::string::npos) &&
            ++seen == which)
            return macro + " @ WAIT ON\n YES\n 72\n NO\n";
        macro += l + "\n";
    }
    ADD_FAILURE() << answers << " has " << seen << " plots";
    return macro;
}

// The plot the graphics area shows once it waits to be seen, read with the characters the dump lists:
// the first whose list differs from `before` (the list of the plot before it, if any).
test::ScreenPicture shown_plot(DialogueWindowRun& run, const std::string& before = "") {
    // the run reaches the plot in its own time (the transient takes a while): the dump lists the
    // plot's characters once it waits for the plot to be seen
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const auto listed = [&] {
        const std::string text = run.dir.text("window01.txt");
        return text != before ? std::count(text.begin(), text.end(), '\n') : 0;
    };
    while (listed() < 100 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    test::ScreenPicture s;
    s.image = run.settled_picture();
    // the list as the last dump wrote it (read twice alike, so not while a dump rewrites it)
    std::string list = run.dir.text("window01.txt"), again;
    while ((again = run.dir.text("window01.txt")) != list && std::chrono::steady_clock::now() < limit) {
        list = again;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    s.glyphs = test::glyphs_of(list);
    // the graphics area is black, the plot drawn in white
    s.background = {0, 0, 0};
    return s;
}

// Puts the semi-submersible's files into the run's folder and starts the macro from the input line.
void start_macro(DialogueWindowRun& run, const std::string& macro) {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PELHOR_SOURCE_DIR) / "examples/semisub"))
        run.dir.copy_from_source("examples/semisub/" + entry.path().filename().string());
    run.dir.write("PLOT.MAC", macro);
    run.answer("@DO plot");
}

// Runs the semi-submersible's answer file up to its which-th plot, drawn in the graphics area, and
// reads the picture once the plot waits to be seen, with the characters the dump lists.
test::ScreenPicture plot_on_show(DialogueWindowRun& run, const std::string& answers, int which) {
    start_macro(run, plot_macro(answers, which));
    return shown_plot(run);
}

constexpr std::array<int, 3> WHITE{255, 255, 255};

// The pixels of the plot's characters that are white in a picture, of those inside its w x h top left.
int white_glyph_pixels(const test::ScreenPicture& s, const test::Image& picture, int w, int h) {
    int white = 0;
    for (const auto& g : s.glyphs)
        for (const auto& [x, y] : g.pixels)
            if (x < w && y < h && x < picture.width && y < picture.height) white += picture.at(x, y) == WHITE ? 1 : 0;
    return white;
}

// The distances between the centres of neighbouring letters of a word in the level or upright texts
// of a plot, in pixels along the text, for each place the word stands (blanks are not listed, so a
// word is found inside the characters of its text).
std::vector<std::vector<double>> letter_distances(const test::ScreenPicture& s, const std::string& word) {
    std::map<int, std::vector<const test::Glyph*>> by_text;
    for (const auto& g : s.glyphs) by_text[g.text].push_back(&g);
    const auto texts = test::texts_of(s);
    std::vector<std::vector<double>> found;
    for (const auto& [number, glyphs] : by_text) {
        const test::Text& t = texts.at(number);
        const auto up = test::up_of(t);
        if (up != std::pair{0, -1} && up != std::pair{-1, 0}) continue;
        for (auto at = t.characters.find(word); at != std::string::npos; at = t.characters.find(word, at + 1)) {
            std::vector<double> distances;
            for (std::size_t k = at + 1; k < at + word.size(); ++k) {
                const test::Glyph &a = *glyphs[k - 1], &b = *glyphs[k];
                // level text runs right, upright text up the picture
                distances.push_back(up == std::pair{0, -1} ? (b.x0 + b.x1 - a.x0 - a.x1) / 2.0
                                                           : (a.y0 + a.y1 - b.y0 - b.y1) / 2.0);
            }
            found.push_back(distances);
        }
    }
    return found;
}

// The letters of a plot's words in the graphics area stand by their ink in the plots' own font, as on
// any other device, so a narrow letter (I, i, l) opens no gap: from the letter before it to the letter
// after it is less than two of the word's other steps from letter to letter (by 1.5 pixels of rounding).
// The dialogue's font used to be left set for the plots, each letter in a fixed cell: "RESTOR ING",
// "posit ion", "Tens ion". Returns the number of narrow letters checked.
int expect_narrow_letters_closed_up(const test::ScreenPicture& s, std::span<const std::string> words) {
    int checked = 0;
    for (const std::string& word : words)
        for (const auto& distances : letter_distances(s, word)) {
            const auto narrow = [&](std::size_t k) { return std::string_view("Iil").find(word[k]) != std::string_view::npos; };
            std::vector<double> others;
            for (std::size_t k = 0; k < distances.size(); ++k)
                if (!narrow(k) && !narrow(k + 1)) others.push_back(distances[k]);
            if (others.empty()) continue;
            std::nth_element(others.begin(), others.begin() + others.size() / 2, others.end());
            const double step = others[others.size() / 2];
            for (std::size_t k = 1; k + 1 < word.size(); ++k)
                if (narrow(k)) {
                    ++checked;
                    EXPECT_LE(distances[k - 1] + distances[k], 2.0 * step - 1.5)
                        << "\"" << word[k] << "\" of \"" << word << "\" stands in a cell of its own (a step of "
                        << step << " pixels)";
                }
        }
    return checked;
}

// A screen plot in the dialogue window's graphics area stays there while the program waits for it to be
// seen (the window system's late notices of the dialogue's own new layout once laid it out again and
// wiped the plot), and reads as it does on a window of its own: dots apart, plain zeros, tick labels of
// the time series apart in the smaller area.
TEST(DialogueWindowX11, AScreenPlotStaysInTheGraphicsAreaAndReadsClearly) {
    if (!test::display_opens()) GTEST_SKIP() << "no X display";
    if (xdotool_missing()) GTEST_SKIP() << "no xdotool";
    // the words with narrow letters of the restoring force's title and axis titles
    const std::vector<std::string> restoring_words{"RESTORING", "position", "Tension", "Restoring"};
    for (const auto& [answers, which, words, minimum_checked] :
         {std::tuple{std::string("restoring.inp"), 1, restoring_words, 5},
          std::tuple{std::string("breakline.inp"), 3, std::vector<std::string>{}, 0}}) {
        SCOPED_TRACE(answers);
        DialogueWindowRun run;
        ASSERT_FALSE(run.id.empty()) << "the window PELHOR did not appear";
        const test::ScreenPicture s = plot_on_show(run, answers, which);
        ASSERT_FALSE(s.image.rgb.empty());
        ASSERT_GT(s.glyphs.size(), 100u) << "no plot in the graphics area";
        EXPECT_GT(white_glyph_pixels(s, s.image, s.image.width, s.image.height), 1000)
            << "the plot's texts are not in the picture";
        test::read_as_a_reader(s);
        EXPECT_GE(expect_narrow_letters_closed_up(s, words), minimum_checked);
        output_of({SEND_WM_DELETE_EXE, run.id});
        EXPECT_EQ(run.finish(20).status, 0);
    }
}

// A screen plot of a line-mode run (pelhor -L, PELHOR_SCREEN unset) with DISPLAY naming a display
// opens a window of its own there and is drawn in it: the run does not say that it draws in memory,
// and the window's dump holds the plot. With DISPLAY empty the same run says so.
TEST(DialogueWindowX11, ALineModeScreenPlotOpensAWindowOnTheDisplay) {
    if (!test::display_opens()) GTEST_SKIP() << "no X display";
    for (const bool display : {true, false}) {
        SCOPED_TRACE(display ? "DISPLAY set" : "DISPLAY empty");
        test::ProgramFolder dir;
        test::copy_folder(dir, "examples/semisub");
        dir.write("PELHOR.INP", test::to_the_screen(test::answer_text(false, "restoring.inp"), 1, {0}, 72, "restoring.inp"));
        test::RunOptions options;
        options.environment = {{"PELHOR_SCREEN_DUMP", dir.path().string()}};
        if (!display) options.environment.push_back({"DISPLAY", ""});
        options.unset = {"PELHOR_SCREEN"};
        const auto run = dir.run({"-L"}, options);
        EXPECT_EQ(run.status, 0) << run.err;
        const bool told = (run.out + dir.text("PELHOR.LIS")).find("No display was found: the screen plot is drawn in memory") != std::string::npos;
        EXPECT_EQ(told, !display);
        ASSERT_TRUE(dir.exists("window01_page01.png"));
        EXPECT_GT(test::glyphs_of(dir.text("window01_page01.txt")).size(), 100u) << "no plot in the window";
    }
}

// The graphics area's extent in a picture of the dialogue window: the black run along its second row
// and down its second column from the top left corner (the plot leaves both black).
std::pair<int, int> graphics_extent(const test::Image& picture) {
    int w = 0, h = 0;
    while (w < picture.width && picture.at(w, 1) == std::array<int, 3>{0, 0, 0}) ++w;
    while (h < picture.height && picture.at(1, h) == std::array<int, 3>{0, 0, 0}) ++h;
    return {w, h};
}

// The graphics area of a picture of the dialogue window alone, the dialogue's own frames left out, with
// the plot's characters.
test::ScreenPicture graphics_area(const test::ScreenPicture& s) {
    const auto [w, h] = graphics_extent(s.image);
    test::ScreenPicture area;
    area.background = s.background;
    area.glyphs = s.glyphs;
    area.image.width = w;
    area.image.height = h;
    // the area's own border along its right and bottom sides left out: the page's frame lines are the
    // longest lines left
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (const int c : x < w - 4 && y < h - 4 ? s.image.at(x, y) : s.background)
                area.image.rgb.push_back(static_cast<unsigned char>(c));
    return area;
}

// A resize of the window while a screen plot waits to be seen lays the dialogue out again and keeps the
// plot in the graphics area as it was (it used to leave the area black for good): the part of it the
// smaller area holds, and all of it again, pixel for pixel, once the window has its first size back.
TEST(DialogueWindowX11, AScreenPlotStaysInTheGraphicsAreaThroughAResize) {
    if (!test::display_opens()) GTEST_SKIP() << "no X display";
    if (xdotool_missing()) GTEST_SKIP() << "no xdotool";
    DialogueWindowRun run;
    ASSERT_FALSE(run.id.empty()) << "the window PELHOR did not appear";
    const test::ScreenPicture s = plot_on_show(run, "restoring.inp", 1);
    ASSERT_FALSE(s.image.rgb.empty());
    ASSERT_GT(s.glyphs.size(), 100u) << "no plot in the graphics area";
    const auto [w, h] = graphics_extent(s.image);
    ASSERT_GT(w, 400);
    ASSERT_GT(h, 400);
    const int shown = white_glyph_pixels(s, s.image, w, h);
    ASSERT_GT(shown, 1000);

    output_of({"xdotool", "windowsize", run.id, std::to_string(s.image.width - 120), std::to_string(s.image.height - 80)});
    const test::Image smaller = run.settled_picture();
    ASSERT_EQ(smaller.width, s.image.width - 120);
    const auto [ws, hs] = graphics_extent(smaller);
    EXPECT_LT(ws, w);
    EXPECT_GT(ws, 300);
    // every character of the plot that lies inside the smaller area is there, where it was
    const int inside = white_glyph_pixels(s, s.image, ws, hs);
    EXPECT_GT(inside, shown / 3);
    EXPECT_EQ(white_glyph_pixels(s, smaller, ws, hs), inside) << "the plot is gone from the smaller area";

    output_of({"xdotool", "windowsize", run.id, std::to_string(s.image.width), std::to_string(s.image.height)});
    const test::Image back = run.settled_picture();
    ASSERT_EQ(back.width, s.image.width);
    ASSERT_EQ(back.height, s.image.height);
    EXPECT_EQ(graphics_extent(back), std::pair(w, h));
    EXPECT_TRUE(same_pixels(s.image, back, 0, w, 0, h)) << "the plot is not as it was in the graphics area";
    output_of({SEND_WM_DELETE_EXE, run.id});
    EXPECT_EQ(run.finish(20).status, 0);
}

// The dialogue window as smaller displays open it (844 x 652 on a 1024 x 768 display, 879 x 680 on a
// 1280 x 800 one) and as small as a user makes it (800 x 600): the restoring force plot in its graphics
// area keeps all its text inside the page's frame, off its lines and clear of the other texts, at the
// screen's legible least height (the axis title "Restoring force (kN)" stood outside the frame, "PLOT
// NO:" on its line, the offset's axis title on the caption strip's line).
TEST(DialogueWindowX11, AScreenPlotInTheSmallerWindowsKeepsItsTextInsideItsFrame) {
    if (!test::display_opens()) GTEST_SKIP() << "no X display";
    if (xdotool_missing()) GTEST_SKIP() << "no xdotool";
    for (const auto& [width, height] : {std::pair{844, 652}, std::pair{879, 680}, std::pair{800, 600}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        DialogueWindowRun run;
        ASSERT_FALSE(run.id.empty()) << "the window PELHOR did not appear";
        output_of({"xdotool", "windowsize", run.id, std::to_string(width), std::to_string(height)});
        ASSERT_EQ(run.settled_picture().width, width);
        const test::ScreenPicture s = plot_on_show(run, "restoring.inp", 1);
        ASSERT_EQ(s.image.width, width);
        ASSERT_GT(s.glyphs.size(), 100u) << "no plot in the graphics area";
        const test::ScreenPicture area = graphics_area(s);
        ASSERT_GT(area.image.width, 300);
        test::expect_text_inside_the_frame(area);
        test::expect_texts_clear(area);
        output_of({SEND_WM_DELETE_EXE, run.id});
        EXPECT_EQ(run.finish(20).status, 0);
    }
}

// An X display of its own of the given size (Xvfb), named by DISPLAY while it lives; none where Xvfb
// does not start.
class OwnDisplay {
public:
    explicit OwnDisplay(const std::string& size) {
        if (const char* d = std::getenv("DISPLAY")) before_ = d, had_ = true;
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // the server writes its display number to descriptor 3
            if (fds[0] != 3) ::close(fds[0]);
            if (fds[1] != 3) {
                ::dup2(fds[1], 3);
                ::close(fds[1]);
            }
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 2);
            const std::string screen = size + "x24";
            ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-dpi", "96", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // the server writes its display number once it listens
        std::string number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) return;
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        open_ = test::display_opens();
    }
    ~OwnDisplay() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (had_)
            ::setenv("DISPLAY", before_.c_str(), 1);
        else
            ::unsetenv("DISPLAY");
    }
    bool open() const { return open_; }

private:
    pid_t pid_ = -1;
    bool open_ = false, had_ = false;
    std::string before_;
};

// On an 800 x 600 display the dialogue window opens at 800 x 600, the least size whose layout holds
// the plots' text (it opened at 659 x 510, 1.1 by 0.85 of the screen's height as on larger displays,
// where texts left the frame, ran into each other and the heading into the plot number), and every
// page of the semi-submersible's answer files drawn in its graphics area (and its time series turned)
// keeps its text inside the page's frame, off its lines and clear of the other texts, every letter
// legible (none a solid block) and every blank between words kept.
TEST(DialogueWindowX11, OnAn800x600DisplayTheWindowHoldsEveryPagesText) {
    OwnDisplay display("800x600");
    if (!display.open()) GTEST_SKIP() << "no Xvfb";
    if (xdotool_missing()) GTEST_SKIP() << "no xdotool";
    struct File {
        const char* answers;
        int pages;
        std::vector<int> moved;
        int code = 72;
    };
    // the time series turned too: its band titles ran over the frame, the time labels onto the
    // caption strip's line
    for (const File& file : {File{"restoring.inp", 1, {}}, File{"tensions.inp", 4, {}},
                             File{"plots.inp", 4, {0, 0, 0, 2}}, File{"breakline.inp", 4, {}},
                             File{"breakline.inp", 4, {}, -72}}) {
        SCOPED_TRACE(std::string(file.answers) + " at " + std::to_string(file.code));
        DialogueWindowRun run;
        ASSERT_FALSE(run.id.empty()) << "the window PELHOR did not appear";
        const test::Image first = run.settled_picture();
        ASSERT_EQ(first.width, 800);
        ASSERT_EQ(first.height, 600);
        start_macro(run, plot_macro(file.answers, 0, file.moved, file.code));
        std::string before;
        for (int page = 1; page <= file.pages; ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            const test::ScreenPicture s = shown_plot(run, before);
            ASSERT_GT(s.glyphs.size(), 100u) << "no plot in the graphics area";
            before = run.dir.text("window01.txt");
            const test::ScreenPicture area = graphics_area(s);
            ASSERT_GT(area.image.width, 400);
            test::expect_text_inside_the_frame(area);
            test::expect_texts_clear(area);
            // and legible: no letter a solid block, no blank between words taken by its neighbours
            const auto texts = test::texts_of(area);
            for (const test::Glyph& g : area.glyphs)
                EXPECT_FALSE(test::fills_its_box(g)) << static_cast<char>(g.code) << " of \"" << texts.at(g.text).characters
                                                     << "\" at " << g.x0 << ", " << g.y0 << " fills its box:" << test::drawing(g);
            for (const std::string& blank : test::swallowed_blanks(area, before))
                ADD_FAILURE() << "the blank between words is taken: " << blank;
            run.answer("");
        }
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
