// The answer files of examples/semisub, each replayed by `pelhor -L`: exit status and key numbers.
//
// Independent values come from the semi-submersible's own data (examples/semisub/make_korpa.py and
// semisub.pel):
// - hand-summed forces: wind 0.5 * 1.225 * 1.0 * 2500 m2 * 20^2 = 612.5 kN, centre 25 m above the
//   water line; current 0.5 * 1025 * 1.0 * 1000 m2 * 1.0^2 = 512.5 kN, centre 10 m below it;
// - the elastic catenary with bottom friction (w 1.8 kN/m, EA 1.767e6 kN, 900 m, 185 m from fairlead
//   to anchor, pretension 1500 kN), solved in closed form for each line and summed over the three
//   lines at 0, 120 and 240 degrees; in 6 DOF at the fairleads' own depth, which the characteristic's
//   two vertical levels (nvl 2) follow;
// - the hydrostatic heave frequency sqrt(C33 / (m + a33)) = sqrt(4.5489e6 / 7.0e7) = 0.25491 rad/s;
// - the spectral integral of the JONSWAP sea (Hs 4 m, Tp 10 s, gamma 3.3) times the squared surge and
//   heave transfer functions of make_korpa.py, interpolated linearly between their frequencies.
// Where no independent value exists the guide's figure is checked with a comment on its plausibility.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../linestatics/closed_form.h"
#include "example_run.h"
#include "semisub_tables.h"
#include "graphics/rendered_page.h"

