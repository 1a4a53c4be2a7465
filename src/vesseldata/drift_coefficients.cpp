/*
 * Fills the vessel's wave-drift item from a KORPA, WAMIT or HDX file and brings the coefficients
 * to the program's headings and signs. RWACOF clears the item, runs the one reader that the kind
 * selects and then moves the result in. The KORPA reader returns a full circle in the file's own
 * headings, which is then turned by half a circle and sorted. The other two formats are read in
 * two calls, one for the sizes and one for the data, and share conventions(), which closes, turns
 * or mirrors the circle. The float comparisons rest on a shared tolerance that must be set
 * beforehand.
 */
#include "vesseldata/drift_coefficients.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "dialogue/lines.h"
#include "model/error_reporter.h"
#include "numerics/geometry.h"
#include "numerics/tolerance.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"
#include "vesseldata/hdx_readers.h"
#include "vesseldata/korpa_file.h"
#include "vesseldata/mirror_symmetry.h"

namespace pelhor {

namespace {

using Damping = std::array<FArray<float>, 3>;

constexpr std::string_view rwacof = "RWACOF";
constexpr std::string_view rwckor = "RWCKOR";
constexpr std::string_view rwacof_return = "*** ERROR RETURN FROM RWACOF ***";
// The wave-drift table has a row per frequency and direction in the file; more than this cannot be a
// vessel file, and is refused before anything is allocated.
constexpr long long max_rows = 1000000;

// The blank- or comma-separated words of a line.
std::vector<std::string_view> words(std::string_view line) {
    // The words are views into the caller's line and hold only until that line is read anew.
    std::vector<std::string_view> w;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == ',' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != ',' && line[i] != '\t') ++i;
        if (i > start) w.push_back(line.substr(start, i - start));
    }
    return w;
}

// Sizes a damping table, zero-filled.
void size_damping(Damping& d, int nf, int nd, int ndof) {
    for (auto& t : d) t.resize(nf, nd, ndof);
}

// The KORPA reader's state for one call.
class KorpaDrift {
public:
    // The results go straight into the caller's arrays through references, so after a failure
    // these may hold part of a table.
    KorpaDrift(int unit, int dof6, FArray<float>& coef, FArray<float>& dir, FArray<float>& freq, Damping& damp,
               int& state, std::string& ident, int msg, int& status)
        : unit_(unit), ndof_(dof6 != 0 ? 6 : 3), coef_(coef), dir_(dir), freq_(freq), damp_(damp), state_(state),
          ident_(ident), msg_(msg), status_(status) {}
    void read();

private:
    bool next_line() {
        const int s = unit_read(unit_, line_);
        if (s == 0) return true;
        s == IOS_EOF ? end_of_file() : read_error(s);
        return false;
    }
    // One row of an identifier and values.size() numbers from the next line; false after the failure.
    bool row(int& id, std::span<double> values) {
        if (!next_line()) return false;
        int got = 0;
        if (const int s = korpa::read_row(line_, id, values, got); s != 0) {
            read_error(s);
            return false;
        }
        last_ = id;
        return true;
    }
    // A list of n values over the records first + 1, first + 2, ...
    bool list(int first, int n, std::vector<double>& values);
    void lines(std::initializer_list<std::string> text) {
        korpa::error_lines(msg_, text, rwacof_return, true);
        status_ = -1;
    }
    void read_error(int iostat) {
        lines({"ERROR READING INPUT KORPA FILE", "UNIT =" + fmt::I(unit_, 4) + " IOSTAT =" + fmt::I(iostat, 5),
               "AT OR NEAR IDENTIFIER = " + fmt::I(last_, 7)});
    }
    void wrong_identifier(int got, int expected) {
        lines({"ERROR READING DRIFT COEFFICIENTS FROM", "INPUT KORPA FILE ( UNIT = " + fmt::I(unit_, 4) + ")",
               "IDENTIFIER =" + fmt::I(got, 7), "EXPECTED IDENTIFIER =" + fmt::I(expected, 5)});
    }
    void end_of_file() {
        lines({"ERROR CAUSED BY END OF INPUT KORPA FILE",
               "UNIT =" + fmt::I(unit_, 4) + "  LAST IDENTIFIER : " + fmt::I(last_, 6)});
    }
    void direction_failure() {
        ERRLIN(rwckor, "Directions 0, 180 or 360 of wave drift coefficients are missing", SEV_ERROR);
        status_ = -1;
    }

