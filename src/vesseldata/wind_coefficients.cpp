/*
 * Loads the wind force table and turns it into the program's directions. RWINCO makes one
 * WindReader per call; its read() looks for the 24100 record, has rows() collect the numbered rows
 * into local tables, and then converts to radians, completes the circle, turns it by half a turn
 * and sorts it. The turn relies on a table that starts at 0, ends at 2 pi and has a row at pi, so
 * these are checked first. Failures set status_ to -1, and success leaves it untouched.
 */
#include "vesseldata/wind_coefficients.h"

#include <array>
#include <string>
#include <vector>

#include "model/error_reporter.h"
#include "numerics/geometry.h"
#include "numerics/ordering.h"
#include "numerics/tolerance.h"
#include "services/format.h"
#include "services/items.h"
#include "services/text.h"
#include "services/units.h"
#include "vesseldata/korpa_file.h"
#include "vesseldata/mirror_symmetry.h"

namespace pelhor {

namespace {

constexpr std::string_view rwinco = "RWINCO";
constexpr std::string_view rwinco_return = "***  ERROR RETURN FROM RWINCO  ***";
constexpr float degree = 0.017453292f;
// Positions in a row's values, where 0 is the direction and 1 to 6 are the coefficients, so these
// numbers index the row directly.
constexpr std::array<int, 3> horizontal = {1, 2, 6};

class WindReader {
public:
    WindReader(int unit, int dof6, VesselDat& v, int msg_unit, int& status)
        : unit_(unit), ndof_(dof6 != 0 ? 6 : 3), v_(v), msg_(msg_unit), status_(status) {}

    void read();

private:
    bool rows(int nw, FArray<float>& dir, FArray<float>& tab);

    // Every error pauses the dialogue after its message.
    void fail(std::string_view text) {
        ERRLIN(rwinco, text, SEV_ERROR);
        status_ = -1;
        korpa::pause();
    }
    void lines(std::initializer_list<std::string> text) {
        korpa::error_lines(msg_, text, rwinco_return, false);
        status_ = -1;
        korpa::pause();
    }
    // last_ is the latest identifier accepted, in the search or among the rows, and 0 before the
    // first; it tells the user how far the reading came.
    void end_of_file() {
        lines({"ERROR CAUSED BY END OF INPUT FILE", "UNIT=" + fmt::I(unit_, 4) + " LAST IDENTIFIER : " + fmt::I(last_, 6)});
    }
    void read_failure(int iostat) { lines({"UNIT=" + fmt::I(unit_, 4) + " IOSTAT=" + fmt::I(iostat, 5)}); }

