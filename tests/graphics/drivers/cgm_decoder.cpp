/*
 * Turns the bytes of a metafile into a flat list of named elements with their numbers and strings,
 * whichever of the three encodings they use. decode_cgm picks the reader. The character and binary
 * readers split the input into class/identifier pairs, look each pair up in the shared signatures
 * table, and walk the signature letters to fill a CgmElement. Clear text needs no table, because
 * its lines already carry the keywords and show the kind of each value. All three report through
 * the caller's error string, and in the two table-driven readers a non-empty string also stops
 * decoding, so it must be empty when they start.
 */
#include "cgm_decoder.h"

#include <bit>
#include <cstring>
#include <map>
#include <sstream>
#include <utility>

namespace pelhor::test {

namespace {

// Parameter signatures: i integer/index, e enumeration, r real, f the scale factor (binary: IEEE
// float), p point, c direct colour, s string; upper case repeats to the end: L points, C colours,
// I integers, S (enumeration, string) pairs.
struct Signature {
    // Spelled exactly like the clear text keyword, since clear_text takes names straight from its
    // input and the same comparisons have to hold for every encoding.
    const char* name;
    // Kept apart from the binary signature because some elements differ between the encodings:
    // REAL_Prec has four values here and three in binary, and MF_ElemList is a string here but
    // three integers there.
    const char* character;
    const char* binary;
};

// The key is (element class, element identifier). Class 1 identifier 12, the defaults replacement,
// has no entry because both readers handle it before the lookup; any other pair missing here ends
// decoding with "unknown element".
const std::map<std::pair<int, int>, Signature>& signatures() {
    static const std::map<std::pair<int, int>, Signature> table{
        {{0, 1}, {"Beg_MF", "s", "s"}},
        {{0, 2}, {"End_MF", "", ""}},
        {{0, 3}, {"BegPic", "s", "s"}},
        {{0, 4}, {"BegPicBody", "", ""}},
        {{0, 5}, {"EndPic", "", ""}},
        {{1, 1}, {"MF_Version", "i", "i"}},
        {{1, 2}, {"MF_Desc", "s", "s"}},
        {{1, 3}, {"VDC_Type", "e", "e"}},
        {{1, 4}, {"INTEGER_Prec", "i", "i"}},
        {{1, 5}, {"REAL_Prec", "iiie", "eii"}},
        {{1, 6}, {"INDEX_Prec", "i", "i"}},
        {{1, 7}, {"ColrPrec", "i", "i"}},
        {{1, 8}, {"ColrIndexPrec", "i", "i"}},
        {{1, 9}, {"MaxColrIndex", "i", "i"}},
        {{1, 10}, {"ColrValueExt", "cc", "cc"}},
        {{1, 11}, {"MF_ElemList", "s", "iii"}},
        {{1, 14}, {"CharSetList", "S", "S"}},
        {{2, 1}, {"ScaleMode", "ef", "ef"}},
        {{2, 4}, {"MarkerSizeMode", "e", "e"}},
        {{2, 6}, {"VDC_Ext", "pp", "pp"}},
        {{2, 7}, {"BackColr", "c", "c"}},
        {{3, 2}, {"VDC_RealPrec", "iiie", "eii"}},
        {{4, 1}, {"Line", "L", "L"}},
        {{4, 3}, {"Marker", "L", "L"}},
        {{4, 4}, {"Text", "pes", "pes"}},
        {{4, 7}, {"Polygon", "L", "L"}},
        {{4, 9}, {"CellArray", "pppiiiiI", "pppiiiiI"}},
        {{4, 12}, {"Circle", "pr", "pr"}},
        {{4, 15}, {"ArcCtr", "prrrrr", "prrrrr"}},
        {{5, 2}, {"LineType", "i", "i"}},
        {{5, 3}, {"LineWidth", "r", "r"}},
        {{5, 4}, {"LineColr", "i", "i"}},
        {{5, 6}, {"MarkerType", "i", "i"}},
        {{5, 7}, {"MarkerSize", "r", "r"}},
        {{5, 8}, {"MarkerColr", "i", "i"}},
        {{5, 10}, {"TextFontIndex", "i", "i"}},
        {{5, 11}, {"TextPrec", "e", "e"}},
        {{5, 12}, {"CharExpan", "r", "r"}},
        {{5, 13}, {"CharSpace", "r", "r"}},
        {{5, 14}, {"TextColr", "i", "i"}},
        {{5, 15}, {"CharHeight", "r", "r"}},
        {{5, 16}, {"CharOri", "rrrr", "rrrr"}},
        {{5, 19}, {"CharSetIndex", "i", "i"}},
        {{5, 22}, {"IntStyle", "e", "e"}},
        {{5, 23}, {"FillColr", "i", "i"}},
        {{5, 24}, {"HatchIndex", "i", "i"}},
        {{5, 25}, {"PatIndex", "i", "i"}},
        {{5, 32}, {"PatTable", "iiiiiI", "iiiiI"}},
        {{5, 33}, {"PatSize", "rrrr", "rrrr"}},
        {{5, 34}, {"ColrTable", "iC", "iC"}},
    };
    return table;
}

// ---- character encoding (ISO 8632-2) --------------------------------------------------------------

class CharacterReader {
public:
    CharacterReader(const std::string& b, std::string& error) : b_(b), error_(error) {}

