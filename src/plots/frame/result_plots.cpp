/*
 * Draws a line characteristic diagram straight into a given area, and prepares framed plots of
 * line profiles, restoring forces or moments, and line tensions. Before drawing, each framed plot
 * gets a plot code and number, fills the text rows of the shared PLTTXT and passes the code
 * through ASKPDV. It then calls draw_framed_plot with a callback that receives the rotation and
 * the diagram area. The profile and restoring-force callbacks hand on to a drawing function given
 * by the caller, while the tension callback calls TENBAR.
 */
#include "plots/frame/result_plots.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "dialogue/questions.h"
#include "graphics/core/diagram/axes.h"
#include "graphics/core/diagram/curves.h"
#include "graphics/core/diagram/diagram_state.h"
#include "graphics/core/markers.h"
#include "graphics/core/pictures.h"
#include "graphics/core/text.h"
#include "graphics/core/transformations.h"
#include "model/parameter_questions.h"
#include "model/printouts.h"
#include "services/format.h"

namespace pelhor {

namespace {

using fmt::F;
using fmt::I;
using fmt::X;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

}  // namespace

// The work table serves both curves in turn: first the total tension, which also fixes the tension
// axis, then the horizontal tension, drawn on that same axis.
void PLTTDA(int rotation, const PlotRect& area, std::span<const float> horizontal, std::span<const float> total,
            std::span<const float> distance, int n, std::span<float> work) {
    // a count beyond any table would read past it
    n = std::min({n, static_cast<int>(horizontal.size()), static_cast<int>(total.size()),
                  static_cast<int>(distance.size()), static_cast<int>(work.size())});
    float w = 0.0f, h = 0.0f;
    begin_diagram(area, rotation, 0.01f, 35.0f, w, h);
    diagram_page(0.1f, 0.9f, 1, w, 1.0f / 35.0f, AXIS_TITLED_ROWS);
    diagram_page(0.1f, 0.9f, 2, h, 1.0f / 35.0f, AXIS_TITLED_ROWS);
    // With fewer than two points there is no curve, so the axes are skipped too, but the picture
    // is still closed below.
    if (n >= 2) {
        DEFAXA(distance, n, 1);
        for (int k = 0; k < n; ++k) work[at(k)] = total[at(k)] / 1000.0f;
        // the axis ends at the last tension of the table; a table that does not end above zero would
        // leave it empty, so its largest value (or 1 kN) serves instead
        float top = work[at(n - 1)];
        // The negated test also catches a NaN. A table ending at -2 kN with a largest value of 15
        // gives an axis up to 15; one with nothing above zero gives 0 here and 1 on the next line.
        if (!(top > 0.0f)) top = std::max(*std::max_element(work.begin(), work.begin() + n), 0.0f);
        if (!(top > 0.0f)) top = 1.0f;
        float start = 0.0f, end = 0.0f, step = 0.0f;
        NICLAB(0.0f, top, 6, start, end, step);
        // Only the step from NICLAB is used: the axis runs from 0 to top itself, not to the end
        // NICLAB returns.
        DEFAX(0.0f, top, step, 2);
        axis_with_title(1, "Distance to anchor  (m)*.");
        axis_with_title(2, "Tension (kN)*.");
        PLOSMO(distance, work, n, 2, 1);
        // This overwrites the total tensions, so their curve has to be drawn first.
        for (int k = 0; k < n; ++k) work[at(k)] = horizontal[at(k)] / 1000.0f;
        PLOSMO(distance, work, n, 2, 4);
    }
    ENDPIC();
    IDEN();
}

void PLTPRO(UnitList& units, std::string& prompt, int, int line, std::span<const float> x,
            std::span<const float> height, int n, int segments, int leading, std::span<const int> segment_table,
            int point, float tension, float bottom_slope, int screen, ProfileDiagram diagram) {
    // After this and the next check both tables hold at least two entries, which x[0], height[0]
    // and x[n - 2] below rely on.
    n = std::min({n, static_cast<int>(x.size()), static_cast<int>(height.size())});
    if (n < 2) return;  // no profile to draw
    PLTTXT.blank();
    int code = default_plot_code(units, screen != 0);
    const int number = plot_number(units, screen != 0);
    const std::string heading = plot_heading("LINE PROFILE*.", 17);
    PLTTXT.set(1, X(4) + "Profile of line No." + I(line, 3) + " for tension" + F(tension / 1000.0f, 9, 1) + " kN.*.");
    PLTTXT.set(2, X(4) + "Horizontal distance to anchor" + F(x[0], 8, 1) + " m.*.");
    // Heights count upwards, so a height[0] of -300 prints as a depth of 300.0.
    PLTTXT.set(3, X(4) + "Water depth " + F(-height[0], 8, 1) + " m.*.");
    PLTTXT.set(4, "*.");
    ASKPDV(prompt, code);

    DialogueCopies d;
    // Nodes count from 1, so point 5 takes x[4]; a point of 1 or less, or beyond n, falls back to
    // x[0].
    double extent = point > 1 && point <= n ? x[at(point - 1)] : x[0];
    int status = 0;
    ask_real_parameter(d.file, d.result, d.print_pair, "Xmax on plot (m)", extent, x[at(n - 2)], 2.0 * x[0], status);
    int equal = 1, answer = 1;
    TEPUYNQ(d.file, d.result, d.print_pair, "Equal scaling of axes?", equal, answer, status);

    // The callback reads extent and answer by reference, so both questions must come before this
    // call. Without a drawing function the profile is left out.
    draw_framed_plot(units, code, number, heading, 4, [&](int rotation, const PlotRect& area) {
        if (diagram)
            diagram(rotation, area, x, height, n, segments, leading, segment_table, bottom_slope,
                    static_cast<float>(extent), answer == 1 ? 1 : 0);
    });
}

// The direction is printed as given, in degrees, while the heading comes in radians. A kind other
// than 0 or 1 gets an empty title and no curve, yet the dialogue and the frame still run.
void PLTRES(float pi, UnitList& units, std::string& prompt, int, int kind, int thrust, float direction, float x1,
            float x2, float heading, std::span<const float> abscissa, std::span<const float> force,
            std::span<const float> moment, std::span<const float> tension, int screen, RestoringDiagram diagram) {
    constexpr int N = 11;
    int code = default_plot_code(units, screen != 0);
    PLTTXT.blank();
    ASKPDV(prompt, code);
    const int number = plot_number(units, screen != 0);
    const std::string title = kind == 0 ? "RESTORING FORCE*." : kind == 1 ? "RESTORING MOMENT*." : "";
    const std::string plot_title = plot_heading(title, 17);
    const bool drawn = kind == 0 || kind == 1;
    if (drawn) {
        const std::string d = F(direction, 7, 1);
        // A heading of 1.5708 rad prints as 90.0 deg.
        const std::string position = "  X1=" + F(x1, 8, 1) + " m,   X2=" + F(x2, 8, 1) + " m,   Heading=" +
                                     F(heading / (pi / 180.0f), 8, 1) + " deg.*.";
        if (kind == 0) {
            if (thrust == 0) {
                PLTTXT.set(1, "  Restoring force due to offset in global direction" + d + " deg*.");
                PLTTXT.set(2, "  from current position :*.");
            } else if (thrust == 1) {
                PLTTXT.set(1, "  Restoring force incl. thrust due to offset in*.");
                PLTTXT.set(2, "  global direction" + d + " deg from current position :*.");
            }
            PLTTXT.set(3, position);
            PLTTXT.set(4, "  Restoring force / max. line tension (solid / dashed line)*.");
        } else {
            // Without thrust the wording takes one row, so the position moves up to row 2; with
            // thrust it stands in row 3.
            if (thrust == 0) {
                PLTTXT.set(1, "  Restoring moment due to rotation from current heading:*.");
                PLTTXT.set(2, position);
                PLTTXT.set(3, "*.");
            } else if (thrust == 1) {
                PLTTXT.set(1, "  Restoring moment incl. thrust due to rotation from:*.");
                PLTTXT.set(2, "  current heading:*.");
                PLTTXT.set(3, position);
            }
            PLTTXT.set(4, "  Restoring moment / max. line tension (solid / dashed line)*.");
        }
    }
    std::array<float, N> work{};
    // The shortest table sets the count, even one the chosen kind does not plot: 9 moments beside
    // 11 forces give 9 points. The cap at N keeps n within the work table.
    const int n = std::min({N, static_cast<int>(abscissa.size()), static_cast<int>(force.size()),
                            static_cast<int>(moment.size()), static_cast<int>(tension.size())});
    draw_framed_plot(units, code, number, plot_title, 4, [&](int rotation, const PlotRect& area) {
        if (drawn && diagram) diagram(rotation, kind, n, abscissa, force, moment, tension, work, area);
    });
}

// The minimum flag has no effect for kind -1, and kinds below -1 give 50 spaces rather than an
// empty string.
std::string tension_plot_heading(int kind, bool minimum) {
    if (kind == -1) return plot_heading("LINE TENSION AT SPECIFIED OFFSET*.", 8);
    if (kind >= 0) return plot_heading(minimum ? "MINIMUM LINE TENSION*." : "MAXIMUM LINE TENSION*.", 14);
    return std::string(50, ' ');
}

// The count is passed on as it comes; TENBAR cuts it to what list and centres hold and fills
// centres. Unlike in PLTRES, direction is in radians here.
void PLTTEN(UnitList& units, std::string& prompt, int, float pi, std::span<const int> list,
            std::span<const int> flags, int count, std::span<const float> mean, std::span<const float> second,
            std::span<const float> breaking, float offset, float direction, int kind, int motion,
            std::span<float> centres, int screen, bool minimum) {
    int code = default_plot_code(units, screen != 0);
    const std::string heading = tension_plot_heading(kind, minimum);
    if (kind == -1) {
        PLTTXT.set(1, "     Line tension at offset" + F(offset, 7, 1) + " m in direction" +
                          F(direction / (pi / 180.0f), 7, 1) + " deg*.");
        PLTTXT.set(2, "     from current position.*.");
    } else if (kind >= 0) {
        if (motion == 1) PLTTXT.set(1, "  Vessel motion: HF (1st order wave induced motion.)*.");
        if (motion == 2) PLTTXT.set(1, "  Vessel motion: LF (slowdrift, induced by waves and wind).*.");
        if (motion == 3) PLTTXT.set(1, " Vessel motion: HF + LF (1st order wave induced + slowdrift.*.");
        PLTTXT.set(2, kind == 1 ? "  ( including line dynamics )*." : "*.");
    }
    // These two rows explain the marks TENBAR draws across the columns: a breaking strength of
    // 6000000 N gives marks at 2000 and 3000 kN.
    PLTTXT.set(3, " Levels corresponding to 1/3 and 1/2 of breaking strength*.");
    PLTTXT.set(4, " of upper segments are indicated on the columns.*.");
    ASKPDV(prompt, code);
    const int number = plot_number(units, screen != 0);
    // The kind goes on as TENBAR's mode, which selects the legend text.
    draw_framed_plot(units, code, number, heading, 4, [&](int rotation, const PlotRect& area) {
        TENBAR(rotation, area, kind, list, flags, count, mean, second, breaking, centres, minimum);
    });
}

}  // namespace pelhor