    int unit_, ndof_;
    FArray<float>& coef_;
    FArray<float>& dir_;
    FArray<float>& freq_;
    Damping& damp_;
    int& state_;
    std::string& ident_;
    int msg_;
    int& status_;
    std::string line_;
    // Identifier last read, quoted in the error lines to show where in the file the reading
    // stopped.
    int last_ = 0;
};

// Five values a record, with the rest on the last one: n = 12 gives three records of 5, 5 and 2
// values, with identifiers first + 1 to first + 3.
bool KorpaDrift::list(int first, int n, std::vector<double>& values) {
    values.assign(static_cast<std::size_t>(n), 0.0);
    for (int r = 1; 5 * (r - 1) < n; ++r) {
        const int m = std::min(5, n - 5 * (r - 1));
        int id = 0;
        if (!row(id, std::span<double>(values).subspan(static_cast<std::size_t>(5 * (r - 1)), static_cast<std::size_t>(m))))
            return false;
        // A missing or misplaced record would shift the values unnoticed, so the identifier must
        // match.
        if (id != first + r) {
            wrong_identifier(id, first + r);
            return false;
        }
    }
    return true;
}

void KorpaDrift::read() {
    status_ = 0;
    ERRCLR();
    // FEQTOL compares within this shared tolerance, which also stays in force for the comparison
    // in DriftRead::korpa() after this read.
    FEQSET(1.0e-3f);
    freq_.clear();
    dir_.clear();
    coef_.clear();
    for (auto& d : damp_) d.clear();
    state_ = 0;
    unit_rewind(unit_);
    for (;;) {
        // The drift block starts at 40000. Not finding it, or failing to read a line on the way,
        // is reported as an end of file.
        if (korpa::scan_line(unit_, line_) != 0) return end_of_file();
        int id = 0;
        if (!korpa::identifier(line_, id)) continue;
        last_ = id;
        if (id == 15000) {
            ERRLIN("RMAKOR", "Uncoupled roll + pitch extension no  longer supported", SEV_ERROR);
            status_ = -1;
            return;
        }
        if (id == 40000) break;
    }
    assign_fixed(ident_, korpa::identification(line_));

    if (!next_line()) return;
    const std::vector<std::string_view> w = words(line_);
    long long id = 0;
    double nf_read = 0.0, nd_read = 0.0;
    if (w.size() < 3 || !parse_integer(w[0], id) || !parse_real(w[1], nf_read) || !parse_real(w[2], nd_read))
        return read_error(IOS_LIST_SYNTAX);
    // The clamp keeps the number within int and within the seven columns it is printed in.
    if (id != 40100) return wrong_identifier(static_cast<int>(std::clamp<long long>(id, -999999, 9999999)), 40100);
    last_ = 40100;
    // the word is read into nine characters, as the file's writer spells it in any letter case
    if (w.size() >= 4 && UPCASE(w[3].substr(0, std::min<std::size_t>(9, w[3].size()))) == "DAMPCOEFF") state_ = 1;
    const int nf = korpa::rounded_count(nf_read), nd = korpa::rounded_count(nd_read);
    if (nf < 2) {
        ERRLIN(rwckor, " Wrong number of frequencies read from file: " + fmt::I(nf, 12), SEV_ERROR);
        korpa::pause();
        status_ = -1;
        return;
    }
    if (nd < 1) return direction_failure();
    // The product is taken in long long, since two int counts could overflow before the
    // comparison.
    if (static_cast<long long>(nf) * nd > max_rows) {
        ERRLIN(rwckor, "Wave drift coefficient table of " + std::to_string(nf) + " x " + std::to_string(nd) +
                           " is beyond the limit", SEV_ERROR);
        status_ = -1;
        return;
    }

    std::vector<double> f, d;
    if (!list(40200, nf, f) || !list(40300, nd, d)) return;
    // Still in degrees here. The first direction must be 0 and the last 180 or 360; 13 directions
    // up to 180 make nt = 25.
    const float first = static_cast<float>(d.front()), last = static_cast<float>(d.back());
    int nt = 0;
    if (!FEQTOL(first, 0.0f)) return direction_failure();
    if (FEQTOL(last, 180.0f))
        nt = 2 * nd - 1;
    else if (FEQTOL(last, 360.0f))
        nt = nd;
    else
        return direction_failure();

    freq_.resize(nf);
    for (int i = 1; i <= nf; ++i) freq_(i) = static_cast<float>(f[static_cast<std::size_t>(i - 1)]);
    dir_.resize(nt);
    // This sets just the nd directions of the file; when nt is larger, MIRHD3 supplies the rest at
    // the end.
    for (int j = 1; j <= nd; ++j) dir_(j) = static_cast<float>(d[static_cast<std::size_t>(j - 1)]) * 3.1415927f / 180.0f;
    coef_.resize(nf, nt, ndof_);
    if (state_ == 1) size_damping(damp_, nf, nt, ndof_);

    // The coefficient rows: ndof values each, or in the 3-degree-of-freedom analysis six of which
    // surge, sway and yaw are taken when the first row holds six.
    std::array<double, 9> v{};
    // Decided once from the first row and then used for the whole table: 7 numbers, the identifier
    // and six values, widen the rows to 6.
    int width = ndof_;
    for (int j = 1; j <= nd; ++j)
        for (int i = 1; i <= nf; ++i) {
            if (!next_line()) return;
            if (i == 1 && j == 1) {
                std::array<double, 16> all{};
                int got = 0;
                if (const int s = korpa::read_values(line_, all, got); s == korpa::IOS_NOT_HELD) return read_error(s);
                if (ndof_ == 3 && got == 7) width = 6;
            }
            int row_id = 0, got = 0;
            if (const int s = korpa::read_row(line_, row_id, std::span<double>(v.data(), static_cast<std::size_t>(width)), got);
                s != 0)
                return read_error(s);
            last_ = row_id;
            for (int c = 1; c <= ndof_; ++c) {
                const int column = width == 6 && ndof_ == 3 ? (c == 3 ? 6 : c) : c;
                coef_(i, j, c) = static_cast<float>(v[static_cast<std::size_t>(column - 1)]);
            }
        }

    // The damping: per frequency and direction three rows (surge, sway, yaw force) of three values
    // (surge, sway, yaw velocity); the program's 3-degree-of-freedom writer puts a group on one line.
    if (state_ == 1) {
        // The third force is yaw, component 3 or 6. In a table of 6 components heave, roll and
        // pitch keep the zeros from size_damping().
        const std::array<int, 3> force_row = {1, 2, ndof_};
        bool one_line = false;
        for (int j = 1; j <= nd; ++j)
            for (int i = 1; i <= nf; ++i) {
                // The limit is tested anew after each pass: when the first line turns out to hold
                // the whole group, the loop ends after that line.
                for (int r = 0; r < (one_line ? 1 : 3); ++r) {
                    if (!next_line()) return;
                    if (i == 1 && j == 1 && r == 0) {
                        std::array<double, 16> all{};
                        int got = 0;
                        if (const int s = korpa::read_values(line_, all, got); s == korpa::IOS_NOT_HELD) return read_error(s);
                        one_line = got == 10;
                    }
                    const std::size_t n = one_line ? 9 : 3;
                    int row_id = 0, got = 0;
                    if (const int s = korpa::read_row(line_, row_id, std::span<double>(v.data(), n), got); s != 0)
                        return read_error(s);
                    last_ = row_id;
                    for (std::size_t q = 0; q < n; ++q) {
                        // The velocity picks the table and the force the component. On a one-line
                        // group q = 5 gives 5 / 3 = 1, the sway force, and 5 % 3 = 2, the yaw
                        // velocity.
                        const int force = force_row[one_line ? q / 3 : static_cast<std::size_t>(r)];
                        damp_[q % 3](i, j, force) = static_cast<float>(v[q]);
                    }
                }
            }
    }

    if (nt > nd) {
        // This call covers the directions and the force coefficients. A damping value depends on a
        // force and a velocity, each with its own sign, so it is mirrored separately below.
        MIRHD3(dir_, coef_);
        if (state_ == 1) {
            constexpr std::array<float, 3> sign = {1, -1, -1};
            const std::array<int, 3> force_row = {1, 2, ndof_};
            // Direction j goes to 2 * nd - j: with nd = 13, row 1 (0 degrees) goes to row 25 (360)
            // and row 12 to row 14, while row 13 (180) is its own image.
            for (int j = 1; j <= nd - 1; ++j)
                for (int a = 0; a < 3; ++a)
                    for (int k = 0; k < 3; ++k)
                        for (int i = 1; i <= nf; ++i) {
                            const int c = force_row[static_cast<std::size_t>(a)];
                            // Sway and yaw change sign in the mirror, both as force and as
                            // velocity: the sway force from surge velocity flips, the sway force
                            // from yaw velocity keeps its sign.
                            damp_[static_cast<std::size_t>(k)](i, 2 * nd - j, c) =
                                sign[static_cast<std::size_t>(a)] * sign[static_cast<std::size_t>(k)] *
                                damp_[static_cast<std::size_t>(k)](i, j, c);
                        }
        }
    }
}

