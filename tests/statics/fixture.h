// Common set-up of the static force tests: the line statics fixture with every data area the force
// sum reads cleared, and the four-line spread used by the total force and equilibrium tests.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "../linestatics/fixture.h"
#include "environment/environment_data.h"
#include "environment/wave_spectrum_store.h"
#include "model/fixed_force.h"
#include "model/vessel_data.h"
#include "statics/equilibrium_solver.h"

namespace pelhor::test {

class StaticsTest : public LineStaticsTest {
protected:
    void SetUp() override {
        LineStaticsTest::SetUp();
        VESSEL_DAT.reset();
        ENVIRONMENT_DAT = EnvironmentDat{};
        SEASTATE_DAT.reset();
        WAVESPEC_DAT.reset();
        THRUSTER_DAT.reset();
        ATA_DAT.reset();
        FIXEDFORCE_DAT.reset();
        eqlsolve_reset();
        IOUNITS.message2 = CAPTURE_UNIT;
        IOUNITS.units(11) = CAPTURE_UNIT;
        IOUNITS.units(2) = CAPTURE_UNIT;
        IOUNITS.units(4) = CAPTURE_UNIT;
    }

    // Four lines on one tabulated characteristic: horizontal tension 200 kN + slope (XL - 1000 m) over
    // 985..1045 m (tension 100 kN more, no normal or vertical force); fairleads (50, 0), (-50, 0),
    // (0, 20), (0, -20) and the anchors 1000 m straight out from each. The mooring system is defined.
    void four_line_spread(float slope_N_per_m = 1.0e4f, float base_N = 2.0e5f) {
        define_characteristic(1, 5, {100.0f});
        MOORING_DAT.tpx3(1) = 10;
        MOORING_DAT.x3ganc(1) = 110;
        const std::vector<float> x{985, 1000, 1015, 1030, 1045};
        const auto h = [=](float xl, int) { return base_N + slope_N_per_m * (xl - 1000.0f); };
        const Columns columns{[=](float xl, int k) { return h(xl, k) + 1.0e5f; }, h, [](float, int) { return 0.0f; },
                              [](float, int) { return 0.0f; }, [=](float xl, int k) { return h(xl, k); },
                              [](float, int) { return 900.0f; }};
        const std::array<std::array<float, 4>, 4> lines{{{50, 0, 1050, 0}, {-50, 0, -1050, 0}, {0, 20, 0, 1020},
                                                         {0, -20, 0, -1020}}};
        for (int n = 1; n <= 4; ++n) {
            const auto& l = lines[static_cast<std::size_t>(n - 1)];
            add_line(n, 1);
            store_tables(n, x, 1, columns);
            MOORING_DAT.tpx1(n) = l[0];
            MOORING_DAT.tpx2(n) = l[1];
            MOORING_DAT.x1ganc(n) = l[2];
            MOORING_DAT.x2ganc(n) = l[3];
        }
        STATPAR.ISTATE(IMOODF) = 1;
    }

    // The stored line state (xhor, alfa, tens) of lines 1..count, line by line; set_line_state gives
    // every line a state no force evaluation produces, so that one left behind shows.
    static std::vector<float> line_state(int count = 4) {
        std::vector<float> s;
        for (int l = 1; l <= count; ++l) s.insert(s.end(), {MOORING_DAT.xhor(l), MOORING_DAT.alfa(l), MOORING_DAT.tens(l)});
        return s;
    }
    static void set_line_state(int count = 4) {
        for (int l = 1; l <= count; ++l) {
            MOORING_DAT.xhor(l) = 1234.5f + static_cast<float>(l);
            MOORING_DAT.alfa(l) = 0.25f * static_cast<float>(l);
            MOORING_DAT.tens(l) = 5.0e5f + static_cast<float>(l);
        }
    }

    // What a command left: its status, the screen, the report file and the message unit.
    struct CommandRun {
        int status = 0;
        std::vector<std::string> screen, report, messages;
    };
    static constexpr int command_report_unit = 32;
    static constexpr int command_message_unit = 33;
    // Runs command(units, status) in a line-mode dialogue with the given answers (batch 1 unless told):
    // unit 2 of the list is the screen, 4 a captured report file, 11 a captured message unit.
    template <class Command>
    CommandRun run_command(const std::string& answers, Command command, int batch = 1) {
        LineDialogue dialogue(answers, batch);
        CapturedUnit messages(dialogue.dir(), command_message_unit, "messages.txt");
        CapturedUnit report(dialogue.dir(), command_report_unit, "report.txt");
        UnitList units;
        units(2) = 6;
        units(4) = command_report_unit;
        units(11) = command_message_unit;
        CommandRun r;
        command(units, r.status);
        r.screen = dialogue.screen();
        r.report = report.lines();
        r.messages = messages.lines();
        return r;
    }

    // One thruster of `thrust` N at (x, y) in vessel axes, direction d (rad), control flag `control`.
    void thruster(float thrust, float d, float x, float y, int control = 1, float z = 0.0f) {
        auto& t = THRUSTER_DAT;
        const auto k = static_cast<std::size_t>(++t.count);
        t.tforce[k] = thrust;
        t.tdir[k] = d;
        t.ttpx1[k] = x;
        t.ttpx2[k] = y;
        t.ttpx3[k] = z;
        t.ithrdp[k] = control;
        t.ithrty[k] = 1;
        STATPAR.ISTATE(ITHRDF) = 1;
    }
};

}  // namespace pelhor::test
