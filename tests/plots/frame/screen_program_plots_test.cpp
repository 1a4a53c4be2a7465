// Every plot kind as the program draws it on the screen (plot code 72, the memory display, in the font
// it selects at start): the semi-submersible's answer files (examples/semisub), and the same files run
// on the bundled barge's data (examples/spread4.pel, barge.kor), each with one of its plots sent to the
// screen instead of a plot file. The screen dump gives the window's picture and where each character
// of the plot's texts was drawn, and every page of it is read as a reader would
// (graphics/screen_reading.h): the semi-submersible's time series has two, the positions and the
// angles. With PELHOR_SCREEN_RENDERS naming a folder each picture is copied there as
// screen_<kind>.png, a second page as screen_<kind>_2.png (scripts/screen_renders.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "examples/example_run.h"
#include "graphics/rendered_page.h"
#include "graphics/screen_reading.h"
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
    int pages = 1;        // the pages the plot draws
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
        {"transient_time_series", false, "breakline.inp", 3, 0, 2},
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

// The page files of the plot window's pages as the screen dump names them.
std::string page_file(int page, const char* extension) {
    char name[32];
    std::snprintf(name, sizeof name, "window01_page%02d", page);
    return name + std::string(extension);
}

// The answer file with plots on the screen at the code (72, or -72 turned) instead of in a file: its
// which-th plot, or every plot when which is 0; moved[k] questions follow the plotting device of the
// (k+1)-th plot before "Plot to file ?".
std::string to_the_screen(const std::string& text, int which, const std::vector<int>& moved, int code,
                          const char* answers) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::string out;
    int seen = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const bool question = l.find("' Plot on screen") != std::string::npos || l.find("' Plot to screen") != std::string::npos;
        if (question) ++seen;
        if (question && (which == 0 || seen == which) && i + 1 < lines.size()) {
            const std::size_t first = lines[i + 1].find_first_not_of(' ');
            const bool to_file = first != std::string::npos && (lines[i + 1][first] == 'Y' || lines[i + 1][first] == 'y');
            std::size_t after = i + (to_file ? 3 : 2);
            out += " YES\n " + std::to_string(code) + "\n";
            const int m = static_cast<std::size_t>(seen) <= moved.size() ? moved[static_cast<std::size_t>(seen - 1)] : 0;
            for (int k = 0; k < m && after < lines.size(); ++k) out += lines[after++] + "\n";
            out += " NO\n";
            i = after - 1;
            continue;
        }
        out += l + "\n";
    }
    EXPECT_EQ(seen >= which, true) << answers << " has " << seen << " plots";
    return out;
}
std::string to_the_screen(const std::string& text, const Plot& plot, int code) {
    std::vector<int> moved(static_cast<std::size_t>(plot.which), 0);
    moved.back() = plot.moved;
    return to_the_screen(text, plot.which, moved, code, plot.answers);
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

// The answer file (examples/semisub, or the barge's main job) as the semi-submersible's or, on its data,
// the barge's run takes it.
std::string answer_text(bool barge, const std::string& answers) {
    const std::string source = std::string(barge && answers == "PELHOR.INP" ? "examples/" : "examples/semisub/") + answers;
    const std::string text = test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / source);
    return barge ? on_the_barge(text) : text;
}

