#include "response/lf_linearisation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <vector>

#include "model/error_reporter.h"
#include "response/gauss_hermite.h"
#include "response/lf_covariance.h"
#include "response/run_state.h"
#include "services/format.h"

namespace pelhor {

ResponseRunState RESPONSE_RUN;

namespace {

constexpr int max_passes = 100;
constexpr float convergence_ratio = 0.01f;
constexpr float no_response = 1e-14f;

struct Pair {
    FArray<float> x, v;  // position and velocity covariances
};

// The constants of each degree of freedom: least standard deviations of position and velocity and
// the weight of its variance in the convergence norm (rotations count at the yaw radius r).
struct DofScales {
    std::vector<float> min_x, min_v, weight;
};

float weighted_root(const Pair& c, const Pair* d, const DofScales& scales) {
    const int n = c.x.extent(1);
    float sum = 0.0f;
    for (int i = 1; i <= n; ++i) {
        const float value = d ? c.x(i, i) - d->x(i, i) : c.x(i, i);
        sum += scales.weight[static_cast<std::size_t>(i - 1)] * std::abs(value);
    }
    return std::sqrt(sum / static_cast<float>(n));
}

// The weighted change of the position variances between two pairs.
float COVDIF(const Pair& c, const Pair& d, const DofScales& scales) { return weighted_root(c, &d, scales); }
// The weighted size of the position variances of a pair.
float COVNRM(const Pair& c, const DofScales& scales) { return weighted_root(c, nullptr, scales); }

// A variance below its floor is raised to it and loses its correlations.
void apply_floor(FArray<float>& c, std::span<const float> least) {
    const int n = c.extent(1);
    for (int i = 1; i <= n; ++i) {
        const float floor = least[static_cast<std::size_t>(i - 1)] * least[static_cast<std::size_t>(i - 1)];
        if (c(i, i) < floor) {
            for (int j = 1; j <= n; ++j) c(i, j) = c(j, i) = 0.0f;
            c(i, i) = floor;
        }
    }
}

// A covariance whose motion is confined to fewer directions than it has degrees of freedom (surge and
// sway moving as one under a storm along a symmetric system's diagonal) has a Cholesky pivot at
// single-precision round-off, of either sign, which the floors on the variances do not see: the fit
// would divide the force's round-off by that of the variance, and damping and stiffness across the
// motion would come out as noise. A pivot below this fraction of its own variance is raised to it.
constexpr double least_pivot_fraction = 1.0e-3;

// Raises every Cholesky pivot of the covariance c (lower triangle read, both triangles written) below
// least_pivot_fraction of its variance to that fraction. The factor's rows before the pivot, and so
// the correlations, are kept: only the variance grows, by the pivot's shortfall.
void raise_small_pivots(FArray<float>& c) {
    const int n = c.extent(1);
    std::array<std::array<double, 6>, 6> l{};
    for (int k = 1; k <= n; ++k) {
        const auto kk = static_cast<std::size_t>(k - 1);
        double pivot = c(k, k);
        for (std::size_t j = 0; j < kk; ++j) pivot -= l[kk][j] * l[kk][j];
        const double least = least_pivot_fraction * c(k, k);
        if (pivot < least) {
            c(k, k) = static_cast<float>(static_cast<double>(c(k, k)) + (least - pivot));
            pivot = least;
        }
        l[kk][kk] = std::sqrt(pivot);
        for (int i = k + 1; i <= n; ++i) {
            const auto ii = static_cast<std::size_t>(i - 1);
            double sum = c(i, k);
            for (std::size_t j = 0; j < kk; ++j) sum -= l[ii][j] * l[kk][j];
            l[ii][kk] = sum / l[kk][kk];
        }
    }
    for (int j = 1; j <= n; ++j)
        for (int i = j + 1; i <= n; ++i) c(j, i) = c(i, j);
}

// A motion whose weighted variance is below this fraction of the largest is the round-off of the modal
// sums (1e-11 of it where no force drives the motion), not a response.
constexpr float unexcited_fraction = 1.0e-8f;

// Clears the rows and columns of the motions the model does not excite, so that they have no
// variance and no period rather than those of round-off.
void drop_unexcited(Pair& c, const DofScales& scales) {
    const int n = c.x.extent(1);
    float largest = 0.0f;
    for (int i = 1; i <= n; ++i)
        largest = std::max(largest, scales.weight[static_cast<std::size_t>(i - 1)] * std::abs(c.x(i, i)));
    for (int i = 1; i <= n; ++i) {
        if (scales.weight[static_cast<std::size_t>(i - 1)] * std::abs(c.x(i, i)) >= unexcited_fraction * largest) continue;
        for (int j = 1; j <= n; ++j) c.x(i, j) = c.x(j, i) = c.v(i, j) = c.v(j, i) = 0.0f;
    }
}

}  // namespace

void LFLINRZ(std::span<const float> mean, const FArray<float>& s, const FArray<float>& /*wave_drift*/,
             const FArray<float>& /*wind_gust*/, std::span<const float> w, int /*nf*/, const FArray<float>& m,
             FArray<float>& b, FArray<float>& k, FArray<std::complex<float>>& lambda, FArray<std::complex<float>>& phi,
             FArray<std::complex<float>>& gamma, FArray<float>& cx, FArray<float>& cv, int& stable, int unit, int& status,
             const StaticForce& fmtot) {
    const int n = static_cast<int>(mean.size());
    if (n != 3 && n != 6) {
        ERRLIN("LFLINRZ", "Number of degrees of freedom must be 3 or 6", SEV_ERROR);
        status = -1;
        return;
    }
    status = 0;
    stable = 0;
    float relaxation = 1.0f;
    // without surge and sway mass or yaw inertia the yaw radius, and so every rotational floor, is undefined
    if (m.extent(1) != n || m.extent(2) != n || !(m(1, 1) + m(2, 2) > 0.0f) || !(m(n, n) > 0.0f)) {
        ERRLIN("LFLINRZ", "Mass matrix without surge and sway mass or yaw inertia", SEV_ERROR);
        status = -1;
        return;
    }
    const int ntr = n == 3 ? 2 : 3;
    const float radius = std::sqrt(m(n, n) / ((m(1, 1) + m(2, 2)) / 2.0f));
    DofScales scales;
    Pair c0, c1, c2;
    FArray<float> points;
    std::vector<float> weights;
    int gstatus = 0;
    try {
        for (int i = 1; i <= n; ++i) {
            const bool translation = i <= ntr;
            scales.min_x.push_back(translation ? 0.1f : 0.1f / radius);
            scales.min_v.push_back(translation ? 0.001f : 0.001f / radius);
            scales.weight.push_back(translation ? 1.0f : radius * radius);
        }
        c0.x.resize(n, n);
        c0.v.resize(n, n);
        GAUSHERM(n, 3, points, weights, unit, gstatus);
    } catch (const std::bad_alloc&) {
        int count = 1;
        for (int i = 0; i < n; ++i) count *= 3;
        ERRLIN("LFLINRZ", "Allocation error" + fmt::I(static_cast<long long>(n + 1) * count, 12) + " reals requested",
               SEV_ERROR);
        status = -1;
        return;
    }
    if (RESPONSE_RUN.have_pair && RESPONSE_RUN.saved_cx.extent(1) == n && RESPONSE_RUN.saved_cv.extent(1) == n) {
        c0.x = RESPONSE_RUN.saved_cx;
        c0.v = RESPONSE_RUN.saved_cv;
    } else {
        for (int i = 1; i <= n; ++i) {
            const float scale = i <= ntr ? 1.0f : 1.0f / (radius * radius);
            c0.x(i, i) = scale;
            c0.v(i, i) = 0.01f * scale;
        }
    }
    if (gstatus != 0) {
        ERRLIN("LFLINRZ", "Error in GAUSHERM", SEV_ERROR);
        status = -1;
        return;
    }

    // The covariances of the last pass's linear model for the force spectra: what the model the run
    // prints gives. The blend the iteration carries on still holds part of its start in a motion the
    // convergence norm hardly weighs (an unexcited sway, a weakly driven heave).
    Pair model;

    // One pass: linearise about the floored pair c, the model's covariances, blended with c into next.
    const auto pass = [&](const Pair& c, Pair& next) {
        FArray<float> ax = c.x, av = c.v;
        apply_floor(ax, scales.min_x);
        apply_floor(av, scales.min_v);
        raise_small_pivots(ax);
        raise_small_pivots(av);
        int pstatus = 0;
        EQVLIN(mean, ax, av, points, weights, b, k, unit, pstatus, fmtot);
        if (pstatus < 0) {
            status = pstatus;
            return false;
        }
        COVCAL(m, b, k, w, s, ax, av, lambda, phi, gamma, unit, pstatus);
        if (pstatus < 0) {
            status = pstatus;
            return false;
        }
        next.x.resize(n, n);
        next.v.resize(n, n);
        for (int j = 1; j <= n; ++j)
            for (int i = 1; i <= n; ++i) {
                next.x(i, j) = (relaxation * c.x(i, j) + ax(i, j)) / (relaxation + 1.0f);
                next.v(i, j) = (relaxation * c.v(i, j) + av(i, j)) / (relaxation + 1.0f);
            }
        model.x = std::move(ax);
        model.v = std::move(av);
        return true;
    };

    if (!pass(c0, c1)) return;
    float previous_change = COVDIF(c0, c1, scales);
    if (COVNRM(c1, scales) < no_response) {
        ERRLIN("LFLINRZ", "No motion response", SEV_ERROR);
        status = -1;
        return;
    }
    if (!pass(c1, c2)) return;
    for (int passes = 2;; ++passes) {
        const float change = COVDIF(c1, c2, scales);
        const float size = COVNRM(c2, scales);
        if (change / size < convergence_ratio) break;
        if (passes >= max_passes) {
            ERRLIN("LFLINRZ", "Maximum number of iterations exceeded. MAXITE = " + fmt::I(max_passes, 12), SEV_WARNING);
            status = 1;
            break;
        }
        // a change that does not shrink: damp the steps further; the weight never falls within a call
        if (change >= previous_change) relaxation = std::max(relaxation + 1.0f, 2.0f);
        previous_change = change;
        std::swap(c0, c1);
        std::swap(c1, c2);
        if (!pass(c1, c2)) return;
    }

    drop_unexcited(model, scales);
    cx = model.x;
    cv = model.v;
    // what the call returns is the next call's start
    RESPONSE_RUN.saved_cx = model.x;
    RESPONSE_RUN.saved_cv = model.v;
    RESPONSE_RUN.have_pair = true;
    // an undamped mode's real part comes out a little either side of 0: the eigensolution's round-off
    // and the single-precision noise of the fitted damping (a few N s/m against millions)
    const float roundoff = eigenvalue_roundoff(lambda);
    stable = 1;
    for (int j = 1; j <= lambda.extent(1); ++j)
        if (!(lambda(j).real() <= roundoff)) stable = 0;
}

float eigenvalue_roundoff(const FArray<std::complex<float>>& lambda) {
    float largest = 0.0f;
    for (int j = 1; j <= lambda.extent(1); ++j) largest = std::max(largest, std::abs(lambda(j)));
    return 1.0e-5f * largest;
}

}  // namespace pelhor
