// The words of an MD-file as its format lays them out, for tests that write files word by word: packets
// with 8-character names, numbers and text, in the machine's byte order or the other one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pelhor::datafile_test {

// Four characters as the word that holds them on the file.
inline std::int32_t text_word(const char* four) {
    std::int32_t w = 0;
    std::memcpy(&w, four, 4);
    return w;
}
inline std::int32_t reversed_word(std::int32_t w) {
    const auto u = static_cast<std::uint32_t>(w);
    return static_cast<std::int32_t>((u >> 24) | ((u >> 8) & 0xff00u) | ((u << 8) & 0xff0000u) | (u << 24));
}

// The words of an MD-file as its format lays them out. In the other byte order (`other_order`) the
// bytes of every number turn round, while text keeps its characters in reading order.
struct MdFileWords {
    std::vector<std::int32_t> words;
    std::vector<bool> text;
    // A packet: its 8-character name record (2051 and two text words), then its data block.
    void packet(const char* name8, const std::vector<std::int32_t>& block) {
        number(2051);
        add_text(name8, 8);
        for (auto w : block) number(w);
    }
    void number(std::int32_t w) {
        words.push_back(w);
        text.push_back(false);
    }
    void add_text(const char* chars, int n) {
        for (int i = 0; i < n; i += 4) {
            words.push_back(text_word(chars + i));
            text.push_back(true);
        }
    }
    void at(std::size_t pointer, std::int32_t value) {
        if (words.size() < pointer) {
            words.resize(pointer, 0);
            text.resize(pointer, false);
        }
        words[pointer - 1] = value;
    }
    // A two-word integer at `pointer` (the machine's order here; the other machine puts its high word
    // first).
    void two_word_number(std::size_t pointer, long long value) {
        const std::int64_t v = value;
        std::int32_t w[2];
        std::memcpy(w, &v, sizeof v);
        at(pointer, w[0]);
        at(pointer + 1, w[1]);
        if (std::find(pairs.begin(), pairs.end(), pointer) == pairs.end()) pairs.push_back(pointer);
    }
    std::vector<std::int32_t> other_order() const {
        std::vector<std::int32_t> w(words);
        for (std::size_t i = 0; i < w.size(); ++i)
            if (!text[i]) w[i] = reversed_word(w[i]);
        for (std::size_t p : pairs) std::swap(w[p - 1], w[p]);
        return w;
    }
    std::vector<std::size_t> pairs;
};

}  // namespace pelhor::datafile_test
