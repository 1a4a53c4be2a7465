#include "linestatics/finite_element_characteristic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "dialogue/lines.h"
#include "dialogue/questions.h"
#include "linestatics/finite_element_line.h"
#include "linestatics/range_question.h"
#include "model/error_reporter.h"
#include "model/printouts.h"
#include "model/system_data.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

// Kept between calls of LICHA2: the second level of a characteristic reuses the range of the first.
struct Licha2State {
    float thmin = 0, tmax = 0, thmax = 0;
    float grounded = 0;  // estimated grounded length
};
Licha2State licha2_state;

// The least minimum horizontal tension of a table (N): the low end of its range question.
constexpr float kLeastMinimum = 1000.0f;

void report(int number, const std::string& first, const std::string& second, int severity, int unit) {
    const std::array<std::string, 2> lines{first, second};
    PELERR("LICHA2", number, lines, severity, unit);
}

void header(int screen, int line, int c) {
    unit_write(screen, "");
    unit_write(screen, "");
    unit_write(screen, fmt::X(5) + "Line" + fmt::I(line, 3) + " characteristic number :" + fmt::I(c, 3));
}

}  // namespace

void licha2_range(float& thmin, float& tmax, float& thmax) {
    thmin = licha2_state.thmin;
    tmax = licha2_state.tmax;
    thmax = licha2_state.thmax;
}
void reset_licha2_range() { licha2_state = Licha2State{}; }

int LICHA2(int line, int ncur, std::span<const float> zlev, std::span<const float> v_in,
           std::span<const float> v_normal, float vessel_x3, float zl, CharacteristicColumns& out, int range_mode,
           const IoUnits& io) {
    // Work arrays of the points, sized by the first solution and reused by the others.
    FArray<float> coords, tension, angle, shortfall;
    float grounded = 0, fangle = 0;
    int touchdown = 0;
    const int c = line >= 1 && line <= MAX_LINES ? MOORING_DAT.lichar(line) : 0;
    const float x3_anchor = c >= 1 && c <= MAX_CHARACTERISTICS ? MOORING_DAT.x3ganc(c) : 0.0f;
    const int screen = io.units(2);
    const FiniteElementPointSolver solver = [&](int l, int levels, float x3_fairlead, float th, int start,
                                                FiniteElementPoint& p) {
        float xhor = p.xhor;
        p.th = th;
        const int status = LICON2(l, FE_FORCE_MODE, x3_anchor, x3_fairlead, levels, zlev, v_in, v_normal, coords,
                                  tension, angle, shortfall, xhor, p.tens, p.th, p.tn, p.tv, p.susp, grounded,
                                  p.tanch, start, fangle, touchdown, screen);
        p.xhor = xhor;
        if (shortfall.size() > 0) p.aux = shortfall(1);
        return status;
    };
    return LICHA2(line, ncur, zlev, v_in, v_normal, vessel_x3, zl, out, range_mode, io, solver);
}

