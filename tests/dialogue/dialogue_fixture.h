// A dialogue run in a temporary folder: "PELHOR.INP" holds the answers, the listing "PELHOR.LIS" is
// open on the terminal output unit and the interface is LINE, as in a `pelhor -L` run.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/macros.h"
#include "dialogue/parsing.h"
#include "dialogue/switches.h"
#include "dialogue/terminal.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor::testing {

// Binary mode keeps the line ends as given. The temporary stream closes at the end of the
// statement, so the file is complete when the caller goes on.
inline void write_file(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A final newline adds no empty last line, while blank lines inside the text are kept; empty text
// gives no lines.
inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream s(text);
    std::string l;
    while (std::getline(s, l)) lines.push_back(l);
    return lines;
}

class DialogueRun : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::filesystem::path old_dir;

    void SetUp() override {
        // Taken before the folder changes, so that TearDown can return to it.
        old_dir = std::filesystem::current_path();
        // mkdtemp replaces the X characters in place and therefore needs a writable array.
        char tmpl[] = "/tmp/pelhor_dialogue_XXXXXX";
        dir = mkdtemp(tmpl);
        // Lets tests pass plain names such as "one.dat", which then resolve inside the temporary
        // folder.
        std::filesystem::current_path(dir);
        units_reset();
        TEPUSW.reset();
        const int pair[2] = {0, 0};
        TEPUINI(1, 1, 1, 1, pair, 0, 3, 11, 5, 6);
        TEPULIO.reset();
        // The modes are set after the reset so that it cannot discard them.
        TEPULIO.reader = InterfaceMode::line;
        TEPULIO.writer = InterfaceMode::line;
        TEPUMLV.reset();
        TEPUIDW.reset();
        TEPUGDL.reset();
        UnitOpen listing;
        listing.file = "PELHOR.LIS";
        listing.status = "REPLACE";
        ASSERT_EQ(unit_open(6, listing), 0);
    }

    void TearDown() override {
        units_reset();
        // The working directory is moved out of the temporary folder before that folder is
        // deleted.
        std::filesystem::current_path(old_dir);
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void input(const std::string& text) { write_file(dir / "PELHOR.INP", text); }

    // The listing so far.
    std::string listing() {
        // Unit 6 is still open, so lines it holds in its buffer must reach the file before it is
        // read.
        unit_flush(6);
        return read_file(dir / "PELHOR.LIS");
    }
    std::vector<std::string> listing_lines() { return lines_of(listing()); }
    // Matches a complete line, leading blanks included; listing_contains accepts a part of one.
    bool listing_has_line(const std::string& line) {
        for (const auto& l : listing_lines())
            if (l == line) return true;
        return false;
    }
    bool listing_contains(const std::string& text) { return listing().find(text) != std::string::npos; }
    std::string file(const std::string& name) {
        // The file may be open on a unit the caller does not name, so all of them are flushed.
        unit_flush_all();
        return read_file(dir / name);
    }
};

}  // namespace pelhor::testing
