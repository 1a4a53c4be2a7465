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
