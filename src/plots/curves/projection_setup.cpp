/*
 * Gathers what a projection of the mooring system shows, brings it into one plane and runs the
 * dialogue that plots it. The chosen line and curve numbers are turned into points in three
 * coordinates, which functions supplied by the caller flatten into two tables shared by all items
 * of a drawing. Each item remembers where its points begin in those tables, and the ranges are
 * widened as items are added. The plot loop then lets the user change the limits and draw as often
 * as wanted. Model, environment and curve data are read from shared global stores, so these must
 * be filled beforehand.
 */
#include "plots/curves/projection_setup.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "dialogue/lines.h"
#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "environment/environment_data.h"
#include "linestatics/catenary_model.h"
#include "linestatics/line_configuration.h"
#include "linestatics/line_data.h"
#include "linestatics/line_geometry.h"
#include "linestatics/line_selection.h"
#include "model/io_units.h"
#include "model/parameter_questions.h"
#include "model/printouts.h"
#include "model/system_data.h"
#include "numerics/geometry.h"
#include "plots/curves/curve_data.h"
#include "services/farray.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {

using fmt::I;
using fmt::X;

// A negative argument would wrap round to a huge index, so counts and numbers are clamped or
// tested before they come here.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

void show(std::string_view line) {
    const std::string lines[1] = {std::string(line)};
    TEPUWBL(1, 0, 1, lines);
}

}  // namespace

// Both lists are emptied first, so a negative status from the line question leaves them empty and
// the curves unasked. Having no line to offer is no failure: the curve question still follows.
void choose_lines_and_curves(std::vector<int>& lines, std::vector<int>& curves, int& status) {
    lines.clear();
    curves.clear();
    std::vector<int> candidates;
    for (const int l : listed_lines())
        if (LINCFG(l) && MOORING_DAT.intact(l) == 1) candidates.push_back(l);
    if (candidates.empty()) {
        show("No lines to be plotted");
    } else {
        std::vector<int> chosen(at(MAX_LINES), 0);
        std::string prompt, help;
        int count = 0;
        REAMIL(MAX_LINES, static_cast<int>(candidates.size()), candidates, count, chosen, MAX_LINES, 1, prompt, 80,
               help, 72, IOUNITS.units(2), status);
        if (status < 0) return;
        // The count and the numbers come back from the dialogue. The clamp keeps the reading
        // inside the array, and numbers outside 1 to MAX_LINES are dropped because they later
        // serve as indices.
        count = std::clamp(count, 0, static_cast<int>(chosen.size()));
        for (int k = 0; k < count; ++k)
            if (chosen[at(k)] >= 1 && chosen[at(k)] <= MAX_LINES) lines.push_back(chosen[at(k)]);
    }

    const int stored = std::clamp(CURVE_DAT.NCURV, 0, MAX_CURVES);
    if (stored <= 0) return;
    const std::string help[4] = {"Curves to be included in vertical projection plot",
                                 "IL = A        : All (possibles) curves included", "IL = E        : End of input",
                                 "IC = integer  : Curve number IC will be included"};
    TEPUWBL(1, 0, 4, help);
    // The proposed answer is "A" until a number has been accepted and "E" from then on. With 5
    // curves stored, the answers 2, 4, E give curves 2 and 4, in the order answered.
    std::string present = "A";
    DialogueCopies d;
    for (;;) {
        std::string answer = fixed(present, 16);
        int question = 0;
        ask_text_parameter(d.file, d.result, d.print_pair, "Curve number", answer, question);
        if (question < 0) {
            // asked again; at the end of batch input it would be asked for ever
            if (TEPUGSW(SW_BATCH) != 0) break;
            continue;
        }
        const std::string word(trimmed(answer));
        // Calling front() on an empty string is undefined, so a blank answer is represented by a
        // space, which matches neither letter. Only the first character is compared: "all" works
        // like "A" and "end" like "E".
        const char c = word.empty() ? ' ' : word.front();
        if (c == 'A' || c == 'a') {
            for (int k = 1; k <= stored; ++k) curves.push_back(k);
            break;
        }
        if (c == 'E' || c == 'e') break;
        long long number = 0;
        if (parse_integer(word, number) && number >= 1 && number <= stored) {
            curves.push_back(static_cast<int>(number));
            present = "E";
        } else {
            // asked again; a batch run's next answer was written for another question
            refuse_answer("Curve number", word, "no curve that can be chosen");
        }
    }
    show_chosen_curves(curves);
}

