/*
 * Solves the six motions of the vessel for each heading and frequency, first without viscous terms
 * and then in passes with drag linearised about the latest motions. VISITR drives the passes: CMOT
 * solves one frequency, SLVISF turns a heading's motions into Fv and Bv, RESSIG reduces them to
 * standard deviations, and viscous_change decides whether to stop. The motion array is both input
 * and result of a pass, so SLVISF must finish a heading before CMOT overwrites that heading's
 * motions.
 */
#include "hydroprecalc/viscous_iteration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "hydroprecalc/motion_equation.h"
#include "hydroprecalc/response_sigma.h"
#include "hydroprecalc/slender_drag.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

using cfloat = std::complex<float>;

constexpr float pi = 3.1415927f;
constexpr float tolerance = 0.0001f;
constexpr float sigma_floor = 1e-9f;
constexpr float noise_fraction = 1e-6f;
constexpr int max_passes = 50;
constexpr int trace_unit = 60;

// Views the 6 x 6 block of one frequency in place, which relies on the frequency being the last
// index of the array. i counts from 1, so i = 3 starts at element 72; an i outside the array is
// not checked.
std::span<const float> matrix_of(const FArray<float>& a, int i) {
    return a.span().subspan(static_cast<std::size_t>(36) * static_cast<std::size_t>(i - 1), 36);
}

}  // namespace

float viscous_change(const std::array<float, 6>& sigma_old, const std::array<float, 6>& sigma_new) {
    // A motion without response never holds the iteration up. In single precision a motion that is
    // zero by symmetry (roll in head seas, say) keeps a standard deviation of rounding noise that
    // wanders from pass to pass; it counts as no response when it is below a millionth of the
    // largest motion's.
    const float largest = *std::max_element(sigma_new.begin(), sigma_new.end());
    // The relative limit rules while the largest deviation is above 0.001; for smaller responses
    // the absolute one does. With a largest deviation of 2.0 the floor is 2e-6. The floor also
    // keeps the division below away from zero.
    const float floor = std::max(sigma_floor, noise_fraction * largest);
    float change = 0.0f;
    // The change is relative to the new value: 1.00 going to 1.25 counts as 0.2. When no motion
    // exceeds the floor the result stays 0, which ends the passes.
    for (std::size_t j = 0; j < 6; ++j)
        if (sigma_new[j] > floor) change = std::max(change, std::fabs((sigma_new[j] - sigma_old[j]) / sigma_new[j]));
    return change;
}

void VISITR(std::span<const float> omega, std::span<const float> k, std::span<const float> headings,
            float zref, float rho, const FArray<cfloat>& F, const FArray<float>& M, const FArray<float>& B,
            const FArray<float>& C, const SlenderModel& model, std::span<const float> omega_s,
            std::span<const float> S, FArray<cfloat>& potential, FArray<cfloat>& motion, int unit) {
    const int nf = static_cast<int>(omega.size());
    const int nd = static_cast<int>(headings.size());
    potential.resize(nf, nd, 6);
    motion.resize(nf, nd, 6);
    UnitOpen spec;
    spec.file = "rao.tst";
    spec.status = "REPLACE";
    // A trace file that cannot be opened only switches the trace off; the computation goes on.
    const bool trace = unit_open(trace_unit, spec) == 0;

    FArray<cfloat> Fv;
    FArray<float> Bv;
    const std::array<float, 36> no_damping{};
    const std::array<cfloat, 6> no_force{};
    std::array<cfloat, 6> f, x;
    std::vector<float> amplitude(static_cast<std::size_t>(nf));
    // Reads the current motions of heading d at every frequency, so it may be called only after
    // all frequencies of a pass are solved. The amplitude buffer is shared between calls and
    // refilled for each motion.
    auto sigmas = [&](int d, std::array<float, 6>& sigma) {
        for (int j = 1; j <= 6; ++j) {
            for (int i = 1; i <= nf; ++i) amplitude[static_cast<std::size_t>(i - 1)] = std::abs(motion(i, d, j));
            RESSIG(amplitude, omega, S, omega_s, sigma[static_cast<std::size_t>(j - 1)]);
        }
    };

    for (int d = 1; d <= nd; ++d) {
        for (int i = 1; i <= nf; ++i) {
            for (int j = 1; j <= 6; ++j) f[static_cast<std::size_t>(j - 1)] = F(i, d, j);
            CMOT(omega[static_cast<std::size_t>(i - 1)], matrix_of(M, i), matrix_of(B, i), no_damping,
                 matrix_of(C, i), f, no_force, unit, x);
            // The potential solution is kept apart here, while motion starts from it and is then
            // replaced pass by pass.
            for (int j = 1; j <= 6; ++j) potential(i, d, j) = motion(i, d, j) = x[static_cast<std::size_t>(j - 1)];
        }
        std::array<float, 6> sigma_old{}, sigma_new{};
        sigmas(d, sigma_old);
        for (int pass = 1;; ++pass) {
            SLVISF(d, model, zref, omega, k, headings[static_cast<std::size_t>(d - 1)], pi, rho, motion, Fv, Bv, S,
                   omega_s);
            for (int i = 1; i <= nf; ++i) {
                std::array<cfloat, 6> fv;
                for (int j = 1; j <= 6; ++j) {
                    // The excitation is reloaded from F in each pass, so the viscous part replaces
                    // that of the previous pass instead of adding to it.
                    f[static_cast<std::size_t>(j - 1)] = F(i, d, j);
                    fv[static_cast<std::size_t>(j - 1)] = Fv(i, j);
                }
                CMOT(omega[static_cast<std::size_t>(i - 1)], matrix_of(M, i), matrix_of(B, i), matrix_of(Bv, i),
                     matrix_of(C, i), f, fv, unit, x);
                for (int j = 1; j <= 6; ++j) motion(i, d, j) = x[static_cast<std::size_t>(j - 1)];
            }
            sigmas(d, sigma_new);
            // In the first pass the comparison is against the potential motions. The motions just
            // solved are the ones kept.
            if (viscous_change(sigma_old, sigma_new) <= tolerance) break;
            // After 50 passes the heading keeps its last motions, a warning is written and the
            // next heading is taken up.
            if (pass >= max_passes) {
                const float period = nf > 0 ? 2.0f * pi / omega[static_cast<std::size_t>(nf - 1)] : 0.0f;
                unit_write(unit, "");
                unit_write(unit, "");
                unit_write(unit, "   WARNING : CONVERGENCE NOT OBTAINED AFTER " + fmt::I(max_passes, 2) +
                                     "ITERATIONS FOR PERIOD :" + fmt::F(period, 6, 2));
                break;
            }
            sigma_old = sigma_new;
            if (trace)
                for (int j = 1; j <= 6; ++j)
                    unit_write(trace_unit, fmt::I(pass, 3) + fmt::I(j, 3) +
                                               fmt::F(sigma_old[static_cast<std::size_t>(j - 1)], 8, 3));
        }
    }
    if (trace) unit_close(trace_unit);
}

}  // namespace pelhor
