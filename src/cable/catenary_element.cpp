#include "cable/catenary_element.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pelhor {

namespace {

constexpr int max_element_iterations = 60;

double signed_cbrt(double v) { return std::cbrt(v); }  // std::cbrt keeps the sign of its argument

}  // namespace

void ELCAT(double TX1, double TZ1, double w, double L, double EA, double& TX2, double& TZ2, double& Xc,
           double& Zc) {
    // a load along +ez is the mirror image (all signs reversed) of one along -ez
    const double sgn = w < 0.0 ? -1.0 : 1.0;
    const double H1 = sgn * TX1;
    const double V1 = sgn * TZ1;
    const double wa = sgn * w;

    const double H2 = -H1;
    const double V2 = wa * L - V1;
    const double T1 = std::sqrt(H1 * H1 + V1 * V1);
    const double T2 = std::sqrt(H1 * H1 + V2 * V2);
    double x, z;
    const double eps = wa * L / (T1 + T2);
    if (eps < 0.0001) {
        // nearly straight: chord along the mean tension direction, with the sag shortening
        double a = -H1 / T2 - H1 / T1;
        double c = V2 / T2 - V1 / T1;
        const double n = std::sqrt(a * a + c * c);
        a /= n;
        c /= n;
        const double ea = eps * a;
        const double chord = L * (1.0 + (T1 + T2) / (2.0 * EA)) * (1.0 - ea * ea / 6.0);
        x = a * chord;
        z = c * chord;
    } else {
        z = (T2 - T1) / wa * (1.0 + (T1 + T2) / (2.0 * EA));
        double K;
        if (V2 / T2 <= -0.9 && V1 / T1 >= 0.9) {
            K = std::log((V1 + T1) / (T2 - V2));
        } else {
            K = std::log((T2 + V2) / std::max(T1 - V1, 1e-14 * T1));
        }
        x = -H1 * (L / EA + K / wa);
    }
    TX2 = sgn * H2;
    TZ2 = sgn * V2;
    Xc = sgn * x;
    Zc = sgn * z;
}

void CATFLX(double w, double L, double EA, double X, double TX1, double TZ1, double TX2, double TZ2, double& F11,
            double& F12, double& F21, double& F22) {
    // mirrored like ELCAT for a load along +ez; the derivatives keep their signs under the mirror
    const double sgn = w < 0.0 ? -1.0 : 1.0;
    const double H1 = sgn * TX1, V1 = sgn * TZ1, V2 = sgn * TZ2, wa = sgn * w, Xa = sgn * X;
    (void)TX2;
    const double T1 = std::sqrt(H1 * H1 + V1 * V1);
    const double T2 = std::sqrt(H1 * H1 + V2 * V2);
    const double c = (V2 / T2 + V1 / T1) / wa;
    F11 = Xa / H1 + c;
    F12 = H1 * (1.0 / T2 - 1.0 / T1) / wa;
    F21 = F12;
    F22 = -(c + L / EA);
}

void TAUTEN(double qn, double L, double EA, double C, double& T0) {
    const double bar = EA * (C / L - 1.0);
    const double q2C3 = qn * qn * C * C * C;
    // without a normal load the cubic has no coefficients (division by q^2): the straight bar holds
    if (!(q2C3 > 0.0)) {
        T0 = bar;
        return;
    }
    const double LC = L / C;
    const double e = -3.0 * LC * LC * LC / EA;
    const double c1 = 24.0 * (C - L) / q2C3;
    const double c0 = 24.0 * L / (EA * q2C3);
    const double p = c1 / 3.0 - e * e / 9.0;
    const double r = e * (e * e / 27.0 - c1 / 6.0) - c0 / 2.0;
    const double D = r * r + p * p * p;
    double y;
    if (D >= 0.0) {
        const double sD = std::sqrt(D);
        y = signed_cbrt(sD - r) + signed_cbrt(-r - sD);
    } else {
        const double arg = std::clamp(-r / std::sqrt(-p * p * p), -1.0, 1.0);
        y = 2.0 * std::sqrt(-p) * std::cos(std::acos(arg) / 3.0);
    }
    const double T = 1.0 / (y - e / 3.0);
    // a tiny normal load can make the coefficients overflow; then the bar tension is the limit
    T0 = std::isfinite(T) && T > 0.0 ? T : bar;
}

