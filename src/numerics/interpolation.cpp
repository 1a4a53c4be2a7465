#include "numerics/interpolation.h"

#include <algorithm>
#include <cstddef>

namespace pelhor {

float LINIP2(const float& x1, const float& y1, const float& x2, const float& y2, const float& x) {
    // two equal abscissae would divide by zero; the first point's value is the sound answer
    if (x2 == x1) return y1;
    return ((x - x1) * y2 + (x2 - x) * y1) / (x2 - x1);
}

void DZERO2(std::span<double> a, int n, int m) {
    if (n <= 0 || m <= 0) return;
    const std::size_t count = std::min(static_cast<std::size_t>(n) * static_cast<std::size_t>(m), a.size());
    std::fill_n(a.begin(), count, 0.0);
}

}  // namespace pelhor