    int unit_, ndof_;
    VesselDat& v_;
    int msg_;
    int& status_;
    std::string line_;
    int last_ = 0;
};

void WindReader::read() {
    // Cleared before the unit is tested, so a refused HDX file does not leave the coefficients of
    // an earlier read in place.
    v_.cwin.clear();
    assign_fixed(v_.cwin_id, "");
    if (unit_ <= 0) {
        ERRLIN(rwinco, "HDX file does not hold wind coefficients", SEV_WARNING);
        status_ = -1;
        return;
    }
    FEQSET(1.0e-5f);
    unit_rewind(unit_);
    // The identification of a 20000 record, then the 24100 block. The program's own file writer
    // leaves 20000 out when it has no current coefficients, so the block may come without one.
    for (;;) {
        if (korpa::scan_line(unit_, line_) != 0) return end_of_file();
        int id = 0;
        if (korpa::fixed_identifier(line_, id) && id == 20000) {
            last_ = id;
            assign_fixed(v_.cwin_id, korpa::identification(line_));
            continue;
        }
        if (!korpa::identifier(line_, id)) continue;
        last_ = id;
        if (id == 24100) break;
    }
    std::array<double, 1> count{};
    int id = 0, got = 0;
    // The 24100 line is still in line_ and is parsed again here for its one number, the count of
    // direction rows.
    if (const int s = korpa::read_row(line_, id, count, got); s != 0) return read_failure(s);
    const int nw = korpa::rounded_count(count[0]);
    FArray<float> dir, tab;
    constexpr std::string_view allocation = " Memory allocation/deallocation error. STAT =";
    if (!korpa::create_table(tab, nw, ndof_, rwinco, allocation) ||
        !korpa::create_table(dir, nw, 1, rwinco, allocation)) {
        status_ = -1;
        korpa::pause();
        return;
    }
    if (nw > 0 && !rows(nw, dir, tab)) return;

    for (int i = 1; i <= nw; ++i) dir(i) *= degree;
    // Directions are compared by tolerance because degrees times a single-precision factor need
    // not equal 0, pi or 2 pi to the last bit.
    if (nw > 0 && !FEQTOL(dir(1), 0.0f)) return fail("Wind force coefficients not given for direction0 degrees");
    int n = nw;
    if (nw > 0 && FEQTOL(dir(nw), TWO_PI_F)) {
        v_.cwin.dir = dir;
        v_.cwin.table = tab;
    } else if (nw > 0 && FEQTOL(dir(nw), PI_F)) {
        // The 180-degree row is shared by both halves: 0, 90, 180 gives nw = 3 and n = 5, for 0,
        // 90, 180, 270, 360. Rows 1 to nw are copied and the rest left to MIRHD2.
        n = 2 * nw - 1;
        v_.cwin.dir = FArray<float>(n);
        v_.cwin.table = FArray<float>(n, ndof_);
        for (int i = 1; i <= nw; ++i) {
            v_.cwin.dir(i) = dir(i);
            for (int j = 1; j <= ndof_; ++j) v_.cwin.table(i, j) = tab(i, j);
        }
        MIRHD2(v_.cwin.dir, v_.cwin.table);
    } else if (nw > 0) {
        return fail("Wind force coefficients not given for direction180 or 360 degrees");
    }
    FArray<float>& d = v_.cwin.dir;
    FArray<float>& t = v_.cwin.table;
    int half = 0;
    for (int i = 1; i <= n && half == 0; ++i)
        if (FEQTOL(d(i), PI_F)) half = i;
    // A table of no rows ends here too, as the tests above apply only when nw is positive.
    if (half == 0) return fail("Wind force coefficients not given for direction180 degrees");

    // half a turn: the former 180-degree row opens the circle at 0 and closes it at 2 pi
    for (int i = 1; i <= n; ++i) d(i) = ANG2PI(d(i) + PI_F);
    // Directions 0, 90, 180, 270, 360 turn into 180, 270, 0, 90, 180. The first and last rows
    // would both lie at 180, so the last is reused to close the circle. Both ends are set
    // outright, not left to the rounding of the turned angle. This must come before the sort,
    // since half and n are positions in the unsorted table.
    d(half) = 0.0f;
    d(n) = TWO_PI_F;
    for (int j = 1; j <= ndof_; ++j) t(n, j) = t(half, j);

    std::vector<int> order(static_cast<std::size_t>(n));
    ORDIDX(n, d.span(), order);
    // The sort reads from copies, because rows moved in place would overwrite others still to be
    // moved. For the five directions above the order is 3, 4, 1, 2, 5.
    const FArray<float> d0 = d, t0 = t;
    for (int i = 1; i <= n; ++i) {
        const int k = order[static_cast<std::size_t>(i - 1)];
        d(i) = d0(k);
        for (int j = 1; j <= ndof_; ++j) t(i, j) = t0(k, j);
    }
}

// Rows 24101 .. 24100 + nw: direction and ndof coefficients (or six of which surge, sway and yaw are
// taken by a 3-degree-of-freedom vessel); the first from the line after 24100, the rest from the unit.
bool WindReader::rows(int nw, FArray<float>& dir, FArray<float>& tab) {
    if (const int s = korpa::read_line(unit_, line_); s != 0) {
        s == IOS_EOF ? end_of_file() : read_failure(s);
        return false;
    }
    // The identifier and the direction are not coefficients: a line of 8 items has 6. The count
    // found in this first row holds for all rows.
    const int n = NITEMS(line_) - 2;
    if (ndof_ == 6 && n != 6) {
        fail("6-DOF LF needs 6 wind force coefficients a row: " + std::string(trimmed(line_)).substr(0, 80));
        return false;
    }
    if (!(n == ndof_ || (ndof_ == 3 && n == 6))) {
        fail("Error reading wind force coefficients");
        return false;
    }
    std::array<double, 7> v{};
    // The tests above leave n at 3 or 6, so the direction and the coefficients fit in the seven
    // places of v.
    const std::span<double> values(v.data(), static_cast<std::size_t>(1 + n));
    for (int i = 1; i <= nw; ++i) {
        int id = 0, got = 0;
        const int s = i == 1 ? korpa::read_row(line_, id, values, got) : korpa::read_row(unit_, id, values, got);
        if (s == IOS_EOF && i > 1) {
            end_of_file();
            return false;
        }
        if (s != 0) {
            read_failure(s);
            return false;
        }
        // Rows must be numbered without gaps, the third as 24103, so a missing or misplaced row is
        // noticed before its numbers are stored.
        if (id != 24100 + i) {
            lines({"ERROR READING WIND FORCE COEFFICIENTS FROM", "INPUT FILE  ( UNIT = " + fmt::I(unit_, 4) + ")",
                   "IDENTIFIER =" + fmt::I(id, 7), "WANTED IDENTIFIER =" + fmt::I(24100 + i, 5)});
            return false;
        }
        last_ = id;
        dir(i) = static_cast<float>(v[0]);
        for (int j = 1; j <= ndof_; ++j) {
            // With six coefficients for three degrees of freedom, j = 3 takes column 6; otherwise
            // column and degree of freedom agree.
            const int column = ndof_ == 3 && n == 6 ? horizontal[static_cast<std::size_t>(j - 1)] : j;
            tab(i, j) = static_cast<float>(v[static_cast<std::size_t>(column)]);
        }
    }
    return true;
}

}  // namespace

void RWINCO(int unit, int dof6, VesselDat& vessel, int msg_unit, int& status) {
    WindReader(unit, dof6, vessel, msg_unit, status).read();
}

}  // namespace pelhor
