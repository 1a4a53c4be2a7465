// Whole-program run of the VESSEL RESPONSE commands (`pelhor -L` in a scratch folder): transfer
// functions from a KORPA vessel file and one sea state from an environment file; VESSEL MOTION and
// SPECIFIC FORCE at the vessel origin and PRINT TRANSFER FUNCTIONS, checked against the spectral
// moments of the sea state formed here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "hand_statistics.h"
#include "program_run.h"
#include "semisub_tables.h"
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

// The bundled semi-submersible (examples/semisub) in 3 DOF in a current of 1 m/s towards north and
// the sea of `wave` (the answers of the Wave item, and a Swell item when there is one): the Wave row of
// STATIC EXTERNAL FORCES and the LF MOTION table at the vessel origin. `long_waves_without_drift`
// zeroes the drift table's first frequency (0.35 rad/s), so that waves below it meet no drift force.
struct SemiSea {
    int status = -1;
    std::string wave_row;
    std::vector<std::string> lf_table;
};

SemiSea semi_in_sea(const std::vector<std::string>& wave, bool long_waves_without_drift) {
    test::ProgramFolder dir;
    dir.copy_from_source("examples/semisub/semisub.pel");
    dir.copy_from_source("examples/semisub/semisub.kor");
    if (long_waves_without_drift) {
        std::string kor = dir.text("semisub.kor");
        for (const char* row : {"41101", "41201", "41301", "41401", "41501"}) {
            const auto at = kor.find(std::string("\n") + row + " ");
            if (at == std::string::npos) return {};
            const auto end = kor.find('\n', at + 1);
            std::string zeros = std::string("\n") + row;
            for (int c = 0; c < 6; ++c) zeros += "  0.00000E+00";
            kor.replace(at, end - at, zeros);
        }
        dir.write("semisub.kor", kor);
    }
    std::vector<std::string> answers{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Seas", "/", "READ SYSTEM",
                                     "MOORING SYSTEM", "semisub.pel", "ALL DATA (as listed above)", "semisub.kor", "n",
                                     "Return", "DEFINE ENVIRONMENT", "Current", "1.0", "0", "0", "Wave"};
    answers.insert(answers.end(), wave.begin(), wave.end());
    for (const char* a : {"Return", "n", "MOORING SYSTEM COMPUTATION", "NO", "STATIC EXTERNAL FORCES", "YES",
                          "VESSEL RESPONSE COMPUTATION", "VESSEL MOTION", "LF MOTION", "VESSEL ORIGIN", "NO", "NO",
                          "YES", "Return", "Terminate"})
        answers.push_back(a);
    SemiSea sea;
    sea.status = dir.run_line_mode(answers).status;
    const auto report = dir.lines("REPORT.DAT");
    for (const auto& line : report)
        if (line.starts_with("           Wave ")) sea.wave_row = line;
    const auto from = std::find(report.begin(), report.end(), "         * LF MOTION *");
    if (from != report.end()) sea.lf_table.assign(from, report.end());
    return sea;
}

