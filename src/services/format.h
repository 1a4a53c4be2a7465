// Record formatting and number reading by the classic edit descriptors: In, Fw.d, Ew.d (with the
// scale factor kP), Gw.d, Aw, nX. Every printout and file record of the program is built from these
// pieces, so a column layout written as "(1X,A,I5,F10.3)" becomes
//     X(1) + A(text) + I(n, 5) + F(v, 10, 3)
// A value that does not fit its field gives w asterisks, as the edit rules require.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pelhor::fmt {

// Iw (Iw.m: at least m digits, with leading zeros).
std::string I(long long value, int w, int m = 1);
// Fw.d; with scale factor k the value is multiplied by 10^k (kPFw.d).
std::string F(double value, int w, int d, int k = 0);
// Fw.d where the value fits in w columns; else the value with d decimals in as many columns as it
// needs (no asterisks): a printout keeps every value its formats accept readable.
std::string F_wide(double value, int w, int d);
// Ew.d (Ew.dEe with e exponent digits); mantissa "0.ddd" for k = 0, k digits before the point for
// kPEw.d (1PE13.5 of 123.45 is "  1.23450E+02").
std::string E(double value, int w, int d, int k = 0, int e = 0);
// Gw.d (Gw.dEe): fixed form with d significant digits and 4 (e+2) trailing blanks when
// 0.1 <= |value| < 10^d after rounding, else the E form; w asterisks when the fixed part overflows.
std::string G(double value, int w, int d, int e = 0);
// Aw: the text right-aligned in w columns when shorter, its first w characters when longer.
std::string A(std::string_view text, int w);
// A: the text as it stands.
inline std::string A(std::string_view text) { return std::string(text); }
// nX: n blanks.
inline std::string X(int n) { return std::string(n > 0 ? static_cast<std::size_t>(n) : 0, ' '); }
// Lw: T or F right-aligned.
std::string L(bool value, int w);
// A number in the fewest characters, to seven significant digits ("20000", "1e+30", "-0.5"): an
// answer named in a message when the typed text is no longer at hand.
std::string brief(double value);

// Reading a fixed field (columns counted from 1, the field may run past the end of the record:
// the missing part reads as blanks). Blanks are ignored (an all-blank field is 0). A real field
// without a decimal point takes d implied decimals. Returns false on a conversion error.
std::string_view field(std::string_view record, int column, int width);
bool read_I(std::string_view field, long long& value);
bool read_F(std::string_view field, int d, double& value);

}  // namespace pelhor::fmt

namespace pelhor {

// Free-format (list-directed) number reading of one text. Values are separated by blanks, commas or
// line ends; "r*c" repeats c r times, "r*" skips r values, two commas in a row skip one value, and a
// slash ends the list. Skipped values stay as they were. On return `count` is the number of values
// consumed (read or skipped) and `ended` tells whether a slash ended the list.
// Returns 0, or IOS_LIST_SYNTAX (59) on a word that is not a number.
struct ListRead {
    int count = 0;
    bool ended = false;
};
int list_read(std::string_view text, std::span<double> values, ListRead& state);
// The same for integers: a real value is refused.
int list_read(std::string_view text, std::span<long long> values, ListRead& state);

// Parses one number word in the forms list-directed reading accepts ("12", "-1.5", "1E3", "1.5D-2",
// ".5", "3."). Returns false for anything else.
bool parse_real(std::string_view word, double& value);
bool parse_integer(std::string_view word, long long& value);

}  // namespace pelhor
