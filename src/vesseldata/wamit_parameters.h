// The run parameters of a WAMIT computation that turn its non-dimensional results into SI values.
#pragma once

namespace pelhor {

// Gravity (m/s2), length scale (m), water depth (m; 1000 when the output file gives none) and water
// density (kg/m3).
struct WamitParameters {
    float gravity = 0.0f, length_scale = 0.0f, depth = 0.0f, density = 0.0f;
};

}  // namespace pelhor
