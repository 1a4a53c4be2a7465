#include "linestatics/catenary_element.h"

#include <algorithm>
#include <cmath>

#include "linestatics/current_load.h"
#include "numerics/geometry.h"
#include "numerics/interpolation.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

std::array<float, 2> UNITVC(float a) { return {std::cos(a), std::sin(a)}; }

float DOT2(const std::array<float, 2>& p, const std::array<float, 2>& q) { return p[1] * q[1] + p[0] * q[0]; }

void ANGSID(float& a, float& b) {
    if (a * b < 0.0f) {
        if (a < 0.0f) a += TWO_PI_F;
        else b += TWO_PI_F;
    }
}

float ANGDIF(float a, float b) {
    ANGSID(a, b);
    return ANGPI(a - b);
}

std::array<float, 2> PNTDIR(float x0, float z0, float a, float L) { return {x0 + L * std::sin(a), z0 + L * std::cos(a)}; }

int ANGQUA(float a) {
    const float r = ANG2PI(a);
    if (r < PI_F / 2) return 1;
    if (r < PI_F) return 2;
    if (r < 1.5f * PI_F) return 3;
    return 4;
}

float RADDEG(float a) { return a * 57.29578f; }

void CATELE(float& T1, float H, float V1, float w, float L, float EA, float& T2, float& H2, float& V2, float& X,
            float& Z, float& S) {
    // Double precision inside: on a taut line the end tensions differ little against the tension and
    // the logarithm below is of a ratio close to 1, which single precision would round away element by
    // element. A buoyant element is the weighted element turned by 180 degrees.
    const bool mirrored = w < 0.0f;
    const double h = mirrored ? -static_cast<double>(H) : H;
    const double v1 = mirrored ? -static_cast<double>(V1) : V1;
    const double aw = std::fabs(static_cast<double>(w));
    const double l = L, ea = EA;
    const double v2 = aw * l - v1;
    const double t1 = std::sqrt(h * h + v1 * v1);
    const double t2 = std::sqrt(h * h + v2 * v2);
    T1 = static_cast<float>(t1);
    T2 = static_cast<float>(t2);
    const double e = aw * l / (t1 + t2);
    double x, z, s;
    if (!(e >= 1.0e-4)) {
        // almost straight: along the bisector of the end tangents
        s = l * (1.0 + (t1 + t2) / (2.0 * ea));
        double dx = -h / t2 - h / t1;
        double dz = v2 / t2 - v1 / t1;
        const double n = std::sqrt(dx * dx + dz * dz);
        if (n > 0.0) {
            dx /= n;
            dz /= n;
        }
        const double c = s * (1.0 - (e * dx) * (e * dx) / 6.0);
        x = dx * c;
        z = dz * c;
    } else {
        // K = ln((T2 + V2)/(T1 - V1)) = asinh(V2/|H|) + asinh(V1/|H|), free of the cancellation in
        // T1 - V1 when the element leaves end 1 almost vertically. A vertical element (H = 0) whose
        // tension runs out at one end makes K infinite; K only ever multiplies H there, so the
        // vertical element's spans and length follow with K = 0.
        const double ah = std::fabs(h);
        const double K = ah > 0.0 ? std::asinh(v2 / ah) + std::asinh(v1 / ah) : 0.0;
        x = -h * (l / ea + K / aw);
        // T2 - T1 = (V2 - V1)(V2 + V1)/(T1 + T2) with V1 + V2 = w L
        const double dt = aw * l * (v2 - v1) / (t1 + t2);
        z = dt * (1.0 / aw + (t1 + t2) / (2.0 * aw * ea));
        s = l + (v1 * t1 + v2 * t2 + h * h * K) / (2.0 * aw * ea);
    }
    H2 = -H;
    V2 = w * L - V1;
    X = static_cast<float>(mirrored ? -x : x);
    Z = static_cast<float>(mirrored ? -z : z);
    S = static_cast<float>(s);
}

void CATROT(float a1, float T1, float L, float qt, float qn, float ref, float EA, float& chord, float& chord_angle,
            float& end_angle, float& T2, float& S) {
    const float phi = std::atan2(qt, qn);
    const float beta = ANGDIF(ref, phi);
    const float g = ANGDIF(a1, beta);
    float t1 = 0, H2 = 0, V2 = 0, X = 0, Z = 0;
    CATELE(t1, -T1 * std::cos(g), T1 * std::sin(g), std::sqrt(qt * qt + qn * qn), L, EA, T2, H2, V2, X, Z, S);
    chord = std::sqrt(X * X + Z * Z);
    chord_angle = ANGDIF(beta, std::atan2(Z, X));
    end_angle = ANGDIF(beta, std::atan2(V2, H2));
}

