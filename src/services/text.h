// Fixed-length texts: the program's routines hold texts as blank-padded fields of a declared length
// (a std::string whose size() is that length). Trailing blanks and NUL characters never count.
// The shell and the argument library work on zero-terminated texts; FStrToC and CStrToF convert at
// that boundary.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pelhor {

// Length of the text without its trailing blanks and NUL characters; 0 for a text of only blanks
// and NULs.
int LENTRM(std::string_view text);
// Position (from 1) of the last character that is neither a blank nor a NUL; 0 when there is none.
int TRMLEN(std::string_view text);

// A new zero-terminated copy of the first `length` characters of a fixed-length text without its
// trailing blanks, but at least its first character (a blank field of length n > 0 gives a text
// holding one blank; length 0 an empty text). Allocated with std::malloc: the caller releases it with
// std::free (or StrFreeClear). Null when memory is exhausted. A null text counts as blanks.
char* FStrToC(const char* text, int length);
char* FStrToC(std::string_view text);
// Copies a zero-terminated text into a fixed-length field of `length` characters, blank-padded.
// Returns 1 when the text was longer than the field and was cut, else 0; a null text gives a blank
// field and 0. The field's size() becomes `length` (negative counts as 0).
int CStrToF(const char* text, int length, std::string& field);
// The same, keeping the field's present size() as its length.
int CStrToF(const char* text, std::string& field);

// Letters a to z of the text (or of its first `length` characters) to upper case, in place; every
// other character stays as it is.
void UPCSIP(std::string& text);
void UPCSIP(std::string& text, int length);

// Helpers for fixed-length texts.
// The significant part of a text (trailing blanks and NULs removed).
std::string_view trimmed(std::string_view text);
// The text without its leading blanks and its trailing blanks and NULs.
std::string_view stripped(std::string_view text);
// A field of `length` characters holding the text, cut or blank-padded.
std::string fixed(std::string_view text, std::size_t length);
// Puts the text into the field, cut or blank-padded to the field's present size().
void assign_fixed(std::string& field, std::string_view text);
// Upper-case copy (letters a to z only).
std::string upper(std::string_view text);
// True when the two texts are equal once the shorter one is padded with blanks (letter case counts).
bool same_padded(std::string_view a, std::string_view b);

}  // namespace pelhor
