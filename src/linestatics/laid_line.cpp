#include "linestatics/laid_line.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <limits>
#include <vector>

#include "linestatics/current_load.h"
#include "linestatics/current_segment.h"
#include "numerics/geometry.h"
#include "numerics/interpolation.h"

namespace pelhor {

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double PI_D = 3.14159265358979323846;
// The least tension (N) a hanging stretch is given where friction has used up the tension on the bed
// below it: the stretch then stands (almost) upright.
constexpr double TENSION_FLOOR = 1.0e-3;
// Half the centimetre to which distances are printed (m).
constexpr double HALF_CENTIMETRE = 0.005;
// A search by halving a bracket of fairlead tensions runs down to this share of the tension: its last
// digits.
constexpr double LAST_DIGITS = 1.0e-13;
// The share of the fairlead tension left on the stretch at the anchor's side of a line coming down to
// the bed where its tension runs out, below which it carries next to none: a shape lowered from its
// fairlead ends there (below it too slack to come down to the bed), and the round-off of the lay close
// to where it ends leaves that much.
constexpr double RUNS_OUT = 1.0e-5;
// The share of the fairlead tension the stretch at the anchor's side may carry where a line is taken as
// the one leaving its pile with none: that line is laid only about as finely as the fairlead angle at
// which it comes down is found.
constexpr double LEAVES_NONE = 2.0e-3;

// 5-point Gauss-Legendre abscissae and weights on [-1, 1].
constexpr std::array<double, 5> GX{-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                   0.9061798459386640};
constexpr std::array<double, 5> GW{0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                                   0.2369268850561891};
constexpr int GAUSS_PIECES = 8;

// A line in a current is integrated on a mesh of its own, whatever the element counts: steps each an
// elastic catenary under the load (weight and drag) taken at its middle and held along it. The weight
// is exact so held; the drag changes along a step as the line turns and moves through the profile, so
// a step is kept to where the drag's share of the load times the square of its turning stays within
// WET_TURN, and times the square of its length over WET_STEP within WET_SPAN: in a negligible current
// a step is a whole hanging stretch of a segment, in 1 m/s on a wire about 25 m and 2 degrees of
// turning.
constexpr double WET_STEP = 25.0;
constexpr double WET_SPAN = 0.1;
constexpr double WET_TURN = 1.0e-4;
constexpr double WET_STEP_LEAST = 0.01;
// The share of its tension a step may lose: where a line hangs down to a point of almost no tension
// (below a buoy, swept back by the current) the steps shorten towards it, and none steps over the sharp
// turn there (the touch-down found there would jump between points of the turn as the tension changes).
constexpr double WET_FALL = 0.5;
// A line in a current whose closest approach to the bed stands this many times above the spread of
// the clearances about it is too slack to come down to the bed (see approach_bed).
constexpr double FAR_ABOVE = 20.0;
// Samples per step of the fairlead angle's scan in a current where a line stays clear of the bed at
// each (see reach_in_dips): the clearance runs down into a narrow dip over some 0.015 rad (seen on
// buoyed lines in 1 m/s), and a sample every 0.008 rad falls on that stretch.
constexpr int DIP_SAMPLES = 24;
// A clearance bends about a sample where its second difference there exceeds this share of the sum of
// its two differences (see reach_in_dips): the run down into a dip bends it by far more.
constexpr double DIP_BEND = 0.05;


// Zero of f in [a, b] with f(a) and f(b) of opposite signs (Brent's method); stops when |f| <= ftol
// or the bracket is narrower than xtol.
// Golden sections of [u, v] towards the lowest clearance, stopped where a point reaches the bed
// (clearance not above 0) or after `iterations`: the last two points and their clearances.
struct Approach {
    double p = 0, q = 0, cp = 0, cq = 0;
};
// With `far`, also stopped once the lowest clearance stands more than `far` times above the spread
// of the clearances about it (those at the ends of the narrowed interval above those inside it, cu and
// cv where known): a smooth lowest clearance, or one with a corner where another part of the line
// comes lowest, lies within about twice that spread of the least point walked, so it does not reach
// the bed.
template <class F>
Approach approach_bed(F&& clearance, double u, double v, int iterations, double far = 0.0, double cu = INF,
                      double cv = INF) {
    constexpr double GOLD = 0.6180339887498949;
    Approach r;
    r.p = v - GOLD * (v - u);
    r.q = u + GOLD * (v - u);
    r.cp = clearance(r.p);
    r.cq = clearance(r.q);
    for (int it = 0; it < iterations && r.cp > 0 && r.cq > 0; ++it) {
        const double lowest = std::min(r.cp, r.cq), spread = std::max(cu, cv) - lowest;
        if (far > 0 && spread > 0 && lowest > far * spread) break;
        if (r.cp < r.cq) {
            v = r.q;
            cv = r.cq;
            r.q = r.p;
            r.cq = r.cp;
            r.p = v - GOLD * (v - u);
            r.cp = clearance(r.p);
        } else {
            u = r.p;
            cu = r.cp;
            r.p = r.q;
            r.cp = r.cq;
            r.q = u + GOLD * (v - u);
            r.cq = clearance(r.q);
        }
    }
    return r;
}

// Where a clearance that stays above the bed at the ends of [u, v] (cu, cv) and at the closest
// approach golden sections found between them still reaches the bed in a dip narrower than that
// search can tell from its samples: where a line with a buoy hangs with almost no tension just below
// the buoy, the stretch below swings over as the fairlead angle turns by a few thousandths of a
// radian, its lowest point running down towards the bed and then jumping up again. The clearance is
// sampled at `samples` equal steps from v down to u, and about each sample lower than both its
// neighbours narrowed by golden sections (approach_bed, stopped where it stands `far` above). The dip
// reaching the bed at the largest argument: a point on the bed or below it (a, ca) and the sample
// next above it (b, cb, clear of the bed); found false where none reaches it.
// Every other sample is taken first; the one between two is taken only where the clearance bends
// about them (see DIP_BEND), elsewhere it lies on the straight line through them: a dip's run down
// bends the clearance at each sample within a few steps of it, so no dip lies between straight ones,
// and a sample lower than both its neighbours always bends it.
struct Reach {
    bool found = false;
    double a = 0, ca = 0, b = 0, cb = 0;
};
template <class F>
Reach reach_in_dips(F&& clearance, double u, double v, double cu, double cv, int samples, int iterations,
                    double far) {
    const auto at = [&](int k) { return u + (v - u) * k / samples; };
    // the samples so far (NaN: not yet), and whether each was taken (not drawn on the straight line)
    std::vector<double> c(static_cast<std::size_t>(samples + 1), std::nan(""));
    std::vector<char> taken(static_cast<std::size_t>(samples + 1), 1);
    c.front() = cu;
    c.back() = cv;
    const auto coarse = [&](int k) { return k == 0 || (samples - k) % 2 == 0; };
    const auto take = [&](int k) {
        double& ck = c[static_cast<std::size_t>(k)];
        if (std::isnan(ck)) ck = clearance(at(k));
        return ck;
    };
    // bends about coarse sample k (its neighbours two steps away); true where it cannot be told
    const auto bends = [&](int k) {
        if (k - 2 < 0 || k + 2 > samples || !coarse(k - 2)) return true;
        const double l = take(k - 2), m = take(k), r = take(k + 2);
        return !(std::fabs(l - 2.0 * m + r) <= DIP_BEND * (std::fabs(m - l) + std::fabs(r - m)));
    };
    const auto sample = [&](int k) {
        double& ck = c[static_cast<std::size_t>(k)];
        if (!std::isnan(ck)) return ck;
        if (coarse(k)) return ck = clearance(at(k));
        if (bends(k - 1) || bends(k + 1)) return ck = clearance(at(k));
        taken[static_cast<std::size_t>(k)] = 0;
        return ck = 0.5 * (take(k - 1) + take(k + 1));
    };
    // samples k + 1 (above), k and k - 1 (below)
    double th1 = v, c1 = cv, th0 = at(samples - 1), c0 = sample(samples - 1);
    // sample k, or the one above it where k was drawn on the straight line: the interval returned
    // ends on a clearance taken
    const auto above = [&](int k) {
        const int j = taken[static_cast<std::size_t>(k)] ? k : k + 1;
        return std::pair<double, double>{at(j), take(j)};
    };
    for (int k = samples - 1; k >= 1; --k) {
        if (c0 <= 0) {
            const auto [tb, cb] = above(k + 1);
            return Reach{true, th0, c0, tb, cb};
        }
        const double thm = at(k - 1), cm = sample(k - 1);
        if (c0 < c1 && c0 < cm) {
            const Approach d = approach_bed(clearance, thm, th1, iterations, far, cm, c1);
            const auto [tb, cb] = above(k + 1);
            if (d.cq <= 0) return Reach{true, d.q, d.cq, tb, cb};
            if (d.cp <= 0) return Reach{true, d.p, d.cp, tb, cb};
        }
        th1 = th0;
        c1 = c0;
        th0 = thm;
        c0 = cm;
    }
    return Reach{};
}

template <class F>
double brent(F&& f, double a, double b, double fa, double fb, double xtol, double ftol) {
    if (std::fabs(fa) <= ftol) return a;
    if (std::fabs(fb) <= ftol) return b;
    double c = a, fc = fa, d = b - a, e = d;
    for (int it = 0; it < 200; ++it) {
        if ((fb > 0) == (fc > 0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol = 2.0 * 1.0e-16 * std::fabs(b) + 0.5 * xtol;
        const double m = 0.5 * (c - b);
        if (std::fabs(m) <= tol || std::fabs(fb) <= ftol) return b;
        if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
            double p, q;
            const double s = fb / fa;
            if (a == c) {
                p = 2.0 * m * s;
                q = 1.0 - s;
            } else {
                const double qq = fa / fc, r = fb / fc;
                p = s * (2.0 * m * qq * (qq - r) - (b - a) * (r - 1.0));
                q = (qq - 1.0) * (r - 1.0) * (s - 1.0);
            }
            if (p > 0) q = -q;
            else p = -p;
            if (2.0 * p < std::min(3.0 * m * q - std::fabs(tol * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = m;
                e = m;
            }
        } else {
            d = m;
            e = m;
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > tol ? d : (m > 0 ? tol : -tol);
        fb = f(b);
    }
    return b;
}

// asinh(y) / y; on a step's small turning by its series (the terms left out below 1e-21), which spares
// the logarithm in the walks' inner loop.
double asinh_ratio(double y) {
    const double y2 = y * y;
    if (y2 < 1.0e-4)
        return 1.0 + y2 * (-1.0 / 6.0 + y2 * (3.0 / 40.0 + y2 * (-5.0 / 112.0 + y2 * (35.0 / 1152.0))));
    return std::asinh(y) / y;
}

// (dx, dz) from the point l (unstretched) below an upper point up to it, of a line weighing w a metre in
// water that does not stretch, where the line force at the upper point is (H, Vhi).
std::array<double, 2> hang_unstretched(double w, double H, double Vhi, double l) {
    const double Vlo = Vhi - w * l;
    // forces far from overflow: the plain root, much quicker than hypot in the walks' inner loop
    const double Thi = std::sqrt(H * H + Vhi * Vhi), Tlo = std::sqrt(H * H + Vlo * Vlo);
    const double dz = Thi + Tlo > 0 ? l * (Vhi + Vlo) / (Thi + Tlo) : 0.0;
    double dx;
    const double a = Vhi / H, b = Vlo / H;
    if (a == b) {
        dx = l / std::sqrt(1.0 + a * a);
    } else if (a * b > 0) {
        // asinh a - asinh b without cancelling where the two are close
        const double A = std::sqrt(1.0 + a * a), B = std::sqrt(1.0 + b * b);
        const double q = (a + b) / (a * B + b * A), y = (a - b) * q;
        dx = l * q * asinh_ratio(y);
    } else {
        dx = l * (std::asinh(a) - std::asinh(b)) / (a - b);
    }
    return {dx, dz};
}

// The force (N, positive down) of buoy or clump b standing at depth z, from its table; 0 where it has
// none.
float table_force(const CatenaryBuoy& b, float z) {
    if (b.nfz < 1) return 0.0f;
    float f = 0;
    int err = 0;
    LINEEX(b.z, b.f, b.nfz, z, 0, 0, 2, 2, f, err, -1);
    return err == 0 ? f : 0.0f;
}

struct Seg {
    double s0 = 0, s1 = 0;   // unstretched positions from the anchor of its ends
    double w = 0;            // weight in water per metre
    double ea = 0;           // constant EA (0: does not stretch)
    const CatenarySegment* cs = nullptr;
    const CatenaryBuoy* joint = nullptr;  // point force at its lower end (s0), none at the anchor
    bool table = false;
};

struct State {
    double s = 0, x = 0, z = 0, H = 0, V = 0;
};

// The lowest point of a walk relative to the bed: its clearance, where, and what it is.
enum class LowKind { vertex, joint, end };
struct Low {
    double c = INF;
    State at;
    LowKind kind = LowKind::vertex;
};

// Where a walk on the bed stopped: at the anchor, at the stop asked, or above a lifting buoy.
struct BedEnd {
    double s = 0, x = 0, z = 0, T = 0, U = 0;
    bool lifting = false;
    // where the tension first ran out on the way (unstretched from the anchor, and x, z); out_s -1: nowhere
    double out_s = -1, out_x = 0, out_z = 0;
};

// The output of the final walk: the node arrays of the line.
struct Sink {
    CatenaryLine* line = nullptr;
    std::vector<double> node_s;  // index n - 1
    int next = 0;                // next node down to be written
    double hanging = 0, grounded = 0;
    int touchdown = 0;
};

class Layer {
public:
    // as_current: walked as in a current (none acting here), whose walk and searches take lines leaning away
    // from the anchor at their top; pull_down: see lets_pull_down; met_pull_down: see meets_pull_down
    explicit Layer(const CatenaryLine& line, bool as_current = false, bool pull_down = false,
                   bool* met_pull_down = nullptr)
        : wet(as_current), lets_pull_down(pull_down), meets_pull_down(met_pull_down) {
        const CatenaryControls& ctl = line.ctl;
        double s = 0;
        for (const CatenarySegment& cs : line.seg) {
            Seg g;
            g.s0 = s;
            s += cs.slgth;
            g.s1 = s;
            g.w = static_cast<double>(cs.W) - cs.B;
            g.cs = &cs;
            g.table = cs.iea > 1;
            g.ea = !g.table && cs.ea() > 0.0f ? cs.ea() : 0.0;
            if (g.s0 > 0 && cs.ibuoy >= 1 && cs.ibuoy <= static_cast<int>(line.buoy.size()))
                g.joint = &line.buoy[static_cast<std::size_t>(cs.ibuoy - 1)];
            seg.push_back(g);
            weight += std::fabs(g.w) * (g.s1 - g.s0);
        }
        length = s;
        za = ctl.z1;
        zf = ctl.z2;
        const double anbot = PI_D / 2 - static_cast<double>(ctl.seabed);
        sa = std::sin(anbot);
        ca = std::cos(anbot);
        ta = sa / ca;
        mu = ctl.fric;
        ztol = std::min(static_cast<double>(ctl.zerlim > 0.0f ? ctl.zerlim : 0.01f), 1.0e-3);
        current = &line.current;
        zsurf = ctl.zsurf;
        if (!still_water(line.current.ncur, line.current.v1, line.current.v2)) wet = true;
        uniform = wet && line.current.ncur == 1;
        // A faint current in the line's plane: the drag it puts in the plane on any segment at its fastest
        // (the speed across the segment, which counts the current across the plane too, times the
        // current's component in the plane) within a thousandth of the segment's weight in water. A current
        // across the plane alone loads the line in its plane as still water does.
        for (int i = 0; i < line.current.ncur; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const double v1 = k < line.current.v1.size() ? line.current.v1[k] : 0.0;
            const double v2 = k < line.current.v2.size() ? line.current.v2[k] : 0.0;
            fastest = std::max(fastest, std::sqrt(v1 * v1 + v2 * v2) * std::fabs(v1));
        }
        for (const Seg& g : seg)
            if (!(g.cs->cdnf * fastest <= 1.0e-3 * std::fabs(g.w))) faint = false;
    }

    // how far (m) a stretch's end, or the anchor's, may stand off the bed where it meets it
    double ztol = 1.0e-3;
    double length = 0, za = 0, zf = 0, sa = 0, ca = 1, ta = 0, mu = 0;
    double weight = 0;  // the line's weight in water (N), a buoyant segment's lift counted as weight
    std::vector<Seg> seg;
    // the current on the line (the solver's frame) and the water surface; wet: a current acts on it (or
    // the line is walked as in one)
    const CatenaryCurrent* current = nullptr;
    double zsurf = 0;
    bool wet = false;
    bool uniform = false;  // the current (one level) the same at every depth under the surface
    // the current's speed across the line times its component in the line's plane, at the level where
    // that is greatest (m2/s2; 0 in still water or a current across the plane alone)
    double fastest = 0;
    // a current whose drag on every segment stays within a thousandth of its weight in water (none acting
    // is faint too)
    bool faint = true;
    // Where set, a step along which the tension grows is held to where the drag turning with the line
    // would take back all of the line's turn off the load (see wet_step): the lays of a distance whose
    // search found no line otherwise.
    mutable bool relaxed_steps = false;

    int n() const { return static_cast<int>(seg.size()); }

    // The vertical force (N, downwards) of the point at the lower end of segment k at height z.
    double joint_force(int k, double z) const {
        const CatenaryBuoy* b = seg[static_cast<std::size_t>(k)].joint;
        return b ? table_force(*b, static_cast<float>(z)) : 0.0;
    }

    double clearance(double x, double z) const { return z - za - ta * x; }

    // The segment holding the line just below s (the largest k with s0 < s).
    int below(double s) const {
        int k = 0;
        while (k + 1 < n() && seg[static_cast<std::size_t>(k + 1)].s0 < s) ++k;
        return k;
    }

    double strain(const Seg& g, double t) const {
        if (g.table) {
            float eps = 0, ea = 0;
            segment_strain(*g.cs, static_cast<float>(t), eps, ea);
            return std::isfinite(eps) ? eps : 0.0;
        }
        return g.ea > 0 ? t / g.ea : 0.0;
    }

    // (dx, dz) from the point l (unstretched) below an upper point of segment g up to it, where the line
    // force is (H, Vhi); with the stretched length when asked.
    std::array<double, 2> hang(const Seg& g, double H, double Vhi, double l, double* stretched = nullptr) const {
        if (l <= 0) {
            if (stretched) *stretched = 0;
            return {0.0, 0.0};
        }
        const double Vlo = Vhi - g.w * l;
        const std::array<double, 2> rigid = hang_unstretched(g.w, H, Vhi, l);
        double dx = rigid[0], dz = rigid[1];
        if (!g.table && !stretched) {
            dx += H * l / (g.ea > 0 ? g.ea : INF);
            dz += l * (Vhi + Vlo) / (2.0 * (g.ea > 0 ? g.ea : INF));
            return {dx, dz};
        }
        double ex = 0, ez = 0, el = 0;
        const double piece = l / GAUSS_PIECES;
        for (int p = 0; p < GAUSS_PIECES; ++p) {
            for (std::size_t q = 0; q < GX.size(); ++q) {
                const double u = piece * (p + 0.5 + 0.5 * GX[q]);
                const double V = Vhi - g.w * u, T = std::hypot(H, V);
                const double e = strain(g, T) * 0.5 * piece * GW[q];
                el += e;
                if (T > 0) {
                    ex += e * H / T;
                    ez += e * V / T;
                }
            }
        }
        if (stretched) *stretched = l + el;
        if (!g.table) {
            ex = H * l / (g.ea > 0 ? g.ea : INF);
            ez = l * (Vhi + Vlo) / (2.0 * (g.ea > 0 ? g.ea : INF));
        }
        return {dx + ex, dz + ez};
    }

    // Writes the nodes from s_hi down to (not including) lo, or to 0 where lo is 0, with the state at
    // a node given by `at`.
    template <class At>
    void put(Sink* sink, double lo, At&& at) const {
        if (!sink) return;
        while (sink->next >= 1) {
            const double sn = sink->node_s[static_cast<std::size_t>(sink->next - 1)];
            if (!(sn > lo || (lo <= 0 && sn <= 0))) break;
            double x = 0, z = 0, t = 0, a = 0, shortfall = 0;
            at(sn, x, z, t, a, shortfall);
            CatenaryLine& line = *sink->line;
            const int node = sink->next;
            line.x(node) = static_cast<float>(x);
            line.y(node) = 0.0f;
            line.z(node) = static_cast<float>(z);
            line.tension(node) = static_cast<float>(t);
            line.angle(node) = ANGPI(static_cast<float>(a - PI_D));
            line.shortfall(node) = static_cast<float>(shortfall);
            --sink->next;
        }
    }

    // The current (in the line's plane along +X, and normal to it) at height z: none above the water.
    // A profile of one level holds at every depth.
    void water(double z, double& v1, double& v2) const {
        v1 = v2 = 0;
        const CatenaryCurrent& c = *current;
        if (!wet || z > zsurf || c.ncur < 1) return;
        if (c.ncur == 1) {
            v1 = c.v1[0];
            v2 = c.v2[0];
            return;
        }
        float a = 0, b = 0;
        int status = 0;
        CURV1V2(c.z, c.v1, c.v2, c.ncur, static_cast<float>(z), a, b, status, -1);
        v1 = a;
        v2 = b;
    }

    // The load per unstretched metre (N/m, X and Z) on segment g at height z where the line runs along
    // the unit vector (sr, cr): its weight in water and the current's drag as the catenary method's
    // elements take it, along the line on the current's component along it and across the line on its
    // component across it, whose speed counts the current normal to the line's plane too.
    std::array<double, 2> load(const Seg& g, double z, double sr, double cr) const {
        double v1 = 0, v2 = 0;
        water(z, v1, v2);
        std::array<double, 2> q{0.0, -g.w};
        if (v1 == 0 && v2 == 0) return q;
        const double ut = v1 * sr, nx = v1 - ut * sr, nz = -ut * cr;
        const double along = g.cs->cdlf * std::fabs(ut) * ut;
        const double across = g.cs->cdnf * std::sqrt(nx * nx + nz * nz + v2 * v2);
        q[0] += along * sr + across * nx;
        q[1] += along * cr + across * nz;
        return q;
    }

    // The state u (unstretched) below `top` in segment g under the load q (per metre) held along it:
    // an elastic catenary in the frame whose upward vertical is against q; its stretched length when
    // asked. (Kept inline in the walks: it is their innermost step.)
    [[gnu::always_inline]] State frozen(const Seg& g, const State& top, const std::array<double, 2>& q, double u,
                 double* stretched = nullptr) const {
        State r{top.s - u, top.x, top.z, top.H + q[0] * u, top.V + q[1] * u};
        const double qq = std::sqrt(q[0] * q[0] + q[1] * q[1]), T = std::sqrt(top.H * top.H + top.V * top.V);
        if (!(qq > 0) || !(T > 0)) {
            // no load: straight on along the line force
            const double len = u * (1.0 + strain(g, T));
            if (stretched) *stretched = len;
            if (T > 0) {
                r.x -= len * top.H / T;
                r.z -= len * top.V / T;
            }
            return r;
        }
        const double gx = -q[0] / qq, gz = -q[1] / qq, ex = gz, ez = -gx;
        const double hr = top.H * ex + top.V * ez, vr = top.H * gx + top.V * gz;
        Seg rotated = g;
        rotated.w = qq;
        // a line force on the other side of the load is the mirror image
        const double side = hr < 0 ? -1.0 : 1.0;
        auto d = hang(rotated, std::max(side * hr, 1.0e-12 * T), vr, u, stretched);
        d[0] *= side;
        r.x -= d[0] * ex + d[1] * gx;
        r.z -= d[0] * ez + d[1] * gz;
        return r;
    }

    // The load of the step u below st, taken at its middle: its direction and height there from the
    // load q at the top.
    // Where the load runs against the line force, the force falls to its least where it stands across
    // the load and grows again beyond: a line hanging with almost no tension there turns by up to half
    // a turn over the little length about that point in which its tension stays of the order of that
    // least, and lies along one axis on either side (the load is the same whichever way the line runs
    // along it). A step holding that point, down to WET_STEP_LEAST at the least, would take the load
    // on the direction at its middle, which swings across the turn as the point passes the middle: the
    // line below would move by a millimetre or so as the fairlead angle changes by a millionth of a
    // radian, and the touch-down found with it jump. There (`held`: a step held at WET_STEP_LEAST, whose
    // turning nothing bounds; a longer one turns the line by no more than WET_TURN lets it, and its
    // middle stands for it) the step is taken as its two parts either side of that point, each loaded
    // at its own middle, their loads weighted by their lengths: the drag taken on the wrong axis then
    // spans at most about the turn's own length (the least over the load a metre) in place of the
    // step's, and the load follows that point smoothly (a part growing from nothing as the point
    // enters the step).
    std::array<double, 2> step_load(const Seg& g, const State& st, double u, const std::array<double, 2>& q,
                                    bool held = false) const {
        const double qq = q[0] * q[0] + q[1] * q[1];
        const double least = qq > 0 ? -(st.H * q[0] + st.V * q[1]) / qq : 0.0;
        if (!(held && least > 0 && least < u)) return load_at(g, st, u, 0.5 * u, q);
        const auto a = load_at(g, st, u, 0.5 * least, q), b = load_at(g, st, u, 0.5 * (least + u), q);
        const double wa = least / u, wb = 1.0 - wa;
        return {wa * a[0] + wb * b[0], wa * a[1] + wb * b[1]};
    }
    // The load at the point m into the step u below st: its direction and height there from the load q
    // at the top.
    std::array<double, 2> load_at(const Seg& g, const State& st, double u, double m,
                                  const std::array<double, 2>& q) const {
        if (uniform && zsurf - st.z > 2.0 * u) {
            // a current of one speed at every depth: the line force at the point gives the direction
            // there, the same as the frozen step's, and the height does not matter while the step stays
            // under water (it moves by less than twice its unstretched length)
            const double H = st.H + q[0] * m, V = st.V + q[1] * m;
            const double tm = std::sqrt(H * H + V * V);
            return tm > 0 ? load(g, st.z, H / tm, V / tm) : q;
        }
        const State p = frozen(g, st, q, m);
        const double tm = std::sqrt(p.H * p.H + p.V * p.V);
        return tm > 0 ? load(g, p.z, p.H / tm, p.V / tm) : q;
    }

    // The longest step below st over which the load held along it stays within WET_TURN and WET_SPAN,
    // and the load q at st.
    double wet_step(const Seg& g, const State& st, std::array<double, 2>& q) const {
        const double T = std::sqrt(st.H * st.H + st.V * st.V);
        q = {0.0, -g.w};
        if (!(T > 0)) return WET_STEP_LEAST;
        const double sr = st.H / T, cr = st.V / T;
        q = load(g, st.z, sr, cr);
        const double drag = std::sqrt(q[0] * q[0] + (q[1] + g.w) * (q[1] + g.w));
        const double share = drag / std::sqrt(q[0] * q[0] + q[1] * q[1]);
        if (!(drag > 0) || !(share > 0)) return INF;
        const double rate = std::fabs(q[0] * cr - q[1] * sr) / T;
        const double turn = std::min(1.0, std::sqrt(WET_TURN / share));
        const double span = WET_STEP * std::sqrt(WET_SPAN / share);
        // where the load runs against the line force, the tension falls along the step and the line
        // turns ever faster as it runs out: the step held to where at most WET_FALL of it is gone
        const double against = -(q[0] * sr + q[1] * cr);
        const double fall = against > 0 ? WET_FALL * T / against : INF;
        const double relax = relaxed_steps && against < 0 ? T / drag_turning_back(g, st.z, sr, cr) : INF;
        return std::max(std::min({rate > 0 ? std::min(span, turn / rate) : span, fall, relax}), WET_STEP_LEAST);
    }

    // Where the tension grows along the line (walked down), the line turns towards the load on it, and
    // the drag, turning with the line, pulls it back by `own` a radian of its turn off the load (N/m;
    // 0 or less where it pulls it further off): a step of length u, its load held, keeps 1 - own u / T
    // of that turn-back, and past T / own turns the line over to the other side of the load. Next to a
    // point of almost no tension (a light line below a buoy swept back by the current) such steps throw
    // the line below far off its course. Own, from the load along (sr, cr) turned a little either way.
    double drag_turning_back(const Seg& g, double z, double sr, double cr) const {
        constexpr double D = 1.0e-4;  // rad
        const double c = std::cos(D), s = std::sin(D);
        const auto q_plus = load(g, z, sr * c + cr * s, cr * c - sr * s);
        const auto q_minus = load(g, z, sr * c - cr * s, cr * c + sr * s);
        // (the turn off the load across the line, (cr, -sr), taken back)
        const double own = -((q_plus[0] - q_minus[0]) * cr - (q_plus[1] - q_minus[1]) * sr) / (2.0 * s);
        return own > 0 ? own : 0.0;
    }

    // Down across the joint at the lower end of segment k: the buoy's force, and in a current the drag
    // on it (along the current in the line's plane, on the speed of the whole current).
    void cross_joint(int k, State& st) const {
        st.V -= joint_force(k, st.z);
        const CatenaryBuoy* b = seg[static_cast<std::size_t>(k)].joint;
        if (!wet || !b) return;
        double v1 = 0, v2 = 0;
        water(st.z, v1, v2);
        st.H += std::sqrt(v1 * v1 + v2 * v2) * b->cdh * v1;
    }

    // low becomes the point p (of kind `kind`) where p lies lower relative to the bed.
    void keep_lower(Low& low, const State& p, LowKind kind) const {
        const double c = clearance(p.x, p.z);
        if (c < low.c) {
            low.c = c;
            low.at = p;
            low.kind = kind;
        }
    }

    // free_walk in a current: each segment in the steps of the solver's own mesh.
    Low wet_walk(State st, double s_stop, double s_count, Sink* sink, bool joint_above) const {
        Low low;
        const auto consider = [&](const State& p, LowKind kind) { keep_lower(low, p, kind); };
        int k = below(st.s);
        if (joint_above && k + 1 < n() && st.s == seg[static_cast<std::size_t>(k + 1)].s0 && st.s > s_stop)
            cross_joint(k + 1, st);
        for (;;) {
            const Seg& g = seg[static_cast<std::size_t>(k)];
            const double lo = std::max(g.s0, s_stop);
            if (st.s <= s_count) consider(st, LowKind::joint);
            while (st.s > lo) {
                std::array<double, 2> q_top{};
                const double wanted = wet_step(g, st, q_top), next = std::max(lo, st.s - wanted);
                const double u = st.s - next;
                const auto q = step_load(g, st, u, q_top, wanted <= WET_STEP_LEAST);
                double stretched = 0;
                State end = frozen(g, st, q, u, sink ? &stretched : nullptr);
                end.s = next;
                const State top = st;
                put(sink, next, [&](double sn, double& x, double& z, double& t, double& a, double& sf) {
                    const State p = frozen(g, top, q, std::min(top.s - sn, u));
                    x = p.x;
                    z = p.z;
                    t = std::sqrt(p.H * p.H + p.V * p.V);
                    a = std::atan2(p.H, p.V);
                    sf = 0;
                });
                if (sink) sink->hanging += stretched;
                if (st.s <= s_count) {
                    // where the line runs parallel to the bed: its force across the bed, linear in the step
                    const double n0 = ca * st.V - sa * st.H, n1 = ca * end.V - sa * end.H;
                    if (n0 > 0 && n1 < 0) consider(frozen(g, st, q, u * n0 / (n0 - n1)), LowKind::vertex);
                    consider(end, next <= 0 ? LowKind::end : next == lo ? LowKind::joint : LowKind::vertex);
                }
                st = end;
            }
            if (lo <= s_stop || k == 0) break;
            cross_joint(k, st);
            --k;
        }
        return low;
    }

    // wet_walk the other way: the free line from state `st` up to s_stop, with its lowest point relative
    // to the bed among the pieces at or above s_count (a joint at st.s is below it). Walked as the line
    // turned end for end: its line force reversed, the load (the same whichever way the line runs along
    // it) and the joints' forces are taken as they are walking down. Where given, `end` gets the state at
    // s_stop (its line force as walking down) and `sink` the nodes above st.s up to s_stop, going up from
    // sink->next + 1, with their stretched length as hanging.
    Low wet_walk_up(State st, double s_stop, double s_count, State* end_state = nullptr, Sink* sink = nullptr) const {
        Low low;
        const auto consider = [&](State p, LowKind kind) {
            p.H = -p.H;
            p.V = -p.V;
            keep_lower(low, p, kind);
        };
        st.H = -st.H;
        st.V = -st.V;
        int k = 0;
        while (k + 1 < n() && seg[static_cast<std::size_t>(k)].s1 <= st.s) ++k;
        for (;;) {
            const Seg& g = seg[static_cast<std::size_t>(k)];
            const double hi = std::min(g.s1, s_stop);
            while (st.s < hi) {
                std::array<double, 2> q_top{};
                const double wanted = wet_step(g, st, q_top), next = std::min(hi, st.s + wanted);
                const double u = next - st.s;
                const auto q = step_load(g, st, u, q_top, wanted <= WET_STEP_LEAST);
                double stretched = 0;
                State end = frozen(g, st, q, u, sink ? &stretched : nullptr);
                end.s = next;
                if (sink) {
                    sink->hanging += stretched;
                    const int top = sink->line->nnel + 1;
                    for (; sink->next < top; ++sink->next) {
                        const double sn = sink->node_s[static_cast<std::size_t>(sink->next)];
                        if (sn > next) break;
                        State p = frozen(g, st, q, sn - st.s);
                        p.H = -p.H;
                        p.V = -p.V;
                        CatenaryLine& line = *sink->line;
                        const int node = sink->next + 1;
                        line.x(node) = static_cast<float>(p.x);
                        line.y(node) = 0.0f;
                        line.z(node) = static_cast<float>(p.z);
                        line.tension(node) = static_cast<float>(std::sqrt(p.H * p.H + p.V * p.V));
                        line.angle(node) = ANGPI(static_cast<float>(std::atan2(p.H, p.V) - PI_D));
                        line.shortfall(node) = 0.0f;
                    }
                }
                if (next >= s_count) {
                    // where the line runs parallel to the bed (its force across the bed reversed, as above)
                    const double n0 = ca * st.V - sa * st.H, n1 = ca * end.V - sa * end.H;
                    if (n0 > 0 && n1 < 0) {
                        State v = frozen(g, st, q, u * n0 / (n0 - n1));
                        v.s = st.s + u * n0 / (n0 - n1);
                        consider(v, LowKind::vertex);
                    }
                    consider(end, next == hi ? LowKind::joint : LowKind::vertex);
                }
                st = end;
            }
            if (hi >= s_stop || k + 1 >= n()) break;
            ++k;
            cross_joint(k, st);
        }
        if (end_state) *end_state = State{st.s, st.x, st.z, -st.H, -st.V};
        return low;
    }

    // The free line from state `st` (just above a joint at st.s, or just below it where the joint's force
    // is taken already: joint_above false) down to s_stop, with its lowest point relative to the bed
    // among the pieces at or below s_count.
    Low free_walk(State st, double s_stop, double s_count, Sink* sink, bool joint_above = true) const {
        Low low;
        if (wet) return wet_walk(st, s_stop, s_count, sink, joint_above);
        int k = below(st.s);
        const auto consider = [&](const State& p, LowKind kind) { keep_lower(low, p, kind); };
        if (joint_above && k + 1 < n() && st.s == seg[static_cast<std::size_t>(k + 1)].s0 && st.s > s_stop)
            st.V -= joint_force(k + 1, st.z);
        for (;;) {
            const Seg& g = seg[static_cast<std::size_t>(k)];
            const double lo = std::max(g.s0, s_stop), l = st.s - lo;
            const double H = st.H;
            put(sink, lo, [&](double sn, double& x, double& z, double& t, double& a, double& sf) {
                const double u = std::min(st.s - sn, l);
                const auto d = hang(g, H, st.V, u);
                x = st.x - d[0];
                z = st.z - d[1];
                const double V = st.V - g.w * u;
                t = std::hypot(H, V);
                a = std::atan2(H, V);
                sf = 0;
            });
            if (sink) {
                double stretched = 0;
                hang(g, H, st.V, l, &stretched);
                sink->hanging += stretched;
            }
            const auto d = hang(g, H, st.V, l);
            State end{lo, st.x - d[0], st.z - d[1], H, st.V - g.w * l};
            if (st.s <= s_count) {
                consider(st, LowKind::joint);
                const double vt = H * ta;
                if (g.w > 0 && st.V > vt && end.V < vt) {
                    const double u = (st.V - vt) / g.w;
                    const auto dv = hang(g, H, st.V, u);
                    consider(State{st.s - u, st.x - dv[0], st.z - dv[1], H, vt}, LowKind::vertex);
                }
                consider(end, lo <= 0 ? LowKind::end : LowKind::joint);
            }
            st = end;
            if (lo <= s_stop || k == 0) break;
            st.V -= joint_force(k, st.z);
            --k;
        }
        return low;
    }

    // The line hanging from the fairlead at distance X from the anchor, of tension t at the fairlead angle
    // theta (from pointing up), walked down to s_stop: its lowest point relative to the bed.
    Low hang_from_top(double t, double X, double theta, double s_stop = 0.0, Sink* sink = nullptr) const {
        if (!wet || sink || s_stop != 0.0)
            return free_walk(State{length, X, zf, t * std::sin(theta), t * std::cos(theta)}, s_stop, length, sink);
        // In a current a walk takes some hundred steps, and the searches walk the same line again: a
        // touch-down's angle narrowed and then laid from, touches() asked again at a tension met before,
        // a tension's lay looked at once more. Each walk kept by its tension, distance and angle, exactly,
        // and by the one setting of the layer a walk reads that a search may change (relaxed_steps): a
        // walk kept under the other setting is never taken for this one.
        if (walks.empty()) walks.resize(WALKS);
        const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
        const auto slot = [&](double tt, double xx, double th, bool relaxed) -> Walk& {
            std::uint64_t h = bits(tt) * 0x9E3779B97F4A7C15ULL;
            h = (h ^ bits(xx)) * 0xC2B2AE3D27D4EB4FULL;
            h = (h ^ bits(th) ^ static_cast<std::uint64_t>(relaxed)) * 0x165667B19E3779F9ULL;
            return walks[static_cast<std::size_t>(h >> std::countl_zero(walks.size() - 1))];
        };
        Walk* w = &slot(t, X, theta, relaxed_steps);
        if (w->kept && w->relaxed == relaxed_steps && bits(w->t) == bits(t) && bits(w->X) == bits(X) &&
            bits(w->theta) == bits(theta))
            return w->low;
        // A search coming back to more walks than the slots hold (some ten thousand a lay across the
        // jumps of a line lifted by buoys in 1 m/s) walks them again: where a quarter of the slots have
        // been taken by other walks, twice the slots, the walks kept moved over.
        if (w->kept && walks.size() < WALKS_MOST && ++walks_taken_over > walks.size() / 4) {
            std::vector<Walk> kept(2 * walks.size());
            kept.swap(walks);
            walks_taken_over = 0;
            for (const Walk& k : kept)
                if (k.kept) slot(k.t, k.X, k.theta, k.relaxed) = k;
            w = &slot(t, X, theta, relaxed_steps);
        }
        *w = Walk{true, relaxed_steps, t, X, theta,
                  free_walk(State{length, X, zf, t * std::sin(theta), t * std::cos(theta)}, 0.0, length, nullptr)};
        return w->low;
    }

    // The line on the bed from a touch-down at s (on the bed at x, z) with tension T along the bed, down
    // to s_stop, or to the first buoy lifting the line (stopping above it).
    BedEnd bed_walk(double s, double x, double z, double T, double U, double s_stop, Sink* sink) const {
        int k = below(s);
        BedEnd r;
        double out_s = -1, out_x = 0, out_z = 0;  // where the tension ran out
        const double slope = sa + mu * ca;
        const auto on_joint = [&](int j) {
            const double f = joint_force(j, z);
            if (f < 0) return false;
            T = std::max(0.0, T - f * slope);
            U -= f * slope;
            return true;
        };
        if (k + 1 < n() && s == seg[static_cast<std::size_t>(k + 1)].s0 && s > s_stop && !on_joint(k + 1)) {
            r = {s, x, z, T, U, true};
            return r;
        }
        for (;;) {
            const Seg& g = seg[static_cast<std::size_t>(k)];
            const double lo = std::max(g.s0, s_stop), l = s - lo;
            const double rate = g.w * slope;  // tension lost per metre towards the anchor
            // the stretched length of the first u metres below s, its tension carried while it lasts
            const auto laid = [&](double u, double& t) {
                const double t1 = T - rate * u;
                const double carried = t1 < 0 ? (rate > 0 ? T / rate : 0.0) : u;
                t = std::max(t1, 0.0);
                return u + strain(g, 0.5 * (T + t)) * carried;
            };
            put(sink, lo, [&](double sn, double& xn, double& zn, double& t, double& a, double& sf) {
                const double u = std::min(s - sn, l);
                const double d = laid(u, t);
                xn = x - d * ca;
                zn = z - d * sa;
                a = std::atan2(ca, sa);
                sf = t - (U - rate * u);
                if (sink->touchdown == 0) sink->touchdown = sink->next;
            });
            double t = 0;
            const double d = laid(l, t);
            if (out_s < 0 && (T <= 0 || t <= 0)) {
                double t0 = 0;
                const double u0 = T <= 0 ? 0.0 : std::min(l, T / rate), d0 = laid(u0, t0);
                out_s = s - u0;
                out_x = x - d0 * ca;
                out_z = z - d0 * sa;
            }
            if (sink) sink->grounded += d;
            x -= d * ca;
            z -= d * sa;
            T = t;
            U -= rate * l;
            s = lo;
            if (lo <= s_stop || k == 0) break;
            if (!on_joint(k)) {
                r = {s, x, z, T, U, true, out_s, out_x, out_z};
                return r;
            }
            --k;
        }
        r = {s, x, z, T, U, false, out_s, out_x, out_z};
        return r;
    }

    // Where a stretch on the bed would have to push (its tension T at the touch-down at s, on the bed at
    // x, z, negative: the line above comes down heading away from the anchor), the line runs on along the
    // bed that way while its tension lasts, and turns back there to lie along the bed towards the anchor
    // from no tension, as any stretch does (nothing on the bed bears the point force a turn under tension
    // would need). Running away from the anchor its tension falls by w (mu cos - sin)
    // of the bed's rise towards the fairlead a metre (friction against its pull, and its weight down a
    // bed falling towards the fairlead), at a clump on the bed there by its force times as much. On a bed
    // rising towards the fairlead more steeply than its friction holds (a frictionless one among them)
    // that is a rise: the line runs on up the bed to its anchor end, its tension growing by
    // w (sin a - mu cos a) a metre (the line comes down behind the anchor and lies up the bed to it,
    // hanging on it). Where it is neither (a level frictionless bed, where the line piles its length
    // instead: pile_on_bed; a bed whose friction just holds it) the line cannot turn: false.
    // Drawn_up: the leg of a fold from its turn up the bed to the anchor, hanging on it, its friction
    // taken fully against its being drawn up the bed as the stretch above the turn is: its tension
    // grows by w (sin a + mu cos a) a metre up the bed.
    // The run up to the turn: where the line turns (unstretched from the anchor, and on the bed), or where
    // it ends first: at the anchor still heading away, or at a buoy lifting it off the bed.
    // (stopped: at s_stop, where the run was asked to end; t: the tension it carries there, or where a
    // buoy lifts it.) At_turn: the tension the run reaches the turn with, none but at a clump whose pull
    // against it uses up the rest: laid from the turn towards the anchor with -at_turn, the stretch below
    // then holds only what the run leaves of the clump's pull (holding all of it, the clump would be
    // pulled up the bed).
    struct Run {
        double s = 0, x = 0, z = 0;
        enum End { turned, anchor, lifted, stopped } end = turned;
        double t = 0;
        double at_turn = 0;
    };
    // Whether a stretch on the bed without tension slides down it to the anchor, the bed's low end: on a
    // frictionless bed rising towards the fairlead.
    bool slides() const { return mu == 0.0 && sa > 1.0e-6; }
    // Whether the bed rises towards the fairlead more steeply than its friction holds: a stretch on it
    // without tension cannot lie there (on a frictionless such bed it slides down to the anchor).
    bool too_steep() const { return sa - mu * ca > 1.0e-6; }
    // Whether the bed takes the tension off a line running along it heading away from the anchor: its
    // friction, less its fall that way.
    bool takes_tension_off() const { return mu * ca - sa > 1.0e-6; }
    // Whether a line coming down to the bed heading away from the anchor can run on along it: where the
    // bed takes its tension off that way, or where it rises towards the fairlead too steeply for a
    // stretch without tension to lie on it.
    bool can_run_on() const { return takes_tension_off() || too_steep(); }
    // drawn_up: the run is the leg of a fold that the line at its far end draws up the bed, from a turn
    // with no tension (-T at a clump) on a bed rising towards the fairlead more steeply than its friction
    // holds: its tension grows by w (mu cos a + sin a) a metre, the friction fully taken against it.
    bool run_on(double s, double x, double z, double T, Sink* sink, Run& r, double s_stop = -1.0,
                bool drawn_up = false) const {
        const double fall = drawn_up ? -(mu * ca + sa) : mu * ca - sa;
        if (!drawn_up && !can_run_on()) return false;
        double left = -T;  // the tension the line carries, heading away from the anchor
        int k = below(s);
        r = Run{s, x, z, Run::lifted};
        for (;;) {
            const Seg& g = seg[static_cast<std::size_t>(k)];
            const double rate = g.w * fall;
            if (!(rate > 0) && fall > 0) return true;
            const double bottom = std::max(g.s0, s_stop);
            const double l = s - bottom, u = rate > 0 ? std::min(l, left / rate) : l, t1 = left - rate * u;
            // the stretched length of the first v metres below s
            const auto laid = [&](double v) { return v + strain(g, left - 0.5 * rate * v) * v; };
            put(sink, s - u, [&](double sn, double& xn, double& zn, double& t, double& a, double& sf) {
                const double v = s - sn, d = laid(v);
                xn = x + d * ca;
                zn = z + d * sa;
                t = left - rate * v;
                a = std::atan2(-ca, -sa);
                sf = 0;
                if (sink->touchdown == 0) sink->touchdown = sink->next;
            });
            const double d = laid(u);
            if (sink) sink->grounded += d;
            x += d * ca;
            z += d * sa;
            s -= u;
            left = t1;
            if (u < l) break;
            if (bottom > g.s0) {
                r = Run{s, x, z, Run::stopped, left};
                return true;
            }
            if (k == 0) {
                r = Run{s, x, z, Run::anchor};
                return true;
            }
            const double f = joint_force(k, z);
            if (f < 0) {
                r = Run{s, x, z, Run::lifted, left};
                return true;
            }
            --k;
            const double reached = left;
            left -= f * fall;
            if (!(left > 0)) {
                r = Run{s, x, z, Run::turned, 0.0, reached};
                return true;
            }
        }
        r = Run{s, x, z, Run::turned};
        return true;
    }

    // The stretch at the anchor's side pushing so, turned back to the anchor. x_end: the anchor end's x
    // (the line's end where it runs out still heading away), NaN where a buoy lifts the line off the bed
    // on the way.
    bool turned_back(double s, double x, double z, double T, Sink* sink, double& x_end) const {
        Run r;
        if (!run_on(s, x, z, T, sink, r)) return false;
        x_end = r.end == Run::anchor ? r.x : std::nan("");
        if (r.end != Run::turned) return true;
        const double t_back = r.at_turn > 0 ? -r.at_turn : 0.0;  // (no negative zero where none)
        const BedEnd back = bed_walk(r.s, r.x, r.z, t_back, t_back, 0.0, sink);
        if (!back.lifting) x_end = back.x;
        return true;
    }

    // Where the tension of the stretch on the bed walked from s (at x, z, with tension T) ran out (e.out_s)
    // at a clump lying there: what the pull left of the clump's weight down the bed (friction fully
    // against it), which the stretch folded back from there holds; 0 where no clump lies there.
    double pull_at_turn(double s, double x, double z, double T, const BedEnd& e) const {
        const int j = below(e.out_s) + 1;
        const double f =
            j < n() && seg[static_cast<std::size_t>(j)].s0 == e.out_s ? joint_force(j, e.out_z) : 0.0;
        return f > 0 ? f * (sa + mu * ca) - bed_walk(s, x, z, T, T, e.out_s, nullptr).T : 0.0;
    }

    // The nodes below where the tension on the bed ran out (e.out_s) piled there without tension.
    // (Those above `from` only: a stretch between touch-downs piles at its low end, above the arc below.)
    void slid_down(Sink* sink, const BedEnd& e, double from = -1.0) const {
        CatenaryLine& line = *sink->line;
        for (std::size_t k = 0; k < sink->node_s.size() && sink->node_s[k] <= e.out_s; ++k) {
            if (sink->node_s[k] <= from) continue;
            const int node = static_cast<int>(k) + 1;
            line.x(node) = static_cast<float>(e.out_x);
            line.z(node) = static_cast<float>(e.out_z);
            line.tension(node) = 0.0f;
            line.shortfall(node) = 0.0f;
        }
    }

    // The nodes of the back leg of a fold on the bed (`back` long, unstretched) from the lift-off at s2 to
    // the turn, the stretch laid straight to s2 ending on the bed at x, z: from the foot, twice the back
    // leg further towards the fairlead, back to the turn, their tension falling from t (heading towards
    // the anchor) by `rate` a metre.
    void fold_back(Sink* sink, double s2, double back, double x, double z, double t, double rate) const {
        CatenaryLine& line = *sink->line;
        for (std::size_t k = 0; k < sink->node_s.size(); ++k) {
            const double u = sink->node_s[k] - s2;
            if (!(u > 0 && u < back)) continue;
            const int node = static_cast<int>(k) + 1;
            line.x(node) = static_cast<float>(x + (2.0 * back - u) * ca);
            line.z(node) = static_cast<float>(z + (2.0 * back - u) * sa);
            line.tension(node) = static_cast<float>(std::max(0.0, t - rate * u));
            line.angle(node) = ANGPI(static_cast<float>(std::atan2(-ca, -sa) - PI_D));
            line.shortfall(node) = 0.0f;
        }
    }

    // The stretch on the bed the last lay ran down to the anchor: where it begins (unstretched from the
    // anchor, and x) and its tension along the bed there, negative where it would have to push towards
    // the anchor; none where the line reaches the bed only at its anchor end.
    struct AnchorBed {
        bool found = false;
        double s = 0, x = 0, T = 0;
    };
    mutable AnchorBed anchor_bed;

    // The tension along the bed towards the fairlead where the last lay's line first comes down to the
    // bed from its fairlead (negative: coming down heading away from the anchor, the stretch there
    // running on past the touch-down); NaN where it comes down nowhere.
    mutable double first_pull = std::nan("");

    // The walks from the fairlead in a current, by tension, distance and fairlead angle, and whether the
    // steps were held (relaxed_steps) (hang_from_top); a slot taken by another walk is walked again.
    struct Walk {
        bool kept = false;
        bool relaxed = false;
        double t = 0, X = 0, theta = 0;
        Low low;
    };
    // (slots: a power of two, from WALKS up to WALKS_MOST)
    static constexpr std::size_t WALKS = 4096, WALKS_MOST = std::size_t{1} << 17;
    mutable std::vector<Walk> walks;
    mutable std::size_t walks_taken_over = 0;

    // Where the first arc over a buoy lifts off the stretch on the bed above it (unstretched from the
    // anchor): the lay takes it there where `pinned_lift_off` is set (NaN: searched), and tells where it
    // took it and how far that arc's lowest point then stands off the bed (NaN: no such arc).
    mutable double pinned_lift_off = std::nan("");
    mutable double first_lift_off = std::nan(""), first_arc_clearance = std::nan("");
    // Where set (in a current), the first arc over a buoy is laid from where it comes down to the stretch
    // below with that pull along the bed towards the fairlead (N; negative: heading back towards the
    // anchor), walked up from there over the buoy to where it comes down on the stretch above, tangent to
    // it: an arc coming down with next to no pull lands far apart for lift-offs a fraction of a millimetre
    // apart, and walked from its lift-off is found nowhere; walked up from its landing, it rises steadily
    // from the pull given. landing_miss: that arc's tension where it meets the stretch above less the
    // stretch's tension there (NaN: no such arc); landing_s: where it lands (unstretched from the anchor).
    mutable double pinned_landing = std::nan("");
    mutable double landing_miss = std::nan(""), landing_s = std::nan("");

    // Where set, a stretch between touch-downs on a frictionless bed rising towards the fairlead that the
    // line above comes down on under tension is laid from its touch-down as if it could be pulled down the
    // bed (no such line: only to tell why a distance has none); `pulled` then tells whether the last lay
    // laid one so.
    const bool lets_pull_down;
    mutable bool pulled = false;
    // Where given, set once any lay meets such a stretch (laid either way): a search whose lays never
    // did would lay every line alike with lets_pull_down set or not.
    bool* const meets_pull_down;

    // The first arc over the buoy at s_b laid from its landing with the pull pinned_landing: walked up
    // from a landing on the segment below the buoy, the one whose line beyond the buoy comes down tangent
    // to the bed (up to s_top, or the next joint) is taken, and moved along the bed to where the stretch
    // above lies at that point (lift_off(s2): the stretch's state leaving the bed at s2). Where the arc
    // meets the stretch (NaN: no such arc), its landing as `next`; sets landing_miss and landing_s.
    template <class LiftOff>
    double landed(double s_b, double s_top, const LiftOff& lift_off, Low& next) const {
        const double none = std::nan(""), P = pinned_landing;
        const int kb = below(s_b);
        if (kb + 1 >= n()) return none;
        const Seg& g = seg[static_cast<std::size_t>(kb)];
        const double s_hi = std::min(s_top, seg[static_cast<std::size_t>(kb + 1)].s1);
        const double ftol = 1.0e-9 * std::max(1.0, length), edge = 1.0e-9 * std::max(1.0, length);
        const double lo = g.s0 + edge, hi = s_b - edge;
        if (!(lo < hi)) return none;
        double x1 = lift_off(s_b, 0.0, 0, nullptr).x;
        const auto up = [&](double s1) { return wet_walk_up(State{s1, x1, za + ta * x1, P * ca, P * sa}, s_hi, s_b); };
        const auto c = [&](double v) { return up(v).c; };
        double s1 = landing_s >= lo && landing_s <= hi ? landing_s : none;
        Low low;
        for (int pass = 0;; ++pass) {
            // the landings about the last one, outwards by doubling, else samples from the buoy down
            double a = none, b = none, c_a = none, c_b = none;
            for (double d = 1.0e-6 * std::max(1.0, length); std::isfinite(s1) && d < 2.0 * (hi - lo); d *= 4.0) {
                a = std::max(lo, s1 - d);
                b = std::min(hi, s1 + d);
                c_a = c(a);
                c_b = c(b);
                if (std::isfinite(c_a) && std::isfinite(c_b) && (c_a > 0) != (c_b > 0)) break;
                a = none;
            }
            if (std::isnan(a)) {
                constexpr int SAMPLES = 64;
                double c_prev = c(hi);
                for (int i = 1; i <= SAMPLES && std::isnan(a); ++i) {
                    const double v = hi - (hi - lo) * i / SAMPLES, cv = c(v);
                    if (std::isfinite(cv) && std::isfinite(c_prev) && (cv > 0) != (c_prev > 0)) {
                        a = v;
                        c_a = cv;
                        b = hi - (hi - lo) * (i - 1) / SAMPLES;
                        c_b = c_prev;
                    }
                    c_prev = cv;
                }
                if (std::isnan(a)) return none;
            }
            s1 = brent(c, a, b, c_a, c_b, 1.0e-12 * std::max(1.0, length), ftol);
            low = up(s1);
            if (!(std::fabs(low.c) <= ztol) || low.kind != LowKind::vertex || !(low.at.s > s_b && low.at.s < s_hi))
                return none;
            const double dx = lift_off(low.at.s, 0.0, 0, nullptr).x - low.at.x;
            if (std::fabs(dx) <= 1.0e-9 * std::max(1.0, std::fabs(x1))) break;
            if (pass == 3) return none;
            x1 += dx;
        }
        const State m = lift_off(low.at.s, 0.0, 0, nullptr);
        // (the arc meets the stretch heading towards the fairlead, as the stretch leaves it)
        if (!(low.at.H * ca + low.at.V * sa > 0)) return none;
        landing_miss = std::sqrt(low.at.H * low.at.H + low.at.V * low.at.V) - std::sqrt(m.H * m.H + m.V * m.V);
        landing_s = s1;
        next = Low{};
        next.c = 0.0;
        next.at = State{s1, x1, za + ta * x1, P * ca, P * sa};
        next.kind = LowKind::vertex;
        return low.at.s;
    }

    // The line laid from the bed up: lying on the bed from the anchor for lb unstretched metres (below the
    // first buoy), its tension carried all the way, and leaving the bed there tangent to it with the pull p
    // (N) along the bed towards the fairlead, walked up to the fairlead's end in the current. A line
    // hanging through a point of almost no tension turns across it by up to half a turn, one way or the
    // other as the fairlead angle changes by a round-off, so walked down from the fairlead it lands
    // anywhere near there; walked up, it moves steadily with p except across the pull at which that point's
    // tension runs out. top: the state at the fairlead (line force as walking down); lowest: the least
    // clearance of the line above the lift-off. With `sink`, its nodes. False where the stretch does not
    // carry p to the anchor or the line lifts off at or above a buoy.
    bool from_bed(double p, double lb, State& top, double& lowest, Sink* sink = nullptr) const {
        if (!(p > 0) || !(lb > 0) || !wet) return false;
        for (int k = 1; k < n(); ++k)
            if (seg[static_cast<std::size_t>(k)].joint && !(lb < seg[static_cast<std::size_t>(k)].s0)) return false;
        const BedEnd e = bed_walk(lb, 0.0, za, p, p, 0.0, nullptr);
        if (e.lifting || e.out_s >= 0 || !(e.T > 0)) return false;
        // (walked from the lift-off placed over the anchor: the anchor end's x is the stretch's span)
        const double x1 = -e.x, z1 = za + ta * x1;
        if (sink) {
            // the nodes on the bed, from the highest at or below the lift-off down
            int on = 0;
            while (on + 1 <= sink->line->nnel + 1 && sink->node_s[static_cast<std::size_t>(on)] <= lb) ++on;
            sink->next = on;
            sink->touchdown = 0;
            bed_walk(lb, x1, z1, p, p, 0.0, sink);
            sink->next = on;
        }
        const Low low = wet_walk_up(State{lb, x1, z1, p * ca, p * sa}, length, lb, &top, sink);
        lowest = low.c;
        return true;
    }

    // The line from its first touch-down (or its free end) `touch` down to the anchor: returns the anchor
    // end's x, or NaN where no arc over a buoy comes back to the bed.
    double lay(Low touch, Sink* sink) const {
        anchor_bed = AnchorBed{};
        first_lift_off = first_arc_clearance = std::nan("");
        landing_miss = std::nan("");
        pulled = false;
        first_pull = touch.kind == LowKind::end ? std::nan("") : touch.at.H * ca + touch.at.V * sa;
        bool first_arc = true;
        // whether a stretch between touch-downs above was laid with its slack piled at its low end
        bool piled_between = false;
        while (touch.kind != LowKind::end) {
            const State p = touch.at;
            // along the bed towards the fairlead, and what the line above pulls off the bed at a joint
            double T = p.H * ca + p.V * sa, lift = 0.0;
            if (touch.kind == LowKind::joint) {
                lift = -p.H * sa + p.V * ca;
                const double f = p.s > 0 ? joint_force(below(p.s) + 1 < n() ? below(p.s) + 1 : 0, p.z) : 0.0;
                if (f > 0) T = std::max(0.0, T - f * sa - mu * std::max(0.0, f * ca - lift)) + f * (sa + mu * ca);
            }
            const double s_td = p.s;
            const BedEnd e = bed_walk(s_td, p.x, p.z, T, T, 0.0, nullptr);
            if (!e.lifting) {
                anchor_bed = AnchorBed{true, s_td, p.x, T};
                double x_end = 0.0;
                // In a faint current on a bed the slack slides down, the push here is no more than the drag
                // on the arc above, which came down slack: the stretch lies piled at the anchor as in still
                // water, the anchor bearing that pull (run on up the bed it would fold the line back behind
                // the anchor, a shape the faint current does not give the still-water line).
                if (wet && T < 0 && !(faint && too_steep()) && turned_back(s_td, p.x, p.z, T, sink, x_end))
                    return x_end;
                // In a current above a faint one, on a bed rising towards the fairlead more steeply than its
                // friction holds (a frictionless one among them), a pull up the bed less than the stretch's
                // weight down it and its friction runs out before the anchor: the stretch lies folded, down
                // the bed from the touch-down to a turn with no tension (at a clump there, what the pull
                // left of the clump's weight down the bed and its friction), and back up the bed from the
                // turn to the anchor, hanging on it (run_on), both legs drawn up the bed, the friction fully
                // against that. Below a stretch between touch-downs piled at its low end it is laid piled
                // as before.
                if (wet && !faint && e.out_s > 0 && too_steep() && !piled_between) {
                    const double at_turn = pull_at_turn(s_td, p.x, p.z, T, e);
                    const double t_turn = at_turn > 0 ? -at_turn : 0.0;  // (no negative zero where none)
                    Run r;
                    if (run_on(e.out_s, e.out_x, e.out_z, t_turn, nullptr, r, -1.0, true) && r.end == Run::anchor) {
                        if (sink) {
                            bed_walk(s_td, p.x, p.z, T, T, e.out_s, sink);
                            run_on(e.out_s, e.out_x, e.out_z, t_turn, sink, r, -1.0, true);
                        }
                        return r.x;
                    }
                }
                if (sink) bed_walk(s_td, p.x, p.z, T, T, 0.0, sink);
                // on a frictionless bed rising towards the fairlead the stretch below where the tension runs
                // out slides down to the anchor and lies piled there: the line's anchor end is where it runs
                // out (the stretch above carrying w sin a a metre from none there)
                if (e.out_s > 0 && slides()) {
                    if (sink) slid_down(sink, e);
                    return e.out_x;
                }
                return e.x;
            }
            const double s_b = e.s;
            // Coming down heading away from the anchor, the line runs on past its touch-down and turns
            // back, as at the anchor, where its tension runs out: the turn is a stretch's free end, which
            // on a bed steeper than its friction holds (a frictionless one among them) can only be its low
            // end. On a bed falling towards the fairlead, then, the stretch the arc below lifts off from
            // lies back up the bed from the turn hanging from that arc (bed_walk grows its tension by
            // w (-sin a - mu cos a) a metre towards the anchor); where the bed holds it, slack. On a bed
            // rising towards the fairlead more steeply than its friction holds the turn would be the high
            // end: the line cannot turn. On such a bed, a line coming down heading away from the anchor
            // under tension runs on up the bed, its tension growing by w (sin a - mu cos a) a metre
            // (run_on), and can end only where it lifts off still heading away: the arc below leaving the
            // bed with that tension and coming back over the buoy (leaves_heading_away); where none does,
            // no line (slid down to the touch-down, the stretch would leave the line above pulling it
            // down the bed with nothing to hold it). Coming down with no pull beyond round-off (a
            // billionth of the line's weight in water, at least TENSION_FLOOR), or in a faint current (as
            // at the anchor), the stretch is laid from its touch-down with the tension the line above
            // leaves it.
            double s_top = s_td, x_top = p.x, z_top = p.z, T_top = T;
            Run run;
            const bool pulls = T < -std::max(TENSION_FLOOR, 1.0e-9 * weight);
            bool runs_up = wet && T < 0 && too_steep() && !faint && pulls;
            if (runs_up && meets_pull_down) *meets_pull_down = true;
            if (runs_up && lets_pull_down) {
                pulled = true;
                runs_up = false;
            }
            const bool turns =
                wet && T < 0 && (takes_tension_off() || runs_up) && run_on(s_td, p.x, p.z, T, nullptr, run);
            // The run may lift off the bed before its tension runs out (or before a buoy lifts it), still
            // heading away from the anchor (down the bed; up it where the slack slides down), the arc
            // leaving tangent to the bed with what the run has left and coming down to it further on: the
            // lift-off where that arc touches the bed, between the touch-down (lifting off at once) and the
            // turn (or the buoy). The arc's lowest point is `next`; false where no such arc touches the bed.
            const auto leaves_heading_away = [&](Low& next) {
                const double ftol = 1.0e-9 * std::max(1.0, length);
                const auto away = [&](double sv, Low* out, Sink* into) {
                    Run at;
                    run_on(s_td, p.x, p.z, T, into, at, sv);
                    const double t2 = std::max(at.end == Run::turned ? 0.0 : at.t, TENSION_FLOOR);
                    const State st{at.s, at.x, at.z, -t2 * ca, -t2 * sa};
                    const double s_stop = into && out->kind != LowKind::end ? out->at.s : 0.0;
                    const Low lw = free_walk(st, s_stop, at.s - ftol, into);
                    if (out && !into) *out = lw;
                    return lw.c;
                };
                // (lifted by a buoy: just above it, the arc taking the buoy's lift as it crosses the joint)
                const double s_end = run.end == Run::lifted ? run.s + 1.0e-6 * std::max(1.0, length) : run.s;
                const double c_td = away(s_td, nullptr, nullptr), c_end = away(s_end, nullptr, nullptr);
                if (!(c_td > ftol && c_end < 0)) return false;
                const double s_away = brent([&](double v) { return away(v, nullptr, nullptr); }, s_end, s_td,
                                            c_end, c_td, 1.0e-12 * length, ftol);
                away(s_away, &next, nullptr);
                if (!(std::fabs(next.c) <= ztol)) return false;
                if (sink) away(s_away, &next, sink);
                return true;
            };
            if (turns) {
                if (run.end == Run::lifted) {
                    if (!leaves_heading_away(touch)) return std::nan("");
                    // (that lift-off is the first arc's: an arc met after it is neither pinned nor taken as the first)
                    first_arc = false;
                    continue;
                }
                if (run.end != Run::turned) return std::nan("");
                s_top = run.s;
                x_top = run.x;
                z_top = run.z;
                T_top = run.at_turn > 0 ? -run.at_turn : 0.0;  // (no negative zero where none)
            }
            // A clump of segment k lying on the bed at s (at the touch-down, the line above lifting some of
            // it): the tension the bed leaves the line below it along the bed, and the clump's weight the
            // bed bears.
            const auto clump_on_bed = [&](int k, double s, const BedEnd& q, double& normal) {
                const double f = joint_force(k, q.z);
                normal = std::max(0.0, f * ca - (s == s_td ? lift : 0.0));
                return q.T - f * (sa + mu * ca);
            };
            // The line lifting off the bed at s2 towards the anchor, laid on the bed from s_top down to
            // there: its state leaving the bed tangent to it, or, at the clump of segment `clump` lying
            // on the bed at s2, at the angle phi above the bed, the bed bearing what the line does not lift
            // of the clump (its friction fully taken, as elsewhere on the bed).
            // On a frictionless bed rising towards the fairlead, in still water or a faint current, the
            // stretch below where its tension runs out slides down to its low end, where the arc below lifts
            // off, and lies piled there: the arc leaves the pile with no tension (laid out along the bed it
            // would have to push).
            // In a current above a faint one, on a bed rising towards the fairlead more steeply than its
            // friction holds (a frictionless one among them), the stretch lies folded instead where the arc
            // below lifts off beyond where the tension runs out (fold_at): down the bed to a turn there with
            // no tension (at a clump, what the pull left of its weight down the bed), and back up the bed
            // from the turn to the lift-off, drawn up by the arc below (run_on), which leaves the bed
            // heading away from the anchor with the tension that leg carries. Lifting off at the turn, the
            // arc leaves with none, as it leaves the pile: the folds shrink to the line laid straight.
            double fold_at = -1.0, fold_pull = 0.0;
            if (wet && !faint && too_steep()) {
                const BedEnd m = bed_walk(s_top, x_top, z_top, T_top, T_top, s_b, nullptr);
                if (m.out_s > s_b) {
                    fold_at = m.out_s;
                    fold_pull = pull_at_turn(s_top, x_top, z_top, T_top, m);
                }
            }
            // In a faint current an arc over a buoy lifting off a stretch whose tension has run out above
            // the lift-off (towards the fairlead) stands almost upright, and the leg that leans least
            // under the drag carries it, the heavier: where that is the leg it lifts off with, the arc
            // leaves the slack stretch with `hold` beyond the floor, the pull that brings it down on the
            // stretch below with the floor, as in still water. A drag towards the anchor the stretch holds
            // by its friction over a few millimetres (the lighter leg beyond the buoy, landing with the
            // pull it needs to lean as far, would run on past its landing and turn back). A drag towards
            // the fairlead takes `hold` below the floor: beyond it the stretch runs on towards the anchor
            // past the lift-off, turns there with no tension and lies back to the lift-off, its friction
            // holding the pull (the fold: `folded`, rate w (mu cos a + sin a) a metre). None where the
            // slack stretch cannot hold it. Legs of one weight lean alike: there the leg upstream carries
            // the drag, as the loop leans over from still water, and a drag towards the fairlead is the
            // leg beyond the buoy's to land with (folded, the loop's feet would cross, moving the line
            // further from still water than the lean does).
            double hold = 0.0;
            // the back leg of that fold, from the lift-off at s2 to the turn: its tension lost a metre
            // towards the turn, and its length for a lift-off tension t2 (negative: towards the anchor)
            const auto fold_rate = [&](double s2) {
                return seg[static_cast<std::size_t>(below(s2))].w * (mu * ca + sa);
            };
            const auto folded = [&](double s2, double t2) { return t2 < 0 ? -t2 / fold_rate(s2) : 0.0; };
            const auto lift_off = [&](double s2, double phi, int clump, Sink* out) {
                if (clump == 0 && fold_at > s2) {
                    const BedEnd q = bed_walk(s_top, x_top, z_top, T_top, T_top, fold_at, out);
                    Run r;
                    run_on(fold_at, q.x, q.z, fold_pull > 0 ? -fold_pull : 0.0, out, r, s2, true);
                    const double t2 = std::max(r.t, TENSION_FLOOR);
                    return State{s2, r.x, r.z, -t2 * ca, -t2 * sa};
                }
                BedEnd q = bed_walk(s_top, x_top, z_top, T_top, T_top, s2, out);
                if (clump == 0 && slides() && q.out_s > s2) {
                    if (out) slid_down(out, q, s2);
                    q.x = q.out_x;
                    q.z = q.out_z;
                }
                double t2 = q.T, normal = 0.0;
                if (clump > 0) t2 = clump_on_bed(clump, s2, q, normal) / (std::cos(phi) - mu * std::sin(phi));
                t2 = std::max(t2, TENSION_FLOOR) + (clump == 0 ? hold : 0.0);
                const double c = std::cos(phi), s = std::sin(phi);
                // folded, the foot stands twice the back leg further towards the fairlead than laid straight
                // (the stretch beyond the turn lies where it did)
                const double back = folded(s2, t2);
                if (back > 0 && out) fold_back(out, s2, back, q.x, q.z, -t2, fold_rate(s2));
                return State{s2, q.x + 2.0 * back * ca, q.z + 2.0 * back * sa, t2 * (c * ca + s * sa),
                             t2 * (c * sa - s * ca)};
            };
            // the arc lifting off the bed at s2 (at phi above it from the clump of segment `clump` lying
            // there, 0: none), its lowest point
            const auto arc_from = [&](double s2, double phi, int clump, Low* out) {
                hold = 0.0;
                Low lw = free_walk(lift_off(s2, phi, clump, nullptr), 0.0, s_b, nullptr, clump == 0);
                if (clump == 0 && wet && faint && takes_tension_off() && !(fold_at > s2) &&
                    seg[static_cast<std::size_t>(below(s2))].w >= seg[static_cast<std::size_t>(below(s_b))].w) {
                    const BedEnd q = bed_walk(s_top, x_top, z_top, T_top, T_top, s2, nullptr);
                    // what the slack stretch holds between where its tension ran out and the lift-off: pulled
                    // towards the anchor, and folded back towards the fairlead, its turn within it (none on a
                    // bed falling towards the fairlead more steeply than its friction holds the back leg)
                    const double slack = q.out_s > s2 ? q.out_s - s2 : 0.0;
                    const double holds = seg[static_cast<std::size_t>(below(s2))].w * (mu * ca - sa) * slack;
                    const bool alike = seg[static_cast<std::size_t>(below(s2))].w == seg[static_cast<std::size_t>(below(s_b))].w;
                    const double lowest =
                        slack > 0 && !alike ? -TENSION_FLOOR - std::max(0.0, fold_rate(s2)) * slack : 0.0;
                    // (the drag on the arc changes little as it leans: a few steps settle the pull)
                    for (int i = 0; i < 4 && lw.kind == LowKind::vertex; ++i) {
                        const double short_of = TENSION_FLOOR - (lw.at.H * ca + lw.at.V * sa);
                        if (!(std::fabs(short_of) > 1.0e-3 * TENSION_FLOOR)) break;
                        const double h = hold + short_of;
                        if (h == hold) break;
                        if (!(h <= holds && h >= lowest)) {
                            hold = 0.0;
                            lw = free_walk(lift_off(s2, phi, clump, nullptr), 0.0, s_b, nullptr, true);
                            break;
                        }
                        hold = h;
                        lw = free_walk(lift_off(s2, phi, clump, nullptr), 0.0, s_b, nullptr, true);
                    }
                }
                if (out) *out = lw;
                return lw.c;
            };
            const auto arc = [&](double s2, Low* out) { return arc_from(s2, 0.0, 0, out); };
            if (first_arc && !std::isnan(pinned_landing)) {
                first_arc = false;
                Low next;
                const double s2 = landed(s_b, s_top, lift_off, next);
                if (std::isnan(s2)) return std::nan("");
                first_lift_off = s2;
                first_arc_clearance = 0.0;
                if (slides() && bed_walk(s_top, x_top, z_top, T_top, T_top, s2, nullptr).out_s > s2)
                    piled_between = true;
                if (sink && turns) run_on(s_td, p.x, p.z, T, sink, run);
                if (sink) free_walk(lift_off(s2, 0.0, 0, sink), next.at.s, s_b, sink, true);
                touch = next;
                continue;
            }
            const double f_lo = arc(s_b, nullptr);
            double f_hi = arc(s_top, nullptr), s_hi = s_top;
            const double ftol = 1.0e-9 * std::max(1.0, length);
            // Turned on a bed falling towards the fairlead more steeply than its friction holds, the stretch
            // hangs from the arc below: lifting off near the turn the arc carries next to no tension and
            // need not clear the bed. It lifts off further down, where the tension the stretch gains up the
            // bed carries it clear: the highest of some samples down the stretch that does bounds the search.
            if (turns && sa + mu * ca < 0) {
                constexpr int SAMPLES = 64;
                for (int i = 1; i < SAMPLES && !(f_hi > ftol); ++i) {
                    s_hi = s_top - (s_top - s_b) * i / SAMPLES;
                    f_hi = arc(s_hi, nullptr);
                }
            }
            double s2 = s_hi;
            Low next;
            if (first_arc && !std::isnan(pinned_lift_off)) {
                // lifting off where it is pinned: the arc from there, whether or not it comes down to the bed
                if (!(pinned_lift_off >= s_b && pinned_lift_off <= s_top)) return std::nan("");
                s2 = pinned_lift_off;
                first_lift_off = s2;
                first_arc_clearance = arc(s2, &next);
            } else {
                if (f_hi < -1.0e-6 * std::max(1.0, length)) {
                    // every arc lifting off that back leg dips through the bed
                    if (!(turns && leaves_heading_away(touch))) return std::nan("");
                    // (as above)
                    first_arc = false;
                    continue;
                }
                if (f_hi > ftol && f_lo < 0)
                    s2 = brent([&](double v) { return arc(v, nullptr); }, s_b, s_hi, f_lo, f_hi, 1.0e-12 * length,
                               ftol);
                arc(s2, &next);
                if (first_arc) {
                    first_lift_off = s2;
                    first_arc_clearance = next.c;
                }
            }
            first_arc = false;
            // Lifting off just above a clump the arc carries it, just below it the clump lies on the bed
            // and the arc is lower: where the arc comes back to the bed between the two, the clump lies on
            // the bed and the line leaves it steeper than the bed, up to where it lifts the clump.
            int clump = 0;
            double phi = 0.0;
            if (!(std::fabs(next.c) <= ztol)) {
                for (int k = 1; k < n() && clump == 0; ++k) {
                    const double sj = seg[static_cast<std::size_t>(k)].s0;
                    if (sj > s_b && (sj < s_top || (sj == s_td && !turns && touch.kind == LowKind::joint)) &&
                        std::fabs(s2 - sj) <= 1.0e-6 * std::max(1.0, length) && joint_force(k, p.z) > 0)
                        clump = k;
                }
                if (clump == 0) return std::nan("");
                s2 = seg[static_cast<std::size_t>(clump)].s0;
                double normal = 0.0;
                const double rest =
                    clump_on_bed(clump, s2, bed_walk(s_top, x_top, z_top, T_top, T_top, s2, nullptr), normal);
                if (!(rest > 0)) return std::nan("");
                const auto kinked = [&](double a, Low* out) { return arc_from(s2, a, clump, out); };
                const double a_max = std::atan2(normal, rest + mu * normal);
                const double k_lo = kinked(0.0, nullptr), k_hi = kinked(a_max, nullptr);
                if (!(k_lo <= 0 && k_hi >= 0)) return std::nan("");
                phi = brent([&](double a) { return kinked(a, nullptr); }, 0.0, a_max, k_lo, k_hi, 1.0e-15, ftol);
                kinked(phi, &next);
                // an arc that does not come back to the bed (nor ends on it at the anchor) leaves the
                // anchor off the bed: no line here
                if (!(std::fabs(next.c) <= ztol)) return std::nan("");
            }
            if (clump == 0 && slides() && !(fold_at > s2) &&
                bed_walk(s_top, x_top, z_top, T_top, T_top, s2, nullptr).out_s > s2)
                piled_between = true;
            if (sink && turns) run_on(s_td, p.x, p.z, T, sink, run);
            if (sink)
                free_walk(lift_off(s2, phi, clump, sink), next.kind == LowKind::end ? 0.0 : next.at.s, s_b, sink,
                          clump == 0);
            touch = next;
        }
        return touch.at.x;
    }

    // The fairlead angle theta between a (the line reaching the bed, clearance fa) and b (clear of it, fb)
    // at which the line of fairlead tension t at distance X comes down to touch the bed, and the line
    // laid from there: the anchor end's x (configure).
    double settle(double t, double X, double a, double fa, double b, double fb, Sink* sink, double& theta) const {
        const auto top = [&](double th) { return hang_from_top(t, X, th); };
        const double ftol = 1.0e-9 * std::max(1.0, length);
        // the last angle walked, which the search mostly ends on
        double last_th = std::nan("");
        Low last;
        theta = brent([&](double th) {
            last = top(th);
            last_th = th;
            return last.c;
        }, a, b, fa, fb, 1.0e-15, ftol);
        return laid_from(t, X, theta, theta == last_th ? last : top(theta), sink);
    }

    // configure in a current, which may hold the line's top leaning away from the anchor: the fairlead
    // angle lowered from pointing up to pointing away from the anchor, the line laid at the first
    // (largest) angle at which it comes down to the bed; too slack where it comes down at none.
    double configure_wet(double t, double X, Sink* sink, bool& slack, double& theta) const {
        const auto top = [&](double th) { return hang_from_top(t, X, th); };
        constexpr int SCAN = 24;
        const double lo = -PI_D / 2, hi = PI_D - 1.0e-9;
        double b = hi, c_b = top(hi).c;
        if (!(c_b >= 0)) return std::nan("");
        double a = b, c_a = c_b, least = c_b, at_least = hi;
        // the scan's clearances, for the golden sections' stop where the line stays far above the bed
        std::array<double, SCAN + 1> scanned{};
        scanned[SCAN] = c_b;
        int i_least = SCAN;
        for (int i = SCAN - 1; i >= 0 && c_a > 0; --i) {
            b = a;
            c_b = c_a;
            a = lo + (hi - lo) * i / SCAN;
            c_a = top(a).c;
            scanned[static_cast<std::size_t>(i)] = c_a;
            if (c_a < least) {
                least = c_a;
                at_least = a;
                i_least = i;
            }
        }
        if (c_a > 0) {
            // no scanned angle reaches the bed: the closest approach, narrowed by golden sections
            const double step = (hi - lo) / SCAN;
            const auto [p, q, cp, cq] =
                approach_bed([&](double th) { return top(th).c; }, std::max(lo, at_least - step),
                             std::min(hi, at_least + step), 40, FAR_ABOVE,
                             scanned[static_cast<std::size_t>(std::max(0, i_least - 1))],
                             scanned[static_cast<std::size_t>(std::min(SCAN, i_least + 1))]);
            if (std::min(cp, cq) > 0) {
                // a narrow dip about the closest approach the golden sections stepped over
                const double u = std::max(lo, at_least - step), v = std::min(hi, at_least + step);
                const Reach dip = reach_in_dips(
                    [&](double th) { return top(th).c; }, u, v,
                    scanned[static_cast<std::size_t>(std::max(0, i_least - 1))],
                    scanned[static_cast<std::size_t>(std::min(SCAN, i_least + 1))],
                    static_cast<int>(std::lround(DIP_SAMPLES * (v - u) / step)), 40, FAR_ABOVE);
                if (!dip.found) {
                    slack = true;
                    return std::nan("");
                }
                return settle(t, X, dip.a, dip.ca, dip.b, dip.cb, sink, theta);
            }
            a = cp <= 0 ? p : q;
            c_a = std::min(cp, cq);
            b = std::min(hi, at_least + step);
            c_b = top(b).c;
        }
        return settle(t, X, a, c_a, b, c_b, sink, theta);
    }

    // The line of fairlead tension t with its fairlead at distance X from the anchor: the fairlead angle
    // at which it comes down to touch the bed (or its anchor end reaches the bed), laid; the anchor end's
    // x (0 where the distance is met). NaN: too slack to come down to the bed as a catenary (slack
    // true), or no configuration.
    double configure(double t, double X, Sink* sink, bool& slack, double& theta) const {
        slack = false;
        const auto top = [&](double th) { return hang_from_top(t, X, th); };
        if (wet) return configure_wet(t, X, sink, slack, theta);
        const double lo = 1.0e-9, hi = PI_D - 1.0e-9;
        // Hanging straight down the line reaches deepest, but on a bed falling towards the fairlead a
        // line leaning back reaches the bed nearer the anchor, higher up: slack only where no angle lays
        // it on the bed.
        const double c_lo = top(lo).c;
        double c_hi = top(hi).c;
        if (!(c_hi >= 0)) return std::nan("");
        // Lowered from above (the fairlead angle falling from pointing up), the line first comes down to
        // the bed at the largest angle that lays it there: a line with buoys may have more than one.
        double a = lo, ca = c_lo, b = hi;
        bool down = c_lo <= 0;
        constexpr int SCAN = 12;
        // the scan's clearances, for the lowest one where none reaches the bed
        std::array<double, SCAN + 1> scanned{};
        scanned[0] = c_lo;
        scanned[SCAN] = c_hi;
        for (int i = SCAN - 1; i >= 1; --i) {
            const double th = lo + (hi - lo) * i / SCAN, c = top(th).c;
            scanned[static_cast<std::size_t>(i)] = c;
            if (c <= 0) {
                a = th;
                ca = c;
                down = true;
                break;
            }
            b = th;
            c_hi = c;
        }
        if (!down && ta < 0) {
            // Near the least tension at this distance the angles that lay the line on the bed close to a
            // point the scan may miss: the lowest clearance searched about the scan's lowest (on a bed
            // falling towards the fairlead; on others the line hanging straight down reaches lowest).
            int k = 0;
            for (int i = 1; i <= SCAN; ++i)
                if (scanned[static_cast<std::size_t>(i)] < scanned[static_cast<std::size_t>(k)]) k = i;
            const auto angle = [&](int i) { return lo + (hi - lo) * std::clamp(i, 0, SCAN) / SCAN; };
            const auto [p, q, cp, cq] =
                approach_bed([&](double th) { return top(th).c; }, angle(k - 1), angle(k + 1), 30);
            if (cp <= 0 || cq <= 0) {
                // lowered from above: the bracket from the angle on the bed up to the scan's next angle
                a = cq <= 0 ? q : p;
                ca = cq <= 0 ? cq : cp;
                b = angle(k + 1);
                c_hi = scanned[static_cast<std::size_t>(std::min(k + 1, SCAN))];
                if (b <= a) {
                    b = hi;
                    c_hi = scanned[SCAN];
                }
                down = c_hi > 0;
            }
        }
        if (!down) {
            slack = true;
            return std::nan("");
        }
        return settle(t, X, a, ca, b, c_hi, sink, theta);
    }

    // Every fairlead angle at which the still-water line of fairlead tension t at distance X comes down
    // to touch the bed, largest first (at most MAX_TOUCHES). A line with buoys hanging nearly upright
    // may touch at several angles a few thousandths of a radian apart: the clearance is sampled on
    // angles spaced evenly in their logarithm up to TOUCH_SPLIT and evenly above it, and each change of
    // sign narrowed; a zero where the lowest point jumps to another part of the line is no touch-down.
    static constexpr int MAX_TOUCHES = 8;
    struct Touches {
        int n = 0;
        std::array<double, MAX_TOUCHES> theta{};
    };
    Touches touches(double t, double X) const {
        constexpr int LOG_STEPS = 24, LIN_STEPS = 12, STEPS = LOG_STEPS + LIN_STEPS;
        constexpr double TOUCH_SPLIT = 0.2, TOUCH_LEAST = 1.0e-7;
        const auto clear = [&](double th) { return hang_from_top(t, X, th).c; };
        // the samples from pointing up (0) down to hanging straight (STEPS); in a current, which may hold
        // the line's top leaning away from the anchor, on past it to pointing away from the anchor
        // (2 STEPS + 1), spaced alike about hanging straight
        std::array<double, 2 * STEPS + 2> th{}, c{};
        const int last = wet ? 2 * STEPS + 1 : STEPS;
        for (int i = 0; i <= last; ++i) {
            const int j = i <= STEPS ? STEPS - i : i - STEPS - 1;
            const double side = i <= STEPS ? 1.0 : -1.0, end = i <= STEPS ? PI_D - 1.0e-9 : PI_D / 2;
            const auto k = static_cast<std::size_t>(i);
            th[k] = side * (j >= LOG_STEPS ? TOUCH_SPLIT + (end - TOUCH_SPLIT) * (j - LOG_STEPS) / LIN_STEPS
                                           : TOUCH_LEAST * std::pow(TOUCH_SPLIT / TOUCH_LEAST,
                                                                    static_cast<double>(j) / LOG_STEPS));
            c[k] = clear(th[k]);
        }
        Touches found;
        // Each touch-down narrowed to the last digits of its angle, not to a clearance: near the tension
        // at which a dip first reaches the bed the clearance runs almost level across the dip, and an
        // angle found to a clearance of some 1e-6 m would stray by as much as 1e-6 rad (the line's
        // anchor end by centimetres), or both ends of the dip end on the one point found on the bed.
        const auto root = [&](double a, double ca, double b, double cb) {
            if (found.n >= MAX_TOUCHES) return;
            const double r = brent(clear, a, b, ca, cb, 1.0e-15, 0.0);
            if (std::fabs(clear(r)) <= ztol) found.theta[static_cast<std::size_t>(found.n++)] = r;
        };
        for (int i = 0; i < last; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if ((c[k] > 0) != (c[k + 1] > 0)) root(th[k + 1], c[k + 1], th[k], c[k]);
            // a dip between two samples may reach the bed unseen, and a rise (where two parts of the
            // line take turns to come lowest) leave it unseen: its lowest (highest) point narrowed
            if (i + 2 > last) continue;
            const bool dip = c[k + 1] > 0 && c[k + 1] < c[k] && c[k + 1] < c[k + 2];
            const bool rise = c[k + 1] <= 0 && c[k + 1] > c[k] && c[k + 1] > c[k + 2];
            if (dip || rise) {
                const double sign = dip ? 1.0 : -1.0;
                const auto [p, q, cp, cq] =
                    approach_bed([&](double a) { return sign * clear(a); }, th[k + 2], th[k], 40);
                if (cp <= 0 || cq <= 0) {
                    const double turn = cp <= 0 ? p : q, c_turn = sign * std::min(cp, cq);
                    if (rise && !(c_turn > 0)) continue;
                    root(turn, c_turn, th[k], c[k]);
                    root(th[k + 2], c[k + 2], turn, c_turn);
                }
            }
        }
        return found;
    }

    // The line of fairlead tension t at distance X laid from the touch-down at the fairlead angle theta
    // (one of touches): the anchor end's x, NaN where it lays no line.
    double laid_from(double t, double X, double theta, Sink* sink) const {
        return laid_from(t, X, theta, hang_from_top(t, X, theta), sink);
    }

    // The same from the lowest point `first` of the line hanging at that angle, walked already.
    double laid_from(double t, double X, double theta, const Low& first, Sink* sink) const {
        // the lowest point jumps where another part of the line comes lowest: a zero not met there is
        // no touch-down
        if (!(std::fabs(first.c) <= ztol)) return std::nan("");
        if (sink) hang_from_top(t, X, theta, first.kind == LowKind::end ? 0.0 : first.at.s, sink);
        return lay(first, sink);
    }
};

// Whether a stretch on the bed without tension slides down it to the anchor (Layer::slides).
bool slides_to_anchor(const Layer& layer) { return layer.slides(); }

// Whether a stretch on the bed at the anchor's side that the line above comes down to heading away from
// the anchor runs on and turns back there (turned_back) rather than pushing: in a current, on a bed whose
// friction holds it without tension, or where the bed rises too steeply for its friction to hold it.
bool turns_at_anchor(const Layer& layer) {
    return layer.wet && layer.can_run_on();
}

// Whether the line is laid with a pile (pile_on_bed) where it would push: on a level frictionless bed
// (its slope given in single precision stands a few 1e-8 off level), and where the slack slides down to
// the anchor. With friction a stretch above may lift off the bed with its tension used up, and the line
// is laid as friction holds it.
bool holds_pile(const Layer& layer) {
    return (layer.mu == 0.0 && std::fabs(layer.sa) <= 1.0e-6) || slides_to_anchor(layer);
}

// Whether a segment of the line stretches by more than a tenth at the fairlead tension t: a line out
// of the catenary's reach, as the guide says.
bool overstretched(const Layer& layer, double t) {
    for (const Seg& g : layer.seg)
        if (layer.strain(g, t) > 0.1) return true;
    return false;
}

// A line that piles part of its length slack on the bed at its anchor: the fairlead tension, and where
// the pile begins (unstretched from the anchor, and x); no tension where there is none.
struct Pile {
    double t = std::nan("");
    double s = 0, x = 0;
    double zero = std::nan("");  // the tension leaving the stretch at the anchor without any, covering or not
    // the fairlead angle of the touch-down the line is laid from where it is not the lowering's (NaN)
    double theta = std::nan("");
    // the pull with which the arc over the first buoy comes down to the stretch at the anchor's side where
    // the line is laid from that landing (Layer::pinned_landing, left set; NaN: searched)
    double landing = std::nan("");
};

// In a current running from the fairlead towards the anchor the drag sweeps the hanging stretches back,
// and the stretch on the bed at the anchor's side of a line laid at the tension t_pushed (distance X)
// would have to push towards the anchor. A line cannot: part of its length lies slack on the bed there
// instead, without tension, on a level frictionless bed (holds_pile). The hanging stretch next to the
// pile comes down to the bed with no tension: at the distance, the fairlead tension at which the
// stretch on the bed at the anchor's side carries none (from t_pushed up, by doubling steps and
// Brent's method). The pile's lengths on the bed trade off freely, so this tension holds over a range
// of distances: where the pile, laid out straight, reaches the anchor and begins on the fairlead's
// side of it. None elsewhere. On a frictionless bed rising towards the fairlead the slack slides down
// the bed: the pile lies where the hanging stretch leaves it with no tension, at the anchor or behind
// it down the bed (the stretch from the anchor down to it hanging on the anchor), and the tension
// belongs to the one distance. `known`: that tension found at another distance, which on the level
// bed holds at every distance in a current of one speed at every depth (the line the same from its
// fairlead down): tried first there (laid from the touch-down at known_theta where that is set).
// pushed_theta: the fairlead angle of the touch-down the line at t_pushed was laid from where it is not
// the lowering's (NaN).
// A line laid at a fairlead tension for pile_on_bed: the tension leaving its stretch at the anchor's side
// (NaN: no line laid, too slack, or none on the bed there), the fairlead angle of the touch-down it was
// laid from, the anchor end's x and that stretch.
struct BedLay {
    double f = std::nan(""), theta = 0, r = std::nan("");
    Layer::AnchorBed at;
};

Pile pile_on_bed(const Layer& layer, double t_pushed, double X, double xtol, double known,
                 double known_theta = std::nan(""), double pushed_theta = std::nan("")) {
    Pile none;
    if (!holds_pile(layer)) return none;
    const auto bed_tension = [&](double t) {
        BedLay b;
        bool slack = false;
        b.r = layer.configure(t, X, nullptr, slack, b.theta);
        b.at = layer.anchor_bed;
        if (std::isfinite(b.r) && !slack && b.at.found) b.f = b.at.T;
        return b;
    };
    // The same laid from the touch-down whose fairlead angle lies nearest `near` among those at which
    // the clearance grows with the angle (`rising`) or falls: the line followed from one tension to the
    // next on one shape, where the lowering would jump to another (a dip of the clearance over a few
    // 1e-4 rad, which the lowering's samples step over, may hold it).
    const auto bed_tension_near = [&](double t, double near, bool rising) {
        BedLay lay;
        const auto clear = [&](double th) { return layer.hang_from_top(t, X, th).c; };
        std::array<double, 2> prev{near, near}, c_prev{};
        c_prev[0] = c_prev[1] = clear(near);
        bool found = false;
        for (double h = 1.0e-7; h <= 0.02 && !found; h *= 2.0) {
            for (std::size_t k = 0; k < 2 && !found; ++k) {
                const double b = near + (k == 0 ? -h : h), cb = clear(b);
                const bool up = k == 1;  // b above prev
                const double c_lo = up ? c_prev[k] : cb, c_hi = up ? cb : c_prev[k];
                if (rising ? (c_lo <= 0 && c_hi > 0) : (c_lo > 0 && c_hi <= 0)) {
                    lay.theta = brent(clear, prev[k], b, c_prev[k], cb, 1.0e-15, 0.0);
                    found = true;
                }
                prev[k] = b;
                c_prev[k] = cb;
            }
        }
        if (!found) return lay;
        lay.r = layer.laid_from(t, X, lay.theta, nullptr);
        lay.at = layer.anchor_bed;
        if (std::isfinite(lay.r) && lay.at.found) lay.f = lay.at.T;
        return lay;
    };
    // whether the clearance of the line of tension t grows with the fairlead angle at th
    const auto rises_at = [&](double t, double th) {
        return layer.hang_from_top(t, X, th + 1.0e-9).c > layer.hang_from_top(t, X, th - 1.0e-9).c;
    };
    // the pile, laid out straight, reaching the anchor from where it begins: on the fairlead's side of
    // it, or behind it, the line hanging over the anchor (the bed, a plane, goes on behind the anchor,
    // and the slack length lies there as freely)
    const auto covering = [&](double t, const BedLay& lay) {
        const Layer::AnchorBed& at = lay.at;
        const double r = lay.r;
        Pile p;
        p.zero = t;
        // (laid out straight from where it begins the pile would end at r: it reaches back to the anchor
        // from behind it where that is as far from where it begins as the anchor is)
        if (slides_to_anchor(layer)) {
            // on a bed the slack slides down: the pile lies where the line leaves the bed, at the anchor or
            // behind it down the bed, the stretch from the anchor down to it hanging on the anchor
            if (!(at.x <= xtol && at.s > 0 && at.s * layer.ca >= -at.x - xtol)) return p;
        } else if (!(r <= xtol && at.s > 0 && at.x - r >= -at.x - xtol)) {
            return p;
        }
        p.t = t;
        p.s = at.s;
        p.x = at.x;
        return p;
    };
    // The line followed on the one shape from the tension t0 (laid as `from`: from the touch-down at its
    // fairlead angle, its stretch at the anchor's side carrying its f) by doubling steps towards `dir` (+1: up)
    // as far as a hundredth of t0, to where that stretch's tension passes none, then Brent's method on
    // that shape: the pile there (no tension leaving the stretch where it passes none nowhere on it, or
    // only less nearly than `beat`).
    const auto follow = [&](double t0, const BedLay& from, double dir, double beat, double& got) {
        Pile p;
        double a = t0;
        BedLay at_a = from;  // the last line laid on the shape short of where its stretch passes none
        const bool rising = rises_at(t0, from.theta);
        const auto found = [&](double t_at, const BedLay& lay) {
            if (!(std::fabs(lay.f) < beat && std::fabs(lay.f) <= LEAVES_NONE * t_at)) return;
            got = std::fabs(lay.f);
            p = covering(t_at, lay);
            p.theta = lay.theta;
        };
        // (a step whose touch-down is not found or lays no line is shortened: the shape may end there)
        for (double step = 1.0e-6 * t0; std::fabs(a - t0) <= 1.0e-2 * t0 && step >= 1.0e-10 * t0;) {
            const double b = a + dir * step;
            const BedLay at_b = bed_tension_near(b, at_a.theta, rising);
            if (std::isnan(at_b.f)) {
                step *= 0.25;
                continue;
            }
            if ((at_b.f < 0) == (at_a.f < 0)) {
                a = b;
                at_a = at_b;
                step *= 2.0;
                continue;
            }
            double t_at = std::nan("");
            BedLay least;
            least.f = INF;
            brent([&](double v) {
                const BedLay lay = bed_tension_near(v, at_a.theta, rising);
                if (std::fabs(lay.f) < std::fabs(least.f)) {
                    t_at = v;
                    least = lay;
                }
                return std::isfinite(lay.f) ? lay.f : (std::fabs(v - a) < std::fabs(b - v) ? at_a.f : at_b.f);
            }, a, b, at_a.f, at_b.f, 1.0e-13 * t0, 1.0e-9 * t0);
            found(t_at, least);
            return p;
        }
        // The shape may end where its stretch's tension runs out: the line coming down to the bed with
        // none leaves it along the load on it, and lowered further it no longer comes down there. Its
        // last tension found, where the stretch carries next to none.
        if (a != t0 && std::fabs(at_a.f) <= RUNS_OUT * a) found(a, at_a);
        return p;
    };
    // Across a jump the search closed on at t0 (the stretch carrying f0 there): each of the two shapes
    // followed on across it; the one whose stretch passes none more nearly (none where neither does),
    // and how nearly (beat: the tension left on that stretch).
    const auto pile_across_jump = [&](double t0, double f0, double& beat) {
        const BedLay here = bed_tension(t0);
        double t_other = std::nan("");
        BedLay there;
        for (const double side : {-1.0e-10, 1.0e-10}) {
            const BedLay v = bed_tension(t0 * (1.0 + side));
            if (std::isfinite(v.f) && (v.f < 0) != (here.f < 0)) {
                t_other = t0 * (1.0 + side);
                there = v;
                break;
            }
        }
        Pile best;
        if (!(std::fabs(here.f - f0) <= 1.0e-9 * t0) || std::isnan(t_other)) return best;
        const double towards = t_other > t0 ? 1.0 : -1.0;
        beat = std::fabs(f0);
        best = follow(t0, here, towards, beat, beat);
        const Pile other = follow(t_other, there, -towards, beat, beat);
        return std::isfinite(other.zero) ? other : best;
    };
    // Where the arc over the first buoy comes down to the stretch at the anchor's side with next to no
    // pull, arcs lifting off the stretch above a little apart come down with the lowest point on either
    // side of where the line's tension runs out (a turn of up to half a turn there, past which it heads
    // back), and the lay jumps from one to the other some hundreds of newtons short of none: no tension
    // between gives a line the search can close on. The pile's line is then the one whose arc leaves the
    // pile with no tension: the arc laid up from its landing on that stretch with none (Layer::
    // pinned_landing), at the fairlead tension at which it comes down on the stretch above with that
    // stretch's tension there (from t0 outwards by doubling steps, then Brent's method). The pin is left
    // set where the pile is found, for the line to be laid so; none where no such arc reaches the bed
    // at the anchor's side.
    const auto landing_miss = [&](double t) {
        return std::isfinite(bed_tension(t).r) ? layer.landing_miss : std::nan("");
    };
    // the line of tension t so laid, where its arc meets the stretch above and lands on the stretch at
    // the anchor's side (the lay's last stretch, carrying none): its pile (none where it is not one)
    const auto landed_pile = [&](double t) {
        Pile p;
        const BedLay lay = bed_tension(t);
        if (std::isfinite(lay.r) && std::fabs(layer.landing_miss) <= 1.0e-6 * t && lay.at.found &&
            lay.at.T == 0.0 && lay.at.s == layer.landing_s) {
            p = covering(t, lay);
            p.landing = 0.0;
        }
        return p;
    };
    const auto pile_by_landing = [&](double t0) {
        Pile p;
        layer.pinned_landing = 0.0;
        layer.landing_s = std::nan("");
        const double m0 = landing_miss(t0);
        double a = t0, m_a = m0, b = std::nan(""), m_b = std::nan("");
        for (double d = 1.0e-6; d <= 1.0e-2 && std::isnan(b) && std::isfinite(m0); d *= 2.0) {
            for (const double side : {-1.0, 1.0}) {
                const double v = t0 * (1.0 + side * d), m_v = landing_miss(v);
                if (std::isfinite(m_v) && (m_v > 0) != (m0 > 0)) {
                    // (the nearer end of the bracket: the last tension tried on that side)
                    a = t0 * (1.0 + side * 0.5 * d);
                    m_a = landing_miss(a);
                    if (!std::isfinite(m_a) || (m_a > 0) == (m_v > 0)) {
                        a = t0;
                        m_a = m0;
                    }
                    b = v;
                    m_b = m_v;
                    break;
                }
            }
        }
        if (std::isfinite(b)) {
            p = landed_pile(brent(landing_miss, a, b, m_a, m_b, 1.0e-13 * t0, 0.0));
            if (std::isfinite(p.zero)) return p;
        }
        layer.pinned_landing = std::nan("");
        return p;
    };
    if (std::isfinite(known) && layer.uniform && !slides_to_anchor(layer)) {
        const BedLay k = std::isnan(known_theta)
                             ? bed_tension(known)
                             : bed_tension_near(known, known_theta, rises_at(known, known_theta));
        if (std::fabs(k.f) <= LEAVES_NONE * known) {
            Pile p = covering(known, k);
            p.theta = known_theta;
            return p;
        }
        // (found by its arc's landing: so laid again)
        if (std::isnan(known_theta)) {
            layer.pinned_landing = 0.0;
            const Pile p = landed_pile(known);
            if (std::isfinite(p.zero)) return p;
            layer.pinned_landing = std::nan("");
        }
    }
    double lo = t_pushed, f_lo = bed_tension(lo).f;
    if (!(f_lo < 0) && std::isfinite(pushed_theta) && !slides_to_anchor(layer)) {
        // the line pushing was laid from another touch-down than the lowering's: followed on its own
        // shape, either way, to where its stretch at the anchor's side carries none
        const BedLay pushed = bed_tension_near(t_pushed, pushed_theta, rises_at(t_pushed, pushed_theta));
        if (!(pushed.f < 0)) return none;
        for (const double dir : {-1.0, 1.0}) {
            double beat = INF;
            const Pile p = follow(t_pushed, pushed, dir, beat, beat);
            if (std::isfinite(p.zero)) return p;
        }
        return none;
    }
    if (!(f_lo < 0)) return none;
    double hi = lo, f_hi = f_lo;
    for (double d = 1.0e-3; d <= 8.0 && !(f_hi >= 0); d *= 2.0) {
        hi = t_pushed * (1.0 + d);
        f_hi = bed_tension(hi).f;
        if (std::isnan(f_hi)) continue;
        if (f_hi < 0) {
            lo = hi;
            f_lo = f_hi;
        }
    }
    if (!(f_hi >= 0)) return none;
    // the tension laying a line whose stretch at the anchor's side carries least (the line leaving the
    // bed with no tension is laid only about as finely as the fairlead angle is found: a few tensions
    // lay no line there)
    double t = std::nan("");
    BedLay least;
    least.f = INF;
    brent([&](double v) {
        const BedLay lay = bed_tension(v);
        if (std::fabs(lay.f) < std::fabs(least.f)) {
            t = v;
            least = lay;
        }
        return std::isfinite(lay.f) ? lay.f : (v - lo < hi - v ? f_lo : f_hi);
    }, lo, hi, f_lo, f_hi, 1.0e-13 * hi, 1.0e-9 * hi);
    if (std::isnan(t) && slides_to_anchor(layer)) {
        // (the tension the search started from already within its tolerance)
        least = bed_tension(lo);
        t = lo;
    }
    const double f = least.f;
    // A change of sign where the line jumps from one shape to another is no pile's end. Where the line
    // comes down to the bed at a few newtons its touch-down is found only to the steps of the walk, and
    // its tension there may jump by as much as the fairlead's tension changes by a few 1e-4.
    if (std::isfinite(t) && !(std::fabs(f) <= 1.0e-4 * t) && !slides_to_anchor(layer)) {
        // The search may have closed on such a jump, the stretch's tension passing none on one of the
        // shapes behind the other: each shape on either side of the jump followed on across it (on the
        // level bed).
        double got = INF;
        const Pile across = pile_across_jump(t, f, got);
        if (std::isfinite(across.zero) && got <= 1.0e-4 * t) return across;
        const Pile landed = pile_by_landing(t);
        if (std::isfinite(landed.zero)) return landed;
        if (std::isfinite(across.zero)) return across;
    }
    if (!(std::fabs(f) <= LEAVES_NONE * t)) return none;
    return covering(t, least);
}

}  // namespace

namespace {

bool in_still_water(const CatenaryLine& line) {
    return still_water(line.current.ncur, line.current.v1, line.current.v2);
}

}  // namespace

bool still_water(int ncur, std::span<const float> in_plane, std::span<const float> across) {
    for (int i = 0; i < ncur; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        if ((k < in_plane.size() && in_plane[k] != 0.0f) || (k < across.size() && across[k] != 0.0f)) return false;
    }
    return true;
}

namespace {

// What bounds the length of `line` that reaches its fairlead on a bed of slope b (rising towards the
// fairlead where positive): its unstretched length and, in still water, the most of it its buoys can
// hold off the bed (m). Off the bed the line's tension across the bed grows by its weight across the
// bed, w cos b a metre (unstretched), and falls at a buoy by at most its largest lift F times cos b (on
// the bed, at a clump or where the bed holds the line it only grows); so the stretch between two
// touch-downs (or from an anchor it hangs from to a touch-down), which leaves the bed with no tension
// across it and comes back to it with none or less, weighs no more than the lift of its buoys, and past
// the first sum F / w of metres of the stretch up to the fairlead the tension never points into the
// bed. The line's horizontal tension stays at or above zero (the bed's push, and its friction, along
// the bed towards the fairlead, the fairlead beyond the anchor), so outside those at most sum F /
// w_min metres every part runs up the bed or leaves it at least as steeply as the bed rises, and the
// stretches inside them end where they began or further out and higher. False where it cannot tell: a
// stiff segment, a segment lighter than water, one no heavier under a lift, no bed, a current under a
// lift (its drag may turn the line back).
// `arch`: where one buoy lifts a line of one weight in water per metre w, and the buoy stands at least
// F / w (its largest lift over w) from either end of the two segments it joins, no more than `arch` of
// the line fails to climb sin b a metre (below; -1 where not derived).
struct HeldOffBed {
    double length = 0, held = 0, arch = -1;
};

// The climb (m) of an arch over a buoy of lift F on a bed rising b (its sine and cosine sa, ca): the
// line leaving the bed along it with the horizontal tension H, s1 of it (unstretched) up to the buoy
// and F / w - s1 past it, where its tension points along the bed again, lying there: s1 chosen so.
// `before` and `after`: the axial stiffness of the line up to the buoy and past it. Each piece is an
// elastic catenary (its climb and way out in closed form). NaN where no s1 in (0, F / w) closes it.
double arch_climb(double h, double w, double lift, double sa, double ca, double before, double after) {
    const double span = lift / w, ta = sa / ca;
    // way out and climb of s metres leaving with the vertical tension v (the tension grows by w a metre)
    const auto piece = [&](double v, double s, double ea, double& dx, double& dz) {
        const double v1 = v + w * s;
        const std::array<double, 2> rigid = hang_unstretched(w, h, v1, s);
        dx = rigid[0] + h * s / ea;
        dz = rigid[1] + (v * s + 0.5 * w * s * s) / ea;
    };
    // height over the bed where the arch ends, s1 up to the buoy
    const auto end = [&](double s1, double& dz) {
        double x1 = 0, z1 = 0, x2 = 0, z2 = 0;
        piece(h * ta, s1, before, x1, z1);
        piece(h * ta + w * s1 - lift, span - s1, after, x2, z2);
        dz = z1 + z2;
        return dz - (x1 + x2) * ta;
    };
    double lo = 0, hi = span, dz = 0;
    if (!(h > 0) || !(end(lo, dz) < 0) || !(end(hi, dz) > 0)) return std::numeric_limits<double>::quiet_NaN();
    for (int k = 0; k < 200 && hi - lo > LAST_DIGITS * span; ++k) {
        const double mid = 0.5 * (lo + hi);
        (end(mid, dz) < 0 ? lo : hi) = mid;
    }
    end(lo, dz);
    return dz;
}

// The bound `arch` of HeldOffBed for `line` in still water, its one buoy holding no more than `span` =
// F / w metres off the bed. Off the bed the horizontal tension H stays, and the vertical V grows by w a
// metre and falls by the lift at the buoy; a metre climbs sin b less V / sqrt(H^2 + V^2), which falls
// as V grows: only where V is under H tan b (the tension pointing into the bed) does a metre climb less
// than the bed. Every such metre lies within span past a point where the line leaves the bed (along
// it) or its anchor (at least as steeply as the bed), past the buoy. On the bed, and off it away from
// those metres, each climbs at least sin b. Where the line leaves the bed s_b short of the buoy, the
// metres it fails to climb are no more than those of the arch that leaves with the same H and comes back
// to the bed: less, the further s_b (the deficit's change with s_b is the shortfall at V = H tan b + w
// s_b less that at F lower, below zero), and s_b is at least the arch's s1 (a line leaving
// the bed nearer its buoy would pass into the bed before its tension points along the bed again: it
// cannot land sooner, the bed pushing only). Where s_b is span or more (the anchor among them, the
// buoy at least span out) no metre past the buoy has V under H tan b. Else the line lies on the bed
// from the anchor to at least span short of the buoy (short of the buoy a line off the bed, its tension
// across the bed only growing, never comes back to it), its tension there at least w (sin b - mu cos b)
// a metre from nothing at the anchor, so H at least that times cos b; the arch's shortfall falls as H
// grows and, where above nothing, grows with the lift (checked from H / F = 1e-3 to 2e3, b from 1 to 45
// degrees, F / EA to 3e-2), so the least H and the largest lift bound it. In `arch`: that shortfall
// over sin b, as metres held off the bed (none where the stretch has the arch climb more).
double least_arch(const CatenaryLine& line, double span) {
    const CatenaryControls& ctl = line.ctl;
    const double slope = PI_D / 2 - static_cast<double>(ctl.seabed);
    if (!(slope > 0) || !(slope < PI_D / 2) || line.seg.empty()) return -1;
    const double w = static_cast<double>(line.seg[0].W) - line.seg[0].B;
    std::size_t at = 0;
    for (std::size_t k = 0; k < line.seg.size(); ++k) {
        const CatenarySegment& s = line.seg[k];
        if (static_cast<double>(s.W) - s.B != w || s.iea != 1 || !(s.ea() > 0)) return -1;
        if (s.ibuoy < 1 || s.ibuoy > static_cast<int>(line.buoy.size())) continue;
        if (k == 0 || at != 0) return -1;  // a buoy at the anchor, or a second one
        at = k;
    }
    if (at == 0) return -1;
    const CatenarySegment& before = line.seg[at - 1];
    const CatenarySegment& after = line.seg[at];
    if (!(before.slgth >= span) || !(after.slgth >= span)) return -1;
    double out = 0;
    for (std::size_t k = 0; k < at; ++k) out += line.seg[k].slgth;
    const double sa = std::sin(slope), ca = std::cos(slope);
    const double h = w * (sa - static_cast<double>(ctl.fric) * ca) * (out - span) * ca;
    const double climb = arch_climb(h, w, span * w, sa, ca, before.ea(), after.ea());
    if (!(climb >= 0)) return -1;
    return std::clamp(span - climb / sa, 0.0, span);
}

bool held_off_bed(const CatenaryLine& line, HeldOffBed& out) {
    const CatenaryControls& ctl = line.ctl;
    if (ctl.ibtang < 1 || line.nseg() < 1) return false;
    const bool still = in_still_water(line);
    double lift = 0, lightest = INF;
    out = {};
    for (std::size_t k = 0; k < line.seg.size(); ++k) {
        const CatenarySegment& s = line.seg[k];
        const double w = static_cast<double>(s.W) - s.B;
        if (s.ieltyp != 0 || !(w >= 0)) return false;
        out.length += s.slgth;
        lightest = std::min(lightest, w);
        if (k == 0 || s.ibuoy < 1 || s.ibuoy > static_cast<int>(line.buoy.size())) continue;
        const CatenaryBuoy& b = line.buoy[static_cast<std::size_t>(s.ibuoy - 1)];
        // the force table's end values hold beyond it: its largest lift is at one of its points
        double most = 0;
        for (int p = 0; p < b.nfz; ++p) most = std::max(most, -static_cast<double>(b.f[static_cast<std::size_t>(p)]));
        lift += most;
    }
    if (lift > 0) {
        if (!still || !(lightest > 0)) return false;
        out.held = lift / lightest;
        out.arch = least_arch(line, out.held);
    }
    return true;
}

}  // namespace

double climb_above_fairlead(const CatenaryLine& line, double* held, bool* arch) {
    const CatenaryControls& ctl = line.ctl;
    if (held != nullptr) *held = 0;
    if (arch != nullptr) *arch = false;
    const double slope = PI_D / 2 - static_cast<double>(ctl.seabed);
    if (ctl.ibtang < 1 || line.nseg() < 1 || !(slope > 0) || !(slope < PI_D / 2)) return 0.0;
    const double ca = std::cos(slope), sa = std::sin(slope);
    const double height = static_cast<double>(ctl.z2) - ctl.z1;
    // A line its buoys lift, in still water: all but what they hold off the bed climbs at least sin b a
    // metre (held_off_bed).
    HeldOffBed bound;
    if (held_off_bed(line, bound) && bound.held > 0) {
        // the arch over the buoy at its least tension where the lift's whole length leaves the line short
        const bool by_arch =
            bound.arch >= 0 && bound.arch < bound.held && !((bound.length - bound.held) * sa - height > 0);
        const double most = by_arch ? bound.arch : bound.held;
        if (held != nullptr) *held = most;
        if (arch != nullptr) *arch = by_arch;
        const double above = (bound.length - most) * sa - height;
        return above > 0 ? above : 0.0;
    }
    // The current's largest speed squared, and whether it has a share across the line's plane (a share
    // within 1e-6 of the speed is the float trigonometry of a direction along the plane).
    double speed2 = 0, along = 0, across = 0;
    for (int i = 0; i < line.current.ncur; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const double v1 = k < line.current.v1.size() ? line.current.v1[k] : 0.0;
        const double v2 = k < line.current.v2.size() ? line.current.v2[k] : 0.0;
        speed2 = std::max(speed2, v1 * v1 + v2 * v2);
        along = std::max(along, std::fabs(v1));
        across = std::max(across, std::fabs(v2));
    }
    // a current across the plane can push the line to lie slantwise on the bed, climbing less
    if (!(across <= 1.0e-6 * along)) return 0.0;
    double length = 0;
    for (std::size_t k = 0; k < line.seg.size(); ++k) {
        const CatenarySegment& s = line.seg[k];
        // the drag per metre at its largest whatever the line's direction (its shares along and across the
        // line at right angles), within the weight in water times cos b
        const double drag = std::hypot(static_cast<double>(s.cdnf), static_cast<double>(s.cdlf)) * speed2;
        if (s.ieltyp != 0 || !((static_cast<double>(s.W) - s.B) * ca >= drag)) return 0.0;
        length += s.slgth;
        if (k == 0 || s.ibuoy < 1 || s.ibuoy > static_cast<int>(line.buoy.size())) continue;
        const CatenaryBuoy& b = line.buoy[static_cast<std::size_t>(s.ibuoy - 1)];
        const double buoy_drag = std::fabs(static_cast<double>(b.cdh)) * speed2;
        for (int p = 0; p < b.nfz; ++p)
            if (!(b.f[static_cast<std::size_t>(p)] >= 0.0f && b.f[static_cast<std::size_t>(p)] * ca >= buoy_drag * sa))
                return 0.0;
    }
    const double above = length * sa - height;
    return above > 0 ? above : 0.0;
}

double nearest_reach(const CatenaryLine& line) {
    const CatenaryControls& ctl = line.ctl;
    double slope = PI_D / 2 - static_cast<double>(ctl.seabed);
    if (std::fabs(slope) < 1.0e-6) slope = 0.0;  // a level bed's right angle to the vertical, in float
    const double height = static_cast<double>(ctl.z2) - ctl.z1;
    HeldOffBed bound;
    if (!(slope >= 0) || !(slope < PI_D / 2) || !(height > 0) || !in_still_water(line) ||
        !held_off_bed(line, bound) || bound.held > 0)
        return 0.0;
    // Every metre on the bed or leaving it no less steeply than it rises, short of vertical, covers no
    // more than (1 - sin b) / cos b of its way out and its climb together (both ends of that range
    // exactly so): at X the line is no longer than X (1 - sin b) / cos b + the fairlead's height.
    const double per_metre_out = (1.0 - std::sin(slope)) / std::cos(slope);
    const double nearest = (bound.length - height) / per_metre_out;
    return nearest > 0 ? nearest : 0.0;
}

bool lays_as_catenaries(const CatenaryLine& line, bool in_current) {
    const CatenaryControls& ctl = line.ctl;
    if (ctl.ibtang < 1 || line.nseg() < 1 || !(ctl.z2 <= ctl.zsurf) || !(ctl.z1 < ctl.z2)) return false;
    if (!in_current && !in_still_water(line)) return false;
    bool joint = false;
    for (std::size_t k = 0; k < line.seg.size(); ++k) {
        const CatenarySegment& s = line.seg[k];
        if (s.ieltyp != 0 || !(s.slgth > 0) || s.nsel() < 1) return false;
        if (k == 0 || s.ibuoy < 1 || s.ibuoy > static_cast<int>(line.buoy.size())) continue;
        const CatenaryBuoy& b = line.buoy[static_cast<std::size_t>(s.ibuoy - 1)];
        for (int p = 0; p < b.nfz; ++p)
            if (b.f[static_cast<std::size_t>(p)] < 0.0f) joint = true;
    }
    return joint;
}

namespace {

// pulled_down: where given, the line is laid with a stretch that would be pulled down the bed taken as
// holding (Layer::lets_pull_down), and is told whether the line found has one. met_pull_down: where
// given, set once a lay of the search meets such a stretch (Layer::meets_pull_down). first_pull: where
// given, the line's pull along the bed where it first comes down from the fairlead (Layer::first_pull).
int lay_with(CatenaryLine& line, bool as_current, int ibcond, float& xhor, float& tens, float& buoy_height,
             float* least_out, bool* pulled_down = nullptr, bool* met_pull_down = nullptr,
             double* first_pull = nullptr) {
    const Layer layer(line, as_current, pulled_down != nullptr, met_pull_down);
    const double xtol = std::min(static_cast<double>(line.ctl.xerlim), 1.0e-4);
    bool slack = false;
    double theta = 0;
    double t = tens, X = xhor;
    // In a current each configuration walks the hanging stretches step by step: a scan of distances
    // there goes from the far end in and stops below where the line begins to exist (a distance with
    // no line costs every tension tried).
    const bool still = !layer.wet;
    const double fastest = layer.fastest;
    const bool faint = layer.faint;
    // the anchor end's x for tension t at distance X (NaN: none; slack: too slack)
    // Every lay made so far (with the lift-off it pinned): the searches come back to tensions laid
    // before (a halving run again from its widest bracket, each to its last digits, goes down the path it
    // went; a distance searched again for its line), and in a current a lay walks the line step by step
    // some hundred times. Only the last one leaves the layer as it laid it (its bed at the anchor's side,
    // its lift-off), which no search reads from a lay it comes back to. The lays are looked through from
    // the last back (a search mostly ends on the tension it tried last); the last one is taken by its
    // tension and distance alone while `last_holds`, which a search moving the lift-off clears.
    struct Laid {
        double t, x, pin, r;
        bool slack;
    };
    constexpr std::size_t LAID = 4096;
    std::vector<Laid> laid;
    laid.reserve(LAID);
    bool last_holds = false;
    const auto end_x = [&](double tt, double xx) {
        const double pin = layer.pinned_lift_off;
        for (auto l = laid.rbegin(); l != laid.rend(); ++l)
            if (l->t == tt && l->x == xx &&
                ((last_holds && l == laid.rbegin()) || (std::isnan(pin) ? std::isnan(l->pin) : l->pin == pin))) {
                slack = l->slack;
                return l->r;
            }
        const double r = layer.configure(tt, xx, nullptr, slack, theta);
        if (laid.size() >= LAID) laid.clear();
        laid.push_back({tt, xx, pin, r, slack});
        last_holds = true;
        return r;
    };
    // The tension at distance xx (NaN where no catenary reaches it): the anchor end comes nearer as the
    // tension grows; a bracket by doubling, then Brent's method, a tension too slack for a catenary on
    // the positive side.
    double wmax = 0;
    for (const Seg& g : layer.seg) wmax = std::max(wmax, std::fabs(g.w));
    // The fairlead angle of the touch-down the line found lies from, NaN: the first one the lowering
    // meets (configure); `touched` once any search has used another.
    double touch_theta = std::nan("");
    bool touched = false;
    std::vector<double> passed_at;
    passed_at.reserve(512);
    // Where the halving of the search by distance below (between a tension too slack and one laying the
    // end past the anchor) ended at the distances searched so far: the distance, the tension it closed on
    // (the upper end where it ran down to its last digits, the line first coming down to the bed there;
    // the first tension met laying the end short of the anchor) and the bracket's width there.
    struct Birth {
        double x, t, w;
    };
    constexpr std::size_t BIRTHS = 64;
    std::vector<Birth> births;
    births.reserve(BIRTHS);
    const auto at_touch = [&](double tt, double xx, int k) {
        const auto found = layer.touches(tt, xx);
        return k < found.n ? layer.laid_from(tt, xx, found.theta[static_cast<std::size_t>(k)], nullptr)
                           : std::nan("");
    };
    // The tension at distance xx between lo (too slack) and hi (the end at or past the anchor) of a
    // line laid from a touch-down other than the one the lowering meets first (NaN: none). At one
    // tension a line with buoys may come down to the bed at several fairlead angles, the lowering
    // taking the largest, and as the tension grows touch-downs appear and vanish in pairs: the search
    // then jumps from one shape to another and misses a line laid from another touch-down that closes
    // on the anchor. The tensions sampled, and halved about where the number of touch-downs changes;
    // where a touch-down's anchor end crosses the anchor between two samples with as many touch-downs,
    // Brent's method on it. Only lines `keep` takes (of the tension, laid from touch_theta) are returned.
    struct Sample {
        double t = 0;
        Layer::Touches at;
        std::array<double, Layer::MAX_TOUCHES> r{};
    };
    const auto sample = [&](double tt, double xx) {
        Sample p;
        p.t = tt;
        p.at = layer.touches(tt, xx);
        for (int k = 0; k < p.at.n; ++k) {
            const auto ki = static_cast<std::size_t>(k);
            p.r[ki] = layer.laid_from(tt, xx, p.at.theta[ki], nullptr);
        }
        return p;
    };
    // Two touch-downs met at one tension (where the lowest point's dip first reaches the bed, or its
    // rise leaves it): the lines laid from the angles between the two ends a and b (ra, rb their anchor
    // ends' misses), each at the tension `touching(th)` at which it touches the bed (NaN: none), join
    // the two; where the anchor ends lie on either side of the anchor, Brent's method on the angle.
    // The angle and the tension of the joining line closest to the anchor, and its miss.
    struct Joined {
        double theta, t, r;
    };
    const auto join_touch_downs = [&](double xx, double a, double b, double ra, double rb, const auto& touching) {
        double t_at = std::nan("");
        const auto joined = [&](double th) {
            t_at = touching(th);
            return std::isfinite(t_at) ? layer.laid_from(t_at, xx, th, nullptr) : std::nan("");
        };
        const double th = brent([&](double v) {
            const double r = joined(v);
            return std::isfinite(r) ? r : (std::fabs(v - a) < std::fabs(v - b) ? ra : rb);
        }, a, b, ra, rb, 1.0e-15, xtol * 0.01);
        const double r = joined(th);
        return Joined{th, t_at, r};
    };
    const auto other_touches = [&](double xx, double lo, double hi, const auto& keep) {
        constexpr int SAMPLES = 16, HALVINGS = 10;
        struct Span {
            Sample u, v;
            int depth = 0;
        };
        std::vector<Span> todo;
        todo.reserve(SAMPLES + 2 * HALVINGS + 2);
        Sample next = sample(hi, xx);
        for (int i = SAMPLES - 1; i >= 0; --i) {
            Sample low = sample(lo + (hi - lo) * i / SAMPLES, xx);
            todo.push_back({low, next, 0});
            next = low;
        }
        std::reverse(todo.begin(), todo.end());
        while (!todo.empty()) {
            const Span sp = todo.back();
            todo.pop_back();
            if (sp.u.at.n != sp.v.at.n && sp.depth < HALVINGS) {
                const Sample m = sample(0.5 * (sp.u.t + sp.v.t), xx);
                todo.push_back({m, sp.v, sp.depth + 1});
                todo.push_back({sp.u, m, sp.depth + 1});
                continue;
            }
            for (int k = 0; k < sp.u.at.n && sp.u.at.n == sp.v.at.n; ++k) {
                const auto ki = static_cast<std::size_t>(k);
                const double ru = sp.u.r[ki], rv = sp.v.r[ki];
                if (!(std::isfinite(ru) && std::isfinite(rv)) || (ru > 0) == (rv > 0)) continue;
                const double mid = 0.5 * (sp.u.t + sp.v.t);
                const double tt = brent([&](double v) {
                    const double r = at_touch(v, xx, k);
                    return std::isfinite(r) ? r : (v < mid ? ru : rv);
                }, sp.u.t, sp.v.t, ru, rv, 1.0e-13 * sp.v.t, xtol * 0.01);
                const auto at = layer.touches(tt, xx);
                if (k < at.n && std::fabs(layer.laid_from(tt, xx, at.theta[ki], nullptr)) <= xtol) {
                    touch_theta = at.theta[ki];
                    if (keep(tt)) {
                        touched = true;
                        return tt;
                    }
                    touch_theta = std::nan("");
                }
            }
            if (sp.u.at.n == sp.v.at.n) continue;
            // Two touch-downs met at a tension between the two ends: joined from the angles between the
            // two at the end that has them, each line at the tension between the ends at which it
            // touches the bed.
            const Sample& p = sp.u.at.n > sp.v.at.n ? sp.u : sp.v;
            const double t_other = sp.u.at.n > sp.v.at.n ? sp.v.t : sp.u.t;
            for (int k = 0; k + 1 < p.at.n; ++k) {
                const auto ki = static_cast<std::size_t>(k);
                const double ra = p.r[ki], rb = p.r[ki + 1];
                if (!(std::isfinite(ra) && std::isfinite(rb)) || (ra > 0) == (rb > 0)) continue;
                const auto touching = [&](double th) {
                    const auto c = [&](double tt) { return layer.hang_from_top(tt, xx, th).c; };
                    const double cp = c(p.t), co = c(t_other);
                    if ((cp > 0) == (co > 0)) return p.t;
                    return brent(c, p.t, t_other, cp, co, 1.0e-15 * p.t, 1.0e-9 * std::max(1.0, layer.length));
                };
                const Joined j = join_touch_downs(xx, p.at.theta[ki], p.at.theta[ki + 1], ra, rb, touching);
                if (std::fabs(j.r) <= xtol) {
                    touch_theta = j.theta;
                    if (keep(j.t)) {
                        touched = true;
                        return j.t;
                    }
                    touch_theta = std::nan("");
                }
            }
        }
        return std::nan("");
    };
    // The tension about tj at which the clearance c (of the tension) changes sign: outwards from tj by
    // factors, from `spread` (the last one found, which then follows the tension found) up to `widest`,
    // to a change of sign, then Brent's method (NaN: none).
    const auto sign_change_about = [&](const auto& c, double tj, double& spread, double widest) {
        double d = spread, lo = tj / (1.0 + d), hi = tj * (1.0 + d), c_lo = c(lo), c_hi = c(hi);
        for (int k = 0; k < 40 && !((c_lo > 0) != (c_hi > 0) && std::isfinite(c_lo) && std::isfinite(c_hi)); ++k) {
            if (d >= widest) return std::nan("");
            d *= 2.0;
            lo = tj / (1.0 + d);
            hi = tj * (1.0 + d);
            c_lo = c(lo);
            c_hi = c(hi);
        }
        const double t_at = brent(c, lo, hi, c_lo, c_hi, 1.0e-15 * hi, 1.0e-9 * std::max(1.0, layer.length));
        spread = std::max(1.0e-6, 2.0 * std::fabs(t_at / tj - 1.0));
        return t_at;
    };
    // In a current in the line's plane, where the search by distance ends on a tension tj at which the
    // lowering keeps its touch-down but the arc over the first buoy jumps from lifting off the stretch on
    // the bed above it at sa (below tj) to sb (above): the arc lifts off that stretch where the line
    // above has left it the tension that carries the arc down to the bed tangent to it again, and where
    // the stretch's friction takes the tension off about as fast as the arcs lifting off further along
    // it need less, the arcs lifting off anywhere between sa and sb nearly touch the bed at tj, the
    // lift-off search meets one of the two ends, and the anchor end jumps between them. The lines lifting
    // off about the two, each at the tension at which its arc touches the bed, join the two, but need not
    // lie between them: they may lift off further along than the far end, and turn back there. Followed
    // from each end towards the other, and from the far end on away from the near one, in steps of a
    // sixteenth of the gap (up to three gaps), and where no arc lifting off at the next step touches the
    // bed near the last one's tension (the lift-off turning back), on in the tension by the last step's
    // change (halved up to eight times running, up to as many steps); each within a thousandth of tj,
    // where the line halfway is sought. Where the anchor end comes to lie on the other side of the
    // anchor between two steps, Brent's method between them (NaN: no line; a jump of the anchor end
    // there ends the steps along the lift-off, and halves the step in the tension). The line found is
    // laid with its arc pinned there.
    // What the layer tells of its first arc (`told`, one of its members) once it has laid tension tt at
    // distance xx (NaN: too slack).
    const auto first_arc_at = [&](double tt, double xx, const double& told) {
        bool too_slack = false;
        double th = 0;
        layer.configure(tt, xx, nullptr, too_slack, th);
        return too_slack ? std::nan("") : told;
    };
    const auto across_lift_offs = [&](double xx, double tj, double sa, double sb, double ra, double rb) {
        const double none = std::nan("");
        // the tension at which the arc lifting off at s2 touches the bed (its clearance changing sign),
        // outwards from `centre`, the tension of the nearest line followed
        double centre = tj, spread = 1.0e-6;
        const auto touching = [&](double s2) {
            layer.pinned_lift_off = s2;
            const auto c = [&](double tt) { return first_arc_at(tt, xx, layer.first_arc_clearance); };
            return sign_change_about(c, centre, spread, 1.0e-3);
        };
        double t_at = none;
        const auto joined = [&](double s2) {
            t_at = touching(s2);
            if (!std::isfinite(t_at)) return none;
            bool too_slack = false;
            double th = 0;
            const double r = layer.configure(t_at, xx, nullptr, too_slack, th);
            // (the clearance jumps where the arc's lowest point moves from one dip to another: a change of
            // sign there is no touch)
            return too_slack || !(std::fabs(layer.first_arc_clearance) <= layer.ztol) ? none : r;
        };
        const auto drop = [&]() {
            layer.pinned_lift_off = none;
            return none;
        };
        // (lines that join the two lift off all along between them: none halfway, none is looked for)
        if (!std::isfinite(joined(0.5 * (sa + sb)))) return drop();
        constexpr int STEPS = 16, GAPS = 3;
        const double step = (sb - sa) / STEPS;
        // the line closing on the anchor found (its miss rf, at the tension t_at) and within the wire's reach
        const auto closes = [&](double rf) {
            if (!(std::fabs(rf) <= xtol)) return false;
            for (const Seg& g : layer.seg)
                if (layer.strain(g, t_at) > 0.1) return false;
            last_holds = false;
            touched = true;
            return true;
        };
        // Past where the lift-off turns back, the lines followed on in their tension: at the tension tt, the
        // lift-off about s_about at which the arc touches the bed (out to a step either side), and the
        // anchor end's miss of the line lifting off there.
        double s_about = sa, s_at = none;
        const auto at_tension = [&](double tt) {
            const auto c = [&](double s2) {
                layer.pinned_lift_off = s2;
                bool too_slack = false;
                double th = 0;
                layer.configure(tt, xx, nullptr, too_slack, th);
                return too_slack ? std::nan("") : layer.first_arc_clearance;
            };
            // (from a billionth: where the arc over the buoy comes down with next to no tension, the
            // lift-offs whose arcs dip to the bed lie within a fraction of a millimetre, between the one
            // whose arc touches it and the one at which the arc's lowest point jumps elsewhere)
            double s_spread = 1.0e-9;
            s_at = sign_change_about(c, s_about, s_spread, std::fabs(step) / s_about);
            t_at = tt;
            if (!std::isfinite(s_at)) return none;
            layer.pinned_lift_off = s_at;
            bool too_slack = false;
            double th = 0;
            const double r = layer.configure(tt, xx, nullptr, too_slack, th);
            return too_slack || !(std::fabs(layer.first_arc_clearance) <= layer.ztol) ? none : r;
        };
        // (a thousandth of tj, as the line halfway is sought: the lines joining the two lie about tj)
        const auto near_tj = [&]() { return std::fabs(t_at / tj - 1.0) <= 1.0e-3; };
        // Where the anchor end comes to lie on the other side of the anchor between the last line followed
        // (at vp, its miss rp) and the next (v, r): Brent's method on the variable followed (the lift-off
        // or the tension) between the two, each laid by `lay_at`, a variable laying no line taking the
        // nearer end's miss; whether the line found closes on the anchor.
        const auto crossed = [&](const auto& lay_at, double vp, double rp, double v, double r, double vtol) {
            const double v2 = brent([&](double u) {
                const double ru = lay_at(u);
                return std::isfinite(ru) ? ru : (std::fabs(u - vp) < std::fabs(u - v) ? rp : r);
            }, vp, v, rp, r, vtol, xtol * 0.01);
            return closes(lay_at(v2));
        };
        // (from sa on past sb, from sb back past sa, and from sb on away from sa: where the arc over the
        // buoy comes down to the stretch below with next to no tension, the lines lifting off beyond sb
        // may be other lines than those followed from sa, which end there)
        for (const int from : {0, 1, 2}) {
            const double s0 = from == 0 ? sa : sb, dir = from == 1 ? -1.0 : 1.0;
            double s_prev = s0, r_prev = from == 0 ? ra : rb, t_prev = tj, t_before = tj;
            for (int i = 1; i <= GAPS * STEPS; ++i) {
                const double s = s0 + dir * step * i;
                centre = t_prev;
                spread = 1.0e-6;
                const double r = joined(s);
                if (!std::isfinite(r) || !near_tj()) break;
                if ((r > 0) != (r_prev > 0)) {
                    const double tc = t_prev;
                    const auto closing = [&](double v) {
                        centre = tc;
                        spread = 1.0e-6;
                        return joined(v);
                    };
                    if (crossed(closing, s_prev, r_prev, s, r, 1.0e-12 * std::max(1.0, layer.length))) return t_at;
                    // (the anchor end jumped between the steps: the lines followed may go on past a turn)
                    break;
                }
                s_prev = s;
                r_prev = r;
                t_before = t_prev;
                t_prev = t_at;
            }
            if (t_prev == t_before) continue;
            // on in the tension by the last step's change, each about the lift-off the last step points
            // to; halved where no arc touches the bed near there, or where the anchor end jumps across the
            // anchor within the step onto other lines (up to eight times running: the lines may end)
            double dt = t_prev - t_before;
            // the lift-off's change a unit of tension over the last step along the tension (none yet)
            double ds_dt = 0.0;
            s_about = s_prev;
            for (int i = 1, halved = 0; i <= GAPS * STEPS; ++i) {
                const double tt = t_prev + dt;
                const double r = at_tension(tt);
                if (!std::isfinite(r) && halved < 8) {
                    dt *= 0.5;
                    ++halved;
                    s_about = s_prev + ds_dt * dt;
                    continue;
                }
                if (!std::isfinite(r) || !near_tj()) break;
                if ((r > 0) != (r_prev > 0)) {
                    const double sp = s_prev;
                    const auto closing = [&](double v) {
                        s_about = sp;
                        return at_tension(v);
                    };
                    if (crossed(closing, t_prev, r_prev, tt, r, 1.0e-15 * tt)) return t_at;
                    // (the anchor end jumped within the step, onto other lines: a shorter one may pass where
                    // it crosses)
                    if (halved >= 8) break;
                    dt *= 0.5;
                    ++halved;
                    s_about = s_prev + ds_dt * dt;
                    continue;
                }
                ds_dt = (s_at - s_prev) / dt;
                s_prev = s_at;
                s_about = s_prev + ds_dt * dt;
                r_prev = r;
                t_prev = tt;
                halved = 0;
            }
        }
        return drop();
    };
    // Where across_lift_offs finds no line: the lines whose first arc comes down with next to no pull
    // lift off within less than its search tells apart, and are followed by that pull instead (Layer::
    // pinned_landing): at each pull, the tension about tj at which the arc meets the stretch above with
    // its tension there; pulls halving from 64 N down to some 2 mN either way, and where the anchor
    // end comes to lie on the other side of the anchor between two, Brent's method on the pull (NaN: no
    // line). The line found is laid with its landing pinned.
    const auto across_landings = [&](double xx, double tj) {
        const double none = std::nan("");
        double spread = 1.0e-6, t_at = none;
        // (each distance searched alike: the landing found at one pull is where the next pull's is sought)
        layer.landing_s = none;
        const auto miss = [&](double pull) {
            layer.pinned_landing = pull;
            const auto c = [&](double tt) { return first_arc_at(tt, xx, layer.landing_miss); };
            t_at = sign_change_about(c, tj, spread, 1.0e-3);
            if (!std::isfinite(t_at)) return none;
            bool too_slack = false;
            double th = 0;
            const double r = layer.configure(t_at, xx, nullptr, too_slack, th);
            return too_slack || !(std::fabs(layer.landing_miss) <= TENSION_FLOOR) ? none : r;
        };
        const auto drop = [&]() {
            layer.pinned_landing = none;
            return none;
        };
        std::vector<double> pulls;
        for (double p = 64.0; p >= 1.0e-3; p *= 0.5) pulls.push_back(-p);
        const std::size_t half = pulls.size();
        for (std::size_t k = half; k > 0; --k) pulls.push_back(-pulls[k - 1]);
        double p_prev = none, r_prev = none;
        for (const double p : pulls) {
            const double r = miss(p);
            if (std::isfinite(r) && std::isfinite(r_prev) && (r > 0) != (r_prev > 0)) {
                const double pa = p_prev, ra = r_prev;
                const double pc = brent([&](double v) {
                    const double rv = miss(v);
                    return std::isfinite(rv) ? rv : (std::fabs(v - pa) < std::fabs(v - p) ? ra : r);
                }, pa, p, ra, r, 1.0e-12, xtol * 0.01);
                const double rc = miss(pc);
                bool fits = std::fabs(rc) <= xtol;
                for (const Seg& g : layer.seg)
                    if (layer.strain(g, t_at) > 0.1) fits = false;
                if (fits) {
                    last_holds = false;
                    touched = true;
                    return t_at;
                }
            }
            p_prev = p;
            r_prev = r;
        }
        return drop();
    };
    // In a current, where the search by distance ends on a tension tj at which the lowering jumps from
    // one touch-down to another (the line short of its anchor below tj, past it above): a line with
    // buoys comes down to the bed at a touch-down that appears (or vanishes) there with another, and
    // the lines laid from the angles between the two jump ends, each at the tension at which it touches
    // the bed, join the two shapes. Where their anchor ends lie on either side of the anchor (as they do
    // at the two ends), Brent's method on the angle (NaN: no line). Only for the distance asked: the
    // searches over many distances (the least tension's, by tension's) would pay for it at every
    // distance without a line.
    const auto across_jump = [&](double xx, double tj) {
        const double none = std::nan("");
        bool too_slack = false;
        double tha = 0, thb = 0;
        const double ra = layer.configure(tj * (1.0 - 1.0e-9), xx, nullptr, too_slack, tha);
        const double sa = layer.first_lift_off;
        if (too_slack) return none;
        const double rb = layer.configure(tj * (1.0 + 1.0e-9), xx, nullptr, too_slack, thb);
        const double sb = layer.first_lift_off;
        if (too_slack || !std::isfinite(ra) || !std::isfinite(rb) || (ra > 0) == (rb > 0)) return none;
        if (fastest > 0 && std::isfinite(sa) && std::isfinite(sb) &&
            std::fabs(sa - sb) > 1.0e-6 * std::max(1.0, layer.length)) {
            const double tl = across_lift_offs(xx, tj, sa, sb, ra, rb);
            if (std::isfinite(tl)) return tl;
            const double tp = across_landings(xx, tj);
            if (std::isfinite(tp)) return tp;
        }
        if (tha == thb) return none;
        // the tension at which the line hanging at the angle th touches the bed: outwards from tj (by
        // factors from the last one found) to a change of sign of its clearance, then Brent's method
        double spread = 1.0e-6;
        const auto touching = [&](double th) {
            const auto c = [&](double tt) { return layer.hang_from_top(tt, xx, th).c; };
            return sign_change_about(c, tj, spread, 1.0);
        };
        const Joined j = join_touch_downs(xx, tha, thb, ra, rb, touching);
        if (!(std::fabs(j.r) <= xtol)) return none;
        if (overstretched(layer, j.t)) return none;
        touch_theta = j.theta;
        touched = true;
        return j.t;
    };
    // The line piling part of its length slack on the bed where the line laid at tension tt (distance xx)
    // would push on the bed at its anchor's side (pile_on_bed). The line may be laid from the touch-down
    // the lowering meets first or from another (touch_theta): the line piling its length is the
    // lowering's. Returns, and `pile` tells which:
    //  - tt where nothing pushes, or, closing on its anchor, where the slack slides down the bed to it
    //    (pile empty);
    //  - the pile's tension where its pile covers xx (pile.t set);
    //  - NaN where a tension leaves that stretch with none but its pile does not cover xx (pile.zero
    //    set, pile.t NaN): no line at this distance;
    //  - tt where no tension leaves that stretch with none (pile.zero NaN): the line as laid (on a level
    //    bed pushing where a line cannot, with less tension than the line's, as the guide says). Only
    //    the callers that take the tension returned as the line (the line closing on its anchor, by
    //    distance and by tension, and a line across a jump) give it; the others take a line here only
    //    where pile.t is set.
    // `least`: tt is the least tension that lays a line at xx (those below it too slack, to the last
    // digits of the search). The line lowered from its fairlead comes down to the bed there, tangent to
    // it, with its stretch at the anchor's side carrying next to none (on either side of none as the lay
    // rounds, or what is left where the lowered shape ends: 0.8 N of 14 kN on a rope in a faster
    // current); the pile's line leaves the bed with none along the load on it, which a line coming down
    // tangent to the bed does not: no line is laid below. On the level bed in a uniform current that
    // line is the pile's where its stretch carries no more than pile_on_bed leaves on the lines it takes
    // as the pile's (LEAVES_NONE; tried at tt).
    Pile pile;
    double pile_known = std::nan("");  // the pile's tension found at another distance
    double pile_known_theta = std::nan("");  // and its touch-down's fairlead angle (Pile::theta)
    double asked_x = std::nan("");  // the distance the search by distance last looked at
    const auto unpushed = [&](double tt, double xx, bool closed = false, bool least = false) {
        pile = Pile{};
        if (still || !holds_pile(layer)) return tt;
        // (on a bed the slack slides down, a line closing on its anchor pushes nowhere: one coming down
        // heading away from the anchor lies on up the bed to it)
        if (closed && slides_to_anchor(layer)) return tt;
        bool too_slack = false;
        double th = 0;
        double r = std::isnan(touch_theta) ? layer.configure(tt, xx, nullptr, too_slack, th)
                                           : layer.laid_from(tt, xx, touch_theta, nullptr);
        // On such a bed the anchor end jumps from past the anchor (the line lying on up the bed to it) to
        // short of it (its slack slid down to where it comes down) as the stretch's tension passes none:
        // the search may end on the latter side, just above the tension whose line leaves its pile.
        double from = tt;
        for (double d = 1.0e-9; d <= 1.0e-3 && slides_to_anchor(layer) && std::isfinite(r) && !too_slack &&
                                layer.anchor_bed.found && !(layer.anchor_bed.T < 0);
             d *= 10.0) {
            from = tt * (1.0 - d);
            r = layer.configure(from, xx, nullptr, too_slack, th);
        }
        if (!std::isfinite(r) || too_slack || !layer.anchor_bed.found) return tt;
        const bool runs_out = least && layer.uniform && !slides_to_anchor(layer) && layer.anchor_bed.T >= 0 &&
                              layer.anchor_bed.T <= LEAVES_NONE * tt;
        if (!(layer.anchor_bed.T < 0) && !runs_out) return tt;
        pile = runs_out ? pile_on_bed(layer, from, xx, xtol, from)
                        : pile_on_bed(layer, from, xx, xtol, pile_known, pile_known_theta, touch_theta);
        // (where the pile does not cover this distance the tension found still holds at others)
        if (std::isfinite(pile.t)) {
            pile_known = pile.t;
            pile_known_theta = pile.theta;
        }
        // no tension leaving that stretch without any: the line as laid (see above)
        if (std::isnan(pile.zero)) return tt;
        touch_theta = pile.theta;
        return pile.t;
    };
    // In a current, where the search by distance closes on the tension tb at which the line lowered from
    // its fairlead first comes down to the bed (too slack below, its anchor end past the anchor above):
    // a dip of its lowest point reaches the bed there, and above tb it lies on the bed between two
    // fairlead angles, the lowering taking the larger, the line lowered further rising off the bed again
    // at the other. A line the current sweeps back, clear of the bed but at its anchor end, lies from
    // the latter where its fairlead stands nearer in than where the dip is born at the anchor: that
    // end, past the anchor at tb, comes back to it as the tension grows. The tensions stepped up from
    // tb by doubling factors to where the end falls short of the anchor, then Brent's method (NaN: no
    // such line). Only for the distance asked, and for the least tension's search across the jumps
    // (where the least lies at the inner edge of the lines found, these lines may go on nearer in with
    // less tension): the searches over many distances would pay for it at every distance without a line.
    const auto dip_rising = [&](double xx, double tb) {
        const double none = std::nan("");
        // Just above tb the dip's two touch-downs may lie closer together than the fairlead angles
        // touches() samples, which then sees one or none: the tension stepped up from tb by growing
        // factors to where it tells the two apart. Up to NARROW above tb the sampling may lose them
        // again (seen at 3e-7, lost at 1.3e-6, seen at 3e-6 above it on a rope a metre of current
        // sweeps back), or see the second only well above tb (2.4e-4 above it where both touch-downs
        // sit at one fairlead angle, on ropes a metre of current holds doubled on a falling bed): past
        // 1e-6 in steps of half a decade.
        constexpr double NARROW = 1.0e-3;
        double lo = tb, r_lo = std::nan("");
        for (double d = 1.0e-9;; d *= d < 1.0e-6 ? 10.0 : std::sqrt(10.0)) {
            const auto at = layer.touches(lo, xx);
            if (at.n >= 2) {
                r_lo = layer.laid_from(lo, xx, at.theta[1], nullptr);
                break;
            }
            if (d > NARROW) break;
            lo = tb * (1.0 + d);
        }
        if (!(std::isfinite(r_lo) && r_lo <= 0)) return none;
        const double from = lo;
        double hi = lo, r_hi = r_lo;
        for (double d = 1.0e-6; d <= 0.25 && !(r_hi > 0); d *= 2.0) {
            hi = from * (1.0 + d);
            // A step may overshoot into tensions at which the dip's other touch-down lays no line (the
            // rope coming down heading away so hard that its run on along the bed reaches the buoy):
            // halved back towards the last tension laid short of the anchor, to one laid past it or one
            // short that steps on from there.
            const auto other = [&](double v) {
                const auto at = layer.touches(v, xx);
                return at.n < 2 ? -INF : layer.laid_from(v, xx, at.theta[1], nullptr);
            };
            r_hi = other(hi);
            for (int k = 0; k < 12 && std::isnan(r_hi); ++k) {
                hi = 0.5 * (lo + hi);
                r_hi = other(hi);
            }
            // the other touch-down lost by the sampling close to the dip's birth: seen again a step on
            if (r_hi == -INF && hi - tb <= NARROW * tb) continue;
            if (!std::isfinite(r_hi)) return none;
            if (r_hi <= 0) {
                // the next step at least a tenth past where the end, coming back as over this one,
                // would reach the anchor
                if (r_hi > r_lo && hi > lo)
                    d = std::max(d, std::min(0.125, 0.55 * ((hi - r_hi * (hi - lo) / (r_hi - r_lo)) / from - 1.0)));
                lo = hi;
                r_lo = r_hi;
            }
        }
        if (!(r_hi > 0)) return none;
        double tt = brent([&](double v) {
            const double r = at_touch(v, xx, 1);
            return std::isfinite(r) ? r : (v - lo < hi - v ? r_lo : r_hi);
        }, lo, hi, r_lo, r_hi, 1.0e-13 * hi, xtol * 0.01);
        auto at = layer.touches(tt, xx);
        if (at.n < 2) return none;
        double th_line = at.theta[1];
        const double r_line = layer.laid_from(tt, xx, th_line, nullptr);
        if (!(std::fabs(r_line) <= xtol)) {
            // The anchor end may jump across the anchor between two tensions a last digit apart, where the
            // walk's steps move the touch-down by a centimetre or two, and no tension lays it closer: the
            // line on the side of the jump whose anchor end lies within half the printed centimetre of
            // the anchor is the line at this distance.
            std::array<double, 2> t_side{}, th_side{}, r_side{};
            for (std::size_t k = 0; k < 2; ++k) {
                t_side[k] = tt * (k == 0 ? 1.0 - 1.0e-12 : 1.0 + 1.0e-12);
                const auto a = layer.touches(t_side[k], xx);
                th_side[k] = a.n < 2 ? std::nan("") : a.theta[1];
                r_side[k] = a.n < 2 ? std::nan("") : layer.laid_from(t_side[k], xx, th_side[k], nullptr);
            }
            const std::size_t k_near = std::isnan(r_side[0]) || std::fabs(r_side[1]) < std::fabs(r_side[0]) ? 1 : 0;
            if (std::fabs(r_side[k_near]) <= HALF_CENTIMETRE) {
                at = layer.touches(t_side[k_near], xx);
                if (at.n < 2 ||
                    !(std::fabs(layer.laid_from(t_side[k_near], xx, at.theta[1], nullptr)) <= HALF_CENTIMETRE))
                    return none;
                tt = t_side[k_near];
                th_line = at.theta[1];
            } else {
                // The jump may be one of the touch-down itself: the second the lowering's samples meet
                // passing from one fairlead angle to another there, the anchor end by metres. The lines laid
                // from the angles between the two, each at the tension about tt at which it touches the bed,
                // join the two shapes (as across a jump of the lowering's own touch-down, across_jump), and
                // one closes on the anchor. Where the two sides a last digit apart meet one angle (their
                // anchor ends on one side of the anchor), the search closed on the jump from the other side,
                // or short of it: the nearest tension either side of tt, a decade further out each time up
                // to 1e-8 of it, whose touch-down lays its anchor end on the other side of the anchor from
                // tt's, at another angle, and tt's are the two ends.
                const auto either_side = [&] {
                    return std::isfinite(r_side[0]) && std::isfinite(r_side[1]) && th_side[0] != th_side[1] &&
                           (r_side[0] > 0) != (r_side[1] > 0);
                };
                for (double q = 1.0e-12; !either_side() && std::isfinite(r_line) && q <= 1.0e-8; q *= 10.0) {
                    for (const double side : {-1.0, 1.0}) {
                        const double ts = tt * (1.0 + side * q);
                        const auto a = layer.touches(ts, xx);
                        if (a.n < 2 || a.theta[1] == th_line) continue;
                        const double r = layer.laid_from(ts, xx, a.theta[1], nullptr);
                        if (!std::isfinite(r) || (r > 0) == (r_line > 0)) continue;
                        th_side = {th_line, a.theta[1]};
                        r_side = {r_line, r};
                        break;
                    }
                }
                if (!either_side()) return none;
                double spread = 1.0e-6;
                const auto touching = [&](double th) {
                    const auto c = [&](double v) { return layer.hang_from_top(v, xx, th).c; };
                    return sign_change_about(c, tt, spread, 1.0e-3);
                };
                const Joined j = join_touch_downs(xx, th_side[0], th_side[1], r_side[0], r_side[1], touching);
                if (!(std::isfinite(j.t) && std::fabs(j.r) <= xtol)) return none;
                tt = j.t;
                th_line = j.theta;
            }
        }
        // a stretch on the bed at the anchor's side that would have to push makes no line, but where the
        // line turns back there instead (turned_back), as it was laid
        if (layer.anchor_bed.found && layer.anchor_bed.T < 0 && !turns_at_anchor(layer)) return none;
        if (overstretched(layer, tt)) return none;
        touch_theta = th_line;
        touched = true;
        return tt;
    };
    const auto at_distance = [&](double xx, bool across_jumps = false) {
        const double none = std::nan("");
        bool no_line = false;  // a tension met that lays no line
        touch_theta = std::nan("");
        if (!std::isnan(layer.pinned_lift_off) || !std::isnan(layer.pinned_landing)) {
            layer.pinned_lift_off = std::nan("");
            layer.pinned_landing = std::nan("");
            last_holds = false;
        }
        pile = Pile{};
        asked_x = xx;
        // the most tension found too slack, and the tensions laying the end at or past the anchor
        double slack_at = -INF;
        passed_at.clear();
        const auto f = [&](double tt) {
            const double r = end_x(tt, xx);
            if (std::isnan(r) && !slack) no_line = true;
            if (slack) slack_at = std::max(slack_at, tt);
            if (std::isfinite(r) && r <= 0 && passed_at.size() < passed_at.capacity()) passed_at.push_back(tt);
            return slack ? INF : r;
        };
        // in still water, where the search below finds no line: the lines laid from other touch-downs,
        // between the most tension too slack and the least above it laying the end at or past the anchor.
        // So too in a faint current on a bed falling towards the fairlead, where the line keeps its shape
        // in still water: near the least tension at a distance the line hanging almost upright touches
        // the bed in a narrow window of fairlead angles, and the lowering's touch-down (the window's upper
        // end) lays the anchor end past the anchor where the line is laid from the lower end (a level
        // bed's slope, given in single precision, stands a few 1e-8 off level).
        // In a stronger current on such a bed, for the distance asked, they come last: where the searches
        // for the current's own shapes find no line (`last`), a line laid from another touch-down that
        // closes on the anchor, nothing on the bed at its anchor's side pushing, is the line there.
        const auto other = [&](bool last = false) {
            if (!(still || ((faint || last) && layer.sa < -1.0e-6)) || !(slack_at > 0)) return none;
            double hi = INF;
            for (const double tp : passed_at)
                if (tp > slack_at) hi = std::min(hi, tp);
            if (!std::isfinite(hi)) return none;
            // touch-downs appear in pairs above the lowering's jump: up to where one is left
            double step = std::max(hi - slack_at, 1.0e-4 * hi);
            for (int k = 0; k < 12 && layer.touches(hi, xx).n > 1; ++k, step *= 2.0) hi += step;
            const double tt = other_touches(xx, slack_at, hi, [](double) { return true; });
            if (overstretched(layer, tt)) return none;
            // (other_touches laid the line it found last)
            if (last && std::isfinite(tt) && layer.anchor_bed.found && layer.anchor_bed.T < 0) return none;
            return tt;
        };
        const auto or_other = [&](double tt) {
            return std::isnan(tt) && across_jumps && !still && !faint ? other(true) : tt;
        };
        // A tension too high for the distance may lay no line at all (its anchor end would pass the
        // anchor) where a lower one does: such a tension counts on the side where the end has passed
        // (with those at which it has), a slack one on the other side.
        const auto passed = [](double v) { return !(v > 0); };
        double a = std::max(1000.0, wmax * (layer.zf - layer.za + 1.0));
        double fa = f(a);
        // a first tension that lays a line (or is too slack to): down and up from the estimate
        for (int k = 1; k <= 40 && std::isnan(fa); ++k) {
            const double tk = a * std::pow(2.0, (k % 2 == 1 ? -1.0 : 1.0) * ((k + 1) / 2));
            const double fk = f(tk);
            if (!std::isnan(fk)) {
                a = tk;
                fa = fk;
            }
        }
        if (std::isnan(fa)) return none;
        double b = a, fb = fa;
        int steps = 0;
        if (fa > 0) {
            while (!passed(fb) && steps++ < 80) {
                a = b;
                fa = fb;
                b *= 2.0;
                fb = f(b);
            }
        } else {
            while (passed(fa) && steps++ < 80) {
                b = a;
                fb = fa;
                a *= 0.5;
                fa = f(a);
                if (std::isnan(fa)) break;
            }
        }
        // In a current, halving a bracket between a slack tension and one laying the end past the anchor
        // (or none) down to its last digits costs some thirty lays near the tension at which the line
        // first comes down to the bed, each narrowing a dip that barely reaches it. Once a tension laying
        // no line has been met, the search goes on from the steps of 5 % below whatever the bracket's
        // ends, so the halving matters only where it would still find a line short of the anchor. Where
        // the misses at the upper ends laying a line settle past the anchor (their steps shrinking by a
        // quarter or more, and the rest of their run, that geometric series taken twice, still past it),
        // none is left to find, and the halving stops. So too, in the searches over many distances (the
        // distance asked keeps its halving, which may end on a jump that lines across it close), where
        // the misses at the lower ends laying a line settle short of the anchor under a tension laying
        // none, and where those at the upper ends settle past it over such a tension counting below (the
        // bracket of the 5 % steps): no line is left to find between them either, and the search goes on
        // as where the halving ends on its last digits without one.
        const auto settled = [&](const std::array<double, 3>& miss, double side) {
            if (still || !no_line) return false;
            if (!(std::isfinite(miss[0]) && std::isfinite(miss[1]) && std::isfinite(miss[2]))) return false;
            const double d1 = std::fabs(miss[0] - miss[1]), d2 = std::fabs(miss[1] - miss[2]);
            if (!(d1 <= 0.75 * d2)) return false;
            const double ratio = d2 > 0 ? std::max(0.5, d1 / d2) : 0.5;
            return side * miss[0] - 2.0 * d1 * ratio / (1.0 - ratio) > xtol;
        };
        constexpr double PAST = -1.0, SHORT = 1.0;
        // (a search over many distances in a current not faint: only there is nothing else the halving
        // meets, the most tension too slack and those passing the anchor, asked for afterwards)
        const bool many = !across_jumps && !faint;
        // narrow the bracket down to tensions that are catenaries on both sides, a tension that lays no
        // line counting above the anchor's (nan_above) or below it
        const auto narrow = [&](double& lo, double& f_lo, double& hi, double& f_hi, bool nan_above) {
            // the anchor end's misses at the last three tensions laying a line that became the upper end,
            // and the lower end, latest first
            std::array<double, 3> miss{f_hi, std::nan(""), std::nan("")};
            std::array<double, 3> short_miss{f_lo, std::nan(""), std::nan("")};
            // Between a tension too slack and one laying the end past the anchor the halving (some forty
            // lays where it runs down to its last digits on the tension at which the line first comes
            // down to the bed) ends where it does at a distance close to those searched before. Where
            // those predict it, the halvings are taken without laying their middles down to a bracket
            // about the prediction (no narrower than a hundred-thousandth of the tension), and its two
            // ends laid: where the lower is too slack and the upper lays the end past the anchor the
            // halving goes on from there, on the very tensions it would have come to (too slack well
            // below the tension at which the line comes down, and laying the end past the anchor well
            // above those laying it short). Where the prediction misses, wider brackets on the same path;
            // where none holds, or a tension laying no line is met, the whole halving.
            const bool from_birth = nan_above && !no_line && std::isinf(f_lo) && f_lo > 0 && std::isfinite(f_hi) &&
                                    f_hi <= 0;
            const double lo0 = lo, f_lo0 = f_lo, hi0 = hi, f_hi0 = f_hi, slack_at0 = slack_at;
            const std::size_t passed0 = passed_at.size();
            bool skipped = false;
            // The tension predicted from the three distances nearest among those searched along the
            // parabola through them, within a twentieth of its bend (along the line through two: within a
            // thousandth of the change from the nearest's tension; from one: a thousandth of its
            // tension), and the width of the nearest's last bracket; false: none.
            const auto predict = [&](double& p, double& spread, double& width) {
                std::array<const Birth*, 3> near{};
                for (const Birth& q : births) {
                    const Birth* c = &q;
                    for (auto& n : near) {
                        if (n && n->x == c->x) break;
                        if (!n || std::fabs(c->x - xx) < std::fabs(n->x - xx)) std::swap(n, c);
                        if (!c) break;
                    }
                }
                if (!near[0]) return false;
                p = near[0]->t;
                spread = 1.0e-3 * p;
                width = near[0]->w;
                if (near[1]) {
                    const double x0 = near[0]->x, x1 = near[1]->x, t0 = near[0]->t, t1 = near[1]->t;
                    const double d01 = (t1 - t0) / (x1 - x0);
                    p = t0 + d01 * (xx - x0);
                    spread = 1.0e-3 * std::fabs(p - t0) + 1.0e-11 * p;
                    if (near[2]) {
                        const double x2 = near[2]->x, d02 = (near[2]->t - t0) / (x2 - x0);
                        const double bend = (d02 - d01) / (x2 - x1) * (xx - x0) * (xx - x1);
                        p += bend;
                        spread = 0.05 * std::fabs(bend) + 1.0e-11 * p;
                    }
                }
                return true;
            };
            // the brackets the halving would pass through towards p, widest first, down to one about
            // eight spreads wide but no narrower than a hundred-thousandth of the tension (nearer the
            // tension at which the line comes down the walk's round-off may lay a tension too slack
            // above one that is not: the halving's own path there); `shown`: the first no wider than
            // `width`
            std::array<std::array<double, 2>, 64> path{};
            const auto path_to = [&](double p, double spread, double width, int& shown) {
                int depth = 0;
                shown = 0;
                path[0] = {lo, hi};
                for (double u = lo, v = hi; depth + 1 < static_cast<int>(path.size());) {
                    const double m = 0.5 * (u + v);
                    if (!(m > u && m < v) || v - u <= std::max(1.0e-5 * v, 8.0 * spread)) break;
                    if (v - u > width) shown = depth + 1;
                    (p <= m ? v : u) = m;
                    path[static_cast<std::size_t>(++depth)] = {u, v};
                }
                shown = std::min(shown, depth);
                return depth;
            };
            // the bracket of path[j] laid at its ends: 1 taken, 0 missed, -1 a tension laying no line met
            const auto take = [&](int j) {
                const auto [u, v] = path[static_cast<std::size_t>(j)];
                if (u != lo0) {
                    const double r_u = end_x(u, xx);
                    if (std::isnan(r_u) && !slack) return -1;
                    if (!slack) return 0;
                }
                const double r_v = v == hi0 ? f_hi0 : end_x(v, xx);
                if (std::isnan(r_v) && !slack) return -1;
                if (!(std::isfinite(r_v) && r_v <= 0)) return 0;
                // (as the halving itself meets the two ends)
                lo = u;
                f_lo = INF;
                slack_at = std::max(slack_at, u);
                hi = v;
                f_hi = r_v;
                if (v != hi0) {
                    if (passed_at.size() < passed_at.capacity()) passed_at.push_back(v);
                    miss = {r_v, miss[0], miss[1]};
                }
                return 1;
            };
            if (from_birth && !births.empty()) {
                // from a bracket as wide as the nearest's last (where the halving ended on a tension laying
                // the end short of the anchor in its lower half), each fourth one up
                double p = 0, spread = 0, width = 0;
                int shown = 0, got = 0;
                if (predict(p, spread, width)) {
                    path_to(p, spread, 2.5 * width, shown);
                    for (int j = shown; j > 0 && got == 0; j -= 4) got = take(j);
                }
                skipped = got == 1;
            }
            const auto halve = [&] {
                for (int it = 0; it < 200 && !(std::isfinite(f_lo) && std::isfinite(f_hi)); ++it) {
                    const double m = 0.5 * (lo + hi);
                    // the tensions met where none in between is slack or lays a line (to the tolerance of
                    // the tension's search below): none is laid here
                    if (!(m > lo && m < hi) || hi - lo <= LAST_DIGITS * hi) break;
                    const double fm = f(m);
                    if (fm > 0 || (std::isnan(fm) && !nan_above)) {
                        lo = m;
                        f_lo = fm;
                        if (std::isfinite(fm)) short_miss = {fm, short_miss[0], short_miss[1]};
                        if (many && nan_above && std::isnan(f_hi) && settled(short_miss, SHORT)) break;
                    } else {
                        hi = m;
                        f_hi = fm;
                        if (std::isfinite(fm)) miss = {fm, miss[0], miss[1]};
                        if (nan_above && std::isinf(f_lo) && settled(miss, PAST)) break;
                        if (many && !nan_above && !std::isfinite(f_lo) && settled(miss, PAST)) break;
                    }
                }
            };
            halve();
            if (skipped && no_line) {
                // a tension laying no line met after all: the whole halving, as it stops on such tensions
                lo = lo0;
                f_lo = f_lo0;
                hi = hi0;
                f_hi = f_hi0;
                slack_at = slack_at0;
                passed_at.resize(passed0);
                miss = {f_hi, std::nan(""), std::nan("")};
                short_miss = {f_lo, std::nan(""), std::nan("")};
                halve();
            }
            if (from_birth && !no_line && f_lo > 0 && std::isfinite(f_hi) && f_hi <= 0) {
                if (births.size() >= BIRTHS) births.erase(births.begin());
                births.push_back({xx, std::isinf(f_lo) ? hi : lo, hi - lo});
            }
            return std::isfinite(f_lo) && std::isfinite(f_hi);
        };
        // Where no tension lays the anchor end short of the anchor but too slack ones, nearer in than the
        // distances at which the line piles its length on the bed: the pile, from the least tension
        // found passing the anchor.
        const auto or_piled = [&](double tb, double f_b) {
            if (!still && std::isfinite(f_b) && f_b <= 0) {
                // (tb the bracket's upper end, its lower too slack: the least tension laying a line)
                const bool least = ibcond == 2 && tb == b && std::isinf(fa) && fa > 0 && b - a <= LAST_DIGITS * b;
                const double tp = unpushed(tb, xx, false, least);
                if (std::isfinite(pile.t)) return tp;
            }
            return other();
        };
        const double t_low = a;
        // Nearer in than where the slack length lies in front of the anchor no tension lays the anchor end
        // short of it, and narrowing the bracket between a slack tension and one passing the anchor costs
        // some forty lays to find none: where the pile's tension found at another distance lays this one
        // (a table's distances), it is taken first.
        if (!still && std::isfinite(pile_known) && std::isinf(fa) && fa > 0 && std::isfinite(fb) && fb <= 0) {
            const double known = pile_known;
            const double tp = unpushed(b, xx);
            if (std::isfinite(pile.t) && pile.t == known) return tp;
            // The bracket's upper end above the pile's tension, its stretch at the anchor's side carrying
            // tension: on the level bed in a uniform current the pile is tried at its own tension. Where it
            // covers the distance, the tensions above it lay the end past the anchor and the lines closing
            // on it below push, each piling its length to this tension: the search below ends on it too.
            if (known > a && known < b && layer.uniform && holds_pile(layer) && !slides_to_anchor(layer)) {
                pile = pile_on_bed(layer, known, xx, xtol, known, pile_known_theta);
                if (std::isfinite(pile.t) && pile.t == known && !std::isnan(pile.zero)) {
                    touch_theta = pile.theta;
                    return known;
                }
                pile = Pile{};
                layer.pinned_landing = std::nan("");
            }
        }
        if (!(fa > 0 && passed(fb) && narrow(a, fa, b, fb, true))) {
            if (!no_line) {
                // a line piling its length first; where none does, one rising off the bed again
                if ((ibcond == 2 || across_jumps) && !still && std::isinf(fa) && std::isfinite(fb) && fb <= 0) {
                    const double tp = or_piled(b, fb);
                    return std::isfinite(pile.t) || std::isfinite(tp) ? tp : or_other(dip_rising(xx, b));
                }
                return or_other(or_piled(b, fb));
            }
            // Tensions that lay no line may lie below the distance's tension too (between the slack
            // ones and it), where the arcs over the buoys find no way back to the bed: the tensions then
            // walked up from the bracket's lower end in steps of 5 % (as far as a segment stretches by a
            // tenth) to the first that lays the line's anchor end at or past the anchor, and the bracket
            // below it narrowed with such tensions counting below.
            a = b = t_low;
            fa = fb = f(a);
            bool found = false;
            for (int k = 0; k < 400 && !found; ++k) {
                a = b;
                fa = fb;
                b *= 1.05;
                fb = f(b);
                found = std::isfinite(fb) && fb <= 0;
                if (overstretched(layer, b)) break;
            }
            if (!found || !narrow(a, fa, b, fb, false)) return or_other(or_piled(b, fb));
        }
        const double tt = brent([&](double v) { return f(v); }, a, b, fa, fb, 1.0e-13 * b, xtol * 0.01);
        // a distance the line reaches only with a segment stretched by more than a tenth (at the
        // fairlead's tension) is out of the catenary's reach, as the guide says
        if (overstretched(layer, tt)) return none;
        const double r = end_x(tt, xx);
        if (std::isfinite(r) && std::fabs(r) <= xtol) return unpushed(tt, xx, true);
        // the anchor end may jump across the anchor where the line laid would push at the anchor's side
        // and the line there piles its length on the bed instead
        const double piled = unpushed(tt, xx);
        if (std::isfinite(pile.t)) return piled;
        if (still || !across_jumps) return other();
        // a line across the jump may push on the bed at its anchor's side too
        const double tj = across_jump(xx, tt);
        return std::isfinite(tj) ? unpushed(tj, xx) : or_other(tj);
    };
    // The line of tension tt at distance xx (as the search by distance last found it) laid node by node
    // into `target` (the nodes at their unstretched places along the line): the anchor end's x.
    std::vector<double> node_s(static_cast<std::size_t>(line.nnel + 1), 0.0);
    for (int k = 0; k < line.nseg(); ++k) {
        const CatenarySegment& s = line.seg[static_cast<std::size_t>(k)];
        const Seg& g = layer.seg[static_cast<std::size_t>(k)];
        for (int node = s.iel1; node <= s.iel2 + 1; ++node)
            node_s[static_cast<std::size_t>(node - 1)] =
                node == s.iel2 + 1 ? g.s1 : g.s0 + (g.s1 - g.s0) * (node - s.iel1) / s.nsel();
    }
    const auto lay_nodes = [&](CatenaryLine& target, double tt, double xx, Sink& sink) {
        sink = Sink{};
        sink.line = &target;
        sink.node_s = node_s;
        sink.next = target.nnel + 1;
        return std::isnan(touch_theta) ? layer.configure(tt, xx, &sink, slack, theta)
                                       : layer.laid_from(tt, xx, touch_theta, &sink);
    };
    // The least tension is that of a line that exists: a buoy it would hold above the water and above
    // its force table (which a strong current may sweep up there from low tensions on) makes none, and
    // the least lies where the buoy comes down into its table.
    CatenaryLine scratch;
    bool jumps = false;  // the searches by distance crossing the lowering's jumps
    // the least tension's line met so far: its distance, tension and touch-down (laid again below
    // without searching its distance once more)
    double low_x = std::nan(""), low_t = INF, low_theta = std::nan(""), low_lift_off = std::nan(""),
           low_landing = std::nan("");
    Pile low_pile;
    const auto line_at = [&](double xx) {
        const double tt = at_distance(xx, jumps);
        if (ibcond != 0 || !std::isfinite(tt)) return tt;
        if (scratch.nnel != line.nnel) scratch = line;
        Sink sink;
        float height = 0;
        if (!std::isfinite(lay_nodes(scratch, tt, xx, sink)) || holds_buoy_beyond_table(scratch, height))
            return std::nan("");
        if (tt < low_t) {
            low_x = xx;
            low_t = tt;
            low_theta = touch_theta;
            low_lift_off = layer.pinned_lift_off;
            low_landing = layer.pinned_landing;
            low_pile = pile;
        }
        return tt;
    };
    // The distances searched where a tension is not found from the first estimate, and the least
    // tension: a grid over the distances the line can reach, the edge where it begins (or ends) to
    // exist, and the least tension about the grid's least.
    const double height = layer.zf - layer.za, L = layer.length;
    const auto grid_reach = [&](double tt) {
        double ea_min = INF;
        for (const Seg& g : layer.seg)
            if (g.ea > 0) ea_min = std::min(ea_min, g.ea);
        return L * (1.0 + (std::isfinite(ea_min) && tt > 0 ? tt / ea_min : 0.0));
    };
    constexpr int GRID = 24;
    std::array<double, GRID + 1> gx{}, gt{};
    // In a current the grid is gone through from the far end in: more than HOLE distances running without
    // a line under one with it are the edge. One or two may lie in a gap of the lines the searches do not
    // find (lines met only across a jump of the lowering, or metres where the arc over a buoy comes down
    // to the bed with next to no tension), with lines nearer in carrying less.
    constexpr int HOLE = 2;
    const auto scan = [&](double x_max) {
        gx[0] = 0.0;
        gt[0] = std::nan("");
        bool below_edge = false, seen = false;
        int missed = 0;
        for (int n = 1; n <= GRID; ++n) {
            const int i = still ? n : GRID + 1 - n;
            const auto k = static_cast<std::size_t>(i);
            gx[k] = x_max * i / GRID;
            gt[k] = below_edge ? std::nan("") : line_at(gx[k]);
            if (!still && std::isnan(gt[k])) {
                ++missed;
                if (missed > HOLE && seen) below_edge = true;
            } else {
                missed = 0;
                seen = true;
            }
        }
    };
    // where the line begins to exist between an inside and an outside distance (its tension there)
    const auto edge = [&](double in, double out, double& t_in, double x_tol = 0.0) {
        const double finest = std::max(x_tol, 10.0 * xtol);
        // Towards the distance 0 (the fairlead over the anchor, which the scan does not search) the lines
        // often go on all the way in: the distance the halving ends on where each middle has a line is
        // tried first, and where it has one it is the edge (some ten searches saved, each costing a
        // second where the searches cross the lowering's jumps).
        if (out == 0.0 && in > finest) {
            double last = in;
            for (int k = 0; k < 40 && last > finest; ++k) last *= 0.5;
            const double t_last = line_at(last);
            if (std::isfinite(t_last)) {
                t_in = t_last;
                return last;
            }
        }
        for (int k = 0; k < 40 && std::fabs(in - out) > finest; ++k) {
            const double mid = 0.5 * (in + out), tm = line_at(mid);
            if (std::isfinite(tm)) {
                in = mid;
                t_in = tm;
            } else {
                out = mid;
            }
        }
        return in;
    };
    // The least tension between the distances u and v (no line counting as none lower), narrowed by
    // golden sections until they lie within `width`: x_best and t_best taken where it carries less.
    const auto narrow_least = [&](double u, double v, double width, double& x_best, double& t_best) {
        const auto tension = [&](double x) {
            const double tx = line_at(x);
            return std::isfinite(tx) ? tx : INF;
        };
        constexpr double GOLD = 0.6180339887498949;
        double p = v - GOLD * (v - u), q = u + GOLD * (v - u), tp = tension(p), tq = tension(q);
        for (int it = 0; it < 30 && v - u > width; ++it) {
            if (tp < tq) {
                v = q;
                q = p;
                tq = tp;
                p = v - GOLD * (v - u);
                tp = tension(p);
            } else {
                u = p;
                p = q;
                tp = tq;
                q = u + GOLD * (v - u);
                tq = tension(q);
            }
        }
        if (tp < t_best) {
            t_best = tp;
            x_best = p;
        }
        if (tq < t_best) {
            t_best = tq;
            x_best = q;
        }
    };
    // the least tension of the scanned line: its distance (NaN where no line) and tension
    const auto least = [&](double& t_least, double x_tol = 0.0) {
        int k = -1;
        for (int i = 1; i <= GRID; ++i)
            if (std::isfinite(gt[static_cast<std::size_t>(i)]) &&
                (k < 0 || gt[static_cast<std::size_t>(i)] < gt[static_cast<std::size_t>(k)]))
                k = i;
        if (k < 0) return std::nan("");
        const auto at = [&](int i) { return gt[static_cast<std::size_t>(std::clamp(i, 0, GRID))]; };
        double x_best = gx[static_cast<std::size_t>(k)];
        t_least = at(k);
        double u = gx[static_cast<std::size_t>(k - 1)], v = gx[static_cast<std::size_t>(std::min(k + 1, GRID))];
        if (!std::isfinite(at(k - 1))) {
            double te = t_least;
            u = edge(x_best, u, te, x_tol);
            if (te < t_least) {
                t_least = te;
                x_best = u;
            }
        }
        narrow_least(u, v, std::max(x_tol, 10.0 * xtol), x_best, t_least);
        return x_best;
    };
    // A line with buoys may close at one distance laid from more than one touch-down (near in, the rope
    // over the buoy blown back past the anchor, its chain's length on the bed folding back over one pull),
    // some lying between the fairlead angles the lowering samples. The lines touching the bed at distance
    // xx at the fairlead angles about theta0 (within a fiftieth of a radian; NaN: the lowering's at
    // t_near), each at the tension within a quarter of t_near at which it touches the bed, are followed
    // to one closing on the anchor whose buoys stay in the water or within their tables: its tension,
    // laid from touch_theta (NaN where none; the layer then as it was).
    CatenaryLine scratch_line;
    const auto in_table = [&](double tt, double xx) {
        Sink sink;
        float height = 0;
        if (scratch_line.nnel != line.nnel) scratch_line = line;
        return std::isfinite(lay_nodes(scratch_line, tt, xx, sink)) && !holds_buoy_beyond_table(scratch_line, height);
    };
    // Whether the line of tension tt at distance xx laid from the touch-down at fairlead angle th would
    // push on the bed at its anchor's side where it cannot turn back there: no line (in a current from
    // the fairlead a slack line so laid from another touch-down comes down swept back over its stretches
    // on the bed, and would be given with a tension tens of kilonewtons above the line piling its slack).
    const auto pushes_at_anchor = [&](double tt, double xx, double th) {
        layer.laid_from(tt, xx, th, nullptr);
        return layer.anchor_bed.found && layer.anchor_bed.T < 0 && !turns_at_anchor(layer);
    };
    const auto other_line = [&](double xx, double t_near, double theta0) {
        const double touch0 = touch_theta;
        if (std::isnan(theta0)) {
            bool too_slack = false;
            layer.configure(t_near, xx, nullptr, too_slack, theta0);
        }
        const double lift_off0 = layer.pinned_lift_off, landing0 = layer.pinned_landing;
        const Pile pile0 = pile;
        layer.pinned_lift_off = std::nan("");
        layer.pinned_landing = std::nan("");
        pile = Pile{};
        // At a fairlead angle the line may touch the bed at more than one tension (each dip reaching
        // it in turn): the tensions within a quarter of the one found at which it touches, sampled
        // evenly and each change of sign narrowed.
        constexpr int T_SAMPLES = 24, MAX_AT = 6;
        struct Touching {
            int n = 0;
            std::array<double, MAX_AT> t{}, r{};
        };
        const double t_lo = t_near / 1.25, t_hi = t_near * 1.25;
        // a line found is kept as the search by distance keeps its own: within the catenary's reach, its
        // buoys in the water or within their tables
        const auto kept = [&](double v) { return !overstretched(layer, v) && in_table(v, xx); };
        // (and about each of `from`'s, the lines at the last angle, where two lie closer than the samples)
        const auto touching_at = [&](double th, const Touching* from) {
            Touching out;
            const auto c = [&](double tt) { return layer.hang_from_top(tt, xx, th).c; };
            double ta = t_lo, ca = c(ta);
            for (int k = 1; k <= T_SAMPLES && out.n < MAX_AT; ++k) {
                const double tb = t_lo + (t_hi - t_lo) * k / T_SAMPLES, cb = c(tb);
                if (std::isfinite(ca) && std::isfinite(cb) && (ca > 0) != (cb > 0)) {
                    const double tt = brent(c, ta, tb, ca, cb, 1.0e-15 * tb, 1.0e-9 * std::max(1.0, layer.length));
                    out.t[static_cast<std::size_t>(out.n)] = tt;
                    out.r[static_cast<std::size_t>(out.n++)] = layer.laid_from(tt, xx, th, nullptr);
                }
                ta = tb;
                ca = cb;
            }
            for (int m = 0; from && m < from->n && out.n < MAX_AT; ++m) {
                double spread = 1.0e-4;
                const double tt = sign_change_about(c, from->t[static_cast<std::size_t>(m)], spread, 0.01);
                bool known = !std::isfinite(tt);
                for (int q = 0; q < out.n && !known; ++q)
                    known = std::fabs(out.t[static_cast<std::size_t>(q)] - tt) <= 1.0e-7 * tt;
                if (known) continue;
                out.t[static_cast<std::size_t>(out.n)] = tt;
                out.r[static_cast<std::size_t>(out.n++)] = layer.laid_from(tt, xx, th, nullptr);
            }
            return out;
        };
        // Over the fairlead angles about the found one's, from the lowest up, a line whose anchor end
        // crosses the anchor between two angles: joined between them, each line at the tension nearest
        // the lower angle's at which it touches the bed.
        constexpr int STEPS = 40;
        constexpr double STEP = 5.0e-4;
        double found_t = std::nan(""), found_theta = std::nan("");
        double th_prev = theta0 - STEP * STEPS;
        Touching prev = touching_at(th_prev, nullptr);
        for (int i = 1 - STEPS; i <= STEPS && std::isnan(found_t) && std::isfinite(theta0); ++i) {
            const double th = theta0 + STEP * i;
            const Touching here = touching_at(th, &prev);
            // (each line paired with the one at the lower angle nearest its tension, where that one's
            // nearest is it: a pair of lines appears or vanishes where a dip comes down to the bed)
            const auto nearest = [](const Touching& in, double tt) {
                int best = -1;
                for (int m = 0; m < in.n; ++m)
                    if (best < 0 || std::fabs(in.t[static_cast<std::size_t>(m)] - tt) <
                                        std::fabs(in.t[static_cast<std::size_t>(best)] - tt))
                        best = m;
                return best;
            };
            for (int k = 0; k < here.n && std::isnan(found_t); ++k) {
                const int m = nearest(prev, here.t[static_cast<std::size_t>(k)]);
                if (m < 0 || nearest(here, prev.t[static_cast<std::size_t>(m)]) != k) continue;
                const double ra = prev.r[static_cast<std::size_t>(m)], rb = here.r[static_cast<std::size_t>(k)];
                if (!(std::isfinite(ra) && std::isfinite(rb)) || (ra > 0) == (rb > 0)) continue;
                const double t_from = prev.t[static_cast<std::size_t>(m)];
                const auto touching = [&](double v) {
                    const auto c = [&](double tt) { return layer.hang_from_top(tt, xx, v).c; };
                    double spread = 1.0e-4;
                    return sign_change_about(c, t_from, spread, 0.25);
                };
                const Joined j = join_touch_downs(xx, th_prev, th, ra, rb, touching);
                if (!(std::fabs(j.r) <= xtol && std::isfinite(j.t))) continue;
                touch_theta = j.theta;
                if (kept(j.t) && !pushes_at_anchor(j.t, xx, j.theta)) {
                    found_t = j.t;
                    found_theta = j.theta;
                }
            }
            th_prev = th;
            prev = here;
        }
        // where none is met so, the touch-downs the lowering samples, over the tensions within a quarter
        if (std::isnan(found_t)) {
            touch_theta = std::nan("");
            found_t = other_touches(xx, t_lo, t_hi,
                                    [&](double v) { return kept(v) && !pushes_at_anchor(v, xx, touch_theta); });
            found_theta = touch_theta;
        }
        // (no line found pushes on the bed where it cannot turn back, pushes_at_anchor: nor then on the
        // level frictionless bed, the only one on which a line closing on its anchor is given piled)
        if (std::isfinite(found_t)) {
            touch_theta = found_theta;
            touched = true;
        }
        if (!std::isfinite(found_t)) {
            touch_theta = touch0;
            layer.pinned_lift_off = lift_off0;
            layer.pinned_landing = landing0;
            pile = pile0;
        }
        return found_t;
    };
    // The tension of the line at distance xx as the search by distance finds it (NaN: none). Where the
    // line found holds a buoy above the surface beyond its force table (no line), or the lowering's
    // touch-down lays none closing on the anchor (the line first coming down to the bed with its anchor
    // end already past the anchor), the line from another touch-down about it (other_line) where one
    // lies there, else the one found. in_water: whether the line given keeps its buoys in the water or
    // within their tables (other_line gives only such lines).
    bool in_water = false;
    const auto in_water_at = [&](double xx) {
        double tt = at_distance(xx, true);
        in_water = false;
        if (!std::isfinite(tt) && !still) {
            double t_birth = INF;
            for (const double tp : passed_at) t_birth = std::min(t_birth, tp);
            if (std::isfinite(t_birth)) tt = other_line(xx, t_birth, std::nan(""));
            in_water = std::isfinite(tt);
        } else if (std::isfinite(tt)) {
            in_water = in_table(tt, xx);
            const double found = in_water ? tt : other_line(xx, tt, touch_theta);
            if (std::isfinite(found)) {
                tt = found;
                in_water = true;
            }
        }
        return tt;
    };
    // By tension, where the line found at the distance x0 holds a buoy above the surface beyond its force
    // table or the search settled on no line with the tension t asked: the distance at which the line
    // in_water_at finds carries t, by secants from x0 or, where none lies in the water there, from the
    // grid's distances (the tension growing with the distance, the first step a metre towards t), the
    // line laid as found there (false where none settles on t; the search's
    // state then as it was).
    const auto in_water_with = [&](double x0) {
        const double touch0 = touch_theta, lift_off0 = layer.pinned_lift_off, landing0 = layer.pinned_landing;
        const Pile pile0 = pile;
        const bool touched0 = touched;
        double tt = std::nan("");
        const auto miss = [&](double xx) {
            tt = in_water_at(xx);
            return std::isfinite(tt) && in_water ? tt - t : std::nan("");
        };
        double xa = x0, ga = miss(xa);
        if (!std::isfinite(ga)) {
            // no line in the water at x0 (the line there holding a buoy above the surface beyond its
            // table, as a line of t may do beside the one in the water): the secants start instead from
            // the grid's distances, gone through from the far end in as the scan goes in a current (and
            // stopped below where the lines begin), at the first whose line in the water carries less
            // than t, or the last in the water before one without such a line
            const double reach = grid_reach(t);
            double from = std::nan("");
            int missed = 0;
            bool seen = false;
            for (int i = GRID; i >= 1; --i) {
                const double xx = reach * i / GRID, tx = in_water_at(xx);
                if (!std::isfinite(tx)) {
                    if (++missed > HOLE && seen) break;
                    continue;
                }
                seen = true;
                missed = 0;
                if (!in_water) {
                    if (std::isfinite(from)) break;
                    continue;
                }
                from = xx;
                if (tx < t) break;
            }
            if (std::isfinite(from)) {
                x0 = from;  // (the steps' bound below scaled to where they start)
                xa = x0;
                ga = miss(xa);
            }
        }
        double xb = xa, gb = ga;
        if (std::isfinite(ga)) {
            xb = xa - std::copysign(1.0, ga);
            gb = miss(xb);
        }
        for (int it = 0; it < 30 && std::isfinite(ga) && std::isfinite(gb); ++it) {
            if (std::fabs(gb) <= 1.0e-7 * t || gb == ga) break;
            double xn = xb - gb * (xb - xa) / (gb - ga);
            // (no step longer than a tenth of the distance, nor to a distance below zero)
            xn = std::clamp(xn, xb - 0.1 * x0, xb + 0.1 * x0);
            if (!(xn > 0)) xn = 0.5 * xb;
            double gn = miss(xn);
            // a distance without such a line: halved back towards the last one with it
            for (int k = 0; k < 10 && !std::isfinite(gn); ++k) {
                xn = 0.5 * (xn + xb);
                gn = miss(xn);
            }
            xa = xb;
            ga = gb;
            xb = xn;
            gb = gn;
        }
        // (the line at xb laid last)
        if (std::isfinite(gb) && std::fabs(gb) <= 1.0e-5 * t + 1.0) {
            X = xb;
            t = tt;
            return true;
        }
        touch_theta = touch0;
        layer.pinned_lift_off = lift_off0;
        layer.pinned_landing = landing0;
        pile = pile0;
        touched = touched0;
        return false;
    };
    // By distance in a current, where the searches from the fairlead find no line: the line lying on the
    // bed once, at its anchor, laid from the bed up (Layer::from_bed), its pull where it leaves the bed and
    // its length there sought from those of the line the search closed on (the least tension it met
    // laying the end at or past the anchor). Where the line above hangs through a point of almost no
    // tension, the height it reaches falls sharply to a least over a pull a ten-millionth of itself wide
    // (where that tension runs out and the line turns the other way through it): that least is found by
    // golden sections, and the pulls reaching the fairlead's height either side of it by halving outwards
    // on the logarithm of their distance from it. The side's distance, as a function of the length on the
    // bed (taken as the least's where the height is reached nowhere, where the two sides meet), is then
    // halved onto xx. The pull, the length on the bed and the fairlead's tension of the line found (false
    // where none closes within xtol).
    const auto from_bed_at = [&](double xx, double& p_found, double& lb_found, double& t_found) {
        double t_b = INF;
        for (const double tp : passed_at) t_b = std::min(t_b, tp);
        if (!std::isfinite(t_b)) return false;
        bool too_slack = false;
        double th = 0;
        layer.configure(t_b, xx, nullptr, too_slack, th);
        if (!layer.anchor_bed.found || !(layer.anchor_bed.T > 0)) return false;
        const double lb0 = layer.anchor_bed.s, p0 = layer.anchor_bed.T, widest = 0.05 * p0;
        State top;
        // the miss in height of the line leaving the bed with pp after lb (NaN: none)
        const auto miss = [&](double pp, double lb) {
            double lowest = 0;
            return layer.from_bed(pp, lb, top, lowest) && lowest >= -layer.ztol ? top.z - layer.zf : std::nan("");
        };
        // the pull of the least miss near `guess` at lb, and that miss (NaN: no least within widest)
        const auto least_miss = [&](double lb, double guess, double& m_least) {
            const double none = std::nan("");
            double d = 1.0e-6 * p0, u = guess - d, v = guess + d, mu_ = miss(u, lb), mv = miss(v, lb), mg = miss(guess, lb);
            while (!(mg <= mu_ && mg <= mv)) {
                if (!(std::isfinite(mu_) && std::isfinite(mv) && std::isfinite(mg)) || d > widest) return none;
                // moved towards the lower end, the bracket doubled
                if (mu_ < mv) {
                    guess = u;
                    mg = mu_;
                } else {
                    guess = v;
                    mg = mv;
                }
                d *= 2.0;
                u = guess - d;
                v = guess + d;
                mu_ = miss(u, lb);
                mv = miss(v, lb);
            }
            constexpr double GOLD = 0.6180339887498949;
            double pa = v - GOLD * (v - u), pb = u + GOLD * (v - u), ma = miss(pa, lb), mb = miss(pb, lb);
            for (int it = 0; it < 200 && v - u > 1.0e-15 * p0; ++it) {
                if (!(std::isfinite(ma) && std::isfinite(mb))) return none;
                if (ma < mb) {
                    v = pb;
                    pb = pa;
                    mb = ma;
                    pa = v - GOLD * (v - u);
                    ma = miss(pa, lb);
                } else {
                    u = pa;
                    pa = pb;
                    ma = mb;
                    pb = u + GOLD * (v - u);
                    mb = miss(pb, lb);
                }
            }
            m_least = std::min(ma, mb);
            return ma < mb ? pa : pb;
        };
        double guess = p0;
        // the distance the line lb on the bed reaches on the side dir of its least miss, its pull pp and
        // whether it reaches the fairlead's height there (else the least's own distance)
        const auto distance = [&](double lb, double dir, double& pp, bool& reached) {
            reached = false;
            double m_least = 0;
            const double p_least = least_miss(lb, guess, m_least);
            if (std::isnan(p_least)) return std::nan("");
            guess = p_least;
            pp = p_least;
            if (!(m_least < 0)) {
                miss(p_least, lb);
                return top.x;
            }
            double lo = 1.0e-14 * p0, hi = std::nan("");
            for (double sg = 4.0 * lo; sg <= widest; sg *= 4.0) {
                const double m = miss(p_least + dir * sg, lb);
                if (!std::isfinite(m)) return std::nan("");
                if (m > 0) {
                    hi = sg;
                    break;
                }
                lo = sg;
            }
            if (std::isnan(hi)) return std::nan("");
            for (int it = 0; it < 200 && hi - lo > 1.0e-15 * p0; ++it) {
                const double sg = std::sqrt(lo * hi), m = miss(p_least + dir * sg, lb);
                if (!std::isfinite(m)) return std::nan("");
                (m > 0 ? hi : lo) = sg;
            }
            pp = p_least + dir * hi;
            reached = std::fabs(miss(pp, lb)) <= layer.ztol;
            return top.x;
        };
        for (const double dir : {1.0, -1.0}) {
            guess = p0;
            bool reached = false;
            double pp = 0;
            const double f0 = distance(lb0, dir, pp, reached) - xx;
            if (!std::isfinite(f0)) continue;
            const double g0 = guess;
            // lengths on the bed outwards from the search's, either way, to where the side's distance passes
            // xx or the side ends (the height reached on one end only: the sides meet between)
            double l_in = lb0, f_in = f0, l_out = std::nan("");
            bool in_reached = reached;
            if (!(reached && std::fabs(f0) <= xtol)) {
                std::array<double, 2> l_prev{lb0, lb0}, f_prev{f0, f0};
                std::array<bool, 2> r_prev{reached, reached};
                for (double d = 1.0e-3; d <= 2.0 && std::isnan(l_out); d *= 2.0) {
                    for (int side = 0; side < 2 && std::isnan(l_out); ++side) {
                        guess = g0;
                        const double l = lb0 + (side == 0 ? d : -d), f = distance(l, dir, pp, reached) - xx;
                        if (!std::isfinite(f)) break;
                        const auto k = static_cast<std::size_t>(side);
                        if (reached != r_prev[k] || (reached && (f > 0) != (f_prev[k] > 0))) {
                            l_in = l_prev[k];
                            f_in = f_prev[k];
                            in_reached = r_prev[k];
                            l_out = l;
                        }
                        l_prev[k] = l;
                        f_prev[k] = f;
                        r_prev[k] = reached;
                    }
                }
                if (std::isnan(l_out)) continue;
                // kept: l_in reached (where one end is not), the other end either not reached or past xx
                if (!in_reached) {
                    std::swap(l_in, l_out);
                    f_in = distance(l_in, dir, pp, reached) - xx;
                }
                for (int it = 0; it < 80 && std::fabs(l_out - l_in) > 1.0e-13 * lb0; ++it) {
                    const double l = 0.5 * (l_in + l_out), f = distance(l, dir, pp, reached) - xx;
                    if (!std::isfinite(f)) break;
                    if (reached && (f > 0) == (f_in > 0)) {
                        l_in = l;
                    } else {
                        l_out = l;
                    }
                    if (reached && std::fabs(f) <= 0.01 * xtol) l_in = l_out = l;
                }
            }
            const double f = distance(l_in, dir, pp, reached) - xx;
            if (!reached || !(std::fabs(f) <= xtol)) continue;
            p_found = pp;
            lb_found = l_in;
            miss(pp, l_in);
            t_found = std::sqrt(top.H * top.H + top.V * top.V);
            return true;
        }
        return false;
    };
    bool settled_in_water = false;  // by tension: the line laid by in_water_with
    if (ibcond == 0) {
        scan(grid_reach(0.0));
        double tl = 0;
        X = least(tl);
        if (!std::isfinite(X)) return -10;
        // In a current the search by distance may end, nearer in than the distances it found lines at, on
        // a tension at which the lowering jumps between two touch-downs, where lines joining the two carry
        // less tension. Crossing the jumps costs every distance without a line: only where the least lies
        // at the inner edge of the lines found and the search just inside it ended on such a jump, and
        // there a line across it carries less, the distances nearer in are searched again across the jumps
        // (from the edge in, to where the lines end), and the least found again.
        if (!still) {
            int first = 0;
            for (int i = GRID; i >= 1; --i)
                if (std::isfinite(gt[static_cast<std::size_t>(i)])) first = i;
            const double inside = X - 20.0 * xtol;
            if (first > 0 && inside > 0 && X <= gx[static_cast<std::size_t>(first)]) {
                jumps = true;
                const double t_in = line_at(inside);
                // Where the tension varies slowly with the distance, its fall over those 20 xtol lies
                // below what the searches resolve, and the two tensions' order is round-off: there the
                // grid's next distance in, across the jumps, tells whether lines nearer in carry less.
                const bool falls_in =
                    t_in < tl || (std::isfinite(t_in) && first > 1 &&
                                  line_at(gx[static_cast<std::size_t>(first - 1)]) < tl);
                if (falls_in) {
                    // the tension's fall per metre in
                    const double fall = std::max(0.0, tl - t_in) / (X - inside);
                    const double x_found = X;
                    if (t_in < tl) {
                        X = inside;
                        tl = t_in;
                    }
                    const double coarse = 1.0e-5 * gx[GRID];
                    // the grid's distances nearer in, to the first without a line
                    int inner = first;
                    for (int i = first - 1; i >= 1; --i) {
                        const auto k = static_cast<std::size_t>(i);
                        gt[k] = line_at(gx[k]);
                        if (!std::isfinite(gt[k])) break;
                        inner = i;
                    }
                    bool less_in = false;  // a line at a grid distance nearer in carrying less than tl
                    for (int i = inner; i < first; ++i) less_in = less_in || gt[static_cast<std::size_t>(i)] < tl;
                    if (less_in) {
                        // lines at grid distances nearer in carrying less: the least found again over the grid
                        double tn = 0;
                        const double xn = least(tn, coarse);
                        if (std::isfinite(xn) && tn < tl) {
                            X = xn;
                            tl = tn;
                        }
                    } else {
                        // lines only just inside (or none nearer in carrying less at the grid's
                        // distances): steps doubling from the edge in while the tension falls, to the
                        // first distance without a line or carrying more (each distance without a line
                        // costs a search across the jumps), or until what it could still fall over the
                        // width left, at the last step's fall per metre, is less than the table shows.
                        // The least lies between `out` and the distance beyond the last step, often at a
                        // sharp bend of the tension (a V whose sides fall and rise by some ten newtons a
                        // metre: the steps' own best tens of newtons high, as the steps happen to fall):
                        // narrowed by golden sections wherever the fall could reach the printed digit,
                        // until the width left would rise by a fifth of that digit at the steeper side's
                        // slope.
                        constexpr double SHOWN = 50.0;  // N
                        constexpr double PRINTED = 10.0;  // N, the line data's last digit (0.01 kN)
                        double in = inside, t_edge = t_in, out = gx[static_cast<std::size_t>(first - 1)];
                        // the distance beyond `in` with a line carrying more
                        double beyond = x_found;
                        double slope = fall, rise = 0.0;
                        // out: the grid's distance, or the step's without a line or carrying more (met)
                        bool met = false;
                        // the first step a sixteenth of the width over which the fall would show
                        for (double step = std::max(20.0 * xtol, SHOWN / slope / 16.0);
                             in - step > out && slope * (in - out) >= SHOWN; step *= 2.0) {
                            const double ts = line_at(in - step);
                            if (!std::isfinite(ts) || !(ts < t_edge)) {
                                if (std::isfinite(ts)) rise = (ts - t_edge) / step;
                                out = in - step;
                                met = true;
                                break;
                            }
                            slope = (t_edge - ts) / step;
                            beyond = in;
                            in -= step;
                            t_edge = ts;
                        }
                        if (slope > 0 && (met || slope * (in - out) >= PRINTED))
                            narrow_least(out, beyond,
                                         std::max({coarse, 10.0 * xtol, 0.2 * PRINTED / std::max(slope, rise)}), in,
                                         t_edge);
                        if (t_edge < tl) {
                            X = in;
                            tl = t_edge;
                        }
                    }
                } else {
                    jumps = false;
                }
            }
        }
        t = tl;
    } else if (ibcond == 1) {
        if (!(t > 0) || !std::isfinite(t)) return -10;
        // The anchor end's x moves less than the fairlead's: from halfway between the line lying down
        // to its anchor and the taut chord, fixed-point steps and then secants on the distance.
        X = 0.5 * (std::sqrt(std::max(L * L - height * height, 1.0)) + std::max(L - height, 1.0));
        double r = end_x(t, X);
        double X_prev = X, r_prev = r;
        X -= r;
        for (int it = 0; it < 60 && std::isfinite(r); ++it) {
            r = end_x(t, X);
            if (!std::isfinite(r) || std::fabs(r) <= xtol * 0.01) break;
            double next = X - r;
            if (r != r_prev) {
                const double secant = X - r * (X - X_prev) / (r - r_prev);
                if (std::isfinite(secant)) next = secant;
            }
            X_prev = X;
            r_prev = r;
            X = next;
        }
        // a line that would push on the bed is none: the line piling its length there instead has one
        // tension over a range of distances, the least of the lines nearby; where no pile holds the
        // stretch that would push (a line of another shape lies there: the slack of a stretch between
        // touch-downs piled at its low end, say), the distances are searched as below
        // (a secant that settled at a distance below zero has found no line: the anchor lies behind the
        // fairlead, and the distances are searched as below from zero out)
        bool searched = !(std::fabs(r) <= xtol) || !(X >= 0.0);
        if (!searched) {
            // (the line closes on its anchor, as where the search by distance ends on it)
            const double tp = unpushed(t, X, true);
            if (std::isnan(tp)) {
                searched = true;
            } else if (std::fabs(tp - t) > 1.0e-5 * t + 1.0) {
                if (tp > t && least_out) *least_out = static_cast<float>(tp);
                return -10;
            } else {
                t = tp;
            }
        }
        if (searched) {
            // On a sloped bed the bed under a fairlead placed too far (or not far enough) may lie out of
            // reach of the line hanging from it: the distances then searched for the first at which the
            // line's tension (by distance) reaches t, from where the line begins to exist, and where no
            // grid step holds t, from the least tension up.
            // In a current the lines nearer in than the grid finds may lie only across the lowering's
            // jumps (the rope lying doubled on a bed falling towards the fairlead, laid from the dip's
            // other touch-down; an arc lifting off a stretch the bed's friction holds between two
            // touch-downs): where the grid holds no line with t, it is searched again across them.
            // Taken first is the first grid step over which the tension rises through t, as the table's
            // rows do: nearer in the line may carry t too, its tension falling out to its least (its top
            // leaning away from the anchor); that line only where none rises through t.
            const auto cross = [&](double x0, double t0, double x1, double t1) {
                return brent([&](double v) {
                    const double tv = at_distance(v, jumps);
                    return std::isfinite(tv) ? tv - t : (v < 0.5 * (x0 + x1) ? t0 - t : t1 - t);
                }, x0, x1, t0 - t, t1 - t, 1.0e-9 * gx[GRID], 1.0e-7 * t);
            };
            bool found = false;
            std::array<double, 4> falling{std::nan(""), 0.0, 0.0, 0.0};
            bool falling_jumps = false;
            for (int pass = 0; pass < 2 && !found; ++pass) {
                if (pass == 1) {
                    if (still) break;
                    jumps = true;
                }
                scan(grid_reach(t));
                for (int i = 1; i <= GRID && !found; ++i) {
                    double x0 = gx[static_cast<std::size_t>(i - 1)], t0 = gt[static_cast<std::size_t>(i - 1)];
                    double x1 = gx[static_cast<std::size_t>(i)], t1 = gt[static_cast<std::size_t>(i)];
                    if (std::isfinite(t0) != std::isfinite(t1)) {
                        double te = std::isfinite(t0) ? t0 : t1;
                        const double xe = std::isfinite(t0) ? edge(x0, x1, te) : edge(x1, x0, te);
                        (std::isfinite(t0) ? x1 : x0) = xe;
                        (std::isfinite(t0) ? t1 : t0) = te;
                    }
                    if (!(std::isfinite(t0) && std::isfinite(t1) && (t0 - t) * (t1 - t) <= 0)) continue;
                    if (t1 >= t0) {
                        X = cross(x0, t0, x1, t1);
                        found = true;
                    } else if (std::isnan(falling[0])) {
                        falling = {x0, t0, x1, t1};
                        falling_jumps = jumps;
                    }
                }
                if (!found) {
                    double tl = 0;
                    const double xl = least(tl);
                    if (std::isfinite(xl) && tl > t && least_out) *least_out = static_cast<float>(tl);
                    if (!std::isfinite(xl) || tl > t) continue;
                    // from the least tension out to the first grid distance beyond it holding more than t
                    for (int i = 1; i <= GRID && !found; ++i) {
                        const double xi = gx[static_cast<std::size_t>(i)], ti = gt[static_cast<std::size_t>(i)];
                        if (xi > xl && std::isfinite(ti) && ti >= t) {
                            X = cross(xl, tl, xi, ti);
                            found = true;
                        }
                    }
                }
            }
            if (!found && !std::isnan(falling[0])) {
                jumps = falling_jumps;
                X = cross(falling[0], falling[1], falling[2], falling[3]);
                found = true;
            }
            if (!found) return -10;
            const double tx = at_distance(X, jumps);
            // a search that did not settle on the tension asked has found no line with it, unless a line
            // from another touch-down carries it nearby
            if (!std::isfinite(tx) || std::fabs(tx - t) > 1.0e-5 * t + 1.0) {
                if (still || !in_water_with(X)) return -10;
                settled_in_water = true;
            } else {
                t = tx;
            }
        }
        // a line holding a buoy above the surface beyond its force table is none: a line from another
        // touch-down with its buoys in the water may carry the tension nearby
        // (in_water_with's line is one)
        if (!still && !settled_in_water && !in_table(t, X)) in_water_with(X);
    } else {
        if (!(X > 0) || !std::isfinite(X)) return -3;
        t = in_water_at(X);
        if (!std::isfinite(t) && !still) {
            // In a current the line below a point of almost no tension swings far as the fairlead angle
            // turns by a millionth of a radian, and where the steps below that point outrun the drag
            // turning with the line (relaxed_steps) the walk's error, so magnified, makes the anchor
            // end jump by centimetres between tensions a round-off apart: the search then finds no line
            // where one exists. The distance is searched once more with those steps held.
            layer.relaxed_steps = true;
            laid.clear();
            births.clear();
            t = in_water_at(X);
        }
        double p_bed = 0, lb_bed = 0;
        if (!std::isfinite(t) && !still && from_bed_at(X, p_bed, lb_bed, t)) {
            Sink sink;
            sink.line = &line;
            sink.node_s = node_s;
            State top;
            double lowest = 0;
            layer.from_bed(p_bed, lb_bed, top, lowest, &sink);
            line.touchdown = sink.touchdown;
            line.grounded = static_cast<float>(sink.grounded);
            line.ctl.total_length = static_cast<float>(sink.hanging + sink.grounded);
            tens = static_cast<float>(t);
            xhor = static_cast<float>(top.x);
            return holds_buoy_beyond_table(line, buoy_height) ? LINE_BUOY_ABOVE_SURFACE : 0;
        }
        if (!std::isfinite(t)) return -3;
    }
    // the line as found, node by node
    // the search may have ended on another distance than the line's (the least tension's golden sections)
    // (and the pile, where the line has one, is the line's at the distance found); the least tension's
    // line is laid again from the touch-down (or pile) its search found
    if (ibcond == 0) {
        if (X == low_x && t == low_t) {
            touch_theta = low_theta;
            layer.pinned_lift_off = low_lift_off;
            layer.pinned_landing = low_landing;
            pile = low_pile;
        } else if (touched || (!still && asked_x != X)) {
            t = at_distance(X, jumps);
        }
    }
    Sink sink;
    double r = lay_nodes(line, t, X, sink);
    if (!std::isfinite(r)) return ibcond == 2 ? -3 : -10;
    if (pulled_down) *pulled_down = layer.pulled;
    if (first_pull) *first_pull = layer.first_pull;
    if (std::isfinite(pile.t) && slides_to_anchor(layer)) {
        // the stretch from the anchor down the bed to the pile, hanging on the anchor by its weight down
        // the bed, and the pile's nodes at where it lies, without tension
        const double back = std::min(pile.s, -pile.x / layer.ca);
        for (int node = 1; node <= line.nnel + 1; ++node) {
            const double sn = node_s[static_cast<std::size_t>(node - 1)];
            if (sn > pile.s) break;
            const double u = std::min(sn, back), x = -u * layer.ca;
            line.x(node) = static_cast<float>(x);
            line.y(node) = 0.0f;
            line.z(node) = static_cast<float>(layer.za + layer.ta * x);
            line.tension(node) =
                static_cast<float>(layer.seg[static_cast<std::size_t>(layer.below(u))].w * layer.sa * (back - u));
            line.angle(node) = ANGPI(static_cast<float>(std::atan2(-layer.ca, -layer.sa) - PI_D));
            line.shortfall(node) = 0.0f;
        }
        r = 0.0;
    } else if (std::isfinite(pile.t)) {
        // the pile's nodes spread evenly over the bed from the anchor to where it begins, without tension
        for (int node = 1; node <= line.nnel + 1; ++node) {
            const double sn = node_s[static_cast<std::size_t>(node - 1)];
            if (sn > pile.s) break;
            const double x = pile.x * sn / pile.s;
            line.x(node) = static_cast<float>(x);
            line.y(node) = 0.0f;
            line.z(node) = static_cast<float>(layer.za + layer.ta * x);
            line.tension(node) = 0.0f;
            line.angle(node) = ANGPI(static_cast<float>(std::atan2(layer.ca, layer.sa) - PI_D));
            line.shortfall(node) = 0.0f;
        }
        r = 0.0;
    }
    line.touchdown = sink.touchdown;
    line.grounded = static_cast<float>(sink.grounded);
    line.ctl.total_length = static_cast<float>(sink.hanging + sink.grounded);
    tens = static_cast<float>(t);
    xhor = static_cast<float>(X - r);
    return holds_buoy_beyond_table(line, buoy_height) ? LINE_BUOY_ABOVE_SURFACE : 0;
}

// The least lines laid, kept: a line's least line is the same whatever distance or tension is asked of
// it, yet the table lays it for its first row, and by distance in a current on a level bed with friction
// every distance coming down heading away from the anchor lays it again (gather_slack_on_bed; seconds each
// in 0.5 m/s), as does each distance or tension gathered on a bed in still water. A least line is kept by
// every input the lay reads, bit for bit: the segments, buoys and current, the controls (all but those
// each call of the line sets afresh that the lay never reads: the distance, the start tension and angle,
// the final iterations; and total_length, an output), the sum of lengths, the elements and the distance,
// tension and buoy height handed in; so a line of other data, another current, another fairlead depth or
// another mesh is laid afresh. Kept with it: what the lay gives (its status, distance, tension and buoy
// height) and writes into the line (its nodes, touch-down, grounded and total lengths).
struct LeastLines {
    struct Kept {
        std::vector<unsigned char> key;
        CatenaryLine laid;
        int status = 0;
        float xhor = 0.0f, tens = 0.0f, height = 0.0f;
    };
    // (a handful: a run computes one line at a time; a spread's lines take a slot each)
    static constexpr std::size_t SLOTS = 16;
    std::vector<Kept> kept;
    std::size_t next = 0;
};
LeastLines least_lines;

// (a field added to these must join the key below, or a line differing only there would be taken for
// one kept)
static_assert(sizeof(CatenarySegment) == 10 * 4 + 2 * CATENARY_MAX_TABLE * 4);
static_assert(sizeof(CatenaryBuoy) == 2 * 4 + 2 * CATENARY_MAX_BUOY_POINTS * 4);
static_assert(sizeof(CatenaryControls) == 24 * 4);

std::vector<unsigned char> least_line_key(const CatenaryLine& line, float xhor, float tens, float height) {
    std::vector<unsigned char> key;
    const auto put = [&key](const auto& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        key.insert(key.end(), p, p + sizeof(v));
    };
    const auto put_all = [&put](const auto& values) {
        put(values.size());
        for (const auto& v : values) put(v);
    };
    put(line.seg.size());
    for (const CatenarySegment& s : line.seg) {
        for (const int v : {s.ieltyp, s.iel1, s.iel2, s.ibuoy, s.iea}) put(v);
        for (const float v : {s.W, s.B, s.cdnf, s.cdlf, s.slgth}) put(v);
        put_all(s.force);
        put_all(s.strain);
    }
    put(line.buoy.size());
    for (const CatenaryBuoy& b : line.buoy) {
        put(b.nfz);
        put_all(b.z);
        put_all(b.f);
        put(b.cdh);
    }
    put(line.current.ncur);
    put_all(line.current.z);
    put_all(line.current.v1);
    put_all(line.current.v2);
    const CatenaryControls& c = line.ctl;
    for (const float v : {c.alim, c.zsurf, c.angtol, c.xerlim, c.zerlim, c.seabed, c.fric, c.x1, c.z1, c.z2}) put(v);
    for (const int v : {c.weight_correction, c.maxint, c.noint, c.chord, c.element_model, c.idir, c.nshotz, c.ibtang})
        put(v);
    put(line.smslin);
    put(line.nnel);
    for (const float v : {xhor, tens, height}) put(v);
    return key;
}

// lay_with's least line (ibcond 0, nothing asked beside it) laid into `line`, or the one kept for the
// same inputs given as that lay gives it.
int lay_least(CatenaryLine& line, float& xhor, float& tens, float& buoy_height) {
    std::vector<unsigned char> key = least_line_key(line, xhor, tens, buoy_height);
    for (const LeastLines::Kept& k : least_lines.kept) {
        if (k.key != key) continue;
        for (auto [to, from] : {std::pair{&line.x, &k.laid.x}, std::pair{&line.y, &k.laid.y},
                                std::pair{&line.z, &k.laid.z}, std::pair{&line.tension, &k.laid.tension},
                                std::pair{&line.angle, &k.laid.angle}, std::pair{&line.shortfall, &k.laid.shortfall}})
            *to = *from;
        line.touchdown = k.laid.touchdown;
        line.grounded = k.laid.grounded;
        line.ctl.total_length = k.laid.ctl.total_length;
        xhor = k.xhor;
        tens = k.tens;
        buoy_height = k.height;
        return k.status;
    }
    const int status = lay_with(line, false, 0, xhor, tens, buoy_height, nullptr);
    LeastLines::Kept k{std::move(key), line, status, xhor, tens, buoy_height};
    if (least_lines.kept.size() < LeastLines::SLOTS) {
        least_lines.kept.push_back(std::move(k));
    } else {
        least_lines.kept[least_lines.next] = std::move(k);
        least_lines.next = (least_lines.next + 1) % LeastLines::SLOTS;
    }
    return status;
}

// Whether a line has a node on the bed (within a centimetre of the anchor's height) carrying no more than
// a few ten-thousandths of its fairlead tension: a stretch there without tension.
bool has_slack_on_bed(const CatenaryLine& line) {
    const int top = line.nnel + 1;
    for (int i = 1; i <= top; ++i)
        if (std::fabs(line.z(i) - line.z(1)) <= 0.01f && line.tension(i) <= 2.0e-4f * line.tension(top)) return true;
    return false;
}

// A line nearer its anchor than its least line lies as that line does with the slack it no longer spans
// gathered on the bed, on a bed that holds a slack stretch where it lies (level, or its friction above its
// slope: mu cos a >= |sin a|) where the least line has a stretch on the bed without tension to take it up.
// In still water that line has no horizontal tension left: each hanging stretch straight down to the bed
// or up to a buoy, every metre it spans one on the bed. In a current (on a level bed) its hanging
// stretches come down to that slack stretch as the drag leans them, the line at the fairlead carrying what
// its stretch hanging from there weighs and the drag on it. Either way a stretch on the bed without
// tension carries none to either side, so neither its friction nor where it folds changes a tension: the
// fairlead tension is what hangs from it down to the bed, the anchor tension the least line's. On a sloped
// bed (still water) that depth moves with the distance, so the line is the least line of the same line
// anchored `behind` metres further out along the bed's plane, its fairlead standing over the bed where it
// stands here (on a level bed the anchor itself); the distance then nearly follows `behind` one for one,
// the tension by the weight of the top's hanging metres the bed's slope adds or takes, and a few secants
// on `behind` find the line at a distance or with a tension. The catenaries lay no such line (a fold turns
// where the line has no tension), and with friction in a current they lay, laying such a stretch out
// straight, a line whose friction holds a pull the line needs only to span it (see lay_as_catenaries).
// The line is moved back in by the distance given up, what would pass the anchor gathered there at its
// height over the bed (an element holding a fold is drawn short; in a current, where the slack at the
// anchor is not enough, so are the hanging stretches reaching there). by_tension: the line with tension
// `tens` (N) nearer in than the least line (on a bed falling towards the fairlead, where those lines carry
// less), else the one at xhor. Returns lay_with's status, or -3 (-10 by tension) where the least line is
// not laid, in still water leans (its top pulled towards the anchor by more than a ten-thousandth of its
// tension: nearer in it would not hang as it does), in a current has no node on the bed without tension
// (a few ten-thousandths of its fairlead tension), or no line nearer in than it lies at xhor or carries
// tens.
int gather_slack_on_bed(CatenaryLine& line, bool by_tension, float& xhor, float& tens, float& buoy_height) {
    const int none = by_tension ? -10 : -3;
    if (by_tension ? !(tens > 0.0f) : !(xhor > 0.0f)) return none;
    const Layer layer(line);
    CatenaryLine least;
    float height = 0.0f;
    int status = 0;
    const int top = line.nnel + 1;
    // the least line anchored `behind` metres out along the bed; what is left to close on (by distance,
    // the distance it gives up to xhor less `behind`; by tension, its tension less tens; NaN: no line, or
    // one not hanging straight), and `given`, the distance it gives up
    double given = 0.0;
    const auto short_of = [&](double behind) {
        least = line;
        least.ctl.z1 = static_cast<float>(layer.za - layer.ta * behind);
        float x = 0.0f, t = 0.0f;
        height = 0.0f;
        // (the line's own least line, anchored where it is, is the same whatever is asked: kept)
        status = behind == 0.0 ? lay_least(least, x, t, height) : lay_with(least, false, 0, x, t, height, nullptr);
        if (status != 0 && status != LINE_BUOY_ABOVE_SURFACE) return std::nan("");
        if (!(in_still_water(least) ? std::fabs(std::sin(least.angle(top))) <= 1.0e-4f : has_slack_on_bed(least)))
            return std::nan("");
        given = by_tension ? behind : static_cast<double>(least.x(top) - least.x(1)) - xhor;
        return by_tension ? static_cast<double>(least.tension(top)) - tens : given - behind;
    };
    double behind = 0.0, f0 = short_of(behind);
    if (!(f0 > 0)) return none;
    // (the distance or tension, to a millimetre or a tenth of a newton: the bed below the fairlead then
    // within a millimetre of the line's)
    const double close = by_tension ? 0.1 : 1.0e-3;
    if (layer.ta != 0.0) {
        if (by_tension && !(layer.sa < 0)) return none;
        constexpr int SECANTS = 12;
        // the first step: the top's weight taken off, the bed below the fairlead rising by ta a metre in
        double b0 = behind;
        behind = by_tension ? f0 / std::max(std::fabs(layer.seg.back().w * layer.ta), 1.0e-12) : f0;
        double f1 = short_of(behind);
        double nearest = behind, nearest_f = f1;
        for (int i = 0; i < SECANTS && std::isfinite(f1) && !(std::fabs(f1) <= close); ++i) {
            const double next = f1 == f0 ? behind + f1 : behind - f1 * (behind - b0) / (f1 - f0);
            b0 = behind;
            f0 = f1;
            behind = next;
            f1 = short_of(behind);
            if (std::fabs(f1) < std::fabs(nearest_f)) nearest = behind, nearest_f = f1;
        }
        bool closed = std::fabs(f1) <= close;
        // The least line's distance is known only as closely as its tension, stationary there, shows it:
        // it may jump by centimetres between anchors a millimetre apart, so that no `behind` closes on the
        // distance to a millimetre and the secants wander (the table's first row in a faint current, the
        // line with a buoy standing on two legs, refused so and given leaning away from its anchor). By
        // distance the nearest of the lines laid is taken where the bed below its fairlead lies within a
        // millimetre of the line's: its tension then within what a millimetre of its top's line weighs.
        if (!closed && !by_tension && std::fabs(layer.ta * nearest_f) <= 1.0e-3) {
            f1 = short_of(nearest);
            closed = std::fabs(layer.ta * f1) <= 1.0e-3;
        }
        // (by tension, a line reaching past the anchor is none)
        if (!closed || !(given > 0) ||
            !(static_cast<double>(least.x(top) - least.x(1)) - given > 0))
            return none;
    } else if (by_tension) {
        return none;  // on a level bed the lines nearer in carry the least line's tension
    } else {
        given = f0;
    }
    // back in by the distance given up, a node passing the anchor set at it at its height over the bed
    const double anchor_x = least.x(1);
    for (int i = 1; i <= top; ++i) {
        const double moved = static_cast<double>(least.x(i)) - given;
        const double x = i == 1 ? anchor_x : std::max(moved, anchor_x);
        least.x(i) = static_cast<float>(x);
        least.z(i) = static_cast<float>(static_cast<double>(least.z(i)) + layer.ta * (x - moved));
    }
    least.ctl.z1 = line.ctl.z1;
    least.z(1) = line.ctl.z1;
    line = std::move(least);
    xhor = line.x(top) - line.x(1);
    tens = line.tension(top);
    buoy_height = height;
    return status;
}

}  // namespace

int lay_as_catenaries(CatenaryLine& line, int ibcond, float& xhor, float& tens, float& buoy_height, float* least_out,
                      bool* met_pull_down) {
    constexpr float NEAREST = 0.01f;  // m: the nearest distance a table row gives
    // On a frictionless bed falling towards the fairlead a slack line nearer in than still water's lines
    // may lie down the bed from its anchor, turn there with no tension and lie back up to where it rises,
    // its top leaning away from the anchor and the bed's slope bearing that pull. Still water's searches
    // do not take those lines; walked as in a current (with none) the line is searched again: a distance
    // or tension still water refuses, and the least tension, where the line so walked carries less.
    const Layer layer(line);
    const bool turns = !layer.wet && layer.mu == 0.0 && layer.sa < -1.0e-6;
    if (!turns) {
        const bool holds_slack = std::fabs(layer.sa) <= 1.0e-6 || layer.mu * layer.ca >= std::fabs(layer.sa);
        const bool level = std::fabs(layer.sa) <= 1.0e-6;
        // (a faint current's line in still water, as asked)
        CatenaryLine still;
        const bool faint_on_slope = layer.wet && layer.faint && holds_slack && !level;
        if (faint_on_slope) {
            still = line;
            still.current.ncur = 0;
        }
        const float x_asked = xhor, t_asked = tens;
        double first_pull = std::nan("");
        // (the least line, where nothing else is asked of its search, as kept)
        const int status = ibcond == 0 && !least_out && !met_pull_down
                               ? lay_least(line, xhor, tens, buoy_height)
                               : lay_with(line, false, ibcond, xhor, tens, buoy_height, least_out, nullptr,
                                          met_pull_down, &first_pull);
        const bool laid = status == 0 || status == LINE_BUOY_ABOVE_SURFACE;
        if (layer.wet && level && ibcond == 2 && layer.mu > 0.0) {
            // In a current on a level bed with friction, nearer in than the least line, the catenaries lay
            // the line's slack on the bed out straight: to span the distance the line from the fairlead
            // comes down to the bed heading away from the anchor and runs on past its touch-down before it
            // turns back, its friction holding the pull (or no line is found). The friction holds that
            // pull only because the slack is laid out straight: the least line with its slack gathered
            // carries the fairlead's tension the current leaves it, as the least line nearer in still
            // water does. (A line coming down heading away with less than a thousandth of its fairlead
            // tension lies next to the least line, its figures within that of the least's: it is not
            // searched again.)
            if ((laid && !(first_pull < -1.0e-3 * static_cast<double>(tens))) ||
                (!laid && status != -3 && status != -10))
                return status;
            CatenaryLine gathered = line;
            float x = x_asked, t = tens, height = buoy_height;
            const int got = gather_slack_on_bed(gathered, false, x, t, height);
            if (got != 0 && got != LINE_BUOY_ABOVE_SURFACE) return status;
            line = std::move(gathered);
            xhor = x;
            tens = t;
            buoy_height = height;
            return got;
        }
        if (!holds_slack || (layer.wet && !faint_on_slope)) return status;
        if (!layer.wet) {
            if (ibcond == 2 && status == -3) return gather_slack_on_bed(line, false, xhor, tens, buoy_height);
            if (ibcond == 1 && status == -10) return gather_slack_on_bed(line, true, xhor, tens, buoy_height);
            if (ibcond != 0 || !laid || !(layer.sa < -1.0e-6)) return status;
            still = line;
        } else if (ibcond != 0 && laid) {
            // (a line whose top leans towards the anchor is none of those: the lay below is spared)
            const int top = line.nnel + 1;
            if (!(line.x(top - 1) > line.x(top))) return status;
        }
        // The line with its slack gathered on the bed (by distance or tension, nearer in than still water's
        // least line; the least: on a bed falling towards the fairlead those lines carry less, least at the
        // table's nearest distance, a centimetre out). In a faint current on a sloped bed whose friction
        // holds the slack that is the line too: the drag on what hangs straight down is a few newtons, which
        // the bed's friction holds, where the walk would lean the top away from the anchor, a line the bed's
        // friction may hold too but not the one lowering it lays.
        float x = ibcond == 0 ? NEAREST : x_asked, t = t_asked, height = 0.0f;
        const int gathered = gather_slack_on_bed(still, ibcond == 1, x, t, height);
        if (gathered != 0 && gathered != LINE_BUOY_ABOVE_SURFACE) return status;
        if (ibcond == 0 && laid && !(t < tens)) return status;
        line = std::move(still);
        xhor = x;
        tens = t;
        buoy_height = height;
        return gathered;
    }
    if (ibcond != 0) {
        // Each walk's least tension kept apart (0: that walk found none), so that neither is taken for the
        // other's nor for what the caller had there: where both walks refuse the tension, the lower of the
        // two, each walk laying lines the other may not; where one found none, the other's; where neither
        // did, the caller's as it was. (The table asks the least only of a line in a current laid as it
        // lies, which never comes here; the rule holds for any caller.)
        float first = 0.0f, second = 0.0f;
        const int status = lay_with(line, false, ibcond, xhor, tens, buoy_height, least_out ? &first : nullptr,
                                    nullptr, met_pull_down);
        const int walked = status == -3 || status == -10
                               ? lay_with(line, true, ibcond, xhor, tens, buoy_height, least_out ? &second : nullptr,
                                          nullptr, met_pull_down)
                               : status;
        if (least_out && (first > 0.0f || second > 0.0f))
            *least_out = second > 0.0f && !(first > 0.0f && first < second) ? second : first;
        return walked;
    }
    CatenaryLine other = line;
    float x = xhor, t = tens, height = buoy_height;
    const int status = lay_with(line, false, ibcond, xhor, tens, buoy_height, least_out, nullptr, met_pull_down);
    const int walked = lay_with(other, true, ibcond, x, t, height, least_out, nullptr, met_pull_down);
    const auto laid = [](int st) { return st == 0 || st == LINE_BUOY_ABOVE_SURFACE; };
    // (by more than a ten-thousandth: the two walks of one line agree closer than that)
    if (!laid(walked) || (laid(status) && !(t < tens * (1.0f - 1.0e-4f)))) return status;
    line = std::move(other);
    xhor = x;
    tens = t;
    buoy_height = height;
    return walked;
}

bool pulled_down_bed(const CatenaryLine& line, float xhor) {
    const Layer layer(line);
    if (!layer.wet || !layer.slides() || !(xhor > 0.0f)) return false;
    CatenaryLine work = line;
    float x = xhor, t = 0.0f, height = 0.0f;
    bool pulled = false;
    const int status = lay_with(work, false, 2, x, t, height, nullptr, &pulled);
    return (status == 0 || status == LINE_BUOY_ABOVE_SURFACE) && pulled;
}

bool holds_buoy_beyond_table(const CatenaryLine& line, float& buoy_height) {
    // Above the water a buoy lifts what its table gives where it stands; above the table's shallowest
    // depth the table's end value would go on lifting it: no such line.
    buoy_height = -1.0e30f;
    bool beyond_table = false;
    for (int k = 1; k < line.nseg(); ++k) {
        const CatenarySegment& s = line.seg[static_cast<std::size_t>(k)];
        if (s.ibuoy < 1 || s.ibuoy > static_cast<int>(line.buoy.size()) || s.iel1 < 1 ||
            s.iel1 > line.nnel + 1)
            continue;
        const CatenaryBuoy& b = line.buoy[static_cast<std::size_t>(s.ibuoy - 1)];
        const float z = line.z(s.iel1);
        if (table_force(b, z) >= 0.0f) continue;
        const float above = z - line.ctl.zsurf;
        buoy_height = std::max(buoy_height, above);
        const float top = *std::max_element(b.z.begin(), b.z.begin() + b.nfz);
        if (above > 0.0f && z > top) beyond_table = true;
    }
    return beyond_table;
}

}  // namespace pelhor
