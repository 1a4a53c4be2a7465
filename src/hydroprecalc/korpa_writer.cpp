#include "hydroprecalc/korpa_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "environment/wave_number.h"
#include "model/error_reporter.h"
#include "model/io_units.h"
#include "model/parameter_questions.h"
#include "numerics/geometry.h"
#include "numerics/ordering.h"
#include "services/files.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {

using fmt::E;
using fmt::F;
using fmt::I;
using fmt::X;

constexpr int korpa_unit = 22;
constexpr float degrees_per_radian = 57.295776f;
constexpr float gravity = 9.81f;

// An element of a table, 0 where the table does not reach (a matrix that an old-type file did not
// give, or one of the other mode's size): the writer never reads outside what is there.
float at(const FArray<float>& a, int i, int j = 1, int k = 1) {
    if (i < 1 || j < 1 || k < 1 || i > a.size1() || j > a.size2() || k > a.size3() || a.empty()) return 0.0f;
    return a(i, j, k);
}

bool has_matrix(const FArray<float>& a, int n) { return !a.empty() && a.size1() >= n && a.size2() >= n; }

// The order in which a direction list of the wind, transfer functions or wave drift is written: the
// stored directions but the closing one, turned half a turn into KORPA's sense (in degrees, within
// 0.1 degree of a full turn taken as 0), ascending; then the first of them once more plus 360
// degrees, carrying the same data. stored[k] is the direction index whose data output k carries.
struct DirectionOrder {
    std::vector<float> degrees;
    std::vector<int> stored;
};

DirectionOrder korpa_order(const FArray<float>& dir) {
    DirectionOrder out;
    const int n = dir.size1();
    if (n < 1 || dir.empty()) return out;
    // a single direction cannot close the circle; it is written as it is
    const int m = n >= 2 ? n - 1 : 1;
    std::vector<float> d(static_cast<std::size_t>(m));
    for (int i = 1; i <= m; ++i) {
        float x = dir(i) * degrees_per_radian + 180.0f;
        if (x > 359.9f) x -= 360.0f;
        if (std::fabs(x) < 0.1f) x = 0.0f;
        d[static_cast<std::size_t>(i - 1)] = x;
    }
    std::vector<int> order(static_cast<std::size_t>(m));
    IDXHSR(m, d, order);
    for (const int s : order) {
        out.degrees.push_back(d[static_cast<std::size_t>(s - 1)]);
        out.stored.push_back(s);
    }
    if (n >= 2) {
        out.degrees.push_back(out.degrees.front() + 360.0f);
        out.stored.push_back(out.stored.front());
    }
    return out;
}

// The identification text left-adjusted, so that a file read and written again keeps it where it was.
std::string left_adjusted(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(trimmed(text.substr(first)));
}

class KorpaWriter {
public:
    KorpaWriter(const VesselDat& v, int ndof) : v_(v), n_(ndof == 6 ? 6 : 3) {}

    // The wave numbers of the transfer-function frequencies; false when one cannot be computed.
    bool wave_numbers();
    // The lines of the file, built before the file is touched.
    void write();
    const std::vector<std::string>& lines() const { return lines_; }
    // The identifier of the first row with a value that is no finite number (an amplitude of a
    // transfer function may overflow as |H| or per unit wave slope): 0 when there is none.
    int first_unheld() const { return unheld_; }
    // The count record of the first list longer than the 495 values (99 rows of five) a list can
    // hold, and its length: 0 when there is none.
    int too_long() const { return too_long_; }
    std::size_t too_long_count() const { return too_long_count_; }

private:
    bool six() const { return n_ == 6; }
    void line(const std::string& text) { lines_.push_back(text); }
    void check(int id, float x) {
        if (unheld_ == 0 && !std::isfinite(x)) unheld_ = id;
    }

