#include "cable/cable_solver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cable/band_solver.h"
#include "cable/cable_loads.h"
#include "cable/catenary_element.h"
#include "numerics/interpolation.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

constexpr double band_pivot_tolerance = 5e-10;
// Times an equilibrium whose bottom contact marks no longer hold is marked again and solved once more.
constexpr int max_contact_rounds = 3;

int nint(float v) { return static_cast<int>(std::lround(v)); }

std::span<double> first(std::vector<double>& v, int n) { return std::span<double>(v).first(static_cast<std::size_t>(n)); }

bool at_least(std::size_t have, int need) { return need <= 0 || have >= static_cast<std::size_t>(need); }

// The model's arrays against its counts, numbers and bandwidth: a mismatch would address outside them.
bool model_is_consistent(const CableModel& m) {
    if (m.nel < 0 || m.nnod < 0) return false;
    if (m.nnod > 0 && (m.coor.size1() != 3 || !at_least(m.coor.size2(), m.nnod))) return false;
    if (m.nel > 0 && (m.inod.size1() != 2 || !at_least(m.inod.size2(), m.nel))) return false;
    if (!at_least(m.icrsmt.size(), m.nel) || !at_least(m.eleng.size(), m.nel)) return false;
    const bool contact_used = m.ibot > 0 || m.load_reduction == 1;
    if (contact_used && !at_least(m.contact.size(), m.nel)) return false;
    if (m.nel > 0 && m.crsrec.size1() < 4) return false;
    const int ncrsmt = std::min(m.crsrec.size2(), static_cast<int>(m.ea.size()));
    if (m.nnod > 0 && (m.ieqn.size1() != 3 || !at_least(m.ieqn.size2(), m.nnod))) return false;
    if (m.neq < 0) return false;
    for (int n = 1; n <= m.nnod; ++n)
        for (int k = 1; k <= 3; ++k)
            if (m.ieqn(k, n) > m.neq) return false;
    for (int e = 1; e <= m.nel; ++e) {
        for (int j = 1; j <= 2; ++j)
            if (m.inod(j, e) < 1 || m.inod(j, e) > m.nnod) return false;
        const int t = m.icrsmt[static_cast<std::size_t>(e - 1)];
        if (t < 1 || t > ncrsmt) return false;
        // a cable without length or stiffness has no elastic catenary
        if (!(m.eleng[static_cast<std::size_t>(e - 1)] > 0.0f) || !(m.ea[static_cast<std::size_t>(t - 1)] > 0.0f))
            return false;
    }
    int band = 0;
    BANDWD(m.inod, m.nel, m.ieqn, 2, 6, band);
    // the bottom springs couple the three equations of every node, also of a node without elements
    if (m.ibot > 0)
        for (int n = 1; n <= m.nnod; ++n) {
            const int eqs[3] = {m.ieqn(1, n), m.ieqn(2, n), m.ieqn(3, n)};
            band = std::max(band, BANDEL(eqs));
        }
    // a band wider than the system holds nothing but would be allocated (neq by nband)
    if (m.nband < band || (m.neq > 0 && (m.nband < 1 || m.nband > m.neq))) return false;
    const int ndof = 3 * m.nnod;
    // arrays of items that the model does not have may be left empty
    if (m.nspri < 0 || (m.nspri > 0 && (m.spring.size1() != 2 || !at_least(m.spring.size2(), m.nspri))))
        return false;
    if (m.nsprit < 0 || (m.nsprit > 0 && (m.sprtyp.size1() != 2 || !at_least(m.sprtyp.size2(), m.nsprit))))
        return false;
    for (int s = 1; s <= m.nspri; ++s) {
        const int dof = m.spring(1, s), t = m.spring(2, s);
        if (dof < 1 || dof > ndof || t < 1 || t > m.nsprit) return false;
        const int np = m.sprtyp(1, t), firstv = m.sprtyp(2, t);
        // counted in 64 bits: a huge point count must not wrap round to a small need
        if (np < 1 || firstv < 1 ||
            static_cast<long long>(firstv) - 1 + 2LL * np > static_cast<long long>(m.sprtab.size()))
            return false;
    }
    if (m.nbody < 0 || (m.nbody > 0 && (m.body.size1() != 2 || !at_least(m.body.size2(), m.nbody)))) return false;
    if (m.nbtyp < 0 || (m.nbtyp > 0 && (m.bodtyp.size1() != 3 || !at_least(m.bodtyp.size2(), m.nbtyp))))
        return false;
    for (int b = 1; b <= m.nbody; ++b)
        if (m.body(1, b) < 1 || m.body(1, b) > m.nnod || m.body(2, b) < 1 || m.body(2, b) > m.nbtyp) return false;
    if (m.nforc < 0 || !at_least(m.forcdof.size(), m.nforc) || !at_least(m.force.size(), m.nforc)) return false;
    for (int f = 0; f < m.nforc; ++f)
        if (m.forcdof[static_cast<std::size_t>(f)] < 1 || m.forcdof[static_cast<std::size_t>(f)] > ndof) return false;
    if (m.ibot > 0 && m.botdat[3] == 0.0f && m.botdat[4] == 0.0f && m.botdat[5] == 0.0f) return false;
    return true;
}

