#include "linestatics/line_configuration.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "dialogue/questions.h"
#include "linestatics/catenary_line.h"
#include "linestatics/finite_element_line.h"
#include "model/system_data.h"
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
