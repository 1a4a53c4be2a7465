// The window layer's device text: every part of a glyph keeps its pixels and its distance from the
// others wherever the text stands, between pixel centres included.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include "graphics/core/stroke_fonts.h"
#include "graphics/drivers/screen/stroke_text.h"

namespace pelhor::screen {
namespace {

using Pixels = std::set<std::pair<int, int>>;

Pixels render(int character, double x, double y, double height, double angle) {
    Pixels ink;
    const std::vector<int> text{character};
    stroke_text(text, x, y, {height, height, angle, 0.0}, [&](int px, int py) { ink.insert({px, py}); });
    return ink;
}

// The number of pieces of ink, pixels touching at an edge or a corner counting as one piece.
int pieces(const Pixels& ink) {
    Pixels left = ink;
    int n = 0;
    while (!left.empty()) {
        ++n;
        std::vector<std::pair<int, int>> todo{*left.begin()};
        left.erase(left.begin());
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    const auto it = left.find({x + dx, y + dy});
                    if (it == left.end()) continue;
                    todo.push_back(*it);
                    left.erase(it);
                }
        }
    }
    return n;
}

TEST(StrokeText, DotsStayApartFromTheirStemsAtEveryPosition) {
    // Each of these glyphs is two strokes one grid unit or more apart (font-0 grid: "i" a stem from y 0
    // to 4 and a dot from 5 to 6, "j" likewise, "!" a stem from 6 to 2 and a dot from 1 to 0, ":" and
    // ";" two dots, from 4 to 3 and from 1 to 0). A grid unit is h / 6 pixels up the glyph: above a
    // pixel from h = 7 on, so two pieces of ink at every height from 7, at a quarter-pixel grid of
    // positions, upright and turned a quarter.
    for (const char c : {'i', 'j', '!', ':', ';'})
        for (int h = 7; h <= 40; ++h)
            for (const double angle : {0.0, std::numbers::pi / 2.0})
                for (int fx = 0; fx < 4; ++fx)
                    for (int fy = 0; fy < 4; ++fy) {
                        const Pixels ink = render(c, 100.0 + fx / 4.0, 100.0 + fy / 4.0, h, angle);
                        EXPECT_EQ(pieces(ink), 2) << c << " h " << h << " at +" << fx / 4.0 << ", +" << fy / 4.0
                                                  << " angle " << angle;
                    }
}

// The pieces of a glyph as designed: its polylines (each begun by a move), those that meet or cross
// counted as one, worked on the grid's own numbers.
int designed_pieces(int character) {
    std::array<GlyphPoint, GLYPH_POINTS_MAX> points;
    const int n = decode_font0_glyph(CHRMAP(character, 1), points);
    std::vector<std::vector<std::array<double, 4>>> runs;
    double px = 0.0, py = 0.0;
    bool drawing = false;
    for (int k = 0; k < n; ++k) {
        const auto& g = points[static_cast<std::size_t>(k)];
        if (g.pen == 1) {
            if (!drawing) runs.emplace_back();
            runs.back().push_back({px, py, g.x, g.y});
        }
        drawing = g.pen == 1;
        px = g.x;
        py = g.y;
    }
    const auto cross = [](double ax, double ay, double bx, double by, double cx, double cy) {
        return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    };
    const auto on = [](double ax, double ay, double bx, double by, double cx, double cy) {
        return std::min(ax, bx) - 1e-9 <= cx && cx <= std::max(ax, bx) + 1e-9 && std::min(ay, by) - 1e-9 <= cy &&
               cy <= std::max(ay, by) + 1e-9;
    };
    const auto meet = [&](const std::array<double, 4>& s, const std::array<double, 4>& t) {
        const double d1 = cross(t[0], t[1], t[2], t[3], s[0], s[1]), d2 = cross(t[0], t[1], t[2], t[3], s[2], s[3]);
        const double d3 = cross(s[0], s[1], s[2], s[3], t[0], t[1]), d4 = cross(s[0], s[1], s[2], s[3], t[2], t[3]);
        if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
        return (d1 == 0 && on(t[0], t[1], t[2], t[3], s[0], s[1])) || (d2 == 0 && on(t[0], t[1], t[2], t[3], s[2], s[3])) ||
               (d3 == 0 && on(s[0], s[1], s[2], s[3], t[0], t[1])) || (d4 == 0 && on(s[0], s[1], s[2], s[3], t[2], t[3]));
    };
    std::vector<int> group(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) group[i] = static_cast<int>(i);
    const auto root = [&](int i) {
        while (group[static_cast<std::size_t>(i)] != i) i = group[static_cast<std::size_t>(i)];
        return i;
    };
    for (std::size_t i = 0; i < runs.size(); ++i)
        for (std::size_t j = i + 1; j < runs.size(); ++j)
            for (const auto& s : runs[i])
                for (const auto& t : runs[j])
                    if (meet(s, t)) group[static_cast<std::size_t>(root(static_cast<int>(j)))] = root(static_cast<int>(i));
    int count = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) count += root(static_cast<int>(i)) == static_cast<int>(i) ? 1 : 0;
    return count;
}