void LOCAFX(double w, double L, double EA, double X, double Z, double accuracy, int option, double& TX1,
            double& TZ1, double& TX2, double& TZ2, double (&KL)[2][2], int print_unit, int& status) {
    (void)print_unit;  // the element writes no messages; its caller reports the status
    status = 0;
    const double tolA = std::fabs(accuracy * L);
    const double tolB = 1.5e-6 * L;
    const double X_given = X;
    const bool replaced = X / L <= 1e-12;
    if (replaced) X = 1e-12 * L;
    const double C = std::sqrt(X * X + Z * Z);

    // start values
    bool catenary_start = false;
    double S = L;
    double T0 = 0.0;
    bool have_T0 = false;
    const double cx = X / C, cz = Z / C;
    const double h = 0.5 * cx * w * L;
    if (0.95 * L >= C) {
        catenary_start = true;
        S = L;
    } else {
        TAUTEN(std::fabs(cx * w), L, EA, C, T0);
        have_T0 = true;
        const double Tmax = std::sqrt(T0 * T0 + h * h);
        const double dL1 = 0.5 * std::fabs(cz * w) * L * L / EA;
        const double dL2 = Tmax * L / EA;
        if (L + dL1 >= C || (cx < 0.1 && T0 / (w * L) < 0.8)) {
            catenary_start = true;
            S = L + dL1 + dL2;
        }
    }
    if (catenary_start) {
        const double r = std::sqrt(std::max(S * S - Z * Z, 0.0));
        // a start length below the chord has no catenary (the root below would be of a negative
        // number); such an element is nearly straight and takes the straight start
        if (r > X) {
            const double lambda = std::sqrt(10.0 * (std::sqrt(1.2 * r / X - 0.2) - 1.0));
            TX1 = -w * X / (2.0 * lambda);
            TZ1 = 0.5 * w * (S - Z / std::tanh(lambda));
        } else {
            catenary_start = false;
        }
    }
    if (!catenary_start) {
        if (!have_T0) TAUTEN(std::fabs(cx * w), L, EA, C, T0);
        const double V = 0.5 * cz * w * L - T0;
        TX1 = cx * V - cz * h;
        TZ1 = cz * V + cx * h;
    }

    // Newton iteration on the end-1 forces. The flexibility is taken at the target span X, which
    // near a nearly vertical element at the edge of slack can turn the step the wrong way (the
    // horizontal force changes sign and the iteration runs away). Only when that iteration fails,
    // it is repeated from the same start with the flexibility at the span the forces give (the
    // exact derivative), the horizontal force kept on its side.
    const double TX1_start = TX1, TZ1_start = TZ1;
    double F11 = 0, F12 = 0, F21 = 0, F22 = 0, det = 1.0;
    bool converged = false;
    for (int attempt = 1; attempt <= 2 && !converged; ++attempt) {
        const bool exact = attempt == 2;
        TX1 = TX1_start;
        TZ1 = TZ1_start;
        double e_prev = std::numeric_limits<double>::infinity();
        for (int it = 1; it <= max_element_iterations; ++it) {
            double Xc, Zc;
            ELCAT(TX1, TZ1, w, L, EA, TX2, TZ2, Xc, Zc);
            const double dx = X - Xc, dz = Z - Zc;
            const double e = std::sqrt(dx * dx + dz * dz);
            CATFLX(w, L, EA, exact ? Xc : X, TX1, TZ1, TX2, TZ2, F11, F12, F21, F22);
            det = F11 * F22 - F12 * F21;
            if (!std::isfinite(e) || !std::isfinite(det) || det == 0.0) break;  // nothing left to iterate on
            const double TX1_old = TX1;
            TX1 += (F22 * dx - F12 * dz) / det;
            TZ1 += (F11 * dz - F21 * dx) / det;
            // a positive span needs a negative TX1 (the node holds the element back)
            if (exact && TX1_old < 0.0 && TX1 >= 0.0) TX1 = 0.5 * TX1_old;
            if (e <= tolA || (e <= tolB && it >= 2 && e >= e_prev)) {
                converged = std::isfinite(TX1) && std::isfinite(TZ1);
                break;
            }
            e_prev = e;
        }
    }
    if (!converged || !std::isfinite(TX1) || !std::isfinite(TZ1)) {
        status = -1;
        return;
    }
    // the end-2 forces of the updated end-1 forces keep the element in equilibrium exactly
    TX2 = -TX1;
    TZ2 = w * L - TZ1;
    if (option == 1) {
        KL[0][0] = F22 / det;
        KL[1][1] = F11 / det;
        KL[0][1] = KL[1][0] = -F12 / det;
    } else if (option == 2) {
        KL[0][0] = F11;
        KL[1][1] = F22;
        KL[0][1] = KL[1][0] = F12;
    }
    if (replaced) {
        const double scale = X_given / X;
        TX1 *= scale;
        TX2 *= scale;
    }
}

