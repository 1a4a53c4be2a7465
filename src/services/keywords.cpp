/*
 * Matches answers against keyword lists and decodes numbers from text, keeping no state between
 * calls. Both KEYMAT forms run the same template, which calls compare keyword by keyword until one
 * is exact. STRINT leaves reading and refusals to STRREA and adds truncation and the integer
 * range.
 */
#include "services/keywords.h"

#include <cmath>

#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {

char upper_char(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Character at 1-based position p of a text of significant length n; blank beyond it.
char at(std::string_view text, int p, int n) {
    // The walk advances only while both texts have characters left, so the blank arises only for a
    // text of length 0.
    return p <= n ? upper_char(text[static_cast<std::size_t>(p - 1)]) : ' ';
}

enum class Walk { unequal, candidate, exact };

Walk compare(std::string_view answer, std::string_view keyword) {
    const int la = TRMLEN(answer), lk = TRMLEN(keyword);
    bool exact = la == lk;
    int i = 1, j = 1;
    for (;;) {
        const char a = at(answer, i, la), k = at(keyword, j, lk);
        if (a != k) {
            exact = false;
            if (a != '-') return Walk::unequal;
            // the answer's hyphen stands for the rest of the keyword's present part
            int h = j;
            while (h <= lk && keyword[static_cast<std::size_t>(h - 1)] != '-' &&
                   keyword[static_cast<std::size_t>(h - 1)] != ' ')
                ++h;
            if (h > lk || keyword[static_cast<std::size_t>(h - 1)] != '-') return Walk::unequal;
            // For "L-C" against "LINE-CHARACTERISTIC" the hyphen meets the I, j jumps from 2 to 5,
            // and the answer's C is then compared with the C at 6.
            j = h;  // the two hyphens count as an equal pair
        }
        if (i < la && j < lk) {
            ++i, ++j;
            continue;
        }
        // The walk ends with the shorter text, so a prefix in either direction is a candidate;
        // exact needs equal lengths and no hyphen jump.
        return exact ? Walk::exact : Walk::candidate;
    }
}

template <class T>
int keymat(std::string_view answer, std::span<const T> keywords, int count) {
    const int n = std::min<int>(count, static_cast<int>(keywords.size()));
    int candidates = 0, last = 0;
    for (int k = 1; k <= n; ++k) {
        const Walk w = compare(answer, keywords[static_cast<std::size_t>(k - 1)]);
        if (w == Walk::exact) return k;
        if (w == Walk::candidate) {
            ++candidates;
            last = k;
        }
    }
    // "RE" against "READ" and "RESET" gives -2; a count of 0 or less compares nothing and gives 0.
    return candidates == 1 ? last : -candidates;
}

}  // namespace

void CASCNV(std::string& text, std::string_view mode) {
    if (!mode.empty() && upper_char(mode[0]) == 'U') UPCSIP(text);
}

int KEYMAT(std::string_view answer, std::span<const std::string> keywords, int count) {
    return keymat(answer, keywords, count);
}

int KEYMAT(std::string_view answer, std::span<const std::string_view> keywords, int count) {
    return keymat(answer, keywords, count);
}

double STRREA(std::string_view text, int& status) {
    const std::string_view t = trimmed(text);
    status = 0;
    if (t.find_first_not_of(' ') == std::string_view::npos) return 0.0;
    if (t.find_first_of("0123456789") == std::string_view::npos) {
        status = -3;
        return 0.0;
    }
    double value = 0.0;
    if (!fmt::read_F(t, 0, value) || !std::isfinite(value)) {
        status = IOS_CONVERSION;
        return 0.0;
    }
    return value;
}

int STRINT(std::string_view text, int& status) {
    // the largest magnitude an integer result takes
    constexpr double largest = 2147483647.0;
    const double v = STRREA(text, status);
    if (status != 0) return 0;
    // Tested before the cast, which is undefined out of range. -3.7 gives -3 with status -2, while
    // -2147483648 lies beyond the symmetric limit and gives -2147483647 with status -1.
    if (std::fabs(v) <= largest) {
        const double t = std::trunc(v);
        status = t != v ? -2 : 0;
        return static_cast<int>(t);
    }
    status = -1;
    return v < 0 ? -2147483647 : 2147483647;
}

}  // namespace pelhor
