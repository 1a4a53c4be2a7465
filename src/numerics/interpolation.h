// Table look-up and linear interpolation shared by the line, cable, environment and response computations.
// Values are single precision; table positions count from 1 (an interval J lies between points J and J+1).
// The count n is the number of points used; it never reaches beyond the arrays passed.
#pragma once

#include <complex>
#include <cstddef>
#include <span>
#include <string>

#include "services/farray.h"

namespace pelhor {

// Straight-line interpolation through (x1, y1) and (x2, y2) at x, in single precision:
// ((x - x1) y2 + (x2 - x) y1) / (x2 - x1). Coinciding abscissae (x1 = x2) give y1.
float LINIP2(const float& x1, const float& y1, const float& x2, const float& y2, const float& x);

// Sets the n*m double values of a to 0; nothing when n*m <= 0 (never beyond a.size()).
void DZERO2(std::span<double> a, int n, int m);

// Interval of x in a table of n points by bisection (see TABLOC), for single- and double-precision
// tables alike.
template <class T>
int table_interval(std::span<const T> table, int n, T x) {
    if (n > static_cast<int>(table.size())) n = static_cast<int>(table.size());
    if (n <= 0) return 0;
    const auto X = [&](int i) { return table[static_cast<std::size_t>(i - 1)]; };
    const bool ascending = X(1) < X(n);
    int lo = 0;
    int hi = n + 1;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (ascending ? x < X(mid) : x > X(mid)) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return lo;
}

// Interval of x in an ascending (X(1) < X(n)) or otherwise descending table, by bisection:
// ascending X(j) <= x < X(j+1), j = 0 before X(1), j = n at or beyond X(n); descending mirrored
// (X(j) >= x > X(j+1)). n <= 0 gives 0.
void TABLOC(std::span<const float> x_table, int n, float x, int& j);

// Linear interpolation in (X, Y); outside the table, per side, option 1 extrapolates through the two
// end points, 2 takes the end value, any other value the given outside value (y_low below, y_high
// beyond). A one-point table gives Y(1); an empty table gives 0.
void TABINT(std::span<const float> x_table, std::span<const float> y_table, int n, float x, float y_low,
            float y_high, int lower_option, int upper_option, float& y);

// Straight line y = a x + b through two points. Status 0, or -1 (with a message on `unit` when it is
// 0 or more) when x1 = x2.
void LINCOF(float x1, float y1, float x2, float y2, float& a, float& b, int unit, int& status);

// Linear interpolation in (X, Y) with per-side switches iexl (below) and iexu (beyond): 0 no
// extrapolation, 1 linear through the end interval, 2 end value, 3 the given outside value.
// ierr: 0 success; -1 below with iexl = 0; -2 beyond with iexu = 0 (x exactly X(n) is accepted);
// -3 undefined switch, a failed line through two points or an empty table. Messages go to `unit`
// when it is 0 or more.
void LINEEX(std::span<const float> x_table, std::span<const float> y_table, int n, float x, float y_low,
            float y_high, int iexl, int iexu, float& y, int& ierr, int unit);

// Bilinear interpolation of the complex table f(NX, NY, NM) over the ascending abscissae xt(NX) and
// yt(NY) onto the points px x py: r(i, j, m) for i <= px.size(), j <= py.size(), m <= NM. Outside a
// table the end value of that dimension is taken. The points are expected in non-decreasing order
// (each search walks forward from the interval of the point before). `message` becomes 80 blanks on
// success, else the error text; r is then left untouched.
void TABIPD(std::span<const float> xt, std::span<const float> yt, const FArray<std::complex<float>>& f,
            std::span<const float> px, std::span<const float> py, FArray<std::complex<float>>& r,
            std::string& message);
// Forgets the interval TABIPD remembers between calls (a fresh start for tests).
void reset_tabipd_memory();

}  // namespace pelhor
