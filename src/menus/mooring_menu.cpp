/*
 * Runs a menu loop around one MooringMenu object, which holds a view of the caller's position, a
 * six-component static force vector and the work arrays for the whole visit. On entry the lines in
 * use are counted and the external forces computed, so that the items start from a force vector of
 * the present position. Moving the vessel or finding its equilibrium refreshes the stored x, y and
 * heading. The loop ends when an item sets the next menu code, when the input ends, or on a
 * failure handed back in status.
 */
#include "menus/mooring_menu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "model/error_reporter.h"
#include "menus/main_program.h"
#include "menus/print_menu.h"
#include "mooring/optimum_forces.h"
#include "mooring/optimum_tensions.h"
#include "mooring/tension_command.h"
#include "mooring/transient_command.h"
#include "model/printouts.h"
#include "model/statpar.h"
#include "model/system_data.h"
#include "model/vessel_data.h"
#include "numerics/geometry.h"
#include "services/text.h"
#include "statics/environmental_force.h"
#include "statics/equilibrium_position.h"
#include "statics/move_vessel.h"
#include "statics/restoring_force.h"
#include "statics/static_force_commands.h"
#include "statics/thruster_force.h"
#include "services/units.h"

namespace pelhor {

namespace {

constexpr int work_length = 10000;
constexpr int small_work_length = 1000;
constexpr float pi = 3.14159265f;

const std::array<std::string, 13>& mooring_items() {
    static const std::array<std::string, 13> items = {
        fixed("RESTORING FORCE/MOMENT", 80),
        fixed("STATIC FORCE FROM MOORING SYSTEM", 80),
        fixed("STATIC EXTERNAL FORCES", 80),
        fixed("MOVE VESSEL", 80),
        fixed("EQUILIBRIUM POSITION", 80),
        fixed("MAXIMUM LINE TENSIONS", 80),
        fixed("MINIMUM LINE TENSIONS", 80),
        fixed("OPTIMUM LINE TENSIONS", 80),
        fixed("OPTIMUM FORCES IN POSITIONING SYSTEM (THRUSTERS, LINES)", 80),
        fixed("TRANSIENT MOTION", 80),
        fixed("  SYSTEM", 80),
        fixed("  SINGLE LINE COMPUTATIONS", 80),
        fixed("  VESSEL RESPONSE COMPUTATIONS", 80),
    };
    return items;
}

// The menu's state for one call.
struct MooringMenu {
    // A view of the caller's six values: a computation that moves the vessel changes the caller's
    // position at once.
    std::span<float, 6> position;
    bool six;                             // 6 degrees of freedom
    std::span<const float, 3> reference_point;
    const UnitList& units;
    std::array<float, 6> force{};         // static force vector, N and Nm
    // A copy, not a view, so keep_horizontal has to run after MOVE and EQPOS; otherwise TENOPT
    // would be given an old heading.
    std::array<float, 3> horizontal{};    // x, y, heading of the vessel
    // resultant of the thrusters with a given force (N, rad, Nm) when OPTIMUM FORCES keeps their forces
    std::array<float, 3> optimum_thrust{};
    std::vector<float> work{}, small_work{};
    int lines = 0;                        // lines in use of a defined mooring system
    int highest_line = 0;                 // highest line number in use

    void keep_horizontal() { horizontal = {position[0], position[1], position[5]}; }

    // Runs `computation` on the position (and the force vector) of the analysis mode: with 3 degrees
    // of freedom on x, y, heading and on force components 1, 2, 6, copied back afterwards.
    template <class Computation>
    void on_position(Computation computation) {
        // All six components pass straight through, so the computation works on the member data
        // itself and nothing is copied back.
        if (six) {
            computation(std::span<float>(position), std::span<float>(force));
            return;
        }
        // Heading moves from index 5 to index 2: position {10, 20, 0, 0, 0, 0.5} becomes {10, 20,
        // 0.5}. Elements 2 to 4 of both vectors are not shown to the computation and keep their
        // values.
        std::array<float, 3> p{position[0], position[1], position[5]};
        std::array<float, 3> f{force[0], force[1], force[5]};
        computation(std::span<float>(p), std::span<float>(f));
        // Copied back whatever the outcome, because the computation returns nothing here; callers
        // look at their own status afterwards.
        position[0] = p[0];
        position[1] = p[1];
        position[5] = p[2];
        force[0] = f[0];
        force[1] = f[1];
        force[5] = f[2];
    }

