/*
 * Shares the force that the mooring lines and thrusters now give at one vessel position anew among
 * the winch-adjusted lines and the thrusters, and keeps the result if the user agrees. OPTADM runs
 * the command: it finds the present force, takes out what is not to be shared, has WANTEN, THRWGT
 * and LINWGT fill the wanted tensions, weights and capacities, and solves with OPTFOR. The shares
 * are worked out in local copies, and the shared mooring and thruster data take the new values
 * after the last question. An input that ends at a question makes the helpers return false or set
 * ended, and the command then stops before that step. Forces are held in N and shown in kN, and
 * angles go from radians to degrees for output.
 */
#include "mooring/optimum_forces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "dialogue/lines.h"
#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "linestatics/line_tension.h"
#include "model/line_characteristic.h"
#include "mooring/characteristic_tables.h"
#include "model/error_reporter.h"
#include "model/long_term_store.h"
#include "model/parameter_questions.h"
#include "model/printouts.h"
#include "model/system_data.h"
#include "numerics/geometry.h"
#include "services/format.h"
#include "services/units.h"
#include "statics/force_distribution.h"
#include "statics/thruster_force.h"

namespace pelhor {

namespace {

using fmt::F;
using fmt::I;
using fmt::X;

constexpr float kPiSingle = 3.1415927f;
// Radians to degrees, for output: 1.5708 gives 90.0.
constexpr float kDeg = 180.0f / kPiSingle;

// Turns a line or thruster number into a table index. The argument must not be negative: -1 would
// wrap to a huge index. Thruster tables are entered with the number itself, line results with the
// number less one.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

void write(int unit, const std::vector<std::string>& lines) {
    for (const auto& l : lines) unit_write(unit, l);
}

// The status is dropped here, so an input that ends at a pause stops nothing by itself; callers go
// on as after a normal pause.
void pause_here() {
    DialogueCopies d;
    int status = 0;
    TEPUCON(d.file, d.result, d.print_pair, 1, status);
}

// A yes/no question; answer true for yes. ended: the input ended in a batch run.
bool yes_no(std::string_view question, int present, bool& ended) {
    DialogueCopies d;
    int answer = 0, status = 0;
    TEPUYNQ(d.file, d.result, d.print_pair, question, present, answer, status);
    ended = status < 0;
    return answer == 1;
}

// An integer answer in minimum..maximum with the present answer -1; false at the end of the input.
bool ask_number(std::string_view question, int maximum, int& value) {
    DialogueCopies d;
    int status = 0;
    value = -1;
    ask_int_parameter(d.file, d.result, d.print_pair, question, value, -1, maximum, status);
    return status >= 0;
}

// Asks for a real value in 0..maximum with the incoming value as the present answer. The dialogue
// works on a double copy and value is written back only on a good status, so at the end of the
// input, where it returns false, the caller's number is unchanged.
bool ask_value(std::string_view question, double maximum, float& value) {
    DialogueCopies d;
    int status = 0;
    double v = value;
    ask_real_parameter(d.file, d.result, d.print_pair, question, v, 0.0, maximum, status);
    if (status >= 0) value = static_cast<float>(v);
    return status >= 0;
}

// Both names are padded to eight characters so that the columns after them line up.
const char* type_name(int type) { return type == 1 ? "AZIMUTH " : "FIXED   "; }

}  // namespace

// Sums horizontal line forces into surge, sway and the moment about the origin, x times the sway
// part less y times the surge part. A line of 100 kN at 90 degrees fastened at x = 30 m, y = 0
// gives sway 100 kN and yaw 3000 kNm. The loop runs over h, so the other three spans must be at
// least as long. The sums start from zero at each call, and with no lines they stay zero.
void SUMLIN(std::span<const float> h, std::span<const float> alfa, std::span<const float> fx,
            std::span<const float> fy, float& surge, float& sway, float& yaw) {
    surge = sway = yaw = 0.0f;
    for (std::size_t k = 0; k < h.size(); ++k) {
        const float c = h[k] * std::cos(alfa[k]), s = h[k] * std::sin(alfa[k]);
        surge += c;
        sway += s;
        yaw += fx[k] * s - fy[k] * c;
    }
}

// Lets the user set the wanted tension of the adjustable lines, showing the table again after each
// change until a negative answer. Returns false when the input ends; values entered before that
// stay in lines.wanted, so the caller has to stop on false.
bool WANTEN(AdjustableLines& lines, const UnitList& units) {
    const int screen = units(2);
    // Whatever wanted held before is overwritten: each line starts from 6.0e5 N, shown as 600.0
    // kN.
    std::fill(lines.wanted.begin(), lines.wanted.end(), 6.0e5f);
    // The last line number is taken as the highest, which needs the numbers in rising order.
    // Answers above it mean all lines.
    const int n = lines.line.empty() ? 0 : lines.line.back();
    for (;;) {
        std::vector<std::string> table{"", X(5) + "Line number     Wanted tension (kN)"};
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (k > 0 && k % 10 == 0) table.push_back("");
            table.push_back(X(5) + I(lines.line[k], 6) + X(10) +
                            (lines.intact[k] == 0 ? std::string("BROKEN") : F(lines.wanted[k] / 1000.0f, 10, 1)));
        }
        table.insert(table.end(), {"", "          0 => New level in all lines", "       > " + I(n, 2) +
                                                                                    " => All lines are given the same value",
                                   "Neg. number => CONTINUE"});
        write(screen, table);
        int answer = -1;
        if (!ask_number("Give line number", 5 * n, answer)) return false;
        if (answer < 0) return true;
        if (answer == 0) {
            for (std::size_t k = 0; k < lines.size(); ++k) {
                float kn = lines.wanted[k] / 1000.0f;
                if (!ask_value("Wanted tension level in line" + I(lines.line[k], 3) + " ( kN )", 100000.0, kn))
                    return false;
                lines.wanted[k] = kn * 1000.0f;
            }
        } else if (answer > n) {
            // The first line's present value is offered for all lines.
            float kn = lines.wanted.empty() ? 600.0f : lines.wanted[0] / 1000.0f;
            if (!ask_value("Wanted tension level in all lines ( kN )", 10000.0, kn)) return false;
            std::fill(lines.wanted.begin(), lines.wanted.end(), kn * 1000.0f);
        } else {
            const auto it = std::find(lines.line.begin(), lines.line.end(), answer);
            if (it == lines.line.end()) {
                refuse_answer("Give line number", std::to_string(answer), "no line of the table");
                continue;
            }
            const auto k = static_cast<std::size_t>(it - lines.line.begin());
            float kn = lines.wanted[k] / 1000.0f;
            if (!ask_value("Wanted tension level in line" + I(answer, 3) + " ( kN )", 10000.0, kn)) return false;
            lines.wanted[k] = kn * 1000.0f;
        }
    }
}

