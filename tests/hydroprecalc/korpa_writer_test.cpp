// The KORPA vessel-file writer: record layouts checked against the file format, and files written
// from a vessel read back through the KORPA readers of the vessel-data input.
#include "hydroprecalc/korpa_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "../vesseldata/reader_fixture.h"
#include "environment/wave_number.h"
#include "model/io_units.h"
#include "numerics/geometry.h"
#include "services/items.h"
#include "services/text.h"
#include "vesseldata/current_coefficients.h"
#include "vesseldata/drift_coefficients.h"
#include "vesseldata/transfer_functions.h"
#include "vesseldata/vessel_mass.h"
#include "vesseldata/wind_coefficients.h"

namespace pelhor {
namespace {

constexpr float deg = PI_F / 180.0f;
using C = std::complex<float>;

// n + 1 directions 0, 360/n, ... 360 degrees (the last closes the circle), in radians.
FArray<float> circle(int n) {
    FArray<float> d(n + 1);
    for (int i = 1; i <= n + 1; ++i) d(i) = static_cast<float>(i - 1) * 360.0f / static_cast<float>(n) * deg;
    return d;
}

FArray<float> list(std::initializer_list<float> values) {
    FArray<float> a(static_cast<int>(values.size()));
    int i = 1;
    for (const float v : values) a(i++) = v;
    return a;
}

// The index of the stored direction whose data a direction index s carries: the closing direction
// repeats the first, as the readers deliver it.
int data_of(int s, int n) { return s == n ? 1 : s; }

// A vessel of ndof degrees of freedom with every item of the KORPA file: mass and added mass,
// stiffness, current coefficients with damping, wind, transfer functions over 13 stored directions with
// a frequency of 0, wave drift over 13 directions with damping. Values are made up, distinct per entry.
VesselDat full_vessel(int ndof) {
    VesselDat v;
    v.DOF6 = ndof == 6 ? 1 : 0;
    v.mass_flag = v.current_flag = v.wind_flag = v.drift_flag = 1;
    v.wfm_state = 2;
    v.wdamp_state = 1;
    v.wdamp_length = 120.0f;
    const int n = ndof;
    assign_fixed(v.mass_id, "Barge 120 m, loaded");
    v.mass_r.structural_mass.resize(n, n);
    v.mass_r.added_mass.resize(n, n);
    v.mass_r.matrix.resize(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            v.mass_r.structural_mass(i, j) = i == j ? 1.0e7f * static_cast<float>(i) : 1.0e5f * static_cast<float>(i + j);
            v.mass_r.added_mass(i, j) = i == j ? 2.0e6f * static_cast<float>(i) : -3.0e4f * static_cast<float>(i);
            v.mass_r.matrix(i, j) = v.mass_r.structural_mass(i, j) + v.mass_r.added_mass(i, j);
        }
    assign_fixed(v.stif_id, "Stiffness of the barge");
    v.stif_r.values = {12.5f, -3.25f};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) v.stif_r.matrix(i, j) = 1.0e6f * static_cast<float>(3 * i + j);

