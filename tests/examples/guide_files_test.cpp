// The annotated example files of the user's guide (docs/examples/) read by the program, and what the
// guide says the program makes of them. Expected values are the files' own numbers or hand
// calculations from them, named at each check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "example_run.h"

namespace {

using pelhor::test::find_line;
using pelhor::test::numbers_of;
using pelhor::test::ProgramFolder;
using pelhor::test::run_guide_files;
using pelhor::test::table_row;

TEST(GuideFiles, MooringThrusterLineDynamicsAndCurveFiles) {
    ProgramFolder dir;
    const auto run = run_guide_files(dir, {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Guide files", "/", "READ SYSTEM",
                                           "MOORING SYSTEM", "mooring.pel", "LINE DYNAMICS TRANSFER FUNCTIONS",
                                           "linedyn.dat", "THRUSTER DATA", "thrusters.pel",
                                           "AUTOMATIC THRUSTER ASSISTANCE DATA", "thrusters.pel", "YES", "CURVE DATA",
                                           "curves.dat", "0", "PRINT/DRAW/STORE SYSTEM", "POSITIONING SYSTEM PRINTOUT",
                                           "YES", "LINE CHARACTERISTICS PRINTOUT", "YES", "0", "99"});
    ASSERT_EQ(run.status, 0);
    for (const char* heading : {"* Mooring system data", "* Line dynamics transfer func.", "* Thruster data",
                                "* ATA system data", "* Curve data"})
        EXPECT_NE(find_line(run.report, heading), -1) << heading;
    EXPECT_EQ(numbers_of(run.report, "Number of curves read :"), std::vector<double>{2});
    EXPECT_NE(find_line(run.report, "ATA system is ON"), -1);
    EXPECT_NE(find_line(run.listing, "Break load not given for line"), -1);

    // LINE DATA as the file gives it: line, characteristic, fairlead X and Y
    const std::string line_data = "LINE DATA:";
    struct Fairlead { double line, characteristic, x, y; };
    const Fairlead fairleads[] = {{1, 1, 50, 0}, {2, 1, -50, 0}, {3, 1, 0, 20}, {4, 2, 0, -20}};
    for (const auto& f : fairleads) {
        const auto v = numbers_of(run.report, "  " + std::to_string(static_cast<int>(f.line)) + "      " +
                                                  std::to_string(static_cast<int>(f.characteristic)) + "     ",
                                  find_line(run.report, line_data));
        ASSERT_EQ(v.size(), 4u) << f.line;
        EXPECT_EQ(v[2], f.x);
        EXPECT_EQ(v[3], f.y);
    }
    // LINE INITIALIZING DATA: the values the file gives (marked *) back, and the directions that follow
    // from them: line 3's anchor (0, 870) lies east of its fairlead (0, 20), 850 m away
    const int init = find_line(run.report, "LINE INITIALIZING DATA:");
    ASSERT_GE(init, 0);
    const auto l1 = table_row(run.report, "LINE INITIALIZING DATA:", 1), l2 = table_row(run.report, "LINE INITIALIZING DATA:", 2),
               l3 = table_row(run.report, "LINE INITIALIZING DATA:", 3), l4 = table_row(run.report, "LINE INITIALIZING DATA:", 4);
    ASSERT_GE(l1.size(), 2u);
    // rows hold "*)" marks between the numbers: read them word by word
    const auto r1 = numbers_of(run.report, "      1 ", init);
    const auto r2 = numbers_of(run.report, "      2 ", init);
    const auto r3 = numbers_of(run.report, "      3 ", init);
    const auto r4 = numbers_of(run.report, "      4 ", init);
    ASSERT_EQ(r1.size(), 7u);
    ASSERT_EQ(r2.size(), 7u);
    ASSERT_EQ(r3.size(), 7u);
    ASSERT_EQ(r4.size(), 7u);
    EXPECT_EQ(r1[1], 0.0);    // alfa
    EXPECT_EQ(r1[2], 600.0);  // tension
    EXPECT_NEAR(r1[4], 50.0 + r1[3], 0.01);  // anchor north of the fairlead at the line's distance
    EXPECT_EQ(r2[1], 180.0);
    EXPECT_EQ(r2[3], 850.0);  // horizontal distance
    EXPECT_NEAR(r2[4], -50.0 - 850.0, 0.01);
    EXPECT_NEAR(r3[1], 90.0, 0.01);
    EXPECT_NEAR(r3[3], 850.0, 0.01);
    EXPECT_EQ(r3[5], 870.0);
    EXPECT_EQ(r4[1], 270.0);
    EXPECT_EQ(r4[2], 500.0);
    // line 4's distance lies inside its table between 485 m (450 kN) and 495 m (650 kN)
    EXPECT_GT(r4[3], 485.0);
    EXPECT_LT(r4[3], 495.0);

    // thrusters: thruster 3 is fixed, 100 kN towards starboard at x = -40 m: yaw moment -40 * 100 kNm
    const int thr = find_line(run.report, "Thruster  ATA  Type");
    ASSERT_GE(thr, 0);
    const auto t3 = numbers_of(run.report, "FIXED", thr);
    ASSERT_EQ(t3.size(), 7u);
    EXPECT_EQ(t3[3], 100.0);
    EXPECT_EQ(t3[4], 90.0);
    EXPECT_NEAR(t3[5], -4000.0, 0.1);
    EXPECT_EQ(t3[6], 500.0);

    // characteristic 1 as written: three segments from the anchor up, the second with three
    // stress-strain points, the third with buoy 1; the buoy's two points
    const int chars = find_line(run.report, "* LINE CHARACTERISTIC DATA *");
    ASSERT_GE(chars, 0);
    const auto seg1 = table_row(run.report, "Segment   Segment   Number of", 1, chars);
    ASSERT_GE(seg1.size(), 1u);
    const int first = find_line(run.report, "Catenary", chars);
    ASSERT_GE(first, 0);
    EXPECT_EQ(numbers_of(run.report, "Catenary", first), (std::vector<double>{1, 10, 0, 500, 5000}));
    EXPECT_EQ(numbers_of(run.report, "Catenary", first + 1), (std::vector<double>{2, 10, 0, 300, 4000}));
    EXPECT_EQ(numbers_of(run.report, "Catenary", first + 2), (std::vector<double>{3, 10, 1, 100, 5000}));
    EXPECT_NE(find_line(run.report, "0.80000E+06    0.10000E-01", chars), -1);
    // the buoy's force as written, positive downwards: its lift negative
    EXPECT_EQ(numbers_of(run.report, "10.00             -60.00", chars), (std::vector<double>{10, -60}));
    EXPECT_NE(find_line(run.report, "Table is direct input", chars), -1);
}

TEST(GuideFiles, ClumpLineRedoneFromThePage) {
    // The guide shows docs/examples/clump.pel whole, and the anchor tensions it quotes for the line at
    // 700 kN are those COMPUTATION OF LINE DATA gives from it: 173.3 kN on the finite-element route as
    // the file stands, 93.6 kN with linpty 2 (the line's closed-form references are in the single line
    // tests).
    const std::filesystem::path source(PELHOR_SOURCE_DIR);
    const std::string file = pelhor::test::file_text(source / "docs/examples/clump.pel");
    EXPECT_NE(pelhor::test::file_text(source / "docs/file-formats.md").find("```\n" + file + "```\n"), std::string::npos);
    struct Route {
        const char* linpty;
        const char* heading;
        double anchor;
    };
    for (const Route& r : {Route{"3", "* COMPUTATION OF LINE DATA (FEM - analysis) *", 173.3},
                           Route{"2", "* COMPUTATION OF LINE DATA (CAT - analysis) *", 93.6}}) {
        SCOPED_TRACE(r.linpty);
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, "docs/examples");
        ASSERT_TRUE(pelhor::test::edit_file(dir, "clump.pel", {{"\n    3     40      1\n",
                                                                std::string("\n    ") + r.linpty + "     40      1\n"}}));
        const auto run = pelhor::test::run_answer_text(
            dir, std::vector<std::string>{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Clump", "/", "READ SYSTEM",
                                          "MOORING SYSTEM", "clump.pel", "0", "SINGLE LINE COMPUTATION", "/", "/",
                                          "COMPUTATION OF LINE DATA", "1", "700", "YES", "NO", "NO", "NO", "Return",
                                          "Terminate"});
        ASSERT_EQ(run.status, 0);
        const int at = find_line(run.report, r.heading);
        ASSERT_GE(at, 0);
        const auto v = numbers_of(run.report, "Tension at anchor", at);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_NEAR(v[0], r.anchor, 0.05);
    }
}

