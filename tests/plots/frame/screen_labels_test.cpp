// The numbers of the plots as a reader meets them in the program's own window, on the displays the
// guide names, upright (72) and turned (-72): the semi-submersible's transient and projections, and a
// spread of 16 lines in four groups of four far from the origin (north -7340 m, east 9650 m), whose
// groups project onto one another in the vertical projection, whose anchors lie close together in the
// plan, whose track has coordinates of seven figures and whose restoring force reaches 30000 kN, and
// the barge's restoring force to 40 m (25000 kN), its labels level beside the tension's. On every
// page:
// - every vertical value axis keeps at least two labels, so that its scale can be read (a time-series
//   band kept one, "-150", and its ticks unnumbered), and three where its axis is 60 pixels long or
//   more (the track's north axis kept "-7340.5" and "-7341.5" on an axis 250 pixels long); each label
//   stands at its tick, its middle within 2 pixels of the tick's (a label moved back inside the band
//   stood between two ticks and read as another value);
//   (a band of 60 pixels kept "150" and "0" where level labels three quarters of a row apart give
//   three);
// - every number of the vertical projection stands nearer its own line's crossing of the label height
//   than any other line's, and lines that coincide share one label (on a small display "9, 10, 11,
//   12" stood under "1, 2, 3, 4", 36 pixels from its own lines: the room beside them is a few
//   characters wide);
// also a system of twelve lines in three close groups far from the origin (north 9600 m, east 9800 m),
// line 2 broken in its transient, and on displays between the guide's where bands lost labels.
// - every line number of a projection stands on clear ground: no ink but its own on or beside its
//   pixels (a "5" on its neighbour's line, "6, 7, 8, 9, 10, 11" on "4, 5, 12, 13" and on the lines), and
//   4 pixels or more from every other number;
// - every text inside the page's frame and clear of the others and of the frame lines (the restoring
//   force's "30000", written upwards at the top of its axis, ran into the line under the header, and
//   the barge's title of the restoring force stood on the page's left frame line);
// - no ink outside the page's frame (the line profile's anchor marker beyond Xmax stood right of it).
// The numbers of the vertical projection are read in its plot file as well, where the texts are
// strokes of the picture: each label beside its own group of lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numbers>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dialogue/graphics_dialogue.h"
#include "examples/elastic_catenary.h"
#include "plots/frame/screen_plot_pages.h"

