/*
 * Edits the caller's thruster tables and ATA state in place through a menu that repeats until it
 * is left. A change of the number goes to add or remove; the other options list the thrusters,
 * then send one or all of them to the same per-thruster questions that add uses for a new slot. A
 * false from a question method travels up to run and ends the editor, which happens when a batch
 * run has no answer left. Answers go into the tables as they are given, so an early end keeps
 * those already stored. Thrusters are numbered from 1 and the number is the table index.
 */
#include "editors/thruster_editor.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "editors/editor_dialogue.h"
#include "model/report.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {

using fmt::F;
using fmt::I;
using fmt::X;

// A single-precision value just below 180/pi, held as a double. Showing a direction and storing it
// again use this same factor, so the two conversions cancel and an accepted offer does not drift.
constexpr double degrees_per_radian = 57.2957763671875;

// The bool methods that ask questions share one convention: true means carry on, false means the
// editor must end. A caller has to pass a false on at once, otherwise a batch run would go on
// asking without input.
class ThrusterEditor : public EditorDialogue {
public:
    ThrusterEditor(ThrusterDat& t, int& iata, const UnitList& units) : EditorDialogue(units), t_(t), iata_(iata) {}
    void run();

private:
    // The end of a batch run's input ends the editor; elsewhere a question is asked again until the
    // dialogue gives an answer (its own limit on ends of input stops the program).
    bool stop() const { return TEPUGSW(SW_BATCH) > 0; }
    // One question asked until answered: false when the editor must stop.
    template <class T>
    bool value(const std::string& question, T& v, T minimum, T maximum);
    // A field of thruster k asked until answered (EditorDialogue::field or angle through `ask_it`);
    // false when the editor must stop.
    template <class Ask>
    bool asked(Ask ask_it);
    bool answer_yes(const std::string& question, int present, bool& yes);
    int choose(const std::vector<std::string>& options);

    bool count();
    bool add(int k);
    bool remove(int keep);
    bool table_option(int option);
    bool force(int k, bool capacity, bool fresh);
    bool type_and_direction(int k, bool fresh);
    bool coordinates(int k, bool fresh);
    bool ata_control(int k, bool fresh);

    // References to the caller's data: there is no working copy and no undo.
    ThrusterDat& t_;
    int& iata_;
};

// The three-character field also supplies the blank between a word and the number, as in "Thruster
// 7" and "Thruster 12".
std::string number(int k) { return I(k, 3); }

// Asks on a copy, so a failed question leaves v as it was and the next round offers the same value
// again. A negative status is the only failure; the limits share the type of v, so those of a
// double must be written as doubles.
template <class T>
bool ThrusterEditor::value(const std::string& question, T& v, T minimum, T maximum) {
    for (;;) {
        T answer = v;
        if (ask(question, answer, minimum, maximum) >= 0) {
            v = answer;
            return true;
        }
        if (stop()) return false;
    }
}

// The callable both asks and stores. The stop test comes only after a failure, so an answer that
// was read still counts in a batch run.
template <class Ask>
bool ThrusterEditor::asked(Ask ask_it) {
    for (;;) {
        if (ask_it() >= 0) return true;
        if (stop()) return false;
    }
}

// The variable yes is written only when an answer came, 1 being yes and anything else no. The
// offered value is set anew each round because the call receives a variable and not the caller's
// constant.
bool ThrusterEditor::answer_yes(const std::string& question, int present, bool& yes) {
    for (;;) {
        int offered = present, answer = 0, status = 0;
        TEPUYNQ(d_.file, d_.result, d_.print_pair, question, offered, answer, status);
        if (status >= 0) {
            yes = answer == 1;
            return true;
        }
        // The question routine is called directly here, so the inherited flag has to be set by
        // hand; the same holds for the menu in choose.
        ended_ = true;
        if (stop()) return false;
    }
}

// Returns the option number from the menu, or -1 when a batch run must stop. Run treats -1 like
// any other choice outside 1..6 and leaves.
int ThrusterEditor::choose(const std::vector<std::string>& options) {
    for (;;) {
        std::string title = fixed("MODIFY THRUSTER SYSTEM", 80);
        int choice = 0, status = 0;
        MENU(d_.file, d_.result, d_.print_pair, title, static_cast<int>(options.size()), options, 1, choice, status);
        if (status >= 0) return choice;
        ended_ = true;
        if (stop()) return -1;
    }
}

