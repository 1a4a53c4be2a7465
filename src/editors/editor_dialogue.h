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

// The value a question offers where there is no value in force (a new thruster, a segment just made):
// the present value, or the fallback when it lies outside the question's range (or is not a number).
inline double within_or(double present, double minimum, double maximum, double fallback) {
    return present >= minimum && present <= maximum ? present : fallback;
}

// An angle in degrees brought into [minimum, maximum] by whole turns where one fits (-270 as 90 for
// -180..360); as it is where none does.
double within_turns(double degrees, double minimum, double maximum);

// A chosen number given as a word (the choosers' "IC = integer"): the word without the blanks around it
// (the offer carries them: "  1"), read as a whole number. False when it is no number or has a fraction.
bool whole_answer(std::string_view word, int& value);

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
    // One value; the present value is offered, and the question's range reaches it, so that the offer
    // can always be taken. Returns the question's status: 0 a value taken, 10 none given (`value` as it
    // was), negative at the end of the input.
    int ask(std::string_view question, double& value, double minimum, double maximum);
    int ask(std::string_view question, int& value, int minimum, int maximum);
    // A field of the system asked again, in the question's unit (field / scale; an answer is stored
    // times scale). The value in force is offered and taken: `/`, an empty answer or the offer itself
    // leave the field as it is, bit for bit, so that taking an offer never changes the system. Where
    // `in_force` is false (a slot that holds no value yet) `fallback` is offered instead and stored
    // whatever the answer. Returns the question's status, 0 when the field was written.
    int field(std::string_view question, float& f, double scale, double minimum, double maximum,
              bool in_force = true, double fallback = 0.0);
    int field(std::string_view question, int& f, int minimum, int maximum, bool in_force = true, int fallback = 0);
    // An angle of the system held in radians, asked in degrees from minimum to maximum: offered in the
    // question's form (within_turns), and kept as it is when the offer is taken.
    int angle(std::string_view question, float& radians, double degrees_per_radian, double minimum, double maximum);
    // A yes/no field (1 yes, 0 no) asked again with its setting offered; false at the end of the input.
    bool yes_field(std::string_view question, int& f);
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
