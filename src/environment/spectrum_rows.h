// Rows of numbers of a spectrum table read from a text file: the one reader of rows behind the
// environment file's position and storm records and the numeric spectrum file (NUM). A row is read
// whole or refused, never filled from the next row nor cut.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pelhor {

class SpectrumRows {
public:
    // unit: the file, open for sequential reading. line_length: the characters a line is read with
    // (a longer line that is not blank beyond them fails with IOS_RECORD_LENGTH); 0: the longest
    // line the unit reads.
    SpectrumRows(int unit, std::size_t line_length) : unit_(unit), line_length_(line_length) {}

    // The next significant line, its leading blanks and tabs removed (lines of blanks and tabs and
    // lines whose first character is an apostrophe passed over; comments tells whether one came before
    // it). False at the end of the file or on a read error (read_status tells which).
    bool significant(bool& comments);
    bool significant() {
        bool c = false;
        return significant(c);
    }
    // The significant line read last, and its number in the file (from 1).
    const std::string& line() const { return line_; }
    int line_number() const { return line_number_; }
    // 0 after a line read, IOS_EOF at the end of the file, IOS_RECORD_LENGTH for a line too long.
    int read_status() const { return read_status_; }
    // Steps back over the significant line read last, for the next reader.
    void step_back();
    // The next line as it stands (none passed over), counted with the others; false as significant().
    bool next(std::string& record);
    // Standing before a line that ended a table: whether the significant line after it begins with a
    // number (a row that a spoiled line cut from its table). The reading is left where it was; false
    // also when the file ends first. When that line cannot be read, false with read_status telling
    // why, and the reading cannot go on.
    bool row_after_next();

    enum class Row { whole, none, failed };
    // Why a row was refused: the value (from 0) where it failed, and either the word that is no
    // single-precision number there (empty: the row ends before this value) or, when reason is set,
    // the reason itself. A failed read of the file leaves value 0, word and reason empty and
    // read_status not 0.
    struct Refusal {
        std::size_t value = 0;
        std::string word, reason;
    };
    // One row of `length` numbers into `row`. It starts on the next significant line, may go on over
    // the lines after it and ends with the line of its last value; on that line, what follows the
    // last value from the first word that is no number on is dropped (a label), while a further
    // number is refused: a row short of a value followed by the next row brings it. content says what
    // the row holds ("the frequency and 3 densities") in that refusal. Row::none: the end of the file
    // before the row, or (when may_end) a line whose first word is no number, stepped back for the
    // next reader. Refused (Row::failed, see refusal()): a line bringing more values than the row has
    // left; the end of the file, or (when may_end) a line that is no row, inside the row; a word that
    // is no single-precision number; a line that cannot be read.
    Row read(std::vector<float>& row, std::size_t length, const std::string& content, bool may_end);
    const Refusal& refusal() const { return refusal_; }

    // The words of a line, split at blanks and commas, each whole whatever its length.
    static std::vector<std::string> words(const std::string& text);
    // Whether a word writes a number, held by a single-precision real or not (NaN, Inf, 1.0E39).
    static bool number_word(const std::string& word);
    // Whether a line that ends a table of rows of `length` values is such a row whose frequency was
    // mistyped ("O.10 2.00 4.00 2.00"): as many words as the row has values, every word after the
    // first a number, and the first no number but written with a digit, as a value is. Any other line
    // (a label such as "Station 2 61.0 2.5" or "Total 12") ends the table.
    static bool spoiled_row(const std::string& line, std::size_t length);
    // A word as a single-precision value: false when it is no number, or none a single-precision
    // real holds.
    static bool number(const std::string& word, float& value);
    // The reason a word is refused as a value ("the value abc is not a number"); for an empty word
    // "the record ends before this value".
    static std::string refused_word(const std::string& word);

    // The values of a spectrum table row checked where they are read, each unit given by its factor to
    // rad/s (1 or 2 pi). The highest frequency and the largest density a table may hold: beyond them
    // the sums of forces and statistics over the table overflow single precision (1.0E39 is refused
    // as no single-precision number, 3.4E38 here).
    static constexpr double highest_frequency = 100.0;  // rad/s
    static constexpr double largest_density = 1.0e6;    // m2 s/rad
    // Why a row's frequency cannot be taken: negative, above the highest frequency, or (after the
    // first row, previous its frequency) not above the row before; empty when it can.
    static std::string frequency_fault(float value, double to_rad, bool first, float previous);
    // Why a density cannot be taken: above the largest density; empty when it can.
    static std::string density_fault(float value, double to_rad);
    // The largest direction (deg, either way) a file may give. Up to 2^17 deg single precision holds a
    // direction to within 1/256 deg of the one written (its values 1/128 deg apart at most), finer than
    // the hundredth of a degree the printouts show, and within_turn reduces it exactly; beyond, the
    // direction held is not the one written (a NaN or an infinity is no number to begin with).
    static constexpr float largest_direction = 131072.0f;
    // Why a direction (deg) cannot be taken: beyond largest_direction either way; empty when it can.
    static std::string direction_fault(float degrees);
    // A direction (deg) beyond a whole turn either way brought within one, exactly (the remainder of a
    // division by 360 rounds nothing); a direction within a turn as it is.
    static float within_turn(float degrees);
    // A value as a message shows it.
    static std::string shown(double value);

private:
    Row fail(std::size_t value, std::string word, std::string reason = {});
    // Whether a line holds more than the characters a line of the file is read with.
    bool too_long(const std::string& record) const;

    int unit_;
    std::size_t line_length_;
    std::string line_;
    int line_number_ = 0;
    int read_status_ = 0;
    Refusal refusal_;
};

}  // namespace pelhor
