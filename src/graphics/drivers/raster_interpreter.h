// The instruction interpreter of the raster drivers, the screen (driver 57) and the printer (driver 7):
// the window-to-device mapping, the points-and-lines buffer, fills, markers, device text, colours and
// raster rows. It draws in integer pixels from the lower left corner of the drawing surface (y upwards)
// through five drawing operations its driver supplies (the screen's window layer or the printer's
// drawing layer). Each driver keeps its own state and says what pictures, clears and device windows do.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "graphics/drivers/file_device.h"
#include "graphics/drivers/screen/display.h"
#include "graphics/drivers/screen/stroke_text.h"

namespace pelhor {

inline constexpr int RASTER_BUFFER = 200;  // points of one polyline or filled area

// Colours 2-19 (red, green, blue) an open defines: the screen all of them, the printer 2-15.
inline constexpr std::array<std::array<int, 3>, 18> RASTER_OPEN_COLOURS{
    {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 255, 255}, {255, 0, 255}, {255, 255, 0}, {219, 147, 112},
     {35, 107, 142}, {255, 127, 0}, {219, 112, 219}, {204, 127, 50}, {204, 50, 50}, {142, 35, 107},
     {165, 42, 42}, {0, 0, 0}, {192, 192, 192}, {128, 128, 128}, {255, 255, 255}}};

// What every raster driver keeps between instructions.
struct RasterState {
    bool picture_open = false;
    std::array<float, 4> W{1, 0.5f, 1, 0.5f}, V{1, 0.5f, 1, 0.5f};  // window and viewport: extent, centre
    bool mapping_valid = false;
    float sx = 0, sy = 0;
    float cx = 0, cy = 0;  // current point, device pixels
    float lx = 0, ly = 0;  // last transformed point
    int pen_state = 0;     // 2 after moves and drawn buffers, 0 while a polyline grows, 1 after a left-aligned text
    int colour = 1, line_type = 1, line_width = 0;
    int marker_half = -1;  // pixels; -1: no size given, 2.5 mm
    int national = 0, face = 0;
    float f = 0, J = 0.7f, Q = 0.5f;       // text alignment, spacing fraction, height factor
    float ax = 0, ay = 0, bx = 0, by = 0;  // the special points A and B
    int text_end_x = 0, text_end_y = 0;   // where a left-aligned text ended
    std::array<int, RASTER_BUFFER> px{}, py{};
    int count = 0;
    int buffer_colour = -1, buffer_type = -1, buffer_width = -1;
    int fill = 0, fill_high = 0;
    // the package's own text strokes (group 8 item 14): drawn as the device's text is, each stroke
    // kept to its own pixels, so that the dot of an "i" stays apart from its stem on small text
    bool text_strokes = false;
    screen::StrokePath text_path;
    // the character the text strokes draw (group 8 item 15; -1 none), the text it belongs to (counted
    // at each start of text strokes) and its pixels so far
    int glyph_code = -1, glyph_text = 0;
    std::vector<int> glyph_x, glyph_y;
    int pending = 0;  // the error the next status command answers
    int max_colour = 1;
    bool colour_flag = false;
    int fill_limit = 24;
    // the NDC unit: S pixels span S x unit_mm / unit_pixels millimetres
    float unit_mm = 338, unit_pixels = 1279;
};

class RasterInterpreter {
public:
    explicit RasterInterpreter(RasterState& state) : st(state) {}
    virtual ~RasterInterpreter() = default;
    RasterInterpreter(const RasterInterpreter&) = delete;
    RasterInterpreter& operator=(const RasterInterpreter&) = delete;

    // Executes the instruction in KAVBUF: groups 4, 5, 7, 8, 11 and 12 here, group 2, group 10 and the
    // clear (group 8 item 4) through the driver.
    void execute();
    // Draws the collected polyline (two or more points) and starts a new one at the current point.
    void draw_buffer();
    // Draws the collected filled area and ends the fill.
    void draw_fill();
    // The text-extent command on a surface whose unit square is S pixels.
    void text_extent(float S);
    void compute_mapping();
    // Metres of one NDC unit on a surface whose unit square is S pixels.
    float ndc_unit_m(float S) const { return S * st.unit_mm / st.unit_pixels / 1000.0f; }

protected:
    // The surface drawn on: its unit square in pixels (0 when there is none), and whether there is one.
    virtual float surface_S() const = 0;
    virtual bool surface_ready() const = 0;
    virtual void device_window(const DriverInstruction&) {}
    virtual void picture(const DriverInstruction& in) = 0;
    virtual void clear(int c) = 0;
    // Something was drawn (a line, text, marker, raster row or fill control).
    virtual void drawn() {}
    // A character of the package's text strokes was drawn: its code, the number of its text and its
    // pixels.
    virtual void glyph_drawn(int /*code*/, int /*text*/, std::span<const int> /*x*/, std::span<const int> /*y*/) {}
    // The angle of a text whose baseline vector is shorter than a pixel in both components.
    virtual float tiny_baseline_angle(float /*dy*/) const { return -1.0f; }

    // The drawing operations, as the window layer's (screen/display.h).
    virtual void polyline(std::span<const int> x, std::span<const int> y, int count,
                          const std::array<int, 3>& attributes) = 0;
    virtual void polygon(std::span<const int> x, std::span<const int> y, int count, int colour, int fill_mode) = 0;
    virtual void raster_row(int x, int y, std::span<const int> colours, int count) = 0;
    virtual void define_colours(int first, std::span<const int> rgb, int count) = 0;
    virtual void draw_text(std::span<const int> characters, int count, const screen::TextRecord& text,
                           int escapement, int draw, int& width) = 0;

    RasterState& st;

private:
    struct TextFrame {
        float L = 1, h = 0, cross = 0, angle = 0;
    };
    TextFrame text_frame(float dx, float dy, float ex, float ey) const;
    float map_x(float x) const;
    float map_y(float y) const;
    void append(float x, float y);
    void point(const DriverInstruction& in);
    void text_stroke(float x, float y);
    void end_glyph();
    void fill_control(int a);
    int marker_half_size() const;
    void marker(int type);
    void marker_size(float s);
    void text(const DriverInstruction& in);
    void colours(const DriverInstruction& in);
    void raster(const DriverInstruction& in);
};

// A real truncated towards zero, huge values held at +-2e9.
int trunc_int(float v);

}  // namespace pelhor
