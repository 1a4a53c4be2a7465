#include "linestatics/linestatic_lookup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/error_reporter.h"
#include "model/io_units.h"
#include "model/line_characteristic.h"
#include "model/system_data.h"

namespace pelhor {

namespace {

// The point index found by the last look-up; tried first by the next one.
int remembered_index = -1;

// The same per line, level and search direction for the look-ups of a line's state: a force
// evaluation visits every line in turn, and each line's position moves little from one to the next.
constexpr int remembered_levels = 2;
std::array<std::array<LevelMemory, remembered_levels>, 2 * (MAX_LINES + 1)> remembered_by_line{};

// The same value to the bit (+0 and -0 differ, a NaN equals itself).
bool same_bits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// Where X stands in the abscissa column of level k.
enum class Place { below, inside, above };

}  // namespace

void reset_lookup_memory() {
    remembered_index = -1;
    for (auto& row : remembered_by_line) row.fill(LevelMemory{});
}

Quad3Piece quad3p_piece(float x0, float y0, float x1, float y1, float x2, float y2) {
    // Every intermediate is a single-precision value, as the tables were always evaluated.
    Quad3Piece p;
    const float h1 = x1 - x0;
    const float h2 = x2 - x0;
    const float h21 = h2 - h1;
    if (h1 == 0.0f || h21 == 0.0f) {
        // Repeated abscissae (possible only in edited tables) would divide by zero below: use the
        // straight line through the two distinct points, or the first value when all three coincide.
        if (h1 != 0.0f) {
            p = {x0, y0, 0.0f, (y1 - y0) / h1, Quad3Piece::Kind::straight};
        } else if (h21 != 0.0f) {
            p = {x1, y1, 0.0f, (y2 - y1) / h21, Quad3Piece::Kind::straight};
        } else {
            p = {x0, y0, 0.0f, 0.0f, Quad3Piece::Kind::constant};
        }
        return p;
    }
    const float p12 = h1 * h2;
    const float A = y0 / p12;
    const float q1 = h21 * h1;
    const float B = y1 / q1;
    const float q2 = h21 * h2;
    const float C = y2 / q2;
    const float amb = A - B;
    float a = amb + C;
    const float bh2 = B * h2;
    const float hs = h1 + h2;
    const float hsa = hs * A;
    const float ch1 = C * h1;
    const float d1 = bh2 - hsa;
    float b = d1 - ch1;
    if (b < 0.0f) {
        a = 0.0f;
        const float dy = y1 - y0;
        b = dy / h1;
    }
    return {x0, y0, a, b, Quad3Piece::Kind::quadratic};
}

float QUAD3P(float x0, float y0, float x1, float y1, float x2, float y2, float x) {
    return quad3p_piece(x0, y0, x1, y1, x2, y2).evaluate(x);
}

LevelBlend level_blend(float Z, std::span<const float> zl, int nz) {
    LevelBlend b;
    if (nz <= 1 || static_cast<int>(zl.size()) < nz) return b;
    const bool ascending = zl[0] <= zl[1];
    int t = nz + 1;
    for (int k = 1; k <= nz; ++k) {
        if (ascending ? Z < zl[static_cast<std::size_t>(k - 1)] : Z >= zl[static_cast<std::size_t>(k - 1)]) {
            t = k;
            break;
        }
    }
    const int k1 = t == 1 ? 1 : t > nz ? nz - 1 : t - 1;
    const int k2 = k1 + 1;
    const float z1 = zl[static_cast<std::size_t>(k1 - 1)], z2 = zl[static_cast<std::size_t>(k2 - 1)];
    const float span = z2 - z1;
    // two equal levels would divide by zero: the first level alone describes the line
    if (span == 0.0f) return b;
    b.levels = {k1, k2};
    b.weights = {(z2 - Z) / span, (Z - z1) / span};
    b.count = std::fabs(Z - zl[0]) < 0.001f ? 1 : 2;
    return b;
}

bool beyond_table_at_levels(float X, float Z, const LevelTable& XT, int np, std::span<const float> zl, int nz) {
    // counts beyond the table would read past it
    if (np < 1 || np > XT.points() || nz < 1 || nz > XT.levels()) return false;
    const LevelBlend b = level_blend(Z, zl, nz);
    for (std::size_t l = 0; l < static_cast<std::size_t>(b.count); ++l)
        if (b.weights[l] != 0.0f && X > XT(np, b.levels[l])) return true;
    return false;
}

LevelOverrun level_overrun(float X, float Z, const LevelTable& XT, const LevelTable* T, int np,
                           std::span<const float> zl, int nz) {
    LevelOverrun worst;
    if (np < 2 || np > XT.points() || nz < 2 || nz > XT.levels() || static_cast<int>(zl.size()) < nz) return worst;
    if (T && (np > T->points() || nz > T->levels())) return worst;
    const LevelBlend b = level_blend(Z, zl, nz);
    if (b.count < 2) return worst;
    for (std::size_t l = 0; l < 2; ++l) {
        const int k = b.levels[l];
        if (b.weights[l] == 0.0f || !(X > XT(np, k))) continue;
        LevelOverrun o{k, zl[static_cast<std::size_t>(k - 1)], X, X};
        if (T) {
            // the straight line through the level's last two points, as the look-up continues it
            const float xa = XT(np - 1, k), xb = XT(np, k);
            o.tmax = (*T)(np, k);
            o.tension = xb == xa ? o.tmax : ((xb - X) * (*T)(np - 1, k) + (X - xa) * o.tmax) / (xb - xa);
        } else {
            o.tmax = XT(np, k);
        }
        // of two levels overrun, the one the blend leans on most (the nearer the fairlead's depth)
        if (worst.level == 0 || b.weights[l] > b.weights[1 - l]) worst = o;
    }
    return worst;
}

bool before_table_at_levels(float X, float Z, const LevelTable& XT, int np, std::span<const float> zl, int nz) {
    if (np < 1 || np > XT.points() || nz < 1 || nz > XT.levels() || static_cast<int>(zl.size()) < nz) return false;
    const LevelBlend b = level_blend(Z, zl, nz);
    for (std::size_t l = 0; l < static_cast<std::size_t>(b.count); ++l)
        if (b.weights[l] != 0.0f && X > XT(1, b.levels[l])) return false;
    return true;
}

int XLZLTEN(int mode, float X, float Z, const LevelTable& Y, const LevelTable& CX, const LevelTable& CY,
            const LevelTable& CZ, const LevelTable& S, const LevelTable& A, const LevelTable& XT, int np,
            std::span<const float> zl, int nz, float& y, float& cx, float& cy, float& cz, float& s, float& a,
            int& outside, int unit) {
    return XLZLTEN(mode, X, Z, Y, CX, CY, CZ, S, A, XT, np, zl, nz, y, cx, cy, cz, s, a, outside, unit, {});
}

int XLZLTEN(int mode, float X, float Z, const LevelTable& Y, const LevelTable& CX, const LevelTable& CY,
            const LevelTable& CZ, const LevelTable& S, const LevelTable& A, const LevelTable& XT, int np,
            std::span<const float> zl, int nz, float& y, float& cx, float& cy, float& cz, float& s, float& a,
            int& outside, int unit, std::span<LevelMemory> memory) {
    y = cx = cy = cz = s = a = 0.0f;
    if (np <= 2) {
        PELERR("XLZLTEN", 1, "Too few points in line characteristic", SEV_ERROR, unit);
        return -1;
    }
    // Callers keep the counts within the tables they pass.
    assert(np <= XT.points() && nz >= 1 && nz <= XT.levels() && static_cast<int>(zl.size()) >= nz);

    const LevelBlend blend = level_blend(Z, zl, nz);
    const int handled = blend.count;
    const auto& levels = blend.levels;
    const auto& weights = blend.weights;

    const bool want_y = mode != 1;
    const bool want_c = mode != 0;
    const bool want_sa = mode == 3;
    // the value tables in the order of the memory's columns, and where each result goes
    const std::array<const LevelTable*, 6> tables{&Y, &CX, &CY, &CZ, &S, &A};
    const std::array<float*, 6> results{&y, &cx, &cy, &cz, &s, &a};
    const std::array<bool, 6> wanted{want_y, want_c, want_c, want_c, want_sa, want_sa};
    Place place = Place::inside;
    bool beyond = false;  // some level blended is looked up outside its table
    for (int l = 0; l < handled; ++l) {
        const int k = levels[static_cast<std::size_t>(l)];
        const float w = weights[static_cast<std::size_t>(l)];
        LevelMemory* level_memory = k <= static_cast<int>(memory.size()) ? &memory[static_cast<std::size_t>(k - 1)]
                                                                         : nullptr;
        const float* xt = XT.level(k);  // xt[i - 1] = XT(i, k)
        int i;
        if (X < xt[0]) {
            place = Place::below;
            i = 1;
        } else if (X > xt[np - 1]) {
            place = Place::above;
            i = np;
        } else {
            place = Place::inside;
            const int h = level_memory ? level_memory->index : remembered_index;
            // the interval remembered, else its neighbours, else a search from the start
            const auto holds = [&](int j) { return j >= 2 && j <= np && xt[j - 2] < X && X <= xt[j - 1]; };
            if (holds(h)) {
                i = h;
            } else if (holds(h + 1)) {
                i = h + 1;
            } else if (holds(h - 1)) {
                i = h - 1;
            } else {
                i = np;
                for (int j = 2; j <= np; ++j) {
                    if (X <= xt[j - 1]) {
                        i = j;
                        break;
                    }
                }
            }
        }
        if (level_memory) {
            level_memory->index = i;
        } else {
            remembered_index = i;
        }
        // The three-point stencil of an inside point starts one point before i, two before the end.
        const int i0 = i == np ? np - 2 : i - 1;
        for (std::size_t c = 0; c < tables.size(); ++c) {
            if (!wanted[c]) continue;
            const float* v = tables[c]->level(k);  // v[i - 1] = V(i, k)
            float value;
            switch (place) {
            case Place::below:
                value = v[0];
                break;
            case Place::above: {
                const float xa = xt[np - 2], xb = xt[np - 1];
                // two equal last abscissae leave no line to extend: the last value holds
                value = xb == xa ? v[np - 1] : ((xb - X) * v[np - 2] + (X - xa) * v[np - 1]) / (xb - xa);
                break;
            }
            case Place::inside:
            default: {
                const float* x = xt + (i0 - 1);
                const float* y = v + (i0 - 1);
                if (!level_memory) {
                    value = quad3p_piece(x[0], y[0], x[1], y[1], x[2], y[2]).evaluate(X);
                    break;
                }
                // the piece of the last look-up in this column serves while the table holds its points
                LevelMemory::Cached& kept = level_memory->column[c];
                const auto& p = kept.points;
                if (!kept.set || !same_bits(p[0], x[0]) || !same_bits(p[1], y[0]) || !same_bits(p[2], x[1]) ||
                    !same_bits(p[3], y[1]) || !same_bits(p[4], x[2]) || !same_bits(p[5], y[2])) {
                    kept.points = {x[0], y[0], x[1], y[1], x[2], y[2]};
                    kept.piece = quad3p_piece(x[0], y[0], x[1], y[1], x[2], y[2]);
                    kept.set = true;
                }
                value = kept.piece.evaluate(X);
                break;
            }
            }
            *results[c] += w * value;
        }
        if (place != Place::inside) beyond = true;
    }
    // every level blended counts: a key beyond the other level's table extrapolates the result as well
    outside = beyond ? 1 : 0;
    return 0;
}

bool distance_of_tension(float tension, float Z, const LevelTable& T, const LevelTable& XT, int np,
                         std::span<const float> zl, int nz, float& x, int unit) {
    if (np <= 2 || np > XT.points() || nz < 1 || nz > XT.levels()) return false;
    bool failed = false;
    const auto forward = [&](float at) {
        float y = 0, cx = 0, cy = 0, cz = 0, s = 0, a = 0;
        int outside = 0;
        if (XLZLTEN(0, at, Z, T, T, T, T, T, T, XT, np, zl, nz, y, cx, cy, cz, s, a, outside, unit) < 0)
            failed = true;
        return y;
    };
    // the distances spanned by the levels' tables
    float lo = XT(1, 1), hi = XT(np, 1);
    for (int k = 2; k <= nz; ++k) {
        lo = std::min(lo, XT(1, k));
        hi = std::max(hi, XT(np, k));
    }
    const float t_lo = forward(lo), t_hi = forward(hi);
    if (failed || !(tension > t_lo)) return false;
    if (tension >= t_hi) {
        // beyond every level's table the look-up is a straight line in the distance
        const float step = std::max(1.0f, 1.0e-3f * std::fabs(hi));
        const float slope = (forward(hi + step) - t_hi) / step;
        if (failed || !(slope > 0.0f)) return false;
        x = hi + (tension - t_hi) / slope;
        return true;
    }
    // inside: halve the interval whose ends bracket the tension down to the distance's own precision
    for (int i = 0; i < 100; ++i) {
        const float mid = 0.5f * (lo + hi);
        if (mid <= lo || mid >= hi) break;
        (forward(mid) < tension ? lo : hi) = mid;
    }
    if (failed) return false;
    x = std::fabs(forward(lo) - tension) <= std::fabs(forward(hi) - tension) ? lo : hi;
    return true;
}

namespace {

// True when the line's characteristic is a table given point by point (input type 1).
bool tabulated(int line) {
    MooringDat& m = MOORING_DAT;
    if (line < 1 || line > MAX_LINES) return false;
    const int c = m.lichar(line);
    return c >= 1 && c <= MAX_CHARACTERISTICS && m.linpty(c) == 1;
}

// Looks a line's state up by distance (abscissa xllc, first value column tenslc) or by tension (the
// two swapped). Only the results given are written, and only on success; a failure sets the program
// error flag and is reported under the calling routine's name.
void lookup_line(int line, bool by_tension, float key, float ZL, float* first, std::span<float> tv, float* ta,
                 float* sl, std::string_view routine) {
    assert(tv.empty() || tv.size() >= 3);
    const LineTables lt = line_tables(line);
    const bool ends = ta != nullptr || sl != nullptr;
    // the tension is wanted even for the components alone: beyond the table it is noted
    const int mode = ends ? 3 : !tv.empty() ? 2 : 0;
    const LevelTable& abscissa = by_tension ? lt.t : lt.xl;
    const LevelTable& values = by_tension ? lt.xl : lt.t;
    float y, cx, cy, cz, s, a;
    int outside = 0;
    std::span<LevelMemory> memory;
    if (line >= 0 && line <= MAX_LINES) {
        memory = remembered_by_line[static_cast<std::size_t>(2 * line + (by_tension ? 1 : 0))];
    }
    int status = XLZLTEN(mode, key, ZL, values, lt.tx, lt.ty, lt.tz, lt.susp, lt.tanch, abscissa, lt.npocha, lt.zl,
                         lt.nvl, y, cx, cy, cz, s, a, outside, IOUNITS.message, memory);
    // a tabulated characteristic is placed by its tension at the distance where the distance look-up
    // gives that tension back, with the state there: one line at one position has one tension
    float x = 0.0f;
    if (status >= 0 && by_tension && tabulated(line) &&
        distance_of_tension(key, ZL, lt.t, lt.xl, lt.npocha, lt.zl, lt.nvl, x, IOUNITS.message)) {
        int beyond = 0;
        float t = 0.0f;
        status = XLZLTEN(mode, x, ZL, lt.t, lt.tx, lt.ty, lt.tz, lt.susp, lt.tanch, lt.xl, lt.npocha,
                         lt.zl, lt.nvl, t, cx, cy, cz, s, a, beyond, IOUNITS.message);
        y = x;
    }
    if (status < 0) {
        ERRSET();
        const std::array<std::string, 1> lines{"Error returned from XLZLTEN"};
        ERRTXT(routine, lines, SEV_RETURNED);
        return;
    }
    // a tension beyond the table at either level blended is an extrapolation, even where the other
    // level's table still holds it (level 1 alone would let tensions past tmax go unwarned)
    if (beyond_table_at_levels(key, ZL, abscissa, lt.npocha, lt.zl, lt.nvl))
        note_table_limit(line, by_tension ? key : y,
                         level_overrun(key, ZL, abscissa, by_tension ? nullptr : &lt.t, lt.npocha, lt.zl, lt.nvl));
    if (first) *first = y;
    if (!tv.empty()) {
        tv[0] = cx;
        tv[1] = cy;
        tv[2] = cz;
    }
    if (ta) *ta = a;
    if (sl) *sl = s;
}

}  // namespace

LevelOverrun line_level_overrun(int line, float XL, float ZL) {
    MooringDat& m = MOORING_DAT;
    const int c = line >= 1 && line <= MAX_LINES ? m.lichar(line) : 0;
    if (c < 1 || c > MAX_CHARACTERISTICS || m.npocha(c) > MAX_TABLE_POINTS || m.nvl(c) > MAX_VERTICAL_LEVELS)
        return {};
    const LineTables lt = line_tables(line);
    return level_overrun(XL, ZL, lt.xl, &lt.t, lt.npocha, lt.zl, lt.nvl);
}

void GET_LINESTATIC_FROM_DISTANCE(int line, float XL, float ZL, float* t, std::span<float> tv, float* ta,
                                  float* sl) {
    lookup_line(line, false, XL, ZL, t, tv, ta, sl, "GET_LINESTATIC_FROM_DISTANCE(LINE_CHARACTERISTIC)");
}

void GET_LINESTATICS_FROM_TENSION(int line, float T, float ZL, float* xl, std::span<float> tv, float* ta,
                                  float* sl) {
    lookup_line(line, true, T, ZL, xl, tv, ta, sl, "GET_LINESTATICS_FROM_TENSION (LINE_CHARACTERISTIC)");
}

}  // namespace pelhor
