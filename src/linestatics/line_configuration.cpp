#include "linestatics/line_configuration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "dialogue/questions.h"
#include "linestatics/catenary_line.h"
#include "linestatics/current_segment.h"
#include "linestatics/finite_element_line.h"
#include "model/printouts.h"
#include "model/system_data.h"
#include "numerics/geometry.h"
#include "numerics/interpolation.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

// LICONF's line wherever its fairlead stands.
void configure_line(int line, int ibcond, float x3_anchor, float x3_fairlead, int single_element, int ncur,
                    std::span<const float> zlev, std::span<const float> v_in, std::span<const float> v_normal,
                    float rho, FArray<float>& coords, FArray<float>& tension, FArray<float>& angle,
                    FArray<float>& shortfall, float& xhor, float& tens, float& th, float& tn, float& tv, float& susp,
                    float& grounded, float& tanch, int idefa, float& fangle, int& touchdown, int unit, int& status) {
    MooringDat& m = MOORING_DAT;
    // a line or characteristic number outside the tables has no input type to go by
    const int c = line >= 1 && line <= MAX_LINES ? m.lichar(line) : 0;
    const int linpty = c >= 1 && c <= MAX_CHARACTERISTICS ? m.linpty(c) : 0;
    if (linpty == 2) {
        const int nbuoy = std::clamp(SYSDIM.buoys_in_use, 0, MAX_BUOYS);
        // A buoyed line on a bed in a current may come down to the bed above its buoy, lie there and rise
        // again: the catenary method's one touch-down point cannot give it. It is laid as it lies, however
        // often it touches the bed (or not at all), on a mesh of its own: by distance, by tension and in
        // its table alike, so that each gives the others' line whatever the drawing elements (the one
        // touch-down point sums the current's load over those, and where it failed on one question and
        // not on another the two answers could stand tens of metres apart); the one touch-down point
        // only where the laying as it lies finds no line. With a stiff segment or its fairlead above the
        // water the catenary is tried quietly first, then the cable model of the same line; where neither
        // gives the line, the catenary's own words. A line the catenary method lays as it lies (still
        // water) needs no other model.
        const bool buoyed =
            buoyed_on_bed(c) && !laid_by_catenaries(c, x3_anchor, x3_fairlead, ncur, v_in, v_normal, zlev);
        const bool laid =
            buoyed && laid_by_catenaries(c, x3_anchor, x3_fairlead, ncur, v_in, v_normal, zlev, true);
        const float xhor_in = xhor, tens_in = tens, fangle_in = fangle;
        // the distance or tension asked, and the fairlead angle's start, for another try
        const auto restore = [&] {
            xhor = xhor_in;
            tens = tens_in;
            fangle = fangle_in;
        };
        const auto catenary = [&](int to, bool as_it_lies = false) {
            return LICON1(ibcond, x3_anchor, x3_fairlead, m.nseg(c), single_element, m.ibotco(c), m.anbot(c),
                          m.fric(c), m.seg_int, m.seg_real, m.firstseg(c), nbuoy, m.buoy_int, m.buoy_real, ncur, v_in,
                          v_normal, zlev, rho, coords, tension, angle, shortfall, xhor, tens, th, tv, susp, grounded,
                          tanch, idefa, fangle, touchdown, to, {}, as_it_lies);
        };
        // the one touch-down point standing in for the laying as it lies meets its independence of the
        // drawing elements: on a mesh of its own, its nodes given back on the user's; so is every other
        // line in a current (the current's load summed on the drawing elements moved the line with them)
        const auto one_touchdown = [&](int to) {
            return one_touchdown_on_own_mesh(ibcond, x3_anchor, x3_fairlead, m.nseg(c), single_element, m.ibotco(c),
                                             m.anbot(c), m.fric(c), m.seg_int, m.seg_real, m.firstseg(c), nbuoy,
                                             m.buoy_int, m.buoy_real, ncur, v_in, v_normal, zlev, rho, coords, tension,
                                             angle, shortfall, xhor, tens, th, tv, susp, grounded, tanch, idefa,
                                             fangle, touchdown, to);
        };
        if (laid) {
            status = catenary(-1, true);
            if (status == 0 || status == LINE_BUOY_ABOVE_SURFACE || status == LINE_CLIMBS_ABOVE_FAIRLEAD) return;
            // Where the laying as it lies finds no line at this distance or tension (a slack line on a
            // steep bed near its least tension, which its search can miss), the one touch-down point's
            // line where it gives one; else the words of still water.
            const int as_laid = status;
            restore();
            status = one_touchdown(-1);
            if (status >= 0) {
                if (status != 0) {
                    restore();
                    status = one_touchdown(unit);
                }
                return;
            }
            restore();
            if (ibcond == 2) {
                status = catenary(unit, true);
                return;
            }
            // by tension neither gives a line: said as by distance
            unit_write(unit, "***** ERROR IN ROUTINE LICON1 *****");
            unit_write(unit, "NO LINE CONFIGURATION AT THE TENSION" + fmt::F(tens / 1000.0f, 10, 2) + " KN");
            status = as_laid;
            return;
        }
        status = one_touchdown(buoyed ? -1 : unit);
        if (buoyed && status != 0) {
            if (status < 0) {
                xhor = xhor_in;
                tens = tens_in;
                const int fe = finite_element_laid_line(line, ibcond, x3_anchor, x3_fairlead, ncur, zlev, v_in,
                                                        v_normal, coords, tension, angle, shortfall, xhor, tens, th,
                                                        tn, tv, susp, grounded, tanch, fangle, touchdown, unit);
                // a catenary failing for another reason is the cable model's only where that lays the
                // line on the bed above its buoy
                if (fe == 0 && (status == LINE_THROUGH_SEABED || lies_on_bed_above_buoy(c, coords, x3_anchor))) {
                    // the fairlead angle from the vertical as the catenary gives it
                    fangle = std::atan2(th, tv);
                    status = 0;
                    return;
                }
            }
            restore();
            status = one_touchdown(unit);
        }
    } else if (linpty == 3) {
        status = LICON2(line, ibcond, x3_anchor, x3_fairlead, ncur, zlev, v_in, v_normal, coords, tension, angle,
                        shortfall, xhor, tens, th, tn, tv, susp, grounded, tanch, idefa, fangle, touchdown, unit);
    } else {
        unit_write(unit, "***** Wrong value: LINPTY=" + fmt::I(linpty, 3) + " *****");
        // the outputs stay as they were; the status tells the caller that nothing was computed
        status = -1;
    }
}

}  // namespace

