// The frequencies a sea is integrated over hold its energy: each peak of a double-peaked (DPS) sea, a
// swell added to a numeric spectrum beyond the table's frequencies, and a wind sea near the least
// period; a sea the grid cannot hold is refused with its reason. The mean wave drift is measured on the
// guide's vessel3.kor with its surge drift coefficient made 5E4 N/m2 at every frequency, so that a sea
// towards north gives 2 x 5E4 x m0 = 100 m0 kN (m0 in m2) whatever its frequencies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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

// A wind sea whose peak frequency lies near or above 4 pi rad/s, where its grid ends, loses what it has
// above. The floors of the last program (a peak period of 2 s, PM-1 heights up to 0.16 m) refused seas
// the grid holds as well as the seas it takes (JONSWAP Hs 4 m, Tp 1.8 s: 99.7 of 100.15 kN), calm states
// of a few centimetres and a short chop beside a swell. A sea is now refused only where the part cut is
// material: more than 2 % of the record's variance (with the swell in force), and a sea of 0.01 m or
// more. The refusal names the share cut, here against an own integral of the whole spectrum; a sea taken
// is computed to within 1 % of that integral.
TEST(SeaGrid, SeasAreRefusedOnlyWhereTheGridWouldCutAMaterialPart) {
    const double top = 4 * pi;
    // the share of a spectrum's variance above 4 pi rad/s
    const auto cut = [&](const std::function<double(double)>& f, double wp) {
        return whole([&](double w) { return w < top ? 0.0 : f(w); }, wp) / whole(f, wp);
    };
    // Pierson-Moskowitz of peak period tp: 1 - exp(-1.25 (wp/w)^4) above w
    const auto pm = [&](double tp) { return 1 - std::exp(-1.25 * std::pow(2 * pi / tp / top, 4)); };
    const auto jo = [&](double hs, double tp, double gamma) {
        return cut([=](double w) { return jonswap(hs, tp, gamma, w); }, 2 * pi / tp);
    };
    struct Refused {
        std::vector<std::string> dialogue;
        const char* question;
        std::string what;  // the reason's words before the share
        double share;
    };
    // the peakedness offered for a JONSWAP sea of Tp/sqrt(Hs) below 3.6 is 5
    const Refused refused[] = {
        {{"WAVE", "JO", "20", "0.5", "/", "/", "/", "/", "0", "0"}, "Peak period (s)",
         "a height of 20 m with a peak period of 0.5 s", jo(20, 0.5, 5)},
        {{"WAVE", "JO", "4", "1", "/", "3.3", "/", "/", "0", "0"}, "Peak period (s)",
         "a height of 4 m with a peak period of 1 s", jo(4, 1, 5)},
        {{"WAVE", "JO", "4", "0", "/", "/", "/", "/", "0", "0"}, "Peak period (s)",
         "a height of 4 m with a peak period of 0 s", 1.0},
        // the period taken with the gamma offered, refused with the gamma given
        {{"WAVE", "JO", "4", "1.4", "/", "1", "/", "/", "0", "0"}, "Gamma", "a height of 4 m with a peak period of 1.4 s",
         pm(1.4)},
        {{"WAVE", "PM-2", "4", "0.9", "0", "0"}, "Zero crossing period (s)",
         "a height of 4 m with a zero crossing period of 0.9 s", pm(0.9 * 1.408)},
        // (a DPS sea of 0.7 s keeps half its variance in a second peak of 12.5 s, and is taken)
        {{"WAVE", "DPS", "4", "0.3", "0", "0"}, "Peak period (s)", "a height of 4 m with a peak period of 0.3 s",
         cut([](double w) { return torsethaugen(4, 0.3, w); }, 2 * pi / 0.3)},
        // lambda 1 is the Pierson-Moskowitz shape; the first component's 3 m counts in the record
        {{"WAVE", "OH", "3", "10", "/", "/", "4", "1", "1", "/", "0"}, "Peakedness parameter Lambda 2",
         "a height of 4 m with a peak period of 1 s", pm(1)},
        {{"WAVE", "PM-1", "0.05", "0", "0"}, "Significant wave height",
         "a height of 0.05 m gives a peak period 5 sqrt(Hs) of 1.12 s, which", pm(5 * std::sqrt(0.05))},
        // PM-1's refused heights: from where the cut, Hs sqrt(share), reaches 0.01 m (0.016385 m) to where
        // the share falls to 2 % (0.078691 m)
        {{"WAVE", "PM-1", "0.0164", "0", "0"}, "Significant wave height",
         "a height of 0.0164 m gives a peak period 5 sqrt(Hs) of 0.64 s, which", pm(5 * std::sqrt(0.0164))},
        {{"WAVE", "PM-1", "0.0786", "0", "0"}, "Significant wave height",
         "a height of 0.0786 m gives a peak period 5 sqrt(Hs) of 1.40 s, which", pm(5 * std::sqrt(0.0786))},
    };
    EXPECT_NEAR(jo(20, 0.5, 3.3), 2.0 / 3.0, 0.01);  // the guide's "two thirds" of a 0.5 s sea
    const std::string after = " % of the sea above 4 pi rad/s, where the wave spectrum ends: it would cut more "
                              "than the 2 % of a record a sea may lose there";
    for (const Refused& c : refused) {
        SCOPED_TRACE(words_of(c.dialogue));
        ProgramFolder dir;
        const auto run = defined(dir, c.dialogue);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(find_line(run.listing, "Question : " + std::string(c.question)), -1) << dir.text("PELHOR.LIS");
        const int at = find_line(run.listing, "Reason   : " + c.what + " puts ");
        ASSERT_NE(at, -1) << dir.text("PELHOR.LIS");
        const std::string& reason = run.listing[static_cast<std::size_t>(at)];
        const std::size_t from = reason.find(" puts ") + 6, to = reason.find(after);
        ASSERT_NE(to, std::string::npos) << reason;
        EXPECT_NEAR(std::stod(reason.substr(from, to - from)), 100 * c.share, 0.01 + 0.002 * 100 * c.share) << reason;
        EXPECT_EQ(find_line(run.report, "STATIC EXTERNAL FORCES"), -1);
    }
    struct Held {
        std::vector<std::string> dialogue;
        double m0;  // the whole record's zeroth moment, m2
    };
    const auto jm0 = [](double hs, double tp, double gamma) {
        return whole([&](double w) { return jonswap(hs, tp, gamma, w); }, 2 * pi / tp);
    };
    const Held held[] = {
        {{"WAVE", "JO", "4", "1.8", "/", "3.3", "/", "/", "0", "0"}, jm0(4, 1.8, 3.3)},
        {{"WAVE", "JO", "4", "2", "/", "1", "/", "/", "0", "0"}, jm0(4, 2, 1)},
        {{"WAVE", "JO", "20", "2", "/", "3.3", "/", "/", "0", "0"}, jm0(20, 2, 3.3)},
        // a chop beside a swell, the chop first (its gamma the offered 5) or the swell first, where the
        // chop alone (0.3 m, 0.9 s: 6 % above 4 pi rad/s) would be refused
        {{"WAVE", "JO", "0.27", "1.55", "/", "/", "/", "/", "0", "0", "SWELL", "3.2", "17.4", "/", "0"},
         jm0(0.27, 1.55, 5) + 3.2 * 3.2 / 16},
        {{"SWELL", "3.2", "17.4", "/", "0", "WAVE", "JO", "0.3", "0.9", "/", "/", "/", "/", "0", "0"},
         jm0(0.3, 0.9, 5) + 3.2 * 3.2 / 16},
        {{"WAVE", "PM-1", "0.15", "0", "0", "SWELL", "3.7", "17.4", "/", "0"}, (0.15 * 0.15 + 3.7 * 3.7) / 16},
        {{"WAVE", "PM-2", "4", "1.2", "0", "0"}, 1.0},
        // seas of a few centimetres (a DPS sea's second peak at 1.66 s loses 1.9 % of the sea, 3 mm)
        {{"WAVE", "PM-1", "0.0163", "0", "0"}, 0.0163 * 0.0163 / 16},
        {{"WAVE", "PM-1", "0.0787", "0", "0"}, 0.0787 * 0.0787 / 16},
        {{"WAVE", "DPS", "0.02", "20", "0", "0"}, 0.02 * 0.02 / 16},
        {{"WAVE", "DPS", "0.03", "14.8", "0", "0"}, 0.03 * 0.03 / 16},
        {{"WAVE", "JO", "0.05", "1.4", "/", "/", "/", "/", "0", "0"}, jm0(0.05, 1.4, 1)},
    };
    for (const Held& c : held) {
        SCOPED_TRACE(words_of(c.dialogue));
        ProgramFolder dir;
        const auto run = defined(dir, c.dialogue);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NEAR(surge_drift(run), 100 * c.m0, 0.01 * 100 * c.m0 + 0.05);
    }
}

