#include "statics/equilibrium_solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "dialogue/lines.h"
#include "model/error_reporter.h"
#include "model/line_characteristic.h"
#include "model/system_data.h"
#include "numerics/geometry.h"
#include "numerics/lapack.h"
#include "services/format.h"
#include "statics/mooring_force.h"
#include "statics/total_force.h"

namespace pelhor {

namespace {

constexpr int evaluation_limit = 1000;
constexpr int pass_limit = 1000;

// Scaling tables in the order X1, X2, X3, roll, pitch, yaw; 3 degrees of freedom take X1, X2, yaw.
constexpr std::array<float, 6> typical_step{1.0f, 1.0f, 0.1f, 0.001f, 0.001f, 0.01f};        // A
constexpr std::array<float, 6> largest_step{5.0f, 5.0f, 0.5f, 0.01f, 0.01f, 0.1f};          // B
constexpr std::array<float, 6> force_scale{100.0f, 100.0f, 100.0f, 1000.0f, 1000.0f, 1000.0f};  // C
constexpr std::array<float, 6> smallest_step{0.001f, 0.001f, 0.001f, 0.0001f, 0.0001f, 0.0001f};  // D

struct Tables {
    std::array<float, 6> A{}, B{}, C{}, D{};
};

Tables tables_for(std::size_t n) {
    Tables t;
    const std::array<std::size_t, 6> all{0, 1, 2, 3, 4, 5};
    const std::array<std::size_t, 3> planar{0, 1, 5};
    const std::size_t m = n == 6 ? 6 : 3;
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t k = m == 6 ? all[i] : planar[i];
        t.A[i] = typical_step[k];
        t.B[i] = largest_step[k];
        t.C[i] = force_scale[k];
        t.D[i] = smallest_step[k];
    }
    return t;
}

// The solver's kept state.
struct SolverState {
    float phi = 1.0f;  // Jacobian step factor
};
SolverState state;

// The horizontal frame the solver works in: its origin at the start position, the anchors and the
// thruster assistance's reference position measured from there while the frame lives, put back
// exactly when it goes. Far from the global origin a single-precision position cannot resolve the
// solver's steps (at 10 km one unit in the last place is 1 mm, which a stiff mooring turns into
// kilonewtons); offsets from the start can, and the same system placed anywhere then takes the same
// steps to the same equilibrium offset.
class StartFrame {
public:
    StartFrame(double x1, double x2) : x1_(x1), x2_(x2) {
        MooringDat& m = MOORING_DAT;
        for (int j = 1; j <= MAX_LINES; ++j) {
            const auto k = static_cast<std::size_t>(j - 1);
            anchor1_[k] = m.x1ganc(j);
            anchor2_[k] = m.x2ganc(j);
            m.x1ganc(j) = static_cast<float>(anchor1_[k] - x1);
            m.x2ganc(j) = static_cast<float>(anchor2_[k] - x2);
        }
        reference_ = {ATA_DAT.ref_position[0], ATA_DAT.ref_position[1]};
        ATA_DAT.ref_position[0] = static_cast<float>(reference_[0] - x1);
        ATA_DAT.ref_position[1] = static_cast<float>(reference_[1] - x2);
    }
    ~StartFrame() {
        MooringDat& m = MOORING_DAT;
        for (int j = 1; j <= MAX_LINES; ++j) {
            const auto k = static_cast<std::size_t>(j - 1);
            m.x1ganc(j) = anchor1_[k];
            m.x2ganc(j) = anchor2_[k];
        }
        ATA_DAT.ref_position[0] = reference_[0];
        ATA_DAT.ref_position[1] = reference_[1];
    }
    StartFrame(const StartFrame&) = delete;
    StartFrame& operator=(const StartFrame&) = delete;

    // A position of the frame (horizontal components first) written as a global one.
    void to_global(std::span<const float> local, std::span<float> global) const {
        std::copy(local.begin(), local.end(), global.begin());
        global[0] = static_cast<float>(x1_ + static_cast<double>(local[0]));
        global[1] = static_cast<float>(x2_ + static_cast<double>(local[1]));
    }

private:
    double x1_, x2_;
    std::array<float, MAX_LINES> anchor1_{}, anchor2_{};
    std::array<float, 2> reference_{};
};

}  // namespace

float eqlsolve_step_factor() { return state.phi; }
void eqlsolve_reset() { state = SolverState{}; }

