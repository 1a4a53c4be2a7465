/*
 * Turns the complex displacement solution of a line model into node spectra, cross spectra and
 * element-end tension levels. DINORE spreads the solution over all dofs and multiplies by the
 * square root of each direction's weight, so a product of two displacements already has the full
 * weight. PRISPC runs DIRINT once or twice per node and scales the sums. CALFOR forms tensions
 * with TENDOT, sums their power with DIRSPC and finishes each frequency with tension_row_roots.
 * TRMOM stands apart and integrates a tabulated spectrum. No state is kept between calls; results
 * and work space are the caller's.
 */
#include "linedynamics/tension_results.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "linedynamics/element_errors.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

// Offset of a 1-based index. An index of 0 would wrap to a huge unsigned value, so indices must be
// at least 1.
std::size_t at(int i) { return static_cast<std::size_t>(i - 1); }

}  // namespace

// Works direction by direction, so WORK holds one direction's driven motion at a time. The sign of
// MEQNO selects the source of each dof.
void DINORE(std::span<double> DISP, std::span<const double> SOL, std::span<const double> RPXYZ,
            std::span<const double> WEIGHTS, const FArray<int>& MEQNO, int NPRES, int NDOF2, int NEQ2, int NDIR2,
            std::span<double> WORK, int /*LPU*/, int& /*IERR*/) {
    const int ndir = NDIR2 / 2, ndof = NDOF2 / 2;
    for (int k = 1; k <= ndir; ++k) {
        const std::span<double> out = DISP.subspan(at(k) * static_cast<std::size_t>(NDOF2), static_cast<std::size_t>(NDOF2));
        // A dof with MEQNO 0 gets no assignment in the loop below; its zero comes from this fill.
        std::fill(out.begin(), out.end(), 0.0);
        std::fill(WORK.begin(), WORK.begin() + 2 * static_cast<std::ptrdiff_t>(NPRES), 0.0);
        for (int j = 1; j <= NPRES; ++j) {
            // One direction's values lie ndir complex numbers apart: with ndir = 4, j = 2, k = 3
            // the real part is at 2 (1 * 4 + 2) = 12. Gathering them lets the dof loop address
            // WORK by -e alone.
            const std::size_t src = 2 * (at(j) * static_cast<std::size_t>(ndir) + at(k));
            WORK[2 * at(j)] = RPXYZ[src];
            WORK[2 * at(j) + 1] = RPXYZ[src + 1];
        }
        const double a = std::sqrt(WEIGHTS[at(k)]);
        const std::size_t column = at(k) * static_cast<std::size_t>(NEQ2);
        for (int i = 1; i <= ndof; ++i) {
            const int e = MEQNO(i);
            if (e > 0) {
                out[2 * at(i)] = a * SOL[column + 2 * at(e)];
                out[2 * at(i) + 1] = a * SOL[column + 2 * at(e) + 1];
            } else if (e < 0) {
                // -e is the 1-based number of the driven motion: e = -2 reads WORK[2] and WORK[3].
                out[2 * at(i)] = a * WORK[2 * at(-e)];
                out[2 * at(i) + 1] = a * WORK[2 * at(-e) + 1];
            }
        }
    }
}

