#include "cable/cable_loads.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "numerics/interpolation.h"

namespace pelhor {

BottomPlane bottom_plane(const std::array<float, 9>& botdat) {
    BottomPlane p;
    p.an = botdat[3];
    p.bn = botdat[4];
    p.cn = botdat[5];
    p.d = -(p.an * botdat[0] + p.bn * botdat[1] + p.cn * botdat[2]);
    p.bostif = botdat[6];
    p.redfac = botdat[7];
    return p;
}

namespace {

// Equation number of degree of freedom idof (1-based), 0 when it has none or is out of range.
int equation_of_dof(const FArray<int>& ieqn, int idof) {
    if (idof < 1 || idof > ieqn.size1() * ieqn.size2()) return 0;
    return ieqn((idof - 1) % 3 + 1, (idof - 1) / 3 + 1);
}

void add_residual(std::span<double> R, int eq, double value) {
    if (eq > 0 && static_cast<std::size_t>(eq) <= R.size()) R[static_cast<std::size_t>(eq - 1)] += value;
}

// Profile interpolation shared by the two- and three-column forms.
template <int NC>
void profile(std::span<const float> levels, const std::span<const float> (&cols)[NC], int n, float z,
             const float (&outside)[NC], int option_first, int option_last, float (&u)[NC]) {
    auto value = [&](int c, int i) { return cols[c][static_cast<std::size_t>(i - 1)]; };
    auto level = [&](int i) { return levels[static_cast<std::size_t>(i - 1)]; };
    // a count beyond the arrays given reads only what they hold
    for (const auto& col : cols) n = std::min(n, static_cast<int>(col.size()));
    n = std::min(n, static_cast<int>(levels.size()));
    if (n <= 0) {
        for (int c = 0; c < NC; ++c) u[c] = 0.0f;
        return;
    }
    if (n == 1) {
        for (int c = 0; c < NC; ++c) u[c] = value(c, 1);
        return;
    }
    int j = 0;
    TABLOC(levels, n, z, j);
    // z exactly at the last level lies in the table, not beyond it
    if (j == n && z == level(n)) j = n - 1;
    int i1 = j, option = 1;  // inside the table: the interval's straight line
    if (j == 0) {
        option = option_first;
        i1 = 1;
    } else if (j >= n) {
        option = option_last;
        i1 = n - 1;
    }
    if (option == 1) {
        for (int c = 0; c < NC; ++c)
            u[c] = LINIP2(level(i1), value(c, i1), level(i1 + 1), value(c, i1 + 1), z);
    } else if (option == 2) {
        const int end = j == 0 ? 1 : n;
        for (int c = 0; c < NC; ++c) u[c] = value(c, end);
    } else {
        for (int c = 0; c < NC; ++c) u[c] = outside[c];
    }
}

}  // namespace

void CURPR2(std::span<const float> levels, std::span<const float> c1, std::span<const float> c2, int n, float z,
            const float (&outside)[2], int option_first, int option_last, float (&u)[2]) {
    const std::span<const float> cols[2] = {c1, c2};
    profile<2>(levels, cols, n, z, outside, option_first, option_last, u);
}

void CURPR3(std::span<const float> levels, std::span<const float> c1, std::span<const float> c2,
            std::span<const float> c3, int n, float z, const float (&outside)[3], int option_first,
            int option_last, float (&u)[3]) {
    const std::span<const float> cols[3] = {c1, c2, c3};
    profile<3>(levels, cols, n, z, outside, option_first, option_last, u);
}

void CURR2D(const CableModel& m, float z, float (&u)[3]) {
    u[0] = u[1] = u[2] = 0.0f;
    if (z > 0.0f || m.ncur < 1) return;
    if (m.ncur == 1) {
        u[0] = m.cuxvel[0];
        u[1] = m.cuyvel[0];
        return;
    }
    const float outside[2] = {0.0f, 0.0f};
    float v[2];
    CURPR2(m.curlev, m.cuxvel, m.cuyvel, m.ncur, z, outside, 2, 2, v);
    u[0] = v[0];
    u[1] = v[1];
}

void CURR3D(const CableModel& m, float z, float (&u)[3]) {
    u[0] = u[1] = u[2] = 0.0f;
    if (z > 0.0f || m.ncur < 1) return;
    if (m.ncur == 1) {
        u[0] = m.cuxvel[0];
        u[1] = m.cuyvel[0];
        u[2] = m.cuzvel[0];
        return;
    }
    const float outside[3] = {0.0f, 0.0f, 0.0f};
    CURPR3(m.curlev, m.cuxvel, m.cuyvel, m.cuzvel, m.ncur, z, outside, 3, 3, u);
}

void ELQLOD(const float (&p1)[3], const float (&p2)[3], float w, float b, float cdn, float cdt, const float (&u)[3],
            float (&q)[3]) {
    float t[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const float len = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
    // coinciding ends have no chord direction: all the current counts as normal
    for (float& c : t) c = len > 0.0f ? c / len : 0.0f;
    const float vt = u[0] * t[0] + u[1] * t[1] + u[2] * t[2];
    float un[3] = {u[0] - vt * t[0], u[1] - vt * t[1], u[2] - vt * t[2]};
    const float unn = std::sqrt(un[0] * un[0] + un[1] * un[1] + un[2] * un[2]);
    const float z1 = p1[2], z2 = p2[2];
    float J;
    if (z1 * z2 < 0.0f) {
        J = z1 < 0.0f ? -z1 / (z2 - z1) : z2 / (z2 - z1);
    } else {
        // both ends on one side; an end exactly at the surface does not make a wet element dry
        J = z1 + z2 < 0.0f ? 1.0f : 0.0f;
    }
    const float tang = J * cdt * vt * std::fabs(vt);
    const float norm = J * cdn * unn;  // cdn |un|^2 along un/|un|
    for (int k = 0; k < 3; ++k) q[k] = tang * t[k] + norm * un[k];
    q[2] += J * b - w;
}

void ELLOAD(CableModel& m) {
    const BottomPlane plane = bottom_plane(m.botdat);
    for (int e = 1; e <= m.nel; ++e) {
        const int n1 = m.inod(1, e), n2 = m.inod(2, e);
        const int type = m.icrsmt[static_cast<std::size_t>(e - 1)];
        const float w = m.crsrec(1, type), b = m.crsrec(2, type), cdn = m.crsrec(3, type), cdt = m.crsrec(4, type);
        const float p1[3] = {static_cast<float>(m.coor(1, n1)), static_cast<float>(m.coor(2, n1)),
                             static_cast<float>(m.coor(3, n1))};
        const float p2[3] = {static_cast<float>(m.coor(1, n2)), static_cast<float>(m.coor(2, n2)),
                             static_cast<float>(m.coor(3, n2))};
        float u[3] = {0.0f, 0.0f, 0.0f};
        // A bed that shelters: while the load of touching elements is moved to their nodes (they lie on the
        // bed, not sagging into it), a touching element takes the drag of the part of its chord above the
        // bed only (the drag goes with the square of the speed).
        float exposed = 1.0f;
        const auto k = static_cast<std::size_t>(e - 1);
        // A touch-down element lying on the bed (neither laid from its end nor hanging, see CABSK3) is
        // sheltered as a touching one: with the whole drag it would jump from none, laid up to its far end,
        // to all of it on the bed.
        const bool lying_touchdown = m.laid_touchdown == 1 && k < m.bed_end.size() && m.bed_end[k] != 0 &&
                                     k < m.bed_laid.size() && m.bed_laid[k] == 0.0;
        if (m.bed_shelters == 1 && m.ibot > 0 && m.contact_factor < 1.0f && k < m.contact.size() &&
            (m.contact[k] == 1 || lying_touchdown)) {
            const double h1 = PLNDST(plane, p1[0], p1[1], p1[2]), h2 = PLNDST(plane, p2[0], p2[1], p2[2]);
            exposed = h1 > 0.0 && h2 > 0.0 ? 1.0f
                      : h1 <= 0.0 && h2 <= 0.0 ? 0.0f
                                               : static_cast<float>(std::max(h1, h2) / std::fabs(h2 - h1));
        }
        // an element laid on the bed and hanging from it takes the drag of its hanging part, by the length
        // the last solution laid on the bed
        if (m.bed_shelters == 1 && m.laid_touchdown == 1 && m.ibot > 0 && m.contact_factor < 1.0f &&
            k < m.bed_end.size() && m.bed_end[k] != 0 && k < m.bed_laid.size() && m.bed_laid[k] > 0.0)
            exposed = static_cast<float>(std::clamp(1.0 - m.bed_laid[k] / m.eleng[k], 0.0, 1.0));
        if (m.ncur > 0 && exposed > 0.0f) {
            float zm = 0.5f * (p1[2] + p2[2]);
            // an element crossing the surface with its middle in air still feels the surface current
            if (zm > 0.0f && p1[2] * p2[2] < 0.0f) zm = -0.001f;
            if (m.lcur == 1) {
                CURR2D(m, zm, u);
            } else if (m.lcur == 2) {
                CURR3D(m, zm, u);
            } else if (m.lcur == -1 && zm < 0.0f) {
                const auto i1 = static_cast<std::size_t>(n1 - 1), i2 = static_cast<std::size_t>(n2 - 1);
                u[0] = 0.5f * (m.cuxvel[i1] + m.cuxvel[i2]);
                u[1] = 0.5f * (m.cuyvel[i1] + m.cuyvel[i2]);
                u[2] = 0.5f * (m.cuzvel[i1] + m.cuzvel[i2]);
            }
        }
        for (float& c : u) c *= std::sqrt(exposed);
        float q[3];
        ELQLOD(p1, p2, w, b, cdn, cdt, u, q);
        for (int k = 0; k < 3; ++k) m.elload(k + 1, e) = q[k];
    }
}

double PLNDST(const BottomPlane& plane, double x, double y, double z) {
    const double an = plane.an, bn = plane.bn, cn = plane.cn;
    return (an * x + bn * y + cn * z + plane.d) / std::sqrt(an * an + bn * bn + cn * cn);
}

void BOTELM(CableModel& m, const BottomPlane& plane) {
    const bool laid = m.laid_touchdown == 1;
    const float reach = laid ? 0.0f : plane.redfac;
    auto touches = [&](int n) { return PLNDST(plane, m.coor(1, n), m.coor(2, n), m.coor(3, n)) <= reach; };
    const auto nel = static_cast<std::size_t>(std::max(m.nel, 0));
    std::vector<int> was;
    if (laid) {
        was = m.bed_end;
        m.bed_end.assign(nel, 0);
    }
    for (int e = 1; e <= m.nel; ++e) {
        int& flag = m.contact[static_cast<std::size_t>(e - 1)];
        if (flag != 0 && flag != 1) continue;
        const bool t1 = touches(m.inod(1, e)), t2 = touches(m.inod(2, e));
        if (!laid) {
            flag = t1 || t2 ? 1 : 0;
            continue;
        }
        flag = t1 && t2 ? 1 : 0;
        m.bed_end[static_cast<std::size_t>(e - 1)] = t1 == t2 ? 0 : (t1 ? 1 : 2);
    }
    if (!laid) return;
    // A touch-down element that last hung from its end on the bed, rising from it, leaves the bed before
    // that node: the lying element on the node's other side (the elements run along the line) is then the
    // touch-down one, from its far end, and the node is free to rise.
    for (std::size_t k = 0; k < nel; ++k) {
        const int end = m.bed_end[k];
        if (end == 0 || k >= was.size() || was[k] != end || k >= m.bed_laid.size() || !(m.bed_laid[k] < 0.0))
            continue;
        const std::size_t other = end == 1 ? k - 1 : k + 1;
        if ((end == 1 && k == 0) || other >= nel) continue;
        const int node = end == 1 ? m.inod(1, static_cast<int>(k) + 1) : m.inod(2, static_cast<int>(k) + 1);
        const int shared = end == 1 ? m.inod(2, static_cast<int>(other) + 1) : m.inod(1, static_cast<int>(other) + 1);
        if (shared != node || m.contact[other] != 1) continue;
        m.contact[other] = 0;
        m.bed_end[other] = end;
    }
}

bool contact_marks_hold(const CableModel& m, const BottomPlane& plane) {
    if (m.laid_touchdown != 1) return true;
    const auto risen = [&](int n) { return PLNDST(plane, m.coor(1, n), m.coor(2, n), m.coor(3, n)) > plane.redfac; };
    for (int e = 1; e <= m.nel; ++e) {
        const auto k = static_cast<std::size_t>(e - 1);
        if (k < m.contact.size() && m.contact[k] == 1 && (risen(m.inod(1, e)) || risen(m.inod(2, e)))) return false;
        // a touch-down element laid or lying from its end on the bed (not hanging free of it)
        const int end = k < m.bed_end.size() ? m.bed_end[k] : 0;
        if ((end == 1 || end == 2) && k < m.bed_laid.size() && m.bed_laid[k] >= 0.0 && risen(m.inod(end, e)))
            return false;
    }
    return true;
}

void BOTRED(CableModel& m, float fac, std::span<double> R) {
    for (int e = 1; e <= m.nel; ++e) {
        if (m.contact[static_cast<std::size_t>(e - 1)] <= 0) continue;
        const float half = m.eleng[static_cast<std::size_t>(e - 1)] * 0.5f * (1.0f - fac);
        for (int k = 1; k <= 3; ++k) {
            const float q = m.elload(k, e);
            const double V = q * half;
            add_residual(R, m.ieqn(k, m.inod(1, e)), V);
            add_residual(R, m.ieqn(k, m.inod(2, e)), V);
            m.elload(k, e) = q * fac;
        }
    }
}

void BOTSPR(const CableModel& m, const BottomPlane& plane, FArray<double>& K, std::span<double> R) {
    if (!(plane.bostif > 0.0f)) return;
    const double len = std::sqrt(double(plane.an) * plane.an + double(plane.bn) * plane.bn + double(plane.cn) * plane.cn);
    if (!(len > 0.0)) return;  // a plane needs a normal; without one every distance would divide by zero
    const double n[3] = {plane.an / len, plane.bn / len, plane.cn / len};
    const double k = plane.bostif;
    for (int node = 1; node <= m.nnod; ++node) {
        const double s = PLNDST(plane, m.coor(1, node), m.coor(2, node), m.coor(3, node));
        if (s > 0.0) continue;
        for (int a = 1; a <= 3; ++a) {
            const int i = m.ieqn(a, node);
            if (i <= 0) continue;
            add_residual(R, i, -s * k * n[a - 1]);
            for (int b = 1; b <= 3; ++b) {
                const int j = m.ieqn(b, node);
                // upper triangle of the band only, and never beyond the band the caller holds
                if (j < i || j - i + 1 > K.size2()) continue;
                K(i, j - i + 1) += k * n[a - 1] * n[b - 1];
            }
        }
    }
}

int TABSRC(std::span<const double> x_table, int np, double x) { return table_interval<double>(x_table, np, x); }

void TABDIF(std::span<const double> forces, std::span<const double> coords, int np, double x, double& force,
            double& slope) {
    if (np <= 1) {  // a single point: linear spring F1 (x - x1)
        slope = forces[0];
        force = slope * (x - coords[0]);
        return;
    }
    const int j = TABSRC(coords, np, x);
    const int i = j < 1 ? 1 : (j >= np ? np - 1 : j);
    const double x1 = coords[static_cast<std::size_t>(i - 1)], x2 = coords[static_cast<std::size_t>(i)];
    const double f1 = forces[static_cast<std::size_t>(i - 1)], f2 = forces[static_cast<std::size_t>(i)];
    // two points at one coordinate give a step, not a slope
    slope = x2 != x1 ? (f2 - f1) / (x2 - x1) : 0.0;
    force = f1 + slope * (x - x1);
}

void SPRFOR(const CableModel& m, FArray<double>& K, std::span<double> R) {
    for (int s = 1; s <= m.nspri; ++s) {
        const int idof = m.spring(1, s), type = m.spring(2, s);
        const int eq = equation_of_dof(m.ieqn, idof);
        if (eq <= 0) continue;
        const int np = m.sprtyp(1, type), first = m.sprtyp(2, type);
        const std::span<const double> table(m.sprtab);
        const auto forces = table.subspan(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(np));
        const auto coords = table.subspan(static_cast<std::size_t>(first - 1 + np), static_cast<std::size_t>(np));
        const double x = m.coor((idof - 1) % 3 + 1, (idof - 1) / 3 + 1);
        double F, slope;
        TABDIF(forces, coords, np, x, F, slope);
        add_residual(R, eq, F);
        K(eq, 1) += std::fabs(slope);
    }
}

void ADDFOR(const FArray<int>& ieqn, std::span<const int> forcdof, std::span<const double> force, int nforc,
            std::span<double> R) {
    // a count beyond the arrays given adds only the forces they hold
    const int n = std::min({nforc, static_cast<int>(forcdof.size()), static_cast<int>(force.size())});
    for (int i = 0; i < n; ++i)
        add_residual(R, equation_of_dof(ieqn, forcdof[static_cast<std::size_t>(i)]), force[static_cast<std::size_t>(i)]);
}

void BODLOD(float z, float W, float B, float cd, const float (&u)[3], float (&F)[3]) {
    F[0] = F[1] = 0.0f;
    if (z >= 0.0f) {
        F[2] = -W;
        return;
    }
    const float c = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    for (int k = 0; k < 3; ++k) F[k] = cd * c * u[k];  // cd c^2 along u/c; nothing without current
    F[2] += B - W;
}

void BODFOR(const CableModel& m, std::span<double> R) {
    for (int i = 1; i <= m.nbody; ++i) {
        const int node = m.body(1, i), type = m.body(2, i);
        const float z = static_cast<float>(m.coor(3, node));
        float u[3] = {0.0f, 0.0f, 0.0f};
        if (m.ncur > 0) {
            if (m.lcur == 1) {
                CURR2D(m, z, u);
            } else if (m.lcur == 2) {
                CURR3D(m, z, u);
            } else if (m.lcur == -1 && z < 0.0f) {
                const auto n = static_cast<std::size_t>(node - 1);
                u[0] = m.cuxvel[n];
                u[1] = m.cuyvel[n];
                u[2] = m.cuzvel[n];
            }
        }
        float F[3];
        BODLOD(z, m.bodtyp(1, type), m.bodtyp(2, type), m.bodtyp(3, type), u, F);
        for (int k = 1; k <= 3; ++k) add_residual(R, m.ieqn(k, node), F[k - 1]);
    }
}

}  // namespace pelhor
