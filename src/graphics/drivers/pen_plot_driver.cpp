/*
 * Turns graphics instructions into pen-up and pen-down movements for a pen-plot file. DRV14 resets
 * the state, ends the plot, answers device commands or calls execute, which either changes the
 * shared state pp or runs the line, marker and text routines. These work in centimetres and send
 * their points through pen_out. Moves, frame changes and pen changes are kept in pp and written
 * later, so the order of updates to pp matters.
 */
#include "graphics/drivers/pen_plot_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "graphics/core/driver_interface.h"
#include "graphics/core/package_state.h"
#include "graphics/core/pen_plot_file.h"
#include "graphics/core/stroke_fonts.h"
#include "graphics/drivers/file_device.h"
#include "graphics/drivers/hpgl_common.h"

namespace pelhor {

namespace {

constexpr int DRAW = 2, MOVE = 3, END_OF_PLOT = 999, FRAME = -999;
// PEN_AT_POINT means the pen already stands at (lx, ly) and a line can continue from there; either
// other value makes move_or_draw write a pen-up move first.
constexpr int PEN_AT_POINT = 0, AFTER_TEXT = 1, AFTER_MOVE = 2;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

struct PenPlotState {
    float W = 80.0f, H = 80.0f;  // plotting area, cm
    DeviceMapping map;
    float x_limit = 160.0f;
    // -1 means no pen has been chosen yet, and write_pending then holds back the pen call.
    int pen = -1;
    int type = 1;
    int pen_state = PEN_AT_POINT;
    bool frame_pending = false, pen_pending = true;
    float lx = 0, ly = 0;        // last point, cm
    float ex = 0, ey = 0;        // text end point
    float ux = 0, uy = 0;        // text up point
    float body_x = 0.7f, body_y = 0.5f;
    float marker = 0.1f;
    float dash_scale = 1.0f;
    int national = 2;
    // The place in the dash pattern, carried from one segment to the next: element in progress and
    // centimetres left of it. A phase_type of -1 makes the next dashed line start afresh.
    int phase_type = -1, phase_element = 0;
    float phase_left = 0.0f;
};
PenPlotState pp;

// ---- pen output ----------------------------------------------------------------------------------

void pen_out(float x, float y, int code) {
    if (code == END_OF_PLOT) {
        PLTMOV(0.0f, 0.0f, END_OF_PLOT);
    } else if (code == FRAME) {
        PLTFRM();
    } else {
        // x has no upper bound here because move_or_draw applies x_limit beforehand. With H at 80,
        // a y of 85 is written as 80.
        PLTMOV(std::max(x, 0.0f), std::clamp(y, 0.0f, pp.H), code);
    }
}

// The frame goes out before the pen, so the pen choice falls in the new frame. Several changes
// between two calls collapse into the last pen and a single frame.
void write_pending() {
    if (pp.frame_pending) {
        pen_out(0.0f, 0.0f, FRAME);
        pp.frame_pending = false;
    }
    if (pp.pen_pending && pp.pen >= 0) {
        PLTPEN(pp.pen);
        pp.pen_pending = false;
    }
}

// ---- mapping -------------------------------------------------------------------------------------

void update_mapping() {
    pp.map.update(pp.W);
    // the mapping's one side serves both axes; the area is square unless a caller changes it
    pp.map.c = pp.map.viewport[2] / pp.map.window[2] * pp.H;
    // d is chosen so that c * window[3] + d equals viewport[3] * H. With H 80, viewport 0.5 and
    // 0.5, window 10 and 5, c is 4 and d is 40 - 20 = 20.
    pp.map.d = pp.map.viewport[3] * pp.H - pp.map.window[3] * pp.map.c;
    pp.x_limit = std::max((2.0f * pp.map.viewport[1] + pp.map.viewport[0]) * pp.W, 2.0f * pp.W);
}

// ---- lines ---------------------------------------------------------------------------------------

struct DashElement {
    float length;
    int code;
};
// Rows serve line types 3, 4 and 5. The zero-length DRAW in the last row makes a dot between two
// gaps. Unused slots are zero-filled, and DASH_ELEMENTS keeps the loop out of them.
const std::array<std::array<DashElement, 4>, 3> DASHES{{
    {{{0.02f, DRAW}, {0.25f, MOVE}}},
    {{{0.25f, DRAW}, {0.25f, MOVE}}},
    {{{0.25f, DRAW}, {0.125f, MOVE}, {0.0f, DRAW}, {0.125f, MOVE}}},
}};
constexpr std::array<int, 3> DASH_ELEMENTS{2, 2, 4};

// Walks the segment element by element and keeps the unfinished rest for the next one. For type 4
// at scale 1, a fresh 0.6 cm segment draws to 0.25, skips to 0.5, draws to 0.6 and leaves 0.15 of
// that dash to the following segment.
void dashed_to(float px, float py) {
    const float dx = px - pp.lx, dy = py - pp.ly;
    const float d = std::sqrt(dx * dx + dy * dy);
    // A zero length would divide by zero below; the pattern position stays as it was.
    if (d == 0.0f) return;
    const int t = pp.type - 3;
    const auto& pattern = DASHES[at(t)];
    const int elements = DASH_ELEMENTS[at(t)];
    if (pp.phase_type != pp.type) {
        pp.phase_type = pp.type;
        pp.phase_element = 0;
        pp.phase_left = pattern[0].length * pp.dash_scale;
    }
    const float cx = dx / d, cy = dy / d;
    float done = 0.0f;
    while (pp.phase_left <= d - done) {
        done += pp.phase_left;
        pen_out(pp.lx + cx * done, pp.ly + cy * done, pattern[at(pp.phase_element)].code);
        pp.phase_element = (pp.phase_element + 1) % elements;
        pp.phase_left = pattern[at(pp.phase_element)].length * pp.dash_scale;
    }
    pp.phase_left -= d - done;
    pen_out(px, py, pattern[at(pp.phase_element)].code);
}

// A move is merely recorded, so a run of moves costs no output and the pen-up travel is written
// when a line follows. It also restarts the dash pattern.
void move_or_draw(float px, float py, bool draw) {
    write_pending();
    px = std::min(px, pp.x_limit);
    if (!draw) {
        pp.pen_state = AFTER_MOVE;
        pp.phase_type = -1;
        pp.lx = px;
        pp.ly = py;
        return;
    }
    // Type 2 puts a dot at the end point instead of a line: pen up to it, then pen down on the
    // spot.
    if (pp.type == 2) {
        pen_out(px, py, MOVE);
        pen_out(px, py, DRAW);
    } else {
        if (pp.pen_state != PEN_AT_POINT) pen_out(pp.lx, pp.ly, MOVE);
        if (pp.type >= 3 && pp.type <= 5) {
            dashed_to(px, py);
        } else {
            pen_out(px, py, DRAW);
        }
    }
    pp.lx = px;
    pp.ly = py;
    pp.pen_state = PEN_AT_POINT;
}

// ---- markers and text ----------------------------------------------------------------------------

void strokes(int m) {
    // Grid value 2 falls on the centre, 0 and 4 on minus and plus s; at the default 0.1 one grid
    // step is 0.05 cm.
    const float s = pp.marker;
    for (const auto& st : marker_strokes(m))
        pen_out(pp.lx - s + static_cast<float>(st.i) * s / 2.0f, pp.ly - s + static_cast<float>(st.j) * s / 2.0f,
                st.draw ? DRAW : MOVE);
}

// Marker 8 is markers 3 and 4 drawn over each other. The strokes leave the pen away from (lx, ly),
// so AFTER_MOVE forces a return before the next line.
void marker(int m) {
    if (m > 8 || m < 0) m = 0;
    if (m == 8) {
        strokes(3);
        strokes(4);
    } else {
        strokes(m);
    }
    pp.pen_state = AFTER_MOVE;
}

// Font-0 characters along the baseline from the last point to the text end point, their up
// direction towards the up point: grid x units are a quarter of the body width, y units a sixth of
// the body height.
void text(std::span<const std::int32_t> data, int n) {
    const float bx = pp.ex - pp.lx, by = pp.ey - pp.ly, ux = pp.ux - pp.lx, uy = pp.uy - pp.ly;
    const float length = std::sqrt(bx * bx + by * by);
    const float cross = bx * uy - by * ux;
    // Rules out empty text, a baseline too short to divide by and an up point on the baseline. The
    // last point still advances to the end point below.
    if (n > 0 && length >= 0.01f && std::fabs(cross) >= 0.0001f) {
        const float ax = bx / length, ay = by / length;
        const float height = std::fabs(cross) / length;  // distance of the up point from the baseline
        // the up direction scaled to one unit of height across the baseline, slant kept
        const float sx = ux / height, sy = uy / height;
        // The characters share the baseline evenly: 10 cm for 5 characters gives 2 cm cells, and a
        // body width of 0.7 fills 1.4 cm of each, the rest being the gap.
        const float pitch = length / static_cast<float>(n);
        const float xu = pp.body_x * pitch / 4.0f, yu = pp.body_y * height / 6.0f;
        std::array<GlyphPoint, GLYPH_POINTS_MAX> grid;
        for (int k = 0; k < n; ++k) {
            const int code = packed_character(data, k) & 127;
            const int count = decode_font0_glyph(CHRMAP(code, pp.national), grid);
            const float ox = pp.lx + ax * pitch * static_cast<float>(k), oy = pp.ly + ay * pitch * static_cast<float>(k);
            auto place = [&](const GlyphPoint& g, int pen_code) {
                pen_out(ox + ax * g.x * xu + sx * g.y * yu, oy + ay * g.x * xu + sy * g.y * yu, pen_code);
            };
            // the glyph's strokes start at the cell origin
            if (count > 0 && grid[0].pen == 1) place(GlyphPoint{}, MOVE);
            for (int i = 0; i < count; ++i) place(grid[at(i)], grid[at(i)].pen == 1 ? DRAW : MOVE);
        }
    }
    pp.lx = pp.ex;
    pp.ly = pp.ey;
    pp.pen_state = AFTER_TEXT;
}

// ---- the switch ----------------------------------------------------------------------------------

void open_device() {
    auto& p = KAVBUF.param;
    const int option = p[7];
    if (option >= 3) {
        // a file the package opened for this device
        pen_plot_on_descriptor(true);
        PLOTS(0, 0.0f, option);
    } else {
        // The larger of the two requested units wins, with 1 as the floor, and 1 itself becomes
        // 13: both zero gives 13, while 20 and 0 give 20.
        int unit = std::max({p[1] & 127, option, 1});
        if (unit == 1) unit = 13;
        pen_plot_on_descriptor(false);
        PLOTS(0, 0.0f, unit);
    }
    pp.national = p[3] & 255;
    p[4] = 0;
    p[5] = 0;
    p[6] = 1;
}

// The requested counts are clamped to the sizes of the local tables, so a larger request gets 24
// integers and 6 reals at most. Real slots are counted from 1, the table from 0.
void info() {
    const int ni = std::clamp(KAVBUF.param[1], 0, 24);
    const int nr = std::clamp(KAVBUF.param[3], 0, 6);
    std::array<int, 24> ints{};
    ints[12] = 33;
    ints[13] = 1;
    ints[15] = 1;
    ints[17] = 7;
    for (int k = 0; k < ni; ++k) KAVBUF.words[at(k)] = ints[at(k)];
    const std::array<float, 6> reals{45.0f, 1.0f, 10000.0f, pp.H / 100.0f, 0.000063f, 1.0f};
    for (int k = 1; k <= nr; ++k) KAVBUF.set_real(k, reals[at(k - 1)]);
}

void write_request() {
    // a scale of 0 or less would leave the dash loop without progress; such a request is ignored
    if (KAVBUF.param[1] == 913 && KAVBUF.param[4] >= 1 && KAVBUF.real(1) > 0.001f) pp.dash_scale = KAVBUF.real(1);
}

void execute() {
    const DriverInstruction in = current_instruction();
    switch (in.group) {
    case 4:
        if (in.item == 6) {
            // The size is a fraction of the plot width, halved because strokes extends it to both
            // sides: 0.01 of 80 cm gives 0.4. Zero or negative sizes fall back to 0.1.
            pp.marker = pp.W * in.real(0) * 0.5f;
            if (pp.marker <= 0.00001f) pp.marker = 0.1f;
        } else if (in.item == 7) {
            pp.body_x = in.real(0);
            pp.body_y = in.real(1);
        } else if (in.item >= 8 && in.item <= 11) {
            pp.map.set(in, pp.W);
            // Conversion waits while the mapping is stale; group 5 forces the update if points
            // arrive first.
            if (!pp.map.stale) update_mapping();
        }
        break;
    case 5: {
        if (in.item >= 12) break;
        if (pp.map.stale) update_mapping();
        const float x = pp.map.x(in.real(0)), y = pp.map.y(in.real(1));
        // Items 4 to 7 set the text end point, 8 to 11 the up point, and 0 to 3 move or draw, with
        // 2 and 3 drawing.
        switch ((in.item >> 2) & 3) {
        case 1: pp.ex = x; pp.ey = y; break;
        case 2: pp.ux = x; pp.uy = y; break;
        default: move_or_draw(x, y, (in.item & 2) != 0); break;
        }
        break;
    }
    case 7:
        // Each data word carries two characters, so the count is capped by the words present: a
        // count of 4 allows at most 6.
        if (in.item == 1) text(in.data, std::min(in.p, 2 * (in.count - 1)));
        break;
    case 8:
        switch (in.item) {
        case 0: marker(in.p); break;
        case 1: pp.type = in.p; break;
        case 4:
            // Only noted here, so a frame request with no move or line after it adds no empty
            // frame at the end of the plot.
            if (in.p != 255) pp.frame_pending = true;
            break;
        case 8:
        case 9:
            pp.lx = pp.ex;
            pp.ly = pp.ey;
            pp.pen_state = AFTER_MOVE;
            break;
        case 12: pp.national = in.p; break;
        default: break;
        }
        break;
    case 10:
        if ((in.word >> 4) > 0) {
            update_mapping();
            pp.type = 1;
            if (pp.pen != 1) {
                pp.pen = 1;
                pp.pen_pending = true;
            }
        }
        break;
    case 11:
        if (in.item == 0 && in.count > 1) {
            // Pens outside 0 to 7 become pen 1, so 9 selects 1. Choosing the current pen again
            // writes nothing.
            const int pen = in.data[0] > 7 || in.data[0] < 0 ? 1 : in.data[0];
            if (pen != pp.pen) {
                pp.pen = pen;
                pp.pen_pending = true;
            }
        }
        break;
    default: break;
    }
}

}  // namespace

void pen_plot_driver_reset() { pp = PenPlotState{}; }

// DRIVER_DEFAULTS also discards the character set chosen on opening and the dash scale, so it
// belongs before the open command.
void DRV14(int& function) {
    switch (function) {
    case DRIVER_DEFAULTS: pp = PenPlotState{}; break;
    case DRIVER_EXECUTE: execute(); break;
    case DRIVER_RELEASE: pen_out(0.0f, 0.0f, END_OF_PLOT); break;
    case DRIVER_COMMAND:
        switch (KAVBUF.command & 63) {
        case 0: open_device(); break;
        case 1: info(); break;
        case 9: write_request(); break;
        default: break;
        }
        break;
    default: break;
    }
}

}  // namespace pelhor
