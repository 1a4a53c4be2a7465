#include "linedynamics/fairlead_motion.h"

#include <algorithm>
#include <cstddef>

#include "linedynamics/element_errors.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i - 1); }

constexpr double TWO_PI_SINGLE = static_cast<double>(6.2831855f);

// The usable length of a work array: MAXWRK, never beyond the storage given.
int work_capacity(std::span<const double> work, int MAXWRK) {
    return std::min(MAXWRK, static_cast<int>(std::min<std::size_t>(work.size(), 1u << 30)));
}

// A work array of `capacity` values must hold `input` values and then `output` more: otherwise the
// warning with the first index beyond it (code 1 for the input part, 2 for the output part).
bool work_fits(std::string_view name, int capacity, int input, int output, int LPU) {
    if (input > capacity) {
        ERRRET(name, capacity + 1, LPU, 1);
        return false;
    }
    if (input + output > capacity) {
        ERRRET(name, capacity + 1, LPU, 2);
        return false;
    }
    return true;
}

// Both parts of one transfer function interpolated (the checks on the first); a failure is reported
// under `name` with the label 1000 + dof (first part) or 2000 + dof (second part).
bool interpolate_parts(std::string_view name, int dof, std::span<const double> first_in,
                              std::span<const double> second_in, std::span<double> first_out,
                              std::span<double> second_out, std::span<const float> xin, std::span<const double> xout,
                              int nin, int nout, int& checked, int LPU, int& IERR) {
    DLINT(first_in, first_out, xin, xout, nin, nout, checked, LPU, IERR);
    if (IERR < 0) {
        ERRRET(name, 1000 + dof, LPU, IERR);
        return false;
    }
    DLINT(second_in, second_out, xin, xout, nin, nout, checked, LPU, IERR);
    if (IERR < 0) {
        ERRRET(name, 2000 + dof, LPU, IERR);
        return false;
    }
    return true;
}

}  // namespace

void DLINT(std::span<const double> YIN, std::span<double> YOUT, std::span<const float> XIN,
           std::span<const double> XOUT, int NIN, int NOUT, int& checked, int LPU, int& IERR) {
    IERR = 0;
    // a table of one point is constant whatever the check flag says (it has no interval to extend)
    if (NIN < 2) {
        // an empty table (no vessel transfer functions) gives zeros
        for (int i = 1; i <= NOUT; ++i) YOUT[at(i)] = NIN == 1 ? YIN[0] : 0.0;
        return;
    }
    if (checked == 0) {
        int label = 0;
        for (int i = 2; i <= NIN && label == 0; ++i) {
            if (!(XIN[at(i)] > XIN[at(i - 1)])) label = 1011;
        }
        for (int i = 2; NOUT != 1 && i <= NOUT && label == 0; ++i) {
            if (!(XOUT[at(i)] > XOUT[at(i - 1)])) label = 1012;
        }
        if (label != 0) {
            IERR = -1;
            ERRRET("DLINT ", label, LPU, IERR);
            unit_write(LPU, fmt::X(7) + "ARGUMENTS NOT IN INCREASING ORDER");
            return;
        }
        checked = 1;
    }
    int m = 1;  // interval XIN(m) ... XIN(m + 1), searched forward from the previous abscissa
    for (int i = 1; i <= NOUT; ++i) {
        const double x = XOUT[at(i)];
        int j = 1;
        if (x < XIN[0]) {
            j = 1;
        } else if (x >= XIN[at(NIN)]) {
            j = NIN - 1;
        } else {
            if (x < XIN[at(m)]) m = 1;
            while (m < NIN - 1 && x >= XIN[at(m + 1)]) ++m;
            j = m;
        }
        const double x1 = XIN[at(j)], x2 = XIN[at(j + 1)];
        YOUT[at(i)] = YIN[at(j)] + (YIN[at(j + 1)] - YIN[at(j)]) * (x - x1) / (x2 - x1);
    }
}