// The current arrays must hold NCUR values for the columns the mode reads.
bool current_is_consistent(const CableModel& m) {
    if (m.lcur == 0) return true;
    if (m.lcur == -1 && m.ncur != m.nnod) return false;
    if (m.lcur != 1 && m.lcur != 2 && m.lcur != -1) return false;
    const bool z_column = m.lcur != 1;
    return at_least(m.cuxvel.size(), m.ncur) && at_least(m.cuyvel.size(), m.ncur) &&
           (!z_column || at_least(m.cuzvel.size(), m.ncur)) && (m.lcur == -1 || at_least(m.curlev.size(), m.ncur));
}

void error_text(const CableControl& c, const std::string& text) {
    if (c.print_unit > 0) unit_write(c.print_unit, " *** RUKA_CASANA: " + text);
}

// Model and result tables for print level 1 and higher on a positive print unit.
void print_model(const CableModel& m, int unit) {
    unit_write(unit, " Cable system data");
    unit_write(unit, " Elements" + fmt::I(m.nel, 6) + "   Nodes" + fmt::I(m.nnod, 6) + "   Equations" +
                         fmt::I(m.neq, 6) + "   Half bandwidth" + fmt::I(m.nband, 4));
    unit_write(unit, "  Node           x           y           z   Equations");
    for (int n = 1; n <= m.nnod; ++n)
        unit_write(unit, fmt::I(n, 6) + fmt::F(m.coor(1, n), 12, 3) + fmt::F(m.coor(2, n), 12, 3) +
                             fmt::F(m.coor(3, n), 12, 3) + fmt::I(m.ieqn(1, n), 6) + fmt::I(m.ieqn(2, n), 6) +
                             fmt::I(m.ieqn(3, n), 6));
}

void print_results(const CableModel& m, int unit, int iterations, int status) {
    unit_write(unit, " Cable equilibrium: status" + fmt::I(status, 3) + "   iterations" + fmt::I(iterations, 6));
    unit_write(unit, "  Node           x           y           z");
    for (int n = 1; n <= m.nnod; ++n)
        unit_write(unit, fmt::I(n, 6) + fmt::F(m.coor(1, n), 12, 3) + fmt::F(m.coor(2, n), 12, 3) +
                             fmt::F(m.coor(3, n), 12, 3));
    unit_write(unit, "  Element  Tension end 1 (N)  Tension end 2 (N)");
    for (int e = 1; e <= m.nel; ++e) {
        const double t1 = std::hypot(m.elforc(1, e), m.elforc(2, e), m.elforc(3, e));
        const double t2 = std::hypot(m.elforc(4, e), m.elforc(5, e), m.elforc(6, e));
        unit_write(unit, fmt::I(e, 9) + fmt::E(t1, 19, 6) + fmt::E(t2, 19, 6));
    }
}

}  // namespace

