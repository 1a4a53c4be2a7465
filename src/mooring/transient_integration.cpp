/*
 * Advances the vessel's rigid-body motion in fixed time steps and supplies the small matrix and
 * rotation routines this needs. TRACAL inverts the mass matrix once through MINPD, then for each
 * step obtains force and line tensions from the callback, updates the line extremes and hands the
 * force to ACCAL, which moves position and velocity forward in place. ACCAL turns the vessel-axis
 * accelerations into global ones with EULROT and ROTVEC, and into Euler-angle accelerations with
 * EULRAT and EULACC. Matrices are stored by columns throughout, and a negative status ends the run
 * with the points reached so far.
 */
#include "mooring/transient_integration.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/error_reporter.h"
#include "model/system_data.h"
#include "model/vessel_data.h"
#include "services/format.h"

namespace pelhor {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

}  // namespace

// The tolerance absorbs the rounding of T and dt in single precision: 0.3f is slightly above 0.3,
// so 300 / 0.3 comes out just below 1000, and truncation alone would give 1000 points instead of
// 1001. With T = 1 and dt = 0.3, q = 3.33 is not near an integer and 4 points result. dt must not
// be 0.
int transient_points(float T, float dt) {
    const double q = static_cast<double>(T) / static_cast<double>(dt);
    const double nearest = std::nearbyint(q);
    if (std::fabs(q - nearest) <= 1.0e-6 * std::fabs(q)) return static_cast<int>(nearest) + 1;
    return static_cast<int>(std::floor(q)) + 1;
}

// Works column by column from the left, reading and writing only the diagonal and the lower
// triangle, so the upper triangle keeps the old elements of A. On failure the columns before j
// have already been overwritten and A is not restored.
void MFACPD(std::span<float> A, int n, int lda, int& status) {
    status = 0;
    const auto a = [&](int i, int j) -> float& { return A[at((i - 1) + (j - 1) * lda)]; };
    for (int j = 1; j <= n; ++j) {
        float d = a(j, j);
        for (int k = 1; k < j; ++k) d -= a(j, k) * a(j, k);
        // Written as a negated comparison so that a NaN pivot is rejected too; d <= 0 would let it
        // through to the square root.
        if (!(d > 0.0f)) {
            status = -1;
            return;
        }
        const float ljj = std::sqrt(d);
        a(j, j) = ljj;
        for (int i = j + 1; i <= n; ++i) {
            float s = a(i, j);
            for (int k = 1; k < j; ++k) s -= a(i, k) * a(j, k);
            a(i, j) = s / ljj;
        }
    }
}

// Three passes share the storage of A: factor L, inverse of L, then the product. For A = (4 2; 2
// 2) the factor has 2, 1, 1 in the lower triangle, its inverse 0.5, -0.5, 1, and the result is
// (0.5 -0.5; -0.5 1).
void MINPD(std::span<float> A, int n, int lda, int& status) {
    status = 0;
    const auto a = [&](int i, int j) -> float& { return A[at((i - 1) + (j - 1) * lda)]; };
    if (n == 1) {
        a(1, 1) = 1.0f / a(1, 1);
        return;
    }
    MFACPD(A, n, lda, status);
    if (status < 0) return;
    // inverse of L in place (lower triangle)
    for (int j = 1; j <= n; ++j) {
        // The order of the loops makes the in-place inversion possible: a(k, j) above row i
        // already belongs to the inverse, while a(i, k) and a(i, i) are still elements of L.
        a(j, j) = 1.0f / a(j, j);
        for (int i = j + 1; i <= n; ++i) {
            float s = 0.0f;
            for (int k = j; k < i; ++k) s -= a(i, k) * a(k, j);
            a(i, j) = s / a(i, i);
        }
    }
    // A^-1 = L^-T L^-1: element (i, j), i >= j, is the sum over k >= i of Linv(k, i) Linv(k, j)
    for (int j = 1; j <= n; ++j) {
        for (int i = j; i <= n; ++i) {
            float s = 0.0f;
            for (int k = i; k <= n; ++k) s += a(k, i) * a(k, j);
            a(i, j) = s;  // row i of Linv is no longer needed for columns <= j after this
        }
    }
    // The passes above leave the old elements of A in the upper triangle, and TRACAL copies the
    // full block, so the result is mirrored.
    for (int j = 1; j <= n; ++j)
        for (int i = j + 1; i <= n; ++i) a(j, i) = a(i, j);
}

void EULROT(std::span<const float, 3> angles, std::span<float, 9> R) {
    const float cf = std::cos(angles[0]), sf = std::sin(angles[0]);
    const float ct = std::cos(angles[1]), st = std::sin(angles[1]);
    const float cp = std::cos(angles[2]), sp = std::sin(angles[2]);
    R[0] = cp * ct;
    R[1] = sp * ct;
    R[2] = -st;
    R[3] = cp * st * sf - sp * cf;
    R[4] = sp * st * sf + cp * cf;
    R[5] = ct * sf;
    R[6] = cp * st * cf + sp * sf;
    R[7] = sp * st * cf - cp * sf;
    R[8] = ct * cf;
}

