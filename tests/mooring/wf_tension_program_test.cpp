// Whole-program runs of MAXIMUM LINE TENSIONS with the dynamic line models: three chains moved in
// surge by a numerical wave spectrum, their WF tension from stored transfer functions, computed by the
// simplified line model, and by the element method.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../linestatics/closed_form.h"
#include "../linestatics/sloped_bed.h"
#include "../model/test_support.h"
#include "program_run.h"
#include "wave_runs.h"

namespace {

using pelhor::test::has_line;
using pelhor::test::index_of;
using pelhor::test::ProgramFolder;
using pelhor::test::session;
using pelhor::test::spectrum_file;
using pelhor::test::surge_vessel;

// Three 902.2 m chains (1 kN/m in water, EA 7.854e8 N, 20 elements) pretensioned to 911.1 kN, fairleads
// at the vessel origin 20 m deep, anchors 320 m deep on a flat frictionless bed; line 1 runs aft along
// the surge axis, lines 2 and 3 at +-60 degrees from it.
std::string chains(bool buoy = false) {
    std::string text = "' Three chains\nVESSEL POSITION\nThree chains\n 0.0 0.0 0.0 0.0\n";
    const char* directions[3] = {"180.0", "60.0", "-60.0"};
    for (int n = 1; n <= 3; ++n)
        text += "LINE DATA\n " + std::to_string(n) + " 1 1 0 1\n 0.0 0.0\n " + directions[n - 1] + " 911.1 0.0\n";
    text += std::string("LINE CHARACTERISTIC DATA\n 1\n 2 40 1\n 1 1 0\n 0.0 20.0 320.0 3000.0 0.0\n") +
            " 1 0 20 " + (buoy ? "1" : "0") + " 902.2 1 6000.0 2\n 1 0.1000 1.0E8 1.0 1.0 0.87 2.4 1.15\n";
    // a buoy of 50 kN lift at the anchor end
    if (buoy) text += "BUOY DATA\n 1 1 1\n 0.0 50.0\n 0.0 0.0 0.0 0.0 0.0\n";
    return text + "END\n";
}

// Line-dynamics transfer functions of 100 kN/m at every tension, motion, depth and frequency.
const char* const flat_transfer =
    "Flat transfer\nRAO - LINE 1\ntensions, motions, depths, frequencies\n 1\n 900.0\n 1\n 1.0\n 1\n 300.0\n 2\n"
    " 0.1 3.0\nvalues\nblock 1 1 1\n 100.0 100.0\n";

// The chains, the surge vessel, the numerical spectrum and the flat transfer functions in `dir`.
void write_inputs(const ProgramFolder& dir, bool buoy = false) {
    dir.write("lines.pel", chains(buoy));
    dir.write("ves.kor", surge_vessel());
    dir.write("numspe.dat", spectrum_file);
    dir.write("rao.dat", flat_transfer);
}

// The sea of numspe.dat, one direction.
const std::vector<std::string> numeric_sea{"NUM", "/", "0", "n"};

std::vector<std::string> run_answers(const std::string& method, const std::vector<std::string>& rest,
                                     const std::string& vessel = "ves.kor",
                                     const std::vector<std::string>& sea = numeric_sea) {
    std::vector<std::string> a{"READ SYSTEM", "MOORING SYSTEM", "lines.pel", "MOTION TRANSFER FUNCTIONS", vessel,
                               "LINE DYNAMICS TRANSFER FUNCTIONS", "rao.dat", "0", "DEFINE ENVIRONMENT", "3"};
    a.insert(a.end(), sea.begin(), sea.end());
    a.insert(a.end(), {"MOORING SYSTEM COMPUTATION", "NO", "MAXIMUM LINE TENSIONS", "1", "1", method, "NO", "NO"});
    a.insert(a.end(), rest.begin(), rest.end());
    a.insert(a.end(), {"NO", "YES", "NO", "NO", "99"});
    return a;
}

struct Row {
    int line = 0;
    float statics = 0, stdev = 0, max_wf = 0, total = 0, safety = 0;
    std::string rest;
};
// The row of `line` under the WF table's heading in `lines`.
Row row_of(const std::vector<std::string>& lines, int line) {
    const int top = index_of(lines, "       * MAXIMUM LINE TENSIONS. WF MOTION *");
    Row r;
    if (top < 0) return r;
    for (std::size_t i = static_cast<std::size_t>(top); i < lines.size(); ++i) {
        char rest[64] = {0};
        if (std::sscanf(lines[i].c_str(), "%d %f %f %f %f %f %63[^\n]", &r.line, &r.statics, &r.stdev, &r.max_wf,
                        &r.total, &r.safety, rest) >= 6 &&
            r.line == line) {
            r.rest = rest;
            return r;
        }
    }
    return Row{};
}

// The surge motion the simplified model sees: the spectrum on the grid of 0.015 rad/s, cut after the
// last density above 1e-6 (0.885 rad/s, which leaves out the last half-interval of 0.4 m^2 s):
// m0 = 1.8 - 0.003 m^2; m2 by the trapezoidal rule on the same frequencies.
void cut_moments(double& m0, double& m2) {
    m0 = m2 = 0;
    const auto density = [](double w) {
        if (w <= 0.3 || w >= 0.9) return 0.0;
        if (w < 0.45) return 4.0 * (w - 0.3) / 0.15;
        if (w <= 0.75) return 4.0;
        return 4.0 * (0.9 - w) / 0.15;
    };
    for (int k = 1; k < 59; ++k) {
        const double a = 0.015 * k, b = 0.015 * (k + 1);
        m0 += 0.0075 * (density(a) + density(b));
        m2 += 0.0075 * (a * a * density(a) + b * b * density(b));
    }
}

TEST(WfTensionProgram, StoredTransferFunctionsScaleTheMotionAlongTheTangent) {
    // The fairlead moves along the chain's tangent, at H / T of the surge for line 1 and half of that for
    // lines 2 and 3 (closed-form catenary at 911.1 kN over 300 m); 100 kN/m turns it into tension. The
    // extreme is the expected largest of 10800 s / Tz peaks of the motion's spectrum.
    ProgramFolder dir;
    write_inputs(dir);
    const auto run = dir.run_line_mode(session(run_answers("2", {"1"})));
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    const pelhor::test::ClosedForm cf =
        pelhor::test::catenary_on_bed(911.1e3, 1000.0, 1.0e11 * 0.7853982 * 0.01, 902.2, 300.0);
    double m0 = 0, m2 = 0;
    cut_moments(m0, m2);
    const double tangent = cf.H / 911.1e3;
    const double ln_n = std::log(10800.0 / (2 * M_PI * std::sqrt(m0 / m2)));
    const double peaks = std::sqrt(2.0) * (std::sqrt(ln_n) + 0.2886 / std::sqrt(ln_n));
    for (int line = 1; line <= 3; ++line) {
        SCOPED_TRACE(line);
        const Row r = row_of(report, line);
        ASSERT_EQ(r.line, line);
        const double sigma = 100.0 * std::sqrt(m0) * tangent * (line == 1 ? 1.0 : 0.5);
        EXPECT_NEAR(r.statics, 911.1, 1.0);
        EXPECT_NEAR(r.stdev, sigma, 0.005 * sigma + 0.05);
        EXPECT_NEAR(r.max_wf, sigma * peaks, 0.005 * sigma * peaks + 0.05);
        EXPECT_NEAR(r.total, r.statics + r.max_wf, 0.11);
        // the one segment carries the total at the fairlead: breaking load 6000 kN over it
        EXPECT_NEAR(r.safety, 6000.0 / r.total, 0.006);
        EXPECT_NE(r.rest.find("(F)"), std::string::npos);
    }
    // every row from the transfer functions read, so Rayleigh-based (the peaks above), whatever the
    // answer N to the Rayleigh question: the note says so
    for (const char* note : {"  WF tensions calculated using simplified dynamic model", "  Max WF: Rayleigh based",
                             "  (F) = Dynamic tension is computed by interpolating",
                             "        motion-to-tension transfer functions read from file"})
        EXPECT_TRUE(has_line(report, note)) << note;
    EXPECT_EQ(dir.text("REPORT.DAT").find("Non-Rayleigh"), std::string::npos);
}

// A table of rows from transfer functions read ("(F)", Rayleigh-based) and rows the simplified model
// computes (non-Rayleigh with the answer N): the note says which rows are which. Line 3 takes a second
// characteristic, a copy of the first, beyond the transfer functions' characteristic 1.
TEST(WfTensionProgram, MixedTableNotesWhichRowsAreRayleighBased) {
    ProgramFolder dir;
    write_inputs(dir);
    std::string text = chains();
    const std::size_t line3 = text.find(" 3 1 1 0 1\n");
    ASSERT_NE(line3, std::string::npos);
    text.replace(line3, 10, " 3 2 1 0 1");
    const std::size_t first = text.find("LINE CHARACTERISTIC DATA\n 1\n");
    const std::size_t end = text.find("END\n");
    std::string second = text.substr(first, end - first);
    second.replace(second.find("\n 1\n"), 4, "\n 2\n");
    text.insert(end, second);
    dir.write("lines.pel", text);
    const auto run = dir.run_line_mode(session(run_answers("2", {"1"})));
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    EXPECT_NE(row_of(report, 1).rest.find("(F)"), std::string::npos);
    EXPECT_EQ(row_of(report, 3).rest.find("(F)"), std::string::npos);
    EXPECT_EQ(row_of(report, 3).line, 3);
    EXPECT_TRUE(has_line(report, "  Max WF: Non-Rayleigh based, (F) rows Rayleigh based"));
}

TEST(WfTensionProgram, ComputedLineModelAndElementMethodGiveEveryLine) {
    ProgramFolder dir;
    write_inputs(dir);
    struct Case {
        const char* method;
        const char* note;
    };
    for (const Case& c : {Case{"2", "  WF tensions calculated using simplified dynamic model"},
                          Case{"3", "  WF tensions calculated using element model"}}) {
        SCOPED_TRACE(c.method);
        const auto run = dir.run_line_mode(session(run_answers(c.method, {"0"})));
        EXPECT_EQ(run.status, 0);
        const auto report = dir.lines("REPORT.DAT");
        EXPECT_TRUE(has_line(report, c.note));
        for (int line = 1; line <= 3; ++line) {
            const Row r = row_of(report, line);
            ASSERT_EQ(r.line, line) << line;
            EXPECT_GT(r.stdev, 0.0f) << line;
            EXPECT_NEAR(r.total, r.statics + r.max_wf, 0.11) << line;
            EXPECT_EQ(r.rest.find("(F)"), std::string::npos);
        }
        // lines 2 and 3 lie symmetric to the surge axis
        EXPECT_NEAR(row_of(report, 2).stdev, row_of(report, 3).stdev, 0.11);
    }
}

// The rows of lines 1 to 3 under the WF table's heading in `report`, each checked to be its line's;
// empty when there is no table.
std::vector<std::string> wf_rows(const std::vector<std::string>& report) {
    const int top = index_of(report, "       * MAXIMUM LINE TENSIONS. WF MOTION *");
    std::vector<std::string> rows;
    if (top < 0 || static_cast<std::size_t>(top + 7) >= report.size()) return rows;
    for (int line = 1; line <= 3; ++line) {
        const std::string row = report[static_cast<std::size_t>(top + 4 + line)];
        EXPECT_TRUE(row.starts_with("   " + std::to_string(line) + " ")) << row;
        rows.push_back(row);
    }
    return rows;
}

TEST(WfTensionProgram, ElementMethodMarksNoRowReadFromFile) {
    // Only the simplified model interpolates the transfer functions read; for the element method the
    // answer 1 only chooses the lines it applies to (characteristic 1: all three). So its rows are those
    // of the answer 0, none of them marked "(F)", and the "(F)" note is not printed.
    ProgramFolder dir;
    write_inputs(dir);
    std::vector<std::vector<std::string>> tables;
    for (const char* answer : {"0", "1"}) {
        SCOPED_TRACE(answer);
        const auto run = dir.run_line_mode(session(run_answers("3", {answer})));
        EXPECT_EQ(run.status, 0);
        const auto report = dir.lines("REPORT.DAT");
        const auto rows = wf_rows(report);
        ASSERT_EQ(rows.size(), 3u);
        for (const auto& row : rows) EXPECT_EQ(row.find("(F)"), std::string::npos) << row;
        tables.push_back(rows);
        EXPECT_TRUE(has_line(report, "  WF tensions calculated using element model"));
        EXPECT_LT(index_of(report, "  (F) = Dynamic tension is computed by interpolating"), 0);
    }
    EXPECT_EQ(tables[0], tables[1]);
    // the guide says which method uses the transfer functions read (its lines joined)
    const std::string guide =
        pelhor::test::joined_text(pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/menus.md"));
    for (const char* statement :
         {"the ELEMENT METHOD always solves its own line model and never uses them",
          "but only the SIMPLIFIED DYNAMIC MODEL uses the transfer functions read: its rows computed from them end in "
          "\"(F)\", and then only, the note",
          "For the ELEMENT METHOD the answer only widens the lines it applies to",
          "its tensions are those of the answer 0 and no row carries \"(F)\""})
        EXPECT_NE(guide.find(statement), std::string::npos) << statement;
}

// A vessel that moves 1 m in surge at phase 0 and 0.5 m in heave (X3 down) at `heave_phase` degrees per
// metre of wave amplitude, at every frequency and direction (phases of the time factor e^(+i w t),
// referred to the wave elevation along X3).
std::string surge_heave_vessel(int heave_phase) {
    std::string text = "30000  Surge and heave\n30100 2\n30101 0.1 3.0\n30200 2 1\n30201 0.0 180.0\n30300 1000.0\n";
    int id = 31101;
    for (int direction = 1; direction <= 2; ++direction)
        for (int dof = 1; dof <= 6; ++dof)
            for (int f = 1; f <= 2; ++f)
                text += std::to_string(id++) + (dof == 1   ? " 1.0 0.0\n"
                                                : dof == 3 ? " 0.5 " + std::to_string(heave_phase) + ".0\n"
                                                           : " 0.0 0.0\n");
    return text;
}

// The WF standard deviation of line `line` by the element method with the vessel file `name` holding
// `text` (and `more` files beside it) and the numerical spectrum `spectrum`.
float element_sigma(const std::string& name, const std::string& text, const std::string& spectrum, int line,
                    const std::vector<std::pair<std::string, std::string>>& more = {}) {
    ProgramFolder dir;
    write_inputs(dir);
    dir.write(name, text);
    for (const auto& [file, content] : more) dir.write(file, content);
    dir.write("numspe.dat", spectrum);
    const auto run = dir.run_line_mode(session(run_answers("3", {"0"}, name)));
    EXPECT_EQ(run.status, 0) << name;
    const Row r = row_of(dir.lines("REPORT.DAT"), line);
    EXPECT_EQ(r.line, line) << name;
    return r.stdev;
}

// One bin of 100 m^2 s of the spectrum at 0.78 rad/s (8.1 s) or 0.525 rad/s (12.0 s).
const char* const bin_8s = "1 0.0\n0.3 0.0\n0.765 0.0\n0.78 100.0\n0.795 0.0\n1.5 0.0\n";
const char* const bin_12s = "1 0.0\n0.3 0.0\n0.51 0.0\n0.525 100.0\n0.54 0.0\n1.5 0.0\n";

TEST(WfTensionProgram, ElementMethodKeepsTheSenseOfThePhasedFairleadOrbit) {
    // With the time factor e^(+i w t): surge cos(w t) with heave 0.5 sin(w t) downwards (-90 degrees),
    // the fairlead deepest a quarter period after its furthest surge forward, or -0.5 sin(w t) (+90),
    // highest then: the same motions, the orbit run one way or the other. For this chain (line 1 along
    // the surge axis, its anchor aft) an independent time-domain lumped-mass computation gives the lower
    // tension standard deviation for the orbit that is deepest a quarter period after the furthest
    // surge, at 8 s and at 12 s, the two differing by some 5 to 15 %.
    for (const char* bin : {bin_8s, bin_12s}) {
        SCOPED_TRACE(bin);
        const float deep_after_surge = element_sigma("ves.kor", surge_heave_vessel(-90), bin, 1);
        const float high_after_surge = element_sigma("ves.kor", surge_heave_vessel(90), bin, 1);
        EXPECT_GT(deep_after_surge, 0.0f);
        EXPECT_LT(deep_after_surge, 0.97f * high_after_surge) << deep_after_surge << " " << high_after_surge;
        EXPECT_GT(deep_after_surge, 0.8f * high_after_surge) << deep_after_surge << " " << high_after_surge;
    }
}

// WAMIT's output file of the run: unit length scale, 1000 m of water.
const char* const wamit_out = " WAMIT run\n\n Gravity:     9.80665                Length scale:        1.00000\n"
                              " Water depth:  1000.0          Water density:      1.025\n";

// Periods 12.566 s and 2.094 s (0.5 and 3.0 rad/s, deep water at 1000 m), headings 0 to 360 by 90.
const double wamit_periods[2] = {2.0 * M_PI / 0.5, 2.0 * M_PI / 3.0};

// A WAMIT motion file: surge, heave and pitch (rad/m) `motion` in WAMIT's axes (z up) and phases
// (time factor e^(+i w t), referred to the upward wave elevation), alike at every period and heading.
std::string wamit_vessel(const std::complex<double> (&motion)[3]) {
    std::string text;
    for (double period : wamit_periods)
        for (int heading = 0; heading <= 360; heading += 90)
            for (int m = 1; m <= 6; ++m) {
                const std::complex<double> v = m == 1 ? motion[0] : m == 3 ? motion[1] : m == 5 ? motion[2] : 0.0;
                char row[160];
                std::snprintf(row, sizeof row, "%.6f %d.0 %d %.7e 0.0 %.7e %.7e\n", period, heading, m, std::abs(v),
                              v.real(), v.imag());
                text += row;
            }
    return text;
}

TEST(WfTensionProgram, AWamitFileAndItsKorpaFormMoveTheFairleadAlike) {
    // One motion in WAMIT's form: surge 0.5 at +60 degrees, heave 1 at 0, pitch 0.01 rad/m at -30. The
    // guide's rule for the whole circle gives it in the program's form (and a KORPA file's): at the
    // direction 360 - b, surge and roll negated (surge 0.5 at -120), heave and pitch as they are; the
    // KORPA file gives pitch per unit wave slope, 0.01 / k with k = w^2 / 9.81, and its row at b
    // stands for the direction b + 180. Both files must give the same WF tension by the element method.
    const double deg = M_PI / 180.0;
    const std::complex<double> motion[3] = {std::polar(0.5, 60 * deg), 1.0, std::polar(0.01, -30 * deg)};
    std::string korpa = "30000  Surge, heave and pitch\n30100 2\n30101 0.5 3.0\n30200 5 0\n"
                        "30201 0.0 90.0 180.0 270.0 360.0\n30300 1000.0\n";
    int id = 31101;
    for (int direction = 1; direction <= 5; ++direction)
        for (int dof = 1; dof <= 6; ++dof)
            for (double w : {0.5, 3.0}) {
                char row[96];
                const double a = dof == 1 ? 0.5 : dof == 3 ? 1.0 : dof == 5 ? 0.01 * 9.81 / (w * w) : 0.0;
                const double phase = dof == 1 ? -120.0 : dof == 5 ? -30.0 : 0.0;
                std::snprintf(row, sizeof row, "%d %.7e %.1f\n", id++, a, phase);
                korpa += row;
            }
    for (int line = 1; line <= 2; ++line) {
        SCOPED_TRACE(line);
        const float from_korpa = element_sigma("ves.kor", korpa, spectrum_file, line);
        const float from_wamit = element_sigma("ves.4", wamit_vessel(motion), spectrum_file, line, {{"ves.out", wamit_out}});
        EXPECT_GT(from_wamit, 1.0f);
        EXPECT_NEAR(from_korpa, from_wamit, 0.002f * from_wamit);
    }
    // And the orbit a WAMIT file describes: surge 1 at 0 with heave 0.5 at +90 is surge cos(w t) and
    // heave -0.5 sin(w t) upwards, the fairlead deepest a quarter period after its furthest surge
    // forward, which gives the lower tension (the time-domain reference above); heave at -90 the higher.
    const float deep_after_surge = element_sigma("ves.4", wamit_vessel({1.0, std::polar(0.5, 90 * deg), 0.0}), bin_8s, 1,
                                                 {{"ves.out", wamit_out}});
    const float high_after_surge = element_sigma("ves.4", wamit_vessel({1.0, std::polar(0.5, -90 * deg), 0.0}), bin_8s,
                                                 1, {{"ves.out", wamit_out}});
    EXPECT_LT(deep_after_surge, 0.97f * high_after_surge) << deep_after_surge << " " << high_after_surge;
    EXPECT_GT(deep_after_surge, 0.8f * high_after_surge) << deep_after_surge << " " << high_after_surge;
}

TEST(WfTensionProgram, ElementMethodShowsItsSecondPassAtResultDetailFive) {
    // The bundled barge in the bundled main job's environment, at its equilibrium, line 2 by the element
    // method with non-Rayleigh extremes. By hand from the first pass's sigma and Tz (3 h): N = 10800 / Tz
    // peaks, r = sqrt(2) (sqrt(ln N) + 0.2886 / sqrt(ln N)) the expected largest over sigma, the one-pass
    // extreme r sigma, the spectrum scale c = r^2 / 2, the extreme sqrt(2) sigma_2 of the second pass;
    // the table prints the first pass's sigma and that extreme.
    ProgramFolder dir;
    dir.copy_from_source("examples/spread4.pel");
    dir.copy_from_source("examples/barge.kor");
    dir.copy_from_source("examples/barge_damping.kor");  // the main job reads the barge's LF damping
    std::vector<std::string> answers;
    for (const std::string& line :
         pelhor::test::file_lines(std::filesystem::path(PELHOR_SOURCE_DIR) / "examples/PELHOR.INP")) {
        // the answer is what stands before the question after the apostrophe
        if (line.substr(0, line.find('\'')).find("MOORING SYSTEM COMPUTATION") != std::string::npos) break;
        answers.push_back(line);
    }
    for (const char* a : {"MOORING SYSTEM COMPUTATION", "NO", "EQUILIBRIUM POSITION", "YES", "YES", "NO", "@RESULT 5",
                          "MAXIMUM LINE TENSIONS", "2", "2", "E", "1", "3", "NO", "NO", "NO", "YES", "NO", "NO", "99"})
        answers.push_back(a);
    const auto run = dir.run_line_mode(answers);
    EXPECT_EQ(run.status, 0);
    const auto listing = dir.lines("PELHOR.LIS");
    const int at = index_of(listing, " Element method: second pass on the wave spectrum scaled to the extreme level");
    ASSERT_GE(at, 0);
    ASSERT_GT(listing.size(), static_cast<std::size_t>(at + 6));
    float r = 0, c = 0;
    ASSERT_EQ(std::sscanf(listing[static_cast<std::size_t>(at + 1)].c_str(),
                          "   Top node: extreme/sigma r =%f   spectrum scale c = r**2/2 =%f", &r, &c),
              2);
    int node = 0;
    float sigma = 0, tz = 0, first = 0, sigma2 = 0, tz2 = 0, extreme = 0, ratio = 0;
    ASSERT_EQ(std::sscanf(listing[static_cast<std::size_t>(at + 5)].c_str(), "%d %f %f %f %f %f %f %f", &node, &sigma,
                          &tz, &first, &sigma2, &tz2, &extreme, &ratio),
              8);
    EXPECT_EQ(node, 21);  // the top of the line's 20 elements
    // the guide shows this printout as the program writes it
    const std::string menus = pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/menus.md");
    for (int k = 0; k <= 6; ++k)
        EXPECT_NE(menus.find(listing[static_cast<std::size_t>(at + k)] + "\n"), std::string::npos)
            << listing[static_cast<std::size_t>(at + k)];
    const double ln_n = std::log(10800.0 / tz);
    const double r_hand = std::sqrt(2.0) * (std::sqrt(ln_n) + 0.2886 / std::sqrt(ln_n));
    EXPECT_NEAR(r, r_hand, 0.001);
    EXPECT_NEAR(c, 0.5 * r_hand * r_hand, 0.002);
    EXPECT_NEAR(first, r_hand * sigma, 0.02);
    EXPECT_NEAR(extreme, std::sqrt(2.0) * sigma2, 0.02);
    EXPECT_NEAR(ratio, extreme / sigma, 0.002);
    // the second pass re-linearises the drag, so it is not the linear r sigma, but near it here
    EXPECT_GT(extreme, 0.7 * first);
    EXPECT_LT(extreme, 1.3 * first);
    const Row row = row_of(dir.lines("REPORT.DAT"), 2);
    ASSERT_EQ(row.line, 2);
    EXPECT_NEAR(row.stdev, sigma, 0.051);
    EXPECT_NEAR(row.max_wf, extreme, 0.051);
}

TEST(WfTensionProgram, SimplifiedModelDoesNotApplyToALineWithABuoy) {
    ProgramFolder dir;
    write_inputs(dir, true);
    const auto run = dir.run_line_mode(session(run_answers("2", {"0"})));
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    for (const char* row : {"   1       ** Chosen method of calculation not applicable **",
                            "   2       ** Chosen method of calculation not applicable **"})
        EXPECT_TRUE(has_line(report, row)) << row;
}

// The bundled semi-submersible's vessel file with its motion table held beyond its last frequency
// (1.5 rad/s) by one more row at 2.7 rad/s: translations as at 1.5 rad/s; rotations, which the file
// gives per unit wave slope and the program holds per metre of wave amplitude (times k = w^2 / g in
// deep water), at (1.5 / 2.7)^2 of their 1.5 rad/s value, so that per metre they too stay as they are.
std::string semisub_held_to(const std::string& korpa) {
    std::string out;
    std::istringstream in(korpa);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("30100")) {
            out += "30100        10\n";
            continue;
        }
        if (line.starts_with("30102")) {
            out += line + "  2.70000E+00\n";
            continue;
        }
        out += line + "\n";
        // rows 3 D M FF: direction D (1-5), motion M (1-6), frequency FF; the ninth is the last
        if (line.size() > 5 && line[0] == '3' && line[1] != '0' && line.substr(3, 2) == "09") {
            std::istringstream row(line.substr(5));
            double amplitude = 0, phase = 0;
            row >> amplitude >> phase;
            if (line[2] >= '4') amplitude *= (1.5 / 2.7) * (1.5 / 2.7);
            char held[80];
            std::snprintf(held, sizeof held, "%s10 %12.5E %8.2f\n", line.substr(0, 3).c_str(), amplitude, phase);
            out += held;
        }
    }
    return out;
}