    void title(int id, std::string_view text) {
        const std::string t = left_adjusted(text);
        line(I(id, 5) + X(2) + (six() ? fixed(t, vessel_id_length) : t));
    }
    void count(int id, int a) { line(I(id, 5) + X(5) + I(a, 5)); }
    void count(int id, int a, int b) { line(I(id, 5) + X(5) + I(a, 5) + X(5) + I(b, 5)); }
    void header(int id, std::span<const float> values) {
        std::string s = I(id, 5);
        for (const float x : values) s += F(x, 15, 4);
        line(s);
    }
    // A data row: E13.5 per value in six degrees of freedom, the 12-character real of three (1PE12.4).
    std::string value(double x) const { return six() ? E(x, 13, 5) : E(x, 12, 4, 1); }
    void row(int id, std::span<const float> values) {
        std::string s = I(id, 5);
        for (const float x : values) {
            check(id, x);
            s += value(x);
        }
        line(s);
    }
    // A direction in degrees followed by coefficients.
    void heading_row(int id, float degrees, std::span<const float> values) {
        check(id, degrees);
        std::string s = I(id, 5) + (six() ? E(degrees, 13, 5) : F(degrees, 12, 2));
        for (const float x : values) {
            check(id, x);
            s += E(x, 13, 5);
        }
        line(s);
    }
    // A list of values, five per row, rows header + 1, header + 2, ...; directions in three degrees of
    // freedom as F12.2.
    void list5(int header_id, std::span<const float> values, bool directions = false) {
        // the rows may not reach the next hundred, the identifier of the next record
        if (values.size() > 5 * 99 && too_long_ == 0) {
            too_long_ = header_id;
            too_long_count_ = values.size();
        }
        for (std::size_t r = 0; 5 * r < values.size(); ++r) {
            std::string s = I(header_id + 1 + static_cast<int>(r), 5);
            for (std::size_t k = 5 * r; k < std::min(values.size(), 5 * r + 5); ++k) {
                check(header_id + 1 + static_cast<int>(r), values[k]);
                s += directions && !six() ? F(values[k], 12, 2) : value(values[k]);
            }
            line(s);
        }
    }
    // The model's degrees of freedom as columns of a six-column row: surge, sway, yaw in three.
    std::vector<float> matrix_row(const FArray<float>& m, int i) const {
        std::vector<float> r(static_cast<std::size_t>(n_));
        for (int j = 1; j <= n_; ++j) r[static_cast<std::size_t>(j - 1)] = at(m, i, j);
        return r;
    }

    void mass();
    void stiffness();
    void current();
    void wind();
    void transfer_functions();
    void drift();

    const VesselDat& v_;
    int n_;
    std::vector<float> k_;  // wave number per transfer-function frequency
    std::vector<std::string> lines_;
    int unheld_ = 0;
    int too_long_ = 0;
    std::size_t too_long_count_ = 0;
};

bool KorpaWriter::wave_numbers() {
    k_.clear();
    if (v_.wfm_state < 1) return true;
    const float depth = v_.wfm_depth < 1.0f ? 1000.0f : v_.wfm_depth;
    for (int i = 1; i <= v_.fre.size1(); ++i) {
        int status = 0;
        const float k = WAVN(3.1415927f, v_.fre(i), gravity, depth, status);
        if (status != 0) return false;
        k_.push_back(k);
    }
    return true;
}

void KorpaWriter::write() {
    if (v_.mass_flag == 1) mass();
    if (six()) stiffness();
    if (v_.current_flag == 1) current();
    if (v_.wind_flag == 1) wind();
    if (v_.wfm_state >= 1) transfer_functions();
    if (v_.drift_flag == 1) drift();
}

void KorpaWriter::mass() {
    title(11000, v_.mass_id);
    header(11100, std::array<float, 3>{});
    // without a structural mass (an old-type file) the total mass is written with no added mass
    const bool structural = has_matrix(v_.mass_r.structural_mass, n_);
    const FArray<float>& s = structural ? v_.mass_r.structural_mass : v_.mass_r.matrix;
    for (int i = 1; i <= n_; ++i) row(11100 + i, matrix_row(s, i));
    for (int i = 1; i <= n_; ++i) {
        std::vector<float> added = matrix_row(v_.mass_r.matrix, i);
        for (int j = 1; j <= n_; ++j) added[static_cast<std::size_t>(j - 1)] = structural ? added[static_cast<std::size_t>(j - 1)] - at(s, i, j) : 0.0f;
        row(11200 + i, added);
    }
}

void KorpaWriter::stiffness() {
    const std::string_view id = v_.stif_id;
    const bool untitled = id.empty() || id.front() == '\0' || trimmed(id).empty();
    title(12000, untitled ? fixed("Hydrostatic stiffness", vessel_id_length) : std::string(id));
    header(12100, v_.stif_r.values);
    for (int i = 1; i <= 3; ++i) {
        const std::array<float, 3> r = {at(v_.stif_r.matrix, i, 1), at(v_.stif_r.matrix, i, 2), at(v_.stif_r.matrix, i, 3)};
        row(12100 + i, r);
    }
}

