#include "linestatics/catenary_line.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "dialogue/questions.h"
#include "linestatics/catenary_model.h"
#include "linestatics/current_load.h"
#include "linestatics/finite_element_line.h"
#include "linestatics/laid_line.h"
#include "linestatics/line_integration.h"
#include "linestatics/range_question.h"
#include "linestatics/tension_search.h"
#include "model/error_reporter.h"
#include "model/system_data.h"
#include "numerics/geometry.h"
#include "numerics/interpolation.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

constexpr float QUARTER_PI = 0.7853982f;

void input_error(int ibcond, int idefa, int nseg, int nnel, int unit) {
    unit_write(unit, "***** ERROR INPUT PARAMETERS *****");
    unit_write(unit, "IBCOND = " + fmt::I(ibcond, 5));
    unit_write(unit, "IDEFA  = " + fmt::I(idefa, 5));
    unit_write(unit, "NSEG   = " + fmt::I(nseg, 5));
    unit_write(unit, "NNEL   = " + fmt::I(nnel, 5));
    unit_write(unit, "***** ERROR IN ROUTINE LICON1 *****");
}

}  // namespace

void segment_stiffness(const FArray<int>& seg_int, const FArray<float>& seg_real, int slot, CatenarySegment& s) {
    const int nea = std::min(seg_int(4, slot), CATENARY_MAX_TABLE);
    const float dia = seg_real(2, slot), emod = seg_real(3, slot), emfact = seg_real(4, slot);
    const float area = QUARTER_PI * dia * dia;
    if (nea <= 1) {
        s.iea = 1;
        s.force[0] = emod * emfact * area;
    } else {
        s.iea = nea;
        for (int p = 1; p <= s.iea; ++p) {
            s.force[static_cast<std::size_t>(p - 1)] = seg_real(9 + p, slot) * emfact * area;
            s.strain[static_cast<std::size_t>(p - 1)] = seg_real(9 + nea + p, slot);
        }
    }
}

namespace {

// The solver's own tables of the line, in its frame: heights up, the in-plane current along +X from
// the anchor; its controls for the boundary condition ibcond (tens, xhor, fangle as LICON1 has them).
void assemble_line(int ibcond, float x3_anchor, float x3_fairlead, int nseg, int single_element, int ibotco,
                   float anbot, float fric, const FArray<int>& seg_int, const FArray<float>& seg_real,
                   int first_segment, int nbuoy, const FArray<int>& buoy_int, const FArray<float>& buoy_real,
                   int ncur, std::span<const float> v1, std::span<const float> v2, std::span<const float> zlev,
                   float rho, float tens, float xhor, int idefa, float fangle, const CatenaryAccuracy& accuracy,
                   CatenaryLine& line) {
    line.seg.resize(static_cast<std::size_t>(nseg));
    for (int k = 1; k <= nseg; ++k) {
        const int slot = first_segment + k - 1;
        CatenarySegment& s = line.seg[static_cast<std::size_t>(k - 1)];
        s.ieltyp = seg_int(1, slot);
        const int nel = single_element == 1 ? 1 : seg_int(2, slot);
        s.ibuoy = seg_int(3, slot);
        const float sleng = seg_real(1, slot), dia = seg_real(2, slot);
        const float uwiw = seg_real(5, slot);
        const float watfac = seg_real(6, slot) != 0.0f ? seg_real(6, slot) : 1.0f;
        s.W = uwiw / watfac;
        s.B = s.W - uwiw;
        s.cdnf = 0.5f * rho * dia * seg_real(7, slot);
        s.cdlf = 0.5f * rho * dia * seg_real(8, slot);
        s.slgth = sleng;
        segment_stiffness(seg_int, seg_real, slot, s);
        s.iel1 = line.nnel + 1;
        line.nnel += std::max(nel, 0);
        s.iel2 = line.nnel;
        line.smslin += sleng;
    }
    line.buoy.resize(static_cast<std::size_t>(std::clamp(nbuoy, 0, std::min(buoy_int.size2(), buoy_real.size2()))));
    for (std::size_t b = 0; b < line.buoy.size(); ++b) {
        CatenaryBuoy& by = line.buoy[b];
        const int col = static_cast<int>(b) + 1;
        by.nfz = std::clamp(buoy_int(1, col), 0, CATENARY_MAX_BUOY_POINTS);
        for (int p = 1; p <= by.nfz; ++p) {
            by.z[static_cast<std::size_t>(p - 1)] = -buoy_real(p, col);
            by.f[static_cast<std::size_t>(p - 1)] = buoy_real(by.nfz + p, col);
        }
        by.cdh = buoy_real(2 * by.nfz + 1, col);
    }
    CatenaryCurrent& cur = line.current;
    cur.ncur = std::max(0, std::min({ncur, static_cast<int>(v1.size()), static_cast<int>(v2.size()),
                                     static_cast<int>(zlev.size())}));
    for (int i = 0; i < cur.ncur; ++i) {
        cur.z.push_back(-zlev[static_cast<std::size_t>(i)]);
        cur.v1.push_back(-v1[static_cast<std::size_t>(i)]);
        cur.v2.push_back(v2[static_cast<std::size_t>(i)]);
    }
    CatenaryControls& ctl = line.ctl;
    ctl.nsol = ibcond == 2 ? 30 : 1;
    ctl.t0 = tens;
    ctl.a0 = ANGPI(fangle + PI_F);
    ctl.iastar = idefa;
    ctl.ibtang = ibotco != 0 ? 2 : 0;
    ctl.idir = -1;
    ctl.seabed = PI_F / 2 - anbot;
    ctl.fric = fric;
    ctl.x1 = 0.0f;
    ctl.z1 = -x3_anchor;
    ctl.x2 = xhor;
    ctl.z2 = -x3_fairlead;
    if (accuracy.distance > 0.0f && std::isfinite(accuracy.distance)) ctl.xerlim = accuracy.distance;
    if (accuracy.depth > 0.0f && std::isfinite(accuracy.depth)) ctl.zerlim = accuracy.depth;
    line.size_nodes();
}

}  // namespace