// The answers of examples/semisub/tensions.inp before the first one that gives `command`.
std::vector<std::string> tensions_answers_before(const std::string& command) {
    std::vector<std::string> answers;
    for (const std::string& line :
         pelhor::test::file_lines(std::filesystem::path(PELHOR_SOURCE_DIR) / "examples/semisub/tensions.inp")) {
        if (line.substr(0, line.find('\'')).find(command) != std::string::npos) break;
        answers.push_back(line);
    }
    return answers;
}

TEST(WfTensionProgram, ElementMethodHoldsTheVesselTableBeyondItsLastFrequency) {
    // The semi-submersible in the sea of examples/semisub/tensions.inp (JONSWAP Hs 4 m, Tp 10 s): the
    // element method's band reaches 2.513 rad/s, beyond the vessel table's 1.5 rad/s. Held at its end
    // values, the table must give the rows of the same table held explicitly out to 2.7 rad/s; its last
    // interval extended would run the surge through zero at 1.73 rad/s and on to -0.336 at 2.513
    // (line 1: 105.6 and 819.0 kN against 101.9 and 797.4 kN).
    const std::vector<std::string> setup = tensions_answers_before("EQUILIBRIUM POSITION");
    std::vector<std::vector<std::string>> tables;
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held);
        ProgramFolder dir;
        dir.copy_from_source("examples/semisub/semisub.pel");
        dir.copy_from_source("examples/semisub/semisub.kor");
        if (held) dir.write("semisub.kor", semisub_held_to(dir.text("semisub.kor")));
        std::vector<std::string> answers = setup;
        for (const char* a : {"MAXIMUM LINE TENSIONS", "ALL LINES", "WF MOTION", "ELEMENT METHOD", "NO", "NO", "NO",
                              "YES", "NO", "NO", "Terminate"})
            answers.push_back(a);
        const auto run = dir.run_line_mode(answers);
        EXPECT_EQ(run.status, 0);
        const auto report = dir.lines("REPORT.DAT");
        const auto rows = wf_rows(report);
        ASSERT_EQ(rows.size(), 3u);
        for (int line = 1; line <= 3; ++line) EXPECT_GT(row_of(report, line).stdev, 30.0f) << line;
        tables.push_back(rows);
    }
    EXPECT_EQ(tables[0], tables[1]);
}

