// Angles, plane and spatial rotations and vectors of the mooring geometry.
// Global axes: X1 northwards, X2 eastwards, X3 downwards; vessel axes x forwards, y to starboard,
// z downwards; the heading turns from north towards east. Angles are single-precision radians unless a
// routine says degrees. Rotations about the vertical axis act on the first two components.
//
// Vectors are spans of floats. A routine reads the components it needs (a missing one counts as 0) and
// writes no further than its result span; result and input may be the same array.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "services/farray.h"

namespace pelhor {

inline constexpr float PI_F = 3.1415927f;
inline constexpr float TWO_PI_F = 6.2831855f;
inline constexpr float DEGREE_F = 0.017453292f;  // one degree in radians

using Vec3 = std::array<float, 3>;

// ---- angles and plane directions

// a reduced to [-pi, pi] by the remainder of a / 2 pi; exactly pi and -pi stay as they are.
float ANGPI(float a);
// a reduced to [0, 2 pi].
float ANG2PI(float a);
// Direction of the plane vector (x, y) in [0, 2p) (callers pass p = pi); 0 when |x| and |y| are both
// below 1e-20.
float ANGVEC(float p, float y, float x);
// atan2(y, x) in [-pi, pi]; 0 when y and x are both exactly 0.
float ATAN2G(float y, float x);
// Degrees to radians.
float DEGRAD(float degrees);
// Length of the plane vector v = (vx, vy).
float VLEN2D(std::span<const float> v);
// Direction of the plane vector v in degrees, in [-180, 180]; 0 for a (nearly) zero vector.
float VDIRDG(std::span<const float> v);

// ---- rotations about the vertical axis

// result = v turned by a: (vx cos a - vy sin a, vx sin a + vy cos a); a third component is copied
// when both v and result have exactly three. With the heading as a: vessel axes into global axes.
void ROTANG(std::span<float> result, std::span<const float> v, float a);
// result = v turned by -a: (vx cos a + vy sin a, vy cos a - vx sin a); global axes into vessel axes.
void ROTINV(std::span<float> result, std::span<const float> v, float a);
// The same as new vectors of the size of v (two or three components).
template <std::size_t N>
std::array<float, N> ROTANG(const std::array<float, N>& v, float a) {
    static_assert(N == 2 || N == 3, "plane or spatial vector");
    std::array<float, N> r{};
    ROTANG(std::span<float>(r), std::span<const float>(v), a);
    return r;
}
template <std::size_t N>
std::array<float, N> ROTINV(const std::array<float, N>& v, float a) {
    static_assert(N == 2 || N == 3, "plane or spatial vector");
    std::array<float, N> r{};
    ROTINV(std::span<float>(r), std::span<const float>(v), a);
    return r;
}

// The point (x, y) turned by a and moved by the origin (x0, y0): a point given in vessel axes placed
// in global axes when (x0, y0) is the vessel position and a its heading.
// gx = x0 + x cos a - y sin a; gy = y0 + x sin a + y cos a.
void ROTTR2(float x0, float y0, float a, float x, float y, float& gx, float& gy);
// The same transformation under the names the plots (ROTTRA) and the move commands (PNTGLB) use;
// PNTGLB's unit and status are not used.
inline void ROTTRA(float x0, float y0, float a, float x, float y, float& gx, float& gy) {
    ROTTR2(x0, y0, a, x, y, gx, gy);
}
inline void PNTGLB(float x1, float x2, float heading, float x, float y, float& x1g, float& x2g, int /*unit*/,
                   int& /*status*/) {
    ROTTR2(x1, x2, heading, x, y, x1g, x2g);
}
// The point (x, y) turned by -a: u = x cos a + y sin a; v = y cos a - x sin a.
void ROTPLN(float x, float y, float a, float& u, float& v);

// ---- spatial vectors

// c = a x b.
void CROSS3(std::span<const float> a, std::span<const float> b, std::span<float> c);
// a x b as a new vector, and the form with the result first.
Vec3 CROSSV(std::span<const float> a, std::span<const float> b);
void CROSSV(std::span<float> out, std::span<const float> a, std::span<const float> b);

// ---- tilt by the inclination angles (roll phi, pitch theta)

// result = M v with M the tilt of the two inclination angles: the turn by the combined inclination
// (tangent s = sqrt(tan^2 phi + tan^2 theta)) about the horizontal axis across the direction
// (u, t) = (tan phi, tan theta) / s, or (1, 0) when s < 1e-6. With theta = 0:
// (vx, vy cos phi + vz sin phi, -vy sin phi + vz cos phi). M is kept until the next call.
void TILTRO(std::span<float> result, std::span<const float> v, float phi, float theta);
// A second copy of TILTRO with its own kept matrix (VESPTR's).
void TILTR2(std::span<float> result, std::span<const float> v, float phi, float theta);
// The matrices of the latest TILTRO and TILTR2 calls, row by row.
const std::array<float, 9>& tiltro_matrix();
const std::array<float, 9>& tiltr2_matrix();

// A vector given in vessel axes expressed in global axes: result = ROTANG(M^T v, psi), M the tilt matrix
// of TILTRO (global to vessel), kept by TILTR2. A positive roll lowers the starboard side, a positive
// pitch raises the bow: VESPTR((0, 20, 0), 0.1, 0, 0) = (0, 19.900, 1.997).
void VESPTR(std::span<float> result, std::span<const float> v, float phi, float theta, float psi);
Vec3 VESPTR(std::span<const float> v, float phi, float theta, float psi);
// The same with the angles taken from a vessel position: six components (X1, X2, X3, roll, pitch, yaw)
// or three (X1, X2, heading; no tilt). Any other length gives v unturned.
Vec3 VESPTR(std::span<const float> v, std::span<const float> position);
// The inverse of VESPTR, a global vector in vessel axes: result = TILTRO(ROTINV(v, psi), phi, theta).
void FIXTRF(std::span<float> result, std::span<const float> v, float phi, float theta, float psi);

// Hydrostatic restoring force and moment of heave, roll and pitch: with f = K (X3, X4, X5) (K 3 x 3,
// stored by columns), r(1..3) = TILTRO((0, 0, -f1), X4, X5) and r(4..6) = TILTRO((-f2, -f3, 0), X4, X5).
// position holds X1..X6; a stiffness that is not 3 x 3 leaves r unchanged.
void FMTR33(std::span<float> r, std::span<const float> position, const FArray<float>& k);
void FMTR33(std::span<float> r, std::span<const float> position, std::span<const float> k);

// The point (x, y) of the vessel at (ex, ey) with heading psi in global axes (gx, gy), and the
// horizontal distance d and direction beta = ANGVEC(p, ty - gy, tx - gx) from it to the target (tx, ty).
void PTTRDI(float p, float x, float y, float ex, float ey, float psi, float tx, float ty, float& gx, float& gy,
            float& d, float& beta);

}  // namespace pelhor
