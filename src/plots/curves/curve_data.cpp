#include "plots/curves/curve_data.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/prompt.h"
#include "dialogue/questions.h"
#include "linestatics/line_data.h"
#include "linestatics/line_selection.h"
#include "model/error_reporter.h"
#include "model/parameter_questions.h"
#include "numerics/geometry.h"
#include "plots/curves/projection_setup.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

using fmt::I;
using fmt::X;

CurveDat CURVE_DAT;

void CurveDat::reset() {
    NCURV = 0;
    for (auto& t : CURTXT) t.assign(CURVE_TEXT_LENGTH, ' ');
    CURPTS.fill(0.0f);
    CURHDR.fill(0);
}

std::array<float, 3> CurveDat::global_point(int c, int k, float x1, float x2, float heading) const {
    const int p = first_index(c) + k - 1;
    std::array<float, 3> g{CURPTS(1, p), CURPTS(2, p), CURPTS(3, p)};
    if (kind(c) == CURVE_LOCAL) ROTTRA(x1, x2, heading, CURPTS(1, p), CURPTS(2, p), g[0], g[1]);
    return g;
}

namespace {

float distance3(const float* a, const float* b) {
    const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void heading_line(std::string_view text) {
    const std::string lines[1] = {std::string(text)};
    TEPUWBL(1, 1, 1, lines);
}

// "MOORING LINE" (1) or "PREDEFINED CURVE" (2); 0 when the question ended.
int curve_type(DialogueCopies& d) {
    const std::string options[2] = {fixed("MOORING LINE", 72), fixed("PREDEFINED CURVE", 72)};
    for (;;) {
        std::string title = fixed("WHAT TYPE OF CURVE ?", 80);
        int choice = 1, status = 0;
        MENU(d.file, d.result, d.print_pair, title, 2, options, 0, choice, status);
        if (status < 0) return 0;
        if (choice == 1 || choice == 2) return choice;
    }
}

void tabulated_line(int line) {
    ERRLIN("GETCUR", "Line" + I(line, 3) + ": its characteristic is a table, which holds no line shape", SEV_ERROR);
}

// The nodes of a mooring line at the vessel position, in global axes, into nodes(3, count): the line
// from its fairlead, placed with the whole position (roll and pitch too) as the line statics place it,
// to its anchor, at the fairlead-to-anchor distance of that position.
// Returns 0, or -1 after a failed computation (reported by the line statics) or allocation.
int mooring_line_nodes(int line, std::span<const float, 6> position, FArray<float>& coords) {
    std::vector<float> xyz;
    float fx = 0, fy = 0, direction = 0;
    const int count = line_configuration(line, position, xyz, fx, fy, direction);
    if (count == LINE_TABULATED) {
        tabulated_line(line);
        return -1;
    }
    if (count == LINE_SLACK_BUOYED) {
        ERRLIN("GETCUR", "Line" + I(line, 3) + " lies slack, held up by a buoy: its shape is not found", SEV_ERROR);
        return -1;
    }
    if (count < 1) {
        ERRLIN("GETCUR", "Line" + I(line, 3) + ": no configuration found at its distance from the anchor", SEV_ERROR);
        return -1;
    }
    try {
        coords.resize(3, count);
    } catch (const std::bad_alloc&) {
        ERRLIN("GETCUR", "Allocation error", SEV_ERROR);
        return -2;
    }
    // from the line's own plane (along the line from the fairlead, across, down) to global axes
    const float heading = position[5];
    float gx = 0, gy = 0;
    ROTTRA(position[0], position[1], heading, fx, fy, gx, gy);
    const float turn = heading + direction;
    for (int k = 1; k <= count; ++k) {
        const std::size_t i = static_cast<std::size_t>(3 * (k - 1));
        ROTTRA(gx, gy, turn, xyz[i], xyz[i + 1], coords(1, k), coords(2, k));
        coords(3, k) = xyz[i + 2];
    }
    return 0;
}

}  // namespace

void GETCUR(int msg_unit, int line_flag, const CurveDat& store, std::span<const float, 6> position, int& capacity,
            int& first_node, int& count, int& start, float& arc, std::string& text, std::span<float> points,
            int& status) {
    status = 0;
    count = 0;
    arc = 0.0f;
    DialogueCopies d;
    auto failed = [&] {
        unit_write(msg_unit, "");
        unit_write(msg_unit, X(7) + "***** ERROR IN ROUTINE GETCUR *****");
        status = -1;
    };

    const int type = line_flag != 0 ? 1 : curve_type(d);
    if (type == 0) return failed();

    int curve = 0, line = 0, nodes = 0;
    if (type == 1) {
        heading_line("SELECT LINE NUMBER");
        const SysDim& dim = SYSDIM;
        const int in_use = std::clamp(dim.lines_in_use, 0, MAX_LINES);
        std::vector<int> list;
        for (int k = 1; k <= in_use; ++k) list.push_back(MOORING_DAT.line_list(k));
        const int nl = list.empty() ? 1 : std::max(1, *std::max_element(list.begin(), list.end()));
        std::vector<int> chosen(1, 0);
        std::string prompt, help;
        int chosen_count = 0, st = 0;
        REAMIL(nl, static_cast<int>(list.size()), list, chosen_count, chosen, 1, 1, prompt, 80, help, 72, msg_unit,
               st);
        line = chosen[0];
        // a line outside the tables or without a characteristic has no geometry to select
        if (st < 0 || chosen_count < 1 || line < 1 || line > MAX_LINES) return failed();
        const int c = MOORING_DAT.lichar(line);
        if (c < 1 || c > MAX_CHARACTERISTICS) return failed();
        // a table of tensions holds no line to store or measure
        if (MOORING_DAT.linpty(c) != 2 && MOORING_DAT.linpty(c) != 3) {
            tabulated_line(line);
            return failed();
        }
        nodes = MOORING_DAT.nnel(c) + 1;
        first_node = 1;
        text = fixed("Mooring line" + I(line, 2), CURVE_TEXT_LENGTH);
    } else {
        if (store.NCURV < 1) {
            PELERR("GETCUR", std::nullopt, "No curves exist", SEV_WARNING, msg_unit);
            status = -1;
            return;
        }
        std::vector<std::string> list{"PRE-DEFINED CURVES"};
        for (int c = 1; c <= store.NCURV; ++c) list.push_back(I(c, 2) + "   " + store.CURTXT[c - 1]);
        TEPUWBL(1, 1, static_cast<int>(list.size()), list);
        curve = 1;
        int st = 0;
        ask_int_parameter(d.file, d.result, d.print_pair, "Curve number", curve, 1, store.NCURV, st);
        if (st < 0 || curve < 1 || curve > store.NCURV) return failed();
        nodes = store.nodes(curve);
        first_node = store.first_node(curve);
        text = fixed(store.CURTXT[curve - 1], CURVE_TEXT_LENGTH);
    }

    // a curve of one node has no segment, and the node questions would have no valid answer
    const int room = std::min(capacity, static_cast<int>(points.size() / 3));
    if (nodes < 2 || room < 2) return failed();

    // START NODE and END NODE: a stretch of at least two nodes that fits the work area
    start = first_node;
    int st = 0;
    ask_int_parameter(d.file, d.result, d.print_pair, "START NODE", start, first_node, first_node + nodes - 2, st);
    if (st < 0 || start < first_node || start > first_node + nodes - 2) return failed();
    const int last_allowed = std::min(first_node + nodes - 1, room + start - 1);
    int end = last_allowed;
    ask_int_parameter(d.file, d.result, d.print_pair, "END NODE", end, start + 1, last_allowed, st);
    if (st < 0 || end < start + 1 || end > last_allowed) return failed();
    const int n = end - start + 1;
    const int skip = start - first_node;   // points of the curve before the start node

    if (type == 2) {
        for (int k = 1; k <= n; ++k) {
            const auto g = store.global_point(curve, skip + k, position[0], position[1], position[5]);
            std::copy(g.begin(), g.end(), points.begin() + 3 * (k - 1));
        }
        const int first = store.first_index(curve);
        for (int k = 1; k <= skip; ++k) arc += distance3(&store.CURPTS(1, first + k - 1), &store.CURPTS(1, first + k));
    } else {
        FArray<float> coords;
        const int r = mooring_line_nodes(line, position, coords);
        if (r == -2) {
            status = -1;
            return;
        }
        if (r < 0 || coords.size2() < skip + n) return failed();
        for (int k = 1; k <= n; ++k)
            for (int i = 1; i <= 3; ++i) points[static_cast<std::size_t>(3 * (k - 1) + i - 1)] = coords(i, skip + k);
        for (int k = 1; k <= skip; ++k) arc += distance3(&coords(1, k), &coords(1, k + 1));
    }
    count = n;
    capacity -= n;
}

}  // namespace pelhor
