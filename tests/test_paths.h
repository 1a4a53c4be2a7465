// Where the tests find the program and the source tree. The paths are compiled into one small
// library, so that no other test file depends on the folder it is built in.
#pragma once

namespace pelhor::test {
const char* pelhor_exe();
const char* source_dir();
}  // namespace pelhor::test

#define PELHOR_EXE (::pelhor::test::pelhor_exe())
#define PELHOR_SOURCE_DIR (::pelhor::test::source_dir())
