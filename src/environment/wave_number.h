// Wave number of linear waves: the root k of the dispersion relation omega^2 = g k tanh(k h).
#pragma once

namespace pelhor {

// k (1/m) at circular frequency omega (rad/s), gravity g (m/s^2) and water depth h (m); pi as the
// callers pass it (3.1415927). The deep-water value omega^2/g when the deep-water wavelength is less
// than 0.3 h, else Newton's method on k - k0/tanh(k h) from k0 (at most 10 steps, relative change
// below 1e-4). omega = 0 gives 0. status: 0; -1 for a depth of 0 or less (k = 0) or without
// convergence (after the lines " ERROR IN WAVN.:" with omega, h, the steps and the last k on unit 6;
// k is the last iterate). steps (out): the Newton steps taken.
float WAVN(const float& pi, const float& omega, const float& g, const float& h, int& status, int& steps);
float WAVN(const float& pi, const float& omega, const float& g, const float& h, int& status);

}  // namespace pelhor
