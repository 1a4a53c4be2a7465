/*
 * Asks what a side view of the mooring should show, turns it into one horizontal and one vertical
 * coordinate per point, and plots it as often as asked. VRTMOO guards draw_vertical against a
 * failed allocation; draw_vertical runs the dialogue and hands TRVPRO and TRVPCU as callbacks to
 * project_lines_and_curves, which fills the drawing's tables. Depths are positive downwards until
 * draw_vertical negates each table once with CRMUL; the limits stay depths, and VRTDRW negates
 * them at each drawing. A pass of the plot loop goes through VRTFRM and draw_framed_plot to
 * VRTDRW, which places the numbers with LABPOS.
 */
#include "plots/curves/vertical_projection.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string_view>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "graphics/core/diagram/axes.h"
#include "graphics/core/diagram/curves.h"
#include "graphics/core/lines.h"
#include "graphics/core/pictures.h"
#include "graphics/core/transformations.h"
#include "model/error_reporter.h"
#include "model/parameter_questions.h"
#include "model/printouts.h"
#include "model/system_data.h"
#include "numerics/geometry.h"
#include "numerics/interpolation.h"
#include "plots/curves/horizontal_projection.h"
#include "plots/frame/transient_plots.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

using fmt::F;
using fmt::I;
using fmt::X;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

constexpr float DEGREES = 57.29578f;  // degrees per radian


// The plane's orientation (rad): offered as the heading or, with exactly one line chosen, as that
// line's direction (heading plus line angle). False at the end of input.
bool ask_rotz(std::span<const float, 6> position, std::span<const int> lines, float& rotz) {
    const std::string text[2] = {"ROTZ = Orientation of projection plane (angle about global Z axis)",
                                 "ROTZ = 0 gives gloabal XZ plane"};
    TEPUWBL(1, 0, 2, text);
    float angle = position[5];
    if (lines.size() == 1) angle += MOORING_DAT.alfa(lines[0]);
    // The remainder keeps its sign and stays inside the accepted range of -360 to 360. A heading
    // of 350 degrees and a line angle of 30 give 380, offered as 20; a sum of -30 is offered as
    // 330 for a single line, while a heading of -30 alone is offered unchanged.
    double degrees = std::fmod(static_cast<double>(angle) * DEGREES, 360.0);
    if (lines.size() == 1 && degrees < 0.0) degrees += 360.0;
    DialogueCopies d;
    int status = 0;
    ask_real_parameter(d.file, d.result, d.print_pair, "Angle ROTZ (deg)", degrees, -360.0, 360.0, status);
    if (status < 0) return false;
    rotz = static_cast<float>(degrees) / DEGREES;
    return true;
}

// The vessel contour point by point in the plane, relative to the vessel origin. False at the end of
// input.
bool entered_contour(std::span<const float, 6> position, float rotz, std::vector<float>& horizontal,
                     std::vector<float>& vertical) {
    const std::string text[3] = {"Enter points defining vessel contour in projection plane.",
                                 "The points  must be specified w. r. to vessel origin.",
                                 "If contour is not wanted enter 0 points."};
    TEPUWBL(1, 0, 3, text);
    // The vessel origin's own distance along the plane, to which each entered X is added. At X1 =
    // 100, X2 = 50 it is 100 for ROTZ = 0 and 50 for ROTZ = 90 degrees.
    const float origin = position[0] * std::cos(rotz) + position[1] * std::sin(rotz);
    const std::string types[2] = {"R", "R"};
    const std::string names[2] = {"X-coordinate for plot of vessel (m), XPROJ",
                                  "Z-coordinate for plot of vessel (m), ZPROJ"};
    const double range[4] = {-1.0e10, 1.0e10, -1.0e10, 1.0e10};
    DialogueCopies d;
    for (;;) {
        // Starting at -1 makes the question come at least once. A negative answer status ends a
        // batch run's dialogue here but is asked again interactively.
        int count = 0, status = -1;
        while (status < 0) {
            ask_int_parameter(d.file, d.result, d.print_pair, "Number of points for drawing vessel contour in XZ plane)",
                              count, 0, 1000, status);
            if (status < 0 && TEPUGSW(SW_BATCH) != 0) return false;
        }
        // with range checking switched off the answer is not held to the contour's capacity
        count = std::clamp(count, 0, 1000);
        horizontal.clear();
        vertical.clear();
        // A failed point stops the entry. Interactively the outer loop then starts over with the
        // number of points, and the tables are cleared, so the values stored for the failed point
        // are dropped too.
        bool complete = true;
        for (int k = 1; k <= count && complete; ++k) {
            double values[2] = {0.0, 0.0};
            int ints[2] = {0, 0};
            std::string words[2];
            TEPUPAR(d.file, d.result, d.print_pair, "XPROJ,ZPROJ for point number = " + I(k, 3), 2, types, names,
                    range, values, ints, words, status);
            complete = status >= 0;
            horizontal.push_back(origin + static_cast<float>(values[0]));
            // X3 counts downwards, so the entered Z does as well: with the vessel at X3 = 0, a Z
            // of 10 lies 10 m below the surface. Both tables grow together, which VRTDRW relies on
            // when it takes the same count from each.
            vertical.push_back(position[2] + static_cast<float>(values[1]));
        }
        if (complete) return true;
        if (TEPUGSW(SW_BATCH) != 0) return false;
    }
}

