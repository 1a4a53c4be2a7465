/*
 * Runs the line data menu on the caller's mooring arrays until Return, the end of the input, a
 * refusal to create lines or a line count out of range. Operations read the list of lines in use,
 * let the user narrow it and write answers straight into the records of the chosen lines. Written
 * values that affect how a line is laid set its inireq to 1; deleting, breaking, restoring and the
 * winch permission do not touch it. There is no rollback: when the input ends halfway, lines
 * already dealt with keep their new values.
 */
#include "editors/line_editor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "editors/editor_dialogue.h"
#include "editors/records.h"
#include "services/format.h"
#include "services/text.h"

namespace pelhor {

namespace {

using fmt::F;
using fmt::I;
using fmt::X;

constexpr float PI = 3.1415927f;
// Degrees per radian in single precision, like the stored angles; it serves both the tables and
// the questions.
constexpr float DEGREES = 180.0f / PI;
constexpr std::size_t ROWS_PER_BLOCK = 10;

class LineEditor : public EditorDialogue {
public:
    // The arrays, the count and the position are referred to, not copied, so they must outlive the
    // editor and every change is at once visible to the caller.
    LineEditor(MooringDat& m, int& n, int max_lines, int max_chars, std::span<const float, 6> position,
               const UnitList& units)
        : EditorDialogue(units), m_(m), n_(n), max_lines_(max_lines), max_chars_(max_chars), position_(position) {}

    void run();

private:
    std::vector<int> choose(const std::vector<int>& list, int mxrlin, int ilchck) {
        return choose_lines(max_lines_, list, mxrlin, ilchck);
    }

    // ---- lines -------------------------------------------------------------------------------------
    std::vector<int> in_use() const {
        // A fresh copy on each call, so the list can be rewritten while a loop still runs over the
        // earlier one. The count must lie within the list's size, which run() tests before any
        // operation; a count of 0 gives an empty result.
        std::vector<int> lines;
        for (int k = 1; k <= n_; ++k) lines.push_back(m_.line_list(k));
        return lines;
    }
    bool broken(int l) { return m_.intact(l) == 0; }
    // The request flag also shuts the line out of the run length operation, which accepts lines
    // that are not waiting to be initialized.
    void changed(int l) { m_.inireq(l) = 1; }
    // A line put on another characteristic holds the old one's table: it gets the new one's (computed,
    // or taken from a line that has it) before it is laid again.
    void set_characteristic_number(int l, int c) {
        // The comparison has to come before the number is overwritten. A line that already has
        // this number keeps its table but is still marked as changed.
        if (m_.lichar(l) != c) m_.ilcset(l) = 0;
        m_.lichar(l) = c;
        changed(l);
    }
    // Count and list are replaced together. Entries beyond the new count keep their old numbers,
    // but in_use() stops before them. The caller must not pass more lines than the list can hold.
    void set_list(const std::vector<int>& lines) {
        n_ = static_cast<int>(lines.size());
        for (int k = 1; k <= n_; ++k) m_.line_list(k) = lines[static_cast<std::size_t>(k - 1)];
    }
    // A mode that passes this test can be used, less one, as an index into the three notes of
    // mode_table().
    static bool mode_ok(int mode) { return mode >= 1 && mode <= 3; }

