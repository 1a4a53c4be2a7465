/*
 * Builds the linear system of a chain of two-node bar elements whose end nodes are driven.
 * BUILDFEM must run first: it lays out the topology and has PRASS derive the counts and profile
 * that BUILDSYS uses to size its arrays. BUILDSYS then takes the elements in turn: ELEMENTMAT
 * computes their matrices, ADDEM or ADDEV adds them to the system, and BOTSTIFF adds seabed
 * springs where wanted. The routines share the SkylineTopology, including its scratch array IWORK,
 * and a negative IERR ends the work at the first failure.
 */
#include "linedynamics/system_assembly.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "linedynamics/element_mass.h"
#include "linedynamics/element_stiffness.h"
#include "linedynamics/skyline_assembly.h"
#include "services/units.h"

namespace pelhor {

namespace {

void error_return(std::string_view routine, int unit) {
    unit_write(unit, "   *** ERROR RETURN FROM ROUTINE - " + std::string(routine) + " ***");
}

std::span<const double, 3> node_of(const FArray<double>& coordinates, int n) {
    return coordinates.column(n).first<3>();
}

}  // namespace

void BUILDFEM(const FArray<int>& ICTRL, SkylineTopology& t, int LPU, int& IERR) {
    IERR = 0;
    // At least one element keeps the two end nodes distinct, so the driven dofs are exactly six; a
    // single element has 6 dofs, none of them free.
    const int nel = std::max(ICTRL(69), 1), nnode = nel + 1, ndof = 3 * nnode;
    t.SOLCTL.resize(50);
    t.SOLCTL(1) = nnode;
    t.SOLCTL(2) = nel;
    t.SOLCTL(3) = ndof;
    t.SOLCTL(7) = 6;
    t.MPENOD.resize(nel + 1);
    t.MENOD.resize(2 * nel);
    for (int k = 1; k <= nel; ++k) {
        // Two elements give MPENOD = 1, 3, 5 and MENOD = 1, 2, 2, 3; the closing entry is set
        // after the loop.
        t.MPENOD(k) = 2 * k - 1;
        t.MENOD(2 * k - 1) = k;
        t.MENOD(2 * k) = k + 1;
    }
    t.MPENOD(nel + 1) = 2 * nel + 1;
    t.MPNDOF.resize(nnode + 1);
    // Runs one past the last node to write the closing pointer: three nodes give 1, 4, 7, 10.
    for (int k = 1; k <= nnode + 1; ++k) t.MPNDOF(k) = 3 * k - 2;
    t.MSC.resize(ndof);
    t.MEQNO.resize(ndof);
    t.MCDOF.resize(6);
    t.MPMCEQ.resize(7);
    t.CCOEF.resize(6);
    int equation = 0, constraint = 0;
    for (int d = 1; d <= ndof; ++d) {
        const bool prescribed = d <= 3 || d > ndof - 3;
        t.MSC(d) = prescribed ? 0 : 1;
        if (prescribed) {
            ++constraint;
            // Each constraint has a slave and no masters, so it takes one place and its pointer
            // equals its own number. With 9 dofs, dofs 1 to 3 and 7 to 9 become constraints 1 to
            // 6, and dofs 4 to 6 become equations 1 to 3.
            t.MPMCEQ(constraint) = constraint;
            t.MCDOF(constraint) = d;
            // The constant -1 makes RCOUP hold the coupling with its own sign: a stiffness k moved
            // to the right-hand side gives -k times -1 = k.
            t.CCOEF(constraint) = -1.0;
            t.MEQNO(d) = -constraint;
        } else {
            t.MEQNO(d) = ++equation;
        }
    }
    t.MPMCEQ(7) = 7;
    // Keeps one place even when a single element leaves no equations.
    t.MSKY.resize(std::max(equation, 1));
    t.IWORK.assign(6, 0);
    PRASS(t.MPNDOF, t.MPENOD, t.MENOD, t.MSC, t.MPMCEQ, t.MCDOF, LPU, t.SOLCTL, t.IWORK, t.MEQNO, t.MSKY, IERR);
    if (IERR != 0) {
        error_return("BUILDFEM", LPU);
        IERR = -1;
    }
}

void ELEMENTMAT(int iel, double L0, float /*g*/, float mass_ratio, std::span<const int> seggrp,
                std::span<const float> segprp, std::span<const float> axstif, int naxstif, const FArray<int>& BUOYDF,
                const FArray<float>& BUOYPR, const FArray<int>& IBUOY, const FArray<float>& RBUOY,
                std::span<const double, 3> X1, std::span<const double, 3> X2, int mass_option, std::span<double, 9> T,
                std::span<double, 36> K, std::span<double, 36> KT, std::span<double, 36> M, std::span<double> elm16,
                int /*nedof*/, int LPU, int& IERR) {
    IERR = 0;
    const auto word = [&](int i) { return seggrp[static_cast<std::size_t>(i - 1)]; };
    const auto prop = [&](int i) { return segprp[static_cast<std::size_t>(i - 1)]; };
    // A buoy number is taken only if this element is the one named in word 2 (first node) or word
    // 3 (second node); 0 means no buoy at that end.
    const int b1 = iel == word(2) ? word(11) : 0;
    const int b2 = iel == word(3) ? word(12) : 0;
    BARSTIFF(L0, seggrp, axstif, naxstif, X1, X2, elm16, K, LPU, IERR);
    if (IERR < 0) {
        error_return("ELEMENTMAT", LPU);
        IERR = -1;
        return;
    }
    ELMDIR(T, X1, X2);
    // KT is copied before the buoy terms go into K, so the tension recovery sees the bar's
    // stiffness alone.
    std::copy(K.begin(), K.end(), KT.begin());
    // Each pass turns one column of six; the transposition must follow, once all the columns are
    // in local axes.
    for (int c = 0; c < 6; ++c) ROWTRF(KT.subspan(static_cast<std::size_t>(6 * c)).first<6>(), T);
    TRANSQ(KT, 6);
    // vertical stiffness of the buoys at the element's ends, from their vertical-force tables
    const auto buoy_stiffness = [&](int b, float z, std::size_t place) {
        // No buoy counts as success, while a buoy number beyond either table makes ELEMENTMAT
        // fail.
        if (b <= 0) return true;
        if (b > IBUOY.size2() || b > RBUOY.size2() || IBUOY.size1() < 1) return false;
        int status = 0;
        const float k = BUOYSTF(z, IBUOY(1, b), RBUOY.column(b), LPU, status);
        K[place] += k;
        return status >= 0;
    };
    // Places 14 and 35, counted from 0, are the diagonal terms (3, 3) and (6, 6) of the 6 x 6
    // matrix, the vertical dofs of the two nodes.
    if (!buoy_stiffness(b1, static_cast<float>(-X1[2]), 14) || !buoy_stiffness(b2, static_cast<float>(X2[2]), 35)) {
        error_return("ELEMENTMAT", LPU);
        IERR = -1;
        return;
    }
    float F1 = 0.0f, F2 = 0.0f;
    int state = 0;
    WETFRC(X1, X2, 0.0, F1, F2, state);
    // Rounds nearly complete cases to whole ones before the mass is formed: state 1 with F1 =
    // 0.0005 becomes state 0 with both fractions 0, and state -1 with F2 = 0.9995 becomes state 2
    // with both 1.
    if (state == 1 && F1 < 0.001f) {
        state = 0;
        F1 = F2 = 0.0f;
    } else if (state == -1 && F2 > 0.999f) {
        state = 2;
        F1 = F2 = 1.0f;
    }
    if (mass_option == 1) {
        ELMCON(b1, b2, L0, prop(3), prop(11), prop(12), prop(13), BUOYDF, BUOYPR, mass_ratio, state, F1, F2, T, M);
    } else {
        ELMLUM(b1, b2, L0, prop(3), prop(11), prop(12), prop(13), BUOYDF, BUOYPR, mass_ratio, state, F1, F2, T, M);
    }
}

SeaBed sea_bed(const ElementModel& model) {
    SeaBed bed;
    bed.level = model.ENVPAR(7);
    // A parameter array with fewer than 10 values means a flat bed.
    bed.slope = model.ENVPAR.size() >= 10 ? model.ENVPAR(10) : 0.0f;
    const int last = model.NODCOR.size2();
    if (last < 1) return bed;
    bed.x0 = model.NODCOR(1, 1);
    bed.y0 = model.NODCOR(2, 1);
    const double dx = model.NODCOR(1, last) - bed.x0, dy = model.NODCOR(2, last) - bed.y0;
    const double h = std::sqrt(dx * dx + dy * dy);
    // Normalises the horizontal direction, so dx = 3, dy = 4 gives (0.6, 0.8); BOTSTIFF needs unit
    // length for its normal.
    if (h > 0.0) {
        bed.ex = dx / h;
        bed.ey = dy / h;
    } else {
        bed.slope = 0.0;  // no direction to rise in
    }
    return bed;
}

void BOTSTIFF(int iel, float kv, float ka, float kl, const SeaBed& bed, float Deq, SkylineTopology& t,
              const FArray<double>& NODCOR, std::span<double> SKYK, std::span<double> RCOUP, int LPU, int& IERR) {
    IERR = 0;
    const int n1 = t.MENOD(t.MPENOD(iel)), n2 = t.MENOD(t.MPENOD(iel) + 1);
    // the contact level above the bed under each node, measured vertically
    const double rise = std::tan(bed.slope);
    // With Deq = 0.4, level -100 and a rise of 0.1 over 50 along the line, contact is at 0.2 - 100
    // + 5 = -94.8, so a node at -95 touches and one at -94 does not.
    const auto contact = [&](int n) {
        return 0.5 * Deq + bed.level + rise * ((NODCOR(1, n) - bed.x0) * bed.ex + (NODCOR(2, n) - bed.y0) * bed.ey);
    };
    const bool in_contact[2] = {NODCOR(3, n1) < contact(n1), NODCOR(3, n2) < contact(n2)};
    if (!in_contact[0] && !in_contact[1]) return;
    // the bed's upward normal
    const double sn = std::sin(bed.slope), cn = std::cos(bed.slope);
    const double n[3] = {-sn * bed.ex, -sn * bed.ey, cn};
    const double d[3] = {NODCOR(1, n2) - NODCOR(1, n1), NODCOR(2, n2) - NODCOR(2, n1), NODCOR(3, n2) - NODCOR(3, n1)};
    const double L = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // the element's projection on the bed (on a flat bed the horizontal projection) and the direction
    // across it in the bed, of the same length
    const double dn = d[0] * n[0] + d[1] * n[1] + d[2] * n[2];
    // Removing the normal part of d leaves a in the bed; c is the cross product n x a, which has
    // the length of a because n is a unit vector perpendicular to it.
    const double a[3] = {d[0] - dn * n[0], d[1] - dn * n[1], d[2] - dn * n[2]};
    const double c[3] = {n[1] * a[2] - n[2] * a[1], n[2] * a[0] - n[0] * a[2], n[0] * a[1] - n[1] * a[0]};
    const double Lb = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    // Also prevents the divisions by Lb below from dividing by zero.
    if (L <= 0.0 || Lb <= 0.0) return;
    double S[36] = {};
    for (int node = 0; node < 2; ++node) {
        if (!in_contact[node]) continue;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                // Fills one 3 x 3 diagonal block per touching node, so the springs do not couple
                // the two nodes. Since a and c have length Lb, dividing their products by Lb
                // leaves one factor of length: a = (10, 0, 0) gives 0.5 ka 10 = 5 ka along x.
                S[6 * (3 * node + j) + 3 * node + i] =
                    kv * 0.5 * L * n[i] * n[j] + ka * 0.5 * a[i] * a[j] / Lb + kl * 0.5 * c[i] * c[j] / Lb;
            }
        }
    }
    ADDEM(S, t.CCOEF, t.SOLCTL, t.MPNDOF, t.MEQNO, t.MPENOD, t.MENOD, t.MPMCEQ, t.MCDOF, t.MSKY, iel, 6, LPU,
          t.SOLCTL(9), SKYK, RCOUP, t.IWORK, IERR);
    if (IERR < 0) {
        error_return("BOTSTIFF", LPU);
        IERR = -1;
    }
}