    // Each pass takes one opcode, then its parameters by signature, then the line feed that closes
    // the element. An element whose parameters fail is dropped, while those decoded before it are
    // still returned.
    std::vector<CgmElement> read() {
        std::vector<CgmElement> out;
        while (pos_ < b_.size() && error_.empty()) {
            int c = 0, i = 0;
            bool defaults_close = false;
            if (!opcode(c, i, defaults_close)) break;
            // The defaults replacement is a pair of opcodes around ordinary elements, so each of
            // the two becomes a marker of its own and the elements between them go through the
            // normal path of this loop.
            if (c == 1 && i == 12) {
                out.push_back({defaults_close ? "EndMF_Defaults" : "BegMF_Defaults", {}, {}});
                end_of_element();
                continue;
            }
            const auto it = signatures().find({c, i});
            if (it == signatures().end()) {
                fail("unknown element " + std::to_string(c) + "/" + std::to_string(i));
                break;
            }
            CgmElement e{it->second.name, {}, {}};
            if (c == 0 && i == 1) {
                // BEGIN METAFILE: ESC \ before its name
                if (!expect(0x1B) || !expect('\\')) break;
            }
            parameters(it->second.character, e);
            if (!error_.empty()) break;
            end_of_element();
            out.push_back(std::move(e));
        }
        return out;
    }

private:
    unsigned byte(std::size_t k) const { return static_cast<unsigned char>(b_[k]); }
    // Only the first failure is kept, so a follow-on error cannot hide the cause. The position is
    // that of the next unread byte.
    void fail(const std::string& why) {
        if (error_.empty()) error_ = why + " at byte " + std::to_string(pos_);
    }
    // Consumes the byte only on a match; on a mismatch pos_ stays put and the message points at
    // the offending byte.
    bool expect(unsigned v) {
        if (pos_ >= b_.size() || byte(pos_) != v) {
            fail("expected byte " + std::to_string(v));
            return false;
        }
        ++pos_;
        return true;
    }
    void end_of_element() { expect(0x0A); }

