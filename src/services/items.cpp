/*
 * Takes data lines apart into items and tests whether their numbers can be kept. The functions
 * hold no state between calls; those that return a string_view give a front part of the caller's
 * line, which must outlive the result. numbers_within steps along with items_within, and
 * unheld_number applies fits_single to the words that read as reals. Blanks, tabs and commas
 * separate items, except in NITEMS, where blanks alone do.
 */
#include "services/items.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "services/format.h"

namespace pelhor {

int NITEMS(std::string_view line) {
    std::size_t n = line.size();
    while (n > 0 && line[n - 1] == ' ') --n;
    n = std::min<std::size_t>(n, 300);
    int count = 1;
    bool after_blank = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (line[i] == ' ') {
            after_blank = true;
        } else if (after_blank) {
            ++count;
            after_blank = false;
        }
    }
    return count;
}

std::vector<std::string> data_items(std::string_view line, std::size_t most) {
    std::vector<std::string> items;
    bool between = true;      // between items
    bool after_comma = true;  // a comma here stands for an empty item
    for (const char c : line) {
        // Starting one item past the limit shows that the last wanted item is complete; the extra
        // one is dropped after the loop. With most 2, "10 20 30" stops once the 3 is stored.
        if (items.size() > most) break;
        const bool blank = c == ' ' || c == '\t';
        if (between) {
            if (c == ',') {
                // In "1,,2" the first comma ends the item and sets the flag, so the second adds an
                // empty item; in "1 , 2" the flag is clear when the comma comes and nothing is
                // added.
                if (after_comma) items.emplace_back();
                after_comma = !after_comma;
            } else if (!blank) {
                items.emplace_back(1, c);
                between = false;
            }
        } else if (blank || c == ',') {
            between = true;
            after_comma = c == ',';
        } else {
            items.back() += c;
        }
    }
    if (items.size() > most) items.resize(most);
    return items;
}

namespace {

bool separator(char c) { return c == ' ' || c == '\t' || c == ','; }
bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string_view items_within(std::string_view line, std::size_t columns) {
    for (std::size_t i = columns; i < line.size(); ++i)
        if (!separator(line[i]) && (i == 0 || separator(line[i - 1]))) return line.substr(0, i);
    return line;
}

std::string_view numbers_within(std::string_view line, std::size_t columns) {
    // For "1 2 3 note" and 2 columns, the 2 and 3 are numbers and are passed over, note is not, so
    // "1 2 3 " is returned. Each step moves past a whole item, so the loop ends.
    for (std::size_t at = items_within(line, columns).size(); at < line.size();) {
        std::size_t end = at;
        while (end < line.size() && !separator(line[end])) ++end;
        double value = 0.0;
        if (!parse_real(line.substr(at, end - at), value)) return line.substr(0, at);
        at = items_within(line, end).size();
    }
    return line;
}

bool decimal_comma(std::string_view line, std::size_t& item, std::string& text) {
    // the items' places: the start and the end (one past) of each
    std::vector<std::pair<std::size_t, std::size_t>> places;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (separator(line[i])) continue;
        const std::size_t start = i;
        while (i < line.size() && !separator(line[i])) ++i;
        places.emplace_back(start, i);
    }
    bool blanks_alone = false, found = false;
    for (std::size_t k = 1; k < places.size(); ++k) {
        const std::string_view gap = line.substr(places[k - 1].second, places[k].first - places[k - 1].second);
        if (gap.find(',') == std::string_view::npos) blanks_alone = true;
        if (!found && gap == "," && digit(line[places[k - 1].second - 1]) && digit(line[places[k].first])) {
            found = true;
            // In "1 40,5 10" the comma is found at k = 2, the number from 1 of the item "40"
            // before it.
            item = k;
            text = std::string(line.substr(places[k - 1].first, places[k].second - places[k - 1].first));
        }
    }
    // item and text may have been set even when this is false, as for "1.0,1.0", so they count
    // only when the result is true.
    return found && blanks_alone;
}

bool blank_line(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

bool fits_single(double value, double factor) {
    const double v = value * factor;
    // Finiteness is tested on the product, so an overflow in the multiplication is refused just
    // like an infinity or NaN that came in.
    return std::isfinite(v) && std::fabs(v) <= static_cast<double>(FLT_MAX);
}

std::string unheld_number(std::string_view text, double factor) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != ',' && text[i] != '\t') ++i;
        if (i == start) break;
        std::string word(text.substr(start, i - start));
        // a repeat count r*value writes its value after the star
        const std::size_t star = word.find('*');
        const std::string number = star == std::string::npos ? word : word.substr(star + 1);
        double v = 0.0;
        if (parse_real(number, v)) {
            if (!fits_single(v, factor)) return word;
            continue;
        }
        // what the list reads refuse but the C library takes for a number beyond every real
        std::string t = number;
        for (char& c : t)
            if (c == 'd' || c == 'D' || c == 'q' || c == 'Q') c = 'E';
        char* end = nullptr;
        const double x = t.empty() ? 0.0 : std::strtod(t.c_str(), &end);
        // strtod must use up the whole word, so an ordinary word is passed over, while "1.0D400",
        // rewritten as "1.0E400", overflows to infinity and is returned as it was written.
        if (!t.empty() && end == t.c_str() + t.size() && !std::isfinite(x)) return word;
    }
    return {};
}

}  // namespace pelhor
