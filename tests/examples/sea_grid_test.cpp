// The frequencies a sea is integrated over hold its energy: each peak of a double-peaked (DPS) sea, a
// swell added to a numeric spectrum beyond the table's frequencies, and a wind sea near the least
// period; a sea the grid cannot hold is refused with its reason. The mean wave drift is measured on the
// guide's vessel3.kor with its surge drift coefficient made 5E4 N/m2 at every frequency, so that a sea
// towards north gives 2 x 5E4 x m0 = 100 m0 kN (m0 in m2) whatever its frequencies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "example_run.h"

namespace {

using pelhor::test::ExampleRun;
using pelhor::test::find_line;
using pelhor::test::numbers_of;
using pelhor::test::ProgramFolder;

constexpr double pi = 3.14159265358979323846;
constexpr double g = 9.81;

// A batch run of the guide's mooring on vessel3.kor, its drift coefficient constant, that defines the
// environment by `dialogue` and computes the equilibrium; `files` are written beside the guide's.
ExampleRun defined(ProgramFolder& dir, const std::vector<std::string>& dialogue,
                   const std::vector<std::pair<std::string, std::string>>& files = {}) {
    pelhor::test::copy_folder(dir, "docs/examples");
    EXPECT_TRUE(pelhor::test::edit_file(dir, "vessel3.kor", {{"41301  1.00000E+04", "41301  5.00000E+04"}}));
    for (const auto& [name, text] : files) dir.write(name, text);
    std::vector<std::string> answers = {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Sea grid", "/", "READ SYSTEM",
                                        "MOORING SYSTEM", "mooring.pel", "ALL DATA", "vessel3.kor", "n", "0",
                                        "DEFINE ENVIRONMENT"};
    answers.insert(answers.end(), dialogue.begin(), dialogue.end());
    for (const char* a : {"0", "y", "MOORING SYSTEM COMPUTATION", "YES", "99"}) answers.emplace_back(a);
    return pelhor::test::run_answer_text(dir, answers);
}

// A case's answers on one line, to name it in a failure.
std::string words_of(const std::vector<std::string>& dialogue) {
    std::string line;
    for (const auto& word : dialogue) line += word + " ";
    return line;
}

// The surge wave-drift force of the equilibrium's external force table (kN), -1 without one.
double surge_drift(const ExampleRun& run) {
    const int at = find_line(run.report, "STATIC EXTERNAL FORCES");
    if (at < 0) return -1.0;
    const auto v = numbers_of(run.report, " Wave ", at);
    return v.empty() ? -1.0 : v[0];
}

// The integral of f over (0, infinity) by Simpson's rule on a logarithmic scale, from 1e-4 w to 1e3 w
// about a reference frequency w (the spectra below hold nothing to speak of outside).
double whole(const std::function<double(double)>& f, double w) {
    const double a = std::log(1e-4 * w), b = std::log(1e3 * w);
    const int n = 200000;
    const double h = (b - a) / n;
    double sum = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double u = a + i * h, x = std::exp(u);
        const double weight = i == 0 || i == n ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
        sum += weight * f(x) * x;
    }
    return sum * h / 3.0;
}

