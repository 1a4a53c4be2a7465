// Every plot kind as the program draws it on the screen (plot code 72, the memory display, in the font
// it selects at start): the semi-submersible's answer files (examples/semisub), and the same files run
// on the bundled barge's data (examples/spread4.pel, barge.kor), each with one of its plots sent to the
// screen instead of a plot file. The screen dump gives the window's picture and where each character
// of the plot's texts was drawn; the picture is then read as a reader would:
// - the dot of every i and j stands apart from its stem;
// - no zero has slash ink inside its oval (one hole, not two or three);
// - no two texts run into each other (tick labels, titles, captions), except texts written at one
//   place on purpose (the numbers of lines that coincide in a projection);
// - no text touches a frame line (a straight run of ink 40 pixels or longer).
// With PELHOR_SCREEN_RENDERS naming a folder each picture is copied there as screen_<kind>.png
// (scripts/screen_renders.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "examples/example_run.h"
#include "graphics/rendered_page.h"
#include "program_run.h"

namespace pelhor {
namespace {

using test::ProgramFolder;

struct Plot {
    const char* name;     // the picture's name
    bool barge;           // the barge's data instead of the semi-submersible's
    const char* answers;  // the answer file (examples/semisub, or the barge's main job)
    int which;            // its which-th plot goes to the screen
    int moved = 0;        // questions the plot asks after its plotting device, before "Plot to file ?"
};

void PrintTo(const Plot& plot, std::ostream* os) { *os << plot.name; }

const std::vector<Plot>& every_plot() {
    static const std::vector<Plot> plots{
        {"restoring_force", false, "restoring.inp", 1},
        {"maximum_tension", false, "tensions.inp", 1},
        {"minimum_tension", false, "tensions.inp", 4},
        {"horizontal_projection", false, "plots.inp", 1},
        {"vertical_projection", false, "plots.inp", 2},
        {"line_characteristic", false, "plots.inp", 3},
        {"line_profile", false, "plots.inp", 4, 2},
        {"transient_tension", false, "breakline.inp", 1},
        {"transient_track", false, "breakline.inp", 2},
        {"transient_time_series", false, "breakline.inp", 3},
        {"barge_restoring_force", true, "restoring.inp", 1},
        {"barge_maximum_tension", true, "PELHOR.INP", 1},
        {"barge_horizontal_projection", true, "plots.inp", 1},
        {"barge_vertical_projection", true, "plots.inp", 2},
        {"barge_line_characteristic", true, "plots.inp", 3},
        {"barge_line_profile", true, "plots.inp", 4, 2},
        {"barge_transient_tension", true, "breakline.inp", 1},
        {"barge_transient_track", true, "breakline.inp", 2},
        {"barge_transient_time_series", true, "breakline.inp", 3},
    };
    return plots;
}

// The answer file with its which-th plot on the screen at code 72 instead of in a file.
std::string to_the_screen(const std::string& text, const Plot& plot) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::string out;
    int seen = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const bool question = l.find("' Plot on screen") != std::string::npos || l.find("' Plot to screen") != std::string::npos;
        if (question && ++seen == plot.which && i + 1 < lines.size()) {
            const std::size_t first = lines[i + 1].find_first_not_of(' ');
            const bool to_file = first != std::string::npos && (lines[i + 1][first] == 'Y' || lines[i + 1][first] == 'y');
            std::size_t after = i + (to_file ? 3 : 2);
            out += " YES\n 72\n";
            for (int k = 0; k < plot.moved && after < lines.size(); ++k) out += lines[after++] + "\n";
            out += " NO\n";
            i = after - 1;
            continue;
        }
        out += l + "\n";
    }
    EXPECT_EQ(seen >= plot.which, true) << plot.answers << " has " << seen << " plots";
    return out;
}

// The barge in place of the semi-submersible: its system and vessel files and its name in the run's
// title, three degrees of freedom.
std::string on_the_barge(const std::string& text) {
    std::istringstream in(text);
    std::string out;
    for (std::string l; std::getline(in, l);) {
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"semisub.pel", "spread4.pel"},
                                       std::pair<std::string, std::string>{"semisub.kor", "barge.kor"},
                                       std::pair<std::string, std::string>{"Semi-submersible", "Spread-moored barge"}})
            if (const auto at = l.find(from); at != std::string::npos) l.replace(at, from.size(), to);
        if (l.find("' Number of degrees of freedom") != std::string::npos) l = " 3 ' Number of degrees of freedom";
        out += l + "\n";
    }
    return out;
}

// A character of the plot's texts: its code, the number of its text, its own pixels and their box.
struct Glyph {
    int code = 0, text = 0, x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    std::set<std::pair<int, int>> pixels;
    bool own(int x, int y) const { return pixels.contains({x, y}); }
};

struct Screen {
    test::Image image;
    std::vector<Glyph> glyphs;
    bool ink(int x, int y) const {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return false;
        const auto p = image.at(x, y);
        return p[0] != 255 || p[1] != 255 || p[2] != 255;
    }
};

