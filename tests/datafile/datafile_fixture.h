// Helpers of the data-file tests: a fresh folder per test, a clean data handling system whose print
// unit writes into a file of that folder, the lines printed so far, and files of given words or bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "datafile/control.h"
#include "services/files.h"
#include "services/test_folder.h"
#include "services/units.h"

namespace pelhor::datafile_test {

inline constexpr int PRINT_UNIT = 77;

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = services_test::fresh_folder("pelhor_datafile");
        units_reset();
        DHS_DAT().reset();
        UnitOpen spec;
        spec.file = (dir_ / "print.txt").string();
        spec.status = "REPLACE";
        ASSERT_EQ(unit_open(PRINT_UNIT, spec), 0);
        DHS_DAT().IW = PRINT_UNIT;
    }
    void TearDown() override {
        units_reset();
        DHS_DAT().reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // The lines written on the print unit since the test began.
    std::vector<std::string> printed() const {
        unit_flush(PRINT_UNIT);
        return services_test::file_lines(dir_ / "print.txt");
    }
    bool printed_line(const std::string& line) const {
        for (const auto& l : printed())
            if (l == line) return true;
        return false;
    }
    void write_bytes(const std::string& name, const std::vector<unsigned char>& bytes) const {
        std::ofstream out(path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void write_words(const std::string& name, const std::vector<std::int32_t>& words) const {
        std::ofstream out(path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(words.size() * 4));
    }
    std::vector<std::int32_t> read_words(const std::string& name) const {
        const std::string bytes = services_test::slurp(path(name));
        std::vector<std::int32_t> words(bytes.size() / 4);
        std::memcpy(words.data(), bytes.data(), words.size() * 4);
        return words;
    }
    std::filesystem::path dir_;
};

}  // namespace pelhor::datafile_test
