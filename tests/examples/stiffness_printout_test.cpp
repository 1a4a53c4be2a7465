// The mooring stiffness matrix of RESTORING FORCE/MOMENT as docs/menus.md explains it on the
// semi-submersible: rows the displaced degree of freedom, columns the force component, SI units.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "elastic_catenary.h"
#include "example_run.h"

namespace {

using pelhor::test::ProgramFolder;

// The six rows after the matrix heading of a run's report.
std::vector<std::vector<double>> stiffness_rows(const pelhor::test::ExampleRun& run, int& head) {
    std::vector<std::vector<double>> k;
    head = pelhor::test::find_line(run.report, " ***** Mooring stiffness at position");
    if (head < 0 || static_cast<std::size_t>(head) + 7 >= run.report.size()) return k;
    for (int r = 0; r < 6; ++r) k.push_back(pelhor::test::all_numbers(run.report[static_cast<std::size_t>(head + 2 + r)]));
    return k;
}

// A run and the six rows of its matrix (empty when the run or the printout fails the checks made here).
struct StiffnessRun {
    pelhor::test::ExampleRun run;
    std::vector<std::vector<double>> k;
    int head = -1;
};

// Replays `answers` (the text of an answer file) in `dir`, which holds the data files.
StiffnessRun run_answers(const ProgramFolder& dir, const std::string& answers) {
    StiffnessRun r;
    dir.write("PELHOR.INP", answers);
    const auto outcome = dir.run({"-L"});
    r.run.status = outcome.status;
    r.run.err = outcome.err;
    r.run.report = dir.lines("REPORT.DAT");
    EXPECT_EQ(r.run.status, 0) << r.run.err;
    r.k = stiffness_rows(r.run, r.head);
    EXPECT_EQ(r.k.size(), 6u);
    for (const auto& row : r.k) EXPECT_EQ(row.size(), 6u);
    if (r.k.size() != 6u) r.k.clear();
    for (const auto& row : r.k)
        if (row.size() != 6u) r.k.clear();
    return r;
}

// The semi-submersible's files in `dir`, its lines' tables given `levels` vertical levels and the
// system file edited by `edits`.
void semisub_files(const ProgramFolder& dir, int levels,
                   const std::vector<std::pair<std::string, std::string>>& edits) {
    pelhor::test::copy_folder(dir, "examples/semisub");
    if (levels != 2) {
        const std::string to = "     2     20      " + std::to_string(levels);
        EXPECT_TRUE(pelhor::test::edit_file(dir, "semisub.pel", {{"     2     20      2", to}}));
    }
    if (!edits.empty()) {
        EXPECT_TRUE(pelhor::test::edit_file(dir, "semisub.pel", edits));
    }
}

std::string stiffness_answers() {
    return pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "examples/semisub/stiffness.inp");
}

// stiffness.inp run on the semi-submersible (see semisub_files).
StiffnessRun run_stiffness(const ProgramFolder& dir, int levels,
                           const std::vector<std::pair<std::string, std::string>>& edits = {}) {
    semisub_files(dir, levels, edits);
    return run_answers(dir, stiffness_answers());
}

TEST(StiffnessPrintout, RowsAreTheDisplacementAndColumnsTheForce) {
    ProgramFolder dir;
    const StiffnessRun r = run_stiffness(dir, 2);
    ASSERT_FALSE(r.k.empty());
    const auto& run = r.run;
    const auto& k = r.k;
    const int head = r.head;
    // the slope of the RESTORING FORCE table of the same run: -82.2 kN at 1 m, -8.4 kN at 0.1 m (N/m)
    const auto at_1m = pelhor::test::table_row(run.report, "* RESTORING FORCE *", 1.0);
    ASSERT_GE(at_1m.size(), 2u);
    EXPECT_NEAR(k[0][0], -1000.0 * at_1m[1], 0.02 * k[0][0]);
    // three lines 120 degrees apart: as stiff in sway as in surge, no surge-sway coupling
    EXPECT_NEAR(k[1][1], k[0][0], 1e-3 * k[0][0]);
    EXPECT_LT(std::abs(k[0][1]), 1e-4 * k[0][0]);
    // two-level tables follow the fairleads' vertical motion: the lines add heave stiffness
    EXPECT_GT(k[2][2], 0.1 * k[0][0]);
    // the semi's README quotes row 1 and row pitch, column surge as printed (two-level tables: not the
    // 15 m x K11 = 1.256E+06 N/rad of single-level ones, see SingleLevelTablesShowThePitchLeverArm)
    const std::string readme =
        pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "examples/semisub/README.md");
    const std::string row_surge = run.report[static_cast<std::size_t>(head + 2)];
    const std::string row_sway = run.report[static_cast<std::size_t>(head + 2 + 1)];
    const std::string row_pitch = run.report[static_cast<std::size_t>(head + 2 + 4)];
    ASSERT_GE(row_surge.size(), 13u);
    ASSERT_GE(row_sway.size(), 26u);
    ASSERT_GE(row_pitch.size(), 13u);
    // surge and sway printed each as it is: their last digits differ
    EXPECT_NE(readme.find("surge stiffness " + row_surge.substr(2, 11) + " N/m (-82.2 kN at 1 m) and sway " +
                          row_sway.substr(15, 11) + " N/m"),
              std::string::npos)
        << row_surge << "\n" << row_sway;
    EXPECT_EQ(row_sway.substr(15, 11), "8.37454E+04");
    EXPECT_NE(readme.find("row pitch, column surge " + row_pitch.substr(2, 11) + " N/rad"), std::string::npos)
        << row_pitch;
    EXPECT_NEAR(k[4][0], 1.56057E+05, 1.0);
    // the guide shows this printout as it is
    const std::string guide = pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/menus.md");
    for (int r = 0; r < 6; ++r) {
        const std::string& line = run.report[static_cast<std::size_t>(head + 2 + r)];
        EXPECT_NE(guide.find(line.substr(0, line.find_last_not_of(' ') + 1) + "\n"), std::string::npos) << line;
    }
}