void draw_vertical(std::span<const float, 6> position) {
    std::vector<int> lines, curves;
    int st = 0;
    choose_lines_and_curves(lines, curves, st);
    if (st < 0) return;
    float rotz = 0.0f;
    if (!ask_rotz(position, lines, rotz)) return;
    ProjectionDrawing drawing;
    if (!entered_contour(position, rotz, drawing.contour_first, drawing.contour_second)) return;
    if (lines.empty() && curves.empty() && drawing.contour_first.empty()) {
        no_drawing_warning();
        return;
    }

    const int unit = IOUNITS.message;
    const float x1 = position[0], x2 = position[1], heading = position[5];
    const auto line_into = [&](std::span<const float> coords, int n, std::span<float> h, std::span<float> v, float fx,
                               float fy, float direction) {
        vertical::TRVPRO(coords, n, h, v, fx, fy, direction, x1, x2, heading, rotz, unit, st);
    };
    const auto curve_into = [&](std::span<const float> nodes, int n, std::span<float> h, std::span<float> v, int kind) {
        vertical::TRVPCU(nodes, n, h, v, kind, x1, x2, heading, rotz, 0.0f, unit, st);
    };
    // The lower bounds start above the upper ones, so the first point sets both. A range still
    // reversed afterwards shows that there was no point.
    std::array<float, 4> range{1.0e10f, -1.0e10f, 1.0e10f, -1.0e10f};
    if (!project_lines_and_curves(position, lines, curves, "VRTMOO", line_into, curve_into, drawing, range)) return;
    if (range[0] > range[1]) return;  // nothing had a point after all
    const int contour = static_cast<int>(drawing.contour_first.size());

    // drawn upwards; the ranges stay as computed, positive downwards
    if (!drawing.second.empty()) CRMUL(drawing.second, static_cast<int>(drawing.second.size()), -1.0f, unit, st);
    // The contour has tables of its own and needs its own change of sign. The count is tested
    // first because CRMUL reports an empty table as an error.
    if (contour > 0) CRMUL(drawing.contour_second, contour, -1.0f, unit, st);
    drawing.limits = range;

    std::string prompt(72, ' ');
    // The loop changes drawing.limits in place and the callback holds the drawing by reference, so
    // new ranges take effect at the next plot without computing the points again.
    projection_plot_loop("Plot on screen ?", "Lower and upper X and Y ranges", 'z', drawing.limits,
                         [&](int screen) { VRTFRM(IOUNITS.units, prompt, drawing, rotz, screen); });
}

}  // namespace

