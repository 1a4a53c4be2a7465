/*
 * Computes short-term statistics of wave-frequency responses from motion transfer functions and a
 * directional wave spectrum. WFSTAT moves the transfer functions to a point with TRFPNT and
 * projects them on a direction with TRFDIR where asked, interpolates their moduli in direction and
 * then, through INTLIN, in frequency. The squared moduli times the wave density build up one
 * response spectrum per column of the work array, and the moments of that column give the results.
 */
#include "response/wf_statistics.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "model/error_reporter.h"
#include "model/statpar.h"
#include "numerics/geometry.h"
#include "numerics/interpolation.h"
#include "numerics/spectral.h"
#include "services/format.h"

namespace pelhor {

namespace {

using Complex = std::complex<float>;

std::size_t at(int i) { return static_cast<std::size_t>(i - 1); }

// An exact test against zero: it only serves to skip a transformation that would change nothing.
bool any_nonzero(std::span<const float> v) {
    for (float x : v)
        if (x != 0.0f) return true;
    return false;
}

}  // namespace

namespace response {

// Linear interpolation of y(x) at ascending new points. Beyond the table, iextr 0 holds the end
// value and other values extend the end interval. With x = 0.2, 0.4, 0.6 and y = 1, 3, 4, the
// point 0.5 gives 3.5, and 0.7 gives 4 held or 4.5 extended. On failure ierr is -1 and ynew is
// left untouched.
void INTLIN(int unit, int n, std::span<const float> x, std::span<const float> y, int m, std::span<const float> xnew,
            std::span<float> ynew, int iextr, int& ierr) {
    ierr = 0;
    // The counts are cut to the spans, so a count that is too large shortens the work instead of
    // reading past an end.
    if (n > static_cast<int>(x.size())) n = static_cast<int>(x.size());
    if (n > static_cast<int>(y.size())) n = static_cast<int>(y.size());
    if (m > static_cast<int>(xnew.size())) m = static_cast<int>(xnew.size());
    if (m > static_cast<int>(ynew.size())) m = static_cast<int>(ynew.size());
    if (n < 2) {
        PELERR("INTLIN", 1, "Number of arguments in array :" + fmt::I(n, 3), SEV_ERROR, unit);
        ierr = -1;
        return;
    }
    bool ordered = true;
    // Equal neighbours pass; only a step down is refused. The new points need the order as well,
    // because the interval search below never goes back.
    for (int i = 1; i < n; ++i) ordered = ordered && !(x[at(i + 1)] - x[at(i)] < 0.0f);
    if (m >= 2)
        for (int i = 1; i < m; ++i) ordered = ordered && !(xnew[at(i + 1)] - xnew[at(i)] < 0.0f);
    if (!ordered) {
        PELERR("INTLIN", 2, "Arguments not in increasing order", SEV_ERROR, unit);
        ierr = -1;
        return;
    }
    const auto X = [&](int i) { return x[at(i)]; };
    const auto Y = [&](int i) { return y[at(i)]; };
    int k = 2;  // the new points ascend, so the search for their interval only moves forward
    for (int j = 1; j <= m; ++j) {
        const float v = xnew[at(j)];
        float r;
        if (v > X(n)) {
            r = iextr != 0 ? LINIP2(X(n - 1), Y(n - 1), X(n), Y(n), v) : Y(n);
        } else if (v < X(1)) {
            r = iextr != 0 ? LINIP2(X(1), Y(1), X(2), Y(2), v) : Y(1);
        } else {
            while (k < n && !(X(k) > v)) ++k;
            // k starts at 2 and stops at n at the latest, so k - 1 and k are always valid. A point
            // equal to an inner table value takes the interval above it.
            r = LINIP2(X(k - 1), Y(k - 1), X(k), Y(k), v);
        }
        ynew[at(j)] = r;
    }
}

}  // namespace response

// Changes wfm in place: motions 1 to 3 become those of the point, while the rotations 4 to 6 stay
// as they are. A second call would add the lever arms again. Missing coordinates count as 0, and
// arrays with fewer than six motions are left alone.
void TRFPNT(std::span<const float> point, FArray<std::complex<float>>& wfm) {
    const float x = point.size() > 0 ? point[0] : 0.0f;
    const float y = point.size() > 1 ? point[1] : 0.0f;
    const float z = point.size() > 2 ? point[2] : 0.0f;
    if (wfm.extent(3) < 6) return;
    for (int d = 1; d <= wfm.extent(2); ++d) {
        for (int f = 1; f <= wfm.extent(1); ++f) {
            const Complex r4 = wfm(f, d, 4), r5 = wfm(f, d, 5), r6 = wfm(f, d, 6);
            // motion of the point = translation of the origin + rotation x lever arm
            wfm(f, d, 1) = wfm(f, d, 1) + z * r5 - y * r6;
            wfm(f, d, 2) = wfm(f, d, 2) + x * r6 - z * r4;
            wfm(f, d, 3) = wfm(f, d, 3) + y * r4 - x * r5;
        }
    }
}

// Replaces motion 1 by the motion along a unit vector and leaves motions 2 and 3 unchanged. The
// angle e turns from axis 1 towards axis 2, and a positive a tilts towards negative axis 3: e = 0,
// a = 90 degrees gives minus motion 3. Lever arms must be added first, since TRFPNT needs the
// translations unprojected.
void TRFDIR(float e, float a, FArray<std::complex<float>>& wfm) {
    if (wfm.extent(3) < 3) return;
    const float c1 = std::cos(a) * std::cos(e);
    const float c2 = std::cos(a) * std::sin(e);
    const float c3 = -std::sin(a);
    for (int d = 1; d <= wfm.extent(2); ++d)
        for (int f = 1; f <= wfm.extent(1); ++f)
            wfm(f, d, 1) = c1 * wfm(f, d, 1) + c2 * wfm(f, d, 2) + c3 * wfm(f, d, 3);
}

// nresp selects the output: 1 for motion along the direction e, a at the point, 3 for the
// translations of the point, 6 for all motions at the origin, where point, e and a are not used.
// On return the first nresp columns of work hold the response spectra. On failure status is -1.
void WFSTAT(std::span<const int> units, int nresp, int nexp, float heading, const FArray<std::complex<float>>& wfm,
            std::span<const float> fre, std::span<const float> dir, const FArray<float>& spectrum,
            std::span<const float> sfre, std::span<const float> sdir, float duration, std::span<const float> point,
            float e, float a, std::span<float> stdev, std::span<float> significant, std::span<float> extreme,
            std::span<float> tz, std::span<float> eps2, FArray<float>& work, int& status) {
    status = 0;
    const int unit = units.size() > 1 ? units[1] : 6;
    const int nfre = wfm.extent(1);
    const int ndir = wfm.extent(2);
    const int nsf = spectrum.extent(1);
    const int nsd = spectrum.extent(2);
    const auto fits = [&](std::span<float> out) { return static_cast<int>(out.size()) >= nresp; };
    // arrays that do not fit together would be read or written beyond their ends; refuse them here
    if ((nresp != 1 && nresp != 3 && nresp != 6) || wfm.extent(3) != 6 || ndir < 1 ||
        static_cast<int>(fre.size()) != nfre || static_cast<int>(dir.size()) != ndir ||
        static_cast<int>(sfre.size()) != nsf || static_cast<int>(sdir.size()) != nsd || work.extent(1) < nsf ||
        work.extent(2) < nresp || !fits(stdev) || !fits(significant) || !fits(extreme) || !fits(tz) || !fits(eps2)) {
        PELERR("WFSTAT", std::nullopt, "Sizes of transfer functions, wave spectrum or result arrays do not match",
               SEV_ERROR, unit);
        status = -1;
        return;
    }
    work.fill(0.0f);
    // no sea (no spectrum ordinates): no wave-frequency motion, and no column of the work array to read
    if (nsf < 1) {
        for (int k = 1; k <= nresp; ++k)
            stdev[at(k)] = significant[at(k)] = extreme[at(k)] = tz[at(k)] = eps2[at(k)] = 0.0f;
        return;
    }

    // The transformations to the point and the direction act on a private copy of the transfer functions.
    const FArray<Complex>* tf = &wfm;
    FArray<Complex> moved;
    if (nresp < 6) {
        const float p[3] = {point.size() > 0 ? point[0] : 0.0f, point.size() > 1 ? point[1] : 0.0f,
                            point.size() > 2 ? point[2] : 0.0f};
        const bool at_point = any_nonzero(p);
        const bool along = nresp == 1 && (e != 0.0f || a != 0.0f);  // zero angles: the identity
        if (at_point || along) {
            moved = wfm;
            if (at_point) TRFPNT(p, moved);
            if (along) TRFDIR(e, a, moved);
            tf = &moved;
        }
    }

    // frequency factor w^nexp of every spectrum ordinate
    std::vector<float> factor(static_cast<std::size_t>(nsf), 1.0f);
    // The factor multiplies the spectrum, not the amplitude, so nexp = 2 gives velocity and 4
    // acceleration. At 0.5 rad/s nexp = 4 gives 0.0625; nexp = 0 leaves the motion itself.
    for (int m = 1; m <= nsf; ++m)
        for (int p = 0; p < nexp; ++p) factor[at(m)] *= sfre[at(m)];
    std::vector<float> modulus(static_cast<std::size_t>(nfre));
    std::vector<float> interpolated(static_cast<std::size_t>(nsf));
    const int kind = STATPAR.ISTATE(IEXTYP);

    for (int k = 1; k <= nresp; ++k) {
        for (int j = 1; j <= nsd; ++j) {
            // wave direction relative to the bow, and its place among the transfer-function directions
            const float r = ANG2PI(sdir[at(j)] - heading);
            int i = 0;
            TABLOC(dir, ndir, r, i);
            float w;
            if (ndir == 1) {
                i = 1;  // one direction serves all (a second one is not there to weigh)
                w = 1.0f;
            } else if (i <= 0) {
                i = 1;
                w = 1.0f;
            } else if (i >= ndir) {
                // At or beyond the last direction, the pair is moved back by one and all the
                // weight goes to its upper member, so i + 1 stays within the table.
                i = ndir - 1;
                w = 0.0f;
            } else {
                // w is the weight of the lower direction: with table directions 0 and 30 degrees,
                // a relative direction of 10 degrees gives 20 / 30 = 0.67 to 0 and 0.33 to 30.
                w = (dir[at(i + 1)] - r) / (dir[at(i + 1)] - dir[at(i)]);
            }
            for (int f = 1; f <= nfre; ++f) {
                const Complex h1 = (*tf)(f, i, k);
                // Moduli are averaged, not complex values: neighbouring directions with differing
                // phases would otherwise partly cancel, and the spectrum needs no phase.
                float value = w * std::sqrt(h1.real() * h1.real() + h1.imag() * h1.imag());
                if (ndir > 1) {
                    const Complex h2 = (*tf)(f, i + 1, k);
                    value += (1.0f - w) * std::sqrt(h2.real() * h2.real() + h2.imag() * h2.imag());
                }
                modulus[at(f)] = value;
            }
            int ierr = 0;
            // iextr is 0, so wave frequencies outside the transfer-function table use its end
            // values. A table with fewer than two frequencies fails here.
            response::INTLIN(unit, nfre, fre, modulus, nsf, sfre, interpolated, 0, ierr);
            if (ierr != 0) {
                const std::string text = "Occured when interpolating on transfer function, IDOF:" + fmt::I(k, 2);
                PELERR("WFSTAT", 3, text, SEV_WARNING, unit);
                status = -1;
                return;
            }
            for (int m = 1; m <= nsf; ++m) {
                const float amp = interpolated[at(m)];
                // Adds the contributions of the wave directions without a direction step, so each
                // spectrum column must carry the density of its whole bin.
                work(m, k) += factor[at(m)] * amp * amp * spectrum(m, j);
            }
        }
        float m0, m1, m2, m4, e2, q;
        // work may have more rows than the spectrum, so only the first nsf entries of the column
        // are passed on.
        SPMOM(work.column(k).first(static_cast<std::size_t>(nsf)), sfre, nsf, m0, m1, m2, m4, e2, q);
        eps2[at(k)] = e2;
        stdev[at(k)] = std::sqrt(m0);
        STEXTR(kind, STATPAR.QUANTILE, PI_F, m0, m2, m4, duration, significant[at(k)], extreme[at(k)], tz[at(k)]);
    }
}

}  // namespace pelhor
