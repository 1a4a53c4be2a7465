// Common set-up of the line statics tests: a clean data model, a message unit captured in a scratch
// file, and line characteristics built from simple closed-form columns.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "dialogue/switches.h"
#include "linestatics/line_geometry.h"
#include "linestatics/linestatic_lookup.h"
#include "model/error_reporter.h"
#include "model/io_units.h"
#include "model/line_characteristic.h"
#include "model/statpar.h"
#include "model/system_data.h"

namespace pelhor::test {

inline constexpr int CAPTURE_UNIT = 31;

class LineStaticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        MOORING_DAT.reset();
        SYSDIM.reset();
        SYSDIM.set_limits();
        STATPAR.reset();
        TEPUSW.reset();  // no pauses: an error report of an earlier test turns the wait switch on
        IOUNITS.reset();
        reset_lookup_memory();
        set_reference_vertical_position(0.0f);
        capture_ = std::make_unique<CapturedUnit>(dir_, CAPTURE_UNIT);
        IOUNITS.message = CAPTURE_UNIT;
    }
    void TearDown() override {
        capture_.reset();
        IOUNITS.reset();
    }
    // Lines written on the message unit so far (the unit is closed; call once per test).
    std::vector<std::string> messages() { return capture_->lines(); }

    // A characteristic c with np points and the given levels; its lines are added to the line list.
    void define_characteristic(int c, int np, std::vector<float> zl, int linpty = 1) {
        MOORING_DAT.npocha(c) = np;
        MOORING_DAT.nvl(c) = static_cast<int>(zl.size());
        MOORING_DAT.linpty(c) = linpty;
        for (std::size_t k = 0; k < zl.size(); ++k) MOORING_DAT.zllc(static_cast<int>(k) + 1, c) = zl[k];
    }
    void add_line(int line, int c) {
        MOORING_DAT.lichar(line) = c;
        MOORING_DAT.intact(line) = 1;
        SYSDIM.lines_in_use += 1;
        SYSDIM.lines_read = SYSDIM.lines_in_use;
        MOORING_DAT.line_list(SYSDIM.lines_in_use) = line;
    }

    // Stores for `line` the tables at abscissae x(i) (same on every level) with each column a function
    // of (x, level).
    using Column = std::function<float(float, int)>;
    struct Columns {
        Column t, tx, ty, tz, tanch, susp;
    };
    void store_tables(int line, const std::vector<float>& x, int levels, const Columns& f) {
        const int np = static_cast<int>(x.size());
        FArray<float> xl(np, levels), t(np, levels), tx(np, levels), ty(np, levels), tz(np, levels),
            ta(np, levels), sl(np, levels);
        for (int k = 1; k <= levels; ++k) {
            for (int i = 1; i <= np; ++i) {
                const float v = x[static_cast<std::size_t>(i - 1)];
                xl(i, k) = v;
                t(i, k) = f.t(v, k);
                tx(i, k) = f.tx(v, k);
                ty(i, k) = f.ty(v, k);
                tz(i, k) = f.tz(v, k);
                ta(i, k) = f.tanch(v, k);
                sl(i, k) = f.susp(v, k);
            }
        }
        set_characteristic(line, {}, xl, &t, &tx, &ty, &tz, &ta, &sl);
    }

    // A linear characteristic that quadratic interpolation reproduces exactly: at distance x (m) the
    // horizontal tension is 1000 (x - 300) N, the normal force 100 (x - 300), the vertical tension
    // 500 (x - 300), the tension 2000 (x - 300), the anchor tension 800 (x - 300) and the suspended
    // length x / 2 m; distances 400 to 800 m.
    static Columns linear_columns() {
        return {[](float x, int) { return 2000.0f * (x - 300.0f); },
                [](float x, int) { return 1000.0f * (x - 300.0f); },
                [](float x, int) { return 100.0f * (x - 300.0f); },
                [](float x, int) { return 500.0f * (x - 300.0f); },
                [](float x, int) { return 800.0f * (x - 300.0f); },
                [](float x, int) { return 0.5f * x; }};
    }
    static std::vector<float> linear_distances() { return {400, 500, 600, 700, 800}; }

    // Line n on characteristic c with the linear characteristic, fairlead (fx, fy) in vessel axes and
    // anchor (ax1, ax2) in global axes.
    void linear_line(int n, int c, float fx, float fy, float ax1, float ax2) {
        add_line(n, c);
        store_tables(n, linear_distances(), 1, linear_columns());
        MOORING_DAT.tpx1(n) = fx;
        MOORING_DAT.tpx2(n) = fy;
        MOORING_DAT.x1ganc(n) = ax1;
        MOORING_DAT.x2ganc(n) = ax2;
    }

    ScratchDir dir_;
    std::unique_ptr<CapturedUnit> capture_;
};

}  // namespace pelhor::test