// Each number takes 2 blanks and 3 digits, so a full row of 16 fills 80 columns. Twenty curves
// give one row of 16 and one of 4.
void show_chosen_curves(std::span<const int> curves) {
    if (curves.empty()) {
        show("No curves will be plotted");
        return;
    }
    show("The following curves will be plotted:");
    for (std::size_t k = 0; k < curves.size(); k += 16) {
        std::string row;
        for (std::size_t j = k; j < std::min(curves.size(), k + 16); ++j) row += X(2) + I(curves[j], 3);
        unit_write(IOUNITS.message, row);
    }
}

// Computes the line's shape at the given vessel position and returns its number of nodes, with
// three values a node in coords. Without a shape it returns -1, LINE_TABULATED or
// LINE_SLACK_BUOYED and leaves coords untouched, so a caller must test the result before using
// them.
int line_configuration(int line, std::span<const float, 6> position, std::vector<float>& coords, float& fx, float& fy,
                       float& direction) {
    MooringDat& md = MOORING_DAT;
    if (line < 1 || line > MAX_LINES) return -1;
    const int c = md.lichar(line);
    if (c < 1 || c > MAX_CHARACTERISTICS) return -1;
    const float heading = position[5];
    const int unit = IOUNITS.message;
    EnvironmentDat& env = ENVIRONMENT_DAT;
    // The current acts on the line only where its characteristic asks for it; otherwise a level
    // count of 0 goes to the calls below.
    const int ncur = md.icurli(c) == 1 ? std::clamp(env.NLCUR, 0, MAX_CURRENT_LEVELS) : 0;

    // Horizontal coordinates are stored for each line, the vertical ones for each characteristic,
    // so lines sharing a characteristic share fairlead and anchor levels.
    const std::array<float, 3> fairlead{md.tpx1(line), md.tpx2(line), md.tpx3(c)};
    const std::array<float, 3> anchor{md.x1ganc(line), md.x2ganc(line), md.x3ganc(c)};
    float xl = 0.0f, global_direction = 0.0f, zl = 0.0f;
    if (ANDIST_D(fairlead, position, anchor, xl, global_direction, zl) < 0) return -1;
    // the line is drawn in its present plane, from the fairlead towards its anchor
    direction = global_direction - heading;
    int status = 0;
    std::vector<float> in_plane(at(MAX_CURRENT_LEVELS), 0.0f), normal(at(MAX_CURRENT_LEVELS), 0.0f);
    CURLI1(ncur, env.CURVEL.span(), env.CURDIR.span(), in_plane, direction, heading, unit, status);
    CURLI2(ncur, env.CURVEL.span(), env.CURDIR.span(), normal, direction, heading, unit, status);
    if (status < 0) return -1;
    // the fairlead's offset turned with the vessel, expressed back in heading-turned vessel axes
    const auto offset = VESPTR(fairlead, position);
    // Turning back by the heading alone keeps what roll and pitch did to the offset, and the
    // projection can then apply the heading to line and fairlead together. With heading 90 degrees
    // and offset (0, 10), fx = 0*0 + 10*1 = 10 and fy = -0*1 + 10*0 = 0.
    const float ch = std::cos(heading), sh = std::sin(heading);
    fx = offset[0] * ch + offset[1] * sh;
    fy = -offset[0] * sh + offset[1] * ch;

    FArray<float> xyz, tension, angle, shortfall;
    float xhor = xl, tens = md.tens(line), th = 0.0f, tn = 0.0f, tv = 0.0f, susp = 0.0f, grounded = 0.0f, tanch = 0.0f;
    float fangle = 0.0f;
    int touchdown = 0;
    const float x3_anchor = md.x3ganc(c);
    // Types other than 2 and 3 end here, with direction, fx and fy already set but no points
    // computed.
    if (md.linpty(c) != 2 && md.linpty(c) != 3) return LINE_TABULATED;
    // A line with length to spare at this distance (more than hanging straight down to the bed, stretched
    // by its own weight, and running straight on needs) may have no catenary (a buoy can still hold one
    // up): tried quietly, it then lies slack. Just short of that, within the catenary's own accuracy
    // of the anchor's distance, the catenary's horizontal tension is too small for its solver to
    // resolve: the line lies as it does at the border, its part on the bed pulled straight to the anchor.
    FArray<float> lying, lying_tension, lying_angle, lying_shortfall;
    float excess = 0.0f;
    const float slack = slack_line(line, x3_anchor, x3_anchor - zl, xl, 0.0f, lying, lying_tension, lying_angle,
                                   lying_shortfall, excess);
    // The value -1 is compared exactly because it is a code; other negative values lead to
    // LINE_SLACK_BUOYED further down. An excess short of zero by half the tolerance still counts
    // as spare.
    const bool spare = slack != -1.0f && excess >= -CatenaryControls{}.xerlim;
    LICONF(line, 2, x3_anchor, x3_anchor - zl, 0, ncur, env.ZLEV.span(), in_plane, normal, 1025.0f, xyz, tension, angle,
           shortfall, xhor, tens, th, tn, tv, susp, grounded, tanch, 0, fangle, touchdown, spare ? -1 : unit, status);
    // the finite-element route writes no configuration when it finds no equilibrium
    if (status < 0 || (status == 1 && md.linpty(c) == 3)) {
        // Without length to spare a failed solution is a real failure. With it, the lying shape
        // replaces the missing one and the function goes on as if solved, so the solver's status
        // does not reach the caller.
        if (!spare) return -1;
        if (slack < 0.0f) return LINE_SLACK_BUOYED;
        xyz = lying;
    }
    // Three values are copied for each node, so an array with a smaller first dimension counts as
    // having no nodes.
    const int nodes = xyz.size1() >= 3 ? xyz.size2() : 0;
    if (nodes < 1) return -1;
    coords.assign(xyz.data(), xyz.data() + 3 * at(nodes));
    return nodes;
}

