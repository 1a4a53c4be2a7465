// The toolkit as the program sets it up: a clean data file system and results-file table, scratch
// files and results files in a fresh folder, the print unit writing into a file of that folder, and
// helpers to open results files and to read what was printed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "datafile/control.h"
#include "datafile/md_file.h"
#include "interfacefile/selection.h"
#include "interfacefile/toolkit.h"
#include "services/files.h"
#include "services/messag.h"
#include "services/test_folder.h"
#include "services/units.h"

namespace pelhor::interfacefile_test {

constexpr int PRINT_UNIT = 77;

class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = services_test::fresh_folder("pelhor_toolkit");
        setenv("TMPDIR", dir_.c_str(), 1);
        scrnam_reset();
        units_reset();
        DHS_DAT().reset();
        RESULTS_FILES().reset();
        MESSAG_DAT().reset();
        UnitOpen spec;
        spec.file = (dir_ / "print.txt").string();
        spec.status = "REPLACE";
        ASSERT_EQ(unit_open(PRINT_UNIT, spec), 0);
    }
    void TearDown() override {
        MACL02(0);
        units_reset();
        DHS_DAT().reset();
        RESULTS_FILES().reset();
        MESSAG_DAT().reset();
        unsetenv("TMPDIR");
        scrnam_reset();
        std::error_code ec;
        if (!getenv("KEEP_TEST_DIR")) std::filesystem::remove_all(dir_, ec);
    }
    std::vector<std::string> printed() const {
        unit_flush(PRINT_UNIT);
        return services_test::file_lines(dir_ / "print.txt");
    }
    int lines_with(const std::string& text) const {
        int n = 0;
        for (const auto& l : printed()) n += l.find(text) != std::string::npos;
        return n;
    }
    // The program's set-up: silent data file system, nmd MD-files on the given unit (0: reserved for
    // an open by name only; a positive unit gives the files an allocation account, which writing needs).
    int set_up(int ncda, int nmd = 1, int unit = 0) {
        const int mcdfu[] = {30, 31};
        const std::vector<int> units(static_cast<std::size_t>(std::max(nmd, 1)), unit);
        int ierr = 99;
        HDXTOL(PRINT_UNIT, -1, ncda, mcdfu, nmd, units, ierr);
        ncda_ = ncda;
        return ierr;
    }
    static int state(int slot) { return RESULTS_FILES().slots[static_cast<std::size_t>(slot - 1)].state; }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // OPEN73 of MD-file 1 on a file of the test folder; returns the status out.
    std::string open(const std::string& name, const std::string& keyword, int ifile = 1) {
        std::string status = keyword;
        OPEN73(ifile, dir_.string() + "/", name, "", status);
        return std::string(status.substr(0, status.find_last_not_of(' ') + 1));
    }
    std::filesystem::path dir_;
    int ncda_ = 0;
};

}  // namespace pelhor::interfacefile_test
