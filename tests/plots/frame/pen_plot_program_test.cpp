// Whole-program runs of a line characteristic plotted to the pen devices and the printer (`pelhor -L`
// in a scratch folder): plot code 2104 writes an HP 7475 plotter stream into pel021.ps, 2113 the
// pen-plot file of 200-word records into pel022.ps, 6 a page of the default printer.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../../model/test_support.h"
#include "graphics/rendered_page.h"
#include "program_run.h"

namespace pelhor {
namespace {

using test::ProgramFolder;

// One line on a direct table of 4 points: distance 980-1040 m, tension 150-1200 kN.
const char* const four_point_line = R"(' One table line for the pen devices
VESSEL POSITION
One table line
   0.0          0.0          0.0          0.0
LINE DATA
     1      1      2      0      1
   40.0         0.0
   0.0          1000.0        0.0
LINE CHARACTERISTIC DATA
 1
 1 4 1
 980 150 100 1200.0 100
 1000 350 300 1200.0 300
 1020 700 600 1200.0 600
 1040 1200 1100 1200.0 1100
END
)";

// The characteristic of the line plotted with each plot code in turn, the series starting at 21.
test::ProgramOutcome plot_characteristic(const ProgramFolder& dir, const std::vector<std::string>& codes,
                                         const test::RunOptions& options = {}) {
    dir.write("one.pel", four_point_line);
    std::vector<std::string> answers{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Pen plot run", "/",
                                     "READ SYSTEM", "MOORING SYSTEM", "one.pel", "0", "6"};
    for (const auto& code : codes)
        for (const std::string a : {"1", "NO", "NO", "YES", code.c_str()}) answers.push_back(a);
    answers.push_back("99");
    return dir.run_line_mode(answers, options);
}

// The pen positions of an HP-GL stream: PA sets, PR adds, PU and PD add their comma lists; each
// position is checked against the hard-clip limits. Returns the number of positions.
int check_positions(const std::string& hpgl, std::size_t from, int x_max, int y_max) {
    long x = 0, y = 0;
    int count = 0;
    std::size_t p = from;
    while (p + 1 < hpgl.size()) {
        const std::string op = hpgl.substr(p, 2);
        if (op != "PA" && op != "PR" && op != "PU" && op != "PD") {
            ++p;
            continue;
        }
        p += 2;
        if (p < hpgl.size() && hpgl[p] == ',') ++p;
        std::vector<long> numbers;
        while (p < hpgl.size() && (std::isdigit(static_cast<unsigned char>(hpgl[p])) || hpgl[p] == '-')) {
            std::size_t used = 0;
            numbers.push_back(std::stol(hpgl.substr(p, 12), &used));
            p += used;
            if (p < hpgl.size() && hpgl[p] == ',') ++p;
        }
        for (std::size_t k = 0; k + 1 < numbers.size(); k += 2) {
            if (op == "PA") {
                x = numbers[k];
                y = numbers[k + 1];
            } else {
                x += numbers[k];
                y += numbers[k + 1];
            }
            ++count;
            EXPECT_GE(x, 0) << "at byte " << p;
            EXPECT_LE(x, x_max) << "at byte " << p;
            EXPECT_GE(y, 0) << "at byte " << p;
            EXPECT_LE(y, y_max) << "at byte " << p;
        }
    }
    return count;
}

// Width and height from the header of a PNG file; 0 when it is not one.
std::pair<std::uint32_t, std::uint32_t> png_size(const std::string& png) {
    if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {0, 0};
    auto big_endian = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(png[at + k]);
        return v;
    };
    return {big_endian(16), big_endian(20)};
}

