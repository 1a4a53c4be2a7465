#include "linestatics/saved_lines.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "linestatics/line_geometry.h"
#include "linestatics/line_initialisation.h"
#include "linestatics/linestatic_lookup.h"
#include "linestatics/mooring_initialisation.h"
#include "model/line_characteristic.h"
#include "model/system_data.h"
#include "model/system_writer.h"
#include "numerics/angle_reduction.h"
#include "numerics/geometry.h"

namespace pelhor {

// The file keeps no roll or pitch: the reader rebuilds the vessel level at the written x1, x2, x3 and
// heading and lays a line placed by its direction (initialisation modes 1 and 2) from that level
// fairlead, along the direction written, at the distance written or at the distance its tension gives
// through the tables. So each such line is laid here as the reader will lay it, from the values as
// they read back from their text; where that lays its anchor within a tenth of a millimetre of where it
// is, the line is written with what it holds. Otherwise it is written with the direction and distance
// from its level fairlead to its anchor, and, placed by its tension, with the tension that gives that
// distance at the level fairlead's depth. (A tilted vessel's fairlead stands up to decimetres from the
// level one: the semi saved at its 6-DOF trim read back with its anchors 5 to 11 cm away. A heading of
// 359.999999 degrees, written as 0, turned every line by the rounding of 2 pi, and a direction or
// distance found again from a laid anchor came back a few hundredths of a millimetre off, so that a
// file saved, read and saved again changed its text and a distance crept 2 mm over 17 saves.) A line
// read from a file and saved is thereby written with the values read, and a file read back and saved
// again is the same text. Kept as held: lines not placed yet or changed since, lines placed by their
// anchor (mode 3), and lines for which no tension within a millimetre is found (a distance off the
// table).

namespace {

// True when the line's tables were computed with the vessel at heave x3 (or are given, not computed).
bool tables_at_heave(int line, float x3) {
    MooringDat& m = MOORING_DAT;
    const int c = m.lichar(line);
    if (c < 1 || c > MAX_CHARACTERISTICS || (m.linpty(c) != 2 && m.linpty(c) != 3)) return true;
    std::array<float, MAX_VERTICAL_LEVELS> levels{};
    get_characteristic(line, levels);
    return levels[0] == m.x3ganc(c) - m.tpx3(c) - x3;
}

// The line as the reader lays it from the file's values: the vessel level at `level`, the fairlead,
// anchor depth and winch run as read back.
struct ReadBackLine {
    int line, mode;
    std::array<float, 6> level;
    std::array<float, 3> fairlead;
    float anchor_depth, xwinch;

