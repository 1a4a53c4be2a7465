/*
 * Reads the current force and damping coefficients of a KORPA vessel file into the vessel data.
 * RDRACO scans the file once to tell its layout, rewinds it and takes one of two paths: the
 * present layout is read here record by record, the old one through RDRACO_OLD into tables of
 * fixed capacity. Both paths meet in complete(), which closes the direction tables to a full
 * circle and sets current_flag last. The steps for the present layout pass on a shared line buffer
 * that may hold a record found but not yet used, so their order matters.
 */
#include "vesseldata/current_coefficients.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "model/error_reporter.h"
#include "model/file_admin.h"
#include "numerics/geometry.h"
#include "services/format.h"
#include "services/items.h"
#include "services/text.h"
#include "services/units.h"
#include "vesseldata/korpa_file.h"
#include "vesseldata/mirror_symmetry.h"

namespace pelhor {

namespace {

constexpr std::string_view rdraco = "RDRACO";
constexpr float degree = PI_F / 180.0f;
// Capacity of the old layout's direction tables.
constexpr int old_capacity = 40;
// Directions of the file (degrees turned into radians) are recognised within this tolerance; the
// reader keeps its own rather than the shared one, which the other readers set as they need.
constexpr float direction_tolerance = 1.0e-5f;

// Needed because 180 times the float value of degree need not give PI_F to the last bit.
bool same_direction(float a, float b) { return std::fabs(a - b) < direction_tolerance; }

constexpr std::array<int, 3> horizontal = {1, 2, 6};

// State of one read. The steps return false after reporting their own failure, so a caller just
// returns; line_ carries a record from the step that found it to the step that uses it.
class CurrentReader {
public:
    CurrentReader(int unit, int dof6, VesselDat& v, int msg_unit, int& status)
        : unit_(unit), ndof_(dof6 != 0 ? 6 : 3), v_(v), msg_(msg_unit), status_(status) {}

    void read();

private:
    void present_layout();
    void old_layout();
    bool table(int count, int first_id, std::string_view wrong_identifier, FArray<float>& dir, FArray<float>& tab);
    bool damping();
    bool quadratic_damping(int& id);
    bool linear_damping();
    void complete();
    bool full_circle(DirectionTable& out, const FArray<float>& dir, const FArray<float>& tab, int count);
    // A row of identifier, `lead` leading values and the coefficients (n on the file) into `tab` row i;
    // from the line buffer or the unit.
    bool row(bool from_line, int lead, int n, std::span<float> out);

    // A warning also ends the read with status -1; the severity only goes to the report. The false
    // result lets callers write return fail(...).
    bool fail(std::string_view text, int severity = SEV_ERROR) {
        ERRLIN(rdraco, text, severity);
        status_ = -1;
        return false;
    }
    bool unexpected_end() { return fail("Unexpected end of KORPA-file"); }
    bool wrong_data() { return fail("Wrong data on Korpa file: " + std::string(trimmed(line_)).substr(0, 106)); }
    bool near_line() {
        return fail("KORPA file near line " + std::to_string(last_) + " : Wrong number of coefficients");
    }
    bool next_nonblank() { return korpa::scan_nonblank(unit_, line_) == 0 || unexpected_end(); }

