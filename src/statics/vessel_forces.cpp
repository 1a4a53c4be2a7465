/*
 * Computes the current, wind and fixed loads in vessel axes. CURFOR and WINFOR look up
 * direction-dependent coefficients from VESSEL_DAT through one helper and scale them with speed;
 * CURFOR then subtracts linear and quadratic damping. FIXFOR turns the force from get_fixedforce
 * into vessel axes and adds the moment of its point of application. Each routine first zeroes its
 * output, so a cleared flag or unfitting lengths give no load.
 */
#include "statics/vessel_forces.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "environment/table_interpolation.h"
#include "model/fixed_force.h"
#include "model/vessel_data.h"
#include "numerics/geometry.h"

namespace pelhor {

namespace {

// Coefficients of a direction table at direction a into C (components the table lacks read 0); all 0
// when the table is absent.
void coefficients(const DirectionTable& table, float a, std::span<float> C) {
    std::fill(C.begin(), C.end(), 0.0f);
    const int ndir = table.dir.size1();
    if (ndir <= 0 || table.table.size1() != ndir) return;
    std::array<float, 6> slope{};
    INTVEC(C, std::span<float>(slope).first(C.size()), a, table.dir.span(), table.table.span(), ndir);
}

}  // namespace

void CURFOR(std::span<float> F, std::span<const float, 2> u, std::span<const float> V) {
    std::fill(F.begin(), F.end(), 0.0f);
    const std::size_t n = std::min<std::size_t>(F.size(), 6);
    const VesselDat& v = VESSEL_DAT;
    // A zero current flag drops the damping below as well as the current force.
    if (v.current_flag == 0 || n < 3) return;
    const auto vel = [&V](std::size_t i) { return i < V.size() ? V[i] : 0.0f; };
    const float ur1 = u[0] - vel(0), ur2 = u[1] - vel(1);
    const float speed = std::sqrt(ur1 * ur1 + ur2 * ur2);
    const float alpha = ANGVEC(PI_F, ur2, ur1);
    std::array<float, 6> cq{}, cl{};
    coefficients(v.ccurq, alpha, std::span<float>(cq).first(n));
    coefficients(v.ccurl, alpha, std::span<float>(cl).first(n));
    // Without relative flow speed is 0, so both terms vanish and the angle has no effect.
    for (std::size_t c = 0; c < n; ++c) F[c] = cq[c] * speed * speed + cl[c] * speed;

    // linear damping of the vessel velocity
    const FArray<float>& A = v.cdmpl_r.matrix;
    const int rows = std::min(A.size1(), static_cast<int>(n)), cols = std::min(A.size2(), static_cast<int>(n));
    for (int c = 1; c <= rows; ++c)
        for (int m = 1; m <= cols; ++m) F[static_cast<std::size_t>(c - 1)] -= A(c, m) * vel(static_cast<std::size_t>(m - 1));

    // quadratic damping about its reference point r
    const FArray<float>& Bq = v.cdmpq_r.coef;
    const auto bq = [&Bq](int i) { return i <= Bq.size1() && Bq.size2() == 1 ? Bq(i) : 0.0f; };
    const auto& r = v.cdmpq_r.values;
    if (n == 6) {
        const Vec3 omega{vel(3), vel(4), vel(5)};
        // The velocity at r is that of the origin plus omega x r; the force found there is carried
        // back to the origin as the moment r x f.
        Vec3 vp = CROSSV(omega, r);
        for (std::size_t i = 0; i < 3; ++i) vp[i] += vel(i);
        Vec3 f{};
        for (int i = 1; i <= 3; ++i) {
            const float p = vp[static_cast<std::size_t>(i - 1)];
            // The product |p| p keeps the sign of the velocity, which a plain square would lose.
            f[static_cast<std::size_t>(i - 1)] = bq(i) * std::fabs(p) * p;
        }
        Vec3 M = CROSSV(r, f);
        for (int i = 1; i <= 3; ++i) {
            const float w = omega[static_cast<std::size_t>(i - 1)];
            M[static_cast<std::size_t>(i - 1)] += bq(3 + i) * std::fabs(w) * w;
        }
        for (std::size_t i = 0; i < 3; ++i) {
            F[i] -= f[i];
            F[i + 3] -= M[i];
        }
    } else {
        // the planar speed at the reference point serves both translations
        const float vp1 = vel(0) - r[1] * vel(2), vp2 = vel(1) + r[0] * vel(2);
        // For vp1 = 3 and vp2 = 4 m/s, s is 5 and f1 is bq(1) * 15, where the six-component branch
        // gives bq(1) * 9.
        const float s = std::sqrt(vp1 * vp1 + vp2 * vp2);
        const float f1 = bq(1) * vp1 * s, f2 = bq(2) * vp2 * s;
        F[0] -= f1;
        F[1] -= f2;
        // With r = (10, 0) m, a yaw rate of 0.1 rad/s and no other motion, vp2 is 1 m/s; bq(2) =
        // 1000 gives f2 = 1000 N, which takes 10000 Nm off the yaw moment.
        F[2] -= bq(3) * vel(2) * std::fabs(vel(2)) + r[0] * f2 - r[1] * f1;
    }
}

void WINFOR(std::span<float> F, float wind_speed, float alpha) {
    std::fill(F.begin(), F.end(), 0.0f);
    const VesselDat& v = VESSEL_DAT;
    if (v.wind_flag == 0) return;
    const std::size_t n = std::min<std::size_t>(F.size(), 6);
    // The vessel's own velocity plays no part here, unlike in CURFOR.
    coefficients(v.cwin, ANG2PI(alpha), F.first(n));
    for (std::size_t c = 0; c < n; ++c) F[c] *= wind_speed * wind_speed;
}

void FIXFOR(std::span<float> F, std::span<const float> X) {
    std::fill(F.begin(), F.end(), 0.0f);
    std::array<float, 3> p{};
    if (X.size() == 6 && F.size() >= 6) {
        std::array<float, 6> G{};
        get_fixedforce(G, p);
        Vec3 f{};
        FIXTRF(f, std::span<const float>(G).first(3), X[3], X[4], X[5]);
        const Vec3 m = CROSSV(p, f);
        for (std::size_t i = 0; i < 3; ++i) {
            F[i] = f[i];
            // Only the force is turned with roll, pitch and yaw; the moments G[3] to G[5] are
            // added as they come from get_fixedforce.
            F[i + 3] = m[i] + G[i + 3];
        }
    } else if (X.size() >= 3 && F.size() >= 3) {
        std::array<float, 3> G{};
        get_fixedforce(G, std::span<float>(p).first(2));
        std::array<float, 2> f{};
        ROTINV(f, std::span<const float>(G).first(2), X[2]);
        F[0] = f[0];
        F[1] = f[1];
        F[2] = p[0] * f[1] - p[1] * f[0] + G[2];
    }
}

}  // namespace pelhor