void EULRAT(std::span<const float, 3> angles, std::span<const float, 3> rates, std::span<float, 3> omega) {
    const float cf = std::cos(angles[0]), sf = std::sin(angles[0]);
    const float ct = std::cos(angles[1]), st = std::sin(angles[1]);
    omega[0] = rates[0] - st * rates[2];
    omega[1] = cf * rates[1] + ct * sf * rates[2];
    omega[2] = ct * cf * rates[2] - sf * rates[1];
}

// The elements of one row of R lie 3 apart because R is stored by columns. b is written while a is
// still being read, so the two must not overlap.
void ROTVEC(std::span<const float, 9> R, std::span<const float, 3> a, std::span<float, 3> b) {
    for (std::size_t i = 0; i < 3; ++i) b[i] = R[i] * a[0] + R[i + 3] * a[1] + R[i + 6] * a[2];
}

void EULACC(std::span<const float, 3> angles, std::span<const float, 3> omega,
            std::span<const float, 3> body_acceleration, std::span<const float, 3> rates,
            std::span<float, 3> euler_acceleration) {
    const float cf = std::cos(angles[0]), sf = std::sin(angles[0]);
    float ct = std::cos(angles[1]);
    const float st = std::sin(angles[1]);
    // at a pitch of 90 degrees the Euler rates are singular: keep cos(pitch) away from 0
    if (std::fabs(ct) < 1.0e-8f) ct = ct < 0.0f ? -1.0e-8f : 1.0e-8f;
    const float q = omega[1], r = omega[2];
    const float pd = body_acceleration[0], qd = body_acceleration[1], rd = body_acceleration[2];
    // D / cos(pitch) is the yaw rate and E the pitch rate. The time derivative of D is A + E times
    // the roll rate, which gives the A and E terms below; the D terms come from differentiating
    // tan(pitch) and 1 / cos(pitch).
    const float A = cf * rd + sf * qd, D = cf * r + sf * q, E = cf * q - sf * r;
    const float B = st / ct, C = 1.0f / ct;
    euler_acceleration[0] = pd + A * B + E * B * rates[0] + D * C * C * rates[1];
    euler_acceleration[1] = cf * qd - sf * rd - D * rates[0];
    euler_acceleration[2] = A * C + E * C * rates[0] + D * B * C * rates[1];
}

void ACCAL(int i, float dt, std::span<const float, 36> inverse, std::span<const float, 6> F, std::span<float, 6> X,
           std::span<float, 6> V, int unit, int& status) {
    status = 0;
    // An acceleration at this limit turns an angle by 1 rad within a single step: with dt = 0.1 s
    // the limit is 100 rad/s^2.
    const float rotational_limit = 1.0f / (dt * dt);
    const std::array<float, 3> angles{X[3], X[4], X[5]};
    const std::array<float, 3> rates{V[3], V[4], V[5]};
    std::array<float, 9> R{};
    std::array<float, 3> omega{};
    EULROT(angles, R);
    EULRAT(angles, rates, omega);
    std::array<float, 6> a{};
    for (std::size_t r = 0; r < 6; ++r) {
        float s = 0.0f;
        for (std::size_t c = 0; c < 6; ++c) s += inverse[r + 6 * c] * F[c];
        a[r] = s;
    }
    std::array<float, 6> acc{};
    ROTVEC(R, std::span<const float, 3>(a.data(), 3), std::span<float, 3>(acc.data(), 3));
    EULACC(angles, omega, std::span<const float, 3>(a.data() + 3, 3), rates, std::span<float, 3>(acc.data() + 3, 3));
    for (int k = 0; k < 6; ++k) {
        // NaN compares false with the limit, so the separate test for finite values is needed to
        // stop it.
        const float limit = k < 3 ? 100.0f : rotational_limit;
        // both signs: a large deceleration is as unphysical as a large acceleration
        if (std::fabs(acc[at(k)]) > limit || !std::isfinite(acc[at(k)])) {
            status = -1;
            const std::string lines[2] = {"Too large acceleration",
                                          "Acceleration" + fmt::E(acc[at(k)], 13, 5) + " in IDOF" + fmt::I(k + 1, 2) +
                                              " Time =" + fmt::F(static_cast<float>(i - 1) * dt, 8, 2)};
            PELERR("ACCAL ", 1, lines, SEV_WARNING, unit);
            return;
        }
    }
    // The velocity must be advanced first, since the position uses the new one. From rest with acc
    // = 1 and dt = 0.1, V becomes 0.1 and X moves 0.01; in the opposite order X would not move in
    // this step.
    for (std::size_t j = 0; j < 6; ++j) V[j] += dt * acc[j];
    for (std::size_t j = 0; j < 6; ++j) X[j] += dt * V[j];
}

