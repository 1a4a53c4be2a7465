// Helpers of the services tests: a fresh folder for each test, a file's text, today's date.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace pelhor::services_test {

// An empty folder of its own for the running test: "<temp>/<tag>_<process id>_<test name>".
inline std::filesystem::path fresh_folder(std::string_view tag) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() /
                         (std::string(tag) + "_" + std::to_string(::getpid()) + "_" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The whole text of a file; empty when it cannot be read.
inline std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of a text file, without their line ends.
inline std::vector<std::string> file_lines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Today's date the way the program writes it, from the C library's clock: "12-DEC-2026".
inline std::string today_text() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%s-%04d", local.tm_mday, months[local.tm_mon], local.tm_year + 1900);
    return text;
}

}  // namespace pelhor::services_test
