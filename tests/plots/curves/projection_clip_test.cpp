// Whole-program runs of both projections of the bundled barge (examples/spread4.pel) with limits
// well inside its anchors (about 594 m out): the lines end at the box of the axes, in the plot file
// that Ghostscript renders and on the memory screen. Outside the box, on the two sides that carry no
// labels, lies nothing but the axes' ticks and the diagram's border. The same holds for the seabed of
// the barge's line profile, which runs on to the anchor beyond the distance the axes show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/rendered_page.h"
#include "program_run.h"

namespace pelhor {
namespace {

using test::ProgramFolder;

struct Projection {
    const char* name;
    std::vector<std::string> answers;  // from the command's number up to its limits
};

const Projection horizontal{"horizontal", {"4", "A", "2", "-300 300 -300 300"}};
// the vertical range is the depth, positive down: the axis runs from -120 to 0
const Projection vertical{"vertical", {"5", "A", "/", "0", "-300 300 0 120"}};

// The rectangle of the diagram area as pixel columns and rows (from the top) of a picture, and the box
// of the axes in it: across 0.1 to 0.9 of the area, up 0.13 to 0.9.
struct Area {
    double left, right, top, bottom;
    int column(double u) const { return static_cast<int>(left + u * (right - left)); }
    int row(double v) const { return static_cast<int>(bottom - v * (bottom - top)); }
};

// Ink outside the box, where no label stands: the strip above the top axis and the strip right of the
// right axis, each short of the axis by `tick` pixels (the ticks point out) and of the area's edges
// by 3 pixels (the border).
int ink_beyond_the_box(const test::Image& image, const Area& a, int tick) {
    const int top_strip = test::ink(image, a.row(1.0) + 3, a.row(0.9) - tick, a.column(0.0) + 3, a.column(1.0) - 3);
    const int right_strip = test::ink(image, a.row(0.9), a.row(0.13), a.column(0.9) + tick, a.column(1.0) - 3);
    return top_strip + right_strip;
}

// The line shapes reach the box: ink just inside it along the same two sides.
int ink_inside_the_box(const test::Image& image, const Area& a) {
    return test::ink(image, a.row(0.9) + 3, a.row(0.85), a.column(0.1) + 3, a.column(0.9) - 3) +
           test::ink(image, a.row(0.85), a.row(0.13) - 3, a.column(0.85), a.column(0.9) - 3);
}

std::vector<std::string> run_answers(const Projection& p, bool screen) {
    std::vector<std::string> answers{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Clipped projection", "/",
                                     "READ SYSTEM", "MOORING SYSTEM", "spread4.pel", "0", "4"};
    answers.insert(answers.end(), p.answers.begin(), p.answers.end());
    // on the screen at 72, or to the file offered (-2190, the page upright on the sheet)
    for (const char* a : screen ? std::vector<const char*>{"YES", "72", "NO", "NO"}
                                : std::vector<const char*>{"NO", "YES", "", "NO"})
        answers.push_back(a);
    answers.push_back("0");
    answers.push_back("99");
    return answers;
}

// The profile of the barge's line 1 at 1000 kN (SINGLE LINE COMPUTATION), on the screen at 72 or to
// the file offered; its axes' box spans 0.1 to 0.95 of the diagram area both ways.
std::vector<std::string> profile_answers(bool screen) {
    std::vector<std::string> answers{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Clipped profile", "/",
                                     "READ SYSTEM", "MOORING SYSTEM", "spread4.pel", "0",
                                     "6", "/", "/", "2", "1", "1", "1000", "NO", "NO"};
    for (const char* a : screen ? std::vector<const char*>{"YES", "72", "/", "/", "NO"}
                                : std::vector<const char*>{"NO", "YES", "", "/", "/"})
        answers.push_back(a);
    answers.push_back("0");
    answers.push_back("99");
    return answers;
}

// Ink right of the profile's box, down to its bottom side, where the seabed ran on to the border.
int ink_right_of_the_profile(const test::Image& image, const Area& a, int tick) {
    return test::ink(image, a.row(0.95), a.row(0.1) + 2, a.column(0.95) + tick, a.column(1.0) - 3);
}

TEST(ProfileClip, SeabedEndsAtTheAxesInThePlotFileAndOnTheScreen) {
    for (const bool screen : {false, true}) {
        SCOPED_TRACE(screen ? "screen" : "file");
        ProgramFolder dir;
        dir.copy_from_source("examples/spread4.pel");
        test::RunOptions options;
        options.environment = {{"PELHOR_SCREEN", "memory"}, {"PELHOR_SCREEN_DUMP", dir.path().string()}};
        const auto run = dir.run_line_mode(profile_answers(screen), options);
        ASSERT_EQ(run.status, 0) << run.err;
        test::Image picture;
        Area area{70, 558, 163, 651};  // as the projections' page
        if (screen) {
            picture = test::read_png(dir.file("window01.png"));
            ASSERT_EQ(picture.width, 903);
            const double A = 0.88 * 626, B = A / 1.4142135, x0 = 0.75 * (903 - B), y0 = 0.5 * (626 - A);
            const double bottom = 626 - (y0 + 0.57 * (A - B));
            area = {x0, x0 + B, bottom - B, bottom};
        } else if (!test::render(dir.path(), "pel021.ps", picture)) {
            return test::skip_without_ghostscript();
        }
        EXPECT_EQ(ink_right_of_the_profile(picture, area, 12), 0);
        // the seabed is drawn: ink along the box's bottom side
        EXPECT_GT(test::ink(picture, area.row(0.1) - 2, area.row(0.1) + 2, area.column(0.1) + 3, area.column(0.95) - 3), 50);
    }
}

TEST(ProjectionClip, LinesEndAtTheAxesInThePlotFile) {
    for (const Projection& p : {horizontal, vertical}) {
        SCOPED_TRACE(p.name);
        ProgramFolder dir;
        dir.copy_from_source("examples/spread4.pel");
        const auto run = dir.run_line_mode(run_answers(p, false));
        ASSERT_EQ(run.status, 0) << run.err;
        test::Image page;
        if (!test::render(dir.path(), "pel021.ps", page)) return test::skip_without_ghostscript();
        // the square of the rotated page on A4 at 72 dpi (see expect_plot_page)
        const Area area{70, 558, 163, 651};
        EXPECT_EQ(ink_beyond_the_box(page, area, 12), 0);
        EXPECT_GT(ink_inside_the_box(page, area), 20);
    }
}

TEST(ProjectionClip, LinesEndAtTheAxesOnTheScreen) {
    for (const Projection& p : {horizontal, vertical}) {
        SCOPED_TRACE(p.name);
        ProgramFolder dir;
        dir.copy_from_source("examples/spread4.pel");
        test::RunOptions options;
        options.environment = {{"PELHOR_SCREEN", "memory"}, {"PELHOR_SCREEN_DUMP", dir.path().string()}};
        const auto run = dir.run_line_mode(run_answers(p, true), options);
        ASSERT_EQ(run.status, 0) << run.err;
        const test::Image window = test::read_png(dir.file("window01.png"));
        ASSERT_EQ(window.width, 903);
        ASSERT_EQ(window.height, 626);
        // the upright page on the 903 x 626 window: 0.88 of its height, 1/sqrt(2) as wide, a quarter of
        // the room left of it and three quarters right; the square is B = page width, 0.57 (A - B)
        // above the page's bottom
        const double A = 0.88 * 626, B = A / 1.4142135, x0 = 0.75 * (903 - B), y0 = 0.5 * (626 - A);
        const double bottom = 626 - (y0 + 0.57 * (A - B));
        const Area area{x0, x0 + B, bottom - B, bottom};
        EXPECT_EQ(ink_beyond_the_box(window, area, 10), 0);
        EXPECT_GT(ink_inside_the_box(window, area), 10);
    }
}

}  // namespace
}  // namespace pelhor