void LICONF(int line, int ibcond, float x3_anchor, float x3_fairlead, int single_element, int ncur,
            std::span<const float> zlev, std::span<const float> v_in, std::span<const float> v_normal, float rho,
            FArray<float>& coords, FArray<float>& tension, FArray<float>& angle, FArray<float>& shortfall,
            float& xhor, float& tens, float& th, float& tn, float& tv, float& susp, float& grounded, float& tanch,
            int idefa, float& fangle, int& touchdown, int unit, int& status) {
    // A fairlead standing below the plane of the bed rising towards it, whichever model lays the line:
    // a fairlead in the ground has no line. Asked by distance, refused at once; by tension, where the
    // line found reaches there; a fairlead in the ground at every distance at once however asked.
    const int c = line >= 1 && line <= MAX_LINES ? MOORING_DAT.lichar(line) : 0;
    const int linpty = c >= 1 && c <= MAX_CHARACTERISTICS ? MOORING_DAT.linpty(c) : 0;
    const double meets_bed = linpty == 2 || linpty == 3 ? fairlead_meets_bed_at(c, x3_anchor, x3_fairlead)
                                                        : std::numeric_limits<double>::infinity();
    if ((ibcond == 2 && xhor > meets_bed) || !(meets_bed > 0.0)) {
        status = LINE_FAIRLEAD_IN_BED;
        return;
    }
    configure_line(line, ibcond, x3_anchor, x3_fairlead, single_element, ncur, zlev, v_in, v_normal, rho, coords,
                   tension, angle, shortfall, xhor, tens, th, tn, tv, susp, grounded, tanch, idefa, fangle, touchdown,
                   unit, status);
    if (ibcond == 1 && status >= 0 && xhor > meets_bed) status = LINE_FAIRLEAD_IN_BED;
}

