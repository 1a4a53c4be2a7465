#include "mooring/segment_tensions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "linestatics/catenary_line.h"
#include "linestatics/line_configuration.h"
#include "model/error_reporter.h"
#include "model/printouts.h"
#include "model/report.h"
#include "model/system_data.h"
#include "numerics/interpolation.h"
#include "response/response_dialogue.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

using fmt::F;
using fmt::I;

constexpr float kDeg = 180.0f / 3.1415927f;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

std::string labelled(const char* label, const std::string& value) { return std::string("  ") + label + value; }
std::string kn(float n) { return F(n / 1000.0f, 8, 1) + " kN"; }
std::string deg(float rad) { return F(rad * kDeg, 8, 1) + " deg"; }

std::vector<std::string> block_title(const std::string& word, int line) {
    return {"", "", "  *  " + word + " tensions along the line *", "  " + std::string(36, '-'), "",
            labelled("Line number .................................. :", I(line, 7))};
}

// In place of a line's block: its title and why the line has none, so the other lines go on.
void write_left_out(const UnitList& units, const std::string& word, int line, const std::string& why) {
    int page = 0;
    REPHDR(units, 0, 0, page);
    std::vector<std::string> lines = block_title(word, line);
    lines.push_back("  No tensions along the line: " + why);
    response::write_lines(units(4), lines);
}

}  // namespace

void TENSEG(const UnitList& units, int dynamic, std::span<const int> lines, std::span<const float> totals,
            std::span<const float> statics, std::span<const float> heights, std::string& mode, float x3, int nbuoy,
            float rho, FArray<float>& coords, FArray<float>& tension, FArray<float>& angle, int& status) {
    MooringDat& m = MOORING_DAT;
    for (char& ch : mode) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const bool max = mode == "MAX";
    const std::string word = max ? "Maximum" : "Minimum";
    const int report = units(4), message = units(2);
    nbuoy = std::clamp(nbuoy, 0, MAX_BUOYS);
    status = 0;
    // the first failure is the one reported: a later good line must not hide it
    const auto fail = [&](int st) {
        if (status == 0) status = st;
    };
    FArray<float> shortfall;
    const std::vector<float> no_current;
    for (const int l : lines) {
        if (l < 1 || l > MAX_LINES || m.intact(l) == 0) continue;
        const int c = m.lichar(l);
        int first = 0, last = -1;
        if (c < 1 || c > MAX_CHARACTERISTICS || !characteristic_segments(c, first, last)) continue;
        // a tabulated characteristic holds the fairlead's statics only: there is no line to follow
        if (m.linpty(c) == 1) {
            write_left_out(units, word, l, "its characteristic is a table, without segments");
            continue;
        }
        float t = totals[at(l - 1)], dt = 0.0f;
        if (dynamic == 1) {
            t = statics[at(l - 1)];
            dt = totals[at(l - 1)] - t;
            if (t == 0.0f) continue;
        }
        const int nodes = std::max(m.nnel(c), 0) + 1;
        if (coords.extent(1) < 3 || coords.extent(2) < nodes) coords.resize(3, nodes);
        float xhor = 0, tens = t, th = 0, tv = 0, susp = 0, grounded = 0, tanch = 0, fangle = 0;
        int touchdown = 0;
        // the fairlead where the tension was found: a quasi-static extreme moves it (a WF heave lowers
        // it, and with it the line's slack limit)
        const float height = at(l - 1) < heights.size() ? heights[at(l - 1)] : 0.0f;
        const float x3_fairlead = height > 0.0f ? m.x3ganc(c) - height : m.tpx3(c) + x3;
        // A tension no more than the line's weight hanging straight down to the bed has no catenary: the
        // line lies slack (a minimum reaching the slack limit), its distance then changes no tension.
        if (lies_slack(l, m.x3ganc(c), x3_fairlead, -1.0f, t, coords, tension, angle, shortfall)) {
            tanch = tension(1);
        } else if (const int st = LICON1(1, m.x3ganc(c), x3_fairlead, m.nseg(c), 0, m.ibotco(c), m.anbot(c),
                                         m.fric(c), m.seg_int, m.seg_real, m.firstseg(c), nbuoy, m.buoy_int,
                                         m.buoy_real, 0, no_current, no_current, no_current, rho, coords, tension,
                                         angle, shortfall, xhor, tens, th, tv, susp, grounded, tanch, 0, fangle,
                                         touchdown, message);
                   st != 0) {
            fail(st);
            continue;
        }
        const int top = std::min(tension.extent(1), angle.extent(1));
        if (top < 1) continue;
        const float upper = angle(top), lower = angle(1);
        // a dynamic decrease beyond a tension leaves the line slack there, without tension
        const float top_tension = std::max(t + dt, 0.0f), anchor_tension = std::max(tanch + dt, 0.0f);
        int page = 0;
        REPHDR(units, 0, 0, page);
        std::vector<std::string> block = block_title(word, l);
        block.insert(block.end(), {labelled("Top Tension .................................. :", kn(top_tension)),
                     labelled("Horizontal Component of Top Tension  ......... :",
                              kn(std::fabs(top_tension * std::sin(upper)))),
                     labelled("Vertical Component of Top Tension ............ :",
                              kn(std::fabs(top_tension * std::cos(upper)))),
                     labelled("Tension at Anchor ............................ :", kn(anchor_tension)),
                     labelled("Angle at Upper End from vertical ............. :", deg(upper)),
                     labelled("Angle at Anchor from vertical ................ :", deg(lower))});
        response::write_lines(report, block);
        int i = 1;
        for (int s = 1, slot = first; slot <= last; ++s, ++slot) {
            const int j = std::min(i + std::max(m.nel(slot), 0), top);
            float t1 = tension(i);
            const float t2 = tension(j);
            const int b = m.ibuoy(slot);
            if (b > 0 && b <= nbuoy) {
                const int n = std::clamp(m.nfz(b), 0, MAX_BUOY_FORCE_POINTS);
                std::vector<float> z(at(n)), f(at(n));
                for (int k = 1; k <= n; ++k) {
                    z[at(k - 1)] = m.zbuoy(b, k);
                    f[at(k - 1)] = m.fbuoy(b, k);
                }
                float force = 0.0f;
                int ierr = 0;
                // outside its table the buoy keeps the force of the nearer end
                LINEEX(z, f, n, coords(3, i), 0.0f, 0.0f, 2, 2, force, ierr, message);
                if (ierr < 0) {
                    fail(ierr);
                    break;
                }
                const float a = angle(i);
                t1 = std::sqrt((t1 * std::cos(a) + force) * (t1 * std::cos(a) + force) +
                               (t1 * std::sin(a)) * (t1 * std::sin(a)));
            }
            // the segment's largest tension in a maximum, its least in a minimum
            const float end = max ? std::max(t1, t2) : std::min(t1, t2);
            unit_write(report, "  " + word + " tension in segment no " + I(s, 2) + " ............. :" +
                                   kn(std::max(end + dt, 0.0f)));
            i = j;
        }
    }
}

