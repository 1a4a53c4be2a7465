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

#include "plots/frame/screen_plot_pages.h"

namespace pelhor {
namespace {

using test::AnswerFile;
using test::draw;
using test::every_answer_file;
using test::every_plot;
using test::Plot;
using test::ProgramFolder;
using test::to_the_screen;

class ScreenProgramPlots : public testing::TestWithParam<Plot> {};

TEST_P(ScreenProgramPlots, ReadAsAReaderWould) {
    const Plot& plot = GetParam();
    const std::vector<test::ScreenPicture> pages = draw(plot);
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(plot.pages));
    for (std::size_t k = 0; k < pages.size(); ++k) {
        SCOPED_TRACE("page " + std::to_string(k + 1));
        const test::ScreenPicture& s = pages[k];
        ASSERT_EQ(s.image.width, 903);
        ASSERT_EQ(s.image.height, 626);
        ASSERT_GT(s.glyphs.size(), 40u) << "the plot's characters were not listed";
        test::read_as_a_reader(s);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ScreenProgramPlots, testing::ValuesIn(every_plot()),
                         [](const testing::TestParamInfo<Plot>& info) { return std::string(info.param.name); });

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
