/*
 * Lets the user pick a point fixed in the vessel and presents its motion during a computed
 * transient. TRAPNT first turns the vessel history into the point's global track through PNTTRF,
 * storing it in columns 1 to 3 of display, and then runs a menu whose choices print a summary,
 * print the track or plot it. The choices only read the track, so another point needs a new call.
 * Columns 4 to 6 of display are not filled here and must already hold the angles in degrees. The
 * chosen point stays in TRANSIENT_POINT, which supplies the present answers of the next question
 * and the text of the printed headings.
 */
#include "mooring/transient_point.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dialogue/questions.h"
#include "model/printouts.h"
#include "model/vessel_data.h"
#include "mooring/transient_integration.h"
#include "plots/frame/plot_frame.h"
#include "plots/frame/transient_plots.h"
#include "response/response_dialogue.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

TransientPoint TRANSIENT_POINT;

namespace {

using fmt::E;
using fmt::F;
using fmt::X;

constexpr float kPi = 3.1415927f;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

std::string point_text(std::span<const float, 3> p) {
    return "TRANSIENT MOTION 0F POINT (" + F(p[0], 7, 2) + "," + F(p[1], 7, 2) + "," + F(p[2], 7, 2) +
           ") (m) IN THE VESSEL";
}

// PRINT RESULTS: the largest offset of the point along the critical direction and its largest and
// smallest distance from the fixed point, measured on the point's own track.
std::vector<std::string> summary(int m, float dt, const FArray<float>& display, float critical,
                                 std::span<const float, 3> fixed) {
    // The start values lie outside the expected results so that the first time point replaces
    // them. Its offset is 0 by definition, so a point that only moves against the critical
    // direction is reported with a maximum offset of 0 m after 0 s.
    float offset = -1.0f, offset_time = 0.0f, far = -1.0f, far_time = 0.0f, near = 1.0e6f, near_time = 0.0f;
    for (int j = 1; j <= m; ++j) {
        const float t = static_cast<float>(j - 1) * dt;
        // Projects the horizontal displacement from the first time point onto the critical
        // direction. With the direction due east (pi / 2), a displacement of 3 m north and 4 m
        // east gives an offset of 4 m.
        const float o = (display(j, 1) - display(1, 1)) * std::cos(critical) +
                        (display(j, 2) - display(1, 2)) * std::sin(critical);
        if (o > offset) {
            offset = o;
            offset_time = t;
        }
        // Unlike the offset, the distance includes the vertical coordinate: differences of 3, 4
        // and 12 m give 13 m.
        const float d1 = display(j, 1) - fixed[0], d2 = display(j, 2) - fixed[1], d3 = display(j, 3) - fixed[2];
        const float d = std::sqrt(d1 * d1 + d2 * d2 + d3 * d3);
        if (d > far) {
            far = d;
            far_time = t;
        }
        // Tested independently of the maximum, because the first time point has to set both.
        if (d < near) {
            near = d;
            near_time = t;
        }
    }
    const std::string from = " from point (" + F(fixed[0], 7, 2) + " m," + F(fixed[1], 7, 2) + " m, " +
                             F(fixed[2], 7, 2) + " m" + ") :";
    const std::array<float, 3> p = TRANSIENT_POINT.point;
    return {"",
            X(6) + point_text(p),
            X(6) + std::string(70, '-'),
            "",
            X(6) + "Maximum offset in direction" + F(critical * 180.0f / kPi, 7, 1) + " deg :",
            X(6) + F(offset, 7, 2) + " m, after" + F(offset_time, 7, 1) + " s",
            "",
            X(6) + "Maximum distance" + from,
            X(6) + F(far, 7, 2) + " m, after" + F(far_time, 7, 1) + " s",
            "",
            X(6) + "Minimum distance" + from,
            X(6) + F(near, 7, 2) + " m, after" + F(near_time, 7, 1) + " s"};
}

// PRINT TRANSIENT: the point's global coordinates and the vessel's angles at every time point.
void print_track(int unit, bool pauses, int m, float dt, const FArray<float>& history, const FArray<float>& display) {
    const bool dof6 = VESSEL_DAT.DOF6 != 0;
    // The angles are taken from history in rad and converted here, while the coordinates come from
    // display, where they are those of the point and not of the vessel.
    const float deg = 180.0f / kPi;
    response::write_lines(unit, {"", "", X(9) + point_text(TRANSIENT_POINT.point), "", X(5) + "Global coordinates"});
    // in 6 DOF the time's field (7 wide) is widened by one, header and all, where the record reaches
    // 10000 s, which it would print as asterisks
    const int wide = dof6 && static_cast<float>(std::max(m - 1, 0)) * dt >= 9999.995f ? 1 : 0;
    // The header is shifted by the same extra blank as the time field, or the columns would no
    // longer line up. The threshold is 9999.995 because such a time already rounds to 10000.00,
    // which needs 8 characters. The 3-degree layout has a time field of 8 from the start.
    unit_write(unit, dof6 ? X(2 + wide) + "Time    X1G(m)      X2G(m)      X3G(m)" + "    X4G(deg)    X5G(deg)    X6G(deg)"
                          : X(4) + "Time    X1G(m)       X2G(m)       X6G(deg)");
    for (int j = 1; j <= m; ++j) {
        // row j is at (j - 1) dt: a sum of dt row by row drifts in single precision (100,000 steps of
        // 0.1 s end at 9998.56 s)
        const float t = static_cast<float>(j - 1) * dt;
        if (dof6)
            unit_write(unit, F(t, 7 + wide, 2) + E(display(j, 1), 12, 4) + E(display(j, 2), 12, 4) +
                                 E(display(j, 3), 12, 4) + E(history(j, 4) * deg, 12, 4) +
                                 E(history(j, 5) * deg, 12, 4) + E(history(j, 6) * deg, 12, 4));
        else
            unit_write(unit, X(1) + F(t, 8, 2) + E(display(j, 1), 13, 5) + E(display(j, 2), 13, 5) +
                                 E(history(j, 6) * deg, 13, 5));
        // Stops the screen after rows 25, 51, 77 and so on; the report is written with pauses off.
        if (pauses && j % 26 == 25) response::pause();
    }
}

// The column of a history as a span of its m values.
std::span<const float> series(const FArray<float>& a, int column, int m) {
    // Relies on a column being contiguous in memory and on m being at least 1, since the address
    // of the first element is taken. The span is a view, so the array must outlive it and must not
    // be resized meanwhile.
    return std::span<const float>(&a(1, column), at(m));
}

// DRAW TIME SERIES OF TRANSIENT MOTION on the screen (screen 1) or to a plot file.
void time_series(int screen, int m, float dt, const FArray<float>& display, std::span<float> time,
                 std::span<const std::string, 4> captions) {
    // The global unit list is used because the plot routines take it by non-const reference, while
    // TRAPNT receives its own as const.
    UnitList& units = IOUNITS.units;
    int code = default_plot_code(units, screen == 1);
    std::string text(80, ' ');
    ASKPDV(text, code);
    const std::string title = X(14) + "TRANSIENT MOTION*." + X(4);
    // Angles are read from display because the labels promise degrees; history has them in rad.
    const auto column = [&](int c) { return series(display, c, m); };
    if (VESSEL_DAT.DOF6 != 0) {
        const std::string position[3] = {"X1: Northwards (m)*.", "X2: Eastwards (m)*. ", "Z-position (m)*.    "};
        TRATSP(code, units, title, position, captions, column(1), column(2), column(3), m, dt, time, screen);
        // the angles go to the next plot of the same kind without a question, on the device and with
        // the turn the user answered (the default code lost a negative answer's turn)
        const std::string angles[3] = {"Roll (deg)*.        ", "Pitch (deg)*.       ", "Yaw (deg)*.         "};
        TRATSP(code, units, title, angles, captions, column(4), column(5), column(6), m, dt, time, screen);
    } else {
        // One page is enough with three degrees of freedom: roll and pitch stay at their start
        // values, and the point's X3 is then constant too, since yaw does not enter the third row
        // of the rotation.
        const std::string labels[3] = {"X1: Northwards (m)*.", "X2: Eastwards (m)*. ", "Yaw (deg)*.         "};
        TRATSP(code, units, title, labels, captions, column(1), column(2), column(6), m, dt, time, screen);
    }
}

}  // namespace

