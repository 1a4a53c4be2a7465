#include "vesseldata/wamit_mass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "dialogue/parsing.h"
#include "model/error_reporter.h"
#include "services/files.h"
#include "services/format.h"
#include "services/items.h"
#include "services/text.h"
#include "services/units.h"
#include "vesseldata/korpa_file.h"

namespace pelhor {

namespace {

constexpr std::string_view rmawam_return = "**r*  ERROR RETURN FROM RMAWAM  ***";
constexpr int max_scan_lines = 10000;
// Lines after the selected period's header within which its added-mass block must start.
constexpr int added_mass_window = 20;
constexpr std::array<int, 3> horizontal = {1, 2, 6};

bool has(std::string_view line, std::string_view phrase) { return line.find(phrase) != std::string_view::npos; }

// The power of ten of the last digit a number is written with: -4 for 62.8319, -5 for 6.283185E+01.
int last_digit(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return 0;
    text = text.substr(first, text.find_first_of(" ,\t", first) - first);
    const std::size_t e = text.find_first_of("EeDd");
    const std::string_view mantissa = text.substr(0, e);
    const std::size_t point = mantissa.find('.');
    const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    int exponent = 0;
    if (e != std::string_view::npos) {
        double x = 0.0;
        if (parse_real(std::string(text.substr(e + 1)), x) && std::fabs(x) < 100.0) exponent = static_cast<int>(x);
    }
    return exponent - decimals;
}

// 10 to the power k as written for a reader: 0.0001, 1, 100; beyond a million or below a millionth
// as 1E+38, 1E-9 (a period of 1.0E39 was said to lie within 39 digits of zeros).
std::string power_of_ten(int k) {
    if (k > 6 || k < -6) return std::string("1E") + (k > 0 ? "+" : "-") + std::to_string(std::abs(k));
    if (k >= 0) return "1" + std::string(static_cast<std::size_t>(k), '0');
    return "0." + std::string(static_cast<std::size_t>(-k - 1), '0') + "1";
}

// The mass unit of the output file: WAMIT's masses are per unit density, so 1025/rho, taken as the
// power of ten it lies near (density given in t/m3, kg/m3, ...).
float mass_unit(float rho) {
    const float f = 1025.0f / rho;
    struct Band { float low, high, unit; };
    static constexpr Band bands[] = {{0.0009f, 0.0011f, 0.001f}, {0.9f, 1.1f, 1.0f},
                                     {900.0f, 1100.0f, 1000.0f}, {900000.0f, 1100000.0f, 1000000.0f}};
    for (const Band& b : bands)
        if (f > b.low && f < b.high) return b.unit;
    return f;
}

class WamitMass {
public:
    WamitMass(int unit, int ndof, VesselDat& v, int iprt, int& ierr)
        : unit_(unit), n_(ndof == 6 ? 6 : 3), v_(v), iprt_(iprt), ierr_(ierr) {}

    void read();

private:
    bool run_parameters();
    bool restoring_and_mass();
    bool added_mass();
    void restoring();

    // The next line into the buffer; false after the failure lines.
    bool next() {
        const int s = korpa::read_line(unit_, line_);
        if (s == 0) {
            ++lines_;
            return true;
        }
        s == IOS_EOF ? end_of_file() : read_error(s);
        return false;
    }
    // a block cut short is named with the file and its last line
    void end_of_file() {
        fail({"End of file reached", fmt::I(lines_, 6) + " lines read",
              "WAMIT output file " + unit_file_leaf(unit_) + " ends after line " + std::to_string(lines_)});
    }
    // The line that could not be read (the next one) is named with the file and the reason.
    void read_error(int iostat) {
        const std::string why = line_read_failure(iostat);
        fail({"ERROR READING WAMIT INPUT FILE",
              "Line " + std::to_string(lines_ + 1) + " of WAMIT output file " + unit_file_leaf(unit_) +
                  " cannot be read: " + why});
    }
    void fail(std::initializer_list<std::string> lines) {
        korpa::error_lines(iprt_, lines, rmawam_return, true);
        ierr_ = 1;
    }
    // A value of the file times its scale, as the single-precision real the vessel data keep; false after
    // the failure lines when it is none (NaN, infinite, beyond single precision), which would otherwise
    // be carried into every result as infinity.
    bool held(double value, float scale, float& out) {
        if (fits_single(value)) {
            out = static_cast<float>(value) * scale;
            if (std::isfinite(out)) return true;
        }
        std::string shown = fmt::G(value, 15, 8);
        shown.erase(0, std::min(shown.find_first_not_of(' '), shown.size()));
        fail({"Line" + fmt::I(lines_, 6) + " of WAMIT output file " + unit_file_leaf(unit_) + ": value " + shown,
              "is not a finite single-precision number in SI units"});
        return false;
    }
    // The (i, j) element of the file's 6 x 6 matrix that element (i, j) of the model takes.
    int dof(int i) const { return n_ == 6 ? i : horizontal[static_cast<std::size_t>(i - 1)]; }