int LICON1(int ibcond, float x3_anchor, float x3_fairlead, int nseg, int single_element, int ibotco, float anbot,
           float fric, const FArray<int>& seg_int, const FArray<float>& seg_real, int first_segment, int nbuoy,
           const FArray<int>& buoy_int, const FArray<float>& buoy_real, int ncur, std::span<const float> v1,
           std::span<const float> v2, std::span<const float> zlev, float rho, FArray<float>& coords,
           FArray<float>& tension, FArray<float>& angle, FArray<float>& shortfall, float& xhor, float& tens,
           float& th, float& tv, float& susp, float& grounded, float& tanch, int idefa, float& fangle,
           int& touchdown, int unit, const CatenaryAccuracy& accuracy, bool as_it_lies, float* least) {
    if (ibcond < 1 || ibcond > 2 || idefa < 0 || idefa > 1 || nseg < 1) {
        input_error(ibcond, idefa, nseg, 0, unit);
        return -1;
    }
    // The solver holds at most CATENARY_MAX_SEGMENTS segments; the segment tables bound the slots.
    if (nseg > CATENARY_MAX_SEGMENTS || first_segment < 1 || first_segment + nseg - 1 > seg_int.size2() ||
        first_segment + nseg - 1 > seg_real.size2()) {
        input_error(ibcond, idefa, nseg, 0, unit);
        unit_write(unit, "TOO MANY SEGMENTS, AT MOST" + fmt::I(CATENARY_MAX_SEGMENTS, 5));
        return -1;
    }
    // A stress-strain table of more points than a segment's reals hold would be read past them.
    for (int k = 1; k <= nseg; ++k) {
        const int nea = seg_int(4, first_segment + k - 1);
        if (nea > CATENARY_MAX_TABLE) {
            input_error(ibcond, idefa, nseg, 0, unit);
            unit_write(unit, "TOO MANY POINTS IN STRESS-STRAIN TABLE OF SEGMENT" + fmt::I(k, 5) + ":" + fmt::I(nea, 5));
            return -1;
        }
    }
    if (ibcond == 1) xhor = 200.0f;
    else tens = 1.0e6f;

    CatenaryLine line;
    assemble_line(ibcond, x3_anchor, x3_fairlead, nseg, single_element, ibotco, anbot, fric, seg_int, seg_real,
                  first_segment, nbuoy, buoy_int, buoy_real, ncur, v1, v2, zlev, rho, tens, xhor, idefa, fangle,
                  accuracy, line);
    CatenaryControls& ctl = line.ctl;
    // too long to reach its fairlead up a rising bed: every search below would fail, slowly
    if (climb_above_fairlead(line) > 0.0) return LINE_CLIMBS_ABOVE_FAIRLEAD;

    int status = 0;
    float a = PI_F;
    if (lays_as_catenaries(line, as_it_lies)) {
        // a buoyed line on a bed: laid by catenaries as it lies, once, twice or more, or clear of the bed
        float buoy_height = 0;
        bool met_pull_down = false;
        status = lay_as_catenaries(line, ibcond, xhor, tens, buoy_height, as_it_lies ? least : nullptr, &met_pull_down);
        if (status < 0 && status != LINE_BUOY_ABOVE_SURFACE) {
            if (ibcond == 1) return status;
            unit_write(unit, "***** ERROR IN ROUTINE LICON1 *****");
            unit_write(unit, "NO LINE CONFIGURATION AT THE DISTANCE" + fmt::F(xhor, 10, 2) + " M");
            // why, where the only line closing there has a stretch on the bed the line above pulls down it
            // (a search of its own: only where the words are written, and the search above met one)
            if (unit_is_open(unit) && met_pull_down && pulled_down_bed(line, xhor)) {
                unit_write(unit, fmt::X(5) + "the line above would pull its slack on the bed between two touch-downs");
                unit_write(unit, fmt::X(5) + "down the bed, which rises towards the fairlead without friction:");
                unit_write(unit, fmt::X(5) + "nothing there holds it, and no other shape of the line closes.");
            }
            return -1;
        }
    } else {
        status = CABFIX(line, unit);
        if (status < 0 && ibcond == 2 && ibotco == 0) {
            // the same line shot from the anchor end
            ctl.iastar = 0;
            ctl.idir = 1;
            a = 0.0f;
            status = CABFIX(line, unit);
        }
        // a line that would come to the bed above a buoy is no line the one touch-down point can give
        if (status >= 0 && ibotco != 0 && passes_through_seabed(line)) return LINE_THROUGH_SEABED;
        // A buoyed line in a current that the one touch-down point closes with its fairlead at or behind
        // the anchor, or with more line on the bed than reaches to under the fairlead (its hanging part
        // leaning back over the bed it lies on: a shape folded back, no line) is laid as it lies instead;
        // otherwise a table got rows at negative or falling distances and by distance another tension.
        // So is one asked by distance that it leaves short of its anchor, and one holding a buoy above
        // the water and its force table (the laying as it lies says there is no such line; the table
        // started on one, lower than the line's least tension).
        if (status >= 0 && ibotco != 0 && lays_as_catenaries(line, true)) {
            const float distance = line.x(line.nnel + 1) - line.x(1);
            float height = 0;
            if (distance <= 0.0f || distance - line.grounded * std::cos(anbot) < -ctl.xerlim ||
                (ibcond == 2 && std::fabs(distance - xhor) > 10.0f * ctl.xerlim) ||
                holds_buoy_beyond_table(line, height))
                return LINE_THROUGH_SEABED;
        }
    }
    if (status >= 0 || status == LINE_BUOY_ABOVE_SURFACE) {
        const int top = line.nnel + 1;
        grounded = line.grounded;
        susp = ctl.total_length - line.grounded;
        touchdown = line.touchdown;
        xhor = line.x(top) - line.x(1);
        tens = line.tension(top);
        tanch = line.tension(1);
        fangle = ANGPI(a + line.angle(top));
        th = std::sin(fangle) * tens;
        tv = std::cos(fangle) * tens;
        coords.resize(3, top);
        for (FArray<float>* arr : {&tension, &angle, &shortfall}) arr->resize(top);
        const float xtop = line.x(top);
        for (int i = 1; i <= top; ++i) {
            coords(1, i) = xtop - line.x(i);
            coords(2, i) = 0.0f;
            coords(3, i) = -line.z(i);
            tension(i) = line.tension(i);
            angle(i) = ANGPI(a + line.angle(i));
            shortfall(i) = line.shortfall(i);
        }
    }
    if (status < 0 && status > -10) {
        unit_write(unit, "***** ERROR IN ROUTINE LICON1 *****");
        status = -1;
    }
    return status;
}

std::vector<int> own_mesh_elements(const FArray<float>& seg_real, int first_segment, int nseg) {
    std::vector<int> elements(static_cast<std::size_t>(std::max(nseg, 0)));
    for (int k = 0; k < nseg; ++k) {
        const int slot = first_segment + k;
        const double length =
            slot >= 1 && slot <= seg_real.size2() ? std::max(static_cast<double>(seg_real(1, slot)), 0.0) : 0.0;
        elements[static_cast<std::size_t>(k)] =
            static_cast<int>(std::clamp(std::ceil(length / ONE_TOUCHDOWN_ELEMENT_LENGTH),
                                        static_cast<double>(ONE_TOUCHDOWN_MIN_ELEMENTS),
                                        static_cast<double>(ONE_TOUCHDOWN_MAX_ELEMENTS)));
    }
    return elements;
}

