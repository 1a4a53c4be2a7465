/*
 * Numbers the equations of an element model, lays out the skyline profile of its symmetric matrix,
 * and adds element matrices and vectors into that system while eliminating linear constraints.
 * PRASS must run first: it turns the status codes in MSC into signed numbers in MEQNO, profile
 * pointers in MSKY and counts in MCTRL, which ADDEM and ADDEV then read one element at a time. In
 * MEQNO a positive value is an equation, zero a dof that takes no part, and -j a dof governed by
 * constraint equation j. Errors go through LIBERR, and state between calls lives in the caller's
 * arrays.
 */
#include "linedynamics/skyline_assembly.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

// Upper limit on masters per constraint equation; PRASS reports a larger count as error 2, and
// equation_in refuses it again during assembly.
constexpr int MAX_MASTERS = 20;

// The tables use 1-based indices while spans start at 0, so index 1 maps to place 0.
std::size_t at(int i) { return static_cast<std::size_t>(i - 1); }
// The sign is tested before the conversion, because a negative count would become a huge unsigned
// value. With 1-based arrays this also checks the upper end of an index, but it lets 0 through, so
// callers test the lower end themselves.
bool fits(int count, std::size_t size) { return count >= 0 && static_cast<std::size_t>(count) <= size; }

// The equation numbers of element iel's dofs, node after node, into iwork. Returns their count, or -1
// when the element's node list, a node's dofs or the work list do not fit the arrays.
int gather(int iel, const FArray<int>& MCTRL, const FArray<int>& MPNDOF, const FArray<int>& MPENOD,
           const FArray<int>& MENOD, const FArray<int>& MEQNO, std::span<int> iwork) {
    const int nodes = MCTRL(1), ndof = MCTRL(3);
    // The list of element iel ends one place before the start of the next, so the pointer array
    // needs one entry more than there are elements.
    if (!MPENOD.in_range(iel + 1)) return -1;
    const int first = MPENOD(iel), last = MPENOD(iel + 1) - 1;
    if (first < 1 || last > static_cast<int>(MENOD.size())) return -1;
    int count = 0;
    for (int p = first; p <= last; ++p) {
        const int node = MENOD(p);
        if (node < 1 || node > nodes) return -1;
        const int d0 = MPNDOF(node), d1 = MPNDOF(node + 1) - 1;
        if (d0 < 1 || d1 > ndof) return -1;
        for (int d = d0; d <= d1; ++d) {
            // Tested before the write, so a work list that is too short gives -1 and is not
            // overrun.
            if (!fits(count + 1, iwork.size())) return -1;
            iwork[static_cast<std::size_t>(count++)] = MEQNO(d);
        }
    }
    return count;
}

// Places of the masters of constraint equation j in MCDOF and CCOEF: [first, last] (empty when none).
struct Masters {
    int first, last;
    int count() const { return last - first + 1; }
};
// The first place of an equation belongs to the constrained dof itself and the masters follow it.
// With MPMCEQ = 1, 4, 5, equation 1 has its masters in places 2 to 3, while equation 2 gives 5 to
// 4, a count of 0, which marks a prescribed dof.
Masters masters_of(int j, const FArray<int>& MPMCEQ) { return {MPMCEQ(j) + 1, MPMCEQ(j + 1) - 1}; }

// True when the constraint tables hold equation j and its places.
bool equation_in(int j, const FArray<int>& MCTRL, const FArray<int>& MPMCEQ, const FArray<int>& MCDOF,
                 const FArray<double>* CCOEF) {
    if (j < 1 || j > MCTRL(7) || !MPMCEQ.in_range(j + 1)) return false;
    const int first = MPMCEQ(j), last = MPMCEQ(j + 1) - 1;
    // last - first is the number of masters, since the first place is the constrained dof; last <
    // first would be an equation without even that place.
    if (first < 1 || last < first || last - first > MAX_MASTERS || !fits(last, MCDOF.size())) return false;
    return CCOEF == nullptr || fits(last, CCOEF->size());
}

}  // namespace