TEST(GuideFiles, TabulatedLinePlacedByTensionCarriesThatTension) {
    // Line 4 of the guide's mooring file is placed by its tension, 500 kN, on the table of
    // characteristic 2. The table's look-up from distance to tension between 485 m and 495 m is the
    // parabola through (485, 450), (495, 650) and (500, 900) kN: 450 + 2 u^2 kN at 485 + u m, which
    // gives 500 kN at u = 5, so the line lies 490.00 m from its anchor. MOVE VESSEL by 0 m looks the
    // tension up at that distance and the next printout shows the same 500.00 kN; the line placed by
    // that distance (inilin 2) prints 500.00 kN at once.
    ProgramFolder dir;
    const auto run = run_guide_files(dir, {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Guide line 4", "/",
                                           "READ SYSTEM", "MOORING SYSTEM", "mooring.pel", "0",
                                           "PRINT/DRAW/STORE SYSTEM", "POSITIONING SYSTEM PRINTOUT", "YES", "0",
                                           "MOORING SYSTEM COMPUTATION", "NO", "MOVE VESSEL", "0", "0", "0", "NO",
                                           "YES", "NO", "11", "PRINT/DRAW/STORE SYSTEM",
                                           "POSITIONING SYSTEM PRINTOUT", "YES", "0", "99"});
    ASSERT_EQ(run.status, 0);
    int at = 0;
    for (int printout = 0; printout < 2; ++printout) {
        at = find_line(run.report, "LINE INITIALIZING DATA:", at + 1);
        ASSERT_GE(at, 0) << printout;
        const auto r4 = numbers_of(run.report, "      4 ", at);
        ASSERT_EQ(r4.size(), 7u) << printout;
        EXPECT_NEAR(r4[2], 500.0, 0.005) << printout;  // tension, kN
        EXPECT_NEAR(r4[3], 490.0, 0.005) << printout;  // horizontal distance, m
        EXPECT_NEAR(r4[4], 0.0, 0.005) << printout;    // anchor north
        EXPECT_NEAR(r4[5], -20.0 - 490.0, 0.005) << printout;
    }
}

