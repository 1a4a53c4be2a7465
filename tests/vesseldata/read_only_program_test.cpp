// Whole-program runs (`pelhor -L`, batch) of READ SYSTEM on input files that the user may read but
// not write: mode 0444, or 0644 and owned by another user. The program runs as an unprivileged user
// when the tests run as the superuser (for whom no mode bars a write). Every kind of input file is
// read as any other.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "program_run.h"
#include "vesseldata/hdx_fixture.h"

namespace {

namespace fs = std::filesystem;
using pelhor::test::has_line;
using pelhor::test::ProgramFolder;

std::vector<std::string> session(bool long_term, std::vector<std::string> more) {
    std::vector<std::string> answers = {"@BATCH ON", long_term ? "y" : "n", "6", "REPORT.DAT", "n", "Read-only run", "/"};
    answers.insert(answers.end(), more.begin(), more.end());
    return answers;
}

pelhor::test::HdxModel results_file() {
    pelhor::test::HdxModel m;
    m.globals(9.81f, 1025.0f, 0, 100.0f);
    m.body(1, 1);
    m.result(1, 1, 0.0f, 1, 0.5f);
    std::array<std::complex<float>, 6> v{};
    v[2] = {1.0f, 0.0f};
    m.motion(1, 1, v);
    std::array<float, 36> mass{};
    for (int k = 0; k < 6; ++k) mass[static_cast<std::size_t>(7 * k)] = 1000.0f;
    m.matrix(1, 1, 0, 11, mass);
    return m;
}

struct Kind {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // name, text (empty: made otherwise)
    bool long_term;
    std::vector<std::string> answers;   // after the start of the session, up to the end of the run
    const char* line;                   // in the report, or with `in_listing` in the listing
    bool in_listing = false;
};

TEST(ReadOnlyInputs, EveryKindOfInputFileIsRead) {
    std::string motions;
    for (const char* heading : {"0.0", "180.0"})
        for (int m = 1; m <= 6; ++m) motions += std::string("10.0 ") + heading + " " + std::to_string(m) + " 1.0 0.0 1.0 0.0\n";
    const std::string wamit_out = " WAMIT run\n\n Gravity:     9.80665                Length scale:        1.00000\n"
                                  " Water depth:  250.0          Water density:      1.025\n";
    // a 6 x 6 mass and added mass, diagonal, and the stiffness in heave, roll and pitch
    std::string korpa = "11000  Test barge mass\n";
    for (int block : {11100, 11200})
        for (int i = 1; i <= 6; ++i) {
            korpa += std::to_string(block + i);
            for (int j = 1; j <= 6; ++j) korpa += i == j ? " 1.0E7" : " 0";
            korpa += "\n";
        }
    korpa += "12000  Hydrostatic stiffness\n12101 1.0E5 0 0\n12102 0 1.0E8 0\n12103 0 0 1.0E8\n";
    const Kind kinds[] = {
        {"system", {{"spread4.pel", ""}}, false, {"READ SYSTEM", "MOORING SYSTEM", "spread4.pel", "0", "99"},
         "        * Mooring system data"},
        {"thruster",
         {{"thr.pel", "THRUSTER DATA\nTwo azimuth thrusters\n 2\n 1 10.0 -5.0 0 90 1 500 2\n 2 -10.0 5.0 0 0 1 500 2\nEND\n"}},
         false, {"READ SYSTEM", "THRUSTER DATA", "thr.pel", "0", "99"}, "        * Thruster data"},
        {"KORPA", {{"ship.kor", korpa}}, false, {"READ SYSTEM", "MASS", "ship.kor", "0", "99"},
         "        * Vessel mass and added mass"},
        {"WAMIT", {{"ship.out", wamit_out}, {"ship.4", motions}}, false,
         {"READ SYSTEM", "MOTION TRANSFER FUNCTIONS", "ship.4", "0", "99"}, "        * WF-motion transfer functions"},
        {"HDX", {{"ship.hdx", results_file().formatted()}}, false, {"READ SYSTEM", "MASS", "ship.hdx", "1", "0", "99"},
         "        * Vessel mass and added mass"},
        {"HDU", {{"ship.hdu", ""}}, false, {"READ SYSTEM", "MASS", "ship.hdu", "1", "0", "99"},
         "        * Vessel mass and added mass"},
        {"HDN", {{"ship.hdn", ""}}, false, {"READ SYSTEM", "MASS", "ship.hdn", "1", "0", "99"},
         "        * Vessel mass and added mass"},
        {"line dynamics",
         {{"rao.dat", "any heading\nRAO - LINE 1\nnot read\n 1\n 800\n 1\n 0.5\n 1\n 100\n 2\n 0.3 0.6\nnot read\n"
                      "block 1 1 1\n 10 20\n"}},
         false, {"READ SYSTEM", "LINE DYNAMICS TRANSFER FUNCTIONS", "rao.dat", "0", "99"},
         "        * Line dynamics transfer func."},
        {"curve", {{"c.pel", "CURVE DATA\nt\n2 GLOBAL\n1 0 0 0\n2 1 1 1\nEND\n"}}, false,
         {"READ SYSTEM", "CURVE DATA", "c.pel", "0", "99"}, "        * Curve data"},
        // the record, its long-term picks answered 0, then the call after the last record: the planned end
        {"environment", {{"ENV.DAT", "0 0 0 0 0 WA JO 5 10 1.25 3.3 0.07 0.09 180 2\n"}}, true,
         {"1", "12", "ENV.DAT", "0", "0", "0", "12", "/"}, "              1 records read from file unit  15", true},
    };
    for (const Kind& k : kinds) {
        for (const fs::perms mode : {fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                                     fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                         fs::perms::others_read}) {
            SCOPED_TRACE(std::string(k.name) + (mode == (fs::perms::owner_read | fs::perms::group_read |
                                                         fs::perms::others_read)
                                                    ? " 0444"
                                                    : " 0644 of another user"));
            ProgramFolder dir;
            for (const auto& [name, text] : k.files) {
                const auto path = dir.path() / name;
                if (name == "spread4.pel") dir.copy_from_source("examples/spread4.pel");
                else if (name == "ship.hdu") results_file().unformatted(path.string());
                else if (name == "ship.hdn") results_file().direct(path.string(), false);
                else dir.write(name, text);
                fs::permissions(path, mode);
            }
            const bool unprivileged = ::geteuid() == 0;
            // a run as the owner can only be barred by the mode
            if (!unprivileged && mode != (fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read))
                continue;
            dir.open_to_everybody();
            dir.write("PELHOR.INP", pelhor::test::answer_text(session(k.long_term, k.answers)));
            fs::permissions(dir.path() / "PELHOR.INP", fs::perms::all);
            pelhor::test::RunOptions options;
            options.unprivileged = true;
            const auto run = dir.run({"-L"}, options);
            EXPECT_EQ(run.status, 0) << run.err;
            const auto listing = dir.lines("PELHOR.LIS");
            EXPECT_FALSE(has_line(listing, " Error opening file - confer operative system manuals"));
            const auto lines = k.in_listing ? listing : dir.lines("REPORT.DAT");
            bool found = false;
            for (const auto& l : lines) found = found || l.ends_with(k.line);
            EXPECT_TRUE(found) << k.line;
        }
    }
}

}  // namespace
