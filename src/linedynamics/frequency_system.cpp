/*
 * Turns the line's element data into the complex equations of one frequency, with real and
 * imaginary parts side by side in plain double arrays. HYDAMP assembles the real damping matrix,
 * which DYNMAT then combines with stiffness and mass, so DAMSKY has to be filled first. WAVLOD and
 * ASLOAD work as a pair, element by element, to build the right-hand side P. PRELOD then needs the
 * coupling N from DYNMAT and moves the driven motion to that same side. ASLOAD and PRELOD both
 * accumulate into P and neither clears it, so P must start from zero. HYDAMP and WAVLOD should see
 * the same SDREL, or damping and drag load belong to different linearisations.
 */
#include "linedynamics/frequency_system.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "linedynamics/element_errors.h"
#include "linedynamics/element_mass.h"
#include "linedynamics/skyline_assembly.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

// Turns a 1-based index into an offset. An index of 0 would wrap to a huge unsigned value, so i
// must be at least 1.
std::size_t at(int i) { return static_cast<std::size_t>(i - 1); }

// The end nodes of element e: the first and the last entry of its node list.
void end_nodes(int e, const FArray<int>& MENOD, const FArray<int>& MPENOD, int& a, int& b) {
    // MPENOD holds the start of each element's node list, so it needs one entry beyond the last
    // element for the end of that element's list to be found.
    a = MENOD(MPENOD(e));
    b = MENOD(MPENOD(e + 1) - 1);
}

// Largest element matrix: two nodes of twelve dofs.
constexpr int MAX_NEDOF = 24;

}  // namespace

// Writes just the 36 places of the two translation blocks and leaves the rest of EM as it was, so
// the caller clears EM first. With dofs_a = 6 and NEDOF = 12, local row 4 goes to 6 + 4 - 3 = 7,
// the first dof of node B.
void EXPEM6(std::span<const double, 36> C6, std::span<double> EM, int NEDOF, int dofs_a) {
    const auto place = [&](int local) { return local <= 3 ? local : dofs_a + local - 3; };
    for (int c = 1; c <= 6; ++c) {
        for (int r = 1; r <= 6; ++r) {
            EM[static_cast<std::size_t>(NEDOF * (place(c) - 1) + place(r) - 1)] = C6[static_cast<std::size_t>(6 * (c - 1) + r - 1)];
        }
    }
}

void HYDAMP(int NIPEL, const FArray<int>& MCTRL, const FArray<int>& MEQNO, const FArray<int>& MPENOD,
            const FArray<int>& MENOD, const FArray<int>& MSKY, const FArray<double>& CCOEF, const FArray<int>& MPMCEQ,
            const FArray<int>& MCDOF, const FArray<double>& TELEM, int NEL, const FArray<float>& CDRAG,
            const FArray<float>& CLIND, std::span<const double> W, const FArray<double>& SDREL,
            std::span<const double> ZPT, std::span<const double> ELLEN, const FArray<int>& MPNDOF,
            std::span<double> EM, std::span<double> DAMSKY, int LPU, int& IERR) {
    IERR = 0;
    // The clearing stops at the shorter of the span and MCTRL(12), and a negative count clears
    // nothing.
    std::fill(DAMSKY.begin(), DAMSKY.begin() + std::min<std::size_t>(DAMSKY.size(), static_cast<std::size_t>(std::max(MCTRL(12), 0))), 0.0);
    std::array<int, MAX_NEDOF> iwork{};
    for (int e = 1; e <= NEL; ++e) {
        int a = 0, b = 0;
        end_nodes(e, MENOD, MPENOD, a, b);
        const int dofs_a = MPNDOF(a + 1) - MPNDOF(a), nedof = dofs_a + MPNDOF(b + 1) - MPNDOF(b);
        const double L = ELLEN[at(e)];
        // The integrals below are divided by L * L, so a vanishing length has to stop here.
        // Elements before this one have already been added, so DAMSKY is incomplete on this
        // return.
        if (L < 1.0e-6) {
            IERR = -1;
            ERRRET("HYDAMP", 910, LPU, IERR);
            unit_write(LPU, fmt::X(7) + "*** ELEMENT LENGTH IS TOO SMALL");
            unit_write(LPU, fmt::X(7) + "*** ELEMENT NUMBER :" + fmt::I(e, 8));
            unit_write(LPU, "");
            unit_write(LPU, "");
            return;
        }
        // NIPEL points span the element ends inclusive, so there is one interval fewer than
        // points. For three points and L = 10, ds = 5 and the weights 1, 4, 1 give 5/3 * 6 = 10,
        // the full length.
        const double ds = L / (NIPEL - 1);
        double s11[3] = {}, s12[3] = {}, s22[3] = {};
        for (int p = 1; p <= NIPEL; ++p) {
            const int i = (e - 1) * NIPEL + p;
            // Points are dropped one at a time, so an element that pierces the surface keeps the
            // share of its wet points. A point exactly at ZPT = 0 counts as wet.
            if (ZPT[at(i)] > 0.0) continue;
            const double s = (p - 1) * ds;
            for (int k = 1; k <= 3; ++k) {
                // the linear damping counts whatever the drag term of its direction
                const double g = ds / 3.0 * W[at(p)] * (CLIND(k, e) + CDRAG(k, e) * SDREL(i, k));
                // The shape functions are (L - s)/L for node A and s/L for node B; their division
                // by L is left until after the loop. For a constant coefficient c on a fully wet
                // element, three points give c L/3 on the diagonal and c L/6 between the nodes.
                s11[k - 1] += g * (L - s) * (L - s);
                s12[k - 1] += g * (L - s) * s;
                s22[k - 1] += g * s * s;
            }
        }
        std::array<double, 36> c6{};
        for (int k = 1; k <= 3; ++k) {
            // C6 is stored by columns. Local directions do not mix here, so each direction k fills
            // four places: (k, k), (k+3, k+3) and the symmetric pair between the nodes.
            c6[at(6 * (k - 1) + k)] = s11[k - 1] / (L * L);
            c6[at(6 * (k + 2) + k + 3)] = s22[k - 1] / (L * L);
            c6[at(6 * (k + 2) + k)] = c6[at(6 * (k - 1) + k + 3)] = s12[k - 1] / (L * L);
        }
        MTRIPL(c6, TELEM.column(e).first<9>());
        std::fill(EM.begin(), EM.begin() + static_cast<std::ptrdiff_t>(nedof) * nedof, 0.0);
        EXPEM6(c6, EM, nedof, dofs_a);
        ADDEM(EM, CCOEF, MCTRL, MPNDOF, MEQNO, MPENOD, MENOD, MPMCEQ, MCDOF, MSKY, e, nedof, LPU, 0, DAMSKY, {}, iwork,
              IERR);
        if (IERR < 0) return;
    }
}

