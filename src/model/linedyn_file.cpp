#include "model/linedyn_file.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "model/file_admin.h"
#include "services/format.h"
#include "services/items.h"
#include "services/units.h"

namespace pelhor {

LineDynTransfer LINEDYN_TF;

namespace {

// Reads `values` free-format starting on a new record; values beyond those asked on the last record
// are ignored. Returns the I/O status: a value beyond single precision (1.0E39) fails like one beyond
// any real (1.0E400), since the tables keep single-precision reals and would hold it as infinity.
int read_values(int unit, std::span<double> values) {
    if (values.empty()) return 0;
    int count = 0;
    if (unit_read_list(unit, values, count) != 0 || count < static_cast<int>(values.size())) return 1;
    return std::all_of(values.begin(), values.end(), [](double v) { return fits_single(v); }) ? 0 : 1;
}

// One axis: its count (truncated toward zero) and that many values. A count above the axis capacity
// is refused: cut to the capacity, the RAO blocks that follow would be read out of step with the file.
int read_axis(int unit, std::span<float> axis, int& count) {
    double c = 0;
    if (read_values(unit, std::span<double>(&c, 1)) != 0) return 1;
    const double t = std::trunc(c);
    if (!(t <= static_cast<double>(axis.size()))) {
        count = 0;
        return 1;
    }
    count = static_cast<int>(std::max(t, -1.0e9));
    if (count <= 0) return 0;
    std::vector<double> v(static_cast<std::size_t>(count));
    if (read_values(unit, v) != 0) return 1;
    for (int i = 0; i < count; ++i) axis[static_cast<std::size_t>(i)] = static_cast<float>(v[static_cast<std::size_t>(i)]);
    return 0;
}

}  // namespace

void read_line_dynamics_file(int msg_unit, int input_unit, std::string& record, LineDynTransfer& t, int& status) {
    status = 1;
    // only the first 80 characters of a text record count
    auto next_record = [&]() { return unit_read_fixed(input_unit, record, 80); };
    for (;;) {
        if (next_record() != 0) return;
        if (record.compare(0, 10, "RAO - LINE") == 0) break;
    }
    if (next_record() != 0) return;
    if (read_axis(input_unit, t.tension, t.n_tension) != 0) return;
    if (read_axis(input_unit, t.motion, t.n_motion) != 0) return;
    if (read_axis(input_unit, t.depth, t.n_depth) != 0) return;
    if (read_axis(input_unit, t.frequency, t.n_frequency) != 0) return;
    if (next_record() != 0) return;
    const int nf = std::max(t.n_frequency, 0);
    std::vector<double> block(static_cast<std::size_t>(nf));
    for (int i = 1; i <= t.n_tension; ++i) {
        for (int j = 1; j <= t.n_motion; ++j) {
            for (int k = 1; k <= t.n_depth; ++k) {
                if (next_record() != 0 || read_values(input_unit, block) != 0) {
                    unit_write(msg_unit, "");
                    unit_write(msg_unit, "    ERROR IN READING");
                    unit_write(msg_unit, "");
                    unit_write(msg_unit, "         I =" + fmt::I(nf + 1, 5) + "  J =" + fmt::I(k, 5) +
                                             "  K =" + fmt::I(j, 5) + "  L =" + fmt::I(i, 5));
                    unit_write(msg_unit, "");
                    return;
                }
                for (int l = 1; l <= nf; ++l) t(i, j, k, l) = static_cast<float>(block[static_cast<std::size_t>(l - 1)]);
            }
        }
    }
    unit_close(input_unit);
    std::string name(72, ' ');
    std::string prompt(80, ' ');
    int iftyp = 0, nrec = 0, fs = 0;
    FILADM(FILADM_CLOSE, 3, input_unit, 0, name, iftyp, nrec, prompt, msg_unit, fs);
    status = fs;
}

}  // namespace pelhor
