// The banded equation system of the cable solver: a symmetric matrix held as its upper band,
// K(neq, nband) with row i holding the coefficients (i, i), (i, i+1), ..., (i, i+nband-1); column 1 is
// the diagonal. Equation numbers count from 1; a number <= 0 takes no part.
#pragma once

#include <span>

#include "services/farray.h"

namespace pelhor {

// Band factorisation K = L D L^T in place, without pivoting (indefinite matrices are accepted), and
// solution of nrhs right-hand sides stored one after the other in b (neq values each).
// Options: 1 factorise; 2 factorise and solve; 3 solve with a factorised matrix; 4 forward
// substitution and scaling only; 5 back substitution only. After factorisation the diagonal holds
// 1/d_i and the band above it the multipliers.
// Status: 0; -1 neq < 1, nband < 1, option outside 1...5 or arrays too small; -2 a zero pivot;
// -3 a pivot whose magnitude after elimination is <= tol times that of the diagonal term before it.
void BANGAU(FArray<double>& K, std::span<double> b, double tol, int neq, int nband, int nrhs, int option,
            int& status);

// Norm of the first n values: type 1 sum of magnitudes, 2 Euclidean, other the largest magnitude
// (0 for an empty vector).
double VNORM(std::span<const double> v, int n, int type);

// Equation numbers of an element's nodes, three per node in node order.
void ELEQN(std::span<const int> nodes, const FArray<int>& ieqn, std::span<int> eqs);

// Bandwidth of one element: max(j - i + 1) over its positive numbers i and all its numbers j.
int BANDEL(std::span<const int> eqs);

// Adds an element matrix (ke[row][col], n x n, here 6 x 6) into the band (upper triangle) and the
// element vector fe into the right-hand side R, at the element's equation numbers.
void ADDBNF(FArray<double>& K, std::span<double> R, std::span<const int> eqs, const double (&ke)[6][6],
            std::span<const double> fe);

// Adds value to the first n diagonal terms; mean of the first n diagonal terms.
void ADDDIA(FArray<double>& K, int n, double value);
double DIAGMN(const FArray<double>& K, int n);

// Adds the solution at each degree of freedom's equation number to its coordinate (3, nnod).
void UPDCOR(FArray<double>& coor, const FArray<int>& ieqn, int nnod, std::span<const double> dx);

}  // namespace pelhor