namespace {

using pelhor::test::ExampleRun;
using pelhor::test::find_line;
using pelhor::test::numbers_below;
using pelhor::test::ProgramFolder;
using pelhor::test::table_row;
using pelhor::test::value_after;

// The semi-submersible's line in closed form (tests/linestatics/closed_form.h): chain of 900 m, w 1.8
// kN/m, EA 1e8 kN/m2 x pi/4 x 0.15^2, friction 1 on the bed; N and m.
constexpr double chain_w = 1800.0, chain_length = 900.0, chain_friction = 1.0;
const double chain_ea = 1.0e11 * M_PI / 4.0 * 0.15 * 0.15;

// The fairlead tension of the line whose fairlead lies `span` m from its anchor horizontally and
// `height` m above it: Newton's method on the span and height of catenary_span.
double closed_form_tension(double span, double height) {
    double h = 1.0e6, v = 1.0e6;
    for (int k = 0; k < 100; ++k) {
        const auto at = pelhor::test::catenary_span(h, v, chain_w, chain_ea, chain_length, chain_friction);
        const double fx = at.X - span, fz = at.Z - height;
        if (std::fabs(fx) < 1e-7 && std::fabs(fz) < 1e-7) break;
        const double dh = 1e-3 * h, dv = 1e-3 * v;
        const auto ah = pelhor::test::catenary_span(h + dh, v, chain_w, chain_ea, chain_length, chain_friction);
        const auto av = pelhor::test::catenary_span(h, v + dv, chain_w, chain_ea, chain_length, chain_friction);
        const double a = (ah.X - at.X) / dh, b = (av.X - at.X) / dv, c = (ah.Z - at.Z) / dh, d = (av.Z - at.Z) / dv;
        const double det = a * d - b * c;
        h -= (d * fx - b * fz) / det;
        v -= (a * fz - c * fx) / det;
    }
    return std::hypot(h, v);
}

// The horizontal distance from fairlead to anchor of a line pretensioned to 1500 kN with its fairlead
// 185 m above the anchor: bisection on the vertical tension.
double pretension_span() {
    double lo = 1.0e3, hi = 1.4999e6;
    for (int k = 0; k < 200; ++k) {
        const double v = 0.5 * (lo + hi), h = std::sqrt(1.5e6 * 1.5e6 - v * v);
        (pelhor::test::catenary_span(h, v, chain_w, chain_ea, chain_length, chain_friction).Z > 185.0 ? hi : lo) = v;
    }
    const double v = 0.5 * (lo + hi);
    return pelhor::test::catenary_span(std::sqrt(1.5e6 * 1.5e6 - v * v), v, chain_w, chain_ea, chain_length,
                                       chain_friction).X;
}

// The closed-form tensions (kN) of line 1 (fairlead at x 40 m) and line 2 (x -20, y 34.641 m), both
// 15 m below the water line, with the vessel at X1 `x` m, heave `z` m and pitch `pitch_deg`; the
// anchors lie where the 1500 kN pretension at the origin put them, 200 m deep.
std::array<double, 2> tensions_at(double x, double z, double pitch_deg) {
    const double radius = 40.0 + pretension_span();
    const double ct = std::cos(pitch_deg * M_PI / 180.0), st = std::sin(pitch_deg * M_PI / 180.0);
    // fairlead (px, py, 15) of the vessel axes in the global ones: x' = X + ct px + st 15, z' = Z - st px + ct 15
    const auto tension = [&](double px, double py, double direction_deg) {
        const double gx = x + ct * px + st * 15.0, gz = z - st * px + ct * 15.0;
        const double ax = radius * std::cos(direction_deg * M_PI / 180.0), ay = radius * std::sin(direction_deg * M_PI / 180.0);
        return closed_form_tension(std::hypot(ax - gx, ay - py), 200.0 - gz) / 1000.0;
    };
    return {tension(40.0, 0.0, 0.0), tension(-20.0, 34.641, 120.0)};
}

// The semi-submersible's folder with every line pretensioned to `pretension` kN ("550.0") instead of
// 1500; false when semisub.pel no longer holds the three pretensions.
bool semisub_pretensioned(ProgramFolder& dir, const std::string& pretension) {
    pelhor::test::copy_folder(dir, "examples/semisub");
    for (int line = 0; line < 3; ++line)
        if (!pelhor::test::edit_file(dir, "semisub.pel", {{"1500.0        0.0", pretension + "        0.0"}}))
            return false;
    return true;
}

ExampleRun run_semisub(ProgramFolder& dir, const std::string& answer_file) {
    pelhor::test::copy_folder(dir, "examples/semisub");
    return pelhor::test::run_answer_file(dir, "examples/semisub/" + answer_file);
}

// The surge, sway and heave (or yaw) totals of the forces table: the row of `what` below the first
// "STATIC EXTERNAL FORCES" heading at or after `from`.
std::vector<double> force_row(const std::vector<std::string>& report, const std::string& what, int from = 0) {
    const int at = find_line(report, "STATIC EXTERNAL FORCES", from);
    return at < 0 ? std::vector<double>{} : pelhor::test::numbers_of(report, " " + what + " ", at);
}

TEST(SemisubExample, RestoringForceFollowsTheClosedFormCatenary) {
    ProgramFolder dir;
    const auto run = run_semisub(dir, "restoring.inp");
    ASSERT_EQ(run.status, 0);
    // closed-form catenary: restoring force -764.3 kN at 10 m, -1519.7 kN at 20 m north; the largest
    // tension 2298.9 kN at 20 m (lines 2 and 3). The program interpolates its 20-point characteristic
    // tables, hence 1.5 %.
    const auto at10 = table_row(run.report, "* RESTORING FORCE *", 10.0);
    const auto at20 = table_row(run.report, "* RESTORING FORCE *", 20.0);
    ASSERT_GE(at10.size(), 5u);
    ASSERT_GE(at20.size(), 5u);
    EXPECT_NEAR(at10[1], -764.3, 0.015 * 764.3);
    EXPECT_NEAR(at20[1], -1519.7, 0.015 * 1519.7);
    EXPECT_NEAR(at20[2], 0.0, 0.5);  // symmetric pattern: no force across the offset
    EXPECT_NEAR(at20[4], 2298.9, 0.015 * 2298.9);
    ASSERT_EQ(run.plot_files.size(), 1u);
    EXPECT_EQ(dir.text(run.plot_files[0]).rfind("%!PS-Adobe", 0), 0u);
}

TEST(SemisubExample, EquilibriumIn3DofBalancesTheHandSummedForces) {
    ProgramFolder dir;
    const auto run = run_semisub(dir, "equilibrium3.inp");
    ASSERT_EQ(run.status, 0);
    const auto wind = force_row(run.report, "Wind");
    const auto current = force_row(run.report, "Current");
    const auto wave = force_row(run.report, "Wave");
    ASSERT_GE(wind.size(), 1u);
    ASSERT_GE(current.size(), 1u);
    ASSERT_GE(wave.size(), 1u);
    EXPECT_NEAR(wind[0], 612.5, 0.1);
    EXPECT_NEAR(current[0], 512.5, 0.1);
    // mean drift: 2 * integral of S(w) C(w) over the JONSWAP spectrum gives 20.4 kN; the program
    // integrates on its own frequency grid, within 5 %
    EXPECT_NEAR(wave[0], 20.4, 0.05 * 20.4);
    // closed-form catenary: the three lines hold 1144.6 kN at 15.18 m north
    const auto eq = numbers_below(run.report, "* EQUILIBRIUM POSITION *", 5);
    ASSERT_EQ(eq.size(), 3u);
    EXPECT_NEAR(eq[0], 15.18, 0.15);
    EXPECT_NEAR(eq[1], 0.0, 0.01);
}

TEST(SemisubExample, EquilibriumIn6DofAddsHeaveAndPitch) {
    ProgramFolder dir;
    const auto run = run_semisub(dir, "equilibrium6.inp");
    ASSERT_EQ(run.status, 0);
    // moments of the hand-summed forces: wind 612.5 kN at 25 m above, current 512.5 kN at 10 m below
    const int moments = find_line(run.report, "Roll comp.");
    ASSERT_GE(moments, 0);
    const auto wind = pelhor::test::numbers_of(run.report, " Wind ", moments);
    const auto current = pelhor::test::numbers_of(run.report, " Current ", moments);
    ASSERT_GE(wind.size(), 2u);
    ASSERT_GE(current.size(), 2u);
    EXPECT_NEAR(wind[1], -15312.5, 0.5);
    EXPECT_NEAR(current[1], 5125.0, 0.5);
    const auto eq = numbers_below(run.report, "* EQUILIBRIUM POSITION *", 5);
    ASSERT_EQ(eq.size(), 6u);
    // X: the closed-form 3-DOF offset is 15.18 m; the fairleads' pitch and heave change it by a few cm
    EXPECT_NEAR(eq[0], 15.2, 0.3);
    // Z: the lines pull down 2961 kN at that offset (closed-form catenary), over C33 = 4548.9 kN/m
    EXPECT_NEAR(eq[2], 0.651, 0.03);
    // pitch: the external pitch moment -10187.5 kNm over C55 = 1.1772e6 kNm/rad gives -0.496 deg; the
    // lines add a little
    EXPECT_NEAR(eq[4], -0.50, 0.05);
}

TEST(SemisubExample, TensionPastTmaxBetweenTheTwoLevelsIsWarned) {
    // tmax 2000 kN: at the 6-DOF equilibrium the fairleads of lines 2 and 3 lie between the two levels
    // of their tables, beyond the end of one of them; the tension blended from both is past tmax
    ProgramFolder dir;
    pelhor::test::copy_folder(dir, "examples/semisub");
    ASSERT_TRUE(pelhor::test::edit_file(dir, "semisub.pel", {{"200.0        8000.0", "200.0        2000.0"}}));
    const auto run = pelhor::test::run_answer_file(dir, "examples/semisub/equilibrium6.inp");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto eq = numbers_below(run.report, "* EQUILIBRIUM POSITION *", 5);
    ASSERT_EQ(eq.size(), 6u);
    // the closed-form catenary there: lines 2 and 3 (mirror images) past 2000 kN, line 1 well below
    const auto closed = tensions_at(eq[0], eq[2], eq[4]);
    ASSERT_GT(closed[1], 2000.0);
    ASSERT_LT(closed[0], 1900.0);
    for (const int line : {1, 2, 3}) {
        const std::string text = " Tension in Line" + std::string(line < 10 ? "  " : " ") + std::to_string(line) + " (";
        const auto warned = pelhor::test::numbers_of(run.report, text);
        if (line == 1) {
            EXPECT_TRUE(warned.empty()) << "line 1";
            continue;
        }
        // the tension used, within the tables' 1.5 % of the closed form
        ASSERT_EQ(warned.size(), 2u) << "line " << line;
        EXPECT_NEAR(warned[1], closed[1], 0.015 * closed[1]) << "line " << line;
        EXPECT_GT(warned[1], 2000.0) << "line " << line;
    }
    EXPECT_GE(find_line(run.report, "tmax =  2000. kN; beyond it the table is extrapolated."), 0);
    // the warning names the level whose table was overrun: the guide shows line 2's as it is
    const int banner = find_line(run.report, " *********** WARNING from EQPOS ************");
    ASSERT_GE(banner, 0);
    std::string shown;
    for (int k = 0; k < 6; ++k) shown += run.report.at(static_cast<std::size_t>(banner + k)) + "\n";
    EXPECT_NE(shown.find(" Table of level 1 (ZL =  185.00 m) at the line's distance:"), std::string::npos) << shown;
    const std::string guide = pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/menus.md");
    EXPECT_NE(guide.find("```\n" + shown + "```"), std::string::npos) << shown;
}

TEST(SemisubExample, MotionsMatchTheHydrostaticPeriodAndTheSpectralIntegral) {
    ProgramFolder dir;
    const auto run = run_semisub(dir, "motion.inp");
    ASSERT_EQ(run.status, 0);
    const int eig = find_line(run.report, "*** Eigenvalues ***");
    ASSERT_GE(eig, 0);
    // the largest damped natural frequency is the heave mode, whose period is the hydrostatic one: the
    // lines' heave stiffness (the two table levels follow the fairleads' depth) adds under 1 %
    double largest = 0.0;
    for (int i = eig + 1; i < static_cast<int>(run.report.size()); ++i) {
        const std::string& l = run.report[static_cast<std::size_t>(i)];
        if (l.find("Eigenvectors") != std::string::npos) break;
        const auto open = l.find('('), comma = l.find(',');
        if (open == std::string::npos || comma == std::string::npos) continue;
        const double re = std::stod(l.substr(open + 1, comma - open - 1));
        const double im = std::stod(l.substr(comma + 1));
        EXPECT_LT(re, 0.0) << l;  // every mode damped
        largest = std::max(largest, im);
    }
    EXPECT_NEAR(largest, 0.25491, 0.005 * 0.25491);
    // WF surge: 2 sqrt(m0) = 1.207 m, zero crossing 9.47 s; WF heave 0.199 m
    const int wf = find_line(run.report, "* WF MOTION *");
    ASSERT_GE(wf, 0);
    const auto surge = value_after(run.report, "Significant amplitude", wf);
    const auto tz = value_after(run.report, "Zero crossing period", wf);
    const int heave = find_line(run.report, "HEAVE", wf);
    const auto heave_sig = value_after(run.report, "Significant amplitude", heave);
    ASSERT_FALSE(surge.empty());
    ASSERT_FALSE(tz.empty());
    ASSERT_FALSE(heave_sig.empty());
    EXPECT_NEAR(surge[0], 1.207, 0.03 * 1.207);
    EXPECT_NEAR(tz[0], 9.47, 0.02 * 9.47);
    EXPECT_NEAR(heave_sig[0], 0.199, 0.05 * 0.199);
    // LF surge: the guide's 1.49 m standard deviation; plausible as the slow drift of a 186 s surge
    // mode with 10 % of critical damping under 20 kN of mean drift
    const int lf = find_line(run.report, "* LF MOTION *");
    ASSERT_GE(lf, 0);
    const auto lf_std = value_after(run.report, "Standard deviation", lf);
    ASSERT_FALSE(lf_std.empty());
    EXPECT_NEAR(lf_std[0], 1.49, 0.1);

    // "Spectrum width parameter" is epsilon^2 = 1 - m2^2/(m0 m4), not epsilon: the moments of the surge
    // response by hand, the JONSWAP sea (Hs 4 m, Tp 10 s, gamma 3.3, beta 1.25, sigma 0.07 / 0.09; its
    // level cancels) on the guide's grid of 200 equal steps up to 4 wp, times the squared surge transfer
    // function of make_korpa.py, e^(-k 10) (k = w^2/g), interpolated linearly between its table
    // frequencies and held at its end values outside them
    const auto surge_rao = [](double w) { return pelhor::test::semisub_surge_rao(w); };
    const double wp = 2.0 * M_PI / 10.0, dw = 4.0 * wp / 200.0;
    double m[3] = {0.0, 0.0, 0.0};  // m0, m2, m4
    for (int i = 1; i <= 200; ++i) {
        const double w = i * dw, sigma = w <= wp ? 0.07 : 0.09;
        const double s = std::pow(w, -5.0) * std::exp(-1.25 * std::pow(wp / w, 4.0)) *
                         std::pow(3.3, std::exp(-std::pow(w - wp, 2.0) / (2.0 * sigma * sigma * wp * wp))) *
                         std::pow(surge_rao(w), 2.0);
        const double weight = (i == 1 || i == 200) ? 0.5 : 1.0;
        for (int n = 0; n < 3; ++n) m[n] += weight * s * std::pow(w, 2.0 * n);
    }
    const double eps2 = 1.0 - m[1] * m[1] / (m[0] * m[2]);
    const auto width = value_after(run.report, "Spectrum width parameter", wf);
    ASSERT_FALSE(width.empty());
    EXPECT_NEAR(width[0], eps2, 0.01 * eps2);
    EXPECT_GT(std::fabs(width[0] - std::sqrt(eps2)), 0.2);
    // the guide's figures: 0.1578, whose root is 0.397
    EXPECT_NEAR(width[0], 0.1578, 0.00005);

    // The LF damping adds the current's drag on the vessel's velocity to the file's linear damping
    // (2.0e5 N s/m in surge and sway, semisub.kor 23601, 23602); the wind adds none. By hand, current
    // 1.0 m/s towards north on c = 5.125e5 N/(m/s)^2: surge, along the current, d(c u^2)/du = 2 c U;
    // sway, across it, c U times the slope of the table's sway coefficient at 0 degrees, linear between
    // 0 and 45 degrees: sin 45 deg / (pi/4). The wind's 2 x 1531.25 x 20 = 61250 would show in surge.
    const int damping = find_line(run.listing, "**** Damping matrix ***");
    ASSERT_GE(damping, 0);
    const auto row1 = pelhor::test::all_numbers(run.listing[static_cast<std::size_t>(damping + 1)]);
    const auto row2 = pelhor::test::all_numbers(run.listing[static_cast<std::size_t>(damping + 2)]);
    ASSERT_EQ(row1.size(), 6u);
    ASSERT_EQ(row2.size(), 6u);
    const double c = 5.125e5, current = 1.0;
    EXPECT_NEAR(row1[0], 2.0e5 + 2.0 * c * current, 1e-3 * row1[0]);
    EXPECT_NEAR(row2[1], 2.0e5 + c * current * std::sin(M_PI / 4.0) / (M_PI / 4.0), 1e-3 * row2[1]);
    // the guide's figures, as printed
    EXPECT_NE(run.listing[static_cast<std::size_t>(damping + 1)].find("0.12249E+07"), std::string::npos);
    EXPECT_NE(run.listing[static_cast<std::size_t>(damping + 2)].find("0.66142E+06"), std::string::npos);
    const std::string guide = pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/menus.md");
    EXPECT_NE(guide.find("\"Spectrum width parameter\" is epsilon^2 = 1 - m2^2/(m0 m4)"), std::string::npos);
    EXPECT_NE(guide.find("prints 0.1578, an epsilon of 0.397"), std::string::npos);
    EXPECT_NE(guide.find("prints a surge damping of 0.12249E+07"), std::string::npos);
    EXPECT_NE(guide.find("Its sway damping 0.66142E+06"), std::string::npos);
}

// The same VESSEL MOTION three times at one position prints the same LF rows: the statistics are
// those of the linear model the run prints, not of the linearisation's last blend, whose weakly driven
// motions (heave, pitch) and unexcited ones (sway, roll, yaw) kept part of where it started (the first
// visit from 1 m and 0.1 m/s, the next ones from the visit before).
TEST(SemisubExample, SameMotionCommandPrintsTheSameLowFrequencyRowsOnEveryVisit) {
    ProgramFolder dir;
    pelhor::test::copy_folder(dir, "examples/semisub");
    const std::string answers = dir.text("motion.inp");
    const auto from = answers.find(" VESSEL MOTION "), to = answers.find(" Terminate");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    std::string visit = " VESSEL MOTION\n LF MOTION\n VESSEL ORIGIN\n NO\n NO\n YES\n Return\n";
    const auto run = pelhor::test::run_answer_text(dir, answers.substr(0, from) + visit + visit + visit + answers.substr(to));
    ASSERT_EQ(run.status, 0);
    std::vector<std::vector<std::string>> tables;
    for (int at = find_line(run.report, "* LF MOTION *"); at >= 0; at = find_line(run.report, "* LF MOTION *", at + 1)) {
        const int end = find_line(run.report, "LF offset", at);
        ASSERT_GT(end, at);
        tables.emplace_back(run.report.begin() + at, run.report.begin() + end);
    }
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[1], tables[0]);
    EXPECT_EQ(tables[2], tables[0]);
    // the sea, wind and current run along the semi's plane of symmetry: sway, roll and yaw at rest
    for (const char* motion : {"SWAY", "ROLL", "YAW"}) {
        const int at = find_line(tables[0], motion);
        ASSERT_GE(at, 0) << motion;
        for (const char* label : {"Standard deviation", "Zero crossing period"})
            EXPECT_EQ(value_after(tables[0], label, at).at(0), 0.0) << motion << " " << label;
    }
    const std::string guide = pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/menus.md");
    EXPECT_NE(guide.find("the same command at the same position prints\n  the same LF rows whatever ran before"),
              std::string::npos);
    EXPECT_NE(guide.find("prints 0.00 in every row, its zero-crossing period too"), std::string::npos);
}