// Torsethaugen's double-peaked sea (Hs, Tp), in double precision: the two peaks' heights, periods and
// first peakedness, and its density (m2 s/rad) at w.
double torsethaugen(double hs, double tp, double w) {
    const double tf = 6.6 * std::cbrt(hs), tl = 2.0 * std::sqrt(hs);
    double el = 1.0, eu = 1.0;
    if (tp > tl && tp < 25.0) {
        el = (tf - tp) / (tf - tl);
        eu = (tp - tf) / (25.0 - tf);
    }
    double h1 = 0, t1 = tp, gamma = 1, h2 = 0, t2 = 0;
    if (tp <= tf) {
        const double r = 0.7 + 0.3 * std::exp(-std::pow(el / 0.5, 2));
        h1 = r * hs;
        gamma = 35.0 * std::pow(2 * pi * h1 / (g * tp * tp), 6.0 / 7.0);
        h2 = std::sqrt(1 - r * r) * hs;
        t2 = tf + 2.0;
    } else {
        const double r = 0.6 + 0.4 * std::exp(-std::pow(eu / 0.3, 2));
        h1 = r * hs;
        gamma = 35.0 * std::pow(2 * pi * hs / (g * tf * tf), 6.0 / 7.0) * (1 + 6 * eu);
        h2 = std::sqrt(1 - r * r) * hs;
        t2 = 6.6 * std::cbrt(h2);
    }
    const double ag = gamma > 1 ? (1 + 1.1 * std::pow(std::log(gamma), 1.19)) / gamma : 1 / gamma;
    const double x = w * t1 / (2 * pi), sigma = x <= 1 ? 0.07 : 0.09;
    const double first = 3.26 / 16 * h1 * h1 * t1 * ag / (2 * pi) * std::pow(x, -4) * std::exp(-std::pow(x, -4)) *
                         std::pow(gamma, std::exp(-0.5 * std::pow((x - 1) / sigma, 2)));
    const double y = std::pow(w * t2 / (2 * pi), -4);
    return first + 3.26 / 16 * h2 * h2 * t2 / (2 * pi) * y * std::exp(-y);
}

// JONSWAP (Hs, Tp, gamma; beta 1.25, widths 0.07 and 0.09) with alpha from Hs, wp and gamma.
double jonswap(double hs, double tp, double gamma, double w) {
    const double wp = 2 * pi / tp, sigma = w <= wp ? 0.07 : 0.09;
    const double q = wp * wp * hs / (4 * g);
    const double alpha = q * q / (0.065 * std::pow(gamma, 0.803) + 0.135);
    return alpha * g * g / std::pow(w, 5) *
           std::exp(-1.25 * std::pow(wp / w, 4) + std::log(gamma) * std::exp(-std::pow(w - wp, 2) / (2 * sigma * sigma * wp * wp)));
}

// A DPS sea with a long peak period lost its second (wind-sea) peak above a grid that ended at four
// times the first peak's frequency: Hs 4 m, Tp 25 s gave 81.8 kN, Tp 40 s 49.6 kN, Hs 1 m, Tp 25 s
// 3.2 kN. Each peak is now integrated up to four times its peak frequency: the drift is that of the whole
// spectrum (integrated here to 1000 times its peak frequency) less the parts of its x^-4 tails above
// that, at most 1.7 % of each peak.
TEST(SeaGrid, DoublePeakedSeaKeepsItsSecondPeak) {
    struct Case {
        double hs, tp;
    };
    const Case cases[] = {{4, 15}, {4, 20}, {4, 25}, {4, 30}, {4, 40}, {1, 25}, {8, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hs) + " m, " + std::to_string(c.tp) + " s");
        ProgramFolder dir;
        const auto run = defined(dir, {"WAVE", "DPS", std::to_string(c.hs), std::to_string(c.tp), "0", "0"});
        ASSERT_EQ(run.status, 0) << run.err;
        const double m0 = whole([&](double w) { return torsethaugen(c.hs, c.tp, w); }, 2 * pi / c.tp);
        const double drift = surge_drift(run);
        EXPECT_GT(drift, 0.98 * 100 * m0 - 0.05) << 100 * m0;
        EXPECT_LT(drift, 100 * m0 + 0.05);
        // the guide's case: the whole sea 99.2 kN, less the 1.7 % of the second peak (Hs2 = 0.8 Hs, so
        // 64 % of the sea) above four times its frequency, P(3/4, 4^-4) of it: 98.1 kN
        if (c.hs == 4 && c.tp == 25) {
            EXPECT_NEAR(100 * m0, 99.2, 0.05);
            EXPECT_NEAR(drift, 100 * m0 * (1 - 0.64 * 0.01696), 0.06);
        }
    }
}

