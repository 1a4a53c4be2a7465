// The plan of the mooring system on the displays users have. On a small display the plot window's page
// is widened across for its run title and caption lines, which even in their narrowest legible letters
// are longer than an A4 page of its height is wide; the plan's diagram grows as wide, and a metre east
// must stay as long as a metre north, upright (72) and turned (-72), for the semi-submersible and the
// barge. The box of the axes is square and the limits asked are the axes' ends, so limits of unequal
// length keep their proportion: north -400 to 400 m against east -800 to 800 m, a metre north is twice
// as long as a metre east. The scale is read from the axis labels (fitted to their centres), the ends
// where that scale puts the sides of the box of the axes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "plots/frame/screen_plot_pages.h"

namespace pelhor {
namespace {

struct Case {
    const char* plot;
    const char* screen;
    int code;
    const char* limits = nullptr;  // the user's answer to "Lower and upper X and Y limits" (north, east)
    double north_per_east = 1.0;   // a metre north against a metre east on the screen
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.plot << " " << c.screen << " " << c.code << (c.limits != nullptr ? c.limits : "");
}

// The semi-submersible's plan limits as plots.inp answers them.
constexpr const char* PROPOSED_LIMITS = " -600 1000 -800 800 ";

// A label's value and its centre on the screen.
struct Label {
    float value;
    double x, y;
};

std::optional<float> number(const std::string& text) {
    if (text.empty() || text.find_first_not_of("-0123456789.") != std::string::npos) return std::nullopt;
    if (text.find_first_of("0123456789") == std::string::npos) return std::nullopt;
    return std::stof(text);
}

// Pixel = offset + scale x metres along the row (or column) of labels with the most members, fitted by
// least squares to the labels' centres: labels whose centres share a row (within a pixel) belong to
// the horizontal axis, a column to the vertical one.
struct AxisFit {
    double offset = 0.0, scale = 0.0;
};
AxisFit fit_axis(const std::vector<Label>& labels, bool row) {
    std::map<long, std::vector<Label>> lines;
    for (const Label& l : labels) lines[std::lround(row ? l.y : l.x)].push_back(l);
    // neighbouring pixels belong to one line
    std::vector<Label> best;
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        std::vector<Label> line = it->second;
        if (const auto next = std::next(it); next != lines.end() && next->first == it->first + 1)
            line.insert(line.end(), next->second.begin(), next->second.end());
        if (line.size() > best.size()) best = line;
    }
    AxisFit f;
    if (best.size() < 3) return f;
    double sv = 0, sp = 0, svv = 0, svp = 0;
    for (const Label& l : best) {
        const double v = l.value, p = row ? l.x : l.y;
        sv += v, sp += p, svv += v * v, svp += v * p;
    }
    const double n = static_cast<double>(best.size());
    f.scale = (n * svp - sv * sp) / (n * svv - sv * sv);
    f.offset = (sp - f.scale * sv) / n;
    return f;
}

// The two sides of the box of the axes across an axis that runs along the screen's rows (`row`) or
// columns: the outermost straight runs of ink, at least a third of the page's extent long, that cross
// the page's middle line but stop short of the page's own sides (which are the longest).
std::pair<int, int> box_sides(const test::ScreenPicture& s, bool row) {
    const int along = row ? s.image.width : s.image.height, across = row ? s.image.height : s.image.width;
    const auto ink = [&](int a, int c) { return row ? s.ink(a, c) : s.ink(c, a); };
    // the page's extent across (the window is wider than the page on the smaller displays): from its
    // first line with ink to its last
    int page_low = across, page_high = -1;
    for (int c = 0; c < across; ++c)
        for (int a = 0; a < along; ++a)
            if (ink(a, c)) {
                page_low = std::min(page_low, c), page_high = std::max(page_high, c);
                break;
            }
    if (page_high < page_low) return {0, 0};
    const int page = page_high - page_low + 1;
    std::vector<std::pair<int, int>> runs;  // position, length
    for (int a = 0; a < along; ++a) {
        int middle = (page_low + page_high) / 2;
        // the run through the middle line, or through a pixel beside it
        for (const int m : {middle, middle - 1, middle + 1})
            if (ink(a, m)) {
                middle = m;
                break;
            }
        if (!ink(a, middle)) continue;
        int low = middle, high = middle;
        while (low > 0 && ink(a, low - 1)) --low;
        while (high < across - 1 && ink(a, high + 1)) ++high;
        if (high - low + 1 >= page / 3) runs.push_back({a, high - low + 1});
    }
    if (runs.empty()) return {0, 0};
    int longest = 0;
    for (const auto& r : runs) longest = std::max(longest, r.second);
    int first = -1, last = -1;
    for (const auto& [a, length] : runs)
        if (length < longest - 10) {
            if (first < 0) first = a;
            last = a;
        }
    return {first, last};
}

class ScreenPlanScale : public testing::TestWithParam<Case> {};

TEST_P(ScreenPlanScale, AMetreEastIsAsLongAsAMetreNorth) {
    const Case& c = GetParam();
    const auto& plots = test::every_plot();
    const auto plot = std::find_if(plots.begin(), plots.end(), [&](const test::Plot& p) { return std::string(p.name) == c.plot; });
    ASSERT_NE(plot, plots.end());
    std::string answers = test::to_the_screen(test::answer_text(plot->barge, plot->answers), *plot, c.code);
    if (c.limits != nullptr) {
        const auto at = answers.find(PROPOSED_LIMITS);
        ASSERT_NE(at, std::string::npos) << "plots.inp no longer answers the limits as" << PROPOSED_LIMITS;
        answers.replace(at, std::string(PROPOSED_LIMITS).size(), c.limits);
    }
    const std::vector<test::ScreenPicture> pages = test::screen_pages(plot->barge, answers, c.screen, "");
    ASSERT_EQ(pages.size(), 1u);
    std::vector<Label> labels;
    for (const auto& [number_of_text, t] : test::texts_of(pages[0]))
        if (const auto v = number(t.characters); v && std::fabs(*v) >= 10.0f)
            labels.push_back({*v, 0.5 * (t.x0 + t.x1), 0.5 * (t.y0 + t.y1)});
    // upright the east axis runs across the screen; turned, down it
    const AxisFit east = fit_axis(labels, c.code > 0), north = fit_axis(labels, c.code < 0);
    ASSERT_NE(east.scale, 0.0) << "no row of east labels";
    ASSERT_NE(north.scale, 0.0) << "no column of north labels";
    EXPECT_NEAR(std::fabs(north.scale / east.scale), c.north_per_east, 0.02 * c.north_per_east)
        << east.scale << " pixels a metre east, " << north.scale << " north";
    // the axes end at the limits asked: the sides of the box of the axes lie where the labels put them
    const double limits[2][2] = {{c.limits != nullptr ? -400.0 : -600.0, c.limits != nullptr ? 400.0 : 1000.0},
                                 {-800.0, 800.0}};
    for (const int axis : {0, 1}) {
        const AxisFit& f = axis == 0 ? north : east;
        const bool row = (axis == 1) == (c.code > 0);
        const auto [first, last] = box_sides(pages[0], row);
        ASSERT_LT(first, last) << "no box of the axes";
        double ends[2] = {(first - f.offset) / f.scale, (last - f.offset) / f.scale};
        if (ends[0] > ends[1]) std::swap(ends[0], ends[1]);
        // a pixel and a half either way
        const double pixel = 1.5 / std::fabs(f.scale);
        EXPECT_NEAR(ends[0], limits[axis][0], pixel) << (axis == 0 ? "north" : "east") << " axis from " << ends[0] << " to " << ends[1];
        EXPECT_NEAR(ends[1], limits[axis][1], pixel) << (axis == 0 ? "north" : "east") << " axis from " << ends[0] << " to " << ends[1];
    }
}

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const char* plot : {"horizontal_projection", "barge_horizontal_projection"})
        for (const char* screen : {"1280x1024", "1024x768", "800x600"})
            for (const int code : {72, -72}) all.push_back({plot, screen, code});
    for (const char* screen : {"1280x1024", "800x600"})
        for (const int code : {72, -72}) all.push_back({"horizontal_projection", screen, code, " -400 400 -800 800 ", 2.0});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Displays, ScreenPlanScale, testing::ValuesIn(cases()), [](const testing::TestParamInfo<Case>& info) {
    std::string screen = info.param.screen;
    std::replace(screen.begin(), screen.end(), 'x', '_');
    return std::string(info.param.plot) + "_" + screen + (info.param.code < 0 ? "_turned" : "") +
           (info.param.limits != nullptr ? "_user_limits" : "");
});

