/*
 * Drives the menu through which a mooring system is changed. MODSYS gathers the caller's
 * references and the dialogue switches in a ModifyMenu, hands each choice to an editor or a short
 * question sequence, and then brings the counts and flags kept twice in SYSDIM, STATPAR and
 * ATA_DAT into step. The data live in shared stores, so most edits are in force at once, but the
 * consistency check, the breaking loads and the re-initialisation of the system wait for leave.
 * That function can refuse the exit and send the user back to the menu.
 */
#include "menus/modify_menu.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/questions.h"
#include "model/error_reporter.h"
#include "model/fixed_force.h"
#include "editors/buoy_editor.h"
#include "editors/characteristic_editor.h"
#include "editors/dp_editor.h"
#include "editors/drift_damping_editor.h"
#include "editors/editor_dialogue.h"
#include "editors/line_editor.h"
#include "editors/statistics_editor.h"
#include "editors/thruster_editor.h"
#include "menus/precalc.h"
#include "menus/print_menu.h"
#include "model/printouts.h"
#include "menus/system_menu.h"
#include "model/statpar.h"
#include "model/system_data.h"
#include "model/vessel_data.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {

// The heading is stored in radians and asked in degrees.
constexpr float degrees_per_radian = 57.29578f;

// The order is tied to the case numbers in MODSYS, and the count 13 is also passed to MENU there,
// so an item added or moved here must be changed in all these places. The texts are built once, on
// the first call.
const std::array<std::string, 13>& modify_items() {
    static const std::array<std::string, 13> items = {
        fixed("VESSEL MASS AND DAMPING DATA", 72),
        fixed("LINE DATA", 72),
        fixed("LINE CHARACTERISTICS DATA", 72),
        fixed("BUOY DATA", 72),
        fixed("WAVE-DRIFT DAMPING", 72),
        fixed("THRUSTERS", 72),
        fixed("ATA SYSTEM ON/OFF", 72),
        fixed("AUTOMATIC THRUSTER ASSISTANCE DATA", 72),
        fixed("STATISTICAL PARAMETERS", 72),
        fixed("DEFINE REFERENCE POINT", 72),
        fixed("RESET VESSEL POSITION", 72),
        fixed("FIXED FORCE", 72),
        fixed("ENVIRONMENTAL CONDITIONS", 72),
    };
    return items;
}

// What the items share during one call of MODSYS. The references point at the caller's variables,
// so answers written through them reach the caller directly and the object must not outlive the
// call.
struct ModifyMenu {
    const UnitList& units;
    std::span<float, 6> position;
    std::span<float, 3> reference_point;
    float& duration;
    bool six;
    DialogueCopies dialogue{};
    // Working copies, sized by MODSYS before any item runs: 6 and 3 values with six degrees of
    // freedom, 3 and 2 otherwise.
    std::vector<float> force{}, point{};          // the fixed force (N, Nm) and its point of attack (m)
    std::vector<std::string> item_list = std::vector<std::string>(19, std::string(72, ' '));
    std::string title = std::string(80, ' ');

    int screen() const { return units(2); }
    void blank_framed(std::initializer_list<std::string> lines) {
        const std::vector<std::string> l(lines);
        TEPUWBL(1, 1, static_cast<int>(l.size()), l);
    }
    void pause(int show_prompt) {
        int status = 0;
        TEPUCON(dialogue.file, dialogue.result, dialogue.print_pair, show_prompt, status);
    }
};

// Item 1 stays in the list and answers with a refusal, so the other items keep their numbers.
void refused_item(ModifyMenu& m) {
    unit_write(m.screen(), "");
    unit_write(m.screen(), "This option is no longer available - Sorry");
    unit_write(m.screen(), "");
    m.pause(1);
}