float EQLNRM(std::span<const float> R) {
    if (R.empty()) return 0.0f;
    const Tables t = tables_for(R.size() == 6 ? 6 : 3);
    float sum = 0.0f;
    for (std::size_t i = 0; i < R.size(); ++i) {
        const float r = R[i] / t.C[i];
        sum += r * r;
    }
    return std::sqrt(sum / static_cast<float>(R.size()));
}

void EQLLIM(std::span<float> v, std::span<const float> s) {
    float r = 0.0f;
    for (std::size_t i = 0; i < v.size() && i < s.size(); ++i) r = std::max(r, std::fabs(v[i] / s[i]));
    if (r > 1.0f)
        for (float& x : v) x /= r;
}

void EQLRES(std::span<const float> x, std::span<float> R, int unit, int& status) {
    const std::size_t n = x.size();
    std::array<float, 6> F{};
    const std::array<float, 6> zero{};
    FMTOT(std::span<float>(F).first(n), x, std::span<const float>(zero).first(n), unit, status);
    if (status < 0) return;
    if (n == 6) {
        // the force in global axes; the moments stay about the vessel axes
        Vec3 g{};
        VESPTR(g, std::span<const float>(F).first(3), x[3], x[4], x[5]);
        for (std::size_t i = 0; i < 3; ++i) {
            R[i] = g[i];
            R[i + 3] = F[i + 3];
        }
    } else {
        std::array<float, 2> g{};
        ROTANG(g, std::span<const float>(F).first(2), x[2]);
        R[0] = g[0];
        R[1] = g[1];
        R[2] = F[2];
    }
}

void EQLJAC(std::span<const float> x, std::span<float> J, int unit, int& status) {
    const std::size_t n = x.size();
    const Tables t = tables_for(n);
    std::array<float, 6> xp{}, plus{}, minus{};
    std::copy(x.begin(), x.end(), xp.begin());
    for (std::size_t j = 0; j < n; ++j) {
        const float h = state.phi * t.A[j];
        xp[j] = xp[j] + h / 2.0f;
        EQLRES(std::span<const float>(xp).first(n), std::span<float>(plus).first(n), unit, status);
        if (status < 0) return;
        xp[j] = xp[j] - h;
        EQLRES(std::span<const float>(xp).first(n), std::span<float>(minus).first(n), unit, status);
        if (status < 0) return;
        for (std::size_t i = 0; i < n; ++i) J[i + n * j] = (plus[i] - minus[i]) / h;
        xp[j] = xp[j] + h / 2.0f;
    }
}