    // Table rows: the line number, BROKEN or blanks, then values in 11 columns or a text that begins
    // with ten blanks.
    std::string row(int l, std::initializer_list<float> values) {
        // Both forms of the state column are nine characters wide, so the values line up whether
        // or not the line is broken.
        std::string r = X(5) + I(l, 3) + (broken(l) ? "  BROKEN " : X(9));
        for (float v : values) r += F(v, 11, 2);
        return r;
    }
    std::string row(int l, std::string_view note) {
        std::string r = X(5) + I(l, 3);
        // The note starts with blanks, nine of which give way to BROKEN so that the text keeps its
        // column. The minimum is needed because substr throws when the start lies beyond the end
        // of the string.
        r += broken(l) ? "  BROKEN " + std::string(note.substr(std::min<std::size_t>(9, note.size()))) : std::string(note);
        return r;
    }
    static std::string mode_error(int l) { return "*** ERROR Initialize parameter out of range for line No. " + I(l, 3); }
    void rows(const std::vector<std::string>& all) {
        // Twenty-three rows go out as blocks of 10, 10 and 3; the minimum keeps the last block
        // from running past the end.
        for (std::size_t k = 0; k < all.size(); k += ROWS_PER_BLOCK) {
            const std::vector<std::string> block(all.begin() + static_cast<std::ptrdiff_t>(k),
                                                 all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), k + ROWS_PER_BLOCK)));
            text(0, 0, block);
        }
    }
    // Lists the lines in use for an operation on lines of certain initialisation modes: those lines show
    // their values and are returned as eligible; the others show the note of their mode (1-3), or the
    // error row when they have none.
    std::vector<int> mode_table(int first_mode, int last_mode, std::initializer_list<float (LineEditor::*)(int)> values,
                                const std::array<const char*, 3>& notes) {
        std::vector<std::string> table;
        std::vector<int> eligible;
        for (int l : in_use()) {
            const int mode = m_.inilin(l);
            // The values and the notes complement each other: for modes inside the range the note
            // is not read, which is why callers pass an empty string there.
            if (mode >= first_mode && mode <= last_mode) {
                std::string r = X(5) + I(l, 3) + (broken(l) ? "  BROKEN " : X(9));
                // The columns are member functions called for the line, so the same routine prints
                // one column of angles or two of anchor coordinates, in the order given.
                for (auto value : values) r += F((this->*value)(l), 11, 2);
                table.push_back(r);
                eligible.push_back(l);
            } else if (mode_ok(mode)) {
                table.push_back(row(l, notes[static_cast<std::size_t>(mode - 1)]));
            } else {
                // A line with an invalid mode is shown but not returned, so operations built on
                // this table cannot alter it; the initialisation operation gives it a valid mode.
                table.push_back(mode_error(l));
            }
        }
        rows(table);
        return eligible;
    }
    float angle_deg(int l) { return m_.alfa(l) * DEGREES; }
    float tension_kn(int l) { return m_.tens(l) / 1000.0f; }
    float distance(int l) { return m_.xhor(l); }
    float anchor_x(int l) { return m_.x1ganc(l); }
    float anchor_y(int l) { return m_.x2ganc(l); }
    void nothing_eligible(std::string_view message) {
        text(1, 0, {std::string(message)});
        pause();
    }

    // ---- operations --------------------------------------------------------------------------------
    void remove_lines();
    void copy_lines();
    void characteristic_numbers();
    void winches();
    void break_or_restore(bool restore);
    void fairleads();
    void initialisation();
    void angles();
    void tensions();
    void distances();
    void anchors();
    void run_lengths();
    bool anchor_question(int l);
    bool angle_question(int l, std::string_view question);
    // A value of line l asked by `ask_it` (a field question's status); the line is marked changed when
    // a value was written. False at the end of the input.
    template <class Ask>
    bool line_value(int l, Ask ask_it) {
        // A status of 10 keeps the dialogue going without marking the line, so accepting every
        // offer causes no new initialization.
        const int status = ask_it();
        if (status == 0) changed(l);
        return status >= 0;
    }

    MooringDat& m_;
    int& n_;
    int max_lines_, max_chars_;
    std::span<const float, 6> position_;
};

