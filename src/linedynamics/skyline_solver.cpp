/*
 * Solves complex symmetric linear systems stored column by column under a skyline, in place on
 * pairs of doubles. COMSOL checks its arguments and the profile, then replaces the matrix by its
 * factors one column at a time, and finally runs the right-hand sides through those factors one
 * after another. The lambdas sky, first_row and entry translate equation numbers into packed
 * places, and the Cx helpers do the arithmetic. A call that skips the factorisation relies on A
 * and MSKY being as an earlier factorising call left them.
 */
#include "linedynamics/skyline_solver.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

// Complex values as (re, im) pairs in place; unconjugated products, quotients without scaling.
struct Cx {
    double re, im;
};
inline Cx load(const double* p) { return {p[0], p[1]}; }
inline void store(double* p, Cx z) { p[0] = z.re, p[1] = z.im; }
inline Cx mul(Cx a, Cx b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
// Multiplies x by the conjugate of d and divides by |d| squared, so d must not be zero. For 1 / i,
// n = 1 and the result is (0, -1).
inline Cx div(Cx x, Cx d) {
    const double n = d.re * d.re + d.im * d.im;
    return {(x.re * d.re + x.im * d.im) / n, (x.im * d.re - x.re * d.im) / n};
}
inline double modulus(Cx z) { return std::sqrt(z.re * z.re + z.im * z.im); }

// Sum over k of a(k) b(k) for n consecutive complex values.
inline Cx dot(const double* a, const double* b, int n) {
    double re = 0.0, im = 0.0;
    for (int k = 0; k < n; ++k, a += 2, b += 2) {
        re += a[0] * b[0] - a[1] * b[1];
        im += a[0] * b[1] + a[1] * b[0];
    }
    return {re, im};
}

void header(int unit) {
    for (int i = 0; i < 3; ++i) unit_write(unit, "");
    unit_write(unit, " *** ERROR RETURN FROM  Q E P  LIBRARY ROUTINE COMSOL");
    unit_write(unit, "");
}

}  // namespace

