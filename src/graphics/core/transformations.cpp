/*
 * Keeps the total 4 by 4 transformation, the window and the viewport in KAVCTL and maps points
 * between user, window and viewport coordinates. The calls that build a transformation fill the
 * shared scratch matrix and hand it to KVCOMB, which merges it into the total. Matrices act on
 * column vectors, so a translation sits in column 4. BGNTRN and ENDTRN save and restore the total
 * on a stack, while WINUSR returns from window to user coordinates through a kept inverse that is
 * renewed only on request.
 */
#include "graphics/core/transformations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "graphics/core/driver_interface.h"
#include "graphics/core/errors.h"
#include "graphics/core/package_state.h"

namespace pelhor {

namespace {

constexpr float DEGREES_TO_RADIANS = 0.017453292f;
// Least extent of a window or viewport axis in its own units; NDCWIN and WINNDC divide by these
// widths.
constexpr float SMALLEST_WIDTH = 1.0e-6f;

// Stores one axis of a window or viewport; false (after error 15) when its width is degenerate.
bool set_axis(int axis, float lower, float upper, std::array<float, 3>& width, std::array<float, 3>& centre,
              std::array<float, 3>* lower_out, std::array<float, 3>* upper_out) {
    const float w = upper - lower;
    // Negated so that a NaN width is refused along with zero, tiny and reversed ranges; the axis
    // then keeps its former values.
    if (!(w >= SMALLEST_WIDTH)) {
        // The second argument is the 1-based place of the axis's lower limit in the caller's
        // array: 1 for x, 3 for y.
        KVERR(kavi_error::UNDEFINED_ARITHMETIC, axis == 0 ? 1 : 3);
        return false;
    }
    const auto a = static_cast<std::size_t>(axis);
    if (lower_out) (*lower_out)[a] = lower;
    if (upper_out) (*upper_out)[a] = upper;
    width[a] = w;
    centre[a] = lower + 0.5f * w;
    return true;
}

// x/w, y/w, z/w of m (x, y, z, 1).
void project(const FArray<float>& m, bool apply, float x, float y, float z, float& xo, float& yo, float& zo) {
    // r starts as a copy of p, so without a matrix w is 1 and the point comes back unchanged.
    std::array<float, 4> p{x, y, z, 1.0f}, r = p;
    if (apply) KVXFPT(m, p, r);
    xo = r[0] / r[3];
    yo = r[1] / r[3];
    zo = r[2] / r[3];
}

}  // namespace

void KVIDNT(FArray<float>& m) {
    if (m.size1() != 4 || m.size2() != 4) m.resize(4, 4);
    m.fill(0.0f);
    for (int i = 1; i <= 4; ++i) m(i, i) = 1.0f;
}

void KVXFPT(const FArray<float>& m, std::span<const float> p, std::span<float> r) {
    // The result is gathered in a local array, so p and r may be the same storage. Both need at
    // least four elements.
    std::array<float, 4> out{};
    for (int c = 1; c <= 4; ++c) {
        const float v = p[static_cast<std::size_t>(c - 1)];
        if (v == 0.0f) continue;
        for (int i = 1; i <= 4; ++i) out[static_cast<std::size_t>(i - 1)] += m(i, c) * v;
    }
    std::copy(out.begin(), out.end(), r.begin());
}

// r must be 4 by 4 already and must not be p or q, whose elements are still read while r is
// written.
void KVMMUL(const FArray<float>& p, const FArray<float>& q, FArray<float>& r) {
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            float sum = 0.0f;
            for (int k = 1; k <= 4; ++k) sum += p(i, k) * q(k, j);
            r(i, j) = sum;
        }
}

// Merges scratch into the total. In mode 0 the new transformation acts on a point before the
// earlier ones, otherwise after them. With a 90 degree turn about z followed by XLAT(5, 0), the
// point (1, 0) goes to (0, 6) in mode 0 and to (5, 1) in mode 1.
void KVCOMB() {
    auto& c = KAVCTL;
    if (c.transformation_not_identity == 0) {
        c.total_transformation = c.scratch;
        c.transformation_not_identity = 1;
        return;
    }
    if (c.modelling_mode == 0)
        KVMMUL(c.total_transformation, c.scratch, c.product);
    else
        KVMMUL(c.scratch, c.total_transformation, c.product);
    c.total_transformation = c.product;
}

