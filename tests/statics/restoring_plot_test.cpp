// The restoring-force drawing on the captured instruction stream: the largest tension dashed, then
// the restoring force with its sign turned (or the moment) solid on an axis of its own.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "../plots/frame/plot_fixture.h"
#include "graphics/core/devices.h"
#include "graphics/core/diagram/diagram_state.h"
#include "graphics/core/text.h"
#include "statics/restoring_force.h"

namespace pelhor {
namespace {

using test::PlotTest;

// A table of 11 points, 0 to 10: the force -20.401 kN per unit (the four-line spread offset northwards),
// the moment -512.4 kNm per unit, the largest tension 300 kN + 10 kN per unit. The solid curve ends at
// 10 x 20.401 = 204.01 kN (the sign turned) or 10 x -512.4 = -5124 kNm.
struct Table {
    std::array<float, 11> abscissa{}, force{}, moment{}, tension{}, work{};
    Table() {
        for (int i = 0; i < 11; ++i) {
            const auto k = static_cast<std::size_t>(i);
            abscissa[k] = static_cast<float>(i);
            force[k] = -20401.0f * static_cast<float>(i);
            moment[k] = -512400.0f * static_cast<float>(i);
            tension[k] = 300000.0f + 10000.0f * static_cast<float>(i);
        }
    }
};

// The line codes set, in order (group 8 item 1).
std::vector<int> line_codes(const std::vector<test::Words>& words) {
    std::vector<int> codes;
    for (const auto& w : words)
        if (w[0] % 256 == 8 + 16) codes.push_back(w[0] / 256);
    return codes;
}

TEST_F(PlotTest, RestoringCurvesAndTheirAxes) {
    NITDEV(90);
    SOFCHA(0);
    struct Case {
        int kind;
        float last;  // the solid curve's last value
        const char* title;
    };
    const Case cases[] = {{0, 204.01f, "Restoring force  (kN)"}, {1, -5124.0f, "Restoring moment  (KNm)"}};
    for (const auto& c : cases) {
        Table t;
        const PlotRect area{0.25f, 1.13f, 0.09f, 0.97f};
        clear();
        PLREST(0, c.kind, 11, t.abscissa, t.force, t.moment, t.tension, t.work, area);
        EXPECT_EQ(line_codes(sent()), (std::vector<int>{4, 1})) << c.kind;
        const auto drawn = segments(sent());
        ASSERT_FALSE(drawn.empty());
        float px = 0, py = 0;
        PLOPAG(10.0f, c.last, px, py);
        EXPECT_NEAR(drawn.back().x1, px, 1e-5f) << c.kind;
        EXPECT_NEAR(drawn.back().y1, py, 1e-5f) << c.kind;
        const std::string text = graphics_test::hardware_text(sent());
        EXPECT_NE(text.find(c.title), std::string::npos) << text;
        EXPECT_NE(text.find(c.kind == 0 ? "Offset from current position  (m)" : "Rotation from current position  (deg)"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace pelhor