// What RWACOF does with one read; writes the item only on success.
class DriftRead {
public:
    DriftRead(int kind, int dof6, VesselDat& v, const WamitParameters& w, int& state, const UnitList& units,
              int& status)
        : kind_(kind), ndof_(dof6 != 0 ? 6 : 3), dof6_(dof6), v_(v), w_(w), state_(state), u_(units),
          status_(status) {}
    void read();

private:
    bool korpa();
    bool wamit();
    bool hdx();
    bool conventions(FArray<float>& work, FArray<float>& wdir, Damping* wdamp, int nf, int n);
    void fail(std::string_view text) {
        PELERR(rwacof, std::nullopt, fixed(text, 80), SEV_ERROR, u_(11));
        status_ = -1;
    }
    void store(int j, const FArray<float>& work, int s, const std::array<float, 6>& sign);

    // 1 selects KORPA and 3 WAMIT; other values go to HDX.
    int kind_, ndof_, dof6_;
    VesselDat& v_;
    const WamitParameters& w_;
    int& state_;
    const UnitList& u_;
    int& status_;
    // Results are built here and moved to the vessel at the end, so a failed read leaves the
    // cleared item empty.
    FArray<float> coef_, dir_, freq_;
    Damping damp_;
    std::string ident_ = std::string(vessel_id_length, ' ');
};

