#include "vesseldata/transfer_functions.h"

#include <array>
#include <cmath>
#include <new>
#include <vector>

#include "dialogue/lines.h"
#include "environment/wave_number.h"
#include "model/error_reporter.h"
#include "numerics/geometry.h"
#include "numerics/tolerance.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"
#include "vesseldata/hdx_readers.h"
#include "vesseldata/korpa_file.h"

namespace pelhor {

namespace {

using Complex = std::complex<float>;
using Signs = std::array<float, 6>;

constexpr std::string_view rwfmtra = "RWFMTRA";
constexpr std::string_view rwfmkor = "RWFMKOR";
constexpr float degree = 0.017453292f;
// A vessel file cannot hold more transfer-function records than this (one line each); a count beyond
// it is a corrupt file, refused before anything is allocated.
constexpr long long max_records = 6000000;

// Sign changes of the six motions for a mirror or turn of the wave field relative to the vessel.
constexpr Signs longitudinal_mirror = {1, -1, 1, -1, 1, -1};
constexpr Signs transverse_mirror = {-1, 1, 1, 1, -1, -1};
constexpr Signs half_turn = {-1, -1, 1, -1, -1, 1};

// A real number as a list-directed write shows it.
std::string listed(float value) {
    const std::string g = fmt::G(value, 15, 8);
    const std::size_t first = g.find_first_not_of(' ');
    return first == std::string::npos ? g : std::string(trimmed(std::string_view(g).substr(first)));
}

void fail(int number, std::string_view text, int msg_unit) {
    PELERR(rwfmtra, number, fixed(text, 80), SEV_ERROR, msg_unit);
}

// Directions and responses put in the order of index (one-based), each response times its sign.
void reorder(FArray<float>& dir, FArray<Complex>& tf, const std::vector<int>& index, const Signs& sign) {
    const FArray<float> d0 = dir;
    const FArray<Complex> t0 = tf;
    for (int j = 1; j <= dir.size1(); ++j) {
        const int s = index[static_cast<std::size_t>(j - 1)];
        dir(j) = d0(s);
        for (int m = 1; m <= 6; ++m)
            for (int f = 1; f <= tf.size1(); ++f) tf(f, j, m) = sign[static_cast<std::size_t>(m - 1)] * t0(f, s, m);
    }
}

std::vector<int> ascending(const FArray<float>& dir) {
    std::vector<int> index(static_cast<std::size_t>(dir.size1()));
    SRTIDX(dir.span(), index);
    return index;
}

// The KORPA reader's state for one call.
class KorpaTransfer {
public:
    KorpaTransfer(FArray<Complex>& tf, FArray<float>& fre, FArray<float>& dir, float& depth, std::string& ident,
                  int& isympr, int unit, int msg_unit, int& status)
        : tf_(tf), fre_(fre), dir_(dir), depth_(depth), ident_(ident), isympr_(isympr), unit_(unit), msg_(msg_unit),
          status_(status) {}

    void read();

private:
    void wrong_identifier(int got, int expected) {
        ERRLIN(rwfmkor, "ERROR wrong identifier - Expected " + fmt::I(expected, 5) + ", got " + fmt::I(got, 5),
               SEV_ERROR);
        status_ = -1;
    }
    void line_failure() {
        ERRLIN(rwfmkor, " Reading transfer functions: Error on line" + fmt::I(last_, 12), SEV_ERROR);
        status_ = -1;
    }
    void read5_failure() {
        ERRLIN(rwfmkor, "ERROR retrun from READ5", SEV_ERROR);
        status_ = -2;
    }
    // The next line, its identifier and the numbers after it; false after the failure.
    bool count_line(int expected, std::span<double> values);

