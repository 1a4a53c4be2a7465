// Every plot kind as the program draws it on the screen (plot code 72, the memory display, in the font
// it selects at start): the semi-submersible's answer files (examples/semisub), and the same files run
// on the bundled barge's data (examples/spread4.pel, barge.kor), each with one of its plots sent to the
// screen instead of a plot file. The screen dump gives the window's picture and where each character
// of the plot's texts was drawn, and the picture is read as a reader would (graphics/screen_reading.h).
// With PELHOR_SCREEN_RENDERS naming a folder each picture is copied there as screen_<kind>.png
// (scripts/screen_renders.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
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
        {"transient_time_series", false, "breakline.inp", 3},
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

// The answer file with its which-th plot on the screen at code 72 instead of in a file.
std::string to_the_screen(const std::string& text, const Plot& plot) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::string out;
    int seen = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const bool question = l.find("' Plot on screen") != std::string::npos || l.find("' Plot to screen") != std::string::npos;
        if (question && ++seen == plot.which && i + 1 < lines.size()) {
            const std::size_t first = lines[i + 1].find_first_not_of(' ');
            const bool to_file = first != std::string::npos && (lines[i + 1][first] == 'Y' || lines[i + 1][first] == 'y');
            std::size_t after = i + (to_file ? 3 : 2);
            out += " YES\n 72\n";
            for (int k = 0; k < plot.moved && after < lines.size(); ++k) out += lines[after++] + "\n";
            out += " NO\n";
            i = after - 1;
            continue;
        }
        out += l + "\n";
    }
    EXPECT_EQ(seen >= plot.which, true) << plot.answers << " has " << seen << " plots";
    return out;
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

// Runs the plot and reads the screen's picture and its characters.
test::ScreenPicture draw(const Plot& plot) {
    ProgramFolder dir;
    if (plot.barge)
        for (const char* f : {"examples/spread4.pel", "examples/barge.kor", "examples/barge_damping.kor"})
            dir.copy_from_source(f);
    else
        test::copy_folder(dir, "examples/semisub");
    const std::string source = std::string(plot.barge && std::string(plot.answers) == "PELHOR.INP" ? "examples/" : "examples/semisub/") + plot.answers;
    std::string answers = test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / source);
    if (plot.barge) answers = on_the_barge(answers);
    dir.write("PELHOR.INP", to_the_screen(answers, plot));
    test::RunOptions options;
    options.environment = {{"PELHOR_SCREEN", "memory"}, {"PELHOR_SCREEN_DUMP", dir.path().string()}};
    const auto run = dir.run({"-L"}, options);
    EXPECT_EQ(run.status, 0) << run.err;
    test::ScreenPicture s;
    s.image = test::read_png(dir.file("window01.png"));
    s.glyphs = test::read_glyphs(dir.file("window01.txt"));
    if (const char* folder = std::getenv("PELHOR_SCREEN_RENDERS"); folder != nullptr && *folder != '\0')
        std::filesystem::copy_file(dir.file("window01.png"), std::filesystem::path(folder) / ("screen_" + std::string(plot.name) + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    return s;
}

class ScreenProgramPlots : public testing::TestWithParam<Plot> {};

TEST_P(ScreenProgramPlots, ReadAsAReaderWould) {
    const Plot& plot = GetParam();
    const test::ScreenPicture s = draw(plot);
    ASSERT_EQ(s.image.width, 818);
    ASSERT_EQ(s.image.height, 613);
    ASSERT_GT(s.glyphs.size(), 40u) << "the plot's characters were not listed";
    test::read_as_a_reader(s);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ScreenProgramPlots, testing::ValuesIn(every_plot()),
                         [](const testing::TestParamInfo<Plot>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelhor
