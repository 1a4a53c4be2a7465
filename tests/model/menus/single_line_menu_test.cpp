// The SINGLE LINE menu without a usable mooring system: the warning, the menu codes, and leaving to
// SYSTEM at the end of the input.
#include "model/menus/single_line_menu.h"

#include <gtest/gtest.h>

#include <array>

#include "../test_support.h"
#include "model/statpar.h"
#include "model/system_data.h"

using namespace pelhor;
using pelhor::test::has_line;

namespace {

struct Result {
    int code = 0;
    std::vector<std::string> screen;
};

Result run(const std::string& answers) {
    test::LineDialogue dialogue(answers);
    std::array<float, 6> position{};
    Result r;
    SILICO(position, r.code);
    r.screen = dialogue.screen();
    return r;
}

// A mooring system whose read failed: counts read but no defined system.
void failed_read() {
    STATPAR.reset();
    SYSDIM.reset();
    SYSDIM.set_limits();
    MOORING_DAT.reset();
    SYSDIM.lines_read = SYSDIM.lines_in_use = 3;
    STATPAR.ISTATE(IMOODF) = 0;
}

TEST(SingleLineMenu, NoMooringSystemWarningForBothItems) {
    failed_read();
    const Result r = run("1\n2\n5\n");
    int warnings = 0;
    for (const auto& l : r.screen) warnings += l == "       No mooring system exists" ? 1 : 0;
    EXPECT_EQ(warnings, 2);
    EXPECT_TRUE(has_line(r.screen, "            ** WARNING **"));
    EXPECT_TRUE(has_line(r.screen, "       Return to : SYSTEM READ"));
    EXPECT_TRUE(has_line(r.screen, "              or : SYSTEM MODIFY"));
    EXPECT_EQ(r.code, 4);
}

TEST(SingleLineMenu, CodesAndEndOfInput) {
    failed_read();
    struct Case { const char* answers; int code; };
    const Case cases[] = {{"3\n", 1}, {"4\n", 2}, {"5\n", 4}, {"99\n", 5}, {"", 1}};
    for (const auto& c : cases) EXPECT_EQ(run(c.answers).code, c.code) << c.answers;
}

}  // namespace
