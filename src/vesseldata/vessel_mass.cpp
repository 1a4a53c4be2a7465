#include "vesseldata/vessel_mass.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/error_reporter.h"
#include "services/format.h"
#include "services/items.h"
#include "services/text.h"
#include "services/units.h"
#include "vesseldata/hdx_readers.h"
#include "vesseldata/korpa_file.h"
#include "vesseldata/wamit_mass.h"

namespace pelhor {

namespace {

constexpr std::string_view rmakor = "RMAKOR";
constexpr std::string_view rmakor_return = "**r*  ERROR RETURN FROM RMAKOR  ***";

// Columns of a six-value row that a 3-degree-of-freedom model takes: surge, sway, yaw.
constexpr std::array<int, 3> horizontal = {1, 2, 6};

// The KORPA reader's state: the unit, its line buffer, the last identifier read and the status.
class KorpaMass {
public:
    KorpaMass(int unit, int dof6, VesselDat& v, int iprt, int& ierr)
        : unit_(unit), n_(dof6 != 0 ? 6 : 3), v_(v), iprt_(iprt), ierr_(ierr) {}

    void read();

private:
    bool mass_block();
    bool stiffness_block();
    bool old_type();
    // A matrix block whose first row (c values) is the whole line read last, into m (n x n).
    bool matrix_rows(int c, FArray<float>& m);
    // The values of the whole line read last (its identifier not counted): the first row of a matrix
    // block, counted whole however far it runs (cut at column 132, a row of six values written with
    // %.18e counted five and was refused as no 6 x 6 matrix, or read a coupling 3.5E8 as 3.0).
    int row_values() const { return static_cast<int>(data_items(whole_, 17).size()) - 1; }
    // The next row of `values.size()` values from the unit; false after the report.
    bool unit_row(std::span<double> values);

    void end_of_file() {
        korpa::error_lines(iprt_, {"ERROR CAUSED BY END OF INPUT KORPA FILE",
                                   "UNIT = " + fmt::I(unit_, 4) + "    LAST IDENTIFIER :" + fmt::I(last_, 6)},
                           rmakor_return, true);
        ierr_ = 1;
    }
    // (the file named: a value refused, NaN in an added mass, would name the unit only)
    void read_error(int iostat) {
        korpa::error_lines(iprt_, {"ERROR READING KORPA INPUT FILE",
                                   "UNIT=" + fmt::I(unit_, 4) + "      IOSTAT=" + fmt::I(iostat, 5),
                                   "KORPA file " + unit_file_leaf(unit_) + ", last identifier read:" + fmt::I(last_, 6)},
                           rmakor_return, true);
        ierr_ = 1;
    }
    void refuse(std::string_view text) {
        ERRLIN(rmakor, text, SEV_ERROR);
        ierr_ = -1;
    }
    // The next line into the buffer; false at the end of the file (after the report).
    bool next_line() {
        if (korpa::scan_line(unit_, line_) != 0) {
            end_of_file();
            return false;
        }
        return true;
    }

