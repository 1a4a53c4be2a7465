/*
 * Puts bounds-checked wrappers around Fortran LAPACK solvers, a Cholesky pair and eigenvalue
 * routines. Each wrapper tests its arguments in order and, at the first bad one, returns with info
 * set to minus that argument's position, without calling LAPACK. A span too short for its matrix
 * is reported under the position of the leading dimension. Once the checks pass, info is whatever
 * LAPACK sets, and the arrays are worked on in place.
 */
#include "numerics/lapack.h"

#include <algorithm>
#include <cstddef>

// The Fortran entry points of the installed LAPACK (gfortran calling convention: every argument by
// reference, the lengths of character arguments appended by value).
extern "C" {
void sgesv_(const int* n, const int* nrhs, float* a, const int* lda, int* ipiv, float* b, const int* ldb,
            int* info);
void spotrf_(const char* uplo, const int* n, float* a, const int* lda, int* info, std::size_t uplo_len);
void spotrs_(const char* uplo, const int* n, const int* nrhs, const float* a, const int* lda, float* b,
             const int* ldb, int* info, std::size_t uplo_len);
// std::complex<float> is laid out as two adjacent floats, real part first, which matches Fortran's
// COMPLEX.
void cgesv_(const int* n, const int* nrhs, std::complex<float>* a, const int* lda, int* ipiv,
            std::complex<float>* b, const int* ldb, int* info);
void sgeev_(const char* jobvl, const char* jobvr, const int* n, float* a, const int* lda, float* wr, float* wi,
            float* vl, const int* ldvl, float* vr, const int* ldvr, float* work, const int* lwork, int* info,
            std::size_t jobvl_len, std::size_t jobvr_len);
void zgesv_(const int* n, const int* nrhs, std::complex<double>* a, const int* lda, int* ipiv,
            std::complex<double>* b, const int* ldb, int* info);
void dsygv_(const int* itype, const char* jobz, const char* uplo, const int* n, double* a, const int* lda,
            double* b, const int* ldb, double* w, double* work, const int* lwork, int* info, std::size_t jobz_len,
            std::size_t uplo_len);
}