// Lowers IERR by one per call instead of setting a code, so a caller that carries on after an
// error ends with minus the number of errors found. The count changes even when LPU is not
// positive and nothing is printed.
void LIBERR(int code, int value1, int value2, int LPU, int& IERR) {
    IERR -= 1;
    if (LPU <= 0) return;
    const std::string in = fmt::X(5);
    std::string text[2];
    std::string detected = "Detected by subroutine PRASS, directly or indirectly";
    switch (code) {
        case 1: text[0] = "Illegal status code encountered for  d o f  no." + fmt::I(value1, 8); break;
        case 2:
            text[0] = "D o f  no." + fmt::I(value1, 8) + " is coupled to too many (=" + fmt::I(value2, 4) +
                      " master  d o f s";
            break;
        case 3: text[0] = "Illegal  d o f  (no.=" + fmt::I(value1, 8) + " ) is constrained"; break;
        case 4: text[0] = "D o f  no." + fmt::I(value1, 8) + " is constrained but not specified (in MSC)"; break;
        case 5: text[0] = "Control matrix  MPMCEQ  in error"; break;
        case 6: text[0] = "D o f  no." + fmt::I(value1, 8) + " is coupled to a specified  d o f"; break;
        case 7: text[0] = "Illegal or inconsistent no. of  d o f s (=" + fmt::I(value1, 8) + " )"; break;
        // The three codes share one text and differ in the routine named; 13 keeps the default,
        // PRASS.
        case 11:
        case 12:
        case 13:
            text[0] = "Inconsistent control information encountered";
            text[1] = "during assembly of element no." + fmt::I(value1, 8);
            if (code == 11) detected = "Detected by subroutine ADDEM";
            if (code == 12) detected = "Detected by subroutine ADDEV";
            break;
        case 17:
            text[0] = "Incorrect value of argument NSV (=" + fmt::I(value2, 8) + ")";
            text[1] = "when calling  ADDEM  for element " + fmt::I(value1, 8);
            detected.clear();
            break;
        default: text[0] = "Error code" + fmt::I(code, 8); detected.clear(); break;
    }
    for (int i = 0; i < 3; ++i) unit_write(LPU, "");
    unit_write(LPU, " *** ERROR return from a QEP library routine");
    unit_write(LPU, "");
    for (const std::string& line : text) {
        if (!line.empty()) unit_write(LPU, in + line);
    }
    if (!detected.empty()) {
        unit_write(LPU, "");
        unit_write(LPU, in + detected);
    }
}

