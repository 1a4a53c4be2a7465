/*
 * Computes the position and velocity covariances of a linear system M x'' + B x' + K x = F from
 * the cross-spectra of the force, by way of its complex modes. COVCAL runs the chain: MODALREP
 * turns the n second-order equations into 2n first-order modes, least_modal_damping adjusts copies
 * of them, MODCOV integrates the modal responses over frequency, and state_covariances turns the
 * result back into motions. State vectors hold the n positions first and the n velocities after
 * them, and the later steps rely on that split.
 */
#include "response/lf_covariance.h"

#include <cmath>
#include <vector>

#include "model/error_reporter.h"
#include "numerics/lapack.h"

namespace pelhor {

namespace {

using Complex = std::complex<float>;

bool square(const FArray<float>& a, int n) { return a.extent(1) == n && a.extent(2) == n && a.extent(3) == 1; }

}  // namespace

// Takes the eigenvalues lambda and vectors phi of the state matrix A = [0, I; -M^-1 K, -M^-1 B],
// then solves phi gamma = [0; M^-1] for the share of each force in each mode. Success does not
// write status, so the caller sets it to 0 beforehand.
void MODALREP(int /*unit*/, const FArray<float>& m, const FArray<float>& b, const FArray<float>& k,
              FArray<Complex>& lambda, FArray<Complex>& phi, FArray<Complex>& gamma, int& status) {
    const int n = m.extent(1);
    const int n2 = 2 * n;
    // matrices of other sizes would be read beyond their ends
    if (n < 1 || !square(m, n) || !square(b, n) || !square(k, n)) {
        ERRLIN("MODALREP", "Sizes of mass, damping and stiffness matrices do not match", SEV_ERROR);
        status = -1;
        return;
    }
    // X = M^-1 [K, B, I]
    FArray<float> mass = m;
    FArray<float> x(n, 3 * n);
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i) {
            x(i, j) = k(i, j);
            x(i, n + j) = b(i, j);
        }
    for (int i = 1; i <= n; ++i) x(i, 2 * n + i) = 1.0f;
    // Sized 2n although SGESV needs only n, because CGESV reuses it for the 2n x 2n vectors.
    std::vector<int> ipiv(static_cast<std::size_t>(n2));
    int info = 0;
    SGESV(n, 3 * n, mass.span(), n, ipiv, x.span(), n, info);
    if (info != 0) {
        ERRLIN("MODALREP", "Singular mass matrix", SEV_ERROR);
        status = -1;
        return;
    }
    // With n = 3, a(1, 4) = 1 says that the rate of position 1 is state 4, its velocity. Entries
    // not set here must be 0, so a and q rely on a new FArray being zeroed.
    FArray<float> a(n2, n2);
    FArray<Complex> q(n2, n);
    for (int i = 1; i <= n; ++i) {
        a(i, n + i) = 1.0f;
        for (int j = 1; j <= n; ++j) {
            a(n + i, j) = -x(i, j);
            a(n + i, n + j) = -x(i, n + j);
            q(n + i, j) = x(i, 2 * n + j);
        }
    }
    std::vector<float> wr(static_cast<std::size_t>(n2)), wi(static_cast<std::size_t>(n2));
    std::vector<float> vl(1), work(static_cast<std::size_t>(16 * n));
    FArray<float> vr(n2, n2);
    SGEEV('N', 'V', n2, a.span(), n2, wr, wi, vl, 1, vr.span(), n2, work, 16 * n, info);
    if (info != 0) {
        ERRLIN("MODALREP", "SGEEV failed to compute eigensystem", SEV_ERROR);
        status = -1;
        return;
    }
    lambda.resize(n2);
    phi.resize(n2, n2);
    for (int j = 1; j <= n2;) {
        const float re = wr[static_cast<std::size_t>(j - 1)], im = wi[static_cast<std::size_t>(j - 1)];
        // The test against n2 keeps column j + 1 within bounds. SGEEV puts the member of a pair
        // with positive imaginary part first.
        if (im == 0.0f || j == n2) {
            lambda(j) = Complex(re, 0.0f);
            for (int i = 1; i <= n2; ++i) phi(i, j) = Complex(vr(i, j), 0.0f);
            j += 1;
        } else {
            // a conjugate pair: the real and imaginary parts of the vector stand in columns j and j + 1
            lambda(j) = Complex(re, im);
            lambda(j + 1) = Complex(re, -im);
            for (int i = 1; i <= n2; ++i) {
                phi(i, j) = Complex(vr(i, j), vr(i, j + 1));
                phi(i, j + 1) = Complex(vr(i, j), -vr(i, j + 1));
            }
            j += 2;
        }
    }
    // CGESV overwrites both matrices, hence the copy of phi and the return of gamma to q on
    // failure.
    FArray<Complex> p = phi;
    gamma = q;
    CGESV(n2, n, p.span(), n2, ipiv, gamma.span(), n2, info);
    if (info != 0) {
        ERRLIN("MODALREP", "CGESV failed", SEV_ERROR);
        gamma = q;
        status = -1;
    }
}

