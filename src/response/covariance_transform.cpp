#include "response/covariance_transform.h"

#include <cmath>

namespace pelhor {

namespace {

bool any_nonzero(std::span<const float> v) {
    for (float x : v)
        if (x != 0.0f) return true;
    return false;
}

float component(std::span<const float> v, std::size_t i) { return i < v.size() ? v[i] : 0.0f; }

// The point transfer of a load (rows of moments, columns of forces): the moment about the point is
// the moment about the origin less the point cross the force.
FArray<float> load_transfer(int n, std::span<const float> point) {
    const float x = component(point, 0), y = component(point, 1), z = component(point, 2);
    FArray<float> t(n, n);
    for (int i = 1; i <= n; ++i) t(i, i) = 1.0f;
    if (n == 6) {
        t(4, 2) = z;
        t(4, 3) = -y;
        t(5, 1) = -z;
        t(5, 3) = x;
        t(6, 1) = y;
        t(6, 2) = -x;
    } else {
        t(3, 1) = y;
        t(3, 2) = -x;
    }
    return t;
}

// The axes turned by a1 about the vertical and then by a2 about the new transverse axis (n = 6; the
// same turn for the forces and for the moments), or by a1 alone (n = 3).
FArray<float> axis_rotation(int n, std::span<const float> angles) {
    const float a1 = component(angles, 0), a2 = component(angles, 1);
    const float c1 = std::cos(a1), s1 = std::sin(a1);
    FArray<float> r(n, n);
    if (n == 6) {
        const float c2 = std::cos(a2), s2 = std::sin(a2);
        for (int o = 0; o <= 3; o += 3) {
            r(o + 1, o + 1) = c1 * c2;
            r(o + 1, o + 2) = s1 * c2;
            r(o + 1, o + 3) = -s2;
            r(o + 2, o + 1) = -s1;
            r(o + 2, o + 2) = c1;
            r(o + 3, o + 1) = c1 * s2;
            r(o + 3, o + 2) = s1 * s2;
            r(o + 3, o + 3) = c2;
        }
    } else {
        r(1, 1) = c1;
        r(1, 2) = s1;
        r(2, 1) = -s1;
        r(2, 2) = c1;
        r(3, 3) = 1.0f;
    }
    return r;
}

bool square(const FArray<float>& a, int n) { return a.extent(1) == n && a.extent(2) == n && a.extent(3) == 1; }

}  // namespace

void congruence(const FArray<float>& t, FArray<float>& c) {
    const int n = c.extent(1);
    FArray<float> w(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            float s = 0.0f;
            for (int k = 1; k <= n; ++k) s += t(i, k) * c(k, j);
            w(i, j) = s;
        }
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            float s = 0.0f;
            for (int k = 1; k <= n; ++k) s += w(i, k) * t(j, k);
            c(i, j) = s;
        }
}

void COVTRF(std::span<const float> point, std::span<const float> direction, FArray<float>& c, int& status) {
    status = 0;
    const int n = c.extent(1);
    if ((n != 3 && n != 6) || c.extent(2) != n) {
        status = -1;
        return;
    }
    if (any_nonzero(point)) {
        // the motion of the point, u = x + theta x r: the load transfer's lever arms, negated and transposed
        const FArray<float> load = load_transfer(n, point);
        FArray<float> t(n, n);
        for (int j = 1; j <= n; ++j)
            for (int i = 1; i <= n; ++i) t(i, j) = (i == j ? 2.0f : 0.0f) - load(j, i);
        congruence(t, c);
    }
    if (any_nonzero(direction)) {
        // the turn of the translations; the rotations drop out (n = 3: yaw keeps only the cosine of a2)
        const FArray<float> turn = axis_rotation(6, direction);
        FArray<float> r(n, n);
        for (int j = 1; j <= 3; ++j)
            for (int i = 1; i <= 3; ++i) r(i, j) = turn(i, j);
        if (n == 3) {
            r(1, 3) = 0.0f;
            r(3, 1) = 0.0f;
            r(3, 2) = 0.0f;
        }
        congruence(r, c);
    }
}

void MODTRF(std::span<const float> point, std::span<const float> angles, FArray<float>& m1, FArray<float>& m2,
            FArray<float>& m3, int& status) {
    const int n = m1.extent(1);
    if ((n != 3 && n != 6) || !square(m1, n) || !square(m2, n) || !square(m3, n)) {
        status = -1;
        return;
    }
    if (any_nonzero(point)) {
        const FArray<float> t = load_transfer(n, point);
        congruence(t, m1);
        congruence(t, m2);
        congruence(t, m3);
    }
    if (any_nonzero(angles)) {
        const FArray<float> r = axis_rotation(n, angles);
        congruence(r, m1);
        congruence(r, m2);
        congruence(r, m3);
    }
}

void SPCTRF(std::span<const float> point, std::span<const float> angles, FArray<float>& s, int& status) {
    const int n = s.extent(2);
    if ((n != 3 && n != 6) || s.extent(3) != n) {
        status = -1;
        return;
    }
    const bool move = any_nonzero(point), turn = any_nonzero(angles);
    if (!move && !turn) return;
    const FArray<float> t = move ? load_transfer(n, point) : FArray<float>();
    const FArray<float> r = turn ? axis_rotation(n, angles) : FArray<float>();
    FArray<float> x(n, n);
    for (int k = 1; k <= s.extent(1); ++k) {
        for (int j = 1; j <= n; ++j)
            for (int i = 1; i <= n; ++i) x(i, j) = s(k, i, j);
        if (move) congruence(t, x);
        if (turn) congruence(r, x);
        for (int j = 1; j <= n; ++j)
            for (int i = 1; i <= n; ++i) s(k, i, j) = x(i, j);
    }
}

}  // namespace pelhor