void ThrusterEditor::run() {
    static const std::vector<std::string> options{"NUMBER OF THRUSTERS",
                                                  "FORCE FROM EACH THRUSTER",
                                                  "CAPACITY OF THRUSTERS",
                                                  "TYPE OF THRUSTER and DIRECTION OF THRUST",
                                                  "COORDINATES OF THRUSTERS",
                                                  "ATA THRUSTER"};
    for (;;) {
        banner("SYSTEM.MODIFY.THRUSTER SYSTEM");
        const int choice = choose(options);
        if (choice <= 0 || choice > 6) return;
        bool go_on = true;
        if (choice == 1) {
            go_on = count();
        } else if (t_.count < 1) {
            unit_write(screen(), "");
            unit_write(screen(), X(5) + "* No thrusters exists");
            unit_write(screen(), "");
            unit_write(screen(), "");
            pause();
        } else if (choice == 6 && iata_ < 0) {
            unit_write(screen(), "");
            unit_write(screen(), X(5) + "* ATA system has NOT been defined");
            pause();
        } else {
            go_on = table_option(choice);
        }
        if (!go_on) return;
    }
}

bool ThrusterEditor::count() {
    // a count beyond the tables would be used as an index later; it is never stored
    const int present = std::clamp(t_.count, 0, MAX_THRUSTERS);
    int n = present;
    if (!value("Number of thrusters", n, 0, MAX_THRUSTERS)) return false;
    n = std::clamp(n, 0, MAX_THRUSTERS);
    // Storing the clamped number even without a change brings a count outside the tables back into
    // range: a stored 15 is offered as 12 and becomes 12.
    if (n == present) {
        t_.count = present;
    } else if (n == 0) {
        t_.count = 0;
        // With no thruster left none can be controlled, so 2 falls back to 1, while -1 and 0 stay.
        // The table values are not cleared.
        if (iata_ == 2) iata_ = 1;
    } else if (n > present) {
        // The count is raised only after every new thruster is complete. Going from 2 to 5, an end
        // of input during thruster 4 leaves the count at 2, although slot 3 is already filled.
        for (int k = present + 1; k <= n; ++k)
            if (!add(k)) return false;
        t_.count = n;
    } else {
        return remove(n);
    }
    return true;
}

bool ThrusterEditor::add(int k) {
    const auto i = static_cast<std::size_t>(k);
    // The short-circuit fixes the order of the questions (type and direction, force, capacity,
    // coordinates) and skips the rest after the first stop. Batch input must follow this order.
    if (!type_and_direction(k, true) || !force(k, false, true) || !force(k, true, true) || !coordinates(k, true))
        return false;
    // Sets "not controlled" before the ATA question, because that question is skipped while the
    // system is undefined and the slot may hold an old flag.
    t_.ithrdp[i] = 1;
    return iata_ < 0 || ata_control(k, true);
}

// Works in two stages: first all the numbers to remove are collected in kept, then the tables are
// compacted. A stop during the first stage therefore leaves tables and count untouched. Numbers
// refer to the original numbering throughout, even after some have been marked.
bool ThrusterEditor::remove(int keep) {
    const int n = std::clamp(t_.count, 0, MAX_THRUSTERS);
    std::array<bool, MAX_THRUSTERS + 1> kept{};
    std::fill(kept.begin() + 1, kept.begin() + n + 1, true);
    for (int r = 0; r < n - keep; ++r) {
        for (;;) {
            // Offers the highest thruster not yet marked: with five thrusters, 5 comes first and
            // then 4 once 5 is marked.
            int highest = 1;
            for (int k = n; k >= 1; --k)
                if (kept[static_cast<std::size_t>(k)]) {
                    highest = k;
                    break;
                }
            int k = highest;
            if (!value("Removal of thruster", k, 1, n)) return false;
            if (k >= 1 && k <= n && kept[static_cast<std::size_t>(k)]) {
                kept[static_cast<std::size_t>(k)] = false;
                break;
            }
            // asked again; a batch run's next answer was written for another question
            refuse_answer("Removal of thruster", std::to_string(k), "the thruster is already removed");
        }
    }
    // Closes the gaps in ascending order. The target never lies beyond the source, so no row is
    // overwritten before it has been read. Removing 2 and 4 of five moves 3 to 2 and 5 to 3. A new
    // per-thruster table must be added to this list, or its values would stay with the old
    // numbers.
    int to = 0;
    for (int from = 1; from <= n; ++from) {
        if (!kept[static_cast<std::size_t>(from)]) continue;
        const auto a = static_cast<std::size_t>(++to), b = static_cast<std::size_t>(from);
        t_.ttpx1[a] = t_.ttpx1[b];
        t_.ttpx2[a] = t_.ttpx2[b];
        t_.ttpx3[a] = t_.ttpx3[b];
        t_.tforce[a] = t_.tforce[b];
        t_.tdir[a] = t_.tdir[b];
        t_.ftmax[a] = t_.ftmax[b];
        t_.ithrty[a] = t_.ithrty[b];
        t_.ithrdp[a] = t_.ithrdp[b];
        t_.weight[a] = t_.weight[b];
    }
    t_.count = to;
    return true;
}

