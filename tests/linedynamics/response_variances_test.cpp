#include "linedynamics/response_variances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "line_fixture.h"

namespace pelhor {
namespace {

using test::OUT_UNIT;
using Lines = std::vector<std::string>;

TEST(Intsp, TrapezoidAndSimpson) {
    // x^4 on 0, 0.25, ..., 1 by hand: Simpson 0.2005208, trapezoid 0.2207031
    std::vector<double> x, f;
    for (int i = 0; i <= 4; ++i) {
        x.push_back(0.25 * i);
        f.push_back(std::pow(0.25 * i, 4));
    }
    double r = -1;
    int status = 99;
    INTSP(f, x, r, 2, 5, OUT_UNIT, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(r, 0.2005208, 1e-7);
    INTSP(f, x, r, 1, 5, OUT_UNIT, status);
    EXPECT_NEAR(r, 0.2207031, 1e-7);
    INTSP(f, x, r, 0, 2, OUT_UNIT, status);  // two points: the step is the whole range
    EXPECT_NEAR(r, 0.25 * (0 + std::pow(0.25, 4)) / 2 * 1.0, 1e-15);
    test::UnitOutput out;
    r = 42;
    INTSP(f, x, r, 2, 4, OUT_UNIT, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(r, 42);
    EXPECT_EQ(out.lines(), (Lines{"\f", "      *** ERROR IN SUBROUTINE INTSP.", "      *** NUMBER OF INTEGRATION POINTS DO NOT ",
                                  "      *** CORRESPOND TO INPUT SPECIFICATIONS. "}));
}

// Wave number of the finite-depth dispersion relation w^2 = g k tanh(k H) (Newton) and the depth
// attenuation cosh(k (z + H))/sinh(k H) (horizontal), sinh(k (z + H))/sinh(k H) (vertical).
double wave_number(double w, double H) {
    double k = w * w / 9.81;
    for (int i = 0; i < 60; ++i) {
        const double t = std::tanh(k * H);
        k -= (9.81 * k * t - w * w) / (9.81 * t + 9.81 * k * H * (1 - t * t));
    }
    return k;
}

struct ParvarCase { double depth, z, w0; int nfreq; double xx, yy, xy, zz; };

TEST(Parvar, OneDirectionInFiniteDepth) {
    // one direction of 30 degrees with weight 1, S = 2; references integrated by hand (trapezoid) with
    // the attenuation above: the vertical variance takes the vertical factor
    const ParvarCase cases[] = {{1000, -10, 0.5, 6, 0.12335466, 0.04111822, 0.07121885, 0.16447288},
                                {100, -50, 0.3, 4, 0.0150415, 0.0050138, 0.0086842, 0.0098853}};
    for (const ParvarCase& c : cases) {
        const int nip = 2;
        std::vector<double> freq, spec(static_cast<std::size_t>(c.nfreq), 2.0), none(static_cast<std::size_t>(c.nfreq), 0.0);
        FArray<double> att(2, nip, c.nfreq);
        for (int k = 1; k <= c.nfreq; ++k) {
            const double w = c.w0 + 0.1 * (k - 1);
            freq.push_back(w);
            const double kw = wave_number(w, c.depth);
            att(1, 1, k) = std::cosh(kw * (c.z + c.depth)) / std::sinh(kw * c.depth);
            att(2, 1, k) = std::sinh(kw * (c.z + c.depth)) / std::sinh(kw * c.depth);
        }
        const std::vector<double> dir = {30.0 * 3.14159265358979 / 180}, weight = {1.0}, zpt = {c.z, 1.0};
        std::vector<double> w1(static_cast<std::size_t>(c.nfreq)), w2(w1.size());
        FArray<double> varu(nip, 6, 1, -1.0);
        int status = 99;
        PARVAR(nip, c.nfreq, 1, 1, 0, dir, freq, w1, w2, none, spec, weight, zpt, att, varu, 1, OUT_UNIT, status);
        ASSERT_EQ(status, 0);
        EXPECT_NEAR(varu(1, 1), c.xx, 1e-7 * (1 + 10 * c.xx)) << c.depth;
        EXPECT_NEAR(varu(1, 2), c.yy, 1e-7 * (1 + 10 * c.yy)) << c.depth;
        EXPECT_NEAR(varu(1, 4), c.xy, 1e-7 * (1 + 10 * c.xy)) << c.depth;
        EXPECT_NEAR(varu(1, 3), c.zz, 1e-7 * (1 + 10 * c.zz)) << c.depth;
        EXPECT_EQ(varu(1, 5), 0.0);
        EXPECT_EQ(varu(1, 6), 0.0);
        for (int b = 1; b <= 6; ++b) EXPECT_EQ(varu(2, b), 0.0);  // above the water
        PARVAR(nip, c.nfreq, 1, 1, 0, dir, freq, w1, w2, none, spec, weight, zpt, att, varu, 0, OUT_UNIT, status);
        EXPECT_EQ(varu(1, 1), 0.0);  // no waves on the line
    }
}

TEST(Parvar, SecondSystemAndWeightsAboveOne) {
    // a second system along y (weight 1) adds its integral to yy and zz
    const int nfreq = 3;
    const std::vector<double> freq = {0.5, 0.6, 0.7}, s1 = {1, 1, 1}, s2 = {3, 3, 3};
    FArray<double> att(2, 1, nfreq, 1.0);
    const std::vector<double> dir = {0.0, 3.14159265358979 / 2}, weight = {1.0, 1.0}, zpt = {-5.0};
    std::vector<double> w1(3), w2(3);
    FArray<double> varu(1, 6);
    int status = 99;
    PARVAR(1, nfreq, 2, 1, 1, dir, freq, w1, w2, s2, s1, weight, zpt, att, varu, 1, OUT_UNIT, status);
    ASSERT_EQ(status, 0);
    const double a = 0.1 * (0.25 / 2 + 0.36 + 0.49 / 2);  // trapezoid of w^2
    EXPECT_NEAR(varu(1, 1), a, 1e-12);
    EXPECT_NEAR(varu(1, 2), 3 * a, 1e-12);
    EXPECT_NEAR(varu(1, 3), 4 * a, 1e-12);
    EXPECT_NEAR(varu(1, 4), 0.0, 1e-12);
    test::UnitOutput out;
    const std::vector<double> heavy = {0.7, 0.5};
    const std::vector<double> same = {0.1, 0.2};
    PARVAR(1, nfreq, 2, 2, 0, same, freq, w1, w2, s2, s1, heavy, zpt, att, varu, 1, OUT_UNIT, status);
    EXPECT_EQ(status, -2);
    EXPECT_EQ(out.lines(), (Lines{"", "   *** ERROR RETURN FROM ROUTINE - PARVAR - ***",
                                  "   *** AT OR NEAR LABEL  900, IERR =   -2   ***", "",
                                  "       *** DIRECTIONAL INTEGRAL GREATER THAN 1.", "", ""}));
}

TEST(Resva2, PointsBetweenTheirElementNodes) {
    // two elements, three points each; node spectra constant over the frequencies: node n has
    // displacement spectra (n, 2n, 3n) and cross spectra b n (real) with imaginary parts that must not count
    const int nel = 2, nipel = 3, nip = 6, nnod = 3, nfreq = 3;
    FArray<int> menod(4), mpenod(3);
    menod(1) = 1, menod(2) = 2, menod(3) = 2, menod(4) = 3;
    mpenod(1) = 1, mpenod(2) = 3, mpenod(3) = 5;
    const std::vector<double> freq = {1.0, 2.0, 3.0};
    FArray<double> att(2, nip, nfreq), spdisp(nnod, nfreq, 3), varnd(nnod, 3), covru(nip, 9), varr(nip, 6), work(nfreq, 12);
    FArray<std::complex<double>> spcros(nnod, nfreq, 12);
    for (int i = 1; i <= nip; ++i) {
        for (int k = 1; k <= nfreq; ++k) att(1, i, k) = 0.5, att(2, i, k) = 0.25;
    }
    for (int n = 1; n <= nnod; ++n) {
        for (int k = 1; k <= nfreq; ++k) {
            for (int d = 1; d <= 3; ++d) spdisp(n, k, d) = d * n;
            for (int b = 1; b <= 12; ++b) spcros(n, k, b) = {double(b * n), 99.0};
        }
    }
    int status = 99;
    RESVA2(nel, nip, nnod, nfreq, nipel, menod, mpenod, work, spcros, freq, att, spdisp, varnd, covru, varr, OUT_UNIT,
           status);
    ASSERT_EQ(status, 0);
    const double w2 = 1.0 * (1.0 / 2 + 4.0 + 9.0 / 2);  // trapezoid of w^2 on 1, 2, 3
    EXPECT_NEAR(varnd(2, 3), 6 * w2, 1e-12);
    // point 1 at node 1, point 3 at node 2, point 5 halfway between nodes 2 and 3
    struct Case { int point; double node; };
    for (const Case& c : {Case{1, 1.0}, Case{2, 1.5}, Case{3, 2.0}, Case{4, 2.0}, Case{5, 2.5}, Case{6, 3.0}}) {
        for (int d = 1; d <= 3; ++d) EXPECT_NEAR(varr(c.point, d), d * c.node * w2, 1e-12) << c.point;
        EXPECT_NEAR(covru(c.point, 1), 0.5 * c.node * w2, 1e-12) << c.point;
        EXPECT_NEAR(covru(c.point, 3), 0.25 * 3 * c.node * w2, 1e-12) << c.point;
        EXPECT_NEAR(covru(c.point, 9), 0.25 * 9 * c.node * w2, 1e-12) << c.point;
        EXPECT_NEAR(covru(c.point, 7), 0.5 * 7 * c.node * w2, 1e-12) << c.point;
        EXPECT_NEAR(varr(c.point, 4), 10 * c.node * w2, 1e-12) << c.point;
        EXPECT_NEAR(varr(c.point, 6), 12 * c.node * w2, 1e-12) << c.point;
    }
}

}  // namespace
}  // namespace pelhor
