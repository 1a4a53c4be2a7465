/*
 * Finds where a record's references stand, turns references into a pointer-table position, and
 * reads entries and stored lengths. A reader goes from entry_position to read_entry to
 * stored_length and then read_record_words; record_references serves to check the record found.
 * Nothing is kept here between calls: extents and table addresses come from the descriptor, and
 * failures return as false or a negative length.
 */
#include "interfacefile/record_access.h"

#include <algorithm>

#include "interfacefile/layout.h"

namespace pelhor {

int GroupRef::value_length() const { return type_value_length(type); }

std::array<int, 3> reference_words(int nref, int irec) {
    // Words count from 1, and 0 means no such reference. Kind 5 has its second reference in word
    // 6, so a reader must fetch six words to check it.
    if (nref == 1) return {irec == 3 ? 3 : 2, 0, 0};
    if (nref == 2) return {2, irec == 5 ? 6 : 3, 0};
    if (nref == 3) return {2, 3, 4};
    return {0, 0, 0};
}

bool record_references(std::span<const std::int32_t> words, long long nwr, int nref, int irec, std::array<long long, 3>& refs) {
    refs = {0, 0, 0};
    const auto at = reference_words(nref, irec);
    for (int r = 0; r < nref && r < 3; ++r) {
        const auto k = static_cast<std::size_t>(r);
        const long long w = at[k];
        if (w < 1 || w > nwr || static_cast<std::size_t>(w) > words.size()) return false;
        if (!stored_integer(word_real(words[static_cast<std::size_t>(w - 1)]), refs[k])) return false;
    }
    return true;
}

bool entry_position(int ind, int nref, const std::array<long long, 3>& refs, long long& position) {
    std::array<long long, 3> allocated = {descriptor(ind, D_NWALL), descriptor(ind, D_NWALL2), descriptor(ind, D_NWALL3)};
    // a temporary one-reference table reaches as far as it is used; a temporary list has no positions
    if (allocated[0] < 0) {
        if (nref >= 2) return false;
        allocated[0] = descriptor(ind, D_NWTAB);
    }
    for (int r = 0; r < std::max(nref, 1) && r < 3; ++r) {
        const auto k = static_cast<std::size_t>(r);
        if (refs[k] < 1 || refs[k] > allocated[k]) return false;
    }
    position = descriptor(ind, D_IPTAB) + entry_offset(nref, allocated[1], allocated[2], refs[0], refs[1], refs[2]);
    return true;
}

bool read_entry(int ind, long long position, long long& entry) {
    std::array<std::int32_t, 1> w{};
    if (!read_entries(ind, position, w)) return false;
    entry = w[0];
    return true;
}

bool write_entry(int ind, long long position, long long value) {
    const std::int32_t w[1] = {static_cast<std::int32_t>(value)};
    return write_entries(ind, position, w);
}

long long stored_length(int file, long long p, bool whole) {
    const long long length = md_length(file);
    std::array<std::int32_t, 1> w{};
    if (p < 1 || p > length || !md_read(file, p, w)) return -1;
    long long nwr = 0;
    if (!stored_integer(word_real(w[0]), nwr) || nwr < 1) return 0;
    // The record ends at p + nwr - 1: in a file of 1000 words with p at 990, a length of 11 fits
    // and 12 gives -1.
    return !whole || p + nwr - 1 <= length ? nwr : -1;
}

bool read_record_words(int file, long long p, long long n, std::vector<std::int32_t>& words) {
    words.assign(static_cast<std::size_t>(std::max(n, 0LL)), 0);
    return md_read(file, p, words);
}

}  // namespace pelhor
