// Whole-program run of the VESSEL RESPONSE commands (`pelhor -L` in a scratch folder): transfer
// functions from a KORPA vessel file and one sea state from an environment file; VESSEL MOTION and
// SPECIFIC FORCE at the vessel origin and PRINT TRANSFER FUNCTIONS, checked against the spectral
// moments of the sea state formed here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hand_statistics.h"
#include "program_run.h"
#include "six_dof_semi.h"

namespace pelhor {
namespace {

using test::F;
using test::Hand;
using test::two_pi;

bool has(const std::vector<std::string>& lines, const std::string& wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

// Heave 1 m/m and pitch 0.5 per unit wave slope at 0.5 and 1.0 rad/s, in head and following seas
// (one symmetry plane), water depth 1000 m.
std::string korpa_file() {
    std::string text = "30000  Barge motions\n30100 2\n30101 0.5 1.0\n30200 2 1\n30201 0.0 180.0\n30300 1000.0\n";
    for (int k = 1; k <= 2; ++k)
        for (int j = 1; j <= 6; ++j)
            for (int i = 1; i <= 2; ++i) {
                const char* row = j == 3 ? " 1.0 0.0\n" : j == 5 ? " 0.5 0.0\n" : " 0.0 0.0\n";
                text += std::to_string(30000 + 1000 * k + 100 * j + i) + row;
            }
    return text;
}

// The sea state: densities per Hz at the frequencies (Hz) of the record, from one direction.
const std::vector<double> hz = {0.05, 0.07, 0.09, 0.11, 0.13, 0.15, 0.20};
const std::vector<double> per_hz = {0.0, 5.0, 20.0, 12.0, 6.0, 3.0, 0.0};

std::string environment_file() {
    std::string text = "POSITION one sea state\nYear : 2026 12 13 0\nWind dir : 0 0 0 0 0 0 0 0 0\nfr / dir 0\n";
    for (std::size_t i = 0; i < hz.size(); ++i) text += F(hz[i], 5, 2) + " " + F(per_hz[i], 5, 1) + "\n";
    return text;
}

// The spectrum the program samples from the record: 100 frequencies k (0.2 Hz / 100), k = 1..100,
// densities linear in frequency between the rows (and from 0 at frequency 0), per rad/s.
void sampled_sea(std::vector<double>& w, std::vector<double>& s) {
    for (int k = 1; k <= 100; ++k) {
        const double f = 0.002 * k;
        double d = 0.0;
        if (f <= hz[0]) {
            d = per_hz[0] * f / hz[0];
        } else {
            std::size_t i = 1;
            while (i + 1 < hz.size() && hz[i] < f) ++i;
            d = per_hz[i - 1] + (per_hz[i] - per_hz[i - 1]) * (f - hz[i - 1]) / (hz[i] - hz[i - 1]);
        }
        w.push_back(two_pi * f);
        s.push_back(d / two_pi);
    }
}

TEST(ResponseProgram, MotionSpecificForceAndTransferFunctionsOfOneSeaState) {
    test::ProgramFolder dir;
    dir.write("barge.kor", korpa_file());
    dir.write("ENV.DAT", environment_file());
    const auto run = dir.run_line_mode({
        "@BATCH ON", "y", "6", "REPORT.DAT", "n", "Response run", "/",
        "READ SYSTEM", "MOTION TRANSFER FUNCTIONS", "barge.kor", "READ ENVIRONMENT FILE", "ENV.DAT", "0", "0",
        "5",                                                             // VESSEL RESPONSE COMPUTATION
        "VESSEL MOTION", "WF MOTION", "VESSEL ORIGIN", "0", "YES", "0", "0",  // no long-term picks
        "SPECIFIC FORCE", "1", "0", "0", "0", "YES",
        "5",                                                             // to the SYSTEM menu
        "PRINT/DRAW/STORE SYSTEM", "TRANSFER FUNCTION PRINTOUT", "PITCH", "YES", "NO", "YES", "HEAVE", "NO", "YES",
        "0", "0", "99"});
    EXPECT_EQ(run.status, 0) << run.err;
    const auto report = dir.lines("REPORT.DAT");

    std::vector<double> w, s;
    sampled_sea(w, s);
    const Hand heave = test::moments(w, s);
    const std::string b9(9, ' ');
    for (const auto& line : std::vector<std::string>{
             b9 + "3. degree of freedom:    HEAVE",
             b9 + "Estimated maximum amplitude (  180 min. ) .. :" + F(heave.expected_max(), 7, 2) + " m",
             b9 + "Significant amplitude ...................... :" + F(2 * heave.sigma(), 7, 2) + " m",
             b9 + "Zero crossing period  ...................... :" + F(heave.tz(), 7, 2) + " s",
             b9 + "Spectrum width parameter ................... :" + F(heave.eps2(), 7, 4),
             b9 + "Standard deviation ......................... :" + F(heave.sigma(), 7, 2) + " m"})
        EXPECT_TRUE(has(report, line)) << line;

    // the specific force of heave at the origin: -w^2 times the heave, its spectrum w^4 S
    std::vector<double> s4(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) s4[i] = w[i] * w[i] * w[i] * w[i] * s[i];
    const Hand force = test::moments(w, s4);
    const auto at = std::find(report.begin(), report.end(), b9 + "* SPECIFIC FORCE, WF MOTION *");
    ASSERT_NE(at, report.end());
    const auto heave_at = std::find(at, report.end(), b9 + "Component of motion:   HEAVE");
    ASSERT_NE(heave_at, report.end());
    EXPECT_EQ(*(heave_at + 1), b9 + "Estimated maximum amplitude (  180 min. ) ...:" +
                                   F(force.expected_max(), 7, 2) + " N/kg");
    EXPECT_EQ(*(heave_at + 5), b9 + "Standard deviation ...........................:" + F(force.sigma(), 7, 2) +
                                   " N/kg");

    // the transfer functions as the file gives them: heave 1, pitch 0.5 per unit wave slope
    EXPECT_TRUE(has(report, "                    TRANSFER FUNCTIONS IN PITCH"));
    EXPECT_TRUE(has(report, "                    TRANSFER FUNCTIONS IN HEAVE"));
    EXPECT_TRUE(has(report, "                 0.500        12.57      .100E+01         0.0"));
    EXPECT_TRUE(has(report, "                 1.000         6.28      .100E+01         0.0"));
    EXPECT_TRUE(std::any_of(report.begin(), report.end(), [](const std::string& l) {
        return l.starts_with("                 0.500        12.57      .500E+00");
    }));
}

// LF motion of the 6-degree-of-freedom semi in a current of 1 m/s towards north and a JONSWAP sea
// (Hs 4 m, Tp 10 s): the current damps surge and sway, nothing damps heave, roll, pitch or yaw. The
// heave mode (1e7 kg on C33 = 1e6 N/m, 2 pi sqrt(10) = 19.87 s; the lines change that stiffness by
// under 0.1 %) is undamped and named; heave is left unbounded and the other motions keep their
// statistics. The lines' vertical pull is reported before the linearisation.
TEST(ResponseProgram, UndampedModeOfTheLowFrequencyModelNamedAndItsMotionUnbounded) {
    test::ProgramFolder dir;
    dir.write("semi.pel", test::semi_lines());
    dir.write("semi.kor", test::semi_vessel_file());
    auto answers = test::semi_session();
    answers.insert(answers.end(), {"DEFINE ENVIRONMENT", "2", "1.0", "0", "0", "3", "JO", "4", "10", "/", "3.3", "/",
                                   "/", "0", "0", "0", "n", "VESSEL RESPONSE COMPUTATIONS", "VESSEL MOTION",
                                   "LF MOTION", "VESSEL ORIGIN", "NO", "NO", "YES", "0", "99"});
    const auto run = dir.run_line_mode(answers);
    EXPECT_EQ(run.status, 0) << run.err;
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_FALSE(has(listing, " *** SYSTEM IS UNSTABLE ***"));
    EXPECT_TRUE(has(listing, " *** VESSEL OUT OF VERTICAL BALANCE AT THE INITIAL POSITION ***"));
    const auto report = dir.lines("REPORT.DAT");
    for (const auto* lines : {&listing, &report}) {
        EXPECT_TRUE(has(*lines, " *** UNDAMPED LF MODE: HEAVE, PERIOD    19.9 s ***"));
        EXPECT_TRUE(has(*lines, "     Its LF statistics are unbounded without damping"));
        for (const char* dof : {"HEAVE", "ROLL", "PITCH", "YAW"})
            EXPECT_TRUE(has(*lines, std::string(" *** NO LF DAMPING IN ") + dof + " ***")) << dof;
        for (const char* dof : {"SURGE", "SWAY"})
            EXPECT_FALSE(has(*lines, std::string(" *** NO LF DAMPING IN ") + dof + " ***")) << dof;
    }
    const std::string b9(9, ' ');
    const auto block = [&](const std::string& dof) {
        const auto at = std::find(report.begin(), report.end(), b9 + dof);
        EXPECT_NE(at, report.end()) << dof;
        return at == report.end() || report.end() - at < 5 ? std::vector<std::string>{}
                                                           : std::vector<std::string>(at + 1, at + 5);
    };
    EXPECT_EQ(block("3. degree of freedom:    HEAVE"),
              (std::vector<std::string>{b9 + "Estimated maximum amplitude (  180 min. ) .. :  unbounded",
                                        b9 + "Significant amplitude ...................... :  unbounded",
                                        b9 + "Zero crossing period  ...................... :  undefined",
                                        b9 + "Standard deviation ......................... :  unbounded"}));
    // surge goes on: the drift drives it, the current damps it
    const auto surge = block("1. degree of freedom:    SURGE");
    ASSERT_EQ(surge.size(), 4u);
    EXPECT_EQ(surge[3].substr(0, 55), b9 + "Standard deviation ......................... :");
    EXPECT_GT(std::stod(surge[3].substr(55, 7)), 0.1);
}

}  // namespace
}  // namespace pelhor
