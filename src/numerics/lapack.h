// The single-precision LAPACK solvers the program uses, called through one thin layer.
// Arguments keep LAPACK's order and meaning (column-major storage, leading dimensions, INFO);
// the array arguments are spans, and each call first checks that the arrays hold what the
// dimensions ask for: a too small array gives INFO = -(its argument position) and LAPACK is not called.
#pragma once

#include <complex>
#include <span>

namespace pelhor {

// General real system A X = B by LU factorisation with partial pivoting. A (lda x n) is overwritten
// by its factors, B (ldb x nrhs) by the solution. INFO > 0: U(info, info) is exactly zero.
void SGESV(int n, int nrhs, std::span<float> a, int lda, std::span<int> ipiv, std::span<float> b, int ldb,
           int& info);

// Cholesky factorisation of a symmetric positive definite A (uplo "U" or "L").
// INFO > 0: the leading minor of that order is not positive definite.
void SPOTRF(char uplo, int n, std::span<float> a, int lda, int& info);

// Solution of A X = B with the Cholesky factor from SPOTRF.
void SPOTRS(char uplo, int n, int nrhs, std::span<const float> a, int lda, std::span<float> b, int ldb,
            int& info);

// General complex system A X = B, as SGESV.
void CGESV(int n, int nrhs, std::span<std::complex<float>> a, int lda, std::span<int> ipiv,
           std::span<std::complex<float>> b, int ldb, int& info);

// Eigenvalues (wr + i wi) and optionally left (jobvl "V") and right (jobvr "V") eigenvectors of a
// general real A, which is overwritten. lwork = -1 asks the optimal work size in work[0].
void SGEEV(char jobvl, char jobvr, int n, std::span<float> a, int lda, std::span<float> wr, std::span<float> wi,
           std::span<float> vl, int ldvl, std::span<float> vr, int ldvr, std::span<float> work, int lwork,
           int& info);

}  // namespace pelhor
