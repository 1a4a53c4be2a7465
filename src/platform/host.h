// Facts about the machine and the user of the run, as the front page and the scratch-file name show
// them. Each routine asks the system afresh; the program's routines cache what they need.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace pelhor {

// The computer (host) name; empty when the query fails.
std::string host_computer_name();
// The login name of the user running the program, from the password database of the effective user
// (a run without a terminal, as in batch use, has one too); empty when the query fails.
std::string host_login_name();
// The processor type number, from the machine name that the system reports (uname), by this table of
// the numbers the program has always shown:
//   i386 -> 386, i486 -> 486, i586 and i686 -> 586 (Pentium class), ia64 -> 2200,
//   x86_64 and amd64 -> 8664, aarch64 and arm64 -> 43620 (0xAA64), arm* -> 448 (0x1C0),
//   anything else -> 0.
int host_processor_type();
// The number of the table above for a machine name.
int processor_type_of_machine(std::string_view machine);
// The operating-system version text "Linux <major>.<minor> [<patch>]" from the kernel release
// (6.1.0-18-amd64 gives "Linux 6.1 [0]"); another system name stands in place of "Linux". Numbers that
// the release does not hold are 0. Empty when the query fails.
std::string host_os_version();
// The text of the form above for a system name and release.
std::string os_version_text(std::string_view system, std::string_view release);

// The same facts as character words (one character in the low byte of each word): at most
// words.size() characters are copied; the result is the length used. A failed query gives one blank
// for the computer and login names.
int GetComputerNameWords(std::span<std::int32_t> words);
int GetCpuTypeWords(std::span<std::int32_t> words);
int GetOsVersionWords(std::span<std::int32_t> words);
int GetUserNameWords(std::span<std::int32_t> words);

}  // namespace pelhor
