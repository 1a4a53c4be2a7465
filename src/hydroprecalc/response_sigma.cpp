/*
 * Gives the spread of a response by bringing its amplitudes onto the frequencies of the spectrum
 * and integrating there. RESSIG calls LININ for the first step, then sums amplitude squared times
 * spectrum and takes the root. LININ checks the order of both grids before it writes a result,
 * because its interval search only moves upward.
 */
#include "hydroprecalc/response_sigma.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

// The first i with x(i+1) <= x(i) is reported; returns false then.
bool increasing(std::span<const float> x) {
    for (std::size_t i = 0; i + 1 < x.size(); ++i) {
        const float diff = x[i + 1] - x[i];
        if (diff <= 0.0f) {
            unit_write(6, fmt::X(10) + "*** ERROR IN LININ *** ");
            unit_write(6, "ARGUMENTS NOT IN INCREASING ORDER" + fmt::I(static_cast<long long>(i + 1), 3) +
                              fmt::I(static_cast<long long>(i + 2), 3) + fmt::F(x[i], 6, 3) +
                              fmt::F(x[i + 1], 6, 3) + fmt::F(diff, 6, 3));
            return false;
        }
    }
    return true;
}

}  // namespace

int LININ(std::span<const float> x, std::span<const float> y, std::span<const float> xi, std::span<float> yi) {
    const std::size_t nt = std::min(x.size(), y.size());
    if (nt < 2) {
        unit_write(6, fmt::X(10) + "*** ERROR IN LININ *** N1=" + fmt::I(static_cast<long long>(nt), 4));
        return -1;
    }
    if (!increasing(x.first(nt))) return -1;
    // A single point has no order to check.
    if (xi.size() != 1 && !increasing(xi)) return -1;
    const std::size_t ne = std::min(xi.size(), yi.size());
    std::size_t m = 1;  // upper point of the interval in use, searched upward from the last one
    for (std::size_t k = 0; k < ne; ++k) {
        const float v = xi[k];
        if (v < x[0]) {
            yi[k] = y[0] - (y[1] - y[0]) * (x[0] - v) / (x[1] - x[0]);
        } else if (v > x[nt - 1]) {
            // Written from the last point backwards: with x = 1, 2, 4 and y = 10, 20, 60, v = 5
            // gives 60 + 20 = 80.
            yi[k] = y[nt - 1] - (y[nt - 2] - y[nt - 1]) * (x[nt - 1] - v) / (x[nt - 2] - x[nt - 1]);
        } else {
            while (m < nt - 1 && x[m] <= v) ++m;
            // With the same table, v = 3 moves m to 2 and gives 20 + 40 · 1 / 2 = 40. At v = x[nt
            // - 1] the search stops at the last interval, which returns the last y.
            yi[k] = y[m - 1] + (y[m] - y[m - 1]) * (v - x[m - 1]) / (x[m] - x[m - 1]);
        }
    }
    return 0;
}

void RESSIG(std::span<const float> a, std::span<const float> omega, std::span<const float> S,
            std::span<const float> omega_s, float& sigma) {
    sigma = 0.0f;
    const std::size_t ns = std::min(S.size(), omega_s.size());
    if (ns < 2) return;
    std::vector<float> b(ns);
    // On a refusal sigma keeps the 0 set above.
    if (LININ(omega, a, omega_s.first(ns), b) != 0) return;
    // an amplitude is a modulus: a straight line extrapolated below zero means no response there
    for (float& v : b) v = std::max(v, 0.0f);
    float var = 0.0f;
    // The products are formed at the grid points: a step of 0.1 with amplitudes 2 and 1 and
    // spectrum values 3 and 4 adds 0.1 · (12 + 4) / 2 = 0.8.
    for (std::size_t k = 0; k + 1 < ns; ++k)
        var += (omega_s[k + 1] - omega_s[k]) * (b[k] * b[k] * S[k] + b[k + 1] * b[k + 1] * S[k + 1]) / 2.0f;
    sigma = std::sqrt(std::max(var, 0.0f));
}

}  // namespace pelhor