// Direction numbers are absolute in DIRS, WEIGHTS and DISP, which lets PRISPC address its second
// group through IFIRST with the same arrays.
void DIRINT(std::span<const int, 6> POS, int IFIRST, int STRIDE, int NLDIR, int NLRV, std::span<const double> DIRS,
            std::span<const double> DISP, double WAVNUM, std::span<const double> WEIGHTS, double X, double Y,
            std::span<double, 3> S, std::span<double, 24> BLOCKS, int LPU, int& IERR) {
    IERR = 0;
    if ((NLDIR != 0) != (NLRV != 0)) {
        IERR = NLRV == 0 ? -1 : -2;
        ERRRET("DIRINT", 910, LPU, IERR);
        unit_write(LPU, fmt::X(7) + "*** INCONSISTENCE: NLRV = " + fmt::I(NLRV, 4) + "  NLDIR = " + fmt::I(NLDIR, 4));
        return;
    }
    // An empty group returns before S and BLOCKS are cleared, so the caller's values stand. PRISPC
    // passes zeroed arrays, so such a group adds nothing.
    if (NLRV == 0) return;
    std::fill(S.begin(), S.end(), 0.0);
    std::fill(BLOCKS.begin(), BLOCKS.end(), 0.0);
    const auto add = [&](int block, double re, double im) {
        BLOCKS[2 * at(block)] += re;
        BLOCKS[2 * at(block) + 1] += im;
    };
    for (int m = IFIRST; m < IFIRST + NLRV; ++m) {
        // The displacement holds one square root of the weight; this second one completes it in
        // products with the wave motion: 0.5 * 0.5 for a weight of 0.25.
        const double a = NLRV == 1 && NLDIR > 1 ? 1.0 : std::sqrt(WEIGHTS[at(m)]);
        const double b = DIRS[at(m)], cb = std::cos(b), sb = std::sin(b);
        const double phi = WAVNUM * (X * cb + Y * sb), cp = std::cos(phi), sp = std::sin(phi);
        const std::size_t base = at(m) * static_cast<std::size_t>(STRIDE);
        const auto value = [&](int p) { return DISP[base + at(POS[at(p)])]; };
        const double xi = value(1), yi = value(2), zi = value(3), xr = value(4), yr = value(5), zr = value(6);
        // the displacements shifted by the wave phase: x e^{-i phi}
        const double Xr = xr * cp + xi * sp, Xi = xi * cp - xr * sp;
        const double Yr = yr * cp + yi * sp, Yi = yi * cp - yr * sp;
        const double Zr = zr * cp + zi * sp, Zi = zi * cp - zr * sp;
        // No factor a here: squaring a displacement that carries sqrt(w) gives the full weight.
        S[0] += xr * xr + xi * xi;
        S[1] += yr * yr + yi * yi;
        S[2] += zr * zr + zi * zi;
        add(1, a * cb * Xr, a * cb * Xi);
        add(2, a * sb * Yr, a * sb * Yi);
        // Pairs with swapped parts are quarter turns of the conjugate: (-Zi, -Zr) is -i conj(Z),
        // while blocks 8 and 9 use i conj(X) and i conj(Y).
        add(3, -a * Zi, -a * Zr);
        add(4, -a * cb * Yr, a * cb * Yi);
        add(5, -a * cb * Zr, a * cb * Zi);
        add(6, -a * sb * Xr, a * sb * Xi);
        add(7, -a * sb * Zr, a * sb * Zi);
        add(8, a * Xi, a * Xr);
        add(9, a * Yi, a * Yr);
        // the displacements already carry the square root of their weight: plain products
        add(10, xr * yr + xi * yi, xr * yi - xi * yr);
        add(11, xr * zr + xi * zi, xr * zi - xi * zr);
        add(12, yr * zr + yi * zi, yr * zi - yi * zr);
    }
}

// The two groups are summed separately because each has its own factor, and they meet only in the
// final scaling. A failure at one node ends the loop with the earlier nodes' results already
// written.
void PRISPC(int IFREQ, int NDIR, int NDIR1, int STRIDE, int NNOD, int NLRV2, int NLRV1, const FArray<int>& MPNDOF,
            const FArray<double>& XNODE, double WAVNUM, double FAC2, double FAC1, std::span<const double> DIRS,
            std::span<const double> DISP, std::span<const double> WEIGHTS, FArray<double>& SPDISP,
            FArray<std::complex<double>>& SPCROS, int LPU, int& IERR) {
    IERR = 0;
    for (int n = 1; n <= NNOD; ++n) {
        const int d = MPNDOF(n);
        // The three components are consecutive dofs, each with its real part at 2d - 1 and its
        // imaginary part at 2d. For d = 7 the imaginary places are 14, 16, 18 and the real ones
        // 13, 15, 17.
        const std::array<int, 6> pos = {2 * d, 2 * d + 2, 2 * d + 4, 2 * d - 1, 2 * d + 1, 2 * d + 3};
        std::array<double, 3> s{}, s2{};
        std::array<double, 24> blocks{}, blocks2{};
        int status = 0;
        DIRINT(pos, 1, STRIDE, NDIR1, NLRV1, DIRS, DISP, WAVNUM, WEIGHTS, XNODE(1, n), XNODE(2, n), s, blocks, LPU,
               status);
        const bool second = NDIR > NDIR1;
        if (status == 0 && second) {
            DIRINT(pos, NLRV1 + 1, STRIDE, NDIR - NDIR1, NLRV2, DIRS, DISP, WAVNUM, WEIGHTS, XNODE(1, n), XNODE(2, n),
                   s2, blocks2, LPU, status);
        }
        if (status != 0) {
            IERR = -1;
            ERRRET("PRISPC", 900, LPU, IERR);
            return;
        }
        // Without a second group FAC2 is replaced by 0, so even a NaN passed for it cannot reach
        // the results.
        const double f2 = second ? FAC2 : 0.0;
        for (int c = 1; c <= 3; ++c) SPDISP(n, IFREQ, c) = FAC1 * s[at(c)] + f2 * s2[at(c)];
        for (int b = 1; b <= 12; ++b) {
            SPCROS(n, IFREQ, b) = {FAC1 * blocks[2 * at(b)] + f2 * blocks2[2 * at(b)],
                                   FAC1 * blocks[2 * at(b) + 1] + f2 * blocks2[2 * at(b) + 1]};
        }
    }
}

