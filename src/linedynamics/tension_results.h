// Results of the line model's frequency-domain solution: the displacements of all dofs per wave
// direction, the node displacement spectra and their cross spectra with the wave kinematics, the
// tension transfer functions of an element end with their power summed over the directions, the
// short dot product that recovers an element's tension from its displacements, and the spectral
// moments of a tabulated spectrum.
//
// Displacement vectors: per wave direction one block of NDOF complex values ((real, imaginary) pairs,
// 2 NDOF doubles) in dof order; for all frequencies the blocks of frequency 1 (every direction), then
// frequency 2, and so on. A direction's displacements carry the square root of its weight.
#pragma once

#include <complex>
#include <span>

#include "services/farray.h"

namespace pelhor {

// Displacement vectors DISP (NDIR2/2 blocks of NDOF2 doubles) of one frequency from the solution SOL
// (NDIR columns of NEQ2 doubles) and the driven motion RPXYZ of this frequency (NDIR x NPRES complex,
// direction fastest): dof i with MEQNO(i) = e > 0 takes sqrt(w_k) SOL(e, k), e = -j takes
// sqrt(w_k) RPXYZ(k, j), e = 0 gives 0. WORK: 2 NPRES values. IERR is not changed.
void DINORE(std::span<double> DISP, std::span<const double> SOL, std::span<const double> RPXYZ,
            std::span<const double> WEIGHTS, const FArray<int>& MEQNO, int NPRES, int NDOF2, int NEQ2, int NDIR2,
            std::span<double> WORK, int LPU, int& IERR);

// Spectra of one node over the NLRV directions from IFIRST (NLDIR directions in the group; a = 1 for
// every direction when NLRV = 1 and NLDIR > 1, else sqrt of the direction's weight). POS: the places
// (counted from 1 in a direction's block of STRIDE doubles) of the imaginary x, y, z and the real x, y, z
// of the node's displacement. S: |x|^2, |y|^2, |z|^2 summed; BLOCKS: twelve complex sums, 1 to 9 the
// displacement times the particle motion (x x, y y, z z, y x, z x, x y, z y, x z, y z) shifted by the
// wave phase k (x cos b + y sin b), 10 to 12 the cross products conj(x) y, conj(x) z, conj(y) z of the displacements.
// IERR 0; -1 for NLDIR != 0 with NLRV = 0, -2 for NLRV != 0 with NLDIR = 0 (reported under "DIRINT");
// both 0: no results.
void DIRINT(std::span<const int, 6> POS, int IFIRST, int STRIDE, int NLDIR, int NLRV, std::span<const double> DIRS,
            std::span<const double> DISP, double WAVNUM, std::span<const double> WEIGHTS, double X, double Y,
            std::span<double, 3> S, std::span<double, 24> BLOCKS, int LPU, int& IERR);

// Node spectra of frequency IFREQ from the displacement vectors DISP of that frequency (blocks of STRIDE
// doubles): SPDISP(n, IFREQ, 1..3) the auto spectra, SPCROS(n, IFREQ, 1..12) the blocks of DIRINT, the
// first group's (NDIR1 directions, NLRV1 of them summed) times FAC1 plus, when NDIR > NDIR1, the second
// group's (from direction NLRV1 + 1, NLRV2 summed) times FAC2. MPNDOF: first dof of each node; XNODE
// (3, nodes). IERR 0, or -1 (reported under "PRISPC") when DIRINT fails.
void PRISPC(int IFREQ, int NDIR, int NDIR1, int STRIDE, int NNOD, int NLRV2, int NLRV1, const FArray<int>& MPNDOF,
            const FArray<double>& XNODE, double WAVNUM, double FAC2, double FAC1, std::span<const double> DIRS,
            std::span<const double> DISP, std::span<const double> WEIGHTS, FArray<double>& SPDISP,
            FArray<std::complex<double>>& SPCROS, int LPU, int& IERR);

// Tension transfer functions of element IEL at end IEND (1 or 2) for every frequency and direction:
// T = column of the element's tension-recovery matrix (EMATT (36 or 144, NEL), column 1 or that of
// the second node's first dof) times the element's displacements. ICTRL: (1) frequencies, (2)
// directions, (3) NLRV, (4) row stride of RESULT (at least 6), (5) NNODIS (3: 6 x 6 matrices, else
// 12 x 12). TFBLK: per direction ten reals (tension, two curvatures, two further places; bar elements
// fill the tension only), those of the last frequency on return. RESULT row of each frequency: places 1
// to 5 the square roots of the responses' power summed over the first NLRV directions (DIRSPC), place 6
// that of the cross power of the curvatures (tension_row_roots). IERR 0, or DIRSPC's status (reported
// under "CALFOR").
void CALFOR(int IEL, int IEND, int NDOF, int NDIR, const FArray<int>& MENOD, const FArray<int>& MPENOD,
            const FArray<int>& MPNDOF, std::span<const int> ICTRL, const FArray<double>& EMATT,
            std::span<const double> DISP, std::span<double> RESULT, std::span<double> TFBLK, int LPU, int& IERR);

// The first six places of a result row become their square roots; a negative value is taken by its
// magnitude, with a warning on LPU when the magnitude exceeds 1e-5.
void tension_row_roots(std::span<double> row, int LPU);

// Power of NRES responses summed over NLRV direction blocks of NBLK reals (response i at places 2i - 1,
// 2i): AUTO(i) = sum |H_i|^2; CROSS(2c - 1, 2c) = sum H_p conj(H_q) for the NCROSS pairs (p, q) of PAIRS
// (places of the real parts). LCROSS: length of CROSS. The statistics (ISTAT = 1) are not formed; STATS
// is cleared. IERR 0, or -1 with a message on LPU for a negative sum.
void DIRSPC(int LPU, int NCROSS, int LCROSS, int NRES, int NBLK, int NLRV, std::span<const int> PAIRS,
            std::span<const double> BLOCKS, int& IERR, std::span<double> AUTO, std::span<double> CROSS, int ISTAT,
            std::span<double> STATS);

// Sum of the products of the first 3, 6, 9 or 12 coefficients and values (n <= 3, <= 6, <= 9, else 12).
double TENDOT(std::span<const double> coefficients, std::span<const double> values, int n);

// Spectral moments m0, m1, m2 and m4 of the spectrum S at the frequencies w (n points) by the
// trapezoidal rule, in double precision; all 0 with at most one point.
void TRMOM(std::span<const double> S, std::span<const double> w, int n, double& m0, double& m1, double& m2,
           double& m4);

}  // namespace pelhor
