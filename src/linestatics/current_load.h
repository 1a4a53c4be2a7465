// Current on a mooring line: the in-plane and normal components at a height, and the drag of the
// normal current on a computed line and its buoys with its share at the fairlead.
#pragma once

#include <span>

#include "services/farray.h"

namespace pelhor {

// The current (v1 in the line plane, v2 normal to it) at height or depth z of a profile of ncur
// levels zlev (increasing or decreasing). Zero outside the profile (status untouched). Between two
// levels the components are interpolated linearly and scaled to the interpolated speed. status 0, or
// -1 (reported) when the interpolation fails.
void CURV1V2(std::span<const float> zlev, std::span<const float> v1, std::span<const float> v2, int ncur, float z,
             float& v1_out, float& v2_out, int& status, int unit);

// Segment and buoy data CURFONO reads of a line (caller's frame, per segment from the anchor).
struct NormalCurrentSegment {
    int nel = 0;        // elements
    int ibuoy = 0;      // buoy at the segment's first node, 0 none
    float sleng = 0;    // length, m
    float dia = 0;      // diameter, m
    float cdn = 0;      // normal drag coefficient
};

// Drag of the normal current on one segment: its elements from node counter + 1 on, skipping those
// below the reference node; moment arm along coordinate iarm (1 horizontal, 3 depth) from the
// reference node. coords(3, nodes): horizontal distance, lateral, depth (positive downwards).
// Each element's drag uses its own normal current speed.
void CURLINO(float cdn, float dia, float rho, float sleng, int nel, int ncur, std::span<const float> v1,
             std::span<const float> v2, std::span<const float> zlev, const FArray<float>& coords, int iarm,
             int& counter, int ref, float& force, float& moment, int unit);

// Drag of the normal current on a buoy at node `node`.
void CURBUO(float cdh, int ncur, std::span<const float> v2, std::span<const float> zlev, const FArray<float>& coords,
            int node, int ref, int iarm, float& force, float& moment, int unit);

// Total normal current force fy on the line and its buoys (cdh per buoy number, 1-based span entry
// b - 1) from the reference (touch-down) node up, the elements, buoys and clumps below it lying on the
// bed, and the share f_top carried at the fairlead by a moment balance about that node. Warnings on
// unit.
void CURFONO(float rho, std::span<const NormalCurrentSegment> segments, std::span<const float> buoy_cdh, int ref,
             int ncur, std::span<const float> v1, std::span<const float> v2, std::span<const float> zlev,
             const FArray<float>& coords, float& fy, float& f_top, int unit);

// Warns when the normal force at the fairlead stands more than 10 degrees out of the line plane.
void CURANG(float normal_force, float plane_force, int unit);

}  // namespace pelhor