void BUILDSYS(const FArray<int>& ICTRL, SkylineTopology& t, ElementModel& model, const FArray<int>& IBUOY,
              const FArray<float>& RBUOY, LineSystem& s, int LPU, int& IERR) {
    IERR = 0;
    const int nel = ICTRL(69), neq = t.SOLCTL(11);
    const bool consistent = ICTRL(46) == 1;
    s.EMATK.resize(36, nel);
    s.EMATM.resize(36, nel);
    s.EMATT.resize(36, nel);
    s.ELM16.resize(16, nel);
    // Assigning zeros matters because the elements are added on top; a repeated call would
    // otherwise accumulate.
    s.SKYK.assign(static_cast<std::size_t>(t.SOLCTL(12)), 0.0);
    s.SKYM.assign(static_cast<std::size_t>(consistent ? t.SOLCTL(12) : neq), 0.0);
    s.RCOUP.assign(6 * static_cast<std::size_t>(neq), 0.0);
    const float g = model.ENVPAR(6), mass_ratio = model.ENVPAR(1) / model.ENVPAR(6);
    const bool bottom = ICTRL(72) == 0 && ICTRL(38) == 1;
    const SeaBed bed = sea_bed(model);
    for (int i = 1; i <= nel && IERR == 0; ++i) {
        const int seg = model.ELSEG(i);
        // AXPTR holds places counted from 1, closed by the next segment's start: 1 and 5 give four
        // values from offset 0.
        const int first = model.AXPTR(seg), count = model.AXPTR(seg + 1) - first;
        const auto axstif = model.AXSTIF.span().subspan(static_cast<std::size_t>(first - 1),
                                                        static_cast<std::size_t>(count));
        // Row 1 of ELGEO supplies the unstretched length, and rows 2 to 10 receive the direction
        // cosines.
        ELEMENTMAT(i, model.ELGEO(1, i), g, mass_ratio, model.SEGGRP.column(seg), model.SEGPRP.column(seg), axstif,
                   count, model.BUOYDF, model.BUOYPR, IBUOY, RBUOY, node_of(model.NODCOR, i),
                   node_of(model.NODCOR, i + 1), ICTRL(46), model.ELGEO.column(i).subspan(1).first<9>(),
                   s.EMATK.column(i).first<36>(), s.EMATT.column(i).first<36>(), s.EMATM.column(i).first<36>(),
                   s.ELM16.column(i), 6, LPU, IERR);
        if (IERR < 0) break;
        ADDEM(s.EMATK.column(i), t.CCOEF, t.SOLCTL, t.MPNDOF, t.MEQNO, t.MPENOD, t.MENOD, t.MPMCEQ, t.MCDOF, t.MSKY,
              i, 6, LPU, t.SOLCTL(9), s.SKYK, s.RCOUP, t.IWORK, IERR);
        if (IERR < 0) break;
        if (consistent) {
            // NSV = 0 adds the matrix only, so the right-hand side may be empty and no mass
            // coupling to the driven dofs is kept.
            ADDEM(s.EMATM.column(i), t.CCOEF, t.SOLCTL, t.MPNDOF, t.MEQNO, t.MPENOD, t.MENOD, t.MPMCEQ, t.MCDOF,
                  t.MSKY, i, 6, LPU, 0, s.SKYM, {}, t.IWORK, IERR);
        } else {
            // The lumped diagonal fills only the first six places of the element's column, and
            // SKYM is then a plain vector of NEQ values.
            ADDEV(s.EMATM.column(i).first(6), t.CCOEF, t.SOLCTL, t.MPNDOF, t.MEQNO, t.MPENOD, t.MENOD, t.MPMCEQ,
                  t.MCDOF, i, 6, LPU, s.SKYM, t.IWORK, IERR);
        }
        if (IERR < 0) break;
        if (bottom) {
            // diameter of the displaced volume per length
            const float Deq = std::sqrt(4.0f * model.SEGPRP(4, seg) / 3.1415927f);
            // These springs go straight into the system, so EMATK and EMATT stay without them. A
            // failure here ends the loop through its IERR condition.
            BOTSTIFF(i, model.ENVPAR(4), model.ENVPAR(8), model.ENVPAR(9), bed, Deq, t, model.NODCOR, s.SKYK,
                     s.RCOUP, LPU, IERR);
        }
    }
    if (IERR < 0) {
        error_return("BUILDSYS", LPU);
        IERR = -1;
    }
}

}  // namespace pelhor