TEST(StrokeText, EveryCharacterRendersWholeAtEveryPosition) {
    // each glyph's ink falls into as many pieces as it was designed with: no stroke breaks up, none
    // runs into another, at quarter-pixel positions and device text heights from 10 pixels (a grid
    // unit of 1.67 pixels up, 1.75 across) to 32. A few Latin-1 signs draw parts less than a grid unit
    // apart (the rings of the copyright and registered signs, the small letters of the ordinals, the
    // digits of the fractions, the loops of the section sign) and keep them apart only from a larger
    // height.
    const std::map<int, int> from_height{{167, 22}, {169, 12}, {170, 12}, {171, 11}, {174, 17},
                                         {186, 12}, {187, 11}, {188, 19}, {189, 23}, {190, 19}};
    for (int c = 33; c <= 255; ++c) {
        if (c >= 127 && c < 161) continue;
        const int designed = designed_pieces(c);
        const int lowest = from_height.contains(c) ? from_height.at(c) : 10;
        for (int h = lowest; h <= 32; ++h)
            for (int fx = 0; fx < 4; ++fx)
                for (int fy = 0; fy < 4; ++fy)
                    EXPECT_EQ(pieces(render(c, 50.0 + fx / 4.0, 50.0 + fy / 4.0, h, 0.0)), designed)
                        << "code " << c << " h " << h << " at +" << fx / 4.0 << ", +" << fy / 4.0;
    }
}

TEST(StrokeText, AStrokeCoversThePixelCentresAlongItAndAShortOneStillOne) {
    // a vertical stroke from 0.3 to 4.7: the centres 1 to 4 (not 0 and 5, which lie outside it)
    Pixels ink;
    stroke_pixels(2.0, 0.3, 2.0, 4.7, [&](int x, int y) { ink.insert({x, y}); });
    EXPECT_EQ(ink, (Pixels{{2, 1}, {2, 2}, {2, 3}, {2, 4}}));
    // a stroke between two centres: the nearest one
    ink.clear();
    stroke_pixels(5.2, 7.1, 5.4, 7.3, [&](int x, int y) { ink.insert({x, y}); });
    EXPECT_EQ(ink, (Pixels{{5, 7}}));
    // a diagonal from (0, 0) to (3, 3): one pixel a column, on the diagonal
    ink.clear();
    stroke_pixels(0.0, 0.0, 3.0, 3.0, [&](int x, int y) { ink.insert({x, y}); });
    EXPECT_EQ(ink, (Pixels{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
}

TEST(StrokeText, NationalPositionsKeepTheirAsciiGlyphs) {
    // "[" runs from grid y -1 to 7, below the baseline; "Æ" (what language 2 puts there) does not
    const Pixels bracket = render('[', 0.0, 0.0, 12.0, 0.0);
    bool below = false;
    for (const auto& [x, y] : bracket) below = below || y < 0;
    EXPECT_TRUE(below);
    EXPECT_EQ(bracket, render('[', 0.0, 0.0, 12.0, 0.0));
    EXPECT_NE(bracket, render(198, 0.0, 0.0, 12.0, 0.0));
}

}  // namespace
}  // namespace pelhor::screen