void TRANOM(int NDIRV, int NFREV, int NFREQ, std::span<const float> FREV, std::span<const double> FREQ,
            const FArray<std::complex<float>>& TFV, FArray<std::complex<double>>& TFA, std::span<double> WORK,
            int MAXWRK, int LPU, int& IERR) {
    IERR = 0;
    // work: imaginary parts, real parts, then the two interpolated columns
    if (!work_fits("TRANOM", work_capacity(WORK, MAXWRK), 2 * NFREV, 2 * NFREQ, LPU)) {
        IERR = -1;
        return;
    }
    const std::span<double> im_in = WORK.subspan(0, at(NFREV + 1)), re_in = WORK.subspan(at(NFREV + 1), at(NFREV + 1));
    const std::span<double> im_out = WORK.subspan(2 * at(NFREV + 1), at(NFREQ + 1));
    const std::span<double> re_out = WORK.subspan(2 * at(NFREV + 1) + at(NFREQ + 1), at(NFREQ + 1));
    for (int dof = 1; dof <= 6; ++dof) {
        for (int d = 1; d <= NDIRV; ++d) {
            for (int f = 1; f <= NFREV; ++f) {
                im_in[at(f)] = TFV(d, f, dof).imag();
                re_in[at(f)] = TFV(d, f, dof).real();
            }
            int checked = 0;
            if (!interpolate_parts("TRANOM", dof, im_in, re_in, im_out, re_out, FREV, FREQ, NFREV, NFREQ, checked, LPU,
                                   IERR)) {
                return;
            }
            // outside its frequencies the vessel table keeps its end values, as everywhere else in the
            // program: extending the end intervals would invent motion (a surge through zero and back
            // beyond the table's last frequency)
            for (int k = 1; k <= NFREQ && NFREV >= 2; ++k) {
                const double w = FREQ[at(k)];
                const int end = w <= FREV[0] ? 1 : w >= FREV[at(NFREV)] ? NFREV : 0;
                if (end == 0) continue;
                im_out[at(k)] = im_in[at(end)];
                re_out[at(k)] = re_in[at(end)];
            }
            // the parts exchanged: T held with the time factor e^(+i w t) reaches the line model, which
            // solves with e^(-i w t), as i conj(T); the fairlead then runs its orbit in the vessel's sense
            // and in step with the model's waves
            for (int k = 1; k <= NFREQ; ++k) TFA(d, k, dof) = {im_out[at(k)], re_out[at(k)]};
        }
    }
}