// The transfer function printed for `line` ("Transfer function for line"): frequency and kN/m per row.
std::vector<std::pair<double, double>> printed_transfer(const std::vector<std::string>& report, int line) {
    char title[64];
    std::snprintf(title, sizeof title, "          Transfer function for line%3d", line);
    std::vector<std::pair<double, double>> rows;
    const int at = index_of(report, title);
    if (at < 0) return rows;
    for (std::size_t k = static_cast<std::size_t>(at) + 6; k < report.size(); ++k) {
        const auto v = pelhor::test::row_numbers(report[k]);
        if (v.size() != 4) break;
        rows.emplace_back(v[0], v[2]);
    }
    return rows;
}

TEST(WfTensionProgram, SimplifiedModelGivesMirrorImageLinesTheSameTensions) {
    // The semi-submersible of examples/semisub/tensions.inp at its 6-DOF equilibrium in the head sea
    // (15.35 m surge, 0.65 m down, pitched -0.51 degrees; no sway, roll or yaw): lines 2 and 3 mirror
    // each other about the sea's direction, so the simplified model must give them one transfer function
    // and one row. The model differences the line 2 sigma (about 0.5 m) along its tangent from the static
    // configuration; solved to the characteristics' 1 cm the two lines landed on different sides of it
    // (1949 against 1915 kN/m at 2.086 rad/s, StD WF 83.3 against 81.6 kN).
    std::vector<std::string> answers = tensions_answers_before("MAXIMUM LINE TENSIONS");
    for (const char* a : {"MAXIMUM LINE TENSIONS", "ALL LINES", "WF MOTION", "SIMPLIFIED DYNAMIC MODEL", "YES", "NO",
                          "NO", "YES", "NO", "NO", "Terminate"})
        answers.push_back(a);
    ProgramFolder dir;
    dir.copy_from_source("examples/semisub/semisub.pel");
    dir.copy_from_source("examples/semisub/semisub.kor");
    const auto run = dir.run_line_mode(answers);
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    const auto rows = wf_rows(report);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].substr(4), rows[2].substr(4));
    EXPECT_GT(row_of(report, 2).stdev, 50.0f);
    const auto two = printed_transfer(report, 2), three = printed_transfer(report, 3);
    ASSERT_GT(two.size(), 100u);
    ASSERT_EQ(two.size(), three.size());
    for (std::size_t k = 0; k < two.size(); ++k) {
        EXPECT_EQ(two[k].first, three[k].first);
        EXPECT_NEAR(two[k].second, three[k].second, 5e-4 * two[k].second) << two[k].first << " rad/s";
    }
    EXPECT_NEAR(row_of(report, 3).stdev, 83.3f, 0.05f);
    // at the lowest frequency the model is the line's quasi-static stiffness along its tangent: the
    // closed-form elastic catenary with friction 1 on the bed (900 m, 1.8 kN/m, EA 1.767e6 kN), its
    // fairlead 863.489 m from the anchor and 184.530 m above the bed, moved 2 x 0.2697 m along the
    // tangent, away from the anchor and up at 33.22 degrees, gains 93.62 kN/m (2030.46 kN before)
    EXPECT_NEAR(two.front().second, 93.62, 0.005 * 93.62);
    EXPECT_NEAR(three.front().second, 93.62, 0.005 * 93.62);
    const std::string guide = pelhor::test::joined_text(
        pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/menus.md"));
    EXPECT_NE(guide.find("so lines that mirror each other give the same transfer function (the semi-submersible's "
                         "lines 2 and 3 at the 6-DOF equilibrium of `tensions.inp`, WF MOTION: StD WF 83.3 kN each)"),
              std::string::npos);
}