// A swell added to a finely tabulated numeric spectrum (499 rows 0.002 rad/s apart, a peak of
// standard deviation 0.003 rad/s holding 1 m2) reaches beyond the table; the grid went to the swell on
// 500 coarser steps, and the table's own sea changed: 100.0 kN became 101.2-101.6 kN for a swell of
// 0.05 m worth 0.016 kN. The table keeps its own steps, and the drift its 100.0 kN.
TEST(SeaGrid, NegligibleSwellLeavesANumericTablesOwnSea) {
    std::string table = "Narrow peak\n1 0.0\n";
    for (int i = 1; i <= 499; ++i) {
        const double w = 0.002 * i, x = (w - 0.6) / 0.003;
        char row[64];
        std::snprintf(row, sizeof row, "%.6f %.8e\n", w, std::exp(-0.5 * x * x) / (std::sqrt(2 * pi) * 0.003));
        table += row;
    }
    ProgramFolder alone_dir;
    const auto alone = defined(alone_dir, {"WAVE", "NUM", "narrow.dat"}, {{"narrow.dat", table}});
    ASSERT_EQ(alone.status, 0) << alone.err;
    EXPECT_NEAR(surge_drift(alone), 100.0, 0.05);
    for (const char* period : {"3", "5", "8"}) {
        SCOPED_TRACE(period);
        ProgramFolder dir;
        const auto run =
            defined(dir, {"WAVE", "NUM", "narrow.dat", "SWELL", "0.05", period, "/", "0"}, {{"narrow.dat", table}});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NEAR(surge_drift(run), surge_drift(alone), 0.001 * surge_drift(alone));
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

// The guide says when a sea is refused, the grid and what it holds, as the tests above check them.
TEST(SeaGrid, GuideSaysWhenASeaIsRefusedAndTheGrid) {
    const auto guide = [](const char* name) {
        return pelhor::test::joined_text(pelhor::test::file_text(std::string(PELHOR_SOURCE_DIR) + "/docs/" + name));
    };
    const std::string menus = guide("menus.md"), files = guide("file-formats.md");
    for (const char* statement :
         {"only where the part cut is material, that is more than 2 % of the variance of the record (the sea with the "
          "swell in force when the question is asked, and for OH's second component the first component as well; in a "
          "keyed record of the environment file, the record's own swell, whatever the order of its words) and itself a "
          "sea of 0.01 m or more",
          "a Pierson-Moskowitz sea (PM-1, PM-2, or JONSWAP with gamma 1) loses 2 % at a peak period of 1.4023 s (PM-2: a "
          "zero-crossing period of 0.9962 s), 1.5 % at 1.5 s and 0.74 % at 1.8 s; a JONSWAP sea of gamma 3.3 1.0 % at "
          "1.5 s and 0.49 % at 1.8 s; one of 0.5 s two thirds (\"a height of 4 m with a peak period of 0.5 s puts "
          "64.37 % of the sea above 4 pi rad/s, where the wave spectrum ends: it would cut more than the 2 % of a "
          "record a sea may lose there\", with the gamma of 5 offered for it)",
          "A JONSWAP sea is judged at its period with the gamma offered for it, and again with the `Gamma` given",
          "So a sea of a few centimetres (a calm state of a hindcast, JONSWAP Hs 0.05 m, Tp 1.4 s) or a short chop "
          "beside a swell (0.3 m, 0.9 s on a swell of 3.2 m given first) is computed, and a 4 m sea of 1.4 s with "
          "gamma 1 is not.",
          "heights from 0.0164 m up to 0.0786 m are refused (\"a height of 0.05 m gives a peak period 5 sqrt(Hs) of "
          "1.12 s, which puts 4.88 % of the sea above 4 pi rad/s, where the wave spectrum ends: it would cut more "
          "than the 2 % of a record a sea may lose there\"), and 0.0163 m or less (a cut below 0.01 m) and 0.0787 m "
          "or more taken.",
          "(Hs 0.02 m, Tp 20 s: 1.9 %, a sea of 3 mm) and is computed.",
          "Up to there a Pierson-Moskowitz sea holds all but 1 - exp(-1.25/256) = 0.49 % of its variance",
          "98.1 kN where the whole sea gives 99.2 kN.",
          "Where a grid reaches further than the 200 steps of its reference frequency, its steps stay as fine, up to "
          "500 of them.",
          "so the table keeps its own steps. Where that needs more than 500 steps, the grid goes on in the table's "
          "step to the 500th; only where the swell would lose more than 0.5 % of the record's variance above that is "
          "the table carried over linearly onto 500 equal steps up to the swell's end, coarser than its own.",
          "and a swell of 0.05 m (0.016 kN of drift) added to a table of 499 rows 0.002 rad/s apart with a narrow "
          "peak leaves its 100.0 kN as it is.",
          "So a swell of 2 m on `numspe.dat` (up to 1.2 rad/s) adds its whole Hs^2/16 at a period of 3 s as at 14 s"})
        EXPECT_NE(menus.find(statement), std::string::npos) << statement;
    EXPECT_NE(files.find("Pierson-Moskowitz sea from a peak period below 1.4023 s), or one below 0.01 s, which would "
                         "be computed as a sea of 5 s, is refused"),
              std::string::npos);
}

}  // namespace
