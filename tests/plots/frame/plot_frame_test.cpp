// The plot frame: the page layout against the hand-computed boxes, the plot-file series and the kept
// plot code, the report's plot-number box, plots that cannot have their device or file, and the
// captions of the profile and tension plots.
#include "plots/frame/plot_frame.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "../../model/test_support.h"
#include "services/files.h"
#include "dialogue/graphics_dialogue.h"
#include "dialogue/switches.h"
#include "graphics/core/devices.h"
#include "graphics/core/text.h"
#include "graphics/drivers/screen/memory_display.h"
#include "plot_fixture.h"
#include "plots/frame/result_plots.h"

namespace pelhor {
namespace {

using test::PlotTest;

// A caption line as the plots keep it: 64 characters.
std::string caption(std::string text) {
    text.resize(64, ' ');
    return text;
}

void expect_rect(const PlotRect& r, std::array<float, 4> expected, const char* what) {
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(r[k], expected[k], 2e-6f) << what << " " << k;
}

TEST_F(PlotTest, RotatedLayoutOnTheLandscapeSurface) {
    // W = 791/555, H = 1: W/H > sqrt 2, so B = 0.88 H = 0.88 and A = 0.88 sqrt 2 = 1.2445079;
    // x0 = (W - A)/2 = 0.0903587, D = A - B = 0.3645079; y from 0.75 (H - B) = 0.09 to 0.97
    NITDEV(90);
    std::array<float, 4> surface{};
    PageLayout p;
    PLTLAY(surface, 4, p.rotation, p.number, p.diagram, p.title, p.header, -2190);
    EXPECT_EQ(p.rotation, 1);
    EXPECT_FLOAT_EQ(surface[0], 791.0f / 555.0f);
    expect_rect(p.header, {0.0903587f, 0.1377447f, 0.09f, 0.97f}, "header");
    expect_rect(p.number, {0.1377447f, 0.2470971f, 0.09f, 0.97f}, "number");
    expect_rect(p.diagram, {0.2470971f, 1.1270971f, 0.09f, 0.97f}, "diagram");
    expect_rect(p.title, {1.1270971f, 1.3348665f, 0.09f, 0.97f}, "title");
    // a positive code on the same surface: upright, A = 0.88 high, B = A / sqrt 2 = 0.6222540 wide
    PLTLAY(surface, 4, p.rotation, p.number, p.diagram, p.title, p.header, 2190);
    EXPECT_EQ(p.rotation, 0);
    EXPECT_NEAR(p.diagram[1] - p.diagram[0], 0.6222540f, 2e-6f);
    EXPECT_NEAR(p.header[3] - p.title[2], 0.88f, 2e-6f);
}

TEST_F(PlotTest, NegativeCodeOnAPortraitSurfaceStaysUpright) {
    // W = 1, H = 1.5: H/W > sqrt 2, so B = 0.88 W and A = 1.2445079; x0 = 0.75 (W - B) = 0.09,
    // y0 = (H - A)/2 = 0.1277461, y1 = 1.3722539, D = 0.3645079
    surface(1.0f, 1.5f);
    NITDEV(90);
    std::array<float, 4> surface{};
    PageLayout p;
    PLTLAY(surface, 4, p.rotation, p.number, p.diagram, p.title, p.header, -2190);
    EXPECT_EQ(p.rotation, 0);
    expect_rect(p.header, {0.09f, 0.97f, 1.3248679f, 1.3722539f}, "header");
    expect_rect(p.number, {0.09f, 0.97f, 1.2155156f, 1.3248679f}, "number");
    expect_rect(p.diagram, {0.09f, 0.97f, 0.3355156f, 1.2155156f}, "diagram");
    expect_rect(p.title, {0.09f, 0.97f, 0.1277461f, 0.3355156f}, "title");
}

TEST_F(PlotTest, PlotNumberBoxDrawnAndEchoedToTheReport) {
    test::ScratchDir dir;
    NITDEV(90);
    SOFCHA(0);
    const PlotRect box{0.1f, 0.9f, 0.8f, 0.9f};
    const std::string heading = plot_heading("LINE PROFILE*.", 17);
    {
        test::CapturedUnit report(dir, 32, "report.txt");
        clear();
        PLTNUM(32, box, heading, 50, 0, 12);
        EXPECT_EQ(graphics_test::hardware_text(sent()), "PLOT NO:     12                LINE PROFILE");
        const std::vector<std::string> expected{"", "", "       !---------------!", "       ! PLOT NO :  12 !",
                                                "       !---------------!", "", ""};
        EXPECT_EQ(report.lines(), expected);
    }
    // a screen plot: the number 0 is drawn, the report gets nothing
    test::CapturedUnit report(dir, 32, "screen.txt");
    clear();
    PLTNUM(32, box, heading, 50, 0, 0);
    EXPECT_EQ(graphics_test::hardware_text(sent()), "PLOT NO:      0                LINE PROFILE");
    EXPECT_TRUE(report.lines().empty());
}

// Plot-file series: each step answers a code and expects the file made and the code kept for the next
// hardcopy plot.
struct SeriesStep {
    int answer;
    const char* file;
    int kept;
};

class PlotFileSeries : public PlotTest {
protected:
    void run(std::initializer_list<SeriesStep> steps) {
        test::ScratchDir dir;
        test::InFolder here(dir.path());
        for (const auto& s : steps) {
            int code = s.answer, file = -1;
            OPNPLT(IOUNITS.units, code, file);
            EXPECT_TRUE(std::filesystem::exists(dir.path() / s.file)) << s.answer << " " << s.file;
            EXPECT_EQ(code, s.answer < 0 ? -90 : 90);
            EXPECT_FALSE(PLOT_FRAME.null_device);
            GRAFOF(IOUNITS.units, code, file, 1);
            EXPECT_EQ(IOUNITS.units(5), s.kept) << s.answer;
        }
    }
};

TEST_F(PlotFileSeries, TheKeptCodeContinuesTheSeries) {
    run({{-2190, "pel021.ps", -2290}, {-2290, "pel022.ps", -2390}, {590, "pel005.ps", 690}, {690, "pel006.ps", 790}});
}

TEST_F(PlotFileSeries, ANumberNearTheSeriesContinuesIt) {
    run({{2190, "pel021.ps", 2290}, {2290, "pel022.ps", 2390}, {2490, "pel023.ps", 2490}});
    PLOT_FRAME.reset();
    run({{2190, "pel021.ps", 2290}, {2290, "pel022.ps", 2390}, {2390, "pel023.ps", 2490}});
}

TEST_F(PlotFileSeries, AnEmptySeriesAtTheStartBeginsWithFileZero) {
    run({{190, "pel000.ps", 190}, {190, "pel001.ps", 290}});
}

TEST_F(PlotFileSeries, AFileNumberAboveNineHundredNinetyNineKeepsAllItsDigits) {
    PLOT_FRAME.series_first = 999;
    PLOT_FRAME.series_count = 1;
    run({{100090, "pel1000.ps", 100190}});
}

TEST_F(PlotTest, PlotsWithoutTheirDeviceOrFileGoToTheNullDevice) {
    test::ScratchDir dir;
    test::InFolder here(dir.path());
    test::CapturedUnit screen(dir, 6, "screen.txt");
    struct Case {
        int answer;
        const char* line;
        int file, kept;
    };
    // pel021.ps is a folder: the plot file cannot be opened; device 90 without a file number would write
    // to standard output; device 61 has no driver
    std::filesystem::create_directory(dir.path() / "pel021.ps");
    const Case cases[] = {
        {-2190, " Plot not drawn: the plot file pel021.ps cannot be opened", 21, -2190},
        {-90, " Plot not drawn: device 90 writes to a plot file; give a plot-file number (plot code 100 or more)", 0,
         -90},
        {61, " Plot not drawn: device 61 is not available", 0, 61}};
    for (const auto& c : cases) {
        int code = c.answer, file = -1;
        OPNPLT(IOUNITS.units, code, file);
        EXPECT_TRUE(PLOT_FRAME.null_device) << c.answer;
        EXPECT_EQ(file, c.file) << c.answer;
        GRAFON(code);
        int type = -1;
        DATDNO(type);
        EXPECT_EQ(type, 1) << c.answer;
        GRAFOF(IOUNITS.units, code, file, 1);
        EXPECT_EQ(IOUNITS.units(5), c.kept) << c.answer;
        DATDNO(type);
        EXPECT_EQ(type, -1) << c.answer;
    }
    // the plot file that cannot be opened is named with the system's reason (a folder: error 43)
    const auto lines = screen.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], cases[0].line);
    // a folder in the file's place is I/O status 43 of the program's error table
    EXPECT_EQ(lines[1], " Plot file pel021.ps could not be opened: " + iostat_text(43));
    for (std::size_t k = 1; k < 3; ++k) EXPECT_EQ(lines[k + 1], cases[k].line);
}