// Fills the weight factors, entry thruster - 1, by the same kind of dialogue as the wanted
// tensions. They start at 1, whatever the vector held. Returns false when the input ends, before
// the final zeroing of the weights of thrusters with ithrdp 2.
bool THRWGT(std::vector<float>& weights, const UnitList& units) {
    const ThrusterDat& t = THRUSTER_DAT;
    const int nt = static_cast<int>(weights.size());
    std::fill(weights.begin(), weights.end(), 1.0f);
    for (;;) {
        std::vector<std::string> table{"", X(5) + "THRUSTER     TYPE       OF THRUSTERS",
                                       X(5) + "                        WEIGHT FACTOR"};
        // Counts the rows printed, not the thruster numbers, so that the blank line still comes
        // after ten rows when thrusters are skipped.
        int rows = 0;
        for (int k = 1; k <= nt; ++k) {
            if (t.ithrdp[at(k)] == 2) continue;
            if (rows > 0 && rows % 10 == 0) table.push_back("");
            ++rows;
            table.push_back(X(5) + I(k, 6) + X(5) + type_name(t.ithrty[at(k)]) + F(weights[at(k - 1)], 14, 3));
        }
        table.insert(table.end(), {"", "          0 => All thrusters are given the same weight",
                                   "Neg. number => CONTINUE", X(6) + " >" + I(nt, 3) + " => All thrust weights are modified"});
        write(units(2), table);
        int answer = -1;
        if (!ask_number("Thruster number", 5 * nt, answer)) return false;
        if (answer < 0) break;
        if (answer == 0) {
            // The offered weight is 1 each time, not the present weight of some thruster.
            float w = 1.0f;
            if (!ask_value("Weight of all thrusters", 100.0, w)) return false;
            std::fill(weights.begin(), weights.end(), w);
        } else if (answer > nt) {
            for (int k = 1; k <= nt; ++k) {
                if (t.ithrdp[at(k)] == 2) continue;
                if (!ask_value("Weight of thruster" + I(k, 3), 100.0, weights[at(k - 1)])) return false;
            }
        } else if (!ask_value("Weight of thruster" + I(answer, 3), 100.0, weights[at(answer - 1)])) {
            return false;
        }
    }
    // A thruster with ithrdp 2 is left out of the table, but the answers above can still have
    // given it a weight, through "all thrusters" or its own number. Zeroing at the end undoes
    // that.
    for (int k = 1; k <= nt; ++k)
        if (t.ithrdp[at(k)] == 2) weights[at(k - 1)] = 0.0f;
    return true;
}