bool ThrusterEditor::table_option(int option) {
    const int n = std::clamp(t_.count, 0, MAX_THRUSTERS);
    static const char* headings[] = {"Thruster             Force (kN)", "Thruster           Capacity (kN)",
                                     "Thruster     type    Direction rel. vessel (deg.)",
                                     "Thruster            X (m)      Y (m)", "Thruster controlled by ATA syst."};
    static const char* all_lines[] = {"          0 => All thrust forces are modified",
                                      "          0 => All thrust capacities are modified",
                                      "          0 => New directions of all thrusters",
                                      "          0 => New coord. of all thrusters",
                                      "          0 => All thrusters are modified"};
    // Options 2 to 6 map to text indices 0 to 4; any other option would read outside the arrays.
    const auto o = static_cast<std::size_t>(option - 2);
    text(1, 1, {headings[o]});
    std::vector<std::string> rows;
    for (int k = 1; k <= n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        switch (option) {
            case 2: rows.push_back(X(3) + number(k) + X(17) + F(t_.tforce[i] / 1000.0, 7, 1)); break;
            case 3: rows.push_back(X(3) + number(k) + X(17) + F(t_.ftmax[i] / 1000.0, 7, 1)); break;
            case 4:
                rows.push_back(X(2) + number(k) + X(5) + REPORT_HDR.thruster_type_name(t_.ithrty[i]) +
                               F(t_.tdir[i] * degrees_per_radian, 13, 1));
                break;
            case 5: rows.push_back(X(2) + number(k) + X(9) + F(t_.ttpx1[i], 11, 2) + F(t_.ttpx2[i], 11, 2)); break;
            default: rows.push_back(X(3) + number(k) + X(17) + (t_.ithrdp[i] == 2 ? "y" : "n")); break;
        }
        // Writes the list in blocks of ten, with the remainder at the last thruster: twelve rows
        // come out as ten and two.
        if (rows.size() == 10 || k == n) {
            text(0, 0, rows);
            rows.clear();
        }
    }
    text(1, 1, {option == 4 ? "Neg. number  = > RETURN" : "Neg. number => RETURN", all_lines[o]});
    // The offer is -1, so accepting it returns to the menu without a change.
    int k = -1;
    if (!value("Thruster number", k, -1, n)) return false;
    if (k < 0 || k > n) return true;
    // Zero runs the loop over 1..n; any other number k runs it once, from k to k.
    for (int j = k == 0 ? 1 : k; j <= (k == 0 ? n : k); ++j) {
        bool go_on = true;
        switch (option) {
            case 2: go_on = force(j, false, false); break;
            case 3: go_on = force(j, true, false); break;
            case 4: go_on = type_and_direction(j, false); break;
            case 5: go_on = coordinates(j, false); break;
            default: go_on = ata_control(j, false); break;
        }
        if (!go_on) return false;
    }
    return true;
}