void KorpaWriter::current() {
    title(20000, v_.ccurd_id);
    const DirectionTable* tables[2] = {&v_.ccurq, &v_.ccurl};
    auto rows_of = [](const DirectionTable& t) { return t.dir.empty() ? 0 : t.dir.size1(); };
    count(23100, rows_of(v_.ccurq), rows_of(v_.ccurl));
    for (int b = 0; b < 2; ++b) {
        const DirectionTable& t = *tables[b];
        // current directions keep their stored sense and order
        for (int i = 1; i <= rows_of(t); ++i)
            heading_row(23100 + 100 * b + i, t.dir(i) * degrees_per_radian, matrix_row(t.table, i));
    }
    if (!v_.cdmpq_r.coef.empty()) {
        header(23500, v_.cdmpq_r.values);
        for (int i = 1; i <= n_; ++i) row(23500 + i, std::array<float, 1>{at(v_.cdmpq_r.coef, i)});
    }
    if (!v_.cdmpl_r.matrix.empty()) {
        header(23600, v_.cdmpl_r.values);
        for (int i = 1; i <= n_; ++i) row(23600 + i, matrix_row(v_.cdmpl_r.matrix, i));
    }
}

void KorpaWriter::wind() {
    const DirectionOrder order = korpa_order(v_.cwin.dir);
    count(24100, static_cast<int>(order.degrees.size()));
    for (std::size_t k = 0; k < order.degrees.size(); ++k)
        heading_row(24101 + static_cast<int>(k), order.degrees[k], matrix_row(v_.cwin.table, order.stored[k]));
}

void KorpaWriter::transfer_functions() {
    title(30000, v_.wfm_id);
    const int nf = v_.fre.size1();
    count(30100, nf);
    list5(30100, v_.fre.span());
    const DirectionOrder order = korpa_order(v_.dir);
    const int nd = static_cast<int>(order.degrees.size());
    count(30200, nd, 0);
    list5(30200, order.degrees, true);
    row(30300, std::array<float, 1>{v_.wfm_depth});
    const FArray<std::complex<float>>& h = v_.wfm;
    for (int k = 1; k <= nd; ++k) {
        const int s = order.stored[static_cast<std::size_t>(k - 1)];
        for (int j = 1; j <= 6; ++j)
            for (int i = 1; i <= nf; ++i) {
                const bool there = i <= h.size1() && s <= h.size2() && j <= h.size3() && !h.empty();
                const std::complex<float> c = there ? h(i, s, j) : std::complex<float>{};
                float amplitude = std::abs(c);
                // rotations per unit wave slope; at zero frequency (no wave number) as they stand, as the
                // reader takes them back
                const float wave_number = k_[static_cast<std::size_t>(i - 1)];
                if (j >= 4 && wave_number > 0.0f) amplitude /= wave_number;
                const float phase = ATAN2G(c.imag(), c.real()) * degrees_per_radian;
                // direction number mod 10 and frequency number mod 100 keep every identifier within the
                // five digits of the block
                const int id = 30000 + 1000 * (k % 10) + 100 * j + i % 100;
                check(id, amplitude);
                line(I(id, 5) + value(amplitude) + (six() ? E(phase, 13, 5) : F(phase, 12, 2)));
            }
    }
}

void KorpaWriter::drift() {
    title(40000, v_.cwad_id);
    const int nf = v_.cwad.fre.size1();
    const DirectionOrder order = korpa_order(v_.cwad.dir);
    const int nd = static_cast<int>(order.degrees.size());
    const bool damping = v_.wdamp_state == 1;
    // a blank between the direction count and the word, which the reader splits on
    std::string marker = I(40100, 5) + X(5) + I(nf, 5) + X(5) + I(nd, 5);
    if (six())
        marker += X(1) + (damping ? std::string("DAMPCOEFF") : X(9)) + X(1) + F(damping ? v_.wdamp_length : 0.0f, 6, 1);
    else
        marker += fmt::A(damping ? "DAMPCOEFF" : "", 12);
    line(marker);
    list5(40200, v_.cwad.fre.span());
    list5(40300, order.degrees, true);
    for (int k = 1; k <= nd; ++k) {
        const int s = order.stored[static_cast<std::size_t>(k - 1)];
        for (int i = 1; i <= nf; ++i) {
            std::vector<float> r(static_cast<std::size_t>(n_));
            for (int c = 1; c <= n_; ++c) r[static_cast<std::size_t>(c - 1)] = at(v_.cwad.coef, i, s, c);
            row(41000 + 100 * (k % 10) + i % 100, r);
        }
    }
    if (!damping) return;
    // per direction and frequency the surge, sway and yaw force rows, each with the damping with
    // respect to surge, sway and yaw velocity
    const std::array<int, 3> force = {1, 2, n_};
    for (int k = 1; k <= nd; ++k) {
        const int s = order.stored[static_cast<std::size_t>(k - 1)];
        for (int i = 1; i <= nf; ++i)
            for (const int c : force) {
                std::array<float, 3> r{};
                for (std::size_t q = 0; q < 3; ++q) r[q] = at(v_.cwad.damping[q], i, s, c);
                row(42000 + 100 * (k % 10) + i % 100, r);
            }
    }
}

