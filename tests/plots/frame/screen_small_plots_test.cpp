// Every page of the program's answer files drawn on the memory screen of the smaller displays users
// have (the semi-submersible's answer files and the same files run on the barge's data).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <ostream>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "dialogue/graphics_dialogue.h"
#include "plots/frame/screen_plot_pages.h"

namespace pelhor {
namespace {

using test::AnswerFile;
using test::every_answer_file;

// A screen plot in a pelhor -L run gets a window as large as the graphics area of the dialogue window
// the program opens on the same display (dialogue_plot_area, the routine that lays the dialogue out), so
// these pages are the ones a user sees in the program's own window: 578 x 357 pixels on an 800 x 600
// display (the least window, 800 x 600), 622 x 409 on a 1024 x 768 or 1366 x 768 one, 657 x 437 on a
// 1280 x 800 one, 903 x 626 on the default 1280 x 1024 and 965 x 674 on a 1920 x 1080 one, while its
// text keeps the screen's legible least height. On every page of the program's answer files, upright
// (72) and turned (-72), every text stays inside the page's frame (the box of its frame lines; the run
// title above it, in the header), off its lines and clear of the other texts. A turned page is laid out
// across the window's height as an upright one across its width. Between the displays named, screens
// whose smaller extent sweeps from the least window's to the largest display's give every plot area in
// between.
struct SmallScreen {
    AnswerFile file;
    int code;
    std::string screen;  // the display's size, "1024x768"
};
void PrintTo(const SmallScreen& c, std::ostream* os) { *os << c.file.name << " " << c.code << " " << c.screen; }

// The displays the guide names, the default 1280 x 1024 among them.
constexpr std::array<const char*, 6> NAMED_DISPLAYS{"800x600", "1024x768", "1280x800", "1366x768", "1920x1080", "1280x1024"};

std::vector<SmallScreen> small_screens() {
    std::vector<SmallScreen> cases;
    for (const AnswerFile& file : every_answer_file())
        for (const char* screen : NAMED_DISPLAYS)
            for (const int code : {72, -72}) cases.push_back({file, code, screen});
    // the sweep between: 16:10 screens 740 to 1050 pixels high (the window grows with the smaller
    // extent from 727 up; below that it is the least window)
    for (const AnswerFile& file : every_answer_file())
        for (const int height : {740, 820, 900, 980, 1050})
            for (const int code : {72, -72}) cases.push_back({file, code, std::to_string(height * 16 / 10) + "x" + std::to_string(height)});
    return cases;
}

// The plot area the program's window gives on a memory screen of that size (its millimetres as the
// memory screen scales them).
std::pair<int, int> plot_area(const std::string& screen) {
    const auto x = screen.find('x');
    const int w = std::stoi(screen.substr(0, x)), h = std::stoi(screen.substr(x + 1));
    return dialogue_plot_area(w, h, 338 * w / 1280);
}

// No number on the page stands turned off the level and the upright: turned 30.6 degrees where labels
// crowded their axis, the digits rasterised into others ("6000" read "8000", minus signs dots). From
// the first digit's centre to the last's a turned number moves both along and across by more than two
// pixels, across by over 0.3 of along (the digits of a level one differ by a pixel at most).
void expect_no_turned_numbers(const test::ScreenPicture& s) {
    const auto texts = test::texts_of(s);
    std::map<int, std::vector<const test::Glyph*>> digits;
    for (const test::Glyph& g : s.glyphs)
        if (g.code >= '0' && g.code <= '9') digits[g.text].push_back(&g);
    for (const auto& [number, d] : digits) {
        const std::string& characters = texts.at(number).characters;
        if (d.size() < 2 || characters.find_first_not_of("0123456789.-") != std::string::npos) continue;
        // the centres doubled
        const int dx = std::abs(d.back()->x0 + d.back()->x1 - d.front()->x0 - d.front()->x1);
        const int dy = std::abs(d.back()->y0 + d.back()->y1 - d.front()->y0 - d.front()->y1);
        const int across = std::min(dx, dy), along = std::max(dx, dy);
        EXPECT_FALSE(across > 4 && 10 * across > 3 * along)
            << "\"" << characters << "\" at " << d.front()->x0 << ", " << d.front()->y0 << " stands turned";
    }
}

// Neighbouring numbers written the same way on one line (level) or one column (written upwards), as
// the labels of an axis, stand at least 4 pixels apart, so that they read as numbers of their own: thinned by half a character only, "-160-140-120"
// read as one difference.
void expect_numbers_apart(const test::ScreenPicture& s) {
    std::vector<test::Text> numbers;
    for (const auto& [number, t] : test::texts_of(s))
        if (t.characters.size() >= 2 && t.characters.find_first_not_of("0123456789.-") == std::string::npos)
            numbers.push_back(t);
    for (std::size_t i = 0; i < numbers.size(); ++i)
        for (std::size_t k = i + 1; k < numbers.size(); ++k) {
            const test::Text &a = numbers[i], &b = numbers[k];
            // labels of one axis: written the same way
            if (test::up_of(a) != test::up_of(b)) continue;
            const bool row = std::min(a.y1, b.y1) - std::max(a.y0, b.y0) >= 2;
            const bool column = std::min(a.x1, b.x1) - std::max(a.x0, b.x0) >= 2;
            const int gap = row ? std::max(a.x0, b.x0) - std::min(a.x1, b.x1) - 1
                                : std::max(a.y0, b.y0) - std::min(a.y1, b.y1) - 1;
            if ((row != column) && gap >= 0) {
                EXPECT_GE(gap, 4) << "\"" << a.characters << "\" and \"" << b.characters << "\" at " << a.x0 << ", "
                                  << a.y0 << " stand " << gap << " pixels apart";
            }
        }
}

// The track's legend: the start marker beside "Start position" is a symbol 5 pixels across or more each
// way, not a dot (it was one pixel on the smaller displays): the ink off the texts within 20 pixels
// before the text, across its height.
void expect_a_start_marker(const test::ScreenPicture& s) {
    std::set<std::pair<int, int>> text_ink;
    for (const test::Glyph& g : s.glyphs) text_ink.insert(g.pixels.begin(), g.pixels.end());
    for (const auto& [number, t] : test::texts_of(s)) {
        if (t.characters != "Startposition") continue;
        const auto up = test::up_of(t);
        ASSERT_TRUE(up == std::pair(0, -1) || up == std::pair(-1, 0)) << "the legend stands turned";
        const bool level = up == std::pair(0, -1);
        int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1;
        // before the text: left of a level one, below one written upwards
        const int from_x = level ? t.x0 - 20 : t.x0 - 3, to_x = level ? t.x0 - 1 : t.x1 + 3;
        const int from_y = level ? t.y0 - 3 : t.y1 + 1, to_y = level ? t.y1 + 3 : t.y1 + 20;
        for (int y = std::max(from_y, 0); y <= std::min(to_y, s.image.height - 1); ++y)
            for (int x = std::max(from_x, 0); x <= std::min(to_x, s.image.width - 1); ++x)
                if (s.ink(x, y) && !text_ink.contains({x, y}))
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        EXPECT_GE(x1 - x0 + 1, 5) << "the start marker is " << x1 - x0 + 1 << " pixels across";
        EXPECT_GE(y1 - y0 + 1, 5) << "the start marker is " << y1 - y0 + 1 << " pixels high";
        return;
    }
    ADD_FAILURE() << "no legend \"Start position\"";
}

// The time series' band titles stand beside their own bands: the diagram between the frame lines of
// the plot number's box and of the caption strip is cut into three bands, one after the other down an
// upright page and rightwards on a turned one, and every line of a band's title lies inside its own
// band (the broken lines of "X1: Northwards (m)" reached down beside the second band's top label,
// "X2:" beside "Time (seconds)"). A band's labels are its numbers (and under the middle band the time
// title), its title the lines of words after them.
void expect_band_titles_beside_their_bands(const test::ScreenPicture& s) {
    const auto texts = test::texts_of(s);
    bool turned = false;
    for (const auto& [number, t] : texts)
        if (t.characters == "PELHOR-TOLBERAN") turned = test::up_of(t) == std::pair{-1, 0};
    const auto low = [&](const test::Text& t) { return turned ? t.x0 : t.y0; };
    const auto high = [&](const test::Text& t) { return turned ? t.x1 : t.y1; };
    struct Band {
        int from = 1 << 30, to = -(1 << 30);
        std::vector<const test::Text*> title;
    };
    std::vector<Band> bands;
    bool in_title = false;
    // the diagram's texts follow the plot number box's: "PLOT NO:", the number and the heading
    int skip = -1;
    for (const auto& [number, t] : texts) {
        if (t.characters == "PELHOR-TOLBERAN") break;
        if (t.characters == "PLOTNO:") skip = 2;
        if (skip != 0) {
            if (skip > 0 && t.characters != "PLOTNO:") --skip;
            continue;
        }
        const bool numeric = t.characters.find_first_not_of("0123456789.-") == std::string::npos;
        if (bands.empty() && !numeric) continue;
        if (numeric || t.characters == "Time(seconds)") {
            if (bands.empty() || in_title) bands.emplace_back();
            in_title = false;
            bands.back().from = std::min(bands.back().from, low(t));
            bands.back().to = std::max(bands.back().to, high(t));
        } else {
            in_title = true;
            bands.back().title.push_back(&t);
        }
    }
    ASSERT_EQ(bands.size(), 3u) << "the bands were not told apart";
    // the frame lines across the page (along the bands' stacking, rows of an upright page, columns of a
    // turned one) that hold most of the frame's width: the nearest before the first band's labels and
    // after the last band's are the diagram's ends
    std::map<int, int> across;
    for (const auto& [x, y] : test::frame_lines(s)) ++across[turned ? x : y];
    int widest = 0;
    for (const auto& [at, count] : across) widest = std::max(widest, count);
    int top = -1, bottom = 1 << 30;
    for (const auto& [at, count] : across) {
        if (2 * count < widest) continue;
        if (at < bands.front().from) top = std::max(top, at);
        if (at > bands.back().to) bottom = std::min(bottom, at);
    }
    ASSERT_TRUE(top >= 0 && bottom < (1 << 30)) << "the diagram's frame lines were not found";
    const double third = (bottom - top) / 3.0;
    for (std::size_t j = 0; j < bands.size(); ++j) {
        ASSERT_FALSE(bands[j].title.empty()) << "band " << j + 1 << " has no title";
        const double from = top + static_cast<double>(j) * third, to = from + third;
        for (const test::Text* line : bands[j].title)
            EXPECT_TRUE(low(*line) > from && high(*line) < to)
                << "\"" << line->characters << "\" (" << low(*line) << ".." << high(*line) << ") leaves band " << j + 1
                << " (" << from << ".." << to << ")";
    }
}

class SmallScreenPlots : public testing::TestWithParam<SmallScreen> {};

TEST_P(SmallScreenPlots, TextStaysInsideTheFrame) {
    const SmallScreen& c = GetParam();
    const std::string input = test::every_plot_to_the_screen(c.file, c.code);
    const auto [width, height] = plot_area(c.screen);
    ASSERT_GT(width, 500);
    const std::vector<test::ScreenPicture> pages = test::screen_pages(c.file.barge, input, c.screen);
    ASSERT_EQ(pages.size(), c.file.pages.size());
    for (std::size_t k = 0; k < pages.size(); ++k) {
        SCOPED_TRACE("page " + std::to_string(k + 1) + ", " + c.file.pages[k]);
        const test::ScreenPicture& s = pages[k];
        ASSERT_EQ(s.image.width, width);
        ASSERT_EQ(s.image.height, height);
        ASSERT_GT(s.glyphs.size(), 40u);
        test::expect_text_inside_the_frame(s);
        test::expect_texts_clear(s);
        expect_no_turned_numbers(s);
        expect_numbers_apart(s);
        if (std::string(c.file.pages[k]) == "transient_track") expect_a_start_marker(s);
        if (std::string(c.file.pages[k]) == "transient_time_series") expect_band_titles_beside_their_bands(s);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPage, SmallScreenPlots, testing::ValuesIn(small_screens()),
                         [](const testing::TestParamInfo<SmallScreen>& info) {
                             std::string screen = info.param.screen == "1280x1024" ? "default" : info.param.screen;
                             if (const auto x = screen.find('x'); x != std::string::npos) screen[x] = '_';
                             return std::string(info.param.file.name) + (info.param.code < 0 ? "_turned_" : "_") + screen;
                         });

}  // namespace
}  // namespace pelhor