// Runs the answers on the semi-submersible's or the barge's data and reads the screen's pictures, page
// by page, with their characters; on a memory screen of the size given ("1024x768"; empty: 1280 x
// 1024). With a name, the pictures are copied as renders.
std::vector<test::ScreenPicture> screen_pages(bool barge, const std::string& input, const std::string& screen,
                                              const std::string& render_name = "") {
    ProgramFolder dir;
    if (barge)
        for (const char* f : {"examples/spread4.pel", "examples/barge.kor", "examples/barge_damping.kor"})
            dir.copy_from_source(f);
    else
        test::copy_folder(dir, "examples/semisub");
    dir.write("PELHOR.INP", input);
    test::RunOptions options;
    options.environment = {{"PELHOR_SCREEN", "memory"}, {"PELHOR_SCREEN_DUMP", dir.path().string()}};
    if (!screen.empty()) options.environment.push_back({"PELHOR_SCREEN_SIZE", screen});
    const auto run = dir.run({"-L"}, options);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<test::ScreenPicture> pages;
    for (int page = 1; dir.exists(page_file(page, ".png")); ++page) {
        test::ScreenPicture s;
        s.image = test::read_png(dir.file(page_file(page, ".png")));
        s.glyphs = test::read_glyphs(dir.file(page_file(page, ".txt")));
        pages.push_back(std::move(s));
        if (const char* folder = std::getenv("PELHOR_SCREEN_RENDERS"); folder != nullptr && *folder != '\0' && !render_name.empty())
            std::filesystem::copy_file(dir.file(page_file(page, ".png")),
                                       std::filesystem::path(folder) / ("screen_" + render_name +
                                                                        (page > 1 ? "_" + std::to_string(page) : "") + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
    }
    return pages;
}

// Runs the plot and reads the screen's pictures, page by page, with their characters.
std::vector<test::ScreenPicture> draw(const Plot& plot, int code = 72, const std::string& screen = "") {
    return screen_pages(plot.barge, to_the_screen(answer_text(plot.barge, plot.answers), plot, code), screen,
                        code == 72 && screen.empty() ? plot.name : "");
}

class ScreenProgramPlots : public testing::TestWithParam<Plot> {};

TEST_P(ScreenProgramPlots, ReadAsAReaderWould) {
    const Plot& plot = GetParam();
    const std::vector<test::ScreenPicture> pages = draw(plot);
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(plot.pages));
    for (std::size_t k = 0; k < pages.size(); ++k) {
        SCOPED_TRACE("page " + std::to_string(k + 1));
        const test::ScreenPicture& s = pages[k];
        ASSERT_EQ(s.image.width, 818);
        ASSERT_EQ(s.image.height, 613);
        ASSERT_GT(s.glyphs.size(), 40u) << "the plot's characters were not listed";
        test::read_as_a_reader(s);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ScreenProgramPlots, testing::ValuesIn(every_plot()),
                         [](const testing::TestParamInfo<Plot>& info) { return std::string(info.param.name); });

// Every plot of an answer file on the screen in one run: its pages in order, and the questions that
// follow each plot's plotting device (as Plot's moved).
struct AnswerFile {
    const char* name;
    bool barge;
    const char* answers;
    std::vector<const char*> pages;  // the plot kind of each page
    std::vector<int> moved = {};
};

const std::vector<AnswerFile>& every_answer_file() {
    static const std::vector<AnswerFile> files{
        {"restoring", false, "restoring.inp", {"restoring_force"}},
        {"tensions", false, "tensions.inp", {"maximum_tension", "maximum_tension", "maximum_tension", "minimum_tension"}},
        {"plots", false, "plots.inp", {"horizontal_projection", "vertical_projection", "line_characteristic", "line_profile"}, {0, 0, 0, 2}},
        {"breakline", false, "breakline.inp", {"transient_tension", "transient_track", "transient_time_series", "transient_time_series"}},
        {"barge_restoring", true, "restoring.inp", {"restoring_force"}},
        {"barge_main", true, "PELHOR.INP", {"maximum_tension"}},
        {"barge_plots", true, "plots.inp", {"horizontal_projection", "vertical_projection", "line_characteristic", "line_profile"}, {0, 0, 0, 2}},
        {"barge_breakline", true, "breakline.inp", {"transient_tension", "transient_track", "transient_time_series"}},
    };
    return files;
}

// On the smaller displays users have the plot gets a smaller window (0.8 by 0.6 of the screen's
// smaller extent: 614 x 460 pixels on a 1024 x 768 display and on a 1366 x 768 one, 639 x 479 on a
// 1280 x 800 one, 479 x 359 on an 800 x 600 one, about the height of the dialogue window's graphics area
// in an 800 x 600 window), while its text keeps the screen's legible least height: on every page of the
// program's answer files, upright (72) and turned (-72), every text still stays inside the page's frame
// (the box of its frame lines; the run title above it, in the header), off its lines and clear of the
// other texts. A turned page is laid out across the window's height as an upright one across its width.
struct SmallScreen {
    AnswerFile file;
    int code;
    const char* screen;  // empty: the default 1280 x 1024
    int width, height;   // the plot window: from 0.4 to 1.2 by 0.6 of the screen's smaller extent less one
};
void PrintTo(const SmallScreen& c, std::ostream* os) { *os << c.file.name << " " << c.code << " " << c.screen; }

std::vector<SmallScreen> small_screens() {
    std::vector<SmallScreen> cases;
    for (const AnswerFile& file : every_answer_file())
        for (const auto& [code, screen, width, height] :
             {std::tuple{72, "1024x768", 614, 460}, std::tuple{72, "800x600", 479, 359},
              std::tuple{-72, "", 818, 613}, std::tuple{-72, "1024x768", 614, 460}, std::tuple{-72, "800x600", 479, 359}})
            cases.push_back({file, code, screen, width, height});
    // the turned time series on the laptops' displays between (a 1366 x 768 display gives the window of
    // a 1024 x 768 one)
    for (const AnswerFile& file : every_answer_file())
        if (std::string(file.answers) == "breakline.inp")
            for (const auto& [screen, width, height] : {std::tuple{"1280x800", 639, 479}, std::tuple{"1366x768", 614, 460}})
                cases.push_back({file, -72, screen, width, height});
    return cases;
}

class SmallScreenPlots : public testing::TestWithParam<SmallScreen> {};

TEST_P(SmallScreenPlots, TextStaysInsideTheFrame) {
    const SmallScreen& c = GetParam();
    const std::string input = to_the_screen(answer_text(c.file.barge, c.file.answers), 0, c.file.moved, c.code, c.file.answers);
    // a screen size of its own, whatever the environment sets
    const std::vector<test::ScreenPicture> pages = screen_pages(c.file.barge, input, *c.screen != '\0' ? c.screen : "1280x1024");
    ASSERT_EQ(pages.size(), c.file.pages.size());
    for (std::size_t k = 0; k < pages.size(); ++k) {
        SCOPED_TRACE("page " + std::to_string(k + 1) + ", " + c.file.pages[k]);
        const test::ScreenPicture& s = pages[k];
        ASSERT_EQ(s.image.width, c.width);
        ASSERT_EQ(s.image.height, c.height);
        ASSERT_GT(s.glyphs.size(), 40u);
        test::expect_text_inside_the_frame(s);
        test::expect_texts_clear(s);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPage, SmallScreenPlots, testing::ValuesIn(small_screens()),
                         [](const testing::TestParamInfo<SmallScreen>& info) {
                             std::string screen = *info.param.screen != '\0' ? info.param.screen : "default";
                             if (const auto x = screen.find('x'); x != std::string::npos) screen[x] = '_';
                             return std::string(info.param.file.name) + (info.param.code < 0 ? "_turned_" : "_") + screen;
                         });

const Plot& time_series() {
    const auto& plots = every_plot();
    return *std::find_if(plots.begin(), plots.end(), [](const Plot& p) { return std::string(p.name) == "transient_time_series"; });
}

// The text holding the given characters (blanks left out).
const test::Text* text_with(const std::map<int, test::Text>& texts, const std::string& characters) {
    for (const auto& [number, t] : texts)
        if (t.characters.find(characters) != std::string::npos) return &t;
    return nullptr;
}

// The captions under the restoring force plot are written slanted in the italic font, at caption size
// on the screen: their f and l read as letters (a crossbar across the stem of the f, a flag on the
// straight stem of the l), not as "/" and ")" ("a/fset", "g/oba/").
TEST(ScreenCaptions, ItalicLettersReadAsThemselves) {
    const auto& plots = every_plot();
    for (const char* name : {"restoring_force", "barge_restoring_force"}) {
        SCOPED_TRACE(name);
        const Plot& plot = *std::find_if(plots.begin(), plots.end(), [&](const Plot& p) { return std::string(p.name) == name; });
        const std::vector<test::ScreenPicture> pages = draw(plot);
        ASSERT_EQ(pages.size(), 1u);
        const auto texts = test::texts_of(pages[0]);
        const test::Text* caption = text_with(texts, "offsetinglobaldirection");
        ASSERT_NE(caption, nullptr);
        int f = 0, l = 0;
        for (const test::Glyph& g : pages[0].glyphs) {
            if (&texts.at(g.text) != caption) continue;
            if (g.code == 'f') {
                ++f;
                EXPECT_TRUE(test::f_crossbar(g, {0, -1})) << "f at " << g.x0 << ", " << g.y0;
            }
            if (g.code == 'l') {
                ++l;
                EXPECT_TRUE(test::l_flag(g, {0, -1})) << "l at " << g.x0 << ", " << g.y0;
            }
        }
        EXPECT_EQ(f, 3);  // "Restoring force due to offset"
        EXPECT_EQ(l, 2);  // "global"
    }
}

// Answered -72, the time series of the semi-submersible's six degrees of freedom is turned on both its
// pages, the positions and the angles that follow without a question: the heading and the program's
// name read upwards (their tops towards the window's left), as the answer turns the page.
TEST(TimeSeriesPages, BothPagesTurnedOnTheScreen) {
    const std::vector<test::ScreenPicture> pages = draw(time_series(), -72);
    ASSERT_EQ(pages.size(), 2u);
    for (std::size_t k = 0; k < pages.size(); ++k) {
        SCOPED_TRACE("page " + std::to_string(k + 1));
        const auto texts = test::texts_of(pages[k]);
        for (const char* characters : {"TRANSIENTMOTION", "PELHOR"}) {
            const test::Text* t = text_with(texts, characters);
            ASSERT_NE(t, nullptr) << characters;
            EXPECT_EQ(test::up_of(*t), (std::pair{-1, 0})) << characters;
        }
        test::read_as_a_reader(pages[k]);
    }
    // the angles on the second page
    EXPECT_NE(text_with(test::texts_of(pages[1]), "Roll(deg)"), nullptr);
}

// The plotting device answered to "Plot on screen ?" holds for both pages: a plot-file code puts the
// angles in the next file of the series, not on the screen.
TEST(TimeSeriesPages, BothPagesToTheFileAnsweredForTheScreen) {
    ProgramFolder dir;
    test::copy_folder(dir, "examples/semisub");
    const std::string answers = test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "examples/semisub/breakline.inp");
    dir.write("PELHOR.INP", to_the_screen(answers, time_series(), -2390));
    test::RunOptions options;
    options.environment = {{"PELHOR_SCREEN", "memory"}, {"PELHOR_SCREEN_DUMP", dir.path().string()}};
    const auto run = dir.run({"-L"}, options);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(dir.exists("window01.png"));
    // the tension and the track went to pel021.ps and pel022.ps
    for (const char* file : {"pel023.ps", "pel024.ps"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(dir.exists(file));
        test::expect_plot_page(dir.path(), file);
    }
}

}  // namespace
}  // namespace pelhor