// The answers are collected in double precision copies and written back only after success, which
// is what leaves the caller's values unchanged when the dialogue fails.
bool ask_three_reals(std::string_view title, std::span<const std::string, 3> names, double limit,
                     std::array<float, 3>& values) {
    const std::string types[3] = {"R", "R", "R"};
    // Lower and upper limit alternate, one pair for each of the three answers.
    const double range[6] = {-limit, limit, -limit, limit, -limit, limit};
    double reals[3] = {values[0], values[1], values[2]};
    int ints[3] = {0, 0, 0};
    std::string texts[3];
    DialogueCopies d;
    int status = 0;
    TEPUPAR(d.file, d.result, d.print_pair, title, 3, types, names, range, reals, ints, texts, status);
    if (status < 0) return false;
    for (std::size_t k = 0; k < 3; ++k) values[k] = static_cast<float>(reals[k]);
    return true;
}

// Rotates p into global axes and adds the vessel position. A vessel at (100, 50, 0) with a yaw of
// 90 degrees puts the point (10, 0, 0) at (100, 60, 0), because the bow then points east.
void PNTTRF(float x1, float x2, float x3, float roll, float pitch, float yaw, float p1, float p2, float p3,
            float& g1, float& g2, float& g3) {
    const std::array<float, 3> angles{roll, pitch, yaw}, p{p1, p2, p3};
    std::array<float, 9> R{};
    std::array<float, 3> r{};
    EULROT(angles, R);
    ROTVEC(R, p, r);
    g1 = x1 + r[0];
    g2 = x2 + r[1];
    g3 = x3 + r[2];
}

