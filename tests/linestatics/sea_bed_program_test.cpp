// Whole-program runs of COMPUTATION OF LINE DATA (`pelhor -L`) on lines lying on the sea bed: chains
// on sloped beds with and without friction, a clump lying on a slope, and buoyed lines whose part above
// the buoy would reach the bed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "program_run.h"
#include "../examples/elastic_catenary.h"
#include "characteristic_rows.h"
#include "buoyed_line_fixture.h"
#include "laid_over_buoys.h"
#include "laid_twice.h"
#include "../support/friction_line.h"
#include "../support/relaxed_line.h"
#include "current_test_line.h"
#include "sloped_bed.h"
#include "falling_bed_two_buoys.h"

namespace {

using pelhor::test::characteristic_rows;
using pelhor::test::index_of;
using pelhor::test::ProgramFolder;
using pelhor::test::profile_points;
using pelhor::test::guide_buoyed_line;
using pelhor::test::guide_chain;
using pelhor::test::guide_wire;
using pelhor::test::single_line;
using pelhor::test::value;

constexpr double pi = 3.14159265358979323846;

// Each of `words` written in the listing `log`, on a line that fits the screen's 80 columns.
template <typename Words>
void expect_written(const std::string& log, const Words& words) {
    for (const auto& word : words) {
        const std::string w(word);
        EXPECT_NE(log.find(w), std::string::npos) << w;
        EXPECT_LE(w.size(), 80u);
    }
}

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

// COMPUTATION OF LINE DATA of line 1 of `system` at each fairlead tension (kN); the report's lines.
std::vector<std::string> line_data(const std::string& system, const std::vector<double>& tensions) {
    ProgramFolder dir;
    std::vector<std::string> answers{"COMPUTATION OF LINE DATA"};
    for (const double t : tensions) answers.insert(answers.end(), {"1", std::to_string(t), "YES", "NO", "NO", "NO"});
    answers.insert(answers.end(), {"Return", "Terminate"});
    single_line(dir, system, answers);
    return dir.lines("REPORT.DAT");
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

std::vector<double> profile_depths(const std::vector<std::string>& log, int from) {
    std::vector<double> depths;
    for (const auto& p : profile_points(log, from)) depths.push_back(p[1]);
    return depths;
}

TEST(SeaBedProgram, BuoyedLineLyingOnTheBedTwiceIsGivenAsItLies) {
    // At these distances the line as it lies comes down to the bed above its buoy, lies there and rises
    // again to the buoy. The frictionless lines against the own twice-laid reference above to the
    // printed 0.01 kN, asked by the distance and by the tension found; every profile node on or above the
    // bed. The program used to print the wire 358 m below the bed or the buoy laid on it, then took these
    // points from the cable model of its drawing elements, 0.5 kN off on the first line; the friction
    // line used to end without an initial configuration.
    const std::string guide = pelhor::test::joined_text(
        pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/file-formats.md"));
    EXPECT_NE(guide.find("Without friction (`fric` 0.0), at 2104.54 m from the anchor the line carries 767.57 kN "
                         "(60.77 kN at the anchor)"),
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
        for (const double d : depths) EXPECT_LE(d, l.anchor + 0.005);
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
            EXPECT_NEAR(top, ref.top, 0.011);
            EXPECT_NEAR(anchor, h, 0.011);
            if (n == 0) {
                // guide: the numbers the guide quotes for this line
                EXPECT_EQ(top, 767.57);
                EXPECT_EQ(anchor, 60.77);
            }
            // asked by that tension (printed to 0.01 kN), the line lies at that distance again
            ProgramFolder again;
            single_line(again, l.system,
                        {"COMPUTATION OF LINE DATA", "1", std::to_string(top), "YES", "NO", "NO", "NO", "Return",
                         "Terminate"});
            EXPECT_NEAR(value(again.lines("REPORT.DAT"), "Horizontal distance to anchor", 0), x, 0.1);
        }
    }
}

TEST(SeaBedProgram, BuoyedLineTableHoldsOnlyLinesAsTheyLie) {
    // Every row of the characteristic is the line as it lies and the distance grows with the tension.
    // A row hanging from one touch-down point with every sag above the bed is the own one-touch-down
    // reference above at the row's tension (its distance, horizontal and anchor tensions); a row of the
    // line lying on the bed above its buoy too, the frictionless ones, the own twice-laid reference at
    // the row's distance to the printed digits. Each table holds such rows (the program used to start
    // the tables above them, at 1270 kN and 596 kN for the first and third lines, and ran the third one
    // backwards; then it took them from the cable model of its drawing elements, up to 0.3 % off).
    for (const auto& l : buoyed_lines()) {
        SCOPED_TRACE(l.name);
        ProgramFolder dir;
        single_line(dir, l.system, {"CHARACTERISTICS", "YES", "YES", "NO", "NO", "Terminate"});
        const auto report = dir.lines("REPORT.DAT");
        const auto rows = characteristic_rows(report);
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
            // printed to 0.1 kN and 0.01 m
            EXPECT_NEAR(row[1], laid.top, 0.06) << row[0];
            EXPECT_NEAR(row[2], hx, 0.06) << row[0];
        }
        EXPECT_GT(twice, 0);
        if (l.friction != 0.0) {
            // the least tension the line hangs with is the weight of the 110 m it hangs straight down:
            // the table starts above it, every row laid by the catenary method (the program used to
            // leave rows to the cable model or name the finite-element characteristic for them)
            const std::string log = pelhor::test::joined_text(pelhor::test::file_text(dir.path() / "PELHOR.LIS"));
            EXPECT_EQ(log.find("cannot give this line"), std::string::npos);
            EXPECT_GE(rows[0][1], 176.0);
        }
    }
}

TEST(SeaBedProgram, BuoyedLineLaidTwiceIsTheCatenaryLaidTwiceWhateverItsElementCounts) {
    // The line lying on the bed on both sides of its buoy, flat and sloped, with and without friction,
    // against the own elastic catenary laid twice (laid_twice.h): its tensions at the fairlead and the
    // anchor to the printed 0.01 kN, its length on the bed (both stretches) to 1 cm, every profile node
    // on or above the bed, with the elements of a drawing and with two or three a segment alike; asked
    // by the tension found, the same distance back. The program used to take these points from the cable
    // model of the drawing elements (0.5 kN off here, 23 % on a short two-buoy line), with the bed's
    // friction on the stretch at the anchor only (the fairlead tension the same with friction as
    // without) and "Length on seabed" counting that stretch only.
    // guide: the guide's worked example quotes the first three (its fairlead tension, and where it says so
    // the anchor tension and the length on the bed)
    struct Case {
        const char *slope, *fric;
        double distance;
        const char* guide;
    };
    const Case cases[] = {
        {"0.0", "0.0", 2104.54, "at 2104.54 m from the anchor the line carries 767.57 kN (60.77 kN at the anchor): "
                                "554.42 m of its chain and 730.14 m of its wire lie on the bed, as unstretched lengths "
                                "(\"Length on seabed\" 1284.69 m is the length on the bed stretched by the tension it "
                                "carries there, 0.13 m more than their 1284.56 m), and the buoy stands 486.99 m above it"},
        {"0.0", "0.1", 2300.0, "With `fric` 0.1, at 2300.00 m it carries 822.05 kN (32.08 kN at the anchor)"},
        {"3.0", "0.0", 2104.54, "without friction, 722.84 kN at 2104.54 m."},
        {"-3.0", "0.1", 2300.0, ""},
        {"-2.0", "0.2", 2350.0, ""}};
    const std::string guide = pelhor::test::joined_text(
        pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/file-formats.md"));
    const std::array<std::array<int, 2>, 2> elements{{{40, 80}, {2, 3}}};
    for (const Case& c : cases) {
        const double beta = std::stod(c.slope) * pi / 180;
        const auto ref = pelhor::test::lay_twice_on_bed(c.distance, 1331.51 - 23.97, guide_chain, guide_wire, 802.3,
                                                        beta, std::stod(c.fric));
        ASSERT_TRUE(ref.valid) << c.slope << " " << c.fric;
        EXPECT_NE(guide.find(c.guide), std::string::npos) << c.guide;
        if (*c.guide) {
            const auto quoted = [&](double v, int decimals) {
                char text[32];
                std::snprintf(text, sizeof text, "%.*f", decimals, v);
                return std::string(c.guide).find(text) != std::string::npos;
            };
            EXPECT_TRUE(quoted(ref.top, 2)) << ref.top;
            if (std::string(c.slope) == "0.0") {
                EXPECT_TRUE(quoted(ref.anchor, 2)) << ref.anchor;
            }
            if (std::string(c.fric) == "0.0" && std::string(c.slope) == "0.0") {
                EXPECT_TRUE(quoted(ref.grounded, 2)) << ref.grounded;
                EXPECT_TRUE(quoted(ref.chain_on_bed, 2) && quoted(ref.wire_on_bed, 2) && quoted(ref.buoy_height, 2));
                // the reference's lengths on the bed are unstretched, its "Length on seabed" stretched
                const double unstretched = ref.chain_on_bed + ref.wire_on_bed;
                EXPECT_TRUE(quoted(unstretched, 2) && quoted(ref.grounded - unstretched, 2)) << unstretched;
                EXPECT_GT(ref.grounded - unstretched, 0.1);
            }
        }
        for (const auto& nel : elements) {
            SCOPED_TRACE(std::string(c.slope) + " deg, friction " + c.fric + ", elements " + std::to_string(nel[0]) +
                         " " + std::to_string(nel[1]));
            const std::string system = guide_buoyed_line(c.slope, c.fric, nel[0], nel[1]);
            ProgramFolder dir;
            single_line(dir, system,
                        {"COMPUTATION OF LINE DATA", "2", std::to_string(c.distance), "YES", "YES", "NO", "NO", "NO",
                         "Return", "Terminate"});
            const auto report = dir.lines("REPORT.DAT");
            const double top = value(report, "Line tension", 0);
            EXPECT_NEAR(top, ref.top, 0.006);
            EXPECT_NEAR(value(report, "Tension at anchor", 0), ref.anchor, 0.006);
            EXPECT_NEAR(value(report, "Length on seabed", 0), ref.grounded, 0.01);
            const auto points = profile_points(dir.lines("PELHOR.LIS"), 0);
            ASSERT_EQ(points.size(), static_cast<std::size_t>(nel[0] + nel[1] + 1));
            for (const auto& p : points)
                EXPECT_LE(p[1], 1331.51 - (c.distance - p[0]) * std::tan(beta) + 0.011) << p[0];  // printed to 0.01 m
            ProgramFolder again;
            single_line(again, system,
                        {"COMPUTATION OF LINE DATA", "1", std::to_string(top), "YES", "NO", "NO", "NO", "Return",
                         "Terminate"});
            const auto back = again.lines("REPORT.DAT");
            // 0.005 kN of rounding moves this line by up to 0.03 m
            EXPECT_NEAR(value(back, "Horizontal distance to anchor", 0), c.distance, 0.05);
            EXPECT_NEAR(value(back, "Line tension", 0), top, 0.001);
        }
    }
}

TEST(SeaBedProgram, BuoyedLineTableOnASlopeRisesAndHoldsLinesThatExist) {
    // The guide's buoyed line on beds rising towards the fairlead and falling from it, with friction:
    // the table's distances are positive and rise with the tension; each row, asked again by its
    // distance, is the line the table holds, and a row lying on the bed on both sides of the buoy with
    // tension to the anchor is the own catenary laid twice at that distance. The program used to give
    // such tables negative distances or distances falling as the tension rose.
    // On the rising beds with more friction (5 degrees with 0.5) or steeper (7 degrees), the friction uses
    // up the slacker rows' tension on the bed before the anchor, and before the buoy. With friction fully
    // mobilised against the line drawn towards the fairlead the fairlead tension at a distance is one
    // number, but on a rising bed it may fall a little as the fairlead moves out (up the slope, into
    // shallower water) while the arc over the buoy, standing almost upright where the tension runs out,
    // leans out and takes the distance (7 degrees, friction 0.1: 0.17 kN between 1888 and 1916 m). The
    // table, by tension, holds one line for each tension and rises all the same.
    struct Case {
        const char *slope, *fric;
    };
    for (const Case c : {Case{"5.0", "0.3"}, Case{"-5.0", "0.3"}, Case{"5.0", "0.5"}, Case{"7.0", "0.1"}}) {
        SCOPED_TRACE(std::string(c.slope) + " deg, friction " + c.fric);
        const std::string system = guide_buoyed_line(c.slope, c.fric, 40, 80);
        ProgramFolder dir;
        single_line(dir, system, {"CHARACTERISTICS", "YES", "YES", "NO", "NO", "Terminate"});
        const auto rows = characteristic_rows(dir.lines("REPORT.DAT"));
        ASSERT_EQ(rows.size(), 40u);
        EXPECT_GT(rows[0][0], 0.0);
        // a row's tension and distance are printed to 0.05 kN and 0.005 m: the tension at the printed
        // distance moves by the table's slope over 0.005 m
        const auto rounding = [&](std::size_t k) {
            const std::size_t a = k > 0 ? k - 1 : k, b = k + 1 < rows.size() ? k + 1 : k;
            return 0.051 + 0.005 * (rows[b][1] - rows[a][1]) / (rows[b][0] - rows[a][0]);
        };
        int twice = 0;
        std::vector<std::string> asked{"COMPUTATION OF LINE DATA"};
        for (std::size_t k = 0; k < rows.size(); ++k) {
            if (k > 0) {
                EXPECT_GT(rows[k][0], rows[k - 1][0]) << k;
                EXPECT_GT(rows[k][1], rows[k - 1][1]) << k;
            }
            // the own catenary laid twice (every other row, to keep the test short) where tension reaches
            // the anchor and the line does not hang clear
            if (k % 2 == 0 && rows[k][6] > 0.0 && rows[k][5] < 3800.0) {
                const auto ref = pelhor::test::lay_twice_on_bed(rows[k][0], 1331.51 - 23.97, guide_chain, guide_wire,
                                                                802.3, std::stod(c.slope) * pi / 180, std::stod(c.fric));
                if (ref.valid) {
                    ++twice;
                    EXPECT_NEAR(rows[k][1], ref.top, rounding(k)) << rows[k][0];
                }
            }
            if (k % 4 == 0) asked.insert(asked.end(), {"2", std::to_string(rows[k][0]), "YES", "NO", "NO", "NO"});
        }
        EXPECT_GT(twice, 0);
        asked.insert(asked.end(), {"Return", "Terminate"});
        ProgramFolder again;
        single_line(again, system, asked);
        const auto data = again.lines("REPORT.DAT");
        for (std::size_t k = 0; k < rows.size(); k += 4)
            EXPECT_NEAR(value(data, "Line tension", static_cast<int>(k / 4)), rows[k][1], rounding(k)) << rows[k][0];
    }
}

// The answers of COMPUTATION OF LINE DATA of line 1 asked by tension (`by` "1", kN) or by distance
// ("2", m) at each of `values`, the report's line data only.
std::vector<std::string> line_data_at(const char* by, const std::vector<double>& values) {
    std::vector<std::string> asked{"COMPUTATION OF LINE DATA"};
    for (const double v : values) asked.insert(asked.end(), {by, std::to_string(v), "YES", "NO", "NO", "NO"});
    asked.insert(asked.end(), {"Return", "Terminate"});
    return asked;
}

// Line 1 of `system` asked by each of `distances` (m): the tension found is the own one-touch-down
// reference's (hang_to_depth: the fairlead `depth` above the flat bed, its friction `friction`) at that
// distance (to 0.05 m, the printed tension's rounding) with its anchor tension, and by that tension
// the same distance again.
void by_distance_and_back(const std::string& system, const std::vector<double>& distances,
                          const std::vector<pelhor::test::Segment>& segments, double depth, double friction) {
    ProgramFolder dir;
    single_line(dir, system, line_data_at("2", distances));
    const auto report = dir.lines("REPORT.DAT");
    std::vector<double> tensions;
    for (std::size_t n = 0; n < distances.size(); ++n) {
        const double top = value(report, "Line tension", static_cast<int>(n));
        ASSERT_FALSE(std::isnan(top)) << distances[n];
        double h = 0.0;
        const Hung ref = hang_to_depth(top, depth, segments, friction, h);
        ASSERT_TRUE(ref.valid) << distances[n];
        EXPECT_NEAR(ref.distance, distances[n], 0.05) << top;
        EXPECT_NEAR(value(report, "Tension at anchor", static_cast<int>(n)), ref.anchor, 0.011) << top;
        tensions.push_back(top);
    }
    ProgramFolder again;
    single_line(again, system, line_data_at("1", tensions));
    const auto back = again.lines("REPORT.DAT");
    for (std::size_t n = 0; n < distances.size(); ++n)
        EXPECT_NEAR(value(back, "Horizontal distance to anchor", static_cast<int>(n)), distances[n], 0.05);
}

TEST(SeaBedProgram, BuoyedLineAskedByDistanceWhereItTouchesOnceOrHangsClear) {
    // The guide's buoyed line on a flat bed without friction, taut enough to touch the bed once or to
    // hang clear of it to the anchor: by distance against the own one-touch-down reference at the tension
    // found (its distance to 5 cm, the rounding of the printed tension), and by that tension the same
    // distance again. The program used to end some of these without an initial configuration.
    const std::vector<pelhor::test::Segment> segments{{1106.2, 0.877, guide_chain.ea},
                                                      {2733.0, 0.541, guide_wire.ea, -802.3}};
    by_distance_and_back(guide_buoyed_line("0.0", "0.0", 40, 80), {3300.0, 3400.0, 3500.0, 3550.0, 3600.0},
                         segments, 1331.51 - 23.97, 0.0);
}

// 200 m of chain at the anchor (1.6 kN/m), a buoy at the joint, 200 m of chain to the fairlead, from an
// anchor 100 m deep to a fairlead 10 m deep on a flat bed; the buoy's force table `buoy`.
std::string buoy_near_the_surface(const std::string& buoy) {
    const int rows = static_cast<int>(std::count(buoy.begin(), buoy.end(), '\n'));
    return "' Buoy near the surface\nVESSEL POSITION\nBuoy near the surface\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
           "     1      1      1      0      1\n   0.0          0.0\n   0.0   300.0   0.0\n"
           "LINE CHARACTERISTIC DATA\n     1\n     2     40      1\n     2      1      0\n"
           "   0.0   10.0   100.0   2000.0   0.0\n     1      0     20      0    200.0      1    6000.0      2\n"
           "     2      0     20      1    200.0      1    6000.0      2\n"
           "   1  0.1000  1.0E8    1.0000   1.60       0.87     2.4      1.15\n"
           "   2  0.1000  1.0E8    1.0000   1.60       0.87     2.4      1.15\nBUOY DATA\n     1     " +
           std::to_string(rows) + "    1\n" + buoy + "   1.0    1.0\nEND\n";
}

TEST(SeaBedProgram, BuoyAboveTheSurfaceIsSaidSoWhereItsTableEnds) {
    // A buoy of 400 kN lift holding up 200 m of chain of 320 kN: slack, the line would carry it above the
    // water. Its table written as the guide's example writes it (one row, the lift holding above the
    // surface) would lift it 18.66 m clear of the water: COMPUTATION OF LINE DATA says so and gives no
    // line data, and the characteristic starts above such tensions. Its table written on to 2 m above
    // the surface (no lift there), the buoy floats with the lift it has where it stands (0.25 m above
    // the surface), and the line carries 153.35 kN. The program used to carry the buoy up with its full
    // lift and print such lines in the table.
    const std::string guide = pelhor::test::joined_text(
        pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/file-formats.md"));
    {
        ProgramFolder dir;
        single_line(dir, buoy_near_the_surface("   0.0   -400.0\n"),
                    {"COMPUTATION OF LINE DATA", "2", "200.0", "Return", "CHARACTERISTICS", "YES", "YES", "NO", "NO",
                     "Terminate"});
        const auto report = dir.lines("REPORT.DAT");
        EXPECT_TRUE(std::isnan(value(report, "Line tension", 0)));
        const std::string log = pelhor::test::joined_text(pelhor::test::file_text(dir.path() / "PELHOR.LIS"));
        const std::string words = "Line 1 at 200.00 m from the anchor: a buoy would stand 18.66 m above the sea surface "
                                  "with the lift its force table gives there: no such line.";
        EXPECT_NE(log.find(words), std::string::npos);
        EXPECT_NE(guide.find(words.substr(0, words.find(": a buoy"))), std::string::npos);
        const auto rows = characteristic_rows(report);
        ASSERT_EQ(rows.size(), 40u);
        // the buoy reaches the surface between 275 m (161.6 kN, 5.4 m above it) and 300 m (176.3 kN)
        EXPECT_GT(rows[0][1], 161.6);
        EXPECT_GT(rows[0][0], 275.0);
    }
    ProgramFolder dir;
    single_line(dir, buoy_near_the_surface("  -2.0     0.0\n   0.0   -400.0\n"),
                {"COMPUTATION OF LINE DATA", "2", "200.0", "YES", "YES", "NO", "NO", "NO", "Return", "Terminate"});
    const double top = value(dir.lines("REPORT.DAT"), "Line tension", 0);
    EXPECT_NEAR(top, 153.35, 0.006);
    EXPECT_NE(guide.find("the buoy stands 0.25 m above the surface and the line carries 153.35 kN"), std::string::npos);
    const auto points = profile_points(dir.lines("PELHOR.LIS"), 0);
    ASSERT_EQ(points.size(), 41u);
    EXPECT_NEAR(points[20][1], -0.25, 0.006);  // the joint, 20 nodes down from the fairlead
}

// 300 m of chain (1.6 kN/m) at the anchor, the force `first` (kN, a buoy's lift negative) at its joint
// with 20 m of the same chain, an 80 kN buoy and 800 m of polyester (0.08 kN/m, EA 50265 kN) to the
// fairlead, from an anchor 200 m deep to a fairlead 10 m deep, on a bed of slope `slope` degrees and
// friction `fric`.
std::string over_polyester(const std::string& slope, const std::string& fric, const std::string& first) {
    return "' Buoys over polyester\nVESSEL POSITION\nOver polyester\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
           "     1      1      1      0      1\n   0.0          0.0\n   0.0   1050.0   0.0\n"
           "LINE CHARACTERISTIC DATA\n     1\n     2     40      1\n     3      1      0\n   " +
           slope + "   10.0   200.0   3000.0   " + fric +
           "\n"
           "     1      0     20      0    300.0      1    6000.0      2\n"
           "     2      0     10      1     20.0      1    6000.0      2\n"
           "     3      0     40      2    800.0      1    6000.0      2\n"
           "   1  0.1000  1.0E8    1.0000   1.60       0.87     2.4      1.15\n"
           "   2  0.1000  1.0E8    1.0000   1.60       0.87     2.4      1.15\n"
           "   3  0.1600  2.5E6    1.0000   0.08       0.80     1.2      0.10\n"
           "BUOY DATA\n     1     1    1\n   0.0    " + first + "\n   1.0    1.0\n"
           "BUOY DATA\n     2     1    1\n   0.0    -80.0\n   1.0    1.0\nEND\n";
}

TEST(SeaBedProgram, LiftingBuoysOverALightTopSegmentStandAboveTheBed) {
    // 300 m of chain on the bed at the anchor, a 10 kN buoy, 20 m of chain, an 80 kN buoy and 800 m of
    // light polyester (0.08 kN/m, EA 50265 kN) from an anchor 200 m deep to a fairlead 10 m deep. On a
    // flat frictionless bed at 1050 m the buoys lift the line 13.28 and 29.33 m off the bed (at 1075 m
    // 7.54 and 18.76 m) and the polyester comes down to it soon after its joint, lies there and rises to
    // the fairlead; so on beds falling and rising 3 degrees towards the fairlead with friction 0.3, where
    // each grounded stretch loses tension towards the anchor and the arc over the buoys has a tension of
    // its own. Asked by such a distance, the line carries what the own reference (laid_over_buoys.h)
    // gives and each buoy stands where the reference lifts it. The program used to lay a lifting buoy on
    // the bed (51.48 kN against 51.64 kN on the flat bed).
    // Each printed profile ends at the anchor (its distance and depth to the printed 1 cm).
    const double chain = 1.0e8 * pi / 4 * 0.1 * 0.1, poly = 2.5e6 * pi / 4 * 0.16 * 0.16;
    struct Case {
        const char *slope, *fric;
        double distance;
        const char* first;  // the force at the chains' joint (kN): a buoy's lift negative, a clump's weight
    };
    const Case cases[] = {{"0.0", "0.0", 1050.0, "-10.0"},  {"0.0", "0.0", 1075.0, "-10.0"},
                          {"-3.0", "0.3", 1000.0, "-10.0"}, {"-3.0", "0.3", 1040.0, "-10.0"},
                          {"3.0", "0.3", 1010.0, "-10.0"},  {"3.0", "0.3", 1050.0, "-10.0"},
                          {"-3.0", "0.1", 1040.0, "-10.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slope) + " deg, friction " + c.fric + ", " + std::to_string(c.distance) + " m, " +
                     c.first + " kN");
        const double beta = std::stod(c.slope) * pi / 180;
        const std::vector<pelhor::test::Segment> line{
            {300.0, 1.6, chain}, {20.0, 1.6, chain, std::stod(c.first)}, {800.0, 0.08, poly, -80.0}};
        const auto ref = pelhor::test::lay_over_buoys(c.distance, 190.0, line, beta, std::stod(c.fric));
        ASSERT_TRUE(ref.valid);
        const std::string system = over_polyester(c.slope, c.fric, c.first);
        ProgramFolder dir;
        single_line(dir, system,
                    {"COMPUTATION OF LINE DATA", "2", std::to_string(c.distance), "YES", "YES", "NO", "NO", "NO",
                     "Return", "Terminate"});
        const auto report = dir.lines("REPORT.DAT");
        EXPECT_NEAR(value(report, "Line tension", 0), ref.top, 0.011);
        EXPECT_NEAR(value(report, "Tension at anchor", 0), ref.anchor, 0.011);
        const auto points = profile_points(dir.lines("PELHOR.LIS"), 0);
        ASSERT_EQ(points.size(), 71u);
        // the profile from the fairlead: 40 polyester elements, then 10 of chain, then 20
        EXPECT_NEAR(points[40][1], 200.0 - ref.joint_rise[2], 0.011);
        EXPECT_NEAR(points[50][1], 200.0 - ref.joint_rise[1], 0.011);
        EXPECT_NEAR(points.back()[0], c.distance, 0.011);
        EXPECT_NEAR(points.back()[1], 200.0, 0.011);
        for (const auto& p : points)
            EXPECT_LE(p[1], 200.0 - (c.distance - p[0]) * std::tan(beta) + 0.011) << p[0];  // printed to 0.01 m
    }
}

// The one-line mooring system `system` read and POSITIONING SYSTEM PRINTOUT written: the numbers of
// line 1's row under LINE INITIALIZING DATA (line, characteristic, tension, distance, anchor ...);
// none where the run fails or has no such row.
std::vector<double> placed_line_row(const std::string& system) {
    ProgramFolder dir;
    dir.write("line.pel", system);
    const auto run = dir.run_line_mode({"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Sea bed", "/", "READ SYSTEM",
                                        "MOORING SYSTEM", "line.pel", "0", "PRINT/DRAW/STORE SYSTEM",
                                        "POSITIONING SYSTEM PRINTOUT", "YES", "0", "99"});
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    std::size_t row = 0;
    for (std::size_t k = 0; k < report.size() && row == 0; ++k)
        if (report[k].find("LINE INITIALIZING DATA:") != std::string::npos)
            for (std::size_t j = k + 1; j < report.size() && row == 0; ++j)
                if (report[j].rfind("      1 ", 0) == 0) row = j;
    if (row == 0) return {};
    std::string text = report[row];
    for (std::size_t m = text.find("*)"); m != std::string::npos; m = text.find("*)")) text.erase(m, 2);
    return pelhor::test::row_numbers(text);
}

TEST(SeaBedProgram, MooringSystemTableGivesTheBuoyedLineLaidTwiceItsTension) {
    // The guide's buoyed line placed in a one-line mooring system by its distance, 2104.54 m, where it
    // lies on the bed on both sides of its buoy: the tension the system's characteristic table gives
    // it there is the one COMPUTATION OF LINE DATA gives at that distance (767.57 kN, tested above), to
    // 0.1 kN: the table interpolates linearly between its 40 rows, across which the line's tension
    // curve bends (the look-up gives 767.52 kN here, 0.007 % off).
    const auto l = buoyed_lines()[0];
    std::string system = l.system;
    const std::string by_tension = "     1      1      1      0      1\n   0.0          0.0\n   0.0   1500.0   0.0\n";
    ASSERT_NE(system.find(by_tension), std::string::npos);
    system.replace(system.find(by_tension), by_tension.size(),
                   "     1      1      2      0      1\n   0.0          0.0\n   0.0   " + std::string(l.laid_distance) +
                       "   0.0\n");
    const auto v = placed_line_row(system);
    ASSERT_GE(v.size(), 4u);
    EXPECT_NEAR(v[3], std::stod(l.laid_distance), 0.005);
    EXPECT_NEAR(v[2], 767.57, 0.1) ;
}

TEST(SeaBedProgram, BuoyedLinePlacedNearerThanItsTableLiesSlack) {
    // The 700 m buoyed chain (friction 0.7), and the guide's line (no friction), placed in a one-line
    // mooring system by a distance nearer its anchor than its table's first row: the table starts at the least tension the line is laid with,
    // no horizontal tension left, and the line placed there gets that row with the warning. Nearer in
    // the line lies slack on the bed, its top hanging straight down from the fairlead to the bed under
    // it: w s at the fairlead, its unstretched hanging length s from s + w s^2 / (2 EA) = the height.
    // On the flat bed that is the first row (the program used to start such tables above the least
    // tension and give +9 % to +75 %); on a sloped bed the height of the bed under the fairlead changes
    // with the distance, which the first row does not follow: on the bed rising 3 degrees placed 100 m
    // nearer than the first row, 130.49 kN where the slack line carries 138.9 kN. On the bed falling 3
    // degrees, whose friction holds the slack, those slack lines carry less than the first row's and the
    // table starts with them a few centimetres out: the line placed there gets the slack line's tension
    // (the table used to start at 488.77 m, and the line placed at 390 m got that row's, 217.0 kN).
    struct Case {
        int line;  // of buoyed_lines()
        const char *depths, *slope;
        double placed;  // m from the anchor
    };
    EXPECT_NE(pelhor::test::joined_text(pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs" /
                                                                "limitations.md"))
                  .find("placed 442.73 m from its anchor on a bed rising 3 degrees, 100 m nearer than its table's first "
                        "row, it gets 130.49 kN where hanging slack it carries 138.9 kN"),
              std::string::npos);
    for (const Case c : {Case{2, "10.0   120.0", "0.0", 450.0}, Case{2, "10.0   120.0", "3.0", 442.73},
                         Case{2, "10.0   120.0", "-3.0", 390.0}, Case{0, "23.97   1331.51", "0.0", 1300.0}}) {
        SCOPED_TRACE(std::to_string(c.line) + ", " + c.slope + " deg");
        const auto l = buoyed_lines()[static_cast<std::size_t>(c.line)];
        const auto& top = l.segments.back();
        const double height = l.anchor - l.fairlead;
        const auto hanging = [&](double h) { return top.ea * (std::sqrt(1.0 + 2.0 * top.weight * h / top.ea) - 1.0); };
        const double tb = std::tan(std::stod(c.slope) * pi / 180);
        std::string system = l.system;
        const std::string depths = std::string("   0.0   ") + c.depths;
        const std::string by_tension = "     1      1      1      0      1\n   0.0          0.0\n   0.0   1500.0   0.0\n";
        ASSERT_NE(system.find(depths), std::string::npos);
        ASSERT_NE(system.find(by_tension), std::string::npos);
        system.replace(system.find(depths), depths.size(), "   " + std::string(c.slope) + "   " + c.depths);
        char placed[32];
        std::snprintf(placed, sizeof placed, "%.2f", c.placed);
        system.replace(system.find(by_tension), by_tension.size(),
                       "     1      1      2      0      1\n   0.0          0.0\n   0.0   " + std::string(placed) +
                           "   0.0\n");
        ProgramFolder dir;
        dir.write("line.pel", system);
        dir.run_line_mode({"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Sea bed", "/", "READ SYSTEM", "MOORING SYSTEM",
                           "line.pel", "0", "PRINT/DRAW/STORE SYSTEM", "POSITIONING SYSTEM PRINTOUT", "YES", "0",
                           "SINGLE LINE COMPUTATION", "CHARACTERISTICS", "YES", "YES", "NO", "NO", "Terminate"});
        const auto report = dir.lines("REPORT.DAT");
        const auto rows = characteristic_rows(report);
        ASSERT_EQ(rows.size(), 40u);
        const bool covered = c.slope[0] == '-';  // the table starting a few centimetres out
        if (covered) ASSERT_LT(rows[0][0], 0.1);
        else ASSERT_LT(c.placed, rows[0][0]);
        EXPECT_EQ(rows[0][2], 0.0);  // no horizontal tension
        // the first row is the slack line at its own distance
        EXPECT_NEAR(rows[0][1], hanging(height - rows[0][0] * tb), 0.05);
        const int at = index_of(report, "     LINE INITIALIZING DATA:");
        ASSERT_GE(at, 0);
        std::string row = report.at(static_cast<std::size_t>(at) + 6);
        for (auto m = row.find("*)"); m != std::string::npos; m = row.find("*)")) row.erase(m, 2);
        const auto v = pelhor::test::row_numbers(row);
        ASSERT_GE(v.size(), 4u);
        EXPECT_NEAR(v[3], c.placed, 0.005);
        const double slack = hanging(height - c.placed * tb);
        if (tb == 0.0) {
            EXPECT_NEAR(v[2], slack, 0.01);
        }
        // (covered: to the table's interpolation between its rows, 0.26 kN here, the least line's kink 100 m
        // out; the row it used to get was 8.3 kN above the slack line)
        if (covered) EXPECT_NEAR(v[2], slack, 0.3);
        else EXPECT_NEAR(v[2], rows[0][1], 0.05);
        if (c.line == 2 && std::string(c.slope) == "3.0") {
            EXPECT_EQ(rows[0][0], 542.73);
            EXPECT_EQ(v[2], 130.49);
            EXPECT_NEAR(slack, 138.9, 0.05);
        }
        const auto log = dir.lines("PELHOR.LIS");
        char warning[96];
        std::snprintf(warning, sizeof warning, " Line  1: Horizontal distance (%6d m ) to anchor outside tabulated range",
                      static_cast<int>(c.placed));
        if (covered) EXPECT_LT(index_of(log, warning), 0) << warning;
        else EXPECT_GE(index_of(log, warning), 0) << warning;
    }
}

}  // namespace

TEST(SeaBedProgram, DeepBuoyedLineWithAClumpHasATableWithoutGaps) {
    // A deep-water line of the kind of a 4157 kN buoy and a 732 kN clump on a bed falling 2.71 degrees
    // towards the fairlead (friction 0.3): 1500 m of chain at the anchor (3.5 kN/m), the clump, 600 m of
    // chain, the buoy and 3500 m of wire (0.3 kN/m), from an anchor 1800 m deep to a fairlead 20 m deep,
    // up to 12000 kN. Slack it lies on the bed on both sides of the buoy; taut it touches the bed once
    // (with both the buoy and the clump above it) and then hangs clear. Its table has 40 rising rows
    // without a gap, and each row touching the bed once is the own sloped-bed catenary (sloped_bed.h);
    // by tension in mid-range and back by the distance found, the same tension; asked by distance
    // between the rows, it answers with a tension between theirs. Such a line's table used to leave out
    // every tension from 1358 to 9561 kN, and by tension at 4123.57 kN to be refused.
    const double beta = -2.71 * pi / 180;
    const double chain = 1.0e8 * pi / 4 * 0.15 * 0.15, wire = 1.0e8 * pi / 4 * 0.1 * 0.1;
    const std::vector<pelhor::test::BedSegment> segments{
        {1500.0, 3.5, chain}, {600.0, 3.5, chain, 732.0}, {3500.0, 0.3, wire, -4157.0}};
    const std::string system =
        "' Deep buoyed line\nVESSEL POSITION\nDeep buoyed line\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
        "     1      1      1      0      1\n   0.0          0.0\n   0.0   3000.0   0.0\n"
        "LINE CHARACTERISTIC DATA\n     1\n     2     40      1\n     3      1      0\n"
        "   -2.71   20.0   1800.0   12000.0   0.3\n"
        "     1      0   30      0   1500.0      1    6000.0      2\n"
        "     2      0   10      1    600.0      1    6000.0      2\n"
        "     3      0   60      2   3500.0      1    6000.0      2\n"
        "   1  0.1500  1.0E8    1.0000   3.50       0.87     2.4      1.15\n"
        "   2  0.1500  1.0E8    1.0000   3.50       0.87     2.4      1.15\n"
        "   3  0.1000  1.0E8    1.0000   0.30       0.80     1.2      0.10\n"
        "BUOY DATA\n     1     1    1\n   0.0    732.0\n   1.0    1.0\n"
        "BUOY DATA\n     2     1    1\n   0.0    -4157.0\n   1.0    1.0\nEND\n";
    ProgramFolder dir;
    single_line(dir, system,
                {"CHARACTERISTICS", "YES", "YES", "NO", "NO", "COMPUTATION OF LINE DATA", "1", "4123.57", "YES", "YES",
                 "NO", "NO", "NO", "Return", "Terminate"});
    const auto report = dir.lines("REPORT.DAT");
    // the clumped line closes on its anchor: its printed profile ends there (to the printed 1 cm)
    const auto points = profile_points(dir.lines("PELHOR.LIS"), 0);
    ASSERT_EQ(points.size(), 101u);
    EXPECT_NEAR(points.back()[0], value(report, "Horizontal distance to anchor", 0), 0.011);
    EXPECT_NEAR(points.back()[1], 1800.0, 0.011);
    {
        const double x = value(report, "Horizontal distance to anchor", 0);
        auto ref = pelhor::test::on_sloped_bed(4123.57, 1780.0, segments, beta, 0.3);
        for (const auto& other : pelhor::test::all_on_sloped_bed(4123.57, 1780.0, segments, beta, 0.3))
            if (std::fabs(other.distance - x) < std::fabs(ref.distance - x)) ref = other;
        ASSERT_TRUE(ref.valid);
        EXPECT_NEAR(x, ref.distance, 0.011);
        EXPECT_NEAR(value(report, "Tension at anchor", 0), ref.anchor, 0.011);
    }
    const auto rows = characteristic_rows(report);
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_NEAR(rows[39][1], 12000.0, 0.05);
    const double mean_step = (rows[39][1] - rows[0][1]) / 39;
    int once = 0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (k > 0) {
            EXPECT_GT(rows[k][0], rows[k - 1][0]) << k;
            EXPECT_GT(rows[k][1], rows[k - 1][1]) << k;
            EXPECT_LT(rows[k][1] - rows[k - 1][1], 2.0 * mean_step) << k;
        }
        // touching the bed once, on the chain at the anchor, the clump and the buoy above it, and taut to
        // the anchor (the reference takes the first point below the fairlead where the line runs parallel
        // to the bed for its touch-down: slacker, the wire has such a point in mid-water). Where the wire
        // sags in mid-water more than one line has the row's tension (at 1471.1 kN the row's at 4893.17 m
        // and another at 4804.41 m): the reference's line nearest the row's distance.
        auto ref = pelhor::test::on_sloped_bed(rows[k][1], 1780.0, segments, beta, 0.3);
        for (const auto& other : pelhor::test::all_on_sloped_bed(rows[k][1], 1780.0, segments, beta, 0.3))
            if (std::fabs(other.distance - rows[k][0]) < std::fabs(ref.distance - rows[k][0])) ref = other;
        if (ref.valid && ref.grounded > 0.0 && ref.grounded < 1500.0 && ref.anchor > 0.0) {
            ++once;
            // the row's tension is printed to 0.05 kN: its distance moves by the table's slope
            const std::size_t a = k > 0 ? k - 1 : k, b = k + 1 < rows.size() ? k + 1 : k;
            EXPECT_NEAR(rows[k][0], ref.distance, 0.006 + 0.05 * (rows[b][0] - rows[a][0]) / (rows[b][1] - rows[a][1]))
                << rows[k][1];
            EXPECT_NEAR(rows[k][6], ref.anchor, 0.101) << rows[k][1];  // printed to 0.05 kN, at a top tension to 0.05
        }
    }
    EXPECT_GT(once, 5);
    const double x = value(report, "Horizontal distance to anchor", 0);
    ASSERT_FALSE(std::isnan(x));
    std::vector<std::string> asked{"COMPUTATION OF LINE DATA", "2", std::to_string(x), "YES", "NO", "NO", "NO"};
    std::vector<std::size_t> between;
    for (std::size_t k = 0; k + 1 < rows.size(); k += 3) {
        between.push_back(k);
        asked.insert(asked.end(), {"2", std::to_string(0.5 * (rows[k][0] + rows[k + 1][0])), "YES", "NO", "NO", "NO"});
    }
    asked.insert(asked.end(), {"Return", "Terminate"});
    ProgramFolder again;
    single_line(again, system, asked);
    const auto data = again.lines("REPORT.DAT");
    // 0.005 m of rounding in the distance moves the tension by up to 0.1 kN here
    EXPECT_NEAR(value(data, "Line tension", 0), 4123.57, 0.1);
    for (std::size_t n = 0; n < between.size(); ++n) {
        const std::size_t k = between[n];
        const double t = value(data, "Line tension", static_cast<int>(n + 1));
        EXPECT_GT(t, rows[k][1] - 0.05) << rows[k][0];
        EXPECT_LT(t, rows[k + 1][1] + 0.05) << rows[k][0];
    }
}

