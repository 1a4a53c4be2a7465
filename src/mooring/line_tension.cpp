#include "mooring/line_tension.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <tuple>

#include "dialogue/questions.h"
#include "environment/wave_spectrum_store.h"
#include "linestatics/line_configuration.h"
#include "linestatics/line_geometry.h"
#include "linestatics/linestatic_lookup.h"
#include "model/error_reporter.h"
#include "model/line_characteristic.h"
#include "model/printouts.h"
#include "model/statpar.h"
#include "model/system_data.h"
#include "model/vessel_data.h"
#include "mooring/wf_tension.h"
#include "numerics/geometry.h"
#include "numerics/interpolation.h"
#include "response/lf_statistics.h"
#include "response/wf_statistics.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

using fmt::F;
using fmt::I;

constexpr float SAFETY_CAP = 99.99f;

// breaking strength over tension, capped; a slack or compressed segment cannot fail in tension
float safety_factor(float strength, float tension) {
    return tension > 0.0f ? std::min(strength / tension, SAFETY_CAP) : SAFETY_CAP;
}

std::size_t at(int i) { return static_cast<std::size_t>(i - 1); }

// A point of the (XL, ZL) plane.
struct Plane {
    float x = 0.0f, z = 0.0f;
};
Plane operator+(Plane a, Plane b) { return {a.x + b.x, a.z + b.z}; }
Plane operator-(Plane a, Plane b) { return {a.x - b.x, a.z - b.z}; }
Plane operator*(float s, Plane a) { return {s * a.x, s * a.z}; }
float length(Plane a) { return std::sqrt(a.x * a.x + a.z * a.z); }

// The working values of one call.
struct Context {
    int line = 0, c = 0, screen = 6, report = 20, message = 6;
    float s = 1.0f;                  // +1 "MAX", -1 "MIN"
    std::vector<float> position;     // 6 values, or X1, X2, heading
    std::array<float, 3> fairlead{};
    Plane x0, u;
    MotionStatistics lfm, wfm;
    Plane dsig_l, ds_l, de_l, dsig_w, ds_w, de_w;
    Plane xb;
    float t0 = 0, ta0 = 0, tb = 0, tab = 0;
    std::array<float, 7> level{};    // T1..T6 (LF, then WF levels)
    int nw = 0;
    FArray<float> xnode, tnode, anode;
    std::vector<float> tseg, tseg0, trseg, sfseg;
    int method = 0;                  // 0 quasi-static, 1 simplified dynamic model, 2 element method
    DynamicWf dyn;                   // the WF tension of the dynamic models
};
constexpr int SIMPLIFIED = 1, ELEMENT = 2;

// Unit gradient of the tension at p; the horizontal direction where the table is (nearly) flat.
int unit_gradient(const TensionServices& sv, Context& x, Plane p) {
    std::array<float, 2> g{};
    const int st = TENGRAD(sv, x.line, x.message, g, p.x, p.z);
    if (st < 0) return st;
    const float n = std::sqrt(g[0] * g[0] + g[1] * g[1]);
    x.u = n >= 0.01f ? Plane{g[0] / n, g[1] / n} : Plane{1.0f, 0.0f};
    return 0;
}

// Option-3 look-up of a tension that enters the results, with the table-limit warning.
int result_lookup(const TensionServices& sv, const Context& x, Plane p, float& t, float& ta) {
    int outside = 0;
    const int st = sv.lookup(x.line, 3, p.x, p.z, t, ta, outside, x.message);
    if (st < 0) return st;
    if (outside != 0) note_table_limit(x.line, t, line_level_overrun(x.line, p.x, p.z));
    return 0;
}

// Segment tensions of the line at the fairlead tension t (increment switch 0); the lists of x hold
// the result.
int segments_at(Context& x, std::string_view mode, float t, const TensionServices& sv) {
    int ierr = 0;
    SAFFAC(x.screen, x.line, mode, 0, t, 0.0f, x.position, x.xnode, x.tnode, x.anode, x.tseg, x.tseg0, x.trseg,
           x.sfseg, ierr, sv);
    return ierr;
}

