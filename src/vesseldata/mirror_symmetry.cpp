/*
 * Fills the second half of a heading circle in place, directions first and coefficients after. The
 * three entry points differ only in table layout and share the sign rule and the row limit. Rows
 * up to the middle one are only read and later rows only written, so copying order is free.
 */
#include "vesseldata/mirror_symmetry.h"

#include <algorithm>

namespace pelhor {

namespace {

constexpr float two_pi = 6.2831855f;

float mirror_sign(int dof, int ndof) {
    if (ndof == 6) return dof % 2 == 1 ? 1.0f : -1.0f;
    return dof == 1 ? 1.0f : -1.0f;
}

// M, and the number of mirrored rows that fit a table of `rows` headings.
int mirrored_rows(const FArray<float>& dir, int rows) {
    const int n = dir.size1();
    const int m = (n + 1) / 2;
    // With 5 directions M is 3: a 4-row table gets one mirrored row, and one shorter than M gets
    // none rather than a negative count.
    return std::max(0, std::min(m - 1, rows - m));
}

void mirror_directions(FArray<float>& dir) {
    const int m = (dir.size1() + 1) / 2;
    // Given 0, pi/2, pi in five entries, entry 4 becomes 3 pi/2 and entry 5 becomes 2 pi; pi
    // itself is not duplicated.
    for (int k = 1; k <= m - 1; ++k) dir(m + k) = two_pi - dir(m - k);
}

}  // namespace

void MIRHD2(FArray<float>& dir, FArray<float>& coef) {
    mirror_directions(dir);
    const int ndof = coef.size2();
    if (ndof != 3 && ndof != 6) return;
    const int m = (dir.size1() + 1) / 2;
    const int rows = mirrored_rows(dir, coef.size1());
    for (int k = 1; k <= rows; ++k)
        for (int j = 1; j <= ndof; ++j) coef(m + k, j) = mirror_sign(j, ndof) * coef(m - k, j);
}

void MIRHD3(FArray<float>& dir, FArray<float>& coef) {
    mirror_directions(dir);
    const int ndof = coef.size3();
    if (ndof != 3 && ndof != 6) return;
    const int m = (dir.size1() + 1) / 2;
    const int rows = mirrored_rows(dir, coef.size2());
    for (int k = 1; k <= rows; ++k)
        for (int j = 1; j <= ndof; ++j)
            for (int i = 1; i <= coef.size1(); ++i) coef(i, m + k, j) = mirror_sign(j, ndof) * coef(i, m - k, j);
}

void MIRHD4(FArray<float>& dir, FArray<float>& coef) {
    mirror_directions(dir);
    if (coef.size3() < 9) return;
    const int m = (dir.size1() + 1) / 2;
    const int rows = mirrored_rows(dir, coef.size2());
    for (int k = 1; k <= rows; ++k)
        for (int b = 1; b <= 3; ++b)
            for (int a = 1; a <= 3; ++a) {
                // Only elements coupling surge with sway or yaw flip: (1,2) gives -1, (2,3) gives
                // +1.
                const float s = mirror_sign(a, 3) * mirror_sign(b, 3);
                for (int i = 1; i <= coef.size1(); ++i)
                    coef(i, m + k, a + 3 * (b - 1)) = s * coef(i, m - k, a + 3 * (b - 1));
            }
}

}  // namespace pelhor