void DOFNUM(std::span<const int> codes, int ndof, std::span<int> ieqn, int& neq, int& nprescribed, int& nfixed) {
    neq = 0;
    nprescribed = 0;
    nfixed = 0;
    const int n = std::min({ndof, static_cast<int>(codes.size()), static_cast<int>(ieqn.size())});
    for (int i = 0; i < n; ++i) {
        const int code = codes[static_cast<std::size_t>(i)];
        int& eq = ieqn[static_cast<std::size_t>(i)];
        if (code == 0) {
            eq = ++neq;
        } else if (code == 1) {
            eq = 0;
            ++nfixed;
        } else if (code < 0) {
            eq = code;
            ++nprescribed;
        }
    }
}

void BANDWD(const FArray<int>& inod, int nel, const FArray<int>& ieqn, int nodes_per_element,
            int dofs_per_element, int& nband) {
    nband = 0;
    (void)dofs_per_element;  // three per node
    int nodes[2];
    int eqs[6];
    const int nn = std::clamp(nodes_per_element, 0, std::min(2, inod.size1()));
    const int last = std::min(nel, inod.size2());
    for (int e = 1; e <= last; ++e) {
        // a node outside the table of equation numbers has none (the driver refuses such a model)
        for (int j = 0; j < nn; ++j) nodes[j] = inod(j + 1, e);
        bool known = ieqn.size1() == 3;
        for (int j = 0; j < nn; ++j) known = known && nodes[j] >= 1 && nodes[j] <= ieqn.size2();
        if (!known) continue;
        ELEQN(std::span<const int>(nodes, static_cast<std::size_t>(nn)), ieqn,
              std::span<int>(eqs, static_cast<std::size_t>(3 * nn)));
        nband = std::max(nband, BANDEL(std::span<const int>(eqs, static_cast<std::size_t>(3 * nn))));
    }
}

float artificial_stiffness_factor(int ipred, float pred, int k, int maxit) {
    if (k <= 1) return 1.0f;
    if (ipred == 1 || ipred == 2) {
        // the power k^-pred or pred^-k is formed as exp(x); a decay law needs pred > 0, and an
        // exponent beyond +-20 gives 0 rather than an overflow
        if (!(pred > 0.0f)) return 0.0f;
        const double x = ipred == 1 ? -double(pred) * std::log(double(k)) : -double(k) * std::log(double(pred));
        return std::fabs(x) < 20.0 ? static_cast<float>(std::exp(x)) : 0.0f;
    }
    const double base = std::max(1.0 - double(k) / double(std::max(maxit, 1)), 0.0);
    const double f = (std::exp(std::pow(base, double(pred))) - 1.0) / (std::exp(1.0) - 1.0);
    if (std::isnan(f)) return 0.0f;
    return static_cast<float>(std::clamp(f, 0.0, 1.0));
}

float next_increment(float ds, int iterations, float dsmin, float dsmax) {
    if (iterations < 3 && ds < dsmax) return std::min(2.0f * ds, dsmax);
    if (iterations > 7 && ds > dsmin) return std::max(ds / 2.0f, dsmin);
    return ds;
}

