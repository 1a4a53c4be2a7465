// Runs of the bundled examples: an answer file of examples/ (or the guide's files under docs/examples/)
// replayed by `pelhor -L` in a scratch folder, and the numbers read back from the report and the listing.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "program_run.h"

namespace pelhor::test {

struct ExampleRun {
    int status = -1;
    std::vector<std::string> report, listing;
    std::vector<std::string> plot_files;  // pelNNN.ps written, in name order
    std::string err;
};

// Copies every file of the source folder `from` (such as "examples/semisub") into `dir`.
inline void copy_folder(const ProgramFolder& dir, const std::string& from) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(fs::path(PELHOR_SOURCE_DIR) / from))
        if (entry.is_regular_file()) dir.copy_from_source(from + "/" + entry.path().filename().string());
}

// Rewrites the file `name` of `dir` with each `from` text replaced (its first occurrence) by its `to`;
// false, and the file unchanged, when a `from` is missing.
inline bool edit_file(const ProgramFolder& dir, const std::string& name,
                      const std::vector<std::pair<std::string, std::string>>& replacements) {
    std::string text = dir.text(name);
    for (const auto& [from, to] : replacements) {
        const auto at = text.find(from);
        if (at == std::string::npos) return false;
        text.replace(at, from.size(), to);
    }
    dir.write(name, text);
    return true;
}

// The report's lines without those that carry the clock (page headers and the front page's access
// time), so that two runs' reports compare equal when they cross a minute.
inline std::vector<std::string> timeless(std::vector<std::string> report) {
    std::erase_if(report, [](const std::string& l) {
        return l.find("Access time") != std::string::npos || l.find("PELHOR Version") != std::string::npos;
    });
    return report;
}

// Runs `pelhor -L` in `dir` on the PELHOR.INP there and reads back report, listing and plot files.
inline ExampleRun run_here(const ProgramFolder& dir, const RunOptions& options = {}) {
    const auto outcome = dir.run({"-L"}, options);
    ExampleRun r;
    r.status = outcome.status;
    r.err = outcome.err;
    r.report = dir.lines("REPORT.DAT");
    r.listing = dir.lines("PELHOR.LIS");
    for (int n = 0; n < 1000; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "pel%03d.ps", n);
        if (dir.exists(name)) r.plot_files.push_back(name);
    }
    return r;
}

// Replays the answer text `answers` as PELHOR.INP in `dir`, which holds the data files.
inline ExampleRun run_answer_text(const ProgramFolder& dir, const std::string& answers) {
    dir.write("PELHOR.INP", answers);
    return run_here(dir);
}

// Replays `answers`, one answer a line, as PELHOR.INP in `dir`, which holds the data files.
inline ExampleRun run_answer_text(const ProgramFolder& dir, const std::vector<std::string>& answers) {
    return run_answer_text(dir, answer_text(answers));
}

// Replays `answers` (a file of the source tree) as PELHOR.INP in `dir`, which holds the data files.
inline ExampleRun run_answer_file(const ProgramFolder& dir, const std::string& answers, const RunOptions& options = {}) {
    dir.copy_from_source(answers, "PELHOR.INP");
    return run_here(dir, options);
}

// Copies the guide's annotated files (docs/examples) into `dir` and replays `answers` there.
inline ExampleRun run_guide_files(ProgramFolder& dir, const std::vector<std::string>& answers) {
    copy_folder(dir, "docs/examples");
    return run_answer_text(dir, answer_text(answers));
}

// Every blank-separated word of a line that reads wholly as a number, in order (unit words such as
// "kN" or "kNm" between the numbers are passed over).
inline std::vector<double> all_numbers(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> v;
    for (std::string word; in >> word;) {
        std::size_t used = 0;
        try {
            const double x = std::stod(word, &used);
            if (used == word.size()) v.push_back(x);
        } catch (...) {
        }
    }
    return v;
}

// The index of the first line at or after `from` that contains `text`; -1 when there is none.
inline int find_line(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
    for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<std::size_t>(i)].find(text) != std::string::npos) return i;
    return -1;
}

// The numbers of the first line (at or after `from`) that contains `text`; empty when there is none.
inline std::vector<double> numbers_of(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
    const int at = find_line(lines, text, from);
    return at < 0 ? std::vector<double>{} : all_numbers(lines[static_cast<std::size_t>(at)]);
}

// The numbers of the line `offset` lines below the first line (at or after `from`) that contains
// `text`; empty when there is no such line.
inline std::vector<double> numbers_below(const std::vector<std::string>& lines, const std::string& text, int offset,
                                         int from = 0) {
    const int at = find_line(lines, text, from);
    if (at < 0 || at + offset >= static_cast<int>(lines.size())) return {};
    return row_numbers(lines[static_cast<std::size_t>(at + offset)]);
}

// The numbers after the first ':' of the first line (at or after `from`) that contains `label`.
inline std::vector<double> value_after(const std::vector<std::string>& lines, const std::string& label, int from = 0) {
    const int at = find_line(lines, label, from);
    if (at < 0) return {};
    const std::string& line = lines[static_cast<std::size_t>(at)];
    const std::size_t colon = line.find(':', line.find(label));
    return colon == std::string::npos ? std::vector<double>{} : row_numbers(line.substr(colon + 1));
}

// The numbers of a table row that starts with `first` (the row's first number), in the table that
// follows the first line (at or after `from`) containing `heading`.
inline std::vector<double> table_row(const std::vector<std::string>& lines, const std::string& heading, double first,
                                     int from = 0) {
    const int at = find_line(lines, heading, from);
    if (at < 0) return {};
    for (std::size_t i = static_cast<std::size_t>(at) + 1; i < lines.size() && i < static_cast<std::size_t>(at) + 250;
         ++i) {
        const auto v = row_numbers(lines[i]);
        if (!v.empty() && std::fabs(v[0] - first) < 1e-9) return v;
    }
    return {};
}

// A question compared with the guide: every run of digits becomes "N" and every run of blanks one
// blank, so that "Line charact. number for line 4" in a listing matches "Line charact. number for line 1"
// in the guide, and a prompt's own leading or doubled blanks do not matter.
inline std::string normalised(const std::string& text) {
    std::string out;
    bool blank = true, digit = false;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isspace(u)) {
            if (!blank) out += ' ';
            blank = true;
            digit = false;
        } else if (std::isdigit(u)) {
            if (!digit) out += 'N';
            blank = false;
            digit = true;
        } else {
            out += c;
            blank = false;
            digit = false;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace pelhor::test