namespace {

// One element of a line hanging from its fairlead: its unstretched length, weight in water per metre,
// axial stiffness and the point force (a buoy's, positive down) at its lower end.
struct HangingElement {
    double length = 0.0, weight = 0.0, force = 0.0;
    CatenarySegment stiffness;
    bool stiff = false;  // a rigid element does not stretch
};

// The strain of an element at the tension t (N): 0 for a rigid element, one without stiffness or a
// tension of 0 or less.
double element_strain(const HangingElement& e, double t) {
    if (e.stiff || t <= 0.0) return 0.0;
    if (e.stiffness.iea <= 1 && e.stiffness.ea() <= 0.0f) return 0.0;
    float eps = 0.0f, ea = 0.0f;
    segment_strain(e.stiffness, static_cast<float>(t), eps, ea);
    return std::isfinite(eps) ? std::max(static_cast<double>(eps), 0.0) : 0.0;
}

// The weight in water (N) of the top `hanging` m (unstretched) of the elements, the forces at their
// lower ends included, and the stretched length (m) of that part when it hangs straight down with no
// tension at its lower end. Each element stretched at the mean of its end tensions.
void hanging_part(const std::vector<HangingElement>& elements, double hanging, double& weight, double& stretched) {
    weight = 0.0;
    stretched = 0.0;
    double s = 0.0;
    std::size_t n = 0;
    while (n < elements.size() && s < hanging) s += elements[n++].length;
    // from the lowest hanging element up: its lower end carries nothing of the line below it
    double below = 0.0;
    s = 0.0;
    for (std::size_t k = 0; k < n; ++k) s += elements[k].length;
    for (std::size_t k = n; k-- > 0;) {
        const HangingElement& e = elements[k];
        const double top_of = s - e.length, part = std::min(s, hanging) - top_of;
        if (s <= hanging) below += e.force;
        const double upper = below + e.weight * part;
        stretched += part * (1.0 + element_strain(e, 0.5 * (below + upper)));
        below = upper;
        s = top_of;
    }
    weight = below;
}

}  // namespace