// One line along the surge axis, its anchor aft, fairlead 10 m and anchor 80 m deep, pretensioned to
// `tension` kN, on a bed of `slope` degrees (rising from the anchor) with friction `fric`; from the
// anchor up the `segments` c and d lines of its characteristic and the `buoys` BUOY DATA.
std::string sloped_line(const std::string& slope, const std::string& fric, const std::string& tension,
                        const std::string& segments, const std::string& buoys = "", const std::string& depth = "80.0") {
    return "' One line on a sloped bed\nVESSEL POSITION\nOne line\n 0.0 0.0 0.0 0.0\nLINE DATA\n 1 1 1 0 1\n"
           " 0.0 0.0\n 180.0 " + tension + " 0.0\nLINE CHARACTERISTIC DATA\n 1\n 2 40 1\n" + segments.substr(0, segments.find('\n') + 1) +
           " " + slope + " 10.0 " + depth + " 3000.0 " + fric + "\n" + segments.substr(segments.find('\n') + 1) + buoys + "END\n";
}

// 600 m of chain, 1.6 kN/m in water, EA 785398 kN, in 100 elements.
const char* const chain_600 = " 1 1 0\n 1 0 100 0 600.0 1 6000.0 2\n 1 0.1000 1.0E8 1.0 1.60 0.87 2.4 1.15\n";

