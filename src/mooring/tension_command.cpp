/*
 * Runs the interactive command for maximum or minimum line tensions, from the questions to the
 * tables, the long-term store and the plots. MAXTEN drives it: it takes the lines, the static
 * tensions, the motion and the method in turn, calls DYNTEN for each line that is intact and fit
 * for the method, and hands the results on. TENSION_DAT carries choices and results between the
 * steps, while MOORING_DAT supplies the lines and STATPAR the kind of extreme. method_applies
 * decides both which lines are computed and which rows the tables replace by a message, so the two
 * agree.
 */
#include "mooring/tension_command.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "dialogue/lines.h"
#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "linestatics/line_selection.h"
#include "model/error_reporter.h"
#include "model/line_characteristic.h"
#include "model/long_term_store.h"
#include "model/parameter_questions.h"
#include "model/printouts.h"
#include "model/statpar.h"
#include "mooring/long_term_tensions.h"
#include "mooring/segment_tensions.h"
#include "numerics/geometry.h"
#include "plots/frame/result_plots.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"
#include "statics/mooring_force.h"

namespace pelhor {

// Outlives the command, so MAXTEN has to reset what an earlier run left before it asks anything.
// Its vectors use different indices: top, anchor, critical and from_file go by line number, failed
// and the columns of segments by position in the selection.
TensionCommandDat TENSION_DAT;

namespace {

using fmt::F;
using fmt::I;
using fmt::X;

// The quantities of the top vector the command clears at every call.
constexpr int cleared[] = {TE_LF_STD, TE_LF_SIG, TE_LF_EXT, TE_LF_TZ, TE_WF_BASE,   TE_WF_STD,  TE_WF_SIG,
                           TE_WF_EXT, TE_WF_TZ,  TE_TOTAL,  TE_SAFETY, TE_STATIC_ZL, TE_TOTAL_ZL};
// The rows of a segment's results the command keeps.
constexpr int kept_rows[] = {1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 21, 22};
// These are the values the anchor table prints; a column added there needs its element here as
// well, or it would show a value that was not copied.
constexpr int kept_anchor[] = {TE_STATIC, TE_LF_STD, TE_LF_EXT, TE_WF_BASE, TE_WF_STD, TE_WF_EXT, TE_TOTAL};

// The methods of the WF tension the program has.
bool method_built(std::string_view method) { return method == "QS " || method == "SAM" || method == "FEM"; }

// Lets the padded method code "QS " match "QS" in CHKMET, and drops the padding of the last note.
std::string trimmed(std::string s) {
    s.resize(static_cast<std::size_t>(LENTRM(s)));
    return s;
}

// A yes/no question; false with `ended` set at the end of the input or a failed answer.
bool yes_no(std::string_view question, int present, bool& ended) {
    DialogueCopies d;
    int answer = 0, status = 0;
    TEPUYNQ(d.file, d.result, d.print_pair, question, present, answer, status);
    ended = status < 0;
    // An ended dialogue also reads as "no", so callers have to test `ended` before they act on the
    // answer.
    return !ended && answer == 1;
}

// A menu of the command (mode 1); -1 at the end of the input or a failed answer.
int menu(std::string_view title, std::span<const std::string> items, int present) {
    // `choice` goes in as the preselected item and comes back as the answer. Besides the items
    // 1..n the callers allow for 0, which leaves the command in the motion and method menus.
    DialogueCopies d;
    std::string t = fixed(title, 80);
    int choice = present, status = 0;
    MENU(d.file, d.result, d.print_pair, t, static_cast<int>(items.size()), items, 1, choice, status);
    return status < 0 ? -1 : choice;
}

void pause() {
    DialogueCopies d;
    int status = 0;
    TEPUCON(d.file, d.result, d.print_pair, 1, status);
}

// ---- the tables

std::vector<std::string> table_heading(const TensionCommandDat& t, bool max) {
    const bool lf = t.lf, wf = t.wf;
    const std::string word = max ? "MAXIMUM" : "MINIMUM";
    const std::string mx = max ? "Max" : "Min";
    std::vector<std::string> out;
    if (!lf && !wf) return out;
    std::string title;
    if (lf && wf)
        title = "   * " + word + " LINE TENSIONS. LF AND WF MOTION *";
    else
        title = "     * " + word + " LINE TENSIONS. " + (lf ? "LF" : "WF") + " MOTION *";
    for (int k = 0; k < 4; ++k) out.emplace_back();
    out.push_back("  " + title);
    out.push_back("  " + std::string(48, '-'));
    out.emplace_back();
    // Each heading belongs to one layout of numbers() plus the line, segment and safety columns
    // written by print_tables; a change of width or order there has to be repeated here.
    if (!t.per_segment) {
        if (lf && wf) {
            out.push_back(" Line  ----------------- Top tension (kN) -----------------------  Safety Segm.");
            out.push_back("  No.  Static  StD LF   " + mx + " LF  WF Base  StD WF   " + mx + " WF  " + mx +
                          " Tot  factor  No.");
        } else if (lf) {
            out.push_back(" Line  ------- Top tension (kN) --------  Safety  Segm.  ");
            out.push_back("  No.  Static   StD LF   " + mx + " LF  " + mx + " Tot  factor   No.");
        } else {
            out.push_back(" Line   ------- Top tension (kN) -------  Safety  Segm.  ");
            out.push_back("  No.  Static   StD WF   " + mx + " WF  " + mx + " Tot  factor   No.");
        }
    } else {
        if (lf && wf) {
            out.push_back(" Line Seg.  ------------------- Tensions (kN) ------------------------ Safety");
            out.push_back("  No.  No. Static  StD LF   " + mx + " LF  WF Base   StD_WF   " + mx + "_WF  " + mx +
                          "_Tot factor");
        } else if (lf) {
            out.push_back(" Line Seg.  --------- Tensions (kN) --------- Safety");
            out.push_back("  No.  No. Static   StD_LF   " + mx + "_LF  " + mx + "_Tot  factor");
        } else {
            out.push_back(" Line Seg.  -------- Tensions (kN) ---------- Safety");
            out.push_back(max ? "  No.  No. Static   StD_WF   Max_WF  Max_Tot  factor"
                              : "  No.  No. Static   StD WF   Min WF  Min_Tot  factor");
        }
    }
    return out;
}

// The numbers of one row: vector v (kN, from N) in the layout of the motions.
std::string numbers(const TensionCommandDat& t, const auto& v) {
    // Tensions are held in N and printed in kN with one decimal: 1234567 N in a width of 9 becomes
    // "   1234.6".
    const auto kn = [&](int e, int w) { return F(v(e) / 1000.0f, w, 1); };
    if (t.lf && !t.wf) return kn(TE_STATIC, 9) + kn(TE_LF_STD, 9) + kn(TE_LF_EXT, 9) + kn(TE_TOTAL, 9);
    if (t.wf && !t.lf) return kn(TE_STATIC, 9) + kn(TE_WF_STD, 9) + kn(TE_WF_EXT, 9) + kn(TE_TOTAL, 9);
    // Both motions need seven columns instead of four, so the two standard deviations get 8 places
    // instead of 9. The WF base tension appears in this layout only.
    return kn(TE_STATIC, 9) + kn(TE_LF_STD, 8) + kn(TE_LF_EXT, 9) + kn(TE_WF_BASE, 9) + kn(TE_WF_STD, 8) +
           kn(TE_WF_EXT, 9) + kn(TE_TOTAL, 9);
}

// Called once for the screen and, if wanted, again for the report file. Only the first call may
// ask about anchor loads, and `ended` is set by that question alone; when it ends the dialogue,
// the notes below the table are not written.
void print_tables(TensionCommandDat& t, std::string_view mode, int unit, bool first_run, bool& ended) {
    const bool max = mode == "MAX";
    const bool both_layout = t.lf == t.wf;  // also with both motions off
    const int sf_width = both_layout ? 7 : 8;
    bool marked = false;  // a row carries "(F)": only then is the marker explained
    bool unmarked = false;  // a computed row without it
    for (const auto& l : table_heading(t, max)) unit_write(unit, l);
    // k is the position in the selection and `line` the line number. t.failed and the segment
    // columns follow k, while t.top, t.critical and t.from_file follow the line; mixing them would
    // print another line's values.
    for (std::size_t k = 0; k < t.selected.size(); ++k) {
        const int line = t.selected[k];
        std::string message;
        // Broken and unfit lines are skipped by MAXTEN with their failed entry still 0, so they
        // are recognised here by testing their state again. The broken state comes first and hides
        // the other reasons.
        if (MOORING_DAT.line_int(LI_INTACT, line) == 0)
            message = "       **  BROKEN";
        else if (t.failed[k] == 2)
            message = "       **  Lies slack: no dynamic tension  **";
        else if (t.failed[k] != 0)
            message = "       **  Computation failed  **";
        else if (!method_applies(line, t.method, t.itrfil))
            // whatever the method: zeros would read as computed values
            message = "       ** Chosen method of calculation not applicable **";
        if (!message.empty()) {
            if (t.per_segment) unit_write(unit, "");
            unit_write(unit, I(line, 4) + message);
            continue;
        }
        const TensionVector& v = t.top[static_cast<std::size_t>(line)];
        // a row from the transfer functions read is marked whatever its total (a minimum clipped at 0 too)
        const std::string marker = t.from_file[static_cast<std::size_t>(line)] != 0 ? "(F)" : "";
        marked = marked || !marker.empty();
        unmarked = unmarked || marker.empty();
        if (!t.per_segment) {
            std::string row = I(line, 4) + numbers(t, v) + F(v(TE_SAFETY), sf_width, 2) +
                              I(t.critical[static_cast<std::size_t>(line)], 4);
            row += both_layout ? " " + marker : marker;
            unit_write(unit, row);
            continue;
        }
        unit_write(unit, "");
        const int c = MOORING_DAT.line_int(LI_LICHAR, line);
        const int nseg = c >= 1 && c <= MAX_CHARACTERISTICS ? MOORING_DAT.char_int(CI_NSEG, c) : 0;
        const int column = static_cast<int>(k) + 1;
        // The array is as deep as the longest line computed, so the line's own segment count ends
        // the loop; the extent only guards the access.
        for (int s = 1; s <= std::min(nseg, t.segments.extent(2)); ++s) {
            const auto row_of = [&](int e) { return t.segments(e, s, column); };
            unit_write(unit, I(line, 4) + I(s, 4) + numbers(t, row_of) + F(row_of(TE_SAFETY), sf_width, 2) + " " +
                                 marker);
        }
    }

    // Anchor loads, asked on the first run only and kept for the report file.
    if (max && first_run) {
        t.show_anchor = yes_no("Show load on anchor ?", 0, ended);
        if (ended) return;
    }
    if (max && t.show_anchor && (t.lf || t.wf)) {
        unit_write(unit, "");
        unit_write(unit, "");
        if (t.lf && t.wf) {
            unit_write(unit, "  " + std::string("   * MAXIMUM ANCHOR LOAD (kN). LF AND WF MOTION *   "));
            unit_write(unit, "  " + std::string(55, '-'));
            unit_write(unit, "");
            unit_write(unit, "  Line No.   Static   StD LF   Max LF  WF Base   StD WF   Max WF  Max Tot");
        } else {
            const std::string m = t.lf ? "LF" : "WF";
            unit_write(unit, "  " + std::string("     * MAXIMUM ANCHOR LOAD (kN). ") + m + " MOTION *     ");
            unit_write(unit, "  " + std::string(52, '-'));
            unit_write(unit, "");
            unit_write(unit, "  Line No.   Static   StD " + m + "   Max " + m + "  Max Tot   ");
        }
        for (std::size_t k = 0; k < t.selected.size(); ++k) {
            const int line = t.selected[k];
            // Lines that got a message in the main table are left out here without one, as their
            // anchor vector was not filled by a successful computation of this run.
            if (MOORING_DAT.line_int(LI_INTACT, line) == 0 || t.failed[k] != 0 ||
                !method_applies(line, t.method, t.itrfil))
                continue;
            const TensionVector& a = t.anchor[static_cast<std::size_t>(line)];
            const auto kn = [&](int e) { return F(a(e) / 1000.0f, 9, 1); };
            std::string row = X(3) + I(line, 3) + X(4) + kn(TE_STATIC);
            if (t.lf) row += kn(TE_LF_STD) + kn(TE_LF_EXT);
            // The WF base column exists only when LF motion is included, in step with the two
            // headings above.
            if (t.wf) row += (t.lf ? kn(TE_WF_BASE) : "") + kn(TE_WF_STD) + kn(TE_WF_EXT);
            unit_write(unit, row + kn(TE_TOTAL));
        }
        unit_write(unit, "");
    }

    // Notes.
    unit_write(unit, " ");
    const std::string mx = max ? "Max" : "Min";
    if (t.wf) {
        const char* model = t.qs ? "quasistatic" : t.sam ? "simplified dynamic" : "element";
        unit_write(unit, std::string("  WF tensions calculated using ") + model + " model");
    }
    if (t.lf) {
        const int ray = STATPAR.ISTATE(IRAYLF);
        if (ray == 1) unit_write(unit, "  " + mx + " LF: Rayleigh based");
        if (ray == 0) unit_write(unit, "  " + mx + " LF: Non-Rayleigh based");
    }
    if (t.wf) {
        // rows from transfer functions read ("(F)") hold no line drag for a non-Rayleigh extreme: they
        // are Rayleigh-based whatever was asked, and the note must not say otherwise
        const int ray = STATPAR.ISTATE(IRAYWF);
        // Order matters among these branches. With non-Rayleigh extremes requested and a dynamic
        // method, a table of (F) rows alone ends in the first branch, one mixing (F) and computed
        // rows in the second, and one without (F) rows in the third.
        if (ray == 1 || t.qs || (ray == 0 && marked && !unmarked))
            unit_write(unit, "  " + mx + " WF: Rayleigh based");
        else if (ray == 0 && marked)
            unit_write(unit, "  " + mx + " WF: Non-Rayleigh based, (F) rows Rayleigh based");
        else if (ray == 0)
            unit_write(unit, "  " + mx + " WF: Non-Rayleigh based");
    }
    if (marked) {
        unit_write(unit, "  (F) = Dynamic tension is computed by interpolating");
        unit_write(unit, "        motion-to-tension transfer functions read from file");
    }
    // 0 stands for the expected extreme and 1 for the most probable one; any other value is
    // printed as a quantile, for example 0.90 as "0.90-quantile".
    const int kind = STATPAR.ISTATE(IEXTYP);
    const std::string extremes = max ? "  Maxima: " : "  Minima: ";
    std::string maxima = kind == 0   ? extremes + "Expected      "
                         : kind == 1 ? extremes + "Most probable "
                                     : extremes + F(STATPAR.QUANTILE, 4, 2) + "-quantile";
    unit_write(unit, trimmed(maxima));
}

// The chosen lines: all lines in use, or those picked by number. False when the command ends.
bool choose_lines(int screen, std::vector<int>& chosen, int& status) {
    const std::vector<int> in_use = listed_lines();
    const std::string items[2] = {"ALL LINES", "SPECIFY LINES"};
    const int choice = menu("SELECTION OF LINES FOR TENSION RESPONSE", items, 1);
    if (choice < 0) {
        status = -1;
        return false;
    }
    // Kept in the shared state because the choice is needed again at the end of MAXTEN, where it
    // is passed on to the long-term store.
    TENSION_DAT.all_lines = choice == 1;
    if (choice == 1) {
        chosen = in_use;
        return true;
    }
    const int n = static_cast<int>(in_use.size());
    // At least one element, so the selector gets a non-empty buffer even when no line is in use.
    std::vector<int> picked(static_cast<std::size_t>(std::max(n, 1)), 0);
    std::string prompt, help;
    int count = 0, st = 0;
    REAMIL(MAX_LINES, n, in_use, count, picked, n, 1, prompt, 80, help, 72, screen, st);
    if (st < 0) {
        status = st;
        return false;
    }
    // Keeps the copy below inside `picked` whatever count comes back. A count of 0 leaves the
    // selection empty and still returns true; MAXTEN then refuses it with a message.
    count = std::clamp(count, 0, static_cast<int>(picked.size()));
    chosen.assign(picked.begin(), picked.begin() + count);
    // numbers outside the line table are never used, whatever the selector let through
    std::erase_if(chosen, [](int l) { return l < 1 || l > MAX_LINES; });
    return true;
}

// The motion menu with its calculation options. False when the command ends.
bool choose_motion(TensionCommandDat& t, int& status) {
    const std::string items[4] = {"WF MOTION", "LF MOTION", "WF + LF MOTION", "CALCULATION OPTIONS"};
    // The options are an item of the same menu, so after they are set the loop shows it again;
    // only a motion, a 0 or the end of the dialogue leaves it. A 0 returns false without touching
    // status, so it does not count as an error.
    for (;;) {
        const int choice = menu("MOTION TYPE TO COMPUTE TENSION FOR", items, 1);
        if (choice < 0) {
            status = -1;
            return false;
        }
        if (choice == 0) return false;
        if (choice >= 1 && choice <= 3) {
            t.motion = choice;
            // Choice 1 gives WF only, 2 LF only and 3 both, so at least one of the two flags is
            // set whenever this returns true.
            t.wf = choice != 2;
            t.lf = choice != 1;
            return true;
        }
        if (choice != 4) continue;
        const std::string text[6] = {"Calculation of maximum LF offset can be based on the assumption that",
                                     "the offset peaks be Rayleigh-distributed or non-Rayleigh distributed.",
                                     "",
                                     "For the calculation of maximum WF tension a non-Rayleigh method is",
                                     "available with the Simplified Dynamic Model and the Element Method.",
                                     "With the quasi-static method, Rayleigh-based extremes are calculated."};
        TEPUWBL(1, 1, 6, text);
        for (auto [question, element] : {std::pair{"Assume Rayleigh-distributed LF offset peaks ?", IRAYLF},
                                         std::pair{"Assume Rayleigh-distributed WF tension peaks?", IRAYWF}}) {
            bool ended = false;
            // The question knows only yes and no, so any other stored value is brought to the
            // nearer of 0 and 1 before it is offered as the present answer.
            const int present = std::clamp(STATPAR.ISTATE(element), 0, 1);
            const bool yes = yes_no(question, present, ended);
            if (ended) {
                status = -1;
                return false;
            }
            // Written straight into STATPAR, where print_tables reads it for its notes. The first
            // answer stays in force even if the dialogue ends at the second question.
            STATPAR.ISTATE(element) = yes ? 1 : 0;
        }
    }
}

}  // namespace

// Returns 1 when the method can be used for the line and 0 when it cannot, which includes a line
// number or characteristic out of range. The tests depend on their order: type 1 first, then the
// transfer functions read from file, then the line type, and last the buoys.
int CHKMET(int line, std::string_view method, int itrfil) {
    const MooringDat& m = MOORING_DAT;
    const int c = line >= 1 && line <= MAX_LINES ? m.line_int(LI_LICHAR, line) : 0;
    if (c < 1 || c > MAX_CHARACTERISTICS) return 0;
    const int type = m.char_int(CI_LINPTY, c);
    // Type 1 is settled before itrfil is looked at, so transfer functions from file do not open
    // the dynamic methods to it.
    if (type == 1) return trimmed(std::string(method)) == "QS" ? 1 : 0;
    // With itrfil = 3, characteristics 1 to 3 are accepted here for every method without a look at
    // their type or buoys; characteristic 4 goes on to the tests below.
    if (c <= itrfil) return 1;
    if (type != 2 && type != 3) return 0;
    // From here on only the simplified model has a further condition: one segment with a buoy
    // entry above 0 rules it out for the whole line. Without a segment range there is nothing to
    // test and the line is accepted.
    if (method != "SAM") return 1;
    int first = 0, last = -1;
    if (!characteristic_segments(c, first, last)) return 1;
    for (int s = first; s <= last; ++s)
        if (m.seg_int(SI_IBUOY, s) > 0) return 0;
    return 1;
}

// The method has to be the exact three-character code: "QS " passes, while "QS" without its blank
// is refused here although CHKMET alone would take it.
bool method_applies(int line, std::string_view method, int itrfil) {
    // whatever the method: zeros would read as computed values
    return method_built(method) && CHKMET(line, method, itrfil) == 1;
}

// itrfil is both the present value offered and the answer, between 0 and maximum. status comes
// back as 0 or negative, so a caller may treat any non-zero value as the end of the command.
void ASKITR(std::string& text, int maximum, int& itrfil, int& status) {
    (void)text;
    const std::string lines[4] = {"Transfer function of line dynamics read from file may be used",
                                  "ITRFIL = 0: Use transfer function computed by program",
                                  "       > 0: Transf. func. read from file is used for lines with",
                                  "            characteristic number LESS or EQUAL to ITRFIL"};
    TEPUWBL(1, 0, 4, lines);
    DialogueCopies d;
    int st = 0;
    ask_int_parameter(d.file, d.result, d.print_pair, "Transfer func. read from file used by char. < or = ", itrfil, 0,
                      maximum, st);
    // a kept present value is an answer too
    status = st < 0 ? st : 0;
}

// Runs the whole command for mode "MAX" or a minimum. The questions come in a fixed order because
// later ones depend on earlier answers: the method is asked for WF motion only, and the
// transfer-function questions for a dynamic method only. Leaving by 0 in the motion or method menu
// returns without setting status, so the caller's value stands.
void MAXTEN(const UnitList& units, std::string_view mode, std::span<float, 6> position, int dof6, float duration,
            int& status) {
    // every tension found beyond a characteristic table is reported once per line when the command ends
    const TableLimitWatch table_limits("MAXTEN");
    TensionCommandDat& t = TENSION_DAT;
    MooringDat& m = MOORING_DAT;
    const int screen = units(2), report = units(4);
    // the tensions are looked up at offsets the vessel only may take: the lines keep their state
    const LineStateKeeper keep;
    t.failed.assign(static_cast<std::size_t>(MAX_LINES), 0);
    // Done before the first question, so a command left early does not keep the dynamic results of
    // the run before. The static tension is not in this list; it is refilled from FMMOOR below.
    for (int l = 1; l <= MAX_LINES; ++l)
        for (const int e : cleared) t.top[static_cast<std::size_t>(l)](e) = 0.0f;
    t.qs = t.sam = t.fem = false;
    t.from_file.fill(0);
    t.show_anchor = false;
    t.segments.clear();

    if (!choose_lines(screen, t.selected, status)) return;
    // From here failed has one entry per selected line, in the order of the selection: 0 for no
    // failure, 1 for a failed computation, 2 for a slack line.
    t.failed.assign(t.selected.size(), 0);
    if (t.selected.empty()) {
        PELERR("MAXTEN", 1, "Less than 1 line specified for maximum tension calculation", SEV_ERROR,
               TEPUGSW(SW_TERM_OUT));
        status = -1;
        pause();
        return;
    }

    // Static tension of every line in use (0 for a broken line).
    std::vector<float> place = dof6 != 0 ? std::vector<float>(position.begin(), position.end())
                                         : std::vector<float>{position[0], position[1], position[5]};
    {
        // The force vector takes its length from `place`: six components with dof6, otherwise
        // three, made of the first, second and sixth entries of position.
        std::vector<float> force(place.size()), tensions(static_cast<std::size_t>(MAX_LINES), 0.0f);
        int st = 0;
        FMMOOR(place, force, units(11), st, tensions);
        if (st < 0) {
            status = st;
            return;
        }
        for (const int l : listed_lines()) t.top[static_cast<std::size_t>(l)](TE_STATIC) = tensions[static_cast<std::size_t>(l - 1)];
    }

    if (!choose_motion(t, status)) return;
    // Stays in force when only LF motion is chosen: the method menu is skipped, `dynamic` is
    // false, and no transfer-function question follows.
    t.method = "QS ";
    bool ended = false;
    if (t.wf) {
        const std::string items[3] = {"QUASI-STATIC", "SIMPLIFIED DYNAMIC MODEL", "ELEMENT METHOD"};
        const int choice = menu("METHOD OF TENSION CALCULATION", items, 1);
        if (choice < 0) {
            status = -1;
            return;
        }
        // "Return" ends the command rather than starting the element method
        if (choice == 0) return;
        t.method = choice == 1 ? "QS " : choice == 2 ? "SAM" : "FEM";
    }
    t.qs = t.method == "QS ";
    t.sam = t.method == "SAM";
    t.fem = t.method == "FEM";
    const bool dynamic = !t.qs;
    t.print_tf = 0;
    if (dynamic) {
        t.print_tf = yes_no("Write mooring tension transfer function to report file?", 0, ended) ? 1 : 0;
        if (ended) {
            status = -1;
            return;
        }
    }
    t.per_segment = yes_no("Calculate results for each segment?", 0, ended);
    if (ended) {
        status = -1;
        return;
    }
    t.itrfil = 0;
    // If this is not asked, itrfil stays 0; as characteristic numbers start at 1, c <= itrfil then
    // holds for no line and nothing is taken from file.
    if (STATPAR.ISTATE(ILTFRD) >= 1 && dynamic) {
        std::string text(80, ' ');
        int st = 0;
        ASKITR(text, MAX_CHARACTERISTICS, t.itrfil, st);
        if (st != 0) {
            status = st;
            return;
        }
    }
    TEPUWBL(1, 0, 0, {});

    // Maps a characteristic number outside the table to 0, so the callers can drop the line before
    // nseg() is asked with a bad index.
    const auto characteristic = [&](int l) {
        const int c = m.lichar(l);
        return c >= 1 && c <= MAX_CHARACTERISTICS ? c : 0;
    };
    const auto applicable = [&](int l) { return method_applies(l, t.method, t.itrfil); };
    // Sets the depth of the segment array: selected lines of 3 and 5 segments give 5 rows deep and
    // 2 columns, and the shorter line leaves its last two places unused. Lines the method cannot
    // take do not count, as they are not computed.
    int largest = 0;
    for (const int l : t.selected)
        if (characteristic(l) > 0 && applicable(l)) largest = std::max(largest, m.nseg(characteristic(l)));
    const int nsel = static_cast<int>(t.selected.size());
    if (t.per_segment) {
        try {
            t.segments.resize(TENSION_ELEMENTS, std::max(largest, 1), nsel);
        } catch (const std::bad_alloc&) {
            PELERR("MAXTEN", 6, "Allocation/deallocation error", SEV_ERROR, screen);
            pause();
            status = -1;
            return;
        }
    }

    const TensionServices& services = tension_services();
    int lf_model = 1;
    // one line whose tension failed fails the command, whatever the lines after it give
    bool line_failed = false;
    for (int k = 1; k <= nsel; ++k) {
        const int l = t.selected[static_cast<std::size_t>(k - 1)];
        const int c = characteristic(l);
        if (c == 0) continue;
        // Sized for this line alone and created anew on each pass, as are top and anchor, so
        // nothing carries over from the line before.
        FArray<float> seg(TENSION_ELEMENTS, std::max(m.nseg(c), 1));
        TensionVector top, anchor;
        const std::string wait[1] = {"WAIT --- PELHOR is computing dynamic tension for Line" + I(l, 3)};
        TEPUWBL(0, 0, 1, wait);
        // A skipped line keeps the zeros set at the start and its static tension from FMMOOR;
        // print_tables repeats both tests and writes the reason instead of numbers.
        if (m.intact(l) != 1 || !applicable(l)) continue;
        const int from_file = c <= t.itrfil ? 1 : 0;
        // only the simplified dynamic model interpolates the transfer functions read; for the element
        // method the answer chooses the lines it is applied to, and the tension is its own
        t.from_file[static_cast<std::size_t>(l)] = t.sam ? from_file : 0;
        int st = 0;
        DYNTEN(l, mode, units, from_file, t.print_tf, t.wf, t.lf, t.method, position, dof6 != 0, lf_model,
               t.per_segment, duration, top, anchor, seg, false, st, services);
        // Once a line has failed, status stays at -1 even if a later line succeeds; otherwise the
        // last line would decide the outcome of the command.
        status = line_failed ? -1 : st;
        if (st == LINE_LIES_SLACK) {
            // not a failure: the line lies slack where its dynamic tension would start
            const std::string name = t.sam ? "simplified dynamic model" : "element method";
            const std::array<std::string, 2> text{
                "Line" + I(l, 3) + " lies slack at its WF base position (its fairlead nearer the anchor",
                "than its characteristic's first distance): the " + name + " cannot take it"};
            PELERR("MAXTEN", 7, text, SEV_WARNING, screen);
            pause();
            t.failed[static_cast<std::size_t>(k - 1)] = 2;
            // A slack line gets a message in the table but does not make the command fail, so the
            // negative code from DYNTEN is replaced, unless an earlier line has failed already.
            status = line_failed ? -1 : 0;
        } else if (st < 0) {
            PELERR("MAXTEN", 4, "Calculation of dynamic line tension failed", SEV_WARNING, screen);
            status = -1;
            pause();
            t.failed[static_cast<std::size_t>(k - 1)] = 1;
            line_failed = true;
        }
        // Reached after a failure too; the tables go by t.failed and print a message for such a
        // line. DYNTEN's static tension replaces the one from FMMOOR.
        TensionVector& store = t.top[static_cast<std::size_t>(l)];
        store(TE_STATIC) = top(TE_STATIC);
        for (const int e : cleared) store(e) = top(e);
        // The segment number travels as a float in the tension vector; rounding rather than
        // cutting keeps a value just below 3 from becoming 2.
        t.critical[static_cast<std::size_t>(l)] = static_cast<int>(std::lround(top(TE_SEGMENT)));
        for (const int e : kept_anchor) t.anchor[static_cast<std::size_t>(l)](e) = anchor(e);
        // kept_rows holds element numbers, so each value keeps its place between seg and the
        // shared array; the other rows of t.segments are not copied.
        if (t.per_segment)
            for (int s = 1; s <= std::min(m.nseg(c), t.segments.extent(2)); ++s)
                for (const int r : kept_rows) t.segments(r, s, k) = seg(r, s);
    }

    // Tells the long-term store where to report: the screen, or the report file once the tables
    // have been written there.
    int result_unit = screen;
    if (TEPUGSW(SW_RESULT) > 0) {
        print_tables(t, mode, screen, true, ended);
        if (ended) {
            status = -1;
            return;
        }
        // When screen and report are the same unit, a second printout would only repeat the
        // tables, so the question is dropped.
        if (screen != report) {
            const bool to_file = yes_no("Results to file ?", 0, ended);
            if (ended) {
                status = -1;
                return;
            }
            if (to_file) print_tables(t, mode, report, false, ended);
            if (to_file) result_unit = report;
        }
    }
    if (LTS_ISON() == 1) store_tension_results(units, t, mode, t.all_lines, result_unit, status);
    // Released only now, because the tables and the long-term store are given t with the segment
    // results still in it.
    t.segments.clear();

    // The tension bar chart, on the screen and to a plot file.
    // the intact flags, tensions and strengths by line number
    std::vector<int> intact(static_cast<std::size_t>(MAX_LINES));
    std::vector<float> tensions(static_cast<std::size_t>(MAX_LINES)), totals(static_cast<std::size_t>(MAX_LINES)),
        strengths(static_cast<std::size_t>(MAX_LINES));
    // The chart arrays start at 0 and hold line l at l - 1, whereas t.top is read at l; they cover
    // the whole line table, and t.selected tells the plot which lines were chosen.
    for (int l = 1; l <= MAX_LINES; ++l) {
        intact[static_cast<std::size_t>(l - 1)] = m.intact(l);
        // the mean bars are the static tensions of the table, not a state some offset left behind
        tensions[static_cast<std::size_t>(l - 1)] = t.top[static_cast<std::size_t>(l)](TE_STATIC);
        totals[static_cast<std::size_t>(l - 1)] = t.top[static_cast<std::size_t>(l)](TE_TOTAL);
        strengths[static_cast<std::size_t>(l - 1)] = m.brklin(l);
    }
    std::vector<float> slots(static_cast<std::size_t>(MAX_LINES));
    std::string caption(80, ' ');
    // The same plot is offered twice, and the flag 1 or 0 tells PLTTEN which of the two targets is
    // meant. Ending the dialogue here returns at once, so the tensions along the lines are then
    // not produced.
    for (const auto& [question, screen_flag] : {std::pair{"Plot on screen ?", 1}, std::pair{"Plot to file ?", 0}}) {
        const bool plot = yes_no(question, 0, ended);
        if (ended) {
            status = -1;
            return;
        }
        if (plot)
            PLTTEN(IOUNITS.units, caption, 0, PI_F, t.selected, intact, nsel, tensions, totals, strengths, 0.0f, 0.0f,
                   dynamic ? 1 : 0, t.motion, slots, screen_flag, mode != "MAX");
    }
    if (TEPUGSW(SW_FILE) >= 3) tensions_along_lines(units, t, mode, position[2], dynamic, status);
    // the long-term store and the tensions along the lines set the status of their own
    if (line_failed) status = -1;
}

}  // namespace pelhor