void CALFOR(int IEL, int IEND, int NDOF, int NDIR, const FArray<int>& MENOD, const FArray<int>& MPENOD,
            const FArray<int>& MPNDOF, std::span<const int> ICTRL, const FArray<double>& EMATT,
            std::span<const double> DISP, std::span<double> RESULT, std::span<double> TFBLK, int LPU, int& IERR) {
    IERR = 0;
    const int nfreq = ICTRL[0], nlrv = ICTRL[2], stride = ICTRL[3];
    const int m = ICTRL[4] == 3 ? 6 : 12;
    std::fill(RESULT.begin(), RESULT.begin() + static_cast<std::ptrdiff_t>(nfreq) * stride, 0.0);
    // The direction loop writes only the first two of the ten places, so this fill is what gives
    // DIRSPC zeros in the other eight.
    std::fill(TFBLK.begin(), TFBLK.begin() + 10 * static_cast<std::ptrdiff_t>(NDIR), 0.0);
    const int a = MENOD(MPENOD(IEL)), b = MENOD(MPENOD(IEL + 1) - 1);
    // Dof counts are differences of first dofs, so MPNDOF needs an entry beyond the last node.
    const int dofs_a = MPNDOF(a + 1) - MPNDOF(a), dofs_b = MPNDOF(b + 1) - MPNDOF(b);
    // With 6 dofs at the first node and m = 12, end 2 takes column 7, at offset 72 of the stored
    // matrix; with 3 dofs and m = 6 it takes column 4, at offset 18.
    const int col = IEND == 1 ? 1 : dofs_a + 1;
    const std::span<const double> recovery = EMATT.column(IEL).subspan(at(col) * static_cast<std::size_t>(m), static_cast<std::size_t>(m));
    // Places of the real parts of responses 2 and 3 in a ten-real block, the form in which DIRSPC
    // takes a pair.
    const std::array<int, 2> pairs = {3, 5};
    std::array<double, 2> cross{};
    std::array<double, 6> stats{};
    const std::size_t block = 2 * static_cast<std::size_t>(NDOF);
    for (int f = 1; f <= nfreq; ++f) {
        for (int k = 1; k <= NDIR; ++k) {
            // Fresh zeros for each direction: if the two nodes have fewer than m dofs together,
            // the unfilled places add nothing to the dot product.
            std::array<double, 12> re{}, im{};
            // With NDIR = 2 and NDOF = 12, frequency 2 and direction 1 start at 2 * 24 = 48.
            const std::size_t base = (at(f) * static_cast<std::size_t>(NDIR) + at(k)) * block;
            int q = 0;
            for (int node = 0; node < 2; ++node) {
                const int first = MPNDOF(node == 0 ? a : b), count = node == 0 ? dofs_a : dofs_b;
                for (int i = 0; i < count && q < 12; ++i, ++q) {
                    re[static_cast<std::size_t>(q)] = DISP[base + 2 * at(first + i)];
                    im[static_cast<std::size_t>(q)] = DISP[base + 2 * at(first + i) + 1];
                }
            }
            TFBLK[10 * at(k)] = TENDOT(recovery, re, m);
            TFBLK[10 * at(k) + 1] = TENDOT(recovery, im, m);
        }
        const std::span<double> row = RESULT.subspan(at(f) * static_cast<std::size_t>(stride), static_cast<std::size_t>(stride));
        if (nlrv > 0) {
            DIRSPC(LPU, 1, 2, 5, 10, nlrv, pairs, TFBLK, IERR, row.first(5), cross, 0, stats);
            if (IERR < 0) {
                ERRRET("CALFOR", 7020, LPU, IERR);
                return;
            }
            // Only the real part of the cross power is kept. It can be negative, which the root
            // step below must cope with.
            row[5] = cross[0];
        }
        tension_row_roots(row, LPU);
    }
}

