/*
 * Interpolates a stored table of motion-to-tension transfer functions at one working point and
 * maps the result onto the caller's frequencies. TRFFIL checks the grids of the store first, then
 * reduces each stored frequency to one number through POL3, and finally runs POL1 over those
 * numbers for each wanted frequency. POL3 blends two POL2 results and POL2 blends two POL1
 * results, so one trilinear value costs up to four one-dimensional interpolations. Failure travels
 * upwards as a negative ierr, and the POL functions then leave their result argument as it was.
 */
#include "mooring/stored_transfer.h"

#include <algorithm>
#include <string>

#include "model/error_reporter.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

using fmt::F;
using fmt::I;

// Lower end k (1-based) of the interval of v in g(1..n), n >= 2: below the first point strictly
// greater than v, at least 1, the last interval when no point is greater.
int interval(std::span<const float> g, int n, float v) {
    // Equality moves on to the next interval: in the grid 10, 20, 40 the value 20 stops at p = 3
    // and gives interval 2, the value 5 stops at p = 1 and is lifted to 1, and 50 finds no greater
    // point and falls through to n - 1 = 2.
    for (int p = 1; p <= n; ++p)
        if (g[static_cast<std::size_t>(p - 1)] > v) return std::max(p - 1, 1);
    return n - 1;
}

// Has no range check, so a v outside g1..g2 continues the same straight line: between (20, 100)
// and (40, 200), v = 25 gives 125 and v = 50 gives 250. g1 and g2 must differ.
float along(float v, float g1, float g2, float a, float b) { return a + (v - g1) * (b - a) / (g2 - g1); }

// The message of an unusable grid count and the pause.
void refuse(int iuin, int iuout, int dimension, int count, int& ierr) {
    unit_write(iuout, std::string(10, ' ') + "*** ERROR IN POL" + I(dimension, 1) + " *** NX" + I(dimension, 1) + "=" +
                          I(count, 4));
    WAITRET(iuin, iuout, 1);
    ierr = -1;
}

// The negated comparison also refuses a NaN in a grid of two or more points, since a comparison
// with NaN is false. Counts of 0 and 1 pass because there is no pair to compare; an empty grid is
// left to the count tests of the POL functions.
bool increasing(std::span<const float> g, int n) {
    for (int i = 1; i < n; ++i)
        if (!(g[static_cast<std::size_t>(i)] > g[static_cast<std::size_t>(i - 1)])) return false;
    return true;
}

}  // namespace

void POL1(int iuin, int iuout, float x, std::span<const float> xt, int nx, std::span<const float> f, float& result,
          int& ierr) {
    ierr = 0;
    // a count beyond the arrays would be read past their ends
    if (nx < 1 || static_cast<std::size_t>(nx) > xt.size() || static_cast<std::size_t>(nx) > f.size()) {
        refuse(iuin, iuout, 1, nx, ierr);
        return;
    }
    // interval() needs two points: with one it could return 0, or 1 with no second point to read.
    if (nx == 1) {
        result = f[0];
        return;
    }
    const auto k = static_cast<std::size_t>(interval(xt, nx, x) - 1);
    result = along(x, xt[k], xt[k + 1], f[k], f[k + 1]);
}

void POL2(int iuin, int iuout, float x, float y, std::span<const float> xt, int nx, int ldx, std::span<const float> yt,
          int ny, std::span<const float> f, float& result, int& ierr) {
    ierr = 0;
    if (ny < 1 || static_cast<std::size_t>(ny) > yt.size() || ldx < 1 ||
        static_cast<std::size_t>(ldx) * static_cast<std::size_t>(ny) > f.size()) {
        refuse(iuin, iuout, 2, ny, ierr);
        return;
    }
    // Row k is the run of ldx values starting at ldx * (k - 1), x being the fastest index. The
    // span is exactly ldx long, so POL1 refuses an nx larger than ldx instead of reading into the
    // next row.
    const auto row = [&](int k) { return f.subspan(static_cast<std::size_t>(ldx) * static_cast<std::size_t>(k - 1), static_cast<std::size_t>(ldx)); };
    const int k = ny == 1 ? 1 : interval(yt, ny, y);
    float a = 0.0f;
    POL1(iuin, iuout, x, xt, nx, row(k), a, ierr);
    if (ierr < 0) return;
    // With a single y point the one row is the answer, and neither row k + 1 nor yt[j + 1] may be
    // touched.
    if (ny == 1) {
        result = a;
        return;
    }
    float b = 0.0f;
    POL1(iuin, iuout, x, xt, nx, row(k + 1), b, ierr);
    if (ierr < 0) return;
    const auto j = static_cast<std::size_t>(k - 1);
    result = along(y, yt[j], yt[j + 1], a, b);
}

void POL3(int iuin, int iuout, float x, float y, float z, std::span<const float> xt, int nx, int ldx,
          std::span<const float> yt, int ny, int ldy, std::span<const float> zt, int nz, std::span<const float> f,
          float& result, int& ierr) {
    ierr = 0;
    // A negative leading dimension is raised to 0 before the conversion to size_t, which would
    // turn it into a huge number; the zero plane is then refused below.
    const std::size_t plane = static_cast<std::size_t>(std::max(ldx, 0)) * static_cast<std::size_t>(std::max(ldy, 0));
    if (nz < 1 || static_cast<std::size_t>(nz) > zt.size() || plane == 0 || plane * static_cast<std::size_t>(nz) > f.size()) {
        refuse(iuin, iuout, 3, nz, ierr);
        return;
    }
    const auto layer = [&](int k) { return f.subspan(plane * static_cast<std::size_t>(k - 1), plane); };
    const int k = nz == 1 ? 1 : interval(zt, nz, z);
    float a = 0.0f;
    POL2(iuin, iuout, x, y, xt, nx, ldx, yt, ny, layer(k), a, ierr);
    if (ierr < 0) return;
    if (nz == 1) {
        result = a;
        return;
    }
    float b = 0.0f;
    POL2(iuin, iuout, x, y, xt, nx, ldx, yt, ny, layer(k + 1), b, ierr);
    if (ierr < 0) return;
    const auto j = static_cast<std::size_t>(k - 1);
    result = along(z, zt[j], zt[j + 1], a, b);
}

