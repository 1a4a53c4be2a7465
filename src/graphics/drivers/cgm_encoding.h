// Element coding of the Computer Graphics Metafile (ISO 8632) in its three encodings: the character
// encoding (part 2), the binary encoding (part 3) and the clear text (part 4). An element is its
// opcode, class c and identifier i as numbered in part 1, followed by typed parameters; the writer
// codes them and stages the bytes for the device's channel.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelhor {

enum CgmEncodingKind { CGM_CHARACTER = 2, CGM_BINARY = 3, CGM_CLEAR_TEXT = 4 };

// The clear-text keyword of element (c, i); empty for an element without one.
std::string_view cgm_keyword(int c, int i);

class CgmWriter {
public:
    // Starts a metafile on the channel (nothing is written while it is negative).
    void start(int channel, int encoding);
    int encoding() const { return encoding_; }

    // One element: begin, its parameters, end. At an element end more than 288 staged bytes are
    // written out.
    void begin(int c, int i);
    void end();
    void integer(int v);                        // integer, index, colour index
    void integers(std::span<const int> v);      // a list of colour indices (8 a record in clear text)
    void enumeration(int v, std::string_view name);
    void real(float x);
    void ieee_real(float x);                    // the binary encoding's 32-bit floating-point form
    void point(float x, float y);               // an absolute point
    void points(std::span<const float> xy);     // a point list: x1, y1, x2, y2, ...
    void colour(int r, int g, int b);           // direct colour 0-255 each
    void string(std::string_view s);
    // The bytes ESC \ the character encoding writes after the BEGIN METAFILE opcode.
    void character_escape_end();

    // METAFILE DEFAULTS REPLACEMENT: the elements between the two calls are its contents.
    void begin_defaults();
    void end_defaults();
    bool in_defaults() const { return in_defaults_; }

    // Writes the staged bytes to the channel.
    void write_out();

private:
    void put(std::uint8_t b) { params_.push_back(b); }
    void word16(int v);
    void basic_integer(std::uint64_t magnitude, bool negative, int groups);
    void record(const std::string& text);
    void stage(std::span<const std::uint8_t> bytes);
    void binary_element(int c, int i, std::span<const std::uint8_t> params, std::vector<std::uint8_t>& out) const;

    int channel_ = -1;
    int encoding_ = CGM_CHARACTER;
    int c_ = 0, i_ = 0;
    bool relative_ = false;
    float last_x_ = 0, last_y_ = 0;
    bool in_defaults_ = false;
    std::vector<std::uint8_t> params_;    // the element being built (its bytes, or its records)
    std::vector<std::uint8_t> defaults_;  // binary: the contents of the defaults replacement
    std::vector<std::uint8_t> staged_;
};

}  // namespace pelhor
