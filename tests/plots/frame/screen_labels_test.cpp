// The numbers of the plots as a reader meets them in the program's own window, on the displays the
// guide names, upright (72) and turned (-72): the semi-submersible's transient and projections, and a
// spread of 16 lines in four groups of four far from the origin (north -7340 m, east 9650 m), whose
// groups project onto one another in the vertical projection, whose anchors lie close together in the
// plan, whose track has coordinates of seven figures and whose restoring force reaches 30000 kN, and
// the barge's restoring force to 40 m (25000 kN), its labels level beside the tension's. On every
// page:
// - every vertical value axis keeps at least two labels, so that its scale can be read (a time-series
//   band kept one, "-150", and its ticks unnumbered), and three where its axis is 60 pixels long or
//   more (the track's north axis kept "-7340.5" and "-7341.5" on an axis 250 pixels long);
// - every line number of a projection stands on clear ground: no ink but its own on or beside its
//   pixels (a "5" on its neighbour's line, "6, 7, 8, 9, 10, 11" on "4, 5, 12, 13" and on the lines), and
//   4 pixels or more from every other number;
// - every text inside the page's frame and clear of the others and of the frame lines (the restoring
//   force's "30000", written upwards at the top of its axis, ran into the line under the header, and
//   the barge's title of the restoring force stood on the page's left frame line);
// - no ink outside the page's frame (the line profile's anchor marker beyond Xmax stood right of it).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dialogue/graphics_dialogue.h"
#include "plots/frame/screen_plot_pages.h"

namespace pelhor {
namespace {

// The spread's system file: the barge's line characteristic (examples/spread4.pel), 16 lines from
// fairleads at the barge's four corners, four to a corner at 6 and 2 degrees either side of the
// diagonal, the vessel far from the origin.
std::string spread_of_sixteen() {
    std::string text = "' Sixteen lines in four groups of four, far from the origin\nVESSEL POSITION\n"
                       "Sixteen-line spread far from the origin\n'  x1ves  x2ves  x3ves  head\n  -7340.0  9650.0  0.0  0.0\n";
    const int corners[4][3] = {{45, 40, 10}, {135, -40, 10}, {225, -40, -10}, {315, 40, -10}};
    const int turns[4] = {-6, -2, 2, 6};
    int line = 0;
    for (const auto& c : corners)
        for (int k = 0; k < 4; ++k) {
            ++line;
            text += "LINE DATA\n  " + std::to_string(line) + "  1  1  0  1\n  " + std::to_string(c[1]) + ".0  " +
                    std::to_string(c[2] + 2 * k - 3) + ".0\n  " + std::to_string(c[0] + turns[k]) + ".0  800.0  0.0\n";
        }
    const std::string barge = test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "examples/spread4.pel");
    return text + barge.substr(barge.find("LINE CHARACTERISTIC DATA"));
}

// The answer lines replaced in an answer file: from (the start of a line) to the line to.
std::string replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& lines) {
    for (const auto& [from, to] : lines) {
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at == std::string::npos) continue;
        text.replace(at, text.find('\n', at) - at, to);
    }
    return text;
}

// The system drawn: the semi-submersible, the spread-moored barge, or the 16-line spread on the
// barge's data.
enum class Data { semi, barge, spread };

struct Run {
    const char* name;
    Data data;
    const char* answers;
    std::vector<const char*> pages;  // the plot kind of each page
};
struct Case {
    Run run;
    int code;
    std::string screen;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.run.name << " " << c.code << " " << c.screen; }

// The runs: their answer files with every plot on the screen at the code.
std::string answers_of(const Run& run, int code) {
    std::string text = test::answer_text(run.data != Data::semi, run.answers);
    // the barge's restoring force to 40 m, 25000 kN: its labels stand level beside the tension's
    if (run.data == Data::barge && std::string(run.answers) == "restoring.inp")
        text = replaced(text, {{" 20                            ' Maximum offset", " 40 ' Maximum offset"}});
    if (run.data == Data::spread) {
        text = replaced(text, {{" spread4.pel", " spread16.pel"}});
        if (std::string(run.answers) == "plots.inp")
            text = replaced(text, {{" -600 1000 -800 800", " -8400 -6300 8600 10700"}, {" -500 1000 0 200", " -8400 -6300 0 120"}});
    }
    // the line profile to 800 m, short of the semi-submersible's anchor at 856 m
    if (std::string(run.answers) == "plots.inp") text = replaced(text, {{" /                             ' Xmax", " 800 ' Xmax"}});
    return test::to_the_screen(text, 0, {0, 0, 0, 2}, code, run.answers);
}

