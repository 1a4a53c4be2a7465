/*
 * Turns the motion spectrum at a line's fairlead into statistics of its dynamic tension. SIMPLEDYN
 * takes the transfer function from DYNLIN or from storage, squares it onto the motion spectrum and
 * draws the tension's moments and extreme from the product. DYNLIN reduces the line to one degree
 * of freedom by comparing two static configurations 2 sigma apart, and drag_search repeats DRGLIN
 * until the velocity assumed in the drag agrees with the one it causes. The drag coefficient and
 * velocity found there go back to SIMPLEDYN, where non_rayleigh_extreme may replace the Gaussian
 * extreme. Catenary data come from MOORING_DAT, statistical choices from STATPAR.
 */
#include "mooring/simplified_dynamics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "dialogue/switches.h"
#include "linestatics/catenary_line.h"
#include "linestatics/line_configuration.h"
#include "model/error_reporter.h"
#include "model/system_data.h"
#include "model/statpar.h"
#include "mooring/stored_transfer.h"
#include "numerics/geometry.h"
#include "numerics/interpolation.h"
#include "numerics/spectral.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

using fmt::E;
using fmt::F;
using fmt::I;

constexpr float GRAVITY = 9.81f;
// Stochastic linearisation of quadratic drag: E[|v| v] ~ sqrt(8/pi) sigma_v v.
constexpr float LINEARISATION = 1.595769f;

// Frequencies, segments and table points count from 1, while the spans and std::arrays start at 0.
std::size_t at(int i) { return static_cast<std::size_t>(i - 1); }

void banner(int unit) {
    unit_write(unit, "");
    unit_write(unit, "");
    unit_write(unit, std::string(7, ' ') + "***** ERROR IN ROUTINE DYNLIN *****");
    unit_write(unit, "");
}

void explain(int unit, const std::string& first, const std::string& second) {
    const std::string in(13, ' ');
    unit_write(unit, "");
    unit_write(unit, in + first);
    unit_write(unit, in + second);
}

// The strain of a stress in the segment's stress-strain points (0 below the first, extrapolated above).
float strain_at(const FArray<float>& rseg, int s, int nea, float stress) {
    // Ten points at most: DYNLIN refuses a larger nea first. The strains follow the stresses
    // directly, so with nea = 10 they end in row 29, which is why rseg must have 29 rows.
    std::array<float, 10> st{}, ep{};
    for (int k = 1; k <= nea; ++k) {
        st[at(k)] = rseg(9 + k, s);
        ep[at(k)] = rseg(9 + nea + k, s);
    }
    float e = 0.0f;
    TABINT(st, ep, nea, stress, 0.0f, 0.0f, 4, 1, e);
    return e;
}

// A static configuration of one line, as LICONF gives it.
struct Configuration {
    // Row 1 of coords runs horizontally from the fairlead towards the anchor and row 3 vertically
    // on the scale of zanch and zfair. Nodes count from the anchor end.
    FArray<float> coords, tension, angle, reduction;
    // x, tens, th and fangle also carry start values into the solver, so they are set before the
    // call.
    float x = 0, tens = 0, th = 0, tn = 0, tv = 0, susp = 0, grounded = 0, tanch = 0, fangle = 0;
    // The touch-down node; DYNLIN takes 0 as node 1, so that the whole line moves.
    int touchdown = 0;
};

