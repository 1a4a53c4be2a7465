/*
 * Turns graphics instructions into HP-GL text for several pen plotters and, on a terminal line,
 * reads the plotter's answers. entry() hands each call to a device command or to execute(), which
 * collects points, sizes and pens in the shared state hp and calls draw_to(), arc(), label() and
 * marker() to write. open_device() has to come first, as it picks the model and the channel. Page
 * changes, pen changes and moves are only noted and written when something needs them, so
 * plotter_on() and pending_changes() run before anything is drawn.
 */
#include "graphics/drivers/hpgl_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/core/driver_interface.h"
#include "graphics/core/errors.h"
#include "graphics/core/package_state.h"
#include "graphics/drivers/file_device.h"
#include "graphics/drivers/hpgl_common.h"
#include "graphics/drivers/staged_output.h"
#include "platform/system.h"

namespace pelhor {

namespace {

constexpr std::size_t STAGE = 228;
constexpr char ESC = 27;
constexpr char LABEL_END = 7;
constexpr char ACK = 6;
constexpr int POLLS = 120;       // a wait for the plotter gives up after a minute
constexpr int NO_ANSWER = 133;   // open status when the plotter never answered
// How the next point is written: ABSOLUTE as "PAx,y", START_RELATIVE as "PRdx,dy", RELATIVE as
// ",dx,dy" added to the list already begun.
constexpr int ABSOLUTE = 0, START_RELATIVE = 1, RELATIVE = 2;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// What has to be known between calls. The fields ending in _sent and those from si_w to sl hold
// what the plotter was last told, so a command is repeated only when its value changes; they start
// with values no real setting has.
struct HpglState {
    int model = 0, pens = 0;
    bool options = false;        // options given, or not a terminal line: no queries and no waits
    int paper = 0, option7 = 0;
    bool page_advance = false, option_board = false, on = false;
    int channel = -1, error = 0;
    std::string stage;
    bool pen_down = false;
    int last_x = 0, last_y = 0;  // last written point
    int mode = ABSOLUTE;
    int pending = 0;             // 0 none, 1 after a label, 2 a move not yet written
    float cx = 0, cy = 0;        // current point, truncated device units
    // End of a baseline or arc, and the up point of a label or the centre of an arc. They wait
    // here until the label or arc instruction arrives.
    float endx = 0, endy = 0, upx = 0, upy = 0;
    DeviceMapping map;
    // E is the shorter side of the plotting area in device units and the scale of normalised
    // coordinates; the origin is the lower left corner of that area.
    float E = 7649, origin_x = 0, origin_y = 0;
    std::array<float, 6> reals{1, 1, 10000, 0, 1, 0.6f};
    int pen = 1, pen_sent = -1;
    int type = 1, type_sent = -999;
    float type_scale = 1.0f, scale_sent = -1.0f, length_factor = 2.0f;
    float marker = 80.0f;
    float width_factor = 0.67f, height_factor = 0.5f;
    float si_w = -1, si_h = -1, di_run = -1e9f, di_rise = -1e9f, es_a = -1e9f, es_b = -1e9f, sl = -1e9f;
    int cs_sent = -1;
    // page_due: a page change is owed; manual_pen: the operator put in the present pen;
    // symbol_set: the alternate character set is selected.
    bool symbol_set = false, page_due = false, manual_pen = false, picture_open = false;
    int national = 0;
    std::array<int, 3> digitised{0, 0, 0};  // x, y, pen state
    bool failed = false;                    // a wait for the plotter got no answer
};
HpglState hp;
// Kept outside hp, so neither opening a device nor hpgl_reset() changes it.
int poll_pause = 500;

bool above(int model) { return hp.model > model; }
bool at_least(int model) { return hp.model >= model; }
bool family_7580() { return hp.model >= 7580; }

// ---- output --------------------------------------------------------------------------------------

void flush() { write_staged(hp.channel, hp.stage); }

void put(char c) {
    hp.stage += c;
    if (hp.stage.size() >= STAGE) flush();
}

void raw(std::string_view s) {
    for (char c : s) put(c);
}

// A command between points: a relative list after it starts again with "PR".
void command(std::string_view s) {
    raw(s);
    if (hp.mode == RELATIVE) hp.mode = START_RELATIVE;
}

void integer(long long v) { raw(std::to_string(v)); }
void real(float v) { raw(hpgl_real(v)); }

// A command with two real parameters: "SI.2,.3".
void command_pair(std::string_view name, float a, float b) {
    command(name);
    real(a);
    put(',');
    real(b);
}

void escape(std::string_view s) {
    put(ESC);
    command(s);
}

void pause(int milliseconds) {
    // A 500 stands for the adjustable poll_pause; other durations are taken as given.
    if (!hp.options) SleepMillis(milliseconds == 500 ? poll_pause : milliseconds);
}

void plotter_on() {
    // The flag lets each method call this freely: ESC .( goes out once until the next
    // plotter_off().
    if (hp.on) return;
    hp.on = true;
    if (hp.model != 7440) {
        pause(500);
        escape(".(");
    }
    flush();
}

void plotter_off() {
    if (!hp.on) return;
    hp.on = false;
    if (hp.model != 7440) escape(".)");
    flush();
}

void off_or_flush() {
    if (hp.channel == 1) {
        plotter_off();
    } else {
        flush();
    }
}

// ---- input ---------------------------------------------------------------------------------------

// The numbers of one answer line: digits accumulate, "-" makes the number negative, anything else ends
// it; an answer starting with the acknowledge character is 0. Nothing when no answer came in time.
std::optional<std::vector<long long>> read_answer(std::string* text = nullptr) {
    // The question may still be staged; unless it goes out first, the wait below can only time
    // out.
    flush();
    if (!wait_for_input(hp.channel, std::max(poll_pause, 1))) return std::nullopt;
    std::array<std::int32_t, 256> words{};
    const int n = ReadCharLine(hp.channel, words, static_cast<int>(words.size()));
    if (n <= 0) return std::nullopt;
    if (text) *text = words_to_text(words, n);
    std::vector<long long> numbers;
    if (words[0] == ACK) return std::vector<long long>{0};
    long long value = 0;
    bool in_number = false, negative = false;
    for (int k = 0; k < n; ++k) {
        const int c = words[at(k)];
        if (c >= '0' && c <= '9') {
            // Capped, so a long run of digits cannot overflow.
            value = std::min(value * 10 + (c - '0'), 1'000'000'000LL);
            in_number = true;
        } else if (c == '-') {
            negative = true;
        } else if (in_number) {
            // In "12,-34" the comma ends 12, then the sign and 34 give -34.
            numbers.push_back(negative ? -value : value);
            value = 0;
            in_number = negative = false;
        }
    }
    if (in_number) numbers.push_back(negative ? -value : value);
    // An answer is never an empty list, so callers may take front() without a check.
    if (numbers.empty()) numbers.push_back(0);
    return numbers;
}

// Asks with `query` every pause until the status answered has all bits of `set` and none of `clear`;
// false after the bounded polls or when no answer came.
bool poll_status(std::string_view query, int set, int clear) {
    for (int k = 0; k < POLLS; ++k) {
        // The first question goes out at once, later ones after the pause. A missing answer uses
        // up a poll just as a wrong status does.
        if (k > 0) SleepMillis(poll_pause);
        command(query);
        const auto a = read_answer();
        if (!a) continue;
        const long long s = a->front();
        if ((s & set) == set && (s & clear) == 0) return true;
    }
    hp.failed = true;
    return false;
}

// ---- points --------------------------------------------------------------------------------------

void write_point(int x, int y, bool down) {
    // The pen command goes out before the coordinates, because the move is made with the new pen
    // state. From ABSOLUTE with the pen up, a move to 100,100 and lines to 150,100 and 150,120
    // give "PA100,100PDPR50,0,0,20".
    if (down && !hp.pen_down) {
        raw("PD");
        hp.pen_down = true;
    } else if (!down && hp.pen_down) {
        raw("PU");
        hp.pen_down = false;
    }
    if (hp.mode == ABSOLUTE) {
        raw("PA");
        integer(x);
        put(',');
        integer(y);
        hp.mode = START_RELATIVE;
    } else {
        raw(hp.mode == START_RELATIVE ? "PR" : ",");
        hp.mode = RELATIVE;
        integer(x - hp.last_x);
        put(',');
        integer(y - hp.last_y);
    }
    // The integer point as written is kept, not the exact one, so truncation does not add up along
    // a polyline.
    hp.last_x = x;
    hp.last_y = y;
}

void write_point(float x, float y, bool down) { write_point(static_cast<int>(x), static_cast<int>(y), down); }

void pen_up_command() {
    if (hp.pen_down) {
        command("PU");
        hp.pen_down = false;
    }
}

// ---- hard-clip limits, pages and pens ------------------------------------------------------------

void update_mapping() {
    // Relies on update() setting b and d afresh each time; the shift to the corner of the plotting
    // area is then added once.
    hp.map.update(hp.E);
    hp.map.b += hp.origin_x;
    hp.map.d += hp.origin_y;
}

// Hard-clip limits asked of the plotter or, with options, from the model and paper code; false when the
// plotter did not answer.
bool hard_clip() {
    // Lower left x and y, then upper right x and y.
    std::array<long long, 4> lim{0, 0, 10, 10};
    if (!hp.options) {
        if (at_least(7550)) {
            escape(".L");
            // The comma expression notes the failure and returns false in one statement.
            if (!read_answer()) return hp.failed = true, false;
        }
        if (!poll_status(std::string(1, ESC) + ".O", 8, 16 | 32)) return false;
        command("OH;");
        const auto a = read_answer();
        if (!a || a->size() != 4) return hp.failed = true, false;
        std::copy(a->begin(), a->end(), lim.begin());
    } else if (hp.model == 7475) {
        lim = hp.paper == 3 ? std::array<long long, 4>{0, 0, 16158, 11040} : std::array<long long, 4>{0, 0, 11040, 7721};
    } else if (hp.model == 7550) {
        lim = hp.paper == 3 ? std::array<long long, 4>{0, 0, 15970, 10870} : std::array<long long, 4>{0, 0, 10870, 7600};
    } else if (family_7580()) {
        long long w = 0, h = 0;
        switch (hp.paper) {
        case 0: w = 22790; h = 16340; break;
        case 1: w = 15720; h = 11360; break;
        case 2:
            w = hp.model == 7580 ? 10880 : 7475;
            h = hp.model == 7580 ? 7860 : 11385;
            break;
        case 3: w = 7380; h = 5430; break;
        case 4: w = 3300; h = 5430; break;
        // Other codes hold two sizes, split at the hundreds: 3624 gives w = 7200 and h = 4800, an
        // area of 14400 by 9600 units or 36 by 24 cm.
        default: w = hp.paper / 100 * 200; h = hp.paper % 100 * 200; break;
        }
        // Zero lies in the middle of the sheet in this family, hence the signs here and the origin
        // set below.
        lim = {-w, -h, w, h};
    }
    const float W = static_cast<float>(std::llabs(lim[0] - lim[2])), H = static_cast<float>(std::llabs(lim[1] - lim[3]));
    // At least 1, because E is a divisor below and in input_read().
    hp.E = std::max(1.0f, std::min(W, H));
    if (family_7580()) {
        hp.origin_x = static_cast<float>(std::min(lim[0], lim[2]));
        hp.origin_y = static_cast<float>(std::min(lim[1], lim[3]));
    }
    const float unit = hp.model == 7475 ? 2.4876e-05f : 2.5e-05f;
    // Reported by inquiry(): the sides relative to the shorter one, then among others the shorter
    // side in metres and the size of one unit. 16158 by 11040 units start with 1.464 and 1.
    hp.reals = {W / hp.E, H / hp.E, 10000.0f, hp.E * unit, 1.0f / hp.E, 0.6f};
    hp.mode = ABSOLUTE;
    if (hp.option7 != 0) {
        hp.length_factor = 2.0f;
    } else if (hp.model <= 7550) {
        hp.length_factor = std::max(lim[1], lim[3]) <= 10000 ? 1.623f : 1.099f;
    } else {
        const float wc = W * 0.0025f - 3.0f, hc = H * 0.0025f - 3.0f;
        // LT lengths are a percentage of the P1-P2 diagonal, so the factor falls as the sheet
        // grows. Sides of 31440 and 22720 units are 75.6 and 53.8 cm after taking off 3 cm, a
        // diagonal of 92.8 cm; the factor 0.539 makes a pattern of about half a centimetre.
        hp.length_factor = 50.0f / std::sqrt(wc * wc + hc * hc);
    }
    // A page change can come in the middle of a picture, so the mapping has to follow the new E
    // and origin at once.
    if (at_least(7550)) update_mapping();
    return true;
}

// The operator digitises a point (after a page or manual pen change); false when no point came.
bool digitise_wait() {
    // DP lets the operator enter a point, status bit 4 tells that one is there, and OD fetches it.
    // The result stays in hp.digitised until input_read() asks for it.
    pen_up_command();
    command("DP;");
    if (!poll_status("OS;", 4, 0)) return false;
    command("OD;");
    const auto a = read_answer();
    if (!a || a->size() != 3) return hp.failed = true, false;
    hp.digitised = {static_cast<int>((*a)[0]), static_cast<int>((*a)[1]), static_cast<int>((*a)[2])};
    return true;
}

void page_change() {
    // Cleared first, so a wait that fails is not started again by the next instruction.
    hp.page_due = false;
    if (above(7475)) {
        if (hp.model == 7550) {
            command("PG1;");
        } else if (!hp.page_advance) {
            command("NR;");
        } else {
            command(hp.model == 9001 ? "AH;" : "PG;");
        }
        if (!hp.options && !poll_status(std::string(1, ESC) + ".O", 4, 0)) return;
        hp.mode = ABSOLUTE;
        // A new sheet may have other limits. This renews E, the origin and the mapping, so points
        // must be mapped after the page change, not before.
        hard_clip();
    } else if (!hp.options) {
        // Makes pen_change(), which pending_changes() runs next, select the pen again.
        hp.pen_sent = -1;
        hp.mode = ABSOLUTE;
        write_point(0, 0, false);
        // The operator may move the pen while digitising, so the point just written is no base for
        // an offset.
        hp.mode = ABSOLUTE;
        digitise_wait();
    }
}

void pen_change() {
    if (hp.pen == hp.pen_sent) return;
    if (hp.model == 7475 || hp.model == 7440) write_point(0, 0, false);
    if (hp.model == 7470) write_point(0, 3820, false);
    if (hp.model == 7470 && !hp.options) {
        if (hp.manual_pen) {
            // The pen in the holder was put in by hand, so the operator has to deal with it and
            // confirm with a digitised point. Without one, pen_sent keeps its value and the next
            // call tries again.
            hp.mode = ABSOLUTE;
            if (!digitise_wait()) return;
            hp.manual_pen = false;
        }
        command("SP");
        if (hp.pen > 2) {
            // the operator puts the pen in by hand
            hp.mode = ABSOLUTE;
            digitise_wait();
            hp.manual_pen = true;
            // The pen no longer stands at the current point; 2 makes the next stroke go back there
            // first.
            hp.pending = 2;
            hp.pen_sent = hp.pen;
            return;
        }
    } else {
        command("SP");
    }
    integer(hp.pen);
    hp.pen_sent = hp.pen;
    if (hp.model == 7475 || hp.model == 7440) hp.pending = 2;
}

void pending_changes(bool with_pen = true) {
    if (!hp.page_due && (!with_pen || hp.pen == hp.pen_sent)) return;
    if (hp.pen_down && at_least(7550)) pen_up_command();
    if (hp.page_due) {
        // With options nobody is asked for a new sheet, and no page command exists here for the
        // small models, so the request is dropped.
        if (hp.options && !above(7475)) {
            hp.page_due = false;
        } else {
            page_change();
        }
    }
    // Comes after the page, because a page change on the small models makes the selected pen
    // unknown.
    if (with_pen) pen_change();
    if (hp.failed) KAVBUF.status = 1;  // end of medium: the plotter never answered
}

// ---- line types ----------------------------------------------------------------------------------

void send_line_type() {
    // Type 2 draws dots, which draw_to() places one by one, so the plotter needs only a solid
    // line.
    const int type = hp.type == 2 ? 1 : hp.type;
    if (type == hp.type_sent && (type <= 2 || hp.type_scale == hp.scale_sent)) return;
    // The last digit picks the pattern, and outside 3-8 the line is solid. The tens give the
    // length outright: type 44 writes "LT2,4.0". From the 7550 on, 100 more asks for the adaptive
    // form, so 144 writes "LT-2,4.0".
    int t = type % 10;
    if (t < 3 || t > 8) t = 1;
    int tens = type / 10;
    bool adaptive = false;
    if (at_least(7550) && tens >= 10) {
        adaptive = true;
        tens -= 10;
    }
    command("LT");
    if (t != 1) {
        static constexpr std::array<int, 6> digits{1, 2, 5, 3, 4, 6};
        const int digit = digits[at(t - 3)];
        float length = static_cast<float>(tens);
        if (tens == 0) {
            // No length given, so the model's factor is used. With a factor of 1.623 and scale 1,
            // type 4 writes "LT2,1.623"; type 5 has digit 5, is doubled without option7 and writes
            // "LT5,3.246".
            length = hp.length_factor * hp.type_scale;
            if (t == 3) length /= 2.0f;
            if (digit > 3 && hp.option7 == 0) length *= 2.0f;
        }
        if (adaptive) put('-');
        integer(digit);
        put(',');
        real(length);
    }
    hp.type_sent = type;
    hp.scale_sent = hp.type_scale;
}

// ---- drawing -------------------------------------------------------------------------------------

void draw_to(float x, float y) {
    // The start of a polyline is written only now, so of several moves in a row just the last one
    // goes out. Dots skip it, since each goes pen up to its own point.
    if (hp.pending == 2 && hp.type != 2) write_point(hp.cx, hp.cy, false);
    send_line_type();
    if (hp.type == 2) write_point(x, y, false);
    write_point(x, y, true);
    hp.cx = x;
    hp.cy = y;
    hp.pending = 0;
}

void write_pending_move() {
    if (hp.pending == 2) write_point(hp.cx, hp.cy, false);
}

void arc(int reverse) {
    plotter_on();
    pending_changes();
    // These models get no arc: the current point passes to the end as a move still to be written.
    if (hp.model == 7470 || (hp.model == 7440 && !hp.option_board)) {
        hp.cx = hp.endx;
        hp.cy = hp.endy;
        hp.pending = 2;
        return;
    }
    write_pending_move();
    send_line_type();
    // The up point is the centre here. Both vectors start at the current point, so cx and cy may
    // change only after the sweep is known.
    float d2x = hp.upx - hp.cx, d2y = hp.upy - hp.cy, sweep = 0.0f;
    if (hpgl_arc_sweep(hp.endx - hp.cx, hp.endy - hp.cy, d2x, d2y, reverse, sweep)) {
        // On the smaller models a centre outside the 16-bit range turns the arc into a straight
        // line to its end.
        if (hp.model < 7476 && (std::fabs(hp.upx) > 32767.0f || std::fabs(hp.upy) > 32767.0f)) {
            write_point(hp.endx, hp.endy, true);
        } else {
            if (!hp.pen_down) {
                command("PD");
                hp.pen_down = true;
            }
            command("AA");
            integer(static_cast<long long>(hp.upx));
            put(',');
            integer(static_cast<long long>(hp.upy));
            put(',');
            real(sweep);
            put(',');
            // Chord angle in degrees: 5 up to a radius of 1600 units, then less, such as 2 at
            // 4000, so that large arcs stay smooth. The radius cannot be 0, as hpgl_arc_sweep()
            // would have returned false.
            real(std::min(5.0f, 8000.0f / std::sqrt(d2x * d2x + d2y * d2y)));
        }
    }
    hp.cx = hp.endx;
    hp.cy = hp.endy;
    hp.last_x = static_cast<int>(hp.cx);
    hp.last_y = static_cast<int>(hp.cy);
    // The plotter worked out the end of the arc itself; an absolute point keeps any rounding
    // difference from being carried on.
    hp.mode = ABSOLUTE;
    hp.pending = 0;
}

int character_set() {
    static constexpr std::array<int, 11> modern{0, 32, 30, 33, 34, 35, 36, 37, 38, 39, 31},
                                         older{0, 3, 3, 2, 2, 0, 2, 4, 4, 3, 2};
    // -1 leaves the plotter's set alone. National value 4 gives 33 on a 7475 but 2 on a 7470, and
    // results 2 to 4 make label() pass its text through translated().
    if (hp.national < 1 || hp.national > 11) return -1;
    const bool modern_sets = at_least(7475) || (hp.model == 7440 && hp.option_board);
    return (modern_sets ? modern : older)[at(hp.national - 1)];
}

// The characters of the older character sets 2-4 for the national positions of ISO 646.
void translated(int c) {
    static constexpr std::array<int, 11> codes{39, 64, 91, 92, 93, 94, 96, 123, 124, 125, 126};
    using Row = std::array<std::array<int, 2>, 11>;
    // Each row belongs to one national value and runs parallel to codes, giving the character to
    // write and a second one, or 0 for none. For national value 4, code 91 stands third in codes
    // and is written as 65 and 123.
    static const std::array<std::pair<int, Row>, 8> rows{{
        {2, {{{39, 0}, {64, 0}, {92, 0}, {91, 0}, {65, 124}, {32, 0}, {96, 0}, {94, 0}, {93, 0}, {97, 126}, {32, 0}}}},
        {3, {{{39, 0}, {64, 0}, {65, 123}, {79, 123}, {65, 124}, {32, 0}, {96, 0}, {97, 125}, {111, 125}, {97, 126}, {32, 0}}}},
        {4, {{{126, 0}, {64, 0}, {65, 123}, {79, 123}, {85, 123}, {32, 94}, {32, 96}, {97, 125}, {111, 125}, {117, 125}, {32, 0}}}},
        {5, {{{126, 0}, {97, 96}, {32, 124}, {92, 0}, {32, 0}, {32, 94}, {32, 96}, {101, 39}, {117, 96}, {101, 96}, {32, 125}}}},
        {7, {{{126, 0}, {64, 0}, {32, 124}, {92, 0}, {101, 39}, {32, 94}, {117, 96}, {97, 96}, {111, 96}, {101, 96}, {105, 96}}}},
        {8, {{{32, 39}, {64, 0}, {92, 0}, {78, 124}, {35, 0}, {32, 94}, {96, 0}, {32, 0}, {110, 126}, {99, 0}, {32, 126}}}},
        {9, {{{32, 39}, {64, 0}, {65, 124}, {67, 0}, {79, 124}, {32, 94}, {96, 0}, {97, 126}, {99, 0}, {111, 126}, {32, 0}}}},
        {11, {{{126, 0}, {69, 0}, {65, 123}, {79, 123}, {65, 124}, {85, 123}, {101, 39}, {97, 125}, {111, 125}, {97, 124}, {117, 125}}}},
    }};
    // 35 is not in codes, so as 32 it reaches the last line and comes out as a blank.
    if ((hp.national == 8 || hp.national == 9) && c == 35) c = 32;
    if (c == 95) {
        put(' ');
        put('_');
        return;
    }
    // Value 10 shares row 3; a value without a row leaves the character unchanged.
    const int row_index = hp.national == 10 ? 3 : hp.national;
    for (const auto& [index, row] : rows) {
        if (index != row_index) continue;
        for (std::size_t k = 0; k < codes.size(); ++k) {
            if (codes[k] != c) continue;
            put(static_cast<char>(row[k][0]));
            if (row[k][1] != 0) put(static_cast<char>(row[k][1]));
            return;
        }
    }
    put(static_cast<char>(c));
}

void label(std::span<const std::int32_t> data, int n) {
    plotter_on();
    pending_changes();
    const int cs = character_set();
    if (cs >= 0 && cs != hp.cs_sent) {
        command("CS");
        integer(cs);
        hp.cs_sent = cs;
    }
    // The text starts at the current point, so a move still owed has to be written before it.
    write_pending_move();
    pen_up_command();
    const float bx = hp.endx - hp.cx, by = hp.endy - hp.cy, ux = hp.upx - hp.cx, uy = hp.upy - hp.cy;
    const float length = std::sqrt(bx * bx + by * by);
    if (length >= 1.0f && n > 0) {
        if (hp.symbol_set && at_least(7550)) {
            command("SS");
            hp.symbol_set = false;
        }
        const float cross = bx * uy - by * ux;
        // Height is the part of up at right angles to the base, and 400 units make one centimetre,
        // the measure SI takes. With the factors 0.67 and 0.5, a base of 4000 units, 10 characters
        // and an up vector of (0, 400) write "SI.67,.5".
        const float height = std::fabs(cross) / length * hp.height_factor / 400.0f;
        const float width = length / static_cast<float>(n) * hp.width_factor / 400.0f;
        if (std::fabs(width - hp.si_w) > 0.01f || std::fabs(height - hp.si_h) > 0.01f) {
            command_pair("SI", width, height);
            hp.si_w = width;
            hp.si_h = height;
        }
        float run = 0.0f, rise = 0.0f;
        hpgl_direction(bx, by, run, rise);
        if (std::fabs(run - hp.di_run) > 1.0f || std::fabs(rise - hp.di_rise) > 1.0f) {
            command_pair("DI", run, rise);
            hp.di_run = run;
            hp.di_rise = rise;
        }
        if (at_least(7550)) {
            // A character cell is 1.5 times as wide and twice as high as the SI size. ES corrects
            // this so that the advance is length / n again: a width factor of 0.5 gives a = 0.333,
            // a height factor of 0.5 gives b = 0.
            const float a = 2.0f / (3.0f * hp.width_factor) - 1.0f, b = 1.0f / (2.0f * hp.height_factor) - 1.0f;
            if (a != hp.es_a || b != hp.es_b) {
                command_pair("ES", a, b);
                hp.es_a = a;
                hp.es_b = b;
            }
        }
        // Tangent of the angle by which up leans along the base, or 0 for a box without height.
        // Base (4000, 0) and up (100, 400) give 0.25.
        const float slant = cross != 0.0f ? (ux * bx + uy * by) / cross : 0.0f;
        if (slant != hp.sl) {
            command("SL");
            if (std::fabs(slant) >= 0.01f) real(slant);
            hp.sl = slant;
        }
        // Makes room first, so a label that fits the stage is not split between two writes.
        if (hp.stage.size() + static_cast<std::size_t>(n) + 6 >= STAGE) flush();
        command("LB");
        for (int k = 0; k < n; ++k) {
            const int c = packed_character(data, k) & 127;
            if (cs >= 2 && cs <= 4) {
                translated(c);
            } else {
                put(static_cast<char>(c));
            }
        }
        put(LABEL_END);
    }
    // Also reached when the base is shorter than one unit or there are no characters: nothing is
    // labelled then, but the current point still moves to the end.
    hp.cx = hp.endx;
    hp.cy = hp.endy;
    hp.pending = 1;
    // The pen stands where the text ended, which is not a point written here, so no offset can be
    // taken from it.
    hp.mode = ABSOLUTE;
}

void marker(int m) {
    plotter_on();
    pending_changes();
    // The larger models label one character of the alternate set; the others draw the marker with
    // the pen.
    if (above(7475)) {
        write_pending_move();
        static constexpr std::string_view symbols = "OCHDEAFBLGIJKNM";
        // Keeps the index inside the 15 symbols.
        if (m < 0 || m >= 15) m = 0;
        if (!hp.symbol_set) {
            command("SA");
            // label() sees this flag and goes back to the standard set with SS.
            hp.symbol_set = true;
        }
        // A marker of 0.3 cm becomes 0.3 wide and 0.4 high. The size shares si_w and si_h with
        // label(), so each notices what the other has sent.
        const float width = hp.marker, height = hp.marker * 5.0f / 3.75f;
        if (std::fabs(width - hp.si_w) > 0.01f || std::fabs(height - hp.si_h) > 0.01f) {
            command_pair("SI", width, height);
            hp.si_w = width;
            hp.si_h = height;
        }
        if (hp.di_rise != 0.0f) {
            command("DI20.0,.0");
            hp.di_run = 20.0f;
            hp.di_rise = 0.0f;
        }
        if (hp.sl != 0.0f && hp.sl > -1e8f) {
            command("SL");
            hp.sl = 0.0f;
        }
        command("LB");
        put(symbols[at(m)]);
        put(LABEL_END);
        hp.mode = ABSOLUTE;
        // Labelling moved the pen on past the symbol while the current point stayed, so the next
        // line must return to it.
        hp.pending = 2;
        return;
    }
    if (m > 8 || m < 0) m = 0;
    // Strokes are solid whatever the line type. The wanted type is put back afterwards, and
    // send_line_type() sends it again before the next line.
    const int type = hp.type;
    hp.type = 1;
    send_line_type();
    // Marker size 80 gives s = 40 and h = 20, so the grid 0-4 runs from -40 to +40 around the
    // point. No pending move is written first, because each marker begins with a pen-up move of
    // its own.
    const int s = static_cast<int>(hp.marker) / 2, h = s / 2;
    const int x = static_cast<int>(hp.cx), y = static_cast<int>(hp.cy);
    auto stroke = [&](int k) {
        for (const auto& st : marker_strokes(k)) write_point(x - s + st.i * h, y - s + st.j * h, st.draw);
    };
    if (m == 8) {
        stroke(3);
        stroke(4);
    } else {
        stroke(m);
    }
    hp.type = type;
    hp.pending = 2;
}

// ---- device commands -----------------------------------------------------------------------------

void open_device() {
    auto& p = KAVBUF.param;
    std::array<int, 10> o{};
    for (int k = 0; k < 10; ++k) o[at(k)] = p[at(7 + k)];
    // The low byte of p[3] is the national value; of the device type above it only the last two
    // decimal digits count.
    const int type = (p[3] >> 8) % 100;
    // Drops what an earlier device left. The channel is -1 again until the check below passes, and
    // entry() ignores drawing and release while it is.
    hp = HpglState{};
    hp.national = p[3] & 255;
    p[4] = 0;
    p[5] = 1;
    p[6] = 1;
    // the output is the file the package opened for this device; without one nothing is written
    if (o[0] < 3) {
        hp.error = kavi_error::ILLEGAL_DEVICE;
        return;
    }
    hp.channel = o[0];
    switch (type) {
    case 4: hp.model = 7475; hp.pens = 6; break;
    case 9: hp.model = 7470; hp.pens = 2; break;
    case 18: hp.model = 7580; hp.pens = 8; break;
    case 80: hp.model = 7550; hp.pens = 8; break;
    case 83: hp.model = 7440; hp.pens = 8; break;
    default: break;
    }
    // a plot file cannot answer: it is written as if the options were given
    hp.options = o[2] != 0 || !is_character_device(hp.channel);
    hp.option7 = o[6];
    if (o[2] != 0) {
        if (hp.model == 7440) hp.option_board = o[3] == 1;
        if (hp.model == 7475 || hp.model == 7550) hp.paper = std::clamp(o[3], 3, 4);
        if (hp.model == 7580) {
            // A model not listed counts as 7580. -7586 becomes a 7586 without page advance,
            // because the next line tests the signed value.
            hp.model = o[4] == 7585 || o[4] == 7586 || o[4] == 9001 || o[4] == -7586 ? std::abs(o[4]) : 7580;
            hp.page_advance = o[4] == 7586 || o[4] == 9001;
            hp.paper = o[3] < 0 ? 1 : o[3] == 0 && hp.model == 7580 ? 1 : o[3];
        }
    } else {
        if (hp.model == 7475 || hp.model == 7550) hp.paper = 4;
        if (hp.model == 7580) hp.paper = 1;
    }
    if (hp.model == 7470 || hp.model == 7440) {
        hp.E = 7649;
        hp.length_factor = hp.option7 == 0 ? 1.623f : 2.0f;
    }
    // The first drawing call then asks the operator for a sheet, or drops the request when options
    // are set.
    if (hp.model < 7476) hp.page_due = true;

    plotter_on();
    escape(".I30;;17:");
    flush();
    pause(500);
    escape(".N;19;:");
    escape(".M;0;10:");
    flush();
    pause(500);
    if (hp.model == 7550 && !hp.options) {
        escape(".T;;;;1000:");
        escape(".L");
        if (!read_answer()) hp.failed = true;
    }
    // DF restores the plotter's defaults, so it has to come before the other settings. DT names
    // the character with which label() and marker() end their text.
    command("DF");
    if (at_least(7550)) command("AP7CA5");
    command("DT");
    put(LABEL_END);
    command("VS;");
    if (hp.model == 7440 && !hp.options && !hp.failed) {
        command("OO;");
        std::string answer;
        if (read_answer(&answer)) {
            // Decides whether arc() writes arcs and character_set() uses the modern sets on this
            // model.
            hp.option_board = !answer.empty() && answer[0] == '1';
        } else {
            hp.failed = true;
        }
    }
    if (!hp.failed) {
        if (hp.model == 7475) {
            hard_clip();
        } else if (hp.model == 7550) {
            command("CV0;");
            hard_clip();
        } else if (family_7580()) {
            if (!hp.options) {
                escape(".O");
                const auto a = read_answer();
                if (!a) {
                    hp.failed = true;
                } else if ((a->front() & 1) == 0) {
                    hp.page_due = true;  // the paper is still to be loaded: the step waits for it
                } else {
                    hp.page_advance = true;
                }
            }
            if (!hp.failed) hard_clip();
        }
    }
    off_or_flush();
    // Kept until command 3 hands it out.
    if (hp.failed) hp.error = NO_ANSWER;
}

void inquiry() {
    // The limits may change with the sheet, so a page change that is owed is made before they are
    // reported. The pen is left as it is.
    if (hp.page_due && at_least(7550)) {
        plotter_on();
        pending_changes(false);
        if (!hp.picture_open) off_or_flush();
    }
    const int ni = std::clamp(KAVBUF.param[1], 0, 24);
    const int nr = std::clamp(KAVBUF.param[3], 0, 6);
    // 0 on just those models for which arc() draws nothing.
    const int k = hp.model == 7470 || (hp.model == 7440 && !hp.option_board) ? 0 : 1;
    const std::array<int, 24> ints{0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 33, 1, k, 1, 0, hp.pens, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < ni; ++i) KAVBUF.words[at(i)] = ints[at(i)];
    // The 7470 and 7440 do not go through hard_clip(), so their values are fixed; 0.0001307 is 1 /
    // 7649, from the E set in open_device().
    const std::array<float, 6> old{1.424f, 1.0f, 10000.0f, 0.19125f, 0.0001307f, 0.6f};
    const auto& reals = hp.model == 7470 || hp.model == 7440 ? old : hp.reals;
    for (int i = 1; i <= nr; ++i) KAVBUF.set_real(i, reals[at(i - 1)]);
}

void input_request() {
    // Stays 0 when nothing was served, as with options, where no answer can come.
    KAVBUF.param[3] = 0;
    if (hp.options) return;
    const int n = std::clamp(KAVBUF.param[2], 0, static_cast<int>(KAVBUF.words.size()));
    for (int k = 0; k < n; ++k) {
        if (KAVBUF.words[at(k)] != 513) continue;
        plotter_on();
        pending_changes();
        hp.mode = ABSOLUTE;
        digitise_wait();
        hp.pending = 2;
        hp.mode = ABSOLUTE;
        if (hp.channel == 1 && !hp.picture_open) plotter_off();
        // Only the first 513 in the list is served; its position is returned counted from 1.
        KAVBUF.param[3] = k + 1;
        return;
    }
}

void input_read() {
    if (KAVBUF.param[1] == 513) {
        KAVBUF.words[0] = hp.digitised[2];
        // Undoes origin and scale. A 7580 with paper code 1 has the origin at -15720 and E =
        // 22720, so x = -4360 gives 0.5.
        KAVBUF.set_real(1, (static_cast<float>(hp.digitised[0]) - hp.origin_x) / hp.E);
        KAVBUF.set_real(2, (static_cast<float>(hp.digitised[1]) - hp.origin_y) / hp.E);
    } else if (KAVBUF.param[1] == 2325 && KAVBUF.param[2] > 0) {
        flush();
        std::array<std::int32_t, 256> line{};
        const int got = wait_for_input(hp.channel, std::max(poll_pause, 1))
                            ? ReadCharLine(hp.channel, line, static_cast<int>(line.size()))
                            : 0;
        const int n = std::min({got, KAVBUF.param[2], 80});
        for (int k = 0; k < n; ++k) KAVBUF.words[at(k)] = line[at(k)];
    }
}

void device_escape() {
    const auto& p = KAVBUF.param;
    if (p[1] == 2316) {
        plotter_on();
        command("VS");
        // Without a value VS and AS go out bare, which selects the plotter's default.
        if (p[4] > 0) integer(static_cast<long long>(KAVBUF.real(1)));
        if (at_least(7550)) {
            command("AS");
            if (p[4] > 1) integer(static_cast<long long>(KAVBUF.real(2)));
        }
        put(';');
    } else if (p[1] == 2324 && p[2] > 0) {
        plotter_on();
        for (int k = 0; k < std::min(p[2], 80); ++k) put(static_cast<char>(KAVBUF.words[at(k)] & 255));
        flush();
        pause(1000);
    }
    if (hp.channel == 1) plotter_off();
    // Text passed through may have moved the pen, so the next stroke first goes back to the
    // current point in absolute coordinates.
    hp.mode = ABSOLUTE;
    hp.pending = 2;
}

void release() {
    if (!hp.manual_pen) {
        plotter_on();
        // The pen is put away before the sheet is moved on or, on the small models, the holder
        // goes to 0,0.
        command("SP");
        if (hp.model < 7500) {
            write_point(0, 0, false);
        } else if (!hp.page_advance && hp.model != 7550) {
            command("NR");
        } else {
            command(hp.model == 9001 ? "AH" : "PG");
        }
        put(';');
        plotter_off();
    }
    flush();
}

// ---- instructions --------------------------------------------------------------------------------

void execute() {
    const DriverInstruction in = current_instruction();
    switch (in.group) {
    case 4:
        if (in.item == 6) {
            plotter_on();
            pending_changes();
            if (hp.model < 7476) {
                // Device units for the stroked markers of the small models; the others need
                // centimetres for SI.
                hp.marker = hp.E * in.real(0);
                if (hp.marker < 5.0f) hp.marker = 80.0f;
            } else {
                hp.marker = in.real(0) * hp.reals[3] * 100.0f;  // centimetres
                if (hp.marker < 0.1f) hp.marker = 0.3f;
            }
        } else if (in.item == 7) {
            // A changed width needs ES to keep the spacing, and label() sends ES to these models
            // only.
            if (at_least(7550)) hp.width_factor = in.real(0);
            hp.height_factor = in.real(1);
        } else if (in.item >= 8 && in.item <= 11) {
            hp.map.set(in, hp.E);
            // A stale mapping is left for the next point to rebuild.
            if (!hp.map.stale) update_mapping();
        }
        break;
    case 5: {
        if (in.item > 11) break;
        plotter_on();
        // Must run before the point is mapped, since a page change can alter E and the origin.
        pending_changes();
        if (hp.map.stale) update_mapping();
        const float x = std::trunc(hp.map.x(in.real(0))), y = std::trunc(hp.map.y(in.real(1)));
        // Items 8-11 set the up point or centre, 4-7 the end, 2-3 draw and 0-1 move. End and up
        // have to arrive before the label or arc that uses them.
        if (in.item >= 8) {
            hp.upx = x;
            hp.upy = y;
        } else if (in.item >= 4) {
            hp.endx = x;
            hp.endy = y;
        } else if ((in.item & 2) != 0) {
            draw_to(x, y);
        } else {
            hp.cx = x;
            hp.cy = y;
            hp.pending = 2;
        }
        break;
    }
    case 7:
        // At most two characters for each of the count - 1 data words, so a larger p cannot read
        // beyond them.
        if (in.item == 1) label(in.data, std::min(in.p, 2 * (in.count - 1)));
        break;
    case 8:
        switch (in.item) {
        case 0: marker(in.p); break;
        case 1: hp.type = in.p; break;
        case 4:
            // Only noted; the next pending_changes() carries it out, so several requests in a row
            // make one page change.
            if (in.p < 255) hp.page_due = true;
            break;
        case 8:
        case 9: arc(in.p); break;
        case 12: hp.national = in.p; break;
        default: break;
        }
        break;
    case 10:
        if ((in.word >> 4) >= 1) {
            // A picture starts with a current mapping, an absolute point and the default pen, line
            // type and scale.
            update_mapping();
            hp.mode = ABSOLUTE;
            hp.type_scale = 1.0f;
            hp.type = 1;
            hp.pen = 1;
            hp.picture_open = true;
        } else {
            plotter_on();
            command("PU;");
            hp.pen_down = false;
            hp.picture_open = false;
            off_or_flush();
        }
        break;
    case 11:
        if (in.item == 0 && in.count > 1) {
            const int pen = in.data[0];
            const bool manual = hp.model == 7470 && !hp.options;
            // A live 7470 accepts numbers above its two pens, because the operator puts those in
            // by hand; elsewhere such a pen becomes 1.
            hp.pen = (pen > hp.pens && !manual) || pen < 0 ? 1 : pen;
        }
        break;
    case 12:
        // Given in tenths, so 25 means 2.5; 0 means no scaling.
        if (in.item == 3) hp.type_scale = in.p == 0 ? 1.0f : static_cast<float>(in.p) / 10.0f;
        break;
    default: break;
    }
}

void entry(int& function) {
    switch (function) {
    case DRIVER_EXECUTE:
        if (hp.channel >= 0) execute();
        break;
    case DRIVER_RELEASE:
        if (hp.channel >= 0) release();
        break;
    case DRIVER_COMMAND:
        switch (KAVBUF.command & 63) {
        case 0: open_device(); break;
        case 1: inquiry(); break;
        case 3:
            KAVBUF.param[1] = hp.error;
            // Cleared once handed out, so an error is reported a single time.
            hp.error = 0;
            break;
        case 6: input_request(); break;
        case 7:
            if (hp.channel == 1) {
                plotter_off();
            } else {
                flush();
            }
            break;
        case 8: input_read(); break;
        case 9: device_escape(); break;
        default: break;
        }
        break;
    default: break;
    }
}

}  // namespace

// These entries all work on the same hp, so opening a device through one of them discards the
// state left by another.
void DRV05(int& function) { entry(function); }
void DRV10(int& function) { entry(function); }
void DRV18(int& function) { entry(function); }
void DRV44(int& function) { entry(function); }
void DRV47(int& function) { entry(function); }

void hpgl_reset() { hp = HpglState{}; }

void hpgl_set_poll_pause(int milliseconds) { poll_pause = std::max(milliseconds, 1); }

}  // namespace pelhor
