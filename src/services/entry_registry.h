// The registry of named entry points: the program start registers its main program under "AppMain"
// and its identification routine under a numbered version name ("VERSION_0", "VERSION_1", …), and
// the entry point of the process calls the main program through it. Entries are kept in the order
// they were registered and never removed; one table for the whole process.
#pragma once

#include <string>
#include <string_view>

namespace pelhor {

// A registered address. Routines of other types are registered as this type
// (reinterpret_cast) and cast back to their own type before they are called.
using EntryAddress = void (*)();

// Registers the address under the first name_length characters of name (trailing blanks do not
// count, but a blank name keeps one blank). The name is matched regardless of letter case (at most
// its first 95 characters): an entry of that name already there gets the new address. status: 0
// registered, 1 the name is empty, -99 no memory (nothing added).
void REGENT(EntryAddress address, std::string_view name, int name_length, int& status);

// Registers a version routine under the next version name: "VERSION_" and the count of version
// routines registered so far, in a 20-character blank-padded field.
void REGVRS(EntryAddress routine);

// The address registered under the name (matched as REGENT matches it); null when there is none.
EntryAddress registered_entry(std::string_view name);

// The number of entries, and the next version number; both 0 at start.
int registered_entry_count();
int next_version_number();

// Empties the registry (tests).
void reset_entry_registry();

}  // namespace pelhor