// A swell on a numeric spectrum was added at the table's frequencies only: on numspe.dat (up to 1.2 rad/s)
// a swell of 2 m added 25.0 kN at 14 s, 8.2 kN at 5 s and nothing at 3 s. The grid now goes on in the
// table's step up to the swell's peak frequency plus four widths, and the swell adds its whole
// 100 x 2^2/16 = 25 kN. On a table of 500 rows 0.0024 rad/s apart, where the grid would need more rows
// than it has, the table is carried over to coarser steps: the triangle of 1 m2 s/rad at 0.75 rad/s
// (m0 0.25 m2, 25 kN) and the swell give 50 kN.
TEST(SeaGrid, SwellOnANumericSpectrumIsAddedWhole) {
    ProgramFolder alone_dir;
    const auto alone = defined(alone_dir, {"WAVE", "NUM", "numspe.dat"});
    ASSERT_EQ(alone.status, 0) << alone.err;
    const double table = surge_drift(alone);
    for (const char* period : {"3", "4", "5", "7", "10", "14"}) {
        SCOPED_TRACE(period);
        ProgramFolder dir;
        const auto run = defined(dir, {"WAVE", "NUM", "numspe.dat", "SWELL", "2", period, "/", "0"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NEAR(surge_drift(run) - table, 25.0, 0.11);
    }
    std::string fine = "Fine table\n1 0.0\n";
    for (int i = 1; i <= 500; ++i) {
        const double w = 0.0024 * i;
        fine += std::to_string(w) + " " + std::to_string(std::max(0.0, 1.0 - std::abs(w - 0.75) / 0.25)) + "\n";
    }
    for (const char* period : {"3", "5"}) {
        SCOPED_TRACE(std::string("fine table, swell ") + period);
        ProgramFolder dir;
        const auto run = defined(dir, {"WAVE", "NUM", "fine.dat", "SWELL", "2", period, "/", "0"}, {{"fine.dat", fine}});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NEAR(surge_drift(run), 50.0, 0.15);
    }
}

// Seas at and just above the old least period of 0.5 s were cut where the grid ends, at 4 pi rad/s:
// Hs 20 m, JONSWAP Tp 0.5 s gave 890.6 of 2500 kN. A wind sea now needs a peak period of 2 s or more,
// where four times its peak frequency lies on the grid (PM-2: a zero-crossing period of 2/1.408 s;
// PM-1: a height of 0.16 m, whose 5 sqrt(Hs) is 2 s); shorter ones are refused, naming the question and
// the reason. From the least period on, the sea is held: JONSWAP to within the 0.5 % its tail has above
// four times its peak frequency, Pierson-Moskowitz 1 - exp(-1.25/256) = 0.49 % below Hs^2/16.
TEST(SeaGrid, SeasNearTheLeastPeriodAreHeldOrRefused) {
    const std::string reason =
        ": the wave spectrum ends at 4 pi rad/s, four times the peak frequency of a sea of peak period 2 s, and would "
        "cut a shorter sea";
    struct Refused {
        std::vector<std::string> dialogue;
        const char* question;
        std::string reason;
    };
    const Refused refused[] = {
        {{"WAVE", "JO", "20", "0.5", "/", "/", "/", "/", "0", "0"}, "Peak period (s)",
         "a height of 20 m needs a period of 2 s or more" + reason},
        {{"WAVE", "JO", "4", "1", "/", "/", "/", "/", "0", "0"}, "Peak period (s)",
         "a height of 4 m needs a period of 2 s or more" + reason},
        {{"WAVE", "JO", "4", "1.99", "/", "/", "/", "/", "0", "0"}, "Peak period (s)",
         "a height of 4 m needs a period of 2 s or more" + reason},
        {{"WAVE", "PM-2", "4", "1.4", "0", "0"}, "Zero crossing period (s)",
         "a height of 4 m needs a period of 1.420455 s or more" + reason},
        {{"WAVE", "DPS", "4", "0.7", "0", "0"}, "Peak period (s)", "a height of 4 m needs a period of 2 s or more" + reason},
        {{"WAVE", "OH", "3", "10", "/", "/", "4", "1", "/", "/", "0"}, "Peak period 2 (s)",
         "a height of 4 m needs a period of 2 s or more" + reason},
        {{"WAVE", "PM-1", "0.1", "0", "0"}, "Significant wave height (m)",
         "a height of 0.1 m gives a peak period 5 sqrt(Hs) of 1.58 s, and the wave spectrum, ending at 4 pi rad/s, four "
         "times the peak frequency of a sea of peak period 2 s, would cut it: a height of 0.16 m or more is held whole"},
        // a sea of 2 cm whose second peak lies at 1.66 s, 3.2 % of its variance above 4 pi rad/s
        {{"WAVE", "DPS", "0.02", "20", "0", "0"}, "Peak period (s)",
         "a height of 0.02 m with a peak period of 20 s puts the second peak of the DPS sea at 1.66 s, and the wave "
         "spectrum, ending at 4 pi rad/s, would cut 1.9 % of the sea"},
    };
    // what the grid, ending at 4 pi rad/s, would cut of a JONSWAP sea (gamma 3.3) of 1 s and 0.5 s, as the
    // guide says: 5 % and two thirds of its variance
    for (const auto& [tp, cut] : {std::pair{1.0, 0.05}, std::pair{0.5, 2.0 / 3.0}}) {
        const double wp = 2 * pi / tp;
        const auto f = [&](double w) { return w < 4 * pi ? 0.0 : jonswap(20, tp, 3.3, w); };
        const double total = whole([&](double w) { return jonswap(20, tp, 3.3, w); }, wp);
        EXPECT_NEAR(whole(f, wp) / total, cut, 0.01) << tp;
    }
    for (const Refused& c : refused) {
        SCOPED_TRACE(words_of(c.dialogue));
        ProgramFolder dir;
        const auto run = defined(dir, c.dialogue);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(find_line(run.listing, c.question), -1);
        EXPECT_NE(find_line(run.listing, "Reason   : " + c.reason), -1) << dir.text("PELHOR.LIS");
        EXPECT_EQ(find_line(run.report, "STATIC EXTERNAL FORCES"), -1);
    }
    struct Held {
        std::vector<std::string> dialogue;
        double m0;        // the whole sea's zeroth moment, m2
        double held;      // the least share of it the grid holds
    };
    const auto jo = [](double hs, double tp) {
        return whole([&](double w) { return jonswap(hs, tp, 3.3, w); }, 2 * pi / tp);
    };
    const Held held[] = {
        {{"WAVE", "JO", "20", "2", "/", "3.3", "/", "/", "0", "0"}, jo(20, 2), 0.995},
        {{"WAVE", "JO", "4", "2.5", "/", "3.3", "/", "/", "0", "0"}, jo(4, 2.5), 0.995},
        {{"WAVE", "PM-2", "20", "1.4205", "0", "0"}, 400.0 / 16, 0.995},
        {{"WAVE", "PM-2", "4", "2", "0", "0"}, 16.0 / 16, 0.995},
        {{"WAVE", "PM-1", "0.17", "0", "0"}, 0.17 * 0.17 / 16, 0.995},
        {{"WAVE", "DPS", "4", "2", "0", "0"}, whole([](double w) { return torsethaugen(4, 2, w); }, pi), 0.98},
    };
    for (const Held& c : held) {
        SCOPED_TRACE(words_of(c.dialogue));
        ProgramFolder dir;
        const auto run = defined(dir, c.dialogue);
        ASSERT_EQ(run.status, 0) << run.err;
        const double drift = surge_drift(run);
        EXPECT_GT(drift, c.held * 100 * c.m0 - 0.05) << 100 * c.m0;
        EXPECT_LT(drift, 100 * c.m0 + 0.05);
    }
}

// The seas the grid held already keep their drift to the printed digit (the previous program's values).
TEST(SeaGrid, SeasHeldBeforeKeepTheirNumbers) {
    struct Case {
        std::vector<std::string> dialogue;
        double drift;  // kN
    };
    const Case cases[] = {
        {{"WAVE", "JO", "4", "10", "/", "3.3", "/", "/", "0", "0"}, 99.8},
        {{"WAVE", "JO", "4", "2", "/", "3.3", "/", "/", "0", "0"}, 99.8},
        {{"WAVE", "PM-2", "4", "8", "0", "0"}, 99.5},
        {{"WAVE", "PM-1", "4", "0", "0"}, 99.5},
        {{"WAVE", "DPS", "4", "8", "0", "0"}, 101.1},
        {{"WAVE", "DPS", "4", "11", "0", "0"}, 100.7},
        {{"WAVE", "DPS", "1", "3", "0", "0"}, 6.3},
        {{"WAVE", "OH", "4", "10", "/", "/", "3", "16", "/", "/", "0"}, 155.8},
        {{"SWELL", "2", "10", "/", "0"}, 25.0},
        {{"WAVE", "JO", "4", "10", "/", "3.3", "/", "/", "0", "0", "SWELL", "2", "14", "/", "0"}, 124.8},
        {{"WAVE", "NUM", "numspe.dat"}, 42.5},
        {{"WAVE", "NUM", "numspe.dat", "SWELL", "2", "14", "/", "0"}, 67.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(words_of(c.dialogue));
        ProgramFolder dir;
        const auto run = defined(dir, c.dialogue);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NEAR(surge_drift(run), c.drift, 0.01);
    }
}

// The guide says the least periods, the grid and what it holds, as the tests above check them.
TEST(SeaGrid, GuideSaysTheLeastPeriodsAndTheGrid) {
    const auto guide = [](const char* name) {
        return pelhor::test::joined_text(pelhor::test::file_text(std::string(PELHOR_SOURCE_DIR) + "/docs/" + name));
    };
    const std::string menus = guide("menus.md"), files = guide("file-formats.md");
    for (const char* statement :
         {"`Peak period (s)`, `Peak period 1 (s)` or `Peak period 2 (s)` below 2 s, or PM-2's `Zero crossing period "
          "(s)` below 1.420455 s (2 s / 1.408), puts four times its peak frequency 2 pi/Tp above the 4 pi rad/s",
          "(\"a height of 0.1 m gives a peak period 5 sqrt(Hs) of 1.58 s, and the wave spectrum, ending at 4 pi rad/s, "
          "four times the peak frequency of a sea of peak period 2 s, would cut it: a height of 0.16 m or more is held "
          "whole\"",
          "(\"a height of 0.02 m with a peak period of 20 s puts the second peak of the DPS sea at 1.66 s, and the wave "
          "spectrum, ending at 4 pi rad/s, would cut 1.9 % of the sea\")",
          "a JONSWAP sea (gamma 3.3) of Tp 1 s by 5 % of its variance, one of 0.5 s by two thirds",
          "Up to there a Pierson-Moskowitz sea holds all but 1 - exp(-1.25/256) = 0.49 % of its variance",
          "98.1 kN where the whole sea gives 99.2 kN.",
          "Where a grid reaches further than the 200 steps of its reference frequency, its steps stay as fine, up to "
          "500 of them.",
          "so a swell of 2 m on `numspe.dat` (up to 1.2 rad/s) adds its whole Hs^2/16 at a period of 3 s as at 14 s"})
        EXPECT_NE(menus.find(statement), std::string::npos) << statement;
    EXPECT_NE(files.find("a wave height above 0 needs one of 2 s or more, where four times the peak frequency 2 pi/T "
                         "lies on the wave spectrum's grid"),
              std::string::npos);
}

}  // namespace
