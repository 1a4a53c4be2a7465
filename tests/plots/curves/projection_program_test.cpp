// Whole-program runs (`pelhor -L` in a scratch folder) of DRAW HORIZONTAL PROJECTION and DRAW
// VERTICAL PROJECTION on two catenary chain lines: plot files that Ghostscript renders in the page
// layout of the plot frame with the lines where their geometry puts them, and the plane orientation
// offered for a single line. The bundled examples' plans keep each line's number beside its anchor,
// inside the box of the axes and clear of the anchor's circle and of the line, on the screen and in
// the plot file the user's guide shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../../linestatics/chain_lines.h"
#include "../../model/test_support.h"
#include "examples/elastic_catenary.h"
#include "examples/example_run.h"
#include "graphics/rendered_page.h"
#include "graphics/screen_reading.h"
#include "program_run.h"

namespace pelhor {
namespace {

using test::ProgramFolder;

std::vector<std::string> start() {
    return {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Projection run", "/",
            "READ SYSTEM", "MOORING SYSTEM", "chain2.pel", "0", "4"};
}

// Rows and columns of the rendered diagram area (see expect_plot_page): columns 70-558 and rows
// 163-651 hold the square; its horizontal axis spans 0.1 to 0.9 of it, its vertical one 0.13 to 0.9
// (room below for the horizontal axis's labels and title). The plan's box is square: its horizontal
// axis spans 0.13 to 0.9 as well.
int column_of(float value, float lower, float upper) {
    return static_cast<int>(70.0f + 488.0f * (0.1f + 0.8f * (value - lower) / (upper - lower)));
}
int plan_column_of(float value, float lower, float upper) {
    return static_cast<int>(70.0f + 488.0f * (0.13f + 0.77f * (value - lower) / (upper - lower)));
}
int row_of(float value, float lower, float upper) {
    return static_cast<int>(651.0f - 488.0f * (0.13f + 0.77f * (value - lower) / (upper - lower)));
}

TEST(ProjectionProgram, PlanAndElevationOfTwoChainLinesToPlotFiles) {
    ProgramFolder dir;
    dir.write("chain2.pel", test::two_chains);
    auto answers = start();
    // plan: both lines, the default vessel, limits +-1000 m, to a file (pel021.ps)
    for (const char* a : {"4", "A", "2", "-1000 1000 -1000 1000", "NO", "YES", "", "NO"}) answers.push_back(a);
    // elevation: both lines, ROTZ as offered (the heading, 0), no contour, 0-120 m deep, to pel022.ps
    for (const char* a : {"5", "A", "/", "0", "-1000 1000 0 120", "NO", "YES", "", "NO", "0", "99"})
        answers.push_back(a);
    const auto run = dir.run_line_mode(answers);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(dir.exists("pel021.ps"));
    ASSERT_TRUE(dir.exists("pel022.ps"));
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_TRUE(test::has_line_starting(listing, " Lower and upper X and Y limits"));
    EXPECT_TRUE(test::has_line_starting(listing, " ROTZ = 0 gives gloabal XZ plane"));
    EXPECT_TRUE(test::has_line_starting(listing, " Lower and upper X and Y ranges"));

    test::expect_plot_page(dir.path(), "pel021.ps");
    test::expect_plot_page(dir.path(), "pel022.ps");
    test::Image plan, elevation;
    if (!test::render(dir.path(), "pel021.ps", plan) || !test::render(dir.path(), "pel022.ps", elevation)) return;
    // plan: the lines run north and south from the vessel, along east 0, each ending at its anchor
    // 800 m from its fairlead (40 m from the origin): ink down the column of east 0 between the rows
    // of north -750 and 750, none down the column of east 500
    const int east0 = plan_column_of(0, -1000, 1000), east500 = plan_column_of(500, -1000, 1000);
    const int north_top = row_of(750, -1000, 1000), north_bottom = row_of(-750, -1000, 1000);
    EXPECT_GT(test::ink(plan, north_top, north_bottom, east0 - 2, east0 + 3), north_bottom - north_top - 10);
    EXPECT_EQ(test::ink(plan, north_top, north_bottom, east500 - 2, east500 + 3), 0);
    // elevation: 800 m chain in 110 m water hangs to the bed and lies on it out to the anchors, at
    // 840 m from the origin either side: ink along the bed (drawn height -110) from 600 to 780 m out
    const int bed = row_of(-110, -120, 0);
    for (const float side : {-1.0f, 1.0f}) {
        const int a = column_of(side * 600.0f, -1000, 1000), b = column_of(side * 780.0f, -1000, 1000);
        const int from = std::min(a, b), to = std::max(a, b);
        EXPECT_GT(test::ink(elevation, bed - 2, bed + 3, from, to), to - from - 5) << side;
        // and none at mid-depth there
        const int middle = row_of(-60, -120, 0);
        EXPECT_EQ(test::ink(elevation, middle - 2, middle + 3, from, to), 0) << side;
    }
}

TEST(ProjectionProgram, LinesOfAMovedVesselStillEndAtTheirAnchors) {
    ProgramFolder dir;
    dir.write("chain2.pel", test::two_chains);
    std::vector<std::string> answers{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Projection run", "/",
                                     "READ SYSTEM", "MOORING SYSTEM", "chain2.pel", "0",
                                     // 100 m east, no winch run, kept, not to the report; back to SYSTEM
                                     "MOORING SYSTEM COMPUTATION", "NO", "MOVE VESSEL", "0", "100", "0", "NO", "YES",
                                     "NO", "11", "4"};
    for (const char* a : {"4", "A", "1", "-1000 1000 -1000 1000", "NO", "YES", "", "NO", "0", "99"})
        answers.push_back(a);
    const auto run = dir.run_line_mode(answers);
    ASSERT_EQ(run.status, 0) << run.err;
    test::Image plan;
    if (!test::render(dir.path(), "pel021.ps", plan)) return test::skip_without_ghostscript();
    // line 1 runs from its fairlead, now at (40, 100), to its anchor on east 0 some 800 m north (A =
    // 800-850 m): a straight line at east 100 (A - n) / (A - 40), which is 2.6-8.6 m at north 780 and
    // 89.5-90.1 m at north 100. Drawn along the line's first direction instead, it would stay at east 100.
    const auto ink_near = [&](float north, float east) {
        const int r = row_of(north, -1000, 1000), c = plan_column_of(east, -1000, 1000);
        return test::ink(plan, r - 1, r + 2, c - 3, c + 4);
    };
    EXPECT_GT(ink_near(780, 5), 0);
    EXPECT_EQ(ink_near(780, 100), 0);
    EXPECT_GT(ink_near(100, 90), 0);
    EXPECT_EQ(ink_near(100, 0), 0);
    // and line 2 likewise towards its anchor south
    EXPECT_GT(ink_near(-780, 5), 0);
    EXPECT_EQ(ink_near(-780, 100), 0);
}

TEST(ProjectionProgram, OneLineChosenOffersItsDirectionAsThePlane) {
    ProgramFolder dir;
    dir.write("chain2.pel", test::two_chains);
    auto answers = start();
    // line 2 leaves at 180 degrees; the elevation is ended at the contour question
    for (const char* a : {"5", "2", "E", "/", "0", "-1000 1000 0 120", "NO", "NO", "NO", "0", "99"})
        answers.push_back(a);
    const auto run = dir.run_line_mode(answers);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(test::has_line_starting(dir.lines("PELHOR.LIS"),
                                        " Angle ROTZ (deg)                     (     0.180000E+03 ) :"));
}

TEST(ProjectionProgram, NothingChosenIsWarnedAbout) {
    ProgramFolder dir;
    dir.write("chain2.pel", test::two_chains);
    auto answers = start();
    // no line, no vessel in plan; no line and no contour in elevation
    for (const char* a : {"4", "E", "1", "5", "E", "/", "0", "0", "99"}) answers.push_back(a);
    const auto run = dir.run_line_mode(answers);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto listing = dir.lines("PELHOR.LIS");
    int warnings = 0;
    for (std::size_t k = 0; k + 1 < listing.size(); ++k)
        warnings += listing[k] == "            ** WARNING **" && listing[k + 1] == "       No drawing specified";
    EXPECT_EQ(warnings, 2);
    EXPECT_FALSE(dir.exists("pel021.ps"));
}

// A plot file that cannot be opened (a folder in its name's place) or written (a full disk, here
// /dev/full) is reported with its name and the system's reason and fails the batch run (status 2).
TEST(ProjectionProgram, PlotFileThatCannotBeWrittenFailsTheBatchRun) {
    struct Case {
        bool folder;
        const char* message;
    };
    for (const Case c : {Case{true, " Plot file pel021.ps could not be opened: "},
                         Case{false, " Plot file pel021.ps could not be written: "}}) {
        SCOPED_TRACE(c.message);
        ProgramFolder dir;
        dir.write("chain2.pel", test::two_chains);
        if (c.folder) std::filesystem::create_directory(dir.path() / "pel021.ps");
        else std::filesystem::create_symlink("/dev/full", dir.path() / "pel021.ps");
        auto answers = start();
        for (const char* a : {"4", "A", "2", "-1000 1000 -1000 1000", "NO", "YES", "", "NO", "0", "99"})
            answers.push_back(a);
        const auto run = dir.run_line_mode(answers);
        EXPECT_EQ(run.status, 2);
        // (in the listing the message may follow the prompt of the answer given from the input file)
        bool said = false;
        for (const auto& l : dir.lines("PELHOR.LIS")) said = said || l.find(c.message) != std::string::npos;
        EXPECT_TRUE(said);
    }
}

// ---- the plan's axes on the plot file

// The plan of plots.inp on its plot file (pel021.ps, rendered at the guide's 100 dpi), with the limits
// as the file answers them (north -600 to 1000 m, east -800 to 800 m) and with north -400 to 400 m: the
// box of the axes is read from the picture (its sides, the straight runs of ink inside the page's
// frame), the ticks of the labelled axes from the row and column just outside it. Each axis ends at
// the limits asked, a tick at either end and the steps the labels show between (200 m; 100 m for
// north -400 to 400), so the metres per pixel are the limits' length over the box's side: equal both
// ways for limits of equal length, a metre north twice a metre east for north -400 to 400.
struct PlanFileCase {
    const char* limits;
    double north_low, north_high, north_step;
};

// Centres of the groups of ink pixels along a row (or down a column) between two pixels.
std::vector<double> tick_centres(const test::Image& image, bool row, int at, int from, int to) {
    std::vector<double> centres;
    for (int k = from; k <= to;) {
        const auto ink = [&](int m) { return (row ? image.at(m, at) : image.at(at, m))[0] < 128; };
        if (!ink(k)) {
            ++k;
            continue;
        }
        int end = k;
        while (end <= to && ink(end)) ++end;
        centres.push_back(0.5 * (k + end - 1));
        k = end;
    }
    return centres;
}

TEST(ProjectionProgram, PlanOnThePlotFileEndsAtTheLimitsAsked) {
    for (const PlanFileCase& c : {PlanFileCase{nullptr, -600.0, 1000.0, 200.0}, PlanFileCase{" -400 400 -800 800 ", -400.0, 400.0, 100.0}}) {
        SCOPED_TRACE(c.limits != nullptr ? c.limits : "plots.inp");
        ProgramFolder dir;
        test::copy_folder(dir, "examples/semisub");
        dir.copy_from_source("examples/semisub/plots.inp", "PELHOR.INP");
        if (c.limits != nullptr) {
            ASSERT_TRUE(test::edit_file(dir, "PELHOR.INP", {{" -600 1000 -800 800 ", c.limits}}));
        }
        const auto run = test::run_here(dir, {});
        ASSERT_EQ(run.status, 0) << run.err;
        test::Image plan;
        if (!test::render(dir.path(), "pel021.ps", plan, 100)) return test::skip_without_ghostscript();
        // the page's frame sides run the page's height; the box's sides are the outermost runs inside
        // them (a line of the plan runs up the middle)
        const auto down = test::straight_runs(plan, true, 300), across = test::straight_runs(plan, false, 300);
        ASSERT_GE(down.size(), 4u);
        int page_left = plan.width, page_right = 0, page_length = 0;
        for (const auto& r : down) page_length = std::max(page_length, r[2] - r[1]);
        for (const auto& r : down)
            if (r[2] - r[1] == page_length) page_left = std::min(page_left, r[0]), page_right = std::max(page_right, r[0]);
        int left = plan.width, right = 0;
        for (const auto& r : down)
            if (r[0] > page_left + 2 && r[0] < page_right - 2) left = std::min(left, r[0]), right = std::max(right, r[0]);
        ASSERT_LT(left, right);
        // top and bottom: the runs across that start within the box's ticks of its left side
        int top = plan.height, bottom = 0;
        for (const auto& r : across)
            if (r[1] > page_left + 2 && r[1] < left + 2 && r[2] > right - 2) top = std::min(top, r[0]), bottom = std::max(bottom, r[0]);
        ASSERT_LT(top, bottom);
        // the east ticks below the box, the north ones left of it
        const std::vector<double> east = tick_centres(plan, true, bottom + 3, left - 1, right + 1);
        const std::vector<double> north = tick_centres(plan, false, left - 3, top - 1, bottom + 1);
        ASSERT_EQ(east.size(), 9u) << "east -800 to 800 m by 200 m";
        ASSERT_EQ(north.size(), static_cast<std::size_t>(std::lround((c.north_high - c.north_low) / c.north_step)) + 1);
        // the end ticks at the box's corners: the axes end at the limits
        EXPECT_NEAR(east.front(), left, 1.0);
        EXPECT_NEAR(east.back(), right, 1.0);
        EXPECT_NEAR(north.front(), top, 1.0);
        EXPECT_NEAR(north.back(), bottom, 1.0);
        const double east_metres = 1600.0 / (right - left), north_metres = (c.north_high - c.north_low) / (bottom - top);
        EXPECT_NEAR(east_metres / north_metres, 1600.0 / (c.north_high - c.north_low), 0.01 * 1600.0 / (c.north_high - c.north_low))
            << east_metres << " m a pixel east, " << north_metres << " north";
        // the steps between are even
        for (std::size_t k = 1; k < east.size(); ++k) EXPECT_NEAR(east[k] - east[k - 1], 200.0 / east_metres, 1.0);
        for (std::size_t k = 1; k < north.size(); ++k) EXPECT_NEAR(north[k] - north[k - 1], c.north_step / north_metres, 1.0);
    }
}

// ---- the line numbers of the bundled examples' plans

// A mooring system of the examples: its files, the lines' fairleads (vessel axes, m) and directions
// (degrees from north towards east), all at one pretension on one chain.
struct ExampleLine {
    int number;
    double north, east, direction;
};
struct ExampleSystem {
    const char* name;
    std::vector<std::string> files;                      // copied from the source tree
    std::vector<std::pair<std::string, std::string>> edits;  // of plots.inp, to run on this system
    std::vector<ExampleLine> lines;
    std::vector<test::Segment> chain;
    double depth, tension, friction;
    std::string system_file = "";  // written over spread4.pel, where given
};

// The barge's system with eight lines in pairs 3 to 4 degrees apart, two from each corner: their anchors
// about 50 m apart, a dozen pixels on the screen.
const std::vector<ExampleLine> PAIRED_LINES{{1, 40.0, 10.0, 43.5},  {2, 40.0, 10.0, 47.0},  {3, -40.0, 10.0, 133.0},
                                            {4, -40.0, 10.0, 136.5}, {5, -40.0, -10.0, 223.0}, {6, -40.0, -10.0, 226.0},
                                            {7, 40.0, -10.0, 313.0},  {8, 40.0, -10.0, 317.0}};
std::string paired_lines_system() {
    const std::string spread4 = test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "examples/spread4.pel");
    std::string lines;
    for (const ExampleLine& l : PAIRED_LINES) {
        char text[200];
        std::snprintf(text, sizeof text, "LINE DATA\n     %d      1      1      0      1\n   %.1f   %.1f\n   %.1f   800.0   0.0\n",
                      l.number, l.north, l.east, l.direction);
        lines += text;
    }
    const auto first = spread4.find("LINE DATA"), characteristic = spread4.find("LINE CHARACTERISTIC DATA");
    return spread4.substr(0, first) + lines + spread4.substr(characteristic);
}

// examples/semisub/semisub.pel: 900 m chain of 1.8 kN/m in water, EA 1.0E8 kN/m2 x pi/4 x 0.15^2 m2,
// 185 m from the fairlead (15 m deep) down to the anchor (200 m), 1500 kN; examples/spread4.pel: 800 m
// of 1.0 kN/m, EA 1.0E8 x pi/4 x 0.1^2, 100 m down, 800 kN. Friction 1.0 on the bed in both.
const std::vector<ExampleSystem>& example_systems() {
    static const std::vector<ExampleSystem> systems{
        {"semisub",
         {},
         {},
         {{1, 40.0, 0.0, 0.0}, {2, -20.0, 34.641, 120.0}, {3, -20.0, -34.641, 240.0}},
         {{900.0, 1.8, 1.0e8 * std::numbers::pi / 4 * 0.0225}},
         185.0,
         1500.0,
         1.0},
        {"barge",
         {"examples/spread4.pel", "examples/barge.kor", "examples/barge_damping.kor"},
         {{"semisub.pel", "spread4.pel"}, {"semisub.kor", "barge.kor"}, {" 6                             ' Number of degrees", " 3 ' Number of degrees"}},
         {{1, 40.0, 10.0, 45.0}, {2, -40.0, 10.0, 135.0}, {3, -40.0, -10.0, 225.0}, {4, 40.0, -10.0, 315.0}},
         {{800.0, 1.0, 1.0e8 * std::numbers::pi / 4 * 0.01}},
         100.0,
         800.0,
         1.0},
        {"barge_paired_lines",
         {"examples/spread4.pel", "examples/barge.kor", "examples/barge_damping.kor"},
         {{"semisub.pel", "spread4.pel"}, {"semisub.kor", "barge.kor"}, {" 6                             ' Number of degrees", " 3 ' Number of degrees"},
          {" -600 1000 -800 800 ", " -800 800 -800 800 "}},
         PAIRED_LINES,
         {{800.0, 1.0, 1.0e8 * std::numbers::pi / 4 * 0.01}},
         100.0,
         800.0,
         1.0,
         paired_lines_system()},
    };
    return systems;
}

// A line in the plan (north, east; m): from its anchor to its fairlead, the vessel at the origin with
// heading 0. The anchor lies the catenary's distance out along the line's direction (the elastic
// catenary in closed form, elastic_catenary.h).
struct PlanLine {
    double anchor_north, anchor_east, fairlead_north, fairlead_east;
};
PlanLine plan_of(const ExampleSystem& system, const ExampleLine& line) {
    const double h = test::horizontal_tension(system.tension, system.depth, system.chain);
    const double distance = test::hang(system.tension, h, system.chain, system.friction).distance;
    const double a = line.direction * std::numbers::pi / 180.0;
    return {line.north + distance * std::cos(a), line.east + distance * std::sin(a), line.north, line.east};
}

// plots.inp draws the plan from north -600 to 1000 m and east -800 to 800 m (the paired lines' from
// north -800 to 800 m, so that every anchor lies inside).
constexpr double NORTH_LOW = -600, NORTH_HIGH = 1000, EAST_LOW = -800, EAST_HIGH = 800;
double north_low(const ExampleSystem& system) { return system.system_file.empty() ? NORTH_LOW : -800; }
double north_high(const ExampleSystem& system) { return system.system_file.empty() ? NORTH_HIGH : 800; }

// Distance from (x, y) to the segment a-b.
double to_segment(double x, double y, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

// The examples' plots.inp in a folder of its own, on the system, its plan sent to the screen (code 72)
// or, as it stands, to pel021.ps.
test::ExampleRun run_plan(const ProgramFolder& dir, const ExampleSystem& system, bool screen, int code = 72,
                          const std::string& display = "") {
    test::copy_folder(dir, "examples/semisub");
    for (const auto& f : system.files) dir.copy_from_source(f);
    if (!system.system_file.empty()) dir.write("spread4.pel", system.system_file);
    dir.copy_from_source("examples/semisub/plots.inp", "PELHOR.INP");
    auto edits = system.edits;
    if (screen) {
        edits.push_back({" NO                            ' Plot on screen? (Y)\n"
                         " YES                           ' Plot to file ? (N)\n"
                         "-2190                          ' Plotting device (Negative value gives rotated plot)\n",
                         " YES\n " + std::to_string(code) + "\n NO\n"});
    }
    EXPECT_TRUE(test::edit_file(dir, "PELHOR.INP", edits));
    test::RunOptions options;
    if (screen) options.environment = {{"PELHOR_SCREEN", "memory"}, {"PELHOR_SCREEN_DUMP", dir.path().string()}};
    if (screen && !display.empty()) options.environment.push_back({"PELHOR_SCREEN_SIZE", display});
    return test::run_here(dir, options);
}

// The value of a tick label (a whole number), false for any other text.
bool label_value(const std::string& text, double& value) {
    if (text.empty() || text.find_first_not_of("-0123456789") != std::string::npos) return false;
    value = std::stod(text);
    return true;
}

// Pixel = offset + scale x value along one axis, fitted by least squares to the centres of the axis's
// tick labels (whole hundreds, each centred on its tick): the east labels level, the north ones
// written upwards. 0 is left out (the plot number is a 0 too), and so are the line numbers.
struct AxisFit {
    double offset = 0, scale = 0;
    int labels = 0;
    double worst = 0;  // the largest residual (pixels)
};
AxisFit fit_axis(const std::map<int, test::Text>& texts, std::pair<int, int> up) {
    // the labels written that way up, or turned where they crowd (up_of tells no direction), which
    // stand in the axis's row (or column): the most of them within 2 pixels across the axis
    const bool level = up.first == 0;
    std::vector<std::pair<double, double>> candidates;  // value, place along; across
    std::vector<double> across;
    for (const auto& [n, t] : texts) {
        double v = 0;
        const auto u = test::up_of(t);
        if ((u != up && u != std::pair{0, 0}) || !label_value(t.characters, v) || std::fabs(v) < 100 || std::fmod(v, 100) != 0)
            continue;
        candidates.push_back({v, level ? 0.5 * (t.x0 + t.x1) : 0.5 * (t.y0 + t.y1)});
        across.push_back(level ? 0.5 * (t.y0 + t.y1) : 0.5 * (t.x0 + t.x1));
    }
    std::size_t best = 0, most = 0;
    for (std::size_t i = 0; i < across.size(); ++i) {
        const auto n = static_cast<std::size_t>(std::count_if(across.begin(), across.end(), [&](double c) { return std::fabs(c - across[i]) <= 2.0; }));
        if (n > most) most = n, best = i;
    }
    std::vector<std::pair<double, double>> points;
    for (std::size_t i = 0; i < across.size(); ++i)
        if (std::fabs(across[i] - across[best]) <= 2.0) points.push_back(candidates[i]);
    AxisFit f;
    f.labels = static_cast<int>(points.size());
    if (points.size() < 2) return f;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& [v, p] : points) sx += v, sy += p, sxx += v * v, sxy += v * p;
    const double n = static_cast<double>(points.size());
    f.scale = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    f.offset = (sy - f.scale * sx) / n;
    for (const auto& [v, p] : points) f.worst = std::max(f.worst, std::fabs(f.offset + f.scale * v - p));
    return f;
}

// On the screen, each line's number (its own text, found by its characters) stands inside the box of
// the axes, within reach of its anchor but clear of the anchor's circle (the circle reaches 2 pixels
// from the anchor, a clear pixel beyond it, a pixel's centre half a pixel further) and of the line (1 pixel wide, a clear pixel either side),
// and touches no other ink; it is nearer its own anchor than any other, and a character's width (4
// clear pixels) across the page from every other number or a character's height (7) above or below. The pixels of the anchors and fairleads come from the tick labels.
// On the semi-submersible, line 2's anchor lies 20 m inside the box's east side, and its number was
// drawn on the anchor's circle. Upright (72) and turned (-72), in the plot window the program opens
// on the displays of the guide (the memory screen of that size) and on the default one.
void expect_numbers_by_their_anchors(const ExampleSystem& system, int code, const std::string& display) {
    ProgramFolder dir;
    const auto run = run_plan(dir, system, true, code, display);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(dir.exists("window01_page01.png"));
    test::ScreenPicture s;
    s.image = test::read_png(dir.file("window01_page01.png"));
    s.glyphs = test::read_glyphs(dir.file("window01_page01.txt"));
    const auto texts = test::texts_of(s);
    // upright the east labels read across and the north ones up; turned, the east ones up and the
    // north ones (the page's top at the window's left) from right to left
    const bool turned = code < 0;
    const AxisFit east = fit_axis(texts, turned ? std::pair{-1, 0} : std::pair{0, -1});
    const AxisFit north = fit_axis(texts, turned ? std::pair{0, 1} : std::pair{-1, 0});
    // the north axis's label at the corner the two axes share (-600 or -800) is left out on the
    // screen, where it would touch the east axis's (8 east labels and 7 north ones; on a small display every second label is written)
    ASSERT_GE(east.labels, 4);
    ASSERT_GE(north.labels, 3);
    ASSERT_LT(std::max(east.worst, north.worst), 1.5);
    // the pixel (x, y) of a point (north, east)
    const auto pixel = [&](double n, double e) {
        const double along_east = east.offset + east.scale * e, along_north = north.offset + north.scale * n;
        return turned ? std::pair{along_north, along_east} : std::pair{along_east, along_north};
    };
    const auto [x_a, y_a] = pixel(north_low(system), EAST_LOW);
    const auto [x_b, y_b] = pixel(north_high(system), EAST_HIGH);
    const double left = std::min(x_a, x_b), right = std::max(x_a, x_b), top = std::min(y_a, y_b), bottom = std::max(y_a, y_b);
    std::set<std::pair<int, int>> text_ink;
    for (const test::Glyph& g : s.glyphs) text_ink.insert(g.pixels.begin(), g.pixels.end());
    // every anchor's pixel
    std::vector<std::pair<double, double>> anchors;
    for (const ExampleLine& line : system.lines) {
        const PlanLine plan = plan_of(system, line);
        anchors.push_back(pixel(plan.anchor_north, plan.anchor_east));
    }
    // the line numbers' digits, by line
    std::map<int, const test::Glyph*> numbers;
    for (const auto& [n, t] : texts)
        for (const ExampleLine& line : system.lines)
            if (t.characters == std::to_string(line.number))
                for (const test::Glyph& g : s.glyphs)
                    if (g.text == n) numbers[line.number] = &g;
    for (std::size_t k = 0; k < system.lines.size(); ++k) {
        const ExampleLine& line = system.lines[k];
        SCOPED_TRACE("line " + std::to_string(line.number));
        const PlanLine plan = plan_of(system, line);
        const auto [ax, ay] = anchors[k];
        const auto [fx, fy] = pixel(plan.fairlead_north, plan.fairlead_east);
        const test::Glyph* digit = nullptr;
        int found = 0;
        for (const auto& [n, t] : texts)
            if (t.characters == std::to_string(line.number)) {
                ++found;
                for (const test::Glyph& g : s.glyphs)
                    if (g.text == n) digit = &g;
            }
        ASSERT_EQ(found, 1);
        ASSERT_NE(digit, nullptr);
        double nearest = 1e9;
        int on_circle = 0, on_line = 0, touching = 0, outside = 0;
        for (const auto& [x, y] : digit->pixels) {
            outside += x > left + 1 && x < right - 1 && y > top + 1 && y < bottom - 1 ? 0 : 1;
            const double d = std::hypot(x - ax, y - ay);
            nearest = std::min(nearest, d);
            on_circle += d < 3.5 ? 1 : 0;
            on_line += to_segment(x, y, ax, ay, fx, fy) < 2.5 ? 1 : 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) touching += s.ink(x + dx, y + dy) && !text_ink.contains({x + dx, y + dy}) ? 1 : 0;
        }
        EXPECT_EQ(outside, 0) << "pixels outside the box";
        EXPECT_EQ(on_circle, 0) << "pixels on the anchor's circle at " << ax << ", " << ay;
        EXPECT_EQ(on_line, 0) << "pixels on the line";
        EXPECT_EQ(touching, 0) << "pixels touching other ink";
        EXPECT_LT(nearest, 20.0) << "far from its anchor at " << ax << ", " << ay;
        // it names its own anchor: every other anchor lies further from its ink, beyond the
        // other anchor's circle
        for (std::size_t m = 0; m < anchors.size(); ++m) {
            if (m == k) continue;
            double other = 1e9;
            for (const auto& [x, y] : digit->pixels)
                other = std::min(other, std::hypot(x - anchors[m].first, y - anchors[m].second));
            EXPECT_GE(other, 4.0) << "on line " << system.lines[m].number << "'s anchor's circle";
            EXPECT_GT(other, nearest) << "nearer line " << system.lines[m].number << "'s anchor";
        }
        // and reads alone: another line's number keeps a character's width from it across the page (4
        // clear columns), not "43", or a character's height (7 clear rows) above or below it ("6" 3
        // columns left of "5" and 5 rows above it read as one)
        for (const auto& [number, glyph] : numbers) {
            if (number == line.number) continue;
            int columns = std::max(digit->x0 - glyph->x1, glyph->x0 - digit->x1) - 1;
            int rows = std::max(digit->y0 - glyph->y1, glyph->y0 - digit->y1) - 1;
            if (turned) std::swap(columns, rows);
            EXPECT_TRUE(columns >= 4 || rows >= 7) << "beside line " << number << "'s number: " << columns << " columns and "
                                                   << rows << " rows apart";
        }
    }
}

