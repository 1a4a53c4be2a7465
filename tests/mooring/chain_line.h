// The catenary chain of the simplified dynamic model's tests and benchmark.
#pragma once

#include "model/system_data.h"
#include "services/farray.h"

namespace pelhor::test {

// Line 1 on characteristic 1: an 800 m chain of nel elements (1000 N/m in water, weight ratio 0.87,
// diameter 0.1 m, EA 1e11 N/m2 x 0.007854 m2 = 7.854e8 N, drag 2.4 normal and 1.15 along), fairlead
// 10 m and anchor 110 m deep on a flat frictionless bed; iseg and rseg receive its segment records.
inline void chain_line(int nel, FArray<int>& iseg, FArray<float>& rseg) {
    MooringDat& m = MOORING_DAT;
    m.lichar(1) = 1;
    m.intact(1) = 1;
    m.linpty(1) = 2;
    m.nseg(1) = 1;
    m.firstseg(1) = 1;
    m.nnel(1) = nel;
    m.ibotco(1) = 1;
    m.tpx3(1) = 10;
    m.x3ganc(1) = 110;
    m.fric(1) = 0;
    m.nel(1) = nel;
    m.nea(1) = 1;
    m.istrain(1) = 1;
    m.sleng(1) = 800;
    m.dia(1) = 0.1f;
    m.emod(1) = 1.0e11f;
    m.emfact(1) = 1;
    m.uwiw(1) = 1000;
    m.watfac(1) = 0.87f;
    m.cdn(1) = 2.4f;
    m.cdl(1) = 1.15f;
    m.brkstr(1) = 6.0e6f;
    iseg.resize(SEG_INTS, 1);
    rseg.resize(SEG_REALS, 1);
    for (int f = 1; f <= SEG_INTS; ++f) iseg(f, 1) = m.seg_int(f, 1);
    for (int f = 1; f <= SEG_REALS; ++f) rseg(f, 1) = m.seg_real(f, 1);
}

}  // namespace pelhor::test
