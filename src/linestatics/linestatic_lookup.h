// Look-up of a line's static state in its tabulated characteristic: by horizontal distance XL (or by
// fairlead tension) and by the vertical fairlead-to-anchor distance ZL. Over the table points the
// values follow a three-point quadratic, over the vertical levels a straight line.
//
// A table set holds points by levels (column-major, point index fastest): the characteristic tables
// of the line module are 40 by 2 per line, the copies fetched by the line initialisation npocha by nvl.
#pragma once

#include <array>
#include <span>

#include "model/line_characteristic.h"

namespace pelhor {

// Value at x of the quadratic through (x0, y0), (x1, y1), (x2, y2), written about the first point, in
// single precision. When its slope at x0 comes out negative the straight line through the first two
// points is used instead, so that a tension never falls with distance inside an interval.
float QUAD3P(float x0, float y0, float x1, float y1, float x2, float y2, float x);

// The piece QUAD3P lays through three points, formed once: y = yb + t (b + a t) with t = x - xb (a
// straight line evaluates yb + t b, a constant yb). evaluate() gives QUAD3P's value to the bit.
struct Quad3Piece {
    enum class Kind { constant, straight, quadratic };
    float xb = 0, yb = 0, a = 0, b = 0;
    Kind kind = Kind::constant;
    float evaluate(float x) const {
        if (kind == Kind::constant) return yb;
        const float t = x - xb;
        if (kind == Kind::straight) return yb + t * b;
        const float at = a * t;
        const float inner = b + at;
        const float tt = t * inner;
        return yb + tt;
    }
};
Quad3Piece quad3p_piece(float x0, float y0, float x1, float y1, float x2, float y2);

// What the look-ups of one line remember of each level between calls: the table interval of the
// last look-up (-1 none), and for each of the six value columns the piece over the last stencil with
// the stencil's points it was formed from. A piece is used again only while the table holds the same
// points to the bit, so a changed table renews it.
struct LevelMemory {
    struct Cached {
        std::array<float, 6> points{};  // x0, y0, x1, y1, x2, y2
        Quad3Piece piece;
        bool set = false;
    };
    int index = -1;
    std::array<Cached, 6> column{};  // Y, CX, CY, CZ, S, A
};

// The vertical levels a look-up at the vertical distance Z draws on, with their weights: linear in ZL
// between the two levels around Z, extrapolated along the nearest two outside them; one level (weight
// 1) with a single level, two equal levels or Z within 1 mm of the first level.
struct LevelBlend {
    std::array<int, 2> levels{1, 2};
    std::array<float, 2> weights{1.0f, 0.0f};
    int count = 1;
};
LevelBlend level_blend(float Z, std::span<const float> zl, int nz);

// True when X lies beyond the last of the np abscissae of a level that a look-up at Z draws on with a
// weight (nz levels, zl their ZL): the values found there are extrapolated.
bool beyond_table_at_levels(float X, float Z, const LevelTable& XT, int np, std::span<const float> zl, int nz);

// Of the levels a look-up at Z blends (two of them, each with a weight), the one whose table X runs
// past its end (of two, the one of the larger weight), with the tension that level's own table gives
// there: with the tension table T the look-up is by distance and the tension is continued along T's
// last two points; without it (null) X is the tension itself. Level 0 where no blended level is
// overrun or one level serves.
LevelOverrun level_overrun(float X, float Z, const LevelTable& XT, const LevelTable* T, int np,
                           std::span<const float> zl, int nz);

// level_overrun of a line's own tables, looked up by the distance XL at the vertical distance ZL; level
// 0 for a line without tables of two levels.
LevelOverrun line_level_overrun(int line, float XL, float ZL);

// True when X lies at or before the first of the abscissae at every level a look-up at Z draws on with
// a weight (nz levels, zl their ZL): the first point's values are found there, the line lies slack.
bool before_table_at_levels(float X, float Z, const LevelTable& XT, int np, std::span<const float> zl, int nz);

// Two-dimensional look-up of one table set.
// mode: 0 y only, 1 cx, cy, cz only, 2 y and cx, cy, cz, 3 all six results; results not selected are 0.
// X: abscissa value; Z: vertical fairlead-to-anchor distance (m).
// Y, CX, CY, CZ, S, A: value tables; XT: abscissa table; np points and nz levels of them are used,
// zl(1..nz) the ZL of each level. Below the first abscissa the first point's values are returned,
// above the last the straight line through the last two points; outside = 1 in either case, at any
// level blended (beyond_table_at_levels tells of the end of the table alone).
// Returns 0, or -1 with a report on `unit` when np <= 2.
int XLZLTEN(int mode, float X, float Z, const LevelTable& Y, const LevelTable& CX, const LevelTable& CY,
            const LevelTable& CZ, const LevelTable& S, const LevelTable& A, const LevelTable& XT, int np,
            std::span<const float> zl, int nz, float& y, float& cx, float& cy, float& cz, float& s, float& a,
            int& outside, int unit);
// The same with the memory of each level (memory[k - 1]) kept by the caller, as the look-ups of a
// line's state do per line; levels beyond the span use the shared remembered index.
int XLZLTEN(int mode, float X, float Z, const LevelTable& Y, const LevelTable& CX, const LevelTable& CY,
            const LevelTable& CZ, const LevelTable& S, const LevelTable& A, const LevelTable& XT, int np,
            std::span<const float> zl, int nz, float& y, float& cx, float& cy, float& cz, float& s, float& a,
            int& outside, int unit, std::span<LevelMemory> memory);

// The distance X at which the distance-to-tension look-up (XLZLTEN on the abscissa XT and the tension
// table T at level Z) gives `tension`: its inverse inside the table and beyond its end, so that a line
// placed by its tension on a tabulated characteristic carries that tension at that distance. False
// (x untouched) at or below the table's first tension, where the look-up is constant and has no
// inverse, or when the look-up fails.
bool distance_of_tension(float tension, float Z, const LevelTable& T, const LevelTable& XT, int np,
                         std::span<const float> zl, int nz, float& x, int unit);

// The remembered point indices of XLZLTEN (one shared by the look-ups without their own, one per
// line for the look-ups of a line's state; -1 at program start) and the pieces kept with the latter.
// They only shorten the work, never change a value; tests reset them to show that.
void reset_lookup_memory();

// The static state of a line at horizontal distance XL and vertical distance ZL (m) from its tables.
// Every result is optional (nullptr / empty span = not wanted) and written only on success:
// t fairlead tension (N); tv(1..3) its components in the line plane towards the anchor, normal to the
// plane and vertical (N); ta anchor tension (N); sl suspended length (m).
// On a failed look-up the program error flag is set and the failure reported.
void GET_LINESTATIC_FROM_DISTANCE(int line, float XL, float ZL, float* t = nullptr, std::span<float> tv = {},
                                  float* ta = nullptr, float* sl = nullptr);

// The inverse look-up: the state of the line when its fairlead tension is T (N); xl the distance.
void GET_LINESTATICS_FROM_TENSION(int line, float T, float ZL, float* xl = nullptr, std::span<float> tv = {},
                                  float* ta = nullptr, float* sl = nullptr);

}  // namespace pelhor
