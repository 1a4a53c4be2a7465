// Whole-program runs of the SINGLE LINE computations (`pelhor -L` in a scratch folder) on two chain
// lines: COMPUTATION OF LINE DATA and CHARACTERISTICS, both copied to the report.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../examples/elastic_catenary.h"
#include "../model/test_support.h"
#include "chain_lines.h"
#include "closed_form.h"
#include "program_run.h"
#include "characteristic_rows.h"

namespace {

using pelhor::test::has_line;
using pelhor::test::characteristic_rows;
using pelhor::test::index_of;
using pelhor::test::ProgramFolder;

using pelhor::test::two_chains;

TEST(SingleLineProgram, LineDataAndCharacteristicOfAChain) {
    ProgramFolder dir;
    dir.write("chain2.pel", two_chains);
    const auto run = dir.run_line_mode({"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Line data run", "/", "READ SYSTEM",
                                        "MOORING SYSTEM", "chain2.pel", "0",
                                        "6", "/", "/",                                  // tension range of the tables
                                        "2", "1", "1", "1000", "YES", "NO", "NO", "NO", "0",  // line data at 1000 kN
                                        "1", "1", "YES", "YES", "NO", "NO",            // characteristic printed
                                        "99"});
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    // the closed-form elastic catenary at 1000 kN (the catenary fixture of the line statics tests)
    const int at = index_of(report, "         * COMPUTATION OF LINE DATA (CAT - analysis) *");
    ASSERT_GE(at, 0);
    const std::vector<std::string> expected{
        "         Line number .................................. :      1",
        "         Line tension ................................. : 1000.00 kN",
        "         Horizontal component of tension  ............. :  900.12 kN",
        "         Vertical component of tension ................ :  435.64 kN",
        "         Tension at anchor ............................ :  900.12 kN",
        "         Horizontal distance to anchor ................ :  785.49 m",
        "         Length on seabed ............................. :  364.78 m",
        "         Suspended length ............................. :  436.16 m"};
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(report[static_cast<std::size_t>(at) + 4 + k], expected[k]);
    EXPECT_EQ(report[static_cast<std::size_t>(at) + 12], "         Horizontal projection of suspended length..... :  420.71 m");
    EXPECT_EQ(report[static_cast<std::size_t>(at) + 13], "         Vertical projection of suspended length....... :  100.00 m");
    EXPECT_EQ(report[static_cast<std::size_t>(at) + 14], "         Angle at upper end from vertical ............. :   64.17 deg");

    // the characteristic table: 40 rows, those of 300 kN and more on the closed-form catenary
    const int table = index_of(report, "         * LINE CHARACTERISTICS OF LINE NUMBER:   1 *");
    ASSERT_GE(table, 0);
    int rows = 0;
    for (std::size_t k = static_cast<std::size_t>(table) + 6; k < report.size(); ++k) {
        const auto v = pelhor::test::row_numbers(report[k]);
        if (v.size() != 7) break;
        ++rows;
        if (v[1] < 300.0) continue;
        const auto cf = pelhor::test::catenary_on_bed(v[1] * 1000.0, 1000.0, 7.854e8, 800.0, 100.0);
        EXPECT_NEAR(v[0], cf.X, 0.05) << report[k];
        EXPECT_NEAR(v[2], cf.H / 1000.0, 0.001 * cf.H / 1000.0 + 0.05) << report[k];
        EXPECT_NEAR(v[4], cf.V / 1000.0, 0.001 * cf.V / 1000.0 + 0.05) << report[k];
    }
    EXPECT_EQ(rows, 40);
}

// A chain - wire - chain line of the finite-element method (linpty 3) with the current profile acting
// on it (icurli 1): 400 m chain at the anchor, 300 m wire, 150 m chain, fairlead 10 m and anchor 200 m
// deep on a bed with friction, the line running north from the vessel.
const char* const fe_line = R"(' FE chain-wire-chain line in 200 m
VESSEL POSITION
FE line in current
   0.0  0.0  0.0  0.0
LINE DATA
    1     1      2      0      1
   0.0     0.0
   0.0    800.0     0.0
LINE CHARACTERISTIC DATA
    1
    3     20     1
    3     1      1
    0.0     10.0    200.0    1000.0   1.0
    1    0      10   0     400.0    1   5000.0     2
    2    0      10   0     300.0    1   4000.0     2
    3    0      10   0     150.0    1   5000.0     2
    1   0.100  1.0E8       1.0    1.20       0.87   2.4  1.15
    2   0.080  1.0E8       1.0    0.30       0.80   1.2  0.10
    3   0.100  1.0E8       1.0    1.20       0.87   2.4  1.15
END
)";

