#include "linestatics/mooring_initialisation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "linestatics/catenary_line.h"
#include "linestatics/finite_element_characteristic.h"
#include "linestatics/line_geometry.h"
#include "linestatics/line_initialisation.h"
#include "model/error_reporter.h"
#include "model/io_units.h"
#include "model/line_characteristic.h"
#include "model/system_data.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

constexpr float WATER_DENSITY = 1025.0f;

// The lines of the line list, in list order (entries outside the line table left out).
std::vector<int> lines_in_list(int count) {
    std::vector<int> lines;
    const int n = std::clamp(count, 0, MAX_LINES);
    for (int k = 1; k <= n; ++k) {
        const int l = MOORING_DAT.line_list(k);
        if (l >= 1 && l <= MAX_LINES) lines.push_back(l);
    }
    return lines;
}

int characteristic_of(int line) {
    const int c = MOORING_DAT.lichar(line);
    return c >= 1 && c <= MAX_CHARACTERISTICS ? c : 0;
}

bool needs_work(int line, int profile_changed) {
    MooringDat& m = MOORING_DAT;
    const int c = characteristic_of(line);
    if (c == 0) return false;
    return (profile_changed == 1 && m.icurli(c) == 1) || m.ichmod(c) == 1 ||
           m.inireq(line) == 1 || m.ilcset(line) == 0;
}

void pause() {
    int file = 0, result = 0, status = 0;
    std::array<int, 2> pair{};
    TEPUCON(file, result, pair, 1, status);
}

// The current of each level resolved in the vertical plane of a line (along its direction from the
// fairlead towards the anchor) and normal to it (90 degrees clockwise seen from above).
struct LineCurrent {
    std::vector<float> zlev, v_in, v_normal;
};

// One call's work: the levels of every characteristic and the tables of the line being generated.
struct Initialisation {
    std::span<const float, 6> position;
    int mode;
    int nlcur;
    std::span<const float> zlev, curvel, curdir;
    int& profile_changed;
    const IoUnits& io;
    std::array<float, MAX_VERTICAL_LEVELS> offset{0.0f, SECOND_LEVEL_OFFSET};
    FArray<float> zl{MAX_VERTICAL_LEVELS, MAX_CHARACTERISTICS};
    std::array<int, MAX_CHARACTERISTICS + 1> source{};
    bool failed = false;

    int screen() const { return io.units(2); }
    int message() const { return io.units(11); }

    LineCurrent current_on(int line, bool active) const {
        LineCurrent cur;
        if (!active) return cur;
        const float h = position[5];
        const int n = std::clamp(nlcur, 0, static_cast<int>(std::min({zlev.size(), curvel.size(), curdir.size()})));
        for (int i = 0; i < n; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const float theta = curdir[k] - MOORING_DAT.alfa(line) - h;
            cur.zlev.push_back(zlev[k]);
            cur.v_in.push_back(std::cos(theta) * curvel[k]);
            cur.v_normal.push_back(std::sin(theta) * curvel[k]);
        }
        return cur;
    }

    // Generates and stores the tables of `line`; false when a generator failed.
    bool generate(int line, int c, const LineCurrent& cur) {
        MooringDat& m = MOORING_DAT;
        const int np = m.npocha(c), nvl = m.nvl(c);
        const int ncur = static_cast<int>(cur.zlev.size());
        std::array<FArray<float>, 7> tables;  // XL, tension, in-plane, normal, vertical, anchor, suspended
        for (auto& t : tables) t.resize(std::clamp(np, 0, MAX_TABLE_POINTS), nvl);
        int range_mode = mode;
        for (int k = 1; k <= nvl; ++k) {
            CharacteristicColumns col;
            int status;
            if (m.linpty(c) == 3) {
                status = LICHA2(line, ncur, cur.zlev, cur.v_in, cur.v_normal, position[2], zl(k, c), col, range_mode, io);
                range_mode = -1;
            } else {
                status = LICHAR(c, line, offset[static_cast<std::size_t>(k - 1)], position[2],
                                std::clamp(SYSDIM.buoys_in_use, 0, MAX_BUOYS), ncur, cur.v_in, cur.v_normal, cur.zlev,
                                WATER_DENSITY, col, range_mode, io);
                range_mode = mode == 1 ? -1 : mode;
            }
            if (status < 0) return false;
            // the generators refuse point counts the tables cannot hold, so np fits here
            const std::array<const std::vector<float>*, 7> columns{&col.xl, &col.t,     &col.tx,  &col.ty,
                                                                   &col.tz, &col.tanch, &col.susp};
            for (std::size_t n = 0; n < tables.size(); ++n)
                for (int i = 1; i <= tables[n].size1() && i <= static_cast<int>(columns[n]->size()); ++i)
                    tables[n](i, k) = (*columns[n])[static_cast<std::size_t>(i - 1)];
            for (int i = 1; i <= tables[0].size1() && i <= static_cast<int>(col.aux.size()); ++i)
                m.auxlc(i, k, line) = col.aux[static_cast<std::size_t>(i - 1)];
        }
        std::array<float, MAX_VERTICAL_LEVELS> levels{zl(1, c), zl(2, c)};
        set_characteristic(line, std::span<const float>(levels.data(), static_cast<std::size_t>(nvl)), tables[0],
                           &tables[1], &tables[2], &tables[3], &tables[4], &tables[5], &tables[6]);
        return true;
    }

