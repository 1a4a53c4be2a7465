/*
 * Turns the elements of a metafile into the bytes of one of three encodings. A caller puts the
 * typed parameters between begin and end: the parameter methods append to params_, and end moves
 * the finished element to staged_, or to defaults_ while a binary defaults replacement is being
 * collected. Staged bytes leave for the channel at an element end once more than 288 have
 * gathered, or when write_out is called, so a caller must finish with write_out. start comes
 * first, as it fixes the encoding by which the other methods branch.
 */
#include "graphics/drivers/cgm_encoding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "platform/system.h"
#include "services/format.h"

namespace pelhor {

namespace {

constexpr std::size_t WRITE_OUT_ABOVE = 288;
constexpr std::uint8_t ESC = 0x1B;
constexpr std::size_t MAX_STRING = 254;
// The length word has 15 bits for the count, since bit 15 flags a further partition; an even size
// needs no padding byte between partitions.
constexpr std::size_t PARTITION = 32766;  // the longest partition of a binary element, kept even

// Clear-text keywords by class and identifier (identifier 1 first).
const std::array<std::vector<std::string_view>, 8> keywords{{
    {"Beg_MF", "End_MF", "BegPic", "BegPicBody", "EndPic"},
    {"MF_Version", "MF_Desc", "VDC_Type", "INTEGER_Prec", "REAL_Prec", "INDEX_Prec", "ColrPrec", "ColrIndexPrec",
     "MaxColrIndex", "ColrValueExt", "MF_ElemList", "BegMF_Defaults", "FontList", "CharSetList", "CharCoding"},
    {"ScaleMode", "ColrMode", "LineWidthMode", "MarkerSizeMode", "EdgeWidthMode", "VDC_Ext", "BackColr"},
    {"VDC_IntegerPrec", "VDC_RealPrec", "AUX_Colr", "Transparency", "ClipRect", "Clip"},
    {"Line", "DisjtLine", "Marker", "Text", "RestrText", "ApndText", "Polygon", "PolygonSet", "CellArray", "GDP",
     "Rect", "Circle", "Arc3pt", "Arc3ptClose", "ArcCtr", "ArcCtrClose", "Ellipse", "EllipArc", "EllipArcClose"},
    {"LineIndex", "LineType", "LineWidth", "LineColr", "MarkerIndex", "MarkerType", "MarkerSize", "MarkerColr",
     "TextIndex", "TextFontIndex", "TextPrec", "CharExpan", "CharSpace", "TextColr", "CharHeight", "CharOri",
     "TextPath", "TextAlign", "CharSetIndex", "AltCharSetIndex", "FillIndex", "IntStyle", "FillColr", "HatchIndex",
     "PatIndex", "EdgeIndex", "EdgeType", "EdgeWidth", "EdgeColr", "EdgeVis", "FillRefPt", "PatTable", "PatSize",
     "ColrTable", "ASF"},
    {"ESCAPE"},
    {"Message", "ApplData"},
}};

// The opcode of the character encoding, one or two bytes.
std::vector<std::uint8_t> character_opcode(int c, int i, bool defaults_close) {
    auto two = [](int a, int b) { return std::vector<std::uint8_t>{static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)}; };
    switch (c) {
    case 0:
    case 2:
    case 3: return two(0x30 + c, 0x1F + i);
    case 1:
        // Element 12 of class 1 has separate opcodes for its opening and its close, so the
        // identifiers after it move up by one: 11 ends in 0x2A, 13 in 0x2D.
        if (i == 12) return two(0x31, defaults_close ? 0x2C : 0x2B);
        return two(0x31, i <= 11 ? 0x1F + i : 0x20 + i);
    case 4:
        // The first eleven primitives take a single byte, 0x20 to 0x2A; from 12 on the prefix 0x34
        // comes first and the count starts again at 0x20.
        if (i <= 11) return {static_cast<std::uint8_t>(0x1F + i)};
        return two(0x34, 0x14 + i);
    case 5:
        // The attributes lie in four runs with gaps between: 1-8 from 0x20 and 9-20 from 0x30
        // after the prefix 0x35, 21-33 from 0x20 and 34 on from 0x30 after 0x36.
        if (i <= 8) return two(0x35, 0x1F + i);
        if (i <= 20) return two(0x35, 0x27 + i);
        if (i <= 33) return two(0x36, 0x0B + i);
        return two(0x36, 0x0E + i);
    case 6: return i < 0 ? two(0x37, 0x30) : two(0x37, 0x1F + i);
    default: return two(0x37, 0x20 + i);
    }
}

std::string real_text(float x) { return fmt::E(x, 11, 5); }

}  // namespace

