// The words of every screen plot as a reader meets them: every page of the program's answer files (the
// semi-submersible's and the same files on the barge's data), each file run once with all its plots
// sent to the memory screen, upright (plot code 72) and turned (-72), on the default 1280 x 1024
// display. On each page the blank between two words stays at least twice the text's gap between
// letters: an "m" or "w" widened for its strokes once took the blank after it ("Offset fromcurrent
// position", "0.0 mon vessel", "Yaw(deg)").
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "plots/frame/screen_plot_pages.h"

namespace pelhor {
namespace {

using test::AnswerFile;

struct Case {
    AnswerFile file;
    int code;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.file.name << " " << c.code; }

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const AnswerFile& f : test::every_answer_file())
        for (const int code : {72, -72}) all.push_back({f, code});
    return all;
}

class ScreenLetters : public testing::TestWithParam<Case> {};

TEST_P(ScreenLetters, WordsStayApart) {
    const Case& c = GetParam();
    // the default display's size, whatever the environment sets
    const std::vector<test::DrawnPage> pages =
        test::run_on_the_screen(c.file.barge, test::every_plot_to_the_screen(c.file, c.code), "1280x1024");
    ASSERT_EQ(pages.size(), c.file.pages.size());
    for (std::size_t k = 0; k < pages.size(); ++k) {
        SCOPED_TRACE("page " + std::to_string(k + 1) + ", " + c.file.pages[k]);
        ASSERT_GT(pages[k].picture.glyphs.size(), 40u) << "the plot's characters were not listed";
        for (const std::string& blank : test::swallowed_blanks(pages[k].picture, pages[k].listing))
            ADD_FAILURE() << "the blank between words is taken: " << blank;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPage, ScreenLetters, testing::ValuesIn(cases()), [](const testing::TestParamInfo<Case>& info) {
    return std::string(info.param.file.name) + (info.param.code < 0 ? "_turned" : "");
});

}  // namespace
}  // namespace pelhor
