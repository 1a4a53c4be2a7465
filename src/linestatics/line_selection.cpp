/*
 * Prints the tabulated characteristic of a line and asks the user which lines to work on. PRLICH
 * writes one table to the dialogue unit with pauses, then on request the same table to the report
 * unit without them. REAMIL checks its parameters, shows the list of lines with the rule that
 * applies to it, and then asks either once for a single number or repeatedly until the selection
 * is closed. Both question paths test a number with the same rule, and a refused number is
 * reported and asked for again. Apart from a default number kept between calls, the results travel
 * through the reference arguments.
 */
#include "linestatics/line_selection.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/parsing.h"
#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "linestatics/line_geometry.h"
#include "model/parameter_questions.h"
#include "model/printouts.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {

using fmt::F;
using fmt::I;
using fmt::X;

void characteristic_table(int unit, int line, std::span<const float> txlc, std::span<const float> tylc,
                          std::span<const float> tzlc, std::span<const float> susplc, std::span<const float> tenslc,
                          std::span<const float> tenalc, std::span<const float> xllc, int n, bool pauses,
                          DialogueCopies& dialogue) {
    // The columns follow the heading, not the parameter order: total tension comes before its
    // horizontal and vertical parts, and the suspended length before the tension at the anchor.
    for (int k = 0; k < 4; ++k) unit_write(unit, "");
    unit_write(unit, X(9) + "* LINE CHARACTERISTICS OF LINE NUMBER: " + I(line, 3) + " *");
    unit_write(unit, X(9) + "------------------------------------------------");
    unit_write(unit, "");
    unit_write(unit, X(4) + "Distance    Tension    H.tens_X  H.tens_Y   Vert. tens   Suspl    Ten.anch");
    unit_write(unit, X(6) + "(m)         (kN)        (kN)      (kN)       (kN)       (m)       (kN)");
    unit_write(unit, "");
    for (int m = 1; m <= n; ++m) {
        // The stop comes before the row whose number is a multiple of 15, so 30 points give 14
        // rows, a stop, 15 rows, a stop and the last row. The status of the stop is ignored and
        // the table always runs to its end.
        if (pauses && m % 15 == 0) {
            int status = 0;
            TEPUCON(dialogue.file, dialogue.result, dialogue.print_pair, 1, status);
        }
        const auto i = static_cast<std::size_t>(m - 1);
        // Forces come in N and are divided by 1000 for the kN columns; distance and suspended
        // length stay in metres.
        unit_write(unit, X(3) + F(xllc[i], 8, 2) + F(tenslc[i] / 1000.0, 12, 1) + F(txlc[i] / 1000.0, 11, 1) +
                             F(tylc[i] / 1000.0, 11, 1) + F(tzlc[i] / 1000.0, 11, 1) + F(susplc[i], 12, 1) +
                             F(tenalc[i] / 1000.0, 10, 1));
    }
}

// Sixteen line numbers to a text line.
void number_rows(int unit, std::span<const int> numbers) {
    std::string row;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        row += X(2) + I(numbers[k], 3);
        // A row is written when it is full or the numbers run out: 20 numbers give rows of 16 and
        // 4, and an empty list writes nothing.
        if (k % 16 == 15 || k + 1 == numbers.size()) {
            unit_write(unit, row);
            row.clear();
        }
    }
}

void one_line(std::string_view text) {
    const std::string lines[1] = {fixed(text, 74)};
    TEPUWBL(1, 0, 1, lines);
}

void pause_after_error(int unit) {
    unit_write(unit, "");
    unit_write(unit, "");
    unit_write(unit, X(12) + "*** ERROR IN ROUTINE REAMIL ***");
    // The pause has its own status, so the caller's error status is not overwritten.
    DialogueCopies dialogue;
    int status = 0;
    TEPUCON(dialogue.file, dialogue.result, dialogue.print_pair, 1, status);
}

}  // namespace

