// The graphics package's static state: the control block KAVCTL, the device table KAVDEV, the options
// of the next device KAVOPT, the instruction buffer KAVBUF and the character-code words KAVASC, with
// the entry check that every public routine runs first and the package start KAVI.
// All package reals are 32-bit floats and all integers 32-bit, as the drivers exchange them.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "services/farray.h"

namespace pelhor {

// Routine numbers reported in the error block, and the state classes the entry check enforces:
// -1 none, 0 a picture must be open, 1 a current device is needed (allowed inside a picture),
// 2 a current device is needed (not inside a picture), 3 no device needed (not inside a picture).
namespace kavi_routine {
inline constexpr int DEVFIL = 0, NITDEV = 1, RLSDEV = 2, SELDEV = 3, CLRDEV = 4, NITOPT = 14, KAVI = 17,
                     DEVOPT = 19, WINDW = 20, CLICTL = 22, MODTRN = 23, COMP = 25, IDEN = 26, XLAT = 27,
                     ROTAD = 33, SAVTRN = 34, BGNTRN = 35, ENDTRN = 36, VPORT = 40, BGNPIC = 60, ENDPIC = 61,
                     SOFCHA = 90, CESCAP = 91, LINE3 = 104, LINE = 106, LINER = 107, POLY = 134, CHARI = 142,
                     CHARF = 144, CHARC = 145, MARKER = 146, CSIZES = 190, CSHEA = 192, CROTA = 193,
                     CJUST = 195, CFONT = 196, CLANG = 197, MSIZE = 198, COTIND = 200, COTRGB = 201,
                     NDCWIN = 247, WINNDC = 248, WINUSR = 249, USRWIN = 250, DATDEV = 300, DATDNO = 301,
                     DATCHR = 313, DATCXC = 316, DATMAR = 318, DATUSR = 320, INWAIT = 80, WRITOL = 82,
                     READWI = 245, NITDWI = 400, CLRDWI = 402, SELDWI = 403, VISDWI = 404, MOVDWI = 407,
                     RSZDWI = 408, DATDWI = 411, INPDWI = 412;
}

// Error codes are 10 x error number + severity; severities 3 and 4 stop the program.
namespace kavi_error {
inline constexpr int NO_DEVICE = 43;            // no current device
inline constexpr int UNDEFINED_FACILITY = 53;   // picture on a device that draws only stored pictures
inline constexpr int PICTURE_OPEN = 72;         // previous picture segment not closed
inline constexpr int NO_PICTURE = 82;           // output outside a picture segment
inline constexpr int ILLEGAL_ARGUMENT = 113;    // argument outside its range
inline constexpr int ESCAPE_ERROR = 172;        // unknown escape or a third NUL in a row: the rest is dropped
inline constexpr int ILLEGAL_ARGUMENT_WARNING = 112;
inline constexpr int UNDEFINED_ARITHMETIC = 152;  // degenerate window or viewport axis
inline constexpr int STACK_ERROR = 162;         // transformation stack too deep or empty
inline constexpr int ILLEGAL_DEVICE = 133;      // unknown, unusable or already open device
inline constexpr int DRIVER_ERROR = 233;        // a driver's execute call failed
inline constexpr int SINGULAR_MATRIX = 503;
inline constexpr int TOO_MANY_VERTICES = 512;   // clipped polygon too long to fill: cut
inline constexpr int DEGENERATE_POLYGON = 523;
inline constexpr int POLYGON_CROSSINGS = 533;   // more than 20 crossings on a scan line of a filled polygon
inline constexpr int SCAN_CONVERSION = 543;     // odd number of crossings on a scan line
inline constexpr int DRIVER_ANSWER = 193;       // a driver's answer to a wait that no caller expects
inline constexpr int INFINITE_WAIT = 403;       // a wait for no event kind, or one the device cannot answer
inline constexpr int DEVICE_IN_LIST = 412;      // a later event kind names a device
inline constexpr int TOO_MANY_KINDS = 421;      // more than 20 event kinds: the first 20 are waited for
}

inline constexpr int KAVI_VERSION = 9408;

// Text, marker and fill attributes with their start values; the drawing routines own their meaning.
struct KaviAttributes {
    float char_width = 0.0125f, char_height = 0.025f;
    std::array<float, 2> body_fractions{0.7f, 0.5f};
    float text_angle = 0.0f, text_sine = 0.0f, text_cosine = 1.0f;
    float char_shear = 0.0f;
    int software_characters = 1;
    std::array<float, 2> justification{0.0f, 0.0f};
    int language = 2, effective_language = 2;  // as given to CLANG, and the one used
    int font = 0, effective_font = 0;          // as given to CFONT, and the one used
    int escape_character = 42;
    std::array<float, 8> hatch_directions{2.3561945f, 1.5707964f, 0.7853982f, 0.0f,
                                          2.7488937f, 1.9634955f, 1.1780972f, 0.39269909f};
    std::array<int, 16> fill_integers{2, 2, 2, 4, 4, 4, 4, 4, 2, 2, 2, 4, 4, 4, 4, 4};
    std::array<float, 5> fill_reals{0.01f, 0.01f, 0.0f, 0.0f, 0.01f};
    int fill_flag = 1;
    // per device slot: hatch and pattern styles 3-10 already defined on the device, and the colour
    // codes of colour indices 0-7 on a pen device
    std::array<std::array<int, 8>, 4> hatch_defined{};
    std::array<std::array<int, 8>, 4> pattern_defined{};
    std::array<std::array<int, 8>, 4> slot_pens{};
};

// A 4 x 4 identity matrix.
inline FArray<float> identity4() {
    FArray<float> m(4, 4);
    for (int i = 1; i <= 4; ++i) m(i, i) = 1.0f;
    return m;
}

// Control block.
struct KavCtl {
    // error number, routine number, argument number, severity, call number, offending value, version
    std::array<int, 7> error_block{0, 0, 0, 0, 0, 0, KAVI_VERSION};
    int initialised = 0;
    // modelling transformation: 4 x 4, column by column, points as column vectors (p' = M p)
    FArray<float> total_transformation = identity4();
    int transformation_not_identity = 0;
    int modelling_mode = 0;  // 0: new transformations act first on user points; 1: after the current one
    int transformation_depth = 0;
    std::array<FArray<float>, 10> saved_matrix{};
    std::array<int, 10> saved_not_identity{};
    int saved_modes = 0;  // the saved modes as binary digits, the most recent lowest
    FArray<float> scratch = identity4();
    FArray<float> product = identity4();
    FArray<float> inverse = identity4();  // kept between calls of window-to-user conversions
    int inverse_error = 0;
    int clipping = 0;
    int window_dimensions = 0;  // 2 once the window is set; 0: three-dimensional clipping
    std::array<float, 3> window_lower{0.0f, 0.0f, 0.0f}, window_upper{1.0f, 1.0f, 1.0f};
    std::array<float, 3> window_width{1.0f, 1.0f, 1.0f}, window_centre{0.5f, 0.5f, 0.5f};
    int viewport_dimensions = 0;
    std::array<float, 3> viewport_width{1.0f, 1.0f, 1.0f}, viewport_centre{0.5f, 0.5f, 0.5f};
    float tolerance = 1.0e-6f;
    std::array<float, 3> current_point{};    // user coordinates
    std::array<float, 4> current_point_h{};  // window coordinates, homogeneous, not divided by w
    int pending_move = 1;       // the next drawn segment starts with a move
    int last_line_code = 1;     // the line code the device was last told
    int current_slot = 0;        // 0 none, 1-4 the slot, -1 none and already reported
    int open_picture = 0;        // 0 none
    int no_picture_warned = -1;  // 1 once error 8 is reported for the present gap between pictures
    // text attributes to be sent again before the next hardware text: font and language, body
    // fractions, justification (the picture start sets all three)
    int font_language_changed = 0, body_changed = 0, justification_changed = 0;
    int csizes_called = 0;       // the character size was set by the caller, not derived from the window
    float marker_size = 0.0f;
    int marker_size_changed = 0;
    int closing_down = 0;        // set while all devices are being closed after a fatal error
    KaviAttributes attributes;