int one_touchdown_on_own_mesh(int ibcond, float x3_anchor, float x3_fairlead, int nseg, int single_element,
                              int ibotco, float anbot, float fric, const FArray<int>& seg_int,
                              const FArray<float>& seg_real, int first_segment, int nbuoy, const FArray<int>& buoy_int,
                              const FArray<float>& buoy_real, int ncur, std::span<const float> v1,
                              std::span<const float> v2, std::span<const float> zlev, float rho, FArray<float>& coords,
                              FArray<float>& tension, FArray<float>& angle, FArray<float>& shortfall, float& xhor,
                              float& tens, float& th, float& tv, float& susp, float& grounded, float& tanch, int idefa,
                              float& fangle, int& touchdown, int unit, OwnMeshLine* own_mesh) {
    if (own_mesh) *own_mesh = {};
    const auto on_given_mesh = [&] {
        return LICON1(ibcond, x3_anchor, x3_fairlead, nseg, single_element, ibotco, anbot, fric, seg_int, seg_real,
                      first_segment, nbuoy, buoy_int, buoy_real, ncur, v1, v2, zlev, rho, coords, tension, angle,
                      shortfall, xhor, tens, th, tv, susp, grounded, tanch, idefa, fangle, touchdown, unit);
    };
    // Without a current the load is exact on any mesh; a segment without elements has no nodes to give
    // back (LICON1 checks the slots and says what is wrong with them).
    const int last = first_segment + nseg - 1;
    if (ncur <= 0 || single_element == 1 || nseg < 1 || first_segment < 1 || last > seg_int.size2() ||
        last > seg_real.size2())
        return on_given_mesh();
    FArray<int> own = seg_int;
    std::vector<int> given(static_cast<std::size_t>(nseg));
    const std::vector<int> fine = own_mesh_elements(seg_real, first_segment, nseg);
    for (int k = 0; k < nseg; ++k) {
        const int slot = first_segment + k;
        given[static_cast<std::size_t>(k)] = seg_int(SI_NEL, slot);
        if (given[static_cast<std::size_t>(k)] < 1) return on_given_mesh();
        own(SI_NEL, slot) = fine[static_cast<std::size_t>(k)];
    }
    FArray<float> fc, ft, fa, fs;
    int fine_touchdown = touchdown;
    const int status = LICON1(ibcond, x3_anchor, x3_fairlead, nseg, single_element, ibotco, anbot, fric, own, seg_real,
                              first_segment, nbuoy, buoy_int, buoy_real, ncur, v1, v2, zlev, rho, fc, ft, fa, fs, xhor,
                              tens, th, tv, susp, grounded, tanch, idefa, fangle, fine_touchdown, unit);
    if (status < 0 && status != LINE_BUOY_ABOVE_SURFACE) return status;
    if (own_mesh) {
        own_mesh->elements = fine;
        own_mesh->coords = fc;
        own_mesh->touchdown = fine_touchdown;
    }
    // The given nodes, each at its unstretched length along its segment, from the fine mesh's nodes
    // on either side of it (linear in that length; a joint is a node of both meshes).
    int nodes = 1;
    for (const int n : given) nodes += n;
    coords.resize(3, nodes);
    for (FArray<float>* arr : {&tension, &angle, &shortfall}) arr->resize(nodes);
    touchdown = 0;
    int node = 1, fine_first = 1;
    for (int k = 0; k < nseg; ++k) {
        const int n = given[static_cast<std::size_t>(k)], nf = fine[static_cast<std::size_t>(k)];
        for (int j = k == 0 ? 0 : 1; j <= n; ++j, ++node) {
            const double at = static_cast<double>(j) * nf / n;
            const int lo = std::min(static_cast<int>(at), nf - 1);
            const float w = static_cast<float>(at - lo);
            const int a = fine_first + lo, b = a + 1;
            for (int r = 1; r <= 3; ++r) coords(r, node) = fc(r, a) + w * (fc(r, b) - fc(r, a));
            tension(node) = ft(a) + w * (ft(b) - ft(a));
            angle(node) = ANGPI(fa(a) + w * ANGPI(fa(b) - fa(a)));
            shortfall(node) = fs(a) + w * (fs(b) - fs(a));
            // the highest given node lying on the bed (the fine mesh's touch-down node at or above it)
            if (fine_touchdown > 0 && fine_first + at <= fine_touchdown + 1.0e-9) touchdown = node;
        }
        fine_first += nf;
    }
    return status;
}

float highest_buoy_height(int c, const FArray<float>& coords, const FArray<int>* seg_int) {
    MooringDat& m = MOORING_DAT;
    float height = -1.0e30f;
    if (c < 1 || c > MAX_CHARACTERISTICS || coords.size1() < 3) return height;
    const int first = m.firstseg(c);
    int node = 1;
    for (int k = 0; k < m.nseg(c) && first + k <= m.seg_int.size2(); ++k) {
        const int b = m.ibuoy(first + k);
        if (k > 0 && b >= 1 && b <= MAX_BUOYS && node <= coords.size2()) {
            // the force its table gives where it stands (X3 down, a buoy's lift negative)
            const float x3 = coords(3, node);
            const int nfz = std::clamp(m.nfz(b), 0, MAX_BUOY_FORCE_POINTS);
            std::vector<float> z(static_cast<std::size_t>(nfz)), f(z.size());
            for (int p = 1; p <= nfz; ++p) {
                z[static_cast<std::size_t>(p - 1)] = -m.buoy_real(p, b);
                f[static_cast<std::size_t>(p - 1)] = m.fbuoy(b, p);
            }
            float force = 0;
            int err = 0;
            if (nfz >= 1) LINEEX(z, f, nfz, -x3, 0, 0, 2, 2, force, err, -1);
            if (err == 0 && force < 0.0f) height = std::max(height, -x3);
        }
        node += std::max(seg_int ? (*seg_int)(SI_NEL, first + k) : m.nel(first + k), 0);
    }
    return height;
}

namespace {

// Characteristic c's line in still water between these depths, as LICON1 assembles it; false where c
// has no segments to assemble.
bool still_line(int c, float x3_anchor, float x3_fairlead, CatenaryLine& line) {
    MooringDat& m = MOORING_DAT;
    if (c < 1 || c > MAX_CHARACTERISTICS) return false;
    const int nseg = m.nseg(c), first = m.firstseg(c);
    if (nseg < 1 || nseg > CATENARY_MAX_SEGMENTS || first < 1 || first + nseg - 1 > m.seg_int.size2() ||
        first + nseg - 1 > m.seg_real.size2())
        return false;
    const int nbuoy = std::clamp(SYSDIM.buoys_in_use, 0, MAX_BUOYS);
    const std::vector<float> none;
    assemble_line(2, x3_anchor, x3_fairlead, nseg, 0, m.ibotco(c), m.anbot(c), m.fric(c), m.seg_int, m.seg_real,
                  first, nbuoy, m.buoy_int, m.buoy_real, 0, none, none, none, 1025.0f, 0.0f, 0.0f, 0, 0.0f, {}, line);
    return true;
}

}  // namespace

