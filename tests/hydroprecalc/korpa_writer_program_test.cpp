// Whole-program run of WRITE DATA TO KORPA FILE (`pelhor -L` in a scratch folder): the transfer
// functions of a KORPA vessel file, written by the program and read by it again, print as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program_run.h"

namespace pelhor {
namespace {

// Heave 1 m/m and pitch 0.5 per unit wave slope with phases at 0.5 and 1.0 rad/s, in head and
// following seas (one symmetry plane), water depth 1000 m.
std::string korpa_file(const std::string& depth = "1000.0") {
    std::string text = "30000  Barge motions\n30100 2\n30101 0.5 1.0\n30200 2 1\n30201 0.0 180.0\n30300 " + depth + "\n";
    for (int k = 1; k <= 2; ++k)
        for (int j = 1; j <= 6; ++j)
            for (int i = 1; i <= 2; ++i) {
                const char* row = j == 3 ? " 1.0 30.0\n" : j == 5 ? " 0.5 -60.0\n" : " 0.0 0.0\n";
                text += std::to_string(30000 + 1000 * k + 100 * j + i) + row;
            }
    return text;
}

// The rows of the transfer-function printouts on the report (frequency, period, ratio, phase).
std::vector<std::string> printed_rows(const std::vector<std::string>& report) {
    std::vector<std::string> rows;
    for (const auto& l : report)
        if (l.starts_with("                 ") && l.find("E+") != std::string::npos) rows.push_back(l);
    return rows;
}

std::vector<std::string> session(const std::string& vessel_file, bool write) {
    std::vector<std::string> answers = {"@BATCH ON", "y", "6", "REPORT.DAT", "n", "KORPA file run", "/",
                                        "READ SYSTEM", "MOTION TRANSFER FUNCTIONS", vessel_file, "0",
                                        "PRINT/DRAW/STORE SYSTEM"};
    if (write) answers.insert(answers.end(), {"WRITE DATA TO KORPA FILE", "written.kor"});
    answers.insert(answers.end(), {"TRANSFER FUNCTION PRINTOUT", "PITCH", "YES", "NO", "YES", "HEAVE", "NO", "YES",
                                   "0", "0", "99"});
    return answers;
}

TEST(KorpaWriterProgram, WrittenFileReadsBackToTheSameTables) {
    test::ProgramFolder dir;
    dir.write("barge.kor", korpa_file());
    const auto first = dir.run_line_mode(session("barge.kor", true));
    EXPECT_EQ(first.status, 0) << first.err;
    const auto rows = printed_rows(dir.lines("REPORT.DAT"));
    ASSERT_FALSE(rows.empty());
    // the heave rows as the file gives them, the pitch rows at 0.5 per unit slope
    EXPECT_TRUE(std::find(rows.begin(), rows.end(), "                 0.500        12.57      .100E+01        30.0") !=
                rows.end());
    const auto written = dir.lines("written.kor");
    ASSERT_FALSE(written.empty());
    EXPECT_TRUE(written[0].starts_with("12000  Hydrostatic stiffness"));

    const auto second = dir.run_line_mode(session("written.kor", false));
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(printed_rows(dir.lines("REPORT.DAT")), rows);
}

// Rotations per unit wave slope printed dimensionless are the file's own in any water depth: the
// reader multiplies them by the wave number at the file's depth, and the printout divides by the same
// one (at 8 m it divided by the deep-water wave number: at 0.5 rad/s k = 0.0255 1/m in deep water
// against 0.0564 1/m at 8 m, pitch 1.1 for the file's 0.5).
TEST(KorpaWriterProgram, RotationsPerWaveSlopeAreTheFilesInShallowWater) {
    for (const std::string depth : {"8.0", "1000.0"}) {
        SCOPED_TRACE(depth);
        test::ProgramFolder dir;
        dir.write("barge.kor", korpa_file(depth));
        const auto run = dir.run_line_mode(session("barge.kor", false));
        EXPECT_EQ(run.status, 0) << run.err;
        const auto rows = printed_rows(dir.lines("REPORT.DAT"));
        // pitch first: two frequencies in each of the two directions
        ASSERT_GE(rows.size(), 8u);
        for (std::size_t r = 0; r < 4; ++r) {
            const auto v = test::row_numbers(rows[r]);
            ASSERT_EQ(v.size(), 4u) << rows[r];
            EXPECT_NE(rows[r].find("      .500E+00  "), std::string::npos) << rows[r];
        }
    }
}

// Onto a full disk under a long name (62 characters, the question takes 72): the message keeps the
// name, "could not be written" and the system's reason whole, going on over a second line.
TEST(KorpaWriterProgram, FullDiskMessageKeepsNameAndReason) {
    test::ProgramFolder dir;
    dir.write("barge.kor", korpa_file());
    const test::SmallMount full(dir.path() / "full", "size=64k");
    if (!full.mounted) GTEST_SKIP() << "a small file system cannot be mounted here";
    ASSERT_TRUE(full.fill());
    const std::string name = "full/" + std::string(53, 'v') + ".kor";
    ASSERT_EQ(name.size(), 62u);
    auto answers = session("barge.kor", false);
    answers.insert(answers.begin() + 12, {"WRITE DATA TO KORPA FILE", name});
    const auto run = dir.run_line_mode(answers);
    const auto listing = dir.lines("PELHOR.LIS");
    std::size_t at = 0;
    while (at < listing.size() && listing[at].find("The KORPA file " + name) == std::string::npos) ++at;
    ASSERT_LT(at + 1, listing.size()) << run.err;
    EXPECT_EQ(listing[at], " The KORPA file " + name);
    EXPECT_TRUE(listing[at + 1].starts_with(" could not be written: ")) << listing[at + 1];
    EXPECT_NE(listing[at + 1].find("NO SPACE LEFT ON DEVICE"), std::string::npos) << listing[at + 1];
}

}  // namespace
}  // namespace pelhor