void TRACAL(const UnitList& units, float dt, int nt, std::span<const float, 6> start, FArray<float>& history,
            int nlines, std::span<const int> lines, TransientExtremes& extremes, int& computed, int& status,
            const TransientForce& force) {
    status = 0;
    computed = 0;
    const int unit = units(11);
    const int n = VESSEL_DAT.DOF6 != 0 ? 6 : 3;
    std::array<float, 36> inverse{};
    {
        std::array<float, 36> block{};
        const FArray<float>& mass = VESSEL_DAT.mass_r.matrix;
        // A mass matrix smaller than n x n leaves the block at zero, which MINPD rejects, so it is
        // reported and not read out of range. With three degrees of freedom the leading 3 x 3 part
        // is used.
        for (int j = 1; j <= n; ++j)
            for (int i = 1; i <= n; ++i)
                block[at((i - 1) + (j - 1) * n)] = mass.size1() >= n && mass.size2() >= n ? mass(i, j) : 0.0f;
        MINPD(block, n, n, status);
        if (status < 0) {
            const std::string text[2] = {"Mass matrix is not positive definite", "Error in MINPD"};
            PELERR("TRACAL", 1, text, SEV_ERROR, unit);
            return;
        }
        // the 3 x 3 inverse (surge, sway, yaw) goes to rows and columns 1, 2 and 6
        const int dof[6] = {0, 1, 2, 3, 4, 5}, dof3[3] = {0, 1, 5};
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                // For n = 3, i = 2 and j = 1 the element couples yaw and sway: block[5] goes to
                // inverse[11]. Rows and columns not filled stay 0, so forces there give no
                // acceleration.
                const int r = n == 6 ? dof[i] : dof3[i], c = n == 6 ? dof[j] : dof3[j];
                inverse[at(r + 6 * c)] = block[at(i + n * j)];
            }
    }
    if (history.size1() < nt || history.size2() < 6) history.resize(std::max(nt, 1), 6);
    if (nt < 1) return;
    std::array<float, 6> X{}, V{}, F{};
    std::copy(start.begin(), start.end(), X.begin());
    for (int d = 1; d <= 6; ++d) history(1, d) = X[at(d - 1)];
    computed = 1;
    std::array<float, 100> tensions{};
    std::array<float, 3> x3{}, v3{}, f3{};
    const int count = std::clamp(nlines, 0, static_cast<int>(lines.size()));
    for (int i = 2; i <= nt; ++i) {
        // The force belongs to time point i - 1, so i = 2 is stamped with time 0, whereas ACCAL
        // reports the time at the end of the step.
        const float time = static_cast<float>(i - 2) * dt;
        tensions.fill(0.0f);
        int force_status = 0;
        if (n == 6) {
            force(F, X, V, unit, force_status, tensions);
        } else {
            x3 = {X[0], X[1], X[5]};
            v3 = {V[0], V[1], V[5]};
            f3 = {0.0f, 0.0f, 0.0f};
            force(f3, x3, v3, unit, force_status, tensions);
            F = {f3[0], f3[1], 0.0f, 0.0f, 0.0f, f3[2]};
        }
        if (force_status >= 0) {
            for (int k = 0; k < count; ++k) {
                const int line = lines[at(k)];
                if (line < 1 || line > 100) continue;
                const auto l = at(line - 1);
                const float t = tensions[l];
                // The strict comparison keeps the earliest time when the same tension occurs
                // again.
                if (t > extremes.max_tension[l]) {
                    extremes.max_tension[l] = t;
                    extremes.max_time[l] = time;
                }
                // A line without tension has no safety factor and would divide by zero. A strength
                // of 5e6 N and a tension of 2e6 N give 2.5.
                if (t != 0.0f) {
                    const float safety = MOORING_DAT.brklin(line) / t;
                    if (safety < extremes.min_safety[l]) {
                        extremes.min_safety[l] = safety;
                        extremes.min_time[l] = time;
                    }
                }
            }
            ACCAL(i, dt, inverse, F, X, V, unit, status);
        }
        // a failed force evaluation stops the integration like a too large acceleration: going on
        // with a stale force would integrate a motion the system does not have
        if (force_status < 0 || status < 0) {
            status = -1;
            PELERR("TRACAL", 2, "Transient simulation not completed", SEV_ERROR, unit);
            return;
        }
        // With a start roll or pitch, ACCAL's rotations can carry surge, sway and yaw into the
        // other three coordinates, so these are put back before the row is stored.
        if (n == 3) {
            X[2] = start[2];
            X[3] = start[3];
            X[4] = start[4];
        }
        for (int d = 1; d <= 6; ++d) history(i, d) = X[at(d - 1)];
        // Raised only after the row is written, so after a failure it still counts just the valid
        // rows.
        computed = i;
    }
}

}  // namespace pelhor
