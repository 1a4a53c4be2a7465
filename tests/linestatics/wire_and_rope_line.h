// The buoyed wire-and-rope line whose line above comes down to its stretch between two touch-downs
// heading away from the anchor in a current (current_test_line.h).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "current_test_line.h"

namespace pelhor::test {

// From the anchor 100.2 m of wire, a buoy of 17.6 kN, 130.3 m of wire and 57.2 and 59.7 m of rope, from
// 153.33 m deep to a fairlead 16.16 m deep, on a bed rising 3.18 degrees with friction `fric`.
inline CurrentTestLine wire_and_rope(double fric) {
    const char* e8 = "1.0E8";
    const char* e6 = "4.0E6";
    return {{{100.2, 0.08, e8, 0.30, 0.80, 1.2, 0.10, 0.0},
             {130.3, 0.08, e8, 0.30, 0.80, 1.2, 0.10, -17.6},
             {57.2, 0.15, e6, 0.05, 0.20, 1.2, 0.10, 0.0},
             {59.7, 0.15, e6, 0.05, 0.20, 1.2, 0.10, 0.0}},
            3.18, 16.16, 153.33, "20000.0", fric};
}

// The report's `n`th (from 0) block of line data, at x in 1 m/s in the line's plane from the fairlead
// towards the anchor, against the line of no links with its stretch between the touch-downs, and the one
// at the anchor that the arc over the buoy comes down to, run on and turned back (steps of 0.2 m), the
// line above coming down with up to lift_hi (kN).
inline void expect_turned_middle(const std::vector<std::string>& report, int n, const CurrentTestLine& line,
                                 double x, double lift_hi = 2.5) {
    const auto ref = turned_middle_in_current(relaxed_setting(line, x, 1.0), line.fric, -1.0, 0.05, lift_hi, 229.0,
                                              10, 0.2);
    ASSERT_EQ(ref.size(), 1u);
    const TurnedMiddle& r = ref.front();
    EXPECT_LT(r.line.lift, 0.0);
    EXPECT_LT(r.below, 0.0);
    EXPECT_EQ(value(report, "Horizontal distance to anchor", n), x);
    EXPECT_NEAR(value(report, "Line tension", n), r.line.top, 0.02);
    EXPECT_NEAR(value(report, "Horizontal component of tension", n), r.line.horizontal, 0.02);
    EXPECT_NEAR(value(report, "Tension at anchor", n), r.line.anchor, 0.005);
    EXPECT_NEAR(value(report, "Length on seabed", n), r.line.on_bed + r.anchor_stretch, 0.05);
}

// The report's `n`th (from 0) block of line data, at x, against the line of no links `r` (the size of its
// horizontal pull: the top may lean away from the anchor), its tensions within `tol` (kN) and its length
// on the bed within 0.05 m.
inline void expect_laid_as(const std::vector<std::string>& report, int n, double x, const FrictionLine& r,
                           double tol = 0.01) {
    EXPECT_EQ(value(report, "Horizontal distance to anchor", n), x);
    EXPECT_NEAR(value(report, "Line tension", n), r.top, tol);
    EXPECT_NEAR(value(report, "Horizontal component of tension", n), std::fabs(r.horizontal), tol);
    EXPECT_NEAR(value(report, "Tension at anchor", n), r.anchor, tol);
    EXPECT_NEAR(value(report, "Length on seabed", n), r.on_bed + r.middle, 0.05);
}

}  // namespace pelhor::test