// The ATA state is held in both STATPAR and ATA_DAT. After the thruster editor the STATPAR value
// is the one that counts and is copied over; thrusters count as defined as soon as there is one.
// The exit uses this item too, when the ATA configuration is refused.
void thruster_item(ModifyMenu& m) {
    MODTHR(THRUSTER_DAT, STATPAR.ISTATE(IATA), m.units);
    ATA_DAT.state = STATPAR.ISTATE(IATA);
    STATPAR.ISTATE(ITHRDF) = THRUSTER_DAT.count > 0 ? 1 : 0;
}

void ata_switch(ModifyMenu& m) {
    int& iata = STATPAR.ISTATE(IATA);
    // A negative state means not defined, 0 means off, and any positive value means on.
    if (iata < 0) {
        m.blank_framed({"ATA system has not been defined"});
        m.pause(1);
        return;
    }
    m.blank_framed({iata > 0 ? "ATA system is ON" : "ATA system is OFF"});
    // the present state offered: taking it leaves the system as it is
    int present = iata > 0 ? 1 : 0, answer = 0, status = 0;
    TEPUYNQ(m.dialogue.file, m.dialogue.result, m.dialogue.print_pair, "Turn ATA system ON ?", present, answer,
            status);
    // Compared as on or off, not by value: with state 2 and the answer "on" the test is 1 == 1,
    // and the 2 is kept where an assignment would lower it to 1.
    if (status < 0 || answer == (iata > 0 ? 1 : 0)) return;
    ATA_DAT.state = answer;
    iata = answer;
}

// Other values of IEXTYP than 0, 1 and 2 leave without a message.
void statistics_item(ModifyMenu& m) {
    MODSTA(STATPAR.ISTATE, STATPAR.QUANTILE, m.duration);
    const char* message = nullptr;
    switch (STATPAR.ISTATE(IEXTYP)) {
        case 0: message = " ** EXPECTED MAXIMA will be calculated **"; break;
        case 1: message = " ** MOST PROBABLE MAXIMA will be calculated **"; break;
        case 2: message = " ** MAXIMA will calculated from QUANTILE **"; break;
        default: return;
    }
    unit_write(m.screen(), "");
    unit_write(m.screen(), message);
    unit_write(m.screen(), "");
}

// Each answer goes straight into the caller's point, so when the input ends midway the coordinates
// already given stay.
void reference_point_item(ModifyMenu& m) {
    m.blank_framed({"Specify reference point for which the", "static positions will be calculated."});
    const char* questions[3] = {"Specify X coordinate (m)", "Specify Y coordinate (m)", "Specify Z coordinate (m)"};
    EditorDialogue d(m.units);
    for (int i = 0; i < 3; ++i)
        if (d.field(questions[i], m.reference_point[static_cast<std::size_t>(i)], 1.0, -10000.0, 10000.0) < 0) return;
}

