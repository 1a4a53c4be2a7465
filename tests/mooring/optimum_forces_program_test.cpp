// Whole-program run of OPTIMUM FORCES IN POSITIONING SYSTEM (`pelhor -L` in a scratch folder): four
// winch lines and one fixed thruster share the present force anew.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "program_run.h"
#include "tabulated_lines.h"

namespace {

using pelhor::test::has_line;
using pelhor::test::index_of;
using pelhor::test::ProgramFolder;

// Four winch lines at 45, 135, 225 and 315 degrees from (50, 20), (-50, 20), (-50, -20), (50, -20),
// anchors 1000 m out; each on its copy of a tabulated characteristic with horizontal tension
// 200 kN + 10 kN/m (XL - 1000 m), total tension 100 kN more; breaking load 720 kN.
std::string winch_lines_file() {
    std::string text = "' Four winch lines\nVESSEL POSITION\nFour winch lines\n 0.0 0.0 0.0 0.0\n";
    const char* points[4][2] = {{"50.0 20.0", "757.107 727.107"},
                                {"-50.0 20.0", "-757.107 727.107"},
                                {"-50.0 -20.0", "-757.107 -727.107"},
                                {"50.0 -20.0", "757.107 -727.107"}};
    for (int n = 1; n <= 4; ++n)
        text += "LINE DATA\n " + std::to_string(n) + " " + std::to_string(n) + " 3 1 1\n " + points[n - 1][0] +
                " 720.0\n " + points[n - 1][1] + " 0.0\n";
    text += pelhor::test::tabulated_characteristics(4);
    return text + "END\n";
}

// OPTIMUM FORCES on the four winch lines and a fixed thruster of 100 kN ahead at the origin, with
// thrusters and lines included and 200 kN wanted in all lines; `weights` answers the thruster weight
// factors and the line capacities and weight factors, `rest` the questions after the printout.
// Returns the report.
std::vector<std::string> winch_lines_run(const std::vector<std::string>& weights, const std::vector<std::string>& rest) {
    ProgramFolder dir;
    dir.write("lines.pel", winch_lines_file());
    dir.write("thr.pel", "THRUSTER DATA\nFixed thruster ahead\n1\n1 0.0 0.0 100.0 0.0 2 800.0 1\nEND\n");
    std::vector<std::string> answers{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Optimum forces run", "/",
                                     "READ SYSTEM", "MOORING SYSTEM", "lines.pel", "THRUSTER DATA", "thr.pel", "0",
                                     "MOORING SYSTEM COMPUTATION", "NO", "9", "YES", "YES", "5", "200", "-1"};
    answers.insert(answers.end(), weights.begin(), weights.end());
    answers.insert(answers.end(), rest.begin(), rest.end());
    answers.push_back("99");
    const auto run = dir.run_line_mode(answers);
    EXPECT_EQ(run.status, 0);
    return dir.lines("REPORT.DAT");
}

TEST(OptimumForcesProgram, WinchLinesAndAFixedThrusterShareThePresentForce) {
    // Hand calculation: the lines balance, so the force to share is the thruster's 100 kN surge.
    // Wanted 200 kN total = 100 kN horizontal, capacity 720/3 = 240 kN total = 140 kN horizontal:
    // line weight (140 - 100) = 40 kN, thruster weight 800 kN (capacity), ratio 0.05. Surge
    // 100 kN = lambda (1 + 0.05 * 4 * 0.5) gives the thruster lambda = 90.9 kN and each line
    // 100 kN + 0.05 cos(theta) lambda = 103.2 or 96.8 kN horizontal, 203.2 or 196.8 kN total, at
    // 1000 - 9.68 m or 1000 - 10.32 m: winch runs 9.7 m and 10.3 m.
    const auto report = winch_lines_run({"-1", "-1", "-1"}, {"YES", "YES", "YES"});
    EXPECT_TRUE(has_line(report, "            1     FIXED            90.9            0.0"));
    EXPECT_TRUE(has_line(report, "            1      103.2       203.2       9.7   (     9.7 )"));
    EXPECT_TRUE(has_line(report, "            2       96.8       196.8      10.3   (    10.3 )"));
    EXPECT_TRUE(has_line(report, "            3       96.8       196.8      10.3   (    10.3 )"));
    EXPECT_TRUE(has_line(report, "            4      103.2       203.2       9.7   (     9.7 )"));
    EXPECT_TRUE(has_line(report, "         thruster forces are used in further computations !"));
    EXPECT_TRUE(has_line(report, "         Line tensions are used in further computations !"));
}

// Five thrusters set by hand on the semi-submersible, whose winches may not run: the thrusters share
// anew the force they exert now. x, y (m), force (kN), direction (deg), type (1 azimuth, 2 fixed),
// capacity (kN).
struct Thruster {
    double x, y, force, direction;
    int type;
    double capacity;
};
const Thruster five[] = {{45.0, 35.0, 500.0, 30.0, 1, 1000.0},
                         {45.0, -35.0, 300.0, 90.0, 1, 1000.0},
                         {-45.0, 35.0, 400.0, 200.0, 1, 1000.0},
                         {-45.0, -35.0, 250.0, 90.0, 2, 500.0},
                         {0.0, 40.0, 150.0, 270.0, 2, 500.0}};
constexpr double kRad = 3.14159265358979 / 180.0;

// Surge, sway (kN) and yaw moment (kNm) of thrusters of the given forces and directions at the five's places.
std::array<double, 3> resultant(const std::vector<double>& force, const std::vector<double>& direction) {
    std::array<double, 3> r{0.0, 0.0, 0.0};
    for (std::size_t i = 0; i < 5; ++i) {
        const double fx = force[i] * std::cos(direction[i] * kRad), fy = force[i] * std::sin(direction[i] * kRad);
        r = {r[0] + fx, r[1] + fy, r[2] + five[i].x * fy - five[i].y * fx};
    }
    return r;
}

// Own double-precision reference of the weighted minimum norm: columns (1, 0, -y) and (0, 1, x) of an
// azimuth thruster, (cos a, sin a, x sin a - y cos a) of a fixed one, each of weight |w c|; the forces
// f = H A' (A H A')^-1 F, solved by Cramer's rule. Returns force and direction (deg) per thruster.
void allocation(const std::array<double, 3>& F, const double (&weight)[5], std::vector<double>& force,
                std::vector<double>& direction) {
    std::vector<std::array<double, 3>> column;
    std::vector<double> h;
    for (std::size_t i = 0; i < 5; ++i) {
        const Thruster& t = five[i];
        const double w = weight[i] * t.capacity;
        if (t.type == 1) {
            column.insert(column.end(), {{1.0, 0.0, -t.y}, {0.0, 1.0, t.x}});
            h.insert(h.end(), {w, w});
        } else {
            const double a = t.direction * kRad;
            column.push_back({std::cos(a), std::sin(a), t.x * std::sin(a) - t.y * std::cos(a)});
            h.push_back(w);
        }
    }
    double m[3][3] = {};
    for (std::size_t c = 0; c < column.size(); ++c)
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j) m[i][j] += h[c] * column[c][i] * column[c][j];
    const auto det = [](const double (&a)[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    double lambda[3];
    for (std::size_t k = 0; k < 3; ++k) {
        double mk[3][3];
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j) mk[i][j] = j == k ? F[i] : m[i][j];
        lambda[k] = det(mk) / det(m);
    }
    std::vector<double> f(column.size());
    for (std::size_t c = 0; c < column.size(); ++c)
        f[c] = h[c] * (column[c][0] * lambda[0] + column[c][1] * lambda[1] + column[c][2] * lambda[2]);
    force.clear();
    direction.clear();
    for (std::size_t i = 0, c = 0; i < 5; ++i) {
        if (five[i].type == 1) {
            force.push_back(std::hypot(f[c], f[c + 1]));
            const double d = std::atan2(f[c + 1], f[c]) / kRad;
            direction.push_back(force.back() < 1e-9 ? five[i].direction : d < 0.0 ? d + 360.0 : d);
            c += 2;
        } else {
            force.push_back(f[c]);
            direction.push_back(five[i].direction);
            c += 1;
        }
    }
}

// The force and direction of the five thrusters in the report's `n`th thruster table (from 0).
void printed_thrusters(const std::vector<std::string>& report, int n, std::vector<double>& force,
                       std::vector<double>& direction) {
    int at = -1;
    for (int k = 0; k <= n; ++k) at = index_of(report, "         * THRUSTER FORCES :", at + 1);
    force.clear();
    direction.clear();
    if (at < 0) return;
    for (std::size_t k = static_cast<std::size_t>(at) + 4; k < report.size() && force.size() < 5; ++k) {
        const std::string& row = report[k];
        const auto type = row.find_first_of("AF");
        if (type == std::string::npos) break;
        const auto v = pelhor::test::row_numbers(row.substr(type + 8));
        if (v.size() != 2) break;
        force.push_back(v[0]);
        direction.push_back(v[1]);
    }
}

TEST(OptimumForcesProgram, AThrusterOfWeightZeroIsHeldAtZeroAndTheOthersExertTheForceShared) {
    // Weight 0 takes thruster 2 out (a failed thruster), thruster 3 weighs double. The force shared is
    // what the five exert now; the printed set must exert it, thruster 2 at 0. Kept, a second
    // distribution with every weight 1 shares that same force again.
    ProgramFolder dir;
    dir.copy_from_source("examples/semisub/semisub.pel");
    std::string file = "THRUSTER DATA\nFive thrusters set by hand\n5\n";
    for (int i = 0; i < 5; ++i) {
        const Thruster& t = five[i];
        file += std::to_string(i + 1) + " " + std::to_string(t.x) + " " + std::to_string(t.y) + " " +
                std::to_string(t.force) + " " + std::to_string(t.direction) + " " + std::to_string(t.type) + " " +
                std::to_string(t.capacity) + " 1\n";
    }
    dir.write("thr.pel", file + "END\n");
    const auto run = dir.run_line_mode({"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Thruster out", "/", "READ SYSTEM",
                                        "MOORING SYSTEM", "semisub.pel", "THRUSTER DATA", "thr.pel", "0",
                                        "MOORING SYSTEM COMPUTATION", "NO",
                                        "9", "2", "0", "3", "2", "-1", "YES", "YES",  // thruster 2 out, kept
                                        "9", "-1", "NO", "YES", "99"});               // all weights 1
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    std::vector<double> given_force, given_direction;
    for (const Thruster& t : five) {
        given_force.push_back(t.force);
        given_direction.push_back(t.direction);
    }
    const auto F = resultant(given_force, given_direction);
    const double weights[2][5] = {{1.0, 0.0, 2.0, 1.0, 1.0}, {1.0, 1.0, 1.0, 1.0, 1.0}};
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        std::vector<double> force, direction, want_force, want_direction;
        printed_thrusters(report, n, force, direction);
        ASSERT_EQ(force.size(), 5u);
        allocation(F, weights[n], want_force, want_direction);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(force[i], want_force[i], 0.15) << i + 1;
            if (std::fabs(want_force[i]) > 1.0) {
                EXPECT_NEAR(direction[i], want_direction[i], 0.15) << i + 1;
            }
        }
        // the printed set exerts the force shared (to the printed digits over arms of up to 57 m)
        const auto R = resultant(force, direction);
        EXPECT_NEAR(R[0], F[0], 0.5);
        EXPECT_NEAR(R[1], F[1], 0.5);
        EXPECT_NEAR(R[2], F[2], 30.0);
    }
    std::vector<double> force, direction;
    printed_thrusters(report, 0, force, direction);
    ASSERT_EQ(force.size(), 5u);
    EXPECT_EQ(force[1], 0.0);
    EXPECT_EQ(direction[1], 90.0);
    const std::string guide =
        pelhor::test::joined_text(pelhor::test::file_text(std::string(PELHOR_SOURCE_DIR) + "/docs/menus.md"));
    EXPECT_NE(guide.find("a thruster of weight 0 is held at zero, the way to take a failed thruster out (it is "
                         "printed, and kept, at 0.0 kN with its direction unchanged, and the others share the whole "
                         "force), and a line of weight 0 stays at its wanted tension"),
              std::string::npos);
}

TEST(OptimumForcesProgram, ALineOfWeightZeroStaysAtItsWantedTension) {
    // The four winch lines and the thruster above, line 1 of weight 0: wanted 200 kN total is 100 kN
    // horizontal, at 990 m on its characteristic, a winch run of 1000 - 990 = 10 m.
    const auto report = winch_lines_run({"-1", "-1", "1", "0", "-1"}, {"NO", "NO", "YES"});
    EXPECT_TRUE(has_line(report, "            1      100.0       200.0      10.0   (    10.0 )"));
}

}  // namespace