bool DriftRead::korpa() {
    RWCKOR(u_(3), dof6_, coef_, dir_, freq_, damp_, state_, ident_, u_(2), status_);
    if (status_ != 0) return false;
    const int nf = freq_.size1(), n = dir_.size1();
    int head = 0;
    for (int j = 1; j <= n && head == 0; ++j)
        if (FEQTOL(dir_(j), PI_F)) head = j;
    if (head == 0) {
        fail("Wave drift coefficients not given for 180 deg direction");
        return false;
    }
    // KORPA measures directions half a turn from the program: its 180 degrees open the circle at 0
    // and close it at 2 pi
    for (int j = 1; j <= n; ++j) dir_(j) = ANG2PI(PI_F + dir_(j));
    // Set exactly, as rounding could leave the sum just under 2 pi. The last row (360 degrees)
    // repeats the first (0), so it can be given up for the closing copy of row head: 0, 90, 180,
    // 270, 360 become pi, 3 pi/2, 0, pi/2 and 2 pi.
    dir_(head) = 0.0f;
    dir_(n) = TWO_PI_F;
    for (int c = 1; c <= ndof_; ++c)
        for (int f = 1; f <= nf; ++f) {
            coef_(f, n, c) = coef_(f, head, c);
            if (state_ == 1)
                for (auto& d : damp_) d(f, n, c) = d(f, head, c);
        }
    std::vector<int> index(static_cast<std::size_t>(n));
    SRTIDX(dir_.span(), index);
    // Copies are needed because the reordering overwrites rows that are still to be read.
    const FArray<float> d0 = dir_, c0 = coef_;
    const Damping b0 = damp_;
    for (int j = 1; j <= n; ++j) {
        const int s = index[static_cast<std::size_t>(j - 1)];
        dir_(j) = d0(s);
        for (int c = 1; c <= ndof_; ++c)
            for (int f = 1; f <= nf; ++f) {
                coef_(f, j, c) = c0(f, s, c);
                if (state_ == 1)
                    for (std::size_t k = 0; k < 3; ++k) damp_[k](f, j, c) = b0[k](f, s, c);
            }
    }
    // Without damping on the file the tables are still sized to the grid, as zeros, so the item
    // keeps one shape.
    if (state_ != 1) size_damping(damp_, nf, n, ndof_);
    return true;
}

