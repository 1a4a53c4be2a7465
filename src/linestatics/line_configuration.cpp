#include "linestatics/line_configuration.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "dialogue/questions.h"
#include "linestatics/catenary_line.h"
#include "linestatics/finite_element_line.h"
#include "model/printouts.h"
#include "model/system_data.h"
#include "numerics/geometry.h"
#include "numerics/interpolation.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

void LICONF(int line, int ibcond, float x3_anchor, float x3_fairlead, int single_element, int ncur,
            std::span<const float> zlev, std::span<const float> v_in, std::span<const float> v_normal, float rho,
            FArray<float>& coords, FArray<float>& tension, FArray<float>& angle, FArray<float>& shortfall,
            float& xhor, float& tens, float& th, float& tn, float& tv, float& susp, float& grounded, float& tanch,
            int idefa, float& fangle, int& touchdown, int unit, int& status) {
    MooringDat& m = MOORING_DAT;
    // a line or characteristic number outside the tables has no input type to go by
    const int c = line >= 1 && line <= MAX_LINES ? m.lichar(line) : 0;
    const int linpty = c >= 1 && c <= MAX_CHARACTERISTICS ? m.linpty(c) : 0;
    if (linpty == 2) {
        const int nbuoy = std::clamp(SYSDIM.buoys_in_use, 0, MAX_BUOYS);
        status = LICON1(ibcond, x3_anchor, x3_fairlead, m.nseg(c), single_element, m.ibotco(c), m.anbot(c), m.fric(c),
                        m.seg_int, m.seg_real, m.firstseg(c), nbuoy, m.buoy_int, m.buoy_real, ncur, v_in, v_normal,
                        zlev, rho, coords, tension, angle, shortfall, xhor, tens, th, tv, susp, grounded, tanch, idefa,
                        fangle, touchdown, unit);
    } else if (linpty == 3) {
        status = LICON2(line, ibcond, x3_anchor, x3_fairlead, ncur, zlev, v_in, v_normal, coords, tension, angle,
                        shortfall, xhor, tens, th, tn, tv, susp, grounded, tanch, idefa, fangle, touchdown, unit);
    } else {
        unit_write(unit, "***** Wrong value: LINPTY=" + fmt::I(linpty, 3) + " *****");
        // the outputs stay as they were; the status tells the caller that nothing was computed
        status = -1;
    }
}

float slack_line(int line, float x3_anchor, float x3_fairlead, float xhor, float tens, FArray<float>& coords,
                 FArray<float>& tension, FArray<float>& angle, FArray<float>& shortfall, float& excess) {
    MooringDat& m = MOORING_DAT;
    const int c = line >= 1 && line <= MAX_LINES ? m.lichar(line) : 0;
    int first = 0, last = -1;
    if (c < 1 || c > MAX_CHARACTERISTICS || (m.linpty(c) != 2 && m.linpty(c) != 3) ||
        !characteristic_segments(c, first, last))
        return -1.0f;
    int nodes = 1;
    float length = 0.0f;
    for (int k = first; k <= last; ++k) {
        nodes += std::max(m.nel(k), 0);
        length += m.sleng(k);
    }
    const float drop = std::max(x3_anchor - x3_fairlead, 0.0f);
    if (xhor < 0.0f) xhor = std::max(length - drop, 0.0f);
    excess = length - drop - xhor;
    // a line too short for the distance (not slack) is still drawn to its anchor along the bed
    const float fold = std::max(excess, 0.0f) / 2.0f;
    const float stretch = excess < 0.0f && length > drop ? xhor / (length - drop) : 1.0f;
    coords.resize(3, nodes);
    for (FArray<float>* a : {&tension, &angle, &shortfall}) a->resize(nodes);
    // node n at the length s from the fairlead; its tension that of the weight hung above it
    float weight = 0.0f;
    const auto place = [&](int n, float s) {
        const float on_bed = s - drop;
        coords(1, n) = on_bed <= 0.0f ? 0.0f : on_bed <= fold ? -on_bed : (on_bed - 2.0f * fold) * stretch;
        coords(2, n) = 0.0f;
        coords(3, n) = x3_fairlead + std::min(s, drop);
        angle(n) = on_bed < 0.0f ? 0.0f : on_bed < fold ? -PI_F / 2 : PI_F / 2;
        tension(n) = on_bed < 0.0f ? std::max(tens - weight, 0.0f) : 0.0f;
        shortfall(n) = 0.0f;
    };
    int node = nodes;
    float s = 0.0f;
    place(node, s);
    for (int k = last; k >= first; --k) {
        const int nel = std::max(m.nel(k), 0);
        const float dl = nel > 0 ? m.sleng(k) / static_cast<float>(nel) : 0.0f;
        for (int e = 1; e <= nel; ++e) {
            weight += m.uwiw(k) * std::clamp(drop - s, 0.0f, dl);
            s += dl;
            place(--node, s);
        }
        // a buoy at the segment's lower end, where that end hangs
        const int b = m.ibuoy(k);
        if (b > 0 && b <= MAX_BUOYS && s < drop) {
            const int n = m.nfz(b);
            float force = 0.0f;
            int st = -3;
            if (n >= 1 && n <= MAX_BUOY_FORCE_POINTS)
                LINEEX(std::span<const float>(&m.buoy_real(1, b), static_cast<std::size_t>(n)),
                       std::span<const float>(&m.buoy_real(n + 1, b), static_cast<std::size_t>(n)), n,
                       coords(3, node), 0.0f, 0.0f, 2, 2, force, st, -1);
            // a buoy's lift holds the line up: it does not hang straight
            if (st >= 0 && force < 0.0f) return -2.0f;
            if (st >= 0) weight += force;
            place(node, s);
        }
    }
    return weight;
}

