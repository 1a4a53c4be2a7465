// Complex skyline solver of the line model's frequency-domain equations: a complex symmetric (not
// Hermitian) matrix in the skyline profile of skyline_assembly.h, factorised in place as U^T D U (U unit
// upper triangular of the same profile, D diagonal), with one or more complex right-hand sides.
#pragma once

#include <span>

#include "services/farray.h"

namespace pelhor {

// A: the matrix, complex values as (real, imaginary) pairs, column j's diagonal at complex place
// MSKY(j) (counted from 1); after factorisation the off-diagonal places hold U and the diagonal D.
// B: NRHS columns of NEQ2 reals (column stride NEQ2), each holding N = NEQ2/2 complex values.
// IFLAG: 1 factorise; 2 factorise and forward-reduce with the diagonal scaling; 3 factorise, reduce
// and back-substitute; 4 reduce and back-substitute with an existing factorisation; 5 reduce only;
// 6 back-substitute only.
// IERR: 0; -1 illegal NEQ2, NRHS or IFLAG (or arrays too small for them); -2 a column higher than its
// equation number, or a profile the arrays do not hold; -3 a zero pivot; -4 a pivot with
// |D(i)| < EPS |A(i, i)| (the diagonal before the reduction). Messages on LPU when LPU >= 0.
void COMSOL(std::span<double> A, std::span<double> B, const FArray<int>& MSKY, double EPS, int NEQ2, int NRHS,
            int LPU, int IFLAG, int& IERR);

}  // namespace pelhor