float slack_line(int line, float x3_anchor, float x3_fairlead, float xhor, float tens, FArray<float>& coords,
                 FArray<float>& tension, FArray<float>& angle, FArray<float>& shortfall, float& excess) {
    MooringDat& m = MOORING_DAT;
    const int c = line >= 1 && line <= MAX_LINES ? m.lichar(line) : 0;
    int first = 0, last = -1;
    if (c < 1 || c > MAX_CHARACTERISTICS || (m.linpty(c) != 2 && m.linpty(c) != 3) ||
        !characteristic_segments(c, first, last))
        return -1.0f;
    int nodes = 1;
    double length = 0.0;
    for (int k = first; k <= last; ++k) {
        nodes += std::max(m.nel(k), 0);
        length += m.sleng(k);
    }
    const double drop = std::max(x3_anchor - x3_fairlead, 0.0f);
    coords.resize(3, nodes);
    for (FArray<float>* a : {&tension, &angle, &shortfall}) a->resize(nodes);
    // the length left over with the hanging part unstretched, until the stretch is known
    excess = static_cast<float>(xhor < 0.0f ? 0.0 : length - std::min(drop, length) - xhor);

    // The elements from the fairlead down to the bed as laid unstretched, with the buoys there.
    std::vector<HangingElement> elements;
    {
        double s = 0.0;
        for (int k = last; k >= first && s < drop; --k) {
            const int nel = std::max(m.nel(k), 0);
            HangingElement e;
            e.length = nel > 0 ? m.sleng(k) / nel : 0.0;
            e.weight = m.uwiw(k);
            // the element cable model takes the constant stiffness of the diameter and modulus
            if (m.linpty(c) == 3) {
                e.stiffness.iea = 1;
                e.stiffness.force[0] = 0.7853982f * m.dia(k) * m.dia(k) * m.emod(k) * m.emfact(k);
            } else {
                segment_stiffness(m.seg_int, m.seg_real, k, e.stiffness);
                e.stiff = m.seg_int(1, k) == 1;
            }
            for (int el = 1; el <= nel; ++el) {
                elements.push_back(e);
                s += e.length;
            }
            // a buoy at the segment's lower end, where that end hangs
            const int b = m.ibuoy(k);
            if (b > 0 && b <= MAX_BUOYS && s < drop && !elements.empty()) {
                const int n = m.nfz(b);
                float force = 0.0f;
                int st = -3;
                if (n >= 1 && n <= MAX_BUOY_FORCE_POINTS)
                    LINEEX(std::span<const float>(&m.buoy_real(1, b), static_cast<std::size_t>(n)),
                           std::span<const float>(&m.buoy_real(n + 1, b), static_cast<std::size_t>(n)), n,
                           x3_fairlead + static_cast<float>(s), 0.0f, 0.0f, 2, 2, force, st, -1);
                // a buoy's lift holds the line up: it does not hang straight
                if (st >= 0 && force < 0.0f) return -2.0f;
                if (st >= 0) elements.back().force += force;
            }
        }
    }
    // The hanging length: stretched by its own weight it reaches the bed (or, too short to, the whole
    // line hangs). Its stretched length grows with it at least as fast: Newton's steps kept inside the
    // bracket, halving where a step leaves it.
    double weight = 0.0, stretched = 0.0;
    double hanging = std::min(drop, length);
    hanging_part(elements, hanging, weight, stretched);
    if (stretched > drop) {
        double lo = 0.0, hi = hanging;
        for (int it = 0; it < 100 && hi - lo > 1.0e-9 * std::max(drop, 1.0); ++it) {
            (stretched > drop ? hi : lo) = hanging;
            const double slope = 1.0 + element_strain(elements.front(), weight);
            double next = hanging - (stretched - drop) / slope;
            if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
            hanging = next;
            hanging_part(elements, hanging, weight, stretched);
            if (std::fabs(stretched - drop) < 1.0e-7 * std::max(drop, 1.0)) break;
        }
    }

    // a line too short to reach the bed hangs whole
    const bool hangs_whole = hanging >= length && stretched < drop - 1.0e-6 * std::max(drop, 1.0);

    if (xhor < 0.0f) xhor = static_cast<float>(std::max(length - hanging, 0.0));
    const double spare = length - hanging - xhor;
    excess = static_cast<float>(spare);
    // a line too short for the distance (not slack) is still drawn to its anchor along the bed
    const double fold = std::max(spare, 0.0) / 2.0;
    const double stretch = spare < 0.0 && length > hanging ? xhor / (length - hanging) : 1.0;
    // node n at the unstretched length `along` from the fairlead, `depth` below it; its tension that of
    // the fairlead less the weight hung above it
    const auto place = [&](int n, double along, double depth, double above) {
        const double on_bed = along - hanging;
        const bool hangs = hangs_whole || on_bed < 0.0;
        coords(1, n) = static_cast<float>(hangs || on_bed <= 0.0 ? 0.0
                                          : on_bed <= fold       ? -on_bed
                                                                 : (on_bed - 2.0 * fold) * stretch);
        coords(2, n) = 0.0f;
        coords(3, n) = x3_fairlead + static_cast<float>(std::min(depth, drop));
        angle(n) = hangs ? 0.0f : on_bed < fold ? -PI_F / 2 : PI_F / 2;
        tension(n) = hangs ? std::max(tens - static_cast<float>(above), 0.0f) : 0.0f;
        shortfall(n) = 0.0f;
    };
    // down the hanging part, each element stretched at the mean of its end tensions
    double s = 0.0, depth = 0.0, above = 0.0;
    int node = nodes;
    place(node, s, depth, above);
    std::size_t k = 0;
    for (int seg = last; seg >= first; --seg) {
        const int nel = std::max(m.nel(seg), 0);
        const double dl = nel > 0 ? m.sleng(seg) / nel : 0.0;
        for (int el = 1; el <= nel; ++el, ++k) {
            const double part = std::clamp(hanging - s, 0.0, dl);
            if (part > 0.0 && k < elements.size()) {
                const double upper = weight - above, lower = upper - elements[k].weight * part;
                depth += part * (1.0 + element_strain(elements[k], 0.5 * (upper + lower)));
                above += elements[k].weight * part + (s + dl <= hanging ? elements[k].force : 0.0);
            }
            s += dl;
            place(--node, s, depth, above);
        }
    }
    return static_cast<float>(weight);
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