namespace pelhor {
namespace {

// A system file of groups of four lines on the barge's line characteristic (examples/spread4.pel), the
// vessel at (north, east) far from the origin: each group from a fairlead (vessel axes) at 6 and 2
// directions turned from its direction by `turns` (degrees), the fairleads 2 m apart across the hull.
// The lines are numbered group by group (1 to 4 the first group's), or across the groups (1, 4, 7 and
// 10 the first group's of three).
struct Group {
    int direction, north, east;
    std::array<int, 4> turns;
};
int line_of(std::size_t group, std::size_t k, std::size_t groups, bool across) {
    return static_cast<int>(across ? k * groups + group + 1 : group * 4 + k + 1);
}
std::string groups_of_four(const std::string& comment, const std::string& title, double north, double east,
                           const std::vector<Group>& groups, bool across = false) {
    char position[80];
    std::snprintf(position, sizeof position, "  %.1f  %.1f  0.0  0.0\n", north, east);
    std::string text = "' " + comment + "\nVESSEL POSITION\n" + title + "\n'  x1ves  x2ves  x3ves  head\n" + position;
    std::map<int, std::string> lines;
    for (std::size_t n = 0; n < groups.size(); ++n)
        for (std::size_t k = 0; k < 4; ++k) {
            const Group& g = groups[n];
            const int line = line_of(n, k, groups.size(), across);
            lines[line] = "LINE DATA\n  " + std::to_string(line) + "  1  1  0  1\n  " + std::to_string(g.north) + ".0  " +
                          std::to_string(g.east + 2 * static_cast<int>(k) - 3) + ".0\n  " + std::to_string(g.direction + g.turns[k]) + ".0  800.0  0.0\n";
        }
    for (const auto& [line, data] : lines) text += data;
    const std::string barge = test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "examples/spread4.pel");
    return text + barge.substr(barge.find("LINE CHARACTERISTIC DATA"));
}

// The spread: 16 lines from fairleads at the barge's four corners, four to a corner at 6 and 2 degrees
// either side of the diagonal, the vessel at north -7340 m, east 9650 m.
constexpr std::array<int, 4> SPREAD_TURNS{-6, -2, 2, 6};
const std::vector<Group> SPREAD_OF_SIXTEEN{
    {45, 40, 10, SPREAD_TURNS}, {135, -40, 10, SPREAD_TURNS}, {225, -40, -10, SPREAD_TURNS}, {315, 40, -10, SPREAD_TURNS}};
std::string spread_of_sixteen() {
    return groups_of_four("Sixteen lines in four groups of four, far from the origin", "Sixteen-line spread far from the origin", -7340.0, 9650.0, SPREAD_OF_SIXTEEN);
}

// Twelve lines in three close groups of four, at 30, 150 and 270 degrees (1 and 2 degrees either side)
// from fairleads across the vessel's middle, those at 270 degrees 20 m ahead, the vessel at north
// 9600 m, east 9800 m: in the vertical projection at ROTZ 0 each group crosses the label height within
// some 15 m (lines 5 to 8 near 9420 m, 9 to 12 near 9620 m, 1 to 4 near 9780 m), the groups some 40
// pixels apart.
constexpr std::array<int, 4> CLOSE_TURNS{-2, -1, 1, 2};
const std::vector<Group> TWELVE_IN_THREE_GROUPS{{30, 0, 0, CLOSE_TURNS}, {150, 0, 0, CLOSE_TURNS}, {270, 20, 0, CLOSE_TURNS}};
std::string twelve_in_three_groups() {
    return groups_of_four("Twelve lines in three groups of four", "Twelve lines in three close groups", 9600.0, 9800.0, TWELVE_IN_THREE_GROUPS);
}

// Twelve lines in three close groups numbered across the groups (1, 4, 7 and 10 the first group's), the
// vessel at north 5000 m, east -3000 m: groups at 60, 90 and 135 degrees (1 and 2 degrees either side)
// from fairleads 40 m ahead, amidships and 60 m astern, whose crossings of the vertical projection's
// label height at ROTZ 0 stand some 140 and 200 m apart (20 and 30 pixels on the smallest displays,
// up to 70 on the largest) and each group's within 15 m.
const std::vector<Group> TWELVE_ACROSS_THREE_GROUPS{{60, 40, 0, CLOSE_TURNS}, {90, 0, 0, CLOSE_TURNS}, {135, -60, 0, CLOSE_TURNS}};
std::string twelve_across_three_groups() {
    return groups_of_four("Twelve lines in three groups, numbered across the groups", "Twelve lines numbered across three groups", 5000.0, -3000.0,
                          TWELVE_ACROSS_THREE_GROUPS, true);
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

// The system drawn: the semi-submersible, the spread-moored barge, the 16-line spread or the twelve
// lines in three groups on the barge's data.
enum class Data { semi, barge, spread, twelve, across };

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

// The runs' answer files on their data, their plots to plot files as the examples answer.
std::string answers_on_the_data(const Run& run) {
    std::string text = test::answer_text(run.data != Data::semi, run.answers);
    // the barge's restoring force to 40 m, 25000 kN: its labels stand level beside the tension's
    if (run.data == Data::barge && std::string(run.answers) == "restoring.inp")
        text = replaced(text, {{" 20                            ' Maximum offset", " 40 ' Maximum offset"}});
    if (run.data == Data::spread) {
        text = replaced(text, {{" spread4.pel", " spread16.pel"}});
        if (std::string(run.answers) == "plots.inp")
            text = replaced(text, {{" -600 1000 -800 800", " -8400 -6300 8600 10700"}, {" -500 1000 0 200", " -8400 -6300 0 120"}});
    }
    if (run.data == Data::twelve) {
        text = replaced(text, {{" spread4.pel", " twelve.pel"}});
        if (std::string(run.answers) == "plots.inp")
            text = replaced(text, {{" -600 1000 -800 800", " 8700 10500 8900 10700"}, {" -500 1000 0 200", " 8800 10400 0 120"}});
    }
    // the vertical projection over distances of six figures, -99000 to -1000 m
    if (std::string(run.name) == "long_plots") text = replaced(text, {{" -500 1000 0 200", " -99000 -1000 0 200"}});
    // the line profile to 800 m, short of the semi-submersible's anchor at 856 m
    if (std::string(run.answers) == "plots.inp") text = replaced(text, {{" /                             ' Xmax", " 800 ' Xmax"}});
    return text;
}

// The runs: their answer files with every plot on the screen at the code.
std::string answers_of(const Run& run, int code) {
    return test::to_the_screen(answers_on_the_data(run), 0, {0, 0, 0, 2}, code, run.answers);
}

// The folder of a run: the system's files and the answers.
void prepare(const test::ProgramFolder& dir, Data data, const std::string& answers) {
    if (data == Data::spread || data == Data::twelve || data == Data::across) {
        for (const char* f : {"examples/barge.kor", "examples/barge_damping.kor"}) dir.copy_from_source(f);
        if (data == Data::spread) dir.write("spread16.pel", spread_of_sixteen());
        else if (data == Data::twelve) dir.write("twelve.pel", twelve_in_three_groups());
        else dir.write("across.pel", twelve_across_three_groups());
    } else {
        test::copy_folder(dir, "examples/semisub");
        if (data == Data::barge)
            for (const char* f : {"examples/spread4.pel", "examples/barge.kor", "examples/barge_damping.kor"}) dir.copy_from_source(f);
    }
    dir.write("PELHOR.INP", answers);
}

// The pages a run of the answers on the data draws on a memory screen of the size given.
std::vector<test::ScreenPicture> drawn(Data data, const std::string& answers, const std::string& screen) {
    test::ProgramFolder dir;
    prepare(dir, data, answers);
    test::RunOptions options;
    options.environment = {{"PELHOR_SCREEN", "memory"}, {"PELHOR_SCREEN_DUMP", dir.path().string()}, {"PELHOR_SCREEN_SIZE", screen}};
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
std::vector<test::ScreenPicture> drawn(const Case& c) { return drawn(c.run.data, answers_of(c.run, c.code), c.screen); }

// The page with each pixel (x, y) moved to to(x, y), in a picture width x height: its picture and its
// characters' pixels.
template <class To>
test::ScreenPicture remapped(const test::ScreenPicture& s, int width, int height, To to) {
    test::ScreenPicture u;
    u.background = s.background;
    u.image.width = width;
    u.image.height = height;
    u.image.rgb.resize(s.image.rgb.size());
    for (int y = 0; y < s.image.height; ++y)
        for (int x = 0; x < s.image.width; ++x) {
            const auto c = s.image.at(x, y);
            const auto [px, py] = to(x, y);
            const std::size_t i = 3 * (static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px));
            for (std::size_t k = 0; k < 3; ++k) u.image.rgb[i + k] = static_cast<unsigned char>(c[k]);
        }
    for (const test::Glyph& g : s.glyphs) {
        test::Glyph t;
        t.code = g.code, t.text = g.text;
        for (const auto& [x, y] : g.pixels) {
            const auto [px, py] = to(x, y);
            t.pixels.insert({px, py});
            t.x0 = std::min(t.x0, px), t.y0 = std::min(t.y0, py), t.x1 = std::max(t.x1, px), t.y1 = std::max(t.y1, py);
        }
        u.glyphs.push_back(std::move(t));
    }
    return u;
}

// A turned page (plot code -72, its top towards the window's left) turned back upright, so that its
// axes and numbers are read as on an upright page: page x runs up the window, page y rightwards
// across it.
test::ScreenPicture upright(const test::ScreenPicture& s, bool turned) {
    if (!turned) return s;
    const int h = s.image.height;
    return remapped(s, s.image.height, s.image.width, [h](int x, int y) { return std::pair{h - 1 - y, x}; });
}

// A page turned a quarter and mirrored (across its diagonal from the bottom left to the top right), so
// that its horizontal axes stand as vertical ones with their labels written upwards left of them: the
// axis under the diagram on the left side, its labels left of it.
test::ScreenPicture across_the_diagonal(const test::ScreenPicture& s) {
    const int w = s.image.width, h = s.image.height;
    return remapped(s, h, w, [w, h](int x, int y) { return std::pair{h - 1 - y, w - 1 - x}; });
}

bool numeric(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789.-") == std::string::npos && s.find_first_of("0123456789") != std::string::npos;
}

// A line number: digits, or digits and commas (merged numbers and their rows), of lines 1 to 100.
bool line_number(const std::string& s) {
    if (s.empty() || s.find_first_not_of("0123456789,") != std::string::npos || s.front() == ',') return false;
    std::size_t from = 0;
    while (from < s.size()) {
        std::size_t end = s.find(',', from);
        if (end == std::string::npos) end = s.size();
        if (end == from) return false;
        const int n = std::stoi(s.substr(from, end - from));
        if (n < 1 || n > 100) return false;
        from = end + 1;
    }
    return true;
}

// The labels of the vertical value axes: numbers written level or upwards, each beside the axis line
// right of it (the longest vertical run of ink within 16 pixels of its right end, through its middle),
// the labels beside one line stacked one above another; each axis with the length of its line and
// the ticks on it. A label alone counts where ticks stand on its line (a band keeping one label).
// Labels are told apart by their line, not by their columns: the bands of a turned time series stand
// some 20 pixels apart, and a label ending in "4" ends 3 pixels after one ending in "6".
struct ValueAxis {
    std::vector<test::Text> labels;
    int length = 0;
    std::vector<double> ticks;  // the rows of the ticks' middles
    std::array<int, 3> line{};  // the axis line's column and its first and last rows
};
std::vector<ValueAxis> value_axes(const test::ScreenPicture& s) {
    const auto texts = test::texts_of(s);
    std::vector<test::Text> labels;
    bool plot_number = false;  // the number after "PLOT NO:" is no label
    for (const auto& [n, t] : texts) {
        const bool after_heading = std::exchange(plot_number, t.characters == "PLOTNO:");
        if (!numeric(t.characters) || after_heading) continue;
        const auto up = test::up_of(t);
        if (up == std::pair{0, -1} || up == std::pair{-1, 0}) labels.push_back(t);
    }
    // the rows of a projection's label of line numbers ("9," "10," "11," "12" beside a group of lines)
    // are no axis's
    std::erase_if(labels, [&](const test::Text& t) {
        for (const auto& [n, u] : texts)
            if (u.characters.ends_with(',') && std::abs(u.x0 - t.x0) <= 3 && t.y0 > u.y1 && t.y0 - u.y1 < 2 * (t.y1 - t.y0 + 1)) return true;
        return false;
    });
    std::set<std::pair<int, int>> text_ink;
    for (const test::Glyph& g : s.glyphs) text_ink.insert(g.pixels.begin(), g.pixels.end());
    // (the ink of the plot, not of its texts)
    const auto drawing = [&](int x, int y) { return s.ink(x, y) && !text_ink.contains({x, y}); };
    std::map<std::array<int, 3>, std::vector<test::Text>> beside;
    for (const test::Text& t : labels) {
        const int middle = (t.y0 + t.y1) / 2;
        std::array<int, 3> line{-1, 0, 0};
        // (through a row within 2 of its middle: the line of a turned page may end a pixel short of
        // the tick at its end)
        for (int x = t.x1 + 1; x <= t.x1 + 16 && x < s.image.width; ++x)
            for (int row = middle - 2; row <= middle + 2; ++row) {
                if (!drawing(x, row)) continue;
                int y0 = row, y1 = row;
                while (drawing(x, y0 - 1)) --y0;
                while (drawing(x, y1 + 1)) ++y1;
                if (y1 - y0 > line[2] - line[1]) line = {x, y0, y1};
            }
        // a label beyond the line's ends (the time axis's "0" under a band's corner) is not its
        if (line[0] < 0 || line[2] - line[1] + 1 < 20 || middle < line[1] - 2 || middle > line[2] + 2) continue;
        beside[line].push_back(t);
    }
    std::vector<ValueAxis> axes;
    for (auto& [line, group] : beside) {
        std::sort(group.begin(), group.end(), [](const test::Text& a, const test::Text& b) { return a.y0 < b.y0; });
        // stacked: one below the other, none beside another in a row; an axis repeats no label (the
        // time axes' last labels, "200", stand one above another)
        bool stacked = true;
        for (std::size_t k = 1; k < group.size(); ++k) stacked = stacked && group[k].y0 > group[k - 1].y1;
        for (std::size_t i = 0; i < group.size(); ++i)
            for (std::size_t k = i + 1; k < group.size(); ++k) stacked = stacked && group[i].characters != group[k].characters;
        if (!stacked) continue;
        ValueAxis a;
        a.labels = group;
        a.line = line;
        a.length = line[2] - line[1] + 1;
        // its ticks: short runs of ink two pixels out from the line, towards the labels (a line
        // meeting it, such as a band's border, reaches further)
        const auto tick = [&](int y) { return drawing(line[0] - 1, y) && drawing(line[0] - 2, y) && !drawing(line[0] - 10, y); };
        for (int y = line[1]; y <= line[2]; ++y) {
            if (!tick(y)) continue;
            int end = y;
            while (end + 1 <= line[2] && tick(end + 1)) ++end;
            a.ticks.push_back(0.5 * (y + end));
            y = end;
        }
        if (a.ticks.size() < 2) continue;
        axes.push_back(std::move(a));
    }
    return axes;
}

void expect_value_axes_read(const std::vector<ValueAxis>& axes) {
    for (const ValueAxis& a : axes) {
        std::string labels;
        for (const test::Text& t : a.labels) labels += " \"" + t.characters + "\"";
        const std::size_t least = a.length >= 60 ? 3 : 2;
        EXPECT_GE(a.labels.size(), least) << "a value axis " << a.length << " pixels long at " << a.labels[0].x1
                                          << " has the labels" << labels;
        // each label at the tick it names: its middle within 2 pixels of a tick's
        for (const test::Text& t : a.labels) {
            double nearest = 1e9;
            for (const double tick : a.ticks) nearest = std::min(nearest, std::fabs(0.5 * (t.y0 + t.y1) - tick));
            EXPECT_LE(nearest, 2.0) << "\"" << t.characters << "\" at " << t.x0 << ", " << t.y0 << " stands " << nearest
                                    << " pixels from the nearest of " << a.ticks.size() << " ticks on the line at " << a.line[0] << " from " << a.line[1] << " to " << a.line[2];
        }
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
            // the rows of one label: one under the other from one left side (a "1" has its ink right of
            // its cell's side), the upper one continued
            const bool rows = std::abs(a.x0 - b.x0) <= 3 && (a.characters.back() == ',' || b.characters.back() == ',');
            const int apart = std::max({a.x0 - b.x1, b.x0 - a.x1, a.y0 - b.y1, b.y0 - a.y1}) - 1;
            if (rows) continue;
            EXPECT_GE(apart, 4) << "\"" << a.characters << "\" at " << a.x0 << ", " << a.y0 << " and \"" << b.characters
                                << "\" stand " << apart << " pixels apart";
        }
}

// ---- the numbers of the vertical projection

// Horizontal distance from a line's top to where it hangs `drop` below it: the elastic catenary of one
// chain segment (elastic_catenary.h gives the horizontal tension with which a line of top tension t
// just reaches the bed `depth` below its top), from the top down: V = V0 - w s along the line, x =
// h/w (asinh(V0/h) - asinh(V/h)) + h s/EA, z = h/w (sqrt(1 + (V0/h)^2) - sqrt(1 + (V/h)^2)) +
// (V0 s - w s^2/2)/EA.
double reach_at_drop(double t, double depth, double drop, const test::Segment& chain) {
    const double h = test::horizontal_tension(t, depth, {chain}), w = chain.weight, v0 = std::sqrt(t * t - h * h);
    const auto x = [&](double s) { return h / w * (std::asinh(v0 / h) - std::asinh((v0 - w * s) / h)) + h * s / chain.ea; };
    const auto z = [&](double s) {
        const double v = v0 - w * s;
        return h / w * (std::sqrt(1 + v0 * v0 / (h * h)) - std::sqrt(1 + v * v / (h * h))) + (v0 * s - 0.5 * w * s * s) / chain.ea;
    };
    double lo = 0, hi = v0 / w;
    for (int i = 0; i < 100; ++i) (z(0.5 * (lo + hi)) < drop ? lo : hi) = 0.5 * (lo + hi);
    return x(0.5 * (lo + hi));
}

// The spreads' chain (examples/spread4.pel): 800 m of 1 kN/m, EA 1.0E8 kN/m2 x pi/4 x 0.1^2 m2.
const test::Segment SPREAD_CHAIN{800.0, 1.0, 1.0e8 * std::numbers::pi / 4 * 0.01};

// A line of the spreads: its number, the north coordinate of its fairlead and its direction (degrees
// from north); every one on the spreads' chain at its pretension of 800 kN, its fairlead 10 m deep and
// its anchor 100 m below it (examples/spread4.pel).
struct SpreadLine {
    int number;
    double north, direction;
};
std::vector<SpreadLine> spread_lines(Data data) {
    std::vector<SpreadLine> lines;
    if (data != Data::spread && data != Data::twelve && data != Data::across) return lines;
    const auto& groups = data == Data::spread ? SPREAD_OF_SIXTEEN : data == Data::twelve ? TWELVE_IN_THREE_GROUPS : TWELVE_ACROSS_THREE_GROUPS;
    const double vessel = data == Data::spread ? -7340.0 : data == Data::twelve ? 9600.0 : 5000.0;
    for (std::size_t n = 0; n < groups.size(); ++n)
        for (std::size_t k = 0; k < 4; ++k)
            lines.push_back({line_of(n, k, groups.size(), data == Data::across), vessel + groups[n].north,
                             static_cast<double>(groups[n].direction + groups[n].turns[k])});
    return lines;
}

// Where each line of the spreads stands at a horizontal distance `reach` from its fairlead, along the
// vertical projection's axis at ROTZ 0 (its north coordinate); none for the other systems.
std::map<int, double> north_at(Data data, double reach) {
    std::map<int, double> north;
    for (const SpreadLine& l : spread_lines(data)) north[l.number] = l.north + reach * std::cos(l.direction * std::numbers::pi / 180.0);
    return north;
}

// Where each line crosses the vertical projection's label height at ROTZ 0 (its north coordinate),
// the projection of plots.inp: three quarters of the depth range, 90 m (its limits 0 to 120 m on the
// spreads), 80 m below the barge's fairleads (10 m), every line at its pretension of 800 kN with its
// anchor 100 m below its fairlead, on 800 m of chain of 1 kN/m, EA 1.0E8 kN/m2 x pi/4 x 0.1^2 m2
// (examples/spread4.pel).
std::map<int, double> crossings(Data data) { return north_at(data, reach_at_drop(800.0, 100.0, 80.0, SPREAD_CHAIN)); }

// A line of the spreads in the vertical plane at ROTZ 0: (north, depth) from its fairlead 10 m deep
// down its catenary (reach_at_drop) to the bed 110 m deep, then along the bed to its anchor, where
// the rest of its 800 m lies (stretched by less than 0.2 m).
std::vector<std::pair<double, double>> profile_of(const SpreadLine& l) {
    const double c = std::cos(l.direction * std::numbers::pi / 180.0);
    std::vector<std::pair<double, double>> points;
    for (double drop = 0.0; drop <= 100.0; drop += 0.5) points.push_back({l.north + c * reach_at_drop(800.0, 100.0, drop, SPREAD_CHAIN), 10.0 + drop});
    const double h = test::horizontal_tension(800.0, 100.0, {SPREAD_CHAIN});
    const double hanging = std::sqrt(800.0 * 800.0 - h * h) / SPREAD_CHAIN.weight;
    points.push_back({points.back().first + c * (SPREAD_CHAIN.length - hanging), 110.0});
    return points;
}

// Value = offset + scale x pixel, fitted by least squares to labels (value, pixel).
struct Fit {
    double offset = 0, scale = 0;
};
Fit fitted(const std::vector<std::pair<double, double>>& points) {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& [v, p] : points) sx += p, sy += v, sxx += p * p, sxy += p * v;
    const double n = static_cast<double>(points.size());
    Fit f;
    f.scale = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    f.offset = (sy - f.scale * sx) / n;
    return f;
}

// The labels of line numbers on a page: texts of line numbers, the rows of one label (the upper ones
// ending in ",", the next one under it from the same left side) joined; each with its lines and box.
struct NumberLabel {
    std::vector<int> lines;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    std::string named() const {
        std::string numbers;
        for (const int line : lines) numbers += (numbers.empty() ? "" : ", ") + std::to_string(line);
        return "\"" + numbers + "\" at " + std::to_string(x0) + ", " + std::to_string(y0);
    }
};
std::vector<NumberLabel> number_labels(const test::ScreenPicture& s) {
    std::vector<test::Text> parts;
    for (const auto& [n, t] : test::texts_of(s))
        if (line_number(t.characters)) parts.push_back(t);
    std::sort(parts.begin(), parts.end(), [](const test::Text& a, const test::Text& b) { return a.y0 < b.y0; });
    std::vector<NumberLabel> labels;
    std::vector<bool> continued;
    for (const test::Text& t : parts) {
        NumberLabel* into = nullptr;
        for (std::size_t k = 0; k < labels.size(); ++k)
            if (continued[k] && std::abs(labels[k].x0 - t.x0) <= 3 && t.y0 > labels[k].y1 && t.y0 - labels[k].y1 < 2 * (t.y1 - t.y0 + 1)) into = &labels[k];
        if (into == nullptr) {
            labels.emplace_back();
            continued.push_back(false);
            into = &labels.back();
        }
        for (std::size_t from = 0; from < t.characters.size();) {
            const std::size_t end = std::min(t.characters.find(',', from), t.characters.size());
            if (end > from) into->lines.push_back(std::stoi(t.characters.substr(from, end - from)));
            from = end + 1;
        }
        into->x0 = std::min(into->x0, t.x0), into->y0 = std::min(into->y0, t.y0);
        into->x1 = std::max(into->x1, t.x1), into->y1 = std::max(into->y1, t.y1);
        continued[static_cast<std::size_t>(into - labels.data())] = t.characters.back() == ',';
    }
    return labels;
}

// The box of the axes of a projection: its left side the depth axis's line, its right side the first
// column right of it with ink all its height (the texts left out): left, right, top, bottom.
std::optional<std::array<int, 4>> axes_box(const test::ScreenPicture& s) {
    const auto axes = value_axes(s);
    if (axes.empty()) return std::nullopt;
    const auto [left, top, bottom] = axes.front().line;
    std::set<std::pair<int, int>> text_ink;
    for (const test::Glyph& g : s.glyphs) text_ink.insert(g.pixels.begin(), g.pixels.end());
    for (int right = left + 8; right < s.image.width; ++right) {
        bool side = true;
        for (int y = top + 2; y <= bottom - 2 && side; ++y) side = s.ink(right, y) && !text_ink.contains({right, y});
        if (side) return std::array<int, 4>{left, right, top, bottom};
    }
    return std::nullopt;
}

// Each label of line numbers names the lines beside it, the lines' profiles (profile_of) drawn on the
// page's own scales, fitted to its axes' labels (the horizontal axis's labels level in the bottom row
// of numbers, the depth axis's in its column), as far as they lie inside the box of the axes:
// - every line crossing the label height (90 m, three quarters of the depth range) inside the box is
//   written in one label, once; lines whose crossings coincide share one label;
// - a label's lines are neighbours: no other line crosses the label height between two of them;
// - each of a label's lines stands nearer the label's box (its whole box, wherever the label stands
//   along its lines) than any other line does;
// - the ink nearest the label (the texts' left out) lies on one of its own lines.
void expect_labels_name_their_lines(const test::ScreenPicture& s, const std::vector<SpreadLine>& lines) {
    std::map<int, std::vector<std::pair<double, double>>> rows;  // by row: value, column
    for (const auto& [n, t] : test::texts_of(s))
        if (numeric(t.characters) && t.characters.size() > 1 && test::up_of(t) == std::pair{0, -1})
            rows[(t.y0 + t.y1) / 2].push_back({std::stod(t.characters), 0.5 * (t.x0 + t.x1)});
    std::vector<std::pair<double, double>> bottom;
    for (const auto& [row, labels] : rows)
        if (labels.size() >= 2) bottom = labels;  // the lowest row of two numbers or more
    ASSERT_GE(bottom.size(), 2u);
    const Fit across = fitted(bottom);
    const auto axes = value_axes(s);
    ASSERT_FALSE(axes.empty());
    std::vector<std::pair<double, double>> depths;
    for (const test::Text& t : axes.front().labels) depths.push_back({std::stod(t.characters), 0.5 * (t.y0 + t.y1)});
    ASSERT_GE(depths.size(), 2u);
    const Fit down = fitted(depths);
    const auto box = axes_box(s);
    ASSERT_TRUE(box.has_value());
    const auto [left, right, top, low] = *box;
    const auto inside = [&](double x, double y) { return x > left + 1 && x < right - 1 && y > top + 1 && y < low - 1; };
    // each line's points on the page inside the box, a quarter of a pixel apart, and its crossing
    std::map<int, std::vector<std::pair<double, double>>> drawn;
    std::map<int, double> column;
    for (const SpreadLine& l : lines) {
        std::vector<std::pair<double, double>> page;
        for (const auto& [north, depth] : profile_of(l)) page.push_back({(north - across.offset) / across.scale, (-depth - down.offset) / down.scale});
        auto& points = drawn[l.number];
        for (std::size_t k = 1; k < page.size(); ++k) {
            const auto [ax, ay] = page[k - 1];
            const auto [bx, by] = page[k];
            const int steps = 1 + static_cast<int>(4.0 * std::hypot(bx - ax, by - ay));
            for (int i = 0; i <= steps; ++i) {
                const double f = static_cast<double>(i) / steps, x = ax + f * (bx - ax), y = ay + f * (by - ay);
                if (inside(x, y)) points.push_back({x, y});
            }
        }
        const double row = (-90.0 - down.offset) / down.scale;
        for (std::size_t k = 1; k < page.size(); ++k)
            if (page[k - 1].second <= row && page[k].second > row) {
                const double x = page[k - 1].first + (row - page[k - 1].second) / (page[k].second - page[k - 1].second) * (page[k].first - page[k - 1].first);
                if (inside(x, row)) column[l.number] = x;
                break;
            }
    }
    ASSERT_FALSE(column.empty());
    const std::vector<NumberLabel> labels = number_labels(s);
    const auto to_box = [](const NumberLabel& l, double x, double y) {
        return std::hypot(std::max({l.x0 - x, 0.0, x - l.x1}), std::max({l.y0 - y, 0.0, y - l.y1}));
    };
    const auto reach = [&](const NumberLabel& l, int line) {
        double d = 1e9;
        for (const auto& [x, y] : drawn[line]) d = std::min(d, to_box(l, x, y));
        return d;
    };
    std::set<std::pair<int, int>> text_ink;
    for (const test::Glyph& g : s.glyphs) text_ink.insert(g.pixels.begin(), g.pixels.end());
    std::map<int, std::size_t> label_of;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const NumberLabel& l = labels[k];
        for (const int line : l.lines) {
            EXPECT_FALSE(label_of.contains(line)) << "line " << line << " is written twice, in " << l.named();
            label_of[line] = k;
            EXPECT_TRUE(column.contains(line)) << "line " << line << " of the label " << l.named() << " crosses nowhere";
        }
        double own = 0.0, first = 1e9, last = -1e9;
        for (const int line : l.lines) {
            own = std::max(own, reach(l, line));
            if (column.contains(line)) first = std::min(first, column.at(line)), last = std::max(last, column.at(line));
        }
        for (const auto& [other, points] : drawn) {
            if (std::find(l.lines.begin(), l.lines.end(), other) != l.lines.end()) continue;
            EXPECT_LT(own, reach(l, other)) << "the label " << l.named() << " stands " << reach(l, other) << " pixels from line "
                                            << other << ", " << own << " from the farthest of its own";
            if (column.contains(other)) {
                EXPECT_FALSE(column.at(other) > first + 0.25 && column.at(other) < last - 0.25)
                    << "line " << other << " crosses at " << column.at(other) << " between the lines of the label " << l.named();
            }
        }
        // the ink nearest the label: on one of its own lines (as near it as any other line's)
        double nearest = 1e9;
        std::pair<int, int> at{-1, -1};
        for (int y = top + 2; y <= low - 2; ++y)
            for (int x = left + 2; x <= right - 2; ++x)
                if (s.ink(x, y) && !text_ink.contains({x, y}) && to_box(l, x, y) < nearest) nearest = to_box(l, x, y), at = {x, y};
        ASSERT_GE(at.first, 0);
        const auto from_ink = [&](int line) {
            double d = 1e9;
            for (const auto& [x, y] : drawn[line]) d = std::min(d, std::hypot(x - at.first, y - at.second));
            return d;
        };
        double mine = 1e9, others = 1e9;
        int other_line = 0;
        for (const auto& [line, points] : drawn) {
            if (std::find(l.lines.begin(), l.lines.end(), line) != l.lines.end()) mine = std::min(mine, from_ink(line));
            else if (from_ink(line) < others) others = from_ink(line), other_line = line;
        }
        // (a marker's circle reaches some 3 pixels from its line)
        EXPECT_LE(mine, std::min(others + 1.0, 4.0)) << "the ink nearest the label " << l.named() << ", at " << at.first << ", " << at.second
                                                     << ", is not its own lines' (" << mine << " pixels from them, " << others << " from line " << other_line << ")";
    }
    for (const auto& [a, xa] : column) {
        EXPECT_TRUE(label_of.contains(a)) << "line " << a << ", crossing at " << xa << ", has no number";
        for (const auto& [b, xb] : column) {
            if (a < b && std::fabs(xa - xb) < 0.25 && label_of.contains(a) && label_of.contains(b)) {
                EXPECT_EQ(label_of.at(b), label_of.at(a)) << "lines " << a << " and " << b << " coincide but are written apart";
            }
        }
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
        {"long_plots", Data::semi, "plots.inp", {"horizontal_projection", "vertical_projection", "line_characteristic", "line_profile"}},
        {"spread_breakline", Data::spread, "breakline.inp", {"transient_tension", "transient_track", "transient_time_series"}},
        {"spread_plots", Data::spread, "plots.inp", {"horizontal_projection", "vertical_projection", "line_characteristic", "line_profile"}},
        {"twelve_breakline", Data::twelve, "breakline.inp", {"transient_tension", "transient_track", "transient_time_series"}},
        {"twelve_plots", Data::twelve, "plots.inp", {"horizontal_projection", "vertical_projection", "line_characteristic", "line_profile"}},
        {"restoring", Data::semi, "restoring.inp", {"restoring_force"}},
        {"spread_restoring", Data::spread, "restoring.inp", {"restoring_force"}},
        {"barge_restoring", Data::barge, "restoring.inp", {"restoring_force"}},
    };
    return all;
}

