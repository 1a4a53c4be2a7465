#include "graphics/core/diagram/axes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "graphics/core/diagram/curves.h"
#include "graphics/core/diagram/diagram_state.h"
#include "graphics/core/errors.h"
#include "graphics/core/lines.h"
#include "graphics/core/package_state.h"
#include "graphics/core/text.h"
#include "graphics/core/transformations.h"
#include "services/format.h"

namespace pelhor {

namespace {

constexpr float TURNED_LABELS = 0.5340708f;  // radians added to labels that would overlap

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The text attributes into the layer's copy.
void read_text_attributes() {
    std::array<int, 1> no_integers{};
    DATCHR(no_integers, 0, KAVDIA.text, 10);
}

float& saved_offset(int side, int direction) { return KAVDIA.saved_offset[at(side - 1)][at(direction - 1)]; }

// The axis frame: local u along the axis from its page start, v across it; c is the cross position.
void build_frame(float c) {
    auto& a = KAVDIA.axis;
    const auto& range = KAVDIA.page_range;
    a.frame = identity4();
    if (a.direction == 1) {
        a.frame(1, 4) = range[0][0];
        a.frame(2, 4) = c;
    } else {
        a.frame(1, 1) = 0.0f;
        a.frame(2, 1) = 1.0f;
        a.frame(1, 2) = -1.0f;
        a.frame(2, 2) = 0.0f;
        a.frame(1, 4) = c;
        a.frame(2, 4) = range[1][0];
    }
}

// The page point of an axis-local point.
std::array<float, 2> frame_point(float u, float v) {
    const auto& f = KAVDIA.axis.frame;
    return {f(1, 1) * u + f(1, 2) * v + f(1, 4), f(2, 1) * u + f(2, 2) * v + f(2, 4)};
}

// Cross position of an axis on its side: the other direction's page end.
float cross_position(int direction, int side) {
    const auto& other = KAVDIA.page_range[direction == 1 ? 1 : 0];
    return side == 1 ? other[0] : other[1];
}

// Draws in the axis frame: the caller's text goes to axis-local (u, v).
void begin_frame() {
    BGNTRN();
    MODTRN(0);
    std::array<float, 16> m{};
    for (int c = 1; c <= 4; ++c)
        for (int r = 1; r <= 4; ++r) m[at(4 * (c - 1) + r - 1)] = KAVDIA.axis.frame(r, c);
    COMP(m);
}

// On a raster device (the screen's, a printer's), whose letters round to whole pixels, the label at
// an axis's start is left out where the other direction's label at that corner reaches past this
// one's offset from its axis and this one past the other's: the two end labels would stand on one
// another at the corner ("-800" and "-600" of the plan turned on a screen touch).
bool meets_a_corner_label(int direction, float along, float from, float to) {
    constexpr int SCREEN = 72, PRINTER = 6;
    if (KAVDEV.current_type != SCREEN && KAVDEV.current_type != PRINTER) return false;
    const auto& other = KAVDIA.corner_labels[direction == 1 ? 1 : 0];
    if (!other.written) return false;
    return along > other.from && other.along > from && to > 0.0f && other.to > 0.0f;
}

// The labels of every n-th tick from the first: n as small as keeps `needed` (a label's extent along
// the axis and the gap after it) between two labels, at most the tick count.
int label_every(int count, float spacing, float needed) {
    if (count <= 1 || std::fabs(spacing) <= 0.0f || needed <= std::fabs(spacing)) return 1;
    return std::min(count, static_cast<int>(std::ceil(needed / std::fabs(spacing))));
}

// On the screen the gap between two labels: as wide as the labels are high, so that neighbours read
// as numbers of their own ("-160-140" read as a difference); elsewhere half a character.
float label_gap(float width, float drawn) { return text_on_the_screen() ? std::max(0.5f * width, drawn) : 0.5f * width; }

// Which ticks of the current axis get their labels: a label stands at the tick it names, or is not
// written (one moved along the axis would be read as another value). `usable` says which ticks may
// take theirs (those that reach past the bounds set for the direction, or meet the other axis's
// label at the corner, may not); labels of every n-th tick keep their gap, n from `every` up. The
// first choice that labels three ticks or more, n as small as may be and from the first tick where
// that does, else the one that labels the most: where the end label of every n-th tick from the
// first is left out, those from the second (or a coarser step) may still give the band its two or
// three numbers. The chosen ticks are every n-th from `phase`.
struct LabelledTicks {
    int every = 1, phase = 0;
    bool labelled(int k, const std::vector<bool>& usable) const {
        return k >= phase && (k - phase) % every == 0 && usable[at(k)];
    }
};
LabelledTicks labelled_ticks(const std::vector<bool>& usable, int every) {
    const int count = static_cast<int>(usable.size());
    constexpr int WANTED = 3;
    int best = -1, best_every = every, best_phase = 0;
    for (int n = std::max(every, 1); n <= std::max(count, 1) && best < WANTED; ++n)
        for (int phase = 0; phase < n && phase < count && best < WANTED; ++phase) {
            int kept = 0;
            for (int k = phase; k < count; k += n) kept += usable[at(k)] ? 1 : 0;
            if (kept > best) best = kept, best_every = n, best_phase = phase;
        }
    return {best_every, best_phase};
}

int labelled_count(const LabelledTicks& chosen, const std::vector<bool>& usable) {
    int n = 0;
    for (int k = 0; k < static_cast<int>(usable.size()); ++k) n += chosen.labelled(k, usable) ? 1 : 0;
    return n;
}

// The labels of every n-th tick, `extent` long along the axis, n as small as keeps `gap` between two
// of them; where that labels fewer than three, n as small as keeps `closer` where that labels more.
LabelledTicks spaced_labels(const std::vector<bool>& usable, float spacing, float extent, float gap, float closer) {
    const int count = static_cast<int>(usable.size());
    const LabelledTicks apart = labelled_ticks(usable, label_every(count, spacing, extent + gap));
    const int kept = labelled_count(apart, usable);
    if (kept >= 3 || !(closer < gap)) return apart;
    const LabelledTicks nearer = labelled_ticks(usable, label_every(count, spacing, extent + closer));
    return labelled_count(nearer, usable) > kept ? nearer : apart;
}

// Labels written level beside a vertical axis, `row` high each (their letters' height as drawn): a
// row apart, so that each reads as a number of its own; where that leaves fewer than three (a time
// series' band of 60 pixels, its ticks 15 pixels apart, kept "150" and "0"), three quarters of a row
// apart (5 pixels between labels 7 pixels high).
LabelledTicks level_labelled_ticks(const std::vector<bool>& usable, float spacing, float row, float width) {
    return spaced_labels(usable, spacing, row, std::max(0.5f * width, row), std::max(0.5f * width, 0.75f * row));
}

// Labels written along an axis, the widest `widest` long: `gap` apart (label_gap); on the screen,
// where that leaves fewer than three, as far apart as their letters are high as drawn (`row`): the
// gap label_gap keeps is the characters' whole height, twice their letters', and a 245-pixel axis
// from -99000 to -1000 m kept "-80000" and "-40000" of four ticks.
LabelledTicks along_labelled_ticks(const std::vector<bool>& usable, float spacing, float widest, float gap, float row, float width) {
    return spaced_labels(usable, spacing, widest, gap, text_on_the_screen() ? std::max(0.5f * width, row) : gap);
}

// On the screen a vertical axis's labels written upwards along it take their whole length of the
// axis each: on a short axis (a time series' band) or with long numbers (coordinates far from the
// origin) one or two remain, and one number does not give the scale. They are written level
// instead, a row high each, where that keeps more of them, up to three.
// The label at the axis's start (`corner`: the first tick there) may be left out where it meets the
// other axis's (meets_a_corner_label): it is not counted. The labels counted are those that
// labelled_ticks chooses.
bool level_on_the_screen(int direction, int count, float first_offset, float spacing, float widest, float row, float gap,
                         bool corner) {
    if (!text_on_the_screen() || direction != 2) return false;
    const auto& d = KAVDIA;
    const auto& bounds = d.label_bounds[at(direction - 1)];
    const float height = d.text[1], drawn = legible_enlargement(height), clear = 0.25f * drawn * height;
    const float base = d.page_range[at(direction - 1)][0];
    const bool bounded = bounds[1] > bounds[0];
    // the ticks whose labels, of the extent given along the axis as drawn, stay inside the bounds
    const auto usable = [&](float extent) {
        std::vector<bool> inside(static_cast<std::size_t>(std::max(count, 0)), true);
        for (int k = 0; k < count && bounded; ++k) {
            const float u = first_offset + static_cast<float>(k) * spacing;
            inside[at(k)] = u + 0.5f * extent <= bounds[1] - clear - base && u - 0.5f * extent >= bounds[0] + clear - base;
        }
        if (corner && count > 0) inside[0] = false;
        return inside;
    };
    const std::vector<bool> upwards = usable(drawn * widest), beside = usable(row);
    const int along = labelled_count(along_labelled_ticks(upwards, spacing, widest, gap, row, d.text[0]), upwards);
    const int level = labelled_count(level_labelled_ticks(beside, spacing, row, d.text[0]), beside);
    return along < std::min(3, level);
}

// Whether the label of each tick of the current axis stays inside the bounds set for the direction,
// less a quarter of a character, as drawn.
std::vector<bool> labels_in_bounds(const std::vector<float>& lengths, float height, float s, float sine, float cosine) {
    const auto& d = KAVDIA;
    const auto& a = d.axis;
    std::vector<bool> inside(lengths.size(), true);
    const auto& bounds = d.label_bounds[at(a.direction - 1)];
    if (!(bounds[1] > bounds[0])) return inside;
    const float drawn = legible_enlargement(height), clear = 0.25f * drawn * height;
    const float base = d.page_range[at(a.direction - 1)][0];
    const float low = bounds[0] + clear - base, high = bounds[1] - clear - base;
    for (std::size_t k = 0; k < lengths.size(); ++k) {
        const float u = a.first_offset + static_cast<float>(k) * a.spacing;
        // half the label's extent along the axis as drawn
        const float r = 0.5f * drawn * (std::fabs(cosine) * lengths[k] + std::fabs(sine) * std::fabs(s) * height);
        inside[k] = u + r <= high && u - r >= low;
    }
    return inside;
}

// The labels of count ticks from first, step apart, in the format given (the value stepped from the
// first tick, as they are drawn), with their lengths.
std::vector<std::string> tick_labels(float first, float step, int count, int type, int width, int decimals,
                                     std::vector<float>& lengths) {
    std::vector<std::string> labels(static_cast<std::size_t>(std::max(count, 0)));
    lengths.assign(labels.size(), 0.0f);
    float value = first;
    for (std::size_t k = 0; k < labels.size(); ++k, value += step) labels[k] = PLNFMT(value, type, width, decimals, lengths[k]);
    return labels;
}

// Whether the labels of an axis, in the text attributes read last and written upright, stand level
// beside it on the screen (level_on_the_screen), the widest of them as long as given.
bool labels_stand_level(int direction, int count, float first_offset, float spacing, float widest, bool corner) {
    const auto& t = KAVDIA.text;
    const float enlarged = legible_enlargement(t[1]);
    return std::fabs(t[4]) < 0.05f && level_on_the_screen(direction, count, first_offset, spacing, widest, t[3] * t[1] * enlarged,
                                                          label_gap(t[0], t[1] * enlarged), corner);
}

bool no_current_axis() {
    if (KAVDIA.axis.direction != 0) return false;
    KVERR(diagram_error::NO_CURRENT_AXIS, 0);
    return true;
}

}  // namespace

void DEFAX(float start, float end, float step, int axis) {
    PLENTR(diagram_routine::DEFAX);
    auto& d = KAVDIA;
    PLARG(4);
    KVRNGE(axis, 1, 3);
    const int dir = d.axis_map[at(axis - 1)];
    if (start == end) {
        PLARG(2);
        KVERR(diagram_error::DIMENSIONING, 0);
    }
    d.axis_range[at(dir - 1)] = {start, end};
    if ((step <= 0.0f && start < end) || (step >= 0.0f && start > end)) {
        PLARG(3);
        KVERR(diagram_error::DIMENSIONING, 0);
    }
    d.tick_step[at(dir - 1)] = step;
    PLAXDF(dir);
    PLEXIT();
}

void DEFAXA(std::span<const float> x, int n, int axis) {
    PLENTR(diagram_routine::DEFAXA);
    auto& d = KAVDIA;
    const int m = n < 0 ? -n : n;
    PLARG(2);
    KVRNGE(m, 1, 10000);
    PLARG(3);
    KVRNGE(axis, 1, 3);
    float lo = 0, hi = 0, start = 0, end = 0, step = 0;
    MIMATB(x, m, 1, lo, hi);
    NICLAB(lo, hi, 5, start, end, step);
    const int dir = d.axis_map[at(axis - 1)];
    if (n < 0) {
        d.axis_range[at(dir - 1)] = {end, start};
        d.tick_step[at(dir - 1)] = -step;
    } else {
        d.axis_range[at(dir - 1)] = {start, end};
        d.tick_step[at(dir - 1)] = step;
    }
    PLAXDF(dir);
    PLEXIT();
}

void NICLAB(float lo, float hi, int k, float& start, float& end, float& step) {
    PLENTR(diagram_routine::NICLAB);
    if (!(hi > lo)) {
        PLARG(1);
        KVERR(kavi_error::ILLEGAL_ARGUMENT, 0);
    }
    PLARG(3);
    KVRNGE(k, 1, 1000);
    const float d = (hi - lo) / static_cast<float>(k);
    int g = static_cast<int>(std::trunc(std::log(d) / 2.3025851f));
    if (d < 1.0f) --g;
    const float p = std::pow(10.0f, static_cast<float>(g));
    const float r = d / p;
    // thresholds: the square roots of 2, 10 and 50
    const float f = r < 1.414214f ? 1.0f : r < 3.162278f ? 2.0f : r < 7.071068f ? 5.0f : 10.0f;
    step = f * p;
    float q = lo / step;
    float i = std::trunc(q) - (q < 0.0f ? 1.0f : 0.0f);
    if (std::fabs(i + 1.0f - q) < 0.00002f) i += 1.0f;
    start = i * step;
    q = hi / step;
    float j = q > 0.0f ? std::trunc(q) + 1.0f : std::trunc(q);
    if (std::fabs(q + 1.0f - j) < 0.00002f) j -= 1.0f;
    end = j * step;
    start = std::min(start, lo);
    end = std::max(end, hi);
    PLEXIT();
}

void SELAX(int axis) {
    PLENTR(diagram_routine::SELAX);
    auto& d = KAVDIA;
    save_current_axis();
    const int number = axis < 0 ? -axis : axis;
    const int dir = number >= 1 && number <= 3 ? d.axis_map[at(number - 1)] : 0;
    if (dir != 1 && dir != 2) {
        PLARG(1);
        KVERR(kavi_error::ILLEGAL_ARGUMENT, axis);
    }
    auto& a = d.axis;
    a.direction = dir;
    a.side = axis > 0 ? 1 : 2;
    a.outward = axis > 0 ? -1.0f : 1.0f;
    if (dir == 2) a.outward = -a.outward;
    a.offset = saved_offset(a.side, dir);
    build_frame(cross_position(dir, a.side));
    const auto k = at(dir - 1);
    a.start = d.axis_range[k][0];
    a.end = d.axis_range[k][1];
    a.step = d.tick_step[k];
    a.page_length = d.page_range[k][1] - d.page_range[k][0];
    a.first_tick = d.first_tick[k];
    a.first_offset = d.first_tick_offset[k];
    a.spacing = d.tick_spacing[k];
    a.count = d.tick_count[k];
    PLEXIT();
}

void AXIS(int mode, int axis) {
    PLENTR(diagram_routine::AXIS);
    auto& d = KAVDIA;
    if (d.transformation_ready == 0) PLTRAN();
    PLARG(1);
    KVRNGE(mode, -3, 3);
    const bool draw = mode >= 0;
    int m = mode < 0 ? -mode : mode;
    if (m == 3) m = 0;
    SELAX(axis);
    auto& a = d.axis;
    float c = cross_position(a.direction, a.side);
    if (m == 0) {
        float x = 0, y = 0, z = 0;
        DATUSR(x, y, z);
        c = a.direction == 1 ? y : x;
        a.offset = 0.0f;
        a.side = 0;
    } else {
        int& drawn = d.drawn[at(a.side - 1)][at(a.direction - 1)];
        if (m == 2 && drawn == 0) {
            PLARG(1);
            KVERR(diagram_error::NO_PREVIOUS_AXIS, mode);
            m = 1;
        }
        if (m == 1) {
            drawn = 1;
            saved_offset(a.side, a.direction) = 0.0f;
            a.offset = 0.0f;
        } else {
            a.offset = saved_offset(a.side, a.direction);
        }
    }
    build_frame(c);
    if (draw) PLAXLN();
    PLEXIT();
}

void PLAXLN() {
    auto& d = KAVDIA;
    auto& a = d.axis;
    read_text_attributes();
    const float tick = a.outward * d.text[1] * 0.5f;
    auto segment = [&](float u0, float v0, float u1, float v1) {
        const auto p = frame_point(u0, v0), q = frame_point(u1, v1);
        const std::array<float, 2> xs{p[0], q[0]}, ys{p[1], q[1]};
        PLPOLY(xs, ys, 2, 0, d.axis_line_code);
    };
    segment(a.page_length, a.offset, 0.0f, a.offset);
    for (int k = 0; k < a.count; ++k) {
        const float u = a.first_offset + static_cast<float>(k) * a.spacing;
        segment(u, a.offset, u, a.offset + tick);
    }
    a.offset += tick;
}

std::string PLNFMT(float value, int type, int width, int decimals, float& length) {
    std::string field;
    if (type == 1) {
        const float r = std::round(value);  // halves away from zero
        field = std::fabs(r) < 2.0e9f ? fmt::I(static_cast<long long>(r), 30) : std::string(30, '*');
    } else if (type == 2) {
        field = format_fixed(value, 30, decimals);
    } else {
        field = fmt::E(static_cast<double>(value), 30, decimals, 1);
    }
    const auto first = field.find_first_not_of(' ');
    std::string label = first == std::string::npos ? field : field.substr(first);
    if (type == 2 && label.find('*') == std::string::npos) {
        if (value > 0.0f && value < 1.0f && width - decimals == 1 && label.rfind("0.", 0) == 0) label.erase(0, 1);
        if (value < 0.0f && value > -1.0f && width - decimals == 2 && label.rfind("-0.", 0) == 0) label.erase(1, 1);
    }
    if (label.find('*') != std::string::npos) label = field;
    int lines = 0;
    DATCXC(label, length, lines);
    return label;
}

void AXLAB(int type, int width, int decimals) {
    PLENTR(diagram_routine::AXLAB);
    auto& d = KAVDIA;
    PLARG(1);
    KVRNGE(type, 1, 3);
    if (type >= 2) {
        PLARG(3);
        KVRNGE(decimals, 0, 29);
        d.last_decimals = decimals;
    }
    if (no_current_axis()) {
        PLEXIT();
        return;
    }
    auto& a = d.axis;
    read_text_attributes();
    const std::array<float, 2> justification{d.text[8], d.text[9]};
    bool turned = false;
    const float angle = d.text[7];
    std::vector<float> lengths;
    const std::vector<std::string> labels = tick_labels(a.first_tick, a.step, a.count, type, width, decimals, lengths);
    const float widest_label = lengths.empty() ? 0.0f : *std::max_element(lengths.begin(), lengths.end());
    // on the screen labels are never turned off the level and the upright (their digits rasterise
    // into others: "6000" read "8000"): they stay along the axis, thinned below, or beside a vertical
    // axis that keeps too few of them so stand level
    const float enlarged = legible_enlargement(d.text[1]);
    const bool level = labels_stand_level(a.direction, a.count, a.first_offset, a.spacing, widest_label,
                                          a.side == 1 && std::fabs(a.first_offset) < 1.0e-4f * std::fabs(a.page_length));
    if (level) {
        turned = true;
        CROTA(angle - 0.5f * 3.14159265f);
        read_text_attributes();
    }
    if (std::fabs(d.text[4]) < 0.05f && !text_on_the_screen()) {
        float first = 0, last = 0;
        PLNFMT(a.first_tick, type, width, decimals, first);
        PLNFMT(a.first_tick + static_cast<float>(a.count - 1) * a.step, type, width, decimals, last);
        if (std::fabs(a.spacing) <= std::max(first, last) + d.text[0]) {
            turned = true;
            CROTA(a.direction == 1 ? angle + TURNED_LABELS : angle - TURNED_LABELS);
            read_text_attributes();
        }
    }
    begin_frame();
    const float height = d.text[1], s = d.text[3], sine = d.text[4], cosine = d.text[5];
    const float ht = height * a.outward;
    a.offset += 0.25f * ht;
    const bool along = std::fabs(sine) < 0.05f, across = !along && std::fabs(cosine) < 0.05f;
    float horizontal = 0.5f, v = a.offset;
    if (along) v = a.offset + 0.5f * s * ht;
    if (across) horizontal = a.outward * sine > 0.0f ? 0.0f : 1.0f;
    CJUST(horizontal, 0.5f * s);
    float outward = along ? s * ht : 0.0f;
    // labels whose room along the axis (their length along it and, written at an angle, their
    // height across it as drawn: a raster device draws small text taller than asked) exceeds the
    // ticks' spacing would run into each other: only every n-th tick is labelled, the gap kept
    // between two labels chosen by along_labelled_ticks (level ones by level_labelled_ticks)
    const float drawn = height * legible_enlargement(height);
    float widest = 0.0f;
    for (const float length : lengths) widest = std::max(widest, std::fabs(cosine) * length + std::fabs(sine) * s * drawn);
    // each label's extent out from the axis, and at the corner with the other labelled axis its reach
    // along this axis and out from it
    const auto extent_of = [&](int k) {
        const float length = lengths[at(k)];
        if (along) return s * height;
        // level labels on the screen reach out as far as they are drawn
        return across ? (level ? enlarged * length : length) : std::fabs(sine) * length + std::fabs(cosine) * s * height;
    };
    const bool at_corner = a.count > 0 && a.side == 1 && std::fabs(a.first_offset) < 1.0e-4f * std::fabs(a.page_length);
    const float corner_drawn = legible_enlargement(height);
    const float corner_reach = a.count > 0 ? 0.5f * corner_drawn *
                                                 (std::fabs(cosine) * lengths[0] + std::fabs(sine) * std::fabs(s) * height)
                                           : 0.0f;
    const float corner_from = std::fabs(a.offset), corner_to = a.count > 0 ? corner_from + corner_drawn * std::fabs(extent_of(0)) : 0.0f;
    std::vector<bool> usable = labels_in_bounds(lengths, height, s, sine, cosine);
    const bool corner_left_out = at_corner && usable[0] && meets_a_corner_label(a.direction, corner_reach, corner_from, corner_to);
    if (corner_left_out) usable[0] = false;
    // level labels beside a vertical axis as high as they are drawn
    const LabelledTicks chosen = level ? level_labelled_ticks(usable, a.spacing, s * drawn, d.text[0])
                                       : along_labelled_ticks(usable, a.spacing, widest, label_gap(d.text[0], drawn), s * drawn, d.text[0]);
    auto& mine = KAVDIA.corner_labels[at(a.direction - 1)];
    mine.written = false;
    for (int k = 0; k < a.count; ++k) {
        // the corner's label left out still takes its room out from the axis
        const bool written = chosen.labelled(k, usable);
        if (!written && !(k == 0 && corner_left_out && chosen.phase == 0)) continue;
        const float extent = extent_of(k);
        float place = v;
        if (!along) {
            if (!across) place = a.offset + 0.5f * extent * a.outward;
            if (std::fabs(extent) > std::fabs(outward)) outward = extent * a.outward;
        }
        if (!written) continue;
        if (k == 0 && at_corner) mine = {true, corner_reach, corner_from, corner_to};
        LINE3(a.first_offset + static_cast<float>(k) * a.spacing, place, 0.0f, 0);
        CHARC(labels[at(k)]);
    }
    a.offset += outward + 0.5f * ht;
    ENDTRN();
    if (turned) CROTA(angle);
    CJUST(justification[0], justification[1]);
    PLEXIT();
}

float level_label_room(int axis) {
    auto& d = KAVDIA;
    const int dir = d.axis_map[at(std::clamp(axis, 1, 3) - 1)];
    if (!text_on_the_screen() || dir != 2 || d.axis_defined[1] == 0 || d.axis_defined[0] == 0) return 0.0f;
    if (d.transformation_ready == 0) PLTRAN();
    const auto k = at(dir - 1);
    const int count = d.tick_count[k];
    const float first = d.first_tick[k], step = d.tick_step[k];
    // the format AXALAB takes
    int type = 0, width = 0, decimals = 0;
    NICFMT(first, first + static_cast<float>(count) * step, step, type, width, decimals);
    read_text_attributes();
    std::vector<float> lengths;
    tick_labels(first, step, count, type, width, decimals, lengths);
    const float widest = lengths.empty() ? 0.0f : *std::max_element(lengths.begin(), lengths.end());
    const float enlarged = legible_enlargement(d.text[1]);
    if (!labels_stand_level(dir, count, d.first_tick_offset[k], d.tick_spacing[k], widest,
                            std::fabs(d.first_tick_offset[k]) < 1.0e-4f * std::fabs(d.page_range[k][1] - d.page_range[k][0])))
        return 0.0f;
    // beyond the row the labels along the axis took, and half a row clear of the title
    return std::max(0.0f, enlarged * widest - 0.5f * d.text[1] * enlarged);
}

void AXALAB() {
    PLENTR(diagram_routine::AXALAB);
    if (no_current_axis()) {
        PLEXIT();
        return;
    }
    const auto& a = KAVDIA.axis;
    int type = 0, width = 0, decimals = 0;
    NICFMT(a.first_tick, a.first_tick + static_cast<float>(a.count) * a.step, a.step, type, width, decimals);
    AXLAB(type, width, decimals);
    PLEXIT();
}

void NICFMT(float a, float b, float c, int& type, int& width, int& decimals) {
    PLENTR(diagram_routine::NICFMT);
    int most_decimals = 0, integer_width = 0, digits = 0;
    bool reference_set = false, taken = false;
    int reference = 0;
    for (const float v : {c, b, a}) {
        const float magnitude = std::fabs(v);
        if (magnitude < 1.0e-30f) continue;
        const float l = std::log10(magnitude) + 0.0001f;
        int e = static_cast<int>(std::trunc(l));
        if (magnitude < 1.0f && l != std::trunc(l)) --e;
        if (!reference_set) {
            reference = e;
            reference_set = true;
        }
        if (e < reference) continue;
        float r = magnitude * std::pow(10.0f, static_cast<float>(-e)), t = 0.0001f;
        int k = 1;
        for (; k < 5; ++k) {
            const float fraction = r - std::trunc(r);
            if (fraction < t || fraction > 1.0f - t) break;
            r *= 10.0f;
            t *= 10.0f;
        }
        most_decimals = std::max(most_decimals, k - (e + 1));
        integer_width = std::max(integer_width, (e < 0 ? 1 : e + 1) + (v < 0.0f ? 1 : 0));
        digits = std::max(digits, k);
        taken = true;
    }
    if (!taken && a < 0.0f) integer_width = 1;
    const int limit = digits + 5;
    type = 3;
    if (integer_width <= limit) {
        if (most_decimals == 0) {
            type = 1;
            width = integer_width;
            decimals = 0;
        } else if (integer_width + most_decimals + 1 <= limit) {
            type = 2;
            width = integer_width + most_decimals + 1;
            decimals = most_decimals;
        }
    }
    if (type == 3) {
        width = (limit == 6 ? 7 : limit) + (a < 0.0f ? 1 : 0);
        decimals = digits == 1 ? 1 : digits - 1;
    }
    PLEXIT();
}

float axis_title_room(int direction, float height) {
    const auto& span = KAVDIA.title_span[at(std::clamp(direction, 1, 3) - 1)];
    if (span[1] > span[0]) return span[1] - span[0] - height;
    return KAVDIA.page_range[at(direction - 1)][1] - 0.5f * height;
}

void set_title_span(int direction, float from, float to) {
    KAVDIA.title_span[at(std::clamp(direction, 1, 3) - 1)] = {from, to};
}

void set_label_bounds(int direction, float from, float to) {
    KAVDIA.label_bounds[at(std::clamp(direction, 1, 3) - 1)] = {from, to};
}

void AXTIT(std::string_view text) {
    PLENTR(diagram_routine::AXTIT);
    auto& d = KAVDIA;
    if (no_current_axis()) {
        PLEXIT();
        return;
    }
    auto& a = d.axis;
    read_text_attributes();
    const std::array<float, 2> justification{d.text[8], d.text[9]};
    const float height = d.text[1], s = d.text[3], sine = d.text[4], cosine = d.text[5];
    if (std::fabs(cosine) > 0.05f && std::fabs(cosine) < 0.95f) {
        KVERR(diagram_error::TITLE_ANGLE, 0);
        PLEXIT();
        return;
    }
    while (text.size() > 1 && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) text = " ";
    float drawn = 0;
    int lines = 1;
    DATCXC(text, drawn, lines);
    // a title along its axis ends at the axis's end and may reach back to the diagram's edge, half a
    // character clear of it; one wider than that as a raster device draws it (its clear pixels, its
    // legible minimum) is narrowed to fit, and where even its narrowest legible letters are longer
    // than that, broken into two lines
    const float width = d.text[0], room = axis_title_room(a.direction, height);
    bool narrowed = false;
    std::string broken;
    if (std::fabs(sine) < 0.5f && drawn > room && room > 0.0f) {
        broken = broken_to_fit(text, room);
        text = broken;
        narrowed = KAVCTL.attributes.char_width != width;
        DATCXC(text, drawn, lines);
    }
    const float ht = height * a.outward, extra = static_cast<float>(lines - 1);
    a.offset += 0.25f * ht;
    // along the axis the title ends at the axis's end, or stands centred in the span set
    const auto& span = d.title_span[at(a.direction - 1)];
    const bool spanned = span[1] > span[0] && std::fabs(sine) < 0.5f;
    const float u = spanned ? 0.5f * (span[0] + span[1]) - d.page_range[at(a.direction - 1)][0] : a.page_length;
    float horizontal = 0, vertical = 0, v = a.offset;
    if (std::fabs(sine) < 0.5f) {
        horizontal = spanned ? 0.5f : cosine < 0.0f ? 0.0f : 1.0f;
        vertical = (s - extra) * 0.5f;
        v = a.offset + 0.5f * (extra + s) * ht;
        a.offset += (extra + s) * ht;
    } else {
        horizontal = a.outward * sine > 0.0f ? 0.0f : 1.0f;
        vertical = sine >= 0.0f ? -extra : s;
        a.offset += drawn * a.outward;
    }
    CJUST(horizontal, vertical);
    begin_frame();
    LINE3(u, v, 0.0f, 0);
    CHARC(text);
    ENDTRN();
    if (narrowed) CSIZES(width, height);
    a.offset += 0.5f * ht;
    CJUST(justification[0], justification[1]);
    PLEXIT();
}

}  // namespace pelhor
