// Wave kinematics of the line model: the wave number of linear waves in finite depth and the depth
// attenuation of the particle motion (z upwards, still water at z = 0).
#pragma once

namespace pelhor {

// Wave number of circular frequency W in water depth H (g the gravity; pi as the caller gives it):
// W^2/g in deep water (2 pi/(k0 H) < 0.3), else Newton's iteration on k tanh(k H) = W^2/g to a relative
// step below 1e-4. 0 for W = 0, and 0 with a warning on LPU when 10 iterations do not converge.
double DPWAVN(double pi, double W, double g, double H, int LPU);

// Attenuation of the horizontal and vertical particle motion at level z for wave number k in depth h:
// cosh(k (z + h))/sinh(k h) and sinh(k (z + h))/sinh(k h); both exp(k z) when k h >= 50 (0 when
// k z <= -50).
void DEPATT(double k, double h, double z, double pair[2]);

}  // namespace pelhor