// The semi-submersible's chain (900 m, 1.8 kN/m, EA 1.767e6 kN, bed friction 1) with its anchor
// 855.78 m from the fairlead, where the table puts a 1500 kN line (POSITIONING SYSTEM PRINTOUT: anchor
// 1 at 895.78 m, fairlead at 40 m), its fairlead `depth` m above the anchor: the own elastic
// catenary's top tension and vertical tension (kN).
struct Top {
    double t, v;
};
Top semisub_line_at(double depth) {
    const std::vector<pelhor::test::Segment> chain{{900.0, 1.8, 1.0e8 * std::acos(-1.0) / 4 * 0.15 * 0.15}};
    Top top{};
    top.t = pelhor::test::tension_at_distance(855.78, depth, chain, 1.0, &top.v);
    return top;
}

TEST(StiffnessPrintout, SingleLevelTablesShowThePitchLeverArm) {
    ProgramFolder dir;
    // the same lines with one vertical level: the fairleads' vertical motion is left out, so a pitch
    // acts on the lines only through the fairleads' horizontal shift
    const StiffnessRun r = run_stiffness(dir, 1);
    ASSERT_FALSE(r.k.empty());
    const auto& k = r.k;
    // no heave stiffness from single-level tables
    EXPECT_EQ(k[2][2], 0.0);
    // row pitch, column surge: a pitch of a rad moves the fairleads, 15 m below the origin (semisub.pel),
    // 15 m forward: 15 m x K11 per rad. Row surge, column pitch is the pitch moment of a surge offset,
    // a different number: the matrix is not to be read transposed.
    EXPECT_NEAR(k[4][0], 15.0 * k[0][0], 0.01 * 15.0 * k[0][0]);
    EXPECT_GT(std::abs(k[4][0] - k[0][4]), 0.5 * std::abs(k[4][0]));
}

TEST(StiffnessPrintout, TheSameMooringTranslatedGivesTheSameMatrix) {
    // the whole system 100 m north: the lines are laid out from the vessel, so the anchors move with it
    ProgramFolder at_origin, moved;
    const StiffnessRun a = run_stiffness(at_origin, 2);
    const StiffnessRun b = run_stiffness(moved, 2, {{"   0.0          0.0          0.0          0.0",
                                                     "   100.0        0.0          0.0          0.0"}});
    ASSERT_FALSE(a.k.empty());
    ASSERT_FALSE(b.k.empty());
    ASSERT_EQ(pelhor::test::all_numbers(b.run.report[static_cast<std::size_t>(b.head)]).at(0), 100.0);
    for (std::size_t j = 0; j < 6; ++j) {
        double largest = 0;
        for (const double v : a.k[j]) largest = std::max(largest, std::abs(v));
        for (std::size_t r = 0; r < 6; ++r)
            EXPECT_NEAR(b.k[j][r], a.k[j][r], 1e-4 * largest) << "line " << j + 1 << ", entry " << r + 1;
    }
}

