/*
 * Works in two stages. When the caller's set-up is not ready, OPTFOR assembles the columns and
 * weights and uses the matrix helpers to form the gain matrix G. On every call it then applies G
 * to the part of the load that the starting forces do not carry. Geometry, capacities, weights,
 * mask and fixed thruster directions are read only while building, so a change in them has no
 * effect until the ready flag is cleared; F, flag and the tensions that flag selects are read each
 * time.
 */
#include "statics/force_distribution.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "model/error_reporter.h"
#include "numerics/geometry.h"
#include "services/format.h"

namespace pelhor {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The report of a set-up that cannot distribute: which columns fail to span the controlled degrees
// of freedom.
void report_singular(int nt, int nl, int controlled, int unit) {
    const std::string count = fmt::I(controlled, 2) + " dimensions";
    if (nt >= 1 && nl >= 1)
        PELERR("OPTFOR", 1, "Thrusters and mooring lines do not span" + count, SEV_ERROR, unit);
    else if (nt >= 1)
        PELERR("OPTFOR", 2, "Thrusters do not span" + count, SEV_ERROR, unit);
    else if (nl >= 1)
        PELERR("OPTFOR", 3, "Mooring lines do not span" + count, SEV_ERROR, unit);
    else
        PELERR("OPTFOR", 4, "Error due to singular matrix", SEV_ERROR, unit);
}

}  // namespace

// Element (i, l) of a lies at i + l * lda, so a leading dimension may exceed the row count. c must
// not overlap a or b, because it is written while both are still being read.
void MATMUL(int m, int k, int n, std::span<const float> a, int lda, std::span<const float> b, int ldb,
            std::span<float> c, int ldc) {
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < m; ++i) {
            float sum = 0.0f;
            for (int l = 0; l < k; ++l) sum += a[at(i + l * lda)] * b[at(l + j * ldb)];
            c[at(i + j * ldc)] = sum;
        }
    }
}

void weighted_gram(int ncol, std::span<const float> a, std::span<const float> h, std::span<float, 9> m) {
    for (int i = 0; i < 3; ++i) {
        // The product is symmetric, so only j >= i is summed and each sum is stored in both
        // halves.
        for (int j = i; j < 3; ++j) {
            float sum = 0.0f;
            for (int c = 0; c < ncol; ++c) sum += a[at(i + 3 * c)] * h[at(c)] * a[at(j + 3 * c)];
            m[at(i + 3 * j)] = sum;
            m[at(j + 3 * i)] = sum;
        }
    }
}

int invert3(std::span<const float, 9> m, std::span<float, 9> inverse, float tolerance) {
    const auto e = [&](int i, int j) { return m[at(i + 3 * j)]; };
    // cofactor C(i, j) of element (i, j)
    const auto cof = [&](int i, int j) {
        // Taking the next two indices cyclically gives the cofactor its sign without a separate
        // factor. For i = 0, j = 1 the result is e(1,2) e(2,0) - e(1,0) e(2,2), which is already
        // the negated minor.
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
        return e(i1, j1) * e(i2, j2) - e(i1, j2) * e(i2, j1);
    };
    const float det = e(0, 0) * cof(0, 0) + e(0, 1) * cof(0, 1) + e(0, 2) * cof(0, 2);
    // Written as a negated comparison so that an undefined determinant is refused as well.
    if (!(std::fabs(det) > tolerance)) return -1;
    // The cofactor indices are swapped because the inverse is the transposed cofactor matrix over
    // det. inverse must not share storage with m, which is read throughout.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) inverse[at(i + 3 * j)] = cof(j, i) / det;
    return 0;
}

void transpose(int m, int n, std::span<const float> a, int lda, std::span<float> at_, int ldt) {
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < m; ++i) at_[at(j + i * ldt)] = a[at(i + j * lda)];
}

// Multiplies by diag(h) from the left without forming the diagonal matrix.
void scale_rows(int m, int n, std::span<const float> h, std::span<const float> p, int ldp, std::span<float> g,
                int ldg) {
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < m; ++i) g[at(i + j * ldg)] = h[at(i)] * p[at(i + j * ldp)];
}

