/*
 * Keeps one table that maps names to routine addresses. REGENT trims the name field, then either
 * replaces the address of a matching entry or appends a new one; registered_entry runs the same
 * search to hand an address back. REGVRS builds numbered names and goes through REGENT. The table
 * and the version counter live in one object and are reset together.
 */
#include "services/entry_registry.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <new>
#include <vector>

namespace pelhor {

namespace {

struct Entry {
    std::string name;
    bool any_case = true;
    EntryAddress address = nullptr;
};

struct EntryRegistry {
    std::vector<Entry> entries;
    int version_counter = 0;
};

EntryRegistry& registry() {
    static EntryRegistry r;
    return r;
}

// Names are compared on at most their first 95 characters.
constexpr std::size_t kMatchedLength = 95;

std::string upper_prefix(std::string_view text) {
    std::string u(text.substr(0, std::min(text.size(), kMatchedLength)));
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

bool names_match(const Entry& e, std::string_view name) {
    // The exact test covers whole names; the second folds case and sees only 95 characters, so two
    // long names that differ later than that are one entry.
    if (e.name == name) return true;
    return e.any_case && upper_prefix(e.name) == upper_prefix(name);
}

// The pointer leads into the vector and holds only until the next entry is added.
Entry* find_entry(std::string_view name) {
    for (Entry& e : registry().entries)
        if (names_match(e, name)) return &e;
    return nullptr;
}

// A fixed-length field as a text: without its trailing blanks, but a blank field keeps one blank.
std::string field_text(std::string_view name, int name_length) {
    const std::size_t n = std::min(name.size(), static_cast<std::size_t>(std::max(name_length, 0)));
    std::string_view field = name.substr(0, n);
    // Stopping at 1 keeps a blank field as " ", which can be registered; only a field of no length
    // gives the empty text that REGENT refuses.
    std::size_t end = field.size();
    while (end > 1 && field[end - 1] == ' ') --end;
    return std::string(field.substr(0, end));
}

}  // namespace

void REGENT(EntryAddress address, std::string_view name, int name_length, int& status) {
    try {
        const std::string text = field_text(name, name_length);
        if (text.empty()) {
            status = 1;
            return;
        }
        if (Entry* e = find_entry(text)) {
            e->address = address;
            e->any_case = true;
            status = 0;
            return;
        }
        registry().entries.push_back(Entry{text, true, address});
        status = 0;
    } catch (const std::bad_alloc&) {
        status = -99;
    }
}

void REGVRS(EntryAddress routine) {
    EntryRegistry& r = registry();
    char number[8];
    std::snprintf(number, sizeof number, "%d", r.version_counter);
    std::string name = "VERSION_" + std::string(number);
    name.resize(20, ' ');
    int status = 0;
    REGENT(routine, name, 20, status);
    // A failed registration leaves the counter alone, so its number is used for the next routine.
    if (status == 0) ++r.version_counter;
}

EntryAddress registered_entry(std::string_view name) {
    const Entry* e = find_entry(name);
    return e ? e->address : nullptr;
}

int registered_entry_count() { return static_cast<int>(registry().entries.size()); }

int next_version_number() { return registry().version_counter; }

void reset_entry_registry() { registry() = EntryRegistry{}; }

}  // namespace pelhor