bool climbs_above_fairlead(int c, float x3_anchor, float x3_fairlead, float& length, float& climb, float* held,
                           bool* arch) {
    length = climb = 0.0f;
    if (held != nullptr) *held = 0.0f;
    if (arch != nullptr) *arch = false;
    CatenaryLine line;
    if (!still_line(c, x3_anchor, x3_fairlead, line)) return false;
    double most = 0;
    const double above = climb_above_fairlead(line, &most, arch);
    if (held != nullptr) *held = static_cast<float>(most);
    length = line.smslin;
    climb = static_cast<float>(above + (static_cast<double>(x3_anchor) - x3_fairlead));
    return above > 0.0;
}

double nearest_reach_of(int c, float x3_anchor, float x3_fairlead, float& length) {
    length = 0.0f;
    CatenaryLine line;
    if (!still_line(c, x3_anchor, x3_fairlead, line) || climb_above_fairlead(line) > 0.0) return 0.0;
    length = line.smslin;
    return nearest_reach(line);
}

void report_too_near(int line, int c, float x3_anchor, float x3_fairlead, float xhor, int unit) {
    float length = 0;
    const double nearest = nearest_reach_of(c, x3_anchor, x3_fairlead, length);
    const double slope = c >= 1 && c <= MAX_CHARACTERISTICS ? MOORING_DAT.anbot(c) : 0.0;
    // the most that lies on the bed to below the fairlead and hangs straight up to it
    const double most = xhor * (1.0 - std::sin(slope)) / std::cos(slope) + (x3_anchor - x3_fairlead);
    // three lines that each fit the screen's 80 columns
    unit_write(unit, fmt::X(5) + "Line" + fmt::I(line, 3) + ": its" + fmt::F(length, 9, 2) +
                         " m is too long to reach its fairlead at" + fmt::F(xhor, 9, 2) + " m:");
    unit_write(unit, fmt::X(5) + "no more than" + fmt::F(static_cast<float>(most), 9, 2) +
                         " m lies on the bed to under it and straight up to it;");
    unit_write(unit, fmt::X(5) + "no line that long lies nearer than" + fmt::F(static_cast<float>(nearest), 9, 2) +
                         " m.");
}

void report_climbs_above_fairlead(int line, int c, float x3_anchor, float x3_fairlead, int unit) {
    float length = 0, climb = 0, held = 0;
    bool arch = false;
    climbs_above_fairlead(c, x3_anchor, x3_fairlead, length, climb, &held, &arch);
    const float slope = c >= 1 && c <= MAX_CHARACTERISTICS ? MOORING_DAT.anbot(c) * 180.0f / PI_F : 0.0f;
    // three lines (four where buoys lift it) that each fit the screen's 80 columns
    if (arch || held > 0.0f) {
        unit_write(unit, fmt::X(5) + "Line" + fmt::I(line, 3) + ": its" + fmt::F(length, 9, 2) + " m, less the" +
                             fmt::F(held, 8, 2) +
                             (arch ? " m its buoy's arch takes up," : " m its buoys can lift off the bed,"));
        unit_write(unit, fmt::X(5) + (arch ? "lying on the bed at its least tension would climb" : "would climb") +
                             fmt::F(climb, 8, 2) + " m up the bed,");
    } else {
        unit_write(unit, fmt::X(5) + "Line" + fmt::I(line, 3) + ": its" + fmt::F(length, 9, 2) + " m would climb" +
                             fmt::F(climb, 8, 2) + " m up the bed,");
    }
    unit_write(unit, fmt::X(5) + "rising" + fmt::F(slope, 6, 2) + " degrees towards the fairlead, which stands" +
                         fmt::F(x3_anchor - x3_fairlead, 8, 2) + " m above");
    unit_write(unit, fmt::X(5) + "the anchor: no line that long reaches the fairlead at any tension.");
}

double fairlead_meets_bed_at(int c, float x3_anchor, float x3_fairlead) {
    constexpr double none = std::numeric_limits<double>::infinity();
    if (c < 1 || c > MAX_CHARACTERISTICS || MOORING_DAT.ibotco(c) == 0) return none;
    const double slope = MOORING_DAT.anbot(c), height = static_cast<double>(x3_anchor) - x3_fairlead;
    if (!(slope >= 0.0) || !(slope < PI_F / 2.0)) return none;
    // the fairlead is in the ground where the bed, rising x tan(slope) at x out, stands above it
    if (!(height > 0.0)) return slope > 0.0 || height < 0.0 ? 0.0 : none;
    return slope > 0.0 ? height / std::tan(slope) : none;
}

void report_fairlead_in_bed(int line, int c, float x3_anchor, float x3_fairlead, float xhor, int unit) {
    const double slope = c >= 1 && c <= MAX_CHARACTERISTICS ? MOORING_DAT.anbot(c) : 0.0;
    const std::string degrees = fmt::F(static_cast<float>(slope) * 180.0f / PI_F, 6, 2);
    // three lines that each fit the screen's 80 columns
    if (!(fairlead_meets_bed_at(c, x3_anchor, x3_fairlead) > 0.0)) {
        unit_write(unit, fmt::X(5) + "Line" + fmt::I(line, 3) + ": its fairlead," + fmt::F(x3_fairlead, 8, 2) +
                             " m deep, stands no higher than its anchor,");
        unit_write(unit, fmt::X(5) + fmt::F(x3_anchor, 8, 2) + " m deep, on a " +
                             (slope > 0.0 ? "sea bed rising" + degrees + " degrees towards it:"
                                          : std::string("level sea bed:")));
        unit_write(unit, fmt::X(5) + "in the ground at every distance, the fairlead has no line.");
        return;
    }
    const double below = static_cast<double>(xhor) * std::tan(slope) - (static_cast<double>(x3_anchor) - x3_fairlead);
    // a depth that rounds to 0.00 is said to be under a centimetre: the fairlead is in the ground all the same
    const std::string depth = below < 0.005 ? std::string("   <0.01") : fmt::F(static_cast<float>(below), 8, 2);
    unit_write(unit, fmt::X(5) + "Line" + fmt::I(line, 3) + ": at" + fmt::F(xhor, 9, 2) +
                         " m from the anchor its fairlead stands" + depth + " m below");
    unit_write(unit, fmt::X(5) + "the sea bed, which rises" + degrees + " degrees towards it:");
    unit_write(unit, fmt::X(5) + "a fairlead in the ground has no line.");
}

