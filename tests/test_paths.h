// Where the tests find the program and the source tree. The paths are compiled into one small
// library, so that no other test file depends on the folder it is built in.
#pragma once

#include <string>
#include <vector>

namespace pelhor::test {
const char* pelhor_exe();
const char* source_dir();

// Regular expressions (ECMAScript), compiled in that library too: <regex> is the costliest header a
// test file could include.
bool matches(const std::string& text, const std::string& pattern);         // the whole text
bool contains_match(const std::string& text, const std::string& pattern);  // some part of it
// A match of the whole text: the text, then each group; empty when the text does not match.
std::vector<std::string> match_groups(const std::string& text, const std::string& pattern);
}  // namespace pelhor::test

#define PELHOR_EXE (::pelhor::test::pelhor_exe())
#define PELHOR_SOURCE_DIR (::pelhor::test::source_dir())