TEST(StiffnessPrintout, LevelsAroundTheFairleadsBringTheCouplingsTogether) {
    // The guide's advice: anchors given by position (inilin 3, where the 1500 kN pretension at the origin
    // puts them), the tables computed with the vessel 2.5 m up, the vessel moved back to X3 0, so that the
    // fairleads stand midway between the two levels. The exact catenary gives 1.05E+05 N/rad for the
    // surge force of a pitch and 1.03E+05 Nm/m for the pitch moment of a surge; the tables' 1.5 %
    // allowed, and a little for the anchors rounded to the millimetre.
    ProgramFolder dir;
    semisub_files(dir, 2,
                  {{"   0.0          0.0          0.0          0.0", "   0.0          0.0         -2.5          0.0"},
                   {"     1      1      1      0      1", "     1      1      3      0      1"},
                   {"    0.0        1500.0        0.0", "  895.845        0.0        0.0"},
                   {"     2      1      1      0      1", "     2      1      3      0      1"},
                   {"  120.0        1500.0        0.0", " -447.922      775.824        0.0"},
                   {"     3      1      1      0      1", "     3      1      3      0      1"},
                   {"  240.0        1500.0        0.0", " -447.922     -775.824        0.0"}});
    std::string answers = stiffness_answers();
    const auto at = answers.find(" RESTORING FORCE/MOMENT");
    ASSERT_NE(at, std::string::npos);
    answers.insert(at, " MOVE VESSEL\n 0\n 0\n 0\n 0\n 0\n 0\n YES\n NO\n");
    const StiffnessRun r = run_answers(dir, answers);
    ASSERT_FALSE(r.k.empty());
    const auto& k = r.k;
    EXPECT_NEAR(k[4][0], 1.05e5, 0.03 * 1.05e5);
    EXPECT_NEAR(k[0][4], 1.03e5, 0.03 * 1.03e5);
}

// Rotation matrices of the vessel's angles, vessel axes to global (x north, y east, z down): a positive
// roll lowers the starboard side, a positive pitch raises the bow, the yaw turns from north to east.
using Matrix = std::array<std::array<double, 3>, 3>;
Matrix about_axis(int axis, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    if (axis == 0) return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
    if (axis == 1) return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
    return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}
std::array<double, 3> times(const Matrix& m, const std::array<double, 3>& v) {
    std::array<double, 3> out{};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t c = 0; c < 3; ++c) out[i] += m[i][c] * v[c];
    return out;
}