TEST(SeaBedProgram, BuoyedLineWhoseTensionRunsOutOnARisingBedIsTheCatenaryLaidTwice) {
    // The guide's buoyed line on a bed rising 7 degrees towards the fairlead with friction 0.1, between
    // 1888 and 1960 m: the friction uses up the tension on the chain before the anchor. With friction
    // fully mobilised against the line drawn towards the fairlead, the own catenary laid twice gives the
    // fairlead tension falling from 718.33 kN at 1888 m to 718.16 kN at 1916 m and rising again (the
    // fairlead moves up the slope into shallower water while the arc over the buoy leans out): by
    // distance the program gives these tensions; by each of them it gives a line the reference gives
    // that tension at its distance (where two or three lines carry one tension, the farthest, as the
    // guide says).
    // guide: BUOY DATA quotes the first and the third
    const double beta = 7.0 * pi / 180;
    const std::string system = guide_buoyed_line("7.0", "0.1", 40, 80);
    const std::vector<double> distances{1888.0, 1900.0, 1916.0, 1940.0, 1960.0};
    {
        const auto at = [&](double x) {
            char text[64];
            std::snprintf(text, sizeof text, "%.2f kN at %.2f m",
                          pelhor::test::lay_twice_on_bed(x, 1331.51 - 23.97, guide_chain, guide_wire, 802.3, beta, 0.1).top,
                          x);
            return std::string(text);
        };
        const std::string guide = pelhor::test::joined_text(
            pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/file-formats.md"));
        EXPECT_NE(guide.find("carries " + at(1888.0) + " and " + at(1916.0)), std::string::npos) << at(1888.0);
    }
    ProgramFolder dir;
    single_line(dir, system, line_data_at("2", distances));
    const auto report = dir.lines("REPORT.DAT");
    std::vector<double> tensions;
    for (std::size_t n = 0; n < distances.size(); ++n) {
        const auto ref = pelhor::test::lay_twice_on_bed(distances[n], 1331.51 - 23.97, guide_chain, guide_wire, 802.3,
                                                        beta, 0.1);
        ASSERT_TRUE(ref.valid) << distances[n];
        const double top = value(report, "Line tension", static_cast<int>(n));
        EXPECT_NEAR(top, ref.top, 0.006) << distances[n];
        EXPECT_NEAR(value(report, "Tension at anchor", static_cast<int>(n)), 0.0, 0.006) << distances[n];
        EXPECT_NEAR(value(report, "Length on seabed", static_cast<int>(n)), ref.grounded, 0.01) << distances[n];
        tensions.push_back(ref.top);
    }
    ProgramFolder again;
    single_line(again, system, line_data_at("1", tensions));
    const auto back = again.lines("REPORT.DAT");
    for (std::size_t n = 0; n < distances.size(); ++n) {
        const double x = value(back, "Horizontal distance to anchor", static_cast<int>(n));
        ASSERT_FALSE(std::isnan(x)) << distances[n];
        const auto ref = pelhor::test::lay_twice_on_bed(x, 1331.51 - 23.97, guide_chain, guide_wire, 802.3, beta, 0.1);
        ASSERT_TRUE(ref.valid) << x;
        // the distance printed to 0.005 m moves this tension by less than 0.001 kN
        EXPECT_NEAR(ref.top, value(back, "Line tension", static_cast<int>(n)), 0.006) << distances[n] << " " << x;
        // the farthest: at or beyond the distance asked, where the tension rises again for good
        EXPECT_GE(x, distances[n] - 0.01);
        EXPECT_GT(pelhor::test::lay_twice_on_bed(x + 1.0, 1331.51 - 23.97, guide_chain, guide_wire, 802.3, beta, 0.1).top,
                  ref.top);
    }
}

namespace {

// The answers of a run that reads `system` and enters SINGLE LINE COMPUTATION (the characteristic
// computed on entry), then `then`.
std::vector<std::string> entering_single_line(const std::vector<std::string>& then) {
    std::vector<std::string> answers{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Sea bed", "/", "READ SYSTEM",
                                     "MOORING SYSTEM", "line.pel", "0", "SINGLE LINE COMPUTATION", "/", "/"};
    answers.insert(answers.end(), then.begin(), then.end());
    return answers;
}

// A system of one line of 1.6 kN/m chain (EA 785398 kN), `length` m long, from an anchor `anchor` m
// deep to a fairlead `fairlead` m deep on a frictionless bed of `slope` degrees (rising towards the
// fairlead where positive), its table of 12 rows up to 6000 kN.
std::string chain_on_bed(const std::string& slope, const std::string& fairlead, const std::string& anchor,
                         const std::string& length) {
    return "' Chain up a rising bed\nVESSEL POSITION\nChain\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
           "     1      1      1      0      1\n   0.0          0.0\n   0.0   300.0   0.0\n"
           "LINE CHARACTERISTIC DATA\n     1\n     2     12      1\n     1      1      1\n   " +
           slope + "   " + fairlead + "   " + anchor + "   6000.0   0.0\n     1      0     20      0    " + length +
           "      1    6000.0      2\n   1  0.1000  1.0E8    1.0000   1.60       0.87     2.4      1.15\nEND\n";
}

// The run computing the table of `system`'s line in still water (no speed) or in a uniform current of
// `speed` m/s towards `direction`, within 20 s.
pelhor::test::ProgramOutcome table_run(const ProgramFolder& dir, const std::string& system, const std::string& speed,
                                       const std::string& direction) {
    dir.write("line.pel", system);
    pelhor::test::RunOptions options;
    options.seconds = 20;
    const std::vector<std::string> table{"CHARACTERISTICS", "YES", "YES", "NO", "NO", "Terminate"};
    return dir.run_line_mode(speed.empty() ? entering_single_line(table)
                                           : pelhor::test::in_current_answers(speed, direction, table),
                             options);
}

// The text of the guide's page, every run of blanks one blank.
std::string guide(const std::string& page) {
    return pelhor::test::joined_text(pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs" / page));
}

// Whether the guide's page quotes the program's lines `words` in turn (each in double quotes, the
// quotes one after the other separated by ", "), whatever the blanks and line breaks.
testing::AssertionResult quoted_in_guide(const std::string& page_name, const std::vector<std::string>& words) {
    std::string quoted;
    for (const std::string& w : words) quoted += w + " ";
    quoted = pelhor::test::joined_text(quoted);
    quoted = quoted.substr(1, quoted.size() - 2);
    std::string page = guide(page_name);
    for (const char* cut : {"\", \"", "\""})
        for (std::size_t at = page.find(cut); at != std::string::npos; at = page.find(cut))
            page.replace(at, std::string(cut).size(), " ");
    if (pelhor::test::joined_text(page).find(quoted) != std::string::npos) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "not quoted: " << quoted;
}

}  // namespace

TEST(SeaBedProgram, LineTooLongToReachItsFairleadUpARisingBedIsRefusedAtOnce) {
    // A chain on a bed rising towards its fairlead leaves the bed no less steep than the bed and only
    // gets steeper going up (its weight bends it upwards), so each metre climbs at least sin(slope): a
    // chain longer than the fairlead's height over the anchor / sin(slope) reaches the fairlead at no
    // tension. Such a characteristic is refused as it is computed, with the height it would climb (L
    // sin b by hand), in well under the run's 20 s (it used to talk of buoys, fail after 5 s or run for
    // minutes). A chain short enough gets its table. Fairlead 10 m deep, chain 1.6 kN/m, friction 0.3.
    // A clump (20 kN halfway) only makes the line steeper above it: refused likewise.
    struct Case {
        const char* slope;
        double length, depth;
        bool refused, clump;
    };
    const Case cases[] = {{"5.0", 250.0, 30.0, true, false},    {"8.0", 250.0, 30.0, true, false},
                          {"8.0", 600.0, 80.0, true, false},    {"15.0", 1000.0, 200.0, true, false},
                          {"20.0", 1000.0, 200.0, true, false}, {"30.0", 1000.0, 200.0, true, false},
                          {"60.0", 1000.0, 200.0, true, false}, {"8.0", 250.0, 30.0, true, true},
                          {"5.0", 200.0, 30.0, false, false},   {"8.0", 600.0, 100.0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slope) + " deg, " + std::to_string(c.length) + " m in " + std::to_string(c.depth) +
                     (c.clump ? ", clump" : ""));
        char depth[16], length[16];
        std::snprintf(depth, sizeof depth, "%.1f", c.depth);
        std::snprintf(length, sizeof length, "%.1f", c.clump ? c.length / 2 : c.length);
        const std::string chain = "   1  0.1000  1.0E8    1.0000   1.60       0.87     2.4      1.15\n";
        std::string system =
            "' Chain up a rising bed\nVESSEL POSITION\nChain\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
            "     1      1      1      0      1\n   0.0          0.0\n   0.0   300.0   0.0\n"
            "LINE CHARACTERISTIC DATA\n     1\n     2     10      1\n     " + std::string(c.clump ? "2" : "1") +
            "      1      0\n   " + c.slope + "   10.0   " + depth + "   3000.0   0.3\n     1      0     20      0    " +
            length + "      1    6000.0      2\n";
        if (c.clump)
            system += "     2      0     20      1    " + std::string(length) + "      1    6000.0      2\n" + chain +
                      "   2" + chain.substr(4) + "BUOY DATA\n     1     1    1\n   0.0    20.0\n   1.0    1.0\n";
        else
            system += chain;
        system += "END\n";
        ProgramFolder dir;
        dir.write("line.pel", system);
        pelhor::test::RunOptions options;
        options.seconds = 20;
        const auto run = dir.run_line_mode(entering_single_line({"Terminate"}), options);
        const std::string log = pelhor::test::file_text(dir.path() / "PELHOR.LIS");
        const double climb = c.length * std::sin(std::stod(c.slope) * pi / 180);
        char words[3][96];
        std::snprintf(words[0], sizeof words[0], "     Line  1: its %8.2f m would climb %7.2f m up the bed,", c.length,
                      climb);
        std::snprintf(words[1], sizeof words[1],
                      "     rising %5.2f degrees towards the fairlead, which stands %7.2f m above", std::stod(c.slope),
                      c.depth - 10.0);
        std::snprintf(words[2], sizeof words[2],
                      "     the anchor: no line that long reaches the fairlead at any tension.");
        // guide: the words it quotes for this line
        if (std::string(c.slope) == "8.0" && c.length == 250.0) {
            EXPECT_TRUE(quoted_in_guide("file-formats.md", std::vector<std::string>(words, words + 3)));
        }
        if (c.refused) {
            // the refused characteristic ends the run as any characteristic that cannot be computed does
            EXPECT_EQ(run.status, 2);
            EXPECT_GT(climb, c.depth - 10.0);
            expect_written(log, words);
            EXPECT_EQ(log.find("buoy"), std::string::npos);
            EXPECT_EQ(log.find("TMIN"), std::string::npos);
        } else {
            EXPECT_EQ(run.status, 0);
            EXPECT_LT(climb, c.depth - 10.0);
            EXPECT_EQ(log.find("would climb"), std::string::npos);
        }
    }
}

// In a current the same chain is not refused: 250 m of chain from an anchor 30 m deep to a fairlead
// 10 m deep on a bed rising 5 degrees would climb 250 sin(5 deg) = 21.79 m, more than the 20 m the
// fairlead stands above the anchor, and the drag of the current (under 0.001 kN/m at 1 m/s on 0.1 m of
// chain sloping a few degrees, against its 1.6 kN/m) lifts no part of it. In 0.01 m/s the program gave
// a table from 249.05 m (8.9 kN) to 250.95 m (6000 kN), where the bed at the fairlead's distance stands
// 249.05 tan(5 deg) - 20 = 1.79 m above the fairlead (no line reaches the fairlead beyond 20 / tan(5 deg)
// = 228.60 m); in 1 m/s towards the fairlead it stopped saying the line "comes to the sea bed above a
// buoy" (it has none); on the bed rising 8 degrees in 1 m/s towards the anchor it ran past 600 s.
TEST(SeaBedProgram, LineTooLongToReachItsFairleadUpARisingBedIsRefusedInACurrentToo) {
    struct Case {
        const char *slope, *speed, *direction;
    };
    for (const Case c : {Case{"5.0", "0.01", "0"}, Case{"5.0", "1.0", "180"}, Case{"8.0", "1.0", "0"}}) {
        SCOPED_TRACE(std::string(c.slope) + " deg, " + c.speed + " m/s towards " + c.direction);
        ProgramFolder dir;
        const auto run = table_run(dir, chain_on_bed(c.slope, "10.0", "30.0", "250.0"), c.speed, c.direction);
        const std::string log = pelhor::test::file_text(dir.path() / "PELHOR.LIS");
        const double climb = 250.0 * std::sin(std::stod(c.slope) * pi / 180);
        ASSERT_GT(climb, 20.0);
        char said[96];
        std::snprintf(said, sizeof said, "     Line  1: its   250.00 m would climb %7.2f m up the bed,", climb);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(log.find(said), std::string::npos) << said;
        EXPECT_EQ(log.find("buoy"), std::string::npos);
        // no row of a table: every distance a row could give lies beyond 20 / tan(slope)
        EXPECT_TRUE(characteristic_rows(dir.lines("REPORT.DAT")).empty());
    }
}

// A fairlead standing below the plane of the bed rising towards it is in the ground: no line reaches
// it. Anchor 30 m and fairlead 10 m deep, bed rising 5 degrees: beyond 20 / tan(5 deg) = 228.60 m from
// the anchor the fairlead stands below the bed. 228 m of chain (1.6 kN/m, EA 785398 kN) climbs 228
// sin(5 deg) = 19.87 m along the bed, so it reaches the fairlead nearer in, and stretched as far as the
// bed lets it. Asked at 240 m it is refused at once with the depth of the fairlead below the bed by
// hand, 240 tan(5 deg) - 20 = 1.00 m, in still water and in any current (it failed on the
// one touch-down point or talked of buoys); 228 m is answered; 5500 kN, which stretches the chain
// beyond, is refused at the distance its line reaches. Its table ends where the fairlead
// meets the bed (it used to fail after 15-22 s of raising its least tension, talking of buoys): every
// row at most 228.60 m out, the last within 0.1 m of it; in still water each row's tension gives its
// distance on an own-laid catenary lying on the sloped bed. 250 m of chain in a current across its
// plane (which the climb along the bed does not settle) gave a table of rows from 249.40 m, every one
// with its fairlead in the ground: refused with its first row's distance, ending the run as a
// characteristic that cannot be computed does.
TEST(SeaBedProgram, FairleadBelowTheRisingBedHasNoLine) {
    const double slope = 5.0 * pi / 180, meets_bed = 20.0 / std::tan(slope);
    ASSERT_NEAR(meets_bed, 228.60, 0.005);
    const auto system = [](const std::string& length) { return chain_on_bed("5.0", "10.0", "30.0", length); };
    const std::vector<pelhor::test::BedSegment> chain{{228.0, 1.6, chain_ea}};
    const auto words_at = [&](double x) {
        char first[96];
        std::snprintf(first, sizeof first, "     Line  1: at%9.2f m from the anchor its fairlead stands%8.2f m below",
                      x, x * std::tan(slope) - 20.0);
        return std::vector<std::string>{first, "     the sea bed, which rises  5.00 degrees towards it:",
                                        "     a fairlead in the ground has no line."};
    };
    struct Current {
        const char *speed, *direction;
    };
    for (const Current c : {Current{"", ""}, Current{"0.5", "0"}, Current{"1.0", "90"}, Current{"1.0", "180"}}) {
        SCOPED_TRACE(std::string("228 m in ") + (*c.speed ? std::string(c.speed) + " m/s towards " + c.direction : "still water"));
        const std::vector<std::string> then{"COMPUTATION OF LINE DATA", "2", "240.00", "2", "228.00", "YES", "NO", "NO",
                                            "NO", "1", "5500.0", "Return", "CHARACTERISTICS", "YES", "YES", "NO", "NO",
                                            "Terminate"};
        ProgramFolder dir;
        dir.write("line.pel", system("228.0"));
        pelhor::test::RunOptions options;
        options.seconds = 20;
        const auto run = dir.run_line_mode(
            *c.speed ? pelhor::test::in_current_answers(c.speed, c.direction, then) : entering_single_line(then), options);
        EXPECT_EQ(run.status, 0);
        const std::string log = pelhor::test::file_text(dir.path() / "PELHOR.LIS");
        expect_written(log, words_at(240.0));
        // guide: the words it quotes for this line
        if (!*c.speed) {
            EXPECT_TRUE(quoted_in_guide("file-formats.md", words_at(240.0)));
        }
        // by tension: 5500 kN stretches the chain beyond where the fairlead meets the bed (the table
        // ends near 5060 kN), refused at the distance the line of that tension reaches
        const std::size_t by_tension = log.find("     Line  1: at", log.find(words_at(240.0)[0]) + 1);
        ASSERT_NE(by_tension, std::string::npos);
        const double x = std::stod(log.substr(by_tension + 16, 9));
        EXPECT_GT(x, meets_bed);
        for (const std::string& w : words_at(x)) EXPECT_NE(log.find(w, by_tension), std::string::npos) << w;
        EXPECT_EQ(log.find("buoy"), std::string::npos);
        const auto report = dir.lines("REPORT.DAT");
        EXPECT_NEAR(value(report, "Horizontal distance to anchor", 0), 228.0, 0.005);
        const double t = value(report, "Line tension", 0);
        if (!*c.speed) {
            EXPECT_NEAR(pelhor::test::on_sloped_bed(t, 20.0, chain, slope, 0.0).distance, 228.0, 0.01) << t;
        }
        const auto rows = characteristic_rows(report);
        ASSERT_EQ(rows.size(), 12u);
        for (const auto& row : rows) {
            EXPECT_LE(row[0], meets_bed + 0.005) << row[1];
            if (!*c.speed) {
                EXPECT_NEAR(pelhor::test::on_sloped_bed(row[1], 20.0, chain, slope, 0.0).distance, row[0], 0.02)
                    << row[1];
            }
        }
        EXPECT_GT(rows.back()[0], meets_bed - 0.1);
    }
    for (const Current c : {Current{"0.01", "90"}, Current{"1.0", "90"}}) {
        SCOPED_TRACE(std::string("250 m in ") + c.speed + " m/s towards " + c.direction);
        ProgramFolder dir;
        const auto run = table_run(dir, system("250.0"), c.speed, c.direction);
        EXPECT_EQ(run.status, 2);
        const std::string log = pelhor::test::file_text(dir.path() / "PELHOR.LIS");
        const std::size_t at = log.find("     Line  1: at");
        ASSERT_NE(at, std::string::npos);
        // the row's distance as printed, its fairlead's depth below the bed by hand
        const double x = std::stod(log.substr(at + 16, 9));
        EXPECT_GT(x, meets_bed);
        for (const std::string& w : words_at(x)) EXPECT_NE(log.find(w), std::string::npos) << w;
        EXPECT_EQ(log.find("buoy"), std::string::npos);
        EXPECT_TRUE(characteristic_rows(dir.lines("REPORT.DAT")).empty());
    }
}

// A fairlead no higher than its anchor on a bed rising towards it, or lower than it on a level bed,
// stands below the bed's plane at every distance: x tan(slope) above the anchor at x out against the
// fairlead's height over the anchor of 0 or less. 228 m of chain (1.6 kN/m): the characteristic is
// refused as soon as it is computed, saying so, in still water and in a current, ending the run as a
// characteristic that cannot be computed does. The fairlead 20 m below the anchor on the bed rising 5
// degrees was refused as a chain that "would climb 19.87 m up the bed" to a fairlead "-20.00 m above"
// the anchor; on the level bed the table ran past 30 s.
TEST(SeaBedProgram, FairleadNoHigherThanItsAnchorOnARisingOrLevelBedHasNoLine) {
    struct Case {
        const char *slope, *fairlead, *anchor, *speed, *direction, *bed;
    };
    for (const Case c : {Case{"5.0", "30.0", "10.0", "", "", "sea bed rising  5.00 degrees towards it:"},
                         Case{"5.0", "20.0", "20.0", "1.0", "90", "sea bed rising  5.00 degrees towards it:"},
                         Case{"0.0", "30.0", "10.0", "", "", "level sea bed:"},
                         Case{"0.0", "30.0", "10.0", "0.5", "0", "level sea bed:"}}) {
        SCOPED_TRACE(std::string(c.slope) + " deg, fairlead " + c.fairlead + " m, anchor " + c.anchor + " m" +
                     (*c.speed ? std::string(", ") + c.speed + " m/s towards " + c.direction : ""));
        ProgramFolder dir;
        const auto run = table_run(dir, chain_on_bed(c.slope, c.fairlead, c.anchor, "228.0"), c.speed, c.direction);
        EXPECT_EQ(run.status, 2);
        const std::string log = pelhor::test::file_text(dir.path() / "PELHOR.LIS");
        char first[96], second[96];
        std::snprintf(first, sizeof first, "     Line  1: its fairlead, %7.2f m deep, stands no higher than its anchor,",
                      std::stod(c.fairlead));
        std::snprintf(second, sizeof second, "     %8.2f m deep, on a %s", std::stod(c.anchor), c.bed);
        const std::vector<std::string> words{first, second,
                                             "     in the ground at every distance, the fairlead has no line."};
        expect_written(log, words);
        // guide: the words it quotes for this line
        if (std::string(c.anchor) == "10.0" && std::string(c.slope) == "5.0") {
            EXPECT_TRUE(quoted_in_guide("file-formats.md", words));
        }
        EXPECT_NE(log.find("Calculation of line characteristic failed"), std::string::npos);
        EXPECT_EQ(log.find("would climb"), std::string::npos);
        EXPECT_EQ(log.find("buoy"), std::string::npos);
        EXPECT_TRUE(characteristic_rows(dir.lines("REPORT.DAT")).empty());
    }
}

// Just beyond where the fairlead meets the bed rising 5 degrees (20 / tan(5 deg) = 228.597 m out from
// the anchor 30 m deep to the fairlead 10 m deep), the fairlead stands less than a centimetre in the
// ground: by hand 228.61 tan(5 deg) - 20 = 0.0008 m and 228.65 tan(5 deg) - 20 = 0.0046 m, said to be
// under a centimetre (it printed "0.00 m below"); 228.72 m, 0.0107 m, prints as a centimetre. Each
// refusal lets the computation go on: 228.00 m is answered after them.
TEST(SeaBedProgram, FairleadJustInTheRisingBedIsSaidToBeUnderACentimetreBelowIt) {
    struct Case {
        const char *distance, *depth;
    };
    const std::vector<Case> cases{{"228.61", "   <0.01"}, {"228.65", "   <0.01"}, {"228.72", "    0.01"}};
    std::vector<std::string> answers{"COMPUTATION OF LINE DATA"};
    for (const Case& c : cases) answers.insert(answers.end(), {"2", c.distance});
    answers.insert(answers.end(), {"2", "228.00", "YES", "NO", "NO", "NO", "Return", "Terminate"});
    ProgramFolder dir;
    dir.write("line.pel", chain_on_bed("5.0", "10.0", "30.0", "228.0"));
    pelhor::test::RunOptions options;
    options.seconds = 20;
    const auto run = dir.run_line_mode(entering_single_line(answers), options);
    EXPECT_EQ(run.status, 0);
    const std::string log = pelhor::test::file_text(dir.path() / "PELHOR.LIS");
    const double tan5 = std::tan(5.0 * pi / 180);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        const double below = std::stod(c.distance) * tan5 - 20.0;
        EXPECT_GT(below, 0.0);
        EXPECT_EQ(below < 0.005, std::string(c.depth) == "   <0.01");
        const std::string words = "     Line  1: at   " + std::string(c.distance) +
                                  " m from the anchor its fairlead stands" + c.depth + " m below";
        expect_written(log, std::array{words});
    }
    EXPECT_EQ(log.find("    0.00 m below"), std::string::npos);
    EXPECT_NEAR(value(dir.lines("REPORT.DAT"), "Horizontal distance to anchor", 0), 228.0, 0.005);
}