// The slow drift of a sea from two directions: a wind sea from ahead alone, and with a swell from the
// side in a band the drift table does not reach (below 0.35 rad/s, where its coefficients are 0 here),
// give the same mean drift and the same LF statistics, entered as JONSWAP plus the Gauss swell and as
// an Ochi-Hubble sea of two components. Each direction's pairs count with its share of the sea at their
// own frequencies; weighted by its share of the whole variance, one half, the wind sea's slow drift
// came out twice as strong, the LF surge sqrt 2 times (0.15 m became 0.21 m).
TEST(ResponseProgram, SwellOutsideTheDriftTableLeavesTheWindSeasSlowDrift) {
    const std::vector<std::string> jonswap{"JO", "4", "10", "/", "1", "/", "/", "0", "0"};
    std::vector<std::string> with_swell = jonswap;
    for (const char* a : {"Swell", "4", "30", "3", "90"}) with_swell.push_back(a);
    const std::vector<std::vector<std::string>> pairs[2] = {
        {jonswap, with_swell},
        {{"OH", "4", "10", "1", "0", "0", "10", "6", "90", "0"}, {"OH", "4", "10", "1", "0", "4", "30", "6", "90", "0"}}};
    for (const auto& pair : pairs) {
        const SemiSea alone = semi_in_sea(pair[0], true), both = semi_in_sea(pair[1], true);
        ASSERT_EQ(alone.status, 0) << pair[0][0];
        ASSERT_EQ(both.status, 0) << pair[0][0];
        ASSERT_FALSE(alone.lf_table.empty()) << pair[0][0];
        EXPECT_EQ(both.wave_row, alone.wave_row) << pair[0][0];
        // the same rows, each figure within a unit of its last digit (the linearisation stops within
        // 1 % of its fixed point, and the swell's round-off takes it a slightly other way there)
        ASSERT_EQ(both.lf_table.size(), alone.lf_table.size()) << pair[0][0];
        for (std::size_t i = 0; i < alone.lf_table.size(); ++i) {
            const std::string &a = alone.lf_table[i], &b = both.lf_table[i];
            const auto colon = a.find(" : ");
            EXPECT_EQ(b.substr(0, colon), a.substr(0, colon)) << pair[0][0];
            if (colon == std::string::npos) continue;
            const auto x = test::row_numbers(a.substr(colon + 3)), y = test::row_numbers(b.substr(colon + 3));
            ASSERT_EQ(y.size(), x.size()) << pair[0][0] << ": " << a;
            if (x.empty()) {
                EXPECT_EQ(b, a) << pair[0][0];
            } else {
                EXPECT_NEAR(y[0], x[0], 0.0101) << pair[0][0] << ": " << a;
            }
        }
        const auto surge = std::find(alone.lf_table.begin(), alone.lf_table.end(),
                                     "         Standard deviation ......................... :   0.15 m");
        EXPECT_NE(surge, alone.lf_table.end()) << pair[0][0];
    }
}

// An Ochi-Hubble sea whose second component has no height is integrated on the grid of the first:
// Hs2 0 (its period then the 5 s default) and Hs2 0.01 m at the first's 10 s give the same mean drift,
// 29.1 kN, the trapezoidal sum 2 sum S(w) T(w) dw of the Bretschneider sea (Hs 4 m, Tp 10 s) on 200
// steps up to 4 x 2 pi/10 rad/s over the semi's head-sea surge coefficients (make_korpa.py, linear
// between 0.35 .. 1.5 rad/s, end values beyond): 29.12 kN. The 5 s default took the grid to 5.03 rad/s
// in steps twice as coarse: 30.3 kN (the same sum on that grid: 30.27 kN).
TEST(ResponseProgram, OchiHubbleComponentWithoutHeightPlaysNoPartInTheGrid) {
    const double wp = two_pi / 10.0, dw = 4.0 * wp / 200.0;
    double drift = 0.0;
    for (int i = 1; i <= 200; ++i) {
        const double w = i * dw;
        const double s = 5.0 / 16.0 * std::pow(wp, 4.0) * 16.0 * std::pow(w, -5.0) * std::exp(-1.25 * std::pow(wp / w, 4.0));
        drift += (i == 1 || i == 200 ? 0.5 : 1.0) * 2.0 * s * test::semisub_head_sea_drift(w) * dw;
    }
    const std::string hand = F(drift / 1000.0, 5, 1);
    ASSERT_EQ(hand, " 29.1");
    const SemiSea none = semi_in_sea({"OH", "4", "10", "1", "0", "0", "10", "6", "90", "0"}, false);
    const SemiSea small = semi_in_sea({"OH", "4", "10", "1", "0", "0.01", "10", "6", "90", "0"}, false);
    ASSERT_EQ(none.status, 0);
    ASSERT_EQ(small.status, 0);
    EXPECT_NE(none.wave_row.find(hand + " kN"), std::string::npos) << none.wave_row;
    EXPECT_EQ(small.wave_row, none.wave_row);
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
