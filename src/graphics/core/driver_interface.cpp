#include "graphics/core/driver_interface.h"

#include <algorithm>
#include <array>

#include "graphics/core/errors.h"
#include "graphics/core/package_state.h"
#include "platform/system.h"

namespace pelhor {

namespace {

std::array<GraphicsDriver, 65> driver_switch{};
std::string fixed_clock;

// The four-character codes of the drivers that were never built, by driver number (index 1-64);
// blank for the drivers that exist.
constexpr std::array<const char*, 65> stub_codes = {
    "",     "",     "",     "SNAP", "META", "",     "HP20", "",     "NA68", "",     "",     "TX63", "HP21",
    "TX62", "",     "KING", "VERS", "PRIN", "",     "CC81", "TX14", "TX14", "TX44", "IWS1", "APOL", "C600",
    "ALTK", "HP48", "RAMT", "TX27", "TX25", "TD22", "REGI", "TX42", "TX43", "IRGW", "TX05", "TDGO", "REGI",
    "WW32", "WW32", "TX29", "TPAZ", "WWGM", "",     "CPCI", "CNA2", "",     "TA10", "VCOL", "CC81", "LASR",
    "TPAZ", "CCOL", "RUBY", "TX45", "",     "",     "",     "REGI", "GTEC", "NDLA", "UISD", "",     "IBGD"};

// A driver that is not loaded: it names itself by its code at the defaults call and answers every
// call but an execute with error 13, so the status command after the open fails and the device never
// opens. A driver that exists but is not loaded in this build (the Windows printer and screen) has no
// code and names itself by its number, "DRnn".
void driver_stub(int number, int function) {
    if (function == DRIVER_DEFAULTS) {
        std::string code = stub_codes[static_cast<std::size_t>(std::clamp(number, 0, 64))];
        if (code.empty()) code = {'D', 'R', static_cast<char>('0' + number / 10 % 10), static_cast<char>('0' + number % 10)};
        KVMSGL(code + "-Driver not impl. or at least not loaded", 44, 0);
    }
    if (function != DRIVER_EXECUTE) KAVBUF.param[1] = kavi_error::ILLEGAL_DEVICE;
}

// Stores n instruction words after word 0 with word 0 built from group, item and count.
void emit_words(int group, int item, int n) {
    KAVBUF.words[0] = group + 16 * item + (group == 5 ? 0 : 256 * n);
    KAVBUF.count = n + 1;
    KVSEND();
}

// Handles a command or instruction with no current device: fatal when none was ever reported.
bool has_current_device() {
    if (KAVCTL.current_slot >= 1) return true;
    if (KAVCTL.current_slot == 0) KVERR(kavi_error::NO_DEVICE, KAVCTL.current_slot);
    return false;
}

}  // namespace

GraphicsDriver set_graphics_driver(int number, GraphicsDriver driver) {
    if (number < 1 || number > 64) number = 1;
    const GraphicsDriver old = driver_switch[static_cast<std::size_t>(number)];
    driver_switch[static_cast<std::size_t>(number)] = driver;
    return old;
}

bool graphics_driver_loaded(int number) {
    return number >= 1 && number <= 64 && driver_switch[static_cast<std::size_t>(number)] != nullptr;
}

void KVDRSW(int function) {
    int number = KAVDEV.current_driver;
    if (number < 1 || number > 64) number = 1;
    if (const GraphicsDriver driver = driver_switch[static_cast<std::size_t>(number)]) {
        int code = function;
        driver(code);
    } else {
        driver_stub(number, function);
    }
}

void KVEMIT(int group, int item) { emit_words(group, item, 0); }

void KVEMID(int group, int item, std::span<const std::int32_t> data, int n) {
    n = std::clamp(n, 0, std::min<int>(static_cast<int>(data.size()), 119));
    std::copy_n(data.begin(), n, KAVBUF.words.begin() + 1);
    emit_words(group, item, n);
}

void KVEMID(int group, int item, std::span<const float> data, int n) {
    n = std::clamp(n, 0, std::min<int>(static_cast<int>(data.size()), 119));
    for (int k = 0; k < n; ++k)
        KAVBUF.words[static_cast<std::size_t>(k + 1)] = std::bit_cast<std::int32_t>(data[static_cast<std::size_t>(k)]);
    emit_words(group, item, n);
}

void KVEMIA(int group, int item, int argument) {
    KAVBUF.words[0] = group + 16 * item + 256 * argument;
    KAVBUF.count = 1;
    KVSEND();
}

void KVSEND() {
    if (!has_current_device()) return;
    KAVBUF.status = 0;
    KVDRSW(DRIVER_EXECUTE);
    // end of medium (1) and write errors (-1) alike end the run
    if (KAVBUF.status != 0) KVERR(kavi_error::DRIVER_ERROR, KAVBUF.status);
}

void KVDCMD(int a, int n) {
    KAVBUF.command = 256 * a + n;
    if (!has_current_device()) return;
    KVDRSW(DRIVER_COMMAND);
}

void GETDOP(std::span<int> integers, int ni, std::span<float> reals, int nr,
            std::span<std::string> texts, std::span<int> lengths, int nt) {
    ni = std::clamp(ni, 0, std::min<int>(20, static_cast<int>(integers.size())));
    nr = std::clamp(nr, 0, std::min<int>(20, static_cast<int>(reals.size())));
    nt = std::clamp(nt, 0, std::min<int>({10, static_cast<int>(texts.size()), static_cast<int>(lengths.size())}));
    std::copy_n(KAVOPT.integers.begin(), ni, integers.begin());
    std::copy_n(KAVOPT.reals.begin(), nr, reals.begin());
    for (int k = 0; k < nt; ++k) {
        const auto& text = KAVOPT.texts[static_cast<std::size_t>(k)];
        texts[static_cast<std::size_t>(k)].assign(text.begin(), text.end());
        lengths[static_cast<std::size_t>(k)] = KAVOPT.text_lengths[static_cast<std::size_t>(k)];
    }
}

void set_graphics_clock(const std::string& clock_text) { fixed_clock = clock_text; }

void GETHDT(int code, std::span<std::int32_t> characters, int& count) {
    // the run-time library's clock text: "Fri Oct 15 10:20:30 2010"
    std::string clock = fixed_clock.empty() ? clock_text() : fixed_clock;
    clock.resize(24, ' ');
    std::string text;
    switch (code) {
    case 1: text = "HALKO(KAVI-F)"; break;
    case 3: text = clock.substr(0, 11) + clock.substr(20, 4); break;
    case 4: text = clock.substr(11, 8); break;
    case 5: text = clock; break;
    default: text = "?"; break;
    }
    count = text_to_words(text, characters);
}

}  // namespace pelhor
