// A writer of direct-access results files for tests and fuzz seeds, built word by word from the file
// layouts alone: the MD-file's control packets (TUVELD header, RESULTS packet, IEND; optionally an
// IEXT packet that jumps over words no walk may read), the PTAB data group listing the data groups'
// header addresses, each data group's name record, 5-, 7- or 9-word header and table, and records
// with their reference numbers as reals (chained records behind a link word). Written in the
// machine's byte order or the other one (numbers byte-reversed, text characters in reading order).
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "datafile/md_file_words.h"

namespace pelhor::interfacefile_test {

class ResultsFileWriter {
public:
    struct Options {
        int set = 1;                      // result-set identifier
        bool results = true;              // a RESULTS packet and result data at all
        bool iext = false;                // an IEXT packet before the RESULTS packet
        std::string ptab_name = "PTAB";   // the name of the PTAB data group's header
        int ptab_capacity = 20;           // entries of the PTAB table
        int pad_to = 1100;                // the file holds at least this many words
        int integer_type = 1;             // 2: two-word integers (end of data at header word 5)
    };
    struct Group {
        std::string name;
        int type = 0, hlen = 5;
        std::array<long long, 3> allocated{}, used{};
        long long header = 0, table = 0;
    };

    explicit ResultsFileWriter(Options o) : o_(o) {
        // end of data filled in at the end
        if (o_.integer_type == 2)
            packet("TUVELD  ", {7, 0, 1, 2, 0, 0, 0});
        else
            packet("TUVELD  ", {5, 0, 1, 1, 0});
        if (o_.iext) {
            // IEXT: length 3, two pointers; integer type 1 continues at the second, past 6 words of junk
            const std::int32_t target = static_cast<std::int32_t>(f_.words.size() + 6 + 6 + 1);
            packet("IEXT    ", {3, 0, target});
            packet("JUNK    ", {3, 0, 0});
        }
        if (o_.results) {
            results_at_ = static_cast<long long>(f_.words.size()) + 1;
            packet("RESULTS ", {3, o_.set, 0});
        }
        packet("IEND    ", {5, 0, 0, 0, 0});
        if (o_.results) {
            ptab_ = static_cast<long long>(f_.words.size()) + 1;
            // the PTAB address: data word 2 of the RESULTS packet, data word 1 in a file of two-word integers
            f_.at(static_cast<std::size_t>(results_at_ + (o_.integer_type == 2 ? 4 : 5)), static_cast<std::int32_t>(ptab_));
            name(o_.ptab_name);
            const auto table = static_cast<std::int32_t>(f_.words.size() + 5 + 1);
            for (std::int32_t w : {5, 1, table, 0, o_.ptab_capacity}) f_.number(w);
            ptab_table_ = table;
            for (int k = 0; k <= o_.ptab_capacity; ++k) f_.number(0);
        }
    }
    ResultsFileWriter() : ResultsFileWriter(Options{}) {}

    // Declares a data group: type code as stored, allocated sizes; returns its number.
    int group(const std::string& group_name, int type, std::array<long long, 3> allocated) {
        Group g;
        g.name = group_name;
        g.type = type;
        g.allocated = allocated;
        const int c = type % 10;
        if (c == 2 && (allocated[0] > 21473 || allocated[1] > 99999)) g.hlen = 7;
        if (c == 3 && (allocated[1] > 999 || allocated[2] > 999 || allocated[0] * 1000000 + allocated[1] * 1000 + allocated[2] > 2147483647LL))
            g.hlen = 9;
        g.header = static_cast<long long>(f_.words.size()) + 1;
        const long long entries = c <= 1 ? allocated[0] : (c == 2 ? allocated[0] * allocated[1] : allocated[0] * allocated[1] * allocated[2]);
        name(group_name);
        g.table = static_cast<long long>(f_.words.size()) + g.hlen + 1;
        for (int k = 0; k < g.hlen; ++k) f_.number(0);
        for (long long k = 0; k <= entries; ++k) f_.number(0);
        groups_.push_back(g);
        const int n = static_cast<int>(groups_.size());
        header(n);
        f_.at(static_cast<std::size_t>(ptab_table_ + n), static_cast<std::int32_t>(g.header));
        f_.at(static_cast<std::size_t>(ptab_table_ - 2), n);  // used entries of PTAB
        return n;
    }
    // A record of data group g at references refs: word 1 its length, then `values` as given (the
    // reference words among them are set from refs at the positions `at`). Returns its address.
    long long record(int g, std::array<long long, 3> refs, std::vector<float> values, std::array<int, 3> at = {2, 3, 4},
                     bool chained = false, long long stored_length = -1) {
        Group& grp = groups_[static_cast<std::size_t>(g - 1)];
        const int c = grp.type % 10;
        values.insert(values.begin(), static_cast<float>(stored_length >= 0 ? stored_length : values.size() + 1));
        for (int r = 0; r < c; ++r)
            if (at[static_cast<std::size_t>(r)] >= 1 && static_cast<std::size_t>(at[static_cast<std::size_t>(r)]) <= values.size())
                values[static_cast<std::size_t>(at[static_cast<std::size_t>(r)] - 1)] = static_cast<float>(refs[static_cast<std::size_t>(r)]);
        long long entry = entry_of(grp, refs);
        if (chained) f_.number(0);  // the chain field: 0 at the last record
        const long long address = static_cast<long long>(f_.words.size()) + 1;
        for (float v : values) f_.number(real(v));
        const long long existing = f_.words[static_cast<std::size_t>(entry - 1)];
        if (chained && existing > 0) {
            long long last = existing;
            while (f_.words[static_cast<std::size_t>(last - 2)] > 0) last = f_.words[static_cast<std::size_t>(last - 2)];
            f_.at(static_cast<std::size_t>(last - 1), static_cast<std::int32_t>(address));
        } else {
            f_.at(static_cast<std::size_t>(entry), static_cast<std::int32_t>(address));
        }
        for (int r = 0; r < std::max(c, 1); ++r)
            grp.used[static_cast<std::size_t>(r)] = std::max(grp.used[static_cast<std::size_t>(r)], refs[static_cast<std::size_t>(r)]);
        header(g);
        return address;
    }
    // A TEXT record (no references) of the given lines, each packed as a text record of `width` characters.
    long long text(int g, long long number, const std::vector<std::string>& lines, int width) {
        Group& grp = groups_[static_cast<std::size_t>(g - 1)];
        const long long entry = grp.table + number;
        const long long address = static_cast<long long>(f_.words.size()) + 1;
        const int nw = (width - 1) / 4 + 2;
        const auto total = static_cast<std::int32_t>(5 + lines.size() * static_cast<std::size_t>(nw));
        for (float v : {static_cast<float>(total), 0.0f, 0.0f, static_cast<float>(lines.size()), static_cast<float>(width)}) f_.number(real(v));
        for (const auto& l : lines) {
            std::string padded = l;
            padded.resize(static_cast<std::size_t>(4 * (nw - 1)), ' ');
            f_.number(width * 256 + nw);
            f_.add_text(padded.c_str(), 4 * (nw - 1));
        }
        f_.at(static_cast<std::size_t>(entry), static_cast<std::int32_t>(address));
        grp.used[0] = std::max(grp.used[0], number);
        header(g);
        return address;
    }
    const Group& group_of(int g) const { return groups_[static_cast<std::size_t>(g - 1)]; }
    long long size() const { return static_cast<long long>(f_.words.size()); }
    long long ptab_address() const { return ptab_; }