void TRAPNT(const UnitList& units, float dt, int m, const FArray<float>& history, FArray<float>& display,
            std::span<float> time_work, float critical_direction, std::span<const float, 3> fixed_point) {
    const int screen = units(2), report = units(4);
    // m is cut to the shortest of the three arrays, so the loops and column views below stay
    // within them; time points beyond that are dropped from the presentation.
    m = std::min({m, history.extent(1), display.extent(1), static_cast<int>(time_work.size())});
    response::text_block(1, 0, {"Transient motion can be computed for a given point in the vessel"});
    std::array<float, 3>& p = TRANSIENT_POINT.point;
    const std::string names[3] = {"X1 - coord. (m)", "X2 - coord. (m)", "X3 - coord. (m)"};
    // Without an answer the command ends before display is touched, so the track of the previous
    // point remains there.
    if (!ask_three_reals("Specify point (3 coordinates)", names, 1000.0, p)) return;
    // The whole track is computed before the menu opens, since each choice below depends on it.
    for (int j = 1; j <= m; ++j)
        PNTTRF(history(j, 1), history(j, 2), history(j, 3), history(j, 4), history(j, 5), history(j, 6), p[0], p[1],
               p[2], display(j, 1), display(j, 2), display(j, 3));
    std::array<std::string, 4> captions;
    // Unused caption lines still need the closing mark that the plot texts end with, so all four
    // are preset before the first is filled.
    captions.fill(" *.");
    captions[0] = X(2) + "Transient of point :" + F(p[0], 7, 1) + " m" + F(p[1], 7, 1) + " m" + F(p[2], 7, 1) +
                  " m" + " on vessel*.";

    const std::string items[4] = {"PRINT RESULTS", "PRINT TRANSIENT", "DRAW MOTION IN NORTH - EAST SYSTEM",
                                  "DRAW TIME SERIES OF TRANSIENT MOTION"};
    for (;;) {
        int status = 0;
        const int choice = response::menu("TRANSIENT. MOTION PRESENTATION", items, 1, 0, status);
        // A failed menu, an answer of 0 or a number outside the list leaves the command; after any
        // other choice the menu is shown again.
        if (status < 0 || choice <= 0 || choice > 4) return;
        if (choice == 1) {
            const auto lines = summary(m, dt, display, critical_direction, fixed_point);
            response::write_lines(screen, lines);
            // The question is left out when screen and report are the same unit, as the results
            // would otherwise be written there twice.
            if (screen != report && response::yes_no("Results to file ?", 0, status) == 1)
                response::write_lines(report, lines);
        } else if (choice == 2) {
            print_track(screen, true, m, dt, history, display);
            if (screen != report && response::yes_no("Results to file ?", 0, status) == 1)
                print_track(report, false, m, dt, history, display);
        } else if (choice == 3) {
            std::string text(80, ' ');
            // Each entry holds the question, its present answer and the screen switch. A no to the
            // first question moves on to the second, so the user can have either plot, both or
            // none.
            for (const auto& [question, present, on_screen] :
                 {std::tuple{"Plot on screen ?", 1, 1}, std::tuple{"Plot to file ?", 0, 0}}) {
                if (response::yes_no(question, present, status) != 1) continue;
                // Heading comes from history and not from display, because TRATRK expects it in
                // rad.
                TRATRK(IOUNITS.units, text, kPi, series(display, 1, m), series(display, 2, m), series(history, 6, m),
                       captions[0], m, dt, fixed_point[0], fixed_point[1], on_screen);
            }
        } else {
            for (const auto& [question, present, on_screen] :
                 {std::tuple{"Plot on screen ?", 1, 1}, std::tuple{"Plot to file ?", 0, 0}})
                if (response::yes_no(question, present, status) == 1)
                    time_series(on_screen, m, dt, display, time_work, captions);
        }
    }
}