// Checks the tables, numbers the equations, then derives the profile in three stages: the first
// row of each column, the diagonal pointers, and the highest column. Errors in the status codes
// and in the constraint equations are collected over their whole loop before returning, so one run
// reports several; the other checks return at once.
void PRASS(const FArray<int>& MPNDOF, const FArray<int>& MPENOD, const FArray<int>& MENOD, const FArray<int>& MSC,
           const FArray<int>& MPMCEQ, const FArray<int>& MCDOF, int LPU, FArray<int>& MCTRL, std::span<int> IWORK,
           FArray<int>& MEQNO, FArray<int>& MSKY, int& IERR) {
    IERR = 0;
    if (MCTRL.size() < 16) {
        LIBERR(7, 0, 0, LPU, IERR);
        return;
    }
    const int nodes = MCTRL(1), nel = MCTRL(2), ndof = MCTRL(3), ncon = MCTRL(7);
    // the counts must fit the arrays they index before anything is read through them
    if (nodes < 0 || !MPNDOF.in_range(nodes + 1)) {
        LIBERR(7, ndof, 0, LPU, IERR);
        return;
    }
    // MPNDOF(nodes + 1) points one past the last dof, so it has to agree with the dof count.
    if (MPNDOF(nodes + 1) != ndof + 1) {
        LIBERR(7, MPNDOF(nodes + 1) - 1, 0, LPU, IERR);
        return;
    }
    if (ndof < 0 || !fits(ndof, MSC.size()) || !fits(ndof, MEQNO.size())) {
        LIBERR(7, ndof, 0, LPU, IERR);
        return;
    }
    if (nel < 0 || !MPENOD.in_range(nel + 1) || ncon < 0 || (ncon > 0 && !MPMCEQ.in_range(ncon + 1))) {
        LIBERR(nel < 0 || !MPENOD.in_range(nel + 1) ? 13 : 5, nel, 0, LPU, IERR);
        return;
    }
    MCTRL(15) = MPENOD(nel + 1) - 1;

    int count[3] = {0, 0, 0};
    for (int d = 1; d <= ndof; ++d) {
        const int s = MSC(d);
        if (s < 0 || s > 2) {
            LIBERR(1, d, 0, LPU, IERR);
            continue;
        }
        ++count[s];
        // Zero is the default for status 0; the constraint loop below replaces it with -j where an
        // equation governs the dof, so this has to come first.
        if (s == 0) MEQNO(d) = 0;
    }
    if (IERR < 0) return;
    MCTRL(4) = count[1];
    MCTRL(5) = count[2];
    MCTRL(6) = count[0];
    // Status 0 dofs left once one is taken off for each constraint equation.
    MCTRL(8) = count[0] - ncon;
    MCTRL(11) = count[1] + count[2];
    MCTRL(16) = 0;

    int prescribed = 0, dependent = 0;
    for (int j = 1; j <= ncon; ++j) {
        const int first = MPMCEQ(j), nmast = MPMCEQ(j + 1) - MPMCEQ(j) - 1;
        if (first < 1 || !fits(first, MCDOF.size()) || !fits(MPMCEQ(j + 1) - 1, MCDOF.size())) {
            LIBERR(5, j, 0, LPU, IERR);
            continue;
        }
        const int slave = MCDOF(first);
        if (nmast > MAX_MASTERS) {
            LIBERR(2, slave, nmast, LPU, IERR);
            continue;
        }
        if (slave < 1 || slave > ndof) {
            LIBERR(3, slave, 0, LPU, IERR);
            continue;
        }
        // A constrained dof must have status 0, otherwise it would also receive an equation number
        // of its own below and lose the -j.
        if (MSC(slave) != 0) {
            LIBERR(4, slave, 0, LPU, IERR);
            continue;
        }
        MEQNO(slave) = -j;
        if (nmast == 0) {
            ++prescribed;
        } else if (nmast < 0) {
            LIBERR(5, j, 0, LPU, IERR);
        } else {
            for (int p = first + 1; p <= first + nmast; ++p) {
                const int master = MCDOF(p);
                // Masters must have status 1 or 2 and so get a positive equation number. The
                // profile loops below index MSKY with that number without testing it again.
                if (master < 1 || master > ndof || MSC(master) < 1) LIBERR(6, slave, 0, LPU, IERR);
            }
            ++dependent;
        }
    }
    if (IERR < 0) return;
    if (ncon > 0) MCTRL(16) = MPMCEQ(ncon + 1) - 1;
    MCTRL(9) = prescribed;
    MCTRL(10) = dependent;

    int next = 0;
    // Two sweeps put the status 1 dofs in equations 1 to MCTRL(4) and the status 2 dofs after
    // them. Statuses 1, 2, 1 give equations 1, 3, 2.
    for (int status = 1; status <= 2; ++status) {
        for (int d = 1; d <= ndof; ++d) {
            if (MSC(d) == status) MEQNO(d) = ++next;
        }
    }
    const int neq = MCTRL(11);
    MCTRL(12) = MCTRL(13) = MCTRL(14) = 0;
    // a model without equations has no profile
    if (neq == 0) return;
    if (!fits(neq, MSKY.size())) {
        LIBERR(7, neq, 0, LPU, IERR);
        return;
    }

    // first rows f(j), held in MSKY until the pointers replace them
    for (int i = 1; i <= neq; ++i) MSKY(i) = i;
    for (int iel = 1; iel <= nel; ++iel) {
        const int n = gather(iel, MCTRL, MPNDOF, MPENOD, MENOD, MEQNO, IWORK);
        if (n < 0) {
            LIBERR(13, iel, 0, LPU, IERR);
            return;
        }
        // m becomes the lowest equation the element touches, directly or through masters. The
        // columns of its equations must reach up to row m, because elimination couples the masters
        // with the element's other dofs. An element without equations leaves m at neq and changes
        // nothing.
        int m = neq;
        bool has_dependent = false;
        for (int k = 0; k < n; ++k) {
            const int e = IWORK[static_cast<std::size_t>(k)];
            if (e > 0) m = std::min(m, e);
            if (e < 0 && masters_of(-e, MPMCEQ).count() > 0) {
                has_dependent = true;
                const Masters ms = masters_of(-e, MPMCEQ);
                for (int p = ms.first; p <= ms.last; ++p) m = std::min(m, MEQNO(MCDOF(p)));
            }
        }
        for (int k = 0; k < n; ++k) {
            const int e = IWORK[static_cast<std::size_t>(k)];
            if (e > 0) MSKY(e) = std::min(MSKY(e), m);
        }
        if (!has_dependent) continue;
        for (int k = 0; k < n; ++k) {
            const int e = IWORK[static_cast<std::size_t>(k)];
            if (e >= 0) continue;
            // A prescribed dof has an empty master range, so the loop passes over it.
            const Masters ms = masters_of(-e, MPMCEQ);
            for (int p = ms.first; p <= ms.last; ++p) {
                const int q = MEQNO(MCDOF(p));
                MSKY(q) = std::min(MSKY(q), m);
            }
        }
    }
    MSKY(1) = 1;
    // Turns first rows into the address of each diagonal. It must run upwards: MSKY(j) on the
    // right is still a first row while MSKY(j - 1) is already a pointer. First rows 1, 1, 2 give
    // pointers 1, 3, 5, so the last one is also the length of the profile.
    for (int j = 2; j <= neq; ++j) MSKY(j) = MSKY(j - 1) + j - MSKY(j) + 1;
    MCTRL(12) = MSKY(neq);

    int height = 0, column = 0;
    // The search covers the status 1 equations alone; the height counts the diagonal, and the
    // first of equally high columns is kept.
    for (int j = 1; j <= MCTRL(4); ++j) {
        const int h = j == 1 ? 1 : MSKY(j) - MSKY(j - 1);
        if (h > height) height = h, column = j;
    }
    if (column == 0) return;
    MCTRL(13) = height;
    int dof = ndof;
    for (int d = 1; d <= ndof; ++d) {
        if (MEQNO(d) == column) {
            dof = d;
            break;
        }
    }
    int node = 0;
    for (int n = 1; n <= nodes; ++n) {
        // The last node that starts at or before the dof owns it, given ascending MPNDOF. With
        // starts 1, 4, 4, dof 4 belongs to node 3, as node 2 has no dofs.
        if (MPNDOF(n) <= dof) node = n;
    }
    MCTRL(14) = node;
}

