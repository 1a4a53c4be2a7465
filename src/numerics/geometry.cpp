#include "numerics/geometry.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>

namespace pelhor {

namespace {

// Component i of v, 0 when v is shorter.
double comp(std::span<const float> v, std::size_t i) { return i < v.size() ? static_cast<double>(v[i]) : 0.0; }

void put(std::span<float> r, std::size_t i, double value) {
    if (i < r.size()) r[i] = static_cast<float>(value);
}

// The same value to the bit: an angle met again (+0 and -0 differ here).
bool same_bits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// Cosine and sine of an angle in double precision, as every turn in the plane takes them. A force
// evaluation turns by the vessel's heading many times (its velocity, every line's fairlead, the force
// back to the earth), so the pair of the last angle is kept and given again for the same angle.
struct Turn {
    double c = 1.0, s = 0.0;
};
Turn turn(float a) {
    thread_local float last = 0.0f;
    thread_local Turn kept{};  // cos 0 and sin 0
    if (!same_bits(a, last)) {
        last = a;
        kept = {std::cos(static_cast<double>(a)), std::sin(static_cast<double>(a))};
    }
    return kept;
}

// One tilt routine's kept matrix, row by row, and the inclination angles it was formed from.
struct TiltMatrix {
    std::array<float, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};
    bool formed = false;
    float phi = 0.0f, theta = 0.0f;
};
TiltMatrix tiltro_store;
TiltMatrix tiltr2_store;

// Keeps in `store` the tilt matrix M of the inclination angles; the matrix of the same angles as the
// last is kept as it is.
void set_tilt(TiltMatrix& store, float phi, float theta) {
    if (store.formed && same_bits(phi, store.phi) && same_bits(theta, store.theta)) return;
    store.formed = true;
    store.phi = phi;
    store.theta = theta;
    const double tp = std::tan(static_cast<double>(phi));
    const double tt = std::tan(static_cast<double>(theta));
    const double s2 = static_cast<float>(tt * tt + tp * tp);
    const double s = std::sqrt(s2);
    // cosine and sine of the combined inclination, whose tangent is s
    const double c = std::sqrt(1.0 / (1.0 + s2));
    const double sn = std::sqrt(s2 / (1.0 + s2));
    double u = 1.0;
    double t = 0.0;
    if (std::fabs(s) >= 1e-6) {
        u = tp / s;
        t = tt / s;
    }
    const double m[9] = {t * t * c + u * u, t * u * (1.0 - c), -t * sn,
                         t * u * (1.0 - c), t * t + c * u * u, u * sn,
                         t * sn,            -u * sn,           c};
    for (int i = 0; i < 9; ++i) store.m[static_cast<std::size_t>(i)] = static_cast<float>(m[i]);
}

void tilt(TiltMatrix& store, std::span<float> result, std::span<const float> v, float phi, float theta) {
    set_tilt(store, phi, theta);
    const double x = comp(v, 0), y = comp(v, 1), z = comp(v, 2);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t k = 3 * i;
        put(result, i, static_cast<double>(store.m[k]) * x + static_cast<double>(store.m[k + 1]) * y +
                           static_cast<double>(store.m[k + 2]) * z);
    }
}

// M^T v with the matrix a tilt routine has just kept: the inverse tilt, since M is a rotation.
Vec3 untilt(const TiltMatrix& store, std::span<const float> v) {
    const double x = comp(v, 0), y = comp(v, 1), z = comp(v, 2);
    Vec3 r{};
    for (std::size_t i = 0; i < 3; ++i) {
        r[i] = static_cast<float>(static_cast<double>(store.m[i]) * x + static_cast<double>(store.m[i + 3]) * y +
                                  static_cast<double>(store.m[i + 6]) * z);
    }
    return r;
}

}  // namespace

float ANGPI(float a) {
    // the remainder of an angle within one turn is the angle itself, exactly: most angles are
    float r = std::fabs(a) < TWO_PI_F ? a : std::fmod(a, TWO_PI_F);
    if (r > PI_F) r -= TWO_PI_F;
    if (r < -PI_F) r += TWO_PI_F;
    return r;
}

float ANG2PI(float a) {
    if (std::fabs(a) > PI_F) a = ANGPI(a);
    if (a < 0.0f) a += TWO_PI_F;
    return a;
}

float ANGVEC(float p, float y, float x) {
    if (std::fabs(y) < 1e-20f && std::fabs(x) < 1e-20f) return 0.0f;
    float beta = std::atan2(y, x);
    if (beta < 0.0f) beta += 2.0f * p;
    return beta;
}

float ATAN2G(float y, float x) {
    if (y == 0.0f && x == 0.0f) return 0.0f;
    return std::atan2(y, x);
}

float DEGRAD(float degrees) { return degrees * DEGREE_F; }

float VLEN2D(std::span<const float> v) {
    const double vx = comp(v, 0), vy = comp(v, 1);
    return static_cast<float>(std::sqrt(vy * vy + vx * vx));
}

float VDIRDG(std::span<const float> v) {
    const float vx = static_cast<float>(comp(v, 0));
    const float vy = static_cast<float>(comp(v, 1));
    if (std::fabs(vy) < 1.1754944e-37f && std::fabs(vx) < 1.1754944e-37f) return 0.0f;
    return std::atan2(vy, vx) * 180.0f / PI_F;
}

void ROTANG(std::span<float> result, std::span<const float> v, float a) {
    const auto [c, s] = turn(a);
    const double x = comp(v, 0), y = comp(v, 1);
    put(result, 0, x * c - y * s);
    put(result, 1, y * c + x * s);
    if (v.size() == 3 && result.size() == 3) result[2] = v[2];
}

