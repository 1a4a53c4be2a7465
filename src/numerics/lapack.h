// The LAPACK solvers the program uses, called through one thin layer: the single-precision ones of
// the computations, and two double-precision ones that serve the line-dynamics tests as independent
// references.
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

// General double-precision complex system A X = B, as SGESV.
void ZGESV(int n, int nrhs, std::span<std::complex<double>> a, int lda, std::span<int> ipiv,
           std::span<std::complex<double>> b, int ldb, int& info);

// Generalised symmetric-definite eigenproblem (itype 1: A x = lambda B x; 2: A B x = lambda x;
// 3: B A x = lambda x), B positive definite. jobz "N" eigenvalues only, "V" also the eigenvectors (in A,
// B-orthonormal); uplo "U" or "L" names the triangle given. Eigenvalues in w, ascending. B is overwritten
// by its Cholesky factor. lwork = -1 asks the optimal work size in work[0].
// INFO > n: the leading minor of order INFO - n of B is not positive definite.
void DSYGV(int itype, char jobz, char uplo, int n, std::span<double> a, int lda, std::span<double> b, int ldb,
           std::span<double> w, std::span<double> work, int lwork, int& info);

}  // namespace pelhor
