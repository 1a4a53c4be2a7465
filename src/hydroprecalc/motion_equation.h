// The motion equation of one frequency and its linear solver.
#pragma once

#include <complex>
#include <span>

namespace pelhor {

// Solves A·X = B in place for m right-hand sides by Gauss-Jordan elimination with full pivoting:
// A (n x n, column-major, leading dimension lda) becomes its inverse, B (n x m, leading dimension ldb)
// the solution. work: at least 3n integers. status: 1 solved, 2 singular (A and B are then undefined).
void GJSOLV(std::span<float> A, int lda, int n, std::span<float> B, int ldb, int m, int& status,
            std::span<int> work);

// Complex motions X(1..6) of (C − ω²M − iω(B1 + B2))·X = F + Fv, time factor e^(−iωt), solved in the
// real 12 x 12 form. M, B1, B2 and C are 6 x 6 column-major. F is replaced by F + Fv. A singular
// system is reported on `unit` and gives X = 0. Returns the solver status (1 solved, 2 singular).
int CMOT(float omega, std::span<const float> M, std::span<const float> B1, std::span<const float> B2,
         std::span<const float> C, std::span<std::complex<float>, 6> F,
         std::span<const std::complex<float>, 6> Fv, int unit, std::span<std::complex<float>, 6> X);

}  // namespace pelhor
