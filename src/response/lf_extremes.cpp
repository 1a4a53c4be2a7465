/*
 * Computes the extreme low-frequency motion for each requested component by treating wind-gust and
 * slow-drift responses separately and joining them at the end. EXTCTS takes the wind part from
 * modal covariances, then sweeps a frequency grid, solving the dynamic system at each point to
 * integrate the drift response spectra. The grid comes from resonance_bands, which marks the
 * narrow peaks, and response_grid, which steps finely across them and coarsely elsewhere. The
 * bandwidths of force and response then set the Gumbel law that gives the drift extreme. The sweep
 * relies on ascending frequencies, because its interpolation index and trapezoidal sums carry over
 * from one grid point to the next.
 */
#include "response/lf_extremes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dialogue/switches.h"
#include "model/error_reporter.h"
#include "model/io_units.h"
#include "model/statpar.h"
#include "numerics/lapack.h"
#include "numerics/spectral.h"
#include "response/covariance_transform.h"
#include "response/lf_covariance.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

using Complex = std::complex<float>;

constexpr float pi = 3.14159265f;
constexpr float coarse_ratio = 1.1220185f;  // twenty steps per decade
// Keeps the steps moving in a band of no width: an undamped mode has upper equal to lower, so the
// tenth root of their ratio would be 1 and the frequency would never advance.
constexpr float least_band_ratio = 1.0001f;
// Also brings the 1e10 that EXTCTS sets for a response without bandwidth back into the range of
// the extreme law.
constexpr float ratio_cap = 80.0f;

// Only reports and sets the status; the caller has to return by itself.
void fail(int number, const std::string& text, int unit, int& status) {
    PELERR("EXTCTS", number, text, SEV_ERROR, unit);
    status = -1;
}

// The third extent must be 1, so a spectrum array (frequency, p, q) passed as a matrix is refused.
bool square(const FArray<float>& a, int n) { return a.extent(1) == n && a.extent(2) == n && a.extent(3) == 1; }

// An empty span gives false, so an empty point or empty angles count as no shift or turn.
bool any_beyond(std::span<const float> v, float limit) {
    for (float x : v)
        if (std::abs(x) > limit) return true;
    return false;
}

}  // namespace

// The result is the width of a flat spectrum with the same two integrals. For x = {0, 3} and s =
// {2, 2}, p = 6 and r = 12, giving 36 / 12 = 3. The shortest of m and the two spans limits the
// sum, and scaling s leaves the result unchanged.
float SPBWID(int m, std::span<const float> x, std::span<const float> s) {
    double p = 0.0, r = 0.0;
    const int count = std::min({m, static_cast<int>(x.size()), static_cast<int>(s.size())});
    for (int k = 1; k < count; ++k) {
        const double a = s[static_cast<std::size_t>(k - 1)], b = s[static_cast<std::size_t>(k)];
        const double dx = static_cast<double>(x[static_cast<std::size_t>(k)]) - x[static_cast<std::size_t>(k - 1)];
        p += 0.5 * (a + b) * dx;
        r += 0.5 * (a * a + b * b) * dx;
    }
    return r == 0.0 ? 0.0f : static_cast<float>(p * p / r);
}

// At r = 1 the terms reduce to u1 = 0, u2 = 1 and u5 = u9 = 1, so alpha = sigma ln(maxima) and
// beta = sigma: 4.605 and 1 for sigma 1 and 100 maxima. The logarithm needs maxima above 0; EXTCTS
// passes at least 2.
Gumbel drift_extreme_law(float r, float sigma, float maxima) {
    r = std::min(r, ratio_cap);
    const float u1 = (r - 1.0f) / (r + 1.0f);
    const float u2 = 2.0f * std::sqrt(r) / (r + 1.0f);
    const float u3 = std::sqrt(r) + 4.0f + u2;
    const float u4 = 2.0f * u1 * (r - 1.0f) * (r - 1.0f) / (3.0f * u3 * u3 * u3);
    const float u5 = 1.0f / (1.0f / u2 - u4);
    const float u6 = (3.0f * u3 - 2.0f * u2) / u3;
    const float u7 = (r - 1.0f) / u3;
    const float u8 = u1 * u7 * u7 * u6 / 3.0f;
    const float u9 = 1.0f + 0.8f * u1 * r - u8;
    Gumbel law;
    // a ratio of 0 (no drift force bandwidth) gives u2 = 0 and no spread: the law collapses at 0
    if (!(u2 > 0.0f)) return law;
    law.alpha = sigma * (u5 * (std::log(maxima) + u9) - std::sqrt(r));
    law.beta = sigma * u5;
    return law;
}

