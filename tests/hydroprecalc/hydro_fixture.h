// Helpers of the hydrodynamic precalculation tests: a scratch working folder and the lines a piece of
// code writes on the standard output unit.
#pragma once

#include <string>
#include <vector>

#include "model/test_support.h"
#include "services/units.h"

namespace pelhor::test {

// What `body` writes on unit 6, run with a scratch folder as the working folder (the routines open
// their files by relative names).
template <class F>
std::vector<std::string> screen_lines(const ScratchDir& dir, F&& body) {
    InFolder in(dir.path());
    CapturedUnit out(dir, 6, "screen.lis");
    body();
    return out.lines();
}

}  // namespace pelhor::test

namespace pelhor::test {

// Whether a line equals the text, or, with `prefix`, begins with it.
inline bool contains_line(const std::vector<std::string>& lines, const std::string& text, bool prefix = false) {
    for (const auto& line : lines)
        if (prefix ? line.rfind(text, 0) == 0 : line == text) return true;
    return false;
}

}  // namespace pelhor::test