void COMSOL(std::span<double> A, std::span<double> B, const FArray<int>& MSKY, double EPS, int NEQ2, int NRHS,
            int LPU, int IFLAG, int& IERR) {
    IERR = 0;
    const int N = NEQ2 / 2;
    const auto illegal = [&] {
        IERR = -1;
        if (LPU < 0) return;
        header(LPU);
        unit_write(LPU, fmt::X(5) + "ILLEGAL PARAMETER(S) :  NEQ2    NRHS   IFLAG");
        unit_write(LPU, fmt::I(NEQ2, 33) + fmt::I(NRHS, 8) + fmt::I(IFLAG, 8));
    };
    if (NEQ2 < 2 || IFLAG < 1 || IFLAG > 6 || MSKY.size() < static_cast<std::size_t>(N)) {
        illegal();
        return;
    }
    // Taking place 0 before column 1 lets the height formula serve that column too: MSKY(1) = 1
    // gives 1 - 0 = 1.
    const auto sky = [&](int j) { return j < 1 ? 0 : MSKY(j); };
    // every column at least its diagonal and no higher than its equation number, inside A
    for (int i = 1; i <= N; ++i) {
        // Column height, diagonal included: MSKY = 1, 3, 6 gives heights 1, 2, 3, while a height
        // of 4 in column 3 would start at row 0 and is refused. The pointer arithmetic below has
        // no checks of its own and depends on this loop.
        const int h = sky(i) - sky(i - 1);
        if (h < 1 || i - h + 1 < 1 || (i == 1 && h != 1) ||
            2 * static_cast<std::size_t>(sky(i)) > A.size()) {
            IERR = -2;
            if (LPU >= 0) {
                header(LPU);
                unit_write(LPU, fmt::X(5) + "INCORRECT ENTRIES IN MSKY :  J   MSKY(J-1)  MSKY(J)");
                unit_write(LPU, fmt::I(i, 35) + fmt::I(sky(i - 1), 11) + fmt::I(sky(i), 9));
            }
            return;
        }
    }
    const auto first_row = [&](int j) { return j - (sky(j) - sky(j - 1)) + 1; };
    // place of the complex entry (k, j) of column j in A (as a double pointer)
    double* const a = A.data();
    // With MSKY(3) = 6, entry (2, 3) is complex place 6 - 1 = 5, which is double offset 8. Valid
    // only for k from first_row(j) to j.
    const auto entry = [&](int k, int j) { return a + 2 * (static_cast<std::ptrdiff_t>(sky(j)) - (j - k) - 1); };

    if (IFLAG <= 3) {
        // Columns go from left to right because column i needs U and the pivots of the columns
        // before it.
        for (int i = 1; i <= N; ++i) {
            const int f = first_row(i);
            double* diag = entry(i, i);
            const Cx before = load(diag);
            Cx d = before;
            if (f < i) {
                // Turns a(j, i) into g(j, i) = D(j) U(j, i) by subtracting the products U(k, j)
                // g(k, i) for the rows k that both columns store. j must ascend, and the division
                // by D waits for the next loop because these sums need the undivided g.
                for (int j = f + 1; j < i; ++j) {
                    const int k0 = std::max(f, first_row(j));
                    if (k0 > j - 1) continue;
                    const Cx s = dot(entry(k0, j), entry(k0, i), j - k0);
                    double* aji = entry(j, i);
                    store(aji, {aji[0] - s.re, aji[1] - s.im});
                }
                double sr = 0.0, si = 0.0;
                // Leaves U in place and gathers g U, the amount to take off the diagonal. With a11
                // = 4, a12 = 2, a22 = 5, U(1, 2) becomes 0.5, the sum is 1 and D(2) is 4.
                for (int j = f; j < i; ++j) {
                    double* aji = entry(j, i);
                    const Cx t = load(aji);
                    const Cx u = div(t, load(entry(j, j)));
                    store(aji, u);
                    const Cx tu = mul(t, u);
                    sr += tu.re;
                    si += tu.im;
                }
                d = {before.re - sr, before.im - si};
                store(diag, d);
            }
            const double dmod = modulus(d), amod = modulus(before);
            if (dmod == 0.0) {
                IERR = -3;
                if (LPU >= 0) {
                    header(LPU);
                    unit_write(LPU, fmt::X(5) + "ZERO PIVOT ELEMENT IN EQUATION" + fmt::I(i, 6));
                }
                return;
            }
            // With EPS = 1e-6 and a diagonal of 1e4, a pivot below 0.01 is refused. A column
            // holding only its diagonal is exempt, as nothing was subtracted from it. On this
            // return A is already partly overwritten.
            if (f < i && EPS * amod > dmod) {
                IERR = -4;
                if (LPU >= 0) {
                    header(LPU);
                    unit_write(LPU, fmt::X(5) + "EQUATION" + fmt::I(i, 6) + "  FAILED THE STABILITY TEST");
                    unit_write(LPU, fmt::X(5) + "EPS =" + fmt::E(EPS, 12, 4, 1) + fmt::X(5) + "ABS(A(I,I)) =" +
                                        fmt::E(amod, 12, 4, 1) + fmt::X(5) + "ABS(D(I,I)) =" +
                                        fmt::E(dmod, 12, 4, 1));
                }
                return;
            }
        }
        if (IFLAG == 1) return;
    }
    // Tested only here because IFLAG 1 does not use B; with IFLAG 2 or 3 a refusal at this point
    // leaves A factorised.
    if (NRHS < 1 || B.size() < static_cast<std::size_t>(NEQ2) * static_cast<std::size_t>(NRHS)) {
        illegal();
        return;
    }
    const bool reduce = IFLAG != 6, back = IFLAG == 3 || IFLAG == 4 || IFLAG == 6;
    for (int c = 0; c < NRHS; ++c) {
        double* b = B.data() + static_cast<std::ptrdiff_t>(c) * NEQ2;
        const auto bv = [&](int k) { return b + 2 * (k - 1); };
        if (reduce) {
            // Solves U^T y = b with ascending rows, each using the finished y above it. The
            // division by D must stay in a separate loop afterwards, since these sums need y
            // unscaled.
            for (int i = 2; i <= N; ++i) {
                const int f = first_row(i);
                if (f >= i) continue;
                const Cx s = dot(entry(f, i), bv(f), i - f);
                double* bi = bv(i);
                store(bi, {bi[0] - s.re, bi[1] - s.im});
            }
            for (int i = 1; i <= N; ++i) store(bv(i), div(load(bv(i)), load(entry(i, i))));
        }
        if (back) {
            // Solves U x = y by columns: once x(i) is final, its share is taken from the rows
            // above that column i stores. Descending order makes x(i) final when it is read.
            for (int i = N; i >= 2; --i) {
                const int f = first_row(i);
                const Cx x = load(bv(i));
                const double* col = entry(f, i);
                double* bj = bv(f);
                for (int j = f; j < i; ++j, col += 2, bj += 2) {
                    const Cx p = mul(load(col), x);
                    bj[0] -= p.re;
                    bj[1] -= p.im;
                }
            }
        }
    }
}

}  // namespace pelhor