    assign_fixed(v.ccurd_id, "Current coefficients, model tests");
    v.ccurq.dir = circle(4);
    v.ccurq.table.resize(5, n);
    v.ccurl.dir = circle(2);
    v.ccurl.table.resize(3, n);
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i <= 5; ++i) v.ccurq.table(i, j) = 1000.0f * static_cast<float>(data_of(i, 5)) + 10.0f * static_cast<float>(j);
        for (int i = 1; i <= 3; ++i) v.ccurl.table(i, j) = -50.0f * static_cast<float>(data_of(i, 3)) + static_cast<float>(j);
    }
    v.cdmpq_r.values = {1.5f, -2.0f, 3.0f};
    v.cdmpq_r.coef = FArray<float>(n);
    v.cdmpl_r.matrix = FArray<float>(n, n);
    for (int i = 1; i <= n; ++i) {
        v.cdmpq_r.coef(i) = 4.0e4f * static_cast<float>(i);
        for (int j = 1; j <= n; ++j) v.cdmpl_r.matrix(i, j) = 7.0e3f * static_cast<float>(i) - 1.0e2f * static_cast<float>(j);
    }

    v.cwin.dir = circle(6);
    v.cwin.table.resize(7, n);
    for (int i = 1; i <= 7; ++i)
        for (int j = 1; j <= n; ++j) v.cwin.table(i, j) = 100.0f * static_cast<float>(j) + static_cast<float>(data_of(i, 7));

    assign_fixed(v.wfm_id, "Motion transfer functions");
    v.fre = list({0.0f, 0.3f, 0.5f, 0.8f, 1.2f});
    v.dir = circle(12);
    v.nfre = 5;
    v.ndir = 13;
    v.wfm_depth = 200.0f;
    v.wfm.resize(5, 13, 6);
    for (int i = 1; i <= 5; ++i)
        for (int s = 1; s <= 13; ++s)
            for (int j = 1; j <= 6; ++j) {
                const float d = static_cast<float>(data_of(s, 13));
                const float scale = j >= 4 ? 0.01f : 1.0f;  // rotations in rad/m
                v.wfm(i, s, j) = scale * C(0.1f * static_cast<float>(j) + 0.05f * static_cast<float>(i) + 0.01f * d,
                                           0.2f - 0.03f * d + 0.02f * static_cast<float>(i));
            }

    assign_fixed(v.cwad_id, "Mean wave drift");
    v.cwad.fre = list({0.3f, 0.6f, 0.9f});
    v.cwad.dir = circle(12);
    v.cwad.coef.resize(3, 13, n);
    for (auto& d : v.cwad.damping) d.resize(3, 13, n);
    for (int i = 1; i <= 3; ++i)
        for (int s = 1; s <= 13; ++s) {
            const float d = static_cast<float>(data_of(s, 13));
            for (int c = 1; c <= n; ++c) v.cwad.coef(i, s, c) = 1000.0f * static_cast<float>(c) + 100.0f * static_cast<float>(i) + d;
            for (int q = 0; q < 3; ++q)
                for (int c : {1, 2, n})
                    v.cwad.damping[static_cast<std::size_t>(q)](i, s, c) =
                        10.0f * static_cast<float>(q) + static_cast<float>(c + i) + 0.5f * d;
        }
    return v;
}

class KorpaWriterTest : public test::ReaderTest {
protected:
    std::vector<std::string> write(const VesselDat& v, int ndof, const std::string& name = "out.kor") {
        EXPECT_EQ(write_korpa_file(v, ndof, file(name), test::message_unit), 0);
        return test::read_lines(file(name));
    }
    // Reads every item of the file back into VESSEL_DAT as SYSTEM READ does; the damping state out.
    void read_back(const std::string& name, int ndof, int& damping_state) {
        VESSEL_DAT.reset();
        open(test::lines_of({}), "unused.kor");
        unit_close(test::vessel_unit);
        UnitOpen spec;
        spec.file = file(name);
        spec.status = "OLD";
        spec.action = "READ";
        ASSERT_EQ(unit_open(test::vessel_unit, spec), 0);
        const int dof6 = ndof == 6 ? 1 : 0;
        VESSEL_DAT.DOF6 = dof6;
        int status = 0;
        RMAKOR(test::vessel_unit, dof6, VESSEL_DAT, test::message_unit, status);
        ASSERT_EQ(status, 0) << "mass";
        RDRACO(test::vessel_unit, dof6, VESSEL_DAT, test::message_unit, status);
        ASSERT_EQ(status, 0) << "current";
        RWINCO(test::vessel_unit, dof6, VESSEL_DAT, test::message_unit, status);
        ASSERT_EQ(status, 0) << "wind";
        RWFMTRA(1, VESSEL_DAT, WamitParameters{}, test::vessel_unit, test::message_unit, status);
        ASSERT_EQ(status, 0) << "transfer functions";
        UnitList units = IOUNITS.units;
        units(3) = test::vessel_unit;
        RWACOF(1, dof6, VESSEL_DAT, WamitParameters{}, damping_state, units, status);
        ASSERT_EQ(status, 0) << "wave drift";
    }
};