// Runs the plot and reads the screen's picture and its characters.
Screen draw(const Plot& plot) {
    ProgramFolder dir;
    if (plot.barge)
        for (const char* f : {"examples/spread4.pel", "examples/barge.kor", "examples/barge_damping.kor"})
            dir.copy_from_source(f);
    else
        test::copy_folder(dir, "examples/semisub");
    const std::string source = std::string(plot.barge && std::string(plot.answers) == "PELHOR.INP" ? "examples/" : "examples/semisub/") + plot.answers;
    std::string answers = test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / source);
    if (plot.barge) answers = on_the_barge(answers);
    dir.write("PELHOR.INP", to_the_screen(answers, plot));
    test::RunOptions options;
    options.environment = {{"PELHOR_SCREEN", "memory"}, {"PELHOR_SCREEN_DUMP", dir.path().string()}};
    const auto run = dir.run({"-L"}, options);
    EXPECT_EQ(run.status, 0) << run.err;
    Screen s;
    s.image = test::read_png(dir.file("window01.png"));
    std::ifstream in(dir.file("window01.txt"));
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        Glyph g;
        std::size_t n = 0;
        fields >> g.code >> g.text >> n;
        for (int x = 0, y = 0; n > 0 && fields >> x >> y; --n) {
            g.pixels.insert({x, y});
            g.x0 = std::min(g.x0, x), g.y0 = std::min(g.y0, y), g.x1 = std::max(g.x1, x), g.y1 = std::max(g.y1, y);
        }
        EXPECT_EQ(n, 0u) << line;
        if (!g.pixels.empty()) s.glyphs.push_back(std::move(g));
    }
    if (const char* folder = std::getenv("PELHOR_SCREEN_RENDERS"); folder != nullptr && *folder != '\0')
        std::filesystem::copy_file(dir.file("window01.png"), std::filesystem::path(folder) / ("screen_" + std::string(plot.name) + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    return s;
}

// The texts' characters in order, and the box of all of them.
struct Text {
    std::string characters;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int first_x = 0, first_y = 0, last_x = 0, last_y = 0;  // centres of the first and the last character
};
std::map<int, Text> texts_of(const Screen& s) {
    std::map<int, Text> texts;
    for (const Glyph& g : s.glyphs) {
        Text& t = texts[g.text];
        if (t.characters.empty()) t.first_x = g.x0 + g.x1, t.first_y = g.y0 + g.y1;
        t.last_x = g.x0 + g.x1, t.last_y = g.y0 + g.y1;
        t.characters += static_cast<char>(g.code);
        t.x0 = std::min(t.x0, g.x0), t.y0 = std::min(t.y0, g.y0);
        t.x1 = std::max(t.x1, g.x1), t.y1 = std::max(t.y1, g.y1);
    }
    return texts;
}

// The direction from a character's foot to its top in the picture: (0, -1) for level text, (-1, 0) for
// text written upwards, (0, 0) for text at another angle.
std::pair<int, int> up_of(const Text& t) {
    const int dx = t.last_x - t.first_x, dy = t.last_y - t.first_y;
    if (dx == 0 && dy == 0) return {0, -1};
    // the characters' centres stand a little up and down on a level text (capitals, small letters)
    if (std::abs(dx) > 8 * std::abs(dy)) return dx > 0 ? std::pair{0, -1} : std::pair{0, 1};
    if (std::abs(dy) > 8 * std::abs(dx)) return dy < 0 ? std::pair{-1, 0} : std::pair{1, 0};
    return {0, 0};
}

// The dot of an i or j stands apart: its pixels on its top side do not join, side by side or corner to
// corner, the pixels on its foot side (a dot that touches the stem reads as an l).
bool dot_apart(const Glyph& g, std::pair<int, int> up) {
    const auto [ux, uy] = up;
    const auto top = [&](int x, int y) { return ux == 0 ? y == (uy < 0 ? g.y0 : g.y1) : x == (ux < 0 ? g.x0 : g.x1); };
    const auto foot = [&](int x, int y) { return ux == 0 ? y == (uy < 0 ? g.y1 : g.y0) : x == (ux < 0 ? g.x1 : g.x0); };
    std::set<std::pair<int, int>> reached;
    std::vector<std::pair<int, int>> stack;
    for (const auto& p : g.pixels)
        if (top(p.first, p.second) && reached.insert(p).second) stack.push_back(p);
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        if (foot(x, y)) return false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (g.own(x + dx, y + dy) && reached.insert({x + dx, y + dy}).second) stack.push_back({x + dx, y + dy});
    }
    return true;
}

