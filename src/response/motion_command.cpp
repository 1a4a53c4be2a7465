/*
 * Runs the dialogue for vessel motion statistics and prints WF, LF or combined results for one
 * location after another. MOTION settles what to compute once, then for each location copies a
 * fresh Results, lets the questions fill it, calls WFSTAT and LFSTAT, turns rotations from radians
 * to degrees and combines the two motions. The functions that build the tables and long-term items
 * read the finished Results, so conversions and sums must come before them. Locations share one LF
 * model through the recompute flag; the kind of extreme and the choice of Rayleigh peaks come from
 * STATPAR.
 */
#include "response/motion_command.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <optional>

#include "dialogue/parsing.h"
#include "dialogue/switches.h"
#include "environment/wave_spectrum_store.h"
#include "linestatics/line_selection.h"
#include "model/error_reporter.h"
#include "model/line_characteristic.h"
#include "model/long_term_store.h"
#include "model/printouts.h"
#include "model/statpar.h"
#include "model/system_data.h"
#include "model/vessel_data.h"
#include "numerics/geometry.h"
#include "response/lf_statistics.h"
#include "response/response_dialogue.h"
#include "response/wf_statistics.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {

using namespace fmt;
using Vec6 = std::array<float, 6>;

constexpr float pi = 3.1415927f;
// Multiplying by it takes degrees to radians, dividing takes radians to degrees: 45 * degree =
// 0.7854 rad.
constexpr float degree = 0.01745329f;  // pi / 180, as the printouts convert

// The values are the item numbers of the location menu, which MOTION casts straight to this type;
// reordering either one means reordering the other.
enum class Location { origin = 1, point, direction, fairlead };

const std::array<std::string, 6> dof_labels = {" SURGE     ", " SWAY      ", " HEAVE     ",
                                                " ROLL      ", " PITCH     ", " YAW       "};
const std::string direction_label = "Pt&Dir     ";
const std::string line_label = " LINE PROJ.";
const std::string metres = " m       ";
const std::string degrees = " deg     ";

// Everything one location of the command computes and prints.
struct Results {
    // ndof6 tells whether the position has six components or three; it shapes the LF side alone,
    // as the origin has six WF motions in both cases.
    bool wf = false, lf = false, ndof6 = true;
    Location where = Location::origin;
    int line = 0;
    // How many components WFSTAT and LFSTAT are asked for, and so how many leading entries of the
    // arrays below carry results.
    int nresp_wf = 6, nresp_lf = 6;
    std::array<float, 3> point{};
    std::array<float, 2> angles{};
    // Order of the time derivative of the WF motion: 0, 1 or 2. It stays 0 whenever LF motion is
    // computed too.
    int iexpd = 0;
    std::string kind = "POSITION";
    std::array<std::string, 6> wf_units, wf_labels, lf_units, lf_labels;
    // Entry k - 1 belongs to component k. Rotations of the origin arrive in radians and are held
    // in degrees once MOTION has converted them.
    Vec6 wf_stdev{}, wf_significant{}, wf_extreme{}, wf_tz{}, wf_eps2{};
    Vec6 lf_stdev{}, lf_significant{}, lf_extreme{}, lf_tz{}, lf_bandwidth{}, lf_peak{};
    Vec6 total{};
    // Stays 0 until LFSTAT reports a stable model; the LF and combined tables, the totals and the
    // LF long-term items all depend on it being 1.
    int stable = 0;
    std::string extreme_label;
    std::string description;
};

// Components are counted from 1 as in the force and covariance matrices, the arrays from 0. k must
// be at least 1, since 0 would wrap to the largest size_t.
std::size_t at(int k) { return static_cast<std::size_t>(k - 1); }

