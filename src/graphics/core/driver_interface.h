// The contract between the package and its drivers: a driver is one entry taking a function code
// (1 defaults, 2 execute the instruction in KAVBUF, 3 release, 4 carry out the device command) and
// exchanging everything else through KAVBUF. The driver switch is a table of 64 entries filled by the
// drivers library; an empty entry behaves as a driver that is not loaded.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace pelhor {

using GraphicsDriver = void (*)(int& function);

inline constexpr int DRIVER_DEFAULTS = 1, DRIVER_EXECUTE = 2, DRIVER_RELEASE = 3, DRIVER_COMMAND = 4;
// Device commands: the command word is 256 x (parameter words) + 64 + n.
inline constexpr int CMD_OPEN = 64, CMD_INFO = 65, CMD_PICTURE = 66, CMD_STATUS = 67, CMD_WAIT = 70,
                     CMD_FLUSH = 71, CMD_READ = 72, CMD_WRITE = 73, CMD_TEXT_EXTENT = 74;

// Puts `driver` in entry 1-64 of the switch (nullptr empties it) and returns what was there.
// Driver numbers outside 1-64 are served by entry 1.
GraphicsDriver set_graphics_driver(int number, GraphicsDriver driver);

// True when entry 1-64 of the switch holds a driver.
bool graphics_driver_loaded(int number);

// Calls the driver of the current driver number with the function code.
void KVDRSW(int function);

// Word 0 = group + 16 x item, sent alone.
void KVEMIT(int group, int item);
// Word 0 = group + 16 x item + 256 x n (no count for group 5), then the n data words; sent.
void KVEMID(int group, int item, std::span<const std::int32_t> data, int n);
void KVEMID(int group, int item, std::span<const float> data, int n);
// Word 0 = group + 16 x item + 256 x argument, sent alone.
void KVEMIA(int group, int item, int argument);
// Hands the instruction in the buffer to the current driver; a failure is fatal (error 23).
void KVSEND();
// Command word 256 x a + n (n includes the 64) to the current driver.
void KVDCMD(int a, int n);

// Options of the device being opened, for its driver: at most 20 integers, 20 reals and 10 texts of
// 40 characters with their lengths.
void GETDOP(std::span<int> integers, int ni, std::span<float> reals, int nr,
            std::span<std::string> texts, std::span<int> lengths, int nt);
// Header texts for file drivers: 1 "HALKO(KAVI-F)", 3 the date (15 characters), 4 the time (8),
// 5 the 24-character clock text; any other code "?". Characters one per word.
void GETHDT(int code, std::span<std::int32_t> characters, int& count);
// Makes GETHDT read this 24-character clock text instead of the clock (empty: the clock again).
void set_graphics_clock(const std::string& clock_text);

}  // namespace pelhor
