#include "linedynamics/tension_results.h"

#include <cstddef>

namespace pelhor {

double TENDOT(std::span<const double> coefficients, std::span<const double> values, int n) {
    const std::size_t count = n <= 3 ? 3 : n <= 6 ? 6 : n <= 9 ? 9 : 12;
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) sum += coefficients[i] * values[i];
    return sum;
}

void TRMOM(std::span<const double> S, std::span<const double> w, int n, double& m0, double& m1, double& m2,
           double& m4) {
    m0 = m1 = m2 = m4 = 0.0;
    for (std::size_t i = 1; i < static_cast<std::size_t>(n > 1 ? n : 0); ++i) {
        const double dw = w[i] - w[i - 1];
        const double a = S[i - 1], b = S[i], wa = w[i - 1], wb = w[i];
        m0 += 0.5 * (a + b) * dw;
        m1 += 0.5 * (a * wa + b * wb) * dw;
        m2 += 0.5 * (a * wa * wa + b * wb * wb) * dw;
        m4 += 0.5 * (a * wa * wa * wa * wa + b * wb * wb * wb * wb) * dw;
    }
}

}  // namespace pelhor