// The finite-element line in the current whose dialogue answers are `current` (speed, direction,
// NLCUR and the levels): COMPUTATION OF LINE DATA at each of `distances` with its profile, then the
// characteristic, all to the report.
std::vector<std::string> fe_report(const std::vector<std::string>& current, const std::vector<std::string>& distances) {
    ProgramFolder dir;
    dir.write("fe.pel", fe_line);
    std::vector<std::string> answers{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "FE current", "/", "READ SYSTEM",
                                     "MOORING SYSTEM", "fe.pel", "0", "DEFINE ENVIRONMENT", "Current"};
    answers.insert(answers.end(), current.begin(), current.end());
    answers.insert(answers.end(), {"Return", "n", "SINGLE LINE COMPUTATION", "/", "/", "COMPUTATION OF LINE DATA"});
    for (const auto& d : distances)
        answers.insert(answers.end(), {"Distance to anchor", d, "YES", "YES", "YES", "NO", "NO"});
    answers.insert(answers.end(), {"0", "CHARACTERISTICS", "YES", "YES", "NO", "NO", "99"});
    const auto run = dir.run_line_mode(answers);
    EXPECT_EQ(run.status, 0);
    return dir.lines("REPORT.DAT");
}

// The numbers after the label of the report's `n`th COMPUTATION OF LINE DATA block (from 0).
std::vector<double> line_value(const std::vector<std::string>& report, const std::string& label, int n = 0) {
    int at = -1;
    for (int k = 0; k <= n; ++k) at = index_of(report, "         * COMPUTATION OF LINE DATA (FEM - analysis) *", at + 1);
    if (at < 0) return {};
    for (std::size_t k = static_cast<std::size_t>(at); k < report.size(); ++k)
        if (report[k].rfind("         " + label + " ", 0) == 0)
            return pelhor::test::row_numbers(report[k].substr(report[k].find(':') + 1));
    return {};
}

// Depth, lateral displacement and tension of the profile's joints (" - Segm. connect."), fairlead first.
std::vector<std::vector<double>> joints(const std::vector<std::string>& report) {
    std::vector<std::vector<double>> out;
    for (const auto& l : report)
        if (l.find(" - Segm. connect.") != std::string::npos) {
            const auto v = pelhor::test::row_numbers(l);
            if (v.size() >= 4) out.push_back({v[1], v[2], v[3]});
        }
    return out;
}

