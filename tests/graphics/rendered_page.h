// A PostScript page rendered by Ghostscript (/usr/bin/gs), or a PNG picture of a screen window, as an
// RGB image, for the tests of every folder that check what a plot shows.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "program_run.h"

namespace pelhor::test {

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    std::array<int, 3> at(int x, int y) const {
        const std::size_t i = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// Renders a PostScript file of the folder (at 72 dpi unless told) through Ghostscript; false when it
// is not installed.
inline bool render(const std::filesystem::path& dir, const std::string& file, Image& image, int dpi = 72) {
    if (!std::filesystem::exists("/usr/bin/gs")) return false;
    const auto run = run_executable("/usr/bin/gs", dir,
                                    {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=ppmraw",
                                     "-r" + std::to_string(dpi), "-sOutputFile=page.ppm", file});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const std::string ppm = file_text(dir / "page.ppm");
    std::size_t p = 0;
    auto token = [&]() {
        for (;;) {
            while (p < ppm.size() && std::isspace(static_cast<unsigned char>(ppm[p]))) ++p;
            if (p >= ppm.size() || ppm[p] != '#') break;
            while (p < ppm.size() && ppm[p] != '\n') ++p;  // a comment line
        }
        const std::size_t from = p;
        while (p < ppm.size() && !std::isspace(static_cast<unsigned char>(ppm[p]))) ++p;
        return ppm.substr(from, p - from);
    };
    if (token() != "P6") return true;
    image.width = std::stoi(token());
    image.height = std::stoi(token());
    token();
    ++p;
    image.rgb.assign(ppm.begin() + static_cast<long>(p), ppm.end());
    EXPECT_EQ(image.rgb.size(), static_cast<std::size_t>(3 * image.width * image.height));
    return true;
}

// A PNG file of 8-bit RGB as an image; empty when it cannot be read or has another form.
inline Image read_png(const std::string& path) {
    Image out;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return out;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_read_info(png, info);
        out.width = static_cast<int>(png_get_image_width(png, info));
        out.height = static_cast<int>(png_get_image_height(png, info));
        if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8) {
            out.rgb.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 3);
            for (int r = 0; r < out.height; ++r)
                png_read_row(png, out.rgb.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(out.width) * 3,
                             nullptr);
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return out;
}

// Pixels that are not white in the rows from_row..to_row - 1 (and the columns from..to - 1; all
// columns when to_column is 0).
inline int ink(const Image& image, int from_row, int to_row, int from_column = 0, int to_column = 0) {
    if (to_column == 0) to_column = image.width;
    int n = 0;
    for (int y = from_row; y < to_row; ++y)
        for (int x = from_column; x < to_column; ++x) n += image.at(x, y)[0] < 255 ? 1 : 0;
    return n;
}

// Straight runs of ink at least `least` pixels long down the columns (or along the rows): position,
// first and last pixel.
inline std::vector<std::array<int, 3>> straight_runs(const Image& image, bool down, int least) {
    std::vector<std::array<int, 3>> runs;
    const int lines = down ? image.width : image.height, length = down ? image.height : image.width;
    for (int l = 0; l < lines; ++l)
        for (int k = 0; k < length;) {
            int end = k;
            while (end < length && (down ? image.at(l, end) : image.at(end, l))[0] < 128) ++end;
            if (end - k >= least) runs.push_back({l, k, end - 1});
            k = end + 1;
        }
    return runs;
}

// The box of the axes of a plot page rendered at `dpi`: left and right columns, top and bottom rows.
// Its sides are the outermost long runs down the page inside the page's frame (whose sides run the
// page's height), its top and bottom the runs across from side to side (the ticks of the sides reach a
// little beyond them).
inline std::array<int, 4> box_of_axes(const Image& image, int dpi) {
    const int least = 10 * dpi / 3, margin = 40 * dpi / 300;
    const auto down = straight_runs(image, true, least);
    int page_length = 0;
    for (const auto& r : down) page_length = std::max(page_length, r[2] - r[1]);
    int left = image.width, right = 0;
    for (const auto& r : down)
        if (r[2] - r[1] < page_length - margin) left = std::min(left, r[0]), right = std::max(right, r[0]);
    int top = image.height, bottom = 0;
    for (const auto& r : straight_runs(image, false, least))
        if (r[1] <= left + 2 && r[2] >= right - 2 && r[2] - r[1] < right - left + 2 * margin) top = std::min(top, r[0]), bottom = std::max(bottom, r[0]);
    return {left, right, top, bottom};
}

// Without Ghostscript a rendering test is skipped, except on the build server (CI set), where it fails.
inline void skip_without_ghostscript() {
    if (std::getenv("CI") == nullptr) GTEST_SKIP() << "Ghostscript (gs) is not installed";
    FAIL() << "Ghostscript (gs) is not installed";
}

// The bands of the rotated page on A4 at 72 dpi: x from 0.0903587 to 1.3348665 of 791/555 across the
// sheet's 842 points is rows 76-767 down the portrait image; y from 0.09 to 0.97 of 555/555 x 595
// points is columns 70-558 (the device scales its surface to the sheet).
inline void expect_plot_page(const std::filesystem::path& dir, const std::string& file) {
    Image image;
    if (!render(dir, file, image)) return skip_without_ghostscript();
    ASSERT_EQ(image.width, 595);
    ASSERT_EQ(image.height, 842);
    struct Band {
        int from, to;
        const char* what;
    };
    const Band bands[] = {{76, 102, "header"}, {102, 163, "plot number"}, {163, 651, "diagram"}, {651, 767, "title"}};
    // inside each band, clear of its outline
    for (const auto& b : bands) EXPECT_GT(ink(image, b.from + 3, b.to - 3, 73, 555), 20) << b.what;
    // the outline along the bands' common sides
    for (const int column : {70, 558}) EXPECT_GT(ink(image, 110, 640, column - 1, column + 2), 400) << column;
    // nothing outside the page
    EXPECT_EQ(ink(image, 0, 70), 0);
    EXPECT_EQ(ink(image, 780, 842), 0);
    EXPECT_EQ(ink(image, 120, 640, 0, 66), 0);
    EXPECT_EQ(ink(image, 120, 640, 562, 595), 0);
}

}  // namespace pelhor::test
