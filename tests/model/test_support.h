// Helpers of the model tests: a scratch folder, and capturing what a routine writes on a unit.
#pragma once

#include <unistd.h>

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