// Lists the number of elements in each segment, in segment order, so that running sums locate the
// segment ends among the line's points. An invalid line or characteristic gives an empty list.
std::vector<int> segment_elements(int line) {
    std::vector<int> elements;
    const int c = line >= 1 && line <= MAX_LINES ? MOORING_DAT.lichar(line) : 0;
    int first = 0, last = 0;
    if (c < 1 || c > MAX_CHARACTERISTICS || !characteristic_segments(c, first, last)) return elements;
    for (int s = first; s <= last; ++s) elements.push_back(MOORING_DAT.nel(s));
    return elements;
}

// Curves lie one after another in the store, so a curve begins after the nodes of all those before
// it. With counts 10, 0 and 25, curve 3 starts at node 11. False means the number names no stored
// curve; an empty curve returns true with a count of 0.
bool stored_curve(int c, std::vector<float>& nodes, int& kind, int& count) {
    const CurveDat& cd = CURVE_DAT;
    if (c < 1 || c > std::clamp(cd.NCURV, 0, MAX_CURVES)) return false;
    int start = 0;
    for (int k = 1; k < c; ++k) start += std::max(cd.nodes(k), 0);
    count = std::max(cd.nodes(c), 0);
    kind = cd.kind(c);
    // a header that claims more nodes than the store holds would read past it
    if (start + count > MAX_CURVE_POINTS) count = std::max(MAX_CURVE_POINTS - start, 0);
    // The store counts from 1 and the result from 0: the curve's first node, at start + 1, fills
    // places 0 to 2, the second places 3 to 5.
    nodes.resize(3 * at(count));
    for (int k = 0; k < count; ++k)
        for (int j = 1; j <= 3; ++j) nodes[3 * at(k) + at(j - 1)] = cd.CURPTS(j, start + k + 1);
    return true;
}

