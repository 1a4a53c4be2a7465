#include "mooring/optimum_tensions.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "linestatics/line_geometry.h"
#include "model/error_reporter.h"
#include "model/line_characteristic.h"
#include "model/long_term_store.h"
#include "model/system_data.h"
#include "mooring/characteristic_tables.h"
#include "numerics/geometry.h"
#include "response/response_dialogue.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

using fmt::E;
using fmt::F;
using fmt::I;
using fmt::X;
using Column = std::array<float, 3>;

constexpr float kPi = 3.1415927f;
constexpr float kDeg = 180.0f / kPi;
constexpr int kTrialLimit = 200;
constexpr int kStepLimit = 300;
// An exchange that unloads the most loaded line by less than this is not worth a step (N).
constexpr float kSmallestStep = -1000.0f;

// A line whose line of action passes the vessel origin closer than this part of its fairlead's
// distance is radial: the rest of its moment arm is what the fairlead's written digits and the line's
// direction leave, no moment the line can make (a thousandth: 0.06 deg off the radial direction).
constexpr float kRadial = 1.0e-3f;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The moment arm x sin a - y cos a of a pull along (c, s) = (cos a, sin a) from the fairlead (x, y),
// 0 for a radial line.
float moment_arm(float c, float s, float x, float y) {
    const float arm = s * x - c * y;
    return std::fabs(arm) <= kRadial * std::hypot(x, y) ? 0.0f : arm;
}

// The horizontal tension of line l's present pull. The stored horizontal tension belongs to the line's
// total tension as long as the vessel stays where the line was placed or adjusted; a move of the vessel
// updates only the total, and then the characteristic gives the horizontal tension of the present total.
float present_horizontal(int l, const UnitList& units) {
    MooringDat& md = MOORING_DAT;
    float total = 0.0f, distance = 0.0f;
    total_at_horizontal(l, md.state_tx(l), total, distance, units, 0);
    // the characteristic's table reproduces a line's own total to a part in ten thousand or better
    if (std::fabs(total - md.tens(l)) <= 1.0e-3f * std::fabs(md.tens(l))) return md.state_tx(l);
    return horizontal_at_tension(l, md.tens(l), units);
}

// "** CANNOT FIND A SOLUTION **", with the reason where one is known.
void cannot_find(int unit, const std::string& reason = "") {
    std::vector<std::string> text{"", "** CANNOT FIND A SOLUTION **"};
    if (!reason.empty()) text.push_back(reason);
    response::write_lines(unit, text);
    response::pause();
}

// The highest horizontal tension line l may be given: that of the last point of its characteristic
// table, or, where the line's breaking strength is lower than the table's last tension, the highest
// whose total tension stays within the breaking strength (0 without a table). Beyond the table no
// distance belongs to a tension, so no winch run can be given for it.
float highest_horizontal(int l, const UnitList& units) {
    const LevelOneTables tb = level_one_tables(l);
    if (tb.points < 1) return 0.0f;
    const std::size_t last = at(tb.points - 1);
    const float top = tb.horizontal[last], strength = MOORING_DAT.brklin(l);
    if (!(strength > 0.0f) || strength >= tb.tension[last]) return top;
    // the table's interpolation from tension to horizontal tension and back does not return exactly the
    // tension it started from: the largest horizontal tension whose total is within the strength is sought
    float lo = 0.0f, hi = top;
    for (int i = 0; i < 60 && hi - lo > 1.0e-6f * top; ++i) {
        const float mid = 0.5f * (lo + hi);
        float total = 0.0f, distance = 0.0f;
        total_at_horizontal(l, mid, total, distance, units, 0);
        (total <= strength ? lo : hi) = mid;
    }
    return lo;
}

// A column (or right-hand side) in double, its moment row over `length` (m; at least 1).
using Wide = std::array<double, 3>;
Wide widened(const Column& c, float length) {
    return {c[0], c[1], c[2] / static_cast<double>(std::max(length, 1.0f))};
}

double det_wide(const Wide& a, const Wide& b, const Wide& c) {
    return a[0] * (b[1] * c[2] - b[2] * c[1]) - b[0] * (a[1] * c[2] - a[2] * c[1]) + c[0] * (a[1] * b[2] - a[2] * b[1]);
}

// A set of at most three adjustable lines above the minimum: their places in the line list (-1 for
// none), their increments above the minimum (N), the sum and the largest of these.
struct LeastSet {
    std::array<int, 3> line{-1, -1, -1};
    std::array<double, 3> x{};
    double sum = HUGE_VAL, largest = HUGE_VAL;
};

