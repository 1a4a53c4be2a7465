// The wave-frequency (WF) tension of one line by a dynamic line model, prepared from the state of the
// line tension routine: the simplified dynamic model with the fairlead motion along the line's tangent,
// or the element method with the line's static configuration at the WF base position, its current and
// the wave spectrum; and the segment tensions and safety factors these methods give.
// Single precision (the element method itself works in double); N, m, s, rad.
#pragma once

#include <span>
#include <vector>

#include "linedynamics/sea_state.h"
#include "model/io_units.h"
#include "mooring/line_tension.h"
#include "services/farray.h"

namespace pelhor {

// What the line tension routine hands to the dynamic models for one line.
struct WfBase {
    int line = 0, file_tf = 0, print_tf = 0;
    float s = 1.0f;                      // +1 "MAX", -1 "MIN"
    float xl = 0.0f, zl = 0.0f;          // WF base position: horizontal distance, height over the anchor
    float tb = 0.0f;                     // WF base tension
    float heading = 0.0f, line_direction = 0.0f, duration = 10800.0f;
    std::span<const float> position;     // x1, x2, x3, roll, pitch, heading
    std::span<const float, 3> fairlead;  // vessel axes
};

// The dynamic model's results: standard deviation, significant value, extreme amplitude and period of
// the dynamic tension at the top and at the anchor; for the element method also the static
// configuration at the WF base and the statistics of every node (node 1 at the anchor).
struct DynamicWf {
    float sigma = 0, significant = 0, extreme = 0, tz = 0;
    float a_sigma = 0, a_significant = 0, a_extreme = 0, a_tz = 0;
    std::vector<float> node_tension, reduction, node_sigma, node_significant, node_extreme, node_period;
};

// The simplified dynamic model for the line. Returns 0 or the negative status of a step (reported
// by it).
int simplified_wf_tension(const TensionServices& services, const UnitList& units, const WfBase& base,
                          DynamicWf& out);

// The element method for the line. Returns 0 or negative; a sea state of more than one wave
// direction is refused with a message, and every other failure (the static configuration, the
// element model, the frequency-domain solution) names the sea after its report (write_failed_sea).
int element_wf_tension(const UnitList& units, const WfBase& base, DynamicWf& out);

// The frequencies of the wave spectrum that carry at least 1e-6 of its peak density, from the first
// that does to the last, and the spectrum list of twice their number: their densities, then zeros.
void significant_spectrum(std::span<const float> frequency, std::span<const float> density,
                          std::vector<float>& kept, std::vector<float>& spectrum);

// The sea state as a failure of the element method names it: the significant height and peak period
// the sea state was given (a Pierson-Moskowitz sea peaks at 1.408 Tz); a numerical or two-peaked sea's
// from its spectrum (frequencies, densities of its one direction): 4 sqrt(m0) by the trapezoidal rule
// and the period of its highest density.
SeaNamed analysed_sea(std::span<const float> frequency, std::span<const float> density);

// Segment design tensions of the element method: the node totals max(T + s E, 0) of each segment's
// nodes (segment k from node 1 + elements of segments 1..k-1, node 1 at the anchor), the governing
// node the first of the largest s T; safety factor strength / tension, at most 99.99.
void element_segment_tensions(const DynamicWf& wf, float s, std::span<const int> elements,
                              std::span<const float> strength, std::span<float> tseg, std::span<float> sfseg,
                              std::span<int> governing);

// Per-segment WF rows 12 to 15 of the simplified model from the segment tensions tsb at the WF base
// and the reductions trseg of its safety-factor step.
void simplified_segment_rows(const DynamicWf& wf, float s, float tz, std::span<const float> tsb,
                             std::span<const float> trseg, FArray<float>& seg);

// Per-segment WF rows 12 to 15 of the element method at each segment's governing node; the segment's
// design tension tseg loses the node's tension reduction.
void element_segment_rows(const DynamicWf& wf, float s, std::span<const int> governing, std::span<float> tseg,
                          FArray<float>& seg);

}  // namespace pelhor
