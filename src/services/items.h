// Counting the items of a text line.
#pragma once

#include <string_view>

namespace pelhor {

// Number of blank-separated items in a line: only blanks separate (not tabs or commas); the first
// 300 characters after trailing blanks are removed take part. Counting starts at 1 and each blank
// followed by a non-blank adds one, so a line that starts with blanks counts one item more than it
// holds and a blank line counts 1.
int NITEMS(std::string_view line);

}  // namespace pelhor
