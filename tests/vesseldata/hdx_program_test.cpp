// Whole-program runs (`pelhor -L`, batch, 6 degrees of freedom) of READ SYSTEM ALL DATA on one
// hydrodynamic results file in each of its forms: feet and slugs, two bodies (body 1 turned half a
// turn about the vertical), headings numbered out of their order of first appearance, wave-drift
// damping present. The depth line follows by hand from 300 ft = 91.44 m.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "program_run.h"
#include "vesseldata/hdx_fixture.h"

namespace {

using pelhor::test::has_line;
using pelhor::test::HdxModel;
using pelhor::test::index_of;
using pelhor::test::ProgramFolder;

std::vector<std::string> session(std::initializer_list<std::string> more) {
    std::vector<std::string> answers = {"@BATCH ON", "n", "6", "REPORT.DAT", "n", "Results file run", "/"};
    answers.insert(answers.end(), more);
    return answers;
}

HdxModel ship(float g, float rho, float depth) {
    HdxModel m;
    m.globals(g, rho, 1, depth);
    m.body(1, 1, {-1, 0, 0, 0, -1, 0, 0, 0, 1});
    m.body(2, 2);
    // headings 180, 0 and 90 degrees numbered 3, 1 and 2 as they first appear; frequencies 0.5, 0.8
    const float pi = 3.14159265f;
    const int index[3] = {3, 1, 2};
    const float heading[3] = {pi, 0.0f, pi / 2};
    int r = 0;
    for (int f = 1; f <= 2; ++f)
        for (int h = 0; h < 3; ++h) {
            m.result(++r, index[h], heading[h], f, f == 1 ? 0.5f : 0.8f);
            std::array<std::complex<float>, 6> v{};
            for (int k = 0; k < 6; ++k) v[static_cast<std::size_t>(k)] = std::complex<float>(0.1f * static_cast<float>(k + 1), 0.02f);
            m.motion(1, r, v);
            m.drift("W2MDRIFT", 1, r, {1, 2, 3, 4, 5, 6});
            m.drift("W2WDDMAT", 1, r, std::vector<float>(18, 0.5f));
        }
    std::array<float, 36> mass{};
    for (int k = 0; k < 6; ++k) mass[static_cast<std::size_t>(7 * k)] = 1000.0f;
    m.matrix(1, 1, 0, 11, mass);
    m.matrix(2, 1, 1, 12, mass);
    m.matrix(3, 1, 0, 31, mass);
    return m;
}

std::string bytes_of(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST(HdxProgram, AllDataFromOneResultsFileInEveryForm) {
    const HdxModel m = ship(32.174f, 1.9905f, 300.0f);
    struct Form {
        const char* file;
        int kind;  // 0 formatted, 1 unformatted, 2 direct, 3 direct in the other byte order
    };
    for (const Form& f : {Form{"ship.hdx", 0}, Form{"ship.HDU", 1}, Form{"ship.hdn", 2}, Form{"ship.HDN", 3}}) {
        SCOPED_TRACE(f.file);
        ProgramFolder dir;
        const auto path = dir.path() / f.file;
        if (f.kind == 0) pelhor::test::write_file(path.string(), m.formatted());
        else if (f.kind == 1) m.unformatted(path.string());
        else m.direct(path.string(), f.kind == 3);
        const std::string before = bytes_of(path);
        const auto run = dir.run_line_mode(session({"READ SYSTEM", "ALL DATA", f.file, "1", "1", "1", "0", "99"}));
        EXPECT_EQ(run.status, 0);
        const auto report = dir.lines("REPORT.DAT");
        for (const char* line : {"        * Vessel mass and added mass", "        Test vessel from a hydrodynamic analysis",
                                 "        * Current force coefficients not included from HDX file",
                                 "        * Wind force coefficients not included from HDX file",
                                 "        * WF-motion transfer functions",
                                 "        * Transfer functions correspond to a water depth of    91. m",
                                 "        * Wave drift force coefficients", "        Wave-drift damping coefficients found"})
            EXPECT_GE(index_of(report, line), 0) << line;
        if (f.kind >= 2) EXPECT_EQ(bytes_of(path), before);
    }
}

TEST(HdxProgram, SecondFileInMetresReportsItsOwnDepth) {
    ProgramFolder dir;
    ship(32.174f, 1.9905f, 300.0f).direct((dir.path() / "feet.hdn").string(), false);
    pelhor::test::write_file((dir.path() / "metre.hdx").string(), ship(9.80665f, 1025.0f, 120.0f).formatted());
    const auto run = dir.run_line_mode(session({"READ SYSTEM", "MOTION TRANSFER FUNCTIONS", "feet.hdn", "1",
                                                "MOTION TRANSFER FUNCTIONS", "metre.hdx", "1", "0", "99"}));
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    EXPECT_TRUE(has_line(report, "        * Transfer functions correspond to a water depth of    91. m"));
    EXPECT_TRUE(has_line(report, "        * Transfer functions correspond to a water depth of   120. m"));
}

TEST(HdxProgram, DamagedFilesEndTheBatchRun) {
    ProgramFolder dir;
    pelhor::test::write_file((dir.path() / "cut.hdx").string(), ship(9.80665f, 1025.0f, 120.0f).formatted(false));
    const auto run = dir.run_line_mode(session({"READ SYSTEM", "MASS", "cut.hdx", "1", "0", "99"}));
    EXPECT_EQ(run.status, 2);
    EXPECT_GE(index_of(dir.lines("PELHOR.LIS"), "    ** Cannot transfer global Result data"), 0);
}

}  // namespace
