#include "statics/move_vessel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/prompt.h"
#include "dialogue/questions.h"
#include "linestatics/line_geometry.h"
#include "linestatics/line_tension.h"
#include "model/error_reporter.h"
#include "model/line_characteristic.h"
#include "model/long_term_store.h"
#include "model/parameter_questions.h"
#include "model/statpar.h"
#include "numerics/geometry.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"
#include "statics/mooring_force.h"
#include "statics/thruster_force.h"

namespace pelhor {

MoveDat MOVE_DAT;

namespace {

using fmt::F;
using fmt::I;
using fmt::X;

void write_lines(int unit, const std::vector<std::string>& lines) {
    for (const auto& l : lines) unit_write(unit, l);
}

// |x| + |y| of the reference point above the limit.
bool point_beyond(std::span<const float, 3> point, float limit) {
    return std::fabs(point[0]) + std::fabs(point[1]) > limit;
}

// The global position of the reference point at (X1, X2, heading).
std::vector<std::string> reference_block(std::span<const float, 3> point, float x1, float x2, float heading) {
    float g1 = 0.0f, g2 = 0.0f;
    int unused = 0;
    PNTGLB(x1, x2, heading, point[0], point[1], g1, g2, 0, unused);
    return {"", X(9) + "Global position of reference point:",
            X(9) + "              X1 (Northwards) .... :" + F(g1, 8, 1) + " m",
            X(9) + "              X2 (Eastwards) ..... :" + F(g2, 8, 1) + " m"};
}

// The report of a move: the new position (its lines given), the reference point there, and with a
// mooring system the line table and whether the vessel was moved.
const std::vector<std::string> no_table;
void write_move_report(int unit, const std::vector<std::string>& position, bool point_defined,
                       std::span<const float, 3> point, float x1, float x2, float heading,
                       const std::vector<std::string>& table, bool moored, bool accepted) {
    std::vector<std::string> out{"", "", "", "", X(9) + "* MOVE VESSEL *", X(9) + "---------------", ""};
    out.insert(out.end(), position.begin(), position.end());
    if (point_defined) {
        const auto block = reference_block(point, x1, x2, heading);
        out.insert(out.end(), block.begin(), block.end());
    }
    if (moored) {
        out.insert(out.end(), table.begin(), table.end());
        out.push_back("");
        out.push_back(X(9) + (accepted ? "Vessel is moved to New Position !" : "Vessel is NOT moved to New Position !"));
    }
    write_lines(unit, out);
}

// A yes/no question; answer 1 yes. status negative at the end of the input in a batch run.
int yes_no(std::string_view question, int present, int& status) {
    DialogueCopies d;
    int answer = 0;
    TEPUYNQ(d.file, d.result, d.print_pair, question, present, answer, status);
    return answer;
}

// "Use this position in further computations ?" (default YES) and "Results to file ?" (default NO).
// False at the end of the input in a batch run (status negative).
bool ask_use_and_file(bool& accepted, bool& to_file, int& status) {
    accepted = yes_no("Use this position in further computations ?", 1, status) == 1;
    if (status < 0) return false;
    to_file = yes_no("Results to file ?", 0, status) == 1;
    return status >= 0;
}

// One row of a line table: the line number, a direction (deg), a value and a value in parentheses.
std::string line_row(int line, float direction_deg, float value, float bracketed) {
    return X(12) + I(line, 2) + X(8) + F(direction_deg, 8, 1) + X(4) + F(value, 13, 1) + X(12) + "(" +
           F(bracketed, 8, 1) + " )";
}
std::string broken_row(int line) { return X(12) + I(line, 2) + "        BROKEN"; }

const std::vector<std::string> tension_header{
    "", "", X(52) + "Run length of winches rel.",
    X(9) + "Line no.   Direction (deg)    Tension (kN)" + "    Initial position (m)", ""};

// The vessel is moved at most this far from the origin along X1 and X2 (m), in 3 and 6 degrees of
// freedom alike; much farther away the line forces are no numbers.
constexpr float kFarthest = 10000.0f;

// A position component outside -kFarthest..kFarthest (or no number) is reported, and refused: a batch
// run ends at it. True when the value can be used.
bool position_inside(const std::string& prompt, std::string_view answer, float value) {
    if (std::fabs(value) <= kFarthest) return true;
    const std::string block[1] = {X(15) + "****** POSITION OUTSIDE -10000 TO 10000 m ******"};
    TEPUWBL(1, 1, 1, block);
    refuse_answer(prompt, answer, "outside -10000 to 10000 m");
    return false;
}

// Asks for one component of the new position: an absolute value, or with "r" or "R" before it a change
// of the present one. The default answer is the present value in F7.2. A position component
// (`position`) must lie in -10000..10000 m once a change is added. status negative at the end of the
// input in a batch run; an answer that is refused ends a batch run (refuse_answer).
void ask_component(const std::string& prompt, const std::string& wrong_input, bool position, float& value,
                   int& status) {
    for (;;) {
        const std::string types[1] = {"C"};
        const std::string names[1] = {prompt};
        const double range[2] = {0.0, 0.0};
        double reals[1] = {0.0};
        int ints[1] = {0};
        std::string texts[1] = {fixed(F(value, 7, 2), 30)};
        DialogueCopies d;
        TEPUPAR(d.file, d.result, d.print_pair, prompt, 1, types, names, range, reals, ints, texts, status);
        if (status < 0) return;
        status = 0;
        const std::string& answer = texts[0];
        // the later of the first "R" and the first "r" marks a relative answer
        const std::size_t upper = answer.find('R'), lower = answer.find('r');
        std::size_t k = std::string::npos;
        if (upper != std::string::npos && lower != std::string::npos) k = std::max(upper, lower);
        else if (upper != std::string::npos) k = upper;
        else k = lower;
        const bool relative = k != std::string::npos;
        double number[1] = {0.0};
        ListRead state;
        const bool read =
            list_read(relative ? std::string_view(answer).substr(k + 1) : std::string_view(answer), number, state) == 0;
        // an answer without a number (a bare prefix) changes nothing
        if (read && state.count == 0) return;
        const float candidate = relative ? value + static_cast<float>(number[0]) : static_cast<float>(number[0]);
        // a far position once gave forces that are no numbers, and a run that ended as if all went well
        if (read && position && !position_inside(prompt, trimmed(answer), candidate)) continue;
        // an infinite or undefined heading would make every force of the new position undefined
        if (!read || !std::isfinite(candidate)) {
            const std::string block[1] = {wrong_input};
            TEPUWBL(1, 1, 1, block);
            refuse_answer(prompt, trimmed(answer), "not a number");
            continue;
        }
        value = candidate;
        return;
    }
}

// One real parameter with its valid range; the present value in and the answer out.
void ask_real(const std::string& prompt, double minimum, double maximum, float& value, int& status) {
    DialogueCopies d;
    double v = value;
    ask_real_parameter(d.file, d.result, d.print_pair, prompt, v, minimum, maximum, status);
    if (status >= 0) value = static_cast<float>(v);
    if (status >= 0) status = 0;
}

// Offers values to the long-term store; a refused offer is reported under `routine` on unit.
int offer(const std::vector<float>& values, const std::vector<std::string>& names, const char* routine,
          const char* text, int severity, int unit) {
    int status = 0;
    LTS_PICK(values, names, status);
    if (status != 0) PELERR(routine, 11, text, severity, unit);
    return status;
}

// Offers the stored position values and, when |x| + |y| of the reference point exceeds 0.1 m, its
// global position at (x1, x2, heading) to the long-term store.
int offer_position(std::vector<float> values, std::vector<std::string> names, float x1, float x2, float heading,
                   std::span<const float, 3> point, const char* routine, int unit) {
    if (point_beyond(point, 0.1f)) {
        float g1 = 0.0f, g2 = 0.0f;
        int unused = 0;
        PNTGLB(x1, x2, heading, point[0], point[1], g1, g2, 0, unused);
        values.insert(values.end(), {g1, g2});
        names.insert(names.end(), {" Ref. point X1, m", " Ref. point X2, m"});
    }
    return offer(values, names, routine, "Number of values to be saved is exceeded", SEV_ERROR, unit);
}

std::string line_name(const char* what, int line, const char* tail) { return std::string(what) + I(line, 2) + tail; }

void line_states(int mode, float x1, float x2, float heading, MooringDat& m, const TenallInputs& in, int count,
                 std::span<const int> lines, const UnitList& units, float pi, const LineTensionResults& out) {
    float f1 = 0.0f, f2 = 0.0f, moment = 0.0f, largest = 0.0f;
    int most = 0;
    TENALL(mode, x1, x2, heading, in.winch, in.fx, in.fy, in.a1, in.a2, m.tenslc, m.txlc, m.susplc, m.tenalc, m.xllc,
           in.npocha, count, lines, in.lichar, in.intact, units(1), units(2), pi, out, f1, f2, moment, largest,
           most);
}

}  // namespace

void MOVE_3DOF(FArray<int>& istate, const UnitList& units, float pi, float& X1, float& X2, float& heading,
               std::span<const float, 3> reference_point, int count, std::span<const int> lines, MooringDat& mooring,
               const LineTensionResults& work, int& status) {
    status = 0;
    MooringDat& m = mooring;
    // every list is indexed by line number
    for (const auto list : {work.distance, work.direction, work.tension, work.horizontal, work.fourth, work.third}) {
        if (list.size() < MAX_LINES) {
            status = -1;
            return;
        }
    }
    count = std::clamp(count, 0, static_cast<int>(std::min<std::size_t>(lines.size(), MAX_LINES)));
    const auto line = [&lines](int i) { return lines[static_cast<std::size_t>(i - 1)]; };
    const auto at = [](std::span<float> list, int j) -> float& { return list[static_cast<std::size_t>(j - 1)]; };
    const float degrees = 180.0f / pi;
    const float heading_deg = heading * degrees;
    const int screen = units(2);

    // the line state at the present position, straight into the system data
    const TenallInputs inputs(m);
    {
        std::vector<float> distance(MAX_LINES), direction(MAX_LINES), tension(MAX_LINES), horizontal(MAX_LINES),
            anchor(MAX_LINES), suspended(MAX_LINES);
        const LineTensionResults present{distance, direction, tension, horizontal, anchor, suspended};
        line_states(MOVE_DAT.mode, X1, X2, heading, m, inputs, count, lines, units, pi, present);
        for (int i = 1; i <= count; ++i) {
            const int j = line(i);
            m.xhor(j) = at(distance, j);
            m.alfa(j) = at(direction, j);
            if (MOVE_DAT.mode > 0) {
                m.tens(j) = at(tension, j);
                m.state_tx(j) = at(horizontal, j);
                m.state_tenal(j) = at(anchor, j);
                m.state_susp(j) = at(suspended, j);
            }
        }
    }

    int ifile = 0, iresu = 0;
    GETFSW(ifile, iresu);
    const bool point_defined = point_beyond(reference_point, 0.001f);
    if (point_defined && iresu > 0) write_lines(screen, reference_block(reference_point, X1, X2, heading));

    float new_x1 = X1, new_x2 = X2, new_heading_deg = heading_deg;
    if (iresu > 0) {
        write_lines(screen, {"", "", X(5) + "(The vessel will not be in equilibrium" + " after move)", "",
                             X(5) + "Current position of vessel in global system :", "", ""});
        write_lines(screen, {X(5) + "X1      =" + F(X1, 8, 1) + " m", X(5) + "X2      =" + F(X2, 8, 1) + " m",
                             X(5) + "HEADING =" + F(heading_deg, 8, 1) + " deg", "",
                             X(5) + "Use prefix 'r' to move relative to current position"});
    }
    ask_component("X1 (m)", X(15) + "****** WRONG INPUT ******", true, new_x1, status);
    if (status < 0) return;
    ask_component("X2 (m)", X(15) + "****** WRONG INPUT ******", true, new_x2, status);
    if (status < 0) return;
    ask_component("Heading (deg)", X(18) + "****** WRONG INPUT *******", false, new_heading_deg, status);
    if (status < 0) return;
    const float new_heading = new_heading_deg / degrees;

    const bool moored = istate(IMOODF) > 0;
    bool winches = false;
    int run_count = 0;
    const auto run_of_move = [&](int j) { return at(work.distance, j) - m.xwinch(j); };  // after a winch run
    const auto tables = [&]() {
        std::vector<std::string> out;
        const auto direction = [&](int j) { return ANG2PI(at(work.direction, j)) * degrees; };
        const auto tension_rows = [&](bool only_fixed) {
            out.insert(out.end(), tension_header.begin(), tension_header.end());
            for (int i = 1; i <= count; ++i) {
                const int j = line(i);
                if (only_fixed && m.iwirun(j) == 1) continue;
                out.push_back(m.intact(j) == 0 ? broken_row(j)
                                               : line_row(j, direction(j), at(work.tension, j) / 1000.0f, m.xwinch(j)));
            }
        };
        if (!winches) {
            tension_rows(false);
            return out;
        }
        if (run_count == 0) {
            out.insert(out.end(), {"", "", X(9) + "No lines are allowed to be run"});
        } else {
            out.insert(out.end(), {"", "", X(39) + "Run length of        Relative",
                                   X(9) + "Line no.   Direction (deg)     winches (m)    initial " + "position (m)", ""});
            for (int i = 1; i <= count; ++i) {
                const int j = line(i);
                if (m.iwirun(j) != 1) continue;
                out.push_back(m.intact(j) == 0 ? broken_row(j)
                                               : line_row(j, direction(j), run_of_move(j), at(work.distance, j)));
            }
        }
        if (count - run_count > 0) tension_rows(true);
        return out;
    };

    if (moored) {
        const std::string text[1] = {"If winches are run the line tensions will not be changed."};
        TEPUWBL(1, 1, 1, text);
        winches = yes_no("Run winches ?", 0, status) == 1;
        if (status < 0) return;
        MOVE_DAT.mode = 3;
        line_states(3, new_x1, new_x2, new_heading, m, inputs, count, lines, units, pi, work);
        if (winches) {
            // the winch pays out exactly the growth of the horizontal distance, so the distance the
            // characteristic sees, and with it the tension, stays as it was: the distance list now
            // holds the accumulated run length
            for (int i = 1; i <= count; ++i) {
                const int j = line(i);
                if (m.iwirun(j) != 1) continue;
                at(work.distance, j) = at(work.distance, j) - m.xhor(j) + m.xwinch(j);
                ++run_count;
            }
        }
        if (iresu > 0) write_lines(screen, tables());
    }

    bool accepted = false, to_file = false;
    if (!ask_use_and_file(accepted, to_file, status)) return;
    const int unit = to_file && iresu > 0 ? units(4) : screen;
    if (to_file && iresu > 0) {
        write_move_report(unit,
                          {X(9) + "New Position  X1 (Northwards) .... :" + F(new_x1, 8, 1) + " m",
                           X(9) + "              X2 (Eastwards) ..... :" + F(new_x2, 8, 1) + " m",
                           X(9) + "Heading .......................... :" + F(new_heading_deg, 8, 1) + " deg"},
                          point_defined, reference_point, new_x1, new_x2, new_heading, moored ? tables() : no_table,
                          moored, accepted);
    }

    if (accepted) {
        if (moored) {
            for (int i = 1; i <= count; ++i) {
                const int j = line(i);
                if (winches && m.iwirun(j) == 1) {
                    // the line keeps its tensions; its distance is the new one
                    const float run = at(work.distance, j);
                    m.alfa(j) = at(work.direction, j);
                    m.xhor(j) = m.xhor(j) - m.xwinch(j) + run;
                    m.xwinch(j) = run;
                    continue;
                }
                m.tens(j) = at(work.tension, j);
                m.alfa(j) = at(work.direction, j);
                m.state_tenal(j) = at(work.fourth, j);
                m.state_tx(j) = at(work.horizontal, j);
                m.state_susp(j) = at(work.third, j);
                m.xhor(j) = at(work.distance, j);
            }
        }
        X1 = new_x1;
        X2 = new_x2;
        heading = new_heading;
        istate(ISTFOR) = 0;
    }

    if (LTS_ISON() == 0) return;
    std::vector<float> values;
    std::vector<std::string> names;
    // line values only where there are line states to give (a vessel held by thrusters alone has none)
    if (moored && count > 0) {
        for (int i = 1; i <= count; ++i) {
            const int j = line(i);
            const auto f = static_cast<float>(m.intact(j));
            values.push_back(ANG2PI(at(work.direction, j)) * degrees);
            names.push_back(line_name("Line", j, " Direction (deg)"));
            if (winches) {
                values.push_back(f * (m.iwirun(j) == 1 ? at(work.distance, j) : m.xwinch(j)));
                names.push_back(line_name("Winch", j, " Total run length (m)"));
            } else {
                values.push_back(f * at(work.tension, j) / 1000.0f);
                names.push_back(line_name("Line", j, " Tension (kN)"));
            }
        }
        status = offer(values, names, "MOVE_3DOF", "Max number of values to be saved is exceeded", SEV_RETURNED, unit);
        if (status != 0) return;
    }
    status = offer_position({X1, X2, heading * degrees}, {" Position X1, m", " Position X2, m", " Heading, deg"},
                            X1, X2, heading, reference_point, "MOVE_3DOF", unit);
}

void MOVE_6DOF(FArray<int>& istate, const UnitList& units, std::span<float, 6> position,
               std::span<const float, 3> reference_point, int& status) {
    status = 0;
    MooringDat& m = MOORING_DAT;
    const float degrees = 57.29578f;
    const int screen = units(2);
    std::array<float, 6> p{};
    std::copy(position.begin(), position.end(), p.begin());
    int ifile = 0, iresu = 0;
    GETFSW(ifile, iresu);
    const bool point_defined = point_beyond(reference_point, 0.001f);
    if (point_defined && iresu > 0) write_lines(screen, reference_block(reference_point, p[0], p[1], p[5]));
    if (iresu > 0) {
        write_lines(screen, {"", "", X(5) + "The vessel will not be in equilibrium position" + " after move.", "",
                             X(5) + "Current position of vessel in global system :", ""});
        for (int i = 1; i <= 3; ++i) write_lines(screen, {"", X(5) + "X" + I(i, 1) + "      =" + F(p[i - 1], 8, 1) + " m"});
        for (int i = 4; i <= 6; ++i)
            unit_write(screen, X(5) + "X" + I(i, 1) + "      =" + F(p[i - 1] * degrees, 8, 1) + " deg");
    }
    for (int i = 1; i <= 6; ++i) {
        float& v = p[static_cast<std::size_t>(i - 1)];
        if (i <= 3) {
            // with range checking off the question takes any number: the position is held to the range here
            const std::string prompt = "X" + I(i, 1) + " (m)";
            for (;;) {
                float answer = v;
                ask_real(prompt, -kFarthest, kFarthest, answer, status);
                if (status < 0 || position_inside(prompt, fmt::brief(answer), answer)) {
                    v = answer;
                    break;
                }
            }
        } else {
            float deg = v * degrees;
            ask_real("X" + I(i, 1) + " (deg)", -180.0, 360.0, deg, status);
            v = deg / degrees;
        }
        if (status < 0) return;
    }

    const bool moored = istate(IMOODF) > 0;
    const int count = std::clamp(SYSDIM.lines_in_use, 0, MAX_LINES);
    const auto table = [&]() {
        std::vector<std::string> out = tension_header;
        for (int i = 1; i <= count; ++i) {
            const int j = m.line_list(i);
            out.push_back(m.intact(j) == 0 ? broken_row(j)
                                           : line_row(j, ANG2PI(m.alfa(j)) * degrees, m.tens(j) / 1000.0f, m.xwinch(j)));
        }
        return out;
    };
    if (moored) {
        for (int i = 1; i <= count; ++i) {
            const int j = m.line_list(i);
            const int c = m.lichar(j);
            const std::array<float, 3> fairlead{m.tpx1(j), m.tpx2(j), m.tpx3(c)};
            const std::array<float, 3> anchor{m.x1ganc(j), m.x2ganc(j), m.x3ganc(c)};
            float xl = 0.0f, direction = 0.0f, zl = 0.0f;
            ANDIST_D(fairlead, p, anchor, xl, direction, zl);
            m.alfa(j) = direction - p[5];
        }
        std::array<float, 6> force{};
        std::vector<float> tensions(MAX_LINES, 0.0f);
        FMMOOR(p, force, screen, status, tensions);
        // a failed look-up leaves the status alone and raises the error flag
        if (status == 0 && ERRGET() != 0) status = -1;
        if (status != 0) {
            PELERR("MOVE_6DOF", 1, "Error in routine FMMOOR", SEV_RETURNED, screen);
            return;
        }
        for (int i = 1; i <= count; ++i) {
            const int j = m.line_list(i);
            m.tens(j) = tensions[static_cast<std::size_t>(j - 1)];
        }
        if (iresu > 0) write_lines(screen, table());
    }

    bool accepted = false, to_file = false;
    if (!ask_use_and_file(accepted, to_file, status)) return;
    const int unit = to_file && iresu > 0 ? units(4) : screen;
    if (to_file && iresu > 0) {
        write_move_report(unit,
                          {X(9) + "New Position  X1 (Northwards) .... :" + F(p[0], 8, 1) + " m",
                           X(9) + "              X2 (Eastwards) ..... :" + F(p[1], 8, 1) + " m",
                           X(9) + "              X3 (Downwards) ..... :" + F(p[2], 8, 1) + " m",
                           X(9) + "              X4 (Roll) .......... :" + F(p[3] * degrees, 8, 1) + " deg",
                           X(9) + "              X5 (Pitch) ......... :" + F(p[4] * degrees, 8, 1) + " deg",
                           X(9) + "              X6 (Yaw) ........... :" + F(p[5] * degrees, 8, 1) + " deg"},
                          point_defined, reference_point, p[0], p[1], p[5], moored ? table() : no_table, moored,
                          accepted);
    }
    if (accepted) {
        istate(ISTFOR) = 0;
        std::copy(p.begin(), p.end(), position.begin());
    }

    if (LTS_ISON() == 0) return;
    std::vector<float> values;
    std::vector<std::string> names;
    if (moored && count > 0) {
        for (int i = 1; i <= count; ++i) {
            const int j = m.line_list(i);
            values.push_back(ANG2PI(m.alfa(j)) * degrees);
            names.push_back(line_name("Line", j, " Direction (deg)"));
            values.push_back(static_cast<float>(m.intact(j)) * m.tens(j) / 1000.0f);
            names.push_back(line_name("Line", j, " Tension (kN)"));
        }
        offer(values, names, "MOVE_6DOF", "Number of values to be saved is exceeded", SEV_ERROR, unit);
    }
    const auto& s = position;
    status = offer_position({s[0], s[1], s[2], s[3] * degrees, s[4] * degrees, s[5] * degrees},
                            {" Position X1, m", " Position X2, m", " Position X3, m", " Roll, deg", " Pitch, deg",
                             " Heading, deg"},
                            s[0], s[1], s[5], reference_point, "MOVE_6DOF", unit);
}

void MOVE(std::span<float> position, std::span<const float, 3> reference_point, const UnitList& units,
          int& status) {
    // every tension found beyond a characteristic table is reported once per line when the command ends
    const TableLimitWatch table_limits("MOVE");
    // a flag left by an earlier command would read as a failed look-up
    ERRCLR();
    status = 0;
    const std::size_t n = position.size();
    if (n == 3) {
        std::vector<float> distance, direction, tension, horizontal, anchor, suspended;
        try {
            for (auto* list : {&distance, &direction, &tension, &horizontal, &anchor, &suspended})
                list->assign(MAX_LINES, 0.0f);
        } catch (const std::bad_alloc&) {
            ERRLIN("MOVE", "Memory allocation error", SEV_ERROR);
            status = -1;
            return;
        }
        const LineTensionResults work{distance, direction, tension, horizontal, anchor, suspended};
        MOVE_3DOF(STATPAR.ISTATE, units, 3.1415927f, position[0], position[1], position[2], reference_point,
                  SYSDIM.lines_in_use, MOORING_DAT.line_list.span(), MOORING_DAT, work, status);
    } else if (n == 6) {
        MOVE_6DOF(STATPAR.ISTATE, units, position.first<6>(), reference_point, status);
    } else {
        PELERR("MOVE", 1, "Wrong number of motion DOFS " + std::to_string(n), SEV_ERROR, units(11));
        status = -1;
    }
    if (status < 0) return;

    // the thrusters, and the controller of the assistance, at the position now stored
    std::array<float, 6> velocity{}, force{};
    FMTHRU(position, std::span<const float>(velocity).first(n), std::span<float>(force).first(n), units(11), status);
}

}  // namespace pelhor
