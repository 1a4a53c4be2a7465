// Whole-program runs (`pelhor -L` in a scratch folder) of the questions whose answer is checked after
// it was taken and asked again when the check fails: in a batch run the answers after a refused one
// were written for other questions, so the run ends at it with status 2, the refusal block naming
// the question, the answer and the reason, and nothing after it answered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/test_support.h"
#include "program_run.h"
#include "tabulated_lines.h"

namespace {

using pelhor::test::ProgramFolder;

// Three lines along the X1 axis (line 2 broken) on the tabulated characteristic, and a vessel of
// 1e7 kg in surge and sway without current force, for the transient.
std::string three_line_file() {
    return pelhor::test::tabulated_spread("Three lines along X1", "Three lines",
                                          {"995.0 0.0 0.0", "995.0 0.0 0.0", "-1000.0 0.0 0.0"}, 2);
}
const char* vessel_file =
    "11000  Asked-again vessel\n11101 1.0E7 0 0\n11102 0 1.0E7 0\n11103 0 0 1.0E10\n11201 0 0 0\n11202 0 0 0\n"
    "11203 0 0 0\n20000  No current force\n23100 2 0\n23101 0.0 0 0 0\n23102 180.0 0 0 0\n24100 2\n"
    "24101 0.0 0 0 0\n24102 180.0 0 0 0\n";

// A batch run with the system read, at the SYSTEM menu, then `rest`: in 3 DOF the lines, the vessel
// mass and the current coefficients, in 6 DOF (six) the lines alone. `range_off` switches the range
// checking of the questions off first.
std::vector<std::string> session(const std::vector<std::string>& rest, bool range_off, bool six) {
    std::vector<std::string> a{"@BATCH ON"};
    if (range_off) a.emplace_back("@RANGE OFF");
    a.insert(a.end(), {"n", six ? "6" : "3", "REPORT.DAT", "n", "Asked again", "/", "READ SYSTEM", "MOORING SYSTEM",
                       "lines.pel"});
    if (!six) a.insert(a.end(), {"MASS", "ves.kor", "CURRENT AND DAMPING COEFFICIENTS", "ves.kor", "n"});
    a.emplace_back("0");
    a.insert(a.end(), rest.begin(), rest.end());
    return a;
}

const std::vector<std::string> mooring{"MOORING SYSTEM COMPUTATION", "NO"};
std::vector<std::string> then(std::vector<std::string> first, const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

TEST(AskedAgainProgram, BatchRunEndsAtTheRefusedAnswer) {
    struct Case {
        const char* what;
        std::vector<std::string> answers;  // after the SYSTEM menu; the refused answer, then a good one
        bool range_off;
        std::string question, answer, reason;
        bool six = false;
        bool gap = false;     // line 2 numbered 4: lines 1, 3 and 4 in use
        std::string shown{};  // the end of a line the listing shows before the refusal, when given
    };
    const Case cases[] = {
        {"broken line for TENSION DURING TRANSIENT",
         then(mooring, {"TRANSIENT MOTION", "1", "200", "TENSION DURING TRANSIENT", "2", "3", "0", "0", "NO", "99"}),
         false, "Line number", "2", "the line is broken", false, false, " ** Line number   2 is broken **"},
        {"line not in use for TENSION DURING TRANSIENT",
         then(mooring, {"TRANSIENT MOTION", "1", "200", "TENSION DURING TRANSIENT", "2", "3", "0", "0", "NO", "99"}),
         false, "Line number", "2", "no line in use", false, true},
        {"line not in use for the line characteristics",
         {"SINGLE LINE COMPUTATION", "CHARACTERISTICS", "2", "1", "0", "99"}, false, "Line number", "2",
         "no line in use", false, true},
        {"simulation time beyond 10000 s with range checking off",
         then(mooring, {"TRANSIENT MOTION", "1", "20000", "200", "0", "NO", "99"}), true, "Simulation time (s)",
         "20000", "longer than 10000 s"},
        {"MOVE VESSEL X1 with a letter O",
         then(mooring, {"MOVE VESSEL", "1O", "10", "0", "0", "NO", "NO", "NO", "99"}), false, "X1 (m)", "1O",
         "not a number", false, false, "****** WRONG INPUT ******"},
        {"MOVE VESSEL X1 beyond 10000 m",
         then(mooring, {"MOVE VESSEL", "20000", "0", "0", "0", "NO", "NO", "NO", "99"}), false, "X1 (m)", "20000",
         "outside -10000 to 10000 m", false, false, "****** POSITION OUTSIDE -10000 TO 10000 m ******"},
        {"MOVE VESSEL X1 of 1e30 m", then(mooring, {"MOVE VESSEL", "1e30", "0", "0", "0", "NO", "NO", "NO", "99"}),
         false, "X1 (m)", "1e30", "outside -10000 to 10000 m"},
        {"MOVE VESSEL heading turned beyond any real",
         then(mooring, {"MOVE VESSEL", "0", "0", "r1e39", "0", "NO", "NO", "NO", "99"}), false, "Heading (deg)",
         "r1e39", "not a number", false, false, "****** WRONG INPUT *******"},
        {"MOVE VESSEL X2 moved beyond 10000 m",
         then(mooring, {"MOVE VESSEL", "r9000", "r10001", "0", "0", "NO", "NO", "NO", "99"}), false,
         "X2 (m)", "r10001", "outside -10000 to 10000 m"},
        {"MOVE VESSEL X1 moved beyond 10000 m, range checking off",
         then(mooring, {"MOVE VESSEL", "r-10000.5", "0", "0", "0", "NO", "NO", "NO", "99"}), true, "X1 (m)",
         "r-10000.5", "outside -10000 to 10000 m"},
        {"6-DOF MOVE VESSEL X2 beyond 10000 m, range checking off",
         then(mooring, {"MOVE VESSEL", "0", "20000", "0", "0", "0", "0", "0", "NO", "NO", "NO", "99"}), true,
         "X2 (m)", "20000", "outside -10000 to 10000 m", true},
        {"MOORING SYSTEM TO FILE in a missing folder",
         {"PRINT/DRAW/STORE SYSTEM", "MOORING SYSTEM TO FILE", "no/such/folder/out.pel", "NO", "new_moor.pel", "NO",
          "0", "99"},
         false, "External print file name", "no/such/folder/out.pel", "29:FILE NOT FOUND", false, false,
         "FILE NAME: no/such/folder/out.pel"},
        {"STORE LINE GEOMETRY in a missing folder",
         {"PRINT/DRAW/STORE SYSTEM", "STORE LINE GEOMETRY", "no/such/folder/c.dat", "NO", "CURVFI.DAT", "NO", "0",
          "99"},
         false, "External print file name", "no/such/folder/c.dat", "29:FILE NOT FOUND"},
        {"unknown wave spectrum",
         {"DEFINE ENVIRONMENT", "Wave", "PM-3", "JO", "4", "10", "/", "3.3", "/", "/", "0", "0", "0", "NO", "99"},
         false, "Wave spectrum (PM-1, PM-2, JO, DPS, OH or NUM)", "PM-3", "not one of PM-1, PM-2, JO, DPS, OH, NUM"},
        {"plot limits whose minimum is not below the maximum",
         {"PRINT/DRAW/STORE SYSTEM", "DRAW HORIZONTAL PROJECTION OF VESSEL", "Default vessel plot", "100 0 -100 100",
          "0 100 -100 100", "NO", "NO", "NO", "0", "99"},
         false, "Lower and upper X and Y limits", "100 0 -100 100", "each minimum must lie below its maximum"},
        {"LF specific force in 3 DOF",
         {"VESSEL RESPONSE COMPUTATION", "SPECIFIC FORCE", "LF MOTION", "WF MOTION", "0", "0", "0", "99"}, false,
         "CALCULATION OF SPECIFIC FORCE", "LF MOTION (BY 2ND-ORDER WAVE FORCES + WIND FORCES)",
         "LF specific force only if 6-dof LF model is chosen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        std::string lines = three_line_file();
        const std::string second = "LINE DATA\n 2 2";
        if (c.gap) lines.replace(lines.find(second), second.size(), "LINE DATA\n 4 2");
        dir.write("lines.pel", lines);
        dir.write("ves.kor", vessel_file);
        const auto run = dir.run_line_mode(session(c.answers, c.range_off, c.six));
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find("Answer \"" + c.answer + "\" refused in batch mode; question: " + c.question),
                  std::string::npos)
            << run.err;
        const auto listing = dir.lines("PELHOR.LIS");
        auto wanted = pelhor::test::refusal_block(c.question, c.answer, c.reason);
        EXPECT_EQ(pelhor::test::refusal_shown(listing), wanted);
        if (!c.shown.empty()) {
            EXPECT_TRUE(pelhor::test::has_line_ending(listing, c.shown)) << c.shown;
        }
    }
}

}  // namespace
