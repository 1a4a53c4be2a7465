/*
 * Computes positions, currents, wave numbers, depth attenuation and phase factors for points along
 * line elements. BERNT comes first: the coordinates, wave numbers and element numbers it fills are
 * inputs of WAVKIN, which adds the dependence on wave direction. BERNT gets its wave numbers from
 * DPWAVN and its attenuation from DEPATT. The arrays of WAVKIN carry no attenuation; that stays in
 * ATT, which depends on point and frequency but not on direction.
 */
#include "linedynamics/wave_kinematics.h"

#include <cmath>
#include <cstddef>

#include "linedynamics/element_errors.h"

namespace pelhor {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i - 1); }

// pi as the single-precision value the wave number is computed with
constexpr double PI_SINGLE = static_cast<double>(3.1415927f);

// v in the local axes of the element with direction cosines T (by columns)
void to_local(const FArray<double>& TELEM, int e, const double v[3], double out[3]) {
    // Component r uses entries r, r + 3 and r + 6 of the element's column, so r = 2 takes 2, 5 and
    // 8. v and out must be different arrays, because out is written while v is still being read.
    for (int r = 1; r <= 3; ++r) {
        out[r - 1] = TELEM(r, e) * v[0] + TELEM(3 + r, e) * v[1] + TELEM(6 + r, e) * v[2];
    }
}

}  // namespace

// The weights are bare, without the factor of one third of the point spacing. W must hold nine
// values for any count other than 3, 5 or 7.
void SIMPWT(int NIPEL, std::span<double> W) {
    const int n = NIPEL == 3 || NIPEL == 5 || NIPEL == 7 ? NIPEL : 9;
    for (int i = 1; i <= n; ++i) W[at(i)] = i == 1 || i == n ? 1.0 : i % 2 == 0 ? 4.0 : 2.0;
}