TEST(ProjectionNumbers, EachLineNumberOnTheScreenStandsClearOfItsAnchorAndLine) {
    for (const ExampleSystem& system : example_systems())
        for (const char* display : {"", "800x600", "1024x768", "1280x800", "1366x768", "1920x1080"})
            for (const int code : {72, -72}) {
                SCOPED_TRACE(std::string(system.name) + " " + (*display != 0 ? display : "default") + " " + std::to_string(code));
                expect_numbers_by_their_anchors(system, code, display);
            }
}

// The plan of the barge with its lines in pairs on its plot file (pel021.ps) rendered at 300 dpi: the
// line numbers are the ink inside the box of the axes away from the lines, their circles and the
// vessel, gathered into blobs (a digit's strokes lie within a few pixels of one another). Each anchor
// has exactly one blob nearest to it (a number standing nearer another line's anchor leaves its own
// without one), within 60 pixels (a few characters) of it, and the blobs keep a character's width
// (the widest blob's width) apart: two numbers 9 pixels apart read as one, "43".
TEST(ProjectionNumbers, EachNumberOfThePairedLinesPlotFileStandsByItsOwnAnchor) {
    const ExampleSystem& system = example_systems().back();
    ProgramFolder dir;
    const auto run = run_plan(dir, system, false);
    ASSERT_EQ(run.status, 0) << run.err;
    test::Image plan;
    if (!test::render(dir.path(), "pel021.ps", plan, 300)) return test::skip_without_ghostscript();
    const auto dark = [&](int x, int y) { return x >= 0 && y >= 0 && x < plan.width && y < plan.height && plan.at(x, y)[0] < 128; };
    const auto [left, right, top, bottom] = test::box_of_axes(plan, 300);
    ASSERT_LT(left + 1000, right);
    ASSERT_LT(top + 1000, bottom);
    // the pixel of a point (north, east), the limits -800 to 800 m both ways
    const auto pixel = [&](double n, double e) {
        return std::pair{left + (right - left) * (e + 800.0) / 1600.0, bottom - (bottom - top) * (n + 800.0) / 1600.0};
    };
    std::vector<std::pair<double, double>> anchors, fairleads;
    for (const ExampleLine& line : system.lines) {
        const PlanLine p = plan_of(system, line);
        anchors.push_back(pixel(p.anchor_north, p.anchor_east));
        fairleads.push_back(pixel(p.fairlead_north, p.fairlead_east));
    }
    // ink of the drawing: near a line (with its segment circles), an anchor's circle, the vessel
    const auto drawing = [&](double x, double y) {
        for (std::size_t k = 0; k < anchors.size(); ++k) {
            if (to_segment(x, y, anchors[k].first, anchors[k].second, fairleads[k].first, fairleads[k].second) < 14.0) return true;
            if (std::hypot(x - anchors[k].first, y - anchors[k].second) < 16.0) return true;
        }
        for (const auto& f : fairleads)
            for (const auto& g : fairleads)
                if (to_segment(x, y, f.first, f.second, g.first, g.second) < 14.0) return true;
        return false;
    };
    // the numbers' pixels, gathered into blobs of pixels within 8 pixels of one another
    std::vector<std::vector<std::pair<int, int>>> blobs;
    std::set<std::pair<int, int>> seen;
    for (int y = top + 4; y < bottom - 4; ++y)
        for (int x = left + 4; x < right - 4; ++x) {
            if (!dark(x, y) || seen.contains({x, y}) || drawing(x, y)) continue;
            std::vector<std::pair<int, int>> blob, stack{{x, y}};
            seen.insert({x, y});
            while (!stack.empty()) {
                const auto [u, v] = stack.back();
                stack.pop_back();
                blob.push_back({u, v});
                for (int dv = -8; dv <= 8; ++dv)
                    for (int du = -8; du <= 8; ++du) {
                        const int a = u + du, b = v + dv;
                        if (a <= left + 3 || a >= right - 3 || b <= top + 3 || b >= bottom - 3) continue;
                        if (dark(a, b) && !seen.contains({a, b}) && !drawing(a, b)) {
                            seen.insert({a, b});
                            stack.push_back({a, b});
                        }
                    }
            }
            if (blob.size() >= 20) blobs.push_back(std::move(blob));
        }
    ASSERT_EQ(blobs.size(), system.lines.size());
    std::vector<int> owner(anchors.size(), -1);
    int widest = 0;
    for (std::size_t b = 0; b < blobs.size(); ++b) {
        int x0 = 1 << 30, x1 = -1;
        for (const auto& [x, y] : blobs[b]) x0 = std::min(x0, x), x1 = std::max(x1, x);
        widest = std::max(widest, x1 - x0 + 1);
        std::vector<double> reach(anchors.size(), 1e9);
        for (std::size_t k = 0; k < anchors.size(); ++k)
            for (const auto& [x, y] : blobs[b]) reach[k] = std::min(reach[k], std::hypot(x - anchors[k].first, y - anchors[k].second));
        const auto nearest = static_cast<std::size_t>(std::min_element(reach.begin(), reach.end()) - reach.begin());
        EXPECT_LT(reach[nearest], 60.0) << "a number far from every anchor";
        EXPECT_EQ(owner[nearest], -1) << "two numbers nearest line " << system.lines[nearest].number << "'s anchor";
        owner[nearest] = static_cast<int>(b);
    }
    for (std::size_t b = 0; b < blobs.size(); ++b)
        for (std::size_t c = b + 1; c < blobs.size(); ++c) {
            double apart = 1e9;
            for (const auto& [x, y] : blobs[b])
                for (const auto& [u, v] : blobs[c]) apart = std::min(apart, std::hypot(x - u, y - v));
            EXPECT_GE(apart, widest) << "two numbers " << apart << " pixels apart";
        }
}