    FArray<Complex>& tf_;
    FArray<float>& fre_;
    FArray<float>& dir_;
    float& depth_;
    std::string& ident_;
    int& isympr_;
    int unit_, msg_;
    int& status_;
    std::string line_;
    int last_ = 0;
};

bool KorpaTransfer::count_line(int expected, std::span<double> values) {
    if (korpa::read_line(unit_, line_) != 0) {
        line_failure();
        return false;
    }
    int id = 0;
    if (!korpa::identifier(line_, id)) {
        line_failure();
        return false;
    }
    if (id != expected) {
        wrong_identifier(id, expected);
        return false;
    }
    last_ = id;
    int got = 0;
    if (korpa::read_row(line_, id, values, got) != 0) {
        line_failure();
        return false;
    }
    return true;
}

void KorpaTransfer::read() {
    fre_.clear();
    dir_.clear();
    tf_.clear();
    ERRCLR();
    status_ = 0;
    unit_rewind(unit_);
    for (;;) {
        if (korpa::scan_line(unit_, line_) != 0) {
            ERRLIN(rwfmkor, "Transfer functions (ID 30000) not found in vessel file.", SEV_WARNING);
            status_ = -1;
            return;
        }
        int id = 0;
        if (korpa::fixed_identifier(line_, id) && id == 30000) break;
    }
    last_ = 30000;
    assign_fixed(ident_, korpa::identification(line_));

    std::array<double, 2> v{};
    if (!count_line(30100, std::span<double>(v.data(), 1))) return;
    const int nf = korpa::rounded_count(v[0]);
    // no frequency would leave a table without rows; more than the records a file can hold is corrupt
    if (nf < 1 || nf > max_records / 6) return line_failure();
    fre_.resize(nf);
    int ierr = 0;
    READ5(fre_.span(), 30100, "WF-frequencies", unit_, msg_, ierr);
    if (ierr != 0) return read5_failure();

    if (!count_line(30200, v)) return;
    const int nd = korpa::rounded_count(v[0]);
    isympr_ = korpa::rounded_count(v[1]);
    // a code outside 0..2 would leave the directions in the file's sense, half a turn from the program's
    if (nd < 1 || isympr_ < 0 || isympr_ > 2) return line_failure();
    if (nd > max_records / 6 || static_cast<long long>(nf) * nd * 6 > max_records) return line_failure();
    dir_.resize(nd);
    READ5(dir_.span(), 30200, "WF-directions", unit_, msg_, ierr);
    if (ierr != 0) return read5_failure();

    int id = 0;
    if (korpa::read_line(unit_, line_) != 0 || !korpa::identifier(line_, id)) return line_failure();
    last_ = id;
    depth_ = 1.0e6f;
    if (id == 30300) {
        int got = 0;
        if (korpa::read_row(line_, id, std::span<double>(v.data(), 1), got) != 0) return line_failure();
        // the program's own writer puts 0 for a depth of 0; any depth below a metre is deep water
        depth_ = v[0] >= 1.0 ? static_cast<float>(v[0]) : 1.0e6f;
    } else if (id == 31101) {
        unit_backspace(unit_);
    } else {
        return line_failure();
    }

    try {
        tf_.resize(nf, nd, 6);
    } catch (const std::bad_alloc&) {
        return line_failure();
    }
    for (int j = 1; j <= nd; ++j)
        for (int k = 1; k <= 6; ++k)
            for (int i = 1; i <= nf; ++i) {
                // one record per line: a short record would otherwise take the next record's identifier
                int got = 0;
                const int s = korpa::read_line(unit_, line_);
                const int r = s == 0 ? korpa::read_row(line_, id, v, got) : s;
                if (r != 0) {
                    ERRLIN(rwfmkor, "ERROR in reading TRANSFER function", SEV_ERROR);
                    status_ = s == IOS_EOF ? -1 : -2;
                    return;
                }
                // amplitude a and phase p give T = a e^(i p) as it stands, never conjugated: with the time
                // factor e^(+i w t) the motion is Re(T A e^(i w t)) = a A cos(w t + p) against the
                // elevation A cos(w t) along X3 (down), so a positive phase is a lead of p / w
                const float a = static_cast<float>(v[0]), phase = static_cast<float>(v[1]) * degree;
                tf_(i, j, k) = Complex(a * std::cos(phase), a * std::sin(phase));
            }
    for (int j = 1; j <= nd; ++j) dir_(j) = dir_(j) * 3.1415927f / 180.0f;
}

// What RWFMTRA does with one read; writes the item only on success.
class TransferRead {
public:
    TransferRead(int kind, VesselDat& v, const WamitParameters& w, int unit, int msg, int& status)
        : kind_(kind), v_(v), w_(w), unit_(unit), msg_(msg), status_(status) {}
    void read();

private:
    bool wamit();
    bool hdx();
    bool conventions(FArray<Complex>& work, FArray<float>& wdir, int nf, int n);
    bool korpa();
    void heading_failure(float d) {
        fail(2, "Largest direction angle of transfer functions is " + listed(d), msg_);
        status_ = 1;
    }