double DIST3(std::span<const double> a, std::span<const double> b) {
    const double dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void BERNT(int NFREQ, int NIPEL, int NEL, int ICUR, const FArray<int>& MENOD, const FArray<int>& MPENOD,
           const FArray<double>& XNODE, const FArray<double>& VNODE, const FArray<double>& TELEM,
           std::span<const float> ENV, std::span<double> ELLEN, std::span<double> X, std::span<double> Y,
           std::span<double> ZPT, std::span<double> W, std::span<double> FREQ, std::span<double> WAVNUM,
           FArray<double>& ATT, FArray<double>& VMEAN, std::span<double> XI, std::span<int> IELPT, int NIP, int LPU,
           int& IERR) {
    IERR = 0;
    for (int i = 1; i <= NIP; ++i) VMEAN(1, i) = VMEAN(2, i) = VMEAN(3, i) = 0.0;
    // A single point would divide by zero here, so XI is left untouched; that point then falls on
    // the element's first node.
    if (NIPEL > 1) {
        for (int p = 1; p <= NIPEL; ++p) XI[at(p)] = static_cast<double>(p - 1) / (NIPEL - 1);
    }
    SIMPWT(NIPEL, W);
    for (int e = 1; e <= NEL; ++e) {
        const int a = MENOD(MPENOD(e)), b = MENOD(MPENOD(e + 1) - 1);
        ELLEN[at(e)] = DIST3(XNODE.column(a), XNODE.column(b));
        double va[3] = {}, vb[3] = {};
        if (ICUR >= 1) {
            const double ga[3] = {VNODE(1, a), VNODE(2, a), VNODE(3, a)};
            const double gb[3] = {VNODE(1, b), VNODE(2, b), VNODE(3, b)};
            // The end currents are turned once per element and interpolated in local axes, which
            // gives the same result as turning each point's current because the rotation is
            // linear.
            to_local(TELEM, e, ga, va);
            to_local(TELEM, e, gb, vb);
        }
        for (int p = 1; p <= NIPEL; ++p) {
            const int i = (e - 1) * NIPEL + p;
            IELPT[at(i)] = e;
            const bool first = p == 1, last = p == NIPEL;
            const double xi = first ? 0.0 : last ? 1.0 : XI[at(p)];
            const int n = first ? a : b;
            // End points copy the node coordinates instead of interpolating, so elements that
            // share a node get exactly equal values there, free of rounding.
            if (first || last) {
                X[at(i)] = XNODE(1, n);
                Y[at(i)] = XNODE(2, n);
                ZPT[at(i)] = XNODE(3, n);
            } else {
                X[at(i)] = XNODE(1, a) + xi * (XNODE(1, b) - XNODE(1, a));
                Y[at(i)] = XNODE(2, a) + xi * (XNODE(2, b) - XNODE(2, a));
                ZPT[at(i)] = XNODE(3, a) + xi * (XNODE(3, b) - XNODE(3, a));
            }
            if (ICUR >= 1) {
                for (int c = 1; c <= 3; ++c) {
                    VMEAN(c, i) = first ? va[c - 1] : last ? vb[c - 1] : va[c - 1] + xi * (vb[c - 1] - va[c - 1]);
                }
            }
        }
    }
    const double depth = ENV[0], low = ENV[1], high = ENV[2], g = ENV[3];
    // The test on NFREQ avoids a division by zero when there is only one frequency.
    const double step = NFREQ > 1 ? (high - low) / (NFREQ - 1) : high;
    for (int k = 1; k <= NFREQ; ++k) {
        // A zero start is replaced because its wave number would be 0 and DEPATT would divide by
        // sinh(0). The step is still measured from 0: a range of 0 to 1 with 11 frequencies gives
        // about 0.001, 0.101 and so on up to 1.001.
        FREQ[at(k)] = k == 1 ? (ENV[1] == 0.0f ? static_cast<double>(0.001f) : low) : FREQ[at(k - 1)] + step;
        const double wn = DPWAVN(PI_SINGLE, FREQ[at(k)], g, depth, LPU);
        WAVNUM[at(k)] = wn;
        for (int i = 1; i <= NIP; ++i) {
            double pair[2] = {0.0, 0.0};
            // A point exactly at the still water level counts as wet; its vertical factor is 1.
            if (ZPT[at(i)] <= 0.0) DEPATT(wn, depth, ZPT[at(i)], pair);
            ATT(1, i, k) = pair[0];
            ATT(2, i, k) = pair[1];
        }
    }
}

void WAVKIN(int NIP, int NFREQ, int NDIR, std::span<const double> DIRS, std::span<const double> X,
            std::span<const double> Y, std::span<const double> WAVNUM, std::span<const int> IELPT,
            const FArray<double>& TELEM, std::vector<FArray<double>>& VECTORS, std::vector<FArray<double>>& PHASE,
            int& IERR) {
    IERR = 0;
    // A negative NFREQ gives empty lists instead of wrapping to a huge size.
    VECTORS.resize(static_cast<std::size_t>(NFREQ > 0 ? NFREQ : 0));
    PHASE.resize(VECTORS.size());
    for (int f = 1; f <= NFREQ; ++f) {
        FArray<double>& V = VECTORS[at(f)];
        FArray<double>& P = PHASE[at(f)];
        V.resize(12, NIP, NDIR);
        P.resize(2, NIP, NDIR);
        const double k = WAVNUM[at(f)];
        for (int d = 1; d <= NDIR; ++d) {
            const double cb = std::cos(DIRS[at(d)]), sb = std::sin(DIRS[at(d)]);
            for (int i = 1; i <= NIP; ++i) {
                const double phi = k * (X[at(i)] * cb + Y[at(i)] * sb);
                const double s = std::sin(phi), c = std::cos(phi);
                P(1, i, d) = s;
                P(2, i, d) = c;
                // The second and third vectors are equal, and the fourth is the first with its
                // sign reversed.
                const double g[4][3] = {{-cb * s, -sb * s, c}, {cb * c, sb * c, s}, {cb * c, sb * c, s}, {cb * s, sb * s, -c}};
                for (int v = 0; v < 4; ++v) {
                    double local[3];
                    to_local(TELEM, IELPT[at(i)], g[v], local);
                    // Vector v fills rows 3v + 1 to 3v + 3, so the third vector (v = 2) takes rows
                    // 7 to 9.
                    for (int r = 0; r < 3; ++r) V(3 * v + r + 1, i, d) = local[r];
                }
            }
        }
    }
}

double DPWAVN(double pi, double W, double g, double H, int LPU) {
    if (W == 0.0) return 0.0;
    const double k0 = W * W / g;
    // The limit corresponds to k0 H above about 20.9, where tanh(k0 H) equals 1 to double
    // precision and k0 solves the equation directly.
    if (2.0 * pi / (k0 * H) < 0.3) return k0;
    double k = k0;
    int it = 0;
    for (it = 1; it <= 10; ++it) {
        const double t = k * H >= 160.0 ? 1.0 : std::tanh(k * H);
        // Newton step on k - k0 / tanh(k H), which has the same root; the divisor is its
        // derivative. With k0 = 0.1 and H = 10 the first step goes from 0.1 to about 0.118, near
        // the root of 0.12.
        const double next = k - (k - k0 / t) / ((1.0 - t * t) * k0 * H / (t * t) + 1.0);
        const bool converged = std::fabs(next - k) / k < 1.0e-4;
        k = next;
        if (converged) return k;
    }
    ERRRET("DPWAVN", 1, LPU, 1);
    PRVALR("W", W, LPU);
    PRVALR("H", H, LPU);
    // The loop leaves the counter one past the last pass, so the subtraction reports 10.
    PRVALI("IIT", it - 1, LPU);
    PRVALR("WN2", k, LPU);
    return 0.0;
}

void DEPATT(double k, double h, double z, double pair[2]) {
    const double kh = k * h;
    // The hyperbolic functions grow like exp(k h) and would overflow for large arguments, while
    // their ratio tends to exp(k z). With k = 0.1, h = 20, z = -10 the pair is cosh(1)/sinh(2) =
    // 0.425 and sinh(1)/sinh(2) = 0.324. k h must not be 0, because sinh(k h) is the divisor.
    if (kh < 50.0) {
        const double s = std::sinh(kh);
        pair[0] = std::cosh(k * (z + h)) / s;
        pair[1] = std::sinh(k * (z + h)) / s;
        return;
    }
    const double e = k * z <= -50.0 ? 0.0 : std::exp(k * z);
    pair[0] = pair[1] = e;
}

}  // namespace pelhor
