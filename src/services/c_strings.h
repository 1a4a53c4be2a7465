// Zero-terminated texts for the argument library and the window shell. Every routine accepts a
// missing text (null) without error and gives its neutral result. A routine that returns a text
// returns new memory from std::malloc that the caller releases (StrFreeClear or std::free); null
// means the text was missing or memory ran out.
#pragma once

namespace pelhor {

// Length; 0 for a missing text.
int StrLenSafe(const char* text);
// A copy; null for a missing text or no memory.
char* StrCopyNew(const char* text);
// A copy of at most n characters, always terminated (n below 0 counts as 0).
char* StrCopyNewN(const char* text, int n);
// a followed by b; a copy of the other when one is missing; null when both are.
char* StrJoinNew(const char* a, const char* b);
// The variable becomes the join of its text and the given one, its old text released; nothing
// happens when either is missing (or memory runs out).
void StrAppendNew(char*& variable, const char* text);
// Releases the variable's text and sets the variable to null.
void StrFreeClear(char*& variable);
// 1 when the text is empty or only white space; 0 for a missing text or one with another character.
int StrIsBlank(const char* text);
// 1 when the text is missing or empty.
int StrIsEmpty(const char* text);
// A copy with a to z turned into A to Z; null for a missing text.
char* StrUpperNew(const char* text);
// 1 when both are present and equal.
int StrEqual(const char* a, const char* b);
// 1 when both are present and equal regardless of letter case.
int StrEqualNoCase(const char* a, const char* b);
// 1 when the first n characters are equal regardless of letter case, or both texts end at the same
// place before n; 0 otherwise or when one is missing.
int StrEqualNoCaseN(const char* a, const char* b, int n);
// 1 when the text is a real number: it begins with one of "0123456789.+-", a "d" or "D" counts as
// "e", the longest leading decimal number is converted and stored (also when the result is 0), and
// only white space follows it, the value lying strictly between minus and plus the largest double.
int ParseRealText(const char* text, double& value);
// 1 when ParseRealText accepts the text and the value is a whole number strictly between
// -2147483647 and 2147483647; the value is then stored. 0 otherwise (value left as it was).
int ParseIntText(const char* text, int& value);
// n pointer-sized words, all zero; null for n below 1 or no memory. Release with std::free.
void** AllocPtrArray(int n);
// -1 when the word is the whole keyword; the keyword's length when the word abbreviates it; 0
// otherwise. Letter case is ignored; a hyphen in the word (not its first character) stands for the
// rest of the keyword's current hyphen-separated part, unless the keyword holds a blank. The keyword
// "EXIT" is never matched by a shorter word.
int AbbrevMatch(const char* keyword, const char* word);
// The index (from 0) of the keyword the word matches: a full match wins over abbreviations; -1 when
// ambiguous (two full matches, or no full match and several abbreviations); -2 when nothing matches
// or an argument is missing.
int MatchKeywordList(const char* const* keywords, int count, const char* word);

}  // namespace pelhor