// The increments x >= 0, none above its line's bound, of at most three of the candidate lines that
// balance r (force x, force y, yaw moment; N and Nm) with their columns, the moment row over `length`,
// every other line at the minimum. The balance has three rows, so where any increments balance without
// bounds, increments of at most three lines do (a corner of the set of balancing increments), and the
// least sum lies at such a corner: every triple, pair and single line is tried, and of those that
// balance within their bounds the least sum of increments is taken (the least sum of tensions), of
// equal sums the least largest. With the bounds, the least may instead hold lines at their bounds:
// `least_bounded` finds it. Triples that leave their balance undetermined (radial lines, lines through
// one point) hold nothing their pairs do not, and are left out. False when no such set balances.
bool least_increments(std::span<const Column> column, std::span<const int> candidates, std::span<const float> bound,
                      const Column& r, float length, LeastSet& least) {
    using D3 = Wide;  // the columns and r, the moment row over length
    const auto scaled = [&](int k) { return widened(column[at(k)], length); };
    const D3 rs = widened(r, length);
    const auto norm = [](const D3& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); };
    const double rsize = norm(rs);
    bool found = false;
    // a set is taken when its increments are admissible, balance every row, and are less than the least so far
    const auto offer = [&](const std::array<int, 3>& set, const std::array<double, 3>& x, std::size_t size) {
        std::array<double, 3> y{};
        D3 rest = rs;
        double total = 0.0, largest = 0.0;
        for (std::size_t j = 0; j < size; ++j) {
            // an increment of rounding below 0 is the line at the minimum
            if (x[j] < -(1.0e-6 * rsize + 1.0)) return;
            y[j] = std::max(x[j], 0.0);
            if (y[j] > static_cast<double>(bound[at(set[j])])) return;
            total += y[j];
            largest = std::max(largest, y[j]);
            const D3 c = scaled(set[j]);
            for (std::size_t i = 0; i < 3; ++i) rest[i] -= c[i] * y[j];
        }
        const double tolerance = 1.0e-6 * (rsize + total) + 1.0;
        if (std::fabs(rest[0]) > tolerance || std::fabs(rest[1]) > tolerance || std::fabs(rest[2]) > tolerance) return;
        // sums that differ by no more than the rounding of the columns are equal
        const double tie = 1.0e-5 * std::max(total, found ? least.sum : 0.0) + 1.0;
        if (found && (total > least.sum + tie || (total >= least.sum - tie && largest >= least.largest - tie))) return;
        found = true;
        least.line = {-1, -1, -1};
        least.x = {};
        for (std::size_t j = 0; j < size; ++j) {
            least.line[j] = set[j];
            least.x[j] = y[j];
        }
        least.sum = total;
        least.largest = largest;
    };
    // the moment row weighs little against the force rows where a pair or single line cannot meet
    // all three: what they miss is then left on the moment
    constexpr double w = 1.0e-3;
    const std::size_t m = candidates.size();
    for (std::size_t i = 0; i < m; ++i) {
        const int ki = candidates[i];
        const D3 a = scaled(ki);
        const double aa = a[0] * a[0] + a[1] * a[1] + w * w * a[2] * a[2];
        if (aa > 0.0) offer({ki, -1, -1}, {(a[0] * rs[0] + a[1] * rs[1] + w * w * a[2] * rs[2]) / aa, 0.0, 0.0}, 1);
        for (std::size_t j = i + 1; j < m; ++j) {
            const int kj = candidates[j];
            const D3 b = scaled(kj);
            // the weighted least squares of the three rows: the normal equations of the pair
            const double ab = a[0] * b[0] + a[1] * b[1] + w * w * a[2] * b[2];
            const double bb = b[0] * b[0] + b[1] * b[1] + w * w * b[2] * b[2];
            const double ar = a[0] * rs[0] + a[1] * rs[1] + w * w * a[2] * rs[2];
            const double br = b[0] * rs[0] + b[1] * rs[1] + w * w * b[2] * rs[2];
            const double g = aa * bb - ab * ab;
            if (g > 1.0e-12 * aa * bb) offer({ki, kj, -1}, {(ar * bb - br * ab) / g, (br * aa - ar * ab) / g, 0.0}, 2);
            for (std::size_t k = j + 1; k < m; ++k) {
                const int kk = candidates[k];
                const D3 c = scaled(kk);
                const double d = det_wide(a, b, c);
                if (std::fabs(d) <= 1.0e-6 * norm(a) * norm(b) * norm(c)) continue;
                offer({ki, kj, kk}, {det_wide(rs, b, c) / d, det_wide(a, rs, c) / d, det_wide(a, b, rs) / d}, 3);
            }
        }
    }
    return found;
}