namespace {

// A system of one line of two lengths of 1.6 kN/m chain (EA 785398 kN), `lower` m at the anchor and
// `upper` m above, a buoy of `lift` kN at the joint, from an anchor 30 m deep to a fairlead 10 m deep on
// a bed of `slope` degrees with friction `fric`, its table of 12 rows up to 6000 kN.
std::string buoyed_chain_on_bed(const std::string& slope, const std::string& fric, const std::string& lower,
                                const std::string& upper, const std::string& lift) {
    const std::string chain = "  0.1000  1.0E8    1.0000   1.60       0.87     2.4      1.15\n";
    return "' Buoyed chain up a rising bed\nVESSEL POSITION\nChain\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
           "     1      1      1      0      1\n   0.0          0.0\n   0.0   300.0   0.0\n"
           "LINE CHARACTERISTIC DATA\n     1\n     2     12      1\n     2      1      0\n   " +
           slope + "   10.0   30.0   6000.0   " + fric + "\n     1      0     20      0    " + lower +
           "      1    6000.0      2\n     2      0     20      1    " + upper + "      1    6000.0      2\n   1" +
           chain + "   2" + chain + "BUOY DATA\n     1     1    1\n   0.0    -" + lift + "\n   1.0    1.0\nEND\n";
}

}  // namespace