void ELFRAM(std::span<const double, 3> q, std::span<const double, 3> d, double (&ex)[3], double (&ey)[3],
            double (&ez)[3], double& X, double& Z) {
    const double qn = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
    // without a load there is no direction to stand against; take ez up rather than divide by zero
    for (int k = 0; k < 3; ++k) ez[k] = qn > 0.0 ? -q[k] / qn : (k == 2 ? 1.0 : 0.0);
    Z = d[0] * ez[0] + d[1] * ez[1] + d[2] * ez[2];
    double h[3];
    for (int k = 0; k < 3; ++k) h[k] = d[k] - Z * ez[k];
    X = std::sqrt(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]);
    if (X > 0.0) {
        for (int k = 0; k < 3; ++k) ex[k] = h[k] / X;
    } else if (ez[2] != 0.0) {
        const double n = std::sqrt(ez[0] * ez[0] + ez[2] * ez[2]);
        ex[0] = ez[2] / n;
        ex[1] = 0.0;
        ex[2] = -ez[0] / n;
    } else {
        ex[0] = 0.0;
        ex[1] = 0.0;
        ex[2] = 1.0;
    }
    ey[0] = ez[1] * ex[2] - ez[2] * ex[1];
    ey[1] = ez[2] * ex[0] - ez[0] * ex[2];
    ey[2] = ez[0] * ex[1] - ez[1] * ex[0];
}

namespace {

// An element without load has no catenary plane: it is a straight elastic bar, its frame taken with
// ex along the chord and ez normal to it (span C, rise 0). Its tension EA (C/L - 1) may be negative
// (a bar under compression); the transverse stiffness T/C is kept only for a bar in tension.
void straight_bar(std::span<const double, 3> q, std::span<const double, 3> d, int stiffness, double L, double EA,
                  double (&KE)[6][6], std::span<double, 3> F1, std::span<double, 3> F2) {
    const double C = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    double t[3] = {0.0, 0.0, 0.0};
    if (C > 0.0)
        for (int k = 0; k < 3; ++k) t[k] = d[k] / C;
    const double T = EA * (C / L - 1.0);
    for (int k = 0; k < 3; ++k) {
        F1[k] = -T * t[k] - 0.5 * q[k] * L;
        F2[k] = T * t[k] - 0.5 * q[k] * L;
    }
    if (stiffness != 1) return;
    const double axial = EA / L;
    const double transverse = C > 0.0 ? std::max(T, 0.0) / C : 0.0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // coinciding nodes have no chord direction: the axial stiffness acts in every direction
            const double tt = C > 0.0 ? t[i] * t[j] : (i == j ? 1.0 : 0.0);
            const double k = axial * tt + transverse * ((i == j ? 1.0 : 0.0) - tt);
            KE[i][j] = k;
            KE[i + 3][j + 3] = k;
            KE[i][j + 3] = -k;
            KE[i + 3][j] = -k;
        }
    }
}

}  // namespace

void CAST3D(std::span<const double, 3> q, std::span<const double, 3> p1, std::span<const double, 3> p2,
            int stiffness, double L, double EA, double accuracy, double (&KE)[6][6], std::span<double, 3> F1,
            std::span<double, 3> F2, int print_unit, int& status) {
    status = 0;
    const double d_[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const std::span<const double, 3> d(d_);
    const double w = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
    // no load (a neutrally buoyant element without current): no frame of its own
    if (!(w * L > 1e-15 * EA)) {
        straight_bar(q, d, stiffness, L, EA, KE, F1, F2);
        return;
    }
    double ex[3], ey[3], ez[3], X, Z;
    ELFRAM(q, d, ex, ey, ez, X, Z);
    double TX1, TZ1, TX2, TZ2, KL[2][2];
    LOCAFX(w, L, EA, X, Z, accuracy, 1, TX1, TZ1, TX2, TZ2, KL, print_unit, status);
    if (status != 0) {
        status = -1;
        return;
    }
    for (int k = 0; k < 3; ++k) {
        F1[k] = TX1 * ex[k] + TZ1 * ez[k];
        F2[k] = TX2 * ex[k] + TZ2 * ez[k];
    }
    if (stiffness != 1) return;
    // Out of the plane the load is fixed and the end-1 force turns with the span direction:
    // dF1/d(ey offset) = TX1/X, whose limit for a vertical chord is the in-plane KL11.
    const double A = X > 0.0 ? TX1 / X : KL[0][0];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const double k = ex[i] * (KL[0][0] * ex[j] + KL[0][1] * ez[j]) +
                             ez[i] * (KL[1][0] * ex[j] + KL[1][1] * ez[j]) + A * ey[i] * ey[j];
            KE[i][j] = -k;
            KE[i + 3][j + 3] = -k;
            KE[i][j + 3] = k;
            KE[i + 3][j] = k;
        }
    }
}