// Returns false when a question ended without an answer (the end of the input).
bool reset_position_item(ModifyMenu& m) {
    m.blank_framed({"Enter a new vessel position. The mooring system will be",
                    "re-initialized using the present value of parameter INILIN:", "",
                    "INILIN=1: Tension and horizontal angle (in vessel coordinate",
                    "          system) give global anchor coordinates",
                    "      =2: Horizontal distance and angle (in vessel coordi-",
                    "          nate system) give global anchor coordinates",
                    "      =3: Global anchor coordinates give tension"});
    // Kept to tell at the end whether the vertical position was changed, which concerns the line
    // characteristics as well.
    const float kept_z = m.position[2];
    const char* questions[3] = {"Vessel position in global x-direction (m)", "Vessel position in global y-direction (m)",
                                "Vessel position in global z-direction (m)"};
    // the position in force is offered (a heading in -180..360 by whole turns) and taken as it is
    EditorDialogue d(m.units);
    bool moved = false;
    for (int i = 0; i < 3; ++i) {
        const int status = d.field(questions[i], m.position[static_cast<std::size_t>(i)], 1.0, -10000.0, 10000.0);
        if (status < 0) return false;
        // Status 0 means a new value was entered, a positive one that the offer was taken, a
        // negative one that the input ended.
        moved = moved || status == 0;
    }
    const int status = d.angle("Vessel heading rel. north. (deg)", m.position[5], degrees_per_radian, -180.0, 360.0);
    if (status < 0) return false;
    // every offer taken: the vessel and its lines stay as they are
    if (!moved && status != 0) return true;
    // Roll and pitch are not asked for; a newly placed vessel starts upright.
    m.position[3] = 0.0f;
    m.position[4] = 0.0f;
    STATPAR.ISTATE(ISTFOR) = 0;
    for (int l : listed_lines()) {
        // Only a request is set here; the lines themselves are dealt with when the menu is left
        // and initialise_mooring_system runs.
        MOORING_DAT.inireq(l) = 1;
        // a tabulated characteristic's table is the line's own and does not move with the vessel: a
        // line that lost it would be laid on an empty table
        const int c = MOORING_DAT.lichar(l);
        // The range tests come first so that linpty is not read with an index outside the table. A
        // line with such a number loses its set mark like any line that is not tabulated.
        if (c < 1 || c > MAX_CHARACTERISTICS || MOORING_DAT.linpty(c) != 1) MOORING_DAT.ilcset(l) = 0;
    }
    // A new vertical position marks all characteristics read as modified, while a move in the
    // horizontal plane or a turn leaves them alone.
    if (m.position[2] != kept_z) {
        const int nchar = std::clamp(SYSDIM.chars_read, 0, MAX_CHARACTERISTICS);
        for (int c = 1; c <= nchar; ++c) MOORING_DAT.ichmod(c) = 1;
    }
    return true;
}

// The questions of FIXED FORCE: values shown in kN, kNm and m, stored in N, Nm and m. An unanswered
// question (the end of the input) abandons the item without storing.
void fixed_force_item(ModifyMenu& m) {
    m.blank_framed({"The static external force is fixed in global axes"});
    // The questions work on copies of the force in use, which is replaced only after the last
    // answer.
    get_fixedforce(m.force, m.point);
    // The value pointers lead into m.force and m.point, so those vectors must not be resized while
    // questions are pending. The factor turns the shown unit into the stored one: 250 kN becomes
    // 250 * 1000 = 250000 N.
    struct Question { const char* text; float* value; double limit; float factor; };
    std::vector<Question> questions;
    questions.push_back({"Static force in global X-dir. (kN)", &m.force[0], 1.0e5, 1000.0f});
    questions.push_back({"Static force in global Y-dir. (kN)", &m.force[1], 1.0e5, 1000.0f});
    // Asked with six degrees of freedom only, because with three the third element of the force is
    // the moment about Z.
    if (m.six) questions.push_back({"Static force in global Z-dir. (kN)", &m.force[2], 1.0e5, 1000.0f});
    // the value in force offered and taken as it is
    EditorDialogue d(m.units);
    auto ask = [&d](const Question& q) { return d.field(q.text, *q.value, q.factor, -q.limit, q.limit) >= 0; };
    for (const auto& q : questions)
        if (!ask(q)) return;
    m.blank_framed({"The force's point of attack is in local axes"});
    questions.clear();
    questions.push_back({"Point of attack: Vessel X-coordinate (m)", &m.point[0], 1.0e5, 1.0f});
    questions.push_back({"Point of attack: Vessel Y-coordinate (m)", &m.point[1], 1.0e5, 1.0f});
    if (m.six) questions.push_back({"Point of attack: Vessel Z-coordinate (m)", &m.point[2], 1.0e5, 1.0f});
    for (const auto& q : questions)
        if (!ask(q)) return;
    m.blank_framed({"The static moment is fixed in local axes"});
    questions.clear();
    if (m.six) {
        questions.push_back({"Static moment about vessel X-axis (kNm)", &m.force[3], 1.0e8, 1000.0f});
        questions.push_back({"Static moment about vessel Y-axis (kNm)", &m.force[4], 1.0e8, 1000.0f});
    }
    // The moment about Z is the last element in both layouts, index 5 of six or index 2 of three,
    // and back() finds it in either.
    questions.push_back({"Static moment about vessel Z-axis (kNm)", &m.force.back(), m.six ? 1.0e8 : 1.0e5, 1000.0f});
    for (const auto& q : questions)
        if (!ask(q)) return;
    // Reached only when every question was answered. ISTFOR is cleared here just as it is after a
    // new vessel position.
    STATPAR.ISTATE(ISTFOR) = 0;
    set_fixedforce(m.force, m.point);
}

