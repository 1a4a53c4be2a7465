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

// c := t c t^T, through w = t c.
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

}  // namespace

void COVTRF(std::span<const float> point, std::span<const float> direction, FArray<float>& c, int& status) {
    status = 0;
    const int n = c.extent(1);
    if ((n != 3 && n != 6) || c.extent(2) != n) {
        status = -1;
        return;
    }
    if (any_nonzero(point)) {
        const float r1 = component(point, 0), r2 = component(point, 1), r3 = component(point, 2);
        FArray<float> t(n, n);
        for (int i = 1; i <= n; ++i) t(i, i) = 1.0f;
        if (n == 6) {
            t(1, 5) = r3;
            t(1, 6) = -r2;
            t(2, 4) = -r3;
            t(2, 6) = r1;
            t(3, 4) = r2;
            t(3, 5) = -r1;
        } else {
            t(1, 3) = -r2;
            t(2, 3) = r1;
        }
        congruence(t, c);
    }
    if (any_nonzero(direction)) {
        const float a1 = component(direction, 0), a2 = component(direction, 1);
        const float c1 = std::cos(a1), s1 = std::sin(a1), c2 = std::cos(a2), s2 = std::sin(a2);
        FArray<float> r(n, n);
        if (n == 6) {
            r(1, 1) = c1 * c2;
            r(1, 2) = s1 * c2;
            r(1, 3) = -s2;
            r(2, 1) = -s1;
            r(2, 2) = c1;
            r(3, 1) = c1 * s2;
            r(3, 2) = s1 * s2;
            r(3, 3) = c2;
        } else {
            r(1, 1) = c1 * c2;
            r(1, 2) = s1 * c2;
            r(2, 1) = -s1;
            r(2, 2) = c1;
            r(3, 3) = c2;
        }
        congruence(r, c);
    }
}

}  // namespace pelhor