TEST(StiffnessPrintout, ColumnsAreCentralDifferencesOfTheMovedVesselsForce) {
    // Off the origin, with a heading, the matrix line j against the mooring force that STATIC FORCE FROM
    // MOORING SYSTEM prints after MOVE VESSEL to the base position displaced by +-h/2 in degree of
    // freedom j (h = 2 m along the vessel's own axes, 2 degrees about its own origin), turned from the
    // displaced vessel's axes into the base state's: K(j, r) = (F-(r) - F+(r)) / h.
    const double pi = std::acos(-1.0), heading = 30.0;
    const std::array<double, 6> base{15.0, -10.0, 0.5, 0.0, 0.0, heading};  // m and deg
    const Matrix yaw = about_axis(2, heading * pi / 180.0);
    std::vector<std::array<double, 6>> moves;  // the twelve displaced positions, + then - per column
    for (std::size_t j = 0; j < 6; ++j)
        for (const double sign : {1.0, -1.0}) {
            std::array<double, 6> p = base;
            if (j < 3) {
                std::array<double, 3> step{};
                step[j] = sign;
                const auto g = times(yaw, step);
                for (std::size_t c = 0; c < 3; ++c) p[c] += g[c];
            } else {
                p[j] += sign;
            }
            moves.push_back(p);
        }
    const auto move = [](const std::array<double, 6>& p) {
        std::vector<std::string> a{"MOVE VESSEL"};
        for (const double v : p) {
            char text[32];
            std::snprintf(text, sizeof text, "%.6f", v);
            a.push_back(text);
        }
        a.insert(a.end(), {"YES", "NO"});  // use this position, results to file
        return a;
    };
    std::vector<std::string> answers{"@ BATCH ON", "n", "6", "REPORT.DAT", "n", "Semi-submersible off its origin", "/",
                                     "READ SYSTEM", "MOORING SYSTEM", "semisub.pel", "ALL DATA (as listed above)",
                                     "semisub.kor", "n", "Return", "MOORING SYSTEM COMPUTATION", "NO", "@ RESULT 4"};
    const auto add = [&answers](const std::vector<std::string>& more) {
        answers.insert(answers.end(), more.begin(), more.end());
    };
    add(move(base));
    add({"RESTORING FORCE/MOMENT", "NO", "0", "1", "NO", "NO", "NO", "YES", "YES"});
    for (const auto& p : moves) {
        add(move(p));
        add({"STATIC FORCE FROM MOORING SYSTEM", "YES"});
    }
    add({"Terminate"});

    ProgramFolder dir;
    semisub_files(dir, 2, {});
    const StiffnessRun result = run_answers(dir, pelhor::test::answer_text(answers));
    ASSERT_FALSE(result.k.empty());
    const auto& run = result.run;
    const auto& k = result.k;
    const int head = result.head;
    EXPECT_NEAR(pelhor::test::all_numbers(run.report[static_cast<std::size_t>(head)]).at(0), 15.0, 1e-4);

    // the printed forces (kN, kNm, E12.4) of each displaced position, in the displaced vessel's axes
    std::vector<std::array<double, 6>> forces;
    for (int from = head;;) {
        from = pelhor::test::find_line(run.report, "* STATIC MOORING FORCE *", from + 1);
        if (from < 0 || static_cast<std::size_t>(from) + 7 >= run.report.size()) break;
        std::string row = run.report[static_cast<std::size_t>(from) + 7];
        std::replace(row.begin(), row.end(), '!', ' ');
        const auto v = pelhor::test::row_numbers(row);
        ASSERT_EQ(v.size(), 6u) << row;
        forces.push_back({v[0], v[1], v[2], v[3], v[4], v[5]});
    }
    ASSERT_EQ(forces.size(), moves.size());
    // the guide gives these steps
    const std::string guide = pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/menus.md");
    EXPECT_NE(guide.find("central difference with a step of 1 m (rows 1-3) or 1 degree (rows 4-6) to either side"),
              std::string::npos);
    // half a unit of the printed figure's last digit (4 significant digits)
    const auto rounding = [](double v) {
        return v == 0.0 ? 5e-5 : 0.5 * std::pow(10.0, std::floor(std::log10(std::abs(v))) - 3.0);
    };
    for (std::size_t j = 0; j < 6; ++j) {
        const double h = j < 3 ? 2.0 : 2.0 * pi / 180.0;
        std::array<std::array<double, 6>, 2> in_base{};  // + then -, N and Nm, base axes
        std::array<double, 6> error{};                    // bound of the printout's rounding, per entry
        for (std::size_t s = 0; s < 2; ++s) {
            const auto& p = moves[2 * j + s];
            const auto& f = forces[2 * j + s];
            // displaced vessel axes to global: yaw after the tilt (one angle at a time here), then back
            // into the base state's axes, which have the heading alone
            Matrix m = j == 3 ? about_axis(0, p[3] * pi / 180.0) : about_axis(1, p[4] * pi / 180.0);
            if (j != 3 && j != 4) m = about_axis(0, 0.0);
            const Matrix turn = about_axis(2, (p[5] - heading) * pi / 180.0);
            Matrix whole{};
            for (std::size_t r = 0; r < 3; ++r)
                for (std::size_t c = 0; c < 3; ++c)
                    for (std::size_t i = 0; i < 3; ++i) whole[r][c] += turn[r][i] * m[i][c];
            for (std::size_t part = 0; part < 2; ++part) {
                const std::array<double, 3> v =
                    times(whole, {1000.0 * f[3 * part], 1000.0 * f[3 * part + 1], 1000.0 * f[3 * part + 2]});
                for (std::size_t r = 0; r < 3; ++r) {
                    in_base[s][3 * part + r] = v[r];
                    for (std::size_t c = 0; c < 3; ++c)
                        error[3 * part + r] += std::abs(whole[r][c]) * 1000.0 * rounding(f[3 * part + c]);
                }
            }
        }
        for (std::size_t r = 0; r < 6; ++r) {
            const double expected = (in_base[1][r] - in_base[0][r]) / h;
            EXPECT_NEAR(k[j][r], expected, 1.5 * error[r] / h + 1e-3 * std::abs(expected))
                << "line " << j + 1 << ", entry " << r + 1;
        }
    }
}