TEST(SingleLineProgram, FiniteElementLineFeelsAProfileGivenDownToTheWaterDepthOnTheSeaBed) {
    // The current across the line (towards east) given as one level, as levels at 0 and 200 m (the
    // water depth) and as levels at 0, 200 and 300 m is one current down to the bed: the same line at
    // 770 m, the part lying on the bed pushed sideways as much as the rest. Likewise a current sheared
    // from 0.5 m/s at the surface to 0.1 m/s at 200 m, given to the depth or held on to 300 m.
    struct Case {
        const char* name;
        std::vector<std::string> reference, to_depth, beyond;
    };
    const Case cases[] = {
        {"uniform 0.3 m/s", {"0.3", "90", "1", "0 0.3 90"}, {"0.3", "90", "2", "0 0.3 90", "200 0.3 90"},
         {"0.3", "90", "3", "0 0.3 90", "200 0.3 90", "300 0.3 90"}},
        {"sheared 0.5 to 0.1 m/s", {"0.5", "90", "3", "0 0.5 90", "200 0.1 90", "300 0.1 90"},
         {"0.5", "90", "2", "0 0.5 90", "200 0.1 90"}, {"0.5", "90", "3", "0 0.5 90", "200 0.1 90", "1000 0.1 90"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reference = fe_report(c.reference, {"770"});
        const auto ref_joints = joints(reference);
        ASSERT_EQ(ref_joints.size(), 2u);
        // the lower joint lies on the bed, pushed sideways by the current there
        EXPECT_NEAR(ref_joints[1][0], 200.0, 0.1);
        EXPECT_GT(ref_joints[1][1], 1.0);
        for (const auto* profile : {&c.to_depth, &c.beyond}) {
            const auto report = fe_report(*profile, {"770"});
            for (const char* label : {"Line tension", "Horizontal component of tension"}) {
                ASSERT_FALSE(line_value(report, label).empty()) << label;
                EXPECT_NEAR(line_value(report, label)[0], line_value(reference, label).at(0), 0.02) << label;
            }
            const auto j = joints(report);
            ASSERT_EQ(j.size(), 2u);
            for (std::size_t k = 0; k < 2; ++k)
                for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(j[k][i], ref_joints[k][i], 0.02) << k << " " << i;
        }
    }
}

TEST(SingleLineProgram, FiniteElementCharacteristicInACurrentPairsEachRowWithItsOwnDistance) {
    // In a current sheared from 0.5 m/s at the surface to 0.1 m/s at 200 m, towards the anchor and
    // away from it, each row of the characteristic gives the forces of the line at the row's own
    // distance: COMPUTATION OF LINE DATA at that distance gives the row's tension and horizontal
    // tension (to the rows' printed digits and the look-up's start).
    for (const char* towards : {"0", "180"}) {
        SCOPED_TRACE(towards);
        const std::string d = towards;
        const std::vector<std::string> current{"0.5", d, "2", "0 0.5 " + d, "200 0.1 " + d};
        const auto rows = characteristic_rows(fe_report(current, {}));
        ASSERT_GE(rows.size(), 10u);
        const std::size_t picked[] = {5, 8};
        std::vector<std::string> distances;
        for (const auto k : picked) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", rows[k][0]);
            distances.push_back(text);
        }
        const auto report = fe_report(current, distances);
        for (std::size_t n = 0; n < 2; ++n) {
            const auto& row = rows[picked[n]];
            SCOPED_TRACE(distances[n]);
            ASSERT_FALSE(line_value(report, "Line tension", static_cast<int>(n)).empty());
            EXPECT_NEAR(line_value(report, "Line tension", static_cast<int>(n))[0], row[1], 0.1);
            EXPECT_NEAR(line_value(report, "Horizontal component of tension", static_cast<int>(n))[0],
                        std::hypot(row[2], row[3]), 0.1);
        }
    }
}

TEST(SingleLineProgram, FiniteElementCurrentBetweenLevelsKeepsTheInterpolatedSpeed) {
    // 0.5 m/s towards east at the surface and towards west at 200 m: between the levels the components
    // are interpolated and then scaled to the interpolated speed, 0.5 m/s, so the current is 0.5 m/s
    // east down to 100 m and 0.5 m/s west below, as the same current given with the turn written out
    // at 99.9 and 100.1 m. Interpolating the components alone would slow it towards 100 m.
    const auto turning = fe_report({"0.5", "90", "2", "0 0.5 90", "200 0.5 270"}, {"770"});
    const auto written = fe_report({"0.5", "90", "4", "0 0.5 90", "99.9 0.5 90", "100.1 0.5 270", "200 0.5 270"},
                                   {"770"});
    for (const char* label : {"Line tension", "Horizontal component of tension"}) {
        ASSERT_FALSE(line_value(turning, label).empty()) << label;
        EXPECT_NEAR(line_value(turning, label)[0], line_value(written, label).at(0), 0.02) << label;
    }
    const auto a = joints(turning), b = joints(written);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) EXPECT_NEAR(a[k][1], b[k][1], 0.02) << k;  // lateral displacement
}