std::string_view cgm_keyword(int c, int i) {
    if (c < 0 || c > 7) return {};
    const auto& list = keywords[static_cast<std::size_t>(c)];
    // Identifiers count from 1 while the list counts from 0; a number outside the list gives an
    // empty view.
    if (i < 1 || static_cast<std::size_t>(i) > list.size()) return {};
    return list[static_cast<std::size_t>(i - 1)];
}

// Replacing the whole object drops staged bytes, unfinished parameters and an open defaults
// section, so the bytes of an earlier metafile have to be written out before this.
void CgmWriter::start(int channel, int encoding) {
    *this = CgmWriter{};
    channel_ = channel;
    encoding_ = encoding;
}

void CgmWriter::begin(int c, int i) {
    c_ = c;
    i_ = i;
    relative_ = false;
    params_.clear();
    // The binary encoding writes nothing here, because its header holds the parameter length,
    // known at the end; the class and identifier are kept for it.
    if (encoding_ == CGM_CHARACTER) {
        const auto op = character_opcode(c, i, false);
        params_.insert(params_.end(), op.begin(), op.end());
    } else if (encoding_ == CGM_CLEAR_TEXT) {
        record(" " + std::string(cgm_keyword(c, i)));
    }
}

void CgmWriter::end() {
    if (encoding_ == CGM_CHARACTER) {
        put(0x0A);
        stage(params_);
    } else if (encoding_ == CGM_CLEAR_TEXT) {
        record(" ;");
        stage(params_);
    } else {
        std::vector<std::uint8_t> element;
        binary_element(c_, i_, params_, element);
        if (in_defaults_)
            defaults_.insert(defaults_.end(), element.begin(), element.end());
        else
            stage(element);
    }
    params_.clear();
    if (!in_defaults_ && staged_.size() > WRITE_OUT_ABOVE) write_out();
}

// Binary element: a 16-bit header c·4096 + i·32 + length. Short parameter lists (below 31 bytes)
// follow a no-operation element 00 00, so that every element takes the four header bytes the long
// form needs; longer ones carry 31 and a 16-bit length word (bit 15 set while partitions follow).
// An odd parameter count is padded with one 0 byte.
void CgmWriter::binary_element(int c, int i, std::span<const std::uint8_t> params,
                               std::vector<std::uint8_t>& out) const {
    const int head = c * 4096 + i * 32;
    auto word = [&](int v) {
        out.push_back(static_cast<std::uint8_t>((v >> 8) & 255));
        out.push_back(static_cast<std::uint8_t>(v & 255));
    };
    // The defaults replacement takes the long form even when short. In the short form 8 bytes of
    // parameters for class 4, identifier 1 give 00 00 40 28: 4·4096 + 32 + 8 = 0x4028.
    const bool long_form = params.size() >= 31 || (c == 1 && i == 12);
    if (!long_form) {
        word(0);
        word(head + static_cast<int>(params.size()));
        out.insert(out.end(), params.begin(), params.end());
        if (params.size() % 2 != 0) out.push_back(0);
        return;
    }
    word(head + 31);
    std::size_t done = 0;
    // Runs at least once, so an empty defaults section still gets its length word of 0. With 40000
    // bytes the first length word is 0xFFFE, 32766 with the flag, and the second 0x1C42 for the
    // remaining 7234.
    do {
        const std::size_t n = std::min(PARTITION, params.size() - done);
        const bool more = done + n < params.size();
        word(static_cast<int>(n) | (more ? 0x8000 : 0));
        out.insert(out.end(), params.begin() + static_cast<std::ptrdiff_t>(done),
                   params.begin() + static_cast<std::ptrdiff_t>(done + n));
        if (n % 2 != 0) out.push_back(0);
        done += n;
    } while (done < params.size());
}

void CgmWriter::word16(int v) {
    // Values beyond 16 bits saturate instead of wrapping; negative ones go out in two's
    // complement, -2 as FF FE.
    v = std::clamp(v, -32768, 32767);
    const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
    put(static_cast<std::uint8_t>(u >> 8));
    put(static_cast<std::uint8_t>(u & 255));
}

