#include "datafile/text_record.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "datafile/catalogue.h"

namespace pelhor {

namespace {

// The word count of a header: its low 8 bits, negative for a negative header (the remainder of a
// division truncating toward zero).
int header_words(std::int32_t header) { return header % 256; }

// The characters of a record as a line, blank past the text (on the stack: converting a record
// allocates nothing).
using Line = std::array<char, 132>;

std::uint32_t reversed(std::uint32_t u) {
    return (u >> 24) | ((u >> 8) & 0xff00u) | ((u << 8) & 0xff0000u) | (u << 24);
}

}  // namespace

void TXCV00(std::string& text, int& nchar, std::span<std::int32_t> irec, int& nw, int iop) {
    if (iop == 1) {
        if (irec.size() < 2) {  // not even a header and one word: nothing fits
            nchar = 0;
            nw = 0;
            return;
        }
        const int room = static_cast<int>(std::min<std::size_t>(irec.size() - 1, 20)) * 4;
        nchar = std::min({static_cast<int>(std::min<std::size_t>(text.size(), 1000)), TEXT_RECORD_CHARACTERS, room});
        nw = (nchar - 1) / 4 + 2;
        irec[0] = nchar * 256 + nw;
        Line line;
        line.fill(' ');
        std::memcpy(line.data(), text.data(), static_cast<std::size_t>(nchar));
        std::memcpy(&irec[1], line.data(), static_cast<std::size_t>(nw - 1) * 4);
    } else if (iop == 2) {
        if (irec.empty()) {
            nchar = 0;
            nw = 0;
            text.assign(text.size(), ' ');
            return;
        }
        nw = header_words(irec[0]);
        nchar = irec[0] / 256;
        const bool valid = nchar >= 1 && nw >= 2 && nw - 1 <= nchar && nchar <= 4 * (nw - 1) && nw - 1 <= 20 &&
                           static_cast<std::size_t>(nw) <= irec.size();
        Line line;
        line.fill(' ');
        if (valid) {
            std::memcpy(line.data(), &irec[1], static_cast<std::size_t>(nw - 1) * 4);
        } else {
            nchar = 0;
        }
        // the text keeps its length: the line's characters, blanks past them
        const std::size_t n = std::min(text.size(), line.size());
        std::copy_n(line.begin(), n, text.begin());
        std::fill(text.begin() + static_cast<std::ptrdiff_t>(n), text.end(), ' ');
    }
}

int TXSW00(int ifile, std::span<std::int32_t> irec) {
    if (irec.empty() || ISWP00(0, ifile) <= 0) return 0;
    const int nw = std::clamp(header_words(irec[0]), 0, static_cast<int>(std::min<std::size_t>(irec.size(), 256)));
    for (int i = 1; i < nw; ++i) irec[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(reversed(static_cast<std::uint32_t>(irec[static_cast<std::size_t>(i)])));
    return nw;
}

}  // namespace pelhor