bool has_line_containing(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// The identifiers of a file's lines, in order.
std::vector<int> identifiers(const std::vector<std::string>& lines) {
    std::vector<int> ids;
    for (const auto& l : lines) ids.push_back(std::stoi(l.substr(0, 5)));
    return ids;
}

std::vector<int> range(int first, int last) {
    std::vector<int> r;
    for (int i = first; i <= last; ++i) r.push_back(i);
    return r;
}

std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Every value of a against b within rel of the largest magnitude of b (the precision of the format).
void expect_close(const FArray<float>& a, const FArray<float>& b, double rel, const std::string& what) {
    ASSERT_EQ(a.size1(), b.size1()) << what;
    ASSERT_EQ(a.size2(), b.size2()) << what;
    ASSERT_EQ(a.size3(), b.size3()) << what;
    double scale = 0;
    for (const float x : b.span()) scale = std::max(scale, std::fabs(static_cast<double>(x)));
    for (std::size_t k = 0; k < a.size(); ++k)
        EXPECT_NEAR(a.span()[k], b.span()[k], rel * scale) << what << " element " << k;
}

// A vessel with only its mass read: n x n zero structural and total mass.
VesselDat mass_only(int n) {
    VesselDat v;
    v.mass_flag = 1;
    assign_fixed(v.mass_id, "Mass only");
    v.mass_r.structural_mass.resize(n, n);
    v.mass_r.matrix.resize(n, n);
    return v;
}

TEST_F(KorpaWriterTest, OnlyMassData) {
    // 6 degrees of freedom: the mass block and the stiffness block (zero, with its standard title)
    VesselDat v = mass_only(6);
    v.mass_r.structural_mass(1, 1) = 123.45f;
    v.mass_r.matrix(1, 1) = 200.0f;
    v.mass_r.matrix(6, 2) = -5.0f;
    const auto six = write(v, 6);
    EXPECT_EQ(identifiers(six), join({{11000, 11100}, range(11101, 11106), range(11201, 11206), {12000, 12100},
                                      range(12101, 12103)}));
    EXPECT_EQ(six[0], "11000  Mass only" + std::string(132 - 9, ' '));
    EXPECT_EQ(six[1], "11100         0.0000         0.0000         0.0000");
    // 123.45 in E13.5; the added mass is the total less the structural mass: 200 - 123.45 = 76.55
    EXPECT_EQ(six[2].substr(0, 18), "11101  0.12345E+03");
    EXPECT_EQ(six[8].substr(0, 18), "11201  0.76550E+02");
    EXPECT_EQ(six[13], "11206  0.00000E+00 -0.50000E+01  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00");
    EXPECT_EQ(six[14], "12000  Hydrostatic stiffness" + std::string(132 - 21, ' '));
    EXPECT_EQ(six[15], "12100         0.0000         0.0000");
    EXPECT_EQ(six[16], "12101  0.00000E+00  0.00000E+00  0.00000E+00");
    // 3 degrees of freedom: the mass block only, rows of three, the title without trailing blanks
    VesselDat w = mass_only(3);
    w.mass_r.matrix(3, 3) = 2.5e9f;
    const auto three = write(w, 3);
    EXPECT_EQ(identifiers(three), join({{11000, 11100}, range(11101, 11103), range(11201, 11203)}));
    EXPECT_EQ(three[0], "11000  Mass only");
    EXPECT_EQ(three[7], "11203  0.0000E+00  0.0000E+00  2.5000E+09");
}

TEST_F(KorpaWriterTest, AbsentStructuralMassIsWrittenAsTotalMass) {
    // after an old-type file only the total mass is there: written as structural, added mass zero
    VesselDat v;
    v.mass_flag = 1;
    v.mass_r.matrix.resize(3, 3);
    v.mass_r.matrix(1, 1) = 4.0e7f;
    const auto lines = write(v, 3);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[2], "11101  4.0000E+07  0.0000E+00  0.0000E+00");
    EXPECT_EQ(lines[5], "11201  0.0000E+00  0.0000E+00  0.0000E+00");
}

