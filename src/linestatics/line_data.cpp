/*
 * Runs a question-and-answer session that computes one mooring line at a time, and resolves
 * current profiles into components along and across a line's vertical plane. COLIDA loops over a
 * menu: it asks for a tension or a distance, has LICONF find the configuration, derives the
 * printed figures into a LineData, and then offers the report, the long-term store, the node
 * profile and the plots. A configuration that cannot be had is reported and leads back to the
 * menu, while a hard failure ends the session with status -1. The print helpers read only the
 * LineData, so it must be filled from the LICONF outputs before they are called. CURLI1 and CURLI2
 * stand apart from that session and share one helper.
 */
#include "linestatics/line_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/questions.h"
#include "linestatics/catenary_line.h"
#include "linestatics/line_configuration.h"
#include "linestatics/line_geometry.h"
#include "linestatics/linestatic_lookup.h"
#include "model/error_reporter.h"
#include "model/io_units.h"
#include "model/line_characteristic.h"
#include "model/parameter_questions.h"
#include "model/long_term_store.h"
#include "model/printouts.h"
#include "model/system_data.h"
#include "linestatics/line_plots.h"
#include "plots/frame/result_plots.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {

// normal: false for the in-plane component, true for the normal one.
void current_in_line_frame(int nlcur, std::span<const float> curvel, std::span<const float> curdir,
                           std::span<float> out, float alfa, float heading, int unit, int& status, bool normal) {
    // A negative count has to be caught before the cast below: as std::size_t it would turn huge,
    // and the minimum would then take the whole spans. Only this branch writes status, so the
    // caller sets it beforehand.
    if (nlcur < 0) {
        status = -1;
        unit_write(unit, fmt::X(5) + "NLCUR = " + fmt::I(nlcur, 6) + " MUST BE >= 0 ");
        unit_write(unit, fmt::X(5) + (normal ? "*** ERROR in routine CURLI2 ***, IERR= "
                                             : "*** ERROR IN ROUTINE CURLI1 ***, IERR= ") +
                             fmt::I(-1, 2));
        return;
    }
    // The shortest of the count and the three spans decides, so no span is read or written past
    // its end. Entries of out beyond that stay as they were, and a count of 0 writes nothing.
    const std::size_t levels =
        std::min({static_cast<std::size_t>(nlcur), curvel.size(), curdir.size(), out.size()});
    // global direction of the line from the fairlead towards the anchor
    const float a = heading + alfa;
    // Angles are in radians. A current of 1.0 running along a gives 1.0 in the plane and 0 normal
    // to it; one running at a + pi/2 gives 0 in the plane and 1.0 normal to it.
    for (std::size_t k = 0; k < levels; ++k)
        out[k] = normal ? curvel[k] * std::sin(curdir[k] - a) : curvel[k] * std::cos(a - curdir[k]);
}

}  // namespace

// In-plane component: positive where the current runs from the fairlead towards the anchor,
// negative where it runs back.
void CURLI1(int nlcur, std::span<const float> curvel, std::span<const float> curdir, std::span<float> out,
            float alfa, float heading, int unit, int& status) {
    current_in_line_frame(nlcur, curvel, curdir, out, alfa, heading, unit, status, false);
}

// Normal component: positive where the current direction is ahead of the line's by less than half
// a turn. Calling it with the same arguments as CURLI1 gives the two parts of the same current.
void CURLI2(int nlcur, std::span<const float> curvel, std::span<const float> curdir, std::span<float> out,
            float alfa, float heading, int unit, int& status) {
    current_in_line_frame(nlcur, curvel, curdir, out, alfa, heading, unit, status, true);
}

}  // namespace pelhor

namespace pelhor {

namespace {

using fmt::F;
using fmt::I;
using fmt::X;

constexpr float pi_single = 3.1415927f;

// The dialogue switches as the questions hand them back.
struct LineDataDialogue {
    // Each question receives these same variables, so whatever one of them changes is seen by the
    // next. COLIDA fills file and result through GETFSW before the first question.
    int file = 0, result = 0;
    std::array<int, 2> print_pair{0, 0};

