// Static equilibrium of a cable model (cable_model.h): the load applied in increments, Newton
// iteration on the banded tangent stiffness within each increment, up to two load passes.
//
// Use: fill the model, number the equations with DOFNUM, find the half bandwidth with BANDWD, then
// call RUKA_CASANA one or more times on the same model.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "cable/cable_model.h"
#include "services/farray.h"

namespace pelhor {

// Solution parameters. Each parameter set holds one group per load pass (up to two passes), in the
// order given: integers maxit, idiag, incmet; reals cofac, vafac, ipred (an integer held as real),
// pred, astif; increments ds, tolinc, dsmin, dsmax.
struct CableControl {
    int print_level = 0;
    float accuracy = 1e-16f;   // relative element accuracy
    int inorm = 3;             // 1 sum of magnitudes, 2 Euclidean, other largest magnitude
    float tolnor = 1e-4f;      // norm limit of the last increment
    std::array<int, 6> ipar{};
    std::array<float, 10> rpar{};
    std::array<float, 8> incpar{};
    int icon = 1;              // 1 convergence on the displacement increment, other on the residual
    int trace_unit = 0;
    int trace_mode = 0;        // not 0: every increment is recorded in CableWork::trace
    int print_unit = 0;        // error texts only on a positive unit
    int decreasing_factor = 0; // 1: constant increments scale cofac down with the remaining increments
};

// One increment as the trace records it.
struct CableIncrement {
    int increment = 0;
    float ds = 0.0f;         // increment of the load factor taken
    float remaining = 0.0f;  // load fraction r still to apply after it (0 at the last)
    int iterations = 0;
};

// Work arrays of the solver, sized by RUKA_CASANA for the model (kept between calls).
struct CableWork {
    std::vector<double> residual;          // residual, overwritten by the increment (neq)
    std::vector<double> offset;            // offset vector O (neq)
    std::vector<double> initial_residual;  // R0 (neq)
    FArray<double> band;                   // (neq, nband)
    std::vector<CableIncrement> trace;     // the increment trace; its size is the trace count
};

// Artificial diagonal stiffness of one load pass.
struct ArtificialStiffness {
    float cofac = 0.0f, vafac = 0.0f;
    int ipred = 0;
    float pred = 0.0f;
    float astif = 0.0f;  // <= 0: the mean diagonal of the first artificial iteration
    int maxit = 1;
};

// Equation numbers: code 0 gets the next equation number, 1 gets 0 (fixed), a negative code is
// copied (prescribed), other codes leave the number untouched.
void DOFNUM(std::span<const int> codes, int ndof, std::span<int> ieqn, int& neq, int& nprescribed, int& nfixed);

// Half bandwidth (diagonal included) over all elements; 0 when no element has a free degree of freedom.
void BANDWD(const FArray<int>& inod, int nel, const FArray<int>& ieqn, int nodes_per_element,
            int dofs_per_element, int& nband);

// Variable factor f(k) of the artificial stiffness at iteration k of an increment with limit maxit.
float artificial_stiffness_factor(int ipred, float pred, int k, int maxit);

// Adaptive increment after an increment of the given iterations: doubled (up to dsmax) after fewer
// than 3, halved (down to dsmin) after more than 7.
float next_increment(float ds, int iterations, float dsmin, float dsmax);

// Element loop: solves every element, stores its end forces, subtracts them from R and adds its
// stiffness (stiffness 1) to K. Status 0 or -1 (an element iteration failed).
void CABSK3(CableModel& m, float accuracy, int stiffness, FArray<double>& K, std::span<double> R, int print_unit,
            int& status);

// One increment: Newton iteration to R(x) = -O (incrementing) or R(x) = 0, at most max(limit, 1)
// iterations; limit <= 0 assembles the residual only. Status 0 converged, 1 not within the limit,
// -1 element or band-solver failure.
void BCAFE3(CableModel& m, const CableControl& c, CableWork& w, bool incrementing, float tol, bool artificial,
            ArtificialStiffness& as, int limit, int& count, int& status);

// One load pass (0 or 1) with its parameter sets. Status 0, 1 or -1.
void CABSOL(CableModel& m, const CableControl& c, int pass, CableWork& w, int& iterations, int& status);

// The driver. Status: 0 equilibrium found; 1 an increment did not converge within maxit iterations, or
// (touch-down elements laid, ibot 2) the contact marks did not settle on the equilibrium;
// -1 a numerical failure; -2 inconsistent current table (nothing touched); -3 the model's
// arrays do not match its counts, numbers or bandwidth (nothing touched). NCUR and LCUR may be reset
// (LCUR 0 without levels, NCUR 0 without current).
void RUKA_CASANA(CableModel& m, const CableControl& c, CableWork& w, int& iterations, int& status);

}  // namespace pelhor
