// The program's plots drawn on the memory screen: every plot kind of the answer files (the
// semi-submersible's in examples/semisub, and the same files run on the bundled barge's data,
// examples/spread4.pel and barge.kor), the answers turned so that a plot goes to the screen at plot code
// 72 (or -72, turned) instead of a plot file, and the screen dump's pictures read back page by page
// with where each character of the plot's texts was drawn (graphics/screen_reading.h). With
// PELHOR_SCREEN_RENDERS naming a folder each picture at code 72 is copied there as
// screen_<kind>.png, a second page as screen_<kind>_2.png (scripts/screen_renders.sh).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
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

namespace pelhor::test {


struct Plot {
    const char* name;     // the picture's name
    bool barge;           // the barge's data instead of the semi-submersible's
    const char* answers;  // the answer file (examples/semisub, or the barge's main job)
    int which;            // its which-th plot goes to the screen
    int moved = 0;        // questions the plot asks after its plotting device, before "Plot to file ?"
    int pages = 1;        // the pages the plot draws
};

inline void PrintTo(const Plot& plot, std::ostream* os) { *os << plot.name; }

inline const std::vector<Plot>& every_plot() {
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
inline std::string page_file(int page, const char* extension) {
    char name[32];
    std::snprintf(name, sizeof name, "window01_page%02d", page);
    return name + std::string(extension);
}

// The answer file with plots on the screen at the code (72, or -72 turned) instead of in a file: its
// which-th plot, or every plot when which is 0; moved[k] questions follow the plotting device of the
// (k+1)-th plot before "Plot to file ?". The lines `before` and `after` (macro commands) stand around
// each plot's answers.
inline std::string to_the_screen(const std::string& text, int which, const std::vector<int>& moved, int code,
                                 const char* answers, const std::string& before = "", const std::string& after = "") {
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
            std::size_t next = i + (to_file ? 3 : 2);
            out += before + " YES\n " + std::to_string(code) + "\n";
            const int m = static_cast<std::size_t>(seen) <= moved.size() ? moved[static_cast<std::size_t>(seen - 1)] : 0;
            for (int k = 0; k < m && next < lines.size(); ++k) out += lines[next++] + "\n";
            out += " NO\n" + after;
            i = next - 1;
            continue;
        }
        out += l + "\n";
    }
    EXPECT_EQ(seen >= which, true) << answers << " has " << seen << " plots";
    return out;
}
inline std::string to_the_screen(const std::string& text, const Plot& plot, int code) {
    std::vector<int> moved(static_cast<std::size_t>(plot.which), 0);
    moved.back() = plot.moved;
    return to_the_screen(text, plot.which, moved, code, plot.answers);
}

// The barge in place of the semi-submersible: its system and vessel files and its name in the run's
// title, three degrees of freedom.
inline std::string on_the_barge(const std::string& text) {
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
inline std::string answer_text(bool barge, const std::string& answers) {
    const std::string source = std::string(barge && answers == "PELHOR.INP" ? "examples/" : "examples/semisub/") + answers;
    const std::string text = file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / source);
    return barge ? on_the_barge(text) : text;
}

// A page of the screen's plot window: its picture with its characters, and the listing of its
// characters as the dump writes it, blanks (characters without pixels) included.
struct DrawnPage {
    ScreenPicture picture;
    std::string listing;
};

// Runs the answers on the semi-submersible's or the barge's data and reads the screen's pictures, page
// by page, with their characters; on a memory screen of the size given ("1024x768"; empty: 1280 x
// 1024). With `renders` named, each page is copied to PELHOR_SCREEN_RENDERS as screen_<renders>.png.
inline std::vector<DrawnPage> run_on_the_screen(bool barge, const std::string& answers, const std::string& screen,
                                                const std::string& renders = "") {
    ProgramFolder dir;
    if (barge)
        for (const char* f : {"examples/spread4.pel", "examples/barge.kor", "examples/barge_damping.kor"})
            dir.copy_from_source(f);
    else
        copy_folder(dir, "examples/semisub");
    dir.write("PELHOR.INP", answers);
    RunOptions options;
    options.environment = {{"PELHOR_SCREEN", "memory"}, {"PELHOR_SCREEN_DUMP", dir.path().string()}};
    if (!screen.empty()) options.environment.push_back({"PELHOR_SCREEN_SIZE", screen});
    const auto run = dir.run({"-L"}, options);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<DrawnPage> pages;
    for (int page = 1; dir.exists(page_file(page, ".png")); ++page) {
        DrawnPage p;
        p.picture.image = read_png(dir.file(page_file(page, ".png")));
        p.listing = file_text(dir.file(page_file(page, ".txt")));
        p.picture.glyphs = glyphs_of(p.listing);
        pages.push_back(std::move(p));
        if (const char* folder = std::getenv("PELHOR_SCREEN_RENDERS"); folder != nullptr && *folder != '\0' && !renders.empty())
            std::filesystem::copy_file(dir.file(page_file(page, ".png")),
                                       std::filesystem::path(folder) / ("screen_" + renders +
                                                                        (page > 1 ? "_" + std::to_string(page) : "") + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
    }
    return pages;
}

// The pictures alone of run_on_the_screen's pages.
inline std::vector<ScreenPicture> screen_pages(bool barge, const std::string& answers, const std::string& screen,
                                               const std::string& renders = "") {
    std::vector<ScreenPicture> pictures;
    for (DrawnPage& p : run_on_the_screen(barge, answers, screen, renders)) pictures.push_back(std::move(p.picture));
    return pictures;
}

// Runs the plot and reads the screen's pictures, page by page, with their characters (copied as renders
// at code 72 on the default display).
inline std::vector<ScreenPicture> draw(const Plot& plot, int code = 72, const std::string& screen = "") {
    return screen_pages(plot.barge, to_the_screen(answer_text(plot.barge, plot.answers), plot, code), screen,
                        code == 72 && screen.empty() ? plot.name : "");
}

// Every plot of an answer file on the screen in one run: its pages in order, and the questions that
// follow each plot's plotting device (as Plot's moved).
struct AnswerFile {
    const char* name;
    bool barge;
    const char* answers;
    std::vector<const char*> pages;  // the plot kind of each page
    std::vector<int> moved = {};
};

inline const std::vector<AnswerFile>& every_answer_file() {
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

// The answer file with every plot of it on the screen at the code.
inline std::string every_plot_to_the_screen(const AnswerFile& file, int code) {
    return to_the_screen(answer_text(file.barge, file.answers), 0, file.moved, code, file.answers);
}

}  // namespace pelhor::test
