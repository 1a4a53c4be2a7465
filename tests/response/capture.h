// Test helper of the response tests: the lines a piece of code reports on the message unit (both the
// unit handed to the routines and the program's message unit point to one scratch file).
#pragma once

#include <string>
#include <vector>

#include "model/io_units.h"
#include "model/statpar.h"
#include "model/test_support.h"

namespace pelhor::test {

inline constexpr int report_unit = 37;

template <class F>
std::vector<std::string> reports(F&& body) {
    ScratchDir dir;
    const int saved = IOUNITS.message;
    IOUNITS.message = report_unit;
    std::vector<std::string> lines;
    {
        CapturedUnit out(dir, report_unit);
        body();
        lines = out.lines();
    }
    IOUNITS.message = saved;
    return lines;
}

inline bool contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace pelhor::test
