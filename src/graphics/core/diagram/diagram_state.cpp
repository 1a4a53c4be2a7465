/*
 * Holds the diagram layer's shared state and converts plot values to page coordinates on demand.
 * Setting a page range or an axis only records the change and clears transformation_ready; PLTRAN
 * works out the scales and tick grid when a plot point is next converted with that flag at 0.
 * DEFPAG and the inquiries run between PLENTR and PLEXIT, which keep the nesting depth, trace and
 * call count that the error report reads, so an early return has to pass through PLEXIT too.
 */
#include "graphics/core/diagram/diagram_state.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>

#include "graphics/core/devices.h"
#include "graphics/core/errors.h"
#include "graphics/core/lines.h"
#include "graphics/core/package_state.h"
#include "graphics/core/transformations.h"

namespace pelhor {

KavDia KAVDIA;

KavDia::KavDia() : transformation(identity4()) { axis.frame = identity4(); }

// Sets depth to 0, which would drop the trace of an open routine, so PLENTR runs it before
// counting its own entry. Saved offsets, drawn marks and the axis map stay as they are.
void PLINIT() {
    auto& d = KAVDIA;
    d.undefined = 1.0e30f;
    for (auto& r : d.page_range) r = {0.15f, 0.85f};
    d.page_changed = {1, 1, 1};
    d.axis_defined = {0, 0, 0};
    d.axis_changed = {0, 0, 0};
    d.depth = 0;
    d.axis.direction = 0;
    d.transformation_ready = 0;
    d.transformation = identity4();
    d.initialised = 2;
    d.axis_line_code = 1;
    d.hatch_families = 1;
    d.hatch_family_offset = 0.0f;
}

// The call number rises on every entry but is saved only at depth 1, and PLEXIT puts the saved
// value back. If an outer call takes it to 8, a nested one makes it 9 and both exits return it to
// 8.
void PLENTR(int routine) {
    auto& d = KAVDIA;
    if (d.first_call == 0) {
        PLINIT();
        d.first_call = 1;
    }
    ++KAVCTL.call_number();
    KAVCTL.argument_number() = 0;
    if (d.depth >= 5) KVERR(diagram_error::STACK, d.depth);
    ++d.depth;
    KAVCTL.routine_number() = routine;
    d.trace[static_cast<std::size_t>(d.depth - 1)] = routine;
    if (d.depth == 1) d.saved_call_count = KAVCTL.call_number();
}

void PLEXIT() {
    auto& d = KAVDIA;
    if (d.depth < 1) KVERR(diagram_error::STACK, d.depth);
    --d.depth;
    // a layer call with everything it calls counts as one call
    KAVCTL.call_number() = d.saved_call_count;
    // The caller's number goes back into KAVCTL, so an error raised after a nested call names the
    // caller.
    if (d.depth > 0) KAVCTL.routine_number() = d.trace[static_cast<std::size_t>(d.depth - 1)];
    KAVCTL.argument_number() = 0;
}

void PLARG(int argument) {
    // the argument belongs to the innermost open layer routine, whatever core routine it called last
    if (KAVDIA.depth > 0) KAVCTL.routine_number() = KAVDIA.trace[static_cast<std::size_t>(KAVDIA.depth - 1)];
    KAVCTL.argument_number() = argument;
}

void diagram_trace(std::array<int, 7>& block) {
    const auto& d = KAVDIA;
    if (d.initialised == 0 || d.depth < 1) {
        KVERRB(block);
        return;
    }
    block[4] = d.saved_call_count;
    KVERRB(block);
    // a core routine's error lists every open layer routine; a layer routine's own error the others
    const int top = block[1] < 500 ? d.depth - 1 : d.depth - 2;
    // Innermost first: at depth 2 a core error lists trace entries 1 and 0, a layer routine's own
    // error only entry 0.
    for (int i = top; i >= 0; --i) KVMSGL("* Called by   ", 14, d.trace[static_cast<std::size_t>(i)]);
}

// Offsets are kept per side and direction. An axis through the current point has side 0 and no
// slot, so its offset is dropped.
void save_current_axis() {
    auto& d = KAVDIA;
    if (d.axis.direction != 0 && d.axis.side != 0)
        d.saved_offset[static_cast<std::size_t>(d.axis.side - 1)][static_cast<std::size_t>(d.axis.direction - 1)] =
            d.axis.offset;
    d.axis.direction = 0;
}

void PLAXDF(int direction) {
    auto& d = KAVDIA;
    const auto k = static_cast<std::size_t>(direction - 1);
    d.axis_changed[k] = 1;
    d.axis_defined[k] = 1;
    d.transformation_ready = 0;
    save_current_axis();
    LINE(0.5f, 1.0f, 0);
}

void PLTRAN() {
    auto& d = KAVDIA;
    for (int dir = 1; dir <= 2; ++dir) {
        const auto k = static_cast<std::size_t>(dir - 1);
        // Tested before the skip below, so both directions need an axis even when only one has
        // changed.
        if (d.axis_defined[k] == 0) KVERR(diagram_error::MISSING_AXIS, dir);
        if (d.axis_changed[k] == 0 && d.page_changed[k] == 0) continue;
        d.axis_changed[k] = 0;
        d.page_changed[k] = 0;
        const float start = d.axis_range[k][0], end = d.axis_range[k][1], step = d.tick_step[k];
        const float scale = (d.page_range[k][1] - d.page_range[k][0]) / (end - start);
        d.transformation(dir, dir) = scale;
        d.transformation(dir, 4) = d.page_range[k][0] - scale * start;
        d.tick_spacing[k] = scale * step;
        // the first multiple of the step at or beyond the start, with a tolerance growing with |q|
        const float q = start / step;
        float m = std::fabs(q) > 1000.0f ? 0.99f : 0.9999f;
        // trunc cuts towards zero, which already rounds a negative q up, so the added one is taken
        // off again. Start 3, step 2: q 1.5 gives 2, first tick 4. Start -3: q -1.5 gives -1,
        // first tick -2.
        if (q < 0.0f) m -= 1.0f;
        d.first_tick[k] = std::fabs(q) < 32000.0f ? std::trunc(q + m) * step : start;
        // The 1 counts the first tick itself; the extra 0.0001 keeps a last tick that rounding
        // puts just short of the end. Ticks from 4 to 10 in steps of 2 give 4.
        d.tick_count[k] = static_cast<int>(std::trunc((end - d.first_tick[k]) / step + 1.0001f));
        d.first_tick_offset[k] = (d.first_tick[k] - start) * scale;
    }
    d.transformation_ready = 1;
}

void DEFPAG(float lower, float upper, int axis) {
    PLENTR(diagram_routine::DEFPAG);
    auto& d = KAVDIA;
    save_current_axis();
    PLARG(3);
    KVRNGE(axis, 1, 3);
    const int dir = d.axis_map[static_cast<std::size_t>(axis - 1)];
    // Written as a negated comparison so that a NaN bound is refused along with equal or reversed
    // ones.
    if (!(lower < upper)) {
        PLARG(2);
        KVERR(diagram_error::DIMENSIONING, 0);
    }
    const auto k = static_cast<std::size_t>(dir - 1);
    d.page_range[k] = {lower, upper};
    d.corner_labels = {};
    d.transformation_ready = 0;
    d.page_changed[k] = 1;
    PLEXIT();
}

namespace {

// Opens no layer entry of its own, so MMLENG can use it without adding a trace level, and a
// missing axis is reported under the routine that is open.
void plot_to_page(float x, float y, float& px, float& py) {
    if (KAVDIA.transformation_ready == 0) PLTRAN();
    const auto& t = KAVDIA.transformation;
    px = t(1, 1) * x + t(1, 4);
    py = t(2, 2) * y + t(2, 4);
}

}  // namespace

void PLOPAG(float x, float y, float& px, float& py) {
    PLENTR(diagram_routine::PLOPAG);
    plot_to_page(x, y, px, py);
    PLEXIT();
}

// A name ends at its first blank, so shorter names can be padded to the common length. Names must
// be in capitals, because the second pass raises only the argument's letters.
int PLOPTM(std::string_view names, int length, int count, std::string_view argument, int argument_length) {
    argument = argument.substr(0, std::min<std::size_t>(argument.size(), static_cast<std::size_t>(std::max(argument_length, 0))));
    auto significant = [&](int i) {
        std::string_view name = names.substr(static_cast<std::size_t>(i * length), static_cast<std::size_t>(length));
        const auto blank = name.find(' ');
        return blank == std::string_view::npos ? name : name.substr(0, blank);
    };
    auto trimmed = [](std::string_view s) {
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        return s;
    };
    // Whole matches go first, so a short name cannot hide a longer one: with names AB and ABCD,
    // the argument ABCD finds the second here, while the prefix pass alone would stop at the
    // first.
    for (int i = 0; i < count; ++i)
        if (argument.size() >= significant(i).size() && trimmed(argument) == significant(i)) return i + 1;
    for (int i = 0; i < count; ++i) {
        const auto name = significant(i);
        if (argument.size() < name.size()) continue;
        bool same = true;
        for (std::size_t c = 0; c < name.size() && same; ++c)
            same = std::toupper(static_cast<unsigned char>(argument[c])) == static_cast<unsigned char>(name[c]);
        if (same) return i + 1;
    }
    return 0;
}

// Finds how long one unit of the chosen system is in NDC and divides the NDC length of a
// millimetre by it. With 0.2 m per NDC unit a millimetre is 0.005; if a page unit spans 0.5 NDC,
// the answer is 0.01.
void MMLENG(std::string_view option, int length, float& mx, float& my) {
    PLENTR(diagram_routine::MMLENG);
    const int kind = PLOPTM("PLOPAGWINNDC", 3, 4, option, length);
    if (kind == 0) {
        PLARG(1);
        KVERR(diagram_error::OPTION_NAME, -1);
        PLEXIT();
        return;
    }
    std::array<int, 1> no_integers{};
    std::array<float, 4> reals{};
    device_data(no_integers, 0, reals, 4);
    const float metres_per_ndc = reals[3];
    float sx = 1.0f, sy = 1.0f;
    if (kind == 1) {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        plot_to_page(0.0f, 0.0f, x0, y0);
        plot_to_page(1.0f, 1.0f, x1, y1);
        sx = x1 - x0;
        sy = y1 - y0;
    }
    float nx = 1.0f, ny = 1.0f;
    if (kind <= 2) {
        auto to_ndc = [](float x, float y, std::array<float, 3>& n) {
            float wx = 0, wy = 0, wz = 0;
            USRWIN(x, y, 0.0f, wx, wy, wz);
            WINNDC(wx, wy, wz, n[0], n[1], n[2]);
        };
        std::array<float, 3> o{}, a{}, b{};
        to_ndc(0.0f, 0.0f, o);
        to_ndc(sx, 0.0f, a);
        to_ndc(0.0f, sy, b);
        // A length rather than a difference in x, so a turned user system still gives its full
        // unit. The window case below takes signed differences instead.
        nx = std::hypot(std::hypot(a[0] - o[0], a[1] - o[1]), a[2] - o[2]);
        ny = std::hypot(std::hypot(b[0] - o[0], b[1] - o[1]), b[2] - o[2]);
    } else if (kind == 3) {
        std::array<float, 3> o{}, a{};
        WINNDC(0.0f, 0.0f, 0.0f, o[0], o[1], o[2]);
        WINNDC(1.0f, 1.0f, 0.0f, a[0], a[1], a[2]);
        nx = a[0] - o[0];
        ny = a[1] - o[1];
    }
    // a device that gives no size of its unit is taken as one whose unit steps have no length
    const float per_mm = metres_per_ndc > 0.0f ? 0.001f / metres_per_ndc : 0.0f;
    // A unit without length would mean dividing by zero; the large value stands in for it.
    mx = nx == 0.0f || per_mm == 0.0f ? 1000000.0f : per_mm / nx;
    my = ny == 0.0f || per_mm == 0.0f ? 1000000.0f : per_mm / ny;
    PLEXIT();
}

}  // namespace pelhor
