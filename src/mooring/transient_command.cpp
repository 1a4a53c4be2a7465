#include "mooring/transient_command.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/questions.h"
#include "model/error_reporter.h"
#include "model/line_characteristic.h"
#include "model/parameter_questions.h"
#include "model/printouts.h"
#include "model/system_data.h"
#include "model/vessel_data.h"
#include "mooring/transient_integration.h"
#include "mooring/transient_point.h"
#include "mooring/transient_tensions.h"
#include "services/farray.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"
#include "statics/total_force.h"

namespace pelhor {

TransientSettings TRANSIENT_DAT;

namespace {

using fmt::F;
using fmt::I;
using fmt::X;

// One real parameter with its valid range; the present value in and the answer out. False at the
// end of the input in a batch run.
bool ask_real(const std::string& prompt, double minimum, double maximum, float& value) {
    DialogueCopies d;
    int status = 0;
    double v = value;
    ask_real_parameter(d.file, d.result, d.print_pair, prompt, v, minimum, maximum, status);
    if (status >= 0) value = static_cast<float>(v);
    return status >= 0;
}

// The total force at a position of the vessel's own length (3 or 6 components).
void total_force(std::span<float> force, std::span<const float> position, std::span<const float> velocity, int unit,
                 int& status, std::span<float> tensions) {
    FMTOT(force, position, velocity, unit, status, tensions);
}

std::vector<std::string> maximum_block(int line, float time, float tension) {
    return {std::string(),
            X(5) + "Maximum tension during transient occurs in line" + I(line, 3) + " at t =" + F(time, 7, 1) + " s",
            X(5) + "Maximum tension =" + F(tension / 1000.0f, 9, 1) + " kN", std::string()};
}
std::vector<std::string> safety_block(int line, float time, float safety) {
    return {X(5) + "Minimum safety factor during transient occurs in line" + I(line, 3) + " at t =" +
                F(time, 6, 1) + " s",
            X(5) + "Minimum safety factor =" + F(safety, 8, 2), std::string()};
}

}  // namespace

void TRAMOD(float pi, std::string& items, std::string& heading, std::array<float, 3>& fixed_point,
            float& critical_direction) {
    (void)items;
    // degrees for the dialogue: 180/pi (pi/180 here would turn 90 degrees into 0.000478 rad on a kept
    // present value)
    float direction_deg = critical_direction * 180.0f / pi;
    const std::string options[2] = {"Coordinates of fixed point", "Critical direction"};
    for (;;) {
        heading = fixed("TRANSIENT. DATA MODIFICATION", 80);
        DialogueCopies d;
        int choice = 0, status = 0;
        MENU(d.file, d.result, d.print_pair, heading, 2, options, 1, choice, status);
        if (status < 0 || choice <= 0 || choice > 2) return;
        if (choice == 1) {
            const std::string names[3] = {"X1-coordinate (m)", "X2-coordinate (m)", "X3-coordinate (m)"};
            if (!ask_three_reals("Global coordinates of fixed point", names, 10000.0, fixed_point)) return;
        } else {
            if (!ask_real("Critical direction (deg)", -180.0, 360.0, direction_deg)) return;
            critical_direction = direction_deg * pi / 180.0f;
        }
    }
}

void TRAADM(const UnitList& units, std::span<float, 6> position) {
    const int screen = units(2), report = units(4);
    const std::string note[2] = {"NOTE !", "Present position may be restored after transient."};
    TEPUWBL(2, 0, 2, note);
    float dt = 2.0f, T = 200.0f;
    // A failed answer ends the command rather than asking again: at the end of batch input every
    // question fails, and asking again would never end.
    if (!ask_real("Time step (s)", 0.01, 10.0, dt)) return;
    for (;;) {
        if (!ask_real("Simulation time (s)", dt, 10000.0, T)) return;
        if (T <= 10000.0f) break;
        unit_write(screen, "");
        unit_write(screen, X(5) + "The specified simulation time is too long !");
        unit_write(screen, X(5) + "Maximum simulation time is " + F(10000.0, 10, 2) + " s ");
        refuse_answer("Simulation time (s)", fmt::brief(T), "longer than 10000 s");
        T = 200.0f;
    }
    // a step above the simulation time (range checking off) still gives the start and one step
    const int nt = std::max(transient_points(T, dt), 2);

    FArray<float> history, display;
    std::vector<float> work1, work2;
    try {
        history.resize(nt, 6);
        display.resize(nt, 6);
        work1.resize(static_cast<std::size_t>(nt));
        work2.resize(static_cast<std::size_t>(nt));
    } catch (const std::bad_alloc&) {
        ERRLIN("TRAADM", fixed("Memory allocation error, STAT=" + std::to_string(1), 60), SEV_ERROR);
        return;
    }

    // the line states and the thrust that the force evaluations leave, restored when the vessel
    // keeps its position
    const FArray<float> line_reals = MOORING_DAT.line_real;
    const ThrusterDat thrusters = THRUSTER_DAT;
    const std::array<float, 6> before{position[0], position[1], position[2], position[3], position[4], position[5]};

    TransientExtremes extremes;
    extremes.reset_values();
    const std::vector<int> lines = listed_lines();
    int computed = 0, status = 0;
    {
        // every tension of the integration found beyond a characteristic table is reported once per
        // line as soon as the integration ends, before the results, plots and last question
        const TableLimitWatch integration_limits("TRAADM");
        TRACAL(units, dt, nt, before, history, static_cast<int>(lines.size()), lines, extremes, computed, status,
               total_force);
    }
    // those of the printouts and of the last position, when the command ends
    const TableLimitWatch table_limits("TRAADM");
    if (status < 0 && computed < 2) {
        ERRLIN("TRAADM", "Error in calculation of transient", SEV_ERROR);
        MOORING_DAT.line_real = line_reals;
        THRUSTER_DAT = thrusters;
        return;
    }
    for (int j = 1; j <= computed; ++j)
        for (int d = 4; d <= 6; ++d) display(j, d) = history(j, d) * 57.29578f;

    int max_line = 0, min_line = 0;
    for (const int l : lines) {
        const auto k = static_cast<std::size_t>(l - 1);
        if (max_line == 0 || extremes.max_tension[k] > extremes.max_tension[static_cast<std::size_t>(max_line - 1)])
            max_line = l;
        if (min_line == 0 || extremes.min_safety[k] < extremes.min_safety[static_cast<std::size_t>(min_line - 1)])
            min_line = l;
    }
    if (max_line > 0) {
        const auto a = static_cast<std::size_t>(max_line - 1), b = static_cast<std::size_t>(min_line - 1);
        const auto maximum = maximum_block(max_line, extremes.max_time[a], extremes.max_tension[a]);
        const auto safety = safety_block(min_line, extremes.min_time[b], extremes.min_safety[b]);
        for (const auto* block : {&maximum, &safety})
            for (const int unit : {screen, report})
                for (const auto& l : *block) unit_write(unit, l);
    }

    // the low-frequency motion model is computed at the first maximum-tension request of the transient
    int lf_model = 1;
    const std::string options[3] = {"DATA MODIFICATION", "TRANSIENT MOTION OF SELECTED POINT",
                                    "TENSION DURING TRANSIENT"};
    for (;;) {
        std::string heading = fixed("TRANSIENT", 80), items(80, ' ');
        DialogueCopies d;
        int choice = 0, menu_status = 0;
        MENU(d.file, d.result, d.print_pair, heading, 3, options, 1, choice, menu_status);
        if (menu_status < 0 || choice <= 0) break;
        if (choice == 1)
            TRAMOD(3.1415927f, items, heading, TRANSIENT_DAT.fixed_point, TRANSIENT_DAT.critical_direction);
        else if (choice == 2)
            TRAPNT(units, dt, computed, history, display, work1, TRANSIENT_DAT.critical_direction,
                   TRANSIENT_DAT.fixed_point);
        else if (choice == 3)
            TRATEN(units, dt, computed, history, work1, max_line, extremes.max_tension, extremes.max_time, work2,
                   lf_model);
    }

    DialogueCopies d;
    int present = 0, answer = 0, status_yn = 0;
    TEPUYNQ(d.file, d.result, d.print_pair, "Shall vessel remain in last position of transient ?", present, answer,
            status_yn);
    if (status_yn >= 0 && answer == 1) {
        for (int k = 0; k < 6; ++k) position[static_cast<std::size_t>(k)] = history(computed, k + 1);
        // one evaluation at rest at the new position leaves the line states and the allocated thrust
        // consistent with it
        const bool six = VESSEL_DAT.DOF6 != 0;
        std::array<float, 6> force{}, zero{};
        const std::array<float, 3> p3{position[0], position[1], position[5]};
        int fs = 0;
        if (six)
            FMTOT(force, std::span<const float>(position.data(), 6), zero, units(11), fs);
        else
            FMTOT(std::span<float>(force).first(3), p3, std::span<const float>(zero).first(3), units(11), fs);
    } else {
        MOORING_DAT.line_real = line_reals;
        THRUSTER_DAT = thrusters;
    }
}

}  // namespace pelhor
