/*
 * Keeps up to four devices open and decides which one receives driver commands. KVDTAB fills the
 * table from driver number to device type and must run before a device can be found. NITDEV puts a
 * driver number into a free slot, and KVSELD finds it there again for the calls that follow.
 * Releasing and clearing remember the current type and select it again afterwards. Options collect
 * in KAVOPT until NITDEV has opened a device and resets them.
 */
#include "graphics/core/devices.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "graphics/core/driver_interface.h"
#include "graphics/core/errors.h"
#include "graphics/core/package_state.h"
#include "graphics/core/pictures.h"
#include "platform/system.h"

namespace pelhor {

namespace {

constexpr int DEVICE_MAX = 9999;
constexpr int OPEN_NAME_MAX = 79;  // the longest name the file open uses whole

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The first driver serving the device type, 0 when none does.
int driver_of_type(int type) {
    // The search starts at 1, which leaves 0 free to mean no driver.
    for (int d = 1; d <= 64; ++d)
        if (KAVDEV.type_of_driver[at(d)] == type) return d;
    return 0;
}

// A limit of the capability word: the 4-bit field plus 2, or 127 for a field of 0 or 15.
int capability_limit(int capability, int shift) {
    // With shift 7 a capability of 768 gives field 6 and a limit of 8. Field 14 gives 16, the
    // largest limit below 127.
    const int field = (capability >> shift) & 15;
    return (field == 0 || field == 15) ? 127 : field + 2;
}

// Selects the device of a remembered type again, or none.
void select_again(int type) { KVSELD(type < 0 ? -1 : type); }

std::string_view trim_right(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

void set_text_option(int k, std::string_view text) {
    // The cut to 40 comes before the trimming, so blanks that end up last after the cut are not
    // counted either. Filling the slot with blanks removes the rest of a longer earlier text.
    text = trim_right(text.substr(0, std::min<std::size_t>(text.size(), 40)));
    auto& slot = KAVOPT.texts[at(k)];
    slot.fill(' ');
    std::copy(text.begin(), text.end(), slot.begin());
    KAVOPT.text_lengths[at(k)] = static_cast<int>(text.size());
}

}  // namespace

void KVDTAB() {
    KAVDEV.current_type = -1;
    KAVDEV.current_driver = 0;
    KAVDEV.slot_driver.fill(0);
    auto& t = KAVDEV.type_of_driver;
    // Entries not assigned below keep -1, which a type from 0 to 99 cannot match.
    t.fill(-1);
    t[1] = 0;
    for (int d = 2; d <= 17; ++d) t[at(d)] = d - 1;
    const std::array<std::pair<int, int>, 26> pairs{{{18, 18}, {19, 19}, {20, 20}, {21, 21}, {22, 22}, {23, 31},
                                                    {24, 33}, {25, 40}, {26, 41}, {27, 51}, {28, 52}, {29, 53},
                                                    {30, 54}, {31, 55}, {32, 57}, {33, 58}, {34, 59}, {52, 70},
                                                    {53, 88}, {54, 71}, {55, 89}, {56, 35}, {57, 72}, {58, 90},
                                                    {59, 74}, {60, 92}}};
    for (const auto& [d, type] : pairs) t[at(d)] = type;
    for (int d = 35; d <= 43; ++d) t[at(d)] = d + 26;  // types 61-69
    for (int d = 44; d <= 51; ++d) t[at(d)] = d + 36;  // types 80-87
    t[61] = 91;
    t[62] = 34;
    t[63] = 93;
    t[64] = 46;
}

void KVSELD(int n) {
    if (n == -1) {
        KAVDEV.current_type = -1;
        KAVCTL.current_slot = 0;
        KAVDEV.current_driver = 0;
        return;
    }
    // A number with a qualifier misses this shortcut: 172 while type 72 is current goes on to the
    // search, finds the same slot and causes no flush.
    if (n == KAVDEV.current_type) return;
    KVRNGE(n, 0, DEVICE_MAX);
    const int type = n % 100;
    int slot = 0;
    for (int s = 1; s <= 4 && slot == 0; ++s) {
        const int d = KAVDEV.slot_driver[at(s - 1)];
        if (d != 0 && KAVDEV.type_of_driver[at(d)] == type) slot = s;
    }
    if (slot == 0) {
        // A type that is not open leaves the current device as it was.
        KVERR(kavi_error::ILLEGAL_DEVICE, n);
        return;
    }
    // the open picture's output so far reaches its own device before another becomes current
    if (KAVCTL.open_picture != 0 && slot != KAVCTL.current_slot && KAVCTL.current_slot >= 1) KVDCMD(0, CMD_FLUSH);
    KAVCTL.current_slot = slot;
    KAVDEV.current_driver = KAVDEV.slot_driver[at(slot - 1)];
    KAVDEV.current_type = type;
}

void NITDEV(int n) {
    if (!KVENTR(kavi_routine::NITDEV, 3)) return;
    KAVCTL.argument_number() = 1;
    KVRNGE(n, 0, DEVICE_MAX);
    const int type = n % 100;
    const int qualifier = n / 100;
    const int driver = driver_of_type(type);
    if (driver == 0) {
        KVERR(kavi_error::ILLEGAL_DEVICE, type);
        return;
    }
    int slot = 0;
    // The loop goes on past the first free slot, because the same driver may be open in a later
    // one, and a driver may hold only one slot.
    for (int s = 1; s <= 4; ++s) {
        const int d = KAVDEV.slot_driver[at(s - 1)];
        if (d == driver) {
            KVERR(kavi_error::ILLEGAL_DEVICE, type);
            return;
        }
        if (d == 0 && slot == 0) slot = s;
    }
    if (slot == 0) {
        KVERR(kavi_error::ILLEGAL_DEVICE, type);
        return;
    }
    const int previous = KAVDEV.current_type;
    // The slot must hold the driver before KVSELD runs, since KVSELD finds a device by searching
    // the slots.
    KAVDEV.slot_driver[at(slot - 1)] = driver;
    KVSELD(type);
    KVDRSW(DRIVER_DEFAULTS);

    auto& p = KAVBUF.param;
    // Device 172 in slot 2 gives 4096 + 1 = 4097. The qualifier is at most 99, so it never reaches
    // the slot part.
    p[1] = (slot - 1) * 4096 + qualifier;
    p[2] = 0;  // the retained-picture anchor: this program keeps no pictures
    p[3] = type * 256 + 2;
    p[4] = p[5] = p[6] = 0;
    // Parameters 7 to 16 carry the first ten integer options.
    for (int k = 0; k < 10; ++k) p[at(7 + k)] = KAVOPT.integers[at(k)];
    KVDCMD(16, CMD_OPEN);
    // The driver's answers are taken out before the status command uses the parameters again.
    const int retention = p[4], text = p[5];
    int capability = p[6];

    p[1] = 0;
    KVDCMD(1, CMD_STATUS);
    const int answer = p[1];
    if (answer != 0) {
        // The last digit decides: 13 undoes the opening, while 12 is reported and the device stays
        // open. The slot is freed and the earlier device selected before the error is raised.
        if (answer % 10 >= 3) {
            KAVDEV.slot_driver[at(slot - 1)] = 0;
            select_again(previous);
            KVERR(answer, type);
            return;
        }
        KVERR(answer, type);
    }
    // Type 1 gets a fixed capability: bit 0 marks direct colour, and both limit fields are 0, so
    // both limits become 127.
    if (type == 1) capability = 1;
    KAVDEV.slot_record[at(slot - 1)] = {retention, text, capability, capability_limit(capability, 7),
                                        capability_limit(capability, 11)};
    KAVDEV.device_window[at(slot - 1)] = 1;
    // A slot is used again by later devices, so hatches, patterns and pens start afresh instead of
    // carrying over from the device that held it before.
    KAVCTL.attributes.hatch_defined[at(slot - 1)].fill(0);
    KAVCTL.attributes.pattern_defined[at(slot - 1)].fill(0);
    KAVCTL.attributes.slot_pens[at(slot - 1)] = {100, 0, 60, 30, 20, 50, 10, 40};
    KAVOPT.reset();
}

// Looks up the driver but not the slots, so the answer is also true for a device that is already
// open.
bool device_available(int device) {
    if (device < 0 || device > DEVICE_MAX) return false;
    const int driver = driver_of_type(device % 100);
    return driver != 0 && graphics_driver_loaded(driver);
}

void RLSDEV(int n) {
    if (!KVENTR(kavi_routine::RLSDEV, 3)) return;
    const int remembered = KAVDEV.current_type;
    KAVCTL.argument_number() = 1;
    KVRNGE(n, 0, DEVICE_MAX);
    KVSELD(n);
    KVEMIA(8, 4, 255);
    KVDRSW(DRIVER_RELEASE);
    // Freed only after the driver has been told to release, while it is still the current one.
    KAVDEV.slot_driver[at(KAVCTL.current_slot - 1)] = 0;
    // Compares types without the qualifier: releasing 172 while 72 was current leaves no current
    // device. Otherwise the earlier device is selected again.
    select_again(remembered == n % 100 ? -1 : remembered);
}

void SELDEV(int n) {
    if (!KVENTR(kavi_routine::SELDEV, 3)) return;
    KAVCTL.argument_number() = 1;
    KVSELD(n);
}

void CLRDEV(int n, int mode) {
    if (!KVENTR(kavi_routine::CLRDEV, 3)) return;
    const int remembered = KAVDEV.current_type;
    KAVCTL.argument_number() = 1;
    KVRNGE(n, 0, DEVICE_MAX);
    KVSELD(n % 100);
    KAVCTL.argument_number() = 2;
    KVRNGE(mode, 0, 255);
    KVEMIA(8, 4, mode);
    select_again(remembered);
}

void DATDEV(std::span<int> integers, int ni, std::span<float> reals, int nr) {
    if (!KVENTR(kavi_routine::DATDEV, 1)) return;
    KAVCTL.argument_number() = 2;
    KVRNGE(ni, 0, 80);
    KAVCTL.argument_number() = 4;
    KVRNGE(nr, 0, 40);
    device_data(integers, ni, reals, nr);
}

void device_data(std::span<int> integers, int ni, std::span<float> reals, int nr) {
    // Callers inside the package skip DATDEV's range checks, so the counts are forced into range
    // here.
    ni = std::clamp(ni, 0, 80);
    nr = std::clamp(nr, 0, 40);
    // Defaults for items the driver leaves alone: 0 for integers, 1.0 for reals.
    for (int k = 0; k < ni; ++k) KAVBUF.words[at(k)] = 0;
    for (int k = 1; k <= nr; ++k) KAVBUF.set_real(k, 1.0f);
    KAVBUF.param[1] = ni;
    KAVBUF.param[2] = 1;
    KAVBUF.param[3] = nr;
    KAVBUF.param[4] = 81;
    KVDCMD(4, CMD_INFO);
    // A seventh real above 0.99, which includes the default 1.0 just set, is replaced by the
    // fifth. With fewer than seven requested nothing is changed.
    if (nr >= 7 && KAVBUF.real(7) > 0.99f) KAVBUF.set_real(7, KAVBUF.real(5));
    // The driver was asked for the full counts; a shorter span receives the leading items.
    const int ni_out = std::min<int>(ni, static_cast<int>(integers.size()));
    const int nr_out = std::min<int>(nr, static_cast<int>(reals.size()));
    for (int k = 0; k < ni_out; ++k) integers[at(k)] = KAVBUF.words[at(k)];
    for (int k = 1; k <= nr_out; ++k) reals[at(k - 1)] = KAVBUF.real(k);
}

void DATDNO(int& type) {
    if (!KVENTR(kavi_routine::DATDNO, -1)) return;
    type = KAVDEV.current_type;
}

void NITOPT(std::span<const int> options, int count) {
    if (!KVENTR(kavi_routine::NITOPT, -1)) return;
    KAVCTL.argument_number() = 2;
    KVRNGE(count, 0, 10);
    count = std::min<int>(count, static_cast<int>(options.size()));
    // A count of 3 clears options 4 to 10, whereas DEVOPT keeps the options it does not set.
    for (int k = 0; k < 10; ++k) KAVOPT.integers[at(k)] = k < count ? options[at(k)] : 0;
}

void DEVOPT(std::span<const int> integers, int ni, std::span<const float> reals, int nr,
            std::span<const std::string> texts, int element_length, int nt) {
    if (!KVENTR(kavi_routine::DEVOPT, -1)) return;
    KAVCTL.argument_number() = 2;
    KVRNGE(ni, -20, 20);
    KAVCTL.argument_number() = 4;
    KVRNGE(nr, -20, 20);
    KAVCTL.argument_number() = 7;
    KVRNGE(nt, -10, 10);
    // count k > 0: options 1-k from the array; -k: option k alone from the first element
    auto apply = [](int count, std::size_t available, auto&& set) {
        // A count of 3 sets options 1 to 3; -4 sets option 4, index 3, from element 0. When the
        // array is too short, the remaining options keep their values.
        if (count > 0) {
            for (int k = 0; k < count && at(k) < available; ++k) set(k, at(k));
        } else if (count < 0 && available > 0) {
            set(-count - 1, 0);
        }
    };
    apply(ni, integers.size(), [&](int k, std::size_t from) { KAVOPT.integers[at(k)] = integers[from]; });
    apply(nr, reals.size(), [&](int k, std::size_t from) { KAVOPT.reals[at(k)] = reals[from]; });
    apply(nt, texts.size(), [&](int k, std::size_t from) {
        std::string_view text = texts[from];
        // A negative element length takes the whole string; set_text_option still cuts it at 40.
        if (element_length >= 0) text = text.substr(0, std::min<std::size_t>(text.size(), at(element_length)));
        set_text_option(k, text);
    });
}

int DEVFIL(int device_type, std::string_view name, int length) {
    if (!KVENTR(kavi_routine::DEVFIL, -1)) return -1;
    // A negative length gives an empty name, and one beyond the text stops at its end.
    name = name.substr(0, std::clamp<std::size_t>(length < 0 ? 0 : at(length), 0, name.size()));
    // No file is opened on this path, and blanks inside the name are kept.
    if (device_type == 3 || device_type == 8) {
        set_text_option(0, name);
        return 99;
    }
    name = name.substr(0, std::min(name.find(' '), name.size()));
    // Matches the room in words below. An overlong name is still caught after this cut, since 120
    // exceeds the 79 allowed.
    name = name.substr(0, std::min<std::size_t>(name.size(), 120));
    // a longer name would be cut by the open and create or truncate another file
    if (name.size() > OPEN_NAME_MAX) return -1;
    std::array<std::int32_t, 120> words{};
    const int n = text_to_words(name, words);
    return OpenWriteFile(words, n);
}

}  // namespace pelhor
