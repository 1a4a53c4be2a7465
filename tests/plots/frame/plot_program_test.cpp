// Whole-program runs of the plots (`pelhor -L` in a scratch folder): the plot-file series with its
// report boxes, the characteristic, profile and restoring-force plots as PostScript files that
// Ghostscript renders on A4 in the page layout of the plot frame, and the metafile and HP-GL/2 devices
// reached by their plot codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "../../graphics/drivers/cgm_decoder.h"
#include "../../model/test_support.h"
#include "../../linestatics/chain_lines.h"
#include "../../statics/spread_file.h"
#include "graphics/rendered_page.h"
#include "program_run.h"

namespace pelhor {
namespace {

using test::ProgramFolder;

// One line on a direct table of 5 points: distance 970-1030 m, tension 100-900 kN.
const char* const table_line = R"(' One line on a direct table
VESSEL POSITION
One line on a table
   0.0          0.0          0.0          0.0
LINE DATA
     1      1      2      0      1
   40.0         0.0
   0.0          1000.0        0.0
LINE CHARACTERISTIC DATA
 1
 1 5 1
 970 100 50 900.0 50
 985 250 200 900.0 200
 1000 400 300 900.0 300
 1015 600 500 900.0 500
 1030 900 800 900.0 800
END
)";

using test::two_chains;

std::vector<std::string> start(const std::string& system) {
    return {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Plot run", "/", "READ SYSTEM", "MOORING SYSTEM", system, "0"};
}

// The characteristic of the table line plotted to a file with the answer given for the plot code.
void characteristic_to_file(std::vector<std::string>& answers, const std::string& code) {
    for (const char* a : {"1", "NO", "NO", "YES"}) answers.push_back(a);
    answers.push_back(code);
}

// The table line's characteristic plotted to files, one plot for each answer to the plot code.
test::ProgramOutcome characteristics_to_files(ProgramFolder& dir, std::initializer_list<const char*> codes) {
    dir.write("one.pel", table_line);
    auto answers = start("one.pel");
    answers.push_back("6");
    for (const char* code : codes) characteristic_to_file(answers, code);
    answers.push_back("99");
    return dir.run_line_mode(answers);
}

// The plot numbers the report boxes show, in order.
std::vector<int> report_boxes(const std::vector<std::string>& report) {
    std::vector<int> numbers;
    for (std::size_t k = 0; k + 1 < report.size(); ++k)
        if (report[k].rfind("       ! PLOT NO :", 0) == 0) {
            EXPECT_EQ(report[k - 1], "       !---------------!");
            EXPECT_EQ(report[k + 1], "       !---------------!");
            EXPECT_EQ(report[k].size(), 24u);
            numbers.push_back(std::stoi(report[k].substr(18, 4)));
        }
    return numbers;
}

TEST(PlotProgram, PlotFileSeriesAndReportBoxes) {
    ProgramFolder dir;
    // the kept code -2190, then its successor; 2490 continues the series of 21 and 22; 590 starts one
    const auto run = characteristics_to_files(dir, {"", "", "2490", "590", ""});
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* file : {"pel021.ps", "pel022.ps", "pel023.ps", "pel005.ps", "pel006.ps"})
        EXPECT_TRUE(dir.exists(file)) << file;
    EXPECT_FALSE(dir.exists("pel024.ps"));
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_TRUE(test::has_line_starting(listing, " Plotting device (Negative value gives rotated plot)"));
    EXPECT_TRUE(test::has_line_starting(listing, "                                      (            -2290 ) :"));
    const auto boxes = report_boxes(dir.lines("REPORT.DAT"));
    ASSERT_EQ(boxes.size(), 5u);
    for (std::size_t k = 1; k < boxes.size(); ++k) EXPECT_EQ(boxes[k], boxes[0] + static_cast<int>(k));
    EXPECT_EQ(run.out.find("%!PS"), std::string::npos);
}

TEST(PlotProgram, AnEmptySeriesAtTheStartWritesFileZero) {
    ProgramFolder dir;
    EXPECT_EQ(characteristics_to_files(dir, {"190", ""}).status, 0);
    EXPECT_TRUE(dir.exists("pel000.ps"));
    EXPECT_TRUE(dir.exists("pel001.ps"));
}

TEST(PlotProgram, ScreenPlotOnTheMemoryDisplayWritesNoReportBox) {
    ProgramFolder dir;
    dir.write("one.pel", table_line);
    auto answers = start("one.pel");
    for (const char* a : {"6", "1", "NO", "YES", "", "NO", "99"}) answers.push_back(a);
    test::RunOptions options;
    options.environment = {{"PELHOR_SCREEN", "memory"}, {"PELHOR_SCREEN_DUMP", dir.path().string()}};
    const auto run = dir.run_line_mode(answers, options);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(report_boxes(dir.lines("REPORT.DAT")).empty());
    EXPECT_FALSE(dir.exists("pel021.ps"));
    // device 72 opened for the plot and released after it: its window's picture, white around the page
    const test::Image window = test::read_png(dir.file("window01.png"));
    ASSERT_FALSE(window.rgb.empty());
    EXPECT_EQ(window.at(2, 2), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(window.at(window.width - 3, window.height - 3), (std::array<int, 3>{255, 255, 255}));
    const int inked = test::ink(window, 0, window.height);
    EXPECT_GT(inked, 2000);
    EXPECT_LT(inked, window.width * window.height / 4);
}

// Without a display the screen plot goes to windows in memory: the user is told so once per run (two
// screen plots, one notice), and not when the memory screen was asked for (PELHOR_SCREEN, as in tests).
TEST(PlotProgram, ScreenPlotsWithoutADisplayAreSaidNotToBeShownOnce) {
    const std::vector<std::string> notice{
        " No display was found: the screen plot is drawn in memory and not shown.",
        " To see screen plots set DISPLAY to an X display, or answer the plotting",
        " device with a plot-file code, for example -2190 (a PostScript file)."};
    for (const bool asked_for_memory : {false, true}) {
        ProgramFolder dir;
        dir.write("one.pel", table_line);
        auto answers = start("one.pel");
        for (const char* a : {"6", "1", "NO", "YES", "", "NO", "1", "NO", "YES", "", "NO", "99"}) answers.push_back(a);
        test::RunOptions options;
        options.environment = {{"DISPLAY", ""}};
        if (!asked_for_memory) options.unset = {"PELHOR_SCREEN"};
        const auto run = dir.run_line_mode(answers, options);
        EXPECT_EQ(run.status, 0) << run.err;
        // in line mode the screen unit's lines go to the listing, the first after the plot-code prompt
        const auto lines = dir.lines("PELHOR.LIS");
        const auto notice_starts = [&](const std::string& l) {
            return l.size() >= notice[0].size() && l.compare(l.size() - notice[0].size(), notice[0].size(), notice[0]) == 0;
        };
        const auto first = std::find_if(lines.begin(), lines.end(), notice_starts);
        const auto count = std::count_if(lines.begin(), lines.end(), notice_starts);
        EXPECT_EQ(count, asked_for_memory ? 0 : 1);
        if (!asked_for_memory && first != lines.end() && lines.end() - first >= 3) {
            EXPECT_EQ(*(first + 1), notice[1]);
            EXPECT_EQ(*(first + 2), notice[2]);
        }
    }
}

TEST(PlotProgram, CharacteristicPlotRendersInThePageLayout) {
    ProgramFolder dir;
    ASSERT_EQ(characteristics_to_files(dir, {""}).status, 0);
    test::expect_plot_page(dir.path(), "pel021.ps");
}

// Plot code 2135 puts the characteristic on device 35 as a character-encoded metafile in pel021.ps;
// -2293 then puts it on device 93 as HP-GL/2 without PCL in pel022.ps, read back by our metafile
// decoder and by hp2xx, an independent HP-GL/2 reader.
TEST(PlotProgram, CharacteristicPlotAsMetafileAndHpgl2) {
    ProgramFolder dir;
    const auto run = characteristics_to_files(dir, {"2135", "-2293"});
    ASSERT_EQ(run.status, 0) << run.err;

    std::string error;
    const auto cgm = test::decode_cgm(dir.text("pel021.ps"), 2, error);
    EXPECT_EQ(error, "");
    ASSERT_FALSE(cgm.empty());
    EXPECT_EQ(cgm.front().name, "Beg_MF");
    EXPECT_EQ(cgm.back().name, "End_MF");
    int pictures = 0, picture_ends = 0, lines = 0;
    for (const auto& e : cgm) {
        pictures += e.name == "BegPic";
        picture_ends += e.name == "EndPic";
        lines += e.name == "Line";
    }
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(picture_ends, 1);
    // the page outline, the axes, the curve and the stroked characters of the texts
    EXPECT_GT(lines, 100);

    const std::string hp = dir.text("pel022.ps");
    EXPECT_EQ(hp.rfind(std::string("INTR0AC;DT") + '\x07', 0), 0u) << hp.substr(0, 40);
    EXPECT_NE(hp.find("PE7"), std::string::npos);
    ASSERT_GE(hp.size(), 7u);
    EXPECT_EQ(hp.substr(hp.size() - 7), "SPPG;\r\n");
    EXPECT_EQ(hp.find("%!PS"), std::string::npos);

    if (!std::filesystem::exists("/usr/bin/hp2xx")) {
        if (std::getenv("CI") == nullptr) GTEST_SKIP() << "hp2xx is not installed";
        FAIL() << "hp2xx is not installed";
    }
    const auto rendered =
        test::run_executable("/usr/bin/hp2xx", dir.path(), {"-q", "-m", "png", "-f", "pel022.png", "pel022.ps"});
    ASSERT_EQ(rendered.status, 0) << rendered.err;
    const std::string png = dir.text("pel022.png");
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // the width and height of the IHDR chunk, big-endian: a picture of the whole page, not a dot, and
    // wider than high, as the negative code lays the page out across the landscape sheet
    auto word = [&](std::size_t at) {
        unsigned value = 0;
        for (std::size_t k = 0; k < 4; ++k) value = value << 8 | static_cast<unsigned char>(png[at + k]);
        return value;
    };
    EXPECT_GT(word(16), 200u);
    EXPECT_GT(word(20), 200u);
    EXPECT_GT(word(16), word(20));
}

TEST(PlotProgram, ProfilePlotRenders) {
    ProgramFolder dir;
    dir.write("chain2.pel", two_chains);
    auto answers = start("chain2.pel");
    for (const char* a : {"6", "/", "/",                                   // tension range of the tables
                          "2", "1", "1", "1000", "NO", "NO", "NO", "YES",  // line 1 at 1000 kN, profile to file
                          "", "/", "/", "0", "99"})
        answers.push_back(a);
    const auto run = dir.run_line_mode(answers);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(test::has_line_starting(dir.lines("PELHOR.LIS"), " Xmax on plot (m)"));
    test::expect_plot_page(dir.path(), "pel021.ps");
}

TEST(PlotProgram, RestoringForcePlotRenders) {
    ProgramFolder dir;
    dir.write("spread.pel", test::four_line_spread_file());
    auto answers = start("spread.pel");
    for (const char* a : {"7", "NO", "1", "NO", "0", "10", "NO", "NO", "YES", "", "99"}) answers.push_back(a);
    const auto run = dir.run_line_mode(answers);
    EXPECT_EQ(run.status, 0) << run.err;
    test::expect_plot_page(dir.path(), "pel021.ps");
}

}  // namespace
}  // namespace pelhor