    // Maps one or two opcode bytes to class and identifier. The caller guarantees one unread byte;
    // the second is checked here. The close flag is written only for 1/12, so the caller must
    // preset it to false.
    bool opcode(int& c, int& i, bool& close) {
        const unsigned first = byte(pos_++);
        // One-byte opcodes cover the first sixteen class 4 elements: 0x20 gives 4/1 and 0x2F gives
        // 4/16.
        if (first >= 0x20 && first <= 0x2F) {
            c = 4;
            i = static_cast<int>(first) - 0x1F;
            return true;
        }
        if (first < 0x30 || first > 0x37 || pos_ >= b_.size()) {
            fail("not an opcode");
            return false;
        }
        const int second = static_cast<int>(byte(pos_++));
        switch (first) {
        case 0x30:
        case 0x32:
        case 0x33:
            c = static_cast<int>(first) - 0x30;
            i = second - 0x1F;
            return true;
        case 0x31:
            c = 1;
            if (second == 0x2B || second == 0x2C) {
                i = 12;
                close = second == 0x2C;
            } else {
                // Identifier 12 takes two codes, 0x2B and 0x2C, so everything after it is shifted
                // by one: 0x2A gives 11, but 0x2E gives 14.
                i = second <= 0x2A ? second - 0x1F : second - 0x20;
            }
            return true;
        // Continues class 4 where another range starts: 0x20 gives 12, the circle.
        case 0x34: c = 4; i = second - 0x14; return true;
        // The identifiers jump within this range: 0x21 gives 2 and 0x3A gives 19.
        case 0x35: c = 5; i = second <= 0x27 ? second - 0x1F : second - 0x27; return true;
        // The second half of class 5 also has a gap: 0x21 gives 22, 0x2C gives 33 and 0x30 gives
        // 34.
        case 0x36: c = 5; i = second <= 0x2C ? second - 0x0B : second - 0x0E; return true;
        default: c = 7; i = second - 0x20; return true;
        }
    }

    // Numbers and colours use only bytes 0x40 to 0x7F, while line feed, ESC and the first bytes of
    // opcodes lie below. This is why lists need no count: they run until this test fails.
    bool at_number() const { return pos_ < b_.size() && byte(pos_) >= 0x40 && byte(pos_) <= 0x7F; }

    // basic format: 5-bit groups, the first byte with 4 bits and the sign, 0x20 while more follow
    double number() {
        if (!at_number()) {
            fail("expected a number");
            return 0;
        }
        // Bit 0x10 is the sign in the first byte only; in later bytes it belongs to the value. For
        // 0x79 0x4C the first byte gives negative, 9 and "more follow", the second gives 12, so
        // the result is -(9 * 32 + 12) = -300.
        unsigned b = byte(pos_++);
        const bool negative = (b & 0x10) != 0;
        double v = b & 0x0F;
        while ((b & 0x20) != 0) {
            if (!at_number()) {
                fail("number cut short");
                return 0;
            }
            b = byte(pos_++);
            v = v * 32 + (b & 0x1F);
        }
        return negative ? -v : v;
    }

    // Appends the values the signature asks for to the element, stopping at the first error. Bytes
    // left over are not noticed here; they make the following end_of_element fail.
    void parameters(const char* sig, CgmElement& e) {
        double px = 0, py = 0;
        bool first_point = true;
        auto point = [&](bool list) {
            // Coordinates are fixed-point with 16 fraction bits, so 65536 stands for 1.0. The two
            // reads must stay in this order, because each one advances pos_.
            double x = number() / 65536, y = number() / 65536;
            // In a list every point after the first is a step from the one before. px and py hold
            // the absolute result so the steps add up: 1.0 followed by a step of -0.5 gives 0.5.
            // Single points are taken as absolute.
            if (list && !first_point) {
                x += px;
                y += py;
            }
            first_point = false;
            px = x;
            py = y;
            e.numbers.push_back(x);
            e.numbers.push_back(y);
        };
        for (const char* s = sig; *s && error_.empty(); ++s) {
            switch (*s) {
            case 'i':
            case 'e': e.numbers.push_back(number()); break;
            case 'r':
            case 'f': e.numbers.push_back(number() / 65536); break;
            case 'p': point(false); break;
            case 'c': colour(e); break;
            case 's': e.texts.push_back(string()); break;
            case 'L':
                while (at_number() && error_.empty()) point(true);
                break;
            case 'C':
                while (at_number() && error_.empty()) colour(e);
                break;
            case 'I':
                while (at_number() && error_.empty()) e.numbers.push_back(number());
                break;
            case 'S':
                while (at_number() && error_.empty()) {
                    e.numbers.push_back(number());
                    e.texts.push_back(string());
                }
                break;
            }
        }
    }