void ROTINV(std::span<float> result, std::span<const float> v, float a) {
    const auto [c, s] = turn(a);
    const double x = comp(v, 0), y = comp(v, 1);
    put(result, 0, x * c + y * s);
    put(result, 1, y * c - x * s);
    if (v.size() == 3 && result.size() == 3) result[2] = v[2];
}

void ROTTR2(float x0, float y0, float a, float x, float y, float& gx, float& gy) {
    const auto [c, s] = turn(a);
    gx = static_cast<float>(static_cast<double>(x0) + (x * c - y * s));
    gy = static_cast<float>(static_cast<double>(y0) + (x * s + y * c));
}

void ROTPLN(float x, float y, float a, float& u, float& v) {
    const auto [c, s] = turn(a);
    const double uu = x * c + y * s;
    const double vv = y * c - x * s;
    u = static_cast<float>(uu);
    v = static_cast<float>(vv);
}

void CROSS3(std::span<const float> a, std::span<const float> b, std::span<float> c) {
    const double a1 = comp(a, 0), a2 = comp(a, 1), a3 = comp(a, 2);
    const double b1 = comp(b, 0), b2 = comp(b, 1), b3 = comp(b, 2);
    put(c, 0, a2 * b3 - a3 * b2);
    put(c, 1, a3 * b1 - a1 * b3);
    put(c, 2, a1 * b2 - a2 * b1);
}

Vec3 CROSSV(std::span<const float> a, std::span<const float> b) {
    Vec3 c{};
    CROSS3(a, b, c);
    return c;
}

void CROSSV(std::span<float> out, std::span<const float> a, std::span<const float> b) { CROSS3(a, b, out); }

void TILTRO(std::span<float> result, std::span<const float> v, float phi, float theta) {
    tilt(tiltro_store, result, v, phi, theta);
}

void TILTR2(std::span<float> result, std::span<const float> v, float phi, float theta) {
    tilt(tiltr2_store, result, v, phi, theta);
}

const std::array<float, 9>& tiltro_matrix() { return tiltro_store.m; }
const std::array<float, 9>& tiltr2_matrix() { return tiltr2_store.m; }

void VESPTR(std::span<float> result, std::span<const float> v, float phi, float theta, float psi) {
    // TILTR2 keeps M, the global-to-vessel tilt; the vessel-to-global turn applies its transpose.
    set_tilt(tiltr2_store, phi, theta);
    const Vec3 tilted = untilt(tiltr2_store, v);
    Vec3 turned{};
    ROTANG(std::span<float>(turned), std::span<const float>(tilted), psi);
    for (std::size_t i = 0; i < 3; ++i) put(result, i, turned[i]);
}

Vec3 VESPTR(std::span<const float> v, float phi, float theta, float psi) {
    Vec3 r{};
    VESPTR(r, v, phi, theta, psi);
    return r;
}

Vec3 VESPTR(std::span<const float> v, std::span<const float> position) {
    if (position.size() == 6) return VESPTR(v, position[3], position[4], position[5]);
    if (position.size() == 3) return VESPTR(v, 0.0f, 0.0f, position[2]);
    return Vec3{static_cast<float>(comp(v, 0)), static_cast<float>(comp(v, 1)), static_cast<float>(comp(v, 2))};
}

void FIXTRF(std::span<float> result, std::span<const float> v, float phi, float theta, float psi) {
    // the inverse of VESPTR: the heading turned back first, then the global-to-vessel tilt
    Vec3 turned{};
    ROTINV(std::span<float>(turned), v.first(std::min<std::size_t>(v.size(), 3)), psi);
    tilt(tiltro_store, result, turned, phi, theta);
}

void FMTR33(std::span<float> r, std::span<const float> position, std::span<const float> k) {
    if (k.size() < 9) return;
    const double x[3] = {comp(position, 2), comp(position, 3), comp(position, 4)};
    double f[3];
    for (std::size_t i = 0; i < 3; ++i) {
        f[i] = static_cast<double>(k[i]) * x[0] + static_cast<double>(k[i + 3]) * x[1] +
               static_cast<double>(k[i + 6]) * x[2];
    }
    // force and moment kept as single-precision vectors before the tilt
    const Vec3 force{0.0f, 0.0f, static_cast<float>(-f[0])};
    const Vec3 moment{static_cast<float>(-f[1]), static_cast<float>(-f[2]), 0.0f};
    const float roll = static_cast<float>(x[1]);
    const float pitch = static_cast<float>(x[2]);
    Vec3 out{};
    TILTRO(out, force, roll, pitch);
    for (std::size_t i = 0; i < 3; ++i) put(r, i, out[i]);
    TILTRO(out, moment, roll, pitch);
    for (std::size_t i = 0; i < 3; ++i) put(r, i + 3, out[i]);
}

void FMTR33(std::span<float> r, std::span<const float> position, const FArray<float>& k) {
    if (k.size1() != 3 || k.size2() != 3 || k.size3() != 1) return;
    FMTR33(r, position, k.span());
}

void PTTRDI(float p, float x, float y, float ex, float ey, float psi, float tx, float ty, float& gx, float& gy,
            float& d, float& beta) {
    ROTTR2(ex, ey, psi, x, y, gx, gy);
    const float dx = tx - gx;
    const float dy = ty - gy;
    d = static_cast<float>(std::sqrt(static_cast<double>(dy) * dy + static_cast<double>(dx) * dx));
    beta = ANGVEC(p, dy, dx);
}

}  // namespace pelhor