// The least sum of increments x of the candidate lines, 0 <= x <= bound (no bound when `bounded` is
// false), that balances r with their columns, the moment row over `length`: a linear programme of three
// rows, solved by the simplex method for bounded variables (phase 1 from artificial variables on the
// rows, then the sum; Bland's rule, the lowest index entering and leaving, so that no basis repeats).
// x: per line position (N), 0 for lines that are no candidates; sum: their sum. False when nothing
// balances within the bounds.
bool least_bounded(std::span<const Column> column, std::span<const int> candidates, std::span<const float> bound,
                   const Column& r, float length, bool bounded, std::vector<double>& x, double& sum) {
    const std::size_t m = candidates.size(), cols = m + 3;
    const Wide rs = widened(r, length);
    // in units of the force to balance, every entry of the problem is of order 1
    const double scale = std::max({std::fabs(rs[0]), std::fabs(rs[1]), std::fabs(rs[2]), 1.0});
    constexpr double kEps = 1.0e-9;
    // tableau columns B^-1 A (the artificial variables last), their bounds and costs; per variable 0 at
    // its lower bound, 1 at its upper, 2 in the basis
    std::vector<Wide> t(cols);
    std::vector<double> upper(cols, HUGE_VAL), cost(cols, 0.0);
    std::vector<int> state(cols, 0);
    std::array<std::size_t, 3> basis{m, m + 1, m + 2};
    Wide beta{};
    for (std::size_t i = 0; i < 3; ++i) {
        const double sign = rs[i] < 0.0 ? -1.0 : 1.0;
        beta[i] = std::fabs(rs[i]) / scale;
        for (std::size_t j = 0; j < m; ++j) t[j][i] = sign * widened(column[at(candidates[j])], length)[i];
        t[m + i] = {};
        t[m + i][i] = 1.0;
        state[m + i] = 2;
    }
    for (std::size_t j = 0; j < m; ++j)
        if (bounded) upper[j] = std::max(static_cast<double>(bound[at(candidates[j])]), 0.0) / scale;
    const auto simplex = [&]() {
        for (std::size_t iteration = 0; iteration < 50 * cols + 100; ++iteration) {
            std::size_t enter = cols;
            for (std::size_t j = 0; j < cols && enter == cols; ++j) {
                if (state[j] == 2) continue;
                double d = cost[j];
                for (std::size_t i = 0; i < 3; ++i) d -= cost[basis[i]] * t[j][i];
                if ((state[j] == 0 && d < -kEps && upper[j] > 0.0) || (state[j] == 1 && d > kEps)) enter = j;
            }
            if (enter == cols) return true;
            const double direction = state[enter] == 0 ? 1.0 : -1.0;
            double step = upper[enter];
            std::size_t leave = 3;
            int leaves_at = 0;
            for (std::size_t i = 0; i < 3; ++i) {
                const double alpha = direction * t[enter][i];
                double limit = HUGE_VAL;
                int at_bound = 0;
                if (alpha > kEps) {
                    limit = beta[i] / alpha;
                } else if (alpha < -kEps && std::isfinite(upper[basis[i]])) {
                    limit = (upper[basis[i]] - beta[i]) / -alpha;
                    at_bound = 1;
                }
                limit = std::max(limit, 0.0);
                if (limit < step || (limit == step && leave < 3 && basis[i] < basis[leave])) {
                    step = limit;
                    leave = i;
                    leaves_at = at_bound;
                }
            }
            // the sum is bounded below by 0, the artificial variables by their bounds: no ray is endless
            if (!std::isfinite(step)) return false;
            for (std::size_t i = 0; i < 3; ++i) beta[i] -= direction * step * t[enter][i];
            if (leave == 3) {
                state[enter] = 1 - state[enter];
                continue;
            }
            state[basis[leave]] = leaves_at;
            beta[leave] = state[enter] == 0 ? step : upper[enter] - step;
            basis[leave] = enter;
            state[enter] = 2;
            const Wide pivot = t[enter];
            for (Wide& c : t) {
                const double f = c[leave] / pivot[leave];
                for (std::size_t i = 0; i < 3; ++i) c[i] = i == leave ? f : c[i] - f * pivot[i];
            }
        }
        return false;
    };
    const auto value = [&](std::size_t j) {
        if (state[j] == 1) return upper[j];
        if (state[j] == 2)
            for (std::size_t i = 0; i < 3; ++i)
                if (basis[i] == j) return std::max(beta[i], 0.0);
        return 0.0;
    };
    // phase 1: the artificial variables driven out
    for (std::size_t i = 0; i < 3; ++i) cost[m + i] = 1.0;
    if (!simplex()) return false;
    double missing = 0.0, total = 0.0;
    for (std::size_t j = 0; j < m; ++j) total += value(j);
    for (std::size_t i = 0; i < 3; ++i) missing += value(m + i);
    if (missing > 1.0e-6 * (1.0 + total)) return false;
    // phase 2: the least sum, the artificial variables held at 0
    for (std::size_t i = 0; i < 3; ++i) {
        cost[m + i] = 0.0;
        upper[m + i] = 0.0;
    }
    for (std::size_t j = 0; j < m; ++j) cost[j] = 1.0;
    if (!simplex()) return false;
    // the balance checked as least_increments checks its sets
    x.assign(x.size(), 0.0);
    Wide rest = rs;
    sum = 0.0;
    for (std::size_t j = 0; j < m; ++j) {
        const double v = value(j) * scale;
        x[at(candidates[j])] = v;
        sum += v;
        const Wide c = widened(column[at(candidates[j])], length);
        for (std::size_t i = 0; i < 3; ++i) rest[i] -= c[i] * v;
    }
    const double rsize = std::sqrt(rs[0] * rs[0] + rs[1] * rs[1] + rs[2] * rs[2]);
    const double tolerance = 1.0e-6 * (rsize + sum) + 1.0;
    return std::fabs(rest[0]) <= tolerance && std::fabs(rest[1]) <= tolerance && std::fabs(rest[2]) <= tolerance;
}

}  // namespace