// Every display the guide names (800 x 600, 1024 x 768, 1366 x 768, 1280 x 800, the default 1280 x
// 1024, 1920 x 1080) and displays between them where labels were lost or moved off their ticks
// (1190 x 744, 1344 x 840, 1440 x 900, 1459 x 912, 1497 x 936), 1137 x 711 (where "9, 10, 11, 12"
// stood beside lines 1 to 4) and, for the transients and the restoring force, 1920 x 1200 (where a
// turned time series' top label "9604.0" ran through the line under the page's header). The guide
// says a time series' band keeps two labels or more from 800 x 600 up, upright or turned: every
// display here is as large.
std::vector<Case> cases() {
    std::vector<Case> all;
    for (const Run& r : runs()) {
        for (const std::string screen : {"800x600", "1024x768", "1137x711", "1190x744", "1280x800", "1344x840", "1366x768",
                                         "1440x900", "1459x912", "1497x936", "1280x1024", "1920x1080"})
            for (const int code : {72, -72}) all.push_back({r, code, screen});
        if (std::string(r.answers) != "plots.inp")
            for (const int code : {72, -72}) all.push_back({r, code, "1920x1200"});
    }
    return all;
}

// The value axes of each kind of page: a time series has three bands, the restoring force the
// force's and the tension's axes, every other page one (the reading above finds them all).
std::size_t value_axes_of(const std::string& kind) {
    if (kind == "transient_time_series") return 3;
    return kind == "restoring_force" ? 2 : 1;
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
        const std::vector<ValueAxis> axes = value_axes(s);
        expect_value_axes_read(axes);
        EXPECT_EQ(axes.size(), value_axes_of(kind));
        // the horizontal axes too (a 245-pixel axis of the vertical projection from -99000 to -1000 m
        // kept "-80000" and "-40000"), but the plan's, among whose lines its line numbers stand
        if (kind != "horizontal_projection") {
            SCOPED_TRACE("the horizontal axes");
            expect_value_axes_read(value_axes(across_the_diagonal(s)));
        }
        if (kind == "horizontal_projection" || kind == "vertical_projection") expect_line_numbers_clear(s);
        if (kind == "vertical_projection" && c.run.data != Data::semi) expect_labels_name_their_lines(s, spread_lines(c.run.data));
    }
}