// The recipe's runs as the guide gives them: the anchors of the system as POSITIONING SYSTEM PRINTOUT
// shows them (the characteristic table's look-up of the 1500 kN pretension), and where the exact
// catenary puts a 1500 kN line. Either way the two couplings come within 3.5 % of the exact catenary's
// 1.05E+05 N/rad and 1.03E+05 Nm/m; the guide quotes each run's printed pair.
TEST(StiffnessPrintout, TheRecipesCouplingsWithTheAnchorsNamed) {
    const std::string guide = pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/menus.md");
    {
        // the anchors the program prints for the system as read
        ProgramFolder dir;
        semisub_files(dir, 2, {});
        const auto answers = pelhor::test::answer_text(
            {"@ BATCH ON", "n", "6", "REPORT.DAT", "n", "Anchors", "/", "READ SYSTEM", "MOORING SYSTEM", "semisub.pel",
             "ALL DATA (as listed above)", "semisub.kor", "n", "Return", "MOORING SYSTEM COMPUTATION", "NO", "  SYSTEM",
             "PRINT/DRAW/STORE SYSTEM", "POSITIONING SYSTEM PRINTOUT", "YES", "Return", "Terminate"});
        dir.write("PELHOR.INP", answers);
        const auto run = dir.run({"-L"});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto report = dir.lines("REPORT.DAT");
        const int table = pelhor::test::find_line(report, "LINE INITIALIZING DATA:");
        ASSERT_GE(table, 0);
        const std::vector<std::vector<double>> anchors{{895.78, 0.0}, {-447.89, 775.77}, {-447.89, -775.77}};
        for (std::size_t l = 0; l < 3; ++l) {
            // line, direction, tension, distance, anchor X and Y, winch run ("*)" marks passed over)
            const auto row = pelhor::test::all_numbers(report.at(static_cast<std::size_t>(table) + 6 + l));
            ASSERT_EQ(row.size(), 7u) << l + 1;
            EXPECT_EQ(row[0], static_cast<double>(l + 1));
            EXPECT_EQ(row[4], anchors[l][0]) << l + 1;
            EXPECT_EQ(row[5], anchors[l][1]) << l + 1;
        }
    }
    struct Case {
        std::string x1, y2, x23;  // the anchors (x1, 0), (x23, y2), (x23, -y2) as written in the file
        double pitch_to_surge, surge_to_pitch;  // the guide's pair
        const char* quoted;                    // how the guide quotes it
    };
    const Case cases[] = {
        {"895.78", "775.77", "-447.89", 1.02e5, 9.97e4, "entries read 1.02E+05 and 9.97E+04"},
        {"895.845", "775.824", "-447.922", 1.04e5, 1.02e5, "(-447.922, -775.824), 1.04E+05 and 1.02E+05"},
    };
    for (const auto& c : cases) {
        ProgramFolder dir;
        semisub_files(dir, 2,
                      {{"   0.0          0.0          0.0          0.0", "   0.0          0.0         -2.5          0.0"},
                       {"     1      1      1      0      1", "     1      1      3      0      1"},
                       {"    0.0        1500.0        0.0", "  " + c.x1 + "        0.0        0.0"},
                       {"     2      1      1      0      1", "     2      1      3      0      1"},
                       {"  120.0        1500.0        0.0", " " + c.x23 + "      " + c.y2 + "        0.0"},
                       {"     3      1      1      0      1", "     3      1      3      0      1"},
                       {"  240.0        1500.0        0.0", " " + c.x23 + "     -" + c.y2 + "        0.0"}});
        std::string answers = stiffness_answers();
        const auto at = answers.find(" RESTORING FORCE/MOMENT");
        ASSERT_NE(at, std::string::npos);
        answers.insert(at, " MOVE VESSEL\n 0\n 0\n 0\n 0\n 0\n 0\n YES\n NO\n");
        const StiffnessRun r = run_answers(dir, answers);
        ASSERT_FALSE(r.k.empty()) << c.x1;
        // the printed pair, to the three digits the guide gives
        EXPECT_NEAR(r.k[4][0], c.pitch_to_surge, 0.005 * c.pitch_to_surge) << c.x1;
        EXPECT_NEAR(r.k[0][4], c.surge_to_pitch, 0.005 * c.surge_to_pitch) << c.x1;
        // the exact catenary's couplings (see LevelsAroundTheFairleadsBringTheCouplingsTogether)
        EXPECT_NEAR(r.k[4][0], 1.05e5, 0.035 * 1.05e5) << c.x1;
        EXPECT_NEAR(r.k[0][4], 1.03e5, 0.035 * 1.03e5) << c.x1;
        EXPECT_NE(guide.find(c.quoted), std::string::npos) << c.quoted;
    }
}

// The 6 x 6 matrix printed after `heading` (its six rows from `offset` lines below it); empty when
// the printout is not there.
std::vector<std::vector<double>> matrix_after(const std::vector<std::string>& lines, const std::string& heading,
                                              int offset, int from = 0) {
    const int at = pelhor::test::find_line(lines, heading, from);
    std::vector<std::vector<double>> m;
    if (at < 0 || static_cast<std::size_t>(at + offset + 6) > lines.size()) return m;
    for (int r = 0; r < 6; ++r) {
        m.push_back(pelhor::test::all_numbers(lines[static_cast<std::size_t>(at + offset + r)]));
        if (m.back().size() != 6u) return {};
    }
    return m;
}

// The surge force (kN, vessel axes) and the global horizontal and vertical components (kN) of the
// STATIC MOORING FORCE printout at or after `from`; `from` is moved past it.
struct MooringForce {
    double surge = 0, horizontal = 0, vertical = 0;
};
MooringForce mooring_force_after(const std::vector<std::string>& report, int& from) {
    MooringForce f;
    from = pelhor::test::find_line(report, "* STATIC MOORING FORCE *", from);
    EXPECT_GE(from, 0);
    if (from < 0 || static_cast<std::size_t>(from) + 7 >= report.size()) return f;
    std::string row = report[static_cast<std::size_t>(from) + 7];
    std::replace(row.begin(), row.end(), '!', ' ');
    const auto v = pelhor::test::row_numbers(row);
    const auto h = pelhor::test::value_after(report, "Horizontal force component", from);
    const auto z = pelhor::test::value_after(report, "Vertical component", from);
    EXPECT_EQ(v.size(), 6u) << row;
    if (v.size() != 6u || h.empty() || z.empty()) return f;
    f = {v[0], h[0], z[0]};
    ++from;
    return f;
}

