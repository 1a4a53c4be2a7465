/*
 * Assembles and solves symmetric banded systems K x = b, keeping only the upper band: element (i,
 * j) sits in K(i, j - i + 1), the diagonal in column 1. Equation numbers gathered per node give
 * the bandwidth and steer element matrices into K and R; the solver then works in place, and the
 * solution is added to the node coordinates. An equation number of zero or less marks a component
 * that is left out throughout.
 */
#include "cable/band_solver.h"

#include <algorithm>
#include <cmath>

namespace pelhor {

namespace {

// Forward substitution L y = b and scaling by 1/d.
void forward_and_scale(const FArray<double>& K, double* b, int neq, int nband) {
    for (int j = 1; j <= neq; ++j) {
        const int j0 = std::max(1, j - nband + 1);
        double s = b[j - 1];
        for (int i = j0; i < j; ++i) s -= K(i, j - i + 1) * b[i - 1];
        b[j - 1] = s;
    }
    // Scaling waits for the whole substitution, since later rows need the unscaled values; column
    // 1 already holds 1/d.
    for (int j = 1; j <= neq; ++j) b[j - 1] *= K(j, 1);
}

// Back substitution L^T x = y.
void back(const FArray<double>& K, double* b, int neq, int nband) {
    for (int i = neq; i >= 1; --i) {
        const int j1 = std::min(neq, i + nband - 1);
        double s = b[i - 1];
        for (int j = i + 1; j <= j1; ++j) s -= K(i, j - i + 1) * b[j - 1];
        b[i - 1] = s;
    }
}

}  // namespace

// Option 1 factors K = L D L^T, 2 also solves, 3 solves with an existing factor, 4 does only the
// forward half and 5 only the back half. Options 3 to 5 need K as left by a successful 1 or 2,
// because the factor overwrites it.
void BANGAU(FArray<double>& K, std::span<double> b, double tol, int neq, int nband, int nrhs, int option,
            int& status) {
    status = 0;
    if (neq < 1 || nband < 1 || option < 1 || option > 5 || K.size1() < neq || K.size2() < nband ||
        (option != 1 && (nrhs < 0 || b.size() < static_cast<std::size_t>(neq) * static_cast<std::size_t>(nrhs)))) {
        status = -1;
        return;
    }
    // K is addressed with the caller's leading dimension; only rows 1...neq are used
    if (option <= 2) {
        for (int j = 1; j <= neq; ++j) {
            const int j0 = std::max(1, j - nband + 1);
            // unscaled multipliers u(i, j) = d_i l(i, j), from the finished columns i < j
            for (int i = j0; i < j; ++i) {
                double s = K(i, j - i + 1);
                for (int k = std::max(j0, i - nband + 1); k < i; ++k) s -= K(k, i - k + 1) * K(k, j - k + 1);
                K(i, j - i + 1) = s;
            }
            const double before = K(j, 1);
            double d = before;
            for (int i = j0; i < j; ++i) {
                const double u = K(i, j - i + 1);
                // For K = [4 2; 2 5], column 2 has u = 2, l = 2 / 4 = 0.5 and d = 5 - 2 * 0.5 = 4,
                // stored as 0.25.
                const double l = u * K(i, 1);
                d -= u * l;
                K(i, j - i + 1) = l;
            }
            if (d == 0.0) {
                status = -2;
                return;
            }
            // The pivot is judged against its own diagonal before elimination; magnitudes are
            // compared, so negative pivots pass.
            if (std::fabs(d) <= tol * std::fabs(before)) {
                status = -3;
                return;
            }
            K(j, 1) = 1.0 / d;
        }
        if (option == 1) return;
    }
    for (int r = 0; r < nrhs; ++r) {
        // Right-hand sides lie one after another, neq values each, and are overwritten by their
        // solutions.
        double* v = b.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(neq);
        if (option != 5) forward_and_scale(K, v, neq, nband);
        if (option != 4) back(K, v, neq, nband);
    }
}

// Type 1 sums magnitudes, 2 is the Euclidean norm, anything else the largest magnitude.
double VNORM(std::span<const double> v, int n, int type) {
    n = std::min(n, static_cast<int>(v.size()));
    double s = 0.0;
    for (int i = 0; i < n; ++i) {
        const double a = std::fabs(v[static_cast<std::size_t>(i)]);
        if (type == 1) {
            s += a;
        } else if (type == 2) {
            s += a * a;
        } else {
            s = std::max(s, a);
        }
    }
    return type == 2 ? std::sqrt(s) : s;
}

// Writes three numbers per node, so eqs needs room for 3 * nodes.size().
void ELEQN(std::span<const int> nodes, const FArray<int>& ieqn, std::span<int> eqs) {
    std::size_t m = 0;
    for (int node : nodes)
        for (int k = 1; k <= 3; ++k) eqs[m++] = ieqn(k, node);
}

// Half bandwidth including the diagonal: equations 0, 4 and 9 give 9 - 4 + 1 = 6, and no active
// equation gives 0.
int BANDEL(std::span<const int> eqs) {
    int band = 0;
    for (int i : eqs) {
        if (i <= 0) continue;
        for (int j : eqs) band = std::max(band, j - i + 1);
    }
    return band;
}

void ADDBNF(FArray<double>& K, std::span<double> R, std::span<const int> eqs, const double (&ke)[6][6],
            std::span<const double> fe) {
    const int n = static_cast<int>(eqs.size());
    for (int a = 0; a < n; ++a) {
        const int i = eqs[static_cast<std::size_t>(a)];
        if (i <= 0) continue;
        R[static_cast<std::size_t>(i - 1)] += fe[static_cast<std::size_t>(a)];
        for (int c = 0; c < n; ++c) {
            const int j = eqs[static_cast<std::size_t>(c)];
            // Keeps the upper half only; as i is positive, this also drops inactive columns.
            if (j >= i) K(i, j - i + 1) += ke[a][c];
        }
    }
}

// Must come before factoring, after which column 1 holds reciprocal pivots.
void ADDDIA(FArray<double>& K, int n, double value) {
    for (int i = 1; i <= n; ++i) K(i, 1) += value;
}

double DIAGMN(const FArray<double>& K, int n) {
    if (n <= 0) return 0.0;
    double s = 0.0;
    for (int i = 1; i <= n; ++i) s += K(i, 1);
    return s / n;
}

void UPDCOR(FArray<double>& coor, const FArray<int>& ieqn, int nnod, std::span<const double> dx) {
    for (int n = 1; n <= nnod; ++n)
        for (int k = 1; k <= 3; ++k) {
            const int eq = ieqn(k, n);
            if (eq > 0) coor(k, n) += dx[static_cast<std::size_t>(eq - 1)];
        }
}

}  // namespace pelhor