// What the profile drawing receives.
struct ProfileCall {
    int calls = 0, n = 0, equal = -1;
    float extent = 0.0f;
};
ProfileCall profile_call;
void record_profile(int, const PlotRect&, std::span<const float>, std::span<const float>, int n, int, int,
                    std::span<const int>, float, float extent, int equal) {
    ++profile_call.calls;
    profile_call.n = n;
    profile_call.extent = extent;
    profile_call.equal = equal;
}

TEST_F(PlotTest, ProfilePlotCaptionsAndTheExtentOffered) {
    const std::array<float, 4> x{785.5f, 400.0f, 120.0f, 0.0f}, height{-110.0f, -110.0f, -60.0f, -10.0f};
    const std::array<int, 5> segments{0, 3, 0, 0, 0};
    struct Case {
        int point;
        float extent;
    };
    // the fairlead's distance to the anchor for a point index of 1 or less, else that point's distance
    for (const Case c : {Case{1, 785.5f}, Case{0, 785.5f}, Case{3, 120.0f}}) {
        test::LineDialogue dialogue("/\n/\n/\n");
        profile_call = {};
        std::string prompt(72, ' ');
        PLTPRO(IOUNITS.units, prompt, 0, 3, x, height, 4, 1, 5, segments, c.point, 1.5e6f, 0.0f, 1, record_profile);
        EXPECT_EQ(profile_call.calls, 1);
        EXPECT_EQ(profile_call.n, 4);
        EXPECT_EQ(profile_call.equal, 1);
        EXPECT_FLOAT_EQ(profile_call.extent, c.extent) << c.point;
        EXPECT_EQ(prompt, std::string("Plotting device (Negative value gives rotated plot)") + std::string(21, ' '));
    }
    // 1500.0 in columns 42-47: three blanks after "tension", one before "kN"
    EXPECT_EQ(PLTTXT.line[0], caption("    Profile of line No.  3 for tension   1500.0 kN.*."));
    EXPECT_EQ(PLTTXT.line[1], caption("    Horizontal distance to anchor   785.5 m.*."));
    EXPECT_EQ(PLTTXT.line[2], caption("    Water depth    110.0 m.*."));
    EXPECT_EQ(PLTTXT.line[3], caption("*."));
    // a screen plot keeps the kept code of the file plots
    EXPECT_EQ(IOUNITS.units(5), -2190);
}

