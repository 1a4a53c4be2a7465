// Set-up of the finite-element line tests: the chain and the suspended line of the catenary tests as
// characteristics of input type 3, and LICON2 called on them.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "fixture.h"
#include "linestatics/finite_element_characteristic.h"
#include "linestatics/finite_element_line.h"

namespace pelhor::test {

inline constexpr float EA_AREA = 0.7853982f * 0.01f;  // cross-section of the 0.1 m diameter used below

class FiniteElementLineTest : public LineStaticsTest {
protected:
    void SetUp() override {
        LineStaticsTest::SetUp();
        FE_LINE_STATE.reset();
        reset_licha2_range();
        // characteristic 1 (finite elements) for line 1: the chain of 800 m, 1000 N/m, EA 7.854e8 N in
        // slot 1, anchor 110 m and fairlead 10 m deep, flat frictionless bed
        characteristic(1, 3);
        segment(1, 800, 1000, 7.853982e8f, 80);
        add_line(1, 1);
    }
    void characteristic(int c, int linpty, int first = 1, int nseg = 1) {
        MOORING_DAT.linpty(c) = linpty;
        MOORING_DAT.nseg(c) = nseg;
        MOORING_DAT.firstseg(c) = first;
        MOORING_DAT.ibotco(c) = 1;
        MOORING_DAT.anbot(c) = 0;
        MOORING_DAT.fric(c) = 0;
        MOORING_DAT.npocha(c) = 40;
        MOORING_DAT.nvl(c) = 1;
        MOORING_DAT.x3ganc(c) = 110;
        MOORING_DAT.tpx3(c) = 10;
    }
    // Segment slot k: w N/m in water, axial stiffness ea N (diameter 0.1 m), nel elements, no drag.
    void segment(int k, float length, float w, float ea, int nel) {
        MOORING_DAT.nel(k) = nel;
        MOORING_DAT.nea(k) = 1;
        MOORING_DAT.sleng(k) = length;
        MOORING_DAT.dia(k) = 0.1f;
        MOORING_DAT.emod(k) = ea / EA_AREA;
        MOORING_DAT.emfact(k) = 1;
        MOORING_DAT.uwiw(k) = w;
        MOORING_DAT.watfac(k) = 0.87f;
    }
    // The suspended line: 600 m, 500 N/m, EA 5e8 N, anchor 310 m, fairlead 10 m deep, no bottom.
    void suspended_line(int nel = 20) {
        segment(1, 600, 500, 5e8f, nel);
        MOORING_DAT.ibotco(1) = 0;
        MOORING_DAT.x3ganc(1) = 310;
    }
    struct Result {
        float xhor = 0, tens = 0, th = 0, tn = 0, tv = 0, susp = 0, grounded = 0, tanch = 0, fangle = 0;
        int touchdown = -7, status = 0;
        FArray<float> coords, tension, angle, shortfall;
    };
    Result solve(int mode, float given, float x3_anchor, float x3_fairlead, int start = 0, int line = 1,
                 std::vector<float> zlev = {}, std::vector<float> v_in = {}, std::vector<float> v_normal = {}) {
        Result r;
        (mode == FE_FORCE_MODE ? r.th : r.xhor) = given;
        r.status = LICON2(line, mode, x3_anchor, x3_fairlead, static_cast<int>(zlev.size()), zlev, v_in, v_normal,
                          r.coords, r.tension, r.angle, r.shortfall, r.xhor, r.tens, r.th, r.tn, r.tv, r.susp,
                          r.grounded, r.tanch, start, r.fangle, r.touchdown, CAPTURE_UNIT);
        return r;
    }
    bool has_message(const std::string& text) {
        const auto lines = messages();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
};

}  // namespace pelhor::test