// A number rounded to three significant digits, as the guide quotes the matrices' entries.
double three_digits(double v) {
    const double unit = std::pow(10.0, std::floor(std::log10(std::abs(v))) - 2.0);
    return std::round(v / unit) * unit;
}

TEST(StiffnessPrintout, TheLfModelsMatrixLinearisesTheTotalForceInTheTiltedAxes) {
    // motion.inp's semi-submersible: at its 6-DOF equilibrium the mooring matrix (RESTORING FORCE/MOMENT,
    // rows the displacement) against the LF model's (VESSEL MOTION, LF; rows the force). The LF model
    // takes the total force, hydrostatics included, in the axes of the vessel as it stands at each
    // position, so the tilt of the large forces enters it:
    //   heave -> surge: the mooring's own change of surge force with the global heave (here by central
    //     differences of +-1 m with MOVE VESSEL, trim kept) plus the heave restoring force -C33 dz turned
    //     with the trim: -C33 sin(pitch), C33 from semisub.kor's 12000 block;
    //   pitch -> heave: the mooring matrix's entry plus the lines' horizontal pull tilted into heave;
    //   at the origin, pitch -> surge: the mooring matrix's entry plus the lines' vertical pull tilted.
    const std::vector<std::string> motion = pelhor::test::text_lines(
        pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "examples/semisub/motion.inp"));
    const auto to_mooring = std::find_if(motion.begin(), motion.end(), [](const std::string& l) {
        return l.rfind(" MOORING SYSTEM COMPUTATION", 0) == 0;
    });
    const auto to_response = std::find_if(motion.begin(), motion.end(), [](const std::string& l) {
        return l.rfind("   VESSEL RESPONSE COMPUTATION", 0) == 0;
    });
    ASSERT_NE(to_mooring, motion.end());
    ASSERT_NE(to_response, motion.end());
    const std::vector<std::string> lf_matrix{"  VESSEL RESPONSE COMPUTATION", "VESSEL MOTION", "LF MOTION",
                                             "VESSEL ORIGIN", "YES", "NO", "NO", "Return", "Terminate"};
    const std::vector<std::string> stiffness{"RESTORING FORCE/MOMENT", "NO", "0", "1", "NO", "NO", "NO", "YES", "YES"};
    const std::string lf_heading = "**** Stiffness matrix ***";

    // the equilibrium: both matrices and the lines' force there
    ProgramFolder dir;
    semisub_files(dir, 2, {});
    std::vector<std::string> answers(motion.begin(), to_response);
    answers.push_back("@ RESULT 4");
    answers.insert(answers.end(), stiffness.begin(), stiffness.end());
    answers.insert(answers.end(), {"STATIC FORCE FROM MOORING SYSTEM", "YES"});
    answers.insert(answers.end(), lf_matrix.begin(), lf_matrix.end());
    const StiffnessRun eq = run_answers(dir, pelhor::test::answer_text(answers));
    ASSERT_FALSE(eq.k.empty());
    const auto& report = eq.run.report;
    const auto lf = matrix_after(report, lf_heading, 1, eq.head);
    ASSERT_FALSE(lf.empty());
    int from = eq.head;
    const MooringForce at_eq = mooring_force_after(report, from);
    // the heading line gives the position with its angles in radians: the equilibrium's pitch of
    // -0.51 degrees printed as -0.0089
    const auto position = pelhor::test::all_numbers(report[static_cast<std::size_t>(eq.head)]);
    ASSERT_EQ(position.size(), 6u);
    const auto eq_row = pelhor::test::numbers_below(report, "* EQUILIBRIUM POSITION *", 5);
    ASSERT_EQ(eq_row.size(), 6u);
    const double pitch = position[4], to_rad = std::acos(-1.0) / 180.0;
    EXPECT_NEAR(pitch, eq_row[4] * to_rad, 0.006 * to_rad);
    EXPECT_NEAR(pitch, -0.51 * to_rad, 0.006 * to_rad);

    // the second run: the mooring force at the equilibrium +-1 m of global heave, then the origin
    std::vector<std::string> more(motion.begin(), to_mooring + 2);  // through "Result to file ? (N)"
    more.push_back("@ RESULT 4");
    const auto move = [&more](std::vector<double> p) {
        more.push_back("MOVE VESSEL");
        for (std::size_t i = 0; i < 6; ++i) {
            char text[32];
            std::snprintf(text, sizeof text, "%.9g", i < 3 ? p[i] : p[i] * 180.0 / std::acos(-1.0));
            more.push_back(text);
        }
        more.insert(more.end(), {"YES", "NO", "STATIC FORCE FROM MOORING SYSTEM", "YES"});
    };
    for (const double dz : {1.0, -1.0}) {
        std::vector<double> p = position;
        p[2] += dz;
        move(p);
    }
    move({0, 0, 0, 0, 0, 0});
    more.insert(more.end(), stiffness.begin(), stiffness.end());
    more.insert(more.end(), lf_matrix.begin(), lf_matrix.end());
    ProgramFolder dir2;
    semisub_files(dir2, 2, {});
    const StiffnessRun origin = run_answers(dir2, pelhor::test::answer_text(more));
    ASSERT_FALSE(origin.k.empty());
    const auto& report2 = origin.run.report;
    int at = 0;
    const MooringForce up = mooring_force_after(report2, at);
    const MooringForce down = mooring_force_after(report2, at);
    const MooringForce level = mooring_force_after(report2, at);
    const auto lf0 = matrix_after(report2, lf_heading, 1, origin.head);
    ASSERT_FALSE(lf0.empty());

    // C33 of the vessel file
    double c33 = 0;
    for (const auto& l : pelhor::test::text_lines(pelhor::test::file_text(dir.path() / "semisub.kor")))
        if (l.rfind("12101", 0) == 0) c33 = pelhor::test::all_numbers(l).at(1);
    ASSERT_GT(c33, 0.0);

    // heave -> surge: the surge forces printed to 4 digits (0.5 kN each, over 2 m); the LF model fits
    // over the LF motions, not +-1 m: 3 % of the entry allowed for that
    const double mooring_heave_surge = 1000.0 * (down.surge - up.surge) / 2.0;
    const double tilted_restoring = -c33 * std::sin(pitch);
    EXPECT_NEAR(tilted_restoring, 4.04e4, 0.005 * 4.04e4);
    EXPECT_NEAR(lf[0][2], mooring_heave_surge + tilted_restoring, 500.0 + 0.03 * std::abs(lf[0][2]));
    // pitch -> heave: the lines' horizontal pull (the global horizontal component, 4 digits)
    EXPECT_NEAR(at_eq.horizontal, 1145.0, 0.5);
    EXPECT_NEAR(lf[2][4], eq.k[4][2] + 1000.0 * at_eq.horizontal, 0.01 * lf[2][4]);
    // the origin, pitch -> surge: the lines' vertical pull of 2821 kN
    EXPECT_NEAR(level.vertical, 2821.0, 0.5);
    EXPECT_NEAR(lf0[0][4], origin.k[4][0] + 1000.0 * level.vertical, 0.01 * lf0[0][4]);

    // the guide's numbers are these runs' entries
    const std::string guide = pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/menus.md");
    const std::pair<double, double> quoted[] = {{lf[0][2], 2.34e4},     {eq.k[2][0], -1.80e4}, {lf[2][4], 1.06e6},
                                                {eq.k[4][2], -8.44e4},  {lf0[0][4], 2.97e6},   {origin.k[4][0], 1.56e5},
                                                {lf[0][2] - tilted_restoring, -1.70e4}};
    for (const auto& [entry, in_guide] : quoted) EXPECT_NEAR(three_digits(entry), in_guide, 1e-6 * std::abs(in_guide));
    for (const char* text : {"+2.34E+04 N/m (row 1, column 3)", "-1.80E+04 (row 3, column 1)",
                             "+1.06E+06 N/rad (row 3, column 5)", "-8.44E+04 (row 5, column 3)",
                             "2.97E+06 N/rad (row 1, column 5)", "1.56E+05 (row 5, column 1)",
                             "pitch -0.8871051E-02", "in radians"})
        EXPECT_NE(guide.find(text), std::string::npos) << text;
    EXPECT_NE(report[static_cast<std::size_t>(eq.head)].find("-0.8871051E-02"), std::string::npos);
}