// The configuration of line `iline` with its fairlead `c.x` m from the anchor horizontally, at depth
// zfair (anchor at zanch), without current; idefa as LICONF's. The simplified model takes the
// difference of two configurations 2 sigma apart, some centimetres to a metre: the catenary solver's
// 1 cm, enough for the characteristics, would be percents of that difference, and lines that mirror
// each other would land on different sides of it. A catenary line is therefore solved to `accuracy`;
// the element route meets the distance it is given. Status as LICONF's.
int configuration(int iline, int linpty, float rhow, float zanch, float zfair, float accuracy, int idefa,
                  Configuration& k, int iunit) {
    int status = 0;
    if (linpty == 2) {
        // This route reads the segments by line number from the system data, whereas DYNLIN takes
        // stiffness and mass from its iseg and rseg arguments. Both must describe the same line.
        MooringDat& m = MOORING_DAT;
        const int c = m.lichar(iline);
        const int nbuoy = std::clamp(SYSDIM.buoys_in_use, 0, MAX_BUOYS);
        status = LICON1(2, zanch, zfair, m.nseg(c), 0, m.ibotco(c), m.anbot(c), m.fric(c), m.seg_int, m.seg_real,
                        m.firstseg(c), nbuoy, m.buoy_int, m.buoy_real, 0, {}, {}, {}, rhow, k.coords, k.tension,
                        k.angle, k.reduction, k.x, k.tens, k.th, k.tv, k.susp, k.grounded, k.tanch, idefa, k.fangle,
                        k.touchdown, iunit, CatenaryAccuracy{accuracy, accuracy / 4.0f});
    } else {
        LICONF(iline, 2, zanch, zfair, 0, 0, {}, {}, {}, rhow, k.coords, k.tension, k.angle, k.reduction, k.x, k.tens,
               k.th, k.tn, k.tv, k.susp, k.grounded, k.tanch, idefa, k.fangle, k.touchdown, iunit, status);
    }
    // DYNLIN stops on a negative status only.
    return status;
}

}  // namespace

// One evaluation of the reduced model for an assumed velocity deviation x: the drag acts as linear
// damping b = c x, and upstv returns the velocity deviation that results. drag_search looks for
// the x at which the two agree.
void DRGLIN(float c, float mt, float mn, float ke, float kg, int nw, std::span<const float> w,
            std::span<const float> sx, float x, float& upstv, std::span<float> hre, std::span<float> him,
            std::span<float> sv) {
    const float b = c * x, k = ke + kg;
    float phi = 0.0f;
    // The frequencies must ascend: the phase found at one frequency enters the mass term of the
    // next, and the variance weights are differences of neighbours.
    for (int i = 1; i <= nw; ++i) {
        const float om = w[at(i)];
        // atan keeps phi within a quarter turn either way, so its cosine is not negative and the
        // root stays real.
        const float a = std::sqrt(mt * mt + mn * mn * std::cos(phi));
        const float d = ke - a * om * om;
        float h2 = 0.0f;
        if (d <= 0.0f) {
            // above the line's resonance the reduced model gives no velocity response
            hre[at(i)] = him[at(i)] = 0.0f;
            phi = 0.0f;
        } else {
            // The response is d / (k + i b om), split into real and imaginary parts. At rest (om =
            // 0) it is ke / (ke + kg), the geometric share of the motion.
            const float den = k * k + b * b * om * om;
            hre[at(i)] = d * k / den;
            him[at(i)] = -d * b * om / den;
            phi = std::atan(b * om / k);
            h2 = hre[at(i)] * hre[at(i)] + him[at(i)] * him[at(i)];
        }
        // Squared response times om squared gives the velocity spectrum, not the displacement
        // spectrum, because drag depends on velocity.
        sv[at(i)] = om * om * h2 * sx[at(i)];
    }
    // a single frequency spans no band: its velocity variance is 0
    double var = 0.0;
    if (nw >= 2) {
        for (int i = 1; i <= nw; ++i) {
            // Trapezoidal weights for uneven spacing: frequencies 0.2, 0.4 and 0.8 get 0.1, 0.3
            // and 0.2, together the band of 0.6.
            const float lo = w[at(std::max(i - 1, 1))], hi = w[at(std::min(i + 1, nw))];
            const float weight = i == 1 ? (w[1] - w[0]) / 2.0f : i == nw ? (w[at(nw)] - w[at(nw - 1)]) / 2.0f : (hi - lo) / 2.0f;
            var += static_cast<double>(weight) * sv[at(i)];
        }
    }
    upstv = static_cast<float>(std::sqrt(std::max(var, 0.0)));
}