std::vector<test::ScreenPicture> drawn(const Case& c) {
    test::ProgramFolder dir;
    if (c.run.data == Data::spread) {
        for (const char* f : {"examples/barge.kor", "examples/barge_damping.kor"}) dir.copy_from_source(f);
        dir.write("spread16.pel", spread_of_sixteen());
    } else {
        test::copy_folder(dir, "examples/semisub");
        if (c.run.data == Data::barge)
            for (const char* f : {"examples/spread4.pel", "examples/barge.kor", "examples/barge_damping.kor"}) dir.copy_from_source(f);
    }
    dir.write("PELHOR.INP", answers_of(c.run, c.code));
    test::RunOptions options;
    options.environment = {{"PELHOR_SCREEN", "memory"}, {"PELHOR_SCREEN_DUMP", dir.path().string()}, {"PELHOR_SCREEN_SIZE", c.screen}};
    const auto run = dir.run({"-L"}, options);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<test::ScreenPicture> pages;
    for (int page = 1; dir.exists(test::page_file(page, ".png")); ++page) {
        test::ScreenPicture p;
        p.image = test::read_png(dir.file(test::page_file(page, ".png")));
        p.glyphs = test::glyphs_of(test::file_text(dir.file(test::page_file(page, ".txt"))));
        pages.push_back(std::move(p));
    }
    return pages;
}

// A turned page (plot code -72, its top towards the window's left) turned back upright, so that its
// axes and numbers are read as on an upright page.
test::ScreenPicture upright(const test::ScreenPicture& s, bool turned) {
    if (!turned) return s;
    test::ScreenPicture u;
    u.background = s.background;
    u.image.width = s.image.height;
    u.image.height = s.image.width;
    u.image.rgb.resize(s.image.rgb.size());
    // page x runs up the window, page y rightwards across it
    for (int y = 0; y < s.image.height; ++y)
        for (int x = 0; x < s.image.width; ++x) {
            const auto c = s.image.at(x, y);
            const std::size_t i = 3 * (static_cast<std::size_t>(x) * static_cast<std::size_t>(u.image.width) +
                                       static_cast<std::size_t>(s.image.height - 1 - y));
            for (std::size_t k = 0; k < 3; ++k) u.image.rgb[i + k] = static_cast<unsigned char>(c[k]);
        }
    for (const test::Glyph& g : s.glyphs) {
        test::Glyph t;
        t.code = g.code, t.text = g.text;
        for (const auto& [x, y] : g.pixels) {
            const int px = s.image.height - 1 - y, py = x;
            t.pixels.insert({px, py});
            t.x0 = std::min(t.x0, px), t.y0 = std::min(t.y0, py), t.x1 = std::max(t.x1, px), t.y1 = std::max(t.y1, py);
        }
        u.glyphs.push_back(std::move(t));
    }
    return u;
}

bool numeric(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789.-") == std::string::npos && s.find_first_of("0123456789") != std::string::npos;
}

// A line number: digits, or digits and commas (merged numbers and their rows), of lines 1 to 16.
bool line_number(const std::string& s) {
    if (s.empty() || s.find_first_not_of("0123456789,") != std::string::npos || s.front() == ',') return false;
    std::size_t from = 0;
    while (from < s.size()) {
        std::size_t end = s.find(',', from);
        if (end == std::string::npos) end = s.size();
        if (end == from) return false;
        const int n = std::stoi(s.substr(from, end - from));
        if (n < 1 || n > 16) return false;
        from = end + 1;
    }
    return true;
}

