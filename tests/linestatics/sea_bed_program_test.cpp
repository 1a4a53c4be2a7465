// Whole-program runs of COMPUTATION OF LINE DATA (`pelhor -L`) on lines lying on the sea bed: chains
// on sloped beds with and without friction, a clump lying on a slope, and buoyed lines whose part above
// the buoy would reach the bed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "program_run.h"
#include "../examples/elastic_catenary.h"
#include "sloped_bed.h"

namespace {

using pelhor::test::index_of;
using pelhor::test::ProgramFolder;

constexpr double pi = 3.14159265358979323846;

// A catenary characteristic (fairlead 10 m, anchor 80 m deep) of chain of 1.6 kN/m in water and
// EA 1e8 kN/m2 x pi 0.1^2/4 = 785398 kN, 600 m long: one segment, or two of 300 m with a clump of
// `clump` kN at their joint; bed slope `slope` degrees, friction `fric`.
std::string chain_on_slope(const std::string& slope, const std::string& fric, double clump = 0.0) {
    std::string text = "' Chain on a sloped bed\nVESSEL POSITION\nChain on a slope\n   0.0  0.0  0.0  0.0\n"
                       "LINE DATA\n     1      1      1      0      1\n   0.0          0.0\n   0.0   550.0   0.0\n"
                       "LINE CHARACTERISTIC DATA\n     1\n     2     40      1\n";
    text += clump > 0.0 ? "     2      1      0\n" : "     1      1      0\n";
    text += "   " + slope + "   10.0   80.0   3000.0   " + fric + "\n";
    if (clump > 0.0) {
        text += "     1      0     10      0    300.0      1    6000.0      2\n"
                "     2      0     10      1    300.0      1    6000.0      2\n"
                "   1  0.1000  1.0E8    1.0000   1.60       0.87     2.4      1.15\n"
                "   2  0.1000  1.0E8    1.0000   1.60       0.87     2.4      1.15\n"
                "BUOY DATA\n     1     1    1\n   0.0    " +
                std::to_string(clump) + "\n   1.0    1.0\n";
    } else {
        text += "     1      0     20      0    600.0      1    6000.0      2\n"
                "   1  0.1000  1.0E8    1.0000   1.60       0.87     2.4      1.15\n";
    }
    return text + "END\n";
}

// The system file `system` read in `dir` and SINGLE LINE COMPUTATION entered (the table's range
// offered), then the answers `then`, the report on REPORT.DAT; the run's exit status is 0.
void single_line(const ProgramFolder& dir, const std::string& system, const std::vector<std::string>& then) {
    dir.write("line.pel", system);
    std::vector<std::string> answers{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Sea bed", "/", "READ SYSTEM",
                                     "MOORING SYSTEM", "line.pel", "0", "SINGLE LINE COMPUTATION", "/", "/"};
    answers.insert(answers.end(), then.begin(), then.end());
    EXPECT_EQ(dir.run_line_mode(answers).status, 0);
}

// COMPUTATION OF LINE DATA of line 1 of `system` at each fairlead tension (kN); the report's lines.
std::vector<std::string> line_data(const std::string& system, const std::vector<double>& tensions) {
    ProgramFolder dir;
    std::vector<std::string> answers{"COMPUTATION OF LINE DATA"};
    for (const double t : tensions) answers.insert(answers.end(), {"1", std::to_string(t), "YES", "NO", "NO", "NO"});
    answers.insert(answers.end(), {"Return", "Terminate"});
    single_line(dir, system, answers);
    return dir.lines("REPORT.DAT");
}

// The number after `label` in the report's `n`th (from 0) block of line data; NaN when missing.
double value(const std::vector<std::string>& report, const std::string& label, int n) {
    int at = -1;
    for (int k = 0; k <= n; ++k) {
        at = index_of(report, "         * COMPUTATION OF LINE DATA (CAT - analysis) *", at + 1);
        if (at < 0) return std::nan("");
    }
    for (std::size_t k = static_cast<std::size_t>(at) + 1; k < report.size(); ++k) {
        if (report[k].find("* COMPUTATION OF LINE DATA") != std::string::npos) break;
        if (report[k].rfind("         " + label, 0) == 0)
            return pelhor::test::row_numbers(report[k].substr(report[k].find(':') + 1)).at(0);
    }
    return std::nan("");
}

const double chain_ea = 1.0e8 * pi / 4 * 0.1 * 0.1;

TEST(SeaBedProgram, ChainOnASlopeLosesItsWeightAlongTheBedWithTheSlopesSign) {
    // Against the own elastic catenary on a sloped bed (sloped_bed.h): without friction the anchor
    // tension is the top tension less the weight times the height, 1.6 kN/m x 70 m, on either slope
    // (to the 0.13 to 0.21 kN the line's stretch takes off the weight per metre of height); with friction 1.0 the bed part loses w (sin b + cos b) per
    // metre towards an anchor below the touch-down and w (cos b - sin |b|) towards one above it.
    // guide: the anchor tensions at 1000 kN that the guide quotes for this chain
    struct Case {
        const char* slope;
        const char* fric;
        double guide;
    };
    const Case cases[] = {{"5.0", "0.0", 888.13}, {"-5.0", "0.0", 888.13}, {"5.0", "1.0", 167.69}, {"-5.0", "1.0", 525.78}};
    const std::vector<double> tensions{1000.0, 1500.0};
    const std::string guide = pelhor::test::joined_text(
        pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/file-formats.md"));
    // the guide gives the chain's stiffness with it (another EA moves the figures in their last digits)
    EXPECT_NE(guide.find("(a 600 m chain of 1.6 kN/m in water, diameter 0.1 m and modulus of elasticity 1.0E8 kN/m2, "
                         "so EA 785398 kN, fairlead 10 m and anchor 80 m deep, at 1000 kN: "),
              std::string::npos);
    EXPECT_NEAR(chain_ea, 785398.0, 0.5);
    EXPECT_NE(guide.find("888.14 kN at the anchor on a flat bed, 888.13 kN on slopes of 5 and -5 degrees); with "
                         "friction 1.0 it is 387.72 kN on the flat bed, 167.69 kN on the bed rising 5 degrees from the "
                         "anchor and 525.78 kN on the bed falling 5 degrees from it."),
              std::string::npos);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slope) + " deg, friction " + c.fric);
        const auto report = line_data(chain_on_slope(c.slope, c.fric), tensions);
        for (std::size_t n = 0; n < tensions.size(); ++n) {
            const double t = tensions[n];
            const auto ref = pelhor::test::on_sloped_bed(t, 70.0, {{600.0, 1.6, chain_ea}}, std::stod(c.slope) * pi / 180,
                                                         std::stod(c.fric));
            ASSERT_TRUE(ref.valid);
            const double anchor = value(report, "Tension at anchor", static_cast<int>(n));
            EXPECT_NEAR(anchor, ref.anchor, 0.05) << t;
            if (n == 0) {
                EXPECT_EQ(anchor, c.guide);
            }
            EXPECT_NEAR(value(report, "Horizontal distance to anchor", static_cast<int>(n)), ref.distance, 0.02) << t;
            EXPECT_NEAR(value(report, "Length on seabed", static_cast<int>(n)), ref.grounded, 0.02) << t;
            if (std::string(c.fric) == "0.0") {
                EXPECT_NEAR(anchor, t - 1.6 * 70.0, 0.3) << t;
            }
        }
    }
}