    int unit_, ndof_;
    VesselDat& v_;
    int msg_;
    int& status_;
    std::string line_;
    int last_ = 0;
    // These stay 0 when the file has damping but no coefficient tables; complete() then leaves the
    // tables empty.
    int nq_ = 0, nl_ = 0;
    FArray<float> qdir_, qtab_, ldir_, ltab_;
};

void CurrentReader::read() {
    ERRCLR();
    status_ = 0;
    // Earlier results go first, so that a failure further on cannot leave old coefficients with
    // the flag still set.
    v_.current_flag = 0;
    v_.ccurq.clear();
    v_.ccurl.clear();
    v_.cdmpq_r.coef = FArray<float>(ndof_);
    v_.cdmpl_r.matrix = FArray<float>(ndof_, ndof_);
    v_.cdmpl_r.values = {};
    assign_fixed(v_.ccurd_id, "");
    if (unit_ <= 0) {
        fail("HDX file does not hold current coefficients", SEV_WARNING);
        return;
    }
    // The layout: the present one has a 23000 header or damping records 23500/23504/23601; a wind
    // block after 23501 without them is the old one, as is a file without any of these.
    unit_rewind(unit_);
    // old starts true for a file with none of these records. A file that reaches 24100 without a
    // 23501 before it goes to the present layout.
    bool old = true, seen_23501 = false;
    while (korpa::read_line(unit_, line_) == 0) {
        if (korpa::is_blank(line_)) continue;
        const std::string_view key = std::string_view(line_).substr(0, 5);
        if (key == "23501") seen_23501 = true;
        if (key == "23601" || key == "23504" || key == "23000" || key == "23500") {
            old = false;
            break;
        }
        if (key == "24100") {
            old = seen_23501;
            break;
        }
    }
    unit_rewind(unit_);
    old ? old_layout() : present_layout();
}

void CurrentReader::old_layout() {
    for (;;) {
        if (!next_nonblank()) return;
        int id = 0;
        if (!korpa::identifier(line_, id)) continue;
        last_ = id;
        if (id == 15000) {
            fail("Uncoupled roll + pitch extension no longer supported", SEV_WARNING);
            return;
        }
        if (id == 20000) break;
    }
    if (ndof_ == 6) {
        fail("Old Korpa file type does not contain 6 dof data");
        return;
    }
    // Made at full capacity, since the row counts are not known yet; nq_ and nl_ say afterwards
    // how many rows are filled.
    qdir_ = FArray<float>(old_capacity);
    ldir_ = FArray<float>(old_capacity);
    qtab_ = FArray<float>(old_capacity, 3);
    ltab_ = FArray<float>(old_capacity, 3);
    FArray<float>& q = v_.cdmpq_r.coef;
    FArray<float>& l = v_.cdmpl_r.matrix;
    int st = 0;
    // The damping arguments are elements of the vessel's own arrays, so RDRACO_OLD writes them in
    // place, even when a later record fails.
    RDRACO_OLD(unit_, msg_, old_capacity, old_capacity, nq_, qdir_, qtab_, nl_, ldir_, ltab_, q(1), l(1, 1), q(2),
               l(2, 2), l(2, 3), q(3), l(3, 3), l(3, 2), st);
    if (st != 0) {
        status_ = st;
        return;
    }
    complete();
}

// Skips to the counts record 23100, keeping the identification text on the way; when both 20000
// and 23000 occur, the later one stays.
void CurrentReader::present_layout() {
    assign_fixed(v_.ccurd_id, "");
    for (;;) {
        if (!next_nonblank()) return;
        int id = 0;
        if (!korpa::identifier(line_, id)) continue;
        last_ = id;
        if (id == 20000 || id == 23000) {
            assign_fixed(v_.ccurd_id, korpa::identification(line_));
            continue;
        }
        if (id == 23100) break;
        // Damping records before a 23100 mean a file without current force tables: the damping is
        // read from the line in hand on, and the read counts as complete.
        if (id == 23500 || id == 23600 || id == 23601) {
            if (damping()) complete();
            return;
        }
    }
    std::array<double, 2> counts{};
    int id = 0, got = 0;
    if (korpa::read_row(line_, id, counts, got) != 0) {
        wrong_data();
        return;
    }
    nq_ = korpa::rounded_count(counts[0]);
    nl_ = korpa::rounded_count(counts[1]);
    if (!table(nq_, 23101, "Wrong identifier encountered when reading quadratic current coefficients", qdir_, qtab_) ||
        !table(nl_, 23201, "Wrong identifier encountered when reading linear current coefficients", ldir_, ltab_) ||
        !damping())
        return;
    complete();
}

// The size of out decides what is kept: lead values plus m coefficients, where m may be less than
// the n on the file. lead + n must stay within the 8 values held here.
bool CurrentReader::row(bool from_line, int lead, int n, std::span<float> out) {
    std::array<double, 8> values{};
    const std::span<double> v(values.data(), static_cast<std::size_t>(lead + n));
    int id = 0, got = 0;
    if (from_line) {
        if (korpa::read_row(line_, id, v, got) != 0) return wrong_data();
    } else {
        const int s = korpa::read_row(unit_, id, v, got);
        if (s == IOS_EOF) return unexpected_end();
        if (s != 0) return near_line();
    }
    last_ = id;
    for (int k = 0; k < lead; ++k) out[static_cast<std::size_t>(k)] = static_cast<float>(values[static_cast<std::size_t>(k)]);
    const int m = static_cast<int>(out.size()) - lead;
    for (int j = 1; j <= m; ++j) {
        // Three wanted of six given takes columns 1, 2 and 6. With lead = 1, j = 3 reads values[1
        // + 6 - 1] = values[6], the yaw coefficient; values[0] is the direction.
        const int column = m == 3 && n == 6 ? horizontal[static_cast<std::size_t>(j - 1)] : j;
        out[static_cast<std::size_t>(lead + j - 1)] = static_cast<float>(values[static_cast<std::size_t>(lead + column - 1)]);
    }
    return true;
}

// A table of `count` rows (direction in degrees and the coefficients) whose first row carries first_id.
bool CurrentReader::table(int count, int first_id, std::string_view wrong_identifier, FArray<float>& dir,
                          FArray<float>& tab) {
    if (count <= 0) return true;
    constexpr std::string_view allocation = "Memory allocation error, STAT=";
    if (!korpa::create_table(tab, count, ndof_, rdraco, allocation) ||
        !korpa::create_table(dir, count, 1, rdraco, allocation)) {
        status_ = -1;
        return false;
    }
    if (!next_nonblank()) return false;
    int id = 0;
    if (!korpa::identifier(line_, id)) return wrong_data();
    last_ = id;
    if (id != first_id) return fail(wrong_identifier);
    // Less the identifier and the direction: a first row of 5 items has 3 coefficients, one of 8
    // items has 6. This width then holds for the whole table.
    const int n = NITEMS(line_) - 2;
    if (ndof_ == 6 && n != 6)
        return fail("6-DOF LF needs 6 current coefficients a row: " + std::string(trimmed(line_)).substr(0, 80));
    if (!(n == ndof_ || (ndof_ == 3 && n == 6))) return wrong_data();
    std::array<float, 7> out{};
    const std::span<float> r(out.data(), static_cast<std::size_t>(1 + ndof_));
    // Row 1 is already in line_, where its width was counted; the others come from the unit.
    for (int i = 1; i <= count; ++i) {
        if (!row(i == 1, 1, n, r)) return false;
        dir(i) = out[0] * degree;
        for (int j = 1; j <= ndof_; ++j) tab(i, j) = out[static_cast<std::size_t>(j)];
    }
    return true;
}

// Quadratic damping (23500 and its rows) and the linear damping matrix (23601 ..). The end of the file
// before either only ends the damping part.
bool CurrentReader::damping() {
    // line_ may hold the damping record itself or still a table row; other records are passed over
    // until one of the two starts.
    int id = 0;
    bool have = korpa::identifier(line_, id);
    while (!(have && (id == 23500 || id == 23601))) {
        if (korpa::scan_nonblank(unit_, line_) != 0) return true;
        have = korpa::identifier(line_, id);
    }
    last_ = id;
    if (id == 23500) {
        if (!quadratic_damping(id)) return false;
        // The file has ended, so there is no linear matrix to look for; this is still a success.
        if (id == 0) return true;
    }
    return linear_damping();
}

// id (out): 0 when the file ended at the look-ahead line.
bool CurrentReader::quadratic_damping(int& id) {
    std::array<double, 4> point{};
    int got = 0;
    if (korpa::read_values(line_, point, got) != 0) return wrong_data();
    for (int k = 1; k < got; ++k) v_.cdmpq_r.values[static_cast<std::size_t>(k - 1)] = static_cast<float>(point[static_cast<std::size_t>(k)]);
    std::array<float, 1> value{};
    for (int i = 1; i <= ndof_; ++i) {
        // With one leading value and no coefficients, out takes just the first value of the row.
        if (!row(false, 1, 0, value)) return false;
        v_.cdmpq_r.coef(i) = value[0];
    }
    if (ndof_ == 6) return true;
    // a file of six rows: the third coefficient is the sixth row's (yaw)
    if (korpa::scan_nonblank(unit_, line_) != 0 || !korpa::identifier(line_, id)) {
        id = 0;
        return true;
    }
    // Another record means the file has three rows. It stays in line_ for linear_damping(), which
    // looks there first.
    if (id != 23504) return true;
    // Row 4 (23504) is in hand: this passes over row 5, and the read after it takes row 6, which
    // replaces the third coefficient.
    if (korpa::read_line(unit_, line_) != 0) return unexpected_end();
    std::array<double, 1> yaw{};
    const int s = korpa::read_row(unit_, id, yaw, got);
    if (s == IOS_EOF) return unexpected_end();
    if (s != 0) return wrong_data();
    last_ = id;
    v_.cdmpq_r.coef(3) = static_cast<float>(yaw[0]);
    return true;
}

// Looks at the line in hand before reading on. Reaching 24100 or the end of the file means that
// there is no linear matrix, which is not an error.
bool CurrentReader::linear_damping() {
    int id = 0;
    bool have = korpa::identifier(line_, id);
    while (!(have && id == 23601)) {
        if (have && id == 24100) return true;
        if (korpa::scan_nonblank(unit_, line_) != 0) return true;
        have = korpa::identifier(line_, id);
    }
    last_ = id;
    const int m = NITEMS(line_) - 1;
    if (ndof_ == 6 && m != 6) return near_line();
    if (ndof_ == 3 && m != 3 && m != 6) return wrong_data();
    FArray<float>& l = v_.cdmpl_r.matrix;
    std::array<float, 6> out{};
    const std::span<float> r(out.data(), static_cast<std::size_t>(ndof_));
    for (int i = 1; i <= ndof_; ++i) {
        if (ndof_ == 3 && m == 6 && i == 3) {
            // heave, roll and pitch rows are passed over; the sixth row is yaw
            for (int skip = 0; skip < 3; ++skip)
                if (korpa::read_line(unit_, line_) != 0) return unexpected_end();
        }
        // Row 1 is the line already read. With six columns on the file and three wanted, row()
        // picks columns 1, 2 and 6, so the 3 x 3 matrix gets the surge, sway and yaw part of the 6
        // x 6 one.
        if (!row(i == 1, 0, m, r)) return false;
        for (int j = 1; j <= ndof_; ++j) l(i, j) = out[static_cast<std::size_t>(j - 1)];
    }
    return true;
}

// The table as the program keeps it: given up to 180 degrees it is mirrored to the full circle.
bool CurrentReader::full_circle(DirectionTable& out, const FArray<float>& dir, const FArray<float>& tab, int count) {
    const float last = dir(count);
    int n = 0;
    // The last direction tells the range. 13 directions up to 180 degrees give 2 * 13 - 1 = 25
    // rows: 180 occurs once, and the other 12 get a mirror image.
    if (same_direction(last, PI_F))
        n = 2 * count - 1;
    else if (same_direction(last, TWO_PI_F))
        n = count;
    else
        return fail("Current coefficients must be given for direction 180 deg or 360 deg");
    out.dir = FArray<float>(n);
    out.table = FArray<float>(n, ndof_);
    for (int i = 1; i <= count; ++i) {
        out.dir(i) = dir(i);
        for (int j = 1; j <= ndof_; ++j) out.table(i, j) = tab(i, j);
    }
    if (n > count) MIRHD2(out.dir, out.table);
    return true;
}

// Last step of both layouts, run once the tables and the damping are read. Tables with a count of
// 0 stay empty.
void CurrentReader::complete() {
    if (nq_ > 0 && !full_circle(v_.ccurq, qdir_, qtab_, nq_)) return;
    if (nl_ > 0 && !full_circle(v_.ccurl, ldir_, ltab_, nl_)) return;
    const FArray<float>& d = v_.ccurq.dir;
    for (int i = 2; i <= d.size1(); ++i)
        if (!(d(i) > d(i - 1))) {
            fail("Direction of current coefficients are not given in increasing order");
            return;
        }
    // Set last: a table may already be stored when a check above fails, so users of the vessel
    // data must go by this flag.
    v_.current_flag = 1;
}

}  // namespace

void RDRACO(int unit, int dof6, VesselDat& vessel, int msg_unit, int& status) {
    CurrentReader(unit, dof6, vessel, msg_unit, status).read();
}

// ---- the old layout

namespace {

constexpr std::string_view old_return = "***  ERROR RETURN FROM RDRACO_OLD  ***";
// Multiplying by it turns degrees into radians; dividing by it turns a coefficient per degree into
// one per radian.
constexpr float old_degree = 0.017453292f;

// Reads checked records of the old layout and reports failures on the message unit. A failure sets
// status 1, and success leaves status alone.
class OldCurrentReader {
public:
    OldCurrentReader(int unit, int msg_unit, int& status) : unit_(unit), msg_(msg_unit), status_(status) {}