TEST(SingleLineProgram, FiniteElementLightLineIsOfferedAMinimumItsQuestionTakes) {
    // A 650 m wire of 0.25 kN/m from a fairlead 165 m above the bed hangs 41.25 kN: 0.01745 of it,
    // 0.72 kN, lies below the question's 1 kN. The offered minimum is 1 kN, accepted with "/" in a
    // batch run, and the table starts there: 1.0 kN horizontal under the hanging 41.25 kN.
    ProgramFolder dir;
    dir.write("wire.pel", R"(' light FE wire
VESSEL POSITION
Light wire
   0.0  0.0  0.0  0.0
LINE DATA
    1     1      2      0      1
   0.0     0.0
   0.0    600.0     0.0
LINE CHARACTERISTIC DATA
    1
    3     20     1
    1     1      0
    0.0     10.0    175.0    1000.0   1.0
    1    0      10   0     650.0    1   5000.0     2
    1   0.050  1.0E8       1.0    0.25       0.87   1.2  0.10
END
)");
    const auto run = dir.run_line_mode({"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Light wire", "/", "READ SYSTEM",
                                        "MOORING SYSTEM", "wire.pel", "0", "SINGLE LINE COMPUTATION", "/", "/",
                                        "CHARACTERISTICS", "YES", "YES", "NO", "NO", "99"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(pelhor::test::has_line_starting(dir.lines("PELHOR.LIS"),
                                                " Min. Horizontal Tension (kN)         (     0.100000E+01 )"));
    const auto rows = characteristic_rows(dir.lines("REPORT.DAT"));
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_NEAR(rows[0][2], 1.0, 0.05);
    EXPECT_NEAR(rows[0][4], 0.25 * 165.0, 0.1);
    EXPECT_NE(pelhor::test::joined_text(pelhor::test::file_text(std::string(PELHOR_SOURCE_DIR) + "/docs/menus.md"))
                  .find("`Min. Horizontal Tension (kN)` (1 to 1E9; offered an estimate from the hanging weight, "
                        "never below the 1 kN the question takes"),
              std::string::npos);
}

TEST(SingleLineProgram, OfferedTensionRangesAreTakenAsOffered) {
    // Line 1: 8000 m of 160 mm chain, 4.37 kN/m in water, from a fairlead 10 m deep to an anchor at
    // 2510 m on a flat bed: it hangs 2500 m, 4.37 x 2500 = 10925 kN, the offered minimum; its table
    // ends at 25000 kN. Lines 2 (catenary) and 3 (finite elements): 800 m of chain in 110 m, tables
    // ending at 150000 kN. Every offer is accepted with "/" in a batch run, and the tables run from
    // and to the offered tensions.
    ProgramFolder dir;
    dir.write("offers.pel", R"(' Deep heavy chain and two lines with tables to 150000 kN
VESSEL POSITION
Offered ranges
   0.0          0.0          0.0          0.0
LINE DATA
     1      1      1      0      1
   40.0         0.0
   0.0        12000.0        0.0
LINE DATA
     2      2      1      0      1
  -40.0         0.0
   180.0        800.0        0.0
LINE DATA
     3      3      1      0      1
   0.0         40.0
   90.0         800.0        0.0
LINE CHARACTERISTIC DATA
     1
     2     40      1
     1      1      0
   0.0          10.0        2510.0      25000.0       0.0
     1      0     20      0   8000.0      1    30000.0      2
   1  0.1600  1.0E8    1.0000   4.37       0.8100   1.0000   0.2000
LINE CHARACTERISTIC DATA
     2
     2     40      1
     1      1      0
   0.0          10.0         110.0     150000.0       0.0
     1      0     20      0    800.0      1   200000.0      2
   1  0.1000  1.0E8    1.0000   1.0        0.8100   1.0000   0.2000
LINE CHARACTERISTIC DATA
     3
     3     20      1
     1      1      0
   0.0          10.0         110.0     150000.0       0.0
     1      0     10      0    800.0      1   200000.0      2
   1  0.1000  1.0E8    1.0000   1.0        0.8100   1.0000   0.2000
END
)");
    std::vector<std::string> answers{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Offered ranges", "/", "READ SYSTEM",
                                     "MOORING SYSTEM", "offers.pel", "0", "SINGLE LINE COMPUTATION", "/", "/", "/", "/",
                                     "/", "/"};
    for (const char* line : {"1", "2", "3"})
        answers.insert(answers.end(), {"CHARACTERISTICS", line, "YES", "YES", "NO", "NO"});
    answers.push_back("99");
    const auto run = dir.run_line_mode(answers);
    EXPECT_EQ(run.status, 0);
    const auto screen = dir.lines("PELHOR.LIS");
    EXPECT_TRUE(pelhor::test::has_line_starting(screen, " Min. Tension ( kN )                  (     0.109250E+05 )"));
    EXPECT_TRUE(pelhor::test::has_line_starting(screen, " Max. Tension ( kN )                  (     0.150000E+06 )"));
    EXPECT_TRUE(pelhor::test::has_line_starting(screen, " Max. Tension (kN)                    (     0.150000E+06 )"));
    const auto report = dir.lines("REPORT.DAT");
    struct Table {
        int line;
        std::size_t rows;
        double first, last;  // kN; first < 0: not checked
    };
    const Table tables[] = {{1, 40, 10925.0, 25000.0}, {2, 40, -1.0, 150000.0}, {3, 20, -1.0, 150000.0}};
    for (const Table& t : tables) {
        SCOPED_TRACE(t.line);
        const auto rows = characteristic_rows(report, t.line);
        ASSERT_EQ(rows.size(), t.rows);
        if (t.first > 0) {
            EXPECT_NEAR(rows.front()[1], t.first, 0.1);
        }
        EXPECT_NEAR(rows.back()[1], t.last, 1e-5 * t.last);
    }
    const std::string guide =
        pelhor::test::joined_text(pelhor::test::file_text(std::string(PELHOR_SOURCE_DIR) + "/docs/menus.md"));
    EXPECT_NE(guide.find("`Max. Tension ( kN )` (offered `tmax`; from the minimum to 1E9)"), std::string::npos);
    EXPECT_NE(guide.find("The ranges end at the largest `tmax` the system file takes, so every value offered is one "
                         "the question takes."),
              std::string::npos);
}

// 8000 m of 4.37 kN/m chain from a fairlead 10 m deep to an anchor 2510 m deep on the bed, its table
// ending at 9000 kN.
std::string deep_heavy_chain() {
    return R"(' Deep heavy chain, its table ending below its hanging weight
VESSEL POSITION
Table end below the hanging weight
   0.0          0.0          0.0          0.0
LINE DATA
     1      1      1      0      1
   40.0         0.0
   0.0        8000.0        0.0
LINE CHARACTERISTIC DATA
     1
     2     40      1
     1      1      0
   0.0          10.0        2510.0      9000.0       0.0
     1      0     20      0   8000.0      1    30000.0      2
   1  0.1600  1.0E8    1.0000   4.37       0.8100   1.0000   0.2000
END
)";
}

TEST(SingleLineProgram, OfferedMaximumBelowTheHangingWeightIsTaken) {
    // 8000 m of 4.37 kN/m chain from a fairlead 10 m deep to an anchor 2510 m deep on the bed: it hangs
    // 2500 m, 4.37 x 2500 = 10925 kN offered as the minimum, above the table's end of 9000 kN in the
    // file. Both offers are taken as offered; the table from 10925 to 9000 kN is then refused with
    // both tensions named, as where the offers are taken without asking.
    ProgramFolder dir;
    dir.write("deep.pel", deep_heavy_chain());
    const auto run = dir.run_line_mode({"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Table end", "/", "READ SYSTEM",
                                        "MOORING SYSTEM", "deep.pel", "0", "SINGLE LINE COMPUTATION", "/", "/", "99"});
    // a started run that ends on the failed characteristic
    EXPECT_EQ(run.status, 2);
    const auto screen = dir.lines("PELHOR.LIS");
    EXPECT_TRUE(pelhor::test::has_line_starting(screen, " Max. Tension ( kN )                  (     0.900000E+04 )"));
    EXPECT_FALSE(pelhor::test::has_line_starting(screen, "Illegal value of par.: Max. Tension ( kN )"));
    EXPECT_FALSE(pelhor::test::has_line_starting(screen, " *** Answer refused in batch mode ***"));
    EXPECT_TRUE(has_line(screen, " Estimated minimum tension larger than specified max tension"));
    EXPECT_TRUE(has_line(screen, "      TMIN = 0.1093E+05kN,     TMAX = 0.9000E+04kN"));
    const std::string guide =
        pelhor::test::joined_text(pelhor::test::file_text(std::string(PELHOR_SOURCE_DIR) + "/docs/menus.md"));
    EXPECT_NE(guide.find("A range also reaches the value offered, which is always the value in force"), std::string::npos);
}

TEST(SingleLineProgram, EqualMinimumAndMaximumTensionsAreSaidToBeEqual) {
    // Min. and Max. Tension both answered 2 kN: no range for the table, refused as equal, not "larger"
    ProgramFolder dir;
    dir.write("deep.pel", deep_heavy_chain());
    const auto run = dir.run_line_mode({"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Equal tensions", "/", "READ SYSTEM",
                                        "MOORING SYSTEM", "deep.pel", "0", "SINGLE LINE COMPUTATION", "2", "2", "99"});
    EXPECT_EQ(run.status, 2);
    const auto screen = dir.lines("PELHOR.LIS");
    EXPECT_TRUE(has_line(screen, " Estimated minimum tension equal to specified max tension"));
    EXPECT_FALSE(has_line(screen, " Estimated minimum tension larger than specified max tension"));
    EXPECT_TRUE(has_line(screen, "      TMIN = 0.2000E+01kN,     TMAX = 0.2000E+01kN"));
    const std::string guide =
        pelhor::test::joined_text(pelhor::test::file_text(std::string(PELHOR_SOURCE_DIR) + "/docs/menus.md"));
    EXPECT_NE(guide.find("equal tensions give no table either (\"Estimated minimum tension equal to specified max "
                         "tension\")"),
              std::string::npos);
}

// A chain - wire - chain line with a clump weight of 100 kN at the joint of the bottom chain and the
// wire (from the anchor: 400 m chain of 1.20 kN/m, 500 m wire of 0.27 kN/m, 80 m chain), fairlead 10 m
// and anchor 100 m deep, friction 1.0 on the bed.
const char* const clump_line = R"(' Chain - wire - chain line with a clump weight at the bottom joint
VESSEL POSITION
Clump line in 100 m water
   0.0          0.0          0.0          0.0
LINE DATA
     1      1      1      0      1
   0.0          0.0
   0.0         1100.0        0.0
LINE CHARACTERISTIC DATA
     1
     2     40      1
     3      1      0
   0.0          10.0         100.0        5000.0       1.0
     1      0     10      0    400.0      1    6000.0      2
     2      0     10      1    500.0      1    6000.0      2
     3      0     10      0     80.0      1    6000.0      2
   1  0.1000  1.0E8    1.0000   1.20       0.87     2.4      1.15
   2  0.0800  1.0E8    1.0000   0.27       0.80     1.2      0.10
   3  0.1000  1.0E8    1.0000   1.20       0.87     2.4      1.15
BUOY DATA
     1     1    1
   0.0    100.0
   1.0    1.0
END
)";

