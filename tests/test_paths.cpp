/*
 * Returns two paths fixed at compile time by macros and runs regular expressions, each call
 * compiling its pattern afresh.
 */
#include "test_paths.h"

#include <regex>

namespace pelhor::test {
const char* pelhor_exe() { return PELHOR_EXE_PATH; }
const char* source_dir() { return PELHOR_SOURCE_DIR_PATH; }

bool matches(const std::string& text, const std::string& pattern) {
    return std::regex_match(text, std::regex(pattern));
}

bool contains_match(const std::string& text, const std::string& pattern) {
    return std::regex_search(text, std::regex(pattern));
}

std::vector<std::string> match_groups(const std::string& text, const std::string& pattern) {
    std::smatch m;
    if (!std::regex_match(text, m, std::regex(pattern))) return {};
    std::vector<std::string> groups;
    // The first entry is the whole match; a group that took no part gives an empty string, so
    // positions hold.
    for (const auto& g : m) groups.push_back(g.str());
    return groups;
}
}  // namespace pelhor::test
