// Benchmark set-up shared by the statics and response benchmarks: twelve lines in a spread around the
// vessel, each with a 40-point, two-level tabulated characteristic.
#pragma once

#include <cmath>

#include "model/error_reporter.h"
#include "model/line_characteristic.h"
#include "model/system_data.h"
#include "services/farray.h"

namespace pelhor::bench {

// The tables set up before are cleared first; then all twelve lines refer to characteristic 1
// through lichar, so they share one curve and differ only in position.
inline void twelve_lines() {
    MOORING_DAT.reset();
    SYSDIM.reset();
    SYSDIM.set_limits();
    MOORING_DAT.npocha(1) = 40;
    MOORING_DAT.nvl(1) = 2;
    MOORING_DAT.tpx3(1) = 10;
    MOORING_DAT.x3ganc(1) = 110;
    FArray<float> xl(40, 2), t(40, 2), tx(40, 2), ty(40, 2), tz(40, 2), ta(40, 2), sl(40, 2);
    for (int k = 1; k <= 2; ++k) {
        for (int i = 1; i <= 40; ++i) {
            const float x = 500.0f + 10.0f * i;
            // Grows with the square of i, from 2.0e3 at i = 1 to 3.2e6 at i = 40, and is 10 %
            // higher at the second distance.
            const float h = 2.0e3f * (i * i) * (k == 1 ? 1.0f : 1.1f);
            xl(i, k) = x;
            tx(i, k) = h;
            ty(i, k) = 0;
            tz(i, k) = 4.0e5f + 1.0e4f * i;
            t(i, k) = std::sqrt(h * h + tz(i, k) * tz(i, k));
            ta(i, k) = 0.8f * h;
            sl(i, k) = 400 + 5.0f * i;
        }
    }
    // The first distance is x3ganc - tpx3 = 110 - 10.
    const float zl[2] = {100, 110};
    for (int n = 1; n <= 12; ++n) {
        MOORING_DAT.lichar(n) = 1;
        MOORING_DAT.intact(n) = 1;
        MOORING_DAT.line_list(n) = n;
        // Steps of 30 degrees; anchor and fairlead differ by 700 cos a and 720 sin a, so at the
        // origin a line spans 700 to 720, inside the tabulated 510 to 900.
        const float a = 0.5236f * (n - 1) + 0.2f;
        MOORING_DAT.tpx1(n) = 60 * std::cos(a);
        MOORING_DAT.tpx2(n) = 20 * std::sin(a);
        MOORING_DAT.x1ganc(n) = 760 * std::cos(a);
        MOORING_DAT.x2ganc(n) = 740 * std::sin(a);
        set_characteristic(n, zl, xl, &t, &tx, &ty, &tz, &ta, &sl);
    }
    SYSDIM.lines_in_use = 12;
    ERRCLR();
}

}  // namespace pelhor::bench