void LineEditor::run() {
    // The position in this list, counted from 1, is the case number in the switch below, so both
    // must be changed together.
    static const std::vector<std::string> options{"DELETE DATA FOR LINE(S)",
                                                  "COPY DATA TO (NEW OR OLD) LINE(S) ",
                                                  "LINE CHARACTERISTICS NUMBER TO BE USED",
                                                  "WINCH MAY (NOT) BE RUN",
                                                  "BREAK LINE(S)",
                                                  "RESTORE LINE(S)",
                                                  "FAIRLEAD COORDINATES (HORIZONTAL)",
                                                  "LINE INITIALIZATION PARAMETERS (Listed below)",
                                                  "   HORIZONTAL ANGLE (LINE PATTERN)",
                                                  "    TENSION AT FAIRLEAD",
                                                  "    HORIZONTAL DISTANCE BETWEEN LINE ENDS",
                                                  "    GLOBAL ANCHOR COORDINATES (HORIZONTAL)",
                                                  "    RUN LENGTH OF WINCH"};
    while (!ended_) {
        banner("SYSTEM.MODIFY.LINE DATA");
        // The other operations assume at least one line, for instance when they offer the first
        // line's value. If no target is chosen the count stays 0 and the question comes again; a
        // no or the end of the input leaves the editor.
        if (n_ == 0) {
            if (!yes("No lines are defined; create new line(s) ?", 1)) return;
            copy_lines();
            continue;
        }
        // This guards the reads of the line list in all operations below, which would otherwise
        // index outside it.
        if (n_ < 0 || n_ > max_lines_) {
            text(2, 0, {"*** ERROR IN ROUTINE MODLIN ***", "Number of lines = " + I(n_, 3) + ", Out of range"});
            pause();
            return;
        }
        const int choice = menu("MODIFY LINE DATA", options, 1, 0);
        if (choice <= 0) return;
        switch (choice) {
            case 1: remove_lines(); break;
            case 2: copy_lines(); break;
            case 3: characteristic_numbers(); break;
            case 4: winches(); break;
            case 5: break_or_restore(false); break;
            case 6: break_or_restore(true); break;
            case 7: fairleads(); break;
            case 8: initialisation(); break;
            case 9: angles(); break;
            case 10: tensions(); break;
            case 11: distances(); break;
            case 12: anchors(); break;
            case 13: run_lengths(); break;
            default: break;
        }
    }
}

void LineEditor::remove_lines() {
    heading("MODIFY LINE DATA - DELETE DATA FOR LINE(S)");
    const std::vector<int> chosen = choose(in_use(), max_lines_, 1);
    // Deleting takes the number out of the list and leaves the record itself as it is. The
    // remaining lines are not renumbered: removing 2 from 1, 2, 3 leaves 1 and 3 with a count of
    // 2. An empty choice gives the same list back.
    std::vector<int> kept;
    for (int l : in_use())
        if (std::find(chosen.begin(), chosen.end(), l) == chosen.end()) kept.push_back(l);
    set_list(kept);
}

void LineEditor::copy_lines() {
    heading("MODIFY LINE DATA - COPY DATA TO (NEW OR OLD) LINE(S)");
    text(1, 0, {"Select ONE OR MORE line(s) to copy TO"});
    // The last argument 0 admits numbers that are not in use, which is how new lines come about;
    // the list is shown for information.
    const std::vector<int> targets = choose(in_use(), max_lines_, 0);
    if (targets.empty()) return;
    int source = 0;
    // With no line to copy from, the first target is filled with defaults and then serves as the
    // source for the remaining targets.
    if (n_ == 0) {
        source = targets.front();
        // Cleared before the defaults are set, since clearing afterwards would wipe them. The
        // characteristic must be 1 or more, and mode 1 makes tension and angle the input.
        clear_record(m_.line_int, m_.line_real, source);
        m_.lichar(source) = 1;
        m_.inilin(source) = 1;
        m_.iwirun(source) = 1;
        m_.intact(source) = 1;
        m_.inireq(source) = 1;
        // Forces are held in N and shown in kN: 1.0e6 is the 1000 kN and 6.0e6 the 6000 kN of the
        // message below.
        m_.tens(source) = 1.0e6f;
        m_.brklin(source) = 6.0e6f;
        text(2, 0, {"*** WARNING ***, No LINE DATA specified. The following default",
                    "data is set (may be modified later)"});
        text(2, 0,
             {"Line characteristic No. " + I(1, 3), "Tension and angle are used in initialization",
              "The winch may be run", "The line is intact", "X-coordinate of fairlead = 0.0   (m)",
              "Y-coordinate of fairlead = 0.0   (m)", "Breaking strength of line= 6000. (kN)",
              "Horizontal line angle    = 0.0   (deg)", "Tension at fairlead      = 1000. (kN)"});
        pause();
    } else {
        text(1, 0, {"Select ONE line to copy FROM"});
        // Limited to one line, and to those in use, as a number outside the list need not have a
        // meaningful record.
        const std::vector<int> from = choose(in_use(), 1, 1);
        if (from.empty()) return;
        source = from.front();
    }
    std::vector<int> lines = in_use();
    for (int l : targets) {
        // The source may be among its own targets; it needs no copy but still has to pass the list
        // test below, which is what enters a newly made default line.
        if (l != source) {
            copy_record(m_.line_int, m_.line_real, l, source);
            // the line's own tabulated characteristic goes with it
            for (auto* table : {&m_.xllc, &m_.tenslc, &m_.txlc, &m_.tylc, &m_.tzlc, &m_.susplc, &m_.tenalc, &m_.auxlc})
                for (int v = 1; v <= MAX_VERTICAL_LEVELS; ++v)
                    for (int p = 1; p <= MAX_TABLE_POINTS; ++p) (*table)(p, v, l) = (*table)(p, v, source);
        }
        // A target that is already listed is not added twice, and the size test keeps set_list()
        // within the capacity. Copying 1 to 2 and 4 with 1 and 2 in use adds just 4.
        if (std::find(lines.begin(), lines.end(), l) == lines.end() && static_cast<int>(lines.size()) < max_lines_)
            lines.push_back(l);
    }
    // Ascending order makes the first entry the lowest line number; the questions for all lines
    // take their offer from that entry.
    std::sort(lines.begin(), lines.end());
    set_list(lines);
}