// The longest name the file question takes: a longer one is refused rather than cut to another file.
constexpr std::size_t longest_name = 72;

int ask_and_write(int ndof) {
    // the default is the standard name at every call
    std::string name = fixed("korfil.kor", longest_name);
    int file = 0, result = 0, status = 0;
    std::array<int, 2> print_pair{};
    const bool whole = ask_file_name_parameter(file, result, print_pair, "Name of KORPA file", name, longest_name, status);
    if (status < 0) return -1;
    if (!whole) {
        PELERR(ndof == 6 ? "WRKOR6" : "WRKOR3", std::nullopt,
               "The name of the KORPA file is longer than " + std::to_string(longest_name) + " characters",
               SEV_ERROR, IOUNITS.units(11));
        return -1;
    }
    const std::string file_name(trimmed(name));
    return write_korpa_file(VESSEL_DAT, ndof, file_name, IOUNITS.units(11));
}

}  // namespace

int write_korpa_file(const VesselDat& vessel, int ndof, std::string_view file, int msg_unit) {
    KorpaWriter writer(vessel, ndof);
    const std::string_view routine = ndof == 6 ? "WRKOR6" : "WRKOR3";
    // before any vessel data are read the file would be emptied (or hold a zero stiffness alone): the
    // named file keeps what it holds
    if (vessel.mass_flag != 1 && vessel.current_flag != 1 && vessel.wind_flag != 1 && vessel.wfm_state < 1 &&
        vessel.drift_flag != 1) {
        PELERR(routine, std::nullopt,
               "There are no vessel data to write: the KORPA file " + std::string(file) + " is left as it was",
               SEV_ERROR, msg_unit);
        return -1;
    }
    if (!writer.wave_numbers()) {
        PELERR(routine, std::nullopt, "Wave numbers of the transfer-function frequencies could not be computed",
               SEV_ERROR, msg_unit);
        return -1;
    }
    writer.write();
    // a value written as infinity would make a file that no reader takes back: the file keeps what it holds
    if (const int id = writer.first_unheld(); id != 0) {
        PELERR(routine, std::nullopt,
               "Record " + std::to_string(id) + " would hold a value that is no finite number: the KORPA file " +
                   std::string(file) + " is not written",
               SEV_ERROR, msg_unit);
        return -1;
    }
    if (const int id = writer.too_long(); id != 0) {
        PELERR(routine, std::nullopt,
               "The list of record " + std::to_string(id) + " holds " + std::to_string(writer.too_long_count()) +
                   " values, more than the limit of 495: the KORPA file " + std::string(file) + " is not written",
               SEV_ERROR, msg_unit);
        return -1;
    }
    // written beside an existing file and put in its place only when complete
    UnitOpen spec;
    spec.file = std::string(file);
    spec.status = "REPLACE";
    spec.action = "WRITE";
    spec.whole = true;
    const int opened = file.empty() ? IOS_NAME_ERROR : unit_open(korpa_unit, spec);
    if (opened != 0) {
        PELERR(routine, std::nullopt, "Cannot open the KORPA file " + std::string(file) + ": " + iostat_text(opened),
               SEV_ERROR, msg_unit);
        return -1;
    }
    for (const std::string& l : writer.lines()) unit_write(korpa_unit, l);
    // every write is checked: the first that failed (a full disk, a file-size limit) shows at the close
    if (const int written = unit_close(korpa_unit); written != 0) {
        PELERR(routine, std::nullopt,
               "The KORPA file " + std::string(file) + " could not be written: " + iostat_text(written), SEV_ERROR,
               msg_unit);
        return -1;
    }
    return 0;
}

int WRKOR6() { return ask_and_write(6); }
int WRKOR3() { return ask_and_write(3); }

}  // namespace pelhor