// Kinds 0 and 1 have names of their own; every other kind is printed as the quantile set in
// STATPAR.
std::string extreme_label() {
    const int kind = STATPAR.ISTATE(IEXTYP);
    if (kind == 0) return fixed("EXPECTED MAX.", 20);
    if (kind == 1) return fixed("MOST PROBABLE", 20);
    return fixed(F(STATPAR.QUANTILE, 7, 3) + " QUANTILE", 20);
}

std::string right_trimmed(const std::string& s) { return std::string(trimmed(s)); }

// The WF degree of freedom that combined component k pairs with.
int wf_partner(const Results& r, int k) { return r.where == Location::origin && !r.ndof6 && k == 3 ? 6 : k; }

// Derives component counts, labels and units from where, ndof6 and iexpd, so these three must be
// final before the call, and the counts must be set here before the statistics are computed.
void set_location_tables(Results& r) {
    switch (r.where) {
        case Location::origin:
            r.nresp_wf = 6;
            r.nresp_lf = r.ndof6 ? 6 : 3;
            for (int k = 1; k <= 6; ++k) r.wf_labels[at(k)] = r.lf_labels[at(k)] = dof_labels[at(k)];
            // The third component of the three-component LF model is the heading, so HEAVE, just
            // written there, is replaced by YAW.
            if (!r.ndof6) r.lf_labels[2] = dof_labels[5];
            break;
        case Location::point:
            r.nresp_wf = 3;
            // Without vertical motion in the LF model a point has just surge and sway; the third
            // LF label is then filled but not read.
            r.nresp_lf = r.ndof6 ? 3 : 2;
            for (int k = 1; k <= 3; ++k) r.wf_labels[at(k)] = r.lf_labels[at(k)] = dof_labels[at(k)];
            break;
        case Location::direction:
        case Location::fairlead:
            r.nresp_wf = r.nresp_lf = 1;
            r.wf_labels[0] = r.lf_labels[0] = r.where == Location::direction ? direction_label : line_label;
            break;
    }
    // units: rotations only among the six motions of the origin
    static const std::array<std::array<std::string, 2>, 3> wf_unit_texts = {
        {{" m       ", " deg     "}, {" m/s     ", " deg/s   "}, {" m/s^2   ", " deg/s^2 "}}};
    for (int k = 1; k <= 6; ++k) {
        const bool rotation = r.nresp_wf == 6 && k >= 4;
        // iexpd picks the row and must lie in 0 to 2. With iexpd 1 a rotation gets deg/s and a
        // translation m/s.
        r.wf_units[at(k)] = wf_unit_texts[static_cast<std::size_t>(r.iexpd)][rotation ? 1 : 0];
        // The LF unit needs its own test: in the three-component model rotation is component 3,
        // not 4 to 6. LF results are positions, so there is no choice of derivative.
        const bool lf_rotation = r.where == Location::origin && (r.ndof6 ? k >= 4 : k == 3);
        r.lf_units[at(k)] = lf_rotation ? degrees : metres;
    }
}

// Six WF components mark the origin and one marks a direction or fairlead. This holds for LF
// motion alone as well, because set_location_tables fills nresp_wf in every case.
std::string location_description(const Results& r) {
    if (r.nresp_wf == 6) return fixed("Vessel origin", 60);
    std::string d = "Point=" + F(r.point[0], 6, 1) + "," + F(r.point[1], 6, 1) + "," + F(r.point[2], 6, 1);
    if (r.nresp_wf == 1) d += " Dir=" + F(r.angles[0] / degree, 6, 1) + "," + F(r.angles[1] / degree, 6, 1);
    return fixed(d, 60);
}

std::vector<std::string> header(const std::string& title) {
    return {"", X(9) + title, X(9) + std::string(title.size(), '-')};
}

std::string minutes_line(float duration) {
    // whole minutes, truncated
    return X(9) + "Estimated maximum amplitude (" + I(static_cast<long long>(duration / 60.0f), 5) + " min. ) .. :";
}