// Every question offers the value in force (for all lines: the first line's) and taking it leaves the
// lines as they are.
void LineEditor::characteristic_numbers() {
    heading("MODIFY LINE DATA -LINE CHARACTERISTIC NUMBER TO BE USED");
    if (yes("Use the same characteristic for all lines ?", 0)) {
        // A local copy, so that each line's old number is still there for
        // set_characteristic_number() to compare with.
        int c = m_.lichar(m_.line_list(1));
        // Both the end of the input and an accepted offer leave here, so lines with different
        // characteristics are not evened out by pressing on.
        if (field("Line characteristic number to be used", c, 1, max_chars_) != 0) return;
        for (int l : in_use()) set_characteristic_number(l, c);
        return;
    }
    // A false answer may also mean that the input has ended; without this test the selection would
    // still be opened.
    if (ended_) return;
    for (int l : choose(in_use(), max_lines_, 1)) {
        // Asked on a copy for the same reason: writing into lichar directly would hide the change
        // from the comparison that clears ilcset.
        int c = m_.lichar(l);
        const int status = field("Line charact. number for line " + I(l, 3), c, 1, max_chars_);
        if (status < 0) return;
        if (status == 0) set_characteristic_number(l, c);
    }
}

void LineEditor::winches() {
    heading("MODIFY LINE DATA - WINCH MAY / MAY NOT BE RUN");
    // Written in place without a request to initialize. The setting decides whether the run length
    // is asked in the initialisation operation and whether the line is eligible in the run length
    // one.
    for (int l : choose(in_use(), max_lines_, 1))
        if (!yes_field("Allow winch for line " + I(l, 3) + " to be run?", m_.iwirun(l))) return;
}

void LineEditor::break_or_restore(bool restore) {
    heading(restore ? "MODIFY LINE DATA - RESTORE BROKEN LINE(S)" : "MODIFY LINE DATA - BREAK LINE(S)");
    std::vector<int> candidates;
    for (int l : in_use())
        if (broken(l) == restore) candidates.push_back(l);
    if (candidates.empty()) {
        text(2, 0, {restore ? "*** WARNING ***, No broken lines" : "*** WARNING ***, No intact lines"});
        pause();
        return;
    }
    // The selection is confined to the candidates, and intact is the sole field written, so a
    // restored line comes back with the data it had.
    for (int l : choose(candidates, max_lines_, 1)) m_.intact(l) = restore ? 1 : 0;
}

