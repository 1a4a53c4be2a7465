// The unit numbers of the run. Two message units stand apart; the eleven units after them form the
// unit list handed to the menus, the commands and the report header, addressed from 1:
//   1 terminal input (5)       2 standard output, the listing (6)   3 external read file (10)
//   4 report file (20)         5 plot-file device code (-2190)      6 handed on (14)
//   7 environment file (15)    8 response file (16)                 9 response identification file (17)
//  10 screen plot device (72) 11 message unit of the menus' own error reports (6)
#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace pelhor {

struct UnitList {
    static constexpr int size = 11;
    std::array<int, size> u{5, 6, 10, 20, -2190, 14, 15, 16, 17, 72, 6};

    int& operator()(int i) { return u[static_cast<std::size_t>(i - 1)]; }
    int operator()(int i) const { return u[static_cast<std::size_t>(i - 1)]; }
    std::span<int, size> span() { return u; }
    std::span<const int, size> span() const { return u; }
};

struct IoUnits {
    int message = 6;    // unit of the reports made through ERRLIN and ERRTXT
    int message2 = 6;   // unit of some printouts of the force and plot routines
    UnitList units;
    void reset() { *this = IoUnits{}; }
};

// The unit numbers of the run; never changed after program load.
extern IoUnits IOUNITS;

}  // namespace pelhor
