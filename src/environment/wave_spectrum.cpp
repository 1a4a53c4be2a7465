#include "environment/wave_spectrum.h"

#include "environment/directional_spreading.h"
#include "environment/sea_spectra.h"
#include "model/error_reporter.h"
#include "numerics/geometry.h"
#include "numerics/tolerance.h"
#include "services/format.h"
#include "services/units.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>

namespace pelhor {

namespace {

constexpr float four_pi = highest_wind_sea_frequency;
constexpr float gravity = 9.81f;
constexpr float to_degrees = 57.29578f;
constexpr int wind_sea_frequencies = 200;
constexpr int spread_directions = 11;

// Swell working values: peak period at least 1 s (the dialogue and the records take none shorter),
// deviation at least 0.001 s.
struct Swell {
    bool valid = false;
    float ws = 0.0f;     // peak frequency, rad/s
    float sigma = 0.0f;  // width, rad/s
};

Swell swell_parameters(float ts, float delta) {
    Swell s;
    const float t = ts < least_swell_period ? least_swell_period : ts;
    const float d = delta < 0.001f ? 0.001f : delta;
    // a deviation as large as the period leaves no positive period in ts -+ delta: no width
    if (!(d < t)) return s;
    s.valid = true;
    s.ws = TWO_PI_F / t;
    s.sigma = swell_width(t, d);
    return s;
}

// Frequencies dw, 2 dw, ..., nf dw by repeated addition into column 1.
void write_grid(FArray<float>& A, int nf, float dw) {
    float w = 0.0f;
    for (int i = 1; i <= nf; ++i) {
        w += dw;
        A(i + 1, 1) = w;
    }
}

void add_column(FArray<float>& A, int nf, int from, int to) {
    for (int i = 2; i <= nf + 1; ++i) {
        A(i, to) += A(i, from);
        A(i, from) = 0.0f;
    }
}

void report(const char* text, int number, int unit, int& status) {
    PELERR("SPEC", number, text, SEV_ERROR, unit);
    status = -1;
}

// The direction number the swell takes after nd directions, or 0 (after the report) when the swell
// has no width or the matrix no room for it.
int swell_column(const Swell& sw, int nd, int cap_nd, int unit, int& status) {
    if (!sw.valid) {
        report("Swell period deviation must be less than the swell peak period", 2, unit, status);
        return 0;
    }
    if (nd + 1 > cap_nd) {
        report("Too many wave directions", 3, unit, status);
        return 0;
    }
    return nd + 1;
}

void print_line(int unit, const std::string& line) { unit_write(unit, line); }

// A period below 0.01 s (or not a number, which would spread NaN over the whole grid) is no period.
bool no_period(float t) { return !(t >= 0.01f); }

// The regularised lower incomplete gamma function P(a, x), from its power series.
double lower_gamma_share(double a, double x) {
    if (!(x > 0.0)) return 0.0;
    if (x > 60.0) return 1.0;
    double term = 1.0 / a, sum = term;
    for (int n = 1; n < 500 && term > 1e-14 * sum; ++n) {
        term *= x / (a + n);
        sum += term;
    }
    return std::min(1.0, sum * std::exp(a * std::log(x) - x) / std::tgamma(a));
}

// The part of a Torsethaugen second peak's variance above `ratio` times its peak frequency: with
// y = (w/wp)^-4 its density E y exp(-y) dw integrates to a share P(3/4, ratio^-4) above that frequency.
double second_peak_share_above(double ratio) { return lower_gamma_share(0.75, std::pow(ratio, -4.0)); }

// A swell (height hss, peak ws, width sigma) reaching above a numeric spectrum's last frequency: the grid
// goes on in the table's last step up to the swell's peak plus four widths, the table holding nothing
// there, so that the table keeps its own steps. Where the matrix has too few rows for that, it goes on
// as far as they reach; only where the swell would then lose more than a negligible share of the
// record's variance is the table interpolated linearly onto the most rows up to that frequency (nothing
// at frequency 0), coarser than its own steps.
void extend_numeric_grid(FArray<float>& A, int& nf, int nd, int cap_nf, float hss, float ws, float sigma) {
    const float reach = ws + 4.0f * sigma;
    const float last = A(nf + 1, 1);
    const float step = nf >= 2 ? last - A(nf, 1) : last;
    if (!(step > 0.0f) || !(reach > last)) return;
    const double rows = std::ceil(static_cast<double>(nf) + (static_cast<double>(reach) - last) / step);
    bool keep_steps = rows <= cap_nf;
    if (!keep_steps) {
        double table = 0.0;  // the table's variance, by the trapezoidal rule from 0
        for (int j = 2; j <= nd + 1; ++j)
            for (int i = 1; i <= nf; ++i)
                table += 0.5 * (static_cast<double>(A(i + 1, j)) + (i > 1 ? A(i, j) : 0.0f)) *
                         (A(i + 1, 1) - (i > 1 ? A(i, 1) : 0.0f));
        const double swell = static_cast<double>(hss) * hss / 16.0;
        const double top = last + static_cast<double>(cap_nf - nf) * step;
        const double lost = swell * 0.5 * std::erfc((top - ws) / (std::sqrt(2.0) * sigma));
        keep_steps = lost <= static_cast<double>(negligible_variance_share) * (table + swell);
    }
    if (keep_steps) {
        const int n = static_cast<int>(std::min<double>(rows, cap_nf));
        for (int i = nf + 1; i <= n; ++i) {
            A(i + 1, 1) = last + static_cast<float>(i - nf) * step;
            for (int j = 2; j <= nd + 1; ++j) A(i + 1, j) = 0.0f;
        }
        nf = n;
        return;
    }
    const FArray<float> table = A;
    const float dw = reach / static_cast<float>(cap_nf);
    int k = 0;  // table rows 1..k lie at or below w
    for (int i = 1; i <= cap_nf; ++i) {
        const float w = static_cast<float>(i) * dw;
        A(i + 1, 1) = w;
        while (k < nf && table(k + 2, 1) <= w) ++k;
        for (int j = 2; j <= nd + 1; ++j) {
            float value = 0.0f;
            if (k < nf) {
                const float w0 = k == 0 ? 0.0f : table(k + 1, 1);
                const float s0 = k == 0 ? 0.0f : table(k + 1, j);
                const float w1 = table(k + 2, 1);
                value = s0 + (table(k + 2, j) - s0) * (w - w0) / (w1 - w0);
            } else if (table(nf + 1, 1) == w) {
                value = table(nf + 1, j);
            }
            A(i + 1, j) = value;
        }
    }
    nf = cap_nf;
}

}  // namespace

double share_above_grid_end(int type, std::span<const float> v) {
    const auto at = [&](std::size_t k) { return k < v.size() ? v[k] : 0.0f; };
    const float hs = at(0);
    if (!(hs >= 0.01f)) return 0.0;
    // the density at w of the sea scaled to a height of 1 m (the share does not depend on the scale, and
    // the spectra give 0 below 1e-10 m2 s/rad, which would cut the tails of a small sea), and the highest
    // and lowest peak frequencies (rad/s) its integral must reach
    std::function<double(float)> density;
    double high = 0.0, low = 0.0;
    switch (type) {
        case 1:
        case 2: {
            const float tz = type == 1 ? 5.0f * std::sqrt(hs) / 1.408f : at(1);
            if (no_period(tz)) return 1.0;
            density = [tz](float w) { return static_cast<double>(PIEMOS(1.0f, tz, w, gravity)); };
            high = low = TWO_PI_F / (1.408 * tz);
            break;
        }
        case 3: {
            if (no_period(at(1))) return 1.0;
            const float wp = TWO_PI_F / at(1);
            // the level alpha g^2/wp^5 of 1 m2 s/rad
            const float beta = at(2), gamma = at(3), sa = at(4), sb = at(5);
            const float alpha = std::pow(wp, 5.0f) / (gravity * gravity);
            density = [=](float w) { return static_cast<double>(JONSWP(wp, alpha, beta, gamma, sa, sb, w, gravity)); };
            high = low = wp;
            break;
        }
        case 5: {
            const float tp = at(1);
            if (no_period(tp)) return 1.0;
            float h1 = 0.0f, t1 = 0.0f, gamma1 = 0.0f, h2 = 0.0f, t2 = 0.0f;
            TORPAR(gravity, hs, tp, h1, t1, gamma1, h2, t2);
            if (no_period(t1)) return 0.0;
            const float r1 = h1 / hs, r2 = h2 / hs;
            density = [=](float w) {
                std::array<float, 1> d{};
                TORPK1(r1, t1, gamma1, 1, w, 0, d);
                if (r2 > 0.0f) TORPK2(r2, t2, 1, w, 1, d);
                return static_cast<double>(d[0]);
            };
            high = low = TWO_PI_F / t1;
            if (h2 > 0.0f && !no_period(t2)) {
                high = std::max(high, TWO_PI_F / static_cast<double>(t2));
                low = std::min(low, TWO_PI_F / static_cast<double>(t2));
            }
            break;
        }
        case 6: {
            const float tp = at(1), lambda = at(2);
            if (no_period(tp)) return 1.0;
            if (!(lambda > 0.0f)) return 0.0;
            density = [=](float w) {
                const std::array<float, 1> omega{w};
                std::array<float, 1> d1{}, d2{};
                OCHIHU(omega, 1.0f, tp, lambda, 0.0f, 5.0f, 1.0f, 1, d1, d2);
                return static_cast<double>(d1[0]);
            };
            high = low = TWO_PI_F / tp;
            break;
        }
        default:
            return 0.0;
    }
    // In t = ln w the whole sea lies between a hundredth of its lowest peak frequency (below which each
    // density falls as exp(-(w_peak/w)^4)) and a thousand times its highest (above which its power-law
    // tail holds less than 1e-8 of it). Simpson's rule in steps of at most 0.002 (a peak of relative width
    // 0.03 gets 15 of them) on either side of the grid's end.
    const double first = std::log(0.01 * low), last = std::log(1000.0 * high), end = std::log(static_cast<double>(four_pi));
    const auto integral = [&](double a, double b) {
        if (!(b > a)) return 0.0;
        const int steps = 2 * static_cast<int>(std::ceil((b - a) / 0.004));
        const double h = (b - a) / steps;
        double sum = 0.0;
        for (int i = 0; i <= steps; ++i) {
            const double w = std::exp(a + i * h);
            sum += (i == 0 || i == steps ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0)) * density(static_cast<float>(w)) * w;
        }
        return sum * h / 3.0;
    };
    const double above = integral(std::max(first, end), last), below = integral(first, std::min(end, last));
    return above + below > 0.0 ? above / (above + below) : 0.0;
}