// The "Statistics of" line takes the derivative kind for WF motion and plain "Position" for LF and
// combined motion.
std::vector<std::string> statistics_head(int k, const std::string& kind, const std::string& label) {
    return {"", right_trimmed(X(9) + "Statistics of       :   " + kind),
            right_trimmed(X(9) + I(k, 1) + ". degree of freedom:   " + label)};
}

using Blocks = std::vector<std::vector<std::string>>;

// The tables of one location: the report-only prelude, then the WF, LF and combined tables, each a
// list of blocks (the screen pauses after every second block of a table).
struct Tables {
    // Describes the transformed location; empty for the origin, and left out on the screen.
    std::vector<std::string> prelude;
    std::vector<Blocks> tables;
    std::vector<std::string> closing;
};

// Formats without writing, so that screen and report show the same text. A table is added just for
// motions that were computed, and an unstable LF model leaves out the LF and combined tables and
// the closing note.
Tables make_tables(const Results& r, float duration) {
    Tables t;
    // an undamped mode leaves the LF statistics of the motions it moves infinite
    const auto value = [](float v, const std::string& unit) {
        return std::isfinite(v) ? right_trimmed(F(v, 7, 2) + unit) : std::string("  unbounded");
    };
    // The period of an unbounded motion comes back as 0, which would print as a real figure, so
    // the finiteness of an amplitude statistic decides instead.
    const auto period = [](float t, float stdev) {
        return std::isfinite(stdev) ? F(t, 7, 2) + " s" : std::string("  undefined");
    };
    if (r.where != Location::origin) {
        t.prelude = header("# TRANSFORMED MOTION #");
        if (r.where == Location::fairlead) {
            t.prelude.push_back("");
            t.prelude.push_back(X(9) + "Fairlead No." + I(r.line, 3) + " along hor. projection of line.");
        } else {
            for (auto& line : specified_point_lines(r.point)) t.prelude.push_back(line);
        }
        if (r.where == Location::direction) {
            t.prelude.push_back("");
            t.prelude.push_back(X(9) + "Specified rotation about X3 - axis :" + F(r.angles[0] / degree, 7, 2) + " deg.");
            t.prelude.push_back(X(9) + "and then  rotation about X2 - axis :" + F(r.angles[1] / degree, 7, 2) + " deg.");
        }
    }
    const std::string kind = std::string(trimmed(r.kind));
    if (r.wf) {
        Blocks blocks;
        // The title goes into the first block rather than a block of its own, which keeps one
        // block per component and the screen pauses in step with them.
        for (int k = 1; k <= r.nresp_wf; ++k) {
            auto b = k == 1 ? header("* WF MOTION *") : std::vector<std::string>{};
            const std::string& u = r.wf_units[at(k)];
            for (auto& line : statistics_head(k, kind, r.wf_labels[at(k)])) b.push_back(line);
            b.push_back(minutes_line(duration) + value(r.wf_extreme[at(k)], u));
            b.push_back(X(9) + "Significant amplitude ...................... :" + value(r.wf_significant[at(k)], u));
            b.push_back(X(9) + "Zero crossing period  ...................... :" + F(r.wf_tz[at(k)], 7, 2) + " s");
            b.push_back(X(9) + "Spectrum width parameter ................... :" + F(r.wf_eps2[at(k)], 7, 4));
            b.push_back(X(9) + "Standard deviation ......................... :" + value(r.wf_stdev[at(k)], u));
            blocks.push_back(std::move(b));
        }
        t.tables.push_back(std::move(blocks));
    }
    if (r.lf && r.stable == 1) {
        Blocks blocks;
        for (int k = 1; k <= r.nresp_lf; ++k) {
            auto b = k == 1 ? header("* LF MOTION *") : std::vector<std::string>{};
            const std::string& u = r.lf_units[at(k)];
            for (auto& line : statistics_head(k, "Position", r.lf_labels[at(k)])) b.push_back(line);
            b.push_back(minutes_line(duration) + value(r.lf_extreme[at(k)], u));
            b.push_back(X(9) + "Significant amplitude ...................... :" + value(r.lf_significant[at(k)], u));
            b.push_back(X(9) + "Zero crossing period  ...................... :" +
                        period(r.lf_tz[at(k)], r.lf_extreme[at(k)]));
            b.push_back(X(9) + "Standard deviation ......................... :" + value(r.lf_stdev[at(k)], u));
            blocks.push_back(std::move(b));
        }
        t.tables.push_back(std::move(blocks));
        // Nested in the LF branch because the totals are computed only when both motions exist and
        // the LF model is stable.
        if (r.wf) {
            Blocks combined;
            for (int k = 1; k <= r.nresp_lf; ++k) {
                auto b = k == 1 ? header("* LF + WF MOTION *") : std::vector<std::string>{};
                for (auto& line : statistics_head(k, "Position", r.lf_labels[at(k)])) b.push_back(line);
                b.push_back(minutes_line(duration) + value(r.total[at(k)], r.lf_units[at(k)]));
                combined.push_back(std::move(b));
            }
            t.tables.push_back(std::move(combined));
        }
        const bool rayleigh = STATPAR.ISTATE(IRAYLF) == 1;
        t.closing = {"", "",
                     right_trimmed(X(9) + std::string(trimmed(r.extreme_label)) + " LF offset, " +
                                   fixed(rayleigh ? "Rayleigh-based" : "Non-Rayleigh based", 18)),
                     ""};
    }
    return t;
}

