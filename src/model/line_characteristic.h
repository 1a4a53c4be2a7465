// The tabulated static characteristic of every mooring line (LINE_CHARACTERISTIC): for a grid of
// horizontal fairlead-to-anchor distances XL and one or two vertical distances ZL, the fairlead
// tension, its components, the suspended length and the anchor tension. The tables live in MOORING_DAT,
// one copy per LINE (lines of one characteristic differ when current acts on them); the ZL of each
// level belongs to the characteristic. Lengths in m, forces in N, all values single precision.
//
// Column order of every operation here: XL, tension, horizontal in-plane component, normal component,
// vertical component, anchor tension, suspended length.
#pragma once

#include <cassert>
#include <span>
#include <string>
#include <string_view>

#include "services/farray.h"

namespace pelhor {

// Read-only view of one table of a line: np points by nz levels, column-major.
class LevelTable {
public:
    LevelTable() = default;
    LevelTable(const float* data, int points, int levels) : p_(data), np_(points), nz_(levels) {}
    // A whole two-dimensional array (points by levels).
    LevelTable(const FArray<float>& table) : p_(table.data()), np_(table.size1()), nz_(table.size2()) {}
    // The block of one line in a three-dimensional table (points by levels by lines).
    static LevelTable of_line(const FArray<float>& tables, int line) {
        return LevelTable(&tables(1, 1, line), tables.size1(), tables.size2());
    }
    float operator()(int i, int k) const {
        assert(i >= 1 && i <= np_ && k >= 1 && k <= nz_);
        return p_[(i - 1) + static_cast<long>(np_) * (k - 1)];
    }
    // The np values of level k, point 1 first.
    const float* level(int k) const {
        assert(k >= 1 && k <= nz_);
        return p_ + static_cast<long>(np_) * (k - 1);
    }
    int points() const { return np_; }
    int levels() const { return nz_; }

private:
    const float* p_ = nullptr;
    int np_ = 0, nz_ = 0;
};

// The tables of one line as the look-ups read them, with its characteristic's counts and levels.
struct LineTables {
    LevelTable xl, t, tx, ty, tz, susp, tanch;
    std::span<const float> zl;  // ZL of each level (2 values)
    int npocha = 0;             // points in use
    int nvl = 0;                // levels in use
};
LineTables line_tables(int line);

// Stores the tables of a line. xl fixes the points p (first extent) and levels q (second extent)
// stored; p must equal npocha and q be at most nvl of the line's characteristic, else the call is
// refused with a message (severity 2, error flag untouched) and nothing is stored. zl (the ZL of the
// levels, set for the whole characteristic) and the other tables are optional: an empty span or a
// null pointer leaves the stored values as they are.
void set_characteristic(int line, std::span<const float> zl, const FArray<float>& xl,
                        const FArray<float>* t = nullptr, const FArray<float>* tx = nullptr,
                        const FArray<float>* ty = nullptr, const FArray<float>* tz = nullptr,
                        const FArray<float>* tanch = nullptr, const FArray<float>* susp = nullptr);

// Copies the tables of a line out; every argument is optional and receives as many values as its
// own extents hold (points and levels beyond npocha and nvl as the tables hold them).
void get_characteristic(int line, std::span<float> zl = {}, FArray<float>* xl = nullptr,
                        FArray<float>* t = nullptr, FArray<float>* tx = nullptr, FArray<float>* ty = nullptr,
                        FArray<float>* tz = nullptr, FArray<float>* tanch = nullptr,
                        FArray<float>* susp = nullptr);

// Gives the destination line the tables (and levels) of the source line. Lines whose characteristics
// differ in point or level count are refused with a message and the program error flag is set.
void copy_characteristic(int destination, int source);

// ---- Tensions beyond the end of a table
// Above its last point a table is continued along the straight line through its last two points,
// so a tension found there is an estimate the characteristic does not support.

// The largest tension (N) in the line's tables (its tmax), or the characteristic's tmax while the
// line's tables are empty; 0 for a line without a characteristic.
float tabulated_tmax(int line);

// Of a look-up between two vertical levels that ran past the end of a level's own table: the level
// (0: none named, one level or a tension not looked up level by level), its ZL (m, fairlead to
// anchor), the tension (N) its table gives at the line's distance, continued along its last two
// points, and the table's last tension (N). The blend may give less than that level's last tension:
// outside the levels' band the other level's weight is negative.
struct LevelOverrun {
    int level = 0;
    float zl = 0.0f, tension = 0.0f, tmax = 0.0f;
};

// The warning that a looked-up tension (N) of the line lies beyond its tabulated characteristic: the
// line, the tension and tmax, reported under `routine` as a warning on the message unit and on the
// report file (when open), then the dialogue's pause. With a level named in `overrun` tmax is that
// level's table's, the tension that exceeds it the level's own where the line's tension (blended
// between the levels) does not, and two more lines give the level with its own tension and the
// blended one.
void TABWARN(int line, float tension, std::string_view routine = "DYNTEN", const LevelOverrun& overrun = {});

// A command's watch over its look-ups beyond the tables. While a watch is open, every tension noted
// below is kept, the largest per line; when the outermost watch closes, each line noted gets one
// TABWARN under the watch's routine name. Watches nest; inner ones neither reset nor report.
class TableLimitWatch {
public:
    explicit TableLimitWatch(std::string_view routine);
    ~TableLimitWatch();
    TableLimitWatch(const TableLimitWatch&) = delete;
    TableLimitWatch& operator=(const TableLimitWatch&) = delete;
};

// Notes a tension (N) of a line looked up beyond the end of its table (and the level whose table was
// overrun): kept for the open watch, the one whose warning quotes the largest tension per line, or
// reported at once (TABWARN) when no command watches. Nothing is noted while a pause is held.
void note_table_limit(int line, float tension, const LevelOverrun& overrun = {});

// Look-ups at positions that are no result of the command (samples of an offset distribution, a
// solver's trial and Jacobian positions) note nothing while a pause is held: a warning would name
// lines, and tensions, that no printout shows. Pauses nest.
class TableLimitPause {
public:
    TableLimitPause();
    ~TableLimitPause();
    TableLimitPause(const TableLimitPause&) = delete;
    TableLimitPause& operator=(const TableLimitPause&) = delete;
};

// ---- Tables of one vertical level in six degrees of freedom
// With one level (nvl 1) a line's force does not depend on the fairlead's vertical position: in 6
// degrees of freedom heave, roll and pitch change no force of that line. Once per run, at the first
// call that finds intact lines in use with such tables, a remark names them (under `routine`, on the
// message unit and the report file). Nothing is computed differently.
void note_single_level_lines(std::string_view routine);
// Lets the next call remark again (a fresh run).
void single_level_remark_reset();

}  // namespace pelhor