bool lies_slack(int line, float x3_anchor, float x3_fairlead, float xhor, float tens, FArray<float>& coords,
                FArray<float>& tension, FArray<float>& angle, FArray<float>& shortfall) {
    float excess = 0.0f;
    const float limit = slack_line(line, x3_anchor, x3_fairlead, xhor, tens, coords, tension, angle, shortfall, excess);
    return limit >= 0.0f && tens <= limit;
}

namespace {

void profile_header(int unit, float title_tension) {
    const std::string in(3, ' ');
    unit_write(unit, "");
    unit_write(unit, "");
    unit_write(unit, in + "Line profile for tension" + fmt::F(title_tension / 1000.0f, 10, 1) + " kN");
    unit_write(unit, in + std::string(37, '-'));
    unit_write(unit, "");
    unit_write(unit, in + "Distance from  Depth (m)  Lateral   Tension (kN)   Angle from");
    unit_write(unit, in + "fairlead (m)             displ. (m) in line plane  vertical (deg)");
    unit_write(unit, "");
}

}  // namespace

void PRLPRO(std::span<const float> distance, std::span<const float> lateral, std::span<const float> depth,
            std::span<const float> tension, std::span<const float> angle, int nodes, float title_tension, int nseg,
            const FArray<int>& seg_int, int first_segment, int touchdown, const UnitList& units, float pi) {
    // Rows from the fairlead down: the top segment gives its elements plus one rows, each other segment
    // its elements; a count that runs past the node arrays ends the table.
    struct Row {
        int node;
        const char* label;
    };
    std::vector<Row> rows;
    const int n_avail = std::min({nodes, static_cast<int>(distance.size()), static_cast<int>(lateral.size()),
                                  static_cast<int>(depth.size()), static_cast<int>(tension.size()),
                                  static_cast<int>(angle.size())});
    int node = n_avail;
    for (int k = nseg; k >= 1 && node >= 1; --k) {
        const int slot = first_segment + k - 1;
        if (!seg_int.in_range(2, slot)) break;
        const int count = std::max(seg_int(2, slot), 0) + (k == nseg ? 1 : 0);
        for (int r = 1; r <= count && node >= 1; ++r, --node) {
            const char* label = "";
            if (node == 1) label = " - Anchor";
            else if (r == count) label = " - Segm. connect.";
            else if (node == touchdown) label = " - Touch-down";
            rows.push_back({node, label});
        }
    }
    const float degrees = 180.0f / pi;
    const auto write_table = [&](int unit, bool screen) {
        profile_header(unit, title_tension);
        int counter = 7;
        for (const Row& row : rows) {
            ++counter;
            if (screen && counter % 19 == 0) {
                int file = 0, result = 0, status = 0;
                std::array<int, 2> pair{};
                TEPUCON(file, result, pair, 1, status);
            }
            const auto i = static_cast<std::size_t>(row.node - 1);
            unit_write(unit, std::string(3, ' ') + fmt::F(distance[i], 8, 2) + fmt::F(depth[i], 7, 2) +
                                 fmt::F(lateral[i], 7, 2) + fmt::F(tension[i] / 1000.0f, 7, 1) +
                                 fmt::F(angle[i] * degrees, 7, 2) + row.label);
        }
    };
    const int screen = units(2), report = units(4);
    write_table(screen, true);
    if (screen == report) return;
    int file = 0, result = 0, present = 0, answer = 0, status = 0;
    std::array<int, 2> pair{};
    TEPUYNQ(file, result, pair, "Results to file ?", present, answer, status);
    if (status >= 0 && answer == 1) write_table(report, false);
}

}  // namespace pelhor
