/*
 * Turns the vessel's position error and velocity into a wanted surge, sway and yaw force and
 * shares it among the thrusters whose control code is 2. DPFOTH runs the chain: DPCFOR forms the
 * demand, then THRALL allocates it (state 2) or the mask alone is applied (state 1). THRALL keeps
 * its setup in the thruster data between calls and renews it when the layout differs. If a
 * thruster exceeds its capacity, either the heading-priority search scales the demand or the
 * forces are clipped. Thruster tables count from 1, while allocation slots count from 0, two per
 * thruster.
 */
#include "statics/thruster_allocation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dialogue/switches.h"
#include "model/error_reporter.h"
#include "numerics/angle_reduction.h"
#include "numerics/geometry.h"
#include "services/format.h"
#include "services/units.h"
#include "statics/force_distribution.h"
#include "statics/thruster_force.h"

namespace pelhor {

namespace {

constexpr float kPiSingle = 3.1415927f;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The thrusters of the table, counted from 1 in the table, as spans counted from 0.
template <class Table>
auto from1(Table& table, int count) {
    // Entry 0 of the table is skipped. The span views the table itself, so what OPTFOR writes
    // through it lands in the thruster data.
    return std::span(table).subspan(1, at(count));
}

// Collects the data whose change calls for a new allocation setup, for THRALL to compare. The
// direction of a type 1 thruster is left out on purpose: the allocation itself rewrites it, and
// including it would force a new setup again and again.
DpLayout layout_of(const ThrusterDat& t, std::span<const int, 3> mask, int count) {
    DpLayout l;
    l.count = count;
    for (int k = 1; k <= count; ++k) {
        const auto kk = at(k);
        l.x[kk] = t.ttpx1[kk];
        l.y[kk] = t.ttpx2[kk];
        l.capacity[kk] = t.ftmax[kk];
        l.type[kk] = t.ithrty[kk];
        l.control[kk] = t.ithrdp[kk];
        // a fixed thruster's column depends on its direction too
        if (t.ithrty[kk] != 1) l.fixed_direction[kk] = t.tdir[kk];
    }
    l.mask = {mask[0], mask[1], mask[2]};
    return l;
}

// The three components of the allocation by slot: C_k(c) = G(c, k) F(k).
struct Split {
    // Slots 2i and 2i + 1 belong to thruster i counted from 0. Type 1 uses both as force
    // components; for other types only the first is read.
    std::array<std::array<float, 2 * MAX_THRUSTERS>, 3> c{};
};

// Interval of the multiplier t of the scaled part for yaw share s, intersected over the controlled
// thrusters; returns whether s is feasible and the multiplier min(upper end, 1).
bool interval(const ThrusterDat& t, int count, const Split& split, int option, float s, float& multiplier) {
    // The limits start wide open, so with no controlled thruster the share is feasible with
    // multiplier 1.
    float upper = 1.0e30f, lower = -1.0e30f;
    for (int i = 0; i < count; ++i) {
        const auto k = at(i + 1);
        if (t.ithrdp[k] != 2) continue;
        const float c = std::fabs(t.ftmax[k]);
        float u[2], b[2];
        for (int slot = 0; slot < 2; ++slot) {
            const auto idx = at(2 * i + slot);
            const float su = split.c[0][idx], sw = split.c[1][idx], yaw = s * split.c[2][idx];
            // The force in a slot is u * t + b. Option 1 scales surge, option 2 sway, option 3
            // both together; what is not scaled goes into b along with the yaw share.
            if (option == 1) {
                u[slot] = su;
                b[slot] = sw + yaw;
            } else if (option == 2) {
                u[slot] = sw;
                b[slot] = su + yaw;
            } else {
                u[slot] = su + sw;
                b[slot] = yaw;
            }
        }
        float lo = 0.0f, hi = 0.0f;
        if (t.ithrty[k] == 1) {
            // Solves |u t + b| = c as a quadratic in t. With u = (3, 0), b = (0, 4) and c = 5, q
            // is 9, p is 0 and d is 1, so t runs from -1 to 1. The floor on q avoids a division by
            // zero when there is nothing to scale.
            float q = u[0] * u[0] + u[1] * u[1];
            if (q <= 1.0e-6f) q = 1.0e-6f;
            const float p = (u[0] * b[0] + u[1] * b[1]) / q;
            const float d = p * p - (b[0] * b[0] + b[1] * b[1] - c * c) / q;
            if (d <= 0.0f) return false;
            lo = -p - std::sqrt(d);
            hi = -p + std::sqrt(d);
        } else {
            // One signed component, so |u t + b| <= c gives two linear limits. A negative u swaps
            // them, hence min and max: u = -2, b = 1, c = 5 gives -2 and 3.
            float uu = u[0];
            if (std::fabs(uu) <= 1.0e-6f) uu = uu < 0.0f ? -1.0e-6f : 1.0e-6f;
            const float t1 = (c - b[0]) / uu, t2 = (-c - b[0]) / uu;
            lo = std::min(t1, t2);
            hi = std::max(t1, t2);
        }
        upper = std::min(upper, hi);
        lower = std::max(lower, lo);
    }
    // Capped at 1 so that the scaled part never exceeds what was asked for.
    multiplier = std::min(upper, 1.0f);
    return lower <= multiplier;
}

// The start value -1 lies below any share the search can reach, so an option without a result
// loses each comparison in heading_priority.
struct Share {
    bool found = false;
    float s = -1.0f, t = 0.0f;
};

// The largest feasible yaw share the halving search evaluates for one option, with its multiplier.
Share search(const ThrusterDat& t, int count, const Split& split, int option) {
    // Tries the full yaw moment first and stops there if it fits. Otherwise it halves the step up
    // to 14 times, down after a failure and up after a success: 1 fails, 0.5 fits, 0.75 is next.
    // The best share is kept apart because the last one tried may fail.
    Share best;
    float s = 1.0f, step = 1.0f;
    int steps = 0;
    bool lowered = false;
    for (;;) {
        float multiplier = 0.0f;
        const bool feasible = interval(t, count, split, option, s, multiplier);
        if (feasible && (!best.found || s > best.s)) best = {true, s, multiplier};
        if (steps < 14 && !feasible) {
            step *= 0.5f;
            s -= step;
            lowered = true;
        } else if (steps < 14 && lowered) {
            step *= 0.5f;
            s += step;
        } else {
            break;
        }
        ++steps;
    }
    return best;
}

// The heading-priority rule: keeps as much of the yaw moment as the capacities allow and gives up
// surge and sway first. Returns false when no option has a feasible share.
bool heading_priority(ThrusterDat& t, int count, std::span<const float, 3> F) {
    const AllocationSetup& setup = t.dp_setup;
    const int ld = std::max(setup.ncol, 1);
    Split split;
    // G is stored column by column with ld rows, one column per force component.
    for (int c = 0; c < 2 * count; ++c)
        for (int k = 0; k < 3; ++k) split.c[at(k)][at(c)] = setup.G[at(c + k * ld)] * F[at(k)];
    const Share o1 = search(t, count, split, 1), o2 = search(t, count, split, 2), o3 = search(t, count, split, 3);
    if (!o1.found && !o2.found && !o3.found) return false;
    float a_surge = 1.0f, a_sway = 1.0f, s = 1.0f;
    int chosen = 0;
    // The yaw moment survives in full under each option, so the one losing least horizontal force
    // wins. With F = (100, 50) and multipliers 0.8, 0.5 and 0.9 the losses are 20, 25 and 11.2,
    // and option 3 is taken. The limit 0.9999 also accepts 0.99994, the highest share below 1 the
    // search can reach.
    if (o1.s > 0.9999f && o2.s > 0.9999f && o3.s > 0.9999f) {
        const float l1 = std::fabs((1.0f - o1.t) * F[0]), l2 = std::fabs((1.0f - o2.t) * F[1]);
        const float l3 = std::fabs(1.0f - o3.t) * std::sqrt(F[0] * F[0] + F[1] * F[1]);
        chosen = l1 < l2 ? 1 : 2;
        if (l3 < (chosen == 1 ? l1 : l2)) chosen = 3;
    } else {
        // Here yaw has to give way, so the largest share decides; on a tie option 2 goes before 1,
        // and 3 must be strictly better.
        chosen = o1.s > o2.s ? 1 : 2;
        if (o3.s > (chosen == 1 ? o1.s : o2.s)) chosen = 3;
    }
    if (chosen == 1) a_surge = o1.t, s = o1.s;
    if (chosen == 2) a_sway = o2.t, s = o2.s;
    if (chosen == 3) a_surge = a_sway = o3.t, s = o3.s;
    for (int i = 0; i < count; ++i) {
        const auto k = at(i + 1);
        if (t.ithrdp[k] != 2) continue;
        float v[2];
        for (int slot = 0; slot < 2; ++slot) {
            const auto idx = at(2 * i + slot);
            v[slot] = a_surge * split.c[0][idx] + a_sway * split.c[1][idx] + s * split.c[2][idx];
        }
        // Type 1 gets a magnitude and a new direction; other types keep their direction and carry
        // the sign in the force.
        if (t.ithrty[k] == 1) {
            t.tforce[k] = std::sqrt(v[0] * v[0] + v[1] * v[1]);
            t.tdir[k] = ANGVEC(kPiSingle, v[1], v[0]);
        } else {
            t.tforce[k] = v[0];
        }
    }
    return true;
}

}  // namespace

void DPCFOR(std::span<const float, 3> position, std::span<const float, 3> velocity, const FArray<float>& K,
            const FArray<float>& D, std::span<const float, 3> reference_position,
            std::span<const float, 2> reference_point, std::span<const float, 3> static_force,
            std::span<float, 3> F) {
    const float psi = position[2];
    const float c = std::cos(psi), s = std::sin(psi);
    // The global offset is turned into vessel axes before the reference point, itself in vessel
    // axes, is subtracted. At a heading of 90 deg a target 10 m along X1 gives an error of (0,
    // -10).
    const float ex = reference_position[0] - position[0], ey = reference_position[1] - position[1];
    const float e[3] = {ex * c + ey * s - reference_point[0], -ex * s + ey * c - reference_point[1],
                        ANGRED(kPiSingle, reference_position[2] - psi)};
    const float v[3] = {velocity[0] * c + velocity[1] * s, -velocity[0] * s + velocity[1] * c, velocity[2]};
    for (int i = 1; i <= 3; ++i) {
        float sum = 0.0f;
        for (int j = 1; j <= 3; ++j) sum += K(i, j) * e[j - 1];
        for (int j = 1; j <= 3; ++j) sum -= D(i, j) * v[j - 1];
        F[at(i - 1)] = sum + static_force[at(i - 1)];
    }
}

void THRALL(std::span<float, 3> F, std::span<const int, 3> mask, int heading_priority_on, ThrusterDat& t, int unit,
            int& status) {
    status = 0;
    const int iresu = TEPUGSW(4);
    const int count = std::clamp(t.count, 0, MAX_THRUSTERS);
    const DpLayout layout = layout_of(t, mask, count);
    if (t.dp_setup.ready != 1 || !(layout == t.dp_layout)) {
        // Marked as not ready before the thruster check, so an early return leaves the next call
        // to start the setup again.
        t.dp_setup.ready = 0;
        int columns = 0;
        for (int k = 1; k <= count; ++k) {
            const auto kk = at(k);
            t.weight[kk] = t.ithrdp[kk] == 2 ? 1.0f : 0.0f;
            if (t.ithrdp[kk] == 2) columns += t.ithrty[kk] == 1 ? 2 : 1;
        }
        const int wanted = (mask[0] != 0) + (mask[1] != 0) + (mask[2] != 0);
        // A type 1 thruster brings two unknowns, another one. A single type 1 thruster cannot
        // serve surge, sway and yaw together (2 against 3); one more fixed thruster is enough.
        if (columns < wanted) {
            PELERR("THRALL", 1, "Not enough available thrusters to do allocation", SEV_ERROR, unit);
            status = -1;
            return;
        }
    }
    const std::span<const float> none;
    const std::span<const int> no_flags;
    const std::array<float, 3> required{F[0], F[1], F[2]};
    // Noted before OPTFOR, which is handed dp_setup. The layout is stored only after success, so a
    // failed setup is not taken for a current one.
    const bool set_up = t.dp_setup.ready != 1;
    OPTFOR(kPiSingle, unit, 0, none, none, none, none, none, none, no_flags, from1(t.ftmax, count), count,
           from1(t.ithrty, count), from1(t.ttpx1, count), from1(t.ttpx2, count), from1(t.weight, count), required,
           mask, {}, from1(t.tforce, count), from1(t.tdir, count), t.dp_setup, status);
    if (status < 0) return;
    if (set_up) t.dp_layout = layout;

    bool over = false;
    for (int k = 1; k <= count; ++k)
        if (t.ithrdp[at(k)] == 2 && std::fabs(t.tforce[at(k)]) > t.ftmax[at(k)]) over = true;
    if (over) {
        // Clipping is the fallback when the rule is off, yaw is not controlled or no share is
        // feasible. heading_priority writes to the table only when it succeeds, so the forces
        // clipped here are still those of OPTFOR.
        if (heading_priority_on == 0 || mask[2] == 0 || !heading_priority(t, count, required)) {
            for (int k = 1; k <= count; ++k) {
                const auto kk = at(k);
                if (t.ithrdp[kk] == 2 && std::fabs(t.tforce[kk]) > t.ftmax[kk])
                    t.tforce[kk] = std::copysign(std::fabs(t.ftmax[kk]), t.tforce[kk]);
            }
        }
    }
    // Replaces the demand in F by the sum over the thrusters after limiting, which can be smaller
    // than what was asked for.
    SUMTHR(count, from1(t.tforce, count), from1(t.tdir, count), from1(t.ttpx1, count), from1(t.ttpx2, count),
           from1(t.ithrdp, count), 2, F[0], F[1], F[2]);
    if (iresu >= 4) {
        for (int k = 1; k <= count; ++k) {
            const auto kk = at(k);
            // The margin of 0.1 percent also catches a thruster that the scaling left a rounding
            // error below its capacity.
            if (t.ithrdp[kk] == 2 && std::fabs(t.tforce[kk]) > 0.999f * t.ftmax[kk]) {
                unit_write(unit, "");
                unit_write(unit, " **** Thruster" + fmt::I(k, 3) + " reaches capacity");
            }
        }
    }
}

void DPFOTH(std::span<const float, 3> position, std::span<const float, 3> velocity, const AtaDat& ata, int ata_state,
            ThrusterDat& thrusters, float& fx, float& fy, float& mz, int unit, int& status) {
    status = 0;
    std::array<float, 3> F{};
    DPCFOR(position, velocity, ata.stiffness, ata.damping, ata.ref_position, ata.ref_point, ata.static_force, F);
    if (ata_state == 2) {
        // If the allocation fails, fx, fy and mz keep the values the caller gave them.
        THRALL(F, thrusters.dp_mask, thrusters.heading_priority, thrusters, unit, status);
        if (status >= 0) {
            fx = F[0];
            fy = F[1];
            mz = F[2];
        }
    } else if (ata_state == 1) {
        // The mask entries act as factors, so they have to be 0 or 1 here, whereas THRALL counts
        // any non-zero entry as on. No capacity limit applies and the thruster table is not
        // touched.
        const auto& m = thrusters.dp_mask;
        fx = static_cast<float>(m[0]) * F[0];
        fy = static_cast<float>(m[1]) * F[1];
        mz = static_cast<float>(m[2]) * F[2];
    }
}

}  // namespace pelhor
