// Device text of the raster window layer, drawn in the font-0 strokes. A stroke's pixels are the pixel
// centres inside its extent (rounded inwards, never outwards), so two parts of a glyph that lie more
// than a pixel apart (the dot and the stem of "i", the two dots of ":") keep at least one pixel of
// background between them at every position, and a stroke shorter than a pixel still gets one.
#pragma once

#include <functional>
#include <span>

namespace pelhor::screen {

// Pixels are addressed by their centres at whole numbers, y upwards.
using InkFunction = std::function<void(int x, int y)>;

// The pixels of the stroke from (x1, y1) to (x2, y2), given to `ink` once each.
void stroke_pixels(double x1, double y1, double x2, double y2, const InkFunction& ink);

// The strokes of one glyph's polylines, in pixels: each stroke kept to its own extent (stroke_pixels),
// and the gap such a stroke may leave at a corner of its polyline closed with the pixels between the
// two ends. Glyph parts that are not joined by a stroke stay apart by a pixel where they lie more than
// a pixel apart: the dot of "i" and "j" and its stem.
class StrokePath {
public:
    // The pen was lifted: the next stroke starts a new polyline.
    void lift() { joined_ = false; }
    // The stroke from (x1, y1) to (x2, y2), the end of the last one when the polyline goes on.
    void stroke(double x1, double y1, double x2, double y2, const InkFunction& ink);

private:
    bool joined_ = false;
    int end_x_ = 0, end_y_ = 0;  // the last pixel of the last stroke
};

// The geometry of a device text: the capital height h in pixels (the capital body is 0.7 h wide), the
// advance from one character to the next along the baseline (pixels), the baseline's direction
// (radians, anticlockwise) and the slant (tangent; 0 upright).
struct StrokeTextStyle {
    double height = 0.0, pitch = 0.0, angle = 0.0, shear = 0.0;
};

// The pixels of the characters (codes 0-255, ISO 8859-1; the national positions are their ASCII
// characters) written from the baseline point (x, y), which may lie between pixel centres.
void stroke_text(std::span<const int> characters, double x, double y, const StrokeTextStyle& style,
                 const InkFunction& ink);

}  // namespace pelhor::screen