TEST(SeaBedProgram, FlatBedKeepsItsNumbers) {
    // the flat bed takes no weight along it: 387.72 and 996.44 kN at the anchor with friction 1.0, as
    // the own reference gives them (888.13 and 1388.21 kN at the touch-down less 1.6 kN/m x 500.4 and
    // 391.8 m on the bed)
    EXPECT_EQ(value(line_data(chain_on_slope("0.0", "0.0"), {1000.0}), "Tension at anchor", 0), 888.14);
    const auto report = line_data(chain_on_slope("0.0", "1.0"), {1000.0, 1500.0});
    EXPECT_EQ(value(report, "Tension at anchor", 0), 387.72);
    EXPECT_EQ(value(report, "Tension at anchor", 1), 996.44);
    for (const double t : {1000.0, 1500.0}) {
        const auto ref = pelhor::test::on_sloped_bed(t, 70.0, {{600.0, 1.6, chain_ea}}, 0.0, 1.0);
        EXPECT_NEAR(value(report, "Tension at anchor", t > 1200 ? 1 : 0), ref.anchor, 0.01);
    }
}

TEST(SeaBedProgram, ClumpLyingOnASlopeTakesItsWeightAlongTheBed) {
    // 300 m of chain at the anchor, a clump of 300 kN, 300 m of chain to the fairlead: at 600 kN the
    // clump lies on the bed below the touch-down on both slopes and changes the tension towards the
    // anchor by 300 kN (sin b + mu cos b): 26 kN less towards an anchor down a 5 degree slope, 26 kN more
    // towards one up it (without friction); at 2500 kN it still lies on the rising bed and hangs above
    // the falling one. The own reference on the sloped bed gives each.
    struct Case {
        const char* slope;
        const char* fric;
    };
    const Case cases[] = {{"5.0", "0.0"}, {"-5.0", "0.0"}, {"-5.0", "1.0"}};
    const std::vector<double> tensions{600.0, 2500.0};
    const std::vector<pelhor::test::BedSegment> line{{300.0, 1.6, chain_ea}, {300.0, 1.6, chain_ea, 300.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slope) + " deg, friction " + c.fric);
        const auto report = line_data(chain_on_slope(c.slope, c.fric, 300.0), tensions);
        for (std::size_t n = 0; n < tensions.size(); ++n) {
            const auto ref = pelhor::test::on_sloped_bed(tensions[n], 70.0, line, std::stod(c.slope) * pi / 180,
                                                         std::stod(c.fric));
            ASSERT_TRUE(ref.valid);
            EXPECT_NEAR(value(report, "Tension at anchor", static_cast<int>(n)), ref.anchor, 0.05) << tensions[n];
            EXPECT_NEAR(value(report, "Horizontal distance to anchor", static_cast<int>(n)), ref.distance, 0.02)
                << tensions[n];
        }
    }
}