void TRADIR(int NVES, int NDIR, int NFREQ, int NPRES, int NNOD, const FArray<int>& MEQNO, const FArray<int>& MPNDOF,
            std::span<const int> NODVES, std::span<const int> NDIRVS, const FArray<double>& VESREC, int IOFF,
            std::span<const float> DIRV, std::span<double> DIRS, const FArray<double>& XNODE,
            const FArray<std::complex<double>>& TFA, FArray<std::complex<double>>& TFD, std::span<double> WORK,
            FArray<std::complex<double>>& RPXYZ, int MAXWRK, int LPU, int& IERR) {
    IERR = 0;
    const int capacity = work_capacity(WORK, MAXWRK);
    int first = 0;  // directions of the vessels before this one
    for (int v = 1; v <= NVES; ++v) {
        const int count = NDIRVS[at(2 * v + 1)];
        if (count < 1) {
            // a vessel without transfer functions moves nothing
            for (int dof = 1; dof <= 6; ++dof) {
                for (int k = 1; k <= NFREQ; ++k) {
                    for (int i = 1; i <= NDIR; ++i) TFD(i, k, 6 * (v - 1) + dof) = {0.0, 0.0};
                }
            }
            continue;
        }
        if (!work_fits("TRADIR", capacity, 2 * count, 2 * NDIR, LPU)) {
            IERR = -1;
            return;
        }
        const std::span<const float> dirs = DIRV.subspan(static_cast<std::size_t>(first));
        for (int i = 1; i <= NDIR; ++i) {
            if (DIRS[at(i)] < dirs[0]) {
                DIRS[at(i)] += TWO_PI_SINGLE;
            } else if (DIRS[at(i)] > dirs[at(count)]) {
                DIRS[at(i)] -= TWO_PI_SINGLE;
            }
        }
        const std::span<double> re_in = WORK.subspan(0, at(count + 1)), im_in = WORK.subspan(at(count + 1), at(count + 1));
        const std::span<double> re_out = WORK.subspan(2 * at(count + 1), at(NDIR + 1));
        const std::span<double> im_out = WORK.subspan(2 * at(count + 1) + at(NDIR + 1), at(NDIR + 1));
        int checked = 0;
        for (int dof = 1; dof <= 6; ++dof) {
            for (int k = 1; k <= NFREQ; ++k) {
                for (int d = 1; d <= count; ++d) {
                    re_in[at(d)] = TFA(first + d, k, dof).real();
                    im_in[at(d)] = TFA(first + d, k, dof).imag();
                }
                if (!interpolate_parts("TRADIR", dof, re_in, im_in, re_out, im_out, dirs, DIRS, count, NDIR, checked,
                                       LPU, IERR)) {
                    return;
                }
                for (int i = 1; i <= NDIR; ++i) TFD(i, k, 6 * (v - 1) + dof) = {re_out[at(i)], im_out[at(i)]};
            }
        }
        first += count;
    }
    CREPMA(NDIR, NFREQ, NPRES, NNOD, MEQNO, MPNDOF, NODVES, XNODE, TFD, RPXYZ, VESREC, IOFF, LPU, IERR);
    if (IERR < 0) {
        IERR = -1;
        ERRRET("TRADIR", 3000, LPU, IERR);
    }
}

void CREPMA(int NDIR, int NFREQ, int NPRES, int NNOD, const FArray<int>& MEQNO, const FArray<int>& MPNDOF,
            std::span<const int> NODVES, const FArray<double>& XNODE, const FArray<std::complex<double>>& TFD,
            FArray<std::complex<double>>& RPXYZ, const FArray<double>& VESREC, int IOFF, int LPU, int& IERR) {
    IERR = 0;
    RPXYZ.fill({0.0, 0.0});
    for (int n = 1; n <= NNOD; ++n) {
        const int v = NODVES[at(n)];
        if (v == 0) continue;
        const int dofs = MPNDOF(n + 1) - MPNDOF(n);
        if (dofs > 6) {
            unit_write(LPU, " *** Too many dofs at intermediate node" + fmt::I(n, 6));
            IERR = -1;
            ERRRET("CREPMA", 1000, LPU, IERR);
            return;
        }
        const double r[3] = {XNODE(1, n) - VESREC(1, IOFF + v), XNODE(2, n) - VESREC(2, IOFF + v),
                             XNODE(3, n) - VESREC(3, IOFF + v)};
        const int c = 6 * (v - 1);
        for (int k = 1; k <= NFREQ; ++k) {
            for (int i = 1; i <= NDIR; ++i) {
                const std::complex<double> t1 = TFD(i, k, c + 1), t2 = TFD(i, k, c + 2), t3 = TFD(i, k, c + 3);
                const std::complex<double> t4 = TFD(i, k, c + 4), t5 = TFD(i, k, c + 5), t6 = TFD(i, k, c + 6);
                const std::complex<double> u[6] = {t1 + t5 * r[2] - t6 * r[1], t2 + t6 * r[0] - t4 * r[2],
                                                   t3 + t4 * r[1] - t5 * r[0], t4, t5, t6};
                for (int d = 1; d <= dofs; ++d) {
                    const int j = -MEQNO(MPNDOF(n) + d - 1);
                    // only constrained dofs (MEQNO = -j) within the prescribed motion take it
                    if (j >= 1 && j <= NPRES) RPXYZ(i, j, k) = u[d - 1];
                }
            }
        }
    }
}

}  // namespace pelhor