    // One record of an identifier and values from the file: false after the error lines (end of
    // file, read failure, wrong identifier, checked in that order).
    bool record(int expected, std::span<double> values) {
        int id = 0, got = 0;
        const int s = korpa::read_row(unit_, id, values, got);
        if (s == IOS_EOF) return end_of_file();
        if (s != 0) return read_failure(s);
        if (id != expected) {
            error({"ERROR READING CURRENT FORCE COEFFICIENTS FROM", "INPUT FILE  ( UNIT = " + fmt::I(unit_, 4) + ")",
                   "IDENTIFIER =" + fmt::I(id, 7), "WANTED IDENTIFIER =" + fmt::I(expected, 5)});
            return false;
        }
        last_ = id;
        return true;
    }
    bool end_of_file() {
        error({"ERROR CAUSED BY END OF INPUT FILE", "UNIT=" + fmt::I(unit_, 4) + " LAST IDENTIFIER : " + fmt::I(last_, 6)});
        return false;
    }
    bool read_failure(int iostat) {
        error({"UNIT=" + fmt::I(unit_, 4) + " IOSTAT=" + fmt::I(iostat, 5)});
        return false;
    }
    void error(std::initializer_list<std::string> lines, bool open = true) {
        korpa::error_lines(msg_, lines, old_return, false, open);
        status_ = 1;
    }
    void return_line() {
        unit_write(msg_, "   " + std::string(old_return));
        status_ = 1;
    }
    int last() const { return last_; }
    void set_last(int id) { last_ = id; }

private:
    int unit_, msg_;
    int& status_;
    int last_ = 0;
};

}  // namespace

void RDRACO_OLD(int unit, int msg_unit, int capq, int capl, int& nq, FArray<float>& qdir, FArray<float>& qcoef,
                int& nl, FArray<float>& ldir, FArray<float>& lcoef, float& q1, float& l11, float& q2, float& l22,
                float& l23, float& q3, float& l33, float& l32, int& status) {
    OldCurrentReader r(unit, msg_unit, status);
    // the tables hold no more rows than the caller made room for
    capq = std::min({capq, qdir.size1(), qcoef.size1()});
    capl = std::min({capl, ldir.size1(), lcoef.size1()});
    // Tables with fewer than three columns get capacity 0, so a count above 0 is refused before a
    // row is written.
    if (qcoef.size2() < 3 || lcoef.size2() < 3) capq = capl = 0;

    std::string name(72, ' '), prompt(80, ' '), line;
    int type = 0, nrec = 0, st = 0;
    FILADM(FILADM_REWIND, 3, unit, 0, name, type, nrec, prompt, msg_unit, st);
    if (st >= 0) FILADM(FILADM_BACKSPACE, 3, unit, 0, name, type, nrec, prompt, msg_unit, st);
    if (st < 0) return r.return_line();

    int s = unit_read_fixed(unit, line, 72);  // the file's title: not kept
    if (s > 0) return (void)r.read_failure(s);

    // the counts record, found by its identifier in columns 1 to 5
    for (int lines = 0; lines < 999999; ++lines) {
        s = korpa::read_line(unit, line);
        if (s == IOS_EOF) return (void)r.end_of_file();
        int id = 0;
        if (s != 0 || !korpa::fixed_identifier(line, id)) continue;
        r.set_last(id);
        if (id == 23100) break;
    }
    // The search read record 23100 as text; stepping back lets record() read it again for its two
    // counts.
    unit_backspace(unit);
    std::array<double, 4> v{};
    if (!r.record(23100, std::span<double>(v.data(), 2))) return;
    nq = korpa::truncated_count(v[0]);
    nl = korpa::truncated_count(v[1]);
    if (nq > capq) return r.error({"NDIRCU =" + fmt::I(nq, 5) + "   MAX. NDIRCU =" + fmt::I(capq, 5)}, false);
    if (nl > capl) return r.error({"NDIRLI=" + fmt::I(nl, 5) + "   MAX. NDIRLI =" + fmt::I(capl, 5)}, false);

    for (int i = 1; i <= nq; ++i) {
        // The identifiers must run on without a gap: row 3 has to be 23103.
        if (!r.record(23100 + i, v)) return;
        qdir(i) = static_cast<float>(v[0]) * old_degree;
        for (int j = 1; j <= 3; ++j) qcoef(i, j) = static_cast<float>(v[static_cast<std::size_t>(j)]);
    }
    if (nl <= 0) {
        // no linear coefficients: a table of zeros from 0 to 180 degrees
        if (capl < 2) return r.error({"NDIRLI=" + fmt::I(2, 5) + "   MAX. NDIRLI =" + fmt::I(capl, 5)}, false);
        // Ending at pi, this table counts as a half circle, which full_circle() completes to 3
        // rows.
        nl = 2;
        ldir(1) = 0.0f;
        ldir(2) = PI_F;
        for (int i = 1; i <= 2; ++i)
            for (int j = 1; j <= 3; ++j) lcoef(i, j) = 0.0f;
    } else {
        for (int i = 1; i <= nl; ++i) {
            if (!r.record(23200 + i, v)) return;
            ldir(i) = static_cast<float>(v[0]) * old_degree;
            for (int j = 1; j <= 3; ++j) lcoef(i, j) = static_cast<float>(v[static_cast<std::size_t>(j)]);
        }
    }

    // surge, sway and yaw damping; the couplings are optional (the next record's identifier read
    // in their place is given back)
    if (!r.record(23501, std::span<double>(v.data(), 2))) return;
    q1 = static_cast<float>(v[0]);
    l11 = static_cast<float>(v[1]);
    if (!r.record(23502, std::span<double>(v.data(), 3))) return;
    q2 = static_cast<float>(v[0]);
    l22 = static_cast<float>(v[1]);
    // When 23502 holds two values, the read runs on into the next record and v[2] becomes its
    // identifier 23503. The coupling is then 0, and the step back keeps record 23503 for the next
    // read.
    float coupling = static_cast<float>(v[2]);
    if (std::round(v[2]) == 23503.0) {
        coupling = 0.0f;
        unit_backspace(unit);
    }
    // The sway force per yaw rate is given per degree: 2 becomes about 114.6 per radian.
    l23 = coupling / old_degree;
    if (!r.record(23503, std::span<double>(v.data(), 3))) return;
    // The square of the yaw rate needs the conversion twice, a factor of about 3282.8.
    q3 = static_cast<float>(v[0]) / (old_degree * old_degree);
    l33 = static_cast<float>(v[1]) / old_degree;
    coupling = static_cast<float>(v[2]);
    // The same run-on as after 23502; here the next record can be 23504 or 24100.
    if (std::trunc(v[2]) == 24100.0 || std::round(v[2]) == 23504.0) {
        coupling = 0.0f;
        unit_backspace(unit);
    }
    // Yaw moment per sway velocity: there is no angle in its unit, so nothing to convert.
    l32 = coupling;
    korpa::pause();
}

}  // namespace pelhor