float det3(const Column& a, const Column& b, const Column& c) {
    return a[0] * (b[1] * c[2] - b[2] * c[1]) - b[0] * (a[1] * c[2] - a[2] * c[1]) +
           c[0] * (a[1] * b[2] - a[2] * b[1]);
}

bool singular3(float d, const Column& a, const Column& b, const Column& c) {
    float largest = 0.0f;
    for (const Column* v : {&a, &b, &c})
        for (const float e : *v) largest = std::max(largest, std::fabs(e));
    return std::fabs(d) <= 1.0e-6f * largest * largest * largest;
}

bool solve3(const Column& a, const Column& b, const Column& c, const Column& r, Column& x) {
    const float d = det3(a, b, c);
    // a near-singular basis would give huge, meaningless tensions: it is no solution
    if (singular3(d, a, b, c)) return false;
    x = {det3(r, b, c) / d, det3(a, r, c) / d, det3(a, b, r) / d};
    return true;
}

bool undetermined3(const Column& a, const Column& b, const Column& c) {
    // every entry is at most 1 in size: a determinant this small holds nothing but the 1e-6 the
    // directions carry and rounding, and would ask for tensions some ten thousand times the force
    return std::fabs(det3(a, b, c)) <= 1.0e-4f;
}

int balance3(const Column& a, const Column& b, const Column& c, const Column& r, float length, Column& x) {
    const float l = std::max(length, 1.0f);
    const Column sa{a[0], a[1], a[2] / l}, sb{b[0], b[1], b[2] / l}, sc{c[0], c[1], c[2] / l};
    const Column sr{r[0], r[1], r[2] / l};
    if (!undetermined3(sa, sb, sc)) return solve3(sa, sb, sc, sr, x) ? 1 : 0;
    // The force rows u, w and the moment row m of the matrix; v = u x w changes no force.
    using D3 = std::array<double, 3>;
    const D3 u{sa[0], sb[0], sc[0]}, w{sa[1], sb[1], sc[1]}, m{sa[2], sb[2], sc[2]};
    const auto dot = [](const D3& p, const D3& q) { return p[0] * q[0] + p[1] * q[1] + p[2] * q[2]; };
    const D3 v{u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    const double vv = std::sqrt(dot(v, v));
    // lines all along one direction hold no force across it
    if (vv <= 1.0e-3) return 0;
    // the least-squares increments of the force rows: x0 = p u + q w
    const double uu = dot(u, u), uw = dot(u, w), ww = dot(w, w), g = uu * ww - uw * uw;
    const double p = (sr[0] * ww - sr[1] * uw) / g, q = (sr[1] * uu - sr[0] * uw) / g;
    const D3 x0{p * u[0] + q * w[0], p * u[1] + q * w[1], p * u[2] + q * w[2]};
    const double size = std::sqrt(dot(x0, x0));
    // the moment must balance as it is: the free combination does not change it
    if (std::fabs(dot(m, x0) - sr[2]) > 1.0e-3 * (std::fabs(sr[2]) + std::sqrt(dot(m, m)) * size) + 1.0e-6 * size + 1.0)
        return 0;
    // x = x0 + t v with every increment at least 0, and their sum the least
    double lo = -HUGE_VAL, hi = HUGE_VAL;
    for (std::size_t j = 0; j < 3; ++j) {
        if (v[j] > 1.0e-6 * vv)
            lo = std::max(lo, -x0[j] / v[j]);
        else if (v[j] < -1.0e-6 * vv)
            hi = std::min(hi, -x0[j] / v[j]);
        else if (x0[j] < -1.0e-6 * size - 1.0)
            return 0;
    }
    if (lo > hi + 1.0e-9 * (std::fabs(lo) + std::fabs(hi))) return 0;
    const double sum = v[0] + v[1] + v[2];
    const double t = sum > 0.0 ? lo : sum < 0.0 ? hi : (std::isfinite(lo) ? lo : hi);
    if (!std::isfinite(t)) return 0;
    for (std::size_t j = 0; j < 3; ++j) x[j] = static_cast<float>(std::max(x0[j] + t * v[j], 0.0));
    return 2;
}

void TENOPT(int north_default, float heading, std::span<const int> lines, float force, float direction, float moment,
            std::span<float> real_work, std::span<int> int_work, const UnitList& units, std::string& block,
            std::string& question) {
    // every tension found beyond a characteristic table is reported once per line when the command ends
    const TableLimitWatch table_limits("TENOPT");
    (void)block;
    (void)question;
    MooringDat& md = MOORING_DAT;
    const int screen = units(2), report = units(4);
    const int n = static_cast<int>(lines.size());

    if (int_work.size() < at(2 * n) || real_work.size() < at(2 * n)) {
        const bool integers = int_work.size() < at(2 * n);
        const std::size_t actual = integers ? int_work.size() : real_work.size();
        response::write_lines(screen, {"  ** ERROR **",
                                       integers ? "  INTEGER WORKING ARRAY IS TO SMALL" : "  REAL WORKING ARRAY IS TO SMALL",
                                       "  Actual  dimension =" + I(static_cast<long long>(actual), 7),
                                       "  Minimum dimension =" + I(2 * n, 7)});
        WAITRET(units(1), screen, 1);
        return;
    }
    const std::span<int> adjustable = int_work.first(at(n)), opposing = int_work.subspan(at(n), at(n));
    const std::span<float> inc = real_work.first(at(n)), tnew = real_work.subspan(at(n), at(n));

    const std::vector<std::string> external{
        "Heading of Vessel ................. :" + F(heading * kDeg, 10, 1) + " deg",
        "External Force: Magnitude ......... :" + F(force / 1000.0f, 10, 1) + " kN",
        "                Direction from North:" + F(ANG2PI(direction + heading) * kDeg, 10, 1) + " deg",
        "External Moment ................... :" + E(moment / 1000.0f, 12, 5) + " kNm"};
    response::text_block(1, 0, external);

    // The lines whose winches may run, less those the user keeps unchanged while more than three remain.
    int count = 0, last = 0;
    for (int k = 0; k < n; ++k) {
        const int l = lines[at(k)];
        adjustable[at(k)] = md.intact(l) != 0 && md.iwirun(l) == 1 ? 1 : 0;
        count += adjustable[at(k)];
        last = std::max(last, l);
    }
    while (count > 3) {
        response::text_block(1, 1, {"Give number of line to remain unchanged",
                                    "Program continues when \" 0 \" is given"});
        int answer = 0;
        if (response::ask_integer("Line number", answer, 0, last) < 0) return;
        if (answer == 0) break;
        const int k = LOCLIN(answer, n, lines, 0, screen);
        if (k >= 1 && adjustable[at(k - 1)] == 1) {
            adjustable[at(k - 1)] = 0;
            --count;
        } else {
            // asked again; a batch run's next answer was written for another question
            refuse_answer("Line number", std::to_string(answer), "no line whose winch may be run");
        }
    }
    if (count < 3) {
        response::write_lines(screen, {"", "Minimum 3 lines have to be in use"});
        return;
    }

    // The external force plus the pull of the intact lines that keep their tension: the horizontal
    // tension of their present pull, which a move of the vessel changes (the horizontal tension stored
    // with the line is the one it was last placed or adjusted with).
    float fx = force * std::cos(direction), fy = force * std::sin(direction), mz = moment;
    std::vector<float> theta(at(n)), top_tension(at(n), 0.0f), ceiling(at(n), 0.0f), dtoff(at(n), 0.0f);
    std::vector<Column> column(at(n));
    for (int k = 0; k < n; ++k) {
        const int l = lines[at(k)];
        const float a = md.alfa(l);
        const float h = md.intact(l) != 0 ? present_horizontal(l, units) : 0.0f;
        theta[at(k)] = a;
        tnew[at(k)] = h;
        inc[at(k)] = 0.0f;
        const float c = std::cos(a) + 1.0e-6f, s = std::sin(a) + 1.0e-6f;
        column[at(k)] = {c, s, moment_arm(c, s, md.tpx1(l), md.tpx2(l))};
        const LevelOneTables tb = level_one_tables(l);
        if (tb.points >= 1) top_tension[at(k)] = tb.tension[at(tb.points - 1)];
        if (adjustable[at(k)] == 1) ceiling[at(k)] = highest_horizontal(l, units);
        if (md.intact(l) != 0 && adjustable[at(k)] == 0) {
            fx += h * std::cos(a);
            fy += h * std::sin(a);
            mz += h * moment_arm(std::cos(a), std::sin(a), md.tpx1(l), md.tpx2(l));
        }
    }
    // the moment arms are weighed against the largest fairlead distance from the origin
    float length = 1.0f;
    for (int k = 0; k < n; ++k)
        if (adjustable[at(k)] == 1) length = std::max(length, std::hypot(md.tpx1(lines[at(k)]), md.tpx2(lines[at(k)])));
    const float fmag = std::sqrt(fx * fx + fy * fy);
    const float phi_f = ANGVEC(kPi, fy, fx);

    TEPUSSW(SW_IDENT, 1);
    float tmin_kn = 100.0f, offset = 5.0f;
    int st = response::ask_real("Minimum horizontal line tension (kN)", tmin_kn, 0.0, 10000.0);
    if (st >= 0) st = response::ask_real("Offset corresponding to vessel motion (m)", offset, 0.0, 100.0);
    TEPUSSW(SW_IDENT, 5);
    if (st < 0) return;
    float offset_deg = north_default == 1 ? 0.0f : ANG2PI(phi_f + heading) * kDeg;
    if (response::ask_real("Offset direction rel. North (deg)", offset_deg, -180.0, 360.0) < 0) return;
    float phi_o = ANG2PI(offset_deg / kDeg - heading);
    const float tmin = tmin_kn * 1000.0f;
    const float load_factor = n > 8 ? 0.8f : 0.9f;

    // The increments above the minimum, of three lines (a basis), that balance the total force with
    // every other adjustable line at the minimum.
    Column sum{0.0f, 0.0f, 0.0f};
    bool positive = false, negative = false;
    std::vector<int> candidates;
    // per line the bound of its increment: the method's own (five times the last tension of the line's
    // table), and that of its table and breaking strength
    std::vector<float> wide(at(n), 0.0f), bound(at(n), 0.0f);
    for (int k = 0; k < n; ++k) {
        if (adjustable[at(k)] == 0) continue;
        opposing[at(k)] = std::fabs(ANGPI(phi_f - theta[at(k)] - kPi)) < kPi / 2.0f ? 1 : 0;
        for (std::size_t i = 0; i < 3; ++i) sum[i] += column[at(k)][i];
        positive = positive || column[at(k)][2] > 0.0f;
        negative = negative || column[at(k)][2] < 0.0f;
        candidates.push_back(k);
        wide[at(k)] = 5.0f * top_tension[at(k)];
        bound[at(k)] = ceiling[at(k)] - tmin;
    }
    for (int k = 0; k < n; ++k) {
        if (adjustable[at(k)] == 0 || bound[at(k)] >= 0.0f) continue;
        cannot_find(screen, "Line" + I(lines[at(k)], 3) + ": minimum tension above its table or breaking strength");
        return;
    }
    // Lines of one sign of moment arm (or radial lines, of none) refuse only the moments they cannot
    // meet: their moment, at least that of the minimum tensions, must take the external one. A moment
    // below what radial lines' round-off arms make counts as none.
    const float needed = -(mz + tmin * sum[2]);
    const bool none = std::fabs(needed) <= kRadial * length * (fmag + static_cast<float>(count) * tmin);
    const bool unmet = (!positive && !negative) || (positive && !negative && needed < 0.0f) ||
                       (negative && !positive && needed > 0.0f);
    if (unmet && !none) {
        response::write_lines(screen, {"", "** CANNOT FIND A SOLUTION **",
                                       positive ? "All lines give positive moments"
                                       : negative ? "All lines give negative moments"
                                                  : "No line gives a yaw moment"});
        return;
    }
    // with no line able to make a moment and no moment to take, the moment row is no condition
    const float moment_row = !positive && !negative ? 0.0f : needed;
    const Column r{-(fmag * std::cos(phi_f) + tmin * sum[0]), -(fmag * std::sin(phi_f) + tmin * sum[1]), moment_row};

    // One pass of the search and the offset's exchange. `capped`: no basis, set or step may put a line
    // above its ceiling (a tension is then set at most at it: an increment at its bound, rounded, would
    // read the table an ulp beyond its last point); otherwise the method's own bounds. False when
    // nothing balances; `difficult` when the step limit stopped the exchange.
    const auto search = [&](bool capped, bool& difficult) {
        const std::span<const float> limit = capped ? std::span<const float>(bound) : std::span<const float>(wide);
        const auto set_increment = [&](int k, float x) {
            inc[at(k)] = x;
            tnew[at(k)] = capped ? std::min(tmin + x, ceiling[at(k)]) : tmin + x;
        };
        for (const int k : candidates) {
            inc[at(k)] = 0.0f;
            tnew[at(k)] = tmin;
            dtoff[at(k)] = 0.0f;
        }
        // The search: the three lines facing the total force most directly, then, while their tensions
        // are not admissible, the third and the second in turn through the list of lines.
        const auto next_line = [&](int from, int skip1, int skip2) {
            int k = from;
            for (int i = 0; i < n; ++i) {
                k = (k + 1) % n;
                if (adjustable[at(k)] == 1 && k != skip1 && k != skip2) return k;
            }
            return from;
        };
        std::array<int, 3> b{-1, -1, -1};
        for (int j = 0; j < 3; ++j) {
            float best = 0.0f;
            for (int k = 0; k < n; ++k) {
                if (adjustable[at(k)] == 0 || k == b[0] || k == b[1]) continue;
                const float off = std::fabs(ANGPI(phi_f - theta[at(k)] - kPi));
                if (b[at(j)] < 0 || off <= best) {
                    b[at(j)] = k;
                    best = off;
                }
            }
        }
        bool solved = false;
        for (int trials = 1, start = b[2], rounds = 0; trials <= kTrialLimit; ++trials) {
            Column x{};
            const int kind = balance3(column[at(b[0])], column[at(b[1])], column[at(b[2])], r, length, x);
            bool admissible = kind != 0;
            // each line's own bound; where the three lines leave one combination free, the least
            // tensions keep one of them at the minimum
            for (std::size_t j = 0; j < 3 && admissible; ++j)
                admissible = (kind == 2 ? x[j] >= 0.0f : x[j] > 0.0f) &&
                             (capped ? x[j] <= limit[at(b[j])] : x[j] < limit[at(b[j])]);
            if (admissible) {
                for (std::size_t j = 0; j < 3; ++j) set_increment(b[j], x[j]);
                solved = true;
                break;
            }
            b[2] = next_line(b[2], b[0], b[1]);
            if (b[2] != start) continue;
            if (++rounds >= n) break;
            b[1] = start;
            b[2] = next_line(b[1], b[0], b[1]);
            start = b[2];
        }
        // Where the search gives up (a new round would repeat its trials), the least balancing tensions
        // within the bounds answer: the least set of at most three lines above the minimum, or, within
        // the ceilings, lines held at their ceilings where they balance for less; a balance is never missed.
        if (!solved) {
            LeastSet least;
            std::vector<double> spread(at(n), 0.0);
            double spread_sum = HUGE_VAL;
            const bool corner = least_increments(column, candidates, limit, r, length, least);
            const bool held = capped && least_bounded(column, candidates, limit, r, length, true, spread, spread_sum);
            if (corner && (!held || least.sum <= spread_sum + 1.0e-5 * std::max(least.sum, spread_sum) + 1.0)) {
                for (std::size_t j = 0; j < 3; ++j)
                    if (least.line[j] >= 0) set_increment(least.line[j], static_cast<float>(least.x[j]));
            } else if (held) {
                for (const int k : candidates) set_increment(k, static_cast<float>(spread[at(k)]));
            } else {
                return false;
            }
        }

        // Offsets and exchanges: load moves from the most loaded line at the offset to the others.
        int steps = 0, previous_m = -1, last_g = -1;
        for (;;) {
            int mm = -1;
            float most = 0.0f;
            // the offset position is no answer of the command: tensions met there beyond a table go unreported
            const TableLimitPause offset_only;
            for (int k = 0; k < n; ++k) {
                if (adjustable[at(k)] == 0 || opposing[at(k)] == 0) continue;
                const int l = lines[at(k)];
                float total = 0.0f, distance = 0.0f;
                total_at_horizontal(l, tnew[at(k)], total, distance, units, 0);
                distance += std::fabs(std::cos(phi_o - theta[at(k)])) * offset;
                const float toff = horizontal_at_distance(l, distance, units, 0);
                dtoff[at(k)] = toff - tnew[at(k)];
                if (mm < 0 || toff >= most) {
                    mm = k;
                    most = toff;
                }
            }
            if (mm < 0) break;
            const bool changed = mm != previous_m;
            previous_m = mm;

            bool taken = false, stopped = false;
            for (int c = 0; c < n && !taken && !stopped; ++c) {
                for (int e = c + 1; e < n && !taken && !stopped; ++e) {
                    for (int g = e + 1; g < n && !taken && !stopped; ++g) {
                        const std::array<int, 3> t{c, e, g};
                        bool usable = true, any_opposing = false;
                        for (const int x : t) {
                            usable = usable && adjustable[at(x)] == 1 && x != mm;
                            any_opposing = any_opposing || opposing[at(x)] == 1;
                        }
                        if (!usable || !any_opposing) continue;
                        if (g == last_g && !changed) continue;
                        last_g = g;
                        // the moment row over the fairlead distance: the coefficients are ratios of
                        // determinants and do not change with it
                        const auto scaled = [&](int i) {
                            const Column& o = column[at(i)];
                            return Column{o[0], o[1], o[2] / length};
                        };
                        if (undetermined3(scaled(c), scaled(e), scaled(g))) continue;
                        const Column cc = scaled(c), ce = scaled(e), cg = scaled(g), cm = scaled(mm);
                        const float d = det3(cc, ce, cg);
                        const std::array<float, 3> k{-det3(cm, ce, cg) / d, -det3(cc, cm, cg) / d,
                                                     -det3(cc, ce, cm) / d};
                        for (std::size_t j = 0; j < 3; ++j) usable = usable && (k[j] <= 0.0f || inc[at(t[j])] != 0.0f);
                        if (!usable) continue;
                        float s = -(load_factor - 0.6f) * inc[at(mm)];
                        for (std::size_t j = 0; j < 3; ++j) {
                            const int x = t[j];
                            const float step_bound =
                                k[j] <= 0.0f ? (load_factor * dtoff[at(mm)] + inc[at(mm)] - inc[at(x)] - dtoff[at(x)]) /
                                                   (k[j] - 1.0f)
                                             : -inc[at(x)] / k[j];
                            s = std::max(s, step_bound);
                        }
                        if (s > kSmallestStep) continue;
                        // a step that would load a line above its ceiling is not admissible
                        bool within = true;
                        for (std::size_t j = 0; j < 3 && capped; ++j)
                            within = within && tmin + inc[at(t[j])] + s * k[j] <= ceiling[at(t[j])] * (1.0f + 1.0e-6f);
                        if (!within) continue;
                        if (++steps > kStepLimit) {
                            difficult = true;
                            stopped = true;
                            break;
                        }
                        set_increment(mm, inc[at(mm)] + s);
                        for (std::size_t j = 0; j < 3; ++j) set_increment(t[j], inc[at(t[j])] + s * k[j]);
                        taken = true;
                    }
                }
            }
            if (!taken) break;
        }
        return true;
    };
    // The method's own pass stands where it answers within every line's ceiling; elsewhere the pass
    // that admits no basis, set or step above a ceiling answers.
    bool difficult = false;
    bool answered = search(false, difficult);
    for (const int k : candidates) answered = answered && tnew[at(k)] <= ceiling[at(k)];
    if (!answered) {
        difficult = false;
        if (!search(true, difficult)) {
            // tensions above the tables would balance, or none at all
            std::vector<double> unbounded(at(n), 0.0);
            double unbounded_sum = 0.0;
            cannot_find(screen, least_bounded(column, candidates, bound, r, length, false, unbounded, unbounded_sum)
                                    ? "No tensions within the lines' tables and breaking strengths balance"
                                    : "");
            return;
        }
    }
    if (difficult) {
        response::write_lines(screen, {"", "** WARNING ***", "Difficult to find a solution."});
        response::pause();
    }

    // The new state of every line: horizontal and total tension, winch run of this adjustment and in all.
    std::vector<float> total(at(n), 0.0f), run(at(n), 0.0f), winched(at(n), 0.0f);
    for (int k = 0; k < n; ++k) {
        const int l = lines[at(k)];
        if (md.intact(l) == 0) continue;
        if (adjustable[at(k)] == 1) {
            float hd = 0.0f;
            total_at_horizontal(l, tnew[at(k)], total[at(k)], hd, units, 1);
            run[at(k)] = md.xhor(l) - hd;
            winched[at(k)] = run[at(k)] - md.xwinch(l);
        } else {
            total[at(k)] = md.tens(l);
            run[at(k)] = md.xwinch(l);
        }
    }

    bool keep = false;
    const auto print = [&](int unit, bool on_report) {
        if (TEPUGSW(SW_RESULT) < 1) return;
        std::vector<std::string> o{"", "", "", "", "* OPTIMUM LINE TENSIONS *", std::string(25, '-')};
        if (on_report) {
            o.insert(o.end(), external.begin(), external.end());
            o.emplace_back();
        }
        o.push_back("Optimization for Offset ..... :" + F(offset, 8, 1) + " m");
        o.push_back("In Direction rel. North ..... :" + F(ANG2PI(phi_o + heading) * kDeg, 8, 1) + " deg");
        o.emplace_back();
        o.push_back("            Tension (kN)        Winched        Total");
        o.push_back("Line     Hor.        Total      length (m)    length (m)");
        for (int k = 0; k < n; ++k) {
            const int l = lines[at(k)];
            if (md.intact(l) == 0) {
                o.push_back(I(l, 3) + X(6) + "BROKEN");
                continue;
            }
            o.push_back(I(l, 3) + F(tnew[at(k)] / 1000.0f, 11, 1) + F(total[at(k)] / 1000.0f, 12, 1) +
                        F(winched[at(k)], 10, 1) + "   (" + F(run[at(k)], 8, 1) + " )");
        }
        if (on_report) {
            o.emplace_back();
            o.push_back(keep ? "Used in further computations !" : "NOT used in further computations !");
        }
        response::write_lines(unit, o);
    };
    print(screen, false);
    int status = 0;
    keep = response::yes_no("Do you want to continue with these line tensions ?", 1, status) == 1;
    if (status < 0) return;
    const bool to_file = response::yes_no("Results to file ?", 0, status) == 1;
    if (status < 0) return;
    if (to_file) print(report, true);

    std::vector<float> values;
    std::vector<std::string> names;
    for (int k = 0; k < n; ++k) {
        const int l = lines[at(k)];
        if (md.intact(l) == 0 || md.iwirun(l) != 1) continue;
        if (keep) {
            md.state_tx(l) = tnew[at(k)];
            md.tens(l) = total[at(k)];
            md.xwinch(l) = run[at(k)];
        }
        values.insert(values.end(), {total[at(k)] / 1000.0f, run[at(k)]});
        names.insert(names.end(), {"Line" + I(l, 3) + " Tension (kN)", "Winch" + I(l, 3) + " Total run length (m)"});
    }
    if (LTS_ISON() == 1) {
        LTS_PICK(values, names, status);
        if (status != 0)
            PELERR("TENOPT", 11, "Max number of values to be saved is exceeded", SEV_ERROR, units(11));
    }
}

}  // namespace pelhor
