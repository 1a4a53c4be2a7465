/*
 * Breaks answer lines into words, decodes numbers under a strict form and compares identifications
 * with questions. Words come out in fixed width, padded with blanks, and are stripped before they
 * are decoded or tested. Text lengths passed in are first cut to the size of the text, so the int&
 * arguments can come back smaller; positions count from 1, with 0 for none. Only the table TEPUIDW
 * outlives a call, and a compare that does not split depends on what the last one left there.
 */
#include "dialogue/parsing.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "dialogue/switches.h"
#include "services/format.h"

namespace pelhor {

// The identification words split last, 8 characters each; the next compare with split 1 overwrites
// them.
IdentTable TEPUIDW;

void IdentTable::reset() {
    for (auto& w : words) w = std::string(8, ' ');
    count = 0;
}

namespace {

// Cuts a length to the size of the text; a negative one passes unchanged and makes the loops that
// use it run zero times.
int lowered(int n, std::size_t size) {
    return std::min(n, static_cast<int>(size));
}

char upper_char(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// Squeezes runs of blanks to one within the first n characters, in place. Writing never overtakes
// reading, and the freed end is filled with blanks, so the size stays: "  A   B " with n 8 becomes
// "A B" and five blanks, significant_length 3.
void TEPUCMP(std::string& text, int& n, int& significant_length) {
    n = lowered(n, text.size());
    int out = 0;
    bool previous_blank = true;  // as if a blank preceded the text
    for (int i = 0; i < n; ++i) {
        // a tab separates as a blank does (kept, "10<tab>5" would read as one number)
        const char c = text[static_cast<std::size_t>(i)] == '\t' ? ' ' : text[static_cast<std::size_t>(i)];
        if (c == ' ' && previous_blank) continue;
        previous_blank = (c == ' ');
        text[static_cast<std::size_t>(out++)] = c;
    }
    const int kept = out;
    for (int i = out; i < n; ++i) text[static_cast<std::size_t>(i)] = ' ';
    significant_length = kept;
    if (kept > 0 && text[static_cast<std::size_t>(kept - 1)] == ' ') --significant_length;
}

// Splits at blanks and commas into at most max_words words, each padded or cut to word_length.
// Slots after word_count keep their old content, apart from the first, which is blank when no word
// is found.
void TEPUSPL(std::string_view text, int& n, std::span<std::string> words, int word_length, int& word_count,
             int max_words) {
    n = lowered(n, text.size());
    max_words = std::min(max_words, static_cast<int>(words.size()));
    const std::size_t wl = static_cast<std::size_t>(std::max(word_length, 0));
    word_count = 0;
    if (max_words > 0) words[0].assign(wl, ' ');
    bool between = true;
    bool after_comma = true;
    std::size_t fill = 0;  // characters in the current word
    auto open_word = [&]() -> bool {
        ++word_count;
        if (word_count > max_words) return false;
        words[static_cast<std::size_t>(word_count - 1)].assign(wl, ' ');
        fill = 0;
        return true;
    };
    bool storing = false;
    for (int i = 0; i < n; ++i) {
        // a tab separates words as a blank does
        const char c = text[static_cast<std::size_t>(i)] == '\t' ? ' ' : text[static_cast<std::size_t>(i)];
        if (between) {
            if (c == ',') {
                if (after_comma) {
                    if (word_count < max_words) open_word();
                    else word_count = max_words;
                    after_comma = false;
                } else {
                    after_comma = true;
                }
            } else if (c != ' ') {
                if (word_count < max_words) {
                    storing = open_word();
                    if (storing && fill < wl) words[static_cast<std::size_t>(word_count - 1)][fill++] = c;
                } else {
                    storing = false;  // words beyond the maximum are ignored
                }
                between = false;
            }
        } else {
            if (c == ' ') {
                between = true;
                // A comma after blanks belongs to the same separator: "1 , 3" gives two words, not
                // three.
                after_comma = false;
            } else if (c == ',') {
                between = true;
                after_comma = true;
            } else if (storing && fill < wl) {
                words[static_cast<std::size_t>(word_count - 1)][fill++] = c;
            }
        }
    }
}

// The first two positions of the character, 0 for one not found; callers cut an answer at first -
// 1 to drop its identification.
void TEPUCHP(std::string_view text, int& n, char character, int& first, int& second) {
    n = lowered(n, text.size());
    first = 0;
    second = 0;
    for (int i = 0; i < n; ++i) {
        if (text[static_cast<std::size_t>(i)] == character) {
            if (first == 0) {
                first = i + 1;
            } else {
                second = i + 1;
                return;
            }
        }
    }
}

void TEPUUPC(std::string& text, int length) {
    const int l = lowered(length, text.size());
    for (int i = 0; i < l; ++i) text[static_cast<std::size_t>(i)] = upper_char(text[static_cast<std::size_t>(i)]);
}

// Length without the trailing blanks, 0 for a blank text; a tab counts as a character here.
int TEPULEN(std::string_view text, int n) {
    for (int i = lowered(n, text.size()); i >= 1; --i)
        if (text[static_cast<std::size_t>(i - 1)] != ' ') return i;
    return 0;
}

// Truncates before comparing, so 2147483647.9 still fits, as 2147483647; infinity and NaN do not.
// It has to come before a cast to int, which is undefined outside the range.
bool integer_answer_fits(double real_value) {
    const double t = std::trunc(real_value);
    return std::isfinite(t) && t >= -2147483648.0 && t <= 2147483647.0;
}

namespace {

// The form of a number word (blanks around it passed over): an optional sign, digits with at most one
// point (a digit at least), and an optional exponent, E or D with an optional sign and digits only.
// Anything else (1E1.5, E1, 1E1E1, 1.5E1.9) is no number: read otherwise it would be another number.
// mantissa and exponent receive the two parts (exponent empty without one).
bool number_form(std::string_view w, std::string_view& mantissa, std::string_view& exponent) {
    // The word must be in upper case, as only E and D start an exponent. The two parts are views
    // into it, so its text must outlive them.
    const std::size_t first = w.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    w = w.substr(first, w.find_last_not_of(' ') - first + 1);
    std::size_t i = w[0] == '+' || w[0] == '-' ? 1 : 0;
    int digits = 0, points = 0;
    for (; i < w.size() && w[i] != 'E' && w[i] != 'D'; ++i) {
        if (w[i] == '.') ++points;
        else if (std::isdigit(static_cast<unsigned char>(w[i]))) ++digits;
        else return false;
    }
    if (digits == 0 || points > 1) return false;
    mantissa = w.substr(0, i);
    exponent = {};
    if (i == w.size()) return true;
    std::size_t k = i + 1;
    if (k < w.size() && (w[k] == '+' || w[k] == '-')) ++k;
    if (k == w.size()) return false;
    for (std::size_t j = k; j < w.size(); ++j)
        if (!std::isdigit(static_cast<unsigned char>(w[j]))) return false;
    exponent = w.substr(i + 1);
    return true;
}

}  // namespace

// status: 0 for a number, -1 for a blank word, 1 for one that is no number, 2 when n is outside 1
// to 50. Both values are written only with status 0. word is put in upper case as a whole, even
// beyond n.
void TEPUNUM(double& real_value, int& integer_value, std::string& word, int& n, int& status) {
    if (n < 1 || n > 50) {
        status = 2;
        return;
    }
    n = lowered(n, word.size());
    TEPUUPC(word, static_cast<int>(word.size()));
    const std::string w = word.substr(0, static_cast<std::size_t>(n));
    status = 0;
    if (TEPULEN(w, n) == 0) {
        status = -1;
        return;
    }
    std::string_view mantissa_text, exponent_text;
    double mantissa = 0.0;
    if (!number_form(w, mantissa_text, exponent_text) || !fmt::read_F(mantissa_text, 0, mantissa)) {
        status = 1;
        return;
    }
    double value = mantissa;
    if (!exponent_text.empty()) {
        // the digits of a longer exponent only push it further beyond the 38 it is taken as
        long long e = 0;
        const std::size_t sign = exponent_text[0] == '+' || exponent_text[0] == '-' ? 1 : 0;
        // Stops once e reaches 100000, so a long row of digits cannot overflow.
        for (std::size_t j = sign; j < exponent_text.size() && e < 100000; ++j) e = 10 * e + (exponent_text[j] - '0');
        double exponent = static_cast<double>(exponent_text[0] == '-' ? -e : e);
        if (exponent > 38.0) exponent = 38.0;
        // With this, 5E40 ends as 1.7E38 and 1E40 as 1E38.
        if (exponent == 38.0 && mantissa > 1.7) mantissa = 1.7;
        value = mantissa * std::pow(10.0, exponent);
    }
    if (!std::isfinite(value)) {
        status = 1;
        return;
    }
    real_value = value;
    // The fraction is cut, 3.7 giving 3, and a number too large for an int gives 0; a caller that
    // needs a true integer must test the real value as well.
    integer_value = integer_answer_fits(value) ? static_cast<int>(std::trunc(value)) : 0;
}

// Works on a copy, since TEPUNUM changes its word. A blank word or one over 50 characters is
// refused, and on failure the outputs stay as they were.
bool decode_number(std::string_view word, double& real_value, int& integer_value) {
    std::string w(word);
    const int len = TEPULEN(w, static_cast<int>(w.size()));
    if (len < 1 || len > 50) return false;
    int n = len;
    int status = 0;
    TEPUNUM(real_value, integer_value, w, n, status);
    return status == 0;
}

std::string squeezed(std::string_view text, int n) {
    std::string s(text);
    int l = 0;
    TEPUCMP(s, n, l);
    return s;
}

std::string word_text(const std::string& word) {
    return word.substr(0, static_cast<std::size_t>(TEPULEN(word, static_cast<int>(word.size()))));
}

namespace {

// Brings two number words to one form (".5" with "0.5", "-.5" with "-0.5"); both directions.
void align_number_form(std::string& a, const std::string& b) {
    // Changes a only when b is written with the leading 0; the cut keeps the word at the 8
    // characters of the table.
    if (a.size() >= 1 && a[0] == '.' && b.size() >= 1 && b[0] == '0') {
        a = ("0" + a).substr(0, 8);
    } else if (a.size() >= 2 && a[0] == '-' && a[1] == '.' && b.size() >= 2 && b[0] == '-' && b[1] == '0') {
        a = ("-0." + a.substr(2)).substr(0, 8);
    }
}

// Tells whether each identification word begins the question's word at the same place, case
// ignored and * fitting any word: PLOT fits PLOTTING, but PLOTTING does not fit PLOT. With limit,
// the identification switch sets how many words count, and at 0 or less everything is accepted;
// without it up to five count. No identification word, or a question with fewer words, is no
// match.
void compare_ident(bool limit, int split, std::string_view identification, int& n_identification,
                   std::string_view question, int& n_question, int& identical) {
    identical = 1;
    const int ident = TEPUSW[SW_IDENT];
    if (limit && ident <= 0) return;
    n_identification = lowered(n_identification, identification.size());
    n_question = lowered(n_question, question.size());
    identical = 0;
    if (split == 1) {
        int nn = n_identification;
        TEPUSPL(identification, nn, TEPUIDW.words, 8, TEPUIDW.count, 5);
    }
    int compare = limit ? std::min(TEPUIDW.count, ident) : std::min(TEPUIDW.count, 5);
    // The lowered count is stored, so a later compare without a split uses no more words than this
    // one.
    TEPUIDW.count = compare;
    if (compare <= 0) return;
    std::string qwords[5];
    int qcount = 0;
    int nq = n_question;
    TEPUSPL(question, nq, qwords, 8, qcount, 5);
    if (qcount < compare) return;
    identical = 1;
    for (int k = 0; k < compare; ++k) {
        std::string id = TEPUIDW.words[k];
        std::string q = qwords[k];
        if (word_text(id) == "*") continue;
        if (id.substr(0, 2) != q.substr(0, 2)) {
            align_number_form(id, q);
            align_number_form(q, id);
        }
        id.resize(8, ' ');
        q.resize(8, ' ');
        TEPUUPC(id, 8);
        TEPUUPC(q, 8);
        const std::size_t blank = id.find(' ');
        const std::size_t len = blank == std::string::npos ? id.size() : blank;
        if (q.compare(0, len, id, 0, len) != 0) {
            identical = 0;
            return;
        }
    }
}

}  // namespace

void TEPUIDC(int split, std::string_view identification, int& n_identification, std::string_view question,
             int& n_question, int& identical) {
    compare_ident(true, split, identification, n_identification, question, n_question, identical);
}

// Compares whatever the identification switch says, so MENU can match an answer to its options
// even with the switch at 0.
void TEPUIDM(int split, std::string_view identification, int& n_identification, std::string_view question,
             int& n_question, int& identical) {
    compare_ident(false, split, identification, n_identification, question, n_question, identical);
}

}  // namespace pelhor