void LineEditor::fairleads() {
    heading("MODIFY LINE DATA - FAIRLEAD COORDINATES (HORIZONTAL)");
    text(2, 1, {"Z - coord. of fairleads are modified in", "- MODIFY LINE CHARACTERISTIC DATA -",
                "Line number           X (m)      Y (m)"});
    std::vector<std::string> table;
    for (int l : in_use()) table.push_back(row(l, {m_.tpx1(l), m_.tpx2(l)}));
    rows(table);
    if (yes("Coord. for all lines and according to anchor points/dir. ?", 0)) {
        // offered the sizes of the first line's coordinates; taking both offers leaves every fairlead as it is
        const int first = m_.line_list(1);
        // Sizes without sign are offered, because the sign is worked out for each line from its
        // direction.
        float x = std::fabs(m_.tpx1(first)), y = std::fabs(m_.tpx2(first));
        const int sx = field("X - coord. of fairlead ( m )", x, 1.0, -1000.0, 1000.0);
        if (sx < 0) return;
        const int sy = field("Y - coord. of fairlead ( m )", y, 1.0, -1000.0, 1000.0);
        // One new size is enough to go on; the other then keeps the size offered from the first
        // line and is applied to all lines too.
        if (sy < 0 || (sx != 0 && sy != 0)) return;
        // Negative answers are within the range asked, so the sign is dropped once more.
        const float X = std::fabs(x), Y = std::fabs(y);
        for (int l : in_use()) {
            float direction = 0.0f;
            const int mode = m_.inilin(l);
            if (mode == 1 || mode == 2) {
                // In these modes alfa is already measured from the vessel's x-axis, so no heading
                // has to be taken off as in the anchor case.
                direction = m_.alfa(l);
            } else if (mode == 3) {
                // the bearing of the anchor seen from the vessel, in vessel axes
                direction = std::atan2(m_.x2ganc(l) - position_[1], m_.x1ganc(l) - position_[0]) - position_[5];
            } else {
                // Without a valid mode there is no direction to go by, so the line keeps its
                // fairlead and is not marked.
                text(2, 1, {mode_error(l)});
                continue;
            }
            // With sizes 40 and 30, a direction of 135 degrees gives a negative cosine and a
            // positive sine, hence the fairlead (-40, 30).
            const float c = std::cos(direction), s = std::sin(direction);
            // Within about half a degree of 90 or 270 the cosine is smaller than this limit, and
            // the fairlead goes on the axis instead of taking a sign from rounding noise. At 90
            // degrees the example gives (0, 30).
            m_.tpx1(l) = std::fabs(c) < 0.0087f ? 0.0f : std::copysign(X, c);
            m_.tpx2(l) = std::fabs(s) < 0.0087f ? 0.0f : std::copysign(Y, s);
            changed(l);
        }
        return;
    }
    if (ended_) return;
    for (int l : choose(in_use(), max_lines_, 1)) {
        const std::string n = I(l, 3);
        // The second question is skipped when the first meets the end of the input. Each
        // coordinate written marks the line by itself, so changing one of them is enough to have
        // it laid again.
        if (!line_value(l, [&] { return field("X - coord. of line" + n + " ( m )", m_.tpx1(l), 1.0, -1000.0, 1000.0); }) ||
            !line_value(l, [&] { return field("Y - coord. of line" + n + " ( m )", m_.tpx2(l), 1.0, -1000.0, 1000.0); }))
            return;
    }
}

bool LineEditor::angle_question(int l, std::string_view question) {
    // The angle is answered in degrees and stored in radians, and the status passed on tells
    // line_value() whether it was written.
    return line_value(l, [&] { return angle(question, m_.alfa(l), DEGREES, -360.0, 360.0); });
}

bool LineEditor::anchor_question(int l) {
    const std::string n = I(l, 3);
    // If the input ends between the two questions, a new X stays stored and the line stays marked.
    return line_value(l,
                      [&] { return field("X - coord. of anchor of line No. " + n + " (m)", m_.x1ganc(l), 1.0, -1.0e5, 1.0e5); }) &&
           line_value(l,
                      [&] { return field("Y - coord. of anchor of line No. " + n + " (m)", m_.x2ganc(l), 1.0, -1.0e5, 1.0e5); });
}