void environment_item(ModifyMenu& m) {
    define_environment(m.units, m.dialogue.file, m.dialogue.result, m.dialogue.print_pair);
}

// The ATA check of the exit: the ATA system must control at least three thrust components (an azimuth
// thruster gives two, a fixed one one). Returns false when one or two are controlled.
bool ata_configuration_valid(ModifyMenu& m) {
    int& iata = STATPAR.ISTATE(IATA);
    // Without thrusters, or with the system off or undefined, there is nothing to check.
    if (STATPAR.ISTATE(ITHRDF) == 0 || iata <= 0) return true;
    const int n = std::clamp(THRUSTER_DAT.count, 0, MAX_THRUSTERS);
    int components = 0;
    // Thrusters are numbered from 1, and the number is used directly as the index.
    for (int t = 1; t <= n; ++t) {
        const auto i = static_cast<std::size_t>(t);
        // A thruster counts as controlled by the ATA system only when its ithrdp is above 1.
        if (THRUSTER_DAT.ithrdp[i] <= 1) continue;
        if (THRUSTER_DAT.ithrty[i] == 1) components += 2;
        if (THRUSTER_DAT.ithrty[i] == 2) components += 1;
    }
    // One azimuth and one fixed thruster give 2 + 1 = 3 components and state 2. No controlled
    // thruster at all gives state 1 and also passes. Two fixed ones, or a single azimuth, give 2
    // and are refused.
    if (components > 2 || components == 0) {
        iata = components > 2 ? 2 : 1;
        ATA_DAT.state = iata;
        return true;
    }
    const int screen = m.screen();
    unit_write(screen, "");
    unit_write(screen, " ** ATA system must control at least 3 thrust components");
    unit_write(screen, "  as for example one azimuth and one fixed thruster");
    unit_write(screen, "  " + fmt::I(components, 3) + " components is given");
    for (int t = 1; t <= n; ++t)
        if (THRUSTER_DAT.ithrdp[static_cast<std::size_t>(t)] > 1)
            unit_write(screen, "   Thruster" + fmt::I(t, 3) + " is defined to be controlled by ATA system");
    m.pause(0);
    return false;
}

// Every line's breaking load: that of the last segment of its characteristic.
void set_breaking_loads() {
    auto& md = MOORING_DAT;
    for (int l : listed_lines()) {
        int first = 0, last = 0;
        // A line whose characteristic yields no segments keeps the breaking load it had.
        if (characteristic_segments(md.lichar(l), first, last)) md.brklin(l) = md.brkstr(last);
    }
}

// The exit sequence. Returns false when the menu must be shown again (ATA configuration to mend);
// at the end of the input it always leaves.
bool leave(ModifyMenu& m, bool input_ended) {
    int status = 0;
    const int lines = std::clamp(SYSDIM.lines_in_use, 0, MAX_LINES);
    check_mooring_consistency(m.screen(), MOORING_DAT.line_list, lines, MAX_LINES, SYSDIM.chars_read,
                              SYSDIM.segments_read, SYSDIM.buoys_read, MOORING_DAT.line_int, MOORING_DAT.char_int,
                              MOORING_DAT.seg_int, status);
    // a system the check found inconsistent is not defined until a later leave finds it mended
    if (status < 0) {
        STATPAR.ISTATE(IMOODF) = 0;
        // Remembers that the defined flag was cleared here. Without it a later good check could
        // not tell this case from a system that was never defined, and would have to guess whether
        // to set the flag again.
        SYSDIM.left_inconsistent = 1;
    } else if (SYSDIM.left_inconsistent == 1) {
        SYSDIM.left_inconsistent = 0;
        if (lines > 0) STATPAR.ISTATE(IMOODF) = 1;
    }
    if (!ata_configuration_valid(m)) {
        // The user goes through the thruster editor at once; the result is checked at the next
        // exit, after the menu has been shown again.
        thruster_item(m);
        // without input the thruster editor cannot mend it: leave rather than ask again for ever
        if (!input_ended) return false;
    }
    // The editors may have changed segments or a line's characteristic, so the loads are derived
    // anew before the system is initialised.
    set_breaking_loads();
    status = 0;
    initialise_mooring_system(status, m.position, 0);
    return true;
}

}  // namespace