namespace vertical {

void TRVPRO(std::span<const float> points, int n, std::span<float> horizontal, std::span<float> vertical, float fx,
            float fy, float direction, float x1, float x2, float heading, float rotz, int unit, int&) {
    if (n < 1) {
        no_points_error("TRVPRO", n, unit);
        return;
    }
    n = projection_point_count(n, points, horizontal, vertical);
    const float ca = std::cos(direction), sa = std::sin(direction), cr = std::cos(rotz), sr = std::sin(rotz);
    for (int k = 0; k < n; ++k) {
        // Points lie as triples, so point k starts at 3k. For a line along the heading with fx =
        // 10, fy = 0, a vessel at the origin heading north and x = 100, the point is 110 m north:
        // 110 along a plane at ROTZ = 0, 55 along one at 60 degrees.
        const float x = points[3 * at(k)];
        float north = 0.0f, east = 0.0f;
        ROTTRA(x1, x2, heading, fx + x * ca, fy + x * sa, north, east);
        horizontal[at(k)] = north * cr + east * sr;
        vertical[at(k)] = points[3 * at(k) + 2];
    }
}

void TRVPCU(std::span<const float> points, int n, std::span<float> horizontal, std::span<float> vertical, int kind,
            float x1, float x2, float heading, float rotz, float, int unit, int&) {
    if (n < 1) {
        no_points_error("TRVPCU", n, unit);
        return;
    }
    n = projection_point_count(n, points, horizontal, vertical);
    const float cr = std::cos(rotz), sr = std::sin(rotz);
    for (int k = 0; k < n; ++k) {
        // Nodes of a global curve are used as stored; only kind 1 replaces north and east by the
        // turned and moved values.
        float north = points[3 * at(k)], east = points[3 * at(k) + 1];
        if (kind == 1) ROTTRA(x1, x2, heading, points[3 * at(k)], points[3 * at(k) + 1], north, east);
        horizontal[at(k)] = north * cr + east * sr;
        vertical[at(k)] = points[3 * at(k) + 2];
    }
}

}  // namespace vertical

// Only a failed allocation reaches the caller's status. The end of input inside draw_vertical is
// kept in its local status and simply ends the command.
void VRTMOO(std::span<float, 6> position, int& status) {
    try {
        draw_vertical(position);
    } catch (const std::bad_alloc&) {
        PELERR("VRTMOO", std::nullopt, "Allocation error. STAT=" + I(1, 4), SEV_ERROR, IOUNITS.message);
        status = -1;
    }
}

void CRMUL(std::span<float> table, int n, float factor, int unit, int& status) {
    if (n < 1) {
        unit_write(unit, X(5) + "*** ERROR IN ROUTINE CRMUL ***");
        unit_write(unit, X(5) + "NUMBER OF POINT MUST BE GREATER THAN ZERO, NP = " + I(n, 6));
        status = -1;
        return;
    }
    // The count is held to the table's size, so a larger n scales the whole table and is not
    // reported.
    n = std::min(n, static_cast<int>(table.size()));
    for (int k = 0; k < n; ++k) table[at(k)] *= factor;
}

void LABPOS(float minimum, float maximum, std::span<const float> h, std::span<const float> v, int n, float height,
            float& position, int& found) {
    found = 0;
    n = std::clamp(n, 0, static_cast<int>(std::min(h.size(), v.size())));
    if (n < 2) return;
    // A first point exactly at the height counts as above it. The search then takes the first
    // point strictly beyond, so a point that only touches the height is no crossing and the two
    // heights used below always differ.
    const bool from_above = height <= v[0];
    int k = 1;
    while (k < n && !(from_above ? v[at(k)] < height : v[at(k)] > height)) ++k;
    if (k >= n) return;
    // the two points in ascending order of height
    const bool rising = v[at(k - 1)] < v[at(k)];
    // Ordered by height because height is the argument of the interpolation. From (40, -20) to
    // (60, -60) with height -50 the pairs become -60, -20 and 60, 40; a quarter of the way gives
    // position 55.
    const float vs[2] = {rising ? v[at(k - 1)] : v[at(k)], rising ? v[at(k)] : v[at(k - 1)]};
    const float hs[2] = {rising ? h[at(k - 1)] : h[at(k)], rising ? h[at(k)] : h[at(k - 1)]};
    int error = 0;
    LINEEX(vs, hs, 2, height, 0.0f, 0.0f, 1, 1, position, error, -1);
    if (error != 0) return;
    // The position is already written when it falls outside the limits, so callers must go by
    // found.
    if (position >= minimum && position <= maximum) found = 1;
}