void LineEditor::initialisation() {
    heading("MODIFY LINE DATA - ALTERNATIVE LINE INPUT PARAMETERS");
    static const std::vector<std::string> modes{"Tension in upper end and hor. angle are input",
                                                "Horizontal distance and angle are input",
                                                "Horizontal anchor coordinates are input"};
    for (int l : choose(in_use(), max_lines_, 1)) {
        const std::string n = I(l, 3);
        // An invalid mode is replaced by 1 before the menu, so that the menu has a valid option to
        // offer. The replacement stands even if the input then ends.
        if (!mode_ok(m_.inilin(l))) {
            m_.inilin(l) = 1;
            changed(l);
        }
        // Mode 0 gives a menu without Return, so leaving a line's mode alone means taking the
        // option offered.
        const int mode = menu("Initialize parameter of line No. " + n + " - INILIN", modes, 0, m_.inilin(l));
        if (mode < 0) return;
        if (!mode_ok(mode)) continue;
        // Marked on a change of mode alone, because the same stored numbers then play a different
        // part even if all the offers that follow are taken.
        if (mode != m_.inilin(l)) {
            m_.inilin(l) = mode;
            changed(l);
        }
        bool go_on = true;
        // Modes 1 and 2 share the angle and differ in the second value, tension or distance. Each
        // later step depends on go_on, so one end of input skips the rest for this line.
        if (mode == 1 || mode == 2) go_on = angle_question(l, "Hor. angle from vessel x-axis of line No. " + n + " (deg)");
        if (go_on && mode == 1)
            go_on = line_value(l, [&] {
                // The limits are in kN while the field holds N, so an answer of 1000 is stored as
                // 1.0e6.
                return field("Tension at fairlead of line No. " + n + " (KN)", m_.tens(l), 1000.0, 0.0001, 1.0e6);
            });
        else if (go_on && mode == 2)
            go_on = line_value(l, [&] {
                return field("Horizontal distance between ends of line No. " + n + " (m)", m_.xhor(l), 1.0, 0.01, 1.0e5);
            });
        else if (go_on)
            go_on = anchor_question(l);
        // Asked in all three modes, but just for a line whose winch may be run.
        if (go_on && m_.iwirun(l) == 1)
            go_on = line_value(l, [&] {
                return field("Run length of winch of line No. " + n + " (m)", m_.xwinch(l), 1.0, -1000.0, 1000.0);
            });
        if (!go_on) return;
    }
}

void LineEditor::angles() {
    heading("MODIFY LINE DATA - HORIZONTAL ANGLE (LINE PATERN)");
    text(2, 1, {"Line number       Direction (deg.)"});
    const std::vector<int> eligible =
        mode_table(1, 2, {&LineEditor::angle_deg}, {"", "", "          Anchor coordinates are used"});
    if (eligible.empty()) return nothing_eligible("Not possible to change values to any line(s)");
    text(1, 0, {"Lines with fixed anchor points as input line data will NOT be", "included in this distribution"});
    if (yes("New angle for all lines and constant angular step ?", 0)) {
        // the line pattern: equal steps round the circle from the start angle, in list order. The start
        // offered is the first line's direction; taking it leaves the lines as they are.
        const double step = 360.0 / static_cast<double>(eligible.size());
        const double offered = within_turns(static_cast<double>(m_.alfa(eligible.front())) * DEGREES, -180.0, 360.0);
        double start = offered;
        // Return, the end of the input and the offered number typed again all leave the pattern
        // untouched, as a status of 0 alone does not tell a new value from a repeated one.
        if (ask("Start angle ( deg )", start, -180.0, 360.0) != 0 || start == offered) return;
        double a = start;
        for (int l : eligible) {
            // The remainder takes off full turns: starting at 350 with steps of 45, the second
            // line gets 395 degrees, stored as about 0.611 rad, which is 35 degrees. A negative
            // start stays negative, since fmod keeps the sign.
            m_.alfa(l) = std::fmod(static_cast<float>(a) / DEGREES, 2.0f * PI);
            changed(l);
            // Summed in double and narrowed for each line, so that rounding does not build up
            // along the pattern.
            a += step;
        }
        return;
    }
    if (ended_) return;
    for (int l : choose(eligible, max_lines_, 1))
        if (!angle_question(l, "Direction of line" + I(l, 3) + " ( deg )")) return;
}

void LineEditor::tensions() {
    heading("MODIFY LINE DATA - TENSION AT FAIRLEAD");
    text(2, 1, {"Line number          Tension (kN)"});
    // Tension is an input in mode 1 alone; the lines of the other modes are listed with what they
    // use instead.
    const std::vector<int> eligible = mode_table(
        1, 1, {&LineEditor::tension_kn},
        {"", "          Distance of line ends used", "          Global anchor coordinates are used"});
    if (eligible.empty()) return nothing_eligible("Not possible to change values to any line(s)");
    if (yes("New and equal tension in all (possible) lines ?", 0)) {
        // offered the first line's tension; taking it leaves every line as it is
        float t = m_.tens(eligible.front());
        if (field("Give line tension (kN)", t, 1000.0, 0.0001, 1.0e6) != 0) return;
        for (int l : in_use())
            if (m_.inilin(l) == 1) {
                m_.tens(l) = t;
                changed(l);
            }
        return;
    }
    if (ended_) return;
    for (int l : choose(eligible, max_lines_, 1))
        if (!line_value(l, [&] { return field("     Tension in line " + I(l, 3) + " ( kN )", m_.tens(l), 1000.0, 0.0001, 1.0e5); }))
            return;
}

