// Skyline bookkeeping and assembly of a finite-element model: equation numbers and the skyline profile
// of its symmetric system matrix from the model's topology (nodes and their degrees of freedom,
// elements and their nodes, a status per degree of freedom and linear constraint equations), and the
// addition of element matrices and vectors into the system, constraints and prescribed values
// included.
//
// All arrays count from 1 and belong to the caller.
// MCTRL (at least 16 integers): the caller sets (1) nodes, (2) elements, (3) degrees of freedom (dofs),
//   (7) constraint equations; PRASS sets (4) free dofs (status 1), (5) retained dofs (status 2),
//   (6) specified dofs (status 0), (8) specified dofs without an equation, (9) prescribed equations
//   (no masters), (10) dependent equations (with masters), (11) NEQ, (12) length of the skyline
//   matrix, (13) largest free column height, (14) node of that column's dof, (15) length of MENOD,
//   (16) length of MCDOF and CCOEF.
// MPNDOF (nodes + 1): first dof of each node, closed by dofs + 1. MPENOD (elements + 1): first place of
//   each element in MENOD, closed by its length + 1. MENOD: the element node lists.
// MSC (dofs): 0 specified, 1 free, 2 retained.
// MPMCEQ (equations + 1), MCDOF, CCOEF: constraint equation j occupies places MPMCEQ(j) to
//   MPMCEQ(j + 1) - 1: first its slave dof with the constant term c0, then its masters (at most 20)
//   with their coefficients: u_slave = c0 + sum c_m u_m.
// MEQNO (dofs): equation number, 0 for a suppressed dof, -j for the slave of equation j.
// MSKY (NEQ): place of each column's diagonal in the packed upper triangle; column j holds its rows from
//   its first row down to the diagonal, entry (i, j) at MSKY(j) - (j - i); MSKY(1) = 1.
// Element matrices are NEDOF x NEDOF by columns, in the order of the element's nodes and their dofs;
// right-hand sides are columns of NEQ values.
//
// Errors are reported through LIBERR and counted: a routine's status ends as minus the number of
// errors it reported.
#pragma once

#include <span>

#include "services/farray.h"

namespace pelhor {

// Counts, equation numbers and skyline profile. IWORK holds at least the dofs of the largest element.
// With no free or retained dof NEQ = MCTRL(12) = 0 and MSKY is not touched.
void PRASS(const FArray<int>& MPNDOF, const FArray<int>& MPENOD, const FArray<int>& MENOD, const FArray<int>& MSC,
           const FArray<int>& MPMCEQ, const FArray<int>& MCDOF, int LPU, FArray<int>& MCTRL, std::span<int> IWORK,
           FArray<int>& MEQNO, FArray<int>& MSKY, int& IERR);

// Adds the element matrix EM of element IEL into the skyline matrix SM and, as NSV says, the effect of
// the constraint equations' constant terms into RHS:
//   NSV = 0 the matrix only; 1 the matrix and one right-hand side; MCTRL(9) (two or more) the matrix
//   and one right-hand side per prescribed equation (the coupling of each prescribed dof, times its
//   constant term, moved to the right-hand side); negative: the right-hand sides only.
void ADDEM(std::span<const double> EM, const FArray<double>& CCOEF, const FArray<int>& MCTRL,
           const FArray<int>& MPNDOF, const FArray<int>& MEQNO, const FArray<int>& MPENOD, const FArray<int>& MENOD,
           const FArray<int>& MPMCEQ, const FArray<int>& MCDOF, const FArray<int>& MSKY, int IEL, int NEDOF, int LPU,
           int NSV, std::span<double> SM, std::span<double> RHS, std::span<int> IWORK, int& IERR);

// Adds the element vector EV of element IEL into the system vector RV (a slave's value goes to its
// masters, times their coefficients).
void ADDEV(std::span<const double> EV, const FArray<double>& CCOEF, const FArray<int>& MCTRL,
           const FArray<int>& MPNDOF, const FArray<int>& MEQNO, const FArray<int>& MPENOD, const FArray<int>& MENOD,
           const FArray<int>& MPMCEQ, const FArray<int>& MCDOF, int IEL, int NEDOF, int LPU, std::span<double> RV,
           std::span<int> IWORK, int& IERR);

// The error printer of the assembly: the text of `code` with its values on unit LPU (when LPU > 0);
// IERR is decreased by 1 in any case. Codes: 1 illegal status, 2 too many masters, 3 illegal slave,
// 4 slave not specified, 5 constraint pointers in error, 6 master not free, 7 inconsistent number of
// dofs, 11 inconsistent element data in ADDEM, 12 the same in ADDEV, 13 the same in PRASS, 17 NSV
// refused (value1 the element, value2 NSV).
void LIBERR(int code, int value1, int value2, int LPU, int& IERR);

}  // namespace pelhor