// The WF row of line 1 by the element method for the system `system` in the numerical sea `spectrum`
// (or the answers `sea`); the listing beside it.
Row element_row(const std::string& system, const std::string& spectrum, std::vector<std::string>* listing = nullptr,
                const std::vector<std::string>& sea = numeric_sea) {
    ProgramFolder dir;
    write_inputs(dir);
    dir.write("lines.pel", system);
    dir.write("numspe.dat", spectrum);
    const auto run = dir.run_line_mode(session(run_answers("3", {"0"}, "ves.kor", sea)));
    EXPECT_EQ(run.status, 0);
    if (listing) *listing = dir.lines("PELHOR.LIS");
    return row_of(dir.lines("REPORT.DAT"), 1);
}

// Chain - wire - chain from the anchor up: 300 m of chain (1.6 kN/m, 20 elements), 400 m of wire (0.27
// kN/m, 20 elements), 50 m of chain (5 elements), no clump.
const char* const chain_wire_chain = " 3 1 0\n 1 0 20 0 300.0 1 6000.0 2\n 2 0 20 0 400.0 1 6000.0 2\n"
                                     " 3 0 5 0 50.0 1 6000.0 2\n 1 0.1000 1.0E8 1.0 1.60 0.87 2.4 1.15\n"
                                     " 2 0.0800 1.0E8 1.0 0.27 0.87 1.2 0.01\n 3 0.1000 1.0E8 1.0 1.60 0.87 2.4 1.15\n";
