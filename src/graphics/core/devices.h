// Devices: device numbers 0-9999 (type = number mod 100, qualifier = number div 100), the four device
// slots, the current device, opening, clearing and releasing, device data, and the options and output
// file handed to the next device opened.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pelhor {

// Opens a device in a free slot and makes it current.
void NITDEV(int device);
// True when a loaded driver serves the device number's type (NITDEV can open it).
bool device_available(int device);
// Releases an open device and frees its slot.
void RLSDEV(int device);
// Makes an open device current.
void SELDEV(int device);
// Clears the display surface of an open device with a mode 0-255.
void CLRDEV(int device, int mode);
// Device data of the current device: ni (0-80) integers and nr (0-40) reals.
void DATDEV(std::span<int> integers, int ni, std::span<float> reals, int nr);
// The current device type, -1 when there is none.
void DATDNO(int& type);
// Integer options 1-count (0-10) of the next device; options count+1 to 10 become 0.
void NITOPT(std::span<const int> options, int count);
// Options of the next device. A positive count copies that many from the start of the array, a
// negative count -k sets option k alone from the first element, 0 leaves that kind unchanged.
// ni and nr lie in -20..20, nt in -10..10.
void DEVOPT(std::span<const int> integers, int ni, std::span<const float> reals, int nr,
            std::span<const std::string> texts, int element_length, int nt);
// The output file of the next device. Device types 3 and 8 take the name as text option 1 and give
// 99; other types open the name (up to its first blank) as a new binary file and give the handle,
// negative when it cannot be opened or the name is longer than the open can take.
int DEVFIL(int device_type, std::string_view name, int length);

// The device data inquiry of DATDEV without its entry check, for the package's own use.
void device_data(std::span<int> integers, int ni, std::span<float> reals, int nr);
// Internal selection of a device by number (-1: no current device).
void KVSELD(int device);
// Sets up the device table.
void KVDTAB();

}  // namespace pelhor
