// The items of a text line of a data file: counting them, and whether a real item can be kept.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelhor {

// Number of blank-separated items in a line: only blanks separate (not tabs or commas); the first
// 300 characters after trailing blanks are removed take part. Counting starts at 1 and each blank
// followed by a non-blank adds one, so a line that starts with blanks counts one item more than it
// holds and a blank line counts 1.
int NITEMS(std::string_view line);

// The items of a line of free-format data, as every data file reader and the dialogue take them apart:
// words separated by blanks, tabs and/or one comma, each whole whatever its length (a number cut would
// read as another value). Two commas with only blanks between them, or a comma opening the line, stand
// for an empty item. At most `most` items are given; the rest of the line is not looked at.
std::vector<std::string> data_items(std::string_view line, std::size_t most);

// The part of a data line that holds its items when the line is a record of `columns` columns: the
// line up to the first item that starts beyond that column (from there on the line is a remark, as
// it was when such lines were read to that column); the whole line when no item does. An item that
// starts within the columns and runs on past them is kept whole.
std::string_view items_within(std::string_view line, std::size_t columns);

// The same for a row whose numbers count wherever they stand: the line up to the first item that
// starts beyond the column and is no number (from there on the row's remark).
std::string_view numbers_within(std::string_view line, std::size_t columns);

// A decimal comma among the items of a line: a comma alone (no blank beside it) between two digits,
// in a line where some other pair of items is set apart by blanks alone ("1 40,5 10" is read as four
// items, "40" and "5" among them). item: the number (from 1) of the item before the comma; text: the
// two items with the comma ("40,5"). False when there is none: a line whose items are all set apart
// by commas ("1.0,1.0") has none.
bool decimal_comma(std::string_view line, std::size_t& item, std::string& text);

// Whether a line of a data file is blank: nothing but blanks, tabs and carriage returns.
bool blank_line(std::string_view line);

// Whether a real read from a data file, times the factor of its unit conversion, is a finite number
// that a single-precision real holds: a larger one would be kept as infinity and carried into the
// results.
bool fits_single(double value, double factor = 1.0);

// The first word of text (blanks and commas separate words) that writes a number beyond any real,
// such as "NaN", "Inf", "-Infinity" or "1.0E400", or that writes a real beyond single precision
// once times factor; empty when there is none. The list reads refuse the first kind as unreadable:
// this tells the user which value it was.
std::string unheld_number(std::string_view text, double factor = 1.0);

}  // namespace pelhor