    // A yes/no question (present answer NO): the question's status, answer 1 for YES.
    int yes_no(std::string_view question, int& answer) {
        // The answer is cleared first, so an earlier YES in the caller's variable does not survive
        // into this question.
        int present = 0, status = 0;
        answer = 0;
        TEPUYNQ(file, result, print_pair, question, present, answer, status);
        return status;
    }
    // One real in [low, high]; value: present value in, answer out. The question's status.
    int real(std::string_view question, float& value, double low, double high) {
        // The question works in double while the line data are float, hence the copy in and out.
        // The value is written back even when the status is negative, so callers should test the
        // status before using it.
        int status = 0;
        double answer = value;
        ask_real_parameter(file, result, print_pair, question, answer, low, high, status);
        value = static_cast<float>(answer);
        return status;
    }
};

// One computed configuration and what the printout derives from it.
struct LineData {
    // Forces are held in N and turned into kN only when printed or stored; lengths are in m and
    // upper_angle is in degrees. linpty selects the printout: 3 the finite-element form, anything
    // else the catenary form.
    int il = 0, linpty = 2, nodes = 0;
    float distance = 0, tension = 0, h1 = 0, h2 = 0, vertical = 0, suspended = 0, grounded = 0, anchor = 0;
    float anchor_distance = 0, xp = 0, zp = 0, upper_angle = 0;
    std::vector<float> node_tension;  // node 1 at the anchor
    std::vector<int> elements;        // per segment, from the anchor
};

// The node at the top of segment k (1..nseg): node 1 plus the element counts of segments 1..k.
int top_node(const LineData& d, std::size_t k) {
    // With element counts 10 and 5, k = 0 gives node 1 (the anchor), k = 1 gives node 11 (the
    // connection) and k = 2 gives node 16 (the fairlead). A k beyond the segments stops at the
    // last top node.
    int node = 1;
    for (std::size_t i = 0; i < k && i < d.elements.size(); ++i) node += d.elements[i];
    return node;
}

// Nodes count from 1 while the vector counts from 0. A node outside the computed ones gives 0
// instead of a read past the end; 450000 N at a valid node gives 450.
float node_tension_kN(const LineData& d, int node) {
    return node >= 1 && node <= static_cast<int>(d.node_tension.size())
               ? d.node_tension[static_cast<std::size_t>(node - 1)] / 1000.0f
               : 0.0f;
}

void print_line_data(const LineData& d, int unit) {
    const std::string nine = X(9);
    const auto kn = [](float v) { return F(v / 1000.0f, 8, 2) + " kN"; };
    const auto m = [](float v) { return F(v, 8, 2) + " m"; };
    // The horizontal force is the resultant of the part in the line plane and the part normal to
    // it: 300 kN and 40 kN print as 302.65 kN.
    const float h = std::sqrt(d.h1 * d.h1 + d.h2 * d.h2);
    std::vector<std::string> lines{"", "", "", ""};
    // The two forms differ in more than wording: this one prints the distance of the computation
    // and leaves out the horizontal projection, the other prints the distance of the anchor node
    // and includes it.
    if (d.linpty == 3) {
        lines.push_back(nine + "* COMPUTATION OF LINE DATA (FEM - analysis) *");
        lines.push_back(nine + "---------------------------------------------");
        lines.push_back("");
        lines.push_back("");
        lines.push_back(nine + "Line number .................................. :" + I(d.il, 7));
        lines.push_back(nine + "Line tension ................................. :" + kn(d.tension));
        lines.push_back(nine + "Horizontal component of tension .............. :" + kn(h));
        lines.push_back(nine + "Vertical component of tension ................ :" + kn(d.vertical));
        lines.push_back(nine + "Tension at anchor ............................ :" + kn(d.anchor));
        lines.push_back(nine + "Horizontal distance to anchor ................ :" + m(d.distance));
        lines.push_back(nine + "Line length from anchor to first lift off .... :" + m(d.grounded) + "**");
        lines.push_back(nine + "Suspended length from fairl. to first touchdown:" + m(d.suspended) + "**");
        lines.push_back(nine + "Vertical projection of suspended length ...... :" + m(d.zp));
        lines.push_back(nine + "Angle from vertical at upper end ............. :" + F(d.upper_angle, 8, 2) + " deg");
    } else {
        lines.push_back(nine + "* COMPUTATION OF LINE DATA (CAT - analysis) *");
        lines.push_back(nine + "---------------------------------------------");
        lines.push_back("");
        lines.push_back("");
        lines.push_back(nine + "Line number .................................. :" + I(d.il, 7));
        lines.push_back(nine + "Line tension ................................. :" + kn(d.tension));
        lines.push_back(nine + "Horizontal component of tension  ............. :" + kn(h));
        lines.push_back(nine + "Vertical component of tension ................ :" + kn(d.vertical));
        lines.push_back(nine + "Tension at anchor ............................ :" + kn(d.anchor));
        lines.push_back(nine + "Horizontal distance to anchor ................ :" + m(d.anchor_distance));
        lines.push_back(nine + "Length on seabed ............................. :" + m(d.grounded));
        lines.push_back(nine + "Suspended length ............................. :" + m(d.suspended));
        lines.push_back(nine + "Horizontal projection of suspended length..... :" + m(d.xp));
        lines.push_back(nine + "Vertical projection of suspended length....... :" + m(d.zp));
        lines.push_back(nine + "Angle at upper end from vertical ............. :" + F(d.upper_angle, 8, 2) + " deg");
    }
    // Starting at 1 and stopping before the count gives one line per connection: three segments
    // give two lines, a single segment gives none.
    for (std::size_t k = 1; k < d.elements.size(); ++k)
        lines.push_back(nine + "Tension at connection between segments " + I(static_cast<long long>(k), 2) + " and" +
                        I(static_cast<long long>(k + 1), 2) + ":" + F(node_tension_kN(d, top_node(d, k)), 8, 2) +
                        " kN");
    // Explains the two stars set behind the grounded and suspended lengths above, which only the
    // finite-element form carries.
    if (d.linpty == 3) {
        lines.push_back("");
        lines.push_back(nine + "** Accuracy is within the length of the element where ");
        lines.push_back(nine + "   touchdown/lift-off occurs");
    }
    for (const auto& l : lines) unit_write(unit, l);
}

// The values offered to the long-term store: ten of the line, then the tension at the lowest node of
// each of the first 90 segments.
void long_term_values(const LineData& d, std::vector<float>& values, std::vector<std::string>& names) {
    const std::string line = " Line" + I(d.il, 2);
    // The order of these values must match the order of the names below, since the two lists are
    // handed over as a pair.
    values = {d.tension / 1000.0f,    std::sqrt(d.h1 * d.h1 + d.h2 * d.h2) / 1000.0f,
              d.vertical / 1000.0f,   d.anchor / 1000.0f,
              d.anchor_distance,      d.grounded,
              d.suspended,            d.xp,
              d.zp,                   d.upper_angle};
    names.clear();
    for (const char* text : {" TENSION, kN", " HTENS0, kN", " VTENS0, kN", " TENSA0, kN", " DIST.ANCH.", " BTM.LGTH. ",
                             " SUSPL ", " XCHORD ", " ZCHORD ", " CATANG, deg"})
        names.push_back(line + text);
    // The cap bounds the lists at 10 + 90 = 100 entries, however many segments the line has.
    const std::size_t segments = std::min<std::size_t>(d.elements.size(), 90);
    for (std::size_t k = 1; k <= segments; ++k) {
        // k - 1 gives the lower end of segment k: for k = 1 that is node 1, the anchor, and for k
        // = 2 the connection between segments 1 and 2.
        values.push_back(node_tension_kN(d, top_node(d, k - 1)));
        names.push_back(line + " Seg" + I(static_cast<long long>(k), 2) + " AXFCAT, kN ");
    }
}

// Leaves the status alone: the caller has already set it to 0 and goes back to the menu. The flag
// picks the hedged wording for a configuration that did not settle.
void warning(int unit, bool possibly) {
    unit_write(unit, "");
    unit_write(unit, X(9) + "*** Warning from routine COLIDA ***");
    unit_write(unit, possibly ? X(9) + "Possibly because tension is too low, " + "try to increase distance or tension"
                              : X(9) + "TOO LOW TENSION, TRY TO INCREASE DISTANCE OR TENSION");
    WAITRET(IOUNITS.units(1), IOUNITS.units(2), 1);
}

// Sets the status and writes the message but does not end the session, so each caller has to
// return right after it.
void error_exit(int unit, int& status) {
    status = -1;
    unit_write(unit, "");
    unit_write(unit, X(9) + "*** Error in routine COLIDA ***");
    unit_write(unit, X(9) + "IERR = " + I(-1, 5));
    WAITRET(IOUNITS.units(1), unit, 1);
}

}  // namespace

// tens (N) and xhor (m) are only the values first proposed in the questions; they are copied
// afresh on each pass, so an answer does not carry over to the next one. Leaving through the menu
// gives status 0. Status -1 means a line without segment data, failed allocation, the end of the
// menu input, a failed computation, or a failed question or store step after it.
void COLIDA(int il, int ncur, std::span<const float> in_plane, std::span<const float> normal,
            std::span<const float> zlev, float tens, float xhor, std::span<const float, 6> position, int& status) {
    status = 0;
    MooringDat& md = MOORING_DAT;
    // A line number out of range gives characteristic 0 without reading the table, and the range
    // test on c that follows then stops the segment lookup and the element count from being asked
    // for it.
    const int c = il >= 1 && il <= MAX_LINES ? md.lichar(il) : 0;
    int first = 0, last = 0;
    if (c < 1 || c > MAX_CHARACTERISTICS || !characteristic_segments(c, first, last) || md.nnel(c) < 1) {
        // a line without segment data has no configuration to compute
        ERRLIN("COLIDA", "Line " + std::to_string(il) + " has no segment data to compute", SEV_ERROR);
        status = -1;
        return;
    }
    // One node more than there are elements, as each element end carries one: 15 elements give 16
    // nodes.
    const int nodes = md.nnel(c) + 1, nseg = md.nseg(c);
    // Outlives the menu passes, but a pass refills its results before printing them, so nothing of
    // an earlier configuration shows up in a later report.
    LineData d;
    d.il = il;
    d.linpty = md.linpty(c);
    FArray<float> coords, tension, angle, shortfall;
    std::vector<float> x, lateral, depth, height;
    std::vector<int> segment_table;
    try {
        coords.resize(3, nodes);
        tension.resize(nodes);
        angle.resize(nodes);
        shortfall.resize(nodes);
        for (auto* v : {&x, &lateral, &depth, &height}) v->assign(static_cast<std::size_t>(nodes), 0.0f);
        for (int s = first; s <= last; ++s) {
            d.elements.push_back(md.nel(s));
            // The integers lie segment by segment from the anchor: field f of the i-th segment, i
            // from 0, is at i * SEG_INTS + f - 1. PLTPRO is given SEG_INTS along with the table to
            // step through it.
            for (int f = 1; f <= SEG_INTS; ++f) segment_table.push_back(md.seg_int(f, s));
        }
    } catch (const std::bad_alloc&) {
        PELERR("COLIDA", 1, " Allocation/Deallocation error. STAT=" + I(1, 12), SEV_ERROR, IOUNITS.message);
        status = -1;
        return;
    }
    const int screen = IOUNITS.units(2), report = IOUNITS.units(4);
    LineDataDialogue dialogue;
    GETFSW(dialogue.file, dialogue.result);
    // Results and error messages go to this unit. It is the screen except while the report copy is
    // written, and is set back before the next questions.
    int out = screen;
    const std::array<std::string, 2> items{fixed("Tension", 72), fixed("Distance to anchor", 72)};
    std::string banner(72, ' ');
    banner.replace(0, 24, "COMPUTATION OF LINE DATA");
    banner.replace(53, 6, "PELHOR");
    const std::string banner_lines[1] = {banner};
    std::string question(72, ' ');
    float fangle = 0;
    int touchdown = 0;

    for (;;) {
        TEPUWBL(2, 0, 1, banner_lines);
        std::string title = fixed("COMPUTATION OF LINE DATA", 72);
        int choice = 0, menu_status = 0;
        MENU(dialogue.file, dialogue.result, dialogue.print_pair, title, 2, items, 1, choice, menu_status);
        if (menu_status < 0) {
            // the end of batch input: no computation starts
            status = -1;
            return;
        }
        // Any other choice is the normal way out; refused configurations have reset the status to
        // 0 by then.
        if (choice != 1 && choice != 2) return;
        // a tension asked beyond the characteristic table is reported once, after the line's results
        const TableLimitWatch table_limits("COLIDA");
        TEPUWBL(2, 0, 0, {});
        const std::array<float, 3> fairlead{md.tpx1(il), md.tpx2(il), md.tpx3(c)};
        const std::array<float, 3> anchor{md.x1ganc(il), md.x2ganc(il), md.x3ganc(c)};
        float horizontal = 0, direction = 0, zl = 0;
        // Only zl, the height of the fairlead above the anchor, is used further on. Depths count
        // downwards, so the fairlead depth is x3_anchor - zl: an anchor at 100 m with zl 90 m puts
        // the fairlead at 10 m.
        ANDIST_D(fairlead, position, anchor, horizontal, direction, zl);

        float given_tension = tens, given_distance = xhor, h1 = 0, h2 = 0;
        int ibcond = 1;
        if (choice == 1) {
            float tmin = 0;
            std::array<float, 3> first_row{};
            // Distance 0 asks for the start of the table, whose tension becomes the lowest one
            // accepted. On the catenary route the lateral share is then taken out: 50 kN in all
            // with 30 kN across the plane leaves 40 kN.
            GET_LINESTATIC_FROM_DISTANCE(il, 0.0f, zl, &tmin, first_row);
            // the table's tension holds the current's share across the plane at the fairlead; the
            // catenary route takes the tension in the plane, down to the table's first row's
            if (d.linpty != 3 && first_row[1] != 0.0f)
                tmin = std::sqrt(std::max(tmin * tmin - first_row[1] * first_row[1], 0.0f));
            float value = tens / 1000.0f;
            // A negative status here, or from the distance question, returns to the menu and does
            // not end the session.
            if (dialogue.real("Tension  (kN)", value, tmin / 1000.0, 100000.0) < 0) continue;
            given_tension = value * 1000.0f;
            if (d.linpty == 3) {
                // the finite-element route takes the horizontal force in the line plane
                std::array<float, 3> tv{};
                // LICONF starts this route from the horizontal force and not from the tension, so
                // the force belonging to the asked tension is looked up first and handed over in
                // h1.
                GET_LINESTATICS_FROM_TENSION(il, given_tension, zl, nullptr, tv);
                h1 = tv[0];
            }
        } else {
            if (dialogue.real("Distance to anchor (m)", given_distance, 0.01, 100000.0) < 0) continue;
            ibcond = 2;
        }

        const float x3_anchor = md.x3ganc(c);
        float vertical = 0, suspended = 0, anchor_tension = 0;
        int config = 0;
        // A line in still water, nothing lifting it, asked nearer its anchor than all of it can lie (on
        // the bed to below the fairlead and straight up to it) has no configuration there: the searches
        // would only fail.
        if (ibcond == 2 && d.linpty == 2 && still_water(ncur, in_plane, normal)) {
            // The limit depends on the depths of this position, so it is worked out anew on each
            // pass. Being refused here, the distance does not reach LICONF, and the user gets the
            // reason along with the menu.
            float length = 0;
            if (given_distance < nearest_reach_of(c, x3_anchor, x3_anchor - zl, length)) {
                status = 0;
                report_too_near(il, c, x3_anchor, x3_anchor - zl, given_distance, screen);
                continue;
            }
        }
        // given_distance, given_tension and h1 go both ways: the one that ibcond and the route
        // select is the input, and all three hold the result afterwards. The zero for idefa makes
        // each pass start afresh, so the fangle left by the previous line is not taken as a start
        // value. 1025 is the water density in kg/m3.
        LICONF(il, ibcond, x3_anchor, x3_anchor - zl, 0, ncur, zlev, in_plane, normal, 1025.0f, coords, tension, angle,
               shortfall, given_distance, given_tension, h1, h2, vertical, suspended, d.grounded, anchor_tension, 0,
               fangle, touchdown, screen, config);
        // The named outcomes are tested before the ranges further down, so each gets its own
        // explanation even if its value would also fall within a range.
        if (config == LINE_THROUGH_SEABED) {
            status = 0;
            report_through_seabed(il, ibcond, given_tension, given_distance, screen);
            continue;
        }
        if (config == LINE_BUOY_ABOVE_SURFACE) {
            status = 0;
            report_buoy_above_surface(il, ibcond, given_tension, given_distance, highest_buoy_height(c, coords),
                                      screen);
            continue;
        }
        if (config == LINE_CLIMBS_ABOVE_FAIRLEAD) {
            status = 0;
            report_climbs_above_fairlead(il, c, x3_anchor, x3_anchor - zl, screen);
            continue;
        }
        if (config == LINE_FAIRLEAD_IN_BED) {
            status = 0;
            report_fairlead_in_bed(il, c, x3_anchor, x3_anchor - zl, given_distance, screen);
            continue;
        }
        // The size of a negative status decides what follows: -10 and below is treated as a
        // tension too low, so the user may try again, while -1 to -9 that matched no named outcome
        // ends the session. So -12 returns to the menu and -3 leaves.
        if (config <= -10) {
            status = 0;
            warning(screen, false);
            continue;
        }
        if (config < 0) {
            error_exit(out, status);
            return;
        }
        // on the finite-element route status 1 means no equilibrium: its outputs are not written
        if (config == 2 || (config == 1 && d.linpty == 3)) {
            status = 0;
            warning(screen, true);
            continue;
        }

        // A catenary with status 1, the accuracy warning, also gets here and is reported like a
        // status 0.
        d.distance = given_distance;
        d.tension = given_tension;
        d.h1 = h1;
        d.h2 = h2;
        d.vertical = vertical;
        d.suspended = suspended;
        d.anchor = anchor_tension;
        // LICONF gets the arrays by reference and may size them itself, so the node count is the
        // smallest of what was expected and what came back. It also keeps the copies into x,
        // lateral, depth and height within their allocated length.
        d.nodes = std::min(nodes, std::min(coords.size2(), tension.size1()));
        d.node_tension.assign(tension.data(), tension.data() + d.nodes);
        d.anchor_distance = d.nodes >= 1 ? coords(1, 1) : d.distance;
        // the projections of the suspended part from the geometry of this position (ZL), which also
        // gave the fairlead depth of the configuration
        const bool bottom = md.ibotco(c) != 0;
        // The grounded length is taken off along the slope of the bed. With distance 1000 m, zl 90
        // m, 200 m grounded and a slope of 0.1 rad, xp is 1000 - 199.0 = 801.0 m and zp is 90 -
        // 20.0 = 70.0 m. Without a bed nothing is taken off.
        d.xp = bottom ? d.distance - d.grounded * std::cos(md.anbot(c)) : d.distance;
        d.zp = bottom ? zl - d.grounded * std::sin(md.anbot(c)) : zl;
        // The last node is the fairlead, since node 1 is at the anchor.
        d.upper_angle = d.nodes >= 1 ? angle(d.nodes) * 180.0f / pi_single : 0.0f;

        // the line data, on the screen and, on request, on the report file
        bool to_file = false;
        // Runs at most twice: first for the screen, then, after a YES, once more with out on the
        // report unit. The second round leaves right after printing, so neither the file question
        // nor the store is offered again.
        for (;;) {
            // The screen copy depends on the result switch, but the report copy is written
            // regardless, because it has just been asked for.
            if (dialogue.result > 0 || out == report) print_line_data(d, out);
            if (out == report) break;
            int answer = 0;
            if (dialogue.yes_no("Results to file ?", answer) < 0) {
                error_exit(out, status);
                return;
            }
            to_file = answer == 1;
            // Offered whatever the answer about the file was, since the long-term store is
            // independent of the report.
            if (LTS_ISON() != 0) {
                std::vector<float> values;
                std::vector<std::string> names;
                long_term_values(d, values, names);
                int lts = 0;
                LTS_PICK(values, names, lts);
                if (lts < 0) {
                    PELERR("COLIDA", 11, "Number of values to be saved is exceeded", SEV_ERROR, IOUNITS.message);
                    error_exit(out, status);
                    return;
                }
            }
            if (!to_file) break;
            out = report;
        }
        // Without this, the next pass would print straight to the report unit and skip the
        // questions about the file and the store.
        out = screen;

        int answer = 0;
        if (dialogue.yes_no("Print profile ?", answer) < 0) {
            error_exit(out, status);
            return;
        }
        // Filled even when no profile is printed, because the plots below use x and height. The
        // height is the negated depth, so that up is positive in the plot.
        for (int n = 1; n <= d.nodes; ++n) {
            const auto k = static_cast<std::size_t>(n - 1);
            x[k] = coords(1, n);
            lateral[k] = coords(2, n);
            depth[k] = coords(3, n);
            height[k] = -depth[k];
        }
        // A view into the angle array, not a copy: it holds for this pass, until LICONF fills the
        // array again.
        const std::span<const float> node_angle(angle.data(), static_cast<std::size_t>(d.nodes));
        if (answer == 1)
            PRLPRO(std::span<const float>(x).first(static_cast<std::size_t>(d.nodes)),
                   std::span<const float>(lateral).first(static_cast<std::size_t>(d.nodes)),
                   std::span<const float>(depth).first(static_cast<std::size_t>(d.nodes)),
                   std::span<const float>(d.node_tension), node_angle, d.nodes, d.tension, nseg, md.seg_int, first,
                   touchdown, IOUNITS.units, pi_single);
        // The screen plot comes first, then the one to file, each with its own question. A NO or a
        // failed question only skips that plot, unlike the profile question, where a failure ends
        // the session.
        for (const int device : {1, 0}) {
            if (dialogue.yes_no(device == 1 ? "Plot on screen ?" : "Plot to file ?", answer) < 0 || answer != 1)
                continue;
            PLTPRO(IOUNITS.units, question, 0, il, x, height, d.nodes, nseg, SEG_INTS, segment_table, touchdown,
                   d.tension, md.anbot(c), device, PLLPRO);
        }
    }
}

}  // namespace pelhor
