// The system data file: a text file of groups, each opened by an identifier line ("VESSEL POSITION",
// "LINE DATA", "LINE CHARACTERISTICS", "BUOY DATA", "THRUSTER DATA", ...) and closed by "END".
// Blank lines and lines whose first non-blank character is a quote are comments. Data lines hold
// free-format items in m, kN, kNm, kN/m, kN/m2 and degrees; the readers convert to SI and radians.
#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelhor {

// Line decoder of the data lines. Decodes the first n items of the first line_length characters of
// `line` (at most a record's length; types "I", "R" or "C", one letter per item; ranges holds a
// (minimum, maximum) pair per item). The value arrays hold the
// caller's presets, which stay where an item is "/" or missing; with the range check on, a preset
// kept so passes the same range test as a written item. A real item larger in magnitude than
// 3.4E35 (a float after the conversion from kN to N) is a decoding error whatever the range check, as
// is an integer item with a fraction (2, 2.0 and 2e0 read as 2; 1.5 is refused), a number of more
// than 50 characters and one whose exponent is not a whole number (1E5.5); each such item is named with its reason after the decoding error message.
// inderr identifies the line in the messages. status: left as the caller set it on success, 1 when
// the line is not a data line, -1 on a decoding or range error (then nothing is stored). A data line
// beginning with "@" is a decoding error.
void DECVAL(std::string_view line, int line_length, int inderr, int msg_unit, int n, std::string_view types,
            std::span<const double> ranges, std::span<double> real_values, std::span<int> integer_values,
            std::span<std::string> text_values, int text_length, int& status);

// Number of items of a data line as the group readers count them: words separated by blanks, tabs
// or a comma (data_items), at most `most`.
int count_items(std::string_view line, int most);

// The vessel position a system data file carries: X1, X2, X3 (m) and the heading (rad).
struct FilePosition {
    float x1 = 0, x2 = 0, x3 = 0, heading = 0;
};

// Reads a mooring system from the current position of the open file on `input_unit` up to END into
// MOORING_DAT, the counts read of SYSDIM, the vessel position and the 72-character description.
// Messages go to msg_unit. status: 0 on success, negative on failure (what was read stays stored).
void read_mooring_system(int input_unit, int msg_unit, FilePosition& position, std::string& description,
                         int& status);

// Identifier matching of the file frame: the first 20 characters of the line, word by word as
// abbreviations of the identifier's words (IDENT words at most; IDENT 0 matches everything).
// split 1 splits the line anew; 0 compares the words of the last split.
bool identifier_matches(int split, std::string_view line, std::string_view identifier, int significant = 20);

// What the group readers share.
namespace datafile {
// Fetches the next data line (comment lines skipped, squeezed), whole, padded with blanks to at least
// 80 characters. The lines are 80-column records whose numbers are read wherever they stand: the words
// from the first that starts beyond column 80 and is no number are a remark and left out
// (numbers_within). Returns 0, -1 at the end of the file, minus the I/O status on a read error, which
// is named on msg_unit with the file (of the kind given), the line and the reason (a line longer than
// any record).
int fetch(int unit, std::string& line, int msg_unit, std::string_view file_kind = "system data file");
// The items of a data line (at most `most`), split as DECVAL splits them, over the whole line.
std::vector<std::string> items(std::string_view line, int most);
// Decodes the items of a line by their types with DECVAL; the value arrays hold the presets.
// Returns 0 or -1 (also for a line that is not a data line).
struct Values {
    std::array<double, 12> r{};
    std::array<int, 12> i{};
    std::array<std::string, 12> c{};
};
// The whole line is decoded, however long. A number after the line's items that starts within the
// first 80 columns of the line fetched, or a decimal comma among them, is refused by line and item; a
// number beyond column 80, or a word, after them is a remark. A line that cannot be read is named with the unit's file
// and line: each item refused as no number or, in a whole-number item, as a fraction ("Line 9 of
// system data file thrusters.pel, item 6: the value 1.5 is not a whole number").
int decode(int unit, const std::string& line, int inderr, int msg_unit, std::string_view types,
           std::initializer_list<double> ranges, Values& values, std::string_view file_kind = "system data file");
int decode(int unit, const std::string& line, int inderr, int msg_unit, std::string_view types,
           std::span<const double> ranges, Values& values, std::string_view file_kind = "system data file");
// A decimal comma among the items of a line (decimal_comma) as the readers name it: "item 2: the value
// 40,5 is two items, 40 and 5, ..."; empty when there is none.
std::string comma_fault(std::string_view line);
// "Line 9 of system data file thrusters.pel": a line of the unit's file as the messages name it.
std::string line_named(long line, int unit, std::string_view file_kind);
// The whole number an integer item's decoded value writes (the decoder builds a value with an exponent
// as mantissa times a power of ten, which may miss it by a rounding step: "0.57E2" gives
// 56.99999999999999); false for a value with a fraction or beyond the integer range.
bool whole_number(double value, int& whole);
// The continue pause of the readers (skipped in batch runs and with IWAIT 0).
void pause();
// The line without trailing blanks.
std::string trimmed(std::string_view s);
}  // namespace datafile

}  // namespace pelhor