bool laid_by_catenaries(int c, float x3_anchor, float x3_fairlead, int ncur, std::span<const float> v1,
                        std::span<const float> v2, std::span<const float> zlev, bool in_current) {
    MooringDat& m = MOORING_DAT;
    if (c < 1 || c > MAX_CHARACTERISTICS || m.linpty(c) != 2) return false;
    const int nseg = m.nseg(c), first = m.firstseg(c);
    if (nseg < 1 || nseg > CATENARY_MAX_SEGMENTS || first < 1 || first + nseg - 1 > m.seg_int.size2() ||
        first + nseg - 1 > m.seg_real.size2())
        return false;
    for (int k = 0; k < nseg; ++k)
        if (m.seg_int(4, first + k) > CATENARY_MAX_TABLE) return false;
    const int nbuoy = std::clamp(SYSDIM.buoys_in_use, 0, MAX_BUOYS);
    CatenaryLine line;
    assemble_line(2, x3_anchor, x3_fairlead, nseg, 0, m.ibotco(c), m.anbot(c), m.fric(c), m.seg_int, m.seg_real,
                  first, nbuoy, m.buoy_int, m.buoy_real, ncur, v1, v2, zlev, 1025.0f, 0.0f, 0.0f, 0, 0.0f, {}, line);
    return lays_as_catenaries(line, in_current);
}

bool buoyed_on_bed(int c) {
    MooringDat& m = MOORING_DAT;
    if (c < 1 || c > MAX_CHARACTERISTICS || m.ibotco(c) == 0) return false;
    const int first = m.firstseg(c);
    for (int k = 0; k < m.nseg(c); ++k)
        if (first + k >= 1 && first + k <= m.seg_int.size2() && m.ibuoy(first + k) > 0) return true;
    return false;
}

bool lies_on_bed_above_buoy(int c, const FArray<float>& coords, float x3_anchor) {
    MooringDat& m = MOORING_DAT;
    if (!buoyed_on_bed(c) || coords.size1() < 3 || coords.size2() < 2) return false;
    const int first = m.firstseg(c);
    int node = 1, buoy = 0;
    for (int k = 0; k < m.nseg(c) && buoy == 0; ++k) {
        if (first + k > m.seg_int.size2()) break;
        if (m.ibuoy(first + k) > 0 && node > 1) buoy = node;
        node += std::max(m.nel(first + k), 0);
    }
    if (buoy == 0) return false;
    const float slope = std::tan(m.anbot(c));
    for (int n = buoy + 1; n <= coords.size2(); ++n) {
        const float bed = x3_anchor - (coords(1, 1) - coords(1, n)) * slope;
        if (coords(3, n) >= bed - 0.2f) return true;
    }
    return false;
}

void report_through_seabed(int line, int ibcond, float tens, float xhor, int unit) {
    const std::string at = ibcond == 1 ? fmt::F(tens / 1000.0f, 9, 2) + " kN"
                                       : fmt::F(xhor, 9, 2) + " m from the anchor";
    // four lines that each fit the screen's 80 columns
    unit_write(unit, fmt::X(5) + "Line" + fmt::I(line, 3) + " at" + at + ":");
    unit_write(unit, fmt::X(5) + "the catenary method cannot give this line:");
    unit_write(unit, fmt::X(5) + "it comes to the sea bed above a buoy (or would lay the buoy on the bed).");
    unit_write(unit, fmt::X(5) + "Give the line a finite-element characteristic (linpty 3) to compute it.");
}

void report_buoy_above_surface(int line, int ibcond, float tens, float xhor, float height, int unit) {
    const std::string at = ibcond == 1 ? fmt::F(tens / 1000.0f, 9, 2) + " kN"
                                       : fmt::F(xhor, 9, 2) + " m from the anchor";
    unit_write(unit, fmt::X(5) + "Line" + fmt::I(line, 3) + " at" + at + ":");
    unit_write(unit, fmt::X(5) + "a buoy would stand" + fmt::F(height, 8, 2) + " m above the sea surface");
    unit_write(unit, fmt::X(5) + "with the lift its force table gives there: no such line.");
}

namespace {

// The least fairlead tension (N) with which `line` (assembled, laid by catenaries) exists, 5 N above
// it so that the line is laid there by its tension; `fallback` where none is found. `distance` gets
// the fairlead's distance (m) from the anchor there (unchanged where none is found), `row_distance`
// the same where the tension returned is the least's (else NaN).
float least_laid_tension(const CatenaryLine& line, float fallback, float& distance, float& row_distance) {
    CatenaryLine work = line;
    float x = 0.0f, t = 0.0f, height = 0.0f;
    const int status = lay_as_catenaries(work, 0, x, t, height);
    row_distance = std::numeric_limits<float>::quiet_NaN();
    // a line holding a buoy above its force table at its least tension still lies no nearer in
    if ((status == 0 || status == LINE_BUOY_ABOVE_SURFACE) && t > 0.0f) distance = x;
    if (status != 0 || !(t > 0.0f)) return fallback;
    row_distance = x;
    return t + 5.0f;
}

// Kept between calls of LICHAR.
struct LicharState {
    float tmin = 0, tmax = 0;
    float grounded = 0;     // estimated grounded length, handed to the configuration
    float fangle = 0;       // last fairlead angle
    // the distance (m) of the least tension of a line laid as it lies, where the table starts there
    float least_distance = -std::numeric_limits<float>::infinity();
    // the least tension's first row (5 N above it) and its distance (NaN: none)
    float least_row = std::numeric_limits<float>::quiet_NaN();
    float least_row_distance = std::numeric_limits<float>::quiet_NaN();
    int touchdown = 0;      // last touch-down node
};
LicharState lichar_state;

}  // namespace

void lichar_range(float& tmin, float& tmax) {
    tmin = lichar_state.tmin;
    tmax = lichar_state.tmax;
}
void reset_lichar_range() { lichar_state = LicharState{}; }