// Works in place, so it must run once per row; a second call would take roots of roots. A value of
// -4 becomes 2 with a warning, while -1e-6 becomes 1e-3 silently.
void tension_row_roots(std::span<double> row, int LPU) {
    const double limit = static_cast<double>(1.0e-5f);
    for (std::size_t i = 0; i < std::min<std::size_t>(row.size(), 6); ++i) {
        if (row[i] < 0.0) {
            if (-row[i] > limit) {
                unit_write(LPU, fmt::X(3) + "** WARNING ** CALFOR: SQUARE ROOT OF A NEGATIVE");
                unit_write(LPU, fmt::X(3) + "NUMBER = " + fmt::E(row[i], 12, 5) + ". USING THE ABSOLUTE VALUE");
            }
            row[i] = -row[i];
        }
        row[i] = std::sqrt(row[i]);
    }
}

void DIRSPC(int LPU, int NCROSS, int LCROSS, int NRES, int NBLK, int NLRV, std::span<const int> PAIRS,
            std::span<const double> BLOCKS, int& IERR, std::span<double> AUTO, std::span<double> CROSS, int /*ISTAT*/,
            std::span<double> STATS) {
    IERR = 0;
    std::fill(AUTO.begin(), AUTO.begin() + NRES, 0.0);
    std::fill(CROSS.begin(), CROSS.begin() + LCROSS, 0.0);
    std::fill(STATS.begin(), STATS.end(), 0.0);
    for (int i = 1; i <= NRES; ++i) {
        double sum = 0.0;
        for (int d = 1; d <= NLRV; ++d) {
            // Response 3 of direction 2 with NBLK = 10 starts at 10 + 4 = 14.
            const std::size_t p = at(d) * static_cast<std::size_t>(NBLK) + 2 * at(i);
            sum += BLOCKS[p] * BLOCKS[p] + BLOCKS[p + 1] * BLOCKS[p + 1];
        }
        if (sum < 0.0) {
            unit_write(LPU, "");
            unit_write(LPU, "");
            unit_write(LPU, fmt::X(6) + "*** ERROR IN SUBROUTINE DIRSPC.");
            unit_write(LPU, fmt::X(6) + "*** NEGATIVE AUTOSPECTRAL VALUE ENCOUNTERED");
            unit_write(LPU, fmt::X(6) + "*** AUTO =" + fmt::E(sum, 12, 3, 1) + " FOR RES. NR. " + fmt::I(i, 4));
            IERR = -1;
            return;
        }
        AUTO[at(i)] = sum;
    }
    // The second condition drops a pair whose two values do not both fit in CROSS: LCROSS = 3
    // stores one pair.
    for (int c = 1; c <= NCROSS && 2 * c <= LCROSS; ++c) {
        const int p = PAIRS[2 * at(c)], q = PAIRS[2 * at(c) + 1];
        double re = 0.0, im = 0.0;
        for (int d = 1; d <= NLRV; ++d) {
            const std::size_t base = at(d) * static_cast<std::size_t>(NBLK);
            const double hr = BLOCKS[base + at(p)], hi = BLOCKS[base + at(p) + 1];
            const double gr = BLOCKS[base + at(q)], gi = BLOCKS[base + at(q) + 1];
            // Swapping p and q leaves re unchanged and reverses the sign of im.
            re += hr * gr + hi * gi;
            im += hi * gr - hr * gi;
        }
        CROSS[2 * at(c)] = re;
        CROSS[2 * at(c) + 1] = im;
    }
}

double TENDOT(std::span<const double> coefficients, std::span<const double> values, int n) {
    // The count is rounded up to a multiple of three, so both spans must hold that many values: n
    // = 7 reads nine.
    const std::size_t count = n <= 3 ? 3 : n <= 6 ? 6 : n <= 9 ? 9 : 12;
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) sum += coefficients[i] * values[i];
    return sum;
}

void TRMOM(std::span<const double> S, std::span<const double> w, int n, double& m0, double& m1, double& m2,
           double& m4) {
    m0 = m1 = m2 = m4 = 0.0;
    for (std::size_t i = 1; i < static_cast<std::size_t>(n > 1 ? n : 0); ++i) {
        const double dw = w[i] - w[i - 1];
        const double a = S[i - 1], b = S[i], wa = w[i - 1], wb = w[i];
        // The rule is applied to S times the power of w at each end. S = 2, 4 at w = 1, 2 gives m0
        // = 3, m1 = 5, m2 = 9 and m4 = 33. The frequencies should rise, since a falling step has a
        // negative dw and subtracts.
        m0 += 0.5 * (a + b) * dw;
        m1 += 0.5 * (a * wa + b * wb) * dw;
        m2 += 0.5 * (a * wa * wa + b * wb * wb) * dw;
        m4 += 0.5 * (a * wa * wa * wa * wa + b * wb * wb * wb * wb) * dw;
    }
}

}  // namespace pelhor