void CABSK3(CableModel& m, float accuracy, int stiffness, FArray<double>& K, std::span<double> R, int print_unit,
            int& status) {
    status = 0;
    double KE[6][6] = {};
    // touch-down elements lie on the bed and hang from it while the touching ones lie on it
    const bool laid_ends = m.laid_touchdown == 1 && m.ibot > 0 && m.contact_factor < 1.0f;
    double n[3] = {0.0, 0.0, 1.0};
    const BottomPlane plane = bottom_plane(m.botdat);
    if (laid_ends) {
        const double len = std::sqrt(double(plane.an) * plane.an + double(plane.bn) * plane.bn + double(plane.cn) * plane.cn);
        n[0] = plane.an / len;
        n[1] = plane.bn / len;
        n[2] = plane.cn / len;
    }
    m.bed_laid.assign(static_cast<std::size_t>(std::max(m.nel, 0)), 0.0);
    for (int e = 1; e <= m.nel; ++e) {
        const auto k = static_cast<std::size_t>(e - 1);
        const int n1 = m.inod(1, e), n2 = m.inod(2, e);
        const int type = m.icrsmt[k];
        const double q[3] = {m.elload(1, e), m.elload(2, e), m.elload(3, e)};
        const double p1[3] = {m.coor(1, n1), m.coor(2, n1), m.coor(3, n1)};
        const double p2[3] = {m.coor(1, n2), m.coor(2, n2), m.coor(3, n2)};
        const double L = m.eleng[k], EA = m.ea[static_cast<std::size_t>(type - 1)];
        double F1[3], F2[3];
        int st = 0;
        const int on_bed = laid_ends && k < m.bed_end.size() ? m.bed_end[k] : 0;
        bool laid = false, lies = false;
        if (on_bed == 1 || on_bed == 2) {
            double KB[6][6] = {}, FA[3], FB[3];
            // The element lies on the bed itself, not on the plane its end has sunk to on the bed's springs:
            // from there, its far end held just off the bed by the line beyond would count as lying on the
            // bed, rise off it, and be laid below it again, iteration after iteration.
            const double* pe = on_bed == 1 ? p1 : p2;
            const double sunk = std::min(PLNDST(plane, pe[0], pe[1], pe[2]), 0.0);
            const double pa[3] = {pe[0] - sunk * n[0], pe[1] - sunk * n[1], pe[2] - sunk * n[2]};
            const int as = CATBED(q, L, EA, pa, on_bed == 1 ? p2 : p1, n, stiffness, KB, FA, FB, m.bed_laid[k]);
            laid = as == BED_LAID;
            lies = as == BED_LIES;
            if (as == BED_HANGS) m.bed_laid[k] = -1.0;
            if (laid) {
                // (A, B) is (end 1, end 2), or the other way round
                const int s = on_bed == 1 ? 0 : 3;
                for (int i = 0; i < 3; ++i) {
                    F1[i] = s == 0 ? FA[i] : FB[i];
                    F2[i] = s == 0 ? FB[i] : FA[i];
                }
                for (int i = 0; i < 6; ++i)
                    for (int j = 0; j < 6; ++j) KE[i][j] = KB[(i + s) % 6][(j + s) % 6];
            }
        }
        // A touch-down element free of the bed hangs as any other (its laid length -1 marks it, see
        // BOTELM). One whose upper end is not above the bed lies on it as a touching one, its load reduced,
        // but hands the bed the rest of its load normal to it: its end off the bed is then held by the
        // line beyond it alone, and rises where that lifts it.
        if (lies) {
            const double fac = m.contact_factor;
            const double qr[3] = {q[0] * fac, q[1] * fac, q[2] * fac};
            CAST3D(qr, p1, p2, stiffness, L, EA, accuracy, KE, F1, F2, print_unit, st);
            const double qn = q[0] * n[0] + q[1] * n[1] + q[2] * n[2];
            for (int i = 0; i < 3; ++i) {
                const double along = 0.5 * L * (1.0 - fac) * (q[i] - qn * n[i]);
                F1[i] -= along;
                F2[i] -= along;
            }
        } else if (!laid) {
            CAST3D(q, p1, p2, stiffness, L, EA, accuracy, KE, F1, F2, print_unit, st);
        }
        if (st != 0) {
            status = -1;
            return;
        }
        double fe[6];
        for (int k = 0; k < 3; ++k) {
            m.elforc(k + 1, e) = F1[k];
            m.elforc(k + 4, e) = F2[k];
            fe[k] = -F1[k];
            fe[k + 3] = -F2[k];
        }
        int eqs[6];
        for (int k = 1; k <= 3; ++k) {
            eqs[k - 1] = m.ieqn(k, n1);
            eqs[k + 2] = m.ieqn(k, n2);
        }
        if (stiffness == 1) {
            ADDBNF(K, R, eqs, KE, fe);
        } else {
            for (int a = 0; a < 6; ++a)
                if (eqs[a] > 0) R[static_cast<std::size_t>(eqs[a] - 1)] += fe[a];
        }
    }
}

