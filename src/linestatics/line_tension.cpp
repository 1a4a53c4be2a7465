/*
 * Turns a vessel position into line tensions and a net horizontal line force by table look-up in
 * horizontal distance. TENALL goes through the listed lines: it gets each fairlead-to-anchor
 * distance and direction, takes off the winch value, hands the line's columns to XLTEN and sums
 * the pulls and their moment. XLTEN continues the table by a straight line outside its ends and
 * fits three points inside it, and reports which through range. TenallInputs gathers beforehand
 * the arrays that TENALL indexes by line or characteristic number.
 */
#include "linestatics/line_tension.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "linestatics/linestatic_lookup.h"
#include "model/error_reporter.h"
#include "model/line_characteristic.h"
#include "numerics/geometry.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

void XLTEN(int print, int line, float XL, int mode, std::span<const float> T, std::span<const float> TH,
           std::span<const float> C3, std::span<const float> C4, std::span<const float> X, int np, float& t,
           float& th, float& c3, float& c4, int& range, int input_unit, int output_unit) {
    // The fit inside the table needs three points, so a shorter table leaves every result unset,
    // range included; callers must give them starting values.
    if (np <= 2) {
        unit_write(output_unit, "");
        unit_write(output_unit, " Errror in routine XLTEN");
        unit_write(output_unit, "");
        unit_write(output_unit, "  NPOCHA =" + fmt::I(np, 8));
        unit_write(output_unit, "");
        WAITRET(input_unit, output_unit, 1);
        return;
    }
    assert(static_cast<int>(std::min({T.size(), TH.size(), C3.size(), C4.size(), X.size()})) >= np);
    // One-based access to the columns.
    auto x = [&](int i) { return X[i - 1]; };
    range = 0;
    if (XL < x(1)) {
        // Below the table: straight line through the first two points; the tension never falls below
        // what the line carries without its horizontal part, the horizontal tension never below 0.
        range = -1;
        // two equal first abscissae leave no line to extend: the first point's values
        const float u = x(2) != x(1) ? (XL - x(1)) / (x(2) - x(1)) : 0.0f;
        // Below the table u is negative: with x(1) = 100, x(2) = 110 and XL = 95, u = -0.5 and v =
        // 1.5, so t = 1.5 T(1) - 0.5 T(2), which a steep first interval can push under the limits
        // applied next.
        const float v = 1.0f - u;
        t = u * T[1] + v * T[0];
        if (t < T[0] - TH[0]) t = T[0] - TH[0];
        th = u * TH[1] + v * TH[0];
        if (th < 0.0f) th = 0.0f;
        c3 = u * C3[1] + v * C3[0];
        c4 = u * C4[1] + v * C4[0];
        return;
    }
    int j = 0;
    // XL is at least x(1) here, so the search can start at point 2; j left at 0 means XL lies past
    // the last point.
    for (int k = 2; k <= np; ++k) {
        if (XL <= x(k)) {
            j = k;
            break;
        }
    }
    if (j > 0) {
        // The fit starts one point before j, except in the last interval, where that would read
        // point np + 1: with np = 10, j = 4 uses points 3 to 5 and j = 10 uses points 8 to 10.
        const int i0 = j == np ? np - 2 : j - 1;
        auto quad = [&](std::span<const float> V) {
            return QUAD3P(x(i0), V[i0 - 1], x(i0 + 1), V[i0], x(i0 + 2), V[i0 + 1], XL);
        };
        th = quad(TH);
        if (mode != 1) t = quad(T);
        if (mode != 1 && mode != 2) {
            c3 = quad(C3);
            c4 = quad(C4);
        }
        return;
    }
    // Above the table: straight line through the last two points.
    range = 1;
    // two equal last abscissae leave no line to extend: the last point's values
    const float u = x(np) != x(np - 1) ? (XL - x(np - 1)) / (x(np) - x(np - 1)) : 1.0f;
    const float v = 1.0f - u;
    t = u * T[np - 1] + v * T[np - 2];
    th = u * TH[np - 1] + v * TH[np - 2];
    c3 = u * C3[np - 1] + v * C3[np - 2];
    c4 = u * C4[np - 1] + v * C4[np - 2];
    if (print == 1) write_beyond_last_distance(line, XL, x(np), output_unit);
}

void write_beyond_last_distance(int line, float distance, float last_distance, int output_unit) {
    unit_write(output_unit, "");
    unit_write(output_unit, "");
    unit_write(output_unit, " ***** Module XLTEN ");
    unit_write(output_unit, fmt::X(5) + "ATTEMPT TO PLACE UPPER TERMINAL POINT OF LINE" + fmt::I(line, 3) +
                                fmt::E(distance, 15, 5, 1) + " M");
    unit_write(output_unit, fmt::X(5) + "AWAY FROM ANCHOR.");
    unit_write(output_unit, "MAX DISTANCE IS" + fmt::E(last_distance, 15, 5, 1) + " M ");
}