// Safety factors of every segment at the total extreme tension and, per segment, the static, LF and
// WF tension quantities.
int assess_segments(Context& x, std::string_view mode, bool wf, bool lf, bool per_segment, TensionVector& top,
                    FArray<float>& seg, const TensionServices& sv) {
    const int n = static_cast<int>(x.tseg.size());
    int ierr = 0;
    std::vector<int> governing(static_cast<std::size_t>(n), 0);
    if (x.method == ELEMENT) {
        // the element method has its own node tensions: each segment at its most loaded node
        std::vector<int> elements(static_cast<std::size_t>(n));
        std::vector<float> strength(static_cast<std::size_t>(n));
        const int first = MOORING_DAT.firstseg(x.c);
        for (int k = 1; k <= n; ++k) {
            elements[at(k)] = MOORING_DAT.nel(first + k - 1);
            strength[at(k)] = MOORING_DAT.brkstr(first + k - 1);
        }
        element_segment_tensions(x.dyn, x.s, elements, strength, x.tseg, x.sfseg, governing);
    } else {
        // the simplified model's total is an increment on the configuration at the WF base tension
        SAFFAC(x.screen, x.line, mode, x.method == SIMPLIFIED ? 1 : 0, top(TE_TOTAL), x.tb, x.position, x.xnode,
               x.tnode, x.anode, x.tseg, x.tseg0, x.trseg, x.sfseg, ierr, sv);
        if (ierr < 0) return ierr;
    }
    std::vector<float> negated(x.sfseg.size());
    for (std::size_t k = 0; k < negated.size(); ++k) negated[k] = -x.sfseg[k];
    float amax = 0.0f;
    int imax = 0;
    MAXIDX(negated, amax, imax);
    top(TE_SAFETY) = imax > 0 ? -amax : 0.0f;
    top(TE_SEGMENT) = static_cast<float>(imax);
    if (!per_segment || n == 0) return 0;

    std::vector<float> total = x.tseg;
    const std::vector<float> factor = x.sfseg, reductions = x.trseg;
    if ((ierr = segments_at(x, mode, x.t0, sv)) < 0) return ierr;
    const std::vector<float> ts0 = x.tseg;
    std::vector<float> tsb = ts0;
    if (lf && wf) {
        if ((ierr = segments_at(x, mode, x.tb, sv)) < 0) return ierr;
        tsb = x.tseg;
    }
    const auto levels = [&](int first, std::array<std::vector<float>, 3>& out) {
        for (int k = 0; k < 3; ++k) {
            if (const int e = segments_at(x, mode, x.level[static_cast<std::size_t>(first + k)], sv); e < 0) return e;
            out[static_cast<std::size_t>(k)] = x.tseg;
        }
        return 0;
    };
    if (lf) {
        std::array<std::vector<float>, 3> ts;
        if ((ierr = levels(1, ts)) < 0) return ierr;
        for (int j = 1; j <= n; ++j) {
            seg(TE_LF_STD, j) = std::fabs(ts[0][at(j)] - ts0[at(j)]);
            seg(TE_LF_SIG, j) = std::fabs(ts[1][at(j)] - ts0[at(j)]);
            seg(TE_LF_EXT, j) = x.s * std::fabs(ts[2][at(j)] - ts0[at(j)]);
            seg(TE_LF_TZ, j) = x.lfm.tz;
        }
    }
    if (wf && x.method == SIMPLIFIED) simplified_segment_rows(x.dyn, x.s, top(TE_WF_TZ), tsb, reductions, seg);
    if (wf && x.method == ELEMENT) element_segment_rows(x.dyn, x.s, governing, total, seg);
    if (wf && x.method == 0) {
        std::array<std::vector<float>, 3> ts;
        if ((ierr = levels(4, ts)) < 0) return ierr;
        for (int j = 1; j <= n; ++j) {
            seg(TE_WF_STD, j) = std::fabs(ts[0][at(j)] - tsb[at(j)]);
            seg(TE_WF_SIG, j) = std::fabs(ts[1][at(j)] - tsb[at(j)]);
            seg(TE_WF_EXT, j) = ts[2][at(j)] - tsb[at(j)];
            seg(TE_WF_TZ, j) = top(TE_WF_TZ);
        }
    }
    for (int j = 1; j <= n; ++j) {
        seg(TE_STATIC, j) = ts0[at(j)];
        seg(TE_WF_BASE, j) = tsb[at(j)];
        seg(TE_TOTAL, j) = total[at(j)];
        seg(TE_SAFETY, j) = factor[at(j)];
    }
    return 0;
}

}  // namespace