    // Four bytes carry two bits of each component, highest first, laid out as r g b r g b. Byte k
    // fills bits 7-2k and 6-2k. The bytes 0x6C 0x64 0x64 0x64 give 255, 0, 128: red is set in all
    // eight places, blue only in bit 7 of the first byte.
    void colour(CgmElement& e) {
        int r = 0, g = 0, bl = 0;
        for (int k = 0; k < 4; ++k) {
            if (!at_number()) {
                fail("colour cut short");
                return;
            }
            const unsigned v = byte(pos_++) - 0x40;
            const int hi = 7 - 2 * k, lo = 6 - 2 * k;
            r |= static_cast<int>((v >> 5) & 1) << hi | static_cast<int>((v >> 2) & 1) << lo;
            g |= static_cast<int>((v >> 4) & 1) << hi | static_cast<int>((v >> 1) & 1) << lo;
            bl |= static_cast<int>((v >> 3) & 1) << hi | static_cast<int>(v & 1) << lo;
        }
        e.numbers.insert(e.numbers.end(), {double(r), double(g), double(bl)});
    }

    std::string string() {
        if (!expect(0x1B) || !expect('X')) return {};
        std::string s;
        while (pos_ + 1 < b_.size() && !(byte(pos_) == 0x1B && byte(pos_ + 1) == '\\')) s += b_[pos_++];
        if (!expect(0x1B) || !expect('\\')) return {};
        return s;
    }

    // Both references are borrowed: the input and the error string have to outlive the reader.
    const std::string& b_;
    std::string& error_;
    std::size_t pos_ = 0;
};

// ---- binary encoding (ISO 8632-3) ------------------------------------------------------------------

class BinaryReader {
public:
    BinaryReader(const std::string& b, std::string& error) : b_(b), error_(error) {}

    // Decodes the elements in bytes from (inclusive) to to (exclusive) and appends them to out, so
    // the results before a fault stay with the caller.
    void read(std::size_t from, std::size_t to, std::vector<CgmElement>& out) {
        std::size_t pos = from;
        while (pos < to && error_.empty()) {
            if (pos + 2 > to) return fail("header cut short", pos);
            // The header word holds class in 4 bits, identifier in 7 and length in 5. 0x4030 is
            // class 4, identifier 1, with 16 parameter bytes.
            const unsigned head = word(pos);
            pos += 2;
            const int c = static_cast<int>(head >> 12), i = static_cast<int>((head >> 5) & 127);
            std::size_t length = head & 31;
            std::string params;
            // Length 31 marks the long form: the parameters come in partitions, each with its own
            // length word whose top bit says that another follows. They are joined first, so a
            // value may straddle two partitions.
            if (length == 31) {
                bool more = true;
                while (more) {
                    if (pos + 2 > to) return fail("length cut short", pos);
                    const unsigned w = word(pos);
                    pos += 2;
                    more = (w & 0x8000) != 0;
                    const std::size_t n = w & 0x7FFF;
                    if (pos + n > to) return fail("parameters cut short", pos);
                    params += b_.substr(pos, n);
                    pos += n + n % 2;
                }
            } else {
                if (pos + length > to) return fail("parameters cut short", pos);
                params = b_.substr(pos, length);
                // Parameters are padded to an even count that the length leaves out: a colour of 3
                // bytes moves pos by 4.
                pos += length + length % 2;
            }
            if (c == 0 && i == 0) continue;  // no-operation
            if (c == 1 && i == 12) {
                out.push_back({"BegMF_Defaults", {}, {}});
                // In binary the defaults are elements nested inside the parameters, so a second
                // reader decodes them into the same list and error string. Positions in its
                // messages count from the start of those parameters. params must live until the
                // inner read returns.
                BinaryReader inner(params, error_);
                inner.read(0, params.size(), out);
                out.push_back({"EndMF_Defaults", {}, {}});
                continue;
            }
            const auto it = signatures().find({c, i});
            // pos has already moved past the parameters, so the position reported here and for bad
            // parameters is the end of the element, not its header.
            if (it == signatures().end()) return fail("unknown element " + std::to_string(c) + "/" + std::to_string(i), pos);
            CgmElement e{it->second.name, {}, {}};
            if (!parameters(params, it->second.binary, e)) return fail("bad parameters of " + e.name, pos);
            out.push_back(std::move(e));
        }
    }

private:
    unsigned word(std::size_t k) const {
        return static_cast<unsigned>(static_cast<unsigned char>(b_[k])) << 8 | static_cast<unsigned char>(b_[k + 1]);
    }
    void fail(const std::string& why, std::size_t pos) {
        if (error_.empty()) error_ = why + " at byte " + std::to_string(pos);
    }