TEST(GuideFiles, KorpaVesselFilesIn6And3Dof) {
    // wind 10 m/s towards north: the row at 180 degrees (from astern), 1000 N/(m/s)^2 * 100 = 100 kN;
    // current 1 m/s towards east: the row at 90 degrees, sway 2e5 N/(m/s)^2 = 200 kN, roll -2e6 Nm = -2000
    // kNm; mean drift in Hs 2 m, Tp 8 s: 2 * integral of S(w) C(w), C linear from 1e4 N/m2 at 0.5 rad/s
    // to 5e4 at 1.0 rad/s and constant beyond, gives 18.88 kN
    struct Case { const char* dof; const char* file; };
    for (const Case c : {Case{"6", "vessel6.kor"}, Case{"3", "vessel3.kor"}}) {
        ProgramFolder dir;
        const auto run = run_guide_files(dir, {"@BATCH ON", "n", c.dof, "REPORT.DAT", "n", "Guide KORPA", "/",
                                               "READ SYSTEM", "MOORING SYSTEM", "mooring.pel", "ALL DATA", c.file, "n",
                                               "0", "DEFINE ENVIRONMENT", "WIND", "I", "10", "10", "0", "CURRENT",
                                               "1.0", "90", "0", "WAVE", "JO", "2", "8", "/", "3.3", "/", "/", "0", "0",
                                               "0", "n", "PRINT/DRAW/STORE SYSTEM", "TRANSFER FUNCTION PRINTOUT",
                                               "SURGE", "NO", "YES", "0", "0", "MOORING SYSTEM COMPUTATION", "YES",
                                               "99"});
        ASSERT_EQ(run.status, 0) << c.file;
        EXPECT_NE(find_line(run.report, "* Transfer functions correspond to a water depth of   150. m"), -1) << c.file;
        for (const char* heading : {"* Vessel mass and added mass", "* Current force coefficients",
                                    "* Wind force coefficients", "* WF-motion transfer functions",
                                    "* Wave drift force coefficients"})
            EXPECT_NE(find_line(run.report, heading), -1) << c.file << heading;
        const int forces = find_line(run.report, "STATIC EXTERNAL FORCES");
        ASSERT_GE(forces, 0) << c.file;
        const auto wind = numbers_of(run.report, " Wind ", forces);
        const auto wave = numbers_of(run.report, " Wave ", forces);
        const auto current = numbers_of(run.report, " Current ", forces);
        ASSERT_EQ(wind.size(), 3u);
        ASSERT_EQ(current.size(), 3u);
        ASSERT_EQ(wave.size(), 3u);
        EXPECT_NEAR(wind[0], 100.0, 0.05) << c.file;
        EXPECT_NEAR(current[1], 200.0, 0.05) << c.file;
        EXPECT_NEAR(wave[0], 18.88, 0.02 * 18.88) << c.file;
        if (std::string(c.dof) == "6") {
            const int moments = find_line(run.report, "Roll comp.", forces);
            EXPECT_NEAR(numbers_of(run.report, " Current ", moments).at(0), -2000.0, 0.05);
            EXPECT_NEAR(numbers_of(run.report, " Wind ", moments).at(1), -2000.0, 0.05);
        }
        // the program's direction 0 carries the file's 180-degree row, direction 180 the 0-degree row
        const int printout = find_line(run.report, "TRANSFER FUNCTIONS IN SURGE");
        ASSERT_GE(printout, 0) << c.file;
        const int d0 = find_line(run.report, "WAVE DIRECTION    0.0 DEG.", printout);
        const int d180 = find_line(run.report, "WAVE DIRECTION  180.0 DEG.", printout);
        ASSERT_GE(d0, 0);
        ASSERT_GE(d180, 0);
        EXPECT_EQ(table_row(run.report, "WAVE DIRECTION    0.0 DEG.", 0.5, d0), (std::vector<double>{0.5, 12.57, 0.8, -90.0}));
        EXPECT_EQ(table_row(run.report, "WAVE DIRECTION  180.0 DEG.", 0.5, d180), (std::vector<double>{0.5, 12.57, 0.8, 90.0}));
    }
}