    std::vector<std::int32_t> words() {
        finish();
        return f_.words;
    }
    std::vector<std::int32_t> other_order() {
        finish();
        return f_.other_order();
    }
    void write(const std::string& path, bool swapped) {
        const auto w = swapped ? other_order() : words();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(w.data()), static_cast<std::streamsize>(w.size() * 4));
    }
    // Overwrites word `pointer` (a number).
    void poke(long long pointer, std::int32_t value) { f_.at(static_cast<std::size_t>(pointer), value); }

    static std::int32_t real(float v) {
        std::int32_t w = 0;
        std::memcpy(&w, &v, 4);
        return w;
    }

private:
    void packet(const char* name8, const std::vector<std::int32_t>& block) { f_.packet(name8, block); }
    // A name as a text record of its own length.
    void name(const std::string& text) {
        const int nchar = static_cast<int>(text.size());
        const int nw = (nchar - 1) / 4 + 2;
        std::string padded = text;
        padded.resize(static_cast<std::size_t>(4 * (nw - 1)), ' ');
        f_.number(nchar * 256 + nw);
        f_.add_text(padded.c_str(), 4 * (nw - 1));
    }
    long long entry_of(const Group& g, const std::array<long long, 3>& r) const {
        const int c = g.type % 10;
        if (c <= 1) return g.table + r[0];
        if (c == 2) return g.table + (r[0] - 1) * g.allocated[1] + r[1];
        return g.table + ((r[0] - 1) * g.allocated[1] + r[1] - 1) * g.allocated[2] + r[2];
    }
    void header(int n) {
        const Group& g = groups_[static_cast<std::size_t>(n - 1)];
        const int c = g.type % 10;
        std::vector<long long> h = {g.hlen, g.type, g.table};
        if (g.hlen == 5) {
            if (c == 2) {
                h.push_back(g.used[0] * 100000 + g.used[1]);
                h.push_back(g.allocated[0] * 100000 + g.allocated[1]);
            } else if (c == 3) {
                h.push_back(g.used[0] * 1000000 + g.used[1] * 1000 + g.used[2]);
                h.push_back(g.allocated[0] * 1000000 + g.allocated[1] * 1000 + g.allocated[2]);
            } else {
                h.push_back(g.used[0]);
                h.push_back(g.allocated[0]);
            }
        } else {
            for (int r = 0; r < (g.hlen - 3) / 2; ++r) {
                h.push_back(g.used[static_cast<std::size_t>(r)]);
                h.push_back(g.allocated[static_cast<std::size_t>(r)]);
            }
        }
        const long long at = g.table - g.hlen;
        for (std::size_t k = 0; k < h.size(); ++k) f_.at(static_cast<std::size_t>(at + static_cast<long long>(k)), static_cast<std::int32_t>(h[k]));
    }
    void finish() {
        while (static_cast<int>(f_.words.size()) < o_.pad_to) f_.number(0);
        // end of data of the TUVELD header
        if (o_.integer_type == 2)
            f_.two_word_number(8, static_cast<long long>(f_.words.size()));
        else
            f_.at(5, static_cast<std::int32_t>(f_.words.size()));
    }

    Options o_;
    datafile_test::MdFileWords f_;
    std::vector<Group> groups_;
    long long results_at_ = 0, ptab_ = 0, ptab_table_ = 0;
};

}  // namespace pelhor::interfacefile_test