void write_tables(const Tables& t, int unit, bool on_screen) {
    if (!on_screen) response::write_lines(unit, t.prelude);
    for (const auto& blocks : t.tables)
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            response::write_lines(unit, blocks[b]);
            // No pause follows the last block of a table. Six blocks pause after the second and
            // the fourth; three blocks pause after the second.
            if (on_screen && b % 2 == 1 && b + 1 < blocks.size()) response::pause();
        }
    response::write_lines(unit, t.closing);
}

// The long-term items of one location: names (100 characters) and values.
void long_term_items(const Results& r, std::vector<std::string>& names, std::vector<float>& values) {
    std::string where = r.description;
    int n = static_cast<int>(where.size()), significant = 0;
    TEPUCMP(where, n, significant);
    where = std::string(trimmed(where));
    // Appends one name and one value together, so both vectors keep the same length and order. The
    // kind is cut to POS, VEL or ACC, and the location ends the name to tell equal statistics of
    // different locations apart.
    const auto add = [&](const std::string& prefix, const std::string& label, const std::string& kind,
                         const std::string& quantity, float value) {
        names.push_back(fixed(prefix + std::string(trimmed(label)) + " " + kind.substr(0, 3) + " " + quantity + " " + where,
                              100));
        values.push_back(value);
    };
    if (r.wf) {
        for (int k = 1; k <= r.nresp_wf; ++k) {
            const std::string& label = r.wf_labels[at(k)];
            add("WF ", label, r.kind, "MAX     ", r.wf_extreme[at(k)]);
            add("WF ", label, r.kind, "TZ      ", r.wf_tz[at(k)]);
            add("WF ", label, r.kind, "SP WIDTH", r.wf_eps2[at(k)]);
            add("WF ", label, r.kind, "STD DEV ", r.wf_stdev[at(k)]);
        }
    }
    if (r.lf && r.stable == 1) {
        for (int k = 1; k <= r.nresp_lf; ++k) {
            const std::string& label = r.lf_labels[at(k)];
            add("LF ", label, r.kind, "MAX     ", r.lf_extreme[at(k)]);
            add("LF ", label, r.kind, "TZ      ", r.lf_tz[at(k)]);
            add("LF ", label, r.kind, "STD DEV ", r.lf_stdev[at(k)]);
            // Like the peak frequency below, the bandwidth is 0 with Rayleigh peaks, as LFSTAT
            // fills both only by its other method.
            add("LF ", label, r.kind, "LF Dof" + I(k, 1) + "_BW", r.lf_bandwidth[at(k)]);
            // Rayleigh peaks leave the peak frequency 0: no period then
            const float peak = r.lf_peak[at(k)];
            // Turns the peak frequency in rad/s into a period: 0.05 rad/s gives 2 * pi / 0.05 =
            // 125.7 s. Unbounded and unexcited motions also have peak frequency 0, and the test
            // keeps them from dividing by it.
            add("LF ", label, r.kind, "LF Dof" + I(k, 1) + "_TP", peak > 0.0f ? 2.0f * pi / peak : 0.0f);
        }
        if (r.wf)
            for (int k = 1; k <= r.nresp_lf; ++k) add("TOT", r.lf_labels[at(k)], r.kind, "MAX     ", r.total[at(k)]);
    }
}

