// The SINGLE LINE menu without a usable mooring system: the warning, the menu codes, and leaving to
// SYSTEM at the end of the input.
#include "menus/single_line_menu.h"

#include <gtest/gtest.h>

#include <array>

#include "../model/test_support.h"
#include "model/statpar.h"
#include "model/system_data.h"
#include "model/error_reporter.h"

using namespace pelhor;
using pelhor::test::has_line;
using pelhor::test::has_line_starting;

namespace {

struct Result {
    int code = 0;
    std::vector<std::string> screen;
};

// batch 1 unless told (0: answers typed in a session)
Result run(const std::string& answers, int batch = 1) {
    test::LineDialogue dialogue(answers, batch);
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

// One broken line of a catenary characteristic (one 800 m segment, 5 m of winch run), fairlead at
// (40, 10), anchor 300 m ahead of it, with a three-point table up to 600 m.
void one_line() {
    failed_read();
    auto& md = MOORING_DAT;
    SYSDIM.lines_read = SYSDIM.lines_in_use = 1;
    SYSDIM.chars_read = SYSDIM.chars_in_use = 1;
    md.line_list(1) = 1;
    md.lichar(1) = 1;
    md.intact(1) = 0;
    md.inilin(1) = 3;
    md.tpx1(1) = 40.0f;
    md.tpx2(1) = 10.0f;
    md.x1ganc(1) = 340.0f;
    md.x2ganc(1) = 10.0f;
    md.xwinch(1) = 5.0f;
    md.linpty(1) = 2;
    md.npocha(1) = 3;
    md.nvl(1) = 1;
    md.nseg(1) = 1;
    md.firstseg(1) = 1;
    md.tpx3(1) = 10.0f;
    md.x3ganc(1) = 110.0f;
    md.sleng(1) = 800.0f;
    md.zllc(1, 1) = 100.0f;
    for (int k = 1; k <= 3; ++k) {
        md.xllc(k, 1, 1) = 200.0f * static_cast<float>(k);
        md.tenslc(k, 1, 1) = 1.0e5f * static_cast<float>(k);
    }
    init_characteristic();
    STATPAR.ISTATE(IMOODF) = 1;
    ERRCLR();
}

TEST(SingleLineMenu, OneBrokenLineNeedsNoLineQuestion) {
    one_line();
    const Result r = run("1\ny\nn\nn\nn\n2\n99\n");
    EXPECT_EQ(r.code, 5);
    EXPECT_FALSE(has_line_starting(r.screen, " Line number"));
    int broken = 0;
    for (const auto& l : r.screen) broken += l == "     Line  1 is broken" ? 1 : 0;
    EXPECT_EQ(broken, 2);
    // the winch run is added to the segment for the profile and taken off again
    EXPECT_FLOAT_EQ(MOORING_DAT.sleng(1), 800.0f);
}

TEST(SingleLineMenu, EntryTakesEachLinesPresentTension) {
    one_line();
    MOORING_DAT.intact(1) = 1;
    run("3\n");
    // anchor 300 m from the fairlead less 5 m of winch run: 295 m, linear between 200 m (100 kN) and
    // 400 m (200 kN) of the table: 147.5 kN
    EXPECT_NEAR(MOORING_DAT.tens(1), 147500.0f, 1.0f);
}

TEST(SingleLineMenu, TabulatedCharacteristicGivesNoLineData) {
    one_line();
    MOORING_DAT.linpty(1) = 1;
    const Result r = run("2\n3\n");
    EXPECT_TRUE(has_line(r.screen, "       The line chatacteristics table is given as direct input"));
    EXPECT_TRUE(has_line(r.screen, "       Not possible to compute line data"));
    EXPECT_EQ(r.code, 1);
}

TEST(SingleLineMenu, LineQuestionWithSeveralLines) {
    // lines 1 and 3 of one characteristic: the question offers the first line of the list; line 2 is
    // not in use and is asked again in a session (a batch run ends there: the program tests); line 3
    // then prints its characteristic
    one_line();
    auto& md = MOORING_DAT;
    md.intact(1) = 1;
    SYSDIM.lines_read = SYSDIM.lines_in_use = 2;
    md.line_list(2) = 3;
    md.lichar(3) = 1;
    md.intact(3) = 1;
    md.tpx1(3) = -40.0f;
    md.x1ganc(3) = -340.0f;
    init_characteristic();
    const Result r = run("1\n2\n3\ny\nn\nn\nn\n99\n", 0);
    EXPECT_EQ(r.code, 5);
    int questions = 0;
    for (const auto& l : r.screen) questions += l.starts_with(" Line number");
    EXPECT_EQ(questions, 2);
    EXPECT_TRUE(has_line(r.screen, "     * Line  2 does not exist"));
    EXPECT_FALSE(has_line(r.screen, "     * Line  3 does not exist"));
    EXPECT_TRUE(has_line(r.screen, "         * LINE CHARACTERISTICS OF LINE NUMBER:   3 *"));
    EXPECT_TRUE(has_line(r.screen, "      (m)         (kN)        (kN)      (kN)       (kN)       (m)       (kN)"));
}

}  // namespace