    void static_external_forces() {
        on_position([this](std::span<float> p, std::span<float> f) { EXTFOR(p, reference_point, f, units); });
    }
};

void warning_lines(int unit, std::initializer_list<const char*> lines) {
    unit_write(unit, "");
    unit_write(unit, "");
    for (const char* l : lines) unit_write(unit, std::string(5, ' ') + l);
    WAITRET(IOUNITS.units(1), unit, 1);
}

void no_system_warning(int unit) {
    warning_lines(unit, {"*** WARNING ***", "No Mooring or Thruster System exists !", "Return to  :       SYSTEM.READ",
                         "             or    SYSTEM.MODIFY"});
}

void no_mooring_warning(int unit) {
    warning_lines(unit, {"*** WARNING ***", "No Mooring System exists !", "Return to  :       SYSTEM.READ",
                         "             or    SYSTEM.MODIFY"});
}

// The line count in use and the highest line number in use of a defined mooring system; 0 without one
// (a failed read leaves counts whose tables were never filled).
void lines_in_use(MooringMenu& m) {
    m.lines = 0;
    m.highest_line = 0;
    if (STATPAR.ISTATE(IMOODF) != 1) return;
    // A negative count becomes 0 and one above MAX_LINES is cut to it, which bounds the loop
    // below.
    m.lines = std::clamp(SYSDIM.lines_read, 0, MAX_LINES);
    for (int k = 1; k <= m.lines; ++k) m.highest_line = std::max(m.highest_line, MOORING_DAT.line_list(k));
}

// OPTIMUM LINE TENSIONS. Returns the status of the force computations (0 when they succeeded).
int optimum_line_tensions(MooringMenu& m, std::string& title) {
    const int n = m.six ? 6 : 3;
    // The vectors start at zero and velocity is not filled afterwards, so FMTHRU is given a vessel
    // at rest.
    std::vector<float> drift(n), current(n), wind(n), fixed_force(n), velocity(n), thrusters(n);
    int status = 0;
    std::vector<float> env(n);
    std::vector<float> position(m.position.begin(), m.position.end());
    if (!m.six) position = {m.position[0], m.position[1], m.position[5]};
    FMENV(env, drift, wind, current, fixed_force, position, IOUNITS.message2, status);
    if (status != 0) return status;
    FMTHRU(position, velocity, thrusters, IOUNITS.message2, status);
    if (status != 0) return status;
    // environment plus thrusters in the static force vector (components 1, 2, 6 with 3 DOF)
    const std::array<int, 3> three{0, 1, 5};
    // With 3 degrees of freedom i = 2 is the moment and goes to force[5]; force[2] to force[4]
    // keep what they held.
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(m.six ? i : three[static_cast<std::size_t>(i)]);
        m.force[k] = env[static_cast<std::size_t>(i)] + thrusters[static_cast<std::size_t>(i)];
    }
    // Components of 3000 N and 4000 N give a magnitude of 5000 N.
    const float magnitude = std::sqrt(m.force[0] * m.force[0] + m.force[1] * m.force[1]);
    const float direction = ANGVEC(pi, m.force[1], m.force[0]);
    const std::vector<int> lines = listed_lines();
    // Takes its length from small_work, which MOORCO must have sized before this runs.
    std::vector<int> integers(m.small_work.size());
    std::string block(80, ' ');
    TENOPT(STATPAR.ISTATE(4) == 1 ? 1 : 0, m.horizontal[2], lines, magnitude, direction, m.force[5], m.work, integers,
           m.units, block, title);
    return 0;
}

// The batch rule of a failed computation: a batch run ends (status -1), an interactive one goes on.
bool batch_ends(int computation_status, int& status) {
    // Only a negative value is a failure; zero or a positive one leaves status untouched.
    if (computation_status >= 0) return false;
    if (TEPUGSW(SW_BATCH) != 0) {
        status = -1;
        return true;
    }
    status = 0;
    return false;
}

}  // namespace

