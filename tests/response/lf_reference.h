// Test helper of the response tests: the low-frequency covariances of M x'' + B x' + K x = F by direct
// frequency integration in double precision, Cx = integral of Re(H S H^H) and Cv = integral of
// w^2 Re(H S H^H), H = (K - w^2 M + i w B)^-1, with S linear between its frequencies (composite
// Simpson rule on each interval). Independent of the modal computation it checks.
#pragma once

#include <array>
#include <complex>
#include <functional>
#include <initializer_list>
#include <vector>

#include "services/farray.h"

namespace pelhor::test {

// A 3 x 3 matrix given row by row.
inline FArray<float> matrix3(std::initializer_list<float> by_rows) {
    FArray<float> a(3, 3);
    auto it = by_rows.begin();
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) a(i, j) = *it++;
    return a;
}

using Mat3 = std::array<std::array<double, 3>, 3>;
using CMat3 = std::array<std::array<std::complex<double>, 3>, 3>;

inline CMat3 inverse3(const CMat3& a) {
    CMat3 c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            c[j][i] = a[i1][j1] * a[i2][j2] - a[i1][j2] * a[i2][j1];  // adjugate (transposed cofactor)
        }
    const std::complex<double> det = a[0][0] * c[0][0] + a[0][1] * c[1][0] + a[0][2] * c[2][0];
    for (auto& row : c)
        for (auto& v : row) v /= det;
    return c;
}

struct Covariances {
    Mat3 x{}, v{};
};

// spectrum(w): the 3 x 3 force spectrum at w (already linear between the grid frequencies).
inline Covariances direct_covariances(const Mat3& m, const Mat3& b, const Mat3& k, const std::vector<double>& grid,
                                      const std::function<Mat3(double)>& spectrum, int steps = 400) {
    Covariances c;
    for (std::size_t g = 1; g < grid.size(); ++g) {
        const double h = (grid[g] - grid[g - 1]) / steps;
        for (int s = 0; s <= steps; ++s) {
            const double w = grid[g - 1] + s * h;
            const double simpson = (s == 0 || s == steps) ? 1.0 : (s % 2 ? 4.0 : 2.0);
            CMat3 a{};
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) a[i][j] = {k[i][j] - w * w * m[i][j], w * b[i][j]};
            const CMat3 hm = inverse3(a);
            const Mat3 sw = spectrum(w);
            for (int p = 0; p < 3; ++p)
                for (int q = 0; q < 3; ++q) {
                    std::complex<double> sum = 0.0;
                    for (int i = 0; i < 3; ++i)
                        for (int j = 0; j < 3; ++j) sum += hm[p][i] * sw[i][j] * std::conj(hm[q][j]);
                    c.x[p][q] += simpson * h / 3.0 * sum.real();
                    c.v[p][q] += simpson * h / 3.0 * w * w * sum.real();
                }
        }
    }
    return c;
}

}  // namespace pelhor::test
