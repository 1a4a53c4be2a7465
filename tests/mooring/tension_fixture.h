// The line of the tension tests: one tabulated line whose tension is a plane in (XL, ZL), and the
// vessel's motion statistics faked, so that every tension is a hand calculation along the gradient.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "../statics/fixture.h"
#include "model/statpar.h"
#include "model/vessel_data.h"
#include "mooring/line_tension.h"

namespace pelhor::test {

// The tabulated line 1: fairlead (0, 0, 10), anchor (1000, 0, 110), so XL0 = 1000 m and ZL0 = 100 m.
// T = 2.0e6 + 8.0e4 (XL - XL0) + 6.0e4 (ZL - ZL0) N on the levels ZL0 and ZL0 + 10 m over
// XL0 +- 50 m (a plane, which the look-up reproduces), anchor tension 0.9 T - 1.0e5 N, one segment of
// breaking strength 8.85e6 N. The unit gradient is u = (0.8, 0.6) and 1 m along u is 1.0e5 N.
class LineTensionTest : public StaticsTest {
protected:
    void SetUp() override {
        StaticsTest::SetUp();
        define_characteristic(1, 5, {100.0f, 110.0f});
        MOORING_DAT.tpx3(1) = 10;
        MOORING_DAT.x3ganc(1) = 110;
        MOORING_DAT.nseg(1) = 1;
        MOORING_DAT.firstseg(1) = 1;
        MOORING_DAT.brkstr(1) = 8.85e6f;
        add_line(1, 1);
        const auto t = [](float xl, int k) { return 2.0e6f + 8.0e4f * (xl - 1000.0f) + (k == 2 ? 6.0e5f : 0.0f); };
        const Columns columns{t, [](float, int) { return 0.0f; }, [](float, int) { return 0.0f; },
                              [](float, int) { return 0.0f; }, [=](float xl, int k) { return 0.9f * t(xl, k) - 1.0e5f; },
                              [](float, int) { return 900.0f; }};
        store_tables(1, {950, 975, 1000, 1025, 1050}, 2, columns);
        MOORING_DAT.x1ganc(1) = 1000;
        VESSEL_DAT.drift_flag = 1;
        STATPAR.ISTATE(IMTFST) = 2;
        services = program_tension_services();
        services.lf_motion = [this](std::span<const int>, int& recompute, float, std::span<const float> position,
                                    std::span<const float, 3>, std::span<const float, 2> angles, MotionStatistics& out,
                                    int& status) {
            lf_angles = {angles[0], angles[1]};
            lf_position_size = static_cast<int>(position.size());
            recompute = 0;
            out = lf;
            status = 0;
        };
        services.wf_motion = [this](std::span<const int>, float, float, std::span<const float, 3>, float e, float a,
                                    MotionStatistics& out, std::vector<float>& spectrum, int& status) {
            wf_angles = {e, a};
            out = wf;
            spectrum = {0.0f, 1.0f, 0.5f, 0.0f};
            status = 0;
        };
    }

    struct Run {
        TensionVector top, anchor;
        bool lf_flag = true;
        int status = 0;
        FArray<float> segments;
    };
    Run run(const char* mode, bool wf_on, bool lf_on, bool dof6 = false, bool per_segment = false) {
        Run r;
        r.lf_flag = lf_on;
        int model = 1;
        const std::array<float, 6> position{};
        r.segments.resize(TENSION_ELEMENTS, 1);
        DYNTEN(1, mode, IOUNITS.units, 0, 0, wf_on, r.lf_flag, "QS ", position, dof6, model, per_segment, 10800.0f,
               r.top, r.anchor, r.segments, false, r.status, services);
        return r;
    }

    TensionServices services;
    MotionStatistics lf{2.0f, 4.0f, 7.5f, 120.0f}, wf{1.0f, 2.0f, 3.7f, 9.0f};
    std::array<float, 2> lf_angles{-1, -1}, wf_angles{-1, -1};
    int lf_position_size = 0;
};

}  // namespace pelhor::test
