// A hanging chain for the tests that need a static line from the cable solver: the solver parameters
// of the finite-element line configuration, a chain of equal elements on the straight chord, and the
// closed-form elastic catenary it is checked against.
#pragma once

#include <cmath>

#include "cable/cable_solver.h"

namespace pelhor::test {

// The parameters the finite-element line configuration uses (adaptive increments).
inline CableControl line_control() {
    CableControl c;
    c.accuracy = 1e-16f;
    c.inorm = 3;
    c.icon = 1;
    c.tolnor = 1e-4f;
    for (int p = 0; p < 2; ++p) {
        c.ipar[3 * p] = 100;    // maxit
        c.ipar[3 * p + 1] = 0;  // idiag
        c.ipar[3 * p + 2] = 2;  // incmet
        c.rpar[5 * p + 2] = 3;  // ipred
        c.rpar[5 * p + 4] = -1; // astif
        c.incpar[4 * p] = 0.05f;
        c.incpar[4 * p + 1] = 0.001f;
        c.incpar[4 * p + 2] = 0.01f;
        c.incpar[4 * p + 3] = 0.25f;
    }
    return c;
}

inline void number_equations(CableModel& m) {
    m.ndof = 3 * m.nnod;
    m.ieqn.resize(3, m.nnod);
    int npres = 0, nfix = 0;
    DOFNUM(m.dofcode.span(), m.ndof, m.ieqn.span(), m.neq, npres, nfix);
    BANDWD(m.inod, m.nel, m.ieqn, 2, 6, m.nband);
}

// A chain of nel equal elements from (x1, z1) to (x2, z2), placed on the straight chord, both ends fixed.
inline CableModel chain(int nel, float length, float w, float EA, double x1, double z1, double x2, double z2) {
    CableModel m;
    m.nel = nel;
    m.nnod = nel + 1;
    m.coor.resize(3, m.nnod);
    for (int n = 1; n <= m.nnod; ++n) {
        const double f = double(n - 1) / nel;
        m.coor(1, n) = x1 + f * (x2 - x1);
        m.coor(3, n) = z1 + f * (z2 - z1);
    }
    m.inod.resize(2, nel);
    for (int e = 1; e <= nel; ++e) {
        m.inod(1, e) = e;
        m.inod(2, e) = e + 1;
    }
    m.icrsmt.assign(static_cast<std::size_t>(nel), 1);
    m.eleng.assign(static_cast<std::size_t>(nel), length / static_cast<float>(nel));
    m.ea = {EA};
    m.crsrec.resize(6, 1);
    m.crsrec(1, 1) = w;  // weight; no buoyancy, no drag
    m.dofcode.resize(3, m.nnod);
    for (int k = 1; k <= 3; ++k) {
        m.dofcode(k, 1) = 1;
        m.dofcode(k, m.nnod) = 1;
    }
    m.contact.assign(static_cast<std::size_t>(nel), 1);
    number_equations(m);  // spring, body and force arrays stay empty
    return m;
}

// Suspended elastic catenary from the anchor, with H the horizontal tension and Va the vertical
// tension component at the anchor: x(s) = H s/EA + H/w (asinh((Va + ws)/H) - asinh(Va/H)),
// z(s) = s (Va + ws/2)/EA + (sqrt(H^2 + (Va + ws)^2) - sqrt(H^2 + Va^2))/w.
inline void catenary_point(double H, double Va, double w, double EA, double s, double& x, double& z) {
    x = H * s / EA + H / w * (std::asinh((Va + w * s) / H) - std::asinh(Va / H));
    z = s * (Va + 0.5 * w * s) / EA + (std::hypot(H, Va + w * s) - std::hypot(H, Va)) / w;
}

// H and Va that close the catenary of length L on the span X and rise Z (Newton, difference Jacobian).
inline void solve_catenary(double X, double Z, double L, double w, double EA, double& H, double& Va) {
    H = 0.5 * w * L;
    Va = 0.0;
    for (int it = 0; it < 100; ++it) {
        double x, z, xh, zh, xv, zv;
        catenary_point(H, Va, w, EA, L, x, z);
        const double h = 1e-4 * H;
        catenary_point(H + h, Va, w, EA, L, xh, zh);
        catenary_point(H, Va + h, w, EA, L, xv, zv);
        const double a = (xh - x) / h, b = (xv - x) / h, c = (zh - z) / h, d = (zv - z) / h;
        const double det = a * d - b * c;
        H -= (d * (x - X) - b * (z - Z)) / det;
        Va -= (a * (z - Z) - c * (x - X)) / det;
    }
}

}  // namespace pelhor::test