    int& error_number() { return error_block[0]; }
    int& routine_number() { return error_block[1]; }
    int& argument_number() { return error_block[2]; }
    int& severity() { return error_block[3]; }
    int& call_number() { return error_block[4]; }
    int& error_value() { return error_block[5]; }
    void reset() { *this = KavCtl{}; }
};

// Device table.
struct KavDev {
    int current_driver = 0;
    std::array<int, 4> slot_driver{};
    // per slot: retention word, text word, capability word, the two limits of the capability word
    std::array<std::array<int, 5>, 4> slot_record{};
    std::array<int, 65> type_of_driver{};  // 1-based: the device type served by drivers 1-64
    int current_type = -1;
    std::array<int, 4> device_window{};
    int last_event_window = 0;  // the window of the last input event a read request answered
    int send_to_device = 1;
    std::array<int, 2> storage_switches{};
    void reset() { *this = KavDev{}; }
};

// Options of the next device to be opened.
struct KavOpt {
    std::array<int, 20> integers{};
    std::array<float, 20> reals{};
    std::array<std::array<char, 40>, 10> texts{};
    std::array<int, 10> text_lengths{};
    void reset() { *this = KavOpt{}; }
};

// Instruction buffer shared by the package and every driver. The instruction area holds instructions
// of up to 120 words; the 40 reals of the info command and of read and write requests share its words
// 80-119, so no instruction can run past the area.
struct KavBuf {
    std::int32_t status = 0;
    std::int32_t count = 0;
    std::array<std::int32_t, 120> words{};
    std::array<std::int32_t, 6> reserved{};
    std::int32_t command = 0;
    std::array<std::int32_t, 17> param{};  // parameter words 1-16 (element 0 unused)

    static constexpr int REAL_AREA = 80;
    float real(int i) const { return std::bit_cast<float>(words[static_cast<std::size_t>(REAL_AREA + i - 1)]); }
    void set_real(int i, float v) { words[static_cast<std::size_t>(REAL_AREA + i - 1)] = std::bit_cast<std::int32_t>(v); }
    void reset() { *this = KavBuf{}; }
};
static_assert(sizeof(float) == sizeof(std::int32_t));
static_assert(KavBuf::REAL_AREA + 40 == std::tuple_size_v<decltype(KavBuf::words)>,
              "the real area lies inside the instruction area");

extern KavCtl KAVCTL;
extern KavDev KAVDEV;
extern KavOpt KAVOPT;
extern KavBuf KAVBUF;
extern std::array<std::int32_t, 128> KAVASC;

// Empties every area of the package, as at program start (for tests).
void kavi_reset();

// Returns 1 when the calling routine may proceed, 0 when it must return at once.
int KVENTR(int routine, int state_class);
// Sets the package to its start state and sets up the device table.
void KVINIT();
// The package start: the next entry check initialises everything.
void KAVI();

}  // namespace pelhor
