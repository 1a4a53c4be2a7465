#include "services/items.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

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
        if (items.size() > most) break;
        const bool blank = c == ' ' || c == '\t';
        if (between) {
            if (c == ',') {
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

bool blank_line(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

bool fits_single(double value, double factor) {
    const double v = value * factor;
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
        if (!t.empty() && end == t.c_str() + t.size() && !std::isfinite(x)) return word;
    }
    return {};
}

}  // namespace pelhor