// The labels of the vertical value axes: numbers written level that end at one column (within two
// pixels), or written upwards with their centres on one column, stacked one above another; each
// group with the length of the axis line beside it (the longest vertical run of ink right of the labels
// within 12 pixels, through their middle).
struct ValueAxis {
    std::vector<test::Text> labels;
    int length = 0;
};
std::vector<ValueAxis> value_axes(const test::ScreenPicture& s) {
    std::vector<test::Text> level, upwards;
    bool plot_number = false;  // the number after "PLOT NO:" is no label
    for (const auto& [n, t] : test::texts_of(s)) {
        const bool after_heading = std::exchange(plot_number, t.characters == "PLOTNO:");
        if (!numeric(t.characters) || after_heading) continue;
        const auto up = test::up_of(t);
        if (up == std::pair{0, -1} && t.characters.size() > 1) level.push_back(t);
        else if (up == std::pair{-1, 0}) upwards.push_back(t);
        else if (t.characters.size() == 1) level.push_back(t), upwards.push_back(t);
    }
    std::vector<ValueAxis> axes;
    const auto gather = [&](const std::vector<test::Text>& texts, auto column) {
        // columns within 2 pixels of the first of them (a label ending in "5" ends a pixel before one
        // ending in "0")
        std::vector<test::Text> sorted = texts;
        std::sort(sorted.begin(), sorted.end(), [&](const test::Text& a, const test::Text& b) { return column(a) < column(b); });
        std::vector<std::vector<test::Text>> columns;
        for (const test::Text& t : sorted) {
            if (columns.empty() || column(t) > column(columns.back().front()) + 2) columns.emplace_back();
            columns.back().push_back(t);
        }
        // a column split where labels stand over 60 pixels apart (the bands of a time series, one
        // above another)
        std::vector<std::vector<test::Text>> split;
        for (std::vector<test::Text>& column_texts : columns) {
            std::sort(column_texts.begin(), column_texts.end(), [](const test::Text& a, const test::Text& b) { return a.y0 < b.y0; });
            for (std::size_t k = 0; k < column_texts.size(); ++k) {
                if (k == 0 || column_texts[k].y0 - column_texts[k - 1].y1 > 60) split.emplace_back();
                split.back().push_back(column_texts[k]);
            }
        }
        for (std::vector<test::Text>& group : split) {
            // stacked: one below the other, none beside another in a row
            bool stacked = group.size() >= 2;
            // an axis repeats no label (the time axes' last labels, "200", stand one above another)
            for (std::size_t k = 1; k < group.size(); ++k) stacked = stacked && group[k].characters != group[0].characters;
            for (std::size_t k = 1; k < group.size(); ++k) stacked = stacked && group[k].y0 > group[k - 1].y1;
            if (!stacked) continue;
            ValueAxis a;
            a.labels = group;
            int right = 0, top = 1 << 30, bottom = 0;
            for (const test::Text& t : group) right = std::max(right, t.x1), top = std::min(top, t.y0), bottom = std::max(bottom, t.y1);
            // the axis line passes the labels' middle (a label under a corner has a tick above it)
            const int middle = (top + bottom) / 2;
            for (int x = right + 1; x <= right + 12 && x < s.image.width; ++x) {
                if (!s.ink(x, middle)) continue;
                int y0 = middle, y1 = middle;
                while (s.ink(x, y0 - 1)) --y0;
                while (s.ink(x, y1 + 1)) ++y1;
                a.length = std::max(a.length, y1 - y0 + 1);
            }
            if (a.length >= 20) axes.push_back(a);
        }
    };
    // a digit alone is told as level where it does not stand in a column of labels written upwards
    gather(upwards, [](const test::Text& t) { return (t.x0 + t.x1) / 2; });
    std::erase_if(level, [&](const test::Text& t) {
        for (const ValueAxis& a : axes)
            for (const test::Text& u : a.labels)
                if (u.x0 == t.x0 && u.y0 == t.y0) return true;
        return false;
    });
    gather(level, [](const test::Text& t) { return t.x1; });
    return axes;
}

void expect_value_axes_read(const test::ScreenPicture& s) {
    for (const ValueAxis& a : value_axes(s)) {
        std::string labels;
        for (const test::Text& t : a.labels) labels += " \"" + t.characters + "\"";
        const std::size_t least = a.length >= 60 ? 3 : 2;
        EXPECT_GE(a.labels.size(), least) << "a value axis " << a.length << " pixels long at " << a.labels[0].x1
                                          << " has the labels" << labels;
    }
}

void expect_line_numbers_clear(const test::ScreenPicture& s) {
    std::map<std::pair<int, int>, int> owner;
    for (const test::Glyph& g : s.glyphs)
        for (const auto& p : g.pixels) owner.emplace(p, g.text);
    std::vector<test::Text> numbers;
    for (const auto& [n, t] : test::texts_of(s)) {
        if (!line_number(t.characters)) continue;
        numbers.push_back(t);
        // no ink but its own on or beside its pixels
        int foreign = 0;
        for (const test::Glyph& g : s.glyphs) {
            if (g.text != n) continue;
            for (const auto& [x, y] : g.pixels)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const auto o = owner.find({x + dx, y + dy});
                        if (s.ink(x + dx, y + dy) && (o == owner.end() || o->second != n)) ++foreign;
                    }
        }
        EXPECT_EQ(foreign, 0) << "line number \"" << t.characters << "\" at " << t.x0 << ", " << t.y0 << " stands on other ink";
    }
    for (std::size_t i = 0; i < numbers.size(); ++i)
        for (std::size_t k = i + 1; k < numbers.size(); ++k) {
            const test::Text &a = numbers[i], &b = numbers[k];
            // the rows of one label: one under the other from one left side, the upper one continued
            const bool rows = a.x0 == b.x0 && (a.characters.back() == ',' || b.characters.back() == ',');
            const int apart = std::max({a.x0 - b.x1, b.x0 - a.x1, a.y0 - b.y1, b.y0 - a.y1}) - 1;
            if (rows) continue;
            EXPECT_GE(apart, 4) << "\"" << a.characters << "\" at " << a.x0 << ", " << a.y0 << " and \"" << b.characters
                                << "\" stand " << apart << " pixels apart";
        }
}