    // Returns false if the parameters end too early or bytes remain after the signature is used
    // up, so a wrong signature shows up as an error rather than as shifted values.
    static bool parameters(const std::string& p, const char* sig, CgmElement& e) {
        std::size_t k = 0;
        auto u8 = [&](std::size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(p[at])); };
        // Big-endian two's complement: 0xFF 0xFE gives -2. The lambdas do no bounds check of their
        // own; the size test in the loop has to come first.
        auto i16 = [&]() -> double {
            const auto v = static_cast<std::int16_t>(static_cast<std::uint16_t>(u8(k) << 8 | u8(k + 1)));
            k += 2;
            return v;
        };
        // A signed whole part plus an unsigned fraction that is always added, also for negative
        // values: 0xFFFF 0xC000 is -1 + 0.75 = -0.25.
        auto real = [&]() -> double {
            const double whole = i16();
            const double fraction = (u8(k) << 8 | u8(k + 1)) / 65536.0;
            k += 2;
            return whole + fraction;
        };
        for (const char* s = sig; *s; ++s) {
            const bool repeat = *s >= 'A' && *s <= 'Z';
            do {
                // Bytes one value takes at least. For strings this is just the length byte; the
                // text itself is checked once its length is known.
                const std::size_t need = *s == 'i' || *s == 'e' || *s == 'I' ? 2
                                         : *s == 'r' || *s == 'f'           ? 4
                                         : *s == 'p' || *s == 'L'           ? 8
                                         : *s == 'c' || *s == 'C'           ? 3
                                                                            : 1;
                // Must come before the size test: a repeating letter ends normally when the bytes
                // run out, even with no values at all, while a value cut off midway is an error.
                if (repeat && k >= p.size()) break;
                if (k + need > p.size()) return false;
                switch (*s) {
                case 'i':
                case 'e':
                case 'I': e.numbers.push_back(i16()); break;
                case 'r': e.numbers.push_back(real()); break;
                case 'f': {
                    // Put together by shifts, so the result does not depend on the byte order of
                    // the host: 0x41 0x20 0x00 0x00 gives 10.0.
                    const std::uint32_t u = u8(k) << 24 | u8(k + 1) << 16 | u8(k + 2) << 8 | u8(k + 3);
                    k += 4;
                    e.numbers.push_back(std::bit_cast<float>(u));
                    break;
                }
                case 'p':
                case 'L':
                    e.numbers.push_back(real());
                    e.numbers.push_back(real());
                    break;
                case 'c':
                case 'C':
                    for (int n = 0; n < 3; ++n) e.numbers.push_back(u8(k++));
                    break;
                case 's':
                case 'S': {
                    if (*s == 'S') {
                        if (k + 2 > p.size()) return false;
                        e.numbers.push_back(i16());
                    }
                    const std::size_t n = u8(k++);
                    if (k + n > p.size()) return false;
                    e.texts.push_back(p.substr(k, n));
                    k += n;
                    break;
                }
                }
            } while (repeat);
        }
        return k == p.size();
    }

