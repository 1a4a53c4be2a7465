#include "graphics/drivers/screen/stroke_text.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "graphics/core/stroke_fonts.h"

namespace pelhor::screen {

namespace {

// Glyph coordinates that should fall on a pixel centre may miss it by the rounding of a few products.
constexpr double SLACK = 1e-6;
// Pixels along a stroke from which it counts as long.
constexpr double LONG_STROKE = 5.0;

// The pixel centres from lo to hi that lie inside the extent from a to b; an extent between two
// centres gets the nearest one.
void centres_inside(double a, double b, int& lo, int& hi) {
    const double low = std::min(a, b), high = std::max(a, b);
    lo = static_cast<int>(std::ceil(low - SLACK));
    hi = static_cast<int>(std::floor(high + SLACK));
    if (lo > hi) lo = hi = static_cast<int>(std::lround((low + high) / 2.0));
}

}  // namespace

void stroke_pixels(double x1, double y1, double x2, double y2, const InkFunction& ink) {
    int x_lo = 0, x_hi = 0, y_lo = 0, y_hi = 0;
    centres_inside(x1, x2, x_lo, x_hi);
    centres_inside(y1, y2, y_lo, y_hi);
    // one pixel for each centre along the longer extent, the other coordinate on the stroke there
    // (rounded, and kept inside the stroke's own extent)
    const bool along_x = std::fabs(x2 - x1) >= std::fabs(y2 - y1);
    const double d_major = along_x ? x2 - x1 : y2 - y1, d_minor = along_x ? y2 - y1 : x2 - x1;
    const double start_major = along_x ? x1 : y1, start_minor = along_x ? y1 : x1;
    const int lo = along_x ? x_lo : y_lo, hi = along_x ? x_hi : y_hi;
    int minor_lo = along_x ? y_lo : x_lo, minor_hi = along_x ? y_hi : x_hi;
    // a long slanting stroke (the arms of "*") keeps its whole rise: its ends round to the nearest
    // centres across it; short ones (accents) stay inside their extent, clear of the letter below
    if (std::fabs(d_major) >= LONG_STROKE) {
        const double minor_end = start_minor + d_minor;
        minor_lo = static_cast<int>(std::lround(std::min(start_minor, minor_end)));
        minor_hi = static_cast<int>(std::lround(std::max(start_minor, minor_end)));
    }
    // from the stroke's start to its end
    const int step = d_major < 0.0 ? -1 : 1;
    for (int m = step > 0 ? lo : hi; m >= lo && m <= hi; m += step) {
        const double t = d_major != 0.0 ? std::clamp((m - start_major) / d_major, 0.0, 1.0) : 0.5;
        const int n = std::clamp(static_cast<int>(std::lround(start_minor + t * d_minor)), minor_lo, minor_hi);
        if (along_x)
            ink(m, n);
        else
            ink(n, m);
    }
}

void StrokePath::stroke(double x1, double y1, double x2, double y2, const InkFunction& ink) {
    bool first = true;
    stroke_pixels(x1, y1, x2, y2, [&](int ix, int iy) {
        if (first && joined_)
            while (std::abs(ix - end_x_) > 1 || std::abs(iy - end_y_) > 1) {
                end_x_ += (ix > end_x_) - (ix < end_x_);
                end_y_ += (iy > end_y_) - (iy < end_y_);
                ink(end_x_, end_y_);
            }
        first = false;
        ink(ix, iy);
        end_x_ = ix;
        end_y_ = iy;
    });
    joined_ = true;
}

void stroke_text(std::span<const int> characters, double x, double y, const StrokeTextStyle& style,
                 const InkFunction& ink) {
    // the capital body of the font-0 grid is 4 units wide and 6 high
    const double ux = 0.7 * style.height / 4.0, uy = style.height / 6.0;
    const double ca = std::cos(style.angle), sa = std::sin(style.angle);
    std::array<GlyphPoint, GLYPH_POINTS_MAX> points;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // the device draws the characters themselves: the national positions keep their own glyphs
        const int n = decode_font0_glyph(CHRMAP(characters[i] & 255, 1), points);
        const double along = static_cast<double>(i) * style.pitch;
        // a glyph's strokes start at its cell's origin (a first stroke drawn from there, as in "A")
        double px = x + along * ca, py = y + along * sa;
        StrokePath path;
        for (int k = 0; k < n; ++k) {
            const auto& g = points[static_cast<std::size_t>(k)];
            // the cell's own frame: advance along x, body up y, then turned with the baseline
            const double cx = along + g.x * ux + style.shear * g.y * uy, cy = g.y * uy;
            const double qx = x + cx * ca - cy * sa, qy = y + cx * sa + cy * ca;
            if (g.pen == 1)
                path.stroke(px, py, qx, qy, ink);
            else
                path.lift();
            px = qx;
            py = qy;
        }
    }
}

}  // namespace pelhor::screen
