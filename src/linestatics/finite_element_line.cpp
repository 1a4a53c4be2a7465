#include "linestatics/finite_element_line.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "linestatics/current_load.h"
#include "model/error_reporter.h"
#include "model/printouts.h"
#include "model/system_data.h"
#include "numerics/geometry.h"
#include "services/format.h"

namespace pelhor {

FiniteElementLineState FE_LINE_STATE;

const CableModel& finite_element_model() { return FE_LINE_STATE.model; }

float force_mode_start_distance(float length, float dz) {
    return 0.5f * (std::sqrt(length * length - dz * dz) + length - dz);
}

namespace {

constexpr float QUARTER_PI = 0.7853982f;
// Half the water density (kg/m3): the drag factor of a unit diameter and drag coefficient.
constexpr float HALF_RHO = 512.5f;
// Distance from the bottom plane within which a node counts as touching it (m).
constexpr float CONTACT_DISTANCE = 0.1f;
// The bed springs' stiffness standing in for a line of the catenary method, as a multiple of the one that
// lets the first element's weight sink a node half a diameter: a 76 mm chain then sinks 0.4 mm, which
// puts 0.0005 kN on its fairlead tension.
constexpr float STAND_IN_BED_STIFFNESS = 100.0f;
// The share of their load that elements lying on the bed keep in the contact stage, standing in for a
// line of the catenary method (see LICON2).
constexpr float STAND_IN_CONTACT_FACTOR = 0.001f;
// The friction of stretches on the bed above the anchor's: at most this many solutions, until the forces
// change by no more than this in all (N).
constexpr int MAX_FRICTION_PASSES = 12;
constexpr double FRICTION_SETTLED = 1.0;

void report(int number, const std::string& first, const std::string& second, int severity, int unit) {
    const std::array<std::string, 2> lines{first, second};
    PELERR("LICON2", number, lines, severity, unit);
}

// The warning of a search by tension (N) that found no line.
void failed_at_tension(float tens, int unit) {
    report(5, "Computation of cable configuration failed", "for fairlead tension" + fmt::F(tens / 1000.0f, 7, 1) + " kN",
           SEV_WARNING, unit);
}

// The solver parameters: the normal set (adaptive increments) or the retry set (small constant
// increments with an artificial diagonal stiffness that fades with the remaining load). Both load
// passes get the same values.
void set_parameters(CableControl& c, bool retry) {
    c.print_level = 0;
    c.print_unit = 0;
    c.trace_unit = 0;
    c.trace_mode = 0;
    c.accuracy = 1e-16f;
    c.inorm = 3;
    c.icon = 1;
    c.tolnor = 1e-4f;
    c.decreasing_factor = retry ? 1 : 0;
    for (std::size_t p = 0; p < 2; ++p) {
        c.ipar[3 * p] = 100;                   // maxit
        c.ipar[3 * p + 1] = retry ? 99 : 0;    // idiag
        c.ipar[3 * p + 2] = retry ? 1 : 2;     // incmet
        c.rpar[5 * p] = retry ? 1.0f : 0.0f;   // cofac
        c.rpar[5 * p + 1] = 0.0f;              // vafac
        c.rpar[5 * p + 2] = 3.0f;              // ipred
        c.rpar[5 * p + 3] = 0.0f;              // pred
        c.rpar[5 * p + 4] = -1.0f;             // astif: the mean diagonal
        c.incpar[4 * p] = retry ? 0.01f : 0.05f;      // ds
        c.incpar[4 * p + 1] = 0.001f;                 // tolinc
        c.incpar[4 * p + 2] = 0.01f;                  // dsmin
        c.incpar[4 * p + 3] = retry ? 0.01f : 0.25f;  // dsmax
    }
}

// Spacing (m) and largest number of the sub-levels the profile gets between two given levels whose
// currents differ in direction, so that the model's straight lines between levels follow the
// components scaled to the interpolated speed. Between levels of one direction the straight lines
// are that already.
constexpr float SUB_LEVEL_SPACING = 0.5f;
constexpr int MAX_SUB_LEVELS = 2000;

// The number of pieces the profile's interval from level i to level i + 1 is cut into.
int sub_levels(std::span<const float> zlev, std::span<const float> v_in, std::span<const float> v_normal,
               std::size_t i) {
    const double a1 = v_in[i], a2 = v_normal[i], b1 = v_in[i + 1], b2 = v_normal[i + 1];
    const double cross = a1 * b2 - a2 * b1, dot = a1 * b1 + a2 * b2;
    const double size = std::hypot(a1, a2) * std::hypot(b1, b2);
    if (std::fabs(cross) <= 1e-6 * size && dot >= 0.0) return 1;
    const double pieces = std::ceil((zlev[i + 1] - zlev[i]) / SUB_LEVEL_SPACING);
    return static_cast<int>(std::clamp(pieces, 1.0, static_cast<double>(MAX_SUB_LEVELS)));
}

// The current profile in the model: levels as heights, the in-plane speed along +x (the callers give it
// from the fairlead towards the anchor), the normal speed along +y. Between two given levels the
// components are interpolated linearly and scaled to the linearly interpolated speed (CURV1V2), on
// sub-levels close enough for the model's straight lines between them; above the first level and below
// the deepest the end level's current holds, so that a profile given down to the water depth acts on
// the line lying on the bed too.
void set_current(CableModel& m, int ncur, std::span<const float> zlev, std::span<const float> v_in,
                 std::span<const float> v_normal, int unit) {
    m.curlev.clear();
    m.cuxvel.clear();
    m.cuyvel.clear();
    const auto n = static_cast<std::size_t>(std::max(ncur, 0));
    const auto add = [&](float depth, float in, float normal) {
        m.curlev.push_back(-depth);
        m.cuxvel.push_back(-in);
        m.cuyvel.push_back(-normal);
    };
    for (std::size_t i = 0; i < n; ++i) {
        add(zlev[i], v_in[i], v_normal[i]);
        if (i + 1 == n || !(zlev[i + 1] > zlev[i])) continue;
        const int pieces = sub_levels(zlev, v_in, v_normal, i);
        for (int k = 1; k < pieces; ++k) {
            const float z = zlev[i] + (zlev[i + 1] - zlev[i]) * static_cast<float>(k) / static_cast<float>(pieces);
            float in = 0.0f, normal = 0.0f;
            int status = 0;
            CURV1V2(zlev, v_in, v_normal, ncur, z, in, normal, status, unit);
            add(z, in, normal);
        }
    }
    m.ncur = static_cast<int>(m.curlev.size());
    m.lcur = m.ncur > 0 ? 1 : 0;
    m.cuzvel.assign(m.curlev.size(), 0.0f);
}

void no_current(CableModel& m) {
    m.ncur = 0;
    m.lcur = 0;
}

void copy_coordinates(const FArray<double>& from, std::vector<double>& to) {
    to.assign(from.span().begin(), from.span().end());
}
void restore_coordinates(const std::vector<double>& from, FArray<double>& to) {
    std::copy(from.begin(), from.end(), to.span().begin());
}

// A stretch of the line lying on the bed: its lowest and highest lying node and where the line leaves the
// bed below and above them (stretched length from the anchor).
struct BedStretch {
    int low = 0, high = 0;
    double from = 0.0, to = 0.0;
};
// The model's line against the bed plane through the anchor (slope beta, rising towards the fairlead):
// each node's stretched length from the anchor, whether it lies on the bed (on or below the plane: the
// bed's springs carry it), and the stretches lying on it, from the anchor.
struct BedLie {
    std::vector<double> along;
    std::vector<char> lying;
    std::vector<BedStretch> stretches;
};

// counts: the element count of each segment first..last of the model.
BedLie bed_lie(const CableModel& m, int first, int last, std::span<const int> counts, float x3_anchor, bool bed,
               float slope) {
    MooringDat& md = MOORING_DAT;
    const int nnod = m.nnod;
    const double beta = slope;
    const double sb = std::sin(beta), cb = std::cos(beta), tb = std::tan(beta);
    BedLie lie;
    std::vector<double>& along = lie.along;
    std::vector<char>& lying = lie.lying;
    along.assign(static_cast<std::size_t>(nnod) + 1, 0.0);
    lying.assign(static_cast<std::size_t>(nnod) + 1, 0);
    const auto count = [&](int s) {
        const auto k = static_cast<std::size_t>(s - first);
        return k < counts.size() ? std::max(counts[k], 0) : 0;
    };
    for (int k = 1; k <= nnod; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const double height = (m.coor(3, k) - (-static_cast<double>(x3_anchor) + tb * m.coor(1, k))) * cb;
        lying[i] = bed && height <= 0.0 ? 1 : 0;
        // the element below k by its stretched length, from its unstretched length and its end tensions:
        // its chord falls short of it by its sag, which on the bed (under what is left of its load there)
        // adds up over its elements to centimetres that grow with their length
        if (k > 1) {
            const auto e = static_cast<std::size_t>(k - 2);
            const double t1 = std::sqrt(m.elforc(1, k - 1) * m.elforc(1, k - 1) + m.elforc(2, k - 1) * m.elforc(2, k - 1) +
                                        m.elforc(3, k - 1) * m.elforc(3, k - 1));
            const double t2 = std::sqrt(m.elforc(4, k - 1) * m.elforc(4, k - 1) + m.elforc(5, k - 1) * m.elforc(5, k - 1) +
                                        m.elforc(6, k - 1) * m.elforc(6, k - 1));
            const double ea = m.ea[static_cast<std::size_t>(m.icrsmt[e] - 1)];
            along[i] = along[i - 1] + static_cast<double>(m.eleng[e]) * (1.0 + 0.5 * (t1 + t2) / ea);
        }
    }
    // Where the line leaves the bed beyond its lying node a, going the way dir (+1 towards the fairlead),
    // to within a fraction of an element: from the first node k further on that hangs free, back along
    // the line by the length whose weight the bed-normal part of the tension at k carries (the line
    // leaves the bed running along it).
    const auto leaves = [&](int a, int dir, int other) {
        // a touch-down element beyond a lies on the bed from a for the length it gives
        const int td = dir > 0 ? a : a - 1;
        if (td >= 1 && td <= m.nel && static_cast<std::size_t>(td) <= m.bed_laid.size()) {
            const auto t = static_cast<std::size_t>(td - 1);
            const int end = t < m.bed_end.size() ? m.bed_end[t] : 0;
            const double laid = m.bed_laid[t];
            if (laid > 0.0 && end == (dir > 0 ? 1 : 2)) {
                const auto i1 = static_cast<std::size_t>(td), i2 = i1 + 1;
                const double stretch = (along[i2] - along[i1]) / static_cast<double>(m.eleng[t]);
                return along[static_cast<std::size_t>(a)] + dir * laid * std::max(stretch, 1.0);
            }
        }
        int k = a + dir;
        // (the element beyond it carries its whole load: the bed's contact moves that of an element with
        // an end within the contact distance to its ends, so that it runs straight)
        const auto free_beyond = [&](int j) {
            const int e = dir > 0 ? j : j - 1;
            return e >= 1 && e <= m.nel && m.contact[static_cast<std::size_t>(e - 1)] == 0;
        };
        while (k >= 1 && k <= nnod && !free_beyond(k)) k += dir;
        if (k < 1 || k > nnod) return along[static_cast<std::size_t>(std::clamp(k - dir, 1, nnod))];
        // the line's direction at k away from the bed stretch, from the element beyond k where there is one
        const bool beyond = k + dir >= 1 && k + dir <= nnod;
        const int e = dir > 0 ? (beyond ? k : k - 1) : (beyond ? k - 1 : k);
        const int end = e == k ? 0 : 3;
        const double f[3] = {m.elforc(end + 1, e), m.elforc(end + 2, e), m.elforc(end + 3, e)};
        const double size = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
        const auto ka = static_cast<std::size_t>(a), kk = static_cast<std::size_t>(k);
        if (!(size > 0.0)) return along[ka];
        const double sense = beyond ? -1.0 : 1.0;
        const double sin_t = sense * (-sb * f[0] + cb * f[2]) / size;
        if (!(sin_t > 0.0)) return along[ka];
        // the bed-normal part of the tension at k carries the hanging length from the touch-down point
        int seg = first;
        for (int s = first, at = 1; s <= last; at += count(s), ++s) {
            seg = s;
            if ((dir > 0 ? k - 1 : k) < at + count(s)) break;
        }
        const double weight = static_cast<double>(md.uwiw(seg)) * cb;
        if (!(weight > 0.0)) return along[ka];
        const double run = sin_t * size / weight;
        const double lo = std::min(along[static_cast<std::size_t>(other)], along[kk]),
                     hi = std::max(along[static_cast<std::size_t>(other)], along[kk]);
        return std::clamp(along[kk] - dir * run, lo, hi);
    };
    for (int k = 1; k <= nnod; ++k) {
        if (lying[static_cast<std::size_t>(k)] == 0) continue;
        int top = k;
        while (top < nnod && lying[static_cast<std::size_t>(top) + 1] != 0) ++top;
        BedStretch b;
        b.low = k;
        b.high = top;
        b.from = k == 1 ? 0.0 : leaves(k, -1, top);
        b.to = top == nnod ? along[static_cast<std::size_t>(nnod)] : leaves(top, 1, k);
        lie.stretches.push_back(b);
        k = top;
    }
    return lie;
}

// The unstretched length of element e lying between the stretched lengths from and to from the anchor.
double unstretched_on_bed(const CableModel& m, const BedLie& lie, int e, double from, double to) {
    const auto i1 = static_cast<std::size_t>(e), i2 = i1 + 1;
    const double stretched = lie.along[i2] - lie.along[i1];
    const double on = std::min(lie.along[i2], to) - std::max(lie.along[i1], from);
    if (!(on > 0.0) || !(stretched > 0.0)) return 0.0;
    return on * static_cast<double>(m.eleng[static_cast<std::size_t>(e - 1)]) / stretched;
}

// The bed's friction on the stretches of the line lying on the bed above the anchor's, fully mobilised
// against the line being drawn towards the fairlead: per node (from 1), the friction force along the bed
// towards the anchor (N). Over the length a stretch lies on the bed (between the points where it leaves
// it) an element's part carries mu w cos(beta) per metre, on its lying nodes; going down the stretch the
// tension falls by w (sin(beta) + mu cos(beta)) per metre and never below zero: the friction takes no more
// than the tension left above it, and binds turns true where it would take more.
std::vector<double> upper_friction(const CableModel& m, const BedLie& lie, std::span<const int> slot_of, float mu,
                                   float beta, bool& binds) {
    binds = false;
    MooringDat& md = MOORING_DAT;
    std::vector<double> friction(static_cast<std::size_t>(m.nnod) + 1, 0.0);
    const double sb = std::sin(static_cast<double>(beta)), cb = std::cos(static_cast<double>(beta));
    for (const BedStretch& b : lie.stretches) {
        if (b.low == 1 || b.high > m.nel) continue;  // the anchor's stretch; a stretch up to the fairlead
        // the tension where the stretch's highest lying node meets the element above it
        double t = std::sqrt(m.elforc(1, b.high) * m.elforc(1, b.high) + m.elforc(2, b.high) * m.elforc(2, b.high) +
                             m.elforc(3, b.high) * m.elforc(3, b.high));
        for (int e = std::min(b.high, m.nel); e >= std::max(b.low - 1, 1); --e) {
            const auto i1 = static_cast<std::size_t>(e), i2 = i1 + 1;
            const double on = unstretched_on_bed(m, lie, e, b.from, b.to);
            if (!(on > 0.0)) continue;
            const double w = md.uwiw(slot_of[i1]);
            t -= w * sb * on;
            const double full = std::max(static_cast<double>(mu) * w * cb * on, 0.0);
            const double f = std::min(full, std::max(t, 0.0));
            if (f < full) binds = true;
            t -= f;
            const bool low_lies = lie.lying[i1] != 0, high_lies = lie.lying[i2] != 0;
            if (low_lies && high_lies) {
                friction[i1] += 0.5 * f;
                friction[i2] += 0.5 * f;
            } else {
                friction[low_lies ? i1 : i2] += f;
            }
        }
    }
    return friction;
}
}  // namespace

int LICON2(int line, int mode, float x3_anchor, float x3_fairlead, int ncur, std::span<const float> zlev,
           std::span<const float> v_in, std::span<const float> v_normal, FArray<float>& coords, FArray<float>& tension,
           FArray<float>& angle, FArray<float>& shortfall, float& xhor, float& tens, float& th, float& tn, float& tv,
           float& susp, float& grounded, float& tanch, int start, float& fangle, int& touchdown, int unit,
           std::span<const int> mesh) {
    FiniteElementLineState& st = FE_LINE_STATE;
    MooringDat& md = MOORING_DAT;
    const bool force_mode = mode == FE_FORCE_MODE;

    if (start == 1 && !st.ever_saved) {
        report(4, "Arrays containing start configuration are missing", "", SEV_ERROR, unit);
        return -1;
    }
    // The line data: the line and its characteristic must lie in their tables, the segments in the
    // segment table and every buoy in the buoy table with a force table the spring can hold.
    const int c = line >= 1 && line <= MAX_LINES ? md.lichar(line) : 0;
    int first = 0, last = -1;
    if (!characteristic_segments(c, first, last)) {
        report(6, "Line" + fmt::I(line, 3) + " has no segment data", "", SEV_ERROR, unit);
        return -1;
    }
    const int nseg = last - first + 1;
    // each segment's element count: the mesh handed in, else the characteristic's own
    const auto nel_of = [&](int s) {
        const auto k = static_cast<std::size_t>(s - first);
        return k < mesh.size() ? mesh[k] : md.nel(s);
    };
    int nel = 0, nsprit = 0, nspri = 0;
    float length = 0.0f;
    for (int s = first; s <= last; ++s) {
        const int k = s - first + 1;
        length += md.sleng(s);
        if (nel_of(s) > MAX_ELEMENTS_PER_SEGMENT) {
            report(7, "Segment" + fmt::I(k, 3) + " of line" + fmt::I(line, 3) + " has too many elements:" +
                          fmt::I(nel_of(s), 8), "", SEV_ERROR, unit);
            return -1;
        }
        if (nel_of(s) > 0) {
            nel += nel_of(s);
            // an element without length or stiffness has no elastic catenary
            const float ea = QUARTER_PI * md.dia(s) * md.dia(s) * md.emod(s) * md.emfact(s);
            if (!(md.sleng(s) > 0.0f) || !(ea > 0.0f) || md.watfac(s) == 0.0f) {
                report(7, "Segment" + fmt::I(k, 3) + " of line" + fmt::I(line, 3) +
                              " lacks length, stiffness or weight factor", "", SEV_ERROR, unit);
                return -1;
            }
        }
        const int b = md.ibuoy(s);
        if (b > 0) {
            if (b > MAX_BUOYS || md.nfz(b) < 1 || md.nfz(b) > MAX_BUOY_FORCE_POINTS) {
                report(7, "Buoy" + fmt::I(b, 3) + " of line" + fmt::I(line, 3) + " has no valid force table", "",
                       SEV_ERROR, unit);
                return -1;
            }
            nsprit = std::max(nsprit, b);
            ++nspri;
        }
    }
    if (nel < 1) {
        report(7, "Line" + fmt::I(line, 3) + " has no elements", "", SEV_ERROR, unit);
        return -1;
    }
    const int nnod = nel + 1;

    // A call that does not continue from the saved configuration discards it.
    if (start != 1) st.saved_valid = false;

    // The cable model, elements numbered from the anchor, segment after segment.
    CableModel& m = st.model;
    m.nel = nel;
    m.nnod = nnod;
    m.coor.resize(3, nnod);
    m.inod.resize(2, nel);
    m.icrsmt.assign(static_cast<std::size_t>(nel), 1);
    m.eleng.assign(static_cast<std::size_t>(nel), 0.0f);
    m.ea.assign(static_cast<std::size_t>(nseg), 0.0f);
    m.crsrec.resize(6, nseg);
    // per element: the segment slot it belongs to
    std::vector<int> slot_of(static_cast<std::size_t>(nel) + 1, first);
    {
        int e = 0;
        for (int s = first; s <= last; ++s) {
            const int k = s - first + 1;
            const float w = md.uwiw(s) / md.watfac(s);
            m.crsrec(1, k) = w;
            m.crsrec(2, k) = w - md.uwiw(s);
            m.crsrec(3, k) = HALF_RHO * md.dia(s) * md.cdn(s);
            m.crsrec(4, k) = HALF_RHO * md.dia(s) * md.cdl(s);
            m.ea[static_cast<std::size_t>(k - 1)] = QUARTER_PI * md.dia(s) * md.dia(s) * md.emod(s) * md.emfact(s);
            for (int j = 0; j < nel_of(s); ++j) {
                ++e;
                m.inod(1, e) = e;
                m.inod(2, e) = e + 1;
                m.icrsmt[static_cast<std::size_t>(e - 1)] = k;
                m.eleng[static_cast<std::size_t>(e - 1)] = md.sleng(s) / static_cast<float>(nel_of(s));
                slot_of[static_cast<std::size_t>(e)] = s;
            }
        }
    }

    // Buoys: a spring on the vertical degree of freedom of the segment's first node, whose table is the
    // buoy's force table in model axes held constant 5 m beyond both ends, and a drag body there.
    m.nsprit = nsprit;
    m.nspri = nspri;
    m.nbtyp = nsprit;
    m.nbody = nspri;
    m.sprtyp.resize(2, std::max(nsprit, 1));
    m.spring.resize(2, std::max(nspri, 1));
    m.bodtyp.resize(3, std::max(nsprit, 1));
    m.body.resize(2, std::max(nspri, 1));
    m.sprtab.clear();
    {
        int node = 1, n = 0;
        for (int s = first; s <= last; ++s) {
            const int b = md.ibuoy(s);
            if (b > 0) {
                if (m.sprtyp(1, b) == 0) {
                    const int nfz = md.nfz(b), np = nfz + 2;
                    m.sprtyp(1, b) = np;
                    m.sprtyp(2, b) = static_cast<int>(m.sprtab.size()) + 1;
                    m.sprtab.push_back(-md.fbuoy(b, 1));
                    for (int p = 1; p <= nfz; ++p) m.sprtab.push_back(-md.fbuoy(b, p));
                    m.sprtab.push_back(-md.fbuoy(b, nfz));
                    m.sprtab.push_back(5.0 - md.zbuoy(b, 1));
                    for (int p = 1; p <= nfz; ++p) m.sprtab.push_back(-md.zbuoy(b, p));
                    m.sprtab.push_back(-5.0 - md.zbuoy(b, nfz));
                    m.bodtyp(1, b) = 0.0f;
                    m.bodtyp(2, b) = 0.0f;
                    m.bodtyp(3, b) = md.cdh(b);
                }
                ++n;
                m.spring(1, n) = 3 * (node - 1) + 3;
                m.spring(2, n) = b;
                m.body(1, n) = node;
                m.body(2, n) = b;
            }
            node += std::max(nel_of(s), 0);
        }
    }

    if (length < std::fabs(x3_anchor - x3_fairlead)) {
        report(1, "Line" + fmt::I(line, 3) + " is too short", "", SEV_ERROR, unit);
        return -1;
    }

    // The bottom plane through the anchor, rising towards the fairlead by the bottom slope, with normal
    // springs stiff enough to carry the first element's weight within a fraction of its diameter: half
    // of it for a finite-element characteristic. Standing in for a line of the catenary method, which
    // lays the line on the bed, not into it, the springs are stiffer: half a diameter of sinking lowers
    // every node on the bed by it and raises the fairlead's tension by the weight times that depth.
    const int ibotco = md.ibotco(c);
    const float anbot = md.anbot(c);
    if (ibotco > 0) {
        m.ibot = 2;
        const float eleng1 = m.eleng[0];
        const float stiffer = mesh.empty() ? 1.0f : STAND_IN_BED_STIFFNESS;
        m.botdat = {0.0f, 0.0f, -x3_anchor, std::sin(-anbot), 0.0f, std::cos(anbot),
                    md.dia(first) > 0.0f ? stiffer * 2.0f * md.uwiw(first) / md.dia(first) * eleng1 : 0.0f,
                    CONTACT_DISTANCE, 1e-6f};
    } else {
        m.ibot = 0;
        m.botdat = {};
    }
    m.contact.assign(static_cast<std::size_t>(nel), 1);
    m.load_reduction = 1;
    // Standing in for a line of the catenary method (a mesh of its own), the line as that method lays it:
    // the bed shelters what lies on it from the current. A finite-element characteristic keeps the drag of
    // its touching elements.
    m.bed_shelters = mesh.empty() ? 0 : 1;
    // and an element where the line touches down lies on the bed and hangs from it, as that method lays it
    m.laid_touchdown = mesh.empty() ? 0 : 1;
    CableControl& ctl = st.control;
    set_parameters(ctl, false);

    // Start geometry: the saved configuration (stretched to the given distance in distance mode) when
    // it belongs to this line and these end depths, else the straight chord.
    const bool continue_saved = start == 1 && st.saved_valid && st.saved_line == line && st.saved_nnod == nnod &&
                                st.saved_x3_anchor == x3_anchor && st.saved_x3_fairlead == x3_fairlead;
    if (continue_saved) {
        restore_coordinates(st.saved, m.coor);
        if (!force_mode) {
            const double span = m.coor(1, nnod) - m.coor(1, 1);
            const double factor = span != 0.0 ? xhor / span : 1.0;
            for (int n = 1; n <= nnod; ++n) m.coor(1, n) *= factor;
        }
    } else {
        const float dz = std::fabs(x3_anchor - x3_fairlead);
        if (force_mode) xhor = force_mode_start_distance(length, dz);
        const double chord[3] = {xhor, 0.0, -x3_fairlead + x3_anchor};
        m.coor(1, 1) = 0.0;
        m.coor(2, 1) = 0.0;
        m.coor(3, 1) = -x3_anchor;
        for (int n = 1; n <= nel; ++n) {
            const double f = m.eleng[static_cast<std::size_t>(n - 1)] / length;
            for (int k = 1; k <= 3; ++k) m.coor(k, n + 1) = m.coor(k, n) + chord[k - 1] * f;
        }
    }
    std::vector<double> start_geometry;
    copy_coordinates(m.coor, start_geometry);

    // Anchor fixed; the fairlead fixed, or free along x under the given horizontal force.
    m.dofcode.resize(3, nnod);
    m.dofcode.fill(0);
    for (int k = 1; k <= 3; ++k) {
        m.dofcode(k, 1) = 1;
        m.dofcode(k, nnod) = 1;
    }
    if (force_mode) {
        m.dofcode(1, nnod) = 0;
        m.nforc = 1;
        m.forcdof.assign(1, 3 * (nnod - 1) + 1);
        m.force.assign(1, th);
    } else {
        m.nforc = 0;
        m.forcdof.clear();
        m.force.clear();
    }
    m.ndof = 3 * nnod;
    m.ieqn.resize(3, nnod);
    int nprescribed = 0, nfixed = 0;
    DOFNUM(m.dofcode.span(), m.ndof, m.ieqn.span(), m.neq, nprescribed, nfixed);
    BANDWD(m.inod, m.nel, m.ieqn, 2, 6, m.nband);

    // The current acts in the first stage only at a given distance; under a given force the distance
    // is found without current first.
    const int levels = std::max(0, std::min({ncur, static_cast<int>(zlev.size()), static_cast<int>(v_in.size()),
                                             static_cast<int>(v_normal.size())}));
    if (force_mode) no_current(m);
    else set_current(m, levels, zlev, v_in, v_normal, unit);

    // First stage, the full load on the bottom elements; once more with the cautious parameters.
    int iterations = 0, status = 0;
    m.contact_factor = 1.0f;
    RUKA_CASANA(m, ctl, st.work, iterations, status);
    if (status != 0) {
        set_parameters(ctl, true);
        restore_coordinates(start_geometry, m.coor);
        if (!force_mode) set_current(m, levels, zlev, v_in, v_normal, unit);
        RUKA_CASANA(m, ctl, st.work, iterations, status);
        if (status != 0) {
            report(5, "Computation of cable configuration failed",
                   "for horizontal force" + fmt::F(th / 1000.0f, 7, 1) + " kN", SEV_WARNING, unit);
            return status;
        }
    }
    copy_coordinates(m.coor, st.saved);
    st.ever_saved = true;
    st.saved_valid = true;
    st.saved_line = line;
    st.saved_nnod = nnod;
    st.saved_x3_anchor = x3_anchor;
    st.saved_x3_fairlead = x3_fairlead;

    // Contact stage: the load of the grounded elements moved to their nodes step by step, so that they
    // lie on the bed instead of sagging into it; a failed step is undone and taken at half size.
    if (ibotco > 0) {
        std::vector<double> backup;
        copy_coordinates(m.coor, backup);
        // Standing in for a line of the catenary method, the elements on the bed keep a thousandth of their
        // load, not a hundredth: what is left sags them between their nodes, shortening each chord by
        // q^2 L^3 / (24 T^2), which the hanging spans make up. Where the chain on the bed has little
        // tension left (0.61 kN), elements of 3 m under a hundredth laid it 4.4 mm short on the bed with
        // 5 N more at the fairlead (about 0.46 mm times the square of the element length in metres).
        const float least = mesh.empty() ? 0.01f : STAND_IN_CONTACT_FACTOR;
        float fac = least, step = 1.0f - least;
        bool done = false;
        for (int call = 0; call < 20 && !done; ++call) {
            m.contact_factor = fac;
            RUKA_CASANA(m, ctl, st.work, iterations, status);
            if (status == 0 && fac <= 1.01f * least) {
                done = true;
            } else if (status == 0) {
                step *= 0.5f;
                fac = std::max(fac - step, least);
                copy_coordinates(m.coor, backup);
            } else {
                restore_coordinates(backup, m.coor);
                step *= 0.5f;
                fac += step;
            }
        }
        if (!done) {
            report(5, "Computation of cable configuration failed",
                   "for horizontal distance" + fmt::F(xhor, 7, 1) + " m", SEV_WARNING, unit);
            return status != 0 ? status : 1;
        }
    }
    xhor = static_cast<float>(m.coor(1, nnod) - m.coor(1, 1));

    // Current stage under a given force, from the geometry found without current. The fairlead moves
    // with the current: the distance is the one of this equilibrium, which the forces belong to.
    if (force_mode && levels > 0) {
        set_current(m, levels, zlev, v_in, v_normal, unit);
        std::vector<double> still;
        copy_coordinates(m.coor, still);
        RUKA_CASANA(m, ctl, st.work, iterations, status);
        if (status > 0) {
            // once more from the line in still water with the cautious parameters
            set_parameters(ctl, true);
            restore_coordinates(still, m.coor);
            RUKA_CASANA(m, ctl, st.work, iterations, status);
            set_parameters(ctl, false);
        }
        if (status > 0 && m.laid_touchdown == 1) {
            // and by way of the line in the current whose touch-down elements hang from their ends on the bed
            restore_coordinates(still, m.coor);
            m.laid_touchdown = 0;
            RUKA_CASANA(m, ctl, st.work, iterations, status);
            m.laid_touchdown = 1;
            if (status == 0) RUKA_CASANA(m, ctl, st.work, iterations, status);
        }
        if (status < 0) return status;
        if (status > 0) {
            report(5, "Computation of cable configuration failed",
                   "for horizontal distance" + fmt::F(xhor, 7, 1) + " m", SEV_WARNING, unit);
            return status;
        }
        xhor = static_cast<float>(m.coor(1, nnod) - m.coor(1, 1));
    }

    // Friction of the stretches lying on the bed above the anchor's (a line laid on the bed more than once,
    // on a mesh of its own): forces along the bed on their lying nodes, found again from the line they
    // give until they settle. The anchor's stretch gets its friction below.
    std::vector<int> counts;
    for (int s = first; s <= last; ++s) counts.push_back(nel_of(s));
    if (!mesh.empty() && ibotco > 0 && md.fric(c) > 0.0f) {
        const auto given = static_cast<std::size_t>(m.nforc);
        const std::vector<int> given_dof(m.forcdof.begin(), m.forcdof.begin() + static_cast<std::ptrdiff_t>(given));
        const std::vector<double> given_force(m.force.begin(), m.force.begin() + static_cast<std::ptrdiff_t>(given));
        std::vector<double> applied(static_cast<std::size_t>(nnod) + 1, 0.0), backup;
        const auto apply = [&](const std::vector<double>& f) {
            m.forcdof = given_dof;
            m.force = given_force;
            for (int n = 2; n < nnod; ++n) {
                const double fn = f[static_cast<std::size_t>(n)];
                if (fn == 0.0) continue;
                m.forcdof.push_back(3 * (n - 1) + 1);
                m.force.push_back(-fn * std::cos(anbot));
                m.forcdof.push_back(3 * (n - 1) + 3);
                m.force.push_back(-fn * std::sin(anbot));
            }
            m.nforc = static_cast<int>(m.force.size());
        };
        for (int pass = 0; pass < MAX_FRICTION_PASSES; ++pass) {
            const BedLie lie = bed_lie(m, first, last, counts, x3_anchor, true, anbot);
            bool binds = false;
            const std::vector<double> f = upper_friction(m, lie, slot_of, md.fric(c), anbot, binds);
            // A stretch whose tension the friction takes to nothing holds the line below it wherever it
            // lies: no one line.
            if (binds) {
                report(5, "Computation of cable configuration failed",
                       "the bed's friction takes the whole tension", SEV_WARNING, unit);
                return 1;
            }
            double change = 0.0;
            for (std::size_t n = 1; n < f.size(); ++n) change += std::fabs(f[n] - applied[n]);
            if (!(change > FRICTION_SETTLED)) break;
            // the change at once; where the solver fails on it (a line slack on the bed), half of it, ...
            copy_coordinates(m.coor, backup);
            bool solved = false;
            double part = 1.0;
            for (int halving = 0; halving < 4 && !solved; ++halving, part *= 0.5) {
                std::vector<double> trial(applied.size(), 0.0);
                for (std::size_t n = 1; n < f.size(); ++n) trial[n] = applied[n] + part * (f[n] - applied[n]);
                apply(trial);
                RUKA_CASANA(m, ctl, st.work, iterations, status);
                if (status < 0) return status;
                if (status == 0) {
                    applied = trial;
                    solved = true;
                } else {
                    restore_coordinates(backup, m.coor);
                }
            }
            if (!solved) {
                report(5, "Computation of cable configuration failed",
                       "for horizontal distance" + fmt::F(xhor, 7, 1) + " m", SEV_WARNING, unit);
                return status;
            }
        }
        xhor = static_cast<float>(m.coor(1, nnod) - m.coor(1, 1));
    }

    // Results. Friction of the grounded part: the tension of a grounded node is the force of its end of
    // the element less the friction collected from the touch-down point down to it.
    std::vector<double> friction(static_cast<std::size_t>(nnod) + 1, 0.0);
    grounded = 0.0f;
    int first_suspended = 1;
    if (ibotco > 0) {
        // the touch-down node is the node before the first one above the solver's bottom plane
        const double slope = std::tan(static_cast<double>(anbot));
        int above = 0;
        for (int n = 1; n <= nnod && above == 0; ++n)
            if (-static_cast<double>(x3_anchor) + slope * m.coor(1, n) < m.coor(3, n)) above = n;
        const int td = above == 0 ? nnod - 1 : std::max(above - 1, 1);
        touchdown = td;
        const double per_weight = static_cast<double>(md.fric(c)) * std::cos(static_cast<double>(anbot));
        for (int n = td - 1; n >= 1; --n) {
            const float le = m.eleng[static_cast<std::size_t>(n - 1)];
            grounded += le;
            if (mesh.empty())
                friction[static_cast<std::size_t>(n)] = friction[static_cast<std::size_t>(n) + 1] +
                                                        per_weight * md.uwiw(slot_of[static_cast<std::size_t>(n)]) * le;
        }
        // On a mesh of its own the friction is collected from where the line leaves the bed, as on the
        // stretches above.
        if (!mesh.empty()) {
            const BedLie lie = bed_lie(m, first, last, counts, x3_anchor, true, anbot);
            if (!lie.stretches.empty() && lie.stretches.front().low == 1) {
                const double to = lie.stretches.front().to;
                for (int n = std::min(td, nel); n >= 1; --n) {
                    const auto i = static_cast<std::size_t>(n);
                    friction[i] = friction[i + 1] +
                                  per_weight * md.uwiw(slot_of[i]) * unstretched_on_bed(m, lie, n, 0.0, to);
                }
                // The load the bed's contact moved from the first element to the anchor: its part along
                // the line (the weight's along a sloped bed) is tension at the anchor too.
                if (m.contact[0] == 1 && m.contact_factor > 0.0f) {
                    const double dx = m.coor(1, 2) - m.coor(1, 1), dy = m.coor(2, 2) - m.coor(2, 1),
                                 dz = m.coor(3, 2) - m.coor(3, 1);
                    const double size = std::sqrt(dx * dx + dy * dy + dz * dz);
                    const double moved = (1.0 - m.contact_factor) / m.contact_factor * 0.5 * m.eleng[0];
                    if (size > 0.0)
                        friction[1] -= moved * (m.elload(1, 1) * dx + m.elload(2, 1) * dy + m.elload(3, 1) * dz) / size;
                }
            }
        }
        first_suspended = td;
    }
    double suspended = 0.0;
    for (int e = first_suspended; e <= nel; ++e) {
        const double dx = m.coor(1, e + 1) - m.coor(1, e), dy = m.coor(2, e + 1) - m.coor(2, e),
                     dz = m.coor(3, e + 1) - m.coor(3, e);
        suspended += std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    susp = static_cast<float>(suspended);

    const auto end_force = [&](int e, int end, double& fx, double& fy, double& fz) {
        const int o = end == 1 ? 0 : 3;
        fx = m.elforc(o + 1, e);
        fy = m.elforc(o + 2, e);
        fz = m.elforc(o + 3, e);
    };
    double fx = 0, fy = 0, fz = 0;
    end_force(nel, 2, fx, fy, fz);
    th = static_cast<float>(fx);
    tn = static_cast<float>(fy);
    tv = static_cast<float>(fz);
    tens = static_cast<float>(std::sqrt(fx * fx + fy * fy + fz * fz));
    const double fh_top = std::sqrt(fx * fx + fy * fy);
    fangle = ANGVEC(PI_F, static_cast<float>(fz), static_cast<float>(fh_top));
    const double top_tension = tens;
    const float top_angle = ANGVEC(PI_F, static_cast<float>(fh_top), static_cast<float>(fz));

    coords.resize(3, nnod);
    tension.resize(nnod);
    angle.resize(nnod);
    shortfall.resize(nnod);
    // A node carrying a buoy or clump (the first node of a segment above the anchor) has the point force
    // between its two elements: its tension is the one just below it, as the catenary route gives it.
    std::vector<char> below(static_cast<std::size_t>(nnod) + 1, 0);
    {
        int node = 1;
        for (int s = first; s <= last; ++s) {
            if (md.ibuoy(s) > 0 && node > 1) below[static_cast<std::size_t>(node)] = 1;
            node += std::max(nel_of(s), 0);
        }
    }
    const double x_top = m.coor(1, nnod);
    for (int n = 1; n <= nnod; ++n) {
        double t;
        if (n <= nel && below[static_cast<std::size_t>(n)] != 0) {
            end_force(n - 1, 2, fx, fy, fz);
            t = std::sqrt(fx * fx + fy * fy + fz * fz) - friction[static_cast<std::size_t>(n)];
            angle(n) = ANGVEC(PI_F, static_cast<float>(std::sqrt(fx * fx + fy * fy)), static_cast<float>(fz));
        } else if (n <= nel) {
            end_force(n, 1, fx, fy, fz);
            t = std::sqrt(fx * fx + fy * fy + fz * fz) - friction[static_cast<std::size_t>(n)];
            angle(n) = ANGVEC(PI_F, static_cast<float>(std::sqrt(fx * fx + fy * fy)), static_cast<float>(-fz));
        } else {
            t = top_tension;
            angle(n) = top_angle;
        }
        if (n == 1) tanch = static_cast<float>(std::max(t, 0.0));
        tension(n) = t > 0.0 ? static_cast<float>(t) : 0.0f;
        shortfall(n) = t > 0.0 ? 0.0f : static_cast<float>(-t);
        coords(1, n) = static_cast<float>(x_top - m.coor(1, n));
        coords(2, n) = static_cast<float>(-m.coor(2, n));
        coords(3, n) = static_cast<float>(-m.coor(3, n));
    }
    return 0;
}

int finite_element_at_tension(int line, float x3_anchor, float x3_fairlead, int ncur, std::span<const float> zlev,
                              std::span<const float> v_in, std::span<const float> v_normal, FArray<float>& coords,
                              FArray<float>& tension, FArray<float>& angle, FArray<float>& shortfall, float& xhor,
                              float tens, float& th, float& tn, float& tv, float& susp, float& grounded, float& tanch,
                              float& fangle, int& touchdown, int unit, std::span<const int> mesh) {
    if (!(tens > 0.0f)) return -1;
    FArray<float> c, t, a, s;
    float x = 0, tt = 0, h_in = 0, n = 0, v = 0, sp = 0, g = 0, ta = 0, fa = 0;
    int td = touchdown;
    // The tension grows with the horizontal force, a little faster than it: steps of the tension's
    // shortfall approach it from one side; once two trials stand, the secant between them. Below some
    // force there is no line (the anchor's stretch would need a negative tension): a step there would end
    // the search, so a force without a line bounds it from below, as one giving too little tension does,
    // and a step leaving the bounds halves them instead.
    double h = 0.8 * tens, h_prev = 0.0, t_prev = 0.0;
    bool have_prev = false;
    double below = 0.0, above = static_cast<double>(tens), least_line = static_cast<double>(tens);
    bool bounded = false;
    for (int trial = 0; trial < 30; ++trial) {
        h_in = static_cast<float>(h);
        // a trial below the first force with a line is part of the search: its failure is no one's to report
        const int status = LICON2(line, FE_FORCE_MODE, x3_anchor, x3_fairlead, ncur, zlev, v_in, v_normal, c, t, a, s,
                                  x, tt, h_in, n, v, sp, g, ta, trial == 0 ? 0 : 1, fa, td, trial == 0 ? unit : -1,
                                  mesh);
        if (status != 0 && (trial == 0 || status < 0 || h >= least_line)) {
            if (trial > 0) failed_at_tension(tens, unit);
            return status;
        }
        // a solution with the fairlead at or behind the anchor is no line either
        const bool none = status > 0 || !(x > 0.0f);
        if (none && trial > 0 && h < least_line) {
            // no line at this force: the answer lies above it, below the least force with a line
            below = h;
            if (least_line - below <= 1e-5 * tens) {
                failed_at_tension(tens, unit);
                return 1;
            }
            h = 0.5 * (below + least_line);
            continue;
        }
        least_line = std::min(least_line, h);
        const double miss = static_cast<double>(tens) - tt;
        if (std::fabs(miss) <= 1e-5 * tens) {
            coords = c;
            tension = t;
            angle = a;
            shortfall = s;
            xhor = x;
            th = h_in;
            tn = n;
            tv = v;
            susp = sp;
            grounded = g;
            tanch = ta;
            fangle = fa;
            touchdown = td;
            return 0;
        }
        if (miss > 0.0) {
            below = std::max(below, h);
        } else {
            above = std::min(above, h);
            bounded = true;
        }
        double next = h + miss;
        if (have_prev && tt != t_prev) next = h + miss * (h - h_prev) / (static_cast<double>(tt) - t_prev);
        h_prev = h;
        t_prev = tt;
        have_prev = true;
        next = std::clamp(next, 0.05 * h, static_cast<double>(tens));
        // outside what the trials bound (a force without a line below, too much tension above): halved
        if (next <= below || (bounded && next >= above)) next = 0.5 * (below + above);
        h = next;
    }
    failed_at_tension(tens, unit);
    return 1;
}

std::vector<int> laid_line_mesh(int line, int extra) {
    MooringDat& md = MOORING_DAT;
    const int c = line >= 1 && line <= MAX_LINES ? md.lichar(line) : 0;
    int first = 0, last = -1;
    if (!characteristic_segments(c, first, last)) return {};
    std::vector<int> mesh;
    for (int s = first; s <= last; ++s) {
        const int own = md.nel(s);
        // a segment the drawing gives no elements, or too many, is refused by LICON2 as it is
        if (own <= 0 || own > MAX_ELEMENTS_PER_SEGMENT) {
            mesh.push_back(own);
            continue;
        }
        const double length = std::max(static_cast<double>(md.sleng(s)), 0.0);
        const double wanted = std::max(static_cast<double>(LAID_LINE_MIN_ELEMENTS),
                                       std::min(std::ceil(length / LAID_LINE_ELEMENT_LENGTH), 1.0e6));
        // each further try half as many elements again
        const double count = std::ceil(wanted * (2.0 + std::max(extra, 0)) / 2.0);
        mesh.push_back(static_cast<int>(std::min(count, static_cast<double>(MAX_ELEMENTS_PER_SEGMENT))));
    }
    return mesh;
}

int finite_element_laid_line(int line, int ibcond, float x3_anchor, float x3_fairlead, int ncur,
                             std::span<const float> zlev, std::span<const float> v_in, std::span<const float> v_normal,
                             FArray<float>& coords, FArray<float>& tension, FArray<float>& angle,
                             FArray<float>& shortfall, float& xhor, float& tens, float& th, float& tn, float& tv,
                             float& susp, float& grounded, float& tanch, float& fangle, int& touchdown, int unit) {
    MooringDat& md = MOORING_DAT;
    FArray<float> fc, ft, fa, fs;
    float x = xhor, t = tens, h = th, n = 0, v = 0, sp = 0, g = 0, ta = 0, fang = fangle;
    int td = touchdown;
    // The cable solver now and then fails on one mesh where a finer one solves the same line: two more
    // tries on finer meshes of its own; only the last try's failure is reported.
    std::vector<int> mesh;
    int status = -1;
    for (int extra = 0; extra < 3 && status != 0; ++extra) {
        mesh = laid_line_mesh(line, extra);
        if (mesh.empty()) return -1;
        x = xhor;
        t = tens;
        h = th;
        fang = fangle;
        td = touchdown;
        const int say = extra == 2 ? unit : -1;
        status = ibcond == 1 ? finite_element_at_tension(line, x3_anchor, x3_fairlead, ncur, zlev, v_in, v_normal, fc, ft,
                                                         fa, fs, x, tens, h, n, v, sp, g, ta, fang, td, say, mesh)
                             : LICON2(line, 2, x3_anchor, x3_fairlead, ncur, zlev, v_in, v_normal, fc, ft, fa, fs, x, t,
                                      h, n, v, sp, g, ta, 0, fang, td, say, mesh);
    }
    if (status != 0) return status;
    const CableModel& m = FE_LINE_STATE.model;
    const int nnod = m.nnod;
    if (fc.size2() != nnod) return -1;

    // The stretches lying on the bed and where the line leaves it.
    const int c = md.lichar(line);
    int first = 0, last = -1;
    characteristic_segments(c, first, last);
    const bool bed = md.ibotco(c) > 0;
    const BedLie lie = bed_lie(m, first, last, mesh, x3_anchor, bed, bed ? md.anbot(c) : 0.0f);
    const std::vector<char>& lying = lie.lying;
    const std::vector<double>& along = lie.along;
    double laid = 0.0;
    for (const BedStretch& b : lie.stretches) laid += std::max(b.to - b.from, 0.0);

    // The characteristic's own nodes, each at its unstretched length along its segment, from the own
    // mesh's nodes on either side of it (linear in that length; a joint is a node of both meshes).
    int nodes = 1, fine_nodes = 1;
    for (int s = first; s <= last; ++s) {
        nodes += std::max(md.nel(s), 0);
        fine_nodes += std::max(mesh[static_cast<std::size_t>(s - first)], 0);
    }
    if (fine_nodes != nnod) return -1;
    coords.resize(3, nodes);
    tension.resize(nodes);
    angle.resize(nodes);
    shortfall.resize(nodes);
    int highest = 0;
    int node = 1, fine_first = 1;
    for (int s = first; s <= last; ++s) {
        const int given = std::max(md.nel(s), 0), nf = mesh[static_cast<std::size_t>(s - first)];
        for (int j = s == first ? 0 : 1; j <= given; ++j, ++node) {
            const double at = given > 0 ? static_cast<double>(j) * nf / given : 0.0;
            const int lo = std::clamp(static_cast<int>(at), 0, nf);
            const float w = static_cast<float>(at - lo);
            const int a = fine_first + lo, b = lo < nf ? a + 1 : a;
            for (int r = 1; r <= 3; ++r) coords(r, node) = fc(r, a) + w * (fc(r, b) - fc(r, a));
            tension(node) = ft(a) + w * (ft(b) - ft(a));
            angle(node) = ANGPI(fa(a) + w * ANGPI(fa(b) - fa(a)));
            shortfall(node) = fs(a) + w * (fs(b) - fs(a));
            // on the bed where the own mesh's nodes on both sides of it lie there
            const bool on_bed = lying[static_cast<std::size_t>(a)] != 0 &&
                                (w == 0.0f || lying[static_cast<std::size_t>(b)] != 0);
            if (on_bed) highest = node;
        }
        fine_first += nf;
    }

    xhor = x;
    tens = ibcond == 1 ? tens : t;
    th = h;
    tn = n;
    tv = v;
    grounded = static_cast<float>(laid);
    susp = static_cast<float>(along[static_cast<std::size_t>(nnod)] - laid);
    tanch = ta;
    fangle = fang;
    if (bed) touchdown = std::max(highest, 1);
    return 0;
}

}  // namespace pelhor