void OPTFOR(float pi, int unit, int nl, std::span<const float> theta, std::span<const float> xf,
            std::span<const float> yf, std::span<const float> wl, std::span<const float> T,
            std::span<const float> cl, std::span<const int> flag, std::span<const float> ct, int nt,
            std::span<const int> type, std::span<const float> xt, std::span<const float> yt,
            std::span<const float> wt, std::span<const float, 3> F, std::span<const int, 3> mask,
            std::span<float> Tout, std::span<float> force, std::span<float> dir, AllocationSetup& setup,
            int& status) {
    status = 0;
    if (setup.ready != 1) {
        nl = std::max(nl, 0);
        nt = std::max(nt, 0);
        const int ncol = 2 * nt + nl;
        // Built in a local object and handed over only at the end, so a set-up that fails leaves
        // the caller's one as it was.
        AllocationSetup s;
        s.ncol = ncol;
        s.nt2 = 2 * nt;
        const std::size_t cols = at(ncol);
        // The zeros matter: a fixed thruster fills only the first of its two slots, and the second
        // keeps a zero column and zero weight and so takes no force.
        s.A.assign(3 * cols, 0.0f);
        s.G.assign(3 * cols, 0.0f);
        s.h.assign(cols, 0.0f);
        s.At.assign(3 * cols, 0.0f);
        s.P.assign(3 * cols, 0.0f);
        s.f0.assign(cols, 0.0f);
        s.f.assign(cols, 0.0f);
        // Kept with the set-up so that later solutions read the weights and types that belong to
        // G.
        s.thruster_weight.assign(wt.begin(), wt.begin() + nt);
        s.thruster_type.assign(type.begin(), type.begin() + nt);
        const auto column = [&](int c, float a1, float a2, float a3) {
            s.A[at(3 * c)] = a1;
            s.A[at(3 * c + 1)] = a2;
            s.A[at(3 * c + 2)] = a3;
        };
        for (int i = 0; i < nt; ++i) {
            const float w = std::fabs(wt[at(i)] * ct[at(i)]);
            if (type[at(i)] == 1) {
                // The columns are a unit force along x and one along y, with yaw moment x Fy - y
                // Fx. A thruster at (10, 4) gives (1, 0, -4) and (0, 1, 10).
                column(2 * i, 1.0f, 0.0f, -yt[at(i)]);
                column(2 * i + 1, 0.0f, 1.0f, xt[at(i)]);
                s.h[at(2 * i)] = s.h[at(2 * i + 1)] = w;
            } else {
                const float a = dir[at(i)];
                column(2 * i, std::cos(a), std::sin(a), xt[at(i)] * std::sin(a) - yt[at(i)] * std::cos(a));
                s.h[at(2 * i)] = w;
            }
        }
        for (int j = 0; j < nl; ++j) {
            const float a = theta[at(j)];
            column(2 * nt + j, std::cos(a), std::sin(a), xf[at(j)] * std::sin(a) - yf[at(j)] * std::cos(a));
            // A line at or above its capacity gets weight 0 and stays at its starting value. With
            // capacity 500 and factor 2, a tension of 300 gives 400, while 600 would give -200 and
            // is raised to 0.
            s.h[at(2 * nt + j)] = std::max((cl[at(j)] - T[at(j)]) * wl[at(j)], 0.0f);
        }
        const int controlled = (mask[0] != 0) + (mask[1] != 0) + (mask[2] != 0);
        float largest = 0.0f;
        for (const float v : s.h) largest = std::max(largest, v);
        // every weight 0 would divide by zero: no column can take a share
        if (!(largest > 0.0f)) {
            report_singular(nt, nl, controlled, unit);
            status = -1;
            return;
        }
        // A common factor of the weights cancels in G, so scaling the largest to 1 changes no
        // share and keeps the matrix products moderate in size.
        for (float& v : s.h) v /= largest;
        for (int k = 0; k < 3; ++k)
            if (mask[at(k)] == 0)
                for (int c = 0; c < ncol; ++c) s.A[at(k + 3 * c)] = 0.0f;
        std::array<float, 9> m{}, minv{};
        weighted_gram(ncol, s.A, s.h, m);
        // A masked row leaves zeros in M. A 1 on its diagonal (elements 0, 4, 8) keeps M
        // invertible without touching the controlled part.
        for (int k = 0; k < 3; ++k)
            if (mask[at(k)] == 0) m[at(4 * k)] = 1.0f;
        // M is symmetric positive semi-definite, so det(M) <= M11 M22 M33; a determinant that is a tiny
        // part of the diagonal product (whatever the units of the yaw row) marks columns that do not
        // span the controlled degrees of freedom, which would otherwise give enormous forces
        const float diagonal = m[0] * m[4] * m[8];
        // The first test catches a controlled degree of freedom on which no weighted column acts,
        // since its diagonal element is then 0.
        if (!(diagonal > 0.0f) || invert3(m, minv, 1.0e-6f * diagonal) != 0) {
            report_singular(nt, nl, controlled, unit);
            status = -1;
            return;
        }
        // Takes the placeholder out again, so the inverse holds only the controlled degrees of
        // freedom.
        for (int k = 0; k < 3; ++k)
            if (mask[at(k)] == 0) minv[at(4 * k)] = 0.0f;
        const int ld = std::max(ncol, 1);
        transpose(3, ncol, s.A, 3, s.At, ld);
        MATMUL(ncol, 3, 3, s.At, ld, minv, 3, s.P, ld);
        // With surge alone controlled and two fixed thrusters pointing along x with weights 1 and
        // 0.5, M11 is 1.5 and the surge column of G is 0.667 and 0.333; a force of 300 is split
        // into 200 and 100.
        scale_rows(ncol, 3, s.h, s.P, ld, s.G, ld);
        s.ready = 1;
        setup = std::move(s);
    }

    // solution with the counts of the set-up that built G
    const int ncol = setup.ncol, nt2 = setup.nt2, ntk = setup.nt2 / 2, nlk = setup.ncol - setup.nt2;
    const int ld = std::max(ncol, 1);
    // Thrusters start from zero; a line starts from its present tension only where its flag is 1.
    std::fill(setup.f0.begin(), setup.f0.begin() + nt2, 0.0f);
    for (int j = 0; j < nlk; ++j)
        setup.f0[at(nt2 + j)] = j < static_cast<int>(std::min(flag.size(), T.size()))
                                    ? static_cast<float>(flag[at(j)]) * T[at(j)]
                                    : 0.0f;
    // r is the load left over after the starting forces. A masked component stays in r but meets a
    // zero column of G, so it has no influence.
    std::array<float, 3> r{F[0], F[1], F[2]};
    for (int c = 0; c < ncol; ++c)
        for (int k = 0; k < 3; ++k) r[at(k)] -= setup.A[at(k + 3 * c)] * setup.f0[at(c)];
    for (int c = 0; c < ncol; ++c) {
        float sum = 0.0f;
        for (int k = 0; k < 3; ++k) sum += setup.G[at(c + k * ld)] * r[at(k)];
        setup.f[at(c)] = sum + setup.f0[at(c)];
    }
    const int thrusters = std::min({ntk, static_cast<int>(force.size()), static_cast<int>(dir.size())});
    for (int i = 0; i < thrusters; ++i) {
        // The caller's force and direction for this thruster stay as they were.
        if (!(setup.thruster_weight[at(i)] > 0.0f)) continue;
        const float fx = setup.f[at(2 * i)], fy = setup.f[at(2 * i + 1)];
        if (setup.thruster_type[at(i)] == 1) {
            force[at(i)] = std::sqrt(fx * fx + fy * fy);
            dir[at(i)] = ANGVEC(pi, fy, fx);
        } else {
            // A negative value is thrust against the fixed direction; dir is left unchanged.
            force[at(i)] = fx;
        }
    }
    // The line results follow the two slots per thruster, hence the offset nt2.
    for (int j = 0; j < std::min(nlk, static_cast<int>(Tout.size())); ++j) Tout[at(j)] = setup.f[at(nt2 + j)];
}

}  // namespace pelhor