// Inverts m in place by Gauss-Jordan elimination with full pivoting on a scaled copy of the
// values. On error -1 m is left part way through the elimination and holds no inverse.
void KVMINV(FArray<float>& m, int& error) {
    error = 0;
    std::array<float, 4> column_scale{1, 1, 1, 1}, row_scale{1, 1, 1, 1};
    // scale columns, then rows with all elements below 1, so the pivot choice compares like sizes
    for (int c = 1; c <= 4; ++c) {
        float big = 0.0f;
        for (int r = 1; r <= 4; ++r) big = std::max(big, std::fabs(m(r, c)));
        // A zero column has no scale to divide by; it stays zero and ends in the pivot test below
        // as singular.
        if (big > 0.0f) {
            for (int r = 1; r <= 4; ++r) m(r, c) /= big;
            column_scale[static_cast<std::size_t>(c - 1)] = big;
        }
    }
    for (int r = 1; r <= 4; ++r) {
        float big = 0.0f;
        for (int c = 1; c <= 4; ++c) big = std::max(big, std::fabs(m(r, c)));
        if (big > 0.0f && big < 1.0f) {
            for (int c = 1; c <= 4; ++c) m(r, c) /= big;
            row_scale[static_cast<std::size_t>(r - 1)] = big;
        }
    }
    // One array marks both rows and columns: a pivot row is swapped to the row numbered like its
    // column, so both are used up together.
    std::array<int, 4> used{};
    std::array<int, 4> pivot_row{}, pivot_column{};
    for (int step = 0; step < 4; ++step) {
        float big = -1.0f;
        int prow = 0, pcol = 0;
        for (int r = 1; r <= 4; ++r) {
            if (used[static_cast<std::size_t>(r - 1)] != 0) continue;
            for (int c = 1; c <= 4; ++c) {
                if (used[static_cast<std::size_t>(c - 1)] != 0) continue;
                if (std::fabs(m(r, c)) > big) {
                    big = std::fabs(m(r, c));
                    prow = r;
                    pcol = c;
                }
            }
        }
        // The limit applies to scaled values: diag(1e-9, 1, 1, 1) still inverts because its first
        // column was scaled to 1. When the remaining elements are all NaN no comparison succeeds,
        // and prow stays 0.
        if (prow == 0 || big <= 1.0e-6f || used[static_cast<std::size_t>(pcol - 1)] != 0) {
            error = -1;
            return;
        }
        used[static_cast<std::size_t>(pcol - 1)] = 1;
        if (prow != pcol)
            for (int c = 1; c <= 4; ++c) std::swap(m(prow, c), m(pcol, c));
        pivot_row[static_cast<std::size_t>(step)] = prow;
        pivot_column[static_cast<std::size_t>(step)] = pcol;
        const float pivot = m(pcol, pcol);
        // Putting 1 here before the division leaves 1/pivot in place, so the inverse builds up in
        // the storage of m without a second matrix.
        m(pcol, pcol) = 1.0f;
        for (int c = 1; c <= 4; ++c) m(pcol, c) /= pivot;
        for (int r = 1; r <= 4; ++r) {
            if (r == pcol) continue;
            // The factor must be read before its place is cleared; the loop then leaves -f/pivot
            // there, the inverse's element.
            const float f = m(r, pcol);
            m(r, pcol) = 0.0f;
            for (int c = 1; c <= 4; ++c) m(r, c) -= m(pcol, c) * f;
        }
    }
    // Rows swapped in the matrix are columns swapped in its inverse, so the swaps are undone on
    // columns, last one first.
    for (int step = 3; step >= 0; --step) {
        const int prow = pivot_row[static_cast<std::size_t>(step)], pcol = pivot_column[static_cast<std::size_t>(step)];
        if (prow != pcol)
            for (int r = 1; r <= 4; ++r) std::swap(m(r, prow), m(r, pcol));
    }
    // the inverse of R A C is C^-1 A^-1 R^-1: rows take the column scales, columns the row scales
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            m(r, c) = m(r, c) / column_scale[static_cast<std::size_t>(r - 1)] / row_scale[static_cast<std::size_t>(c - 1)];
}

void WINDW(std::span<const float> b) {
    if (!KVENTR(kavi_routine::WINDW, -1)) return;
    auto& c = KAVCTL;
    c.argument_number() = 1;
    c.window_dimensions = 2;
    if (b.size() < 4) return;
    if (!set_axis(0, b[0], b[1], c.window_width, c.window_centre, &c.window_lower, &c.window_upper)) return;
    if (!set_axis(1, b[2], b[3], c.window_width, c.window_centre, &c.window_lower, &c.window_upper)) return;
    // Until a character size has been set, it follows the window: 1/80 of its width and 1/40 of
    // its height. A window 100 wide and 80 high gives 1.25 by 2.
    if (c.csizes_called == 0) {
        c.attributes.char_width = std::fabs(b[1] - b[0]) * 0.0125f;
        c.attributes.char_height = std::fabs(b[3] - b[2]) * 0.025f;
    }
    if (c.open_picture != 0) {
        // Width and centre alternate for x, y and z; the z pair goes along as it stands, since
        // only x and y are set here.
        const std::array<float, 6> w{c.window_width[0], c.window_centre[0], c.window_width[1],
                                     c.window_centre[1], c.window_width[2], c.window_centre[2]};
        KVEMID(4, 11, std::span<const float>(w), 6);
    }
}

