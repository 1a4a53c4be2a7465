/*
 * Looks up values in tables by finding the interval of x and mixing the values at its ends.
 * TABLOC's bisection yields a position counted from 1, with 0 and n standing for the two outsides,
 * and TABINT and LINEEX branch on it: TABINT falls back quietly, while LINEEX goes through LINCOF
 * and reports by ierr and messages. TABIPD works on two axes, turning each point into a base index
 * and a weight before it mixes four corners. Its first search result and its work lists outlive
 * the call.
 */
#include "numerics/interpolation.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

// Number of points that can be used: the count asked for, never beyond the arrays.
int usable(int n, std::size_t size_a, std::size_t size_b) {
    const std::size_t cap = std::min(size_a, size_b);
    if (n <= 0) return 0;
    // The cast to size_t is sound because n is positive here. A count of 5 with arrays of 6 and 4
    // gives 4.
    return static_cast<std::size_t>(n) > cap ? static_cast<int>(cap) : n;
}

// A negative unit silences the text, so the error paths run the same with or without output.
void write_line(int unit, std::string_view text) {
    if (unit >= 0) unit_write(unit, text);
}

// The interval TABIPD found for the first point of its latest search.
int tabipd_last_interval = 0;

}  // namespace

float LINIP2(const float& x1, const float& y1, const float& x2, const float& y2, const float& x) {
    // two equal abscissae would divide by zero; the first point's value is the sound answer
    if (x2 == x1) return y1;
    // Each ordinate is weighted by the distance to the other point: (1, 10), (3, 20) at 1.5 give
    // (0.5 * 20 + 1.5 * 10) / 2 = 12.5. Outside the pair one weight turns negative and the line is
    // extrapolated: x = 4 gives 25.
    return ((x - x1) * y2 + (x2 - x) * y1) / (x2 - x1);
}

void DZERO2(std::span<double> a, int n, int m) {
    if (n <= 0 || m <= 0) return;
    // The product is formed in size_t, so two large counts do not overflow int before the cut to
    // a.size().
    const std::size_t count = std::min(static_cast<std::size_t>(n) * static_cast<std::size_t>(m), a.size());
    std::fill_n(a.begin(), count, 0.0);
}

// In the table 1, 2, 4 an x of 0.5 gives 0, 2 gives 2 and 4 gives 3, so a hit on the last point
// already counts as the upper outside.
void TABLOC(std::span<const float> x_table, int n, float x, int& j) { j = table_interval(x_table, n, x); }

void TABINT(std::span<const float> x_table, std::span<const float> y_table, int n, float x, float y_low,
            float y_high, int lower_option, int upper_option, float& y) {
    n = usable(n, x_table.size(), y_table.size());
    const auto X = [&](int i) { return x_table[static_cast<std::size_t>(i - 1)]; };
    const auto Y = [&](int i) { return y_table[static_cast<std::size_t>(i - 1)]; };
    if (n <= 0) {  // nothing to interpolate in
        y = 0.0f;
        return;
    }
    // There is no second point to draw a line through, so the options and outside values are
    // ignored here.
    if (n == 1) {
        y = Y(1);
        return;
    }
    int j = 0;
    TABLOC(x_table, n, x, j);
    if (j > 0 && j < n) {
        y = LINIP2(X(j), Y(j), X(j + 1), Y(j + 1), x);
    } else if (j == 0) {
        y = lower_option == 1 ? LINIP2(X(1), Y(1), X(2), Y(2), x) : lower_option == 2 ? Y(1) : y_low;
    } else {
        // x equal to X(n) lands here too: options 1 and 2 then give the end value, any other
        // option gives y_high.
        y = upper_option == 1 ? LINIP2(X(n - 1), Y(n - 1), X(n), Y(n), x) : upper_option == 2 ? Y(n) : y_high;
    }
}

void LINCOF(float x1, float y1, float x2, float y2, float& a, float& b, int unit, int& status) {
    // Unlike LINIP2, equal abscissae are an error here, and a and b keep the caller's values.
    if (x1 == x2) {
        write_line(unit, "");
        write_line(unit, "     ** Error in routine LINCOF **");
        write_line(unit, "");
        write_line(unit, "     Impossible to calculate line coeff. ,");
        write_line(unit, y1 != y2 ? "     X-coord of input points are equal" : "     Input points are equal");
        status = -1;
        return;
    }
    a = (y2 - y1) / (x2 - x1);
    // For (1, 10) and (3, 20) a is 5 and b is 10 - 5 * 1 = 5.
    b = y1 - a * x1;
    status = 0;
}

