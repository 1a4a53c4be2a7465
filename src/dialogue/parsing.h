// Taking an answer line apart: squeezing blanks, splitting into words, finding a character, upper
// case, trimmed length, decoding a number, and comparing the identification words that a macro-file
// answer carries with the words of the question it is read for.
//
// Texts are fixed-length and blank-padded (a std::string whose size() is the declared length);
// positions count from 1. A working length n passed by reference is first lowered to the declared
// length, and the caller sees the lowered value.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pelhor {

// Squeezes the first n characters in place: a tab becomes a blank, leading blanks vanish and every
// run of blanks becomes one blank; the rest of the first n positions is blanked. significant_length: the characters kept,
// less a trailing blank.
void TEPUCMP(std::string& text, int& n, int& significant_length);

// Splits the first n characters into words separated by blanks (or tabs) and/or one comma (two commas with
// only blanks between them, or a leading comma, give an empty word). Each word found is stored
// blank-padded to word_length (longer words are cut); at most max_words words (and at most
// words.size()) are kept; word_count receives their number.
void TEPUSPL(std::string_view text, int& n, std::span<std::string> words, int word_length, int& word_count,
             int max_words);

// First and second position of a character within the first n characters (0 when absent).
void TEPUCHP(std::string_view text, int& n, char character, int& first, int& second);

// Letters a to z of the first `length` characters to upper case, in place.
void TEPUUPC(std::string& text, int length);

// Position of the last non-blank character among the first n characters, 0 when none.
int TEPULEN(std::string_view text, int n);

// Decodes a number word (first n characters, n in 1..50; the word is upper-cased in place; blanks
// around it passed over). A number is an optional sign, digits with at most one point (a digit at
// least) and an optional exponent: E or D, an optional sign and digits only; any other word (1E1.5,
// E1, 1E1E1) is not a number. status: 0 decoded, -1 blank, 1 not a number, 2 n outside 1..50. An
// exponent above 38 is taken as 38 and with exponent 38 a mantissa above 1.7 as 1.7. integer_value is the real value truncated
// toward zero when it lies in the 32-bit range, else 0 (see integer_answer_fits).
void TEPUNUM(double& real_value, int& integer_value, std::string& word, int& n, int& status);

// True when a decoded value can serve as an integer answer (its truncation lies in the 32-bit range);
// an integer answer outside it is refused like a word that is not a number.
bool integer_answer_fits(double real_value);

// Compares identification words with the first words of the question; identical 1 (yes) or 0.
// split 1 splits the identification anew into the shared table (at most 5 words of 8 characters);
// otherwise the words of the last split are used. TEPUIDC compares at most IDENT (switch 16) words
// and accepts everything when IDENT is 0 or less; TEPUIDM always compares up to 5 words.
void TEPUIDC(int split, std::string_view identification, int& n_identification, std::string_view question,
             int& n_question, int& identical);
void TEPUIDM(int split, std::string_view identification, int& n_identification, std::string_view question,
             int& n_question, int& identical);

// Helpers on top of the routines above.
// The squeezed copy of the first n characters of a text (n lowered to the text's size).
std::string squeezed(std::string_view text, int n);
// The word as a text without trailing blanks.
std::string word_text(const std::string& word);
// Decodes one word (any length) the way TEPUNUM does; false when it is not a number.
bool decode_number(std::string_view word, double& real_value, int& integer_value);

// The shared identification-word table (reset for tests).
struct IdentTable {
    std::string words[5];
    int count = 0;
    void reset();
};
extern IdentTable TEPUIDW;

}  // namespace pelhor
