/*
 * Computes the dynamic tension that waves give one mooring line, by either of two models, and
 * spreads it over the line's segments. Both entry points take a WfBase and fill a DynamicWf,
 * returning 0 or a negative status, and both read line data from MOORING_DAT and the present wave
 * spectrum. Only the element method fills the per-node lists, and it also overwrites the in-plane
 * and normal current in ENVIRONMENT_DAT for the line at hand. The segment functions run afterwards
 * on the filled result: element_segment_tensions first, because element_segment_rows needs its
 * governing nodes and corrects its tensions.
 */
#include "mooring/wf_tension.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string>

#include "environment/environment_data.h"
#include "environment/wave_spectrum_store.h"
#include "linedynamics/element_driver.h"
#include "linestatics/line_configuration.h"
#include "model/error_reporter.h"
#include "model/printouts.h"
#include "model/system_data.h"
#include "model/vessel_data.h"
#include "mooring/simplified_dynamics.h"
#include "numerics/geometry.h"
#include "numerics/interpolation.h"

namespace pelhor {

namespace {

// Also the factor given to a segment without tension, where the division has no meaning.
constexpr float SAFETY_CAP = 99.99f;

// Turns a 1-based number into a vector index; 0 must not be passed, as it would wrap to the
// largest index.
std::size_t at(int i) { return static_cast<std::size_t>(i - 1); }

// The segment records of the line's characteristic c (first slot onwards) in the (5, nseg) and
// (29, nseg) layout; false after a report when it has none.
bool segment_records(int line, int c, FArray<int>& iseg, FArray<float>& rseg, int& nseg) {
    // An empty range to begin with, so the test below also catches a characteristic whose range
    // holds no segment.
    int first = 0, last = -1;
    if (!characteristic_segments(c, first, last) || last < first) {
        ERRLIN("DYNTEN", "Line " + std::to_string(line) + " has no segment data", SEV_ERROR);
        return false;
    }
    nseg = last - first + 1;
    iseg.resize(SEG_INTS, nseg);
    rseg.resize(SEG_REALS, nseg);
    const MooringDat& m = MOORING_DAT;
    for (int s = 1; s <= nseg; ++s) {
        // Columns count from 1 for this line, while the store runs on through all segments: with
        // first = 7, column 1 is record 7 and column 3 is record 9.
        for (int f = 1; f <= SEG_INTS; ++f) iseg(f, s) = m.seg_int(f, first + s - 1);
        for (int f = 1; f <= SEG_REALS; ++f) rseg(f, s) = m.seg_real(f, first + s - 1);
    }
    return true;
}

// The frequencies and the direction-1 densities of the present wave spectrum.
void wave_spectrum(std::vector<float>& frequency, std::vector<float>& density, int& directions) {
    const WaveSpectrumView view = GET_WAVESPECTRUM();
    const int nf = std::max(view.frequencies(), 0);
    directions = view.directions();
    frequency.resize(static_cast<std::size_t>(nf));
    density.resize(static_cast<std::size_t>(nf));
    for (int i = 1; i <= nf; ++i) {
        frequency[at(i)] = view.frequency(i);
        // Without a direction the densities are 0 instead of read, so both lists still have nf
        // entries.
        density[at(i)] = directions >= 1 ? view.density(i, 1) : 0.0f;
    }
}

}  // namespace

// The steps depend on each other: the tension direction at the fairlead gives the angle beta, the
// fairlead motion along beta gives a motion spectrum, and SIMPLEDYN turns that motion into tension
// statistics. The first negative status ends the work and is handed back as it came.
int simplified_wf_tension(const TensionServices& services, const UnitList& units, const WfBase& base,
                          DynamicWf& out) {
    const int message = units(11);
    MooringDat& m = MOORING_DAT;
    // Geometry, segments and bottom data are indexed by the line's characteristic c, not by the
    // line number.
    const int c = m.lichar(base.line);
    // The fairlead moves along the line's tangent: the direction of its tension in the line's plane.
    float tx = 0.0f, tz = 0.0f;
    const auto& components = services.components ? services.components : program_tension_services().components;
    if (const int st = components(base.line, base.xl, base.zl, tx, tz, message); st < 0) return st;
    // The same beta goes to the motion step and to SIMPLEDYN; the two must agree, or the motion
    // would be taken along another direction than the line's tension.
    const float beta = -ANGVEC(PI_F, tz, tx);

    MotionStatistics motion;
    std::vector<float> spectrum;
    int st = 0;
    services.wf_motion(units.span(), base.heading, base.duration, base.fairlead, base.line_direction, beta, motion,
                       spectrum, st);
    if (st < 0) return st;
    int ierr = 0;
    const int nw = NWFUNC(static_cast<int>(spectrum.size()), spectrum, 1.0e-6f, message, ierr);
    if (ierr < 0) return ierr;
    std::vector<float> frequency, density;
    int directions = 0;
    wave_spectrum(frequency, density, directions);
    // the motion spectrum lies on the wave frequencies; a shorter grid would be read past its end
    if (frequency.size() < static_cast<std::size_t>(nw)) {
        ERRLIN("DYNTEN", "Motion spectrum and wave frequencies do not match", SEV_ERROR);
        return -1;
    }

    FArray<int> iseg;
    FArray<float> rseg;
    int nseg = 0;
    if (!segment_records(base.line, c, iseg, rseg, nseg)) return -1;
    // The stored transfer functions are tabulated over the mean tension: the line's own WF base.
    float tstat = base.tb;
    // zl is a height over the anchor while x3ganc counts downwards, so the difference is the
    // fairlead's depth: an anchor at 300 m and zl = 280 m give 20 m.
    const float zanch = m.x3ganc(c), zfair = zanch - base.zl;
    SIMPLEDYN(base.line, units, base.file_tf, base.print_tf, units(4), tstat, beta, base.xl, motion.stdev, motion.tz,
              base.duration, nw, frequency, spectrum, iseg, rseg, m.linpty(c), nseg, m.nnel(c), m.ibotco(c),
              m.anbot(c), zfair, zanch, out.sigma, out.significant, out.extreme, out.tz, ierr);
    // Only a negative status is a failure here; the results stand with a positive one.
    if (ierr < 0) return ierr;
    // the anchor correction is 0: the anchor sees the top's dynamic tension
    out.a_sigma = std::max(out.sigma, 0.0f);
    // Negative values become 0 at the anchor only; the top values stay as SIMPLEDYN gave them.
    out.a_significant = std::max(out.significant, 0.0f);
    out.a_extreme = std::max(out.extreme, 0.0f);
    out.a_tz = out.tz;
    return 0;
}

// Only the low-frequency end is cut; small densities after the first kept one remain. Densities 0,
// 0, 2, 5, 0 keep the last three frequencies and give the list 2, 5, 0, 0, 0, 0.
void significant_spectrum(std::span<const float> frequency, std::span<const float> density,
                          std::vector<float>& kept, std::vector<float>& spectrum) {
    const std::size_t n = std::min(frequency.size(), density.size());
    kept.clear();
    spectrum.clear();
    if (n == 0) return;
    float peak = density[0];
    for (std::size_t i = 1; i < n; ++i)
        if (density[i] > peak) peak = density[i];
    // The comparison is strict, so a spectrum of zeros has peak 0 and loses no frequency.
    std::size_t i0 = 0;
    while (i0 < n && density[i0] < 1.0e-6f * peak) ++i0;
    kept.assign(frequency.begin() + static_cast<std::ptrdiff_t>(i0), frequency.begin() + static_cast<std::ptrdiff_t>(n));
    spectrum.assign(density.begin() + static_cast<std::ptrdiff_t>(i0), density.begin() + static_cast<std::ptrdiff_t>(n));
    spectrum.resize(2 * kept.size(), 0.0f);
}

SeaNamed analysed_sea(std::span<const float> frequency, std::span<const float> density) {
    const SeaState sea = GET_SEASTATE();
    const auto& p = sea.parameters;
    switch (sea.type) {
        // The peak period follows from the height alone: 4 m gives 5 * sqrt(4) = 10 s.
        case SPECTRUM_PM1: return {p[0], 5.0 * std::sqrt(std::max(p[0], 0.0f))};
        case SPECTRUM_PM2: return {p[0], 1.408 * p[1]};
        case SPECTRUM_JONSWAP:
        case SPECTRUM_DPS: return {p[0], p[1]};
        default: break;
    }
    const std::size_t n = std::min(frequency.size(), density.size());
    double m0 = 0.0, peak = 0.0, at_peak = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        // Frequencies 0.5, 1.0, 1.5 with densities 0, 2, 0 add 0.5 twice, so m0 = 1, the height is
        // 4 m and the peak period 2 pi / 1.0 = 6.28 s.
        if (i > 0) m0 += 0.5 * (frequency[i] - frequency[i - 1]) * (density[i] + density[i - 1]);
        // Of equal peaks the first, at the lowest frequency in an ascending list, is kept.
        if (density[i] > peak) {
            peak = density[i];
            at_peak = frequency[i];
        }
    }
    // Without a positive density at a positive frequency the period is 0 instead of a division by
    // zero.
    return {4.0 * std::sqrt(std::max(m0, 0.0)), at_peak > 0.0 ? 2.0 * PI_F / at_peak : 0.0};
}

