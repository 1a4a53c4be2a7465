#include "mooring/transient_tensions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "dialogue/questions.h"
#include "linestatics/line_geometry.h"
#include "model/printouts.h"
#include "model/system_data.h"
#include "model/vessel_data.h"
#include "mooring/line_tension.h"
#include "mooring/tension_command.h"
#include "plots/frame/plot_frame.h"
#include "plots/frame/transient_plots.h"
#include "response/response_dialogue.h"
#include "services/format.h"
#include "services/units.h"
#include "statics/mooring_force.h"

namespace pelhor {

namespace {

using fmt::F;
using fmt::I;
using fmt::X;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The short-term duration of the dynamic tensions of this command (s).
constexpr float kDuration = 3600.0f;

// The line to present: asked until an intact line in use is given; 0 or the end of the input returns 0.
int choose_line(int screen, int preselected) {
    const std::vector<int> in_use = listed_lines();
    int last = 0;
    for (const int l : in_use) last = std::max(last, l);
    int answer = preselected;
    for (;;) {
        // 0 leaves: when every line is broken no answer would be accepted
        if (response::ask_integer("Line number", answer, 0, last) < 0 || answer == 0) return 0;
        // a refused line ends a batch run: the answers after it were written for other questions
        if (LOCLIN(answer, static_cast<int>(in_use.size()), in_use, 1, screen) == 0) {
            refuse_answer("Line number", std::to_string(answer), "no line in use");
            continue;
        }
        if (MOORING_DAT.intact(answer) != 0) return answer;
        response::text_block(1, 1, {"** Line number " + I(answer, 3) + " is broken **"});
        refuse_answer("Line number", std::to_string(answer), "the line is broken");
    }
}

// Rows of the tension history on `unit`, pausing after rows 25, 51, ... on the screen.
void print_history(int unit, bool pauses, int line, int m, float dt, std::span<const float> tension) {
    response::write_lines(unit, {"", "", X(9) + "TENSION IN LINE" + I(line, 3) + " DURING TRANSIENT",
                                 X(9) + std::string(42, '-'), "", "", X(9) + "  Time (s)    Tension (kN )"});
    for (int j = 1; j <= m; ++j) {
        // row j is at (j - 1) dt: a sum of dt row by row drifts in single precision (100,000 steps of
        // 0.1 s end at 9998.56 s)
        const float t = static_cast<float>(j - 1) * dt;
        unit_write(unit, X(10) + F(t, 9, 2) + X(2) + F(tension[at(j - 1)], 12, 1));
        if (pauses && j % 26 == 25) response::pause();
    }
}

// Breaking strength over tension; a tension that never rose above 0 gives the largest factor shown.
std::string safety_line(float strength, float tension) {
    const float factor = tension > 0.0f ? strength / tension : 99.99f;
    return X(9) + "Corresponding safety factor .......................... :" + F(factor, 8, 2);
}

// MAXIMUM TENSION: the largest tension of the transient with what WF and LF motion add at its position.
void maximum_tension(const UnitList& units, int line, float dt, int m, const FArray<float>& history,
                     std::span<const float> max_tension, std::span<const float> max_time, int& lf_model) {
    const int screen = units(2);
    const float tmax = max_tension[at(line - 1)], time = max_time[at(line - 1)];
    const float strength = MOORING_DAT.brklin(line);
    std::vector<std::string> block{"",
                                   "",
                                   "",
                                   "",
                                   X(9) + "MAXIMUM TENSION DURING TRANSIENT MOTION",
                                   X(9) + std::string(39, '-'),
                                   "",
                                   X(9) + "Line No." + I(line, 3) + " at time .................................. :" +
                                       F(time, 8, 1) + " s",
                                   X(9) + "Max. static tension .................................. :" +
                                       F(tmax / 1000.0f, 8, 1) + " kN",
                                   safety_line(strength, tmax)};

    // the time point of the maximum (0.001 s allowance for the sums of the time steps)
    const int k = std::clamp(static_cast<int>((time + 0.001f) / dt), 0, std::max(m - 1, 0));
    std::array<float, 6> at_max{}, start{};
    for (int d = 1; d <= 6; ++d) {
        at_max[at(d - 1)] = history(k + 1, d);
        start[at(d - 1)] = history(1, d);
    }
    const bool dof6 = VESSEL_DAT.DOF6 != 0;
    const TensionServices& services = tension_services();
    TensionVector wf_top, lf_top, anchor;
    FArray<float> segments(TENSION_ELEMENTS, 2);
    int wf_status = 0, lf_status = 0;

    // The WF tension is the simplified dynamic model's, without transfer functions read: a line the
    // model does not fit (a buoy's lift or a point mass on it) has none, as MAXIMUM LINE TENSIONS gives
    // it none; its LF tension is quasi-static and stands.
    const bool fits = method_applies(line, "SAM", 0);
    bool wf = true, lf = false;
    if (fits)
        DYNTEN(line, "MAX", units, 0, 0, wf, lf, "SAM", at_max, dof6, lf_model, false, kDuration, wf_top, anchor,
               segments, true, wf_status, services);
    else
        wf_status = -1;
    if (wf_status < 0) {
        block.push_back(X(9) + "Not possible to calculate WF tension");
    } else {
        const float t = tmax + wf_top(TE_WF_SIG);
        block.insert(block.end(), {"", X(9) + "Max. tension incl. sign. WF motion ................... :" +
                                           F(t / 1000.0f, 8, 1) + " kN",
                                   safety_line(strength, t)});
    }
    // the low-frequency motion model, once per transient
    if (lf_model != 0) {
        wf = false;
        lf = true;
        int status = 0;
        DYNTEN(line, "MAX", units, 0, 0, wf, lf, "QS ", start, dof6, lf_model, false, kDuration, lf_top, anchor,
               segments, false, status, services);
    }
    // the WF tension at the LF-significant offset, as in the WF-only request above, whatever kind of
    // maximum is chosen: the combination of LF and WF extremes would move the WF base with the LF extreme
    wf = fits;
    lf = true;
    DYNTEN(line, "MAX", units, 0, 0, wf, lf, fits ? "SAM" : "QS ", at_max, dof6, lf_model, false, kDuration, lf_top,
           anchor, segments, true, lf_status, services);
    std::vector<std::string> report = block;
    if (lf_status < 0) {
        block.push_back(X(9) + "Not possible to calculate LF tension");
        report.push_back(block.back());
    } else {
        const float slf = lf_top(TE_LF_SIG), swf = lf_top(TE_WF_SIG);
        const float t1 = tmax + slf, t2 = tmax + std::sqrt(slf * slf + swf * swf), total = lf_top(TE_TOTAL);
        const std::vector<std::string> with_lf{
            "", X(9) + "Max. tension incl. sign. LF motion ................... :" + F(t1 / 1000.0f, 8, 1) + " kN",
            safety_line(strength, t1)};
        block.insert(block.end(), with_lf.begin(), with_lf.end());
        report.insert(report.end(), with_lf.begin(), with_lf.end());
        // the combination needs the WF tension: none for a line the model does not fit
        if (fits) {
            const std::string both = X(9) + "Max. tension incl. sign. LF and WF motion ............ :";
            // the report shows the total extreme of the combined request
            block.insert(block.end(), {"", both + F(t2 / 1000.0f, 8, 1) + " kN", safety_line(strength, t2)});
            report.insert(report.end(),
                          {"", both + F(total / 1000.0f, 8, 1) + " kN", safety_line(strength, total)});
        }
    }
    response::write_lines(screen, block);
    int status = 0;
    if (response::yes_no("Results to file ?", 0, status) == 1) response::write_lines(units(4), report);
}

}  // namespace

void TRATEN(const UnitList& units, float dt, int m, const FArray<float>& history, std::span<float> time_work,
            int preselected, std::span<const float> max_tension, std::span<const float> max_time,
            std::span<float> tension, int& lf_model) {
    const int screen = units(2), report = units(4);
    m = std::min({m, history.extent(1), static_cast<int>(tension.size()), static_cast<int>(time_work.size())});
    response::text_block(1, 1, {"Line Tension During Transient"});
    const int line = choose_line(screen, preselected);
    if (line == 0 || m < 1) return;

    // the quasi-static tension at every time point
    const bool dof6 = VESSEL_DAT.DOF6 != 0;
    std::array<float, 6> position{}, force{};
    std::vector<float> tensions(at(MAX_LINES), 0.0f);
    for (int j = 1; j <= m; ++j) {
        for (int d = 1; d <= 6; ++d) position[at(d - 1)] = history(j, d);
        const std::array<float, 3> horizontal{position[0], position[1], position[5]};
        int status = 0;
        if (dof6)
            FMMOOR(position, force, units(11), status, tensions);
        else
            FMMOOR(horizontal, std::span<float>(force).first(3), units(11), status, tensions);
        tension[at(j - 1)] = tensions[at(line - 1)] / 1000.0f;
    }
    response::write_lines(screen, {"", X(9) + "Maximum tension in line" + I(line, 3),
                                   X(9) + F(max_tension[at(line - 1)] / 1000.0f, 11, 2) + " kN at time" +
                                       F(max_time[at(line - 1)], 9, 1) + " s",
                                   ""});

    const std::string items[3] = {"PRINT TENSION DURING TRANSIENT", "DRAW LINE TENSION", "MAXIMUM TENSION"};
    for (;;) {
        response::text_block(2, 0, {"TRANSIENT. TENSION PRESENTATION          PELHOR"});
        int status = 0;
        const int choice = response::menu("TRANSIENT. TENSION PRESENTATION", items, 1, 0, status);
        if (status < 0 || choice <= 0 || choice > 3) return;
        if (choice == 1) {
            print_history(screen, true, line, m, dt, tension);
            if (screen != report && response::yes_no("Results to file ?", 0, status) == 1)
                print_history(report, false, line, m, dt, tension);
        } else if (choice == 2) {
            std::string text(80, ' ');
            if (response::yes_no("Plot to screen ?", 1, status) == 1)
                TRAPLT(units, text, m, dt, tension, time_work, line, 1);
            if (status >= 0 && response::yes_no("Plot to file ?", 0, status) == 1)
                TRAPLT(units, text, m, dt, tension, time_work, line, 0);
        } else {
            maximum_tension(units, line, dt, m, history, max_tension, max_time, lf_model);
        }
    }
}

void TRAPLT(const UnitList& units, std::string& text, int m, float dt, std::span<const float> tension,
            std::span<float> time, int line, int screen) {
    (void)units;
    // the plot keeps its next file's code in the program's unit list
    UnitList& plot_units = IOUNITS.units;
    m = std::min({m, static_cast<int>(tension.size()), static_cast<int>(time.size())});
    int code = default_plot_code(plot_units, screen == 1);
    ASKPDV(text, code);
    for (int j = 0; j < m; ++j) time[at(j)] = static_cast<float>(j) * dt;
    const std::string heading = X(9) + "LINE TENSION DURING TRANSIENT*." + X(10);
    PLTTXT.blank();
    PLTTXT.set(1, X(2) + "Tension in line no:" + I(line, 4) + "*.");
    for (int i = 2; i <= 4; ++i) PLTTXT.set(i, "*.");
    const int number = plot_number(plot_units, screen == 1);
    draw_framed_plot(plot_units, code, number, heading, 4, [&](int rotation, const PlotRect& area) {
        PLTTRT(rotation, m, time, tension, area);
    });
}

}  // namespace pelhor
