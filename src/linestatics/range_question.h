// The tension range questions of the characteristic generators.
#pragma once

#include <algorithm>
#include <array>
#include <string>

#include "dialogue/questions.h"

namespace pelhor {

// The top of every tension range asked, kN: the largest table end (`tmax`) the system file takes. The
// values offered (the file's `tmax`, the hanging weight of a long heavy line) then stay within the
// range, and an answer of the offer gives the table the computations take without asking.
inline constexpr double kLargestTableTension_kN = 1.0e9;

// Asks one force in kN for value_n (N) within [low, high] kN, widened to the value offered; `before` writes what precedes the
// question and runs again before every repeat. A negative status asks again, a bounded number of times
// (at the end of batch input every answer fails): false when no answer came.
template <class Before>
bool ask_tension(const char* question, float& value_n, double low, double high, Before before) {
    const std::array<std::string, 1> types{"R"};
    const std::array<std::string, 1> names{question};
    // the value offered is the one in force, and the question takes it: the range reaches it (a table
    // whose top lies below the minimum answered is then refused where it is computed, as without asking)
    const std::array<double, 2> range{std::min(low, value_n / 1000.0), std::max(high, value_n / 1000.0)};
    for (int attempt = 0; attempt < 20; ++attempt) {
        before();
        std::array<double, 1> values{value_n / 1000.0};
        std::array<int, 1> ints{0};
        std::array<std::string, 1> texts{};
        std::array<int, 2> print_pair{};
        int file = 0, result = 0, status = 0;
        TEPUPAR(file, result, print_pair, question, 1, types, names, range, values, ints, texts, status);
        if (status >= 0) {
            if (status == 0) value_n = static_cast<float>(values[0] * 1000.0);
            return true;
        }
    }
    return false;
}

}  // namespace pelhor
