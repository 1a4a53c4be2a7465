/*
 * Helpers for C strings that accept null pointers: heap copies and joins, comparisons, number
 * parsing and the matching of abbreviated keywords. Functions that return new text allocate it
 * with malloc, so the caller owns it and releases it with free or StrFreeClear. ParseIntText
 * builds on ParseRealText, and MatchKeywordList judges each keyword with AbbrevMatch.
 */
#include "services/c_strings.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace pelhor {

namespace {

// Converts ASCII letters only, independent of the locale; other bytes pass unchanged.
char upper_char(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

char* copy_of(const char* text, std::size_t n) {
    char* c = static_cast<char*>(std::malloc(n + 1));
    if (!c) return nullptr;
    std::memcpy(c, text, n);
    c[n] = '\0';
    return c;
}

}  // namespace

int StrLenSafe(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

char* StrCopyNew(const char* text) { return text ? copy_of(text, std::strlen(text)) : nullptr; }

char* StrCopyNewN(const char* text, int n) {
    if (!text) return nullptr;
    const std::size_t limit = n > 0 ? static_cast<std::size_t>(n) : 0;
    // strnlen never looks past n characters, so the text need not be terminated within them. An n
    // of zero or less gives an empty string, not null.
    return copy_of(text, ::strnlen(text, limit));
}

char* StrJoinNew(const char* a, const char* b) {
    if (!a && !b) return nullptr;
    if (!a) return StrCopyNew(b);
    if (!b) return StrCopyNew(a);
    const std::size_t na = std::strlen(a), nb = std::strlen(b);
    char* c = static_cast<char*>(std::malloc(na + nb + 1));
    if (!c) return nullptr;
    std::memcpy(c, a, na);
    // The extra byte copies the terminator of b along with its text.
    std::memcpy(c + na, b, nb + 1);
    return c;
}

// The old text is freed only after the join succeeds, so text may point into variable itself. The
// variable must hold malloc memory; a null one stays null.
void StrAppendNew(char*& variable, const char* text) {
    if (!variable || !text) return;
    char* joined = StrJoinNew(variable, text);
    if (!joined) return;  // no memory: the variable keeps its text
    std::free(variable);
    variable = joined;
}

void StrFreeClear(char*& variable) {
    std::free(variable);
    variable = nullptr;
}

// Null is not blank (0), but an empty string is (1); StrIsEmpty answers 1 for both.
int StrIsBlank(const char* text) {
    if (!text) return 0;
    for (const char* p = text; *p; ++p)
        if (!white(*p)) return 0;
    return 1;
}

int StrIsEmpty(const char* text) { return (!text || !*text) ? 1 : 0; }

char* StrUpperNew(const char* text) {
    char* c = StrCopyNew(text);
    if (c)
        for (char* p = c; *p; ++p) *p = upper_char(*p);
    return c;
}

int StrEqual(const char* a, const char* b) { return (a && b && std::strcmp(a, b) == 0) ? 1 : 0; }

int StrEqualNoCase(const char* a, const char* b) {
    if (!a || !b) return 0;
    for (; *a && *b; ++a, ++b)
        if (upper_char(*a) != upper_char(*b)) return 0;
    // At least one text has ended here, so equality means that both have.
    return (*a == *b) ? 1 : 0;
}

int StrEqualNoCaseN(const char* a, const char* b, int n) {
    if (!a || !b) return 0;
    for (int i = 0; i < n; ++i) {
        if (upper_char(a[i]) != upper_char(b[i])) return 0;
        if (a[i] == '\0') return 1;  // both end here
    }
    return 1;
}

int ParseRealText(const char* text, double& value) {
    if (!text || StrIsBlank(text)) return 0;
    // The blank test must come first: strchr also finds the terminator, so an empty text would
    // pass this line. Leading blanks are refused, trailing ones accepted.
    if (!std::strchr("0123456789.+-", text[0])) return 0;
    std::string s(text);
    // Accepts the Fortran exponent letter: 1.5D3 becomes 1.5e3 and gives 1500.
    for (char& c : s)
        if (c == 'd' || c == 'D') c = 'e';
    // the longest leading decimal number: sign, digits, point, digits, exponent with digits
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-') ++i;
    std::size_t mantissa_digits = 0;
    while (i < s.size() && digit(s[i])) ++i, ++mantissa_digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && digit(s[i])) ++i, ++mantissa_digits;
    }
    std::size_t end = 0;
    if (mantissa_digits > 0) {
        end = i;
        if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
            std::size_t j = i + 1;
            if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
            // An exponent without digits is not part of the number: "12e" ends after 12, and the
            // left-over e makes the result 0.
            if (j < s.size() && digit(s[j])) {
                while (j < s.size() && digit(s[j])) ++j;
                end = j;
            }
        }
    }
    const std::string number = s.substr(0, end);
    const double v = end > 0 ? std::strtod(number.c_str(), nullptr) : 0.0;
    // Set even when the text is then refused: "12abc" returns 0 with value 12, so callers must
    // test the result before using it.
    value = v;
    for (std::size_t k = end; k < s.size(); ++k)
        if (!white(s[k])) return 0;
    if (end == 0) return 0;
    // An overflow such as 1e999 becomes infinite in strtod and fails this test.
    return (v > -DBL_MAX && v < DBL_MAX) ? 1 : 0;
}