TEST(SemisubExample, LineTensionsByThreeMethods) {
    ProgramFolder dir;
    const auto run = run_semisub(dir, "tensions.inp");
    ASSERT_EQ(run.status, 0);
    const std::string max_table = "* MAXIMUM LINE TENSIONS. LF AND WF MOTION *";
    const int qs = find_line(run.report, max_table);
    const int simplified = find_line(run.report, max_table, qs + 1);
    const int element = find_line(run.report, max_table, simplified + 1);
    const int minimum = find_line(run.report, "* MINIMUM LINE TENSIONS. LF AND WF MOTION *");
    ASSERT_GE(qs, 0);
    ASSERT_GE(simplified, 0);
    ASSERT_GE(element, 0);
    ASSERT_GE(minimum, 0);
    const auto q1 = table_row(run.report, max_table, 1, qs), q2 = table_row(run.report, max_table, 2, qs);
    const auto s2 = table_row(run.report, max_table, 2, simplified);
    const auto e2 = table_row(run.report, max_table, 2, element);
    const auto m2 = table_row(run.report, "MINIMUM LINE TENSIONS", 2, minimum);
    ASSERT_GE(q1.size(), 9u);
    ASSERT_GE(q2.size(), 9u);
    ASSERT_GE(s2.size(), 9u);
    ASSERT_GE(e2.size(), 9u);
    ASSERT_GE(m2.size(), 9u);
    // static tensions at the 6-DOF equilibrium, where the vessel has sunk and trimmed: closed-form
    // catenaries to the fairleads' own positions (two table levels follow their depth)
    const auto eq = numbers_below(run.report, "* EQUILIBRIUM POSITION *", 5);
    ASSERT_EQ(eq.size(), 6u);
    const auto closed = tensions_at(eq[0], eq[2], eq[4]);
    EXPECT_NEAR(q1[1], closed[0], 0.01 * closed[0]);
    EXPECT_NEAR(q2[1], closed[1], 0.01 * closed[1]);
    // the table adds up: maximum total = WF base + maximum WF; safety factor = 15000 kN / maximum total
    EXPECT_NEAR(q2[7], q2[4] + q2[6], 0.2);
    EXPECT_NEAR(q2[8], 15000.0 / q2[7], 0.01);
    // the guide's figures: quasi-static 2322.7 kN, simplified dynamic 2562.5 kN; the dynamic models add
    // the line's own dynamics, so they lie above the quasi-static one
    EXPECT_NEAR(q2[7], 2322.7, 0.02 * 2322.7);
    EXPECT_NEAR(s2[7], 2562.5, 0.02 * 2562.5);
    EXPECT_GT(s2[6], q2[6]);
    // the element method (2849.8 kN in the guide) also lies above; its WF standard deviation comes from
    // the same linearised sea state as the simplified model's and agrees with it within a few per cent,
    // while its extreme, from the second pass on the sea scaled to the extreme level, takes the drag's
    // growth with the motion and lies above the simplified model's Rayleigh extreme
    EXPECT_GT(e2[7], q2[7]);
    EXPECT_NEAR(e2[5], s2[5], 0.05 * s2[5]);
    EXPECT_GT(e2[6], s2[6]);
    EXPECT_NEAR(e2[7], e2[4] + e2[6], 0.2);
    EXPECT_NEAR(e2[7], 2849.8, 0.05 * 2849.8);
    // the README quotes the total as printed: 2849.8 kN for lines 2 and 3, which lie mirror-wise
    const auto e3 = table_row(run.report, max_table, 3, element);
    ASSERT_GE(e3.size(), 9u);
    EXPECT_NEAR(e2[7], 2849.8, 0.05);
    EXPECT_NEAR(e3[7], 2849.8, 0.05);
    const std::string readme =
        pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "examples/semisub/README.md");
    EXPECT_NE(readme.find("2849.8 kN element method (its WF standard deviation 95.4 kN, Max WF 657.9 kN;"),
              std::string::npos);
    // the guide's WF standard deviation and maximum of the element method, 95.4 and 657.9 kN, with the
    // fairlead's orbit as the vessel file describes it
    EXPECT_NEAR(e2[5], 95.4, 0.05);
    EXPECT_NEAR(e2[6], 657.9, 0.05);
    // line 1's safety factor from its node tensions (README and menus: 11.38, not 15000/1314.3 = 11.41)
    const auto e1 = table_row(run.report, max_table, 1, element);
    ASSERT_GE(e1.size(), 9u);
    EXPECT_NEAR(e1[7], 1314.3, 0.05);
    EXPECT_NEAR(e1[8], 11.38, 0.005);
    EXPECT_NE(readme.find("line 1 11.38, not 15000/1314.3 = 11.41"), std::string::npos);
    const std::string menus = pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/menus.md");
    EXPECT_NE(menus.find("line 1: 11.38, not\n15000/1314.3 = 11.41"), std::string::npos);
    // minimum: the same static tension, minimum total = WF base - minimum WF
    EXPECT_NEAR(m2[1], q2[1], 0.1);
    EXPECT_NEAR(m2[7], m2[4] + m2[6], 0.2);
    EXPECT_LT(m2[7], m2[1]);
    ASSERT_EQ(run.plot_files.size(), 2u);
}