    // Lays the line from direction, tension and distance as the reader does (its line initialisation
    // on the line's present tables); false when that fails. anchor: x1, x2; xhor: the distance laid.
    bool lay(float alfa, float tens, float xhor, std::array<float, 2>& anchor, float& laid_xhor) const {
        float th = 0, tn = 0, tv = 0, susp = 0, tanch = 0;
        std::array<float, 3> a{0.0f, 0.0f, anchor_depth};
        // the line initialisation's messages go nowhere here: the reader gives them at the read
        if (LININI(line, mode, alfa, tens, th, tn, tv, xhor, susp, tanch, fairlead, a, xwinch, level, -1) != 0)
            return false;
        anchor = {a[0], a[1]};
        laid_xhor = xhor;
        return true;
    }
};

// stale: the line's tables were computed at another heave than the written one (told by the caller,
// as the placement of an earlier line of the same characteristic moves its levels)
SavedLine saved_line(int line, const std::array<float, 6>& level, bool stale, int nlcur, std::span<const float> zlev,
                     std::span<const float> curvel, std::span<const float> curdir) {
    MooringDat& m = MOORING_DAT;
    const SavedLine present{line, m.alfa(line), m.tens(line), m.xhor(line)};
    const int c = m.lichar(line);
    const int mode = m.inilin(line);
    if (c < 1 || c > MAX_CHARACTERISTICS || (mode != 1 && mode != 2) || m.ilcset(line) != 1 || m.inireq(line) != 0)
        return present;
    // the reader computes the tables anew at the written heave: where this line's were computed at
    // another one (the vessel has heaved since), the line is laid on tables computed as the reader will
    // (between levels 5 m apart the tables are straight lines in the vertical distance: the semi at its
    // 6-DOF heave of 0.65 m read back with an anchor 3 mm away). The caller puts the line's own tables
    // back.
    if (stale && mode == 1 && !generate_line_tables(line, level, nlcur, zlev, curvel, curdir)) return present;
    const ReadBackLine reader{line,
                              mode,
                              level,
                              {written_real(m.tpx1(line)), written_real(m.tpx2(line)), written_real(m.tpx3(c))},
                              written_real(m.x3ganc(c)),
                              written_real(m.xwinch(line))};
    const std::array<float, 2> held{m.x1ganc(line), m.x2ganc(line)};
    const auto lays_held = [&](const std::array<float, 2>& a) {
        return std::hypot(a[0] - held[0], a[1] - held[1]) < 1.0e-4f;
    };
    std::array<float, 2> laid{};
    float laid_xhor = 0.0f;
    if (reader.lay(written_angle(present.alfa, AngleRead::line_direction), written_real(present.tens, 1000.0),
                   written_real(present.xhor), laid, laid_xhor) &&
        lays_held(laid))
        return present;

    // the distance, direction and vertical distance from the level fairlead, as the line
    // initialisation figures them when the file is read
    const std::array<float, 3> anchor{held[0], held[1], reader.anchor_depth};
    float xl = 0.0f, direction = 0.0f, zl = 0.0f;
    if (ANDIST_D(reader.fairlead, level, anchor, xl, direction, zl) != 0) return present;
    SavedLine p = present;
    if (xl * std::fabs(ANGRED(PI_F, level[5] + written_angle(present.alfa, AngleRead::line_direction) - direction)) >=
        1.0e-4f)
        p.alfa = direction - level[5];
    if (mode == 2) {
        if (std::fabs(written_real(present.xhor) - xl) >= 1.0e-4f) p.xhor = xl;
        return p;
    }
    // the tension that lays the line at distance xl, sought on the distance the reader lays it at
    const float alfa = written_angle(p.alfa, AngleRead::line_direction);
    const auto distance = [&](float t) {
        std::array<float, 2> a{};
        float d = 0.0f;
        return reader.lay(alfa, t, 0.0f, a, d) ? d : NAN;
    };
    float t0 = present.tens;
    // a line without a tension of its own (a broken one) starts from the tension its distance gives
    if (!(t0 > 0.0f)) GET_LINESTATIC_FROM_DISTANCE(line, xl - reader.xwinch, zl, &t0);
    float x0 = distance(t0);
    if (std::fabs(x0 - xl) < 1.0e-4f) return p;
    float t1 = t0 * 1.001f + 1.0f, x1 = distance(t1);
    for (int i = 0; i < 30 && std::fabs(x1 - xl) >= 1.0e-4f && x1 != x0; ++i) {
        const float t2 = t1 + (xl - x1) * (t1 - t0) / (x1 - x0);
        t0 = t1;
        x0 = x1;
        t1 = t2;
        x1 = distance(t1);
    }
    if (std::isfinite(t1) && t1 > 0.0f && std::fabs(x1 - xl) < 1.0e-3f) p.tens = t1;
    return p;
}

}  // namespace

std::vector<SavedLine> lines_as_saved(std::span<const float, 6> position, int nlcur, std::span<const float> zlev,
                                      std::span<const float> curvel, std::span<const float> curdir) {
    MooringDat& m = MOORING_DAT;
    // the vessel as the reader rebuilds it: level, at the position as it reads back
    const std::array<float, 6> level{written_real(position[0]), written_real(position[1]), written_real(position[2]),
                                     0.0f, 0.0f, written_angle(position[5], AngleRead::degree_routine)};
    // the placements may compute tables of their own: the system is kept whole meanwhile
    const MooringDat held = m;
    std::vector<std::pair<int, bool>> lines;
    for (int k = 1; k <= std::clamp(SYSDIM.lines_in_use, 0, MAX_LINES); ++k)
        if (const int l = m.line_list(k); l >= 1 && l <= MAX_LINES) lines.emplace_back(l, !tables_at_heave(l, level[2]));
    std::vector<SavedLine> saved;
    for (const auto& [l, stale] : lines) saved.push_back(saved_line(l, level, stale, nlcur, zlev, curvel, curdir));
    m = held;
    return saved;
}

}  // namespace pelhor