INSTANTIATE_TEST_SUITE_P(NamedDisplays, ScreenLabels, testing::ValuesIn(cases()), [](const testing::TestParamInfo<Case>& info) {
    std::string screen = info.param.screen == "1280x1024" ? "default" : info.param.screen;
    if (const auto x = screen.find('x'); x != std::string::npos) screen[x] = '_';
    return std::string(info.param.run.name) + (info.param.code < 0 ? "_turned_" : "_") + screen;
});

// ---- each label of the vertical projection beside the lines it names

// Lines evenly spread round the vessel at north 4200 m, east -6100 m: n lines numbered from `first`, the
// k-th (from 0) at (k + 1/2) 360/n degrees from north, from a fairlead 20 m out from the vessel's
// middle in its direction, so that at ROTZ 0 the k-th and the (n-1-k)-th project onto one another
// ("1, 16" of 16 lines 22.5 degrees apart), on the barge's line characteristic.
std::vector<SpreadLine> evenly_spread_lines(int n, int first) {
    std::vector<SpreadLine> lines;
    for (int k = 0; k < n; ++k) {
        const double direction = (k + 0.5) * 360.0 / n;
        lines.push_back({first + k, 4200.0 + 20.0 * std::cos(direction * std::numbers::pi / 180.0), direction});
    }
    return lines;
}
std::string evenly_spread(int n, int first) {
    std::string text = "' Lines evenly spread\nVESSEL POSITION\nEvenly spread lines\n'  x1ves  x2ves  x3ves  head\n  4200.0  -6100.0  0.0  0.0\n";
    for (const SpreadLine& l : evenly_spread_lines(n, first)) {
        const double a = l.direction * std::numbers::pi / 180.0;
        char data[160];
        std::snprintf(data, sizeof data, "LINE DATA\n  %d  1  1  0  1\n  %.4f  %.4f\n  %.4f  800.0  0.0\n", l.number, 20.0 * std::cos(a),
                      20.0 * std::sin(a), l.direction);
        text += data;
    }
    const std::string barge = test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "examples/spread4.pel");
    return text + barge.substr(barge.find("LINE CHARACTERISTIC DATA"));
}