void LineEditor::distances() {
    heading("MODIFY LINE DATA - HORIZONTAL DISTANCE OF LINE ENDS");
    text(2, 1, {"Line number          Horizontal distance ", "                     of line ends (m)"});
    // Confined to mode 2, where the distance between the line ends is an input. The angle that
    // goes with it is changed in the angle operation.
    const std::vector<int> eligible = mode_table(
        2, 2, {&LineEditor::distance}, {"          Tension is used", "", "          Global anchor coordinates are used"});
    if (eligible.empty()) return nothing_eligible("Not possible to change values to any line(s)");
    for (int l : choose(eligible, max_lines_, 1))
        if (!line_value(l, [&] { return field("Horizontal distance " + I(l, 3) + " ( m )", m_.xhor(l), 1.0, 0.0, 1.0e5); }))
            return;
}

void LineEditor::anchors() {
    heading("MODIFY LINE DATA - GLOBAL ANCHOR COORDINATES (HORIZONTAL)");
    text(2, 1, {"Z - coord. of anchor points are modified in", "MODIFY LINE CHARACTERISTIC DATA ",
                "Line number           X (m)      Y (m)"});
    // The two accessors fill the X and Y columns of the heading above, so their order matters.
    // Mode 3 is the one in which the anchor coordinates are input.
    const std::vector<int> eligible =
        mode_table(3, 3, {&LineEditor::anchor_x, &LineEditor::anchor_y},
                   {"          Tension is used", "          Horizontal distance is used", ""});
    if (eligible.empty()) return nothing_eligible("Not possible to change values to any line(s)");
    for (int l : choose(eligible, max_lines_, 1))
        if (!anchor_question(l)) return;
}

void LineEditor::run_lengths() {
    heading("MODIFY LINE DATA - RUN LENGTH OF WINCH");
    text(2, 1, {"Line number       Accumulated run length of winch (m)"});
    std::vector<std::string> table;
    std::vector<int> eligible;
    for (int l : in_use()) {
        // Tested before the winch permission, so a line still waiting to be initialized is shown
        // as such even if its winch may not be run. Writing a run length sets the same flag
        // through line_value(), so the line drops out of the eligible ones until the flag is
        // reset.
        if (m_.inireq(l) == 1) {
            table.push_back(row(l, "          Line not initialized"));
        } else if (m_.iwirun(l) != 1) {
            table.push_back(row(l, "          Winch can not be run"));
        } else {
            table.push_back(row(l, {m_.xwinch(l)}));
            // Filled along with the table row, so the lines that show a value are exactly those
            // that can be chosen.
            eligible.push_back(l);
        }
    }
    rows(table);
    if (eligible.empty()) return nothing_eligible("Not possible to change run length of any winch");
    // without a value written the run length and the line's state stay as they were
    for (int l : choose(eligible, max_lines_, 1))
        if (!line_value(l, [&] { return field("Accumulated run length of winch " + I(l, 3) + " (m)", m_.xwinch(l), 1.0, -1.0e5, 1.0e5); }))
            return;
}

}  // namespace

void MODLIN(MooringDat& mooring, int& nlines, int max_lines, int max_chars, std::span<const float, 6> position,
            const UnitList& units, int& lines_defined) {
    // The caller's limits are cut down to the sizes of the arrays, as they bound the line numbers
    // and characteristic numbers the questions accept.
    max_lines = std::clamp(max_lines, 0, MAX_LINES);
    // At least 1, because the default line uses characteristic 1 and the questions ask from 1 up
    // to this limit.
    max_chars = std::clamp(max_chars, 1, MAX_CHARACTERISTICS);
    LineEditor editor(mooring, nlines, max_lines, max_chars, position, units);
    editor.run();
    // Read after the run, because the editor changes the caller's count through its reference; a
    // negative count also reports that no lines are defined.
    lines_defined = nlines > 0 ? 1 : 0;
}

// Nothing has to be reset: the editor object is built anew for each call, and the static lists in
// it are constants.
void modlin_reset() {}

}  // namespace pelhor