// An own reference for a line hanging from its fairlead down to one touch-down point on a flat bed,
// in double precision: the segments (from the anchor up, with the vertical force at each one's lower
// end, positive downwards: a buoy's lift negative) hang as elastic catenaries of horizontal tension h,
// the vertical tension falling by the weight and changing by the force at each joint, free to sag
// between buoys (negative where the line rises towards the anchor); the line touches the bed where
// the vertical tension last falls to zero on the way down, and from there lies on the bed, its tension
// falling by `friction` times its weight per metre towards the anchor; a line still descending at the
// anchor hangs down to it. `valid` tells whether that is
// the line as it lies: every sag of the hanging part above the bed and no buoy lying on it.
struct Hung {
    double depth = 0.0, distance = 0.0, anchor = 0.0, deepest_sag = 0.0;
    bool valid = false;
};

Hung hang_flat(double t, double h, const std::vector<pelhor::test::Segment>& line, double friction) {
    Hung r;
    const std::size_t n = line.size();
    std::vector<double> v_top(n), v_bottom(n);
    double v = std::sqrt(t * t - h * h);
    for (std::size_t k = n; k-- > 0;) {
        v_top[k] = v;
        v_bottom[k] = v - line[k].weight * line[k].length;
        v = v_bottom[k] - line[k].point_force;
    }
    // the segment of the touch-down point: the last one (nearest the anchor) entered descending that
    // stops descending
    std::size_t td = n;
    for (std::size_t k = 0; k < n && td == n; ++k)
        if (v_top[k] > 0.0 && v_bottom[k] <= 0.0) td = k;
    // still descending at the anchor: the whole line hangs, down to the anchor
    const bool clear = td == n && v_bottom[0] > 0.0;
    if (td == n && !clear) return r;
    const auto depth_to = [&](const pelhor::test::Segment& g, double v1, double v0) {
        return h / g.weight * (std::hypot(1.0, v1 / h) - std::hypot(1.0, v0 / h)) +
               (v1 * v1 - v0 * v0) / (2.0 * g.weight * g.ea);
    };
    const auto run = [&](const pelhor::test::Segment& g, double v1, double v0) {
        return h / g.weight * (std::asinh(v1 / h) - std::asinh(v0 / h)) + h * (v1 - v0) / (g.weight * g.ea);
    };
    r.valid = true;
    for (std::size_t k = n; k-- > (clear ? 0 : td + 1);) {
        const auto& g = line[k];
        // a sag inside the segment reaches its deepest where the vertical tension is zero
        if (v_top[k] > 0.0 && v_bottom[k] < 0.0) r.deepest_sag = std::max(r.deepest_sag, r.depth + depth_to(g, v_top[k], 0.0));
        r.depth += depth_to(g, v_top[k], v_bottom[k]);
        r.distance += run(g, v_top[k], v_bottom[k]);
        r.deepest_sag = std::max(r.deepest_sag, r.depth);
    }
    if (clear) {
        r.anchor = std::hypot(h, v_bottom[0]);
        r.valid = r.deepest_sag <= r.depth + 0.01;
        return r;
    }
    const auto& g = line[td];
    r.depth += depth_to(g, v_top[td], 0.0);
    r.distance += run(g, v_top[td], 0.0);
    double tension = h;
    for (std::size_t j = td + 1; j-- > 0;) {
        const double length = j == td ? line[j].length - v_top[td] / line[j].weight : line[j].length;
        const double drop = friction * line[j].weight * length;
        const double end = std::max(tension - drop, 0.0);
        const double carrying = drop > 0.0 ? length * (tension - end) / drop : length;
        r.distance += length + carrying * (tension + end) / 2.0 / line[j].ea;
        tension = end;
        if (j > 0) {
            if (line[j].point_force < 0.0) r.valid = false;  // a buoy lying on the bed
            tension = std::max(tension - friction * line[j].point_force, 0.0);
        }
    }
    r.anchor = tension;
    if (r.deepest_sag > r.depth + 0.01) r.valid = false;
    return r;
}

