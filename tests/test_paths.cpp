#include "test_paths.h"

namespace pelhor::test {
const char* pelhor_exe() { return PELHOR_EXE_PATH; }
const char* source_dir() { return PELHOR_SOURCE_DIR_PATH; }
}  // namespace pelhor::test