TEST(GuideFiles, EnvironmentFileRecords) {
    // every file holds a 15 m/s wind towards north and a 0.5 m/s current towards north: on vessel3.kor
    // 1000 N/(m/s)^2 * 225 = 225 kN and 2e5 N/(m/s)^2 * 0.25 = 50 kN
    struct Case { const char* file; std::vector<std::string> picks; };
    // (position.env gives the wind as coming from 180 degrees, the current in words 8 and 9 of its line)
    const Case cases[] = {{"keyed.env", {"0", "0", "0", "0", "0"}}, {"plain.env", {"Jonswap", "0"}}, {"position.env", {"0"}}};
    for (const auto& c : cases) {
        ProgramFolder dir;
        std::vector<std::string> answers = {"@BATCH ON", "y", "3", "REPORT.DAT", "n", "Guide environment", "/",
                                            "READ SYSTEM", "MOORING SYSTEM", "mooring.pel", "ALL DATA", "vessel3.kor",
                                            "n", "READ ENVIRONMENT FILE", c.file};
        answers.insert(answers.end(), c.picks.begin(), c.picks.end());
        for (const char* a : {"0", "MOORING SYSTEM COMPUTATION", "YES", "0", "0", "99"}) answers.emplace_back(a);
        const auto run = run_guide_files(dir, answers);
        ASSERT_EQ(run.status, 0) << c.file;
        const int forces = find_line(run.report, "STATIC EXTERNAL FORCES");
        ASSERT_GE(forces, 0) << c.file;
        EXPECT_NEAR(numbers_of(run.report, " Wind ", forces).at(0), 225.0, 0.05) << c.file;
        EXPECT_NEAR(numbers_of(run.report, " Current ", forces).at(0), 50.0, 0.05) << c.file;
        EXPECT_GT(numbers_of(run.report, " Wave ", forces).at(0), 0.0) << c.file;
    }
}