void TRFFIL(int iline, int iuin, int iuout, int iprint, int iuprt, float tstat, float sigx, float depth,
            std::span<const float> w, int nw, std::span<float> h, int& ierr, const LineDynTransfer& store) {
    using S = LineDynTransfer;
    ierr = 0;
    // The tension grid is in kN while tstat comes in N: 850000 N is looked up as 850.
    const float t = tstat / 1000.0f;
    const int nx = store.n_tension, ny = store.n_motion, nz = store.n_depth, nf = store.n_frequency;
    // Equal or falling neighbours would divide by zero in the interpolation, and counts beyond the
    // store's tables would read past them.
    const std::pair<std::span<const float>, int> grids[4] = {
        {store.tension, std::min(nx, S::kTensions)}, {store.motion, std::min(ny, S::kMotions)},
        {store.depth, std::min(nz, S::kDepths)}, {store.frequency, std::min(nf, S::kFrequencies)}};
    // The counts above are cut to the table sizes only so that the order test stays inside the
    // tables; this flag remembers that a count was too large.
    const bool over = nx > S::kTensions || ny > S::kMotions || nz > S::kDepths || nf > S::kFrequencies;
    bool ordered = true;
    for (const auto& [g, n] : grids) ordered = ordered && increasing(g, n);
    if (over || !ordered) {
        PELERR("TRFFIL", 1,
               over ? "Line-dynamics transfer-function grid larger than its table"
                    : "Line-dynamics transfer-function grid not strictly increasing",
               SEV_ERROR, iuout);
        WAITRET(iuin, iuout, 1);
        ierr = -1;
        return;
    }
    // The last loop reads w and writes h up to nw, so both spans have to hold that many entries.
    if (nw < 0 || static_cast<std::size_t>(nw) > std::min(w.size(), h.size())) {
        PELERR("TRFFIL", 2, "Number of frequencies beyond the frequency list: " + I(nw, 6), SEV_ERROR, iuout);
        ierr = -1;
        return;
    }
    // One frequency's block of tension by motion by depth, at full table size whatever the counts
    // in use, so the block of frequency f starts at plane_set * (f - 1).
    const std::size_t plane_set = static_cast<std::size_t>(S::kTensions) * S::kMotions * S::kDepths;
    std::array<float, S::kFrequencies> r{};
    const std::span<const float> values = store.rao.span();
    for (int f = 1; f <= nf; ++f) {
        POL3(iuin, iuout, t, sigx, depth, store.tension, nx, S::kTensions, store.motion, ny, S::kMotions, store.depth,
             nz, values.subspan(plane_set * static_cast<std::size_t>(f - 1), plane_set),
             r[static_cast<std::size_t>(f - 1)], ierr);
        if (ierr < 0) {
            ierr = -1;
            return;
        }
    }
    if (iprint == 1) {
        const std::string in(7, ' ');
        unit_write(iuprt, "");
        unit_write(iuprt, in + "TRANSFER FUNCTION MOTION -----> TENSION FOR LINE" + I(iline, 3));
        unit_write(iuprt, in + "Tension =" + F(t, 7, 1) + " kN    St. dev. of motion =" + F(sigx, 6, 2) +
                              " m   Depth =" + F(depth, 5, 0) + " m");
        unit_write(iuprt, "");
        const auto rows = [&](const char* label, int decimals, auto value) {
            // Ten frequencies go on a line: 23 of them give lines starting at 1, 11 and 21, the
            // later ones with blanks in place of the label. The lower limit of 1 still writes the
            // label when the store has no frequency.
            for (int first = 1; first <= std::max(nf, 1); first += 10) {
                std::string l = in + (first == 1 ? label : std::string(9, ' '));
                for (int f = first; f <= std::min(nf, first + 9); ++f) l += "  " + F(value(f), 5, decimals);
                unit_write(iuprt, l);
            }
        };
        rows("W (rad/s)", 3, [&](int f) { return store.frequency[static_cast<std::size_t>(f - 1)]; });
        rows("RAO(kN/m)", 0, [&](int f) { return r[static_cast<std::size_t>(f - 1)]; });
    }
    for (int i = 1; i <= nw; ++i) {
        float v = 0.0f;
        POL1(iuin, iuout, w[static_cast<std::size_t>(i - 1)], store.frequency, nf, r, v, ierr);
        if (ierr < 0) {
            ierr = -1;
            return;
        }
        // Beyond the stored frequencies POL1 extends the end interval, which can fall below zero:
        // 30 kN/m at 1.0 rad/s and 10 at 1.5 give -10 at 2.0, cut to 0 here. The factor turns kN/m
        // into N/m.
        h[static_cast<std::size_t>(i - 1)] = 1000.0f * std::max(v, 0.0f);
    }
}

}  // namespace pelhor