void LINEEX(std::span<const float> x_table, std::span<const float> y_table, int n, float x, float y_low,
            float y_high, int iexl, int iexu, float& y, int& ierr, int unit) {
    const auto heading = [&] {
        write_line(unit, "");
        write_line(unit, "     ** Error in routine LINEEX **");
    };
    // Kept for the message, which shows the count asked for and not the clamped one.
    const int n_given = n;
    n = usable(n, x_table.size(), y_table.size());
    if (n <= 0) {
        // an empty table has no value to give; refuse it instead of reading outside the arrays
        heading();
        write_line(unit, "     Empty table, N= " + fmt::I(n_given, 8));
        y = 0.0f;
        ierr = -3;
        return;
    }
    const auto X = [&](int i) { return x_table[static_cast<std::size_t>(i - 1)]; };
    const auto Y = [&](int i) { return y_table[static_cast<std::size_t>(i - 1)]; };

    // Line through points i and i+1 evaluated at x; a one-point table extrapolates its only value.
    const auto line = [&](int i) {
        // Without this exit a single point would make line(1) read X(2) and line(n - 1) read X(0).
        if (n == 1) {
            y = Y(1);
            ierr = 0;
            return;
        }
        float a = 0.0f;
        float b = 0.0f;
        int status = 0;
        LINCOF(X(i), Y(i), X(i + 1), Y(i + 1), a, b, unit, status);
        // LINCOF has already written its own message; y is not assigned on this path.
        if (status != 0) {
            heading();
            ierr = -3;
            return;
        }
        y = a * x + b;
        ierr = 0;
    };
    const auto out_of_range = [&](bool lower, int i) {
        heading();
        write_line(unit, lower ? "     X is out of range , Lower side" : "     X is out of range , Upper side");
        write_line(unit, lower ? "     Lower side extrapolation not allowed (IEXL=0)"
                               : "     Upper side extrapolation not allowed (IEXU=0)");
        write_line(unit, "     X= " + fmt::G(x, 10, 4) + " I= " + fmt::I(i, 8) + " XX(I)= " + fmt::G(X(i), 10, 4) +
                             " N= " + fmt::I(n, 8));
        y = 0.0f;
        ierr = lower ? -1 : -2;
    };
    const auto undefined = [&](bool lower, int value) {
        heading();
        write_line(unit, lower ? "     Undefined lower side extrapolation parmeter"
                               : "     Undefined upper side extrapolation parmeter");
        write_line(unit, (lower ? "     IEXL = " : "     IEXU = ") + fmt::I(value, 8));
        y = 0.0f;
        ierr = -3;
    };

    int j = 0;
    TABLOC(x_table, n, x, j);
    // Inside the table the search ensures X(j) <= x < X(j + 1), mirrored when descending, so the
    // two abscissae differ. LINCOF can fail only on an end interval taken by switch 1.
    if (j > 0 && j < n) {
        line(j);
    } else if (j == 0) {
        // Lower means the side of X(1), which in a descending table holds the larger x.
        switch (iexl) {
            case 0: out_of_range(true, 1); break;
            case 1: line(1); break;
            case 2: y = Y(1); ierr = 0; break;
            case 3: y = y_low; ierr = 0; break;
            default: undefined(true, iexl); break;
        }
    } else {
        switch (iexu) {
            case 0:
                // The search gives j = n at X(n) itself, so the end point must be told apart from
                // points beyond it. Switch 3 makes no such test and gives y_high there.
                if (x == X(n)) {
                    y = Y(n);
                    ierr = 0;
                } else {
                    out_of_range(false, n);
                }
                break;
            case 1: line(n - 1); break;
            case 2: y = Y(n); ierr = 0; break;
            case 3: y = y_high; ierr = 0; break;
            default: undefined(false, iexu); break;
        }
    }
}