    // The line's static state at the present position; false when it failed.
    bool place(int line, int c) {
        MooringDat& m = MOORING_DAT;
        const std::array<float, 3> fairlead{m.tpx1(line), m.tpx2(line), m.tpx3(c)};
        std::array<float, 3> anchor{m.x1ganc(line), m.x2ganc(line), m.x3ganc(c)};
        float tn = 0, tv = 0;
        const int status = LININI(line, m.inilin(line), m.alfa(line), m.tens(line), m.state_tx(line), tn, tv,
                                  m.xhor(line), m.state_susp(line), m.state_tenal(line), fairlead, anchor,
                                  m.xwinch(line), position, message());
        m.x1ganc(line) = anchor[0];
        m.x2ganc(line) = anchor[1];
        // a wrong initialisation mode (+1) places nothing either: the line stays marked
        if (status == 0) {
            m.inireq(line) = 0;
            // a line placed beyond its table (a far anchor, a pretension above tmax) got an extrapolated state
            const float tmax = tabulated_tmax(line);
            if (m.intact(line) != 0 && tmax > 0.0f && m.tens(line) > tmax) note_table_limit(line, m.tens(line));
            return true;
        }
        PELERR("INIMOOR", 2, "Initializing of line number " + fmt::I(line, 3) + " was not performed ! ", SEV_ERROR,
               screen());
        return false;
    }

    // One pass over the lines. False when the call must end (a failure in batch mode).
    bool pass(int number, const std::vector<int>& lines) {
        MooringDat& m = MOORING_DAT;
        const bool batch = TEPUGSW(SW_BATCH) != 0;
        for (const int line : lines) {
            const int c = characteristic_of(line);
            if (c == 0) continue;
            const bool set = m.ilcset(line) == 1;
            const bool current = m.icurli(c) == 1;
            const bool active = nlcur > 0 && current;
            const bool changed = m.ichmod(c) == 1;
            const bool profile = profile_changed == 1;
            const bool has_source = source[static_cast<std::size_t>(c)] > 0;
            if (set) source[static_cast<std::size_t>(c)] = line;

            const bool work = (profile && current) || !set || changed;
            if (work) {
                if (number == 1 && m.linpty(c) != 1)
                    unit_write(screen(), " Computing characteristic of line " + fmt::I(line, 3));
                if (!changed && has_source && !(profile && active)) {
                    const int from = source[static_cast<std::size_t>(c)];
                    copy_characteristic(line, from);
                    const int np = std::clamp(m.npocha(c), 0, MAX_TABLE_POINTS);
                    const int nvl = std::clamp(m.nvl(c), 0, MAX_VERTICAL_LEVELS);
                    for (int k = 1; k <= nvl; ++k)
                        for (int i = 1; i <= np; ++i) m.auxlc(i, k, line) = m.auxlc(i, k, from);
                    m.ilcset(line) = 1;
                    m.inireq(line) = 1;
                } else if (m.linpty(c) == 1) {
                    // a tabulated characteristic is never generated, and its line is not placed
                    continue;
                } else {
                    // a line given by its anchor gets the direction towards it before the current is
                    // resolved against that direction
                    if (m.inilin(line) == 3) {
                        const std::array<float, 3> fairlead{m.tpx1(line), m.tpx2(line), m.tpx3(c)};
                        const std::array<float, 3> anchor{m.x1ganc(line), m.x2ganc(line), m.x3ganc(c)};
                        float xl = 0, direction = 0, zl_line = 0;
                        if (ANDIST_D(fairlead, position, anchor, xl, direction, zl_line) == 0)
                            m.alfa(line) = direction - position[5];
                    }
                    if (!generate(line, c, current_on(line, active))) {
                        failed = true;
                        PELERR("INIMOOR", 1, "Calculation of line characteristic failed", SEV_ERROR, screen());
                        unit_write(screen(), fmt::X(5) + "Line characteristic number " + fmt::I(c, 3) +
                                                 " used for line number" + fmt::I(line, 3));
                        unit_write(screen(), fmt::X(5) + "was not computed ! ");
                        if (batch) return false;
                        pause();
                        continue;
                    }
                    source[static_cast<std::size_t>(c)] = line;
                    m.ilcset(line) = 1;
                    m.ichmod(c) = 0;
                    m.inireq(line) = 1;
                }
            }
            if (m.inireq(line) != 0 && !place(line, c)) {
                failed = true;
                if (batch) return false;
                pause();
            }
        }
        return true;
    }
};

}  // namespace

