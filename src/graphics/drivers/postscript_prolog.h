// The fixed text that opens every PostScript plot file: encapsulated-PostScript header comments and
// the prolog, a dictionary of short procedures that everything written later calls.
#pragma once

#include <string>

namespace pelhor {

struct PrologSettings {
    std::string creator = "HALKO(KAVI-F)";
    std::string date;                 // the 24-character clock text
    std::string user = "?";
    bool colour = true;               // colour operators and images, else grey
    bool rotated = true;              // landscape drawing on a portrait sheet
    bool showpage = true;
    int margin_x = 20, margin_y = 25; // points
    int drawable_width = 791;         // points
    float pixel_size = 2.0f;          // image pixel size in device units
};

// The header comments and prolog, lines ended by LF, through "%%EndProlog".
std::string postscript_prolog(const PrologSettings& settings);

}  // namespace pelhor