void MOORCO(std::span<float, 6> position, int dof6, int& code, float& duration, std::span<float, 3> reference_point,
            const UnitList& units, int& status) {
    // The initialisers follow the member order of MooringMenu, so its first four members may not
    // be reordered without changing this line.
    MooringMenu m{position, dof6 != 0, reference_point, units};
    const int screen = units(2);
    DialogueCopies dialogue;
    lines_in_use(m);
    // Zero when no mooring system is defined, even if a read left a count behind.
    SYSDIM.lines_in_use = m.lines;
    // Zero is the value on which the equilibrium and transient items recompute the external
    // forces.
    STATPAR.ISTATE(ISTFOR) = 0;
    m.work.assign(work_length, 0.0f);
    m.small_work.assign(small_work_length, 0.0f);
    m.keep_horizontal();
    m.static_external_forces();

    const std::string banner[1] = {menu_banner("MOORING SYSTEM COMPUTATION", 53, 80)};
    for (;;) {
        TEPUWBL(2, 0, 1, banner);
        // Built anew on each pass, because the title is handed on by non-const reference and an
        // item may leave it changed.
        std::string title = fixed("MOORING SYSTEM COMPUTATIONS", 80);
        int choice = -1, menu_status = 0;
        MENU(dialogue.file, dialogue.result, dialogue.print_pair, title, 13, mooring_items(), 2, choice, menu_status);
        if (menu_status < 0) {
            // the end of the input in a batch run: no computation starts, the run ends
            status = -1;
            return;
        }
        // Thrusters alone are enough for items 1 and 9, whereas the tension items 6 to 8 test for
        // lines only.
        const bool no_system = THRUSTER_DAT.count <= 0 && m.lines == 0;
        int item_status = 0;
        switch (choice) {
            case 1:
                if (no_system)
                    no_system_warning(screen);
                else
                    PDRES(dof6, position);
                break;
            case 2: MOORING_STATIC_FORCE(position, item_status); break;
            case 3: m.static_external_forces(); break;
            case 4:
                m.on_position([&](std::span<float> p, std::span<float>) { MOVE(p, reference_point, units, item_status); });
                // Has to follow on_position: with 3 degrees of freedom the new x, y and heading
                // reach position only in its copy back.
                m.keep_horizontal();
                break;
            case 5:
                m.on_position([&](std::span<float> p, std::span<float>) { EQPOS(p, reference_point, units, item_status); });
                // A failed search ends a batch run here; an interactive one goes on with whatever
                // position EQPOS left.
                if (batch_ends(item_status, status)) return;
                m.keep_horizontal();
                if (STATPAR.ISTATE(ISTFOR) == 0) m.static_external_forces();
                break;
            case 6:
            case 7:
                if (m.lines == 0) {
                    no_mooring_warning(screen);
                    break;
                }
                MAXTEN(units, choice == 6 ? "MAX" : "MIN", position, dof6, duration, item_status);
                if (batch_ends(item_status, status)) return;
                break;
            case 8: {
                if (m.lines == 0) {
                    no_mooring_warning(screen);
                    break;
                }
                const int force_status = optimum_line_tensions(m, title);
                // Stricter than the batch rule: a non-zero value of either sign ends the menu,
                // interactively too, and code keeps its earlier value.
                if (force_status != 0) {
                    status = force_status;
                    return;
                }
                break;
            }
            case 9:
                if (no_system)
                    no_system_warning(screen);
                else
                    OPTADM_WRAP(position, m.optimum_thrust[0], m.optimum_thrust[1], m.optimum_thrust[2], units, title);
                break;
            case 10:
                // Both sets of data are needed, so a zero in either flag gives the warning and
                // TRAADM does not run.
                if (VESSEL_DAT.mass_flag == 0 || VESSEL_DAT.current_flag == 0) {
                    warning_lines(screen, {"*** WARNING ***", "VESSEL MASS and/or CURRENT DRAG COEFFICIENTS do not exist"});
                } else {
                    TRAADM(units, position);
                    if (STATPAR.ISTATE(ISTFOR) == 0) m.static_external_forces();
                }
                break;
            case 11: code = CODE_SYSTEM; return;
            case 12: code = CODE_SINGLE_LINE; return;
            case 13: code = CODE_VESSEL_RESPONSE; return;
            case 99: code = CODE_END; return;
            default: break;  // an answer outside the items: the menu again
        }
    }
}

}  // namespace pelhor
