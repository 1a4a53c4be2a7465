#include "environment/table_interpolation.h"

#include <algorithm>
#include <cstddef>

namespace pelhor {

namespace {

// The number of components that fit both result vectors and the table; the usable point count.
struct TableShape {
    int n = 0;
    int ld = 0;
    std::size_t m = 0;
};

TableShape shape(std::span<float> R, std::span<float> D, std::span<const float> X, std::span<const float> T,
                 int n, int ld) {
    TableShape s;
    s.n = std::clamp(n, 0, static_cast<int>(X.size()));
    s.ld = ld > 0 ? ld : n;
    if (s.ld < s.n) s.ld = s.n;
    const std::size_t wanted = std::min(R.size(), D.size());
    // component c (0-based) needs T up to c*ld + n
    std::size_t fit = 0;
    if (s.n > 0) {
        while (fit < wanted && fit * static_cast<std::size_t>(s.ld) + static_cast<std::size_t>(s.n) <= T.size()) ++fit;
    }
    s.m = fit;
    return s;
}

inline float at(std::span<const float> T, int ld, int i, std::size_t c) {
    return T[static_cast<std::size_t>(i - 1) + c * static_cast<std::size_t>(ld)];
}

void end_row(std::span<float> R, std::span<float> D, std::span<const float> T, const TableShape& s, int i) {
    for (std::size_t c = 0; c < s.m; ++c) {
        R[c] = at(T, s.ld, i, c);
        D[c] = 0.0f;
    }
}

void on_interval(std::span<float> R, std::span<float> D, const float& x, std::span<const float> X,
                 std::span<const float> T, const TableShape& s, int j) {
    const float x0 = X[static_cast<std::size_t>(j - 2)];
    const float dx = X[static_cast<std::size_t>(j - 1)] - x0;
    // two equal abscissae would divide by zero; the row at the first of them is the sound value
    if (dx == 0.0f) {
        end_row(R, D, T, s, j - 1);
        return;
    }
    for (std::size_t c = 0; c < s.m; ++c) {
        const float t0 = at(T, s.ld, j - 1, c);
        D[c] = (at(T, s.ld, j, c) - t0) / dx;
        R[c] = t0 + (x - x0) * D[c];
    }
}

// Components that the table cannot supply (bad sizes) read as 0.
void clear_rest(std::span<float> R, std::span<float> D, const TableShape& s) {
    for (std::size_t c = s.m; c < R.size(); ++c) R[c] = 0.0f;
    for (std::size_t c = s.m; c < D.size(); ++c) D[c] = 0.0f;
}

}  // namespace

void INTVEC(std::span<float> R, std::span<float> D, const float& x, std::span<const float> X,
            std::span<const float> T, const int& n, int ld) {
    const TableShape s = shape(R, D, X, T, n, ld);
    clear_rest(R, D, s);
    if (s.n < 1) return;
    if (X[0] - x >= 0.0f) {
        end_row(R, D, T, s, 1);
    } else if (X[static_cast<std::size_t>(s.n - 1)] - x <= 0.0f) {
        end_row(R, D, T, s, s.n);
    } else {
        // x lies inside the table; a NaN (in x or the table) finds no interval and takes the last row
        int j = 2;
        while (j <= s.n && !(X[static_cast<std::size_t>(j - 1)] > x)) ++j;
        if (j > s.n) {
            end_row(R, D, T, s, s.n);
        } else {
            on_interval(R, D, x, X, T, s, j);
        }
    }
}

void FNDINT(std::span<float> R, std::span<float> D, const float& x, std::span<const float> X,
            std::span<const float> T, const int& n, int& i, int ld) {
    const TableShape s = shape(R, D, X, T, n, ld);
    clear_rest(R, D, s);
    if (s.n < 1) return;
    // a remembered index outside the table would start the search out of bounds
    if (i < 1 || i > s.n) i = 1;
    int j = i;
    while (j <= s.n && !(X[static_cast<std::size_t>(j - 1)] > x)) ++j;
    if (j == 1) {
        end_row(R, D, T, s, 1);
        i = 1;
    } else if (j == s.n + 1) {
        end_row(R, D, T, s, s.n);
        i = s.n;
    } else {
        on_interval(R, D, x, X, T, s, j);
        i = j - 1;
    }
}

void INTWGT(int& k, float& w, const float& x, std::span<const float> X) {
    const int n = static_cast<int>(X.size());
    if (n < 1) {
        k = 0;
        w = 0.0f;
        return;
    }
    if (X[0] - x >= 0.0f) {
        k = 1;
        w = 1.0f;
    } else if (X[static_cast<std::size_t>(n - 1)] - x <= 0.0f) {
        k = n - 1;
        w = 0.0f;
    } else {
        // a NaN (in x or the abscissae) finds no interval: the last point, as beyond the table
        k = 1;
        while (k < n && !(X[static_cast<std::size_t>(k)] > x)) ++k;
        if (k >= n) {
            k = n - 1;
            w = 0.0f;
            return;
        }
        w = (X[static_cast<std::size_t>(k)] - x) / (X[static_cast<std::size_t>(k)] - X[static_cast<std::size_t>(k - 1)]);
    }
}

}  // namespace pelhor
