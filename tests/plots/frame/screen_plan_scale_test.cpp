// The plan of the mooring system on the displays users have. On a small display the plot window's page
// is widened across for its run title and caption lines, which even in their narrowest legible letters
// are longer than an A4 page of its height is wide; the plan's diagram grows as wide, and a metre east
// must stay as long as a metre north, upright (72) and turned (-72), for the semi-submersible and the
// barge. Limits the user sets keep the proportions a square box gives them: north -400 to 400 m against
// east -800 to 800 m, a metre north is twice as long as a metre east. The scale is read from the axis
// labels: the distance between the first and the last label of an axis over the metres between their
// values.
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

// Pixels per metre along the row (or column) of labels with the most members: labels whose centres
// share a row (within a pixel) belong to the horizontal axis, a column to the vertical one.
double pixels_per_metre(const std::vector<Label>& labels, bool row) {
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
    if (best.size() < 3) return 0.0;
    const auto [low, high] = std::minmax_element(best.begin(), best.end(), [](const Label& a, const Label& b) { return a.value < b.value; });
    const double along = row ? high->x - low->x : high->y - low->y;
    return std::fabs(along) / (high->value - low->value);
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
    const double east = pixels_per_metre(labels, c.code > 0), north = pixels_per_metre(labels, c.code < 0);
    ASSERT_GT(east, 0.0) << "no row of east labels";
    ASSERT_GT(north, 0.0) << "no column of north labels";
    EXPECT_NEAR(north / east, c.north_per_east, 0.02 * c.north_per_east) << east << " pixels a metre east, " << north << " north";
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

}  // namespace
}  // namespace pelhor