TEST_F(KorpaWriterTest, DirectionsTurnedHalfATurnAndClosedWithTheFirst) {
    // stored 0, 30, ... 330, 360: written 0, 30, ... 330, 360, output 0 carrying the stored 180 and
    // 360 repeating it; each stored direction's amplitude is its index (1 frequency, deep water)
    VesselDat v;
    v.wfm_state = 2;
    v.dir = circle(12);
    v.fre = list({0.5f});
    v.wfm_depth = 1000.0f;
    v.wfm.resize(1, 13, 6);
    for (int s = 1; s <= 13; ++s) v.wfm(1, s, 1) = C(static_cast<float>(s), 0.0f);
    const auto all = write(v, 6);
    // after the stiffness block: 30000, 30100, 30101, 30200, three direction rows, 30300, then 13 x 6 rows
    ASSERT_EQ(all.size(), 5u + 8u + 78u);
    const std::vector<std::string> lines(all.begin() + 5, all.end());
    EXPECT_EQ(lines[3], "30200        13         0");
    EXPECT_EQ(lines[4], "30201  0.00000E+00  0.30000E+02  0.60000E+02  0.90000E+02  0.12000E+03");
    EXPECT_EQ(lines[6], "30203  0.30000E+03  0.33000E+03  0.36000E+03");
    EXPECT_EQ(lines[7], "30300  0.10000E+04");
    for (int k = 1; k <= 13; ++k) {
        // the KORPA direction 30 (k - 1) is the stored 30 (k - 1) + 180 degrees: index k + 6 (mod 12)
        const int stored = (k - 1 + 6) % 12 + 1;
        const std::string e13 = stored < 10 ? "  0." + std::to_string(stored) + "0000E+01"
                                            : "  0.1" + std::to_string(stored - 10) + "000E+02";
        EXPECT_EQ(lines[static_cast<std::size_t>(8 + 6 * (k - 1))].substr(5, 13), e13) << k;
    }
    EXPECT_EQ(lines[8].substr(0, 18), "31101  0.70000E+01");
}

TEST_F(KorpaWriterTest, DirectionConversionsNearAFullTurn) {
    // stored 179.95, 179.85 and 180.08 degrees (and the closing direction): turned, 359.95 and 360.08
    // lie within 0.1 degree of a full turn and are written 0.0; 359.85 stays
    VesselDat v;
    v.wind_flag = 1;
    v.cwin.dir = list({179.95f * deg, 179.85f * deg, 180.08f * deg, 360.0f * deg});
    v.cwin.table.resize(4, 3);
    for (int i = 1; i <= 4; ++i) v.cwin.table(i, 1) = static_cast<float>(i);
    const auto lines = write(v, 3);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "24100         4");
    // two 0.0 directions come in either order; 359.85 follows, then the first plus 360
    EXPECT_EQ(lines[1].substr(0, 17), "24101        0.00");
    EXPECT_EQ(lines[2].substr(0, 17), "24102        0.00");
    EXPECT_EQ(lines[3], "24103      359.85  0.20000E+01  0.00000E+00  0.00000E+00");
    EXPECT_EQ(lines[4].substr(0, 17), "24104      360.00");
    EXPECT_EQ(lines[4].substr(17), lines[1].substr(17));
}

TEST_F(KorpaWriterTest, FrequenciesFivePerRow) {
    VesselDat v;
    v.wfm_state = 2;
    v.dir = circle(2);
    v.fre = list({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f});
    v.wfm.resize(7, 3, 6);
    for (const int ndof : {6, 3}) {
        const auto all = write(v, ndof);
        const std::vector<std::string> lines(all.begin() + (ndof == 6 ? 5 : 0), all.end());
        EXPECT_EQ(lines[1], "30100         7");
        EXPECT_EQ(NITEMS(lines[2]), 6) << ndof;
        EXPECT_EQ(NITEMS(lines[3]), 3) << ndof;
        EXPECT_EQ(lines[2].substr(0, 5), "30101");
        EXPECT_EQ(lines[3].substr(0, 5), "30102");
        EXPECT_EQ(lines[4].substr(0, 5), "30200");
    }
}