int LICHAR(int ichar, int line, float level_offset, float vessel_x3, int nbuoy, int ncur, std::span<const float> v1,
           std::span<const float> v2, std::span<const float> zlev, float rho, CharacteristicColumns& out,
           int range_mode, const IoUnits& io) {
    MooringDat& m = MOORING_DAT;
    LicharState& st = lichar_state;
    const int c = ichar;
    const int npocha = m.npocha(c), nseg = m.nseg(c), first = m.firstseg(c);
    const float zf = m.tpx3(c) + vessel_x3 + level_offset;
    const int screen = io.units(2), message = io.units(11);
    // The characteristic's segments must lie in the segment tables (the estimate below reads them).
    if (nseg < 1 || first < 1 || first + nseg - 1 > m.seg_real.size2()) {
        PELERR("LICHAR", 3,
               "Segments outside the segment tables: first" + fmt::I(first, 12) + ", count" +
                   fmt::I(nseg, 12),
               SEV_ERROR, message);
        return -1;
    }
    if (range_mode != -1) {
        st.least_distance = -std::numeric_limits<float>::infinity();
        st.least_row = st.least_row_distance = std::numeric_limits<float>::quiet_NaN();
        st.tmax = m.tmax(c);
        const float H = m.x3ganc(c) - zf;
        float L = 0;
        for (int k = 0; k < nseg; ++k) L += m.sleng(first + k);
        float S;
        if (m.ibotco(c) == 0) {
            S = (L + H) / 2;
        } else {
            const float s = std::sin(m.anbot(c));
            float g = s > 0.9999f ? 0.0f : (L - H) / (1 - s);
            if (g < 0) g = 0;
            st.grounded = g;
            S = std::clamp(H - g * s, 0.0f, L);
        }
        // Weight of the hanging part with the smallest buoy forces met on the way down from the fairlead.
        st.tmin = 0;
        for (int k = nseg; k >= 1; --k) {
            const int slot = first + k - 1;
            st.tmin += m.uwiw(slot) * std::min(m.sleng(slot), S);
            S -= m.sleng(slot);
            if (S < 0) break;
            const int b = m.ibuoy(slot);
            if (b > 0 && b <= MAX_BUOYS && m.nfz(b) > 0) {
                float least = m.fbuoy(b, 1);
                for (int p = 2; p <= std::min(m.nfz(b), MAX_BUOY_FORCE_POINTS); ++p) least = std::min(least, m.fbuoy(b, p));
                st.tmin += least;
            }
        }
        st.tmin = std::max(st.tmin, 100.0f);
        // a line laid as it lies, however often it touches the bed (in still water or a current): its
        // table starts at its least tension
        if (laid_by_catenaries(c, m.x3ganc(c), zf, ncur, v1, v2, zlev, true)) {
            CatenaryLine laid;
            assemble_line(1, m.x3ganc(c), zf, nseg, 0, m.ibotco(c), m.anbot(c), m.fric(c), m.seg_int, m.seg_real,
                          first, std::clamp(nbuoy, 0, MAX_BUOYS), m.buoy_int, m.buoy_real, ncur, v1, v2, zlev, rho,
                          0.0f, 0.0f, 0, 0.0f, {}, laid);
            st.tmin = least_laid_tension(laid, st.tmin, st.least_distance, st.least_row_distance);
            if (std::isfinite(st.least_row_distance)) st.least_row = st.tmin;
        }
    } else {
        // a range kept from another water level: its least tension's distance is not this line's
        st.least_row = std::numeric_limits<float>::quiet_NaN();
    }
    if (range_mode == 1) {
        auto header = [&] {
            unit_write(screen, "");
            unit_write(screen, "");
            unit_write(screen, fmt::X(5) + "Line" + fmt::I(line, 3) + " characteristic number :" + fmt::I(ichar, 3));
        };
        if (!ask_tension("Min. Tension ( kN )", st.tmin, 0.0, kLargestTableTension_kN, header) ||
            !ask_tension("Max. Tension ( kN )", st.tmax, st.tmin / 1000.0, kLargestTableTension_kN, [] {}))
            return -1;
    }
    // The table needs two points for its spacing and three for its look-up; the tables hold 40.
    if (npocha > MAX_TABLE_POINTS || (npocha >= 1 && npocha < 3)) {
        PELERR("LICHAR", 2, "Number of points in line characteristic outside 3 .. 40:" + fmt::I(npocha, 12),
               SEV_ERROR, message);
        return -1;
    }
    for (auto* col : {&out.xl, &out.t, &out.tx, &out.ty, &out.tz, &out.susp, &out.tanch, &out.aux, &out.angle})
        col->assign(static_cast<std::size_t>(std::max(npocha, 0)), 0.0f);

    std::vector<NormalCurrentSegment> normal(static_cast<std::size_t>(std::max(nseg, 0)));
    for (int k = 0; k < nseg; ++k) {
        const int slot = first + k;
        normal[static_cast<std::size_t>(k)] = {m.nel(slot), m.ibuoy(slot), m.sleng(slot), m.dia(slot), m.cdn(slot)};
    }
    std::vector<float> cdh(static_cast<std::size_t>(std::clamp(nbuoy, 0, MAX_BUOYS)));
    for (std::size_t b = 0; b < cdh.size(); ++b) cdh[b] = m.cdh(static_cast<int>(b) + 1);
    // A line laid as it lies in a current gets its nodes, and the share of the current across its plane
    // at the fairlead, on the mesh of the one touch-down point's lines in a current, whatever the drawing
    // elements: the share is summed over the elements above the highest node on the bed, so on elements
    // that grow with the drawing's (a multiple of them) it moved with them.
    FArray<int> own_mesh_ints = m.seg_int;
    std::vector<NormalCurrentSegment> own_normal = normal;
    {
        const std::vector<int> mesh = own_mesh_elements(m.seg_real, first, nseg);
        for (int k = 0; k < nseg; ++k) {
            own_mesh_ints(SI_NEL, first + k) = mesh[static_cast<std::size_t>(k)];
            own_normal[static_cast<std::size_t>(k)].nel = mesh[static_cast<std::size_t>(k)];
        }
    }

    const bool lay_first = buoyed_on_bed(c) && !laid_by_catenaries(c, m.x3ganc(c), zf, ncur, v1, v2, zlev) &&
                           laid_by_catenaries(c, m.x3ganc(c), zf, ncur, v1, v2, zlev, true);
    FArray<float> coords, tension, angle, shortfall;
    int ierr = 0;
    int raises = 0;
    bool at_least_tried = false;  // the first row retried just above the least tension found
    // the distance beyond which the fairlead stands below the rising bed: no row lies there
    const double meets_bed = fairlead_meets_bed_at(c, m.x3ganc(c), zf);
    bool ended_at_bed = false;  // the table's maximum already lowered to end it there
    if (!(meets_bed > 0.0)) {
        // a fairlead in the ground at every distance: no row
        report_fairlead_in_bed(line, c, m.x3ganc(c), zf, 0.0f, screen);
        return -1;
    }
    // An infinite maximum could never be reached by the raises below: treat it as an empty range.
    while (st.tmin < st.tmax && std::isfinite(st.tmax)) {
        if (npocha < 1) return 0;
        const float dt = (st.tmax - st.tmin) / static_cast<float>(npocha - 1);
        bool restart = false;
        bool from_cable_model = false;  // the previous point was the cable model's
        for (int i = 1; i <= npocha; ++i) {
            const std::size_t p = static_cast<std::size_t>(i - 1);
            const float ii = static_cast<float>((i - 1) * (i - 1));
            out.t[p] = std::min(st.tmin + ii * dt / static_cast<float>(npocha - 1), st.tmax);
            const int idefa = i == 1 || from_cable_model ? 0 : 1;
            from_cable_model = false;
            bool laid = false;
            // A first row below the least tension of a line laid as it lies in the current lays no line;
            // each raise of the minimum that stays below it would search the line's every distance
            // again (seconds a raise on a long line): the search that failed gives that least tension.
            float least = 0.0f;
            const auto configure = [&](bool as_it_lies, int by = 1, bool quiet = false) {
                return LICON1(by, m.x3ganc(c), zf, nseg, 0, m.ibotco(c), m.anbot(c), m.fric(c),
                              as_it_lies ? own_mesh_ints : m.seg_int, m.seg_real,
                              first, nbuoy, m.buoy_int, m.buoy_real, ncur, v1, v2, zlev, rho, coords, tension, angle,
                              shortfall, out.xl[p], out.t[p], out.tx[p], out.tz[p], out.susp[p], st.grounded,
                              out.tanch[p], idefa, st.fangle, st.touchdown, quiet ? -1 : screen, {}, as_it_lies,
                              &least);
            };
            // A row whose fairlead stands below the rising bed is no line, nor is any further row (the rows
            // rise): the table ends at the tension that lays the line a centimetre short of where the
            // fairlead meets the bed, or where that gives no end inside the rows, at the row before. A first
            // row there leaves no table. 1: the table starts again with the lower maximum, -1: no table.
            // The tension laying the line by distance a centimetre short of where its fairlead meets the
            // bed, where it lies above `above` and below the row's (else NaN); the row's distance and
            // tension kept.
            const auto short_of_bed = [&](bool as_it_lies, float above) {
                const float x_row = out.xl[p], t_row = out.t[p];
                out.xl[p] = static_cast<float>(meets_bed - 0.01);
                const bool between = configure(as_it_lies, 2, true) == 0 && out.t[p] > above && out.t[p] < t_row;
                const float end = between ? out.t[p] : std::numeric_limits<float>::quiet_NaN();
                out.xl[p] = x_row;
                out.t[p] = t_row;
                return end;
            };
            const auto stop_before_bed = [&]() -> int {
                if (!(out.xl[p] > meets_bed)) return 0;
                if (i == 1) {
                    report_fairlead_in_bed(line, c, m.x3ganc(c), zf, out.xl[p], screen);
                    return -1;
                }
                const float before =
                    std::sqrt(std::max(out.t[p - 1] * out.t[p - 1] - out.ty[p - 1] * out.ty[p - 1], 0.0f));
                float end = before;
                if (!ended_at_bed)
                    if (const float at = short_of_bed(laid || lay_first, before); std::isfinite(at)) end = at;
                ended_at_bed = true;
                if (!(end > st.tmin)) {
                    report_fairlead_in_bed(line, c, m.x3ganc(c), zf, out.xl[p], screen);
                    return -1;
                }
                st.tmax = end;
                return 1;
            };
            // A buoyed line on the bed in a current that can be laid as it lies is laid so in every row,
            // as by distance and by tension (LICONF): the one touch-down point's rows depend on the
            // drawing elements and stood apart from the line's answers to those questions. Its row only
            // where no line is laid so at this tension.
            int as_laid = 0;
            // The first row at the least tension is the least's own line, laid at its distance: by tension
            // the search may lay another line there or none. The distance rounded up to the table's
            // centimetre: the least often lies where the line begins to exist, and the distance printed
            // must give the row's line back. Quietly; false (the tension asked kept) where no line lies there.
            const auto at_least_row = [&](int& status) {
                if (!(i == 1 && st.tmin == st.least_row && std::isfinite(st.least_row_distance))) return false;
                const float t_asked = out.t[p];
                out.xl[p] = std::ceil(st.least_row_distance * 100.0f) / 100.0f;
                status = configure(true, 2, true);
                if (status != 0) out.t[p] = t_asked;
                return status == 0;
            };
            if (lay_first) {
                const float t_asked = out.t[p];
                // (laid as it lies, the lowering may lay another line by tension, far nearer in, even at a
                // negative distance)
                laid = at_least_row(as_laid);
                if (!laid) {
                    as_laid = configure(true);
                    laid = as_laid == 0 || as_laid == LINE_BUOY_ABOVE_SURFACE;
                    if (!laid) out.t[p] = t_asked;
                }
            }
            // the one touch-down point standing in for it, and in a current the one touch-down point's
            // line however it comes (a line without a buoy or a bed, a stiff segment, a fairlead above
            // the water), as in LICONF on a mesh of its own: the current's load, and the share across the
            // plane below, summed whatever the drawing elements
            OwnMeshLine stood_in;
            const auto one_touchdown = [&] {
                return one_touchdown_on_own_mesh(1, m.x3ganc(c), zf, nseg, 0, m.ibotco(c), m.anbot(c), m.fric(c),
                                                 m.seg_int, m.seg_real, first, nbuoy, m.buoy_int, m.buoy_real, ncur,
                                                 v1, v2, zlev, rho, coords, tension, angle, shortfall, out.xl[p],
                                                 out.t[p], out.tx[p], out.tz[p], out.susp[p], st.grounded,
                                                 out.tanch[p], idefa, st.fangle, st.touchdown, screen, &stood_in);
            };
            ierr = laid ? as_laid : lay_first || ncur > 0 ? one_touchdown() : configure(false);
            // The one touch-down point may close a buoyed line in a current on a shape that is no line
            // (its distance falling as the tension grows, or nearer in than the least tension's): the
            // rows rise, so such a row is laid as it lies.
            if (!laid && (ierr == 0 || ierr == LINE_BUOY_ABOVE_SURFACE) &&
                out.xl[p] < (i == 1 ? st.least_distance : out.xl[p - 1]) && buoyed_on_bed(c))
                ierr = LINE_THROUGH_SEABED;
            // A buoyed line in still water on a bed rising towards its fairlead, laid as it lies, whose row
            // its tension does not lay (the search by tension meeting another shape, or none): the first
            // row is the least line's own, at its distance; a later one, past the tension that lays the
            // line a centimetre short of where its fairlead meets the bed, ends the table at that tension.
            if (!laid && !lay_first && ncur == 0 && std::isfinite(meets_bed) &&
                (ierr == LINE_THROUGH_SEABED || ierr <= -10) &&
                laid_by_catenaries(c, m.x3ganc(c), zf, ncur, v1, v2, zlev)) {
                if (int status = 0; at_least_row(status)) {
                    ierr = status;
                    laid = true;
                } else if (i > 1 && ended_at_bed && out.t[p - 1] < st.tmax && out.t[p] <= st.tmax) {
                    // between the row before and the table's end: the distance whose line carries the tension
                    // (rows spread from the first row's tension where the least's line carries more)
                    if (!(out.t[p] > out.t[p - 1]))
                        out.t[p] = out.t[0] + (st.tmax - out.t[0]) * ii /
                                                  static_cast<float>((npocha - 1) * (npocha - 1));
                    const float t_row = out.t[p];
                    double lo = out.xl[p - 1], hi = meets_bed - 0.01;
                    for (int k = 0; k < 40 && hi - lo > 1.0e-5; ++k) {
                        out.xl[p] = static_cast<float>(0.5 * (lo + hi));
                        if (configure(true, 2, true) == 0 && out.t[p] < t_row) lo = out.xl[p];
                        else hi = out.xl[p];
                    }
                    out.xl[p] = static_cast<float>(hi);
                    if (configure(true, 2, true) == 0) {
                        ierr = 0;
                        laid = true;
                    } else {
                        out.t[p] = t_row;
                    }
                } else if (i > 1 && !ended_at_bed) {
                    if (const float end = short_of_bed(true, out.t[p - 1]); std::isfinite(end)) {
                        ended_at_bed = true;
                        st.tmax = end;
                        restart = true;
                        break;
                    }
                }
            }
            if (ierr == LINE_CLIMBS_ABOVE_FAIRLEAD) {
                // no tension gives this line: no raise of the minimum would, nor another model
                report_climbs_above_fairlead(line, c, m.x3ganc(c), zf, screen);
                return -1;
            }
            // a line touching the bed above its buoy too (a failing catenary only where another method
            // gives a line): laid as it lies in the current however often it comes down to the bed, or
            // where that cannot be (a stiff segment, a fairlead above the water) the cable model of the
            // same line (only where that lays it so)
            const bool twice = !laid && (ierr == LINE_THROUGH_SEABED || (ierr <= -10 && buoyed_on_bed(c))) &&
                               !laid_by_catenaries(c, m.x3ganc(c), zf, ncur, v1, v2, zlev);
            if (twice && lay_first) {
                // laid as it lies above, no line at this tension: as in still water
                ierr = as_laid;
            } else if (twice && laid_by_catenaries(c, m.x3ganc(c), zf, ncur, v1, v2, zlev, true)) {
                const float t_asked = out.t[p];
                if (const int status = configure(true); status == 0 || status == LINE_BUOY_ABOVE_SURFACE) {
                    ierr = status;
                    laid = true;
                } else {
                    // no such line at this tension, as in still water
                    ierr = status;
                    out.t[p] = t_asked;
                }
            } else if (twice && line >= 1 && line <= MAX_LINES && m.lichar(line) == c) {
                float tn = 0, fangle = 0;
                int touchdown = 0;
                if (finite_element_laid_line(line, 1, m.x3ganc(c), zf, ncur, zlev, v1, v2, coords, tension, angle,
                                             shortfall, out.xl[p], out.t[p], out.tx[p], tn, out.tz[p], out.susp[p],
                                             st.grounded, out.tanch[p], fangle, touchdown, screen) == 0 &&
                    (ierr == LINE_THROUGH_SEABED || lies_on_bed_above_buoy(c, coords, m.x3ganc(c)))) {
                    out.aux[p] = shortfall.size() > 0 ? shortfall(1) : 0.0f;
                    out.ty[p] = tn;
                    out.angle[p] = ANGPI(std::atan2(out.tx[p], out.tz[p]));
                    from_cable_model = true;
                    if (const int bed = stop_before_bed(); bed != 0) {
                        if (bed < 0) return -1;
                        restart = true;
                        break;
                    }
                    continue;
                }
            }
            if (ierr == LINE_THROUGH_SEABED) report_through_seabed(line, 1, out.t[p], 0.0f, screen);
            if (ierr == LINE_BUOY_ABOVE_SURFACE)
                report_buoy_above_surface(line, 1, out.t[p], 0.0f,
                                          highest_buoy_height(c, coords, laid ? &own_mesh_ints : nullptr), screen);
            if (shortfall.size() > 0) out.aux[p] = shortfall(1);
            if (i == 1 && ierr <= -10 && !at_least_tried && least > st.tmin && least < st.tmin * 1.05f &&
                least < st.tmax) {
                // the search by tension found the least tension a little above the first row's (its scan
                // lies on other distances than the one that set the minimum): once, the table starts
                // just above it rather than 5 % higher
                at_least_tried = true;
                st.tmin = least + std::max(5.0f, 1.0e-5f * least);
                restart = true;
                break;
            }
            if (ierr <= -10 || (ierr < 0 && raises < 5)) {
                // a minimum of 0 (an answer) would never grow by 5 %: restart from the estimate's floor
                st.tmin = st.tmin > 0.0f ? st.tmin * 1.05f : 100.0f;
                ++raises;
                // the raises that surely lay no line either, skipped (the same 5 % steps)
                if (i == 1)
                    while (st.tmin > 0.0f && st.tmin < st.tmax && st.tmin < least * (1.0f - 1.0e-5f) - 1.0f) {
                        st.tmin *= 1.05f;
                        ++raises;
                    }
                restart = true;
                break;
            }
            if (ierr < 0) return ierr;
            if (const int bed = stop_before_bed(); bed != 0) {
                if (bed < 0) return -1;
                restart = true;
                break;
            }
            out.angle[p] = ANGPI(st.fangle);
            out.ty[p] = 0.0f;
            if (ncur > 0) {
                float fy = 0, f = 0;
                if (!laid && stood_in.elements.size() == normal.size() && !normal.empty()) {
                    // the one touch-down point's row: its share across the plane on the mesh it was found on
                    std::vector<NormalCurrentSegment> fine = normal;
                    for (std::size_t k = 0; k < fine.size(); ++k) fine[k].nel = stood_in.elements[k];
                    CURFONO(rho, fine, cdh, stood_in.touchdown, ncur, v1, v2, zlev, stood_in.coords, fy, f, screen);
                } else {
                    CURFONO(rho, laid ? own_normal : normal, cdh, st.touchdown, ncur, v1, v2, zlev, coords, fy, f,
                            screen);
                }
                CURANG(f, out.t[p], screen);
                out.ty[p] = f;
                out.t[p] = std::sqrt(out.t[p] * out.t[p] + f * f);
            }
        }
        if (!restart) return ierr;
    }
    // equal tensions give no range either; the message says which it is
    const std::array<std::string, 2> lines{
        st.tmin == st.tmax ? "Estimated minimum tension equal to specified max tension"
                           : "Estimated minimum tension larger than specified max tension",
        fmt::X(5) + "TMIN = " + fmt::E(st.tmin / 1000, 10, 4) + "kN," + fmt::X(5) + "TMAX = " +
            fmt::E(st.tmax / 1000, 10, 4) + "kN"};
    PELERR("LICHAR", 1, lines, SEV_ERROR, message);
    return -1;
}

}  // namespace pelhor