void VPORT(std::span<const float> b) {
    if (!KVENTR(kavi_routine::VPORT, 3)) return;
    auto& c = KAVCTL;
    c.argument_number() = 1;
    if (b.size() < 4) return;
    // The limits themselves are not kept for a viewport; NDCWIN and WINNDC work out the lower one
    // as centre minus half the width.
    if (!set_axis(0, b[0], b[1], c.viewport_width, c.viewport_centre, nullptr, nullptr)) return;
    if (!set_axis(1, b[2], b[3], c.viewport_width, c.viewport_centre, nullptr, nullptr)) return;
    c.viewport_dimensions = 2;
}

void MODTRN(int mode) {
    if (!KVENTR(kavi_routine::MODTRN, -1)) return;
    KAVCTL.argument_number() = 1;
    // BGNTRN packs the mode as a single binary digit, so it has to be 0 or 1.
    KAVCTL.modelling_mode = KVRNGE(mode, 0, 1);
}

void COMP(std::span<const float> matrix) {
    if (!KVENTR(kavi_routine::COMP, -1)) return;
    auto& s = KAVCTL.scratch;
    // The array runs down the columns: element 12 goes to row 1, column 4, the x translation, and
    // element 13 to the y translation below it.
    for (int k = 0; k < 16 && static_cast<std::size_t>(k) < matrix.size(); ++k) s(k % 4 + 1, k / 4 + 1) = matrix[static_cast<std::size_t>(k)];
    KVCOMB();
}

void IDEN() {
    if (!KVENTR(kavi_routine::IDEN, -1)) return;
    // Matrix and flag are reset together, because KVCOMB and USRWIN go by the flag alone. Saved
    // levels and the modelling mode stay.
    KVIDNT(KAVCTL.total_transformation);
    KAVCTL.transformation_not_identity = 0;
}

void XLAT(float dx, float dy) {
    if (!KVENTR(kavi_routine::XLAT, -1)) return;
    auto& s = KAVCTL.scratch;
    KVIDNT(s);
    s(1, 4) = dx;
    s(2, 4) = dy;
    KVCOMB();
}

void ROTAD(float degrees, int axis) {
    if (!KVENTR(kavi_routine::ROTAD, -1)) return;
    KAVCTL.argument_number() = 2;
    KVRNGE(axis, 1, 3);
    const float a = degrees * DEGREES_TO_RADIANS;
    const float co = std::cos(a), si = std::sin(a);
    auto& s = KAVCTL.scratch;
    KVIDNT(s);
    // the two axes turned: (y, z) about x, (z, x) about y, (x, y) about z
    const int i = axis == 1 ? 2 : axis == 2 ? 3 : 1;
    const int j = axis == 1 ? 3 : axis == 2 ? 1 : 2;
    // A positive angle turns axis i towards axis j: 90 degrees about z (i = 1, j = 2) takes (1, 0,
    // 0) to (0, 1, 0).
    s(i, i) = co;
    s(j, i) = si;
    s(i, j) = -si;
    s(j, j) = co;
    KVCOMB();
}

void SAVTRN(std::span<float> matrix) {
    if (!KVENTR(kavi_routine::SAVTRN, -1)) return;
    const auto& m = KAVCTL.total_transformation;
    // Same column order as COMP reads; a shorter array receives just the leading elements.
    for (int k = 0; k < 16 && static_cast<std::size_t>(k) < matrix.size(); ++k)
        matrix[static_cast<std::size_t>(k)] = m(k % 4 + 1, k / 4 + 1);
}

void BGNTRN() {
    if (!KVENTR(kavi_routine::BGNTRN, -1)) return;
    auto& c = KAVCTL;
    // Ten levels fit, indexed 0 to 9; a further call reports the depth and saves nothing.
    if (c.transformation_depth >= 10) {
        KVERR(kavi_error::STACK_ERROR, c.transformation_depth);
        return;
    }
    if (c.transformation_depth == 0) c.saved_modes = 0;
    const auto level = static_cast<std::size_t>(c.transformation_depth);
    ++c.transformation_depth;
    c.saved_matrix[level] = c.total_transformation;
    c.saved_not_identity[level] = c.transformation_not_identity;
    // The modes form a stack of binary digits with the newest lowest: saving 1, 0, 1 gives 1, 2,
    // 5, and ENDTRN takes 1, 0, 1 back off by remainder and halving.
    c.saved_modes = 2 * c.saved_modes + c.modelling_mode;
}