// ---- the program's services

namespace {
// Look-up in the line's characteristic tables by XLZLTEN.
int characteristic_lookup(int line, int option, float xl, float zl, float& t, float& cx, float& cy, float& cz,
                          float& ta, int& outside, int unit) {
    const int c = line >= 1 && line <= MAX_LINES ? MOORING_DAT.lichar(line) : 0;
    // counts beyond the tables would be read past their ends
    if (c < 1 || c > MAX_CHARACTERISTICS || MOORING_DAT.npocha(c) > MAX_TABLE_POINTS || MOORING_DAT.nvl(c) < 1 ||
        MOORING_DAT.nvl(c) > MAX_VERTICAL_LEVELS) {
        PELERR("XLZLTEN", 2, "Line characteristic table not defined", SEV_ERROR, unit);
        return -1;
    }
    const LineTables tb = line_tables(line);
    float sl = 0;
    const int status = XLZLTEN(option, xl, zl, tb.t, tb.tx, tb.ty, tb.tz, tb.susp, tb.tanch, tb.xl, tb.npocha, tb.zl,
                               tb.nvl, t, cx, cy, cz, sl, ta, outside, unit);
    // a fairlead nearer the anchor than the table's first distance takes the first point's tension,
    // which the table holds: only a distance past the table's end extrapolates the tension
    outside = beyond_table_at_levels(xl, zl, tb.xl, tb.npocha, tb.zl, tb.nvl) ? 1 : 0;
    return status;
}
}  // namespace

TensionServices program_tension_services() {
    TensionServices s;
    s.lf_motion = [](std::span<const int> units, int& recompute, float duration, std::span<const float> position,
                     std::span<const float, 3> point, std::span<const float, 2> angles, MotionStatistics& out,
                     int& status) {
        float sd[1], sig[1], ext[1], tz[1], bw[1], peak[1];
        int stable = 0;
        LFSTAT(units, 1, recompute, 0, duration, position, point, angles, sd, sig, ext, tz, bw, peak, stable, status);
        // an unstable model leaves its statistics 0, which would read as a line without LF motion; an
        // undamped mode that moves the fairlead leaves them unbounded (LFSTAT has named the mode)
        if (status >= 0 && (stable == 0 || !std::isfinite(sd[0]))) status = -1;
        out = {sd[0], sig[0], ext[0], tz[0]};
    };
    s.wf_motion = [](std::span<const int> units, float heading, float duration, std::span<const float, 3> point,
                     float e, float a, MotionStatistics& out, std::vector<float>& spectrum, int& status) {
        const WaveSpectrumView view = GET_WAVESPECTRUM();
        const int nf = view.frequencies(), nd = view.directions();
        if (nf >= 1 && nd == 0) {
            // a calm sea (no wave nor swell) moves the vessel not at all at wave frequencies
            out = {0.0f, 0.0f, 0.0f, 0.0f};
            spectrum.assign(static_cast<std::size_t>(nf), 0.0f);
            status = 0;
            return;
        }
        if (nf < 1 || nd < 1) {
            // no sea state: nothing to take the motion statistics over
            PELERR("DYNTEN", 5, "Waves have not been specified", SEV_ERROR, units.size() > 10 ? units[10] : 6);
            status = -1;
            return;
        }
        FArray<float> density(nf, nd), work(nf, 1);
        std::vector<float> fre(static_cast<std::size_t>(nf)), dir(static_cast<std::size_t>(nd));
        for (int i = 1; i <= nf; ++i) fre[at(i)] = view.frequency(i);
        for (int j = 1; j <= nd; ++j) dir[at(j)] = view.direction(j);
        for (int j = 1; j <= nd; ++j)
            for (int i = 1; i <= nf; ++i) density(i, j) = view.density(i, j);
        const VesselDat& v = VESSEL_DAT;
        float sd[1], sig[1], ext[1], tz[1], eps2[1];
        WFSTAT(units, 1, 0, heading, v.wfm, v.fre.span(), v.dir.span(), density, fre, dir, duration, point, e, a, sd,
               sig, ext, tz, eps2, work, status);
        out = {sd[0], sig[0], ext[0], tz[0]};
        spectrum.assign(work.span().begin(), work.span().end());
    };
    s.lookup = [](int line, int option, float xl, float zl, float& t, float& ta, int& outside, int unit) {
        float cx = 0, cy = 0, cz = 0;
        return characteristic_lookup(line, option, xl, zl, t, cx, cy, cz, ta, outside, unit);
    };
    s.components = [](int line, float xl, float zl, float& horizontal, float& vertical, int unit) {
        float t = 0, cy = 0, ta = 0;
        int outside = 0;
        return characteristic_lookup(line, 1, xl, zl, t, horizontal, cy, vertical, ta, outside, unit);
    };
    s.distance = [](std::span<const float> fairlead, std::span<const float> position, std::span<const float> anchor,
                    float& xl, float& direction, float& zl) {
        return ANDIST_D(fairlead, position, anchor, xl, direction, zl);
    };
    s.configuration = [](int line, float x3_anchor, float x3_fairlead, float given, FArray<float>& coords,
                         FArray<float>& tension, FArray<float>& angle, FArray<float>& reduction, int unit) {
        float xhor = 0, tens = given, th = given, tn = 0, tv = 0, susp = 0, grounded = 0, tanch = 0, fangle = 0;
        int touchdown = 0, status = 0;
        LICONF(line, 1, x3_anchor, x3_fairlead, 0, 0, {}, {}, {}, 1025.0f, coords, tension, angle, reduction, xhor,
               tens, th, tn, tv, susp, grounded, tanch, 0, fangle, touchdown, unit, status);
        return status;
    };
    return s;
}