// Adds the element matrix to SM, the right-hand-side terms of constrained dofs to RHS, or both, as
// NSV directs: 0 is the matrix alone, a positive value both, a negative value RHS alone. Magnitude
// 1 gathers the constant terms in one column; a larger one gives each prescribed dof its own
// column and must equal MCTRL(9). EM is stored by columns and must be full and symmetric, since
// the elimination reads both triangles. IERR is reset on entry, so it has to be tested after each
// element.
void ADDEM(std::span<const double> EM, const FArray<double>& CCOEF, const FArray<int>& MCTRL,
           const FArray<int>& MPNDOF, const FArray<int>& MEQNO, const FArray<int>& MPENOD, const FArray<int>& MENOD,
           const FArray<int>& MPMCEQ, const FArray<int>& MCDOF, const FArray<int>& MSKY, int IEL, int NEDOF, int LPU,
           int NSV, std::span<double> SM, std::span<double> RHS, std::span<int> IWORK, int& IERR) {
    IERR = 0;
    if (IEL < 1 || IEL > MCTRL(2)) {
        LIBERR(11, IEL, 0, LPU, IERR);
        return;
    }
    const int nsv_abs = NSV < 0 ? -NSV : NSV;
    if (nsv_abs >= 2 && NSV != MCTRL(9) && -NSV != MCTRL(9)) {
        LIBERR(17, IEL, NSV, LPU, IERR);
        return;
    }
    const int neq = MCTRL(11);
    const int columns = nsv_abs >= 2 ? nsv_abs : 1;
    const int n = gather(IEL, MCTRL, MPNDOF, MPENOD, MENOD, MEQNO, IWORK);
    // the element, its matrix and the system arrays must be what the profile was made for
    bool consistent = n == NEDOF && fits(NEDOF * NEDOF, EM.size()) && fits(neq, MSKY.size()) &&
                      (NSV < 0 || fits(MCTRL(12), SM.size())) &&
                      (NSV == 0 || static_cast<std::size_t>(neq) * static_cast<std::size_t>(columns) <= RHS.size());
    int nprescribed = 0, ndependent = 0;
    for (int k = 0; consistent && k < n; ++k) {
        const int e = IWORK[static_cast<std::size_t>(k)];
        if (e > neq) consistent = false;
        if (e >= 0) continue;
        if (!equation_in(-e, MCTRL, MPMCEQ, MCDOF, &CCOEF)) {
            consistent = false;
        } else if (masters_of(-e, MPMCEQ).count() == 0) {
            ++nprescribed;
        } else {
            ++ndependent;
        }
    }
    if (!consistent) {
        LIBERR(11, IEL, 0, LPU, IERR);
        return;
    }
    const auto em = [&](int r, int c) { return EM[static_cast<std::size_t>(NEDOF * (c - 1) + r - 1)]; };
    const auto eq = [&](int k) { return IWORK[static_cast<std::size_t>(k - 1)]; };
    // entry (i, j), i <= j, of the skyline matrix; false when the profile does not hold it
    const auto add = [&](int i, int j, double v) {
        // The diagonal of column j lies at MSKY(j) and the rows above it at lower addresses. With
        // pointers 1, 3, 5, entry (2, 3) lies at 4, but (1, 3) would fall on 3, the diagonal of
        // column 2, and is refused.
        const int place = MSKY(j) - (j - i);
        if (place <= (j > 1 ? MSKY(j - 1) : 0)) return false;
        SM[at(place)] += v;
        return true;
    };
    if (NSV >= 0) {
        for (int i = 1; i <= n; ++i) {
            // One triangle is enough here, because an off-diagonal pair shares a single place in
            // the profile.
            for (int k = 1; k <= i; ++k) {
                const int a = eq(k), b = eq(i);
                if (a > 0 && b > 0 && !add(std::min(a, b), std::max(a, b), em(k, i))) {
                    LIBERR(11, IEL, 0, LPU, IERR);
                    // Contributions added before the failure stay in SM.
                    return;
                }
            }
        }
    }
    // Without constrained dofs the element is finished. With one column per prescribed dof and no
    // matrix wanted, dependent dofs alone add nothing either.
    if (nprescribed + ndependent == 0 || (nprescribed == 0 && NSV < -1)) return;

    const auto rhs = [&](int e, int column) -> double& {
        return RHS[static_cast<std::size_t>(neq) * static_cast<std::size_t>(column - 1) + at(e)];
    };
    for (int s = 1; s <= n; ++s) {
        if (eq(s) >= 0) continue;
        const int j = -eq(s);
        const Masters mj = masters_of(j, MPMCEQ);
        if (NSV != 0) {
            // The coefficient in the equation's first place is its constant term: the value of a
            // prescribed dof, or the offset of a dependent one.
            const double c0 = CCOEF(MPMCEQ(j));
            int column = 0;
            if (nsv_abs == 1) {
                column = 1;
            } else if (mj.count() == 0) {
                // The column is the rank of equation j among those without masters. If equation 2
                // has masters and 1 and 3 do not, equation 3 goes to column 2. Dependent dofs keep
                // column 0 and are skipped.
                for (int jj = 1; jj <= j; ++jj) column += masters_of(jj, MPMCEQ).count() == 0 ? 1 : 0;
            }
            if (c0 != 0.0 && column > 0) {
                for (int r = 1; r <= n; ++r) {
                    const int e = eq(r);
                    if (e > 0) {
                        // The known part of the dof, stiffness times constant, moves to the
                        // right-hand side, hence the minus sign.
                        rhs(e, column) -= em(r, s) * c0;
                    } else if (e < 0) {
                        const Masters mr = masters_of(-e, MPMCEQ);
                        for (int p = mr.first; p <= mr.last; ++p) {
                            const int q = MEQNO(MCDOF(p));
                            // A dependent row has no equation, so its term passes to its masters,
                            // weighted by their coefficients.
                            if (q > 0) rhs(q, column) -= em(r, s) * c0 * CCOEF(p);
                        }
                    }
                }
            }
        }
        if (NSV < 0) continue;
        for (int p = mj.first; p <= mj.last; ++p) {
            const int q = MEQNO(MCDOF(p));
            const double cm = CCOEF(p);
            if (q <= 0) continue;
            for (int r = 1; r <= n; ++r) {
                const int e = eq(r);
                bool ok = true;
                if (e > 0) {
                    // On the diagonal the terms (r, s) and (s, r) land on the same place but r
                    // passes here once, hence the factor 2. For a matrix 4, -1, -1, 3 with dof 2 =
                    // 0.5 times dof 1, the entry becomes 4 + 2(-1)(0.5) + 0.25(3) = 3.75.
                    ok = add(std::min(e, q), std::max(e, q), em(r, s) * cm * (e == q ? 2.0 : 1.0));
                } else if (e < 0) {
                    const Masters mr = masters_of(-e, MPMCEQ);
                    for (int p2 = mr.first; ok && p2 <= mr.last; ++p2) {
                        const int q2 = MEQNO(MCDOF(p2));
                        // Both dofs are dependent here, and the loops meet each pair of them in
                        // both orders, so keeping q2 <= q fills the upper triangle once and needs
                        // no factor 2.
                        if (q2 > 0 && q2 <= q) ok = add(q2, q, em(r, s) * cm * CCOEF(p2));
                    }
                }
                if (!ok) {
                    LIBERR(11, IEL, 0, LPU, IERR);
                    return;
                }
            }
        }
    }
}

