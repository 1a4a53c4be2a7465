#include "statics/equilibrium_position.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "dialogue/prompt.h"
#include "dialogue/questions.h"
#include "model/error_reporter.h"
#include "model/line_characteristic.h"
#include "model/long_term_store.h"
#include "model/statpar.h"
#include "numerics/geometry.h"
#include "services/format.h"
#include "services/units.h"
#include "statics/equilibrium_solver.h"
#include "statics/mooring_force.h"
#include "statics/total_force.h"
#include "statics/vertical_balance.h"

namespace pelhor {

namespace {

using fmt::F;
using fmt::X;

constexpr const char* column_names = "      X         Y         Z        ROLL     PITCH      YAW  ";
constexpr const char* column_units = "     (m)       (m)       (m)      (deg)     (deg)     (deg)     ";
constexpr std::array<float, 6> factors{1.0f, 1.0f, 1.0f, DEGREE_F, DEGREE_F, DEGREE_F};
// The smallest angle in degrees that the two decimals of the printout round up to 360.00.
constexpr float full_turn_printed = 359.995f;
constexpr std::array<const char*, 6> vessel_names{"X_pos Equilibrium", "Y_pos Equilibrium", "Z_pos Equilibrium",
                                                  "ROLL  Equilibrium", "PITCH Equilibrium", "YAW   Equilibrium"};
constexpr std::array<const char*, 6> point_names{"X_Pos_RP Equil", "Y_Pos_RP Equil", "Z_Pos_RP Equil",
                                                 "ROLL_RP  Equil", "PITCH_RP Equil", "YAW_RP   Equil"};

// The columns printed: all six with 6 degrees of freedom, X, Y and YAW with 3.
std::vector<std::size_t> columns(std::size_t n) {
    if (n == 6) return {0, 1, 2, 3, 4, 5};
    return {0, 1, 5};
}

// The three heading rows (names, units, underlines) of the given columns.
void heading_rows(std::vector<std::string>& out, const std::vector<std::size_t>& cols) {
    std::string names = X(15), units = X(15), underline = X(15);
    for (const std::size_t c : cols) {
        names += std::string(column_names).substr(10 * c, 10);
        units += std::string(column_units).substr(10 * c, 10);
        underline += std::string(10, '-');
    }
    out.push_back(names);
    out.push_back(units);
    out.push_back(underline);
}

// A row of values (indexed by column) divided by the column factors.
std::string value_row(const std::string& lead, std::span<const float> values, const std::vector<std::size_t>& cols) {
    std::string row = lead;
    for (std::size_t i = 0; i < cols.size(); ++i) row += F(values[i] / factors[cols[i]], 10, 2);
    return row;
}

void write_lines(int unit, const std::vector<std::string>& lines) {
    for (const auto& l : lines) unit_write(unit, l);
}

}  // namespace

void PNTPOS(std::span<const float, 6> position, int m, std::span<const float> points, std::span<float> results) {
    const double phi = position[3], theta = position[4], psi = position[5];
    const double cf = std::cos(phi), sf = std::sin(phi), ct = std::cos(theta), st = std::sin(theta);
    const double cp = std::cos(psi), sp = std::sin(psi);
    const double R[3][3] = {{cp * ct, cp * sf * st - sp * cf, cp * cf * st + sp * sf},
                            {sp * ct, sf * st * sp + cp * cf, sp * cf * st - cp * sf},
                            {-st, ct * sf, ct * cf}};
    for (int k = 0; k < m; ++k) {
        const auto p = static_cast<std::size_t>(3 * k), r = static_cast<std::size_t>(6 * k);
        if (p + 3 > points.size() || r + 6 > results.size()) return;
        for (std::size_t i = 0; i < 3; ++i) {
            const double v = R[i][0] * points[p] + R[i][1] * points[p + 1] + R[i][2] * points[p + 2];
            results[r + i] = static_cast<float>(v + position[i]);
            results[r + 3 + i] = position[3 + i];
        }
    }
}

void EQPOS(std::span<float> position, std::span<const float, 3> reference_point, const UnitList& units,
           int& status) {
    // every tension found beyond a characteristic table is reported once per line when the command ends
    const TableLimitWatch table_limits("EQPOS");
    status = 0;
    // a flag left set by an earlier command would make the total force fail
    ERRCLR();
    const std::size_t n = position.size();
    const int message_unit = units(11);
    if (n != 3 && n != 6) {
        PELERR("EQPOS", 1, "Wrong number of motion DOFS " + std::to_string(n), SEV_ERROR, message_unit);
        status = -1;
        return;
    }
    const std::vector<std::size_t> cols = columns(n);
    // in six degrees of freedom the weight and displacement are not part of the force sum: say where the
    // vessel data leave weight, buoyancy and lines out of balance before the solver takes it up as a
    // set-down
    std::vector<std::string> balance;
    if (n == 6) {
        std::array<float, 6> force{};
        const std::array<float, 6> at_rest{};
        int force_status = 0;
        FMTOT(force, position, at_rest, message_unit, force_status);
        // the solver's first evaluation would fail the same way
        if (force_status >= 0) balance = vertical_balance_report(position, force, message_unit, force_status);
        write_lines(units(2), balance);
        if (force_status < 0) {
            status = force_status;
            return;
        }
    }
    std::array<float, 6> xe{};
    int solver_status = 0;
    EQLSOLVE(static_cast<int>(n), position, std::span<float>(xe).first(n), units, solver_status);
    if (solver_status < 0) {
        status = solver_status;
        return;
    }
    {
        // the solver's trial positions note no tensions beyond a table: the lines are warned of with the
        // tensions where it ends, the position printed
        const LineStateKeeper keep;
        std::array<float, 6> force{};
        const std::array<float, 6> zero{};
        int force_status = 0;
        FMTOT(std::span<float>(force).first(n), std::span<const float>(xe).first(n),
              std::span<const float>(zero).first(n), message_unit, force_status);
    }
    if (solver_status > 0) {
        // a stalled iteration is no equilibrium: report where it stopped and change nothing
        std::string at = X(3);
        for (std::size_t i = 0; i < n; ++i) at += F(xe[i] / factors[cols[i]], 10, 2);
        const std::string lines[3] = {"No equilibrium position found",
                                      "Iteration stopped at (m, deg):", at};
        PELERR("EQPOS", 2, lines, SEV_ERROR, message_unit);
        status = -1;
        return;
    }

    // change from the present position; angles reduced (roll and pitch to [-pi, pi], heading to [0, 2 pi))
    std::array<float, 6> change{};
    for (std::size_t i = 0; i < n; ++i) change[i] = xe[i] - position[i];
    for (std::size_t i = 0; i < n; ++i) {
        if (cols[i] == 3 || cols[i] == 4) {
            xe[i] = ANGPI(xe[i]);
            change[i] = ANGPI(change[i]);
        } else if (cols[i] == 5) {
            xe[i] = ANG2PI(xe[i]);
            change[i] = ANG2PI(change[i]);
            // a heading a hair below a full turn would print as 360.00, outside the range [0, 360) it
            // is reduced to: it is the heading 0
            for (float* a : {&xe[i], &change[i]})
                if (*a / factors[cols[i]] >= full_turn_printed) *a = 0.0f;
        }
    }

    std::vector<std::string> out{"", "", X(15) + "* EQUILIBRIUM POSITION *", X(15) + "------------------------"};
    heading_rows(out, cols);
    out.push_back(value_row(X(15), xe, cols));
    out.push_back("");
    out.push_back(value_row(X(5) + "Change:" + X(3), change, cols));

    const float r0 = reference_point[0], r1 = reference_point[1], r2 = reference_point[2];
    const bool point_defined = std::sqrt(r0 * r0 + r1 * r1 + r2 * r2) > 0.001f;
    std::array<float, 6> point_at{}, point_change{};
    if (point_defined) {
        const auto six = [n](std::span<const float> p) {
            if (n == 6) return std::array<float, 6>{p[0], p[1], p[2], p[3], p[4], p[5]};
            return std::array<float, 6>{p[0], p[1], 0.0f, 0.0f, 0.0f, p[2]};
        };
        std::array<float, 6> now{}, there{};
        PNTPOS(six(position), 1, reference_point, now);
        PNTPOS(six(std::span<const float>(xe).first(n)), 1, reference_point, there);
        for (std::size_t i = 0; i < n; ++i) {
            point_at[i] = there[cols[i]];
            point_change[i] = there[cols[i]] - now[cols[i]];
        }
        out.push_back("");
        out.push_back("");
        out.push_back(X(15) + "* EQUILIBRIUM POSITION OF REFERENCE *");
        out.push_back(X(15) + "  POINT(" + F(r0, 8, 2) + "," + F(r1, 8, 2) + "," + F(r2, 8, 2) + ")");
        out.push_back(X(15) + "-------------------------------------");
        heading_rows(out, cols);
        out.push_back(value_row(X(15), point_at, cols));
        out.push_back("");
        out.push_back(value_row(X(5) + "Change:" + X(3), point_change, cols));
    }
    write_lines(units(2), out);

    DialogueCopies dialogue;
    int present = 1, move = 0, question_status = 0;
    TEPUYNQ(dialogue.file, dialogue.result, dialogue.print_pair, "Move vessel to equilibrium position?", present, move,
            question_status);
    if (move == 1) STATPAR.ISTATE(ISTFOR) = 0;
    if (question_status < 0) {
        status = question_status;
        return;
    }
    present = 0;
    int to_file = 0;
    TEPUYNQ(dialogue.file, dialogue.result, dialogue.print_pair, "Results to file ?", present, to_file,
            question_status);
    if (question_status >= 0 && to_file == 1) {
        write_lines(units(4), balance);
        write_lines(units(4), out);
        unit_write(units(4), "");
        unit_write(units(4), "");
        unit_write(units(4), X(9) + (move == 1 ? "Vessel is moved to equilibrium position" : "Last position is retained."));
    }
    if (move == 1) {
        for (std::size_t i = 0; i < n; ++i) position[i] = xe[i];
        // the solver kept the line state of the start; the lines now take the state of the new position
        std::array<float, 6> force{};
        const std::array<float, 6> zero{};
        int force_status = 0;
        FMTOT(std::span<float>(force).first(n), position, std::span<const float>(zero).first(n), message_unit,
              force_status);
    }

    std::vector<float> values;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < n; ++i) {
        values.push_back(xe[i] / factors[cols[i]]);
        names.emplace_back(vessel_names[cols[i]]);
    }
    if (point_defined) {
        for (std::size_t i = 0; i < n; ++i) {
            values.push_back(point_at[i] / factors[cols[i]]);
            std::string name = point_names[cols[i]];
            name.resize(17, ' ');
            names.push_back(name);
        }
    }
    int store_status = 0;
    LTS_PICK(values, names, store_status);
    if (store_status != 0) {
        PELERR("EQPOS", 11, "Number of values that can be saved is exceeded", SEV_ERROR, message_unit);
        status = store_status;
    }
}

}  // namespace pelhor