// A screen plot while the dialogue runs in its window (the memory screen): drawn in the dialogue's
// graphics area, window 8, which the plot's end takes away again; the screen stays open.
TEST(PlotInDialogueWindow, ScreenPlotUsesTheGraphicsArea) {
    kavi_reset();
    install_graphics_drivers();
    auto owned = std::make_unique<screen::MemoryDisplay>();
    screen::MemoryDisplay* memory = owned.get();
    screen::set_active_display(std::move(owned));
    KAVI();
    TEPUSW.reset();
    const std::array<int, 2> no_print{0, 0};
    TEPUINI(0, 1, 1, 1, no_print, 0, 3, 11, 5, 6);  // no pause after a screen plot
    TEPUGWD.reset();
    open_window_dialogue("PELHOR", "PELHOR", -10.0f, 8, 20, 0);
    PLOT_FRAME.reset();
    IOUNITS.reset();

    GRAFON(72);
    EXPECT_EQ(TEPUGWD.w(8).number, 8);
    EXPECT_TRUE(memory->window(8).visible);
    EXPECT_EQ(memory->window(8).width, 903);
    EXPECT_EQ(memory->window(8).height, 626);
    // the page is laid out on window 8: its extent 902 x 625 pixels, 902/625 by 1 in the device's units
    std::array<float, 4> surface{};
    int rotation = -1;
    PlotRect number{}, diagram{}, title{}, header{};
    PLTLAY(surface, 2, rotation, number, diagram, title, header, 72);
    EXPECT_NEAR(surface[0], 902.0f / 625.0f, 1e-5f);
    EXPECT_NEAR(surface[1], 1.0f, 1e-6f);
    EXPECT_EQ(PLOT_FRAME.opened_device, -1);

    GRAFOF(IOUNITS.units, 72, 0, 0);
    EXPECT_EQ(TEPUGWD.w(8).number, -8);
    EXPECT_FALSE(memory->window(8).visible);
    int type = 0;
    DATDNO(type);
    EXPECT_EQ(type, 72);  // the dialogue's screen is not released

    TEPUGWD.reset();
    TEPUSW.reset();
    screen::set_active_display(nullptr);
    kavi_reset();
    PLOT_FRAME.reset();
}

}  // namespace
}  // namespace pelhor