namespace {
TensionServices& installed() {
    static TensionServices services = program_tension_services();
    return services;
}
}  // namespace

const TensionServices& tension_services() { return installed(); }
void set_tension_services(TensionServices services) {
    installed() = services.lookup ? std::move(services) : program_tension_services();
}

// ---- small routines

int TENGRAD(const TensionServices& services, int line, int unit, std::span<float, 2> gradient, float xl, float zl) {
    float t = 0, tx = 0, tz = 0, a = 0;
    int outside = 0;
    int st = services.lookup(line, 0, xl, zl, t, a, outside, unit);
    if (st >= 0) st = services.lookup(line, 0, xl + 1.0f, zl, tx, a, outside, unit);
    if (st >= 0) st = services.lookup(line, 0, xl, zl + 1.0f, tz, a, outside, unit);
    if (st < 0) return st;
    gradient[0] = tx - t;
    gradient[1] = tz - t;
    return 0;
}

int NWFUNC(int nnw, std::span<const float> tab, float eps, int unit, int& ierr) {
    ierr = 0;
    if (nnw < 1) {
        const std::string in(7, ' ');
        for (const std::string& l :
             {std::string(), in + "***** ERROR IN ROUTINE NWFUNC *****", std::string(), in + "NWFUNC = " + I(0, 1),
              in + "NNW    = " + I(nnw, 1), in + "EPS    = " + fmt::E(eps, 12, 5), in + "IERR=" + I(0, 5)})
            unit_write(unit, l);
        ierr = -1;
        return 0;
    }
    // a count beyond the table is cut to the table
    for (int i = std::min(nnw, static_cast<int>(tab.size())); i >= 1; --i)
        if (tab[at(i)] > eps) return i;
    return 1;
}

void MAXIDX(std::span<const float> a, float& amax, int& imax) {
    amax = -std::numeric_limits<float>::max();
    imax = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] > amax) {
            imax = static_cast<int>(i) + 1;
            amax = a[i];
        }
    }
}

// ---- segment tensions

