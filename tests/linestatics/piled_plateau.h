// The answers of a COMPUTATION OF LINE DATA run by distance, each on the plateau of a line piling its
// slack at the anchor, against the line of no links (piled_line.h): the distance echoed, the tension and
// its horizontal component within tolerance(), no tension at the anchor, the length on the bed within the
// printed 0.01 m and 0.01 m.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/piled_line.h"
#include "buoyed_line_fixture.h"

namespace pelhor::test {

inline void expect_plateau_lines(const std::vector<std::string>& report, const std::vector<std::string>& at,
                                 const PiledLine& ref) {
    for (int k = 0; k < static_cast<int>(at.size()); ++k) {
        SCOPED_TRACE(at[static_cast<std::size_t>(k)] + " m");
        const double x = std::stod(at[static_cast<std::size_t>(k)]);
        ASSERT_GT(x, ref.nearest);
        ASSERT_LT(x, ref.farthest);
        EXPECT_NEAR(value(report, "Horizontal distance to anchor", k), x, 0.005);
        EXPECT_NEAR(value(report, "Line tension", k), ref.top, tolerance(ref.top));
        EXPECT_NEAR(value(report, "Horizontal component of tension", k), ref.horizontal, tolerance(ref.top));
        EXPECT_EQ(value(report, "Tension at anchor", k), 0.0);
        EXPECT_NEAR(value(report, "Length on seabed", k), ref.on_bed, 0.005 + 0.01);
    }
}

}  // namespace pelhor::test