// The basic format of the character encoding: 5-bit groups, most significant first, the sign in the
// first byte (0x10) and 0x20 on every byte that another byte of the number follows.
void CgmWriter::basic_integer(std::uint64_t magnitude, bool negative, int groups) {
    std::vector<int> g(static_cast<std::size_t>(groups));
    for (int k = 0; k < groups; ++k) g[static_cast<std::size_t>(k)] = static_cast<int>((magnitude >> (5 * k)) & 31);
    // The first byte keeps its bit 4 for the sign, so a top group above 15 needs an extra zero
    // group before it: -20 becomes the groups 0 and 20, coded 0x70 0x54.
    if (g.back() > 15) g.push_back(0);
    for (std::size_t k = g.size(); k-- > 0;) {
        int b = 0x40 + g[k];
        if (k == g.size() - 1 && negative) b += 0x10;
        if (k > 0) b += 0x20;
        put(static_cast<std::uint8_t>(b));
    }
}

void CgmWriter::integer(int v) {
    if (encoding_ == CGM_CHARACTER) {
        // Widening before the negation keeps the most negative int from overflowing.
        const auto m = static_cast<std::uint64_t>(v < 0 ? -static_cast<long long>(v) : v);
        int groups = 1;
        while (groups < 7 && (m >> (5 * groups)) != 0) ++groups;
        basic_integer(m, v < 0, groups);
    } else if (encoding_ == CGM_BINARY) {
        word16(v);
    } else {
        record("    " + fmt::I(v, 6));
    }
}

void CgmWriter::integers(std::span<const int> v) {
    if (encoding_ != CGM_CLEAR_TEXT) {
        for (int x : v) integer(x);
        return;
    }
    for (std::size_t k = 0; k < v.size(); k += 8) {
        std::string line = "  ";
        for (std::size_t j = k; j < std::min(v.size(), k + 8); ++j) line += "  " + fmt::I(v[j], 6);
        record(line);
    }
}

void CgmWriter::enumeration(int v, std::string_view name) {
    if (encoding_ == CGM_CLEAR_TEXT)
        record("    " + std::string(name));
    else
        integer(v);
}

void CgmWriter::real(float x) {
    // A NaN or an infinity cannot be converted to an integer below, so it is coded as 0.
    if (!std::isfinite(x)) x = 0.0f;
    if (encoding_ == CGM_CHARACTER) {
        // the fixed-point value with 16 fraction bits, coded like an integer of up to 7 groups
        const double limit = std::ldexp(1.0, 35) - 1.0;
        // Cut toward zero and capped at 35 bits, the room of seven groups. 1.5 becomes 98304,
        // whose groups 3, 0, 0, 0 go out as 0x63 0x60 0x60 0x40.
        const auto V = static_cast<std::uint64_t>(std::min(std::trunc(std::fabs(static_cast<double>(x)) * 65536.0), limit));
        int groups = 1;
        while (groups < 7 && (V >> (5 * groups)) != 0) ++groups;
        basic_integer(V, x < 0.0f, groups);
    } else if (encoding_ == CGM_BINARY) {
        // 32-bit fixed point: the whole part floor(x) and the fraction, 16 bits each
        const double v = std::clamp(static_cast<double>(x), -32768.0, 32767.0);
        // The floor keeps the fraction non-negative for negative values too: -1.25 is -2 + 0.75,
        // written FF FE C0 00.
        const double whole = std::floor(v);
        word16(static_cast<int>(whole));
        const auto fraction = static_cast<std::uint32_t>(std::trunc((v - whole) * 65536.0));
        put(static_cast<std::uint8_t>((fraction >> 8) & 255));
        put(static_cast<std::uint8_t>(fraction & 255));
    } else {
        record("    " + real_text(x));
    }
}

void CgmWriter::ieee_real(float x) {
    // Unlike real, the binary branch below passes the bits as they are, so NaN and infinity are
    // neither replaced nor clamped.
    if (encoding_ != CGM_BINARY) {
        real(x);
        return;
    }
    const auto u = std::bit_cast<std::uint32_t>(x);
    for (int shift = 24; shift >= 0; shift -= 8) put(static_cast<std::uint8_t>((u >> shift) & 255));
}

void CgmWriter::point(float x, float y) {
    if (encoding_ == CGM_CLEAR_TEXT) {
        record("    (" + real_text(x) + "," + real_text(y) + ")");
        return;
    }
    if (relative_) {
        real(x - last_x_);
        real(y - last_y_);
    } else {
        real(x);
        real(y);
    }
    last_x_ = x;
    last_y_ = y;
}