// A buoy lifts the line off the bed, but in still water no more of it than its lift over the chain's
// weight in water per metre: off the bed the tension across the bed grows by w cos(slope) a metre and
// falls at the buoy by F cos(slope), so the arc over it, leaving the bed and coming back with none,
// weighs at most F (and past the first F / w metres of the last rise to the fairlead the line leaves the
// bed no less steeply than it rises); the rest climbs at least sin(slope) a metre. 150 m + 100 m of
// chain with 20 kN between, anchor 30 m and fairlead 10 m deep on a bed rising 5 degrees: (250 - 20 /
// 1.6) sin 5 deg = 20.70 m of climb, more than the 20 m the fairlead stands above the anchor, with or
// without friction (which takes nothing across the bed); on 8 degrees 33.05 m. The program used to try
// the tensions up to "TMIN = 6191 kN > TMAX" saying the line "comes to the sea bed above a buoy", and
// failed. 200 m with the same buoy (16.34 m) gets its table.
TEST(SeaBedProgram, BuoyedLineTooLongToReachItsFairleadUpARisingBedIsRefusedAtOnce) {
    struct Case {
        const char *slope, *fric, *lower, *upper;
        bool refused;
    };
    const Case cases[] = {{"5.0", "0.0", "150.0", "100.0", true},
                          {"5.0", "0.3", "150.0", "100.0", true},
                          {"8.0", "0.0", "150.0", "100.0", true},
                          {"5.0", "0.0", "100.0", "100.0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slope) + " deg, friction " + c.fric + ", " + c.lower + " + " + c.upper + " m");
        ProgramFolder dir;
        const auto run = table_run(dir, buoyed_chain_on_bed(c.slope, c.fric, c.lower, c.upper, "20.0"), "", "");
        const std::string log = pelhor::test::file_text(dir.path() / "PELHOR.LIS");
        const double length = std::stod(c.lower) + std::stod(c.upper), held = 20.0 / 1.6;
        const double climb = (length - held) * std::sin(std::stod(c.slope) * pi / 180);
        char words[4][96];
        std::snprintf(words[0], sizeof words[0], "     Line  1: its %8.2f m, less the %7.2f m its buoys can lift off the bed,",
                      length, held);
        std::snprintf(words[1], sizeof words[1], "     would climb %7.2f m up the bed,", climb);
        std::snprintf(words[2], sizeof words[2],
                      "     rising %5.2f degrees towards the fairlead, which stands %7.2f m above", std::stod(c.slope),
                      20.0);
        std::snprintf(words[3], sizeof words[3],
                      "     the anchor: no line that long reaches the fairlead at any tension.");
        if (c.refused) {
            EXPECT_EQ(run.status, 2);
            EXPECT_GT(climb, 20.0);
            expect_written(log, words);
            EXPECT_EQ(log.find("TMIN"), std::string::npos);
            // guide: the words it quotes for this line
            if (std::string(c.slope) == "5.0" && std::string(c.fric) == "0.0") {
                EXPECT_TRUE(quoted_in_guide("file-formats.md", std::vector<std::string>(words, words + 4)));
            }
        } else {
            EXPECT_EQ(run.status, 0);
            EXPECT_LT(climb, 20.0);
            EXPECT_EQ(log.find("would climb"), std::string::npos);
        }
    }
}

// 130 m + 100 m of chain with 20 kN (or 30 kN) between, anchor 30 m and fairlead 10 m deep on a
// frictionless bed rising 5 degrees: the bound allows it ((230 - 12.5) sin 5 deg = 18.96 m of climb), and
// it reaches its fairlead, lying on the bed from the anchor, held off it in an arch about the buoy, back
// on the bed and rising to the fairlead, only from its least tension (30.34 kN, the anchor carrying
// none) to where its fairlead meets the bed, 20 / tan 5 deg = 228.60 m out (31.5 kN; with 30 kN 47 kN):
// beyond that tension no line, and below it the search by tension meets other shapes. The program used
// to raise the table's least tension by 5 % until "TMIN = 6191 kN > TMAX" and stop. The table now runs
// from the least line to a centimetre short of the bed, as the guide says; each end row against the
// line cut into links and relaxed to its least potential energy at the row's distance (1 m and 0.5 m
// links, twice their difference taken as the finer one's error), and 0.05 kN for the printed tension.
TEST(SeaBedProgram, BuoyedLineJustReachingItsFairleadUpARisingBedGetsItsTable) {
    for (const char* lift : {"20.0", "30.0"}) {
        SCOPED_TRACE(std::string(lift) + " kN buoy");
        ProgramFolder dir;
        const auto run = table_run(dir, buoyed_chain_on_bed("5.0", "0.0", "130.0", "100.0", lift), "", "");
        EXPECT_EQ(run.status, 0);
        const std::string log = pelhor::test::file_text(dir.path() / "PELHOR.LIS");
        EXPECT_EQ(log.find("TMIN"), std::string::npos);
        const auto rows = characteristic_rows(dir.lines("REPORT.DAT"));
        ASSERT_EQ(rows.size(), 12u);
        const double meets = 20.0 / std::tan(5.0 * pi / 180);
        EXPECT_NEAR(rows.back()[0], meets - 0.01, 0.005 + 1.0e-9);
        for (std::size_t r = 1; r < rows.size(); ++r) {
            EXPECT_GE(rows[r][0], rows[r - 1][0]);
            EXPECT_GE(rows[r][1], rows[r - 1][1]);
        }
        EXPECT_TRUE(std::string(lift) != "20.0" ||
                    guide("file-formats.md").find("its table runs from 228.53 m (30.5 kN) to 228.59 m (31.5 kN)") !=
                        std::string::npos);
        if (std::string(lift) == "20.0") {
            EXPECT_EQ(rows.front()[0], 228.53);
            EXPECT_EQ(rows.front()[1], 30.5);
            EXPECT_EQ(rows.back()[1], 31.5);
        }
        const double f = std::stod(lift);
        for (const auto* row : {&rows.front(), &rows.back()}) {
            SCOPED_TRACE("row at " + std::to_string((*row)[0]) + " m");
            double top[2] = {0, 0}, anchor = 0;
            const double links[2] = {1.0, 0.5};
            for (int k = 0; k < 2; ++k) {
                pelhor::test::RelaxedSetting g;
                g.segments = {{130.0, 1.6, chain_ea}, {100.0, 1.6, chain_ea, -f}};
                g.anchor_depth = 30.0;
                g.fairlead_depth = 10.0;
                g.distance = (*row)[0];
                g.slope = 5.0 * pi / 180;
                g.link = links[k];
                const auto relaxed = pelhor::test::relax_line(g, pelhor::test::starting_shapes(g).front());
                ASSERT_TRUE(relaxed.converged && relaxed.stable);
                top[k] = relaxed.top;
                anchor = relaxed.anchor;
            }
            const double tol = 0.05 + 0.005 + 2.0 * std::fabs(top[1] - top[0]);
            EXPECT_NEAR((*row)[1], top[1], tol);
            EXPECT_NEAR((*row)[6], anchor, tol);
        }
    }
    // Asked by distance (228.55 m) and by tension (31.0 kN) the 20 kN line's answers: against the relaxed
    // line at the distance asked and at the one given (0.5 m links, 0.06 kN their error as above), and
    // 0.005 kN for the printed tension (the distance given printed to the centimetre: 0.005 m at some
    // 17 kN a metre, 0.09 kN).
    ProgramFolder dir;
    dir.write("line.pel", buoyed_chain_on_bed("5.0", "0.0", "130.0", "100.0", "20.0"));
    const auto run = dir.run_line_mode(entering_single_line({"COMPUTATION OF LINE DATA", "2", "228.55", "YES", "NO",
                                                             "NO", "NO", "1", "31.0", "YES", "NO", "NO", "NO",
                                                             "Return", "Terminate"}));
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    const auto relaxed_top = [](double x) {
        pelhor::test::RelaxedSetting g;
        g.segments = {{130.0, 1.6, chain_ea}, {100.0, 1.6, chain_ea, -20.0}};
        g.anchor_depth = 30.0;
        g.fairlead_depth = 10.0;
        g.distance = x;
        g.slope = 5.0 * pi / 180;
        g.link = 0.5;
        const auto relaxed = pelhor::test::relax_line(g, pelhor::test::starting_shapes(g).front());
        EXPECT_TRUE(relaxed.converged && relaxed.stable);
        return relaxed.top;
    };
    EXPECT_NEAR(value(report, "Line tension", 0), relaxed_top(228.55), 0.06 + 0.005);
    const double given = value(report, "Horizontal distance to anchor", 1);
    EXPECT_NEAR(given, 228.56, 0.005 + 1.0e-9);
    EXPECT_NEAR(31.0, relaxed_top(given), 0.06 + 0.09);
}

namespace {

// A chain of w per metre leaving a bed rising b along it with the horizontal tension h, s1 metres up to a
// buoy lifting f and f / w - s1 past it, where its tension points along the bed again: the way out and
// climb of that arch (inextensible catenaries), and s1, chosen so that it ends on the bed.
std::array<double, 3> closed_arch(double h, double w, double f, double b) {
    const auto piece = [&](double v, double s) {
        const double v1 = v + w * s;
        return std::array<double, 2>{h / w * (std::asinh(v1 / h) - std::asinh(v / h)),
                                     (std::hypot(h, v1) - std::hypot(h, v)) / w};
    };
    const auto arch = [&](double s1) {
        const auto a = piece(h * std::tan(b), s1), c = piece(h * std::tan(b) + w * s1 - f, f / w - s1);
        return std::array<double, 2>{a[0] + c[0], a[1] + c[1]};
    };
    double lo = 0, hi = f / w;
    for (int k = 0; k < 200; ++k) {
        const double mid = 0.5 * (lo + hi);
        const auto a = arch(mid);
        (a[1] - a[0] * std::tan(b) < 0 ? lo : hi) = mid;
    }
    const auto a = arch(lo);
    return {a[0], a[1], lo};
}

}  // namespace

// Within the bound above a line may still be too long: its arch over the buoy holds far less than the
// lift's length off the bed. Off the bed a metre fails to climb sin b only where the line's tension
// points into the bed, within F / w past the buoy, and the arch that leaves the bed and comes back to it
// at the least horizontal tension the bed leaves the line before it (on the bed from the anchor, the
// anchor carrying none, to F / w short of the buoy: w sin b cos b a metre, friction 0) fails the most.
// 130 m + 100 m of chain with 10 kN between, and 140 m + 100 m with 20 or 30 kN, anchor 30 m and
// fairlead 10 m deep on a frictionless bed rising 5 degrees: laid so, each climbs more than 20 m, and the
// least line itself (the anchor carrying none, the arch where it closes; the reference's own catenaries)
// lying on the bed past its arch stands higher still above the fairlead; no tension lays a line of that
// shape. The program used to say each "comes to the sea bed above a buoy" and stop with "TMIN > TMAX";
// each is now refused at once with the reason. 130 m + 100 m with 20 kN, which has its table, is not.
TEST(SeaBedProgram, BuoyedLineWhoseLeastArchStandsAboveItsFairleadIsRefusedAtOnce) {
    struct Case {
        const char *lower, *lift;
        bool refused;
    };
    const Case cases[] = {{"130.0", "10.0", true}, {"140.0", "20.0", true}, {"140.0", "30.0", true},
                          {"130.0", "20.0", false}};
    const double w = 1.6, b = 5.0 * pi / 180;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lower) + " + 100 m, " + c.lift + " kN");
        const double lower = std::stod(c.lower), f = std::stod(c.lift), span = f / w, length = lower + 100.0;
        // the bound: the arch at w sin b cos b (lower - F / w)
        const auto arch = closed_arch(w * std::sin(b) * std::cos(b) * (lower - span), w, f, b);
        const double held = span - arch[1] / std::sin(b), climb = (length - held) * std::sin(b);
        // the least line: the arch where it closes at the tension its own lift-off gives it
        double s1 = 0.75 * span;
        for (int k = 0; k < 100; ++k) s1 = closed_arch(w * std::sin(b) * std::cos(b) * (lower - s1), w, f, b)[2];
        const auto least = closed_arch(w * std::sin(b) * std::cos(b) * (lower - s1), w, f, b);
        const double least_top = (length - span) * std::sin(b) + least[1];
        EXPECT_GE(least_top, climb - 1.0e-9);
        ProgramFolder dir;
        const auto run = table_run(dir, buoyed_chain_on_bed("5.0", "0.0", c.lower, "100.0", c.lift), "", "");
        const std::string log = pelhor::test::file_text(dir.path() / "PELHOR.LIS");
        char words[4][96];
        std::snprintf(words[0], sizeof words[0], "     Line  1: its %8.2f m, less the %7.2f m its buoy's arch takes up,",
                      length, held);
        std::snprintf(words[1], sizeof words[1], "     lying on the bed at its least tension would climb %7.2f m up the bed,",
                      climb);
        std::snprintf(words[2], sizeof words[2],
                      "     rising  5.00 degrees towards the fairlead, which stands   20.00 m above");
        std::snprintf(words[3], sizeof words[3],
                      "     the anchor: no line that long reaches the fairlead at any tension.");
        if (c.refused) {
            EXPECT_GT(climb, 20.0);
            EXPECT_GT(least_top, 20.0);
            // and within the bound a buoy's whole lift gives
            EXPECT_LT((length - span) * std::sin(b), 20.0);
            EXPECT_EQ(run.status, 2);
            expect_written(log, words);
            EXPECT_EQ(log.find("TMIN"), std::string::npos);
            EXPECT_EQ(log.find("comes to the sea bed"), std::string::npos);
            if (std::string(c.lift) == "10.0") {
                EXPECT_TRUE(quoted_in_guide("file-formats.md", std::vector<std::string>(words, words + 2)));
            }
        } else {
            EXPECT_LT(least_top, 20.0);
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(log.find("would climb"), std::string::npos);
        }
    }
}

