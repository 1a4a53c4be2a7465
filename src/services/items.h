// The items of a text line of a data file: counting them, and whether a real item can be kept.
#pragma once

#include <string>
#include <string_view>

namespace pelhor {

// Number of blank-separated items in a line: only blanks separate (not tabs or commas); the first
// 300 characters after trailing blanks are removed take part. Counting starts at 1 and each blank
// followed by a non-blank adds one, so a line that starts with blanks counts one item more than it
// holds and a blank line counts 1.
int NITEMS(std::string_view line);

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