// The line of top tension t touching the bed `depth` below its fairlead: its horizontal tension by
// bisection (a larger one hangs the line less deep).
Hung hang_to_depth(double t, double depth, const std::vector<pelhor::test::Segment>& line, double friction,
                   double& h) {
    double lo = 1e-6 * t, hi = t * (1.0 - 1e-12);
    for (int i = 0; i < 200; ++i) {
        h = 0.5 * (lo + hi);
        (hang_flat(t, h, line, friction).depth > depth ? lo : hi) = h;
    }
    return hang_flat(t, h, line, friction);
}

struct BuoyedLine {
    const char* name;
    std::string system;
    double fairlead, anchor, friction;
    std::vector<pelhor::test::Segment> segments;
    const char* laid_distance;  // a distance at which the line as it lies comes to the bed above its buoy
};

// Chain at the anchor, a buoy at the joint, wire or chain above: the three lines of the tests, their
// diameters giving EA = 1e8 kN/m2 x pi d^2 / 4.
std::vector<BuoyedLine> buoyed_lines() {
    const auto system = [](const std::string& depths, const std::string& seg1, const std::string& seg2,
                           const std::string& d1, const std::string& d2, const std::string& buoy) {
        return "' Buoyed line\nVESSEL POSITION\nBuoyed line\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
               "     1      1      1      0      1\n   0.0          0.0\n   0.0   1500.0   0.0\n"
               "LINE CHARACTERISTIC DATA\n     1\n     2     40      1\n     2      1      0\n" +
               depths + "\n" + seg1 + "\n" + seg2 + "\n" + d1 + "\n" + d2 + "\nBUOY DATA\n     1     1    1\n   0.0    " +
               buoy + "\n   1.0    1.0\nEND\n";
    };
    const double chain = 1.0e8 * pi / 4 * 0.1 * 0.1, wire = 1.0e8 * pi / 4 * 0.08 * 0.08;
    return {
        {"1106 m chain, 802.3 kN buoy, 2733 m wire in 1332 m",
         system("   0.0   23.97   1331.51   3000.0   0.0", "     1      0     40      0    1106.2     1    6000.0      2",
                "     2      0     80      1    2733.0     1    6000.0      2",
                "   1  0.1000  1.0E8    1.0000   0.877      0.87     2.4      1.15",
                "   2  0.0800  1.0E8    1.0000   0.541      0.80     1.2      0.10", "-802.3"),
         23.97, 1331.51, 0.0, {{1106.2, 0.877, chain}, {2733.0, 0.541, wire, -802.3}}, "2104.54"},
        {"534.7 m chain, 295.6 kN buoy, 1416.4 m wire in 644 m",
         system("   0.0   28.0   643.63   3000.0   0.0", "     1      0     40      0    534.7     1    6000.0      2",
                "     2      0     60      1    1416.4     1    6000.0      2",
                "   1  0.1000  1.0E8    1.0000   1.896      0.87     2.4      1.15",
                "   2  0.0800  1.0E8    1.0000   0.528      0.80     1.2      0.10", "-295.6"),
         28.0, 643.63, 0.0, {{534.7, 1.896, chain}, {1416.4, 0.528, wire, -295.6}}, "1523.88"},
        {"700 m chain with a 120 kN buoy 400 m from the anchor in 120 m, friction 0.7",
         system("   0.0   10.0   120.0   1000.0   0.7", "     1      0     20      0    400.0      1    6000.0      2",
                "     2      0     15      1    300.0      1    6000.0      2",
                "   1  0.1000  1.0E8    1.0000   1.60       0.87     2.4      1.15",
                "   2  0.1000  1.0E8    1.0000   1.60       0.87     2.4      1.15", "-120.0"),
         10.0, 120.0, 0.7, {{400.0, 1.6, chain}, {300.0, 1.6, chain, -120.0}}, "518.08"},
    };
}