// Draws on the device the caller has already settled in code and asks nothing itself, which lets
// time_series produce two pages after a single question. A new plot number is fetched for each
// page.
void TRATSP(int code, UnitList& units, std::string_view title, std::span<const std::string, 3> labels,
            std::span<const std::string, 4> captions, std::span<const float> first, std::span<const float> second,
            std::span<const float> third, int m, float dt, std::span<float> time, int screen) {
    const int number = plot_number(units, screen == 1);
    // PLTTXT is shared by the plots, so texts of an earlier one are cleared before the captions
    // are set, and both happen before drawing starts.
    PLTTXT.blank();
    for (int i = 1; i <= 4; ++i) PLTTXT.set(i, captions[at(i - 1)]);
    draw_framed_plot(units, code, number, title, 2, [&](int rotation, const PlotRect& area) {
        PLTTSR(rotation, labels, m, first, second, third, time, dt, area);
    });
}

// Unlike TRATSP, it asks for the plot device itself, so the caller passes only the screen switch
// and a text buffer.
void TRATRK(UnitList& units, std::string& text, float pi, std::span<const float> north, std::span<const float> east,
            std::span<const float> yaw, std::string_view caption, int m, float dt, float fixed_north,
            float fixed_east, int screen) {
    int code = default_plot_code(units, screen == 1);
    ASKPDV(text, code);
    const std::string heading = X(14) + "TRANSIENT MOTION*." + X(18);
    PLTTXT.blank();
    PLTTXT.set(1, caption);
    PLTTXT.set(2, "  The arrows indicate the vessel heading.*.");
    // The factor 10 must agree with the arrow spacing of 10 time points passed to PLTTRK below, or
    // the caption would state a wrong interval. With dt = 0.5 s it reads 5.0 seconds.
    PLTTXT.set(3, X(2) + "Time interval between arrows :" + F(10.0f * dt, 8, 1) + " seconds*.");
    PLTTXT.set(4, "*.");
    const int number = plot_number(units, screen == 1);
    draw_framed_plot(units, code, number, heading, 4, [&](int rotation, const PlotRect& area) {
        PLTTRK(rotation, pi, area, north, east, yaw, m, 10, fixed_north, fixed_east);
    });
}

}  // namespace pelhor