// z(l, j) is the integral over w of the cross-spectrum of the responses of modes l and j, each
// mode answering with 1 / (i w - lambda). Z is Hermitian, so only l <= j is integrated and the
// rest mirrored. Nothing is added outside the range of w.
void MODCOV(const FArray<Complex>& lambda, const FArray<Complex>& gamma, const FArray<float>& s, std::span<const float> w,
            FArray<Complex>& z) {
    const int n2 = gamma.extent(1);
    const int n = gamma.extent(2);
    const int nf = static_cast<int>(w.size());
    z.resize(n2, n2);
    if (lambda.extent(1) < n2 || s.extent(1) < nf || s.extent(2) < n || s.extent(3) < n) return;
    // sg(k, p, l) = sum_q s(k, p, q) gamma(l, q): the force spectra seen by mode l, once per mode
    FArray<Complex> sg(nf, n, n2);
    for (int l = 1; l <= n2; ++l)
        for (int p = 1; p <= n; ++p)
            for (int k = 1; k <= nf; ++k) {
                Complex sum(0.0f, 0.0f);
                for (int q = 1; q <= n; ++q) sum += s(k, p, q) * gamma(l, q);
                sg(k, p, l) = sum;
            }
    const Complex i1(0.0f, 1.0f);
    for (int j = 1; j <= n2; ++j) {
        const Complex mu = std::conj(lambda(j));
        for (int l = 1; l <= j; ++l) {
            const Complex la = lambda(l);
            Complex total(0.0f, 0.0f), h_prev(0.0f, 0.0f);
            float w_prev = 0.0f;
            for (int k = 1; k <= nf; ++k) {
                Complex h(0.0f, 0.0f);
                for (int p = 1; p <= n; ++p) h += std::conj(gamma(j, p)) * sg(k, p, l);
                const float wk = w[static_cast<std::size_t>(k - 1)];
                const float delta = wk - w_prev;
                // h linear on the interval: the partial fractions of 1 / ((i w - la)(-i w - mu)) integrate
                // to logarithms (a repeated frequency adds nothing)
                if (k >= 2 && delta != 0.0f) {
                    // On the interval h = slope w + intercept: h = 3 at w = 1 and 5 at w = 2 give
                    // slope 2 and intercept (3 * 2 - 5 * 1) / 1 = 1.
                    const Complex slope = (h - h_prev) / delta;
                    const Complex intercept = (h_prev * wk - h * w_prev) / delta;
                    // With negative real parts of la and mu, w - i mu stays in the upper half
                    // plane and w + i la in the lower, so neither reaches 0 and the principal
                    // logarithm of each ratio crosses no branch cut.
                    const Complex l1 = std::log((wk - i1 * mu) / (w_prev - i1 * mu));
                    const Complex l2 = std::log((wk + i1 * la) / (w_prev + i1 * la));
                    total += (slope * mu - i1 * intercept) * l1 + (slope * la + i1 * intercept) * l2;
                }
                w_prev = wk;
                h_prev = h;
            }
            // On the diagonal la + mu is twice the real part of lambda(j), so an undamped mode
            // would divide by 0; least_modal_damping has to run first.
            z(l, j) = total / (la + mu);
            z(j, l) = std::conj(z(l, j));
        }
    }
}