void tensions_along_lines(const UnitList& units, const TensionCommandDat& t, std::string_view mode, float x3,
                          bool dynamic, int& status) {
    std::vector<float> totals(at(MAX_LINES), 0.0f), statics(at(MAX_LINES), 0.0f), heights(at(MAX_LINES), 0.0f);
    for (int l = 1; l <= MAX_LINES; ++l) {
        totals[at(l - 1)] = t.top[at(l)](TE_TOTAL);
        statics[at(l - 1)] = t.top[at(l)](TE_STATIC);
        // the configuration stands where its tension was found: the dynamic methods' at the static one
        heights[at(l - 1)] = t.top[at(l)](dynamic ? TE_STATIC_ZL : TE_TOTAL_ZL);
    }
    FArray<float> coords(3, std::max(SYSDIM.max_elements, 1) + 1), tension, angle;
    std::string upper(mode);
    const std::string word = upper == "MAX" ? "Maximum" : "Minimum";
    int st = 0;
    for (std::size_t k = 0; k < t.selected.size(); ++k) {
        const int l = t.selected[k];
        if (l < 1 || l > MAX_LINES) continue;
        // a line whose tension was not computed has no extreme to follow down the line: taken at a
        // total of 0 it would fail the catenary (or, with a dynamic method, print a top tension of 0)
        const bool failed = k < t.failed.size() && t.failed[k] != 0;
        if (MOORING_DAT.intact(l) != 0 && (failed || CHKMET(l, t.method, t.itrfil) == 0)) {
            write_left_out(units, word, l,
                           !failed ? "the method does not apply to it"
                           : t.failed[k] == 2 ? "it lies slack, without a dynamic tension"
                                              : "its tension could not be computed");
            continue;
        }
        // the buoys read are handed over; the count in use of the system data stays as it is
        int line_status = 0;
        TENSEG(units, dynamic ? 1 : 0, std::span<const int>(&t.selected[k], 1), totals, statics, heights, upper, x3,
               SYSDIM.buoys_read, 1025.0f, coords, tension, angle, line_status);
        if (st == 0) st = line_status;
    }
    if (st != 0) {
        PELERR("MAXTEN", 5, "Calculation of tension along line failed", SEV_WARNING, units(2));
        status = -1;
        response::pause();
    }
}

}  // namespace pelhor
