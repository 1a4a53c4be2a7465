// The line-dynamics transfer-function file: the transfer function from fairlead motion to line
// tension, tabulated over static tension (kN), standard deviation of fairlead motion (m), water depth
// (m) and wave frequency (rad/s), in kN/m.
#pragma once

#include <array>
#include <string>

#include "services/farray.h"

namespace pelhor {

struct LineDynTransfer {
    static constexpr int kTensions = 8, kMotions = 6, kDepths = 3, kFrequencies = 10;
    int n_tension = 0, n_motion = 0, n_depth = 0, n_frequency = 0;
    std::array<float, kTensions> tension{};
    std::array<float, kMotions> motion{};
    std::array<float, kDepths> depth{};
    std::array<float, kFrequencies> frequency{};
    // RAO(tension, motion, depth, frequency) with the tension index fastest; kN/m.
    FArray<float> rao{kTensions * kMotions * kDepths * kFrequencies};
    float& operator()(int i, int j, int k, int l) {
        return rao(i + kTensions * ((j - 1) + kMotions * ((k - 1) + kDepths * (l - 1))));
    }
    void reset() { *this = LineDynTransfer{}; }
};

extern LineDynTransfer LINEDYN_TF;

// Reads the file open on input_unit (the external read file, file number 3) into `table`, then closes
// it through FILADM. record: the 80-character buffer of the records read as text (the marker and the
// records that are passed over); it holds the last of them on return. status 0 on success, 1 on
// failure (only a short RAO block is reported on msg_unit; the file is then left open).
void read_line_dynamics_file(int msg_unit, int input_unit, std::string& record, LineDynTransfer& table,
                             int& status);

}  // namespace pelhor
