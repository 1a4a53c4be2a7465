// Keyword matching and number decoding on fixed-length, blank-padded texts (TRMLEN is in text.h).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pelhor {

// Converts the text in place: the mode "Upper" (its first letter U in either case) turns a to z into A
// to Z; any other mode leaves the text as it is.
void CASCNV(std::string& text, std::string_view mode);

// The number (1..count) of the keyword the answer denotes. Letters compare regardless of case; an answer
// abbreviates a keyword when it abbreviates each of its "-"-separated parts ("L-C" and "LIN-CHAR" for
// LINE-CHARACTERISTIC), and an answer that begins with a whole keyword and goes on denotes it too. The
// first keyword equal to the answer wins at once; otherwise one candidate gives its number, several give
// minus their count, none gives 0. count is limited to keywords.size().
int KEYMAT(std::string_view answer, std::span<const std::string> keywords, int count);
int KEYMAT(std::string_view answer, std::span<const std::string_view> keywords, int count);

// The value of the text read as a real number in the classic fixed-field form (blanks ignored, an
// exponent with E or D or a signed exponent alone, e.g. "1.5-3"). status: 0 (a blank text gives 0.0),
// -3 when the text holds no digit, or the I/O error number of the failed conversion (64); the value is
// then 0.0. A value beyond the range of a double is a conversion error.
double STRREA(std::string_view text, int& status);
// The value of the text as an integer: STRREA's status is passed on (result 0); otherwise the value
// truncated toward zero with status -2 when it had a fraction, 0 when not; beyond 2147483647 in size
// the result is 2147483647 with the value's sign and status -1.
int STRINT(std::string_view text, int& status);

}  // namespace pelhor