namespace pelhor {
namespace {

// True when an array of `size` elements holds a rows x cols column-major matrix of leading dimension ld.
bool holds(std::size_t size, int ld, int rows, int cols) {
    // An empty matrix needs no storage, so n = 0 passes with empty spans.
    if (cols <= 0 || rows <= 0) return true;
    if (ld < rows) return false;
    // The last column needs only its rows, not the full leading dimension: ld = 5 with 3 rows and
    // 4 columns takes 5 * 3 + 3 = 18 elements, not 20.
    return size >= static_cast<std::size_t>(ld) * static_cast<std::size_t>(cols - 1) + static_cast<std::size_t>(rows);
}

}  // namespace

void SGESV(int n, int nrhs, std::span<float> a, int lda, std::span<int> ipiv, std::span<float> b, int ldb,
           int& info) {
    if (n < 0) { info = -1; return; }
    if (nrhs < 0) { info = -2; return; }
    // LAPACK wants a leading dimension of at least 1 even when n is 0, hence the max.
    if (lda < std::max(1, n) || !holds(a.size(), lda, n, n)) { info = -4; return; }
    if (ipiv.size() < static_cast<std::size_t>(n)) { info = -5; return; }
    if (ldb < std::max(1, n) || !holds(b.size(), ldb, n, nrhs)) { info = -7; return; }
    // a is overwritten by its LU factors and b by the solution, so a second solve needs the matrix
    // formed anew. A positive info means an exactly zero pivot, and b then holds no solution.
    sgesv_(&n, &nrhs, a.data(), &lda, ipiv.data(), b.data(), &ldb, &info);
}

void SPOTRF(char uplo, int n, std::span<float> a, int lda, int& info) {
    if (uplo != 'U' && uplo != 'u' && uplo != 'L' && uplo != 'l') { info = -1; return; }
    if (n < 0) { info = -2; return; }
    // LAPACK reads just the triangle chosen by uplo, but the span must still cover the whole n x n
    // matrix.
    if (lda < std::max(1, n) || !holds(a.size(), lda, n, n)) { info = -4; return; }
    // The final 1 is the length of the character argument. A positive info tells that the matrix
    // is not positive definite and the factor is incomplete.
    spotrf_(&uplo, &n, a.data(), &lda, &info, 1);
}

// a must be the factor left by SPOTRF, with the same uplo and after an info of 0; nothing here can
// tell a factor from an unfactored matrix.
void SPOTRS(char uplo, int n, int nrhs, std::span<const float> a, int lda, std::span<float> b, int ldb,
            int& info) {
    if (uplo != 'U' && uplo != 'u' && uplo != 'L' && uplo != 'l') { info = -1; return; }
    if (n < 0) { info = -2; return; }
    if (nrhs < 0) { info = -3; return; }
    if (lda < std::max(1, n) || !holds(a.size(), lda, n, n)) { info = -5; return; }
    if (ldb < std::max(1, n) || !holds(b.size(), ldb, n, nrhs)) { info = -7; return; }
    spotrs_(&uplo, &n, &nrhs, a.data(), &lda, b.data(), &ldb, &info, 1);
}

void CGESV(int n, int nrhs, std::span<std::complex<float>> a, int lda, std::span<int> ipiv,
           std::span<std::complex<float>> b, int ldb, int& info) {
    if (n < 0) { info = -1; return; }
    if (nrhs < 0) { info = -2; return; }
    if (lda < std::max(1, n) || !holds(a.size(), lda, n, n)) { info = -4; return; }
    if (ipiv.size() < static_cast<std::size_t>(n)) { info = -5; return; }
    if (ldb < std::max(1, n) || !holds(b.size(), ldb, n, nrhs)) { info = -7; return; }
    // As in SGESV, the factors replace a and the solution replaces b.
    cgesv_(&n, &nrhs, a.data(), &lda, ipiv.data(), b.data(), &ldb, &info);
}

void SGEEV(char jobvl, char jobvr, int n, std::span<float> a, int lda, std::span<float> wr, std::span<float> wi,
           std::span<float> vl, int ldvl, std::span<float> vr, int ldvr, std::span<float> work, int lwork,
           int& info) {
    const bool left = jobvl == 'V' || jobvl == 'v';
    const bool right = jobvr == 'V' || jobvr == 'v';
    if (!left && jobvl != 'N' && jobvl != 'n') { info = -1; return; }
    if (!right && jobvr != 'N' && jobvr != 'n') { info = -2; return; }
    if (n < 0) { info = -3; return; }
    if (lda < std::max(1, n) || !holds(a.size(), lda, n, n)) { info = -5; return; }
    if (wr.size() < static_cast<std::size_t>(n)) { info = -6; return; }
    if (wi.size() < static_cast<std::size_t>(n)) { info = -7; return; }
    // A side that is not asked for needs only a leading dimension of 1 and may have an empty span;
    // a requested side must hold n x n.
    if (ldvl < 1 || (left && (ldvl < n || !holds(vl.size(), ldvl, n, n)))) { info = -9; return; }
    if (ldvr < 1 || (right && (ldvr < n || !holds(vr.size(), ldvr, n, n)))) { info = -11; return; }
    // lwork = -1 asks LAPACK for the best size, which it puts in work[0], so even then work needs
    // one element. The minimum that depends on n is left to LAPACK's own check.
    if (work.empty() || (lwork != -1 && (lwork < 1 || work.size() < static_cast<std::size_t>(lwork)))) {
        info = -13;
        return;
    }
    // LAPACK may not read an unreferenced eigenvector array, but it needs a valid address.
    float dummy = 0.0f;
    float* vl_data = vl.empty() ? &dummy : vl.data();
    float* vr_data = vr.empty() ? &dummy : vr.data();
    // The two trailing 1s are the lengths of jobvl and jobvr. A complex pair of eigenvalues takes
    // two neighbouring entries of wr and wi, and its eigenvector two columns: real part, then
    // imaginary part.
    sgeev_(&jobvl, &jobvr, &n, a.data(), &lda, wr.data(), wi.data(), vl_data, &ldvl, vr_data, &ldvr, work.data(),
           &lwork, &info, 1, 1);
}

void ZGESV(int n, int nrhs, std::span<std::complex<double>> a, int lda, std::span<int> ipiv,
           std::span<std::complex<double>> b, int ldb, int& info) {
    if (n < 0) { info = -1; return; }
    if (nrhs < 0) { info = -2; return; }
    if (lda < std::max(1, n) || !holds(a.size(), lda, n, n)) { info = -4; return; }
    if (ipiv.size() < static_cast<std::size_t>(n)) { info = -5; return; }
    if (ldb < std::max(1, n) || !holds(b.size(), ldb, n, nrhs)) { info = -7; return; }
    // Pivot indices come back in Fortran counting, from 1.
    zgesv_(&n, &nrhs, a.data(), &lda, ipiv.data(), b.data(), &ldb, &info);
}

void DSYGV(int itype, char jobz, char uplo, int n, std::span<double> a, int lda, std::span<double> b, int ldb,
           std::span<double> w, std::span<double> work, int lwork, int& info) {
    // itype picks the problem: 1 is A x = w B x, 2 is A B x = w x, 3 is B A x = w x.
    if (itype < 1 || itype > 3) { info = -1; return; }
    if (jobz != 'N' && jobz != 'n' && jobz != 'V' && jobz != 'v') { info = -2; return; }
    if (uplo != 'U' && uplo != 'u' && uplo != 'L' && uplo != 'l') { info = -3; return; }
    if (n < 0) { info = -4; return; }
    if (lda < std::max(1, n) || !holds(a.size(), lda, n, n)) { info = -6; return; }
    if (ldb < std::max(1, n) || !holds(b.size(), ldb, n, n)) { info = -8; return; }
    if (w.size() < static_cast<std::size_t>(n)) { info = -9; return; }
    // Same rule as in SGEEV: a size query with lwork = -1 still writes to work[0].
    if (work.empty() || (lwork != -1 && (lwork < 1 || work.size() < static_cast<std::size_t>(lwork)))) {
        info = -11;
        return;
    }
    // b is overwritten by its Cholesky factor and a by the eigenvectors when jobz is V, so callers
    // needing either matrix later must keep a copy. The eigenvalues in w ascend. An info above n
    // means that b is not positive definite.
    dsygv_(&itype, &jobz, &uplo, &n, a.data(), &lda, b.data(), &ldb, w.data(), work.data(), &lwork, &info, 1, 1);
}

}  // namespace pelhor