    const std::string& b_;
    std::string& error_;
};

// ---- clear text (ISO 8632-4) -------------------------------------------------------------------------

std::vector<CgmElement> clear_text(const std::string& b, std::string& error) {
    std::vector<CgmElement> out;
    std::istringstream in(b);
    std::string line;
    // The element that takes the parameters, or null between elements. It points into out, so it
    // has to be set again after each push_back, which may move the storage.
    CgmElement* current = nullptr;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Tested before the keyword case, because " ;" would also pass as a one-character keyword.
        if (line == " ;") {
            if (current == nullptr) error = "terminator without element at line " + std::to_string(number);
            current = nullptr;
            continue;
        }
        if (line.size() > 1 && line[0] == ' ' && line[1] != ' ') {
            // The defaults marker is the one element that another may follow without a terminator
            // in between, since its contents are elements themselves.
            if (current != nullptr && current->name != "BegMF_Defaults") {
                error = "element without terminator at line " + std::to_string(number);
                return out;
            }
            out.push_back({line.substr(1), {}, {}});
            current = &out.back();
            continue;
        }
        if (current == nullptr || line.rfind("  ", 0) != 0) {
            error = "parameter outside an element at line " + std::to_string(number);
            return out;
        }
        std::string v = line.substr(line.find_first_not_of(' '));
        if (v.front() == '"') {
            std::string s;
            for (std::size_t k = 1; k < v.size(); ++k) {
                // A doubled quote stands for one quote character, a single one ends the string:
                // "a""b" gives a"b.
                if (v[k] == '"') {
                    if (k + 1 < v.size() && v[k + 1] == '"') {
                        s += '"';
                        ++k;
                        continue;
                    }
                    break;
                }
                s += v[k];
            }
            current->texts.push_back(s);
        } else if (v.front() == '(') {
            double x = 0, y = 0;
            if (std::sscanf(v.c_str(), "(%lf,%lf)", &x, &y) != 2) error = "bad point at line " + std::to_string(number);
            current->numbers.insert(current->numbers.end(), {x, y});
        } else if ((v.front() >= '0' && v.front() <= '9') || v.front() == '-' || v.front() == '.') {
            // Commas become blanks so that one extraction loop reads both forms: "255,  0,  7"
            // gives three numbers, as does a row of blank-separated integers. Values spread over
            // several lines collect in the same element.
            for (char& ch : v)
                if (ch == ',') ch = ' ';
            std::istringstream numbers(v);
            double x = 0;
            while (numbers >> x) current->numbers.push_back(x);
        } else {
            current->texts.push_back(v);
        }
    }
    // Checked only when no error is set, so that an earlier message is not replaced.
    if (current != nullptr && error.empty()) error = "last element without terminator";
    return out;
}

}  // namespace

// Any encoding other than 2 or 3 is read as clear text. The error string is cleared first because
// the character and binary readers would otherwise stop before the first element.
std::vector<CgmElement> decode_cgm(const std::string& bytes, int encoding, std::string& error) {
    error.clear();
    if (encoding == 2) return CharacterReader(bytes, error).read();
    std::vector<CgmElement> out;
    if (encoding == 3) {
        BinaryReader(bytes, error).read(0, bytes.size(), out);
        return out;
    }
    return clear_text(bytes, error);
}

// An empty list gives an empty string, and there is no blank at either end, so the result can be
// compared directly with a literal.
std::string cgm_names(const std::vector<CgmElement>& elements) {
    std::string s;
    for (const auto& e : elements) s += (s.empty() ? "" : " ") + e.name;
    return s;
}

}  // namespace pelhor::test
