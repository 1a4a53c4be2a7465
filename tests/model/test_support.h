// Helpers of the model tests: a scratch folder, and capturing what a routine writes on a unit.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "services/units.h"

namespace pelhor::test {

// A fresh folder under the system's temporary folder, removed at the end of the test.
class ScratchDir {
public:
    ScratchDir() {
        auto base = std::filesystem::temp_directory_path();
        for (int i = 0;; ++i) {
            path_ = base / ("pelhor_model_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++));
            if (std::filesystem::create_directory(path_)) break;
        }
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path path_;
};

// Makes `dir` the working folder while alive (for routines that open files by relative names).
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~InFolder() { std::filesystem::current_path(old_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path old_;
};

inline std::vector<std::string> read_lines(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline void write_file(const std::string& file, const std::string& text) {
    std::ofstream out(file);
    out << text;
}

// Connects `unit` to a new file in the scratch folder while alive; lines() closes it and reads back.
class CapturedUnit {
public:
    CapturedUnit(const ScratchDir& dir, int unit, const std::string& name = "capture.txt")
        : unit_(unit), file_(dir.file(name)) {
        UnitOpen spec;
        spec.file = file_;
        spec.status = "REPLACE";
        unit_open(unit_, spec);
    }
    ~CapturedUnit() { unit_close(unit_); }
    std::vector<std::string> lines() {
        unit_close(unit_);
        return read_lines(file_);
    }

private:
    int unit_;
    std::string file_;
};

}  // namespace pelhor::test

#include "dialogue/lines.h"
#include "dialogue/switches.h"

namespace pelhor::test {

// A line-mode dialogue in a scratch folder: answers are read from a file on the terminal input unit 5,
// terminal output (unit 6) goes to a file. Batch mode 1 makes the continue pause return at once and
// the end of the answers return status -1.
class LineDialogue {
public:
    explicit LineDialogue(const std::string& answers, int batch = 1) : input_(dir_.file("answers.inp")),
                                                                      output_(dir_.file("screen.lis")) {
        units_reset();
        write_file(input_, answers);
        UnitOpen in;
        in.file = input_;
        in.status = "OLD";
        in.action = "READ";
        unit_open(5, in);
        UnitOpen out;
        out.file = output_;
        out.status = "REPLACE";
        unit_open(6, out);
        TEPUSW.reset();
        const int values[][2] = {{SW_WAIT, 0},   {SW_DISPLAY, 1},     {SW_FILE, 1},       {SW_RESULT, 1},
                                 {SW_BATCH, batch}, {SW_MAX_NESTING, 3}, {SW_FIRST_MACRO, 11}, {SW_TERM_IN, 5},
                                 {SW_TERM_OUT, 6}, {SW_RANGE, 1},      {SW_IDENT, 5},      {SW_MSG_UNIT, 14}};
        for (const auto& v : values) TEPUSW[v[0]] = v[1];
        TEPULIO.reset();
        TEPULIO.reader = InterfaceMode::line;
        TEPULIO.writer = InterfaceMode::line;
        TEPULIO.input_open = true;
    }
    ~LineDialogue() {
        units_reset();
        TEPUSW.reset();
        TEPULIO.reset();
    }
    // What was written on the terminal output unit so far (closes it).
    std::vector<std::string> screen() {
        unit_close(6);
        return read_lines(output_);
    }
    const ScratchDir& dir() const { return dir_; }

private:
    ScratchDir dir_;
    std::string input_, output_;
};

// True when `lines` holds `wanted` as one whole line.
inline bool has_line(const std::vector<std::string>& lines, const std::string& wanted) {
    for (const auto& l : lines)
        if (l == wanted) return true;
    return false;
}

// True when some line of `lines` ends with `text`: in a line-mode listing a line written right after
// an answer follows the prompt of the question on the same line.
inline bool has_line_ending(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
        if (l.size() >= text.size() && l.compare(l.size() - text.size(), text.size(), text) == 0) return true;
    return false;
}

// The index of the first line from `from` on that equals `wanted`, or -1.
inline int index_of(const std::vector<std::string>& lines, const std::string& wanted, int from = 0) {
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<std::size_t>(i)] == wanted) return i;
    return -1;
}

// How many lines equal `wanted`.
inline int count_of(const std::vector<std::string>& lines, const std::string& wanted) {
    int n = 0;
    for (const auto& l : lines) n += l == wanted ? 1 : 0;
    return n;
}

// The lines a batch run shows when it refuses `answer` to `question` and ends; `reason`, when the
// question's own check says why, as the line before the last.
inline std::vector<std::string> refusal_block(const std::string& question, const std::string& answer,
                                              const std::string& reason = {}) {
    std::vector<std::string> block{" *** Answer refused in batch mode ***", " Question : " + question,
                                   " Answer   : " + answer};
    if (!reason.empty()) block.push_back(" Reason   : " + reason);
    block.emplace_back(" The batch run ends (exit status 2)");
    return block;
}

// The refusal block as `lines` show it from `from` on: its first line up to its last, " The batch run
// ends (exit status 2)" (five lines at most; fewer at the end of the lines, none without it), to
// compare with refusal_block().
inline std::vector<std::string> refusal_shown(const std::vector<std::string>& lines, int from = 0) {
    const int at = index_of(lines, " *** Answer refused in batch mode ***", from);
    if (at < 0) return {};
    std::vector<std::string> block;
    for (std::size_t k = static_cast<std::size_t>(at); k < lines.size() && block.size() < 5; ++k) {
        block.push_back(lines[k]);
        if (lines[k] == " The batch run ends (exit status 2)") break;
    }
    return block;
}

// True when some line of `lines` holds both texts (a question and the default it offers, say).
inline bool has_line_with(const std::vector<std::string>& lines, const std::string& first, const std::string& second) {
    for (const auto& l : lines)
        if (l.find(first) != std::string::npos && l.find(second) != std::string::npos) return true;
    return false;
}

// True when some line of `lines` begins with `start`.
inline bool has_line_starting(const std::vector<std::string>& lines, const std::string& start) {
    for (const auto& l : lines)
        if (l.compare(0, start.size(), start) == 0) return true;
    return false;
}

}  // namespace pelhor::test