namespace {

// Interval of every point p(k) in the ascending table t (see TABIPD): 0 before t(1), g beyond t(g),
// else i with t(i) <= p < t(i+1) for the first point and the forward walk for the others.
void tabipd_intervals(std::span<const float> t, std::span<const float> p, std::vector<int>& interval) {
    const int g = static_cast<int>(t.size());
    const auto T = [&](int i) { return t[static_cast<std::size_t>(i - 1)]; };
    interval.assign(p.size(), 0);
    if (p.empty()) return;
    // Both axes share this memory, so the x search starts from what the latest y search left. It
    // counts only on an exact hit of T(h); the range test guards against a table shorter than the
    // last one.
    const int h = tabipd_last_interval;
    int k = 0;
    const float p1 = p[0];
    if (h >= 1 && h <= g && p1 == T(h)) {
        k = h;
    } else if (p1 < T(1)) {
        k = 0;
    } else if (p1 > T(g)) {
        k = g;
    } else {
        // Here T(1) <= p1 <= T(g), so the result lies in 1..g-1. In 0, 1, 2, 3 the point 1.5 moves
        // lo to 2, then hi to 3, giving 2. At p1 = T(g) this gives g - 1 where the remembered hit
        // gives g; with distinct abscissae both lead to the last value.
        int lo = 1;
        int hi = g;
        while (hi - lo > 1) {
            const int mid = (lo + hi) / 2;
            if (p1 < T(mid)) {
                hi = mid;
            } else {
                lo = mid;
            }
        }
        k = lo;
    }
    // Stored before the walk, so it is the first point's interval that is remembered.
    tabipd_last_interval = k;
    interval[0] = k;
    // k never steps back, which is why the points must not decrease. A point equal to T(k + 1)
    // stays in interval k, where its weight becomes 1.
    for (std::size_t n = 1; n < p.size(); ++n) {
        while (k < g && p[n] > T(k + 1)) ++k;
        interval[n] = k;
    }
}

// Turns the intervals into a base point and the weight of the next point (w1 = 1 - w2).
void tabipd_weights(std::span<const float> t, std::span<const float> p, std::vector<int>& interval,
                    std::vector<float>& w2) {
    const int g = static_cast<int>(t.size());
    const auto T = [&](int i) { return t[static_cast<std::size_t>(i - 1)]; };
    w2.assign(p.size(), 0.0f);
    for (std::size_t n = 0; n < p.size(); ++n) {
        // A reference: the interval is rewritten in place as a base within 1..g-1, so that base +
        // 1 can be read too. This needs g >= 2, which TABIPD checks beforehand.
        int& i = interval[n];
        if (i <= 0) {
            i = 1;
            w2[n] = 0.0f;
        } else if (i >= g) {
            // Weight 1 on the next point picks T(g)'s value without a base of g, whose neighbour
            // would lie outside the table.
            i = g - 1;
            w2[n] = 1.0f;
        } else {
            // Between abscissae 2 and 4 the point 3.5 gets 1.5 / 2 = 0.75.
            const float width = T(i + 1) - T(i);
            // two equal abscissae would divide by zero; take the value at the first of them
            w2[n] = width == 0.0f ? 0.0f : (p[n] - T(i)) / width;
        }
    }
}

void set_message(std::string& message, std::string_view text) {
    // The message is always 80 characters: short text is padded with blanks and longer text is
    // cut.
    message.assign(80, ' ');
    message.replace(0, std::min<std::size_t>(text.size(), 80), text.substr(0, 80));
}

}  // namespace

void TABIPD(std::span<const float> xt, std::span<const float> yt, const FArray<std::complex<float>>& f,
            std::span<const float> px, std::span<const float> py, FArray<std::complex<float>>& r,
            std::string& message) {
    set_message(message, "");
    const int nx = static_cast<int>(xt.size());
    const int ny = static_cast<int>(yt.size());
    const int nm = f.size3();
    const int npx = static_cast<int>(px.size());
    const int npy = static_cast<int>(py.size());
    // the result array must hold every point and component, else the writes below would overrun it
    if (f.size1() != nx || f.size2() != ny ||
        (npx > 0 && npy > 0 && nm > 0 && (r.size1() < npx || r.size2() < npy || r.size3() < nm))) {
        set_message(message, "Sizes of tabulated arguments and function values do not match.");
        return;
    }
    // work lists of the point intervals and weights, kept between calls to spare allocations
    static std::vector<int> ix, iy;
    static std::vector<float> wx, wy;
    constexpr std::string_view too_few = "Less than 2 points in table to be interpolated";
    // Must come before the search and the weights, which read T(1) and form the base g - 1.
    if (nx < 2) {
        set_message(message, too_few);
        return;
    }
    tabipd_intervals(xt, px, ix);
    // The x search has run by now, so this exit can still change the remembered interval.
    if (ny < 2) {
        set_message(message, too_few);
        return;
    }
    tabipd_intervals(yt, py, iy);
    tabipd_weights(xt, px, ix, wx);
    tabipd_weights(yt, py, iy, wy);
    for (int i = 1; i <= npx; ++i) {
        const int a = ix[static_cast<std::size_t>(i - 1)];
        const float wx2 = wx[static_cast<std::size_t>(i - 1)];
        const float wx1 = 1.0f - wx2;
        for (int j = 1; j <= npy; ++j) {
            const int b = iy[static_cast<std::size_t>(j - 1)];
            const float wy2 = wy[static_cast<std::size_t>(j - 1)];
            const float wy1 = 1.0f - wy2;
            // The four corner weights add up to 1: wx2 = 0.25 and wy2 = 0.5 give 0.375, 0.125,
            // 0.375 and 0.125.
            const float w11 = wx1 * wy1, w21 = wx2 * wy1, w12 = wx1 * wy2, w22 = wx2 * wy2;
            for (int m = 1; m <= nm; ++m) {
                r(i, j, m) = w11 * f(a, b, m) + w21 * f(a + 1, b, m) + w12 * f(a, b + 1, m) +
                             w22 * f(a + 1, b + 1, m);
            }
        }
    }
}

// 0 fails the h >= 1 test, so the next search ignores the memory.
void reset_tabipd_memory() { tabipd_last_interval = 0; }

}  // namespace pelhor
