/*
 * Builds the mass of one bar element, either as six diagonal values or as a full 6 x 6 matrix,
 * from its geometry, its wet state and the buoys at its ends. ELMLUM and ELMCON take the fractions
 * and state code that WETFRC yields, so these must come from the same node order. Both start in
 * local axes, turn the result to global axes with T and only then add the added mass of buoys held
 * in global axes. The scale s comes last and so covers the buoys too. No state is kept between
 * calls.
 */
#include "linedynamics/element_mass.h"

#include <algorithm>
#include <cstddef>

namespace pelhor {

namespace {

std::size_t at6(int i, int j) { return static_cast<std::size_t>(6 * (j - 1) + i - 1); }
double t3(std::span<const double, 9> T, int i, int j) { return T[static_cast<std::size_t>(3 * (j - 1) + i - 1)]; }

// A buoy number that names a column of the buoy records.
bool buoy_in(int b, const FArray<int>& IBUOYM, const FArray<float>& RBUOYM) {
    // Rows 2 and 8 are the highest ones read from the two records, so one test of each covers
    // every later access; a number of 0 or beyond the columns counts as no buoy.
    return b > 0 && IBUOYM.in_range(2, b) && RBUOYM.in_range(8, b);
}

}  // namespace

void WETFRC(std::span<const double, 3> X1, std::span<const double, 3> X2, double level, float& F1, float& F2,
            int& ISTATE) {
    const double z1 = X1[2], z2 = X2[2];
    const double zmin = std::min(z1, z2), zmax = std::max(z1, z2);
    const double zmid = (zmin + zmax) * 0.5;
    const double d = level;
    float f_low = 0.0f, f_up = 0.0f;
    // The order of the tests keeps the divisors below positive: past this one the level is under
    // the upper node, so d >= zmid implies zmax > zmid. A level element lying exactly at the water
    // level counts as wholly wet.
    if (zmax <= d) {
        f_low = f_up = 1.0f;
        ISTATE = 2;
    } else if (zmin > d) {
        ISTATE = 0;
    } else if (d >= zmid) {
        f_low = 1.0f;
        // With ends at z = -3 and 1 and the level at 0, zmid is -1: the lower half is fully wet
        // and the upper half is (0 + 1) / (1 + 1) = 0.5 wet.
        f_up = static_cast<float>((d - zmid) / (zmax - zmid));
        ISTATE = 1;
    } else if (d > zmin) {
        f_low = static_cast<float>((d - zmin) / (zmid - zmin));
        ISTATE = 1;
    } else {
        ISTATE = 0;
    }
    if (z1 <= z2) {
        F1 = f_low;
        F2 = f_up;
    } else {
        F1 = f_up;
        F2 = f_low;
        // The fractions were found for the lower and upper half; when node 2 is the lower one they
        // change places and the sign records it.
        if (ISTATE == 1) ISTATE = -1;
    }
}

void ELMLUM(int b1, int b2, double L, float m, float ca_x, float ca_y, float ca_z, const FArray<int>& IBUOYM,
            const FArray<float>& RBUOYM, float s, int ISTATE, float F1, float F2, std::span<const double, 9> T,
            std::span<double> M) {
    const float h = static_cast<float>(L) * 0.5f;
    const float hm = m * h;
    const float w[2] = {h * F1, h * F2};
    const float ca[3] = {ca_x, ca_y, ca_z};
    for (int node = 0; node < 2; ++node) {
        // Each node carries half the element. With L = 10, m = 100, an added mass of 80 and F1 =
        // 1, F2 = 0.5, node 1 gets 400 + 500 = 900 and node 2 gets 200 + 500 = 700.
        for (int i = 0; i < 3; ++i) M[static_cast<std::size_t>(3 * node + i)] = w[node] * ca[i] + hm;
    }
    const bool b1_in = buoy_in(b1, IBUOYM, RBUOYM), b2_in = buoy_in(b2, IBUOYM, RBUOYM);
    // A buoy is wet or dry as a whole, following its node: in a crossing element only the buoy at
    // the lower node gets added mass.
    const bool b1_wet = ISTATE == 1 || ISTATE == 2, b2_wet = ISTATE == -1 || ISTATE == 2;
    const auto add_buoy = [&](int b, int node, bool added_mass) {
        for (int i = 0; i < 3; ++i) {
            M[static_cast<std::size_t>(3 * node + i)] += added_mass ? RBUOYM(6 + i, b) : RBUOYM(1, b);
        }
    };
    // The buoy's own mass is equal in all three directions, so turning the axes does not alter it
    // and it can go in here whatever the axis code.
    if (b1_in) add_buoy(b1, 0, false);
    if (b2_in) add_buoy(b2, 1, false);
    if (b1_in && IBUOYM(2, b1) == 2 && b1_wet) add_buoy(b1, 0, true);
    if (b2_in && IBUOYM(2, b2) == 2 && b2_wet) add_buoy(b2, 1, true);
    for (int node = 0; node < 2; ++node) {
        const auto p = static_cast<std::size_t>(3 * node);
        // Copied first, because M is overwritten in place while each global value needs all three
        // local ones.
        const double local[3] = {M[p], M[p + 1], M[p + 2]};
        if (local[0] == local[1] && local[1] == local[2]) continue;
        for (int j = 1; j <= 3; ++j) {
            double sum = 0.0;
            // For an axis at 45 degrees in the x-z plane, local values 500, 900, 900 give 0.5 *
            // 500 + 0.5 * 900 = 700 in x; the off-diagonal terms of the turned matrix are dropped.
            for (int i = 1; i <= 3; ++i) sum += t3(T, i, j) * t3(T, i, j) * local[i - 1];
            M[p + static_cast<std::size_t>(j - 1)] = sum;
        }
    }
    // Added mass given in global axes must wait until the turn is done, or T would mix its
    // components.
    if (b1_in && IBUOYM(2, b1) == 1 && b1_wet) add_buoy(b1, 0, true);
    if (b2_in && IBUOYM(2, b2) == 1 && b2_wet) add_buoy(b2, 1, true);
    if (s != 1.0f) DSCAL2(M, M, 6, 1, s);
}

void ELMCON(int b1, int b2, double L, float m, float ca_x, float ca_y, float ca_z, const FArray<int>& IBUOYM,
            const FArray<float>& RBUOYM, float s, int ISTATE, float F1, float F2, std::span<const double, 9> T,
            std::span<double, 36> M) {
    std::fill(M.begin(), M.end(), 0.0);
    // The structural part is 2g on the diagonal and g between the nodes: L = 12 and m = 100 give
    // 400 and 200, which sum to L m = 1200 per direction.
    const double g = L * m / 6.0;
    double alpha = 0.0, beta = 0.0, gamma = 0.0;
    if (ISTATE == 2) {
        alpha = 2.0, beta = 1.0, gamma = 2.0;
    } else if (ISTATE == 1 || ISTATE == -1) {
        // integrals of the products of the linear shape functions over the wet part
        const double q = ISTATE == 1 ? (F1 + F2) / 2.0 : 1.0 - (F1 + F2) / 2.0;
        const double a = 6.0 * q - 6.0 * q * q + 2.0 * q * q * q;
        const double b = 3.0 * q * q - 2.0 * q * q * q;
        const double c = 2.0 * q * q * q;
        if (ISTATE == 1) {
            alpha = a, beta = b, gamma = c;
        } else {
            // Here q is the dry share, measured from node 1, so the wet integrals are the
            // full-length values 2, 1, 2 less those of the dry part. In state 1 the share q is
            // wet: q = 0.75 gives 1.96875, 0.84375, 0.84375.
            alpha = 2.0 - a, beta = 1.0 - b, gamma = 2.0 - c;
        }
    }
    const float ca[3] = {ca_x, ca_y, ca_z};
    for (int i = 1; i <= 3; ++i) {
        const double H = L * ca[i - 1] / 6.0;
        // Only the upper triangle is filled; MTRIPL reads the rest by symmetry and returns the
        // full matrix.
        M[at6(i, i)] = 2.0 * g + H * alpha;
        M[at6(i, i + 3)] = g + H * beta;
        M[at6(i + 3, i + 3)] = 2.0 * g + H * gamma;
    }
    const bool b1_in = buoy_in(b1, IBUOYM, RBUOYM), b2_in = buoy_in(b2, IBUOYM, RBUOYM);
    const bool b1_wet = ISTATE == 1 || ISTATE == 2, b2_wet = ISTATE == -1 || ISTATE == 2;
    const auto add_buoy = [&](int b, int node, bool with_mass, bool added_mass) {
        for (int i = 1; i <= 3; ++i) {
            double& d = M[at6(3 * node + i, 3 * node + i)];
            if (with_mass) d += RBUOYM(1, b);
            if (added_mass) d += RBUOYM(5 + i, b);
        }
    };
    if (b1_in && IBUOYM(2, b1) == 2) add_buoy(b1, 0, true, b1_wet);
    if (b2_in && IBUOYM(2, b2) == 2) add_buoy(b2, 1, true, b2_wet);
    MTRIPL(M, T);
    if (b1_in && IBUOYM(2, b1) == 1) add_buoy(b1, 0, true, b1_wet);
    if (b2_in && IBUOYM(2, b2) == 1) add_buoy(b2, 1, true, b2_wet);
    if (s != 1.0f) DSCAL2(M, M, 36, 1, s);
}

void MTRIPL(std::span<double, 36> A, std::span<const double, 9> T) {
    // Reads below the diagonal are mirrored to the upper triangle, so the block coupling node 2 to
    // node 1 need not be filled beforehand.
    const auto a = [&](int i, int j) { return i <= j ? A[at6(i, j)] : A[at6(j, i)]; };
    double R[36];
    // each 3 x 3 block: T^T A_block T
    for (int bi = 0; bi < 2; ++bi) {
        for (int bj = 0; bj < 2; ++bj) {
            double C[3][3];  // A_block T
            for (int i = 1; i <= 3; ++i) {
                for (int j = 1; j <= 3; ++j) {
                    double sum = 0.0;
                    for (int k = 1; k <= 3; ++k) sum += a(3 * bi + i, 3 * bj + k) * t3(T, k, j);
                    C[i - 1][j - 1] = sum;
                }
            }
            for (int i = 1; i <= 3; ++i) {
                for (int j = 1; j <= 3; ++j) {
                    double sum = 0.0;
                    for (int k = 1; k <= 3; ++k) sum += t3(T, k, i) * C[k - 1][j - 1];
                    R[at6(3 * bi + i, 3 * bj + j)] = sum;
                }
            }
        }
    }
    // The result is gathered in R because every block product still reads the original A.
    std::copy(std::begin(R), std::end(R), A.begin());
}

void DSCAL2(std::span<const double> X, std::span<double> Y, int n, int k, double a) {
    if (n < 1 || k < 1) return;
    // The product is formed in size_t to avoid int overflow and is cut to the shorter span.
    const std::size_t count = std::min({static_cast<std::size_t>(n) * static_cast<std::size_t>(k), X.size(), Y.size()});
    for (std::size_t i = 0; i < count; ++i) Y[i] = a * X[i];
}

}  // namespace pelhor