// The answers: the system read (on the barge's vessel data, 3 DOF), then the vertical projection of all
// its lines at ROTZ 0 within the limits given, on the screen upright (72) and turned (-72), a page each.
std::string projection_answers(const std::string& limits) {
    std::string text = " @ BATCH ON\n n ' Long-term simulation ? (N)\n 3 ' Number of degrees of freedom (3 or 6)\n REPORT.DAT\n"
                       " n ' Append data to file if it already exists ? (N)\n Vertical projection\n /\n"
                       " READ SYSTEM ' SYSTEM\n MOORING SYSTEM ' SYSTEM READ\n spread.pel\n"
                       " ALL DATA (as listed above) ' SYSTEM READ\n barge.kor\n n ' Do you want to use a \"strip\" model ? (N)\n"
                       " Return ' SYSTEM READ\n PRINT/DRAW/STORE SYSTEM ' SYSTEM\n";
    for (const int code : {72, -72})
        text += " DRAW VERTICAL PROJECTION OF VESSEL ' PRINT/DRAW/STORE POSITIONING SYSTEM DATA\n A ' Line number\n 0 ' Angle ROTZ (deg)\n"
                " 0 ' Number of points for drawing vessel contour in XZ plane)\n " + limits + " ' Lower and upper X and Y ranges\n"
                " YES ' Plot on screen ? (Y)\n " + std::to_string(code) + " ' Plotting device\n NO ' Plot to file ? (N)\n"
                " NO ' Do you want to set NEW RANGES on plot? (N)\n";
    return text + " Return ' PRINT/DRAW/STORE POSITIONING SYSTEM DATA\n Terminate ' SYSTEM\n";
}