float dps_grid_top(float hs, float tp, float& cut_share, float& second_period) {
    float period = tp;
    if (hs < 0.01f || no_period(period)) period = 5.0f;
    float top = 4.0f * (TWO_PI_F / period);
    cut_share = 0.0f;
    second_period = 0.0f;
    if (hs >= 0.01f) {
        float h1 = 0.0f, t1 = 0.0f, gamma1 = 0.0f, h2 = 0.0f, t2 = 0.0f;
        TORPAR(gravity, hs, period, h1, t1, gamma1, h2, t2);
        if (h2 > 0.0f && t2 >= 1.0e-12f) {
            second_period = t2;
            const double w2 = TWO_PI_F / t2;
            const double share = static_cast<double>(h2) * h2 / (static_cast<double>(hs) * hs);
            // a swell-dominated sea's wind sea peaks above the first peak's grid: the grid then holds the
            // second peak as it holds the first, up to four times its frequency
            if (share * second_peak_share_above(top / w2) > negligible_variance_share)
                top = std::max(top, static_cast<float>(4.0 * w2));
            if (top > four_pi) cut_share = static_cast<float>(share * second_peak_share_above(four_pi / w2));
        }
    }
    return std::min(top, four_pi);
}

void SPEC(const int& wind_sea, const int& swell, const int& type, const float& wave_direction, const int& spreading,
          std::span<float> v, const float& hss, const float& ts, const float& delta, const float& swell_direction,
          const int& max_nf, const int& max_nd, int& nf, int& nd, FArray<float>& A, const int& ifile,
          const int& screen_unit, const int& report_unit, int& status) {
    // The capacities can never exceed the matrix itself.
    const int cap_nf = std::min(max_nf, A.size1() - 1);
    const int cap_nd = std::min(max_nd, A.size2() - 1);
    std::array<float, 7> p{};
    std::copy_n(v.begin(), std::min<std::size_t>(v.size(), p.size()), p.begin());

    const Swell sw = swell_parameters(ts, delta);
    const bool with_swell = swell == 1;
    const bool print = ifile >= 4;

    if (type == 4) {
        // A numerical spectrum stays as stored; a swell is added to it as a further direction at
        // its frequencies (the analytic density: the grid of a numerical spectrum need not be even).
        if (!with_swell) return;
        if (nf >= 1 && nd >= 1 && nf <= cap_nf && nd <= cap_nd) {
            const int u = swell_column(sw, nd, cap_nd, screen_unit, status);
            if (u == 0) return;
            // a swell above the table's frequencies would be lost
            extend_numeric_grid(A, nf, nd, cap_nf, hss, sw.ws, sw.sigma);
            for (int i = 2; i <= nf + 1; ++i) A(i, u + 1) = swell_density(hss, sw.ws, sw.sigma, A(i, 1));
            A(1, u + 1) = swell_direction;
            nd = u;
            if (u == 2 && FEQTOL(swell_direction, A(1, 2))) {
                add_column(A, nf, 3, 2);
                nd = 1;
            }
            return;
        }
        // no numerical spectrum stored yet: the swell alone
    }
    nd = 0;
    nf = 1;

    float dw = 0.0f;  // grid step of the wind sea; 0 while there is none
    if (type != 4 && wind_sea == 1 && cap_nf >= 1 && cap_nd >= 1) {
        nf = std::min(cap_nf, wind_sea_frequencies);
        for (int j = 1; j <= cap_nd + 1; ++j)
            for (int i = 1; i <= nf + 1; ++i) A(i, j) = 0.0f;
        if (type < 1 || type > 6) {
            report("Unknown spectrum type (Should be between 1 and 6)", 1, screen_unit, status);
            return;
        }

        const float direction = wave_direction;
        float wref = 0.0f;
        // parameters of the type, with the 5 s defaults of a vanishing sea
        float hs = p[0];
        float period = 0.0f;
        float wp = 0.0f, alpha = 0.0f;
        float tp1 = p[1], tp2 = p[4];
        switch (type) {
            case 1:
            case 2: {
                period = type == 1 ? 5.0f * std::sqrt(hs) / 1.408f : p[1];
                if (hs < 0.01f) period = 5.0f;
                if (no_period(period)) period = 5.0f;
                wref = TWO_PI_F / (1.408f * period);
                if (print) {
                    print_line(report_unit, "");
                    print_line(report_unit, fmt::X(5) + "Pierson-Moskwitz spectrum");
                    print_line(report_unit, fmt::X(5) + "Hs =" + fmt::F(hs, 6, 2) + " m" + fmt::X(5) + "Tz =" +
                                                fmt::F(period, 6, 2) + " s");
                }
                break;
            }
            case 3: {
                // a vanishing sea, or a peak period of 0 (which would give an infinite grid), peaks at 2 pi/5
                wp = hs < 0.01f || no_period(p[1]) ? 1.2566371f : TWO_PI_F / p[1];
                const float gamma = p[3];
                const float q = wp * wp * hs / 39.24f;
                alpha = q * q / (0.065f * std::pow(gamma, 0.803f) + 0.135f);
                p[6] = alpha;
                wref = wp;
                if (print) {
                    print_line(report_unit, "");
                    print_line(report_unit, fmt::X(5) + "Jonswap spectrum");
                    print_line(report_unit, fmt::X(5) + "Alfa =" + fmt::F(alpha, 8, 5) + " m" + fmt::X(3) + "Gamma =" +
                                                fmt::F(gamma, 5, 2) + fmt::X(5) + "Tp =" + fmt::F(p[1], 6, 2) + " s");
                }
                break;
            }
            case 5: {
                period = p[1];
                if (hs < 0.01f) period = 5.0f;
                if (no_period(period)) period = 5.0f;
                wref = TWO_PI_F / period;
                if (print) {
                    print_line(report_unit, "");
                    print_line(report_unit, fmt::X(5) + "DPS spectrum");
                    print_line(report_unit, fmt::X(5) + "Hs =" + fmt::F(hs, 6, 2) + " m" + fmt::X(5) + "Tp =" +
                                                fmt::F(period, 6, 2) + " s");
                }
                break;
            }
            case 6: {
                if (p[0] < 0.01f) tp1 = 5.0f;
                if (no_period(tp1)) tp1 = 5.0f;
                if (p[3] < 0.01f) tp2 = 5.0f;
                if (no_period(tp2)) tp2 = 5.0f;
                // a component without height (its period the 5 s default) plays no part in the grid:
                // a wind sea alone would otherwise be integrated up to 4 x 2 pi/5 = 5.03 rad/s in steps
                // twice as coarse, whatever its own period
                if (p[3] < 0.01f && p[0] >= 0.01f)
                    wref = TWO_PI_F / tp1;
                else if (p[0] < 0.01f && p[3] >= 0.01f)
                    wref = TWO_PI_F / tp2;
                else
                    wref = std::max(TWO_PI_F / tp1, TWO_PI_F / tp2);
                if (print) {
                    print_line(report_unit, "");
                    print_line(report_unit, fmt::X(5) + "Ochi-Hubble spectrum");
                    print_line(report_unit, fmt::X(5) + "Hs1 =" + fmt::F(p[0], 6, 2) + " m" + fmt::X(5) + "Tp1 =" +
                                                fmt::F(tp1, 6, 2) + " s" + fmt::X(5) + "Lambda1 =" + fmt::F(p[2], 6, 2) +
                                                fmt::X(5) + "Dir1 =" + fmt::F(direction * to_degrees, 6, 1) + " deg");
                    print_line(report_unit, fmt::X(5) + "Hs2 =" + fmt::F(p[3], 6, 2) + " m" + fmt::X(5) + "Tp2 =" +
                                                fmt::F(tp2, 6, 2) + " s" + fmt::X(5) + "Lambda2 =" + fmt::F(p[5], 6, 2) +
                                                fmt::X(5) + "Dir2 =" + fmt::F(p[6] * to_degrees, 6, 1) + " deg");
                    print_line(report_unit, "");
                }
                break;
            }
            default:
                break;
        }

        // The grid covers four times the reference frequency, and the swell when there is one
        // (else the rescaling below would pile the swell's variance into the last bins); the wind sea
        // at most up to 4 pi. A DPS sea's second peak, or a swell, above that grid widens it in steps
        // no coarser than its own, as far as the matrix's rows allow.
        float top = 4.0f * wref;
        if (with_swell && sw.valid) top = std::max(top, sw.ws + 4.0f * sw.sigma);
        const float held = std::min(top, four_pi);
        float wanted = held;
        if (type == 5) {
            float cut = 0.0f, second = 0.0f;
            wanted = std::max(wanted, dps_grid_top(hs, p[1], cut, second));
        }
        if (with_swell && sw.valid) wanted = std::max(wanted, sw.ws + 4.0f * sw.sigma);
        if (wanted > held) {
            const double steps = std::ceil(static_cast<double>(wanted) / (held / static_cast<float>(nf)));
            const int widened = static_cast<int>(std::min<double>(cap_nf, std::max<double>(nf, steps)));
            for (int j = 1; j <= cap_nd + 1; ++j)
                for (int i = nf + 2; i <= widened + 1; ++i) A(i, j) = 0.0f;
            nf = widened;
            dw = wanted / static_cast<float>(nf);
        } else {
            dw = held / static_cast<float>(nf);
        }
        write_grid(A, nf, dw);

        switch (type) {
            case 1:
            case 2:
                for (int i = 2; i <= nf + 1; ++i) {
                    float w = A(i, 1);
                    A(i, 2) = PIEMOS(hs, period, w, gravity);
                }
                A(1, 2) = direction;
                nd = 1;
                break;
            case 3:
                for (int i = 2; i <= nf + 1; ++i) A(i, 2) = JONSWP(wp, alpha, p[2], p[3], p[4], p[5], A(i, 1), gravity);
                A(1, 2) = direction;
                nd = 1;
                break;
            case 5:
                DPSSPE(gravity, hs, period, nf, dw, A.column(2).subspan(1, static_cast<std::size_t>(nf)));
                A(1, 2) = direction;
                nd = 1;
                break;
            case 6: {
                if (cap_nd < 2) {
                    report("Too many wave directions", 3, screen_unit, status);
                    return;
                }
                const auto rows = static_cast<std::size_t>(nf);
                OCHIHU(A.column(1).subspan(1, rows), p[0], tp1, p[2], p[3], tp2, p[5], nf,
                       A.column(2).subspan(1, rows), A.column(3).subspan(1, rows));
                A(1, 2) = direction;
                if (spreading == 0 && FEQTOL(direction, p[6])) {
                    add_column(A, nf, 3, 2);
                    nd = 1;
                } else {
                    A(1, 3) = p[6];
                    nd = 2;
                }
                break;
            }
            default:
                break;
        }

        if (spreading != 0) {
            if (cap_nd - 2 < spread_directions) {
                report("Too many wave directions", 3, screen_unit, status);
                std::copy_n(p.begin(), std::min<std::size_t>(v.size(), p.size()), v.begin());
                return;
            }
            std::array<float, spread_directions> directions{};
            std::array<float, spread_directions> weights{};
            DIRFAC(direction, static_cast<float>(spreading), spread_directions, directions, weights);
            if (type == 6) {
                // the second component stays unspread, after the eleven spread columns
                for (int i = 2; i <= nf + 1; ++i) A(i, 13) = A(i, 3);
                A(1, 13) = p[6];
            }
            // downwards, so that column 2 is scaled last
            for (int k = spread_directions; k >= 1; --k) {
                const float weight = weights[static_cast<std::size_t>(k - 1)];
                for (int i = 2; i <= nf + 1; ++i) A(i, k + 1) = weight * A(i, 2);
                A(1, k + 1) = directions[static_cast<std::size_t>(k - 1)];
            }
            nd += spread_directions - 1;
        }
    }
    std::copy_n(p.begin(), std::min<std::size_t>(v.size(), p.size()), v.begin());

    if (!with_swell) return;
    const int u = swell_column(sw, nd, cap_nd, screen_unit, status);
    if (u == 0 || cap_nf < 1) return;
    nd = u;
    if (dw == 0.0f) {
        // swell alone: ten steps per width, up to four widths above the peak
        dw = sw.sigma / 10.0f;
        const float wmax = sw.ws + 4.0f * sw.sigma;
        const float count = wmax / dw + 0.5f;
        // the count is the integer part; only a count above the room shortens the step
        if (count < static_cast<float>(cap_nf) + 1.0f) {
            nf = static_cast<int>(count);
        } else {
            nf = cap_nf;
            dw = wmax / static_cast<float>(cap_nf);
        }
    }
    write_grid(A, nf, dw);
    float sum = 0.0f;
    for (int i = 2; i <= nf + 1; ++i) {
        A(i, u + 1) = swell_density(hss, sw.ws, sw.sigma, A(i, 1));
        sum += A(i, u + 1);
    }
    if (sum >= 1.0e-10f) {
        // the discrete variance becomes hss^2/16
        const float scale = hss * hss / (16.0f * dw * sum);
        for (int i = 2; i <= nf + 1; ++i) A(i, u + 1) *= scale;
        A(1, u + 1) = swell_direction;
    }
    if (u == 2 && FEQTOL(swell_direction, wave_direction)) {
        add_column(A, nf, 3, 2);
        nd = 1;
    }
}

}  // namespace pelhor
