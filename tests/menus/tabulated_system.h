// A mooring system the initialisation can place without generating anything: `count` lines on one
// tabulated characteristic (5 points, one level at ZL 100 m, horizontal tension 1000 (x - 300) N at
// distance x from 400 to 800 m), each given by its horizontal distance of 600 m, fairlead 10 m and
// anchor 110 m deep, all marked for initialisation.
#pragma once

#include "model/line_characteristic.h"
#include "model/system_data.h"

namespace pelhor::test {

inline void tabulated_lines(int count) {
    auto& md = MOORING_DAT;
    md.linpty(1) = 1;
    md.npocha(1) = 5;
    md.nvl(1) = 1;
    md.tpx3(1) = 10;
    md.x3ganc(1) = 110;
    FArray<float> xl(5, 1), t(5, 1), tx(5, 1), ty(5, 1), tz(5, 1), ta(5, 1), sl(5, 1);
    for (int i = 1; i <= 5; ++i) {
        const float x = 300.0f + 100.0f * static_cast<float>(i);
        xl(i, 1) = x;
        tx(i, 1) = 1000.0f * (x - 300.0f);
        tz(i, 1) = 500.0f * (x - 300.0f);
        t(i, 1) = 1118.034f * (x - 300.0f);
        ta(i, 1) = 800.0f * (x - 300.0f);
        sl(i, 1) = 0.5f * x;
    }
    const float zl[1] = {100};
    for (int l = 1; l <= count; ++l) {
        md.line_list(l) = l;
        md.lichar(l) = 1;
        md.intact(l) = 1;
        md.inilin(l) = 2;
        md.xhor(l) = 600;
        md.alfa(l) = 0.5f * static_cast<float>(l);
        md.inireq(l) = 1;
        md.ilcset(l) = 1;
        set_characteristic(l, zl, xl, &t, &tx, &ty, &tz, &ta, &sl);
    }
}

}  // namespace pelhor::test