// Adds to the drawing and only ever widens the ranges, so the caller supplies starting ranges
// (first minimum and maximum, then second) and fills the contour before the call. When a line
// fails it returns false, with the items already added still in the drawing.
bool project_lines_and_curves(std::span<const float, 6> position, std::span<const int> lines,
                              std::span<const int> curves, std::string_view routine, const LineIntoPlane& line_into,
                              const CurveIntoPlane& curve_into, ProjectionDrawing& drawing,
                              std::array<float, 4>& ranges) {
    // a new item's room at the end of both tables
    const auto append = [&](int number, int n, std::vector<int> elements) {
        // The item's start is the table size before it grows. Lines of 21 and 31 points start at 0
        // and 21, and the next item at 52. Growing may move the tables, so spans into them are
        // taken only after this call.
        ProjectedItem item{number, static_cast<int>(drawing.first.size()), n, std::move(elements)};
        drawing.first.resize(drawing.first.size() + at(n));
        drawing.second.resize(drawing.second.size() + at(n));
        return item;
    };
    // The spans run to the end of the tables, which is right because the item just appended is the
    // last one.
    const auto widen = [&](const ProjectedItem& item) {
        UPDRNG(std::span<const float>(drawing.first).subspan(at(item.first)), item.count, ranges[0], ranges[1]);
        UPDRNG(std::span<const float>(drawing.second).subspan(at(item.first)), item.count, ranges[2], ranges[3]);
    };
    std::vector<float> points;
    for (const int l : lines) {
        float fx = 0.0f, fy = 0.0f, direction = 0.0f;
        const int n = line_configuration(l, position, points, fx, fy, direction);
        if (n < 1) {
            projection_line_error(routine);
            return false;
        }
        ProjectedItem item = append(l, n, segment_elements(l));
        line_into(points, n, std::span<float>(drawing.first).subspan(at(item.first)),
                  std::span<float>(drawing.second).subspan(at(item.first)), fx, fy, direction);
        widen(item);
        drawing.lines.push_back(std::move(item));
    }
    for (const int c : curves) {
        int kind = 0, n = 0;
        // A curve without points is skipped where a line without points ends the work, so the
        // drawing may hold fewer curves than were chosen.
        if (!stored_curve(c, points, kind, n) || n < 1) continue;
        ProjectedItem item = append(c, n, {});
        curve_into(points, n, std::span<float>(drawing.first).subspan(at(item.first)),
                   std::span<float>(drawing.second).subspan(at(item.first)), kind);
        widen(item);
        drawing.curves.push_back(std::move(item));
    }
    const int contour = static_cast<int>(std::min(drawing.contour_first.size(), drawing.contour_second.size()));
    UPDRNG(drawing.contour_first, contour, ranges[0], ranges[1]);
    UPDRNG(drawing.contour_second, contour, ranges[2], ranges[3]);
    return true;
}

void no_drawing_warning() {
    const int unit = IOUNITS.message;
    unit_write(unit, "");
    unit_write(unit, X(12) + "** WARNING **");
    unit_write(unit, X(7) + "No drawing specified");
    unit_write(unit, "");
}

void projection_line_error(std::string_view routine) {
    const int unit = IOUNITS.message;
    unit_write(unit, "");
    unit_write(unit, X(12) + "*** ERROR IN ROUTINE " + std::string(routine) + " ***");
    DialogueCopies d;
    int status = 0;
    TEPUCON(d.file, d.result, d.print_pair, 1, status);
}

// Gives the largest count that neither reads past the complete triples nor writes past either
// table. For n = 10, 24 values and tables of 12, it is 24 / 3 = 8.
int projection_point_count(int n, std::span<const float> points, std::span<float> a, std::span<float> b) {
    return std::clamp(n, 0, static_cast<int>(std::min({points.size() / 3, a.size(), b.size()})));
}