void VRTFRM(UnitList& units, std::string& prompt, const ProjectionDrawing& drawing, float rotz, int screen) {
    PLTTXT.blank();
    int code = default_plot_code(units, screen != 0);
    // A screen plot has number 0, a hardcopy the page number from the report. GRAFOF later uses it
    // to tell the two apart: above 0 it keeps the plot code in units(5), otherwise it calls
    // TEPUCON.
    const int number = plot_number(units, screen != 0);
    const std::string title = plot_heading("VERTICAL PROJ. OF MOORING SYSTEM*.", 9);
    PLTTXT.set(1, X(4) + "Orientation of projection plane: " + F(rotz * DEGREES, 6, 1) + " degrees (from north)*.");
    // The end mark alone leaves these captions empty. Four lines are still passed on, so the first
    // keeps the size and place of a four-line strip.
    for (int k = 2; k <= 4; ++k) PLTTXT.set(k, "*.");
    ASKPDV(prompt, code);
    draw_framed_plot(units, code, number, title, 4,
                     [&](int rotation, const PlotRect& area) { VRTDRW(rotation, area, drawing); });
}

void VRTDRW(int rotation, const PlotRect& area, const ProjectionDrawing& drawing) {
    begin_projection_picture(rotation, area, false);
    float hlo = drawing.limits[0], hhi = drawing.limits[1];
    // Negating swaps the bounds: depths from -5 to 100 become heights from -100 to 5. The label
    // height is then 0.75 x (-95) = -71.25, taken from the limits before WIDRNG can change them.
    float vlo = -drawing.limits[3], vhi = -drawing.limits[2];
    const float label_height = 0.75f * (vlo + vhi);
    float start = 0.0f, end = 0.0f, step = 0.0f;
    WIDRNG(hlo, hhi);
    // Of NICLAB's results only the step goes on to DEFAX; the axis runs between hlo and hhi as
    // they stand by then, and the same two values bound the labels and the water surface.
    NICLAB(hlo, hhi, 6, start, end, step);
    DEFAX(hlo, hhi, step, 1);
    WIDRNG(vlo, vhi);
    NICLAB(vlo, vhi, 6, start, end, step);
    DEFAX(vlo, vhi, step, 2);
    axis_with_title(1, "Horizontal projection distance (m)*.");
    axis_with_title(2, "  Depth (m)*.");
    // Must follow the axes: it closes their picture and opens one clipped to the axes' box, where
    // their titles and labels would be cut off.
    clip_at_axes(area);

    const std::span<const float> h = drawing.first, v = drawing.second;
    const auto at_label_height = [&](const ProjectedItem& item, float& x, float& y) {
        int found = 0;
        // Both tables are cut at the item's first point, since LABPOS judges the side from element
        // 0. The item's first must not exceed the size of either table.
        LABPOS(hlo, hhi, h.subspan(at(item.first)), v.subspan(at(item.first)), item.count, label_height, x, found);
        y = label_height;
        return found == 1;
    };
    // the lines and the curves numbered in one layout, so that no number stands on another; the
    // numbers keep clear of the water surface and the contour drawn after them
    std::vector<ProjectedItem> items(drawing.lines);
    // The lines stay in front, as only their number goes along to draw_numbered_items.
    items.insert(items.end(), drawing.curves.begin(), drawing.curves.end());
    const int contour = std::min(static_cast<int>(drawing.contour_first.size()), 10000);
    const float surface_h[2] = {hlo, hhi}, surface_v[2] = {0.0f, 0.0f};
    const UserPolyline other_ink[2] = {
        {std::span<const float>(drawing.contour_first).first(at(contour)), std::span<const float>(drawing.contour_second).first(at(contour))},
        {surface_h, surface_v}};
    draw_numbered_items(items, h, v, at_label_height, drawing.lines.size(), other_ink);
    // Only the lines are passed, because stored curves carry no element counts to find segment
    // ends from.
    mark_segment_ends(drawing.lines, h, v, 47);
    if (contour > 0) PLOTAB(drawing.contour_first, drawing.contour_second, contour, 1);
    PLOTAB(surface_h, surface_v, 2, 1);
    CLICTL(0);
    ENDPIC();
    IDEN();
}

}  // namespace pelhor