// The mean drift (kN) of position.env on vessel3.kor at heading 0, by hand: the surge coefficient C(w)
// is 1e4 N/m2 at 0.5 rad/s rising linearly to 5e4 at 1.0 (constant outside) for waves from astern and
// 2/3 of it 30 degrees off (linear between its 180- and 90-degree rows); the side directions hold half
// the middle one's density, so the sea acts as 1 + 2 * 1/2 * 2/3 = 5/3 of the middle column. Each
// direction adds 2 * integral of C(w) S(w) dw, S per rad/s linear between the rows (frequency x 2 pi,
// density / 2 pi) from 0 at w = 0: integrated here by the trapezoidal rule on a fine grid.
double position_env_drift_kN() {
    const double f[] = {0.0, 0.05, 0.08, 0.10, 0.12, 0.15}, middle[] = {0.0, 0.0, 2.0, 4.0, 2.0, 0.4};
    const double two_pi = 2.0 * M_PI, top = two_pi * f[5];
    const auto density = [&](double w) {
        for (int k = 0; k < 5; ++k)
            if (w <= two_pi * f[k + 1]) {
                const double t = (w - two_pi * f[k]) / (two_pi * (f[k + 1] - f[k]));
                return (middle[k] + t * (middle[k + 1] - middle[k])) / two_pi * 5.0 / 3.0;
            }
        return middle[5] / two_pi * 5.0 / 3.0;
    };
    const auto coefficient = [](double w) { return 1.0e4 + 4.0e4 * std::clamp((w - 0.5) / 0.5, 0.0, 1.0); };
    const int n = 100000;
    double sum = 0.0;
    for (int k = 0; k <= n; ++k) {
        const double w = top * k / n;
        sum += (k == 0 || k == n ? 0.5 : 1.0) * coefficient(w) * density(w);
    }
    return 2.0 * sum * top / n / 1000.0;
}

// The rows of a position record from the line after its "fr / dir" line on, each rewritten by `row`.
std::string rows_rewritten(const std::string& text, const std::function<std::string(const std::vector<std::string>&)>& row) {
    std::istringstream in(text);
    std::string out;
    bool rows = false;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        out += (rows ? row(w) : line) + "\n";
        rows = rows || line.find("fr / dir") != std::string::npos;
    }
    return out;
}

