// Common pieces of the line-dynamics tests: output captured from a unit, line models built from node
// positions and tensions, and dense copies of skyline matrices for the LAPACK references.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "dialogue/switches.h"
#include "linedynamics/line_model.h"
#include "linedynamics/system_assembly.h"
#include "model/io_units.h"
#include "services/farray.h"

namespace pelhor::test {

inline constexpr int OUT_UNIT = 33;

// What a routine writes on OUT_UNIT, read back after the call.
class UnitOutput {
public:
    UnitOutput() : capture_(std::make_unique<CapturedUnit>(dir_, OUT_UNIT)) {}
    std::vector<std::string> lines() { return capture_->lines(); }
    const ScratchDir& dir() const { return dir_; }

private:
    ScratchDir dir_;
    std::unique_ptr<CapturedUnit> capture_;
};

// Properties of one segment as the caller of the set-up gives them.
struct Segment {
    int elements = 10;
    float D = 0.1f, E = 2e11f, fA = 1.0f, w = 600.0f, r = 0.87f, CDn = 2.4f, CDt = 1.15f;
    std::vector<float> strains, tensions;  // a tabulated curve (tensions in N) instead of E
    int buoy = 0;
};

// The modulus that gives the axial stiffness EA with the set-up's area factor D^2 0.7853982.
inline float modulus_for(float EA, float D) { return EA / (D * D * 0.7853982f); }

// A line of the given segments through node positions in model axes (z up, (3, NNODE)) with node
// tensions; buoys (W, M) with one-point vertical-force tables.
inline LineInput line_input(const std::vector<Segment>& segments, const FArray<double>& nodes,
                            const std::vector<double>& tensions, const std::vector<std::array<float, 2>>& buoys = {}) {
    LineInput in;
    const int nseg = static_cast<int>(segments.size());
    in.ISEG.resize(5, nseg);
    in.RSEG.resize(29, nseg);
    for (int i = 1; i <= nseg; ++i) {
        const Segment& s = segments[static_cast<std::size_t>(i - 1)];
        const int np = s.strains.empty() ? 1 : static_cast<int>(s.strains.size());
        in.ISEG(2, i) = s.elements;
        in.ISEG(3, i) = s.buoy;
        in.ISEG(4, i) = np;
        const float row[8] = {100.0f, s.D, s.E, s.fA, s.w, s.r, s.CDn, s.CDt};
        for (int k = 1; k <= 8; ++k) in.RSEG(k, i) = row[k - 1];
        for (int j = 1; np > 1 && j <= np; ++j) {
            in.RSEG(9 + j, i) = s.tensions[static_cast<std::size_t>(j - 1)] / (s.D * s.D * 0.7853982f * s.fA);
            in.RSEG(9 + np + j, i) = s.strains[static_cast<std::size_t>(j - 1)];
        }
    }
    const int nbuoy = static_cast<int>(buoys.size());
    in.IBUOY.resize(2, nbuoy);
    in.RBUOY.resize(17, nbuoy);
    for (int b = 1; b <= nbuoy; ++b) {
        in.IBUOY(1, b) = 1;
        in.RBUOY(2, b) = buoys[static_cast<std::size_t>(b - 1)][0];  // W (row 2k, k = 1)
        in.RBUOY(5, b) = buoys[static_cast<std::size_t>(b - 1)][1];  // M
    }
    const int nnode = nodes.size2();
    in.coordinates.resize(3, nnode);
    in.tensions.resize(nnode);
    for (int n = 1; n <= nnode; ++n) {
        // the caller's axes: X3 downwards, X2 the other way round
        in.coordinates(1, n) = static_cast<float>(nodes(1, n));
        in.coordinates(2, n) = static_cast<float>(-nodes(2, n));
        in.coordinates(3, n) = static_cast<float>(-nodes(3, n));
        in.tensions(n) = static_cast<float>(tensions[static_cast<std::size_t>(n - 1)]);
    }
    in.depth = 500.0f;
    in.zref = 500.0f;
    return in;
}

// A whole line model: set-up, numbering and assembly.
struct LineModel {
    FArray<int> ICTRL;
    LineInput input;
    ElementModel model;
    SkylineTopology topology;
    LineSystem system;
    int status = 99;

    explicit LineModel(LineInput in, int bottom_contact = 0) : input(std::move(in)) {
        element_model_control(input.ISEG, input.ISEG.size2(), bottom_contact, ICTRL);
        size_element_model(ICTRL, model);
        status = INISYS(ICTRL, model, input, OUT_UNIT);
        if (status != 0) return;
        BUILDFEM(ICTRL, topology, OUT_UNIT, status);
        if (status != 0) return;
        BUILDSYS(ICTRL, topology, model, input.IBUOY, input.RBUOY, system, OUT_UNIT, status);
    }
    int neq() const { return topology.SOLCTL(11); }
};

// Numbering and profile of the bar chain of nel elements with both end nodes driven.
inline SkylineTopology chain_topology(int nel) {
    FArray<int> ictrl(100);
    ictrl(69) = nel;
    SkylineTopology t;
    int status = 99;
    BUILDFEM(ictrl, t, OUT_UNIT, status);
    EXPECT_EQ(status, 0);
    return t;
}

// The full symmetric matrix (neq x neq, by columns) of a skyline matrix.
inline std::vector<double> dense(const std::vector<double>& sky, const FArray<int>& MSKY, int neq) {
    std::vector<double> a(static_cast<std::size_t>(neq) * static_cast<std::size_t>(neq), 0.0);
    for (int j = 1; j <= neq; ++j) {
        const int height = MSKY(j) - (j > 1 ? MSKY(j - 1) : 0);
        for (int i = j - height + 1; i <= j; ++i) {
            const double v = sky[static_cast<std::size_t>(MSKY(j) - (j - i) - 1)];
            a[static_cast<std::size_t>((j - 1) * neq + i - 1)] = v;
            a[static_cast<std::size_t>((i - 1) * neq + j - 1)] = v;
        }
    }
    return a;
}

// The segment of the taut-line tests: nel elements, D 0.1 m, EA 1e9 N, w 981 N/m with r = 1 (100 kg/m,
// no displaced volume; added mass across rho pi D^2/4 = 8.050331 kg/m).
inline Segment taut_segment(int nel) {
    Segment s;
    s.elements = nel;
    s.D = 0.1f;
    s.E = modulus_for(1e9f, 0.1f);
    s.w = 981.0f;
    s.r = 1.0f;
    return s;
}

// Straight line of nel elements from `start` along the unit vector e with stretched length ell (model axes).
inline FArray<double> straight_nodes(int nel, const std::array<double, 3>& start, const std::array<double, 3>& e,
                                     double ell) {
    FArray<double> x(3, nel + 1);
    for (int n = 1; n <= nel + 1; ++n) {
        for (int c = 1; c <= 3; ++c) x(c, n) = start[c - 1] + e[c - 1] * ell * (n - 1) / nel;
    }
    return x;
}

}  // namespace pelhor::test
