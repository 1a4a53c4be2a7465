#include "linestatics/tension_search.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fixture.h"
#include "numerics/geometry.h"
#include "services/format.h"

namespace pelhor {
namespace {

// The chain of the catenary tests in the solver's own tables: 800 m of 1000 N/m in water (weight in
// air 1000 / 0.87 N/m), EA 7.853982e8 N, 20 elements, a flat bed, anchor 110 m and fairlead 10 m deep,
// the horizontal distance 780 m given (30 final iterations unless a test says otherwise).
class TensionSearchTest : public test::LineStaticsTest {
protected:
    void SetUp() override {
        LineStaticsTest::SetUp();
        CatenarySegment s;
        s.iel1 = 1;
        s.iel2 = 20;
        s.W = 1000.0f / 0.87f;
        s.B = s.W - 1000.0f;
        s.slgth = 800;
        s.force[0] = 1.0e11f * 0.7853982f * 0.01f;
        line.seg.push_back(s);
        line.nnel = 20;
        line.smslin = 800;
        line.size_nodes();
        CatenaryControls& c = line.ctl;
        c.nsol = 30;
        c.t0 = 1.0e6f;
        c.a0 = PI_F;
        c.iastar = 0;
        c.ibtang = 2;
        c.idir = -1;
        c.seabed = PI_F / 2;
        c.x1 = 0;
        c.z1 = -110;
        c.x2 = 780;
        c.z2 = -10;
    }
    bool has(const std::vector<std::string>& lines, const std::string& l) {
        return std::find(lines.begin(), lines.end(), l) != lines.end();
    }
    CatenaryLine line;
};

TEST_F(TensionSearchTest, BoundaryConditionsWrong) {
    line.ctl.x1 = 780;  // X1 >= X2 with a search on the distance
    EXPECT_EQ(CABFIX(line, test::CAPTURE_UNIT), -4);
    const std::vector<std::string> expected{"***** WARNING FROM ROUTINE CABFIX *****",
                                            "ERROR IN HORIZONTAL BOUNDARY CODITIONS, X1 >= X2   780.000   780.000"};
    EXPECT_EQ(messages(), expected);
}

TEST_F(TensionSearchTest, ShootingDirectionWrongWithBottomContact) {
    line.ctl.idir = 1;
    EXPECT_EQ(CABFIX(line, test::CAPTURE_UNIT), -5);
    const std::vector<std::string> expected{"***** WARNING FROM ROUTINE CABFIX *****",
                                            "ERROR IN SPECIFICATION OF SHOOTING DIRECTION.",
                                            "WHEN BOTTOM CONTACT IS POSSIBLE, IBTANG=     2",
                                            "SHOOTING MUST START AT END 2,IE. IDIR= -1 ",
                                            "SPECIFIED VALUE: IDIR=     1"};
    EXPECT_EQ(messages(), expected);
    EXPECT_EQ(line.tension(21), 0.0f);  // no shot
}

// Two final iterations are not enough for 0.01 m: the accuracy warning, status 1, and the last shot's
// line; with 30 the answer of the closed form (597.5 kN at 780 m, see the catenary tests).
TEST_F(TensionSearchTest, AccuracyWarningAfterTheLastIteration) {
    line.ctl.nsol = 2;
    EXPECT_EQ(CABFIX(line, test::CAPTURE_UNIT), 1);
    const auto lines = messages();
    ASSERT_GE(lines.size(), 6u);
    const std::vector<std::string> head(lines.end() - 6, lines.end() - 2);
    const std::vector<std::string> expected{"***** WARNING FROM ROUTINE CABFIX *****",
                                            "SPECIFIED ACCURACY LIMIT IS NOT OBTAINED ",
                                            "FOR X-COORDINATE AT UPPER RISER END",
                                            "SPECIFIED ERROR LIMIT :        0.010"};
    EXPECT_EQ(head, expected);
    EXPECT_EQ(lines.back(), "NO OF ITERATIONS      :     2");
    // the error printed is that of the line returned
    const double err = std::fabs(line.x(21) - line.x(1) - 780.0);
    EXPECT_EQ(lines[lines.size() - 2], "ERROR                 : " + fmt::F(err, 12, 3));
    EXPECT_GT(err, 0.01);
}

TEST_F(TensionSearchTest, DistanceGiven) {
    EXPECT_EQ(CABFIX(line, test::CAPTURE_UNIT), 0);
    EXPECT_NEAR(line.x(21) - line.x(1), 780, 0.05);
    EXPECT_NEAR(line.tension(21), 597.5e3, 1e3);
}

}  // namespace
}  // namespace pelhor