void WAVLOD(double L, double w, const FArray<double>& V, const FArray<double>& ATT, std::span<const float> CINERT,
            std::span<const double, 9> T, std::span<const float> CDRAG, std::span<const float> CLIND,
            std::span<const double> W, const FArray<double>& SDREL, int LCOL, int NDIR, int NIPEL, int /*NIP*/,
            int IEL, std::span<double> ELLOAD) {
    const double ds = L / (NIPEL - 1);
    // Simpson's ds/3 and one factor w are common to both loads; inertia takes its second w in the
    // loop.
    const double a = ds * w / 3.0;
    std::fill(ELLOAD.begin(), ELLOAD.begin() + 2 * static_cast<std::ptrdiff_t>(LCOL) * NDIR, 0.0);
    for (int d = 1; d <= NDIR; ++d) {
        double r1[3] = {}, r2[3] = {}, q1[3] = {}, q2[3] = {};
        // a point above the water has the attenuation (0, 0) and adds nothing
        for (int p = 1; p <= NIPEL; ++p) {
            const int i = (IEL - 1) * NIPEL + p;
            const double s = (p - 1) * ds;
            for (int k = 1; k <= 3; ++k) {
                const double f = (k < 3 ? ATT(1, i) : ATT(2, i)) * W[at(p)];
                const double inertia = a * w * CINERT[at(k)] * f;
                // the linear damping counts whatever the drag term of its direction
                const double drag = a * (CDRAG[at(k)] * SDREL(i, k) + CLIND[at(k)]) * f;
                // The rows of V read here are 1 to 3 for the real and 7 to 9 for the imaginary
                // part of the drag term, and 4 to 6 and 10 to 12 likewise for inertia.
                const double re = inertia * V(3 + k, i, d) + drag * V(k, i, d);
                const double im = inertia * V(9 + k, i, d) + drag * V(6 + k, i, d);
                // r1 and q1 sum the load itself, r2 and q2 its moment about node A, from which the
                // split between the nodes follows.
                r1[k - 1] += re;
                r2[k - 1] += s * re;
                q1[k - 1] += im;
                q2[k - 1] += s * im;
            }
        }
        // node loads in local axes, turned to global axes with T^T
        double local[4][3];
        for (int k = 0; k < 3; ++k) {
            // Node B takes moment / L and node A the remainder, so the two add up to the total. A
            // total of 6 with moment 30 on L = 10 gives 3 at each end.
            local[0][k] = r1[k] - r2[k] / L;
            local[1][k] = q1[k] - q2[k] / L;
            local[2][k] = r2[k] / L;
            local[3][k] = q2[k] / L;
        }
        double* column = ELLOAD.data() + 2 * static_cast<std::ptrdiff_t>(LCOL) * (d - 1);
        for (int node = 0; node < 2; ++node) {
            // Node B begins at complex place LCOL/2, the same split ASLOAD uses; changing one
            // means changing both.
            double* out = column + (node == 0 ? 0 : 2 * (LCOL / 2));
            for (int j = 0; j < 3; ++j) {
                double re = 0.0, im = 0.0;
                for (int k = 0; k < 3; ++k) {
                    re += T[static_cast<std::size_t>(3 * j + k)] * local[2 * node][k];
                    im += T[static_cast<std::size_t>(3 * j + k)] * local[2 * node + 1][k];
                }
                out[2 * j] = re;
                out[2 * j + 1] = im;
            }
        }
    }
}