    int unit_, n_;
    VesselDat& v_;
    int iprt_;
    int& ierr_;
    std::string line_, whole_;
    int last_ = 0;
};

void KorpaMass::read() {
    assign_fixed(v_.stif_id, "");
    v_.mass_r.matrix.clear();
    v_.mass_r.structural_mass.clear();
    v_.mass_r.added_mass.clear();
    ERRCLR();
    ierr_ = 0;
    v_.mass_r.values = {};
    unit_rewind(unit_);
    bool mass_read = false;
    for (;;) {
        if (!next_line()) return;
        int id = 0;
        if (korpa::fixed_identifier(line_, id)) last_ = id;
        const std::string_view key = std::string_view(line_).substr(0, 5);
        if (key == "11000") {
            if (!mass_block()) return;
            mass_read = true;
            // a 3-degree-of-freedom model has no use for the stiffness
            if (n_ == 3) return;
        } else if (key == "12000") {
            // the mass is the point of the read: a stiffness block first would leave it unread
            if (!mass_read) return refuse("No mass block 11000 before the stiffness block 12000");
            // the block's identification text is the stiffness's own, printed and written back
            assign_fixed(v_.stif_id, korpa::identification(line_));
            stiffness_block();
            return;
        } else if (key == "15000") {
            return refuse("Uncoupled roll + pitch extension no longer supported");
        } else if (key == "20000") {
            // after a mass block this is the current block of a present-day file, not the old type
            if (n_ == 6 && mass_read) return refuse("No stiffness block 12000 on KORPA file: 6-DOF LF needs it");
            if (n_ == 6) return refuse("Old KORPA file type incompatible with 6-DOF LF");
            old_type();
            return;
        }
    }
}

bool KorpaMass::unit_row(std::span<double> values) {
    int id = 0, count = 0;
    const int s = korpa::read_row(unit_, id, values, count);
    if (s == IOS_EOF) {
        end_of_file();
        return false;
    }
    if (s != 0) {
        read_error(s);
        return false;
    }
    last_ = id;
    return true;
}

bool KorpaMass::matrix_rows(int c, FArray<float>& m) {
    m.resize(n_, n_);
    std::array<double, 6> row{};
    const std::span<double> values(row.data(), static_cast<std::size_t>(c));
    auto store = [&](int i) {
        for (int j = 1; j <= n_; ++j) {
            const int column = n_ == 3 && c == 6 ? horizontal[static_cast<std::size_t>(j - 1)] : j;
            m(i, j) = static_cast<float>(row[static_cast<std::size_t>(column - 1)]);
        }
    };
    int id = 0, count = 0;
    const int s = korpa::read_row(whole_, id, values, count);
    if (s != 0) {
        read_error(s);
        return false;
    }
    store(1);
    if (n_ == 3 && c == 6) {
        // rows 2 and 6 of the file's 6 x 6 matrix; heave, roll and pitch rows are passed over
        if (!unit_row(values)) return false;
        store(2);
        for (int skip = 0; skip < 3; ++skip)
            if (!unit_row({})) return false;
        if (!unit_row(values)) return false;
        store(3);
        return true;
    }
    for (int i = 2; i <= n_; ++i) {
        if (!unit_row(values)) return false;
        store(i);
    }
    return true;
}

bool KorpaMass::mass_block() {
    assign_fixed(v_.mass_id, korpa::identification(line_));
    v_.mass_r.values = {};
    FArray<float> structural, added;
    for (int block = 0; block < 2; ++block) {
        const int first = block == 0 ? 11101 : 11201;
        for (;;) {
            if (korpa::scan_line(unit_, line_, whole_) != 0) {
                // a mass block without its rows leaves no mass: the read fails
                if (block == 0) {
                    end_of_file();
                } else {
                    refuse("Unexpexted end of file reading KORPA file");
                }
                return false;
            }
            int id = 0;
            if (!korpa::identifier(line_, id)) continue;
            last_ = id;
            if (id == first) break;
        }
        const int c = row_values();
        if (n_ == 6 && c != 6) {
            refuse("Expected mass matrix on file to be 6 x 6");
            return false;
        }
        if (n_ == 3 && c != 3 && c != 6) {
            refuse("Expected mass matrix on file to be 3 x 3 or 6 x 6");
            return false;
        }
        if (!matrix_rows(c, block == 0 ? structural : added)) return false;
    }
    v_.mass_r.structural_mass = structural;
    v_.mass_r.added_mass = added;
    v_.mass_r.matrix = structural;
    for (std::size_t k = 0; k < added.size(); ++k) {
        float& total = v_.mass_r.matrix.span()[k];
        total += added.span()[k];
        // two values that each fit may not fit as their sum
        if (!fits_single(total)) {
            refuse("Structural plus added mass is not a finite single-precision number");
            return false;
        }
    }
    return true;
}

bool KorpaMass::stiffness_block() {
    for (;;) {
        if (korpa::scan_line(unit_, line_, whole_) != 0) {
            refuse("Unexpected end of KORPA file");
            return false;
        }
        int id = 0;
        if (!korpa::identifier(line_, id)) continue;
        last_ = id;
        if (id == 12100) {
            std::array<double, 2> pair{};
            int count = 0;
            // an unreadable pair is passed over, a value beyond single precision is not
            if (korpa::read_row(whole_, id, pair, count) == korpa::IOS_NOT_HELD) {
                ierr_ = -1;
                return false;
            }
            for (int k = 0; k < count; ++k) v_.stif_r.values[static_cast<std::size_t>(k)] = static_cast<float>(pair[static_cast<std::size_t>(k)]);
        }
        if (id == 12101) break;
    }
    if (row_values() != 3) {
        refuse("Expected stiffness matrix on file to be 3 x 3");
        return false;
    }
    std::array<double, 3> row{};
    int id = 0, count = 0;
    if (const int s = korpa::read_row(whole_, id, row, count); s != 0) {
        read_error(s);
        return false;
    }
    FArray<float> stif(3, 3);
    for (int i = 1; i <= 3; ++i) {
        if (i > 1 && !unit_row(row)) return false;
        for (int j = 1; j <= 3; ++j) stif(i, j) = static_cast<float>(row[static_cast<std::size_t>(j - 1)]);
    }
    v_.stif_r.matrix = stif;
    return true;
}

bool KorpaMass::old_type() {
    // mass and added-mass coefficients of surge, sway and yaw; no structural mass matrix
    assign_fixed(v_.mass_id, korpa::identification(fmt::field(line_, 1, 77)));
    std::array<double, 5> values{};
    if (!unit_row(values)) return false;
    if (last_ != 22100) {
        korpa::error_lines(iprt_, {"ERROR READING VESSEL MASS FROM",
                                   "INPUT KORPA FILE ( UNIT = " + fmt::I(unit_, 4) + " )",
                                   "IDENTIFIER =" + fmt::I(last_, 7), "WANTED IDENTIFIER = 22100"},
                           rmakor_return, true);
        ierr_ = 1;
        return false;
    }
    const auto [m, i66, a1, a2, a6] = values;
    FArray<float> added(3, 3);
    added(1, 1) = static_cast<float>(a1 * m);
    added(2, 2) = static_cast<float>(a2 * m);
    added(3, 3) = static_cast<float>(a6 * i66);
    v_.mass_r.matrix.resize(3, 3);
    v_.mass_r.matrix(1, 1) = static_cast<float>((1.0 + a1) * m);
    v_.mass_r.matrix(2, 2) = static_cast<float>((1.0 + a2) * m);
    v_.mass_r.matrix(3, 3) = static_cast<float>((1.0 + a6) * i66);
    v_.mass_r.added_mass = added;
    v_.mass_r.values = {};
    return true;
}

void failure_report(int iprt, std::string_view text, const std::array<std::string, 4>& msg = {}) {
    unit_write(iprt, "");
    unit_write(iprt, "");
    unit_write(iprt, "       ***** Error in routine RMASS *****");
    unit_write(iprt, "");
    unit_write(iprt, " " + std::string(text));
    for (const auto& l : msg) unit_write(iprt, " " + std::string(trimmed(l)));
}

// WAMIT's axes are turned half a turn about the longitudinal axis: sway, heave, pitch and yaw change
// sign, and a matrix element (i, j) takes the product of the two signs.
void turn_axes(FArray<float>& m, std::span<const float> sign) {
    const int n = std::min<int>(m.size1(), static_cast<int>(sign.size()));
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i) m(i, j) *= sign[static_cast<std::size_t>(i - 1)] * sign[static_cast<std::size_t>(j - 1)];
}

constexpr std::array<float, 6> s6 = {1, -1, -1, 1, -1, -1};
constexpr std::array<float, 3> s3 = {1, -1, -1};

// The mass of a body of the hydrodynamic results file: total mass from the structural and the
// added mass, the hydrostatic stiffness from heave, roll and pitch of the restoring matrix, all in
// the program's axes. A warning status of the reader keeps the matrices and is returned.
void hdx_mass(int n, VesselDat& v, int iprt, int& ierr) {
    v.mass_r.matrix.clear();
    v.mass_r.structural_mass.clear();
    v.mass_r.added_mass.clear();
    const int body = ask_body_number();
    FArray<float> smass, add, damp, rest;
    int lt = 0;
    std::string text(72, ' ');
    std::array<std::string, 4> msg;
    RMASHDX(smass, add, damp, rest, body, 200, n, lt, text, msg, ierr);
    if (ierr < 0 || smass.size1() != n) {
        failure_report(iprt, "Error in reading mass data from HDX file", msg);
        if (ierr == 0) ierr = -1;
        return;
    }
    if (ierr >= 1) {
        write_hdx_messages(iprt, text.substr(0, static_cast<std::size_t>(std::clamp(lt, 0, 72))), msg);
        korpa::pause();
    }
    FArray<float> total = smass;
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i) {
            total(i, j) += add(i, j);
            // two values that each fit in SI units may not fit as their sum, which would be kept (and
            // written to a KORPA file) as infinity
            if (!fits_single(total(i, j))) {
                const std::array<std::string, 4> why = {
                    "Structural plus added mass (" + std::to_string(i) + "," + std::to_string(j) + ")",
                    "is not a finite single-precision number in SI units."};
                failure_report(iprt, "Error in reading mass data from HDX file", why);
                ierr = -1;
                return;
            }
        }
    const std::span<const float> s = n == 6 ? std::span<const float>(s6) : std::span<const float>(s3);
    turn_axes(total, s);
    turn_axes(smass, s);
    turn_axes(add, s);
    v.mass_r.matrix = std::move(total);
    v.mass_r.structural_mass = std::move(smass);
    v.mass_r.added_mass = std::move(add);
    v.mass_r.values = {};
    v.stif_r.values = {};
    v.stif_r.matrix = FArray<float>(3, 3);
    if (n == 6) {
        // heave, roll and pitch of the restoring matrix, turned with the mass: heave and pitch change sign
        constexpr std::array<float, 3> t = {-1, 1, -1};
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j)
                v.stif_r.matrix(i, j) = rest(i + 2, j + 2) * t[static_cast<std::size_t>(i - 1)] * t[static_cast<std::size_t>(j - 1)];
    }
    assign_fixed(v.stif_id, "");
    assign_fixed(v.mass_id, text.substr(0, static_cast<std::size_t>(std::clamp(lt, 0, 72))));
}

}  // namespace