TEST_F(KorpaWriterTest, ThirteenDirectionsKeepEveryIdentifierInItsBlock) {
    const VesselDat v = full_vessel(6);
    const auto lines = write(v, 6);
    for (const auto& l : lines) {
        ASSERT_GE(l.size(), 5u);
        EXPECT_NE(l[0], ' ') << l;
        EXPECT_TRUE(l.size() == 5 || l[5] == ' ') << l;
    }
    const auto ids = identifiers(lines);
    const auto at = [&](int id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
    // transfer functions: 13 x 6 x 5 rows after 30300, all in 31101 .. 39699
    const auto tf = at(30300) + 1;
    for (auto k = tf; k < tf + 13 * 6 * 5; ++k) {
        EXPECT_GE(ids[static_cast<std::size_t>(k)], 30101);
        EXPECT_LE(ids[static_cast<std::size_t>(k)], 39699);
    }
    // the tenth direction's first row wraps to 30101, the thirteenth's to 33101
    EXPECT_EQ(ids[static_cast<std::size_t>(tf + 9 * 30)], 30101);
    EXPECT_EQ(ids[static_cast<std::size_t>(tf + 12 * 30)], 33101);
    // drift rows 41000 .., then three damping rows per direction and frequency 42000 ..
    const auto drift = at(40301) + 3;
    for (auto k = drift; k < drift + 13 * 3; ++k) EXPECT_EQ(ids[static_cast<std::size_t>(k)] / 1000, 41);
    for (auto k = drift + 13 * 3; k < drift + 13 * 3 * 4; ++k) EXPECT_EQ(ids[static_cast<std::size_t>(k)] / 1000, 42);
    EXPECT_EQ(static_cast<std::size_t>(drift + 13 * 3 * 4), lines.size());
    // the damping marker: a blank between the direction count and the word
    EXPECT_EQ(lines[static_cast<std::size_t>(at(40100))], "40100         3        13 DAMPCOEFF  120.0");
}

TEST_F(KorpaWriterTest, DampingMarkerOfThreeDegreesOfFreedom) {
    VesselDat v = full_vessel(3);
    auto lines = write(v, 3);
    auto ids = identifiers(lines);
    EXPECT_EQ(lines[static_cast<std::size_t>(std::find(ids.begin(), ids.end(), 40100) - ids.begin())],
              "40100         3        13   DAMPCOEFF");
    // without damping: nine blanks and no damping rows
    v.wdamp_state = 0;
    lines = write(v, 3);
    ids = identifiers(lines);
    EXPECT_EQ(lines[static_cast<std::size_t>(std::find(ids.begin(), ids.end(), 40100) - ids.begin())],
              "40100         3        13" + std::string(12, ' '));
    EXPECT_EQ(ids.back() / 1000, 41);
}

TEST_F(KorpaWriterTest, RoundTripThroughTheReaders) {
    for (const int ndof : {6, 3}) {
        SCOPED_TRACE(ndof);
        const VesselDat v = full_vessel(ndof);
        const std::string first = "first" + std::to_string(ndof) + ".kor";
        write(v, ndof, first);
        int damping = 0;
        read_back(first, ndof, damping);
        if (HasFatalFailure()) return;
        const VesselDat& r = VESSEL_DAT;
        // E13.5 keeps 5 digits; the 12-character real of three degrees of freedom 1PE12.4 too
        const double rel = 1.0e-5;
        expect_close(r.mass_r.structural_mass, v.mass_r.structural_mass, rel, "structural mass");
        expect_close(r.mass_r.added_mass, v.mass_r.added_mass, rel, "added mass");
        expect_close(r.mass_r.matrix, v.mass_r.matrix, rel, "mass");
        if (ndof == 6) {
            expect_close(r.stif_r.matrix, v.stif_r.matrix, rel, "stiffness");
            EXPECT_EQ(r.stif_r.values, v.stif_r.values);
        }
        expect_close(r.ccurq.dir, v.ccurq.dir, rel, "quadratic current directions");
        expect_close(r.ccurq.table, v.ccurq.table, rel, "quadratic current");
        expect_close(r.ccurl.dir, v.ccurl.dir, rel, "linear current directions");
        expect_close(r.ccurl.table, v.ccurl.table, rel, "linear current");
        EXPECT_EQ(r.cdmpq_r.values, v.cdmpq_r.values);
        expect_close(r.cdmpq_r.coef, v.cdmpq_r.coef, rel, "quadratic damping");
        expect_close(r.cdmpl_r.matrix, v.cdmpl_r.matrix, rel, "linear damping");
        expect_close(r.cwin.dir, v.cwin.dir, rel, "wind directions");
        expect_close(r.cwin.table, v.cwin.table, rel, "wind");
        expect_close(r.fre, v.fre, rel, "frequencies");
        expect_close(r.dir, v.dir, rel, "wave directions");
        EXPECT_EQ(r.wfm_depth, v.wfm_depth);
        ASSERT_EQ(r.wfm.size(), v.wfm.size());
        // amplitude to 5 digits, phase to 5 digits (E13.5) or 0.005 degree (F12.2)
        const double phase = ndof == 6 ? 4.0e-5 : 2.0e-4;
        for (std::size_t k = 0; k < v.wfm.size(); ++k)
            EXPECT_LT(std::abs(r.wfm.span()[k] - v.wfm.span()[k]), (rel + phase) * std::abs(v.wfm.span()[k]) + 1e-7)
                << "transfer function " << k;
        expect_close(r.cwad.fre, v.cwad.fre, rel, "drift frequencies");
        expect_close(r.cwad.dir, v.cwad.dir, rel, "drift directions");
        expect_close(r.cwad.coef, v.cwad.coef, rel, "drift");
        EXPECT_EQ(damping, 1);
        for (std::size_t q = 0; q < 3; ++q) expect_close(r.cwad.damping[q], v.cwad.damping[q], rel, "drift damping");
        // identification texts come back as they were written
        EXPECT_EQ(r.mass_id, v.mass_id);
        EXPECT_EQ(r.ccurd_id, v.ccurd_id);
        EXPECT_EQ(r.cwin_id, v.ccurd_id);  // the wind takes the identification of the 20000 block
        EXPECT_EQ(r.wfm_id, v.wfm_id);
        EXPECT_EQ(r.cwad_id, v.cwad_id);
        // and what was read writes the same file again: a round trip adds nothing
        VesselDat again = VESSEL_DAT;
        again.mass_flag = again.current_flag = again.wind_flag = again.drift_flag = 1;
        again.wfm_state = 2;
        again.wdamp_state = damping;
        again.wdamp_length = v.wdamp_length;
        // the readers pass over the stiffness title and the linear damping's reals
        again.stif_id = v.stif_id;
        again.cdmpl_r.values = v.cdmpl_r.values;
        unit_close(test::vessel_unit);
        EXPECT_EQ(write(again, ndof, "second.kor"), test::read_lines(file(first)));
    }
}

TEST_F(KorpaWriterTest, RotationsPerUnitWaveSlope) {
    // pitch 0.05 rad/m at 0.5 rad/s in 1000 m (deep water, k = 0.5^2 / 9.81 = 0.0254842 1/m):
    // 0.05 / 0.0254842 = 1.96200 per unit slope; at 0 rad/s no wave number: as it stands
    VesselDat v;
    v.wfm_state = 2;
    v.dir = circle(2);
    v.fre = list({0.0f, 0.5f});
    v.wfm_depth = 1000.0f;
    v.wfm.resize(2, 3, 6);
    v.wfm(1, 2, 5) = C(0.0f, 0.05f);
    v.wfm(2, 2, 5) = C(0.0f, -0.05f);
    const auto lines = write(v, 6);
    // after the stiffness block (5 lines) and the six header lines, output direction 1 (the stored
    // 180 degrees); pitch rows are the fifth block of nf rows
    const std::size_t first = 5 + 6 + 4 * 2;
    EXPECT_EQ(lines[first], "31501  0.50000E-01  0.90000E+02");
    EXPECT_EQ(lines[first + 1], "31502  0.19620E+01 -0.90000E+02");
}

TEST_F(KorpaWriterTest, FailuresWriteNothing) {
    // a name that cannot be opened: a message, no file
    VesselDat v;
    v.mass_flag = 1;
    EXPECT_EQ(write_korpa_file(v, 6, file("no_such_folder/out.kor"), test::message_unit), -1);
    const auto screen = this->screen();
    EXPECT_TRUE(has_line_containing(screen, "ERROR in WRKOR6"));
    EXPECT_TRUE(has_line_containing(screen, "Cannot open the KORPA file"));
    // a wave number that cannot be computed: reported before the file is opened
    restart();
    VesselDat w;
    w.wfm_state = 2;
    w.dir = circle(2);
    w.fre = list({std::nanf("")});
    w.wfm.resize(1, 3, 6);
    EXPECT_EQ(write_korpa_file(w, 3, file("tf.kor"), test::message_unit), -1);
    EXPECT_FALSE(std::filesystem::exists(file("tf.kor")));
    EXPECT_TRUE(has_line_containing(this->screen(), "ERROR in WRKOR3"));
}

TEST_F(KorpaWriterTest, ValuesNoReaderTakesBackLeaveTheOldFile) {
    // A value written as infinity, or a list of more values than its 99 rows of five hold, would make a
    // file that the readers refuse: the old file stays, the record named. A pitch of 2.0E+36 rad/m at
    // 0.3 rad/s (wave number 0.3^2 / 9.81 = 0.00917 per m in 200 m of water) is 2.2E+38 per unit wave
    // slope, which fits; its amplitude with an equal imaginary part is 2.8E+36 / 0.00917 = 3.1E+38,
    // which fits; at 3.0E+36 each, 4.6E+38 does not (largest 3.4028E+38). A total mass of infinity
    // writes an infinite added mass.
    struct Case {
        const char* what;
        std::function<void(VesselDat&)> change;
        const char* line;
    };
    const Case cases[] = {
        {"rotation per unit wave slope",
         [](VesselDat& v) {
             for (int s = 1; s <= 13; ++s) v.wfm(2, s, 5) = C(3.0e36f, 3.0e36f);
         },
         "Record 31502 would hold a value that is no finite number"},
        {"added mass",
         [](VesselDat& v) { v.mass_r.matrix(2, 2) = std::numeric_limits<float>::infinity(); },
         "Record 11202 would hold a value that is no finite number"},
        {"496 frequencies",
         [](VesselDat& v) {
             v.fre = FArray<float>(496);
             for (int i = 1; i <= 496; ++i) v.fre(i) = 0.01f * static_cast<float>(i);
             v.wfm.resize(496, 13, 6);
         },
         "The list of record 30100 holds 496 values, more than the limit of 495"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        const std::string old = "11000  Old vessel\n";
        test::write_file(file("vessel.kor"), old);
        VesselDat v = full_vessel(6);
        c.change(v);
        EXPECT_EQ(write_korpa_file(v, 6, file("vessel.kor"), test::message_unit), -1);
        EXPECT_EQ(test::read_lines(file("vessel.kor")), std::vector<std::string>{"11000  Old vessel"});
        EXPECT_TRUE(has_line_containing(screen(), c.line));
    }
    // just below the limits the file is written
    restart();
    VesselDat v = full_vessel(6);
    for (int s = 1; s <= 13; ++s) v.wfm(2, s, 5) = C(2.0e36f, 2.0e36f);
    EXPECT_EQ(write_korpa_file(v, 6, file("vessel.kor"), test::message_unit), 0);
}

TEST_F(KorpaWriterTest, AsksTheFileNameWithTheStandardDefault) {
    // WRKOR6 from the dialogue: an empty answer takes korfil.kor in the working folder
    dialogue_.reset();
    dialogue_.emplace("\n");
    VESSEL_DAT.reset();
    VESSEL_DAT.mass_flag = 1;
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dialogue_->dir().path());
    WRKOR6();
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(has_line_containing(screen(), "Name of KORPA file"));
    const auto lines = test::read_lines(file("korfil.kor"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].substr(0, 5), "11000");
}

std::string whole_text(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The file written over an old one of its name replaces it only when complete: a write that fails
// (a file-size limit, the signal ignored as the program does) is reported with the name and the
// system's reason, and a process killed while writing (by the limit's signal) leaves the old file
// whole; a failure leaves no temporary file.
TEST_F(KorpaWriterTest, FailedOrKilledWriteLeavesTheOldFile) {
    const std::string old = "11000  Old vessel\n";
    test::write_file(file("vessel.kor"), old);
    const auto entries = [&] {
        const auto folder = std::filesystem::path(file("vessel.kor")).parent_path();
        return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
    };
    const auto before = entries();
    const VesselDat v = full_vessel(6);
    struct rlimit limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    struct rlimit small = limit;
    small.rlim_cur = 3000;  // the full vessel's file is many times longer
    {
        const auto kept = ::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const int written = write_korpa_file(v, 6, file("vessel.kor"), test::message_unit);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, kept);
        EXPECT_EQ(written, -1);
        EXPECT_EQ(whole_text(file("vessel.kor")), old);
        EXPECT_EQ(entries(), before);
        // a message longer than a line goes on over the next, broken at a blank: joined again, it
        // holds the name and the system's reason whole (the file-size limit's number was cut off)
        std::string joined;
        for (const auto& l : screen()) joined += (l.starts_with(' ') ? l : " " + l);
        EXPECT_NE(joined.find("The KORPA file " + file("vessel.kor") + " could not be written: "), std::string::npos)
            << joined;
        EXPECT_NE(joined.find("OPERATING SYSTEM MESSAGE NO.:   1027"), std::string::npos) << joined;
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        ::setrlimit(RLIMIT_FSIZE, &small);
        write_korpa_file(v, 6, file("vessel.kor"), test::message_unit);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(whole_text(file("vessel.kor")), old);
    // a complete file replaces the old one
    EXPECT_EQ(write_korpa_file(v, 6, file("vessel.kor"), test::message_unit), 0);
    EXPECT_NE(whole_text(file("vessel.kor")), old);
}

// The whole name is taken (the question once cut it to 16 characters, writing another file); a name
// longer than the question takes is refused with a message and writes nothing.
TEST_F(KorpaWriterTest, LongNamesAreTakenWholeOrRefused) {
    const std::string long_name(73, 'k');
    struct Case {
        std::string answer;
        int status;
    };
    const Case cases[] = {{"vessel_written.kor", 0}, {std::string(72, 'v'), 0}, {long_name, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        dialogue_.reset();
        dialogue_.emplace(c.answer + "\n");
        VESSEL_DAT.reset();
        VESSEL_DAT.mass_flag = 1;
        const auto cwd = std::filesystem::current_path();
        std::filesystem::current_path(dialogue_->dir().path());
        const int status = WRKOR6();
        std::filesystem::current_path(cwd);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(std::filesystem::exists(file(c.answer)), c.status == 0);
        EXPECT_FALSE(std::filesystem::exists(file(c.answer.substr(0, 16))));
        if (c.status != 0) {
            EXPECT_TRUE(has_line_containing(screen(), "The name of the KORPA file is longer than 72 characters"));
        }
    }
}

}  // namespace
}  // namespace pelhor