void INIMOOR(int& status, std::span<const float, 6> position, int mode, int nlcur, std::span<const float> zlev,
             std::span<const float> curvel, std::span<const float> curdir, int& profile_changed) {
    // every tension found beyond a characteristic table is reported once per line when the command ends
    const TableLimitWatch table_limits("INIMOOR");
    status = 0;
    MooringDat& m = MOORING_DAT;
    const std::vector<int> listed = lines_in_list(SYSDIM.lines_read);
    if (std::none_of(listed.begin(), listed.end(), [&](int l) { return needs_work(l, profile_changed); })) return;

    std::string text = "Wait..........< INITIALIZING > ";
    text.resize(80, ' ');
    const std::array<std::string, 1> wait{text};
    TEPUWBL(1, 1, 1, wait);
    init_characteristic();
    set_reference_vertical_position(position[2]);
    const std::vector<int> lines = lines_in_list(SYSDIM.lines_in_use);
    // A computed characteristic whose data changed outdates the table of every line that uses it, not
    // only of the first: the first line computes the table again and resets the mark, the others take
    // that table (or compute their own under current) and are all laid again. Without this, lines after
    // the first kept the old table and anchor once a first computation had set them.
    for (const int line : lines)
        if (const int c = characteristic_of(line); c != 0 && m.ichmod(c) == 1 && m.linpty(c) != 1) m.ilcset(line) = 0;
    try {
        Initialisation work{position, mode, nlcur, zlev, curvel, curdir, profile_changed, IOUNITS};
        for (const int line : lines) {
            const int c = characteristic_of(line);
            if (c == 0) continue;
            const int nvl = m.nvl(c);
            if (nvl != 1 && nvl != 2) {
                PELERR("INIMOOR", 5,
                       "Illegal number of vertical points in characteristic" + fmt::I(c, 12) + " :" + fmt::I(nvl, 12),
                       SEV_ERROR, work.message());
                status = -1;
                return;
            }
            for (int k = 1; k <= nvl; ++k)
                work.zl(k, c) = m.x3ganc(c) - m.tpx3(c) - position[2] - work.offset[static_cast<std::size_t>(k - 1)];
        }
        for (int number = 1; number <= 2; ++number) {
            if (!work.pass(number, lines)) {
                status = -1;
                return;
            }
            profile_changed = 0;
        }
        for (const int line : lines)
            if (const int c = characteristic_of(line); c != 0) m.ichmod(c) = 0;
        status = work.failed ? -1 : 0;
    } catch (const std::bad_alloc&) {
        PELERR("INIMOOR", 3, "Allocation error, STAT =" + fmt::I(1, 12), SEV_ERROR, IOUNITS.units(11));
        status = -1;
    }
}

bool generate_line_tables(int line, std::span<const float, 6> position, int nlcur, std::span<const float> zlev,
                          std::span<const float> curvel, std::span<const float> curdir) {
    MooringDat& m = MOORING_DAT;
    const int c = characteristic_of(line);
    if (c == 0 || (m.linpty(c) != 2 && m.linpty(c) != 3) || (m.nvl(c) != 1 && m.nvl(c) != 2)) return false;
    try {
        int unchanged = 0;
        Initialisation work{position, 0, nlcur, zlev, curvel, curdir, unchanged, IOUNITS};
        for (int k = 1; k <= m.nvl(c); ++k)
            work.zl(k, c) = m.x3ganc(c) - m.tpx3(c) - position[2] - work.offset[static_cast<std::size_t>(k - 1)];
        return work.generate(line, c, work.current_on(line, nlcur > 0 && m.icurli(c) == 1));
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace pelhor