float gumbel_extreme(const Gumbel& law, int kind, float quantile) {
    switch (kind) {
    case 0: return law.alpha + 0.577f * law.beta;
    case 1: return law.alpha;
    // The quantile must lie strictly between 0 and 1 for both logarithms to be finite. For 0.9 the
    // inner one gives 0.105, and the result is alpha + 2.25 beta.
    case 2: return law.alpha - law.beta * std::log(-std::log(quantile));
    default: return 0.0f;
    }
}

// With e_d = 5 and e_g = 4 the result is 5 along the mean drift force, 4 across it and 3 against
// it.
float drift_extreme_along(float e_d, float e_g, float a1, float theta_d) {
    return e_g + std::cos(theta_d - a1) * std::abs(e_d - e_g);
}

std::vector<ResonanceBand> resonance_bands(const FArray<Complex>& lambda, float& w_min, float& w_max) {
    w_max = 0.0f;
    // Starts above any expected frequency so that the first mode replaces it.
    w_min = 1e10f;
    std::vector<ResonanceBand> bands;
    for (int j = 1; j <= lambda.extent(1); ++j) {
        const Complex l = lambda(j);
        float w = 0.0f;
        // A real eigenvalue is a mode that does not oscillate: it widens the frequency range but
        // gets no band, having no resonance peak to resolve.
        if (l.imag() == 0.0f) {
            w = std::abs(l.real());
        } else {
            // the second member of a conjugate pair (negative imaginary part) repeats the first
            if (l.imag() < 0.0f) continue;
            w = std::abs(l);
            // The modulus of a complex eigenvalue is the undamped natural frequency, and the real
            // part over it is the damping ratio. At w = 1 and zeta = 0.05 the band runs from
            // sqrt(0.8268) = 0.909 to sqrt(1.1732) = 1.083. The limit of 0.1 below also keeps the
            // first root real, which would fail above about 0.289.
            const float zeta = std::abs(l.real()) / w;
            if (zeta < 0.1f)
                bands.push_back({w, w * std::sqrt(1.0f - 3.4641016f * zeta), w * std::sqrt(1.0f + 3.4641016f * zeta)});
        }
        w_max = std::max(w_max, w);
        w_min = std::min(w_min, w);
    }
    const std::size_t count = bands.size();
    // The overlap step below compares neighbours only, and response_grid walks the bands once
    // upwards, so both need this order.
    for (std::size_t p = 0; p + 1 < count; ++p)
        for (std::size_t q = p + 1; q < count; ++q)
            if (bands[q].natural < bands[p].natural) std::swap(bands[p], bands[q]);
    for (std::size_t k = 0; k + 1 < count; ++k)
        if (bands[k].upper > bands[k + 1].lower) {
            // Edges 1.2 and 1.0 both become 1.095, so the two bands meet without covering any
            // frequency twice.
            const float mean = std::sqrt(bands[k].upper * bands[k + 1].lower);
            bands[k].upper = mean;
            bands[k + 1].lower = mean;
        }
    // neighbours of very different damping can leave a band with its upper edge below its lower one:
    // stepping through it would run the grid backwards (an undamped mode keeps its band of no width)
    std::erase_if(bands, [](const ResonanceBand& b) { return b.upper < b.lower; });
    return bands;
}

