// Text records: a short text inside a word stream (packet and data-group names, TEXT and DATE
// records). Word 1 is the header, characters x 256 + words (the header included); then the
// characters, four to a word in reading order (the first character in the word's first byte in
// memory, which is also its first byte on the file), the last word filled with blanks. At most 80
// characters; the character count is the text's whole declared length, trailing blanks included.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace pelhor {

// Most characters a text record carries.
inline constexpr int TEXT_RECORD_CHARACTERS = 80;

// iop 1 packs text (its size() is its declared length; cut to 80 characters, and to what irec holds)
// into irec, setting nchar and nw. iop 2 unpacks irec into text (kept at its size(): the record's
// characters followed by blanks): nw and nchar from the header; a record whose counts do not agree,
// that holds more than 20 character words or more words than irec gives a blank text and nchar 0.
// Any other iop does nothing.
void TXCV00(std::string& text, int& nchar, std::span<std::int32_t> irec, int& nw, int iop);
// When file ifile was found byte-swapped, turns the character words of a record read from it back
// into reading order (the header, an integer, is right already) and returns the words of the record
// (the header's count, at most what irec holds); otherwise returns 0 and changes nothing.
int TXSW00(int ifile, std::span<std::int32_t> irec);

}  // namespace pelhor
