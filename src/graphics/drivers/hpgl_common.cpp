/*
 * Formats numbers and works out strokes, arcs and label directions for pen plotters, as plain
 * functions that share nothing but constant tables. Callers pass device units and get text, grid
 * steps or angles back; writing them out and tracking the pen stay with the caller.
 */
#include "graphics/drivers/hpgl_common.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pelhor {

std::string hpgl_real(float v) {
    std::string s;
    if (v < 0.0f) s += '-';
    // The half thousandth is added before the split, so rounding carries into the integer part:
    // 0.9996 gives "1.0".
    const float r = std::fabs(v) + 0.0005f;
    const float whole = std::trunc(r);
    if (whole > 0.0f) s += std::to_string(static_cast<long long>(whole));
    const int thousandths = static_cast<int>(std::trunc((r - whole) * 1000.0f));
    const std::array<int, 3> d{thousandths / 100, thousandths / 10 % 10, thousandths % 10};
    s += '.';
    s += static_cast<char>('0' + d[0]);
    const int last = d[2] != 0 ? 2 : d[1] != 0 ? 1 : 0;
    for (int k = 1; k <= last; ++k) s += static_cast<char>('0' + d[static_cast<std::size_t>(k)]);
    return s;
}

namespace {
constexpr MarkerStroke M0[]{{false, 1, 1}, {true, 1, 3}, {true, 3, 3}, {true, 3, 1}, {true, 1, 1}};
constexpr MarkerStroke M1[]{{false, 0, 0}, {true, 4, 0}, {true, 2, 4}, {true, 0, 0}};
constexpr MarkerStroke M2[]{{false, 2, 0}, {true, 4, 4}, {true, 0, 4}, {true, 2, 0}};
constexpr MarkerStroke M3[]{{false, 2, 0}, {true, 2, 4}, {false, 0, 2}, {true, 4, 2}};
constexpr MarkerStroke M4[]{{false, 0, 0}, {true, 4, 4}, {false, 0, 4}, {true, 4, 0}};
constexpr MarkerStroke M5[]{{false, 0, 0}, {true, 4, 0}, {true, 4, 4}, {true, 0, 4}, {true, 0, 0}};
constexpr MarkerStroke M6[]{{false, 2, 0}, {true, 4, 2}, {true, 2, 4}, {true, 0, 2}, {true, 2, 0}};
constexpr MarkerStroke M7[]{{false, 1, 0}, {true, 3, 0}, {true, 4, 1}, {true, 4, 3}, {true, 3, 4},
                            {true, 1, 4},  {true, 0, 3}, {true, 0, 1}, {true, 1, 0}};
constexpr std::array<std::span<const MarkerStroke>, 8> MARKERS{M0, M1, M2, M3, M4, M5, M6, M7};
}  // namespace

std::span<const MarkerStroke> marker_strokes(int m) {
    // Clamped, so 8 would yield the octagon; a caller draws marker 8 by asking for 3 and then 4.
    return MARKERS[static_cast<std::size_t>(std::clamp(m, 0, 7))];
}

bool hpgl_arc_sweep(float d1x, float d1y, float& d2x, float& d2y, int reverse, float& sweep) {
    if (std::fabs(d1x) < 1.0f && std::fabs(d1y) < 1.0f) d1x = d1y = 0.0f;
    if (std::fabs(d2x) < 1.0f) d2x = 0.0f;
    if (std::fabs(d2y) < 1.0f) d2y = 0.0f;
    if (d2x == 0.0f && d2y == 0.0f) return false;
    const float dot = d1x * d2x + d1y * d2y, cross = d1x * d2y - d1y * d2x;
    // With the end on the start the dot product is 0, and -90 makes the sweep (90 + 90) x 2 = 360.
    // End (100, 100) and centre (0, 100) give a = 45 and a sweep of 90, or -270 when reversed.
    const float a = dot == 0.0f ? -90.0f : std::atan2(cross, dot) * 57.29578f;
    sweep = (90.0f - a) * 2.0f;
    if (sweep != 360.0f && reverse == 1) sweep -= 360.0f;
    return true;
}

void hpgl_direction(float bx, float by, float& run, float& rise) {
    run = bx;
    rise = by;
    // Both components get the same factor, which keeps the angle: (254, 100) becomes (127, 50).
    const float m = std::max(std::fabs(bx), std::fabs(by));
    if (m > 127.0f) {
        run *= 127.0f / m;
        rise *= 127.0f / m;
    }
}

}  // namespace pelhor