// An own reference for a frictionless line on a flat bed lying there twice: chain from the anchor
// along the bed, rising to the buoy at the joint, the wire above it falling back to the bed, lying on
// it and rising to the fairlead `height` above the bed, all under the one horizontal tension h (kN).
// The buoy's lift b is shared between the chain's and the wire's arcs so that both reach it at one
// height; each arc and the wire's last span hang from zero vertical tension at the bed, as elastic
// catenaries. `valid` tells whether both bed parts have a length (the line does lie there twice).
struct TwiceLaid {
    double distance = 0.0, top = 0.0, buoy_height = 0.0;
    bool valid = false;
};

TwiceLaid lay_twice(double h, double height, const pelhor::test::Segment& chain, const pelhor::test::Segment& wire,
                    double b) {
    const auto rise = [&](const pelhor::test::Segment& g, double v) {
        return h / g.weight * (std::hypot(1.0, v / h) - 1.0) + v * v / (2.0 * g.weight * g.ea);
    };
    const auto run = [&](const pelhor::test::Segment& g, double v) {
        return h / g.weight * std::asinh(v / h) + h * v / (g.weight * g.ea);
    };
    const auto bisect = [](double lo, double hi, const auto& f) {
        for (int i = 0; i < 200; ++i) {
            const double mid = 0.5 * (lo + hi);
            (f(mid) < 0.0 ? lo : hi) = mid;
        }
        return 0.5 * (lo + hi);
    };
    TwiceLaid r;
    const double vf = bisect(0.0, 1e7, [&](double v) { return rise(wire, v) - height; });
    const double vc = bisect(0.0, b, [&](double v) { return rise(chain, v) - rise(wire, b - v); });
    const double chain_bed = chain.length - vc / chain.weight;
    const double wire_bed = wire.length - (b - vc) / wire.weight - vf / wire.weight;
    r.valid = chain_bed > 0.0 && wire_bed > 0.0;
    r.buoy_height = rise(chain, vc);
    r.distance = chain_bed * (1.0 + h / chain.ea) + run(chain, vc) + run(wire, b - vc) +
                 wire_bed * (1.0 + h / wire.ea) + run(wire, vf);
    r.top = std::hypot(h, vf);
    return r;
}

