// The presentations of a transient: the tension history of a line with its pauses and the requests of
// its maximum tension, on the plane-tension line of the tension tests, and the global coordinates of
// a point on the vessel.
#include <array>
#include <string>
#include <vector>

#include "mooring/transient_point.h"
#include "mooring/transient_tensions.h"
#include "tension_fixture.h"

namespace pelhor {
namespace {

using test::has_line;

TEST(TransientPoint, PointOnARolledPitchedAndTurnedVessel) {
    // g = x + Rz(30) Ry(2) Rx(5) p, evaluated by hand (double precision) for p = (10, 5, -3)
    const float d = 3.1415927f / 180.0f;
    float g1 = 0, g2 = 0, g3 = 0;
    PNTTRF(100.0f, 200.0f, 0.0f, 5.0f * d, 2.0f * d, 30.0f * d, 10.0f, 5.0f, -3.0f, g1, g2, g3);
    EXPECT_NEAR(g1, 105.956602f, 2e-5f);
    EXPECT_NEAR(g2, 209.492495f, 2e-5f);
    EXPECT_NEAR(g3, -2.900245f, 2e-5f);
    // the reference point itself follows the vessel's position
    PNTTRF(1.0f, 2.0f, 3.0f, 0.1f, 0.2f, 0.3f, 0.0f, 0.0f, 0.0f, g1, g2, g3);
    EXPECT_EQ((std::array<float, 3>{g1, g2, g3}), (std::array<float, 3>{1.0f, 2.0f, 3.0f}));
}

// Line 1 of the tension tests: T = 2.0e6 - 8.0e4 X1 N with the vessel moved X1 north (XL = 1000 - X1).
class TransientTensionTest : public test::LineTensionTest {
protected:
    void SetUp() override {
        LineTensionTest::SetUp();
        MOORING_DAT.brklin(1) = 8.0e6f;
        // a computed characteristic without buoys, which the simplified dynamic model fits (a tabulated
        // one it does not): the requests reach the faked motions
        MOORING_DAT.linpty(1) = 2;
        services.wf_motion = [this](std::span<const int>, float, float, std::span<const float, 3>, float, float,
                                    MotionStatistics&, std::vector<float>&, int& status) {
            ++wf_calls;
            status = -1;
        };
        const auto lf_motion = services.lf_motion;
        services.lf_motion = [this, lf_motion](std::span<const int> u, int& recompute, float duration,
                                               std::span<const float> position, std::span<const float, 3> point,
                                               std::span<const float, 2> angles, MotionStatistics& out, int& status) {
            ++lf_calls;
            lf_motion(u, recompute, duration, position, point, angles, out, status);
        };
        const auto distance = services.distance;
        services.distance = [this, distance](std::span<const float> fairlead, std::span<const float> position,
                                             std::span<const float> anchor, float& xl, float& direction, float& zl) {
            positions.push_back(position[0]);
            return distance(fairlead, position, anchor, xl, direction, zl);
        };
        set_tension_services(services);
    }
    void TearDown() override {
        set_tension_services({});
        LineTensionTest::TearDown();
    }

    // m time points of dt = 2 s, the vessel moving north by 0.5 m a step; the maximum of line 1 as given.
    CommandRun presentation(int m, const std::string& answers, float at_time = 0.0f, int batch = 1, int wait = 0) {
        history.resize(m, 6);
        for (int j = 1; j <= m; ++j) history(j, 1) = 0.5f * static_cast<float>(j - 1);
        max_tension[0] = 2.0e6f;
        max_time[0] = at_time;
        std::vector<float> time(static_cast<std::size_t>(m)), tension(static_cast<std::size_t>(m));
        return run_command(
            answers,
            [&](const UnitList& u, int&) {
                TEPUSW[SW_WAIT] = wait;
                TRATEN(u, 2.0f, m, history, time, 1, max_tension, max_time, tension, lf_model);
            },
            batch);
    }

    FArray<float> history;
    std::array<float, 100> max_tension{}, max_time{};
    int lf_model = 1, lf_calls = 0, wf_calls = 0;
    std::vector<float> positions;
};

TEST_F(TransientTensionTest, HistoryRowsPauseAfterEveryTwentySixthFromTheTwentyFifth) {
    struct Case {
        int m, pauses;
    };
    for (const Case c : {Case{25, 1}, Case{26, 1}, Case{51, 2}, Case{24, 0}}) {
        // line 1, PRINT, a <return> per pause, no copy to file, back
        const std::string answers = "1\n1\n" + std::string(static_cast<std::size_t>(c.pauses), '\n') + "NO\n0\n";
        const auto r = presentation(c.m, answers, 0.0f, 0, 1);
        int prompts = 0;
        for (const auto& l : r.screen) prompts += l.find("Press <return> to continue") != std::string::npos;
        EXPECT_EQ(prompts, c.pauses) << c.m;
        // row 25 at 48 s: X1 = 12 m, 2000 - 80 x 12 kN
        if (c.m >= 25) {
            EXPECT_TRUE(has_line(r.screen, "              48.00        1040.0")) << c.m;
        }
        EXPECT_TRUE(r.report.empty());
    }
}

TEST_F(TransientTensionTest, MaximumTensionRequests) {
    // two requests at a maximum at 3.9999 s with dt = 2 s: row 3 (X1 = 1 m) thanks to the 0.001 s
    // allowance; the LF model is made once, at the first request
    const auto r = presentation(5, "1\n3\nYES\n3\nNO\n0\n", 3.9999f);
    EXPECT_EQ(lf_calls, 3);
    EXPECT_EQ(wf_calls, 4);
    EXPECT_EQ(lf_model, 0);
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.front(), 1.0f);
    for (const char* l : {"         Line No.  1 at time .................................. :     4.0 s",
                          "         Max. static tension .................................. :  2000.0 kN",
                          "         Corresponding safety factor .......................... :    4.00",
                          "         Not possible to calculate WF tension", "         Not possible to calculate LF tension"}) {
        EXPECT_TRUE(has_line(r.screen, l)) << l;
        EXPECT_TRUE(has_line(r.report, l)) << l;
    }
}

}  // namespace
}  // namespace pelhor