void ASLOAD(std::span<double> P, std::span<const double> ELLOAD, const FArray<int>& MENOD, const FArray<int>& MPENOD,
            const FArray<int>& MEQNO, const FArray<int>& MPNDOF, int NEQ2, int LCOL, int NDIR, int IEL) {
    int a = 0, b = 0;
    end_nodes(IEL, MENOD, MPENOD, a, b);
    for (int d = 1; d <= NDIR; ++d) {
        const std::ptrdiff_t pcol = static_cast<std::ptrdiff_t>(NEQ2) * (d - 1);
        const std::ptrdiff_t ecol = 2 * static_cast<std::ptrdiff_t>(LCOL) * (d - 1);
        for (int node = 0; node < 2; ++node) {
            const int n = node == 0 ? a : b;
            // q counts the element's dofs within a node's half of the column, so LCOL/2 must be at
            // least the largest number of dofs at a node. It advances on skipped dofs too, which
            // keeps load and dof in step.
            int q = node == 0 ? 0 : LCOL / 2;
            for (int j = MPNDOF(n); j < MPNDOF(n + 1); ++j, ++q) {
                const int e = MEQNO(j);
                if (e <= 0) continue;
                P[static_cast<std::size_t>(pcol + 2 * (e - 1))] += ELLOAD[static_cast<std::size_t>(ecol + 2 * q)];
                P[static_cast<std::size_t>(pcol + 2 * (e - 1) + 1)] += ELLOAD[static_cast<std::size_t>(ecol + 2 * q + 1)];
            }
        }
    }
}

void DYNMAT(std::span<double> A, std::span<double> N, std::span<const double> K, std::span<const double> J,
            std::span<const double> M, std::span<const double> DAMSKY, const FArray<float>& RPARA, double w, int NSKY,
            int NEQ, int NPRE) {
    const double alpha = RPARA(2), beta = RPARA(3);
    for (std::size_t i = 0; i < static_cast<std::size_t>(NSKY); ++i) {
        // K, M and DAMSKY are combined entry by entry, so all three must share one skyline layout.
        // The minus sign of the imaginary part belongs to the time factor e^(-i w t).
        A[2 * i] = K[i] - w * w * M[i];
        double im = -w * DAMSKY[i];
        if (alpha != 0.0) im -= w * alpha * M[i];
        if (beta != 0.0) im -= w * beta * K[i];
        A[2 * i + 1] = im;
    }
    // The coupling to the driven dofs carries stiffness and its beta damping, with no mass or
    // hydrodynamic damping term.
    const std::size_t n = static_cast<std::size_t>(NEQ) * static_cast<std::size_t>(NPRE);
    for (std::size_t i = 0; i < n; ++i) {
        N[2 * i] = J[i];
        N[2 * i + 1] = beta != 0.0 ? -w * beta * J[i] : 0.0;
    }
}

void CMATMU(std::span<double> C, std::span<const double> A, std::span<const double> B, int rows, int cols,
            int inner, int MODE) {
    for (int j = 0; j < cols; ++j) {
        for (int i = 0; i < rows; ++i) {
            // The product is summed before C is touched, but C must not overlap A or B, since
            // later entries still read them. For example (1 + 2i)(3 + 4i) gives re = 3 - 8 = -5
            // and im = 4 + 6 = 10.
            double re = 0.0, im = 0.0;
            for (int k = 0; k < inner; ++k) {
                const std::size_t ia = 2 * (static_cast<std::size_t>(k) * rows + i);
                const std::size_t ib = 2 * (static_cast<std::size_t>(j) * inner + k);
                re += A[ia] * B[ib] - A[ia + 1] * B[ib + 1];
                im += A[ia] * B[ib + 1] + A[ia + 1] * B[ib];
            }
            const std::size_t ic = 2 * (static_cast<std::size_t>(j) * rows + i);
            if (MODE == 0) {
                C[ic] = re, C[ic + 1] = im;
            } else if (MODE > 0) {
                C[ic] += re, C[ic + 1] += im;
            } else {
                C[ic] -= re, C[ic + 1] -= im;
            }
        }
    }
}

void PRELOD(std::span<double> P, std::span<const double> N, std::span<const double> RPXYZ, int NEQ, int NDIR,
            int NPRE, std::span<double> work) {
    for (int d = 0; d < NDIR; ++d) {
        for (int j = 0; j < NPRE; ++j) {
            // RPXYZ runs over directions fastest, so the values of one direction lie NDIR apart;
            // they are gathered into a contiguous column, as CMATMU expects.
            const std::size_t src = 2 * (static_cast<std::size_t>(j) * NDIR + d);
            work[2 * static_cast<std::size_t>(j)] = RPXYZ[src];
            work[2 * static_cast<std::size_t>(j) + 1] = RPXYZ[src + 1];
        }
        CMATMU(P.subspan(2 * static_cast<std::size_t>(NEQ) * d, 2 * static_cast<std::size_t>(NEQ)), N, work, NEQ, 1,
               NPRE, -1);
    }
}

}  // namespace pelhor