// The systems with the limits of their projection: lines evenly spread, 8, 12, 16 and 24 of them and 24
// numbered 77 to 100 (the 16 lines' labels "7, 10" to "1, 16" were written over one another, the 24
// lines' too); the twelve lines in three groups drawn from 8700 to 10500 m ("9, 10, 11, 12" over "1,
// 2, 3, 4"), from 8800 to 10400 m and near the groups, 9300 to 9900 m; the 16-line spread in groups
// whole, and near one side's lines (-7250 to -7050 m: the crossings of lines 1 and 16, 2 and 15, 3
// and 14, 4 and 13, some 10 m or two to three characters apart, whose labels stood nearer the
// neighbouring lines than their own); and the twelve lines numbered across three groups.
struct NumbersCase {
    const char* name;
    int evenly = 0, first = 1;  // lines evenly spread (how many, the first number), or
    Data data = Data::spread;   // the spread
    const char* limits = "3300 5100 0 120";
    std::string screen = "";
};
void PrintTo(const NumbersCase& c, std::ostream* os) { *os << c.name << " " << c.screen; }

// On the displays the guide names (800 x 600 to 1920 x 1080) and on 1137 x 711 and 1920 x 1200, in the
// plot area of the window the program opens there, upright and turned.
std::vector<NumbersCase> numbers_cases() {
    const NumbersCase systems[] = {{"evenly_8", 8},
                                   {"evenly_12", 12},
                                   {"evenly_16", 16},
                                   {"evenly_24", 24},
                                   {"evenly_77_to_100", 24, 77},
                                   {"twelve", 0, 1, Data::twelve, "8700 10500 0 120"},
                                   {"twelve_narrower", 0, 1, Data::twelve, "8800 10400 0 120"},
                                   {"twelve_near", 0, 1, Data::twelve, "9300 9900 0 120"},
                                   {"spread", 0, 1, Data::spread, "-8400 -6300 0 120"},
                                   {"spread_near", 0, 1, Data::spread, "-7250 -7050 0 120"},
                                   {"across", 0, 1, Data::across, "4200 5800 0 120"}};
    std::vector<NumbersCase> all;
    for (const NumbersCase& system : systems)
        for (const std::string screen : {"800x600", "1024x768", "1366x768", "1280x800", "1280x1024", "1920x1080", "1137x711", "1920x1200"}) {
            NumbersCase c = system;
            c.screen = screen;
            all.push_back(c);
        }
    return all;
}