void PRLICH(int line, std::span<const float> txlc, std::span<const float> tylc, std::span<const float> tzlc,
            std::span<const float> susplc, std::span<const float> tenslc, std::span<const float> tenalc,
            std::span<const float> xllc, const UnitList& units, int n) {
    // a count beyond any column would read past the tables
    std::size_t shortest = txlc.size();
    for (const auto* c : {&tylc, &tzlc, &susplc, &tenslc, &tenalc, &xllc}) shortest = std::min(shortest, c->size());
    n = std::clamp(n, 0, static_cast<int>(shortest));
    DialogueCopies dialogue;
    characteristic_table(units(2), line, txlc, tylc, tzlc, susplc, tenslc, tenalc, xllc, n, true, dialogue);
    // When both units are the same, the table is already where the copy would go, so no question
    // is asked.
    if (units(2) == units(4)) return;
    int present = 0, answer = 0, status = 0;
    TEPUYNQ(dialogue.file, dialogue.result, dialogue.print_pair, "Results to file ?", present, answer, status);
    if (status < 0 || answer != 1) return;
    characteristic_table(units(4), line, txlc, tylc, tzlc, susplc, tenslc, tenalc, xllc, n, false, dialogue);
}

void REAMIL(int nl, int n, std::span<const int> list, int& count, std::span<int> chosen, int mxrlin, int ilchck,
            std::string& prompt, int prompt_length, std::string& help, int line_length, int unit, int& status) {
    status = 0;
    count = 0;
    bool failed = false;
    n = std::clamp(n, 0, static_cast<int>(list.size()));
    // This must come before the headings, which use ilchck as an index from 0 to 2.
    if (ilchck < 0 || ilchck > 2 || mxrlin < 1 || mxrlin > nl) {
        status = -1;
        unit_write(unit, "");
        unit_write(unit, "");
        unit_write(unit, X(12) + "*** ERROR IN ROUTINE REAMIL ***");
        unit_write(unit, X(9) + "INPUT PARAMETERS OUT OF RANGE:");
        unit_write(unit, X(9) + "MXRLIN = " + I(mxrlin, 3) + " ILCHCK = " + I(ilchck, 3));
        DialogueCopies dialogue;
        int pause_status = 0;
        TEPUCON(dialogue.file, dialogue.result, dialogue.print_pair, 1, pause_status);
        return;
    }
    // the caller's room for the answer bounds the selection too
    mxrlin = std::min(mxrlin, static_cast<int>(chosen.size()));
    const std::span<const int> shown = list.first(static_cast<std::size_t>(n));
    const int display = TEPUGSW(SW_DISPLAY);
    if (n > 0) {
        static constexpr const char* heads[3] = {
            "The following line(s) is read, but any line no. can be selected:",
            "The following lines can be selected:", "The following lines can NOT be selected:"};
        one_line(heads[ilchck]);
        if (display > 0) number_rows(unit, shown);
    } else if (ilchck == 1) {
        // Returns with count 0 and status 0, without a question; it also guarantees that shown is
        // not empty where its last entry is read below.
        return;  // nothing can be chosen
    }
    // For ilchck 1 the last entry serves as the upper limit of the question, which is the highest
    // permitted number only if the list ascends.
    const int upper = ilchck == 1 ? shown.back() : nl;
    // The limits alone do not suffice: with ilchck 1 and the list 2, 4, 5, the number 3 lies
    // within them but is rejected here.
    auto allowed = [&](int k) {
        const bool listed = LOCLIN(k, n, shown, 0, unit) != 0;
        return listed ? ilchck != 2 : ilchck != 1;
    };
    auto refused = [&](int k) {
        if (display > 0) unit_write(unit, X(9) + "**ERROR INPUT LINE NUMBER = " + I(k, 3) + " NOT ACCEPTED");
        failed = true;
        refuse_answer("Line number", trimmed(I(k, 3)), "no line that can be selected");
    };
    DialogueCopies dialogue;
    prompt = fixed("Line number", static_cast<std::size_t>(std::max(prompt_length, 0)));

    if (mxrlin == 1) {
        // kept from the previous call when every number is in a list of lines that may not be chosen
        static int kept_default = 1;
        for (;;) {
            int present = 1;
            if (ilchck == 2) {
                present = kept_default;
                // Offers the lowest number outside the list: for 1, 2, 5 barred, it is 3.
                for (int k = 1; k <= nl; ++k)
                    if (LOCLIN(k, n, shown, 0, unit) == 0) {
                        present = k;
                        break;
                    }
                kept_default = present;
            } else {
                present = n > 0 ? shown.front() : 1;
                if (present < 1 || present > nl) present = 1;
            }
            // The lower limit is 0, not 1, because zero is the answer for choosing no line.
            int value = present, question_status = 0;
            ask_int_parameter(dialogue.file, dialogue.result, dialogue.print_pair, trimmed(prompt), value, 0, upper,
                              question_status);
            if (question_status < 0) {
                // the end of the input: nothing more can be chosen
                status = -1;
                break;
            }
            // Leaves count at 0 and skips the closing error report.
            if (value == 0) return;
            if (!allowed(value)) {
                refused(value);
                continue;
            }
            count = 1;
            chosen[0] = value;
            break;
        }
    } else {
        // "All" stands for the numbers in the list, even with ilchck 0 where others may be chosen
        // too, so it needs a list that is not a list of barred lines.
        const bool all_offered = n > 0 && ilchck != 2;
        const std::size_t width = static_cast<std::size_t>(std::max(line_length, 0));
        std::vector<std::string> help_lines{fixed("IL = integer  : Line number IL will be selected", width)};
        if (all_offered) help_lines.push_back(fixed("IL = A        : All (possible) lines selected", width));
        help_lines.push_back(fixed("IL = E        : End of input", width));
        help.clear();
        for (const auto& l : help_lines) help += l;
        auto taken = [&](int k) { return std::find(chosen.begin(), chosen.begin() + count, k) != chosen.begin() + count; };
        int last = 0;
        for (;;) {
            // The proposal moves on from the last accepted number: with 2, 4, 5 permitted,
            // choosing 4 first proposes 5 and not 2. After line nl the search starts again at 1,
            // and "E" is proposed when it finds nothing.
            int start = last >= 0 && last < nl ? last + 1 : 1;
            std::string answer = "E";
            for (int k = start; k <= nl; ++k)
                if (!taken(k) && allowed(k)) {
                    answer = I(k, 3);
                    break;
                }
            answer = fixed(answer, 16);
            // The help is repeated after each 14 accepted lines, and also after a refusal while
            // count has not moved.
            if (count % 14 == 0) TEPUWBL(2, 1, static_cast<int>(help_lines.size()), help_lines);
            int question_status = 0;
            ask_text_parameter(dialogue.file, dialogue.result, dialogue.print_pair, trimmed(prompt), answer,
                               question_status);
            if (question_status < 0) {
                status = -1;
                break;
            }
            const char first = answer.empty() ? ' ' : answer.front();
            if (all_offered && (first == 'A' || first == 'a')) {
                for (int k = 1; k <= nl && count < mxrlin; ++k)
                    if (LOCLIN(k, n, shown, 0, unit) != 0) chosen[static_cast<std::size_t>(count++)] = k;
                break;
            }
            if (first == 'E' || first == 'e') break;
            double real_value = 0.0;
            int k = 0, length = std::clamp(static_cast<int>(trimmed(answer).size()), 1, 50), decode = 0;
            std::string word = answer;
            TEPUNUM(real_value, k, word, length, decode);
            // a fraction names no line: 1.5 is refused, not cut to line 1
            if (decode != 0 || real_value != std::trunc(real_value)) {
                status = -1;  // stays negative unless a later answer decodes
                refuse_answer("Line number", answer, "not a line number");
                continue;
            }
            // Clears the error left by an earlier answer that was not a number; a refused line
            // number is remembered in failed and is not cleared.
            status = 0;
            // A number already chosen is refused too, so typed answers add no duplicates.
            if (k < 1 || k > nl || taken(k) || !allowed(k)) {
                refused(k);
                continue;
            }
            chosen[static_cast<std::size_t>(count++)] = k;
            last = k;
            if (count >= mxrlin) break;
        }
        if (count == 0) {
            one_line("No lines are selected");
        } else {
            one_line("The following lines are selected:");
            if (display > 0) number_rows(unit, chosen.first(static_cast<std::size_t>(count)));
        }
    }
    // One refused number is enough for status -1 and the pause here, even when valid lines were
    // chosen afterwards; count and chosen keep them.
    if (failed || status < 0) {
        status = -1;
        pause_after_error(unit);
    }
}

}  // namespace pelhor