// Root search by false position with a scaled retained end (the Pegasus rule). It returns the
// number of evaluations, or -1 after MAXITE. On success hre, him, sv and upstv belong to the last
// x tried, so DYNLIN can use them directly.
int drag_search(float c, float mt, float mn, float ke, float kg, int nw, std::span<const float> w,
                std::span<const float> sx, float sigma_g, float& upstv, std::span<float> hre, std::span<float> him,
                std::span<float> sv) {
    // assumed, not evaluated, end points around the root of f(x) = x - upstv(x)
    float xa = -0.01f * sigma_g, fa = -sigma_g, xb = sigma_g, fb = sigma_g;
    // The assumed ends put the first trial at 0.495 sigma_g: with sigma_g = 1, x = 1 - 1 * 1.01 /
    // 2.
    for (int n = 1; n <= MAXITE; ++n) {
        // without any motion velocity the bracket is empty: the one evaluation is at rest
        const float x = fb != fa ? xb - fb * (xb - xa) / (fb - fa) : 0.0f;
        DRGLIN(c, mt, mn, ke, kg, nw, w, sx, x, upstv, hre, him, sv);
        const float f = x - upstv;
        // Agreement within 1 percent of the velocity is enough; the absolute limit ends the search
        // when the velocity is practically zero.
        if (std::fabs(f) <= 1.0e-10f || std::fabs(f) <= 0.01f * std::fabs(upstv) || fb == fa) return n;
        if (fb * f > 0.0f)
            fa = fa * fb / (fb + f);
        else {
            // The sign changed, so the previous point becomes the opposite end. When it does not
            // change, the old end stays and its value shrinks, for example from -1 to -0.667 with
            // fb = 1 and f = 0.5; otherwise that end could hold the search back for many steps.
            xa = xb;
            fa = fb;
        }
        xb = x;
        fb = f;
    }
    return -1;
}