class ProjectionNumbers : public testing::TestWithParam<NumbersCase> {};

// Each label names the lines beside it (expect_labels_name_their_lines); no text touches another, the
// numbers stand on clear ground, inside the frame and off its lines.
TEST_P(ProjectionNumbers, EachLabelNamesTheLinesBesideIt) {
    const NumbersCase& c = GetParam();
    test::ProgramFolder dir;
    for (const char* f : {"examples/barge.kor", "examples/barge_damping.kor"}) dir.copy_from_source(f);
    dir.write("spread.pel", c.evenly > 0 ? evenly_spread(c.evenly, c.first)
                            : c.data == Data::spread ? spread_of_sixteen()
                            : c.data == Data::twelve ? twelve_in_three_groups()
                                                     : twelve_across_three_groups());
    dir.write("PELHOR.INP", projection_answers(c.limits));
    test::RunOptions options;
    options.environment = {{"PELHOR_SCREEN", "memory"}, {"PELHOR_SCREEN_DUMP", dir.path().string()}, {"PELHOR_SCREEN_SIZE", c.screen}};
    const auto run = dir.run({"-L"}, options);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<SpreadLine> lines = c.evenly > 0 ? evenly_spread_lines(c.evenly, c.first) : spread_lines(c.data);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page == 1 ? "upright" : "turned");
        ASSERT_TRUE(dir.exists(test::page_file(page, ".png")));
        test::ScreenPicture p;
        p.image = test::read_png(dir.file(test::page_file(page, ".png")));
        p.glyphs = test::glyphs_of(test::file_text(dir.file(test::page_file(page, ".txt"))));
        test::expect_text_inside_the_frame(p);
        test::expect_texts_clear(p);
        const test::ScreenPicture s = upright(p, page == 2);
        expect_line_numbers_clear(s);
        expect_labels_name_their_lines(s, lines);
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, ProjectionNumbers, testing::ValuesIn(numbers_cases()), [](const testing::TestParamInfo<NumbersCase>& info) {
    std::string screen = info.param.screen;
    screen[screen.find('x')] = '_';
    return std::string(info.param.name) + "_" + screen;
});

// ---- the numbers of the vertical projection in the plot file

// A piece of ink of a rendered page: its pixels and their extent.
struct Piece {
    std::vector<std::pair<int, int>> pixels;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    void add(const Piece& p) {
        pixels.insert(pixels.end(), p.pixels.begin(), p.pixels.end());
        x0 = std::min(x0, p.x0), y0 = std::min(y0, p.y0), x1 = std::max(x1, p.x1), y1 = std::max(y1, p.y1);
    }
};

// The pieces of ink (pixels touching one another) of a rendered page inside a box: left, right, top,
// bottom.
std::vector<Piece> pieces_of_ink(const test::Image& page, const std::array<int, 4>& box) {
    const auto [left, right, top, bottom] = box;
    const auto dark = [&](int x, int y) { return x >= left && x <= right && y >= top && y <= bottom && page.at(x, y)[0] < 128; };
    std::vector<Piece> pieces;
    std::set<std::pair<int, int>> seen;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            if (!dark(x, y) || !seen.insert({x, y}).second) continue;
            Piece piece;
            std::vector<std::pair<int, int>> stack{{x, y}};
            while (!stack.empty()) {
                const auto [u, v] = stack.back();
                stack.pop_back();
                piece.add({{{u, v}}, u, v, u, v});
                for (int dv = -1; dv <= 1; ++dv)
                    for (int du = -1; du <= 1; ++du)
                        if (dark(u + du, v + dv) && seen.insert({u + du, v + dv}).second) stack.push_back({u + du, v + dv});
            }
            pieces.push_back(std::move(piece));
        }
    return pieces;
}

// The vertical projection of plots.inp in its plot file (pel022.ps, upright, rendered at 150 dpi): on
// the twelve lines in three close groups and on the 16-line spread, the limits of the screen's runs,
// and on the semi-submersible as the guide shows it. The file draws its texts as strokes, so the
// labels are read as the picture shows them: the pieces of ink inside the box of the axes that are
// neither the axes' (touching the box's sides: the sides and their ticks) nor the lines' (touching a
// line's profile, the catenary of reach_at_drop from its fairlead 10 m deep, the line with its markers
// and its run on the bed being one piece), gathered into blobs: the pieces (digits, commas) within a
// character's height of one another are one label, its rows too. The lines cross the label height
// (three quarters of the depth range) where crossings() puts them; on the semi-submersible, whose
// lines all reach the bed at the box's bottom, where its lines' ink stands in the row of the label
// height. The crossings fall into groups as the program joins the numbers: crossings less than three
// characters' widths apart (a number's own box, two characters wide, and a character's width between
// boxes) are one label's. Each label stands beside its own group: as many blobs as groups, each within
// two characters' heights of a crossing and nearer every crossing of one group than any crossing of
// the others by half a character's width, a different group for each blob (the program before wrote
// "5, 6, 7, 8, 9, 10, 11, 12" as one label left of lines 5 to 8, and lines 9 to 12 had none; "9, 10,
// 11, 12" written over "5, 6, 7, 8" reads as one blob beside lines 5 to 8).
struct FileCase {
    Data data;
    double north_low, north_high, depth;  // the limits of the axes: horizontal, and depth from 0
    std::size_t groups;                   // the groups of crossings (as a check of the fixture)
};