// Groups of pixels inside the glyph's box, not its own, that do not reach its sides: the holes of the
// glyph.
int holes(const Glyph& g) {
    const int w = g.x1 - g.x0 + 1, h = g.y1 - g.y0 + 1;
    std::vector<char> seen(static_cast<std::size_t>(w * h), 0);
    const auto index = [&](int x, int y) { return static_cast<std::size_t>((y - g.y0) * w + (x - g.x0)); };
    int count = 0;
    for (int y = g.y0; y <= g.y1; ++y)
        for (int x = g.x0; x <= g.x1; ++x) {
            if (seen[index(x, y)] != 0 || g.own(x, y)) continue;
            bool side = false;
            std::vector<std::pair<int, int>> stack{{x, y}};
            seen[index(x, y)] = 1;
            while (!stack.empty()) {
                const auto [cx, cy] = stack.back();
                stack.pop_back();
                if (cx == g.x0 || cx == g.x1 || cy == g.y0 || cy == g.y1) side = true;
                for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                    const int nx = cx + dx, ny = cy + dy;
                    if (nx < g.x0 || nx > g.x1 || ny < g.y0 || ny > g.y1 || seen[index(nx, ny)] != 0 || g.own(nx, ny)) continue;
                    seen[index(nx, ny)] = 1;
                    stack.push_back({nx, ny});
                }
            }
            if (!side) ++count;
        }
    return count;
}

// Pixels of the frame lines: straight runs of ink at least 40 pixels long, across or up.
std::set<std::pair<int, int>> frame_lines(const Screen& s) {
    constexpr int RUN = 40;
    std::set<std::pair<int, int>> line;
    for (int y = 0; y < s.image.height; ++y)
        for (int x = 0; x < s.image.width;) {
            int end = x;
            while (s.ink(end, y)) ++end;
            if (end - x >= RUN)
                for (int k = x; k < end; ++k) line.insert({k, y});
            x = end + 1;
        }
    for (int x = 0; x < s.image.width; ++x)
        for (int y = 0; y < s.image.height;) {
            int end = y;
            while (s.ink(x, end)) ++end;
            if (end - y >= RUN)
                for (int k = y; k < end; ++k) line.insert({x, k});
            y = end + 1;
        }
    return line;
}

class ScreenProgramPlots : public testing::TestWithParam<Plot> {};

TEST_P(ScreenProgramPlots, ReadAsAReaderWould) {
    const Plot& plot = GetParam();
    const Screen s = draw(plot);
    ASSERT_EQ(s.image.width, 818);
    ASSERT_EQ(s.image.height, 613);
    ASSERT_GT(s.glyphs.size(), 40u) << "the plot's characters were not listed";
    const auto texts = texts_of(s);
    int dots = 0, zeros = 0;
    for (const Glyph& g : s.glyphs) {
        const Text& t = texts.at(g.text);
        const auto up = up_of(t);
        if ((g.code == 'i' || g.code == 'j') && up != std::pair{0, 0}) {
            ++dots;
            EXPECT_TRUE(dot_apart(g, up)) << static_cast<char>(g.code) << " of \"" << t.characters << "\" at "
                                             << g.x0 << ", " << g.y0;
        }
        if (g.code == '0') {
            ++zeros;
            const int n = holes(g);
            EXPECT_EQ(n, 1) << "zero of \"" << t.characters << "\" at " << g.x0 << ", " << g.y0 << ", "
                            << g.x1 - g.x0 + 1 << " x " << g.y1 - g.y0 + 1 << " pixels";
        }
    }
    EXPECT_GT(dots, 0);
    EXPECT_GT(zeros, 0);
    // every pixel of a text with the text it belongs to
    std::map<std::pair<int, int>, int> owner;
    for (const Glyph& g : s.glyphs)
        for (const auto& p : g.pixels) owner.emplace(p, g.text);
    const auto same_place = [&](int a, int b) {
        const Text &p = texts.at(a), &q = texts.at(b);
        return p.x0 == q.x0 && p.y0 == q.y0 && p.x1 == q.x1 && p.y1 == q.y1;
    };
    std::set<std::pair<int, int>> reported;
    const auto line = frame_lines(s);
    for (const Glyph& g : s.glyphs) {
        bool on_line = false;
        for (const auto& [x, y] : g.pixels)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const std::pair<int, int> n{x + dx, y + dy};
                    const auto other = owner.find(n);
                    if (other == owner.end()) {
                        on_line = on_line || line.contains(n);
                    } else if (other->second != g.text && !same_place(g.text, other->second) &&
                               reported.insert({std::min(g.text, other->second), std::max(g.text, other->second)}).second) {
                        const Text &p = texts.at(g.text), &q = texts.at(other->second);
                        ADD_FAILURE() << "\"" << p.characters << "\" at " << p.x0 << ", " << p.y0 << " runs into \""
                                      << q.characters << "\" at " << q.x0 << ", " << q.y0;
                    }
                }
        EXPECT_FALSE(on_line) << static_cast<char>(g.code) << " of \"" << texts.at(g.text).characters << "\" at "
                              << g.x0 << ", " << g.y0 << " touches a frame line";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ScreenProgramPlots, testing::ValuesIn(every_plot()),
                         [](const testing::TestParamInfo<Plot>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelhor
