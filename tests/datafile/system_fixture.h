// A data handling system started as the program starts it: OPEN00 with 30 CD-arrays on units 30 and
// 31, one MD-file (block mode 1) reserved for an open by name, the default buffer size, print switches
// -1; files opened by name in the test's folder; and a writer of MD-files word by word (packets with
// 8-character names), in the machine's byte order or the other one.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "datafile/allocation.h"
#include "datafile/md_file.h"
#include "datafile/setup.h"
#include "pool_fixture.h"
#include "services/messag.h"

namespace pelhor::datafile_test {

class SystemTest : public PoolTest {
protected:
    // Starts the system with MD-file unit `unit` (0: reserved) and all print switches at `print`.
    void start_system(int unit = 0, int print = -1) {
        auto& c = DHS_DAT();
        c.IPSWAL = c.IPSWCD = c.IPSWMD = c.IPSWSA = print;
        int nwr = 0;
        const int mnws[] = {1}, mcdfu[] = {30, 31}, mmdfu[] = {unit};
        OPEN00(30, 1, 0, nwr, {}, mnws, mcdfu, mmdfu, {});
        ASSERT_EQ(c.IERR, 0);
    }
    // A new run's system: the state of the library gone, the print unit kept.
    void restart_system(int print = -1) {
        DHS_DAT().reset();
        DHS_DAT().IW = PRINT_UNIT;
        start_system(0, print);
    }
    // Opens MD-file 1 by name on unit 32; returns the status keyword out.
    std::string open_file(const std::string& name, const std::string& keyword, int nws = 1, int unit = 32) {
        std::string cname = path(name), cstat = keyword;
        MAOP02(1, nws, unit, cname, cstat);
        return cstat;
    }
    AllocationAccount account() {
        AllocationAccount a{};
        read_account(1, a);
        return a;
    }
};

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
    std::vector<std::int32_t> other_order() const {
        std::vector<std::int32_t> w(words);
        for (std::size_t i = 0; i < w.size(); ++i)
            if (!text[i]) w[i] = reversed_word(w[i]);
        return w;
    }
};

}  // namespace pelhor::datafile_test