// In the plot file the user's guide shows (the semi-submersible's plots.inp, pel021.ps rendered at 72
// dpi, the diagram where column_of and row_of put it), and in the same plot of the barge with its lines
// in pairs: around each anchor, from just outside its circle (2 pixels) out to 6 pixels, the only ink
// is the line's own, within 1.5 pixels of the straight run to the fairlead (and the side of the box of
// the axes beside an anchor near it); a number written with its corner at the anchor, or beside the
// neighbouring anchor, puts ink there.
TEST(ProjectionNumbers, EachAnchorOfTheGuidesPlanKeepsAClearRing) {
    for (const ExampleSystem* system : {&example_systems().front(), &example_systems().back()}) {
        SCOPED_TRACE(system->name);
        ProgramFolder dir;
        const auto run = run_plan(dir, *system, false);
        ASSERT_EQ(run.status, 0) << run.err;
        test::Image plan;
        if (!test::render(dir.path(), "pel021.ps", plan)) return test::skip_without_ghostscript();
        const double low = north_low(*system), high = north_high(*system);
        for (const ExampleLine& line : system->lines) {
            SCOPED_TRACE("line " + std::to_string(line.number));
            const PlanLine p = plan_of(*system, line);
            // equal scales: the box of the axes is square, 0.13 to 0.9 of the diagram each way
            const auto x = [](double east) { return 70.0 + 488.0 * (0.13 + 0.77 * (east - EAST_LOW) / (EAST_HIGH - EAST_LOW)); };
            const auto y = [&](double north) { return 651.0 - 488.0 * (0.13 + 0.77 * (north - low) / (high - low)); };
            const double ax = x(p.anchor_east), ay = y(p.anchor_north), fx = x(p.fairlead_east), fy = y(p.fairlead_north);
            int foreign = 0;
            for (int r = static_cast<int>(ay) - 7; r <= static_cast<int>(ay) + 7; ++r)
                for (int c = static_cast<int>(ax) - 7; c <= static_cast<int>(ax) + 7; ++c) {
                    // a pixel's ink covers the square from its corner (c, r) to (c + 1, r + 1)
                    const double d = std::hypot(c + 0.5 - ax, r + 0.5 - ay);
                    if (d < 3.5 || d > 6.0 || test::ink(plan, r, r + 1, c, c + 1) == 0) continue;
                    // the box's own sides (an anchor 25 m inside it lies 6 pixels from its side) are no number
                    if (c + 0.5 < x(EAST_LOW) + 1.5 || c + 0.5 > x(EAST_HIGH) - 1.5 || r + 0.5 > y(low) - 1.5 || r + 0.5 < y(high) + 1.5)
                        continue;
                    if (to_segment(c + 0.5, r + 0.5, ax, ay, fx, fy) > 1.5) ++foreign;
                }
            EXPECT_EQ(foreign, 0) << "anchor at " << ax << ", " << ay;
        }
    }
}

}  // namespace
}  // namespace pelhor
