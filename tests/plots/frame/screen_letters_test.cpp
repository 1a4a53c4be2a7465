// The letters of every screen plot as a reader meets them on the displays users have: every page of
// the program's answer files (the semi-submersible's and the same files on the barge's data), each
// file run once with all its plots sent to the memory screen, upright (plot code 72) and turned (-72),
// on the default 1280 x 1024 display and on 1920 x 1080, 1366 x 768, 1280 x 800, 1024 x 768 and 800 x 600
// ones, each in the plot area the program's own window gives there. On each page:
// - no character is a solid block (a box of 3 by 3 pixels or more keeps a fifth of it clear): text
//   narrowed to fit its room once became 2-3 pixel cells, "N" a filled box and "X" a bar;
// - the blank between two words stays at least twice the text's gap between letters: an "m" or "w"
//   widened for its strokes once took the blank after it ("Offset fromcurrent position", "0.0 mon
//   vessel", "Yaw(deg)").
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "plots/frame/screen_plot_pages.h"

namespace pelhor {
namespace {

using test::AnswerFile;

struct Case {
    AnswerFile file;
    const char* screen;  // the display's size
    int code;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.file.name << " " << c.screen << " " << c.code; }

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const AnswerFile& f : test::every_answer_file())
        for (const char* screen : {"1280x1024", "1920x1080", "1366x768", "1280x800", "1024x768", "800x600"})
            for (const int code : {72, -72}) all.push_back({f, screen, code});
    return all;
}

class ScreenLetters : public testing::TestWithParam<Case> {};

TEST_P(ScreenLetters, NoSolidLettersAndWordsApart) {
    const Case& c = GetParam();
    const std::vector<test::DrawnPage> pages =
        test::run_on_the_screen(c.file.barge, test::every_plot_to_the_screen(c.file, c.code), c.screen);
    ASSERT_EQ(pages.size(), c.file.pages.size());
    for (std::size_t k = 0; k < pages.size(); ++k) {
        SCOPED_TRACE("page " + std::to_string(k + 1) + ", " + c.file.pages[k]);
        const test::ScreenPicture& s = pages[k].picture;
        ASSERT_GT(s.glyphs.size(), 40u) << "the plot's characters were not listed";
        const auto texts = test::texts_of(s);
        for (const test::Glyph& g : s.glyphs)
            EXPECT_FALSE(test::fills_its_box(g)) << static_cast<char>(g.code) << " of \"" << texts.at(g.text).characters
                                                 << "\" at " << g.x0 << ", " << g.y0 << " fills its box:" << test::drawing(g);
        for (const test::Glyph& g : s.glyphs)
            EXPECT_FALSE(test::a_bar(g)) << static_cast<char>(g.code) << " of \"" << texts.at(g.text).characters
                                         << "\" at " << g.x0 << ", " << g.y0 << " is a bar:" << test::drawing(g);
        for (const std::string& blank : test::swallowed_blanks(s, pages[k].listing))
            ADD_FAILURE() << "the blank between words is taken: " << blank;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPage, ScreenLetters, testing::ValuesIn(cases()), [](const testing::TestParamInfo<Case>& info) {
    std::string screen = std::string(info.param.screen) == "1280x1024" ? "default" : info.param.screen;
    std::replace(screen.begin(), screen.end(), 'x', '_');
    return std::string(info.param.file.name) + "_" + screen + (info.param.code < 0 ? "_turned" : "");
});

}  // namespace
}  // namespace pelhor