// tensions.inp with its SIMPLIFIED DYNAMIC MODEL run answered Y to "Show load on anchor": the model
// takes no change of the dynamic tension along the line, so the anchor table's WF columns are the
// fairlead's. Line 1's anchor carries nothing statically (its grounded chain's friction, 1.0 x 1.8 kN/m
// over some 500 m, takes the whole horizontal tension) and still shows the fairlead row's StD WF and
// Max WF, as the guide says with its figures.
TEST(SemisubExample, SimplifiedModelAnchorOfAGroundedLineShowsTheFairleadsWfValues) {
    ProgramFolder dir;
    pelhor::test::copy_folder(dir, "examples/semisub");
    std::string answers = dir.text("tensions.inp");
    const std::size_t simplified = answers.find(" SIMPLIFIED DYNAMIC MODEL");
    ASSERT_NE(simplified, std::string::npos);
    const std::string no_anchor = " NO                            ' Show load on anchor";
    const std::size_t anchor = answers.find(no_anchor, simplified);
    ASSERT_NE(anchor, std::string::npos);
    answers.replace(anchor, no_anchor.size(), " YES                           ' Show load on anchor");
    const auto run = pelhor::test::run_answer_text(dir, answers);
    ASSERT_EQ(run.status, 0);
    // the second table of maxima, the simplified model's, the only one followed by an anchor table
    const int lines = find_line(run.report, "* MAXIMUM LINE TENSIONS. LF AND WF MOTION *",
                                find_line(run.report, "* MAXIMUM LINE TENSIONS. LF AND WF MOTION *") + 1);
    const int anchors = find_line(run.report, "* MAXIMUM ANCHOR LOAD (kN). LF AND WF MOTION *");
    ASSERT_GE(lines, 0);
    ASSERT_GT(anchors, lines);
    EXPECT_GT(find_line(run.report, "WF tensions calculated using simplified dynamic model", anchors), anchors);
    const auto top = table_row(run.report, "* MAXIMUM LINE TENSIONS. LF AND WF MOTION *", 1, lines);
    const auto bottom = table_row(run.report, "* MAXIMUM ANCHOR LOAD (kN). LF AND WF MOTION *", 1, anchors);
    ASSERT_EQ(top.size(), 10u);
    ASSERT_EQ(bottom.size(), 8u);  // line, static, StD LF, Max LF, WF base, StD WF, Max WF, Max Tot
    EXPECT_EQ(bottom[1], 0.0);
    EXPECT_EQ(bottom[5], top[5]);
    EXPECT_EQ(bottom[6], top[6]);
    EXPECT_EQ(bottom[5], 47.0);
    EXPECT_EQ(bottom[6], 212.9);
    const std::string guide = pelhor::test::joined_text(
        pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/menus.md"));
    EXPECT_NE(guide.find(pelhor::test::joined_text(
                  "so an anchor on a grounded line, whose static load is 0.0 kN, still shows the fairlead's WF "
                  "standard deviation and maximum (the semi-submersible of "
                  "[`tensions.inp`](../examples/semisub/tensions.inp), its SIMPLIFIED DYNAMIC MODEL answered Y to "
                  "`Show load on anchor ? (N)`: line 1's anchor, static 0.0 kN, shows StD WF 47.0 and Max WF "
                  "212.9 kN, the fairlead's).")),
              std::string::npos);
}

TEST(SemisubExample, SlackLineKeepsItsRowsInTheMinimumAndTheDynamicMethods) {
    // tensions.inp with every line pretensioned to 550 or 450 kN instead of 1500: at the equilibrium in
    // the storm line 1 hangs nearly or wholly slack. Its slack limit, the chain of 1.8 kN/m hanging
    // straight down the 185 m from fairlead to anchor, is 333.0 kN: a minimum can go no lower at the mean
    // fairlead height (3 DOF; 6 DOF below), and the segment's tension at its anchor end, which governs
    // the minimum, is 0 (safety factor 99.99). At 450 kN in 3 DOF the line lies
    // slack at the equilibrium itself: the two dynamic methods, which start from the line's catenary,
    // say so for line 1 and compute lines 2 and 3. Every run ends 0.
    const double slack_limit = 1.8 * 185.0;
    struct Case {
        const char* dof;
        const char* pretension;
        bool slack_at_rest;
    };
    for (const Case& c : {Case{"3", "550.0", false}, Case{"6", "550.0", false}, Case{"3", "450.0", true}}) {
        SCOPED_TRACE(std::string(c.dof) + " DOF, " + c.pretension + " kN");
        ProgramFolder dir;
        ASSERT_TRUE(semisub_pretensioned(dir, c.pretension));
        std::string answers = dir.text("tensions.inp");
        answers.replace(answers.find(" 6 "), 3, std::string(" ") + c.dof + " ");
        // the minimum's rows per segment
        const std::size_t minimum = answers.find(" MINIMUM LINE TENSIONS");
        ASSERT_NE(minimum, std::string::npos);
        answers.replace(answers.find(" NO ", answers.find("QUASI-STATIC", minimum)), 4, " YES ");
        const auto run = pelhor::test::run_answer_text(dir, answers);
        ASSERT_EQ(run.status, 0);
        const std::string max_table = "* MAXIMUM LINE TENSIONS. LF AND WF MOTION *";
        const std::string min_table = "* MINIMUM LINE TENSIONS. LF AND WF MOTION *";
        const int qs = find_line(run.report, max_table);
        const int simplified = find_line(run.report, max_table, qs + 1);
        const int element = find_line(run.report, max_table, simplified + 1);
        const int lowest = find_line(run.report, min_table);
        ASSERT_GE(qs, 0);
        ASSERT_GT(simplified, qs);
        ASSERT_GT(element, simplified);
        ASSERT_GT(lowest, element);
        // quasi-static maximum: never below the slack limit
        const auto q1 = table_row(run.report, max_table, 1, qs);
        ASSERT_EQ(q1.size(), 10u);
        EXPECT_GE(q1[1], slack_limit - 0.05);
        if (c.slack_at_rest) {
            EXPECT_NEAR(q1[1], slack_limit, 0.05);
        }
        // the minimum, per segment (line, segment, static ... minimum total, factor): the anchor end
        const auto m1 = table_row(run.report, min_table, 1, lowest);
        ASSERT_EQ(m1.size(), 10u);
        EXPECT_EQ(m1[1], 1.0);
        EXPECT_NEAR(m1[8], 0.0, 0.05);
        EXPECT_NEAR(m1[9], 99.99, 0.005);
        // the dynamic methods: line 1 computed, or said to lie slack, and lines 2 and 3 computed
        for (const int table : {simplified, element}) {
            const int row = find_line(run.report, "   1  ", table + 4);
            ASSERT_GE(row, 0);
            if (c.slack_at_rest) {
                EXPECT_EQ(run.report.at(static_cast<std::size_t>(row)), "   1       **  Lies slack: no dynamic tension  **");
            } else {
                EXPECT_EQ(table_row(run.report, max_table, 1, table).size(), 10u);
            }
            EXPECT_EQ(table_row(run.report, max_table, 2, table).size(), 10u);
        }
        if (c.slack_at_rest) {
            EXPECT_NE(find_line(run.listing, " Line  1 lies slack at its WF base position"), -1);
            EXPECT_NE(find_line(run.listing, "the element method cannot take it"), -1);
        }
    }
    // the minimum's total at the fairlead (rows per line): the minimum in 3 DOF at 550 kN comes to the
    // slack limit at the mean height, but it is looked up with the fairlead moved lower (the WF motion
    // along the tension's gradient, between the table's levels 185 and 180 m), where the line still
    // hangs as a catenary: at report detail 3 its block is that catenary, whose horizontal tension, T
    // less 1.8 kN/m over a height between 180 and 185 m, lies between 0 and 9 kN, 0 at the anchor
    ProgramFolder dir;
    ASSERT_TRUE(semisub_pretensioned(dir, "550.0"));
    std::string answers = dir.text("tensions.inp");
    answers.replace(answers.find(" 6 "), 3, " 3 ");
    answers.insert(answers.find(" READ SYSTEM"), " @ FILE 3\n");
    const auto run = pelhor::test::run_answer_text(dir, answers);
    ASSERT_EQ(run.status, 0);
    const auto m1 = table_row(run.report, "* MINIMUM LINE TENSIONS. LF AND WF MOTION *", 1);
    ASSERT_EQ(m1.size(), 10u);
    EXPECT_NEAR(m1[7], slack_limit, 0.05);
    EXPECT_NEAR(m1[8], 99.99, 0.005);
    const int along = find_line(run.report, "*  Minimum tensions along the line *");
    ASSERT_GE(along, 0);
    EXPECT_NEAR(value_after(run.report, "Top Tension", along).at(0), slack_limit, 0.05);
    EXPECT_NEAR(value_after(run.report, "Tension at Anchor", along).at(0), 0.0, 0.005);
    EXPECT_GT(value_after(run.report, "Horizontal Component of Top Tension", along).at(0), 0.5);
    EXPECT_LT(value_after(run.report, "Horizontal Component of Top Tension", along).at(0), 9.0);
    EXPECT_NEAR(value_after(run.report, "Horizontal Component of Top Tension", along).at(0), 4.3, 0.05);
    // the guide's words and numbers
    const std::string guide = pelhor::test::joined_text(
        pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/menus.md"));
    for (const char* said : {"\"**  Lies slack: no dynamic tension  **\"", "1.8 kN/m over the 185 m from fairlead to anchor: 333.0 kN",
                             "the anchor governs with 0.0 kN and the safety factor 99.99",
                             "base position (its fairlead nearer the anchor than its characteristic's first distance): the"})
        EXPECT_NE(guide.find(pelhor::test::joined_text(said)), std::string::npos) << said;
}

// The quasi-static minimum of line 1 in tensions.inp, pretensioned to 550 kN, in 6 DOF, in double
// precision. The quasi-static method moves the fairlead in the plane of horizontal distance XL and
// height ZL over the anchor along the unit gradient u of the tension, by the fairlead's motion along
// that direction (inclined towards the anchor and down in a minimum), and looks the tension up in the
// line's characteristic table: the LF motion along u at the static point x0, the WF motion along u
// at x0 less the LF significant offset; the total at x0 - (significant WF + extreme LF) or x0 -
// (significant LF + extreme WF), whichever offset is longer. The table is built here as the program's
// characteristic describes it (semisub.pel: 20 points from the line hanging straight down to the bed,
// 1.8 kN/m x ZL, to tmax 8000 kN, the points' tensions spaced by the squares of their numbers; levels
// ZL 185 and 180 m): each point's distance by the elastic catenary with bed friction in closed form
// (tests/linestatics/closed_form.h); looked up by the quadratic through the point before the interval
// and the next two (the straight line through the first two where its slope at the first comes out
// negative), straight between the levels and beyond them.
struct CharacteristicTableReference {
    static constexpr double tmax = 8.0e6, levels[2] = {185.0, 180.0};
    static constexpr int points = 20;
    std::array<std::array<double, points>, 2> x{}, t{};

    CharacteristicTableReference() {
        for (int k = 0; k < 2; ++k) {
            const double tmin = chain_w * levels[k], step = (tmax - tmin) / (points - 1);
            for (int i = 0; i < points; ++i) {
                t[k][i] = tmin + i * i * step / (points - 1);
                x[k][i] = span_at_tension(t[k][i], levels[k]);
            }
        }
    }
    // The span of the line whose fairlead tension is T at `height` above the anchor: bisection on the
    // vertical force V (the height grows with V at a given T).
    static double span_at_tension(double T, double height) {
        double lo = 0.0, hi = T;
        for (int n = 0; n < 200; ++n) {
            const double v = 0.5 * (lo + hi);
            (pelhor::test::catenary_span(std::sqrt(T * T - v * v), v, chain_w, chain_ea, chain_length, chain_friction).Z >
                     height
                 ? hi
                 : lo) = v;
        }
        const double v = 0.5 * (lo + hi);
        return pelhor::test::catenary_span(std::sqrt(T * T - v * v), v, chain_w, chain_ea, chain_length, chain_friction).X;
    }
    // The table's look-up of `values` at `key` over the abscissae `keys`.
    static double look_up(const std::array<double, points>& keys, const std::array<double, points>& values, double key) {
        if (key < keys[0]) return values[0];
        if (key > keys[points - 1])
            return values[points - 2] +
                   (key - keys[points - 2]) * (values[points - 1] - values[points - 2]) / (keys[points - 1] - keys[points - 2]);
        int i = points - 1;
        for (int j = 1; j < points; ++j)
            if (key <= keys[j]) {
                i = j;
                break;
            }
        const int i0 = i == points - 1 ? points - 3 : i - 1;
        const double h1 = keys[i0 + 1] - keys[i0], h2 = keys[i0 + 2] - keys[i0];
        const double s1 = (values[i0 + 1] - values[i0]) / h1, s2 = (values[i0 + 2] - values[i0]) / h2;
        double a = (s2 - s1) / (h2 - h1), b = s1 - a * h1;
        if (b < 0.0) a = 0.0, b = s1;
        const double d = key - keys[i0];
        return values[i0] + d * (b + a * d);
    }
    double level_tension(int k, double X) const { return look_up(x[k], t[k], X); }
    double tension(double X, double Z) const {
        if (std::fabs(Z - levels[0]) < 0.001) return level_tension(0, X);
        const double w1 = (Z - levels[1]) / (levels[0] - levels[1]);
        return w1 * level_tension(0, X) + (1.0 - w1) * level_tension(1, X);
    }
    // unit gradient by steps of 1 m, as the method takes it
    std::array<double, 2> unit_gradient(double X, double Z) const {
        const double t0 = tension(X, Z), gx = tension(X + 1.0, Z) - t0, gz = tension(X, Z + 1.0) - t0;
        const double n = std::hypot(gx, gz);
        return n >= 0.01 ? std::array<double, 2>{gx / n, gz / n} : std::array<double, 2>{1.0, 0.0};
    }
    // the anchor's distance from the fairlead laid by its pretension T at the initial position (ZL 185
    // m): the distance column looked up by the tension
    double laid_span(double T) const { return look_up(t[0], x[0], T); }
};

// The fairlead's motion along a direction in the vessel's plane through line 1 (towards its anchor,
// inclined `down_deg` below the horizontal), as VESSEL MOTION prints it for WF + LF at that point and
// direction: {WF significant, WF extreme, LF significant, LF extreme} (m).
std::array<double, 4> fairlead_motion(const std::string& answers, double down_deg, const std::string& pretension = "550.0") {
    ProgramFolder dir;
    if (!semisub_pretensioned(dir, pretension)) return {};
    const std::string motion = " VESSEL RESPONSE COMPUTATIONS\n VESSEL MOTION\n WF + LF MOTION\n POINT AND DIRECTION\n"
                               " 40\n 0\n 15\n 0\n " + std::to_string(-down_deg) + "\n n\n n\n n\n Return\n Terminate\n";
    const auto run = pelhor::test::run_answer_text(dir, answers.substr(0, answers.find(" Terminate ")) + motion);
    const auto& out = run.listing;
    const int wf = find_line(out, "* WF MOTION *"), lf = find_line(out, "* LF MOTION *");
    if (run.status != 0 || wf < 0 || lf < 0) return {};
    return {value_after(out, "Significant amplitude", wf).at(0), value_after(out, "Estimated maximum", wf).at(0),
            value_after(out, "Significant amplitude", lf).at(0), value_after(out, "Estimated maximum", lf).at(0)};
}

// tensions.inp pretensioned to 550 kN in 6 DOF: line 1's quasi-static minimum (printed 329.6 kN) and
// its static tension against the reference above; inputs taken from the program: the equilibrium it
// prints and the fairlead's motion along the two gradient directions (VESSEL MOTION, WF + LF at the
// fairlead and direction, 2 decimals). Along the gradient, some 74 deg below the horizontal, the LF
// and WF motions take the fairlead 3 m down in ZL and less than 1 m nearer the anchor: the line is
// not slack at the minimum (laid straight down to the bed at that height it would reach the bed 9 m
// nearer the anchor), so its minimum is the table's catenary tension there, not the slack limit at
// the fairlead's height.
TEST(SemisubExample, SlackLineMinimumIn6DofIsTheTablesTensionAlongTheGradient) {
    ProgramFolder dir;
    ASSERT_TRUE(semisub_pretensioned(dir, "550.0"));
    const std::string answers = dir.text("tensions.inp");
    std::string detailed = answers;
    detailed.insert(detailed.find(" READ SYSTEM"), " @ FILE 3\n");
    const auto run = pelhor::test::run_answer_text(dir, detailed);
    ASSERT_EQ(run.status, 0);
    const auto eq = numbers_below(run.report, "* EQUILIBRIUM POSITION *", 5);
    ASSERT_EQ(eq.size(), 6u);
    const auto m1 = table_row(run.report, "* MINIMUM LINE TENSIONS. LF AND WF MOTION *", 1);
    ASSERT_EQ(m1.size(), 10u);

    const CharacteristicTableReference ref;
    // line 1's anchor on the X axis, laid from the fairlead at (40, 0, 15); the fairlead at the
    // equilibrium (X1, heave, pitch; X3 down, a positive pitch raising the bow)
    const double anchor_x = 40.0 + ref.laid_span(550.0e3);
    const double pitch = eq[4] * M_PI / 180.0, ct = std::cos(pitch), st = std::sin(pitch);
    const double fx = eq[0] + ct * 40.0 + st * 15.0, fz = eq[2] - st * 40.0 + ct * 15.0;
    const std::array<double, 2> x0{anchor_x - fx, 200.0 - fz};
    const auto down = [](const std::array<double, 2>& u) { return std::atan2(u[1], u[0]) * 180.0 / M_PI; };
    const auto u0 = ref.unit_gradient(x0[0], x0[1]);
    const auto lf = fairlead_motion(answers, down(u0));
    ASSERT_GT(lf[3], 0.0);
    const auto u1 = ref.unit_gradient(x0[0] - lf[2] * u0[0], x0[1] - lf[2] * u0[1]);
    const auto wf = fairlead_motion(answers, down(u1));
    ASSERT_GT(wf[1], 0.0);
    const double sl = lf[2], el = lf[3], sw = wf[0], ew = wf[1];
    const bool wf_significant = std::hypot(sw * u1[0] + el * u0[0], sw * u1[1] + el * u0[1]) >
                                std::hypot(sl * u0[0] + ew * u1[0], sl * u0[1] + ew * u1[1]);
    const std::array<double, 2> lowest = wf_significant
                                             ? std::array<double, 2>{x0[0] - sw * u1[0] - el * u0[0], x0[1] - sw * u1[1] - el * u0[1]}
                                             : std::array<double, 2>{x0[0] - sl * u0[0] - ew * u1[0], x0[1] - sl * u0[1] - ew * u1[1]};
    EXPECT_NEAR(m1[1], ref.tension(x0[0], x0[1]) / 1000.0, 0.06);
    EXPECT_NEAR(m1[7], ref.tension(lowest[0], lowest[1]) / 1000.0, 0.06);
    // not slack there: the line hanging straight down to the bed at that height reaches the bed 9 m
    // nearer the anchor, and the slack limit there is well below the minimum
    EXPECT_GT(lowest[0] - CharacteristicTableReference::span_at_tension(1800.0 * lowest[1], lowest[1]), 5.0);
    EXPECT_GT(m1[7], 1.8 * lowest[1] + 2.0);
    // the guide's words and numbers
    EXPECT_NEAR(x0[1] - lowest[1], 3.0, 0.2);
    EXPECT_LT(x0[0] - lowest[0], 1.0);
    EXPECT_NEAR(m1[7], 329.6, 0.05);
    // at report detail 3 the minimum's block is the line where the minimum was found: the catenary at
    // that top tension with the fairlead 3 m lower (closed form), not the line hanging straight down
    // from the fairlead's mean height
    const auto there = pelhor::test::catenary_on_bed(m1[7] * 1000.0, chain_w, chain_ea, chain_length, lowest[1]);
    const int along = find_line(run.report, "*  Minimum tensions along the line *");
    ASSERT_GE(along, 0);
    EXPECT_EQ(value_after(run.report, "Line number", along).at(0), 1.0);
    EXPECT_NEAR(value_after(run.report, "Top Tension", along).at(0), m1[7], 0.05);
    EXPECT_GT(there.H, 2000.0);
    EXPECT_NEAR(value_after(run.report, "Horizontal Component of Top Tension", along).at(0), there.H / 1000.0, 0.15);
    EXPECT_NEAR(value_after(run.report, "Angle at Upper End from vertical", along).at(0),
                std::atan2(there.H, there.V) * 180.0 / M_PI, 0.05);
    EXPECT_NEAR(value_after(run.report, "Tension at Anchor", along).at(0), 0.0, 0.05);
    const std::string guide = pelhor::test::joined_text(
        pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/menus.md"));
    for (const char* said : {"the minimum is looked up 3 m lower in ZL and under 1 m nearer the anchor, where the line "
                             "still hangs as a catenary, so it is the table's tension there, 329.6 kN, not the slack "
                             "limit at the fairlead's height, and its block is that catenary, 3.4 kN horizontal at 0.6 "
                             "deg from the vertical.)"})
        EXPECT_NE(guide.find(pelhor::test::joined_text(said)), std::string::npos) << said;
    EXPECT_NEAR(value_after(run.report, "Horizontal Component of Top Tension", along).at(0), 3.4, 0.05);
    EXPECT_NEAR(value_after(run.report, "Angle at Upper End from vertical", along).at(0), 0.6, 0.05);
}

// tensions.inp at report detail 3 in 3 DOF with the lines pretensioned to 450 kN: line 1 lies slack at
// the equilibrium (its static tension the slack limit, 1.8 kN/m over the 185 m from fairlead to bed,
// 333.0 kN). Its fairlead hangs over the table's first distance, where the tension changes only with the
// fairlead's height, so the quasi-static minimum moves it straight down by the extreme of its WF motion
// there (VESSEL MOTION at the fairlead, downwards): by hand 1.8 kN/m over the 185 m less that motion,
// below 333.0 kN, as the shorter length of chain that then hangs holds. The minimum's block hangs the
// line straight down from that lowered fairlead (horizontal 0 kN at 0 deg, 0 kN at the anchor on the
// bed, 90 deg). The chain is split 90 m below the fairlead (810 + 90 m, elements of 45 m as before): in a
// minimum each segment shows its lower end, the joint Min Tot less 1.8 x 90 = 162 kN, the lower segment
// the bed's 0 kN.
TEST(SemisubExample, SlackLineMinimumHangsStraightDownFromTheFairleadItWasFoundAt) {
    ProgramFolder dir;
    ASSERT_TRUE(semisub_pretensioned(dir, "450.0"));
    ASSERT_TRUE(pelhor::test::edit_file(
        dir, "semisub.pel",
        {{"     1      1      0\n", "     2      1      0\n"},
         {"     1      0     20      0    900.0      1    15000.0      2\n",
          "     1      0     18      0    810.0      1    15000.0      2\n"
          "     2      0      2      0     90.0      1    15000.0      2\n"},
         {"   1  0.1500  1.0E8    1.0000   1.8        0.8700   2.4000   1.1500\n",
          "   1  0.1500  1.0E8    1.0000   1.8        0.8700   2.4000   1.1500\n"
          "   2  0.1500  1.0E8    1.0000   1.8        0.8700   2.4000   1.1500\n"}}));
    std::string answers = dir.text("tensions.inp");
    answers.replace(answers.find(" 6 "), 3, " 3 ");
    const auto heave = fairlead_motion(answers, 90.0, "450.0");
    ASSERT_GT(heave[1], 0.0);
    answers.insert(answers.find(" READ SYSTEM"), " @ FILE 3\n");
    const auto run = pelhor::test::run_answer_text(dir, answers);
    ASSERT_EQ(run.status, 0);
    const auto m1 = table_row(run.report, "* MINIMUM LINE TENSIONS. LF AND WF MOTION *", 1);
    ASSERT_EQ(m1.size(), 10u);
    EXPECT_NEAR(m1[1], 1.8 * 185.0, 0.05);
    const double minimum = m1[7];
    EXPECT_NEAR(minimum, 1.8 * (185.0 - heave[1]), 0.06);
    EXPECT_LT(minimum, 1.8 * 185.0 - 0.5);
    const int along = find_line(run.report, "*  Minimum tensions along the line *");
    ASSERT_GE(along, 0);
    EXPECT_EQ(value_after(run.report, "Line number", along).at(0), 1.0);
    EXPECT_NEAR(value_after(run.report, "Top Tension", along).at(0), minimum, 0.05);
    EXPECT_NEAR(value_after(run.report, "Horizontal Component of Top Tension", along).at(0), 0.0, 0.05);
    EXPECT_NEAR(value_after(run.report, "Vertical Component of Top Tension", along).at(0), minimum, 0.05);
    EXPECT_NEAR(value_after(run.report, "Tension at Anchor", along).at(0), 0.0, 0.05);
    EXPECT_NEAR(value_after(run.report, "Angle at Upper End from vertical", along).at(0), 0.0, 0.05);
    EXPECT_NEAR(value_after(run.report, "Angle at Anchor from vertical", along).at(0), 90.0, 0.05);
    EXPECT_NEAR(value_after(run.report, "Minimum tension in segment no  1", along).at(0), 0.0, 0.05);
    EXPECT_NEAR(value_after(run.report, "Minimum tension in segment no  2", along).at(0), minimum - 1.8 * 90.0, 0.1);
    // the other lines keep their catenary blocks
    const int next = find_line(run.report, "*  Minimum tensions along the line *", along + 1);
    EXPECT_EQ(value_after(run.report, "Line number", next).at(0), 2.0);
    // the guide's words and numbers: the extreme heave to three decimals from the same run in a sea of
    // ten times the wave height (the motion is linear in the wave amplitude, its extreme's factor on
    // the standard deviation set by the zero-crossing period, which the wave height leaves as it is)
    std::string tenfold = answers;
    const std::string height = " 4                             ' Significant wave height (m)";
    ASSERT_NE(tenfold.find(height), std::string::npos);
    tenfold.replace(tenfold.find(height), height.size(), " 40                            ' Significant wave height (m)");
    const double heave_3 = fairlead_motion(tenfold, 90.0, "450.0")[1] / 10.0;
    EXPECT_NEAR(heave_3, 0.416, 0.0005);
    EXPECT_NEAR(heave_3, heave[1], 0.005);
    EXPECT_NEAR(minimum, 1.8 * (185.0 - heave_3), 0.05);
    EXPECT_NEAR(m1[6], -1.8 * heave_3, 0.05);
    EXPECT_NEAR(1.8 * heave_3, 0.75, 0.005);
    EXPECT_EQ(minimum, 332.3);
    EXPECT_EQ(m1[6], -0.7);
    EXPECT_EQ(heave[1], 0.42);
    EXPECT_NEAR(1.8 * heave[1], 0.76, 0.005);
    const std::string guide = pelhor::test::joined_text(
        pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/menus.md"));
    for (const char* said : {"its block is the line lying slack, hanging straight down from the fairlead (horizontal "
                             "component 0.0 kN, angle 0.0 deg), its tension falling by its weight in water per metre",
                             "on the bed 0.0 kN (angle 90.0 deg at the anchor); each segment shows the tension at its "
                             "upper end in a maximum and at its lower end in a minimum (0.0 kN on the bed).",
                             "and its minimum, 332.3 kN, is the slack limit with the fairlead lowered by its WF heave "
                             "(the vertical motion's extreme there, 0.416 m: 1.8 kN/m x 0.416 m = 0.75 kN below the "
                             "333.0 kN, Min WF printed -0.7; VESSEL MOTION at the fairlead prints that extreme "
                             "rounded, 0.42 m, whose 0.76 kN would read 332.2), where its block hangs the line "
                             "straight down"})
        EXPECT_NE(guide.find(pelhor::test::joined_text(said)), std::string::npos) << said;
}

// tensions.inp at report detail 3 in 6 DOF with MINIMUM LINE TENSIONS by the ELEMENT METHOD: each
// line's block is its catenary at its static tension with the method's dynamic change (Min Tot less
// the static tension) added along it. By hand (closed-form catenary at the static tension from the
// fairlead's height at the equilibrium, with the bed's friction 1.0): line 1 has some 505 m of its
// chain on the bed, whose friction takes all of its horizontal tension, so its anchor carries nothing
// and a decrease leaves it 0, not negative; lines 2 and 3 keep their anchor tension less the decrease.
// In a minimum the one segment shows its lower end, the anchor's tension.
TEST(SemisubExample, ElementMethodMinimumAlongTheLineGoesNoLowerThanSlack) {
    ProgramFolder dir;
    pelhor::test::copy_folder(dir, "examples/semisub");
    std::string answers = dir.text("tensions.inp");
    answers.insert(answers.find(" READ SYSTEM"), " @ FILE 3\n");
    const std::size_t minimum = answers.find(" MINIMUM LINE TENSIONS");
    ASSERT_NE(minimum, std::string::npos);
    const std::size_t method = answers.find(" QUASI-STATIC", minimum);
    answers.replace(method, answers.find('\n', method) - method,
                    " ELEMENT METHOD\n NO                            ' Write mooring tension transfer function "
                    "to report file? (N)");
    const auto run = pelhor::test::run_answer_text(dir, answers);
    ASSERT_EQ(run.status, 0);
    const auto eq = numbers_below(run.report, "* EQUILIBRIUM POSITION *", 5);
    ASSERT_EQ(eq.size(), 6u);
    const double ct = std::cos(eq[4] * M_PI / 180.0), st = std::sin(eq[4] * M_PI / 180.0);
    const std::string table = "* MINIMUM LINE TENSIONS. LF AND WF MOTION *";
    const int lowest = find_line(run.report, table);
    ASSERT_GE(lowest, 0);
    int along = lowest;
    for (int line = 1; line <= 3; ++line) {
        SCOPED_TRACE(line);
        const auto row = table_row(run.report, table, line, lowest);
        ASSERT_EQ(row.size(), 10u);
        // the fairlead's height over the anchor (x 40 m for line 1, -20 m for lines 2 and 3, 15 m down)
        const double px = line == 1 ? 40.0 : -20.0, height = 200.0 - (eq[2] - st * px + ct * 15.0);
        const auto at_rest = pelhor::test::catenary_on_bed(row[1] * 1000.0, chain_w, chain_ea, chain_length, height);
        const double grounded = chain_length - at_rest.s;
        const double anchor = std::max(at_rest.H - chain_friction * chain_w * grounded, 0.0) / 1000.0;
        const double expected = std::max(anchor + row[7] - row[1], 0.0);
        along = find_line(run.report, "*  Minimum tensions along the line *", along + 1);
        ASSERT_GE(along, 0);
        EXPECT_EQ(value_after(run.report, "Line number", along).at(0), line);
        EXPECT_NEAR(value_after(run.report, "Top Tension", along).at(0), row[7], 0.05);
        EXPECT_NEAR(value_after(run.report, "Tension at Anchor", along).at(0), expected, 0.6);
        EXPECT_NEAR(value_after(run.report, "Minimum tension in segment no  1", along).at(0), expected, 0.6);
        if (line == 1) {
            EXPECT_NEAR(grounded, 505.0, 2.0);
            EXPECT_EQ(anchor, 0.0);
            EXPECT_LT(row[7], row[1] - 100.0);
            EXPECT_EQ(value_after(run.report, "Tension at Anchor", along).at(0), 0.0);
        }
    }
    const std::string guide = pelhor::test::joined_text(
        pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/menus.md"));
    const char* said = "line 1, 505 m of whose chain lie on the bed at its static tension with no tension at the "
                       "anchor, has its top at the Min Tot of 664.9 kN, 264.8 kN below its static tension, and 0.0 kN "
                       "at the anchor and in its segment)";
    EXPECT_NE(guide.find(pelhor::test::joined_text(said)), std::string::npos);
    const auto m1 = table_row(run.report, table, 1, lowest);
    EXPECT_NEAR(m1[7], 664.9, 0.05);
    EXPECT_NEAR(m1[1] - m1[7], 264.8, 0.05);
}

TEST(SemisubExample, LineFailureTransientAndRestore) {
    ProgramFolder dir;
    const auto run = run_semisub(dir, "breakline.inp");
    ASSERT_EQ(run.status, 0);
    const auto before = numbers_below(run.report, "* EQUILIBRIUM POSITION *", 5);
    const int second = find_line(run.report, "* EQUILIBRIUM POSITION *", find_line(run.report, "* EQUILIBRIUM POSITION *") + 1);
    const auto after = numbers_below(run.report, "* EQUILIBRIUM POSITION *", 5, second);
    ASSERT_EQ(before.size(), 6u);
    ASSERT_EQ(after.size(), 6u);
    // RESTORE LINE(S) gives back the intact system: the same equilibrium as before the break
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(after[k], before[k], 0.02) << k;
    // the transient starts from the static tension of line 3 at the intact equilibrium (closed form at
    // the fairleads' own positions, line 3 the mirror of line 2); without line 2 the vessel drifts
    // towards line 3's anchor and the line slackens
    const auto series_start = table_row(run.report, "Tension (kN", 0.0);
    const auto at126 = table_row(run.report, "Tension (kN", 126.0);
    ASSERT_GE(series_start.size(), 2u);
    ASSERT_GE(at126.size(), 2u);
    const double closed = tensions_at(before[0], before[2], before[4])[1];
    EXPECT_NEAR(series_start[1], closed, 0.01 * closed);
    // the guide's 865.5 kN; tolerant, as the line state after a force sampling is under review
    EXPECT_NEAR(at126[1], 865.5, 0.05 * 865.5);
    const auto offset = numbers_below(run.report, "Maximum offset in direction", 1);
    ASSERT_FALSE(offset.empty());
    EXPECT_NEAR(offset[0], 153.70, 0.05 * 153.70);
    // the tension of line 3, the path of the vessel origin and the time series of its positions and angles
    ASSERT_EQ(run.plot_files.size(), 4u);
}

// MAXIMUM TENSION of TENSION DURING TRANSIENT (line 3 of breakline.inp, largest at the start) with
// 0.999-quantile and with expected maxima. Its combined request takes the WF tension at the
// LF-significant offset whatever kind of maximum is chosen; it once let the WF base follow the LF
// extreme (2272.4 and 2607.2 kN with the quantile, 2263.2 and 2498.2 kN with expected maxima).
// The hand combination takes its components from MAXIMUM LINE TENSIONS at the same position and state
// (line 2 broken), run with most probable maxima over 60 minutes, the transient's own duration: there
// the LF extreme is small enough that the command's own combination puts its WF base at the
// LF-significant offset too, so its row holds the WF base (static + LF significant), the WF standard
// deviation (the significant value is twice it) and the WF extreme (the WF peaks are not
// Rayleigh-distributed, so it is the same for every kind of maximum). The listing shows static maximum
// + sqrt(LF^2 + WF^2) of the significant tensions, the report the total extreme at the WF base; the
// safety factors are line 3's breaking strength (15000 kN in semisub.pel) over them.
TEST(SemisubExample, TransientMaximumTensionTakesItsWfBaseAtTheLfSignificantOffset) {
    ProgramFolder dir;
    pelhor::test::copy_folder(dir, "examples/semisub");
    dir.copy_from_source("examples/semisub/breakline.inp", "PELHOR.INP");
    ASSERT_TRUE(pelhor::test::edit_file(
        dir, "PELHOR.INP",
        {// after the break: most probable maxima over 60 minutes for the component table
         {" Return                        ' MODIFY SYSTEM",
          " STATISTICAL PARAMETERS\n 1\n 60\n 5\n 0\n Return                        ' MODIFY SYSTEM"},
         // the component table; 0.999-quantile maxima, a transient and its MAXIMUM TENSION; then expected
         // maxima for the file's own transient, whose MAXIMUM TENSION follows
         {" TRANSIENT MOTION              ' MOORING SYSTEM COMPUTATIONS",
          " MAXIMUM LINE TENSIONS\n ALL LINES\n WF + LF MOTION\n SIMPLIFIED DYNAMIC MODEL\n NO\n NO\n NO\n NO\n NO\n NO\n"
          " SYSTEM\n MODIFY SYSTEM\n STATISTICAL PARAMETERS\n 7\n 0.999\n 6\n 0\n Return\n MOORING SYSTEM COMPUTATION\n NO\n"
          " TRANSIENT MOTION\n 2\n 200\n TENSION DURING TRANSIENT\n 3\n MAXIMUM TENSION\n YES\n Return\n Return\n NO\n"
          " SYSTEM\n MODIFY SYSTEM\n STATISTICAL PARAMETERS\n 4\n 0\n Return\n MOORING SYSTEM COMPUTATION\n NO\n"
          " TRANSIENT MOTION              ' MOORING SYSTEM COMPUTATIONS"}}));
    const auto run = pelhor::test::run_here(dir);
    ASSERT_EQ(run.status, 0) << run.err;
    // Static, StD LF, Max LF, WF Base, StD WF, Max WF, Max Tot of line 3
    const auto row = table_row(run.listing, "* MAXIMUM LINE TENSIONS. LF AND WF MOTION *", 3);
    ASSERT_GE(row.size(), 8u);
    const double lf = row[4] - row[1], wf = 2.0 * row[5], wf_extreme = row[6], wf_base = row[4];
    const std::string block = "MAXIMUM TENSION DURING TRANSIENT MOTION";
    const auto both = [](const std::vector<std::string>& lines, int from) {
        const int at = find_line(lines, "Max. tension incl. sign. LF and WF motion", from);
        return at < 0 ? std::vector<double>{} : pelhor::test::all_numbers(lines[static_cast<std::size_t>(at)] + " " +
                                                                          lines[static_cast<std::size_t>(at) + 1]);
    };
    for (const char* kind : {"0.999-quantile", "expected"}) {
        SCOPED_TRACE(kind);
        const int n = kind[0] == '0' ? 0 : 1;
        int in_listing = find_line(run.listing, block), in_report = find_line(run.report, block);
        if (n == 1) {
            in_listing = find_line(run.listing, block, in_listing + 1);
            in_report = find_line(run.report, block, in_report + 1);
        }
        ASSERT_GE(in_listing, 0);
        ASSERT_GE(in_report, 0);
        const double tmax = value_after(run.listing, "Max. static tension", in_listing).at(0);
        // the component table's LF significant tension is the transient's own
        EXPECT_NEAR(value_after(run.listing, "Max. tension incl. sign. LF motion", in_listing).at(0) - tmax, lf, 0.15);
        const double significant = tmax + std::sqrt(lf * lf + wf * wf), total = wf_base + wf_extreme;
        // tension and safety factor: the listing's line, then the report's
        const auto listed = both(run.listing, in_listing), reported = both(run.report, in_report);
        ASSERT_EQ(listed.size(), 2u);
        ASSERT_EQ(reported.size(), 2u);
        EXPECT_NEAR(listed[0], significant, 0.25);
        EXPECT_NEAR(listed[1], 15000.0 / significant, 0.006);
        EXPECT_NEAR(reported[0], total, 0.15);
        EXPECT_NEAR(reported[1], 15000.0 / total, 0.006);
        // the figures the guide quotes (docs/menus.md, TRANSIENT MOTION)
        EXPECT_EQ(listed, (std::vector<double>{2263.3, 6.63}));
        EXPECT_EQ(reported, (std::vector<double>{2496.1, 6.01}));
    }
}

TEST(SemisubExample, OptimumTensionsAndForcesBalanceTheExternalForce) {
    ProgramFolder dir;
    const auto run = run_semisub(dir, "optimum.inp");
    ASSERT_EQ(run.status, 0);
    // line 1 pulls north, lines 2 and 3 at 120 and 240 degrees pull south with half their horizontal
    // tension: H1 - (H2 + H3) / 2 must equal minus the external 1144.6 kN
    const std::string lines_table = "* OPTIMUM LINE TENSIONS *";
    const auto l1 = table_row(run.report, lines_table, 1), l2 = table_row(run.report, lines_table, 2),
               l3 = table_row(run.report, lines_table, 3);
    ASSERT_GE(l1.size(), 3u);
    ASSERT_GE(l2.size(), 3u);
    ASSERT_GE(l3.size(), 3u);
    EXPECT_NEAR(l1[1] - 0.5 * (l2[1] + l3[1]), -1144.6, 1.0);
    // the radial lines hold no yaw moment, so equal tensions in all three change nothing: the least
    // that balance, with the minimum of 100 kN, are 100 kN in line 1 and 1244.6 kN in lines 2 and 3
    EXPECT_NEAR(l1[1], 100.0, 0.5);
    EXPECT_NEAR(l2[1], 1244.6, 0.5);
    EXPECT_NEAR(l3[1], 1244.6, 0.5);
    // thrusters and lines: four thrusters at 180 degrees rel. the vessel (south) and lines 2 and 3
    // together hold 1144.6 kN; each thruster within its 1000 kN
    const std::string forces_table = "* OPTIMUM DISTRIBUTION OF FORCES IN POSITIONING SYSTEM *";
    const int at = find_line(run.report, forces_table);
    ASSERT_GE(at, 0);
    double south = 0.0;
    for (int t = 1; t <= 4; ++t) {
        const int row = find_line(run.report, "    " + std::to_string(t) + "     AZIMUTH", at);
        ASSERT_GE(row, 0);
        const auto v = pelhor::test::all_numbers(run.report[static_cast<std::size_t>(row)]);
        ASSERT_EQ(v.size(), 3u);
        EXPECT_LE(v[1], 1000.0);
        south -= v[1] * std::cos(v[2] * M_PI / 180.0);
    }
    const int tensions = find_line(run.report, "* LINE TENSIONS :", at);
    const auto h2 = table_row(run.report, "* LINE TENSIONS :", 2, tensions);
    const auto h3 = table_row(run.report, "* LINE TENSIONS :", 3, tensions);
    ASSERT_GE(h2.size(), 2u);
    ASSERT_GE(h3.size(), 2u);
    south += 0.5 * (h2[1] + h3[1]);
    EXPECT_NEAR(south, 1144.6, 0.01 * 1144.6);
}

TEST(SemisubExample, PlotsAndTheLineDataOfTheClosedFormCatenary) {
    ProgramFolder dir;
    const auto run = run_semisub(dir, "plots.inp");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.plot_files, (std::vector<std::string>{"pel021.ps", "pel022.ps", "pel023.ps", "pel024.ps"}));
    for (const auto& f : run.plot_files) EXPECT_EQ(dir.text(f).rfind("%!PS-Adobe", 0), 0u) << f;
    // the guide's pictures: each page upright on its sheet (answered -2190 ... -2490)
    for (const auto& f : run.plot_files) {
        SCOPED_TRACE(f);
        pelhor::test::expect_plot_page(dir.path(), f);
    }
    // closed-form elastic catenary at 1500 kN: H = 1167.25 kN, V = w s = 942.09 kN, 855.84 m to the
    // anchor, 51.09 degrees from the vertical at the fairlead
    struct Case { const char* label; double value, tolerance; };
    const Case cases[] = {{"Horizontal component of tension", 1167.25, 0.5},
                          {"Vertical component of tension", 942.09, 0.5},
                          {"Horizontal distance to anchor", 855.84, 0.1},
                          {"Vertical projection of suspended length", 185.0, 0.01},
                          {"Angle at upper end from vertical", 51.09, 0.02}};
    for (const auto& c : cases) {
        const auto v = value_after(run.report, c.label);
        ASSERT_FALSE(v.empty()) << c.label;
        EXPECT_NEAR(v[0], c.value, c.tolerance) << c.label;
    }
}

TEST(SemisubExample, LongTermSimulationWritesOneRowPerEnvironmentRecord) {
    ProgramFolder dir;
    const auto run = run_semisub(dir, "longterm.inp");
    // the fourth READ ENVIRONMENT FILE finds the end of the file: a normal end
    ASSERT_EQ(run.status, 0);
    const auto rows = dir.lines("RES.DAT");
    ASSERT_EQ(rows.size(), 3u);
    // columns: hour, wind speed, current speed and Hs of semisub.env, total surge force, equilibrium X
    const double input[3][4] = {{0, 15, 0.5, 3}, {6, 20, 1.0, 4}, {12, 25, 1.0, 5}};
    for (std::size_t r = 0; r < 3; ++r) {
        const auto v = pelhor::test::row_numbers(rows[r]);
        ASSERT_EQ(v.size(), 6u) << rows[r];
        for (std::size_t c = 0; c < 4; ++c) EXPECT_NEAR(v[c], input[r][c], 1e-4) << r << " " << c;
    }
    // record 2 is the environment of equilibrium6.inp: 612.5 + 512.5 kN and the mean drift; 15.35 m
    const auto second = pelhor::test::row_numbers(rows[1]);
    EXPECT_NEAR(second[4], 612.5 + 512.5 + 20.4, 1.5);
    EXPECT_NEAR(second[5], 15.35, 0.02);
    // record 1: wind 1531.25 * 15^2 = 344.5 kN and current 512500 * 0.5^2 = 128.1 kN, plus the drift
    // of the smaller sea; the offset under it is smaller
    const auto first = pelhor::test::row_numbers(rows[0]);
    EXPECT_GT(first[4], 344.5 + 128.1);
    EXPECT_LT(first[4], 344.5 + 128.1 + 20.4);
    EXPECT_LT(first[5], second[5]);
    const auto names = dir.lines("ID_RES.DAT");
    ASSERT_EQ(names.size(), 6u);
    EXPECT_NE(names[0].find("TIME4 on ENVFIL"), std::string::npos);
    EXPECT_NE(names[5].find("X_pos Equilibrium"), std::string::npos);
}

}  // namespace