namespace {

// The element lying on the bed from A (see CATBED) in the plane of its frame (ex, ez), the bed rising
// towards B by tb = tan(beta) in it: where B lies (x along ex, z along ez) under the force (h, v) that B's
// node applies, with the derivatives d(x, z)/d(h, v) and the tension at A. The part on the bed is a
// straight elastic bar whose tension falls towards A by w sin(beta) a metre; the hanging part is the
// element's own elastic catenary (ELCAT) from where the line leaves the bed running along it.
struct BedLay {
    double x = 0, z = 0, xh = 0, xv = 0, zh = 0, zv = 0, anchor = 0, hanging = 0;
};

BedLay lay_on_bed(double w, double L, double EA, double tb, double h, double v) {
    const double cb = 1.0 / std::sqrt(1.0 + tb * tb), sb = tb * cb;
    BedLay r;
    const double vt = h * tb;                     // where the line leaves the bed it runs along it
    const double ls = (v - vt) / w, lb = L - ls;  // hanging and lying unstretched lengths
    const double tt = h / cb, ta = tt - w * sb * lb;
    r.anchor = ta;
    r.hanging = ls;
    // the part on the bed: its stretched length sbed, its tension running from ta up to tt
    const double sbed = lb + 0.5 * (tt + ta) * lb / EA;
    const double lb_h = tb / w, lb_v = -1.0 / w;
    const double ta_h = 1.0 / cb - sb * tb, ta_v = sb;
    const double sbed_h = lb_h * (1.0 + 0.5 * (tt + ta) / EA) + 0.5 * lb / EA * (1.0 / cb + ta_h);
    const double sbed_v = lb_v * (1.0 + 0.5 * (tt + ta) / EA) + 0.5 * lb / EA * ta_v;
    // the hanging part: its lower end held by (-h, -vt), its length (v - vt) / w
    double TX2 = 0, TZ2 = 0, Xc = 0, Zc = 0, F11 = 0, F12 = 0, F21 = 0, F22 = 0;
    ELCAT(-h, -vt, w, ls, EA, TX2, TZ2, Xc, Zc);
    CATFLX(w, ls, EA, Xc, -h, -vt, TX2, TZ2, F11, F12, F21, F22);
    // a longer hanging part adds to B along the tension there, stretched
    const double tv = std::hypot(h, v);
    const double xl = h / tv + h / EA, zl = v / tv + v / EA;
    r.x = cb * sbed + Xc;
    r.z = sb * sbed + Zc;
    r.xh = cb * sbed_h - F11 - F12 * tb - xl * tb / w;
    r.xv = cb * sbed_v + xl / w;
    r.zh = sb * sbed_h - F21 - F22 * tb - zl * tb / w;
    r.zv = sb * sbed_v + zl / w;
    return r;
}

}  // namespace