// One dialogue for two vectors: the capacities, held in N and shown in kN, or the weight factors,
// shown as they are. The choice is made once through value and scale, so 2000 entered as a
// capacity is stored as 2000000 and 0.5 entered as a weight stays 0.5. Unlike WANTEN it keeps the
// incoming numbers as starting values, so the caller must have set them.
bool LINWGT(bool capacities, AdjustableLines& lines, const UnitList& units) {
    const int n = lines.line.empty() ? 0 : lines.line.back();
    // A reference, so each accepted answer goes straight into the caller's lines.
    std::vector<float>& value = capacities ? lines.capacity : lines.weight;
    const float scale = capacities ? 1000.0f : 1.0f;
    for (;;) {
        std::vector<std::string> table{"", X(5) + (capacities ? "MODIFICATION OF CAPACITIES OF MOORING LINES"
                                                               : "MODIFICATION OF WEIGHT FACTORS OF MOORING LINES")};
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (k > 0 && k % 10 == 0) table.push_back("");
            std::string row = X(5) + I(lines.line[k], 6) + X(5);
            if (lines.intact[k] == 0) row += "BROKEN";
            else if (capacities)
                row += F(value[k] / scale, 12, 1) + F(MOORING_DAT.brklin(lines.line[k]) / 1000.0f, 12, 1);
            else
                row += F(value[k], 12, 3);
            table.push_back(row);
        }
        table.insert(table.end(), {"", "          0 => All lines are given the same value", "Neg. number => CONTINUE",
                                   X(7) + ">" + I(n, 3) + " => All lines are modified"});
        write(units(2), table);
        int answer = -1;
        if (!ask_number("Line Number", 5 * n, answer)) return false;
        if (answer < 0) return true;
        const char* one = capacities ? "Capacity of line" : "Weight factor of line";
        if (answer == 0) {
            float v = lines.size() > 0 ? value[0] / scale : 0.0f;
            if (!ask_value(capacities ? "Line capacities ( kN )" : "Line weight factors", 10000.0, v)) return false;
            // The factor intact, 1 or 0, gives broken lines the value 0 while the intact ones take
            // the common value.
            for (std::size_t k = 0; k < lines.size(); ++k)
                value[k] = v * scale * static_cast<float>(lines.intact[k]);
        } else if (answer > n) {
            // Here the lines are asked for one by one, each with its own present value, broken
            // ones included.
            for (std::size_t k = 0; k < lines.size(); ++k) {
                float v = value[k] / scale;
                if (!ask_value(one + I(lines.line[k], 3), 10000.0, v)) return false;
                value[k] = v * scale;
            }
        } else {
            const auto it = std::find(lines.line.begin(), lines.line.end(), answer);
            if (it == lines.line.end()) {
                refuse_answer("Line Number", std::to_string(answer), "no line of the table");
                continue;
            }
            const auto k = static_cast<std::size_t>(it - lines.line.begin());
            if (lines.intact[k] == 0) unit_write(units(2), " Line" + I(answer, 3) + " is BROKEN !");
            float v = value[k] / scale;
            if (!ask_value(one + I(answer, 3), 10000.0, v)) return false;
            value[k] = v * scale;
        }
    }
}