// storm.env's directional spectrum as a position record of 36 directions, each row of 37 values
// written six 12-column values a line (444 characters a row: no line of 400 holds it).
std::string storm_as_position_record(const std::string& storm) {
    std::string out = "POSITION  storm.env's sea over 36 directions\n Year, month, day, hour : 2026 1 1 0\n"
                      " Wind dir (deg, from), speed (m/s), ..., current speed and direction : 180 15 0 0 0 0 0 0.5 0\n";
    std::istringstream in(storm);
    bool directions = true;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<double> v;
        for (double x = 0; words >> x;) v.push_back(x);
        if (v.size() != 37) continue;
        if (directions) {
            out += " fr / dir";
            for (std::size_t j = 1; j < v.size(); ++j) out += " " + std::to_string(static_cast<int>(v[j]));
            out += "\n";
            directions = false;
            continue;
        }
        for (std::size_t j = 0; j < v.size(); ++j) {
            char value[16];
            std::snprintf(value, sizeof value, "%12.5E", v[j]);
            out += value;
            if (j % 6 == 5 || j + 1 == v.size()) out += "\n";
        }
    }
    return out;
}

// storm.env with every line of numbers of more than one value (its header lines, its directions and
// its rows) written over several lines, `per_line` values a line.
std::string storm_lines_wrapped(const std::string& storm, std::size_t per_line) {
    std::istringstream in(storm);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        double first = 0.0;
        if (w.size() < 2 || line.starts_with("STORM") || std::sscanf(w[0].c_str(), "%lf", &first) != 1) {
            out += line + "\n";
            continue;
        }
        for (std::size_t j = 0; j < w.size(); ++j) out += "  " + w[j] + (j % per_line == per_line - 1 ? "\n" : "");
        if (w.size() % per_line != 0) out += "\n";
    }
    return out;
}

// `text` with each `from` (its first occurrence, which must be there) replaced by its `to`.
std::string replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& edits) {
    for (const auto& [from, to] : edits) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
}