// Builds the transfer function h from fairlead motion to tension (N/m) at the nw frequencies. The
// steps depend on each other: static configurations, stiffnesses, geometry about the bottom point,
// mass and drag sums, then the drag search. tstat is overwritten with the solved static tension.
void DYNLIN(int iline, float rhow, float& tstat, float xhor, float beta, int nw, std::span<const float> w,
            std::span<const float> sx, float sigx, float tzx, int nseg, int nnel, int ibotco, float botang, float zfair,
            float zanch, const FArray<int>& iseg, const FArray<float>& rseg, int linpty, FArray<float>& xoff,
            FArray<float>& xsta, FArray<float>& toff, FArray<float>& tsta, FArray<float>& anod, std::span<float> h,
            float& gdampq, float& upstv, int iunit, int& ierr) {
    // Failure is assumed until the end, so each early return reports -1.
    ierr = -1;
    // The response arrays of the drag search have the fixed size MAXFRE.
    if (nw > MAXFRE) {
        banner(iunit);
        explain(iunit, "Number of frequencies greater than", "maximum number of frequencies ! MAXFRE =" + I(MAXFRE, 5));
        return;
    }
    // counts beyond the arrays handed in would be read past their ends
    if (nw < 0 || static_cast<std::size_t>(nw) > std::min({w.size(), sx.size(), h.size()}) || nseg < 1 ||
        nseg > std::min(iseg.size2(), rseg.size2()) || iseg.size1() < 5 || rseg.size1() < 29) {
        banner(iunit);
        explain(iunit, "Line data or frequency list inconsistent:", "NW =" + I(nw, 5) + "   NSEG =" + I(nseg, 5));
        return;
    }
    for (int s = 1; s <= nseg; ++s) {
        if (iseg(4, s) > 10 || iseg(2, s) < 0) {
            banner(iunit);
            explain(iunit, "Segment data out of range in segment" + I(s, 3),
                    "NEL =" + I(iseg(2, s), 6) + "   NEA =" + I(iseg(4, s), 6));
            return;
        }
    }
    const float two_sigma = 2.0f * sigx;
    (void)nnel;  // the configurations size their node arrays themselves

    // Static configuration, and the one with the fairlead moved by 2 sigma along beta, started from it:
    // the distance met to a hundred-thousandth of the step, not below what its single precision
    // resolves, and the anchor's depth to a quarter of that.
    const float x_moved = xhor + two_sigma * std::cos(beta), z_moved = zfair + two_sigma * std::sin(beta);
    const float resolution = std::nextafter(x_moved, std::numeric_limits<float>::infinity()) - x_moved;
    // For x_moved = 1000 m neighbouring floats lie 6.1e-5 m apart. With sigx = 1 m the step asks
    // for 2e-5 m, which cannot be resolved, so 6.1e-5 m is used. The catenary solver's default is
    // the upper limit.
    const float accuracy = std::min(std::max(1.0e-5f * two_sigma, resolution), CatenaryAccuracy{}.distance);
    Configuration sta, off;
    sta.x = xhor;
    sta.tens = tstat;
    if (configuration(iline, linpty, rhow, zanch, zfair, accuracy, 0, sta, iunit) < 0) {
        banner(iunit);
        return;
    }
    // The solved static state is the starting point here, so the static configuration must come
    // first.
    off.x = x_moved;
    off.fangle = sta.fangle;
    off.tens = sta.tens;
    off.th = sta.th;
    if (configuration(iline, linpty, rhow, zanch, z_moved, accuracy, 1, off, iunit) < 0) {
        banner(iunit);
        return;
    }
    // Only the node arrays are moved out; the scalars of both configurations remain valid below.
    // anod receives the angles of the moved configuration.
    xsta = std::move(sta.coords);
    tsta = std::move(sta.tension);
    xoff = std::move(off.coords);
    toff = std::move(off.tension);
    anod = std::move(off.angle);
    tstat = sta.tens;
    const float t2 = off.tens, susp_off = off.susp;
    const int touchdown_off = off.touchdown;
    // The two solutions may differ in node count, so indices are held to the shortest array.
    const int nodes = std::min({xsta.size2(), xoff.size2(), tsta.size1(), toff.size1()});

    // Elastic stiffness of the segments in series, at each segment's node farthest from the anchor.
    double flexibility = 0.0;
    float total_length = 0.0f;
    int j = 1;
    for (int s = 1; s <= nseg; ++s) {
        j = std::min(j + iseg(2, s), nodes);
        const float area = rseg(4, s) * PI_F * (rseg(2, s) / 2.0f) * (rseg(2, s) / 2.0f);
        const int nea = iseg(4, s);
        float e = rseg(3, s);
        // With two or more stress-strain points, and iseg(5, s) not 1, the modulus is the secant
        // between the segment's stresses in the two configurations, so it fits this size of
        // motion.
        if (nea >= 2 && iseg(5, s) != 1) {
            const float s1 = tsta(j) / area, s2 = toff(j) / area;
            const float e1 = strain_at(rseg, s, nea, s1), e2 = strain_at(rseg, s, nea, s2);
            // equal stresses have no secant: the segment's modulus stands
            if (e2 != e1) e = (s2 - s1) / (e2 - e1);
        }
        // Segments in series add their flexibilities L / (E A), so one soft segment can govern the
        // whole line.
        flexibility += static_cast<double>(rseg(1, s)) / (static_cast<double>(e) * area);
        total_length += rseg(1, s);
    }
    float ke = static_cast<float>(1.0 / flexibility);
    // The quasi-static stiffness kqs is ke and the geometric stiffness kg in series. With ke = 100
    // and kqs = 20, kg = 2000 / 80 = 25, and 100 * 25 / 125 gives 20 again.
    const float kqs = (t2 - tstat) / two_sigma;
    // Series springs are softer than either one, so ke must exceed kqs; at the limit kg would
    // divide by zero. The factor 1.001 makes kg 1001 times kqs.
    if (ke <= kqs) ke = 1.001f * kqs;
    const float kg = ke * kqs / (ke - kqs);
    // The part of the 2 sigma motion taken by the change of shape; for 100 and 25 it is 0.8 of it.
    const float xg = two_sigma * ke / (ke + kg);

    // Both configurations from the moved fairlead, then from the bottom reference point.
    for (int n = 1; n <= xsta.size2(); ++n) xsta(1, n) += two_sigma * std::cos(beta);
    // With a bottom, the reference point moves from the anchor along the bed slope by the length
    // not suspended in the moved configuration. Without one it stays at the anchor.
    float dxb = 0.0f, dzb = 0.0f;
    if (ibotco != 0) {
        const float lb = total_length - susp_off;
        dzb = lb * std::sin(botang);
        dxb = lb * std::cos(botang);
    }
    const float dzc = zanch - z_moved - dzb, dxc = x_moved - dxb;
    const float chord = std::sqrt(dxc * dxc + dzc * dzc);
    const float theta = std::atan2(dzc, dxc);
    // The moment of a unit fairlead motion about the bottom point, the same cross product as rn
    // and rt below. A sign common to both therefore cancels when the sums are divided by it.
    const float lever = chord * std::sin(-(theta + beta));
    // Motion along the chord turns the line about nothing: the one-degree model has no lever there.
    if (!(std::fabs(lever) >= 1.0e-6f * chord) || !(std::fabs(xg) >= 1.0e-6f * chord) || !std::isfinite(xg)) {
        banner(iunit);
        explain(iunit, "Simplified dynamic model not applicable: fairlead", "motion along the chord of the line");
        return;
    }
    // Now the origin is the bottom point, with x towards the fairlead and z measured upward from
    // the anchor's level less dzb. The static nodes were shifted to the moved fairlead first, so
    // the node differences are the true displacements. The caller receives the coordinates in
    // these axes.
    for (FArray<float>* cfg : {&xsta, &xoff})
        for (int n = 1; n <= cfg->size2(); ++n) {
            (*cfg)(1, n) = x_moved - (*cfg)(1, n) - dxb;
            (*cfg)(3, n) = zanch - (*cfg)(3, n) - dzb;
        }

    // Mass, added mass and drag of the deflection shape, element by element above the touch-down.
    const int ntd = touchdown_off == 0 ? 1 : touchdown_off;
    double sum_n = 0.0, sum_t = 0.0, sum_c = 0.0;
    int i = 0, cumulative = 0;
    for (int s = 1; s <= nseg; ++s) {
        const int nel = iseg(2, s);
        cumulative += nel;
        // Elements on the bed are still counted in i. With segments of 10 and 20 elements and
        // touch-down at node 15, the first segment is passed over and the second starts
        // contributing at element 15.
        if (ntd > cumulative || nel == 0) {
            i += nel;
            continue;
        }
        const float len = rseg(1, s) / static_cast<float>(nel);
        // A factor of 0 means not given and counts as 1, which also avoids a division by zero.
        const float watfac = rseg(6, s) != 0.0f ? rseg(6, s) : 1.0f;
        const float mass = rseg(5, s) / (GRAVITY * watfac);
        // Mass including the displaced water, used for motion across the line despite its name;
        // motion along the line uses the plain mass. With 1000 N/m and watfac 0.87 the plain mass
        // is 117.2 kg/m and this one 132.4 kg/m.
        const float mass_t = rseg(5, s) * (2.0f - watfac) / (GRAVITY * watfac);
        double sn = 0.0, stt = 0.0, snn = 0.0, stt2 = 0.0;
        for (int e = 1; e <= nel; ++e) {
            ++i;
            if (i < ntd || i + 1 > nodes) continue;
            const float mxo = 0.5f * (xoff(1, i) + xoff(1, i + 1)), mzo = 0.5f * (xoff(3, i) + xoff(3, i + 1));
            const float xm = 0.5f * (xsta(1, i) + xsta(1, i + 1)), zm = 0.5f * (xsta(3, i) + xsta(3, i + 1));
            const float dx = mxo - xm, dz = mzo - zm;
            // The tangent is the average of both configurations, so neither end of the motion is
            // favoured.
            float tx = 0.5f * ((xoff(1, i + 1) - xoff(1, i)) + (xsta(1, i + 1) - xsta(1, i)));
            float tz = 0.5f * ((xoff(3, i + 1) - xoff(3, i)) + (xsta(3, i + 1) - xsta(3, i)));
            const float tl = std::sqrt(tx * tx + tz * tz);
            if (tl > 0.0f) {
                tx /= tl;
                tz /= tl;
            }
            // The element's displacement splits into p along the tangent and d across it. d
            // carries no sign; the direction nx, nz holds it, and so does the moment arm rn.
            const float p = dx * tx + dz * tz;
            const float nx0 = dx - p * tx, nz0 = dz - p * tz;
            const float d = std::sqrt(nx0 * nx0 + nz0 * nz0);
            const float nx = d > 0.0f ? nx0 / d : 0.0f, nz = d > 0.0f ? nz0 / d : 0.0f;
            const float rn = nz * xm - nx * zm, rt = tz * xm - tx * zm;
            sn += static_cast<double>(d) * rn;
            stt += static_cast<double>(p) * rt;
            snn += static_cast<double>(d) * d * rn;
            stt2 += static_cast<double>(p) * p * rt;
        }
        sum_n += sn * mass_t * len;
        sum_t += stt * mass * len;
        // Drag grows with the square of the velocity, so its sums use squared displacements,
        // weighted by the normal and tangential coefficients and the diameter.
        sum_c += (snn * rseg(7, s) + stt2 * rseg(8, s)) * rseg(2, s) * len;
    }

    // The reduced model and its drag linearisation.
    const float mn = static_cast<float>(sum_n / (static_cast<double>(xg) * lever));
    const float mt = static_cast<float>(sum_t / (static_cast<double>(two_sigma) * lever));
    float c = static_cast<float>(rhow / 2.0 * LINEARISATION * sum_c / (static_cast<double>(xg) * xg * lever));
    if (c < 0.0f) c = 0.0f;
    const float sigma_v = tzx > 0.0f ? 2.0f * PI_F * sigx / tzx : 0.0f;
    // Only the geometric share of the fairlead velocity drives the drag. With sigx = 1 m, tzx = 10
    // s and a share of 0.8 it is 0.628 * 0.8 = 0.50 m/s.
    const float sigma_g = sigma_v * ke / (ke + kg);
    std::array<float, MAXFRE> hre{}, him{}, sv{};
    if (drag_search(c, mt, mn, ke, kg, nw, w, sx, sigma_g, upstv, hre, him, sv) < 0) {
        banner(iunit);
        explain(iunit, "Number of iterations when linearizing", "dragforces exceeded !  MAXITE =" + I(MAXITE, 3));
        return;
    }
    // The linearisation factor is taken out again, because the extreme value needs the quadratic
    // drag coefficient.
    gdampq = c / LINEARISATION;
    for (int k = 1; k <= nw; ++k) {
        // What the change of shape does not follow must be stretched, so the tension is ke times
        // the remainder 1 - H. At zero frequency with ke = 100 and kg = 25 this is 100 * (1 - 0.8)
        // = 20, the quasi-static stiffness; without velocity response it is the full ke.
        const float re = 1.0f - hre[at(k)], im = him[at(k)];
        h[at(k)] = ke * std::sqrt(re * re + im * im);
    }
    ierr = 0;
}