void MODSYS(const UnitList& units, std::span<float, 6> position, std::span<float, 3> reference_point,
            float& duration) {
    ERRCLR();
    ModifyMenu m{units, position, reference_point, duration, VESSEL_DAT.DOF6 != 0};
    try {
        // Sized here because fixed_force_item takes addresses of single elements. If memory runs
        // out the error is recorded and the menu is not shown at all.
        m.force.assign(m.six ? 6 : 3, 0.0f);
        m.point.assign(m.six ? 3 : 2, 0.0f);
    } catch (const std::bad_alloc&) {
        ERRSET();
        PELERR("MODSYS", std::nullopt, "Allocation error", SEV_RETURNED, units(2));
        return;
    }
    const std::string banner[1] = {menu_banner("SYSTEM.MODIFY", 54, 72)};
    for (;;) {
        TEPUWBL(2, 0, 1, banner);
        std::string title = fixed("MODIFY SYSTEM", 80);
        int choice = 0, menu_status = 0;
        MENU(m.dialogue.file, m.dialogue.result, m.dialogue.print_pair, title, 13, modify_items(), 1, choice,
             menu_status);
        // An ended input is treated like choice 0, but leave is told of it so that it cannot
        // refuse and loop for ever.
        const bool input_ended = menu_status < 0;
        if (input_ended || choice == 0) {
            if (leave(m, input_ended)) return;
            continue;
        }
        int status = 0;
        switch (choice) {
            case 1: refused_item(m); break;
            case 2:
            {
                int defined = 0;
                MODLIN(MOORING_DAT, SYSDIM.lines_in_use, SYSDIM.max_lines, SYSDIM.max_chars, position, units, defined);
                // The main program copies lines_read back to lines_in_use when it enters the
                // single-line menu, so without this step the edited number of lines would be lost
                // there.
                SYSDIM.lines_read = SYSDIM.lines_in_use;
                STATPAR.ISTATE(IMOODF) = defined;
                break;
            }
            case 3:
                MODCHA(MOORING_DAT, SYSDIM.chars_read, SYSDIM.segments_read, SYSDIM.max_elements, SYSDIM.lines_in_use,
                       units);
                // Here the editor works on the count as read, and the count in use follows it, the
                // other way round from the lines.
                SYSDIM.chars_in_use = SYSDIM.chars_read;
                break;
            case 4:
                MODBUO(MOORING_DAT, SYSDIM.buoys_read, SYSDIM.chars_read, SYSDIM.segments_read, units);
                // As for the characteristics, the count in use follows the edited one.
                SYSDIM.buoys_in_use = SYSDIM.buoys_read;
                break;
            case 5: MODWDDMP6(status); break;
            case 6: thruster_item(m); break;
            case 7: ata_switch(m); break;
            case 8:
                MODDPS(ATA_DAT, THRUSTER_DAT.dp_mask, THRUSTER_DAT.heading_priority, units);
                // This editor works on ATA_DAT, so the state is copied in the opposite direction
                // from thruster_item.
                STATPAR.ISTATE(IATA) = ATA_DAT.state;
                break;
            case 9: statistics_item(m); break;
            case 10: reference_point_item(m); break;
            case 11: reset_position_item(m); break;
            case 12: fixed_force_item(m); break;
            case 13: environment_item(m); break;
            default: break;  // an answer outside the items: the menu again
        }
    }
}

}  // namespace pelhor