TEST(StiffnessPrintout, TwoLevelTablesGiveRowThreeAsTheSecantOverTheLevels) {
    // The tables take a line's force as a straight line in the fairlead's depth through their two
    // levels (the fairleads' 185 m above the anchors and 5 m less), so the matrix's central difference
    // of +-1 m about level 1 is the secant between the levels: the heave force that STATIC FORCE FROM
    // MOORING SYSTEM prints with the vessel at level 1 and moved 5 m down to level 2 (4 digits: 0.5
    // kN each) gives it, 3 x 9.47 kN/m. The own catenary gives the exact secant of the three lines'
    // vertical pull and its derivative at the fairleads' depth (central difference of 0.1 m).
    std::string answers = stiffness_answers();
    const auto end = answers.find(" Terminate");
    ASSERT_NE(end, std::string::npos);
    answers.insert(end, " STATIC FORCE FROM MOORING SYSTEM\n YES\n MOVE VESSEL\n 0\n 0\n 5\n 0\n 0\n 0\n YES\n NO\n"
                        " STATIC FORCE FROM MOORING SYSTEM\n YES\n");
    ProgramFolder dir;
    semisub_files(dir, 2, {});
    const StiffnessRun r = run_answers(dir, answers);
    ASSERT_FALSE(r.k.empty());
    int from = r.head;
    const MooringForce level1 = mooring_force_after(r.run.report, from);
    ++from;
    const MooringForce level2 = mooring_force_after(r.run.report, from);
    const double tables = 1000.0 * (level1.vertical - level2.vertical) / 5.0;
    EXPECT_NEAR(r.k[2][2], tables, 1000.0 * 1.0 / 5.0 + 1e-3 * tables);
    const double secant = 3000.0 * (semisub_line_at(185.0).v - semisub_line_at(180.0).v) / 5.0;
    const double derivative = 3000.0 * (semisub_line_at(185.05).v - semisub_line_at(184.95).v) / 0.1;
    // the tables' secant within 1 % of the catenary's (their look-up of 20 points), below its derivative
    EXPECT_NEAR(r.k[2][2], secant, 0.01 * secant);
    EXPECT_LT(r.k[2][2], 0.985 * derivative);
    const std::string guide = pelhor::test::joined_text(
        pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/menus.md"));
    EXPECT_NEAR(three_digits(r.k[2][2]), 2.84e4, 1e-6 * 2.84e4);
    EXPECT_NEAR(three_digits(secant), 2.86e4, 1e-6 * 2.86e4);
    EXPECT_NEAR(three_digits(derivative), 2.90e4, 1e-6 * 2.90e4);
    EXPECT_NE(guide.find("Row 3: the lines' heave stiffness as the two-level tables of `semisub.pel` (`nvl` 2) give it, "
                         "28.4 kN/m"),
              std::string::npos);
    EXPECT_NE(guide.find("the closed-form catenary gives 28.6 kN/m for that secant and 29.0 kN/m for the derivative"),
              std::string::npos);
}

TEST(StiffnessPrintout, TwoLevelTablesExtendTheirLineOutsideTheLevels) {
    // MOVE VESSEL in 6 DOF moves the semi-submersible down (X3) without moving its fairleads
    // horizontally: line 1's tension as printed (0.1 kN) against the own catenary to the fairlead's
    // actual depth, 855.78 m from the anchor. At the levels and between them the tables' look-up by
    // distance alone is off (their 20 points); outside them the straight line through the two levels
    // misses the curve of the tension in depth the more, the further the fairlead stands from them.
    struct Case {
        double down, percent;  // m below the fairleads' depth in the file; the guide's difference
    };
    const Case cases[] = {{-3.0, -0.45}, {0.0, -0.24}, {2.5, -0.14}, {5.0, -0.12},
                          {10.0, -0.34}, {15.0, -0.99}, {20.0, -2.15}};
    std::vector<std::string> answers{"@ BATCH ON", "n", "6", "REPORT.DAT", "n", "Levels", "/", "READ SYSTEM",
                                     "MOORING SYSTEM", "semisub.pel", "ALL DATA (as listed above)", "semisub.kor", "n",
                                     "Return", "MOORING SYSTEM COMPUTATION", "NO"};
    for (const Case& c : cases) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", c.down);
        answers.insert(answers.end(), {"MOVE VESSEL", "0", "0", text, "0", "0", "0", "YES", "NO"});
    }
    answers.push_back("Terminate");
    ProgramFolder dir;
    semisub_files(dir, 2, {});
    const auto run = pelhor::test::run_answer_text(dir, answers);
    EXPECT_EQ(run.status, 0) << run.err;
    int from = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.down);
        from = pelhor::test::find_line(run.listing, "Line no.   Direction (deg)    Tension (kN)", from + 1);
        ASSERT_GE(from, 0);
        const auto row = pelhor::test::all_numbers(run.listing.at(static_cast<std::size_t>(from) + 2));
        ASSERT_GE(row.size(), 3u);
        ASSERT_EQ(row[0], 1.0);
        const double exact = semisub_line_at(185.0 - c.down).t;
        EXPECT_NEAR(100.0 * (row[2] - exact) / exact, c.percent, 0.005 + 100.0 * 0.05 / exact) << row[2];
        if (c.down == 20.0) {
            EXPECT_NEAR(row[2] - exact, -24.0, 0.5);
        }
    }
    const std::string guide = pelhor::test::joined_text(
        pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/file-formats.md"));
    for (const char* statement :
         {"gives line 1 0.12 to 0.24 % less tension than the closed-form catenary to the fairlead's actual depth",
          "0.45 % less 3 m above the first level, 0.34 % 10 m below it, 0.99 % 15 m below and 2.15 % (24 kN) 20 m "
          "below"})
        EXPECT_NE(guide.find(statement), std::string::npos) << statement;
}

}  // namespace
