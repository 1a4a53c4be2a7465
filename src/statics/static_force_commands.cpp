/*
 * Computes static forces at a single vessel position and lays them out as text tables.
 * MOORING_STATIC_FORCE widens the position to six components and runs one compute-and-print pass
 * for the screen and, on request, a second for the report. EXTFOR gathers the forces by source in
 * rows of n components, widens them to six, lets FMPNT carry them to the reference point, and
 * builds the printout once, so that screen and report get the same lines. The long-term store is
 * served last, from the same ExternalForces record. Both commands clear the shared error flag
 * before they call a force routine. Forces stay in N and Nm until they are formatted or offered.
 */
#include "statics/static_force_commands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/prompt.h"
#include "dialogue/questions.h"
#include "model/error_reporter.h"
#include "model/line_characteristic.h"
#include "model/long_term_store.h"
#include "model/statpar.h"
#include "numerics/geometry.h"
#include "services/format.h"
#include "services/units.h"
#include "statics/environmental_force.h"
#include "statics/mooring_force.h"
#include "statics/thruster_force.h"

namespace pelhor {

namespace {

using fmt::E;
using fmt::F;
using fmt::X;

// A double, so a float angle is multiplied in double precision before it is formatted.
constexpr double to_degrees = 180.0 / 3.14159265358979;

void write_lines(int unit, const std::vector<std::string>& lines) {
    for (const auto& l : lines) unit_write(unit, l);
}

// Asks "Result to file ?" (present answer NO); true on YES.
bool result_to_file() {
    DialogueCopies dialogue;
    int present = 0, answer = 0, status = 0;
    TEPUYNQ(dialogue.file, dialogue.result, dialogue.print_pair, "Result to file ?", present, answer, status);
    // A negative status counts as NO whatever answer holds, so a question that fails never leads
    // to a printout on the report.
    return status >= 0 && answer == 1;
}

// ---- static mooring force

const std::string mooring_rule = " " + std::string(79, '-');

// One printout of the mooring force at p (6 components) on unit: true when printed, false when there
// is no mooring system or the force failed (status -1, reported).
bool mooring_force_pass(std::span<const float, 6> p, int unit, int& status) {
    // The heading goes out before anything is tested, so with no mooring system or a failed force
    // it stands on the unit without a row of values below it.
    write_lines(unit, {"", "", " " + X(12) + "* STATIC MOORING FORCE *", " " + std::string(55, '-'), "",
                       mooring_rule,
                       " ! Surge comp.! Sway comp. ! Heave comp.! Roll comp. ! Pitch comp.!  Yaw comp. !",
                       " !    (kN)    !    (kN)    !    (kN)    !  (kNm)     !   (kNm)    !   (kNm)    !",
                       " !------------!------------!------------!------------!------------!------------!"});
    // A missing mooring system is not a failure: status keeps the 0 set by the caller, and the
    // false return alone stops the command before the report question.
    if (STATPAR.ISTATE(IMOODF) == 0) {
        const std::string line[1] = {"  No mooring system exists"};
        TEPUWBL(1, 1, 1, line);
        return false;
    }
    std::array<float, 6> force{};
    FMMOOR(p, force, IOUNITS.message, status);
    // A failed look-up can show in the error flag without a negative status, so both are tested.
    // This holds only because the caller clears the flag before the first pass.
    if (status < 0 || ERRGET() != 0) {
        // a failed look-up leaves only the sum of the lines before it: print none of it
        PELERR("MOORING_STATIC_FORCE", 2, "Error in routine FMMOOR", SEV_RETURNED, IOUNITS.message);
        status = -1;
        return false;
    }
    // Each value is 12 characters wide, the width of the heading columns between the exclamation
    // marks; a wider format would push the row out of line with them.
    std::string row = " !";
    for (const float f : force) row += E(f / 1000.0f, 12, 4) + "!";
    unit_write(unit, row);
    // The row above is in vessel axes, but a direction from north and a vertical component need
    // global axes, so the force is turned with roll, pitch and yaw. For a three-component position
    // roll and pitch are zero and the heading alone turns it. The sideways component goes first in
    // ANGVEC, the longitudinal one second.
    const Vec3 g = VESPTR(std::span<const float>(force).first(3), p[3], p[4], p[5]);
    const float direction = ANG2PI(ANGVEC(PI_F, g[1], g[0]));
    write_lines(unit, {mooring_rule, " ",
                       " Horizontal force component: " + E(std::sqrt(g[0] * g[0] + g[1] * g[1]) / 1000.0f, 12, 4) +
                           " kN   Direction rel. north: " + F(direction * to_degrees, 5, 1) + " deg",
                       " Vertical component        : " + E(g[2] / 1000.0f, 12, 4) + " kN", ""});
    return true;
}

// ---- static external forces

const std::string rule = X(9) + " ------------------------------------------------------------- ";
const std::array<const char*, 6> labels{"  Wind            ", "  Wave            ", "  Current         ",
                                        "  Fixed           ", "  Total           ", "  Thrusters       "};
// These values index labels, the arrays of ExternalForces and parts in EXTFOR alike, so the order
// must change in all of them together. WIND to FIXED have to stay contiguous and below TOTAL,
// because the printout loops over that range and source_row grants the dash row only to sources
// below TOTAL.
enum Source { WIND, WAVE, CURRENT, FIXED, TOTAL, THRUSTERS };

// A row of three values (kN, or kNm where moment is set); a dash row for a source none of whose tested
// components exceeds 0.1 N or Nm.
std::string source_row(int source, std::span<const float, 3> values, std::span<const float> tested,
                       std::span<const bool, 3> moment) {
    // The sum and the thrusters lie outside the dash rule and print numbers even when they are
    // zero. A source of 0.05 N in its largest component gives dashes, one of 0.2 N gives 0.0 kN.
    if (source < TOTAL && std::none_of(tested.begin(), tested.end(), [](float v) { return std::fabs(v) > 0.1f; }))
        return X(9) + labels[source] + "      -              -        " + "      -        ";
    // A value takes fifteen characters, ten for the number and five for the unit, which is also
    // the width of a column in the dash row.
    std::string row = X(9) + labels[source];
    for (std::size_t i = 0; i < 3; ++i) row += F(values[i] / 1000.0f, 10, 1) + (moment[i] ? " kNm " : " kN  ");
    return row;
}

// What EXTFOR hands to the printout and to the store: N and Nm, angles in radians, the reference
// point in m. Both arrays are indexed by Source and have the yaw moment in slot 5 whatever n is.
// With n = 3 the heave, roll and pitch slots of origin are zero, but those for roll and pitch in
// point need not be, since a reference point off the origin height gives the horizontal forces a
// lever arm.
struct ExternalForces {
    std::size_t n = 3;
    std::array<std::array<float, 6>, 6> origin{}, point{};  // six-component forms by source
    float env_magnitude = 0, env_vessel = 0, env_north = 0;
    float thrust_magnitude = 0, thrust_vessel = 0, thrust_north = 0;
    bool thrusters = false;
    std::array<float, 3> reference{};
};

// A direction in [0, 2 pi) as the block shows it, in degrees to one decimal: one a hair below a whole
// turn (a force along X1 whose sideways part is a rounding error below zero) is shown as 0.0, not 360.0.
std::string shown_direction(float radians) {
    // The comparison is made on the rounded text and includes the leading blank of the six-wide
    // field. An angle of 359.97 deg formats as 360.0 and is replaced by 0.0, while 359.94 deg
    // stays 359.9.
    const std::string shown = F(radians * to_degrees, 6, 1);
    return shown == " 360.0" ? F(0.0, 6, 1) : shown;
}

// Four lines, the last one blank. With dashes set the magnitude is written as 0.0 and no angle is
// shown, because a vanishing force has no direction. The two labels in use are both 18 characters
// long, which keeps the direction texts of the second and third line under each other.
std::vector<std::string> resultant_block(const char* label, float magnitude, float vessel, float north,
                                         bool dashes) {
    std::vector<std::string> out{X(9) + "Tot. horizontal"};
    if (dashes) {
        out.push_back(X(9) + label + F(0.0, 10, 1) + " kN  Dir. rel. vessel :    -    deg");
        out.push_back(X(9) + "-------------------------------  Dir. rel. north  :    -    deg");
    } else {
        out.push_back(X(9) + label + F(magnitude / 1000.0f, 10, 1) + " kN  Dir. rel. vessel : " +
                      shown_direction(vessel) + " deg");
        out.push_back(X(9) + "-------------------------------  Dir. rel. north  : " + shown_direction(north) +
                      " deg");
    }
    out.push_back("");
    return out;
}

// Builds the text and writes nothing, so the caller can send the same lines to several units.
// Three components give one table with surge, sway and yaw; six give a force table and a moment
// table. The tables about the reference point follow in the same form.
std::vector<std::string> external_printout(const ExternalForces& e) {
    std::vector<std::string> out;
    const auto add = [&out](const std::vector<std::string>& lines) { out.insert(out.end(), lines.begin(), lines.end()); };
    // One flag per printed column, true for kNm: the three-component table mixes two forces with a
    // moment, the six-component tables are uniform.
    const std::array<bool, 3> yaw{false, false, true}, forces{false, false, false}, moments{true, true, true};
    // a row of components idx of source s in the forms given
    const auto row = [&](int s, const std::array<std::array<float, 6>, 6>& forms, std::array<std::size_t, 3> idx,
                         std::span<const bool, 3> moment, bool three_tested) {
        const auto& v = forms[static_cast<std::size_t>(s)];
        const std::array<float, 3> values{v[idx[0]], v[idx[1]], v[idx[2]]};
        // The choice decides when a source becomes a dash row: by the three printed values or by
        // all six components. With all six, a wind that has only a yaw moment of 5000 Nm prints
        // 0.0 in the force table rather than dashes, so the force and moment tables agree on which
        // sources act.
        if (three_tested) return source_row(s, values, values, moment);
        return source_row(s, values, v, moment);
    };
    const std::vector<std::string> title{"", "", X(9) + "*       STATIC EXTERNAL FORCES        *",
                                         X(9) + "--------------------------------------", ""};
    // For a nearer point the moments differ from those about the origin by at most the force times
    // 0.001 m, 1 kNm for 1000 kN, so a second set of tables would nearly repeat the first.
    const bool point_printed = std::sqrt(e.reference[0] * e.reference[0] + e.reference[1] * e.reference[1] +
                                         e.reference[2] * e.reference[2]) >= 0.001f;
    const std::vector<std::string> point_title{
        "", "", X(9) + "* STATIC EXTERNAL FORCES AND MOMENT ABOUT  *",
        // nine columns: every point DEFINE REFERENCE POINT accepts (-10000 to 10000 m) prints
        X(9) + "  REFERENCE POINT (" + F(e.reference[0], 9, 2) + "," + F(e.reference[1], 9, 2) + "," +
            F(e.reference[2], 9, 2) + ")",
        X(9) + "--------------------------------------------", ""};
    const std::vector<std::string> env_block =
        resultant_block("External Forces  :", e.env_magnitude, e.env_vessel, e.env_north, false);
    // The comparison with exactly zero works because EXTFOR sets the magnitude to 0 itself when
    // the thrust is too small to have a useful direction.
    const std::vector<std::string> thrust_block = resultant_block(
        "ATA + man. thrust:", e.thrust_magnitude, e.thrust_vessel, e.thrust_north, e.thrust_magnitude == 0.0f);

    if (e.n == 3) {
        const std::string header = X(9) + "  Ext. Forces       Surge comp.     Sway comp.   " + "  Yaw comp.    ";
        // Columns of the three-component table: yaw is taken from slot 5, since the forms are six
        // components wide even for n = 3.
        const std::array<std::size_t, 3> idx{0, 1, 5};
        add(title);
        add({rule, header, rule});
        for (int s = WIND; s <= FIXED; ++s) out.push_back(row(s, e.origin, idx, yaw, true));
        add({rule, row(TOTAL, e.origin, idx, yaw, true), rule});
        add(env_block);
        if (e.thrusters) {
            add({rule, row(THRUSTERS, e.origin, idx, yaw, true), rule, ""});
            add(thrust_block);
        }
        if (point_printed) {
            add(point_title);
            add({rule, header, rule});
            for (int s = WIND; s <= FIXED; ++s) out.push_back(row(s, e.point, idx, yaw, false));
            add({rule, row(TOTAL, e.point, idx, yaw, false), rule, ""});
            if (e.thrusters) add({rule, row(THRUSTERS, e.point, idx, yaw, false), rule});
        }
        return out;
    }

    const std::string force_header = X(9) + "  Ext. Forces       Surge comp.    Sway comp.   " + "  Heave comp.  ";
    const std::string moment_header = X(9) + "  Ext. Forces       Roll comp.     Pitch comp.  " + "  Yaw comp.    ";
    const std::array<std::size_t, 3> fi{0, 1, 2}, mi{3, 4, 5};
    const auto thruster_block = [&](const std::array<std::array<float, 6>, 6>& forms, std::array<std::size_t, 3> idx,
                                    std::span<const bool, 3> moment) {
        add({rule, X(9) + "  Total                                         " + "               ",
             row(THRUSTERS, forms, idx, moment, false), rule});
    };
    // The resultants follow the force table, as they are built from surge and sway, and the moment
    // table comes after them.
    add(title);
    add({rule, force_header, rule});
    for (int s = WIND; s <= FIXED; ++s) out.push_back(row(s, e.origin, fi, forces, false));
    add({rule, row(TOTAL, e.origin, fi, forces, false), rule, ""});
    if (e.thrusters) thruster_block(e.origin, fi, forces);
    add(env_block);
    if (e.thrusters) add(thrust_block);
    add({"", rule, moment_header, rule});
    for (int s = WIND; s <= FIXED; ++s) out.push_back(row(s, e.origin, mi, moments, false));
    add({rule, row(TOTAL, e.origin, mi, moments, false), rule, ""});
    if (e.thrusters) thruster_block(e.origin, mi, moments);
    if (point_printed) {
        add(point_title);
        add({rule, force_header, rule});
        for (int s = WIND; s <= FIXED; ++s) out.push_back(row(s, e.point, fi, forces, false));
        add({row(TOTAL, e.point, fi, forces, false), rule, ""});
        if (e.thrusters) thruster_block(e.point, fi, forces);
        add({"", rule, moment_header, rule});
        for (int s = WIND; s <= FIXED; ++s) out.push_back(row(s, e.point, mi, moments, false));
        add({rule, row(TOTAL, e.point, mi, moments, false), rule, ""});
        if (e.thrusters) thruster_block(e.point, mi, moments);
    }
    return out;
}

// The values offered to the long-term store, with their names.
void offer_external_forces(const ExternalForces& e, int unit) {
    std::vector<float> values;
    std::vector<std::string> names;
    // values and names are parallel lists and must grow together. Both are emptied after each
    // batch so that the next one starts afresh, also when the store has refused the batch: that is
    // reported and the command goes on.
    const auto offer = [&] {
        int status = 0;
        LTS_PICK(values, names, status);
        if (status != 0) PELERR("EXTFOR", 11, "Number of values to be saved is exceeded", SEV_ERROR, unit);
        values.clear();
        names.clear();
    };
    // Divides by 1000, so it suits only N and Nm. The direction in degrees is therefore pushed by
    // hand further down.
    const auto put = [&](float v, std::string name) {
        values.push_back(v / 1000.0f);
        names.push_back(std::move(name));
    };
    if (e.n == 3) {
        const char* origin_names[9] = {"Wind force surge, kN",    "Wind force sway,  kN",    "Wind force yaw,  kNm",
                                       "Wave drift surge, kN",    "Wave drift sway,  kN",    "Wave drift yaw,  kNm",
                                       "Current force surge, kN", "Current force sway,  kN", "Current force yaw,  kNm"};
        const char* point_names[12] = {"Wind force_RP surge, kN",    "Wind force_RP sway,  kN",
                                       "Wind force_RP yaw,  kNm",    "Wave drift_RP surge, kN",
                                       "Wave drift_RP sway,  kN",    "Wave drift_RP yaw,  kNm",
                                       "Current force_RP surge, kN", "Current force_RP sway,  kN",
                                       "Current force_RP yaw,  kNm", "Total force_RP surge,   kN",
                                       "Total force_RP sway,   kN",  "Total moment_RP yaw,   kNm"};
        const std::array<std::size_t, 3> idx{0, 1, 5};
        // Here s doubles as the Source value, which works because WIND, WAVE and CURRENT are 0, 1
        // and 2. Source 1 with k = 2 takes name 5, the wave drift yaw.
        for (std::size_t s = 0; s < 3; ++s)
            for (std::size_t k = 0; k < 3; ++k) put(e.origin[s][idx[k]], origin_names[3 * s + k]);
        put(e.env_magnitude, "Total environmental force,     kN");
        values.push_back(static_cast<float>(e.env_north * to_degrees));
        names.emplace_back("Environmental force direction, deg");
        put(e.origin[TOTAL][5], "Total yaw moment, kNm");
        offer();
        // The fixed force has no entry of its own and enters only through the total. Names run
        // without a gap, so s = 3 selects TOTAL but name 9 onwards. This batch is offered even
        // when the reference point is the origin and the printout leaves its tables out.
        const std::array<std::size_t, 4> sources{WIND, WAVE, CURRENT, TOTAL};
        for (std::size_t s = 0; s < 4; ++s)
            for (std::size_t k = 0; k < 3; ++k) put(e.point[sources[s]][idx[k]], point_names[3 * s + k]);
        offer();
        return;
    }
    const char* names6[2][24] = {
        {"Wind force surge,  kN",     "Wind force sway,   kN",     "Wind force heave,  kN",
         "Wind moment roll,  kNm",    "Wind moment pitch, kNm",    "Wind moment yaw,   kNm",
         "Wave drift surge, kN",      "Wave drift sway,  kN",      "Wave drift heave, kN",
         "Wave drift roll,  kNm",     "Wave drift pitch, kNm",     "Wave drift yaw,   kNm",
         "Current force surge,  kN",  "Current force sway,   kN",  "Current force heave,  kN",
         "Current moment roll,  kNm", "Current moment pitch, kNm", "Current moment yaw,   kNm",
         "Total force surge,  kN",    "Total force sway,   kN",    "Total force heave,  kN",
         "Total moment roll,  kNm",   "Total moment pitch, kNm",   "Total moment yaw,   kNm"},
        {"Wind force_RP surge,  kN",     "Wind force_RP sway,   kN",     "Wind force_RP heave,  kN",
         "Wind moment_RP roll,  kNm",    "Wind moment_RP pitch, kNm",    "Wind moment_RP yaw,   kNm",
         "Wave drift_RP surge, kN",      "Wave drift_RP sway,  kN",      "Wave drift_RP heave, kN",
         "Wave drift_RP roll,  kNm",     "Wave drift_RP pitch, kNm",     "Wave drift_RP yaw,   kNm",
         "Current force_RP surge,  kN",  "Current force_RP sway,   kN",  "Current force_RP heave,  kN",
         "Current moment_RP roll,  kNm", "Current moment_RP pitch, kNm", "Current moment_RP yaw,   kNm",
         "Total force_RP surge,  kN",    "Total force_RP sway,   kN",    "Total force_RP heave,  kN",
         "Total moment_RP roll,  kNm",   "Total moment_RP pitch, kNm",   "Total moment_RP yaw,   kNm"}};
    const std::array<std::size_t, 4> sources{WIND, WAVE, CURRENT, TOTAL};
    // Two batches of 24 values, first about the origin and then about the reference point. The
    // name index is 6 * s + k: current (s = 2) with yaw (k = 5) gives 17. Unlike the
    // three-component case, no resultant or direction is offered.
    for (int about = 0; about < 2; ++about) {
        const auto& forms = about == 0 ? e.origin : e.point;
        for (std::size_t s = 0; s < 4; ++s)
            for (std::size_t k = 0; k < 6; ++k) put(forms[sources[s]][k], names6[about][6 * s + k]);
        offer();
    }
}

}  // namespace

void MOORING_STATIC_FORCE(std::span<const float> position, int& status) {
    // every tension found beyond a characteristic table is reported once per line when the command ends
    const TableLimitWatch table_limits("MOORING_STATIC_FORCE");
    status = 0;
    std::array<float, 6> p{};
    // The third of three components is the heading and moves to the yaw slot: {100, 50, 0.5}
    // becomes {100, 50, 0, 0, 0, 0.5}.
    if (position.size() == 6) {
        std::copy(position.begin(), position.end(), p.begin());
    } else if (position.size() == 3) {
        p = {position[0], position[1], 0.0f, 0.0f, 0.0f, position[2]};
    } else {
        PELERR("MOORING_STATIC_FORCE", 1, "Wrong number of DOFs: " + std::to_string(position.size()),
               SEV_ERROR, IOUNITS.message);
        status = -1;
        return;
    }
    // a flag left by an earlier command would read as a failed look-up
    ERRCLR();
    if (!mooring_force_pass(p, IOUNITS.units(2), status)) return;
    // The report pass computes the force again instead of reusing the first result. Its return
    // value is not needed, but a failure still reaches the caller through status.
    if (result_to_file()) mooring_force_pass(p, IOUNITS.units(4), status);
}

void FMPNT(std::span<const float, 6> force, int m, std::span<const float> points, std::span<float> results) {
    for (int k = 0; k < m; ++k) {
        const auto p = static_cast<std::size_t>(3 * k), r = static_cast<std::size_t>(6 * k);
        // Stops at the first point that does not fit either span and leaves the results from there
        // on as they were.
        if (p + 3 > points.size() || r + 6 > results.size()) return;
        const float x = points[p], y = points[p + 1], z = points[p + 2];
        const float fx = force[0], fy = force[1], fz = force[2];
        results[r] = fx;
        results[r + 1] = fy;
        results[r + 2] = fz;
        // M - r x F written out; the force itself does not depend on the point. A sway force of
        // 1000 N with no moment about the origin gives, about a point 10 m ahead (x = 10), a yaw
        // moment of -10000 Nm.
        results[r + 3] = force[3] + fy * z - fz * y;
        results[r + 4] = force[4] + fz * x - fx * z;
        results[r + 5] = force[5] + fx * y - fy * x;
    }
}

void EXTFOR(std::span<const float> position, std::span<const float, 3> reference_point, std::span<float> force,
            const UnitList& units) {
    const std::size_t n = position.size();
    // Cleared over its full length before the sizes are tested, so a caller with a wrong length
    // gets zeros and not old values.
    std::fill(force.begin(), force.end(), 0.0f);
    if ((n != 3 && n != 6) || force.size() < n) return;
    // a flag left by an earlier command would make the force sum fail
    ERRCLR();
    const int screen = units(2);
    std::array<std::array<float, 6>, 6> parts{};  // wind, wave, current, fixed, sum, thrusters (n components)
    // Views the first n slots of a row, so with n = 3 the yaw moment lies in slot 2 until the rows
    // are widened below.
    const auto part = [&parts, n](int s) { return std::span<float>(parts[static_cast<std::size_t>(s)]).first(n); };
    int status = 0;
    // The arguments run wave, wind, current, fixed, which is not the order of Source; the rows are
    // picked by name to keep them apart.
    FMENV(force.first(n), part(WAVE), part(WIND), part(CURRENT), part(FIXED), position, screen, status);
    if (status != 0) return;
    std::copy(force.begin(), force.begin() + static_cast<std::ptrdiff_t>(n), parts[TOTAL].begin());
    const float heading = position[n - 1];

    ExternalForces e;
    e.n = n;
    e.reference = {reference_point[0], reference_point[1], reference_point[2]};
    // fmod keeps the sign of its argument, so a whole turn is added first. A relative angle of 0.5
    // with a heading of -1.0 gives 5.783 and not -0.5. The result is non-negative as long as the
    // sum of the two angles is not below minus one turn.
    const auto north = [heading](float relative) { return std::fmod(relative + heading + TWO_PI_F, TWO_PI_F); };
    e.env_magnitude = std::sqrt(force[0] * force[0] + force[1] * force[1]);
    e.env_vessel = ANGVEC(PI_F, force[1], force[0]);
    e.env_north = north(e.env_vessel);

    // Zero velocities of the same length as the position, since the thruster force wanted here is
    // the static one.
    const std::array<float, 6> at_rest{};
    FMTHRU(position, std::span<const float>(at_rest).first(n), part(THRUSTERS), screen, status);
    if (status < 0) return;
    const auto& t = parts[THRUSTERS];
    e.thrust_magnitude = std::sqrt(t[0] * t[0] + t[1] * t[1]);
    // At 10 N or less the direction would rest on rounding noise. The magnitude is then set to
    // exactly zero, which external_printout reads as its sign to print dashes; with one decimal in
    // kN it would show as 0.0 anyway.
    if (e.thrust_magnitude > 10.0f) {
        e.thrust_vessel = ANGVEC(PI_F, t[1], t[0]);
        e.thrust_north = north(e.thrust_vessel);
    } else {
        e.thrust_magnitude = 0.0f;
    }

    // From here on a row has six components for both values of n, with yaw moved from slot 2 to
    // slot 5 when n = 3, so FMPNT and the printout need a single form. The total is carried to the
    // reference point like a source of its own.
    for (std::size_t s = 0; s < 6; ++s) {
        const auto& v = parts[s];
        e.origin[s] = n == 6 ? v : std::array<float, 6>{v[0], v[1], 0.0f, 0.0f, 0.0f, v[2]};
        FMPNT(e.origin[s], 1, reference_point, e.point[s]);
    }
    // Decided by the system state and not by the size of the force, so a thruster row can show
    // zeros.
    e.thrusters = STATPAR.ISTATE(ITHRDF) == 1 || STATPAR.ISTATE(IATA) > 0;

    int ifile = 0, iresu = 0;
    GETFSW(ifile, iresu);
    // The return comes after force has been filled, so a caller that wants only the numbers gets
    // them with printing switched off.
    if (iresu <= 0) return;
    const std::vector<std::string> printout = external_printout(e);
    write_lines(screen, printout);
    if (result_to_file()) write_lines(units(4), printout);
    // Set once the screen printout is done, whatever the answer about the report was.
    STATPAR.ISTATE(ISTFOR) = 1;
    if (LTS_ISON() != 0) offer_external_forces(e, screen);
}

}  // namespace pelhor
