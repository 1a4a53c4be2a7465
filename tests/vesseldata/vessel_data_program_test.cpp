// Whole-program runs (`pelhor -L`, batch) of READ SYSTEM on vessel files: every vessel item from one
// KORPA vessel file, WAMIT transfer functions with the depth of their run, and the equilibrium of a
// four-line spread under the mean wave drift.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "program_run.h"

namespace {

using pelhor::test::has_line;
using pelhor::test::has_line_starting;
using pelhor::test::index_of;
using pelhor::test::ProgramFolder;

std::vector<std::string> session(std::initializer_list<std::string> more) {
    std::vector<std::string> answers = {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Vessel data run", "/"};
    answers.insert(answers.end(), more);
    return answers;
}

// Mass, current and wind coefficients, transfer functions at 20 m depth and wave drift with damping.
const std::string every_block =
    "11000  Test barge mass\n11101 1.0E7 0 0\n11102 0 1.0E7 0\n11103 0 0 1.0E10\n"
    "11201 1.0E6 0 0\n11202 0 5.0E6 0\n11203 0 0 4.0E9\n"
    "20000  Test barge coefficients\n23100 2 0\n23101 0.0 1.0E4 0 0\n23102 180.0 -1.0E4 0 0\n"
    "24100 2\n24101 0.0 -100.0 0 0\n24102 180.0 100.0 0 0\n"
    "30000  Test barge motions\n30100 1\n30101 0.5\n30200 2 1\n30201 0.0 180.0\n30300 20.0\n"
    "31101 1.0 0.0\n31102 0 0\n31103 1.0 0.0\n31104 0 0\n31105 0.5 90.0\n31106 0 0\n"
    "31107 1.0 180.0\n31108 0 0\n31109 1.0 0.0\n31110 0 0\n31111 0.5 -90.0\n31112 0 0\n"
    "40000  Test barge drift\n40100 2 2 DAMPCOEFF\n40201 0.4 0.8\n40301 0.0 180.0\n"
    "40401 -1000 0 0\n40402 -4000 0 0\n40403 1000 0 0\n40404 4000 0 0\n"
    "40501 1 0 0\n40502 0 1 0\n40503 0 0 1\n40504 1 0 0\n40505 0 1 0\n40506 0 0 1\n"
    "40507 1 0 0\n40508 0 1 0\n40509 0 0 1\n40510 1 0 0\n40511 0 1 0\n40512 0 0 1\n";

TEST(VesselDataProgram, AllDataFromOneKorpaFile) {
    ProgramFolder dir;
    dir.write("ship.kor", every_block);
    const auto run = dir.run_line_mode(session({"READ SYSTEM", "ALL DATA", "ship.kor", "n", "0", "99"}));
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    for (const char* heading : {"        * Vessel mass and added mass", "        * Current force coefficients",
                                "        * Wind force coefficients", "        * WF-motion transfer functions",
                                "        * Wave drift force coefficients"})
        EXPECT_GE(index_of(report, heading), 0) << heading;
    EXPECT_TRUE(has_line(report, "        Test barge motions"));
    EXPECT_TRUE(has_line(report, "        Test barge drift"));
    EXPECT_TRUE(has_line(report, "        * Transfer functions correspond to a water depth of    20. m"));
    EXPECT_TRUE(has_line(report, "        Wave-drift damping coefficients found"));
}

// A value that is no finite single-precision number (NaN, infinity, a real beyond 3.4E38, one beyond
// every real) in any KORPA block is refused where it is read, the record and the value named, and
// fails the item as a damaged file does, instead of reaching the results as infinity or NaN.
TEST(VesselDataProgram, NonFiniteValuesFailTheItem) {
    struct Case {
        const char* item;
        const char* good;  // the record of every_block that gets the value
        const char* bad;
        const char* message;
    };
    const Case cases[] = {
        {"MASS", "11101 1.0E7 0 0", "11101 1.0E39 0 0", " Record 11101: value 1.0E39 is not a finite single-precision number"},
        {"MASS", "11202 0 5.0E6 0", "11202 0 -3.5E38 0", " Record 11202: value -3.5E38 is not a finite single-precision number"},
        {"CURRENT AND DAMPING COEFFICIENTS", "23102 180.0 -1.0E4 0 0", "23102 180.0 NaN 0 0",
         " Record 23102: value NaN is not a finite single-precision number"},
        {"WIND COEFFICIENTS", "24101 0.0 -100.0 0 0", "24101 0.0 -Inf 0 0",
         " Record 24101: value -Inf is not a finite single-precision number"},
        {"MOTION TRANSFER FUNCTIONS", "30101 0.5", "30101 Infinity", " Record 30101: value Infinity is not a finite single-precision number"},
        {"MOTION TRANSFER FUNCTIONS", "30300 20.0", "30300 NaN", " Record 30300: value NaN is not a finite single-precision number"},
        {"MOTION TRANSFER FUNCTIONS", "31103 1.0 0.0", "31103 1.0E400 0.0",
         " Record 31103: value 1.0E400 is not a finite single-precision number"},
        {"WAVE-DRIFT COEFFICIENTS", "40402 -4000 0 0", "40402 -4000 1.0E39 0",
         " Record 40402: value 1.0E39 is not a finite single-precision number"},
        {"WAVE-DRIFT COEFFICIENTS", "40507 1 0 0", "40507 1 nan 0", " Record 40507: value nan is not a finite single-precision number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        std::string file = every_block;
        const std::size_t at = file.find(std::string(c.good) + "\n");
        ASSERT_NE(at, std::string::npos);
        file.replace(at, std::string(c.good).size(), c.bad);
        ProgramFolder dir;
        dir.write("ship.kor", file);
        const auto run = dir.run_line_mode(session({"READ SYSTEM", c.item, "ship.kor", "0", "99"}));
        EXPECT_EQ(run.status, 2);
        const auto listing = dir.lines("PELHOR.LIS");
        EXPECT_GE(index_of(listing, c.message), 0) << dir.text("PELHOR.LIS");
        EXPECT_GE(index_of(listing, " Fatal error - program terminates"), 0);
    }
}

TEST(VesselDataProgram, WamitTransferFunctionsReportTheirRunsDepth) {
    ProgramFolder dir;
    dir.write("ship.out", " WAMIT run\n\n Gravity:     9.80665                Length scale:        1.00000\n"
                          " Water depth:  250.0          Water density:      1.025\n");
    std::string records;
    for (const char* heading : {"0.0", "180.0"})
        for (int m = 1; m <= 6; ++m)
            records += std::string("10.0 ") + heading + " " + std::to_string(m) + " 1.0 0.0 1.0 0.0\n";
    dir.write("ship.4", records);
    const auto run = dir.run_line_mode(session({"READ SYSTEM", "MOTION TRANSFER FUNCTIONS", "ship.4", "0", "99"}));
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    EXPECT_GE(index_of(report, "        * WF-motion transfer functions"), 0);
    EXPECT_TRUE(has_line(report, "        * Transfer functions correspond to a water depth of   250. m"));
}

// Four lines, each with its own copy of one tabulated characteristic: horizontal tension
// 200 kN + 10 kN/m (XL - 1000 m), fairleads (50, 0), (-50, 0), (0, 20), (0, -20), anchors 1000 m out.
std::string four_line_spread() {
    std::string text = "' Four-line spread on a linear tabulated characteristic\nVESSEL POSITION\nFour-line spread\n"
                       " 0.0 0.0 0.0 0.0\n";
    const char* lines[4][2] = {{"50.0 0.0", "1050.0 0.0 0.0"},
                               {"-50.0 0.0", "-1050.0 0.0 0.0"},
                               {"0.0 20.0", "0.0 1020.0 0.0"},
                               {"0.0 -20.0", "0.0 -1020.0 0.0"}};
    for (int n = 1; n <= 4; ++n)
        text += "LINE DATA\n " + std::to_string(n) + " " + std::to_string(n) + " 3 0 1\n " + lines[n - 1][0] + "\n " +
                lines[n - 1][1] + "\n";
    for (int n = 1; n <= 4; ++n) {
        text += "LINE CHARACTERISTIC DATA\n " + std::to_string(n) + "\n 1 5 1\n";
        for (int i = 0; i < 5; ++i) {
            const int xl = 985 + 15 * i;
            const int h = 200 + 10 * (xl - 1000);
            text += " " + std::to_string(xl) + " " + std::to_string(h + 100) + " " + std::to_string(h) + " 900.0 " +
                    std::to_string(h) + "\n";
        }
    }
    return text + "END\n";
}

TEST(VesselDataProgram, EquilibriumUnderTheMeanWaveDrift) {
    ProgramFolder dir;
    dir.write("spread.pel", four_line_spread());
    // drift coefficients constant in frequency: surge D = 50 kN/m^2 at the program's 0 degrees (the
    // file's 180), -D at its 180
    dir.write("drift.kor", "40000  Constant surge drift\n40100 2 2\n40201 0.1 3.0\n40301 0.0 180.0\n"
                           "40401 -50000 0 0\n40402 -50000 0 0\n40403 50000 0 0\n40404 50000 0 0\n");
    const auto run = dir.run_line_mode(session({
        "READ SYSTEM", "MOORING SYSTEM", "spread.pel", "WAVE-DRIFT COEFFICIENTS", "drift.kor", "0",
        "DEFINE ENVIRONMENT", "3", "JO", "4", "10", "/", "3.3", "/", "/", "0", "0", "0", "n",
        "MOORING SYSTEM COMPUTATION", "NO", "EQUILIBRIUM POSITION", "YES", "YES", "NO", "99"}));
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    // Mean drift 2 D m0 with m0 the trapezoid of the spectrum grid, 0.998268 Hs^2/16: 99.827 kN against
    // the surge stiffness 20 + 2 x 200.12 / 1000.012 = 20.400 kN/m gives X1 = 4.893 m
    const int at = index_of(report, "               * EQUILIBRIUM POSITION *");
    ASSERT_GE(at, 0);
    EXPECT_EQ(report[static_cast<std::size_t>(at) + 5], "                     4.89      0.00      0.00");
}

// The spread of the test above in the same drift with no current, wind or drift damping: nothing damps
// the low-frequency motion. Each undamped mode is named, and the LF tension of every line, whose
// fairlead the modes move, is refused ("Computation failed") rather than given from the least damping
// the covariances allow.
TEST(VesselDataProgram, LowFrequencyTensionsWithoutAnyDamping) {
    ProgramFolder dir;
    dir.write("spread.pel", four_line_spread());
    dir.write("drift.kor", "11000  Barge mass\n11101 1.0E7 0 0\n11102 0 1.0E7 0\n11103 0 0 1.0E10\n"
                           "11201 0 0 0\n11202 0 0 0\n11203 0 0 0\n"
                           "40000  Constant surge drift\n40100 2 2\n40201 0.1 3.0\n40301 0.0 180.0\n"
                           "40401 -50000 0 0\n40402 -50000 0 0\n40403 50000 0 0\n40404 50000 0 0\n");
    const auto run = dir.run_line_mode(session({
        "READ SYSTEM", "MOORING SYSTEM", "spread.pel", "MASS", "drift.kor", "WAVE-DRIFT COEFFICIENTS", "drift.kor", "0",
        "DEFINE ENVIRONMENT", "3", "JO", "4", "10", "/", "3.3", "/", "/", "0", "0", "0", "n",
        "MOORING SYSTEM COMPUTATION", "NO", "MAXIMUM LINE TENSIONS", "1", "2", "NO", "NO", "NO", "NO", "99"}));
    // lines whose LF tension could not be computed end a batch run as a failure, as an unstable model did
    EXPECT_EQ(run.status, 2);
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_FALSE(has_line(listing, " *** SYSTEM IS UNSTABLE ***"));
    for (const char* dof : {"SURGE", "SWAY", "YAW"}) {
        EXPECT_TRUE(has_line(listing, std::string(" *** NO LF DAMPING IN ") + dof + " ***")) << dof;
        EXPECT_TRUE(has_line_starting(listing, std::string(" *** UNDAMPED LF MODE: ") + dof + ", PERIOD")) << dof;
    }
    for (const char* row : {"   1       **  Computation failed  **", "   2       **  Computation failed  **",
                            "   3       **  Computation failed  **", "   4       **  Computation failed  **"})
        EXPECT_TRUE(has_line(listing, row)) << row;
}

// A 6-degree-of-freedom vessel file: structural and added mass 6 x 6 (diagonal), no stiffness block,
// then a current block and a wind block whose rows carry three coefficients, as a 3-degree-of-freedom
// file would. Each refusal names what is missing instead of calling the file old or its data wrong.
TEST(VesselDataProgram, SixDegreeOfFreedomFileWithoutItsStiffnessOrWithThreeCoefficientRows) {
    std::string mass = "11000  Semi mass\n";
    for (int i = 1; i <= 6; ++i) {
        std::string row = std::to_string(11100 + i);
        for (int j = 1; j <= 6; ++j) row += i == j ? " 1.0E7" : " 0";
        mass += row + "\n";
    }
    for (int i = 1; i <= 6; ++i) {
        std::string row = std::to_string(11200 + i);
        for (int j = 1; j <= 6; ++j) row += i == j ? " 1.0E6" : " 0";
        mass += row + "\n";
    }
    const std::string file = mass +
                             "20000  Semi coefficients\n23100 2 0\n23101 0.0 1.0E4 0 0\n23102 180.0 -1.0E4 0 0\n"
                             "24100 2\n24101 0.0 -100.0 0 0\n24102 180.0 100.0 0 0\n";
    struct Case {
        const char* item;
        const char* routine;
        const char* message;
    };
    const Case cases[] = {
        {"MASS", "RMAKOR", " No stiffness block 12000 on KORPA file: 6-DOF LF needs it"},
        {"CURRENT AND DAMPING COEFFICIENTS", "RDRACO",
         " 6-DOF LF needs 6 current coefficients a row: 23101 0.0 1.0E4 0 0"},
        {"WIND COEFFICIENTS", "RWINCO", " 6-DOF LF needs 6 wind force coefficients a row: 24101 0.0 -100.0 0 0"},
    };
    for (const auto& c : cases) {
        ProgramFolder dir;
        dir.write("semi.kor", file);
        std::vector<std::string> answers = {"@BATCH ON", "n", "6", "REPORT.DAT", "n", "Vessel data run", "/",
                                            "READ SYSTEM", c.item, "semi.kor"};
        if (std::string(c.item).starts_with("CURRENT")) answers.push_back("n");
        answers.insert(answers.end(), {"0", "99"});
        const auto run = dir.run_line_mode(answers);
        // a refused vessel file ends a batch run as a failure, as before
        EXPECT_EQ(run.status, 2) << c.item;
        const auto listing = dir.lines("PELHOR.LIS");
        EXPECT_TRUE(has_line(listing, c.message)) << c.item << "\n" << dir.text("PELHOR.LIS");
        EXPECT_FALSE(has_line(listing, " Old KORPA file type incompatible with 6-DOF LF")) << c.item;
        EXPECT_LT(index_of(listing, std::string(" Wrong data on Korpa file: 23101 0.0 1.0E4 0 0")), 0) << c.item;
    }
}


TEST(VesselDataProgram, StiffnessBlockTextIsPrintedAndWrittenBack) {
    // The guide's 6-DOF vessel file: the 12000 block's identification text is printed with the mass's
    // and written back by WRITE DATA TO KORPA FILE (it was dropped, and written as a fixed
    // "Hydrostatic stiffness"), as the 11000 text is.
    ProgramFolder dir;
    dir.copy_from_source("docs/examples/vessel6.kor");
    const std::string text = "Hydrostatic stiffness of heave, roll and pitch: N/m, N/rad, Nm/m, Nm/rad";
    const auto run = dir.run_line_mode({"@BATCH ON", "n", "6", "REPORT.DAT", "n", "Vessel data run", "/", "READ SYSTEM",
                                        "MASS", "vessel6.kor", "0", "PRINT/DRAW/STORE SYSTEM",
                                        "WRITE DATA TO KORPA FILE", "check.kor", "0", "99"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto report = dir.lines("REPORT.DAT");
    const int at = index_of(report, "        * Hydrostatic stiffness");
    ASSERT_GE(at, 0);
    ASSERT_LT(static_cast<std::size_t>(at + 2), report.size());
    EXPECT_EQ(report[static_cast<std::size_t>(at + 1)], "        Text : ");
    EXPECT_EQ(report[static_cast<std::size_t>(at + 2)], "        " + text);
    std::string header;
    for (const auto& line : dir.lines("check.kor"))
        if (line.rfind("12000", 0) == 0) header = line;
    EXPECT_NE(header.find(text), std::string::npos) << header;
}

// The guide's 6-DOF vessel file with its mass block written by numpy's %.18e (an identifier and six
// values, some 160 characters a row) and a surge-yaw coupling of 3.5E8 kg m: the block's first row was
// cut at column 132, so that the 6-DOF read refused the file as "Expected mass matrix on file to be 6 x
// 6" and the 3-DOF read took the coupling as 3.0. Read whole, the mass written back by WRITE DATA TO
// KORPA FILE is the file's: 2.0E7 kg and the coupling 3.5E8 kg m in row 11101, in 6 and in 3 DOF.
TEST(VesselDataProgram, AMassBlockWrittenByPercent18eIsReadWhole) {
    ProgramFolder source;
    source.copy_from_source("docs/examples/vessel6.kor");
    std::istringstream in(source.text("vessel6.kor"));
    std::string file;
    for (std::string line; std::getline(in, line);) {
        const std::string id = line.substr(0, 5);
        if (id.size() == 5 && id[0] == '1' && id[1] == '1' && id[2] != '0' && id.substr(3) != "00") {
            std::istringstream words(line.substr(5));
            std::vector<double> v;
            for (double x = 0; words >> x;) v.push_back(x);
            if (id == "11101") v[5] = 3.5e8;
            if (id == "11106") v[0] = 3.5e8;
            line = id;
            for (double x : v) {
                char text[40];
                std::snprintf(text, sizeof text, " %.18e", x);
                line += text;
            }
            EXPECT_GT(line.size(), 132u);
        }
        file += line + "\n";
    }
    struct Case {
        const char* dof;
        std::vector<double> row;  // row 11101 as written back
    };
    const Case cases[] = {{"6", {2.0e7, 0, 0, 0, 0, 3.5e8}}, {"3", {2.0e7, 0, 3.5e8}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dof);
        ProgramFolder dir;
        dir.write("vessel.kor", file);
        const auto run = dir.run_line_mode({"@BATCH ON", "n", c.dof, "REPORT.DAT", "n", "Vessel data run", "/",
                                            "READ SYSTEM", "MASS", "vessel.kor", "0", "PRINT/DRAW/STORE SYSTEM",
                                            "WRITE DATA TO KORPA FILE", "check.kor", "0", "99"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_FALSE(has_line(dir.lines("PELHOR.LIS"), " Expected mass matrix on file to be 6 x 6"));
        std::vector<double> row;
        for (const auto& line : dir.lines("check.kor")) {
            if (line.rfind("11101", 0) != 0) continue;
            std::istringstream words(line.substr(5));
            for (double x = 0; words >> x;) row.push_back(x);
        }
        ASSERT_EQ(row.size(), c.row.size());
        for (std::size_t k = 0; k < row.size(); ++k) EXPECT_NEAR(row[k], c.row[k], 1e-5 * 3.5e8) << k;
    }
}

}  // namespace
