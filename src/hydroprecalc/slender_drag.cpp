/*
 * Replaces the quadratic drag on slender members by a linear wave force and a damping matrix, both
 * taken about the point at height zref on the z axis. SLVISF walks the three member tables and
 * sums what SLPOND and SLCYLD return for each member. Those two deal with the water surface and
 * leave the work to member_drag, which goes segment by segment. The linear coefficients depend on
 * the relative velocity and so on the motions X passed in: the results hold for those motions and
 * that sea state only.
 */
#include "hydroprecalc/slender_drag.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "hydroprecalc/response_sigma.h"

namespace pelhor {

namespace {

using cfloat = std::complex<float>;
using Vec = std::array<float, 3>;
using CVec = std::array<cfloat, 3>;

template <class T>
std::array<T, 3> cross(const std::array<T, 3>& a, const std::array<T, 3>& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Needed beside the template, which takes one element type for both arguments; here a real lever
// arm meets a complex force.
CVec cross(const Vec& a, const CVec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The part of v normal to the unit axis t, t × (v × t).
template <class V>
V normal_part(const V& v, const Vec& t) {
    const auto vt = v[0] * t[0] + v[1] * t[1] + v[2] * t[2];
    return {v[0] - vt * t[0], v[1] - vt * t[1], v[2] - vt * t[2]};
}

// member_drag only adds to these arrays, so they have to start from zero. Both callers do this
// before their early returns, so that a member out of the water doesn't leave the previous
// member's values behind.
void clear_outputs(int nf, FArray<cfloat>& Fe, FArray<float>& Be) {
    Fe.resize(nf, 6);
    Be.resize(6, 6, nf);
}

// Segments of the member from e1 to e2; factor (x, y, z) is the drag factor of each global component.
void member_drag(const Vec& e1, const Vec& e2, float zref, const Vec& factor, float beta,
                 std::span<const float> omega, float pi, float rho, int d, std::span<const float> k, int nseg,
                 const FArray<cfloat>& X, std::span<const float> S, std::span<const float> omega_s,
                 FArray<cfloat>& Fe, FArray<float>& Be) {
    const int nf = static_cast<int>(omega.size());
    const Vec axis{e2[0] - e1[0], e2[1] - e1[1], e2[2] - e1[2]};
    const float length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    // a member of no length has no axis to take normal parts on; it carries no drag
    if (!(length > 0.0f) || nseg < 1) return;
    const Vec t{axis[0] / length, axis[1] / length, axis[2] / length};
    const float dl = length / static_cast<float>(nseg);
    // The factor 2·sqrt(2/π), about 1.6, is the equivalent linearisation of u·|u| for a Gaussian
    // velocity: u·|u| is replaced by 1.6·sigma·u. The sigma of each component is multiplied in
    // later.
    const float f0 = 0.5f * rho * (2.0f * std::sqrt(2.0f / pi)) * dl;
    const float cb = std::cos(beta), sb = std::sin(beta);
    std::vector<CVec> wave_normal(static_cast<std::size_t>(nf));
    std::array<std::vector<float>, 3> amplitude;
    for (auto& a : amplitude) a.assign(static_cast<std::size_t>(nf), 0.0f);
    for (int s = 0; s < nseg; ++s) {
        // Loads are taken at the middle of each segment: a 20 m member in 10 segments is sampled
        // at 1, 3, ... 19 m.
        const float along = (static_cast<float>(s) + 0.5f) * dl;
        const Vec p{e1[0] + along * t[0], e1[1] + along * t[1], e1[2] + along * t[2]};
        // Lever arms start at zref, while the wave kinematics below use p, whose z is measured
        // from the still-water level.
        const Vec r{p[0], p[1], p[2] - zref};
        for (int i = 1; i <= nf; ++i) {
            const float w = omega[static_cast<std::size_t>(i - 1)];
            const float ki = k[static_cast<std::size_t>(i - 1)];
            const float psi = ki * (p[0] * cb + p[1] * sb);
            const cfloat wave = w * std::exp(ki * p[2]) * cfloat(std::cos(psi), std::sin(psi));
            // Same size as the vertical velocity but a quarter period apart, as in the circular
            // orbits of deep water.
            const cfloat horizontal = cfloat(0.0f, 1.0f) * wave;
            const CVec vw{horizontal * cb, horizontal * sb, wave};
            const CVec T{X(i, d, 1), X(i, d, 2), X(i, d, 3)};
            const CVec R{X(i, d, 4), X(i, d, 5), X(i, d, 6)};
            const CVec rot = cross(R, CVec{r[0], r[1], r[2]});
            // Turns a displacement into a velocity for the time factor e^(−iωt), the one CMOT
            // uses.
            const cfloat minus_iw(0.0f, -w);
            const CVec vb{minus_iw * (T[0] + rot[0]), minus_iw * (T[1] + rot[1]), minus_iw * (T[2] + rot[2])};
            const CVec wn = normal_part(vw, t);
            const CVec bn = normal_part(vb, t);
            // The wave part is kept on its own because it alone makes the exciting force; the
            // body's part returns as damping. Their difference serves only to find sigma.
            wave_normal[static_cast<std::size_t>(i - 1)] = wn;
            for (int c = 0; c < 3; ++c) amplitude[c][static_cast<std::size_t>(i - 1)] = std::abs(wn[c] - bn[c]);
        }
        Vec coef{};
        for (int c = 0; c < 3; ++c) {
            float sigma = 0.0f;
            RESSIG(amplitude[c], omega, S, omega_s, sigma);
            coef[c] = f0 * factor[c] * sigma;
        }
        // A second pass over the frequencies is needed, since sigma depends on the amplitudes at
        // all of them.
        for (int i = 1; i <= nf; ++i) {
            const CVec& wn = wave_normal[static_cast<std::size_t>(i - 1)];
            const CVec f{coef[0] * wn[0], coef[1] * wn[1], coef[2] * wn[2]};
            const CVec m = cross(r, f);
            for (int c = 0; c < 3; ++c) {
                Fe(i, c + 1) += f[c];
                Fe(i, c + 4) += m[c];
            }
        }
        // damping: the drag against a unit velocity of each motion, the same at every frequency
        std::array<float, 36> seg{};
        for (int mo = 0; mo < 6; ++mo) {
            Vec u{};
            if (mo < 3) {
                u[mo] = 1.0f;
            } else {
                Vec e{};
                e[mo - 3] = 1.0f;
                // For r = (0, 0, −10) a unit rotation about y gives u = (−10, 0, 0). On a vertical
                // member its moment about y is then 100 · coef[0], a positive damping.
                u = cross(e, r);
            }
            const Vec un = normal_part(u, t);
            const Vec g{coef[0] * un[0], coef[1] * un[1], coef[2] * un[2]};
            const Vec m = cross(r, g);
            for (int c = 0; c < 3; ++c) {
                seg[c + 6 * mo] = g[c];
                seg[c + 3 + 6 * mo] = m[c];
            }
        }
        for (int i = 1; i <= nf; ++i)
            for (int mo = 1; mo <= 6; ++mo)
                for (int row = 1; row <= 6; ++row) Be(row, mo, i) += seg[row - 1 + 6 * (mo - 1)];
    }
}

}  // namespace

void SLPOND(float x1, float y1, float z1, float x2, float y2, float z2, float zref, float q1, float q2,
            float q3, float q4, float beta, std::span<const float> omega, float pi, float rho, int d,
            std::span<const float> k, int nseg, const FArray<cfloat>& X, std::span<const float> S,
            std::span<const float> omega_s, FArray<cfloat>& Fe, FArray<float>& Be) {
    clear_outputs(static_cast<int>(omega.size()), Fe, Be);
    // a pontoon in the air meets no water; exp(kz) would grow above the surface
    if (z1 >= 0.0f || z2 >= 0.0f) return;
    // x and y share one factor whatever the pontoon's direction in plan; z has its own.
    const float ch = q2 * q3, cv = q1 * q4;
    member_drag({x1, y1, z1}, {x2, y2, z2}, zref, {ch, ch, cv}, beta, omega, pi, rho, d, k, nseg, X, S, omega_s,
                Fe, Be);
}

void SLCYLD(float x1, float y1, float z1, float x2, float y2, float z2, float zref, float c1, float c2,
            float beta, std::span<const float> omega, float pi, float rho, int d, std::span<const float> k,
            int nseg, const FArray<cfloat>& X, std::span<const float> S, std::span<const float> omega_s,
            FArray<cfloat>& Fe, FArray<float>& Be) {
    clear_outputs(static_cast<int>(omega.size()), Fe, Be);
    if (z1 >= 0.0f && z2 >= 0.0f) return;
    // After this swap z1 is below zero, because the case of both ends at or above the water has
    // already returned.
    if (z2 < z1) {  // the lower end first
        std::swap(x1, x2);
        std::swap(y1, y2);
        std::swap(z1, z2);
    }
    if (z2 > 0.0f) {  // cut at the still-water level
        // From x1 = 0, z1 = −10 to x2 = 6, z2 = 5 the cut lies at 6 − 2 = 4. z2 is set to zero
        // last, as both formulas need its old value, and the segments then divide the wetted
        // length only.
        x2 = x2 - (x1 - x2) * z2 / (z1 - z2);
        y2 = y2 - (y1 - y2) * z2 / (z1 - z2);
        z2 = 0.0f;
    }
    const float c = c1 * c2;
    member_drag({x1, y1, z1}, {x2, y2, z2}, zref, {c, c, c}, beta, omega, pi, rho, d, k, nseg, X, S, omega_s, Fe,
                Be);
}

void SLVISF(int d, const SlenderModel& model, float zref, std::span<const float> omega, std::span<const float> k,
            float beta, float pi, float rho, const FArray<cfloat>& X, FArray<cfloat>& Fv, FArray<float>& Bv,
            std::span<const float> S, std::span<const float> omega_s) {
    const int nf = static_cast<int>(omega.size());
    Fv.resize(nf, 6);
    Bv.resize(6, 6, nf);
    constexpr int nseg = 10;
    FArray<cfloat> fe;
    FArray<float> be;
    auto add = [&] {
        // The flat loops rely on equal shapes: SLPOND and SLCYLD size fe and be from the same
        // omega in each call.
        for (std::size_t e = 0; e < Fv.size(); ++e) Fv.data()[e] += fe.data()[e];
        for (std::size_t e = 0; e < Bv.size(); ++e) Bv.data()[e] += be.data()[e];
    };
    const auto& p = model.pontoon;
    for (int n = 1; n <= std::min(model.npontoon, p.extent(2)); ++n) {
        // Row 1 is passed as the height of both ends, so a pontoon is level. Rows 8, 9, 6 and 7 go
        // in as q1 to q4, in that order.
        SLPOND(p(2, n), p(3, n), p(1, n), p(4, n), p(5, n), p(1, n), zref, p(8, n), p(9, n), p(6, n), p(7, n),
               beta, omega, pi, rho, d, k, nseg, X, S, omega_s, fe, be);
        add();
    }
    const auto& q = model.inclined;
    for (int n = 1; n <= std::min(model.ninclined, q.extent(2)); ++n) {
        SLCYLD(q(1, n), q(2, n), q(3, n), q(4, n), q(5, n), q(6, n), zref, q(7, n), q(9, n), beta, omega, pi,
               rho, d, k, nseg, X, S, omega_s, fe, be);
        add();
    }
    const auto& c = model.column;
    for (int n = 1; n <= std::min(model.ncolumn, c.extent(2)); ++n) {
        // Both ends share x and y, so a column is vertical; rows 3 and 4 may come in either order,
        // as SLCYLD sorts the ends.
        SLCYLD(c(1, n), c(2, n), c(3, n), c(1, n), c(2, n), c(4, n), zref, c(5, n), c(6, n), beta, omega, pi,
               rho, d, k, nseg, X, S, omega_s, fe, be);
        add();
    }
}

}  // namespace pelhor
