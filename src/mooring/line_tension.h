// Extreme tension of one mooring line: the static tension at the mean vessel position, the tension
// variation caused by the low-frequency (LF) and the wave-frequency (WF) fairlead motion, their
// combination into the total maximum or minimum tension, the same at the anchor, and the safety factor
// of every segment against its breaking strength.
//
// A fairlead motion statistic becomes a tension statistic by looking the line characteristic up at the
// mean (or WF base) fairlead position moved along the unit gradient u of the tension in the plane of
// horizontal distance XL and vertical distance ZL (fairlead above the anchor). Mode "MAX" moves along
// +u, "MIN" along -u. LF and WF combine as the larger of (significant WF + extreme LF) and
// (significant LF + extreme WF). Single precision; N, m, s, rad.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "model/io_units.h"
#include "services/farray.h"

namespace pelhor {

// Elements of the top-tension and anchor result vectors (and rows of the segment result array).
enum TensionElement : int {
    TE_STATIC = 1,       // static tension at the mean position
    TE_LF_STD = 2,       // LF standard deviation of tension
    TE_LF_SIG = 3,       // LF significant tension
    TE_LF_EXT = 4,       // LF extreme increment, signed (negative for "MIN")
    TE_LF_TZ = 5,        // zero-upcrossing period of the LF fairlead motion, s
    TE_STATIC_ZL = 6,    // height ZL of the fairlead over the anchor at the static tension, m (top vector)
    TE_WF_BASE = 11,     // tension at the WF base position
    TE_WF_STD = 12,      // WF standard deviation of tension
    TE_WF_SIG = 13,      // WF significant tension
    TE_WF_EXT = 14,      // WF extreme increment, signed
    TE_WF_TZ = 15,       // zero-upcrossing period of the WF motion (quasi-static) or tension, s
    TE_WF_MOTION = 16,   // standard deviation of the WF fairlead motion, m (quasi-static)
    TE_TOTAL = 21,       // total extreme tension
    TE_SAFETY = 22,      // smallest segment safety factor (top vector only)
    TE_SEGMENT = 23,     // its segment number, as a real (top vector only)
    TE_TOTAL_ZL = 24,    // height ZL where the total extreme was found (quasi-static: looked up; the
                         // dynamic methods: the WF base), m (top vector only)
};
inline constexpr int TENSION_ELEMENTS = 25;

// A result vector of 25 reals addressed by element number 1..25.
struct TensionVector {
    std::array<float, TENSION_ELEMENTS> v{};
    float& operator()(int e) { return v[static_cast<std::size_t>(e - 1)]; }
    float operator()(int e) const { return v[static_cast<std::size_t>(e - 1)]; }
    void clear() { v.fill(0.0f); }
};

// Statistics of one fairlead motion along a direction (m, s).
struct MotionStatistics {
    float stdev = 0.0f, significant = 0.0f, extreme = 0.0f, tz = 0.0f;
};

// What the tension computation needs of the vessel response, the environment and the line statics.
// The program's set is program_tension_services(); tests hand fakes.
struct TensionServices {
    // LF motion of `point` (vessel axes) along the direction angles (a1 about X3 relative to the
    // heading, then a2 about the new X2; X3 down). recompute: the LF model flag (in/out).
    std::function<void(std::span<const int> units, int& recompute, float duration, std::span<const float> position,
                       std::span<const float, 3> point, std::span<const float, 2> angles, MotionStatistics& out,
                       int& status)>
        lf_motion;
    // WF motion of `point` along (e about X3 relative to the heading, then a about the new X2) in the
    // present sea state; spectrum receives the motion spectrum over the wave frequencies.
    std::function<void(std::span<const int> units, float heading, float duration, std::span<const float, 3> point,
                       float e, float a, MotionStatistics& out, std::vector<float>& spectrum, int& status)>
        wf_motion;
    // Characteristic look-up of the line at (XL, ZL): option 0 tension only, 3 tension and anchor
    // tension. outside: 1 when XL lies beyond the end of the table (at a level blended), where the
    // tension is extrapolated; 0 inside it or before its first distance. Returns 0 or a negative status.
    std::function<int(int line, int option, float xl, float zl, float& tension, float& anchor, int& outside, int unit)>
        lookup;
    // The fairlead tension's components at (XL, ZL) in the line's plane: horizontal towards the anchor
    // and vertical (downwards). Returns 0 or a negative status.
    std::function<int(int line, float xl, float zl, float& horizontal, float& vertical, int unit)> components;
    // Horizontal distance, direction (global, rad) and vertical distance from the fairlead (vessel
    // axes) to the anchor (global axes) at the position (3 or 6 values). Returns 0 or negative.
    std::function<int(std::span<const float> fairlead, std::span<const float> position, std::span<const float> anchor,
                      float& xl, float& direction, float& zl)>
        distance;
    // Static configuration of the line for the fairlead tension (catenary) or horizontal fairlead force
    // (element cable model) `given`: node coordinates (3, nodes), tensions, angles from the vertical and
    // tension reductions, node 1 at the anchor. Returns 0 or the configuration's non-zero status.
    std::function<int(int line, float x3_anchor, float x3_fairlead, float given, FArray<float>& coords,
                      FArray<float>& tension, FArray<float>& angle, FArray<float>& reduction, int unit)>
        configuration;
};

// The program's routines behind the interface.
TensionServices program_tension_services();

// The set the line tension command uses: the program's unless a test has installed another
// (installing an empty set restores the program's).
const TensionServices& tension_services();
void set_tension_services(TensionServices services);

// DYNTEN's status for a line that lies slack at its WF base position (its fairlead nearer the anchor
// than its table's first distance), where the dynamic methods have no catenary to start from.
inline constexpr int LINE_LIES_SLACK = -50;

// Tension of one line. mode "MAX" or "MIN"; method "QS " (quasi-static), "SAM" (simplified dynamic
// model) or "FEM" (element method) for the WF tension. file_tf (1: the stored transfer functions) and
// print_tf (1: the transfer-function table on the report unit) go to the simplified model. lf is
// cleared when the vessel has no wave-drift coefficients. position: X1, X2, X3, roll, pitch, heading (only X1, X2 and heading are used without dof6). lf_model: the LF
// model flag. combined: the caller supplies the position and no LF/WF combination is made.
// top is zeroed first; anchor keeps the elements this call does not write; segments (25 x segments of
// the line's characteristic) is zeroed and, with per_segment, filled per segment.
// status 0, or negative after a report (the vectors then hold what was computed so far): LINE_LIES_SLACK
// when a dynamic method meets a slack line (its static and LF values are then computed).
void DYNTEN(int line, std::string_view mode, const UnitList& units, int file_tf, int print_tf, bool wf, bool& lf,
            std::string_view method, std::span<const float, 6> position, bool dof6, int& lf_model, bool per_segment,
            float duration, TensionVector& top, TensionVector& anchor, FArray<float>& segments, bool combined,
            int& status, const TensionServices& services);

// Tension differences per metre at (XL, ZL): gradient(1) along XL, gradient(2) along ZL, by steps of
// 1 m. Returns 0 or the negative status of a failed look-up.
int TENGRAD(const TensionServices& services, int line, int unit, std::span<float, 2> gradient, float xl, float zl);

// The highest index i (1..nnw) with tab(i) > eps, or 1 when there is none. nnw < 1: the error block on
// `unit`, ierr -1 and the result 0.
int NWFUNC(int nnw, std::span<const float> tab, float eps, int unit, int& ierr);

// Segment tensions and safety factors of a line for the fairlead tension ttot (N). mode "MAX": the
// larger end-node value governs a segment, otherwise the smaller. iadd 1: the configuration is
// taken at tbase and ttot - tbase added to every segment. Per segment out: tseg, tseg0 (without the
// increment), trseg (tension reduction at the governing node), sfseg = breaking strength / tseg, at
// most 99.99, 99.99 when tseg <= 0. xnode, tnode, anode receive the configuration. ierr 0, or -1 after
// a report under "SAFFAC" on `unit`.
void SAFFAC(int unit, int line, std::string_view mode, int iadd, float ttot, float tbase, std::span<const float> xves,
            FArray<float>& xnode, FArray<float>& tnode, FArray<float>& anode, std::span<float> tseg,
            std::span<float> tseg0, std::span<float> trseg, std::span<float> sfseg, int& ierr,
            const TensionServices& services);

// Largest value of a and the 1-based index of its first occurrence; an empty a gives the most
// negative float and index 0.
void MAXIDX(std::span<const float> a, float& amax, int& imax);

}  // namespace pelhor
