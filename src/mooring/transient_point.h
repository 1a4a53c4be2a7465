// TRANSIENT MOTION OF SELECTED POINT of the TRANSIENT sub-menu: the global track of a point fixed in
// the vessel (a crane tip, a gangway end) during the last transient, its largest offset along the
// critical direction and its distances from the fixed point, a printed time series, the north-east
// track with heading arrows and time-series plots.
// Vessel axes coincide with the global axes X1 north, X2 east, X3 down at zero roll, pitch and yaw;
// m, rad.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "model/io_units.h"
#include "services/farray.h"

namespace pelhor {

// The point chosen last (vessel axes, m), kept for the run.
struct TransientPoint {
    std::array<float, 3> point{};
    void reset() { *this = TransientPoint{}; }
};
extern TransientPoint TRANSIENT_POINT;

// The command on the m computed time points of step dt (s). history: positions (m x 6); display:
// m x 6, columns 1-3 receive the point's global track, columns 4-6 hold roll, pitch and yaw in deg.
// time_work: m reals. critical_direction: rad from north towards east; fixed_point: global, m.
void TRAPNT(const UnitList& units, float dt, int m, const FArray<float>& history, FArray<float>& display,
            std::span<float> time_work, float critical_direction, std::span<const float, 3> fixed_point);

// Global coordinates g of the vessel-fixed point p for the vessel at x with roll, pitch and yaw:
// g = x + Rz(yaw) Ry(pitch) Rx(roll) p.
void PNTTRF(float x1, float x2, float x3, float roll, float pitch, float yaw, float p1, float p2, float p3,
            float& g1, float& g2, float& g3);

// Three real answers under the title, each in -limit..limit, the values as present answers; false (the
// values unchanged) when no answer came (the end of the input in a batch run).
bool ask_three_reals(std::string_view title, std::span<const std::string, 3> names, double limit,
                     std::array<float, 3>& values);

// One page of three stacked time series (m values each, step dt) on the device of the plot code;
// title: 36 characters; labels end in "*."; captions: the first two lines go to the title strip.
void TRATSP(int code, UnitList& units, std::string_view title, std::span<const std::string, 3> labels,
            std::span<const std::string, 4> captions, std::span<const float> first, std::span<const float> second,
            std::span<const float> third, int m, float dt, std::span<float> time, int screen);

// The north-east track (X1, X2 series, heading in rad) with an arrow every 10 time points and the
// fixed point (X1, X2) marked; caption: the caller's first caption line. screen 1: on the screen.
void TRATRK(UnitList& units, std::string& text, float pi, std::span<const float> north, std::span<const float> east,
            std::span<const float> yaw, std::string_view caption, int m, float dt, float fixed_north,
            float fixed_east, int screen);

}  // namespace pelhor