void CgmWriter::points(std::span<const float> xy) {
    // A trailing x without its y is left out. In the character encoding (10, 10), (12, 9) is coded
    // as 10, 10, 2, -1.
    for (std::size_t k = 0; k + 1 < xy.size(); k += 2) {
        // the character encoding gives every point after the first as its step from the one before
        relative_ = encoding_ == CGM_CHARACTER && k > 0;
        point(xy[k], xy[k + 1]);
    }
    relative_ = false;
}

void CgmWriter::colour(int r, int g, int b) {
    r = std::clamp(r, 0, 255);
    g = std::clamp(g, 0, 255);
    b = std::clamp(b, 0, 255);
    if (encoding_ == CGM_CHARACTER) {
        // six bits a byte, two bit levels of red, green and blue, the highest levels first
        for (int k = 0; k < 4; ++k) {
            const int hi = 7 - 2 * k, lo = 6 - 2 * k;
            // Pure red sets the highest and the third lowest of the six bits in each byte, 0x24,
            // and so gives 0x64 four times.
            const int bits = ((r >> hi) & 1) << 5 | ((g >> hi) & 1) << 4 | ((b >> hi) & 1) << 3 | ((r >> lo) & 1) << 2 |
                             ((g >> lo) & 1) << 1 | ((b >> lo) & 1);
            put(static_cast<std::uint8_t>(0x40 + bits));
        }
    } else if (encoding_ == CGM_BINARY) {
        put(static_cast<std::uint8_t>(r));
        put(static_cast<std::uint8_t>(g));
        put(static_cast<std::uint8_t>(b));
    } else {
        record("    " + fmt::I(r, 3) + "," + fmt::I(g, 3) + "," + fmt::I(b, 3));
    }
}

void CgmWriter::string(std::string_view s) {
    // The cut at 254 keeps the length in the single count byte of the binary form; it is made
    // before quotes are doubled, so clear text can run longer.
    s = s.substr(0, std::min(s.size(), MAX_STRING));
    if (encoding_ == CGM_CHARACTER) {
        put(ESC);
        put('X');
        for (char ch : s) put(static_cast<std::uint8_t>(ch));
        put(ESC);
        put('\\');
    } else if (encoding_ == CGM_BINARY) {
        put(static_cast<std::uint8_t>(s.size()));
        for (char ch : s) put(static_cast<std::uint8_t>(ch));
    } else {
        // a quote inside the text is written twice, as the clear text reads it
        std::string text = "    \"";
        for (char ch : s) {
            text += ch;
            if (ch == '"') text += ch;
        }
        record(text + "\"");
    }
}

void CgmWriter::character_escape_end() {
    if (encoding_ != CGM_CHARACTER) return;
    put(ESC);
    put('\\');
}

void CgmWriter::begin_defaults() {
    if (encoding_ == CGM_CHARACTER) {
        params_ = character_opcode(1, 12, false);
        put(0x0A);
        stage(params_);
        params_.clear();
    } else if (encoding_ == CGM_CLEAR_TEXT) {
        params_.clear();
        record(" BegMF_Defaults");
        stage(params_);
        params_.clear();
    } else {
        // The binary form wraps its contents in one element whose length comes first, so end
        // collects them in defaults_ until end_defaults.
        defaults_.clear();
    }
    in_defaults_ = true;
}

void CgmWriter::end_defaults() {
    in_defaults_ = false;
    params_.clear();
    if (encoding_ == CGM_CHARACTER) {
        params_ = character_opcode(1, 12, true);
        put(0x0A);
        stage(params_);
    } else if (encoding_ == CGM_CLEAR_TEXT) {
        record(" EndMF_Defaults");
        record(" ;");
        stage(params_);
    } else {
        std::vector<std::uint8_t> element;
        binary_element(1, 12, defaults_, element);
        stage(element);
        defaults_.clear();
    }
    params_.clear();
    // Catches up on the write that end held back during the defaults.
    if (staged_.size() > WRITE_OUT_ABOVE) write_out();
}

void CgmWriter::record(const std::string& text) {
    for (char ch : text) put(static_cast<std::uint8_t>(ch));
    put('\n');
}

void CgmWriter::stage(std::span<const std::uint8_t> bytes) { staged_.insert(staged_.end(), bytes.begin(), bytes.end()); }

void CgmWriter::write_out() {
    if (staged_.empty()) return;
    // Without a channel the bytes are discarded, so the stage does not grow. Each byte travels in
    // a word of its own.
    if (channel_ >= 0) {
        std::vector<std::int32_t> words(staged_.begin(), staged_.end());
        WriteCharWords(channel_, words, static_cast<int>(words.size()));
    }
    staged_.clear();
}

}  // namespace pelhor