// Adds an element vector to RV, passing the load on a dependent dof to its masters by their
// coefficients: a load of 10 with coefficients 0.5 and 0.5 adds 5 to each. Loads on prescribed
// dofs and on dofs numbered zero are dropped, and constant terms play no part, as ADDEM handles
// them. The checks finish before the first addition, so a rejected element leaves RV unchanged.
void ADDEV(std::span<const double> EV, const FArray<double>& CCOEF, const FArray<int>& MCTRL,
           const FArray<int>& MPNDOF, const FArray<int>& MEQNO, const FArray<int>& MPENOD, const FArray<int>& MENOD,
           const FArray<int>& MPMCEQ, const FArray<int>& MCDOF, int IEL, int NEDOF, int LPU, std::span<double> RV,
           std::span<int> IWORK, int& IERR) {
    IERR = 0;
    // Stays -1 for an element number out of range, so the test below reports it as inconsistent.
    int n = -1;
    if (IEL >= 1 && IEL <= MCTRL(2)) n = gather(IEL, MCTRL, MPNDOF, MPENOD, MENOD, MEQNO, IWORK);
    bool consistent = n == NEDOF && fits(NEDOF, EV.size()) && fits(MCTRL(11), RV.size());
    for (int k = 0; consistent && k < n; ++k) {
        const int e = IWORK[static_cast<std::size_t>(k)];
        consistent = e <= MCTRL(11) && (e >= 0 || equation_in(-e, MCTRL, MPMCEQ, MCDOF, &CCOEF));
    }
    if (!consistent) {
        LIBERR(12, IEL, 0, LPU, IERR);
        return;
    }
    for (int k = 1; k <= n; ++k) {
        const int e = IWORK[at(k)];
        const double v = EV[at(k)];
        if (e > 0) {
            RV[at(e)] += v;
        } else if (e < 0) {
            const Masters m = masters_of(-e, MPMCEQ);
            for (int p = m.first; p <= m.last; ++p) {
                const int q = MEQNO(MCDOF(p));
                if (q > 0) RV[at(q)] += v * CCOEF(p);
            }
        }
    }
}

}  // namespace pelhor