void no_points_error(std::string_view routine, int n, int unit) {
    unit_write(unit, X(5) + "*** ERROR IN ROUTINE " + std::string(routine) + " ***");
    unit_write(unit, X(5) + "NUMBER OF POINTS, NPL MUST BE GREATER THAN ZERO");
    unit_write(unit, X(5) + "NPL = " + I(n, 6));
}

// Widens the given range and never narrows it: 0 to 5 with table values -2 and 7 becomes -2 to 7.
// An empty table leaves it alone, and a NaN in the table is passed over because comparisons with
// it are false.
void UPDRNG(std::span<const float> table, int n, float& minimum, float& maximum) {
    n = std::clamp(n, 0, static_cast<int>(table.size()));
    for (int k = 0; k < n; ++k) {
        minimum = std::min(minimum, table[at(k)]);
        maximum = std::max(maximum, table[at(k)]);
    }
}

// Returns true only when both minima lie below their maxima. Values that were read but refused
// stay in limits and are proposed in the next round.
bool ask_projection_limits(std::string_view heading, char second_axis, std::array<float, 4>& limits) {
    const std::string types[4] = {"R", "R", "R", "R"};
    // For "MIN" and 'x' this gives "Lower plot limit of x-axis (m), XPMIN".
    const auto name = [](std::string_view end, char axis) {
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(axis)));
        return std::string(end == "MIN" ? "Lower" : "Upper") + " plot limit of " + axis + "-axis (m), " + upper + "P" +
               std::string(end);
    };
    const std::string texts[4] = {name("MIN", 'x'), name("MAX", 'x'), name("MIN", second_axis),
                                  name("MAX", second_axis)};
    const double range[8] = {-1.0e10, 1.0e10, -1.0e10, 1.0e10, -1.0e10, 1.0e10, -1.0e10, 1.0e10};
    for (;;) {
        double values[4] = {limits[0], limits[1], limits[2], limits[3]};
        int ints[4] = {0, 0, 0, 0};
        std::string words[4];
        DialogueCopies d;
        int status = 0;
        TEPUPAR(d.file, d.result, d.print_pair, heading, 4, types, texts, range, values, ints, words, status);
        if (status >= 0)
            for (std::size_t k = 0; k < 4; ++k) limits[k] = static_cast<float>(values[k]);
        // The test uses the values after rounding to float, so limits that differ only as doubles
        // are refused: 100000000 and 100000001 become the same float.
        if (status >= 0 && limits[0] < limits[1] && limits[2] < limits[3]) return true;
        show("*** ERROR INPUT ***, Value(s) out of range!");
        if (status >= 0) {
            std::string answer;
            for (const float v : limits) answer += (answer.empty() ? "" : " ") + fmt::brief(v);
            refuse_answer(heading, answer, "each minimum must lie below its maximum");
        }
        // the end of batch input would ask for ever
        if (status < 0 && TEPUGSW(SW_BATCH) != 0) return false;
    }
}

// The plot function receives only the screen flag, so it must see the new limits through the array
// passed here by reference. The limits persist between rounds as the next proposal. The proposed
// answers are yes for the screen and no for the file and new ranges, which together give one
// screen plot and end the loop.
void projection_plot_loop(std::string_view screen_question, std::string_view limits_heading, char second_axis,
                          std::array<float, 4>& limits, const std::function<void(int screen)>& plot) {
    DialogueCopies d;
    for (;;) {
        if (!ask_projection_limits(limits_heading, second_axis, limits)) return;
        int status = 0, present = 1, answer = 0;
        TEPUYNQ(d.file, d.result, d.print_pair, screen_question, present, answer, status);
        if (status < 0) return;
        if (answer == 1) plot(1);
        present = 0;
        TEPUYNQ(d.file, d.result, d.print_pair, "Plot to file ?", present, answer, status);
        if (status < 0) return;
        if (answer == 1) plot(0);
        present = 0;
        TEPUYNQ(d.file, d.result, d.print_pair, "Do you want to set NEW RANGES on plot?", present, answer, status);
        if (status < 0 || answer != 1) return;
    }
}

}  // namespace pelhor