// 1800 m of the chain in 100 elements, 250 m in 50.
const char* const chain_1800 = " 1 1 0\n 1 0 100 0 1800.0 1 6000.0 2\n 1 0.1000 1.0E8 1.0 1.60 0.87 2.4 1.15\n";
const char* const chain_250 = " 1 1 0\n 1 0 50 0 250.0 1 6000.0 2\n 1 0.1000 1.0E8 1.0 1.60 0.87 2.4 1.15\n";

TEST(WfTensionProgram, ElementMethodInASlowSeaAgainstTheQuasiStaticTension) {
    // Surge only, 9 m^2 s from 0.06 to 0.12 rad/s (52 to 105 s): the analysis keeps the frequencies from
    // 0.06 rad/s on, so m0 = 9 x (4 + 1/2) x 0.015 = 0.6075 m^2 by its trapezoidal rule. So slow a sea
    // moves the fairlead quasi-statically: the tension's standard deviation is dT/dX sqrt(m0), dT/dX of
    // the own elastic catenary on the sloped frictionless bed (sloped_bed.h) at the static tension. Each
    // case holds the ratio of StD WF to it that the guide quotes, to the printed 0.1 kN. The 600 m chain
    // in 80 m comes within some 7 %, on the flat bed as on the slopes (with the bottom contact at the
    // anchor's level everywhere the slopes gave 2 to 16 times the tension or a third of it); the
    // chain-wire-chain too on the flat bed, but on a bed rising 5 degrees, 682 m of it on the bed, the
    // element model's spring along the bed holds the line where the catenary lets it slide. The deep and
    // the short chain are off on the flat bed already. The bed's friction is no part of the element
    // model: 0 or 1 moves StD WF by 0.1 kN at most.
    const char* const slow_sea = "1 0.0\n0.05 0.0\n0.06 9.0\n0.12 9.0\n0.125 0.0\n1.5 0.0\n";
    const double pi = 3.14159265358979323846, chain = 1.0e8 * pi / 4 * 0.1 * 0.1, wire = 1.0e8 * pi / 4 * 0.08 * 0.08;
    using pelhor::test::BedSegment;
    struct Case {
        const char *segments, *depth, *tension, *slope;
        std::vector<BedSegment> line;
        double ratio;  // the guide's StD WF over the quasi-static one
    };
    const std::vector<BedSegment> c600{{600.0, 1.6, chain}}, cwc{{300.0, 1.6, chain}, {400.0, 0.27, wire}, {50.0, 1.6, chain}},
        c1800{{1800.0, 1.6, chain}}, c250{{250.0, 1.6, chain}};
    const Case cases[] = {{chain_600, "80.0", "400.0", "-5.0", c600, 1.06},
                          {chain_600, "80.0", "400.0", "-3.0", c600, 0.0},
                          {chain_600, "80.0", "400.0", "0.0", c600, 1.07},
                          {chain_600, "80.0", "400.0", "3.0", c600, 0.0},
                          {chain_600, "80.0", "400.0", "5.0", c600, 1.03},
                          {chain_wire_chain, "80.0", "500.0", "0.0", cwc, 1.02},
                          {chain_wire_chain, "80.0", "500.0", "5.0", cwc, 1.17},
                          {chain_1800, "500.0", "1500.0", "0.0", c1800, 0.86},
                          {chain_1800, "500.0", "1500.0", "-5.0", c1800, 0.82},
                          {chain_250, "30.0", "150.0", "0.0", c250, 1.14},
                          {chain_250, "30.0", "150.0", "-5.0", c250, 1.15}};
    const std::string guide = pelhor::test::joined_text(
        pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/menus.md"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.segments).substr(0, 30) + c.depth + " m, " + c.slope + " deg");
        const Row r = element_row(sloped_line(c.slope, "0.0", c.tension, c.segments, "", c.depth), slow_sea);
        ASSERT_EQ(r.line, 1);
        const double beta = std::stod(c.slope) * pi / 180, height = std::stod(c.depth) - 10.0;
        const auto distance = [&](double t) {
            return pelhor::test::on_sloped_bed(t, height, c.line, beta, 0.0).distance;
        };
        const double dxdt = (distance(r.statics + 1.0) - distance(r.statics - 1.0)) / 2.0;
        const double sigma = std::sqrt(0.6075) / dxdt;
        if (c.ratio == 0.0) {
            EXPECT_NEAR(r.stdev, sigma, 0.08 * sigma);
            continue;
        }
        // the guide's two decimals, and the printed tenth of a kN
        EXPECT_NEAR(r.stdev / sigma, c.ratio, 0.005 + 0.05 / sigma) << r.stdev << " against " << sigma;
    }
    // friction 1 on the rising bed of the chain-wire-chain
    const Row rough = element_row(sloped_line("5.0", "1.0", "500.0", chain_wire_chain), slow_sea),
              smooth = element_row(sloped_line("5.0", "0.0", "500.0", chain_wire_chain), slow_sea);
    EXPECT_GT(smooth.stdev, 100.0f);
    // the length on the rising bed at the static 500.0 kN, as the guide gives it
    EXPECT_NEAR(pelhor::test::on_sloped_bed(500.0, 70.0, cwc, 5.0 * pi / 180, 0.0).grounded, 682.0, 0.5);
    EXPECT_LE(std::fabs(rough.stdev - smooth.stdev), 0.1f + 1e-4f);
    for (const char* statement :
         {"a 600 m chain from 10 to 80 m deep, 400 kN, on beds of -5, 0 and +5 degrees: 1.06, 1.07 and 1.03",
          "300 m of chain, 400 m of wire and 50 m of chain, 500 kN: 1.02 on the flat bed, 1.17 on a bed rising 5 "
          "degrees",
          "1800 m of chain to an anchor 500 m deep, 1500 kN: 0.86 on the flat bed and 0.82 on a bed falling 5 degrees",
          "250 m of chain to an anchor 30 m deep, 150 kN: 1.14 and 1.15",
          "1.17 on a bed rising 5 degrees, where 682 m of the line lie on the bed",
          "friction 0 or 1 changes its StD WF by 0.1 kN at most"})
        EXPECT_NE(guide.find(statement), std::string::npos) << statement;
}

