// Whole-program runs of COMPUTATION OF LINE DATA on sweep line 30 in a current of 0.2 m/s, its fairlead
// near over the anchor: the wire at the anchor lies folded on the frictionless bed rising towards the
// fairlead (from where the line leaves it down the bed, behind the anchor, to a turn with no tension and
// back up the bed to the anchor, hanging on it), and the chain above the buoy comes down to the bed and
// lies on it before it rises to the fairlead. Checked against the line of no links laid so
// (friction_line.h, folded_at_anchor_in_current).
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "current_test_line.h"
#include "program_run.h"
#include "sweep_line_30.h"
#include "wire_and_rope_line.h"

namespace {

using pelhor::test::CurrentTestLine;
using pelhor::test::folded_at_anchor_in_current;
using pelhor::test::FrictionLine;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::typed_distance;
using pelhor::test::wire_and_chain;

}  // namespace

TEST(FoldedWireProgram, LongWireAtTheAnchorLiesFoldedUnderAFairleadNearOverTheAnchor) {
    // At 0.01 and 157.98 m (the table's first distance in still water) the line leaves the wire about
    // 300 m behind the anchor pulling it up the bed by 6.0 and 6.6 kN, less than the wire's weight down
    // the bed (8.3 N a metre): the wire runs on down the bed to a turn about 1000 m behind the anchor and
    // lies back up the bed to it, the anchor holding 8.5 and 7.9 kN; the chain lies about 180 m on the
    // bed. The program's figures here had no reference.
    const CurrentTestLine& line = wire_and_chain();
    const std::vector<double> at{0.01, 157.98};
    for (const char* direction : {"0", "180"}) {
        std::vector<std::string> typed;
        for (double x : at) typed.push_back(typed_distance(x));
        ProgramFolder dir;
        pelhor::test::single_line(dir, pelhor::test::current_test_system(line),
                                  pelhor::test::line_data_answers(typed),
                                  pelhor::test::uniform_current("0.2", direction));
        const auto report = dir.lines("REPORT.DAT");
        const double towards_fairlead = std::string(direction) == "180" ? 1.0 : -1.0;
        const pelhor::test::RelaxedCurrent current{towards_fairlead * 0.2, 0.0};
        for (std::size_t k = 0; k < at.size(); ++k) {
            SCOPED_TRACE(typed[k] + " m, current towards " + direction);
            const auto ref = folded_at_anchor_in_current(relaxed_setting(line, at[k], 1.0), current, 5.5, 7.0, true,
                                                         4, 0.5);
            ASSERT_EQ(ref.size(), 1u);
            const FrictionLine& r = ref.front();
            EXPECT_GT(r.turned, 0.0);
            EXPECT_LT(r.turned, r.on_bed);
            EXPECT_GT(r.middle, 100.0);
            pelhor::test::expect_laid_as(report, static_cast<int>(k), at[k], r, 0.05);
        }
    }
}