ResponseGrid response_grid(std::span<const ResonanceBand> bands, float w_start, float w_end) {
    ResponseGrid grid;
    float ratio = coarse_ratio;
    // One coarse step below the start, so that the first product with the ratio lands on w_start
    // itself.
    float previous = w_start / coarse_ratio;
    grid.before = previous;
    std::size_t m = 0;
    bool in_band = false, last = false;
    // every pass either adds a frequency at least 1.0001 times the one before, or leaves a band
    for (long guard = 0; guard < 10000000L; ++guard) {
        float w = previous * ratio;
        if (!in_band) {
            // a band that lies wholly below the frequency reached is passed over
            while (m < bands.size() && !(bands[m].upper > previous)) ++m;
            // Tests the step about to be taken, so a coarse step cannot jump over a narrow band.
            if (m < bands.size() && w > bands[m].lower) {
                in_band = true;
                const float from = std::max(bands[m].lower, previous);
                // The tenth root makes ten equal ratio steps from the entry point to the upper
                // edge: for 0.909 to 1.083 the ratio is about 1.0176. Entry is at the lower edge,
                // or one fine step past the frequency already reached if that lies inside the
                // band.
                ratio = std::max(std::pow(bands[m].upper / from, 0.1f), least_band_ratio);
                w = bands[m].lower > previous ? bands[m].lower : previous * ratio;
            }
        }
        if (w > w_end) last = true;
        if (last) w = w_end;
        // The half-step allowance keeps the tenth step in the band when rounding puts it slightly
        // above the upper edge.
        if (in_band && w > bands[m].upper + (w - previous) / 2.0f) {
            // Coarse steps resume from the upper edge or the last stored frequency, whichever is
            // greater, so the grid does not step back. No frequency is stored in this pass; if the
            // end was already reached, `last` stays set and the next pass stores w_end.
            previous = grid.w.empty() ? std::max(bands[m].upper, previous) : std::max(bands[m].upper, grid.w.back());
            ratio = coarse_ratio;
            in_band = false;
            ++m;
            continue;
        }
        // If w_end lies below the starting value, the first interval gets zero width instead of a
        // negative one.
        if (grid.w.empty()) grid.before = std::min(grid.before, w);
        grid.w.push_back(w);
        if (last) break;
        previous = w;
    }
    return grid;
}

