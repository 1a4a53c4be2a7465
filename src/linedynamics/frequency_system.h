// The line model's frequency-domain equations at one frequency: the linearised hydrodynamic damping
// of the whole line (once per linearisation iteration), the wave load of an element and its addition
// to the system load, the complex dynamic matrix with the coupling to the driven end dofs, and the
// load of the driven motion.
//
// Complex values are (real, imaginary) pairs of doubles. Matrices in the skyline form of
// skyline_assembly.h; NPRE driven dofs; per element three single-precision values per local direction
// (x, y, z) of the drag factor CDRAG, linear damping CLIND and wave-inertia factor CINERT, (3, NEL).
// Integration points: NIPEL per element with Simpson weights W (1, 4, 1 for three), point
// i = (e - 1) NIPEL + p; SDREL (NIP, >= 3) holds the linearisation coefficients (drag_linearisation.h);
// a point with ZPT > 0 is above the water and takes no hydrodynamic term.
#pragma once

#include <span>

#include "services/farray.h"

namespace pelhor {

// Damping matrix DAMSKY (MCTRL(12) values, cleared first) of the line: per element the Simpson
// integral of (CLIND_k + CDRAG_k SDREL_k) N_a N_b over its wet points in local axes, turned to global
// axes and added with ADDEM (no right-hand side). EM: work of NEDOF^2 values. IERR 0; -1 (reported under
// "HYDAMP") for an element shorter than 1e-6 m; ADDEM's status when it fails.
void HYDAMP(int NIPEL, const FArray<int>& MCTRL, const FArray<int>& MEQNO, const FArray<int>& MPENOD,
            const FArray<int>& MENOD, const FArray<int>& MSKY, const FArray<double>& CCOEF, const FArray<int>& MPMCEQ,
            const FArray<int>& MCDOF, const FArray<double>& TELEM, int NEL, const FArray<float>& CDRAG,
            const FArray<float>& CLIND, std::span<const double> W, const FArray<double>& SDREL,
            std::span<const double> ZPT, std::span<const double> ELLEN, const FArray<int>& MPNDOF,
            std::span<double> EM, std::span<double> DAMSKY, int LPU, int& IERR);

// Places the local 6 x 6 matrix C6 (by columns) in the NEDOF x NEDOF element matrix EM: rows and
// columns 1-3 at the first three dofs of node A (dofs_a of them), 4-6 at the first three of node B.
void EXPEM6(std::span<const double, 36> C6, std::span<double> EM, int NEDOF, int dofs_a);

// Wave load of element IEL (length L) at frequency w for every direction: V (12, NIP, NDIR) the four
// local wave vectors of each point, ATT (2, NIP) its (horizontal, vertical) attenuation at w; the inertia
// load w^2 CINERT and the linearised drag load w (CLIND + CDRAG SDREL) on the particle motion, summed by
// Simpson's rule into node loads and turned to global axes. ELLOAD: NDIR columns of LCOL complex values,
// node A's x, y, z first, node B's from place LCOL/2 + 1.
void WAVLOD(double L, double w, const FArray<double>& V, const FArray<double>& ATT, std::span<const float> CINERT,
            std::span<const double, 9> T, std::span<const float> CDRAG, std::span<const float> CLIND,
            std::span<const double> W, const FArray<double>& SDREL, int LCOL, int NDIR, int NIPEL, int NIP, int IEL,
            std::span<double> ELLOAD);

// Adds the element load of IEL to the system load P (NDIR columns of 2 NEQ reals) at the equation
// numbers of its dofs (suppressed and constrained dofs dropped).
void ASLOAD(std::span<double> P, std::span<const double> ELLOAD, const FArray<int>& MENOD, const FArray<int>& MPENOD,
            const FArray<int>& MEQNO, const FArray<int>& MPNDOF, int NEQ2, int LCOL, int NDIR, int IEL);

// Dynamic matrix A = K - w^2 M - i w (alpha M + C + beta K) (skyline, NSKY complex values) and
// coupling N = (1 - i w beta) J (NEQ x NPRE complex) at frequency w; alpha and beta are RPARA(2) and
// RPARA(3).
void DYNMAT(std::span<double> A, std::span<double> N, std::span<const double> K, std::span<const double> J,
            std::span<const double> M, std::span<const double> DAMSKY, const FArray<float>& RPARA, double w, int NSKY,
            int NEQ, int NPRE);

// P(:, d) -= N u_d for every direction d, u_d the driven motion RPXYZ(d, j) of the NPRE driven dofs
// (RPXYZ at this frequency: NDIR x NPRE complex, direction fastest). work: NPRE complex.
void PRELOD(std::span<double> P, std::span<const double> N, std::span<const double> RPXYZ, int NEQ, int NDIR,
            int NPRE, std::span<double> work);

// Complex C (rows x cols) = A B (MODE 0), C + A B (MODE > 0) or C - A B (MODE < 0), A rows x inner,
// B inner x cols, all by columns, without conjugation.
void CMATMU(std::span<double> C, std::span<const double> A, std::span<const double> B, int rows, int cols,
            int inner, int MODE);

}  // namespace pelhor
