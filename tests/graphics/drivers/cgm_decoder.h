// A reader of the metafiles the CGM driver writes, in the three encodings, written from ISO 8632
// parts 2-4 for the elements the driver uses (no Debian tool reads the character encoding).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pelhor::test {

struct CgmElement {
    std::string name;                // the clear-text keyword: "Line", "BegPic", ...
    std::vector<double> numbers;     // integers, reals, point coordinates, colour components in order
    std::vector<std::string> texts;  // strings, and enumeration names of the clear text
};

// Decodes a whole metafile of encoding 2 (character), 3 (binary) or 4 (clear text). Points of the
// character encoding's point lists come back absolute. The defaults replacement appears as the
// elements "BegMF_Defaults", its contents, "EndMF_Defaults". A malformed file gives the elements
// before the fault and sets `error`.
std::vector<CgmElement> decode_cgm(const std::string& bytes, int encoding, std::string& error);

// The names of the elements in order, blank-separated (for compact checks).
std::string cgm_names(const std::vector<CgmElement>& elements);

}  // namespace pelhor::test