int element_wf_tension(const UnitList& units, const WfBase& base, DynamicWf& out) {
    const int screen = units(2), message = units(11);
    MooringDat& m = MOORING_DAT;
    EnvironmentDat& env = ENVIRONMENT_DAT;
    const int c = m.lichar(base.line);
    // The element method takes one wave direction only.
    if (GET_WAVESPECTRUM().directions() > 1) {
        const std::string text[1] = {"Only unidir. wave allowed with FEM line dynamics "};
        ERRTXT("DYNTEN", text, SEV_ERROR);
        // left at 0, the line would be tabulated with zero WF tensions
        return -1;
    }
    // the sea the line is analysed in, named after every failure of the analysis
    std::vector<float> frequency, density, kept, spectrum;
    int directions = 0;
    wave_spectrum(frequency, density, directions);
    const SeaNamed sea = analysed_sea(frequency, density);
    // Hands the status back unchanged, so a failing step can name the sea and return in one
    // statement.
    const auto failed = [&](int status) {
        write_failed_sea(sea, screen);
        return status;
    };
    FArray<int> iseg;
    FArray<float> rseg;
    int nseg = 0;
    if (!segment_records(base.line, c, iseg, rseg, nseg)) return failed(-1);
    // A line of n elements has n + 1 nodes, node 1 at the anchor and the last at the fairlead; the
    // arrays below are sized by this count.
    const int nodes = std::max(m.nnel(c), 0) + 1;

    // The current profile in the line's plane; a line without current on it gets none.
    const int levels = std::clamp(env.NLCUR, 0, MAX_CURRENT_LEVELS);
    const int ncur = m.icurli(c) != 0 ? levels : 0;
    for (int i = 1; i <= levels; ++i) {
        const float a = env.CURDIR(i) - base.heading - base.line_direction;
        // These components are shared state and hold for this line only, so they must be set
        // before LICONF reads them. A current along heading + line_direction lies wholly in the
        // plane and has normal part 0.
        env.in_plane(i) = env.CURVEL(i) * std::cos(a);
        env.normal(i) = env.CURVEL(i) * std::sin(a);
    }

    // The static configuration at the WF base.
    FArray<float> coords, tension, angle, reduction;
    float xhor = base.xl, tens = 0, th = 0, tn = 0, tv = 0, susp = 0, grounded = 0, tanch = 0, fangle = 0;
    int touchdown = 0, st = 0;
    const std::span<const float> zlev(env.ZLEV.span().first(static_cast<std::size_t>(ncur)));
    LICONF(base.line, 2, m.x3ganc(c), m.x3ganc(c) - base.zl, 0, ncur, zlev,
           env.in_plane.span().first(static_cast<std::size_t>(ncur)),
           env.normal.span().first(static_cast<std::size_t>(ncur)), 1025.0f, coords, tension, angle, reduction, xhor,
           tens, th, tn, tv, susp, grounded, tanch, 0, fangle, touchdown, message, st);
    if (st < 0) return failed(st);
    // a configuration of another node count than the line's elements cannot be the element model
    if (coords.size2() != nodes || tension.size1() != nodes || reduction.size1() != nodes) {
        ERRLIN("DYNTEN", "Line configuration does not match the line's elements", SEV_ERROR);
        return failed(-1);
    }

    // Nodes into the axes of the vessel heading, the fairlead at its place on the vessel.
    const std::array<float, 3> p = ROTINV(std::array<float, 3>{base.position[0], base.position[1], base.position[2]},
                                          base.heading);
    const float cl = std::cos(base.line_direction), sl = std::sin(base.line_direction);
    FArray<float> xyz(3, nodes), current(3, nodes);
    for (int j = 1; j <= nodes; ++j) {
        // Turns the line's own plane by its direction and moves its origin to the fairlead: at 90
        // degrees a node at (100, 0) lies 100 m along axis 2 from the fairlead. The vertical
        // coordinate needs no turning.
        xyz(1, j) = cl * coords(1, j) - sl * coords(2, j) + base.fairlead[0] + p[0];
        xyz(2, j) = sl * coords(1, j) + cl * coords(2, j) + base.fairlead[1] + p[1];
        xyz(3, j) = coords(3, j);
        if (ncur == 0) continue;
        float v = 0.0f, d = 0.0f;
        int e1 = 0, e2 = 0;
        // The element model takes the current as a vector at each node, so full speed and
        // direction are interpolated at the node's level, not the in-plane part used for the
        // static configuration.
        LINEEX(zlev, env.CURVEL.span(), ncur, coords(3, j), 0.0f, 0.0f, 2, 2, v, e1, message);
        LINEEX(zlev, env.CURDIR.span(), ncur, coords(3, j), 0.0f, 0.0f, 2, 2, d, e2, message);
        if (e1 < 0 || e2 < 0) {
            const std::string text[1] = {"Error when interpolating current depth profile with depths of nodes"};
            ERRTXT("DYNTEN", text, SEV_ERROR);
            return failed(std::min(e1, e2));
        }
        // Taken relative to the heading because the nodes are in heading axes: a current running
        // along the heading falls wholly on axis 1.
        current(1, j) = v * std::cos(d - base.heading);
        current(2, j) = v * std::sin(d - base.heading);
    }

    // The element method over the significant frequencies of the one wave direction.
    significant_spectrum(frequency, density, kept, spectrum);
    const float relative = (directions >= 1 ? GET_WAVESPECTRUM().direction(1) : 0.0f) - base.heading;

    // The axes already follow the heading, so the yaw entry is 0; roll and pitch are entered as 0
    // too.
    std::array<float, 6> vespos{p[0], p[1], p[2], 0.0f, 0.0f, 0.0f};
    std::vector<float> sig(static_cast<std::size_t>(nodes)), sigf(sig.size()), ext(sig.size()), tzt(sig.size());
    const VesselDat& v = VESSEL_DAT;
    int ierr = 0;
    VANADM(sig, sigf, ext, tzt, base.duration, vespos, relative, nseg, iseg, rseg, xyz, tension.span(), m.buoy_int,
           m.buoy_real, current, v.wfm_count, v.wfm, v.fre.span(), v.dir.span(), kept, spectrum,
           sea, v.wfm_depth, m.x3ganc(c), m.anbot(c), m.ibotco(c), screen, ierr);
    // These returns do not pass through failed: VANADM itself was given the sea and the screen
    // unit. A positive status becomes -1, since callers expect 0 or a negative value.
    if (ierr < 0) return ierr;
    if (ierr != 0) return -1;

    // The last node is the top and the first the anchor, hence back() here and front() below.
    out.sigma = sig.back();
    out.significant = sigf.back();
    out.extreme = ext.back();
    out.tz = tzt.back();
    out.a_sigma = std::max(sig.front(), 0.0f);
    out.a_significant = std::max(sigf.front(), 0.0f);
    out.a_extreme = std::max(ext.front(), 0.0f);
    out.a_tz = tzt.front();
    out.node_tension.assign(tension.span().begin(), tension.span().end());
    out.reduction.assign(reduction.span().begin(), reduction.span().end());
    // The moves empty the local lists, so they must follow the reads of front() and back() above.
    out.node_sigma = std::move(sig);
    out.node_significant = std::move(sigf);
    out.node_extreme = std::move(ext);
    out.node_period = std::move(tzt);
    return 0;
}

