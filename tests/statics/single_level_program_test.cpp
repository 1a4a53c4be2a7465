// Whole-program runs of the remark on line tables of one vertical level (nvl 1) in six degrees of
// freedom: given once per run, naming the lines, on the listing and the report; never with two levels
// or in three degrees of freedom.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../examples/example_run.h"
#include "../model/test_support.h"

namespace {

using pelhor::test::count_of;
using pelhor::test::find_line;
using pelhor::test::ProgramFolder;

TEST(SingleLevelProgram, RemarkOnceIn6DofWithSingleLevelTables) {
    const std::string remark = " Line tables of one vertical level (nvl 1) in 6 DOF, lines:";
    struct Case {
        const char* what;
        const char* answers;  // of examples/semisub
        const char* levels;   // nvl of the semi-submersible's characteristic
        int remarks;
    };
    const Case cases[] = {{"6 DOF, one level", "equilibrium6.inp", "1", 1},
                          {"6 DOF, two levels", "equilibrium6.inp", "2", 0},
                          {"3 DOF, one level", "equilibrium3.inp", "1", 0}};
    for (const auto& c : cases) {
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, "examples/semisub");
        ASSERT_TRUE(pelhor::test::edit_file(dir, "semisub.pel",
                                            {{"     2     20      2\n", std::string("     2     20      ") + c.levels + "\n"}}));
        const auto run = pelhor::test::run_answer_file(dir, std::string("examples/semisub/") + c.answers);
        EXPECT_EQ(run.status, 0) << c.what;
        for (const auto& lines : {run.listing, run.report}) {
            EXPECT_EQ(count_of(lines, remark), c.remarks) << c.what;
            const int where = find_line(lines, remark);
            if (c.remarks == 0 || where < 0) continue;
            const auto line = [&](int k) { return lines[static_cast<std::size_t>(where + k)]; };
            EXPECT_EQ(line(1), "    1   2   3") << c.what;
            EXPECT_EQ(line(2), " For these lines the fairleads' vertical motion is ignored: heave, roll and");
            // given at the first computation, before the equilibrium's results
            EXPECT_LT(where, find_line(lines, "* EQUILIBRIUM POSITION *")) << c.what;
        }
    }
}

}  // namespace