// The report of COMPUTATION OF LINE DATA of line 1 of the system file `system` at the top tension
// `tension` (kN).
std::vector<std::string> line_data_report(const std::string& system, double tension) {
    ProgramFolder dir;
    dir.write("clump.pel", system);
    const auto run = dir.run_line_mode({"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Clump", "/", "READ SYSTEM",
                                        "MOORING SYSTEM", "clump.pel", "0", "SINGLE LINE COMPUTATION", "/", "/",
                                        "COMPUTATION OF LINE DATA", "1", std::to_string(tension), "YES", "NO", "NO",
                                        "NO", "Return", "Terminate"});
    EXPECT_EQ(run.status, 0);
    return dir.lines("REPORT.DAT");
}

// The value labelled `label` in the report's table of the route `route` ("CAT" or "FEM"); NaN, and a
// failure, where it is missing.
double line_data_value(const std::vector<std::string>& report, const std::string& route, const std::string& label) {
    const int at = index_of(report, "         * COMPUTATION OF LINE DATA (" + route + " - analysis) *");
    for (std::size_t k = static_cast<std::size_t>(std::max(at, 0)); at >= 0 && k < report.size(); ++k)
        if (report[k].rfind("         " + label, 0) == 0)
            return pelhor::test::row_numbers(report[k].substr(report[k].find(':') + 1)).at(0);
    ADD_FAILURE() << route << " " << label;
    return std::nan("");
}

