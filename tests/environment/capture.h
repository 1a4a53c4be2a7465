// Test helper: runs a piece of code with a numbered unit connected to a scratch file and returns
// the lines written on it.
#pragma once

#include "services/units.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pelhor::testing_support {

template <class F>
std::vector<std::string> capture_unit(int unit, F&& body) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("pelhor_env_" + std::to_string(::getpid()) + "_" + std::to_string(unit) + ".txt");
    UnitOpen spec;
    spec.file = path.string();
    spec.status = "REPLACE";
    EXPECT_EQ(unit_open(unit, spec), 0);
    body();
    unit_close(unit);
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::filesystem::remove(path);
    return lines;
}

}  // namespace pelhor::testing_support