int CABEL1(float a1, float T1, float L, float qt, float qnw, float qnd, float EA, int model, float& chord,
           float& chord_angle, float& end_angle, float& T2, float& S) {
    (void)model;  // every model but the rotated catenary takes the following loads
    chord = chord_angle = 0.0f;
    end_angle = a1;
    T2 = T1;
    S = L;
    const double t1 = T1, l = L, q_t = qt, q_n = static_cast<double>(qnw) + qnd, ea = EA;
    if (!std::isfinite(t1) || !std::isfinite(l) || !std::isfinite(q_t) || !std::isfinite(q_n) || !(ea > 0.0) ||
        !(l >= 0.0))
        return -10;
    const double t2 = t1 - q_t * l;
    // a slack end has no line direction: no solution at this tension
    if (!(t1 > 0.0) || !(t2 > 0.0)) return -10;
    // tension and line angle at unstretched length s from end 1: dT/ds = -qt, T da/ds = -qn
    const auto tension = [&](double s) { return t1 - q_t * s; };
    const auto angle = [&](double s) {
        if (std::fabs(q_t * s) <= 1.0e-6 * t1) {
            // nearly constant tension: the series of ln(T/T1) avoids its cancellation
            const double u = q_t * s / t1;
            return a1 - q_n * s / t1 * (1.0 + u / 2.0 + u * u / 3.0);
        }
        return a1 + q_n / q_t * std::log(tension(s) / t1);
    };
    // the chord by Simpson's rule over the stretched tangent (1 + T/EA)(sin a, cos a)
    constexpr int intervals = 16;
    const double h = l / intervals;
    double x = 0.0, z = 0.0;
    for (int i = 0; i <= intervals; ++i) {
        const double s = i * h;
        const double weight = (i == 0 || i == intervals) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
        const double stretch = 1.0 + tension(s) / ea, a = angle(s);
        x += weight * stretch * std::sin(a);
        z += weight * stretch * std::cos(a);
    }
    x *= h / 3.0;
    z *= h / 3.0;
    chord = static_cast<float>(std::sqrt(x * x + z * z));
    chord_angle = static_cast<float>(std::atan2(x, z));
    end_angle = static_cast<float>(angle(l));
    T2 = static_cast<float>(t2);
    S = static_cast<float>(l + (t1 * l - q_t * l * l / 2.0) / ea);
    return 0;
}

namespace {

// Global node of local node l (1 .. nsel + 1) of a segment.
int node_of(const CatenarySegment& s, int l) { return s.iel1 + l - 1; }

// Writes a node's state.
void set_node(CatenaryLine& line, int g, float tension, float angle, float x, float z) {
    line.tension(g) = tension;
    line.angle(g) = angle;
    line.x(g) = x;
    line.y(g) = 0.0f;
    line.z(g) = z;
}

}  // namespace

float submerged_fraction(float zc, float a, float dl, float zsurf) {
    if (zc >= zsurf) {
        float f = 0.0f;
        if (zc - dl < zsurf && (a >= PI_F / 2 || a <= -PI_F / 2)) {
            const float c = std::cos(a) * dl;
            if (zc + c <= zsurf && c != 0.0f) f = 1.0f - (zsurf - zc) / c;
        }
        return f;
    }
    float f = 1.0f;
    if (zc + dl > zsurf && a >= -PI_F / 2 && a <= PI_F / 2) {
        const float c = std::cos(a) * dl;
        if (zc + c > zsurf && c != 0.0f) f = (zsurf - zc) / c;
    }
    return f;
}


int GRVSEG(const CatenarySegment& s, float zsurf, float start_angle, int idir, CatenaryLine& line, float& end_angle,
           float& stretched, int unit) {
    stretched = 0.0f;
    const int nsel = s.nsel();
    const float sseg = s.slgth;
    const float ea = s.ea();
    const int start = idir == -1 ? nsel + 1 : 1;
    const int gs = node_of(s, start);
    if (!(sseg > 0) || nsel <= 0 || (s.iea == 1 && !(ea > 0))) {
        unit_write(unit, "** Error in routine GRVSEG **");
        unit_write(unit, "IMPOSSIBLE INPUT DATA :");
        unit_write(unit, "SSEG   = " + fmt::E(sseg, 14, 8));
        unit_write(unit, "NSEL   = " + fmt::I(nsel, 5));
        unit_write(unit, "NEA    = " + fmt::I(s.iea, 5));
        unit_write(unit, "EA     = " + fmt::E(ea, 14, 8));
        unit_write(unit, "T1     = " + fmt::E(gs >= 1 && gs <= line.nnel + 1 ? line.tension(gs) : 0.0f, 14, 8));
        return -1;
    }
    const float dl = sseg / static_cast<float>(nsel);
    float a = start_angle;
    line.angle(gs) = a;
    float T1 = line.tension(gs);
    // a line without tension has no catenary: no solution at this tension
    if (!(T1 > 0.0f)) return -10;
    const float x0 = line.x(gs), z0 = line.z(gs);
    float H = -T1 * std::sin(a), V = -T1 * std::cos(a);
    const float ls = (1.0f + T1 / ea) * sseg;
    float T2, H2, V2, X, Z, S;
    if (z0 + ls <= zsurf || z0 - ls >= zsurf) {
        // wholly under water or wholly above it: one step
        const float w = z0 + ls <= zsurf ? s.W - s.B : s.W;
        CATELE(T1, H, V, w, sseg, ea, T2, H2, V2, X, Z, S);
        if (!std::isfinite(T2) || !std::isfinite(X) || !std::isfinite(Z) || !std::isfinite(S)) return -10;
        const int end = idir == -1 ? 1 : nsel + 1;
        end_angle = std::atan2(H2, V2);
        set_node(line, node_of(s, end), T2, end_angle, x0 + X, z0 + Z);
        stretched = S;
        if (nsel > 1) line.tension(node_of(s, end - idir)) = -10.0f;  // inner nodes not computed
        return 0;
    }
    int l = start;
    for (int e = 1; e <= nsel; ++e) {
        const int gc = node_of(s, l);
        const float zc = line.z(gc), xc = line.x(gc);
        const float f = submerged_fraction(zc, a, dl, zsurf);
        CATELE(T1, H, V, s.W - f * s.B, dl, ea, T2, H2, V2, X, Z, S);
        // an element the catenary cannot describe: no solution at this tension
        if (!std::isfinite(T2) || !std::isfinite(X) || !std::isfinite(Z) || !std::isfinite(S)) return -10;
        l += idir;
        a = std::atan2(H2, V2);
        set_node(line, node_of(s, l), T2, a, xc + X, zc + Z);
        H = -H2;
        V = -V2;
        T1 = T2;
        stretched += S;
    }
    end_angle = a;
    return 0;
}