TEST(GuideFiles, PositionFormRowsOverSeveralLines) {
    // A row starts on a line of its own and may go on over the next lines (in the position form and in
    // the storm form alike). Independent values: the
    // hand integral above for position.env (13.45 kN); for storm.env, all of its sea from 180 degrees
    // above 1.0 rad/s, 2 x 5E4 N/m2 x m0 = 2 x 5E4 x 0.26 = 26.0 kN (the guide's figure).
    ProgramFolder guide;
    pelhor::test::copy_folder(guide, "docs/examples");
    const std::string position = guide.text("position.env");
    std::string padded;
    for (char c : position) padded += c == '\n' ? std::string(2 * 8192, ' ') + "\n" : std::string(1, c);
    struct Case { const char* what; std::string text; double drift_kN; };
    const Case cases[] = {
        {"as the guide has it", position, position_env_drift_kN()},
        {"each row over two lines", rows_rewritten(position, [](const std::vector<std::string>& w) {
             return "  " + w.at(0) + "  " + w.at(1) + "\n     " + w.at(2) + "  " + w.at(3);
         }), position_env_drift_kN()},
        // all beyond the 400th character blank: read whatever the number of blanks
        {"every line padded with blanks beyond 8192 characters", padded, position_env_drift_kN()},
        {"36 directions, six values a line", storm_as_position_record(guide.text("storm.env")), 26.0},
        // the storm form: every header line, the directions and each row over several lines
        {"storm.env as the guide has it", guide.text("storm.env"), 26.0},
        {"storm.env, one value a line", storm_lines_wrapped(guide.text("storm.env"), 1), 26.0},
        {"storm.env, five values a line", storm_lines_wrapped(guide.text("storm.env"), 5), 26.0},
        // words that are no number after a row's last value, on the line where it ends, are dropped
        {"storm.env with labels after rows' last values",
         replaced(guide.text("storm.env"), {{"   2.5   61.0\n", "   2.5   61.0   N61 E2.5 site\n"},
                                            {"hours\n   6\n", "hours\n   6  h\n"},
                                            {"   15.0  180.0\n", "   15.0  180.0 wind\n"}}),
         26.0},
        {"position.env with a label after a row",
         replaced(position, {{"0.10    2.00    4.00    2.00", "0.10    2.00    4.00    2.00  peak row"}}),
         position_env_drift_kN()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        dir.write("rows.env", c.text);
        std::vector<std::string> answers = {"@BATCH ON", "y", "3", "REPORT.DAT", "n", "Guide environment", "/",
                                            "READ SYSTEM", "MOORING SYSTEM", "mooring.pel", "ALL DATA", "vessel3.kor",
                                            "n", "READ ENVIRONMENT FILE", "rows.env", "0", "0",
                                            "MOORING SYSTEM COMPUTATION", "YES", "0", "0", "99"};
        const auto run = run_guide_files(dir, answers);
        ASSERT_EQ(run.status, 0);
        const int forces = find_line(run.report, "STATIC EXTERNAL FORCES");
        ASSERT_GE(forces, 0);
        EXPECT_NEAR(numbers_of(run.report, " Wind ", forces).at(0), 225.0, 0.05);
        EXPECT_NEAR(numbers_of(run.report, " Current ", forces).at(0), 50.0, 0.05);
        // printed to 0.1 kN
        EXPECT_NEAR(numbers_of(run.report, " Wave ", forces).at(0), c.drift_kN, 0.06);
    }
}

TEST(GuideFiles, NumericWaveSpectrum) {
    // mean drift of numspe.dat on vessel3.kor: per direction 2 * integral of S(w) C(w) dw with S linear
    // between the table's frequencies; C in surge 1e4 N/m2 at 0.5 rad/s rising linearly to 5e4 at 1.0
    // (constant outside) for waves towards the bow's direction 0, and 2/3 of it at +-30 degrees (linear
    // between the file's 180-degree row and its 90-degree row, which has no surge): 11.83 + 2 * 3.94 kN
    ProgramFolder dir;
    const auto run = run_guide_files(dir, {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Guide spectrum", "/",
                                           "READ SYSTEM", "MOORING SYSTEM", "mooring.pel", "ALL DATA", "vessel3.kor",
                                           "n", "0", "DEFINE ENVIRONMENT", "WAVE", "NUM", "numspe.dat", "0", "y",
                                           "MOORING SYSTEM COMPUTATION", "YES", "99"});
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(find_line(run.report, "Numeric wave spectrum"), -1);
    const int forces = find_line(run.report, "STATIC EXTERNAL FORCES");
    ASSERT_GE(forces, 0);
    const auto wave = numbers_of(run.report, " Wave ", forces);
    ASSERT_EQ(wave.size(), 3u);
    EXPECT_NEAR(wave[0], 19.71, 0.02 * 19.71);
    EXPECT_NEAR(wave[1], 0.0, 0.05);  // the sea is symmetric about the bow
}

// The numeric spectrum file read whole: rows longer than 80 characters (each value written %22.14E, as
// a program writing full precision does) once lost each row's last exponent (120.1 kN surge and 50.2
// kN sway instead of 19.7 and 0.0), and at most 20 words a line were counted, so that 20 or 25
// directions came out as 19. Hand values: numspe.dat as in NumericWaveSpectrum; a table of n equal
// directions towards the bow, each 0.3 m2 s/rad from 1.0 to 2.0 rad/s, where vessel3.kor's surge
// coefficient is 5E4 N/m2: per direction 2 x 5E4 x 0.3 = 30 kN, n x 30 kN in all.
TEST(GuideFiles, NumericWaveSpectrumReadWhole) {
    ProgramFolder guide;
    pelhor::test::copy_folder(guide, "docs/examples");
    std::string full_precision;
    {
        std::istringstream in(guide.text("numspe.dat"));
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::vector<double> v;
            for (double x = 0; words >> x;) v.push_back(x);
            if (v.size() != 4 || line.find("-30.0") != std::string::npos) {
                full_precision += line + "\n";
                continue;
            }
            for (double x : v) {
                char value[32];
                std::snprintf(value, sizeof value, "%23.14E", x);
                full_precision += value;
            }
            full_precision += "\n";
        }
    }
    EXPECT_GT(full_precision.find('\n', full_precision.find("1.20000000000000E+00")) -
                  full_precision.rfind('\n', full_precision.find("1.20000000000000E+00")),
              90u);
    auto equal_directions = [](int n) {
        std::string text = "n equal directions towards the bow\n 1";
        for (int j = 0; j < n; ++j) text += "  0.0";
        for (const char* w : {"1.0", "2.0"}) {
            text += std::string("\n ") + w;
            for (int j = 0; j < n; ++j) text += "  0.3";
        }
        return text + "\n";
    };
    struct Case {
        const char* what;
        std::string table;
        double surge_kN, sway_kN;
    };
    const Case cases[] = {
        {"numspe.dat written %23.14E", full_precision, 19.71, 0.0},
        // a word that is no number after a row's last value is a label, and dropped
        {"numspe.dat with a label after a row", replaced(guide.text("numspe.dat"), {{"0.60    0.50    1.00    0.50",
                                                                                   "0.60    0.50    1.00    0.50  peak"}}),
         19.71, 0.0},
        {"20 directions", equal_directions(20), 600.0, 0.0},
        {"25 directions", equal_directions(25), 750.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        dir.write("table.dat", c.table);
        const auto run = run_guide_files(dir, {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Guide spectrum", "/",
                                               "READ SYSTEM", "MOORING SYSTEM", "mooring.pel", "ALL DATA",
                                               "vessel3.kor", "n", "0", "DEFINE ENVIRONMENT", "WAVE", "NUM", "table.dat",
                                               "0", "y", "MOORING SYSTEM COMPUTATION", "YES", "99"});
        ASSERT_EQ(run.status, 0);
        const int forces = find_line(run.report, "STATIC EXTERNAL FORCES");
        ASSERT_GE(forces, 0);
        const auto wave = numbers_of(run.report, " Wave ", forces);
        ASSERT_EQ(wave.size(), 3u);
        EXPECT_NEAR(wave[0], c.surge_kN, 0.005 * c.surge_kN);
        EXPECT_NEAR(wave[1], c.sway_kN, 0.05);
    }
}

// The environment file's table starts with a zero row at frequency 0, and every resampled step is
// interpolated between the table's rows (the numeric spectrum file's rule for its first step, nothing
// below the table, once reached it too: 3.692E-02). position.env with a row at 0.001 Hz below the
// first step (0.15 Hz x 2 pi / 100 = 0.0094248 rad/s): direction 2 there, by hand, 0.2/(2 pi) at
// 0.0062832 rad/s falling linearly to 0 at 0.31416 rad/s: 0.031831 x 0.304735/0.307876 = 0.031506.
TEST(GuideFiles, PositionFormFirstStepInterpolatedFromTheZeroRow) {
    ProgramFolder dir;
    pelhor::test::copy_folder(dir, "docs/examples");
    dir.write("low.env", replaced(dir.text("position.env"), {{"  0.05    0.00", "  0.001   0.10    0.20    0.10\n  0.05    0.00"}}));
    const auto run = pelhor::test::run_answer_text(
        dir, {"@BATCH ON", "y", "3", "REPORT.DAT", "n", "First step", "/", "@FILE 3", "READ SYSTEM", "MOORING SYSTEM",
              "mooring.pel", "ALL DATA", "vessel3.kor", "n", "READ ENVIRONMENT FILE", "low.env", "0", "0",
              "MOORING SYSTEM COMPUTATION", "YES", "0", "0", "99"});
    ASSERT_EQ(run.status, 0);
    const auto first = table_row(run.report, "= WAVE SPECTRUM =", 0.009);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_NEAR(first[2], 0.031506, 0.0000051);
    EXPECT_NEAR(first[1], 0.031506 / 2, 0.0000051);
}

}  // namespace