// No ink beyond the sides and the bottom of the page's frame (the run title stands above it).
void expect_no_ink_outside_the_page(const test::ScreenPicture& s) {
    const auto line = test::frame_lines(s);
    ASSERT_FALSE(line.empty());
    int x0 = 1 << 30, x1 = -1, y1 = -1;
    for (const auto& [x, y] : line) x0 = std::min(x0, x), x1 = std::max(x1, x), y1 = std::max(y1, y);
    // the texts' own ink is held inside by expect_text_inside_the_frame (the program's name stands in
    // a gap of the bottom line)
    std::set<std::pair<int, int>> text_ink;
    for (const test::Glyph& g : s.glyphs) text_ink.insert(g.pixels.begin(), g.pixels.end());
    int outside = 0, first_x = 0, first_y = 0;
    for (int y = 0; y < s.image.height; ++y)
        for (int x = 0; x < s.image.width; ++x)
            if (s.ink(x, y) && (x < x0 || x > x1 || y > y1) && !text_ink.contains({x, y}) && outside++ == 0)
                first_x = x, first_y = y;
    EXPECT_EQ(outside, 0) << "ink outside the frame " << x0 << ".." << x1 << ", down to " << y1 << ", first at " << first_x << ", " << first_y;
}

const std::vector<Run>& runs() {
    static const std::vector<Run> all{
        {"breakline", Data::semi, "breakline.inp", {"transient_tension", "transient_track", "transient_time_series", "transient_time_series"}},
        {"plots", Data::semi, "plots.inp", {"horizontal_projection", "vertical_projection", "line_characteristic", "line_profile"}},
        {"spread_breakline", Data::spread, "breakline.inp", {"transient_tension", "transient_track", "transient_time_series"}},
        {"spread_plots", Data::spread, "plots.inp", {"horizontal_projection", "vertical_projection", "line_characteristic", "line_profile"}},
        {"restoring", Data::semi, "restoring.inp", {"restoring_force"}},
        {"spread_restoring", Data::spread, "restoring.inp", {"restoring_force"}},
        {"barge_restoring", Data::barge, "restoring.inp", {"restoring_force"}},
    };
    return all;
}

// The least window, the display of the restoring force's "30000" on its header line and the largest
// display: the others give plot areas between these.
constexpr std::array<const char*, 3> NAMED_DISPLAYS{"800x600", "1280x800", "1920x1080"};

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const Run& r : runs())
        for (const char* screen : NAMED_DISPLAYS)
            for (const int code : {72, -72}) all.push_back({r, code, screen});
    return all;
}

class ScreenLabels : public testing::TestWithParam<Case> {};

TEST_P(ScreenLabels, EveryNumberReads) {
    const Case& c = GetParam();
    const std::vector<test::ScreenPicture> pages = drawn(c);
    ASSERT_EQ(pages.size(), c.run.pages.size());
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const std::string kind = c.run.pages[k];
        SCOPED_TRACE("page " + std::to_string(k + 1) + ", " + kind);
        test::expect_text_inside_the_frame(pages[k]);
        test::expect_texts_clear(pages[k]);
        const test::ScreenPicture s = upright(pages[k], c.code < 0);
        expect_no_ink_outside_the_page(s);
        expect_value_axes_read(s);
        if (kind == "horizontal_projection" || kind == "vertical_projection") expect_line_numbers_clear(s);
    }
}

INSTANTIATE_TEST_SUITE_P(NamedDisplays, ScreenLabels, testing::ValuesIn(cases()), [](const testing::TestParamInfo<Case>& info) {
    std::string screen = info.param.screen == "1280x1024" ? "default" : info.param.screen;
    if (const auto x = screen.find('x'); x != std::string::npos) screen[x] = '_';
    return std::string(info.param.run.name) + (info.param.code < 0 ? "_turned_" : "_") + screen;
});

}  // namespace
}  // namespace pelhor
