/*
 * Finds the six complex motions at one frequency by doubling the complex equation into a real
 * system of twelve unknowns and eliminating it. CMOT fills the matrix and right-hand side on its
 * stack, and GJSOLV overwrites both, so the motions are read back from the right-hand side. GJSOLV
 * reports nothing itself: its status must be tested before its results are used.
 */
#include "hydroprecalc/motion_equation.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "services/units.h"

namespace pelhor {

void GJSOLV(std::span<float> A, int lda, int n, std::span<float> B, int ldb, int m, int& status,
            std::span<int> work) {
    auto a = [&](int i, int j) -> float& { return A[static_cast<std::size_t>(i + j * lda)]; };
    auto b = [&](int i, int j) -> float& { return B[static_cast<std::size_t>(i + j * ldb)]; };
    // work: pivot count per column, then the pivot row and column of each step
    const std::span<int> ipiv = work.first(static_cast<std::size_t>(n));
    const std::span<int> indxr = work.subspan(static_cast<std::size_t>(n), static_cast<std::size_t>(n));
    const std::span<int> indxc = work.subspan(2 * static_cast<std::size_t>(n), static_cast<std::size_t>(n));
    status = 2;
    for (int& v : ipiv) v = 0;
    for (int step = 0; step < n; ++step) {
        // The strict comparison with zero means a zero entry can't become the pivot; irow then
        // stays at -1 and the elimination stops with status 2.
        float big = 0.0f;
        int irow = -1, icol = -1;
        for (int j = 0; j < n; ++j) {
            if (ipiv[j] == 1) continue;
            for (int k = 0; k < n; ++k) {
                if (ipiv[k] == 0) {
                    if (std::fabs(a(j, k)) > big) {
                        big = std::fabs(a(j, k));
                        irow = j;
                        icol = k;
                    }
                } else if (ipiv[k] > 1) {
                    return;
                }
            }
        }
        if (irow < 0) return;  // nothing but zeros left: singular
        // The swap below brings the pivot onto the diagonal, so this one count retires both row
        // icol and column icol.
        ++ipiv[icol];
        if (irow != icol) {
            for (int l = 0; l < n; ++l) std::swap(a(irow, l), a(icol, l));
            for (int l = 0; l < m; ++l) std::swap(b(irow, l), b(icol, l));
        }
        indxr[step] = irow;
        indxc[step] = icol;
        const float pivinv = 1.0f / a(icol, icol);
        // The inverse is built in the matrix's own storage: the 1 put here becomes the reciprocal
        // of the pivot when the row is scaled. The zero set in the other rows serves the same
        // purpose.
        a(icol, icol) = 1.0f;
        for (int l = 0; l < n; ++l) a(icol, l) *= pivinv;
        for (int l = 0; l < m; ++l) b(icol, l) *= pivinv;
        for (int ll = 0; ll < n; ++ll) {
            if (ll == icol) continue;
            const float dum = a(ll, icol);
            a(ll, icol) = 0.0f;
            for (int l = 0; l < n; ++l) a(ll, l) -= a(icol, l) * dum;
            for (int l = 0; l < m; ++l) b(ll, l) -= b(icol, l) * dum;
        }
    }
    // Rows swapped in A show up as swapped columns of the inverse, so they are undone last swap
    // first. B needs no such step, since row icol already holds unknown icol.
    for (int step = n - 1; step >= 0; --step) {
        if (indxr[step] != indxc[step])
            for (int k = 0; k < n; ++k) std::swap(a(k, indxr[step]), a(k, indxc[step]));
    }
    for (int v : ipiv)
        if (v != 1) return;
    status = 1;
}

int CMOT(float omega, std::span<const float> M, std::span<const float> B1, std::span<const float> B2,
         std::span<const float> C, std::span<std::complex<float>, 6> F,
         std::span<const std::complex<float>, 6> Fv, int unit, std::span<std::complex<float>, 6> X) {
    // The caller's F is changed before the solve, also when the system proves singular; a second
    // call with the same F would add Fv twice.
    for (int j = 0; j < 6; ++j) F[j] += Fv[j];
    // [K  ωD; −ωD  K]·[Re X; Im X] = [Re F; Im F] with K = C − ω²M, D = B1 + B2
    std::array<float, 144> G;
    std::array<float, 12> rhs;
    std::array<int, 36> work;
    for (int c = 0; c < 6; ++c) {
        for (int r = 0; r < 6; ++r) {
            const std::size_t e = static_cast<std::size_t>(r + 6 * c);
            const float k = C[e] - omega * omega * M[e];
            const float d = omega * (B1[e] + B2[e]);
            G[r + 12 * c] = k;
            G[(r + 6) + 12 * (c + 6)] = k;
            // −iωD times i·Im X is the real term +ωD·Im X, hence the plus sign in this block and
            // the minus in the one below. For r = c = 0 the four entries written are 0, 78, 72 and
            // 6.
            G[r + 12 * (c + 6)] = d;
            G[(r + 6) + 12 * c] = -d;
        }
        rhs[c] = F[c].real();
        rhs[c + 6] = F[c].imag();
    }
    int status = 0;
    GJSOLV(G, 12, 12, rhs, 12, 1, status, work);
    if (status != 1) {
        for (int l = 0; l < 4; ++l) unit_write(unit, "");
        unit_write(unit, "     *** THE COEFFICIENT MATRIX IN CMOT IS SINGULAR ***");
        unit_write(unit, "");
        // the elimination leaves no solution behind: the frequency gets no motion
        for (auto& x : X) x = {0.0f, 0.0f};
        return status;
    }
    for (int j = 0; j < 6; ++j) X[j] = {rhs[j], rhs[j + 6]};
    return status;
}

}  // namespace pelhor