void EXTCTS(int unit, int nresp, const FArray<float>& m, const FArray<float>& b, const FArray<float>& k,
            const FArray<Complex>& lambda, const FArray<Complex>& phi, const FArray<Complex>& gamma,
            const FArray<float>& s_drift, const FArray<float>& s_wind, std::span<const float> w,
            std::span<const float> point, std::span<const float> angles, std::span<const float> sigma, float t,
            float theta_d, std::span<const float> position, std::span<float> extremes, std::span<float> bandwidths,
            std::span<float> peaks, int& status) {
    const int n = static_cast<int>(position.size());
    const int n2 = 2 * n;
    const int nf = static_cast<int>(w.size());
    status = 0;
    const int ifile = TEPUGSW(3);
    if ((nresp != 1 && nresp != 2 && nresp != 3 && nresp != 6) || nresp > n) {
        fail(1, "Impermissible number of motions:" + fmt::I(nresp, 3), unit, status);
        return;
    }
    const auto size = static_cast<std::size_t>(nresp);
    // a model, spectra or result arrays smaller than the motions asked for would be read or written out of bounds
    if ((n != 3 && n != 6) || !square(m, n) || !square(b, n) || !square(k, n) || lambda.extent(1) != n2 ||
        phi.extent(1) != n2 || phi.extent(2) != n2 || gamma.extent(1) != n2 || gamma.extent(2) != n || nf < 1 ||
        s_drift.extent(1) != nf || s_drift.extent(2) != n || s_drift.extent(3) != n || s_wind.extent(1) != nf ||
        s_wind.extent(2) != n || s_wind.extent(3) != n || sigma.size() < size || extremes.size() < size ||
        bandwidths.size() < size || peaks.size() < size) {
        fail(6, "Sizes of the LF model, force spectra and results do not match", unit, status);
        return;
    }
    const int kind = STATPAR.ISTATE(IEXTYP);
    const float quantile = STATPAR.QUANTILE;

    // Wind-gust part: Gaussian, from the modal covariances at the point and direction.
    FArray<Complex> z;
    // The spectra are integrated against the modal data in closed form here, so the wind part does
    // not need the frequency grid used for the drift part.
    MODCOV(lambda, gamma, s_wind, w, z);
    FArray<float> cp, cv;
    state_covariances(phi, z, cp, cv);
    int tstatus = 0;
    // Changes cp in place, so from here on its diagonal holds variances at the point and along the
    // turned axes, the same frame as sigma.
    COVTRF(point, angles, cp, tstatus);
    if (tstatus >= 0) COVTRF(point, angles, cv, tstatus);
    if (tstatus < 0) {
        fail(2, "From COVTRF: Number of degrees of freedom:" + fmt::I(n, 3), unit, status);
        return;
    }
    std::vector<float> e_wind(size), e_drift(size);
    for (int i = 1; i <= nresp; ++i) {
        float hs = 0.0f, tz = 0.0f;
        // Position and velocity variance together describe the Gaussian motion; hs and tz are
        // outputs not used further.
        STEXTR(kind, quantile, pi, cp(i, i), cv(i, i), 0.0f, t, hs, e_wind[static_cast<std::size_t>(i - 1)], tz);
    }

    // The model and the drift force at the point and direction.
    FArray<float> mm = m, bb = b, kk = k, sd = s_drift;
    if (any_beyond(point, 1e-4f) || any_beyond(angles, 1e-4f)) {
        int mstatus = 0;
        MODTRF(point, angles, mm, bb, kk, mstatus);
        if (mstatus < 0) {
            fail(3, "From MODTRF: Number of degrees of freedom:" + fmt::I(n, 3), unit, status);
            return;
        }
        SPCTRF(point, angles, sd, mstatus);
        if (mstatus < 0) {
            fail(5, "From SPCTRF: Number of degrees of freedom:" + fmt::I(n, 3), unit, status);
            return;
        }
    }
    std::vector<float> force_width(size);
    // Uses the transformed spectrum, so each force bandwidth belongs to the same axis as the
    // response bandwidth it is later divided by.
    for (int i = 1; i <= nresp; ++i) force_width[static_cast<std::size_t>(i - 1)] = SPBWID(nf, w, sd.column(i, i));

    // Response spectra on a grid that resolves every lightly damped mode.
    float w_min = 0.0f, w_max = 0.0f;
    const std::vector<ResonanceBand> bands = resonance_bands(lambda, w_min, w_max);
    // Stopping at the last tabulated frequency keeps the interpolation below within the drift
    // spectrum's table.
    const float w_end = std::min(10.0f * w_max, w[static_cast<std::size_t>(nf - 1)]);
    float w_start = w_min / 10.0f;
    // a mode at (or next to) frequency 0 would hold the geometric steps at 0
    if (!(w_start > 1e-6f * w_end)) w_start = 1e-6f * w_end;
    const ResponseGrid grid = response_grid(bands, w_start, w_end);

    std::vector<double> p_sum(size, 0.0), r_sum(size, 0.0);
    std::vector<float> previous(size, 0.0f), peak(size, 0.0f);
    FArray<Complex> d(n, n), h(n, n);
    FArray<float> sf(n, n);
    std::vector<int> ipiv(static_cast<std::size_t>(n));
    // Carried across grid points: it ends at the first tabulated frequency above wg, or at nf, and
    // never moves back.
    int ks = 1;
    float w_prev = grid.before;
    for (const float wg : grid.w) {
        for (int j = 1; j <= n; ++j)
            for (int i = 1; i <= n; ++i) {
                // The dynamic stiffness K - w^2 M + i w B. CGESV overwrites it with its factors
                // and turns the identity in h into the inverse, the transfer function, so both
                // must be refilled at every frequency.
                d(i, j) = Complex(kk(i, j) - wg * wg * mm(i, j), wg * bb(i, j));
                h(i, j) = Complex(i == j ? 1.0f : 0.0f, 0.0f);
            }
        int info = 0;
        CGESV(n, n, d.span(), n, ipiv, h.span(), n, info);
        // Peak frequencies found at earlier grid points have already been written to the caller's
        // array when this return is taken.
        if (info != 0) {
            fail(4, "Singularity in LF-motion transfer function", unit, status);
            return;
        }
        // the drift force spectrum linear between its frequencies
        while (ks < nf && !(wg < w[static_cast<std::size_t>(ks - 1)])) ++ks;
        // Below the first tabulated frequency the spectrum is held at its first value; a table of
        // one frequency also ends up here.
        if (ks == 1) {
            for (int q = 1; q <= n; ++q)
                for (int p = 1; p <= n; ++p) sf(p, q) = sd(1, p, q);
        } else {
            const float w0 = w[static_cast<std::size_t>(ks - 2)], w1 = w[static_cast<std::size_t>(ks - 1)];
            // For w0 = 0.1, w1 = 0.2 and wg = 0.125, f is 0.25, so three quarters of the lower
            // entry and one quarter of the upper are taken.
            const float f = (wg - w0) / (w1 - w0);
            for (int q = 1; q <= n; ++q)
                for (int p = 1; p <= n; ++p) sf(p, q) = (1.0f - f) * sd(ks - 1, p, q) + f * sd(ks, p, q);
        }
        for (int i = 1; i <= nresp; ++i) {
            // S_X(i, i) = sum_pq H(i, p) S(p, q) conj(H(i, q))
            Complex sx(0.0f, 0.0f);
            for (int q = 1; q <= n; ++q) {
                Complex hs(0.0f, 0.0f);
                for (int p = 1; p <= n; ++p) hs += h(i, p) * sf(p, q);
                sx += hs * std::conj(h(i, q));
            }
            // The modulus turns the complex sum into a real spectrum value; for a symmetric force
            // matrix the imaginary part is only round-off.
            const float v = std::abs(sx);
            const auto c = static_cast<std::size_t>(i - 1);
            // The strict comparison keeps the lowest frequency among equal peaks.
            if (v > peak[c]) {
                peaks[c] = wg;
                peak[c] = v;
            }
            // The same two trapezoidal integrals as in SPBWID, accumulated during the sweep so
            // that no response spectrum has to be stored. The first interval rises from 0 at
            // grid.before.
            p_sum[c] += static_cast<double>(v + previous[c]) * (wg - w_prev) / 2.0;
            r_sum[c] += (static_cast<double>(v) * v + static_cast<double>(previous[c]) * previous[c]) * (wg - w_prev) / 2.0;
            previous[c] = v;
        }
        w_prev = wg;
    }
    std::vector<float> response_width(size);
    for (std::size_t c = 0; c < size; ++c)
        response_width[c] = r_sum[c] == 0.0 ? 0.0f : static_cast<float>(p_sum[c] * p_sum[c] / r_sum[c]);

    // A component without drift force bandwidth takes the mean of all.
    float mean_width = 0.0f;
    for (float x : force_width) mean_width += x;
    // Zero widths count in the mean: 0.3, 0 and 0.3 give 0.2. If all are zero the mean is zero
    // too, and the ratio below becomes 0.
    mean_width /= static_cast<float>(nresp);
    for (float& x : force_width)
        if (x == 0.0f) x = mean_width;

    const int report = IOUNITS.units(4);
    for (int i = 1; i <= nresp; ++i) {
        const auto c = static_cast<std::size_t>(i - 1);
        float r = force_width[c] == 0.0f ? 0.0f : response_width[c] == 0.0f ? 1e10f : force_width[c] / response_width[c];
        // A width of 0.01 rad/s over 10800 s gives 34.4 maxima. The floor of 2 keeps the logarithm
        // in the extreme law positive for short durations or a response without width.
        const float maxima = std::max(2.0f * t * response_width[c] / (2.0f * pi), 2.0f);
        r = std::min(r, ratio_cap);
        if (ifile >= 3) {
            unit_write(report, "");
            unit_write(report, "");
            unit_write(report, " " + std::string(44, '*'));
            unit_write(report, "   Motion component     :" + fmt::I(i, 12));
            unit_write(report, "   Number of LF maxima  :" + fmt::F(maxima, 12, 2));
            unit_write(report, "   Bandwidth of force   :" + fmt::F(force_width[c], 12, 4));
            unit_write(report, "   Bandwidth of response:" + fmt::F(response_width[c], 12, 4));
            unit_write(report, "   Bandwidth ratio      :" + fmt::F(r, 12, 3));
            unit_write(report, " " + std::string(44, '*'));
        }
        // the drift response is what the wind gusts leave of the total variance
        const float s_total = sigma[c];
        // A total deviation of 5 and a wind variance of 9 leave sqrt(25 - 9) = 4 for the drift.
        // The absolute value keeps the root real when the wind variance is the larger.
        const float sd_drift = std::sqrt(std::abs(s_total * s_total - cp(i, i)));
        e_drift[c] = gumbel_extreme(drift_extreme_law(r, sd_drift, maxima), kind, quantile);
        if (nresp == 1) {
            const float m0 = sd_drift * sd_drift;
            // Chosen so that nu t / (2 pi) equals maxima: with m0 nu^2 as velocity variance, the
            // Gaussian comparison motion has as many cycles in t as the drift response has maxima.
            const float nu = 2.0f * pi * maxima / t;
            float hs = 0.0f, tz = 0.0f, e_gauss = 0.0f;
            STEXTR(kind, quantile, pi, m0, m0 * nu * nu, 0.0f, t, hs, e_gauss, tz);
            e_drift[c] = drift_extreme_along(e_drift[c], e_gauss, angles.empty() ? 0.0f : angles[0], theta_d);
        }
    }
    for (std::size_t c = 0; c < size; ++c) {
        // Written only after every failing return has been passed. Wind and drift extremes of 3
        // and 4 combine to 5.
        extremes[c] = std::sqrt(e_wind[c] * e_wind[c] + e_drift[c] * e_drift[c]);
        bandwidths[c] = response_width[c];
    }
}

}  // namespace pelhor
