/*
 * Keeps one program-wide load and point of attack, stored and read through spans whose length
 * selects the form. Both directions clear the error flag, then handle the load before checking the
 * point, so the flag alone tells a caller of a refusal.
 */
#include "model/fixed_force.h"

#include "model/error_reporter.h"

namespace pelhor {

FixedForceDat FIXEDFORCE_DAT;

namespace {

// Both operations report under the storing routine's name; the caller tests the error flag.
constexpr const char* routine = "set_fixedforce";

bool load_form_ok(std::size_t n) {
    if (n == 0 || n == 3 || n == 6) return true;
    ERRLIN(routine, "Number of load components must be 3 or 6", SEV_ERROR);
    return false;
}

bool point_form_ok(std::size_t n) {
    if (n == 0 || n == 2 || n == 3) return true;
    ERRLIN(routine, "Number of components must be 2 or 3", SEV_ERROR);
    return false;
}

}  // namespace

void set_fixedforce(std::span<const float> load, std::span<const float> point) {
    ERRCLR();
    auto& d = FIXEDFORCE_DAT;
    if (!load_form_ok(load.size())) return;
    if (load.size() == 6) {
        for (std::size_t i = 0; i < 6; ++i) d.load[i] = load[i];
    } else if (load.size() == 3) {  // surge, sway, yaw moment
        d.load[0] = load[0];
        d.load[1] = load[1];
        d.load[5] = load[2];
    }
    if (!load.empty()) ++d.changes;
    // A refusal here leaves the new load stored and counted.
    if (!point_form_ok(point.size())) return;
    for (std::size_t i = 0; i < point.size(); ++i) d.point[i] = point[i];
    // A load was already counted above, so 3 load components with 2 coordinates raise the count
    // once, not twice.
    if (!point.empty() && load.empty()) ++d.changes;
}

void get_fixedforce(std::span<float> load, std::span<float> point) {
    ERRCLR();
    const auto& d = FIXEDFORCE_DAT;
    if (!load_form_ok(load.size())) return;
    if (load.size() == 6) {
        for (std::size_t i = 0; i < 6; ++i) load[i] = d.load[i];
    } else if (load.size() == 3) {
        load[0] = d.load[0];
        load[1] = d.load[1];
        load[2] = d.load[5];
    }
    // On a refusal here the caller's load span is already filled.
    if (!point_form_ok(point.size())) return;
    for (std::size_t i = 0; i < point.size(); ++i) point[i] = d.point[i];
}

int fixedforce_changes() { return FIXEDFORCE_DAT.changes; }
// The change count also returns to 0, so a count remembered from before can recur.
void fixedforce_reset() { FIXEDFORCE_DAT.reset(); }

}  // namespace pelhor