// Multiplying by s lets one search serve both cases: for s = 1 it finds the largest total, for s =
// -1 the smallest. With s = -1, totals 400 and 200 compare as -400 and -200, so the node with 200
// governs.
void element_segment_tensions(const DynamicWf& wf, float s, std::span<const int> elements,
                              std::span<const float> strength, std::span<float> tseg, std::span<float> sfseg,
                              std::span<int> governing) {
    const int nodes = static_cast<int>(std::min(wf.node_tension.size(), wf.node_extreme.size()));
    int first = 1;
    for (std::size_t k = 0; k < elements.size() && k < tseg.size(); ++k) {
        // Neighbouring segments share their boundary node: 3 and 2 elements give nodes 1 to 4 and
        // 4 to 6. The limit keeps a too large element count within the node lists.
        const int last = std::min(first + std::max(elements[k], 0), nodes);
        int g = std::min(first, nodes);
        // Lower than any total, so the first node is taken even when its tension is 0.
        float best = -3.4028235e38f;
        for (int j = first; j <= last; ++j) {
            const float total = std::max(wf.node_tension[at(j)] + s * wf.node_extreme[at(j)], 0.0f);
            if (s * total > best) {
                best = s * total;
                g = j;
            }
        }
        governing[k] = g;
        // The second multiplication by s undoes the first and gives back the tension itself.
        tseg[k] = nodes >= 1 ? s * best : 0.0f;
        sfseg[k] = tseg[k] > 0.0f ? std::min(strength[k] / tseg[k], SAFETY_CAP) : SAFETY_CAP;
        first = last;
    }
}