TEST(VerticalProjectionFile, EachLabelStandsBesideItsOwnGroupOfLines) {
    const FileCase file_cases[] = {
        {Data::twelve, 8800.0, 10400.0, 120.0, 3}, {Data::spread, -8400.0, -6300.0, 120.0, 2}, {Data::semi, -500.0, 1000.0, 200.0, 2}};
    for (const FileCase& c : file_cases) {
        SCOPED_TRACE(c.data == Data::twelve ? "twelve lines" : c.data == Data::spread ? "16-line spread" : "semi-submersible");
        test::ProgramFolder dir;
        prepare(dir, c.data, answers_on_the_data({"plots", c.data, "plots.inp", {}}));
        const auto run = dir.run({"-L"});
        ASSERT_EQ(run.status, 0) << run.err;
        constexpr int dpi = 150;
        test::Image page;
        if (!test::render(dir.path(), "pel022.ps", page, dpi)) return test::skip_without_ghostscript();
        const auto [left, right, top, bottom] = test::box_of_axes(page, dpi);
        ASSERT_LT(left + 600, right);
        ASSERT_LT(top + 600, bottom);
        // the pixel of a point (north, depth): a pixel's ink covers the square from its corner to
        // the next, the box's sides drawn through the middles of their pixels
        const auto x_of = [&](double north) { return left + 0.5 + (right - left) * (north - c.north_low) / (c.north_high - c.north_low); };
        const auto y_of = [&](double depth) { return top + 0.5 + (bottom - top) * depth / c.depth; };
        const double row = y_of(0.75 * c.depth);
        // every line's profile: 800 kN at its fairlead 10 m deep, its anchor 100 m below
        const std::map<int, double> north = crossings(c.data);
        std::map<int, std::vector<std::pair<double, double>>> by_line;
        for (int drop = 0; drop <= 100 && !north.empty(); ++drop)
            for (const auto& [line, n] : north_at(c.data, reach_at_drop(800.0, 100.0, drop, SPREAD_CHAIN)))
                by_line[line].push_back({x_of(n), y_of(10.0 + drop)});
        std::vector<std::vector<std::pair<double, double>>> profiles;
        for (auto& [line, points] : by_line) profiles.push_back(std::move(points));
        const auto on_a_profile = [&](int x, int y) {
            for (const auto& p : profiles)
                for (std::size_t k = 1; k < p.size(); ++k) {
                    const double ax = p[k - 1].first, ay = p[k - 1].second, dx = p[k].first - ax, dy = p[k].second - ay;
                    const double t = std::clamp(((x + 0.5 - ax) * dx + (y + 0.5 - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
                    if (std::hypot(x + 0.5 - ax - t * dx, y + 0.5 - ay - t * dy) < 2.0) return true;
                }
            return false;
        };
        // the labels' pieces, and the columns of the lines' ink in the row of the label height
        std::vector<Piece> pieces;
        std::set<int> line_ink;
        for (Piece& p : pieces_of_ink(page, {left, right, top, bottom})) {
            bool drawing = p.x0 <= left + 1 || p.x1 >= right - 1 || p.y0 <= top + 1 || p.y1 >= bottom - 1;
            for (std::size_t k = 0; k < p.pixels.size() && !drawing; ++k) drawing = on_a_profile(p.pixels[k].first, p.pixels[k].second);
            if (!drawing) pieces.push_back(std::move(p));
            else
                for (const auto& [x, y] : p.pixels)
                    if (y == static_cast<int>(row)) line_ink.insert(x);
        }
        ASSERT_FALSE(pieces.empty());
        // a character's height: the tallest piece (a digit); its width some 0.7 of it
        int height = 0;
        for (const Piece& p : pieces) height = std::max(height, p.y1 - p.y0 + 1);
        const double width = 0.7 * height;
        // the labels: pieces less than a character's height apart, gathered
        std::vector<Piece> blobs;
        std::vector<int> blob_of(pieces.size(), -1);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (blob_of[i] >= 0) continue;
            blob_of[i] = static_cast<int>(blobs.size());
            Piece blob;
            for (std::vector<std::size_t> pending{i}; !pending.empty();) {
                const Piece& p = pieces[pending.back()];
                pending.pop_back();
                blob.add(p);
                for (std::size_t k = 0; k < pieces.size(); ++k) {
                    const Piece& q = pieces[k];
                    if (blob_of[k] < 0 && std::max({p.x0 - q.x1, q.x0 - p.x1, p.y0 - q.y1, q.y0 - p.y1}) - 1 < height) {
                        blob_of[k] = blob_of[i];
                        pending.push_back(k);
                    }
                }
            }
            blobs.push_back(std::move(blob));
        }
        // the crossings along the label height (column, line; on the semi-submersible the middles of
        // the runs of its lines' ink, line 0), in groups
        std::vector<std::pair<double, int>> along;
        for (const auto& [line, n] : north) along.push_back({x_of(n), line});
        // (the box's sides and their ticks are no line's)
        std::erase_if(line_ink, [&](int x) { return x < left + 2 * height || x > right - 2 * height; });
        for (auto x = line_ink.begin(); north.empty() && x != line_ink.end();) {
            int end = *x;
            while (line_ink.contains(end + 1)) ++end;
            along.push_back({0.5 * (*x + end) + 0.5, 0});
            x = line_ink.upper_bound(end);
        }
        std::sort(along.begin(), along.end());
        ASSERT_FALSE(along.empty());
        std::vector<std::vector<std::pair<double, int>>> group_of{{along.front()}};
        for (std::size_t k = 1; k < along.size(); ++k) {
            const double gap = along[k].first - along[k - 1].first;
            // the groups stand well apart and the lines of a group well within the distance (a
            // crossing near it would be joined or not by a fraction of a pixel)
            EXPECT_TRUE(gap < 2.0 * width || gap > 4.0 * width) << "lines " << along[k - 1].second << " and " << along[k].second << " cross " << gap << " pixels apart";
            if (gap < 3.0 * width) group_of.back().push_back(along[k]);
            else group_of.push_back({along[k]});
        }
        ASSERT_EQ(group_of.size(), c.groups);
        std::string seen;
        for (const Piece& b : blobs) seen += " (" + std::to_string(b.x0) + ".." + std::to_string(b.x1) + ", " + std::to_string(b.y0) + ".." + std::to_string(b.y1) + ")";
        seen += "; crossings in row " + std::to_string(static_cast<int>(row)) + ":";
        for (const auto& g : group_of) {
            seen += " (lines";
            for (const auto& [x, line] : g) seen += " " + std::to_string(line);
            seen += " at " + std::to_string(static_cast<int>(g.front().first)) + ".." + std::to_string(static_cast<int>(g.back().first)) + ")";
        }
        SCOPED_TRACE("labels" + seen);
        EXPECT_EQ(blobs.size(), group_of.size());
        std::vector<int> owner(group_of.size(), -1);
        for (std::size_t b = 0; b < blobs.size(); ++b) {
            const auto reach_of = [&](double x) {
                double d = 1e9;
                for (const auto& [u, v] : blobs[b].pixels) d = std::min(d, std::hypot(u + 0.5 - x, v + 0.5 - row));
                return d;
            };
            int own = -1;
            double nearest = 1e9;
            for (std::size_t g = 0; g < group_of.size(); ++g) {
                double farthest = 0.0, other = 1e9;
                for (std::size_t h = 0; h < group_of.size(); ++h)
                    for (const auto& [x, line] : group_of[h]) {
                        const double d = reach_of(x);
                        if (h == g) farthest = std::max(farthest, d);
                        else other = std::min(other, d);
                        nearest = std::min(nearest, d);
                    }
                if (farthest + 0.5 * width < other) own = static_cast<int>(g);
            }
            EXPECT_GE(own, 0) << "the label at " << blobs[b].x0 << ", " << blobs[b].y0 << " stands beside no one group of lines";
            EXPECT_LT(nearest, 2.0 * height) << "the label at " << blobs[b].x0 << ", " << blobs[b].y0 << " stands " << nearest << " pixels from the nearest crossing";
            if (own < 0) continue;
            EXPECT_EQ(owner[static_cast<std::size_t>(own)], -1) << "two labels beside the lines crossing at " << group_of[static_cast<std::size_t>(own)].front().first;
            owner[static_cast<std::size_t>(own)] = static_cast<int>(b);
        }
    }
}

}  // namespace
}  // namespace pelhor