void BCAFE3(CableModel& m, const CableControl& c, CableWork& w, bool incrementing, float tol, bool artificial,
            ArtificialStiffness& as, int limit, int& count, int& status) {
    status = 0;
    count = 0;
    const BottomPlane plane = bottom_plane(m.botdat);
    const bool residual_only = limit <= 0;
    const int iteration_limit = std::max(limit, 1);
    const int neq = m.neq;
    std::span<double> R = first(w.residual, neq);
    for (int k = 1; k <= iteration_limit; ++k) {
        if (incrementing) {
            std::copy_n(w.offset.begin(), neq, R.begin());
        } else {
            std::fill(R.begin(), R.end(), 0.0);
        }
        DZERO2(w.band.span(), neq, m.nband);
        ELLOAD(m);
        if (m.load_reduction == 1 || m.ibot > 1) BOTRED(m, m.contact_factor, R);
        int st = 0;
        CABSK3(m, c.accuracy, residual_only ? 0 : 1, w.band, R, c.print_unit, st);
        if (st != 0) {
            status = -1;
            return;
        }
        if (neq == 0) return;
        if (artificial && !residual_only) {
            if (k == 1 && as.astif <= 0.0f) as.astif = static_cast<float>(DIAGMN(w.band, neq));
            const float f = artificial_stiffness_factor(as.ipred, as.pred, k, as.maxit);
            ADDDIA(w.band, neq, double(as.astif) * (double(as.cofac) + double(as.vafac) * f));
        }
        if (m.ibot > 0) BOTSPR(m, plane, w.band, R);
        if (m.nspri > 0) SPRFOR(m, w.band, R);
        if (m.nforc > 0) ADDFOR(m.ieqn, m.forcdof, m.force, m.nforc, R);
        if (m.nbody > 0) BODFOR(m, R);
        ++count;
        if (residual_only) return;  // the caller wanted the residual only
        const double fnorm = VNORM(R, neq, c.inorm);
        BANGAU(w.band, R, band_pivot_tolerance, neq, m.nband, 1, 2, st);
        if (st != 0) {
            status = -1;
            return;
        }
        UPDCOR(m.coor, m.ieqn, m.nnod, R);
        const double dnorm = VNORM(R, neq, c.inorm);
        if ((c.icon == 1 ? dnorm : fnorm) <= tol) return;
    }
    status = 1;
    count = iteration_limit;
}

void CABSOL(CableModel& m, const CableControl& c, int pass, CableWork& w, int& iterations, int& status) {
    status = 0;
    iterations = 0;
    const int maxit = c.ipar[static_cast<std::size_t>(3 * pass)];
    const int idiag = c.ipar[static_cast<std::size_t>(3 * pass + 1)];
    const int incmet = c.ipar[static_cast<std::size_t>(3 * pass + 2)];
    const auto rp = [&](int i) { return c.rpar[static_cast<std::size_t>(5 * pass + i)]; };
    const auto ip = [&](int i) { return c.incpar[static_cast<std::size_t>(4 * pass + i)]; };
    float ds = ip(0);
    const float tolinc = ip(1);
    float dsmin = ip(2), dsmax = ip(3);

    // written so that a step that is not a number is raised to the smallest step like 0 is
    const auto at_least_smallest = [](float v) { return v >= 0.0001f ? v : 0.0001f; };
    int N = 1;
    if (incmet == 1 || incmet == 2) ds = std::min(at_least_smallest(ds), 1.0f);
    if (incmet == 1) {
        N = nint(1.0f / ds);
    } else if (incmet == 2) {
        // a lower bound of 0 would ask for endless increments; it is held at the smallest step
        dsmin = at_least_smallest(std::min(dsmin, ds));
        dsmax = std::max(dsmax, ds);
        N = nint(1.0f / dsmin);
    }
    if (m.neq == 0) N = 1;
    N = std::max(N, 1);

    const BottomPlane plane = bottom_plane(m.botdat);
    const int neq = m.neq;
    ArtificialStiffness as;
    as.maxit = std::max(maxit, 1);
    bool incrementing = false;
    float tol = c.tolnor;
    int count = 0;
    if (N > 1) {
        BCAFE3(m, c, w, false, tol, false, as, 0, count, status);
        if (status != 0) return;
        std::copy_n(w.residual.begin(), neq, w.initial_residual.begin());
        incrementing = true;
        tol = tolinc;
    }
    if (idiag > 0) {
        as.cofac = rp(0);
        as.vafac = rp(1);
        as.ipred = nint(rp(2));
        as.pred = rp(3);
        as.astif = rp(4);
    }
    float r = 1.0f;
    for (int i = 1; i <= N; ++i) {
        if (incmet == 1 && c.decreasing_factor == 1) {
            as.vafac = 0.0f;
            as.cofac = static_cast<float>(N - i) / static_cast<float>(N) * rp(0);
        }
        float step = ds;
        const float r_before = r;
        r -= ds;
        if (r <= 0.0f || i == N) {
            step = r_before;  // the last increment applies what is left
            incrementing = false;
            r = 0.0f;
            tol = c.tolnor;
        } else {
            for (int e = 0; e < neq; ++e) w.offset[static_cast<std::size_t>(e)] = -double(r) * w.initial_residual[static_cast<std::size_t>(e)];
        }
        const bool artificial = i <= idiag;
        if (m.ibot == 2) BOTELM(m, plane);
        BCAFE3(m, c, w, incrementing, tol, artificial, as, std::max(maxit, 1), count, status);
        if (status != 0) return;
        iterations += count;
        if (c.trace_mode != 0) w.trace.push_back({i, step, r, count});
        if (!incrementing) return;
        if (incmet == 2) ds = next_increment(ds, count, dsmin, dsmax);
    }
}