int CATBED(std::span<const double, 3> q, double L, double EA, std::span<const double, 3> pa,
           std::span<const double, 3> pb, std::span<const double, 3> n, int stiffness, double (&KE)[6][6],
           std::span<double, 3> FA, std::span<double, 3> FB, double& laid) {
    laid = 0.0;
    const double w = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
    if (!(w > 0.0) || !(L > 0.0) || !(EA > 0.0)) return BED_LIES;
    const double d_[3] = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
    double ex[3], ey[3], ez[3], X = 0, Z = 0;
    ELFRAM(q, std::span<const double, 3>(d_), ex, ey, ez, X, Z);
    const double nz = n[0] * ez[0] + n[1] * ez[1] + n[2] * ez[2];
    // a bed that does not face against the load carries nothing of it
    if (!(nz > 0.0)) return BED_LIES;
    if (!(X > 1e-9 * L)) return Z > 0.0 ? BED_HANGS : BED_LIES;
    const double tb = -(n[0] * ex[0] + n[1] * ex[1] + n[2] * ex[2]) / nz;
    if (!(Z > tb * X)) return BED_LIES;  // B on or below the bed through A
    // For a horizontal tension h, the vertical tension at B that puts B at its height: z grows with it,
    // from the element lying wholly on the bed to hanging wholly from A. Then the h that puts B at its
    // distance: x grows with h. Each by Newton's steps kept within a bracket that halves where they leave it.
    bool free_hanging = false;
    const auto vertical = [&](double h) {
        double lo = h * tb, hi = h * tb + w * L;
        if (lay_on_bed(w, L, EA, tb, h, hi).z <= Z) {
            free_hanging = true;
            return hi;
        }
        free_hanging = false;
        double v = 0.5 * (lo + hi);
        for (int i = 0; i < 200; ++i) {
            const BedLay r = lay_on_bed(w, L, EA, tb, h, v);
            if (r.z > Z) hi = v;
            else lo = v;
            double next = v - (r.z - Z) / r.zv;
            if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
            if (std::fabs(next - v) <= 1e-14 * (std::fabs(v) + w * L)) return next;
            v = next;
        }
        return v;
    };
    const auto distance = [&](double h, double& slope) {
        const double v = vertical(h);
        const BedLay r = lay_on_bed(w, L, EA, tb, h, v);
        slope = free_hanging ? r.xh : r.xh - r.xv * r.zh / r.zv;
        return r.x - X;
    };
    double lo = 0.0, hi = std::max(w * L, 1e-9 * EA), slope = 0.0;
    for (int i = 0; i < 200 && distance(hi, slope) < 0.0; ++i) {
        lo = hi;
        hi *= 2.0;
    }
    double h = 0.5 * (lo + hi);
    for (int i = 0; i < 200; ++i) {
        const double miss = distance(h, slope);
        if (miss > 0.0) hi = h;
        else lo = h;
        double next = slope > 0.0 ? h - miss / slope : 0.5 * (lo + hi);
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
        if (std::fabs(next - h) <= 1e-14 * hi) {
            h = next;
            break;
        }
        h = next;
    }
    const double v = vertical(h);
    if (free_hanging) return BED_HANGS;
    const BedLay r = lay_on_bed(w, L, EA, tb, h, v);
    // (nearer A than the element hanging straight up from the bed would put B: slack)
    if (!(r.hanging < L)) return BED_HANGS;
    if (!(std::fabs(r.x - X) <= 1e-9 * L) || !(r.hanging > 0.0) || !(r.anchor > 0.0)) return BED_LIES;
    const double cb = 1.0 / std::sqrt(1.0 + tb * tb), sb = tb * cb;
    const double bed[3] = {cb * ex[0] + sb * ez[0], cb * ex[1] + sb * ez[1], cb * ex[2] + sb * ez[2]};
    laid = L - r.hanging;
    for (int k = 0; k < 3; ++k) {
        FA[k] = -r.anchor * bed[k];
        FB[k] = h * ex[k] + v * ez[k];
    }
    if (stiffness != 1) return BED_LAID;
    // d(h, v)/d(X, Z) from the inverse of d(x, z)/d(h, v); X along ex, Z along ez
    const double det = r.xh * r.zv - r.xv * r.zh;
    if (!(std::fabs(det) > 0.0)) return BED_LIES;
    const double hx = r.zv / det, hz = -r.xv / det, vx = -r.zh / det, vz = r.xh / det;
    const double ta_h = 1.0 / cb - sb * tb, ta_v = sb;
    double DB[3][3], DA[3][3];  // d(FB)/d(B - A), d(FA)/d(B - A)
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const double gh = hx * ex[j] + hz * ez[j], gv = vx * ex[j] + vz * ez[j];
            DB[i][j] = ex[i] * gh + ez[i] * gv + h / X * ey[i] * ey[j];
            DA[i][j] = -bed[i] * (ta_h * gh + ta_v * gv) - r.anchor * cb / X * ey[i] * ey[j];
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            KE[i][j] = -DA[i][j];
            KE[i][j + 3] = DA[i][j];
            KE[i + 3][j] = -DB[i][j];
            KE[i + 3][j + 3] = DB[i][j];
        }
    }
    for (int i = 0; i < 6; ++i) {
        for (int j = i + 1; j < 6; ++j) {
            const double mean = 0.5 * (KE[i][j] + KE[j][i]);
            KE[i][j] = mean;
            KE[j][i] = mean;
        }
    }
    return BED_LAID;
}

}  // namespace pelhor