void ENDTRN() {
    if (!KVENTR(kavi_routine::ENDTRN, -1)) return;
    auto& c = KAVCTL;
    if (c.transformation_depth <= 0) {
        KVERR(kavi_error::STACK_ERROR, c.transformation_depth);
        return;
    }
    // Restores the matrix, its flag and the mode as one set, so a MODTRN between the paired calls
    // is undone as well.
    const auto level = static_cast<std::size_t>(c.transformation_depth - 1);
    c.total_transformation = c.saved_matrix[level];
    c.transformation_not_identity = c.saved_not_identity[level];
    c.modelling_mode = c.saved_modes % 2;
    c.saved_modes /= 2;
    --c.transformation_depth;
}

// Maps viewport to window coordinates axis by axis, leaving the total transformation out. With a
// viewport from 0 to 1 and a window from 50 to 150, 0.25 gives 75.
void NDCWIN(float x, float y, float z, float& xw, float& yw, float& zw) {
    if (!KVENTR(kavi_routine::NDCWIN, -1)) return;
    const auto& c = KAVCTL;
    const std::array<float, 3> in{x, y, z};
    std::array<float, 3> out{};
    for (std::size_t a = 0; a < 3; ++a)
        out[a] = (in[a] - (c.viewport_centre[a] - c.viewport_width[a] / 2)) * c.window_width[a] / c.viewport_width[a] +
                 c.window_lower[a];
    xw = out[0];
    yw = out[1];
    zw = out[2];
}

// The reverse of NDCWIN: in the same example 75 gives (75 - 50) / 100 = 0.25.
void WINNDC(float x, float y, float z, float& xn, float& yn, float& zn) {
    if (!KVENTR(kavi_routine::WINNDC, -1)) return;
    const auto& c = KAVCTL;
    const std::array<float, 3> in{x, y, z};
    std::array<float, 3> out{};
    for (std::size_t a = 0; a < 3; ++a)
        out[a] = (c.viewport_centre[a] - c.viewport_width[a] / 2) +
                 c.viewport_width[a] * (in[a] - c.window_lower[a]) / c.window_width[a];
    xn = out[0];
    yn = out[1];
    zn = out[2];
}

// Flag 1 inverts the present total first; otherwise the inverse from an earlier call serves again.
// After a change of the transformation the first call therefore needs flag 1, and further points
// can go without the cost.
void WINUSR(int flag, float x, float y, float z, float& xu, float& yu, float& zu) {
    if (!KVENTR(kavi_routine::WINUSR, -1)) return;
    auto& c = KAVCTL;
    c.argument_number() = 1;
    KVRNGE(flag, 0, 1);
    if (flag == 1) {
        // the nested inquiry counts as part of this call
        const int calls = c.call_number();
        std::array<float, 16> saved{};
        SAVTRN(saved);
        c.call_number() = calls;
        c.routine_number() = kavi_routine::WINUSR;
        // KVMINV overwrites its argument, so it works on this copy and the total stays intact.
        for (int k = 0; k < 16; ++k) c.inverse(k % 4 + 1, k / 4 + 1) = saved[static_cast<std::size_t>(k)];
        KVMINV(c.inverse, c.inverse_error);
        if (c.inverse_error != 0) KVERR(kavi_error::SINGULAR_MATRIX, c.inverse_error);
    }
    // before any inversion the kept inverse is the identity
    project(c.inverse, true, x, y, z, xu, yu, zu);
}

void USRWIN(float x, float y, float z, float& xw, float& yw, float& zw) {
    if (!KVENTR(kavi_routine::USRWIN, -1)) return;
    // While the flag says identity, the matrix is not consulted and the point passes through
    // unchanged.
    project(KAVCTL.total_transformation, KAVCTL.transformation_not_identity != 0, x, y, z, xw, yw, zw);
}

void DATUSR(float& x, float& y, float& z) {
    if (!KVENTR(kavi_routine::DATUSR, -1)) return;
    // The current point counts only while a picture is open; otherwise the answer is the origin.
    const bool open = KAVCTL.open_picture != 0;
    x = open ? KAVCTL.current_point[0] : 0.0f;
    y = open ? KAVCTL.current_point[1] : 0.0f;
    z = open ? KAVCTL.current_point[2] : 0.0f;
}

}  // namespace pelhor
