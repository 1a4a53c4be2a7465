/*
 * Carries the rules for blank-padded fields. LENTRM finds where the significant text ends, and the
 * trimming routines build on it; fixed cuts or pads, and assign_fixed applies it at a field's
 * present size. The trimming routines that return views point into the caller's text, which must
 * outlive them.
 */
#include "services/text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace pelhor {

namespace {

bool insignificant(char c) { return c == ' ' || c == '\0'; }

char upper_char(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

int LENTRM(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && insignificant(text[n - 1])) --n;
    return static_cast<int>(n);
}

int TRMLEN(std::string_view text) { return LENTRM(text); }

std::string_view trimmed(std::string_view text) {
    return text.substr(0, static_cast<std::size_t>(LENTRM(text)));
}

std::string_view stripped(std::string_view text) {
    text = trimmed(text);
    // For an empty text the search gives npos; the minimum turns that into 0 characters to remove.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return text;
}

char* FStrToC(const char* text, int length) {
    if (length < 0) length = 0;
    std::size_t n = static_cast<std::size_t>(length);
    // Stopping at 1 keeps the first character even when it is blank: "AB  " gives "AB", four
    // blanks give one.
    if (text) {
        while (n > 1 && insignificant(text[n - 1])) --n;
    } else if (n > 1) {
        n = 1;
    }
    char* copy = static_cast<char*>(std::malloc(n + 1));
    if (!copy) return nullptr;
    if (text) std::memcpy(copy, text, n);
    else std::memset(copy, ' ', n);
    copy[n] = '\0';
    return copy;
}

char* FStrToC(std::string_view text) {
    return FStrToC(text.data(), static_cast<int>(text.size()));
}

int CStrToF(const char* text, int length, std::string& field) {
    field.assign(length > 0 ? static_cast<std::size_t>(length) : 0, ' ');
    return CStrToF(text, field);
}

int CStrToF(const char* text, std::string& field) {
    const std::size_t length = field.size();
    // The field is blanked before the text is read, so the text must not lie inside the field.
    field.assign(length, ' ');
    if (!text) return 0;
    const std::size_t n = std::strlen(text);
    if (n > length) {
        field.replace(0, length, text, length);
        return 1;
    }
    field.replace(0, n, text, n);
    return 0;
}

void UPCSIP(std::string& text) {
    for (char& c : text) c = upper_char(c);
}

void UPCSIP(std::string& text, int length) {
    std::size_t n = length > 0 ? static_cast<std::size_t>(length) : 0;
    if (n > text.size()) n = text.size();
    for (std::size_t i = 0; i < n; ++i) text[i] = upper_char(text[i]);
}

std::string fixed(std::string_view text, std::size_t length) {
    std::string f(text.substr(0, length));
    f.resize(length, ' ');
    return f;
}

// fixed builds a new string before the assignment, so the text may be a view of the field itself.
void assign_fixed(std::string& field, std::string_view text) { field = fixed(text, field.size()); }

std::string upper(std::string_view text) {
    std::string u(text);
    UPCSIP(u);
    return u;
}

bool same_padded(std::string_view a, std::string_view b) {
    // With the longer text in a, its surplus must be all blanks: "PUT" equals "PUT  ". A trailing
    // NUL counts as a difference here, unlike in LENTRM.
    if (a.size() < b.size()) std::swap(a, b);
    if (a.substr(0, b.size()) != b) return false;
    for (std::size_t i = b.size(); i < a.size(); ++i)
        if (a[i] != ' ') return false;
    return true;
}

}  // namespace pelhor