namespace {

// The damped Newton iteration from x (n components, in the frame of the start), left at the last
// position evaluated outside a Jacobian; status as EQLSOLVE.
void iterate(std::size_t n, std::span<float> x, const UnitList& units, int& status) {
    const int unit = units(11);
    const Tables t = tables_for(n);

    std::array<float, 6> F_store{}, Fp_store{}, dx_store{}, g_store{}, step_store{};
    std::array<float, 36> J_store{}, LU_store{};
    std::array<int, 6> pivots{};
    const auto F = std::span<float>(F_store).first(n);
    const auto Fp = std::span<float>(Fp_store).first(n);
    const auto dx = std::span<float>(dx_store).first(n);
    const auto g = std::span<float>(g_store).first(n);
    const auto J = std::span<float>(J_store).first(n * n);
    const auto LU = std::span<float>(LU_store).first(n * n);
    const auto phiA = std::span<float>(step_store).first(n);
    const auto B = std::span<const float>(t.B).first(n);

    const auto force_failed = [&]() { PELERR("EQLSOLVE", 2, "Error in FMTOT", SEV_RETURNED, unit); };
    const auto residual = [&]() {
        EQLRES(x, F, unit, status);
        if (status < 0) force_failed();
        return status >= 0;
    };
    const auto limit_reached = [&]() {
        const std::string text = "Max number of iterations (" + fmt::I(evaluation_limit, 4) + ") exceeded";
        PELERR("EQLSOLVE", 1, text, SEV_WARNING, unit);
        PELERR("EQLSOLVE", 1, text, SEV_WARNING, units(4));
        status = EQL_NOT_CONVERGED;
    };
    // Counts one evaluation after the first; true when the evaluation limit is reached (reported).
    int evaluations = 0;
    const auto count = [&]() {
        ++evaluations;
        if (evaluations % 100 == 0) {
            const std::string line[1] = {"Equilibrium iteration step number " + fmt::I(evaluations, 4)};
            TEPUWBL(0, 0, 1, line);
        }
        if (evaluations >= evaluation_limit) {
            limit_reached();
            return true;
        }
        return false;
    };
    const auto move = [&](std::span<const float> d, float sign) {
        for (std::size_t i = 0; i < n; ++i) x[i] += sign * d[i];
    };

    if (!residual()) return;
    for (int pass = 1;; ++pass) {
        if (EQLNRM(F) <= 1.0f) return;
        EQLJAC(x, J, unit, status);
        if (status < 0) {
            force_failed();
            return;
        }
        // the next step factor; a Jacobian without diagonal stiffness keeps the present one
        float numerator = 0.0f, denominator = 0.0f, lower = 0.0f;
        for (std::size_t i = 0; i < n; ++i) {
            numerator += t.C[i] * t.A[i];
            denominator += t.A[i] * t.A[i] * std::fabs(J[i + n * i]);
            lower = std::max(lower, t.D[i] / t.A[i]);
        }
        if (denominator > 0.0f) state.phi = std::max(numerator / denominator, lower);

        std::copy(J.begin(), J.end(), LU.begin());
        for (std::size_t i = 0; i < n; ++i) dx[i] = -F[i];
        int info = 0;
        SGESV(static_cast<int>(n), 1, LU, static_cast<int>(n), std::span<int>(pivots).first(n), dx,
              static_cast<int>(n), info);
        if (info != 0) {
            PELERR("EQLSOLVE", 3, "Singular Jacobian", SEV_ERROR, unit);
            status = EQL_SINGULAR;
            return;
        }
        bool newton = true;
        for (std::size_t i = 0; i < n; ++i) {
            const bool along = dx[i] * F[i] > 0.0f;
            const bool negligible = std::fabs(dx[i]) < std::fabs(t.D[i] * x[i]) || std::fabs(dx[i]) < t.D[i];
            newton = newton && (along || negligible);
        }
        if (newton) {
            EQLLIM(dx, B);
            const float nu0 = EQLNRM(F);
            move(dx, 1.0f);
            if (!residual()) return;
            if (EQLNRM(F) <= 1.0f) return;
            if (count()) return;
            // back off a step that raised the residual, halving it towards the previous position
            for (;;) {
                if (EQLNRM(F) <= nu0) break;
                bool all_large = true;
                for (std::size_t i = 0; i < n; ++i) all_large = all_large && std::fabs(dx[i]) > t.D[i];
                if (!all_large) break;
                for (float& d : dx) d /= 2.0f;
                move(dx, -1.0f);
                if (!residual()) return;
                if (count()) return;
            }
        } else {
            // steps along the force, doubling, until a component of the force changes sign; the first
            // step is always taken (a zero component would otherwise stop every step)
            for (std::size_t i = 0; i < n; ++i) phiA[i] = state.phi * t.A[i];
            float multiplier = 1.0f;
            for (;;) {
                for (std::size_t i = 0; i < n; ++i) g[i] = F[i] * t.A[i] * t.A[i];
                std::copy(g.begin(), g.end(), dx.begin());
                EQLLIM(dx, phiA);
                for (float& d : dx) d *= multiplier;
                EQLLIM(dx, B);
                move(dx, 1.0f);
                std::copy(F.begin(), F.end(), Fp.begin());
                if (!residual()) return;
                if (EQLNRM(F) <= 1.0f) break;
                if (count()) return;
                multiplier *= 2.0f;
                bool same_signs = true;
                for (std::size_t i = 0; i < n; ++i) same_signs = same_signs && F[i] * Fp[i] > 0.0f;
                if (!same_signs) break;
            }
        }
        if (pass > pass_limit) {
            limit_reached();
            return;
        }
    }
}

}  // namespace

void EQLSOLVE(int n_dof, std::span<const float> start, std::span<float> position, const UnitList& units,
              int& status) {
    status = 0;
    const std::size_t n = n_dof == 6 ? 6 : 3;
    if (start.size() < n || position.size() < n) {
        PELERR("EQLSOLVE", 1, "Number of DOFS must be 3 or 6", SEV_ERROR, units(11));
        status = -1;
        return;
    }
    state.phi = 1.0f;
    // trial and Jacobian positions leave no line state behind; a caller that moves the vessel to the
    // solution evaluates the lines there
    const LineStateKeeper keep;
    // nor do they note tensions beyond a table: the caller notes those where the solver ends
    const TableLimitPause pause;
    const StartFrame frame(start[0], start[1]);
    std::array<float, 6> offset{};
    std::copy_n(start.begin(), n, offset.begin());
    offset[0] = offset[1] = 0.0f;
    iterate(n, std::span<float>(offset).first(n), units, status);
    frame.to_global(std::span<const float>(offset).first(n), position.first(n));
}

}  // namespace pelhor
