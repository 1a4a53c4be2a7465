/*
 * Turns window and input calls into driver traffic along two paths. Window calls go through
 * KVDWIN, which checks the data words, sends one instruction and then asks for the driver's
 * status. Input and service calls go through request, which moves integers and reals through the
 * shared buffer KAVBUF around a device command. Both paths reuse KAVBUF.param, so an answer must
 * be taken out before the next command.
 */
#include "graphics/core/device_windows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "graphics/core/devices.h"
#include "graphics/core/driver_interface.h"
#include "graphics/core/errors.h"
#include "graphics/core/package_state.h"

namespace pelhor {

namespace {

constexpr int KINDS_MAX = 20;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Packs class and number into separate bytes: 802 gives 256 * 8 + 2 = 2050, and decode(2050) gives
// 802 again.
int encode(int code) { return 256 * (code / 100) + code % 100; }
int decode(int word) { return 100 * (word / 256) + word % 256; }

// Checks a data word against its range with its argument number (fatal outside).
void check(int value, int low, int high, int argument) {
    KAVCTL.argument_number() = argument;
    KVRNGE(value, low, high);
}

// A read (72) or write (73) request: ni integers and nr reals, with the argument numbers of the two
// counts for the range errors.
void request(int command, int code, std::span<int> integers, int ni, std::span<float> reals, int nr, int ni_argument,
             int nr_argument) {
    check(ni, 0, 80, ni_argument);
    check(nr, 0, 40, nr_argument);
    // Remembered because the code may name another device: 6 * 1024 + 801 = 6945 selects type 6
    // and leaves code 801.
    const int remembered = KAVDEV.current_type;
    const int device = (code >> 10) & 63;
    if (device != 0) KVSELD(device);
    code &= 1023;
    auto& p = KAVBUF.param;
    p[1] = encode(code);
    ni = std::min<int>(ni, static_cast<int>(integers.size()));
    nr = std::min<int>(nr, static_cast<int>(reals.size()));
    if (command == CMD_WRITE) {
        for (int k = 0; k < ni; ++k) KAVBUF.words[at(k)] = integers[at(k)];
        for (int k = 1; k <= nr; ++k) KAVBUF.set_real(k, reals[at(k - 1)]);
    }
    // with 80 integers the word after them is the first real: it is left alone
    if (ni < KavBuf::REAL_AREA) KAVBUF.words[at(ni)] = 1;
    // Integer count and first word, then real count and first word, counted from 1: the reals
    // begin behind the room for 80 integers.
    p[2] = ni;
    p[3] = 1;
    p[4] = nr;
    p[5] = 81;
    KVDCMD(5, command);
    if (command == CMD_READ) {
        for (int k = 0; k < ni; ++k) integers[at(k)] = KAVBUF.words[at(k)];
        for (int k = 1; k <= nr; ++k) reals[at(k - 1)] = KAVBUF.real(k);
        // The word behind the integers carries the event's window. With fewer than 80 integers it
        // was preset to 1, the value that remains if the driver does not write it.
        KAVDEV.last_event_window = KAVBUF.words[at(ni)];
    }
    // Cleared first, since p[1] still holds the request code and would be taken for a driver
    // error.
    p[1] = 0;
    KVDCMD(0, CMD_STATUS);
    if (p[1] != 0) KVERR(p[1], 0);
    if (device != 0 && KAVDEV.current_type != remembered) KVSELD(remembered < 0 ? -1 : remembered);
}

}  // namespace

void KVDWIN(int routine, int window, int s, std::span<const int> data, int& failure) {
    // Set before the entry check, so the early returns report failure.
    failure = 1;
    if (!KVENTR(routine, 2)) return;
    // Counts data words from 1 and gives 0 for an absent one. The window is argument 1, so word k
    // is checked as argument k + 1.
    const auto word = [&](int k) { return at(k - 1) < data.size() ? data[at(k - 1)] : 0; };
    switch (routine) {
    case kavi_routine::NITDWI: check(word(1), 1, 4, 2); break;
    case kavi_routine::VISDWI: check(word(1), 0, 1, 2); break;
    case kavi_routine::MOVDWI:
        check(word(3), 0, 1, 4);
        check(word(4), 1, 4, 5);
        break;
    case kavi_routine::RSZDWI: check(word(3), 0, 1, 4); break;
    default: break;
    }
    const int n = std::min<int>(static_cast<int>(data.size()), 4);
    // Group 2 fills the low four bits, s the next four, and the window lies above: window 3 with s
    // = 7 gives 768 + 112 + 2 = 882.
    KAVBUF.words[0] = 256 * window + 16 * s + 2;
    for (int k = 0; k < n; ++k) KAVBUF.words[at(k + 1)] = data[at(k)];
    KAVBUF.count = n + 1;
    KVSEND();
    auto& p = KAVBUF.param;
    p[1] = 0;
    KVDCMD(1, CMD_STATUS);
    if (p[1] != 0) {
        KAVCTL.argument_number() = 1;
        KVERR(p[1], window);
        return;
    }
    failure = 0;
}

void NITDWI(int window, int kind, int parent) {
    int failure = 1;
    const std::array<int, 2> data{kind, parent};
    KVDWIN(kavi_routine::NITDWI, window, 0, data, failure);
    if (failure != 0) return;
    // Recorded only once the driver has accepted the window. Slots count from 1, the table from 0.
    KAVDEV.device_window[at(KAVCTL.current_slot - 1)] = window;
    // the options set just before travelled with the window open
    KAVOPT.reset();
}

void CLRDWI(int window) {
    int failure = 1;
    KVDWIN(kavi_routine::CLRDWI, window, 2, {}, failure);
}

void SELDWI(int window) {
    int failure = 1;
    KVDWIN(kavi_routine::SELDWI, window, 3, {}, failure);
    if (failure == 0) KAVDEV.device_window[at(KAVCTL.current_slot - 1)] = window;
}

void VISDWI(int window, int show) {
    int failure = 1;
    const std::array<int, 1> data{show};
    KVDWIN(kavi_routine::VISDWI, window, 4, data, failure);
}

void MOVDWI(int window, int x, int y, int unit, int placement) {
    int failure = 1;
    const std::array<int, 4> data{x, y, unit, placement};
    KVDWIN(kavi_routine::MOVDWI, window, 7, data, failure);
}

void RSZDWI(int window, int width, int height, int unit) {
    int failure = 1;
    const std::array<int, 3> data{width, height, unit};
    KVDWIN(kavi_routine::RSZDWI, window, 8, data, failure);
}

void INPDWI(int window, int mode) {
    if (!KVENTR(kavi_routine::INPDWI, 1)) return;
    std::array<int, 2> data{window, mode};
    request(CMD_WRITE, 802, data, 2, {}, 0, 1, 2);
}

void DATDWI(int window, std::span<int> integers, int ni, std::span<float> reals, int nr) {
    if (!KVENTR(kavi_routine::DATDWI, 1)) return;
    check(ni, 0, 80, 3);
    check(nr, 0, 40, 5);
    std::array<int, 1> data{window};
    // The window travels in this write and the read after it carries none, so the order matters.
    // That read also changes what READWI returns.
    request(CMD_WRITE, 801, data, 1, {}, 0, 3, 5);
    request(CMD_READ, 812, integers, ni, reals, nr, 3, 5);
}

void WRITOL(int code, std::span<const int> integers, int ni, std::span<const float> reals, int nr) {
    if (!KVENTR(kavi_routine::WRITOL, 1)) return;
    check(ni, 0, 80, 3);
    check(nr, 0, 40, 5);
    // the worker takes writable arrays for both directions; a write only reads them
    std::array<int, 80> ints{};
    std::array<float, 40> rls{};
    // Where a span is shorter than its count, the rest stays 0 and is still sent: ni = 10 with 4
    // integers sends six zeros.
    std::copy_n(integers.begin(), std::min<int>(ni, static_cast<int>(integers.size())), ints.begin());
    std::copy_n(reals.begin(), std::min<int>(nr, static_cast<int>(reals.size())), rls.begin());
    request(CMD_WRITE, code, ints, ni, rls, nr, 3, 5);
}

void INWAIT(float wait, std::span<const int> kinds, std::span<int> integers, int ni, std::span<float> reals, int nr) {
    if (!KVENTR(kavi_routine::INWAIT, 1)) return;
    check(ni, 0, 80, 4);
    check(nr, 0, 40, 6);
    const int remembered = KAVDEV.current_type;
    std::array<int, KINDS_MAX> encoded{};
    int count = 0;
    for (std::size_t i = 0; i < kinds.size() && kinds[i] != -1; ++i) {
        if (count == KINDS_MAX) break;
        const int kind = kinds[i];
        const int device = (kind >> 10) & 63;
        if (device != 0) {
            // Only the first kind may choose the device. Device bits in a later kind raise an
            // error, and the kind still joins the list without them.
            if (count == 0)
                KVSELD(device);
            else
                KVERR(kavi_error::DEVICE_IN_LIST, kind);
        }
        encoded[at(count++)] = encode(kind & 1023);
    }
    if (count == KINDS_MAX) KVERR(kavi_error::TOO_MANY_KINDS, KINDS_MAX);
    // No reselection is needed on this return, because a device is selected only together with the
    // first listed kind.
    if (count == 0) {
        KVERR(kavi_error::INFINITE_WAIT, 0);
        return;
    }
    for (int k = 0; k < count; ++k) KAVBUF.words[at(k)] = encoded[at(k)];
    auto& p = KAVBUF.param;
    p[1] = 1;
    p[2] = count;
    p[3] = 0;
    p[4] = 0;
    // The float's bits are passed unchanged in the integer parameter: 1.0 becomes 1065353216, not
    // 1.
    p[5] = std::bit_cast<std::int32_t>(wait);
    KVDCMD(5, CMD_WAIT);
    // A position in the list, counted from 1; -1 means no event and passes without an error.
    const int answer = p[3];
    if (answer >= 1 && answer <= count) {
        // The device bits are already stripped, so this read stays on the device that answered the
        // wait.
        request(CMD_READ, decode(encoded[at(answer - 1)]), integers, ni, reals, nr, 4, 6);
    } else if (answer == 0) {
        KVERR(kavi_error::INFINITE_WAIT, 0);
    } else if (answer != -1) {
        KVERR(kavi_error::DRIVER_ANSWER, answer);
    }
    if (KAVDEV.current_type != remembered) KVSELD(remembered < 0 ? -1 : remembered);
}

void READWI(int& window) {
    if (!KVENTR(kavi_routine::READWI, 1)) return;
    window = KAVDEV.last_event_window;
}

}  // namespace pelhor