// A chain that nothing lifts, in still water, lies on the bed and leaves it no less steeply than the bed
// rises, never leaning back: so at a distance X it is at most the length on the bed to below the
// fairlead and straight up to it, X / cos b + h - X tan b (h the fairlead's height over the anchor, b
// the bed's rise). 228 m of chain, anchor 30 m and fairlead 10 m deep: on the bed rising 5 degrees at
// most 221.59 m at 220 m, and 228 m at (228 - 20) / (1 / cos b - tan b) = 226.99 m (its table starts at
// 227.20 m); on a level bed 220 m at 200 m and 228 m at 208 m, with friction too. COMPUTATION OF LINE
// DATA refuses such a distance with the reason and goes on (it used to fail in the catenary search with
// "TOO LOW TENSION" and "IERR = -1"); 227.50 m and 210 m are answered after them. In a current the
// chain is computed as before.
TEST(SeaBedProgram, ChainAskedNearerThanItCanLieIsRefusedWithTheReason) {
    struct Case {
        const char *slope, *fric, *near, *far;
    };
    const Case cases[] = {{"5.0", "0.0", "220.00", "227.50"}, {"0.0", "0.0", "200.00", "210.00"},
                          {"0.0", "0.5", "200.00", "210.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slope) + " deg, friction " + c.fric + " at " + c.near);
        std::string system = chain_on_bed(c.slope, "10.0", "30.0", "228.0");
        const std::size_t at = system.find("6000.0   0.0\n");
        ASSERT_NE(at, std::string::npos);
        system.replace(at, 13, std::string("6000.0   ") + c.fric + "\n");
        const double b = std::stod(c.slope) * pi / 180, x = std::stod(c.near);
        const double most = x / std::cos(b) + 20.0 - x * std::tan(b);
        const double nearest = (228.0 - 20.0) / (1.0 / std::cos(b) - std::tan(b));
        char words[3][96];
        std::snprintf(words[0], sizeof words[0], "     Line  1: its %8.2f m is too long to reach its fairlead at %8.2f m:",
                      228.0, x);
        std::snprintf(words[1], sizeof words[1], "     no more than %8.2f m lies on the bed to under it and straight up to it;",
                      most);
        std::snprintf(words[2], sizeof words[2], "     no line that long lies nearer than %8.2f m.", nearest);
        const std::vector<std::string> then{"COMPUTATION OF LINE DATA", "2", c.near, "2", c.far, "YES", "NO", "NO",
                                            "NO", "Return", "Terminate"};
        for (const char* speed : {"", "0.5"}) {
            SCOPED_TRACE(*speed ? "0.5 m/s towards 0" : "still water");
            ProgramFolder dir;
            dir.write("line.pel", system);
            pelhor::test::RunOptions options;
            options.seconds = 20;
            const auto run = dir.run_line_mode(
                *speed ? pelhor::test::in_current_answers(speed, "0", then) : entering_single_line(then), options);
            const std::string log = pelhor::test::file_text(dir.path() / "PELHOR.LIS");
            if (*speed) {
                EXPECT_EQ(log.find("is too long to reach"), std::string::npos);
                continue;
            }
            EXPECT_EQ(run.status, 0);
            EXPECT_LT(most, 228.0);
            expect_written(log, words);
            EXPECT_EQ(log.find("IERR"), std::string::npos);
            // the computation goes on: the farther distance answered
            EXPECT_NE(log.find(std::string("Horizontal distance to anchor ................ :  ") + c.far + " m"),
                      std::string::npos);
            if (std::string(c.slope) == "5.0") {
                EXPECT_TRUE(quoted_in_guide("file-formats.md", std::vector<std::string>(words, words + 3)));
            }
        }
    }
}

TEST(SeaBedProgram, SoftForerunnerIsGivenByTheDistanceItsTensionGives) {
    // 200 m of chain at the anchor, a 100 kN buoy, 300 m of chain and a 50 m rope forerunner of EA
    // 8000 kN (0.05 kN/m), anchor 300 m and fairlead 10 m deep on a flat frictionless bed. At 700 kN it
    // hangs clear of the bed to the anchor, the rope stretched 8 %: by tension, by the distance found
    // and by a round distance, each answer is the own one-touch-down reference at the tension found
    // (hanging clear), and a one-line system placed at that distance gets the tension from its table.
    // Asked by distance, the program used to refuse it ("NO LINE CONFIGURATION"): its search of the
    // tension stopped at doubled tensions beyond a tenth of the rope's EA, 800 kN, short of the line's.
    const double rope_ea = 8000.0;
    const std::vector<pelhor::test::Segment> segments{
        {200.0, 1.6, chain_ea}, {300.0, 1.6, chain_ea, -100.0}, {50.0, 0.05, rope_ea}};
    const auto system = [](const std::string& placing) {
        return "' Soft forerunner\nVESSEL POSITION\nSoft forerunner\n   0.0  0.0  0.0  0.0\nLINE DATA\n" + placing +
               "LINE CHARACTERISTIC DATA\n     1\n     2     40      1\n     3      1      0\n"
               "   0.0   10.0   300.0   3000.0   0.0\n"
               "     1      0     10      0    200.0      1    6000.0      2\n"
               "     2      0     10      1    300.0      1    6000.0      2\n"
               "     3      0      5      0     50.0      1    6000.0      2\n"
               "   1  0.1000  1.0E8    1.0000   1.60       0.87     2.4      1.15\n"
               "   2  0.1000  1.0E8    1.0000   1.60       0.87     2.4      1.15\n"
               "   3  0.1000  1.01859164E6   1.0000   0.05   0.20     1.2      0.10\n"
               "BUOY DATA\n     1     1    1\n   0.0    -100.0\n   1.0    1.0\nEND\n";
    };
    const std::string by_tension = "     1      1      1      0      1\n   0.0          0.0\n   0.0   700.0   0.0\n";
    ProgramFolder dir;
    single_line(dir, system(by_tension), line_data_at("1", {700.0}));
    const double x = value(dir.lines("REPORT.DAT"), "Horizontal distance to anchor", 0);
    double h = 0.0;
    const Hung at700 = hang_to_depth(700.0, 290.0, segments, 0.0, h);
    ASSERT_TRUE(at700.valid);
    EXPECT_NEAR(x, at700.distance, 0.01);
    const double round = std::floor(x) + 5.0;
    ProgramFolder again;
    single_line(again, system(by_tension), line_data_at("2", {x, round}));
    const auto report = again.lines("REPORT.DAT");
    EXPECT_NEAR(value(report, "Line tension", 0), 700.0, 0.02);
    const double top = value(report, "Line tension", 1);
    const Hung ref = hang_to_depth(top, 290.0, segments, 0.0, h);
    ASSERT_TRUE(ref.valid);
    // the tension printed to 0.01 kN moves the distance by 0.005 kN / (about 1.4 kN/m)
    EXPECT_NEAR(ref.distance, round, 0.01);
    EXPECT_GT(top, 700.0);
    EXPECT_LT(top, 800.0);  // below a tenth of the rope's EA
    EXPECT_NE(guide("file-formats.md").find("anchor 300 m and fairlead 10 m deep: up to 800 kN, a tenth of its EA"),
              std::string::npos);
    // placed by that distance in a system, the line's table gives it its tension (interpolated between rows)
    const auto v = placed_line_row(
        system("     1      1      2      0      1\n   0.0          0.0\n   0.0   " + std::to_string(round) + "   0.0\n"));
    ASSERT_GE(v.size(), 4u);
    EXPECT_NEAR(v[3], round, 0.005);
    EXPECT_NEAR(v[2], top, 1.0);
}

TEST(SeaBedProgram, BuoyedLineTableStartsAtItsLeastTension) {
    // The guide's buoyed line on beds falling 8 and 5 degrees towards the fairlead (friction 0 and
    // 0.3): the table starts at the least tension the line is laid with, not at an estimate raised by
    // 5 % until a row could be laid (874.7 and 817.2 kN, 50 kN above it). Without friction its first row
    // is the line whose stretch between the touch-downs lies doubled, turned at its low end (the line
    // of no links laid so). COMPUTATION OF LINE DATA takes a tension
    // just above it (it used to refuse it with "Valid range"), and a tension between the least and the
    // old start gives a distance whose line (the own catenary there, without friction) carries it again.
    struct Case {
        const char *slope, *fric;
        double old_start;
        bool reference;  // the own catenary laid twice holds these lines (with friction it stops short)
    };
    for (const Case c : {Case{"-8.0", "0.0", 874.7, true}, Case{"-5.0", "0.3", 817.2, false}}) {
        SCOPED_TRACE(std::string(c.slope) + " deg, friction " + c.fric);
        const double beta = std::stod(c.slope) * pi / 180;
        const std::string system = guide_buoyed_line(c.slope, c.fric, 40, 80);
        ProgramFolder dir;
        single_line(dir, system, {"CHARACTERISTICS", "YES", "YES", "NO", "NO", "Terminate"});
        const auto rows = characteristic_rows(dir.lines("REPORT.DAT"));
        ASSERT_EQ(rows.size(), 40u);
        EXPECT_LT(rows[0][1], c.old_start - 40.0);
        if (c.reference) {
            // The table used to start at 823.5 kN at 1536.41 m, the catenary laid twice with its top
            // hanging straight down; that was not the least line. Nearer in the wire rises from beyond
            // the fairlead, its top leaning away from the anchor, the stretch between the touch-downs
            // lies doubled, turned at its low end, and the line carries some 50 kN less: the line of no
            // links laid so at the first row's distance (printed to 0.05 kN; the distance moves it little)
            EXPECT_LT(rows[0][0], 1.0);
            const pelhor::test::CurrentTestLine falling{{{1106.2, 0.1, "1.0E8", 0.877, 0.87, 2.4, 1.15, 0.0},
                                                         {2733.0, 0.08, "1.0E8", 0.541, 0.80, 1.2, 0.10, -802.3}},
                                                        -8.0, 23.97, 1331.51};
            const auto doubled = pelhor::test::hanging_middle_in_current(
                pelhor::test::relaxed_setting(falling, rows[0][0], 1.0), 0.0, 0.0, 11.5, 12.5, 3800.0, 4, 0.5, 128);
            ASSERT_EQ(doubled.size(), 1u);
            EXPECT_GT(doubled.front().run, 0.0);
            EXPECT_NEAR(rows[0][1], doubled.front().line.top, 0.06);
            EXPECT_NEAR(rows[0][2], doubled.front().line.horizontal, 0.06);
            EXPECT_NEAR(rows[0][6], doubled.front().line.anchor, 0.06);
            EXPECT_NE(guide("file-formats.md").find("without friction starts at 771.3 kN, its stretch between the "
                                                    "touch-downs doubled"),
                      std::string::npos);
            EXPECT_NE(guide("limitations.md").find("its table starts at 0.14 m with 771.3 kN"), std::string::npos);
            // the line a little farther out than the old start, which the program's first lowering
            // misses (laid from the line's other touch-down): by distance the catenary laid twice there
            EXPECT_NE(guide("limitations.md").find("at 1540 m it carries 823.74 kN"), std::string::npos);
            const auto closer = pelhor::test::lay_twice_on_bed(1540.0, 1331.51 - 23.97, guide_chain, guide_wire, 802.3,
                                                               beta, 0.0);
            ASSERT_TRUE(closer.valid);
            EXPECT_NEAR(closer.top, 823.74, 0.005);
            ProgramFolder given;
            single_line(given, system, line_data_at("2", {1540.0}));
            EXPECT_NEAR(value(given.lines("REPORT.DAT"), "Line tension", 0), closer.top, 0.006);
        }
        // (without friction between the catenary laid twice's least, 823.51 kN, and the old start: below
        // it the line lies doubled as in the first row)
        const double between = std::round(0.5 * ((c.reference ? 823.51 : rows[0][1]) + c.old_start));
        ProgramFolder asked;
        single_line(asked, system, line_data_at("1", {rows[0][1] + 0.05, between}));
        const auto report = asked.lines("REPORT.DAT");
        EXPECT_NEAR(value(report, "Line tension", 0), rows[0][1] + 0.05, 0.001);
        EXPECT_NEAR(value(report, "Line tension", 1), between, 0.001);
        const double x = value(report, "Horizontal distance to anchor", 1);
        if (c.reference) {
            const auto at = pelhor::test::lay_twice_on_bed(x, 1331.51 - 23.97, guide_chain, guide_wire, 802.3, beta,
                                                           std::stod(c.fric));
            ASSERT_TRUE(at.valid);
            EXPECT_NEAR(at.top, between, 0.02);
        }
        ProgramFolder back;
        single_line(back, system, line_data_at("2", {x}));
        EXPECT_NEAR(value(back.lines("REPORT.DAT"), "Line tension", 0), between, 0.02);
    }
}

namespace {

// The own line (sloped_bed.h) of fairlead tension t (kN) touching a frictionless bed of slope beta on
// its first segment, the fairlead `height` above the anchor: its distance, NaN where there is not
// exactly one.
double lying_once_at(double t, double height, const std::vector<pelhor::test::BedSegment>& segments, double beta) {
    const auto lines = pelhor::test::all_on_sloped_bed(t, height, segments, beta, 0.0);
    return lines.size() == 1 ? lines[0].distance : std::nan("");
}

// Its tension at distance x between lo and hi, where the distance grows with the tension (none: the
// tension too low to lay the line).
double lying_once_tension(double x, double lo, double hi, double height,
                          const std::vector<pelhor::test::BedSegment>& segments, double beta) {
    for (int i = 0; i < 50; ++i) {
        const double mid = 0.5 * (lo + hi);
        (!(lying_once_at(mid, height, segments, beta) >= x) ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

}  // namespace

TEST(SeaBedProgram, BuoyedLineOnAFallingBedIsGivenWhereItsShapeChanges) {
    // 347.1 m of chain (1.795 kN/m in water) at the anchor, a 135.3 kN buoy, 539.2 m of wire (0.302
    // kN/m), a 493.1 kN buoy and 748.7 m of wire (1.221 kN/m) from an anchor 600 m deep to a fairlead 10
    // m deep, on a frictionless bed falling 5.34 degrees towards the fairlead. The top wire hangs from
    // the fairlead in a loop the big buoy holds up, almost upright; at one tension the line comes down
    // to the bed at several fairlead angles, and as the tension grows by a fraction of a kN the one the
    // program meets first lowering the line jumps to a line of another shape. Between the two (411.7 to
    // 522.5 m and 543.2 to 550.0 m, 560.8 to 561.7 kN and 562.02 to 562.1 kN) the line used to get no
    // line data; there it lies once, its chain on the bed from the anchor and the rest hanging free
    // above it (nearer in the middle wire comes down onto the bed as well). The guide quotes the
    // table's step (limitations.md). Each line given closes on its anchor, every node on or above the
    // bed, and balances along the bed: the fairlead's pull and the anchor's (printed) along the bed
    // equal the line's weight less the buoys' lift times the sine of the slope (the bed without
    // friction bears only across itself). Where the line lies once it is the own catenary of sloped_bed.h
    // touching the bed on its chain (its distance at the tension asked, its tension at the distance
    // asked by bisection on that); at 411.6 m, where the middle wire touches the bed too, the line cut
    // into 2.5 m links and relaxed to its least potential energy (relaxed_line.h).
    const std::string& system = pelhor::test::falling_bed_two_buoys;
    const double beta = -5.34 * pi / 180, depth = 600.0;
    const double weight = 347.1 * 1.795 + 539.2 * 0.302 + 748.7 * 1.221, lift = 135.3 + 493.1;
    const double wire_ea = 1.0e8 * pi / 4 * 0.08 * 0.08;
    const std::vector<pelhor::test::BedSegment> segments{
        {347.1, 1.795, chain_ea}, {539.2, 0.302, wire_ea, -135.3}, {748.7, 1.221, wire_ea, -493.1}};
    const auto once_at = [&](double t) { return lying_once_at(t, depth - 10.0, segments, beta); };
    const auto once_tension = [&](double x) { return lying_once_tension(x, 560.0, 566.0, depth - 10.0, segments, beta); };
    pelhor::test::RelaxedSetting relaxing;
    for (const auto& seg : segments) relaxing.segments.push_back({seg.length, seg.weight, seg.ea, seg.point_force});
    relaxing.anchor_depth = depth;
    relaxing.fairlead_depth = 10.0;
    relaxing.distance = 411.6;
    relaxing.slope = beta;
    relaxing.link = 2.5;
    // every starting shape leads to the same minimum here; the line laid along the bed is the first
    const auto relaxed = pelhor::test::relax_line(relaxing, pelhor::test::starting_shapes(relaxing).front());
    ASSERT_TRUE(relaxed.converged && relaxed.stable);
    // the middle wire comes down onto the bed between its joints
    bool middle_on_bed = false;
    for (int i = relaxed.joints[1] + 1; i < relaxed.joints[2]; ++i)
        middle_on_bed = middle_on_bed || relaxed.on_bed[static_cast<std::size_t>(i)];
    EXPECT_TRUE(middle_on_bed);
    // With links of 0.6 to 3 m the reference gives 560.757 to 560.762 kN (2.5 m: 560.760), its error
    // moving with where the nodes fall against the touch-downs rather than falling steadily with the
    // link: 0.004 kN for that, and 0.005 kN for the printed tension's rounding.
    const double relaxed_tol = 0.004 + 0.005;
    struct Case {
        const char* by;  // "2" by distance (m), "1" by tension (kN)
        double asked;
        // the tension or distance given (printed to 0.01) lies from lo to hi; NaN: the own line lying once
        double lo, hi;
    };
    const double once = std::nan("");
    const Case cases[] = {
        {"2", 411.6, relaxed.top - relaxed_tol, relaxed.top + relaxed_tol},
        {"2", 416.0, once, once}, {"2", 450.0, once, once}, {"2", 480.0, once, once},
        {"2", 520.0, once, once}, {"2", 546.0, once, once}, {"2", 550.1, once, once},
        {"1", 560.8, 411.6, 416.0},  // between the distances whose tensions (above) hold it
        {"1", 561.1, once, once},       {"1", 561.7, once, once}, {"1", 562.02, once, once}, {"1", 562.1, once, once}};
    ProgramFolder tabled;
    single_line(tabled, system, {"CHARACTERISTICS", "YES", "YES", "NO", "NO", "Terminate"});
    const auto rows = characteristic_rows(tabled.lines("REPORT.DAT"));
    ASSERT_GE(rows.size(), 3u);
    // The first row: nearer in the chain at the anchor lies down the bed and turns back to where it
    // rises, its top leaning away from the anchor. The table used to start at 310.75 m (558.0 kN), the
    // least of the lines without that turn, then at 948.9 m (585.6 kN), 5 % above the turned line's
    // least, which its search by tension missed, and then at 262.23 m (557.7 kN), the least of the
    // turned lines whose middle wire lies doubled on the bed; nearer in that wire comes down to the bed
    // heading away from the anchor and lifts off again before it turns, and those lines carry less (the
    // least_by_tension program tests). The relaxed line at the first row's distance: 557.475 kN with
    // 1.5 m links, 557.474 with 1.25 m (2.5 m links are too coarse there, 557.37 kN), hence 0.03 kN for
    // the links and 0.05 kN for the printed tension.
    pelhor::test::RelaxedSetting first_row = relaxing;
    first_row.distance = rows[0][0];
    first_row.link = 1.25;
    const auto least = pelhor::test::relax_line(first_row, pelhor::test::starting_shapes(first_row).front());
    ASSERT_TRUE(least.converged && least.stable);
    EXPECT_LT(least.top, 557.7 - 0.15);
    EXPECT_NEAR(rows[0][1], least.top, 0.05 + 0.03);
    EXPECT_NEAR(rows[0][2], least.horizontal, 0.05 + 0.03);
    EXPECT_NEAR(rows[0][6], least.anchor, 0.05 + 0.03);
    // the tension rises by 4.8 kN over 284 m: the rows, spaced in tension, step over them in one (from
    // 375.93 m, 559.6 kN to 659.57 m, 564.4 kN with the table starting at 558.0 kN, and from 363.87 m,
    // 559.3 kN to 647.5 m, 564.1 kN with it starting at 557.7 kN; the relaxed line at 356.59 m with
    // 2.5 m links: 559.067 kN)
    EXPECT_EQ(rows[1][0], 356.59);
    EXPECT_EQ(rows[1][1], 559.1);
    EXPECT_EQ(rows[2][0], 640.08);
    EXPECT_EQ(rows[2][1], 563.9);
    // the row lying once: its distance between the own line's at its printed tension's bounds
    EXPECT_GT(rows[2][0], once_at(563.85));
    EXPECT_LT(rows[2][0], once_at(563.95));
    // a mooring system's interpolation at 450 m, against the line there (a case below)
    const double x_mid = 450.0;
    EXPECT_NEAR(rows[1][1] + (x_mid - rows[1][0]) * (rows[2][1] - rows[1][1]) / (rows[2][0] - rows[1][0]), 560.68, 0.005);
    EXPECT_NEAR(once_tension(x_mid), 561.10, 0.005);
    for (const char* quoted : {"its table steps from 356.59 m (559.1 kN) to 640.08 m (563.9 kN) in one row",
                               "(560.68 kN at 450 m, where the line carries 561.10 kN)"})
        EXPECT_NE(guide("limitations.md").find(quoted), std::string::npos) << quoted;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.by == std::string("2") ? "distance " : "tension ") + std::to_string(c.asked));
        ProgramFolder dir;
        dir.write("line.pel", system);
        dir.run_line_mode(entering_single_line(
            {"COMPUTATION OF LINE DATA", c.by, std::to_string(c.asked), "YES", "YES", "NO", "NO", "NO", "Return",
             "Terminate"}));
        const auto report = dir.lines("REPORT.DAT");
        const std::string log = pelhor::test::file_text(dir.path() / "PELHOR.LIS");
        const bool by_distance = c.by == std::string("2");
        const double top = value(report, "Line tension", 0), x = value(report, "Horizontal distance to anchor", 0);
        const double given = by_distance ? top : x;
        if (std::isnan(c.lo)) {
            const double own = by_distance ? once_tension(c.asked) : once_at(c.asked);
            ASSERT_FALSE(std::isnan(own));
            EXPECT_NEAR(given, own, 0.006);
        } else {
            EXPECT_GE(given, c.lo);
            EXPECT_LE(given, c.hi);
        }
        const auto points = profile_points(dir.lines("PELHOR.LIS"), 0);
        ASSERT_EQ(points.size(), 61u);
        EXPECT_NEAR(points.back()[0], x, 0.011);
        EXPECT_NEAR(points.back()[1], depth, 0.011);
        for (const auto& p : points)
            EXPECT_LE(p[1], depth - (x - p[0]) * std::tan(beta) + 0.011) << p[0];  // printed to 0.01 m
        // the anchor's pull along the line's last direction (angle from vertical, printed to 0.01 degree)
        const std::size_t end = log.rfind("- Anchor"), start = log.rfind('\n', end) + 1;
        const auto anchor_row = pelhor::test::row_numbers(log.substr(start, end - start));
        ASSERT_EQ(anchor_row.size(), 5u);
        const double a = anchor_row[4] * pi / 180, t_anchor = value(report, "Tension at anchor", 0);
        const double h = value(report, "Horizontal component of tension", 0);
        const double v = value(report, "Vertical component of tension", 0);
        const double along = h * std::cos(beta) + v * std::sin(beta) -
                             t_anchor * (std::sin(a) * std::cos(beta) + std::cos(a) * std::sin(beta));
        // 0.005 kN on each printed force, 0.005 degree on the anchor's angle
        EXPECT_NEAR(along, (weight - lift) * std::sin(beta), 0.02) << top;
    }
}

namespace {

// A line on a flat bed of friction mu: chain (`chain`) from the anchor along the bed, rising over a
// buoy of lift b at its joint with a short light segment (`light`) that comes down to a clump of
// weight f lying on the bed, then chain (`top`) on along the bed to its touch-down and up to the
// fairlead `height` above the bed, the top span under the horizontal tension h (kN). On the bed the
// tension falls towards the anchor by mu times the weight per metre, never below zero. The arc over
// the buoy leaves the chain on the bed along it (zero vertical tension) and comes down to the clump:
// where the buoy lifts more than the arc weighs, it comes down steeper than the bed, the clump
// holding it there with what the arc leaves of its weight (0 < -v_clump < f), the bed bearing the rest
// and its friction taking mu times that: the arc's horizontal tension is the tension on the bed above
// the clump less mu (f + v_clump). Elastic catenaries, double precision: the arc's length of chain puts
// the clump at the bed's height.
struct ClumpUnderArc {
    double top = 0.0, distance = 0.0, anchor = 0.0, v_clump = 0.0;
    bool valid = false;
};

ClumpUnderArc clump_under_arc(double h, const pelhor::test::LaidSegment& chain, const pelhor::test::LaidSegment& light,
                              const pelhor::test::LaidSegment& top, double b, double f, double height, double mu) {
    using pelhor::test::laid_twice_detail::span;
    const auto bisect = [](double lo, double hi, const auto& g) {
        const bool low = g(lo) > 0;
        for (int i = 0; i < 200; ++i) ((g(0.5 * (lo + hi)) > 0) == low ? lo : hi) = 0.5 * (lo + hi);
        return 0.5 * (lo + hi);
    };
    // length l on the bed from tension t towards the anchor: its stretched length, the tension left
    const auto on_bed = [&](const pelhor::test::LaidSegment& g, double l, double t, double& left) {
        const double drop = mu * g.weight * l;
        left = std::max(t - drop, 0.0);
        const double carrying = drop > 0.0 ? l * (t - left) / drop : l;
        return l + carrying * (t + left) / 2.0 / g.ea;
    };
    ClumpUnderArc r;
    double run = 0.0, rise = 0.0;
    const double v_top = bisect(1e-9, top.weight * top.length, [&](double v) {
        span(top, h, 0.0, v, run, rise);
        return rise - height;
    });
    span(top, h, 0.0, v_top, run, rise);
    const double hanging = v_top / top.weight;
    double above_clump = 0.0;
    r.distance = run + on_bed(top, top.length - hanging, h, above_clump);
    // the arc from its chain's length l on the bed below the buoy: its horizontal tension, run and
    // rise to the clump
    double h_arc = 0.0;
    const auto arc = [&](double l, double& arc_run, double& v_clump) {
        v_clump = chain.weight * l - b + light.weight * light.length;
        h_arc = above_clump - mu * (f + v_clump);
        double r0 = 0.0, z0 = 0.0, r1 = 0.0, z1 = 0.0;
        span(chain, h_arc, 0.0, chain.weight * l, r0, z0);
        span(light, h_arc, chain.weight * l - b, v_clump, r1, z1);
        arc_run = r0 + r1;
        return z0 + z1;
    };
    double arc_run = 0.0;
    const double l = bisect(1e-9, chain.length, [&](double x) { return arc(x, arc_run, r.v_clump); });
    arc(l, arc_run, r.v_clump);
    r.distance += arc_run + on_bed(chain, chain.length - l, h_arc, r.anchor);
    r.top = std::hypot(h, v_top);
    r.valid = 0.0 < -r.v_clump && -r.v_clump < f && hanging < top.length && l > 0.0 && l < chain.length && h_arc > 0.0;
    return r;
}

}  // namespace

TEST(SeaBedProgram, ClumpLyingOnTheBedUnderTheArcOverABuoyHoldsTheArcDown) {
    // 150 m of chain (1.6 kN/m) at the anchor, a 40 kN buoy, 30 m of polyester (0.08 kN/m, EA 50265 kN),
    // a 60 kN clump and 300 m of chain to the fairlead, from an anchor 100 m deep to a fairlead 10 m deep
    // on a flat bed, with and without friction. The buoy lifts more than its 30 m of polyester and the
    // chain in the arc weigh: the arc comes down onto the clump steeper than the bed, the clump lying
    // there. By tension and by distance the own reference (clump_under_arc) at three horizontal tensions
    // of the top span: the distance, the tension, the anchor's tension, the clump on the bed and the
    // profile ending at the anchor. Such lines used to be refused ("NO LINE CONFIGURATION"): the solver
    // let the line leave the bed only along it.
    const double chain_ea_kN = 1.0e8 * pi / 4 * 0.1 * 0.1, polyester_ea = 1.0e7 * pi / 4 * 0.08 * 0.08;
    const pelhor::test::LaidSegment chain{150.0, 1.6, chain_ea_kN}, light{30.0, 0.08, polyester_ea},
        top{300.0, 1.6, chain_ea_kN};
    struct Case {
        const char* fric;
        std::vector<double> horizontal;
    };
    const Case cases[] = {{"0.0", {20.0, 100.0, 300.0}}, {"0.2", {80.0, 150.0, 300.0}}};
    for (const Case& c : cases) {
        const std::string system =
            "' Clump under an arc\nVESSEL POSITION\nClump under an arc\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
            "     1      1      1      0      1\n   0.0          0.0\n   0.0   430.0   0.0\n"
            "LINE CHARACTERISTIC DATA\n     1\n     2     40      1\n     3      1      0\n"
            "   0.0   10.0   100.0   1000.0   " + std::string(c.fric) + "\n"
            "     1      0   15      0    150.0      1    6000.0      2\n"
            "     2      0    3      1     30.0      1    6000.0      2\n"
            "     3      0   30      2    300.0      1    6000.0      2\n"
            "   1  0.1000  1.0E8    1.0000   1.60       0.87     2.4      1.15\n"
            "   2  0.0800  1.0E7    1.0000   0.08       0.80     1.2      0.10\n"
            "   3  0.1000  1.0E8    1.0000   1.60       0.87     2.4      1.15\n"
            "BUOY DATA\n     1     1    1\n   0.0    -40.0\n   1.0    1.0\n"
            "BUOY DATA\n     2     1    1\n   0.0    60.0\n   1.0    1.0\nEND\n";
        std::vector<std::string> asked{"COMPUTATION OF LINE DATA"};
        std::vector<ClumpUnderArc> refs;
        for (const double h : c.horizontal) {
            refs.push_back(clump_under_arc(h, chain, light, top, 40.0, 60.0, 90.0, std::stod(c.fric)));
            ASSERT_TRUE(refs.back().valid) << c.fric << " " << h;
            asked.insert(asked.end(), {"1", std::to_string(refs.back().top), "YES", "YES", "NO", "NO", "NO"});
        }
        for (const auto& ref : refs)
            asked.insert(asked.end(), {"2", std::to_string(ref.distance), "YES", "NO", "NO", "NO"});
        asked.insert(asked.end(), {"Return", "Terminate"});
        ProgramFolder dir;
        single_line(dir, system, asked);
        const auto report = dir.lines("REPORT.DAT");
        const auto log = dir.lines("PELHOR.LIS");
        int from = 0;
        for (std::size_t n = 0; n < refs.size(); ++n) {
            const int k = static_cast<int>(n), others = static_cast<int>(refs.size());
            const double h = c.horizontal[n];
            EXPECT_NEAR(value(report, "Horizontal distance to anchor", k), refs[n].distance, 0.011) << c.fric << " " << h;
            EXPECT_NEAR(value(report, "Tension at anchor", k), refs[n].anchor, 0.011) << c.fric << " " << h;
            EXPECT_NEAR(value(report, "Line tension", k + others), refs[n].top, 0.011) << c.fric << " " << h;
            EXPECT_NEAR(value(report, "Tension at anchor", k + others), refs[n].anchor, 0.011) << c.fric << " " << h;
            // 30 elements of chain down from the fairlead the clump, on the bed; the buoy 3 nodes
            // further, above it; the profile's last node the anchor
            from = index_of(log, "   Distance from  Depth (m)  Lateral   Tension (kN)   Angle from", from) + 1;
            const auto points = profile_points(log, from - 1);
            ASSERT_EQ(points.size(), 49u) << c.fric << " " << h;
            EXPECT_NEAR(points[30][1], 100.0, 0.011) << c.fric << " " << h;
            EXPECT_LT(points[33][1], 99.5) << c.fric << " " << h;
            EXPECT_NEAR(points.back()[0], refs[n].distance, 0.011) << c.fric << " " << h;
            EXPECT_NEAR(points.back()[1], 100.0, 0.011) << c.fric << " " << h;
        }
    }
}

TEST(SeaBedProgram, LineWithABuoyAndAClumpIsGivenByDistanceWhereByTensionItIs) {
    // 120 m of light chain (0.3 kN/m) at the anchor, an 18 kN buoy, 22.5 m of 0.45 kN/m, an 8 kN clump
    // and 48 m of 0.6 kN/m to the fairlead, from an anchor 52 m deep to a fairlead 9 m deep, on a flat
    // bed with friction 0.75: it lies on the bed at the anchor and hangs from there over the buoy, the
    // clump sagging above the bed. Asked by distance, the tension found is the own one-touch-down
    // reference's (hang_to_depth) at that distance, and by that tension the same distance again. At
    // lower tensions no line at these distances closes on its anchor; the search, meeting those first,
    // took them for tensions that lay the line past its anchor and refused every distance ("NO LINE
    // CONFIGURATION") while by tension the line was given.
    const double ea = 1.0e8 * pi / 4 * 0.1 * 0.1;
    const std::vector<pelhor::test::Segment> segments{{120.0, 0.3, ea}, {22.5, 0.45, ea, -18.0}, {48.0, 0.6, ea, 8.0}};
    const std::string system =
        "' Buoy and clump\nVESSEL POSITION\nBuoy and clump\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
        "     1      1      1      0      1\n   0.0          0.0\n   0.0   160.0   0.0\n"
        "LINE CHARACTERISTIC DATA\n     1\n     2     40      1\n     3      1      0\n"
        "   0.0   9.0   52.0   500.0   0.75\n"
        "     1      0   12      0    120.0      1    6000.0      2\n"
        "     2      0    3      1     22.5      1    6000.0      2\n"
        "     3      0    6      2     48.0      1    6000.0      2\n"
        "   1  0.1000  1.0E8    1.0000   0.30       0.87     2.4      1.15\n"
        "   2  0.1000  1.0E8    1.0000   0.45       0.87     2.4      1.15\n"
        "   3  0.1000  1.0E8    1.0000   0.60       0.87     2.4      1.15\n"
        "BUOY DATA\n     1     1    1\n   0.0    -18.0\n   1.0    1.0\n"
        "BUOY DATA\n     2     1    1\n   0.0    8.0\n   1.0    1.0\nEND\n";
    by_distance_and_back(system, {160.0, 165.0, 170.0}, segments, 43.0, 0.75);
}

TEST(SeaBedProgram, SlackBuoyedLinesOnFallingBedsAreGivenFromTheirLeastTension) {
    // Two lines on frictionless beds falling towards the fairlead, each lying once (its anchor segment
    // on the bed, the rest hanging free) where the program's first lowering laid no line: 233.8 m of
    // wire (0.586 kN/m in water), a 103.9 kN buoy, 145.2 m of wire (0.416 kN/m), a 26.1 kN clump and
    // 155.1 m of chain (1.287 kN/m) from 181.31 m deep to a fairlead 28.77 m deep on a bed falling 7.99
    // degrees; and 1238.3 m of chain (1.096 kN/m), a 792.5 kN buoy and 504.6 m of wire (0.43 kN/m) from
    // 660.61 m to 23.54 m on 6.88 degrees, whose table started at 126.2 kN, 804.99 m, its top still
    // leaning 11.8 kN towards the anchor, and refused every distance nearer in. By distance each is the
    // own line lying once (sloped_bed.h), tension and anchor tension (printed to 0.01 kN). The second
    // one's table starts at its least line: nearer in than where its top hangs straight down (where the
    // table used to start, the lines nearer in not taken, its first row's tension between 123 and 127 kN)
    // the chain lies down the bed from the anchor, turns there with no tension and lies back up to where it rises, the top
    // leaning away from the anchor; the line of no links with the chain so laid (friction_line.h)
    // carries 122.255 kN from 30 to 60 m, 122.258 kN at 71 m, 122.65 at 300 m.
    const double pi180 = pi / 180, wire = 1.0e8 * pi / 4 * 0.08 * 0.08;
    struct Line {
        std::string system;
        double beta, height, lo, hi;
        std::vector<pelhor::test::BedSegment> segments;
        std::vector<double> distances;
    };
    const auto file = [](const std::string& slope, const std::string& fairlead, const std::string& anchor,
                         const std::string& segments, const std::string& materials, const std::string& buoys) {
        return "' Falling bed\nVESSEL POSITION\nFalling bed\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
               "     1      1      1      0      1\n   0.0          0.0\n   0.0   1500.0   0.0\n"
               "LINE CHARACTERISTIC DATA\n     1\n     2     20      1\n" + segments.substr(0, segments.find('|')) +
               "   " + slope + "   " + fairlead + "   " + anchor + "   3000.0   0.0\n" +
               segments.substr(segments.find('|') + 1) + materials + buoys + "END\n";
    };
    const Line lines[] = {
        {file("-7.99", "28.77", "181.31",
              "     3      1      0\n|     1      0   20      0    233.8     1    6000.0      2\n"
              "     2      0   20      1    145.2     1    6000.0      2\n"
              "     3      0   20      2    155.1     1    6000.0      2\n",
              "   1  0.0800  1.0E8    1.0000   0.586      0.87     2.4      1.15\n"
              "   2  0.0800  1.0E8    1.0000   0.416      0.87     2.4      1.15\n"
              "   3  0.1000  1.0E8    1.0000   1.287      0.87     2.4      1.15\n",
              "BUOY DATA\n     1     1    1\n   0.0    -103.9\n   1.0    1.0\n"
              "BUOY DATA\n     2     1    1\n   0.0    26.1\n   1.0    1.0\n"),
         -7.99 * pi180, 181.31 - 28.77, 239.0, 243.0,
         {{233.8, 0.586, wire}, {145.2, 0.416, wire, -103.9}, {155.1, 1.287, chain_ea, 26.1}},
         {240.0, 260.0, 282.72}},
        {file("-6.88", "23.54", "660.61",
              "     2      1      0\n|     1      0   20      0   1238.3     1    6000.0      2\n"
              "     2      0   20      1    504.6     1    6000.0      2\n",
              "   1  0.1000  1.0E8    1.0000   1.096      0.87     2.4      1.15\n"
              "   2  0.0800  1.0E8    1.0000   0.43       0.87     2.4      1.15\n",
              "BUOY DATA\n     1     1    1\n   0.0    -792.5\n   1.0    1.0\n"),
         -6.88 * pi180, 660.61 - 23.54, 123.0, 127.0,
         {{1238.3, 1.096, chain_ea}, {504.6, 0.43, wire, -792.5}},
         {650.0, 750.0, 804.99}}};
    for (const Line& l : lines) {
        SCOPED_TRACE(l.system.substr(l.system.find("LINE CHARACTERISTIC DATA"), 80));
        ProgramFolder dir;
        single_line(dir, l.system, line_data_at("2", l.distances));
        const auto report = dir.lines("REPORT.DAT");
        for (std::size_t k = 0; k < l.distances.size(); ++k) {
            const double t = lying_once_tension(l.distances[k], l.lo, l.hi, l.height, l.segments, l.beta);
            const auto own = pelhor::test::all_on_sloped_bed(t, l.height, l.segments, l.beta, 0.0);
            ASSERT_EQ(own.size(), 1u) << l.distances[k];
            EXPECT_NEAR(value(report, "Line tension", static_cast<int>(k)), t, 0.006) << l.distances[k];
            EXPECT_NEAR(value(report, "Tension at anchor", static_cast<int>(k)), own[0].anchor, 0.006) << l.distances[k];
        }
    }
    ProgramFolder tabled;
    single_line(tabled, lines[1].system, {"CHARACTERISTICS", "YES", "YES", "NO", "NO", "Terminate"});
    const auto rows = characteristic_rows(tabled.lines("REPORT.DAT"));
    ASSERT_GE(rows.size(), 2u);
    EXPECT_LT(rows[0][0], 100.0);
    const pelhor::test::CurrentTestLine turned{{{1238.3, 0.1, "1.0E8", 1.096, 0.87, 2.4, 1.15, 0.0},
                                                {504.6, 0.08, "1.0E8", 0.43, 0.8, 1.2, 0.1, -792.5}},
                                               -6.88, 23.54, 660.61, "3000.0", 0.0, "20"};
    const auto ref = pelhor::test::friction_in_current(pelhor::test::relaxed_setting(turned, rows[0][0], 1.0), 0.0,
                                                       0.0, -60.0, -0.05, false, 30, 0.5);
    ASSERT_EQ(ref.size(), 1u);
    // printed to 0.05 kN
    EXPECT_NEAR(rows[0][1], ref[0].top, 0.051);
    EXPECT_NEAR(rows[0][2], ref[0].horizontal, 0.051);
    EXPECT_LT(rows[0][1], 122.255 + 0.051);
}

// Sweep line 20 in still water: from the anchor 582.9 m of wire (0.30 kN/m), a buoy of 120.7 kN, 321.1 m of
// rope (0.05 kN/m), a clump of 17.2 kN and 515.4 m of chain (1.6 kN/m) up to a fairlead 8.91 m deep, over a
// level bed 535.11 m deep with friction 0.22. The chain hangs almost upright from the fairlead to the clump
// some 35 m above the bed, the rope rises from there to the buoy, and the wire runs down to the bed: just
// out from the least tension (827.60 kN about 855 m out) the line comes down to the bed only within a
// narrow window of fairlead angles, which a search looking about hanging straight down alone misses (no
// line). Each distance against the line laid by hand from its touch-down up: the wire on the bed, its
// tension falling towards the anchor by the friction of its weight, then each segment an elastic catenary
// of the one horizontal tension, the vertical tension growing by its weight and by the clump's, less the
// buoy's lift, across the joints; the horizontal tension and the wire on the bed found by Newton's method
// on the fairlead's height and distance.
TEST(SeaBedProgram, BuoyedLineNearItsLeastTensionOnALevelBedWithFriction) {
    const pelhor::test::CurrentTestLine line{{{582.9, 0.08, "1.0E8", 0.30, 0.80, 1.2, 0.10, 0.0},
                                              {321.1, 0.15, "4.0E6", 0.05, 0.20, 1.2, 0.10, -120.7},
                                              {515.4, 0.10, "1.0E8", 1.60, 0.87, 2.4, 1.15, 17.2}},
                                             0.0, 8.91, 535.11, "20000.0", 0.22, "12"};
    constexpr double pi = 3.14159265358979323846, mu = 0.22;
    const double height = line.anchor - line.fairlead;
    struct Laid {
        double x, z, top, anchor, on_bed;
    };
    // h the horizontal tension, b the wire's unstretched length on the bed (kN, m)
    const auto lay = [&](double h, double b) {
        const auto& wire = line.segments[0];
        const double w0 = wire.weight, ea0 = std::stod(wire.emod) * pi / 4 * wire.dia * wire.dia;
        const double anchor = h - mu * w0 * b;
        Laid l{b + (anchor + mu * w0 * b / 2) * b / ea0, 0.0, 0.0, anchor, 0.0};
        l.on_bed = l.x;
        double v = 0.0;
        for (std::size_t k = 0; k < line.segments.size(); ++k) {
            const auto& s = line.segments[k];
            const double ea = std::stod(s.emod) * pi / 4 * s.dia * s.dia, len = k == 0 ? s.length - b : s.length;
            v += s.point_force;
            const double v1 = v + s.weight * len;
            l.x += h / s.weight * (std::asinh(v1 / h) - std::asinh(v / h)) + h * len / ea;
            l.z += h / s.weight * (std::hypot(1.0, v1 / h) - std::hypot(1.0, v / h)) + len * (v + v1) / (2 * ea);
            v = v1;
        }
        l.top = std::hypot(h, v);
        return l;
    };
    const std::vector<double> at{862.11, 870.0, 900.0};
    std::vector<std::string> typed;
    for (const double x : at) typed.push_back(pelhor::test::typed_distance(x));
    ProgramFolder dir;
    single_line(dir, pelhor::test::current_test_system(line), pelhor::test::line_data_answers(typed));
    const auto report = dir.lines("REPORT.DAT");
    for (std::size_t k = 0; k < at.size(); ++k) {
        SCOPED_TRACE(typed[k] + " m");
        double h = 40.0, b = 285.0;
        for (int i = 0; i < 50; ++i) {
            const Laid l = lay(h, b), lh = lay(h + 1e-6, b), lb = lay(h, b + 1e-6);
            const double a = (lh.x - l.x) / 1e-6, c = (lb.x - l.x) / 1e-6;
            const double d = (lh.z - l.z) / 1e-6, e = (lb.z - l.z) / 1e-6;
            const double f = l.x - at[k], g = l.z - height, det = a * e - c * d;
            h -= (e * f - c * g) / det;
            b -= (a * g - d * f) / det;
        }
        const Laid own = lay(h, b);
        ASSERT_NEAR(own.x, at[k], 1e-6);
        ASSERT_NEAR(own.z, height, 1e-6);
        ASSERT_GT(own.anchor, 0.0);
        const int n = static_cast<int>(k);
        EXPECT_NEAR(value(report, "Line tension", n), own.top, pelhor::test::tolerance(own.top));
        EXPECT_NEAR(value(report, "Tension at anchor", n), own.anchor, 0.05);
        EXPECT_NEAR(value(report, "Horizontal distance to anchor", n), at[k], 0.005);
        EXPECT_NEAR(value(report, "Length on seabed", n), own.on_bed, 0.02);
    }
}