// The position and heading fix the present line forces; the force to be shared is the sum of these
// and the thruster forces, less the parts that stay as they are. thrust, direction and moment are
// written only when the user keeps the thruster forces; on other paths the caller's values stand.
// An input that ends, too few unknowns or a singular matrix ends the command before any new
// tension, run length or thruster force is stored.
void OPTADM(float x, float y, float heading, float& thrust, float& direction, float& moment, const UnitList& units) {
    // every tension found beyond a characteristic table is reported once per line when the command ends
    const TableLimitWatch table_limits("OPTADM");
    const int screen = units(2), report = units(4), msg = units(11);
    MooringDat& m = MOORING_DAT;
    ThrusterDat& t = THRUSTER_DAT;
    const std::vector<int> in_use = listed_lines();
    const int nt = std::clamp(t.count, 0, MAX_THRUSTERS);
    // Thruster tables are numbered from 1 and their entry 0 is not used here; the span drops it,
    // so its element 0 is thruster 1, in step with the weight and work vectors.
    const auto from1 = [nt](auto& table) { return std::span(table).subspan(1, at(nt)); };

    // present force of the lines (vessel axes) and of the thrusters with a given force
    const TenallInputs in(m);
    // Results by line number, entry line - 1, not by place in in_use.
    std::vector<float> distance(MAX_LINES), alfa(MAX_LINES), tension(MAX_LINES), horizontal(MAX_LINES),
        fourth(MAX_LINES), third(MAX_LINES);
    const LineTensionResults results{distance, alfa, tension, horizontal, fourth, third};
    float gx = 0.0f, gy = 0.0f, mz = 0.0f, largest = 0.0f;
    int most = 0;
    TENALL(1, x, y, heading, in.winch, in.fx, in.fy, in.a1, in.a2, m.tenslc, m.txlc, m.susplc, m.tenalc, m.xllc, in.npocha,
           static_cast<int>(in_use.size()), in_use, in.lichar, in.intact, units(1), screen, kPiSingle, results, gx, gy, mz,
           largest, most);
    // The line force comes out in global axes and is turned by the heading into vessel axes, where
    // the fastening points and thruster positions are given. The moment about the vertical axis is
    // the same in both.
    std::array<float, 3> force{0.0f, 0.0f, mz};
    ROTPLN(gx, gy, heading, force[0], force[1]);
    float tx = 0.0f, ty = 0.0f, tm = 0.0f;
    // The thruster sum is kept apart in tx, ty and tm because it has to come off again if the user
    // leaves the thrusters out.
    SUMTHR(nt, from1(t.tforce), from1(t.tdir), from1(t.ttpx1), from1(t.ttpx2), from1(t.ithrdp), 1, tx, ty, tm);
    force = {force[0] + tx, force[1] + ty, force[2] + tm};

    bool thrusters = false;
    for (int k = 1; k <= nt; ++k) thrusters = thrusters || t.ithrdp[at(k)] == 1;
    // lines whose winch is fixed keep their tension: their force is no part of what is distributed
    AdjustableLines adj;
    std::vector<float> fixed_h, fixed_a, fixed_x, fixed_y;
    for (const int l : in_use) {
        const auto k = at(l - 1);
        if (m.iwirun(l) == 0) {
            // A broken line with a fixed winch goes into neither list. A broken line with a free
            // winch does get a place among the adjustable lines, with intact 0, so that the tables
            // can show it as BROKEN.
            if (m.intact(l) != 0) {
                fixed_h.push_back(horizontal[k]);
                fixed_a.push_back(alfa[k]);
                fixed_x.push_back(m.tpx1(l));
                fixed_y.push_back(m.tpx2(l));
            }
        } else {
            adj.line.push_back(l);
            adj.intact.push_back(m.intact(l) != 0 ? 1 : 0);
            // The capacity first offered is a third of the breaking strength: 6000 kN gives 2000
            // kN. The user can change it in LINWGT.
            adj.capacity.push_back(m.brklin(l) / 3.0f);
        }
    }
    adj.wanted.assign(adj.size(), 0.0f);
    adj.weight.assign(adj.size(), 0.0f);
    if (adj.size() == 0 && !thrusters) {
        write(screen, {"", " *** WARNING ***", " NB! No optimization possible.", " All lines fixed. No thrusters exist."});
        pause_here();
        return;
    }
    float s1 = 0.0f, s2 = 0.0f, s3 = 0.0f;
    SUMLIN(fixed_h, fixed_a, fixed_x, fixed_y, s1, s2, s3);
    force = {force[0] - s1, force[1] - s2, force[2] - s3};
    // Broken lines alone do not count: at least one adjustable line must be intact for the lines
    // to take part.
    bool lines = std::find(adj.intact.begin(), adj.intact.end(), 1) != adj.intact.end();

    bool ended = false;
    // The two questions make sense only when there is a choice. If both are answered with no,
    // nothing is left to share, and the command ends at the test for fewer than three columns.
    if (thrusters && lines) {
        unit_write(screen, "");
        if (!yes_no("Include thrusters in optimisation ?", 0, ended)) {
            if (ended) return;
            thrusters = false;
            force = {force[0] - tx, force[1] - ty, force[2] - tm};
        }
        unit_write(screen, "");
        if (!yes_no("Include line tensions in optimisation ?", 0, ended)) {
            if (ended) return;
            lines = false;
        }
    }
    // Reached when the user leaves the lines out and also when no adjustable line is intact. The
    // lines keep their present tension, so their force is taken off what the thrusters have to
    // give.
    if (!lines) {
        std::vector<float> h, a, px, py;
        for (std::size_t k = 0; k < adj.size(); ++k) {
            const int l = adj.line[k];
            if (adj.intact[k] == 0) continue;
            h.push_back(horizontal[at(l - 1)]);
            a.push_back(alfa[at(l - 1)]);
            px.push_back(m.tpx1(l));
            py.push_back(m.tpx2(l));
        }
        SUMLIN(h, a, px, py, s1, s2, s3);
        force = {force[0] - s1, force[1] - s2, force[2] - s3};
        // Emptying the list makes na zero, so the line loops below do nothing.
        adj = AdjustableLines{};
    } else if (!WANTEN(adj, units)) {
        return;
    }
    std::vector<float> tweight(at(nt), 0.0f);
    if (thrusters && !THRWGT(tweight, units)) return;
    if (lines) {
        // Weight 1 for intact and 0 for broken lines is what LINWGT offers as the present values;
        // it does not set starting values itself.
        for (std::size_t k = 0; k < adj.size(); ++k) adj.weight[k] = static_cast<float>(adj.intact[k]);
        if (!LINWGT(true, adj, units) || !LINWGT(false, adj, units)) return;
    }

    // the distribution in horizontal tensions
    const std::size_t na = adj.size();
    // Entries of broken lines stay at zero in cap and T, and flag tells OPTFOR which lines are
    // intact.
    std::vector<float> theta(na), px(na), py(na), T(na), cap(na), out(na);
    std::vector<int> flag(na);
    for (std::size_t k = 0; k < na; ++k) {
        const int l = adj.line[k];
        theta[k] = alfa[at(l - 1)];
        px[k] = m.tpx1(l);
        py[k] = m.tpx2(l);
        flag[k] = adj.intact[k];
        if (adj.intact[k] == 0) continue;
        // The user gives total tensions, but only the horizontal part of a line's tension enters
        // the balance of surge, sway and yaw, so capacity and wanted tension are both converted. A
        // negative result is cut to 0.
        cap[k] = std::max(horizontal_at_tension(l, adj.capacity[k], units), 0.0f);
        T[k] = std::max(horizontal_at_tension(l, adj.wanted[k], units), 0.0f);
    }
    // Copies, entry thruster - 1, that OPTFOR works on. The thruster data keep the present forces
    // until the user accepts the new ones.
    std::vector<float> work_force(t.tforce.begin() + 1, t.tforce.begin() + 1 + nt),
        work_dir(t.tdir.begin() + 1, t.tdir.begin() + 1 + nt);
    int columns = static_cast<int>(na);
    for (int k = 1; k <= nt; ++k) {
        if (t.ithrdp[at(k)] == 2) {
            tweight[at(k - 1)] = 0.0f;
        } else if (thrusters) {
            // An azimuth thruster counts as two unknowns, as both its force and its direction are
            // free; a fixed one counts as one. There are three balances to meet, surge, sway and
            // yaw: one azimuth and one fixed thruster give the three columns needed, one azimuth
            // thruster alone gives two and is refused below.
            columns += t.ithrty[at(k)] == 1 ? 2 : 1;
            // weight 0 takes the thruster out: it stays at its starting value, zero, and the others
            // share the whole force (kept at its old force it would push on beside the new shares)
            if (!(tweight[at(k - 1)] > 0.0f)) work_force[at(k - 1)] = 0.0f;
        }
    }
    if (columns < 3) {
        write(screen, {"", " *** Error: Too few thrusters and mooring lines", "            to do optimization ***"});
        pause_here();
        return;
    }
    // With the thrusters left out the count is 0 and the weight, force and direction spans are
    // empty, so the lines alone share the force.
    const int ntk = thrusters ? nt : 0;
    // Captures by reference: the weights and wanted tensions changed in the loop below take effect
    // at the next call, and out, work_force and work_dir are overwritten by it.
    const auto solve = [&]() {
        AllocationSetup setup;
        int status = 0;
        OPTFOR(kPiSingle, msg, static_cast<int>(na), theta, px, py, adj.weight, T, cap, flag,
               from1(t.ftmax), ntk, from1(t.ithrty), from1(t.ttpx1), from1(t.ttpx2),
               std::span<const float>(tweight).first(at(ntk)), force, std::array<int, 3>{1, 1, 1}, out,
               std::span<float>(work_force).first(at(ntk)), std::span<float>(work_dir).first(at(ntk)), setup, status);
        return status;
    };
    if (solve() < 0) {
        write(screen, {"", " *** ERROR ***", " Singular matrix. No solution can be found", " Try to increase pretension level"});
        pause_here();
        return;
    }
    // a slack line cannot push: it takes weight 0 and tension 0, and the force is distributed again
    bool difficult = false;
    // Each pass takes out the intact lines with a negative share and solves again, since the other
    // shares change when a line drops out and a further line may then go below zero. The loop ends
    // at the first pass that finds no such line.
    for (;;) {
        bool negative = false;
        for (std::size_t k = 0; k < na; ++k) {
            if (adj.intact[k] == 1 && out[k] < 0.0f) {
                adj.weight[k] = 0.0f;
                T[k] = 0.0f;
                out[k] = 0.0f;
                negative = true;
            }
        }
        if (!negative) break;
        difficult = true;
        if (solve() < 0) {
            write(screen, {"", " *** ERROR ***", " Singular matrix. No solution can be found",
                           " Try to increase pretension level"});
            pause_here();
            return;
        }
    }
    if (difficult) {
        write(screen, {"", " *** WARNING ***", " Difficult to find a solution", " Try to increase pretension level"});
        pause_here();
    }
    // Exceeding the maximum force gives a warning in the table; the solution is still offered. The
    // absolute value is used because the force can be negative.
    bool over = false;
    for (int k = 1; k <= ntk; ++k)
        if (t.ithrdp[at(k)] != 2 && std::fabs(work_force[at(k - 1)]) > t.ftmax[at(k)]) over = true;

    // new total tensions and winch runs of the adjustable lines
    std::vector<float> total(na), run(na), new_run(na);
    for (std::size_t k = 0; k < na; ++k) {
        const int l = adj.line[k];
        if (adj.intact[k] == 0) continue;
        float hd = 0.0f;
        total_at_horizontal(l, out[k], total[k], hd, units);
        // The distance to the anchor less the horizontal distance the line spans at its new
        // tension is the new run length, measured from the initial length; less the present run it
        // is what the winch has still to run. With distance 1000 m, span 980 m and a present run
        // of 5 m, new_run is 20 m and run is 15 m.
        new_run[k] = distance[at(l - 1)] - hd;
        run[k] = new_run[k] - m.xwinch(l);
    }

    // A switch value below 1 suppresses the tables on screen and in the report; the questions are
    // still asked.
    const int iresu = TEPUGSW(4);
    bool keep_thrust = false, keep_lines = false;
    // Called twice, first for the screen and later for the report. The two keep flags are captured
    // by reference, so the report states the answers given in between.
    const auto print = [&](int unit, bool on_report) {
        if (iresu < 1) return;
        write(unit, {"", "", "", "", X(9) + "* OPTIMUM DISTRIBUTION OF FORCES IN POSITIONING SYSTEM *",
                     X(9) + std::string(56, '-')});
        if (thrusters) {
            std::vector<std::string> o{"", X(9) + "* THRUSTER FORCES :"};
            if (over) o.push_back(X(9) + "*** WARNING *** : Thrust capacity is exceeded.");
            o.insert(o.end(), {"", X(9) + "                                   Direction rel.",
                               X(9) + "Thruster     Type       Force (kN)     vessel  (deg.)"});
            for (int k = 1; k <= nt; ++k) {
                if (t.ithrdp[at(k)] == 2) continue;
                o.push_back(X(9) + I(k, 4) + X(5) + type_name(t.ithrty[at(k)]) +
                            F(work_force[at(k - 1)] / 1000.0f, 13, 1) + F(work_dir[at(k - 1)] * kDeg, 15, 1));
            }
            if (on_report)
                o.push_back(X(9) + (keep_thrust ? "thruster forces are used in further computations !"
                                                : "thruster forces are NOT used in further computations !"));
            write(unit, o);
            // On the screen the thruster table waits here before the line table follows.
            if (!on_report && lines) pause_here();
        }
        if (lines) {
            std::vector<std::string> o{"", X(9) + "* LINE TENSIONS :", "",
                                       X(9) + "        Tension (kN)        Run length of     Relative to",
                                       X(9) + "Line     Hor.      Total       winches (m)     initial length (m)"};
            // Goes through the lines in use, not just the adjustable ones, so that lines with a
            // fixed winch are listed as well, with their present values.
            for (const int l : in_use) {
                const auto it = std::find(adj.line.begin(), adj.line.end(), l);
                if (m.intact(l) == 0) {
                    o.push_back(X(9) + I(l, 4) + "     BROKEN");
                } else if (it == adj.line.end()) {
                    o.push_back(X(9) + I(l, 4) + F(horizontal[at(l - 1)] / 1000.0f, 11, 1) +
                                F(m.tens(l) / 1000.0f, 12, 1) + F(m.xwinch(l), 10, 1) + "   (" + F(m.xwinch(l), 8, 1) +
                                " )");
                } else {
                    const auto k = static_cast<std::size_t>(it - adj.line.begin());
                    o.push_back(X(9) + I(l, 4) + F(out[k] / 1000.0f, 11, 1) + F(total[k] / 1000.0f, 12, 1) +
                                F(run[k], 10, 1) + "   (" + F(new_run[k], 8, 1) + " )");
                }
            }
            if (on_report)
                o.push_back(X(9) + (keep_lines ? "Line tensions are used in further computations !"
                                               : "Line tensions are NOT used in further computations !"));
            write(unit, o);
        }
    };
    print(screen, false);
    if (thrusters) {
        keep_thrust = yes_no("Continue with these thruster forces ?", 1, ended);
        if (ended) return;
        std::vector<float> values;
        std::vector<std::string> names;
        for (int k = 1; k <= nt; ++k) {
            if (t.ithrdp[at(k)] == 2) continue;
            values.insert(values.end(), {work_force[at(k - 1)] / 1000.0f, work_dir[at(k - 1)] * kDeg});
            names.insert(names.end(), {"Thruster" + I(k, 3) + " Force (kN)", "Thruster" + I(k, 3) + " Dir. (deg.) rel. vessel"});
        }
        int status = 0;
        // The values are offered to the long-term store whether or not the user continues with
        // them. When the store is off, status stays 0 and no error is reported.
        if (LTS_ISON() == 1) LTS_PICK(values, names, status);
        if (status != 0) PELERR("OPTADM", 11, "Number of values to be saved is exceeded", SEV_ERROR, msg);
    }
    if (lines) {
        keep_lines = yes_no("Continue with these line tensions ?", 1, ended);
        if (ended) return;
        std::vector<float> values;
        std::vector<std::string> names;
        for (const int l : in_use) {
            const auto it = std::find(adj.line.begin(), adj.line.end(), l);
            // A broken line is offered with 0 for both values, so each line in use has its two
            // entries and values and names stay in step.
            float tv = 0.0f, rv = 0.0f;
            if (m.intact(l) != 0 && it == adj.line.end()) {
                tv = m.tens(l) / 1000.0f;
                rv = m.xwinch(l);
            } else if (m.intact(l) != 0) {
                const auto k = static_cast<std::size_t>(it - adj.line.begin());
                tv = total[k] / 1000.0f;
                rv = new_run[k];
            }
            values.insert(values.end(), {tv, rv});
            names.insert(names.end(), {"Line" + I(l, 3) + " Tension (kN)", "Winch" + I(l, 3) + " Total run length (m)"});
        }
        int status = 0;
        if (LTS_ISON() == 1) LTS_PICK(values, names, status);
        if (status != 0) PELERR("OPTADM", 11, "Number of values to be saved is exceeded", SEV_ERROR, msg);
    }
    // Asked after both keep questions because the report prints their answers. An input that ends
    // here leaves the mooring and thruster data as they were, even if the user chose to keep the
    // results.
    const bool to_file = yes_no("Results to file ?", 0, ended);
    if (ended) return;
    if (to_file) print(report, true);

    if (keep_thrust) {
        for (int k = 1; k <= nt; ++k) {
            if (t.ithrdp[at(k)] == 2) continue;
            // A thruster given weight 0 is stored with force 0, not with its old force.
            t.tforce[at(k)] = work_force[at(k - 1)];
            // A fixed thruster keeps its stored direction.
            if (t.ithrty[at(k)] == 1) t.tdir[at(k)] = work_dir[at(k - 1)];
        }
        float rx = 0.0f, ry = 0.0f, rm = 0.0f;
        // Summed afresh from the stored forces, so the returned resultant belongs to what later
        // computations will use.
        SUMTHR(nt, from1(t.tforce), from1(t.tdir), from1(t.ttpx1), from1(t.ttpx2), from1(t.ithrdp), 1, rx, ry, rm);
        thrust = std::sqrt(rx * rx + ry * ry);
        direction = ANGVEC(kPiSingle, ry, rx);
        moment = rm;
    }
    if (keep_lines) {
        for (std::size_t k = 0; k < na; ++k) {
            // A broken line has no new tension or run length; its zeros in total and new_run must
            // not overwrite the stored values.
            if (adj.intact[k] == 0) continue;
            const int l = adj.line[k];
            // Total tension, run length and horizontal tension belong to the same solution and are
            // stored together; changing one alone would leave the line's state inconsistent.
            m.tens(l) = total[k];
            m.xwinch(l) = new_run[k];
            m.state_tx(l) = out[k];
        }
    }
}

// Runs the command from a position of six components, using x, y and, as the last one, the
// heading. Errors are cleared first, so what is recorded afterwards comes from this run.
void OPTADM_WRAP(std::span<float, 6> position, float& thrust, float& direction, float& moment,
                 const UnitList& units, std::string& question) {
    (void)question;
    ERRCLR();
    OPTADM(position[0], position[1], position[5], thrust, direction, moment, units);
}

}  // namespace pelhor