// The force (or the capacity) of thruster k, in kN. A thruster present offers its own; a new one, whose
// slot holds no value yet, 0 (a capacity 400 kN), or what the slot holds where the question takes it.
bool ThrusterEditor::force(int k, bool capacity, bool fresh) {
    const auto i = static_cast<std::size_t>(k);
    float& f = capacity ? t_.ftmax[i] : t_.tforce[i];
    const double minimum = capacity ? 0.0 : -10000.0, maximum = capacity ? 100000.0 : 10000.0;
    double fallback = within_or(f / 1000.0, minimum, maximum, capacity ? 400.0 : 0.0);
    // An empty slot holds 0, which is within the limits and would be kept as the fallback;
    // anything under 0.01 kN is therefore replaced by 400 kN.
    if (capacity && fallback < 0.01) fallback = 400.0;
    const std::string question = (capacity ? "Capacity of thruster" : "Force of thruster") + number(k) + " ( kN )";
    return asked([&] { return field(question, f, 1000.0, minimum, maximum, !fresh, fallback); });
}

bool ThrusterEditor::type_and_direction(int k, bool fresh) {
    const auto i = static_cast<std::size_t>(k);
    // The type is used to look up a name, so a value other than 1 or 2, or whatever a new slot
    // holds, is shown as type 1.
    const int shown = t_.ithrty[i] >= 1 && t_.ithrty[i] <= 2 && !fresh ? t_.ithrty[i] : 1;
    text(1, 1, {"Thruster" + number(k) + " is" + REPORT_HDR.thruster_type_name(shown), "( 1 = Azimuth,   2 = Fixed )"});
    if (!asked([&] { return field("Type - thruster" + number(k), t_.ithrty[i], 1, 2, !fresh, 1); })) return false;
    const std::string question = "Force dir. of thruster " + number(k) + " ( deg )";
    // A new slot may hold a leftover direction: it is offered if it lies in -180..360 degrees,
    // otherwise 0 is. An answer of 90 is stored as about 1.5708 rad.
    if (fresh) {
        double degrees = within_or(t_.tdir[i] * degrees_per_radian, -180.0, 360.0, 0.0);
        if (!value(question, degrees, -180.0, 360.0)) return false;
        t_.tdir[i] = static_cast<float>(degrees / degrees_per_radian);
        return true;
    }
    // a direction beyond the question's range is offered in it (-270 as 90)
    return asked([&] { return angle(question, t_.tdir[i], degrees_per_radian, -180.0, 360.0); });
}

bool ThrusterEditor::coordinates(int k, bool fresh) {
    const auto i = static_cast<std::size_t>(k);
    // Both fallbacks are taken before the first question. If the input ends between the two
    // questions, X is already stored and Y keeps its old value.
    const double x = within_or(t_.ttpx1[i], -1000.0, 1000.0, 0.0), y = within_or(t_.ttpx2[i], -1000.0, 1000.0, 0.0);
    return asked([&] { return field("X - coord. of thruster" + number(k) + " ( m )", t_.ttpx1[i], 1.0, -1000.0, 1000.0, !fresh, x); }) &&
           asked([&] { return field("Y - coord. of thruster" + number(k) + " ( m )", t_.ttpx2[i], 1.0, -1000.0, 1000.0, !fresh, y); });
}

// Whether the ATA system controls thruster k: a new thruster is offered NO, a present one its setting.
bool ThrusterEditor::ata_control(int k, bool fresh) {
    const auto i = static_cast<std::size_t>(k);
    const int present = fresh ? 0 : (t_.ithrdp[i] == 2 ? 1 : 0);
    bool controlled = false;
    if (!answer_yes("Is thruster" + number(k) + " controlled by ATA system ?", present, controlled)) return false;
    // a present thruster keeps its flag, and the ATA state its own, when the offer is taken
    if (!fresh && controlled == (present == 1)) return true;
    t_.ithrdp[i] = controlled ? 2 : 1;
    // Only state 1 moves to 2; a system that is off stays off. Answering no never lowers the state
    // here.
    if (controlled && iata_ == 1) iata_ = 2;
    return true;
}

}  // namespace

// The editor lives for one call. Nothing reports an early end, so the caller sees only what was
// stored.
void MODTHR(ThrusterDat& thrusters, int& iata, const UnitList& units) {
    ThrusterEditor(thrusters, iata, units).run();
}

}  // namespace pelhor
