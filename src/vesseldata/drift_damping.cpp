/*
 * Turns a table of drift coefficients over frequency and direction into three damping tables, one
 * for each velocity component. The lists and table sizes are checked first, then difference
 * quotients along both axes are stored, and the damping is formed from them point by point. The
 * yaw table is derived from the finished sway table, so that order matters. At a high enough
 * report switch the result is also printed.
 */
#include "vesseldata/drift_damping.h"

#include <cmath>
#include <string>

#include "model/error_reporter.h"
#include "model/io_units.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

constexpr float g = 9.81f;

bool strictly_increasing(const FArray<float>& v) {
    // The negated comparison also refuses a NaN next to another value; a list of one entry passes.
    for (int i = 2; i <= v.size1(); ++i)
        if (!(v(i) > v(i - 1))) return false;
    return true;
}

// Difference quotient of y over x at position i of n (one-sided at the ends).
float derivative(int i, int n, auto&& y, const FArray<float>& x) {
    // With n = 3, i = 1 uses points 1 and 2, and i = 2 uses points 1 and 3. With n = 1 both ends
    // coincide and the quotient is 0/0, so callers must check the count first.
    const int lo = i == 1 ? 1 : i - 1, hi = i == n ? n : i + 1;
    return (y(hi) - y(lo)) / (x(hi) - x(lo));
}

}  // namespace

void WDDAMP(std::array<FArray<float>, 3>& damp, const FArray<float>& coef, const FArray<float>& dir,
            const FArray<float>& freq, float length, int& status) {
    status = 0;
    const int nf = freq.size1(), nd = dir.size1(), ndof = coef.size3();
    // equal neighbours would divide by zero in the difference quotients below
    const char* refusal = nullptr;
    if (!strictly_increasing(freq))
        refusal = "Frequencies of wave drift coefficients are not strictly increasing";
    else if (!strictly_increasing(dir))
        refusal = "Directions of wave drift coefficients are not strictly increasing";
    else if ((ndof != 3 && ndof != 6) || coef.size1() != nf || coef.size2() != nd || nf < 1 || nd < 1)
        refusal = "Wave drift coefficients do not match their frequencies and directions";
    if (refusal != nullptr) {
        ERRLIN("WDDAMP", refusal, SEV_ERROR);
        status = -1;
        return;
    }

    // Resizing comes only after the checks, so a refused call leaves the caller's tables as they
    // were.
    for (auto& d : damp) d.resize(nf, nd, ndof);
    // Yaw is the last component in either layout, which is why ndof serves as its index below.
    const std::array<int, 3> rows = {1, 2, ndof == 6 ? 6 : 3};
    FArray<float> dw(nf, nd, ndof), db(nf, nd, ndof);
    for (int c : rows)
        for (int j = 1; j <= nd; ++j)
            for (int f = 1; f <= nf; ++f) {
                if (nf >= 2) dw(f, j, c) = derivative(f, nf, [&](int k) { return coef(k, j, c); }, freq);
                if (nd >= 3) db(f, j, c) = derivative(j, nd, [&](int k) { return coef(f, k, c); }, dir);
            }
    for (int j = 1; j <= nd; ++j) {
        const float cb = std::cos(dir(j)), sb = std::sin(dir(j));
        for (int f = 1; f <= nf; ++f) {
            const float w = freq(f), s = w / g;
            for (int c : rows) {
                const float F = coef(f, j, c), Dw = dw(f, j, c), Db = db(f, j, c);
                // For w = 0.981 and direction 0, s is 0.1, giving 0.1 * (4 F + 0.981 Dw) here and
                // 0.2 Db for sway.
                damp[0](f, j, c) = s * (4.0f * cb * F + w * cb * Dw - 2.0f * sb * Db);
                damp[1](f, j, c) = s * (4.0f * sb * F + w * sb * Dw + 2.0f * cb * Db);
            }
            // yaw: the sway-sway damping spread over the length
            damp[2](f, j, ndof) = length * length / 12.0f * damp[1](f, j, 2);
        }
    }

    int ifile = 0, iresu = 0;
    GETFSW(ifile, iresu);
    if (ifile < 3) return;
    const int report = IOUNITS.units(4);
    unit_write(report, " ");
    unit_write(report, " Wave-drift damping coefficients");
    unit_write(report, ndof == 6 ? " Freq  Dir. wddc11, wddc12, wddc13, wddc21, wddc22, wddc23, wddc61 , wddc62, wddc63"
                                 : " Freq  Dir. wddc11, wddc12, wddc13, wddc21, wddc22, wddc23, wddc31 , wddc32, wddc33");
    for (int j = 1; j <= nd; ++j)
        for (int f = 1; f <= nf; ++f) {
            std::string line = fmt::F(freq(f), 10, 3) + fmt::F(dir(j) * 180.0f / 3.1415927f, 10, 3);
            // Each force row prints its three velocity columns together, matching the heading's
            // order.
            for (int c : rows)
                for (const auto& d : damp) line += fmt::E(d(f, j, c), 12, 4);
            unit_write(report, line);
        }
    unit_write(report, " ");
}

}  // namespace pelhor