void simplified_segment_rows(const DynamicWf& wf, float s, float tz, std::span<const float> tsb,
                             std::span<const float> trseg, FArray<float>& seg) {
    for (int k = 1; k <= static_cast<int>(std::min(tsb.size(), trseg.size())) && k <= seg.size2(); ++k) {
        const float base = tsb[at(k)], r = trseg[at(k)];
        // The base after the reduction, never below 0; the rows hold changes from this level.
        const float a = std::max(base - r, 0.0f);
        // The tension cannot fall below 0, so a slack line limits the change: base 100, r 20, s =
        // -1 and v = 150 give 0 - 80 = -80, not -150.
        const auto level = [&](float v) { return std::max(base + s * v - r, 0.0f) - a; };
        seg(TE_WF_STD, k) = std::fabs(level(wf.sigma));
        seg(TE_WF_SIG, k) = std::fabs(level(wf.significant));
        // Keeps its sign, so a minimum shows a negative change, while the two rows above are
        // magnitudes.
        seg(TE_WF_EXT, k) = level(wf.extreme);
        seg(TE_WF_TZ, k) = tz;
    }
}

void element_segment_rows(const DynamicWf& wf, float s, std::span<const int> governing, std::span<float> tseg,
                          FArray<float>& seg) {
    // The shortest list sets the limit, so one test of g covers every list read below.
    const std::size_t nodes = std::min({wf.node_tension.size(), wf.reduction.size(), wf.node_sigma.size(),
                                        wf.node_significant.size(), wf.node_extreme.size(), wf.node_period.size()});
    for (int k = 1; k <= static_cast<int>(std::min(governing.size(), tseg.size())) && k <= seg.size2(); ++k) {
        const int g = governing[at(k)];
        // A segment whose governing node is out of range keeps its rows and its tension as they
        // were.
        if (g < 1 || static_cast<std::size_t>(g) > nodes) continue;
        const float r = wf.reduction[at(g)], n0 = wf.node_tension[at(g)];
        const float b = std::max(n0 - r, 0.0f);
        const auto level = [&](float v) { return std::max(n0 + s * v - r, 0.0f) - b; };
        seg(TE_WF_STD, k) = std::fabs(level(wf.node_sigma[at(g)]));
        seg(TE_WF_SIG, k) = std::fabs(level(wf.node_significant[at(g)]));
        seg(TE_WF_EXT, k) = level(wf.node_extreme[at(g)]);
        seg(TE_WF_TZ, k) = wf.node_period[at(g)];
        // Changes the caller's tension in place, so a second call would subtract the reduction
        // again. The safety factors of element_segment_tensions were formed before this, from the
        // unreduced tension.
        tseg[at(k)] = std::max(tseg[at(k)] - r, 0.0f);
    }
}

}  // namespace pelhor