// Forms t = P Z once, then multiplies by P^H for the two diagonal blocks alone, keeping the real
// parts.
void state_covariances(const FArray<Complex>& phi, const FArray<Complex>& z, FArray<float>& cx, FArray<float>& cv) {
    const int n2 = phi.extent(1);
    const int n = n2 / 2;
    // X = P Z P^H; only its position and velocity blocks are needed
    FArray<Complex> t(n2, n2);
    for (int c = 1; c <= n2; ++c)
        for (int j = 1; j <= n2; ++j) {
            const Complex zjc = z(j, c);
            for (int a = 1; a <= n2; ++a) t(a, c) += phi(a, j) * zjc;
        }
    FArray<float> x(n, n), v(n, n);
    for (int q = 1; q <= n; ++q)
        for (int r = 1; r <= n; ++r) {
            Complex sx(0.0f, 0.0f), sv(0.0f, 0.0f);
            for (int j = 1; j <= n2; ++j) {
                sx += t(r, j) * std::conj(phi(q, j));
                sv += t(n + r, j) * std::conj(phi(n + q, j));
            }
            x(r, q) = sx.real();
            v(r, q) = sv.real();
        }
    cx = x;
    cv = v;
}

void least_modal_damping(FArray<Complex>& lambda, FArray<Complex>& phi) {
    const int n2 = lambda.extent(1);
    const int n = n2 / 2;
    for (int j = 1; j <= n2; ++j) {
        const float r = std::abs(lambda(j));
        // Leaves out a zero eigenvalue, which has no damping ratio; COVCAL has already refused
        // one.
        if (r < 1e-20f) continue;
        // an undamped or unstable mode enters with the least damping ratio, its vector made to match
        if (-lambda(j).real() / r < 1e-4f) {
            // For lambda = 0.5i, r = 0.5 and the ratio is 0, so lambda becomes -0.00005 + 0.5i.
            // The velocity half of a state vector is lambda times its position half and must
            // follow the change.
            lambda(j) = Complex(-1e-4f * r, lambda(j).imag());
            for (int i = 1; i <= n; ++i) phi(n + i, j) = lambda(j) * phi(i, j);
        }
    }
}

// cx and cv are written only by the last step, so a failure leaves them as they came, while
// lambda, phi and gamma may already be replaced.
void COVCAL(const FArray<float>& m, const FArray<float>& b, const FArray<float>& k, std::span<const float> w,
            const FArray<float>& s, FArray<float>& cx, FArray<float>& cv, FArray<Complex>& lambda, FArray<Complex>& phi,
            FArray<Complex>& gamma, int unit, int& status) {
    ERRCLR();
    status = 0;
    const int nf = static_cast<int>(w.size());
    if (nf < 2) {
        ERRLIN("COVCAL", "Less than two frequencies in force power spectra", SEV_ERROR);
        status = -1;
        return;
    }
    const int n = m.extent(1);
    // matrices and spectra of other sizes would be read beyond their ends
    if (n < 1 || !square(m, n) || !square(b, n) || !square(k, n) || s.extent(1) != nf || s.extent(2) != n ||
        s.extent(3) != n) {
        ERRLIN("COVCAL", "Sizes of mass, damping, stiffness and force spectra do not match", SEV_ERROR);
        status = -1;
        return;
    }
    MODALREP(unit, m, b, k, lambda, phi, gamma, status);
    if (status < 0) {
        status = -1;
        return;
    }
    const int n2 = 2 * n;
    for (int j = 1; j <= n2; ++j)
        if (std::abs(lambda(j)) < 1e-20f) {
            ERRLIN("COVCAL", "Zero eigenvalue. Is there stiffness in the system ?", SEV_ERROR);
            status = -1;
            return;
        }
    // The damping floor goes into copies, so the caller receives the modes as MODALREP found them.
    FArray<Complex> l = lambda;
    FArray<Complex> p = phi;
    least_modal_damping(l, p);
    FArray<Complex> z;
    MODCOV(l, gamma, s, w, z);
    state_covariances(p, z, cx, cv);
}

}  // namespace pelhor