TEST(WfTensionProgram, ALineTooLongForItsRisingBedGetsNoElementAnalysis) {
    // 250 m of chain on a bed rising 8 degrees to a fairlead 20 m above its anchor would climb 250 sin 8
    // = 34.79 m up the bed: no tension lays it, and the element model's static line used to fail on it
    // after its characteristic had been made by the catenary method ("Calculation of dynamic line tension
    // failed"). Its characteristic is now refused with the reason, before any sea is analysed.
    ProgramFolder dir;
    write_inputs(dir);
    dir.write("lines.pel", sloped_line("8.0", "0.0", "150.0", chain_250, "", "30.0"));
    const auto run = dir.run_line_mode(session(run_answers("3", {"0"})));
    EXPECT_EQ(run.status, 2);
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_GE(index_of(listing, "     the anchor: no line that long reaches the fairlead at any tension."), 0);
    EXPECT_LT(index_of(listing, " Calculation of dynamic line tension failed"), 0);
    const std::string guide = pelhor::test::joined_text(
        pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/menus.md"));
    EXPECT_NE(guide.find("a static line the element model cannot find), the listing names the sea it failed in"),
              std::string::npos);
}

// Chain - wire - chain from the anchor up: 300 m of chain (1.6 kN/m, 20 elements), 400 m of wire (0.27
// kN/m, 20 elements), 50 m of chain (5 elements); the 200 kN clump weight (buoy 1) at the lower end of
// the segment `clump_on` (2: the bottom joint, near the touch-down; 3: the top joint, hanging).
std::string clump_segments(int clump_on) {
    std::string c = " 3 1 0\n 1 0 20 0 300.0 1 6000.0 2\n 2 0 20 x 400.0 1 6000.0 2\n 3 0 5 y 50.0 1 6000.0 2\n"
                    " 1 0.1000 1.0E8 1.0 1.60 0.87 2.4 1.15\n 2 0.0800 1.0E8 1.0 0.27 0.87 1.2 0.01\n"
                    " 3 0.1000 1.0E8 1.0 1.60 0.87 2.4 1.15\n";
    c[c.find('x')] = clump_on == 2 ? '1' : '0';
    c[c.find('y')] = clump_on == 3 ? '1' : '0';
    return c;
}
std::string clump_buoy(const std::string& mass) {
    return "BUOY DATA\n 1 1 1\n 0.0 200.0\n 0.0 0.0 " + mass + " 0.0 0.0\n";
}

// JONSWAP Hs 1 m, Tp 22 s, gamma and the rest as offered, one direction.
const std::vector<std::string> swell_sea{"JO", "1", "22", "/", "/", "/", "/", "0", "0", "0", "n"};

TEST(WfTensionProgram, ElementMethodComputesAClumpLineOnASlopedBed) {
    // The clump near the touch-down entered as a force alone (bmass 0), friction 1.0, 677 kN, Hs 1 m and
    // Tp 22 s: on beds of +-1.53 degrees the line is computed and its WF tension is within 3 % of the
    // flat bed's, as its static tension is (with the bottom contact at the anchor's level: -9 % and
    // +33 %).
    const auto row = [&](const char* slope) {
        std::vector<std::string> listing;
        const Row r = element_row(sloped_line(slope, "1.0", "677.0", clump_segments(2), clump_buoy("0.0")),
                                  spectrum_file, &listing, swell_sea);
        for (const auto& l : listing) EXPECT_EQ(l.find("FAILED THE STABILITY TEST"), std::string::npos) << l;
        EXPECT_EQ(r.line, 1) << slope;
        return r;
    };
    const Row flat = row("0.0");
    EXPECT_GT(flat.stdev, 10.0f);
    for (const char* slope : {"1.53", "-1.53"}) {
        SCOPED_TRACE(slope);
        const Row r = row(slope);
        EXPECT_NEAR(r.statics, flat.statics, 0.01f * flat.statics);
        EXPECT_NEAR(r.stdev, flat.stdev, 0.03f * flat.stdev);
    }
}

TEST(WfTensionProgram, AClumpsMassActsInTheElementMethodAsAMassAtItsPoint) {
    // The clump hanging at the top joint, its mass given in BUOY DATA (23.44 t, no added mass or drag),
    // against the same 200 kN and 23.44 t as a 1 m segment of 200 kN/m in water, weight ratio 0.8698,
    // no drag, at the same place (the wire 1 m shorter): an independent way into the model of a mass at
    // that point, which must give the same WF tension. Without its mass (bmass 0, as a clump entered
    // with its force alone) the clump has none in the model: the tension is far from it, and the
    // listing warns with the reason.
    const char* const sea = "1 0.0\n0.3 0.0\n0.45 1.0\n0.75 1.0\n0.9 0.0\n1.5 0.0\n";
    std::string as_segment = " 4 1 0\n 1 0 20 0 300.0 1 6000.0 2\n 2 0 20 0 399.0 1 6000.0 2\n"
                             " 3 0 1 0 1.0 1 6000.0 2\n 4 0 5 0 50.0 1 6000.0 2\n"
                             " 1 0.1000 1.0E8 1.0 1.60 0.87 2.4 1.15\n 2 0.0800 1.0E8 1.0 0.27 0.87 1.2 0.01\n"
                             " 3 0.1000 1.0E8 1.0 200.0 0.8698 0.0 0.0\n 4 0.1000 1.0E8 1.0 1.60 0.87 2.4 1.15\n";
    const Row segment = element_row(sloped_line("0.0", "1.0", "677.0", as_segment), sea);
    std::vector<std::string> with_mass, without_mass;
    const Row clump = element_row(sloped_line("0.0", "1.0", "677.0", clump_segments(3), clump_buoy("23.44")), sea,
                                  &with_mass);
    const Row massless = element_row(sloped_line("0.0", "1.0", "677.0", clump_segments(3), clump_buoy("0.0")), sea,
                                     &without_mass);
    ASSERT_GT(segment.stdev, 10.0f);
    EXPECT_NEAR(clump.statics, segment.statics, 0.1f);
    EXPECT_NEAR(clump.stdev, segment.stdev, 0.03f * segment.stdev);
    EXPECT_GT(massless.stdev, 1.3f * segment.stdev);
    const std::string warning = " Estimated volume of buoy No.           1 is negative:";
    EXPECT_FALSE(has_line(with_mass, warning));
    const int at = index_of(without_mass, warning);
    ASSERT_GE(at, 0);
    const std::vector<std::string> reason{
        " The volume is (mass x g - weight in water)/(rho g): the mass bmass in BUOY",
        " DATA is missing or less than the weight in water / g (a clump weight needs",
        " its own mass). The element method takes bmass and the added masses bmass x",
        " cmh, bmass x cmv as given: without them the point has no mass there."};
    ASSERT_GT(without_mass.size(), static_cast<std::size_t>(at + 5));
    for (std::size_t k = 0; k < reason.size(); ++k)
        EXPECT_EQ(without_mass[static_cast<std::size_t>(at) + 2 + k], reason[k]);
    // the guide quotes these runs and the warning (its lines joined)
    const std::string volume = without_mass[static_cast<std::size_t>(at) + 1];
    EXPECT_EQ(volume, " Vol = -19.890108 m^3");  // 200 kN over 1025 kg/m3 x 9.81 m/s2
    const auto kN = [](float v) {
        char t[16];
        std::snprintf(t, sizeof t, "%.1f", v);
        return std::string(t);
    };
    const std::string guide = pelhor::test::joined_text(
        pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/file-formats.md"));
    std::string quoted = "\"Estimated volume of buoy No. 1 is negative:\", \"" + volume.substr(1) + "\"";
    std::string meaning = "\"";
    for (const auto& line : reason) meaning += (meaning.size() > 1 ? " " : "") + line.substr(1);
    for (const std::string& statement :
         {"gives StD WF " + kN(clump.stdev) + " kN with its 23.44 t (" + kN(segment.stdev) +
              " kN with the same mass as a 1 m segment of 200 kN/m in its place) and " + kN(massless.stdev) +
              " kN without it",
          quoted, meaning + "\""})
        EXPECT_NE(guide.find(statement), std::string::npos) << statement;
}

}  // namespace