// Warning of the command on the screen, then the pause.
void warn(int number, const std::string& text, int screen) {
    PELERR("MOTION", number, text, SEV_WARNING, screen);
    response::pause();
}

// Asks the point (and the angles) of a point or direction location; false when the dialogue failed.
bool ask_point(Results& r) {
    if (response::ask_real("X1-coordinate (positive towards bow)  (m)", r.point[0], -1000.0, 1000.0) < 0) return false;
    if (response::ask_real("X2-coordinate (positive towards starboard) (m)", r.point[1], -1000.0, 1000.0) < 0)
        return false;
    // X3 stays 0 when just the three-component LF motion is wanted: surge, sway and yaw displace
    // points at different heights alike.
    if ((r.wf || r.ndof6) &&
        response::ask_real("X3-coordinate (positive downwards)  (m)", r.point[2], -1000.0, 1000.0) < 0)
        return false;
    if (r.where != Location::direction) return true;
    if (r.wf || r.ndof6) response::text_block(1, 1, {"NOTE !", "First rotation about X3-axis then about X2-axis"});
    float e = 0.0f, a = 0.0f;
    if (response::ask_real("Rotation about X3-axis (degrees)", e, -180.0, 360.0) < 0) return false;
    if (r.wf && response::ask_real("Rotation about X2-axis (degrees)", a, -180.0, 360.0) < 0) return false;
    // The questions are in degrees, while WFSTAT and LFSTAT take radians; the printouts divide by
    // the same factor to show the entered angles again.
    r.angles = {e * degree, a * degree};
    return true;
}

// The fairlead location: the line chosen, its fairlead in vessel axes and the direction from its
// anchor through the fairlead. False when no line was chosen.
bool ask_fairlead(Results& r, std::span<const float> position, int screen) {
    const std::vector<int> lines = listed_lines();
    if (lines.empty()) {
        response::text_block(1, 1, {"No mooring lines are defined"});
        return false;
    }
    const int nl = *std::max_element(lines.begin(), lines.end());
    std::vector<int> chosen(1, 0);
    std::string prompt, help;
    int count = 0, status = 0;
    REAMIL(nl, static_cast<int>(lines.size()), lines, count, chosen, 1, 1, prompt, 80, help, 72, screen, status);
    const int l = chosen[0];
    // a number the selection let through outside the tables is never used
    if (status < 0 || count < 1 || l < 1 || l > nl || l > MAX_LINES) return false;
    MooringDat& m = MOORING_DAT;
    const int c = m.lichar(l);
    r.line = l;
    // X1 and X2 of the fairlead are stored per line, X3 per line characteristic. A characteristic
    // number outside its table gives X3 = 0 instead of an access out of bounds.
    r.point = {m.tpx1(l), m.tpx2(l), c >= 1 && c <= MAX_CHARACTERISTICS ? m.tpx3(c) : 0.0f};
    const std::size_t n = position.size();
    // The heading is the last component in both models: index 2 of three, index 5 of six.
    const float heading = position[n - 1];
    float gx = 0, gy = 0, distance = 0, beta = 0;
    PTTRDI(pi, r.point[0], r.point[1], position[0], position[1], heading, m.x1ganc(l), m.x2ganc(l), gx, gy, distance,
           beta);
    // Subtracting the heading moves the global direction beta into vessel axes, and adding pi
    // reverses it to run from the anchor through the fairlead. With beta 2.0 and heading 0.5 the
    // angle handed to ANG2PI is 4.64 rad. The second angle is 0, as the projection is horizontal.
    r.angles = {ANG2PI(beta - heading + pi), 0.0f};
    return true;
}

}  // namespace

