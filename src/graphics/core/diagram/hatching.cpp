/*
 * Hatches a polygon by shifting and turning it in place until the hatch lines are horizontal, then
 * cutting it with one line after another. The crossings of each line are sorted and joined in
 * pairs, so an inner contour stays unhatched, and the ends are turned back just before drawing.
 * Both error codes leave the loop rather than the function, so the caller's arrays are still
 * restored, though lines already drawn remain.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/core/diagram/curves.h"
#include "graphics/core/diagram/diagram_state.h"
#include "graphics/core/lines.h"

namespace pelhor {

namespace {

constexpr int CROSSINGS_MAX = 40;
// Polygons up to this size are restored from a copy, bit for bit; larger ones by the inverse motion.
constexpr int COPY_MAX = 64;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

}  // namespace

int PLHATC(std::span<float> x, std::span<float> y, int n, std::span<const int> contour_ends, int contours, float x0,
           float y0, float spacing, float angle, int code) {
    n = std::min<int>({n, static_cast<int>(x.size()), static_cast<int>(y.size())});
    if (n < 1 || !(spacing > 0.0f)) return 0;
    std::array<float, COPY_MAX> copy_x{}, copy_y{};
    const bool copied = n <= COPY_MAX;
    if (copied) {
        std::copy_n(x.begin(), n, copy_x.begin());
        std::copy_n(y.begin(), n, copy_y.begin());
    }
    // hatch lines horizontal: the polygon moved to the reference point and turned by -a
    float a = std::fmod(angle, std::numbers::pi_v<float>);
    if (a > std::numbers::pi_v<float> / 2) a -= std::numbers::pi_v<float>;
    const bool turned = std::fabs(a) > 0.001f;
    const float c = std::cos(a), s = std::sin(a);
    for (int i = 0; i < n; ++i) {
        const float px = x[at(i)] - x0, py = y[at(i)] - y0;
        x[at(i)] = turned ? px * c + py * s : px;
        y[at(i)] = turned ? py * c - px * s : py;
    }
    float ymin = y[0], ymax = y[0];
    for (int i = 1; i < n; ++i) {
        ymin = std::min(ymin, y[at(i)]);
        ymax = std::max(ymax, y[at(i)]);
    }
    auto draw = [&](float u, float v, int line_code) {
        const float px = turned ? u * c - v * s : u, py = turned ? u * s + v * c : v;
        LINE(px + x0, py + y0, line_code);
    };
    int status = 0;
    std::array<float, CROSSINGS_MAX> cross{};
    bool left_to_right = true;
    for (float j = std::ceil(ymin / spacing); j * spacing <= ymax && status == 0; j += 1.0f) {
        const float line = j * spacing;
        int count = 0;
        int begin = 0;
        const int parts = contours > 0 ? std::min<int>(contours, static_cast<int>(contour_ends.size())) : 1;
        for (int part = 0; part < parts && status == 0; ++part) {
            // An end index counted from 1 equals the position after it counted from 0: ends 4 and
            // 8 give vertices 0-3 and 4-7.
            const int end = contours > 0 ? std::clamp(contour_ends[at(part)], begin + 1, n) : n;
            for (int i = begin; i < end; ++i) {
                const int k = i + 1 < end ? i + 1 : begin;
                // A vertex exactly on the line counts as above. An outline passing through it is
                // then cut once, not twice, and an edge lying along the line gives no crossing.
                const bool above_i = y[at(i)] >= line, above_k = y[at(k)] >= line;
                if (above_i == above_k) continue;
                if (count == CROSSINGS_MAX) {
                    status = -1;
                    break;
                }
                const float t = (line - y[at(i)]) / ((line - y[at(i)]) - (line - y[at(k)]));
                cross[at(count++)] = (1.0f - t) * x[at(i)] + t * x[at(k)];
            }
            begin = end;
        }
        if (status != 0) break;
        if (count % 2 != 0) {
            status = -2;
            break;
        }
        std::sort(cross.begin(), cross.begin() + count);
        for (int p = 0; p + 1 < count; p += 2) {
            if (left_to_right) {
                draw(cross[at(p)], line, 0);
                draw(cross[at(p + 1)], line, code);
            } else {
                // Every other line runs backwards: four crossings are drawn 3 to 2, then 1 to 0.
                draw(cross[at(count - 1 - p)], line, 0);
                draw(cross[at(count - 2 - p)], line, code);
            }
        }
        left_to_right = !left_to_right;
    }
    if (copied) {
        std::copy_n(copy_x.begin(), n, x.begin());
        std::copy_n(copy_y.begin(), n, y.begin());
    } else {
        for (int i = 0; i < n; ++i) {
            const float u = x[at(i)], v = y[at(i)];
            x[at(i)] = (turned ? u * c - v * s : u) + x0;
            y[at(i)] = (turned ? u * s + v * c : v) + y0;
        }
    }
    return status;
}

}  // namespace pelhor
