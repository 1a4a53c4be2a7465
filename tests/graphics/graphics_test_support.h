// Test tools of the graphics package: a capturing driver that records every call and answers as told,
// and a reader of command files (records, tag, instruction words).
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/core/driver_interface.h"
#include "graphics/core/package_state.h"
#include "services/units.h"

namespace pelhor::graphics_test {

// One call of a driver: the function code, and for commands the command word and parameter words
// 1-6, for instructions the instruction words.
struct DriverCall {
    int driver = 0;
    int function = 0;
    int command = 0;
    std::vector<std::int32_t> words;
};

// What the capturing driver answers.
struct CaptureAnswers {
    int retention = 0, text = 0, capability = 1;  // open answers
    int status = 0;                               // status command answer
    int execute_status = 0;                       // status word after an execute
    std::vector<float> reals;                     // device data reals answered by the info command
    std::vector<float> text_extent;               // advance answered by the text-extent command (2 reals)
    bool echo = false;                            // also write each call on standard error
};

struct CaptureLog {
    std::vector<DriverCall> calls;
    CaptureAnswers answers;

    void clear() { calls.clear(); }
    // the instruction words sent, in order
    std::vector<std::vector<std::int32_t>> instructions() const {
        std::vector<std::vector<std::int32_t>> out;
        for (const auto& c : calls)
            if (c.function == DRIVER_EXECUTE) out.push_back(c.words);
        return out;
    }
};

inline CaptureLog& capture_log() {
    static CaptureLog log;
    return log;
}

// A call as one line: "E<driver> w0 w1 ..." for an instruction, "C<driver> <command word>" for a
// command, "F<driver> <function code>" for the others.
inline std::string describe(const DriverCall& c) {
    std::string s;
    if (c.function == DRIVER_EXECUTE) {
        s = "E" + std::to_string(c.driver);
        for (auto w : c.words) s += " " + std::to_string(w);
    } else if (c.function == DRIVER_COMMAND) {
        s = "C" + std::to_string(c.driver) + " " + std::to_string(c.command);
    } else {
        s = "F" + std::to_string(c.driver) + " " + std::to_string(c.function);
    }
    return s;
}

inline void capture_driver(int& function) {
    auto& log = capture_log();
    DriverCall call;
    call.driver = KAVDEV.current_driver;
    call.function = function;
    if (function == DRIVER_EXECUTE) {
        call.words.assign(KAVBUF.words.begin(), KAVBUF.words.begin() + std::max(0, KAVBUF.count));
        KAVBUF.status = log.answers.execute_status;
    } else if (function == DRIVER_COMMAND) {
        call.command = KAVBUF.command;
        call.words.assign(KAVBUF.param.begin() + 1, KAVBUF.param.begin() + 7);
        switch (KAVBUF.command & 63) {
        case 0:
            KAVBUF.param[4] = log.answers.retention;
            KAVBUF.param[5] = log.answers.text;
            KAVBUF.param[6] = log.answers.capability;
            break;
        case 1:
            for (int k = 1; k <= KAVBUF.param[3] && k <= static_cast<int>(log.answers.reals.size()); ++k)
                KAVBUF.set_real(k, log.answers.reals[static_cast<std::size_t>(k - 1)]);
            break;
        case 3: KAVBUF.param[1] = log.answers.status; break;
        case 10:
            if (log.answers.text_extent.size() == 2) {
                KAVBUF.param[2] = std::bit_cast<std::int32_t>(log.answers.text_extent[0]);
                KAVBUF.param[3] = std::bit_cast<std::int32_t>(log.answers.text_extent[1]);
            }
            break;
        default: break;
        }
    }
    if (log.answers.echo) std::fprintf(stderr, "%s\n", describe(call).c_str());
    log.calls.push_back(call);
}

// A point instruction (group 5) as its item and coordinates (window coordinates; z 0 when not sent).
struct Point {
    int item;
    float x, y, z;
};
inline std::vector<Point> points_of(const std::vector<std::vector<std::int32_t>>& sent) {
    std::vector<Point> out;
    const auto real = [](const std::vector<std::int32_t>& w, std::size_t i) {
        return i < w.size() ? std::bit_cast<float>(w[i]) : 0.0f;
    };
    for (const auto& w : sent)
        if ((w[0] & 15) == 5) out.push_back({(w[0] >> 4) & 15, real(w, 1), real(w, 2), real(w, 3)});
    return out;
}

// The characters of the hardware text instructions (group 7 item 1, two characters a word).
inline std::string hardware_text(const std::vector<std::vector<std::int32_t>>& sent) {
    std::string s;
    for (const auto& w : sent) {
        if (w[0] % 256 != 7 + 16) continue;
        const int n = w[0] / 256;
        for (int i = 0; i < n; ++i) {
            const int pair = w[static_cast<std::size_t>(1 + i / 2)];
            s += static_cast<char>(i % 2 == 0 ? pair / 256 : pair % 256);
        }
    }
    return s;
}

// The error report goes to standard error, where a death test can match it.
inline void report_on_standard_error() {
    UnitOpen spec;
    spec.file = "/dev/stderr";
    spec.status = "OLD";
    unit_open(6, spec);
}

// Reads a command file written as unformatted records (4-byte length markers before and after each
// record); each record as its 32-bit words. Empty when the file cannot be read or is malformed.
inline std::vector<std::vector<std::int32_t>> read_command_file(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::vector<std::int32_t>> records;
    for (;;) {
        std::int32_t head = 0, tail = 0;
        if (!in.read(reinterpret_cast<char*>(&head), 4)) break;
        if (head < 0 || head % 4 != 0) return {};
        std::vector<std::int32_t> record(static_cast<std::size_t>(head / 4));
        if (!in.read(reinterpret_cast<char*>(record.data()), head)) return {};
        if (!in.read(reinterpret_cast<char*>(&tail), 4) || tail != head) return {};
        records.push_back(std::move(record));
    }
    return records;
}

// A pen-plot file: its unformatted records, each as its 32-bit reals.
inline std::vector<std::vector<float>> read_pen_plot_file(const std::string& file) {
    std::vector<std::vector<float>> out;
    for (const auto& words : read_command_file(file)) {
        std::vector<float> r;
        for (auto w : words) r.push_back(std::bit_cast<float>(w));
        out.push_back(std::move(r));
    }
    return out;
}

// The items (word 1, word 2, code) of a pen-plot file's records up to the first end record (a record
// starting with -1.0); the zero padding after an end-of-plot item is left out.
inline std::vector<std::array<float, 3>> pen_plot_items(const std::vector<std::vector<float>>& records) {
    std::vector<float> words;
    for (const auto& r : records) {
        if (!r.empty() && r[0] == -1.0f) break;
        words.insert(words.end(), r.begin(), r.end());
    }
    std::vector<std::array<float, 3>> items;
    bool ended = false;
    for (std::size_t k = 0; k + 2 < words.size(); k += 3) {
        const std::array<float, 3> item{words[k], words[k + 1], words[k + 2]};
        if (ended && item[2] == 0.0f) continue;
        ended = item[2] >= 32.0f;
        items.push_back(item);
    }
    return items;
}

// The instruction words of a command file, records joined, the tag words left out.
inline std::vector<std::int32_t> command_file_words(const std::vector<std::vector<std::int32_t>>& records) {
    std::vector<std::int32_t> words;
    for (const auto& r : records)
        if (!r.empty()) words.insert(words.end(), r.begin() + 1, r.end());
    return words;
}

// The tag of a record as its four bytes.
inline std::string tag_text(std::int32_t word) {
    char bytes[4];
    std::memcpy(bytes, &word, 4);
    return std::string(bytes, 4);
}

}  // namespace pelhor::graphics_test