int ParseIntText(const char* text, int& value) {
    double v = 0.0;
    if (!ParseRealText(text, v)) return 0;
    // Any whole number in real notation passes, such as 12.0 or 1e3. Both limits are themselves
    // excluded, and value is left alone on failure.
    if (v != std::ceil(v) || !(v > -2147483647.0 && v < 2147483647.0)) return 0;
    value = static_cast<int>(v);
    return 1;
}

void** AllocPtrArray(int n) {
    if (n < 1) return nullptr;
    return static_cast<void**>(std::calloc(static_cast<std::size_t>(n), sizeof(void*)));
}

// Returns -1 for the keyword written in full, its length for an abbreviation and 0 for no match.
int AbbrevMatch(const char* keyword, const char* word) {
    if (!keyword || !word || !*word) return 0;
    const std::size_t kl = std::strlen(keyword), wl = std::strlen(word);
    const bool keyword_has_blank = std::strchr(keyword, ' ') != nullptr;
    std::size_t i = 0, j = 0;  // word and keyword positions
    while (i < wl) {
        if (j >= kl) return 0;  // the keyword ends before the word
        const char w = upper_char(word[i]), k = upper_char(keyword[j]);
        if (w == k) {
            ++i, ++j;
            continue;
        }
        // The hyphen jumps past the next hyphen of the keyword. For F-E against FORCED-EXIT it
        // moves j from 1 to 7, E then matches, and the result is the length 11.
        if (w == '-' && i > 0 && !keyword_has_blank) {
            const char* next = std::strchr(keyword + j, '-');
            if (!next) return 0;
            j = static_cast<std::size_t>(next - keyword) + 1;
            ++i;
            continue;
        }
        return 0;
    }
    if (j == kl && wl == kl) return -1;
    std::string upper_keyword(keyword);
    for (char& c : upper_keyword) c = upper_char(c);
    // EXIT counts only when written in full, which has already returned above.
    if (upper_keyword == "EXIT") return 0;
    return static_cast<int>(kl);
}

int MatchKeywordList(const char* const* keywords, int count, const char* word) {
    if (!keywords || !word || count < 1) return -2;
    int full = -1, full_count = 0, abbrev = -1, abbrev_count = 0;
    for (int n = 0; n < count; ++n) {
        const int m = AbbrevMatch(keywords[n], word);
        if (m == -1) {
            if (full_count++ == 0) full = n;
        } else if (m > 0) {
            if (abbrev_count++ == 0) abbrev = n;
        }
    }
    // One full match outranks any abbreviations: with A and AB in the list, the word A gives index
    // 0 instead of being ambiguous.
    if (full_count == 1) return full;
    if (full_count > 1) return -1;
    if (abbrev_count == 1) return abbrev;
    if (abbrev_count > 1) return -1;
    return -2;
}

}  // namespace pelhor
