// What the user's guide (docs/menus.md) says of the seas a user enters and of the LF statistics they
// drive, run through the program on the bundled semi-submersible: the two components of an Ochi-Hubble
// sea, the questions of a numeric spectrum, the width of the Gauss swell, how the slow drift of a sea
// from several directions is formed, and that the LF statistics need a wave spectrum.
// Expected values are hand calculations from the files or sums of runs of the parts, named at each check.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "example_run.h"
#include "semisub_tables.h"

namespace {

namespace fs = std::filesystem;
using pelhor::test::all_numbers;
using pelhor::test::copy_folder;
using pelhor::test::edit_file;
using pelhor::test::ExampleRun;
using pelhor::test::file_text;
using pelhor::test::find_line;
using pelhor::test::ProgramFolder;
using pelhor::test::run_answer_text;
using pelhor::test::run_here;
using pelhor::test::value_after;

constexpr double pi = std::numbers::pi;

std::string guide() { return file_text(fs::path(PELHOR_SOURCE_DIR) / "docs/menus.md"); }

// The guide's text with its line breaks and indents taken as single blanks.
std::string flowing(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n' || c == ' ') {
            if (!out.empty() && out.back() == ' ') continue;
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

bool guide_says(const std::string& words) { return flowing(guide()).find(words) != std::string::npos; }

// The semi-submersible in 3 DOF in a current of 1.0 m/s towards north, no wind, the sea of `sea` (the
// answers from the item Wave or Swell on), then `after` from the MOORING SYSTEM COMPUTATIONS menu on.
ExampleRun semi_run(const std::vector<std::string>& sea, const std::vector<std::string>& after) {
    ProgramFolder dir;
    copy_folder(dir, "examples/semisub");
    copy_folder(dir, "docs/examples");
    std::vector<std::string> answers{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Seas", "/", "READ SYSTEM",
                                     "MOORING SYSTEM", "semisub.pel", "ALL DATA (as listed above)", "semisub.kor", "n",
                                     "Return", "DEFINE ENVIRONMENT", "Current", "1.0", "0", "0"};
    answers.insert(answers.end(), sea.begin(), sea.end());
    for (const char* a : {"Return", "n", "MOORING SYSTEM COMPUTATION", "NO"}) answers.push_back(a);
    answers.insert(answers.end(), after.begin(), after.end());
    return run_answer_text(dir, answers);
}

// The Wave row of STATIC EXTERNAL FORCES (surge, sway kN) and the LF surge standard deviation (m).
struct DriftAndSurge {
    int status = -1;
    std::vector<double> wave;
    double surge = -1.0;
};

DriftAndSurge drift_and_surge(const std::vector<std::string>& sea) {
    const ExampleRun run = semi_run(sea, {"STATIC EXTERNAL FORCES", "YES", "VESSEL RESPONSE COMPUTATION",
                                          "VESSEL MOTION", "LF MOTION", "VESSEL ORIGIN", "NO", "NO", "YES", "Return",
                                          "Terminate"});
    DriftAndSurge r;
    r.status = run.status;
    const int wave = find_line(run.report, "           Wave  ");
    if (wave >= 0) r.wave = all_numbers(run.report[static_cast<std::size_t>(wave)]);
    const int lf = find_line(run.report, "* LF MOTION *");
    const auto surge = value_after(run.report, "Standard deviation", lf);
    if (lf >= 0 && !surge.empty()) r.surge = surge[0];
    return r;
}

std::vector<std::string> ochi_hubble(const char* first, const char* second, const char* spreading) {
    // a component: Hs, Tp, lambda, direction
    const auto component = [](const char* which) {
        return std::string(which) == "wind" ? std::vector<std::string>{"4", "10", "1", "0"}
                                            : std::vector<std::string>{"3", "10", "6", "90"};
    };
    std::vector<std::string> sea{"Wave", "OH"};
    for (const auto* c : {first, second}) {
        const auto values = std::string(c) == "none" ? std::vector<std::string>{"0", "10", "6", "90"} : component(c);
        sea.insert(sea.end(), values.begin(), values.end());
    }
    sea.emplace_back(spreading);
    return sea;
}

// An Ochi-Hubble sea spreads its first component only: a wind sea and a swell entered in the two orders
// with n = 2 give the guide's figures, and each is the sum of its first component spread and its second
// long-crested, each run alone (the mean drift is linear in the sea; both components have the same
// peak period, so every run has the same frequency grid).
TEST(GuideSeas, OchiHubbleSpreadsItsFirstComponentOnly) {
    const DriftAndSurge wind_first = drift_and_surge(ochi_hubble("wind", "swell", "2"));
    const DriftAndSurge swell_first = drift_and_surge(ochi_hubble("swell", "wind", "2"));
    const DriftAndSurge wind_spread = drift_and_surge(ochi_hubble("wind", "none", "2"));
    const DriftAndSurge wind_long = drift_and_surge(ochi_hubble("wind", "none", "0"));
    const DriftAndSurge swell_spread = drift_and_surge(ochi_hubble("swell", "none", "2"));
    const DriftAndSurge swell_long = drift_and_surge(ochi_hubble("swell", "none", "0"));
    for (const auto* r : {&wind_first, &swell_first, &wind_spread, &wind_long, &swell_spread, &swell_long}) {
        ASSERT_EQ(r->status, 0);
        ASSERT_EQ(r->wave.size(), 3u);
    }
    for (int c = 0; c < 2; ++c) {
        EXPECT_NEAR(wind_first.wave[c], wind_spread.wave[c] + swell_long.wave[c], 0.11) << c;
        EXPECT_NEAR(swell_first.wave[c], swell_spread.wave[c] + wind_long.wave[c], 0.11) << c;
    }
    // the guide's figures
    EXPECT_DOUBLE_EQ(wind_first.wave[0], 23.6);
    EXPECT_DOUBLE_EQ(wind_first.wave[1], 1.3);
    EXPECT_DOUBLE_EQ(wind_first.surge, 0.12);
    EXPECT_DOUBLE_EQ(swell_first.wave[0], 29.1);
    EXPECT_DOUBLE_EQ(swell_first.wave[1], 1.0);
    EXPECT_DOUBLE_EQ(swell_first.surge, 0.15);
    EXPECT_TRUE(guide_says("the short-crested representation spreads the first component only"));
    EXPECT_TRUE(guide_says("with n = 2 give a mean drift of 23.6 kN in surge and 1.3 kN in sway and an LF surge "
                           "standard deviation of 0.12 m entered wind sea first, and 29.1 kN, 1.0 kN and 0.15 m "
                           "entered swell first"));
    // and a component without height plays no part in the grid (tests/response: the program's figures)
    EXPECT_TRUE(guide_says("so that an OH wind sea with the offered second height of 0 gets the grid of its own peak"));
}

// NUM asks for its file and nothing more: the next answer is the menu's, and the run ends normally.
TEST(GuideSeas, NumericSpectrumAsksNeitherDirectionNorSpreading) {
    const ExampleRun run = semi_run({"Wave", "NUM", "numspe.dat"}, {"Terminate"});
    ASSERT_EQ(run.status, 0) << run.err;
    const int file = find_line(run.listing, "File containing wave spectrum");
    ASSERT_GE(file, 0);
    EXPECT_EQ(find_line(run.listing, "Wave direction (deg)", file), -1);
    EXPECT_EQ(find_line(run.listing, "Short-crested representation", file), -1);
    EXPECT_TRUE(guide_says("NUM: the table holds the directions, so neither `Wave direction (deg)` nor "
                           "`Short-crested representation` is asked after `File containing wave spectrum`."));
}

// The Gauss swell's width in frequency, sigma_w = pi (1/(Tp - sT) - 1/(Tp + sT)): the zero-crossing
// period of the semi's WF surge in a swell alone (Hs 2 m, Tp 12 s, sT 3 s) by hand, the swell on its
// own grid (steps of sigma_w/10 up to 2 pi/Tp + 4 sigma_w, the density scaled to Hs^2/16 by its plain
// sum) times the squared surge transfer function of make_korpa.py, e^(-k 10), linear between its table
// frequencies, by the trapezoidal rule. The width 2 pi sT/Tp^2 would give 12.38 s.
TEST(GuideSeas, GaussSwellWidthInFrequency) {
    const ExampleRun run = semi_run({"Swell", "2", "12", "3", "0"},
                                    {"VESSEL RESPONSE COMPUTATION", "VESSEL MOTION", "WF MOTION", "VESSEL ORIGIN", "0",
                                     "YES", "Return", "Terminate"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto tz = [&](double sigma) {
        const double ws = 2.0 * pi / 12.0, dw = sigma / 10.0;
        const int n = static_cast<int>((ws + 4.0 * sigma) / dw + 0.5);
        std::vector<double> g;
        double sum = 0.0;
        for (int i = 1; i <= n; ++i) {
            g.push_back(std::exp(-std::pow(i * dw - ws, 2.0) / (2.0 * sigma * sigma)));
            sum += g.back();
        }
        double m0 = 0.0, m2 = 0.0;
        for (int i = 1; i <= n; ++i) {
            const double w = i * dw, weight = (i == 1 || i == n) ? 0.5 : 1.0;
            const double s = g[static_cast<std::size_t>(i - 1)] * 4.0 / (16.0 * dw * sum) * pelhor::test::semisub_surge_rao(w) * pelhor::test::semisub_surge_rao(w);
            m0 += weight * s * dw;
            m2 += weight * s * w * w * dw;
        }
        return 2.0 * pi * std::sqrt(m0 / m2);
    };
    const double exact = tz(pi * (1.0 / 9.0 - 1.0 / 15.0)), approximate = tz(2.0 * pi * 3.0 / 144.0);
    const int wf = find_line(run.report, "* WF MOTION *");
    ASSERT_GE(wf, 0);
    const auto printed = value_after(run.report, "Zero crossing period", wf);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_NEAR(printed[0], exact, 0.006);
    EXPECT_GT(std::abs(printed[0] - approximate), 0.02);
    EXPECT_DOUBLE_EQ(printed[0], 12.42);
    EXPECT_TRUE(guide_says("sigma_omega = pi (1/(Tp - sigma_T) - 1/(Tp + sigma_T)), about 2 pi sigma_T/Tp^2"));
    EXPECT_TRUE(guide_says("a zero-crossing period of 12.42 s (the approximate width would give 12.38 s)"));
}

// How the slow drift of a sea from several directions is formed: the guide's words (the program's
// figures: tests/response, the swell outside the drift table and the seas in separate bands).
TEST(GuideSeas, SlowDriftOfASeaFromSeveralDirections) {
    EXPECT_TRUE(guide_says("a pair of its frequencies counts with the direction's share of the sea at those two "
                           "frequencies"));
    EXPECT_FALSE(guide_says("weighted by its share of the variance"));
}

// The LF statistics need a wave spectrum: wind and current alone stop VESSEL MOTION and fail every
// line's LF tension; a sea of Hs 0.01 m leaves the semi's LF surge to the gusts, 1.49 m as with its
// 4 m sea (motion.inp).
TEST(GuideSeas, LowFrequencyStatisticsNeedAWaveSpectrum) {
    const std::vector<std::string> wind{"Wind", "I", "20", "10", "0"};
    for (const char* motion : {"LF MOTION", "WF + LF MOTION"}) {
        const ExampleRun run = semi_run(wind, {"VESSEL RESPONSE COMPUTATION", "VESSEL MOTION", motion, "VESSEL ORIGIN",
                                               "NO", "NO", "YES", "Return", "Terminate"});
        EXPECT_EQ(run.status, 2) << motion;
        EXPECT_NE(find_line(run.listing, " *********** ERROR  4 in LFSTAT ************"), -1) << motion;
        EXPECT_NE(find_line(run.listing, "Waves have not been specified"), -1) << motion;
        EXPECT_NE(find_line(run.listing, "Fatal error - program terminates"), -1) << motion;
    }
    const ExampleRun tensions =
        semi_run(wind, {"MAXIMUM LINE TENSIONS", "ALL LINES", "LF MOTION", "NO", "NO", "YES", "NO", "NO", "Terminate"});
    EXPECT_EQ(tensions.status, 2);
    const int table = find_line(tensions.report, "* MAXIMUM LINE TENSIONS. LF MOTION *");
    ASSERT_GE(table, 0);
    for (const char* line : {"   1       **  Computation failed  **", "   2       **  Computation failed  **",
                             "   3       **  Computation failed  **"})
        EXPECT_NE(find_line(tensions.report, line, table), -1) << line;
    EXPECT_NE(find_line(tensions.listing, "Calculation of LF-motion failed"), -1);

    ProgramFolder dir;
    copy_folder(dir, "examples/semisub");
    dir.copy_from_source("examples/semisub/motion.inp", "PELHOR.INP");
    ASSERT_TRUE(edit_file(dir, "PELHOR.INP",
                          {{" 4                             ' Significant wave height (m)",
                            " 0.01                          ' Significant wave height (m)"}}));
    const ExampleRun squall = run_here(dir);
    ASSERT_EQ(squall.status, 0) << squall.err;
    const auto surge = value_after(squall.report, "Standard deviation", find_line(squall.report, "* LF MOTION *"));
    ASSERT_EQ(surge.size(), 1u);
    EXPECT_DOUBLE_EQ(surge[0], 1.49);
    EXPECT_TRUE(guide_says("without a Wave or Swell item, LF and WF + LF MOTION stop with \" *********** ERROR 4 in "
                           "LFSTAT ************\", \"Waves have not been specified\" and \"Fatal error - program "
                           "terminates\" (exit status 2), and MAXIMUM LINE TENSIONS of LF motion prints \"** "
                           "Computation failed **\" for every line"));
    EXPECT_TRUE(guide_says("with Hs 0.01 m instead of 4 m prints an LF surge standard deviation of 1.49 m"));
}

// A calm sea (Hs 0, no swell) with no wind and no current has no dynamic part. MAXIMUM LINE TENSIONS
// printed "** Computation failed **" for every line ("COVCAL: Less than two frequencies in force power
// spectra", status 2); the guide's advice was a sea of Hs 0.01 m. Now every method prints the static
// tension as the maximum (and the minimum), its LF and WF parts 0; VESSEL MOTION gives 0 in every
// statistic and asks what it asks of a sea, so that motion.inp's answers fit.
TEST(GuideSeas, CalmSeaWithoutWindHasNoDynamicPart) {
    const std::vector<std::pair<std::string, std::string>> calm = {
        {" 20                            ' Mean wind speed (m/s)", " 0                             ' Mean wind speed (m/s)"},
        {" 1.0                           ' Current speed (m/s)", " 0                             ' Current speed (m/s)"},
        {" 4                             ' Significant wave height (m)",
         " 0                             ' Significant wave height (m)"}};
    // the semi-submersible's answer file run in the calm sea
    const auto calm_run = [&](const char* answers) {
        ProgramFolder dir;
        copy_folder(dir, "examples/semisub");
        dir.copy_from_source(std::string("examples/semisub/") + answers, "PELHOR.INP");
        EXPECT_TRUE(edit_file(dir, "PELHOR.INP", calm)) << answers;
        return run_here(dir);
    };
    const ExampleRun tensions = calm_run("tensions.inp");
    ASSERT_EQ(tensions.status, 0) << tensions.err;
    EXPECT_EQ(find_line(tensions.listing, "Computation failed"), -1);
    // quasi-static, simplified and element method maxima, quasi-static minima
    int tables = 0;
    for (std::size_t k = 0; k + 7 < tensions.listing.size(); ++k) {
        const std::string& title = tensions.listing[k];
        if (title.find("* MAXIMUM LINE TENSIONS. LF AND WF MOTION *") == std::string::npos &&
            title.find("* MINIMUM LINE TENSIONS. LF AND WF MOTION *") == std::string::npos)
            continue;
        ++tables;
        for (std::size_t line = 1; line <= 3; ++line) {
            // No., Static, StD LF, Max LF, WF Base, StD WF, Max WF, Max Tot
            const auto row = all_numbers(tensions.listing[k + 4 + line]);
            ASSERT_GE(row.size(), 8u) << tensions.listing[k + 4 + line];
            EXPECT_EQ(row[0], static_cast<double>(line));
            EXPECT_GT(row[1], 1000.0);
            for (const std::size_t zero : {2u, 3u, 5u, 6u}) EXPECT_EQ(row[zero], 0.0) << title << " " << line;
            EXPECT_EQ(row[4], row[1]);
            EXPECT_EQ(row[7], row[1]) << title << " " << line;
        }
    }
    EXPECT_EQ(tables, 4);

    const ExampleRun motion = calm_run("motion.inp");
    ASSERT_EQ(motion.status, 0) << motion.err;
    EXPECT_NE(find_line(motion.listing, "Calm sea and no wind: no LF motion"), -1);
    int statistics = 0;
    const int wf = find_line(motion.report, "* WF MOTION *");
    ASSERT_GE(wf, 0);
    for (std::size_t k = static_cast<std::size_t>(wf); k < motion.report.size(); ++k)
        for (const std::string& line = motion.report[k];
             const char* name : {"Estimated maximum amplitude", "Significant amplitude", "Standard deviation"})
            if (line.find(name) != std::string::npos) {
                ++statistics;
                const auto v = all_numbers(line.substr(line.find(':')));
                ASSERT_FALSE(v.empty()) << line;
                EXPECT_EQ(v[0], 0.0) << line;
            }
    // WF and LF: three statistics for each of six degrees of freedom; WF + LF: the maximum
    EXPECT_EQ(statistics, 6 * 3 * 2 + 6);
    EXPECT_TRUE(guide_says("MAXIMUM and MINIMUM LINE TENSIONS print the static tensions as their maxima and minima, "
                           "with every method, also in a long-term run."));
}

}  // namespace
