// The line characteristic plot as a metafile (device 35) in each of its three encodings, drawn through
// the plot frame on the options the frame gives a plot file (the encoding aside), read back by our
// metafile decoder. The elements that let other readers show the picture are pinned here: the
// highest colour index, and the colour and width named before the first line of the picture.
// With PELHOR_CGM_KEEP naming a folder the three files are also written there (to open them in other
// tools, such as `soffice --headless --convert-to png`).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../graphics/drivers/cgm_decoder.h"
#include "../../model/test_support.h"
#include "graphics/core/devices.h"
#include "graphics/core/driver_interface.h"
#include "graphics/core/package_state.h"
#include "graphics/drivers/install.h"
#include "model/io_units.h"
#include "model/report.h"
#include "plots/frame/plot_frame.h"
#include "plots/frame/result_plots.h"
#include "program_run.h"

namespace pelhor {
namespace {

constexpr int CGM = 35;

// The characteristic of a line on a table of five points (distance 970-1030 m, tension 100-900 kN),
// drawn on a rotated page as plot code -2135 would, in the given encoding; the file's bytes.
std::string characteristic_metafile(int encoding) {
    kavi_reset();
    install_graphics_drivers();
    set_graphics_clock("Sun Dec 13 11:00:00 2026");
    KAVI();
    PLOT_FRAME.reset();
    PLTTXT.reset();
    IOUNITS.reset();
    REPORT_HDR.reset();
    PLTTXT.set(1, "Line 1*.");
    test::ScratchDir dir;
    const std::string name = dir.file("pel021.ps");
    const int handle = DEVFIL(CGM, name, static_cast<int>(name.size()));
    EXPECT_GE(handle, 3);
    // the plot frame's options for a plot file, the encoding in option 3
    const std::vector<int> options{handle, 0, encoding, 4, 0};
    NITOPT(options, 5);
    NITDEV(CGM);
    PageLayout page;
    PLTLAY(page.surface, 4, page.rotation, page.number, page.diagram, page.title, page.header, -CGM);
    PLTHDR(page.header, page.rotation);
    PLTNUM(-1, page.number, plot_heading("LINE CHARACTERISTIC*. ", 15), 50, page.rotation, 0);
    const std::vector<float> distance{970, 985, 1000, 1015, 1030};
    const std::vector<float> total{100e3f, 250e3f, 400e3f, 600e3f, 900e3f};
    const std::vector<float> horizontal{50e3f, 200e3f, 300e3f, 500e3f, 800e3f};
    std::vector<float> work(5);
    PLTTDA(page.rotation, page.diagram, horizontal, total, distance, 5, work);
    PLTSTR(page.title, PLTTXT.line, 64, 64, 1, page.rotation);
    RLSDEV(CGM);
    ::close(handle);
    set_graphics_clock("");
    kavi_reset();
    const std::string bytes = test::file_text(name);
    if (const char* keep = std::getenv("PELHOR_CGM_KEEP"); keep != nullptr && *keep != '\0') {
        static const std::array<const char*, 3> names{"characteristic_character.cgm", "characteristic_binary.cgm",
                                                      "characteristic_cleartext.cgm"};
        std::filesystem::copy_file(name, std::filesystem::path(keep) / names[static_cast<std::size_t>(encoding - 2)],
                                   std::filesystem::copy_options::overwrite_existing);
    }
    return bytes;
}

const test::CgmElement* first(const std::vector<test::CgmElement>& elements, const std::string& name) {
    const auto e = std::find_if(elements.begin(), elements.end(), [&](const auto& x) { return x.name == name; });
    return e == elements.end() ? nullptr : &*e;
}

TEST(MetafilePlot, CharacteristicOpensWithAVisiblePictureInEveryEncoding) {
    for (const int encoding : {2, 3, 4}) {
        SCOPED_TRACE(encoding);
        std::string error;
        const auto cgm = test::decode_cgm(characteristic_metafile(encoding), encoding, error);
        EXPECT_EQ(error, "");
        ASSERT_FALSE(cgm.empty());
        // readers keep a colour table of 256 entries (ISO 8632 allows up to 2^precision - 1, but a
        // larger maximum is refused by LibreOffice's reader): the driver uses indices 0-255
        const auto* maximum = first(cgm, "MaxColrIndex");
        ASSERT_NE(maximum, nullptr);
        ASSERT_EQ(maximum->numbers.size(), 1u);
        EXPECT_EQ(maximum->numbers[0], 255.0);
        // the first line of the picture names its colour and width: readers that keep defaults of their
        // own (LibreOffice: white lines of 0.01 mm) would otherwise show an empty page
        const auto picture = std::find_if(cgm.begin(), cgm.end(), [](const auto& e) { return e.name == "BegPicBody"; });
        const auto line = std::find_if(picture, cgm.end(), [](const auto& e) { return e.name == "Line"; });
        ASSERT_NE(line, cgm.end());
        std::vector<test::CgmElement> before(picture, line);
        const auto* colour = first(before, "LineColr");
        const auto* width = first(before, "LineWidth");
        ASSERT_NE(colour, nullptr);
        ASSERT_NE(width, nullptr);
        EXPECT_EQ(colour->numbers, (std::vector<double>{1}));
        EXPECT_EQ(width->numbers, (std::vector<double>{1}));
        int lines = 0;
        for (const auto& e : cgm) lines += e.name == "Line";
        // the page boxes, the axes, the two curves and the stroked characters of the texts
        EXPECT_GT(lines, 100);
    }
}

}  // namespace
}  // namespace pelhor