// Turns the work order (heading, frequency, component) into the order of coef_ (frequency,
// heading, component), with one sign per component; s is the heading row in work and j the one in
// coef_.
void DriftRead::store(int j, const FArray<float>& work, int s, const std::array<float, 6>& sign) {
    for (int c = 1; c <= ndof_; ++c)
        for (int f = 1; f <= freq_.size1(); ++f)
            coef_(f, j, c) = sign[static_cast<std::size_t>(c - 1)] * work(s, f, c);
}

// The first pass counts periods and headings, the second reads into tables of that size. RWCWAM
// sets status on failure and leaves it alone otherwise, so the tests rely on the 0 from read().
bool DriftRead::wamit() {
    state_ = 0;
    wamit::Grid grid;
    FArray<float> work, wdir;
    const int msg = u_(2);
    RWCWAM(u_(3), msg, 1, w_.length_scale, w_.gravity, w_.density, grid, ndof_, freq_, wdir, work, ident_, status_);
    if (status_ != 0) {
        fail("Error in reading drift force coeff. from WAMIT file");
        return false;
    }
    const int nf = grid.periods;
    int n = grid.headings;
    if (n >= 1) {
        // One heading more than the file has: conventions() may need the room to close the circle.
        work.resize(n + 1, nf, ndof_);
        wdir.resize(n + 1);
        freq_.resize(nf);
        RWCWAM(u_(3), msg, 2, w_.length_scale, w_.gravity, w_.density, grid, ndof_, freq_, wdir, work, ident_, status_);
        if (status_ != 0) return false;
    }
    const std::string shown(trimmed(ident_));
    TEPUWBL(1, 1, 1, std::span<const std::string>(&shown, 1));
    return conventions(work, wdir, nullptr, nf, n);
}

