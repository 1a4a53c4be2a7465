#include "services/named_values.h"

#include "services/text.h"

namespace pelhor {

void NamedValueStore::reset() {
    count = 0;
    for (auto& n : names) n.assign(field_length, ' ');
    for (auto& v : values) v.assign(field_length, ' ');
}

NamedValueStore& NAMVAL_DAT() {
    static NamedValueStore store = [] {
        NamedValueStore s;
        s.reset();
        return s;
    }();
    return store;
}

namespace {

// The slot whose stored name equals the given one, the shorter padded with blanks.
int find_slot(const NamedValueStore& s, std::string_view name) {
    for (int i = 0; i < s.count; ++i)
        if (same_padded(s.names[static_cast<std::size_t>(i)], name)) return i;
    return -1;
}

}  // namespace

void NAMVAL(std::string_view option, std::string_view name, std::string& value) {
    NamedValueStore& s = NAMVAL_DAT();
    if (same_padded(option, "PUT")) {
        // a name longer than a slot is stored cut, so it is looked up cut too: storing it twice
        // must not leave a second slot under the same stored name
        int i = find_slot(s, name.substr(0, NamedValueStore::field_length));
        if (i < 0) {
            if (s.count >= NamedValueStore::capacity) return;  // the 101st name is dropped
            i = s.count++;
            s.names[static_cast<std::size_t>(i)] = fixed(name, NamedValueStore::field_length);
        }
        s.values[static_cast<std::size_t>(i)] = fixed(value, NamedValueStore::field_length);
    } else if (same_padded(option, "GET")) {
        const int i = find_slot(s, name);
        if (i < 0) value.assign(value.size(), ' ');
        else assign_fixed(value, s.values[static_cast<std::size_t>(i)]);
    }
}

std::string namval_get(std::string_view name) {
    std::string value(NamedValueStore::field_length, ' ');
    NAMVAL("GET", name, value);
    return value;
}

void namval_put(std::string_view name, std::string_view value) {
    std::string v(value);
    NAMVAL("PUT", name, v);
}

}  // namespace pelhor
