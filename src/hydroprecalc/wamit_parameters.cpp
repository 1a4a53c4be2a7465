/*
 * Reads gravity, length scale, water depth and water density from the printed output of WAMIT.
 * WAMPAR wraps one ParameterFile around the caller's parameters and status, and its read method
 * walks the file forward: next fetches a line into line_, and parameter picks a number out of that
 * line. The order matters, since gravity and length scale are taken from one line and depth and
 * density from the one after it. Each failure sets the status through error_return, and the unit
 * is closed on every way out after a successful open.
 */
#include "hydroprecalc/wamit_parameters.h"

#include <string>

#include "services/format.h"
#include "services/items.h"
#include "services/text.h"
#include "services/units.h"
#include "vesseldata/korpa_file.h"

namespace pelhor {

namespace {

constexpr int max_search_lines = 10000;

// Holds references to the caller's parameters and status, so it must not outlive the call that
// made it. Values are stored as they are read, so those found before a failure stay set.
class ParameterFile {
public:
    ParameterFile(int unit, WamitParameters& w, int msg_unit, int& status)
        : unit_(unit), w_(w), msg_(msg_unit), status_(status) {}

    void read(std::string_view file);

private:
    // The value after `key` and `skip` more characters into `value`; false after the lines when the
    // text after the key is not a number. A key followed by nothing keeps the value, and `read` says so.
    bool parameter(std::string_view key, std::size_t skip, std::string_view name, float& value, bool& read);
    // Fetches the next line into line_, replacing the one before. On end of file or a read error
    // it has already written the messages and set the status, so the caller only has to close the
    // unit and return.
    bool next() {
        const int s = korpa::read_line(unit_, line_);
        if (s == 0) {
            ++lines_;
            return true;
        }
        unit_write(msg_, "");
        unit_write(msg_, "");
        if (s == IOS_EOF) {
            unit_write(msg_, "   End of file reached");
            unit_write(msg_, "   " + fmt::I(lines_, 6) + " lines read");
        } else {
            unit_write(msg_, "   ERROR READING WAMIT INPUT FILE");
            unit_write(msg_, "   UNIT=" + fmt::I(unit_, 4) + "      IOSTAT=" + fmt::I(s, 5));
        }
        error_return();
        return false;
    }
    void error_return() {
        unit_write(msg_, "");
        unit_write(msg_, "");
        unit_write(msg_, "   ***  Error return from routine WAMPAR  ***");
        status_ = 1;
    }
    void missing(std::string_view key) {
        error_return();
        unit_write(msg_, "   ***  Text: <" + std::string(key) + "> not found");
    }

    int unit_;
    WamitParameters& w_;
    int msg_;
    int& status_;
    std::string line_;
    int lines_ = 0;
};

bool ParameterFile::parameter(std::string_view key, std::size_t skip, std::string_view name, float& value,
                              bool& read) {
    // The key must be present in line_, which the callers check first; the position is not tested
    // here. With "Length scale" (12 characters) found at 40 and skip 1, the value is looked for
    // from 53 on.
    const std::size_t p = line_.find(key);
    read = false;
    const std::size_t from = p + key.size() + skip;
    const std::string_view rest = from < line_.size() ? std::string_view(line_).substr(from) : std::string_view();
    // A blank value returns true with read false: reading continues, so later parameters are still
    // picked up, and the check at the end of read turns it into a failure.
    if (korpa::is_blank(rest)) {
        unit_write(msg_, "   ***  No value given for parameter " + fixed(name, 8));
        return true;
    }
    double v = 0.0;
    // a value beyond single precision would scale every WAMIT value to infinity (or to zero)
    if (!korpa::first_number(rest, v) || !fits_single(v)) {
        unit_write(msg_, "   ***  Error in reading parameter " + fixed(name, 8));
        error_return();
        return false;
    }
    value = static_cast<float>(v);
    read = true;
    return true;
}

void ParameterFile::read(std::string_view file) {
    status_ = 0;
    // Set before the file is opened, so the default depth stands even when the open fails.
    w_.depth = 1000.0f;
    UnitOpen spec;
    spec.file = std::string(file);
    spec.status = "OLD";
    spec.action = "READ";
    if (unit_open(unit_, spec) != 0) {
        error_return();
        unit_write(msg_, " *** ERROR ** ");
        unit_write(msg_, "  CANNOT OPEN FILE " + std::string(file));
        return;
    }
    bool found = false;
    for (int n = 0; n < max_search_lines && !found; ++n) {
        if (!next()) return (void)unit_close(unit_);
        found = line_.find("Gravity:") != std::string::npos;
    }
    if (!found) {
        missing("Gravity:");
        unit_close(unit_);
        return;
    }
    // the scaling of every WAMIT value needs all three: without one the read fails
    bool gravity = false, length = false, density = false;
    if (!parameter("Gravity:", 0, "GRAV", w_.gravity, gravity)) return (void)unit_close(unit_);
    if (line_.find("Length scale") == std::string::npos) {
        missing("Length scale");
        unit_close(unit_);
        return;
    }
    if (!parameter("Length scale", 1, "RLPP", w_.length_scale, length)) return (void)unit_close(unit_);

    if (!next()) return (void)unit_close(unit_);
    double depth = 0.0;
    // The depth is optional: a missing or non-numeric value is no error and leaves the default.
    if (korpa::number_after(line_, "Water depth", 1, depth)) w_.depth = static_cast<float>(depth);
    if (line_.find("Water density") == std::string::npos) {
        missing("Water density");
        unit_close(unit_);
        return;
    }
    float rho = w_.density;
    if (!parameter("Water density", 1, "RHOW", rho, density)) return (void)unit_close(unit_);
    // A density of 1.025 becomes 1025, while 1025 stays. The conversion applies only to a value
    // just read; a density held from before must not be scaled again.
    if (density) w_.density = rho < 100.0f ? rho * 1000.0f : rho;
    if (!(gravity && length && density)) error_return();
    unit_close(unit_);
}

}  // namespace

void WAMPAR(int unit, std::string_view file, WamitParameters& wamit, int msg_unit, int& status) {
    ParameterFile(unit, wamit, msg_unit, status).read(file);
}

}  // namespace pelhor