    int unit_, n_;
    VesselDat& v_;
    int iprt_;
    int& ierr_;
    std::string line_;
    int lines_ = 0;
    float length_ = 1.0f, gravity_ = 9.81f, rho_ = 0.0f, unit_mass_ = 1.0f;
    // the longest period of the POTEN list, as written there, and one unit of its last printed digit
    double period_ = 0.0;
    int period_digit_ = 0;
    std::string period_text_;
    std::string title_ = std::string(50, ' ');
    FArray<float> structural_{6, 6};
};

void WamitMass::read() {
    ERRCLR();
    ierr_ = 0;
    v_.stif_r.values = {};
    v_.mass_r.values = {};
    v_.stif_r.matrix = FArray<float>(3, 3);
    v_.mass_r.matrix = FArray<float>(n_, n_);
    v_.mass_r.structural_mass = FArray<float>(n_, n_);
    v_.mass_r.added_mass = FArray<float>(n_, n_);
    assign_fixed(v_.mass_id, "Mass from WAMIT file");
    unit_rewind(unit_);
    if (!run_parameters() || !restoring_and_mass()) return;
    added_mass();
}

// Title, the longest wave period of the run, gravity, length scale and water density.
bool WamitMass::run_parameters() {
    bool titled = false, periods = false, density = false;
    for (int pass = 0; pass < max_scan_lines && !density; ++pass) {
        if (!next()) return false;
        if (!titled && has(line_, "Input from")) {
            if (!next()) return false;
            title_ = fixed(squeezed(line_, static_cast<int>(line_.size())), 50);
            titled = true;
            continue;
        }
        if (!periods) {
            if (!has(line_, "POTEN")) continue;
            periods = true;
            if (!next()) return false;
            // the list of periods ends at the first line that does not start with a number; WAMIT's
            // zero and infinite periods (0 and -1) take no part in the longest period
            for (;;) {
                if (!next()) return false;
                double p = 0.0;
                if (!korpa::first_number(line_, p)) break;
                if (p > 0.0 && p > period_) {
                    period_ = p;
                    period_digit_ = last_digit(line_);
                    const std::size_t first = line_.find_first_not_of(' ');
                    period_text_ = line_.substr(first, line_.find_first_of(" ,\t", first) - first);
                }
            }
        }
        double value = 0.0;
        if (has(line_, "Gravity") && korpa::number_after(line_, "Gravity", 1, value)) gravity_ = static_cast<float>(value);
        if (has(line_, "Length scale") && korpa::number_after(line_, "Length scale", 1, value))
            length_ = static_cast<float>(value);
        if (has(line_, "Water density") && korpa::number_after(line_, "Water density", 1, value)) {
            rho_ = static_cast<float>(value);
            density = true;
        }
    }
    if (!density) {
        fail({"No water density found in WAMIT output file"});
        return false;
    }
    // every mass and restoring coefficient is scaled by the density
    if (!(rho_ > 0.0f)) {
        fail({"Water density of WAMIT output file is not positive"});
        return false;
    }
    unit_mass_ = mass_unit(rho_);
    // a gravity, length scale or density beyond single precision would scale every value to infinity
    const double f5 = static_cast<double>(rho_) * unit_mass_ * gravity_ * std::pow(static_cast<double>(length_), 5);
    for (const float p : {gravity_, length_, rho_, unit_mass_})
        if (!fits_single(p) || !fits_single(f5)) {
            fail({"Gravity, length scale or water density of WAMIT output file", "is not a finite single-precision number"});
            return false;
        }
    return true;
}

void WamitMass::restoring() {
    const float f2 = rho_ * unit_mass_ * gravity_ * length_ * length_, f3 = f2 * length_, f4 = f3 * length_;
    FArray<float>& c = v_.stif_r.matrix;
    std::size_t column = std::string::npos;
    // rows C33 C34 C35, C44 C45, C55 of heave, roll and pitch, from the column after the first colon
    const int count[3] = {3, 2, 1};
    for (int row = 1; row <= 3; ++row) {
        if (!next()) return;
        if (row == 1) column = line_.find(':');
        // a row that is missing or does not decode would leave zero stiffness in heave, roll and pitch
        // without a word: refused, the line named
        const std::string named = "Restoring coefficient on line" + fmt::I(lines_, 6) + " of WAMIT output file " +
                                  unit_file_leaf(unit_);
        const auto unreadable = [&] {
            fail({named,
                  "is missing or is not a number"});
        };
        if (column == std::string::npos || column + 1 >= line_.size()) return unreadable();
        std::array<double, 3> v{};
        int got = 0;
        const std::string_view text = std::string_view(line_).substr(column + 1);
        const int s = korpa::read_values(text, std::span<double>(v.data(), static_cast<std::size_t>(count[row - 1])), got,
                                         "WAMIT output file", "Line " + std::to_string(lines_));
        if (s == korpa::IOS_NOT_HELD) {
            fail({named, "is not a finite single-precision number"});
            return;
        }
        if (s != 0 || got < count[row - 1]) return unreadable();
        // each product as the single-precision product kept before, refused when it is no finite number
        float x[3] = {};
        const float scale[3][3] = {{f2, f3, f3}, {f4, f4, 0.0f}, {f4, 0.0f, 0.0f}};
        for (int k = 0; k < count[row - 1]; ++k)
            if (!held(v[static_cast<std::size_t>(k)], scale[row - 1][k], x[k])) return;
        if (row == 1) {
            c(1, 1) = x[0];
            c(1, 2) = c(2, 1) = x[1];
            c(1, 3) = c(3, 1) = x[2];
        } else if (row == 2) {
            c(2, 2) = x[0];
            c(2, 3) = c(3, 2) = x[1];
        } else {
            c(3, 3) = x[0];
        }
        assign_fixed(v_.stif_id, title_);
    }
}

bool WamitMass::restoring_and_mass() {
    for (int passed = 0;;) {
        if (!next()) return false;
        if (has(line_, "gravitational restoring")) {
            restoring();
            if (ierr_ != 0) return false;
            continue;
        }
        if (has(line_, "mass matrix")) break;
        if (++passed >= max_scan_lines) {
            fail({"No mass matrix found in WAMIT output file"});
            return false;
        }
    }
    for (int i = 1; i <= 6; ++i) {
        std::array<double, 6> row{};
        int got = 0;
        const int s = unit_read_list(unit_, row, got);
        if (s == IOS_EOF) {
            end_of_file();
            return false;
        }
        if (s != 0) {
            read_error(s);
            return false;
        }
        ++lines_;
        for (int j = 1; j <= 6; ++j)
            if (!held(row[static_cast<std::size_t>(j - 1)], unit_mass_, structural_(i, j))) return false;
    }
    for (int j = 1; j <= n_; ++j)
        for (int i = 1; i <= n_; ++i) v_.mass_r.structural_mass(i, j) = structural_(dof(i), dof(j));
    assign_fixed(v_.mass_id, title_);
    return true;
}

// The added mass at the selected period, added to the structural mass. The period's header, "Wave
// period (sec) =", is written with more digits than the POTEN list (6.283185E+01 for 62.8319), so it is
// matched within one unit of the list's last digit: each is the same period rounded.
bool WamitMass::added_mass() {
    const std::string file = unit_file_leaf(unit_);
    if (!(period_ > 0.0)) {
        fail({"No wave period in the POTEN list of WAMIT output file " + file});
        return false;
    }
    for (;;) {
        const int s = korpa::read_line(unit_, line_);
        if (s == IOS_EOF) {
            fail({"No \"Wave period (sec) =\" header for the longest period of the POTEN list, " + period_text_ + " s",
                  "(within " + power_of_ten(period_digit_) + " s) in WAMIT output file " + file});
            return false;
        }
        if (s != 0) {
            read_error(s);
            return false;
        }
        ++lines_;
        if (!has(line_, "Wave period")) continue;
        const std::size_t eq = line_.find('=');
        double p = 0.0;
        if (eq != std::string::npos && korpa::first_number(std::string_view(line_).substr(eq + 1), p) &&
            std::fabs(p - period_) <= std::pow(10.0, period_digit_) * (1.0 + 1e-9))
            break;
    }
    FArray<float> t(6, 6);
    const float g3 = length_ * length_ * length_ * rho_ * unit_mass_, g4 = g3 * length_, g5 = g4 * length_;
    const int header = lines_;
    bool found = false, done = false;
    for (int used = 0; used < added_mass_window && !done; ++used) {
        if (!next()) return false;
        if (!has(line_, "ADDED-MASS")) continue;
        found = true;
        if (!next() || !next()) return false;
        for (int r = 0; r < 36 && !done; ++r) {
            const int s = korpa::read_line(unit_, line_);
            if (s == IOS_EOF) break;
            if (s != 0) {
                read_error(s);
                return false;
            }
            ++lines_;
            // a record starts with its two indices; the first line that does not ends the block
            std::array<double, 2> ij{};
            int indices = 0;
            if (korpa::read_values(line_, ij, indices, "WAMIT output file", "Line " + std::to_string(lines_)) != 0 ||
                indices < 2 || ij[0] != std::trunc(ij[0]) || ij[1] != std::trunc(ij[1])) {
                done = true;
                break;
            }
            // A(I,J) and B(I,J) must be numbers: a word there ended the block, and the added mass
            // was left out without a word
            std::array<double, 4> rec{};
            int got = 0;
            const int v = korpa::read_values(line_, rec, got, "WAMIT output file", "Line " + std::to_string(lines_));
            if (v != 0 || got < 4) {
                fail({"Added-mass record on line " + std::to_string(lines_) + " of WAMIT output file " + file,
                      v == korpa::IOS_NOT_HELD ? std::string("is not a finite single-precision number")
                                               : std::string("is missing a value or is not a number")});
                return false;
            }
            const double i = rec[0], j = rec[1];
            // indices outside the 6 x 6 matrix belong to no rigid-body mode: passed over
            if (i < 1 || i > 6 || j < 1 || j > 6) continue;
            const int ii = static_cast<int>(i), jj = static_cast<int>(j);
            const float scale = ii <= 3 && jj <= 3 ? g3 : (ii <= 3 || jj <= 3) ? g4 : g5;
            if (!held(rec[2], scale, t(ii, jj))) return false;
        }
    }
    // without its block the added mass would be left out without a word
    if (!found) {
        fail({"No \"ADDED-MASS\" heading within " + std::to_string(added_mass_window) + " lines of the \"Wave period\"",
              "header on line " + std::to_string(header) + " of WAMIT output file " + file});
        return false;
    }
    FArray<float>& added = v_.mass_r.added_mass;
    for (int j = 1; j <= n_; ++j)
        for (int i = 1; i <= n_; ++i) added(i, j) = found ? t(dof(i), dof(j)) : 0.0f;
    v_.mass_r.matrix = v_.mass_r.structural_mass;
    for (std::size_t k = 0; k < added.size(); ++k) {
        float& total = v_.mass_r.matrix.span()[k];
        total += added.span()[k];
        // two values that each fit may not fit as their sum
        if (!fits_single(total)) {
            fail({"Structural plus added mass is not a finite single-precision number"});
            return false;
        }
    }
    assign_fixed(v_.mass_id, found ? "WAMIT mass data (struct.+amass_LF)" : "WAMIT mass data (struct.)");
    return true;
}

}  // namespace

void RMAWAM(int iunit, int ndof, VesselDat& vessel, int iprt, int& ierr) {
    WamitMass(iunit, ndof, vessel, iprt, ierr).read();
}

}  // namespace pelhor