namespace {

// The first-level column of a line in a table of points by lines or points by levels by lines.
std::span<const float> line_column(const FArray<float>& table, int line) {
    // With a third dimension the line is the last index and level 1 is taken; otherwise the line
    // is the second index.
    return table.size3() > 1 ? table.column(1, line) : table.column(line);
}

}  // namespace

void TENALL(int mode, float X1, float X2, float heading, std::span<const float> winch,
            std::span<const float> fairlead_x, std::span<const float> fairlead_y, std::span<const float> anchor_x1,
            std::span<const float> anchor_x2, const FArray<float>& T, const FArray<float>& TH,
            const FArray<float>& C3, const FArray<float>& C4, const FArray<float>& X, std::span<const int> npocha,
            int count, std::span<const int> lines, std::span<const int> lichar, std::span<const int> intact,
            int input_unit, int output_unit, float pi, const LineTensionResults& out, float& force_x1,
            float& force_x2, float& moment, float& largest, int& most_loaded) {
    assert(count <= static_cast<int>(lines.size()));
    float sx = 0.0f, sy = 0.0f;
    moment = 0.0f;
    largest = 0.0f;
    most_loaded = 0;
    for (int n = 0; n < count; ++n) {
        const int k = lines[n];
        const std::size_t e = static_cast<std::size_t>(k - 1);
        float gx, gy, d;
        PTTRDI(pi, fairlead_x[e], fairlead_y[e], X1, X2, heading, anchor_x1[e], anchor_x2[e], gx, gy,
               out.distance[e], d);
        out.direction[e] = d - heading;
        if (mode <= 0) continue;
        // Set before each call because XLTEN leaves range alone when the table is too short.
        int range = 0;
        const int c = lichar[e];
        XLTEN(0, k, out.distance[e] - winch[e], mode, line_column(T, k), line_column(TH, k), line_column(C3, k),
              line_column(C4, k), line_column(X, k), npocha[static_cast<std::size_t>(c - 1)], out.tension[e],
              out.horizontal[e], out.third[e], out.fourth[e], range, input_unit, output_unit);
        // An intact value of 0 removes the line from the sums and the maximum, while its own
        // tensions stay in out.
        const float f = static_cast<float>(intact[e]);
        // The tension is valid here even in mode 1, since XLTEN computes all four columns outside
        // the table.
        if (range == 1 && intact[e] != 0) note_table_limit(k, out.tension[e]);
        const float v = f * (mode == 1 ? out.horizontal[e] : out.tension[e]);
        // The strict comparison keeps the earlier of two equally loaded lines, and a line with
        // zero load is never picked.
        if (v > largest) {
            largest = v;
            most_loaded = k;
        }
        // Taking off the heading gives components in vessel axes, the axes of the fairlead
        // coordinates, as the moment needs: fy = 100 N at fairlead x = 50 m, y = 0 adds 5000 N m.
        const float theta = d - heading;
        const float fx = std::cos(theta) * out.horizontal[e] * f;
        const float fy = std::sin(theta) * out.horizontal[e] * f;
        sx += fx;
        sy += fy;
        moment += fy * fairlead_x[e] - fx * fairlead_y[e];
    }
    // Only the summed force is turned back to global axes; a moment about the vertical is the same
    // in both.
    ROTPLN(sx, sy, -heading, force_x1, force_x2);
}

// The vectors have full capacity, so a line number indexes them directly. They are copies: later
// changes to the system data need a new object.
TenallInputs::TenallInputs(const MooringDat& m)
    : winch(MAX_LINES), fx(MAX_LINES), fy(MAX_LINES), a1(MAX_LINES), a2(MAX_LINES), lichar(MAX_LINES),
      intact(MAX_LINES), npocha(MAX_CHARACTERISTICS) {
    for (int l = 1; l <= MAX_LINES; ++l) {
        const auto k = static_cast<std::size_t>(l - 1);
        winch[k] = m.line_real(LR_XWINCH, l);
        fx[k] = m.line_real(LR_TPX1, l);
        fy[k] = m.line_real(LR_TPX2, l);
        a1[k] = m.line_real(LR_X1GANC, l);
        a2[k] = m.line_real(LR_X2GANC, l);
        lichar[k] = m.line_int(LI_LICHAR, l);
        intact[k] = m.line_int(LI_INTACT, l);
    }
    for (int c = 1; c <= MAX_CHARACTERISTICS; ++c) npocha[static_cast<std::size_t>(c - 1)] = m.char_int(CI_NPOCHA, c);
}

}  // namespace pelhor