void SAFFAC(int unit, int line, std::string_view mode, int iadd, float ttot, float tbase, std::span<const float> xves,
            FArray<float>& xnode, FArray<float>& tnode, FArray<float>& anode, std::span<float> tseg,
            std::span<float> tseg0, std::span<float> trseg, std::span<float> sfseg, int& ierr,
            const TensionServices& services) {
    ierr = 0;
    MooringDat& m = MOORING_DAT;
    const auto fail = [&](int number, const std::string& text) {
        PELERR("SAFFAC", number, text, SEV_ERROR, unit);
        ierr = -1;
    };
    const int c = line >= 1 && line <= MAX_LINES ? m.lichar(line) : 0;
    int first = 0, last = -1;
    // a line without a characteristic, or with segments outside the tables, has nothing to assess
    if (c < 1 || c > MAX_CHARACTERISTICS || !characteristic_segments(c, first, last)) {
        fail(3, "Line " + std::to_string(line) + " has no segment data");
        return;
    }
    const int nseg = last - first + 1;
    if (static_cast<int>(std::min({tseg.size(), tseg0.size(), trseg.size(), sfseg.size()})) < nseg) {
        fail(3, "Segment lists shorter than the number of segments");
        return;
    }
    const bool increment = iadd == 1;
    const float t = increment ? tbase : ttot;
    const float dt = increment ? ttot - tbase : 0.0f;

    if (m.linpty(c) == 1) {
        // a tabulated characteristic knows only its fairlead tension: the one segment carries it
        if (nseg < 1) return;
        tseg[0] = tseg0[0] = t;
        trseg[0] = 0.0f;
        // a fairlead tension of 0 or less would divide unguarded here: the general rule covers it
        sfseg[0] = safety_factor(m.brkstr(first), ttot);
        return;
    }

    const std::array<float, 3> fairlead{m.tpx1(line), m.tpx2(line), m.tpx3(c)};
    const std::array<float, 3> anchor{m.x1ganc(line), m.x2ganc(line), m.x3ganc(c)};
    float xl = 0, direction = 0, v = 0;
    if (services.distance(fairlead, xves, anchor, xl, direction, v) < 0) {
        fail(3, "Error returned from ANDIST_D");
        return;
    }
    float given = t;
    if (m.linpty(c) == 3) {
        // the element cable model takes the horizontal fairlead force
        std::array<float, 3> tv{};
        GET_LINESTATICS_FROM_TENSION(line, t, v, nullptr, tv);
        given = tv[0];
    }
    const int nodes = std::max(m.nnel(c), 0) + 1;
    try {
        if (xnode.extent(1) != 3 || xnode.extent(2) < nodes) xnode.resize(3, nodes);
        if (tnode.extent(1) < nodes) tnode.resize(nodes);
        if (anode.extent(1) < nodes) anode.resize(nodes);
    } catch (const std::bad_alloc&) {
        fail(4, "Allocation error");
        return;
    }
    FArray<float> reduction(std::max(tnode.extent(1), nodes));
    // A tension no more than that of the line hanging straight down to the bed (a minimum, or a fairlead
    // nearer its anchor than its table's first distance) has no catenary: the line lies slack, its
    // tension falling to 0 at the bed.
    if (!lies_slack(line, m.x3ganc(c), m.x3ganc(c) - v, xl, t, xnode, tnode, anode, reduction) &&
        services.configuration(line, m.x3ganc(c), m.x3ganc(c) - v, given, xnode, tnode, anode, reduction, unit) != 0) {
        fail(1, "Error returned from LICONF");
        return;
    }
    const int available = std::min({xnode.extent(2), tnode.extent(1), anode.extent(1), reduction.extent(1)});
    int j0 = 1;
    float ta = tnode(1);
    for (int k = 1; k <= nseg; ++k) {
        const int slot = first + k - 1;
        const int j1 = j0 + m.nel(slot);
        // element counts that run past the configuration's nodes would read beyond its arrays
        if (m.nel(slot) < 0 || j1 > available) {
            fail(3, "Segment elements exceed the nodes of the configuration");
            return;
        }
        const float tb = tnode(j1);
        const int b = m.ibuoy(slot);
        if (b > 0) {
            const int n = b <= MAX_BUOYS ? m.nfz(b) : 0;
            float force = 0.0f;
            int st = -3;
            if (n >= 1 && n <= MAX_BUOY_FORCE_POINTS) {
                const std::span<const float> z(&m.buoy_real(1, b), static_cast<std::size_t>(n));
                const std::span<const float> f(&m.buoy_real(n + 1, b), static_cast<std::size_t>(n));
                LINEEX(z, f, n, xnode(3, j0), 0.0f, 0.0f, 2, 2, force, st, unit);
            }
            if (st < 0) {
                fail(2, "Error returned from LINEEX");
                return;
            }
            const float phi = anode(j0);
            const float h = ta * std::cos(phi) + force, w = ta * std::sin(phi);
            ta = std::sqrt(h * h + w * w);
        }
        const float da = ta - reduction(j0), db = tb - reduction(j1);
        int node = 0;
        float d = 0.0f;
        if (mode == "MAX") {
            node = da > db ? j0 : j1;
            d = da > db ? da : db;
        } else {
            node = da > db ? j1 : j0;
            d = da > db ? db : da;
        }
        const std::size_t i = at(k);
        trseg[i] = reduction(node);
        tseg0[i] = std::max(d, 0.0f);
        tseg[i] = increment ? std::max(d + dt, 0.0f) : std::max(d, 0.0f);
        sfseg[i] = safety_factor(m.brkstr(slot), tseg[i]);
        j0 = j1;
        ta = tnode(j1);
    }
}