TEST(PenPlotProgram, CharacteristicOnAnHp7475PlotterFile) {
    ProgramFolder dir;
    const auto run = plot_characteristic(dir, {"2104"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string hpgl = dir.text("pel021.ps");
    // the plotter's set-up: handshake on, output and handshake modes, defaults, label terminator 7,
    // velocity default
    const std::string setup = "\x1b.(\x1b.I30;;17:\x1b.N;19;:\x1b.M;0;10:DFDT\x07VS;";
    ASSERT_EQ(hpgl.compare(0, setup.size(), setup), 0) << hpgl.substr(0, 80);
    // the first point is absolute, the following ones relative
    const std::size_t first = hpgl.find_first_of("P", setup.size());
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(hpgl.substr(first, 2), "PA");
    EXPECT_NE(hpgl.find("PR", first), std::string::npos);
    // A4 on the 7475 (paper code 3) clips at 11040 x 7721 plotter units; every pen position of the plot
    // stays on the sheet
    EXPECT_GT(check_positions(hpgl, setup.size(), 11040, 7721), 500);
    EXPECT_FALSE(dir.exists("pel022.ps"));

    if (!std::filesystem::exists("/usr/bin/hp2xx")) GTEST_SKIP() << "hp2xx is not installed";
    const auto render = test::run_executable("/usr/bin/hp2xx", dir.path(), {"-q", "-m", "png", "pel021.ps"});
    EXPECT_EQ(render.status, 0) << render.err;
    // hp2xx crops to the drawing: the page's outline, upright A4 proportions (height = width x sqrt 2)
    const auto [width, height] = png_size(dir.text("pel021.png"));
    ASSERT_GT(width, 100u);
    EXPECT_NEAR(static_cast<double>(height) / width, std::sqrt(2.0), 0.05);
}

// The 4-byte reals of the unformatted records of a pen-plot file, each framed by its byte count
// before and after.
std::vector<std::vector<float>> records(const std::string& file) {
    std::vector<std::vector<float>> out;
    std::size_t p = 0;
    while (p + 4 <= file.size()) {
        std::int32_t bytes = 0;
        std::memcpy(&bytes, file.data() + p, 4);
        EXPECT_EQ(bytes, 800) << "record " << out.size();
        if (bytes != 800 || p + 8 + 800 > file.size()) return out;
        std::vector<float> words(200);
        std::memcpy(words.data(), file.data() + p + 4, 800);
        std::int32_t after = 0;
        std::memcpy(&after, file.data() + p + 4 + 800, 4);
        EXPECT_EQ(after, 800) << "record " << out.size();
        out.push_back(words);
        p += 808;
    }
    EXPECT_EQ(p, file.size());
    return out;
}

TEST(PenPlotProgram, CharacteristicOnThePenPlotFileAfterTheHpglPlot) {
    ProgramFolder dir;
    const auto run = plot_characteristic(dir, {"2104", "2113"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(dir.exists("pel021.ps"));
    const auto recs = records(dir.text("pel022.ps"));
    ASSERT_GE(recs.size(), 4u);
    // items of three words (x, y, code): the start item's code is 6.0
    EXPECT_EQ(recs[0][0], 0.0f);
    EXPECT_EQ(recs[0][2], 6.0f);
    // the two end records count -1 ... -200
    for (std::size_t r = recs.size() - 2; r < recs.size(); ++r)
        for (std::size_t k = 0; k < 200; ++k) EXPECT_EQ(recs[r][k], -static_cast<float>(k + 1)) << r << " " << k;
    // the plot's items before them: moves (3) and draws (2) on the 80 cm height, pen changes (0 after
    // the pen number's item), then the end item 999 and zero padding
    std::vector<float> words;
    for (std::size_t r = 0; r + 2 < recs.size(); ++r) words.insert(words.end(), recs[r].begin(), recs[r].end());
    int draws = 0;
    std::size_t end = 0;
    for (std::size_t i = 3; i + 2 < words.size(); i += 3) {
        const float code = words[i + 2];
        if (code == 999.0f) {
            end = i;
            break;
        }
        if (code == 2.0f || code == 3.0f) {
            EXPECT_GE(words[i], 0.0f) << i;
            EXPECT_GE(words[i + 1], 0.0f) << i;
            EXPECT_LE(words[i + 1], 80.0f) << i;
            if (code == 2.0f) ++draws;
        }
    }
    ASSERT_GT(end, 0u);
    EXPECT_GT(draws, 500);
    for (std::size_t i = end + 3; i < words.size(); ++i) EXPECT_EQ(words[i], 0.0f) << i;
    EXPECT_GE(words.size() - end, 3u);
    EXPECT_LT(words.size() - end, 203u);  // the end item's record is the last of the plot
}

TEST(PenPlotProgram, CharacteristicOnThePrinterIsOnePngPage) {
    ProgramFolder dir;
    std::filesystem::create_directory(dir.path() / "pages");
    test::RunOptions options;
    options.environment = {{"PELHOR_PRINTER", "Plotter room,png," + (dir.path() / "pages").string()}};
    const auto run = plot_characteristic(dir, {"6"}, options);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> pages;
    for (const auto& e : std::filesystem::directory_iterator(dir.path() / "pages")) pages.push_back(e.path().filename().string());
    ASSERT_EQ(pages, (std::vector<std::string>{"KAVI Printer 001.png"}));
    const auto page = test::read_png((dir.path() / "pages" / pages[0]).string());
    // an A4 sheet at 150 dpi
    ASSERT_EQ(page.width, 1240);
    ASSERT_EQ(page.height, 1754);
    ASSERT_FALSE(page.rgb.empty());
    // white paper outside the 1 mm margin (5 pixels), ink on it inside: the frame, the curve and the
    // texts of the plot
    EXPECT_EQ(test::ink(page, 0, 4), 0);
    EXPECT_EQ(test::ink(page, 1750, 1754), 0);
    EXPECT_EQ(test::ink(page, 0, 1754, 0, 5), 0);
    EXPECT_EQ(test::ink(page, 0, 1754, 1235, 1240), 0);
    EXPECT_GT(test::ink(page, 0, 1754), 5000);
    // the page's upper and lower halves both carry ink: the plot fills the upright sheet
    EXPECT_GT(test::ink(page, 0, 877), 1000);
    EXPECT_GT(test::ink(page, 877, 1754), 1000);
}

TEST(PenPlotProgram, WithoutADefaultPrinterAPrinterPlotStopsTheRun) {
    ProgramFolder dir;
    test::RunOptions options;
    options.environment = {{"PELHOR_PRINTER", ""}};
    const auto run = plot_characteristic(dir, {"6"}, options);
    // graphics error 23 of severity 4 (code 234)
    EXPECT_EQ(run.status, 1);
    EXPECT_NE((run.out + run.err + dir.text("PELHOR.LIS")).find("KAVI ERROR            23"), std::string::npos)
        << run.out << run.err;
}

}  // namespace
}  // namespace pelhor