// The semi-submersible's vertical projection (plots.inp): lines 2 and 3 project onto one another and
// cross the label height at one place; their numbers are written as one label, "2, 3", instead of one
// on the other (which reads as an "8"), apart from line 1's number, upright and turned, on the default
// display and the smallest.
TEST(ScreenProjectionNumbers, NumbersOfLinesThatCoincideAreWrittenAsOneLabel) {
    const auto& plots = test::every_plot();
    const auto plot = std::find_if(plots.begin(), plots.end(), [](const test::Plot& p) { return std::string(p.name) == "vertical_projection"; });
    ASSERT_NE(plot, plots.end());
    for (const char* screen : {"", "800x600"})
        for (const int code : {72, -72}) {
            SCOPED_TRACE(std::string(screen) + " " + std::to_string(code));
            const auto pages = test::draw(*plot, code, screen);
            ASSERT_EQ(pages.size(), 1u);
            std::map<std::string, test::Text> numbers;
            for (const auto& [n, t] : test::texts_of(pages[0]))
                if (t.characters == "1" || t.characters == "2" || t.characters == "3" || t.characters.find(',') != std::string::npos)
                    numbers[t.characters] = t;
            ASSERT_EQ(numbers.size(), 2u) << "line numbers: " << [&] {
                std::string all;
                for (const auto& [text, t] : numbers) all += "\"" + text + "\" ";
                return all;
            }();
            ASSERT_TRUE(numbers.contains("1"));
            ASSERT_TRUE(numbers.contains("2,3"));
            const test::Text &one = numbers.at("1"), &pair = numbers.at("2,3");
            const int apart = std::max({one.x0 - pair.x1, pair.x0 - one.x1, one.y0 - pair.y1, pair.y0 - one.y1});
            EXPECT_GE(apart, 4) << "line 1's number beside lines 2 and 3's";
        }
}

}  // namespace
}  // namespace pelhor