void RUKA_CASANA(CableModel& m, const CableControl& c, CableWork& w, int& iterations, int& status) {
    iterations = 0;  // also on a refusal: the caller adds it up
    if (m.ncur < 1) m.lcur = 0;
    if (m.lcur == 0) m.ncur = 0;
    if (!current_is_consistent(m)) {
        status = -2;
        error_text(c, "inconsistent current table");
        return;
    }
    status = 0;
    iterations = 0;
    if (!model_is_consistent(m)) {
        status = -3;
        error_text(c, "cable model arrays do not match their counts");
        return;
    }
    const auto neq = static_cast<std::size_t>(m.neq);
    if (w.residual.size() < neq) w.residual.resize(neq);
    if (w.offset.size() < neq) w.offset.resize(neq);
    if (w.initial_residual.size() < neq) w.initial_residual.resize(neq);
    if (w.band.size1() != m.neq || w.band.size2() < m.nband) w.band.resize(m.neq, std::max(m.nband, 1));
    if (m.elforc.size1() != 6 || m.elforc.size2() < m.nel) m.elforc.resize(6, m.nel);
    if (m.elload.size1() != 3 || m.elload.size2() < m.nel) m.elload.resize(3, m.nel);
    w.trace.clear();
    const bool printing = c.print_level >= 1 && c.print_unit > 0;
    if (printing) print_model(m, c.print_unit);

    const int passes = m.ibot == 3 ? 2 : 1;
    for (int p = 0; p < passes; ++p) {
        if (p == 1) BOTELM(m, bottom_plane(m.botdat));
        int count = 0;
        CABSOL(m, c, p, w, count, status);
        if (status != 0) {
            error_text(c, status > 0 ? "no convergence within the iteration limit of an increment"
                                     : "element iteration or band solution failed");
            break;
        }
        iterations += count;
    }
    // The contact marks hold within an increment: where the equilibrium has lifted a lying element's end
    // off the bed, the elements are marked again from it and the last pass solved once more; an
    // equilibrium whose marks still disagree with it is none.
    if (status == 0 && m.ibot == 2 && m.laid_touchdown == 1 && m.contact_factor < 1.0f) {
        const BottomPlane plane = bottom_plane(m.botdat);
        for (int round = 0; round < max_contact_rounds && status == 0 && !contact_marks_hold(m, plane); ++round) {
            int count = 0;
            CABSOL(m, c, passes - 1, w, count, status);
            iterations += count;
        }
        if (status == 0 && !contact_marks_hold(m, plane)) status = 1;
        if (status != 0)
            error_text(c, status > 0 ? "the bottom contact does not settle"
                                     : "element iteration or band solution failed");
    }
    if (printing) print_results(m, c.print_unit, iterations, status);
}

}  // namespace pelhor