// Asks for the body, then calls RWDCHDX for the sizes nf and n and again for the data. The second
// call returns its sizes in nf2 and n2, so those of the first stay as they are.
bool DriftRead::hdx() {
    state_ = 0;
    const int body = ask_body_number();
    FArray<float> work, wdir;
    Damping wdamp;
    std::array<std::string, 4> msg;
    std::string text(vessel_id_length, ' ');
    int flag = 0, nf = 0, n = 0, lt = 0, st = 0;
    // Shows the messages and makes sure that the status is negative, since a positive one from the
    // second call is a failure too.
    auto failed = [&](int status) {
        write_hdx_messages(u_(11), text.substr(0, static_cast<std::size_t>(std::clamp(lt, 0, 132))), msg);
        korpa::pause();
        status_ = status < 0 ? status : -1;
        return false;
    };
    RWDCHDX(work, wdamp, flag, freq_, wdir, body, 1, 1, ndof_, nf, n, lt, text, msg, st);
    if (st < 0) return failed(st);
    int nf2 = 0, n2 = 0;
    msg.fill(std::string(80, ' '));
    RWDCHDX(work, wdamp, flag, freq_, wdir, body, nf, n + 1, ndof_, nf2, n2, lt, text, msg, st);
    // a body that is not there, or lists that do not fit, are failures like a damaged file
    if (st != 0) return failed(st);
    // the reading call has filled the list, and a resize would clear it: only an empty list is resized
    if (freq_.size1() != nf) freq_.resize(nf);
    assign_fixed(ident_, text.substr(0, static_cast<std::size_t>(std::clamp(lt, 0, 132))));
    const std::string shown(trimmed(ident_));
    TEPUWBL(1, 1, 1, std::span<const std::string>(&shown, 1));
    // A negative flag is not a failure: its messages are shown and the coefficients are used
    // without damping.
    if (flag < 0) {
        std::vector<std::string> lines;
        for (const auto& l : msg)
            if (!trimmed(l).empty()) lines.emplace_back(trimmed(l));
        TEPUWBL(1, 1, static_cast<int>(lines.size()), lines);
    }
    state_ = flag == 1 ? 1 : 0;
    const bool done = conventions(work, wdir, state_ == 1 ? &wdamp : nullptr, nf, n);
    if (!done) state_ = 0;
    return done;
}