// The indent of 27 is the 9 blanks plus the 18 characters of "Specified point : ", which puts X2
// and X3 under X1; a change of that wording must change it too.
std::vector<std::string> specified_point_lines(std::span<const float, 3> point) {
    return {"", X(9) + "Specified point : X1 =" + F(point[0], 7, 2) + " m" + "       (vessel long. axis)",
            X(27) + "X2 =" + F(point[1], 7, 2) + " m" + "       (vessel transv. axis)",
            X(27) + "X3 =" + F(point[2], 7, 2) + " m" + "       (positive downwards)"};
}

// status is written only when the WF or LF calculation fails. Leaving a menu or a failed question
// returns with it unchanged, so the caller must give it a value first.
void MOTION(std::span<const int> units, std::span<const float> position, float duration, int& status) {
    // every tension found beyond a characteristic table is reported once per line when the command ends
    const TableLimitWatch table_limits("MOTION");
    const int screen = response::unit_entry(units, 2, 6);
    const int report = response::unit_entry(units, 4, 20);
    const std::size_t n = position.size();
    if (n != 3 && n != 6) return;
    // Holds what is common to all locations. Each pass of the location loop starts from a copy, so
    // no statistics, angles or stable flag of the previous location survive.
    Results base;
    base.extreme_label = extreme_label();
    base.ndof6 = n == 6;
    // Declared outside the location loop so that the LF model is built for the first LF location
    // and reused afterwards. LFSTAT clears it after a stable linearisation; after an unstable one
    // it stays 1 and the next location builds the model again.
    int recompute = 1;
    const float heading = position[n - 1];
    const std::vector<std::string> title{"VESSEL MOTION  -  STATISTICS                          PELHOR          "};
    response::text_block(2, 0, title);

    // what to compute
    const std::vector<std::string> motion_items = {fixed("WF MOTION", 70), fixed("LF MOTION", 70),
                                                   fixed("WF + LF MOTION", 70),
                                                   fixed("CALCULATION OPTION, LF motions", 70)};
    int choice = 1;
    for (;;) {
        int menu_status = 0;
        choice = response::menu("CALCULATION OF VESSEL MOTION", motion_items, 1, choice, menu_status);
        if (menu_status < 0 || choice < 1 || choice > 4) return;
        // Choices 1 to 3 go on to the calculation. Choice 4 changes the peak option and comes back
        // to this menu.
        if (choice != 4) break;
        response::text_block(1, 0, {"PELHOR may calculate EXPECTED EXTREMES (default) or",
                                    "MOST PROBABLE extremes. If MOST PROBABLE extreme", "is wanted, this has to be set in menu",
                                    "SET STATISTICAL PARAMETERS below MODIFY SYSTEM"});
        response::text_block(1, 0, {"Calculation of maximum LF offset can be based on the",
                                    "assumption that the motion peaks are Rayleigh-distributed", "or NOT."});
        int yes_status = 0;
        const int present = STATPAR.ISTATE(IRAYLF) != 0 ? 1 : 0;
        const int answer = response::yes_no("Assume Rayleigh-distributed LF peaks ?", present, yes_status);
        if (yes_status < 0) return;
        // Stored in STATPAR rather than in Results: LFSTAT reads it to choose the method for the
        // extremes and make_tables to word the closing note, and it keeps its value after the
        // command ends.
        STATPAR.ISTATE(IRAYLF) = answer;
        response::text_block(2, 0, title);
    }
    base.wf = choice == 1 || choice == 3;
    base.lf = choice == 2 || choice == 3;

    const std::vector<std::string> location_items = {
        fixed("VESSEL ORIGIN", 70), fixed("POINT (3 coordinates)", 70),
        fixed("POINT AND DIRECTION (3 coordinates and 2 angles)", 70),
        fixed("FAIRLEAD (along horizontal projection of mooring line)", 70)};
    const std::string motion_title = choice == 1 ? "WF MOTION" : choice == 2 ? "LF MOTION" : "WF + LF MOTION";
    int where = 1;
    // Has no exit but return: menu item 0, a failed question or a failed calculation ends the
    // command.
    for (;;) {
        Results r = base;
        response::text_block(1, 0, {fixed(motion_title, 52) + "PELHOR"});
        int menu_status = 0;
        where = response::menu("VESSEL MOTION", location_items, 1, where, menu_status);
        if (menu_status < 0 || where == 0) return;
        r.where = where >= 2 && where <= 4 ? static_cast<Location>(where) : Location::origin;
        if (r.where == Location::point || r.where == Location::direction) {
            if (!ask_point(r)) return;
        } else if (r.where == Location::fairlead) {
            // Without a usable line the user is taken back to the location menu, whereas a failed
            // point question above ends the command.
            if (!ask_fairlead(r, position, screen)) continue;
        }
        // Velocities and accelerations are offered for WF motion alone, because LF results are
        // positions and the combined table adds the two.
        if (r.wf && !r.lf) {
            response::text_block(1, 0, {"Calculation of POSITIONS     IEXPD = 0", "               VELOCITIES    IEXPD = 1",
                                        "               ACCELERATIONS IEXPD = 2"});
            if (response::ask_integer("IEXPD", r.iexpd, 0, 2) < 0) return;
            // The clamp keeps iexpd a valid row of the unit table in set_location_tables.
            r.iexpd = std::clamp(r.iexpd, 0, 2);
            r.kind = r.iexpd == 1 ? "VELOCITY" : r.iexpd == 2 ? "ACCELERATION" : "POSITION";
        }
        set_location_tables(r);

        if (r.wf) {
            const VesselDat& v = VESSEL_DAT;
            if (v.wfm_state < 1 || v.wfm.empty()) {
                warn(21, "No transfer functions read - Motion calculation impossible", screen);
                status = -1;
                return;
            }
            // WFSTAT takes the spectrum and its axes as arrays, so the view is copied element by
            // element. The max with 0 below keeps a negative count from becoming a huge size_t.
            const WaveSpectrumView view = GET_WAVESPECTRUM();
            const int nf = view.frequencies(), nd = view.directions();
            FArray<float> spectrum, work;
            std::vector<float> sfre, sdir;
            try {
                spectrum.resize(nf, nd);
                work.resize(nf, 6);
                sfre.resize(static_cast<std::size_t>(std::max(nf, 0)));
                sdir.resize(static_cast<std::size_t>(std::max(nd, 0)));
            } catch (const std::bad_alloc&) {
                warn(2, "Failed to allocate workspace for WFSTAT", screen);
                return;
            }
            for (int i = 1; i <= nf; ++i) sfre[at(i)] = view.frequency(i);
            for (int j = 1; j <= nd; ++j) sdir[at(j)] = view.direction(j);
            for (int j = 1; j <= nd; ++j)
                for (int i = 1; i <= nf; ++i) spectrum(i, j) = view.density(i, j);
            int wf_status = 0;
            // Differentiating a motion iexpd times multiplies its spectrum by the frequency to the
            // power 2 * iexpd, hence 0, 2 or 4 for position, velocity and acceleration.
            WFSTAT(units, r.nresp_wf, 2 * r.iexpd, heading, v.wfm, v.fre.span(), v.dir.span(), spectrum, sfre, sdir,
                   duration, r.point, r.angles[0], r.angles[1], r.wf_stdev, r.wf_significant, r.wf_extreme, r.wf_tz,
                   r.wf_eps2, work, wf_status);
            if (wf_status < 0) {
                warn(31, "Calculation of WF-motion failed", screen);
                status = wf_status;
                return;
            }
            // With six components the last three are rotations. Period and spectrum width carry no
            // angle unit and are left as they are.
            if (r.nresp_wf == 6)
                for (int k = 4; k <= 6; ++k) {
                    r.wf_stdev[at(k)] /= degree;
                    r.wf_significant[at(k)] /= degree;
                    r.wf_extreme[at(k)] /= degree;
                }
        }
        if (r.lf) {
            int lf_status = 0;
            // The dialogue argument 1 allows the printout questions, which for a reused model are
            // not asked again.
            LFSTAT(units, r.nresp_lf, recompute, 1, duration, position, r.point, r.angles, r.lf_stdev, r.lf_significant,
                   r.lf_extreme, r.lf_tz, r.lf_bandwidth, r.lf_peak, r.stable, lf_status);
            // A positive status is the linearisation's warning that it did not converge; its
            // results are valid, so the command goes on.
            if (lf_status < 0) {
                warn(41, "Calculation of LF-motion failed", screen);
                status = lf_status;
                return;
            }
            // At a point or along a direction the LF responses are translations and stay in
            // metres. An infinite value stays infinite through the division and still prints as
            // unbounded.
            if (r.where == Location::origin)
                for (int k = r.ndof6 ? 4 : 3; k <= r.nresp_lf; ++k) {
                    r.lf_stdev[at(k)] /= degree;
                    r.lf_significant[at(k)] /= degree;
                    r.lf_extreme[at(k)] /= degree;
                }
        }
        // Runs after both conversions so that degrees are added to degrees.
        if (r.wf && r.lf && r.stable == 1)
            for (int k = 1; k <= r.nresp_lf; ++k) {
                // For the origin in the three-component model, LF component 3 is yaw and pairs
                // with WF component 6, not with heave.
                const int w = wf_partner(r, k);
                // The two extremes are not assumed to coincide: each is added to the other
                // motion's significant amplitude and the larger sum counts. WF 2.0 significant and
                // 3.7 extreme with LF 5.0 and 8.0 give max(2.0 + 8.0, 3.7 + 5.0) = 10.0.
                r.total[at(k)] = std::max(r.wf_significant[at(w)] + r.lf_extreme[at(k)],
                                          r.wf_extreme[at(w)] + r.lf_significant[at(k)]);
            }
        r.description = location_description(r);
        const Tables tables = make_tables(r, duration);
        if (TEPUGSW(SW_RESULT) > 0) write_tables(tables, screen, true);

        int yes_status = 0;
        const int to_file = response::yes_no("Results to file ?", 0, yes_status);
        if (yes_status < 0) return;
        if (LTS_ISON() != 0) {
            std::vector<std::string> names;
            std::vector<float> values;
            long_term_items(r, names, values);
            int pick_status = 0;
            LTS_PICK(values, names, pick_status);
            // Reported as an error, but the command carries on with the file output and the next
            // location.
            if (pick_status != 0) {
                PELERR("MOTION", 11, "Max number of values to be saved is exceeded", SEV_ERROR, screen);
                ERRSET();
            }
        }
        // The report needs both the user's yes and the file switch; unlike the screen it gets the
        // prelude and no pauses.
        if (to_file == 1 && TEPUGSW(SW_FILE) > 0) write_tables(tables, report, false);
    }
}

}  // namespace pelhor