// ---- the tension of one line

void DYNTEN(int line, std::string_view mode, const UnitList& units, int file_tf, int print_tf, bool wf, bool& lf,
            std::string_view method, std::span<const float, 6> position, bool dof6, int& lf_model, bool per_segment,
            float duration, TensionVector& top, TensionVector& anchor, FArray<float>& segments, bool combined,
            int& status, const TensionServices& services) {
    if (VESSEL_DAT.drift_flag == 0) lf = false;
    const bool qs = method == "QS ";
    if (!qs && method != "SAM" && method != "FEM") {
        ERRLIN("DYNTEN", "Internal error", SEV_ERROR);
        status = -1;
        return;
    }
    if (mode != "MAX" && mode != "MIN") {
        const std::string text[1] = {"Internal error: Mode must be 'MAX' 'MIN'"};
        ERRTXT("DYNTEN", text, SEV_ERROR);
        // left as it came, the line would be tabulated as computed with zeros
        status = -1;
        return;
    }
    if (!qs && !wf) {
        ERRLIN("DYNTEN", "Trying to calculate dynamic line tension without WF-motion", SEV_ERROR);
        status = -1;
        return;
    }

    Context x;
    x.line = line;
    x.screen = units(2);
    x.report = units(4);
    x.message = units(11);
    x.s = mode == "MAX" ? 1.0f : -1.0f;
    status = 0;
    ERRCLR();
    top.clear();
    segments.fill(0.0f);
    MooringDat& m = MOORING_DAT;
    x.c = line >= 1 && line <= MAX_LINES ? m.lichar(line) : 0;
    int first = 0, last = -1;
    if (x.c < 1 || x.c > MAX_CHARACTERISTICS || !characteristic_segments(x.c, first, last)) {
        ERRLIN("DYNTEN", "Line " + std::to_string(line) + " has no line characteristic", SEV_ERROR);
        status = -1;
        return;
    }
    const int nseg = last - first + 1;
    try {
        if (dof6)
            x.position.assign(position.begin(), position.end());
        else
            x.position = {position[0], position[1], position[5]};
        for (auto* v : {&x.tseg, &x.tseg0, &x.trseg, &x.sfseg}) v->assign(static_cast<std::size_t>(nseg), 0.0f);
        const int nodes = std::max(m.nnel(x.c), 0) + 1;
        x.xnode.resize(3, nodes);
        x.tnode.resize(nodes);
        x.anode.resize(nodes);
        if (segments.extent(1) < TENSION_ELEMENTS || segments.extent(2) < nseg)
            segments.resize(TENSION_ELEMENTS, std::max(nseg, 1));
    } catch (const std::bad_alloc&) {
        const std::string text[1] = {"ALLOCATE error, STAT=" + I(1, 12)};
        ERRTXT("DYNTEN", text, SEV_ERROR);
        status = -1;
        return;
    }
    const float heading = position[5];

    // Geometry: distance XL (less the winch run) and height ZL of the fairlead over the anchor.
    x.fairlead = {m.tpx1(line), m.tpx2(line), m.tpx3(x.c)};
    const std::array<float, 3> anchor_point{m.x1ganc(line), m.x2ganc(line), m.x3ganc(x.c)};
    float d = 0, direction = 0, zl = 0;
    if (const int st = services.distance(x.fairlead, x.position, anchor_point, d, direction, zl); st < 0) {
        const std::string text[1] = {"Wrong number of DOFS: " + I(static_cast<long long>(x.position.size()), 12)};
        ERRTXT("DYNTEN", text, SEV_ERROR);
        status = st;
        return;
    }
    const float line_direction = ANG2PI(direction - heading);
    x.x0 = {d - m.xwinch(line), zl};
    if ((status = unit_gradient(services, x, x.x0)) < 0) return;

    // LF motion of the fairlead along the direction in which the tension grows (MAX) or falls (MIN):
    // horizontally away from or towards the anchor, inclined by the gradient's vertical part.
    if (lf) {
        const std::array<float, 2> angles{ANG2PI(x.s > 0.0f ? line_direction + PI_F : line_direction),
                                          ANGVEC(PI_F, x.s * x.u.z, x.u.x)};
        int st = 0;
        services.lf_motion(units.span(), lf_model, duration, x.position, x.fairlead, angles, x.lfm, st);
        if (st < 0) {
            const std::string text[1] = {"Calculation of LF-motion failed"};
            ERRTXT("DYNTEN", text, SEV_WARNING);
            status = -1;
            return;
        }
        x.dsig_l = x.lfm.stdev * x.u;
        x.ds_l = x.lfm.significant * x.u;
        x.de_l = x.lfm.extreme * x.u;
    }

    // WF motion about the LF significant position.
    if (wf) {
        if ((status = unit_gradient(services, x, x.x0 + x.s * x.ds_l)) < 0) return;
        if (STATPAR.ISTATE(IMTFST) != 2) {
            // without transfer functions the motion statistics would read tables that do not exist
            const std::string text[1] = {"No transfer functions read - Motion calculation impossible"};
            ERRTXT("DYNTEN", text, SEV_ERROR);
            status = -1;
            return;
        }
        const float beta = -ANGVEC(PI_F, x.u.z, x.u.x);
        std::vector<float> spectrum;
        int st = 0;
        services.wf_motion(units.span(), heading, duration, x.fairlead, line_direction, beta, x.wfm, spectrum, st);
        if (st < 0) {
            status = st;
            return;
        }
        int ierr = 0;
        x.nw = NWFUNC(static_cast<int>(spectrum.size()), spectrum, 1.0e-6f, x.message, ierr);
        if (ierr < 0) {
            status = ierr;
            return;
        }
        x.dsig_w = x.wfm.stdev * x.u;
        x.ds_w = x.wfm.significant * x.u;
        x.de_w = x.wfm.extreme * x.u;

        // the larger of (significant WF + extreme LF) and (significant LF + extreme WF)
        if (!combined && length(x.ds_w + x.de_l) > length(x.ds_l + x.de_w))
            x.xb = x.x0 + x.s * (x.ds_w + x.de_l - x.de_w);
        else
            x.xb = x.x0 + x.s * x.ds_l;
    }

    // Static tension.
    if ((status = result_lookup(services, x, x.x0, x.t0, x.ta0)) < 0) return;
    top(TE_STATIC) = x.t0;
    anchor(TE_STATIC) = x.ta0;
    top(TE_STATIC_ZL) = x.x0.z;
    x.tb = x.t0;
    x.tab = x.ta0;
    // no motion left (an LF-only request without wave-drift coefficients): the extreme is the static
    // tension, not 0
    if (!lf && !wf) {
        top(TE_TOTAL) = x.t0;
        anchor(TE_TOTAL) = x.ta0;
        top(TE_TOTAL_ZL) = x.x0.z;
    }

    std::array<float, 7> anchor_level{};
    const auto levels = [&](Plane base, Plane a, Plane b, Plane c, int first_level) {
        const Plane p[3] = {base + x.s * a, base + x.s * b, base + x.s * c};
        for (int k = 0; k < 3; ++k) {
            const auto i = static_cast<std::size_t>(first_level + k);
            if (const int st = result_lookup(services, x, p[k], x.level[i], anchor_level[i]); st < 0) return st;
        }
        return 0;
    };
    if (lf) {
        if ((status = levels(x.x0, x.dsig_l, x.ds_l, x.de_l, 1)) < 0) return;
        for (auto [v, t, base] : {std::tuple{&top, &x.level, x.t0}, std::tuple{&anchor, &anchor_level, x.ta0}}) {
            (*v)(TE_LF_STD) = std::fabs((*t)[1] - base);
            (*v)(TE_LF_SIG) = std::fabs((*t)[2] - base);
            (*v)(TE_LF_EXT) = (*t)[3] - base;
            (*v)(TE_LF_TZ) = x.lfm.tz;
            (*v)(TE_TOTAL) = (*t)[3];
        }
        top(TE_TOTAL_ZL) = (x.x0 + x.s * x.de_l).z;
    }
    if (wf) {
        if ((status = result_lookup(services, x, x.xb, x.tb, x.tab)) < 0) return;
        top(TE_WF_BASE) = x.tb;
        anchor(TE_WF_BASE) = x.tab;
        if (qs) {
            if ((status = levels(x.xb, x.dsig_w, x.ds_w, x.de_w, 4)) < 0) return;
            for (auto [v, t, base] : {std::tuple{&top, &x.level, x.tb}, std::tuple{&anchor, &anchor_level, x.tab}}) {
                (*v)(TE_WF_STD) = std::fabs((*t)[4] - base);
                (*v)(TE_WF_SIG) = std::fabs((*t)[5] - base);
                (*v)(TE_WF_EXT) = (*t)[6] - base;
                (*v)(TE_WF_TZ) = x.wfm.tz;
                (*v)(TE_WF_MOTION) = x.wfm.stdev;
                (*v)(TE_TOTAL) = (*t)[6];
            }
            top(TE_TOTAL_ZL) = (x.xb + x.s * x.de_w).z;
        } else {
            // the dynamic line models start from the line's catenary at the WF base: a line lying slack
            // there has none; its static and LF values stand, and the caller says so for the line
            const LineTables tables = line_tables(line);
            if (before_table_at_levels(x.xb.x, x.xb.z, tables.xl, tables.npocha, tables.zl, tables.nvl)) {
                status = LINE_LIES_SLACK;
                return;
            }
            const WfBase base{line, file_tf, print_tf, x.s, x.xb.x, x.xb.z, x.tb, heading, line_direction, duration,
                              position, x.fairlead};
            x.method = method == "SAM" ? SIMPLIFIED : ELEMENT;
            status = x.method == SIMPLIFIED ? simplified_wf_tension(services, units, base, x.dyn)
                                            : element_wf_tension(units, base, x.dyn);
            if (status < 0) return;
            const DynamicWf& d = x.dyn;
            top(TE_WF_STD) = d.sigma;
            top(TE_WF_SIG) = d.significant;
            top(TE_WF_EXT) = x.s * d.extreme;
            top(TE_WF_TZ) = d.tz;
            top(TE_TOTAL) = std::max(x.tb + x.s * d.extreme, 0.0f);
            top(TE_TOTAL_ZL) = x.xb.z;
            // the dynamic WF tension is added to the table's base tension, not looked up: a maximum past
            // the table's end is warned of as a tension looked up there would be
            if (const float tmax = tabulated_tmax(line); x.s > 0.0f && tmax > 0.0f && top(TE_TOTAL) > tmax)
                note_table_limit(line, top(TE_TOTAL));
            anchor(TE_WF_STD) = d.a_sigma;
            anchor(TE_WF_SIG) = d.a_significant;
            anchor(TE_WF_EXT) = x.s * d.a_extreme;
            anchor(TE_WF_TZ) = d.a_tz;
            anchor(TE_TOTAL) = std::max(x.tab + x.s * d.a_extreme, 0.0f);
        }
    }

    status = assess_segments(x, mode, wf, lf, per_segment, top, segments, services);
}

}  // namespace pelhor