// The notices, the heading range and the program's heading and sign conventions of work
// coefficients (heading, frequency, component) of n headings ascending in the file's convention,
// and of the work damping when there is one.
bool DriftRead::conventions(FArray<float>& work, FArray<float>& wdir, Damping* wdamp, int nf, int n) {
    // Just exact zeros in heave, roll and pitch at every frequency and heading bring the notice,
    // and the read goes on after it.
    if (ndof_ == 6 && n >= 1) {
        bool none = true;
        for (int c = 3; c <= 5; ++c)
            for (int f = 1; f <= nf; ++f)
                for (int s = 1; s <= n; ++s) none = none && work(s, f, c) == 0.0f;
        if (none) {
            const std::string warning[2] = {" Warning: Wave-drift coefficients are not available for",
                                            "          heave, roll and pitch"};
            TEPUWBL(1, 1, 2, warning);
            unit_write(u_(4), "");
            for (const auto& l : warning) unit_write(u_(4), "        " + l);
            unit_write(u_(4), "");
        }
    }
    korpa::pause();

    // the heading range the file gives, from its last heading
    int range = 0, nt = 0;
    // The last heading decides: 7 headings up to 90 degrees make nt = 4 * 7 - 3 = 25, and 13 up to
    // 180 make 2 * 13 - 1 = 25. Without headings the last branch refuses the file.
    const float d = n >= 1 ? wdir(n) : 0.0f;
    if (n >= 1 && FEQTOL(d, PI_F / 2.0f)) {
        range = 2;
        nt = 4 * n - 3;
    } else if (n >= 1 && FEQTOL(d, PI_F)) {
        range = 1;
        nt = 2 * n - 1;
    } else if (n >= 1 && FEQTOL(d, TWO_PI_F)) {
        nt = n;
    } else if (n >= 2 && d > PI_F && d < TWO_PI_F && FEQTOL(wdir(1), 0.0f)) {
        // the circle closes with the first heading's coefficients, which only a first heading 0 can give
        wdir(n + 1) = TWO_PI_F;
        // Headings 0 to 345 in steps of 15, for example, get a 25th at 360 degrees, held in the
        // spare row of the work arrays.
        for (int c = 1; c <= ndof_; ++c)
            for (int f = 1; f <= nf; ++f) {
                work(n + 1, f, c) = work(1, f, c);
                if (wdamp)
                    for (auto& w : *wdamp) w(n + 1, f, c) = w(1, f, c);
            }
        nt = ++n;
    } else {
        fail("Wave drift coefficients not given for 180 deg direction");
        return false;
    }
    coef_.resize(nf, nt, ndof_);
    dir_.resize(nt);
    size_damping(damp_, nf, nt, ndof_);
    // damping (force i, velocity k): the sign of force component i times that of velocity component k
    // (surge, sway, yaw) of the same step
    auto store_damping = [&](int j, int s, const std::array<float, 6>& sign, const std::array<float, 3>& tau) {
        if (!wdamp) return;
        for (std::size_t k = 0; k < 3; ++k)
            for (int c = 1; c <= ndof_; ++c)
                for (int f = 1; f <= nf; ++f)
                    damp_[k](f, j, c) = sign[static_cast<std::size_t>(c - 1)] * tau[k] * (*wdamp)[k](s, f, c);
    };

    if (range == 0) {
        // the file's headings run the other way round and its axes are turned about the longitudinal axis
        FArray<float> turned(n);
        for (int j = 1; j <= n; ++j) turned(j) = ANG2PI(TWO_PI_F - wdir(j));
        // Headings 0 and 2 pi fall together at the seam. The first is put at the upper end and the
        // last at 0, so 0, 90, 180, 270, 360 become 360, 270, 180, 90, 0 and each end occurs once.
        if (FEQTOL(turned(1), 0.0f)) turned(1) = TWO_PI_F;
        if (FEQTOL(turned(n), TWO_PI_F)) turned(n) = 0.0f;
        std::vector<int> index(static_cast<std::size_t>(n));
        SRTIDX(turned.span(), index);
        // Turned about the longitudinal axis, sway and heave and the moments of pitch and yaw
        // change sign; surge and roll do not. With three components the third is yaw.
        const std::array<float, 6> sign = ndof_ == 3 ? std::array<float, 6>{1, -1, -1, 0, 0, 0}
                                                     : std::array<float, 6>{1, -1, -1, 1, -1, -1};
        for (int j = 1; j <= n; ++j) {
            const int s = index[static_cast<std::size_t>(j - 1)];
            dir_(j) = turned(s);
            store(j, work, s, sign);
            store_damping(j, s, sign, {1, -1, -1});
        }
        return true;
    }
    // a half or quarter circle keeps its headings and is completed by mirror symmetry
    const std::array<float, 6> axes = ndof_ == 3 ? std::array<float, 6>{1, 1, 1, 0, 0, 0}
                                                 : std::array<float, 6>{1, 1, -1, -1, -1, 1};
    // With 6 components, axes turns the sign of heave, roll and pitch. The mirror below works from
    // these stored values, so the signs must be in place first.
    for (int j = 1; j <= n; ++j) {
        dir_(j) = wdir(j);
        store(j, work, j, axes);
        store_damping(j, j, axes, {1, 1, 1});
    }
    // Row n lies on the mirror axis and is not copied. n is captured by reference and grows to 2 *
    // n - 1, so a quarter circle of 7 headings becomes 13 with base pi and then 25 with base 2 pi;
    // in the first step row 6 (75 degrees) gives row 8 (105).
    auto mirror = [&](float base, const std::array<float, 6>& sign, const std::array<float, 3>& tau) {
        for (int i = 1; i <= n - 1; ++i) {
            const int to = 2 * n - i;
            dir_(to) = base - dir_(i);
            for (int c = 1; c <= ndof_; ++c)
                for (int f = 1; f <= nf; ++f) {
                    coef_(f, to, c) = sign[static_cast<std::size_t>(c - 1)] * coef_(f, i, c);
                    if (wdamp)
                        for (std::size_t k = 0; k < 3; ++k)
                            damp_[k](f, to, c) = sign[static_cast<std::size_t>(c - 1)] * tau[k] * damp_[k](f, i, c);
                }
        }
        n = 2 * n - 1;
    };
    // Bow and stern change places: surge, pitch and yaw change sign. This must come before the
    // other mirror, which needs the half circle complete.
    if (range == 2)
        mirror(PI_F, ndof_ == 3 ? std::array<float, 6>{-1, 1, -1, 0, 0, 0} : std::array<float, 6>{-1, 1, 1, 1, -1, -1},
               {-1, 1, -1});
    // Port and starboard change places: sway, roll and yaw change sign.
    mirror(TWO_PI_F, ndof_ == 3 ? std::array<float, 6>{1, -1, -1, 0, 0, 0} : std::array<float, 6>{1, -1, 1, -1, 1, -1},
           {1, -1, -1});
    return true;
}

