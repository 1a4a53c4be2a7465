// The questions every system editor asks, through the program's dialogue: text blocks, the pause, yes/no,
// one real or integer value with its range, a menu, and lines or characteristics chosen by number. The
// end of the input (a batch run out of answers) is remembered, so every editor loop can end on it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/io_units.h"
#include "model/printouts.h"

namespace pelhor {

// The value a question offers: the present value, or the fallback when the present value lies outside
// the question's range (or is not a number).
inline double within_or(double present, double minimum, double maximum, double fallback) {
    return present >= minimum && present <= maximum ? present : fallback;
}

// Up to sixteen of `numbers` from index `from` on, each as two blanks and three digits.
std::string number_row(const std::vector<int>& numbers, std::size_t from);

class EditorDialogue {
public:
    explicit EditorDialogue(const UnitList& units) : units_(units) {}

    bool ended() const { return ended_; }
    int screen() const { return units_(2); }

    // Lines with blank lines before and after.
    void text(int before, int after, const std::vector<std::string>& lines);
    // A heading with two blank lines before it.
    void heading(std::string_view title) { text(2, 0, {std::string(title)}); }
    // The 59-character heading of an editor: the title, then "PELHOR" from column 54.
    void banner(std::string_view title);
    void pause();
    bool yes(std::string_view question, int present);
    // One value; the present value is offered. Returns the question's status: 0 a value taken, 10 none
    // given, negative at the end of the input.
    int ask(std::string_view question, double& value, double minimum, double maximum);
    int ask(std::string_view question, int& value, int minimum, int maximum);
    // A word of up to 16 characters; the present word is offered.
    int ask(std::string_view question, std::string& word);
    // Several values of one kind in one question (title, then a name per value), each in the one range.
    int ask(std::string_view title, const std::vector<std::string>& names, std::span<double> values, double minimum,
            double maximum);
    int ask(std::string_view title, const std::vector<std::string>& names, std::span<int> values, int minimum,
            int maximum);
    // A menu of options; mode 1 adds Return (0). Returns the choice, or -1 at the end of the input.
    int menu(std::string_view title, const std::vector<std::string>& options, int mode, int present);
    // Lines chosen by number (see REAMIL): up to mxrlin of 1..nl, ilchck 0 any number with `list`
    // shown, 1 only the lines of `list`.
    std::vector<int> choose_lines(int nl, const std::vector<int>& list, int mxrlin, int ilchck);

protected:
    const UnitList& units_;
    DialogueCopies d_;
    bool ended_ = false;
};

}  // namespace pelhor
