// The named-value store: program-wide text values under text names, carrying settings between
// routines that do not call each other (OUTNAME, INPNAME, INSTALLATION).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace pelhor {

// At most 100 names, each name and value a 90-character blank-padded field. Slots fill in order of
// first storage and are never removed.
struct NamedValueStore {
    static constexpr int capacity = 100;
    static constexpr std::size_t field_length = 90;
    int count = 0;
    std::array<std::string, capacity> names;
    std::array<std::string, capacity> values;
    void reset();
};
NamedValueStore& NAMVAL_DAT();

// option "PUT": stores the value (cut or padded to 90 characters) under the name; an existing name has
// its value replaced, a new name takes the next slot, and a 101st name is silently not stored.
// option "GET": the value stored under the name, cut or blank-padded to value.size(); blanks when the
// name is not stored. Any other option (lower case, a further letter) does nothing.
// Names compare exactly (letter case counts) once the shorter one is padded with blanks; a name is
// stored cut to 90 characters.
void NAMVAL(std::string_view option, std::string_view name, std::string& value);

// Convenience forms: the 90-character value of a name (blanks when not stored), and storing one.
std::string namval_get(std::string_view name);
void namval_put(std::string_view name, std::string_view value);

}  // namespace pelhor