void DriftRead::read() {
    status_ = 0;
    state_ = 0;
    v_.cwad.dir.clear();
    v_.cwad.fre.clear();
    v_.cwad.coef.clear();
    for (auto& d : v_.cwad.damping) d.clear();
    // Set for the heading checks in conventions(); on the KORPA path RWCKOR replaces it by its own
    // wider one.
    FEQSET(1.0e-4f);
    // Whatever status a failing reader left, the caller gets -1 and damping state 0.
    if (!(kind_ == 3 ? wamit() : (kind_ == 1 ? korpa() : hdx()))) {
        status_ = -1;
        state_ = 0;
        return;
    }
    v_.cwad.dir = std::move(dir_);
    v_.cwad.fre = std::move(freq_);
    v_.cwad.coef = std::move(coef_);
    v_.cwad.damping = std::move(damp_);
    assign_fixed(v_.cwad_id, ident_);
}

}  // namespace

void RWACOF(int kind, int dof6, VesselDat& vessel, const WamitParameters& wamit, int& damping_state,
            const UnitList& units, int& status) {
    DriftRead(kind, dof6, vessel, wamit, damping_state, units, status).read();
}

std::string UPCASE(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

void RWCKOR(int unit, int dof6, FArray<float>& coef, FArray<float>& dir, FArray<float>& freq, Damping& damp,
            int& damping_state, std::string& ident, int msg_unit, int& status) {
    KorpaDrift(unit, dof6, coef, dir, freq, damp, damping_state, ident, msg_unit, status).read();
}

// Pass 1 counts the periods and headings and takes the title; pass 2 needs arrays sized from that
// grid and fills them. status is written on failure alone.
void RWCWAM(int unit, int msg_unit, int pass, float length_scale, float gravity, float density, wamit::Grid& grid,
            int ndof, FArray<float>& freq, FArray<float>& dir, FArray<float>& coef, std::string& text, int& status) {
    wamit::RecordFile file(unit, msg_unit, wamit::drift_records);
    if (pass < 2) {
        if (!file.count(grid)) {
            status = -1;
            return;
        }
        assign_fixed(text, grid.header == 1 ? std::string_view(grid.title)
                                            : std::string_view(" Identifier : Drift force coeff. from WAMIT file"));
        return;
    }
    // Scales the file's dimensionless values: forces by density, gravity and length, moments by
    // one length more.
    const float force = density * gravity * length_scale, moment = force * length_scale;
    const bool read = file.read(grid, [&](int i, int j, const wamit::Record* records, int count) {
        for (int k = 0; k < count; ++k) {
            const wamit::Record& r = records[k];
            const int dof = r.index;
            // Negative component numbers are passed over, as are heave, roll and pitch when three
            // components are wanted.
            if (dof < 0 || (ndof == 3 && dof >= 3 && dof <= 5)) continue;
            const int c = ndof == 3 && dof == 6 ? 3 : dof;
            const float phase = static_cast<float>(r.v[5]);
            // The phase serves just to give the value its sign: 180 degrees makes it negative, 0
            // leaves it.
            const float sign = phase < -90.0f || phase > 90.0f ? -1.0f : 1.0f;
            const float scale = dof >= 4 ? moment : force;
            if (!file.held(r, r.v[4], scale)) return false;
            coef(j, i, c) = static_cast<float>(r.v[4]) * scale * sign;
        }
        // Period and heading come from the last record of the group, so they are set even when its
        // components are passed over. A period of 10 s becomes about 0.628 rad/s.
        const wamit::Record& last = records[count - 1];
        freq(i) = 6.2831855f / static_cast<float>(last.v[0]);
        dir(j) = static_cast<float>(last.v[1]) * 0.017453292f;
        return true;
    });
    if (!read) status = -1;
}

}  // namespace pelhor
