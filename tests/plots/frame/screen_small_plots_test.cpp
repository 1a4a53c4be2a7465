// Every page of the program's answer files drawn on the memory screen of the smaller displays users
// have (the semi-submersible's answer files and the same files run on the barge's data).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "plots/frame/screen_plot_pages.h"

namespace pelhor {
namespace {

using test::AnswerFile;
using test::every_answer_file;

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
    const std::string input = test::every_plot_to_the_screen(c.file, c.code);
    // a screen size of its own, whatever the environment sets
    const std::vector<test::ScreenPicture> pages = test::screen_pages(c.file.barge, input, *c.screen != '\0' ? c.screen : "1280x1024");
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

}  // namespace
}  // namespace pelhor