// The horizontal tension at which the twice-laid line reaches the distance x (a larger one stretches it
// further).
double twice_laid_at(double x, double height, const pelhor::test::Segment& chain, const pelhor::test::Segment& wire,
                     double b) {
    double lo = 1e-6, hi = 1e5;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (lay_twice(mid, height, chain, wire, b).distance < x ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// The depths of the profile COMPUTATION OF LINE DATA printed on the screen log (after `from`).
std::vector<double> profile_depths(const std::vector<std::string>& log, int from) {
    std::vector<double> depths;
    const int head = index_of(log, "   Distance from  Depth (m)  Lateral   Tension (kN)   Angle from", from);
    if (head < 0) return depths;
    for (std::size_t k = static_cast<std::size_t>(head) + 3; k < log.size() && log[k].size() >= 18; ++k) {
        try {
            depths.push_back(std::stod(log[k].substr(11, 7)));
        } catch (const std::exception&) {
            break;
        }
        if (log[k].find("- Anchor") != std::string::npos) break;
    }
    return depths;
}

TEST(SeaBedProgram, BuoyedLineLyingOnTheBedTwiceIsGivenAsItLies) {
    // At these distances the line as it lies comes down to the bed above its buoy, lies there and rises
    // again to the buoy: the catenary method's one touch-down point cannot give it, the cable model of
    // the same line does. The frictionless lines against the own twice-laid reference above, within
    // 0.15 % of the tension (the cable model lays its 13 to 34 m elements on the bed at nodes; independent
    // published figures for these lines: 768.09 kN with 60.88 kN at the anchor and 425.71 with 100.64),
    // asked by the distance and by the tension found; every profile node on or above the bed within the
    // cable model's 0.1 m contact distance. The program used to print the wire 358 m below the bed or
    // the buoy laid on it; the friction line used to end without an initial configuration.
    const std::string guide = pelhor::test::joined_text(
        pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/file-formats.md"));
    EXPECT_NE(guide.find("The line on the bed, 1106.2 m of chain, a buoy of 802.3 kN and 2733 m of wire from an anchor "
                         "1331.51 m deep to a fairlead 23.97 m deep, carries 768.10 kN (60.84 kN at the anchor) at "
                         "2104.54 m from the anchor."),
              std::string::npos);
    const auto lines = buoyed_lines();
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const auto& l = lines[n];
        SCOPED_TRACE(l.name);
        ProgramFolder dir;
        single_line(dir, l.system,
                    {"COMPUTATION OF LINE DATA", "2", l.laid_distance, "YES", "YES", "NO", "NO", "NO", "Return",
                     "Terminate"});
        const auto report = dir.lines("REPORT.DAT");
        const double top = value(report, "Line tension", 0), anchor = value(report, "Tension at anchor", 0);
        ASSERT_FALSE(std::isnan(top));
        const auto log = dir.lines("PELHOR.LIS");
        EXPECT_LT(index_of(log, "INITIAL CONFIGURATION NOT FOUND FOR GIVEN BOUNDARY CONDITIONS"), 0);
        const auto depths = profile_depths(log, 0);
        ASSERT_GT(depths.size(), 10u);
        for (const double d : depths) EXPECT_LE(d, l.anchor + 0.1);
        if (l.friction != 0.0) {
            // the line as it lies reaches this distance at 150 to 200 kN (the catenary laid its buoy on the
            // bed at those tensions, reaching 618.08 m, and ended here without an initial configuration)
            EXPECT_GT(top, 150.0);
            EXPECT_LT(top, 200.0);
        } else {
            const double x = std::stod(l.laid_distance);
            const double b = -l.segments[1].point_force, height = l.anchor - l.fairlead;
            const double h = twice_laid_at(x, height, l.segments[0], l.segments[1], b);
            const auto ref = lay_twice(h, height, l.segments[0], l.segments[1], b);
            ASSERT_TRUE(ref.valid);
            EXPECT_NEAR(top, ref.top, 1.5e-3 * ref.top);
            EXPECT_NEAR(anchor, h, 1.5e-3 * ref.top);
            if (n == 0) {
                // guide: the numbers the guide quotes for this line
                EXPECT_EQ(top, 768.10);
                EXPECT_EQ(anchor, 60.84);
            }
            const double published[2][2] = {{768.09, 60.88}, {425.71, 100.64}};
            EXPECT_NEAR(top, published[n][0], 1.5e-3 * ref.top);
            EXPECT_NEAR(anchor, published[n][1], 1.5e-3 * ref.top);
            // asked by that tension (printed to 0.01 kN), the line lies at that distance again
            ProgramFolder again;
            single_line(again, l.system,
                        {"COMPUTATION OF LINE DATA", "1", std::to_string(top), "YES", "NO", "NO", "NO", "Return",
                         "Terminate"});
            EXPECT_NEAR(value(again.lines("REPORT.DAT"), "Horizontal distance to anchor", 0), x, 0.5);
        }
    }
}

TEST(SeaBedProgram, BuoyedLineTableHoldsOnlyLinesAsTheyLie) {
    // Every row of the characteristic is the line as it lies and the distance grows with the tension.
    // A row hanging from one touch-down point with every sag above the bed is the own one-touch-down
    // reference above at the row's tension (its distance, horizontal and anchor tensions); a row of the
    // line lying on the bed above its buoy too comes from the cable model of the line: the frictionless
    // ones against the own twice-laid reference at the row's distance within 0.5 % of the tension (the
    // cable model touches the bed at nodes of its 13 to 34 m elements, which tells most at the slackest
    // rows: up to 0.3 % there). Each table holds such rows (the program used to start the tables above
    // them, at 1270 kN and 596 kN for the first and third lines, and ran the third one backwards).
    for (const auto& l : buoyed_lines()) {
        SCOPED_TRACE(l.name);
        ProgramFolder dir;
        single_line(dir, l.system, {"CHARACTERISTICS", "YES", "YES", "NO", "NO", "Terminate"});
        const auto report = dir.lines("REPORT.DAT");
        const int table = index_of(report, "         * LINE CHARACTERISTICS OF LINE NUMBER:   1 *");
        ASSERT_GE(table, 0);
        std::vector<std::vector<double>> rows;
        for (std::size_t k = static_cast<std::size_t>(table) + 6; k < report.size(); ++k) {
            const auto v = pelhor::test::row_numbers(report[k]);
            if (v.size() != 7) break;
            rows.push_back(v);
        }
        ASSERT_EQ(rows.size(), 40u);
        int twice = 0;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const auto& row = rows[k];
            if (k > 0) {
                EXPECT_GT(row[0], rows[k - 1][0]) << k;
                EXPECT_GT(row[1], rows[k - 1][1]) << k;
            }
            double h = 0.0;
            const Hung ref = hang_to_depth(row[1], l.anchor - l.fairlead, l.segments, l.friction, h);
            if (ref.valid) {
                // the row's tension is printed to 0.1 kN: its distance moves by up to 1.4 m/kN near the bottom
                EXPECT_NEAR(row[0], ref.distance, 0.15) << row[1];
                EXPECT_NEAR(row[2], h, 0.15) << row[1];
                EXPECT_NEAR(row[6], ref.anchor, 0.15) << row[1];
                continue;
            }
            ++twice;
            if (l.friction != 0.0) continue;
            const double b = -l.segments[1].point_force, height = l.anchor - l.fairlead;
            const double hx = twice_laid_at(row[0], height, l.segments[0], l.segments[1], b);
            const auto laid = lay_twice(hx, height, l.segments[0], l.segments[1], b);
            EXPECT_TRUE(laid.valid) << row[1];
            EXPECT_NEAR(row[1], laid.top, 5e-3 * laid.top) << row[0];
            EXPECT_NEAR(row[2], hx, 5e-3 * laid.top) << row[0];
        }
        EXPECT_GT(twice, 0);
        if (l.friction != 0.0) {
            // at the estimated least tension, the weight of the 110 m the line hangs straight down, neither
            // method gives the line: the words name the finite-element characteristic, and the table
            // starts above that tension
            const std::string log = pelhor::test::joined_text(pelhor::test::file_text(dir.path() / "PELHOR.LIS"));
            EXPECT_NE(log.find("Line 1 at 176.00 kN: the catenary method cannot give this line: it comes to the sea "
                               "bed above a buoy (or would lay the buoy on the bed). Give the line a finite-element "
                               "characteristic (linpty 3) to compute it."),
                      std::string::npos);
            EXPECT_GT(rows[0][1], 176.0);
        }
    }
}

}  // namespace
