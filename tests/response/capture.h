// Test helpers of the response tests: the lines a piece of code reports on the message unit (both the
// unit handed to the routines and the program's message unit point to one scratch file), and the
// screen and report of a command run in a line-mode dialogue.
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

namespace pelhor::test {

// What a command run in a line-mode dialogue wrote: the screen (terminal output, unit 6) and the
// report file (unit 20).
struct CommandRun {
    std::vector<std::string> screen, report;
};

// Runs `body` with the answers read in a batch dialogue (IFILE and IRESU 1; batch 0 reads them as typed
// in a session), the report captured.
template <class F>
CommandRun command_run(const std::string& answers, F&& body, int batch = 1) {
    CommandRun r;
    LineDialogue line(answers, batch);
    {
        CapturedUnit report(line.dir(), 20, "report.txt");
        body();
        r.report = report.lines();
    }
    r.screen = line.screen();
    return r;
}

}  // namespace pelhor::test