// Extreme of a tension whose peaks are partly governed by quadratic drag, for a drag amplitude a
// and total standard deviation s. Peaks below the level q0 follow the Gaussian form, those above
// it an exponential tail.
NonRayleigh non_rayleigh_extreme(float a, float s, float tz, float durat) {
    NonRayleigh r;
    // Drag contributes a variance of 3 a squared, since the fourth moment of a unit Gaussian
    // velocity is 3. If it uses up the whole variance, the ratio dconst is set to a very large
    // value.
    const float radicand = s * s - 3.0f * a * a;
    r.dconst = radicand > 0.0f ? a / std::sqrt(radicand) : 1.0e10f;
    r.rnmax = tz > 0.0f ? durat / tz : 0.0f;
    // a duration of at most one cycle has no extreme level (the logarithm below changes sign)
    if (!(r.rnmax > 1.0f)) return r;
    r.fq = 1.0f - 1.0f / r.rnmax;
    const float c = r.dconst;
    const float root = std::sqrt(1.0f + 3.0f * c * c);
    r.q0 = c > 0.0f ? 1.0f / (2.0f * c * root) : 1.0e10f;
    const float l = 2.0f * std::log(1.0f - r.fq);
    // The tail formula is tried first and holds only from q0 upward; the two formulas meet there.
    // Without drag the second applies: 1000 cycles give sqrt(2 ln 1000) = 3.72 standard
    // deviations.
    r.qq = r.q0 / 2.0f - l * c / root;
    if (r.qq < r.q0) r.qq = std::sqrt(-l / (1.0f + 3.0f * c * c));
    r.extreme = r.qq * s;
    return r;
}