TEST(SingleLineProgram, ClumpAtTheTouchDownRubsOnTheBedWithWhatTheLineAboveLeavesOfIt) {
    // COMPUTATION OF LINE DATA at four tensions against the elastic catenary in closed form
    // (elastic_catenary.h, double precision): at 700 and 1100 kN the wire reaches the clump still
    // descending, lifts it by its vertical tension there and leaves the bed the rest, whose friction
    // alone is taken off the chain below; at 500 kN the clump lies wholly on the bed (friction of its
    // whole weight), at 2500 kN it hangs clear. The joint's tension is the line's just below the clump,
    // before the bed's friction on it.
    const double pi = 3.14159265358979323846;
    const double chain = 1.0e8 * pi / 4 * 0.1 * 0.1, wire = 1.0e8 * pi / 4 * 0.08 * 0.08;
    const std::vector<pelhor::test::Segment> line{{400.0, 1.20, chain}, {500.0, 0.27, wire, 100.0}, {80.0, 1.20, chain}};
    for (const double tension : {500.0, 700.0, 1100.0, 2500.0}) {
        SCOPED_TRACE(tension);
        const double h = pelhor::test::horizontal_tension(tension, 90.0, line);
        const auto shot = pelhor::test::hang(tension, h, line, 1.0);
        ASSERT_EQ(shot.joint_tension.size(), 2u);
        const auto report = line_data_report(clump_line, tension);
        const auto value = [&](const std::string& label) { return line_data_value(report, "CAT", label); };
        EXPECT_NEAR(value("Horizontal component of tension"), h, 0.02);
        EXPECT_NEAR(value("Tension at anchor"), shot.anchor, 0.05);
        EXPECT_NEAR(value("Horizontal distance to anchor"), shot.distance, 0.01);
        EXPECT_NEAR(value("Tension at connection between segments  2 and 3"), shot.joint_tension[0], 0.02);
        EXPECT_NEAR(value("Tension at connection between segments  1 and 2"), shot.joint_tension[1], 0.02);
    }
    const std::string guide = pelhor::test::joined_text(
        pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/file-formats.md"));
    EXPECT_NE(guide.find("on the catenary route only that rest rubs on the bed (friction `fric` times it), and the "
                         "joint's tension is the line's just below the clump before that friction"),
              std::string::npos);
}

// The same line on the finite-element route (linpty 3): only the chain on the bed rubs, the clump not.
// Where the bed carries part of the clump (700 and 1100 kN), the anchor tension is the tension just
// below the clump less the friction of the 400 m of chain, 1.0 x 1.20 kN/m x 400 m, where the catenary
// route takes the clump's friction off too (closed form, elastic_catenary.h).
TEST(SingleLineProgram, FiniteElementRouteTakesNoFrictionFromAClumpOnTheBed) {
    const double pi = 3.14159265358979323846;
    const double chain = 1.0e8 * pi / 4 * 0.1 * 0.1, wire = 1.0e8 * pi / 4 * 0.08 * 0.08;
    const std::vector<pelhor::test::Segment> line{{400.0, 1.20, chain}, {500.0, 0.27, wire, 100.0}, {80.0, 1.20, chain}};
    std::string element_line = clump_line;
    const std::string catenary_kind = "     2     40      1\n";
    ASSERT_NE(element_line.find(catenary_kind), std::string::npos);
    element_line.replace(element_line.find(catenary_kind), catenary_kind.size(), "     3     40      1\n");
    for (const double tension : {700.0, 1100.0}) {
        SCOPED_TRACE(tension);
        const double h = pelhor::test::horizontal_tension(tension, 90.0, line);
        const auto shot = pelhor::test::hang(tension, h, line, 1.0);
        ASSERT_EQ(shot.joint_tension.size(), 2u);
        const double anchor[2] = {line_data_value(line_data_report(clump_line, tension), "CAT", "Tension at anchor"),
                                  line_data_value(line_data_report(element_line, tension), "FEM", "Tension at anchor")};
        // the bed carries part of the clump: the tension below it is the horizontal tension
        EXPECT_NEAR(shot.joint_tension[1], h, 1e-9);
        EXPECT_NEAR(anchor[0], shot.anchor, 0.05);
        EXPECT_NEAR(anchor[1], h - 1.0 * 1.20 * 400.0, 0.5);
        EXPECT_GT(anchor[1] - anchor[0], 10.0);
        if (tension == 700.0) {
            EXPECT_NEAR(anchor[1] - anchor[0], 80.0, 0.5);  // the guide's figures
            EXPECT_NEAR(anchor[0], 93.6, 0.05);
            EXPECT_NEAR(anchor[1], 173.3, 0.05);
        }
    }
    const std::string guide = pelhor::test::joined_text(
        pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/file-formats.md"));
    EXPECT_NE(guide.find("The finite-element route takes no friction from a clump: only the line's own length on the "
                         "bed rubs there, so a clump that rests on the bed, wholly or in part, leaves the anchor "
                         "tension higher than on the catenary route by `fric` times the weight the bed carries."),
              std::string::npos);
    EXPECT_NE(guide.find("where the bed carries 80 kN of the clump, has 173.3 kN at the anchor on the finite-element "
                         "route and 93.6 kN on the catenary route."),
              std::string::npos);
}

}  // namespace