int LICHA2(int line, int ncur, std::span<const float> /*zlev*/, std::span<const float> /*v_in*/,
           std::span<const float> /*v_normal*/, float /*vessel_x3*/, float zl, CharacteristicColumns& out,
           int range_mode, const IoUnits& io, const FiniteElementPointSolver& solver) {
    MooringDat& m = MOORING_DAT;
    Licha2State& st = licha2_state;
    const int screen = io.units(2), message = io.units(11);
    const int c = line >= 1 && line <= MAX_LINES ? m.lichar(line) : 0;
    int first = 0, last = -1;
    if (!characteristic_segments(c, first, last)) {
        report(7, "Line" + fmt::I(line, 3) + " has no segment data", "", SEV_ERROR, message);
        return -1;
    }
    const int nseg = last - first + 1;
    const int npocha = m.npocha(c);
    // The spacing divides by npocha - 1, the look-up needs three points, the tables hold 40.
    if (npocha < 3 || npocha > MAX_TABLE_POINTS) {
        report(8, "Number of points in line characteristic outside 3 .. 40:" + fmt::I(npocha, 12), "", SEV_ERROR,
               message);
        return -1;
    }

    if (range_mode != -1) {
        st.tmax = m.tmax(c);
        float length = 0;
        for (int s = first; s <= last; ++s) length += m.sleng(s);
        if (length <= 0) {
            header(screen, line, c);
            unit_write(screen, "");
            unit_write(screen, "");
            unit_write(screen, fmt::X(5) + "*** ERROR in routine LICHA2 ***");
            unit_write(screen, fmt::X(5) + "Total line length less or equal to zero");
            return -1;
        }
        // Hanging length: on a bed rising towards the fairlead by the bottom slope the grounded part g
        // rises g sin(slope), the rest hangs over the remaining height.
        float hanging = length;
        float g = 0;
        if (m.ibotco(c) != 0) {
            const float s = std::sin(m.anbot(c));
            g = s > 0.9999f ? 0.0f : (length - zl) / (1 - s);
            hanging = zl - g * s;
        }
        if (g < 0 || length < zl) {
            report(1, "Length (" + fmt::F(length, 8, 0) + " m) of line No." + fmt::I(line, 3) + " is too short", "",
                   SEV_ERROR, message);
            return -1;
        }
        st.grounded = g;
        // Weight of the hanging part from the fairlead down; with buoys an average over the segments.
        bool buoys = false;
        for (int s = first; s <= last; ++s) buoys = buoys || m.ibuoy(s) > 0;
        float weight = 0;
        if (!buoys) {
            float left = hanging;
            for (int s = last; s >= first; --s) {
                weight += m.uwiw(s) * std::min(m.sleng(s), left);
                left -= m.sleng(s);
                if (left < 0) break;
            }
        } else {
            for (int s = first; s <= last; ++s) weight += std::fabs(m.uwiw(s)) * std::min(m.sleng(s), hanging);
            weight /= static_cast<float>(nseg);
        }
        weight = std::max(weight, 10000.0f);
        // the least horizontal tension of the table is one the range question takes: a light line's
        // estimate below it is raised to it, asked or not, so the table is the same either way
        st.thmin = std::max(0.01745f * weight, kLeastMinimum);
        st.thmax = st.tmax * std::sqrt(1 - (zl / length) * (zl / length));
        if (range_mode == 1) {
            if (!ask_tension("Min. Horizontal Tension (kN)", st.thmin, kLeastMinimum / 1000.0, kLargestTableTension_kN,
                             [&] { header(screen, line, c); }) ||
                !ask_tension("Max. Tension (kN)", st.tmax, st.thmin / 1000.0, kLargestTableTension_kN, [] {}))
                return -1;
        }
    }
    // NaN fails this test too
    if (!(st.thmin < st.thmax)) {
        report(4,
               st.thmin == st.thmax ? "Estimated minimum horizontal line force equal to specified max horizontal for"
                                    : "Estimated minimum horizontal line force larger than specified max horizontal for",
               "THMIN = " + fmt::E(st.thmin / 1000, 10, 4) + "kN," + fmt::X(5) + "THMAX = " +
                   fmt::E(st.thmax / 1000, 10, 4) + "kN",
               SEV_ERROR, message);
        return -1;
    }
    const std::array<std::string, 1> wait{"   PELHOR finite elements computation - WAIT ... "};
    TEPUWBL(0, 0, 1, wait);
    const float x3_fairlead = m.x3ganc(c) - zl;
    for (auto* col : {&out.xl, &out.t, &out.tx, &out.ty, &out.tz, &out.susp, &out.tanch, &out.aux, &out.angle})
        col->assign(static_cast<std::size_t>(npocha), 0.0f);

    const auto store = [&](int j, const FiniteElementPoint& p) {
        const auto i = static_cast<std::size_t>(j - 1);
        out.xl[i] = p.xhor;
        out.t[i] = p.tens;
        out.tx[i] = p.th;
        out.ty[i] = p.tn;
        out.tz[i] = p.tv;
        out.susp[i] = p.susp;
        out.tanch[i] = p.tanch;
        out.aux[i] = p.aux;
    };

    // The top point: the horizontal force whose fairlead tension is the largest tension, without current.
    FiniteElementPoint top;
    float h = st.thmax;
    int start = 0;
    for (int count = 0; count < 20 && !(std::fabs(st.tmax - top.tens) / st.tmax <= 1e-5f);) {
        ++count;
        const int status = solver(line, 0, x3_fairlead, h, start, top);
        if (status < 0) return status;
        start = 1;
        h += st.tmax - top.tens;
    }
    store(npocha, top);
    const float h_top = top.th;

    // The table from the top down, each point from the previous solution, with current.
    const float dh = (h_top - st.thmin) / static_cast<float>(npocha - 1);
    FiniteElementPoint p = top;
    for (int j = npocha; j >= 1; --j) {
        const float jj = static_cast<float>((j - 1) * (j - 1));
        const int status = solver(line, ncur, x3_fairlead, st.thmin + jj * dh / static_cast<float>(npocha - 1), 1, p);
        if (status == 0) {
            store(j, p);
            continue;
        }
        if (status != 1) return status;
        if (j == npocha) {
            report(5, "Characteristic of line " + fmt::I(line, 3) + " colud not be computed", "", SEV_ERROR, message);
            return -1;
        }
        report(6,
               j == 1 ? std::string("Lowest point of the characteristic could not be computed")
                      : "Lowest " + fmt::I(j, 2) + " points of the characteristic could not be computed",
               "Dummy entries inserted", SEV_WARNING, message);
        int file = 0, result = 0, pause = 0;
        std::array<int, 2> pair{};
        TEPUCON(file, result, pair, 1, pause);
        for (int d = j; d >= 1; --d) {
            const auto i = static_cast<std::size_t>(d - 1);
            for (auto* col : {&out.xl, &out.t, &out.tx, &out.ty, &out.tz, &out.susp, &out.tanch})
                (*col)[i] = 0.9999f * (*col)[i + 1];
            out.aux[i] = out.aux[i + 1];
        }
        break;
    }
    return 0;
}

}  // namespace pelhor
