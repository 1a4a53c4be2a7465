// Helpers of the vessel-data reader tests: a vessel file written into a scratch folder and opened on
// the external read unit, with the terminal output (the message unit) captured in a line-mode
// dialogue that never waits.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "model/error_reporter.h"
#include "model/vessel_data.h"
#include "services/units.h"

namespace pelhor::test {

inline constexpr int vessel_unit = 10;
inline constexpr int message_unit = 6;

class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        VESSEL_DAT.reset();
        ERRCLR();
        dialogue_.emplace("");
    }
    void TearDown() override { unit_close(vessel_unit); }

    // Writes `text` as the file `name` and opens it on the vessel unit.
    void open(const std::string& text, const std::string& name = "vessel.kor") {
        unit_close(vessel_unit);
        write_file(file(name), text);
        UnitOpen spec;
        spec.file = file(name);
        spec.status = "OLD";
        spec.action = "READ";
        ASSERT_EQ(unit_open(vessel_unit, spec), 0);
    }
    std::string file(const std::string& name) const { return dialogue_->dir().file(name); }
    // What was written on the terminal output so far, right-trimmed (closes the capture).
    std::vector<std::string> screen() {
        std::vector<std::string> lines = dialogue_->screen();
        for (auto& l : lines)
            while (!l.empty() && l.back() == ' ') l.pop_back();
        return lines;
    }

    // A fresh capture of the terminal output (in a new folder).
    void restart() {
        unit_close(vessel_unit);
        dialogue_.reset();
        dialogue_.emplace("");
    }

    std::optional<LineDialogue> dialogue_;
};

// The text of a file from its lines.
inline std::string lines_of(std::initializer_list<std::string> lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}

}  // namespace pelhor::test