void RMAKOR(int iunit, int dof6, VesselDat& vessel, int iprt, int& ierr) {
    KorpaMass(iunit, dof6, vessel, iprt, ierr).read();
}

void RMASS(int kind, int unit, int dof6, VesselDat& vessel, int iprt, int& ierr) {
    const int n = dof6 != 0 ? 6 : 3;
    if (kind == 2) {
        hdx_mass(n, vessel, iprt, ierr);
        return;
    }
    if (kind != 3) {
        RMAKOR(unit, dof6, vessel, iprt, ierr);
        if (ierr != 0) failure_report(iprt, "Error in reading mass data from KORPA file");
        return;
    }
    vessel.mass_r.matrix.resize(n, n);
    vessel.mass_r.structural_mass.resize(n, n);
    RMAWAM(unit, n, vessel, iprt, ierr);
    if (ierr != 0) {
        failure_report(iprt, "Error in reading mass data from WAMIT file");
        return;
    }
    const std::span<const float> s = n == 6 ? std::span<const float>(s6) : std::span<const float>(s3);
    turn_axes(vessel.mass_r.matrix, s);
    turn_axes(vessel.mass_r.structural_mass, s);
    turn_axes(vessel.mass_r.added_mass, s);
    // the restoring of heave, roll and pitch turns with the mass: heave and pitch change sign
    static constexpr std::array<float, 3> t = {-1, 1, -1};
    turn_axes(vessel.stif_r.matrix, t);
}

}  // namespace pelhor
