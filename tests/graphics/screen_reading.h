// Reading a screen plot as a reader would, from the picture of a screen dump and the characters listed
// beside it (PELHOR_SCREEN_DUMP): the dot of every i and j stands apart from its stem; no zero has slash
// ink inside its oval (one hole, not two or three); neighbouring characters of a text keep a clear
// pixel between them (a point that touches the next digit reads as part of it, "10" as "D"); every f
// has a crossbar across its stem and every l a flag on a straight stem (not a "/" or a ")"); no
// character fills its box (a "w" drawn as a solid block); no two
// texts run into each other (tick labels,
// titles, captions), except texts written at one place on purpose (the numbers of lines that coincide
// in a projection); no text touches a frame line (a straight run of ink 40 pixels or longer).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "graphics/rendered_page.h"

namespace pelhor::test {

// A character of the plot's texts: its code, the number of its text, its own pixels and their box.
struct Glyph {
    int code = 0, text = 0, x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    std::set<std::pair<int, int>> pixels;
    bool own(int x, int y) const { return pixels.contains({x, y}); }
};

// A screen window's picture with the characters drawn in it; ink is every pixel not of the background
// colour (white for plots on their own window, black in the dialogue's graphics area).
struct ScreenPicture {
    Image image;
    std::vector<Glyph> glyphs;
    std::array<int, 3> background{255, 255, 255};
    bool ink(int x, int y) const {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return false;
        return image.at(x, y) != background;
    }
};

// The characters listed beside a screen dump (windowNN.txt): per line the code, the text's number, the
// pixel count and the pixels; from the file's text (with the blanks, characters without pixels, where
// asked), or from the file.
inline std::vector<Glyph> glyphs_of(const std::string& text, bool blanks = false) {
    std::vector<Glyph> glyphs;
    std::istringstream in(text);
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
        if (blanks || !g.pixels.empty()) glyphs.push_back(std::move(g));
    }
    return glyphs;
}
inline std::vector<Glyph> read_glyphs(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return glyphs_of(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// The texts' characters in order, and the box of all of them.
struct Text {
    std::string characters;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int first_x = 0, first_y = 0, last_x = 0, last_y = 0;  // centres of the first and the last character
};
inline std::map<int, Text> texts_of(const ScreenPicture& s) {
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
inline std::pair<int, int> up_of(const Text& t) {
    const int dx = t.last_x - t.first_x, dy = t.last_y - t.first_y;
    if (dx == 0 && dy == 0) return {0, -1};
    // the characters' centres stand a little up and down on a level text (capitals, small letters)
    if (std::abs(dx) > 8 * std::abs(dy)) return dx > 0 ? std::pair{0, -1} : std::pair{0, 1};
    if (std::abs(dy) > 8 * std::abs(dx)) return dy < 0 ? std::pair{-1, 0} : std::pair{1, 0};
    return {0, 0};
}

// The dot of an i or j stands apart: its pixels on its top side do not join, side by side or corner to
// corner, the pixels on its foot side (a dot that touches the stem reads as an l).
inline bool dot_apart(const Glyph& g, std::pair<int, int> up) {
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

// A character's pixels by rows of its own, from its top down, each row's columns along its baseline.
inline std::map<int, std::set<int>> rows_of(const Glyph& g, std::pair<int, int> up) {
    const auto [ux, uy] = up;
    std::map<int, std::set<int>> rows;
    for (const auto& [x, y] : g.pixels) rows[-(ux * x + uy * y)].insert(-uy * x + ux * y);
    return rows;
}

// The character's pixels as rows of "#" and ".", for a failure's message.
inline std::string drawing(const Glyph& g) {
    std::string rows;
    for (int y = g.y0; y <= g.y1; ++y) {
        rows += "\n";
        for (int x = g.x0; x <= g.x1; ++x) rows += g.own(x, y) ? '#' : '.';
    }
    return rows;
}

// An "f" has its crossbar: a row of ink that reaches past the stem below it on both sides (a "/" has
// none).
inline bool f_crossbar(const Glyph& g, std::pair<int, int> up) {
    const auto rows = rows_of(g, up);
    for (auto row = rows.begin(); row != rows.end(); ++row) {
        const auto below = rows.find(row->first + 1);
        if (below == rows.end()) continue;
        const std::set<int>& bar = row->second;
        const int left = *bar.begin(), right = *bar.rbegin();
        const bool run = right - left + 1 == static_cast<int>(bar.size());
        if (run && left < *below->second.begin() && right > *below->second.rbegin()) return true;
    }
    return false;
}

// An "l" has its flag and a straight stem: its top row has ink left of the stem below it, and from
// there down the stem never turns back across the baseline (a ")" bulges out and back, a "/" has no
// flag).
inline bool l_flag(const Glyph& g, std::pair<int, int> up) {
    const auto rows = rows_of(g, up);
    if (rows.size() < 3 || *rows.begin()->second.begin() >= *std::next(rows.begin())->second.begin()) return false;
    int last_step = 0;
    for (auto row = rows.begin(); std::next(row) != rows.end(); ++row) {
        const int from = *row->second.begin(), to = *std::next(row)->second.begin();
        const int step = (to > from) - (to < from);
        if (step != 0 && last_step != 0 && step != last_step) return false;
        if (step != 0) last_step = step;
    }
    return true;
}

// A character drawn as a solid block: a box of 3 by 3 pixels or more that keeps less than a fifth of
// its pixels clear (a "w" drawn at the least height in 4 or 5 pixels filled its box).
inline bool fills_its_box(const Glyph& g) {
    const int w = g.x1 - g.x0 + 1, h = g.y1 - g.y0 + 1;
    return w >= 3 && h >= 3 && 5 * static_cast<int>(g.pixels.size()) > 4 * w * h;
}

// A character drawn as a bar: a box 2 pixels across one way and 3 or more the other, four fifths of it
// or more inked, where the character has strokes or counters side by side in that direction (a "v" of
// 2 x 5 pixels, a "Y" or "4" of 7 x 2). Characters that are one stroke across (l, 1, I, i, j, the
// brackets, the marks) may be that thin.
inline bool a_bar(const Glyph& g) {
    const int w = g.x1 - g.x0 + 1, h = g.y1 - g.y0 + 1;
    if (!((w == 2 && h >= 3) || (h == 2 && w >= 3))) return false;
    if (std::string_view("Il1|!ij.:;,'`\"-_()[]{}/\\tf=+~^*").find(static_cast<char>(g.code)) != std::string_view::npos)
        return false;
    return 5 * static_cast<int>(g.pixels.size()) >= 4 * w * h;
}

// Groups of pixels inside the glyph's box, not its own, that do not reach its sides: the holes of the
// glyph.
inline int holes(const Glyph& g) {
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
inline std::set<std::pair<int, int>> frame_lines(const ScreenPicture& s) {
    constexpr int RUN = 40;
    std::set<std::pair<int, int>> line;
    for (const bool across : {true, false}) {
        const int rows = across ? s.image.height : s.image.width, length = across ? s.image.width : s.image.height;
        for (int r = 0; r < rows; ++r) {
            const auto pixel = [&](int k) { return across ? std::pair{k, r} : std::pair{r, k}; };
            for (int k = 0; k < length;) {
                int end = k;
                while (end < length && s.ink(pixel(end).first, pixel(end).second)) ++end;
                if (end - k >= RUN)
                    for (int m = k; m < end; ++m) line.insert(pixel(m));
                k = end + 1;
            }
        }
    }
    return line;
}

// Every character of the plot's texts inside the page's frame, the box of its frame lines, and no ink
// of it beyond the box's sides or below it (the run title stands above it, in the page's header, and
// the program's name in the gap of the bottom line, which is the frame's own); each character outside
// named with its text and how far out it reaches. A turned page (plot code -72) has its top towards
// the window's left, as the program's name reads upwards.
inline void expect_text_inside_the_frame(const ScreenPicture& s) {
    const auto line = frame_lines(s);
    ASSERT_FALSE(line.empty()) << "no frame";
    int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1;
    for (const auto& [x, y] : line) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    const auto texts = texts_of(s);
    bool turned = false;
    for (const auto& [number, t] : texts)
        if (t.characters == "PELHOR-TOLBERAN") turned = up_of(t) == std::pair{-1, 0};
    for (const Glyph& g : s.glyphs) {
        const bool inside = turned ? g.y0 > y0 && g.y1 < y1 && g.x1 < x1 : g.x0 > x0 && g.x1 < x1 && g.y1 < y1;
        EXPECT_TRUE(texts.at(g.text).characters == "PELHOR-TOLBERAN" || inside)
            << static_cast<char>(g.code) << " of \"" << texts.at(g.text).characters << "\" at " << g.x0 << ".."
            << g.x1 << ", " << g.y0 << ".." << g.y1 << " lies outside the frame " << (turned ? "up to " : "")
            << x0 << ".." << x1 << (turned ? ", " + std::to_string(y0) + ".." : ", down to ") << y1;
    }
}

// Whether two characters touch: a pixel of one on, beside or corner to corner with a pixel of the other.
inline bool touching(const Glyph& a, const Glyph& b) {
    if (a.x1 + 1 < b.x0 || b.x1 + 1 < a.x0 || a.y1 + 1 < b.y0 || b.y1 + 1 < a.y0) return false;
    for (const auto& [x, y] : a.pixels)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (b.own(x + dx, y + dy)) return true;
    return false;
}

// The neighbouring characters of each text that touch, as "ab" pairs (blanks have no pixels and are
// not listed, so the characters on either side of one are neighbours too).
inline std::map<int, std::vector<std::string>> touching_neighbours(const ScreenPicture& s) {
    std::map<int, std::vector<std::string>> touches;
    for (std::size_t k = 1; k < s.glyphs.size(); ++k) {
        const Glyph &a = s.glyphs[k - 1], &b = s.glyphs[k];
        if (a.text == b.text && touching(a, b))
            touches[a.text].push_back(std::string{static_cast<char>(a.code), static_cast<char>(b.code)});
    }
    return touches;
}

inline void expect_texts_clear(const ScreenPicture& s);

// The blanks between words that the letters around them took: for each level or upright text, the clear
// pixels along its baseline between the ink of the characters on either side of a blank, against twice
// the text's usual gap between neighbouring letters (the median of its gaps, at least one pixel); each
// such blank named as "<text>: "a b" <gap> px, letters <gap> px". `listing` is the page's character
// listing, blanks included.
inline std::vector<std::string> swallowed_blanks(const ScreenPicture& s, const std::string& listing) {
    const auto texts = texts_of(s);
    std::map<int, std::vector<Glyph>> by_text;
    for (Glyph& g : glyphs_of(listing, true)) by_text[g.text].push_back(std::move(g));
    std::vector<std::string> found;
    for (const auto& [number, characters] : by_text) {
        const auto t = texts.find(number);
        if (t == texts.end()) continue;
        const auto [ux, uy] = up_of(t->second);
        if (ux == 0 && uy == 0) continue;
        // each inked character's reach along the baseline and across it, and whether blanks stand before it
        struct Reach {
            int code, from, to, low, high;
            bool after_blank;
        };
        std::vector<Reach> inked;
        bool blank = false;
        for (const Glyph& g : characters) {
            if (g.pixels.empty()) {
                blank = !inked.empty();
                continue;
            }
            Reach r{g.code, 1 << 30, -(1 << 30), 1 << 30, -(1 << 30), blank};
            for (const auto& [x, y] : g.pixels) {
                const int along = -uy * x + ux * y, across = -(ux * x + uy * y);
                r.from = std::min(r.from, along), r.to = std::max(r.to, along);
                r.low = std::min(r.low, across), r.high = std::max(r.high, across);
            }
            inked.push_back(r);
            blank = false;
        }
        // neighbours on one line of the text (a new line starts back at the left)
        const auto gap = [](const Reach& a, const Reach& b) { return b.from - a.to - 1; };
        const auto one_line = [](const Reach& a, const Reach& b) { return a.low <= b.high && b.low <= a.high && b.from > a.from; };
        std::vector<int> letters;
        for (std::size_t k = 1; k < inked.size(); ++k)
            if (!inked[k].after_blank && one_line(inked[k - 1], inked[k])) letters.push_back(gap(inked[k - 1], inked[k]));
        int letter = 1;
        if (!letters.empty()) {
            std::nth_element(letters.begin(), letters.begin() + static_cast<long>(letters.size() / 2), letters.end());
            letter = std::max(1, letters[letters.size() / 2]);
        }
        for (std::size_t k = 1; k < inked.size(); ++k)
            if (inked[k].after_blank && one_line(inked[k - 1], inked[k]) && gap(inked[k - 1], inked[k]) < 2 * letter)
                found.push_back("\"" + t->second.characters + "\": \"" + static_cast<char>(inked[k - 1].code) + " " +
                                static_cast<char>(inked[k].code) + "\" " + std::to_string(gap(inked[k - 1], inked[k])) +
                                " px, letters " + std::to_string(letter) + " px");
    }
    return found;
}

// Every check on the picture, each failure named with its text and place.
inline void read_as_a_reader(const ScreenPicture& s) {
    const auto texts = texts_of(s);
    for (const auto& [text, pairs] : touching_neighbours(s)) {
        const Text& t = texts.at(text);
        std::string list;
        for (const std::string& p : pairs) list += " \"" + p + "\"";
        ADD_FAILURE() << "characters of \"" << t.characters << "\" at " << t.x0 << ", " << t.y0 << " touch:" << list;
    }
    int dots = 0, zeros = 0;
    for (const Glyph& g : s.glyphs) {
        const Text& t = texts.at(g.text);
        const auto up = up_of(t);
        if ((g.code == 'i' || g.code == 'j') && up != std::pair{0, 0}) {
            ++dots;
            EXPECT_TRUE(dot_apart(g, up)) << static_cast<char>(g.code) << " of \"" << t.characters << "\" at "
                                             << g.x0 << ", " << g.y0;
        }
        if (g.code == 'f' && up != std::pair{0, 0}) {
            EXPECT_TRUE(f_crossbar(g, up)) << "f of \"" << t.characters << "\" at " << g.x0 << ", " << g.y0
                                           << " has no crossbar across its stem:" << drawing(g);
        }
        if (g.code == 'l' && up != std::pair{0, 0}) {
            EXPECT_TRUE(l_flag(g, up)) << "l of \"" << t.characters << "\" at " << g.x0 << ", " << g.y0
                                       << " has no flag on a straight stem:" << drawing(g);
        }
        EXPECT_FALSE(fills_its_box(g)) << static_cast<char>(g.code) << " of \"" << t.characters << "\" at " << g.x0
                                       << ", " << g.y0 << " fills its box:" << drawing(g);
        if (g.code == '0') {
            ++zeros;
            const int n = holes(g);
            EXPECT_EQ(n, 1) << "zero of \"" << t.characters << "\" at " << g.x0 << ", " << g.y0 << ", "
                            << g.x1 - g.x0 + 1 << " x " << g.y1 - g.y0 + 1 << " pixels";
        }
    }
    EXPECT_GT(dots, 0);
    EXPECT_GT(zeros, 0);
    expect_texts_clear(s);
}

// No two texts run into each other (except texts at one place on purpose) and no text touches a frame
// line.
inline void expect_texts_clear(const ScreenPicture& s) {
    const auto texts = texts_of(s);
    // every pixel of a text with the text it belongs to
    std::map<std::pair<int, int>, int> owner;
    for (const Glyph& g : s.glyphs)
        for (const auto& p : g.pixels) owner.emplace(p, g.text);
    // written at one point: a corner of their boxes in common (digits of one height differ by a
    // pixel in their ink, "2" and "3" turned)
    const auto same_place = [&](int a, int b) {
        const Text &p = texts.at(a), &q = texts.at(b);
        const bool left = p.x0 == q.x0, right = p.x1 == q.x1, top = p.y0 == q.y0, bottom = p.y1 == q.y1;
        return (left || right) && (top || bottom);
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
        // the program's name stands in a gap of the page's bottom line, whose ends are shorter than a
        // frame line's run: no ink but its own on or beside it (its last letters ran into the line's end)
        if (texts.at(g.text).characters != "PELHOR-TOLBERAN") continue;
        bool touched = false;
        for (const auto& [x, y] : g.pixels)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    touched = touched || (s.ink(x + dx, y + dy) && !owner.contains({x + dx, y + dy}));
        EXPECT_FALSE(touched) << static_cast<char>(g.code) << " of the program's name at " << g.x0 << ", " << g.y0
                              << " touches the bottom line";
    }
}

}  // namespace pelhor::test