void SIMPLEDYN(int iline, const UnitList& iounit, int itrsrc, int iprint, int iuprt, float& tstat, float beta,
               float xhor, float sigx, float tzx, float durat, int nw, std::span<const float> w,
               std::span<const float> sx, const FArray<int>& iseg, const FArray<float>& rseg, int linpty, int nseg,
               int nnel, int ibotco, float botang, float zfair, float zanch, float& sigt, float& signt, float& extt,
               float& tzt, int& ierr) {
    ierr = 0;
    const int screen = iounit(2);
    // Motion below 2 cm counts as no dynamic tension. This is a normal result with ierr 0, and the
    // period of the motion is handed on.
    if (sigx < 0.02f) {
        sigt = signt = extt = 0.0f;
        tzt = tzx;
        return;
    }
    if (nw < 0 || static_cast<std::size_t>(nw) > std::min(w.size(), sx.size())) {
        PELERR("SIMPLEDYN", 3, "Number of frequencies beyond the spectrum: NW=" + I(nw, 6), SEV_ERROR, screen);
        ierr = -1;
        return;
    }
    std::vector<float> h(static_cast<std::size_t>(nw)), st(static_cast<std::size_t>(nw));
    float gdampq = 0.0f, upstv = 0.0f;
    if (itrsrc == 0) {
        FArray<float> xoff, xsta, toff, tsta, anod;
        DYNLIN(iline, 1025.0f, tstat, xhor, beta, nw, w, sx, sigx, tzx, nseg, nnel, ibotco, botang, zfair, zanch, iseg,
               rseg, linpty, xoff, xsta, toff, tsta, anod, h, gdampq, upstv, screen, ierr);
        if (ierr < 0) return;
    } else if (itrsrc == 1) {
        TRFFIL(iline, iounit(1), iounit(11), iprint, iuprt, tstat, sigx, zanch - zfair, w, nw, h, ierr);
        if (ierr < 0) return;
    } else {
        PELERR("SIMPLEDYN", 2, "Parameter ITRFIL out of allowable range: ITRFIL=" + I(itrsrc, 2), SEV_ERROR, screen);
        ierr = -1;
        return;
    }
    // A linear system scales the spectrum by the square of its transfer function, here to N
    // squared per rad/s.
    for (int i = 1; i <= nw; ++i) st[at(i)] = h[at(i)] * h[at(i)] * sx[at(i)];

    if (iprint == 1) {
        const std::string in(10, ' ');
        unit_write(iuprt, "");
        unit_write(iuprt, in + "Transfer function for line" + I(iline, 3));
        unit_write(iuprt, in + "Tension =" + F(tstat / 1000.0f, 7, 1) + " kN    St. dev. of motion =" + F(sigx, 6, 2) +
                              " m   Depth =" + F(zanch - zfair, 5, 0) + " m");
        unit_write(iuprt, "");
        unit_write(iuprt, in + "Frequency   Motion spec.       Transf.     Tens. spec.");
        unit_write(iuprt, in + " rad/s      m**2/(rad/s)        kN/m       kN**2/(rad/s)");
        for (int i = 1; i <= nw; ++i)
            unit_write(iuprt, std::string(5, ' ') + E(w[at(i)], 15, 5) + E(sx[at(i)], 15, 5) +
                                  E(h[at(i)] / 1000.0f, 15, 5) + E(st[at(i)] / 1.0e6f, 15, 5));
    }

    float m0 = 0, m1 = 0, m2 = 0, m4 = 0, eps2 = 0, q = 0;
    SPMOM(st, w, nw, m0, m1, m2, m4, eps2, q);
    sigt = std::sqrt(std::max(m0, 0.0f));
    STEXTR(STATPAR.ISTATE(IEXTYP), STATPAR.QUANTILE, PI_F, m0, m2, m4, durat, signt, extt, tzt);
    // The period divides the duration below, so it must not be 0.
    if (tzt == 0.0f) tzt = 1.0f;

    // The drag values exist only when DYNLIN has run; with a stored transfer function the extreme
    // from STEXTR stands.
    if (STATPAR.ISTATE(IRAYWF) == 0 && itrsrc == 0) {
        const NonRayleigh r = non_rayleigh_extreme(upstv * upstv * gdampq, sigt, tzt, durat);
        // over at most one cycle the Gaussian extreme stands
        if (r.rnmax <= 1.0f) return;
        if (TEPUGSW(SW_RESULT) >= 5) {
            const auto trace = [&](const char* label, float v) { unit_write(screen, std::string(label) + fmt::G(v, 15, 7)); };
            trace(" GDAMPQ = ", gdampq);
            trace(" UPSTV = ", upstv);
            trace(" DCONST = ", r.dconst);
            trace(" RNMAX = ", r.rnmax);
            trace(" FQ     = ", r.fq);
            trace(" Q0    = ", r.q0);
            trace(" QQ     = ", r.qq);
            trace(" ETENEW= ", r.extreme / 1000.0f);
            trace(" ETEOLD = ", extt / 1000.0f);
        }
        // Only the extreme is replaced; sigt, signt and tzt keep their values from the spectrum.
        extt = r.extreme;
    }
}

}  // namespace pelhor