    int kind_;
    VesselDat& v_;
    const WamitParameters& w_;
    int unit_, msg_;
    int& status_;
    FArray<Complex> tf_;
    FArray<float> fre_, dir_;
    std::string ident_ = std::string(vessel_id_length, ' ');
    int isympr_ = 0;
    float depth_ = 0.0f;
};

bool TransferRead::wamit() {
    if (!(w_.length_scale > 0.0f)) {
        fail(1, "Length scale of the WAMIT run is not positive", msg_);
        status_ = -1;
        return false;
    }
    wamit::Grid grid;
    FArray<Complex> work;
    FArray<float> wdir;
    RWFMWAM(unit_, msg_, 1, w_.length_scale, grid, fre_, wdir, work, ident_, status_);
    if (status_ != 0) {
        korpa::pause();
        return false;
    }
    const int nf = grid.periods;
    int n = grid.headings;
    if (n >= 1) {
        work.resize(6, nf, n + 1);
        wdir.resize(n + 1);
        fre_.resize(nf);
        RWFMWAM(unit_, msg_, 2, w_.length_scale, grid, fre_, wdir, work, ident_, status_);
        if (status_ != 0) {
            korpa::pause();
            return false;
        }
    }
    // the depth of the WAMIT run is the depth these transfer functions belong to
    depth_ = w_.depth;
    return conventions(work, wdir, nf, n);
}

bool TransferRead::hdx() {
    const int body = ask_body_number();
    FArray<Complex> work;
    FArray<float> wdir;
    std::array<std::string, 4> msg;
    int nf = 0, n = 0, lt = 0, counted = 0;
    // the counting call: its status only says the arrays were too small
    RWFMHDX(work, fre_, wdir, body, 1, 1, nf, n, depth_, lt, ident_, msg, counted);
    int nf2 = 0, n2 = 0;
    RWFMHDX(work, fre_, wdir, body, nf, n + 1, nf2, n2, depth_, lt, ident_, msg, status_);
    if (status_ != 0) {
        write_hdx_messages(msg_, "", msg);
        korpa::pause();
        return false;
    }
    // the reading call has filled the list, and a resize would clear it: only an empty list is resized
    if (fre_.size1() != nf) fre_.resize(nf);
    return conventions(work, wdir, nf, n);
}

// The identification, the heading range and the program's heading and sign conventions of work
// transfer functions (motion, frequency, heading) of n headings ascending in the file's convention.
bool TransferRead::conventions(FArray<Complex>& work, FArray<float>& wdir, int nf, int n) {
    const std::string shown(trimmed(ident_));
    TEPUWBL(1, 1, 1, std::span<const std::string>(&shown, 1));
    korpa::pause();

    // the heading range the file gives, from its last heading
    const float d = n >= 1 ? wdir(n) : 0.0f;
    if (n >= 1 && FEQTOL(d, PI_F)) {
        isympr_ = 1;
    } else if (n >= 1 && FEQTOL(d, PI_F / 2.0f)) {
        isympr_ = 2;
    } else if (n >= 1 && FEQTOL(d, TWO_PI_F)) {
        isympr_ = 0;
    } else if (n >= 2 && d > PI_F && d < TWO_PI_F && FEQTOL(wdir(1), 0.0f)) {
        // the circle closes with the first heading's responses, which only a first heading 0 can give
        wdir(n + 1) = TWO_PI_F;
        for (int f = 1; f <= nf; ++f)
            for (int m = 1; m <= 6; ++m) work(m, f, n + 1) = work(m, f, 1);
        ++n;
        isympr_ = 0;
    } else {
        heading_failure(d);
        return false;
    }

    tf_.resize(nf, n, 6);
    dir_.resize(n);
    // WAMIT's and the results file's time factor e^(+i w t) is the program's: the values are never
    // conjugated, and the signs turn their axes (z up, y to port) into the program's with a common -1
    // that refers the phase to the elevation along X3 instead of the upward one
    if (isympr_ == 0) {
        // WAMIT's headings run the other way round
        for (int j = 1; j <= n; ++j) dir_(j) = ANG2PI(TWO_PI_F - wdir(j));
        if (FEQTOL(dir_(1), 0.0f)) dir_(1) = TWO_PI_F;
        if (FEQTOL(dir_(n), TWO_PI_F)) dir_(n) = 0.0f;
        const std::vector<int> index = ascending(dir_);
        constexpr Signs sign = {-1, 1, 1, -1, 1, 1};
        const FArray<float> d0 = dir_;
        for (int j = 1; j <= n; ++j) {
            const int s = index[static_cast<std::size_t>(j - 1)];
            dir_(j) = d0(s);
            for (int m = 1; m <= 6; ++m)
                for (int f = 1; f <= nf; ++f) tf_(f, j, m) = sign[static_cast<std::size_t>(m - 1)] * work(m, f, s);
        }
    } else {
        constexpr Signs sign = {-1, -1, 1, 1, 1, -1};
        for (int j = 1; j <= n; ++j) {
            dir_(j) = wdir(j);
            for (int m = 1; m <= 6; ++m)
                for (int f = 1; f <= nf; ++f) tf_(f, j, m) = sign[static_cast<std::size_t>(m - 1)] * work(m, f, j);
        }
    }
    return true;
}

bool TransferRead::korpa() {
    RWFMKOR(tf_, fre_, dir_, depth_, ident_, isympr_, unit_, msg_, status_);
    if (status_ < 0) return false;
    const int nf = fre_.size1(), n = dir_.size1();
    if (n < 1 || !FEQTOL(dir_(1), 0.0f)) {
        fail(3, "Wave-to-motion transfer function: First direction must be 0.", msg_);
        status_ = -1;
        return false;
    }
    // rotations per unit wave slope become rotations per metre of wave amplitude
    for (int f = 1; f <= nf; ++f) {
        const float omega = fre_(f);
        if (omega == 0.0f) continue;
        int st = 0;
        const float k = WAVN(3.1415927f, omega, 9.81f, depth_, st);
        if (st != 0) {
            status_ = -1;
            return false;
        }
        for (int m = 4; m <= 6; ++m)
            for (int j = 1; j <= n; ++j) tf_(f, j, m) *= k;
    }

    const float last = dir_(n);
    if (isympr_ == 0) {
        if (!FEQTOL(last, TWO_PI_F)) {
            fail(4, "Wave-to-motion transfer function: Last direction must be 360.", msg_);
            status_ = -1;
            return false;
        }
        bool head_seas = false;
        for (int j = 1; j <= n; ++j) head_seas = head_seas || FEQTOL(dir_(j), PI_F);
        if (!head_seas) {
            fail(5, "Wave-to-motion transfer function: Direction 180 deg is missing.", msg_);
            status_ = -1;
            return false;
        }
        // KORPA measures directions half a turn from the program
        for (int j = 1; j <= n; ++j) {
            dir_(j) = ANG2PI(dir_(j) + PI_F);
            if (FEQTOL(dir_(j), TWO_PI_F)) dir_(j) = 0.0f;
        }
        int a = 0, b = 0;
        for (int j = 1; j <= n; ++j) {
            if (a == 0 && FEQTOL(dir_(j), PI_F)) a = j;
            if (b == 0 && FEQTOL(dir_(j), 0.0f)) b = j;
        }
        if (a > 0 && b > 0) {
            dir_(a) = TWO_PI_F;
            for (int m = 1; m <= 6; ++m)
                for (int f = 1; f <= nf; ++f) tf_(f, a, m) = tf_(f, b, m);
        }
        reorder(dir_, tf_, ascending(dir_), {1, 1, 1, 1, 1, 1});
    } else if (isympr_ == 1) {
        // a half circle must end at 180 degrees, else the mirror leaves a gap or an overlap
        if (!FEQTOL(last, PI_F)) {
            heading_failure(last);
            return false;
        }
        for (int j = 1; j <= n; ++j) {
            dir_(j) = ANG2PI(PI_F - dir_(j));
            if (FEQTOL(dir_(j), TWO_PI_F)) dir_(j) = 0.0f;
        }
        reorder(dir_, tf_, ascending(dir_), {1, -1, 1, -1, 1, -1});
    } else {
        if (!FEQTOL(last, PI_F / 2.0f)) {
            heading_failure(last);
            return false;
        }
        constexpr Signs sign = {-1, -1, 1, -1, -1, 1};
        for (int m = 1; m <= 6; ++m)
            for (int j = 1; j <= n; ++j)
                for (int f = 1; f <= nf; ++f) tf_(f, j, m) *= sign[static_cast<std::size_t>(m - 1)];
    }
    return true;
}

void TransferRead::read() {
    status_ = 0;
    FEQSET(1.0e-5f);
    v_.wfm.clear();
    v_.fre.clear();
    v_.dir.clear();
    v_.nfre = v_.ndir = 0;
    if (!(kind_ == 3 ? wamit() : (kind_ == 2 ? hdx() : korpa()))) {
        if (status_ == 0) status_ = -1;
        return;
    }
    MIRWFM(tf_, dir_, fre_, isympr_);
    v_.wfm = std::move(tf_);
    v_.fre = std::move(fre_);
    v_.dir = std::move(dir_);
    v_.nfre = v_.fre.size1();
    v_.ndir = v_.dir.size1();
    v_.isympr = isympr_;
    v_.wfm_values = {0.0f, 0.0f, 0.0f};
    assign_fixed(v_.wfm_id, ident_);
    v_.wfm_depth = depth_;
}

}  // namespace

void RWFMTRA(int kind, VesselDat& vessel, const WamitParameters& wamit, int unit, int msg_unit, int& status) {
    TransferRead(kind, vessel, wamit, unit, msg_unit, status).read();
}

void RWFMKOR(FArray<Complex>& tf, FArray<float>& fre, FArray<float>& dir, float& depth, std::string& ident,
             int& isympr, int unit, int msg_unit, int& status) {
    KorpaTransfer(tf, fre, dir, depth, ident, isympr, unit, msg_unit, status).read();
}

void RWFMWAM(int unit, int msg_unit, int pass, float length_scale, wamit::Grid& grid, FArray<float>& fre,
             FArray<float>& dir, FArray<Complex>& tf, std::string& ident, int& status) {
    wamit::RecordFile file(unit, msg_unit, wamit::motion_records);
    if (pass <= 1) {
        if (!file.count(grid)) {
            status = -1;
            return;
        }
        assign_fixed(ident, grid.header == 1 ? std::string_view(grid.title)
                                             : std::string_view(" Identifier : Motion transfer functions"));
        return;
    }
    const bool read = file.read(grid, [&](int i, int j, const wamit::Record* records, int count) {
        for (int k = 0; k < count; ++k) {
            const wamit::Record& r = records[k];
            float re = static_cast<float>(r.v[5]), im = static_cast<float>(r.v[6]);
            // rotations are given per unit wave amplitude over the length scale
            if (r.index >= 4) {
                const double per_length = 1.0 / static_cast<double>(length_scale);
                if (!file.held(r, r.v[5], per_length) || !file.held(r, r.v[6], per_length)) return false;
                re /= length_scale;
                im /= length_scale;
            }
            tf(r.index, i, j) = Complex(re, im);
        }
        const wamit::Record& last = records[count - 1];
        fre(i) = 6.2831855f / static_cast<float>(last.v[0]);
        dir(j) = static_cast<float>(last.v[1]) * degree;
        return true;
    });
    if (!read) status = -1;
}

void MIRWFM(FArray<Complex>& tf, FArray<float>& dir, const FArray<float>& fre, int& isympr) {
    const int n = dir.size1(), nf = fre.size1();
    if ((isympr == 1 || isympr == 2) && n >= 1) {
        const int nt = isympr == 1 ? 2 * n - 1 : 4 * n - 3;
        FArray<float> d(nt);
        FArray<Complex> t(nf, nt, 6);
        auto put = [&](int to, float direction, int from, const Signs& sign) {
            d(to) = direction;
            for (int m = 1; m <= 6; ++m)
                for (int f = 1; f <= nf && f <= tf.size1(); ++f)
                    t(f, to, m) = sign[static_cast<std::size_t>(m - 1)] * tf(f, from, m);
        };
        constexpr Signs same = {1, 1, 1, 1, 1, 1};
        for (int i = 1; i <= n; ++i) put(i, dir(i), i, same);
        constexpr float pi = 3.1415927f, two_pi = 6.2831855f;
        if (isympr == 1) {
            for (int m = 1; m <= n - 1; ++m) put(n + m, two_pi - dir(n - m), n - m, longitudinal_mirror);
        } else {
            for (int m = 1; m <= n - 1; ++m) {
                put(n + m, pi - dir(n - m), n - m, transverse_mirror);
                put(2 * n - 1 + m, pi + dir(1 + m), 1 + m, half_turn);
                put(3 * n - 2 + m, two_pi - dir(n - m), n - m, longitudinal_mirror);
            }
        }
        dir = std::move(d);
        tf = std::move(t);
    }
    isympr = 0;
}

}  // namespace pelhor
