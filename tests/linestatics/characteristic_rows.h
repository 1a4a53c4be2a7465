// The rows of a line's characteristic table as the report prints them, for the single-line tests.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "program_run.h"

namespace pelhor::test {

// The rows of the characteristic of `line` printed (distance, tension, horizontal X and Y, vertical,
// suspended, anchor tension); none where the report has no table of that line.
inline std::vector<std::vector<double>> characteristic_rows(const std::vector<std::string>& report, int line = 1) {
    std::vector<std::vector<double>> rows;
    char title[64];
    std::snprintf(title, sizeof title, "         * LINE CHARACTERISTICS OF LINE NUMBER:%4d *", line);
    const int table = index_of(report, title);
    if (table < 0) return rows;
    for (std::size_t k = static_cast<std::size_t>(table) + 6; k < report.size(); ++k) {
        const auto v = row_numbers(report[k]);
        if (v.size() != 7) break;
        rows.push_back(v);
    }
    return rows;
}

}  // namespace pelhor::test