int CONSEG(const CatenarySegment& s, float w, int idir, CatenaryLine& line, int unit) {
    const int nsel = s.nsel();
    const int start = idir == -1 ? nsel + 1 : 1;
    const int gs = node_of(s, start);
    const float T1 = line.tension(gs), a = line.angle(gs);
    const float x0 = line.x(gs), z0 = line.z(gs);
    const float H = -T1 * std::sin(a), V = -T1 * std::cos(a);
    if (!(s.slgth > 0) || nsel <= 0 || (s.iea == 1 && !(s.ea() > 0)) || !(T1 > 0)) {
        unit_write(unit, "** Error in routine CONSEG **");
        unit_write(unit, "IMPOSSIBLE INPUT DATA :");
        unit_write(unit, "SSEG   = " + fmt::E(s.slgth, 14, 8));
        unit_write(unit, "NSEL   = " + fmt::I(nsel, 5));
        unit_write(unit, "EA     = " + fmt::E(s.ea(), 14, 8));
        unit_write(unit, "T1     = " + fmt::E(T1, 14, 8));
        return -1;
    }
    float ea = s.ea();
    if (s.iea > 1) {
        float eps = 0;
        TABINT(s.force, s.strain, s.iea, T1, 0, 0, 1, 1, eps);
        ea = eps > 0 ? T1 / eps : 1.0e20f;
    }
    for (int i = 1; i <= nsel - 1; ++i) {
        float t1 = 0, T2, H2, V2, X, Z, S;
        CATELE(t1, H, V, w, static_cast<float>(i) * s.slgth / static_cast<float>(nsel), ea, T2, H2, V2, X, Z, S);
        const int gn = node_of(s, start + idir * i);
        line.tension(gn) = T2;
        line.angle(gn) = std::atan2(H2, V2);
        line.x(gn) = x0 + X;
        line.z(gn) = z0 + Z;
    }
    return 0;
}

namespace {
int adbuoy_label = 0;  // the label the last call reached, for its message
}

int ADBUOY(const CatenaryBuoy& b, const CatenaryCurrent& current, float Z, float& T, float& a, int unit) {
    if (T < 0.0f) {
        unit_write(unit, "ERROR IN ROUTINE ADBUOY, AT  LABEL = " + fmt::I(adbuoy_label, 5));
        unit_write(unit, "TOO LOW TENSION , T= " + fmt::E(T, 14, 6));
        return -10;
    }
    adbuoy_label = 100;
    float fb = 0;
    int err = 0;
    LINEEX(b.z, b.f, b.nfz, Z, 0, 0, 2, 2, fb, err, unit);
    if (err != 0) {
        unit_write(unit, "ERROR IN ROUTINE ADBUOY, AT  LABEL = " + fmt::I(adbuoy_label, 5));
        return -1;
    }
    float fd = 0;
    if (current.ncur >= 1 && Z <= 0.0f) {
        float v1 = current.v1[0], v2 = current.v2[0];
        if (current.ncur > 1) {
            adbuoy_label = 200;
            int status = 0;
            CURV1V2(current.z, current.v1, current.v2, current.ncur, Z, v1, v2, status, unit);
            if (status < 0) {
                unit_write(unit, "ERROR IN ROUTINE ADBUOY, AT  LABEL = " + fmt::I(adbuoy_label, 5));
                return -1;
            }
        }
        fd = std::sqrt(v1 * v1 + v2 * v2) * b.cdh * v1;
    }
    const float hx = T * std::sin(a) - fd;
    const float vz = T * std::cos(a) + fb;
    T = std::sqrt(hx * hx + vz * vz);
    a = ATAN2G(hx, vz);
    return 0;
}

}  // namespace pelhor
